/*
 * Runs scripted HTTP or TLS servers on the loopback address and makes the certificates and signing
 * keys that network tests need. The LocalServer constructor binds a port and starts a thread in
 * Run, which accepts one connection at a time and hands it to Serve to read the request, record it
 * and play back a reply. The test thread shares the stop flag and counters as atomics and the
 * recorded requests under a mutex. TestPki writes PEM files whose paths travel in a ServerIdentity
 * to the LocalServer constructor, so the identity must be issued before the TLS server is built.
 */
#include "local_servers.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <pthread.h>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest {
namespace {

// No server in a test lives longer than this, nor waits longer for a peer.
constexpr int kLifeMs = 60000;
// Applies separately to reading the request, to a silent hold and to each blocking socket call, so
// one connection can last longer than this in total.
constexpr int kPeerWaitMs = 10000;

// The steady clock keeps deadlines right when the system time is changed during a test.
long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// One piece with no pause and no silence, so the connection closes right after the bytes.
Reply Whole(const std::string& bytes) { return Reply{{Piece{0, bytes}}, false}; }

// Any status but 200 gets the reason "Not Found". Each line in extraHeaders must carry its own
// CRLF, because the text is joined straight onto the Connection line that follows.
std::string HttpReply(int status, const std::string& body, const std::string& extraHeaders)
{
    char head[256];
    std::snprintf(head, sizeof head, "HTTP/1.1 %d %s\r\nContent-Length: %zu\r\n", status,
                  status == 200 ? "OK" : "Not Found", body.size());
    return head + extraHeaders + "Connection: close\r\n\r\n" + body;
}

// On any failure no thread is started, listening() stays false and port() stays 0, so a test can
// check before connecting.
LocalServer::LocalServer(std::vector<Reply> replies, const ServerIdentity* tls)
    : replies_(std::move(replies))
{
    if (tls) {
        ctx_ = SSL_CTX_new(TLS_server_method());
        if (!ctx_ || SSL_CTX_use_certificate_chain_file(ctx_, tls->certPem.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(ctx_, tls->keyPem.c_str(), SSL_FILETYPE_PEM) != 1) {
            std::fprintf(stderr, "[test server] TLS identity not loaded\n");
            return;
        }
    }
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port; getsockname below reads back which one it gave.
    sa.sin_port = 0;
    socklen_t len = sizeof sa;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 ||
        ::listen(listenFd_, 8) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
        if (listenFd_ >= 0) ::close(listenFd_);
        listenFd_ = -1;
        return;
    }
    port_ = ntohs(sa.sin_port);
    // Started last, when the socket already listens and port_ is set: a client may connect as soon
    // as the constructor returns and waits in the backlog until accepted.
    thread_ = std::thread([this] { Run(); });
}

LocalServer::~LocalServer()
{
    // The thread must be joined before the context is freed, since Serve makes its SSL objects
    // from it.
    Stop();
    if (ctx_) SSL_CTX_free(ctx_);
}

// Joins before closing, so that Run never polls a descriptor number that has been closed and
// perhaps reused. A second call finds nothing to join or close, which lets the destructor follow
// an explicit Stop.
void LocalServer::Stop()
{
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
}

// Returns a copy taken under the lock, as Serve may append while the test looks at the list.
std::vector<std::string> LocalServer::requests() const
{
    std::lock_guard<std::mutex> lock(mu_);
    return requests_;
}

void LocalServer::Run()
{
    // A client that leaves early must not end the test program: a write to
    // it fails here instead of raising SIGPIPE (this thread's alone).
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    const long long end = NowMs() + kLifeMs;
    size_t next = 0;
    while (!stop_ && NowMs() < end) {
        pollfd p{listenFd_, POLLIN, 0};
        // The short wait lets the loop notice stop_ within about 20 ms when nobody connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // With two replies, connections 0, 1, 2 and 3 get replies 0, 1, 1 and 1. The conditional
        // yields a temporary copy, which the const reference keeps alive through Serve. A
        // connection whose handshake fails uses up its reply too.
        const Reply& reply = replies_.empty() ? Reply{} : replies_[next < replies_.size() ? next : replies_.size() - 1];
        ++next;
        Serve(fd, reply);
        ::close(fd);
    }
}

// Returns the byte count, -1 when nothing came within 20 ms, or 0 when the peer closed or the read
// failed. Callers go on after -1 and give up on 0.
int LocalServer::ReadSome(int fd, SSL* ssl, char* buf, int size)
{
    pollfd p{fd, POLLIN, 0};
    // Bytes already decrypted inside the SSL object do not show up in poll, so they are looked for
    // first.
    if (!(ssl && SSL_pending(ssl) > 0) && ::poll(&p, 1, 20) <= 0) return -1;
    const int n = ssl ? SSL_read(ssl, buf, size) : int(::recv(fd, buf, size_t(size), 0));
    if (n > 0) bytesReceived_ += size_t(n);
    return n > 0 ? n : 0;
}

void LocalServer::Serve(int fd, const Reply& reply)
{
    // Whole seconds only: 10000 ms gives 10. A wait below 1000 ms would give 0, which the socket
    // takes as no timeout at all.
    timeval tv{kPeerWaitMs / 1000, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    SSL* ssl = nullptr;
    if (ctx_) {
        ssl = SSL_new(ctx_);
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) != 1) {
            ++failedHandshakes_;
            ERR_clear_error();
            // Whatever the refused client might still send is counted.
            char buf[4096];
            const long long until = NowMs() + 200;
            while (NowMs() < until && ReadSome(fd, ssl, buf, sizeof buf) != 0) {
            }
            SSL_free(ssl);
            return;
        }
    }
    // The request: the head, then a body of its Content-Length.
    std::string req;
    const long long until = NowMs() + kPeerWaitMs;
    size_t want = std::string::npos;
    char buf[16384];
    while (!stop_ && NowMs() < until && req.size() < (1u << 20)) {
        if (want == std::string::npos) {
            const size_t head = req.find("\r\n\r\n");
            if (head != std::string::npos) {
                size_t body = 0;
                const size_t cl = req.find("Content-Length:");
                // The name has 15 characters and is matched in this exact case; without it the
                // body counts as empty. With the blank line found at offset 60 and a length of 5,
                // want becomes 60 + 4 + 5 = 69. The test against head keeps body text from passing
                // for a header.
                if (cl != std::string::npos && cl < head) body = std::strtoul(req.c_str() + cl + 15, nullptr, 10);
                want = head + 4 + body;
            }
        }
        if (want != std::string::npos && req.size() >= want) break;
        const int n = ReadSome(fd, ssl, buf, sizeof buf);
        if (n == 0) break;
        if (n > 0) req.append(buf, size_t(n));
    }
    {
        std::lock_guard<std::mutex> lock(mu_);
        // Recorded before the reply is written, so a client holding its reply will find its
        // request in requests(). A request cut short by a close or the deadline is recorded as far
        // as it came.
        requests_.push_back(req);
    }
    for (const Piece& piece : reply.pieces) {
        const long long wake = NowMs() + piece.pauseBeforeMs;
        while (!stop_ && NowMs() < wake) ::usleep(2000);
        size_t done = 0;
        while (!stop_ && done < piece.bytes.size()) {
            // SSL_write takes no flag against SIGPIPE, so the TLS side depends on the signal mask
            // set in Run.
            const int n = ssl ? SSL_write(ssl, piece.bytes.data() + done, int(piece.bytes.size() - done))
                              : int(::send(fd, piece.bytes.data() + done, piece.bytes.size() - done, MSG_NOSIGNAL));
            if (n <= 0) break;
            done += size_t(n);
        }
        // A piece left unfinished by an error or by Stop ends the script; later pieces would leave
        // a gap in the stream.
        if (done < piece.bytes.size()) break;
    }
    // Until the peer gives up or the test ends.
    const long long holdUntil = NowMs() + kPeerWaitMs;
    // Reading on is what reveals that the peer has left; the bytes are counted and dropped.
    while (reply.silent && !stop_ && NowMs() < holdUntil && ReadSome(fd, ssl, buf, sizeof buf) != 0) {
    }
    if (ssl) {
        if (!reply.reset && !reply.noCloseNotify) SSL_shutdown(ssl);
        SSL_free(ssl);
    }
    if (reply.reset) {
        // A zero linger turns the close into a reset.
        const linger now{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    }
}

// ---------------------------------------------------------------- certificates

namespace {

EVP_PKEY* NewEcKey() { return EVP_EC_gen("P-256"); }

// The value is in OpenSSL's configuration syntax. The context names issuer and subject because
// "hash" and "keyid" are worked out from their keys. X509_add_ext stores a copy, so the extension
// is freed here.
void AddExt(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (ext) {
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
}

// A null issuer makes a self-signed CA, otherwise a server leaf. The caller owns the result.
X509* NewCert(const std::string& cn, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, long serial)
{
    X509* c = X509_new();
    // The field counts from zero, so 2 means version 3, which extensions require.
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
    // Valid from an hour ago until a day from now, so a small clock difference does not matter.
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 86400);
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn.c_str()), -1, -1, 0);
    X509_set_issuer_name(c, issuer ? X509_get_subject_name(issuer) : name);
    X509_set_pubkey(c, key);
    X509* by = issuer ? issuer : c;
    // Needs the public key set above, since it is hashed here. The leaf's authority key identifier
    // is later taken from this extension in the CA.
    AddExt(c, by, NID_subject_key_identifier, "hash");
    if (!issuer) {
        AddExt(c, by, NID_basic_constraints, "critical,CA:TRUE");
        AddExt(c, by, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExt(c, by, NID_authority_key_identifier, "keyid:always");
        AddExt(c, by, NID_basic_constraints, "critical,CA:FALSE");
        AddExt(c, by, NID_key_usage, "critical,digitalSignature");
        AddExt(c, by, NID_ext_key_usage, "serverAuth");
        in_addr a{};
        const bool isAddress = inet_pton(AF_INET, cn.c_str(), &a) == 1;
        AddExt(c, by, NID_subject_alt_name, ((isAddress ? "IP:" : "DNS:") + cn).c_str());
    }
    // Comes last because the signature covers all the fields set before it.
    X509_sign(c, issuerKey ? issuerKey : key, EVP_sha256());
    return c;
}

// Null arguments are skipped. The certificate order matters: a chain file must begin with the
// leaf. The private key is written without a passphrase, so the server can load it unattended.
void WritePem(const std::string& path, X509* a, X509* b, EVP_PKEY* key)
{
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return;
    if (a) PEM_write_X509(f, a);
    if (b) PEM_write_X509(f, b);
    if (key) PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
}

} // namespace

TestPki::TestPki(const std::string& folder, const std::string& caName) : folder_(folder)
{
    caKey_ = NewEcKey();
    caCert_ = NewCert(caName, caKey_, nullptr, nullptr, 1);
    // The name carries the low 16 bits of this object's address in decimal: an address ending in
    // 0x1f40 gives "ca-8000.pem".
    caFile_ = folder_ + "/" + "ca-" + std::to_string(reinterpret_cast<uintptr_t>(this) & 0xffff) + ".pem";
    WritePem(caFile_, caCert_, nullptr, nullptr);
}

TestPki::~TestPki()
{
    X509_free(caCert_);
    EVP_PKEY_free(caKey_);
}

// Serials start at 101 and are shared by all TestPki objects, while each CA itself has 1. The
// returned identity holds file paths only, so key and certificate can be freed here. Reusing a
// fileStem overwrites the earlier files.
ServerIdentity TestPki::Issue(const std::string& dnsName, const std::string& fileStem)
{
    static long serial = 100;
    EVP_PKEY* key = NewEcKey();
    X509* cert = NewCert(dnsName, key, caCert_, caKey_, ++serial);
    ServerIdentity id{folder_ + "/" + fileStem + ".crt", folder_ + "/" + fileStem + ".key"};
    WritePem(id.certPem, cert, caCert_, nullptr);
    WritePem(id.keyPem, nullptr, nullptr, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    return id;
}

PublisherKey::PublisherKey(const std::string& pubFile)
{
    key_ = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    FILE* f = std::fopen(pubFile.c_str(), "w");
    if (f) {
        PEM_write_PUBKEY(f, key_);
        std::fclose(f);
    }
}

PublisherKey::~PublisherKey() { EVP_PKEY_free(key_); }

// Ed25519 names no digest and signs the whole message in one call. An empty string means that
// signing failed.
std::string PublisherKey::Sign(const std::string& bytes) const
{
    std::string sig(64, '\0');
    size_t len = sig.size();
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key_) != 1 ||
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &len,
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1)
        sig.clear();
    EVP_MD_CTX_free(ctx);
    return sig;
}

} // namespace nettest
