// The flight rules the monitor enforces: the 250-kt limit, the altimeter,
// the parking brake while moving, the stall record, the arrival gate watch,
// and the penalty routine that records each penalty once.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/monitor/penalty.h"
#include "engine/monitor/steps.h"
#include "engine/world/geodesy.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/parking.h"
#include "engine/state/profile.h"
#include "engine/state/weather.h"
#include "engine/state/sounds.h"
#include "engine/state/departure.h"
#include "engine/state/planning.h"
#include "engine/state/interface.h"
#include "engine/monitor/crew.h"
#include "engine/state/rules.h"
#include "monitor_env.h"
#include "parking_fixture.h"

// The clips played so far, in order; those of the first officer read "FO " followed by the clip
// name.
extern std::vector<std::string> Played;

namespace {

// Queued now, or already played by the first officer.
bool Queued(const char* clip) {
    for (int i = 0; i < VoiceQueue.Count; ++i)
        if (std::strcmp(VoiceQueue.Entries[i].Clip, clip) == 0) return true;
    // A clip may have left the queue within the cycles a test runs, so the played list is searched
    // as well. A clip therefore stays found until Played is cleared, which matters to tests that
    // loop over cases.
    for (const std::string& p : Played)
        if (p == std::string("FO ") + clip) return true;
    return false;
}

class RulesTest : public MonitorEnv {
protected:
    void SetUp() override {
        // The base set-up goes first, so the voice queue settings and cleared flags below are what
        // the test starts with.
        MonitorEnv::SetUp();
        VoiceQueue.Qmax = VoiceQueueAdmit;
        VoiceQueue.NowPlaying = -1;
        ResetFlightRuleFlags();
        Played.clear();
    }
    // Level flight in stage 4 at an indicated altitude and airspeed.
    void Cruise(int indicated, double ias) {
        SetStages(4, 4);
        Fly(indicated, ias);
        // Both altitudes get the same value, so a rule sees the same height whichever of the two
        // it reads.
        Set("(A:INDICATED ALTITUDE,feet)", indicated);
        Set("(A:PLANE ALTITUDE,feet)", indicated);
    }
    // Tests give hectopascals but the variable holds inches of mercury: 1013 becomes about 29.91
    // and 1011.4 about 29.87.
    static void Baro(double hpa) { Set("(A:KOHLSMAN SETTING HG,inHG)", hpa / 33.8639); }
};

// The flag is a bit mask that doubles as the memory of what was given. A call whose bit is already
// set returns 0 and logs nothing; a new bit is added to the rest, so 4 and 8 make 12.
TEST_F(RulesTest, GivePenaltyLogsAndRaisesTheFlagOnce) {
    int32_t flag = 0;
    EXPECT_EQ(GivePenalty(&flag, 4, "Nav lights off @ Lat %f Long %f Alt %d", 1.0, 2.0, 300), 1);
    EXPECT_EQ(flag, 4);
    EXPECT_EQ(GivePenalty(&flag, 4, "Nav lights off @ Lat %f Long %f Alt %d", 1.0, 2.0, 300), 0);
    EXPECT_EQ(GivePenalty(&flag, 8, "Beacon lights off @ Lat %f Long %f Alt %d", 1.0, 2.0, 300), 1);
    EXPECT_EQ(flag, 12);
    EXPECT_EQ(Count("PENALTY - Nav lights off @ Lat 1.000000 Long 2.000000 Alt 300"), 1u);
    EXPECT_EQ(Count("PENALTY - Beacon lights off"), 1u);
    EXPECT_EQ(PenaltiesGiven(), 2);
    // The mask is a local of this test, so what the reset clears here is the running count of
    // penalties.
    ResetFlightRuleFlags();
    EXPECT_EQ(PenaltiesGiven(), 0);
}

// The boundary altitude of 9500 feet is already free of the limit. At 18 cycles a second a minute
// is 1080 cycles, and 61 seconds make 1098, just past it.
TEST_F(RulesTest, SpeedLimitBrokenOnceAfterAMinuteBelow9500Feet) {
    struct Case {
        int indicated;
        size_t penalties;
    };
    for (const Case c : {Case{9000, 1u}, Case{9500, 0u}}) {
        ResetFlightRuleFlags();
        Cruise(c.indicated, 262);
        // The log keeps the lines of the earlier case, so each case counts from where it started.
        const size_t before = Count("PENALTY - Violated 250kt speed limit without authorization");
        Cycles(61 * 18);
        EXPECT_EQ(Count("PENALTY - Violated 250kt speed limit without authorization") - before, c.penalties)
            << c.indicated;
        // A second stretch as long as the first would bring another penalty if the rule did not
        // remember the one it gave.
        Cycles(61 * 18);
        EXPECT_EQ(Count("PENALTY - Violated 250kt speed limit without authorization") - before, c.penalties)
            << "given once, " << c.indicated;
        EXPECT_EQ(Monitor.SpeedViolation250, static_cast<int>(c.penalties));
    }
}

TEST_F(RulesTest, SpeedLimitNeedsAFullMinuteAndHonoursTheSuspension) {
    Cruise(9000, 262);
    // 60 x 18 = 1080 cycles are not enough; the rule needs more than that.
    Cycles(1080);
    EXPECT_EQ(Monitor.SpeedViolation250, 0) << "exactly one minute is not over it";
    // Exactly 250 knots is within the limit, and this one cycle throws away the minute counted so
    // far.
    Set("(A:AIRSPEED INDICATED,knots)", 250);
    Cycle();
    Set("(A:AIRSPEED INDICATED,knots)", 262);
    Cycles(1080);
    EXPECT_EQ(Monitor.SpeedViolation250, 0) << "a cycle under the limit starts the count again";
    // The count stands at a full minute again, so without the suspension these 1200 cycles would
    // bring the penalty.
    FlightRules.SpeedLimitSuspended = 1;
    Cycles(1200);
    EXPECT_EQ(Monitor.SpeedViolation250, 0);
    // 1 suspends the limit and -1 does not, so a plain test for non-zero would be wrong here.
    FlightRules.SpeedLimitSuspended = -1;
    Cycles(1090);
    EXPECT_EQ(Monitor.SpeedViolation250, 1) << "a refused suspension leaves the limit in force";
    EXPECT_TRUE(Queued("VIOSPD"));
}

// Two limits run on one count: 3 x 18 = 54 cycles for the reminder and 15 x 18 = 270 for the
// penalty. Each is passed in the cycle after, the 55th and the 271st.
TEST_F(RulesTest, AltimeterRemindedAfterThreeSecondsPenalisedAfterFifteen) {
    Phase.DestinationTransitionLevel = 18000;
    Cruise(25000, 240);
    Baro(1013);
    // Longer than the penalty limit, to show that 1013 hPa is accepted however long it stands.
    Cycles(400);
    EXPECT_FALSE(Logged("Altimeter not set to standard"));
    Baro(1011.4);
    Cycles(54);
    EXPECT_FALSE(Queued("ALTSTD"));
    Cycle();
    EXPECT_TRUE(Queued("ALTSTD"));
    EXPECT_EQ(Count("CAUTION - Altimeter not set to standard"), 1u);
    // 55 cycles have run since the setting was changed, so this brings the total to exactly 270,
    // still without a penalty.
    Cycles(270 - 55);
    EXPECT_EQ(Monitor.AltimeterViolation, 0);
    Cycle();
    EXPECT_EQ(Monitor.AltimeterViolation, 1);
    // Neither the caution nor the penalty may come back while the wrong setting stays.
    Cycles(600);
    EXPECT_EQ(Count("PENALTY - Altimeter not set to standard"), 1u);
    EXPECT_EQ(Count("CAUTION - Altimeter not set to standard"), 1u);
}

TEST_F(RulesTest, AltimeterNotCheckedBelowTheTransitionLevelOrOnceCleared) {
    Phase.DestinationTransitionLevel = 18000;
    Baro(1011.4);
    // 19900 feet is above the level of 18000 and still not checked, so the check begins some way
    // above the level itself.
    Cruise(19900, 240);
    Cycles(400);
    EXPECT_EQ(Monitor.AltimeterViolation, 0);
    Cruise(25000, 240);
    // At the height where the test above gets its penalty, an approach clearance alone turns the
    // check off.
    FlightRules.ApproachCleared = 1;
    Cycles(400);
    EXPECT_EQ(Monitor.AltimeterViolation, 0);
}

TEST_F(RulesTest, ParkingBrakeWhileMovingDamagesGearOnceAbove20Knots) {
    Profile.HazardBrakes = 1;
    SetStages(5, 5);
    struct Case {
        double speed;
        int damaged;
    };
    // The quiet 19-knot case goes first. Queued also finds clips played earlier and the loop does
    // not empty Played, so after the 21-knot case the check for silence could fail.
    for (const Case c : {Case{19, 0}, Case{21, 1}}) {
        ResetFlightRuleFlags();
        const size_t before = Count("PENALTY - Gear & brakes damaged due to applying parking brakes while moving");
        Roll(c.speed);
        Set("(A:BRAKE PARKING POSITION,bool)", 1);
        // Far more cycles than the damage needs, so a penalty repeated in each cycle would show in
        // the count.
        Cycles(100);
        EXPECT_EQ(Monitor.GearDamaged, c.damaged) << c.speed;
        EXPECT_EQ(Count("PENALTY - Gear & brakes damaged due to applying parking brakes while moving") - before,
                  static_cast<size_t>(c.damaged))
            << c.speed;
        EXPECT_EQ(FlightRules.GroundDamageSounds, c.damaged);
        EXPECT_EQ(Queued("SYSBRA"), c.damaged == 1);
    }
}

TEST_F(RulesTest, StallRecordedFromTheFifthWarningCycle) {
    // Four cycles of warning are forgiven and the fifth makes the record. The log is shared by
    // both passes, so the single line counted at the end must come from the second.
    for (const int cycles : {4, 5}) {
        ResetFlightRuleFlags();
        Cruise(5000, 200);
        Set("(A:STALL WARNING,bool)", 1);
        Cycles(cycles);
        Set("(A:STALL WARNING,bool)", 0);
        // The warning is off for these cycles: the record of the fifth cycle has to stay, and four
        // must not turn into a stall afterwards.
        Cycles(3);
        EXPECT_EQ(Monitor.Stalled, cycles == 5 ? 1 : 0) << cycles;
    }
    EXPECT_EQ(Count("FLTBAD - Aircraft stalled"), 1u);
}

// The destination's one gate, checked inside 30 nm. The gate check sets the
// countdown to the next check, so a set countdown shows it ran.
TEST_F(RulesTest, GateWatchChecksInside30NauticalMiles) {
    Airline.AssignGates = 1;
    Profile.RequireGate = 1;
    OpenFlight.GateNumber = 5;
    OpenFlight.GateName = 10;
    // Number 5 and name 10 match the open flight, so the loaded spot is the assigned gate.
    LoadOneGate("KPDX", 5, 10, 45.5905, -122.5930);
    Cruise(3000, 200);
    Set("(A:PLANE LONGITUDE,degrees)", -122.5930);
    // Moves north from the gate in steps of 0.001 degree, about 0.06 nm, until the distance
    // function itself says 30. The boundary is thus taken from the function and not from a
    // computed latitude.
    double lat = 45.5905;
    while (GetDistance(lat, -122.5930, 45.5905, -122.5930, 0.0) < 30) lat += 0.001;
    ASSERT_EQ(GetDistance(lat, -122.5930, 45.5905, -122.5930, 0.0), 30);
    Set("(A:PLANE LATITUDE,degrees)", lat);
    Cycles(5);
    EXPECT_EQ(ParkingIn.GateCheckCountdown, 0) << "30 nm out nothing is checked";
    while (GetDistance(lat, -122.5930, 45.5905, -122.5930, 0.0) > 29) lat -= 0.001;
    Set("(A:PLANE LATITUDE,degrees)", lat);
    Cycle();
    EXPECT_GT(ParkingIn.GateCheckCountdown, 0) << "29 nm out the gate is checked";
    // The countdown drops by one a cycle, so ten cycles later it is ten lower. A check running in
    // between would have set it anew.
    const int next = ParkingIn.GateCheckCountdown;
    Cycles(10);
    EXPECT_EQ(ParkingIn.GateCheckCountdown, next - 10) << "then only when the countdown has run out";
}

}  // namespace

namespace {

class ApproachTest : public RulesTest {
protected:
    // The destination starts well within the minima: 9999 m against 2100, a ceiling of 4500
    // against 200 and a wind of 8 against 30. Each test then spoils one condition, so the reply it
    // gets has one cause.
    void SetUp() override {
        RulesTest::SetUp();
        Airline.LandVisibility = 2100;
        Airline.LandCeiling = 200;
        Airline.LandMaxWind = 30;
        DestinationWeather = DestinationWeatherState{};
        DestinationWeather.VisibilityMetres = 9999;
        DestinationWeather.Ceiling = 4500;
        DestinationWeather.WindSpeed = 8;
        DestinationWeather.WxClass = 2;
        std::strcpy(MetarReport.Station, "KPDX");  // the last fetch was for the destination
        WeatherRequest = WeatherRequestState{};
        std::strcpy(RunwayTable.Icao, "KPDX");  // the active runways are the destination's
        Requests.DiversionAdvised = 0;
    }
    // One run of the step as the approach window arms it with the weather asked for.
    static void Run(int requested = 1) {
        // Both flags are set again before each call, so a run does not depend on what the one
        // before left in them.
        FlightRules.ApproachArmed = 1;
        FlightRules.ApproachWeatherRequested = requested;
        ApproachClearanceStep();
    }
};

TEST_F(ApproachTest, APoorRunwayAdvisesTheAlternate) {
    WeatherRequest.RequestDone = 1;
    // Visibility, ceiling and wind stay good, so the advice comes from the runway state alone.
    DestinationWeather.RunwayState = 3;   // braking medium
    Run();
    EXPECT_STREQ(DelayedReply.line1, "KPDX RWYS RPTD BELOW FAIR COND");
    EXPECT_EQ(Requests.DiversionAdvised, 1);
    EXPECT_TRUE(Logged("Ru:3"));
}

TEST_F(ApproachTest, WeatherBelowMinimaAdvisesTheAlternateThenClears) {
    WeatherRequest.RequestDone = 1;
    // 1500 m is under the minimum of 2100.
    DestinationWeather.VisibilityMetres = 1500;
    Run();
    EXPECT_STREQ(DelayedReply.line1, "WX AT KPDX BELOW MINIMUMS");
    EXPECT_STREQ(DelayedReply.line2, "SUGGEST DIVERT TO ALT");
    EXPECT_EQ(DelayedReply.type, 2);
    EXPECT_EQ(Requests.DiversionAdvised, 1);
    EXPECT_EQ(FlightRules.ApproachCleared, 0);
    EXPECT_TRUE(Logged("Dispatch Advises Diversion to ALT: Vi:1500"));
    // The weather is as bad as before. What differs is DiversionAdvised, set by the first run,
    // which lets the second clear the approach: the advice is given once and does not hold the
    // flight back.
    Run();
    EXPECT_EQ(FlightRules.ApproachCleared, 1) << "with the diversion advised the approach is cleared";
    EXPECT_STREQ(DelayedReply.line1, "CLRD APCH KPDX NO ASSGNED GATE");
    EXPECT_STREQ(DelayedReply.line2, Weather.WeatherLine1);
    // Without this the comparison above would also pass with two empty strings.
    EXPECT_NE(Weather.WeatherLine1[0], 0);
}

TEST_F(ApproachTest, WeatherWithinMinimaClearsWithTheWeatherLine) {
    WeatherRequest.RequestDone = 1;
    // One run is enough here, because no diversion has to be advised first.
    Run();
    EXPECT_EQ(FlightRules.ApproachCleared, 1);
    EXPECT_STREQ(DelayedReply.line1, "CLRD APCH KPDX NO ASSGND GATE");
    EXPECT_STREQ(DelayedReply.line2, Weather.WeatherLine1);
    EXPECT_EQ(DelayedReply.action, 10);
}

TEST_F(ApproachTest, NoWeatherAnswerIn81RunsClearsWithoutAReport) {
    // No answer and no error: the request counts as still pending, and the step waits.
    WeatherRequest.RequestDone = 0;
    WeatherRequest.RequestErrorFlag = 0;
    // This loop makes 80 runs, all still waiting; the run after it is the 81st and gives up on the
    // report.
    for (int i = 1; i < 81; ++i) Run();
    EXPECT_EQ(FlightRules.ApproachCleared, 0);
    Run();
    EXPECT_EQ(FlightRules.ApproachCleared, 1);
    EXPECT_STREQ(DelayedReply.line1, "APCH APPRV KPDX NO ASSGND GATE");
    EXPECT_STREQ(DelayedReply.line2, "NO WX REPORT AVAILABLE");
}

TEST_F(ApproachTest, EarlyRequestGivesTheExpectedApprovalTimeOnce) {
    // With 45 minutes to go and no allowance the reply names 15, which is 30 less.
    Requests.EteMinutes = 45;
    Requests.ArrivalAllowance = 0;
    Run(0);
    EXPECT_STREQ(DelayedReply.line1, "EXPECT APCH APPROVAL IN");
    EXPECT_STREQ(DelayedReply.line2, "APPROX 15 MINUTES");
    // Emptied so that a second reply would show. pending stays 0, so the expected time is not sent
    // twice.
    DelayedReply = DelayedReplyState{};
    Run(0);
    EXPECT_EQ(DelayedReply.pending, 0);
    EXPECT_EQ(FlightRules.ApproachCleared, 0);
}

}  // namespace

namespace {

// At 18 cycles a second the limits are 2 x 18 = 36 cycles for the reminder and 22 x 18 = 396 for
// the penalty, each passed in the next cycle. The aircraft is at 5000 feet, under the
// LightsAltitude of 10000.
TEST_F(RulesTest, LandingLightsRemindedAtTwoSecondsPenalisedOnceAfter22) {
    Airline.PolicyLights = 1;
    ProfileVals.LightsAltitude = 10000;
    Cruise(5000, 200);
    Set("(A:LIGHT LANDING,bool)", 0);
    Cycles(36);
    EXPECT_FALSE(Queued("LL_CHK"));
    Cycle();
    EXPECT_TRUE(Queued("LL_CHK"));
    // 37 cycles have already run, so this stops at exactly 396.
    Cycles(396 - 37);
    EXPECT_EQ(FlightRules.LightViolations, 0) << "switched on in time: a reminder, no penalty";
    Cycle();
    EXPECT_EQ(FlightRules.LightViolations, 2);
    Cycles(800);
    EXPECT_EQ(Count("PENALTY - Landing lights off @ Lat"), 1u);
}

// Over forest (class 1, floor 900 ft) 8 nm from a low airport at 300 ft:
// 600 x 20 / 100 / 20 = 6 a cycle; the warning above half the threshold.
TEST_F(RulesTest, SafeDistanceDeficitCountsAndWarns) {
    Options.EnableMsd = 1;
    Options.MsdThreshold = 50000;
    Options.MsdHalfThreshold = 25000;
    OpenFlight.Logno = 101;
    AirportTable.Alt[0] = 400;
    Cruise(300, 160);
    // One minute of latitude is one nautical mile, so this is 8.2 nm south, which the monitor
    // holds as 8.
    Set("(A:PLANE LATITUDE,degrees)", 47.4436 - 8.2 / 60);
    Set("(A:SURFACE TYPE,enum)", 6);
    Cycle();
    EXPECT_EQ(FlightRules.FlightDistance, 8);
    EXPECT_EQ(FlightRules.MsdScore, 6);
    EXPECT_EQ(FlightRules.MsdBelow, 1);
    // With the first cycle this makes 4166 cycles and a score of 24996, just under the half
    // threshold of 25000. One more gives 25002 and the warning.
    Cycles(4166 - 1);
    EXPECT_EQ(FlightRules.MsdWarned, 0);
    Cycle();
    EXPECT_EQ(FlightRules.MsdWarned, 1);
    EXPECT_TRUE(Logged("MSD warning given - 8 nm from KSEA @ 300 AGL."));
    EXPECT_EQ(Monitor.MsdViolation, 0);
}

TEST_F(RulesTest, HighAirportRaisesTheFloorAndTheRadius) {
    Options.EnableMsd = 1;
    OpenFlight.Logno = 101;
    // The lower airport of the test above stood at 400 feet. At 600 the radius becomes 9 nm and
    // the floor over water 1500 feet.
    AirportTable.Alt[0] = 600;
    Cruise(1200, 160);
    Set("(A:SURFACE TYPE,enum)", 2);  // water
    Set("(A:PLANE LATITUDE,degrees)", 47.4436 - 8.2 / 60);
    Cycle();
    EXPECT_EQ(FlightRules.MsdExclusionRadius, 9);
    EXPECT_EQ(FlightRules.MsdBelow, 0) << "nothing counts within 9 nm";
    // Outside the radius the deficit is 1500 - 1200 = 300 feet.
    Set("(A:PLANE LATITUDE,degrees)", 47.4436 - 12.2 / 60);
    Cycle();
    EXPECT_EQ(FlightRules.MsdFloor, 1500);
    // Integer arithmetic in steps: 300 x 10 / 100 = 30, and 30 / 40 = 0, so this one cycle leaves
    // the score at 0.
    EXPECT_EQ(FlightRules.MsdScore, 300 * 10 / 100 / 40);
}

TEST_F(RulesTest, BankReactionsFollowTheSignAndTheRecordTheSize) {
    Cruise(5000, 200);
    Set("(A:PLANE BANK DEGREES,degrees)", 70);
    Cycle();
    const int scream = Crew.Scream;
    // The first reaction is saved above and the counters cleared, so the sum below holds just what
    // the negative bank raises.
    Crew.Scream = Crew.Yelp = Crew.Gasp = 0;
    Set("(A:PLANE BANK DEGREES,degrees)", -70);
    Cycle();
    EXPECT_EQ(Crew.Scream + Crew.Yelp + Crew.Gasp, 0) << "a negative bank raises nothing";
    EXPECT_GE(Monitor.MaxBank, 70);
    EXPECT_EQ(scream, 1);
}

TEST_F(RulesTest, HypoxiaCalledInTheSixthMinuteAtFourteenThousand) {
    Cruise(20000, 250);
    LinkInputs.CabinAltModel = 14000;   // the engine's own cabin model
    // 1081 cycles are one more than a minute, so each pass completes one minute of exposure. A
    // minute at this cabin altitude adds 3, giving 15 after five and 18 after the sixth, when the
    // call comes.
    for (int minute = 1; minute <= 5; ++minute) Cycles(1081);
    EXPECT_EQ(Monitor.HypoxiaExposure, 15);
    EXPECT_EQ(FlightRules.HypoxiaCalled, 0);
    Cycles(1081);
    EXPECT_EQ(Monitor.HypoxiaExposure, 18);
    EXPECT_EQ(FlightRules.HypoxiaCalled, 1);
    EXPECT_TRUE(Queued("HYPOXI"));
}

// Rolling off the hard surface on an airline that counts it.
TEST_F(RulesTest, LeavingTheHardSurfaceByGroundSpeed) {
    Airline.PolicyGrass = 1;
    AirportTable.Hard[0] = 1;
    SetStages(3, 3);
    struct Case {
        double speed;
        int excursion;
        const char* clip;
    };
    // Both speeds count as leaving the surface, but 45 is a runway excursion with its own warning
    // while 30 just brings the milder clip.
    for (const Case c : {Case{45, 1, "RUNWRN"}, Case{30, 0, "VIOGRS"}}) {
        ResetFlightRuleFlags();
        Played.clear();
        // EnvelopeCheckStep is called directly and not through a cycle, so the inputs it reads are
        // written by hand.
        Monitor.OnGround = 1;
        Monitor.FlightMinutes = 5;
        LinkInputs.GroundSpeed = c.speed;
        Set("(A:SURFACE TYPE,enum)", 5);
        EnvelopeCheckStep();
        EXPECT_EQ(Monitor.OffHardSurface, 1) << c.speed;
        EXPECT_EQ(FlightRules.RunwayExcursion, c.excursion) << c.speed;
        EXPECT_TRUE(Queued(c.clip)) << c.speed;
        // Cleared by hand while the flight minute stays at 5. A second check in the same minute
        // would set it again, so the 0 shows that the step waited.
        Monitor.OffHardSurface = 0;
        EnvelopeCheckStep();
        EXPECT_EQ(Monitor.OffHardSurface, 0) << "the next check waits two flight minutes";
    }
    EXPECT_TRUE(Logged("Departed hard surface at LON"));
    // The reset also lifts the wait for the next check. Without it the last result could be 0
    // because nothing was checked, and not because the surface is concrete.
    ResetFlightRuleFlags();
    Monitor.FlightMinutes = 5;
    Set("(A:SURFACE TYPE,enum)", 4);
    EnvelopeCheckStep();
    EXPECT_EQ(Monitor.OffHardSurface, 0) << "concrete is hard";
}

TEST_F(RulesTest, MusicStopOfEightStopsInTheNinthRunAndStartsShareTheCount) {
    SoundRun = SoundRunState{};
    Monitor.MusicPlaying = 1;
    SoundRun.StopRequested = 1;
    SoundRun.StopDelay = 8;
    // The count has to pass the delay, so a delay of 8 lets eight runs go by and acts in the
    // ninth, and a delay of 0 acts in the first.
    for (int i = 0; i < 8; ++i) GroundSoundsStep();
    EXPECT_EQ(Monitor.MusicPlaying, 1);
    GroundSoundsStep();
    EXPECT_EQ(Monitor.MusicPlaying, 0);
    EXPECT_EQ(SoundRun.StopRequested, 0);
    // A start of delay 0 goes in the next run.
    SoundRun.StartRequested = 1;
    SoundRun.StartDelay = 0;
    GroundSoundsStep();
    EXPECT_EQ(Monitor.MusicPlaying, 1);
    EXPECT_EQ(SoundRun.StartRequested, 0);
    // A start of 5 pending while a stop of 8 counts: each request moves the
    // one count, so the start goes in the fourth run.
    SoundRun.StartRequested = 1;
    SoundRun.StartDelay = 5;
    SoundRun.StopRequested = 1;
    SoundRun.StopDelay = 8;
    Monitor.MusicPlaying = 0;
    // With two steps a run the start meets the count at 1, 3 and 5 in these runs and at 7 in the
    // fourth, the first value above 5. Alone it would need six runs.
    for (int i = 0; i < 3; ++i) GroundSoundsStep();
    EXPECT_EQ(SoundRun.StartRequested, 1);
    GroundSoundsStep();
    EXPECT_EQ(SoundRun.StartRequested, 0) << "both requests move the one count";
    // The start going through does not cancel the stop that was pending beside it.
    EXPECT_EQ(SoundRun.StopRequested, 1);
}

TEST_F(RulesTest, CockpitDoorHeardAtTheFourthRun) {
    DeparturePages.SecureCallArmed = 1;
    DeparturePages.SecureCallDone = 0;
    // Three runs pass with the call armed and not yet done; the fourth does it and disarms it, so
    // it is not heard again.
    for (int i = 0; i < 3; ++i) GroundSoundsStep();
    EXPECT_EQ(DeparturePages.SecureCallDone, 0);
    GroundSoundsStep();
    EXPECT_EQ(DeparturePages.SecureCallDone, 1);
    EXPECT_EQ(DeparturePages.SecureCallArmed, 0);
}

TEST_F(RulesTest, GateSoundNeedsMoreThan39Passengers) {
    // The settings down to the ground speed stay the same for both passenger counts, so the count
    // alone decides the result.
    SoundCfg.Background = 1;
    Options.BackgroundAir = 1;
    Set("(A:ELECTRICAL MASTER BATTERY,bool)", 1);
    Set("(A:BRAKE PARKING POSITION,bool)", 1);
    SetStages(6, 6);
    LinkInputs.GroundSpeed = 0;
    for (const int pax : {39, 40}) {
        // Cleared in each pass, since a flag left from the pass before would be taken for this
        // one's result.
        Boarding.GateSoundPlaying = 0;
        Boarding.UnloadingFinished = 0;
        OpenFlight.PAX = pax;
        GroundSoundsStep();
        EXPECT_EQ(Boarding.GateSoundPlaying, pax > 39 ? 1 : 0) << pax;
    }
}

// A refused spot whose fresh choice is the same spot counts as no spot.
TEST_F(RulesTest, ReassignmentToTheSameSpotGivesUpTheGate) {
    Airline.AssignGates = 1;
    Profile.RequireGate = 1;
    Options.Percentzap = 0;
    OpenFlight.GateNumber = 5;
    OpenFlight.GateName = 10;
    // The table holds this one spot, so a fresh choice can find nothing but the spot just refused.
    LoadOneGate("KPDX", 5, 10, 45.5905, -122.5930);
    ParkingTable.Spots[0].Radius = 5;   // too small for the aircraft
    FsuipcTrafficTable[0] = 1;          // the traffic table is in use, so the spot is judged
    Aircraft.SizeClass = 3;
    Cruise(3000, 200);
    // Ten minutes of latitude are 10 nm, inside the 30 nm where the gate is watched.
    Set("(A:PLANE LATITUDE,degrees)", 45.5905 + 10.0 / 60);
    Set("(A:PLANE LONGITUDE,degrees)", -122.5930);
    Cycle();
    // The two blanks after "to" are where the name of a new spot would stand; it is empty here
    // because none was found.
    ASSERT_TRUE(Logged("Reassigned parking GATE 5 to  because GATE 5 is too small")) << LogText();
    EXPECT_EQ(OpenFlight.GateNumber, -1);
    EXPECT_STREQ(DelayedReply.line2, "PARK AT PILOT DESCRETION");
    // The refusal would be logged again at a later check if a gate number of -1 did not end the
    // watch.
    Cycles(100);
    EXPECT_EQ(Count("Reassigned parking"), 1u) << "a given-up gate is not watched";
}

}  // namespace

namespace {

// Loads are tracked at any speed but logged only above 80 percent of the
// phase's speed, and each new extreme once.
TEST_F(RulesTest, GLoadsLoggedOnlyAboveTheCheckSpeed) {
    // 80 percent of 300 is 240 knots, so 200 is below the check speed and 250 above it.
    Plane.PlaneCruiseSpeed = 300;
    Pages.AirlineMode = 1;
    Monitor.OnGround = 0;
    Monitor.GForceSample = 25000;
    Monitor.IAS = 200;
    EnvelopeCheckStep();
    // The extreme is kept although the speed is too low for it to be logged.
    EXPECT_EQ(Monitor.GTrackers[2], 25000);
    EXPECT_EQ(FlightRules.FastFlight, 0);
    EXPECT_FALSE(Logged("FLTBAD - Maximum G level exceeded"));
    Monitor.IAS = 250;
    // Given again before each step, so the result does not depend on whether the step uses up the
    // sample.
    Monitor.GForceSample = 25000;
    EnvelopeCheckStep();
    EXPECT_EQ(FlightRules.FastFlight, 1);
    Monitor.GForceSample = 25000;
    EnvelopeCheckStep();
    // The load already tracked at 200 knots is still logged once the speed is reached, so what was
    // logged is remembered apart from what was tracked. The third step brings the same 25000 and
    // adds no line.
    EXPECT_EQ(Count("FLTBAD - Maximum G level exceeded: 25000"), 1u);
    EXPECT_TRUE(Logged("GFTs:"));
}

}  // namespace
