/*
 * Mirrors the visible top-level windows in real SDL windows and turns SDL input into posted window
 * messages. Consider decides once whether to do so and sets On; until then the other calls do
 * nothing or report nothing. Changed marks a window dirty, and Poll or Wait later draws the dirty
 * ones no more often than the screen refreshes, after passing waiting input on. Gone and Shutdown
 * close the real windows. A build without SDL gets the same functions with empty results, so
 * callers need no conditions of their own.
 */
#include "platform/win/display.h"

#if SKH_HAVE_SDL

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/win/frame.h"
#include "platform/win/gdi.h"
#include "platform/win/window.h"

namespace win::display {

// Becomes true only after SDL has started in Consider, and false again in Shutdown.
bool On = false;

namespace {

// Pairs a top-level window with its SDL window. window is null until the first successful Present
// and again after Close.
struct RealWindow {
    HWND top = nullptr;
    SDL_Window* window = nullptr;
    int width = 0;   // the real window's size
    int height = 0;
    // Kept from the last Present, because Take divides mouse positions by it to get back to the
    // window's own coordinates.
    double scale = 1;  // real pixels per stand-in pixel, 1 or less
    bool dirty = true;
};

struct DisplayState {
    bool decided = false;
    // Find and FindById return pointers into this vector, so adding or removing an entry
    // invalidates them.
    std::vector<RealWindow> windows;
    std::chrono::steady_clock::time_point lastPresent{};
    std::chrono::steady_clock::time_point lastPoll{};
    // The shortest time between two rounds of drawing: 16 ms unless Consider learns the screen's
    // real rate.
    std::chrono::nanoseconds refresh{std::chrono::milliseconds(16)};
    // This and scaled are kept between frames so that their storage can be reused.
    Surface composed;
    std::vector<uint8_t> scaled;
    int presented = 0;
};

DisplayState& D()
{
    static DisplayState s;
    return s;
}

// Only the exact value "1" asks for real windows; unset or anything else means headless.
bool Asked()
{
    const char* v = std::getenv("SKH_WINDOW");
    return v && std::strcmp(v, "1") == 0;
}

bool DisplayThere()
{
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

RealWindow* Find(HWND top)
{
    for (RealWindow& r : D().windows)
        if (r.top == top) return &r;
    return nullptr;
}

// SDL events name their window by id. Null means that none of the tracked windows has that id, and
// Take then drops the event.
RealWindow* FindById(Uint32 id)
{
    for (RealWindow& r : D().windows)
        if (r.window && SDL_GetWindowID(r.window) == id) return &r;
    return nullptr;
}

void Close(RealWindow& r)
{
    if (r.window) SDL_DestroyWindow(r.window);
    r.window = nullptr;
}

// Opens, resizes, retitles or hides the real window of a top-level window
// and draws its composed frame into it.
void Present(RealWindow& r)
{
    // Cleared first, so a window that cannot be drawn now is not tried again on every poll but
    // only after it is next marked dirty.
    r.dirty = false;
    if (!IsWindow(r.top)) return;
    if (!IsWindowVisible(r.top)) {
        // Hidden and not destroyed, so showing it again reuses the same SDL window.
        if (r.window) SDL_HideWindow(r.window);
        return;
    }
    Surface& s = D().composed;
    if (!ComposeWindow(r.top, &s) || s.width <= 0 || s.height <= 0) return;
    // Read as stored: presenting runs at times of the real clock and must
    // not call into the window's procedure.
    const std::string text = StoredWindowText(r.top);
    const char* title = text.c_str();
    POINT origin{0, 0};
    ClientToScreen(r.top, &origin);
    int screenW = 0, screenH = 0;
    double scale = 1;
    if (ScreenSize(&screenW, &screenH)) {
        // The room from the window's origin to the right and bottom screen edges. An 800x600
        // window at x 400, y 0 on an 800x600 screen has 400x600 left, so the scale is min(1, 0.5,
        // 1) = 0.5 and the real window is 400x300. The scale is the same both ways and never
        // enlarges.
        const int roomW = std::max(1, screenW - std::max(0, int(origin.x)));
        const int roomH = std::max(1, screenH - std::max(0, int(origin.y)));
        scale = std::min({1.0, double(roomW) / s.width, double(roomH) / s.height});
    }
    const int w = std::max(1, int(s.width * scale));
    const int h = std::max(1, int(s.height * scale));
    if (!r.window) {
        r.window = SDL_CreateWindow(title, origin.x, origin.y, w, h, SDL_WINDOW_SHOWN);
        if (!r.window) {
            std::fprintf(stderr, "[window] cannot open a real window for \"%s\": %s\n", title, SDL_GetError());
            return;
        }
        r.width = w;
        r.height = h;
    } else {
        // Size and title are passed to SDL only when they differ, since this runs for every frame
        // drawn.
        if (r.width != w || r.height != h) {
            SDL_SetWindowSize(r.window, w, h);
            r.width = w;
            r.height = h;
        }
        if (std::strcmp(SDL_GetWindowTitle(r.window), title) != 0) SDL_SetWindowTitle(r.window, title);
        SDL_ShowWindow(r.window);
    }
    r.scale = scale;
    // Fetched anew for each frame and after any resize, because resizing invalidates the surface
    // SDL gave before.
    SDL_Surface* target = SDL_GetWindowSurface(r.window);
    if (!target) return;
    // The stand-in's pixels are R, G, B, A bytes; a window that fits takes
    // them as they are, one that does not gets every pixel's nearest source.
    const uint8_t* pixels = s.rgba.data();
    int pitch = s.width * 4;
    if (w != s.width || h != s.height) {
        std::vector<uint8_t>& out = D().scaled;
        out.assign(size_t(w) * size_t(h) * 4, 0);
        for (int y = 0; y < h; ++y) {
            // Widened to 64 bits so that the product cannot overflow. With 600 source rows shown
            // in 300, row 10 reads source row 20; the clamp holds the index inside the source.
            const int sy = std::min(s.height - 1, int(int64_t(y) * s.height / h));
            for (int x = 0; x < w; ++x) {
                const int sx = std::min(s.width - 1, int(int64_t(x) * s.width / w));
                std::memcpy(&out[(size_t(y) * size_t(w) + size_t(x)) * 4], &s.rgba[(size_t(sy) * size_t(s.width) + size_t(sx)) * 4], 4);
            }
        }
        pixels = out.data();
        pitch = w * 4;
    }
    // The surface may differ in size from what was asked for; converting only the common part
    // keeps the reads and writes inside both buffers.
    const int cw = std::min(w, target->w);
    const int ch = std::min(h, target->h);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    // RGBA32 names the byte order R, G, B, A on any machine, and SDL converts it to whatever
    // format the window uses.
    SDL_ConvertPixels(cw, ch, SDL_PIXELFORMAT_RGBA32, pixels, pitch, target->format->format, target->pixels,
                      target->pitch);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_UpdateWindowSurface(r.window);
    ++D().presented;
}

// Draws the dirty windows if a refresh interval has passed or force is set. It walks the vector
// while drawing, so nothing that Present calls may add or remove entries.
void PresentDue(bool force)
{
    DisplayState& d = D();
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - d.lastPresent < d.refresh) return;
    bool any = false;
    for (RealWindow& r : d.windows)
        if (r.dirty) {
            Present(r);
            any = true;
        }
    // now was read before drawing, so the interval runs from start to start and drawing time does
    // not lengthen it.
    if (any) d.lastPresent = now;
}

// The deepest shown child under a point of the top-level window's client
// area, with the point in its client coordinates, as a real click finds it.
HWND TargetAt(HWND top, int* x, int* y)
{
    // The point stays in screen coordinates during the whole descent, so each level compares it
    // with GetWindowRect directly; it is converted once, for the final target.
    POINT screen{*x, *y};
    ClientToScreen(top, &screen);
    HWND target = top;
    for (bool deeper = true; deeper;) {
        deeper = false;
        HWND hit = nullptr;
        for (HWND c = GetWindow(target, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            // A disabled child takes no click: its parent gets it.
            if (!IsWindowVisible(c) || !IsWindowEnabled(c)) continue;
            RECT r{};
            GetWindowRect(c, &r);
            // Right and bottom edges lie outside, so a point on the border between two adjoining
            // children belongs to one of them only.
            if (screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom) hit = c;
        }
        if (hit) {
            target = hit;
            deeper = true;
        }
    }
    POINT p = screen;
    ScreenToClient(target, &p);
    *x = p.x;
    *y = p.y;
    return target;
}

// Walks up the parents; a window counts as within itself.
bool Within(HWND top, HWND w)
{
    for (HWND p = w; p; p = GetParent(p))
        if (p == top) return true;
    return false;
}

// Maps an SDL key to a Windows virtual key, or to 0 for a key without one, which Take ignores.
// Letters arrive as lower-case codes and leave as upper-case ones: SDLK_c gives 'C'. Left and
// right Shift, Ctrl and Alt fall together into one key each.
unsigned VirtualKey(SDL_Keycode k)
{
    if (k >= SDLK_a && k <= SDLK_z) return unsigned('A' + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return unsigned('0' + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return VK_F1 + unsigned(k - SDLK_F1);
    switch (k) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    // The numeric keypad types its digits and signs, as on Windows.
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_1: return VK_NUMPAD0 + 1;
    case SDLK_KP_2: return VK_NUMPAD0 + 2;
    case SDLK_KP_3: return VK_NUMPAD0 + 3;
    case SDLK_KP_4: return VK_NUMPAD0 + 4;
    case SDLK_KP_5: return VK_NUMPAD0 + 5;
    case SDLK_KP_6: return VK_NUMPAD0 + 6;
    case SDLK_KP_7: return VK_NUMPAD0 + 7;
    case SDLK_KP_8: return VK_NUMPAD0 + 8;
    case SDLK_KP_9: return VK_NUMPAD0 + 9;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    default: return 0;
    }
}

// Turns one SDL event into posted messages or a dirty mark. It neither draws nor changes the list
// of windows, so the pointer from FindById stays good throughout.
void Take(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        RealWindow* r = FindById(e.button.windowID);
        // A disabled window (the owner of a modal dialog) takes no input.
        if (!r || !IsWindow(r->top) || !IsWindowEnabled(r->top)) return;
        const bool left = e.button.button == SDL_BUTTON_LEFT;
        if (!left && e.button.button != SDL_BUTTON_RIGHT) return;
        // Back from real to window pixels: at scale 0.5 a click at 100 becomes 200. TargetAt then
        // changes x and y to the target's own client coordinates.
        int x = int(e.button.x / r->scale), y = int(e.button.y / r->scale);
        HWND target = TargetAt(r->top, &x, &y);
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        UINT message = left ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP) : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
        WPARAM keys = 0;
        // The button is put in only while it goes down; on release it is no longer held, so the
        // flags leave it out.
        if (down) keys |= left ? MK_LBUTTON : MK_RBUTTON;
        if (GetKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
        if (GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
        PostMouse(target, message, x, y, keys);
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        RealWindow* r = FindById(e.key.windowID);
        if (!r || !IsWindow(r->top)) return;
        const unsigned vk = VirtualKey(e.key.keysym.sym);
        if (!vk) return;
        const bool down = e.type == SDL_KEYDOWN;
        // Recorded before the test for a disabled window. Otherwise a Shift released while a modal
        // dialog blocks its owner would remain down for later clicks.
        if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) SetKeyDown(vk, down);
        // A disabled window (the owner of a modal dialog) takes no keys.
        if (!IsWindowEnabled(r->top)) return;
        HWND focus = GetFocus();
        // Keys go to the focused control if it belongs to the window that got the event, else to
        // the top-level window itself.
        HWND target = focus && Within(r->top, focus) ? focus : r->top;
        // The low part of lParam is the repeat count, 1. For a release the two top bits are set as
        // well: the key was down before and is now going up.
        PostMessage(target, down ? WM_KEYDOWN : WM_KEYUP, vk, down ? 1 : LPARAM(0xC0000001u));
        return;
    }
    case SDL_WINDOWEVENT: {
        RealWindow* r = FindById(e.window.windowID);
        if (!r) return;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            // Only asks: the real window stays open until the program's own window is hidden or
            // gone.
            if (IsWindow(r->top)) PostMessage(r->top, WM_CLOSE, 0, 0);
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            r->dirty = true;
        }
        return;
    }
    default: return;
    }
}

} // namespace

void Consider()
{
    DisplayState& d = D();
    if (d.decided) return;
    // Set before the checks, so a refusal or a failure is reported once and not tried again until
    // Shutdown clears it.
    d.decided = true;
    if (!Asked()) return;
    if (!DisplayThere()) {
        std::fprintf(stderr, "[window] no display (DISPLAY, WAYLAND_DISPLAY): the windows stay headless\n");
        return;
    }
    // Our own frames go to the window as they are: no scaling of the
    // desktop, no compositor's vsync wait in the engine's thread.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "[window] cannot open the display: %s; the windows stay headless\n", SDL_GetError());
        return;
    }
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        d.refresh = std::chrono::nanoseconds(1000000000LL / mode.refresh_rate);
    On = true;
}

// On false the two outputs are left as they were, and Present then draws unscaled.
bool ScreenSize(int* width, int* height)
{
    if (!On) return false;
    SDL_Rect b{};
    if (SDL_GetDisplayBounds(0, &b) != 0 || b.w <= 0 || b.h <= 0) return false;
    *width = b.w;
    *height = b.h;
    return true;
}

// Only marks the window; drawing waits for Poll or Wait, so many changes within one refresh cost
// one drawing. A window already tracked is marked even when it has been hidden, since Present has
// to hide the real one too.
void Changed(HWND top)
{
    if (!On || !top) return;
    if (RealWindow* r = Find(top)) {
        r->dirty = true;
        return;
    }
    // A window enters the list when it is first seen visible; one that is never shown costs no SDL
    // window. New entries start dirty.
    if (!IsWindowVisible(top)) return;
    RealWindow r;
    r.top = top;
    D().windows.push_back(r);
}

void Gone(HWND top)
{
    if (!On) return;
    auto& ws = D().windows;
    for (size_t i = 0; i < ws.size(); ++i)
        if (ws[i].top == top) {
            Close(ws[i]);
            ws.erase(ws.begin() + long(i));
            // Changed looks for an entry before adding one, so there is at most one to remove, and
            // the loop must not go on over the shifted vector.
            return;
        }
}

// Input is handled before drawing. Calls less than 2 ms after the last full one return at once and
// leave events in SDL's queue for the next.
void Poll()
{
    if (!On) return;
    DisplayState& d = D();
    const auto now = std::chrono::steady_clock::now();
    // The loop asks far more often than a person types or a screen shows.
    if (now - d.lastPoll < std::chrono::milliseconds(2)) return;
    d.lastPoll = now;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Take(e);
    PresentDue(false);
}

// Sleeps for up to ms, but wakes for input or for a frame that is due, and draws what is due both
// before and after.
void Wait(unsigned ms)
{
    if (!On) return;
    DisplayState& d = D();
    PresentDue(false);
    // What waits to be shown is shown at its refresh, not sooner: the wait
    // ends then, or at the first input, or after ms.
    for (const RealWindow& r : d.windows)
        if (r.dirty) {
            // With a refresh of 16 ms, a last drawing 10 ms ago and ms 50, the wait is 6 ms.
            // Rounding up avoids waking just before the frame is due, and 1 is the least. One
            // dirty window is enough to look at because lastPresent is shared by all.
            const auto due = d.lastPresent + d.refresh - std::chrono::steady_clock::now();
            const auto dueMs = std::chrono::ceil<std::chrono::milliseconds>(due).count();
            ms = unsigned(std::max<long long>(1, std::min<long long>(ms, dueMs)));
            break;
        }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, int(ms))) {
        Take(e);
        while (SDL_PollEvent(&e)) Take(e);
    }
    PresentDue(false);
}

// Counts the frames that reached a real window since the start or the last Shutdown.
int Presented() { return D().presented; }

// Asks the program's windows and not SDL, so a tracked visible window counts even before its first
// drawing.
bool Showing()
{
    if (!On) return false;
    for (const RealWindow& r : D().windows)
        if (IsWindow(r.top) && IsWindowVisible(r.top)) return true;
    return false;
}

void Shutdown()
{
    DisplayState& d = D();
    // The windows are closed while SDL still runs, before SDL_Quit.
    for (RealWindow& r : d.windows) Close(r);
    d.windows.clear();
    if (On) SDL_Quit();
    On = false;
    // Lets a later Consider read the environment and start SDL again.
    d.decided = false;
    d.presented = 0;
    d.lastPresent = d.lastPoll = {};
}

} // namespace win::display

#else // no display library

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Built without a display library: the windows stay headless, and a run
// that asks for real windows is told so once.
namespace win::display {

// Nothing in this branch sets it, so code that tests it takes the headless path.
bool On = false;

void Consider()
{
    // Remembers that the message was printed, since Consider may be called repeatedly.
    static bool said = false;
    const char* v = std::getenv("SKH_WINDOW");
    if (said || !v || std::strcmp(v, "1") != 0) return;
    said = true;
    std::fprintf(stderr, "[window] built without a display library (SDL2): the windows stay headless\n");
}

// False without touching the outputs, the same answer as the SDL build gives while On is false.
bool ScreenSize(int*, int*) { return false; }
void Changed(HWND) {}
void Gone(HWND) {}
void Poll() {}
void Wait(unsigned) {}
int Presented() { return 0; }
bool Showing() { return false; }
void Shutdown() {}

} // namespace win::display

#endif
