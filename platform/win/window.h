#pragma once
// Headless windows: classes with window procedures, windows with a text, an
// id, a rectangle and a client-area frame buffer, one message queue with
// posted and sent messages, paint and timer messages made as the queue runs
// dry, and timers driven by the platform clock (clock.h).
//
// On the virtual clock, a message loop that has nothing to do moves the
// clock on to the next due timer, so a 10 ms timer ticks exactly 100 times
// in a simulated second; RunUntil/PumpFor run the loop up to a time. On the
// real clock the loop sleeps until the next timer is due. A loop with no
// timer and nothing queued can never get another message: GetMessage then
// answers as for a quit (0) and says so on stderr.
//
// The screen is a virtual one (GetSystemMetrics). Everything runs on one thread.
#include <cstdint>
#include <string>

#include "platform/win/gdi.h"
#include "platform/win/types.h"

namespace win {

using UINT = unsigned;
using WPARAM = unsigned long;
using LPARAM = long;
using LRESULT = long;
using LONG_PTR = long;
using ATOM = uint16_t;
using DWORD = uint32_t;

struct Menu;
using HMENU = Menu*;     // for a child window, its id: (HMENU)(intptr_t)id
struct Icon;
using HICON = Icon*;
using HCURSOR = Icon*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, uintptr_t, DWORD);

constexpr WPARAM MAKEWPARAM(unsigned lo, unsigned hi) { return WPARAM((lo & 0xFFFF) | ((hi & 0xFFFF) << 16)); }
constexpr LPARAM MAKELPARAM(int lo, int hi)
{
    return LPARAM(int32_t(uint32_t(lo & 0xFFFF) | (uint32_t(hi & 0xFFFF) << 16)));
}
constexpr unsigned LOWORD(unsigned long v) { return unsigned(v & 0xFFFF); }
constexpr unsigned HIWORD(unsigned long v) { return unsigned((v >> 16) & 0xFFFF); }
// Signed pointer coordinates of a mouse message.
constexpr int GET_X_LPARAM(LPARAM l) { return int(int16_t(uint16_t(l & 0xFFFF))); }
constexpr int GET_Y_LPARAM(LPARAM l) { return int(int16_t(uint16_t((l >> 16) & 0xFFFF))); }

// ---- Messages --------------------------------------------------------------
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_HELP = 0x0053;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// Mouse-message key flags (wParam).
constexpr WPARAM MK_LBUTTON = 0x1;
constexpr WPARAM MK_RBUTTON = 0x2;
constexpr WPARAM MK_SHIFT = 0x4;
constexpr WPARAM MK_CONTROL = 0x8;

// Virtual keys that TranslateMessage turns into characters (letters and
// digits are their upper-case ASCII codes).
constexpr unsigned VK_BACK = 0x08;
constexpr unsigned VK_TAB = 0x09;
constexpr unsigned VK_RETURN = 0x0D;
constexpr unsigned VK_SHIFT = 0x10;
constexpr unsigned VK_CONTROL = 0x11;
constexpr unsigned VK_MENU = 0x12;
constexpr unsigned VK_ESCAPE = 0x1B;
constexpr unsigned VK_SPACE = 0x20;
constexpr unsigned VK_LEFT = 0x25;
constexpr unsigned VK_UP = 0x26;
constexpr unsigned VK_RIGHT = 0x27;
constexpr unsigned VK_DOWN = 0x28;
constexpr unsigned VK_DELETE = 0x2E;
constexpr unsigned VK_NUMPAD0 = 0x60; // to VK_NUMPAD9 = 0x69
constexpr unsigned VK_MULTIPLY = 0x6A;
constexpr unsigned VK_ADD = 0x6B;
constexpr unsigned VK_SUBTRACT = 0x6D;
constexpr unsigned VK_DECIMAL = 0x6E;
constexpr unsigned VK_DIVIDE = 0x6F;
constexpr unsigned VK_F1 = 0x70;
constexpr unsigned VK_OEM_PLUS = 0xBB;
constexpr unsigned VK_OEM_COMMA = 0xBC;
constexpr unsigned VK_OEM_MINUS = 0xBD;
constexpr unsigned VK_OEM_PERIOD = 0xBE;
constexpr unsigned VK_OEM_2 = 0xBF; // "/"
constexpr unsigned VK_OEM_3 = 0xC0; // "`"

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time; // GetTickCount when it was queued or made
    POINT pt;
};

// ---- Classes and windows ---------------------------------------------------
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;   // bytes of window extra data (Get/SetWindowLongPtr at 0, 8, ...)
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground; // a brush, null, or SysColorBrush(COLOR_x)
    const char* lpszMenuName;
    const char* lpszClassName;
};
// Class names compare without regard to case. 0 when the name is taken,
// empty, or there is no procedure.
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(const char* className, HINSTANCE instance); // 0 while windows use it
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* out);

constexpr int IDC_ARROW = 32512;
constexpr int IDI_APPLICATION = 32512;
HCURSOR LoadCursor(HINSTANCE instance, int id);
HICON LoadIcon(HINSTANCE instance, int id);

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr int CW_USEDEFAULT = int(0x80000000);

struct CREATESTRUCT {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    DWORD style;
    const char* lpszName;
    const char* lpszClass;
    DWORD dwExStyle;
};

// Sends WM_CREATE (lParam: the CREATESTRUCT); a procedure answering -1
// makes the creation fail (null, after WM_DESTROY). Then WM_SIZE and
// WM_MOVE with the client size and position. A top-level window that is
// not WS_POPUP always gets a caption. A window created with
// WS_VISIBLE is shown at once. A child's rectangle is in its parent's
// client coordinates, a top-level window's in screen coordinates. Outer
// size minus the frame (3 pixels a side, 4 with WS_THICKFRAME, 1 with only
// WS_BORDER) and the caption (19 pixels with WS_CAPTION) is the client area.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param);
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param);
// WM_DESTROY to the window (its children still there to be read), then the
// children go the same way, then WM_NCDESTROY; its timers, queued messages
// and device contexts go with it. The handle stays safe to pass (every call
// on it fails) until ResetWindows.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
HWND GetParent(HWND window);
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND window);
// Exact class name (any case) and, when title is not null, exact title.
HWND FindWindow(const char* className, const char* title);
int GetClassName(HWND window, char* out, int size);
// Walks the window tree: GW_CHILD the first child, GW_HWNDNEXT the next
// sibling, in creation order; null at the end.
// GW_OWNER: the window a top-level window was created over (its parent
// argument); an owned window is destroyed before its owner.
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
HWND GetWindow(HWND window, UINT relation);

// Default handling: WM_CLOSE destroys the window, WM_PAINT validates it,
// WM_SETFOCUS/WM_KILLFOCUS and the mouse and key messages do nothing,
// WM_ERASEBKGND fills the client area with the class background, WM_SETTEXT
// and WM_GETTEXT work on the window text; anything else returns 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_USERDATA = -21;
// Replacing GWLP_WNDPROC subclasses the window (the old procedure is
// returned so unhandled messages can be chained with CallWindowProc).
// Non-negative indexes address the class's extra bytes; out of range is 0.
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtr(HWND window, int index);

BOOL SetWindowText(HWND window, const char* text);
int GetWindowText(HWND window, char* out, int size); // length copied, cut to fit
int GetWindowTextLength(HWND window);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;
// Returns whether it was visible before. Showing a hidden window
// invalidates its whole client area with erasing; the activating modes give
// a top-level window the focus.
BOOL ShowWindow(HWND window, int mode);
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);

// Focus: WM_KILLFOCUS to the old window, then WM_SETFOCUS to the new.
HWND SetFocus(HWND window);
HWND GetFocus();
HWND GetActiveWindow();
// The window in front of the desktop: the active top-level window. A null
// window puts another program's window in front, so none of ours is.
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND window);
// Counts every change of the window in front, so whoever held the front
// can tell that it went, even when it has come back since.
uint64_t ForegroundChanges();

BOOL GetClientRect(HWND window, RECT* out);  // (0, 0, width, height)
BOOL GetWindowRect(HWND window, RECT* out);  // in screen coordinates
BOOL ClientToScreen(HWND window, POINT* p);
BOOL ScreenToClient(HWND window, POINT* p);
BOOL AdjustWindowRect(RECT* r, DWORD style, BOOL menu); // client to outer
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXFIXEDFRAME = 7;
constexpr int SM_CYFIXEDFRAME = 8;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
int GetSystemMetrics(int index);
// The screen: the real display's while real windows are shown (display.h),
// else SKH_SCREEN ("1024x768"), else 1920x1080; SetScreenSize sets it.
void SetScreenSize(int width, int height);
// Moves a top-level window's outer rectangle so that it lies on the screen;
// one larger than the screen goes to its top-left corner.
void FitOnScreen(int* x, int* y, int width, int height);

// ---- Painting --------------------------------------------------------------
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;    // the procedure still has to erase the background
    RECT rcPaint;   // the update rectangle
    BOOL fRestore;
    BOOL fIncUpdate;
    uint8_t rgbReserved[32];
};
// The update area is kept as one rectangle, the bounding box of everything
// invalidated since the last paint, as GetUpdateRect reports it. A null
// rectangle means the whole client area.
BOOL InvalidateRect(HWND window, const RECT* r, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* r);
BOOL GetUpdateRect(HWND window, RECT* out, BOOL erase); // 0 when nothing is to paint
BOOL UpdateWindow(HWND window); // sends WM_PAINT now when there is something to paint
// The context draws only inside the update rectangle; BeginPaint
// validates, and sends WM_ERASEBKGND first when an erase was asked for.
HDC BeginPaint(HWND window, PAINTSTRUCT* ps);
BOOL EndPaint(HWND window, const PAINTSTRUCT* ps);

// ---- Queue -----------------------------------------------------------------
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A null window posts a thread message (delivered with hwnd null).
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// The order of the real thing: posted messages, then the quit, then paint
// (visible windows with something to paint), then due timers. A procedure
// that takes WM_PAINT without validating is validated after it returns, so
// a faulty procedure cannot stall the loop. filterWindow
// and the message range limit which messages are taken (0, 0: all).
// Returns 0 for WM_QUIT, 1 otherwise. The WM_QUIT made because no message
// can ever come carries kNoMessageCanCome in lParam.
constexpr LPARAM kNoMessageCanCome = 1;
int GetMessage(MSG* out, HWND filterWindow, UINT filterMin, UINT filterMax);
constexpr UINT PM_NOREMOVE = 0x0;
constexpr UINT PM_REMOVE = 0x1;
// Never waits and never moves the clock.
BOOL PeekMessage(MSG* out, HWND filterWindow, UINT filterMin, UINT filterMax, UINT remove);
// WM_KEYDOWN of a key that types a character posts WM_CHAR (letters in
// lower case unless SHIFT is down, see SetKeyDown).
BOOL TranslateMessage(const MSG* msg);
// The character that key types now, as TranslateMessage gives it; 0 for none.
char KeyCharacter(unsigned vk);
// Calls the window's procedure; a WM_TIMER with a timer routine calls the
// routine instead.
LRESULT DispatchMessage(const MSG* msg);

// ---- Timers ----------------------------------------------------------------
// Periods under 10 ms are taken as 10 ms. Setting an existing id again
// restarts it. A timer's message is made when the clock has reached its due
// time and no other message is waiting; one tick is never made twice, and
// a late tick does not make the missed ones up. Returns the id (1 for a
// window timer of id 0; a new id for a thread timer, window null), 0 on
// failure.
uintptr_t SetTimer(HWND window, uintptr_t id, UINT periodMs, TIMERPROC proc);
BOOL KillTimer(HWND window, uintptr_t id);

// ---- Running the loop (programs, tests, simhost) --------------------------
// Runs the message loop until the clock reaches `tick` (GetTickCount64
// scale): every message is translated and dispatched, and on the virtual
// clock the clock is moved from due timer to due timer and left at `tick`.
// Returns 0 when WM_QUIT was taken (its code in QuitCode()), 1 otherwise.
int RunUntil(uint64_t tick);
int PumpFor(uint32_t ms);
// Dispatches what is waiting now (posted, paint, due timers); never moves
// the clock. 0 when WM_QUIT was taken.
int PumpPending();
int QuitCode();
bool QuitPosted();
// SIGINT and SIGTERM from now on close the program as a user would: the
// loop closes its window in front as its real window's close box does
// (WM_CLOSE), or ends when no window is shown.
void CloseOnSignals();
// Called when GetMessage would wait, with the tick of the next due timer
// (0 when there is none). It may post messages or move the virtual clock
// (a lock-step client waits for its host's next frame here); returning
// true means it did something and the queue is looked at again.
using IdleHook = bool (*)(uint64_t nextDueTick);
void SetIdleHook(IdleHook hook);
// The user-interface script (uiscript.h) drives the loop from here: called
// first when the queue is empty, with whether a timer can still bring a
// message; returning true means it did something.
using UiDriver = bool (*)(bool timerPending);
void SetUiDriver(UiDriver driver);

// ---- Input (tests, scripts) ------------------------------------------------
// Client coordinates. A click posts WM_LBUTTONDOWN (MK_LBUTTON) then
// WM_LBUTTONUP at the same point.
void PostClick(HWND window, int x, int y);
void PostMouse(HWND window, UINT message, int x, int y, WPARAM keys);
void PostChar(HWND window, unsigned char c);
void PostText(HWND window, const char* text); // one WM_CHAR each
void PostKey(HWND window, unsigned vk);       // WM_KEYDOWN then WM_KEYUP
// Key state for GetKeyState/GetAsyncKeyState (SHIFT at a click, ...).
void SetKeyDown(unsigned vk, bool down);
int16_t GetKeyState(unsigned vk);      // high bit set while down
int16_t GetAsyncKeyState(unsigned vk);

// ---- For gdi.cpp, frame.cpp and tests --------------------------------------
Surface* WindowSurface(HWND window); // the client-area frame buffer
// The built-in control classes ("Button", "Edit", "#32770", ...; controls.h)
// are registered on their first use; true when `className` is one of them.
bool RegisterSystemClass(const char* className);
// The window's own text, read without asking its procedure (the real-window
// back end reads it at times of its own).
std::string StoredWindowText(HWND window);
// Tests: destroys every window silently and forgets classes, timers, the
// queue, the quit, the focus, the key states and the idle hook.
void ResetWindows();

} // namespace win
