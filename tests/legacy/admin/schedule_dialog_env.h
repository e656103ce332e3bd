#pragma once
// The older schedule's import and generator dialogs under test: an empty
// schedule, and no windows, script steps, dialog records, answers or
// scripted draws left from one test to the next.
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
};
