#pragma once
// The device window program: entry, window procedure and the engine cycle
// its 10 ms timer runs on every fourth tick.
#include "platform/win/window.h"

struct VexuWindowState {
    win::HINSTANCE Instance;
    win::HWND Window;
    win::HBITMAP Face;          // 2615, drawn at the window's top-left corner
    win::HBITMAP Bitmap2617;
    win::HBITMAP Bitmap2620;
    int TickCount;
    int EngineDivider;          // 0..3
    int EngineCycles;           // engine cycles run so far
    int PressedKey;             // -1 none
    int PointerX;
    int PointerY;
    int FullRepaint;
    int MsgLampShown;
    int LastCellWidth;
    int LastCellHeight;
    // Called at the end of every timer tick (the unattended script).
    void (*AfterTick)();
    // Called when the window is about to close (the last frame).
    void (*BeforeClose)();
    // The close was asked from outside (SIGTERM): nobody is there to say
    // yes to ending the flight, and the program must end.
    int CloseUnasked;
    // The code of the quit that ended the message loop (1: the self-test
    // found no simulator running).
    int QuitCode;
};
extern VexuWindowState Vexu;

constexpr win::RECT ExecLampRect = {293, 321, 315, 326};
constexpr win::RECT MsgLampRect = {338, 412, 349, 443};

int WinMain(win::HINSTANCE instance, win::HINSTANCE previous, const char* commandLine, int show);
win::LRESULT WndProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
void EngineCycle();

// WinMain's steps 2 to 4: the class, the centred window, the bitmaps and
// the timer. Null on failure.
win::HWND CreateDeviceWindow(win::HINSTANCE instance);
void ResetVexuState();
