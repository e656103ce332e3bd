#pragma once
// The older schedule's import and generator dialogs under test: an empty
// schedule, and no windows, script steps, dialog records, answers or
// scripted draws left from one test to the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "legacy/admin/schedulelist.h"
#include "legacy/common/airline.h"
#include "legacy/common/legacy_env.h"
#include "platform/win/dialogs.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/legacy/admin/draws.h"

class OlderScheduleDialogEnv : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        legacy::Schedule.Count = 0;
        legacy::Schedule.HighestFlight = 0;
        legacy::ScheduleChanged = 0;
        win::ResetWindows();
        win::ResetUiScript();
        win::ClearDialogLog();
        win::ClearAnswers();
    }
    void TearDown() override {
        admindraws::Clear();
        win::ResetUiScript();
        win::ResetWindows();
        win::ClearAnswers();
        LegacyEnv::TearDown();
    }
    // The message boxes shown, as "caption | text".
    static std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (const win::DialogRecord& r : win::DialogLog())
            if (r.kind == "messagebox") out.push_back(r.caption + " | " + r.text);
        return out;
    }
    // The modal dialog id of the admin resources under proc, driven by steps.
    static win::INT_PTR RunDialog(int id, win::DLGPROC proc, const std::string& steps) {
        std::string why;
        EXPECT_TRUE(win::AddUiScript("dialog " + std::to_string(id) + "; " + steps, true, 1, &why)) << why;
        const win::INT_PTR r = win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(id), nullptr, proc);
        EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
        win::ResetUiScript();
        return r;
    }
};
