/*
 * Checks how profile.cfg is read into the global Profile, Pilots, Folders, Sim and Options
 * structures, how WriteCfg turns them back into text, and how pilots are looked up. A test usually
 * writes a small file into the simulated C:\FSX tree, reads it and inspects the globals or the
 * log. Writer tests fill the globals directly or through a read and then search the written file
 * or compare it with a golden one. Because the state is shared, the looping tests reset what their
 * cases touch before the next one runs.
 */
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/profile.h"
#include "engine/core/core_env.h"

namespace {

// The bare name profile.cfg given to ReadProfile and WriteCfg resolves to this path.
const char ProfilePath[] = "C:\\FSX\\Skyhollow\\Config\\profile.cfg";

std::string Fixture(const char* name) {
    return CoreEnv::ReadHost(std::string(SKH_SOURCE_DIR) + "/tests/fixtures/core/" + name);
}

class ProfileTest : public CoreEnv {
protected:
    // ProductTree runs after the base set-up; the tests then write into the Config folder without
    // creating it.
    void SetUp() override {
        CoreEnv::SetUp();
        ProductTree();
    }
    // Replaces profile.cfg and reads it. Nothing is reset here, so a second call shows what a
    // repeated read keeps and what it starts afresh.
    int ReadLines(const std::string& text) {
        WriteText(ProfilePath, text);
        return ReadProfile("profile.cfg");
    }
};

struct KeyCase {
    const char* lines;
    std::function<void()> check;
};

} // namespace

TEST_F(ProfileTest, KeysRangesAndDefaults) {
    // Ranges cut METARSTALE=100 to 48 but let -5 through, and SECSPERTON=99999999999 stops at the
    // largest int. PILOT=65543 gives the current id 65543 - 65536 = 7, its low 16 bits. METARDATA
    // and METARFORMAT=2 come in both orders, because the format 2 folder must be the same
    // whichever line is first. The long airline name is cut to 31 characters and the pilot name to
    // 39.
    const KeyCase cases[] = {
        {"METARSTALE=100\n", [] { EXPECT_EQ(Profile.MetarStale, 48); }},
        {"METARSTALE=-5\n", [] { EXPECT_EQ(Profile.MetarStale, -5); }},
        {"BIRDSTRIKEPCT=2000\n", [] { EXPECT_EQ(Profile.BirdStrikePct, 1150); }},
        {"CONFIG_LOG_LEVEL=7\n", [] { EXPECT_EQ(Profile.ConfigLogLevel, 3); }},
        {"SIMCONNECT_COLLISION_DETECT=5\nSIMCONNECT_COLLISION_CONSEQUENCE=9\n",
         [] {
             EXPECT_EQ(Profile.CollisionDetect, 1);
             EXPECT_EQ(Profile.CollisionConsequence, 2);
         }},
        {"  nofo = 1\nNOFA\n", [] {
             // Letter case and blanks around the key do not matter. A key without = sets nothing,
             // so NoFa stays 0.
             EXPECT_EQ(Profile.NoFo, 1);
             EXPECT_EQ(Profile.NoFa, 0);
         }},
        {"NOLOAD=5 ; comment\n", [] { EXPECT_EQ(Profile.NoLoad, 5); }},
        {"SECSPERTON=99999999999\n", [] { EXPECT_EQ(Profile.SecsPerTon, 2147483647); }},
        {"METARDATA=\n", [] { EXPECT_STREQ(Profile.MetarData, "C:\\"); }},
        {"METARDATA=D:\\Wx\nMETARFORMAT=2\n", [] { EXPECT_STREQ(Profile.MetarFormat2Folder, "D:\\Wx"); }},
        {"METARFORMAT=2\nMETARDATA=E:\\Wx\n", [] { EXPECT_STREQ(Profile.MetarFormat2Folder, "E:\\Wx"); }},
        {"SUPPORTS=12\n", [] {
             // 12 is not a code the reader accepts, so none of the simulator fields may change.
             EXPECT_EQ(Sim.Supports, 0);
             EXPECT_EQ(Sim.SimVersion, 0);
             EXPECT_EQ(Sim.InterfaceKind, 0);
         }},
        {"SUPPORTS=22\n", [] {
             EXPECT_EQ(Sim.SimVersion, 10);
             EXPECT_EQ(Sim.InterfaceKind, 10);
             EXPECT_EQ(Sim.P3dVersion, 4);
             EXPECT_EQ(Sim.Supports, 22);
         }},
        {"SUPPORTS=11\n", [] { EXPECT_EQ(Sim.Steam, 1); }},
        {"SUPPORTS=1\n", [] { EXPECT_EQ(Sim.SimVersion, 9); }},
        {"BACKUP=D:\\Keep\nFSROOT=E:\\Sim\n", [] {
             // A folder gets its closing backslash if the line lacks one, and FSROOT also supplies
             // the two roots that have no line of their own.
             EXPECT_STREQ(Folders.BackupFolder, "D:\\Keep\\");
             EXPECT_STREQ(Folders.RootFolder, "E:\\Sim\\");
             EXPECT_STREQ(Profile.SoRoot, "E:\\Sim\\");
             EXPECT_STREQ(Profile.MrRoot, "E:\\Sim\\");
         }},
        {"FSROOT=\n", [] { EXPECT_STREQ(Folders.RootFolder, "C:\\FSX\\"); }},  // an empty folder keeps the old
        {"MRROOT=X\n", [] { EXPECT_STREQ(Profile.MrRoot, "C:\\FSX\\"); }},    // too short: the root
        {"FLIGHT_PLAN_PATH=  C:\\Plans \n", [] { EXPECT_STREQ(Profile.FlightPlanPath, "C:\\Plans"); }},
        {"PRELOADPCT=10,20\n", [] {
             // Two numbers replace the first two places; the other three keep 60, 70 and 80.
             const int expected[5] = {10, 20, 60, 70, 80};
             for (int i = 0; i < 5; ++i) EXPECT_EQ(Profile.PreloadPct[i], expected[i]);
         }},
        {"PAXTIMING3=7\nPAXTIMING4=8,9\n", [] {
             // The key counts from 1 and the array from 0, so PAXTIMING3 is row 2. Its missing
             // second value leaves the 20 in place.
             EXPECT_EQ(Profile.PaxTiming[2][0], 7);
             EXPECT_EQ(Profile.PaxTiming[2][1], 20);
             EXPECT_EQ(Profile.PaxTiming[3][1], 9);
         }},
        {"MSID=4,2\n", [] {
             EXPECT_EQ(Profile.Msid[0], 4);
             EXPECT_EQ(Profile.Msid[1], 2);
             EXPECT_EQ(Profile.Msid[2], 0);
         }},
        {"BRAKE_ADD_SCRUB=1250\nBRAKE_BLEED_AIR=120\n", [] {
             EXPECT_DOUBLE_EQ(Profile.BrakeAddScrub, 1.25);
             EXPECT_EQ(Profile.BrakeBleedAir, 120);
         }},
        {"KEY_BELTS=66\nKEY_QORM=67\nKEY_SMOKING=68\n", [] {
             EXPECT_EQ(Options.KeyBelts, 66);
             EXPECT_EQ(Options.KeyVexu, 67);
             EXPECT_EQ(Options.KeySmoking, 68);
         }},
        {"NOMISSIONS=1\nDISABLE_STD=1\nDISABLESTALL=1\nDISABLECG=0\n", [] {
             EXPECT_EQ(Options.DisableContracts, 1);
             EXPECT_EQ(Options.DisableStd, 1);
             EXPECT_EQ(Options.DisableStall, 1);
             EXPECT_EQ(Options.DisableCg, 0);
         }},
        {"WXSITE2=weather.example.net\n", [] { EXPECT_STREQ(Options.Wxsite2, "weather.example.net"); }},
        {"AIRLINE=ABC,1\nAIRLINE=XYZ,1\n", [] {
             EXPECT_EQ(Profile.AirlineCount, 2);
             EXPECT_STREQ(Profile.CurrentAirline, "XYZ");
         }},
        {"AIRLINE=A Very Long Airline Name Beyond Thirty One,1\n",
         [] { EXPECT_STREQ(Profile.CurrentAirline, "A Very Long Airline Name Beyond"); }},
        {"PILOT=7,A N OTHER,1\n", [] {
             // The line ends after its third field, so birthday, rating and the two codes below
             // come from defaults.
             ASSERT_EQ(Pilots.Count, 1);
             const PilotEntry& p = Pilots.Pilots[0];
             EXPECT_EQ(p.Id, 7);
             EXPECT_STREQ(p.Name, "A N OTHER");
             EXPECT_EQ(p.Birthday, 19930121);
             EXPECT_EQ(p.Rating, 15);
             EXPECT_EQ(p.FlightTypePref, 3);
             EXPECT_EQ(p.ThirdCode, 3);
             EXPECT_EQ(Pilots.CurrentId, 7);
             EXPECT_STREQ(Pilots.CurrentName, "A N OTHER");
         }},
        {"PILOT=65543,Wide Id,1,0,19800101,1,2,3\n", [] { EXPECT_EQ(Pilots.CurrentId, 7); }},
        {"PILOT=3,A Name Far Longer Than The Thirty Nine Allowed,1,0,19700101,9,1,2\n", [] {
             EXPECT_STREQ(Pilots.Pilots[0].Name, "A Name Far Longer Than The Thirty Nine ");
             EXPECT_EQ(Pilots.CurrentId, 3);  // the cut name does not shift the fields
             EXPECT_EQ(Pilots.Pilots[0].Rating, 9);
         }},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.lines);
        // Cases change all of these globals. The root folder is put back by hand because the
        // FSROOT case moves it to E:\Sim\, while the next two cases expect C:\FSX\.
        ResetProfileState();
        ResetSimKind();
        ResetOptions();
        scpy(Folders.RootFolder, sizeof Folders.RootFolder, "C:\\FSX\\");
        ASSERT_EQ(ReadLines(c.lines), 1);
        c.check();
    }
}

TEST_F(ProfileTest, FullListsIgnoreFurtherLines) {
    // One line more than fits goes to each list: 25 pilots for 24 places, 65 dispatchers and
    // airlines for 64. The extra line must be ignored without failing the read.
    std::string text;
    for (int i = 1; i <= 25; ++i) text += "PILOT=" + std::to_string(i) + ",P" + std::to_string(i) + ",0,0,1,2,3,4\n";
    for (int i = 1; i <= 65; ++i) text += "DISPATCHER=D" + std::to_string(i) + "\n";
    for (int i = 1; i <= 65; ++i) text += "AIRLINE=A" + std::to_string(i) + ",0\n";
    ASSERT_EQ(ReadLines(text), 1);
    EXPECT_EQ(Pilots.Count, 24);
    EXPECT_EQ(FindPilot(25), -1);
    EXPECT_EQ(FindPilot(24), 23);
    EXPECT_EQ(Profile.DispatcherCount, 64);
    EXPECT_STREQ(Profile.Dispatchers[63], "D64");
    EXPECT_EQ(Profile.AirlineCount, 64);

    // A second read starts the lists afresh.
    ASSERT_EQ(ReadLines("PILOT=9,Solo,0,0,1,2,3,4\n"), 1);
    EXPECT_EQ(Pilots.Count, 1);
    // The second file has no DISPATCHER line, and the 64 old names must still go.
    EXPECT_EQ(Profile.DispatcherCount, 0);
}

TEST_F(ProfileTest, EchoesCountAndClosingLines) {
    MakeDir("D:\\Logs\\Logs");
    const std::string text =
        "LOGROOT=D:\\Logs\n"
        "SUPPORTS=22\n"
        "DISPATCHER=A. B\n"
        "AIRLINE=XYZ\n"
        "AIRLINE=ABC,0\n"
        "PILOT=7,A N OTHER,1\n"
        "PILOT=8,B,0,0,19800101,1,2,3\n"
        "PRELOADPCT=10,20\n"
        "WEIGHT=0\n"
        "DISABLECG=0\n"
        "DISABLESTD=1\n"
        "MSID=1,2,3,4,5\n"
        "CABINPCT=3\n";
    ASSERT_EQ(ReadLines(text), 1);
    EXPECT_STREQ(Folders.DataFolder, "D:\\Logs\\");
    // Searching at position 0 is a starts-with test, so whatever follows this prefix is left open.
    // The log lies in a Logs folder below LOGROOT, hence the doubled folder name.
    EXPECT_EQ(std::string(Log.LogPath).rfind("D:\\Logs\\Logs\\VEXU_20220303_140509.log", 0), 0u);
    // The whole log is compared, so a stray line fails as well as a missing one. Pilot lines come
    // after the other echoes although CABINPCT is last in the file, and the closing 8 is not the
    // number of lines, which is 13.
    const std::vector<std::string> expected = {
        "Log-32 Initialization, version 1.8.3.0 (" + std::string(BuildDate) + " " + BuildTime + ")",
        "Running from: " + [] {
            // Asked for at run time, because it depends on where the tests are started.
            char cwd[2048];
            win::GetCurrentDirectory(sizeof cwd, cwd);
            return std::string(cwd);
        }(),
        "Logroot: D:\\Logs\\",
        "SUPPORTS: 22",
        "WEIGHT: 0",
        "DISABLECG: 0",
        "DISABL_ESTD: 1",
        "CABINPCT: 3",
        "Pilot: 7 A N OTHER c:15 t:3 p:3 ",
        "Pilot: 8 B c:1 t:2 p:3 ",
        "Profile.cfg read 8 items.",
    };
    EXPECT_EQ(LogTexts(), expected);

    // Later reads do not echo, but CONFIG_LOG_LEVEL always speaks.
    ASSERT_EQ(ReadLines("CABINPCT=4\nCONFIG_LOG_LEVEL=2\n"), 1);
    const std::vector<std::string> after = LogTexts();
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[after.size() - 2], "CONFIG_LOG_LEVEL: 2");
    EXPECT_EQ(after.back(), "Profile.cfg read 2 items.");
}

TEST_F(ProfileTest, LinesBeforeALoadingKeyAreLost) {
    Folders.ConfigLoaded = 0;
    // Neither an incomplete PILOT line nor CABINPCT marks the configuration
    // loaded: the echo and the pilot line are lost, the closing line is not.
    ASSERT_EQ(ReadLines("PILOT=7,A N OTHER,1\nCABINPCT=3\n"), 1);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"Profile.cfg read 1 items."});
    EXPECT_EQ(Folders.ConfigLoaded, 1);

    // BACKGROUND marks it loaded as it is taken, so its own echo is kept.
    Folders.ConfigLoaded = 0;
    // A finished read leaves echoing off for later ones, so it is switched on again; otherwise the
    // CABINPCT echo would be missing for that reason.
    Options.DontDisplayConfig = 0;
    ASSERT_EQ(ReadLines("BACKGROUND=0\nCABINPCT=3\n"), 1);
    const std::vector<std::string> logged = LogTexts();
    ASSERT_GE(logged.size(), 3u);
    const std::vector<std::string> tail(logged.end() - 3, logged.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Background: 0", "CABINPCT: 3", "Profile.cfg read 2 items."}));
}

TEST_F(ProfileTest, MissingFile) {
    // Until the configuration counts as loaded, log lines can be lost, and the error line is what
    // this test looks for.
    Folders.ConfigLoaded = 1;
    EXPECT_EQ(ReadProfile("nothing.cfg"), -1);
    EXPECT_EQ(LogTexts().back(), "ERROR: CFG file not found (C:\\FSX\\Skyhollow\\Config\\nothing.cfg)");
}

TEST_F(ProfileTest, WriterOrderAndRoundTrip) {
    // Without this option the writer leaves out the BRAKE_ lines, so the written file depends on
    // it.
    Options.EnableOrvoBrakes = 1;
    WriteText(ProfilePath, Fixture("profile_full.cfg"));
    ASSERT_EQ(ReadProfile("profile.cfg"), 1);
    ASSERT_EQ(WriteCfg("written.cfg"), 1);
    const std::string golden = Fixture("profile_written.cfg");
    EXPECT_EQ(ReadText("C:\\FSX\\Skyhollow\\Config\\written.cfg"), golden);
    EXPECT_STREQ(Profile.AltMetarData, "D:\\Weather2");  // kept in memory, never written
    EXPECT_STREQ(Options.Wxsite1, "wx.example.org");

    // What the writer wrote reads back to the same file.
    ResetProfileState();
    ResetSimKind();
    // With the profile and simulator state cleared, the second file has to be built from what this
    // read brings in and not from values left in memory. Options is not reset here.
    ASSERT_EQ(ReadProfile("written.cfg"), 1);
    ASSERT_EQ(WriteCfg("again.cfg"), 1);
    EXPECT_EQ(ReadText("C:\\FSX\\Skyhollow\\Config\\again.cfg"), golden);
}

TEST_F(ProfileTest, WriterKeepsBrakeThousandthsExact) {
    // n / 1000 * 1000 falls just short of n for these; truncation would lose one.
    Options.EnableOrvoBrakes = 1;
    ASSERT_EQ(ReadLines("BRAKE_ADD_SCRUB=1001\nBRAKE_BLEED_FAN=1003\nBRAKE_BLEED_BRAKE=1019\n"), 1);
    ASSERT_EQ(WriteCfg("written.cfg"), 1);
    const std::string text = ReadText("C:\\FSX\\Skyhollow\\Config\\written.cfg");
    // Cutting off the fraction would write 1000 here instead of 1001.
    EXPECT_NE(text.find("BRAKE_ADD_SCRUB=1001\n"), std::string::npos);
    EXPECT_NE(text.find("BRAKE_BLEED_FAN=1003\n"), std::string::npos);
    EXPECT_NE(text.find("BRAKE_BLEED_BRAKE=1019\n"), std::string::npos);
}

TEST_F(ProfileTest, WriterFallsBackOnBuiltInDispatchersAndPilot) {
    struct Case {
        int dispatchers;
        int releaseMark;
        int written;
        bool builtIn;
    };
    // With no release mark, up to 10 dispatchers are replaced by the 10 built-in ones, so 5 and 10
    // both write 10, and 11 is the first count that is kept. With the mark set, even 5 are written
    // as they are.
    const Case cases[] = {{5, 0, 10, true}, {10, 0, 10, true}, {11, 0, 11, false}, {5, 1, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dispatchers) + " mark " + std::to_string(c.releaseMark));
        ResetProfileState();
        for (int i = 0; i < c.dispatchers; ++i)
            std::snprintf(Profile.Dispatchers[i], 64, "X. DISP%d", i);
        Profile.DispatcherCount = c.dispatchers;
        Profile.ReleaseIssueMark = c.releaseMark;
        ASSERT_EQ(WriteCfg("profile.cfg"), 1);
        std::vector<std::string> disp, pilots;
        for (const std::string& l : SplitLines(ReadText(ProfilePath))) {
            if (l.rfind("DISPATCHER=", 0) == 0) disp.push_back(l.substr(11));
            if (l.rfind("PILOT=", 0) == 0) pilots.push_back(l);
        }
        ASSERT_EQ(static_cast<int>(disp.size()), c.written);
        EXPECT_EQ(disp[0], c.builtIn ? BuiltinDispatchers[0] : "X. DISP0");
        // No pilot is added in these cases. The built-in pilot line fills the gap unless the
        // release mark is set, and then no PILOT line is written.
        if (c.releaseMark) {
            EXPECT_TRUE(pilots.empty());
        } else {
            EXPECT_EQ(pilots, std::vector<std::string>{"PILOT=1," + std::string(DefaultPilotName) +
                                                        ",1,0,19930121,15,3,3"});
        }
    }
}

TEST_F(ProfileTest, WriterDerivesSupportsAndSkipsShortRoots) {
    struct Case {
        int version, steam, p3d, msfs, supports;
    };
    // The code is worked out from four fields: version 9 gives 1, plain version 10 gives 10, Steam
    // 11, MSFS 30, and P3D versions 1, 3, 4 and 5 give 20 to 23. A combination without a code,
    // such as P3D 7, is written as 0. Reading SUPPORTS=22 goes the other way and sets P3D 4.
    const Case cases[] = {{9, 0, 0, 0, 1},   {10, 0, 0, 0, 10}, {10, 1, 0, 0, 11}, {10, 0, 1, 0, 20},
                          {10, 0, 3, 0, 21}, {10, 0, 4, 0, 22}, {10, 0, 5, 0, 23}, {10, 0, 0, 1, 30},
                          {10, 0, 7, 0, 0},  {0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        ResetSimKind();
        Sim.SimVersion = Sim.InterfaceKind = c.version;
        Sim.Steam = c.steam;
        Sim.P3dVersion = c.p3d;
        Sim.Msfs = c.msfs;
        ASSERT_EQ(WriteCfg("profile.cfg"), 1);
        const std::string text = ReadText(ProfilePath);
        // The semicolon line before and the line break after pin down the whole number, so 1
        // cannot match 10 or 11.
        EXPECT_NE(text.find(";\nSUPPORTS=" + std::to_string(c.supports) + "\n"), std::string::npos) << c.supports;
    }
    EXPECT_NE(ReadText(ProfilePath).find("FSROOT=C:\\FSX\\\nSOROOT=C:\\FSX\\\nMRROOT=C:\\FSX\\\n"), std::string::npos);

    // The MSFS table folder lives in the product folder.
    Sim.Msfs = 1;
    // An empty root is not written as it is; under MSFS it is replaced by the MR folder below the
    // product folder and not by the simulator root.
    Profile.MrRoot[0] = '\0';
    ASSERT_EQ(WriteCfg("profile.cfg"), 1);
    EXPECT_NE(ReadText(ProfilePath).find("MRROOT=C:\\FSX\\Skyhollow\\MR\\\n"), std::string::npos);
    EXPECT_EQ(ReadText(ProfilePath).find("BRAKE_"), std::string::npos);  // only with the brake option
}

TEST_F(ProfileTest, WriteFailures) {
    Folders.ConfigLoaded = 1;
    // A folder that bears the file's name cannot be opened for writing, which forces the failure.
    std::filesystem::create_directory(Host("C:\\FSX\\Skyhollow\\Config\\blocked.cfg"));
    EXPECT_EQ(WriteCfg("blocked.cfg"), -1);
    EXPECT_EQ(LogTexts().back(), "ERROR: Base CFG not written (C:\\FSX\\Skyhollow\\Config\\blocked.cfg)");
    std::filesystem::remove_all(Host("C:\\FSX\\Skyhollow\\Config"));
    EXPECT_EQ(WriteCfg("profile.cfg"), -1);
}

TEST_F(ProfileTest, PilotLookups) {
    // 65541 is 65536 + 5, so its low 16 bits equal id 5 and the first two pilots collide.
    const int ids[] = {5, 65541, 9};
    const char* names[] = {"First", "Second", "Third"};
    for (int i = 0; i < 3; ++i) {
        Pilots.Pilots[i].Id = ids[i];
        scpy(Pilots.Pilots[i].Name, 40, names[i]);
    }
    Pilots.Count = 3;
    Pilots.CurrentId = 5;
    GetPilotName();
    EXPECT_STREQ(Pilots.CurrentName, "Second");  // the last match by the low 16 bits
    EXPECT_EQ(FindPilot(65541), 1);
    EXPECT_EQ(FindPilot(77), -1);

    // The full table: the slot at the count is outside the table and not looked at.
    for (int i = 0; i < PilotMax; ++i) Pilots.Pilots[i].Id = 100 + i;
    Pilots.Count = PilotMax;
    // The slots hold ids 100 to 100 + PilotMax - 1, so this id is one past the last and matches
    // none of them.
    Pilots.CurrentId = 100 + PilotMax;
    GetPilotName();
    // The name found earlier, Second, must be cleared when there is no match.
    EXPECT_STREQ(Pilots.CurrentName, "");
}
