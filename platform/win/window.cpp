/*
 * Emulates the Win32 window calls in one process: classes, a tree of windows with their own client
 * surfaces, one message queue, timers, painting and input. All shared state sits in the
 * WindowState that W() returns, and calls turn a handle into a window through Live, which rejects
 * handles of destroyed windows. PostMessage and the input helpers queue messages; NextMessage
 * picks the next one, and DispatchMessage and SendMessage hand it to the window's procedure.
 * GetMessage, RunUntil and PumpPending drive that loop. Any message sent may destroy windows, so
 * callers check Live again before going on.
 */
#include "platform/win/window.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/display.h"
#include "platform/win/text_util.h"

namespace win {

// Carries only its id. The handle given out is the object's address, so one object is kept for
// each id.
struct Icon {
    int id;
};

struct Menu {
    int unused;
};

namespace {

// wc's name pointers lead to name and menuName here, so the object must not move: it is held by
// unique_ptr. users counts the windows of the class not yet destroyed, and UnregisterClass refuses
// while it is above 0.
struct WindowClass {
    WNDCLASS wc{};
    std::string name;
    std::string menuName;
    ATOM atom = 0;
    int users = 0;
};

} // namespace

// A window handle is the address of one of these. DestroyWindow only clears alive; the object
// stays in WindowState::windows until ResetWindows, so an old handle can still be recognised as
// dead and its address is not taken by a new window in between.
struct Window {
    bool alive = true;
    bool destroying = false;
    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    HWND parent = nullptr;
    HWND owner = nullptr;  // a top-level window's owner: it goes when the owner goes
    std::vector<HWND> children;
    RECT rect{};           // outer; parent client coordinates for a child, else screen
    LONG_PTR userData = 0;
    std::vector<uint8_t> extra;
    Surface surface;       // the client area
    bool hasUpdate = false;
    RECT update{};
    bool erase = false;
    unsigned validations = 0; // bumped by every validation, to spot a paint left undone
    bool iconic = false;
    HDC ownDC = nullptr;
};

namespace {

constexpr int kCaption = 19;
constexpr int kDefaultX = 100;
constexpr int kDefaultY = 100;
constexpr int kDefaultW = 640;
constexpr int kDefaultH = 480;
constexpr uintptr_t kFirstThreadTimer = 0x7F00;

// due is an absolute GetTickCount64 value. A null window marks a thread timer, and proc may be
// null, in which case the window procedure gets the WM_TIMER.
struct Timer {
    HWND window;
    uintptr_t id;
    UINT period;
    TIMERPROC proc;
    uint64_t due;
};

// The state behind every call here. active is a top-level window while focus may be one of its
// children. The quit is kept as flags, not as an entry in posted, so it comes out only after what
// was posted.
struct WindowState {
    std::vector<std::unique_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;
    std::unordered_map<Window*, std::unique_ptr<Window>> windows;
    // The window found last: a frame's messages go to the same few windows.
    // Windows stay in the map until ResetWindows, so the pointer stays good.
    Window* lastFound = nullptr;
    std::vector<HWND> tops; // top-level windows in creation order
    std::deque<MSG> posted;
    bool quitPending = false;
    // Stays set once a quit was asked for, while quitPending is cleared when the WM_QUIT is taken
    // from the queue.
    bool quitEver = false;
    int quitCode = 0;
    std::vector<Timer> timers;
    uintptr_t nextThreadTimer = kFirstThreadTimer;
    HWND focus = nullptr;
    HWND active = nullptr;
    uint64_t frontChanges = 0;   // each change of the window in front
    std::array<bool, 256> keys{};
    IdleHook idle = nullptr;
    UiDriver driver = nullptr;
    int screenW = 1920;
    int screenH = 1080;
    bool screenKnown = false;  // asked of the display or the setting, or set
    POINT cursor{0, 0};
    std::map<int, std::unique_ptr<Icon>> icons;
    Surface screen; // behind GetDC(null)
    std::vector<HWND> paintScan;   // NextMessage's list of windows
    // Some window of the tree may want a paint: set by every invalidation,
    // cleared by a paint scan that found no window wanting one (a window
    // joins the tree only when it is made, with nothing to paint).
    bool updatePending = false;
};

// Every message looks up its window through here, hundreds a frame.
[[gnu::always_inline]] inline WindowState& W()
{
    static WindowState s;
    return s;
}

// Returns the window for a handle, or null when it is null, unknown or destroyed. The comparison
// with lastFound comes before h is dereferenced; any other value has to be found in the map first,
// so a stray pointer is never read. A dead window may stay in lastFound, hence the alive test on
// both paths.
[[gnu::always_inline]] inline Window* Live(HWND h)
{
    if (!h) return nullptr;
    WindowState& s = W();
    if (h == s.lastFound) return h->alive ? h : nullptr;
    auto it = s.windows.find(h);
    if (it == s.windows.end()) return nullptr;
    s.lastFound = h;
    return it->second->alive ? h : nullptr;
}

WindowClass* FindClass(const char* name)
{
    if (!name) return nullptr;
    for (auto& c : W().classes)
        if (EqualNoCase(c->name, name)) return c.get();
    return nullptr;
}

// The width of the frame on each side; the thickest style wins. WS_CAPTION includes the WS_BORDER
// and WS_DLGFRAME bits, so a captioned window without WS_THICKFRAME gets 3. GetSystemMetrics
// reports the same numbers and has to agree with these.
int FrameOf(DWORD style)
{
    if (style & WS_THICKFRAME) return 4;
    if (style & WS_DLGFRAME) return 3;
    if (style & WS_BORDER) return 1;
    return 0;
}

// WS_CAPTION is two bits, so both must be set: a window with only WS_BORDER passes a plain
// non-zero test but has no caption.
int CaptionOf(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION ? kCaption : 0; }

int ClientW(const Window* w) { return std::max(0, w->rect.right - w->rect.left - 2 * FrameOf(w->style)); }

// A 640x480 window with WS_CAPTION and a 3-pixel frame has a client area of 634 (640 - 6) by 455
// (480 - 6 - 19). A window smaller than its frame gets 0, never a negative size.
int ClientH(const Window* w)
{
    return std::max(0, w->rect.bottom - w->rect.top - 2 * FrameOf(w->style) - CaptionOf(w->style));
}

RECT ClientRectOf(const Window* w) { return RECT{0, 0, ClientW(w), ClientH(w)}; }

// The client area's top-left corner in screen coordinates.
POINT ClientOrigin(const Window* w)
{
    // For a child, rect is in the parent's client coordinates, so the origins add up along the
    // parents. A captioned window at (100, 100) with a 3-pixel frame has its client origin at
    // (103, 122); a frameless child at (10, 20) in it has (113, 142).
    POINT p{w->rect.left + FrameOf(w->style), w->rect.top + FrameOf(w->style) + CaptionOf(w->style)};
    if (w->parent && Live(w->parent)) {
        POINT o = ClientOrigin(w->parent);
        p.x += o.x;
        p.y += o.y;
    }
    return p;
}

COLORREF BackgroundOf(const Window* w)
{
    COLORREF c = RGB(255, 255, 255);
    if (w->cls && w->cls->wc.hbrBackground) gdi_detail::BrushColor(w->cls->wc.hbrBackground, &c);
    return c;
}

// WS_VISIBLE on the window alone is not enough: a visible child of a hidden parent is not shown,
// so each parent up to the top must have the bit too.
bool ShownOnScreen(const Window* w)
{
    for (const Window* p = w; p; p = p->parent ? Live(p->parent) : nullptr)
        if (!(p->style & WS_VISIBLE)) return false;
    return true;
}

// True for the ancestor itself as well as for windows at any depth below it. Owned windows do not
// count, as only parent links are followed.
bool IsWithin(HWND w, HWND ancestor)
{
    for (Window* p = Live(w); p; p = Live(p->parent))
        if (p == ancestor) return true;
    return false;
}

HWND TopLevelOf(HWND h)
{
    Window* w = Live(h);
    while (w && w->parent && Live(w->parent)) w = w->parent;
    return w;
}

// The counter goes up even when there was nothing to validate: DispatchMessage compares it before
// and after a WM_PAINT to tell whether the procedure dealt with the paint.
void Validate(Window* w)
{
    w->hasUpdate = false;
    w->update = RECT{0, 0, 0, 0};
    w->erase = false;
    ++w->validations;
}

// r is in client coordinates, null meaning the whole client area; what lies outside is cut off,
// and an empty rest changes nothing. The update area is one bounding box: {0,0,10,10} and then
// {90,90,100,100} give {0,0,100,100}. A request to erase sticks until the window is validated,
// even if later calls do not ask for it.
void Invalidate(Window* w, const RECT* r, bool erase)
{
    RECT client = ClientRectOf(w);
    RECT area = client;
    if (r && !IntersectRect(&area, r, &client)) return;
    if (IsRectEmpty(&area)) return;
    if (w->hasUpdate)
        UnionRect(&w->update, &w->update, &area);
    else
        w->update = area;
    w->hasUpdate = true;
    W().updatePending = true;
    w->erase = w->erase || erase;
}

// Call after rect has changed. The waiting update area is cut to the new client size, and when
// none of it is left the window is validated, so no paint is asked for an area that is gone.
void ResizeClient(Window* w)
{
    gdi_detail::ResizeSurface(&w->surface, ClientW(w), ClientH(w), BackgroundOf(w));
    if (w->hasUpdate) {
        RECT client = ClientRectOf(w);
        if (!IntersectRect(&w->update, &w->update, &client)) Validate(w);
    }
}

// Stamps the message with the time and the cursor position at this moment, so a posted message
// keeps those of its posting, not of its delivery.
MSG MakeMsg(HWND w, UINT message, WPARAM wp, LPARAM lp)
{
    return MSG{w, message, wp, lp, GetTickCount(), W().cursor};
}

// The range 0 to 0 means no filter, as in GetMessage and PeekMessage.
bool InRange(UINT message, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (message >= lo && message <= hi); }

// A filter lets through the window and everything below it. Messages without a window, thread
// timers among them, come only when there is no filter.
bool Matches(HWND target, HWND filter)
{
    if (!filter) return true;
    return target && IsWithin(target, filter);
}

// Every live window, parents before their children, in creation order.
void CollectTree(HWND h, std::vector<HWND>* out)
{
    Window* w = Live(h);
    if (!w) return;
    out->push_back(w);
    for (HWND c : w->children) CollectTree(c, out);
}

std::vector<HWND> AllWindows()
{
    std::vector<HWND> out;
    for (HWND t : W().tops) CollectTree(t, &out);
    return out;
}

Timer* FindTimer(HWND w, uintptr_t id)
{
    for (Timer& t : W().timers)
        if (t.window == w && t.id == id) return &t;
    return nullptr;
}

// 0 stands for no timer at all. It cannot be mistaken for a real due time, since SetTimer sets
// each at least 10 ms after the current tick.
uint64_t NextDue()
{
    uint64_t due = 0;
    for (const Timer& t : W().timers)
        if (due == 0 || t.due < due) due = t.due;
    return due;
}

// The next message available now, without waiting or moving the clock.
bool NextMessage(MSG* out, HWND filter, UINT lo, UINT hi, bool remove)
{
    WindowState& s = W();
    for (auto it = s.posted.begin(); it != s.posted.end(); ++it) {
        if (!Matches(it->hwnd, filter)) continue;
        if (!InRange(it->message, lo, hi)) continue;
        *out = *it;
        if (remove) s.posted.erase(it);
        return true;
    }
    if (s.quitPending && InRange(WM_QUIT, lo, hi)) {
        *out = MakeMsg(nullptr, WM_QUIT, WPARAM(s.quitCode), 0);
        if (remove) s.quitPending = false;
        return true;
    }
    if (InRange(WM_PAINT, lo, hi) && s.updatePending) {
        // The message loop looks for a paint on every pass: the list's room
        // is kept from one pass to the next, and the tree is walked only
        // while some window may want a paint.
        std::vector<HWND>& all = s.paintScan;
        all.clear();
        for (HWND t : s.tops) CollectTree(t, &all);
        bool wanted = false;
        for (HWND h : all) {
            Window* w = h;
            if (!w->hasUpdate) continue;
            // Counted before the test for being shown: a hidden window with an update area keeps
            // updatePending set, as it will need its paint once it is shown.
            wanted = true;
            if (!ShownOnScreen(w) || !Matches(h, filter)) continue;
            *out = MakeMsg(h, WM_PAINT, 0, 0);
            return true;
        }
        if (!wanted) s.updatePending = false;
    }
    if (InRange(WM_TIMER, lo, hi)) {
        uint64_t now = GetTickCount64();
        Timer* best = nullptr;
        for (Timer& t : s.timers) {
            if (t.due > now || !Matches(t.window, filter)) continue;
            if (!best || t.due < best->due) best = &t;
        }
        if (best) {
            *out = MakeMsg(best->window, WM_TIMER, WPARAM(best->id), LPARAM(reinterpret_cast<intptr_t>(best->proc)));
            if (remove) {
                // The next due time is counted from the last one, so the timer does not drift.
                // Periods missed altogether are dropped: with period 10 and due 100, at 105 the
                // next is 110, but at 135 the 110 is past, so it becomes 145.
                best->due += best->period;
                if (best->due <= now) best->due = now + best->period;
            }
            return true;
        }
    }
    return false;
}

// Waits on the clock until `tick`: the virtual clock jumps there, the real
// one sleeps.
void WaitUntil(uint64_t tick)
{
    uint64_t now = GetTickCount64();
    if (tick <= now) return;
    if (VirtualClockActive())
        AdvanceVirtualClock(int64_t(tick - now));
    else if (display::On)
        display::Wait(unsigned(std::min<uint64_t>(tick - now, 1000)));
    else
        Sleep(uint32_t(std::min<uint64_t>(tick - now, 1000)));
}

// Expects a live top-level window. active is changed before any message goes out, so a handler
// that asks for the active window, or activates the same one again, sees the new state and does
// not loop.
void Activate(Window* w)
{
    WindowState& s = W();
    if (s.active == w) return;
    HWND old = Live(s.active);
    s.active = w;
    ++s.frontChanges;
    if (old) SendMessage(old, WM_ACTIVATE, 0, LPARAM(reinterpret_cast<intptr_t>(w)));
    SendMessage(w, WM_ACTIVATE, 1, LPARAM(reinterpret_cast<intptr_t>(old)));
}

// Last step of DestroyWindow: takes the window out of the timers, the queue, the device contexts,
// focus, active and its parent's list or the list of top-level windows. After this no message with
// its handle is left to deliver. The object itself stays, marked dead.
void DropWindowTraces(Window* w)
{
    WindowState& s = W();
    s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(), [w](const Timer& t) { return t.window == w; }),
                   s.timers.end());
    s.posted.erase(std::remove_if(s.posted.begin(), s.posted.end(), [w](const MSG& m) { return m.hwnd == w; }),
                   s.posted.end());
    gdi_detail::ForgetWindowDCs(w);
    w->ownDC = nullptr;
    if (s.focus == w) s.focus = nullptr;
    if (s.active == w) {
        s.active = nullptr;
        ++s.frontChanges;
    }
    if (Window* p = Live(w->parent)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), w), c.end());
    } else {
        auto& t = s.tops;
        t.erase(std::remove(t.begin(), t.end(), w), t.end());
    }
    if (w->cls) --w->cls->users;
    w->alive = false;
}

// Gives the character of a key on a US layout, with SHIFT and CTRL taken from the state SetKeyDown
// keeps, or 0 for a key without one. CTRL matters for letters only: CTRL with 'C' gives 3. SHIFT
// with '2' picks index 2 of the string, '@'.
char TypedChar(unsigned vk)
{
    WindowState& s = W();
    bool shift = s.keys[VK_SHIFT];
    bool ctrl = s.keys[VK_CONTROL];
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl) return char(vk - 'A' + 1);
        return shift ? char(vk) : char(vk - 'A' + 'a');
    }
    if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : char(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return char('0' + (vk - VK_NUMPAD0));
    switch (vk) {
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case VK_OEM_3: return shift ? '~' : '`';
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 27;
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_OEM_2: return shift ? '?' : '/';
    default: return 0;
    }
}

} // namespace

// ---- Classes ---------------------------------------------------------------

ATOM RegisterClass(const WNDCLASS* wc)
{
    if (!wc || !wc->lpfnWndProc || !wc->lpszClassName || !*wc->lpszClassName) return 0;
    // Names are unique without regard to case; a second registration fails and leaves the first as
    // it was.
    if (FindClass(wc->lpszClassName)) return 0;
    if (wc->cbWndExtra < 0 || wc->cbWndExtra > 4096 || wc->cbClsExtra < 0) return 0;
    auto c = std::make_unique<WindowClass>();
    c->wc = *wc;
    c->name = wc->lpszClassName;
    if (wc->lpszMenuName) c->menuName = wc->lpszMenuName;
    // The caller's strings may go away after the call, so the stored pointers are turned to the
    // class's own copies. GetClassInfo hands these out, and they are good until the class is
    // unregistered or the windows are reset.
    c->wc.lpszClassName = c->name.c_str();
    c->wc.lpszMenuName = wc->lpszMenuName ? c->menuName.c_str() : nullptr;
    c->atom = W().nextAtom++;
    ATOM atom = c->atom;
    W().classes.push_back(std::move(c));
    return atom;
}

BOOL UnregisterClass(const char* className, HINSTANCE)
{
    WindowClass* c = FindClass(className);
    if (!c || c->users > 0) return 0;
    auto& all = W().classes;
    all.erase(std::remove_if(all.begin(), all.end(), [c](const auto& p) { return p.get() == c; }), all.end());
    return 1;
}

// System classes are registered only when first asked for, here and in CreateWindowEx; the
// instance is not looked at.
BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* out)
{
    WindowClass* c = FindClass(className);
    if (!c && RegisterSystemClass(className)) c = FindClass(className);
    if (!c || !out) return 0;
    *out = c->wc;
    return 1;
}

// The same id gives the same handle each time, and icons and cursors share one table. ResetWindows
// leaves the table alone, so these handles outlive it.
HCURSOR LoadCursor(HINSTANCE, int id)
{
    auto& icons = W().icons;
    auto& slot = icons[id];
    if (!slot) slot = std::make_unique<Icon>(Icon{id});
    return slot.get();
}

HICON LoadIcon(HINSTANCE instance, int id) { return LoadCursor(instance, id); }

// ---- Windows ---------------------------------------------------------------

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param)
{
    WindowState& s = W();
    WindowClass* cls = FindClass(className);
    if (!cls && RegisterSystemClass(className)) cls = FindClass(className);
    if (!cls) return nullptr;
    bool child = style & WS_CHILD;
    // parent is the real parent for a WS_CHILD window, which cannot do without one. For a
    // top-level window it is only the owner, may be null, and decides when the window is destroyed
    // along with it.
    Window* owner = Live(parent);
    if (child && !owner) return nullptr;
    // A top-level window that is not a pop-up always has a caption.
    if (!child && !(style & WS_POPUP)) style |= WS_CAPTION;
    // As with CreateWindow on Windows, a default x or width decides for its pair: the y or height
    // passed in is then ignored.
    if (x == CW_USEDEFAULT) {
        x = child ? 0 : kDefaultX;
        y = child ? 0 : kDefaultY;
    }
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : kDefaultW;
        height = child ? 0 : kDefaultH;
    }
    width = std::clamp(width, 0, 16384);
    height = std::clamp(height, 0, 16384);
    // A captioned window opens wholly on the screen, wherever it was asked for.
    if (!child && (style & WS_CAPTION) == WS_CAPTION) FitOnScreen(&x, &y, width, height);

    auto made = std::make_unique<Window>();
    Window* w = made.get();
    w->cls = cls;
    w->proc = cls->wc.lpfnWndProc;
    w->instance = instance;
    w->text = title ? title : "";
    // Created hidden, even when WS_VISIBLE was asked for. The ShowWindow at the end then finds a
    // real change, sends WM_SHOWWINDOW and activates a top-level window, after WM_CREATE and
    // WM_SIZE have been handled.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->id = child ? int(reinterpret_cast<intptr_t>(menuOrId)) : 0;
    w->parent = child ? owner : nullptr;
    w->owner = child ? nullptr : owner;
    w->rect = RECT{x, y, x + width, y + height};
    w->extra.assign(size_t(cls->wc.cbWndExtra), 0);
    gdi_detail::ResizeSurface(&w->surface, ClientW(w), ClientH(w), BackgroundOf(w));
    Invalidate(w, nullptr, true);
    // Must come before WM_CREATE: SendMessage and the calls the handler makes find the window
    // through this map. Moving the unique_ptr does not move the window, so w stays good.
    s.windows.emplace(w, std::move(made));
    if (child)
        owner->children.push_back(w);
    else
        s.tops.push_back(w);
    ++cls->users;
    if (cls->wc.style & CS_OWNDC) w->ownDC = gdi_detail::CreateWindowDC(w, &w->surface);

    CREATESTRUCT cs{param, instance, menuOrId, parent, height, width, y, x, style, title, className, exStyle};
    // -1 from WM_CREATE means the window refuses to be made; it is then destroyed in the usual
    // way, with WM_DESTROY and WM_NCDESTROY. The handler may also have destroyed it itself, which
    // the check below catches.
    if (SendMessage(w, WM_CREATE, 0, LPARAM(reinterpret_cast<intptr_t>(&cs))) == -1) {
        DestroyWindow(w);
        return nullptr;
    }
    if (!Live(w)) return nullptr;
    SendMessage(w, WM_SIZE, 0, MAKELPARAM(ClientW(w), ClientH(w)));
    SendMessage(w, WM_MOVE, 0, MAKELPARAM(w->rect.left + FrameOf(w->style), w->rect.top + FrameOf(w->style) + CaptionOf(w->style)));
    if (Live(w) && (style & WS_VISIBLE)) ShowWindow(w, child ? SW_SHOWNA : SW_SHOW);
    return Live(w);
}

HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, void* param)
{
    return CreateWindowEx(0, className, title, style, x, y, width, height, parent, menuOrId, instance, param);
}

// Sends WM_DESTROY to the window before its children go and WM_NCDESTROY after, and only then
// marks it dead, so its handle still works in both handlers. Returns 0 for a dead window or one
// already being destroyed.
BOOL DestroyWindow(HWND h)
{
    Window* w = Live(h);
    if (!w || w->destroying) return 0;
    // Stops a second destruction when a handler of the messages below calls DestroyWindow on the
    // same window.
    w->destroying = true;
    WindowState& s = W();
    if (s.focus && IsWithin(s.focus, w)) {
        HWND old = s.focus;
        // Cleared before the message, so the handler already sees no focus.
        s.focus = nullptr;
        SendMessage(old, WM_KILLFOCUS, 0, 0);
    }
    // Owned windows (a dialog's tooltips, a dialog over its owner) go first.
    std::vector<HWND> owned;
    for (HWND t : s.tops)
        if (Live(t) && t->owner == w) owned.push_back(t);
    for (HWND o : owned) DestroyWindow(o);
    SendMessage(w, WM_DESTROY, 0, 0);
    // A copy, because each child takes itself out of w->children when it is destroyed. The owned
    // windows above are collected first for the same reason: their destruction changes tops.
    std::vector<HWND> kids = w->children;
    for (HWND c : kids) DestroyWindow(c);
    SendMessage(w, WM_NCDESTROY, 0, 0);
    if (!w->parent) display::Gone(w);
    DropWindowTraces(w);
    return 1;
}

BOOL IsWindow(HWND window) { return Live(window) != nullptr; }

HWND GetParent(HWND window)
{
    Window* w = Live(window);
    return w ? Live(w->parent) : nullptr;
}

// Looks at direct children only. When two share an id, the one created first is found.
HWND GetDlgItem(HWND parent, int id)
{
    Window* p = Live(parent);
    if (!p) return nullptr;
    for (HWND c : p->children)
        if (Live(c) && c->id == id) return c;
    return nullptr;
}

int GetDlgCtrlID(HWND window)
{
    Window* w = Live(window);
    return w ? w->id : 0;
}

// Searches top-level windows in creation order. A null class or title matches any; the class is
// compared in any case, the title exactly.
HWND FindWindow(const char* className, const char* title)
{
    for (HWND h : W().tops) {
        Window* w = Live(h);
        if (!w) continue;
        if (className && !EqualNoCase(w->cls->name, className)) continue;
        if (title && w->text != title) continue;
        return w;
    }
    return nullptr;
}

int GetClassName(HWND window, char* out, int size)
{
    Window* w = Live(window);
    if (!w || !out || size <= 0) return 0;
    std::snprintf(out, size_t(size), "%s", w->cls->name.c_str());
    return int(std::strlen(out));
}

HWND GetWindow(HWND window, UINT relation)
{
    Window* w = Live(window);
    if (!w) return nullptr;
    if (relation == GW_OWNER) return Live(w->owner);
    if (relation == GW_CHILD) {
        for (HWND c : w->children)
            if (Live(c)) return c;
        return nullptr;
    }
    // Siblings follow in creation order; there is no stacking order to follow, and SetWindowPos
    // takes no notice of its insert-after window.
    if (relation == GW_HWNDNEXT) {
        const std::vector<HWND>& list = Live(w->parent) ? w->parent->children : W().tops;
        auto it = std::find(list.begin(), list.end(), w);
        for (++it; it < list.end(); ++it)
            if (Live(*it)) return *it;
    }
    return nullptr;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = Live(window);
    if (!w) return 0;
    switch (message) {
    case WM_CLOSE: DestroyWindow(w); return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(w, &ps);
        EndPaint(w, &ps);
        return 0;
    }
    // Returns 0 when the class has no usable brush, which BeginPaint passes on as fErase. If
    // wParam holds no live DC, one is fetched just for this message and given back.
    case WM_ERASEBKGND: {
        HBRUSH brush = w->cls->wc.hbrBackground;
        COLORREF c;
        if (!brush || !gdi_detail::BrushColor(brush, &c)) return 0;
        HDC dc = reinterpret_cast<HDC>(wParam);
        bool own = !gdi_detail::IsLiveDC(dc);
        if (own) dc = GetDC(w);
        RECT client = ClientRectOf(w);
        FillRect(dc, &client, brush);
        if (own) ReleaseDC(w, dc);
        return 1;
    }
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        return 1;
    case WM_GETTEXT: {
        char* out = reinterpret_cast<char*>(lParam);
        if (!out || wParam == 0) return 0;
        // wParam counts the terminator: with 4 and the text "Hello", "Hel" is copied and 3
        // returned.
        size_t n = std::min(size_t(wParam) - 1, w->text.size());
        std::memcpy(out, w->text.data(), n);
        out[n] = '\0';
        return LRESULT(n);
    }
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    default: return 0;
    }
}

LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(window, message, wParam, lParam) : 0;
}

// Returns the old value, and 0 on failure, so an old value of 0 looks the same. Changing the style
// or id here only stores it: no message is sent and the surface is not resized.
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value)
{
    Window* w = Live(window);
    if (!w) return 0;
    LONG_PTR old = 0;
    switch (index) {
    case GWLP_WNDPROC:
        if (!value) return 0;
        old = reinterpret_cast<LONG_PTR>(w->proc);
        w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWLP_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(w->instance);
        w->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    case GWLP_ID: old = w->id; w->id = int(value); return old;
    case GWL_STYLE: old = LONG_PTR(w->style); w->style = DWORD(value); return old;
    case GWL_EXSTYLE: old = LONG_PTR(w->exStyle); w->exStyle = DWORD(value); return old;
    case GWLP_USERDATA: old = w->userData; w->userData = value; return old;
    default:
        // Other indexes are byte offsets into the class's cbWndExtra bytes, and the whole value
        // must fit: with 16 bytes and an 8-byte LONG_PTR the last good index is 8. The copy by
        // memcpy allows offsets that are not aligned.
        if (index < 0 || size_t(index) + sizeof(LONG_PTR) > w->extra.size()) return 0;
        std::memcpy(&old, &w->extra[size_t(index)], sizeof old);
        std::memcpy(&w->extra[size_t(index)], &value, sizeof value);
        return old;
    }
}

LONG_PTR GetWindowLongPtr(HWND window, int index)
{
    Window* w = Live(window);
    if (!w) return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_ID: return w->id;
    case GWL_STYLE: return LONG_PTR(w->style);
    case GWL_EXSTYLE: return LONG_PTR(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    default: {
        if (index < 0 || size_t(index) + sizeof(LONG_PTR) > w->extra.size()) return 0;
        LONG_PTR v;
        std::memcpy(&v, &w->extra[size_t(index)], sizeof v);
        return v;
    }
    }
}

// The text goes through WM_SETTEXT, so a window procedure can act on it or refuse it;
// StoredWindowText reads what DefWindowProc has kept.
BOOL SetWindowText(HWND window, const char* text)
{
    if (!Live(window)) return 0;
    BOOL done = SendMessage(window, WM_SETTEXT, 0, LPARAM(reinterpret_cast<intptr_t>(text ? text : ""))) ? 1 : 0;
    if (display::On) display::Changed(TopLevelOf(window));
    return done;
}

int GetWindowText(HWND window, char* out, int size)
{
    if (!out || size <= 0) return 0;
    out[0] = '\0';
    if (!Live(window)) return 0;
    return int(SendMessage(window, WM_GETTEXT, WPARAM(size), LPARAM(reinterpret_cast<intptr_t>(out))));
}

int GetWindowTextLength(HWND window)
{
    if (!Live(window)) return 0;
    return int(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

// Returns whether the window was visible before, not whether the call worked. Minimizing only sets
// a flag: the rectangle and the surface stay as they are.
BOOL ShowWindow(HWND window, int mode)
{
    Window* w = Live(window);
    if (!w) return 0;
    bool was = w->style & WS_VISIBLE;
    if (mode == SW_HIDE) {
        if (was) {
            w->style &= ~WS_VISIBLE;
            SendMessage(w, WM_SHOWWINDOW, 0, 0);
            // A hidden window must not go on getting keys, so the focus is taken away when it lies
            // in this window or below it.
            if (W().focus && IsWithin(W().focus, w)) SetFocus(nullptr);
            if (display::On) display::Changed(TopLevelOf(w));
        }
        return was;
    }
    if (mode == SW_MINIMIZE || mode == SW_SHOWMINIMIZED || mode == SW_SHOWMINNOACTIVE) w->iconic = true;
    if (mode == SW_RESTORE || mode == SW_SHOWNORMAL || mode == SW_SHOWMAXIMIZED || mode == SW_SHOWDEFAULT)
        w->iconic = false;
    if (!was) {
        w->style |= WS_VISIBLE;
        SendMessage(w, WM_SHOWWINDOW, 1, 0);
        if (!Live(w)) return 0;
        Invalidate(w, nullptr, true);
    }
    bool activates = mode == SW_SHOWNORMAL || mode == SW_SHOW || mode == SW_SHOWMAXIMIZED ||
                     mode == SW_RESTORE || mode == SW_SHOWDEFAULT;
    if (activates && !w->parent) {
        Activate(w);
        // The focus stays on a control of the window when it has one.
        if (Live(w) && !(W().focus && IsWithin(W().focus, w))) SetFocus(w);
    }
    if (!w->parent) display::Consider();
    if (display::On && Live(w)) display::Changed(TopLevelOf(w));
    return was;
}

BOOL IsWindowVisible(HWND window)
{
    Window* w = Live(window);
    return w && ShownOnScreen(w);
}

BOOL IsIconic(HWND window)
{
    Window* w = Live(window);
    return w && w->iconic;
}

BOOL EnableWindow(HWND window, BOOL enable)
{
    Window* w = Live(window);
    if (!w) return 0;
    bool wasDisabled = w->style & WS_DISABLED;
    // Nothing to do when the state is already as asked: enabling an enabled window compares true
    // with true and returns 0. WM_ENABLE goes out only on a real change. The return value tells
    // whether the window was disabled before.
    if (bool(enable) == !wasDisabled) return wasDisabled;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    if (!enable && W().focus && IsWithin(W().focus, w)) SetFocus(nullptr);
    SendMessage(w, WM_ENABLE, WPARAM(enable ? 1 : 0), 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND window)
{
    Window* w = Live(window);
    return w && !(w->style & WS_DISABLED);
}

HWND SetFocus(HWND window)
{
    WindowState& s = W();
    Window* w = Live(window);
    if (window && !w) return nullptr;
    HWND old = Live(s.focus);
    if (old == w) return old;
    // Set before WM_KILLFOCUS is sent, so the handler sees the new focus. The handler may also
    // move the focus again or destroy w; the test below then leaves out WM_SETFOCUS.
    s.focus = w;
    if (old) SendMessage(old, WM_KILLFOCUS, WPARAM(reinterpret_cast<uintptr_t>(w)), 0);
    if (w && Live(w) && s.focus == w) {
        HWND top = TopLevelOf(w);
        if (top && s.active != top) {
            // Focus in another top-level window brings that window to the front. This path does
            // not send WM_ACTIVATE, unlike Activate, but it counts in frontChanges.
            s.active = top;
            ++s.frontChanges;
        }
        SendMessage(w, WM_SETFOCUS, WPARAM(reinterpret_cast<uintptr_t>(old)), 0);
    }
    return old;
}

HWND GetFocus() { return Live(W().focus); }

HWND GetActiveWindow() { return Live(W().active); }

HWND GetForegroundWindow() { return Live(W().active); }

uint64_t ForegroundChanges() { return W().frontChanges; }

BOOL SetForegroundWindow(HWND window)
{
    WindowState& s = W();
    // Null means that another program comes to the front: the active window is told, and the focus
    // is dropped with it.
    if (!window) {
        HWND old = Live(s.active);
        if (s.active) ++s.frontChanges;
        s.active = nullptr;
        if (old) SendMessage(old, WM_ACTIVATE, 0, 0);
        if (Live(s.focus)) SetFocus(nullptr);
        return 1;
    }
    Window* w = Live(window);
    if (!w) return 0;
    HWND top = TopLevelOf(w);
    Activate(top);
    // A control of the window that already has the focus keeps it; only otherwise does the window
    // itself take it.
    if (Live(top) && !(Live(s.focus) && IsWithin(s.focus, top))) SetFocus(top);
    return 1;
}

BOOL GetClientRect(HWND window, RECT* out)
{
    Window* w = Live(window);
    if (!w || !out) return 0;
    *out = ClientRectOf(w);
    return 1;
}

BOOL GetWindowRect(HWND window, RECT* out)
{
    Window* w = Live(window);
    if (!w || !out) return 0;
    *out = w->rect;
    if (Window* p = Live(w->parent)) {
        POINT o = ClientOrigin(p);
        OffsetRect(out, o.x, o.y);
    }
    return 1;
}

BOOL ClientToScreen(HWND window, POINT* p)
{
    Window* w = Live(window);
    if (!w || !p) return 0;
    POINT o = ClientOrigin(w);
    p->x += o.x;
    p->y += o.y;
    return 1;
}

BOOL ScreenToClient(HWND window, POINT* p)
{
    Window* w = Live(window);
    if (!w || !p) return 0;
    POINT o = ClientOrigin(w);
    p->x -= o.x;
    p->y -= o.y;
    return 1;
}

// The reverse of ClientW and ClientH: {0,0,634,455} with WS_CAPTION and no thick frame becomes
// {-3,-22,637,458}, which is 640x480.
BOOL AdjustWindowRect(RECT* r, DWORD style, BOOL menu)
{
    if (!r) return 0;
    int f = FrameOf(style);
    r->left -= f;
    r->right += f;
    r->top -= f + CaptionOf(style) + (menu ? kCaption : 0);
    r->bottom += f;
    return 1;
}

// x and y are in the parent's client coordinates for a child, in screen coordinates otherwise.
// WM_SIZE and WM_MOVE are sent only for what really changed, WM_SIZE after the surface has its new
// size so the handler can draw. A window destroyed by one of these handlers still counts as done.
BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags)
{
    Window* w = Live(window);
    if (!w) return 0;
    RECT old = w->rect;
    if (flags & SWP_NOMOVE) {
        x = old.left;
        y = old.top;
    }
    if (flags & SWP_NOSIZE) {
        width = old.right - old.left;
        height = old.bottom - old.top;
    }
    width = std::clamp(width, 0, 16384);
    height = std::clamp(height, 0, 16384);
    w->rect = RECT{x, y, x + width, y + height};
    bool moved = x != old.left || y != old.top;
    bool sized = width != old.right - old.left || height != old.bottom - old.top;
    if (sized) {
        ResizeClient(w);
        UINT cs = w->cls->wc.style;
        if ((cs & (CS_HREDRAW | CS_VREDRAW)) && !(flags & SWP_NOREDRAW)) Invalidate(w, nullptr, true);
        SendMessage(w, WM_SIZE, 0, MAKELPARAM(ClientW(w), ClientH(w)));
    }
    if (moved && Live(w))
        SendMessage(w, WM_MOVE, 0, MAKELPARAM(x + FrameOf(w->style), y + FrameOf(w->style) + CaptionOf(w->style)));
    if (!Live(w)) return 1;
    if (flags & SWP_SHOWWINDOW) ShowWindow(w, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(w, SW_HIDE);
    return 1;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW);
    BOOL ok = SetWindowPos(window, nullptr, x, y, width, height, flags);
    if (ok && repaint && Live(window)) Invalidate(window, nullptr, true);
    return ok;
}

namespace {

// The screen the windows open on: the real display's when real windows are
// shown, else the setting SKH_SCREEN ("1024x768"), else 1920x1080.
void LearnScreen(WindowState& s)
{
    if (s.screenKnown) return;
    // Asked once: a bad SKH_SCREEN is reported a single time, and a size given by SetScreenSize,
    // which sets this too, is not overwritten.
    s.screenKnown = true;
    display::Consider();
    int w = 0, h = 0;
    if (display::ScreenSize(&w, &h) && w > 0 && h > 0) {
        s.screenW = std::clamp(w, 1, 16384);
        s.screenH = std::clamp(h, 1, 16384);
        return;
    }
    if (const char* v = std::getenv("SKH_SCREEN")) {
        int a = 0, b = 0;
        char x = 0, rest = 0;
        // The last %c catches anything after the height: "1024x768" reads 3 items and is taken,
        // "1024x768p" reads 4 and is refused.
        if (std::sscanf(v, "%d%c%d%c", &a, &x, &b, &rest) == 3 && (x == 'x' || x == 'X') && a > 0 && b > 0) {
            s.screenW = std::clamp(a, 1, 16384);
            s.screenH = std::clamp(b, 1, 16384);
        } else {
            std::fprintf(stderr, "[window] SKH_SCREEN=%s is no <width>x<height>: the screen stays %dx%d\n", v,
                         s.screenW, s.screenH);
        }
    }
}

} // namespace

// On a 1920 wide screen, a window 640 wide asked for at x 1500 opens at 1280, flush with the right
// edge. The test for a window as large as the screen also keeps the upper bound given to clamp
// from going below 0.
void FitOnScreen(int* x, int* y, int width, int height)
{
    WindowState& s = W();
    LearnScreen(s);
    // Larger than the screen: at its top-left corner, the real window
    // showing it scaled down.
    *x = width >= s.screenW ? 0 : std::clamp(*x, 0, s.screenW - width);
    *y = height >= s.screenH ? 0 : std::clamp(*y, 0, s.screenH - height);
}

int GetSystemMetrics(int index)
{
    WindowState& s = W();
    if (index == SM_CXSCREEN || index == SM_CYSCREEN || index == SM_CXFULLSCREEN || index == SM_CYFULLSCREEN)
        LearnScreen(s);
    switch (index) {
    case SM_CXSCREEN: return s.screenW;
    case SM_CYSCREEN: return s.screenH;
    case SM_CYCAPTION: return kCaption;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXFIXEDFRAME:
    case SM_CYFIXEDFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXFULLSCREEN: return s.screenW;
    case SM_CYFULLSCREEN: return std::max(0, s.screenH - kCaption);
    default: return 0;
    }
}

void SetScreenSize(int width, int height)
{
    W().screenW = std::clamp(width, 1, 16384);
    W().screenH = std::clamp(height, 1, 16384);
    W().screenKnown = true;
}

// ---- Painting --------------------------------------------------------------

BOOL InvalidateRect(HWND window, const RECT* r, BOOL erase)
{
    if (!window) {
        // With no window given, r is taken in each window's own client coordinates.
        for (HWND h : AllWindows()) Invalidate(h, r, erase);
        return 1;
    }
    Window* w = Live(window);
    if (!w) return 0;
    Invalidate(w, r, erase);
    return 1;
}

BOOL ValidateRect(HWND window, const RECT* r)
{
    Window* w = Live(window);
    if (!w) return 0;
    if (!r) {
        Validate(w);
        return 1;
    }
    // One bounding box cannot have a hole cut in it: it goes only when the
    // validated rectangle covers it, or shrinks when a whole side is cut.
    if (!w->hasUpdate) return 1;
    // With an update area of {0,0,100,100}, validating {0,0,100,40} leaves {0,40,100,100};
    // validating {20,20,50,50} leaves it whole.
    RECT u = w->update;
    if (r->left <= u.left && r->right >= u.right) {
        if (r->top <= u.top && r->bottom >= u.bottom) {
            Validate(w);
            return 1;
        }
        if (r->top <= u.top && r->bottom > u.top) u.top = r->bottom;
        else if (r->bottom >= u.bottom && r->top < u.bottom) u.bottom = r->top;
    } else if (r->top <= u.top && r->bottom >= u.bottom) {
        if (r->left <= u.left && r->right > u.left) u.left = r->right;
        else if (r->right >= u.right && r->left < u.right) u.right = r->left;
    }
    w->update = u;
    ++w->validations;
    return 1;
}

// Only reports the area; it stays until the window is validated. With erase set the background is
// cleared right away, clipped to the area, and the flag is dropped so that BeginPaint does not
// erase a second time.
BOOL GetUpdateRect(HWND window, RECT* out, BOOL erase)
{
    Window* w = Live(window);
    if (!w) return 0;
    if (!w->hasUpdate) {
        if (out) *out = RECT{0, 0, 0, 0};
        return 0;
    }
    if (out) *out = w->update;
    if (erase && w->erase) {
        HDC dc = GetDC(w);
        gdi_detail::SetDCClip(dc, &w->update);
        if (SendMessage(w, WM_ERASEBKGND, WPARAM(reinterpret_cast<uintptr_t>(dc)), 0)) w->erase = false;
        gdi_detail::SetDCClip(dc, nullptr);
        ReleaseDC(w, dc);
    }
    return 1;
}

// Paints at once, ahead of everything in the queue. A window that is not shown keeps its update
// area for later.
BOOL UpdateWindow(HWND window)
{
    Window* w = Live(window);
    if (!w) return 0;
    if (w->hasUpdate && ShownOnScreen(w)) {
        MSG m = MakeMsg(w, WM_PAINT, 0, 0);
        DispatchMessage(&m);
    }
    return 1;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* ps)
{
    Window* w = Live(window);
    if (!w || !ps) return nullptr;
    std::memset(ps, 0, sizeof *ps);
    HDC dc = GetDC(w);
    RECT area = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
    gdi_detail::SetDCClip(dc, &area);
    bool erase = w->hasUpdate && w->erase;
    // Validated before the erase message and before the caller draws, so an invalidation made
    // meanwhile is kept and brings another WM_PAINT. The area and the erase flag must be read
    // before this line, as it clears them.
    Validate(w);
    if (erase) erase = SendMessage(w, WM_ERASEBKGND, WPARAM(reinterpret_cast<uintptr_t>(dc)), 0) == 0;
    ps->hdc = dc;
    // 1 tells the caller that the background is still to be erased, because WM_ERASEBKGND returned
    // 0.
    ps->fErase = erase ? 1 : 0;
    ps->rcPaint = area;
    return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* ps)
{
    Window* w = Live(window);
    if (!ps) return 0;
    if (!gdi_detail::IsLiveDC(ps->hdc)) return 0;
    gdi_detail::SetDCClip(ps->hdc, nullptr);
    if (w) ReleaseDC(w, ps->hdc);
    return 1;
}

// A CS_OWNDC window gets the same DC each time, made again if it is no longer live. Any other
// window gets a new one per call, which ReleaseDC has to delete. A null window gives a DC on a 1x1
// surface standing in for the screen.
HDC GetDC(HWND window)
{
    if (!window) {
        Surface& screen = W().screen;
        if (screen.width == 0) gdi_detail::ResizeSurface(&screen, 1, 1, RGB(0, 0, 0));
        return gdi_detail::CreateWindowDC(nullptr, &screen);
    }
    Window* w = Live(window);
    if (!w) return nullptr;
    if (w->ownDC && gdi_detail::IsLiveDC(w->ownDC)) return w->ownDC;
    if (w->cls->wc.style & CS_OWNDC) {
        w->ownDC = gdi_detail::CreateWindowDC(w, &w->surface);
        return w->ownDC;
    }
    return gdi_detail::CreateWindowDC(w, &w->surface);
}

int ReleaseDC(HWND window, HDC dc)
{
    Window* w = Live(window);
    if (window && !w) return 0;
    if (!gdi_detail::IsWindowDCOf(dc, w)) return 0;
    // What was drawn reaches the real window at its next refresh.
    if (display::On && w) display::Changed(TopLevelOf(w));
    // A window's own DC outlives the release; deleting it would drop the settings the window keeps
    // in it between paints.
    if (w && dc == w->ownDC) return 1;
    DeleteDC(dc);
    return 1;
}

// ---- Queue -----------------------------------------------------------------

namespace {

// The window state once SendMessage has met it: the hot path below reads
// the last window found without the guard of W()'s first use (a guard's
// slow path would give it a frame of its own).
WindowState* g_sendState = nullptr;

// The slow path: looks the window up, which also makes it lastFound, so the next message to it
// takes the short way. A dead or unknown window gets 0. It is kept out of line so that SendMessage
// stays small.
[[gnu::noinline]] LRESULT SendMessageLookedUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_sendState = &W();
    Window* w = Live(window);
    if (!w || !w->proc) return 0;
    return w->proc(w, message, wParam, lParam);
}

} // namespace

// A frame sends the main window over a hundred messages: one to the window
// found last goes straight to its procedure.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WindowState* s = g_sendState;
    // window is dereferenced only after it has matched lastFound, which is known to point into the
    // map; ResetWindows clears lastFound for that reason. alive must still be tested, since a
    // destroyed window may be the last one found.
    if (s && window && window == s->lastFound && window->alive && window->proc) [[likely]]
        return window->proc(window, message, wParam, lParam);
    return SendMessageLookedUp(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null window is allowed and queues a message for the loop itself; DispatchMessage does
    // nothing with it, so the loop must look at it before dispatching.
    if (window && !Live(window)) return 0;
    W().posted.push_back(MakeMsg(window, message, wParam, lParam));
    return 1;
}

// Sets flags instead of queueing: messages already posted, and those posted before the queue runs
// dry, are still delivered first. A second call replaces the code.
void PostQuitMessage(int exitCode)
{
    WindowState& s = W();
    s.quitPending = true;
    s.quitEver = true;
    s.quitCode = exitCode;
}

namespace {

// The signal handler does nothing but set this, as little else may be done in one; GetMessage acts
// on it at its next pass.
volatile std::sig_atomic_t CloseSignalled = 0;

void OnCloseSignal(int)
{
    CloseSignalled = 1;
}

// A signal asked the program to close: its window in front is closed as
// its close box would close it; with no window shown the loop ends.
void TakeCloseSignal()
{
    if (!CloseSignalled) return;
    CloseSignalled = 0;
    WindowState& s = W();
    Window* target = nullptr;
    // A disabled window is passed over: an owner is disabled while its modal dialog is up, and it
    // is the dialog that must close first. Failing the active window, the newest shown one with a
    // caption is taken.
    if (s.active && Live(s.active) && ShownOnScreen(s.active) && IsWindowEnabled(s.active)) target = s.active;
    for (auto it = s.tops.rbegin(); !target && it != s.tops.rend(); ++it)
        if (Live(*it) && ShownOnScreen(*it) && IsWindowEnabled(*it) && ((*it)->style & WS_CAPTION) == WS_CAPTION)
            target = *it;
    if (target) {
        std::fprintf(stderr, "[window] closing \"%s\" on a signal, as its close box would\n", target->text.c_str());
        PostMessage(target, WM_CLOSE, 0, 0);
    } else {
        std::fprintf(stderr, "[window] a signal with no window shown: the program ends\n");
        PostQuitMessage(0);
    }
}

} // namespace

void CloseOnSignals()
{
    std::signal(SIGINT, OnCloseSignal);
    std::signal(SIGTERM, OnCloseSignal);
}

int GetMessage(MSG* out, HWND filterWindow, UINT filterMin, UINT filterMax)
{
    if (!out) return 0;
    for (;;) {
        TakeCloseSignal();
        if (display::On) display::Poll();
        if (NextMessage(out, filterWindow, filterMin, filterMax, true)) return out->message == WM_QUIT ? 0 : 1;
        uint64_t due = NextDue();
        // Reached only when no message is ready. The driver comes before the idle hook, and either
        // one returning true means it may have caused something, so the queue is looked at again
        // before any waiting.
        if (W().driver && W().driver(due != 0)) continue;
        if (W().idle && W().idle(due)) continue;
        if (due == 0 && display::Showing()) {
            // A shown real window can still be clicked or closed.
            display::Wait(100);
            continue;
        }
        if (due == 0) {
            std::fprintf(stderr, "[window] GetMessage: no timer and nothing queued; no message can come\n");
            *out = MakeMsg(nullptr, WM_QUIT, 0, kNoMessageCanCome);
            return 0;
        }
        WaitUntil(due);
    }
}

BOOL PeekMessage(MSG* out, HWND filterWindow, UINT filterMin, UINT filterMax, UINT remove)
{
    MSG m;
    if (!NextMessage(&m, filterWindow, filterMin, filterMax, remove & PM_REMOVE)) return 0;
    if (out) *out = m;
    return 1;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return 0;
    char c = TypedChar(unsigned(msg->wParam));
    if (!c) return 0;
    // The character comes before anything already queued, as typed
    // characters do (key down, character, key up).
    W().posted.push_front(MakeMsg(msg->hwnd, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), msg->lParam));
    return 1;
}

char KeyCharacter(unsigned vk) { return TypedChar(vk); }

LRESULT DispatchMessage(const MSG* msg)
{
    // Calls a timer's own routine when it has one, else sends the message to the window. The timer
    // is looked up again, so a WM_TIMER fetched before KillTimer no longer reaches the routine.
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        // Only a routine the timer was set with is called, never a pointer
        // that merely arrived in a message.
        Timer* t = FindTimer(msg->hwnd, uintptr_t(msg->wParam));
        if (t && reinterpret_cast<intptr_t>(t->proc) == intptr_t(msg->lParam)) {
            t->proc(msg->hwnd, WM_TIMER, t->id, GetTickCount());
            return 0;
        }
    }
    Window* w = Live(msg->hwnd);
    if (!w) return 0;
    if (msg->message == WM_PAINT) {
        unsigned before = w->validations;
        LRESULT r = SendMessage(w, WM_PAINT, msg->wParam, msg->lParam);
        // A procedure that never validates would be handed WM_PAINT again and again, and timers,
        // which come after paints, would never run. If the counter has moved, the update area is a
        // new one made while painting and is left alone.
        if (Live(w) && w->validations == before && w->hasUpdate) {
            std::fprintf(stderr, "[window] WM_PAINT left its window unpainted; validated\n");
            Validate(w);
        }
        return r;
    }
    return SendMessage(w, msg->message, msg->wParam, msg->lParam);
}

// ---- Timers ----------------------------------------------------------------

uintptr_t SetTimer(HWND window, uintptr_t id, UINT periodMs, TIMERPROC proc)
{
    WindowState& s = W();
    if (window && !Live(window)) return 0;
    UINT period = std::max<UINT>(periodMs, 10);
    uint64_t due = GetTickCount64() + period;
    if (!window) {
        if (Timer* t = id ? FindTimer(nullptr, id) : nullptr) {
            *t = Timer{nullptr, id, period, proc, due};
            return id;
        }
        uintptr_t fresh = s.nextThreadTimer++;
        s.timers.push_back(Timer{nullptr, fresh, period, proc, due});
        return fresh;
    }
    if (Timer* t = FindTimer(window, id))
        *t = Timer{window, id, period, proc, due};
    else
        s.timers.push_back(Timer{window, id, period, proc, due});
    // Id 0 is valid for a window's timer, but 0 as a result means failure, so 1 is returned; the
    // timer is still stored, and killed, under 0.
    return id ? id : 1;
}

BOOL KillTimer(HWND window, uintptr_t id)
{
    auto& timers = W().timers;
    auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.window == window && t.id == id; });
    if (it == timers.end()) return 0;
    timers.erase(it);
    return 1;
}

// ---- Running the loop ------------------------------------------------------

int RunUntil(uint64_t tick)
{
    for (;;) {
        if (display::On) display::Poll();
        MSG m;
        if (NextMessage(&m, nullptr, 0, 0, true)) {
            if (m.message == WM_QUIT) return 0;
            TranslateMessage(&m);
            DispatchMessage(&m);
            continue;
        }
        uint64_t now = GetTickCount64();
        if (now >= tick) return 1;
        uint64_t due = NextDue();
        if (W().driver && W().driver(true)) continue;
        if (W().idle && W().idle(due)) continue;
        // Stops at whichever comes first: with tick 100 and a timer due at 40 it waits until 40,
        // delivers the timer, then waits for the next due time or 100.
        WaitUntil(due && due < tick ? due : tick);
    }
}

int PumpFor(uint32_t ms) { return RunUntil(GetTickCount64() + ms); }

// Handles what is ready now and returns without waiting; the UI driver and the idle hook are not
// called.
int PumpPending()
{
    if (display::On) display::Poll();
    MSG m;
    while (NextMessage(&m, nullptr, 0, 0, true)) {
        if (m.message == WM_QUIT) return 0;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return 1;
}

int QuitCode() { return W().quitCode; }

bool QuitPosted() { return W().quitEver; }

void SetIdleHook(IdleHook hook) { W().idle = hook; }

void SetUiDriver(UiDriver driver) { W().driver = driver; }

// ---- Input -----------------------------------------------------------------

void PostMouse(HWND window, UINT message, int x, int y, WPARAM keys)
{
    Window* w = Live(window);
    if (!w) return;
    WindowState& s = W();
    if (s.keys[VK_SHIFT]) keys |= MK_SHIFT;
    if (s.keys[VK_CONTROL]) keys |= MK_CONTROL;
    POINT p{x, y};
    ClientToScreen(w, &p);
    // Must be set before PostMessage, which stamps the message with the cursor in screen
    // coordinates.
    s.cursor = p;
    PostMessage(w, message, keys, MAKELPARAM(x, y));
}

void PostClick(HWND window, int x, int y)
{
    PostMouse(window, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    PostMouse(window, WM_LBUTTONUP, x, y, 0);
}

void PostChar(HWND window, unsigned char c) { PostMessage(window, WM_CHAR, c, 1); }

void PostText(HWND window, const char* text)
{
    for (const char* p = text; p && *p; ++p) PostChar(window, static_cast<unsigned char>(*p));
}

void PostKey(HWND window, unsigned vk)
{
    PostMessage(window, WM_KEYDOWN, vk & 0xFF, 1);
    PostMessage(window, WM_KEYUP, vk & 0xFF, LPARAM(0xC0000001u));
}

void SetKeyDown(unsigned vk, bool down) { W().keys[vk & 0xFF] = down; }

// Only the top bit is reported, so the result is negative while the key is down, which is how
// callers test it; there is no toggle state.
int16_t GetKeyState(unsigned vk) { return W().keys[vk & 0xFF] ? int16_t(-32768) : int16_t(0); }

int16_t GetAsyncKeyState(unsigned vk) { return GetKeyState(vk); }

// ---- For frames and tests --------------------------------------------------

Surface* WindowSurface(HWND window)
{
    Window* w = Live(window);
    return w ? &w->surface : nullptr;
}

std::string StoredWindowText(HWND window)
{
    Window* w = Live(window);
    return w ? w->text : std::string();
}

// Returns to a fresh start for the next test. Unlike DestroyWindow it sends no messages and frees
// the window objects, so no handle from before may be used afterwards. Atoms go on counting.
void ResetWindows()
{
    display::Shutdown();
    WindowState& s = W();
    // Done before the windows are freed, because their DCs draw on surfaces that live inside them.
    // Destroyed windows gave theirs up in DropWindowTraces.
    for (auto& [p, w] : s.windows)
        if (w->alive) gdi_detail::ForgetWindowDCs(p);
    s.windows.clear();
    s.lastFound = nullptr;
    s.tops.clear();
    s.classes.clear();
    s.posted.clear();
    s.quitPending = false;
    s.quitEver = false;
    s.quitCode = 0;
    s.timers.clear();
    s.nextThreadTimer = kFirstThreadTimer;
    s.focus = nullptr;
    if (s.active) ++s.frontChanges;   // never reset: a holder of the front must see it go
    s.active = nullptr;
    s.keys.fill(false);
    s.idle = nullptr;
    s.driver = nullptr;
    s.screenW = 1920;
    s.screenH = 1080;
    s.screenKnown = false;
    s.cursor = POINT{0, 0};
}

} // namespace win
