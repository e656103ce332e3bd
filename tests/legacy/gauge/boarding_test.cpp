// The gate runs: boarding the manifest through the staged loader, the
// boarding sound, and deboarding at the destination.
#include "legacy/common/aircraft.h"
#include "legacy/common/loading.h"
#include "legacy/common/planning.h"
#include "legacy/gauge/boarding.h"
#include "legacy/gauge/callouts.h"
#include "legacy/gauge/gatecheck.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/simlink.h"
#include "legacy/gauge/sounds.h"
#include "legacy/gauge/stages.h"
#include "legacy_env.h"
#include "platform/sound/sound.h"

#include <cstring>
#include <string>

namespace {

using legacy::BoardingRun;

// Runs the gate procedures frame by frame on an aircraft that is ready to load: brake set, exit
// open, battery on and standing still. Boarding is armed by default, so the tests for deboarding,
// the cabin and the chime switch it off first.
class BoardingTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        legacy::GaugeModuleInit();
        legacy::CheckSimInterface();
        legacy::ResetBoardingRun();
        legacy::ResetLoading();
        legacy::Plan = legacy::LegacyPlannedFlight{};
        legacy::Performance = legacy::LegacyAircraftPlanning{};
        sound::ResetSound();
        std::filesystem::create_directories(c / "SIM/Skyhollow/Sound");
        // The tests look only at the names of the clips played, so a file with the right name and
        // a few bytes is enough.
        std::ofstream(c / "SIM/Skyhollow/Sound/gate1.wav") << "RIFF";
        legacy::Mon.SoundLibrary = 1;
        legacy::Mon.PlaySound = sound::GaugePlaySound;
        legacy::Mon.StopSound = sound::GaugeStopSound;
        legacy::Mon.ActualStage = legacy::Mon.Stage = legacy::StageLoading;
        sim::SetVar('A', "BRAKE PARKING POSITION", 0, 1, "bool");
        sim::SetVar('A', "EXIT OPEN", 0, 100, "percent");
        sim::SetVar('A', "ELECTRICAL MASTER BATTERY", 0, 1, "bool");
        sim::SetVar('A', "GROUND VELOCITY", 0, 0, "knots");
        BoardingRun.Armed = 1;
    }
    // The run, the loading and the sound record are global and outlive the fixture, so they are
    // cleared here for whichever test comes next.
    void TearDown() override {
        legacy::ResetBoardingRun();
        legacy::ResetLoading();
        sound::ResetSound();
        LegacyEnv::TearDown();
    }
    // The weight is that of the whole line, not of one unit: two units of freight at 1200 pounds
    // are loaded as 600 each. The manifest's total grows along with it, so tests need not add it
    // up.
    static void Line(const char* what, int units, int pounds, bool passengers) {
        legacy::ManifestLine& l = legacy::Manifest.Lines[legacy::Manifest.Count++];
        std::snprintf(l.Description, sizeof l.Description, "%s", what);
        l.Units = units;
        l.Weight = pounds;
        l.Passenger = passengers ? 1 : 0;
        legacy::Manifest.Weight += pounds;
    }
    // One call of BoardingRuns stands for one frame, which makes waits and time limits exact
    // counts here.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) legacy::BoardingRuns();
    }
    static bool GateSoundStarted() {
        for (const std::string& c : sound::PlayedClips())
            if (c.find("ss_pax") != std::string::npos && c.find("gate1.wav") != std::string::npos) return true;
        return false;
    }
};

TEST_F(BoardingTest, APreloadThatCoversTheCargoFinishesAtTheFirstFrame) {
    // With all cargo preloaded nothing is left to pace, so payload and fuel are complete in the
    // frame that sets the run up.
    legacy::Profile.PreloadPct[0] = 100;
    Line("Mail", 4, 800, false);
    legacy::Plan.Payload = 800;
    legacy::Plan.PlannedFuel = 3000;
    Frames(1);
    EXPECT_EQ(BoardingRun.State, legacy::BoardingFinished);
    EXPECT_EQ(BoardingRun.BoardingDone, 1);
    EXPECT_EQ(legacy::Load.PayloadLoaded, 800);
    EXPECT_EQ(legacy::Load.FuelLoaded, 3000);
    Frames(5);   // nothing more runs
    // Preloaded cargo does not count as paced units, and a finished run must not start loading
    // again.
    EXPECT_EQ(BoardingRun.LoadedUnits, 0);
}

TEST_F(BoardingTest, PassengersOnlyStartTheBoardingSoundAtOnceAndBoardThemAll) {
    Line("Passengers", 50, 50 * 190, true);
    legacy::Plan.Passengers = 50;
    legacy::Plan.Payload = 50 * 190;
    Frames(1);   // the first frame sets the run up
    EXPECT_EQ(BoardingRun.State, legacy::BoardingRunning);
    EXPECT_FALSE(GateSoundStarted());
    Frames(1);
    EXPECT_TRUE(GateSoundStarted());
    EXPECT_EQ(BoardingRun.Boarded, 1);
    // The limit turns a run that never finishes into a failed test instead of an endless loop.
    // Both ways of ending are watched, so the next check can tell a stop from a completed
    // boarding.
    for (int i = 0; i < 20000 && !BoardingRun.BoardingDone && !BoardingRun.Stopped; ++i) Frames(1);
    EXPECT_EQ(BoardingRun.Stopped, 0);
    EXPECT_EQ(BoardingRun.Boarded, 50);
    EXPECT_EQ(BoardingRun.State, legacy::BoardingFinished);
    EXPECT_EQ(legacy::Load.PayloadLoaded, 50 * 190);
    // The loading page and its completion check count who boarded, and
    // the loading is no longer in progress.
    EXPECT_EQ(legacy::Loading.LoadedPassengers, 50);
    EXPECT_EQ(legacy::Load.Loading, 0);
}

TEST_F(BoardingTest, CargoBeforePassengersAndAnEmptyItemOnlyIdles) {
    legacy::Profile.PreloadPct[0] = 0;
    Line("Freight", 2, 1200, false);
    // An item with no units and no weight must neither count as cargo nor block the items behind
    // it. The final payload is 1200 + 0 + 380 = 1580 pounds.
    Line("Empty", 0, 0, false);
    Line("Passengers", 2, 380, true);
    legacy::Plan.Passengers = 2;
    legacy::Plan.Payload = 1580;
    Frames(2);   // set-up; the first freight unit, then a wait
    EXPECT_EQ(BoardingRun.CargoLoaded, 1);
    EXPECT_EQ(BoardingRun.Boarded, 0);
    // The set-up frame loads nothing, and the second frame takes one unit and then sets this wait.
    // Passengers stay at 0 because the freight comes first.
    EXPECT_GE(BoardingRun.Wait, 25 + 25);   // 600 lb a unit: one step longer
    EXPECT_EQ(legacy::Load.PayloadLoaded, 600);   // the first step loads what is aboard
    for (int i = 0; i < 2000 && !BoardingRun.BoardingDone && !BoardingRun.Stopped; ++i) Frames(1);
    EXPECT_EQ(BoardingRun.BoardingDone, 1);
    EXPECT_EQ(BoardingRun.Boarded, 2);
    EXPECT_EQ(legacy::Load.PayloadLoaded, 1580);
}

TEST_F(BoardingTest, ARunWithNothingItCanLoadGivesTheAutomaticLoadingUp) {
    // Four passengers planned, two on the manifest: the other two never come.
    Line("Passengers", 2, 380, true);
    legacy::Plan.Passengers = 4;
    legacy::Plan.Payload = 760;
    legacy::Loading.Autoload = 1;
    legacy::FlightPages.AutoloadFailed = 0;
    Frames(1);   // set-up
    // Confirms that loading was in progress, so that the 0 at the end shows the run ended it.
    ASSERT_EQ(legacy::Load.Loading, 1);
    int frames = 0;
    while (BoardingRun.Boarded < 2 && ++frames < 2000) Frames(1);
    // The count starts again once both passengers are aboard, so it measures only the idle time
    // before the run gives up.
    for (frames = 0; frames < 1000 && !BoardingRun.Stopped; ++frames) Frames(1);
    EXPECT_GT(frames, 200);   // it waits its idle limit first
    EXPECT_EQ(BoardingRun.Stopped, legacy::BoardingGaveUp);
    EXPECT_EQ(legacy::FlightPages.AutoloadFailed, 1);   // the loading page says so
    EXPECT_EQ(legacy::Loading.Autoload, 0);             // the pilot loads by hand
    EXPECT_EQ(legacy::Load.Loading, 0);
    legacy::FlightPages.AutoloadFailed = 0;
}

TEST_F(BoardingTest, ANotReadyAircraftStopsTheRun) {
    Line("Freight", 3, 300, false);
    legacy::Plan.Payload = 300;
    legacy::Profile.PreloadPct[0] = 0;
    Frames(1);
    // The brake is released after the set-up frame, so the run is already going when the aircraft
    // stops being ready. It must stop before it takes the first unit, hence no units loaded.
    sim::SetVar('A', "BRAKE PARKING POSITION", 0, 0, "bool");
    Frames(1);
    EXPECT_EQ(BoardingRun.Stopped, 1);
    EXPECT_EQ(BoardingRun.LoadedUnits, 0);
}

TEST_F(BoardingTest, DeboardingOpensTheExitAndLetsEveryPassengerOff) {
    legacy::Mon.ActualStage = legacy::Mon.Stage = legacy::StageAtRamp;
    BoardingRun.Armed = 0;
    BoardingRun.UnloadArmed = 1;
    legacy::Plan.Passengers = 5;
    legacy::Performance.Attendants = 1;
    legacy::Performance.ServiceKind = 2;
    // A closed exit makes the run open it itself, and only after its timer: 200 frames pass
    // without the key event and the next one sends it.
    sim::SetVar('A', "EXIT OPEN", 0, 0, "percent");
    Frames(200);   // the frame that arms the exit timer and 200 more
    EXPECT_FALSE(KeySent(legacy::ExitToggleEvent));
    Frames(1);
    EXPECT_TRUE(KeySent(legacy::ExitToggleEvent));
    // The world opened the exit: the first passenger leaves in that frame.
    EXPECT_EQ(BoardingRun.Deboarded, 1);
    EXPECT_GE(BoardingRun.UnloadWait, 150);   // the first passenger takes longest
    for (int i = 0; i < 5000 && !BoardingRun.UnloadDone; ++i) Frames(1);
    EXPECT_EQ(BoardingRun.Deboarded, 5);
    EXPECT_EQ(BoardingRun.UnloadDone, 1);
}

TEST_F(BoardingTest, PassengersLeaveTwiceAsFastWhileAnEmergencyRuns) {
    legacy::Mon.ActualStage = legacy::Mon.Stage = legacy::StageAtRamp;
    BoardingRun.Armed = 0;
    BoardingRun.UnloadArmed = 1;
    legacy::Plan.Passengers = 5;
    // A constant draw makes the wait exact: 60 - 10 + 150 = 200 frames for the first passenger. It
    // is halved to 100 by a running emergency or by an emergency return, either one alone being
    // enough.
    legacy::SetRandomSource([] { return 10; });
    const struct {
        int emergency, returned, wait;
    } cases[] = {{0, 0, 60 - 10 + 150}, {4, 0, (60 - 10 + 150) / 2}, {0, 1, (60 - 10 + 150) / 2}};
    for (const auto& k : cases) {
        // Puts the unloading back to its start, so that the next case again measures the first
        // passenger, who has the longest wait.
        BoardingRun.UnloadStarted = BoardingRun.Deboarded = BoardingRun.UnloadWait = BoardingRun.UnloadAlternate = 0;
        legacy::Callouts.Emergency = k.emergency;
        legacy::Mon.EmergencyReturn = k.returned;
        Frames(1);   // the exit is open: the first passenger leaves
        EXPECT_EQ(BoardingRun.Deboarded, 1) << k.emergency << k.returned;
        EXPECT_EQ(BoardingRun.UnloadWait, k.wait) << k.emergency << k.returned;
    }
    // Takes the constant source out again, and the two emergency settings below are cleared for
    // the same reason: they are global and would reach later tests.
    legacy::SetRandomSource(nullptr);
    legacy::Callouts.Emergency = 0;
    legacy::Mon.EmergencyReturn = 0;
}

TEST_F(BoardingTest, TheCabinClosesOnceTheCrewAnnouncedEveryoneAboard) {
    BoardingRun.Armed = 0;
    std::ofstream(c / "SIM/Skyhollow/Sound/dooropen.wav") << "RIFF";
    // Time alone must not close the cabin: 200 frames pass with nothing said. The count begins
    // with the announcement, and the cabin closes on frame 127 + 1 = 128 after it.
    Frames(200);
    EXPECT_EQ(BoardingRun.CabinClosed, 0);
    legacy::Callouts.Fa[legacy::FaAboard].Said = 1;   // the attendant's "ABOARD"
    Frames(127);
    EXPECT_EQ(BoardingRun.CabinClosed, 0);
    EXPECT_EQ(legacy::VoicePlayer.CabinClosed, 0);
    Frames(1);
    EXPECT_EQ(BoardingRun.CabinClosed, 1);
    // The cabin sounds see it: the background stops, the voices go quieter.
    EXPECT_EQ(legacy::VoicePlayer.CabinClosed, 1);
    legacy::ResetBoardingRun();   // the next flight starts with an open cabin
    EXPECT_EQ(legacy::VoicePlayer.CabinClosed, 0);
    bool played = false;
    // The whole list is searched because other clips may have been played before or after the door
    // sound.
    for (const std::string& clip : sound::PlayedClips()) played |= clip.find("dooropen.wav") != std::string::npos;
    EXPECT_TRUE(played);
}

// The chime needs both the taxi-in stage and a set parking brake. Standing still is not enough
// while the stage is airborne, and neither is the stage while the brake is off.
TEST_F(BoardingTest, TheArrivalChimeWaitsForTheBrakeAtTheGate) {
    BoardingRun.Armed = 0;
    legacy::Plan.Passengers = 40;
    legacy::Mon.ActualStage = legacy::StageAirborne;
    legacy::Mon.GroundSpeed = 0;
    Frames(1);
    EXPECT_FALSE(GateSoundStarted());
    legacy::Mon.ActualStage = legacy::StageTaxiIn;
    sim::SetVar('A', "BRAKE PARKING POSITION", 0, 0, "bool");
    Frames(1);
    EXPECT_FALSE(GateSoundStarted());
    sim::SetVar('A', "BRAKE PARKING POSITION", 0, 1, "bool");
    Frames(1);
    EXPECT_TRUE(GateSoundStarted());
    EXPECT_EQ(BoardingRun.ChimeDone, 1);
}

TEST_F(BoardingTest, IntervalIsTheLastRowBelowThePassengers) {
    const struct {
        int pax, interval;
    } cases[] = {{0, 40}, {25, 40}, {26, 25}, {100, 20}, {101, 15}, {500, 10}};
    for (const auto& c : cases) EXPECT_EQ(legacy::BoardingInterval(c.pax), c.interval) << c.pax;
}

// An aircraft that loads on the simulator's side is not paced unless the
// profile's simulator-load option asks for the paced run.
TEST_F(BoardingTest, SimulatorSideLoadingEndsTheRunsUnlessTheOptionIsOne) {
    // The loop overwrites both settings, so they are saved here and put back after the last case.
    const int savedSwitch = legacy::Aircraft.SimLoad, savedOption = legacy::Profile.SimLoad;
    const struct {
        int aircraftSwitch, option;
        bool atOnce;
    } cases[] = {{1, 0, true}, {1, -1, true}, {1, 1, false}, {0, 0, false}};
    for (const auto& k : cases) {
        legacy::ResetBoardingRun();
        legacy::ResetLoading();
        legacy::Mon.ActualStage = legacy::Mon.Stage = legacy::StageLoading;
        legacy::Aircraft.SimLoad = k.aircraftSwitch;
        legacy::Profile.SimLoad = k.option;
        legacy::Profile.PreloadPct[0] = 0;
        // Line() appends, so without this the freight of the earlier cases would still be on the
        // manifest.
        legacy::Manifest.Count = 0;
        Line("Freight", 3, 900, false);
        legacy::Plan.Payload = 900;
        legacy::Plan.Passengers = 0;
        BoardingRun.Armed = 1;
        Frames(2);   // set-up, then the first paced frame
        EXPECT_EQ(BoardingRun.BoardingDone, k.atOnce ? 1 : 0) << k.aircraftSwitch << k.option;
        // A run that ends at once counts no paced units, though boarding is marked done. The paced
        // one has loaded a single unit of the three by its second frame.
        EXPECT_EQ(BoardingRun.LoadedUnits, k.atOnce ? 0 : 1) << k.aircraftSwitch << k.option;

        // The same case now goes through deboarding, which follows the same rule: either it is
        // done in the first frame with nobody counted off, or one passenger has left and the rest
        // are still to come.
        legacy::Mon.ActualStage = legacy::Mon.Stage = legacy::StageAtRamp;
        BoardingRun.Armed = 0;
        BoardingRun.UnloadArmed = 1;
        legacy::Plan.Passengers = 5;
        Frames(1);   // the exit is open
        EXPECT_EQ(BoardingRun.UnloadDone, k.atOnce ? 1 : 0) << k.aircraftSwitch << k.option;
        EXPECT_EQ(BoardingRun.Deboarded, k.atOnce ? 0 : 1) << k.aircraftSwitch << k.option;
    }
    legacy::Aircraft.SimLoad = savedSwitch;
    legacy::Profile.SimLoad = savedOption;
}

} // namespace
