// The flight's scheduled failure, its firing, the detected faults and the
// bird strike, with the random draws scripted.
#include <vector>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "legacy/gauge/cabinstate.h"
#include "legacy/gauge/callouts.h"
#include "legacy/gauge/failures.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/shell.h"
#include "legacy/gauge/sounds.h"
#include "legacy_env.h"

namespace {

using namespace legacy;

// The script is kept in globals because the random source is set as a plain function, which cannot
// carry state of its own.
std::vector<int> Draws;
size_t NextDraw = 0;
int DrawCalls = 0;
// Past the end of the script each draw is 0, and it is still counted. An empty script therefore
// means that every draw is 0, which several tests below rely on.
int Scripted() {
    ++DrawCalls;
    return NextDraw < Draws.size() ? Draws[NextDraw++] : 0;
}

class FailuresTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        GaugeModuleInit();
        ResetFailures();
        ResetSounds();
        Aircraft = LegacyAircraftConfig{};
        Airline = LegacyAirline{};
        Script({});
        SetRandomSource(Scripted);
    }
    void TearDown() override {
        // Takes the script out again, so that tests outside this fixture do not draw from it.
        SetRandomSource(nullptr);
        LegacyEnv::TearDown();
    }
    static void Script(std::vector<int> d) {
        Draws = std::move(d);
        NextDraw = 0;
        DrawCalls = 0;
    }
};

// The chance draw has to be below the chance: with 50 stored, 10 makes a failure and 50 misses.
// The maintenance grade then changes the stored chance, 40 to 60 for grade B, while grade D takes
// 400 to 1200, cut to 1000.
TEST_F(FailuresTest, MakeFailureDraws) {
    const struct {
        const char* name;
        int pct, threshold, maintenance, preset, engines;
        // After the chance come the table row, the row's weight where it is tested, and the engine
        // number if there are several. Next is a coin: 1 gives minute 9999, 0 asks for one more
        // draw and adds 5. In the engine case 1 picks engine 2, then 0 and 4 give minute 9.
        std::vector<int> draws;
        int code, minute, pctAfter, calls;
    } cases[] = {
        // No chance at all: not one draw, and the preset is ignored.
        {"no chance", 0, 1000, 0, 313, 1, {}, 0, 0, 0, 0},
        {"no chance, reliability 0", 0, 0, 0, 313, 1, {}, 0, 0, 0, 0},
        {"missed draw", 50, 1000, 0, 0, 1, {50}, 0, 0, 50, 1},
        // Row 0 (compass, weight 3) passes its weight draw of 2.
        {"compass", 50, 1000, 0, 0, 1, {10, 0, 2, 1}, 100, 9999, 50, 4},
        // A weight draw above the row's weight goes on picking.
        {"weight retry", 50, 1000, 0, 0, 1, {10, 0, 4, 0, 3, 0, 0}, 100, 5, 50, 7},
        // The preset replaces a made draw; flight controls start at minute 0.
        {"preset", 50, 1000, 0, 313, 1, {10, 0, 2, 1}, 313, 0, 50, 4},
        // Engine failure (digit 0, taken at once) on engine 2 of 2.
        {"engine", 50, 1000, 0, 0, 2, {10, 33, 1, 0, 4}, 702, 9, 50, 5},
        // Reliability 900 makes the factor 100 even with no chance stored;
        // grade D triples the stored chance, held at 1000.
        {"reliability", 0, 900, 3, 0, 1, {99, 33, 1}, 701, 9999, 0, 3},
        {"grade D cap", 400, 1000, 3, 0, 1, {500}, 0, 0, 1000, 1},
        {"grade B", 40, 1000, 1, 0, 1, {39, 33, 1}, 701, 9999, 60, 3},
    };
    for (const auto& k : cases) {
        ResetFailures();
        // MakeFailure writes the changed chance back here, so it has to be stored anew for each
        // case.
        Profile.FailurePct = k.pct;
        Aircraft.FailureThreshold = k.threshold;
        Airline.Maintenance = k.maintenance;
        Aircraft.EngineCount = k.engines;
        sim::SetVar('A', "NUMBER OF ENGINES", 0, k.engines, "number");
        Faults.Preset = k.preset;
        Script(k.draws);
        MakeFailure();
        EXPECT_EQ(FaultLine.ActiveCode, k.code) << k.name;
        EXPECT_EQ(FaultLine.FaultMinute, k.minute) << k.name;
        EXPECT_EQ(Profile.FailurePct, k.pctAfter) << k.name;
        // Spent scripts go on giving 0, so one draw too many could pass unnoticed in the results.
        // The count catches it.
        EXPECT_EQ(DrawCalls, k.calls) << k.name;
    }
}

// The pairs sit on the edges of the engine and tank numbers: 704 is marked and 705 is not, 411 is
// marked and 412 is not. Code 0, no failure, gives 0.
TEST_F(FailuresTest, MechanicalMarkFoldsEngineAndTankNumbers) {
    const struct {
        int code, mech;
    } cases[] = {{100, 0}, {101, 1}, {400, 1}, {407, 1}, {411, 1}, {412, 0}, {503, 1},
                 {700, 1}, {704, 1}, {705, 0}, {802, 1}, {810, 0}, {903, 0}, {0, 0}};
    for (const auto& k : cases) EXPECT_EQ(IsMechFault(k.code), k.mech) << k.code;
}

TEST_F(FailuresTest, SpeedDependentFailureWaitsForTheDrawnSpeed) {
    FaultLine.ActiveCode = 701;
    FaultLine.FaultMinute = 0;
    sim::SetVar('A', "ELECTRICAL MASTER BATTERY", 0, 1, "bool");
    sim::SetVar('A', "SIM ON GROUND", 0, 1, "bool");
    sim::SetVar('A', "AIRSPEED INDICATED", 0, 70, "knots");
    // 70 kt against draws of 90 and 80: waits; a draw of 10 is held at 56.
    Script({90, 80, 10});
    // Each frame draws a new speed, so waiting is not a fixed threshold: 90 and 80 are above 70
    // knots, and the third draw, raised to 56, is below it.
    FailureFiring();
    FailureFiring();
    EXPECT_EQ(Faults.Fired, 0);
    FailureFiring();
    EXPECT_EQ(Faults.Fired, 1);
    EXPECT_EQ(Faults.SpeedDraw, 56);
    // The action is sent without the engine digit: 701 becomes 700.
    EXPECT_EQ(Link.LastActionCode, 700);

    // Above 119 kt it fires on the first frame whatever the draw.
    ResetFailures();
    FaultLine.ActiveCode = 802;
    sim::SetVar('A', "AIRSPEED INDICATED", 0, 120, "knots");
    Script({119});
    FailureFiring();
    EXPECT_EQ(Faults.Fired, 1);
    // The last digit of 802 names the engine.
    EXPECT_EQ(Faults.Engine, 2);
    EXPECT_EQ(FaultLine.ResponseActive, 1);

    // Without power nothing fires.
    ResetFailures();
    sim::SetVar('A', "ELECTRICAL MASTER BATTERY", 0, 0, "bool");
    FailureFiring();
    EXPECT_EQ(Faults.Fired, 0);
}

TEST_F(FailuresTest, BirdStrikeOnlyInDaylightBetween200And5000Feet) {
    Mon.ActualStage = 4;
    // The simulator's time of day follows the clock: local midnight is night.
    constexpr int64_t Midnight = 1717977600000, Noon = Midnight + 12 * 3600000LL;
    const struct {
        int agl;
        int64_t clock;
        bool strikes;
    } cases[] = {{199, Noon, false}, {200, Noon, true}, {5000, Noon, true}, {5001, Noon, false}, {3000, Midnight, false}};
    for (const auto& k : cases) {
        ResetFailures();
        Faults.BirdArmed = 1;
        sim::SetVar('A', "PLANE ALT ABOVE GROUND", 0, k.agl, "feet");
        win::UseVirtualClock(k.clock);
        Script({});   // every draw 0: the strike is certain once tested
        for (int i = 0; i < 91; ++i) FailureFiring();
        EXPECT_EQ(Faults.BirdStruck, k.strikes ? 1 : 0) << k.agl << " " << k.clock;
        // A strike disarms itself and so cannot repeat, whereas a refused one stays armed for a
        // later frame.
        EXPECT_EQ(Faults.BirdArmed, k.strikes ? 0 : 1) << k.agl << " " << k.clock;
    }
    // After the strike: the FO's call at 50 frames, the engine at the moment.
    ResetFailures();
    Faults.BirdArmed = 1;
    Aircraft.EngineCount = 1;
    sim::SetVar('A', "PLANE ALT ABOVE GROUND", 0, 1000, "feet");
    win::UseVirtualClock(Noon);
    // The strike happens within these 91 frames, and the count to BirdMoment is still at its start
    // when they end. The 50 and 130 frames run below add up to its 180.
    for (int i = 0; i < 91; ++i) FailureFiring();
    ASSERT_EQ(Faults.BirdStruck, 1);
    EXPECT_EQ(Faults.BirdMoment, 180);
    for (int i = 0; i < 50; ++i) FailureFiring();
    ASSERT_GE(VoiceQueue.Count, 1);
    EXPECT_STREQ(VoiceQueue.Entries[0].Clip, "BIRDS1");
    for (int i = 0; i < 130; ++i) FailureFiring();
    // At the moment itself the engine failure is just entered as the active code, 701 for the
    // single engine. Firing it is a separate step, so Fired is still 0.
    EXPECT_EQ(FaultLine.ActiveCode, 701);
    EXPECT_EQ(Faults.Fired, 0);
}

TEST_F(FailuresTest, DetectedFaultsAndTheResponseWatch) {
    sim::SetVar('A', "SIM ON GROUND", 0, 0, "bool");
    sim::SetVar('A', "NUMBER OF ENGINES", 0, 2, "number");
    sim::SetVar('A', "GENERAL ENG COMBUSTION", 1, 1, "bool");
    sim::SetVar('A', "GENERAL ENG COMBUSTION", 2, 0, "bool");
    sim::SetVar('A', "PARTIAL PANEL VACUUM", 0, 1, "bool");
    // Engine 2 has stopped burning, which gives 700 plus its number. Mode 0 adds the vacuum fault
    // at the front of the list, yet the code returned is still 702.
    EXPECT_EQ(DetectFaults(1), 702);   // vacuum only counts in mode 0
    EXPECT_EQ(DetectedFaults.Count, 1);
    EXPECT_EQ(DetectFaults(0), 702);
    ASSERT_EQ(DetectedFaults.Count, 2);
    EXPECT_EQ(DetectedFaults.Codes[0], 302);

    // In-flight detection takes it; the FO names it after the response
    // limit while the engine stays out.
    FaultLine.ActiveCode = 0;
    InFlightDetection();
    EXPECT_EQ(Faults.Detected, 702);
    EXPECT_EQ(FaultLine.ResponseIndex, 20);
    // A detected fault is kept apart from the scheduled one: Detected holds 702 while ActiveCode
    // stays 0.
    EXPECT_EQ(FaultLine.ActiveCode, 0);
    ASSERT_EQ(FaultLine.ResponseActive, 1);
    const int limit = FaultLine.ResponseLimit;
    // The limit is copied beforehand so that the loop does not depend on what the watch does to
    // it. Running up to and including the limit gives one frame more than the limit, enough for
    // the call to come.
    for (int i = 0; i <= limit; ++i) FaultResponseWatch();
    ASSERT_GE(VoiceQueue.Count, 1);
    EXPECT_STREQ(VoiceQueue.Entries[VoiceQueue.Count - 1].Clip, "ENGPRP");
    EXPECT_EQ(FaultLine.ResponseActive, 0);
    // Both engines burning again clear the detection.
    sim::SetVar('A', "GENERAL ENG COMBUSTION", 2, 1, "bool");
    InFlightDetection();
    EXPECT_EQ(Faults.Detected, 0);
}

// The leak grows by one step every eleven frames. Ten frames leave 0 steps, the eleventh makes 1,
// and 23 x 11 more make 24.
TEST_F(FailuresTest, OilLeakStartsWithTheFiringAndSendsTheAmountLeakedSoFar) {
    CheckSimInterface();
    FaultLine.ActiveCode = 501;
    FaultLine.FaultMinute = 0;
    sim::SetVar('A', "ELECTRICAL MASTER BATTERY", 0, 1, "bool");
    // The firing frame counts as the first of the eleven.
    for (int i = 0; i < 10; ++i) FailureFiring();
    ASSERT_EQ(Faults.OilLeak, 1);
    EXPECT_EQ(Faults.OilSteps, 0);
    FailureFiring();
    EXPECT_EQ(Faults.OilSteps, 1);
    for (int i = 0; i < 23 * 11; ++i) FailureFiring();
    EXPECT_EQ(Faults.OilSteps, 24);
    // The simulator side needs a frame before the value can be read back. What arrives is the
    // total so far, 24 ten-thousandths, not a single step.
    sim::HostFrame(16);
    EXPECT_DOUBLE_EQ(sim::GetVar('A', "GENERAL ENG OIL LEAKED PERCENT", 1, "percent"), 24 / 10000.0);
}

TEST_F(FailuresTest, AFiredGearFailureIsTheFlightsFaultBeforeBlockIn) {
    FaultLine.ActiveCode = 312;
    // Minute 0 makes the failure due at once, so a single frame fires it.
    FaultLine.FaultMinute = 0;
    sim::SetVar('A', "ELECTRICAL MASTER BATTERY", 0, 1, "bool");
    FailureFiring();
    ASSERT_EQ(Faults.Fired, 1);
    // The gear check at the landing spares a gear failure.
    EXPECT_EQ(Mon.Flight.FaultCode, 312);
    EXPECT_EQ(FlightFaultCode(), 312);
}

TEST_F(FailuresTest, ABurstTyreOnTheLeftFailsTheLeftBrake) {
    Faults.TireArmed = 1;
    Mon.OnGround = 1;
    sim::SetVar('A', "GROUND VELOCITY", 0, 60, "knots");
    // Thresholds 15 + 50 and 15 + 40; tyre 1 + 0; the report's coin 1, then 0.
    Script({50, 40, 0, 1, 0});
    FailureFiring();
    EXPECT_EQ(Faults.TireBurst, 0);   // 60 kt is below 65
    FailureFiring();
    ASSERT_EQ(Faults.TireBurst, 1);
    EXPECT_EQ(Faults.Tire, 1);
    FailureFiring();
    EXPECT_EQ(Faults.TireReported, 0);
    FailureFiring();
    EXPECT_EQ(Faults.TireReported, 1);
    EXPECT_TRUE(Logged("Tire Blown: (tire: 1)"));
    // The report turns the burst into a brake failure due at the current minute. As with the bird
    // strike it is entered here but not yet fired.
    EXPECT_EQ(FaultLine.ActiveCode, 306);
    EXPECT_EQ(FaultLine.FaultMinute, Mon.ElapsedMinutes);
    EXPECT_EQ(FaultLine.ResponseIndex, 10);   // "SYSBRL"
    EXPECT_EQ(Faults.Fired, 0);
}

// Sets up a flight on which a medical emergency can start: cruise, passengers and an attendant
// aboard. The base fixture leaves the script empty, so all draws are 0.
class CabinEmergencyTest : public FailuresTest {
protected:
    void SetUp() override {
        FailuresTest::SetUp();
        Faults.CabinArmed = CabinMedical;
        Mon.FlightPhase = 2;
        Mon.Flight.Passengers = 20;
        std::snprintf(Mon.Flight.Destination, sizeof Mon.Flight.Destination, "KPDX");
        Aircraft.Attendants = 1;
        Aircraft.ServiceKind = 2;
    }
    void TearDown() override {
        // The monitor is cleared before the base fixture closes, since these tests change the
        // flight, its phase and the emergency return.
        ResetMonitor();
        FailuresTest::TearDown();
    }
    // Every draw 0: the emergency starts at the first draw, lasts 2100
    // frames and ends badly.
    static void RunUntilEnded() {
        for (int i = 0; i < 1080; ++i) FailureFiring();
        // The upper bound lies above the 2100 frames an emergency lasts, and it keeps a broken
        // ending from looping for ever.
        for (int i = 0; i < 3000 && Faults.CabinActive; ++i) FailureFiring();
    }
};

TEST_F(CabinEmergencyTest, NoneStartsInDescentOrWhileAnEmergencyRuns) {
    const struct {
        const char* name;
        int descent, emergency, returning;
        int starts;
    } cases[] = {{"cruise", 0, 0, 0, 1},
                 {"descent marked", 1, 0, 0, 0},
                 {"emergency sequence", 0, 1, 0, 0},
                 {"emergency return", 0, 0, 1, 0}};
    for (const auto& k : cases) {
        // The first case starts an emergency, which would leave the state disarmed or active for
        // the next. Zeroing the frame count gives each case the full 1080 frames to its draw.
        Faults.CabinArmed = CabinMedical;
        Faults.CabinActive = Faults.CabinFrames = 0;
        // One of the three marks is enough to hold the emergency back; cruise with none set is the
        // control.
        Cabin.DescentMarked = k.descent;
        Callouts.Emergency = k.emergency;
        Mon.EmergencyReturn = k.returning;
        for (int i = 0; i < 1080; ++i) FailureFiring();
        EXPECT_EQ(Faults.CabinActive, k.starts) << k.name;
    }
}

TEST_F(CabinEmergencyTest, ABadOutcomeWaitsForADiversionOrAnEmergencyReturn) {
    const struct {
        const char* name;
        bool divertEarly, divert, returning;
        int response;
    } cases[] = {{"diversion", false, true, false, 1},
                 {"diversion while the emergency ran", true, false, false, 1},
                 {"emergency return", false, false, true, 2},
                 {"no response", false, false, false, 0}};
    for (const auto& k : cases) {
        ResetFailures();
        Faults.CabinArmed = CabinMedical;
        Mon.EmergencyReturn = 0;
        // An earlier case may have left KSEA here. The emergency has to start with KPDX, because a
        // diversion is recognised by the destination changing after that.
        std::snprintf(Mon.Flight.Destination, sizeof Mon.Flight.Destination, "KPDX");
        for (int i = 0; i < 1080; ++i) FailureFiring();
        ASSERT_EQ(Faults.CabinActive, 1) << k.name;
        // Changed before the outcome is known. It still has to count as a diversion, so the
        // destination must be compared with the one at the start of the emergency, not at its end.
        if (k.divertEarly) std::snprintf(Mon.Flight.Destination, sizeof Mon.Flight.Destination, "KSEA");
        RunUntilEnded();
        ASSERT_EQ(Faults.CabinOutcome, 2) << k.name;
        ASSERT_EQ(Faults.CabinWaiting, 1) << k.name;
        // An early diversion would be answered by this very frame, so the check that nothing has
        // been decided yet applies to the other cases.
        if (!k.divertEarly) {
            FailureFiring();
            EXPECT_EQ(Faults.CabinResponse, 0) << k.name;
        }
        if (k.divert) std::snprintf(Mon.Flight.Destination, sizeof Mon.Flight.Destination, "KSEA");
        if (k.returning) Mon.EmergencyReturn = 1;
        // Without a response the waiting has to end by itself within 6000 frames and leave 0. A
        // diversion gives 1 and an emergency return 2.
        for (int i = 0; i < 6000 && Faults.CabinWaiting; ++i) FailureFiring();
        EXPECT_EQ(Faults.CabinResponse, k.response) << k.name;
        EXPECT_EQ(Faults.CabinWaiting, 0) << k.name;
    }
}

} // namespace
