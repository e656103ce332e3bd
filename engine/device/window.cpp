#include "engine/device/window.h"

#include "engine/state/device.h"
#include "platform/win/window.h"

win::HWND DeviceWindow = nullptr;

void ForceRepaint(int lit) {
    DeviceShell.ExecLamp = lit;
    if (DeviceWindow) win::SendMessage(DeviceWindow, win::WM_PAINT, 0, 0);
    DeviceShell.ExecLampChanged = 1;
}
