/*
 * Runs the socket layer against a local server on the loopback address and the real clock. It
 * covers startup, name resolving, connecting and receiving with repeated tries. The timed test
 * depends on the server's delay being longer than the early tries and shorter than the later ones.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <string>

#include "local_servers.h"
#include "platform/net/sockets.h"

namespace {

using namespace net;
using nettest::LocalServer;
using nettest::Piece;
using nettest::Reply;

TEST(Sockets, StartupOnceForVersionOneOneAndATestCanMakeItFail)
{
    // The forced failure lasts for one call: the first startup reports it, and the later one for
    // version 1.1 succeeds without the switch being reset.
    FailNextStartupForTests(true);
    EXPECT_EQ(WSAStartup(MakeWord(1, 1)), WSASYSNOTREADY);
    EXPECT_FALSE(SocketsStarted());
    EXPECT_EQ(WSAStartup(MakeWord(1, 0)), WSAVERNOTSUPPORTED);
    EXPECT_EQ(WSAStartup(MakeWord(1, 1)), 0);
    EXPECT_TRUE(SocketsStarted());
    EXPECT_EQ(WSAStartup(MakeWord(1, 1)), 0);
    WSACleanup();
}

TEST(Sockets, ConnectToAClosedPortFailsAndResolvingTakesDottedAddresses)
{
    uint32_t a = 0;
    ASSERT_EQ(ResolveHost("127.0.0.1", &a), 1);
    EXPECT_EQ(a, htonl(0x7f000001));
    EXPECT_EQ(ResolveHost("", &a), 0);
    int port = 0;
    {
        // The server lives just long enough to give its port number. Leaving the block destroys
        // it, so the connect below meets a port with no listener.
        LocalServer gone({});
        port = gone.port();
    }
    EXPECT_EQ(ConnectTcp("127.0.0.1", port, 500), INVALID_SOCKET);
    EXPECT_EQ(ConnectTcp("127.0.0.1", 0, 500), INVALID_SOCKET);
}

TEST(Sockets, TriesWithPausesTakeTheFirstBlockOnTheRealClock)
{
    LocalServer server({Reply{{Piece{300, "late block"}}, false}});
    const Socket s = ConnectTcp("127.0.0.1", server.port());
    ASSERT_NE(s, INVALID_SOCKET);
    const char req[] = "GET / HTTP/1.0\r\n\r\n";
    ASSERT_EQ(SendAll(s, req, sizeof req - 1), int(sizeof req - 1));
    char buf[64];
    EXPECT_EQ(ReceiveTry(s, buf, sizeof buf), kReceiveNothingYet);
    // Two tries 50 ms apart end before the block comes.
    EXPECT_EQ(ReceiveWithTries(s, buf, sizeof buf, 2, 50), kReceiveNothingYet);
    const int64_t t0 = MonotonicMs();
    // Sixteen tries 256 ms apart could last about four seconds. The block is due 300 ms after the
    // server starts its reply, so ending within a second shows that the wait stops at the first
    // data.
    const int n = ReceiveWithTries(s, buf, sizeof buf, 16, 256);
    ASSERT_EQ(n, 10);
    EXPECT_EQ(std::string(buf, 10), "late block");
    EXPECT_LT(MonotonicMs() - t0, 1000);
    buf[0] = 0;
    EXPECT_EQ(ReceiveWithTries(s, buf, sizeof buf, 16, 50), 0); // the server closed
    CloseSocket(s);
}

} // namespace
