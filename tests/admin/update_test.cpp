/*
 * Exercises the update offer end to end: naming the installer, reading and comparing version
 * texts, then the dialog that downloads, checks the signature, starts the installer and asks the
 * program to end. A local HTTP server hands out canned replies in order, and a queued UI script
 * presses the buttons. Each dialog test therefore builds its server, points the options at it with
 * Serve, and only then calls Run, which returns when the dialog has closed. The outcome is read
 * from shared records: process starts, logged message boxes, files under the updates folder, the
 * server's request list and AdminStart.
 */
#include "engine/admin/update.h"

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/admin/weatherfetch.h"
#include "engine/core/core_env.h"
#include "engine/state/adminstart.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "platform/net/local_servers.h"
#include "platform/net/wininet.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"
#include "platform/win/gdi.h"
#include "platform/win/process.h"
#include "engine/admin/mainwindow.h"
#include "engine/admin/shell.h"
#include "platform/win/controls.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"

namespace {

using nettest::HttpReply;
using nettest::LocalServer;
using nettest::Whole;

// P3dVersion decides the 64-bit edition word: 4 and 5 give SC-64, while 3, or 0 with or without
// Msfs, gives SC-32. SimVersion 9 gives FS9.
TEST(UpdateNames, EditionAndFileName) {
    struct Case {
        int simVersion, p3d, msfs;
        const char* edition;
    } cases[] = {
        {9, 0, 0, "FS9"}, {10, 4, 0, "SC-64"}, {10, 5, 0, "SC-64"},
        {10, 3, 0, "SC-32"}, {10, 0, 0, "SC-32"}, {10, 0, 1, "SC-32"},
    };
    for (const Case& k : cases) {
        Sim.SimVersion = k.simVersion;
        Sim.P3dVersion = k.p3d;
        Sim.Msfs = k.msfs;
        EXPECT_STREQ(UpdateEditionWord(), k.edition) << k.simVersion << " " << k.p3d << " " << k.msfs;
    }
    // Msfs is still 1 from the last table row, so this also shows that P3dVersion 4 gives SC-64
    // with Msfs set.
    Sim.SimVersion = 10;
    Sim.P3dVersion = 4;
    // The three parts are joined without separators or padding, so 1, 10, 2 becomes 1102 in the
    // file name.
    const int v[3] = {1, 10, 2};
    char name[64];
    UpdateFileName(v, name, sizeof name);
    EXPECT_STREQ(name, "Skyhollow_Update_1102_SC-64.exe");
    // Sim is global, so the values set here would otherwise carry over into later tests.
    ResetSimKind();
}

TEST(UpdateNames, VersionTextAndComparison) {
    struct Case {
        const char* text;
        int ok;
        int v[3];
        bool newer;
    } cases[] = {
        {"1.10.2\n", 1, {1, 10, 2}, true}, {"  2.0.0 released", 1, {2, 0, 0}, true},
        {"1.8.3", 1, {1, 8, 3}, false},     {"1.8.4", 1, {1, 8, 4}, true},
        {"1.7.99", 1, {1, 7, 99}, false},   {"0.9.9", 1, {0, 9, 9}, false},
        {"1.10", 0, {}, false},             {"1.10.2x", 0, {}, false},
        {"v1.2.3", 0, {}, false},           {"1.2.3.beta", 0, {}, false},
        {"1000.1.1", 0, {}, false},         {"", 0, {}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        // The -1 marks make a refusal visible: a text that does not parse must leave the first
        // part as the caller had it.
        int v[3] = {-1, -1, -1};
        EXPECT_EQ(ParseVersionText(k.text, std::strlen(k.text), v), k.ok);
        if (!k.ok) {
            EXPECT_EQ(v[0], -1);
            continue;
        }
        EXPECT_EQ(v[0], k.v[0]);
        EXPECT_EQ(v[1], k.v[1]);
        EXPECT_EQ(v[2], k.v[2]);
        EXPECT_EQ(NewerThanRunning(v), k.newer);
    }
}

class UpdateDialogTest : public CoreEnv {
protected:
    // Members are initialised in the order they are declared, so the folder has to come before the
    // two keys that are created inside it.
    std::filesystem::path keys = MakeTemp();
    nettest::PublisherKey publisher{(keys / "publisher.pem").string()};
    // A second key that SetUp never names in SKH_PUBLISHER_KEY; a signature made with it has to be
    // refused.
    nettest::PublisherKey other{(keys / "other.pem").string()};
    // A shell script that creates an empty file named after itself plus .ran, which proves that it
    // really executed and was not merely launched.
    const std::string installer = "#!/bin/sh\n: > \"$0.ran\"\n";
    const std::string updates = "C:\\FSX\\Skyhollow\\Data\\Updates\\";

    void SetUp() override {
        CoreEnv::SetUp();
        LogReady();
        ResetAdminStart();
        win::ResetUiScript();
        ::setenv("SKH_PUBLISHER_KEY", (keys / "publisher.pem").c_str(), 1);
        // Version 10 with P3dVersion 4 selects SC-64, and the latest version below gives 1102;
        // together they fix the file name the tests look for.
        Sim.SimVersion = 10;
        Sim.P3dVersion = 4;
        AdminStart.LatestVersion[0] = 1;
        AdminStart.LatestVersion[1] = 10;
        AdminStart.LatestVersion[2] = 2;
        AdminInternet = net::InternetOpen("Skyhollow", net::INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    }
    // Global state is undone before CoreEnv::TearDown. The error code overload keeps a failed
    // folder removal from throwing out of the teardown.
    void TearDown() override {
        net::InternetCloseHandle(AdminInternet);
        AdminInternet = nullptr;
        ::unsetenv("SKH_PUBLISHER_KEY");
        win::ResetUiScript();
        std::error_code ec;
        std::filesystem::remove_all(keys, ec);
        CoreEnv::TearDown();
    }
    // The port is known only once the server exists, so this has to follow its construction and
    // precede Run.
    void Serve(const LocalServer& server) {
        std::snprintf(Options.UpdateServer, sizeof Options.UpdateServer, "http://127.0.0.1:%d", server.port());
    }
    // Runs dialog 165 with the script's steps; its result.
    win::INT_PTR Run(const std::string& steps) {
        std::string why;
        // The steps are queued first because the dialog call below does not return until the
        // dialog ends. A script must therefore finish with something that closes it, such as ok or
        // a click that ends the dialog.
        EXPECT_TRUE(win::AddUiScript(steps, true, 1, &why)) << why;
        const win::INT_PTR r = win::DialogBoxParam(win::ResourceModule("admin"), win::MAKEINTRESOURCE(165), nullptr,
                                                   UpdateAvailableProc, 0);
        EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
        return r;
    }
    // Gives the captions in the order the boxes appeared. The log accumulates, so a test that runs
    // the dialog several times clears it in between.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (const win::DialogRecord& r : win::DialogLog())
            if (r.kind == "messagebox") out.push_back(r.caption);
        return out;
    }
    // A running total, which is why tests compare it with a count taken beforehand.
    static size_t Starts() { return win::ProcessStarts().size(); }
};

} // namespace

TEST_F(UpdateDialogTest, VerifiedInstallerIsFetchedStartedAndEndsTheProgram) {
    // Replies are served in order, installer first and signature second, matching the two requests
    // checked below.
    LocalServer server({Whole(HttpReply(200, installer)), Whole(HttpReply(200, publisher.Sign(installer)))});
    Serve(server);
    const size_t before = Starts();
    EXPECT_EQ(Run("expect 1333 \"Your current version is 1.8.3 and the latest version is 1.10.2.\"; click 1355"),
              win::IDOK);
    const std::vector<std::string> requests = server.requests();
    // A hard stop, because the next lines index the first two requests.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].rfind("GET /downloads/Skyhollow_Update_1102_SC-64.exe HTTP/1.1\r\n", 0), 0u) << requests[0];
    EXPECT_EQ(requests[1].rfind("GET /downloads/Skyhollow_Update_1102_SC-64.exe.sig ", 0), 0u) << requests[1];
    EXPECT_EQ(ReadText(updates + "Skyhollow_Update_1102_SC-64.exe"), installer);
    ASSERT_EQ(Starts(), before + 1);
    const win::ProcessStart started = win::ProcessStarts().back();
    EXPECT_EQ(started.program, Host(updates + "Skyhollow_Update_1102_SC-64.exe").string());
    // The child is waited for before its .ran file is looked for; otherwise the check could come
    // before the script had run.
    int status = 0;
    ::waitpid(started.processId, &status, 0);
    EXPECT_TRUE(std::filesystem::exists(Host(updates + "Skyhollow_Update_1102_SC-64.exe.ran")));
    EXPECT_EQ(AdminStart.EndRequested, 1);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(UpdateDialogTest, InstallerFailingTheSignatureCheckIsNeverStarted) {
    // Each row serves the same good installer and spoils only the signature: wrong key, absent, or
    // made over different bytes.
    struct Case {
        const char* name;
        std::string signatureReply;
    } cases[] = {
        {"signed by another key", HttpReply(200, other.Sign(installer))},
        {"no signature on the server", HttpReply(404, "")},
        {"signature of other bytes", HttpReply(200, publisher.Sign(installer + "more"))},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Without this the boxes of the previous row would still be listed and the single expected
        // caption would not match.
        win::ClearDialogLog();
        LocalServer server({Whole(HttpReply(200, installer)), Whole(k.signatureReply)});
        Serve(server);
        const size_t before = Starts();
        // The dialog stays open after the refusal.
        Run("click 1355; expect 1355 enabled; ok");
        EXPECT_EQ(Starts(), before);
        EXPECT_EQ(AdminStart.EndRequested, 0);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Update Not Verified"});
        EXPECT_FALSE(std::filesystem::exists(Host(updates + "Skyhollow_Update_1102_SC-64.exe.ran")));
    }
}

TEST_F(UpdateDialogTest, MissingFileOrServerWritesNothing) {
    LocalServer server({Whole(HttpReply(404, "not here"))});
    Serve(server);
    Run("click 1355; ok");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Download Error"});
    EXPECT_FALSE(std::filesystem::exists(Host(updates + "Skyhollow_Update_1102_SC-64.exe")));
    win::ClearDialogLog();
    // An empty server setting ends in the same error box, and the request count staying at 1 shows
    // that nothing was sent for it.
    Options.UpdateServer[0] = '\0';
    Run("click 1355; ok");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Download Error"});
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(UpdateDialogTest, DontRemindMeAgainOnlyStopsTheReminders) {
    // The installer is on offer so that an unwanted download would show up as a request.
    LocalServer server({Whole(HttpReply(200, installer))});
    Serve(server);
    Profile.CheckVersion[0] = 2022;
    Profile.CheckVersion[1] = 60;
    EXPECT_EQ(Run("click 1087"), win::IDOK);
    EXPECT_EQ(Profile.CheckVersion[0], 9999);
    EXPECT_EQ(Profile.CheckVersion[1], 999);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(UpdateDialogTest, LatestVersionFromTheSetting) {
    // The third reply carries a well-formed version but status 500, so it can only be refused for
    // its status.
    LocalServer server({Whole(HttpReply(200, "1.10.2\n")), Whole(HttpReply(200, "soon")),
                        Whole(HttpReply(500, "1.9.0"))});
    std::snprintf(Options.UpdateVersionUrl, sizeof Options.UpdateVersionUrl, "http://127.0.0.1:%d/latest.txt",
                  server.port());
    // Clears the 1.10.2 put there by the fixture; the value checked next must come from the fetch.
    ResetAdminStart();
    EXPECT_EQ(FetchLatestVersion(), 1);
    EXPECT_EQ(AdminStart.LatestVersion[1], 10);
    ResetAdminStart();
    EXPECT_EQ(FetchLatestVersion(), 0);   // no version in the answer
    EXPECT_EQ(FetchLatestVersion(), 0);   // a server error
    EXPECT_EQ(AdminStart.LatestVersion[0], 0);
    Options.UpdateVersionUrl[0] = '\0';
    EXPECT_EQ(FetchLatestVersion(), 0);
    // Three fetches with an address made three requests; the one with an empty address made none.
    EXPECT_EQ(server.requests().size(), 3u);
}

namespace {

// What the progress window showed once the download was past 310 reads,
// seen from a timer that then presses its Cancel.
constexpr size_t Read = 65536;
// Global because the timer callback takes no context argument. A position of -1 means that no look
// has been taken yet.
struct LateLook {
    std::string file;      // host path of the download
    int position = -1;
    std::string caption;
    win::HWND owner = nullptr;
} late;

void CancelPastTheBar(win::HWND, win::UINT, uintptr_t, win::DWORD) {
    // Waits for the progress window to exist, and looks only once: a recorded position blocks
    // later ticks.
    if (!Progress.Window || late.position >= 0) return;
    std::error_code ec;
    // On failure file_size returns the largest possible value, which passes the size test, so the
    // error code has to be checked as well.
    if (std::filesystem::file_size(late.file, ec) <= 310 * Read || ec) return;
    late.position = static_cast<int>(win::SendDlgItemMessage(Progress.Window, 1216, win::PBM_GETPOS, 0, 0));
    char text[96] = {};
    win::GetDlgItemText(Progress.Window, 102, text, sizeof text);
    late.caption = text;
    late.owner = win::GetWindow(Progress.Window, win::GW_OWNER);
    // Cancel goes last, since the readings above need the window still open.
    win::SendMessage(Progress.Window, win::WM_COMMAND, win::IDCANCEL, 0);
}

} // namespace

TEST_F(UpdateDialogTest, AnUnfinishedDownloadIsNeverStarted) {
    const std::string file = updates + "Skyhollow_Update_1102_SC-64.exe";
    // 312 reads: the last one waits for its bytes, so the timer sees the bar
    // after more than 310 reads and cancels there.
    const std::string body = installer + std::string(312 * Read - installer.size(), '#');
    const std::string reply = HttpReply(200, body);
    // All but the last 65536 bytes go out at once. That is 311 full reads of the body, enough to
    // pass the timer's threshold of 310 while the download is still incomplete.
    const size_t cut = reply.size() - Read;
    LocalServer server({nettest::Reply{{{0, reply.substr(0, cut)}, {400, reply.substr(cut)}}}});
    Serve(server);
    late = LateLook{Host(file).string(), -1, "", nullptr};
    // The progress window sits over the Administrator's hidden main window.
    const win::DLGPROC quiet = [](win::HWND, win::UINT, win::WPARAM, win::LPARAM) -> win::INT_PTR { return 0; };
    AdminShell.MainWindow = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(157), nullptr, quiet);
    // The timer runs on the wall clock, as the download does.
    win::UseRealClock();
    const uintptr_t timer = win::SetTimer(nullptr, 0, 10, CancelPastTheBar);
    const size_t before = Starts();
    Run("click 1355; expect 1355 enabled; ok");
    // Stopped before the second download, which must fail on its own and not through Cancel.
    win::KillTimer(nullptr, timer);
    EXPECT_EQ(late.position, 310);   // full, not past its end
    EXPECT_EQ(late.caption, "Downloading Skyhollow 1.10.2");
    EXPECT_EQ(late.owner, AdminShell.MainWindow);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Cancelled"});
    EXPECT_EQ(Progress.Window, nullptr);
    EXPECT_EQ(server.requests().size(), 1u);   // no signature asked for
    EXPECT_EQ(Starts(), before);
    EXPECT_EQ(AdminStart.EndRequested, 0);

    // A connection that breaks mid-file: told, and nothing started.
    win::ClearDialogLog();
    // Half of what the first reply sent at once, followed by a connection reset, so the body ends
    // far short of its length.
    const std::string broken = HttpReply(200, body).substr(0, cut / 2);
    nettest::Reply reset{{{0, broken}}};
    reset.reset = true;
    LocalServer breaking({reset});
    Serve(breaking);
    Run("click 1355; ok");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Download Error"});
    EXPECT_EQ(Progress.Window, nullptr);
    EXPECT_EQ(breaking.requests().size(), 1u);
    EXPECT_EQ(Starts(), before);
    // The shell state outlives the test, so the pointer is cleared together with the window.
    win::DestroyWindow(AdminShell.MainWindow);
    AdminShell.MainWindow = nullptr;
}
