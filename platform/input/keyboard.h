#pragma once
// The system keyboard as DirectInput 8 gives it to a program: a DirectInput
// object, the keyboard device, the 256-byte keyboard format (one byte per
// scan code, the high bit set while the key is down), the cooperative
// level on a window, acquiring, reading and releasing.
//
// Results are DirectInput's codes. A device that is not acquired reads
// nothing (DIERR_NOTACQUIRED). A foreground device acquires only while its
// window is in front (win::GetForegroundWindow); when the window loses the
// front, even for a moment between two reads, the device is unacquired and
// the next read fails with DIERR_INPUTLOST, later ones with
// DIERR_NOTACQUIRED, until it is acquired again. Only one exclusive device
// holds the keyboard at a time; one that lost the front holds it no more. A device
// whose cooperative level was never set is non-exclusive and background.
//
// The keys themselves (scan codes) come from simhost's scenario steps or
// from tests through SetKeyDown; every device reads the same keyboard.
#include <cstdint>

#include "platform/win/types.h"

namespace input {

using HRESULT = int32_t;

constexpr HRESULT DI_OK = 0;
constexpr HRESULT DI_NOEFFECT = 1;   // already acquired, already released
constexpr HRESULT DIERR_INVALIDPARAM = HRESULT(0x80070057);
constexpr HRESULT DIERR_NOTACQUIRED = HRESULT(0x8007000C);
constexpr HRESULT DIERR_INPUTLOST = HRESULT(0x8007001E);
constexpr HRESULT DIERR_ACQUIRED = HRESULT(0x800700AA);
constexpr HRESULT DIERR_OTHERAPPHASPRIO = HRESULT(0x80070005);
constexpr HRESULT DIERR_DEVICENOTREG = HRESULT(0x80040154);
constexpr HRESULT DIERR_NOINTERFACE = HRESULT(0x80004002);
constexpr HRESULT DIERR_UNSUPPORTED = HRESULT(0x80004001);
constexpr HRESULT DIERR_OLDDIRECTINPUTVERSION = HRESULT(0x8007047E);
constexpr HRESULT DIERR_BETADIRECTINPUTVERSION = HRESULT(0x80070481);
constexpr HRESULT DIERR_NOTINITIALIZED = HRESULT(0x80070015);

constexpr uint32_t DIRECTINPUT_VERSION = 0x0800;

// Cooperative levels.
constexpr uint32_t DISCL_EXCLUSIVE = 0x01;
constexpr uint32_t DISCL_NONEXCLUSIVE = 0x02;
constexpr uint32_t DISCL_FOREGROUND = 0x04;
constexpr uint32_t DISCL_BACKGROUND = 0x08;
constexpr uint32_t DISCL_NOWINKEY = 0x10;

// Devices and interfaces are named by these ids.
struct Guid {
    uint32_t id;
    bool operator==(const Guid&) const = default;
};
inline constexpr Guid GUID_SysKeyboard{0x6F1D2B61};
inline constexpr Guid GUID_SysMouse{0x6F1D2B60};
inline constexpr Guid IID_IDirectInput8{0xBF798031};

// A data format; only the keyboard's is known here.
struct DataFormat {
    uint32_t dataSize;
};
extern const DataFormat c_dfDIKeyboard;   // 256 bytes
constexpr uint32_t kKeyboardStateSize = 256;

class DirectInput8;

class DirectInputDevice8 {
public:
    HRESULT SetDataFormat(const DataFormat* format);
    HRESULT SetCooperativeLevel(win::HWND window, uint32_t flags);
    HRESULT Acquire();
    HRESULT Unacquire();
    // size must be the format's (256); the state is zeroed on a failure.
    HRESULT GetDeviceState(uint32_t size, void* data);
    uint32_t AddRef();
    uint32_t Release();

private:
    friend class DirectInput8;
    explicit DirectInputDevice8(DirectInput8* owner);
    ~DirectInputDevice8();
    // False when the device's window does not let it hold the keyboard now.
    bool MayHold() const;
    // An acquired device whose window has left the front since it was
    // acquired is unacquired; `report` keeps the loss for the next read.
    void NoteLoss(bool report);

    DirectInput8* owner_;
    uint32_t refs_ = 1;
    bool formatSet_ = false;
    bool acquired_ = false;
    bool lost_ = false;          // unacquired by losing the front, not yet reported
    uint32_t level_ = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;
    win::HWND window_ = nullptr;
    uint64_t frontAt_ = 0;       // win::ForegroundChanges() when acquired
};

class DirectInput8 {
public:
    // DIERR_DEVICENOTREG for a device other than the keyboard, or while the
    // keyboard is absent (SetKeyboardPresent).
    HRESULT CreateDevice(const Guid& device, DirectInputDevice8** out, void* outer);
    uint32_t AddRef();
    uint32_t Release();

private:
    friend HRESULT DirectInput8Create(void*, uint32_t, const Guid&, void**, void*);
    friend class DirectInputDevice8;
    DirectInput8() = default;
    ~DirectInput8() = default;
    uint32_t refs_ = 1;
};

// instance: the calling module (any non-null value); version 0x0800; iid
// IID_IDirectInput8. *out gets a DirectInput8*.
HRESULT DirectInput8Create(void* instance, uint32_t version, const Guid& iid, void** out, void* outer);

// ---- The keyboard (scenario steps, tests) ---------------------------------
void SetKeyDown(uint8_t scanCode, bool down);
bool KeyDown(uint8_t scanCode);
void ReleaseAllKeys();
// Without a keyboard no keyboard device can be created (default: present).
void SetKeyboardPresent(bool present);
// Devices in existence, for tests that check releases.
int LiveDevices();

// ---- Key names ---------------------------------------------------------------
struct KeyName {
    const char* name;      // "A", "F1", "ESC", "ENTER", "LEFT", ...
    uint8_t scanCode;      // DirectInput's key code
    unsigned virtualKey;   // the window messages' key code
    char character;        // what it types on its own, 0 for none
};
// By name, case-insensitive; a scan code written in hexadecimal ("0x1E",
// 0x01 to 0xFF) is also taken, as that code without a key message. False
// when unknown.
bool FindKey(const char* name, KeyName* out);
// The key that types c (letters either case), null when none does.
const KeyName* KeyForCharacter(char c);

} // namespace input
