#pragma once
// Downloads in the shape of the Windows internet calls, over libcurl: one
// session (agent, direct connection, time-outs as options), URLs opened
// with reload from the server, reads of up to 64 KB, the status query.
// Without a session every open fails. Failures set win::SetLastError to
// the internet error numbers below.
#include <cstdint>

namespace net {

struct InternetHandle;
using HINTERNET = InternetHandle*;

constexpr unsigned INTERNET_OPEN_TYPE_PRECONFIG = 0;
constexpr unsigned INTERNET_OPEN_TYPE_DIRECT = 1;

constexpr unsigned INTERNET_OPTION_CONNECT_TIMEOUT = 2;
constexpr unsigned INTERNET_OPTION_RECEIVE_TIMEOUT = 6;

constexpr unsigned INTERNET_FLAG_RELOAD = 0x80000000u;
constexpr unsigned INTERNET_FLAG_NO_CACHE_WRITE = 0x04000000u;

constexpr unsigned HTTP_QUERY_CONTENT_LENGTH = 5;
constexpr unsigned HTTP_QUERY_STATUS_CODE = 19;
constexpr unsigned HTTP_QUERY_FLAG_NUMBER = 0x20000000u;

constexpr unsigned ERROR_INTERNET_TIMEOUT = 12002;
constexpr unsigned ERROR_INTERNET_INVALID_URL = 12005;
constexpr unsigned ERROR_INTERNET_NAME_NOT_RESOLVED = 12007;
constexpr unsigned ERROR_INTERNET_INCORRECT_HANDLE_TYPE = 12018;
constexpr unsigned ERROR_INTERNET_CANNOT_CONNECT = 12029;
constexpr unsigned ERROR_INTERNET_CONNECTION_RESET = 12031;
constexpr unsigned ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR = 12040;
constexpr unsigned ERROR_INTERNET_SEC_INVALID_CERT = 12169;
constexpr unsigned ERROR_HTTP_HEADER_NOT_FOUND = 12150;
constexpr unsigned ERROR_INVALID_HANDLE = 6;
constexpr unsigned ERROR_INSUFFICIENT_BUFFER = 122;

// The largest read InternetReadFile serves in one call.
constexpr unsigned kInternetReadMax = 65536;

// A session; only the direct connection is offered (a preconfigured one is
// taken as direct too: the stand-in knows no proxy settings).
HINTERNET InternetOpen(const char* agent, unsigned accessType, const char* proxy,
                       const char* proxyBypass, unsigned flags);
// The connect and receive time-outs of a session, in ms.
bool InternetSetOption(HINTERNET h, unsigned option, const void* buffer, unsigned length);
// Opens http:// or https:// `url` and waits for the reply's head (the
// headers, CRLF-separated, are added to the request). Redirects are
// followed, from https only to https. nullptr on failure.
HINTERNET InternetOpenUrl(HINTERNET session, const char* url, const char* headers,
                          unsigned headersLength, unsigned flags, uintptr_t context);
// Up to `toRead` (at most 64 KB) bytes of the body; *read 0 at its end.
// False when the transfer failed or went silent for the receive time-out.
bool InternetReadFile(HINTERNET request, void* buffer, unsigned toRead, unsigned* read);
// The status code or Content-Length: a number with HTTP_QUERY_FLAG_NUMBER
// (*length >= 4), else the digits, terminated. Too small a buffer fails
// with ERROR_INSUFFICIENT_BUFFER and *length the room needed.
bool HttpQueryInfo(HINTERNET request, unsigned infoLevel, void* buffer, unsigned* length,
                   unsigned* index);
bool InternetCloseHandle(HINTERNET h);

} // namespace net
