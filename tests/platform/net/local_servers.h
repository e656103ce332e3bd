#pragma once
// Small servers for the network tests, bound to 127.0.0.1 on a port the
// system picks. Each connection gets the next scripted reply (the last one
// repeats): pieces written with pauses before them, then the close, or
// silence until the peer leaves or the server stops. The TLS variant handshakes first with
// the certificate it is given. Every wait is bounded in time.
#include <openssl/ssl.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

struct Piece {
    int pauseBeforeMs = 0;
    std::string bytes;
};

struct Reply {
    std::vector<Piece> pieces;
    bool silent = false;     // then answer no more: hold the connection open
    bool reset = false;      // end with a reset instead of a close (TLS: no close_notify either)
    bool noCloseNotify = false; // TLS: close the connection without close_notify
};

Reply Whole(const std::string& bytes);
// "HTTP/1.1 <status>" with Content-Length and the body.
std::string HttpReply(int status, const std::string& body, const std::string& extraHeaders = "");

struct ServerIdentity {
    std::string certPem;  // file: the leaf, then its CA
    std::string keyPem;   // file
};

class LocalServer {
public:
    explicit LocalServer(std::vector<Reply> replies, const ServerIdentity* tls = nullptr);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    int port() const { return port_; }
    bool listening() const { return listenFd_ >= 0; }
    // The requests read so far (their heads and bodies as sent).
    std::vector<std::string> requests() const;
    // Connections whose TLS handshake failed.
    int failedHandshakes() const { return failedHandshakes_; }
    // Application bytes read from every peer.
    size_t bytesReceived() const { return bytesReceived_; }
    void Stop();

private:
    void Run();
    void Serve(int fd, const Reply& reply);
    int ReadSome(int fd, SSL* ssl, char* buf, int size);

    std::vector<Reply> replies_;
    SSL_CTX* ctx_ = nullptr;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> failedHandshakes_{0};
    std::atomic<size_t> bytesReceived_{0};
    mutable std::mutex mu_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// A CA and server certificates of the test's own (EC P-256).
class TestPki {
public:
    explicit TestPki(const std::string& folder, const std::string& caName = "Skyhollow Test CA");
    ~TestPki();
    TestPki(const TestPki&) = delete;
    TestPki& operator=(const TestPki&) = delete;
    // The CA's certificate as a PEM trust-store file.
    const std::string& caFile() const { return caFile_; }
    // A server certificate for `dnsName` (or a dotted address) signed by this CA.
    ServerIdentity Issue(const std::string& dnsName, const std::string& fileStem);

private:
    std::string folder_;
    std::string caFile_;
    EVP_PKEY* caKey_ = nullptr;
    X509* caCert_ = nullptr;
};

// An Ed25519 publisher key pair: the public key written as PEM to pubFile.
class PublisherKey {
public:
    explicit PublisherKey(const std::string& pubFile);
    ~PublisherKey();
    PublisherKey(const PublisherKey&) = delete;
    PublisherKey& operator=(const PublisherKey&) = delete;
    // The 64-byte detached signature of the file's bytes.
    std::string Sign(const std::string& bytes) const;

private:
    EVP_PKEY* key_ = nullptr;
};

} // namespace nettest
