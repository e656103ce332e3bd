// The readiness checks' lines and bits, the full checklist and the exit
// sequencer's key events.
#include <gtest/gtest.h>

#include "engine/groundops/arrival.h"
#include "engine/device/keys.h"
#include "engine/groundops/loading.h"
#include "engine/monitor/monitor.h"
#include "engine/state/departure.h"
#include "engine/state/flightinit.h"
#include "engine/state/loadmap.h"
#include "ramp_env.h"

namespace {

// Checks the readiness functions through three outputs: the returned bit mask, the lines in
// Checklist and the marks beside them. SetUp() builds an aircraft that passes the loading check,
// so a test spoils one condition and expects just that bit and line. A check starts its list
// afresh, which is why lines never add up between calls. The exit sequencer tests work on the
// shared Exits record and need Connect() for their key events, with the test itself moving the
// exits through Getters.Exits_open.
class ReadinessTest : public RampEnv {
protected:
    void SetUp() override {
        RampEnv::SetUp();
        SimAircraft.SimEngineType = 1;
        Plane.PlaneExitsInop = 1;
        Plane.PlaneAttendants = 2;
        Engines(2, 0);
        SetSim("(A:BRAKE PARKING POSITION,bool)", 1);
        SetSim("(A:ELECTRICAL MASTER BATTERY,bool)", 1);
        SetSim("(A:SURFACE TYPE,enum)", 4);
        // Times are written as hours and minutes, so 800 is 08:00. The local clock is put at 09:00
        // below, past any gate time, which keeps the gate check quiet.
        CurrentFlight.DepartureTime = 800;
        CurrentFlight.ArrivalTime = 900;
        SetSim("(E:LOCAL TIME,seconds)", 9 * 3600);
    }
};

TEST_F(ReadinessTest, EnginesRunningBlockLoadingOnlyForTurbines) {
    EXPECT_EQ(ReadyToLoad(), 0);
    EXPECT_TRUE(Lines().empty());
    // One engine of two running gives the singular line, both give the plural one; the bit is the
    // same.
    Engines(2, 1);
    EXPECT_EQ(ReadyToLoad(), 0x1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"- Shut down your engine"});
    Engines(2, 2);
    ReadyToLoad();
    EXPECT_EQ(Lines(), std::vector<std::string>{"- Shut down all engines"});
    SimAircraft.SimEngineType = 0;
    EXPECT_EQ(ReadyToLoad(), 0) << "running piston engines never block loading";
    // The bypass is tested with the turbine type and both engines still running, a state that
    // would otherwise block.
    ReadyChecks.ReadyCheckBypass = 1;
    SimAircraft.SimEngineType = 1;
    EXPECT_EQ(ReadyToLoad(), 0);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ReadinessTest, NoBrakeLineOnWaterForHelicoptersOrWithAnInoperativeBrake) {
    SetSim("(A:BRAKE PARKING POSITION,bool)", 0);
    EXPECT_EQ(ReadyToLoad(), 0x4);
    EXPECT_EQ(Lines(), std::vector<std::string>{"- Set your parking brake"});
    // Only the surface changes here while the brake stays released, so the missing line is due to
    // the water alone.
    SetSim("(A:SURFACE TYPE,enum)", 2);
    EXPECT_EQ(ReadyToLoad(), 0);
    SetSim("(A:SURFACE TYPE,enum)", 4);
    SimAircraft.SimEngineType = 3;
    EXPECT_EQ(ReadyToLoad(), 0);
    SimAircraft.SimEngineType = 1;
    Plane.PlaneParkingBrakeInop = 1;
    EXPECT_EQ(ReadyToLoad(), 0);
    EXPECT_EQ(ReadyToUnload(), 0);
}

TEST_F(ReadinessTest, HalfAKnotDoesNotBlock) {
    LinkInputs.GroundSpeed = 0.5;
    EXPECT_EQ(ReadyToLoad(), 0);
    EXPECT_EQ(ReadyToUnload(), 0);
    // The limit itself still passes; blocking starts above 0.5 knots. The two checks word their
    // line differently, with a capital letter in the loading check only.
    LinkInputs.GroundSpeed = 0.6;
    EXPECT_EQ(ReadyToLoad(), 0x8);
    EXPECT_EQ(Lines(), std::vector<std::string>{"- Stop the Aircraft"});
    EXPECT_EQ(ReadyToUnload(), 0x8);
    EXPECT_EQ(Lines(), std::vector<std::string>{"- Stop the aircraft"});
}

TEST_F(ReadinessTest, FaultLinesByTheirRowAndTheDeferralMark) {
    // 100 may be deferred; 702 is an engine failure (row 700), not deferrable.
    ActiveFaultList.Codes[0] = 100;
    ActiveFaultList.Codes[1] = 702;
    ActiveFaultList.Codes[2] = 555;
    ActiveFaultList.Count = 3;
    // Three faults share one bit, so the mask tells that there are faults but not how many. A code
    // without a row is shown by its number.
    EXPECT_EQ(ReadyToLoad(), 0x1000);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"- Magnetic Compass INOP *", "- Engine Failure", "- Mech Fault 555 Detected"}));
    EXPECT_EQ(Checklist.marks[0], 1);
    EXPECT_EQ(Checklist.marks[1], 0);
    ReadyToFly(0);
    // The same deferrable line carries mark 1 in the loading list and 2 in the departure list, so
    // the mark depends on the check that wrote it.
    EXPECT_EQ(Checklist.marks[0], 2);
    // The captain's override drops the deferrable line from both lists.
    ReadyChecks.FaultOverride[1] = 1;
    ReadyToLoad();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"- Engine Failure", "- Mech Fault 555 Detected"}));
    EXPECT_EQ(Options.DisableIffd, 1);
    ReadyToFly(0);
    EXPECT_FALSE(HasLine("- Magnetic Compass INOP *"));
    // With argument 1 the result is 0 although two faults are still active.
    EXPECT_EQ(ReadyToFly(1), 0);
}

TEST_F(ReadinessTest, GateTimeAndTheMissingDepartureTime) {
    Airline.GateReady = 30;
    // Ready at 07:30; 30 s and 90 s before that.
    SetSim("(E:LOCAL TIME,seconds)", 7 * 3600 + 29 * 60 + 30);
    EXPECT_EQ(ReadyToLoad(), 0x400);
    EXPECT_EQ(Lines(), std::vector<std::string>{"- Gate not ready (30 secs)"});
    // Below a minute the line counts seconds. Above, it shows the whole minutes plus one: 90 s is
    // 1 + 1 = 2, and the ten minutes in the next test read as 11.
    SetSim("(E:LOCAL TIME,seconds)", 7 * 3600 + 28 * 60 + 30);
    ReadyToLoad();
    EXPECT_EQ(Lines(), std::vector<std::string>{"- Gate not ready (2 min)"});
    // -1 means that no departure time is known. The gate cannot be judged then, so loading is not
    // blocked and the scratchpad carries the message.
    CurrentFlight.DepartureTime = -1;
    EXPECT_EQ(ReadyToLoad(), 0);
    EXPECT_STREQ(ScratchpadLineText(), "No departure time!");
}

// The gate clock is the flight's own: zulu for a flight whose times are
// zulu, whatever the display setting of the last initialisation.
TEST_F(ReadinessTest, GateTimeReadsTheClockOfTheFlightsTimes) {
    Airline.GateReady = 0;
    SetSim("(E:LOCAL TIME,seconds)", 9 * 3600);
    SetSim("(E:ZULU TIME,seconds)", 7 * 3600 + 50 * 60);
    struct Row { int flightZulu; int display; int mask; std::vector<std::string> lines; };
    // The display setting is the opposite of the flight's in both rows, so using the wrong clock
    // fails. At 07:50 zulu the 08:00 gate is still closed; at 09:00 local it is open.
    for (const Row& r : {Row{1, 0, 0x400, {"- Gate not ready (11 min)"}}, Row{0, 1, 0, {}}}) {
        SCOPED_TRACE(r.flightZulu);
        Monitor.ZuluTimes = r.flightZulu;
        FlightInit.ZuluDisplay = r.display;
        EXPECT_EQ(ReadyToLoad(), r.mask);
        EXPECT_EQ(Lines(), r.lines);
    }
}

TEST_F(ReadinessTest, AFullChecklistStopsAtItsLinesAndMarksTheLastAsCut) {
    // Codes without a row: each line names its code.
    for (int i = 0; i < ActiveFaultMax; ++i) ActiveFaultList.Codes[i] = 500 + i;
    ActiveFaultList.Count = ActiveFaultMax;
    SetSim("(A:BRAKE PARKING POSITION,bool)", 0);
    ReadyToLoad();
    ASSERT_EQ(Checklist.count, ChecklistMax);
    EXPECT_STREQ(Checklist.lines[0], "- Set your parking brake");
    EXPECT_EQ(ReadyChecks.ChecklistCut, 1);
    const std::string last = Checklist.lines[ChecklistMax - 1];
    // The cut line is filled out to the full width so that the dots stand at its right edge.
    EXPECT_EQ(last.size(), static_cast<size_t>(ChecklistWidth));
    EXPECT_EQ(last.substr(0, 25), "- Mech Fault 530 Detected");
    EXPECT_EQ(last.substr(last.size() - 3), "...");
    EXPECT_TRUE(Logged("Checklist full: - Mech Fault 531 Detected not shown"));
    // A new check starts a whole list again.
    ActiveFaultList.Count = 0;
    ReadyToLoad();
    EXPECT_EQ(ReadyChecks.ChecklistCut, 0);
    // The brake is still released, so its line is the one that remains.
    EXPECT_EQ(Checklist.count, 1);
}

TEST_F(ReadinessTest, DepartureCheckCentreOfGravity) {
    Options.DisableCg = 0;
    SetSim("(A:CG PERCENT,percent over 100)", 0.40);
    SetSim("(A:CG AFT LIMIT,percent over 100)", 0.35);
    SetSim("(A:CG FWD LIMIT,percent over 100)", 0.10);
    const int mask = ReadyToFly(0);
    // Only the centre of gravity bit is compared, since this aircraft may fail other departure
    // checks too. The log line below must carry the whole mask.
    EXPECT_EQ(mask & 0x200, 0x200);
    EXPECT_TRUE(HasLine("- CG (40%) above 35%"));
    EXPECT_TRUE(Logged("RTF=" + std::to_string(mask)));
}

TEST_F(ReadinessTest, ExitSequencerOperatesAnExitOnceAndEndsTheCommand) {
    Connect();
    ExitControlState& x = Exits;
    x.TheCommandForExits = 1;
    // A slot holds the index of an exit to work, not a flag for the exit with that number, so
    // unused slots need ExitNone; a 0 would name the first exit.
    for (int& t : x.ExitTargets) t = ExitNone;
    x.ExitTargets[0] = 2;
    Getters.Exits_open[2] = 0;
    EXPECT_EQ(EC(), 1);
    EXPECT_EQ(Keys(), (std::vector<int>{66389, 65539}));
    EXPECT_TRUE(Logged("EC() Opening exit index 2 (0)."));
    EXPECT_EQ(EC(), 0) << "waits while the exit moves";
    EXPECT_EQ(EC(), 0);
    EXPECT_EQ(Keys().size(), 2u);
    // The sequencer sees arrival only through this value. Until it changes, no further keys may go
    // out, as a repeated key could reverse the exit.
    Getters.Exits_open[2] = 1;
    EXPECT_EQ(EC(), 1);
    EXPECT_EQ(x.TheCommandForExits, -1);
    EXPECT_EQ(x.ExitBeingProcessed, -1);
    EXPECT_EQ(EC(), 0);
}

TEST_F(ReadinessTest, ExitSequencerWorksTheFifthAndSixthEntries) {
    Connect();
    ExitControlState& x = Exits;
    x.TheCommandForExits = 1;
    for (int& t : x.ExitTargets) t = ExitNone;
    // Slot 4 asks for exit 5, which shows that the queue is worked beyond its first four slots.
    x.ExitTargets[4] = 5;
    Getters.Exits_open[5] = 0;
    EXPECT_EQ(EC(), 1);
    EXPECT_EQ(Keys(), std::vector<int>{66390});
    EXPECT_NE(x.TheCommandForExits, -1) << "the folded wing is still moving";
    Getters.Exits_open[5] = 1;
    EC();
    EXPECT_EQ(x.TheCommandForExits, -1);
}

// The adapter takes the command only while its interface is in use; an
// adapter that keeps standard exit control still gets the key events.
TEST_F(ReadinessTest, ExitSequencerHandsTheExitToTheAdapterOnlyWhileItsInterfaceIsInUse) {
    Connect();
    struct Row { int use; bool keys; int open; int useAfter; };
    // With 0 the keys go out and the exit has yet to move. With -1 or 1 no key is sent and the
    // exit counts as open at once; -1 also becomes 1.
    for (const Row& r : {Row{0, true, 0, 0}, Row{-1, false, 1, 1}, Row{1, false, 1, 1}}) {
        SCOPED_TRACE(r.use);
        ExitControlState& x = Exits;
        x.AdapterRunsExitCommands = 1;
        x.UseInterfaceForExitCommands = r.use;
        x.TheCommandForExits = 1;
        // The row with keys leaves an exit in progress, which would hold up the next row.
        x.ExitBeingProcessed = -1;
        for (int& t : x.ExitTargets) t = ExitNone;
        x.ExitTargets[0] = 2;
        Getters.Exits_open[2] = 0;
        module.commands.clear();
        EXPECT_EQ(EC(), 1);
        EXPECT_EQ(Keys(), r.keys ? (std::vector<int>{66389, 65539}) : std::vector<int>{});
        EXPECT_EQ(Getters.Exits_open[2], r.open);
        EXPECT_EQ(x.UseInterfaceForExitCommands, r.useAfter);
    }
}

// Clearing the last entry does not end the command; the next step finds the
// queue empty and ends it.
TEST_F(ReadinessTest, ExitSequencerEndsTheCommandOnTheStepAfterTheLastExitArrives) {
    Connect();
    ExitControlState& x = Exits;
    x.TheCommandForExits = 1;
    // All six exits are already open, so the queue empties without a key.
    for (int i = 0; i < 6; ++i) {
        x.ExitTargets[i] = i;
        Getters.Exits_open[i] = 1;
    }
    EXPECT_EQ(EC(), 1);
    for (int t : x.ExitTargets) EXPECT_EQ(t, ExitNone);
    EXPECT_EQ(x.TheCommandForExits, 1);
    EXPECT_EQ(EC(), 1);
    EXPECT_EQ(x.TheCommandForExits, -1);
    EXPECT_TRUE(Keys().empty());
}

TEST_F(ReadinessTest, DepartureCheckRefreshesTheLoadStillToGo) {
    LinkInputs.PlannedPayload = 4200;
    Monitor.PlannedFuel = 3000;
    // 17 is a marker left in both fields: the check has to replace it with plan minus what is
    // aboard, not merely leave it alone.
    LoadState.PayloadToLoad = 17;
    LoadState.FuelToLoad = 17;
    ReadyToFly(0);
    EXPECT_EQ(LoadState.PayloadToLoad, 4200 - LoadState.SimPayload);
    EXPECT_EQ(LoadState.FuelToLoad, 3000 - FuelTanks.FuelWeight);
    EXPECT_NE(LoadState.FuelToLoad, 17);
}

TEST_F(ReadinessTest, LoadingStartClearsTheLoadCompleteTime) {
    DeparturePages.LoadCompleteTime = 5000;  // the last flight's
    SL();
    EXPECT_EQ(DeparturePages.LoadCompleteTime, 0);
}

}  // namespace
