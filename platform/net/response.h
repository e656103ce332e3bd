#pragma once
// The reply reader of the hand-built HTTP requests. It reads to the end of
// the headers, then the body to Content-Length, through the chunked coding,
// or to the peer's close, within a deadline, into the caller's bounded
// buffer, which it always terminates. A malformed status line or header,
// or a body coding it does not decode, is an error with a log line;
// nothing is guessed.
#include <cstddef>
#include <cstdint>

#include "platform/net/sockets.h"

namespace net {

struct TlsSession;

constexpr int kHttpComplete = 1;
constexpr int kHttpNeedMore = 0;
constexpr int kHttpMalformed = -1;
constexpr int kHttpTooLarge = -2;     // the body does not fit the buffer
constexpr int kHttpTimedOut = -3;     // the deadline passed first
constexpr int kHttpReceiveFailed = -4;

// The headers may take this much; a longer head is malformed.
constexpr size_t kMaxHeaderBytes = 16384;

// ReadHttpResponse keeps this many of the first bytes that came, whatever
// they are, for a caller that reads a reply that is no HTTP answer.
constexpr size_t kFirstBytesKept = 2048;

struct HttpResponse {
    int status = 0;             // 100..599
    int64_t contentLength = -1; // -1 when the reply gave none
    bool chunked = false;
    size_t headerBytes = 0;     // the head, its blank line included
    size_t bodyLength = 0;      // bytes in the body buffer, before its 0
    size_t received = 0;        // ReadHttpResponse: bytes that came, head included
    // ReadHttpResponse: the first block one receive brought (at most
    // kFirstBytesKept bytes), terminated.
    char firstBlock[kFirstBytesKept + 1] = {};
    size_t firstBlockLength = 0;
};

// Parses `raw` (what came so far; `peerClosed` when nothing more will) and
// writes the body decoded into body[0..bodyCap), terminated. kHttpComplete,
// kHttpNeedMore, or an error code; on an error the body is empty.
int ParseHttpResponse(const char* raw, size_t size, bool peerClosed, char* body, size_t bodyCap,
                      HttpResponse* out);

// Reads one reply from a connected socket, or from a TLS session on one,
// until it is complete or deadlineMs have passed. kHttpComplete or an error;
// bytes that cannot begin an HTTP reply are malformed as soon as they come.
int ReadHttpResponse(Socket s, char* body, size_t bodyCap, int deadlineMs, HttpResponse* out);
int ReadHttpResponse(TlsSession* tls, char* body, size_t bodyCap, int deadlineMs,
                     HttpResponse* out);

// Reads one reply from a connected socket as it comes, its head included,
// into raw (rawCap bytes, always terminated): until the reply is whole by
// its own account, the peer closes or fails, raw is full, or deadlineMs
// have passed. Whatever came is kept, a reply cut short of its
// Content-Length included: for callers that cut texts out of the bytes
// themselves. The bytes read; 0 when none came.
size_t ReadRawReply(Socket s, char* raw, size_t rawCap, int deadlineMs);

// Parser log lines go to stderr unless quiet (the fuzz run).
void SetReplyLogQuiet(bool quiet);

} // namespace net
