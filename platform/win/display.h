#pragma once
// Real windows for the headless ones, where a display is there and the
// window setting (--window, SKH_WINDOW=1) asks for them: each shown
// top-level window of the stand-in gets a real window of its client size
// and title, showing the composed frame buffer pixel for pixel; clicks, keys
// and the close box come back as the stand-in's messages at the same client
// coordinates. Presenting follows the stand-in's painting, at most once per
// display refresh, and reads nothing the programs compute from, so a run
// with a window shows what a run without one saves, frame for frame.
//
// The window layer (window.cpp) calls these; nothing else needs to.
#include "platform/win/types.h"

namespace win::display {

// True while a real-window back end runs. Read in the message loop, so it
// is a plain flag.
extern bool On;

// Decides once, at the first top-level window shown, whether to open the
// back end: the setting asks for it and DISPLAY or WAYLAND_DISPLAY is set.
// A setting that asks with no display, or a display that cannot be opened,
// is said once on stderr and the run stays headless.
void Consider();

// The size of the display the real windows open on; false while the run is
// headless.
bool ScreenSize(int* width, int* height);

// A top-level window was painted, shown, hidden, moved or retitled. A
// window that does not fit on the display from where it stands is shown
// scaled down to fit, and clicks on it are scaled back.
void Changed(HWND top);
// A top-level window is going away: its real window closes.
void Gone(HWND top);
// Takes the real windows' input and presents what changed when the next
// refresh is due. Cheap when nothing is due.
void Poll();
// Waits up to `ms` on the real clock for input from a real window.
void Wait(unsigned ms);
// True while a real window is shown: input can still come from it.
bool Showing();
// Frames drawn into real windows since the back end opened (tests).
int Presented();
// Closes every real window and the back end (tests, the windows' reset).
void Shutdown();

} // namespace win::display
