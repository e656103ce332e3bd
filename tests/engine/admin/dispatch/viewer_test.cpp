// The release viewer in both builds and the parking spots' display texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/admin/dispatchplan.h"
#include "engine/admin/pages.h"
#include "engine/admin/print.h"
#include "engine/admin/shell.h"
#include "engine/state/airline.h"
#include "engine/state/parking.h"
#include "platform/win/dialogs.h"
#include "platform/win/window.h"

// The module's switch as the module links it; -1 stands for the
// Administrator program, which has none. The commit tests set it too.
int switchState = -1;
// The tests choose the build by assigning switchState before opening the viewer: -1 is a build
// without the switch, 0 has it off and 1 has it on.
int ReleaseApprovedSwitch() { return switchState; }
// A set while the state is -1 is dropped, so a build without the switch can't gain one by
// approving. Otherwise a nonzero argument is stored as 1, for example 5 becomes 1.
void SetReleaseApprovedSwitch(int on) {
    if (switchState >= 0) switchState = on ? 1 : 0;
}

namespace {

// ReleaseView, PrintBuffer and switchState are globals that outlive a test, so SetUp puts each
// back before the next one starts.
class ViewerTest : public ::testing::Test {
protected:
    win::HWND viewer = nullptr;
    void SetUp() override {
        win::ResetWindows();
        win::ClearDialogLog();
        win::ClearAnswers();
        std::memset(&ReleaseView, 0, sizeof ReleaseView);
        // The zero fill would leave flight number 0 in these three fields, so they are set to -1,
        // which the tests use for no flight.
        ReleaseView.FlightNumber = ReleaseView.ApprovedFlight = ReleaseView.CommittedFlight = -1;
        switchState = -1;
        PrintBuffer.clear();
    }
    void TearDown() override {
        // Some tests destroy the window themselves and leave the old handle in viewer, so IsWindow
        // is asked before destroying it here.
        if (viewer && win::IsWindow(viewer)) win::DestroyWindow(viewer);
        win::ResetWindows();
    }
    // Returns void because ASSERT_NE leaves the function without a value when it fails.
    void Open() {
        viewer = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(160), nullptr, DocumentViewerProc);
        ASSERT_NE(viewer, nullptr);
    }
    bool Enabled(int id) const { return win::IsWindowEnabled(win::GetDlgItem(viewer, id)) != 0; }
    // The buffer is static to keep 40000 bytes off the stack, and it is larger than the 32000
    // characters the long text test allows, so this read doesn't shorten the text itself.
    std::string Shown() const {
        static char text[40000];
        win::GetDlgItemText(viewer, 1018, text, sizeof text);
        return text;
    }
    void Press(int id) const { win::SendMessage(viewer, win::WM_COMMAND, win::MAKEWPARAM(id, win::BN_CLICKED), 0); }
};

TEST_F(ViewerTest, AnEmptyReleaseOffersNothing) {
    // Runs without the switch and with the switch off, since an empty text must disable both
    // buttons in either build.
    for (int build : {-1, 0}) {
        switchState = build;
        Open();
        EXPECT_EQ(Shown(), "(Document is not available at this time)");
        EXPECT_FALSE(Enabled(2));
        EXPECT_FALSE(Enabled(3));
        EXPECT_EQ(ReleaseView.ViewerOpen, 1);
        Press(1);
        // Checked before DestroyWindow, so it is the click on button 1 that must clear the flag,
        // not the end of the window.
        EXPECT_EQ(ReleaseView.ViewerOpen, 0);
        win::DestroyWindow(viewer);
    }
}

TEST_F(ViewerTest, TheAdministratorProgramPrintsAndNeverApproves) {
    std::strcpy(ReleaseView.Text, "DISPATCH RELEASE\nFLIGHT 101 KSEA (SEA) -- KPDX (PDX)\n");
    ReleaseView.FlightNumber = 101;
    Open();
    // The stored text has bare line feeds and the edit shows carriage return and line feed pairs.
    // The print buffer further down is compared with the stored form, not with the shown one.
    EXPECT_EQ(Shown(), "DISPATCH RELEASE\r\nFLIGHT 101 KSEA (SEA) -- KPDX (PDX)\r\n");
    EXPECT_TRUE(Enabled(2));
    EXPECT_FALSE(Enabled(3));
    // Queued ahead of the click because the handler has finished by the time Press returns. Even
    // with cancel as the answer, the buffer is filled and the viewer closes.
    win::PushAnswer("cancel");
    Press(2);
    EXPECT_EQ(PrintBuffer, ReleaseView.Text);
    EXPECT_EQ(ReleaseView.ViewerOpen, 0);
    EXPECT_EQ(ReleaseView.ApprovedFlight, -1);
}

// In the module Approve is offered until the release is approved, whatever
// flight the shown release names, and stays off after while the module runs.
TEST_F(ViewerTest, TheModuleOffersApproveUntilTheReleaseIsApproved) {
    switchState = 0;
    std::strcpy(ReleaseView.Text, "DISPATCH RELEASE\nFLIGHT 101 KSEA (SEA) -- KPDX (PDX)\n");
    ReleaseView.FlightNumber = -1;   // as the Flight Dispatch page and the Flight Log set it
    Open();
    EXPECT_FALSE(Enabled(2));
    ASSERT_TRUE(Enabled(3));
    Press(3);
    EXPECT_EQ(switchState, 1);
    EXPECT_EQ(ReleaseView.ViewerOpen, 0);
    win::DestroyWindow(viewer);

    // The switch stays at 1 from the approval above, so no flight, the same flight and another
    // flight must all find button 3 disabled.
    for (int flight : {-1, 101, 102}) {
        ReleaseView.FlightNumber = flight;
        Open();
        EXPECT_FALSE(Enabled(3)) << flight;
        win::DestroyWindow(viewer);
    }
    EXPECT_EQ(switchState, 1);
}

TEST_F(ViewerTest, ATextTooLongForTheEditEndsAtAWholeLineWithANote) {
    std::string text;
    for (int i = 0; text.size() < 31000; ++i) text += "LINE " + std::to_string(i) + " OF THE RELEASE\n";
    std::strcpy(ReleaseView.Text, text.c_str());
    Open();
    const std::string shown = Shown();
    EXPECT_LE(shown.size(), 32000u);
    // The note starts with its own line break and the body before it must end in one as well,
    // which proves that the cut fell between two lines and not inside one.
    const std::string note = "\r\n[The rest of this document is too long to show here.]";
    ASSERT_GE(shown.size(), note.size());
    EXPECT_EQ(shown.substr(shown.size() - note.size()), note);
    const std::string body = shown.substr(0, shown.size() - note.size());
    EXPECT_EQ(body.substr(body.size() - 2), "\r\n");
    EXPECT_EQ(body.find("\n\n"), std::string::npos);
}

class ParkingTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(&ParkingTable, 0, sizeof ParkingTable);
        // Spot raises HighestIndex before using it, so -1 puts the first spot at index 0. The zero
        // fill alone would put it at index 1.
        ParkingTable.HighestIndex = -1;
        std::memset(&Airline, 0, sizeof Airline);
    }
    static int Spot(int number, int kind, int type, int radius, std::initializer_list<const char*> codes) {
        const int i = ++ParkingTable.HighestIndex;
        ParkingSpot& s = ParkingTable.Spots[i];
        s.Number = static_cast<uint16_t>(number);
        s.Kind = static_cast<uint16_t>(kind);
        s.Type = static_cast<uint16_t>(type);
        s.Radius = static_cast<uint16_t>(radius);
        int c = 0;
        // strncpy fills the rest of the slot with zeros, but a code of ParkingCodeSize characters
        // or more is stored without a terminator. The caller must not pass more codes than a spot
        // has slots.
        for (const char* code : codes) std::strncpy(s.Codes[c++], code, ParkingCodeSize);
        return i;
    }
    static std::string Text(int spot, const char* code = "") {
        char t[64];
        ParkingSpotText(spot, code, t, sizeof t);
        return t;
    }
};

TEST_F(ParkingTextTest, NamesNumbersTypesAndMarkers) {
    std::strcpy(Airline.Code, "CSC");
    // Kind picks the name: 12 gives GATE A, 37 gives GATE Z and 38 is UNKNOWN. Type picks the
    // letters after the radius, and a final A appears when one of the spot's codes matches the
    // airline's code or parkingCode. In the first case the second code, CSC, is the match.
    struct Case {
        int kind, type;
        std::initializer_list<const char*> codes;
        const char* parkingCode;
        const char* text;
    };
    const Case cases[] = {
        {12, 5, {"XYZ", "CSC"}, "", "  GATE A  7 (24m) C A"},
        {37, 1, {}, "", "  GATE Z  7 (24m) "},
        {1, 3, {}, "", "   RAMP   7 (24m) "},
        {9, 6, {}, "", "NW RAMP   7 (24m) MC"},
        {11, 11, {}, "", "   DOCK   7 (24m) D"},
        {0, 7, {}, "", "   GATE   7 (24m) MO"},
        {10, 0, {}, "", "   GATE   7 (24m) ?"},
        {38, 12, {}, "", "UNKNOWN   7 (24m) ?"},
        {12, 2, {"JETWAY", "CSC"}, "", "  GATE A  7 (24m) /J A"},
        // The other forms of a code: three letters with X, four ending in X.
        {12, 2, {"CSCX"}, "", "  GATE A  7 (24m)  A"},
        {12, 2, {"QRS"}, "QRSX", "  GATE A  7 (24m)  A"},
        {12, 2, {"QRSX"}, "QRS", "  GATE A  7 (24m)  A"},
        {12, 2, {"QRSY"}, "QRS", "  GATE A  7 (24m) "},
        // A one-letter code matches nothing.
        {12, 2, {"Q"}, "Q", "  GATE A  7 (24m) "},
    };
    for (const Case& c : cases) {
        // Empties the table for each case, so the spot lands at index 0 with no codes from the
        // case before. It also zeroes the airline, which is why the code is copied in again.
        SetUp();
        std::strcpy(Airline.Code, "CSC");
        const int i = Spot(7, c.kind, c.type, 24, c.codes);
        EXPECT_EQ(Text(i, c.parkingCode), c.text) << c.kind << " " << c.type;
    }
}

TEST_F(ParkingTextTest, AChosenTextLeadsBackToItsFirstSpot) {
    Spot(1, 12, 2, 20, {});
    const int second = Spot(2, 12, 2, 20, {});
    Spot(2, 12, 2, 20, {});
    // The second and third spots have equal texts and the lower index must win. The first spot has
    // another number, so a search that returned index 0 regardless would fail.
    EXPECT_EQ(FindParkingSpotByText(Text(second).c_str(), ""), second);
    EXPECT_EQ(FindParkingSpotByText("  GATE A  9 (20m) ", ""), -1);
    EXPECT_EQ(FindParkingSpotByText(nullptr, ""), -1);
    // The airline's marker is part of the text.
    EXPECT_EQ(FindParkingSpotByText("  GATE A  1 (20m)  A", ""), -1);
}

} // namespace
