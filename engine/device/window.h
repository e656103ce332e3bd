#pragma once
// What the engine keeps of the device window: its handle, the EXEC lamp
// repaint, and the open-file dialog's hook.
#include "platform/win/types.h"

// The device window; null until the program has created it.
extern win::HWND DeviceWindow;

// Sets the EXEC lamp, paints the window at once and asks the timer to
// repaint the lamp area.
void ForceRepaint(int lit);

// What the open-file dialog's notification message (0x004E) points to, and
// the two notices the hook answers.
constexpr unsigned OfnNotifyMessage = 0x004E;
constexpr unsigned OfnHelpNotice = 0u - 605u;            // first notice - 4
constexpr unsigned OfnShareViolationNotice = 0u - 604u;  // first notice - 3
struct OfnNotifyHeader {
    win::HWND from;
    unsigned long id;
    unsigned code;
};

// Hook of the open-file dialog: centres the dialog, answers the help and
// sharing-violation notices; always returns 0.
int OfnHook(win::HWND dialog, unsigned message, long wParam, long lParam);
