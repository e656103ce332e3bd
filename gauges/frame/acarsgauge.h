#pragma once
// What the "ACARS" gauge of either module does alike at its pre-initialize,
// its first pre-update and its disconnect, and how it gets its drawing onto
// the screen element.
#include "platform/panel/gauge.h"
#include "platform/win/gdi.h"

// The simulator interface checked and the keyboard probed.
void AcarsPreInitialize();
// The configuration, voices, aircraft, ground crew, music, airline and crew
// packs, each load logged with its result.
void AcarsFirstTimeLoading();
// The panel goes away. Only FS2004 ends the gauge's sounds and capture
// here; the other simulators keep the module loaded across panels. Either
// way an aircraft left wrecked on the ground ends its open flight.
void AcarsDisconnect();

// A memory context (made once) holding a fresh bitmap of w by h pixels.
void MakeDrawContext(win::HDC& dc, win::HBITMAP& bitmap, int w, int h);
// What was drawn in `from` copied onto the screen element's surface (both
// RGBA, top row first), through the host's context where it gives one so
// the texts go along for its frames; false when either side has no pixels.
bool PresentDrawing(win::HDC from, panel::ElementHeader* screen);
