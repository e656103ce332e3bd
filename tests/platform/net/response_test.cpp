/*
 * Tests the HTTP reply readers both over real sockets and on byte strings in memory. The socket
 * tests script a LocalServer, connect and send a request with SendGet, then read under a deadline;
 * the others call ParseHttpResponse directly with a flag saying whether the peer has closed. Each
 * connection takes the next scripted reply, so the order of connections must follow the order of
 * the script. Buffers are often filled with 'X' first, so that a missing terminator would show.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "local_servers.h"
#include "platform/net/response.h"

namespace {

using namespace net;
using nettest::LocalServer;
using nettest::Piece;
using nettest::Reply;

const char kGet[] = "GET /wx/wx.txt HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";

// The caller owns the returned socket and must close it. A partly sent request counts as a
// failure, and the socket is then closed here.
Socket SendGet(const LocalServer& server)
{
    const Socket s = ConnectTcp("127.0.0.1", server.port());
    if (s != INVALID_SOCKET && SendAll(s, kGet, sizeof kGet - 1) != int(sizeof kGet - 1)) {
        CloseSocket(s);
        return INVALID_SOCKET;
    }
    return s;
}

// Starts A, H, O, V, C. The step of 7 alone would repeat each 26 bytes; the extra i / 61 shifts
// the sequence, so that lost, doubled or moved blocks show up in a comparison.
std::string Pattern(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = char('A' + (i * 7 + i / 61) % 26);
    return s;
}

TEST(ReplyReader, ReadsATenKilobyteReplyWrittenInThreePiecesWholeAndTerminated)
{
    const std::string body = Pattern(10240);
    const std::string all = nettest::HttpReply(200, body);
    // Split so the head and the body are each cut across pieces.
    const size_t a = 20, b = 5000;
    LocalServer server({Reply{{Piece{0, all.substr(0, a)}, Piece{100, all.substr(a, b - a)},
                               Piece{100, all.substr(b)}},
                              false}});
    const Socket s = SendGet(server);
    ASSERT_NE(s, INVALID_SOCKET);
    std::vector<char> buf(16384, 'X');
    HttpResponse r;
    const int64_t t0 = MonotonicMs();
    ASSERT_EQ(ReadHttpResponse(s, buf.data(), buf.size(), 5000, &r), kHttpComplete);
    // The two pauses add up to 200 ms. The clock starts after the request is sent, when the server
    // may already be waiting, so a little less is accepted.
    EXPECT_GE(MonotonicMs() - t0, 190);
    CloseSocket(s);
    EXPECT_EQ(r.status, 200);
    ASSERT_EQ(r.bodyLength, body.size());
    EXPECT_EQ(std::string(buf.data(), r.bodyLength), body);
    EXPECT_EQ(buf[r.bodyLength], '\0');
    // Needs no wait: the server records the request before it writes the reply.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0], kGet);
}

// The raw reader keeps the bytes as they came, head included: it stops as
// soon as the reply is whole by its own length (the server holding the
// connection open), keeps what came of one the peer cut short of its
// length, and fills at most the buffer less its terminator.
TEST(RawReplyReader, KeepsTheBytesAsTheyCameAndStopsWhenTheReplyIsWhole)
{
    {
        const std::string all = nettest::HttpReply(200, "<pre>KSEA 031453Z</pre>");
        // The first 30 bytes end inside the header name, at "Content-Lengt". The server then stays
        // silent with the connection open, so the reader has to find the end from the length.
        LocalServer server({Reply{{Piece{0, all.substr(0, 30)}, Piece{100, all.substr(30)}}, true}});
        const Socket s = SendGet(server);
        ASSERT_NE(s, INVALID_SOCKET);
        char buf[512];
        const int64_t t0 = MonotonicMs();
        EXPECT_EQ(ReadRawReply(s, buf, sizeof buf, 4000), all.size());
        // Well below the 4000 ms deadline, so a reader that waited for the close or the deadline
        // would fail here.
        EXPECT_LT(MonotonicMs() - t0, 2000);
        EXPECT_EQ(std::string(buf), all);
        CloseSocket(s);
    }
    {
        // Promises 400 bytes and sends 17. The raw reader hands over what came, where
        // ParseHttpResponse calls such a reply malformed.
        const std::string cut = "HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\n<pre>KSEA 031453Z";
        LocalServer server({nettest::Whole(cut)});
        const Socket s = SendGet(server);
        ASSERT_NE(s, INVALID_SOCKET);
        char buf[512];
        EXPECT_EQ(ReadRawReply(s, buf, sizeof buf, 4000), cut.size());
        EXPECT_EQ(std::string(buf), cut);
        CloseSocket(s);
    }
    {
        const std::string all = nettest::HttpReply(200, Pattern(100));
        LocalServer server({nettest::Whole(all)});
        const Socket s = SendGet(server);
        ASSERT_NE(s, INVALID_SOCKET);
        // Smaller than the reply, so 63 bytes fit beside the terminator.
        char buf[64];
        EXPECT_EQ(ReadRawReply(s, buf, sizeof buf, 4000), sizeof buf - 1);
        EXPECT_EQ(std::string(buf), all.substr(0, sizeof buf - 1));
        CloseSocket(s);
    }
}

TEST(ReplyReader, ASilentServerEndsTheReadAtTheDeadlineWithAFailure)
{
    LocalServer server({Reply{{}, true}});
    const Socket s = SendGet(server);
    ASSERT_NE(s, INVALID_SOCKET);
    char buf[256];
    std::memset(buf, 'X', sizeof buf);
    HttpResponse r;
    const int64_t t0 = MonotonicMs();
    EXPECT_EQ(ReadHttpResponse(s, buf, sizeof buf, 400, &r), kHttpTimedOut);
    const int64_t took = MonotonicMs() - t0;
    // The lower bound shows that the reader did not give up early; the upper one leaves room for a
    // busy machine.
    EXPECT_GE(took, 400);
    EXPECT_LT(took, 1500);
    EXPECT_EQ(buf[0], '\0');
    CloseSocket(s);
}

TEST(ReplyReader, ABodyEndedByThePeersCloseAndOneLargerThanTheBuffer)
{
    // The first reply has no length, so the close marks its end. The second carries 3000 bytes for
    // a buffer of 1024.
    LocalServer server({nettest::Whole("HTTP/1.0 200 OK\r\nServer: t\r\n\r\nMETAR KSEA 031453Z"),
                        nettest::Whole(nettest::HttpReply(200, Pattern(3000)))});
    char buf[1024];
    HttpResponse r;
    Socket s = SendGet(server);
    ASSERT_EQ(ReadHttpResponse(s, buf, sizeof buf, 3000, &r), kHttpComplete);
    EXPECT_STREQ(buf, "METAR KSEA 031453Z");
    CloseSocket(s);
    s = SendGet(server);
    EXPECT_EQ(ReadHttpResponse(s, buf, sizeof buf, 3000, &r), kHttpTooLarge);
    // The buffer still held the METAR text from the first read, so this shows that a refusal
    // clears earlier content.
    EXPECT_EQ(buf[0], '\0');
    CloseSocket(s);
}

TEST(ReplyReader, AWholeReplyBeforeAResetIsKeptAndOneEndedOnlyByTheCloseIsNot)
{
    // The reply and the reset both wait in the socket before the first read.
    LocalServer server({Reply{{Piece{0, nettest::HttpReply(200, "KSEA 031453Z")}}, false, true},
                        Reply{{Piece{0, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nKSEA\r\n0\r\n\r\n"}},
                              false, true},
                        Reply{{Piece{0, "HTTP/1.0 200 OK\r\n\r\nKSEA 0314"}}, false, true}});
    struct Case {
        const char* name;
        int rc;
        const char* body;
    } cases[] = {{"length", kHttpComplete, "KSEA 031453Z"},
                 {"chunked", kHttpComplete, "KSEA"},
                 {"to the close: a reset may have cut it", kHttpReceiveFailed, ""}};
    // The cases stand in the same order as the scripted replies. The first two mark their own end,
    // so the reset takes nothing from them; the third has no such mark, and its text may be
    // incomplete.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Socket s = SendGet(server);
        ASSERT_NE(s, INVALID_SOCKET);
        // Gives the server time to write and reset before the first read.
        PauseMs(200);
        char buf[256];
        std::memset(buf, 'X', sizeof buf);
        HttpResponse r;
        EXPECT_EQ(ReadHttpResponse(s, buf, sizeof buf, 3000, &r), c.rc);
        EXPECT_STREQ(buf, c.body);
        CloseSocket(s);
    }
}

TEST(ReplyReader, AWholeReplyEndedByTheCloseLogsNoRefusal)
{
    const std::vector<std::string> replies = {
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc",
        "HTTP/1.0 200 OK\r\n\r\nabc",
    };
    for (const std::string& raw : replies) {
        SCOPED_TRACE(raw);
        char body[16];
        HttpResponse r;
        // Capture starts and ends within each round, so any logged text belongs to the reply named
        // in the trace.
        testing::internal::CaptureStderr();
        // The close is reported for all three replies, though only the last one needs it to be
        // complete.
        const int rc = ParseHttpResponse(raw.data(), raw.size(), true, body, sizeof body, &r);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(rc, kHttpComplete);
        EXPECT_STREQ(body, "abc");
        EXPECT_EQ(log, "");
    }
}

// One row of the table below. The raw bytes are a std::string because one row contains a NUL. The
// status is compared only when the reply is complete; in other rows it is not checked.
struct Case {
    const char* name;
    std::string raw;
    bool closed;
    int rc;
    std::string body;
    int status;
};

TEST(ReplyReader, ParsesOrRefusesEachReplyShape)
{
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    // Some rows differ mainly in the closed flag: 5 bytes of a promised 9 want more while the
    // connection is open and are malformed once it has closed. In the first chunked row, sizes 5
    // and 1 join to "hello!", while the extension and the trailer are left out. Size "A" means 10
    // bytes. Sixteen f digits are the largest 64-bit value, which would wrap round if added to an
    // offset. The row with length 40 is refused before any of its body has arrived, because the
    // buffer holds 32.
    const std::vector<Case> cases = {
        {"length", ok + "Content-Length: 5\r\n\r\nhello", false, kHttpComplete, "hello", 200},
        {"length, bytes after it ignored", ok + "Content-Length: 2\r\n\r\nhello", false, kHttpComplete, "he", 200},
        {"length, short so far", ok + "Content-Length: 9\r\n\r\nhello", false, kHttpNeedMore, "", 200},
        {"length, cut short by the close", ok + "Content-Length: 9\r\n\r\nhello", true, kHttpMalformed, "", 200},
        {"same length twice", ok + "Content-Length: 2\r\ncontent-length: 2\r\n\r\nhi", false, kHttpComplete, "hi", 200},
        {"two lengths", ok + "Content-Length: 2\r\nContent-Length: 3\r\n\r\nhi!", false, kHttpMalformed, "", 200},
        {"length not a number", ok + "Content-Length: 2x\r\n\r\nhi", false, kHttpMalformed, "", 200},
        {"length negative", ok + "Content-Length: -1\r\n\r\n", false, kHttpMalformed, "", 200},
        {"chunked", ok + "Transfer-Encoding: chunked\r\n\r\n5;x=1\r\nhello\r\n1\r\n!\r\n0\r\nX-T: 1\r\n\r\n",
         false, kHttpComplete, "hello!", 200},
        {"chunked, upper-case hex", ok + "Transfer-Encoding: Chunked\r\n\r\nA\r\n0123456789\r\n0\r\n\r\n", false,
         kHttpComplete, "0123456789", 200},
        {"chunked, last chunk not yet", ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", false,
         kHttpNeedMore, "", 200},
        {"chunked, closed early", ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nhel", true, kHttpMalformed, "", 200},
        {"chunked, bad size", ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n0\r\n\r\n", false,
         kHttpMalformed, "", 200},
        {"chunked, data overruns its size", ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nhello\r\n0\r\n\r\n", false,
         kHttpMalformed, "", 200},
        {"chunked, junk after the size", ok + "Transfer-Encoding: chunked\r\n\r\n5x\r\nhello\r\n0\r\n\r\n", false,
         kHttpMalformed, "", 200},
        {"chunked, blank then extension", ok + "Transfer-Encoding: chunked\r\n\r\n5 ;a=b\r\nhello\r\n0\r\n\r\n", false,
         kHttpComplete, "hello", 200},
        {"chunked, huge size", ok + "Transfer-Encoding: chunked\r\n\r\nffffffffffffffff\r\n", false,
         kHttpMalformed, "", 200},
        {"chunked and a length", ok + "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n0\r\n\r\n", false,
         kHttpMalformed, "", 200},
        {"other coding", ok + "Transfer-Encoding: gzip\r\n\r\n", false, kHttpMalformed, "", 200},
        // A compressed body is not handed on as if it were the text.
        {"compressed body", ok + "Content-Encoding: gzip\r\nContent-Length: 3\r\n\r\n\x1f\x8b\x08", false,
         kHttpMalformed, "", 200},
        {"identity coding", ok + "Content-Encoding: identity\r\nContent-Length: 2\r\n\r\nok", false,
         kHttpComplete, "ok", 200},
        {"to the close", ok + "X: y\r\n\r\nabc", true, kHttpComplete, "abc", 200},
        {"to the close, open", ok + "\r\nabc", false, kHttpNeedMore, "", 200},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", false, kHttpComplete, "", 204},
        {"interim first", "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 1\r\n\r\nk", false,
         kHttpComplete, "k", 200},
        {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nno!", false, kHttpComplete, "no!", 404},
        {"no reason", "HTTP/1.1 200\r\nContent-Length: 1\r\n\r\nk", false, kHttpComplete, "k", 200},
        {"head not ended", ok + "Content-Length: 1\r\n", false, kHttpNeedMore, "", 0},
        {"head cut by the close", ok + "Content-Length: 1\r\n", true, kHttpMalformed, "", 0},
        {"nothing, closed", "", true, kHttpMalformed, "", 0},
        {"short status", "HTTP/1.1 20 OK\r\n\r\n", false, kHttpMalformed, "", 0},
        {"status out of range", "HTTP/1.1 999 What\r\n\r\n", false, kHttpMalformed, "", 0},
        {"other protocol", "ICY 200 OK\r\n\r\n", false, kHttpMalformed, "", 0},
        {"other version", "HTTP/2.0 200 OK\r\n\r\n", false, kHttpMalformed, "", 0},
        {"status glued to reason", "HTTP/1.1 200OK\r\n\r\n", false, kHttpMalformed, "", 0},
        {"control byte in reason", std::string("HTTP/1.1 200 O\x01K\r\n\r\n"), false, kHttpMalformed, "", 0},
        {"header without colon", ok + "Content-Length 5\r\n\r\nhello", false, kHttpMalformed, "", 200},
        {"space before colon", ok + "Content-Length : 5\r\n\r\nhello", false, kHttpMalformed, "", 200},
        {"folded header", ok + "X: a\r\n b\r\n\r\n", true, kHttpMalformed, "", 200},
        {"bare LF in a value", ok + "X: a\nb\r\n\r\n", true, kHttpMalformed, "", 200},
        {"bare CR in a value", ok + "X: a\rb\r\n\r\n", true, kHttpMalformed, "", 200},
        {"NUL in a value", ok + std::string("X: a\0b\r\n\r\n", 10), true, kHttpMalformed, "", 200},
        {"too large", ok + "Content-Length: 40\r\n\r\n", false, kHttpTooLarge, "", 200},
        {"head too long", ok + "X: " + std::string(kMaxHeaderBytes, 'a') + "\r\n\r\n", false, kHttpMalformed, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char body[32];
        std::memset(body, 'X', sizeof body);
        HttpResponse r;
        EXPECT_EQ(ParseHttpResponse(c.raw.data(), c.raw.size(), c.closed, body, sizeof body, &r), c.rc);
        // Reading the body as a C string checks the terminator on refused replies as well, where
        // the expected text is empty.
        EXPECT_EQ(std::string(body), c.body);
        if (c.rc == kHttpComplete) {
            EXPECT_EQ(r.status, c.status);
        }
    }
}

// Guards against taking a reply as finished too soon, wherever the network happens to split it.
// The loop runs from zero bytes up to one byte short of the end, so even a missing final line feed
// must ask for more.
TEST(ReplyReader, EveryPrefixOfAReplyWantsMoreUntilItIsWhole)
{
    const std::string raw = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n";
    for (size_t n = 0; n < raw.size(); ++n) {
        char body[16];
        HttpResponse r;
        // Stops at the first wrong prefix and prints its length, which tells where the parser went
        // astray.
        ASSERT_EQ(ParseHttpResponse(raw.data(), n, false, body, sizeof body, &r), kHttpNeedMore) << n;
    }
    char body[16];
    HttpResponse r;
    EXPECT_EQ(ParseHttpResponse(raw.data(), raw.size(), false, body, sizeof body, &r), kHttpComplete);
    // The chunks of 3 and 2 bytes are joined with their size lines and line ends removed.
    EXPECT_STREQ(body, "abcde");
    EXPECT_TRUE(r.chunked);
}

} // namespace
