/*
 * Opens IPv4 TCP connections and moves bytes over them within time limits. ConnectTcp resolves the
 * host and returns a non-blocking socket, which the caller owns until CloseSocket. SendAll waits
 * with poll until everything is handed over, while ReceiveTry returns at once and leaves the
 * waiting to its caller. The start-up flag is only recorded and reported; the socket calls here do
 * not consult it.
 */
#include "platform/net/sockets.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

namespace net {
namespace {

bool gStarted = false;
// Works once: the WSAStartup call that it makes fail also clears it.
bool gFailNext = false;

} // namespace

int WSAStartup(uint16_t version)
{
    if (gFailNext) {
        gFailNext = false;
        std::fprintf(stderr, "[net] socket library start-up failed\n");
        return WSASYSNOTREADY;
    }
    // The major number is in the low byte: 0x0202 is 2.2, 0x0101 is the lowest accepted, and
    // 0x0001, which is 1.0, is refused.
    const int major = version & 0xff, minor = version >> 8;
    if (major < 1 || (major == 1 && minor < 1)) return WSAVERNOTSUPPORTED;
    gStarted = true;
    return 0;
}

void WSACleanup() { gStarted = false; }
bool SocketsStarted() { return gStarted; }
void FailNextStartupForTests(bool fail) { gFailNext = fail; }

int ResolveHost(const char* host, uint32_t* addressOut)
{
    if (!host || !*host || !addressOut) return 0;
    in_addr a{};
    // A dotted address needs no lookup. The result is in network byte order on both paths, so
    // ConnectTcp stores it without converting.
    if (inet_pton(AF_INET, host, &a) == 1) {
        *addressOut = a.s_addr;
        return 1;
    }
    addrinfo hints{};
    // Limiting the lookup to IPv4 is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    const int rc = getaddrinfo(host, nullptr, &hints, &res);
    if (rc != 0 || !res) {
        std::fprintf(stderr, "[net] cannot resolve %s: %s\n", host, gai_strerror(rc));
        return 0;
    }
    *addressOut = reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(res);
    return 1;
}

Socket ConnectTcp(const char* host, int port, int timeoutMs)
{
    uint32_t addr = 0;
    // The port is tested first, so a bad one costs no name lookup and the uint16_t cast below
    // loses nothing.
    if (port <= 0 || port > 65535 || !ResolveHost(host, &addr)) return INVALID_SOCKET;
    const Socket s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0) {
        std::fprintf(stderr, "[net] socket: %s\n", std::strerror(errno));
        return INVALID_SOCKET;
    }
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(uint16_t(port));
    sa.sin_addr.s_addr = addr;
    if (::connect(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        if (errno != EINPROGRESS) {
            std::fprintf(stderr, "[net] connect to %s:%d: %s\n", host, port, std::strerror(errno));
            ::close(s);
            return INVALID_SOCKET;
        }
        pollfd p{s, POLLOUT, 0};
        int err = 0;
        socklen_t len = sizeof err;
        const int ready = ::poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
        // Becoming writable only says that the attempt has ended; SO_ERROR tells whether it
        // succeeded.
        if (ready <= 0 || ::getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
            std::fprintf(stderr, "[net] connect to %s:%d: %s\n", host, port,
                         ready == 0 ? "timed out" : std::strerror(err ? err : errno));
            ::close(s);
            return INVALID_SOCKET;
        }
    }
    // Turns off Nagle's algorithm, so small requests are not held back to be joined with later
    // data.
    const int one = 1;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return s;
}

int SendAll(Socket s, const void* data, size_t size, int timeoutMs)
{
    if (s < 0) return SOCKET_ERROR;
    const char* p = static_cast<const char*>(data);
    size_t done = 0;
    // One deadline covers the whole buffer, not each piece.
    const int64_t end = MonotonicMs() + timeoutMs;
    while (done < size) {
        // send may take only part of the data. MSG_NOSIGNAL turns a write to a closed connection
        // into an error instead of a SIGPIPE.
        const ssize_t n = ::send(s, p + done, size - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            std::fprintf(stderr, "[net] send: %s\n", std::strerror(errno));
            return SOCKET_ERROR;
        }
        const int64_t left = end - MonotonicMs();
        pollfd pf{s, POLLOUT, 0};
        if (left <= 0 || ::poll(&pf, 1, int(left)) <= 0) {
            std::fprintf(stderr, "[net] send: timed out\n");
            return SOCKET_ERROR;
        }
    }
    return int(done);
}

int ReceiveTry(Socket s, void* buf, size_t size)
{
    // A zero size is refused because recv would answer 0, which callers read as the peer's close.
    if (s < 0 || !buf || size == 0) return kReceiveError;
    for (;;) {
        const ssize_t n = ::recv(s, buf, size, MSG_DONTWAIT);
        if (n >= 0) return int(n);
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return kReceiveNothingYet;
        std::fprintf(stderr, "[net] recv: %s\n", std::strerror(errno));
        return kReceiveError;
    }
}

int ReceiveWithTries(Socket s, void* buf, size_t size, int tries, int pauseMs)
{
    // The pause falls only between tries: 3 tries at 100 ms wait 200 ms at most. With no tries
    // nothing is read.
    for (int i = 0; i < tries; ++i) {
        const int n = ReceiveTry(s, buf, size);
        if (n != kReceiveNothingYet) return n;
        if (i + 1 < tries) PauseMs(pauseMs);
    }
    return kReceiveNothingYet;
}

void CloseSocket(Socket s)
{
    if (s >= 0) ::close(s);
}

void PauseMs(int ms)
{
    if (ms <= 0) return;
    timespec t{ms / 1000, long(ms % 1000) * 1000000L};
    // nanosleep writes the time left back into t, so a sleep broken by a signal goes on for the
    // rest only.
    while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

int64_t MonotonicMs()
{
    // This clock does not jump when the system time is set, so deadlines built on it hold.
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

} // namespace net
