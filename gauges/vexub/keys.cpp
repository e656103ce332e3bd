#include "gauges/vexub/keys.h"

#include <array>
#include <cstring>
#include <utility>

#include "engine/core/log.h"
#include "engine/device/actions.h"
#include "engine/device/capture.h"
#include "engine/device/fkeys.h"
#include "engine/device/keys.h"
#include "engine/device/pages.h"
#include "engine/groundops/sounds.h"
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
    if (r >= 0) return true;
    if (!KeyboardCapture.FailureLogged) {
        LogF("DirectInput %s failed (0x%08X): the keyboard is not read", step, static_cast<unsigned>(r));
        KeyboardCapture.FailureLogged = 1;
    }
    return false;
}

void EndCapture() {
    KeyboardCapture.KeyCode = 0;
    KeyboardCapture.Captured = 0;
    KeyboardCapture.CaptureMark = 0;
    DeviceKeyboardCaptured = 0;
    ReleaseKeyboardDevice();
}

// ---------------------------------------------------------------- zones
enum ZoneKind { ZoneChar, ZoneLsk, ZoneSlot, ZonePower, ZoneStrip, ZonePanel, ZoneMusic, ZoneFunction };

struct ZoneRow {
    int x, y, w, h;
    ZoneKind kind;
    int arg;                      // the character, the LSK index or the key-action slot
    int (*function)();            // ZoneFunction
};

constexpr ZoneRow Rows[AcarsZoneCount] = {
    {46, 416, 25, 25, ZoneChar, '1', nullptr},   {82, 416, 25, 25, ZoneChar, '2', nullptr},
    {117, 416, 25, 25, ZoneChar, '3', nullptr},  {46, 452, 25, 25, ZoneChar, '4', nullptr},
    {82, 452, 25, 25, ZoneChar, '5', nullptr},   {117, 452, 25, 25, ZoneChar, '6', nullptr},
    {46, 488, 25, 25, ZoneChar, '7', nullptr},   {82, 488, 25, 25, ZoneChar, '8', nullptr},
    {117, 488, 25, 25, ZoneChar, '9', nullptr},  {83, 522, 25, 25, ZoneChar, '0', nullptr},
    {302, 262, 58, 25, ZonePower, 0, nullptr},   {60, 223, 200, 28, ZoneStrip, 0, nullptr},
    {345, 1, 15, 15, ZonePanel, 0, nullptr},     {1, 1, 15, 15, ZoneMusic, 0, nullptr},
    {5, 65, 21, 17, ZoneLsk, 0, nullptr},        {5, 94, 21, 17, ZoneLsk, 1, nullptr},
    {5, 123, 21, 17, ZoneLsk, 2, nullptr},       {5, 152, 21, 17, ZoneLsk, 3, nullptr},
    {5, 181, 21, 17, ZoneLsk, 4, nullptr},       {5, 210, 21, 17, ZoneLsk, 5, nullptr},
    {341, 65, 21, 17, ZoneLsk, 6, nullptr},      {341, 94, 21, 17, ZoneLsk, 7, nullptr},
    {341, 123, 21, 17, ZoneLsk, 8, nullptr},     {341, 152, 21, 17, ZoneLsk, 9, nullptr},
    {341, 181, 21, 17, ZoneLsk, 10, nullptr},    {341, 210, 21, 17, ZoneLsk, 11, nullptr},
    {46, 268, 33, 25, ZoneFunction, 0, SKMENU},  {46, 306, 33, 25, ZoneFunction, 0, SKINIT},
    {289, 302, 33, 25, ZoneSlot, 3, nullptr},    {141, 272, 33, 25, ZoneFunction, 0, SKSTAT},
    {186, 272, 33, 25, ZoneFunction, 0, SKWX},   {234, 272, 33, 25, ZoneFunction, 0, SKD},
    {141, 307, 33, 25, ZoneFunction, 0, SKPRGS}, {186, 307, 33, 25, ZoneFunction, 0, SKMSGS},
    {234, 307, 33, 25, ZoneFunction, 0, SKCOMM}, {93, 307, 33, 25, ZoneFunction, 0, SKEMER},
    {93, 268, 33, 25, ZoneFunction, 0, SKPLN},   {93, 377, 33, 25, ZoneSlot, 0, nullptr},
    {46, 377, 33, 25, ZoneSlot, 1, nullptr},     {46, 524, 26, 25, ZoneChar, '.', nullptr},
    {117, 524, 26, 25, ZoneChar, '-', nullptr},  {154, 345, 25, 25, ZoneChar, 'A', nullptr},
    {189, 345, 25, 25, ZoneChar, 'B', nullptr},  {225, 345, 25, 25, ZoneChar, 'C', nullptr},
    {261, 345, 25, 25, ZoneChar, 'D', nullptr},  {297, 345, 25, 25, ZoneChar, 'E', nullptr},
    {154, 379, 25, 25, ZoneChar, 'F', nullptr},  {189, 379, 25, 25, ZoneChar, 'G', nullptr},
    {225, 379, 25, 25, ZoneChar, 'H', nullptr},  {261, 379, 25, 25, ZoneChar, 'I', nullptr},
    {297, 379, 25, 25, ZoneChar, 'J', nullptr},  {154, 415, 25, 25, ZoneChar, 'K', nullptr},
    {189, 415, 25, 25, ZoneChar, 'L', nullptr},  {225, 415, 25, 25, ZoneChar, 'M', nullptr},
    {261, 415, 25, 25, ZoneChar, 'N', nullptr},  {297, 415, 25, 25, ZoneChar, 'O', nullptr},
    {154, 450, 25, 25, ZoneChar, 'P', nullptr},  {189, 450, 25, 25, ZoneChar, 'Q', nullptr},
    {225, 450, 25, 25, ZoneChar, 'R', nullptr},  {261, 450, 25, 25, ZoneChar, 'S', nullptr},
    {297, 450, 25, 25, ZoneChar, 'T', nullptr},  {154, 486, 25, 25, ZoneChar, 'U', nullptr},
    {189, 486, 25, 25, ZoneChar, 'V', nullptr},  {225, 486, 25, 25, ZoneChar, 'W', nullptr},
    {261, 486, 25, 25, ZoneChar, 'X', nullptr},  {297, 486, 25, 25, ZoneChar, 'Y', nullptr},
    {154, 524, 25, 25, ZoneChar, 'Z', nullptr},  {189, 524, 25, 25, ZoneChar, ' ', nullptr},
    {225, 524, 25, 25, ZoneFunction, 0, SKDEL},  {261, 524, 25, 25, ZoneChar, '/', nullptr},
    {298, 524, 25, 25, ZoneFunction, 0, SKCLR},
};

void ZoneAction(int zone) {
    const ZoneRow& r = Rows[zone];
    switch (r.kind) {
    case ZoneChar: ScratchpadChar(static_cast<char>(r.arg)); break;
    case ZoneLsk: D(Pages.LskActionMap.lsk[r.arg]); break;
    case ZoneSlot: D(Pages.LskActionMap.slots[r.arg]); break;
    case ZonePower: D(11); break;
    case ZoneStrip: OnKeyboardToggle(nullptr, 0); break;
    case ZonePanel: {
        panel::PanelServices* p = GaugePanels();
        if (p && p->trigger_key_event) p->trigger_key_event(66506, 24477);
        break;
    }
    case ZoneMusic: StopMusic(0); break;
    case ZoneFunction: r.function(); break;
    }
}

template <int Zone>
int OnZone(panel::PixPoint*, uint32_t) {
    ZoneAction(Zone);
    return 0;
}

template <int... Zones>
constexpr auto ZoneRoutines(std::integer_sequence<int, Zones...>) {
    return std::array<panel::ClickRoutine, sizeof...(Zones)>{&OnZone<Zones>...};
}
constexpr auto Routines = ZoneRoutines(std::make_integer_sequence<int, AcarsZoneCount>{});

struct ZoneTable {
    ZoneTable() {
        AcarsZones[0] = {panel::CLICK_PARENT, 0, 0, 368, 572, 0, 0, 0, 0, nullptr};
        for (int i = 0; i < AcarsZoneCount; ++i) {
            const ZoneRow& r = Rows[i];
            AcarsZones[1 + i] = {panel::CLICK_CHILD,     r.x, r.y, r.w, r.h, panel::CURSOR_HAND, 0,
                                 panel::MOUSE_LEFTSINGLE, 0,  Routines[static_cast<size_t>(i)]};
        }
        AcarsZones[AcarsZoneCount + 1] = {panel::CLICK_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr};
        AcarsZones[AcarsZoneCount + 2] = {panel::CLICK_END, 0, 0, 0, 0, 0, 0, 0, 0, nullptr};
    }
};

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
constexpr int EscPosition = 9;   // Esc is examined after F9

} // namespace

panel::ClickZone AcarsZones[AcarsZoneCount + 3];
namespace {
ZoneTable BuildZones;
}

win::HWND FindSimWindow() { return win::FindWindow("FS98MAIN", nullptr); }

input::DirectInputDevice8* OpenKeyboardDevice(win::HWND window) {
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
        if (i == EscPosition && (state[ScanEsc] & 0x80)) {
            EndCapture();
            RenderPage();
            Pages.DisplayChanged = 1;
            code = 0;
        }
        if (state[KeyMap[i].scan] & 0x80) code = KeyMap[i].code;
    }
    if (KeyboardCapture.Captured) KeyboardCapture.KeyCode = code;
}

void TakeCapturedKey() {
    KeyboardCaptureState& k = KeyboardCapture;
    k.CaptureMark = 1;
    if (k.HoldOff > 0) {
        --k.HoldOff;
        return;
    }
    PollKeyboard(k.Device);
    const int code = k.KeyCode;
    if (code == 0) return;
    if (code >= 1 && code <= 10) {
        D(code);
    } else if (code >= 11 && code <= 152) {
        // Typed straight into the scratchpad: no click, no power test.
        if (Scratchpad.Length >= 0 && Scratchpad.Length < ScratchpadTypeLimit) {
            Scratchpad.ScratchpadText[Scratchpad.Length++] = static_cast<char>(code);
            Scratchpad.ScratchpadText[Scratchpad.Length] = '\0';
            Pages.DisplayChanged = 1;
        }
    } else if (code == 264 && Scratchpad.Length > 0) {
        Scratchpad.ScratchpadText[--Scratchpad.Length] = '\0';
        Pages.DisplayChanged = 1;
    }
    k.KeyCode = 0;
    k.CaptureMark = KeyboardCapture.Captured;
    k.HoldOff = 3;
}

int OnKeyboardToggle(panel::PixPoint*, uint32_t) {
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
    ReleaseKeyboardDevice();
    std::memset(&KeyboardCapture, 0, sizeof KeyboardCapture);
    DeviceKeyboardCaptured = 0;
}
