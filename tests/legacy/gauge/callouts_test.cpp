// The crew's voice channel: one request at a time in queue order, the full
// queue, and the music paused under an announcement.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "legacy/gauge/cabinstate.h"
#include "legacy/gauge/callouts.h"
#include "legacy/gauge/monitor.h"
#include "silentwav.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/sounds.h"
#include "legacy/gauge/stages.h"
#include "legacy/gauge/screen/screen.h"
#include "legacy_env.h"
#include "platform/sound/sound.h"

namespace {

using namespace legacy;
using legacytest::Draws;
using legacytest::Scripted;

// The length matters, not the content: a clip counts as finished once the virtual clock has moved
// past its duration, so each test picks a length to suit its frame steps.
std::string Wave(int ms) { return testwav::Silence(ms); }

// The MCI commands but the status polls.
std::vector<std::string> Commands() {
    // rfind with position 0 only matches at the start of the text, so it works as a prefix test.
    // Polls depend on how many frames a test runs, and "setaudio " commands are left out as well,
    // which lets the tests compare exact command lists.
    std::vector<std::string> out;
    for (const sound::SoundEvent& e : sound::SoundEvents())
        if (e.api == "mci" && e.text.rfind("status ", 0) != 0 && e.text.rfind("setaudio ", 0) != 0)
            out.push_back(e.text);
    return out;
}

// Gives each test an empty voice queue, a clean sound log and a first officer whose clips the test
// writes itself. Requests only enter the queue; they are opened and played when Frame runs the
// queue.
class CalloutsTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        ResetSounds();
        sound::ResetSound();
        ResetCallouts();
        Aircraft.Copilot = 1;
        Aircraft.EngineType = 1;
        // The name must match the FO_JONES folder created below, because the queue builds its clip
        // paths from it.
        std::snprintf(Airline.PreferredFo, sizeof Airline.PreferredFo, "JONES");
        std::filesystem::create_directories(c / "SIM/Skyhollow/sound/FO_JONES");
    }
    void TearDown() override {
        sound::ResetSound();
        LegacyEnv::TearDown();
    }
    // The "1" is part of the file name the player looks for: Clip("GEARUP", 1000) writes
    // GEARUP1.wav, which answers PlayFO("GEARUP", ...).
    void Clip(const std::string& name, int ms) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and is complete before a frame opens it.
        std::ofstream(c / "SIM/Skyhollow/sound/FO_JONES" / (name + "1.wav"), std::ios::binary) << Wave(ms);
    }
    // The clock moves first, so the runner sees the time at the end of the step. Frame(0) runs the
    // queue once without any time passing, which starts the first request.
    void Frame(int ms) {
        win::AdvanceVirtualClock(ms);
        VoiceQueueRunner();
    }
};

TEST_F(CalloutsTest, TwoRequestsOfOnePeriodAreSpokenOneAfterTheOther) {
    Clip("GEARUP", 1000);
    Clip("FLAPUP", 500);
    // The last argument, 7, shows up as VoicePlayer.CurrentOffset while the clip speaks and goes
    // back to 0 once the queue is done.
    PlayFO("GEARUP", "", 0, 7);
    PlayFO("FLAPUP", "", 0, 7);
    const std::string gear = "open Skyhollow\\Sound\\FO_JONES\\GEARUP1.wav alias voice";
    const std::string flap = "open Skyhollow\\Sound\\FO_JONES\\FLAPUP1.wav alias voice";
    Frame(0);
    EXPECT_EQ(Commands(), (std::vector<std::string>{gear, "play voice "}));
    EXPECT_EQ(VoicePlayer.CurrentOffset, 7);
    for (int i = 0; i < 17; ++i) Frame(55);   // 935 ms: the first still speaks
    EXPECT_EQ(Commands().size(), 2u);
    // 935 + 100 = 1035 ms is past the 1000 ms clip. The same frame closes the first clip and opens
    // the second, so no frame is lost between two requests.
    Frame(100);
    EXPECT_EQ(Commands(), (std::vector<std::string>{gear, "play voice ", "close voice", flap, "play voice "}));
    Frame(600);
    EXPECT_EQ(Commands().back(), "close voice");
    EXPECT_EQ(VoiceQueue.Count, 0);   // all played: the queue is emptied
    EXPECT_EQ(VoicePlayer.CurrentOffset, 0);
}

TEST_F(CalloutsTest, AFullQueueDropsRequestsUntilItEmpties) {
    Clip("PAXBNK", 100);
    // Fills the queue to the brim; 31 requests are held, and a further one is dropped without
    // changing the count.
    for (int i = 0; i < VoiceQueueMax; ++i) PlayFO("PAXBNK", "", i, 0);
    ASSERT_EQ(VoiceQueue.Count, 31);
    PlayFO("GEARUP", "", 99, 0);
    EXPECT_EQ(VoiceQueue.Count, 31);
    Frame(0);   // the first plays; its slot stays taken until every one has
    PlayFO("GEARUP", "", 99, 0);
    EXPECT_EQ(VoiceQueue.Count, 31);
    // A step of 150 ms outlasts each 100 ms clip, so the queue moves on with every frame. The
    // limit of 40 leaves room for 31 clips and ends the loop if the queue should never empty.
    for (int i = 0; i < 40 && VoiceQueue.Count; ++i) Frame(150);
    EXPECT_EQ(VoiceQueue.Count, 0);
    // Walks the whole array, not just the first Count slots, so a dropped request that had been
    // written anywhere would be found.
    for (const VoiceEntry& e : VoiceQueue.Entries) EXPECT_STRNE(e.Clip, "GEARUP");
    PlayFO("GEARUP", "", 99, 0);
    EXPECT_EQ(VoiceQueue.Count, 1);
}

TEST_F(CalloutsTest, AMissingClipDoesNotHoldUpTheNextRequest) {
    Clip("FLAPUP", 500);
    PlayFO("NOSUCH", "", 0, 0);
    PlayFO("FLAPUP", "", 0, 0);
    // One frame is enough to pass over the missing clip and start the next. No open command is
    // issued for the missing file, so the list begins with FLAPUP.
    Frame(0);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"open Skyhollow\\Sound\\FO_JONES\\FLAPUP1.wav alias voice",
                                                    "play voice "}));
}

TEST_F(CalloutsTest, AnAnnouncementPausesTheMusicAndAPendingStopClosesIt) {
    Clip("ANNO1A", 300);
    std::filesystem::create_directories(c / "SIM/Skyhollow/sound/Music");
    std::ofstream(c / "SIM/Skyhollow/sound/Music/t.wav", std::ios::binary) << Wave(60000);
    for (int stopPending : {0, 1}) {
        SCOPED_TRACE(stopPending);
        // Both passes run in one test, so the sound log and the callout state are cleared to let
        // the second open its music afresh.
        sound::ResetSound();
        ResetCallouts();
        ASSERT_EQ(SoundOpen("Skyhollow\\Sound\\Music\\t.wav", "music"), 1);
        ASSERT_EQ(SoundPlay("music"), 1);
        Mon.MusicPlaying = 1;
        PlayFO("GEARUP", "", 0, 0);   // no clip for it: nothing heard, nothing paused
        PlayFO("ANNO1A", "", 0, 30);
        Frame(0);
        EXPECT_EQ(Commands().back(), "pause music");
        // Set while the announcement is speaking and the music is already paused. The decision
        // between resuming and closing is therefore taken when the voice ends, 400 ms later for a
        // 300 ms clip.
        Callouts.MusicStopPending = stopPending;
        Frame(400);
        const std::vector<std::string> cmds = Commands();
        ASSERT_GE(cmds.size(), 2u);
        EXPECT_EQ(cmds[cmds.size() - 2], "close voice");
        EXPECT_EQ(cmds.back(), stopPending ? "close music" : "resume music");
        // A pause does not clear MusicPlaying: it stays 1 through pause and resume and drops to 0
        // only when the music is closed.
        EXPECT_EQ(Mon.MusicPlaying, stopPending ? 0 : 1);
    }
}

TEST_F(CalloutsTest, MusicStopClosesTheMusicOnceTheCountExceedsTheDelay) {
    // With a delay of 0 the counting loop does not run and the first call closes the music. With
    // 8, eight calls leave it playing and the ninth closes it.
    for (int delay : {0, 8}) {
        SCOPED_TRACE(delay);
        ResetCallouts();
        Mon.MusicPlaying = 1;
        StopMusicAfter(delay);
        // Frames 1..delay count up to the delay; the next one exceeds it.
        for (int frame = 1; frame <= delay; ++frame) MusicAndCabinTimers();
        EXPECT_EQ(Mon.MusicPlaying, 1);
        EXPECT_EQ(MusicStop.Request, 1);
        MusicAndCabinTimers();
        EXPECT_EQ(Mon.MusicPlaying, 0);
        EXPECT_EQ(MusicStop.Request, 0);
    }
}

// The effects through the sound library, with files for each name.
class FrameCalloutsTest : public CalloutsTest {
protected:
    // Sends effects to the sound library instead of MCI, so they appear in the log with the
    // "library " prefix that Effects looks for. The file names carry no trailing "1", unlike the
    // crew's clips.
    void SetUp() override {
        CalloutsTest::SetUp();
        Mon.SoundLibrary = 1;
        Mon.PlaySound = sound::GaugePlaySound;
        Mon.StopSound = sound::GaugeStopSound;
        for (const char* n : {"GPWS2500", "GPWS1000", "GPWS500", "GPWS400", "GPWS300", "GPWS200", "GPWS100",
                              "GPWS50", "GPWS40", "GPWS30", "GPWS20", "GPWS10", "bgair", "white", "screamh"})
            std::ofstream(c / "SIM/Skyhollow/sound" / (std::string(n) + ".wav"), std::ios::binary) << Wave(100);
    }
    // The files the library started, in order.
    std::vector<std::string> Effects() {
        // Keeps the part after the last backslash. A path without one is kept whole, since npos +
        // 1 wraps to 0.
        std::vector<std::string> out;
        for (const std::string& p : sound::PlayedClips())
            if (p.rfind("library ", 0) == 0) out.push_back(p.substr(p.rfind('\\') + 1));
        return out;
    }
};

TEST_F(FrameCalloutsTest, AltitudeCalloutsOnTheWayDownAndReArmedAboveTheirHeight) {
    Profile.EnableGpws = 1;
    Mon.FlightPhase = 3;
    // The height at rest is added to the low callouts: "100" is due below 105 feet and "50" below
    // 55, which is why the test uses 104 and 54.
    Mon.RadioReference = 5;
    sim::SetVar('A', "SIM ON GROUND", 0, 0, "bool");
    auto at = [](int feet, double fps) {
        sim::SetVar('A', "PLANE ALT ABOVE GROUND", 0, feet, "feet");
        // The rate is given in feet per second and stored per minute, so -10 becomes -600.
        sim::SetVar('A', "VERTICAL SPEED", 0, fps * 60, "feet per minute");
        AltitudeCallouts();
    };
    at(2600, -10);
    at(2499, -10);
    at(2400, -10);   // once per pass
    at(2700, 10);    // climbing: nothing said, not above 3000 yet
    at(2450, -10);
    // The drop from 2450 to 104 feet also passes 1000, so six callouts start in this one call,
    // from the highest to the lowest.
    at(104, -10);    // below 500, 400, 300, 200 and the height at rest + 100 at once
    at(54, -10);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"GPWS2500.wav", "GPWS1000.wav", "GPWS500.wav", "GPWS400.wav",
                                                   "GPWS300.wav", "GPWS200.wav", "GPWS100.wav", "GPWS50.wav"}));
    at(3001, 10);    // re-armed on the climb, said again on the next descent
    at(2000, -10);
    EXPECT_EQ(Effects().back(), "GPWS2500.wav");
    // Eight from the first descent plus one: at 2000 feet only the 2500 callout is due again.
    EXPECT_EQ(Effects().size(), 9u);
    // In the climb phase nothing is called.
    Mon.FlightPhase = 1;
    at(3100, 10);
    at(2000, -10);
    EXPECT_EQ(Effects().size(), 9u);
}

TEST_F(FrameCalloutsTest, CabinBackgroundFollowsTheExitUntilTheCabinCloses) {
    sim::SetVar('A', "ELECTRICAL MASTER BATTERY", 0, 0, "bool");
    sim::SetVar('A', "EXIT OPEN", 0, 0, "percent");
    CabinBackground();   // closed and unpowered: silence
    EXPECT_TRUE(Effects().empty());
    sim::SetVar('A', "EXIT OPEN", 0, 100, "percent");
    CabinBackground();
    // The exit is still open and the sound already runs, so the second call must not start it
    // again; bgair.wav appears once in the list below.
    CabinBackground();
    sim::SetVar('A', "EXIT OPEN", 0, 0, "percent");
    CabinBackground();   // switches to the hum even without power
    EXPECT_EQ(Effects(), (std::vector<std::string>{"bgair.wav", "white.wav"}));
    int playing = 0;
    sound::GaugeSoundStatus("white.wav", &playing);
    EXPECT_NE(playing, 0);
    // Closing the cabin stops the hum, while the exit and battery readings stay as they were.
    VoicePlayer.CabinClosed = 1;
    CabinBackground();
    sound::GaugeSoundStatus("white.wav", &playing);
    EXPECT_EQ(playing, 0);
}

TEST_F(FrameCalloutsTest, ACalloutWaitsForItsDebounceAndIsSaidOncePerFlight) {
    Mon.OnGround = 1;
    sim::SetVar('A', "SIM ON GROUND", 0, 1, "bool");
    sim::SetVar('A', "AUTOPILOT MASTER", 0, 1, "bool");
    // Counts queued requests. Nothing in this test plays the queue, so entries pile up and the
    // count covers both flights.
    auto said = [] {
        int n = 0;
        for (int i = 0; i < VoiceQueue.Count; ++i) n += std::strcmp(VoiceQueue.Entries[i].Clip, "APWARN") == 0;
        return n;
    };
    // Four periods in a row are needed. Three, a break and three more make six in total but never
    // four together, so nothing is said until the next one.
    for (int i = 0; i < 3; ++i) CalloutPeriod();
    sim::SetVar('A', "AUTOPILOT MASTER", 0, 0, "bool");
    CalloutPeriod();   // the run of periods is broken
    sim::SetVar('A', "AUTOPILOT MASTER", 0, 1, "bool");
    for (int i = 0; i < 3; ++i) CalloutPeriod();
    EXPECT_EQ(said(), 0);
    CalloutPeriod();
    EXPECT_EQ(said(), 1);
    for (int i = 0; i < 10; ++i) CalloutPeriod();
    EXPECT_EQ(said(), 1);
    // Re-arms the callout without emptying the queue, hence 2 and not 1 at the end.
    ResetFlightCallouts();   // the next flight
    for (int i = 0; i < 4; ++i) CalloutPeriod();
    EXPECT_EQ(said(), 2);
}

TEST_F(FrameCalloutsTest, AScreamWaitsNineFramesAndFitsTheCabin) {
    Mon.Flight.Passengers = 120;
    for (int i = 0; i < 130; ++i) ChimeAndSpeedCalls();   // a quiet cabin for long enough
    Cabin.Scream = 1;
    for (int i = 0; i < 8; ++i) ChimeAndSpeedCalls();
    EXPECT_TRUE(Effects().empty());
    // The eight calls above were silent. Two more give a single scream, because the request is
    // cleared once it has sounded.
    ChimeAndSpeedCalls();
    ChimeAndSpeedCalls();
    EXPECT_EQ(Effects(), (std::vector<std::string>{"screamh.wav"}));
    EXPECT_EQ(Cabin.Scream, 0);
    Cabin.Scream = 1;   // too soon after the last one
    // 100 frames are well over the nine-frame wait but too few since the last scream; the 130
    // quiet frames at the start were enough.
    for (int i = 0; i < 100; ++i) ChimeAndSpeedCalls();
    EXPECT_EQ(Effects().size(), 1u);
}

// The cabin service, with scripted draws.
class ServiceTest : public CalloutsTest {
protected:
    // A cruise flight above the service height (12000 over 10000 feet) with two passengers still
    // to serve, so a start order is accepted unless a test changes something. Without a copilot
    // the attendant is the one who answers.
    void SetUp() override {
        CalloutsTest::SetUp();
        Draws().clear();
        SetRandomSource(Scripted);
        Aircraft.Copilot = 0;
        Aircraft.Attendants = 1;
        Aircraft.ServiceKind = 2;
        Aircraft.ServiceAgl = 10000;
        Mon.Flight.Passengers = 2;
        Mon.ServicePassengers = 2;
        Mon.AboveGround = 12000;
        Mon.FlightPhase = 2;
        ResetFlightCallouts();
    }
    void TearDown() override {
        // The random source outlives the fixture, so the scripted one is removed before the next
        // test can draw from it.
        SetRandomSource(nullptr);
        CalloutsTest::TearDown();
    }
    // FA requests in queue order.
    std::vector<std::string> Said() {
        std::vector<std::string> out;
        for (int i = 0; i < VoiceQueue.Count; ++i)
            if (VoiceQueue.Entries[i].Speaker == SpeakerFa) out.emplace_back(VoiceQueue.Entries[i].Clip);
        return out;
    }
    // One simulator minute: 18 callout periods.
    void Minutes(int n) {
        for (int i = 0; i < 18 * n; ++i) CabinService();
    }
};

TEST_F(ServiceTest, OrdersAreAnsweredAfterFourPeriods) {
    // Below the service height of 10000 feet, so the start order is refused with NOSERV.
    Mon.AboveGround = 9000;
    CabinOrder(1);
    for (int i = 0; i < 3; ++i) CabinService();
    EXPECT_TRUE(Said().empty());
    CabinService();
    EXPECT_EQ(Said(), (std::vector<std::string>{"NOSERV"}));
    EXPECT_EQ(Callouts.Service.Run, ServiceIdle);
    CabinOrder(2);   // nothing to suspend
    // The refused start took four periods to answer, but here one period per order is run, and
    // CANTDO is in the queue by the end.
    CabinService();
    CabinOrder(4);   // stopping what never started says nothing
    CabinService();
    EXPECT_EQ(Said(), (std::vector<std::string>{"NOSERV", "CANTDO"}));
}

TEST_F(ServiceTest, AStartedServiceServesEachPassengerAndWaitsOutTurbulence) {
    Draws() = {0, 4};   // first interval 30 minutes; the next (4 + 3) / 1
    CabinOrder(1);
    CabinService();
    EXPECT_EQ(Callouts.Service.Run, ServiceServing);
    EXPECT_EQ(Callouts.Service.Interval, 30);
    // The interval has to be exceeded: after 30 minutes nobody has been served, and the 31st
    // serves the first passenger and draws the next interval, (4 + 3) / 1 = 7.
    Minutes(30);
    EXPECT_EQ(Mon.ServicePassengers, 2);
    Minutes(1);
    EXPECT_EQ(Mon.ServicePassengers, 1);
    EXPECT_EQ(Callouts.Service.Interval, 7);
    Cabin.TurbSmoothed = 3;
    // Eight minutes would exceed the interval of 7, but at turbulence level 3 the service is
    // suspended and the passenger count stays at 1.
    Minutes(8);
    EXPECT_EQ(Callouts.Service.Run, ServiceSuspended);
    EXPECT_EQ(Mon.ServicePassengers, 1);
    Cabin.TurbSmoothed = 1;
    // The wait does not begin anew after the suspension, so a single minute is enough to resume
    // and serve the last passenger.
    Minutes(1);
    EXPECT_EQ(Callouts.Service.Run, ServiceIdle);   // resumed, and the last one served
    EXPECT_EQ(Mon.ServicePassengers, 0);
    EXPECT_EQ(Callouts.Service.Passes, 1);
    EXPECT_EQ(Cabin.ServicePassComplete, 1);
    EXPECT_EQ(Said(), (std::vector<std::string>{"SERVST", "SERVSU"}));
}

TEST_F(ServiceTest, InCruiseTheServiceStartsByItselfWhenTimeAllows) {
    Airline.AutoService = 10;
    // Only the arrival time differs between the passes. The same 15 minutes come off both: 30
    // leaves 15, short of the 20 needed, while 60 leaves 45 and the service starts.
    for (int due : {30, 60}) {
        SCOPED_TRACE(due);
        ResetFlightCallouts();
        Mon.Flight.ArrivalDue = due;   // 30: 15 left, 20 needed
        Mon.ElapsedMinutes = 0;
        Minutes(11);
        EXPECT_EQ(Callouts.Service.Run, due == 60 ? ServiceServing : ServiceIdle);
    }
}

// Cabin music from the music list.
class MusicTest : public CalloutsTest {
protected:
    void SetUp() override {
        CalloutsTest::SetUp();
        Mon.SoundLibrary = 1;
        Mon.OnGround = 1;
        Mon.Flight.Passengers = 10;
        Aircraft.Ife = 1;
        SoundCfg.Sequence = 1;
        std::filesystem::create_directories(c / "SIM/Skyhollow/sound/Music");
        // The order matters, since the tests name tracks by index: 0 is the taxi track, 1 and 3
        // are for boarding, and 2 fits any category.
        const struct {
            const char* file;
            int kind;
        } tracks[] = {{"taxi.wav", MusicTaxi}, {"board1.wav", MusicBoard}, {"any.wav", MusicAny}, {"board2.wav", MusicBoard}};
        for (const auto& t : tracks) {
            MusicEntry& e = Music.Entries[Music.Count++];
            std::snprintf(e.File, sizeof e.File, "%s", t.file);
            e.Kind = t.kind;
            std::ofstream(c / "SIM/Skyhollow/sound/Music" / t.file, std::ios::binary) << Wave(2000);
        }
    }
    // Returns the track started last, whether or not it still sounds; an empty string means none
    // was started.
    std::string Playing() {
        std::string last;
        for (const std::string& p : sound::PlayedClips())
            if (p.rfind("mci music ", 0) == 0) last = p.substr(p.rfind('\\') + 1);
        return last;
    }
};

TEST_F(MusicTest, TracksOfTheCategoryPlayInListOrderByPlayCount) {
    std::vector<int> picks;
    for (int i = 0; i < 4; ++i) {
        picks.push_back(PickMusic(MusicBoard, 0));
        // Marks the music as stopped so that the next pick is a new choice. The least played
        // fitting track wins and ties go to list order: 1, 2, 3, then 1 again at one play each.
        Mon.MusicPlaying = 0;
    }
    EXPECT_EQ(picks, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(Music.Entries[0].Played, 0);   // the taxi track is never chosen
    // Ten plays of each: the counts start again from the first fitting track.
    for (int i : {1, 2, 3}) Music.Entries[i].Played = 10;
    EXPECT_EQ(PickMusic(MusicBoard, 0), 1);
    EXPECT_EQ(Music.Entries[1].Played, 1);
    // Only the chosen track has its count restarted, from 10 to 1; track 3 still shows 10.
    EXPECT_EQ(Music.Entries[3].Played, 10);
    // No music in the air or without passengers.
    Mon.MusicPlaying = 0;
    // MusicPlaying was cleared just before, so being in the air is the reason for the -1.
    Mon.OnGround = 0;
    EXPECT_EQ(PickMusic(MusicBoard, 0), -1);
}

TEST_F(MusicTest, ADelayedStartTheNextTrackAtTheEndAndAFade) {
    // The index comes back at once, although the track itself starts only after the delay.
    ASSERT_EQ(PickMusic(MusicTaxi, 2), 0);
    for (int i = 0; i < 35; ++i) MusicAndCabinTimers();
    EXPECT_EQ(Mon.MusicPlaying, 0);
    MusicAndCabinTimers();   // 2 seconds are 36 frames
    EXPECT_EQ(Mon.MusicPlaying, 1);
    EXPECT_EQ(Playing(), "taxi.wav");
    // 2100 ms is past the end of the 2000 ms track, and the 18 frames that follow, one second's
    // worth, give the timers time to notice and start another.
    win::AdvanceVirtualClock(2100);
    for (int i = 0; i < 18; ++i) MusicAndCabinTimers();
    EXPECT_EQ(Playing(), "any.wav");   // the taxi track has played once: the next fitting one
    FadeMusic();
    for (int i = 0; i < 8; ++i) MusicAndCabinTimers();
    EXPECT_EQ(Mon.MusicPlaying, 1);
    MusicAndCabinTimers();   // the ninth frame's count exceeds the 8
    EXPECT_EQ(Mon.MusicPlaying, 0);
    // Asks the player itself, so the test covers the device as well as the flag.
    EXPECT_EQ(SoundPlaying("music"), 0);
}

TEST_F(CalloutsTest, SpeedCallsFollowTheRowOfTheFlapsAndWeight) {
    Aircraft.CalloutReferenceSpeed = 80;
    Aircraft.SpeedCallGroups = 2;
    // Each group holds a flap setting, its number of rows, and the rows. A row begins with its
    // weight, followed by V1, VR and V2; a V2 of 0 means there is none to call.
    Aircraft.SpeedCalls[0] = SpeedCallGroup{1, 2, {{0, 120, 125, 135, 0}, {999999, 100, 100, 110, 0}}};
    Aircraft.SpeedCalls[1] = SpeedCallGroup{15, 1, {{0, 140, 140, 0, 0}}};
    Mon.ActualStage = StageTaxiOut;
    auto run = [](double flaps, std::initializer_list<double> speeds) {
        // Empties the voice queue, which is never played here, so that each run collects only its
        // own calls. The next line restarts the call sequence.
        ResetSounds();
        ResetFlightCallouts();
        sim::SetVar('A', "TRAILING EDGE FLAPS LEFT ANGLE", 0, flaps, "degrees");
        std::vector<std::string> said;
        for (double kt : speeds) {
            sim::SetVar('A', "AIRSPEED INDICATED", 0, kt, "knots");
            ChimeAndSpeedCalls();
        }
        for (int i = 0; i < VoiceQueue.Count; ++i) said.emplace_back(VoiceQueue.Entries[i].Clip);
        return said;
    };
    // Flaps 5 use the flaps-1 rows; the light aircraft the first row.
    EXPECT_EQ(run(4.6, {60, 80, 110, 115, 124, 125, 134, 135, 200}),
              (std::vector<std::string>{"SPD80C", "SPDV1C", "SPDVRC", "SPDV2C"}));
    // Flaps 15: V1 equals VR, one call for both, and no V2 ends the calls.
    EXPECT_EQ(run(15.2, {80, 134, 135, 160}), (std::vector<std::string>{"SPD80C", "SPDV1R"}));
    // The run resets the state at its start, not its end, so the final step can still be read
    // here. Leaving out V2 still brings the sequence to 4.
    EXPECT_EQ(Callouts.SpeedCall, 4);
    // Below every flap setting nothing is called.
    EXPECT_TRUE(run(0.2, {80, 150}).empty());
}

TEST_F(FrameCalloutsTest, ARunwayExcursionBangsWhileTheAircraftKeepsGoing) {
    for (const char* n : {"bang_soft", "bang_loud"})
        std::ofstream(c / "SIM/Skyhollow/sound" / (std::string(n) + ".wav"), std::ios::binary) << Wave(100);
    // One speed per callout period. At 60 and then 55 knots both bangs sound and the emergency
    // becomes 4; at 45 the second bang is spared. In the last case 25 knots in the first period
    // ends the excursion, so the later 60s have no effect.
    const struct {
        std::vector<double> speeds;
        std::vector<std::string> heard;
        int emergency;
    } cases[] = {
        {{60, 60, 60, 60, 55, 55}, {"bang_soft.wav", "bang_loud.wav"}, 4},
        {{60, 45, 45, 45, 45, 45}, {"bang_soft.wav"}, 0},   // slow enough after the first bang
        {{25, 60, 60, 60, 60, 60}, {}, 0},                  // stopped at once
    };
    for (const auto& k : cases) {
        sound::ResetSound();
        ResetFlightCallouts();
        // The first case leaves 4 here, so it is cleared to make the 0 expected of the others
        // their own result.
        Callouts.Emergency = 0;
        Cabin.Excursion = 1;
        for (double kt : k.speeds) {
            Mon.GroundSpeed = kt;
            CalloutPeriod();
        }
        EXPECT_EQ(Effects(), k.heard);
        EXPECT_EQ(Callouts.Emergency, k.emergency);
    }
}

TEST_F(CalloutsTest, TheAttendantsAnnounceTheFlightsCourseOnceEach) {
    Aircraft.Copilot = 0;
    Aircraft.Attendants = 1;
    Aircraft.ServiceKind = 2;
    Aircraft.EngineType = 1;
    Aircraft.ServiceAgl = 10000;
    Mon.Flight.Passengers = 20;
    // Skips the DINGER entries, which share the queue with the announcements. The queue is never
    // played, so the list grows over the whole flight and one comparison at the end checks the
    // order and that nothing was said twice.
    auto heard = [] {
        std::vector<std::string> out;
        for (int i = 0; i < VoiceQueue.Count; ++i)
            if (std::strcmp(VoiceQueue.Entries[i].Clip, "DINGER") != 0) out.emplace_back(VoiceQueue.Entries[i].Clip);
        return out;
    };
    auto periods = [](int n) {
        for (int i = 0; i < n; ++i) CalloutPeriod();
    };
    Mon.ActualStage = StageTaxiOut;
    periods(19);
    EXPECT_TRUE(heard().empty());
    periods(1);   // twenty periods at the holding point
    Mon.TakeoffAlert = 1;
    periods(3);
    Mon.ActualStage = StageAirborne;
    Mon.FlightPhase = 1;
    // 12000 feet is above the service height of 10000, which the climb announcements in this
    // stretch go with.
    Mon.AboveGround = 12000;
    sim::SetVar('A', "INDICATED ALTITUDE", 0, 12500, "feet");
    periods(5);
    Mon.LandingAlert = 1;
    periods(2);
    Mon.ActualStage = StageUnloading;
    periods(10);
    EXPECT_EQ(heard(), (std::vector<std::string>{"SAFJET", "TAKEOF", "TCLIMB", "DEVCON", "DAYLND", "UNLOAD"}));
}

} // namespace
