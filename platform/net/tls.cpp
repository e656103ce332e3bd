#include "platform/net/tls.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <csignal>
#include <poll.h>
#include <pthread.h>
#include <time.h>

namespace net {

struct TlsSession {
    SSL_CTX* ctx = nullptr;
    SSL* ssl = nullptr;
    Socket socket = INVALID_SOCKET;
};

namespace {

// OpenSSL writes to the socket with write(): a peer that has gone would
// raise SIGPIPE and end the program. While one of these calls runs the
// signal is held back for this thread and, when the call caused it, taken
// off again; the call then fails as any send to a gone peer does.
class HoldSigpipe {
public:
    HoldSigpipe()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~HoldSigpipe()
    {
        if (!wasPending_) {
            sigset_t pending;
            sigpending(&pending);
            const timespec none{0, 0};
            if (sigismember(&pending, SIGPIPE) == 1) sigtimedwait(&pipe_, nullptr, &none);
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    HoldSigpipe(const HoldSigpipe&) = delete;
    HoldSigpipe& operator=(const HoldSigpipe&) = delete;

private:
    sigset_t pipe_{};
    sigset_t old_{};
    bool wasPending_ = false;
};

void LogSslError(const char* what, const char* host)
{
    char text[256] = "";
    const unsigned long e = ERR_get_error();
    if (e) ERR_error_string_n(e, text, sizeof text);
    std::fprintf(stderr, "[net] TLS %s for %s refused: %s\n", what, host, text);
    ERR_clear_error();
}

// Waits for the socket as SSL asked; false at the deadline.
bool WaitFor(SSL* ssl, int rc, Socket s, int64_t end)
{
    const int err = SSL_get_error(ssl, rc);
    short events = 0;
    if (err == SSL_ERROR_WANT_READ) events = POLLIN;
    else if (err == SSL_ERROR_WANT_WRITE) events = POLLOUT;
    else return false;
    const int64_t left = end - MonotonicMs();
    if (left <= 0) return false;
    pollfd p{s, events, 0};
    return ::poll(&p, 1, int(left)) > 0;
}

} // namespace

std::string TrustStoreSetting()
{
    const char* v = std::getenv("SKH_TRUST_STORE");
    return v ? v : "";
}

TlsSession* TlsConnect(Socket s, const char* host, int timeoutMs)
{
    if (s < 0 || !host || !*host) return nullptr;
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    if (!ctx) {
        LogSslError("context", host);
        return nullptr;
    }
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    // A peer that closes without close_notify is a receive error, not an
    // end: the reply reader keeps a reply only when its length or chunks
    // say it is whole, so a forged close cannot cut a body short.
    const std::string store = TrustStoreSetting();
    const int loaded = store.empty() ? SSL_CTX_set_default_verify_paths(ctx)
                                     : SSL_CTX_load_verify_locations(ctx, store.c_str(), nullptr);
    if (loaded != 1) {
        LogSslError(store.empty() ? "system roots" : "trust store", host);
        SSL_CTX_free(ctx);
        return nullptr;
    }
    SSL* ssl = SSL_new(ctx);
    bool named = false;
    if (ssl) {
        in_addr a4{};
        in6_addr a6{};
        if (inet_pton(AF_INET, host, &a4) == 1 || inet_pton(AF_INET6, host, &a6) == 1) {
            named = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host) == 1;
        } else {
            SSL_set_hostflags(ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
            named = SSL_set1_host(ssl, host) == 1 && SSL_set_tlsext_host_name(ssl, host) == 1;
        }
    }
    if (!ssl || !named || SSL_set_fd(ssl, s) != 1) {
        LogSslError("set-up", host);
        SSL_free(ssl);
        SSL_CTX_free(ctx);
        return nullptr;
    }
    const HoldSigpipe hold;
    const int64_t end = MonotonicMs() + timeoutMs;
    for (;;) {
        const int rc = SSL_connect(ssl);
        if (rc == 1) break;
        if (!WaitFor(ssl, rc, s, end)) {
            const long v = SSL_get_verify_result(ssl);
            if (v != X509_V_OK) {
                std::fprintf(stderr, "[net] TLS peer %s refused: %s\n", host,
                             X509_verify_cert_error_string(v));
                ERR_clear_error();
            } else {
                LogSslError("handshake", host);
            }
            SSL_free(ssl);
            SSL_CTX_free(ctx);
            return nullptr;
        }
    }
    // The handshake only succeeds verified; checked again so no later
    // option can let an unverified peer through.
    if (SSL_get_verify_result(ssl) != X509_V_OK || !SSL_get0_peer_certificate(ssl)) {
        std::fprintf(stderr, "[net] TLS peer %s refused: not verified\n", host);
        SSL_free(ssl);
        SSL_CTX_free(ctx);
        return nullptr;
    }
    return new TlsSession{ctx, ssl, s};
}

int TlsSend(TlsSession* t, const void* data, size_t size, int timeoutMs)
{
    if (!t) return SOCKET_ERROR;
    const HoldSigpipe hold;
    const char* p = static_cast<const char*>(data);
    size_t done = 0;
    const int64_t end = MonotonicMs() + timeoutMs;
    while (done < size) {
        size_t n = 0;
        const int rc = SSL_write_ex(t->ssl, p + done, size - done, &n);
        if (rc == 1) {
            done += n;
            continue;
        }
        if (!WaitFor(t->ssl, rc, t->socket, end)) {
            std::fprintf(stderr, "[net] TLS send failed\n");
            ERR_clear_error();
            return SOCKET_ERROR;
        }
    }
    return int(done);
}

int TlsReceiveTry(TlsSession* t, void* buf, size_t size)
{
    if (!t || !buf || size == 0) return kReceiveError;
    const HoldSigpipe hold; // a read may write too (a key update's answer)
    size_t n = 0;
    const int rc = SSL_read_ex(t->ssl, buf, size, &n);
    if (rc == 1) return int(n);
    switch (SSL_get_error(t->ssl, rc)) {
    case SSL_ERROR_WANT_READ:
    case SSL_ERROR_WANT_WRITE:
        return kReceiveNothingYet;
    case SSL_ERROR_ZERO_RETURN:
        return 0;
    default:
        ERR_clear_error();
        return kReceiveError;
    }
}

Socket TlsSocket(const TlsSession* t) { return t ? t->socket : INVALID_SOCKET; }

void TlsClose(TlsSession* t)
{
    if (!t) return;
    {
        const HoldSigpipe hold;
        SSL_shutdown(t->ssl);
    }
    SSL_free(t->ssl);
    SSL_CTX_free(t->ctx);
    CloseSocket(t->socket);
    delete t;
}

} // namespace net
