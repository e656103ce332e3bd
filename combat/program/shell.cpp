// The combat program's window, its 7 ms tick and the watchdogs.
#include "combat/program/shell.h"

#include <cmath>
#include <cstring>

#include "combat/program/combat.h"
#include "combat/program/helpers.h"
#include "combat/program/services.h"
#include "combat/program/statuslist.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/gdi.h"
#include "platform/win/paths.h"
#include "engine/state/folders.h"

namespace korivx {

// Shared by the window procedure, the tick and WinMain.
ShellState Shell;

namespace {

constexpr int WindowWidth = 754, WindowHeight = 706;
const char* const ButtonTexts[6] = {"Disconnect", "Pause", "Active", "Vehicles", "Weapons", "Exit"};

// A font of the face at a size in tenths of a point.
win::HFONT MakeFont(win::HDC dc, const char* face, int tenths, int width, int style) {
    // Without a device context 96 dots per inch are assumed.
    const int dpi = dc ? win::GetDeviceCaps(dc, win::LOGPIXELSY) : 96;
    // 80 tenths at 96 dpi give 80 * 96 / 72 / 10 = 10.67, rounded to 11 and passed as -11. The
    // minus sign asks CreateFont for a character height instead of a cell height.
    const int height = -static_cast<int>(std::lround(std::fabs(tenths * dpi / 72.0) / 10.0));
    // Style bits: 1 bold, 2 italic, 4 underline, 8 strikeout.
    return win::CreateFont(height, width, 0, 0, (style & 1) ? 700 : 400, (style & 2) != 0, (style & 4) != 0,
                           (style & 8) != 0, 0, 0, 0, 0, 0, face);
}

void CreateControls(win::HWND w) {
    win::HDC dc = win::GetDC(w);
    Shell.Font = MakeFont(dc, "Arial", 80, 0, 0);
    Shell.FixedFont = MakeFont(dc, "Courier New", 90, 0, 0);
    win::ReleaseDC(w, dc);
    win::CreateWindowEx(0, "Static", "", win::WS_CHILD | win::WS_VISIBLE | win::SS_GRAYRECT | win::WS_THICKFRAME, 3, 1, 733, 58, w,
                        nullptr, nullptr, nullptr);
    // Button n gets the id ButtonConnect + n, so the texts must stay in the order of the id
    // constants. The left edges run from 20 to 620 in steps of 120.
    for (int n = 0; n < 6; ++n) {
        win::HWND b = win::CreateWindowEx(0, "Button", ButtonTexts[n], win::WS_CHILD | win::WS_VISIBLE, 20 + 120 * n,
                                          15, 100, 30, w, reinterpret_cast<win::HMENU>(static_cast<intptr_t>(ButtonConnect + n)),
                                          nullptr, nullptr);
        win::SendMessage(b, win::WM_SETFONT, reinterpret_cast<win::WPARAM>(Shell.Font), 1);
        Shell.Buttons[n] = b;
    }
    // Only Connect and Exit start enabled; Connect later enables Pause and Active.
    for (int n = 1; n <= 4; ++n) win::EnableWindow(Shell.Buttons[n], 0);
    Shell.List = win::CreateWindowEx(0, win::WC_LISTVIEW, "",
                                     win::WS_CHILD | win::WS_VISIBLE | win::WS_BORDER | win::LVS_REPORT |
                                         win::LVS_EDITLABELS,
                                     3, 63, 733, 550, w,
                                     reinterpret_cast<win::HMENU>(static_cast<intptr_t>(StatusListId)), nullptr, nullptr);
    win::SendMessage(Shell.List, win::WM_SETFONT, reinterpret_cast<win::WPARAM>(Shell.Font), 1);
    // The status list code reaches the control through this global; WM_DESTROY clears it again.
    StatusListWindow = Shell.List;
}

}  // namespace

// Clears the two callbacks as well, so a caller that has set them must save and restore them, as
// WinMain does.
void ResetShellState() {
    Shell = ShellState{};
    Shell.Connected = 1;
    Shell.LinkCountdown = 18;
}

void PressButton(int id) {
    switch (id) {
    case ButtonConnect:
        Shell.Connected = !Shell.Connected;
        // The caption names what the next press will do, not the present state.
        win::SetWindowText(Shell.Buttons[0], Shell.Connected ? "Disconnect" : "Connect");
        win::EnableWindow(Shell.Buttons[1], Shell.Connected);
        win::EnableWindow(Shell.Buttons[2], Shell.Connected);
        // A new connection may report a missing link once more.
        if (Shell.Connected) Shell.LinkFailureWritten = 0;
        break;
    case ButtonPause:
        Shell.Paused = !Shell.Paused;
        // The combat cycle has its own copy of the flag, which must follow each change.
        Cycle.ProgramPaused = Shell.Paused;
        win::SetWindowText(Shell.Buttons[1], Shell.Paused ? "Resume" : "Pause");
        break;
    case ButtonActive: {
        const int firing = RefreshStatusList();
        if (Shell.AfterRefresh) Shell.AfterRefresh(firing);
        break;
    }
    default: break;  // Vehicles, Weapons and Exit do nothing
    }
}

// Runs on each tick and decides whether the combat cycle may run. It leaves early when the mission
// wait has expired or no user state has arrived, so the code below can count on valid aircraft
// values.
void WatchMissionLink() {
    // Counted by the link from the first reply to the poll on: before it
    // every value reads 0.
    if (kvx::MissionWaitExpired()) {
        win::MessageBox(Shell.Window, "Skyhollow communication link not established.  KORIVX is terminating.",
                        "KORIVX Auto-Shutdown", 0);
        Shell.Quitting = 1;
        // The message loop in WinMain ends on this; the window still exists then and is destroyed
        // there.
        win::PostQuitMessage(0);
        return;
    }
    if (!UserStateReceived()) {
        // The first user state can only come in through a dispatch, so messages are pumped while
        // waiting.
        if (SimHandle()) sim::CallDispatch(SimHandle(), kvx::CombatDispatch, nullptr);
        return;
    }
    // Until a pause or unpause event has been seen, a pause is inferred from a simulator clock
    // that stands still.
    if (!kvx::SimClient.pauseEventsSeen) {
        const int second = static_cast<int>(UserValue("LOCAL TIME"));
        if (second == Shell.StallLastSecond) {
            // The 385th repeat of one second in a row sets the flag, at least 2.7 seconds at 7 ms
            // a tick. A change of the second clears it at once.
            if (++Shell.StallRepeats > 384) Shell.Stalled = 1;
        } else {
            Shell.StallLastSecond = second;
            Shell.StallRepeats = 0;
            Shell.Stalled = 0;
        }
    } else {
        Shell.Stalled = 0;
    }
    // The cycle still runs while the simulator is paused and learns of it from this flag.
    Cycle.SimPaused = Shell.Stalled || kvx::SimClient.simPaused;
    if (SimHandle() && Shell.Connected && !Shell.Paused) CombatCycle();
    // Repeated on each tick of a program pause, so effects that appear during it go too.
    if (Shell.Paused) RemoveAllEffects();
    LoseControl();
}

void Tick() {
    // The counter passes 128 on the 129th tick, so the block runs about every 0.9 seconds at 7 ms
    // a tick.
    if (++Shell.TickCounter > 128) {
        if (Shell.Connected && !Shell.Paused) {
            const int firing = RefreshStatusList();
            if (Shell.AfterRefresh) Shell.AfterRefresh(firing);
            SetLvarInt(1, "(L:KORIV_UP, bool)");
            // Counted once per refresh, and only while connected and not paused. The first check
            // comes after 18 refreshes, later ones after 10 each.
            if (--Shell.LinkCountdown <= 0) {
                Shell.LinkCountdown = 10;
                if (!kvx::Reply.received && !Shell.LinkFailureWritten) {
                    LogMessage("Could not establish a link to the DLL module in the simulator");
                    LogMessage("Either FSX/Prepar3D isn't running or KORIV.dll is not installed in dll.xml");
                    Shell.LinkFailureWritten = 1;
                }
            }
        }
        // Reset even when disconnected or paused, so the refresh rhythm doesn't depend on either.
        Shell.TickCounter = 0;
    }
    WatchMissionLink();
    // Comes after the watch, so the state received here is first used by the cycle on the next
    // tick.
    if (SimHandle()) sim::CallDispatch(SimHandle(), kvx::CombatDispatch, nullptr);
    if (ProjectilesInFlight() > 0) UpdateProjectiles();
    RunBursts();
}

win::LRESULT MainWndProc(win::HWND w, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    switch (message) {
    case win::WM_CREATE:
        // Stored here because CreateWindowEx in WinMain has not returned yet.
        Shell.Window = w;
        CreateControls(w);
        return 0;
    case win::WM_DESTROY: {
        // Must come first, while the list and buttons can still be read.
        if (Shell.BeforeClose) Shell.BeforeClose();
        if (UserStateReceived()) {
            RemoveAllEffects();
            SetLvarInt(0, "(L:KORIV_UP, bool)");
        }
        win::RECT r{};
        // The last chance to read the position; WinMain saves it once the window is gone.
        win::GetWindowRect(w, &r);
        Shell.Left = r.left;
        Shell.Top = r.top;
        StatusListWindow = nullptr;
        win::PostQuitMessage(0);
        return 0;
    }
    case win::WM_PAINT: {
        win::PAINTSTRUCT ps;
        // BeginPaint marks the area as drawn. Without the pair Windows would keep sending
        // WM_PAINT.
        win::BeginPaint(w, &ps);
        win::EndPaint(w, &ps);
        return 0;
    }
    case win::WM_COMMAND: {
        // The high word holds the notification code and must be cut off before the id is compared.
        const int id = static_cast<int>(win::LOWORD(static_cast<unsigned long>(wParam)));
        if (id >= ButtonConnect && id <= ButtonExit) {
            PressButton(id);
            return 0;
        }
        break;
    }
    case win::WM_TIMER:
        if (wParam == 1) Tick();
        return 0;
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONUP:
    case win::WM_SETFOCUS:
    case win::WM_KILLFOCUS:
    case win::WM_CHAR:
    case win::WM_HELP:
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONUP: return 0;
    default: break;
    }
    return win::DefWindowProc(w, message, wParam, lParam);
}

int WinMain(win::HINSTANCE instance, win::HINSTANCE, const char*, int show) {
    // ResetShellState would wipe the callbacks, which are set before WinMain is called.
    void (*afterRefresh)(int) = Shell.AfterRefresh;
    void (*beforeClose)() = Shell.BeforeClose;
    ResetShellState();
    Shell.AfterRefresh = afterRefresh;
    Shell.BeforeClose = beforeClose;
    win::WNDCLASS wc{};
    wc.style = win::CS_HREDRAW | win::CS_VREDRAW;
    wc.lpfnWndProc = MainWndProc;
    wc.hInstance = instance;
    wc.hIcon = win::LoadIcon(nullptr, win::IDI_APPLICATION);
    wc.hCursor = win::LoadCursor(nullptr, win::IDC_ARROW);
    wc.hbrBackground = static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH));
    wc.lpszClassName = "KORIV";
    if (!win::RegisterClass(&wc)) return 0;
    int x = 0, y = 0;
    // Runs before ChooseSimulator, since the position is needed to create the window.
    if (kvx::ReadPreferences() < 0) {
        x = (win::GetSystemMetrics(win::SM_CXSCREEN) - 382) / 2;
        y = (win::GetSystemMetrics(win::SM_CYSCREEN) - 600) / 2;
    } else {
        x = kvx::Preferences.screenX;
        y = kvx::Preferences.screenY;
    }
    char title[128];
    BoundedCopy(title, sizeof title, Format("KORIVX - Skyhollow Combat Environment Revision %d.%d.%d %s", 0, 8, 44,
                                            "27-NOV-17"));
    win::HWND w = win::CreateWindowEx(0, "KORIV", title, win::WS_OVERLAPPED | win::WS_CAPTION | win::WS_SYSMENU, x, y,
                                      WindowWidth, WindowHeight, nullptr, nullptr, instance, nullptr);
    if (!w) return 0;
    win::SetTimer(w, 1, 7, nullptr);
    kvx::ChooseSimulator();
    if (kvx::Chooser.simFolder[0]) win::SetCurrentDirectory(kvx::Chooser.simFolder);
    // The vehicle reader shared with the engine looks below the root folder.
    BoundedCopy(Folders.RootFolder, sizeof Folders.RootFolder, kvx::Chooser.simFolder);
    // The connection has to be opened before MapInputEvents, which uses its handle.
    kvx::OpenSimConnect();
    kvx::ReadPilotLog();
    kvx::ReadOptions();
    kvx::MapInputEvents();
    kvx::OpenCombatLink();
    win::ShowWindow(w, show);
    win::UpdateWindow(w);
    win::MSG msg;
    // GetMessage gives 0 for WM_QUIT and -1 for an error; both end the loop.
    while (win::GetMessage(&msg, nullptr, 0, 0) > 0) {
        win::TranslateMessage(&msg);
        win::DispatchMessage(&msg);
    }
    // True when the mission watch ended the loop. DestroyWindow runs WM_DESTROY before it returns,
    // which fills Shell.Left and Shell.Top, and it does so while the SimConnect handle is still
    // open for the last variable.
    if (win::IsWindow(w)) win::DestroyWindow(w);
    if (kvx::SimClient.open) {
        sim::Close(kvx::SimClient.handle);
        kvx::SimClient.handle = nullptr;
        kvx::SimClient.open = 0;
    }
    kvx::Preferences.screenX = Shell.Left;
    kvx::Preferences.screenY = Shell.Top;
    kvx::WritePreferences();
    LogMessage("Shutdown Complete");
    return 1;
}

}  // namespace korivx
