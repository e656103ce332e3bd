// Keyboard capture: the device on the simulator window, the key map and its
// order, the key delay, Esc, and typing on the entry page.
#include "legacy/gauge/keyboard.h"

#include <cstring>
#include <vector>

#include "legacy/common/airports.h"
#include "legacy/gauge/keys.h"
#include "legacy_env.h"
#include "platform/input/keyboard.h"
#include "platform/win/window.h"

namespace {

using namespace legacy;

constexpr int EntryPage = 54;

std::vector<int>& KeysGiven() {
    static std::vector<int> keys;
    return keys;
}
void RecordKey(int key) { KeysGiven().push_back(key); }

win::LRESULT SimProc(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
    return win::DefWindowProc(w, m, wp, lp);
}

class CapturedKeys : public LegacyEnv {
protected:
    win::HWND window = nullptr;

    void SetUp() override {
        LegacyEnv::SetUp();
        ResetKeyboard();
        input::ReleaseAllKeys();
        ResetKeys();
        KeysGiven().clear();
    }
    void TearDown() override {
        ResetKeyboard();
        input::ReleaseAllKeys();
        if (window) win::DestroyWindow(window);
        LegacyEnv::TearDown();
    }
    void OpenSimWindow() {
        win::WNDCLASS wc{};
        wc.lpfnWndProc = SimProc;
        wc.lpszClassName = "FS98MAIN";
        win::RegisterClass(&wc);
        window = win::CreateWindow("FS98MAIN", "Simulator", win::WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                                   nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
    }
    // Capture on, keys recorded instead of pressed.
    void Capture() {
        OpenSimWindow();
        AcquireKeyboard();
        ASSERT_NE(Keyboard.Device, nullptr);
        Screen.KeyboardCapture = 1;
        KeyboardKeyHandler = RecordKey;
    }
    // One key pressed and let go, the draws of its delay passing.
    void Tap(uint8_t scan) {
        input::SetKeyDown(scan, true);
        PollKeyboard();
        input::SetKeyDown(scan, false);
        for (int i = 0; i < KeyDelayDraws; ++i) PollKeyboard();
    }
};

TEST_F(CapturedKeys, DeviceOpensOnTheSimulatorWindowOnce) {
    AcquireKeyboard();
    EXPECT_TRUE(Logged("DirectInput Initialization Failed"));
    EXPECT_EQ(Keyboard.Device, nullptr);
    EXPECT_EQ(Keyboard.Probed, 0);

    OpenSimWindow();
    AcquireKeyboard();   // the next pre-initialize tries again
    EXPECT_TRUE(Logged("DirectInput Initialized Successfully"));
    ASSERT_NE(Keyboard.Device, nullptr);
    EXPECT_EQ(Keyboard.Probed, 1);
    AcquireKeyboard();
    EXPECT_EQ(input::LiveDevices(), 1);

    // FS2004's panel close lets it go; a new panel opens it again.
    ReleaseKeyboard();
    EXPECT_EQ(input::LiveDevices(), 0);
    EXPECT_EQ(Keyboard.Device, nullptr);
    AcquireKeyboard();
    EXPECT_EQ(input::LiveDevices(), 1);
}

TEST_F(CapturedKeys, NoKeyboardIsAFailedStartNotASuccess) {
    OpenSimWindow();
    input::SetKeyboardPresent(false);
    AcquireKeyboard();
    input::SetKeyboardPresent(true);
    EXPECT_TRUE(Logged("DirectInput Initialization Failed"));
    EXPECT_FALSE(Logged("DirectInput Initialized Successfully"));
    EXPECT_EQ(Keyboard.Device, nullptr);
    EXPECT_EQ(input::LiveDevices(), 0);
}

TEST_F(CapturedKeys, HeldFunctionKeyPressesOnceThenEveryFourthDraw) {
    Capture();
    input::SetKeyDown(0x3D, true);   // F3
    for (int draw = 1; draw <= 9; ++draw) PollKeyboard();
    EXPECT_EQ(KeysGiven(), (std::vector<int>{3, 3, 3}));   // draws 1, 5 and 9
    EXPECT_EQ(KeyboardCaptured(), 1);
}

TEST_F(CapturedKeys, KeyCodesAndTheirOrder) {
    Capture();
    struct Case {
        std::vector<uint8_t> down;
        int code;
    };
    const Case cases[] = {
        {{0x3B}, 1},        {{0x43}, 9},          {{0x44}, 0},           // F1, F9; F10 is not read
        {{0x0E}, 264},      {{0x1C}, 275},        {{0xCB}, 257},  {{0xCD}, 258},
        {{0x0B}, '0'},      {{0x02}, '1'},        {{0x0A}, '9'},  {{0x1E}, 'A'}, {{0x30}, 'B'}, {{0x2C}, 'Z'},
        {{0x3B, 0x1E}, 'A'},  // the last in the examined order wins
        {{0x2C, 0x1E}, 'Z'}, {{0x3D, 0x0E}, 264}, {{}, 0},
    };
    for (const Case& c : cases) {
        input::ReleaseAllKeys();
        for (uint8_t s : c.down) input::SetKeyDown(s, true);
        PollKeyboard(Keyboard.Device);
        EXPECT_EQ(Keyboard.KeyCode, c.code) << "first key " << (c.down.empty() ? 0 : c.down[0]);
    }
}

TEST_F(CapturedKeys, OffTheEntryPageOnlyFunctionKeysAct) {
    Capture();
    Pages.CurrentPage = 10;
    for (uint8_t scan : {uint8_t(0x1E), uint8_t(0x02), uint8_t(0x1C), uint8_t(0x0E), uint8_t(0xCB), uint8_t(0x3F)})
        Tap(scan);
    EXPECT_EQ(KeysGiven(), std::vector<int>{5});
    EXPECT_STREQ(Keys.Entry, "____");
}

// Esc gives no key and ends the capture at once, but the keys are examined
// on in their order: one held with it, examined after it, still counts.
TEST_F(CapturedKeys, EscEndsCaptureAndAKeyExaminedAfterItStillCounts) {
    Capture();
    Pages.CurrentPage = EntryPage;
    input::SetKeyDown(0x3D, true);   // F3, examined before Esc
    input::SetKeyDown(0x0E, true);   // Backspace, examined after Esc
    input::SetKeyDown(0x01, true);   // Esc
    Screen.LampRefresh = 0;
    PollKeyboard();
    EXPECT_EQ(Screen.KeyboardCapture, 0);
    EXPECT_EQ(KeyboardCaptured(), 0);
    EXPECT_EQ(Screen.LampRefresh, 1);
    EXPECT_EQ(KeysGiven(), std::vector<int>{8});
    PollKeyboard();   // capture off: nothing is read
    EXPECT_EQ(KeysGiven(), std::vector<int>{8});

    // Esc with E types the E.
    input::ReleaseAllKeys();
    KeysGiven().clear();
    Screen.KeyboardCapture = 1;
    Keyboard.KeyDelay = 0;
    std::memcpy(Keys.Entry, "____", 5);
    Keys.EntryCursor = 0;
    input::SetKeyDown(0x01, true);
    input::SetKeyDown(0x12, true);
    PollKeyboard();
    EXPECT_EQ(Screen.KeyboardCapture, 0);
    EXPECT_STREQ(Keys.Entry, "E___");
    EXPECT_TRUE(KeysGiven().empty());

    // Esc alone, or with F3 before it, gives nothing.
    input::ReleaseAllKeys();
    Screen.KeyboardCapture = 1;
    Keyboard.KeyDelay = 0;
    input::SetKeyDown(0x3D, true);
    input::SetKeyDown(0x01, true);
    PollKeyboard();
    EXPECT_EQ(Screen.KeyboardCapture, 0);
    EXPECT_TRUE(KeysGiven().empty());
}

TEST_F(CapturedKeys, CaptureReportFollowsTheCapture) {
    Capture();
    EXPECT_EQ(KeyboardCaptured(), 0);
    PollKeyboard();
    EXPECT_EQ(KeyboardCaptured(), 1);
    Screen.KeyboardCapture = 0;   // the rectangle again
    PollKeyboard();
    EXPECT_EQ(KeyboardCaptured(), 0);
}

TEST_F(CapturedKeys, BackgroundDeviceReadsWithTheSimulatorBehind) {
    Capture();
    win::SetForegroundWindow(nullptr);
    input::SetKeyDown(0x3B, true);
    PollKeyboard();
    EXPECT_EQ(KeysGiven(), std::vector<int>{1});
}

TEST_F(CapturedKeys, TypingFillsTheEntryAndEnterFinishesIt) {
    Capture();
    Pages.CurrentPage = EntryPage;
    std::memcpy(Keys.Entry, "____", 5);
    std::strcpy(Keys.EntryMessage, "ERROR: Not on the Airport List");
    Keys.EntryCycle = 4;
    for (uint8_t scan : {uint8_t(0x12), uint8_t(0x20), uint8_t(0x20), uint8_t(0x21)}) Tap(scan);   // E D D F
    EXPECT_STREQ(Keys.Entry, "EDDF");
    EXPECT_EQ(Keys.EntryCursor, 3);   // the fourth keeps the cursor
    EXPECT_EQ(Keys.EntryCycle, 0);
    EXPECT_STREQ(Keys.EntryMessage, "");
    EXPECT_TRUE(KeysGiven().empty());
    Tap(0xCD);   // Right at the last place does nothing
    EXPECT_TRUE(KeysGiven().empty());
    Keys.EntryCursor = 1;
    Tap(0x1C);   // Enter finishes from any place
    EXPECT_EQ(Keys.EntryCursor, 3);
    EXPECT_EQ(KeysGiven(), std::vector<int>{9});
}

TEST_F(CapturedKeys, EditingKeysOnTheEntryPage) {
    Capture();
    Pages.CurrentPage = EntryPage;
    Keys.EntryCursor = 1;
    Tap(0xCB);   // Left
    Tap(0x0E);   // Backspace
    Tap(0xCD);   // Right below the last place
    EXPECT_EQ(KeysGiven(), (std::vector<int>{8, 8, 9}));
}

// With the key handler linked: the entry page as the pilot types on it.
class EntryKeys : public CapturedKeys {
protected:
    void SetUp() override {
        CapturedKeys::SetUp();
        Capture();
        KeyboardKeyHandler = D;
        Pages.DeviceOn = 1;
        for (int& k : Screen.KeyEnable) k = 1;
        Airports.Count = 1;
        std::strcpy(Airports.Icao[0], "EDDF");
        Pages.CurrentPage = EntryPage;
        Keys.EntryMode = 2;
        Keys.EntryBackPage = 23;
        Keys.EntryNextPage = 23;
        std::memcpy(Keys.Entry, "____", 5);
        Keys.EntryCycle = 0;
        Keys.EntryCursor = 0;
    }
};

TEST_F(EntryKeys, CapturedLettersAndEnterFinishTheEntry) {
    for (uint8_t scan : {uint8_t(0x12), uint8_t(0x20), uint8_t(0x20), uint8_t(0x21), uint8_t(0x1C)}) Tap(scan);
    EXPECT_EQ(Pages.CurrentPage, 23);
}

TEST_F(EntryKeys, UnknownCodeStaysOnTheEntryPage) {
    for (uint8_t scan : {uint8_t(0x2C), uint8_t(0x2C), uint8_t(0x2C), uint8_t(0x2C), uint8_t(0x1C)}) Tap(scan);
    EXPECT_EQ(Pages.CurrentPage, EntryPage);
    EXPECT_STREQ(Keys.EntryMessage, "ERROR: Not on the Airport List");
}

TEST_F(EntryKeys, FunctionKeysStepThroughTheSharedCycle) {
    Tap(0x3B);   // F1: A
    EXPECT_EQ(Keys.Entry[0], 'A');
    Tap(0x3B);   // F1: B
    EXPECT_EQ(Keys.Entry[0], 'B');
    Tap(0x3C);   // F2 at the third cycle place: I
    EXPECT_EQ(Keys.Entry[0], 'I');
    EXPECT_EQ(Keys.EntryCursor, 0);
}

} // namespace
