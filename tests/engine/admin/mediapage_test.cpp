// The Media Control page driven as the pilot drives it: what it shows, the
// playlist, the samples on the sound stand-in, and what Done and Cancel
// leave in the sound file.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/admin/mediapage.h"
#include "engine/admin/pending.h"
#include "engine/admin/shell.h"
#include "engine/core/core_env.h"
#include "engine/groundops/sounds.h"
#include "engine/state/airline.h"
#include "platform/sound/sound.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "silentwav.h"
#include "tests/engine/admin/page_script.h"

namespace {

const std::string SoundFile = "C:\\FSX\\Skyhollow\\Config\\Sound.cfg";
// Ends in a backslash, so file names are appended directly.
const std::string Music = "C:\\FSX\\Skyhollow\\Sound\\Music\\";

// Quotes paths and other values for use inside a script step.
std::string Q(const std::string& text) { return ScriptQuote(text); }

class MediaPageTest : public CoreEnv {
protected:
    void SetUp() override {
        CoreEnv::SetUp();
        ResetAdminShell();
        ResetSoundState();
        win::ResetWindows();
        win::ResetUiScript();
        sound::ResetSound();
        LogReady();
        ResetAirlineState();
        // The page looks for this airline's own sound file first. Tests that write none work on
        // Config\Sound.cfg.
        scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, "Acme");
    }
    void TearDown() override {
        win::ResetUiScript();
        win::ResetWindows();
        sound::ResetSound();
        CoreEnv::TearDown();
    }
    // Runs one visit to the page and returns the dialog's result. The script is queued before
    // DialogBox blocks, and the steps must end by closing the page with Done or cancel. A test may
    // call it several times, since the script is reset after each run.
    win::INT_PTR Run(const std::string& steps) {
        std::string why;
        EXPECT_TRUE(win::AddUiScript("dialog 1800; " + steps, true, 1, &why)) << why;
        const win::INT_PTR r =
            win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(1800), nullptr, MediaControlProc);
        EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
        win::ResetUiScript();
        return r;
    }
    // Each entry reads "caption | text". Boxes pile up over several runs, so a test that counts
    // those of a later run clears the dialog log first.
    std::vector<std::string> Boxes() const {
        return MessageBoxes();
    }
    // Copies the page's list rows, which can still be read after the page has closed.
    std::vector<std::string> Lines() const {
        return std::vector<std::string>(MediaPage.Lines, MediaPage.Lines + MediaPage.LineCount);
    }
    // The music lines of a written sound file.
    std::vector<std::string> MusicLines(const std::string& file) const {
        // Keeps the order of the file. A key must stand at the start of the line, so
        // "UNBOARD=D.MP3" is not also taken as a BOARD line.
        std::vector<std::string> out;
        for (const std::string& l : SplitLines(ReadText(file)))
            for (const char* key : {"BOARD=", "TAXI=", "UNBOARD=", "ANY="})
                if (l.rfind(key, 0) == 0) out.push_back(l);
        return out;
    }
    void Wav(const std::string& win) const { WriteText(win, testwav::Silence(200)); }
    // "<action> <channel> <volume>" of the stand-in's events.
    static std::vector<std::string> Events() {
        // Only volume events carry a number, as in "volume music 150" against "play music". Other
        // actions are dropped.
        std::vector<std::string> out;
        for (const sound::SoundEvent& e : sound::SoundEvents())
            if (e.action == "play" || e.action == "volume" || e.action == "close")
                out.push_back(e.action + " " + e.channel + (e.action == "volume" ? " " + std::to_string(e.volume) : ""));
        return out;
    }
};

} // namespace

TEST_F(MediaPageTest, ThePlaylistIsShownByPhaseAndNothingIsChosen) {
    WriteText(SoundFile, "VOLUME=40\nBACKGROUND=1\nSEQUENCE=0\nBOARD=A.MP3\nANY=B.MP3\nTAXI=C.MP3\nUNBOARD=D.MP3\n");
    Run("expect 1390 " + Q(SoundFile) + "; expect 1819 disabled; expect 1820 disabled; "
        "expect 1810 checked; expect 1067 unchecked; expect 1812 \"Board\"; "
        "select 1811 #1; expect 1819 enabled; expect 1820 enabled; cancel");
    // The file has Any second, but the list goes Board, Taxi, UnBoard, Any.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"BOARD=A.MP3", "TAXI=C.MP3", "UNBOARD=D.MP3", "ANY=B.MP3"}));
    EXPECT_EQ(MediaPage.Open, 0);
}

TEST_F(MediaPageTest, PhasesAreTakenByTheirExactNames) {
    const struct {
        const char* text;
        int phase;
    } cases[] = {{"Board", 1}, {"Taxi", 2}, {"UnBoard", 3}, {"Any", 0}, {"board", 0}, {"TAXI", 0}, {"", 0}};
    // Case counts: "Taxi" is 2 but "TAXI" is 0. An unknown or empty name gives the same 0 as
    // "Any".
    for (const auto& k : cases) EXPECT_EQ(PlaylistPhase(k.text), k.phase) << k.text;
}

TEST_F(MediaPageTest, AddedFilesAreUpperCasedAndKeptRelativeToTheMusicFolder) {
    WriteText(SoundFile, "VOLUME=40\n");
    // The first click comes with no file name and gives the error box. The Jazz file lies in the
    // music folder and loses its path, while the one under C:\Other keeps it.
    Run("click \"Add to List\"; "
        "select 1812 \"Taxi\"; set 1813 " + Q("C:\\Other\\song.mp3") + "; click \"Add to List\"; "
        "select 1812 \"Board\"; set 1813 " + Q("C:\\FSX\\Skyhollow\\sound\\Music\\Jazz one.mp3") +
        "; click \"Add to List\"; "
        "expect 1819 disabled; click Done");
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "Error | You need to provide, or select using browse above, a music file to play."});
    // Taxi was added first, yet Board is written first, because the file follows the phase order.
    // A new entry gets the number 0 after its comma.
    EXPECT_EQ(MusicLines(SoundFile), (std::vector<std::string>{"BOARD=JAZZ ONE.MP3,0", "TAXI=C:\\OTHER\\SONG.MP3,0"}));
}

TEST_F(MediaPageTest, BrowseGivesANameInTheMusicFolderAndAWholePathElsewhere) {
    WriteText(SoundFile, "VOLUME=40\n");
    WriteText(Music + "Calm.mp3", "x");
    WriteText("C:\\Other\\song.mp3", "x");
    // Answers wait in a queue and each Browse takes the next one, so they must be pushed in click
    // order before the run.
    win::PushAnswer("file:" + Music + "Calm.mp3");
    win::PushAnswer("file:C:\\Other\\song.mp3");
    // The second Browse replaces the first name before anything is added, so only SONG.MP3 reaches
    // the playlist.
    Run("click Browse; expect 1813 \"Calm.mp3\"; click Browse; expect 1813 " + Q("C:\\Other\\song.mp3") +
        "; click \"Add to List\"; click Done");
    EXPECT_EQ(MusicLines(SoundFile), std::vector<std::string>{"BOARD=C:\\OTHER\\SONG.MP3,0"});
    // The last pick was in C:\Other, yet the remembered folder is still the music folder.
    EXPECT_STREQ(AdminShell.LastFolder, "C:\\FSX\\Skyhollow\\sound\\Music");
}

TEST_F(MediaPageTest, AFullPlaylistRefusesAnotherFile) {
    std::string text = "VOLUME=40\n";
    // Fills the list exactly to its limit, T0 to T255, so the next add is the first one too many.
    for (int i = 0; i < MusicTrackMax; ++i) text += "ANY=T" + std::to_string(i) + ".MP3\n";
    WriteText(SoundFile, text);
    // The second name is typed but never added. Done must ignore it, so the full playlist gives
    // the only message.
    Run("set 1813 \"extra.mp3\"; click \"Add to List\"; set 1813 \"a,b.mp3\"; click Done");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error | The playlist is full (256 files).  Remove a file before "
                                                "adding another."});
    EXPECT_EQ(SoundCfg.TrackCount, MusicTrackMax);
    EXPECT_EQ(MusicLines(SoundFile).size(), static_cast<size_t>(MusicTrackMax));
    EXPECT_EQ(MusicLines(SoundFile).back(), "ANY=T255.MP3,0");

    // A name the file could not give back is refused with a word.
    WriteText(SoundFile, "VOLUME=40\n");
    win::ClearDialogLog();
    // Written entries put a comma between name and number, as in "ANY=T255.MP3,0", so a comma
    // inside the name would make the line ambiguous.
    Run("set 1813 \"a,b.mp3\"; click \"Add to List\"; click Done");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].rfind("Error | This file name cannot be kept", 0), 0u) << Boxes()[0];
    EXPECT_TRUE(MusicLines(SoundFile).empty());
}

TEST_F(MediaPageTest, RemoveTakesTheEntryOfTheChosenLine) {
    // The same file stands under two phases with different numbers. Removing the Taxi row must
    // leave "BOARD=X.MP3,2" alone, and Y.MP3, read without a number, is written back with 0.
    WriteText(SoundFile, "VOLUME=40\nTAXI=X.MP3,3\nBOARD=X.MP3,2\nANY=Y.MP3\n");
    Run("select 1811 \"TAXI=X.MP3\"; click Remove; expect 1820 disabled; click Done");
    EXPECT_EQ(MusicLines(SoundFile), (std::vector<std::string>{"BOARD=X.MP3,2", "ANY=Y.MP3,0"}));
}

TEST_F(MediaPageTest, TheAirlinesOwnFileIsEditedWhenItExists) {
    // The file the engine's music reader takes for the airline: its code's,
    // not one named after the airline.
    const std::string airline = "C:\\FSX\\Skyhollow\\Airlines\\ACX_sound.cfg";
    // A decoy: it must be neither shown nor changed.
    const std::string byName = "C:\\FSX\\Skyhollow\\Airlines\\Acme_sound.cfg";
    // Links the profile's "Acme" to the code ACX, from which the name ACX_sound.cfg is built.
    WriteText("C:\\FSX\\Skyhollow\\Airlines\\ACME.cfg", "NAME=Acme Air\nCODE=ACX\n");
    WriteText(airline, "VOLUME=55\n");
    WriteText(byName, "VOLUME=66\n");
    WriteText(SoundFile, "VOLUME=40\n");
    Run("expect 1390 " + Q(airline) + "; uncheck 1810; click Done");
    EXPECT_EQ(ReadText(SoundFile), "VOLUME=40\n");
    EXPECT_EQ(ReadText(byName), "VOLUME=66\n");
    EXPECT_NE(ReadText(airline).find("VOLUME=55\n"), std::string::npos);
    // Clears the values in memory, so the ones checked next must come from the file on disk.
    ResetSoundState();
    ASSERT_EQ(LoadMusic(), 1);
    EXPECT_EQ(SoundCfg.Volume, 55) << "the engine reads the file the page wrote";
    EXPECT_EQ(SoundCfg.Background, 0);

    // Without it (and without any file) Done writes Config\Sound.cfg.
    std::filesystem::remove(Host(airline));
    std::filesystem::remove(Host(SoundFile));
    Run("expect 1390 " + Q(SoundFile) + "; check 1807; click Done");
    EXPECT_NE(ReadText(SoundFile).find("VOICEMONITOR=1\n"), std::string::npos);

    // A file that cannot be written is said so as the page closes.
    std::filesystem::remove_all(Host("C:\\FSX\\Skyhollow\\Config"));
    win::ClearDialogLog();
    EXPECT_EQ(Run("click Done"), win::IDOK);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error | The sound configuration could not be written:\n" + SoundFile});
}

TEST_F(MediaPageTest, CancelAfterMovingSlidersLeavesTheFileAndTheValues) {
    const std::string before = "VOLUME=40\nVOICEFO=600\nBOARD=A.MP3\n";
    WriteText(SoundFile, before);
    // Changes both sliders and the playlist, so Cancel has to restore the values in memory as well
    // as leave the file alone.
    Run("slider 1808 150; slider \"FO Off Comm Volume\" 900; set 1813 \"b.mp3\"; click \"Add to List\"; cancel");
    EXPECT_EQ(ReadText(SoundFile), before);
    EXPECT_EQ(SoundCfg.Volume, 40);
    EXPECT_EQ(SoundCfg.VoiceFo, 600);
    EXPECT_EQ(SoundCfg.TrackCount, 1);

    // The same kind of slider moves closed with Done, to show that they do reach the file.
    Run("slider 1808 150; slider \"FA On Comm Volume\" 5; click Done");
    const std::string after = ReadText(SoundFile);
    EXPECT_NE(after.find("VOLUME=150\n"), std::string::npos);
    EXPECT_NE(after.find("VOICEFAENG=5\n"), std::string::npos);
}

TEST_F(MediaPageTest, AVoiceListenWhileMusicPlaysClosesOnlyTheVoiceChannel) {
    Wav(Music + "Sunshine.MP3");
    // After the voice click the music button must still read "Stop".
    Run("click 1809; expect 1809 \"Stop\"; click 1816; expect 1816 \"Listen\"; expect 1809 \"Stop\"; click Done");
    std::vector<std::string> closes;
    for (const std::string& e : Events())
        if (e.rfind("close", 0) == 0) closes.push_back(e);
    // Music closes only as the page closes, after the voice's Listen.
    ASSERT_FALSE(closes.empty());
    EXPECT_EQ(closes.back(), "close music");
    // Exactly one close of the music channel, and as the last one: an earlier close by the voice
    // button would raise the count or change the order.
    EXPECT_EQ(std::count(closes.begin(), closes.end(), "close music"), 1);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MediaPageTest, SamplesPlayAtTheSlidersVolume) {
    WriteText(SoundFile, "VOLUME=40\nVOICEFO=600\nTAXI=C:\\OTHER\\SONG.MP3\n");
    Wav(Music + "Sunshine.MP3");
    Wav("C:\\FSX\\Skyhollow\\Sound\\FO_SAM\\ANNO1A1.wav");
    Wav("C:\\OTHER\\SONG.MP3");
    // Moving a slider while nothing plays gives no event; its value is applied when the sample
    // starts. So 150 follows the first play, while 90 is sent at once because the music is
    // running. The playlist sample is never stopped by hand, so Done has to close it.
    Run("slider 1808 150; click 1809; expect 1809 \"Stop\"; slider 1808 90; click 1809; expect 1809 \"Listen\"; "
        "slider \"FO Off Comm Volume\" 700; click 1816; expect 1816 \"Stop\"; click 1816; "
        "select 1811 #0; click 1819; expect 1819 \"Stop\"; click Done");
    EXPECT_EQ(Events(), (std::vector<std::string>{"play music", "volume music 150", "volume music 90", "close music",
                                                  "play voice", "volume voice 700", "close voice", "play music",
                                                  "volume music 90", "close music"}));
    const std::vector<std::string> clips = sound::PlayedClips();
    // Guards the three indexed checks below.
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_NE(clips[0].find("Music\\Sunshine.MP3"), std::string::npos) << clips[0];
    EXPECT_NE(clips[1].find("FO_SAM\\ANNO1A1.wav"), std::string::npos) << clips[1];
    EXPECT_NE(clips[2].find("C:\\OTHER\\SONG.MP3"), std::string::npos) << clips[2];
    EXPECT_TRUE(Boxes().empty());

    // A sample that is not there says so and plays nothing.
    std::filesystem::remove(Host(Music + "Sunshine.MP3"));
    // Drops the clips of the first run, so the empty list at the end speaks for this run alone.
    sound::ResetSound();
    Run("click 1809; expect 1809 \"Listen\"; cancel");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error | Music could not be opened"});
    EXPECT_TRUE(sound::PlayedClips().empty());
}
