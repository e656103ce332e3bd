// The flight monitor's frame: the step table, the stage debounces over
// scripted frames, the module binding, the pause watch and the traffic
// table.
#include <dlfcn.h>

#include "legacy/gauge/failures.h"
#include "legacy/gauge/stages.h"
#include "legacy_env.h"

namespace {

// Drives the monitor the way these tests need it: the module is initialised, the device is
// switched on and every debounce is counted in calls of MonitorFrame, so the frame counts in the
// tests are exact limits and not rough waits.
class MonitorTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        legacy::GaugeModuleInit();
        legacy::Pages.DeviceOn = 1;
    }
    // One frame with the aircraft on the ground or airborne; the clock
    // moves a second so the pause watch stays quiet.
    void Frame(bool onGround) {
        // The ground state goes in before the call so that this very frame sees it; set
        // afterwards, it would count one frame late.
        sim::SetVar('A', "SIM ON GROUND", 0, onGround ? 1.0 : 0.0, "bool");
        win::AdvanceVirtualClock(1000);
        legacy::MonitorFrame();
    }
    void Frames(int n, bool onGround) {
        for (int i = 0; i < n; ++i) Frame(onGround);
    }
};

TEST_F(MonitorTest, TheFrameIsOneTableOfSteps) {
    int n = 0;
    const legacy::MonitorStep* s = legacy::MonitorSteps(&n);
    // An ASSERT, because the indices below run up to 33 and a shorter table would be read past its
    // end.
    ASSERT_EQ(n, 34);
    EXPECT_STREQ(s[0].name, "slew watch");
    EXPECT_STREQ(s[7].name, "early exit");
    EXPECT_EQ(s[8].gate, legacy::StepGate::SimConnect);
    EXPECT_EQ(s[9].gate, legacy::StepGate::Fsuipc);
    // Pairs of table index and period in frames. Steps 22 and 23 share the period 60, so their
    // order in the table decides which of them works first when both fall due.
    const struct {
        int step, period;
    } rates[] = {{10, 19}, {17, 91}, {22, 60}, {23, 60}, {26, 90}};
    for (const auto& r : rates) EXPECT_EQ(s[r.step].period, r.period) << s[r.step].name;
    EXPECT_STREQ(s[16].name, "samples");
    // The callout period's weather work comes before its callouts.
    EXPECT_STREQ(s[22].name, "dispatch and weather period");
    EXPECT_STREQ(s[23].name, "callout period");
    EXPECT_STREQ(s[31].name, "stage advances and statistics");
    EXPECT_STREQ(s[32].name, "crew callouts and announcements");
    EXPECT_EQ(s[32].period, 60);
    EXPECT_STREQ(s[33].name, "emergency sequence");
    EXPECT_EQ(s[33].period, 60);
}

TEST_F(MonitorTest, AFailureFiredInACalloutPeriodFrameIsWatchedFromTheNextPeriod) {
    // Compass: response "INDCOM", said once more than 20 periods counted.
    legacy::Options.DisableIffd = 1;
    // Steps 23 and 33 both have period 60, and 23 stands earlier in the table. In frame 60 the
    // callout period therefore passes before the emergency sequence fires the failure, which
    // leaves ResponseTimer at 0 until the next period.
    legacy::FaultLine.ActiveCode = 100;
    legacy::FaultLine.FaultMinute = 0;
    legacy::SelectFaultResponse();
    ASSERT_EQ(legacy::FaultLine.ResponseLimit, 20);
    sim::SetVar('A', "ELECTRICAL MASTER BATTERY", 0, 0, "bool");
    Frames(59, true);
    sim::SetVar('A', "ELECTRICAL MASTER BATTERY", 0, 1, "bool");
    Frame(true);   // frame 60: the callout period runs, then the failure fires
    ASSERT_EQ(legacy::Faults.Fired, 1);
    EXPECT_EQ(legacy::FaultLine.ResponseTimer, 0);
    // 20 * 60 = 1200 frames are 20 periods, which reaches the limit of 20 but does not pass it, so
    // nothing is said yet. The 60 frames after that make the 21st period, and the callout comes
    // once.
    Frames(20 * 60, true);
    EXPECT_EQ(legacy::Faults.Said[15], 0);
    Frames(60, true);
    EXPECT_EQ(legacy::Faults.Said[15], 1);
}

TEST_F(MonitorTest, TakeoffNeedsAHundredAirborneFrames) {
    legacy::Mon.ActualStage = legacy::StageTaxiOut;
    // 99 frames are one short of the debounce. After the single ground frame another 99 still
    // leave stage 3, although 198 airborne frames have gone by in total, so the frames must be
    // consecutive. The next one is the 100th in a row and moves the stage to 4.
    Frames(99, false);
    EXPECT_EQ(legacy::Mon.ActualStage, 3);
    Frame(true);   // a hop: the count starts again
    Frames(99, false);
    EXPECT_EQ(legacy::Mon.ActualStage, 3);
    Frame(false);
    EXPECT_EQ(legacy::Mon.ActualStage, 4);
    // The frame that advances the stage must also leave MinG at 10000 and a filled off time.
    EXPECT_EQ(legacy::Mon.Flight.MinG, 10000);
    EXPECT_NE(legacy::Mon.Flight.Off.Time[0], '\0');
}

TEST_F(MonitorTest, TouchdownAtOnceAndABounceBelowTheDebounceStaysLanded) {
    legacy::Mon.ActualStage = legacy::StageAirborne;
    sim::SetVar('A', "GROUND VELOCITY", 0, 60.0, "knots");   // rolling out: not at the ramp
    sim::SetVar('A', "VERTICAL SPEED", 0, -180.0, "feet per minute");
    // Landing has no debounce: one ground frame moves the stage to 5 and takes the vertical speed
    // of that moment as the touchdown rate.
    Frame(true);
    EXPECT_EQ(legacy::Mon.ActualStage, 5);
    EXPECT_EQ(legacy::Mon.Flight.TouchdownRate, -180);
    // A different sink rate, so that a second contact wrongly taken as a new touchdown would show
    // as -600.
    sim::SetVar('A', "VERTICAL SPEED", 0, -600.0, "feet per minute");
    // Going back to airborne takes 110 frames in a row, ten more than the takeoff. 109 and a
    // contact keep stage 5 and start the count again; the full 110 further down give stage 4.
    Frames(109, false);
    Frame(true);
    EXPECT_EQ(legacy::Mon.ActualStage, 5);
    EXPECT_EQ(legacy::Mon.Flight.TouchdownRate, -180);   // the first contact's
    Frames(110, false);
    EXPECT_EQ(legacy::Mon.ActualStage, 4);
}

TEST_F(MonitorTest, TaxiingBeforeLoadingAndLoadingBlockOut) {
    legacy::Mon.ActualStage = legacy::StagePreLoad;
    sim::SetVar('A', "GROUND VELOCITY", 0, 3.0, "knots");
    // Ground speed alone does not leave the pre-load stage, even over two frames. From the loading
    // stage the same 3 knots lead to stage 3 in a single frame.
    Frame(true);
    Frame(true);
    EXPECT_EQ(legacy::Mon.ActualStage, 0);
    legacy::Mon.ActualStage = legacy::StageLoading;
    Frame(true);
    EXPECT_EQ(legacy::Mon.ActualStage, 3);
}

TEST_F(MonitorTest, DeviceOffAndPauseStopTheWorkBelowTheEarlyExit) {
    legacy::Mon.ActualStage = legacy::StageTaxiOut;
    legacy::Pages.DeviceOn = 0;
    // 150 frames would be enough for the takeoff debounce of 100. The zero count shows that the
    // counting itself was skipped, not just the stage change.
    Frames(150, false);
    EXPECT_EQ(legacy::Mon.ActualStage, 3);
    EXPECT_EQ(legacy::Mon.TakeoffFrames, 0);
    legacy::Pages.DeviceOn = 1;
    // A clock that stands still pauses the monitor from the 51st frame.
    sim::SetVar('A', "SIM ON GROUND", 0, 0.0, "bool");
    // Calls MonitorFrame directly because Frame would move the clock. Frames 1 to 50 still count,
    // 51 and 52 are paused, so the counter stops at 50, well below the 100 that would change the
    // stage.
    for (int i = 0; i < 52; ++i) legacy::MonitorFrame();
    EXPECT_EQ(legacy::Mon.Paused, 1);
    const int counted = legacy::Mon.TakeoffFrames;
    EXPECT_EQ(counted, 50);
    legacy::MonitorFrame();
    EXPECT_EQ(legacy::Mon.TakeoffFrames, counted);
    // The clock moves again, and the same frame both lifts the pause and counts: 50 becomes 51.
    Frame(false);
    EXPECT_EQ(legacy::Mon.Paused, 0);
    EXPECT_EQ(legacy::Mon.TakeoffFrames, counted + 1);
}

TEST_F(MonitorTest, SlewMovementAsksForTheStartPage) {
    // A page other than -1, so that the request is visible as a change.
    legacy::Mon.RequestedPage = 23;
    sim::SetVar('A', "IS SLEW ACTIVE", 0, 1.0, "bool");
    Frame(true);
    EXPECT_EQ(legacy::Mon.RequestedPage, 23);   // slewing without moving
    sim::SetVar('A', "PLANE LATITUDE", 0, 47.5, "degrees");
    Frame(true);
    EXPECT_EQ(legacy::Mon.RequestedPage, -1);
}

using SetAnswer = void (*)(int32_t);
using Calls = int (*)();

TEST_F(MonitorTest, AModuleAnsweringEightIsNeverLinked) {
    ASSERT_EQ(panel::LoadModule(LINK_MODULE_FILE, "Skyhollow"), 1);
    void* m = panel::FindLoadedModule("Skyhollow.dll");
    ASSERT_NE(m, nullptr);
    auto calls = reinterpret_cast<Calls>(panel::FindModuleExport(m, "SwitchCalls"));
    // The answer has to be set before PRE_INITIALIZE, since the link is decided during that call.
    reinterpret_cast<SetAnswer>(panel::FindModuleExport(m, "SetLinkAnswer"))(8);
    legacy::FDR_g_c(&legacy::FdrHeader, panel::PANEL_SERVICE_PRE_INITIALIZE, 0);
    EXPECT_EQ(legacy::ModuleLinked, 0);
    // With a linked module one frame is enough for a switch call, so 30 frames without one show
    // that the module is left alone.
    Frames(30, true);
    EXPECT_EQ(calls(), 0);
    EXPECT_FALSE(KeySent(66506));
    EXPECT_FALSE(Logged("Qorm Link to Skyhollow.dll established"));
}

TEST_F(MonitorTest, ALinkedModulesSwitchesAreReadThroughSixPointers) {
    ASSERT_EQ(panel::LoadModule(LINK_MODULE_FILE, "Skyhollow"), 1);
    void* m = panel::FindLoadedModule("Skyhollow.dll");
    auto calls = reinterpret_cast<Calls>(panel::FindModuleExport(m, "SwitchCalls"));
    reinterpret_cast<SetAnswer>(panel::FindModuleExport(m, "SetLinkAnswer"))(2);
    // Compared as a difference, so calls made before this point do not matter.
    const int before = calls();
    legacy::FDR_g_c(&legacy::FdrHeader, panel::PANEL_SERVICE_PRE_INITIALIZE, 0);
    EXPECT_EQ(legacy::ModuleLinked, 1);
    EXPECT_TRUE(Logged("Qorm Link to Skyhollow.dll established"));
    Frame(true);
    EXPECT_EQ(calls(), before + 1);
    EXPECT_TRUE(KeySent(66506));   // the window switch
    EXPECT_EQ(legacy::Mon.SwitchBlock[0], 7);
    EXPECT_EQ(legacy::Mon.SwitchSpare, 0x5A5A);
}

TEST_F(MonitorTest, NoModuleIsLogged) {
    legacy::FDR_g_c(&legacy::FdrHeader, panel::PANEL_SERVICE_PRE_INITIALIZE, 0);
    EXPECT_TRUE(Logged("Skyhollow.dll was not found"));
    EXPECT_TRUE(Logged("GaugeSound.dll not loaded"));
}

// Builds a 4096 byte block: the claimed count in bytes 4 and 5, low byte first (200 gives C8 00),
// then entries of 40 bytes from offset 8, with the id in their first four bytes. At most 102 whole
// entries fit, as 8 + 40 * 102 = 4088. The claimed count and the filled entries are independent,
// so a block can claim more than it holds.
std::vector<uint8_t> TrafficBlock(uint16_t claimed, int filled) {
    std::vector<uint8_t> b(4096, 0);
    b[4] = static_cast<uint8_t>(claimed & 0xFF);
    b[5] = static_cast<uint8_t>(claimed >> 8);
    for (int i = 0; i < filled; ++i) {
        const int32_t id = 1000 + i;
        std::memcpy(&b[8 + 40 * i], &id, 4);
    }
    return b;
}

TEST_F(MonitorTest, TrafficTableCountIsHeldToWhatFits) {
    legacy::TrafficEntry out[200];
    // The result is the smallest of the claimed count, the whole entries in the given size and 96.
    // A size of 408 holds (408 - 8) / 40 = 10 entries, 0xFFFF counts as large and not as -1, and 7
    // bytes are less than the 8 before the first entry, so the answer is 0.
    const struct {
        uint16_t claimed;
        int size, want;
    } cases[] = {{200, 4096, 96}, {96, 4096, 96}, {12, 4096, 12}, {0xFFFF, 4096, 96}, {50, 8 + 40 * 10, 10},
                 {5, 7, 0}};
    for (const auto& k : cases) {
        const std::vector<uint8_t> b = TrafficBlock(k.claimed, 102);
        EXPECT_EQ(legacy::ParseTrafficTable(b.data(), k.size, out, 200), k.want) << k.claimed << " " << k.size;
    }
    const std::vector<uint8_t> b = TrafficBlock(200, 102);
    ASSERT_EQ(legacy::ParseTrafficTable(b.data(), 4096, out, 200), 96);
    // Entry 95 carries 1000 + 95, so the entries are kept in block order and the cut falls at the
    // end.
    EXPECT_EQ(out[95].id, 1095);
}

} // namespace
