#include <string>
#include <vector>

#include "engine/admin/mainwindow.h"
#include "engine/admin/pages.h"
#include "engine/admin/shell.h"
#include "engine/core/core_env.h"
#include "engine/state/adminstart.h"
#include "platform/win/propsheet.h"
#include "platform/win/window.h"

namespace {

std::vector<std::string> seenTitles;

} // namespace

// The first page reads the sheet it sits in.
win::INT_PTR AchievementsProc(win::HWND page, win::UINT message, win::WPARAM, win::LPARAM) {
    if (message != win::WM_INITDIALOG) return 0;
    win::HWND sheet = win::GetParent(page);
    seenTitles.clear();
    for (int i = 0; i < win::SheetPageCount(sheet); ++i) seenTitles.push_back(win::SheetPageTitle(sheet, i));
    return 1;
}

namespace {

class AdminMainTest : public CoreEnv {
protected:
    void SetUp() override {
        CoreEnv::SetUp();
        ResetAdminShell();
        ResetAdminStart();
        win::ResetWindows();
        seenTitles.clear();
        LogReady();
        MakeDir("C:\\FSX\\Skyhollow\\Data");
        WriteText("C:\\FSX\\Skyhollow\\Config\\profile.cfg", "LOGROOT=Skyhollow\\Data\\\nDISPATCHER=A. B\n");
    }
    void TearDown() override {
        win::ResetWindows();
        CoreEnv::TearDown();
    }
    void Open() { win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(157), nullptr, MainDialogProc); }
};

} // namespace

TEST_F(AdminMainTest, SheetShowsItsPagesInOrder) {
    Open();
    const std::vector<std::string> eight = {"Achievements",         "Areas of Concern",    "Flight Dispatch",
                                            "Flight Log",           "Profile and Settings", "Airline Definitions",
                                            "Aircraft Characteristics", "Load Maps"};
    EXPECT_EQ(seenTitles, eight);

    Sim.Msfs = 1;
    Open();
    ASSERT_EQ(seenTitles.size(), 9u);
    EXPECT_EQ(seenTitles[5], "My Fleet");
}

TEST_F(AdminMainTest, FolderTestCodes) {
    struct Case {
        int code;
        const char* text;
    } cases[] = {
        {-1, "I could not create a file in the Skyhollow\\Config folder."},
        {-4, "I could not delete a file in the Skyhollow\\Config folder."},
        {-12, "I could not rename a file in the C:\\FSX\\Skyhollow\\Data\\ folder."},
        {-23, "I could not read a file in the Skyhollow\\Airlines folder."},
        {-34, "I could not delete a file in the Skyhollow\\Aircraft folder."},
        {-5, ""},
        {-40, ""},
        {0, ""},
    };
    scpy(Folders.DataFolder, sizeof Folders.DataFolder, "Skyhollow\\Data\\");
    char text[2600];
    for (const Case& k : cases) EXPECT_STREQ(FolderAccessText(k.code, text, sizeof text), k.text) << k.code;
}

TEST_F(AdminMainTest, MissingConfigurationStopsBeforeTheSheet) {
    std::filesystem::remove(Host("C:\\FSX\\Skyhollow\\Config\\profile.cfg"));
    Open();
    EXPECT_TRUE(seenTitles.empty());
    bool told = false;
    for (const win::DialogRecord& r : win::DialogLog())
        if (r.caption == "Configuration Error") told = true;
    EXPECT_TRUE(told);
}

TEST_F(AdminMainTest, AboutShowsTheVersion) {
    win::HWND about = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(103), nullptr, AboutProc);
    ASSERT_NE(about, nullptr);
    char text[200] = {};
    win::GetDlgItemText(about, 1262, text, sizeof text);
    EXPECT_EQ(std::string(text).rfind("Skyhollow Version 01.08.03 (Built ", 0), 0u) << text;
    win::DestroyWindow(about);
}
