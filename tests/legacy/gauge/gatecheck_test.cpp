// The ready-to-load and ready-to-unload check lists.
#include <string>

#include <filesystem>
#include <fstream>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/flightgen.h"
#include "legacy/common/logbook.h"
#include "legacy/common/loading.h"
#include "legacy/common/planning.h"
#include "legacy/gauge/failures.h"
#include "legacy/gauge/gatecheck.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/stages.h"
#include "legacy/common/loading.h"
#include "legacy_env.h"

namespace {

// Engines 1..n burning, the rest not.
void Engines(int n) {
    for (int i = 1; i <= 4; ++i) sim::SetVar('A', "GENERAL ENG COMBUSTION", i, i <= n ? 1.0 : 0.0, "bool");
}

using namespace legacy;

constexpr int64_t Midnight = 1717977600000;   // 2024-06-10 00:00 UTC, local at zone 0

class GateCheckTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        GaugeModuleInit();
        ResetGateCheck();
        Performance = LegacyAircraftPlanning{};
        Airline = LegacyAirline{};
        Plan = LegacyPlannedFlight{};
        CurrentFlight = FlightRecord{};
        Aircraft = LegacyAircraftConfig{};
        ResetFailures();
        Load.OverrideReady = FlightPages.LoadingComplete = 0;
        // A jet at the gate: brake set, doors closed, power on, standing.
        Aircraft.EngineType = 1;
        sim::SetVar('A', "BRAKE PARKING POSITION", 0, 1, "bool");
        sim::SetVar('A', "EXIT OPEN", 0, 0, "percent");
        sim::SetVar('A', "ELECTRICAL MASTER BATTERY", 0, 1, "bool");
        sim::SetVar('A', "GROUND VELOCITY", 0, 0, "knots");
    }
    void TearDown() override {
        Load.OverrideReady = FlightPages.LoadingComplete = 0;
        ResetFailures();
        Airline = LegacyAirline{};
        CurrentFlight = FlightRecord{};
        FlightTable = LegacyFlightTable{};
        LegacyEnv::TearDown();
    }
    static std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (int i = 0; i < CurrentChecklist.Count; ++i) lines.emplace_back(CurrentChecklist.Lines[i].Text);
        return lines;
    }
};

using Texts = std::vector<std::string>;

TEST_F(GateCheckTest, JetWithEnginesRunningAndDoorsClosed) {
    Engines(2);
    EXPECT_EQ(ReadyToLoad(), CheckEngines | CheckDoors);
    EXPECT_EQ(Lines(), (Texts{"- Shut down all engines", "- Open the main doors"}));
    EXPECT_STREQ(GateCheck.DepartureStatus, "No dep time!");

    // A piston aircraft's running engine is no item; open doors neither.
    Aircraft.EngineType = 0;
    sim::SetVar('A', "EXIT OPEN", 0, 100, "percent");
    EXPECT_EQ(ReadyToLoad(), 0);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(GateCheckTest, PassengerDoorsOpenOncePerFlight) {
    Performance.Attendants = 2;
    Performance.ServiceKind = 2;
    Plan.Passengers = 40;
    EXPECT_EQ(ReadyToLoad(), CheckDoors);
    EXPECT_EQ(Lines(), (Texts{"- Doors being opened"}));
    EXPECT_TRUE(KeySent(ExitToggleEvent));
    RecordedKeys().clear();
    // Still closed (the toggle opened it in the simulator): no second toggle.
    sim::SetVar('A', "EXIT OPEN", 0, 0, "percent");
    EXPECT_EQ(ReadyToLoad(), CheckDoors);
    EXPECT_FALSE(KeySent(ExitToggleEvent));
    // The next flight opens it again, whatever the last one's loading page said.
    FlightPages.LoadingComplete = 1;
    ClearFlight();
    sim::SetVar('A', "EXIT OPEN", 0, 0, "percent");
    ReadyToLoad();
    EXPECT_TRUE(KeySent(ExitToggleEvent));
    // The loading page's READY, or a no-load aircraft, asks for no door.
    sim::SetVar('A', "EXIT OPEN", 0, 0, "percent");
    FlightPages.LoadingComplete = 1;   // the loading page found all READY
    EXPECT_EQ(ReadyToLoad(), 0);
    // Not on the flight after it.
    ClearFlight();
    sim::SetVar('A', "EXIT OPEN", 0, 0, "percent");
    EXPECT_EQ(ReadyToLoad() & CheckDoors, CheckDoors);
}

TEST_F(GateCheckTest, BrakeMotionAndPower) {
    sim::SetVar('A', "BRAKE PARKING POSITION", 0, 0, "bool");
    sim::SetVar('A', "GROUND VELOCITY", 0, 3, "knots");
    sim::SetVar('A', "ELECTRICAL MASTER BATTERY", 0, 0, "bool");
    sim::SetVar('A', "EXIT OPEN", 0, 100, "percent");
    Performance.Attendants = 1;
    EXPECT_EQ(ReadyToLoad(), CheckBrake | CheckMoving | CheckPower);
    EXPECT_EQ(Lines(), (Texts{"- Set your parking brake", "- Stop the Aircraft", "- Power up the Aircraft"}));
    Engines(1);
    EXPECT_EQ(ReadyToUnload(), CheckEngines | CheckBrake | CheckMoving);
    EXPECT_EQ(Lines(), (Texts{"- Shut down all engines", "- Set your parking brake", "- Stop the aircraft"}));

    // At the arrival the brake is read afresh, not taken from the last
    // loading check before the flight.
    Engines(0);
    sim::SetVar('A', "GROUND VELOCITY", 0, 0, "knots");
    sim::SetVar('A', "BRAKE PARKING POSITION", 0, 1, "bool");
    ReadyToLoad();
    sim::SetVar('A', "BRAKE PARKING POSITION", 0, 0, "bool");
    EXPECT_EQ(ReadyToUnload(), CheckBrake);
    sim::SetVar('A', "BRAKE PARKING POSITION", 0, 1, "bool");
    EXPECT_EQ(ReadyToUnload(), 0);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(GateCheckTest, GateReadyCountsBackFromTheDepartureAcrossMidnight) {
    struct Case {
        int departure, ready, now, wait;
    } cases[] = {
        {10, 30, 23 * 3600 + 30 * 60, 600},    // 40 min before 00:10, ready 30 before
        {10, 30, 23 * 3600 + 45 * 60, -300},
        {10, 30, 23 * 3600 + 40 * 60, 0},
        {10, 30, 5 * 60, -1500},               // after midnight, before departure
        {10, 30, 15 * 60, 0},                  // departure passed: ready
        {1200, 10, 11 * 3600 + 49 * 60 + 30, 30},
        {1200, 10, 13 * 3600, 0},
        {2000, 10, 7 * 3600, 46200},           // the gate opens at 19:50 the same day
    };
    for (const Case& c : cases) {
        const int w = GateWaitSeconds(c.departure, c.ready, c.now);
        if (c.wait > 0)
            EXPECT_EQ(w, c.wait) << c.departure << " at " << c.now;
        else
            EXPECT_LE(w, 0) << c.departure << " at " << c.now;
    }
}

TEST_F(GateCheckTest, GateNotReadyLines) {
    sim::SetVar('A', "EXIT OPEN", 0, 100, "percent");
    Plan.DepartureTime = 10;
    CurrentFlight.Arrival = 45;
    Airline.ScoreLocal = 1;
    Airline.GateReady = 30;
    win::UseVirtualClock(Midnight + (23 * 3600 + 30 * 60) * 1000LL);
    EXPECT_EQ(ReadyToLoad(), CheckGate);
    EXPECT_EQ(Lines(), (Texts{"- Gate not ready (11 min)"}));
    EXPECT_STREQ(GateCheck.DepartureStatus, "");
    win::UseVirtualClock(Midnight + (23 * 3600 + 39 * 60 + 30) * 1000LL);
    EXPECT_EQ(ReadyToLoad(), CheckGate);
    EXPECT_EQ(Lines(), (Texts{"- Gate not ready (30 secs)"}));
    win::UseVirtualClock(Midnight + (23 * 3600 + 45 * 60) * 1000LL);
    EXPECT_EQ(ReadyToLoad(), 0);
    // After midnight, still before the departure: ready, not 23 hours away.
    win::UseVirtualClock(Midnight + 86400000LL + 5 * 60 * 1000LL);
    EXPECT_EQ(ReadyToLoad(), 0);
}

// The airline file's keys and the schedule's times reach the gate line:
// a 0010 departure of an expanded schedule leg, gate ready 30 minutes
// before, is 11 minutes away at 23:30; without SCORELOCAL, or with no
// arrival time on the leg, there is no departure time to go by.
TEST_F(GateCheckTest, GateLineFollowsTheAirlineFileAndTheSchedulesLeg) {
    sim::SetVar('A', "EXIT OPEN", 0, 100, "percent");
    std::filesystem::create_directories(c / "SIM/Skyhollow/Airlines");
    std::ofstream(c / "SIM/Skyhollow/Airlines/SKH.cfg") << "NAME=Skyhollow Air\nSCORELOCAL=1\nGATEREADY=30\n";
    std::ofstream(c / "SIM/Skyhollow/Airlines/OFF.cfg") << "NAME=Skyhollow Air\nSCORELOCAL=0\nGATEREADY=30\n";
    FlightTable = LegacyFlightTable{};
    FlightTable.Count = 2;
    FlightTable.Rows[0].Flight = 101;
    FlightTable.Rows[0].Departure = 10;
    FlightTable.Rows[0].Arrival = 115;
    FlightTable.Rows[1] = FlightTable.Rows[0];
    FlightTable.Rows[1].Arrival = -1;   // no expansion line

    ASSERT_EQ(LoadAirline("SKH"), 1);
    SelectFlightRow(0);
    win::UseVirtualClock(Midnight + (23 * 3600 + 30 * 60) * 1000LL);
    EXPECT_EQ(ReadyToLoad(), CheckGate);
    EXPECT_EQ(Lines(), (Texts{"- Gate not ready (11 min)"}));
    EXPECT_STREQ(GateCheck.DepartureStatus, "");

    SelectFlightRow(1);
    EXPECT_EQ(ReadyToLoad(), 0);
    EXPECT_STREQ(GateCheck.DepartureStatus, "No dep time!");

    ASSERT_EQ(LoadAirline("OFF"), 1);
    SelectFlightRow(0);
    EXPECT_EQ(ReadyToLoad(), 0);
    EXPECT_STREQ(GateCheck.DepartureStatus, "No dep time!");
}

// A 2000 departure with the gate ready 10 minutes before is 771 minutes
// away at 07:00, not passed.
TEST_F(GateCheckTest, AnEveningDepartureIsNotReadyInTheMorning) {
    sim::SetVar('A', "EXIT OPEN", 0, 100, "percent");
    Plan.DepartureTime = 2000;
    CurrentFlight.Arrival = 2130;
    Airline.ScoreLocal = 1;
    Airline.GateReady = 10;
    win::UseVirtualClock(Midnight + 7 * 3600 * 1000LL);
    EXPECT_EQ(ReadyToLoad(), CheckGate);
    EXPECT_EQ(Lines(), (Texts{"- Gate not ready (771 min)"}));
}

TEST_F(GateCheckTest, FaultsListedUntilTheNonMechanicalOnesAreAccepted) {
    sim::SetVar('A', "EXIT OPEN", 0, 100, "percent");
    // The compass is not a mechanical fault, NAV1 is.
    sim::SetVar('A', "PARTIAL PANEL COMPASS", 0, 1, "bool");
    sim::SetVar('A', "PARTIAL PANEL NAV", 0, 1, "bool");
    EXPECT_EQ(ReadyToLoad(), CheckFaults);
    ASSERT_EQ(CurrentChecklist.Count, 2);
    EXPECT_STREQ(CurrentChecklist.Lines[0].Text, "- Magnetic Compass INOP *");
    EXPECT_EQ(CurrentChecklist.Lines[0].Severity, 1);
    EXPECT_STREQ(CurrentChecklist.Lines[1].Text, "- NAV1 INOP");
    EXPECT_EQ(CurrentChecklist.Lines[1].Severity, 0);

    // Accepted: the non-mechanical one is left out, detection stays off.
    Load.OverrideReady = 1;   // key 2 of the Ready to Load page
    sim::SetVar('A', "PARTIAL PANEL NAV", 0, 0, "bool");
    EXPECT_EQ(ReadyToLoad(), 0);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Options.DisableIffd, 1);
    // The next flight lists it again until the pilot accepts it anew.
    ClearFlight();
    EXPECT_EQ(ReadyToLoad(), CheckFaults);
    EXPECT_FALSE(Lines().empty());
    Load.OverrideReady = 1;

    // A fault the aircraft itself reports, unknown to the table.
    sim::SetVar('A', "PARTIAL PANEL COMPASS", 0, 0, "bool");
    sim::SetLVar("ORVOFault", 9999);
    EXPECT_EQ(ReadyToLoad(), CheckFaults);
    EXPECT_EQ(Lines(), (Texts{"- Mech Fault 9999 Detected"}));
}

} // namespace
