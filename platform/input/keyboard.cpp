/*
 * Models the keyboard side of DirectInput over one key table shared by the whole process. A caller
 * creates the object, then a device, sets the data format, optionally the cooperative level,
 * acquires, and then reads snapshots. Format and level can't change while the device is acquired.
 * Nothing notifies a device that its window lost the front: the loss is worked out when a device
 * is next acquired or read, or when another device wants the exclusive hold. Both classes are
 * reference counted and delete themselves at zero.
 */
#include "platform/input/keyboard.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/win/window.h"

namespace input {

const DataFormat c_dfDIKeyboard{kKeyboardStateSize};

namespace {

// Indexed by scan code. With 256 entries, a uint8_t index can't leave the table.
std::array<bool, 256> g_keys{};
bool g_keyboardPresent = true;
// Filled by the device constructor and emptied by its destructor; it owns nothing and serves only
// for counting.
std::set<DirectInputDevice8*> g_devices;

// The device holding the keyboard exclusively, if any.
DirectInputDevice8* g_exclusive = nullptr;

// Columns are name, scan code, virtual key and character. Letters must be in upper case, since
// KeyForCharacter compares against an upper-cased character. NUMPADMINUS has no character, which
// leaves '-' to MINUS.
const KeyName kKeys[] = {
    {"ESC", 0x01, 0x1B, 0},       {"1", 0x02, '1', '1'},         {"2", 0x03, '2', '2'},
    {"3", 0x04, '3', '3'},        {"4", 0x05, '4', '4'},         {"5", 0x06, '5', '5'},
    {"6", 0x07, '6', '6'},        {"7", 0x08, '7', '7'},         {"8", 0x09, '8', '8'},
    {"9", 0x0A, '9', '9'},        {"0", 0x0B, '0', '0'},         {"MINUS", 0x0C, 0xBD, '-'},
    {"EQUALS", 0x0D, 0xBB, '='},  {"BACKSPACE", 0x0E, 0x08, 0},  {"TAB", 0x0F, 0x09, 0},
    {"Q", 0x10, 'Q', 'Q'},        {"W", 0x11, 'W', 'W'},         {"E", 0x12, 'E', 'E'},
    {"R", 0x13, 'R', 'R'},        {"T", 0x14, 'T', 'T'},         {"Y", 0x15, 'Y', 'Y'},
    {"U", 0x16, 'U', 'U'},        {"I", 0x17, 'I', 'I'},         {"O", 0x18, 'O', 'O'},
    {"P", 0x19, 'P', 'P'},        {"ENTER", 0x1C, 0x0D, 0},      {"CTRL", 0x1D, 0x11, 0},
    {"A", 0x1E, 'A', 'A'},        {"S", 0x1F, 'S', 'S'},         {"D", 0x20, 'D', 'D'},
    {"F", 0x21, 'F', 'F'},        {"G", 0x22, 'G', 'G'},         {"H", 0x23, 'H', 'H'},
    {"J", 0x24, 'J', 'J'},        {"K", 0x25, 'K', 'K'},         {"L", 0x26, 'L', 'L'},
    {"SEMICOLON", 0x27, 0xBA, ';'}, {"SHIFT", 0x2A, 0x10, 0},    {"Z", 0x2C, 'Z', 'Z'},
    {"X", 0x2D, 'X', 'X'},        {"C", 0x2E, 'C', 'C'},         {"V", 0x2F, 'V', 'V'},
    {"B", 0x30, 'B', 'B'},        {"N", 0x31, 'N', 'N'},         {"M", 0x32, 'M', 'M'},
    {"COMMA", 0x33, 0xBC, ','},   {"PERIOD", 0x34, 0xBE, '.'},   {"SLASH", 0x35, 0xBF, '/'},
    {"ALT", 0x38, 0x12, 0},       {"SPACE", 0x39, 0x20, ' '},    {"F1", 0x3B, 0x70, 0},
    {"F2", 0x3C, 0x71, 0},        {"F3", 0x3D, 0x72, 0},         {"F4", 0x3E, 0x73, 0},
    {"F5", 0x3F, 0x74, 0},        {"F6", 0x40, 0x75, 0},         {"F7", 0x41, 0x76, 0},
    {"F8", 0x42, 0x77, 0},        {"F9", 0x43, 0x78, 0},         {"F10", 0x44, 0x79, 0},
    {"NUMPADMINUS", 0x4A, 0x6D, 0}, {"NUMPADPLUS", 0x4E, 0x6B, '+'}, {"F11", 0x57, 0x7A, 0},
    {"F12", 0x58, 0x7B, 0},       {"HOME", 0xC7, 0x24, 0},       {"UP", 0xC8, 0x26, 0},
    {"PGUP", 0xC9, 0x21, 0},      {"LEFT", 0xCB, 0x25, 0},       {"RIGHT", 0xCD, 0x27, 0},
    {"END", 0xCF, 0x23, 0},       {"DOWN", 0xD0, 0x28, 0},       {"PGDN", 0xD1, 0x22, 0},
    {"INSERT", 0xD2, 0x2D, 0},    {"DELETE", 0xD3, 0x2E, 0},
};

// Other spellings of some keys.
const struct {
    const char* alias;
    // Must be spelled as a name in kKeys, or the alias finds nothing.
    const char* name;
} kAliases[] = {{"ESCAPE", "ESC"}, {"BACK", "BACKSPACE"}, {"RETURN", "ENTER"}, {"CONTROL", "CTRL"},
                {"MENU", "ALT"},   {"ADD", "NUMPADPLUS"}, {"SUBTRACT", "NUMPADMINUS"}, {"PRIOR", "PGUP"},
                {"NEXT", "PGDN"},  {"DEL", "DELETE"},     {"DOT", "PERIOD"}};

// Stops at the first end of either string; the names match only if both end there, so "F1" differs
// from "F12".
bool SameName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

}  // namespace

// ---- DirectInput object ------------------------------------------------------

HRESULT DirectInput8Create(void* instance, uint32_t version, const Guid& iid, void** out, void* outer) {
    // Cleared before the checks, so a failed call leaves the caller with null and not an old
    // pointer.
    if (out) *out = nullptr;
    if (!out || !instance || outer) return DIERR_INVALIDPARAM;
    // The version must match exactly: 0x0700 is refused as too old, 0x0900 as too new.
    if (version < DIRECTINPUT_VERSION) return DIERR_OLDDIRECTINPUTVERSION;
    if (version > DIRECTINPUT_VERSION) return DIERR_BETADIRECTINPUTVERSION;
    if (!(iid == IID_IDirectInput8)) return DIERR_NOINTERFACE;
    *out = new DirectInput8;
    return DI_OK;
}

// The new device starts with one reference, which belongs to the caller, and adds one to this
// object. The caller may therefore release the DirectInput object before the device.
HRESULT DirectInput8::CreateDevice(const Guid& device, DirectInputDevice8** out, void* outer) {
    if (out) *out = nullptr;
    if (!out || outer) return DIERR_INVALIDPARAM;
    if (!(device == GUID_SysKeyboard) || !g_keyboardPresent) return DIERR_DEVICENOTREG;
    *out = new DirectInputDevice8(this);
    return DI_OK;
}

uint32_t DirectInput8::AddRef() { return ++refs_; }

uint32_t DirectInput8::Release() {
    // The count is copied first because refs_ can't be read once the object has deleted itself.
    const uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
}

// ---- Device ----------------------------------------------------------------------

DirectInputDevice8::DirectInputDevice8(DirectInput8* owner) : owner_(owner) {
    owner_->AddRef();   // a device keeps its DirectInput object
    g_devices.insert(this);
}

DirectInputDevice8::~DirectInputDevice8() {
    // Without this, a later exclusive Acquire would call NoteLoss through a pointer to a destroyed
    // device.
    if (g_exclusive == this) g_exclusive = nullptr;
    g_devices.erase(this);
    // This may delete the DirectInput object if the device held the last reference.
    owner_->Release();
}

uint32_t DirectInputDevice8::AddRef() { return ++refs_; }

uint32_t DirectInputDevice8::Release() {
    const uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
}

HRESULT DirectInputDevice8::SetDataFormat(const DataFormat* format) {
    if (acquired_) return DIERR_ACQUIRED;
    if (!format || format->dataSize != kKeyboardStateSize) return DIERR_INVALIDPARAM;
    formatSet_ = true;
    return DI_OK;
}

HRESULT DirectInputDevice8::SetCooperativeLevel(win::HWND window, uint32_t flags) {
    if (acquired_) return DIERR_ACQUIRED;
    const uint32_t share = flags & (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE);
    const uint32_t front = flags & (DISCL_FOREGROUND | DISCL_BACKGROUND);
    if (flags & ~(DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND | DISCL_NOWINKEY))
        return DIERR_INVALIDPARAM;
    // Exactly one flag of each pair is required. 0x05 passes as exclusive and foreground; 0x04
    // lacks a share flag, and 0x07 has both.
    if ((share != DISCL_EXCLUSIVE && share != DISCL_NONEXCLUSIVE) ||
        (front != DISCL_FOREGROUND && front != DISCL_BACKGROUND))
        return DIERR_INVALIDPARAM;
    // The keyboard is never held exclusively from behind other windows.
    if (share == DISCL_EXCLUSIVE && front == DISCL_BACKGROUND) return DIERR_UNSUPPORTED;
    if (window && !win::IsWindow(window)) return DIERR_INVALIDPARAM;
    // A foreground device needs a top-level window, as MayHold compares it with the foreground
    // window. A background device may pass null.
    if (front == DISCL_FOREGROUND && (!window || win::GetParent(window))) return DIERR_INVALIDPARAM;
    level_ = flags;
    window_ = window;
    return DI_OK;
}

bool DirectInputDevice8::MayHold() const {
    if (!(level_ & DISCL_FOREGROUND)) return true;
    // The window may have been destroyed since the level was set, so it is checked again here.
    return win::IsWindow(window_) && win::GetForegroundWindow() == window_;
}

void DirectInputDevice8::NoteLoss(bool report) {
    if (!acquired_) return;
    // Being in front now is not enough, because the window may have left and come back between two
    // calls. If the device was acquired at count 7 and the count is now 9, the hold is lost
    // although the window is in front again.
    if (MayHold() && (!(level_ & DISCL_FOREGROUND) || win::ForegroundChanges() == frontAt_)) return;
    acquired_ = false;
    lost_ = report;
    if (g_exclusive == this) g_exclusive = nullptr;
}

HRESULT DirectInputDevice8::Acquire() {
    if (!formatSet_) return DIERR_INVALIDPARAM;
    // Drops an outdated hold first; otherwise the next test would answer DI_NOEFFECT and frontAt_
    // would stay old, making the next read fail. The loss isn't kept for reporting, as the caller
    // is already acquiring again.
    NoteLoss(false);
    if (acquired_) return DI_NOEFFECT;
    if (!MayHold()) return DIERR_OTHERAPPHASPRIO;
    if (level_ & DISCL_EXCLUSIVE) {
        // The other device may have lost the front without having noticed yet. NoteLoss then
        // clears g_exclusive and keeps the loss for that device's next read. If the pointer is
        // still set afterwards, the hold is real and this request is refused.
        if (g_exclusive && g_exclusive != this) g_exclusive->NoteLoss(true);
        if (g_exclusive && g_exclusive != this) return DIERR_OTHERAPPHASPRIO;
        g_exclusive = this;
    }
    acquired_ = true;
    lost_ = false;
    frontAt_ = win::ForegroundChanges();
    return DI_OK;
}

HRESULT DirectInputDevice8::Unacquire() {
    // Forgets an unreported loss, so the next read answers DIERR_NOTACQUIRED and not
    // DIERR_INPUTLOST.
    lost_ = false;
    if (g_exclusive == this) g_exclusive = nullptr;
    if (!acquired_) return DI_NOEFFECT;
    acquired_ = false;
    return DI_OK;
}

HRESULT DirectInputDevice8::GetDeviceState(uint32_t size, void* data) {
    if (!data) return DIERR_INVALIDPARAM;
    // Runs before the size is checked, so data must really hold size bytes. A failed read then
    // shows all keys up.
    std::memset(data, 0, size);
    if (!formatSet_ || size != kKeyboardStateSize) return DIERR_INVALIDPARAM;
    NoteLoss(true);
    if (!acquired_) {
        if (lost_) {
            // The loss is reported once; reads after it get DIERR_NOTACQUIRED.
            lost_ = false;
            return DIERR_INPUTLOST;
        }
        return DIERR_NOTACQUIRED;
    }
    auto* bytes = static_cast<uint8_t*>(data);
    for (size_t i = 0; i < kKeyboardStateSize; ++i) bytes[i] = g_keys[i] ? 0x80 : 0;
    return DI_OK;
}

// ---- The keyboard --------------------------------------------------------------

void SetKeyDown(uint8_t scanCode, bool down) { g_keys[scanCode] = down; }
bool KeyDown(uint8_t scanCode) { return g_keys[scanCode]; }
void ReleaseAllKeys() { g_keys.fill(false); }
// Checked only in CreateDevice; devices that already exist go on reading.
void SetKeyboardPresent(bool present) { g_keyboardPresent = present; }
int LiveDevices() { return int(g_devices.size()); }

bool FindKey(const char* name, KeyName* out) {
    if (!name || !*name) return false;
    // Swaps an alias for its table name, then goes on to the normal search. No table name is
    // itself an alias, so one pass is enough.
    for (const auto& a : kAliases)
        if (SameName(name, a.alias)) name = a.name;
    for (const KeyName& k : kKeys)
        if (SameName(name, k.name)) {
            if (out) *out = k;
            return true;
        }
    if (name[0] == '0' && (name[1] == 'x' || name[1] == 'X') && name[2]) {
        char* end = nullptr;
        const unsigned long code = std::strtoul(name + 2, &end, 16);
        // Rejects trailing characters, zero, values above 0xFF and more than two digits: "0x1E"
        // finds A, while "0x001" fails.
        if (*end || code == 0 || code > 0xFF || std::strlen(name) > 4) return false;
        for (const KeyName& k : kKeys)
            if (k.scanCode == code) {
                if (out) *out = k;
                return true;
            }
        // A valid code without a table entry, such as 0x54, gets an empty name and no virtual key
        // or character.
        if (out) *out = KeyName{"", uint8_t(code), 0, 0};
        return true;
    }
    return false;
}

// The result points into the static table, so it stays valid and must not be freed. Testing
// k.character first keeps a zero c from matching keys that type nothing, such as ESC.
const KeyName* KeyForCharacter(char c) {
    const char up = char(std::toupper(static_cast<unsigned char>(c)));
    for (const KeyName& k : kKeys)
        if (k.character && k.character == up) return &k;
    return nullptr;
}

} // namespace input
