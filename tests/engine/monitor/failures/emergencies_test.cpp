// Bird strikes, engine intake ice, the per-cycle ice and collision-mark
// ageing, the cabin emergencies and the attendant's emergency sequence.
#include <cstring>
#include <string>

#include "engine/groundops/loadmap.h"
#include "engine/groundops/ramp.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/dumpstate.h"
#include "engine/state/emergency.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/ramp.h"
#include "engine/state/reports.h"
#include "engine/state/rules.h"
#include "engine/state/departure.h"
#include "engine/state/simlink.h"
#include "engine/simlink/simaction.h"
#include "failure_env.h"

namespace {

class EmergencyTest : public FailureEnv {
protected:
    // The tests change globals, so the emergency state, the ice, the collision mark and the strike
    // flag are put back here. Several tests also call SetUp again in a loop to start a new case,
    // so it has to work when run repeatedly within one test.
    void SetUp() override {
        FailureEnv::SetUp();
        ResetEmergencyState();
        Environment = EnvironmentInputs{};
        OpenFlight.EmergencyState = 0;
        Monitor.CollisionMark = 0;
        Monitor.BirdStrikeHappened = 0;
        Pages.DeIceCountdown = 0;
        Pages.OfflineMode = 0;
        DumpIn.ExtraWeight = 0;
    }
    // The clip was queued since the queue was last emptied.
    static bool Queued(const char* clip) {
        for (int i = 0; i < VoiceQueue.Count; ++i)
            if (std::strcmp(VoiceQueue.Entries[i].Clip, clip) == 0) return true;
        return false;
    }
    // Only the count is reset. The old entries stay in the array, but Queued looks no further than
    // Count and doesn't see them.
    static void EmptyQueue() { VoiceQueue.Count = 0; }
};

TEST_F(EmergencyTest, TheMonitorAgesTheIceAndTheCollisionMarkOnceACycle) {
    Monitor.OnGround = 0;
    Monitor.CollisionMark = 4;
    Environment.AirframeIce = 1000;
    // Seventeen runs are one short of the shedding: the ice is still 1000, while the mark has gone
    // down from 4 and stopped at 1. The eighteenth run takes off 10.
    for (int i = 0; i < 17; ++i) AirframeIceStep();
    EXPECT_EQ(Environment.AirframeIce, 1000);
    EXPECT_EQ(Monitor.CollisionMark, 1);
    AirframeIceStep();
    EXPECT_EQ(Environment.AirframeIce, 990);
    // Small amounts shed to 0; on the ground nothing is shed.
    Environment.AirframeIce = 4;
    for (int i = 0; i < 18; ++i) AirframeIceStep();
    EXPECT_EQ(Environment.AirframeIce, 0);
    Monitor.OnGround = 1;
    Environment.AirframeIce = 1000;
    // Forty runs are more than two rounds of eighteen, so the unchanged 1000 is due to the ground
    // and not to the wait.
    for (int i = 0; i < 40; ++i) AirframeIceStep();
    EXPECT_EQ(Environment.AirframeIce, 1000);
    EXPECT_EQ(Monitor.CollisionMark, 1);
}

TEST_F(EmergencyTest, AForcedBirdStrikeHasItsSeverityAndIsReportedOnce) {
    // A setting above 1000 forces the strike and also carries its severity: 1030 gives 4 here, and
    // 1150 gives 16 in the ingestion tests.
    Profile.BirdStrikePct = 1030;
    Failures.BirdStrikeDue = 1;
    LinkInputs.ActualStage = 4;
    Monitor.Altitude = 30000;   // the chance alone would forbid it
    Monitor.AGL = 30000;
    // A forced strike waits: ninety runs pass without it and the next one brings it.
    for (int i = 0; i < 90; ++i) BirdStrikeTriggerStep();
    EXPECT_EQ(Monitor.BirdStrikeHappened, 0);
    BirdStrikeTriggerStep();
    EXPECT_EQ(Monitor.BirdStrikeHappened, 4);
    EXPECT_EQ(Emergencies.BirdStrikeSeverity, 4);
    EXPECT_TRUE(Logged("Bird Strike Trigger: (code: 4 moment: "));
    EmptyQueue();
    BirdStrikeAftermathStep();
    EXPECT_TRUE(Queued("BIRDS1"));
    EXPECT_EQ(Failures.BirdStrikeDue, 0);
    EXPECT_EQ(Emergencies.BirdStrikeAge, -99999999);
    // No second strike.
    Failures.BirdStrikeDue = 1;
    // The due flag is raised again and the runs go well past the ninety a forced strike waits, so
    // a second strike would have shown. The strike mark is back at 0 by now.
    for (int i = 0; i < 200; ++i) BirdStrikeTriggerStep();
    EXPECT_EQ(Monitor.BirdStrikeHappened, 0);
}

TEST_F(EmergencyTest, NoBirdCheckAtTheRamp) {
    Profile.BirdStrikePct = 1030;
    Failures.BirdStrikeDue = 1;
    for (int stage : {6, 7}) {
        LinkInputs.ActualStage = stage;
        // More than twice the wait of a forced strike, so it is the stage that holds it back.
        for (int i = 0; i < 200; ++i) BirdStrikeTriggerStep();
        EXPECT_EQ(Monitor.BirdStrikeHappened, 0) << stage;
    }
}

// A strike whose severity is past every roll of 15, so the engine rule
// always applies once the strike is older than its moment.
class BirdIngestionTest : public EmergencyTest {
protected:
    void SetUp() override {
        EmergencyTest::SetUp();
        Profile.BirdStrikePct = 1150;   // severity 16
        Failures.BirdStrikeDue = 1;
        LinkInputs.ActualStage = 4;
        Monitor.Altitude = Monitor.AGL = 3000;
        Options.MultiEngineBirdFailure = 0;
    }
    // The trigger runs before the aftermath, so the run in which the strike happens already counts
    // toward its age.
    static void Run() {
        BirdStrikeTriggerStep();
        BirdStrikeAftermathStep();
    }
    // The fault list holds the engine's failure as 2700 plus its number, while Pages.FlightFailure
    // holds 700 plus the number: engine 2 is 2702 in the one and 702 in the other.
    static bool EngineEntry(int engine) {
        for (int i = 0; i < ActiveFaultList.Count; ++i)
            if (ActiveFaultList.Codes[i] == 2700 + engine) return true;
        return false;
    }
    // Runs up to the strike, then counts the runs until an engine fails.
    static int RunsToEngineFailure() {
        // The 91st run is the one with the strike. The loop looks before it runs, so a result of 0
        // means the engine failed in the strike's own run, and -1 means none was seen to fail. The
        // severity is checked with EXPECT because ASSERT can't be used in a function that returns
        // a value.
        for (int i = 0; i < 91; ++i) Run();
        EXPECT_EQ(Emergencies.BirdStrikeSeverity, 16);
        for (int run = 0; run < 10; ++run) {
            if (Pages.FlightFailure > 700) return run;
            Run();
        }
        return -1;
    }
};

TEST_F(BirdIngestionTest, OneEngineFailsOnceTheStrikeIsOlderThanItsMoment) {
    // With a moment of 3, for example, the strike's run makes the age 1 and three more runs make
    // it 4, the first age above 3, so the result is 3.
    const int runs = RunsToEngineFailure();
    // The strike's own run counts as the first; the rule needs more than the moment.
    EXPECT_EQ(runs, Emergencies.BirdStrikeMoment);
    const int engine = Pages.FlightFailure - 700;
    ASSERT_TRUE(engine == 1 || engine == 2) << Pages.FlightFailure;
    EXPECT_TRUE(EngineEntry(engine));
    // With two engines, 3 - engine is the other one: 2 for engine 1 and 1 for engine 2.
    EXPECT_FALSE(EngineEntry(3 - engine));
    EXPECT_EQ(Pages.FailureTripped, 2);
    EXPECT_EQ(SimWrites.LastActionCode, 700);
    EXPECT_EQ(SimWrites.LastActionNumber, engine);
    // One roll a strike: nothing more fails later.
    const int count = ActiveFaultList.Count;
    // Twenty more runs leave the fault list at the same length, so the engine rule isn't rolled
    // again for a strike that has had its roll.
    for (int i = 0; i < 20; ++i) Run();
    EXPECT_EQ(ActiveFaultList.Count, count);
}

TEST_F(BirdIngestionTest, ASingleEngineIsSparedUnlessEveryEngineMayFail) {
    Engines(1);
    // The severity would make the failure certain, so the -1 comes from the grace for a single
    // engine, which the log line confirms.
    EXPECT_EQ(RunsToEngineFailure(), -1);
    EXPECT_TRUE(Logged("Single engine aircraft grace applied - no engine failure!"));
    EXPECT_FALSE(EngineEntry(1));
}

TEST_F(BirdIngestionTest, EveryEngineMayFailWhenTheOptionAllowsIt) {
    Options.MultiEngineBirdFailure = 1;
    EXPECT_GE(RunsToEngineFailure(), 0);
    EXPECT_TRUE(EngineEntry(1));
    EXPECT_TRUE(EngineEntry(2));
}

// The strike marks the flight: an engine it takes stays failed, and only
// the next flight's set-up lifts the mark.
TEST_F(BirdIngestionTest, AnEngineLostToBirdsIsNotAllowedToRestart) {
    SimWrites.RestartEngine = SimWrites.RestartDelay = 0;
    ObjectOfInterest.CollisionCounter = 0;
    ASSERT_GE(RunsToEngineFailure(), 0);
    const int engine = Pages.FlightFailure - 700;
    EXPECT_EQ(SimWrites.LastActionCode, 700);
    EXPECT_EQ(SimWrites.RestartEngine, 0);
    EXPECT_EQ(SimWrites.RestartDelay, 0);
    EXPECT_FALSE(Logged("will be allowed to restart"));

    // This is the set-up of the next flight's strike and clears the mark. The engine is then shown
    // as not failed and fails again through SimAction, now without a strike behind it, so a
    // restart is allowed after a delay of 10 to 14.
    BirdStrike();
    Set(("(A:GENERAL ENG FAILED:" + std::to_string(engine) + ",bool)").c_str(), 0);
    SimAction(SA_ENGINE_FAILURE, engine, 0);
    EXPECT_EQ(SimWrites.RestartEngine, engine);
    EXPECT_GE(SimWrites.RestartDelay, 10);
    EXPECT_LE(SimWrites.RestartDelay, 14);
}

TEST_F(EmergencyTest, IntakeIceGrowsWithTemperatureAndPrecipitation) {
    // One degree warmer gains one more: 11 at -4 against 10 at -5. Anti-ice turns the gain of 10
    // into a loss of 8, and at 10 degrees ice is lost even with the same precipitation.
    struct Case {
        int t, p, antiIce, gain;
    } cases[] = {{-4, 3, 0, 11}, {-5, 3, 0, 10}, {-5, 4, 0, 9}, {-5, 2, 0, -1}, {-5, 3, 1, -8}, {10, 3, 0, -2}};
    InterfaceState.ENGINES = 0;
    Options.UseTatForHazardsAloft = 0;
    for (const Case& c : cases) {
        Monitor.Tat = c.t;
        Set("(A:AMBIENT PRECIP STATE,enum)", c.p);
        Set("(A:ENG ANTI ICE:1,bool)", c.antiIce);
        Set("(A:ENG ANTI ICE:2,bool)", c.antiIce);
        // Starting from 100 leaves room for the losses, so a result such as 92 is seen in full and
        // not cut off at 0.
        Environment.IntakeIce[0] = Environment.IntakeIce[1] = 100;
        Emergencies.IntakeEngineSteps = 0;
        EngineIntakeIce();
        EXPECT_EQ(Environment.IntakeIce[0], 100 + c.gain) << c.t << " " << c.p;
        EXPECT_EQ(Environment.IntakeIce[1], 100 + c.gain) << c.t << " " << c.p;
        // The counter goes up once for each engine and not once for each call.
        EXPECT_EQ(Emergencies.IntakeEngineSteps, 2);
    }
}

TEST_F(EmergencyTest, TheFirstIcedEvaluationOnlyWarns) {
    InterfaceState.ENGINES = 0;
    Monitor.Tat = 50;   // sheds 2, no more
    Set("(A:AMBIENT PRECIP STATE,enum)", 2);
    // The shedding of 2 comes off first: 6 * 2160 + 2 becomes 12960, which is exactly level 6.
    // Without the extra 2 the level would drop to 5.
    Environment.IntakeIce[0] = Environment.IntakeIce[1] = 6 * 2160 + 2;
    // The call adds one step for each of the two engines, which brings the counter to 1080 and
    // with it the evaluation.
    Emergencies.IntakeEngineSteps = 1078;
    EmptyQueue();
    EXPECT_EQ(EngineIntakeIce(), 0);
    EXPECT_TRUE(Queued("HAZICE"));
    EXPECT_EQ(Emergencies.IntakeWarned, 1);
    EXPECT_EQ(Emergencies.EngineIceEpisode, 0);
    // A level of 5 is below the first level: no roll.
    Emergencies.IntakeWarned = 1;
    Environment.IntakeIce[0] = Environment.IntakeIce[1] = 5 * 2160 + 2;
    Emergencies.IntakeEngineSteps = 1078;
    EXPECT_EQ(EngineIntakeIce(), 0);
    EXPECT_EQ(Emergencies.EngineIceEpisode, 0);
}

TEST_F(EmergencyTest, TheRestartRuleLogsAManualRelight) {
    SimWrites.RestartEngine = 2;
    SimWrites.RestartDelay = 2;
    LinkInputs.GroundSpeed = 0;   // the hazard step waits while standing
    EngineIceStep();
    EXPECT_EQ(SimWrites.RestartDelay, 2);
    Set("(A:GENERAL ENG FAILED:2,bool)", 0);
    // From here the delay of 2 runs down: the first step leaves the restart pending and the second
    // finds engine 2 no longer failed, logs that and clears the request.
    LinkInputs.GroundSpeed = 300;
    Options.Nohazards = 1;       // the restart rule still runs
    EngineIceStep();
    EXPECT_EQ(SimWrites.RestartEngine, 2);
    EngineIceStep();
    EXPECT_EQ(SimWrites.RestartEngine, 0);
    EXPECT_TRUE(Logged("Engine 2 was previously unfailed manually"));
}

TEST_F(EmergencyTest, AccretionPoundsIsAShareOfTheEmptyWeight) {
    Aircraft.EmptyWeight = 80000;
    // An accretion of 5000 is half a percent of the empty weight: 80000 * 0.005 = 400.
    EXPECT_EQ(AccretionPounds(5000), 400);
}

class CabinEmergencyTest : public EmergencyTest {
protected:
    // Meets the conditions for a medical event at once: passengers and attendants are aboard,
    // minute 20 is past the event's minute 10, and 30000 is well above the floor of 5000, half the
    // service altitude. A test then takes away the one condition it is about.
    void SetUp() override {
        EmergencyTest::SetUp();
        Pages.AirlineMode = 1;
        Plan.PaxCount = 100;
        Monitor.CabinCrewAboard = 1;
        FlightType = 2;
        Phase.CabinEventMinute = 10;
        Monitor.FlightMinutes = 20;
        Monitor.FCA = 1500;
        Monitor.PaxServiceAltitude = 10000;
        Monitor.AGL = 30000;
        Crew.ServiceState = 1;
        Failures.MedicalEmergencyDue = 1;
        DeviceShell.EmergencyDeclared = 0;
        Requests.DiversionAccepted = 0;
    }
};

TEST_F(CabinEmergencyTest, TheSecondMedicalCallComes512RunsAfterTheAlert) {
    EmptyQueue();
    CabinEmergencyStep();
    EXPECT_TRUE(Queued("MEDALT"));
    EXPECT_EQ(Environment.MedicalInProgress, 1);
    EXPECT_EQ(Crew.ServiceState, 2);
    EXPECT_EQ(Crew.ServiceRequest, 2);
    // Read right after the alert, when the drawn wait is still whole. The loop below checks that
    // the assessment comes exactly that many runs later.
    const int timer = Emergencies.CabinEventTimer;
    EXPECT_GE(timer, 100);
    EXPECT_LE(timer, 129);
    int assessedAt = 0;
    for (int run = 1; run < 512; ++run) {
        // Emptied before each run, so a clip found afterwards was queued by that run. The loop
        // covers runs 1 to 511, and the 512th, which brings the second call, stands after it.
        EmptyQueue();
        CabinEmergencyStep();
        ASSERT_FALSE(Queued("MEDCAL")) << run;
        if (!assessedAt && Emergencies.MedicalAssessed) assessedAt = run;
    }
    EXPECT_EQ(assessedAt, timer);
    EmptyQueue();
    CabinEmergencyStep();
    EXPECT_TRUE(Queued("MEDCAL"));
}

// The monitor knows from the aircraft whether attendants fly along; the
// cabin events need them and nothing else.
TEST_F(CabinEmergencyTest, TheMonitorSeesTheAttendantsAboard) {
    for (int attendants : {2, 0}) {
        Monitor.CabinCrewAboard = 1 - Monitor.CabinCrewAboard;
        Plane.PlaneAttendants = attendants;
        Cycle();
        EXPECT_EQ(Monitor.CabinCrewAboard, attendants > 0 ? 1 : 0) << attendants;
    }
}

TEST_F(CabinEmergencyTest, NoEventBelowTheFloorOrBeforeTheMinute) {
    // Exactly on the floor, 10000 / 2, isn't high enough: the event needs more than that.
    Monitor.AGL = 5000;   // PSA / 2 is the floor
    CabinEmergencyStep();
    EXPECT_EQ(Environment.MedicalInProgress, 0);
    Monitor.AGL = 30000;
    // Minute 0 means that no minute has been set yet. The event stays due and isn't lost, and
    // CabinEventDrawn tells the cruise sensing that a minute is wanted.
    Phase.CabinEventMinute = 0;
    CabinEmergencyStep();
    EXPECT_EQ(Environment.MedicalInProgress, 0);
    EXPECT_EQ(Failures.MedicalEmergencyDue, 1);
    // The drawn event lets the cruise sensing set its minute.
    EXPECT_EQ(Phase.CabinEventDrawn, 1);
}

TEST_F(CabinEmergencyTest, AnEmergencyAfterABadOutcomeIsRecordedOverADiversion) {
    Failures.MedicalEmergencyDue = 0;
    Environment.CabinOutcome = 2;
    // Both answers of the crew are present at once. The declared emergency wins and is recorded as
    // response 2, and the taken flag goes up with it.
    Requests.DiversionAccepted = 1;
    DeviceShell.EmergencyDeclared = 1;
    CabinEmergencyStep();
    EXPECT_EQ(Environment.CabinResponse, 2);
    EXPECT_EQ(Emergencies.CabinResponseTaken, 1);
}

TEST_F(CabinEmergencyTest, TheStepPublishesTheEventsWordsAndRecordFields) {
    struct Case {
        int medicalRunning, smokeAssessed, outcome, kind, smokeWords;
    } cases[] = {
        {1, 0, 0, 1, 0},   // an event running
        {0, 1, 1, 0, 1},   // resolved: no emergency, but smoke was reported
        {0, 0, 2, 2, 0},   // medical worse
        {0, 1, 3, 3, 1},   // smoke worse
    };
    Failures.MedicalEmergencyDue = 0;
    for (const Case& c : cases) {
        ResetEmergencyState();
        Environment.MedicalInProgress = c.medicalRunning;
        // The timer counts the runs left before the assessment, so at 50 the single step below
        // can't resolve the running event.
        Emergencies.CabinEventTimer = 50;
        Emergencies.SmokeAssessed = c.smokeAssessed;
        Environment.CabinOutcome = c.outcome;
        CabinEmergencyStep();
        EXPECT_EQ(Monitor.CabinEmergencyKind, c.kind) << c.outcome;
        // The two smoke words are taken together: either of them set counts as smoke reported.
        EXPECT_EQ(Monitor.CabinSmokeWords[0] || Monitor.CabinSmokeWords[1], c.smokeWords != 0) << c.outcome;
        EXPECT_EQ(Failures.MedicalProgress[0], c.medicalRunning) << c.outcome;
        EXPECT_EQ(Failures.CabinSmokeProgress[1], c.smokeAssessed) << c.outcome;
        EXPECT_EQ(OpenFlight.CabinEmergencyCode, c.outcome) << c.outcome;
    }
    // The response is stored with the flight.
    DeviceShell.EmergencyDeclared = 1;
    // The last case is still in place, with its smoke outcome of 3. Declaring the emergency now
    // gives response 2, which must reach the flight record as well.
    CabinEmergencyStep();
    EXPECT_EQ(OpenFlight.CabinResponse, 2);
}

TEST_F(CabinEmergencyTest, ANewFlightStartsWithoutTheLastFlightsCabinEvent) {
    Environment.SmokeInProgress = 1;
    Environment.CabinOutcome = 3;
    Environment.CabinResponse = 2;
    OpenFlight.CabinEmergencyCode = 3;
    OpenFlight.CabinResponse = 2;
    // The reset has to clear the copies in the flight record along with the working state.
    // Otherwise the code 3 and the response 2 of the last flight would be stored with the new one.
    ResetEmergencyState();
    EXPECT_EQ(Environment.SmokeInProgress, 0);
    EXPECT_EQ(Environment.CabinOutcome, 0);
    EXPECT_EQ(Environment.CabinResponse, 0);
    EXPECT_EQ(OpenFlight.CabinEmergencyCode, 0);
    EXPECT_EQ(OpenFlight.CabinResponse, 0);
}

class SequenceTest : public EmergencyTest {
protected:
    // Starts in emergency state 1 in the air, high above the service altitude, so the sequence has
    // its first call to make but can't yet go on to the descent. The attendants' flags are cleared
    // because they decide whether an announcement is still to be made.
    void SetUp() override {
        EmergencyTest::SetUp();
        Pages.AirlineMode = 1;
        Plan.PaxCount = 50;
        Plane.PlaneAttendants = 1;
        FlightType = 2;
        Monitor.FerryFlight = 0;
        Monitor.PaxServiceAltitude = 10000;
        Monitor.OnGround = 0;
        LinkInputs.ActualStage = 4;
        Monitor.AGL = 30000;
        OpenFlight.EmergencyState = 1;
        std::memset(Callouts.Fa, 0, sizeof Callouts.Fa);
    }
};

TEST_F(SequenceTest, ProblemAtOnceAndDescentNineRunsBelowTheServiceHeight) {
    EmptyQueue();
    EmergencySequenceStep();
    EXPECT_TRUE(Queued("PRBLEM"));
    // At 30000 the state stays 1 however long the wait, as only the height moves it on.
    for (int i = 0; i < 20; ++i) EmergencySequenceStep();
    EXPECT_EQ(OpenFlight.EmergencyState, 1);
    // Still above the service altitude of 10000, yet already low enough for state 2. The descent
    // call then comes in the ninth run after that change, and the state becomes 3.
    Monitor.AGL = 10999;
    EmptyQueue();
    EmergencySequenceStep();
    EXPECT_EQ(OpenFlight.EmergencyState, 2);
    EXPECT_FALSE(Queued("PRBLEM"));
    for (int run = 1; run < 9; ++run) {
        EmergencySequenceStep();
        ASSERT_FALSE(Queued("EMERDS")) << run;
    }
    EmergencySequenceStep();
    EXPECT_TRUE(Queued("EMERDS"));
    EXPECT_EQ(OpenFlight.EmergencyState, 3);
}

TEST_F(SequenceTest, AFerryFlightHearsNothing) {
    Monitor.FerryFlight = 1;
    // Low enough for the whole sequence, and the twenty runs are more than the ten it would need,
    // so the silence is due to the ferry flight.
    Monitor.AGL = 500;
    EmptyQueue();
    for (int i = 0; i < 20; ++i) EmergencySequenceStep();
    EXPECT_EQ(VoiceQueue.Count, 0);
    EXPECT_EQ(OpenFlight.EmergencyState, 1);
}

// Ordered on the ground with the crew at the doors: a passenger exit 2 and
// an other exit 3 in the load map, none open.
class EvacuationTest : public SequenceTest {
protected:
    void SetUp() override {
        SequenceTest::SetUp();
        ResetExitMapping();
        // The chart numbers count from 1 and the simulator's exit index from 0: passenger exit 2
        // is index 1 and other exit 3 is index 2. The EXIT OPEN variables use the index.
        Exits.ChartExitmapPAX[0] = 2;
        Exits.pax_exitmap[0] = 1;
        Exits.ChartExitmapOther[0] = 3;
        Exits.other_exitmap[0] = 2;
        Exits.ExitOpenValue = 1;
        Options.CrewOperatesDoors = 1;
        Airline.CrewDoExits = 1;
        Plane.PlaneExitsInop = 0;
        for (int e = 0; e < 4; ++e) Set(("(A:EXIT OPEN:" + std::to_string(e) + ",bool)").c_str(), 0);
        Monitor.OnGround = 1;
        LinkInputs.ActualStage = 7;
        OpenFlight.EmergencyState = 5;
        Boarding.UnloadingFinished = 0;
    }
};

TEST_F(EvacuationTest, ExitsOpenWithTheCallAndTheLastPassengerOffIsAnnounced) {
    struct Case {
        int inop;
        bool opened;
    } cases[] = {{0, true}, {1, false}};
    for (const Case& c : cases) {
        // Called again to start the sequence afresh. The first case has run up its counts and
        // given its command, and the second would inherit both.
        SetUp();
        Plane.PlaneExitsInop = c.inop;
        EmptyQueue();
        EmergencySequenceStep();
        EmergencySequenceStep();
        EXPECT_FALSE(Queued("EVACAT"));
        // A command of -1 means none was given, 1 opens the exits and 0 closes them.
        EXPECT_EQ(Exits.TheCommandForExits, -1);
        EmergencySequenceStep();
        EXPECT_TRUE(Queued("EVACAT"));
        // Inoperative exits stop only the command. The evacuation call is made in the third run in
        // both cases.
        EXPECT_EQ(Exits.TheCommandForExits == 1, c.opened) << c.inop;
        EXPECT_EQ(Logged("Opening Passenger Other exits."), c.opened) << c.inop;
    }
    Boarding.UnloadingFinished = 1;
    EmptyQueue();
    EmergencySequenceStep();
    EmergencySequenceStep();
    EXPECT_FALSE(Queued("EVACDN"));
    EmergencySequenceStep();
    EXPECT_TRUE(Queued("EVACDN"));
    EmptyQueue();
    // The message that the last passenger is off also takes three runs. Five more runs give it
    // time to come again, which it must not.
    for (int i = 0; i < 5; ++i) EmergencySequenceStep();
    EXPECT_FALSE(Queued("EVACDN"));
}

TEST_F(EvacuationTest, NoExitIsOpenedWhenOneIsOpenAlreadyOrTheCrewLeavesTheDoors) {
    for (int variant = 0; variant < 3; ++variant) {
        SetUp();
        if (variant == 0) Set("(A:EXIT OPEN:1,bool)", 1);   // the passenger exit 2
        if (variant == 1) Options.CrewOperatesDoors = 0;
        if (variant == 2) Exits.ChartExitmapOther[0] = 7;   // no other exit mapped
        // Three runs are what the test above needs for the exits to open, so the missing command
        // is due to the variant. In the last variant the passenger exit is still mapped, and yet
        // nothing is opened.
        for (int i = 0; i < 3; ++i) EmergencySequenceStep();
        EXPECT_EQ(Exits.TheCommandForExits, -1) << variant;
    }
}

TEST_F(SequenceTest, TheDescentIsBookedAsATopOfDescent) {
    Monitor.AGL = 10999;
    Monitor.FlightMinutes = 77;
    FlightRules.SpeedLimitSuspended = 1;
    // One run takes the state from 1 to 2 and nine more bring the descent call, which is also the
    // moment the top of descent is booked.
    for (int i = 0; i < 10; ++i) EmergencySequenceStep();
    ASSERT_EQ(OpenFlight.EmergencyState, 3);
    EXPECT_EQ(Phase.DescentStarted, 1);
    EXPECT_EQ(Monitor.VsAverage, -220);
    EXPECT_EQ(Phase.VsCount, 1);
    EXPECT_EQ(Phase.VsSum, -201);
    EXPECT_EQ(Monitor.ReportMinutes[RPT_TOD], 77);
    EXPECT_EQ(Monitor.TodReported, 1);
    EXPECT_EQ(FlightRules.SpeedLimitSuspended, 0);
}

TEST_F(SequenceTest, LeavingThePavementBumpsAndEndsInRemainSeated) {
    OpenFlight.EmergencyState = 0;
    Monitor.OnGround = 1;
    LinkInputs.ActualStage = 5;
    LinkInputs.GroundSpeed = 60;
    Monitor.OffHardSurface = 1;
    // The bumps come in the second and fourth runs off the pavement, the soft one first. The fifth
    // run changes nothing, and the sixth sets state 4 with its call.
    EmergencySequenceStep();
    EXPECT_FALSE(Logged("bang_soft.wav"));
    EmergencySequenceStep();
    EXPECT_TRUE(Logged("bang_soft.wav"));
    EmergencySequenceStep();
    EXPECT_FALSE(Logged("bang_loud.wav"));
    EmergencySequenceStep();
    EXPECT_TRUE(Logged("bang_loud.wav"));
    EmergencySequenceStep();
    EXPECT_EQ(OpenFlight.EmergencyState, 0);
    EmptyQueue();
    EmergencySequenceStep();
    EXPECT_EQ(OpenFlight.EmergencyState, 4);
    EXPECT_TRUE(Queued("EMERGR"));
    // An evacuation already ordered is not taken back.
    SetUp();
    OpenFlight.EmergencyState = 5;
    Monitor.OffHardSurface = 1;
    // Eight runs are more than the six that led to state 4 above, so state 5 has been kept and not
    // just not yet reached.
    for (int i = 0; i < 8; ++i) EmergencySequenceStep();
    EXPECT_EQ(OpenFlight.EmergencyState, 5);
}

// The first officer in place of the attendants.
class FirstOfficerTest : public SequenceTest {
protected:
    // The base fixture prepares a running emergency with an attendant. This one undoes both: state
    // 0, no attendant and a copilot aboard, since the first officer speaks only where no attendant
    // does. The go-around count and the count already announced start equal, so nothing is
    // pending.
    void SetUp() override {
        SequenceTest::SetUp();
        OpenFlight.EmergencyState = 0;
        Plane.PlaneAttendants = 0;
        Plane.PlaneCopilot = 1;
        Monitor.GoAroundCount = 0;
        Callouts.GoAroundsAnnounced = 0;
        std::memset(Callouts.Fo, 0, sizeof Callouts.Fo);
        std::memset(Callouts.Fa, 0, sizeof Callouts.Fa);
    }
};

TEST_F(FirstOfficerTest, EachGoAroundIsAnnouncedOnceByTheFlightsKind) {
    struct Case {
        int type;
        const char* clip;
    } cases[] = {{2, "GA_PAX"}, {1, "GA_BOX"}};
    for (const Case& c : cases) {
        SetUp();
        FlightType = c.type;
        EmptyQueue();
        EmergencySequenceStep();
        EXPECT_EQ(VoiceQueue.Count, 0);
        // The count jumps by two between runs. The announced count is brought up to 2 at once, so
        // the next run has nothing left to say.
        Monitor.GoAroundCount = 2;
        EmergencySequenceStep();
        EXPECT_TRUE(Queued(c.clip)) << c.type;
        EXPECT_EQ(Callouts.GoAroundsAnnounced, 2);
        EmptyQueue();
        EmergencySequenceStep();
        EXPECT_FALSE(Queued(c.clip)) << c.type;
    }
    // With an attendant aboard the first officer leaves it to her.
    SetUp();
    Plane.PlaneAttendants = 1;
    Monitor.GoAroundCount = 1;
    EmptyQueue();
    EmergencySequenceStep();
    EXPECT_FALSE(Queued("GA_PAX"));
}

// Offline the emergency sequence is silent, but the first officer still
// announces a go-around in place of the attendants.
TEST_F(FirstOfficerTest, AGoAroundIsAnnouncedOfflineToo) {
    Pages.OfflineMode = 1;
    // State 1 would queue the problem call in the first run if the flight were online, as the
    // sequence test shows.
    OpenFlight.EmergencyState = 1;
    FlightType = 2;
    Monitor.GoAroundCount = 1;
    EmptyQueue();
    EmergencySequenceStep();
    EXPECT_TRUE(Queued("GA_PAX"));
    EXPECT_FALSE(Queued("PRBLEM"));
    EXPECT_EQ(Callouts.GoAroundsAnnounced, 1);
    Pages.OfflineMode = 0;
}

// The go-arounds the crew marked as said when the flight was taken over in
// the air are not announced; the next one is.
TEST_F(FirstOfficerTest, GoAroundsMarkedSaidByTheCrewGroupAreNotAnnounced) {
    FlightType = 2;
    // Set before SFOCT(1), so that these two are the go-arounds marked as said. The third one,
    // coming later, goes past the mark.
    Monitor.GoAroundCount = 2;
    SFOCT(1);
    EmptyQueue();
    EmergencySequenceStep();
    EXPECT_FALSE(Queued("GA_PAX"));
    Monitor.GoAroundCount = 3;
    EmergencySequenceStep();
    EXPECT_TRUE(Queued("GA_PAX"));
}

// The safety-briefing flag is one flag of both crew groups: either group
// marked said keeps the first officer's briefing from being given.
TEST_F(FirstOfficerTest, EitherCrewGroupMarksTheSafetyBriefingGiven) {
    for (int group = 0; group < 2; ++group) {
        SetUp();
        if (group == 0) SFOCT(1);
        else SFACT(1);
        LinkInputs.ActualStage = 3;
        Monitor.OnGround = 1;
        LinkInputs.GroundSpeed = 12;
        EmptyQueue();
        // When it is given, the briefing comes by run 109 at the latest, so 200 runs without it
        // show that it is held back and not just late.
        for (int run = 0; run < 200; ++run) EmergencySequenceStep();
        EXPECT_FALSE(Queued("SAFJET") || Queued("SAFPRP")) << group;
    }
}

TEST_F(FirstOfficerTest, TheSafetyBriefingComesOnceWhileTaxiingOut) {
    // The jet briefing needs both a pressurized cabin and engine type 1 or 5. Either one missing
    // gives the propeller briefing, as the last two cases show.
    struct Case {
        int pressurised, engineType;
        const char* clip;
    } cases[] = {{1, 1, "SAFJET"}, {1, 5, "SAFJET"}, {0, 1, "SAFPRP"}, {1, 0, "SAFPRP"}};
    for (const Case& c : cases) {
        SetUp();
        Plane.PlanePressurized = c.pressurised;
        SimAircraft.SimEngineType = c.engineType;
        LinkInputs.ActualStage = 3;
        Monitor.OnGround = 1;
        LinkInputs.GroundSpeed = 12;
        EmptyQueue();
        // Stays 0 if the clip never comes, which then fails the lower bound. The loop ends at the
        // first run that queues it.
        int at = 0;
        for (int run = 1; run <= 120 && !at; ++run) {
            EmergencySequenceStep();
            if (Queued(c.clip)) at = run;
        }
        EXPECT_GE(at, 37) << c.clip;
        EXPECT_LE(at, 109) << c.clip;
        EmptyQueue();
        for (int run = 0; run < 200; ++run) EmergencySequenceStep();
        EXPECT_EQ(VoiceQueue.Count, 0) << c.clip;
    }
}

TEST_F(FirstOfficerTest, TheDoorsCloseAfterBoardingOnce) {
    ResetExitMapping();
    Exits.ChartExitmapPAX[0] = 1;
    Exits.pax_exitmap[0] = 0;
    Exits.ChartExitmapCargo[0] = 7;   // no cargo exit: only the mapped groups are closed
    Exits.cargo_exitmap[0] = ExitNone;
    Exits.ExitCloseValue = 0;
    Options.CrewOperatesDoors = 1;
    Airline.CrewDoExits = 1;
    Plane.PlaneExitsInop = 0;
    // The mapped passenger exit is open, so there is something to close.
    Set("(A:EXIT OPEN:0,bool)", 1);
    Monitor.OnGround = 1;
    LinkInputs.ActualStage = 2;
    LinkInputs.PushbackRunning = 0;
    // Loading isn't finished at 3, so the doors stay open. At 4 it is, and only the ground
    // service's passenger count still delays them.
    Boarding.LoadSequence = 3;
    EmergencySequenceStep();
    EXPECT_FALSE(Logged("Closing Passenger exits."));
    // The ground service is still boarding: wait for its count.
    Boarding.LoadSequence = 4;
    Options.HonorOtherGroundServices = 1;
    InterfaceState.Ground.BOARDING = 5;
    // One short of the 50 passengers of the plan. The doors close in the first run in which the
    // count reaches 50.
    DeparturePages.ServicePaxCount = 49;
    EmergencySequenceStep();
    EXPECT_FALSE(Logged("Closing Passenger exits."));
    DeparturePages.ServicePaxCount = 50;
    EmergencySequenceStep();
    EXPECT_TRUE(Logged("Closing Passenger exits."));
    EXPECT_EQ(Exits.TheCommandForExits, 0);
    EXPECT_EQ(EmergencySequence.DoorActionDone, 1);
}

// The first officer's flight calls are the first officer group's flags:
// marked said as a group they are not made; cleared as a group they are.
TEST_F(FirstOfficerTest, TheFirstOfficerGroupFlagsGuardTheFlightCalls) {
    OpenFlight.EmergencyState = 0;
    // The bank stays at 40 for both calls, so the only difference between silence and the clip is
    // the group's flags.
    Monitor.Bank = 40;
    SFOCT(1);
    EmptyQueue();
    FirstOfficerSlowSteps();
    EXPECT_FALSE(Queued("PAXBNK"));
    SFOCT(0);
    FirstOfficerSlowSteps();
    EXPECT_TRUE(Queued("PAXBNK"));
    EXPECT_EQ(Callouts.Fo[FO_PAXBNK], 1);
}

TEST_F(FirstOfficerTest, AnyEmergencyStateSilencesTheFirstOfficersFlightCalls) {
    for (int state : {0, 4}) {
        SetUp();
        OpenFlight.EmergencyState = state;
        Monitor.Bank = 40;
        EmptyQueue();
        FirstOfficerSlowSteps();
        // One check for both states: the clip must be there in state 0 and must be missing in
        // state 4.
        EXPECT_EQ(Queued("PAXBNK"), state == 0) << state;
    }
}

TEST_F(SequenceTest, TheSequenceTakesTheCabinOverInAnyEmergencyState) {
    for (int state : {0, 3}) {
        // Clears the attendants' flags as well. Without it the climb flag set in state 0 would
        // still be 1 in state 3 and look like an announcement.
        SetUp();
        OpenFlight.EmergencyState = state;
        DeviceShell.EmergencyDeclared = 0;
        LinkInputs.AirPhase = 1;
        AttendantSlowSteps();
        EXPECT_EQ(Callouts.Fa[FA_TCLIMB], state == 0 ? 1 : 0) << state;
    }
}

// The attendants' announcements are the attendant group's flags: marked said
// as a group (a flight taken over in the air) they are not made; cleared as a
// group they are made again.
TEST_F(SequenceTest, TheAttendantGroupFlagsGuardTheCabinAnnouncements) {
    OpenFlight.EmergencyState = 0;
    DeviceShell.EmergencyDeclared = 0;
    LinkInputs.AirPhase = 1;
    SFACT(1);
    EmptyQueue();
    AttendantSlowSteps();
    EXPECT_FALSE(Queued("TCLIMB"));
    // Clearing the group makes the climb announcement due again. AirPhase hasn't changed, so the
    // flag alone held it back before, and making the call sets it once more.
    SFACT(0);
    AttendantSlowSteps();
    EXPECT_TRUE(Queued("TCLIMB"));
    EXPECT_EQ(Callouts.Fa[FA_TCLIMB], 1);
}

}  // namespace
