// Invalidation, paint messages with their update rectangles, and the
// contexts that paint.
#include <gtest/gtest.h>

#include "ui_test_util.h"

using namespace win;
using uitest::Rec;

namespace {

// Marks parts of a window's client area invalid, pumps the queue and checks which rectangle
// WM_PAINT carries and which pixels change. PaintOnce installs a handler in the shared recorder,
// pumps, and returns the rectangle that BeginPaint reported. A new visible window is wholly
// invalid, so many tests paint once before they invalidate anything of their own. Messages that a
// handler declines go on to DefWindowProc.
class Paint : public uitest::UiTest {
protected:
    // Runs the pending paint and returns its update rectangle (empty when
    // none came).
    RECT PaintOnce(HWND w)
    {
        RECT got{0, 0, 0, 0};
        Rec().handle = [&got, w](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
            // WM_ERASEBKGND is declined too, so the default procedure still gets it and can fill
            // the class background.
            if (m != WM_PAINT || h != w) return false;
            PAINTSTRUCT ps;
            BeginPaint(h, &ps);
            got = ps.rcPaint;
            EndPaint(h, &ps);
            *r = 0;
            return true;
        };
        PumpPending();
        // The handler refers to the local got, so it must be gone before this function returns.
        Rec().handle = nullptr;
        return got;
    }
};

constexpr RECT kScreen{55, 40, 314, 240};
constexpr RECT kExecLamp{293, 321, 315, 326};

TEST_F(Paint, UpdateRectangleIsTheBoundingBoxOfWhatWasInvalidated)
{
    Register();
    HWND w = Open();
    EXPECT_EQ(PaintOnce(w), (RECT{0, 0, 376, 575})); // the first paint is of the whole client
    InvalidateRect(w, &kScreen, 0);
    EXPECT_EQ(PaintOnce(w), kScreen); // exactly the screen area: the face is not re-blitted
    InvalidateRect(w, &kScreen, 0);
    InvalidateRect(w, &kExecLamp, 0);
    // The box takes the smaller left and top and the larger right and bottom: 55 and 40 from the
    // screen, 315 and 326 from the lamp.
    EXPECT_EQ(PaintOnce(w), (RECT{55, 40, 315, 326}));
    RECT outside{-50, -50, 10, 10};
    InvalidateRect(w, &outside, 0);
    EXPECT_EQ(PaintOnce(w), (RECT{0, 0, 10, 10})); // cut to the client area
    EXPECT_EQ(PaintOnce(w), (RECT{0, 0, 0, 0}));    // nothing left to paint
    EXPECT_EQ(GetUpdateRect(w, nullptr, 0), 0);
}

TEST_F(Paint, ValidateRemovesOnlyWhatItCovers)
{
    Register();
    HWND w = Open();
    PaintOnce(w);
    RECT r{10, 10, 50, 50};
    InvalidateRect(w, &r, 0);
    RECT part{10, 10, 50, 30}; // the whole top part
    ValidateRect(w, &part);
    RECT left{};
    ASSERT_EQ(GetUpdateRect(w, &left, 0), 1);
    // The validated part spans the full width, 10 to 50, so what remains, rows 30 to 50, is still
    // one rectangle.
    EXPECT_EQ(left, (RECT{10, 30, 50, 50}));
    RECT middle{20, 35, 30, 40}; // a hole cannot be cut: the box stays
    ValidateRect(w, &middle);
    GetUpdateRect(w, &left, 0);
    EXPECT_EQ(left, (RECT{10, 30, 50, 50}));
    ValidateRect(w, nullptr);
    EXPECT_EQ(GetUpdateRect(w, nullptr, 0), 0);
}

TEST_F(Paint, DrawingIsClippedToTheUpdateRectangle)
{
    Register();
    HWND w = Open();
    PaintOnce(w);
    const Surface* s = WindowSurface(w);
    RECT small{100, 100, 110, 110};
    InvalidateRect(w, &small, 0);
    Rec().handle = [](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m != WM_PAINT) return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        // The fill asks for the whole client area, so only the clip can keep the pixels outside
        // 100 to 110 as they were.
        RECT all{0, 0, 376, 575};
        HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
        FillRect(dc, &all, green);
        DeleteObject(green);
        EndPaint(h, &ps);
        return true;
    };
    PumpPending();
    EXPECT_EQ(SurfacePixel(*s, 105, 105), RGB(0, 255, 0));
    EXPECT_EQ(SurfacePixel(*s, 99, 105), RGB(128, 0, 0));
    // Right and bottom edges are exclusive, so 110 is the first column and row left alone.
    EXPECT_EQ(SurfacePixel(*s, 110, 110), RGB(128, 0, 0));
}

TEST_F(Paint, EraseFillsWithTheClassBackgroundOnlyWhenAsked)
{
    Register();
    HWND w = Open();
    PaintOnce(w);
    HDC dc = GetDC(w);
    RECT all{0, 0, 376, 575};
    // White, drawn outside any paint message, marks the pixels that no later erase has touched.
    FillRect(dc, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(w, dc);
    const Surface* s = WindowSurface(w);
    // The first paint erased the window too; that message must not be counted.
    Rec().seen.clear();
    InvalidateRect(w, &kScreen, 0); // the device's redraws do not erase
    PaintOnce(w);
    EXPECT_EQ(Rec().Count(WM_ERASEBKGND), 0);
    EXPECT_EQ(SurfacePixel(*s, 60, 50), RGB(255, 255, 255));
    InvalidateRect(w, &kScreen, 1);
    PaintOnce(w);
    EXPECT_EQ(Rec().Count(WM_ERASEBKGND), 1);
    EXPECT_EQ(SurfacePixel(*s, 60, 50), RGB(128, 0, 0));
    EXPECT_EQ(SurfacePixel(*s, 10, 10), RGB(255, 255, 255)); // outside the update rectangle
}

TEST_F(Paint, HiddenWindowsAreNotPaintedUntilShown)
{
    Register();
    HWND w = Open(WS_OVERLAPPED);
    PumpPending();
    EXPECT_EQ(Rec().Count(WM_PAINT), 0);
    // The invalid area is kept while the window is hidden, so showing it needs no new
    // InvalidateRect.
    EXPECT_EQ(GetUpdateRect(w, nullptr, 0), 1);
    ShowWindow(w, SW_SHOW);
    UpdateWindow(w); // paints at once, not through the queue
    EXPECT_EQ(Rec().Count(WM_PAINT), 1);
    EXPECT_EQ(GetUpdateRect(w, nullptr, 0), 0);
}

TEST_F(Paint, AProcedureThatNeverValidatesCannotStallTheLoop)
{
    Register();
    HWND w = Open();
    Rec().handle = [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_PAINT) return false;
        *r = 0;
        return true; // no BeginPaint
    };
    SetTimer(w, 1, 10, nullptr);
    // The window stays invalid, yet it gets one WM_PAINT in these 20 ms of virtual time, and the
    // timer still fires at 10 and 20.
    EXPECT_EQ(PumpFor(20), 1);
    EXPECT_EQ(Rec().Count(WM_PAINT), 1);
    EXPECT_EQ(Rec().Count(WM_TIMER), 2);
}

TEST_F(Paint, OwnContextKeepsItsSelectionsBetweenPaints)
{
    Register(CS_OWNDC);
    HWND w = Open();
    HDC first = GetDC(w);
    HFONT font = CreateFont(14, 8, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0, "Lucida Console");
    SelectObject(first, font);
    SetTextColor(first, RGB(40, 220, 40));
    // ReleaseDC succeeds, but it doesn't reset a CS_OWNDC context, which the checks after the
    // paint rely on.
    EXPECT_EQ(ReleaseDC(w, first), 1);
    HDC painted = nullptr;
    Rec().handle = [&painted](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m != WM_PAINT) return false;
        PAINTSTRUCT ps;
        painted = BeginPaint(h, &ps);
        EndPaint(h, &ps);
        return true;
    };
    PumpPending();
    EXPECT_EQ(painted, first);
    EXPECT_EQ(GetCurrentObject(first, OBJ_FONT), font);
    EXPECT_EQ(GetTextColor(first), RGB(40, 220, 40));
    // A context of another window, or a memory one, is not this window's to release.
    HDC mem = CreateCompatibleDC(nullptr);
    EXPECT_EQ(ReleaseDC(w, mem), 0);
    DeleteDC(mem);
}

TEST_F(Paint, PlainContextsAreFreshEachTime)
{
    Register();
    HWND w = Open();
    HDC a = GetDC(w);
    SetTextColor(a, RGB(1, 2, 3));
    ReleaseDC(w, a);
    HDC b = GetDC(w);
    // Without CS_OWNDC the colour set through the first context is dropped, and the default black
    // is back.
    EXPECT_EQ(GetTextColor(b), RGB(0, 0, 0));
    ReleaseDC(w, b);
    DestroyWindow(w);
    EXPECT_EQ(GetDC(w), nullptr);
}

TEST_F(Paint, ResizingWithRedrawStylesInvalidatesAll)
{
    Register(CS_HREDRAW | CS_VREDRAW);
    HWND w = Open();
    PaintOnce(w);
    SetWindowPos(w, nullptr, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER);
    RECT r{};
    ASSERT_EQ(GetUpdateRect(w, &r, 0), 1);
    // The frame takes 6 by 25 pixels, as 382 by 600 gives 376 by 575, so 200 by 100 leaves 194 by
    // 75.
    EXPECT_EQ(r, (RECT{0, 0, 194, 75}));
    EXPECT_EQ(WindowSurface(w)->width, 194);
    EXPECT_EQ(WindowSurface(w)->height, 75);
}

} // namespace
