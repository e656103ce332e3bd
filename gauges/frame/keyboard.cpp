/*
 * Reads the system keyboard through DirectInput and turns the keys held down into one key code per
 * poll. A probe finds the simulator window and tries the device once; the toggle later opens the
 * device on that same window, and StepCapturedKey polls it and hands the code to the gauge's own
 * function. KeyboardCapture holds the device, the flags and the hold-off between calls, while
 * DeviceKeyboardCaptured mirrors the capture flag for the engine. The probe has to come before the
 * toggle, which does not look for the window itself.
 */
#include "gauges/frame/keyboard.h"

#include <cstring>

#include "engine/core/log.h"
#include "engine/device/capture.h"
#include "engine/device/pages.h"
#include "engine/state/device.h"
#include "gauges/frame/binding.h"
#include "gauges/frame/frame.h"
#include "platform/input/keyboard.h"
#include "platform/win/window.h"

KeyboardCaptureState KeyboardCapture;

namespace {

// Every DirectInput result is checked: a failed step takes no key, lets the
// device go and is logged once until a step works again.
bool Check(input::HRESULT r, const char* step) {
    // Failure HRESULTs are negative, so success codes other than zero pass as well.
    if (r >= 0) return true;
    if (!KeyboardCapture.FailureLogged) {
        LogF("DirectInput %s failed (0x%08X): the keyboard is not read", step, static_cast<unsigned>(r));
        KeyboardCapture.FailureLogged = 1;
    }
    return false;
}

// Clears the capture flag in both places and releases the device. PollKeyboard calls this in the
// middle of its scan, which works because the key states are already in a local array.
void EndCapture() {
    KeyboardCapture.KeyCode = 0;
    KeyboardCapture.Captured = 0;
    KeyboardCapture.CaptureMark = 0;
    DeviceKeyboardCaptured = 0;
    ReleaseKeyboardDevice();
}

// ---------------------------------------------------------------- key map
struct KeyMapRow {
    uint8_t scan;
    int code;
};
// In the order examined: the last mapped key down wins.
constexpr KeyMapRow KeyMap[] = {
    {0x3B, 1},   {0x3C, 2},   {0x3D, 3},   {0x3E, 4},   {0x3F, 5},   {0x40, 6},   {0x41, 7},   {0x42, 8},
    {0x43, 9},   {0x0E, 264}, {0x1C, 275}, {0xCB, 257}, {0xCD, 258}, {0x0B, 48},  {0x02, 49},  {0x03, 50},
    {0x04, 51},  {0x05, 52},  {0x06, 53},  {0x07, 54},  {0x08, 55},  {0x09, 56},  {0x0A, 57},  {0x1E, 65},
    {0x30, 66},  {0x2E, 67},  {0x20, 68},  {0x12, 69},  {0x21, 70},  {0x22, 71},  {0x23, 72},  {0x17, 73},
    {0x24, 74},  {0x25, 75},  {0x26, 76},  {0x32, 77},  {0x31, 78},  {0x18, 79},  {0x19, 80},  {0x10, 81},
    {0x13, 82},  {0x1F, 83},  {0x14, 84},  {0x16, 85},  {0x2F, 86},  {0x11, 87},  {0x2D, 88},  {0x15, 89},
    {0x2C, 90},  {0x35, 47},  {0x4E, 43},  {0x0C, 45},  {0x34, 46},
};
constexpr uint8_t ScanEsc = 0x01;
// This is an index into KeyMap: Esc is tested just before row 9 (0x0E) is examined. Inserting or
// removing a row ahead of it means adjusting this number.
constexpr int EscPosition = 9;   // Esc is examined after F9

} // namespace

win::HWND FindSimWindow() { return win::FindWindow("FS98MAIN", nullptr); }

input::DirectInputDevice8* OpenKeyboardDevice(win::HWND window) {
    // The old pointer is overwritten without a Release, so a device still held must be released
    // before this call.
    KeyboardCapture.Device = nullptr;
    void* object = nullptr;
    if (!Check(input::DirectInput8Create(GaugePanels(), input::DIRECTINPUT_VERSION, input::IID_IDirectInput8, &object,
                                         nullptr),
               "create")) {
        return nullptr;
    }
    auto* di = static_cast<input::DirectInput8*>(object);
    KeyboardCapture.Input = di;
    input::DirectInputDevice8* device = nullptr;
    if (!Check(di->CreateDevice(input::GUID_SysKeyboard, &device, nullptr), "keyboard device")) {
        di->Release();
        KeyboardCapture.Input = nullptr;
        return nullptr;
    }
    KeyboardCapture.Device = device;
    // DirectInput wants the data format and cooperative level set before Acquire, and the || chain
    // stops at the first failure. Exclusive foreground access is lost when the window leaves the
    // front, and the next read then fails.
    if (!Check(device->SetDataFormat(&input::c_dfDIKeyboard), "data format") ||
        !Check(device->SetCooperativeLevel(window, input::DISCL_EXCLUSIVE | input::DISCL_FOREGROUND),
               "cooperative level") ||
        !Check(device->Acquire(), "acquire")) {
        ReleaseKeyboardDevice();
        return nullptr;
    }
    KeyboardCapture.FailureLogged = 0;
    return device;
}

void ReleaseKeyboardDevice() {
    // The device goes before the object that created it, and is unacquired first. Nulling both
    // pointers lets this be called again with nothing open.
    if (KeyboardCapture.Device) {
        KeyboardCapture.Device->Unacquire();
        KeyboardCapture.Device->Release();
        KeyboardCapture.Device = nullptr;
    }
    if (KeyboardCapture.Input) {
        KeyboardCapture.Input->Release();
        KeyboardCapture.Input = nullptr;
    }
}

void ProbeDirectInput() {
    // ProbeDone is set only after success, so a failed probe is tried again at the next call.
    if (KeyboardCapture.ProbeDone) return;
    KeyboardCapture.SimWindow = FindSimWindow();
    if (!KeyboardCapture.SimWindow) {
        LogMessage("DirectInput Initialization Failed");
        return;
    }
    if (!OpenKeyboardDevice(KeyboardCapture.SimWindow)) {
        LogMessage("DirectInput Initialization Failed");
        return;
    }
    LogMessage("DirectInput Initialized Successfully");
    KeyboardCapture.ProbeDone = 1;
    ReleaseKeyboardDevice();
}

void PollKeyboard(input::DirectInputDevice8* device) {
    KeyboardCapture.KeyCode = 0;
    uint8_t state[input::kKeyboardStateSize] = {};
    if (!device || !Check(device->GetDeviceState(sizeof state, state), "keyboard read")) {
        // The simulator window lost the front, or the device is gone: no
        // key, and the device is let go.
        ReleaseKeyboardDevice();
        return;
    }
    KeyboardCapture.FailureLogged = 0;
    int code = 0;
    for (int i = 0; i < static_cast<int>(sizeof KeyMap / sizeof KeyMap[0]); ++i) {
        // The high bit of a state byte means the key is down. Esc discards codes found in earlier
        // rows but not later ones: 0x3B with Esc gives 0, while 0x1E with Esc gives 65.
        if (i == EscPosition && (state[ScanEsc] & 0x80)) {
            EndCapture();
            RenderPage();
            Pages.DisplayChanged = 1;
            code = 0;
        }
        if (state[KeyMap[i].scan] & 0x80) code = KeyMap[i].code;
    }
    // A key examined after Esc is still taken, though the capture has ended.
    KeyboardCapture.KeyCode = code;
}

void StepCapturedKey(void (*take)(int code), bool markFollowsCapture) {
    KeyboardCaptureState& k = KeyboardCapture;
    // Set before the poll so that Esc, through EndCapture, can clear it again; with no key taken
    // the function returns and the mark stays off.
    k.CaptureMark = 1;
    // A taken key sets HoldOff to 3, so the next three calls only count down 3, 2, 1 to 0 and the
    // fourth polls again. This keeps a key held down from repeating at each pre-update.
    if (k.HoldOff > 0) {
        --k.HoldOff;
        return;
    }
    PollKeyboard(k.Device);
    const int code = k.KeyCode;
    if (code == 0) return;
    take(code);
    k.KeyCode = 0;
    k.CaptureMark = markFollowsCapture ? KeyboardCapture.Captured : 1;
    k.HoldOff = 3;
}

int OnKeyboardToggle(panel::PixPoint*, uint32_t) {
    // Without an established module link the click changes nothing.
    if (!GaugeLink.Established) return 0;
    KeyboardCaptureState& k = KeyboardCapture;
    k.Captured = !k.Captured;
    DeviceKeyboardCaptured = k.Captured;
    if (k.Captured) {
        OpenKeyboardDevice(k.SimWindow);
        k.CaptureMark = 1;
    } else {
        k.CaptureMark = 0;
        ReleaseKeyboardDevice();
    }
    Pages.DisplayChanged = 1;
    return 0;
}

void ResetKeyboardCapture() {
    // The release must come before the memset, which would wipe the pointers it needs.
    ReleaseKeyboardDevice();
    std::memset(&KeyboardCapture, 0, sizeof KeyboardCapture);
    DeviceKeyboardCaptured = 0;
}
