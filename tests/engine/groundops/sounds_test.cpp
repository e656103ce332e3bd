// Sound effects, cargo and passenger sounds, music choice, the safety
// announcement, the MCI channel checks, and the remarks and birthday tests.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/profile.h"
#include "voice_env.h"

namespace {

class SoundsTest : public VoiceEnv {
protected:
    void SetUp() override {
        // The base comes first because it empties the sound record and sets the current folder
        // from which the players' relative paths start.
        VoiceEnv::SetUp();
        Options.RemoteVoices = 1;
        // A sound whose file is missing is logged and not played, so each variant a test may draw
        // needs a file.
        for (const char* f : {"CAR1LD1", "CAR1LD2", "CAR1LD3", "PXV2RS1", "PXV2RS2", "PXV2RS3"})
            Wav(Sound + "Loading\\" + f + ".wav");
    }
    static std::string Last() {
        const std::vector<std::string> p = LocalPlays();
        // An empty result means nothing has been played; back() on an empty list would be
        // undefined.
        return p.empty() ? "" : p.back();
    }
};

TEST_F(SoundsTest, CargoSoundByWeight) {
    const struct {
        int pounds;
        // The weights sit on both sides of each boundary: 398 still gives CAR1LD1, 399 and 2000
        // give CAR1LD3, and 2001 gives CAR1LD2.
        const char* file;
    } cases[] = {{398, "CAR1LD1"}, {399, "CAR1LD3"}, {2000, "CAR1LD3"}, {2001, "CAR1LD2"}};
    for (const auto& c : cases) {
        PlayCargoSound(c.pounds);
        EXPECT_EQ(Last(), std::string(".\\Skyhollow\\Sound\\Loading\\") + c.file + ".wav") << c.pounds;
    }
    EXPECT_TRUE(Logged("PAS() Loading\\CAR1LD2.wav stop: type:0"));
    // A random cargo sound stays within the catalogue's variants.
    WriteText(Sound + "Loading\\files.cfg", "CAR1LD,3\n");
    // The catalogue must be loaded before the random draws. A count of 3 allows CAR1LD1 to
    // CAR1LD3, so CAR1LD4 is the first name past the end.
    LoadCAR();
    for (int i = 0; i < 20; ++i) PlayRandomCargoSound();
    for (const std::string& f : LocalPlays()) EXPECT_EQ(f.find("CAR1LD4"), std::string::npos);
}

TEST_F(SoundsTest, TheAlertIsMutedWhileAnEmergencyIsDeclaredUnlessAlways) {
    Wav(Sound + "alert.wav");
    const std::string alert = ".\\Skyhollow\\Sound\\alert.wav";
    const struct {
        int emergency;
        bool always;
        // Only the plain call during an emergency stays silent; the "always" call ignores the
        // declaration.
        bool played;
    } cases[] = {{0, false, true}, {1, false, false}, {1, true, true}, {0, true, true}};
    for (const auto& k : cases) {
        DeviceShell.EmergencyDeclared = k.emergency;
        // The list keeps the plays of earlier rows, so each row is judged by growth: the sizes run
        // 1, 1, 2, 3.
        const size_t before = LocalPlays().size();
        if (k.always) PlayAlertAlways();
        else PlayAlert();
        const std::vector<std::string> p = LocalPlays();
        EXPECT_EQ(p.size(), before + (k.played ? 1 : 0)) << k.emergency << k.always;
        if (k.played && !p.empty()) {
            EXPECT_EQ(p.back(), alert);
        }
    }
    // The record is global, and a declaration left at 1 would mute PlayAlert for whatever runs
    // next.
    DeviceShell.EmergencyDeclared = 0;
}

TEST_F(SoundsTest, PassengerSoundNeverRepeatsTheLastFile) {
    WriteText(Sound + "Loading\\files.cfg", "PXV2RS,3\n");
    LoadCAR();
    // The scripted draws hold runs of equal values, so some picks hit the file played last. Those
    // calls play nothing, which is why six calls leave fewer than six plays.
    win::ScriptRand({1, 1, 1, 0, 2, 2});
    for (int i = 0; i < 6; ++i) PlayPaxSound(0);
    const std::vector<std::string> p = LocalPlays();
    // On an empty list both checks below would pass without proving anything.
    ASSERT_FALSE(p.empty());
    for (size_t i = 1; i < p.size(); ++i) EXPECT_NE(p[i], p[i - 1]);
    EXPECT_LT(p.size(), 6u) << "a draw that repeats the last file plays nothing";
}

TEST_F(SoundsTest, LocalOnceSoundsWaitForNoCrewVoice) {
    // A countdown above zero marks a crew voice as still running, and the cargo sound is then not
    // played at all.
    VoiceQueue.WaitCountdown = 10;
    PlayCargoSound(100);
    EXPECT_TRUE(LocalPlays().empty());
    PAS("none.wav", "", 0);
    EXPECT_TRUE(Logged("Sound file .\\Skyhollow\\Sound\\none.wav was not found - Audio Library not called."));
    Wav(Sound + "tug.wav");
    // The same countdown is still running here, yet the call with a channel name and a last
    // argument of 1 does mark the pushback channel as in use.
    PAS("tug.wav", "ss_pushback", 1);
    EXPECT_EQ(SoundRun.PushbackChannel, 1);
    SS("ss_pushback");
    EXPECT_EQ(SoundRun.PushbackChannel, 0);
    // A second stop finds the channel already free and must leave it at 0.
    SS("ss_pushback");
    EXPECT_EQ(SoundRun.PushbackChannel, 0);
}

TEST_F(SoundsTest, MusicListAndTrackChoice) {
    WriteText(Cfg + "Sound.cfg",
              "; music\nSEQUENCE=1\nVOLUME=40\nBOARD=a.mp3\nBOARD=b.mp3,5\nTAXI=t.mp3\nBOARD=\\\\srv\\c.mp3\nVOICEFO=\n");
    // Four of the lines name tracks, so the count is 4 over all phases; the comment and the
    // settings add none.
    ASSERT_EQ(LoadMusic(), 1);
    EXPECT_EQ(SoundCfg.TrackCount, 4);
    EXPECT_EQ(SoundCfg.VoiceFo, 600) << "an empty field leaves the value";
    EXPECT_EQ(SoundCfg.Volume, 40);
    std::vector<std::string> picked;
    for (int i = 0; i < 4; ++i) {
        // Phase 1 is BOARD. With SEQUENCE=1 the picks follow file order, pass over the TAXI track
        // and wrap round after the third BOARD entry. Bare names get the Music folder in front,
        // while a network path is kept as it stands.
        PickMusicTrack(1, 0);
        // Each pick overwrites TrackPath, so the text is copied out at once.
        picked.push_back(SoundRun.TrackPath);
    }
    EXPECT_EQ(picked, (std::vector<std::string>{"C:\\FSX\\Skyhollow\\Sound\\Music\\A.MP3",
                                                "C:\\FSX\\Skyhollow\\Sound\\Music\\B.MP3", "\\\\SRV\\C.MP3",
                                                "C:\\FSX\\Skyhollow\\Sound\\Music\\A.MP3"}));
    PickMusicTrack(1, 0);
    // The fifth pick is B.MP3, whose own 5 is added to the base volume: 40 + 5 = 45.
    EXPECT_EQ(SoundRun.TrackVolume, 45);

    SoundCfg.Sequence = 0;
    SoundCfg.TrackCount = 0;
    // The path of the last pick is cleared first, so that a stale name cannot pass for a new
    // choice.
    SoundRun.TrackPath[0] = '\0';
    PickMusicTrack(1, 0);
    EXPECT_STREQ(SoundRun.TrackPath, "") << "an empty list chooses nothing";
    std::remove(Host(Cfg + "Sound.cfg").c_str());
    EXPECT_EQ(LoadMusic(), -1);
}

// A track's name loses its tabs and keeps its blanks, so the track plays.
TEST_F(SoundsTest, MusicNamesDropTabsAndKeepBlanks) {
    WriteText(Cfg + "Sound.cfg", "TAXI=lo\tunge one.wav,5\n");
    ASSERT_EQ(LoadMusic(), 1);
    ASSERT_EQ(SoundCfg.TrackCount, 1);
    // The tab is removed, not turned into a blank, so "lo", tab, "unge" closes up to LOUNGE.
    EXPECT_STREQ(SoundCfg.Tracks[0].Name, "LOUNGE ONE.WAV");
    EXPECT_EQ(SoundCfg.Tracks[0].MV, 5);
    PickMusicTrack(2, 0);
    EXPECT_STREQ(SoundRun.TrackPath, "C:\\FSX\\Skyhollow\\Sound\\Music\\LOUNGE ONE.WAV");
    SoundCfg.TrackCount = 0;
}

TEST_F(SoundsTest, MciChecksOfTheMusicChannel) {
    EXPECT_EQ(SoundStopped("music"), 0) << "an alias that is not open (263) counts as not stopped";
    EXPECT_EQ(SoundClose("music"), 0);
    Wav(Sound + "Music\\a.wav", 50);
    // The file is opened but never started, so the channel reports stopped at once and the test
    // need not wait for the clip to end.
    ASSERT_EQ(sound::MciSendString("open \"C:\\FSX\\Skyhollow\\Sound\\Music\\a.wav\" alias music", nullptr, 0), 0);
    EXPECT_EQ(SoundStopped("music"), 1);
    EXPECT_EQ(SoundClose("music"), 1);
}

TEST_F(SoundsTest, SafetyAnnouncementPlaysTheFirstFileFound) {
    Wav(Sound + "Safety\\B738.wav");
    // Music must count as playing for the announcement to have something to stop; the two stop
    // requests below depend on it.
    Monitor.MusicPlaying = 1;
    EXPECT_FALSE(PlaySafetyVariant("CCX", "B738"));
    EXPECT_TRUE(Logged("File Skyhollow\\Sound\\Safety\\CCX_B738.wav not found - Audio Library not called."));
    // This name would lead back to the existing B738.wav, so the refusal comes from the name and
    // not from a missing file.
    EXPECT_FALSE(PlaySafety("..\\Safety\\B738"));
    EXPECT_TRUE(PlaySafety("B738"));
    EXPECT_EQ(Last(), "Skyhollow\\Sound\\Safety\\B738.wav");
    // The announcement starts the same countdown that holds back the cargo sound in the local
    // sounds test.
    EXPECT_EQ(VoiceQueue.WaitCountdown, 1620);
    EXPECT_EQ(VoiceQueue.MusicStopRequested, 1);
    EXPECT_EQ(SoundRun.StopRequested, 1);
}

TEST_F(SoundsTest, RemarksAndBirthday) {
    std::strcpy(Airline.PreferredFo, "ALEX");
    SetStandInVar("(E:ZULU YEAR,number)", 2022);
    SetStandInVar("(E:ZULU DAY OF YEAR,number)", 62);
    SetStandInVar("(E:ZULU TIME,number)", 23 * 3600);
    EXPECT_EQ(DaysSinceComment(0, "GRTMRN"), -1) << "no log yet";
    // The log lives in the folder named after the preferred first officer, so that folder is made
    // before the first remark.
    MakeDir(Sound + "FO_ALEX");
    LogComment(0, "GRTMRN");
    EXPECT_EQ(ReadText(Sound + "FO_ALEX\\Comments.log"), "GRTMRN,2022,62\n");
    EXPECT_EQ(DaysSinceComment(0, "GRTMRN"), 0) << "the same zulu day";
    SetStandInVar("(E:ZULU DAY OF YEAR,number)", 63);
    // Only two hours have passed, from 23:00 to 01:00, but the zulu day went from 62 to 63. The
    // result counts calendar days, not spans of 24 hours.
    SetStandInVar("(E:ZULU TIME,number)", 3600);
    EXPECT_EQ(DaysSinceComment(0, "GRTMRN"), 1) << "made yesterday";
    EXPECT_EQ(DaysSinceComment(0, "GRTAFT"), -1);

    Pilots.Count = 1;
    Pilots.Pilots[0].Id = 7;
    // The date is held as year, month, day in one number. 21 January is day 21 of every year, so
    // day 21 matches and day 22 does not.
    Pilots.Pilots[0].Birthday = 19930121;
    Pilots.CurrentId = 7;
    SetStandInVar("(E:ZULU YEAR,number)", 2024);
    SetStandInVar("(E:ZULU DAY OF YEAR,number)", 21);
    EXPECT_TRUE(IsBirthday());
    SetStandInVar("(E:ZULU DAY OF YEAR,number)", 22);
    EXPECT_FALSE(IsBirthday());
    Pilots.CurrentId = 8;
    EXPECT_FALSE(IsBirthday());
}

}  // namespace
