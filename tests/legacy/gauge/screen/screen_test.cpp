/*
 * Calls the screen's drawing, fault, checklist, request and conversion functions directly and
 * compares the global state they leave behind. Drawing calls append items to Screen, which the
 * tests read by index or through the fixture's Find, At and Keys. Simulator input is scripted: the
 * clock comes from fakesim tokens set by the fixture, other readings from numbers keyed by their
 * expression text. Within a test the steps build on one another, so moving a call changes what the
 * later expectations see.
 */
#include <cstdio>

#include "legacy/gauge/screen/sim.h"
#include "screen_env.h"

namespace {

using namespace legacy;

class LegacyScreen : public ScreenEnv {};

// A column of -1 asks for centring on a 40 column line, at (40 - length) / 2 rounded down: "abc"
// gives 37 / 2 = 18, and 39 letters give 0 just as 40 do.
TEST_F(LegacyScreen, CentredTextsAndOverlongTexts) {
    const struct {
        std::string text;
        int column;
    } cases[] = {{"", 20}, {"ab", 19}, {"abc", 18}, {std::string(39, 'x'), 0}, {std::string(40, 'x'), 0}};
    for (const auto& c : cases) {
        ClearScreen(1);
        AddPlainText(3, -1, c.text.c_str());
        EXPECT_EQ(Screen.Items[0].Column, c.column) << c.text.size();
        EXPECT_EQ(Screen.Items[0].Class, ClassGreen);
    }
    ClearScreen(1);
    AddDisplayText(2, -1, std::string(50, 'y').c_str(), ClassRed);
    EXPECT_EQ(std::strlen(Screen.Items[0].Text), 40u);   // cut to one line, then centred
    EXPECT_EQ(Screen.Items[0].Column, 0);
}

// The list holds 64 items and further ones are dropped without disturbing those already there.
// Clearing a row hides its items but keeps their places, so a page that redraws rows uses up the
// list: "old" and "new" together count 2.
TEST_F(LegacyScreen, SixtyFifthItemIsDroppedAndHiddenItemsStillCount) {
    ClearScreen(5);
    EXPECT_EQ(Screen.PageNumber, 5);
    for (int i = 0; i < 64; ++i) AddPlainText(i % 12, 0, "item");
    AddPlainText(0, 0, "sixty-fifth");
    EXPECT_EQ(Screen.ItemCount, 64);
    EXPECT_EQ(Find("sixty-fifth"), nullptr);

    ClearScreen(5);
    AddPlainText(4, 1, "old");
    ClearRow(4);
    AddPlainText(4, 1, "new");
    EXPECT_EQ(Find("old"), nullptr);
    EXPECT_NE(Find("new"), nullptr);
    EXPECT_EQ(Screen.ItemCount, 2);
}

// Each argument changes its key only when it is 0 or 1. The eleventh goes to KeyEnable[10], which
// Keys() does not show and is therefore read directly.
TEST_F(LegacyScreen, KeyEnablesKeepOtherValuesAndAlwaysRefreshLamps) {
    SetLskEnables(1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0);
    EXPECT_EQ(Keys(), "1010101010");
    // Zeroed so that the 1 expected below can only come from the next call, which changes none of
    // the first ten keys.
    Screen.LampRefresh = 0;
    SetLskEnables(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1);
    EXPECT_EQ(Keys(), "1010101010");
    EXPECT_EQ(Screen.KeyEnable[10], 1);
    EXPECT_EQ(Screen.LampRefresh, 1);
    SetLskEnables(2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2);   // anything but 0 and 1 leaves the key alone
    EXPECT_EQ(Keys(), "1010101010");
}

// The index counts links from the given element: with a -> b -> c, 0 is a itself and 2 is c. Each
// link array ends in a null pointer, which is what stops the walk at c.
TEST_F(LegacyScreen, ElementWalkFollowsTheFirstLinkAndStopsAtTheEnd) {
    panel::ElementHeader c, b, a;
    panel::ElementHeader* const toC[] = {&c, nullptr};
    panel::ElementHeader* const toB[] = {&b, nullptr};
    a.next = toB;
    b.next = toC;
    SetElementFlags(&a, 2, panel::IMAGE_HIDDEN);
    EXPECT_EQ(c.imageFlags, panel::IMAGE_HIDDEN);
    SetElementFlags(&a, 3, panel::IMAGE_HIDDEN);   // past the end: nothing changes
    EXPECT_EQ(a.imageFlags | b.imageFlags, 0u);
    ClearElementFlags(&a, 2, panel::IMAGE_HIDDEN);
    EXPECT_EQ(c.imageFlags, 0u);
    SetElementFlags(&a, 0, 4);
    EXPECT_EQ(a.imageFlags, 4u);
}

// Every click routine returns 0 and hands its own number, 1 to 11, to the key handler, without
// needing a mouse point.
TEST_F(LegacyScreen, KeyClicksReachTheKeyHandlerAndCaptureNeedsTheLink) {
    int (*const clicks[])(panel::PixPoint*, uint32_t) = {KeyClick1, KeyClick2, KeyClick3, KeyClick4,
                                                          KeyClick5, KeyClick6, KeyClick7, KeyClick8,
                                                          KeyClick9, KeyClick10, KeyClick11};
    for (auto click : clicks) EXPECT_EQ(click(nullptr, panel::MOUSE_LEFTSINGLE), 0);
    EXPECT_EQ(fakesim::Sim().keys, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    // With ModuleLinked still 0 the toggle does nothing, not even a lamp refresh. Once linked,
    // each call flips the capture and KeyboardAcquireRequest follows it.
    EXPECT_EQ(ToggleKeyboardCapture(nullptr, 0), 0);
    EXPECT_EQ(Screen.KeyboardCapture, 0);
    EXPECT_EQ(Screen.LampRefresh, 0);
    ModuleLinked = 1;
    ToggleKeyboardCapture(nullptr, 0);
    EXPECT_EQ(Screen.KeyboardCapture, 1);
    EXPECT_EQ(KeyboardAcquireRequest, 1);
    EXPECT_EQ(Screen.LampRefresh, 1);
    ToggleKeyboardCapture(nullptr, 0);
    EXPECT_EQ(Screen.KeyboardCapture, 0);
    EXPECT_EQ(KeyboardAcquireRequest, 0);
}

// The fixture's clock is day 60 of 2024. January has 31 days and February 29 in that leap year, so
// the date is 29 February; in an ordinary year it would be 1 March.
TEST_F(LegacyScreen, HeaderShowsTitleDateTimeAndTheFaultLines) {
    DrawHeader(123, "Message", 99);
    EXPECT_EQ(Screen.PageNumber, 99);
    ASSERT_NE(Find("Message"), nullptr);
    EXPECT_EQ(Find("Message")->Column, 17);
    EXPECT_EQ(Find("Message")->Class, ClassWhite);
    EXPECT_EQ(At(0, 1), "29-FEB-24");
    EXPECT_EQ(At(0, 31), "14:07Z");
    EXPECT_EQ(Screen.ItemCount, 3);   // no fault line without the settings

    // Both settings are on here, so two red-line candidates appear: the detailed one and the short
    // one. The short text depends on DisplayCode, and the detailed one goes away when DebugMode is
    // off.
    FaultLine = {305, 12, 40, 11, 1, 3, 1, 2};
    Profile.DebugMode = 1;
    Profile.ShowFault = 1;
    DrawHeader(0, "Flight Status", 23);
    ASSERT_NE(Find("Cd=305 Mn=12, Ct=40 RI=11 F=1 T=3"), nullptr);
    EXPECT_EQ(Find("Cd=305 Mn=12, Ct=40 RI=11 F=1 T=3")->Class, ClassRed);
    EXPECT_NE(Find("Code 2 Fault 305"), nullptr);
    FaultLine.DisplayCode = 1;
    Profile.DebugMode = 0;
    DrawHeader(0, "Flight Status", 23);
    EXPECT_NE(Find("<< Fault 305 >>"), nullptr);
    // Title, date, time and one fault line. The count also shows that DrawHeader starts from an
    // empty list, as the items of the earlier draws are not in it.
    EXPECT_EQ(Screen.ItemCount, 4);
}

// Codes from 400 up are cut to their hundred before the table is searched, so 412 finds row 400,
// while 301 must match as it stands. Row 700 then depends on the engine type: 0 keeps response 20,
// and types 1 and 5 get 21.
TEST_F(LegacyScreen, FaultResponseByCode) {
    const struct {
        int code, engineType, index, limit;
    } cases[] = {
        {104, 0, -1, 15},   // row 1045: no response
        {412, 0, 19, 25},   // cut to 400: the fuel leak row
        {301, 0, 5, 4},     // below 400 nothing is cut
        {700, 0, 20, 2},    // engine failure of a piston aircraft
        {712, 1, 21, 2},    // of a jet: the turbine response
        {705, 5, 21, 2},    // of a turboprop
        {950, 0, 0, 1},     // cut to 900: the thrust reversers
        {250, 0, -1, -7},   // no row: the index stays -1, the limit as it was
    };
    for (const auto& c : cases) {
        FaultLine.ActiveCode = c.code;
        FaultLine.ResponseActive = 1;
        // No row in these cases has the limit -7, so finding it afterwards proves that the limit
        // was not written.
        FaultLine.ResponseLimit = -7;
        Aircraft.EngineType = c.engineType;
        SelectFaultResponse();
        EXPECT_EQ(FaultLine.ResponseIndex, c.index) << c.code;
        EXPECT_EQ(FaultLine.ResponseLimit, c.limit) << c.code;
        EXPECT_EQ(FaultLine.ResponseActive, 0);
    }
}

TEST_F(LegacyScreen, ChecklistDrawsOnlyItsRowsAndBlocksOnDrawnLines) {
    ClearScreen(20);
    AddPlainText(5, 1, "stale");
    CurrentChecklist.Count = 3;
    std::snprintf(CurrentChecklist.Lines[0].Text, ScreenTextSize, "Parking brake set");
    std::snprintf(CurrentChecklist.Lines[1].Text, ScreenTextSize, "Doors closed");
    std::snprintf(CurrentChecklist.Lines[2].Text, ScreenTextSize, "Engines off");
    CurrentChecklist.Lines[2].Severity = 2;
    DrawChecklist(4, 2, 1);
    EXPECT_EQ(Find("stale"), nullptr);
    EXPECT_EQ(At(4, 1), "Parking brake set");
    EXPECT_EQ(At(5, 1), "Doors closed");
    EXPECT_EQ(Find("Engines off"), nullptr);
    EXPECT_EQ(CurrentChecklist.Blocking, 0);   // the blocking line was not drawn
    DrawChecklist(4, 3, 1);
    EXPECT_EQ(CurrentChecklist.Blocking, 1);
    EXPECT_EQ(Find("Engines off")->Class, ClassWhite);
}

// A later request overwrites the one waiting, so "First" is lost. Only the request's own fields
// are written; Shown and Counter keep their values, and each text line is cut to 40 characters.
TEST_F(LegacyScreen, RequestSlotsHoldOneRequestEach) {
    Message.Shown = 1;
    Message.Counter = 40;
    QueueMessage("First", "a", "b", 5, 10);
    QueueMessage("Second", std::string(60, 'l').c_str(), "", 0, HoldUntilAcknowledged);
    EXPECT_STREQ(Message.Title, "Second");
    EXPECT_EQ(std::strlen(Message.Line1), 40u);
    EXPECT_EQ(Message.HoldCode, 9999);
    EXPECT_EQ(Message.Pending, 1);
    EXPECT_EQ(Message.Shown, 1);    // left for the monitor
    EXPECT_EQ(Message.Counter, 40);
    ScheduleUplink(3, "Gate change", "B7", 30, 7);
    EXPECT_EQ(Uplink.Pending, 1);
    EXPECT_EQ(Uplink.Type, 3);
    EXPECT_EQ(Uplink.Value, 7);
    StopMusicAfter(90);
    EXPECT_EQ(MusicStop.Request, 1);
    EXPECT_EQ(MusicStop.DelayFrames, 90);
}

// Weights come in pounds and speeds in knots; 1000 / 2.2 = 454.5 shows as 455KG and 250 * 1.852 =
// 463 as 463KH. The plus flag puts a "+" before the unit and turns the unit to lower case.
TEST_F(LegacyScreen, ValueTexts) {
    char out[32];
    const struct {
        const char* what;
        int value, mode, plus;
        const char* text;
    } weights[] = {{"w", 1000, 0, 0, "455KG"}, {"w", 1000, 1, 0, "1000LB"}, {"w", 5400, 1, 1, "5400+lb"},
                   {"s", 250, 0, 1, "463+kh"}, {"s", 120, 1, 0, "120KT"},   {"s", 250, 0, 0, "463KH"}};
    for (const auto& c : weights) {
        if (c.what[0] == 'w') DisplayWeight(c.value, c.mode, c.plus, out, 2);
        else DisplaySpeed(c.value, c.mode, c.plus, out, 2);
        EXPECT_STREQ(out, c.text) << c.value;
    }
    // Density is in tenths of a pound per gallon: 6700 / 6.7 = 1000 gallons, or 3785 litres. A
    // density of 0 counts as 67. Kilograms and pounds come from the weight alone, 6700 / 2.2 =
    // 3045.
    const struct {
        int pounds, mode, plus, density;
        const char* text;
    } fuel[] = {{6700, 1, 0, 67, "1000GL"}, {6700, 0, 0, 67, "3785LT"}, {6700, 2, 1, 67, "3045+kg"},
                {6700, 3, 0, 67, "6700LB"}, {6000, 1, 1, 60, "1000+gl"}, {6700, 1, 0, 0, "1000GL"}};
    for (const auto& c : fuel) {
        DisplayFuel(c.pounds, c.mode, c.plus, c.density, out, 2);
        EXPECT_STREQ(out, c.text) << c.pounds << " mode " << c.mode;
    }
    // An array rather than a pointer to a literal, because MakeUpper writes in place. It returns
    // the length, here 12.
    char text[] = "mixed Case 1";
    EXPECT_EQ(MakeUpper(text), 12);
    EXPECT_STREQ(text, "MIXED CASE 1");
}

TEST_F(LegacyScreen, SimulatorReadsOfTheOlderForms) {
    int y, d, h, m, fifth = 9;
    GetDateTime(&y, &d, &h, &m, &fifth);
    EXPECT_EQ(y, 2024);
    EXPECT_EQ(d, 60);
    EXPECT_EQ(h, 14);
    EXPECT_EQ(m, 7);
    EXPECT_EQ(fifth, 0);
    auto& n = fakesim::Sim().numbers;
    // The bank is cut toward zero, so -30.5 gives -30. Above 90 it becomes 360 minus the bank: 95
    // gives 265, while exactly 90 stays.
    const struct {
        double bank;
        int result;
    } banks[] = {{12.9, 12}, {-30.5, -30}, {95.0, 265}, {90.0, 90}};
    for (const auto& b : banks) {
        n["(A:PLANE BANK DEGREES,degrees)"] = b.bank;
        EXPECT_EQ(GetBank(), b.result) << b.bank;
    }
    // The rating of the current pilot against the loaded aircraft.
    Pilots.Count = 1;
    Pilots.Pilots[0].Number = 4;
    Pilots.Pilots[0].Rating = 1;
    Pilots.CurrentNumber = 4;
    // The engine type stays the same for both checks; only the number of engines changes, and
    // rating 1 covers one engine but not two.
    Aircraft.EngineType = 2;
    n["(A:NUMBER OF ENGINES,number)"] = 1;
    EXPECT_EQ(PilotRatingAllows(), 1);
    n["(A:NUMBER OF ENGINES,number)"] = 2;
    EXPECT_EQ(PilotRatingAllows(), 0);
}

} // namespace
