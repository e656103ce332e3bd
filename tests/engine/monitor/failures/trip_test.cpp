// The trip of the drawn failure, the leaks, the take-off failure, the
// fault messages and the first officer's reaction.
#include "engine/device/messages.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/simaction.h"
#include "engine/state/interface.h"
#include "engine/state/flightrecord.h"
#include "engine/state/profile.h"
#include "failure_env.h"

namespace {

class TripTest : public FailureEnv {
protected:
    // Flight minute 30 is already past failure minute 25, so a drawn failure is due at the first
    // FailureTripStep. Each test only picks the code and alters the one condition it is about.
    void SetUp() override {
        FailureEnv::SetUp();
        SetStages(4, 4);
        Fly(8000, 250);
        Monitor.OnGround = 0;
        Monitor.AGL = 8000;
        Monitor.Altitude = 8000;
        Monitor.FlightMinutes = 30;
        Monitor.FailureMinute = 25;
        Options.FailuresAllowedTaxiout = 0;
        Set("(A:ELECTRICAL MASTER BATTERY,bool)", 1);
        Profile.ShowFault = 1;
    }
    // The index is not checked against the count, so assert the count before reading an entry.
    static std::string Line3(int i) { return MessageQueue.entries[i].line3; }
};

TEST_F(TripTest, WithTheBatteryOffTheFailureWaits) {
    Pages.FlightFailure = 303;
    Set("(A:ELECTRICAL MASTER BATTERY,bool)", 0);
    // The minute is long past during these runs, so only the battery holds the failure back. It is
    // kept and not dropped: the first run with power trips it.
    for (int i = 0; i < 20; ++i) FailureTripStep();
    EXPECT_EQ(Pages.FailureTripped, 0);
    Set("(A:ELECTRICAL MASTER BATTERY,bool)", 1);
    FailureTripStep();
    EXPECT_EQ(Pages.FailureTripped, 1);
    // An injected failure is listed as 1000 + its code, so 303 becomes 1303, while the log line
    // and the simulator write keep the plain 303.
    EXPECT_EQ(Active(), std::vector<int>{1303});
    EXPECT_TRUE(Logged("Immediate Effect Failure: (code: 303 engine: 0)"));
    EXPECT_EQ(SimWrites.LastActionCode, 303);
    EXPECT_EQ(OpenFlight.FaultAlt, 8000);
    // The message names the row.
    ASSERT_EQ(MessageQueue.count, 1);
    EXPECT_STREQ(MessageQueue.entries[0].line1, "OPERATIONS REPORT A FAULT");
    EXPECT_STREQ(MessageQueue.entries[0].line2, "HAS BEEN DETECTED.");
    EXPECT_EQ(Line3(0), "303 Electrics INOP");
    EXPECT_TRUE(Logged("alert.wav"));
    // Once tripped, never again.
    FailureTripStep();
    EXPECT_EQ(ActiveFaultList.Count, 1);
}

// The fault's altitude is the aircraft's altitude, not its height above
// the ground: the score judges a failure above 1999 ft by it.
TEST_F(TripTest, TheFaultAltitudeIsTheAircraftsAltitude) {
    Pages.FlightFailure = 303;
    Monitor.Altitude = 12000;
    // The two heights lie on either side of the 1999 ft limit, so storing 1500 by mistake would
    // change how the failure is scored.
    Monitor.AGL = 1500;
    FailureTripStep();
    ASSERT_EQ(Pages.FailureTripped, 1);
    EXPECT_EQ(OpenFlight.FaultAlt, 12000);
}

TEST_F(TripTest, AnEngineFailureTripsOnlyAboveAFreshSpeedDraw) {
    Pages.FlightFailure = 702;
    Set("(A:AIRSPEED INDICATED,knots)", 50);
    // Each run draws a new threshold from 56 to 119 knots. At 50 knots no draw can be passed, so
    // 300 runs test the range without a trip; 120 knots is above every draw and trips at once.
    for (int i = 0; i < 300; ++i) {
        FailureTripStep();
        ASSERT_GE(Failures.SpeedFailureThreshold, 56);
        ASSERT_LE(Failures.SpeedFailureThreshold, 119);
    }
    EXPECT_EQ(Pages.FailureTripped, 0);
    Set("(A:AIRSPEED INDICATED,knots)", 120);
    FailureTripStep();
    EXPECT_EQ(Pages.FailureTripped, 1);
    // 702 is split into the base code 700 and engine 2. The list keeps only 1000 + 700, so the
    // engine number has to be read from TrippedEngine.
    EXPECT_EQ(Failures.TrippedCode, 700);
    EXPECT_EQ(Failures.TrippedEngine, 2);
    EXPECT_EQ(SimWrites.LastActionCode, 700);
    EXPECT_EQ(SimWrites.LastActionNumber, 2);
    EXPECT_EQ(Active(), std::vector<int>{1700});
    EXPECT_NE(LastLine("Speed Dependent Failure: (code: 700 speed: "), "");
    EXPECT_EQ(MessageQueue.count, 0) << "an engine-numbered code has no row to name";
}

TEST_F(TripTest, OnTheGroundOnlyWhenTaxiOutFailuresAreAllowed) {
    Pages.FlightFailure = 303;
    Monitor.OnGround = 1;
    SetStages(3, 3);
    FailureTripStep();
    EXPECT_EQ(Pages.FailureTripped, 0);
    Options.FailuresAllowedTaxiout = 1;
    FailureTripStep();
    EXPECT_EQ(Pages.FailureTripped, 1);
    // Offline the minute is counted in slow-block runs.
    Pages.FailureTripped = 0;
    Pages.OfflineMode = 1;
    Options.EnableOfflineFault = 0;
    FailureTripStep();
    EXPECT_EQ(Pages.FailureTripped, 0) << "offline faults are off";
    Options.EnableOfflineFault = 1;
    Monitor.FailureMinute = 1;
    // Failure minute 1 stands for 60 runs: the first 60 leave the failure waiting and the 61st
    // trips it.
    for (int i = 0; i < 60; ++i) FailureTripStep();
    EXPECT_EQ(Pages.FailureTripped, 0);
    FailureTripStep();
    EXPECT_EQ(Pages.FailureTripped, 1);
    EXPECT_TRUE(Logged("Failure Tripped at 1"));
}

TEST_F(TripTest, EveryTankCanLeakTheLastOneIncluded) {
    struct Case {
        int code, tank;
    } cases[] = {{401, 1}, {405, 5}, {410, 10}, {411, 11}, {400, 3}};
    Set("(A:FUEL TANK CENTER3 CAPACITY,gallons)", 100);
    for (const Case& c : cases) {
        // Each case needs a fresh start: the tripped mark would block the next trip, and the old
        // 1400 would stay in the list.
        ResetFailureState();
        ActiveFaultList = ActiveFaultListState{};
        Pages.FlightFailure = c.code;
        Pages.FailureTripped = 0;
        FailureTripStep();
        EXPECT_EQ(Failures.FuelLeakTank, c.tank) << c.code;
        // The entry is 1400 for every tank; which tank leaks is known only from FuelLeakTank.
        EXPECT_EQ(Active(), std::vector<int>{1400}) << c.code;
    }
    // Tank 11 (external 2) drains by 0.0001 every 18th run.
    Set("(A:FUEL TANK EXTERNAL2 CAPACITY,gallons)", 200);
    Set("(A:FUEL TANK EXTERNAL2 LEVEL,percent over 100)", 0.5);
    Failures.FuelLeakTank = 11;
    for (int i = 0; i < 17; ++i) FuelLeakStep();
    EXPECT_NE(SimWrites.LastActionCode, SA_FUEL_TANK);
    FuelLeakStep();
    EXPECT_EQ(SimWrites.LastActionCode, SA_FUEL_TANK);
    EXPECT_EQ(SimWrites.LastActionNumber, 11);
    // Tank numbers start at 1 and the array at 0, so tank 11 is Tanks[10]. The level falls from
    // 0.5 to 0.4999, which is 99.98 of its 200 gallons.
    EXPECT_DOUBLE_EQ(LinkInputs.Tanks[10].PlannedLevel, 0.5 - 0.0001);
    EXPECT_DOUBLE_EQ(LinkInputs.Tanks[10].PlannedGallons, (0.5 - 0.0001) * 200);
}

TEST_F(TripTest, AnOilLeakWritesItsLossEveryEleventhRun) {
    Pages.FlightFailure = 502;
    FailureTripStep();
    EXPECT_EQ(Failures.OilLeakEngine, 2);
    EXPECT_EQ(Active(), std::vector<int>{1500});
    // 33 runs make three steps of 0.0001 each, hence a loss of 0.0003; the runs in between only
    // count.
    for (int i = 0; i < 11 * 3; ++i) OilLeakStep();
    EXPECT_EQ(SimWrites.LastActionCode, SA_OIL_LEAK);
    EXPECT_EQ(SimWrites.LastActionNumber, 2);
    EXPECT_EQ(Failures.OilSteps, 3);
    EXPECT_NEAR(Failures.OilLossFraction, 0.0003, 1e-12);
}

TEST_F(TripTest, AControlFailureJamsItsControlAndSaysSo) {
    Pages.FlightFailure = 315;
    // An off-centre value shows that the position held at the moment of failure is stored, which a
    // control resting at 0 could not prove.
    Set("(A:ELEVATOR POSITION,Percent)", 12);
    FailureTripStep();
    EXPECT_EQ(Pages.FailureTripped, 1);
    EXPECT_EQ(Crew.ElevatorJam, 1);
    EXPECT_DOUBLE_EQ(Failures.ControlPositionAtFailure, 12);
    EXPECT_TRUE(Logged("Flight Control Failure: (code: 315)"));
    ASSERT_EQ(MessageQueue.count, 1);
    EXPECT_STREQ(MessageQueue.entries[0].line1, "AIRPORT OPERATIONS REPORT A");
    EXPECT_STREQ(MessageQueue.entries[0].line2, "POSSIBLE ELEVATOR CONTROL SYSTEM");
    EXPECT_EQ(Line3(0), "FAILURE HAS BEEN SEEN.");
}

TEST_F(TripTest, FaultMessageNamesOnlyCodesWithARow) {
    // These codes carry an engine or tank number in their last digits and match no row of the
    // fault table, so no message is queued for them.
    for (int code : {701, 702, 703, 704, 401}) {
        Pages.FlightFailure = code;
        FaultMessage();
    }
    EXPECT_EQ(MessageQueue.count, 0);
    Pages.FlightFailure = 900;
    // The emergency silences only the alert sound; the message itself must still be queued.
    DeviceShell.EmergencyDeclared = 1;
    FaultMessage();
    ASSERT_EQ(MessageQueue.count, 1);
    EXPECT_EQ(Line3(0), "900 Thrust Reversers INOP");
    EXPECT_FALSE(Logged("alert.wav")) << "no alert during an emergency";
}

TEST_F(TripTest, ATakeoffFailureMovesTheMinuteToTheRun) {
    Pages.FlightFailure = 303;
    Monitor.FailureMinute = 50;
    Monitor.FlightMinutes = 7;
    SetStages(3, 3);
    LinkInputs.GroundSpeed = 60;
    // At 100 the draw always succeeds, so the first step moves the failure from minute 50 to the
    // current minute 7. The second call, with 50 put back, shows that the draw is spent even
    // though conditions are unchanged.
    Options.TakeoffFailureEnhancement = 100;
    TakeoffFailureStep();
    EXPECT_EQ(Monitor.FailureMinute, 7);
    EXPECT_NE(LastLine("Takeoff failure declared! ("), "");
    Monitor.FailureMinute = 50;
    TakeoffFailureStep();
    EXPECT_EQ(Monitor.FailureMinute, 50) << "one draw per flight";
}

TEST_F(TripTest, PublicationAndTheFirstOfficersReaction) {
    Monitor.IndicatedAltitude = 20000;
    AddFaultCode(1308);
    FaultPublicationStep();
    // Written through the module; here the registrations show it.
    EXPECT_GE(FindLvar("ORVO_FAULTS,number"), 0);
    EXPECT_GE(FindLvar("ORVO_FAULTS_1,number"), 0);
    // The listed 1308 is reduced to 308 before its reaction is looked up. The FRI value 3 is the
    // slot that ReactionPlayed marks further down.
    EXPECT_TRUE(Logged("Reaction Set - sTF:308, fI:0 FRI:3, FRD:2"));
    EXPECT_EQ(Failures.ReactionPending, 1);
    EXPECT_EQ(Monitor.FaultSeverity, 4);
    // SYSPRS waits while on the ground, then plays as the high form.
    Monitor.OnGround = 1;
    // Ten runs on the ground queue nothing and leave the reaction pending, so it is postponed and
    // not lost; three runs in the air are then enough.
    for (int i = 0; i < 10; ++i) FailureReactionStep();
    EXPECT_EQ(VoiceQueue.Count, 0);
    Monitor.OnGround = 0;
    for (int i = 0; i < 3; ++i) FailureReactionStep();
    ASSERT_EQ(VoiceQueue.Count, 1);
    EXPECT_STREQ(VoiceQueue.Entries[0].Clip, "SYSPRH");
    EXPECT_EQ(Failures.ReactionPending, 0);
    EXPECT_EQ(Failures.ReactionPlayed[3], 1);
    // A fault without a clip never arms the step.
    SetReaction(204 + 1, 1);
    EXPECT_EQ(Failures.ReactionClip, -1);
    EXPECT_EQ(Failures.ReactionPending, 0);
}

}  // namespace

namespace {

// An engine flamed out by turbulence without ignition becomes the flight's
// failure, entered once in the bounded list with its origin.
TEST_F(TripTest, ATurbulenceFlameoutIsTheFlightsFailure) {
    Options.EnableEngineFailureInCat = 1;
    Options.Nohazards = 0;
    InterfaceState.IGNITION = 1;  // published, and off
    Crew.TurbulenceLevel = 4;
    Monitor.FlightMinutes = 33;
    // The flameout is a random draw, so the step is repeated until the first hit. The limit of
    // 2000 turns a draw that never hits into a failed assertion instead of an endless loop.
    for (int i = 0; i < 2000 && Crew.StormFailureCount == 0; ++i) {
        // The score is set again before each run so that every pass starts from the same value,
        // whatever the step did to it.
        Crew.IgnitionScore = 20000;
        WeatherHazardStep();
    }
    ASSERT_EQ(Crew.StormFailureCount, 1);
    ASSERT_TRUE(Logged("Engine failure due to no ignition in excessive turbulence."));
    EXPECT_EQ(Pages.FailureTripped, 5);
    ASSERT_GE(Pages.FlightFailure, 701);
    ASSERT_LE(Pages.FlightFailure, 702);
    EXPECT_EQ(Monitor.FailureMinute, 33);
    // The origin 5 is kept twice: as the tripped mark and as the thousands of the entry, so a
    // failure of engine 1 is listed as 5701.
    EXPECT_EQ(Active(), std::vector<int>{5000 + Pages.FlightFailure});
    // The simulator link lets the same engine restart after its delay.
    EXPECT_EQ(SimWrites.RestartEngine, Pages.FlightFailure - 700);
    EXPECT_GE(SimWrites.RestartDelay, 10);
}

}  // namespace

namespace {

// The gear failure's reaction waits until the gear moves from where it was.
TEST_F(TripTest, TheGearReactionWaitsForTheGearToMove) {
    LinkInputs.RetractableGear = 1;
    Set("(A:GEAR RIGHT POSITION,percent over 100)", 1);
    Set("(A:GEAR LEFT POSITION,percent over 100)", 1);
    Pages.FlightFailure = 312;
    FailureTripStep();
    EXPECT_EQ(Failures.GearHandleAtFailure, 1);
    // The reaction is armed here from the entry made by the trip; without this step
    // FailureReactionStep would have no clip to hold back, and the empty queue below would prove
    // nothing.
    FaultPublicationStep();
    ASSERT_EQ(Failures.ReactionClip, 6);
    for (int i = 0; i < 20; ++i) FailureReactionStep();
    EXPECT_EQ(VoiceQueue.Count, 0);
    // Only the right gear moves while the left stays at 1, so a change on one side is enough to
    // release the reaction.
    Set("(A:GEAR RIGHT POSITION,percent over 100)", 0.5);
    for (int i = 0; i < 6; ++i) FailureReactionStep();
    ASSERT_EQ(VoiceQueue.Count, 1);
    EXPECT_STREQ(VoiceQueue.Entries[0].Clip, "SYSGER");
}

}  // namespace

namespace {

TEST_F(TripTest, ThePressurisationSoundFollowsTheDifference) {
    Plane.PlanePressurized = 1;
    struct Case {
        int altitude, cabin;
        const char* file;
    } cases[] = {{17000, 8000, "pres_loud.wav"}, {13000, 8000, "pres_med.wav"}, {11000, 8000, "pres_soft.wav"},
                 {9000, 8000, nullptr}};
    // The sound depends on altitude minus cabin altitude: 9000 ft gives the loud file, 5000 the
    // medium, 3000 the soft and 1000 none.
    for (const Case& c : cases) {
        Monitor.Altitude = c.altitude;
        Crew.CabinAltitude = c.cabin;
        const size_t before = Count("pres_");
        PlayFailureSound(3);
        EXPECT_EQ(Count("pres_") - before, c.file ? 1u : 0u) << c.altitude;
        if (c.file) {
            EXPECT_NE(LastLine("pres_").find(c.file), std::string::npos) << c.altitude;
        }
    }
    // The difference is again 9000 ft, so the silence comes from the failed pressurisation alone.
    // Sound 2 does not depend on it and still plays.
    Plane.PlanePressurizedInop = 1;
    Monitor.Altitude = 17000;
    const size_t before = Count("pres_");
    PlayFailureSound(3);
    EXPECT_EQ(Count("pres_"), before);
    PlayFailureSound(2);
    EXPECT_TRUE(Logged("elec_short.wav"));
}

}  // namespace
