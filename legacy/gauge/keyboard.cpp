// Keyboard capture on the DirectInput keyboard.
#include "legacy/gauge/keyboard.h"

#include "legacy/common/log.h"
#include "legacy/gauge/keys.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/screen/screen.h"
#include "platform/input/keyboard.h"
#include "platform/win/window.h"

namespace legacy {

KeyboardState Keyboard;
int32_t KeyboardAcquireRequest = 0;
void (*KeyboardKeyHandler)(int key) = D;

namespace {

constexpr int EntryPage = 54;                 // the four-character entry
constexpr int EntryLength = EntrySize - 1;

// The module instance DirectInput is created for; any non-null value.
int ModuleInstance;

struct ScanRow {
    uint8_t scan;
    int code;
};
constexpr uint8_t ScanEsc = 1;
// The keys after Esc in the examined order (F1..F9 come before it).
constexpr ScanRow AfterEsc[] = {
    {14, KeyCodeBackspace}, {28, KeyCodeEnter}, {203, KeyCodeLeft}, {205, KeyCodeRight},
    {2, '1'},  {3, '2'},  {4, '3'},  {5, '4'},  {6, '5'},  {7, '6'},  {8, '7'},  {9, '8'},  {10, '9'}, {11, '0'},
    {30, 'A'}, {48, 'B'}, {46, 'C'}, {32, 'D'}, {18, 'E'}, {33, 'F'}, {34, 'G'}, {35, 'H'}, {23, 'I'},
    {36, 'J'}, {37, 'K'}, {38, 'L'}, {50, 'M'}, {49, 'N'}, {24, 'O'}, {25, 'P'}, {16, 'Q'}, {19, 'R'},
    {31, 'S'}, {20, 'T'}, {22, 'U'}, {47, 'V'}, {17, 'W'}, {45, 'X'}, {21, 'Y'}, {44, 'Z'},
};
constexpr uint8_t ScanF1 = 59;   // F1..F9 are 59..67

bool Down(const uint8_t* state, uint8_t scan) { return (state[scan] & 0x80) != 0; }

void EndCapture() {
    Screen.KeyboardCapture = 0;
    Keyboard.Captured = 0;
    Keyboard.KeyCode = 0;
    Screen.LampRefresh = 1;
    RenderPage();   // the lamp goes out with the next refresh
}

// A typed character on the entry page goes in at the cursor.
void TypeIntoEntry(int code) {
    if (Keys.EntryCursor < 0 || Keys.EntryCursor >= EntryLength) return;
    Keys.Entry[Keys.EntryCursor] = static_cast<char>(code);
    Keys.Entry[EntryLength] = '\0';
    Keys.EntryMessage[0] = '\0';
    if (Keys.EntryCursor < EntryLength - 1) ++Keys.EntryCursor;
    Keys.EntryCycle = 0;
    RenderPage();
}

void TakeKey(int code) {
    if (code >= 1 && code <= 10) {
        KeyboardKeyHandler(code);
    } else if (Pages.CurrentPage == EntryPage) {
        if (code < 153) TypeIntoEntry(code);
        else if (code == KeyCodeLeft || code == KeyCodeBackspace) KeyboardKeyHandler(8);
        else if (code == KeyCodeRight && Keys.EntryCursor < EntryLength - 1) KeyboardKeyHandler(9);
        else if (code == KeyCodeEnter) {
            Keys.EntryCursor = EntryLength - 1;
            KeyboardKeyHandler(9);
        }
    }
}

} // namespace

input::DirectInputDevice8* OpenKeyboardDevice(win::HWND window) {
    void* out = nullptr;
    if (input::DirectInput8Create(&ModuleInstance, input::DIRECTINPUT_VERSION, input::IID_IDirectInput8, &out,
                                  nullptr) < 0 || !out)
        return nullptr;
    auto* di = static_cast<input::DirectInput8*>(out);
    input::DirectInputDevice8* device = nullptr;
    const bool ok = di->CreateDevice(input::GUID_SysKeyboard, &device, nullptr) >= 0 && device &&
                    device->SetDataFormat(&input::c_dfDIKeyboard) >= 0 &&
                    device->SetCooperativeLevel(window, input::DISCL_NONEXCLUSIVE | input::DISCL_BACKGROUND) >= 0 &&
                    device->Acquire() >= 0;
    if (!ok) {
        if (device) device->Release();
        di->Release();
        return nullptr;
    }
    Keyboard.Input = di;
    return device;
}

void AcquireKeyboard() {
    if (Keyboard.Probed) return;
    Keyboard.SimWindow = win::FindWindow("FS98MAIN", nullptr);
    input::DirectInputDevice8* device = Keyboard.SimWindow ? OpenKeyboardDevice(Keyboard.SimWindow) : nullptr;
    if (!device) {
        LogMessage("DirectInput Initialization Failed");
        return;
    }
    Keyboard.Device = device;
    Keyboard.Probed = 1;
    LogMessage("DirectInput Initialized Successfully");
}

void PollKeyboard(input::DirectInputDevice8* device) {
    Keyboard.KeyCode = 0;
    uint8_t state[input::kKeyboardStateSize] = {};
    if (!device || device->GetDeviceState(sizeof state, state) < 0) return;
    int code = 0;
    for (int i = 0; i < 9; ++i)
        if (Down(state, static_cast<uint8_t>(ScanF1 + i))) code = i + 1;
    if (Down(state, ScanEsc)) {
        // Esc ends the capture at once; a key examined after it still counts.
        code = 0;
        EndCapture();
    }
    for (const ScanRow& r : AfterEsc)
        if (Down(state, r.scan)) code = r.code;
    Keyboard.KeyCode = code;
}

void PollKeyboard() {
    if (!Screen.KeyboardCapture || !Keyboard.Device) {
        Keyboard.Captured = 0;   // capture ended by its rectangle
        return;
    }
    Keyboard.Captured = 1;
    if (Keyboard.KeyDelay > 0) {
        --Keyboard.KeyDelay;
        return;
    }
    PollKeyboard(Keyboard.Device);
    if (Keyboard.KeyCode <= 0) return;
    TakeKey(Keyboard.KeyCode);
    Keyboard.KeyCode = 0;
    // A key that ended the capture (the key handler may) leaves no report.
    Keyboard.Captured = Screen.KeyboardCapture ? 1 : 0;
    Keyboard.KeyDelay = KeyDelayDraws;
}

void ReleaseKeyboard() {
    if (Keyboard.Device) {
        Keyboard.Device->Unacquire();
        Keyboard.Device->Release();
    }
    if (Keyboard.Input) Keyboard.Input->Release();
    Keyboard.Device = nullptr;
    Keyboard.Input = nullptr;
    Keyboard.Probed = 0;
    Keyboard.Captured = 0;
    Keyboard.KeyCode = 0;
    Keyboard.KeyDelay = 0;
}

int KeyboardCaptured() { return Keyboard.Captured; }

void ResetKeyboard() {
    ReleaseKeyboard();
    Keyboard = KeyboardState{};
    KeyboardAcquireRequest = 0;
    KeyboardKeyHandler = D;
}

} // namespace legacy
