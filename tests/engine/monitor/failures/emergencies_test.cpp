// Bird strikes, engine intake ice, the per-cycle ice and collision-mark
// ageing, the cabin emergencies and the attendant's emergency sequence.
#include <cstring>
#include <string>

#include "engine/state/career.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/dumpstate.h"
#include "engine/state/emergency.h"
#include "engine/state/flightrecord.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/ramp.h"
#include "failure_env.h"

namespace {

class EmergencyTest : public FailureEnv {
protected:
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
    static void EmptyQueue() { VoiceQueue.Count = 0; }
};

TEST_F(EmergencyTest, TheMonitorAgesTheIceAndTheCollisionMarkOnceACycle) {
    Monitor.OnGround = 0;
    Monitor.CollisionMark = 4;
    Environment.AirframeIce = 1000;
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
    for (int i = 0; i < 40; ++i) AirframeIceStep();
    EXPECT_EQ(Environment.AirframeIce, 1000);
    EXPECT_EQ(Monitor.CollisionMark, 1);
}

TEST_F(EmergencyTest, AForcedBirdStrikeHasItsSeverityAndIsReportedOnce) {
    Profile.BirdStrikePct = 1030;
    Failures.BirdStrikeDue = 1;
    LinkInputs.ActualStage = 4;
    Monitor.Altitude = 30000;   // the chance alone would forbid it
    Monitor.AGL = 30000;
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
    for (int i = 0; i < 200; ++i) BirdStrikeTriggerStep();
    EXPECT_EQ(Monitor.BirdStrikeHappened, 0);
}

TEST_F(EmergencyTest, NoBirdCheckAtTheRamp) {
    Profile.BirdStrikePct = 1030;
    Failures.BirdStrikeDue = 1;
    for (int stage : {6, 7}) {
        LinkInputs.ActualStage = stage;
        for (int i = 0; i < 200; ++i) BirdStrikeTriggerStep();
        EXPECT_EQ(Monitor.BirdStrikeHappened, 0) << stage;
    }
}

TEST_F(EmergencyTest, IntakeIceGrowsWithTemperatureAndPrecipitation) {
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
        Environment.IntakeIce[0] = Environment.IntakeIce[1] = 100;
        Emergencies.IntakeEngineSteps = 0;
        EngineIntakeIce();
        EXPECT_EQ(Environment.IntakeIce[0], 100 + c.gain) << c.t << " " << c.p;
        EXPECT_EQ(Environment.IntakeIce[1], 100 + c.gain) << c.t << " " << c.p;
        EXPECT_EQ(Emergencies.IntakeEngineSteps, 2);
    }
}

TEST_F(EmergencyTest, TheFirstIcedEvaluationOnlyWarns) {
    InterfaceState.ENGINES = 0;
    Monitor.Tat = 50;   // sheds 2, no more
    Set("(A:AMBIENT PRECIP STATE,enum)", 2);
    Environment.IntakeIce[0] = Environment.IntakeIce[1] = 6 * 2160 + 2;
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
    EXPECT_EQ(AccretionPounds(5000), 400);
}

class CabinEmergencyTest : public EmergencyTest {
protected:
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
    const int timer = Emergencies.CabinEventTimer;
    EXPECT_GE(timer, 100);
    EXPECT_LE(timer, 129);
    int assessedAt = 0;
    for (int run = 1; run < 512; ++run) {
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

TEST_F(CabinEmergencyTest, NoEventBelowTheFloorOrBeforeTheMinute) {
    Monitor.AGL = 5000;   // PSA / 2 is the floor
    CabinEmergencyStep();
    EXPECT_EQ(Environment.MedicalInProgress, 0);
    Monitor.AGL = 30000;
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
    Requests.DiversionAccepted = 1;
    DeviceShell.EmergencyDeclared = 1;
    CabinEmergencyStep();
    EXPECT_EQ(Environment.CabinResponse, 2);
    EXPECT_EQ(Emergencies.CabinResponseTaken, 1);
}

class SequenceTest : public EmergencyTest {
protected:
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
    }
};

TEST_F(SequenceTest, ProblemAtOnceAndDescentNineRunsBelowTheServiceHeight) {
    EmptyQueue();
    EmergencySequenceStep();
    EXPECT_TRUE(Queued("PRBLEM"));
    for (int i = 0; i < 20; ++i) EmergencySequenceStep();
    EXPECT_EQ(OpenFlight.EmergencyState, 1);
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
    Monitor.AGL = 500;
    EmptyQueue();
    for (int i = 0; i < 20; ++i) EmergencySequenceStep();
    EXPECT_EQ(VoiceQueue.Count, 0);
    EXPECT_EQ(OpenFlight.EmergencyState, 1);
}

}  // namespace
