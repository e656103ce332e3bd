#pragma once
// The combat program's frame: start-up, the "KORIV" window with its buttons
// and status list, the 7 ms tick with the link and mission watchdogs.
#include "platform/win/window.h"

namespace korivx {

constexpr int ButtonConnect = 1020, ButtonPause = 1021, ButtonActive = 1022, ButtonVehicles = 1023,
              ButtonWeapons = 1024, ButtonExit = 1025, StatusListId = 1030;

struct ShellState {
    int Connected;          // 1 at start
    int Paused;             // the Pause button
    int TickCounter;        // 0..129
    int LinkCountdown;      // 18 at start, reloaded with 10
    int LinkFailureWritten;
    int StallLastSecond, StallRepeats, Stalled;
    int Quitting;
    int Left, Top;          // the window's edge at destroy, for the preferences
    win::HWND Window, Buttons[6], List;
    win::HFONT Font, FixedFont;
    // Called after each status-list refresh with the rows showing "Firing".
    void (*AfterRefresh)(int firingRows);
    // Called as the window is destroyed, its controls still there.
    void (*BeforeClose)();
};
extern ShellState Shell;
void ResetShellState();

int WinMain(win::HINSTANCE instance, win::HINSTANCE previous, const char* commandLine, int show);
win::LRESULT MainWndProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
void Tick();
void WatchMissionLink();
void PressButton(int id);

}  // namespace korivx
