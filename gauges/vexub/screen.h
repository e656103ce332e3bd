#pragma once
// The ACARS gauge's screen: the first-time loading, the lamps and the
// drawing of the device's display list onto the screen element.
#include "platform/win/gdi.h"

struct ScreenGaugeState {
    int Loaded;                 // the first-time loading has run
    int FontRebuild;
    int LastWidth, LastHeight;  // of the screen image
    int FontCellHeight, FontCellWidth;
    int FontColumnWidth, FontRowHeight;   // the metrics the fonts were made for
    win::HDC Dc;                // drawn here, then copied onto the element's surface
    win::HBITMAP Bitmap;
    win::HBRUSH Black, Red;     // made once and kept
};
extern ScreenGaugeState ScreenGauge;

// The pre-update's screen image check, air-file request and first-time
// loading (or font rebuild).
void ScreenPreUpdate();
// Draws the display list when it changed, and presents the new image.
void ScreenDraw();
// The check that the "FDR" gauge runs beside this one: the link word is
// cleared at the LinkClearAt-th pre-update and must read FdrLinkValue
// again at the LinkTestAt-th, else the device shows its missing-link page
// and the check stops until the device starts afresh.
constexpr int LinkClearAt = 90;
constexpr int LinkTestAt = 122;
void LinkWatchdog();
// The colour of a display item's colour code.
win::COLORREF ScreenColour(int code);
void ResetScreenGauge();
