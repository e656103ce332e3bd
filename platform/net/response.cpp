/*
 * Turns raw reply bytes into a status, header facts and a decoded body. ParseHttpResponse keeps
 * nothing between calls: it starts again from the first byte whenever more data has come, using
 * ParseHead for each head and ParseChunked for chunked bodies. ReadReplyCounted feeds it through a
 * tryRead callback, so plain sockets and TLS sessions share one loop and deadline. ReadRawReply
 * has its own loop and asks the parser only whether the reply is whole. kHttpNeedMore is the
 * result that keeps both loops reading.
 */
#include "platform/net/response.h"

#include <cstdio>
#include <functional>
#include <cstring>
#include <poll.h>
#include <string>
#include <vector>

#include "platform/net/tls.h"

namespace net {
namespace {

// Shared by every parse in the process; ReadRawReply sets it for the length of one parse and then
// restores it.
bool gQuiet = false;

// Hands the code back unchanged, so a refusal can be logged and returned in one statement.
int Fault(int code, const char* what)
{
    if (!gQuiet) std::fprintf(stderr, "[net] reply refused: %s\n", what);
    return code;
}

bool IsTokenChar(unsigned char c)
{
    if (c >= '0' && c <= '9') return true;
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
    // strchr also finds the string's closing zero, so a zero byte needs its own test to be
    // refused.
    return std::strchr("!#$%&'*+-.^_`|~", c) != nullptr && c != 0;
}

bool EqualsNoCase(const char* a, size_t n, const char* b)
{
    // `a` points into the reply and has no terminator, so its length is settled first. Only ASCII
    // letters are folded, whatever the locale.
    if (std::strlen(b) != n) return false;
    for (size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x + 32);
        if (y >= 'A' && y <= 'Z') y = char(y + 32);
        if (x != y) return false;
    }
    return true;
}

// Position just past the first CRLF CRLF in raw[from..limit), or 0.
size_t FindHeadEnd(const char* raw, size_t from, size_t limit)
{
    // A match returns at least 4, which leaves 0 free to mean "not found".
    for (size_t i = from; i + 3 < limit; ++i)
        if (raw[i] == '\r' && raw[i + 1] == '\n' && raw[i + 2] == '\r' && raw[i + 3] == '\n')
            return i + 4;
    return 0;
}

// Reads the status line and headers of raw[begin..end) (end just past the
// blank line). 1, or an error code.
int ParseHead(const char* raw, size_t begin, size_t end, HttpResponse* r)
{
    const char* p = raw + begin;
    // Every line, the last header included, ends before this point. The two bytes from here on are
    // still part of the head, so looking at eol[1] stays inside it.
    const char* stop = raw + end - 2; // the blank line's CRLF
    const char* eol = static_cast<const char*>(std::memchr(p, '\r', size_t(stop - p)));
    if (!eol || eol[1] != '\n') return Fault(kHttpMalformed, "status line");
    const size_t len = size_t(eol - p);
    // "HTTP/1.1 200" is 12 characters, so this length makes the fixed positions up to p[11]
    // readable.
    if (len < 12 || std::memcmp(p, "HTTP/1.", 7) != 0 || (p[7] != '0' && p[7] != '1') || p[8] != ' ')
        return Fault(kHttpMalformed, "status line");
    int status = 0;
    for (int i = 9; i < 12; ++i) {
        if (p[i] < '0' || p[i] > '9') return Fault(kHttpMalformed, "status code");
        status = status * 10 + (p[i] - '0');
    }
    // The code must end the line or be followed by a space: "HTTP/1.1 2000" is refused and not
    // read as 200.
    if (status < 100 || status > 599 || (len > 12 && p[12] != ' '))
        return Fault(kHttpMalformed, "status code");
    for (size_t i = 13; i < len; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7f) return Fault(kHttpMalformed, "status reason");
    }
    r->status = status;
    // Reset for each head, so the framing of an interim reply does not carry over to the real one.
    r->contentLength = -1;
    r->chunked = false;
    bool sawEncoding = false;
    p = eol + 2;
    while (p < stop) {
        eol = static_cast<const char*>(std::memchr(p, '\r', size_t(stop - p) + 1));
        if (!eol || eol > stop || eol[1] != '\n') return Fault(kHttpMalformed, "header line end");
        // The name must run right up to its colon. A blank before the colon, or a folded line that
        // starts with a blank, stops the scan early and is refused.
        const char* colon = p;
        while (colon < eol && IsTokenChar(static_cast<unsigned char>(*colon))) ++colon;
        if (colon == p || colon == eol || *colon != ':') return Fault(kHttpMalformed, "header name");
        const char* v = colon + 1;
        const char* ve = eol;
        // Lines are cut at a CR, so a bare LF inside a value gets this far and is refused here as
        // a control character.
        for (const char* q = v; q < ve; ++q) {
            const unsigned char c = static_cast<unsigned char>(*q);
            if ((c < 0x20 && c != '\t') || c == 0x7f) return Fault(kHttpMalformed, "header value");
        }
        while (v < ve && (*v == ' ' || *v == '\t')) ++v;
        while (ve > v && (ve[-1] == ' ' || ve[-1] == '\t')) --ve;
        const size_t nameLen = size_t(colon - p);
        if (EqualsNoCase(p, nameLen, "content-length")) {
            // Eighteen digits make at most 999999999999999999, which fits int64_t, so the sum
            // below cannot overflow.
            if (v == ve || ve - v > 18) return Fault(kHttpMalformed, "Content-Length");
            int64_t n = 0;
            for (const char* q = v; q < ve; ++q) {
                if (*q < '0' || *q > '9') return Fault(kHttpMalformed, "Content-Length");
                n = n * 10 + (*q - '0');
            }
            // A repeated header with the same number is harmless and accepted; two different
            // numbers would leave the body's end in doubt.
            if (r->contentLength >= 0 && r->contentLength != n)
                return Fault(kHttpMalformed, "two Content-Length values");
            r->contentLength = n;
        } else if (EqualsNoCase(p, nameLen, "content-encoding")) {
            // Nothing here decompresses: such a body is not the text.
            if (!EqualsNoCase(v, size_t(ve - v), "identity"))
                return Fault(kHttpMalformed, "Content-Encoding the reader does not decode");
        } else if (EqualsNoCase(p, nameLen, "transfer-encoding")) {
            // A second Transfer-Encoding is refused even when it says chunked again.
            if (sawEncoding || !EqualsNoCase(v, size_t(ve - v), "chunked"))
                return Fault(kHttpMalformed, "Transfer-Encoding other than chunked");
            sawEncoding = true;
            r->chunked = true;
        }
        p = eol + 2;
    }
    // Tested after the loop because the two headers may come in either order.
    if (r->chunked && r->contentLength >= 0)
        return Fault(kHttpMalformed, "both Content-Length and chunked");
    return 1;
}

// Reads hex digits from p and leaves p on the first character that is not one.
int ParseHex(const char*& p, const char* end, int64_t* out)
{
    int64_t n = 0;
    int digits = 0;
    while (p < end) {
        const char c = *p;
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) break;
        // Fifteen hex digits are 60 bits, so the value stays positive in int64_t.
        if (++digits > 15) return kHttpMalformed;
        n = n * 16 + d;
        ++p;
    }
    // Digits that touch the end of the data may go on: "1" could become "1a" with the next
    // receive. That is why this test comes before the one for no digits.
    if (p == end) return kHttpNeedMore;
    if (digits == 0) return kHttpMalformed;
    *out = n;
    return 1;
}

// Decodes the chunked body of raw[begin..end) into body.
int ParseChunked(const char* raw, size_t begin, size_t end, bool closed, char* body, size_t cap,
                 size_t* bodyLen)
{
    const char* p = raw + begin;
    const char* stop = raw + end;
    size_t len = 0;
    // Logged only when it is the answer: a whole body may come with the close.
    const auto more = [closed] {
        return closed ? Fault(kHttpMalformed, "chunked body cut short") : kHttpNeedMore;
    };
    for (;;) {
        int64_t size = 0;
        const int hx = ParseHex(p, stop, &size);
        if (hx == kHttpNeedMore) return more();
        if (hx != 1) return Fault(kHttpMalformed, "chunk size");
        // Blanks, then extensions after ";" to the line end; anything else
        // after the size is no chunk line. A bare CR or LF is not a line end.
        while (p < stop && (*p == ' ' || *p == '\t')) ++p;
        if (p < stop && *p != ';' && *p != '\r') return Fault(kHttpMalformed, "chunk size line");
        while (p < stop && *p != '\r' && *p != '\n') ++p;
        // Both bytes of the line end must be here before it can be judged; a lone CR at the end of
        // the data may still get its LF.
        if (stop - p < 2) return more();
        if (p[0] != '\r' || p[1] != '\n') return Fault(kHttpMalformed, "chunk size line");
        p += 2;
        // The zero-size chunk ends the body and has no data of its own; the trailers follow
        // directly.
        if (size == 0) break;
        // One byte stays reserved for the terminator, and len never passes cap - 1, so the
        // subtraction cannot wrap. With cap 10 and len 6, a chunk of 3 fits and one of 4 is
        // refused, even before its data has come.
        if (uint64_t(size) > cap - 1 - len) return Fault(kHttpTooLarge, "body larger than the buffer");
        // A chunk is copied only once its data and closing CRLF are both here.
        if (stop - p < size + 2) return more();
        std::memcpy(body + len, p, size_t(size));
        len += size_t(size);
        p += size;
        if (p[0] != '\r' || p[1] != '\n') return Fault(kHttpMalformed, "chunk end");
        p += 2;
    }
    // Trailers up to the blank line.
    for (;;) {
        // Trailers are checked for form and then dropped. An empty line, where eol equals p, ends
        // the reply.
        const char* eol = p;
        while (eol + 1 < stop && !(eol[0] == '\r' && eol[1] == '\n')) ++eol;
        if (eol + 1 >= stop) return more();
        if (eol == p) break;
        const char* colon = p;
        while (colon < eol && IsTokenChar(static_cast<unsigned char>(*colon))) ++colon;
        if (colon == p || *colon != ':') return Fault(kHttpMalformed, "trailer line");
        p = eol + 2;
    }
    *bodyLen = len;
    return kHttpComplete;
}

} // namespace

void SetReplyLogQuiet(bool quiet) { gQuiet = quiet; }

int ParseHttpResponse(const char* raw, size_t size, bool peerClosed, char* body, size_t bodyCap,
                      HttpResponse* out)
{
    if (!body || bodyCap == 0 || !out || (!raw && size)) return kHttpMalformed;
    body[0] = '\0';
    *out = HttpResponse{};
    // No status line can follow bytes that do not begin "HTTP/".
    static constexpr char kStart[] = "HTTP/";
    // Only the bytes that have come are compared: "HT" passes and waits for more, while "<ht" is
    // refused at once.
    const size_t lead = size < sizeof kStart - 1 ? size : sizeof kStart - 1;
    if (lead && std::memcmp(raw, kStart, lead) != 0) return Fault(kHttpMalformed, "no HTTP status line");
    size_t begin = 0;
    // Interim 1xx replies come before the real one; a server sends few.
    for (int interim = 0;; ++interim) {
        // The header limit is counted from `begin`, so each interim head gets its own allowance.
        const size_t limit = size - begin < kMaxHeaderBytes ? size : begin + kMaxHeaderBytes;
        const size_t headEnd = FindHeadEnd(raw, begin, limit);
        if (!headEnd) {
            if (size - begin >= kMaxHeaderBytes) return Fault(kHttpMalformed, "headers too long");
            return peerClosed ? Fault(kHttpMalformed, "reply ended in its headers") : kHttpNeedMore;
        }
        const int head = ParseHead(raw, begin, headEnd, out);
        if (head != 1) return head;
        begin = headEnd;
        // 101 is final although it is a 1xx status: after it the connection changes protocol and
        // no further HTTP head follows.
        if (out->status >= 200 || out->status == 101) break;
        // The count starts at 0, so eight interim replies are skipped and a ninth is refused.
        if (interim >= 8) return Fault(kHttpMalformed, "too many interim replies");
    }
    out->headerBytes = begin;
    const size_t have = size - begin;
    const char* data = raw + begin;
    int rc = kHttpComplete;
    size_t len = 0;
    // These replies have no body whatever their headers say; a 304 may carry the Content-Length of
    // a body it does not send.
    if (out->status == 204 || out->status == 304 || out->status == 101) {
        len = 0;
    } else if (out->chunked) {
        rc = ParseChunked(raw, begin, size, peerClosed, body, bodyCap, &len);
    } else if (out->contentLength >= 0) {
        // Judged by the announced length, so a body that cannot fit is refused without waiting for
        // it. The spare byte is for the terminator.
        if (uint64_t(out->contentLength) > bodyCap - 1)
            rc = Fault(kHttpTooLarge, "body larger than the buffer");
        else if (have < uint64_t(out->contentLength))
            rc = peerClosed ? Fault(kHttpMalformed, "body shorter than Content-Length") : kHttpNeedMore;
        else
            len = size_t(out->contentLength);
        if (rc == kHttpComplete) std::memcpy(body, data, len);
    } else if (have > bodyCap - 1) {
        // Without a length or chunks the body runs to the close. One already too long is refused
        // now, since more bytes cannot help.
        rc = Fault(kHttpTooLarge, "body larger than the buffer");
    } else if (!peerClosed) {
        rc = kHttpNeedMore;
    } else {
        len = have;
        std::memcpy(body, data, len);
    }
    // ParseChunked may have copied some chunks before it failed; length 0 and the terminator keep
    // that part from being taken for a body.
    if (rc != kHttpComplete) len = 0;
    body[len] = '\0';
    out->bodyLength = len;
    return rc;
}

namespace {

// tryRead: > 0 bytes, 0 closed, kReceiveNothingYet, kReceiveError.
// *received counts the bytes read.
int ReadReplyCounted(int fd, const std::function<int(void*, size_t)>& tryRead, char* body,
                     size_t bodyCap, int deadlineMs, HttpResponse* out, size_t* received,
                     std::string* first)
{
    if (!body || bodyCap == 0 || !out) return kHttpMalformed;
    body[0] = '\0';
    *out = HttpResponse{};
    // Room for the head, the body and a chunked coding's overhead.
    const size_t rawCap = kMaxHeaderBytes + 2 * bodyCap + 65536;
    std::vector<char> raw;
    // A large bodyCap does not claim all its memory up front: at most 1 MiB is reserved, and the
    // vector grows when needed.
    raw.reserve(rawCap < 1 << 20 ? rawCap : 1 << 20);
    // A negative deadline counts as 0. Even then the loop reads what is waiting once before it
    // looks at the clock.
    const int64_t end = MonotonicMs() + (deadlineMs < 0 ? 0 : deadlineMs);
    char block[16384];
    bool closed = false;
    for (;;) {
        bool fresh = false;
        for (;;) {
            // The inner loop drains what is waiting before the parser runs, which saves a parse
            // from the start for every block. It stops when raw is full.
            const size_t room = rawCap - raw.size();
            if (room == 0) break;
            const int n = tryRead(block, room < sizeof block ? room : sizeof block);
            if (n > 0) {
                // Taken only while raw is empty, so it holds bytes of the first receive and none
                // of a later one.
                if (raw.empty()) first->assign(block, size_t(n) < kFirstBytesKept ? size_t(n) : kFirstBytesKept);
                raw.insert(raw.end(), block, block + n);
                *received = raw.size();
                fresh = true;
                continue;
            }
            if (n == 0) closed = true;
            if (n == kReceiveError) {
                // A reset (or a TLS stream cut without its close) may come
                // right behind a whole reply: one whose length or chunks say
                // it is whole is kept; one that runs to the close may have
                // been cut, so it is not.
                const int rc = ParseHttpResponse(raw.data(), raw.size(), false, body, bodyCap, out);
                if (rc == kHttpComplete) return rc;
                body[0] = '\0';
                out->bodyLength = 0;
                return Fault(kHttpReceiveFailed, "receive failed");
            }
            break;
        }
        if (fresh || closed) {
            // With `closed` set the parser never answers kHttpNeedMore, so a close always ends the
            // loop here.
            const int rc = ParseHttpResponse(raw.data(), raw.size(), closed, body, bodyCap, out);
            if (rc != kHttpNeedMore) return rc;
            if (raw.size() >= rawCap) return Fault(kHttpTooLarge, "reply larger than the buffer");
        }
        const int64_t left = end - MonotonicMs();
        if (left <= 0) {
            body[0] = '\0';
            out->bodyLength = 0;
            return Fault(kHttpTimedOut, "no whole reply by the deadline");
        }
        // The wait is cut into slices of at most 100 ms and its result is ignored, so tryRead is
        // asked again regularly. A TLS session can hold bytes already taken off the socket, which
        // poll cannot see.
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, int(left < 100 ? left : 100));
    }
}

int ReadReply(int fd, const std::function<int(void*, size_t)>& tryRead, char* body, size_t bodyCap,
              int deadlineMs, HttpResponse* out)
{
    // Kept outside *out because each parse resets that struct; the values are stored in it only
    // after the last parse. The first bytes number at most kFirstBytesKept, so the terminator fits
    // in firstBlock.
    size_t received = 0;
    std::string first;
    const int rc = ReadReplyCounted(fd, tryRead, body, bodyCap, deadlineMs, out, &received, &first);
    if (out) {
        out->received = received;
        std::memcpy(out->firstBlock, first.data(), first.size());
        out->firstBlock[first.size()] = '\0';
        out->firstBlockLength = first.size();
    }
    return rc;
}

} // namespace

int ReadHttpResponse(Socket s, char* body, size_t bodyCap, int deadlineMs, HttpResponse* out)
{
    if (s < 0) return kHttpReceiveFailed;
    return ReadReply(s, [s](void* b, size_t n) { return ReceiveTry(s, b, n); }, body, bodyCap,
                     deadlineMs, out);
}

size_t ReadRawReply(Socket s, char* raw, size_t rawCap, int deadlineMs)
{
    if (!raw || rawCap == 0) return 0;
    raw[0] = '\0';
    if (s < 0) return 0;
    size_t have = 0;
    // Scratch space for the parser; its content is not used. Decoding does not lengthen a body, so
    // one that fits raw fits here too.
    std::vector<char> body(rawCap);
    // Whether the bytes so far make a whole reply is only asked while they
    // parse: a reply that is no HTTP is read to the close, full or deadline.
    bool parses = true;
    const int64_t end = MonotonicMs() + (deadlineMs < 0 ? 0 : deadlineMs);
    for (;;) {
        bool fresh = false, done = false;
        // The last byte of raw is kept for the terminator.
        while (have < rawCap - 1) {
            const int n = ReceiveTry(s, raw + have, rawCap - 1 - have);
            if (n > 0) {
                have += size_t(n);
                fresh = true;
                continue;
            }
            // A receive error ends the reading just as a close does, and the bytes already read
            // are returned.
            if (n == 0 || n == kReceiveError) done = true;
            break;
        }
        raw[have] = '\0';
        if (done || have >= rawCap - 1) return have;
        if (fresh && parses) {
            // A failed parse is an expected answer here, not an error, so its log line is held
            // back.
            const bool quiet = gQuiet;
            gQuiet = true;
            HttpResponse head;
            // The close is passed as false, so a reply without length or chunks never counts as
            // whole and is read until the peer ends it.
            const int rc = ParseHttpResponse(raw, have, false, body.data(), body.size(), &head);
            gQuiet = quiet;
            if (rc == kHttpComplete) return have;
            if (rc != kHttpNeedMore) parses = false;
        }
        const int64_t left = end - MonotonicMs();
        if (left <= 0) return have;
        pollfd p{s, POLLIN, 0};
        ::poll(&p, 1, int(left < 100 ? left : 100));
    }
}

int ReadHttpResponse(TlsSession* tls, char* body, size_t bodyCap, int deadlineMs, HttpResponse* out)
{
    if (!tls) return kHttpReceiveFailed;
    // The descriptor serves only for waiting in poll; the bytes themselves come through the
    // session.
    return ReadReply(TlsSocket(tls), [tls](void* b, size_t n) { return TlsReceiveTry(tls, b, n); },
                     body, bodyCap, deadlineMs, out);
}

} // namespace net
