// The sound configuration writer: its lines, the round trip through the
// reader, the entries it cannot write and a write that fails.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <strings.h>
#include <string>
#include <vector>

#include "voice_env.h"

namespace {

// Fills the global SoundCfg in memory, has WriteSoundCfg turn it into a file, and checks either
// the text through Body or the result of reading it back through Entries. SetSettings has to run
// before Track, because it empties the track list that Track appends to. Round trips call
// ResetSoundState between writing and reading, so that values still in memory cannot pass for
// values read from the file.
class SoundWriteTest : public VoiceEnv {
protected:
    // Cfg belongs to the base class and is therefore already built when this member is
    // initialised.
    const std::string File = Cfg + "sound.cfg";

    static std::string Fixture() {
        // The fixture comes from the source tree on the host, not from the product tree the other
        // helpers write to.
        return ReadHost(std::string(SKH_SOURCE_DIR) + "/tests/fixtures/sound/every_phase.cfg");
    }
    static void Track(const char* name, int type, int mv = 0) {
        MusicTrack& t = SoundCfg.Tracks[SoundCfg.TrackCount++];
        // Clearing the whole slot removes what an earlier, longer entry may have left behind the
        // new name.
        std::memset(&t, 0, sizeof t);
        // A name too long for the field is cut and still terminated.
        std::snprintf(t.Name, sizeof t.Name, "%s", name);
        t.MT = type;
        t.MV = mv;
    }
    // The lines after the four comment lines.
    std::vector<std::string> Body() const {
        std::vector<std::string> lines = SplitLines(ReadText(File));
        std::vector<std::string> out;
        // Blank lines are dropped as well, so a line break at the end of the file adds no entry.
        for (const std::string& l : lines)
            if (!l.empty() && l[0] != ';') out.push_back(l);
        return out;
    }
    struct Entry {
        std::string name;
        int type, mv;
        // The comparison covers name, phase and volume, so two lists are equal only when all three
        // agree in the same order.
        bool operator==(const Entry&) const = default;
    };
    static std::vector<Entry> Entries() {
        std::vector<Entry> out;
        // The entries are copies, so the list stays usable after SoundCfg is reset.
        for (int i = 0; i < SoundCfg.TrackCount; ++i)
            out.push_back({SoundCfg.Tracks[i].Name, SoundCfg.Tracks[i].MT, SoundCfg.Tracks[i].MV});
        return out;
    }
};

// Body is compared with this list line by line, so both the order and the text count. The numbers
// repeat those in SetSettings and must change together with them.
const char* const Settings[9] = {"VOLUME=80",      "VOICEFO=600",     "VOICEFA=500",  "VOICEGC=400", "VOICEFOENG=300",
                                 "VOICEFAENG=200", "VOICEMONITOR=1", "BACKGROUND=0", "SEQUENCE=1"};

// The five voice figures all differ, so a writer that swapped two of them would be caught.
void SetSettings() {
    SoundConfig& c = SoundCfg;
    c.Volume = 80;
    c.VoiceFo = 600;
    c.VoiceFa = 500;
    c.VoiceGc = 400;
    c.VoiceFoEng = 300;
    c.VoiceFaEng = 200;
    c.VoiceMonitor = 1;
    c.Background = 0;
    c.Sequence = 1;
    c.TrackCount = 0;
}

} // namespace

TEST_F(SoundWriteTest, AnEmptyListWritesTheNineSettingsOnly) {
    SetSettings();
    ASSERT_EQ(WriteSoundCfg(), 1);
    EXPECT_EQ(Body(), std::vector<std::string>(Settings, Settings + 9));
    const std::vector<std::string> lines = SplitLines(ReadText(File));
    // The checks below index the first four lines, so a shorter file must end the test here.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "; This file is written by the Skyhollow Administrator and should only be hand-edited");
    EXPECT_EQ(lines[3], ";");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].find("http"), std::string::npos);
        EXPECT_EQ(lines[i].find("www"), std::string::npos);
    }
}

TEST_F(SoundWriteTest, TheCommonFileIsNamedSoundCfgInLowerCase) {
    SetSettings();
    ASSERT_EQ(WriteSoundCfg(), 1);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Host(Cfg))) {
        const std::string name = e.path().filename().string();
        // On a host that tells upper from lower case, Sound.cfg and sound.cfg could exist side by
        // side. Ignoring case while collecting shows a second file or a wrong spelling.
        if (strcasecmp(name.c_str(), "sound.cfg") == 0) names.push_back(name);
    }
    EXPECT_EQ(names, std::vector<std::string>{"sound.cfg"});
}

TEST_F(SoundWriteTest, MusicIsGroupedByPhaseInListOrder) {
    SetSettings();
    Track("A.MP3", 0);
    Track("B.MP3", 1, 5);
    Track("C.MP3", 3);
    Track("D.MP3", 2, -2);
    Track("E.MP3", 1);
    ASSERT_EQ(WriteSoundCfg(), 1);
    const std::vector<std::string> body = Body();
    // Nine settings and five tracks make 14 lines; the iterator arithmetic below needs at least
    // nine.
    ASSERT_EQ(body.size(), 14u);
    const std::vector<std::string> music(body.begin() + 9, body.end());
    // The phases come out in the order 1, 2, 3, 0. B stays ahead of E as in the list, and a volume
    // of 0 is written out as ",0".
    EXPECT_EQ(music, (std::vector<std::string>{"BOARD=B.MP3,5", "BOARD=E.MP3,0", "TAXI=D.MP3,-2", "UNBOARD=C.MP3,0",
                                               "ANY=A.MP3,0"}));
}

TEST_F(SoundWriteTest, ReadingTheWrittenFileGivesTheSameSettingsAndMusic) {
    // The input gets a name of its own, so the writer's sound.cfg is a separate file.
    WriteText(Cfg + "in.cfg", Fixture());
    ASSERT_EQ(ReadSoundCfg((Cfg + "in.cfg").c_str()), 1);
    // This is a copy, since the reset below wipes SoundCfg; "back" further down is a reference to
    // the live record.
    const SoundConfig read = SoundCfg;
    ASSERT_EQ(read.TrackCount, 6);
    std::vector<Entry> regrouped;
    // The expected list uses the writer's phase order and keeps file order within each phase.
    for (int type : {1, 2, 3, 0})
        for (const Entry& e : Entries())
            if (e.type == type) regrouped.push_back(e);
    EXPECT_EQ(regrouped.front(), (Entry{"WELCOME.MP3", 1, 5}));
    EXPECT_EQ(regrouped[2], (Entry{"C:\\OTHER\\TAXI ONE.MP3", 2, -3})) << "a full path keeps its drive";

    ASSERT_EQ(WriteSoundCfg(), 1);
    ResetSoundState();
    ASSERT_EQ(ReadSoundCfg(File.c_str()), 1);
    EXPECT_EQ(Entries(), regrouped);
    const SoundConfig& back = SoundCfg;
    // The fixed number shows that the value came from the fixture; comparing the two reads alone
    // would also pass if both held a default.
    EXPECT_EQ(back.Volume, 120);
    EXPECT_EQ(back.Volume, read.Volume);
    EXPECT_EQ(back.VoiceFo, read.VoiceFo);
    EXPECT_EQ(back.VoiceFa, read.VoiceFa);
    EXPECT_EQ(back.VoiceGc, read.VoiceGc);
    EXPECT_EQ(back.VoiceFoEng, read.VoiceFoEng);
    EXPECT_EQ(back.VoiceFaEng, read.VoiceFaEng);
    EXPECT_EQ(back.VoiceMonitor, read.VoiceMonitor);
    EXPECT_EQ(back.Background, read.Background);
    EXPECT_EQ(back.Sequence, read.Sequence);
}

TEST_F(SoundWriteTest, NamesTheReaderWouldNotGiveBackAreLeftOutAndLogged) {
    SetSettings();
    Track("GOOD.MP3", 1);
    // The comma would end the name when the line is read.
    Track("A,B.MP3", 1);
    // The line break would split the entry and bring in a VOLUME=1 line of its own. The volume
    // still being 80 after the read shows that this did not happen.
    Track("LINE\nVOLUME=1", 2);
    Track(std::string(252, 'X').c_str(), 0);
    Track(std::string(240, 'Y').c_str(), 0);  // fits with its ",0"
    // "TAXI=" and 250 characters make 255, and ",0" would make 257. The volume is left off and
    // reads back as 0. The 252 X's with "ANY=" reach 256 and are refused even without a volume.
    Track(std::string(250, 'W').c_str(), 2);  // fits without it
    ASSERT_EQ(WriteSoundCfg(), 1);
    ResetSoundState();
    ASSERT_EQ(ReadSoundCfg(File.c_str()), 1);
    EXPECT_EQ(SoundCfg.Volume, 80);
    EXPECT_EQ(Entries(), (std::vector<Entry>{{"GOOD.MP3", 1, 0}, {std::string(250, 'W'), 2, 0}, {std::string(240, 'Y'), 0, 0}}));
    EXPECT_TRUE(Logged("ERROR: music entry not written - its name cannot be read back (A,B.MP3)"));
    EXPECT_TRUE(Logged("ERROR: music entry not written - its name cannot be read back (LINE?VOLUME=1)"));
    EXPECT_EQ(SoundCfgNameWritable("C:\\OTHER\\SONG.MP3"), 1);
    EXPECT_EQ(SoundCfgNameWritable("A,B"), 0);
    EXPECT_EQ(SoundCfgNameWritable(""), 0);
    // This check sees only the name, with no phase or volume, and is stricter than the writer was
    // above: 236 characters are refused here, while a 240-character ANY entry was written.
    EXPECT_EQ(SoundCfgNameWritable(std::string(236, 'Z').c_str()), 0);
}

TEST_F(SoundWriteTest, AFailedWriteLeavesTheOldFileWhole) {
    const std::string before = Fixture();
    WriteText(File, before);
    SetSettings();
    // Forty names of 43 characters come to 1720 bytes before any prefix, to push the output past
    // the size limit set below.
    for (int i = 0; i < 40; ++i) Track("A LONG ENOUGH NAME FOR THE FILE TO GROW.MP3", i % 4);
    // By default this signal ends the process. When it is ignored, a write past the limit fails
    // with an error the writer can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered, so the old value can be restored without special rights.
    small.rlim_cur = before.size();
    setrlimit(RLIMIT_FSIZE, &small);
    const int rc = WriteSoundCfg();
    // The limit covers the whole process, so it is lifted before the checks and any other file
    // work.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(ReadText(File), before);
    EXPECT_TRUE(Logged("ERROR: Sound configuration not written (C:\\FSX\\Skyhollow\\Config\\sound.cfg)"));
    // No folder to write into.
    EXPECT_EQ(WriteSoundCfg("C:\\FSX\\Nowhere\\Sound.cfg"), -1);
}
