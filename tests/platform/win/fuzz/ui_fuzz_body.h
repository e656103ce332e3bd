#pragma once
// Bodies of the dialog-script and dialog-template fuzz targets, shared with
// the test that runs them over the seeds in every build.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"
#include "platform/win/uiscript.h"

namespace uifuzz {

inline void Clean()
{
    win::ResetUiScript();
    win::ResetWindows();
    win::ResetGdi();
    win::ClearAnswers();
    win::ClearDialogLog();
}

// A form like the programs' own, made without a file.
inline win::DialogTemplate Form()
{
    win::DialogTemplate t;
    std::string why;
    win::ParseDialogTemplate("caption \"Form\"\nsize 240 140\nstyle caption sysmenu visible\n"
                             "edit 1001 \"\" 8 8 100 16\nradio 1010 \"A\" 8 30 40 16 group\nradio 1011 \"B\" 60 30 40 16\n"
                             "combo 1020 \"\" 8 50 100 16\nlistview 1030 \"\" 8 70 200 40\ntrackbar 1040 \"\" 120 8 100 20\n"
                             "checkbox 1050 \"C\" 120 30 60 16\nbutton 1 \"OK\" 8 116 50 20\nbutton 2 \"Cancel\" 70 116 50 20\n",
                             &t, &why);
    return t;
}

// The script's reader, then the steps it read run against the form.
inline int UiScriptFuzzOne(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<win::UiStep> steps;
    std::string why;
    bool semicolons = size > 0 && (data[0] & 1);
    if (!win::ParseUiScript(text, semicolons, 1, &steps, &why) || steps.size() > 64) return 0;
    for (const win::UiStep& s : steps)
        if (s.verb == "frame") return 0;  // prints; the dump has its own test
    win::UseVirtualClock(1700000000000);
    Clean();
    win::HWND d = win::CreateDialogFromTemplate(Form(), nullptr, nullptr, nullptr, 0, false);
    if (d) {
        win::SendDlgItemMessage(d, 1020, win::CB_ADDSTRING, 0, win::LPARAM(reinterpret_cast<intptr_t>("one")));
        win::AddUiScript(text, semicolons, 1, &why);
        win::PumpFor(1000);
        (void)win::DialogDump(d);
    }
    Clean();
    win::UseRealClock();
    return 0;
}

// The template's reader, then the dialog it describes made and dumped.
inline int DialogTemplateFuzzOne(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    win::DialogTemplate t;
    std::string why;
    if (!win::ParseDialogTemplate(text, &t, &why)) return 0;
    if (t.controls.size() > 64 || t.width > 2000 || t.height > 2000) return 0;
    Clean();
    win::HWND d = win::CreateDialogFromTemplate(t, nullptr, nullptr, nullptr, 0, false);
    if (d) (void)win::DialogDump(d);
    Clean();
    return 0;
}

} // namespace uifuzz
