#pragma once
// What the engine keeps of the device window: its handle, the EXEC lamp
// repaint, and the open-file dialog's hook.
#include "platform/win/types.h"

// The device window; null until the program has created it.
extern win::HWND DeviceWindow;

// Sets the EXEC lamp, paints the window at once and asks the timer to
// repaint the lamp area.
void ForceRepaint(int lit);

// Hook of the open-file dialog: centres the dialog, answers the help and
// sharing-violation notices; always returns 0.
int OfnHook(win::HWND dialog, unsigned message, long wParam, long lParam);
