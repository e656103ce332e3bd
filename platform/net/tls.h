#pragma once
// TLS client over a connected socket. The peer's chain is checked against
// the system's trusted roots, or against the trust store the setting
// SKH_TRUST_STORE names (a PEM file of CA certificates), and its name
// against the host asked for. A failed check refuses the connection before
// any byte of the request is sent; nothing turns the check off.
#include <cstddef>
#include <string>

#include "platform/net/sockets.h"

namespace net {

struct TlsSession;

// Handshake on `s` (connected, non-blocking) for `host` within timeoutMs.
// The session, which then owns the socket; nullptr with a log line (and
// the socket left to the caller) when the handshake or a check fails.
TlsSession* TlsConnect(Socket s, const char* host, int timeoutMs = 8000);

// Sends all of data; the bytes sent, or SOCKET_ERROR.
int TlsSend(TlsSession* t, const void* data, size_t size, int timeoutMs = 8000);
// One non-blocking try, as ReceiveTry.
int TlsReceiveTry(TlsSession* t, void* buf, size_t size);
Socket TlsSocket(const TlsSession* t);
// Closes the session and its socket.
void TlsClose(TlsSession* t);

// The trust store in effect: SKH_TRUST_STORE, or "" for the system's roots.
std::string TrustStoreSetting();

} // namespace net
