/*
 * Draws the device's display list and scratchpad with GDI into a memory context, then copies the
 * result onto the screen element, the first one after the gauge face. ScreenPreUpdate must run
 * first: it makes the brushes, the context and the fonts, and does the first-time loading.
 * ScreenDraw then paints only when Pages.DisplayChanged is set. The handles and sizes are kept in
 * ScreenGauge between calls, while LinkWatchdog keeps its own count in DeviceShell and switches
 * the page when the link word is wrong.
 */
#include "gauges/vexub/screen.h"

#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "engine/device/display.h"
#include "engine/device/pages.h"
#include "engine/groundops/sounds.h"
#include "engine/groundops/voicepacks.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/simwrites.h"
#include "engine/state/airline.h"
#include "engine/state/device.h"
#include "engine/state/flightinit.h"
#include "engine/state/interface.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/world/airline.h"
#include "gauges/frame/acarsgauge.h"
#include "gauges/frame/binding.h"
#include "gauges/vexub/acars.h"
#include "gauges/vexub/keys.h"
#include "platform/panel/frames.h"

// All zero means nothing is made or loaded yet; the pre-update tests its members against that to
// decide what to create.
ScreenGaugeState ScreenGauge;

namespace {

// The stock font supplies the face and the other attributes; only the cell size is replaced. The
// old large font is deleted first so that its handle is not lost.
void FontsFromStock() {
    if (LargeFont) {
        win::DeleteObject(LargeFont);
        LargeFont = nullptr;
    }
    win::GetObject(win::GetStockObject(win::ANSI_FIXED_FONT), sizeof DisplayFontBase, &DisplayFontBase);
    DisplayFontBase.lfHeight = ScreenGauge.FontCellHeight;
    DisplayFontBase.lfWidth = ScreenGauge.FontCellWidth;
}

void DrawItems(int w, int h) {
    ScreenGaugeState& s = ScreenGauge;
    win::HDC dc = s.Dc;
    win::RECT all = {0, 0, w, h};
    win::FillRect(dc, &all, s.Black);
    win::SetBkColor(dc, 0x000000);
    if (KeyboardCapture.Captured) {
        win::RECT mark = {0, h - 1, w, h};
        win::FrameRect(dc, &mark, s.Red);
    }
    // The screen is a grid of 24 columns by 14 rows. At 264 by 210 a column is 11 pixels, a row 15
    // and the gap 2.
    const int columnWidth = w / 24;
    const int rowHeight = h / 14;
    const int gap = h / 100;
    if (columnWidth != s.FontColumnWidth || rowHeight != s.FontRowHeight) {
        s.FontColumnWidth = columnWidth;
        s.FontRowHeight = rowHeight;
        CreateDisplayFont(dc);
    }
    const int count = DisplayList.count < 0 ? 0 : (DisplayList.count > DisplayItemMax ? DisplayItemMax
                                                                                      : DisplayList.count);
    for (int i = 0; i < count; ++i) {
        DisplayItem& item = DisplayList.items[i];
        win::SetTextColor(dc, ScreenColour(item.colour));
        // Font 1 is small anywhere; font 0 is small on odd rows up to 11 and large elsewhere, so
        // row 13 stays large.
        const bool oddTextRow = item.row % 2 == 1 && item.row <= 11;
        const bool small = item.font == 1 || (item.font == 0 && oddTextRow);
        win::SelectObject(dc, small ? SmallFont : LargeFont);
        const int length = static_cast<int>(strnlen(item.text, sizeof item.text));
        const int textWidth = columnWidth * length;
        // At 264 by 210, row 3 runs from 47 to 64; with font 0 it is an odd row past 1, so the
        // shift below moves it to 49 and 66.
        int top = item.row * rowHeight + gap;
        int bottom = top + rowHeight + gap;
        const bool odd = item.row % 2 == 1;
        if ((odd && item.row > 1 && item.font != 2) || (!odd && item.row > 0 && item.font == 1)) {
            top += gap;
            bottom += gap;
        }
        // Mode 1 is left, -1 centre and -2 right. Other values become centre, in the list itself.
        if (item.mode != 1 && item.mode != -1 && item.mode != -2) item.mode = -1;
        win::RECT r{};
        unsigned format = win::DT_VCENTER;
        if (item.mode == 1) {
            r = {0, top, textWidth, bottom};
            format |= win::DT_LEFT;
        } else if (item.mode == -1) {
            r = {0, top, w, bottom};
            format |= win::DT_CENTER;
        } else {
            // While the device is off the right-aligned items are left out, and so is the
            // scratchpad further down.
            if (Pages.DeviceOn == 0) continue;
            r = {w - textWidth, top, w, bottom};
            format |= win::DT_RIGHT;
        }
        win::DrawText(dc, item.text, length, &r, format);
    }
    if (Pages.DeviceOn == 0) return;
    const char* pad = "";
    int padLength = 0;
    // The message index counts from 1, with message 1 at Messages[0]. A message covers the typed
    // text, which stays in its buffer.
    if (Scratchpad.ScratchpadMessageIndex >= 1 && Scratchpad.ScratchpadMessageIndex <= ScratchpadMessageMax) {
        pad = Scratchpad.Messages[Scratchpad.ScratchpadMessageIndex - 1];
        padLength = static_cast<int>(strnlen(pad, ScratchpadSize));
    } else if (Scratchpad.Length > 0) {
        pad = Scratchpad.ScratchpadText;
        padLength = Scratchpad.Length < ScratchpadSize ? Scratchpad.Length : ScratchpadSize - 1;
    }
    if (padLength > 0) {
        const int top = 13 * rowHeight + gap;
        win::RECT r = {0, top, columnWidth * padLength, top + rowHeight + gap};
        win::SetTextColor(dc, 0x28DC28);
        win::DrawText(dc, pad, padLength, &r, win::DT_LEFT | win::DT_VCENTER);
    }
}

// The page just drawn, and its title (the first text of its top row), for
// the host's frames of the gauge.
void NoteDrawnPage() {
    const int count = DisplayList.count < 0 ? 0 : (DisplayList.count > DisplayItemMax ? DisplayItemMax
                                                                                      : DisplayList.count);
    if (count == 0) return;
    const char* title = "";
    for (int i = 0; i < count; ++i)
        if (DisplayList.items[i].row == 0 && DisplayList.items[i].text[0]) {
            title = DisplayList.items[i].text;
            break;
        }
    std::string trimmed = title;
    // Only the blanks at the ends go: for " MENU  " b is 1 and e is 4, so four characters are
    // kept. A title of blanks becomes empty.
    const size_t b = trimmed.find_first_not_of(' '), e = trimmed.find_last_not_of(' ');
    trimmed = b == std::string::npos ? "" : trimmed.substr(b, e - b + 1);
    panel::NoteGaugePage("ACARS", DisplayList.page, trimmed.c_str());
}

} // namespace

// A COLORREF holds blue, green and red from the high byte down, so 0x2828DC is red and 0x64DCDC
// yellow. Unknown codes get the default green.
win::COLORREF ScreenColour(int code) {
    switch (code) {
    case 1: return 0xDCDCDC;
    case 2: return 0xDC6060;
    case 3: return 0x2828DC;
    case 4: return 0x5A5A5A;
    case 5: return 0xC8C800;
    case 6: return 0x64DCDC;
    default: return 0x28DC28;
    }
}

void ScreenPreUpdate() {
    ScreenGaugeState& s = ScreenGauge;
    if (!s.Black) s.Black = win::CreateSolidBrush(0x000000);
    if (!s.Red) s.Red = win::CreateSolidBrush(0x2828DC);

    panel::ElementHeader* face = AcarsElement(0);
    panel::ElementHeader* screen = face && face->next ? face->next[0] : nullptr;
    const bool drawable = screen && screen->surface && screen->surface->pixels;
    if (drawable) {
        const int w = screen->surface->width;
        const int h = screen->surface->height;
        // The last size starts at 0, so the first surface counts as a change too and gets its
        // context and fonts here.
        if (w != s.LastWidth || h != s.LastHeight) {
            s.FontRebuild = 1;
            Pages.DisplayChanged = 1;
            s.LastWidth = w;
            s.LastHeight = h;
            s.FontCellHeight = h / 14;
            s.FontCellWidth = w / 26;
            // Drawn here, then copied onto the element's surface.
            MakeDrawContext(s.Dc, s.Bitmap, w, h);
        }
    }
    if (!DeviceShell.AirPathRequested) {
        DeviceShell.AirPathRequested = 1;
        SimAction(32, 0, 0);
    }
    // First loading and font rebuild share this path; clearing FontRebuild here keeps a first
    // surface from causing a second rebuild at the next pre-update.
    if (!s.Loaded || s.FontRebuild) {
        s.FontRebuild = 0;
        FontsFromStock();
        if (s.Loaded) {
            if (s.Dc) CreateDisplayFont(s.Dc);
        } else {
            AcarsFirstTimeLoading();
            // Without a drawing surface the fonts wait for the first one.
            if (s.Dc) CreateDisplayFont(s.Dc);
            SetPage(-1);
            LogMessage("ACARS reset - 1");
        }
        RenderPage();
        s.Loaded = 1;
    }
}

void ScreenDraw() {
    panel::ElementHeader* face = AcarsElement(0);
    panel::ElementHeader* screen = face && face->next ? face->next[0] : nullptr;
    // DisplayChanged is cleared only past this test, so a change made before there is a surface is
    // still drawn later.
    if (!Pages.DisplayChanged || !screen || !screen->surface || !screen->surface->pixels || !ScreenGauge.Dc) return;
    Pages.DisplayChanged = 0;
    DrawItems(screen->surface->width, screen->surface->height);
    if (PresentDrawing(ScreenGauge.Dc, screen)) screen->imageFlags &= ~panel::IMAGE_ON_SCREEN;
    NoteDrawnPage();
}

// One round is 122 pre-updates: the word is cleared at the 90th, which leaves the other gauge 32
// to write it again before the comparison. A failure is latched by FdrLinkFailed, so the page is
// switched once.
void LinkWatchdog() {
    DeviceShellState& d = DeviceShell;
    if (d.FdrLinkFailed) return;
    ++d.FdrLinkCounter;
    if (d.FdrLinkCounter == LinkClearAt) {
        d.FdrLinkWord = 0;
        return;
    }
    if (d.FdrLinkCounter < LinkTestAt) return;
    d.FdrLinkCounter = 0;
    if (d.FdrLinkWord == FdrLinkValue) return;
    LogF("ERROR: FDR Link Failed, wanted %d got %d", FdrLinkValue, d.FdrLinkWord);
    d.FdrLinkFailed = 1;
    // The page on show is noted before SetPage moves to page 33.
    d.FdrLinkPage = Pages.PageId;
    SetPage(33);
    RenderPage();
}

void ResetScreenGauge() {
    ScreenGaugeState& s = ScreenGauge;
    if (s.Bitmap) win::DeleteObject(s.Bitmap);
    if (s.Dc) win::DeleteDC(s.Dc);
    if (s.Black) win::DeleteObject(s.Black);
    if (s.Red) win::DeleteObject(s.Red);
    // With Loaded back at 0 and the handles null, the next pre-update makes everything anew and
    // runs the first-time loading again.
    std::memset(&s, 0, sizeof s);
}
