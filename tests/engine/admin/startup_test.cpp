/*
 * Runs InitializeInterface against an emulated Windows, whose folders, registry and dialog answers
 * the tests supply, and checks which simulator and root folder it settles on. A test lays out the
 * product tree and enters a current folder, then names registry entries, drops executables or
 * queues answers, and only then starts the interface. Results are read from the globals Sim,
 * Folders and AdminStart, from the log and from the record of dialogs shown. Those globals outlive
 * one start, so a test that starts more than once resets what would carry over. Two tests skip the
 * start and feed the configuration reader or the folder list directly.
 */
#include <string>
#include <vector>

#include "engine/admin/startup.h"
#include "engine/core/core_env.h"
#include "engine/state/adminstart.h"
#include "platform/win/shell.h"

namespace {

// Neither key names a simulator, so the start has to find one by registry, executable or question.
// The three backslashes before the n are one literal backslash and a line end: LOGROOT's value
// ends in a backslash.
const char ProfileNoSim[] = "LOGROOT=Skyhollow\\Data\\\nDISPATCHER=A. B\n";

class AdminStartupTest : public CoreEnv {
protected:
    void SetUp() override {
        CoreEnv::SetUp();
        // AdminStart is a global whose folder list is appended to, so entries of an earlier test
        // would be counted in this one.
        ResetAdminStart();
    }
    // The product tree in C:\FSX, run from there.
    void StartIn(const char* cwd = "C:\\FSX") {
        ProductTree();
        // Tests call StartIn again within one run, so the root the previous start reached is
        // emptied first.
        Folders.RootFolder[0] = '\0';
        WriteText("C:\\FSX\\Skyhollow\\Config\\profile.cfg", ProfileNoSim);
        MakeDir(cwd);
        // The folder must exist before it can become the current one. A failed ASSERT leaves only
        // this helper; the calling test goes on.
        ASSERT_EQ(win::SetCurrentDirectory(cwd), 1);
    }
    // One line per entry: the key path, a backslash, the value name, "=" and the data. A line
    // without "=" gives a key that exists but holds no value.
    void Registry(const std::string& lines) {
        const std::filesystem::path file = d / "registry.txt";
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the registry is pointed at the file.
        std::ofstream(file) << lines;
        win::SetRegistryFile(file.string());
    }
    // Joins each dialog to "caption | text", so that a whole sequence, its order included, can be
    // compared at once.
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        for (const win::DialogRecord& r : win::DialogLog()) out.push_back(r.caption + " | " + r.text);
        return out;
    }
    std::vector<std::string> SimObjectFolders() const {
        std::vector<std::string> out;
        for (int i = 0; i < AdminStart.AddOnFolderCount; ++i) out.push_back(AdminStart.AddOnFolderList[i]);
        return out;
    }
    // The length is passed on its own because UTF-16 text is full of zero bytes that would end a C
    // string.
    int Read(const std::string& bytes) {
        return ReadSimConfigurationText(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
    // Byte-order mark FF FE, then each character as its low byte and a zero: "ab" becomes FF FE 61
    // 00 62 00. That holds for the plain ASCII used here.
    static std::string Utf16(const std::string& ansi) {
        std::string out = "\xFF\xFE";
        for (char ch : ansi) {
            out.push_back(ch);
            out.push_back('\0');
        }
        return out;
    }
};

const char FsxAppPath[] = "HKCU\\Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0\\AppPath=c:\\fsx\n";

} // namespace

TEST_F(AdminStartupTest, RegistryEntryEqualToTheCurrentFolderSettlesTheRoot) {
    StartIn();
    Registry(FsxAppPath);
    InitializeInterface(1);
    EXPECT_TRUE(Logged("FSX detected in C:\\FSX\\ via registry entry."));
    EXPECT_TRUE(Logged("Root Folder is FSX"));
    EXPECT_TRUE(Logged("Administrator 1.8.3 Initializing"));
    EXPECT_EQ(Sim.SimVersion, 10);
    EXPECT_EQ(Sim.InterfaceKind, 10);
    EXPECT_EQ(Sim.Steam, 0);
    EXPECT_STREQ(Folders.RootFolder, "C:\\FSX\\");
    EXPECT_STREQ(AdminStart.CurrentFolder, "C:\\FSX");
    // The registry match settles the simulator, so no question may appear.
    EXPECT_TRUE(Captions().empty());
}

// Paths on D: differ from the current folder C:\FSX, so no row detects a simulator and the stored
// path alone is checked. Rows 1 and 2 share a slot: row 2 expects it empty, and a path left from
// row 1 would fail it.
TEST_F(AdminStartupTest, InstallKeyFallbacks) {
    struct Case {
        std::string registry;
        int index;
        const char* path;
    } cases[] = {
        // FSX: the machine's SetupPath only when the user's key is missing.
        {"HKLM\\Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0\\SetupPath=d:\\fsx\n", SIMPATH_FSX,
         "D:\\FSX\\"},
        {"HKCU\\Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0\n"
         "HKLM\\Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0\\SetupPath=d:\\fsx\n",
         SIMPATH_FSX, ""},
        // Prepar3D v4: the machine's key whenever the user's gave no path.
        {"HKCU\\Software\\Lockheed Martin\\Prepar3D v4\n"
         "HKLM\\Software\\Lockheed Martin\\Prepar3D v4\\AppPath=d:\\p3d4\n",
         SIMPATH_P3D4, "D:\\P3D4\\"},
        {"HKLM\\Software\\Lockheed Martin\\Prepar3D v2\\SetupPath=d:\\p3d2\n", SIMPATH_P3D2, "D:\\P3D2\\"},
        {"HKCU\\Software\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0\\EXE Path=d:\\fs9\n", SIMPATH_FS9,
         "D:\\FS9\\"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.registry);
        StartIn();
        Registry(k.registry);
        // One "no" for each of the eight simulator questions.
        win::PushAnswers("no,no,no,no,no,no,no,no");
        InitializeInterface(1);
        EXPECT_STREQ(Folders.SimPaths[k.index], k.path);
        ResetLogState();
        win::ClearDialogLog();
    }
}

// Both entries name the current folder. The FS9 match replaces the FSX one, and only the match
// that stands in the end is logged.
TEST_F(AdminStartupTest, LaterRegistryMatchWins) {
    StartIn();
    Registry(std::string(FsxAppPath) +
             "HKCU\\Software\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0\\EXE Path=C:\\FSX\n");
    InitializeInterface(1);
    EXPECT_EQ(Sim.SimVersion, 9);
    EXPECT_TRUE(Logged("FS9 detected in C:\\FSX\\ via registry entry."));
    EXPECT_FALSE(Logged("FSX detected in C:\\FSX\\ via registry entry."));
}

// The executables are written empty, so the file name alone decides.
TEST_F(AdminStartupTest, ExecutablesInTheCurrentFolder) {
    struct Case {
        const char* exe;
        int type;
        int steam;
        int p3d;
        const char* line;
    } cases[] = {
        {"PREPAR3D.EXE", 10, 0, 3, "P3D(3) detected in C:\\FSX\\ via EXE."},
        {"FSXSECONFIG.EXE", 10, 1, 0, "FSXSE detected in C:\\FSX\\ via EXE."},
        {"FSX.EXE", 10, 0, 0, "FSX detected in C:\\FSX\\ via EXE."},
        {"FS9.EXE", 9, 0, 0, "FS9 detected in C:\\FSX\\ via EXE."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.exe);
        // Without this the Steam flag set by the FSXSECONFIG.EXE row would still stand in the
        // FSX.EXE row, which expects 0.
        ResetSimKind();
        StartIn();
        WriteText(std::string("C:\\FSX\\") + k.exe, "");
        InitializeInterface(1);
        EXPECT_EQ(Sim.SimVersion, k.type);
        EXPECT_EQ(Sim.Steam, k.steam);
        EXPECT_EQ(Sim.P3dVersion, k.p3d);
        EXPECT_TRUE(Logged(k.line));
        EXPECT_TRUE(Captions().empty());
        // The next row must find its own executable only. Removing a file that is not there is no
        // error, so P3dInfo.cfg can be removed for every row.
        std::filesystem::remove(Host(std::string("C:\\FSX\\") + k.exe));
        std::filesystem::remove(Host("C:\\FSX\\Skyhollow\\Config\\P3dInfo.cfg"));
        ResetLogState();
    }
}

// No answers are queued; the questions then count as answered with no, and all eight are asked.
TEST_F(AdminStartupTest, EightQuestionsInOrderAndNoToAllKeepsTheRootReached) {
    StartIn();
    InitializeInterface(1);
    const std::vector<std::string> expected = {
        "Simulator not found - 1/8 | Are you using MSFS (MSFS 2020)?",
        "Simulator not found - 2/8 | Are you using P3D (Version 5)?",
        "Simulator not found - 3/8 | Are you using P3D (Version 4)?",
        "Simulator not found - 4/8 | Are you using FSX (Boxed)?",
        "Simulator not found - 5/8 | Are you using FSX (Steam Edition)?",
        "Simulator not found - 6/8 | Are you using P3D (Version 3)?",
        "Simulator not found - 7/8 | Are you using P3D (Version 2)?",
        "Simulator not found - 8/8 | Are you using FS9?",
    };
    EXPECT_EQ(Captions(), expected);
    EXPECT_EQ(Sim.SimVersion, 0);
    // The configuration was found in the current folder: that root stays.
    EXPECT_STREQ(Folders.RootFolder, "C:\\FSX\\");
    EXPECT_FALSE(Logged("Administrator 1.8.3 Initializing"));
}

TEST_F(AdminStartupTest, AnsweredSimulatorWithoutPathAsksForTheExecutable) {
    StartIn();
    WriteText("D:\\Sim\\fsx.exe", "");
    // Three times no, yes to question 4/8, then the file picked in the dialog that follows. The
    // root becomes that file's folder.
    win::PushAnswers("no,no,no,yes,file:D:\\Sim\\fsx.exe");
    InitializeInterface(1);
    EXPECT_EQ(Sim.SimVersion, 10);
    EXPECT_STREQ(Folders.RootFolder, "D:\\Sim\\");
    EXPECT_TRUE(Logged("Simulator specified in D:\\Sim\\"));
    EXPECT_TRUE(Logged("Root Folder is Sim"));
}

TEST_F(AdminStartupTest, SteamEditionQuestionAndDualInstall) {
    StartIn();
    Registry("HKCU\\Software\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0\\AppPath=c:\\fsx\n");
    // Found through the registry: no Steam flag.
    InitializeInterface(1);
    EXPECT_TRUE(Logged("FSXSE detected in C:\\FSX\\ via registry entry."));
    EXPECT_EQ(Sim.Steam, 0);

    ResetSimKind();
    ResetLogState();
    // The second start leaves the current folder, so the registry path C:\FSX no longer matches
    // and the questions come up. The fifth is the Steam one, and its yes takes the root from the
    // registry path without asking for a file.
    StartIn("C:\\Other");
    win::SetAppDataFolder("C:\\AppData");
    WriteText("C:\\AppData\\MICROSOFT\\FSX-SE\\FSX_SE.CFG", "");
    win::PushAnswers("no,no,no,no,yes");
    InitializeInterface(1);
    // FSX_SE.CFG in its own FSX-SE folder is what makes this a dual install, told by 2.
    EXPECT_EQ(Sim.Steam, 2);
    EXPECT_STREQ(Folders.RootFolder, "C:\\FSX\\");
    EXPECT_TRUE(Logged("FSX/FSXSE Dual Install Location Detected"));
    // The folder is global to the platform layer and would reach later tests.
    win::SetAppDataFolder("");
}

TEST_F(AdminStartupTest, ConfigurationInAnsiAndUtf16GivesTheSameFolders) {
    LogReady();
    // Nine lines, the blank one counted. Three paths are kept: Addons\Traffic does not lie under
    // SimObjects, and SIMO is not a SimObjectPaths key. Kept paths are put in upper case and
    // closed with a backslash.
    const std::string cfg =
        "[Main]\r\nUser Objects=Airplane\r\n\r\n[SimObjects]\r\nSimObjectPaths.0=SimObjects\\Airplanes\r\n"
        "SimObjectPaths.1=SimObjects\\Rotorcraft\r\nSimObjectPaths.2=Addons\\Traffic\r\n"
        "SimObjectPaths.3=SimObjects\\Boats\r\nSIMO=SimObjects\\Short\r\n";
    const std::vector<std::string> expected = {"SIMOBJECTS\\AIRPLANES\\", "SIMOBJECTS\\ROTORCRAFT\\",
                                               "SIMOBJECTS\\BOATS\\"};
    EXPECT_EQ(Read(cfg), 9);
    EXPECT_EQ(SimObjectFolders(), expected);
    ResetAdminStart();
    Read(Utf16(cfg));
    EXPECT_EQ(SimObjectFolders(), expected);
    EXPECT_TRUE(Logged("Simulator's CFG file is Unicode."));
    EXPECT_TRUE(Logged("SimObject Path Added: SIMOBJECTS\\BOATS\\"));
    // Its empty line is traced only above level 2.
    EXPECT_FALSE(Logged("Null Line!"));
    Profile.ConfigLogLevel = 3;
    ResetAdminStart();
    Read(Utf16(cfg));
    EXPECT_TRUE(Logged("Null Line!"));

    // Through the file, both encodings.
    ResetAdminStart();
    WriteText("C:\\AppData\\FSX.CFG", Utf16(cfg));
    EXPECT_EQ(ReadSimConfiguration("C:\\AppData\\FSX.CFG"), 9);
    EXPECT_EQ(SimObjectFolders(), expected);
    EXPECT_TRUE(Logged("Configuration Closed - 9 lines read."));
    EXPECT_EQ(ReadSimConfiguration("C:\\AppData\\missing.CFG"), -1);
}

// Refused additions return false and leave the count alone. Only the first is logged, so a long
// configuration cannot flood the log.
TEST_F(AdminStartupTest, FullSimObjectListRefusesAndLogsOnce) {
    LogReady();
    for (int i = 0; i < AddOnFolderMax; ++i) ASSERT_TRUE(AddSimObjectFolder(("SIMOBJECTS\\F" + std::to_string(i)).c_str()));
    EXPECT_FALSE(AddSimObjectFolder("SIMOBJECTS\\X"));
    EXPECT_FALSE(AddSimObjectFolder("SIMOBJECTS\\Y"));
    EXPECT_EQ(AdminStart.AddOnFolderCount, AddOnFolderMax);
    EXPECT_TRUE(Logged("SimObject path list full, not added: SIMOBJECTS\\X"));
    EXPECT_FALSE(Logged("SimObject path list full, not added: SIMOBJECTS\\Y"));
    // F255 is still in its place: a refused folder did not overwrite it.
    EXPECT_STREQ(AdminStart.AddOnFolderList[255], "SIMOBJECTS\\F255\\");
}

// Argument 0, unlike the 1 of the other tests, is checked to go on to the configuration, the voice
// packs, the title and the aircraft scan. Of the sound entries only folders starting with
// upper-case FO_ or FA_ count, and the name is what follows: fo_lower and the plain file FO_File
// are left out.
TEST_F(AdminStartupTest, FullModeReadsTheConfigurationVoicePacksAndTitle) {
    StartIn();
    Registry(FsxAppPath);
    // This option is what makes the start scan for aircraft, seen below in the log line and in
    // FleetLoaded.
    WriteText("C:\\FSX\\Skyhollow\\Config\\options.cfg", "AUTOSCAN_AIRCRAFT_ON_START=1\n");
    win::SetAppDataFolder("C:\\AppData");
    WriteText("C:\\AppData\\MICROSOFT\\FSX\\FSX.CFG", "[SimObjects]\nSimObjectPaths.0=SimObjects\\Airplanes\n");
    MakeDir("C:\\FSX\\Skyhollow\\sound\\FO_Jane");
    MakeDir("C:\\FSX\\Skyhollow\\sound\\FA_Sam");
    MakeDir("C:\\FSX\\Skyhollow\\sound\\fo_lower");
    WriteText("C:\\FSX\\Skyhollow\\sound\\FO_File", "");
    InitializeInterface(0);
    EXPECT_TRUE(Logged("Simulator Version=10 MSFS=0 P3D=0 Steam=0"));
    ASSERT_EQ(AdminStart.AddOnFolderCount, 1);
    EXPECT_STREQ(AdminStart.AddOnFolderList[0], "SIMOBJECTS\\AIRPLANES\\");
    EXPECT_STREQ(AdminStart.Title, "Skyhollow 1.8.3 Administrator - FSX");
    ASSERT_EQ(AdminStart.FirstOfficerCount, 1);
    EXPECT_STREQ(AdminStart.FirstOfficers[0], "Jane");
    ASSERT_EQ(AdminStart.AttendantCount, 1);
    EXPECT_STREQ(AdminStart.Attendants[0], "Sam");
    EXPECT_TRUE(Logged("Scanning for all aircraft in: C:\\FSX\\SimObjects\\Airplanes"));
    EXPECT_EQ(AdminStart.FleetLoaded, 1);
    EXPECT_TRUE(Logged("Completed InitializeInterface()"));
    win::SetAppDataFolder("");
}
