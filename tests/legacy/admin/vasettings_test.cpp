// The older VA settings: VADefault.cfg's five lines with the password
// protected (and an older plain one taken over), dialog 159, and the shared
// routines.
#include <string>
#include <vector>

#include "engine/admin/vaexport.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/vasettings.h"
#include "platform/net/protect.h"
#include "platform/win/dialogs.h"
#include "platform/win/gdi.h"
#include "platform/win/shell.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"
#include "tests/legacy/common/legacy_env.h"

namespace {

// The tests share the global VaConfig, the older settings file and the simulated windows, so each
// one starts from reset state. Most of them fill VaConfig or put a file in place, call
// ReadVaSettings, WriteVaSettings or a dialog, and then compare the file's text with the values in
// memory.
class LegacyVaSettings : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        // What earlier tests left in the shell's log is no failure of these.
        ResetLogState();
        win::ResetWindows();
        win::ResetUiScript();
        win::ClearDialogLog();
        // The key that protects the password goes with this folder. Reading under another user's
        // folder finds the same file but cannot recover its password.
        win::SetAppDataFolder("C:\\Users\\pilot\\AppData");
        scpy(legacy::AdminState.Root, sizeof legacy::AdminState.Root, "C:\\FSX\\");
        ResetVaExport();
    }
    void TearDown() override {
        win::ResetUiScript();
        win::ResetWindows();
        win::SetAppDataFolder("");
        ResetVaExport();
        LegacyEnv::TearDown();
    }
    // Only the password varies between callers, since it is the one value whose stored form
    // differs from its value in memory. Nothing reaches the file until WriteVaSettings runs or a
    // dialog is accepted.
    void Fill(const char* password) {
        scpy(VaConfig.Name, sizeof VaConfig.Name, "Cascadia Virtual");
        scpy(VaConfig.Site, sizeof VaConfig.Site, "va.skyhollow.test");
        scpy(VaConfig.Export, sizeof VaConfig.Export, "acars/export.php");
        scpy(VaConfig.User, sizeof VaConfig.User, "pilot7");
        scpy(VaConfig.Password, sizeof VaConfig.Password, password);
    }
    // A final line feed adds no empty entry, so five terminated lines give a size of exactly 5.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
};

TEST_F(LegacyVaSettings, FileHoldsTheFiveLinesInOrderWithThePasswordUnreadable) {
    Fill("s3cret-pass");
    ASSERT_EQ(legacy::WriteVaSettings(), 1);
    const std::string text = Get("Config/VADefault.cfg");
    const std::vector<std::string> lines = Lines(text);
    // This has to stop the test on failure, because the checks below index up to lines[4].
    ASSERT_EQ(lines.size(), 5u) << text;
    EXPECT_EQ(lines[0], "NAME=Cascadia Virtual");
    EXPECT_EQ(lines[1], "SITE=va.skyhollow.test");
    EXPECT_EQ(lines[2], "EXPORT=acars/export.php");
    EXPECT_EQ(lines[3], "USER=pilot7");
    ASSERT_EQ(lines[4].rfind("PASSWORD=", 0), 0u);
    // The plain line would be 9 + 11 = 20 characters, so the protected one must have at least 21.
    EXPECT_GT(lines[4].size(), std::string("PASSWORD=s3cret-pass").size());
    EXPECT_EQ(text.find("s3cret"), std::string::npos);

    // Read back: the same values, the password readable again.
    ResetVaExport();
    // VaConfig was cleared just before, so whatever matches below can only have come from the
    // file.
    ASSERT_EQ(legacy::ReadVaSettings(), 1);
    EXPECT_STREQ(VaConfig.Name, "Cascadia Virtual");
    EXPECT_STREQ(VaConfig.Site, "va.skyhollow.test");
    EXPECT_STREQ(VaConfig.Export, "acars/export.php");
    EXPECT_STREQ(VaConfig.User, "pilot7");
    EXPECT_STREQ(VaConfig.Password, "s3cret-pass");

    // Another user's key does not open it.
    win::SetAppDataFolder("C:\\Users\\other\\AppData");
    ASSERT_EQ(legacy::ReadVaSettings(), 1);
    EXPECT_STREQ(VaConfig.User, "pilot7");
    // The read still succeeds and fills the other values. The password becomes empty instead of
    // keeping the one left in memory by the read before.
    EXPECT_STREQ(VaConfig.Password, "");
}

TEST_F(LegacyVaSettings, APasswordThatCannotBeProtectedIsNeverWritten) {
    Fill("first-pass");
    ASSERT_EQ(legacy::WriteVaSettings(), 1);
    // A user key that others can read is not used: nothing can be protected.
    const std::string key = net::ProtectKeyPath();
    // The first write has created the key. Without this check a wrong path would show up only as
    // an error from the permission change.
    ASSERT_TRUE(std::filesystem::exists(key)) << key;
    std::filesystem::permissions(key, std::filesystem::perms::others_read, std::filesystem::perm_options::add);
    const std::string before = Get("Config/VADefault.cfg");
    Fill("s3cret-pass");
    EXPECT_EQ(legacy::WriteVaSettings(), -1);
    // A refused write leaves the earlier file byte for byte as it was, with neither the new values
    // nor an emptied password in it.
    EXPECT_EQ(Get("Config/VADefault.cfg"), before);
    std::filesystem::permissions(key, std::filesystem::perms::others_read, std::filesystem::perm_options::remove);
    // VaConfig still holds the refused values, so the same call succeeds once the key's
    // permissions are back.
    EXPECT_EQ(legacy::WriteVaSettings(), 1);
    EXPECT_EQ(Get("Config/VADefault.cfg").find("s3cret"), std::string::npos);
}

TEST_F(LegacyVaSettings, AnOlderPlainPasswordIsReadAndStoredProtected) {
    Put("Config/VADefault.cfg", "NAME=Old VA\nSITE=old.skyhollow.test\nEXPORT=x.php\nUSER=me\nPASSWORD=plainpw\n");
    // Reading has a side effect here: finding a plain password, it rewrites the file at once with
    // the protected form. The caller gets the plain value in memory either way.
    ASSERT_EQ(legacy::ReadVaSettings(), 1);
    EXPECT_STREQ(VaConfig.Password, "plainpw");
    const std::string text = Get("Config/VADefault.cfg");
    EXPECT_EQ(text.find("plainpw"), std::string::npos) << text;
    EXPECT_EQ(Lines(text).size(), 5u);
    // The second read starts from cleared values and goes through the protected form, which proves
    // that the rewritten file can be opened again.
    ResetVaExport();
    ASSERT_EQ(legacy::ReadVaSettings(), 1);
    EXPECT_STREQ(VaConfig.Password, "plainpw");
    EXPECT_STREQ(VaConfig.Name, "Old VA");

    // Missing file: the values are the defaults.
    std::filesystem::remove(sim / "Skyhollow/Config/VADefault.cfg");
    EXPECT_EQ(legacy::ReadVaSettings(), -1);
    // "Old VA" was loaded a moment ago, so an empty name shows that a failed read clears the old
    // values too.
    EXPECT_STREQ(VaConfig.Name, "");
}

TEST_F(LegacyVaSettings, DialogShowsEditsAndWritesTheSettings) {
    Fill("pw1");
    // Style 0 appears as a checked box 1067, and unchecking it stores 1, so the box and the value
    // run opposite ways.
    VaConfig.Style = 0;
    // 140 characters are more than the name can hold. 127 of them must survive, both in VaConfig
    // and in the file.
    const std::string longName(140, 'N');
    std::string why;
    ASSERT_TRUE(win::AddUiScript("dialog 159; expect 1018 \"Cascadia Virtual\"; expect 1012 \"pw1\"; "
                                 "expect 1067 checked; set 1018 \"" +
                                     longName +
                                     "\"; set 1019 \"https://va.skyhollow.test/\"; set 1011 \"captain\"; "
                                     "set 1012 \"newpw\"; uncheck 1067; ok",
                                 true, 1, &why))
        << why;
    EXPECT_EQ(win::DialogBox(win::ResourceModule("admin07"), win::MAKEINTRESOURCE(159), nullptr,
                             legacy::ConfigureVirtualAirlineProc),
              win::IDOK);
    // A script step that does not match is noted rather than thrown, so DialogBox can still return
    // normally. The failure has to be asked for here.
    EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    EXPECT_EQ(std::string(VaConfig.Name), std::string(127, 'N'));
    EXPECT_STREQ(VaConfig.User, "captain");
    EXPECT_EQ(VaConfig.Style, 1);
    const std::string text = Get("Config/VADefault.cfg");
    EXPECT_EQ(Lines(text)[0], "NAME=" + std::string(127, 'N'));
    // The site is stored and written as typed.
    EXPECT_STREQ(VaConfig.Site, "https://va.skyhollow.test/");
    EXPECT_EQ(Lines(text)[1], "SITE=https://va.skyhollow.test/");
    EXPECT_EQ(Lines(text)[3], "USER=captain");
    EXPECT_EQ(text.find("newpw"), std::string::npos);
    EXPECT_TRUE(MessageBoxes().empty());

    // Cancel writes nothing.
    std::filesystem::remove(sim / "Skyhollow/Config/VADefault.cfg");
    // The finished script is dropped first, so that the second dialog meets only the new steps.
    win::ResetUiScript();
    ASSERT_TRUE(win::AddUiScript("dialog 159; set 1011 \"nobody\"; cancel", true, 1, &why)) << why;
    EXPECT_EQ(win::DialogBox(win::ResourceModule("admin07"), win::MAKEINTRESOURCE(159), nullptr,
                             legacy::ConfigureVirtualAirlineProc),
              win::IDCANCEL);
    EXPECT_FALSE(Exists("Config/VADefault.cfg"));
    EXPECT_STREQ(VaConfig.User, "captain");
}

TEST_F(LegacyVaSettings, AFileThatCannotBeWrittenIsReportedAndTheValuesStay) {
    // With its folder gone the file cannot be created, which makes the save fail after the dialog
    // has already taken over the typed values.
    std::filesystem::remove_all(sim / "Skyhollow/Config");
    std::string why;
    ASSERT_TRUE(win::AddUiScript("dialog 159; set 1011 \"kept\"; ok", true, 1, &why)) << why;
    win::DialogBox(win::ResourceModule("admin07"), win::MAKEINTRESOURCE(159), nullptr,
                   legacy::ConfigureVirtualAirlineProc);
    EXPECT_STREQ(VaConfig.User, "kept");
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Configure Virtual Airline | The Virtual Airline settings "
                                                       "could not be saved (VADefault.cfg)."});
}

TEST_F(LegacyVaSettings, TheExportDialogReadsAndConfiguresTheOlderFile) {
    Put("Config/VADefault.cfg", "NAME=Old VA\nSITE=old.skyhollow.test\nEXPORT=x.php\nUSER=me\nPASSWORD=plainpw\n");
    // UseOlderVaSettings changes the global VaForm, which other tests also see, so a copy is kept
    // to put back.
    const VaSettingsForm before = VaForm;
    legacy::UseOlderVaSettings();
    std::string why;
    // Button 1089 of dialog 158 opens dialog 159 on top of it. The script follows that nesting:
    // 159 is accepted first, then 158 is cancelled, which must not undo what 159 saved.
    ASSERT_TRUE(win::AddUiScript("dialog 158; click 1089; dialog 159; expect 1018 \"Old VA\"; expect 1012 \"plainpw\"; "
                                 "set 1011 \"newuser\"; ok; dialog 158; cancel",
                                 true, 1, &why))
        << why;
    win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(158), nullptr, VaExportProc);
    EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    // This comes before the ASSERT below, which would leave the test early and skip it.
    VaForm = before;
    const std::vector<std::string> lines = Lines(Get("Config/VADefault.cfg"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "USER=newuser");
    EXPECT_EQ(Get("Config/VADefault.cfg").find("plainpw"), std::string::npos);
}

TEST(LegacySharedRoutines, DaysBeforeMonthCountsFebruaryByFourYearsAlone) {
    // The result includes the day itself: 17 January gives 17, and 1 March 2011 gives 31 + 28 + 1
    // = 60. The year 1900 divides by four and so gets 29 February days here, making 61, although
    // the calendar gives it 28.
    const struct {
        int year, month, day, expected;
    } cases[] = {{2012, 3, 1, 61}, {2011, 3, 1, 60}, {1900, 3, 1, 61}, {2011, 12, 31, 365},
                 {2012, 12, 31, 366}, {2011, 1, 17, 17}, {2011, 2, 28, 59}};
    for (const auto& c : cases)
        EXPECT_EQ(legacy::DaysBeforeMonth(c.year, c.month, c.day), c.expected) << c.year << "-" << c.month;
}

TEST(LegacySharedRoutines, CopyStringCutsToTheDestination) {
    char small[6];
    // The first check compares pointers: the routine returns its destination. Six bytes leave room
    // for five characters and the terminator.
    EXPECT_EQ(legacy::CopyString(small, sizeof small, "ABCDEFGH"), small);
    EXPECT_STREQ(small, "ABCDE");
    // The buffer still holds "ABCDE", so the shorter text reads as "AB" only if its terminator is
    // written as well.
    EXPECT_STREQ(legacy::CopyString(small, sizeof small, "AB"), "AB");
}

TEST(LegacySharedRoutines, FileDialogErrorShowsItsTextOrNothing) {
    // This test runs without the fixture, so it has to empty the record of message boxes itself.
    win::ClearDialogLog();
    legacy::ShowFileDialogError(0, nullptr);
    EXPECT_TRUE(MessageBoxes().empty());
    legacy::ShowFileDialogError(0x1004, nullptr);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Error | The printer dialog could not load the printer driver."});
}

} // namespace
