/*
 * Runs the communicator's panel gauge: it turns the engine's list of display items into pixels and
 * its key flags into lit lamps. The panel calls ACARS_g_c, whose pre-update service measures the
 * screen element, rebuilds the drawing context and font when the size changes, loads once, then
 * sets lamps, paints and takes a captured key. Rendering a page raises ScreenDirtyFlag, and
 * CommScreenDraw paints the items at its next turn. CommGauge and the GDI handles below carry
 * state between calls until ResetCommGauge clears them.
 */
#include "gauges/qorm/acars.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "engine/device/actions.h"
#include "engine/device/capture.h"
#include "engine/device/pages.h"
#include "engine/groundops/sounds.h"
#include "engine/groundops/voicepacks.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/connect.h"
#include "engine/simlink/simwrites.h"
#include "engine/state/airline.h"
#include "engine/state/device.h"
#include "engine/state/interface.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/world/airline.h"
#include "gauges/frame/acarsgauge.h"
#include "gauges/frame/binding.h"
#include "gauges/frame/crashcheck.h"
#include "gauges/frame/frame.h"
#include "gauges/frame/keyboard.h"
#include "gauges/qorm/keys.h"
#include "gauges/qorm/screen.h"
#include "platform/panel/elementchain.h"
#include "platform/win/gdi.h"

namespace qorm {

// Starts as all zeros, which is what makes the first pre-update both build the drawing context (no
// size matches 0 by 0) and run the one-time load.
CommGaugeState CommGauge;

namespace {

struct ImageRow {
    int resource, width, height, x, y;
    uint32_t flags;
};
// The row's index is the element number that AcarsElement and CommLamps use, so a row inserted in
// the middle would shift the lamps. The flags are the starting values that ResetCommGauge puts
// back.
constexpr ImageRow Images[AcarsElementCount] = {
    {2600, 318, 292, 0, 0, 0x05},   {2601, 244, 170, 38, 26, 0x26}, {2602, 32, 30, 252, 215, 0x07},
    {2603, 28, 28, 43, 216, 0x07},  {2604, 28, 27, 43, 246, 0x07},  {2605, 28, 27, 73, 216, 0x07},
    {2606, 28, 27, 73, 246, 0x07},  {2607, 28, 27, 103, 216, 0x07}, {2608, 28, 27, 103, 246, 0x07},
    {2609, 28, 27, 133, 216, 0x07}, {2610, 28, 27, 133, 246, 0x07}, {2611, 28, 27, 163, 216, 0x07},
    {2612, 28, 27, 163, 246, 0x07}, {2614, 32, 30, 251, 246, 0x07}, {2617, 36, 25, 286, 305, 0x07},
    {2619, 279, 5, 47, 238, 0x07},  {2620, 11, 31, 338, 393, 0x07},
};

panel::ElementChain<AcarsElementCount> Acars(Images);

// Drawn here, then copied onto the screen element's surface.
win::HDC Dc;
win::HBITMAP Bitmap;
win::HFONT Font;
win::LOGFONT FontBase;

// Changes the hidden bit alone; the element's other image flags stay as they are. An index outside
// the table is ignored.
void ShowElement(int index, bool shown) {
    panel::ElementHeader* e = AcarsElement(index);
    if (!e) return;
    if (shown) e->imageFlags &= ~panel::IMAGE_HIDDEN;
    else e->imageFlags |= panel::IMAGE_HIDDEN;
}

panel::ElementHeader* ScreenElement() { return AcarsElement(1); }

// The stock fixed-pitch font with the cell size put in.
void FontFromStock() {
    // GetObject overwrites the whole of FontBase, so the cell size has to be put in after it. A
    // positive lfHeight asks Windows for a cell height, not a character height.
    win::GetObject(win::GetStockObject(win::ANSI_FIXED_FONT), sizeof FontBase, &FontBase);
    FontBase.lfHeight = CommGauge.CellHeight;
    FontBase.lfWidth = CommGauge.CellWidth;
}

// The screen element's drawing surface, or null.
panel::DrawSurface* Surface() {
    panel::ElementHeader* s = ScreenElement();
    return s && s->surface && s->surface->pixels ? s->surface : nullptr;
}

// One pass of the gauge's work. The order matters: the cell size must be known before the font is
// made, and the drawing context must exist before the font is measured in it.
void PreUpdate() {
    CommGaugeState& g = CommGauge;
    if (panel::DrawSurface* s = Surface()) {
        // Integer division drops the remainder: a surface of 244 by 170 pixels with 40 columns and
        // 12 rows gives cells 6 wide and 14 high.
        g.CellHeight = s->height / CommRows;
        g.CellWidth = s->width / CommColumns;
        if (s->width != g.LastWidth || s->height != g.LastHeight) {
            g.LastWidth = s->width;
            g.LastHeight = s->height;
            MakeDrawContext(Dc, Bitmap, s->width, s->height);
            FontFromStock();
            CreateDisplayFont(Dc);
            // A new bitmap holds no picture, so the page is rendered again to raise the dirty
            // flag. Before the load there is no page to render; the load below does that itself.
            if (g.Loaded) RenderPage();
        }
    }
    // Sent once. The flag lives in DeviceShell, so ResetCommGauge does not cause a second request.
    if (!DeviceShell.AirPathRequested) {
        DeviceShell.AirPathRequested = 1;
        SimAction(32, 0, 0);
    }
    // The front end is installed before the other load steps, so that whatever they draw goes to
    // this communicator. Loaded is already set by then and keeps the block from running twice.
    if (!g.Loaded) {
        g.Loaded = 1;
        InstallCommunicator();
        AcarsFirstTimeLoading();
        SetPage(-1);
        LogMessage("ACARS reset - 1");
        RenderPage();
    }
    // Lamps and screen come before the refresh count and the captured key, so a page rendered by
    // either of those is painted at the next pre-update.
    CommLamps();
    CommScreenDraw();
    CountCommRefresh();
    SC();
    if (KeyboardCapture.Captured && KeyboardCapture.Device) TakeCommKey();
}

} // namespace

panel::ElementHeader* AcarsElement(int index) {
    // Callers must expect null for an index outside 0 to 16.
    return index >= 0 && index < AcarsElementCount ? &Acars.elements[index] : nullptr;
}

// Red sits in the low byte: code 3, 0x2828DC, has red 220 with green and blue 40, and so shows
// red. Code 0 and unlisted codes give the default green.
uint32_t CommColour(int code) {
    switch (code) {
    case 1: return 0xDCDCDC;
    case 2: return 0xDC6060;
    case 3: return 0x2828DC;
    case 4: return 0x5A5A5A;
    case 5: return 0xDCDC00;
    case 6: return 0x60DCDC;
    default: return 0x28DC28;
    }
}

void CreateDisplayFont(win::HDC dc) {
    char face[64];
    const size_t n = strnlen(Profile.Font, sizeof Profile.Font);
    // A name of 1 to 63 characters fits the buffer with its terminator; an empty or longer one
    // gives way to the fallback face.
    scpy(face, sizeof face, n >= 1 && n <= 63 ? Profile.Font : "Courier New");
    if (Font) win::DeleteObject(Font);
    win::LOGFONT lf = FontBase;
    scpy(lf.lfFaceName, sizeof lf.lfFaceName, face);
    Font = win::CreateFontIndirect(&lf);
    // The metrics are those of the font selected in the context, so it is selected for the
    // measurement and the earlier one put back afterwards.
    win::HGDIOBJ old = win::SelectObject(dc, Font);
    win::TEXTMETRIC tm{};
    win::GetTextMetrics(dc, &tm);
    if (old) win::SelectObject(dc, old);
    // The metrics start at zero, so a failed measurement leaves the present cell size alone.
    if (tm.tmHeight > 0) CommGauge.CellHeight = tm.tmHeight;
    if (tm.tmAveCharWidth > 0) CommGauge.CellWidth = tm.tmAveCharWidth;
    LogF("Font Created (%s) hgt %d wid %d", face, tm.tmHeight, tm.tmAveCharWidth);
}

void CommLamps() {
    // These three are hidden at every call, whether or not the keys changed.
    for (int i = 14; i <= 16; ++i) ShowElement(i, false);
    // The remaining lamps are touched only when KeysChanged is raised, so code that alters a key
    // flag or the capture has to raise it as well.
    if (KeysChanged) {
        KeysChanged = 0;
        for (int k = 1; k <= 10; ++k) ShowElement(k + 2, KeyEnableFlags[k] == 1);
        ShowElement(2, KeyEnableFlags[11] == 1);
        ShowElement(13, KeyboardCapture.Captured && GaugeLink.Established);
    }
}

void CommScreenDraw() {
    panel::ElementHeader* screen = ScreenElement();
    panel::DrawSurface* s = Surface();
    // The dirty flag is left standing when there is no surface or context yet, so the painting is
    // put off, not lost.
    if (!ScreenDirtyFlag || !s || !Dc) return;
    ScreenDirtyFlag = 0;
    const int w = s->width, h = s->height;
    const int cw = CommGauge.CellWidth, rh = CommGauge.CellHeight;
    win::SelectObject(Dc, win::GetStockObject(win::BLACK_BRUSH));
    win::SelectObject(Dc, win::GetStockObject(win::BLACK_PEN));
    win::Rectangle(Dc, 0, 0, w, h);
    win::RECT all = {0, 0, w, h};
    win::FillRect(Dc, &all, static_cast<win::HBRUSH>(win::GetStockObject(win::BLACK_BRUSH)));
    if (Font) win::SelectObject(Dc, Font);
    win::SetBkColor(Dc, 0x000000);
    // The count is held within the item array, so a bad value cannot make the loop read past it.
    const int count = CommScreen.count < 0 ? 0 : (CommScreen.count > CommItemMax ? CommItemMax : CommScreen.count);
    for (int i = 0; i < count; ++i) {
        const DisplayItem& it = CommScreen.items[i];
        if (it.colour < 0) continue;
        win::SetTextColor(Dc, CommColour(it.colour));
        // Cells become pixels with a margin of one: with cells of 6 by 14, row 11 column 2 starts
        // at x 13, y 155.
        win::TextOut(Dc, it.column * cw + 1, it.row * rh + 1, it.text,
                     static_cast<int>(strnlen(it.text, sizeof it.text)));
    }
    // The two-digit screen number takes columns 38 and 39 of the top row, and is left out when the
    // power is off or the number is out of range.
    if (CommPower && ScreenNumber >= 0 && ScreenNumber <= ShownScreenMax) {
        char number[8];
        std::snprintf(number, sizeof number, "%02d", ScreenNumber);
        win::SetTextColor(Dc, 0x28DC28);
        win::TextOut(Dc, 38 * cw + 1, 1, number, static_cast<int>(std::strlen(number)));
    }
    PresentDrawing(Dc, screen);
    // Clearing this flag tells the panel that the element must be drawn again; without it the new
    // pixels could stay unseen.
    screen->imageFlags &= ~panel::IMAGE_ON_SCREEN;
}

void CountCommRefresh() {
    if (!PageRefreshFlag) return;
    // The count is kept while the page is not live: left at 10, it renders on the 9th call after
    // the page goes live again.
    if (++CommGauge.RefreshCycles >= 19) {
        CommGauge.RefreshCycles = 0;
        RenderPage();
    }
}

void ResetCommGauge() {
    if (Bitmap) win::DeleteObject(Bitmap);
    if (Dc) win::DeleteDC(Dc);
    if (Font) win::DeleteObject(Font);
    Bitmap = nullptr;
    Dc = nullptr;
    Font = nullptr;
    std::memset(&FontBase, 0, sizeof FontBase);
    // Zeroing the sizes and Loaded makes the next pre-update rebuild the context and font and go
    // through the load again.
    std::memset(&CommGauge, 0, sizeof CommGauge);
    // Undoes the hiding and showing done by ShowElement as well as the cleared on-screen flag.
    for (int i = 0; i < AcarsElementCount; ++i) Acars.elements[i].imageFlags = Images[i].flags;
}

} // namespace qorm

extern "C" {

panel::GaugeHeader AcarsGaugeHeader =
    StandardGaugeHeader("ACARS", &qorm::Acars.elements[0], 318, qorm::AcarsZones, ACARS_g_c);

// Services other than these four need nothing from the gauge and are ignored.
void ACARS_g_c(panel::GaugeHeader*, int serviceId, uintptr_t) {
    switch (serviceId) {
    case panel::PANEL_SERVICE_PRE_INITIALIZE: AcarsPreInitialize(); break;
    case panel::PANEL_SERVICE_PRE_UPDATE: qorm::PreUpdate(); break;
    case panel::PANEL_SERVICE_PRE_DRAW: TrackedObjectRequest(); break;
    case panel::PANEL_SERVICE_DISCONNECT: AcarsDisconnect(); break;
    default: break;
    }
}

}
