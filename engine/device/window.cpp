/*
 * Keeps the device window's handle and the code that acts on windows directly: one routine stores
 * the EXEC lamp state and gets it painted, the other is the open-file dialog's hook.
 */
#include "engine/device/window.h"

#include "engine/state/device.h"
#include "platform/win/dialogs.h"
#include "platform/win/window.h"

static_assert(OfnHelpNotice == win::CDN_HELP && OfnShareViolationNotice == win::CDN_SHAREVIOLATION,
              "the hook answers the chooser's own notices");

win::HWND DeviceWindow = nullptr;

void ForceRepaint(int lit) {
    DeviceShell.ExecLamp = lit;
    // SendMessage returns once the window has handled the message, so the lamp state has to be
    // stored first. Without a window the state and the changed flag are still set.
    if (DeviceWindow) win::SendMessage(DeviceWindow, win::WM_PAINT, 0, 0);
    DeviceShell.ExecLampChanged = 1;
}

int OfnHook(win::HWND dialog, unsigned message, long, long lParam) {
    if (message == win::WM_INITDIALOG) {
        // The hook window is a child of the dialog box itself.
        win::HWND box = win::GetParent(dialog);
        win::RECT r{};
        if (box && win::GetWindowRect(box, &r)) {
            // Half the spare width goes on each side: a 640 wide box on a 1920 wide screen starts
            // at 640.
            const int x = (win::GetSystemMetrics(win::SM_CXSCREEN) - (r.right - r.left)) / 2;
            const int y = (win::GetSystemMetrics(win::SM_CYSCREEN) - (r.bottom - r.top)) / 2;
            win::SetWindowPos(box, nullptr, x, y, 0, 0, win::SWP_NOSIZE | win::SWP_NOZORDER);
        }
    } else if (message == OfnNotifyMessage && lParam) {
        const auto* notice = reinterpret_cast<const OfnNotifyHeader*>(lParam);
        if (notice->code == OfnHelpNotice)
            win::MessageBox(dialog, "Got the Help button notify.", "VEXU Tool", win::MB_OK);
        else if (notice->code == OfnShareViolationNotice)
            win::MessageBox(dialog, "Got a sharing violation notify.", "VEXU Tool", win::MB_OK);
    }
    return 0;
}
