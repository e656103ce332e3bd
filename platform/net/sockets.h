#pragma once
// Real POSIX sockets behind the calls the hand-built HTTP requests make:
// start the library once per run, resolve, connect TCP, send, receive with
// non-blocking tries and pauses, close. Pauses are on the real clock: a peer
// answers in real time even when the engine runs on the virtual clock.
#include <cstddef>
#include <cstdint>

namespace net {

using Socket = int;
constexpr Socket INVALID_SOCKET = -1;
constexpr int SOCKET_ERROR = -1;

// WSAStartup error codes the callers may see.
constexpr int WSAVERNOTSUPPORTED = 10092;
constexpr int WSASYSNOTREADY = 10091;
constexpr uint16_t MakeWord(uint8_t low, uint8_t high) { return uint16_t(low | (high << 8)); }

// 0 when the library is ready for `version` (1.1 asked as MakeWord(1, 1));
// later calls in the run return 0 at once. A version below 1.1 is refused.
int WSAStartup(uint16_t version);
void WSACleanup();
bool SocketsStarted();
// Tests: the next WSAStartup fails with WSASYSNOTREADY (false undoes it).
void FailNextStartupForTests(bool fail);

// IPv4 address of `host` (a dotted address or a name) in network order; 1
// when found.
int ResolveHost(const char* host, uint32_t* addressOut);

// A connected, non-blocking TCP socket to host:port, or INVALID_SOCKET
// with a log line. The connect waits at most timeoutMs.
Socket ConnectTcp(const char* host, int port, int timeoutMs = 3000);

// Sends all of data (waiting up to timeoutMs for room); the bytes sent, or
// SOCKET_ERROR.
int SendAll(Socket s, const void* data, size_t size, int timeoutMs = 8000);

// One non-blocking try: the bytes read (> 0), 0 when the peer closed, -1
// when nothing is there yet, -2 on an error.
constexpr int kReceiveNothingYet = -1;
constexpr int kReceiveError = -2;
int ReceiveTry(Socket s, void* buf, size_t size);

// Up to `tries` tries of at most `size` bytes with `pauseMs` between empty
// tries; the first block's size, 0 on close, -1 when none came, -2 on error.
int ReceiveWithTries(Socket s, void* buf, size_t size, int tries, int pauseMs);

void CloseSocket(Socket s);

// Real-clock pause.
void PauseMs(int ms);
// Real-clock milliseconds (monotonic).
int64_t MonotonicMs();

} // namespace net
