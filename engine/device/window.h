#pragma once
// The device window program's shell.
#include "platform/win/types.h"

// Hook of the open-file dialog: centres the dialog, answers the help and
// sharing-violation notices; always returns 0.
int OfnHook(win::HWND dialog, unsigned message, long wParam, long lParam);
