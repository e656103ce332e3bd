// The older Flight Log page's virtual-airline export: the current export
// dialog over the older logbook, against a local TLS server; its marks go
// back into the older records and file, and its airports, score and
// airline are the older build's.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/admin/shell.h"
#include "engine/admin/vaexport.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/flightlogpage.h"
#include "legacy/admin/pages.h"
#include "legacy/admin/sheet.h"
#include "legacy/admin/vasettings.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/common/logbook.h"
#include "legacy/common/scoresheet.h"
#include "platform/win/dialogs.h"
#include "platform/win/shell.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"
#include "tests/legacy/common/legacy_env.h"
#include "tests/platform/net/local_servers.h"

using namespace legacy;
using nettest::HttpReply;
using nettest::LocalServer;
using nettest::Whole;

namespace {

// The login reply every scripted server here gives first; the replies for the flights follow it,
// one for each flight posted.
const std::string LoginOk = "#Answer# connected;";

// Each test writes its VA settings with Configure and its logbook with Store, opens the page, then
// runs the dialog through Export. Store empties the logbook in memory after writing and
// StoredMarks empties it before reading, so the marks compared come from the file and not from a
// table left in memory.
class OlderVaExportTest : public LegacyEnv {
protected:
    // Null until OpenPage succeeds, so TearDown destroys it only when a test got that far. A test
    // that opens a second page destroys the first itself, since OpenPage overwrites the handle.
    win::HWND page = nullptr;

    void SetUp() override {
        LegacyEnv::SetUp();
        ResetLogbook();
        ResetAirports();
        win::ResetWindows();
        win::ResetUiScript();
        win::ClearAnswers();
        win::ClearDialogLog();
        win::SetAppDataFolder("C:\\Users\\pilot\\AppData");
        scpy(AdminState.Root, sizeof AdminState.Root, "C:\\FSX\\");
        ResetVaExport();
        // The dialog reports the current log's earlier write failures.
        ::Log.Status = 0;
        ::Log.FailureCount = 0;
        UseOlderShell();
        FlightLogPage = FlightLogPageState{};
        // A global count that outlives a test; one test below expects exactly 1 after a single
        // export.
        VaExportMarked = 0;
        // Two pilots, with 7 the current one, so that a record for pilot 8 is somebody else's
        // flight and must not be offered.
        Pilots.Count = 2;
        Pilots.Pilots[0].Number = 7;
        std::strcpy(Pilots.Pilots[0].Name, "Pat Pilot");
        Pilots.Pilots[1].Number = 8;
        std::strcpy(Pilots.Pilots[1].Name, "Sam Other");
        Pilots.CurrentNumber = 7;
        std::strcpy(Pilots.CurrentName, "Pat Pilot");
        // Lower case on purpose of the checks: the request's CompanyName is expected as cas, while
        // the flight numbers carry the upper-case CAS of Airline.Code.
        std::strcpy(Profile.CurrentAirline, "cas");
        Put("Airlines/CAS.cfg", "NAME=Cascadia Air\nCODE=CAS\nCURRENCY=$\n");
        // Gives the export the names for KSEA and KPDX. KXXX is not in it, which the
        // unknown-airport test relies on. Without options, copy_file throws if the target already
        // exists.
        std::filesystem::copy_file(std::string(SKH_TEST_FIXTURES) + "/dispatch/airports.cfg",
                                   sim / "Skyhollow/Config/airports.cfg");
        std::filesystem::create_directories(root / "pki");
    }
    void TearDown() override {
        ::unsetenv("SKH_TRUST_STORE");
        // The page goes before the window, logbook and airport state it works on is reset.
        if (page) win::DestroyWindow(page);
        win::ResetUiScript();
        win::ClearAnswers();
        win::ResetWindows();
        win::SetAppDataFolder("");
        ResetVaExport();
        // The hook is global. A test that stops at a failed assertion before clearing it would
        // otherwise leave later tests unable to write a logbook.
        LogbookWriteHook = nullptr;
        ResetLogbook();
        ResetAirports();
        LegacyEnv::TearDown();
    }

    // With its defaults this is a flight the export offers: the current pilot's, closed, and not
    // yet marked because the record starts zeroed. Status 0 or another pilot number takes it out
    // of the offer.
    static FlightRecord Flight(int logno, int pilot = 7, int status = 1, const char* dst = "KPDX") {
        FlightRecord r{};
        r.Logno = logno;
        r.Status = static_cast<int8_t>(status);
        r.PilotNo = pilot;
        std::memcpy(r.SRC, "KSEA", 5);
        std::snprintf(r.DST, sizeof r.DST, "%s", dst);
        std::memcpy(r.Code, "--", 3);
        std::strcpy(r.ACType, "B738");
        std::strcpy(r.ACID, "N1SK");
        r.PAX = 120;
        // Planned and flown time are equal, so the flight is not late; the score test raises
        // Minutes alone to get its penalty.
        r.ETE = 60;
        r.Minutes = 60;
        r.OutYear = r.InYear = 2026;
        r.OutDay = r.InDay = 100;
        r.OutHour = 10;
        r.InHour = 11;
        r.Min = 5;
        r.OutFuel = 1000;   // gallons at block-out
        return r;
    }
    // The logbook file as the page finds it.
    static void Store(const std::vector<FlightRecord>& records) {
        std::strcpy(Airline.Code, "CAS");
        // Count doubles as the next free index, so records reach the file in the order given and
        // the page's row n is the nth record passed in.
        Logbook.Count = 0;
        for (const FlightRecord& r : records) Logbook.Records[Logbook.Count++] = r;
        Logbook.Loaded = 1;
        ASSERT_EQ(WriteLogBin(0), 0);
        // Drops the table just written, so whatever uses the logbook next has to load it from the
        // file.
        ResetLogbook();
    }
    // One mark for each record in file order: 0 is unmarked, 1 sent, 2 already held by the VA.
    // Reading replaces the logbook in memory, so take it after any check on Logbook itself.
    static std::vector<int> StoredMarks() {
        ResetLogbook();
        std::strcpy(Airline.Code, "CAS");
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
        EXPECT_EQ(LoadLog(), 0);
        std::vector<int> out;
        for (int i = 0; i < Logbook.Count; ++i) out.push_back(Logbook.Records[i].Exported);
        return out;
    }
    // A configured VA at a local TLS server this test's CA vouches for.
    void Configure(int port) {
        std::snprintf(VaConfig.Site, sizeof VaConfig.Site, "127.0.0.1:%d", port);
        scpy(VaConfig.Name, sizeof VaConfig.Name, "Cascadia Virtual");
        scpy(VaConfig.Export, sizeof VaConfig.Export, "va/export.php");
        scpy(VaConfig.User, sizeof VaConfig.User, "u");
        scpy(VaConfig.Password, sizeof VaConfig.Password, "p");
        ASSERT_EQ(WriteVaSettings(), 1);
    }
    void OpenPage() {
        page = win::CreateDialog(AdminResources(), win::MAKEINTRESOURCE(136), nullptr, FlightLogPageProc);
        ASSERT_NE(page, nullptr);
    }
    // The page's Export button with the export dialog's script.
    void Export(const std::string& script) {
        std::string why;
        // The script has to be queued before the click: SendMessage returns only after the
        // button's handler is done, and the dialog runs inside it. Each script ends with cancel so
        // that the dialog closes and the handler can return.
        ASSERT_TRUE(win::AddUiScript(script, true, 1, &why)) << why;
        win::SendMessage(win::GetDlgItem(page, 1261), win::BM_CLICK, 0, 0);
        EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    }
    std::string Cell(int row, int column) const { return ListCellText(page, 1000, row, column); }
    static std::string Body(const std::string& request) {
        const size_t at = request.find("\r\n\r\n");
        return at == std::string::npos ? std::string() : request.substr(at + 4);
    }
    // Returns the value as sent, still encoded. The mark includes the leading ampersand so that a
    // name cannot match the tail of a longer one; the body's first field, which has none, is
    // therefore not found. "<absent>" tells a missing field from an empty one.
    static std::string Field(const std::string& body, const std::string& name) {
        const std::string mark = "&" + name + "=";
        const size_t at = body.find(mark);
        if (at == std::string::npos) return "<absent>";
        const size_t from = at + mark.size();
        // For "a=1&b=22" and b, the mark is found at 3 and the value starts at 6. No further
        // ampersand gives npos, and substr cuts the huge length to the end of the body, leaving
        // "22".
        return body.substr(from, body.find('&', from) - from);
    }
};

TEST_F(OlderVaExportTest, ExportPostsTheOlderRecordsAndKeepsTheMarksInTheOlderFile) {
    nettest::TestPki pki((root / "pki").string());
    // Declared before the server, which is given its address, so it is destroyed after it.
    const nettest::ServerIdentity id = pki.Issue("127.0.0.1", "va");
    ::setenv("SKH_TRUST_STORE", pki.caFile().c_str(), 1);
    // The replies follow the order of the requests: the login, then flights 12, 14 and 16, which
    // are accepted, already known and refused.
    LocalServer server({Whole(HttpReply(200, LoginOk + " Weight=1")), Whole(HttpReply(200, "#Answer# Ok - Saved;")),
                        Whole(HttpReply(200, "#Answer# Flight already exist;")),
                        Whole(HttpReply(200, "#Answer# No such pilot;"))},
                       &id);
    Configure(server.port());
    // Another pilot's flight and an open one are not offered.
    FlightRecord assigned = Flight(16);
    // A VA number replaces the logbook number in FlightId: CAS40000 is expected below, not CAS16.
    // Held as a signed 16-bit value it would come out as -25536.
    assigned.VaFlight = 40000;   // the dispatch page's VA number, above the signed 16-bit range
    Store({Flight(12), Flight(13, 8), Flight(14), Flight(15, 7, 0), assigned});
    OpenPage();
    // The count is expected to stay at 3 after the run, although two of the three flights are
    // marked by then.
    Export("dialog 158; expect 1259 \"You have 3 flights ready for export to Cascadia Virtual\"; click 1; "
           "expect 1259 \"You have 3 flights ready for export to Cascadia Virtual\"; cancel");
    // Flight 12 was accepted and 14 was there already. 13 and 15 were never offered, and 16 was
    // refused, so it keeps 0 and its row still reads Closed.
    EXPECT_EQ(StoredMarks(), (std::vector<int>{1, 0, 2, 0, 0}));
    EXPECT_EQ(Cell(0, 1), "Sent");
    EXPECT_EQ(Cell(2, 1), "Already Sent");
    EXPECT_EQ(Cell(4, 1), "Closed");

    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    const std::string body = Body(requests[1]);
    // rfind from position 0 matches only at the start, so this checks that the body begins with
    // these fields in this order.
    EXPECT_EQ(body.rfind("FsPAskToRegister=yes&UserName=u&Password=p&CompanyName=cas&", 0), 0u) << body;
    EXPECT_EQ(Field(body, "PilotName"), "Pat Pilot");
    EXPECT_EQ(Field(body, "FlightId"), "CAS12");
    EXPECT_EQ(Field(body, "AircraftName"), "B738+N1SK");
    EXPECT_EQ(Field(body, "NbrPassengers"), "120");
    EXPECT_EQ(Field(body, "DepartureIcaoName"), "KSEA+Seattle-Tacoma Intl");
    EXPECT_EQ(Field(body, "ArrivalIcaoName"), "KPDX+Portland Intl");
    EXPECT_EQ(Field(body, "TotalBlockTime"), "1:0:0");
    // The older record leaves the fuel's weight a gallon unset: the fuel
    // sent is the block-out fuel's, not 0.
    EXPECT_EQ(Field(body, "StartFuelQuantity"), "3390+lt") << body;
    EXPECT_EQ(Field(body, "FlightType"), "<absent>");   // no economics for the older airline
    // Flight 13 lies between the two in the file but belongs to pilot 8, so the request after
    // CAS12 is for CAS14.
    EXPECT_EQ(Field(Body(requests[2]), "FlightId"), "CAS14");
    EXPECT_EQ(Field(Body(requests[3]), "FlightId"), "CAS40000");
}

// A flight the VA accepted whose mark cannot be written is told in the
// export's list and again by the page, and the file keeps its old marks.
TEST_F(OlderVaExportTest, AMarkThatCannotBeWrittenIsTold) {
    nettest::TestPki pki((root / "pki").string());
    const nettest::ServerIdentity id = pki.Issue("127.0.0.1", "va");
    ::setenv("SKH_TRUST_STORE", pki.caFile().c_str(), 1);
    LocalServer server({Whole(HttpReply(200, LoginOk)), Whole(HttpReply(200, "#Answer# Ok - Saved;")),
                        Whole(HttpReply(200, LoginOk)), Whole(HttpReply(200, "#Answer# Ok - Saved;"))},
                       &id);
    Configure(server.port());
    Store({Flight(12)});
    // The dialog is opened without the page here, so the test loads the logbook itself.
    std::strcpy(Airline.Code, "CAS");
    ASSERT_EQ(LoadLog(), 0);
    // Set only after Store, which needs its own write to succeed.
    LogbookWriteHook = [](int) { return 0; };   // the disk refuses every write

    // Created directly so that its list can still be read after the run; a dialog run through
    // Export is closed by the time the call returns.
    win::HWND d = win::CreateDialog(AdminResources(), win::MAKEINTRESOURCE(158), nullptr, legacy::VaExportProc);
    ASSERT_NE(d, nullptr);
    win::SendMessage(d, win::WM_COMMAND, win::IDOK, 0);
    std::vector<std::string> lines;
    const int n = static_cast<int>(win::SendDlgItemMessage(d, 1000, win::LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        // LB_GETTEXT is not told the buffer's size, so the buffer must be larger than the longest
        // line in the list.
        char text[4096] = {};
        win::SendDlgItemMessage(d, 1000, win::LB_GETTEXT, static_cast<win::WPARAM>(i),
                                reinterpret_cast<win::LPARAM>(text));
        lines.push_back(text);
    }
    win::DestroyWindow(d);
    auto has = [&](const char* text) { return std::find(lines.begin(), lines.end(), text) != lines.end(); };
    EXPECT_TRUE(has("Flight 12 Exported Successfully."));
    EXPECT_TRUE(has("The logbook could not be written: flight 12 is marked exported in memory only."));
    EXPECT_EQ(VaExportMarked, 1);   // the page writes the mark again
    EXPECT_EQ(Logbook.Records[0].Exported, 1);

    // Through the page: its own write after the export fails too, and says so.
    OpenPage();
    // The first run left the mark at 1 in memory, and a marked flight is not offered. Clearing it
    // makes the second run send flight 12 again, using the server's second login and acceptance.
    Logbook.Records[0].Exported = 0;
    win::ClearDialogLog();
    Export("dialog 158; click 1; cancel");
    std::vector<std::string> boxes;
    for (const auto& e : win::DialogLog())
        if (e.kind == "messagebox") boxes.push_back(e.caption + " | " + e.text);
    EXPECT_EQ(boxes,
              std::vector<std::string>{"Flight Log | The logbook could not be written; the change is not saved."});
    // StoredMarks then shows 0: neither run's mark reached the file.
    LogbookWriteHook = nullptr;
    EXPECT_EQ(StoredMarks(), std::vector<int>{0});
}

TEST_F(OlderVaExportTest, TheScoreAndResultAreTheOlderSheets) {
    nettest::TestPki pki((root / "pki").string());
    const nettest::ServerIdentity id = pki.Issue("127.0.0.1", "va");
    ::setenv("SKH_TRUST_STORE", pki.caFile().c_str(), 1);
    LocalServer server({Whole(HttpReply(200, LoginOk)), Whole(HttpReply(200, "#Answer# Ok - Saved;"))}, &id);
    Configure(server.port());
    FlightRecord late = Flight(21);
    late.Minutes = 120;   // an hour over the planned block time
    Store({late});
    Logbook = LogbookTable{};
    std::strcpy(Airline.Code, "CAS");
    ASSERT_EQ(LoadLog(), 0);
    // Scores the reloaded record at index 0 and fills the global ScoreSheet. The penalty texts are
    // copied out before the export runs, so they do not depend on what the sheet holds afterwards.
    const int score = ScoreFlight(0);
    std::vector<std::string> penalties;
    for (int i = 0; i < ScoreSheet.Count; ++i)
        if (ScoreSheet.Lines[i].Adjustment != 0 && ScoreSheet.Lines[i].Points < 0)
            penalties.push_back(ScoreSheet.Lines[i].Text);
    ASSERT_FALSE(penalties.empty());
    // The older score: an F, which the older settings (no result style of
    // their own) send as its word.
    ASSERT_LT(score, 60);
    OpenPage();
    Export("dialog 158; click 1; cancel");
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string body = Body(requests[1]);
    EXPECT_EQ(Field(body, "FlightResult"), "+Horrible") << score;
    std::string sent;
    // Field returns the value undecoded, so the penalty is put through the export's own encoding
    // before it is searched for.
    VaEncodeScoreText(penalties.front().c_str(), &sent);
    EXPECT_NE(Field(body, "PilotPenalityText").find(sent), std::string::npos) << Field(body, "PilotPenalityText");
    EXPECT_NE(Field(body, "PenalityPoints"), "0");
}

TEST_F(OlderVaExportTest, MarkAllAndAnUnknownAirportStayWithTheOlderFiles) {
    // No server is started for the marking steps, which send nothing; Configure is called again
    // with a real port before the export.
    Configure(1);
    Store({Flight(12), Flight(13, 8), Flight(14)});
    OpenPage();
    Export("dialog 158; click 1088; expect 1259 \"You have no flights ready for export to Cascadia Virtual\"; "
           "click 1087; cancel");
    EXPECT_EQ(StoredMarks(), (std::vector<int>{0, 0, 0}));   // unmarked again: nothing changed
    Export("dialog 158; click 1088; cancel");
    // Mark All also takes flight 13 of pilot 8, which the export itself would not offer.
    EXPECT_EQ(StoredMarks(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Cell(1, 1), "Sent");

    // A destination the older airport file does not hold ends the run with
    // its message; no rebuild of the current build's table is offered.
    nettest::TestPki pki((root / "pki").string());
    const nettest::ServerIdentity id = pki.Issue("127.0.0.1", "va");
    ::setenv("SKH_TRUST_STORE", pki.caFile().c_str(), 1);
    LocalServer server({Whole(HttpReply(200, LoginOk))}, &id);
    Configure(server.port());
    // The first page must go before Store replaces the logbook under it and OpenPage overwrites
    // its handle.
    win::DestroyWindow(page);
    Store({Flight(14, 7, 1, "KXXX")});
    OpenPage();
    win::ClearDialogLog();
    Export("dialog 158; click 1; cancel");
    std::vector<std::string> boxes;
    for (const auto& e : win::DialogLog())
        if (e.kind == "messagebox") boxes.push_back(e.caption + " | " + e.text);
    EXPECT_EQ(boxes, std::vector<std::string>{
                         "Flights | The Destination ICAO ( KXXX ) was not found in the Airline's database. Exp-1"});
    // The airport is looked up after the login but before the flight is posted, so no second
    // request is made.
    EXPECT_EQ(server.requests().size(), 1u);   // the login only
}

} // namespace
