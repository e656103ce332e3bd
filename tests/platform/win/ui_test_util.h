#pragma once
// Helpers for the window and drawing tests: a window class whose procedure
// records every message it is given, on a clean window model and virtual
// clock.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/dialogs.h"
#include "platform/win/gdi.h"
#include "platform/win/window.h"

namespace uitest {

struct Seen {
    win::HWND hwnd;
    win::UINT message;
    win::WPARAM wParam;
    win::LPARAM lParam;
};

// What the recording procedure saw, and what it does on top (a test's own
// handling; returning true means handled, with the result in *out).
struct Recorder {
    std::vector<Seen> seen;
    std::function<bool(win::HWND, win::UINT, win::WPARAM, win::LPARAM, win::LRESULT*)> handle;

    std::vector<win::UINT> Messages(win::HWND only = nullptr) const
    {
        std::vector<win::UINT> out;
        for (const Seen& s : seen)
            if (!only || s.hwnd == only) out.push_back(s.message);
        return out;
    }
    int Count(win::UINT message) const
    {
        int n = 0;
        for (const Seen& s : seen) n += s.message == message;
        return n;
    }
};

inline Recorder& Rec()
{
    static Recorder r;
    return r;
}

inline win::LRESULT RecordingProc(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp)
{
    Rec().seen.push_back(Seen{w, m, wp, lp});
    win::LRESULT r = 0;
    if (Rec().handle && Rec().handle(w, m, wp, lp, &r)) return r;
    return win::DefWindowProc(w, m, wp, lp);
}

constexpr int64_t kStartUtcMs = 1700000000000; // any fixed instant

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::ResetWindows();
        win::ResetGdi();
        win::ClearAnswers();
        win::ClearDialogLog();
        win::UseVirtualClock(kStartUtcMs);
        Rec() = Recorder{};
    }
    void TearDown() override
    {
        win::ResetWindows();
        win::ResetGdi();
        win::ClearAnswers();
        win::UseRealClock();
        Rec() = Recorder{};
    }
    // Registers "Rec" (class styles as given, dark red background).
    void Register(win::UINT style = 0)
    {
        win::WNDCLASS wc{};
        wc.style = style;
        wc.lpfnWndProc = RecordingProc;
        wc.hbrBackground = win::CreateSolidBrush(win::RGB(128, 0, 0));
        wc.lpszClassName = "Rec";
        ASSERT_NE(win::RegisterClass(&wc), 0);
    }
    // The device window's shape: 382 by 600 outer, client 376 by 575.
    win::HWND Open(win::DWORD style = win::WS_OVERLAPPED | win::WS_SYSMENU | win::WS_MINIMIZEBOX | win::WS_VISIBLE)
    {
        return win::CreateWindow("Rec", "Test", style, 10, 20, 382, 600, nullptr, nullptr, nullptr, nullptr);
    }
};

} // namespace uitest
