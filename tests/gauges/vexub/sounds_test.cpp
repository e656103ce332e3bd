// The gauge plays its own sounds: crew voices on the library's "voice"
// channel, effects under their channel names, the music through MCI.
#include "engine/groundops/channels.h"
#include "engine/groundops/crewplayer.h"
#include "engine/groundops/soundout.h"
#include "engine/groundops/sounds.h"
#include "engine/monitor/crew.h"
#include "engine/state/departure.h"
#include "engine/state/monitor.h"
#include "engine/state/sounds.h"
#include "gauge_env.h"

namespace {

// Follows sounds from the engine's calls to the event list kept by the simulated sound layer. The
// channel name decides the route: "voice" and the effect channels reach the library, "music"
// reaches MCI, and SoundActions filters the events by that route. Clips are generated WAV files,
// and their end comes from the virtual clock, so no test waits in real time. GaugeSound, SoundRun,
// Crew and Monitor hold what is open or looping, and the fixture resets the shared state around
// each test.
class GaugeSoundsTest : public GaugeEnv {
protected:
    void SetUp() override {
        GaugeEnv::SetUp();
        OpenLog();
        ResetSoundState();
        ResetCrewFlight();
        ResetBoarding();
        std::memset(&Monitor, 0, sizeof Monitor);
        WriteSimFile("Skyhollow\\Sound\\FO_Dan\\CHELLO1.wav", Wav(500));
        WriteSimFile("Skyhollow\\Sound\\tug.wav", Wav(2000));
        WriteSimFile("Skyhollow\\Sound\\Music\\track.wav", Wav(5000));
        // The library has to be present before LoadGaugeSound looks for it; otherwise Ready would
        // not become 1.
        sound::SetSoundLibraryPresence(1);
        LoadGaugeSound();
        ASSERT_EQ(GaugeSound.Ready, 1);
        // Drops events from the loading, so that the exact lists in the tests hold only what they
        // caused.
        sound::ClearSoundEvents();
    }
    void TearDown() override {
        ResetCrewFlight();
        ResetBoarding();
        std::memset(&Monitor, 0, sizeof Monitor);
        GaugeEnv::TearDown();
    }
};

TEST_F(GaugeSoundsTest, VoiceChannelGoesToTheLibrary) {
    // Nothing is open yet, so play fails with a log line and sends nothing to the library.
    EXPECT_EQ(SoundPlay("voice"), 0);
    EXPECT_TRUE(Logged("SoundPlay: 'voice' - no sound opened"));
    EXPECT_EQ(SoundPause("voice"), 0);
    EXPECT_TRUE(Logged("SoundPause() is not available with GaugeSound on the voice channel"));
    EXPECT_EQ(SoundResume("voice"), 0);
    EXPECT_TRUE(Logged("SoundResume() is not available with GaugeSound on the voice channel"));

    EXPECT_EQ(SoundOpen("Skyhollow\\Sound\\FO_Dan\\NONE1.wav", "voice"), 0);
    EXPECT_TRUE(Logged("SoundOpen 1: Not Found - 'Skyhollow\\Sound\\FO_Dan\\NONE1.wav'"));
    EXPECT_EQ(SoundStatus("voice"), 0);

    const char* clip = "Skyhollow\\Sound\\FO_Dan\\CHELLO1.wav";
    // Opening only records the clip: the library's sole event below is the play.
    ASSERT_EQ(SoundOpen(clip, "voice"), 1);
    EXPECT_TRUE(Logged("SoundOpen 2: 'Skyhollow\\Sound\\FO_Dan\\CHELLO1.wav' opened"));
    EXPECT_EQ(SoundStatus("voice"), 1);
    ASSERT_EQ(SoundPlay("voice"), 1);
    EXPECT_TRUE(Logged("SoundPlay: Skyhollow\\Sound\\FO_Dan\\CHELLO1.wav"));
    EXPECT_EQ(SoundActions("library"), std::vector<std::string>{"play voice"});
    EXPECT_EQ(sound::SoundEvents().back().file, clip);
    EXPECT_TRUE(SoundActions("mci").empty());

    // The engine learns the clip's end from the channel.
    EXPECT_EQ(SoundPlaying("voice"), 1);
    // The clip lasts 500 ms, so 600 ms on the virtual clock is past its end.
    win::AdvanceVirtualClock(600);
    EXPECT_EQ(SoundPlaying("voice"), 0);
}

TEST_F(GaugeSoundsTest, VoiceVolumeTakesTheLibraryScale) {
    ASSERT_EQ(SoundOpen("Skyhollow\\Sound\\FO_Dan\\CHELLO1.wav", "voice"), 1);
    const struct {
        int volume;
        long library;
        const char* line;
    } cases[] = {{1000, 0, "SoundVolume: 0 B0"}, {500, -1400, "SoundVolume: -1400 B0"}, {0, -3000, "SoundVolume: -3000 B0"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.volume);
        sound::ClearSoundEvents();
        EXPECT_EQ(SoundVolume("voice", k.volume), 1);
        ASSERT_EQ(SoundActions("library"), std::vector<std::string>{"volume voice"});
        EXPECT_EQ(sound::SoundEvents().back().volume, k.library);
        EXPECT_TRUE(Logged(k.line));
    }
}

TEST_F(GaugeSoundsTest, EffectsPlayThroughTheLibraryUnderTheirChannels) {
    // The file is looked for first; when it is absent neither the library nor the channel is
    // touched.
    PAS("nofile.wav", "ss_pax", 1);
    EXPECT_TRUE(Logged("Sound file .\\Skyhollow\\Sound\\nofile.wav was not found - Audio Library not called."));
    EXPECT_TRUE(sound::SoundEvents().empty());

    // Type 1 asks for a loop, and starting one on ss_pushback also sets the flag that
    // StopAllSounds later goes by.
    PAS("tug.wav", "ss_pushback", 1);
    EXPECT_TRUE(Logged("PAS() tug.wav stop:ss_pushback type:1"));
    ASSERT_EQ(SoundActions("library"), std::vector<std::string>{"play ss_pushback"});
    EXPECT_EQ(sound::SoundEvents().back().looping, 1);
    EXPECT_EQ(SoundRun.PushbackChannel, 1);

    SS("ss_pushback");
    EXPECT_EQ(SoundActions("library").back(), "stop ss_pushback");
    EXPECT_EQ(SoundRun.PushbackChannel, 0);

    // Muted, or a library that is not ready, plays nothing.
    sound::ClearSoundEvents();
    DeviceShell.SoundOk = 99;
    PAS("tug.wav", "", 0);
    // Sound is switched on again so that the second silent call is due to Ready alone.
    DeviceShell.SoundOk = 1;
    GaugeSound.Ready = 0;
    PAS("tug.wav", "", 0);
    EXPECT_TRUE(SoundActions("library").empty());
}

TEST_F(GaugeSoundsTest, CrewClipsOpenPlayAndSetTheirVolumeOnTheVoiceChannel) {
    // Both roles point at the FO_Dan folder, so one clip serves both and the difference lies in
    // the order of their library calls.
    const CrewRole fo{"FO", "FOR", "FO audio file %s not loaded - Audio Library not called.", "FO_Dan", "Dan",
                      nullptr, 0, 0};
    const CrewRole fa{"FA", "FAR", "FA audio file %s not loaded - Audio Library not called.", "FO_Dan", "Dan",
                      nullptr, 0, 1};
    // The first officer's volume is set before the clip starts.
    ASSERT_TRUE(PlayCrewFile(fo, "CHELLO", 1, 0, 0, 1000, false, false));
    EXPECT_EQ(SoundActions("library"), (std::vector<std::string>{"volume voice", "play voice"}));
    EXPECT_TRUE(VoiceChannelPlaying());

    // An ended clip is let go before the next.
    win::AdvanceVirtualClock(600);
    // This is more than a question: on finding the clip ended it unloads the voice and empties
    // VoiceFile.
    EXPECT_FALSE(VoiceChannelPlaying());
    EXPECT_EQ(SoundActions("library").back(), "unload voice");
    EXPECT_STREQ(GaugeSound.VoiceFile, "");

    sound::ClearSoundEvents();
    ASSERT_TRUE(PlayCrewFile(fa, "CHELLO", 1, 0, 0, 500, false, false));
    // For this role the clip starts first and its volume follows.
    EXPECT_EQ(SoundActions("library"), (std::vector<std::string>{"play voice", "volume voice"}));

    sound::ClearSoundEvents();
    // A missing clip fails at the open, so the role's own message is logged and no volume is sent
    // either.
    EXPECT_FALSE(PlayCrewFile(fa, "CBYE", 1, 0, 0, 500, false, false));
    EXPECT_TRUE(Logged("FA audio file Skyhollow\\Sound\\FO_Dan\\CBYE1.wav not loaded - Audio Library not called."));
    EXPECT_TRUE(SoundActions("library").empty());
}

TEST_F(GaugeSoundsTest, MusicGoesToMciAndANameThatWouldAddCommandsIsRefused) {
    StartMusicTrack("Skyhollow\\Sound\\Music\\track.wav", 1400);
    EXPECT_EQ(SoundActions("mci"), (std::vector<std::string>{"open music", "play music", "volume music"}));
    // 1400 was asked for; the volume is capped at 1000.
    EXPECT_EQ(sound::SoundEvents().back().volume, 1000);
    EXPECT_TRUE(MusicChannelPlaying());
    PauseMusicChannel();
    ResumeMusicChannel();
    CloseMusicChannel();
    EXPECT_EQ(SoundActions("mci").back(), "close music");
    // Asked after a closed channel, MCI answers with an error: logged.
    EXPECT_EQ(SoundStatus("music"), 0);
    EXPECT_TRUE(Logged("SoundStatus: 'music' - "));

    sound::ClearSoundEvents();
    // The quote would close the quoted path in the MCI command, and the words after it would be
    // read as part of the command. The name is refused before any open is sent.
    StartMusicTrack("Skyhollow\\Sound\\Music\\a\" alias x wait notify.mp3", 500);
    EXPECT_TRUE(Logged("Sound file name refused - a quote or control character in "
                       "'Skyhollow\\Sound\\Music\\a\" alias x wait notify.mp3'"));
    EXPECT_EQ(SoundOpen("Skyhollow\\Sound\\Music\\a\nb.mp3", "music"), 0);
    // The line break is logged as a question mark, which keeps the entry on one line.
    EXPECT_TRUE(Logged("Sound file name refused - a quote or control character in 'Skyhollow\\Sound\\Music\\a?b.mp3'"));
    for (const sound::SoundEvent& e : sound::SoundEvents()) EXPECT_NE(e.action, "open") << e.text;
}

TEST_F(GaugeSoundsTest, SafetyAnnouncementPlaysOnItsOwnChannel) {
    WriteSimFile("Skyhollow\\Sound\\Safety\\demo.wav", Wav(1000));
    // The name is given without folder or extension; PlaySafety adds both.
    ASSERT_TRUE(PlaySafety("demo"));
    EXPECT_EQ(SoundActions("library"), std::vector<std::string>{"play safety"});
    EXPECT_EQ(sound::SoundEvents().back().file, "Skyhollow\\Sound\\Safety\\demo.wav");
}

TEST_F(GaugeSoundsTest, StopAllSoundsClosesTheMusicAndStopsTheLoopsThatRun) {
    StartMusicTrack("Skyhollow\\Sound\\Music\\track.wav", 500);
    Monitor.MusicPlaying = 1;
    // These flags are set without starting any loop, because StopAllSounds goes by them and not by
    // what the library plays.
    Crew.BackgroundPlaying = 1;
    SoundRun.PushbackChannel = 1;
    sound::ClearSoundEvents();
    StopAllSounds();
    EXPECT_EQ(Monitor.MusicPlaying, 0);
    EXPECT_EQ(SoundActions("mci"), std::vector<std::string>{"close music"});
    EXPECT_EQ(SoundActions("library"), (std::vector<std::string>{"stop ss_background", "stop ss_pushback"}));
    EXPECT_EQ(SoundRun.PushbackChannel, 0);
    EXPECT_EQ(Crew.BackgroundPlaying, 1) << "only the pushback loop's flag is cleared";

    // The stop is asked of the library again; without it nothing more.
    sound::ClearSoundEvents();
    sound::SetSoundExportMissing("GaugeStopSound", true);
    // BackgroundPlaying is still 1, so there is a loop left to stop. The lack of a library action
    // therefore comes from the missing export, whose pointer this call looks up again and sets to
    // null.
    StopAllSounds();
    EXPECT_TRUE(SoundActions("library").empty());
    EXPECT_EQ(GaugeSound.GaugeStopSound, nullptr);
}

} // namespace
