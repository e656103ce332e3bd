#pragma once
// Whether the device holds the system keyboard (only a gauge build can
// capture it); GetData hands it to the module, which then leaves those
// key presses alone.
extern int DeviceKeyboardCaptured;
