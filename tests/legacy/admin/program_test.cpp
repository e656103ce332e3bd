// The older Administrator's entry: the platform check, the main window's
// configuration and folder checks, and a run of its sheet.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/admin/mainwindow.h"
#include "engine/admin/schedules.h"
#include "engine/admin/shell.h"
#include "engine/admin/vaexport.h"
#include "engine/core/log.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/sheet.h"
#include "legacy/admin/startup.h"
#include "legacy/common/config.h"
#include "platform/win/dialogs.h"
#include "platform/win/paths.h"
#include "platform/win/registry.h"
#include "platform/win/shell.h"
#include "platform/win/sysinfo.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"

namespace fs = std::filesystem;

namespace {

// Builds its own small drive C in a temporary folder, because WinMain does the whole start-up
// itself and finds its folders from the current directory.
class ProgramTest : public ::testing::Test {
protected:
    fs::path root;
    // The form is global and a run of the sheet may change it, so TearDown puts this copy back.
    VaSettingsForm vaBefore{};

    void SetUp() override {
        vaBefore = VaForm;
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/skh_admin07p_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        for (const char* d : {"FS/Skyhollow/bin", "FS/Skyhollow/Config", "FS/Skyhollow/Data", "FS/Skyhollow/Airlines",
                              "FS/Skyhollow/Aircraft", "AppData/MICROSOFT/FSX"})
            fs::create_directories(root / d);
        std::ofstream(root / "FS/FSX.EXE") << "";
        win::ClearDriveMaps();
        win::SetDriveMap('C', root.string());
        win::SetAppDataFolder("C:\\AppData");
        win::SetRegistryFile("");
        ASSERT_EQ(win::SetCurrentDirectory("C:\\FS\\Skyhollow\\bin"), 1);
        legacy::ResetLegacyConfig();
        legacy::AdminState = legacy::LegacyAdminState{};
        ResetAdminShell();
        win::ResetWindows();
        win::ResetUiScript();
        win::ClearAnswers();
        win::ClearDialogLog();
        win::ResetReportedVersion();
    }
    void TearDown() override {
        win::ResetUiScript();
        win::ResetWindows();
        win::ResetReportedVersion();
        win::SetAppDataFolder("");
        ResetLogState();
        // The older shell works by pointing these at its own tables. They are pointed back at the
        // current ones, or later tests in the same program would run with the older setup.
        ShellSetupInUse = &CurrentShellSetup;
        SaveTargetsInUse = &CurrentSaveTargets;
        ::ScheduleBuild = &CurrentScheduleBuild;
        VaForm = vaBefore;
        SheetCallbackInUse = SheetCallback;
        win::ClearDriveMaps();
        // With an error code remove_all does not throw, so a folder that cannot be removed does
        // not break the test run.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Put(const std::string& rel, const std::string& text) { std::ofstream(root / rel, std::ios::binary) << text; }
    // A file that is not there reads as an empty string, so a search in it finds nothing.
    std::string Get(const std::string& rel) const {
        std::ifstream in(root / rel, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Asks for an exact caption and text anywhere in the log and ignores other boxes. A test with
    // several phases clears the log between them, or an earlier box could satisfy a later check.
    bool Boxed(const std::string& caption, const std::string& text) const {
        for (const win::DialogRecord& r : win::DialogLog())
            if (r.kind == "messagebox" && r.caption == caption && r.text == text) return true;
        return false;
    }
};

TEST_F(ProgramTest, RefusesOutsideThe32BitFamilies) {
    win::SetReportedVersion(3, 1, win::VER_PLATFORM_WIN32s);
    // 0 means the platform was refused. The configuration and folder refusals return 1, the same
    // as a normal run, so those tests also ask AdministratorOpened.
    EXPECT_EQ(legacy::WinMain(), 0);
    EXPECT_TRUE(Boxed("Initialization Error", "Must run under 32-bit windows"));
    EXPECT_EQ(legacy::AdminState.SimKind, 0);  // no start-up
    win::SetReportedVersion(4, 0, win::VER_PLATFORM_WIN32_WINDOWS, true);
    EXPECT_EQ(legacy::WinMain(), 0);
}

TEST_F(ProgramTest, RunsTheEightPagesAndSavesTheOptions) {
    // Only base.cfg exists at first; the checks below read profile.cfg, which this run has to
    // create.
    Put("FS/Skyhollow/Config/base.cfg", "AIRLINE=Acme,1\nPILOT=1,Ann Able,1,0,19800101,15,3,3\n");
    std::string error;
    // The pages in their order, the options page fifth; the sheet's OK
    // applies and closes.
    ASSERT_TRUE(win::AddUiScript("tab #0; tab #2; tab #4; expect 1009 \"1 Ann Able\"; set 1089 \"12.34\"; ok", true,
                                 1, &error))
        << error;
    EXPECT_EQ(legacy::WinMain(), 1);
    EXPECT_TRUE(legacy::AdministratorOpened());
    EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    // The script ran to its end; a sheet that closed early would leave steps waiting.
    EXPECT_EQ(win::PendingUiSteps(), 0u);
    const std::string profile = Get("FS/Skyhollow/Config/profile.cfg");
    // The percentage is stored in tenths with the rest cut off: 12.34 gives 123.4, written as 123.
    EXPECT_NE(profile.find("BIRDSTRIKEPCT=123\n"), std::string::npos) << profile;
    EXPECT_STREQ(legacy::AdminState.WindowTitle, "Skyhollow 1.2.0 (BETA 6) Administrator - FS");
}

TEST_F(ProgramTest, MainWindowRefusals) {
    // No configuration files at all.
    EXPECT_EQ(legacy::WinMain(), 1);
    EXPECT_TRUE(Boxed("Configuration Error", "Did not find configurations files.  Have you installed Skyhollow yet?"));
    EXPECT_FALSE(legacy::AdministratorOpened());  // the program fails (exit 1)

    // A folder the test cannot write in: its step and folder.
    win::ClearDialogLog();
    // With a profile present the configuration check passes and the run gets as far as the folder
    // checks.
    Put("FS/Skyhollow/Config/profile.cfg", "AIRLINE=Acme,1\n");
    // Removing the folder makes creating a file in it fail for any user, which changed permissions
    // would not do when the tests run as root.
    fs::remove_all(root / "FS/Skyhollow/Data");
    // The first run left its state behind, so the start-up gets a fresh one and its directory
    // again.
    legacy::AdminState = legacy::LegacyAdminState{};
    ASSERT_EQ(win::SetCurrentDirectory("C:\\FS\\Skyhollow\\bin"), 1);
    EXPECT_EQ(legacy::WinMain(), 1);
    EXPECT_TRUE(Boxed("Permissions Error", "I could not create a file in the Skyhollow\\Data\\ folder."));
    EXPECT_FALSE(legacy::AdministratorOpened());
    EXPECT_NE(Get("FS/Skyhollow/Config/Qorm.log").find("I could not create a file in the Skyhollow\\Data\\ folder.\n"),
              std::string::npos);
}

TEST_F(ProgramTest, FailuresGoToTheOlderLogAndTheCurrentLogIsNotReported) {
    // This test does not go through WinMain, so it sets the older shell and the folders itself.
    legacy::UseOlderShell();
    legacy::SetProductFolders("C:\\FS\\");
    // Without this folder the airline file cannot be written and the save must fail.
    fs::remove_all(root / "FS/Skyhollow/Airlines");
    std::strcpy(AdminShell.CurrentAirline, "Acme");
    airlineChanged = 1;
    legacy::ConfirmSaveChanges(0, SaveAirline);
    // The flag stays set after the failed save, so the change still counts as unsaved and can be
    // saved later.
    EXPECT_EQ(airlineChanged, 1);
    EXPECT_TRUE(Boxed("Skyhollow", "Acme could not be written; your changes are kept."));
    EXPECT_NE(Get("FS/Skyhollow/Config/Qorm.log").find("Acme could not be written; your changes are kept.\n"),
              std::string::npos);
    // Texts for the current build's log (a name cut to its field, here)
    // find no log opened: that is no write failure of this build's.
    fs::create_directories(root / "FS/SimObjects/Airplanes/Long");
    // Forty letters are more than the model field holds, which makes the scan cut the name and
    // produce a log text.
    Put("FS/SimObjects/Airplanes/Long/aircraft.cfg", "atc_model=" + std::string(40, 'L') + "\n");
    legacy::ScanInstalledAircraft("C:\\FS\\SimObjects/Airplanes");
    ASSERT_EQ(legacy::AdminState.InstalledCount, 1);
    win::ClearDialogLog();
    // This would show a box if the cut name had been counted as a failed write of the current log.
    ReportWriteFailure();
    EXPECT_TRUE(win::DialogLog().empty());
}

} // namespace
