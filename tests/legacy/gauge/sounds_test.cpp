// The sound files, the voice queue, the clip players on the MCI stand-in
// and the birthday test.
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/gauge/sounds.h"
#include "legacy_env.h"
#include "platform/sound/sound.h"

namespace {

using namespace legacy;

using legacytest::Draws;
using legacytest::Scripted;

std::string Fixture(const char* name) {
    std::ifstream in(std::string(SKH_GAUGE_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Status queries are left out so that the list holds only commands that change something, in the
// order they were sent. The rfind from position 0 tests the beginning of the text, so a command
// that mentions status further on is kept.
std::vector<std::string> MciCommands() {
    std::vector<std::string> out;
    for (const sound::SoundEvent& e : sound::SoundEvents())
        if (e.api == "mci" && e.text.rfind("status ", 0) != 0) out.push_back(e.text);
    return out;
}

// Tables, recorded sound events and scripted draws are all global, so each test starts by emptying
// them. TearDown puts the normal random source back, or later tests would keep drawing from the
// script.
class Sounds : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        ResetSounds();
        sound::ResetSound();
        Draws().clear();
        SetRandomSource(Scripted);
        // Put does not create folders, and a stream opened in a missing folder writes nothing and
        // reports nothing. A test that needs another folder has to add it to this list.
        for (const char* d : {"Config", "Airlines", "sound/Ground", "sound/Loading", "sound/FO_JONES", "sound/FA_SMITH"})
            std::filesystem::create_directories(c / "SIM/Skyhollow" / d);
    }
    void TearDown() override {
        SetRandomSource(nullptr);
        sound::ResetSound();
        LegacyEnv::TearDown();
    }
    void Put(const std::string& rel, const std::string& text) {
        // Binary mode keeps line endings as given. The temporary stream closes at the end of the
        // statement, so the file is complete before the code under test reads it.
        std::ofstream(c / "SIM/Skyhollow" / rel, std::ios::binary) << text;
    }
};

TEST_F(Sounds, SoundCfgGivesTheMusicListAndTheVolumes) {
    Put("Config/Sound.cfg", Fixture("Sound.cfg"));
    ASSERT_EQ(ReadSoundCfg("Skyhollow\\Config\\Sound.cfg"), 1);
    ASSERT_EQ(Music.Count, 2);
    EXPECT_EQ(Music.Entries[0].Kind, MusicTaxi);
    EXPECT_EQ(Music.Entries[0].Number, 3);
    EXPECT_STREQ(Music.Entries[0].File, "TAXI_TUNE.WAV");
    EXPECT_EQ(Music.Entries[1].Kind, MusicAny);
    EXPECT_EQ(Music.Entries[1].Number, 0);
    EXPECT_EQ(SoundCfg.Sequence, 2);
    EXPECT_EQ(SoundCfg.VolumeFo, 60);
    EXPECT_EQ(SoundCfg.VolAdjClosed, 15);   // an empty value keeps the default
    // The airline's music file replaces the list; the volumes it leaves out stay.
    std::snprintf(Profile.CurrentAirline, sizeof Profile.CurrentAirline, "casc");
    Put("Airlines/CASC_music.cfg", "BOARD=welcome.wav\n");
    ASSERT_EQ(LoadMusic(), 1);
    ASSERT_EQ(Music.Count, 1);
    EXPECT_EQ(Music.Entries[0].Kind, MusicBoard);
    EXPECT_EQ(SoundCfg.VolumeFo, 60);
    // Without Sound.cfg the load fails, but the airline's music still plays.
    std::filesystem::remove(c / "SIM/Skyhollow/Config/Sound.cfg");
    EXPECT_EQ(LoadMusic(), -1);
    ASSERT_EQ(Music.Count, 1);
    EXPECT_STREQ(Music.Entries[0].File, "WELCOME.WAV");
    std::filesystem::remove(c / "SIM/Skyhollow/Airlines/CASC_music.cfg");
    EXPECT_EQ(LoadMusic(), -1);
    // With both files gone the list must be empty, not left over from the previous load.
    EXPECT_EQ(Music.Count, 0);
}

TEST_F(Sounds, VoiceSetsAndClipCatalogues) {
    Put("Config/voices.cfg", Fixture("voices.cfg"));
    ASSERT_EQ(LoadVoices(), 1);
    ASSERT_EQ(Voices.Count, 2);   // the FO line without a folder code adds nothing
    EXPECT_STREQ(Voices.Sets[0].Role, "FO");
    EXPECT_STREQ(Voices.Sets[0].Name, "CAPTAIN JONES");
    EXPECT_STREQ(Voices.Sets[0].Folder, "JONES");
    EXPECT_STREQ(Voices.Sets[1].Role, "FA");

    Put("sound/Ground/files.cfg", Fixture("files.cfg"));
    Put("sound/Loading/files.cfg", Fixture("files.cfg"));
    ASSERT_EQ(LoadGC(), 1);
    ASSERT_EQ(GroundClips.Count, 2);   // the line without a count is overwritten
    EXPECT_STREQ(GroundClips.Clips[0].Name, "GCPUSH");
    // Each catalogue line gives a clip name and its number of variants, the highest digit that may
    // follow the name in a file name.
    EXPECT_EQ(GroundClips.Clips[0].Variants, 3);
    EXPECT_STREQ(GroundClips.Clips[1].Name, "GCDONE");
    ASSERT_EQ(LoadCAR(), 1);
    ASSERT_EQ(LoadingClips.Count, 3);   // the loading catalogue keeps every clip
    // The same text is loaded twice to show the difference: the clip without a count is lost from
    // the ground catalogue but stays here with 0 variants.
    EXPECT_EQ(LoadingClips.Clips[1].Variants, 0);
    EXPECT_EQ(LoadFO("..\\Ground"), -1);   // a set name is a folder name, no path
    EXPECT_EQ(LoadFA("SMITH"), -1);        // no catalogue there
    EXPECT_EQ(FaClips.Count, 0);
}

TEST_F(Sounds, AClipOnTheVoiceChannelOpensPlaysAndSetsItsVolume) {
    Aircraft.Copilot = 1;
    Aircraft.EngineType = 1;
    std::snprintf(Airline.PreferredFo, sizeof Airline.PreferredFo, "JONES");
    Put("sound/FO_JONES/ANNO011.wav", "not a wave");
    EXPECT_EQ(FOR("ANNO01"), 1);
    // The volume command comes last because it addresses an alias that exists only once the file
    // has been opened.
    const std::vector<std::string> want = {"open Skyhollow\\Sound\\FO_JONES\\ANNO011.wav alias voice",
                                           "play voice ", "setaudio voice volume to 55"};
    EXPECT_EQ(MciCommands(), want);
    EXPECT_EQ(SoundClose("voice"), 1);
    // The first close released the alias, so a second one finds nothing open and returns 0.
    EXPECT_EQ(SoundClose("voice"), 0);
    // A path too long for the command is not opened cut short.
    sound::ResetSound();
    // The path alone is 16 + 380 + 4 = 400 characters, and the command words and alias bring it to
    // 417. No command at all may be recorded.
    EXPECT_EQ(SoundOpen(("Skyhollow\\Sound\\" + std::string(380, 'x') + ".wav").c_str(), "voice"), 0);
    EXPECT_TRUE(MciCommands().empty());
    // A missing clip file plays nothing; without a copilot nothing is tried.
    sound::ResetSound();
    EXPECT_EQ(FOR("ANNO02"), 0);
    Aircraft.Copilot = 0;
    EXPECT_EQ(FOR("ANNO01"), 0);
    EXPECT_TRUE(MciCommands().empty());
}

TEST_F(Sounds, VariantsComeFromTheCatalogue) {
    Put("sound/Ground/files.cfg", "GCPUSH,3\nGCDONE,1\n");
    ASSERT_EQ(LoadGC(), 1);
    // A draw is brought into the range of the clip's variants: 2 gives file 3 of three, but file 1
    // where there is only one. A clip missing from the catalogue counts as having a single
    // variant.
    const struct {
        const char* clip;
        int draw;
        const char* file;
    } cases[] = {
        {"GCPUSH", 0, "GCPUSH1.wav"}, {"GCPUSH", 2, "GCPUSH3.wav"}, {"GCDONE", 2, "GCDONE1.wav"},
        {"GCNONE", 2, "GCNONE1.wav"},
    };
    for (const auto& k : cases) {
        Put(std::string("sound/Ground/") + k.file, "x");   // the folder of the catalogue, by any case
        sound::ResetSound();
        Draws() = {k.draw};
        EXPECT_EQ(GCR(k.clip), 1) << k.clip;
        ASSERT_FALSE(MciCommands().empty());
        EXPECT_EQ(MciCommands()[0], std::string("open Skyhollow\\Sound\\Ground\\") + k.file + " alias voice");
        SoundClose("voice");
    }
}

TEST_F(Sounds, TheCabinAmbienceDoesNotRepeatItsVariant) {
    Aircraft.Attendants = 2;
    Aircraft.ServiceKind = 2;
    std::snprintf(Airline.PreferredFa, sizeof Airline.PreferredFa, "SMITH");
    FaClips.Count = 1;
    // The entry is put straight into the table, so no catalogue file is needed; the six clip files
    // still have to exist.
    FaClips.Clips[0] = ClipEntry{"AMBCAB", 6};
    for (int v = 1; v <= 6; ++v) Put("sound/FA_SMITH/AMBCAB" + std::to_string(v) + ".wav", "x");
    Draws() = {0};   // variant 1
    ASSERT_EQ(FAR("AMBCAB"), 1);
    EXPECT_EQ(VoicePlayer.LastAmb, 1);
    SoundClose("voice");
    Draws() = {0};   // 1 again: 2 instead
    ASSERT_EQ(FAR("AMBCAB"), 1);
    EXPECT_EQ(VoicePlayer.LastAmb, 2);
    SoundClose("voice");
    // Draw 5 gives variant 6. The second number is used as well, and being above 4 it moves the
    // choice down by 3, to 3.
    Draws() = {5, 7};   // 6, and the second draw above 4: 3 down
    ASSERT_EQ(FAR("AMBCAB"), 1);
    EXPECT_EQ(VoicePlayer.LastAmb, 3);
    SoundClose("voice");
    Aircraft.Attendants = 0;
    EXPECT_EQ(FAR("AMBCAB"), 0);
}

TEST_F(Sounds, TheQueueTakesThirtyOneEntries) {
    EXPECT_EQ(PlayFO("SPD80C", "", 7, 3), 7);
    sim::SetVar('A', "ENGINE TYPE", 0, 1, "enum");
    PlayFAI("WELCOM", "hello", 1, 2);
    // One entry comes from the first officer and two from the attendant call, whose chime is
    // queued as an entry of its own.
    ASSERT_EQ(VoiceQueue.Count, 3);
    EXPECT_STREQ(VoiceQueue.Entries[1].Clip, "DINGER");   // a jet chimes first
    EXPECT_EQ(VoiceQueue.Entries[2].Speaker, SpeakerFa);
    EXPECT_STREQ(VoiceQueue.Entries[2].Text, "hello");
    for (int i = 0; i < 40; ++i) PlayGC("GCPUSH", "", i, 0);
    EXPECT_EQ(VoiceQueue.Count, VoiceQueueMax);
    // Three places were taken, so 28 of the 40 calls fit, those with values 0 to 27. The rest are
    // dropped and nothing already queued is overwritten.
    EXPECT_EQ(VoiceQueue.Entries[VoiceQueueMax - 1].Value, 27);
}

TEST_F(Sounds, EffectsPlayThroughTheLibraryOnly) {
    Put("sound/alert.wav", "x");
    EXPECT_EQ(PAS("alert.wav", 0, 0), 0);   // no library loaded
    Mon.SoundLibrary = 1;
    // Effects go through these two function pointers, so they are set along with the flag that
    // says a library is present.
    Mon.PlaySound = sound::GaugePlaySound;
    Mon.StopSound = sound::GaugeStopSound;
    EXPECT_EQ(PAS("missing.wav", 0, 0), 0);
    EXPECT_EQ(PAS("alert.wav", 0, 0), 1);
    ASSERT_FALSE(sound::PlayedClips().empty());
    EXPECT_EQ(sound::PlayedClips().back(), "library alert.wav Skyhollow\\Sound\\alert.wav");
    SS("alert.wav");
}

TEST_F(Sounds, APilotIsGreetedOnTheBirthday) {
    Pilots.Count = 1;
    // The pilot is found by number, not by position, so the entry and CurrentNumber must agree.
    Pilots.Pilots[0].Number = 7;
    Pilots.CurrentNumber = 7;
    // Only month and day are compared, so a birth year of 1982 matches in 2011. Read as yyyymmdd,
    // 3151982 has month 19 and day 82 and can match no date.
    const struct {
        int born;
        int64_t now;   // UTC ms
        int want;
    } cases[] = {
        {19820315, 1300190400000, 1},   // 15 March 2011
        {19820315, 1300104000000, 0},   // 14 March
        {19820314, 1300190400000, 0},
        {3151982, 1300190400000, 0},    // no yyyymmdd date
    };
    for (const auto& k : cases) {
        Pilots.Pilots[0].Date = k.born;
        win::UseVirtualClock(k.now);
        EXPECT_EQ(IsPilotBirthday(), k.want) << k.born << " " << k.now;
    }
}

TEST_F(Sounds, PassengerClipsTakeTheLeastPlayedVariant) {
    LoadingClips.Count = 1;
    LoadingClips.Clips[0] = ClipEntry{"PXV2RS", 3};
    std::vector<int> played;
    // Every draw is 0, so ties go to the first of the least played variants. Variants 1, 2 and 3
    // are each played once, then all are level and 1 comes round again.
    for (int i = 0; i < 4; ++i) played.push_back(PlayPaxSound(0));   // every draw 0
    EXPECT_EQ(played, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(PlayPaxSound(1), 1);   // no catalogue entry: the one variant
}

TEST_F(Sounds, CommentsAreDatedInTheVoiceSetsFolder) {
    std::snprintf(Airline.PreferredFa, sizeof Airline.PreferredFa, "SMITH");
    // Comments are dated by year and day of the year: 31 + 28 + 12 = 71. Three days later is day
    // 74, and the difference is the 3 expected below.
    win::UseVirtualClock(1299931200000);   // 12 March 2011, day 71
    EXPECT_EQ(DaysSinceComment(1, "C12"), -1);   // no file yet
    LogComment(1, "C12");
    // A second entry must be added after the first; the file is read at the end to see that the
    // first line is still there.
    LogComment(1, "C13");
    win::UseVirtualClock(1300190400000);   // 15 March, day 74
    EXPECT_EQ(DaysSinceComment(1, "C12"), 3);
    // A clip with no entry gives -1, which keeps it apart from a count of days.
    EXPECT_EQ(DaysSinceComment(1, "C99"), -1);
    EXPECT_EQ(DaysSinceComment(0, "C12"), -1);   // the first officer's set has none
    std::ifstream in(c / "SIM/Skyhollow/sound/FA_SMITH/Comments.log");
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "C12,2011,71");
}

} // namespace
