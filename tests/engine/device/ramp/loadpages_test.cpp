// The passenger count, manifest and load summary pages: what the captain
// types reaches the load plan, within the seats, and the manifest reads in
// pages of eight lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/device/actions.h"
#include "engine/device/device_env.h"
#include "engine/device/keys.h"
#include "engine/device/loadpages.h"
#include "engine/device/pages.h"
#include "engine/state/aircraft.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/loadmap.h"
#include "engine/state/monitor.h"
#include "engine/state/ramp.h"
#include "engine/state/reports.h"

namespace {

// Presses device keys on the passenger, manifest and load summary pages, then checks the drawn
// rows, the page reached and the load plan. The tests share global records with the pages: they
// set a record, open a page with GoToPage, fill the scratchpad with Type, press a code with D and
// read back through Row, Shows, Key or Note. The return page must be in place before the key that
// leaves a page. SetUp assigns its values after the resets, so that no reset can undo them.
class LoadPagesTest : public DeviceEnv {
protected:
    void SetUp() override {
        DeviceEnv::SetUp();
        ResetMonitorState();
        ResetDispatchState();
        ResetAircraftState();
        ResetLoadMapState();
        ResetReportState();
        ResetRampState();
        ResetDeparturePages();
        Pages.DeviceOn = 1;
        Pages.AirlineMode = 1;
        LinkInputs.Stage = LinkInputs.ActualStage = 2;
        Profile.Weight = 1;   // pounds
        // OpenFlight.Type picks the bound for an entry: type 2 is held to these 120 seats, type 1
        // to the 2 jumpseats. So 125 is 5 over for the one and 3 is 1 over for the other.
        Plane.PlanePaxSeats = 120;
        Plane.PlaneJumpseats = 2;
        OpenFlight.Type = 2;
    }
    static int Key(int index) { return Pages.LskActionMap.lsk[index]; }
    // Replaces the scratchpad without going through the keyboard, so Length has to be set along
    // with the text. Dropping the old messages first means a later Note() can only come from the
    // next key.
    static void Type(const char* text) {
        Scratchpad.ScratchpadMessageIndex = 0;
        std::strcpy(Scratchpad.ScratchpadText, text);
        Scratchpad.Length = static_cast<int>(std::strlen(text));
    }
    static std::string Note() {
        const int n = Scratchpad.ScratchpadMessageIndex;
        return n > 0 ? Scratchpad.Messages[n - 1] : "";
    }
    // Each line carries its own number in the description, so a row tells which entry the page
    // picked. Group 1 shows the lines stored at index 0.
    static void AddManifestLines(int n) {
        Manifest.LineCount[0] = n;
        for (int i = 0; i < n; ++i) {
            ManifestLine& l = Manifest.Lines[0][i];
            std::snprintf(l.Code, sizeof l.Code, "PAX");
            std::snprintf(l.Description, sizeof l.Description, "Line %d", i + 1);
            l.Units = i + 1;
            l.Weight = 100 * (i + 1);
        }
        Monitor.ManifestGroup = 1;
    }
};

TEST_F(LoadPagesTest, PaxFieldCopiesTheCountAndAcceptsItBackWithinTheSeats) {
    Plan.RequestedPax = 87;
    DeviceShell.PreviousPage = 32;
    GoToPage(57);
    EXPECT_TRUE(Shows("Specify PAX"));
    EXPECT_EQ(Row(8), "87");
    ASSERT_EQ(Key(3), 35);
    D(35);
    EXPECT_STREQ(Scratchpad.ScratchpadText, "87");
    Scratchpad.ScratchpadText[0] = '9';   // "97"
    D(35);
    EXPECT_EQ(Plan.RequestedPax, 97);
    EXPECT_EQ(Scratchpad.Length, 0);
    EXPECT_EQ(Row(8), "97");
    EXPECT_EQ(DeviceShell.ExecLamp, 1);

    struct Case {
        int type;
        const char* typed;
        const char* note;
    } refused[] = {{2, "125", "EXCEEDS SEATS BY 5"}, {1, "3", "EXCEEDS SEATS BY 1"}, {2, "-3", "INVALID ENTRY"},
                   {2, "4A", "INVALID ENTRY"}};
    // A refusal leaves both the plan and the typed text alone, so the entry can be corrected. The
    // 97 accepted earlier even survives the switch to type 1, whose bound is 2.
    for (const Case& c : refused) {
        OpenFlight.Type = c.type;
        Type(c.typed);
        D(35);
        EXPECT_EQ(Note(), c.note) << c.typed;
        EXPECT_EQ(Plan.RequestedPax, 97) << c.typed;
        EXPECT_STREQ(Scratchpad.ScratchpadText, c.typed);
    }
    // Both bounds are open to the full seat count.
    OpenFlight.Type = 1;
    Type("2");
    D(35);
    EXPECT_EQ(Plan.RequestedPax, 2);
    OpenFlight.Type = 2;
    Type("0");
    D(35);
    EXPECT_EQ(Plan.RequestedPax, 0);
}

// EXEC on page 57 branches on PreviousPage: 10 leads to the airport selection on page 54, 63 plans
// the count and goes back there, and 32 goes on to page 13.
TEST_F(LoadPagesTest, ExecGoesOnByTheOpeningPage) {
    Plan.RequestedPax = 40;
    DeviceShell.PreviousPage = 10;
    GoToPage(57);
    ASSERT_EQ(Pages.LskActionMap.slots[3], 7);
    PressFunctionKey(FkExec);
    EXPECT_EQ(Pages.PageId, 54);
    EXPECT_EQ(DeparturePages.PilotChoseDestination, 1);
    EXPECT_EQ(DeparturePages.SelectAirportMode, 1);
    EXPECT_EQ(DeparturePages.SelectAirportCancelPage, 10);
    EXPECT_EQ(DeviceShell.SecondReturnPage, 13);

    DeviceShell.PreviousPage = 63;
    GoToPage(57);
    PressFunctionKey(FkExec);
    EXPECT_EQ(Pages.PageId, 63);
    EXPECT_EQ(Plan.PaxCount, 40);
    EXPECT_STREQ(DelayedReply.line1, "PAX NUMBERS UPDTE ACCPTED");
    EXPECT_GE(DelayedReply.delay, 25);
    EXPECT_LE(DelayedReply.delay, 34);

    DeviceShell.PreviousPage = 32;
    GoToPage(57);
    PressFunctionKey(FkExec);
    EXPECT_EQ(Pages.PageId, 13);
    EXPECT_EQ(DeviceShell.PreviousPage, 32);
}

// Code 35 takes the entry without leaving the page; code 7 then copies the count to PaxCount and
// leaves for PaxReturnPage, which is set by hand here.
TEST_F(LoadPagesTest, SecondPaxPageReturnsWhereItWasOpenedFrom) {
    for (int back : {21, 64}) {
        Plan.PaxCount = 50;
        Plan.RequestedPax = 50;
        DeviceShell.PaxReturnPage = back;
        GoToPage(65);
        EXPECT_EQ(Key(0), 8);
        Type("61");
        D(35);
        EXPECT_EQ(Pages.PageId, 65);
        EXPECT_EQ(Plan.PaxCount, 50);   // only EXEC plans it
        D(7);
        EXPECT_EQ(Plan.PaxCount, 61);
        EXPECT_EQ(Pages.PageId, back);
    }
    GoToPage(65);
    const int mute = Pages.VoiceMute;
    D(8);
    EXPECT_NE(Pages.VoiceMute, mute);
}

// The second passenger page keeps its own return page: a look at the
// statistics from it and back does not change where it returns to.
TEST_F(LoadPagesTest, SecondPaxPageReturnsToItsOpenerAfterStat) {
    struct Case {
        int opener, code;
    } cases[] = {{21, 2}, {64, 3}};
    for (const Case& c : cases) {
        GoToPage(c.opener);
        D(c.code);
        ASSERT_EQ(Pages.PageId, 65) << c.opener;
        PressFunctionKey(FkStat);
        ASSERT_EQ(Pages.PageId, 69) << c.opener;
        // STAT works as a toggle: the second press, on page 69, leads back to page 65. The opener
        // has to survive this detour because both ways out of page 65 still need it.
        PressFunctionKey(FkStat);
        ASSERT_EQ(Pages.PageId, 65) << c.opener;
        D(9);
        EXPECT_EQ(Pages.PageId, c.opener) << "<RETURN";
        GoToPage(c.opener);
        D(c.code);
        PressFunctionKey(FkStat);
        PressFunctionKey(FkStat);
        D(7);
        EXPECT_EQ(Pages.PageId, c.opener) << "EXEC";
    }
}

TEST_F(LoadPagesTest, ManifestSubPagesHoldEightLines) {
    struct Case {
        int lines, pages;
    } cases[] = {{0, 0}, {1, 1}, {8, 1}, {16, 2}, {17, 3}, {64, 8}};
    // The count rounds up: 17 lines fill two pages of eight and leave one line for a third, while
    // no lines give 0.
    for (const Case& c : cases) EXPECT_EQ(ManifestSubPages(c.lines), c.pages) << c.lines;

    AddManifestLines(17);
    DeviceShell.PreviousPage = 13;
    GoToPage(41);
    EXPECT_TRUE(Shows("1/3"));
    // The trailing space keeps this from matching a line numbered 10 to 17.
    EXPECT_NE(Row(3).find("Line 1 "), std::string::npos);
    EXPECT_NE(Row(10).find("Line 8 "), std::string::npos);
    EXPECT_FALSE(Shows("TOP>"));
    PressFunctionKey(FkNext);
    EXPECT_TRUE(Shows("2/3"));
    EXPECT_NE(Row(3).find("Line 9 "), std::string::npos);
    EXPECT_TRUE(Shows("TOP>"));
    PressFunctionKey(FkNext);
    PressFunctionKey(FkNext);   // stays on the last
    EXPECT_TRUE(Shows("3/3"));
    EXPECT_NE(Row(3).find("Line 17"), std::string::npos);
    EXPECT_EQ(Row(4), "");
    PressFunctionKey(FkPrev);
    EXPECT_TRUE(Shows("2/3"));
    D(1);   // TOP>
    EXPECT_TRUE(Shows("1/3"));
    PressFunctionKey(FkPrev);   // stays on the first
    EXPECT_TRUE(Shows("1/3"));
    D(9);
    EXPECT_EQ(Pages.PageId, 13);
}

TEST_F(LoadPagesTest, ManifestLineLayoutAndMissingManifest) {
    AddManifestLines(1);
    std::strcpy(Manifest.Lines[0][0].Code, "BAGGAGE1");
    std::strcpy(Manifest.Lines[0][0].Description, "Checked baggage and more bags");
    Manifest.Lines[0][0].Units = 12;
    Manifest.Lines[0][0].Weight = 480;
    GoToPage(41);
    // Long text is cut to its column: the code keeps 6 characters and the description 17, which
    // ends it at "Checked baggage a".
    EXPECT_EQ(Row(3), " 12 BAGGAG Checked baggage a 480LB  ");
    // The line is still stored; the group of -1 alone makes the page drop it, and the page count
    // then reads 1/1.
    Monitor.ManifestGroup = -1;
    RenderPage();
    EXPECT_TRUE(Shows("Manifest not available"));
    EXPECT_EQ(Row(3), "");
    EXPECT_TRUE(Shows("1/1"));
}

TEST_F(LoadPagesTest, AmpersandsAreDoubledOnceForTheWindow) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"R&D", "R&&D"}, {"A&&B", "A&&B"}, {"&", "&&"}, {"Tools & Parts & Kits", "Tools && Parts && K"},
                 {"", ""}};
    char out[131];
    // The cut applies to the text before doubling: "Tools & Parts & K" is 17 characters and grows
    // to 19 once its two ampersands are doubled.
    for (const Case& c : cases) {
        ManifestDescription(c.in, out, sizeof out);
        EXPECT_STREQ(out, c.out) << c.in;
    }
    // A short buffer never splits a pair.
    char small[4];
    // The doubled pair would bring the text to 4 characters plus the terminator, one too many for
    // this buffer. Output stops after "ab", and the c behind the pair is not copied either.
    ManifestDescription("ab&c", small, sizeof small);
    EXPECT_STREQ(small, "ab");
}

TEST_F(LoadPagesTest, LoadSummaryAddsUpThePlannedLoad) {
    Plane.PlaneEmptyWeight = 60000;
    Plan.PlannedPayload = 20000;
    Plan.PlannedFuel = 15000;
    Plan.PaxCount = 150;
    FunctionKeys.StatReturn = 22;
    GoToPage(69);
    // The rows build on each other: 60000 empty plus 20000 payload gives the 80000 ZFW, and 15000
    // fuel brings the total to 95000.
    EXPECT_EQ(Row(4), "EMPTY     60000LB");
    EXPECT_EQ(Row(5), "PAYLOAD   20000LB");
    EXPECT_EQ(Row(6), "ZFW       80000LB");
    EXPECT_EQ(Row(7), "FUEL      15000LB");
    EXPECT_EQ(Row(8), "TOTAL     95000LB");
    EXPECT_EQ(Row(9), "PAX           150");
    EXPECT_EQ(Key(6), 47);
    D(47);
    EXPECT_EQ(Reports.TrafficDumpRequested, 1);
    EXPECT_EQ(Pages.PageId, 69);
    D(9);
    EXPECT_EQ(Pages.PageId, 22);
    GoToPage(69);
    D(1);
    EXPECT_EQ(Pages.PageId, 60);
}

}  // namespace
