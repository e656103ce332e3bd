// Staged boarding unit by unit from the leg's manifest, its idle limit and
// its pacing; the unloading at the gate.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/simlink/vars.h"
#include "engine/monitor/steps.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/loadmap.h"
#include "engine/state/options.h"
#include "engine/state/ramp.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/state/sounds.h"
#include "engine/state/stagedload.h"
#include "monitor_env.h"

namespace {

// Drives boarding and unloading one step at a time and checks what is loaded, how long the waits
// are and which sounds go with them. The fixture clears the Boarding, Manifest and Plan globals
// and switches the loader on; AddLine then fills the first leg's manifest, and repeated
// BoardingStep calls work through it until Monitor.LoaderActive drops to 0. UnloadingStep runs in
// the same way while Boarding.UnloadRequested is set. AmbienceTest adds an empty voice queue and
// enabled attendants, and places the counters just before a sound is due, so that a single step
// decides it.
class BoardingTest : public MonitorEnv {
protected:
    void SetUp() override {
        MonitorEnv::SetUp();
        ResetBoarding();
        ResetDeparturePages();
        std::memset(&Manifest.LineCount, 0, sizeof Manifest.LineCount);
        std::memset(&Plan, 0, sizeof Plan);
        ReadyChecks.ReadyCheckBypass = 1;
        ReadyChecks.LoadCompleteMarked = 0;
        LinkInputs.ActualStage = 2;
        Monitor.LoaderActive = 1;
        StagedLoad.PaxBoarded = 0;
    }

    // Appends to leg 0. The weight is for the whole line, not for one unit: 30 passengers are
    // entered as 30 * 170 pounds.
    static void AddLine(const char* code, int units, int pounds) {
        const int n = Manifest.LineCount[0]++;
        ManifestLine& l = Manifest.Lines[0][n];
        std::memset(&l, 0, sizeof l);
        std::strcpy(l.Code, code);
        std::strcpy(l.Description, code);
        l.Units = units;
        l.Weight = pounds;
    }
};

TEST_F(BoardingTest, EmptyPassengerLinesEndByTheIdleLimit) {
    // A passenger line without units against a plan for 10 passengers: there is never anything to
    // load, so every step is an idle one.
    AddLine("PAX", 0, 0);
    Plan.PaxCount = 10;
    Plan.PlannedPayload = 1700;
    int cycles = 0;
    // The second limit ends the loop if the idle count gets stuck; the assertion after it then
    // fails.
    while (Boarding.IdleLoadSteps < 200 && cycles < 2000) {
        BoardingStep();
        ++cycles;
    }
    ASSERT_EQ(Boarding.IdleLoadSteps, 200);
    EXPECT_EQ(Monitor.LoaderActive, 1);
    EXPECT_EQ(Boarding.AutoLoadIncomplete, 0);
    // 200 idle steps are still tolerated. This one is number 201, which gives up, marks the load
    // incomplete and switches the loader off.
    BoardingStep();
    EXPECT_EQ(Boarding.AutoLoadIncomplete, 1);
    EXPECT_EQ(Monitor.LoaderActive, 0);
    EXPECT_EQ(Boarding.LoadSequence, 4);
    EXPECT_EQ(Boarding.LoaderInitialised, 0);
    EXPECT_NE(LogText().find("ALF=1 ALS=201"), std::string::npos);
}

TEST_F(BoardingTest, TheLineIndexWrapsAtTheLineCount) {
    AddLine("BAGS", 3, 300);
    AddLine("MAIL", 3, 600);
    Plan.PlannedPayload = 5000;   // above any preload, so the run goes step by step
    for (int i = 0; i < 5000 && Monitor.LoaderActive; ++i) {
        BoardingStep();
        // Checked after every step, since the index has to return to 0 after the second line and
        // must never point past it.
        ASSERT_LT(Boarding.LoadLineIndex, 2);
    }
    EXPECT_EQ(Boarding.LoadedItems, 6);
    EXPECT_EQ(Boarding.LineRemaining[0], 0);
    EXPECT_EQ(Boarding.LineRemaining[1], 0);
    EXPECT_EQ(ReadyChecks.LoadCompleteMarked, 1);
}

TEST_F(BoardingTest, PassengersBoardInPairsOfDelays) {
    AddLine("PAX", 30, 30 * 170);
    Plan.PaxCount = 30;
    Plan.PlannedPayload = 30 * 170;
    BoardingStep();
    EXPECT_EQ(Boarding.BoardingDelayBase, 25);   // 30 passengers: the pair 25/25
    int first = -1;
    int pairs = 0;
    for (int i = 0; i < 20000 && Monitor.LoaderActive; ++i) {
        const int before = Boarding.LoadedItems;
        BoardingStep();
        // Skips the steps that loaded nobody and the early ones still below the preload, because
        // neither begins a paced wait.
        if (Boarding.LoadedItems == before || Boarding.LoadedWeight < Boarding.Preload) continue;
        if (first < 0) {
            first = Boarding.LoadStepCountdown;
            EXPECT_GE(first, 25);
            EXPECT_LT(first, 55);
        } else {
            // The first wait of a pair lies between 25 and 54, and the second makes the sum 55:
            // after a wait of 40 comes one of 15.
            EXPECT_EQ(first + Boarding.LoadStepCountdown, 55);
            first = -1;
            ++pairs;
        }
    }
    EXPECT_GT(pairs, 0);
    EXPECT_EQ(StagedLoad.PaxBoarded, 30);
}

// The loading start reads the markers in the simulator's station names:
// the marked stations take their priority and limit, the rest nothing.
TEST_F(BoardingTest, LoadingStartReadsTheStationMarkers) {
    // The marker is accepted with blanks or with commas between its parts; "Galley" has none and
    // must keep priority 0.
    const char* names[] = {"VAVI P1 2500", "VAVI,P2,1200", "Galley"};
    Sim.SimVersion = 10;   // the simulator that names its stations
    SetStandInVar("(A:PAYLOAD STATION COUNT,number)", 3);
    SimLink.StationCount = 3;
    for (int i = 0; i < 3; ++i) {
        // The names lie behind the block's header in fields of 256 bytes each.
        char* field = reinterpret_cast<char*>(Payload.Names + PayloadHeaderSize + 256 * i);
        std::memset(field, 0, 256);
        std::strcpy(field, names[i]);
    }
    for (PayloadStation& s : PayloadStations) s = PayloadStation{};
    // Marks the priorities as not yet read, so the loading start has to fetch them.
    StationInfo.PrioritiesKnown = 0;
    AddLine("BAGS", 3, 300);
    Plan.PlannedPayload = 5000;   // above any preload: the run goes step by step
    BoardingStep();
    ASSERT_EQ(Boarding.LoaderInitialised, 1);
    EXPECT_EQ(StationInfo.PrioritiesKnown, 1);
    EXPECT_EQ(PayloadStations[0].Priority, 1);
    EXPECT_EQ(PayloadStations[0].WeightLimit, 2500);
    EXPECT_EQ(PayloadStations[1].Priority, 2);
    EXPECT_EQ(PayloadStations[1].WeightLimit, 1200);
    EXPECT_EQ(PayloadStations[2].Priority, 0);
}

TEST_F(BoardingTest, UnloadingKeepsThroughPassengersAndWaitsForTheFirst) {
    OpenFlight.PAX = 5;
    Boarding.ThroughPassengers = 2;
    Boarding.UnloadRequested = 1;
    LinkInputs.Inop.EXITS_INOP = 1;
    UnloadingStep();
    EXPECT_EQ(Boarding.Unloaded, 1);
    // The first passenger leaves at once, and the long wait comes after that one.
    EXPECT_GE(Boarding.UnloadWait, 160);
    for (int i = 0; i < 5000 && Boarding.UnloadRequested; ++i) UnloadingStep();
    // 5 aboard less 2 through passengers leaves 3 to get off.
    EXPECT_EQ(Boarding.Unloaded, 3);
    EXPECT_EQ(Boarding.UnloadingFinished, 1);
    EXPECT_EQ(Boarding.UnloadStarted, 0);
}

// The attendants' calls queued since the last clear.
bool Queued(const char* clip) {
    // Looks no further than Count, so setting Count to 0 is enough to forget the earlier calls.
    for (int i = 0; i < VoiceQueue.Count; ++i)
        if (std::strcmp(VoiceQueue.Entries[i].Clip, clip) == 0) return true;
    return false;
}

class AmbienceTest : public BoardingTest {
protected:
    void SetUp() override {
        BoardingTest::SetUp();
        VoiceQueue = VoiceQueueState{};
        VoiceQueue.Qmax = VoiceQueueAdmit;
        // -1 stands for no entry playing; index 0 would be the first one.
        VoiceQueue.NowPlaying = -1;
        Plane.PlaneAttendants = 2;
        Options.DisableFaPreflight = Options.DisableFaPostflight = 0;
        AcConfig.Disable_FA_Preflight = AcConfig.Disable_FA_Postflight = 0;
        Pages.AirlineMode = 1;
    }
    // One boarding step in the middle of a wait, the ambience call due.
    void WaitStep() {
        // Pretends that loading has already begun, so the step continues the wait set up here and
        // does not start over. The counters are set on every call because the step changes them.
        Boarding.LoaderInitialised = 1;
        Boarding.LoadItemsTotal = 10;
        Boarding.LoadedItems = 1;
        Plan.PaxCount = 10;
        StagedLoad.PaxBoarded = 1;
        // One above the half-way mark of 20, so this step reaches it.
        Boarding.LoadStepCountdown = 21;
        Boarding.LoadStepHalf = 20;
        Boarding.HalfStepCount = 2;
        Boarding.AmbientStartCount = 500;
        BoardingStep();
    }
};

TEST_F(AmbienceTest, BoardingCallFollowsBothPreflightSwitchesAndASilentStepKeepsTheHalfWaySound) {
    WaitStep();
    EXPECT_TRUE(Queued("AMBSRT"));
    EXPECT_EQ(Boarding.HalfStepCount, 2) << "the call was this step's sound";
    for (int aircraft : {0, 1}) {
        VoiceQueue.Count = 0;
        // Exactly one of the two switches is on in each pass: the option when aircraft is 0, the
        // aircraft's own when it is 1. Either must silence the call.
        Options.DisableFaPreflight = !aircraft;
        AcConfig.Disable_FA_Preflight = aircraft;
        WaitStep();
        EXPECT_FALSE(Queued("AMBSRT")) << aircraft;
        // The counter is set back although nothing was played, so a silenced call is not tried
        // again on the next step.
        EXPECT_EQ(Boarding.AmbientStartCount, -100);
        EXPECT_EQ(Boarding.HalfStepCount, 0) << "nothing played, so the passengers are heard";
    }
}

TEST_F(AmbienceTest, DeboardingCallFollowsBothPostflightSwitches) {
    struct Case {
        int option, aircraft;
        bool call;
    } cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}};
    for (const Case& c : cases) {
        VoiceQueue.Count = 0;
        Options.DisableFaPostflight = c.option;
        AcConfig.Disable_FA_Postflight = c.aircraft;
        Boarding.UnloadRequested = Boarding.UnloadStarted = 1;
        Boarding.Unloaded = 0;
        Boarding.UnloadWait = 0;
        OpenFlight.PAX = 5;
        LinkInputs.Inop.EXITS_INOP = 1;
        Boarding.AmbientEndCount = 401;
        UnloadingStep();
        EXPECT_EQ(Queued("AMBEND"), c.call) << c.option << c.aircraft;
        // The same in all three cases: the call's turn is used up whether or not it is heard.
        EXPECT_EQ(Boarding.AmbientEndCount, -2);
    }
}

TEST_F(AmbienceTest, AfterAnEmergencyTheDeboardingPassengersSoundEvacuating) {
    for (int state : {0, 4}) {
        // Clears LastPaxFile, so the name checked below comes from this pass.
        SoundRun = SoundRunState{};
        OpenFlight.EmergencyState = state;
        Boarding.UnloadRequested = Boarding.UnloadStarted = 1;
        Boarding.Unloaded = 0;
        Boarding.UnloadWait = 0;
        OpenFlight.PAX = 5;
        LinkInputs.Inop.EXITS_INOP = 1;
        Boarding.AmbientEndCount = 401;
        UnloadingStep();
        EXPECT_EQ(std::strstr(SoundRun.LastPaxFile, "PXEVAC") != nullptr, state != 0) << SoundRun.LastPaxFile;
        EXPECT_EQ(Queued("AMBEND"), state == 0);
        VoiceQueue.Count = 0;
    }
    OpenFlight.EmergencyState = 0;
}

TEST_F(AmbienceTest, DeboardingMusicWaitsOutADeclaredEmergencyAndNeedsAList) {
    struct Case {
        int declared, evacuation, tracks;
        bool music;
    } cases[] = {{0, 0, 1, true}, {1, 0, 1, false}, {0, 1, 1, true}, {0, 0, 0, false}};
    // The rows show that a declared emergency or an empty track list stops the music, while an
    // evacuation without a declaration does not.
    for (const Case& c : cases) {
        ResetBoarding();
        Log.LastText[0] = Log.TextBeforeLast[0] = 0;   // the log drops a repeated line
        // The log keeps growing over the cases, so each one is judged by the difference.
        const size_t before = Count("StartMusic(3, #1)");
        DeviceShell.EmergencyDeclared = c.declared;
        Boarding.Evacuation = c.evacuation;
        Monitor.MusicPlaying = 0;
        Boarding.DeboardingMarked = 0;
        SoundCfg.TrackCount = c.tracks;
        Airline.MusicBoard = 1;
        OpenFlight.Type = 2;
        OpenFlight.PAX = 5;
        Boarding.UnloadRequested = 1;
        UnloadingStep();
        EXPECT_EQ(Count("StartMusic(3, #1)") - before, c.music ? 1u : 0u) << c.declared << c.evacuation << c.tracks;
    }
    DeviceShell.EmergencyDeclared = 0;
    SoundCfg.TrackCount = 0;
}

}  // namespace
