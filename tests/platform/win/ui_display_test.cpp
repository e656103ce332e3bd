// The real-window back end on SDL's display-less video driver: a window
// painted far more often than the display refreshes is presented at most
// once per refresh, presenting asks the window's procedure nothing, keys of
// the numeric keypad type, and a disabled window takes no input.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/win/dialog.h"
#include "platform/win/display.h"
#include "ui_test_util.h"

#if SKH_HAVE_SDL
#include <SDL.h>
#endif

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define SKH_LSAN_OFF() __lsan_disable()
#define SKH_LSAN_ON() __lsan_enable()
#else
#define SKH_LSAN_OFF() ((void)0)
#define SKH_LSAN_ON() ((void)0)
#endif

namespace {

// Sets a variable for the life of a test and puts back what was there.
struct ScopedEnv {
    std::string name, old;
    bool had;
    ScopedEnv(const char* n, const char* value) : name(n)
    {
        const char* v = std::getenv(n);
        had = v != nullptr;
        if (had) old = v;
        ::setenv(n, value, 1);
    }
    ~ScopedEnv()
    {
        if (had) ::setenv(name.c_str(), old.c_str(), 1);
        else ::unsetenv(name.c_str());
    }
};

class RealWindowTest : public uitest::UiTest {
protected:
    // A shown top-level window with its real window, on the dummy driver.
    win::HWND OpenShown()
    {
        Register();
        testing::internal::CaptureStderr();
        // The system's session bus library keeps an allocation to the end
        // of the process. The display opens with the first window, whose
        // place asks for the screen's size.
        SKH_LSAN_OFF();
        win::HWND w = Open(win::WS_OVERLAPPED | win::WS_SYSMENU);
        if (w) win::ShowWindow(w, win::SW_SHOWNORMAL);
        SKH_LSAN_ON();
        said = testing::internal::GetCapturedStderr();
        if (!w) return nullptr;
        // Its real window opens with its first frame.
        for (int i = 0; i < 200 && win::display::On && win::display::Presented() == 0; ++i) win::display::Wait(1);
        return w;
    }
    // Runs what is queued as a program's message loop does.
    void Loop()
    {
        win::MSG m;
        while (win::PeekMessage(&m, nullptr, 0, 0, win::PM_REMOVE)) {
            win::TranslateMessage(&m);
            win::DispatchMessage(&m);
        }
    }
    std::string said;
    ScopedEnv window{"SKH_WINDOW", "1"}, display{"DISPLAY", ":99"}, driver{"SDL_VIDEODRIVER", "dummy"};
};

TEST_F(RealWindowTest, PresentsAtMostOncePerRefreshAndAsksTheWindowNothing)
{
    win::HWND w = OpenShown();
    ASSERT_NE(w, nullptr);
    if (!win::display::On) GTEST_SKIP() << "no SDL video back end here: " << said;

    uitest::Rec().seen.clear();
    const int before = win::display::Presented();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 60; ++i) {
        win::HDC dc = win::GetDC(w);
        win::ReleaseDC(w, dc);
        win::display::Wait(1);
    }
    const auto took = std::chrono::steady_clock::now() - start;
    const int presented = win::display::Presented() - before;
    EXPECT_GE(presented, 1);
    // The dummy display gives no refresh rate: 16 ms, the back end's default.
    EXPECT_LE(presented, took / std::chrono::milliseconds(16) + 1) << "in " << took.count() << " ns";
    EXPECT_EQ(uitest::Rec().Count(win::WM_GETTEXT), 0);
    EXPECT_EQ(uitest::Rec().Count(win::WM_GETTEXTLENGTH), 0);
}

// With no real window shown and nothing that can come, the loop ends as
// a headless one does instead of waiting for input from nowhere.
TEST_F(RealWindowTest, HiddenWindowsLeaveNothingToWaitFor)
{
    win::HWND w = OpenShown();
    ASSERT_NE(w, nullptr);
    if (!win::display::On) GTEST_SKIP() << "no SDL video back end here: " << said;
    Loop();
    EXPECT_TRUE(win::display::Showing());
    win::ShowWindow(w, win::SW_HIDE);
    EXPECT_FALSE(win::display::Showing());
    std::atomic<bool> back{false};
    std::thread watchdog([&] {
        for (int i = 0; i < 100 && !back; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!back) {
            std::fprintf(stderr, "GetMessage still waits with every window hidden\n");
            std::abort();
        }
    });
    win::MSG m;
    testing::internal::CaptureStderr();
    const int got = win::GetMessage(&m, nullptr, 0, 0);
    testing::internal::GetCapturedStderr();
    back = true;
    watchdog.join();
    EXPECT_EQ(got, 0);
}

#if SKH_HAVE_SDL
// The SDL window that shows the one top-level window of the test.
Uint32 RealWindowId()
{
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_GetWindowFromID(id)) return id;
    return 0;
}

void Push(Uint32 type, Uint32 id, SDL_Keycode key)
{
    SDL_Event e{};
    e.type = type;
    e.key.windowID = id;
    e.key.keysym.sym = key;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

void Click(Uint32 id, int x, int y)
{
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

TEST_F(RealWindowTest, KeypadKeysTypeTheirCharacters)
{
    win::HWND w = OpenShown();
    ASSERT_NE(w, nullptr);
    if (!win::display::On) GTEST_SKIP() << "no SDL video back end here: " << said;
    const Uint32 id = RealWindowId();
    ASSERT_NE(id, 0u);
    uitest::Rec().seen.clear();
    for (SDL_Keycode k : {SDLK_KP_1, SDLK_KP_0, SDLK_KP_PERIOD, SDLK_KP_5, SDLK_KP_PLUS, SDLK_KP_MINUS, SDLK_KP_DIVIDE,
                          SDLK_BACKQUOTE}) {
        Push(SDL_KEYDOWN, id, k);
        Push(SDL_KEYUP, id, k);
    }
    win::display::Wait(1);
    Loop();
    std::string typed;
    for (const uitest::Seen& s : uitest::Rec().seen)
        if (s.message == win::WM_CHAR) typed += char(s.wParam);
    EXPECT_EQ(typed, "10.5+-/`");
}

TEST_F(RealWindowTest, ADisabledWindowTakesNoClickOrKey)
{
    win::HWND w = OpenShown();
    ASSERT_NE(w, nullptr);
    if (!win::display::On) GTEST_SKIP() << "no SDL video back end here: " << said;
    const Uint32 id = RealWindowId();
    ASSERT_NE(id, 0u);
    // A child covering the corner, disabled: its click goes to the parent.
    win::HWND child = win::CreateWindow("Rec", "", win::WS_CHILD | win::WS_VISIBLE, 0, 0, 50, 50, w, nullptr, nullptr,
                                        nullptr);
    ASSERT_NE(child, nullptr);
    win::EnableWindow(child, 0);
    uitest::Rec().seen.clear();
    Click(id, 10, 10);
    win::display::Wait(1);
    Loop();
    int toChild = 0, toParent = 0;
    for (const uitest::Seen& s : uitest::Rec().seen)
        if (s.message == win::WM_LBUTTONDOWN) ++(s.hwnd == child ? toChild : toParent);
    EXPECT_EQ(toChild, 0);
    EXPECT_EQ(toParent, 1);

    // The owner of a modal dialog is disabled: nothing reaches it.
    win::EnableWindow(w, 0);
    uitest::Rec().seen.clear();
    Click(id, 100, 100);
    Push(SDL_KEYDOWN, id, SDLK_a);
    Push(SDL_KEYUP, id, SDLK_a);
    win::display::Wait(1);
    Loop();
    EXPECT_EQ(uitest::Rec().Count(win::WM_LBUTTONDOWN), 0);
    EXPECT_EQ(uitest::Rec().Count(win::WM_KEYDOWN), 0);
    EXPECT_EQ(uitest::Rec().Count(win::WM_CHAR), 0);

    win::EnableWindow(w, 1);
    uitest::Rec().seen.clear();
    Click(id, 100, 100);
    win::display::Wait(1);
    Loop();
    EXPECT_EQ(uitest::Rec().Count(win::WM_LBUTTONDOWN), 1);
}

// The real windows open now, and the title of the one with that id.
int RealWindowCount()
{
    int n = 0;
    for (Uint32 id = 1; id < 64; ++id) n += SDL_GetWindowFromID(id) != nullptr;
    return n;
}

struct ModalPeek {
    Uint32 ownerId = 0;
    int windowsUp = 0;
    bool dialogShown = false;
    int ownerInputUp = -1;
};
ModalPeek g_peek;

constexpr win::UINT kLookAgain = 0x8001;  // WM_APP + 1

// While the dialog is up: count the real windows, then click and type into
// the owner's; what reached the owner is counted once the loop has
// dispatched everything posted before the second look.
win::INT_PTR ModalPeekProc(win::HWND d, win::UINT m, win::WPARAM, win::LPARAM)
{
    if (m == win::WM_INITDIALOG) {
        win::SetTimer(d, 7, 10, nullptr);
        return 1;
    }
    if (m == win::WM_TIMER) {
        win::KillTimer(d, 7);
        for (int i = 0; i < 200 && RealWindowCount() < 2; ++i) win::display::Wait(1);
        g_peek.windowsUp = RealWindowCount();
        for (Uint32 id = 1; id < 64; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id))
                g_peek.dialogShown = g_peek.dialogShown || std::string(SDL_GetWindowTitle(w)) == "Pilot Form";
        uitest::Rec().seen.clear();
        Click(g_peek.ownerId, 100, 100);
        Push(SDL_KEYDOWN, g_peek.ownerId, SDLK_a);
        Push(SDL_KEYUP, g_peek.ownerId, SDLK_a);
        win::display::Wait(1);
        win::PostMessage(d, kLookAgain, 0, 0);
        return 1;
    }
    if (m == kLookAgain) {
        g_peek.ownerInputUp = uitest::Rec().Count(win::WM_LBUTTONDOWN) + uitest::Rec().Count(win::WM_KEYDOWN) +
                              uitest::Rec().Count(win::WM_CHAR);
        win::EndDialog(d, win::IDOK);
        return 1;
    }
    return 0;
}

TEST_F(RealWindowTest, AModalDialogShowsAsARealWindowAndItsOwnerTakesNoInput)
{
    win::HWND w = OpenShown();
    ASSERT_NE(w, nullptr);
    if (!win::display::On) GTEST_SKIP() << "no SDL video back end here: " << said;
    g_peek = ModalPeek{};
    g_peek.ownerId = RealWindowId();
    ASSERT_NE(g_peek.ownerId, 0u);
    win::SetResourceRoot(std::string(SKH_SOURCE_DIR) + "/tests/platform/win/resources");
    EXPECT_EQ(win::DialogBoxParam(win::ResourceModule("uitest"), win::MAKEINTRESOURCE(100), w, ModalPeekProc, 0),
              win::IDOK);
    EXPECT_EQ(g_peek.windowsUp, 2);
    EXPECT_TRUE(g_peek.dialogShown);
    EXPECT_EQ(g_peek.ownerInputUp, 0);
    // Once it has ended its real window is gone and the owner takes clicks.
    EXPECT_EQ(RealWindowCount(), 1);
    uitest::Rec().seen.clear();
    Click(g_peek.ownerId, 100, 100);
    win::display::Wait(1);
    Loop();
    EXPECT_EQ(uitest::Rec().Count(win::WM_LBUTTONDOWN), 1);
}
#endif

} // namespace
