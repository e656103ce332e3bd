// The cabin service, the cabin pressure model and the say-again.
#include <gtest/gtest.h>

#include <cstring>

#include "crew_env.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/steps.h"
#include "engine/state/flightrecord.h"
#include "engine/state/simlink.h"
#include "engine/state/sounds.h"


namespace {

// The tests call the cabin steps one run at a time and check the crew's state, the log and the
// voice queue after them. A service moves by requests: a test or the code itself sets
// Crew.ServiceRequest, and a later CabinServiceStep turns it into a new ServiceState, so many
// changes show only one run later. The pressure tests feed CabinPressureStep an aircraft altitude
// and follow the cabin as it moves by its own rate. Everything lives in globals such as Crew,
// Monitor and LinkInputs, which the fixtures fill after the base set-up has cleared them.
class ServiceTest : public CrewEnv {
protected:
    void SetUp() override {
        CrewEnv::SetUp();
        Monitor.OnGround = 0;
        Monitor.AGL = 20000;
        Monitor.Altitude = 20000;
        LinkInputs.AirPhase = 2;
        DumpIn.CabinService.Code = 0;
        OpenFlight.ETE = 60;
    }
    // The autostart due now, with the given flight minutes.
    void Due(int minutes) {
        // Crew is wiped before the fields below are set, so each call is a fresh flight and an
        // earlier autostart can't influence it.
        Crew = CrewFlightState{};
        ResetCrewFlight();
        Monitor.FlightMinutes = minutes;
        // The mark equals the current minute, which makes the autostart due on this very run.
        Crew.ServiceMinuteMark = minutes;
        Crew.MinutesSinceService = 30;
        CabinServiceStep();
    }
};

// The need of 800 s is cut to 13 whole minutes. At minute 67 there are 60 - 67 + 20 = 13 left,
// just enough; at minute 68 there are 12, and the service is prohibited.
TEST_F(ServiceTest, AutostartNeedsThirteenMinutesForOneHundredTwentyPassengersAndThreeAttendants) {
    // ETE - minutes + 20 must be at least 800 s in whole minutes.
    Due(67);
    EXPECT_EQ(Crew.ServiceRequest, 1);
    EXPECT_EQ(Crew.ServiceProhibited, 0);
    EXPECT_TRUE(Logged("autostarted."));
    Due(68);
    EXPECT_EQ(Crew.ServiceProhibited, 1);
    EXPECT_TRUE(Logged("autostart not possible - too late."));
}

TEST_F(ServiceTest, ABankOfThirtyHoldsTheServiceForBank) {
    Crew.ServiceRequest = 1;
    CabinServiceStep();
    ASSERT_EQ(Crew.ServiceState, 1);
    Monitor.Bank = 30;
    // Puts the counter past its limit, so the next run takes its step at once and notices the
    // bank.
    Crew.StepCounter = Crew.StepLimit + 1;
    CabinServiceStep();
    EXPECT_EQ(Crew.ServiceHeld, 1);
    // The hold only raises request 2, the suspend request. The state changes when the following
    // run carries it out.
    EXPECT_EQ(Crew.ServiceRequest, 2);
    EXPECT_STREQ(Crew.ServiceBlockReason, "BANK");
    CabinServiceStep();
    EXPECT_EQ(Crew.ServiceState, 2);
    // Level again: the held service resumes.
    Monitor.Bank = 0;
    // Resuming is given two runs as well, after which the state must be back at 1.
    CabinServiceStep();
    CabinServiceStep();
    EXPECT_EQ(Crew.ServiceState, 1);
}

// The limit itself is still allowed: level 0 passes with limit 0, level 1 does not. ServiceAllowed
// also leaves the reason for a refusal in ServiceBlockReason.
TEST_F(ServiceTest, TurbulenceLimitZeroAllowsOnlySmoothAir) {
    Options.ServiceMaxTurbulence = 0;
    Crew.TurbulenceLevel = 1;
    EXPECT_EQ(ServiceAllowed(), 0);
    EXPECT_STREQ(Crew.ServiceBlockReason, "TURB");
    Crew.TurbulenceLevel = 0;
    EXPECT_EQ(ServiceAllowed(), 1);
}

// Requests 2 and 3, suspend and stop, need a running service. Without one the attendant answers
// that it can't be done.
TEST_F(ServiceTest, SuspendOrStopWithNoServiceGetsCantDo) {
    for (int request : {2, 3}) {
        VoiceQueue.Count = 0;
        Crew.ServiceRequest = request;
        CabinServiceStep();
        EXPECT_EQ(Queued(), (std::vector<std::string>{"FA CANTDO"})) << request;
    }
}

TEST_F(ServiceTest, EveryPassengerServedCompletesTheService) {
    Plan.PaxCount = 3;
    Crew.ServiceRequest = 1;
    // Three passengers keep the service short, and the limit of 400 runs ends the loop if it never
    // completes.
    for (int i = 0; i < 400 && Crew.ServicesDone == 0; ++i) CabinServiceStep();
    EXPECT_EQ(Crew.ServicesDone, 1);
    // ServicesDone rises first; one more run must have the state back at 0 and the limit at 30.
    CabinServiceStep();
    EXPECT_EQ(Crew.ServiceState, 0);
    EXPECT_EQ(Crew.ServiceLimit, 30);
}

TEST_F(ServiceTest, ACompletedServiceCountsTowardsTheOrderedNumber) {
    Plan.PaxCount = 3;
    Monitor.ServicesGiven = 0;
    for (int round = 1; round <= 2; ++round) {
        // Without this the second round would depend on the minutes left over from the first.
        Crew.MinutesSinceService = 30;   // the galley is ready again
        Crew.ServiceRequest = 1;
        for (int i = 0; i < 400 && Monitor.ServicesGiven < round; ++i) CabinServiceStep();
        EXPECT_EQ(Monitor.ServicesGiven, round);
        // A few idle runs after completion would expose a service that is counted again on every
        // run.
        for (int i = 0; i < 5; ++i) CabinServiceStep();
        EXPECT_EQ(Monitor.ServicesGiven, round) << "counted once per service";
    }
}

// Flies the pressure model on its own, with one call of CabinPressureStep standing for one second.
class PressureTest : public CrewEnv {
protected:
    // The first run at altitude 0 starts the cabin on the ground. The aircraft then jumps to 33000
    // feet, so what is measured is the cabin's own rate. Climb(n) makes n + 1 runs in all.
    int Climb(int seconds) {
        Monitor.IndicatedAltitude = 0;
        LinkInputs.AirPhase = 1;
        CabinPressureStep();
        Monitor.IndicatedAltitude = 33000;
        for (int i = 0; i < seconds; ++i) CabinPressureStep();
        return Crew.CabinAltitude;
    }
};

TEST_F(PressureTest, CabinTargetFollowsThePlannedCruise) {
    struct Case {
        int engine, cruise, low;
    } cases[] = {{1, 0, 8000}, {5, 0, 7000}, {1, 18000, 6000}, {1, 24000, 7000}};
    for (const Case& c : cases) {
        // Clears the started mark, so each case climbs from the ground again.
        Crew = CrewFlightState{};
        SimAircraft.SimEngineType = c.engine;
        Monitor.CruiseAltitude = c.cruise;
        // At five feet a run, 2001 runs allow 10005 feet, more than the highest expected cabin, so
        // the altitude has settled by then.
        const int cabin = Climb(2000);
        EXPECT_GE(cabin, c.low) << c.engine << " " << c.cruise;
        EXPECT_LE(cabin, c.low + 99) << c.engine << " " << c.cruise;
    }
}

TEST_F(PressureTest, ClimbsAtThreeHundredFeetAMinute) {
    Monitor.CruiseAltitude = 0;
    // The first run moves too: sixty runs, five feet each.
    EXPECT_EQ(Climb(59), 300);
}

TEST_F(PressureTest, DescentStartsWhenTheAircraftIsAThousandFeetBelow) {
    Climb(2000);
    const int cruiseCabin = Crew.CabinAltitude;
    LinkInputs.AirPhase = 3;
    // Phase 3 alone doesn't bring the cabin down: with the aircraft still 200 feet above it, sixty
    // runs change nothing.
    Monitor.IndicatedAltitude = cruiseCabin + 200;
    for (int i = 0; i < 60; ++i) CabinPressureStep();
    EXPECT_EQ(Crew.CabinAltitude, cruiseCabin);
    // Now 1500 feet below the cabin, and sixty runs of five feet take it down by 300.
    Monitor.IndicatedAltitude = cruiseCabin - 1500;
    for (int i = 0; i < 60; ++i) CabinPressureStep();
    EXPECT_EQ(Crew.CabinAltitude, cruiseCabin - 300);
}

// The departure reset restarts the model from the gate: only its started
// mark and highest phase go, the target and rate of the last flight stay.
TEST_F(PressureTest, TheDepartureResetRestartsTheCabinAtTheGateAndKeepsItsTarget) {
    Monitor.CruiseAltitude = 0;
    Climb(2000);
    const int target = Crew.CabinTarget;
    // Makes sure that a real target was built up, so that finding it unchanged after the reset
    // means something.
    ASSERT_GE(target, 8000);
    Crew.InterfaceProvides = 0;
    FDR_Init();
    EXPECT_EQ(Crew.PressureStarted, 0);
    EXPECT_EQ(Crew.HighestPhase, 0);
    EXPECT_EQ(Crew.CabinTarget, target);
    EXPECT_EQ(Crew.CabinRate, 300);
    LinkInputs.AirPhase = 0;
    Monitor.IndicatedAltitude = 5200;
    CabinPressureStep();
    // From the gate's altitude, five feet towards the kept target.
    EXPECT_EQ(Crew.CabinAltitude, 5205);
}

TEST_F(PressureTest, InoperativePressurisationReadsZeroAndUnpressurisedIsTheAircraft) {
    Plane.PlanePressurizedInop = 1;
    // A working system would have reached 505 feet after these 101 runs.
    Climb(100);
    EXPECT_EQ(Crew.CabinAltitude, 0);
    EXPECT_EQ(Crew.CabinRate, 0);
    Plane.PlanePressurizedInop = 0;
    Plane.PlanePressurized = 0;
    Monitor.VerticalSpeed = 1200;
    // Without pressurisation the cabin takes over the aircraft's altitude, still 33000 from the
    // climb, and its vertical speed directly, in a single run.
    CabinPressureStep();
    EXPECT_EQ(Crew.CabinAltitude, 33000);
    EXPECT_EQ(Crew.CabinRate, 1200);
}

TEST_F(PressureTest, AfterAHullBreachTheCabinClimbsTowardsTheAircraft) {
    // Marked as started, so the model goes on from the 8000 feet set here and doesn't begin afresh
    // at the aircraft's altitude.
    Crew.PressureStarted = 1;
    Crew.CabinAltitude = 8000;
    Monitor.IndicatedAltitude = 35000;
    SimWrites.PressurisationFailed = 1;
    CabinPressureStep();
    EXPECT_EQ(Crew.CabinRate, 2500);  // 27000 / 3 is over the limit
    // The division is in whole feet: 2500 / 60 = 41, so the cabin stands at 8041 and the interface
    // value below at 9041.
    EXPECT_EQ(Crew.CabinAltitude, 8000 + 2500 / 60);
    EXPECT_EQ(InterfaceState.CABINALT, Crew.CabinAltitude + 1000);
    SimWrites.PressurisationFailed = 0;
}

// The say-again repeats from the players' memory (what a restored flight
// brings back), the last speaker first, then alternating.
TEST_F(CrewEnv, SayAgainAlternatesBetweenTheCrewMembers) {
    CrewVoice = CrewVoiceState{};
    std::strcpy(CrewVoice.LastFoCode, "PAXBNK");
    std::strcpy(CrewVoice.LastFaCode, "BLTOFF");
    CrewVoice.LastFaVA = 1;
    // Speaker 1 is the attendant, the same number that the voice queue uses for her role, so her
    // clip comes first.
    CrewVoice.LastSpeaker = 1;
    for (int i = 0; i < 4; ++i) {
        // The step takes the request back to 0, so each repeat needs a new press.
        ModuleLink.SayAgain = 1;
        CrewSwitchStep();
        EXPECT_EQ(ModuleLink.SayAgain, 0);
    }
    EXPECT_EQ(Queued(), (std::vector<std::string>{"FA BLTOFF", "FO PAXBNK", "FA BLTOFF", "FO PAXBNK"}));
    EXPECT_EQ(VoiceQueue.Entries[0].VA, 1);
}

}  // namespace
