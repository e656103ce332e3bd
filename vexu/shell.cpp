/*
 * Creates the device window, runs the engine from its 10 ms timer and paints the display. WinMain
 * sets up the window and the simulator link, then loops on messages, which WndProc hands to Timer,
 * Paint, Close or the key handling. Timer runs EngineCycle on every fourth tick and only marks
 * changed areas as invalid; Paint does the drawing later. Vexu holds the state they share, so
 * ResetVexuState has to run first, and the caller sets its hooks between that and WinMain.
 */
#include "vexu/shell.h"

#include <cstring>

#include "engine/core/log.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "engine/core/usernotice.h"
#include "engine/device/display.h"
#include "engine/device/keys.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/device/window.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/sounds.h"
#include "engine/missions/programs.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/connect.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/simwrites.h"
#include "engine/state/airline.h"
#include "engine/state/device.h"
#include "engine/state/flightinit.h"
#include "engine/state/interface.h"
#include "engine/state/missions.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simlink.h"
#include "engine/world/airline.h"
#include "platform/sim/simconnect.h"
#include "engine/state/folders.h"
#include "platform/win/dialogs.h"
#include "platform/win/paths.h"
#include "engine/state/simkind.h"
#include "platform/win/sysinfo.h"

VexuWindowState Vexu;

namespace {

constexpr int WindowWidth = 382;
constexpr int WindowHeight = 600;

// The brush is made and deleted on each call; without the delete every paint would leak a GDI
// object.
void FillLamp(win::HDC dc, const win::RECT& r, bool lit) {
    win::HBRUSH b = win::CreateSolidBrush(lit ? win::RGB(240, 240, 0) : win::RGB(0, 0, 0));
    win::FillRect(dc, &r, b);
    win::DeleteObject(b);
}

void Paint(win::HWND window) {
    win::RECT update{};
    // Has to come before BeginPaint, which validates the window and leaves the update area empty.
    win::GetUpdateRect(window, &update, 0);
    win::PAINTSTRUCT ps{};
    win::HDC dc = win::BeginPaint(window, &ps);
    // Only an update of exactly the screen area skips the face. Anything else, even a single lamp,
    // copies the face bitmap again, which covers the display, so the whole list has to be redrawn.
    if (!(update == ScreenArea)) {
        win::HDC mem = win::CreateCompatibleDC(dc);
        win::HGDIOBJ old = win::SelectObject(mem, Vexu.Face);
        win::BitBlt(dc, 0, 0, 368, 572, mem, 0, 0, win::SRCCOPY);
        // The bitmap has to be deselected before its device context is deleted.
        if (old) win::SelectObject(mem, old);
        win::DeleteDC(mem);
        Vexu.FullRepaint = 1;
    }
    const int cellWidth = 259 / DisplayColumns;
    const int cellHeight = 200 / DisplayRows;
    const int unit = 200 / 100;
    // ResetVexuState leaves the last sizes at 0, so the first paint creates the font; later ones
    // do so only if the cell size changes.
    if (cellWidth != Vexu.LastCellWidth || cellHeight != Vexu.LastCellHeight) {
        Vexu.LastCellWidth = cellWidth;
        Vexu.LastCellHeight = cellHeight;
        CreateDisplayFont(dc);
    }
    win::SetBkColor(dc, win::RGB(0, 0, 0));
    win::SetTextColor(dc, ColourValue(ColourGreen));
    FillLamp(dc, ExecLampRect, DeviceShell.ExecLamp != 0);
    FillLamp(dc, MsgLampRect, DeviceShell.MsgLamp == 1);

    const bool listDue = CompareDrawnList() > 0 || Vexu.FullRepaint;
    if (listDue) {
        RepaintDisplayList(dc, 1, cellWidth, cellHeight, unit);
        Vexu.FullRepaint = 0;
        // Blanking the screen area took row 13 with it.
        Scratchpad.LastDrawn[0] = '\x7f';
        // Even an empty scratchpad differs from this one-character marker, so the comparison below
        // draws row 13 again.
        Scratchpad.LastDrawn[1] = '\0';
    }
    // While a scratchpad message is up the row is redrawn on every paint, whether or not the typed
    // text has changed.
    if (std::strcmp(Scratchpad.ScratchpadText, Scratchpad.LastDrawn) != 0 || Scratchpad.ScratchpadMessageIndex > 0) {
        char blanks[41];
        // The row is blanked first so that a shorter text leaves no tail of the longer one before
        // it.
        std::memset(blanks, ' ', 40);
        blanks[40] = '\0';
        // Centred: a left-aligned row of 40 blanks would run past the screen onto the face.
        DrawDisplayItem(dc, 13, 0, 0, ColourGreen, 0, cellWidth, cellHeight, unit, blanks);
        const char* text = ScratchpadLineText();
        if (text[0]) DrawDisplayItem(dc, 13, 0, 0, ColourGreen, 1, cellWidth, cellHeight, unit, text);
        scpy(Scratchpad.LastDrawn, sizeof Scratchpad.LastDrawn, Scratchpad.ScratchpadText);
    }
    win::EndPaint(window, &ps);
}

void Timer(win::HWND window) {
    ++Vexu.TickCount;
    // The divider counts 1, 2, 3, 4 and fires on 4, so the engine runs every 40 ms, 25 cycles a
    // second.
    if (++Vexu.EngineDivider > 3) {
        EngineCycle();
        Vexu.EngineDivider = 0;
    }
    if (Pages.DisplayChanged) {
        win::InvalidateRect(window, &ScreenArea, 0);
        Pages.DisplayChanged = 0;
    }
    if (DeviceShell.ExecLampChanged) {
        win::InvalidateRect(window, &ExecLampRect, 0);
        DeviceShell.ExecLampChanged = 0;
    }
    DeviceShell.MsgLamp = MsgLampWanted();
    // The lamp is worked out on every tick, but its area is invalidated only when the value
    // differs from the one last shown.
    if (DeviceShell.MsgLamp != Vexu.MsgLampShown) {
        Vexu.MsgLampShown = DeviceShell.MsgLamp;
        win::InvalidateRect(window, &MsgLampRect, 0);
    }
    // Pumped on every tick, not just on engine cycles, so simulator messages wait about 10 ms
    // rather than 40.
    if (SimLink.SimConnectOpen && SimLink.Handle) {
        PumpSimConnect();
        if (ModuleLink.Arrived) SendModuleCommand(9, 0, 0, "");
    }
    if (DeviceShell.TrackedObjectId > 0) {
        SimObjectQuery(DeviceShell.TrackedObjectId, 0);
        TrackSimRequest(DeviceShell.TrackedObjectId, "SimConnectRequestObjectData-ID");
    }
    // Runs last, so the script sees the engine state this tick has produced.
    if (Vexu.AfterTick) Vexu.AfterTick();
}

void Close(win::HWND window) {
    // Asks only past stage 1, when not offline, and when the close was not forced: DeviceIdle sets
    // CloseUnasked on a termination signal so that no question holds up the exit.
    if (LinkInputs.ActualStage > 1 && Pages.OfflineMode == 0 && !Vexu.CloseUnasked) {
        const int answer = win::MessageBox(window, "Are you sure? Will end your Skyhollow flight!", "VEXU Exit",
                                           win::MB_YESNO);
        if (answer != win::IDYES) return;
    }
    // Called once the close is certain but while the window still exists, since the final frame is
    // taken from it.
    if (Vexu.BeforeClose) Vexu.BeforeClose();
    if (ModuleLink.LockedByOther != 1) SendModuleCommand(6, 0, 0, "");
    // The combat program the engine started ends with the device.
    if (DeviceShell.CombatProgramStarted || CombatProgram.StartedByUs) {
        CombatProgram.StartedByUs = 0;
        KillProcess("KORIVX.exe");
        LogMessage("MISSION: KORIVX Process Terminated");
    }
    // The default handling destroys the window; WM_DESTROY then posts the quit message that ends
    // WinMain's loop.
    win::DefWindowProc(window, win::WM_CLOSE, 0, 0);
}

// Runs once, from the first engine cycle, and logs the result of most loads. Airline, crew and
// node data are loaded only when OptionKeyCount is not 0.
void FirstLoad() {
    LogF("LoadCfg() = %d", LoadCfg());
    LogF("LoadVoices() = %d", LoadVoices());
    LogF("LoadCAR() = %d", LoadCAR());
    LogF("LoadGC() = %d", LoadGC());
    LogF("LoadMusic() = %d", LoadMusic());
    if (InterfaceState.FLAG != 0) Profile.FailurePct = 0;
    if (Options.OptionKeyCount != 0) {
        scpy(Airline.Name, sizeof Airline.Name, Profile.CurrentAirline);
        MakeUpper(Airline.Name);
        const int r = LoadAirline();
        LogF("LoadAirline(%s) = %d", Airline.Name, r);
        LoadCrewPack("FO", Airline.PreferredFo, PickRandomFO, LoadFO);
        LoadCrewPack("FA", Airline.PreferredFa, PickRandomFA, LoadFA);
        // The flag is set before the load, so a failed attempt is not repeated.
        if (!DeviceShell.NodesLoadTried && NodeTable.Count < 1) {
            DeviceShell.NodesLoadTried = 1;
            LoadNodes();
        }
    }
}

} // namespace

// Clearing by memset requires the struct to stay plain data; a std::string member would be
// corrupted. It also wipes the hooks, so they must be set afterwards. PressedKey becomes -1
// because 0 is a real key index.
void ResetVexuState() {
    std::memset(&Vexu, 0, sizeof Vexu);
    Vexu.PressedKey = -1;
}

void EngineCycle() {
    ++Vexu.EngineCycles;
    // What the engine had to tell the user reaches the terminal too.
    FlushUserNotices(stderr);
    if (!DeviceShell.AirPathRequested && SimLink.Connected) {
        DeviceShell.AirPathRequested = 1;
        SimAction(32, 0, 0);
    }
    // The first cycle and a font reload share this path: both drop the old large font and rebuild
    // it from the stock font with the configured size. Only the first cycle also loads the data
    // and selects page -1.
    if (DeviceShell.EngineStarted == 0 || DeviceShell.FontReload == 1) {
        DeviceShell.FontReload = 0;
        if (LargeFont) {
            win::DeleteObject(LargeFont);
            LargeFont = nullptr;
        }
        win::GetObject(win::GetStockObject(win::ANSI_FIXED_FONT), sizeof DisplayFontBase, &DisplayFontBase);
        DisplayFontBase.lfHeight = DeviceShell.LargeFontHeight;
        DisplayFontBase.lfWidth = DeviceShell.LargeFontWidth;
        win::HDC dc = Vexu.Window ? win::GetDC(Vexu.Window) : nullptr;
        if (DeviceShell.EngineStarted == 0) {
            FirstLoad();
            if (dc) CreateDisplayFont(dc);
            SetPage(-1);
            LogMessage("ACARS reset - 2");
        } else if (dc) {
            CreateDisplayFont(dc);
        }
        if (dc) win::ReleaseDC(Vexu.Window, dc);
        RenderPage();
        // Set only after loading and rendering; until then each cycle would count as the first.
        DeviceShell.EngineStarted = 1;
    }
    CountPageRefresh();
    if (!SimLink.Connected) {
        // Tries again on the 18th cycle without a connection, about every 0.7 seconds at 40 ms a
        // cycle.
        if (++DeviceShell.ReconnectCycles > 17) {
            DeviceShell.ReconnectCycles = 0;
            CheckSimInterface(1);
        }
        return;
    }
    if (SimLink.StateBlockArrived) {
        FDR();
        SC();
    } else if (SimLink.SimConnectOpen && SimLink.Handle) {
        PumpSimConnect();
    }
}

win::LRESULT WndProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    switch (message) {
    case win::WM_CREATE: return 0;
    case win::WM_DESTROY: win::PostQuitMessage(0); return 0;
    case win::WM_SETFOCUS:
    case win::WM_KILLFOCUS:
    case win::WM_HELP:
    case win::WM_RBUTTONDOWN: return 0;
    case win::WM_COMMAND:
        // Command 65 is swallowed; other commands go on to the default handler.
        if (win::LOWORD(wParam) == 65) return 0;
        break;
    case win::WM_LBUTTONDOWN:
        Vexu.PointerX = win::GET_X_LPARAM(lParam);
        Vexu.PointerY = win::GET_Y_LPARAM(lParam);
        // The press only remembers the key. DoKeyPress runs on release, and only if the pointer is
        // still over the same key, so sliding off cancels it.
        Vexu.PressedKey = HitTestKey(Vexu.PointerX, Vexu.PointerY);
        return 0;
    case win::WM_LBUTTONUP:
        Vexu.PointerX = win::GET_X_LPARAM(lParam);
        Vexu.PointerY = win::GET_Y_LPARAM(lParam);
        if (Vexu.PressedKey != -1 && HitTestKey(Vexu.PointerX, Vexu.PointerY) == Vexu.PressedKey)
            DoKeyPress(Vexu.PressedKey);
        return 0;
    case win::WM_CHAR: ScratchpadType(static_cast<unsigned char>(wParam)); return 0;
    case win::WM_TIMER:
        if (wParam == 1) Timer(window);
        return 0;
    case win::WM_PAINT: Paint(window); return 0;
    // Returning 0 without default handling is what lets a "No" in Close keep the window open.
    case win::WM_CLOSE: Close(window); return 0;
    default: break;
    }
    return win::DefWindowProc(window, message, wParam, lParam);
}

win::HWND CreateDeviceWindow(win::HINSTANCE instance) {
    win::WNDCLASS wc{};
    wc.style = win::CS_OWNDC | win::CS_HREDRAW | win::CS_VREDRAW;
    // WndProc already receives messages inside CreateWindow, before Vexu.Window is set.
    wc.lpfnWndProc = WndProc;
    wc.hInstance = instance;
    wc.hIcon = win::LoadIcon(nullptr, win::IDI_APPLICATION);
    wc.hCursor = win::LoadCursor(nullptr, win::IDC_ARROW);
    wc.hbrBackground = win::CreateSolidBrush(win::RGB(128, 0, 0));
    wc.lpszClassName = "VEXU";
    if (!win::RegisterClass(&wc)) return nullptr;
    Vexu.Instance = instance;
    // Centres the window: on a 1920 by 1080 screen it lands at 769, 240.
    const int x = (win::GetSystemMetrics(win::SM_CXSCREEN) - WindowWidth) / 2;
    const int y = (win::GetSystemMetrics(win::SM_CYSCREEN) - WindowHeight) / 2;
    win::HWND w = win::CreateWindow("VEXU", "ORVO VEXU", win::WS_OVERLAPPED | win::WS_SYSMENU | win::WS_MINIMIZEBOX,
                                    x, y, WindowWidth, WindowHeight, nullptr, nullptr, instance, nullptr);
    if (!w) return nullptr;
    Vexu.Window = w;
    DeviceWindow = w;
    StartupOwner = w;
    Vexu.Face = win::LoadBitmap(instance, 2615);
    Vexu.Bitmap2617 = win::LoadBitmap(instance, 2617);
    Vexu.Bitmap2620 = win::LoadBitmap(instance, 2620);
    // Timer id 1 is the one WndProc accepts. Ticks are delivered only once WinMain's message loop
    // runs.
    win::SetTimer(w, 1, 10, nullptr);
    return w;
}

// Returns 1 after a run that reached the message loop and 0 when it could not start; main turns
// these into its exit codes.
int WinMain(win::HINSTANCE instance, win::HINSTANCE, const char*, int show) {
    win::OSVERSIONINFO version{};
    // GetVersionEx needs the structure's size filled in before the call.
    version.dwOSVersionInfoSize = sizeof version;
    if (!win::GetVersionEx(&version)) return 0;
    if (version.dwPlatformId != win::VER_PLATFORM_WIN32_WINDOWS && version.dwPlatformId != win::VER_PLATFORM_WIN32_NT) {
        win::MessageBox(nullptr, "Must run under XP or higher version Windows", "Initialization Error", win::MB_OK);
        return 0;
    }
    win::HWND w = CreateDeviceWindow(instance);
    if (!w) return 0;

    FindSimulator();
    win::SetCurrentDirectory(Folders.RootFolder);
    DeviceShell.SoundOk = 1;
    LogMessage("SoundOk = 1");
    CreateLog();
    CheckSimInterface(1);
    Sim.SimVersion = Sim.InterfaceKind;

    win::ShowWindow(w, show);
    win::UpdateWindow(w);

    win::MSG m{};
    // GetMessage gives 0 on the quit message, whose wParam is the code passed to PostQuitMessage.
    while (win::GetMessage(&m, nullptr, 0, 0)) {
        win::TranslateMessage(&m);
        win::DispatchMessage(&m);
    }
    Vexu.QuitCode = static_cast<int>(m.wParam);

    StopAllSounds();
    // The link may already have been closed while the loop ran; SimulatorGone clears the handle,
    // so it is not closed twice.
    if (SimLink.Handle) {
        sim::Close(SimLink.Handle);
        SimLink.Handle = nullptr;
        SimLink.SimConnectOpen = 0;
    }
    LogMessage("Shutdown Complete");
    return 1;
}
