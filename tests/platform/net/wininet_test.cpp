/*
 * Exercises the WinINet-style download calls against local HTTP and HTTPS servers. A download
 * opens a session, opens a URL on it, may query the status or length, reads until a read gives
 * zero bytes, and closes the request before the session. Failures show as a null handle or false,
 * with the reason in win::GetLastError. The servers take a list of replies and hand them out one
 * for each connection in order, so the order of the opens in a test must match its list. The HTTPS
 * tests set SKH_TRUST_STORE for the whole process and unset it when done.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "local_servers.h"
#include "platform/net/sockets.h"
#include "platform/net/wininet.h"
#include "platform/win/errors.h"
#include "platform/win/win_test_util.h"

namespace {

using namespace net;
using nettest::LocalServer;
using nettest::Piece;
using nettest::Reply;

// The server chooses its port at run time, so the address has to be put together for each one.
std::string Url(const LocalServer& s, const char* path)
{
    return "http://127.0.0.1:" + std::to_string(s.port()) + path;
}

// The Administrator's session: agent, direct, 3000 ms to connect, and the
// receive time-out given.
HINTERNET OpenSession(uint32_t receiveMs = 8000)
{
    HINTERNET h = InternetOpen("Skyhollow", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    const uint32_t connectMs = 3000;
    // The option calls take the address and size of the value, so the number needs a variable of
    // its own.
    InternetSetOption(h, INTERNET_OPTION_CONNECT_TIMEOUT, &connectMs, sizeof connectMs);
    InternetSetOption(h, INTERNET_OPTION_RECEIVE_TIMEOUT, &receiveMs, sizeof receiveMs);
    return h;
}

// Makes repeatable bytes with a xorshift generator and a fixed seed, so a lost, doubled or swapped
// block shows up in the comparison. The seed must not be zero, since xorshift would then give
// nothing but zeros.
std::string Bytes(size_t n)
{
    std::string s(n, '\0');
    uint32_t x = 2463534242u;
    for (size_t i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        s[i] = char(x);
    }
    return s;
}

TEST(Downloads, AFiveMegabyteFileComesWholeIn64KbReads)
{
    const std::string file = Bytes(5u << 20);
    LocalServer server({nettest::Whole(nettest::HttpReply(200, file))});
    HINTERNET session = OpenSession();
    ASSERT_NE(session, nullptr);
    const int64_t t0 = MonotonicMs();
    HINTERNET req = InternetOpenUrl(session, Url(server, "/wx/wx.txt").c_str(), nullptr, 0,
                                    INTERNET_FLAG_RELOAD, 0);
    ASSERT_NE(req, nullptr);
    uint32_t status = 0;
    // The length is both input and output: it gives the room in the buffer and comes back with the
    // size of the answer. That is why it is set again before the next query.
    unsigned len = sizeof status;
    ASSERT_TRUE(HttpQueryInfo(req, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &len, nullptr));
    EXPECT_EQ(status, 200u);
    uint32_t length = 0;
    len = sizeof length;
    ASSERT_TRUE(HttpQueryInfo(req, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &length, &len, nullptr));
    EXPECT_EQ(length, file.size());
    std::string got;
    // The buffer is twice the largest read, so the limit that is seen comes from the call and not
    // from the room offered.
    std::vector<char> block(kInternetReadMax * 2);
    unsigned read = 0, reads = 0;
    // A larger ask is served 64 KB at most.
    while (InternetReadFile(req, block.data(), unsigned(block.size()), &read) && read > 0 && reads < 1000) {
        ASSERT_LE(read, kInternetReadMax);
        got.append(block.data(), read);
        ++reads;
    }
    const int64_t took = MonotonicMs() - t0;
    // A successful read of zero bytes marks the end. The limit of 1000 reads in the loop keeps a
    // fault from running on for ever.
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(got.size(), file.size());
    // A mismatch prints just a false value here, where EXPECT_EQ would print both strings of five
    // megabytes.
    EXPECT_TRUE(got == file);
    // The file is 5,242,880 bytes, and at 65,536 bytes a read that takes at least 80 reads. Short
    // reads can raise the number but not lower it.
    EXPECT_GE(reads, 80u);
    std::printf("[ figure ] 5 MB download from the local server: %lld ms in %u reads\n", (long long)took, reads);
    EXPECT_TRUE(InternetCloseHandle(req));
    EXPECT_TRUE(InternetCloseHandle(session));
}

TEST(Downloads, TheRequestCarriesTheAgentAndReloadAndNoAcceptEncoding)
{
    LocalServer server({nettest::Whole(nettest::HttpReply(200, "KSEA 031453Z"))});
    HINTERNET session = OpenSession();
    HINTERNET req = InternetOpenUrl(session, Url(server, "/wx/wx.txt").c_str(), nullptr, 0,
                                    INTERNET_FLAG_RELOAD, 0);
    ASSERT_NE(req, nullptr);
    char buf[64] = {};
    unsigned read = 0;
    // One byte is held back so that the zero-filled buffer still ends in a zero and can be
    // compared as a string.
    ASSERT_TRUE(InternetReadFile(req, buf, sizeof buf - 1, &read));
    EXPECT_STREQ(buf, "KSEA 031453Z");
    InternetCloseHandle(req);
    InternetCloseHandle(session);
    ASSERT_EQ(server.requests().size(), 1u);
    const std::string r = server.requests()[0];
    // rfind with position 0 matches only at the very start, so the request line must be the first
    // thing sent.
    EXPECT_EQ(r.rfind("GET /wx/wx.txt HTTP/1.1\r\n", 0), 0u) << r;
    EXPECT_NE(r.find("\r\nUser-Agent: Skyhollow\r\n"), std::string::npos) << r;
    EXPECT_NE(r.find("\r\nCache-Control: no-cache\r\n"), std::string::npos) << r;
    // Header names may be written in any case, so both common spellings are looked for. Without
    // this header the client doesn't offer to take a compressed body.
    EXPECT_EQ(r.find("Accept-Encoding"), std::string::npos) << r;
    EXPECT_EQ(r.find("accept-encoding"), std::string::npos) << r;
}

// An HTTP error still gives a valid request handle. A caller that looks only at the handle would
// take the error page for the file, so it must ask for the status.
TEST(Downloads, ANotFoundReadsAsAFailureThroughTheStatusQuery)
{
    LocalServer server({nettest::Whole(nettest::HttpReply(404, "<html>gone</html>"))});
    HINTERNET session = OpenSession();
    HINTERNET req = InternetOpenUrl(session, Url(server, "/wx/none.txt").c_str(), nullptr, 0,
                                    INTERNET_FLAG_RELOAD, 0);
    ASSERT_NE(req, nullptr);
    uint32_t status = 0;
    unsigned len = sizeof status;
    ASSERT_TRUE(HttpQueryInfo(req, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &len, nullptr));
    EXPECT_EQ(status, 404u);
    char text[8];
    len = sizeof text;
    // Without the number flag the status comes as text, and 404 with its terminating zero takes
    // four bytes.
    ASSERT_TRUE(HttpQueryInfo(req, HTTP_QUERY_STATUS_CODE, text, &len, nullptr));
    EXPECT_STREQ(text, "404");
    // Too small a buffer is told as such, with the room the answer needs.
    len = 3;
    EXPECT_FALSE(HttpQueryInfo(req, HTTP_QUERY_STATUS_CODE, text, &len, nullptr));
    EXPECT_EQ(win::GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(len, 4u);
    // The number form needs the four bytes of a uint32_t, so two are too few.
    len = 2;
    EXPECT_FALSE(HttpQueryInfo(req, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &len, nullptr));
    EXPECT_EQ(win::GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(len, 4u);
    InternetCloseHandle(req);
    InternetCloseHandle(session);
}

TEST(Downloads, ASilentServerEndsWithinTheReceiveTimeOut)
{
    // Silent from the start, and silent after the head and a first block.
    LocalServer server({Reply{{}, true},
                        Reply{{Piece{0, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nfirst"}}, true}});
    // The receive limit is cut to 500 ms, which makes the two silent replies fail quickly.
    HINTERNET session = OpenSession(500);
    int64_t t0 = MonotonicMs();
    // The last error is cleared so that the code checked below must come from this open.
    win::SetLastError(0);
    EXPECT_EQ(InternetOpenUrl(session, Url(server, "/a").c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0), nullptr);
    int64_t took = MonotonicMs() - t0;
    EXPECT_EQ(win::GetLastError(), ERROR_INTERNET_TIMEOUT);
    // The lower bound shows that the open really waited and did not fail at once. It sits a little
    // under 500 ms to allow for timer rounding.
    EXPECT_GE(took, 450);
    EXPECT_LT(took, 2000);

    HINTERNET req = InternetOpenUrl(session, Url(server, "/b").c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0);
    // The head of the second reply arrives at once, so this open succeeds and the silence is met
    // while reading the body.
    ASSERT_NE(req, nullptr);
    char buf[1024];
    unsigned read = 0;
    t0 = MonotonicMs();
    // Asking for exactly the five bytes already sent lets this read finish. The next read wants
    // more of the promised 100,000 bytes, gets none and runs into the limit.
    ASSERT_TRUE(InternetReadFile(req, buf, 5, &read));
    EXPECT_EQ(std::string(buf, read), "first");
    EXPECT_FALSE(InternetReadFile(req, buf, sizeof buf, &read));
    took = MonotonicMs() - t0;
    // The failed read also sets the count to zero, so the five from the read before it can't be
    // mistaken for new data.
    EXPECT_EQ(read, 0u);
    EXPECT_LT(took, 2000);
    InternetCloseHandle(req);
    InternetCloseHandle(session);
}

TEST(Downloads, WithoutASessionEveryOpenFails)
{
    LocalServer server({nettest::Whole(nettest::HttpReply(200, "x"))});
    EXPECT_EQ(InternetOpenUrl(nullptr, Url(server, "/wx/wx.txt").c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0),
              nullptr);
    EXPECT_EQ(win::GetLastError(), ERROR_INVALID_HANDLE);
    HINTERNET session = OpenSession();
    EXPECT_EQ(InternetOpenUrl(session, "ftp://127.0.0.1/wx.txt", nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(win::GetLastError(), ERROR_INTERNET_INVALID_URL);
    // The count starts at 7 so that the zero checked below must have been written by the failing
    // call. The handle is a session, which has no body to read.
    unsigned read = 7;
    char buf[4];
    EXPECT_FALSE(InternetReadFile(session, buf, sizeof buf, &read));
    EXPECT_EQ(read, 0u);
    InternetCloseHandle(session);
    // None of the calls above may reach the server: each is refused before a request is sent.
    EXPECT_TRUE(server.requests().empty());
}

TEST(Downloads, HttpsIsCheckedAgainstTheTrustStore)
{
    wintest::TempDir dir;
    nettest::TestPki pki(dir.path());
    // The certificate is issued for the address itself because the URL names the host that way.
    const nettest::ServerIdentity id = pki.Issue("127.0.0.1", "updates");
    LocalServer server({nettest::Whole(nettest::HttpReply(200, "signed installer"))}, &id);
    const std::string port = std::to_string(server.port());
    const std::string url = "https://127.0.0.1:" + port + "/setup.exe";
    HINTERNET session = OpenSession();
    ::setenv("SKH_TRUST_STORE", pki.caFile().c_str(), 1);
    HINTERNET req = InternetOpenUrl(session, url.c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0);
    ASSERT_NE(req, nullptr);
    char buf[64] = {};
    unsigned read = 0;
    EXPECT_TRUE(InternetReadFile(req, buf, sizeof buf - 1, &read));
    EXPECT_STREQ(buf, "signed installer");
    InternetCloseHandle(req);

    nettest::TestPki stranger(dir.path(), "Some Other CA");
    ::setenv("SKH_TRUST_STORE", stranger.caFile().c_str(), 1);
    // The session is the one that has just succeeded, so the trust store must be looked up for
    // each open and not kept from the first.
    EXPECT_EQ(InternetOpenUrl(session, url.c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0), nullptr);
    EXPECT_EQ(win::GetLastError(), ERROR_INTERNET_SEC_INVALID_CERT);
    InternetCloseHandle(session);
    ::unsetenv("SKH_TRUST_STORE");
    // The single request is the one from the accepted open; the refused one adds nothing.
    EXPECT_EQ(server.requests().size(), 1u);
}

} // namespace

TEST(Downloads, AnHttpsDownloadIsNeverRedirectedToPlainHttp)
{
    wintest::TempDir dir;
    nettest::TestPki pki(dir.path());
    const nettest::ServerIdentity id = pki.Issue("127.0.0.1", "updates");
    // This server would answer if it were asked, so an empty record at the end shows that the
    // redirect was not followed.
    LocalServer plain({nettest::Whole(nettest::HttpReply(200, "unsigned copy"))});
    const std::string toPlain = "http://127.0.0.1:" + std::to_string(plain.port()) + "/setup.exe";
    // The three replies serve two opens. The first open gets the redirect to plain HTTP and stops
    // there; the second gets the relative redirect, follows it and reads the third reply.
    LocalServer secure({nettest::Whole("HTTP/1.1 302 Found\r\nLocation: " + toPlain +
                                       "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"),
                        nettest::Whole("HTTP/1.1 302 Found\r\nLocation: /moved.exe\r\nContent-Length: 0\r\n"
                                       "Connection: close\r\n\r\n"),
                        nettest::Whole(nettest::HttpReply(200, "signed installer"))},
                       &id);
    const std::string url = "https://127.0.0.1:" + std::to_string(secure.port()) + "/setup.exe";
    ::setenv("SKH_TRUST_STORE", pki.caFile().c_str(), 1);
    HINTERNET session = OpenSession();
    win::SetLastError(0);
    EXPECT_EQ(InternetOpenUrl(session, url.c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0), nullptr);
    EXPECT_EQ(win::GetLastError(), ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR);
    // A redirect that stays on https is followed.
    HINTERNET req = InternetOpenUrl(session, url.c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0);
    ASSERT_NE(req, nullptr);
    char buf[64] = {};
    unsigned read = 0;
    EXPECT_TRUE(InternetReadFile(req, buf, sizeof buf - 1, &read));
    EXPECT_STREQ(buf, "signed installer");
    InternetCloseHandle(req);
    InternetCloseHandle(session);
    ::unsetenv("SKH_TRUST_STORE");
    plain.Stop();
    // The error code alone wouldn't show that plain HTTP was left alone, so the other server's
    // record is checked as well.
    EXPECT_TRUE(plain.requests().empty());
}
