// The first officer's slow-block calls, the lights and transition
// reminders, greetings and cabin commands, the attendants' announcements,
// the cabin signals and the comfort samples.
#include <gtest/gtest.h>

#include "crew_env.h"
#include "engine/monitor/steps.h"
#include "engine/state/departure.h"
#include "engine/state/emergency.h"
#include "engine/state/interface.h"
#include "engine/groundops/loadmap.h"
#include "engine/state/device.h"
#include "engine/state/flightinit.h"
#include "engine/state/planning.h"
#include "engine/state/ramp.h"
#include "engine/state/rules.h"
#include "engine/state/simlink.h"

namespace {

// The crew's slow steps are run a counted number of times, and the tests read what was queued,
// logged or marked. Timing is therefore expressed in runs, and many tests check the last silent
// run as well as the first one that speaks. FoCallTest drives the first officer, FaTest the
// attendants, and the tests on CrewEnv drive the switches, samples and ground service directly.
// The state is global, so tests with several cases clear the queue and the flags in between, and
// some put options back at their end.
class FoCallTest : public CrewEnv {
protected:
    // Sets up a quiet cruise: no light policy, no transition level, no greeting, belts on. A test
    // can then expect the queue to hold its own call and nothing else.
    void SetUp() override {
        CrewEnv::SetUp();
        Airline.FoDoesBelt = 0;
        Airline.PolicyLights = 0;
        Phase.DestinationTransitionLevel = 0;
        Monitor.OnGround = 0;
        Monitor.AGL = 20000;
        LinkInputs.ActualStage = 4;
        LinkInputs.EngineBelts = 1;
        Callouts.GreetingPeriod = 0;
        Icing.DepartureCleared = 0;
    }
    void Run(int n = 1) {
        for (int i = 0; i < n; ++i) FirstOfficerSlowSteps();
    }
};

TEST_F(FoCallTest, SpeedWarningBelowTenThousandFeetOnce) {
    Monitor.IAS = 256;
    Monitor.IndicatedAltitude = 9000;
    // Three runs give one call, because the first one sets SpdWrnDone.
    Run(3);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"FO SPDWRN"}));
    VoiceQueue.Count = 0;
    // The flag is cleared so that only the altitude can explain the silence: exactly 10000 feet no
    // longer counts as below.
    Crew.SpdWrnDone = 0;
    Monitor.IndicatedAltitude = 10000;
    Run();
    EXPECT_TRUE(Queued().empty());
}

// Only a suspension granted on the device silences the speed call; ATC's
// decision word alone (non-zero: refused) does not.
TEST_F(FoCallTest, SpeedWarningIsSilencedOnlyByAGrantedSuspension) {
    struct Case {
        int suspended, decision;
        bool called;
    } cases[] = {{1, 0, false}, {-1, 1, true}, {0, 1, true}, {0, 0, true}};
    for (const Case& k : cases) {
        VoiceQueue.Count = 0;
        // Without clearing the flag, a call made in one case would silence the next.
        Crew.SpdWrnDone = 0;
        FlightRules.SpeedLimitSuspended = k.suspended;
        FlightInit.SpeedWaiver = k.decision;
        Monitor.IAS = 256;
        Monitor.IndicatedAltitude = 9000;
        Run();
        EXPECT_EQ(Has(Queued(), "FO SPDWRN"), k.called) << k.suspended << " " << k.decision;
    }
    FlightRules.SpeedLimitSuspended = 0;
    FlightInit.SpeedWaiver = 0;
}

// The speed is the same in both runs; only the drop in throttle from 50 to 20 percent brings the
// call.
TEST_F(FoCallTest, TaxiSpeedNeedsTheThrottleBack) {
    Monitor.OnGround = 1;
    Monitor.IAS = 30;
    LinkInputs.GroundSpeed = 30;
    DeparturePages.TaxiSpeedLimit = 37;
    Phase.ThrottlePercent = 50;
    Run();
    EXPECT_TRUE(Queued().empty());
    Phase.ThrottlePercent = 20;
    Run();
    EXPECT_EQ(Queued(), (std::vector<std::string>{"FO TAXISP"}));
}

// The bank is compared as a signed number, so -40 stays silent although it is larger in size than
// the 36 that is called.
TEST_F(FoCallTest, BankCountsWithItsSign) {
    Monitor.Bank = -40;
    Run();
    EXPECT_TRUE(Queued().empty());
    Monitor.Bank = 36;
    Run();
    EXPECT_EQ(Queued(), (std::vector<std::string>{"FO PAXBNK"}));
}

// The run at 800 starts the count over. The list therefore ends with three steep runs in a row,
// and the one after it is the fourth.
TEST_F(FoCallTest, SteepClimbNeedsFourRunsInARowUnpressurised) {
    Plane.PlanePressurized = 0;
    const int vs[] = {1200, 1200, 800, 1200, 1200, 1200};
    for (int v : vs) {
        Monitor.VerticalSpeed = v;
        Run();
    }
    EXPECT_TRUE(Queued().empty());
    Monitor.VerticalSpeed = 1200;
    Run();
    EXPECT_EQ(Queued(), (std::vector<std::string>{"FO PAXCLB"}));
}

// With FoDoesBelt set he switches the signs himself through LinkInputs, so nothing is spoken.
TEST_F(FoCallTest, WithTheSignsInHisHandsTheFirstOfficerSwitchesThemInTurbulence) {
    Airline.FoDoesBelt = 1;
    LinkInputs.EngineBelts = 0;
    LinkInputs.EngineNoSmoking = 0;
    Crew.TurbulenceLevel = 2;
    Run();
    EXPECT_EQ(LinkInputs.EngineBelts, 1);
    EXPECT_EQ(LinkInputs.EngineNoSmoking, 1);
    EXPECT_TRUE(Queued().empty());
}

// The call comes exactly at the policy altitude, only with the lights still on, and only on the
// third run. Five more runs after two silent ones show that it is made once and not missed.
TEST_F(FoCallTest, LandingLightsOnAboveTheAltitudeOnTheThirdRunOnly) {
    Airline.PolicyLights = 1;
    Airline.PolicyLightsOffAbove = 1;
    ProfileVals.LightsAltitude = 10000;
    Monitor.IndicatedAltitude = 10000;
    for (int lights : {1, 0}) {
        VoiceQueue.Count = 0;
        Crew = CrewFlightState{};
        // The simulator's variable and the monitor's own copy are set alike, so the case doesn't
        // depend on which of the two is read.
        Set("(A:LIGHT LANDING,bool)", lights);
        Monitor.LandingLights = lights;
        Run(2);
        EXPECT_TRUE(Queued().empty());
        Run(5);
        if (lights)
            EXPECT_EQ(Queued(), (std::vector<std::string>{"FO LGTLNU"}));
        else
            EXPECT_TRUE(Queued().empty());
    }
}

TEST_F(FoCallTest, TransitionCallsNeedTheAltimeterWrongAndAClimbThrough) {
    Phase.DestinationTransitionLevel = 18000;
    LinkInputs.AirPhase = 1;
    Monitor.IndicatedAltitude = 18500;
    // 29.92 is the standard setting, already right above the transition level, so there is nothing
    // to remind of.
    Set("(A:KOHLSMAN SETTING HG,inHG)", 29.92);
    Run();
    EXPECT_FALSE(Has(Queued(), "FO TRANSU"));
    Set("(A:KOHLSMAN SETTING HG,inHG)", 30.12);
    Run();
    EXPECT_TRUE(Has(Queued(), "FO TRANSU"));
    // A descent that never climbed through gives no TRANSD.
    Crew = CrewFlightState{};
    LinkInputs.AirPhase = 3;
    Monitor.IndicatedAltitude = 12000;
    Run(5);
    EXPECT_FALSE(Has(Queued(), "FO TRANSD"));
}

// Passing the two altitudes is recorded even without a first officer and during an emergency, when
// he makes no calls. Each of the three cases logs both marks once, hence the counts of 3.
TEST_F(FoCallTest, ClimbMarksNeedNoFirstOfficerAndNoCalm) {
    ProfileVals.LightsAltitude = 10000;
    Phase.DestinationTransitionLevel = 18000;
    Monitor.IndicatedAltitude = 19000;
    struct Case {
        int copilot, declared;
    } cases[] = {{1, 0}, {0, 0}, {1, 1}};
    for (const Case& k : cases) {
        Crew = CrewFlightState{};
        Plane.PlaneCopilot = k.copilot;
        DeviceShell.EmergencyDeclared = k.declared;
        Run();
        EXPECT_EQ(Crew.LightsAltitudePassed, 2) << k.copilot << k.declared;
        EXPECT_EQ(Crew.TransitionPassed, 2) << k.copilot << k.declared;
    }
    DeviceShell.EmergencyDeclared = 0;
    EXPECT_EQ(Count("Landing Lights Grace Altitude reached"), 3u);
    EXPECT_EQ(Count("Transition Altitude Grace Altitude reached"), 3u);
}

// The greeting kind works as a request: it selects the clip and is set back to 0 once the greeting
// is queued. With kind 0 nothing is said.
TEST_F(FoCallTest, GreetingByKindAndNoneForKindZero) {
    Callouts.GreetingPeriod = 0;
    Run(3);
    EXPECT_TRUE(Queued().empty());
    for (int kind : {2, 6}) {
        VoiceQueue.Count = 0;
        Callouts.GreetingPeriod = kind;
        Crew.GreetingRuns = 0;
        Run();
        EXPECT_EQ(Queued(), (std::vector<std::string>{kind == 2 ? "FO GRTMRN" : "FO GRTAFT"}));
        EXPECT_EQ(Callouts.GreetingPeriod, 0);
    }
}

// The first officer passes on the order at either height, but the attendant confirms only from
// 20000 feet, not from 3000. Two runs leave room for order and answer.
TEST_F(FoCallTest, StartOfServiceBelowTheServiceHeightGetsNoYes) {
    Monitor.Altitude = 3000;
    Crew.CabinCommand = 1;
    Run(2);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"FO FASTRT"}));
    VoiceQueue.Count = 0;
    Monitor.Altitude = 20000;
    Crew.CabinCommand = 1;
    Run(2);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"FO FASTRT", "FA YESYES"}));
}

TEST_F(CrewEnv, TheNoSmokingSignSignalsTheCabinOnlyWhenSwitchedBackQuickly) {
    LinkInputs.ActualStage = 4;
    LinkInputs.AirPhase = 3;
    Monitor.AGL = 2000;
    // The window is 109 cycles off, the first off cycle counted.
    for (int offCycles : {200, 110, 109, 50}) {
        // Each round clears the signal and starts with the sign on, so the off time is measured
        // from a fresh switch. 109 off cycles still count as a signal, 110 are too many.
        Crew.LandingSignal = 0;
        LinkInputs.EngineNoSmoking = 1;
        NoSmokingStep();
        LinkInputs.EngineNoSmoking = 0;
        for (int i = 0; i < offCycles; ++i) NoSmokingStep();
        LinkInputs.EngineNoSmoking = 1;
        NoSmokingStep();
        EXPECT_EQ(Crew.LandingSignal, offCycles <= 109 ? 1 : 0) << offCycles;
    }
}

// The alert is given twice in the same way; only the finished safety demonstration turns the
// second one into a take-off signal.
TEST_F(CrewEnv, TheTakeoffSignalNeedsTheSafetyDemonstration) {
    LinkInputs.ActualStage = 3;
    Monitor.SafetyDemoDone = 0;
    ModuleLink.AlertAttendant = 1;
    CrewSwitchStep();
    EXPECT_EQ(Crew.TakeoffSignal, 0);
    Monitor.SafetyDemoDone = 1;
    ModuleLink.AlertAttendant = 1;
    CrewSwitchStep();
    EXPECT_EQ(Crew.TakeoffSignal, 1);
}

class FaTest : public CrewEnv {
protected:
    void SetUp() override {
        CrewEnv::SetUp();
        Monitor.OnGround = 0;
        LinkInputs.ActualStage = 4;
        LinkInputs.EngineBelts = 1;
        // Marks the belt announcement as already made, so it doesn't join the queue in these
        // tests.
        Callouts.Fa[FA_BLTSON] = 1;
    }
};

// The delay is fixed at 15 here, so 14 runs after the clearance are silent and the next one brings
// the welcome.
TEST_F(FaTest, WelcomeComesTenToTwentyRunsAfterTheClearance) {
    LinkInputs.ActualStage = 3;
    Monitor.OnGround = 1;
    Monitor.WelcomeDelay = 15;
    Icing.DepartureCleared = 1;
    for (int i = 0; i < 14; ++i) AttendantSlowSteps();
    EXPECT_FALSE(Has(Queued(), "FA WELCOM"));
    AttendantSlowSteps();
    EXPECT_TRUE(Has(Queued(), "FA WELCOM"));
    Icing.DepartureCleared = 0;  // later suites fly without a departure clearance
}

// The option silences the voice only. The minute of the descent must still be taken from
// FlightMinutes, and the event must still be logged.
TEST_F(FaTest, SilencedInflightAnnouncementsStillMarkTheTopOfDescent) {
    Options.DisableFaInflight = 1;
    LinkInputs.AirPhase = 3;
    Phase.DescentStarted = 1;
    Monitor.AGL = 15000;
    Monitor.Altitude = 15000;
    Monitor.FlightMinutes = 42;
    for (int i = 0; i < 11; ++i) AttendantSlowSteps();
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(Crew.TodMinute, 42);
    EXPECT_TRUE(Logged("TOD 2"));
    Options.DisableFaInflight = 0;
}

// Here the announcement is not silenced. Besides logging the event, the same step clears a waiver
// decision that is still set.
TEST_F(FaTest, TheDescentAnnouncementDumpsTheFlightStateAndWithdrawsTheWaiver) {
    LinkInputs.AirPhase = 3;
    Phase.DescentStarted = 1;
    Monitor.AGL = 15000;
    Monitor.Altitude = 15000;
    FlightInit.SpeedWaiver = 4;
    for (int i = 0; i < 11; ++i) AttendantSlowSteps();
    EXPECT_TRUE(Logged("Flight Event: TOD 2."));
    EXPECT_EQ(FlightInit.SpeedWaiver, 0);
}

TEST_F(FaTest, AnAcceptedDiversionIsAnnouncedAndNoArrivalFollows) {
    Requests.DiversionAccepted = 1;
    // The diversion is announced on the eleventh run, so ten must pass without it.
    for (int i = 0; i < 10; ++i) AttendantSlowSteps();
    EXPECT_FALSE(Has(Queued(), "FA DIVERT"));
    AttendantSlowSteps();
    EXPECT_TRUE(Has(Queued(), "FA DIVERT"));
    // Sets the aircraft down and slow, with the arrival check done and not away from the
    // destination. The arrival announcement must still not follow an accepted diversion.
    Monitor.OnGround = 1;
    LinkInputs.ActualStage = 5;
    LinkInputs.GroundSpeed = 10;
    Crew.ArrivalChecked = 1;
    Crew.AwayFromDestination = 0;
    for (int i = 0; i < 7; ++i) AttendantSlowSteps();
    EXPECT_FALSE(Has(Queued(), "FA ARRIVL"));
    Requests.DiversionAccepted = 0;
}

TEST_F(CrewEnv, TaxiingWithTheBeltSignOffIsNotedAtTheNextSample) {
    for (int foDoes : {1, 0}) {
        Monitor.NoBeltOnSign = 0;
        Airline.FoDoesBelt = foDoes;
        Monitor.OnGround = 1;
        LinkInputs.GroundSpeed = 8;
        LinkInputs.EngineBelts = 0;
        // Ninety runs are enough to reach a sample. The missing sign is noted only if the belt
        // signs are not the first officer's task.
        for (int i = 0; i < 90; ++i) ComfortStep();
        EXPECT_EQ(Monitor.NoBeltOnSign, foDoes ? 0 : 1) << foDoes;
    }
}

}  // namespace

namespace {

// A code of 7 goes back to 0 and type 2 to 1, and the correction is logged.
TEST_F(CrewEnv, ServiceCodesOutOfRangeAreReset) {
    DumpIn.CabinService.Code = 7;
    DumpIn.CabinService.Type = 2;
    CabinServiceSanity();
    EXPECT_TRUE(Logged("MBWHSC: AT:"));
    EXPECT_EQ(DumpIn.CabinService.Code, 0);
    EXPECT_EQ(DumpIn.CabinService.Type, 1);
}

// The states stay at 6 for both calls, as they would from one cycle to the next, so only a
// remembered report keeps the second call quiet.
TEST_F(CrewEnv, FuelAndCateringOfTheGroundServiceAreReportedOnce) {
    InterfaceState.Ground.REFUELING = 6;
    InterfaceState.Ground.CATERING = 6;
    GroundServiceReports();
    GroundServiceReports();
    EXPECT_EQ(Count("Trigger: Fuel Loaded:"), 1u);
    EXPECT_EQ(Count("Catering Registered Complete"), 1u);
    InterfaceState.Ground = GroundServiceState{};
}

// REFUELING stays at 1 throughout, so the end of pumping has to be told from the hose going from 1
// to 0. While the load sequence is at 3 the report waits, and it must not be lost: it comes once
// the sequence reaches 4, and the hose need not change again.
TEST_F(CrewEnv, ARefuelWithoutAStateIsReportedWhenTheHoseComesOff) {
    GroundServiceState& g = InterfaceState.Ground;
    g.REFUELING = 1;
    GroundServiceReports();
    EXPECT_EQ(Count("Trigger: Fuel Loaded:"), 0u) << "available, nothing pumped";
    g.FUELHOSE = 1;
    GroundServiceReports();
    EXPECT_EQ(Count("Trigger: Fuel Loaded:"), 0u) << "still pumping";
    Boarding.LoadSequence = 3;
    g.FUELHOSE = 0;
    GroundServiceReports();
    EXPECT_EQ(Count("Trigger: Fuel Loaded:"), 0u) << "staged loading pending";
    Boarding.LoadSequence = 4;
    GroundServiceReports();
    GroundServiceReports();
    EXPECT_EQ(Count("Trigger: Fuel Loaded:"), 1u);
    // The report also goes to the pilot as a delayed reply, which is only waiting at this point.
    EXPECT_EQ(DelayedReply.pending, 1);
    EXPECT_STREQ(DelayedReply.line1, "FUEL LOADED:");
    InterfaceState.Ground = GroundServiceState{};
}

}  // namespace

namespace {

TEST_F(CrewEnv, AtNightTheCabinHearsTheNightTakeoffOnTheEleventhRun) {
    LinkInputs.ActualStage = 3;
    Monitor.OnGround = 1;
    Monitor.TimeOfDay = 3;
    Monitor.TakeoffAlertGiven = 1;
    for (int i = 0; i < 10; ++i) AttendantSlowSteps();
    EXPECT_FALSE(Has(Queued(), "FA TNIGHT"));
    AttendantSlowSteps();
    // Twenty more runs would show a repeat, which is why the clips are counted and not just looked
    // for.
    for (int i = 0; i < 20; ++i) AttendantSlowSteps();
    int n = 0;
    for (const std::string& q : Queued()) n += q == "FA TNIGHT";
    EXPECT_EQ(n, 1);
}

}  // namespace

namespace {

// A bounce puts the aircraft back in the air: the night announcement and the
// safety briefing still waiting must not start now, nor once it settles.
TEST_F(CrewEnv, ABounceMarksTheWaitingDepartureAnnouncementsAsMade) {
    Monitor.TimeOfDay = 3;
    Monitor.TakeoffAlertGiven = 1;
    Callouts.Fa[FA_WELCOM] = 1;
    // Shorter than the 40 runs of either loop below, so a countdown that was still running would
    // have time to end in both.
    Crew.SafetyCountdown = 30;
    LinkInputs.ActualStage = 5;
    Monitor.OnGround = 0;
    Monitor.AGL = 40;
    SenseBounce();
    // Confirms that the bounce left the stage at 5, so the silence below isn't caused by a change
    // of stage.
    ASSERT_EQ(LinkInputs.ActualStage, 5);
    for (int i = 0; i < 40; ++i) AttendantSlowSteps();
    Monitor.OnGround = 1;
    for (int i = 0; i < 40; ++i) AttendantSlowSteps();
    EXPECT_FALSE(Has(Queued(), "FA TNIGHT"));
    EXPECT_FALSE(Has(Queued(), "FA SAFJET"));
    // A clip may already have left the queue for the player, so both places are checked.
    EXPECT_FALSE(Has(Played, "FA SAFJET"));
}

}  // namespace

// Boarding complete is announced at the gate once: the block-out's flag
// reset starts the loading sequence over, so taxiing out does not repeat it.
TEST_F(FaTest, BoardingCompleteIsNotAnnouncedAgainAfterBlockOut) {
    LinkInputs.ActualStage = 2;
    Monitor.OnGround = 1;
    Boarding.LoadSequence = 4;
    for (int i = 0; i < 6; ++i) AttendantSlowSteps();
    ASSERT_TRUE(Has(Queued(), "FA ABOARD"));
    // Emptied so that the gate's own announcement isn't taken for a repeat. The six runs that
    // follow are as many as were enough at the gate.
    VoiceQueue.Count = 0;
    FDR_Init();
    EXPECT_EQ(Boarding.LoadSequence, 0);
    LinkInputs.ActualStage = 3;
    for (int i = 0; i < 6; ++i) AttendantSlowSteps();
    EXPECT_FALSE(Has(Queued(), "FA ABOARD"));
}

// Before boarding complete is announced the crew closes an open exit,
// once, when every exit group is mapped to the first exit.
TEST_F(FaTest, AnOpenExitIsClosedBeforeBoardingCompleteIsAnnounced) {
    struct Case {
        const char* name;
        int otherChart;
        bool closed;
    };
    const Case cases[] = {{"all three groups mapped to exit 1", 1, true}, {"other exits unmapped", 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from the fixture's state, as SetUp otherwise runs only once per test.
        SetUp();
        LinkInputs.ActualStage = 2;
        Monitor.OnGround = 1;
        Boarding.LoadSequence = 4;
        Options.CrewOperatesDoors = 1;
        Airline.CrewDoExits = 1;
        ResetExitMapping();
        Exits.ChartExitmapPAX[0] = Exits.ChartExitmapCargo[0] = 1;
        Exits.ChartExitmapOther[0] = c.otherChart;
        Exits.ExitCloseValue = 0;
        EmergencySequence.DoorActionDone = 0;
        // Opens the exit in the simulator's variable, which is what gives the crew something to
        // close.
        Set("(A:EXIT OPEN:0,bool)", 1);
        // Lines are counted from here on, so the first case can't add to the second one's result.
        const size_t before = Count("Closing Passenger Cargo Other exits.");
        AttendantSlowSteps();
        EXPECT_EQ(Count("Closing Passenger Cargo Other exits.") - before, c.closed ? 1u : 0u);
        if (c.closed) {
            EXPECT_TRUE(Logged("CA:14."));
        }
        // The door action is marked done even when the mapping kept the exits from being closed.
        // It is therefore tried once, and the announcement still follows.
        EXPECT_EQ(EmergencySequence.DoorActionDone, 1);
        for (int i = 0; i < 5; ++i) AttendantSlowSteps();
        EXPECT_TRUE(Has(Queued(), "FA ABOARD"));
        EXPECT_EQ(Count("Closing Passenger Cargo Other exits.") - before, c.closed ? 1u : 0u) << "once";
        Set("(A:EXIT OPEN:0,bool)", 0);
    }
    // The test calls SetUp itself but leaves these options set, so they are cleared by hand for
    // the tests after it.
    Options.CrewOperatesDoors = 0;
    Airline.CrewDoExits = 0;
}

// The apology after a rough flight needs only airline mode and a passenger
// flight with attendants: offline and after an emergency it is made too.
TEST_F(FaTest, TheApologyIsMadeOfflineAndAfterAnEmergency) {
    struct Case {
        const char* name;
        int offline, emergencyState;
    };
    for (const Case c : {Case{"offline", 1, 0}, Case{"after an emergency", 0, 1}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        LinkInputs.ActualStage = 7;
        Monitor.OnGround = 1;
        Pages.OfflineMode = c.offline;
        OpenFlight.EmergencyState = c.emergencyState;
        OpenFlight.MinG = 10000;
        OpenFlight.MaxG = 30000;   // rated below 10
        OpenFlight.LandSpeed = 0;
        // Eighteen runs stay silent, and the apology comes on the nineteenth in both cases.
        for (int i = 0; i < 18; ++i) AttendantSlowSteps();
        EXPECT_FALSE(Has(Queued(), "FA APOLGY"));
        AttendantSlowSteps();
        EXPECT_TRUE(Has(Queued(), "FA APOLGY"));
    }
    Pages.OfflineMode = 0;
    OpenFlight.EmergencyState = 0;
}
