// The EMERGENCY page: the status code PROCEED chooses, the end of the
// flight written once, and the attendant's sequence it starts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/device/actions.h"
#include "engine/device/device_env.h"
#include "engine/device/pages.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/steps.h"
#include "engine/state/aircraft.h"
#include "engine/state/career.h"
#include "engine/state/departure.h"
#include "engine/state/dispatch.h"
#include "engine/state/emergency.h"
#include "engine/state/failures.h"
#include "engine/state/flightrecord.h"
#include "engine/state/airportconditions.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/worldinputs.h"

namespace {

// Puts the shared globals into one known flight: airborne at 30000 ft, stage 4, 80 passengers, two
// attendants, page 36 drawn. Tests change the globals, act through D(), and read back flight
// state, log text and the page. The state outlives a test body, so SetUp must set what a test
// depends on, and loops call it again for a clean start. The fixtures for pages 48 and 47 run this
// SetUp first and then add their own.
class EmergencyPageTest : public DeviceEnv {
protected:
    void SetUp() override {
        DeviceEnv::SetUp();
        ResetCareerState();
        ResetEmergencyState();
        ResetFailureState();
        Crew = CrewFlightState{};
        std::memset(&Monitor, 0, sizeof Monitor);
        VoiceQueue = VoiceQueueState{};
        // These two follow the value reset, which would otherwise overwrite them. Entries are
        // indexed from 0, so -1 matches none of them.
        VoiceQueue.Qmax = VoiceQueueAdmit;
        VoiceQueue.NowPlaying = -1;
        Pages.DeviceOn = 1;
        Pages.AirlineMode = 1;
        Pages.OfflineMode = 0;
        DeviceShell.EmergencyDeclared = 0;
        OpenFlight.EmergencyState = 0;
        OpenFlight.Code[0] = '\0';
        Requests.FlightEndWritten = 0;
        std::strcpy(CurrentFlight.Destination, "");
        Monitor.OnGround = 0;
        Monitor.AGL = 30000;
        Monitor.PaxServiceAltitude = 10000;
        LinkInputs.Stage = LinkInputs.ActualStage = 4;
        Plan.PaxCount = 80;
        Plane.PlaneAttendants = 2;
        FlightType = 2;
        // Drawn last, because the page is built from the state set above. A test that changes that
        // state afterwards must render again.
        SetPage(36);
        RenderPage();
    }
    // Resumes one character after each hit, so overlapping matches count too: "aa" is found twice
    // in "aaa". The tests use it to tell one log entry from two, which a plain find cannot do.
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
        return n;
    }
    // Looks at the first Count entries and no further. That is why a test can set VoiceQueue.Count
    // to 0 to forget earlier clips without clearing them.
    static bool Queued(const char* clip) {
        for (int i = 0; i < VoiceQueue.Count; ++i)
            if (std::strcmp(VoiceQueue.Entries[i].Clip, clip) == 0) return true;
        return false;
    }
};

TEST_F(EmergencyPageTest, ProceedInTheAirChoosesTheCode) {
    // Neither failure nor damage gives CP, and either one alone gives CM. A worsened medical case
    // gives CE and wins over the others, as the last row with all three set shows.
    struct Case {
        int detected, damaged, medicalWorse;
        const char* code;
    } cases[] = {{0, 0, 0, "CP"}, {1, 0, 0, "CM"}, {0, 1, 0, "CM"}, {0, 0, 1, "CE"}, {1, 1, 1, "CE"}};
    for (const Case& c : cases) {
        // The previous case's key press left page 48, a declared emergency and a code behind. The
        // inputs are set after this call because it resets them.
        SetUp();
        Failures.DetectedCount = c.detected;
        Crew.ControlsDamaged = c.damaged;
        Emergencies.MedicalWorse = c.medicalWorse;
        // Starts above zero so that the check for 0 below proves the key press cleared it.
        Crew.PassengersNotServed = 40;
        D(1);
        EXPECT_STREQ(OpenFlight.Code, c.code) << c.detected << c.damaged << c.medicalWorse;
        EXPECT_EQ(Crew.PassengersNotServed, 0);
        EXPECT_EQ(OpenFlight.CabinResponse, 2);
        EXPECT_EQ(OpenFlight.EmergencyState, 1);
        EXPECT_EQ(DeviceShell.EmergencyDeclared, 1);
        EXPECT_EQ(Pages.PageId, 48);
    }
}

TEST_F(EmergencyPageTest, ProceedTwiceWritesTheEndOnce) {
    D(1);
    // The first press moved on to page 48. Just the page is put back, without SetUp, so the second
    // press meets the emergency state the first one left.
    SetPage(36);
    RenderPage();
    D(1);
    EXPECT_EQ(Count(LogText(), "WCLABAF(3)"), 1);
}

TEST_F(EmergencyPageTest, ProblemAtOnceAndDescentNineRunsBelowTheServiceHeight) {
    D(1);
    // Forgets what the key press may have queued, so PRBLEM has to come from the first sequence
    // step.
    VoiceQueue.Count = 0;
    EmergencySequenceStep();
    EXPECT_TRUE(Queued("PRBLEM"));
    // One foot under PaxServiceAltitude plus 1000, that is 10000 + 1000 - 1.
    Monitor.AGL = 10999;
    // The first step at the lower height. Eight more follow in the loop without EMERDS, and the
    // one after the loop queues it, which makes ten calls at this height.
    EmergencySequenceStep();
    VoiceQueue.Count = 0;
    for (int run = 1; run < 9; ++run) {
        EmergencySequenceStep();
        ASSERT_FALSE(Queued("EMERDS")) << run;
    }
    EmergencySequenceStep();
    EXPECT_TRUE(Queued("EMERDS"));
}

TEST_F(EmergencyPageTest, ProceedOnTheGroundOrdersTheEvacuation) {
    Monitor.OnGround = 1;
    // SetUp drew the airborne page, so it is drawn again for the ground. The same key now gives
    // state 5 and log entry (4) instead of state 1 and entry (3).
    RenderPage();
    D(1);
    EXPECT_EQ(OpenFlight.EmergencyState, 5);
    EXPECT_EQ(Boarding.UnloadRequested, 1);
    EXPECT_EQ(Count(LogText(), "WCLABAF(4)"), 1);
}

// ---------------------------------------------------------------- page 48

class EmergencyLandingPageTest : public EmergencyPageTest {
protected:
    void SetUp() override {
        EmergencyPageTest::SetUp();
        // The base SetUp leaves these alone. An evacuation or applause from an earlier test would
        // otherwise change the keys and counts checked here.
        Boarding = BoardingState{};
        WeatherHolds.ApplausePending = WeatherHolds.ApplausePlayed = 0;
        OpenFlight.PAX = 80;
        LinkInputs.GroundSpeed = 0;
    }
    // Gives the action number bound to a line key, with 0 for a key that does nothing.
    static int Key(int index) { return Pages.LskActionMap.lsk[index]; }
    static void Show48() {
        SetPage(48);
        RenderPage();
    }
    // Stopped on the ground after the emergency landing.
    static void Landed(int pax) {
        // The page is drawn at the end, after the passenger count and speed that decide its keys.
        // A caller that changes state afterwards has to draw it again.
        OpenFlight.PAX = pax;
        Monitor.OnGround = 1;
        LinkInputs.GroundSpeed = 0;
        LinkInputs.ActualStage = 5;
        std::strcpy(Monitor.OffText, "03-JUN-24 14:10Z");
        Show48();
    }
};

TEST_F(EmergencyLandingPageTest, OnTheGroundTheKeysFollowThePassengersLeft) {
    Landed(0);
    EXPECT_TRUE(Shows("Ready to Close Flight"));
    EXPECT_EQ(Key(11), 1) << "CABIN SECURE> at once without passengers";
    EXPECT_EQ(Key(10), 0);
    Landed(80);
    EXPECT_EQ(Key(10), 5);
    EXPECT_EQ(Key(11), 0);
    D(5);
    EXPECT_EQ(OpenFlight.EmergencyState, 5);
    EXPECT_EQ(Boarding.UnloadRequested, 1);
    EXPECT_EQ(Boarding.Evacuation, 1);
    EXPECT_EQ(Pages.PageId, 48);
    EXPECT_TRUE(Shows("Evacuation in Progress"));
    EXPECT_TRUE(Shows("PAX Remaining: 80"));
    EXPECT_EQ(Key(11), 0);
    // The page shows PAX minus Unloaded, here 80 - 80 = 0. OpenFlight.PAX itself stays at 80, and
    // the zero remainder is what binds CABIN SECURE again.
    Boarding.Unloaded = 80;
    RenderPage();
    EXPECT_TRUE(Shows("PAX Remaining: 0"));
    EXPECT_EQ(Key(11), 1);
    // Moving, nothing may be closed.
    LinkInputs.GroundSpeed = 12;
    RenderPage();
    EXPECT_TRUE(Shows("Emergency Stop Pending"));
    EXPECT_EQ(Key(11), 0);
    // With no key bound while moving, the action itself must also be refused, so the page stays
    // 48.
    D(1);
    EXPECT_EQ(Pages.PageId, 48);
}

TEST_F(EmergencyLandingPageTest, CabinSecureAfterAFlightLogsItAndOnlyUnevacuatedPassengersApplaud) {
    for (int evacuated : {0, 1}) {
        SetUp();
        Landed(evacuated ? 0 : 80);
        // Landed has already drawn the page with the old state, hence the second Show48 before the
        // key press.
        if (evacuated) OpenFlight.EmergencyState = 5;
        Show48();
        D(1);
        EXPECT_EQ(Pages.PageId, 10) << evacuated;
        EXPECT_NE(LogText().find("O1:03-JUN-24 14:10Z"), std::string::npos);
        EXPECT_NE(LogText().find("EL-SL"), std::string::npos);
        EXPECT_EQ(Monitor.SuccessfulLanding, 1);
        EXPECT_EQ(Monitor.ServiceExcused, 1);
        EXPECT_EQ(DeviceShell.EmergencyDeclared, 1);
        EXPECT_EQ(WeatherHolds.ApplausePending, evacuated ? 0 : 1) << evacuated;
    }
}

TEST_F(EmergencyLandingPageTest, CabinSecureWithoutAFlightClosesItAsAMechanicalCancellation) {
    OpenFlight.PAX = 0;
    Monitor.OnGround = 1;
    LinkInputs.Stage = LinkInputs.ActualStage = 3;
    LinkInputs.Alp = 0;
    // A greatest height of 20 in stage 3 stands for an aircraft that never flew. The log then
    // lacks EL-SL and the service is not excused, unlike after a real landing.
    Monitor.MaxAGL = 20;
    Show48();
    D(1);
    EXPECT_STREQ(OpenFlight.Code, "CM");
    EXPECT_NE(LogText().find("NLG"), std::string::npos);
    EXPECT_EQ(LogText().find("EL-SL"), std::string::npos);
    EXPECT_EQ(Monitor.SuccessfulLanding, 1);
    EXPECT_EQ(Monitor.ServiceExcused, 0);
    EXPECT_EQ(WeatherHolds.ApplausePending, 0);
    const std::string log = LogText();
    // Either line passes: the test asks that location 09 was reached, not which way the write
    // went.
    EXPECT_TRUE(log.find("Writelog(0) Location 09") != std::string::npos ||
                log.find("ERROR - Writelog() Location 09 not called!") != std::string::npos);
    EXPECT_EQ(Pages.PageId, 10);
}

TEST_F(EmergencyLandingPageTest, InTheAirRangeAndWeightAreColouredAgainstTheAirports) {
    AirportTable.Count = 1;
    std::strcpy(AirportTable.Icao[0], "KPDX");
    AirportTable.Lat[0] = 45.5905;
    AirportTable.Lon[0] = -122.5930;
    std::strcpy(CurrentFlight.Destination, "KPDX");
    Monitor.AircraftLatitude = 47.4436;   // about 113 nm north
    Monitor.AircraftLongitude = -122.3016;
    Plane.PlaneMaxLandingWeight = 100000;
    struct Case {
        // The airport is more than 100 nm away, so 500 covers the distance and 50 does not. A
        // range of 0 counts as unknown and gives N/A, also in red.
        int range;
        const char* rangeText;
        int rangeColour;
    } cases[] = {{500, "Range   :", ColourGreen}, {50, "Range   :", ColourRed}, {0, " Range   : N/A   ", ColourRed}};
    for (const Case& c : cases) {
        Requests.EnduranceDistance = c.range;
        Show48();
        EXPECT_TRUE(Shows("Emergency Landing Pending"));
        EXPECT_NE(Row(8).find("Dest  :     KPDX"), std::string::npos) << Row(8);
        EXPECT_NE(Row(10).find("Dist  :"), std::string::npos) << Row(10);
        bool found = false;
        for (int i = 0; i < DisplayList.count; ++i) {
            const DisplayItem& it = DisplayList.items[i];
            // rfind with position 0 is a test for a prefix. The N/A text begins with a space, so
            // it needs its own prefix in the table.
            if (it.row != 12 || std::string(it.text).rfind(c.rangeText, 0) != 0) continue;
            found = true;
            EXPECT_EQ(it.colour, c.rangeColour) << c.range;
        }
        EXPECT_TRUE(found) << c.range << " " << Row(12);
        for (int k = 0; k < LskCount; ++k) EXPECT_EQ(Key(k), 0) << k;
    }
}

// ---------------------------------------------------------------- page 47

class FailureTestPageTest : public EmergencyPageTest {
protected:
    void SetUp() override {
        EmergencyPageTest::SetUp();
        // Emptied so that a single key press can be checked as exactly one entry in the list.
        ActiveFaultList = ActiveFaultListState{};
        FailureTest = FailureTestPageState{};
        Pages.FlightFailure = Pages.FailureTripped = 0;
        SimWrites.LastActionCode = SimWrites.LastActionNumber = 0;
        SetPage(47);
        RenderPage();
    }
    // The last decimal digit of CodeAndChannels is not part of the code, so dividing by 10 drops
    // it: 4003 would give 400. Returns -1 when no row has the code, which callers must check
    // before indexing.
    static int RowOf(int code) {
        for (int i = 0; i < FailureRowCount; ++i)
            if (FailureTable[i].CodeAndChannels / 10 == code) return i;
        return -1;
    }
};

TEST_F(FailureTestPageTest, TheRowWrapsBothWays) {
    EXPECT_TRUE(Shows("Pending"));
    // From row 0 the step back lands on the last row, and action 2 then steps from there to row 0.
    D(1);
    EXPECT_EQ(FailureTest.FailureTestIndex, FailureRowCount - 1);
    char text[32];
    std::snprintf(text, sizeof text, "Fault Code: %d", FailureTable[FailureRowCount - 1].CodeAndChannels / 10);
    EXPECT_TRUE(Shows(text));
    D(2);
    EXPECT_EQ(FailureTest.FailureTestIndex, 0);
}

TEST_F(FailureTestPageTest, FailAndTriggerMarkTheFailureAndOnlyTriggerSendsIt) {
    const int leak = RowOf(400);
    ASSERT_GE(leak, 0);
    // Picks a row that is not the leak's, whichever place the leak has in the table. The leak sets
    // FuelLeakTank instead of ForcedFailure, so it needs a case of its own.
    int other = leak == 0 ? 1 : 0;
    struct Case {
        int row, key;
        int forced, leakTank, sent;
    } cases[] = {
        {leak, 4, 0, 1, 0},
        {other, 4, FailureTable[other].CodeAndChannels / 10, 0, 0},
        {other, 3, 0, 0, FailureTable[other].CodeAndChannels / 10},
    };
    for (const Case& c : cases) {
        SetUp();
        Failures.ForcedFailure = 0;
        Failures.FuelLeakTank = 0;
        // Set after SetUp, which resets the row index to its default.
        FailureTest.FailureTestIndex = c.row;
        const int code = FailureTable[c.row].CodeAndChannels / 10;
        D(c.key);
        EXPECT_EQ(Failures.ForcedFailure, c.forced) << code;
        EXPECT_EQ(Failures.FuelLeakTank, c.leakTank) << code;
        EXPECT_EQ(SimWrites.LastActionCode, c.sent) << code;
        EXPECT_EQ(Pages.FlightFailure, code);
        EXPECT_EQ(Pages.FailureTripped, 1);
        ASSERT_EQ(ActiveFaultList.Count, 1);
        // The fault list stores the code plus 1000, so failure 400 appears as 1400.
        EXPECT_EQ(ActiveFaultList.Codes[0], 1000 + code);
        EXPECT_EQ(FailureTest.FailureTestSent, 1);
        EXPECT_NE(Row(6).find("Sent! Code="), std::string::npos) << Row(6);
    }
    // Stepping to another row takes the "Sent!" text away again.
    D(2);
    EXPECT_TRUE(Shows("Pending"));
    D(9);
    EXPECT_EQ(Pages.PageId, 58);
}

}  // namespace
