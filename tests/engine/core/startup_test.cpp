/*
 * Simulates a product installation and checks how the program works out its root folder and
 * simulator at startup. Tests build a folder tree, a profile and a text registry, then queue
 * dialog answers and call FindSimulator. The outcome is read from the Folders and Sim globals, the
 * dialog record and the log, whose line order matters in several tests. Profile settings come
 * first, then registry paths, executables and questions to the user are exercised in turn. The
 * remaining tests cover profile loading and writing, folder access, the file browser and the
 * documents folder.
 */
#include <string>
#include <vector>

#include "engine/core/profile.h"
#include "engine/core/startup.h"
#include "engine/core/core_env.h"
#include "platform/win/shell.h"

namespace {

// SUPPORTS=22 is what settles the simulator in the tests that use this text; the next constant
// leaves that line out, so detection has to run.
const char Profile22[] = "LOGROOT=Skyhollow\\Data\\\nSUPPORTS=22\nDISPATCHER=A. B\nPILOT=1,Jordan Avery,1,0,19850412,15,3,3\n";
const char ProfileNoSim[] = "LOGROOT=Skyhollow\\Data\\\nDISPATCHER=A. B\n";

class StartupTest : public CoreEnv {
protected:
    // The product tree in C:\FSX with the program run from its bin folder.
    void StartFrom(const char* cwd, const char* profile) {
        ProductTree();
        // An empty root makes the code under test work the folder out from the current directory
        // instead of keeping a value from the fixture.
        Folders.RootFolder[0] = '\0';
        if (profile) WriteText("C:\\FSX\\Skyhollow\\Config\\profile.cfg", profile);
        MakeDir(cwd);
        // A failed ASSERT in a helper returns from the helper alone, so the calling test would
        // still go on after it.
        ASSERT_EQ(win::SetCurrentDirectory(cwd), 1);
    }
    // Each line holds a full key path, the value name, an equals sign and the data. The lines go
    // to a file in the test's own directory, which then serves as the registry.
    void Registry(const std::string& lines) {
        const std::filesystem::path file = d / "registry.txt";
        std::ofstream(file) << lines;
        win::SetRegistryFile(file.string());
    }
    // Joining caption and text lets one vector comparison check wording, number and order of the
    // dialogs.
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        for (const win::DialogRecord& r : win::DialogLog()) out.push_back(r.caption + " | " + r.text);
        return out;
    }
    // Index of a log text, -1 when absent.
    int LogIndex(const std::string& text) const {
        const std::vector<std::string> lines = LogTexts();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == text) return static_cast<int>(i);
        return -1;
    }
};

} // namespace

TEST_F(StartupTest, ProfileSupportsSettleTheSimulatorWithoutDetection) {
    StartFrom("C:\\FSX\\Skyhollow\\bin", Profile22);
    // The registry entry and the executable are decoys. Had detection used them, the log would
    // hold an FSX line and SimPaths an entry, both ruled out below.
    Registry("HKLM\\Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0\\SetupPath=C:\\FSX\n");
    WriteText("C:\\FSX\\fsx.exe", "");
    FindSimulator();
    EXPECT_STREQ(Folders.RootFolder, "C:\\FSX\\");
    EXPECT_EQ(Sim.SimVersion, 10);
    EXPECT_EQ(Sim.InterfaceKind, 10);
    // Version 4 comes from the profile's 22 alone, as nothing else in this setup mentions P3D.
    EXPECT_EQ(Sim.P3dVersion, 4);
    for (int i = 0; i < 7; ++i) EXPECT_STREQ(Folders.SimPaths[i], "") << "registry read for " << i;
    EXPECT_TRUE(win::DialogLog().empty());
    EXPECT_STREQ(Folders.RootFolderName, "FSX");
    const int loaded = LogIndex("Configuration Loaded");
    const int init = LogIndex("VEXU.EXE 1.8.3 (" + std::string(BuildDate) + " " + BuildTime + ") Initializing");
    const int options = LogIndex("LoadOptions-1");
    const int rootName = LogIndex("Root Folder is FSX");
    // Presence is checked first, because the -1 of a missing line would make the later comparison
    // pass too easily.
    EXPECT_GE(loaded, 0);
    EXPECT_GT(init, loaded);
    EXPECT_GT(options, init);
    EXPECT_GT(rootName, options);
    EXPECT_EQ(LogIndex("FSX detected in C:\\FSX\\ via EXE."), -1);
}

TEST_F(StartupTest, RegistryInstallPaths) {
    struct Case {
        const char* registry;
        const char* note;  // nullptr: nothing matches the root
        int simVersion, steam, p3d;
    };
    // The paths vary on purpose: lower case, with and without a closing backslash, under both
    // hives and with three value names. Each must still match the root C:\FSX\. Prepar3D v2 is
    // recorded as P3dVersion 1, while v4 is recorded as 4.
    const Case cases[] = {
        {"HKLM\\Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0\\SetupPath=c:\\fsx\n",
         "FSX detected in C:\\FSX\\ via registry entry.", 10, 0, 0},
        {"HKCU\\Software\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0\\AppPath=C:\\FSX\\\n",
         "FSXSE detected in C:\\FSX\\ via registry entry.", 10, 1, 0},
        {"HKLM\\Software\\Lockheed Martin\\Prepar3D v2\\SetupPath=C:\\FSX\n",
         "P3D2 detected in C:\\FSX\\ via registry entry.", 10, 0, 1},
        {"HKLM\\Software\\Lockheed Martin\\Prepar3D v4\\AppPath=C:\\FSX\n",
         "P3D4 detected in C:\\FSX\\ via registry entry.", 10, 0, 4},
        {"HKCU\\Software\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0\\EXE Path=C:\\FSX\n",
         "FS9 detected in C:\\FSX\\ via registry entry.", 9, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registry);
        // GoogleTest calls these two once per test, so the loop calls them itself to give each row
        // a fresh log, tree and set of globals.
        TearDown();
        SetUp();
        StartFrom("C:\\FSX\\Skyhollow\\bin", ProfileNoSim);
        Registry(c.registry);
        FindSimulator();
        EXPECT_EQ(Sim.SimVersion, c.simVersion);
        EXPECT_EQ(Sim.Steam, c.steam);
        EXPECT_EQ(Sim.P3dVersion, c.p3d);
        EXPECT_STREQ(Folders.RootFolder, "C:\\FSX\\");
        const int note = LogIndex(c.note);
        EXPECT_GE(note, 0);
        // The two lines must be neighbours, so no further detection step may log anything between
        // them.
        EXPECT_EQ(LogIndex("Root Folder is FSX"), note + 1);
        EXPECT_TRUE(win::DialogLog().empty());
    }
}

TEST_F(StartupTest, KeysAndFallbacksOfTheRegistry) {
    StartFrom("C:\\FSX\\Skyhollow\\bin", ProfileNoSim);
    // These paths lie on D: while the root is C:\FSX\, so none of them settles the simulator. They
    // are still stored, in upper case and with a closing backslash: d:\steam\fsx becomes
    // D:\STEAM\FSX\.
    Registry("HKCU\\Software\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0\\AppPath=d:\\steam\\fsx\n"
             "HKLM\\Software\\Lockheed Martin\\Prepar3D v3\\SetupPath=D:\\P3D3\n"
             "HKLM\\Software\\Lockheed Martin\\Prepar3D v5\\AppPath=D:\\P3D5\n"
             "HKLM\\Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0\\Other=x\n");
    FindSimulator();
    EXPECT_STREQ(Folders.SimPaths[SIMPATH_FSXSE], "D:\\STEAM\\FSX\\");
    EXPECT_STREQ(Folders.SimPaths[SIMPATH_FSX], "");  // the key opens without the value
    EXPECT_STREQ(Folders.SimPaths[SIMPATH_P3D2], "");
    EXPECT_STREQ(Folders.SimPaths[SIMPATH_P3D3], "D:\\P3D3\\");
    EXPECT_STREQ(Folders.SimKeys[SIMPATH_P3D3], "Software\\Lockheed Martin\\Prepar3D v3");
    // The key name is filled in even though the registry holds no entry for this version, so a set
    // key does not mean that a path was found.
    EXPECT_STREQ(Folders.SimKeys[SIMPATH_P3D2], "Software\\Lockheed Martin\\Prepar3D v2");
    EXPECT_STREQ(Folders.SimPaths[SIMPATH_P3D4], "");
    EXPECT_STREQ(Folders.SimPaths[SIMPATH_P3D5], "D:\\P3D5\\");
    EXPECT_GE(LogIndex("FSXSE-Key: D:\\STEAM\\FSX\\"), 0);
    // In this setup the HKCU entry is logged as Key and the HKLM entries as Key2, whether the
    // value was SetupPath or AppPath.
    EXPECT_GE(LogIndex("P3D3-Key2: D:\\P3D3\\"), 0);
    EXPECT_GE(LogIndex("P3D5-Key2: D:\\P3D5\\"), 0);
    EXPECT_EQ(Sim.InterfaceKind, 0);  // nothing at the root: the questions were all answered No
}

TEST_F(StartupTest, ExecutablesInTheRoot) {
    struct Case {
        const char* exe;
        std::string answers;
        const char* note;
        int simVersion, steam, p3d;
    };
    // The name Prepar3D.exe does not tell the version, so the answers decide: yes to the second
    // question gives 4, and three refusals leave 1. The other executables need no answer.
    const Case cases[] = {
        {"fsx.exe", "", "FSX detected in C:\\FSX\\ via EXE.", 10, 0, 0},
        {"FSXSEConfig.exe", "", "FSXSE detected in C:\\FSX\\ via EXE.", 10, 1, 0},
        {"fs9.exe", "", "FS9 detected in C:\\FSX\\ via EXE.", 9, 0, 0},
        {"Prepar3D.exe", "no,yes", "P3D(4) detected in C:\\FSX\\ via EXE.", 10, 0, 4},
        {"Prepar3D.exe", "no,no,no", "P3D(1) detected in C:\\FSX\\ via EXE.", 10, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exe + (" " + c.answers));
        TearDown();
        SetUp();
        StartFrom("C:\\FSX\\Skyhollow\\bin", ProfileNoSim);
        WriteText(std::string("C:\\FSX\\") + c.exe, "");
        // Answers are queued before FindSimulator runs, because the dialogs take them while it is
        // running.
        if (!c.answers.empty()) win::PushAnswers(c.answers);
        FindSimulator();
        EXPECT_GE(LogIndex(c.note), 0);
        EXPECT_EQ(Sim.SimVersion, c.simVersion);
        EXPECT_EQ(Sim.Steam, c.steam);
        EXPECT_EQ(Sim.P3dVersion, c.p3d);
        // This allows version questions but none of the numbered "Simulator not found" ones. For
        // rows without dialogs the loop body does not run.
        for (const win::DialogRecord& r : win::DialogLog()) EXPECT_EQ(r.caption, "Prepar3d Detected");
    }
}

TEST_F(StartupTest, StartedFromTheSimulatorFolder) {
    // The current directory is the simulator folder itself, not the product's bin folder. The log
    // then says "via DLL" instead of "via EXE" for the same executable.
    StartFrom("C:\\FSX", ProfileNoSim);
    WriteText("C:\\FSX\\FSX.EXE", "");
    FindSimulator();
    // The first copy keeps the directory as set, and the second has the closing backslash.
    EXPECT_STREQ(Folders.CurrentDir1, "C:\\FSX");
    EXPECT_STREQ(Folders.CurrentDir2, "C:\\FSX\\");
    EXPECT_STREQ(Folders.RootFolder, "C:\\FSX\\");
    EXPECT_GE(LogIndex("FSX detected in C:\\FSX\\ via DLL."), 0);

    // From the simulator's module folder the FS2004 executable is found above it.
    TearDown();
    SetUp();
    // StartFrom works with the C:\FSX tree, so the folders and the profile for the FS9 root are
    // made by hand.
    MakeDir("C:\\FS9\\Skyhollow\\Config");
    MakeDir("C:\\FS9\\Skyhollow\\Data\\Logs");
    WriteText("C:\\FS9\\Skyhollow\\Config\\profile.cfg", ProfileNoSim);
    WriteText("C:\\FS9\\FS9.EXE", "");
    MakeDir("C:\\FS9\\Modules");
    // Modules holds no executable. The root must come out as its parent, C:\FS9\, with the last
    // folder name dropped.
    ASSERT_EQ(win::SetCurrentDirectory("C:\\FS9\\Modules"), 1);
    FindSimulator();
    EXPECT_EQ(Sim.SimVersion, 9);
    EXPECT_STREQ(Folders.RootFolder, "C:\\FS9\\");
    EXPECT_GE(LogIndex("FS9 detected in C:\\FS9\\ via DLL."), 0);
}

TEST_F(StartupTest, SevenQuestionsInOrderThenNothing) {
    StartFrom("C:\\FSX\\Skyhollow\\bin", ProfileNoSim);
    FindSimulator();
    const std::vector<std::string> expected = {
        "Simulator not found - 1/7 | Are you using FSX (Boxed)?",
        "Simulator not found - 2/7 | Are you using FSX (Steam Edition)?",
        "Simulator not found - 3/7 | Are you using P3D (Version 2)?",
        "Simulator not found - 4/7 | Are you using P3D (Version 3)?",
        "Simulator not found - 5/7 | Are you using P3D (Version 5)?",
        "Simulator not found - 6/7 | Are you using P3D (Version 4)?",
        "Simulator not found - 7/7 | Are you using FS9?",
    };
    // Comparing the full list fixes the order too, in which version 5 is asked before version 4.
    EXPECT_EQ(Captions(), expected);
    EXPECT_EQ(Sim.InterfaceKind, 0);
    // The root worked out from the bin folder survives the failed search, but options are not
    // loaded and the root name is not logged.
    EXPECT_STREQ(Folders.RootFolder, "C:\\FSX\\");
    EXPECT_EQ(LogIndex("LoadOptions-1"), -1);
    EXPECT_EQ(LogIndex("Root Folder is FSX"), -1);
}

TEST_F(StartupTest, AnsweredSimulatorWithoutInstallPathOpensTheBrowser) {
    StartFrom("C:\\FSX\\Skyhollow\\bin", ProfileNoSim);
    WriteText("D:\\Sim\\fsx.exe", "");
    // Yes goes to the first question, the boxed FSX. As no install path is known for it, the
    // browser opens and takes the file answer.
    win::PushAnswers("yes,file:D:\\Sim\\fsx.exe");
    FindSimulator();
    EXPECT_STREQ(Folders.RootFolder, "D:\\Sim\\");
    EXPECT_EQ(Sim.SimVersion, 10);
    // One question and one browser make two records, so the browser is at index 1.
    ASSERT_EQ(win::DialogLog().size(), 2u);
    EXPECT_EQ(win::DialogLog()[1].caption, "Please browse and select your simulator - FS9.EXE, FSX.EXE or PREPAR3D.EXE");
    EXPECT_GE(LogIndex("Simulator specified in D:\\Sim\\"), 0);
    EXPECT_GE(LogIndex("Root Folder is Sim"), 0);

    // A cancelled browser ends detection quietly.
    TearDown();
    SetUp();
    StartFrom("C:\\FSX\\Skyhollow\\bin", ProfileNoSim);
    // The third question, P3D version 2, gets the yes. No answer is left for the browser, which
    // counts as a cancel: three questions and one browser make four records.
    win::PushAnswers("no,no,yes");
    FindSimulator();
    // The answered version stays set although the cancel empties the root folder, so callers
    // cannot take a set version as proof of a usable root.
    EXPECT_EQ(Sim.P3dVersion, 1);
    EXPECT_STREQ(Folders.RootFolder, "");
    EXPECT_EQ(win::DialogLog().size(), 4u);
    EXPECT_EQ(LogIndex("LoadOptions-1"), -1);
}

TEST_F(StartupTest, MsfsSkipsDetection) {
    // SUPPORTS=30 selects MSFS straight from the profile. The root is still logged, but neither a
    // dialog nor the LoadOptions-1 line appears.
    StartFrom("C:\\FSX\\Skyhollow\\bin", "LOGROOT=Skyhollow\\Data\\\nSUPPORTS=30\n");
    FindSimulator();
    EXPECT_EQ(Sim.Msfs, 1);
    EXPECT_TRUE(win::DialogLog().empty());
    EXPECT_GE(LogIndex("MSFS Detected - root Folder is C:\\FSX\\"), 0);
    EXPECT_EQ(LogIndex("LoadOptions-1"), -1);
}

TEST_F(StartupTest, BaseProfileIsWrittenOutOnTheFirstRun) {
    ProductTree();
    // The extra CABINPCT line serves as a marker: finding it in profile.cfg shows that the values
    // came from base.cfg.
    std::string base = std::string(Profile22) + "CABINPCT=9\n";
    WriteText("C:\\FSX\\Skyhollow\\Config\\base.cfg", base);
    // No profile.cfg exists yet, so loading falls back to base.cfg and writes the result out as
    // the new profile.
    EXPECT_EQ(LoadCfg(), 1);
    const std::string written = ReadText("C:\\FSX\\Skyhollow\\Config\\profile.cfg");
    // FSROOT is not in the base text. It is added directly after SUPPORTS with the root of this
    // installation.
    EXPECT_NE(written.find("SUPPORTS=22\nFSROOT=C:\\FSX\\\n"), std::string::npos);
    EXPECT_NE(written.find("CABINPCT=9\n"), std::string::npos);
    EXPECT_GE(LogIndex("LoadOptions-3"), 0);

    // The written profile reads back to the same file.
    ResetProfileState();
    // Writing under another name keeps the first output for comparison. Any setting that is
    // written but not read back, or the reverse, would make the two texts differ.
    EXPECT_EQ(ReadProfile("profile.cfg"), 1);
    ASSERT_EQ(WriteCfg("check.cfg"), 1);
    EXPECT_EQ(ReadText("C:\\FSX\\Skyhollow\\Config\\check.cfg"), written);

    std::filesystem::remove(Host("C:\\FSX\\Skyhollow\\Config\\profile.cfg"));
    std::filesystem::remove(Host("C:\\FSX\\Skyhollow\\Config\\base.cfg"));
    // With both files gone there is nothing to load, which gives -1.
    EXPECT_EQ(LoadCfg(), -1);
}

TEST_F(StartupTest, FolderAccessTest) {
    ProductTree();
    EXPECT_EQ(TestFolderAccess(), 1);
    // The probe files must be gone again after a successful test, in the configuration folder as
    // well as the data folder.
    for (const char* f : {"Config\\test.cfg", "Config\\test1.cfg", "Data\\test.log", "Data\\test1.log"})
        EXPECT_FALSE(std::filesystem::exists(Host(std::string("C:\\FSX\\Skyhollow\\") + f))) << f;

    // A folder that cannot take files: its path runs through a regular file
    // (permission bits would not stop a test run as root).
    WriteText("C:\\FSX\\Skyhollow\\plain.txt", "not a folder");
    scpy(Folders.ConfigFolder, sizeof Folders.ConfigFolder, "Skyhollow\\plain.txt\\");
    EXPECT_EQ(TestFolderAccess(), -1);
    // The configuration folder is repaired before the data folder is broken, so that -11 can come
    // from the data folder alone; -1 stands for the configuration folder.
    scpy(Folders.ConfigFolder, sizeof Folders.ConfigFolder, "Skyhollow\\Config\\");
    scpy(Folders.DataFolder, sizeof Folders.DataFolder, "Skyhollow\\plain.txt\\");
    EXPECT_EQ(TestFolderAccess(), -11);
    MakeDir("D:\\Data");
    // A folder with its own drive is used as it stands, whereas the earlier relative ones were
    // taken below the root.
    scpy(Folders.DataFolder, sizeof Folders.DataFolder, "D:\\Data\\");
    EXPECT_EQ(TestFolderAccess(), 1);
}

TEST_F(StartupTest, FileBrowserAndItsErrorBox) {
    WriteText("C:\\FSX\\fsx.exe", "");
    win::PushAnswer("file:C:\\FSX\\fsx.exe");
    char chosen[260] = {};
    // The filter is a list of strings in description and pattern pairs. An empty string ends it,
    // hence the two NULs at the end of the literal.
    EXPECT_EQ(BrowseForFile(nullptr, "Pick", chosen, sizeof chosen, "*.EXE", ".EXE files\0*.EXE\0\0"), 1);
    // The caller's buffer receives the bare file name, and the folder goes to the Folders global,
    // so both are needed to rebuild the path.
    EXPECT_STREQ(chosen, "fsx.exe");
    EXPECT_STREQ(Folders.ChosenFileFolder, "C:\\FSX\\");
    ASSERT_EQ(win::DialogLog().size(), 1u);
    // For a file browser the record's type field holds the dialog flags; for the message box
    // further down it holds the box type.
    EXPECT_EQ(win::DialogLog()[0].type, 0x4u | 0x10u | 0x20u | 0x1000u | 0x80000u | 0x800000u);

    win::ClearDialogLog();
    // The single queued answer has been used up, so this second call is cancelled.
    EXPECT_EQ(BrowseForFile(nullptr, "Pick", chosen, sizeof chosen, "*.EXE", ".EXE files\0*.EXE\0\0"), 0);
    EXPECT_EQ(win::DialogLog().size(), 1u);  // the cancel shows no error box

    struct Case {
        unsigned code;
        int id;
    };
    // The rows take the edges of each code range. Codes 1 to 11 map to code plus one, so 11 gives
    // 12. The 0x1000 range continues from 13, so 0x100B gives 23. Codes just past a range, such as
    // 12 and 0x100C, fall back to 29.
    const Case cases[] = {{0xFFFF, 1},   {1, 2},       {11, 12},     {0x1001, 13}, {0x100B, 23}, {0x2001, 24},
                          {0x3001, 25},  {0x3003, 27}, {0x3004, 29}, {12, 29},     {0x100C, 29}};
    for (const Case& c : cases) EXPECT_EQ(CommDlgErrorTextId(c.code), c.id) << std::hex << c.code;
    win::ClearDialogLog();
    // Code 0 means that no error occurred, as after a plain cancel, and must not open a box.
    CommDlgErrorBox(0, nullptr);
    EXPECT_TRUE(win::DialogLog().empty());
    CommDlgErrorBox(0x3002, nullptr);
    ASSERT_EQ(win::DialogLog().size(), 1u);
    EXPECT_EQ(win::DialogLog()[0].type, win::MB_OK);
    EXPECT_FALSE(win::DialogLog()[0].text.empty());
}

TEST_F(StartupTest, DocumentsFolder) {
    win::SetDocumentsFolder("D:\\Users\\Pilot\\Documents");
    // The folder is stored without a closing backslash, unlike the root folder elsewhere in these
    // tests.
    EXPECT_EQ(GetMyDocuments(), 1);
    EXPECT_STREQ(Folders.DocumentsFolder, "D:\\Users\\Pilot\\Documents");
    win::SetDocumentsFolder("");
}
