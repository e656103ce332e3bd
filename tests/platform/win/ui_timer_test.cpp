// Timers on the platform clock and the loop that runs them.
#include <gtest/gtest.h>

#include "ui_test_util.h"

using namespace win;
using uitest::Rec;

namespace {

class Timers : public uitest::UiTest {};

TEST_F(Timers, TenMillisecondTimerTicksOneHundredTimesASimulatedSecond)
{
    Register();
    HWND w = Open();
    ASSERT_EQ(SetTimer(w, 1, 10, nullptr), 1u);
    uint64_t start = GetTickCount64();
    std::vector<uint64_t> at;
    Rec().handle = [&at](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_TIMER) at.push_back(GetTickCount64());
        return false;
    };
    EXPECT_EQ(PumpFor(1000), 1);
    ASSERT_EQ(at.size(), 100u);
    EXPECT_EQ(at.front(), start + 10);
    EXPECT_EQ(at.back(), start + 1000);
    EXPECT_EQ(GetTickCount64(), start + 1000);
}

TEST_F(Timers, PeriodsRestartsAndKills)
{
    Register();
    HWND w = Open();
    SetTimer(w, 1, 1, nullptr);  // taken as 10 ms
    SetTimer(w, 2, 25, nullptr);
    PumpFor(50);
    EXPECT_EQ(Rec().Count(WM_TIMER), 5 + 2);
    Rec().seen.clear();
    SetTimer(w, 2, 100, nullptr); // the same id again: a new period, counted from now
    KillTimer(w, 1);
    EXPECT_EQ(KillTimer(w, 1), 0);
    PumpFor(199);
    EXPECT_EQ(Rec().Count(WM_TIMER), 1);
    PumpFor(1);
    EXPECT_EQ(Rec().Count(WM_TIMER), 2);
}

TEST_F(Timers, LateTickIsMadeOnceAndMissedOnesAreNotMadeUp)
{
    Register();
    HWND w = Open();
    SetTimer(w, 1, 10, nullptr);
    PumpPending();
    AdvanceVirtualClock(55); // a long engine cycle
    Rec().seen.clear();
    PumpPending();
    EXPECT_EQ(Rec().Count(WM_TIMER), 1);
    Rec().seen.clear();
    PumpFor(5);
    EXPECT_EQ(Rec().Count(WM_TIMER), 0); // the next is due a period after the late one
    PumpFor(5);
    EXPECT_EQ(Rec().Count(WM_TIMER), 1);
}

TEST_F(Timers, ATimerWaitsForPostedMessagesAndPaint)
{
    Register();
    HWND w = Open();
    SetTimer(w, 1, 10, nullptr);
    AdvanceVirtualClock(10);
    Rec().seen.clear();
    PostMessage(w, WM_USER, 0, 0);
    PumpPending();
    std::vector<UINT> want{WM_USER, WM_PAINT, WM_ERASEBKGND, WM_TIMER};
    EXPECT_EQ(Rec().Messages(), want);
}

std::vector<std::pair<uintptr_t, DWORD>> gRoutine;
void TimerRoutine(HWND, UINT, uintptr_t id, DWORD tick) { gRoutine.emplace_back(id, tick); }

TEST_F(Timers, TimerRoutinesAndThreadTimers)
{
    Register();
    HWND w = Open();
    gRoutine.clear();
    SetTimer(w, 5, 10, &TimerRoutine);
    uintptr_t thread = SetTimer(nullptr, 0, 20, &TimerRoutine);
    ASSERT_NE(thread, 0u);
    EXPECT_NE(SetTimer(nullptr, 0, 20, &TimerRoutine), thread); // each thread timer its own id
    KillTimer(nullptr, thread + 1);
    Rec().seen.clear();
    PumpFor(20);
    EXPECT_EQ(Rec().Count(WM_TIMER), 0); // the routine took them, not the procedure
    ASSERT_EQ(gRoutine.size(), 3u);
    EXPECT_EQ(gRoutine[0].first, 5u);
    EXPECT_EQ(gRoutine[0].second, GetTickCount() - 10);
}

TEST_F(Timers, AForgedTimerMessageCallsNoRoutine)
{
    Register();
    HWND w = Open();
    gRoutine.clear();
    SetTimer(w, 5, 10, nullptr);
    MSG m{w, WM_TIMER, 5, LPARAM(reinterpret_cast<intptr_t>(&TimerRoutine)), 0, {0, 0}};
    Rec().seen.clear();
    DispatchMessage(&m);
    EXPECT_TRUE(gRoutine.empty());
    EXPECT_EQ(Rec().Count(WM_TIMER), 1); // delivered as a plain timer message
}

uint64_t gHookDue = 0;
int gHookCalls = 0;
bool Hook(uint64_t due)
{
    gHookDue = due;
    // A lock-step client: the host's frame moves the clock 5 ms at a time.
    if (++gHookCalls > 100) return false;
    AdvanceVirtualClock(5);
    return true;
}

TEST_F(Timers, IdleHookRunsWhenTheLoopWouldWait)
{
    Register();
    HWND w = Open();
    SetTimer(w, 1, 10, nullptr);
    gHookCalls = 0;
    SetIdleHook(&Hook);
    uint64_t start = GetTickCount64();
    Rec().seen.clear();
    PumpFor(30);
    EXPECT_EQ(gHookDue, start + 30); // it was told when the next tick is due
    EXPECT_EQ(gHookCalls, 6);
    EXPECT_EQ(Rec().Count(WM_TIMER), 3);
}

TEST_F(Timers, GetMessageMovesTheVirtualClockToTheNextTick)
{
    Register();
    HWND w = Open(WS_OVERLAPPED); // hidden: nothing to paint
    SetTimer(w, 1, 40, nullptr);
    uint64_t start = GetTickCount64();
    MSG m;
    ASSERT_EQ(GetMessage(&m, nullptr, 0, 0), 1);
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(GetTickCount64(), start + 40);
}

TEST_F(Timers, QuitEndsTheRunEarly)
{
    Register();
    HWND w = Open();
    SetTimer(w, 1, 10, nullptr);
    int ticks = 0;
    Rec().handle = [&ticks](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_TIMER && ++ticks == 4) PostQuitMessage(9);
        return false;
    };
    uint64_t start = GetTickCount64();
    EXPECT_EQ(PumpFor(1000), 0);
    EXPECT_EQ(QuitCode(), 9);
    EXPECT_TRUE(QuitPosted());
    EXPECT_EQ(GetTickCount64(), start + 40);
}

} // namespace
