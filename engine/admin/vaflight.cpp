// Assign VA Flight Number (dialog 164): the number a flight is reported
// under to a virtual airline, combined with the airline's code.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/admin/dispatch.h"
#include "engine/admin/shell.h"
#include "engine/state/airline.h"
#include "platform/win/dialogs.h"
#include "platform/win/window.h"

int VaNumberInput = 0;
int VaNumberChanged = 0;
int VaDialogOpen = 0;
int VaNumberChosen = 0;

namespace {

// Only the box's first four characters count; the bound is the message's.
constexpr int VaNumberHighest = 99999;
constexpr int VaNumberDigits = 4;

void ShowPreview(win::HWND dialog) {
    char text[96];
    std::snprintf(text, sizeof text, "VA Flight ID will be transmitted as %s%d", Airline.Code, VaNumberInput);
    win::SetDlgItemText(dialog, 1335, text);
}

// The first VaNumberDigits characters of text: 1 and the number, 0 when
// one of them is no digit, -1 when the number is outside 1..VaNumberHighest.
int ReadVaNumber(const char* text, int* number) {
    int value = 0;
    for (int i = 0; i < VaNumberDigits && text[i]; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
        value = value * 10 + (text[i] - '0');
    }
    if (value < 1 || value > VaNumberHighest) return -1;
    *number = value;
    return 1;
}

void Change(win::HWND dialog) {
    char text[64] = {};
    win::GetDlgItemText(dialog, 1334, text, sizeof text);
    int number = 0;
    const int read = ReadVaNumber(text, &number);
    if (read == 0) {
        win::MessageBox(AdminShell.MainWindow,
                        "The VA Flight Number must be numeric.  It will be combined with the 'Code' from the airline "
                        "definition when transmitted.",
                        "Flights", win::MB_OK);
        return;
    }
    if (read < 0) {
        win::MessageBox(AdminShell.MainWindow, "New Flight Number must be between 1 and 99999", "Input Error",
                        win::MB_OK);
        return;
    }
    VaNumberInput = number;
    ShowPreview(dialog);
    VaNumberChanged = 1;
    win::EnableWindow(win::GetDlgItem(dialog, 1), 1);
}

} // namespace

win::INT_PTR AssignVaFlightProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    switch (message) {
    case win::WM_INITDIALOG:
        ReportWriteFailure();
        VaDialogOpen = 1;
        win::SetDlgItemText(dialog, 1334, std::to_string(VaNumberInput).c_str());
        ShowPreview(dialog);
        win::EnableWindow(win::GetDlgItem(dialog, 1), 0);
        return 1;
    case win::WM_COMMAND:
        switch (win::LOWORD(wParam)) {
        case 1087:
            Change(dialog);
            return 1;
        case 1:
            VaDialogOpen = 0;
            win::EndDialog(dialog, 1);
            return 1;
        case 2:
            VaDialogOpen = 0;
            VaNumberChanged = 0;
            win::EndDialog(dialog, 2);
            return 1;
        default:
            return 0;
        }
    default:
        return 0;
    }
}
