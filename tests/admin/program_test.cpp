/*
 * Runs the Administrator's start-up against a small simulated installation and checks what it
 * leaves behind. A test lays out files with FsxInstall, queues answers for the message boxes and,
 * where the sheet opens, a script that closes it. It then calls one step, InitializeAdministrator
 * or the whole RunAdministrator, and looks at Sim, Folders, Profile, AdminStart, the log and the
 * boxes. Those are globals that survive a call, so tests with several passes reset them in
 * between. Answers are used up in order, which makes the order of the questions part of what is
 * tested.
 */
#include "admin/program.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/admin/mainwindow.h"
#include "engine/admin/shell.h"
#include "engine/admin/startup.h"
#include "engine/admin/weatherfetch.h"
#include "engine/state/profile.h"
#include "engine/core/core_env.h"
#include "engine/state/adminstart.h"
#include "engine/state/airports.h"
#include "engine/state/options.h"
#include "engine/state/simkind.h"
#include "engine/state/usernotices.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/propsheet.h"
#include "platform/win/shell.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"

namespace {

// There is no SUPPORTS line, so this profile records no simulator; the tests that want one append
// it.
const char ProfileText[] = "LOGROOT=Skyhollow\\Data\\\nDISPATCHER=A. B\n";
// A heading line that starts with a semicolon and a single airport. With this table in place the
// start-up asks nothing about the airport database.
const char Airports[] =
    ";ICAO,Lat,Long,Alt,Rwy,Hard,Tower,ILS,Name,Surface,Hard Rwy,Private,Helicopter,Military,IATA,TA,TL,"
    "Ground,Customs,New ICAO,Status,Country,Scenery,BGL,UTCO,Runways,Extra Column\n"
    "KSEA,47.4490,-122.3093,433,11901,1,1,3,Seattle-Tacoma Intl,0,11901,0,0,0,SEA,18000,180,1,1,,0,US,,,-8,\n";
// Names one of the two modules, so the check of dll.xml offers a repair and needs an answer.
const char OnlyModule[] = "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n\n"
                          "<SimBase.Document Type=\"Launch\" version=\"1,0\">\n"
                          "  <Launch.Addon>\n    <Path>Skyhollow\\bin\\Skyhollow.dll</Path>\n  </Launch.Addon>\n"
                          "</SimBase.Document>\n";
// Names both modules, which lets the check of dll.xml pass without a box; that is why FsxInstall
// uses it by default.
const char BothModules[] = "<SimBase.Document>\n<Path>Skyhollow\\bin\\Skyhollow.dll</Path>\n"
                           "<Path>Skyhollow\\bin\\Koriv.dll</Path>\n</SimBase.Document>\n";

class AdminProgramTest : public CoreEnv {
protected:
    const std::string app = "D:\\AppData";

    void SetUp() override {
        CoreEnv::SetUp();
        ResetAdminStart();
        ResetAirportState();
        ResetRunwayState();
        win::ResetUiScript();
        win::SetAppDataFolder(app);
        // The sheet callback clears these three, so they start from a known value.
        profileChanged = airlineChanged = aircraftChanged = 0;
    }
    void TearDown() override {
        win::SetAppDataFolder("");
        win::ResetUiScript();
        // A run puts AdminSheetCallback here, as ARunClearsTheWeatherCacheAndOpensTheSheet shows;
        // without this line it would stay in use for later tests.
        SheetCallbackInUse = SheetCallback;
        CoreEnv::TearDown();
    }
    // An FSX folder with the product, the program started from its bin.
    void FsxInstall(const char* dllXml = BothModules) {
        ProductTree();
        // Emptied so that a root folder found afterwards was set by the start-up and not left by
        // the product tree.
        Folders.RootFolder[0] = '\0';
        // An empty file will do, since the simulator is recognised by the name. Tests that want
        // none remove it again after this call.
        WriteText("C:\\FSX\\FSX.EXE", "");
        WriteText("C:\\FSX\\Skyhollow\\Config\\profile.cfg", ProfileText);
        WriteText("C:\\FSX\\Skyhollow\\Config\\airports.cfg", Airports);
        if (dllXml) WriteText(app + "\\Microsoft\\FSX\\dll.xml", dllXml);
        // The start-up derives the root from the current folder, so this must name the product's
        // bin. A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_EQ(win::SetCurrentDirectory("C:\\FSX\\Skyhollow\\bin"), 1);
    }
    void Registry(const std::string& lines) {
        const std::filesystem::path file = d / "registry.txt";
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before it is named as the registry.
        std::ofstream(file) << lines;
        win::SetRegistryFile(file.string());
    }
    // Keeps message boxes only; other logged dialogs, such as a folder choice, are left out of
    // counts and comparisons.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (const win::DialogRecord& r : win::DialogLog())
            if (r.kind == "messagebox") out.push_back(r.caption + " | " + r.text);
        return out;
    }
    // Compares caption and text as a whole, so a box that merely contains the words does not
    // count.
    static bool Shown(const std::string& captionAndText) {
        for (const std::string& b : Boxes())
            if (b == captionAndText) return true;
        return false;
    }
};

} // namespace

TEST_F(AdminProgramTest, CommandWordsAreComparedWholeAndCaseAsWritten) {
    struct Case {
        const char* line;
        bool word;
        int msfs;
        int supports;
    } cases[] = {
        {"msfs", true, 1, 30}, {"update", true, 0, 0}, {"MSFS", false, 0, 0},
        {"msfs ", false, 0, 0}, {"update now", false, 0, 0}, {"", false, 0, 0},
    };
    // Everything is reset for each line, because an accepted word changes globals that the next
    // line would inherit.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("'") + k.line + "'");
        ResetSimKind();
        ResetOptions();
        ResetAdminStart();
        EXPECT_EQ(ApplyCommandWord(k.line), k.word);
        EXPECT_EQ(Sim.Msfs, k.msfs);
        EXPECT_EQ(Sim.Supports, k.supports);
        // Set for both accepted words, while only "msfs" changes the simulator and its options.
        EXPECT_EQ(AdminStart.CommandWord, k.word ? 1 : 0);
        // Checked for "msfs" alone: that word must switch on every option listed here. For the
        // other lines their values are left open.
        for (int v : {Options.DisablePaxServiceCount, Options.DispatchRequiresMinFuel, Options.EnableEngineFailureInCat,
                      Options.EnableMsd, Options.EnableNewAirportIds, Options.EnablePersonalOxygen,
                      Options.HardOilTreated, Options.RespectClosedAirfields, Options.RespectCustoms,
                      Options.RespectPrivateAirfields, Options.UseTatForHazardsAloft, Options.EnableTdzNiceLanding})
            if (k.msfs) {
                EXPECT_EQ(v, 1);
            }
        // The reduced set of MSFS comes with the word.
        EXPECT_EQ(Options.MsfsOptionsForced, k.msfs);
    }
}

TEST_F(AdminProgramTest, UpdateWithoutTheFixPackEndsBeforeTheSheet) {
    FsxInstall();
    LogReady();
    // Cleared first, so that the count of one below belongs to this run.
    ResetUserNotices();
    EXPECT_EQ(RunAdministrator("update"), AdminRunEnded);
    EXPECT_TRUE(Logged("Update Flag noticed."));
    EXPECT_TRUE(Logged("Update file not found."));
    ASSERT_EQ(UserNotices.Count, 1);   // on the terminal as well
    EXPECT_STREQ(UserNotices.Lines[0], "Update file not found.");
    EXPECT_TRUE(Logged("We appear to be running from an Skyhollow Installer."));
    EXPECT_EQ(AdminShell.MainWindow, nullptr);   // the main window never opened
    // The program's entry point takes the same path and passes the early end on as exit code 1.
    EXPECT_EQ(WinMain(nullptr, nullptr, "update", 1), 1);
}

TEST_F(AdminProgramTest, StartedFromBinTheRootIsTheSimulatorFolder) {
    FsxInstall();
    // The path is in lower case and lacks the final backslash, yet it has to match the folder the
    // program runs from. The root is expected in the spelling of the current folder, with the
    // backslash added.
    Registry("HKCU\\Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0\\AppPath=c:\\fsx\n");
    ASSERT_EQ(InitializeAdministrator(), 0);
    EXPECT_STREQ(Folders.RootFolder, "C:\\FSX\\");
    EXPECT_STREQ(AdminStart.CurrentFolder, "C:\\FSX\\Skyhollow\\bin");
    EXPECT_STREQ(AdminStart.Title, "Skyhollow 1.8.3 Administrator - FSX");
    EXPECT_TRUE(Logged("FSX detected in C:\\FSX\\ via registry entry."));
    EXPECT_TRUE(Logged("GaugeSound is NOT ready!"));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(AdminProgramTest, DetectionOfTheProgram) {
    struct Case {
        const char* name;
        std::string registry;
        const char* exe;
        // Each Prepar3D version has its own question: a No followed by a Yes gives 4, and four
        // times No leaves the version at 0.
        const char* answers;
        int p3d;
        int steam;
        const char* note;
        // The message expected when no version was accepted; an empty text means that only the
        // questions are counted.
        const char* box;   // "" none
    } cases[] = {
        {"FSX and its Steam Edition both name the folder: the later wins",
         "HKCU\\Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0\\AppPath=C:\\FSX\n"
         "HKCU\\Software\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0\\AppPath=C:\\FSX\n",
         nullptr, "", 0, 0, "FSXSE detected in C:\\FSX\\ via registry entry.", ""},
        {"Prepar3D by its executable, four No answers", "", "PREPAR3D.EXE", "no,no,no,no", 0, 0,
         "P3D(0) detected in C:\\FSX\\ via EXE.", "Prepar3d Mis-detected | No valid Prepar3d version found."},
        {"Prepar3D by its executable, version 4 answered", "", "PREPAR3D.EXE", "no,yes", 4, 0,
         "P3D(4) detected in C:\\FSX\\ via EXE.", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ResetSimKind();
        // Without this, a detection line logged by an earlier row could satisfy the check for this
        // one.
        ResetLogState();
        win::ClearDialogLog();
        FsxInstall();
        // Written by FsxInstall on each pass and taken away again, so that detection rests on the
        // row's registry lines or its own executable.
        std::filesystem::remove(Host("C:\\FSX\\FSX.EXE"));
        // Nothing an earlier row left in this file may reach the next one, where the questions
        // have to be asked again.
        std::filesystem::remove(Host("C:\\FSX\\Skyhollow\\Config\\P3dInfo.cfg"));
        if (k.exe) WriteText(std::string("C:\\FSX\\") + k.exe, "");
        Registry(k.registry);
        win::PushAnswers(k.answers);
        // Detection counts as successful even when all versions were denied: SimVersion is still
        // 10, and only P3dVersion stays at 0.
        ASSERT_EQ(DetectAdminSimulator(ProgramDetection), 1);
        EXPECT_EQ(Sim.SimVersion, 10);
        EXPECT_EQ(Sim.P3dVersion, k.p3d);
        EXPECT_EQ(Sim.Steam, k.steam);
        EXPECT_TRUE(Logged(k.note));
        if (*k.box) {
            EXPECT_TRUE(Shown(k.box));
        } else {
            // One box for each question: two for the answers "no,yes", none where the registry
            // settled it.
            EXPECT_EQ(Boxes().size(), k.p3d ? 2u : 0u);
        }
        // An answer left over would mean a question was not asked, and it would slip into the next
        // row.
        EXPECT_EQ(win::PendingAnswers(), 0u);
        // Otherwise the executable would still be found in a later row.
        if (k.exe) std::filesystem::remove(Host(std::string("C:\\FSX\\") + k.exe));
    }
}

TEST_F(AdminProgramTest, RefusedModuleListRepairEndsTheProgram) {
    FsxInstall(OnlyModule);
    win::PushAnswers("no");
    EXPECT_EQ(InitializeAdministrator(), 1);
    EXPECT_TRUE(Shown("dll.xml | Skyhollow is not in dll.xml, and was prevented from automatically\n"
                      "adding itself.  Skyhollow Administrator is exiting."));
    // The title is set after the check of dll.xml, so an empty one shows that the start-up stopped
    // there.
    EXPECT_STREQ(AdminStart.Title, "");   // nothing after the check ran
    ResetLogState();
    win::PushAnswers("no");
    // The whole program must pass the refusal on and end before it opens its main window. The
    // question comes up again, so it needs a second answer.
    EXPECT_EQ(RunAdministrator(""), AdminRunEnded);
    EXPECT_EQ(AdminShell.MainWindow, nullptr);
}

TEST_F(AdminProgramTest, UnusableAirportTable) {
    // Cancel skips the rebuild; a rebuild that fails ends the program.
    FsxInstall();
    std::filesystem::remove(Host("C:\\FSX\\Skyhollow\\Config\\airports.cfg"));
    // Going on without a table is allowed: the start-up still returns 0.
    win::PushAnswers("cancel");
    EXPECT_EQ(InitializeAdministrator(), 0);
    EXPECT_TRUE(Logged("APDB-IA()"));
    ResetLogState();
    win::ClearDialogLog();
    // The ok accepts the rebuild and the no goes to the box after it; the build then counts as
    // failed, which ends the start-up.
    win::PushAnswers("ok,no");
    EXPECT_EQ(InitializeAdministrator(), 1);
    EXPECT_TRUE(Shown("Skyhollow Airport Database Check | Skyhollow was unable to Build the Airport Database and "
                      "will stop now.\n"));
}

TEST_F(AdminProgramTest, DeleteFilesByMaskDeletesOnlyMatchingPlainFiles) {
    ProductTree();
    const std::string folder = "C:\\FSX\\Skyhollow\\Data\\Metars\\";
    // Two names fit the mask "JEP_*.txt". The last one has no underscore and stays out even if
    // case is ignored.
    for (const char* f : {"JEP_KSEA.txt", "JEP_KPDX.txt", "NOAA_KSEA.txt", "jep.txt"}) WriteText(folder + f, "x");
    // Fits the mask too but is a folder, so it is neither deleted nor counted.
    MakeDir(folder + "JEP_folder.txt");
    EXPECT_EQ(DeleteFilesByMask(folder.c_str(), "JEP_*.txt"), 2);
    EXPECT_FALSE(std::filesystem::exists(Host(folder + "JEP_KSEA.txt")));
    EXPECT_TRUE(std::filesystem::exists(Host(folder + "NOAA_KSEA.txt")));
    EXPECT_TRUE(std::filesystem::is_directory(Host(folder + "JEP_folder.txt")));
    // Only the folder still matches, so the count is 0.
    EXPECT_EQ(DeleteFilesByMask(folder.c_str(), "JEP_*.txt"), 0);
    EXPECT_EQ(DeleteFilesByMask("C:\\missing\\", "*.txt"), 0);
    // Folder and mask are cut to 255 characters together.
    const std::string deep = "C:\\" + std::string(250, 'a') + "\\";
    // The folder has 3 + 250 + 1 = 254 characters and the mask 10, together 264. Cut to 255, a
    // single character of the mask is left, and nothing may be deleted.
    EXPECT_EQ(DeleteFilesByMask(deep.c_str(), "NOAA_*.txt"), 0);
}

TEST_F(AdminProgramTest, VoiceSetListsStopAt64) {
    ProductTree();
    // FO_100 to FO_165 are 66 folders, two more than the list takes; the surplus must be dropped,
    // not written past the end.
    for (int i = 0; i < 66; ++i) MakeDir("C:\\FSX\\Skyhollow\\sound\\FO_" + std::to_string(100 + i));
    // The prefix with nothing behind it still counts as a voice set, whose name is then the empty
    // string.
    MakeDir("C:\\FSX\\Skyhollow\\sound\\FA_");
    // A plain file with the prefix is no voice set, so the count below stays at 1.
    WriteText("C:\\FSX\\Skyhollow\\sound\\FA_file", "");
    ScanVoiceFolders();
    EXPECT_EQ(AdminStart.FirstOfficerCount, 64);
    ASSERT_EQ(AdminStart.AttendantCount, 1);
    EXPECT_STREQ(AdminStart.Attendants[0], "");
}

TEST_F(AdminProgramTest, SheetCallbackAddsTheMinimiseBox) {
    // In the plain template the style is the first field, and the callback changes it in place
    // before the sheet is created.
    win::DLGTEMPLATE plain{win::WS_CAPTION, 0, 0, 0, 0, 100, 100};
    EXPECT_EQ(AdminSheetCallback(nullptr, win::PSCB_PRECREATE, reinterpret_cast<win::LPARAM>(&plain)), 0);
    EXPECT_EQ(plain.style, win::WS_CAPTION | win::WS_MINIMIZEBOX);
    // The extended form: version 1, signature 0xFFFF, help id, extended style, style.
    unsigned char ex[24] = {1, 0, 0xFF, 0xFF};
    const uint32_t caption = win::WS_CAPTION;
    // The style lies at offset 12: two 16-bit words, then the help id and the extended style with
    // 4 bytes each. It is copied because a byte array need not be aligned for a 32-bit access.
    std::memcpy(ex + 12, &caption, 4);
    AdminSheetCallback(nullptr, win::PSCB_PRECREATE, reinterpret_cast<win::LPARAM>(ex));
    uint32_t style = 0;
    std::memcpy(&style, ex + 12, 4);
    // The callback has to tell the two forms apart by the signature and add the box without losing
    // the caption bit.
    EXPECT_EQ(style, win::WS_CAPTION | win::WS_MINIMIZEBOX);
    EXPECT_EQ(ex[0], 1);
    // Set beforehand so that the zero sum below proves the callback cleared all three once the
    // sheet was initialised.
    profileChanged = airlineChanged = aircraftChanged = 1;
    AdminSheetCallback(nullptr, win::PSCB_INITIALIZED, 0);
    EXPECT_EQ(profileChanged + airlineChanged + aircraftChanged, 0);
}

TEST_F(AdminProgramTest, ARunClearsTheWeatherCacheAndOpensTheSheet) {
    FsxInstall();
    MakeDir("C:\\FSX\\Skyhollow\\Airlines");
    MakeDir("C:\\FSX\\Skyhollow\\Aircraft");
    const std::string metars = "C:\\FSX\\Skyhollow\\Data\\Metars\\";
    // Covers the kinds of cached weather file that a run removes, and one unrelated name that has
    // to survive.
    for (const char* f : {"wx.txt", "JEP_KSEA.txt", "JEP_KPDX.txt", "metar_KSEA.txt", "keep.txt"})
        WriteText(metars + f, "x");
    std::string why;
    // Closes the sheet as soon as the script runs; without it nobody would, and the run could not
    // come to its end.
    ASSERT_TRUE(win::AddUiScript("cancel", true, 1, &why)) << why;
    EXPECT_EQ(RunAdministrator(""), AdminRunDone);
    EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    EXPECT_TRUE(Logged("2 JEP WX files removed."));
    EXPECT_TRUE(Logged("1 Sim metar files removed."));
    // No NOAA file was laid out, and a count of zero is not logged.
    EXPECT_FALSE(Logged("0 NOAA WX files removed."));
    EXPECT_FALSE(std::filesystem::exists(Host(metars + "wx.txt")));
    EXPECT_TRUE(std::filesystem::exists(Host(metars + "keep.txt")));
    // Shows that the run installed its own callback for the sheet; TearDown puts the usual one
    // back.
    EXPECT_EQ(SheetCallbackInUse, AdminSheetCallback);
    EXPECT_EQ(AdminInternet, nullptr);   // closed again at the end
}

TEST_F(AdminProgramTest, OutOfSimulatorInstallationForMsfs) {
    // The installer ran the program where no simulator's executable lies.
    FsxInstall();
    std::filesystem::remove(Host("C:\\FSX\\FSX.EXE"));
    // With a simulator recorded in the profile, none of the eight detection questions is asked,
    // and the queued answers go straight to the installer's questions.
    WriteText("C:\\FSX\\Skyhollow\\Config\\profile.cfg", std::string(ProfileText) + "SUPPORTS=10\n");
    // Its presence is what lets "update" go on; without such a file the run ends before the sheet.
    // An empty file is enough.
    WriteText("C:\\FSX\\Skyhollow\\Data\\Updates\\Skyhollow_Fixpack_10803.exe", "");
    MakeDir("C:\\MSFS");
    std::string why;
    ASSERT_TRUE(win::AddUiScript("cancel", true, 1, &why)) << why;
    // Yes chooses MSFS, the folder becomes the simulator's root, and cancel declines the
    // MakeRunways folder, which then falls back to the product's own.
    win::PushAnswers("yes,folder:C:\\MSFS,cancel");
    EXPECT_EQ(RunAdministrator("update"), AdminRunDone);
    // Kept in the profile, which the sheet reads again as it opens.
    EXPECT_EQ(Sim.Msfs, 1);
    // The answer replaces the 10 recorded in the profile with the 30 that stands for MSFS here.
    EXPECT_EQ(Sim.Supports, 30);
    EXPECT_STREQ(Profile.SoRoot, "C:\\MSFS\\");
    // No MakeRunways folder: the product's own.
    EXPECT_STREQ(Profile.MrRoot, "C:\\FSX\\Skyhollow\\MR\\");
    EXPECT_TRUE(Logged("Update file deleted."));
    EXPECT_FALSE(std::filesystem::exists(Host("C:\\FSX\\Skyhollow\\Data\\Updates\\Skyhollow_Fixpack_10803.exe")));
}

TEST_F(AdminProgramTest, WithoutASimulatorInItsFolderTheProgramKeepsTheFolder) {
    // The installer's "msfs": no simulator is looked for or asked about, and
    // the rest of the start-up runs.
    FsxInstall();
    std::filesystem::remove(Host("C:\\FSX\\FSX.EXE"));
    LogReady();
    ASSERT_TRUE(ApplyCommandWord("msfs"));
    EXPECT_EQ(InitializeAdministrator(), 0);
    // Compared with an empty list, so that a failure prints the boxes that did come up.
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(Sim.Msfs, 1);
    EXPECT_STREQ(Folders.RootFolder, "C:\\FSX\\");
    EXPECT_STREQ(AdminStart.Title, "Skyhollow 1.8.3 Administrator - Microsoft Flight Simulator");
    EXPECT_TRUE(Logged("We appear to be running from an Skyhollow Installer."));

    // Without the word, No to all eight questions ends the start-up there,
    // but the folder stays the root the Administrator opens on.
    ResetSimKind();
    ResetAdminStart();
    ResetLogState();
    win::ClearDialogLog();
    // Written anew, so that nothing the first start may have kept there can name a simulator to
    // the second.
    WriteText("C:\\FSX\\Skyhollow\\Config\\profile.cfg", ProfileText);
    win::PushAnswers("no,no,no,no,no,no,no,no");
    EXPECT_EQ(InitializeAdministrator(), 0);
    EXPECT_EQ(Boxes().size(), 8u);
    EXPECT_EQ(Sim.SimVersion, 0);
    EXPECT_STREQ(Folders.RootFolder, "C:\\FSX\\");
    // The result is 0 although the start-up broke off: the empty title shows that the later steps
    // did not run.
    EXPECT_STREQ(AdminStart.Title, "");
}

TEST_F(AdminProgramTest, MainWindowCaption) {
    // Answers 0 to every message and changes nothing, so the caption read below comes from the
    // dialog resource alone.
    const win::DLGPROC quiet = [](win::HWND, win::UINT, win::WPARAM, win::LPARAM) -> win::INT_PTR { return 0; };
    win::HWND main = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(157), nullptr, quiet);
    ASSERT_NE(main, nullptr);
    char caption[80] = {};
    win::GetWindowText(main, caption, sizeof caption);
    EXPECT_STREQ(caption, "Skyhollow Administrator Main Dialog Window");
    win::DestroyWindow(main);
}

TEST_F(AdminProgramTest, OutOfSimulatorAnswersWithoutARecordedSimulator) {
    // Nothing recorded or found: the installer's answer alone names the
    // simulator, and the sheet opens with it.
    struct Case {
        // What is queued after the eight detection answers. Yes takes MSFS at once, with a further
        // folder question that is cancelled; No and then Yes takes Prepar3D 5, where the one
        // folder is the last answer.
        const char* answers;
        int msfs, p3d, supports;
    } cases[] = {
        {"yes,folder:C:\\MSFS,cancel", 1, 0, 30},
        {"no,yes,folder:C:\\MSFS", 0, 5, 23},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.answers);
        ResetSimKind();
        ResetAdminStart();
        ResetOptions();
        FsxInstall();
        std::filesystem::remove(Host("C:\\FSX\\FSX.EXE"));
        WriteText("C:\\FSX\\Skyhollow\\Config\\profile.cfg", ProfileText);
        // Needed again for each row, as a finished update run deletes it.
        WriteText("C:\\FSX\\Skyhollow\\Data\\Updates\\Skyhollow_Fixpack_10803.exe", "");
        MakeDir("C:\\MSFS");
        std::string why;
        ASSERT_TRUE(win::AddUiScript("cancel", true, 1, &why)) << why;
        // The eight No answers deny every simulator during detection. The installer's questions
        // follow in the same run, so their answers have to stand behind them in the queue.
        win::PushAnswers(std::string("no,no,no,no,no,no,no,no,") + k.answers);
        EXPECT_EQ(RunAdministrator("update"), AdminRunDone);
        EXPECT_EQ(Sim.Msfs, k.msfs);
        EXPECT_EQ(Sim.P3dVersion, k.p3d);
        EXPECT_EQ(Sim.Supports, k.supports);
        EXPECT_STREQ(Profile.SoRoot, "C:\\MSFS\\");
        // Confirms that exactly the expected questions were asked, and that nothing is left to
        // answer the next row's first one.
        EXPECT_EQ(win::PendingAnswers(), 0u);
    }
}
