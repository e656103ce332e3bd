/*
 * Gives the page tests a clean state and a small set of verbs for driving a dialog page as a user
 * would. A test opens a page, types and clicks through window messages, sends the sheet's
 * notifications and then reads the controls, the globals and the written files. The page under
 * test is held in one handle that the helpers share, so Open must come before them.
 */
#pragma once
// The older product tree at C:\FSX with the Administrator's shell and the
// aircraft and load-map pages reset, and the stand-in windows to drive them.
#include <cstring>
#include <string>
#include <vector>

#include "engine/admin/shell.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/aircraftpage.h"
#include "legacy/admin/autoload.h"
#include "legacy/admin/loadmapspage.h"
#include "legacy/admin/pages.h"
#include "legacy/common/aircraft.h"
#include "legacy/common/legacy_env.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/propsheet.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"

class AircraftPagesEnv : public LegacyEnv {
protected:
    const std::string Ac = "C:\\FSX\\Skyhollow\\Aircraft\\";
    win::HWND page = nullptr;

    // The page state lives in globals that outlast a test, so each one is reset here, after the
    // base class has set up its own part.
    void SetUp() override {
        LegacyEnv::SetUp();
        std::filesystem::create_directories(sim / "Skyhollow/Aircraft/Maps");
        ResetAdminShell();
        legacy::AdminState = legacy::LegacyAdminState{};
        std::strcpy(legacy::AdminState.Root, "C:\\FSX\\");
        legacy::AdminState.SimKind = 10;
        legacy::ResetAircraftPage();
        legacy::ResetLoadMapsPage();
        std::memset(&legacy::Map, 0, sizeof legacy::Map);
        win::ClearAnswers();
        win::ClearDialogLog();
    }
    void TearDown() override {
        // The page goes first, while its window and controls still exist, and the base class is
        // torn down last.
        if (page) win::DestroyWindow(page);
        win::ResetUiScript();
        win::ResetWindows();
        win::ClearAnswers();
        LegacyEnv::TearDown();
    }
    static std::string Fixture(const std::string& name) {
        // A fixture that cannot be opened gives an empty string, not a failure.
        std::ifstream in(std::string(SKH_TEST_FIXTURES) + "/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Open(int id, win::DLGPROC proc) {
        page = win::CreateDialog(legacy::AdminResources(), win::MAKEINTRESOURCE(id), nullptr, proc);
        ASSERT_NE(page, nullptr);
        // Messages shown while the page opens are dropped here. A test that wants them must call
        // CreateDialog itself.
        win::ClearDialogLog();
    }
    void Notify(win::UINT code) {
        win::PSHNOTIFY n{};
        n.hdr.hwndFrom = page;
        n.hdr.code = code;
        // SendMessage returns after the page has handled the notification, so the local structure
        // lives long enough and results can be checked at once.
        win::SendMessage(page, win::WM_NOTIFY, 0, reinterpret_cast<win::LPARAM>(&n));
    }
    void Type(int id, const std::string& text) {
        win::SendMessage(win::GetDlgItem(page, id), win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>(text.c_str()));
    }
    std::string Text(int id) const {
        char text[300] = {};
        win::GetDlgItemText(page, id, text, sizeof text);
        return text;
    }
    void Click(int id) { win::SendMessage(win::GetDlgItem(page, id), win::BM_CLICK, 0, 0); }
    void SetCheck(int id, bool on) {
        // A click toggles, so it is sent only when the state differs.
        if (Checked(id) != on) Click(id);
    }
    bool Checked(int id) const { return win::IsDlgButtonChecked(page, id) == win::BST_CHECKED; }
    bool Enabled(int id) const { return win::IsWindowEnabled(win::GetDlgItem(page, id)) != 0; }
    // Steps for the modal dialog the next click opens.
    static void Script(const std::string& steps) {
        std::string why;
        ASSERT_TRUE(win::AddUiScript(steps, true, 1, &why)) << why;
    }
    static void ExpectScriptRan() {
        EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
        // A dialog that never opened raises no script error but leaves its steps pending, hence
        // both checks.
        EXPECT_EQ(win::PendingUiSteps(), 0u);
        win::ResetUiScript();
    }
    bool HasLine(const std::string& text, const std::string& line) const {
        // Newlines on both sides force a whole-line match: "CruiseSpeed=46" is not found in
        // "CruiseSpeed=460". A last line without a newline is not found.
        return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
    }
};
