// The DirectInput keyboard: the calls' result codes, a foreground device
// that holds the keyboard only while its window is in front, a background
// one that reads either way, and the key names.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/input/keyboard.h"
#include "platform/win/window.h"

namespace {

using namespace input;

constexpr uint8_t kA = 0x1E;

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        win::ResetWindows();
        ReleaseAllKeys();
        SetKeyboardPresent(true);
        win::WNDCLASS wc{};
        wc.lpfnWndProc = win::DefWindowProc;
        wc.lpszClassName = "FS98MAIN";
        win::RegisterClass(&wc);
        sim_ = win::CreateWindow("FS98MAIN", "Simulator", win::WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(sim_, nullptr);
        win::SetForegroundWindow(sim_);
        void* di = nullptr;
        ASSERT_EQ(DirectInput8Create(this, DIRECTINPUT_VERSION, IID_IDirectInput8, &di, nullptr), DI_OK);
        di_ = static_cast<DirectInput8*>(di);
    }
    void TearDown() override {
        if (di_) di_->Release();
        EXPECT_EQ(LiveDevices(), 0);
        ReleaseAllKeys();
        win::ResetWindows();
    }
    // A keyboard device set up as the gauges do.
    DirectInputDevice8* Open(uint32_t level, HRESULT* acquired = nullptr) {
        DirectInputDevice8* d = nullptr;
        EXPECT_EQ(di_->CreateDevice(GUID_SysKeyboard, &d, nullptr), DI_OK);
        EXPECT_EQ(d->SetDataFormat(&c_dfDIKeyboard), DI_OK);
        EXPECT_EQ(d->SetCooperativeLevel(sim_, level), DI_OK);
        const HRESULT r = d->Acquire();
        if (acquired) *acquired = r;
        return d;
    }
    static HRESULT Read(DirectInputDevice8* d, uint8_t* state) { return d->GetDeviceState(256, state); }

    win::HWND sim_ = nullptr;
    DirectInput8* di_ = nullptr;
};

TEST_F(KeyboardTest, ExclusiveForegroundDeviceReadsKeysOnlyWhileInFront) {
    HRESULT acquired = 0;
    DirectInputDevice8* d = Open(DISCL_EXCLUSIVE | DISCL_FOREGROUND, &acquired);
    EXPECT_EQ(acquired, DI_OK);
    uint8_t state[256];
    ASSERT_EQ(Read(d, state), DI_OK);
    EXPECT_EQ(state[kA], 0);
    SetKeyDown(kA, true);
    ASSERT_EQ(Read(d, state), DI_OK);
    EXPECT_EQ(state[kA], 0x80);
    SetKeyDown(kA, false);
    ASSERT_EQ(Read(d, state), DI_OK);
    EXPECT_EQ(state[kA], 0);

    // Another program comes in front: the next read is lost, later ones are
    // not acquired, and acquiring fails while the window is behind.
    SetKeyDown(kA, true);
    win::SetForegroundWindow(nullptr);
    std::memset(state, 0x55, sizeof state);
    EXPECT_EQ(Read(d, state), DIERR_INPUTLOST);
    EXPECT_EQ(state[kA], 0);
    EXPECT_EQ(Read(d, state), DIERR_NOTACQUIRED);
    EXPECT_EQ(d->Acquire(), DIERR_OTHERAPPHASPRIO);
    EXPECT_EQ(Read(d, state), DIERR_NOTACQUIRED);

    win::SetForegroundWindow(sim_);
    EXPECT_EQ(Read(d, state), DIERR_NOTACQUIRED);   // acquiring again is the program's job
    EXPECT_EQ(d->Acquire(), DI_OK);
    EXPECT_EQ(d->Acquire(), DI_NOEFFECT);
    ASSERT_EQ(Read(d, state), DI_OK);
    EXPECT_EQ(state[kA], 0x80);
    EXPECT_EQ(d->Release(), 0u);
}

// The front going and coming back between two reads (a message box, a
// scenario step in a frame the gauge does not poll) is still the input lost,
// and the device that lost it no longer keeps the keyboard from another.
TEST_F(KeyboardTest, FrontLostForAMomentBetweenReadsIsStillLost) {
    HRESULT acquired = 0;
    DirectInputDevice8* d = Open(DISCL_EXCLUSIVE | DISCL_FOREGROUND, &acquired);
    ASSERT_EQ(acquired, DI_OK);
    SetKeyDown(kA, true);
    uint8_t state[256];
    ASSERT_EQ(Read(d, state), DI_OK);
    win::SetForegroundWindow(sim_);   // already in front: nothing changes
    EXPECT_EQ(Read(d, state), DI_OK);

    win::SetForegroundWindow(nullptr);
    win::SetForegroundWindow(sim_);
    EXPECT_EQ(Read(d, state), DIERR_INPUTLOST);
    EXPECT_EQ(state[kA], 0);
    EXPECT_EQ(Read(d, state), DIERR_NOTACQUIRED);
    EXPECT_EQ(d->Acquire(), DI_OK);
    ASSERT_EQ(Read(d, state), DI_OK);
    EXPECT_EQ(state[kA], 0x80);

    // Lost again, not yet read: another exclusive device may take the keyboard,
    // and acquiring the first one again is a new acquire, not "already held".
    win::SetForegroundWindow(nullptr);
    win::SetForegroundWindow(sim_);
    DirectInputDevice8* other = Open(DISCL_EXCLUSIVE | DISCL_FOREGROUND, &acquired);
    EXPECT_EQ(acquired, DI_OK);
    EXPECT_EQ(Read(d, state), DIERR_INPUTLOST);
    EXPECT_EQ(d->Acquire(), DIERR_OTHERAPPHASPRIO);
    EXPECT_EQ(other->Unacquire(), DI_OK);
    EXPECT_EQ(d->Acquire(), DI_OK);
    EXPECT_EQ(d->Acquire(), DI_NOEFFECT);
    for (DirectInputDevice8* x : {d, other}) x->Release();
}

TEST_F(KeyboardTest, NonExclusiveBackgroundDeviceReadsKeysEitherWay) {
    HRESULT acquired = 0;
    DirectInputDevice8* d = Open(DISCL_NONEXCLUSIVE | DISCL_BACKGROUND, &acquired);
    EXPECT_EQ(acquired, DI_OK);
    uint8_t state[256];
    SetKeyDown(kA, true);
    for (win::HWND front : {sim_, static_cast<win::HWND>(nullptr), sim_}) {
        win::SetForegroundWindow(front);
        ASSERT_EQ(Read(d, state), DI_OK);
        EXPECT_EQ(state[kA], 0x80);
    }
    // A second exclusive device cannot take the keyboard from the first.
    DirectInputDevice8* first = Open(DISCL_EXCLUSIVE | DISCL_FOREGROUND, &acquired);
    EXPECT_EQ(acquired, DI_OK);
    DirectInputDevice8* second = Open(DISCL_EXCLUSIVE | DISCL_FOREGROUND, &acquired);
    EXPECT_EQ(acquired, DIERR_OTHERAPPHASPRIO);
    EXPECT_EQ(first->Unacquire(), DI_OK);
    EXPECT_EQ(first->Unacquire(), DI_NOEFFECT);
    EXPECT_EQ(second->Acquire(), DI_OK);
    ASSERT_EQ(Read(d, state), DI_OK);   // the shared device keeps reading
    for (DirectInputDevice8* x : {d, first, second}) x->Release();
}

TEST_F(KeyboardTest, CallsOutOfOrderOrWithBadArgumentsGiveTheirCodes) {
    void* out = &out;
    EXPECT_EQ(DirectInput8Create(this, 0x0700, IID_IDirectInput8, &out, nullptr), DIERR_OLDDIRECTINPUTVERSION);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(DirectInput8Create(this, 0x0900, IID_IDirectInput8, &out, nullptr), DIERR_BETADIRECTINPUTVERSION);
    EXPECT_EQ(DirectInput8Create(nullptr, 0x0800, IID_IDirectInput8, &out, nullptr), DIERR_INVALIDPARAM);
    EXPECT_EQ(DirectInput8Create(this, 0x0800, GUID_SysKeyboard, &out, nullptr), DIERR_NOINTERFACE);

    DirectInputDevice8* d = nullptr;
    EXPECT_EQ(di_->CreateDevice(GUID_SysMouse, &d, nullptr), DIERR_DEVICENOTREG);
    EXPECT_EQ(d, nullptr);
    SetKeyboardPresent(false);
    EXPECT_EQ(di_->CreateDevice(GUID_SysKeyboard, &d, nullptr), DIERR_DEVICENOTREG);
    SetKeyboardPresent(true);

    ASSERT_EQ(di_->CreateDevice(GUID_SysKeyboard, &d, nullptr), DI_OK);
    uint8_t state[256];
    EXPECT_EQ(d->Acquire(), DIERR_INVALIDPARAM);                 // no data format yet
    EXPECT_EQ(d->GetDeviceState(256, state), DIERR_INVALIDPARAM);
    EXPECT_EQ(d->SetDataFormat(nullptr), DIERR_INVALIDPARAM);
    ASSERT_EQ(d->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    EXPECT_EQ(d->GetDeviceState(256, state), DIERR_NOTACQUIRED);
    struct {
        win::HWND window;
        uint32_t level;
        HRESULT want;
    } levels[] = {
        {sim_, DISCL_EXCLUSIVE | DISCL_BACKGROUND, DIERR_UNSUPPORTED},
        {sim_, DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, DIERR_INVALIDPARAM},
        {sim_, DISCL_FOREGROUND, DIERR_INVALIDPARAM},
        {sim_, DISCL_NONEXCLUSIVE | 0x100, DIERR_INVALIDPARAM},
        {nullptr, DISCL_EXCLUSIVE | DISCL_FOREGROUND, DIERR_INVALIDPARAM},
        {sim_, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY, DI_OK},
    };
    for (const auto& l : levels) EXPECT_EQ(d->SetCooperativeLevel(l.window, l.level), l.want) << l.level;
    ASSERT_EQ(d->Acquire(), DI_OK);
    EXPECT_EQ(d->SetDataFormat(&c_dfDIKeyboard), DIERR_ACQUIRED);
    EXPECT_EQ(d->SetCooperativeLevel(sim_, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DIERR_ACQUIRED);
    EXPECT_EQ(d->GetDeviceState(16, state), DIERR_INVALIDPARAM);
    // The window going away is the front lost.
    win::DestroyWindow(sim_);
    EXPECT_EQ(d->GetDeviceState(256, state), DIERR_INPUTLOST);
    d->Release();

    // Never given a level: non-exclusive and background, even without a window.
    ASSERT_EQ(di_->CreateDevice(GUID_SysKeyboard, &d, nullptr), DI_OK);
    d->SetDataFormat(&c_dfDIKeyboard);
    EXPECT_EQ(d->Acquire(), DI_OK);
    SetKeyDown(0x3B, true);
    ASSERT_EQ(d->GetDeviceState(256, state), DI_OK);
    EXPECT_EQ(state[0x3B], 0x80);
    // A device keeps its DirectInput object until it is released.
    EXPECT_EQ(di_->Release(), 1u);
    di_ = nullptr;
    EXPECT_EQ(d->Release(), 0u);
}

TEST(KeyNames, NamesCharactersAndCodes) {
    struct {
        const char* name;
        uint8_t scan;
        unsigned vk;
    } cases[] = {{"A", 0x1E, 'A'},   {"z", 0x2C, 'Z'},       {"F1", 0x3B, 0x70},     {"esc", 0x01, 0x1B},
                 {"Enter", 0x1C, 0x0D}, {"BACK", 0x0E, 0x08}, {"LEFT", 0xCB, 0x25},   {"RIGHT", 0xCD, 0x27},
                 {"0", 0x0B, '0'},   {"1", 0x02, '1'},       {"SLASH", 0x35, 0xBF},  {"ADD", 0x4E, 0x6B},
                 {"0x30", 0x30, 'B'}, {"0xF0", 0xF0, 0}};
    for (const auto& c : cases) {
        KeyName k{};
        ASSERT_TRUE(FindKey(c.name, &k)) << c.name;
        EXPECT_EQ(k.scanCode, c.scan) << c.name;
        EXPECT_EQ(k.virtualKey, c.vk) << c.name;
    }
    for (const char* bad : {"", "F13", "0x", "0x00", "0x100", "0xZZ", "AA"}) EXPECT_FALSE(FindKey(bad, nullptr)) << bad;
    const char* typed = "EDDF09./+";
    const uint8_t scans[] = {0x12, 0x20, 0x20, 0x21, 0x0B, 0x0A, 0x34, 0x35, 0x4E};
    for (size_t i = 0; typed[i]; ++i) {
        const KeyName* k = KeyForCharacter(typed[i]);
        ASSERT_NE(k, nullptr) << typed[i];
        EXPECT_EQ(k->scanCode, scans[i]) << typed[i];
    }
    EXPECT_EQ(KeyForCharacter('e')->scanCode, 0x12);
    EXPECT_EQ(KeyForCharacter('!'), nullptr);
}

} // namespace
