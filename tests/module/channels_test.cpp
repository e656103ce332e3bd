// The sound commands of the link and the module's two channels, through MCI
// and through the outside sound library.
#include "engine/groundops/channels.h"
#include "module/start.h"
#include "module_env.h"

// Drives the play, volume, pause, close and named-sound commands through Send, and SoundOpen
// directly, then checks the log, the list of sound events and the Module state. SetUp makes the
// sound files, opens the link and empties the event list, so a test sees just what it caused. The
// voice goes through MCI until a test calls UseLibrary, which binds the library's functions and
// sets the flags that route it there. Time is virtual: a sound ends when a test advances the
// clock, and the module notices at the next Tick.
class ChannelsTest : public ModuleEnv {
protected:
    void SetUp() override {
        ModuleEnv::SetUp();
        // Both recordings are made with length 500, shorter than the 600 by which the tests
        // advance the clock, so one advance takes a voice past its end.
        WriteFile("Skyhollow\\Sound\\FO_hello.wav", Wav(500));
        WriteFile("Skyhollow\\Sound\\FO_again.wav", Wav(500));
        // The content is plain text on purpose of the music test: opening and playing go by the
        // name, not by what the file holds.
        WriteFile("Skyhollow\\Sound\\Music\\track.mp3", "not a wav");
        Link();
        sound::ClearSoundEvents();
    }
    // The library bound as DLLStart binds it when it is complete.
    void UseLibrary() {
        GaugeSound.GaugePlaySound = sound::GaugePlaySound;
        GaugeSound.GaugeStopSound = sound::GaugeStopSound;
        GaugeSound.GaugeSoundStatus = sound::GaugeSoundStatus;
        GaugeSound.SetSoundVolume = sound::SetSoundVolume;
        GaugeSound.UnloadSound = sound::UnloadSound;
        GaugeSound.TerminateSounds = sound::TerminateSounds;
        // The flags go to 1 together with the six pointers. The named-sound test binds
        // GaugeStopSound alone, without them, and a stop still goes out.
        Module.soundUsable = GaugeSound.VoiceViaLibrary = 1;
    }
    // Calls the window procedure directly, so no message loop is needed. It does not move the
    // clock: a Tick right after a play finds the voice still running.
    void Tick() { SimWindowProc(nullptr, win::WM_TIMER, 0, 0); }
};

TEST_F(ChannelsTest, VoiceThroughMciIsClosedByTheHookOnceItEnds) {
    Send(MC_PLAY_SOUND, 1, 0, "Skyhollow\\Sound\\FO_hello.wav");
    EXPECT_TRUE(Logged("Vexu Client: Start Voice Channel 0 with 'Skyhollow\\Sound\\FO_hello.wav'"));
    EXPECT_TRUE(Logged("SoundOpen: Open - 'Skyhollow\\Sound\\FO_hello.wav'"));
    // The whole list is compared, so a first play must not send a close or a second open.
    EXPECT_EQ(SoundActions("mci"), (std::vector<std::string>{"open voice", "play voice"}));
    EXPECT_EQ(Module.voiceStarted, 1);

    Send(MC_POLL);
    // The mask takes both voice bits: the playing bit must be set and the stopped bit clear,
    // whatever other flags the reply carries.
    EXPECT_EQ(replies.back().Flags & (MR_VOICE_PLAYING | MR_VOICE_STOPPED), MR_VOICE_PLAYING);

    Tick();
    EXPECT_EQ(Module.voiceStarted, 1);
    win::AdvanceVirtualClock(600);
    Tick();
    EXPECT_EQ(Module.voiceStarted, 0);
    EXPECT_EQ(SoundActions("mci").back(), "close voice");
}

TEST_F(ChannelsTest, MusicRestartsAndTakesItsVolume) {
    Send(MC_PLAY_SOUND, 2, 0, "Skyhollow\\Sound\\Music\\track.mp3");
    Send(MC_CHANNEL_VOLUME, 2, 1400);   // held at the end of the scale
    EXPECT_TRUE(Logged("Vexu Client: Start Music Channel with 'Skyhollow\\Sound\\Music\\track.mp3'"));
    EXPECT_TRUE(Logged("Vexu Client:Music Volume Set: 1000"));
    // Must stop the test when the list is empty, because back() on an empty vector is undefined.
    ASSERT_FALSE(sound::SoundEvents().empty());
    EXPECT_EQ(sound::SoundEvents().back().volume, 1000);

    // Pause and resume of an open channel; nothing for a closed one.
    Send(MC_PAUSE_CHANNEL, 2);
    Send(MC_RESUME_CHANNEL, 2);
    // Channel 1 was not opened in this test, so this pause must leave neither the link's line nor
    // a SoundPause line for the voice.
    Send(MC_PAUSE_CHANNEL, 1);
    EXPECT_TRUE(Logged("Vexu Client: Pause Music Channel"));
    EXPECT_TRUE(Logged("Vexu Client: Resume Music Channel"));
    EXPECT_FALSE(Logged("Vexu Client: Pause Voice Channel"));
    EXPECT_FALSE(LoggedStart("SoundPause: 'voice'"));

    Send(MC_CLOSE_CHANNEL, 2);
    EXPECT_TRUE(Logged("Vexu Client: Close Music Channel"));
    EXPECT_EQ(SoundActions("mci").back(), "close music");
}

TEST_F(ChannelsTest, VoiceThroughTheLibrary) {
    UseLibrary();
    // A file opened and never played blocks a second open...
    ASSERT_EQ(SoundOpen("Skyhollow\\Sound\\FO_hello.wav", "voice"), 1);
    // SoundOpen answers 1 for an opened file and 0 for a refused one; the logged refusal names the
    // new file first and the blocking one second.
    EXPECT_EQ(SoundOpen("Skyhollow\\Sound\\FO_again.wav", "voice"), 0);
    EXPECT_TRUE(Logged("SoundOpen: 'Skyhollow\\Sound\\FO_again.wav' opened with sound "
                       "'Skyhollow\\Sound\\FO_hello.wav' already playing"));
    // ...but not a play command, which forgets it first.
    Send(MC_PLAY_SOUND, 1, 0, "Skyhollow\\Sound\\FO_again.wav");
    EXPECT_EQ(SoundActions("mci"), std::vector<std::string>{});
    ASSERT_FALSE(SoundActions("library").empty());
    EXPECT_EQ(SoundActions("library").back(), "play voice");
    EXPECT_EQ(sound::SoundEvents().back().file, "Skyhollow\\Sound\\FO_again.wav");

    Send(MC_CHANNEL_VOLUME, 1, 0);
    // The library has another volume scale than MCI: the link's 0 arrives as -3000, while the
    // music test's 1000 arrives as 1000.
    EXPECT_EQ(sound::SoundEvents().back().volume, -3000);
    Send(MC_PAUSE_CHANNEL, 1);
    EXPECT_TRUE(Logged("SoundPause() is not available with GaugeSound on the voice channel"));
    EXPECT_FALSE(Logged("Vexu Client: Pause Voice Channel"));

    win::AdvanceVirtualClock(600);
    Tick();
    EXPECT_EQ(Module.voiceStarted, 0);
    // The emptied name shows that the ended voice was forgotten, so the next SoundOpen gets as far
    // as looking for its file.
    EXPECT_STREQ(GaugeSound.VoiceFile, "");

    EXPECT_EQ(SoundOpen("Skyhollow\\Sound\\missing.wav", "voice"), 0);
    EXPECT_TRUE(Logged("SoundOpen: Not Found - 'Skyhollow\\Sound\\missing.wav'"));
}

TEST_F(ChannelsTest, NamedSoundsNeedTheLibraryButTheirStopDoesNot) {
    Send(MC_PLAY_NAMED, 1, 2, "Skyhollow\\Sound\\FO_hello.wav");
    EXPECT_TRUE(SoundActions("library").empty());

    GaugeSound.GaugeStopSound = sound::GaugeStopSound;
    // A stop goes by the name in the text; the value, 1 here, just turns up in the log line.
    Send(MC_STOP_NAMED, 0, 1, "ss_background");
    EXPECT_EQ(SoundActions("library"), std::vector<std::string>{"stop ss_background"});
    EXPECT_TRUE(Logged("Vexu Client: Stop Sound: 1"));

    UseLibrary();
    sound::ClearSoundEvents();
    // With index 0 the sound plays under an empty name and without a log line. With index 1 the
    // value picks the name: 2 gives ss_pushback, 0 gives ss_pax and 7 gives ss_background.
    Send(MC_PLAY_NAMED, 0, 0, "Skyhollow\\Sound\\FO_hello.wav");
    Send(MC_PLAY_NAMED, 1, 2, "Skyhollow\\Sound\\FO_again.wav");
    Send(MC_PLAY_NAMED, 1, 0, "Skyhollow\\Sound\\FO_again.wav");
    Send(MC_PLAY_NAMED, 1, 7, "Skyhollow\\Sound\\FO_again.wav");
    EXPECT_EQ(SoundActions("library"),
              (std::vector<std::string>{"play ", "play ss_pushback", "play ss_pax", "play ss_background"}));
    EXPECT_FALSE(LoggedStart("Vexu Client: Play Sound: Skyhollow\\Sound\\FO_hello.wav"));
    EXPECT_TRUE(Logged("Vexu Client: Play Sound: Skyhollow\\Sound\\FO_again.wav as 2"));
}

TEST_F(ChannelsTest, FileNameThatWouldAddMciCommandsIsNotOpened) {
    // The Administrator's sample chooser hands in any name the user picks.
    EXPECT_EQ(SoundOpen("C:\\Music\\a\" alias voice.mp3", "music"), 0);
    EXPECT_TRUE(Logged("Sound file name refused - a quote or control character in 'C:\\Music\\a\" alias voice.mp3'"));
    // MCI commands are text with the file name in quotes, so a quote inside the name would end it
    // early and the rest would be read as an alias. The refusal has to come before anything is
    // sent.
    EXPECT_EQ(SoundActions("mci"), std::vector<std::string>{});
}
