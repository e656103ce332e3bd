/*
 * Drives the TLS client against a local server whose certificates come from a CA made for the
 * test. A connection is made in two steps: ConnectTcp opens the socket, then TlsConnect does the
 * handshake and checks the peer against the expected host name and the trust store named by
 * SKH_TRUST_STORE. The fixture sets that variable to the test CA, and some tests change it before
 * they connect. Once a session exists it is closed with TlsClose, while after a refused handshake
 * the test closes the socket itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "local_servers.h"
#include "platform/net/response.h"
#include "platform/net/tls.h"
#include "platform/win/win_test_util.h"

namespace {

using namespace net;
using nettest::LocalServer;
using nettest::TestPki;

// The certificates name this host; the connection goes to 127.0.0.1.
const char kHost[] = "va.skyhollow.test";
// The body x=1& is four bytes, as Content-Length says. Senders pass sizeof kPost - 1 to leave out
// the terminating zero.
const char kPost[] = "POST https://va.skyhollow.test/export.php HTTP/1.1\r\nContent-Length: 4\r\n\r\nx=1&";

// The members are built before SetUp runs and in the order they are declared. dir must stay above
// pki, which is given its path, and SetUp can then ask pki for the CA file.
class TlsClient : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("SKH_TRUST_STORE", pki.caFile().c_str(), 1); }
    void TearDown() override { ::unsetenv("SKH_TRUST_STORE"); }

    wintest::TempDir dir;
    TestPki pki{dir.path()};
};

TEST_F(TlsClient, TheLocalServerIsAcceptedWithTheTestsCaAsTrustStore)
{
    const nettest::ServerIdentity id = pki.Issue(kHost, "good");
    // Passing an identity makes the local server speak TLS with that certificate.
    LocalServer server({nettest::Whole(nettest::HttpReply(200, "OK saved 1"))}, &id);
    const Socket s = ConnectTcp("127.0.0.1", server.port());
    ASSERT_NE(s, INVALID_SOCKET);
    TlsSession* t = TlsConnect(s, kHost);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(TlsSend(t, kPost, sizeof kPost - 1), int(sizeof kPost - 1));
    char body[256];
    HttpResponse r;
    EXPECT_EQ(ReadHttpResponse(t, body, sizeof body, 5000, &r), kHttpComplete);
    EXPECT_STREQ(body, "OK saved 1");
    TlsClose(t);
    // The server is stopped before its record of requests is read, so the list no longer changes
    // under the checks.
    server.Stop();
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0], kPost);
}

// A body without a Content-Length ends where the connection ends, so it counts as whole when the
// TLS close proves that end. With a length the byte count is proof enough, and a missing
// close_notify does no harm.
TEST_F(TlsClient, AReplyEndedWithoutTheTlsCloseIsKeptOnlyWhenItsLengthSaysItIsWhole)
{
    const nettest::ServerIdentity id = pki.Issue(kHost, "good");
    const std::string toClose = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n#Answer# Ok - Saved";
    struct Case {
        const char* name;
        nettest::Reply reply;
        int rc;
        const char* body;
    } cases[] = {
        {"length, no close_notify", {{{0, nettest::HttpReply(200, "#Answer# Ok - Saved")}}, false, false, true},
         kHttpComplete, "#Answer# Ok - Saved"},
        {"to the close, with close_notify", {{{0, toClose}}, false, false, false}, kHttpComplete,
         "#Answer# Ok - Saved"},
        // Without the TLS close an attacker's FIN could have cut the body.
        {"to the close, no close_notify", {{{0, toClose}}, false, false, true}, kHttpReceiveFailed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalServer server({c.reply}, &id);
        const Socket s = ConnectTcp("127.0.0.1", server.port());
        ASSERT_NE(s, INVALID_SOCKET);
        TlsSession* t = TlsConnect(s, kHost);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(TlsSend(t, kPost, sizeof kPost - 1), int(sizeof kPost - 1));
        // The pause gives the reply and the end of the connection time to arrive, so the reader
        // finds both waiting.
        PauseMs(200);
        char body[256];
        HttpResponse r;
        // In the refused case the body must come back as an empty string, although its bytes did
        // arrive: a caller is not handed text that may be incomplete.
        EXPECT_EQ(ReadHttpResponse(t, body, sizeof body, 3000, &r), c.rc);
        EXPECT_STREQ(body, c.body);
        TlsClose(t);
    }
}

// Writing to a connection the peer has reset raises SIGPIPE by default on POSIX systems, which
// would end the process. The child exits with 2 if it can't connect or send the first request,
// with 3 if any of the three later sends does not report SOCKET_ERROR, and with 0 when all three
// do.
TEST_F(TlsClient, SendingToAPeerThatResetIsAFailureNotASignal)
{
    // The child runs the test afresh rather than forking this process while
    // the server's thread may hold a lock the child would wait on for ever.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const nettest::ServerIdentity id = pki.Issue(kHost, "good");
    // The reply has no pieces, and its last flag makes the server reset the connection. The
    // child's pause of 300 ms lets that reset arrive before it sends again.
    LocalServer server({nettest::Reply{{}, false, true}}, &id);
    // In a child of its own, so a signal that ends it shows as the failure.
    EXPECT_EXIT(
        {
            const Socket s = ConnectTcp("127.0.0.1", server.port());
            TlsSession* t = s == INVALID_SOCKET ? nullptr : TlsConnect(s, kHost);
            if (!t || TlsSend(t, kPost, sizeof kPost - 1) != int(sizeof kPost - 1)) std::_Exit(2);
            PauseMs(300);
            int failed = 0;
            for (int i = 0; i < 3; ++i) failed += TlsSend(t, kPost, sizeof kPost - 1) == SOCKET_ERROR;
            TlsClose(t);
            std::_Exit(failed == 3 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// Each case breaks one part of the check and keeps the rest valid, so a refusal can be put down to
// that part. The first has the right name from the wrong CA, the others the right CA with a name
// that doesn't match the host asked for.
TEST_F(TlsClient, APeerOutsideTheTrustStoreOrForAnotherHostIsRefusedBeforeAnythingIsSent)
{
    // The second CA shares the directory with the fixture's own, but its certificates don't chain
    // to the file in SKH_TRUST_STORE.
    TestPki stranger(dir.path(), "Some Other CA");
    struct Case {
        const char* name;
        nettest::ServerIdentity id;
        const char* host;
    } cases[] = {
        {"another CA", stranger.Issue(kHost, "stranger"), kHost},
        {"another host name", pki.Issue("other.skyhollow.test", "otherhost"), kHost},
        {"a name only partly matching", pki.Issue("skyhollow.test", "parent"), kHost},
        {"the address instead of the name", pki.Issue(kHost, "byaddress"), "127.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalServer server({nettest::Whole(nettest::HttpReply(200, "should not be read"))}, &c.id);
        const Socket s = ConnectTcp("127.0.0.1", server.port());
        ASSERT_NE(s, INVALID_SOCKET);
        // The null result leaves the socket with the caller, which is why it is closed right
        // after.
        EXPECT_EQ(TlsConnect(s, c.host, 3000), nullptr);
        CloseSocket(s);
        server.Stop();
        EXPECT_EQ(server.bytesReceived(), 0u);
        // A refused connection may still be recorded as an empty request, so the check is on the
        // contents and not on the count.
        for (const std::string& req : server.requests()) EXPECT_EQ(req, "");
    }
}

// SetUp has already set the variable, so the test must remove it before connecting. The
// certificate is one the first test accepts, which leaves the trust store as the sole difference.
TEST_F(TlsClient, WithoutTheTrustStoreSettingTheSystemRootsDoNotKnowTheTestCa)
{
    ::unsetenv("SKH_TRUST_STORE");
    const nettest::ServerIdentity id = pki.Issue(kHost, "good");
    LocalServer server({nettest::Whole(nettest::HttpReply(200, "x"))}, &id);
    const Socket s = ConnectTcp("127.0.0.1", server.port());
    ASSERT_NE(s, INVALID_SOCKET);
    EXPECT_EQ(TlsConnect(s, kHost, 3000), nullptr);
    CloseSocket(s);
    server.Stop();
    EXPECT_EQ(server.bytesReceived(), 0u);
}

// A trust store that is named but can't be read must not fall back to other roots: even the
// certificate that is normally accepted gets no session.
TEST_F(TlsClient, AnUnreadableTrustStoreRefusesEveryPeer)
{
    ::setenv("SKH_TRUST_STORE", (dir / "missing.pem").c_str(), 1);
    const nettest::ServerIdentity id = pki.Issue(kHost, "good");
    LocalServer server({nettest::Whole(nettest::HttpReply(200, "x"))}, &id);
    const Socket s = ConnectTcp("127.0.0.1", server.port());
    ASSERT_NE(s, INVALID_SOCKET);
    EXPECT_EQ(TlsConnect(s, kHost, 3000), nullptr);
    CloseSocket(s);
}

} // namespace
