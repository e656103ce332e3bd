// Windows, their procedures and the message queue.
#include <gtest/gtest.h>

#include "platform/win/sysinfo.h"
#include "ui_test_util.h"

using namespace win;
using uitest::Rec;

namespace {

class Windows : public uitest::UiTest {};

TEST_F(Windows, CreationSendsCreateSizeMoveThenShowsAndFocuses)
{
    Register();
    HWND w = Open();
    ASSERT_NE(w, nullptr);
    std::vector<UINT> want{WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS};
    EXPECT_EQ(Rec().Messages(), want);
    // WM_SIZE stands second in the expected order, so entry 1 is the size message; its lParam
    // packs the client width in the low word and the height in the high word, not the outer size
    // of the window.
    const auto& size = Rec().seen[1];
    EXPECT_EQ(LOWORD(size.lParam), 376u);
    EXPECT_EQ(HIWORD(size.lParam), 575u);
    EXPECT_EQ(GetFocus(), w);
    EXPECT_EQ(GetActiveWindow(), w);
    EXPECT_TRUE(IsWindowVisible(w));
}

TEST_F(Windows, CreateAnsweringMinusOneFails)
{
    Register();
    // Returning true makes *r the answer to the message, so WM_CREATE answers -1; any other
    // message gets false and its usual treatment.
    Rec().handle = [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_CREATE) return false;
        *r = -1;
        return true;
    };
    EXPECT_EQ(Open(), nullptr);
    // A window refused at WM_CREATE still gets one WM_DESTROY, so cleanup done there also runs for
    // a window that Open never handed out.
    EXPECT_EQ(Rec().Count(WM_DESTROY), 1);
    EXPECT_EQ(FindWindow("rec", nullptr), nullptr);
    // The class is free again once its only window is gone.
    EXPECT_EQ(UnregisterClass("Rec", nullptr), 1);
}

TEST_F(Windows, ClassesAreFoundWithoutRegardToCase)
{
    Register();
    WNDCLASS again{};
    again.lpfnWndProc = uitest::RecordingProc;
    again.lpszClassName = "REC";
    // "REC" and "Rec" are one name, so the second registration is a duplicate and answers 0.
    EXPECT_EQ(RegisterClass(&again), 0);
    HWND w = CreateWindow("rEc", "Title", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(FindWindow("REC", "Title"), w);
    EXPECT_EQ(FindWindow("REC", "title"), nullptr); // titles compare exactly
    EXPECT_EQ(UnregisterClass("Rec", nullptr), 0);  // still in use
    EXPECT_EQ(CreateWindow("Nope", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(Windows, GeometryOfFramesAndCaptions)
{
    Register();
    HWND w = Open();
    RECT client{}, outer{};
    GetClientRect(w, &client);
    GetWindowRect(w, &outer);
    EXPECT_EQ(client, (RECT{0, 0, 376, 575}));
    // The frame takes 3 pixels on each side and the caption 19 more at the top: 3 + 376 + 3 makes
    // the width 382, from 10 to 392, and 22 + 575 + 3 makes the height 600, from 20 to 620.
    EXPECT_EQ(outer, (RECT{10, 20, 392, 620}));
    POINT p{0, 0};
    ClientToScreen(w, &p);
    // Client (0, 0) lies inside the frame: 10 + 3 across and 20 + 22 down. ScreenToClient must
    // undo exactly that.
    EXPECT_EQ(p.x, 13);
    EXPECT_EQ(p.y, 42);
    ScreenToClient(w, &p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);

    // The rectangle goes in as the client area and comes out grown by what the style draws: 3 of
    // frame plus 19 of caption gives -22 at the top, the sizing frame of WS_OVERLAPPEDWINDOW is 4
    // wide and gives -23, a plain border adds 1 all round, and a bare popup adds nothing.
    struct Case {
        DWORD style;
        RECT outer; // of a 100x50 client
    } cases[] = {
        {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, {-3, -22, 103, 53}},
        {WS_OVERLAPPEDWINDOW, {-4, -23, 104, 54}},
        {WS_POPUP | WS_BORDER, {-1, -1, 101, 51}},
        {WS_POPUP, {0, 0, 100, 50}},
    };
    for (const Case& c : cases) {
        RECT r{0, 0, 100, 50};
        AdjustWindowRect(&r, c.style, 0);
        EXPECT_EQ(r, c.outer) << std::hex << c.style;
    }
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
}

TEST_F(Windows, ChildrenAreReachedByIdAndPlacedInParentClient)
{
    Register();
    HWND top = Open();
    // For a WS_CHILD window the menu argument carries the control id, which GetDlgItem and
    // GetDlgCtrlID work with below.
    HWND a = CreateWindow("Rec", "a", WS_CHILD | WS_VISIBLE, 5, 6, 50, 20, top, reinterpret_cast<HMENU>(101), nullptr, nullptr);
    HWND b = CreateWindow("Rec", "b", WS_CHILD | WS_BORDER, 5, 40, 50, 20, top, reinterpret_cast<HMENU>(102), nullptr, nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(GetDlgItem(top, 102), b);
    EXPECT_EQ(GetDlgCtrlID(a), 101);
    EXPECT_EQ(GetParent(a), top);
    // Siblings are walked in the order they were created: a is the first child, b follows it, and
    // null ends the chain.
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
    RECT r{};
    GetWindowRect(a, &r);
    // The child's (5, 6) counts from the parent's client corner, so it lands at 13 + 5 = 18 and 42
    // + 6 = 48; adding its 50 by 20 size gives 68 and 68.
    EXPECT_EQ(r, (RECT{18, 48, 68, 68})); // parent client origin (13, 42)
    EXPECT_FALSE(IsWindowVisible(b));
    // A child has no place without a parent, so creation is refused.
    EXPECT_EQ(CreateWindow("Rec", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(Windows, DestroyTellsTheWindowBeforeItsChildrenAndLeavesSafeHandles)
{
    Register();
    HWND top = Open();
    HWND kid = CreateWindow("Rec", "k", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    SetTimer(top, 1, 10, nullptr);
    // Left unread on purpose: if destroying the window did not drop its posted messages, the
    // PeekMessage at the end would return this one.
    PostMessage(top, WM_USER, 0, 0);
    // The focus goes to the child before the log is cleared, so the WM_KILLFOCUS seen later can
    // only come from the destruction.
    SetFocus(kid);
    Rec().seen.clear();
    ASSERT_EQ(DestroyWindow(top), 1);
    std::vector<std::pair<HWND, UINT>> got;
    for (const auto& s : Rec().seen) got.emplace_back(s.hwnd, s.message);
    // The focus is taken away first. WM_DESTROY then runs from parent to child, so the parent can
    // still reach its children while handling it, and WM_NCDESTROY runs from child to parent,
    // which makes it the last message a window gets.
    std::vector<std::pair<HWND, UINT>> want{{kid, WM_KILLFOCUS}, {top, WM_DESTROY}, {kid, WM_DESTROY},
                                            {kid, WM_NCDESTROY}, {top, WM_NCDESTROY}};
    EXPECT_EQ(got, want);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(kid));
    EXPECT_EQ(GetFocus(), nullptr);
    // Every call on a dead handle fails quietly; nothing of it is left queued.
    EXPECT_EQ(DestroyWindow(top), 0);
    EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 0);
    EXPECT_EQ(PostMessage(top, WM_USER, 0, 0), 0);
    EXPECT_EQ(SetTimer(top, 2, 10, nullptr), 0u);
    EXPECT_EQ(WindowSurface(top), nullptr);
    MSG m;
    EXPECT_EQ(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE), 0);
}

// The posted queue, then the quit, then paint, then timers.
TEST_F(Windows, GetMessageOrder)
{
    Register();
    HWND w = Open();
    SetTimer(w, 7, 10, nullptr);
    // Ten milliseconds make the timer due, so by the first peek all the sources are ready and only
    // their rank decides the order.
    AdvanceVirtualClock(10);
    PostMessage(w, WM_USER + 1, 0, 0);
    // A message posted to no window still keeps its place in the posted queue.
    PostMessage(nullptr, WM_USER + 2, 0, 0);
    PostQuitMessage(3);
    std::vector<UINT> got;
    MSG m;
    while (got.size() < 5 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        got.push_back(m.message);
        // WM_PAINT comes back for as long as the window needs painting; undispatched, it would
        // fill the remaining places and the timer would never be reached.
        if (m.message == WM_PAINT) DispatchMessage(&m);
    }
    std::vector<UINT> want{WM_USER + 1, WM_USER + 2, WM_QUIT, WM_PAINT, WM_TIMER};
    EXPECT_EQ(got, want);
    // The loop stops at five messages without peeking again, so m still holds the WM_TIMER, whose
    // wParam is the timer id.
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_EQ(QuitCode(), 3);
    EXPECT_EQ(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE), 0);
}

TEST_F(Windows, FiltersAndNoRemove)
{
    Register();
    // Both windows are hidden, so no paint message mixes with the posted ones; the wParam values
    // 1, 2 and 3 tell those apart.
    HWND a = Open(WS_OVERLAPPED);
    HWND b = Open(WS_OVERLAPPED);
    PostMessage(a, WM_USER, 1, 0);
    PostMessage(b, WM_USER, 2, 0);
    PostMessage(b, WM_APP, 3, 0);
    MSG m;
    // The window filter passes over the message for a, which is older, and PM_NOREMOVE leaves
    // message 2 queued for the last GetMessage below.
    ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.wParam, 2u);
    // A range of one message takes number 3 from behind the two older ones, which keep their
    // order.
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_APP, WM_APP, PM_REMOVE));
    EXPECT_EQ(m.wParam, 3u);
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.wParam, 1u);
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.wParam, 2u);
}

TEST_F(Windows, GetMessageWithNothingThatCanArriveAnswersAsForQuit)
{
    MSG m;
    // With no window, timer or post, waiting would never end; the 0 lets an ordinary message loop
    // finish instead of hanging.
    EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), 0);
    EXPECT_EQ(m.message, WM_QUIT);
}

TEST_F(Windows, FocusMovesKillThenSet)
{
    Register();
    HWND a = Open();
    HWND b = Open();
    ASSERT_EQ(GetFocus(), b);
    Rec().seen.clear();
    // SetFocus answers with the window that held the focus before.
    EXPECT_EQ(SetFocus(a), b);
    ASSERT_EQ(Rec().seen.size(), 2u);
    EXPECT_EQ(Rec().seen[0].hwnd, b);
    EXPECT_EQ(Rec().seen[0].message, WM_KILLFOCUS);
    EXPECT_EQ(Rec().seen[1].hwnd, a);
    EXPECT_EQ(Rec().seen[1].message, WM_SETFOCUS);
    EnableWindow(a, 0);
    EXPECT_EQ(GetFocus(), nullptr); // a disabled window loses the focus
    EXPECT_FALSE(IsWindowEnabled(a));
}

TEST_F(Windows, TextGoesThroughTheProcedureAndIsCutToFit)
{
    Register();
    HWND w = Open();
    Rec().seen.clear();
    SetWindowText(w, "ORVO VEXU");
    EXPECT_EQ(Rec().Count(WM_SETTEXT), 1);
    char buf[5];
    // Five bytes hold four characters and the terminator. The result counts only the characters
    // copied, while GetWindowTextLength still reports all nine.
    EXPECT_EQ(GetWindowText(w, buf, sizeof buf), 4);
    EXPECT_STREQ(buf, "ORVO");
    EXPECT_EQ(GetWindowTextLength(w), 9);
}

LRESULT Swallow(HWND w, UINT m, WPARAM wp, LPARAM lp);
// The procedure that Swallow hands messages on to; it has to be set before any message reaches
// Swallow.
WNDPROC gOld = nullptr;
LRESULT Swallow(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    // Answered here without being passed on, so the recording procedure never sees this character.
    if (m == WM_CHAR && wp == 27) return 0;
    return CallWindowProc(gOld, w, m, wp, lp);
}

TEST_F(Windows, SubclassingChainsToTheOldProcedure)
{
    Register();
    HWND w = Open();
    gOld = reinterpret_cast<WNDPROC>(SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Swallow)));
    ASSERT_EQ(gOld, &uitest::RecordingProc);
    Rec().seen.clear();
    SendMessage(w, WM_CHAR, 27, 0);
    SendMessage(w, WM_CHAR, 'a', 0);
    ASSERT_EQ(Rec().seen.size(), 1u);
    EXPECT_EQ(Rec().seen[0].wParam, WPARAM('a'));
}

TEST_F(Windows, ExtraBytesAndUserData)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = uitest::RecordingProc;
    wc.cbWndExtra = 16;
    wc.lpszClassName = "Extra";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND w = CreateWindow("Extra", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The former value comes back, 0 here as the extra bytes start cleared. The value fills bytes
    // 8 to 15, the last that fit in 16. Since a refused call answers 0 too, the read that follows
    // is what proves the store.
    EXPECT_EQ(SetWindowLongPtr(w, 8, 42), 0);
    EXPECT_EQ(GetWindowLongPtr(w, 8), 42);
    EXPECT_EQ(SetWindowLongPtr(w, 9, 1), 0); // would run past the 16 bytes
    EXPECT_EQ(GetWindowLongPtr(w, 16), 0);
    SetWindowLongPtr(w, GWLP_USERDATA, 77);
    EXPECT_EQ(GetWindowLongPtr(w, GWLP_USERDATA), 77);
}

TEST_F(Windows, KeysBecomeCharactersBetweenDownAndUp)
{
    Register();
    HWND w = Open();
    // Runs off what opening the window left to do, such as its paint, so that each case records
    // key messages alone.
    PumpPending();
    struct Case {
        unsigned vk;
        bool shift;
        int ch; // 0: no character
    } cases[] = {
        {'A', false, 'a'}, {'A', true, 'A'}, {'7', false, '7'}, {'2', true, '@'}, {VK_OEM_2, false, '/'},
        {VK_OEM_2, true, '?'}, {VK_BACK, false, 8}, {VK_SPACE, false, ' '}, {VK_LEFT, false, 0}, {VK_F1, false, 0},
    };
    for (const Case& c : cases) {
        Rec().seen.clear();
        // Shift is set before the key is posted and stays so through the pump, as the character
        // depends on it: '2' gives '@' with it.
        SetKeyDown(VK_SHIFT, c.shift);
        PostKey(w, c.vk);
        PumpPending();
        std::vector<UINT> want{WM_KEYDOWN, WM_KEYUP};
        // The key-up is already queued when the key-down is handled, so the character has to get
        // in ahead of it.
        if (c.ch) want = {WM_KEYDOWN, WM_CHAR, WM_KEYUP};
        EXPECT_EQ(Rec().Messages(), want) << c.vk;
        if (c.ch && Rec().seen.size() == 3) {
            EXPECT_EQ(Rec().seen[1].wParam, WPARAM(c.ch)) << c.vk;
        }
    }
    SetKeyDown(VK_SHIFT, false);
}

TEST_F(Windows, ClicksCarryClientCoordinatesAndKeyState)
{
    Register();
    HWND w = Open();
    PumpPending();
    Rec().seen.clear();
    SetKeyDown(VK_SHIFT, true);
    PostClick(w, 46, 416);
    // Shift is released before anything is pumped, yet the click must still report MK_SHIFT: the
    // key state belongs to the moment of posting, not of delivery.
    SetKeyDown(VK_SHIFT, false);
    PostMouse(w, WM_LBUTTONDOWN, -5, 700, MK_LBUTTON);
    PumpPending();
    ASSERT_EQ(Rec().seen.size(), 3u);
    const auto& down = Rec().seen[0];
    EXPECT_EQ(down.message, WM_LBUTTONDOWN);
    EXPECT_EQ(down.wParam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(GET_X_LPARAM(down.lParam), 46);
    EXPECT_EQ(GET_Y_LPARAM(down.lParam), 416);
    EXPECT_EQ(Rec().seen[1].message, WM_LBUTTONUP);
    // Coordinates are signed 16-bit halves of lParam: -5 travels as 0xFFFB, which LOWORD would
    // read as 65531. The point lies outside the client area and must arrive unclipped.
    EXPECT_EQ(GET_X_LPARAM(Rec().seen[2].lParam), -5);
    EXPECT_EQ(GET_Y_LPARAM(Rec().seen[2].lParam), 700);
}

// A window that asks before it closes, as the device does during a flight.
TEST_F(Windows, CloseAskedThroughTheScriptedMessageBox)
{
    Register();
    HWND w = Open();
    Rec().handle = [](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m == WM_DESTROY) PostQuitMessage(0);
        if (m != WM_CLOSE) return false;
        // Any answer but Yes ends the message here with 0, so the window stays. Yes falls through
        // to the default handling of WM_CLOSE, which destroys the window, and the WM_DESTROY
        // branch then posts the quit.
        if (MessageBox(h, "Are you sure? Will end your Skyhollow flight!", "VEXU Exit", MB_YESNO) != IDYES) {
            *r = 0;
            return true;
        }
        return false;
    };
    // Each box takes the next answer, so the first close is refused and the second goes through.
    PushAnswers("no,yes");
    PostMessage(w, WM_CLOSE, 0, 0);
    PumpPending();
    EXPECT_TRUE(IsWindow(w));
    PostMessage(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(PumpPending(), 0); // the quit was taken
    EXPECT_FALSE(IsWindow(w));
    ASSERT_EQ(DialogLog().size(), 2u);
    EXPECT_EQ(DialogLog()[0].caption, "VEXU Exit");
    EXPECT_EQ(DialogLog()[0].result, IDNO);
    EXPECT_EQ(DialogLog()[1].result, IDYES);
    // With the script used up the box answers No, as a user closing it would.
    EXPECT_EQ(MessageBox(nullptr, "again?", "VEXU Exit", MB_YESNO), IDNO);
}

TEST_F(Windows, VersionRecord)
{
    OSVERSIONINFO v{};
    EXPECT_EQ(GetVersionEx(&v), 0); // the size field was not set
    v.dwOSVersionInfoSize = sizeof v;
    ASSERT_EQ(GetVersionEx(&v), 1);
    EXPECT_EQ(v.dwPlatformId, VER_PLATFORM_WIN32_NT);
    SetReportedVersion(4, 0, VER_PLATFORM_WIN32s);
    ASSERT_EQ(GetVersionEx(&v), 1);
    EXPECT_EQ(v.dwPlatformId, VER_PLATFORM_WIN32s);
    // With the last argument true the call fails even though the size field is set.
    SetReportedVersion(0, 0, 0, true);
    EXPECT_EQ(GetVersionEx(&v), 0);
    // The reported version is kept outside the record v, so it is put back for whatever asks next.
    ResetReportedVersion();
}

} // namespace
