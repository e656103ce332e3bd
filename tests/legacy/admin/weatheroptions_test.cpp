// The older weather options dialog driven as the pilot drives it: what it
// opens with, the programs' defaults, the source test's path rules and
// results, and what OK stores.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/strings.h"
#include "engine/admin/shell.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/pages.h"
#include "legacy/admin/weatheroptions.h"
#include "legacy/common/config.h"
#include "platform/win/dialogs.h"
#include "platform/win/gdi.h"
#include "platform/win/shell.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"
#include "tests/legacy/common/legacy_env.h"

namespace {

using legacy::Profile;

std::string Q(const std::string& text) { return ScriptQuote(text); }

// Each test fills the global Profile, drives the real dialog procedure with a script, then looks
// at what is left: the Profile fields, the message boxes shown and profileChanged.
class LegacyWeatherOptions : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        // Windows, script, dialog log and queued answers are shared by the whole process, so
        // leftovers from an earlier test are cleared before a dialog opens.
        win::ResetWindows();
        win::ResetUiScript();
        win::ClearDialogLog();
        win::ClearAnswers();
        // The root ends in a backslash. Both the AS6 default path and typed paths that begin with
        // ".\" are built on it.
        scpy(legacy::AdminState.Root, sizeof legacy::AdminState.Root, "C:\\FSX\\");
        // Cleared so that a test can tell a stored profile (1) from a cancelled or refused one
        // (0).
        profileChanged = 0;
    }
    void TearDown() override {
        win::ClearAnswers();
        win::ResetUiScript();
        win::ResetWindows();
        win::SetAppDataFolder("");
        LegacyEnv::TearDown();
    }
    // Queues the steps for dialog 163 before opening it, because DialogBox is modal and returns
    // only once the dialog has closed. The steps must therefore end by closing it, with ok or
    // cancel. The return value is the dialog's result, IDOK or IDCANCEL.
    win::INT_PTR Run(const std::string& steps) {
        std::string why;
        EXPECT_TRUE(win::AddUiScript("dialog 163; " + steps, true, 1, &why)) << why;
        const win::INT_PTR r = win::DialogBox(win::ResourceModule("admin07"), win::MAKEINTRESOURCE(163), nullptr,
                                              legacy::WeatherOptionsProc);
        // A step that fails does so while the dialog is running, so the outcome is read after
        // DialogBox returns and before the script is reset for the next run.
        EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
        win::ResetUiScript();
        return r;
    }
    // Sets name, path and format only; MetarSource and MetarShow keep their values. Format 1 means
    // a folder of reports, 2 a single file.
    void Profiled(const char* type, const char* data, int format) {
        scpy(Profile.MetarType, sizeof Profile.MetarType, type);
        scpy(Profile.MetarData, sizeof Profile.MetarData, data);
        Profile.MetarFormat = format;
    }
};

TEST_F(LegacyWeatherOptions, OpeningChoosesTheProgramByItsExactName) {
    // The match is by case: "REX" selects its own button while "rex" falls to 1064, the button for
    // any other name, as "MINE" does. The name box still shows the stored text unchanged.
    const struct {
        const char* type;
        int radio;
    } cases[] = {{"AS6", 1060}, {"ASE", 1070}, {"REX", 1069}, {"rex", 1064}, {"MINE", 1064}};
    for (const auto& c : cases) {
        Profiled(c.type, "C:\\Wx\\snap.txt", 2);
        Run("expect " + std::to_string(c.radio) + " checked; expect 1019 " + Q(c.type) + "; cancel");
    }
    // An empty path shows the place holder; format 1 is the folder button,
    // the source and the presentation follow their values.
    Profiled("REX", "", 1);
    Profile.MetarSource = 1;
    Profile.MetarShow = 1;
    // 1063 and 1065 are the folder and file buttons, 1067 and 1066 the source pair, 1079 and 1068
    // the presentation pair. Both halves are checked, so two buttons left on together would fail.
    Run("expect 1018 \"(The Path to the Data Source is Placed Here)\"; expect 1063 checked; expect 1065 unchecked; "
        "expect 1067 checked; expect 1066 unchecked; expect 1079 checked; expect 1068 unchecked; cancel");
}

TEST_F(LegacyWeatherOptions, DefaultsFillPathNameAndFormatOfTheCheckedProgram) {
    win::SetAppDataFolder("C:\\Users\\pilot\\AppData");
    Profiled("MINE", "C:\\Wx\\snap.txt", 2);
    // One dialog session visits all three programs, so each click on 1087 must overwrite what the
    // one before filled in. AS6 builds on the simulator root, ASE on the application data folder,
    // and REX has a fixed path. REX is also a folder source, so it moves the format from file to
    // folder.
    Run("check 1060; click 1087; expect 1018 " + Q("C:\\FSX\\Modules\\ASv6\\current_wx_snapshot.txt") +
        "; expect 1019 \"AS6\"; expect 1065 checked; "
        "check 1070; click 1087; expect 1018 " +
        Q("C:\\Users\\pilot\\AppData\\HiFi\\ASE\\Weather\\current_wx_snapshot.txt") +
        "; expect 1019 \"ASE\"; "
        "check 1069; click 1087; expect 1018 " +
        Q("C:\\REX\\METAR") + "; expect 1019 \"REX\"; expect 1063 checked; expect 1065 unchecked; cancel");
    EXPECT_TRUE(MessageBoxes().empty());
    // Other: only the note; the boxes keep what they had.
    Run("check 1064; click 1087; expect 1018 " + Q("C:\\Wx\\snap.txt") + "; cancel");
    // A logged box reads as its title, " | " and its text.
    EXPECT_EQ(MessageBoxes(),
              std::vector<std::string>{
                  "Note | You will need to supply a path to a file or folder of METARS below, as well as a name."});
    // Cancel stored nothing.
    EXPECT_STREQ(Profile.MetarType, "MINE");
    EXPECT_EQ(profileChanged, 0);
}

TEST_F(LegacyWeatherOptions, SourceTestReadsThePathAsTyped) {
    const std::string success = "Success! | Congratulations!  Your Data Source was Found and is Readable!";
    const std::string failure = "Input Error | The pathname you supplied does not appear to contain a valid data source.";
    const std::string question =
        "Question | That does not appear to be a valid path name, do you want to continue with the test?";
    std::filesystem::create_directories(root / "FSX/Modules/ASv6");
    std::ofstream(root / "FSX/Modules/ASv6/current_wx_snapshot.txt") << "KSEA 031353Z 16008KT\n";
    std::filesystem::create_directories(root / "Weather/Rex");
    std::ofstream(root / "Weather/snap.txt") << "KSEA 031353Z 16008KT\n";
    // C: and D: lead to the same tree, so "D:\Weather\snap.txt" and "\Weather\snap.txt" find the
    // same file.
    win::SetDriveMap('D', root.string());
    std::ofstream(root / "Weather/Rex/metar.txt") << "KSEA 031353Z 16008KT\n";
    std::filesystem::create_directories(root / "Weather/Empty");
    // The folder member picks the format button pressed before the test; boxes lists the expected
    // messages in the order they appear. A path with no drive, leading backslash or ".\" brings
    // the question first. A folder counts as a source only if it holds a report file: Rex passes,
    // Empty fails.
    struct Case {
        const char* path;
        bool folder;
        const char* answer;   // the question's answer, "" when none is asked
        std::vector<std::string> boxes;
    } cases[] = {
        {"D:\\Weather\\snap.txt", false, "", {success}},
        {".\\Modules\\ASv6\\current_wx_snapshot.txt", false, "", {success}},
        {"\\Weather\\snap.txt", false, "", {success}},   // the current drive, C:
        {"Weather\\snap.txt", false, "no", {question}},
        {"Weather\\snap.txt", false, "yes", {question, failure}},
        {"D:\\Weather\\missing.txt", false, "", {failure}},
        {"D:\\Weather\\Rex", true, "", {success}},
        {"D:\\Weather\\Empty", true, "", {failure}},
    };
    for (const Case& c : cases) {
        win::ClearDialogLog();
        // 0 is neither format, so any value found afterwards was set by the dialog.
        Profile.MetarFormat = 0;
        // The answer must be waiting before the modal dialog runs, and is queued only where the
        // question is expected, so none is left over for the next case.
        if (c.answer[0]) win::PushAnswer(c.answer);
        Run(std::string("set 1018 ") + Q(c.path) + (c.folder ? "; check 1063" : "; check 1065") +
            "; click 1088; cancel");
        EXPECT_EQ(MessageBoxes(), c.boxes) << c.path << " " << c.answer;
        // The test sets the format even when the dialog is cancelled, unless
        // the pilot stopped it at the question.
        EXPECT_EQ(Profile.MetarFormat, std::string(c.answer) == "no" ? 0 : c.folder ? 1 : 2) << c.path;
    }
}

TEST_F(LegacyWeatherOptions, OkStoresTheChoiceAndMarksTheProfile) {
    Profiled("AS6", "C:\\Wx\\snap.txt", 2);
    // The nine characters of "MYSOURCE1" are stored as the first seven, "MYSOURC"; the path is
    // stored whole.
    EXPECT_EQ(Run("set 1019 \"MYSOURCE1\"; set 1018 " + Q("D:\\Weather\\Rex") +
                  "; check 1063; check 1067; check 1079; ok"),
              win::IDOK);
    EXPECT_STREQ(Profile.MetarType, "MYSOURC");
    EXPECT_STREQ(Profile.MetarData, "D:\\Weather\\Rex");
    EXPECT_EQ(Profile.MetarFormat, 1);
    EXPECT_EQ(Profile.MetarSource, 1);
    EXPECT_EQ(Profile.MetarShow, 1);
    EXPECT_EQ(profileChanged, 1);
    // OK shows none of the source test's messages; that test belongs to its own button.
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(LegacyWeatherOptions, OkRefusesAnEmptyNameOrPathAndStaysOpen) {
    // Each row spoils one box and leaves the other valid, so the message comes from that box's own
    // rule. The place holder text counts as no path at all.
    const struct {
        const char* steps;
        const char* box;
    } cases[] = {
        {"set 1019 \"\"", "Input Error | You must supply a name of your choice for this data source"},
        {"set 1018 \"\"", "Input Error | You must supply a valid path name for the data source"},
        {"set 1018 \"(The Path to the Data Source is Placed Here)\"",
         "Input Error | You must supply a valid path name for the data source"},
    };
    for (const auto& c : cases) {
        Profiled("AS6", "C:\\Wx\\snap.txt", 2);
        win::ClearDialogLog();
        // The cancel step can only run if OK left the dialog open, and the IDCANCEL result
        // confirms that it was cancel that closed it.
        EXPECT_EQ(Run(std::string(c.steps) + "; check 1063; ok; cancel"), win::IDCANCEL) << c.steps;
        EXPECT_EQ(MessageBoxes(), std::vector<std::string>{c.box}) << c.steps;
        EXPECT_STREQ(Profile.MetarData, "C:\\Wx\\snap.txt");
        // The script had checked the folder button, format 1, before OK. The 2 still here shows
        // that a refused OK stores nothing, not even the valid choices.
        EXPECT_EQ(Profile.MetarFormat, 2);
        EXPECT_EQ(profileChanged, 0);
    }
}

} // namespace
