// The Weather and Hazard Options dialog driven as the pilot drives it: what
// it shows, its checks on OK, the program defaults, the source test, and a
// Cancel that keeps what the Profile and Settings page marked before.
#include <string>
#include <vector>

#include "engine/admin/mediapage.h"
#include "engine/admin/pages.h"
#include "engine/admin/pending.h"
#include "engine/admin/profilepage.h"
#include "engine/admin/shell.h"
#include "engine/admin/weatheroptions.h"
#include "engine/core/core_env.h"
#include "engine/core/profile.h"
#include "engine/admin/dispatch.h"
#include "engine/state/adminstart.h"
#include "engine/state/weather.h"
#include "engine/weather/weather.h"
#include "platform/win/propsheet.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"

namespace {

// The Cancel test writes a profile here, loads it by its bare name, and searches this same path
// after the page's apply, so the three must keep meaning one file.
const char* const ProfileFile = "C:\\FSX\\Skyhollow\\Config\\profile.cfg";

// The steps handed to the script are one text, so a path full of backslashes is quoted here before
// it is joined in.
std::string Q(const std::string& text) { return ScriptQuote(text); }

// Profile, Options, Dispatch, Weather and the two changed marks are globals that outlive a test.
// The fixture therefore puts them in a known state before each test rather than relying on what an
// earlier one left.
class WeatherOptionsTest : public CoreEnv {
protected:
    // The base class sets up first, because the resets and the files written below build on its
    // environment. The values the tests count on come last, so that no reset can wipe them.
    void SetUp() override {
        CoreEnv::SetUp();
        ResetAdminShell();
        ResetAdminStart();
        ResetWeatherState();
        win::ResetWindows();
        win::ResetUiScript();
        LogReady();
        Dispatch.Departure[0] = '\0';
        // Two source programs, one of each kind. The last field tells a folder (1) from a single
        // file (0): taking the defaults of Sky Wx checks 1063 and stores MetarFormat 1, while One
        // File goes with 1065 and MetarFormat 2.
        WriteText("C:\\FSX\\Skyhollow\\Config\\Externals.cfg",
                  "; name, default path, short name, folder\nSky Wx,%fs%Weather\\,SKYWX,1\n"
                  "One File,%programfiles%\\Wx\\all.txt,ONEF,0\n");
        // The starting point is the second program, matched by its short name ONEF, with a single
        // file as its source and 12 hours. Tests that expect 12 or format 2 after a Cancel depend
        // on these lines.
        scpy(Profile.MetarType, sizeof Profile.MetarType, "ONEF");
        scpy(Profile.MetarData, sizeof Profile.MetarData, "C:\\Wx\\all.txt");
        Profile.MetarFormat = 2;
        Profile.MetarStale = 12;
        // Its default needs ground icing, which is off by default.
        Options.EnableDesignatedDeicing = 0;
        // Cleared after the settings above, so a mark of 1 in a test comes from the dialog or from
        // the test itself.
        profileChanged = settingsChanged = 0;
    }
    void TearDown() override {
        win::ResetUiScript();
        win::ResetWindows();
        CoreEnv::TearDown();
    }
    // Plays the steps against the dialog and returns how it closed, IDOK or IDCANCEL. The steps
    // must end by closing it, with a cancel or an OK that passes its checks, because the dialog is
    // modal. EXPECT is used because gtest's ASSERT macros need a function that returns void.
    win::INT_PTR Run(const std::string& steps) {
        std::string why;
        EXPECT_TRUE(win::AddUiScript("dialog 163; " + steps, true, 1, &why)) << why;
        // The script has to be queued before this call, which returns once the dialog has closed.
        const win::INT_PTR r = win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(163), nullptr,
                                              WeatherHazardOptionsProc);
        // The script's outcome is read before the reset that follows drops the script.
        EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
        win::ResetUiScript();
        return r;
    }
    // Each entry reads "title | text". The log keeps growing until ClearDialogLog, so a test that
    // compares the whole list clears it first.
    std::vector<std::string> Boxes() const {
        return MessageBoxes();
    }
};

} // namespace

TEST_F(WeatherOptionsTest, OpeningShowsTheSettingsWithTheReadOnlyOnesDisabled) {
    Options.DisableProtect = 0;
    Options.EnforceInspections = 7;
    Profile.CollisionConsequence = 1;
    Profile.HazardIce = 1;
    Profile.MetarSource = 1;
    EXPECT_EQ(Run("expect 1060 \"One File\"; expect 1018 " + Q("C:\\Wx\\all.txt") +
                  "; expect 1019 \"ONEF\"; expect 1065 checked; expect 1063 unchecked; expect 1067 checked; "
                  "expect 1010 \"12\"; expect 1346 checked; expect 1346 disabled; expect 1086 checked; "
                  "expect 1086 disabled; expect 1349 disabled; expect 1071 checked; expect 1071 enabled; "
                  "expect 1360 checked; expect 1359 unchecked; cancel"),
              win::IDCANCEL);
    // The mark must fall back to 0 when the dialog closes, since the Profile and Settings page
    // opens no dialog while it is set.
    EXPECT_EQ(WeatherOptionsOpen, 0);

    // No data path yet: the first program, and the path's place holder.
    Profile.MetarData[0] = '\0';
    // MetarType is still ONEF here, so it is the empty path alone that brings up the first program
    // instead of One File.
    Run("expect 1060 \"Sky Wx\"; expect 1018 \"(The Path to the Data Source is Placed Here)\"; cancel");
}

// Both ends are allowed: 0 and 48 are stored, 49 and -1 are refused. The text "x" is refused too,
// rather than being read as 0.
TEST_F(WeatherOptionsTest, StaleHoursRunFromZeroToFortyEight) {
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {{"48", true}, {"0", true}, {"49", false}, {"-1", false}, {"x", false}};
    for (const auto& k : cases) {
        win::ClearDialogLog();
        // An accepted round leaves its own number behind, such as 48, so the hours go back to 12
        // before the next one.
        Profile.MetarStale = 12;
        // A refused OK leaves the dialog open and needs a cancel to end it; an accepted OK has
        // already closed it.
        const std::string steps = std::string("set 1010 \"") + k.text + "\"; click OK" + (k.accepted ? "" : "; cancel");
        EXPECT_EQ(Run(steps), k.accepted ? win::IDOK : win::IDCANCEL) << k.text;
        if (k.accepted) {
            EXPECT_TRUE(Boxes().empty()) << k.text;
            EXPECT_EQ(Profile.MetarStale, std::atoi(k.text));
            EXPECT_EQ(profileChanged, 1);
        } else {
            EXPECT_EQ(Boxes(), std::vector<std::string>{
                                   "Input Error | Weather Stale must not be less than 0 nor greater than 48 hours"})
                << k.text;
            EXPECT_EQ(Profile.MetarStale, 12) << k.text;
        }
        profileChanged = settingsChanged = 0;
    }
    win::ClearDialogLog();
    // The hours are a valid 12 at this point, so the missing name is the one thing that can stop
    // the OK.
    Run("set 1019 \"\"; click OK; cancel");
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "Input Error | You must supply a name of your choice for this data source"});
}

TEST_F(WeatherOptionsTest, DefaultPathsLoseTheirPlaceHolder) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"%fs%Weather\\", "C:\\FSX\\Weather\\"},
                 {"%programfiles%\\Wx\\all.txt", "C:\\Program Files\\Wx\\all.txt"},
                 {"%FS%x.txt", "%FS%x.txt"},
                 {"%AppData%x.txt", "%AppData%x.txt"},
                 {"%other%x.txt", "%other%x.txt"},
                 {"%fs", "%fs"},
                 {"D:\\Wx\\", "D:\\Wx\\"}};
    for (const auto& k : cases) {
        char out[260];
        ExpandWeatherPath(k.in, out, sizeof out);
        EXPECT_STREQ(out, k.out) << k.in;
    }
    // The dialog opens on One File with 1065 checked, so the change to 1063 shows that the
    // defaults bring the kind of source along with the path and short name.
    Run("select 1060 \"Sky Wx\"; click \"Configure Defaults\"; expect 1018 " + Q("C:\\FSX\\Weather\\") +
        "; expect 1019 \"SKYWX\"; expect 1063 checked; expect 1065 unchecked; click OK");
    EXPECT_STREQ(Profile.MetarData, "C:\\FSX\\Weather\\");
    EXPECT_STREQ(Profile.MetarType, "SKYWX");
    EXPECT_EQ(Profile.MetarFormat, 1);
}

TEST_F(WeatherOptionsTest, ChecksThatNeedAnotherSettingRefuseAndClearTheBox) {
    const struct {
        // Pointers into the global settings let one loop switch any option on and its requirement
        // off. CollisionsNeedInspection has two rows because it has two requirements, each with
        // its own message.
        int* option;
        int* needs;  // null: the case sets its own
        const char* id;
        const char* message;
    } cases[] = {
        {&Options.EnablePrecipFromClouds, &Profile.HazardIce, "1349",
         "You cannot enable icing in clouds without Engine Icing also being enabled."},
        {&Options.SnowtarInfluencesBraking, &Profile.HazardRwy, "1348",
         "You cannot enable SNOWTAR checking without Runway Contamination also being enabled."},
        {&Options.GroundIceDuringTaxi, &Profile.HazardDeIce, "1351",
         "You cannot enable Ground Ice During Taxi without Ground Icing also being enabled."},
        {&Options.EnableDesignatedDeicing, &Profile.HazardDeIce, "1352",
         "You cannot enable Designated Deicing Facilities without Ground Icing also being enabled."},
        {&Options.CollisionsNeedInspection, &Profile.CollisionDetect, "1070",
         "You cannot enable Collision Inspections without SimConnect Collisions also being enabled."},
        {&Options.CollisionsNeedInspection, &Options.EnforceInspections, "1070",
         "You cannot enable Collision Inspections without Aircraft Inspections also being enabled."},
    };
    for (const auto& k : cases) {
        win::ClearDialogLog();
        // Every requirement is switched on first and then the one under test is switched off, so a
        // single box can appear. For the last row EnforceInspections goes from 7 to 0 while
        // CollisionDetect stays 1.
        Profile.HazardIce = Profile.HazardRwy = Profile.HazardDeIce = 1;
        Profile.CollisionDetect = 1;
        Options.EnforceInspections = 7;
        *k.option = 1;
        *k.needs = 0;
        // Back to 12, so that the 30 found after the second OK was stored in this round.
        Profile.MetarStale = 12;
        // Refused, the box cleared; the second OK goes through without it.
        EXPECT_EQ(Run("set 1010 \"30\"; click OK; expect " + std::string(k.id) + " unchecked; click OK"), win::IDOK)
            << k.id;
        EXPECT_EQ(Boxes(), std::vector<std::string>{std::string("Configuration Error | ") + k.message}) << k.id;
        EXPECT_EQ(*k.option, 0) << k.id;
        EXPECT_EQ(Profile.MetarStale, 30) << "the weather settings before the check are stored";
        // The option went from 1 to 0 when its box was cleared, which is a change to the options
        // and not just to the profile.
        EXPECT_EQ(settingsChanged, 1) << "an option changed: the options file is marked";
        *k.option = 0;
        profileChanged = settingsChanged = 0;
    }
    // The lights need freezing on.
    win::ClearDialogLog();
    // This setting is in the negative: 1 means freezing is off, which is why the lights option is
    // refused. With 0 further down, the same option passes an OK and stays 1.
    Options.DisableProtect = 1;
    Options.UseLightsToFreezeAi = 1;
    Run("click OK; expect 1347 unchecked; cancel");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Configuration Error | You cannot enable 'Use A/C Lights to Disable "
                                                "Freezing' without Ground Traffic Freezing also being enabled."});
    EXPECT_EQ(Options.UseLightsToFreezeAi, 1) << "Cancel puts back what the dialog changed";

    // An OK keeps the kinds of inspection the options file names.
    Options.DisableProtect = 0;
    // A check box can say just on or off, while these settings hold 3 and 2. An OK that stored the
    // plain state of the box would turn both into 1 and lose the kinds chosen.
    Options.EnforceInspections = 3;
    Options.CollisionsNeedInspection = 2;
    Profile.CollisionDetect = 1;
    EXPECT_EQ(Run("click OK"), win::IDOK);
    EXPECT_EQ(Options.EnforceInspections, 3);
    EXPECT_EQ(Options.CollisionsNeedInspection, 2);
    EXPECT_EQ(Options.UseLightsToFreezeAi, 1);
}

// Cancel restores the marks to what they were when the dialog opened, not to 0. Clearing them
// would make the page's next apply skip a change made before the dialog.
TEST_F(WeatherOptionsTest, CancelUndoesOnlyWhatTheDialogChanged) {
    profileChanged = 1;
    // The OK stops at the hours, with the path and its kind already taken.
    Run("click 1063; check 1069; click 1361; set 1010 \"49\"; click OK; cancel");
    EXPECT_EQ(profileChanged, 1);
    EXPECT_EQ(settingsChanged, 0);
    // Clicking 1063 and then OK had already taken format 1 before the hours were refused, so this
    // 2 shows that Cancel also undoes a half-finished OK.
    EXPECT_EQ(Profile.MetarFormat, 2);
    EXPECT_EQ(Profile.MetarStale, 12);
    EXPECT_EQ(Profile.CollisionDetect, 0);
    EXPECT_EQ(Profile.CollisionConsequence, 0);

    // Through the Profile and Settings page: its own change is still
    // marked after the Cancel and its next apply writes it, without the
    // dialog's.
    WriteText(ProfileFile, "LOGROOT=Skyhollow\\Data\\\nAIRLINE=Acme,1\nPILOT=1,Ann Able,1,0,19800101,15,3,3\n");
    ASSERT_EQ(ReadProfile("profile.cfg"), 1);
    Options.OptionsBackupDone = 1;
    win::HWND page =
        win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(107), nullptr, ProfileSettingsProc);
    ASSERT_NE(page, nullptr);
    win::SendMessage(win::GetDlgItem(page, 1088), win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>("42.5"));
    std::string why;
    // Queued before the click, because the button runs the modal dialog inside SendMessage and
    // control returns here after the script's cancel.
    ASSERT_TRUE(win::AddUiScript("dialog 163; set 1010 \"47\"; click 1063; cancel", true, 1, &why)) << why;
    win::SendMessage(win::GetDlgItem(page, 1330), win::BM_CLICK, 0, 0);
    EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    EXPECT_EQ(profileChanged, 1);
    // This is the notification a property sheet sends its pages on OK or Apply, sent by hand so
    // that the page can be tested without a sheet around it.
    win::PSHNOTIFY n{};
    n.hdr.hwndFrom = page;
    n.hdr.code = win::PSN_APPLY;
    win::SendMessage(page, win::WM_NOTIFY, 0, reinterpret_cast<win::LPARAM>(&n));
    const std::string written = ReadText(ProfileFile);
    // The value is written in tenths: 42.5 typed into the page becomes 425.
    EXPECT_NE(written.find("FAILUREPCT=425"), std::string::npos) << written;
    EXPECT_EQ(written.find("METARSTALE=47"), std::string::npos);

    // While a dialog's own open mark is set, the page opens no second one.
    for (int button : {1330, 1818}) {
        // Both marks are set for both buttons; 1330 leads to dialog 163 and 1818 to dialog 1800.
        WeatherOptionsOpen = MediaPage.Open = 1;
        ASSERT_TRUE(win::AddUiScript(button == 1330 ? "dialog 163; cancel" : "dialog 1800; cancel", true, 1, &why));
        const size_t steps = win::PendingUiSteps();
        win::SendMessage(win::GetDlgItem(page, button), win::BM_CLICK, 0, 0);
        // An opened dialog would have used up queued steps, so an unchanged count shows that none
        // opened. The leftover steps are then dropped, or they would wait for a later dialog.
        EXPECT_EQ(win::PendingUiSteps(), steps) << button;
        win::ResetUiScript();
        WeatherOptionsOpen = MediaPage.Open = 0;
    }
    win::DestroyWindow(page);
}

// The test looks for a fixed list of airports plus the departure. The folder succeeds through KJFK
// in b.txt, although a.txt holds just KSEA. The file other.txt holds KSEA alone, so it succeeds
// with KSEA as departure and is "not found" without one. In junk.txt the station is found but no
// report follows it.
TEST_F(WeatherOptionsTest, TheSourceTestReadsAMetarThroughTheEngine) {
    WriteText("C:\\Wx\\folder\\a.txt", "KSEA 031351Z 31015KT 10SM FEW250 05/M11 A3012\n");
    WriteText("C:\\Wx\\folder\\b.txt", "KJFK 031351Z 31015KT 10SM FEW250 05/M11 A3012\n");
    WriteText("C:\\Wx\\other.txt", "KSEA 031351Z 31015KT 10SM FEW250 05/M11 A3012\n");
    WriteText("C:\\Wx\\junk.txt", "KJFK\n");
    const struct {
        const char* path;
        bool folder;
        const char* departure;
        const char* box;
    } cases[] = {
        {"C:\\Wx\\folder", true, "", "Success! | Congratulations!  Your Data Source was Found and is Readable!"},
        {"C:\\Wx\\other.txt", false, "KSEA",
         "Success! | Congratulations!  Your Data Source was Found and is Readable!"},
        {"C:\\Wx\\other.txt", false, "",
         "Possible Problem | Your Data Source was found but could not find a METAR for KJFK, EGLL, KPDX, KDEN, "
         "RJAA, or the current departure airport."},
        {"C:\\Wx\\junk.txt", false, "",
         "Possible Problem | Your Data Source was found but could not parse the METAR information."},
        {"C:\\Wx\\none.txt", false, "",
         "Configuration Error | The pathname you supplied does not appear to contain a valid data source."},
        {"C:\\Wx\\empty", true, "",
         "Configuration Error | The pathname you supplied does not appear to contain a valid data source."},
    };
    // The folder must exist, so that this case is a folder without files and not a missing path
    // like none.txt.
    MakeDir("C:\\Wx\\empty");
    for (const auto& k : cases) {
        win::ClearDialogLog();
        ResetWeatherState();
        scpy(Dispatch.Departure, sizeof Dispatch.Departure, k.departure);
        Run("set 1018 " + Q(k.path) + "; click " + (k.folder ? "1063" : "1065") +
            "; click \"Test the Data Source\"; cancel");
        EXPECT_EQ(Boxes(), std::vector<std::string>{k.box}) << k.path << " " << k.departure;
        // Holds for the failing rows as well: a bad path tried in the dialog must not mark the
        // file source as failed.
        EXPECT_EQ(Weather.FileSourceFailed, 0) << k.path;
    }
    // A text that is no path asks first; No ends the test.
    win::ClearDialogLog();
    // The answer is queued ahead of the run because the question box comes up in the middle of it.
    win::PushAnswer("no");
    Run("set 1018 \"weather\"; click \"Test the Data Source\"; cancel");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Question | That does not appear to be a valid path name, do you want "
                                                "to continue with the test?"});
}

TEST_F(WeatherOptionsTest, TheSourceTestReadsTheSourceUnderTest) {
    // The departure is empty in this test, so the KJFK report in the first file can be found and
    // the KSEA report in the second cannot.
    WriteText("C:\\Wx\\new.txt", "KJFK 031351Z 31015KT 10SM FEW250 05/M11 A3012\n");
    WriteText("C:\\Wx\\seattle.txt", "KSEA 031351Z 31015KT 10SM FEW250 05/M11 A3012\n");
    const std::string success = "Success! | Congratulations!  Your Data Source was Found and is Readable!";
    const std::string notFound = "Possible Problem | Your Data Source was found but could not find a METAR for KJFK, "
                                 "EGLL, KPDX, KDEN, RJAA, or the current departure airport.";
    // The device reads the file source, which has no file chosen yet: the
    // test still reads the file it is given.
    ResetWeatherState();
    Profile.MetarSource = 1;
    Profile.MetarFormat2Folder[0] = '\0';
    win::ClearDialogLog();
    Run("set 1018 " + Q("C:\\Wx\\new.txt") + "; click 1065; click \"Test the Data Source\"; cancel");
    EXPECT_EQ(Boxes(), std::vector<std::string>{success});
    EXPECT_STREQ(Profile.MetarFormat2Folder, "") << "Cancel puts back the file in use";
    EXPECT_EQ(PurgeCachedMetar(1, "KJFK"), 0) << "what the test read is not kept as the source's";

    // A METAR the source in use left in the cache is no answer for a file
    // that holds none.
    ResetWeatherState();
    Profile.MetarSource = 0;
    // This read must come first: it fills Weather.CurrentMetar, which the next line hands on for
    // KJFK. It is an ASSERT because without that report the rest would prove nothing.
    ASSERT_EQ(ReadWeatherFile(0, "KJFK", "C:\\Wx\\new.txt"), 1);
    ACM(1, "KJFK", Weather.CurrentMetar, "");
    win::ClearDialogLog();
    Run("set 1018 " + Q("C:\\Wx\\seattle.txt") + "; click 1065; click \"Test the Data Source\"; cancel");
    // KJFK is on the list of airports tried, so an answer from the cache would have shown the
    // success box instead.
    EXPECT_EQ(Boxes(), std::vector<std::string>{notFound});
}
