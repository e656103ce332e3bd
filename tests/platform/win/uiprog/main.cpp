// A small program that opens the pilot form modally, as the Administrator
// opens its dialogs, so the dialog script can be tried from the command
// line: ui_form [platform settings] (--ui-script <file>, --ui "<steps>").
// Exit: 0 after OK with a name typed, 1 when the script failed, 2 on a bad
// setting, 3 when the form was cancelled or could not be opened.
#include <cstdio>
#include <string>

#include "platform/win/dialog.h"
#include "platform/win/settings.h"
#include "platform/win/uiscript.h"

namespace {

std::string g_name;

win::INT_PTR FormProc(win::HWND d, win::UINT m, win::WPARAM wp, win::LPARAM)
{
    using namespace win;
    if (m == WM_INITDIALOG) {
        for (const char* b : {"Seattle", "Portland", "Boise"})
            SendDlgItemMessage(d, 1020, CB_ADDSTRING, 0, LPARAM(reinterpret_cast<intptr_t>(b)));
        return 1;
    }
    if (m == WM_COMMAND && (LOWORD(unsigned(wp)) == IDOK || LOWORD(unsigned(wp)) == IDCANCEL)) {
        char name[64];
        GetDlgItemText(d, 1001, name, sizeof name);
        g_name = name;
        EndDialog(d, LOWORD(unsigned(wp)));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (win::ApplyCommandLineSettings(argc, argv) != 0) return 2;
    win::INT_PTR r = win::DialogBoxParam(win::ResourceModule("uitest"), win::MAKEINTRESOURCE(100), nullptr, FormProc, 0);
    if (win::UiScriptFailed()) return 1;
    if (r != win::IDOK || g_name.empty()) return 3;
    std::printf("name: %s\n", g_name.c_str());
    return 0;
}
