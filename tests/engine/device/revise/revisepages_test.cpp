// Revise Flight, Revise Block Time and Divert Request: what the captain
// types is checked, held pending and applied, and what dispatch is asked.
#include <gtest/gtest.h>

#include "engine/state/weather.h"

#include <filesystem>
#include <fstream>

#include "engine/core/strings.h"
#include "engine/device/revisepages.h"
#include "engine/device/window.h"
#include "engine/state/airline.h"
#include "engine/state/watch.h"
#include "revise_env.h"

namespace {

// Adds nothing to the environment; it names the suite and serves as the base of the flight plan
// tests below.
class RevisePagesTest : public ReviseEnv {};

// ------------------------------------------------------------ Revise Flight

TEST_F(RevisePagesTest, ExecDoesNothingWhileTheLampIsDark) {
    Show(53);
    ASSERT_EQ(DeviceShell.ExecLamp, 0);
    Revisions.Pending.FlightNumber = 77;   // pending but never accepted
    D(1);
    // Had the 77 been applied, the page would have changed and the log number would no longer be
    // the 512 from SetUp.
    EXPECT_EQ(Pages.PageId, 53);
    EXPECT_EQ(OpenFlight.Logno, 512);
}

// The pending time needs two special values: -1 is a real revision that removes the time, while -2
// is the cleared state, which is also what a refused entry leaves behind.
TEST_F(RevisePagesTest, TimeEntriesAndDeleteApplyAtExec) {
    Show(53);
    D(101);
    ASSERT_EQ(Pages.SubPageIndex, 1);
    // Slot 3 carries code 23 on the first sub-page and 27 on this one, so the check stops the test
    // if the page has not turned.
    ASSERT_EQ(Lsk(3), 27);
    struct Case {
        const char* typed;
        int pending;
        const char* note;
    } cases[] = {
        {"DELETE", -1, ""},
        {"0930", 930, ""},
        {"2359", 2359, ""},
        {"2400", -2, "INVALID: FORMAT IS HHMM"},
        {"0960", -2, "INVALID: FORMAT IS HHMM"},
        {"930", -2, "INVALID: FORMAT IS HHMM"},
        {"09:30", -2, "INVALID: FORMAT IS HHMM"},
    };
    for (const Case& c : cases) {
        // Without clearing between cases, the 2359 accepted in the third case would still be
        // pending when 2400 is refused, and the expected -2 and dark lamp would not hold.
        ClearPendingRevisions();
        ForceRepaint(0);
        Type(c.typed);
        D(27);
        EXPECT_EQ(Revisions.Pending.DepartureTime, c.pending) << c.typed;
        EXPECT_EQ(Note(), c.note) << c.typed;
        EXPECT_EQ(DeviceShell.ExecLamp, c.note[0] ? 0 : 1) << c.typed;
        // A refused entry keeps what was typed.
        EXPECT_STREQ(Scratchpad.ScratchpadText, c.note[0] ? c.typed : "") << c.typed;
    }
    // Two revisions are held together here and one EXEC applies both: the departure time becomes
    // -1 and the arrival time 1620, and both appear in a single log line.
    ClearPendingRevisions();
    Type("DELETE");
    D(27);
    Type("1620");
    D(28);
    D(1);
    EXPECT_EQ(CurrentFlight.DepartureTime, -1);
    EXPECT_EQ(CurrentFlight.ArrivalTime, 1620);
    EXPECT_EQ(DeviceShell.ExecLamp, 0);
    EXPECT_EQ(Pages.PageId, 13);
    EXPECT_NE(LogText().find("Flight Revision Details: Depart Time: -1, Arrival Time: 1620."), std::string::npos);
}

// The entry has the form payload/passengers. Each half is stored or refused by itself, but the
// lamp lights only when both are good: "5000/20" keeps the 20 passengers, refuses the payload and
// stays dark.
TEST_F(RevisePagesTest, PayloadAndPassengersAreJudgedApart) {
    Plane.PlaneMaxTakeoffWeight = 10000;
    Plane.PlaneEmptyWeight = 6000;
    Plan.PlannedFuel = 1000;   // 3000 lb left for the payload
    Plane.PlanePaxSeats = 50;
    Plane.PlaneJumpseats = 2;
    struct Case {
        int flightType;
        const char* typed;
        int payload;
        int pax;
        const char* note;   // prefix of the newest note
        int lamp;
    } cases[] = {
        {FLIGHT_TYPE_PAX, "5000/20", -1, 20, "EXCEEDS CAP BY", 0},
        {FLIGHT_TYPE_PAX, "2000/60", 2000, -1, "EXCEEDS SEATS BY 10", 0},
        {FLIGHT_TYPE_PAX, "3000/50", 3000, 50, "", 1},
        {FLIGHT_TYPE_PAX, "0/0", 0, 0, "", 1},
        {FLIGHT_TYPE_PAX, "-200/20", -1, 20, "INVALID ENTRY", 0},
        {FLIGHT_TYPE_PAX, "2000/2X", 2000, -1, "INVALID ENTRY", 0},
        {FLIGHT_TYPE_PAX, "2000", 2000, -1, "INVALID ENTRY", 0},
        {FLIGHT_TYPE_PAX, "99999999999/1", -1, 1, "INVALID ENTRY", 0},
        {FLIGHT_TYPE_PAX + 1, "100/3", 100, -1, "EXCEEDS SEATS BY 1", 0},
    };
    Show(53);
    ASSERT_EQ(Lsk(3), 23);
    // The seat limit follows the flight type. With FLIGHT_TYPE_PAX it is the 50 seats, so 60 is 10
    // too many; with the other type it is the 2 jumpseats, so 3 is 1 too many. The eleven-digit
    // payload does not fit a 32-bit int and is refused as invalid, not as over the cap.
    for (const Case& c : cases) {
        FlightType = c.flightType;
        ClearPendingRevisions();
        ForceRepaint(0);
        Type(c.typed);
        D(23);
        EXPECT_EQ(Revisions.Pending.Payload, c.payload) << c.typed;
        EXPECT_EQ(Revisions.Pending.Passengers, c.pax) << c.typed;
        // rfind with position 0 can match only at the start, so the case gives the beginning of
        // the note and leaves out the figure that follows "EXCEEDS CAP BY".
        EXPECT_EQ(Note().rfind(c.note, 0), 0u) << c.typed << ": " << Note();
        EXPECT_EQ(DeviceShell.ExecLamp, c.lamp) << c.typed;
    }
    // The last case left the other flight type set, under which 30 passengers would exceed the two
    // jumpseats.
    FlightType = FLIGHT_TYPE_PAX;
    ClearPendingRevisions();
    Type("2500/30");
    D(23);
    D(1);
    // EXEC has to write each figure in two places, the payload to Plan and OpenFlight and the
    // passengers to Plan and CurrentFlight, or the records would disagree.
    EXPECT_EQ(Plan.PlannedPayload, 2500);
    EXPECT_EQ(OpenFlight.Payload, 2500);
    EXPECT_EQ(Plan.PaxCount, 30);
    EXPECT_EQ(CurrentFlight.Passengers, 30);
    EXPECT_NE(LogText().find("Flight Revision Details: Payload: 2500, PAX: 30"), std::string::npos);
}

// With an empty scratchpad the key copies the field's own text, units and all. Pressing it again
// must accept that text unchanged, so the parser has to cope with "2000LB/20" and "1000LB X2".
TEST_F(RevisePagesTest, CopiedPayloadAndFuelFieldsCanBeEnteredAgain) {
    Plane.PlaneMaxTakeoffWeight = 10000;
    Plane.PlaneEmptyWeight = 6000;
    Plane.PlanePaxSeats = 50;
    FlightType = FLIGHT_TYPE_PAX;
    Aircraft.FuelCapacity = 8000;
    Aircraft.MinimumFuel = 500;
    Plan.PlannedFuel = 1000;
    Plan.PlannedPayload = 2000;
    Plan.PaxCount = 20;
    CurrentFlight.FuelAboveLimits = 9000;
    Show(53);
    D(23);
    EXPECT_STREQ(Scratchpad.ScratchpadText, "2000LB/20");
    D(23);
    EXPECT_EQ(Revisions.Pending.Payload, 2000);
    EXPECT_EQ(Revisions.Pending.Passengers, 20);
    D(24);
    EXPECT_STREQ(Scratchpad.ScratchpadText, "1000LB X2");
    D(24);
    EXPECT_EQ(Revisions.Pending.Fuel, 1000);
    // These are near misses of the copied form: another unit, a unit without a number, an X with
    // no digit after it and an X inside the number.
    for (const char* bad : {"1000KG", "LB", "1000 X", "10X00"}) {
        // Fuel still holds the 1000 accepted above, so it goes back to -1 to show that the refused
        // text stored nothing.
        Revisions.Pending.Fuel = -1;
        Type(bad);
        D(24);
        EXPECT_EQ(Note(), "INVALID ENTRY") << bad;
        EXPECT_EQ(Revisions.Pending.Fuel, -1) << bad;
    }
    // The capacity is 8000, so 9000 is 1000 too much; 400 then falls below the minimum of 500.
    Type("9000");
    D(24);
    EXPECT_EQ(Note(), "EXCEEDS CAP BY 1000LB");
    Type("400");
    D(24);
    EXPECT_EQ(Note(), "MINIMUM IS 500");
}

// A flight number runs from 1 to 9999, and -1 there means nothing is pending. For the service code
// -1 is a valid choice, so its cleared value is -2. The code must also be spelled exactly: "01" is
// refused although it equals 1.
TEST_F(RevisePagesTest, FlightNumberAndServiceCodeEntries) {
    Show(53);
    D(101);
    struct Case {
        int code;
        const char* typed;
        int stored;
        const char* note;
    } cases[] = {
        {25, "9999", 9999, ""},
        {25, "1", 1, ""},
        {25, "10000", -1, "MAX IS 9999"},
        {25, "0", -1, "INVALID ENTRY"},
        {25, "12A", -1, "INVALID ENTRY"},
        {25, "-5", -1, "INVALID ENTRY"},
        {25, "12345678901", -1, "INVALID ENTRY"},
        {26, "-1", -1, ""},
        {26, "2", 2, ""},
        {26, "3", -2, "INVALID: NOT -1,0,1,2"},
        {26, "01", -2, "INVALID: NOT -1,0,1,2"},
    };
    for (const Case& c : cases) {
        ClearPendingRevisions();
        Type(c.typed);
        D(c.code);
        const int stored = c.code == 25 ? Revisions.Pending.FlightNumber : Revisions.Pending.ServiceCode;
        EXPECT_EQ(stored, c.stored) << c.typed;
        EXPECT_EQ(Note(), c.note) << c.typed;
    }
}

TEST_F(RevisePagesTest, BlockTimeEntryIsHeldWithinTheFlightsLimits) {
    Show(53);
    // 2500 is no time of day and fails on format, before the limits matter. 0000 and 2359 are well
    // formed and reach the minimum and maximum checks.
    Type("2500");
    D(21);
    EXPECT_EQ(Note(), "INVALID: FORMAT IS HHMM");
    Type("0000");
    D(21);
    EXPECT_EQ(Note().rfind("INVALID: MIN IS ", 0), 0u) << Note();
    Type("2359");
    D(21);
    EXPECT_EQ(Note().rfind("INVALID: MAX IS ", 0), 0u) << Note();
    EXPECT_EQ(Revisions.Pending.BlockMinutes, -1);
    EXPECT_GT(Revisions.FlightDistance, 100);
    // The flight's own block time always lies inside the limits.
    Type("0100");
    D(21);
    // The time is held in minutes: 0100 becomes 60, which equals the flight's ETE.
    EXPECT_EQ(Revisions.Pending.BlockMinutes, 60);
    EXPECT_EQ(DeviceShell.ExecLamp, 1);
}

TEST_F(RevisePagesTest, EmptyScratchpadTakesTheFieldAndEraseDropsEverything) {
    Show(53);
    D(21);
    // The field offers the flight's one hour, from 1400 to 1500, in the same HHMM form that an
    // entry uses.
    EXPECT_STREQ(Scratchpad.ScratchpadText, "0100");
    Type("KBFI");
    D(22);
    D(101);
    Type("77");
    D(25);
    // Slot 5 depends on whether a revision is pending: it carries 99 and erases while one is, and
    // 9 to return otherwise. Two kinds of revision on two sub-pages are pending here, and one
    // erase must drop both.
    RefreshPage();
    EXPECT_EQ(Lsk(5), 99);
    EXPECT_TRUE(Shows("<ERASE REVISION"));
    D(99);
    EXPECT_EQ(Revisions.Pending.FlightNumber, -1);
    EXPECT_EQ(Revisions.Pending.RevisedAlternate[0], '\0');
    EXPECT_EQ(DeviceShell.ExecLamp, 0);
    EXPECT_EQ(Lsk(5), 9);
    EXPECT_TRUE(Shows("<RETURN"));
}

class RevisePlanTest : public RevisePagesTest {
protected:
    // The files and the plan path must be in place before the page is shown. "C:\PLANS\" in the
    // profile corresponds to the PLANS folder under the test's root directory.
    void SetUp() override {
        RevisePagesTest::SetUp();
        std::strcpy(Profile.FlightPlanPath, "C:\\PLANS\\");
        std::filesystem::create_directories(root / "PLANS");
        const std::filesystem::path fixture =
            std::filesystem::path(SKH_SOURCE_DIR) / "tests" / "fixtures" / "world" / "plan_route.pln";
        std::filesystem::copy_file(fixture, root / "PLANS" / "KSEAKPDX.PLN");
        // A plan beside the plans folder that a typed path could reach.
        std::filesystem::copy_file(fixture, root / "X.PLN");
        // Both spellings exist so that "../x" and "../X" each have a real file to hit on a
        // case-sensitive file system. The refusal then cannot come merely from a missing file.
        std::filesystem::copy_file(fixture, root / "x.PLN");
        Show(53);
        ASSERT_EQ(Lsk(4), 98);
    }
};

TEST_F(RevisePlanTest, NamesThatLeaveThePlansFolderAreRefusedUnopened) {
    for (const char* typed : {"../x", "../X", "..\\X", "SUB/../../X", "C:X", "..", "/X"}) {
        Type(typed);
        D(98);
        EXPECT_EQ(Note(), "NOT IN PLN DATABASE") << typed;
        EXPECT_EQ(Revisions.Pending.RevisedPlanFile[0], '\0') << typed;
        EXPECT_EQ(DeviceShell.ExecLamp, 0) << typed;
    }
    // The note is the same as for a plan that does not exist, so only the log shows that the name
    // was turned down before any lookup.
    EXPECT_EQ(LogText().find("Checking for presence of PLN"), std::string::npos);
    // A dot inside a name is allowed, as in "A.B"; it is ".." that is refused above.
    for (const char* bare : {"KSEAKPDX", "X", "A.B"}) EXPECT_TRUE(BarePlanName(bare)) << bare;
}

TEST_F(RevisePlanTest, PlanInTheFolderIsFoundAndMissingOneIsNot) {
    // The first press fills the empty scratchpad with a name made up like departure plus
    // destination. The second looks it up, adding the plans folder in front and ".PLN" behind.
    D(98);
    EXPECT_STREQ(Scratchpad.ScratchpadText, "KSEAKPDX");
    D(98);
    EXPECT_STREQ(Revisions.Pending.RevisedPlanFile, "C:\\PLANS\\KSEAKPDX.PLN");
    EXPECT_STREQ(FlightPlan.Name, "KSEAKPDX");
    EXPECT_EQ(DeviceShell.ExecLamp, 1);
    Type("NOPE");
    D(98);
    EXPECT_EQ(Note(), "NOT IN PLN DATABASE");
    const std::string log = LogText();
    EXPECT_NE(log.find("Checking for presence of PLN - C:\\PLANS\\NOPE.PLN"), std::string::npos);
    EXPECT_NE(log.find("PLN found - closing."), std::string::npos);
}

TEST_F(RevisePlanTest, PlanOfOtherAirportsIsNotAppliedButTheRestIs) {
    // The plan file runs from KSEA to KPDX, so changing the destination makes it belong to another
    // flight.
    std::strcpy(CurrentFlight.Destination, "KBFI");
    Type("KSEAKPDX");
    D(98);
    D(101);
    Type("77");
    D(25);
    D(1);
    EXPECT_EQ(FlightPlan.Loaded, 0);
    // Typing 77 cleared earlier notes, so this one was raised after that entry. In the log it
    // takes the place of the plan's name, ahead of the flight number that was still applied.
    EXPECT_EQ(Note(), "THAT PLN IS FROM KSEA TO KPDX ");
    EXPECT_EQ(OpenFlight.Logno, 77);
    EXPECT_EQ(CurrentFlight.FlightNumber, 77);
    EXPECT_NE(LogText().find("THAT PLN IS FROM KSEA TO KPDX , Flight Number: 77"), std::string::npos);
}

TEST_F(RevisePlanTest, MatchingPlanIsLoaded) {
    Type("KSEAKPDX");
    D(98);
    D(1);
    EXPECT_EQ(FlightPlan.Loaded, 1);
    EXPECT_EQ(FlightPlan.Count, 5);
    EXPECT_NE(LogText().find("Flight Revision Details: PLN: KSEAKPDX."), std::string::npos);
}

// ------------------------------------------------------------ Revise Block Time

class BlockTimeTest : public ReviseEnv {
protected:
    // Show comes last because the page's limits depend on the values above it, and tests read
    // Revisions.BlockMax without showing the page again.
    void SetUp() override {
        ReviseEnv::SetUp();
        LinkInputs.Stage = LinkInputs.ActualStage = 4;
        Monitor.PlannedBlockMinutes = 120;
        OpenFlight.ETE = 100;
        Requests.RevisionBase = 120;
        Requests.EteMinutes = 100;
        Airline.EteDenyMin = 30;
        Monitor.AircraftLatitude = 47.0;
        Monitor.AircraftLongitude = -122.4;
        Show(24);
    }
};

TEST_F(BlockTimeTest, FewerThanTenMinutesLeftRefusesEveryEntry) {
    // These change after the page was shown, so the check must use the values current at the time
    // of entry. It also comes before the format check: "ABCD" gets the same note as a proper time.
    Monitor.PlannedBlockMinutes = 9;
    Requests.RevisionBase = 9;
    for (const char* typed : {"0030", "ABCD", "2359"}) {
        Type(typed);
        D(21);
        EXPECT_EQ(Note(), "INVALID - BLOCK TOO LOW") << typed;
        EXPECT_EQ(Revisions.PendingBlock, -1) << typed;
    }
    EXPECT_NE(LogText().find(" -- Requested 4: 30"), std::string::npos);
}

TEST_F(BlockTimeTest, EntriesOutsideTheLimitsAreRefused) {
    const int high = Revisions.BlockMax;
    ASSERT_GE(high, 120);
    // 23 * 60 + 59 is 1439, the value of "2359" below. The maximum must be smaller, or that entry
    // would not be over it.
    ASSERT_LT(high, 24 * 60 - 1);
    struct Case {
        const char* typed;
        const char* note;
        const char* suffix;
    } cases[] = {
        {"9999", "INVALID - FMT IS HHMM", " -- Requested 1: 9999"},
        {"2359", "INVALID - MAX IS ", " -- Requested 2: 2359"},
        {"0000", "INVALID - MIN IS ", " -- Requested 3: 0"},
    };
    for (const Case& c : cases) {
        Type(c.typed);
        D(21);
        EXPECT_EQ(Note().rfind(c.note, 0), 0u) << c.typed << ": " << Note();
        // The log gives a number for the reason, 1 for format, 2 for maximum and 3 for minimum,
        // followed by the typed digits read as a plain number, so "0000" appears as 0.
        EXPECT_NE(LogText().find(c.suffix), std::string::npos) << c.suffix;
    }
    EXPECT_EQ(Revisions.PendingBlock, -1);
}

// The first three cases are accepted and differ only in the reason given. In the last, 10 minutes
// remain, below the airline's EteDenyMin of 30, so dispatch denies the request.
TEST_F(BlockTimeTest, ExecAsksDispatchAndTheReplyFollowsTheReason) {
    struct Case {
        int groundDelay, atcDelay, ete;
        int type, action;
        const char* line2;
    } cases[] = {
        {1, 0, 100, 1, 1, "DUE TO GROUND DELAY"},
        {0, 1, 100, 1, 1, "DUE TO ATC DELAY"},
        {0, 0, 100, 1, 1, ""},
        {0, 0, 10, 2, 0, "TOO CLOSE TO DESTINATION"},
    };
    for (const Case& c : cases) {
        Requests.GroundDelay = c.groundDelay;
        NavWatch.ATCDelay = c.atcDelay;
        NavWatch.HoldCount = c.atcDelay;
        Requests.EteMinutes = c.ete;
        // The EXEC of the previous case raised the base to the time it asked for, so each case has
        // to start from 120 again.
        Requests.RevisionBase = 120;
        DelayedReply = {};
        Show(24);
        // Asking for exactly the maximum shows that the limit itself is allowed. A maximum of 135
        // minutes, for example, would be typed as "0215".
        const int wanted = Revisions.BlockMax;
        char typed[32];
        std::snprintf(typed, sizeof typed, "%02d%02d", wanted / 60, wanted % 60);
        Type(typed);
        D(21);
        ASSERT_EQ(Revisions.PendingBlock, wanted) << Note();
        EXPECT_EQ(DeviceShell.ExecLamp, 1);
        D(3);
        EXPECT_EQ(DeviceShell.ExecLamp, 0);
        EXPECT_EQ(Pages.PageId, 23);
        EXPECT_EQ(Requests.RevisionBase, wanted);
        // The 100 corresponds to OpenFlight.ETE from SetUp, not to c.ete: the last case has 10
        // there and still expects the same difference.
        EXPECT_EQ(Requests.RevisionMinutes, wanted - 100);   // no minutes flown yet
        ASSERT_EQ(DelayedReply.pending, 1);
        EXPECT_EQ(DelayedReply.type, c.type);
        EXPECT_EQ(DelayedReply.action, c.action);
        EXPECT_STREQ(DelayedReply.line1, c.type == 1 ? "BLOCK TIME REVISION ACCEPTED" : "BLOCK TIME REVISION DENIED");
        EXPECT_STREQ(DelayedReply.line2, c.line2);
        EXPECT_GE(DelayedReply.delay, 15);
        EXPECT_LT(DelayedReply.delay, 35);
        // Sending the request uses up the ATC delay and the hold count, so they cannot justify a
        // second revision.
        EXPECT_EQ(NavWatch.ATCDelay, 0);
        EXPECT_EQ(NavWatch.HoldCount, 0);
    }
}

TEST_F(BlockTimeTest, ExecBeyondTheMaximumOpensRequestDelayAndNothingTypedSendsNothing) {
    // Nothing has been accepted since SetUp, so EXEC sends no request and stays on the page.
    D(3);
    EXPECT_EQ(DelayedReply.pending, 0);
    EXPECT_EQ(Pages.PageId, 24);
    // Written directly because the entry key refuses anything above BlockMax.
    Revisions.PendingBlock = Revisions.BlockMax + 30;
    D(3);
    EXPECT_EQ(Pages.PageId, 27);
    EXPECT_EQ(DelayedReply.pending, 0);
}

// ------------------------------------------------------------ Divert Request

class DivertTest : public ReviseEnv {
protected:
    void SetUp() override {
        ReviseEnv::SetUp();
        LinkInputs.Stage = LinkInputs.ActualStage = 4;
        std::strcpy(CurrentFlight.Alternate, "KSEA");
        Airline.LandVisibility = 1600;
        Airline.LandMaxWind = 30;
        Airline.LandCeiling = 200;
        // The snapshot is well inside the landing limits above it, so by default there is no
        // weather reason to divert. Tests that want one lower a single value.
        OpenFlight.SnapFlag = 1;
        OpenFlight.SnapVis = 9999;
        OpenFlight.SnapWind = 5;
        OpenFlight.SnapCeil = 5000;
        Show(25);
    }
};

TEST_F(DivertTest, TypedAirportIsCheckedAndExecMakesItTheAlternate) {
    // The alternate stands at the right edge of the row: its four letters must be the last four
    // characters.
    EXPECT_EQ(Row(12).find("KSEA"), Row(12).size() - 4);
    Type("ZZZZ");
    D(22);
    EXPECT_EQ(Note(), "NOT IN DATABASE");
    EXPECT_EQ(DeviceShell.ExecLamp, 0);
    Type("KBFI");
    D(22);
    EXPECT_EQ(DeviceShell.ExecLamp, 1);
    EXPECT_EQ(Revisions.DivertIndex, 2);
    // While the lamp is lit only CANCEL and EXEC answer.
    EXPECT_EQ(Lsk(9), 0);
    EXPECT_EQ(Lsk(10), 0);
    EXPECT_EQ(Lsk(11), 0);
    // EXEC has code 4 on this page, unlike the 1 of Revise Flight and the 3 of Revise Block Time.
    EXPECT_EQ(Pages.LskActionMap.slots[3], 4);
    D(4);
    EXPECT_STREQ(CurrentFlight.Alternate, "KBFI");
    EXPECT_EQ(DeviceShell.ExecLamp, 0);
    EXPECT_EQ(Lsk(10), 33);
}

// When several reasons apply, one wins: smoke comes before a fault and a fault before weather. The
// third case has visibility 800, below the limit of 1600, together with a fault and yields AM; the
// fourth adds smoke to a fault and yields AC.
TEST_F(DivertTest, DivertChoosesItsCodeAndAsksDispatch) {
    struct Case {
        int snapVis, faultAlt, smoke;
        const char* code;
        const char* shown;
    } cases[] = {
        {9999, 0, 0, "AO", nullptr},
        {800, 0, 0, "AW", "(WX - Authorized)"},
        {800, 1, 0, "AM", "(Fault - Authorized)"},
        {9999, 1, 1, "AC", "(Mech/Med - Authorized)"},
    };
    for (const Case& c : cases) {
        OpenFlight.SnapVis = c.snapVis;
        OpenFlight.FaultAlt = c.faultAlt;
        Environment.SmokeInProgress = c.smoke;
        // Cleared for each case so that a code or reply from the one before cannot satisfy the
        // checks.
        Requests.PendingCode[0] = '\0';
        DelayedReply = {};
        Show(25);
        if (c.shown) EXPECT_TRUE(Shows(c.shown)) << c.code;
        else EXPECT_FALSE(Shows("(WX - Authorized)"));
        D(33);
        EXPECT_STREQ(Requests.PendingCode, c.code);
        EXPECT_EQ(Requests.DiversionAccepted, 1);
        EXPECT_EQ(Revisions.DiversionFlag, 1);
        EXPECT_EQ(CurrentFlight.AlternateIndex, 0);
        EXPECT_STREQ(DelayedReply.line1, "DIVERSION TO KSEA ACCEPTED");
        EXPECT_EQ(DelayedReply.action, 3);
        EXPECT_EQ(Pages.PageId, 23);
    }
}

TEST_F(DivertTest, AContaminatedDestinationRunwayAuthorisesAWeatherDiversion) {
    // The snapshot still shows good weather, so the runway state alone must bring about the
    // authorisation.
    DestinationWeather.RunwayState = 2;   // braking reported fair
    Show(25);
    EXPECT_TRUE(Shows("(WX - Authorized)"));
    D(33);
    EXPECT_STREQ(Requests.PendingCode, "AW");
    DestinationWeather.RunwayState = 0;
}

// An airport typed on an earlier visit (or a Revise Flight edit never
// applied) is not offered again: the request starts from the alternate.
TEST_F(DivertTest, TheFlightMenuOpensTheRequestOnTheFlightsAlternate) {
    std::strcpy(Revisions.Pending.RevisedAlternate, "KBFI");
    // The way in matters: choosing the request from the menu drops the old entry, whereas showing
    // page 25 directly keeps it, as the next test relies on.
    Show(23);
    D(2);
    ASSERT_EQ(Pages.PageId, 25);
    EXPECT_EQ(Revisions.Pending.RevisedAlternate[0], '\0');
    EXPECT_EQ(Row(12).find("KSEA"), Row(12).size() - 4) << Row(12);
}

// DiversionAccepted tells the requests apart: 2 for a refuel stop, 1 for a diversion and 0 after a
// cancel.
TEST_F(DivertTest, RefuelStopCarriesNoCodeAndCancelClearsTheRequest) {
    Type("KBFI");
    D(22);
    // EXEC must come first, since it makes KBFI the alternate, and the refuel request goes to the
    // alternate.
    D(4);
    D(16);
    EXPECT_EQ(Requests.PendingCode[0], '\0');
    EXPECT_EQ(Requests.DiversionAccepted, 2);
    EXPECT_EQ(CurrentFlight.AlternateIndex, 2);
    EXPECT_STREQ(DelayedReply.line1, "REFUEL AT KBFI ACKNOWLEDGED");
    Show(25);
    D(33);
    ASSERT_EQ(Requests.DiversionAccepted, 1);
    Show(25);
    D(9);
    EXPECT_EQ(Requests.PendingCode[0], '\0');
    EXPECT_EQ(Requests.DiversionAccepted, 0);
    EXPECT_EQ(Revisions.DiversionFlag, 0);
    // Cancelling withdraws the request only; the airport typed earlier stays in the field.
    EXPECT_STREQ(Revisions.Pending.RevisedAlternate, "KBFI");
    EXPECT_EQ(Pages.PageId, 23);
}

}  // namespace
