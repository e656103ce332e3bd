#include "platform/net/wininet.h"

#include <cstdio>
#include <cstring>
#include <curl/curl.h>
#include <mutex>
#include <string>
#include <strings.h>

#include "platform/net/sockets.h"
#include "platform/net/tls.h"
#include "platform/win/errors.h"

namespace net {

struct InternetHandle {
    bool isSession = false;
    // Session settings, copied into each request.
    std::string agent;
    unsigned connectTimeoutMs = 60000;
    unsigned receiveTimeoutMs = 30000;
    // Request.
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_slist* headers = nullptr;
    std::string pending;      // body bytes not read yet, from `pos` on
    size_t pos = 0;
    bool paused = false;
    bool headDone = false;
    bool done = false;
    CURLcode result = CURLE_OK;
    bool connected = false;
    int64_t lastProgressMs = 0;
    int64_t openedMs = 0;
    bool silent = false;      // went quiet for the receive time-out
    bool secure = false;      // opened as https
    bool toPlain = false;     // the last Location named an http:// address
};

namespace {

// Body bytes held before the transfer is paused for the reader.
constexpr size_t kHoldMax = 4 * kInternetReadMax;

void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    InternetHandle* r = static_cast<InternetHandle*>(user);
    const size_t n = size * count;
    if (r->pending.size() - r->pos + n > kHoldMax && r->pending.size() > r->pos) {
        r->paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    if (r->pos > 0 && r->pos == r->pending.size()) {
        r->pending.clear();
        r->pos = 0;
    } else if (r->pos > kHoldMax) {
        r->pending.erase(0, r->pos);
        r->pos = 0;
    }
    r->pending.append(data, n);
    r->headDone = true;
    r->lastProgressMs = MonotonicMs();
    return n;
}

bool IsRedirect(long code) { return code == 301 || code == 302 || code == 303 || code == 307 || code == 308; }

size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    InternetHandle* r = static_cast<InternetHandle*>(user);
    const size_t n = size * count;
    r->lastProgressMs = MonotonicMs();
    if (n > 9 && strncasecmp(data, "location:", 9) == 0) {
        size_t i = 9;
        while (i < n && (data[i] == ' ' || data[i] == '\t')) ++i;
        r->toPlain = n - i >= 7 && strncasecmp(data + i, "http://", 7) == 0;
    }
    if (n == 2 && data[0] == '\r' && data[1] == '\n') {
        long code = 0;
        curl_easy_getinfo(r->easy, CURLINFO_RESPONSE_CODE, &code);
        // A redirect is followed and an interim reply skipped: the head
        // that counts is the final one.
        if (code >= 200 && !IsRedirect(code)) r->headDone = true;
    }
    return n;
}

unsigned ErrorFor(CURLcode c)
{
    switch (c) {
    case CURLE_OPERATION_TIMEDOUT: return ERROR_INTERNET_TIMEOUT;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return ERROR_INTERNET_INVALID_URL;
    case CURLE_COULDNT_RESOLVE_HOST: return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE: return ERROR_INTERNET_SEC_INVALID_CERT;
    default: return ERROR_INTERNET_CONNECTION_RESET;
    }
}

// The internet error a failed request reports.
unsigned ErrorOf(InternetHandle* r)
{
    if (r->silent) return ERROR_INTERNET_TIMEOUT;
    if (r->secure && r->toPlain && r->result == CURLE_UNSUPPORTED_PROTOCOL)
        return ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR;
    return ErrorFor(r->result);
}

void Abort(InternetHandle* r, const char* why)
{
    if (!r->done) {
        r->done = true;
        r->result = CURLE_OPERATION_TIMEDOUT;
        std::fprintf(stderr, "[net] download %s\n", why);
    }
}

// Runs the transfer a little: up to waitMs for something to happen.
void Pump(InternetHandle* r, int waitMs)
{
    if (r->done) return;
    int running = 0;
    curl_multi_perform(r->multi, &running);
    int queued = 0;
    while (CURLMsg* m = curl_multi_info_read(r->multi, &queued)) {
        if (m->msg == CURLMSG_DONE) {
            r->done = true;
            r->result = m->data.result;
        }
    }
    if (r->done) return;
    const int64_t now = MonotonicMs();
    if (!r->connected) {
        curl_off_t connectUs = 0;
        curl_easy_getinfo(r->easy, CURLINFO_CONNECT_TIME_T, &connectUs);
        // Past the connect time-out curl has connected or failed; either
        // way the receive time-out bounds what follows.
        if (connectUs > 0 || now - r->openedMs > int64_t(r->connectTimeoutMs) + 1000) {
            r->connected = true;
            r->lastProgressMs = now;
        }
    }
    // The connect time-out is curl's; from the connection on, the receive
    // time-out is the longest silence taken. A paused transfer is waiting
    // for the reader, not for the peer.
    if (r->connected && !r->paused && now - r->lastProgressMs >= int64_t(r->receiveTimeoutMs)) {
        r->silent = true;
        Abort(r, "timed out: the server went silent");
        return;
    }
    if (!r->paused) curl_multi_poll(r->multi, nullptr, 0, waitMs, nullptr);
}

void Unpause(InternetHandle* r)
{
    if (!r->paused) return;
    r->paused = false;
    r->lastProgressMs = MonotonicMs();
    curl_easy_pause(r->easy, CURLPAUSE_CONT);
}

void FreeRequest(InternetHandle* r)
{
    if (r->multi && r->easy) curl_multi_remove_handle(r->multi, r->easy);
    if (r->easy) curl_easy_cleanup(r->easy);
    if (r->multi) curl_multi_cleanup(r->multi);
    curl_slist_free_all(r->headers);
    delete r;
}

} // namespace

HINTERNET InternetOpen(const char* agent, unsigned accessType, const char* /*proxy*/,
                       const char* /*proxyBypass*/, unsigned /*flags*/)
{
    if (accessType != INTERNET_OPEN_TYPE_DIRECT && accessType != INTERNET_OPEN_TYPE_PRECONFIG) {
        win::SetLastError(win::ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    GlobalInit();
    InternetHandle* h = new InternetHandle;
    h->isSession = true;
    h->agent = agent ? agent : "";
    return h;
}

bool InternetSetOption(HINTERNET h, unsigned option, const void* buffer, unsigned length)
{
    if (!h || !h->isSession) {
        win::SetLastError(h ? ERROR_INTERNET_INCORRECT_HANDLE_TYPE : ERROR_INVALID_HANDLE);
        return false;
    }
    if (!buffer || length < sizeof(uint32_t)) {
        win::SetLastError(win::ERROR_INVALID_PARAMETER);
        return false;
    }
    uint32_t v = 0;
    std::memcpy(&v, buffer, sizeof v);
    if (option == INTERNET_OPTION_CONNECT_TIMEOUT) h->connectTimeoutMs = v;
    else if (option == INTERNET_OPTION_RECEIVE_TIMEOUT) h->receiveTimeoutMs = v;
    else {
        win::SetLastError(win::ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

HINTERNET InternetOpenUrl(HINTERNET session, const char* url, const char* headers,
                          unsigned headersLength, unsigned flags, uintptr_t /*context*/)
{
    if (!session || !session->isSession) {
        win::SetLastError(session ? ERROR_INTERNET_INCORRECT_HANDLE_TYPE : ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (!url || (std::strncmp(url, "http://", 7) != 0 && std::strncmp(url, "https://", 8) != 0)) {
        win::SetLastError(ERROR_INTERNET_INVALID_URL);
        return nullptr;
    }
    InternetHandle* r = new InternetHandle;
    r->agent = session->agent;
    r->connectTimeoutMs = session->connectTimeoutMs;
    r->receiveTimeoutMs = session->receiveTimeoutMs;
    r->easy = curl_easy_init();
    r->multi = curl_multi_init();
    if (!r->easy || !r->multi) {
        FreeRequest(r);
        win::SetLastError(ERROR_INTERNET_CANNOT_CONNECT);
        return nullptr;
    }
    CURL* e = r->easy;
    curl_easy_setopt(e, CURLOPT_URL, url);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // What came over https is never fetched again in the clear.
    r->secure = std::strncmp(url, "https://", 8) == 0;
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, r->secure ? "https" : "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Direct: no proxy, whatever the environment says.
    curl_easy_setopt(e, CURLOPT_PROXY, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, r->agent.c_str());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(r->connectTimeoutMs ? r->connectTimeoutMs : 1));
    // The peer is checked as the TLS client checks it, against the same
    // trust store; curl's checks stay on.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string store = TrustStoreSetting();
    if (!store.empty()) {
        curl_easy_setopt(e, CURLOPT_CAINFO, store.c_str());
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, r);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, r);
    if (flags & INTERNET_FLAG_RELOAD) {
        r->headers = curl_slist_append(r->headers, "Cache-Control: no-cache");
        r->headers = curl_slist_append(r->headers, "Pragma: no-cache");
    }
    if (headers) {
        const std::string all = headersLength == 0xffffffffu || headersLength == 0
                                    ? std::string(headers)
                                    : std::string(headers, strnlen(headers, headersLength));
        size_t start = 0;
        while (start < all.size()) {
            size_t end = all.find_first_of("\r\n", start);
            if (end == std::string::npos) end = all.size();
            if (end > start) r->headers = curl_slist_append(r->headers, all.substr(start, end - start).c_str());
            start = end + 1;
        }
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, r->headers);
    curl_multi_add_handle(r->multi, e);
    r->lastProgressMs = r->openedMs = MonotonicMs();
    // Wait for the final head; the bounds are curl's connect time-out and
    // our receive time-out.
    while (!r->headDone && !r->done) Pump(r, 50);
    // A transfer that failed after its head fails at the read, as it would
    // later on.
    if (!r->headDone && r->done && r->result != CURLE_OK) {
        const unsigned err = ErrorOf(r);
        std::fprintf(stderr, "[net] cannot open %s: %s\n", url,
                     r->silent ? "timed out" : curl_easy_strerror(r->result));
        FreeRequest(r);
        win::SetLastError(err);
        return nullptr;
    }
    return r;
}

bool InternetReadFile(HINTERNET r, void* buffer, unsigned toRead, unsigned* read)
{
    if (read) *read = 0;
    if (!r || r->isSession || !buffer || !read) {
        win::SetLastError(r && r->isSession ? ERROR_INTERNET_INCORRECT_HANDLE_TYPE : ERROR_INVALID_HANDLE);
        return false;
    }
    if (toRead > kInternetReadMax) toRead = kInternetReadMax;
    char* out = static_cast<char*>(buffer);
    unsigned got = 0;
    while (got < toRead) {
        const size_t have = r->pending.size() - r->pos;
        if (have > 0) {
            const size_t n = have < toRead - got ? have : toRead - got;
            std::memcpy(out + got, r->pending.data() + r->pos, n);
            r->pos += n;
            got += unsigned(n);
            continue;
        }
        if (r->paused) {
            r->pending.clear();
            r->pos = 0;
            Unpause(r);
            continue;
        }
        if (r->done) break;
        Pump(r, 50);
    }
    *read = got;
    if (got == 0 && r->done && r->result != CURLE_OK) {
        win::SetLastError(ErrorOf(r));
        return false;
    }
    return true;
}

bool HttpQueryInfo(HINTERNET r, unsigned infoLevel, void* buffer, unsigned* length, unsigned* /*index*/)
{
    if (!r || r->isSession || !buffer || !length) {
        win::SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    const unsigned level = infoLevel & 0xffffu;
    long long value = -1;
    if (level == HTTP_QUERY_STATUS_CODE) {
        long code = 0;
        curl_easy_getinfo(r->easy, CURLINFO_RESPONSE_CODE, &code);
        value = code;
    } else if (level == HTTP_QUERY_CONTENT_LENGTH) {
        curl_off_t cl = -1;
        curl_easy_getinfo(r->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &cl);
        value = cl;
    }
    // No status yet, or a reply without a length.
    if (value < 0 || (level == HTTP_QUERY_STATUS_CODE && value == 0)) {
        win::SetLastError(ERROR_HTTP_HEADER_NOT_FOUND);
        return false;
    }
    if (infoLevel & HTTP_QUERY_FLAG_NUMBER) {
        if (*length < sizeof(uint32_t)) {
            *length = sizeof(uint32_t);
            win::SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return false;
        }
        const uint32_t v = uint32_t(value);
        std::memcpy(buffer, &v, sizeof v);
        *length = sizeof v;
        return true;
    }
    char text[24];
    const int n = std::snprintf(text, sizeof text, "%lld", value);
    if (*length < unsigned(n) + 1) {
        *length = unsigned(n) + 1;
        win::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return false;
    }
    std::memcpy(buffer, text, size_t(n) + 1);
    *length = unsigned(n);
    return true;
}

bool InternetCloseHandle(HINTERNET h)
{
    if (!h) {
        win::SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    if (h->isSession) delete h;
    else FreeRequest(h);
    return true;
}

} // namespace net
