// Loading and departure: the needed column, Load Complete's start and
// pushback, the ferry flight's departure and the manifest's keys.
#include <cstring>

#include "comm_pages_env.h"
#include "engine/state/interface.h"
#include "engine/state/ramp.h"
#include "engine/device/actions.h"
#include "engine/state/aircraft.h"
#include "engine/device/display.h"
#include "engine/state/worldinputs.h"
#include "platform/sim/world.h"
#include "engine/simlink/getters.h"
#include "engine/state/options.h"
#include "engine/state/simlink.h"

#include <utility>

namespace {

// Drives the loading and departure pages through shared global state: a test fills the engine's
// records, draws a page with Render or qorm::RenderPage, then checks the drawn items, the enabled
// keys and the state the page changed. D(n) presses function key n where a test needs one. State
// stays set between the steps of one test, so a later draw builds on what earlier steps left, and
// their order matters. The needed column is the exception: its test calls NeededTexts directly,
// with no page drawn.
class LoadingPages : public CommPagesEnv {};

TEST_F(LoadingPages, NeededColumnByTheTolerances) {
    Profile.Weight = 1;
    Profile.Liquid = 3;
    struct Case {
        int requiredFuel, currentFuel;
        const char* fuel;
        int colour;
    };
    // 10000 lb: tolerance 201, allowance 3000.
    for (const Case c : {Case{10000, 9850, "READY", ColourGreen}, Case{10000, 13500, "+500LB", ColourWhite},
                         Case{10000, 12900, "READY", ColourGreen}, Case{10000, 9000, " 1000LB", ColourRed}}) {
        // Passengers and payload match their plan exactly, so fuel alone decides allReady in these
        // four cases.
        NeededInputs in{};
        in.plannedPax = 50;
        in.boarded = 50;
        in.requiredPayload = in.currentPayload = 12000;
        // Against 10000 required, 9850 is 150 short and inside the 201 tolerance; 12900 is 2900
        // over and inside the 3000 allowance. 13500 is 3500 over and shows only the 500 beyond the
        // allowance, while 9000 shows its full shortage of 1000.
        in.requiredFuel = c.requiredFuel;
        in.currentFuel = c.currentFuel;
        NeededColumn out{};
        NeededTexts(in, &out);
        EXPECT_STREQ(out.fuel, c.fuel) << c.currentFuel;
        EXPECT_EQ(out.fuelColour, c.colour) << c.currentFuel;
        EXPECT_EQ(out.allReady, std::strcmp(c.fuel, "READY") == 0) << c.currentFuel;
    }
    // Both differences are shortages: 50 - 42 leaves 8 passengers, 12000 - 11000 leaves 1000 of
    // payload. The passenger count is padded on the left, so the blanks are part of the expected
    // text.
    NeededInputs in{};
    in.plannedPax = 50;
    in.boarded = 42;
    in.requiredPayload = 12000;
    in.currentPayload = 11000;
    NeededColumn out{};
    NeededTexts(in, &out);
    EXPECT_STREQ(out.pax, "      8");
    EXPECT_EQ(out.paxColour, ColourRed);
    EXPECT_STREQ(out.payload, " 1000LB");
    EXPECT_EQ(out.payloadColour, ColourRed);
    // A ferry flight is never short of fuel.
    in.ferry = true;
    // 10000 - 2000 would read as 8000 short on a normal flight. The check rules out that text only
    // and leaves open what a ferry flight shows instead.
    in.requiredFuel = 10000;
    in.currentFuel = 2000;
    NeededTexts(in, &out);
    EXPECT_STRNE(out.fuel, " 8000LB");
}

TEST_F(LoadingPages, LoadCompleteOffersPushbackOnlyWithTheBrakeSet) {
    ReadyChecks.ReadyCheckBypass = 2;
    Airline.StrictMode = 0;
    InterfaceState.PBRAKE = 1; // released
    Render(22);
    // Items() gives one line per drawn item: row, column, colour after the c, then the text. A
    // changed position or colour therefore fails the comparison as surely as a changed word.
    EXPECT_EQ(Items(), " 5  9 c0 CLEARED FOR DEPARTURE\n"
                       " 9  2 c1 Press F1 to Start Flight 101 to KPDX\n"
                       "11  1 c2 F1=Start\n"
                       "11 11 c4 F4=Pushback\n"
                       "11 24 c2 F9=Return\n");
    // KeysOn() strings together the numbers of the enabled keys, here F1 and F9. F4=Pushback is
    // drawn above in colour 4 but is not enabled while the brake is released.
    EXPECT_EQ(KeysOn(), "19");
    InterfaceState.PBRAKE = 2; // set
    // Strict mode and the committed flight are switched on together, so the COMMIT and Cancel
    // Flight captions are checked for the pair, not for either flag alone.
    Airline.StrictMode = 1;
    Monitor.FlightCommitted = 1;
    Render(22);
    EXPECT_EQ(Find("F4=Pushback")->colour, ColourBlue);
    EXPECT_NE(Find("F1=COMMIT"), nullptr);
    EXPECT_NE(Find("Press F1 to COMMIT Flight 101 to KPDX"), nullptr);
    EXPECT_NE(Find("F9=Cancel Flight"), nullptr);
    EXPECT_EQ(KeysOn(), "149");
    // Drawing alone must not start this flight; a ferry flight or a moving aircraft goes from page
    // 22 to 23 without a key.
    EXPECT_EQ(Pages.PageId, 22);
}

TEST_F(LoadingPages, AWeatherHoldOffersTheReleaseRequest) {
    ReadyChecks.ReadyCheckBypass = 2;
    // The code selects the reason shown: -3 names the destination, while the positive codes tried
    // below name the departure. During the hold F1 is not enabled, so F3 and F9 are the only ways
    // on.
    DeparturePages.HoldCode = -3;
    Render(22);
    EXPECT_EQ(Items(), " 5 14 c0 WEATHER HOLD\n"
                       " 6  6 c0 (Destination below minimums)\n"
                       "11  2 c2 F3=Request Release\n"
                       "11 24 c2 F9=Return\n");
    EXPECT_EQ(KeysOn(), "39");
    // A hold at the departure, whatever its reason.
    for (int code : {1, 4, 15}) {
        DeparturePages.HoldCode = code;
        Render(22);
        EXPECT_NE(Find("(Departure below minimums)"), nullptr) << code;
        EXPECT_EQ(Find("(Destination below minimums)"), nullptr) << code;
    }
}

TEST_F(LoadingPages, AFerryFlightDepartsAtOnceAndOnlyOnce) {
    Monitor.FerryFlight = 1;
    Render(22);
    EXPECT_EQ(Pages.PageId, 23);
    EXPECT_EQ(Find("Flight Status") != nullptr || Contains("Flight Stage:"), true);
    // Further draws must not begin the transit again, so the text is still counted once after five
    // of them.
    for (int i = 0; i < 5; ++i)
        qorm::RenderPage();
    EXPECT_EQ(Count("Transit(5) begins."), 1u);
}

TEST_F(LoadingPages, TheAircraftMovingStartsTheFlight) {
    ReadyChecks.ReadyCheckBypass = 2;
    // A ground speed of 3 is enough to leave page 22 with no key pressed, even with the ready
    // check bypassed.
    LinkInputs.GroundSpeed = 3;
    Render(22);
    EXPECT_EQ(Pages.PageId, 23);
    EXPECT_EQ(Count("Transit(5) begins."), 1u);
}

// A manifest of |lines| lines of leg 0.
void Manifest(int lines) {
    // May be called again within a test with fewer lines: only LineCount drops, and the entries
    // past it keep their earlier contents.
    Monitor.ManifestGroup = 1;
    ::Manifest.LineCount[0] = lines;
    for (int i = 0; i < lines; ++i) {
        // The leading :: is needed because plain Manifest names this function here, not the global
        // record.
        ManifestLine& l = ::Manifest.Lines[0][i];
        std::snprintf(l.Code, sizeof l.Code, "PAX%d", i);
        // Longer on purpose than the page can show: the expected rows end after 20 characters, at
        // "row gr".
        std::snprintf(l.Description, sizeof l.Description, "Passengers of row group %d and more", i);
        l.Units = 10 + i;
        l.Weight = 1700 + i;
    }
}

TEST_F(LoadingPages, NineManifestLinesOfferFirstAndLastButNoNext) {
    Profile.Weight = 1;
    Manifest(9);
    Render(41);
    // Nine lines fill rows 2 to 10, so F3=First has to share row 10 with the ninth line.
    EXPECT_EQ(Items(), " 2  1 c0  10 PAX0   Passengers of row gr 1700LB \n"
                       " 3  1 c0  11 PAX1   Passengers of row gr 1701LB \n"
                       " 4  1 c0  12 PAX2   Passengers of row gr 1702LB \n"
                       " 5  1 c0  13 PAX3   Passengers of row gr 1703LB \n"
                       " 6  1 c0  14 PAX4   Passengers of row gr 1704LB \n"
                       " 7  1 c0  15 PAX5   Passengers of row gr 1705LB \n"
                       " 8  1 c0  16 PAX6   Passengers of row gr 1706LB \n"
                       " 9  1 c0  17 PAX7   Passengers of row gr 1707LB \n"
                       "10  1 c0  18 PAX8   Passengers of row gr 1708LB \n"
                       "10 15 c2 F3=First\n"
                       "11 15 c2 F4=Last\n"
                       "11 29 c2 F9=Return\n");
    EXPECT_EQ(KeysOn(), "349");
    struct Case {
        int lines, first;
        const char* keys;
    };
    // SubPageIndex is the first line shown. Ten lines from 0 leave one below, so F1 is on; from 1
    // the last line is visible and one lies above, so F2 replaces it. Eight lines need no paging
    // and keep F9 alone.
    for (const Case c : {Case{10, 0, "1349"}, Case{10, 1, "2349"}, Case{8, 0, "9"}}) {
        Manifest(c.lines);
        Pages.SubPageIndex = c.first;
        qorm::RenderPage();
        EXPECT_EQ(KeysOn(), c.keys) << c.lines << " from " << c.first;
    }
    // A negative group makes the manifest unavailable even though its eight lines are still
    // stored.
    Monitor.ManifestGroup = -1;
    qorm::RenderPage();
    EXPECT_EQ(Items(), " 6  9 c0 Manifest not available\n11 15 c2 F9=Return\n");
}

TEST_F(LoadingPages, ManifestKeysPageThroughTheLines) {
    Manifest(20);
    Render(41);
    // F1 moves on by a full screen of nine lines, from 0 to 9.
    D(1);
    EXPECT_EQ(Pages.SubPageIndex, 9);
    EXPECT_NE(Find("F2=Previous"), nullptr);
    // F4 goes to 20 - 9 = 11, so the last screen is full rather than starting at 18, where
    // repeated steps of nine would land.
    D(4);
    EXPECT_EQ(Pages.SubPageIndex, 11);
    EXPECT_EQ(KeysOn(), "2349") << "the last nine lines: no F1";
    D(3);
    EXPECT_EQ(Pages.SubPageIndex, 0);
    EXPECT_EQ(Pages.PageId, 41);
}

TEST_F(LoadingPages, PassengerCountKeysStayWithinTheSeats) {
    std::strcpy(Plane.PlaneModel, "B738"); // identified, so the page keeps it
    Plane.PlanePaxSeats = 120;
    OpenFlight.Type = 2;
    Render(57);
    struct Step {
        int key, count;
    };
    // F1 and F3 change the count by 10, F2 and F4 by 1, F5 and F6 by 100. The steps form one
    // chain: the second F5 would give 210 and stops at the 120 seats, the second F6 would give -80
    // and stops at 0, and F4 at 0 stays there.
    for (const Step s : {Step{1, 10}, Step{1, 20}, Step{2, 21}, Step{4, 20}, Step{3, 10}, Step{5, 110},
                         Step{5, 120}, Step{6, 20}, Step{6, 0}, Step{4, 0}}) {
        D(s.key);
        EXPECT_EQ(Plan.RequestedPax, s.count) << "F" << s.key;
    }
    EXPECT_NE(Find("PAX for this flight: 0"), nullptr);
}

TEST_F(LoadingPages, LoadInProgressReadsThePayloadAndShowsItsStatus) {
    // The current payload is read from the simulator's stations.
    SimLink.StationCount = 1;
    Sim("PAYLOAD STATION COUNT", 1, "number");
    sim::SetVar('A', "PAYLOAD STATION WEIGHT", 1, 4000, "pounds");
    // Starting from 0 proves that the 4000 found after the draw came from the simulator's station.
    LoadState.SimPayload = 0;
    Plan.PlannedPayload = 5000;
    DeparturePages.AutoLoad = 1;
    Monitor.LoaderActive = 1;
    Render(21);
    EXPECT_EQ(LoadState.SimPayload, 4000);
    // The assertion ends the test when the item is missing; without it the next line would read
    // through a null pointer.
    ASSERT_NE(Find("Do Not Move Aircraft or Close Exit"), nullptr) << Items();
    EXPECT_EQ(Find("Do Not Move Aircraft or Close Exit")->colour, ColourGreen);

    // All loaded with an exit open: the status tells what is left to do.
    sim::SetVar('A', "PAYLOAD STATION WEIGHT", 1, 0, "pounds");
    // Planned and loaded payload are now both 0 and the loader is idle, so the open exit is the
    // one thing left to report.
    Plan.PlannedPayload = 0;
    Monitor.LoaderActive = 0;
    Getters.ORVO_PaxExitOpen = 1;
    struct Case {
        int crewDoors, manual;
        const char* status;
        const char* keys;
    };
    // With the exit open, the user is told to close it, or, when the crew operates doors, to wait
    // for it. A manual load may proceed all the same, which enables F1 and F2.
    for (const Case c : {Case{0, 0, "Close Exit to Proceed", "90"},
                         Case{1, 0, "Do Not Move Aircraft - Exit Closing", "90"},
                         Case{1, 1, "Press F1 to Proceed", "1290"}}) {
        Options.CrewOperatesDoors = c.crewDoors;
        DeparturePages.ManualLoad = c.manual;
        Render(21);
        const DisplayItem* status = Find(c.status);
        ASSERT_NE(status, nullptr) << c.status << "\n" << Items();
        EXPECT_EQ(status->row, 9);
        EXPECT_EQ(status->colour, ColourGreen) << c.status;
        EXPECT_EQ(KeysOn(), c.keys) << c.status;
    }
    // Nothing open: ready, in white.
    Getters.ORVO_PaxExitOpen = 0;
    DeparturePages.ManualLoad = 0;
    Render(21);
    ASSERT_NE(Find("Ready To Proceed"), nullptr);
    EXPECT_EQ(Find("Ready To Proceed")->colour, ColourWhite);
}

TEST_F(LoadingPages, TheChecklistPagesRaiseTheOverrideFlagOfTheirLines) {
    Render(20);
    // An empty checklist would let the loop below pass without examining a line.
    ASSERT_GT(LoadingChecklist.count, 0) << "the fixture's aircraft is not ready to load\n" << Items();
    bool marked = false;
    for (int i = 0; i < LoadingChecklist.count && i < 6; ++i) marked = marked || LoadingChecklist.marks[i] > 0;
    // The page must raise the flag exactly when one of the first six lines has a positive mark.
    EXPECT_EQ(ChecklistOverridable, marked ? 1 : 0);
    ChecklistOverridable = 1;
    LoadingChecklist.marks[0] = 0;
    Render(34);
    EXPECT_NE(Find("Aircraft not properly configured:"), nullptr);
    // Not ready: F1 still leads back to Ready to Load, which checks again.
    EXPECT_EQ(KeysOn(), "19");
    // F1 is enabled here although this caption is absent, so the key and its text are checked
    // separately.
    EXPECT_EQ(Find("F1=Resume Load   F9=Cancel Flight"), nullptr);
    D(1);
    EXPECT_EQ(Pages.PageId, 20);
}

TEST_F(LoadingPages, ALoadByWeightCannotProceedOverloadedOrShort) {
    DeparturePages.ManualLoad = 1;
    DeparturePages.AutoLoad = 0;
    Plan.PlannedPayload = 5000; // nothing aboard yet
    Render(21);
    EXPECT_NE(Find("(Manually Adjust Payload/Fuel)"), nullptr) << Items();
    EXPECT_FALSE(Contains("F1=Proceed"));
    EXPECT_NE(Find("F9=Cancel"), nullptr);
    EXPECT_EQ(KeysOn(), "90");

    // Planning no payload removes the shortage, leaving weight as the only obstacle: 100500
    // against a maximum of 100000.
    Plan.PlannedPayload = 0;
    Sim("MAX GROSS WEIGHT", 100000, "pounds");
    Sim("TOTAL WEIGHT", 100500, "pounds");
    Render(21);
    EXPECT_TRUE(Contains("(Overloaded by")) << Items();
    EXPECT_FALSE(Contains("F1=Proceed"));
    EXPECT_EQ(KeysOn(), "90");

    // Under the maximum and with nothing short, F1 and F2 become available.
    Sim("TOTAL WEIGHT", 90000, "pounds");
    Render(21);
    EXPECT_NE(Find("F1=Proceed  F2=Revise PAX  F9=Return"), nullptr) << Items();
    EXPECT_EQ(KeysOn(), "1290");
}

TEST_F(LoadingPages, TheRevisedPassengerCountIsKeptAsTheLastMessage) {
    Plan.RequestedPax = 12;
    Render(57);
    EXPECT_STREQ(CommPages.MessageText, "");
    // Page 57 shows the count but leaves the message empty; it is page 65 that stores it.
    Render(65);
    EXPECT_STREQ(CommPages.MessageText, "PAX for this flight: 12");
    EXPECT_EQ(CommPages.MessageCountdown, 0);
}

TEST_F(LoadingPages, PushbackOffersTheNextAngleAndGreysItsMenuWhileRunning) {
    DeparturePages.PushDistanceFeet = 120;
    Push.PushAngle = 0;
    Push.PushDirection = 1;
    Render(56);
    EXPECT_NE(Find("F1=Increase x10      F5=Angle 90"), nullptr) << Items();
    // F6 names the side it would switch to, so it offers Left while the angle line reads tail
    // right.
    EXPECT_NE(Find("F2=Increase x1       F6=Left"), nullptr);
    EXPECT_NE(Find("Distance: 120FT"), nullptr);
    EXPECT_NE(Find("Angle: 0 tail right"), nullptr);
    EXPECT_NE(Find("F8=Start"), nullptr);
    // With the 0 to 90 step shown on the page, the angles run 0, 90, 45 and back to 0. An angle
    // outside that cycle, such as 30, also returns to 0.
    for (const auto& [angle, next] : {std::pair{90, 45}, std::pair{45, 0}, std::pair{30, 0}})
        EXPECT_EQ(NextPushAngle(angle), next) << angle;
    // A running pushback greys the adjustment key and turns F8 from Start into Stop.
    LinkInputs.PushbackRunning = 1;
    qorm::RenderPage();
    EXPECT_EQ(Find("F4=Decrease x1")->colour, ColourGrey);
    EXPECT_EQ(Find("F8=Stop")->colour, ColourBlue);
}

} // namespace
