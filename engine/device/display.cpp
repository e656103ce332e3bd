/*
 * Page routines append text items to the shared DisplayList, and the repaint turns that list into
 * pixels. A page starts with ClearScreen and then adds its items, which are dropped once the list
 * is full. RepaintDisplayList compares the list with DrawnList, the copy of what was last painted,
 * and redraws the whole screen area when they differ or a full repaint is asked for.
 * CreateDisplayFont has to run before items are drawn, since drawing selects LargeFont or
 * SmallFont.
 */
#include "engine/device/display.h"

#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/frontend.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"

win::LOGFONT DisplayFontBase;
win::HFONT LargeFont;
win::HFONT SmallFont;
LoadingChecklistState LoadingChecklist;

namespace {

// Copies at most 39 characters, so a too-long page text is cut, never spilled.
void CopyItemText(char* out, const char* text) {
    if (!text) text = "";
    const size_t n = strnlen(text, DisplayTextSize - 1);
    std::memcpy(out, text, n);
    out[n] = '\0';
}

DisplayItem* NextItem() {
    // A negative count would index before the array, so it is taken as an empty list. A full list
    // gives null and the callers leave the item out.
    if (DisplayList.count < 0) DisplayList.count = 0;
    if (DisplayList.count >= DisplayItemMax) return nullptr;
    return &DisplayList.items[DisplayList.count++];
}

bool SmallByRow(int row) { return row == 1 || row == 3 || row == 5 || row == 7 || row == 9 || row == 11; }

} // namespace

void ClearScreen(int page) {
    DisplayList.count = 0;
    DisplayList.page = page;
}

void ClearDisplayRow(int row) {
    // Items are hidden, not removed, so the count and the order stay as they were and text added
    // to the row afterwards takes new slots.
    for (int i = 0; i < DisplayList.count && i < DisplayItemMax; ++i)
        if (DisplayList.items[i].row == row) DisplayList.items[i].colour = ColourHidden;
}

void AddDisplayItem(int row, int mode, int font, const char* text, int colour) {
    DisplayItem* it = NextItem();
    if (!it) return;
    it->row = row;
    it->column = 0;
    it->mode = mode;
    it->font = font;
    CopyItemText(it->text, text);
    it->colour = colour;
}

void AddDisplayLine(int row, int mode, const char* text) { AddDisplayItem(row, mode, 0, text, 0); }

void AddDisplayText(int row, int column, const char* text, int colour) {
    DisplayItem* it = NextItem();
    if (!it) return;
    it->row = row;
    // The column goes into mode too, because drawing picks the alignment from mode alone: 1 is
    // left, -2 is right and other values are centred.
    it->mode = column;
    it->font = 0;
    CopyItemText(it->text, text);
    const int width = FrontEnd && FrontEnd->centreColumns > 0 ? FrontEnd->centreColumns : 26;
    // Measured on the stored, possibly cut text. With the default 26 columns, a text of 8
    // characters starts at (26 - 8) / 2 = 9.
    const int start = (width - static_cast<int>(std::strlen(it->text))) / 2;
    it->column = column == -1 ? (FrontEnd && start < 0 ? 0 : start) : column;
    it->colour = colour;
}

void AddPlainText(int row, int column, const char* text) { AddDisplayText(row, column, text, 0); }

// Keys 1 to 6 are the left side and 7 to 12 the right, two rows apart: key 3 lands on row 6 at the
// left, key 9 on row 6 at the right. Other key numbers add nothing.
void AddLskText(int key, int font, const char* text, int colour) {
    if (key >= 1 && key <= 6) AddDisplayItem(key * 2, 1, font, text, colour);
    else if (key >= 7 && key <= 12) AddDisplayItem((key - 6) * 2, -2, font, text, colour);
}

void AddLskLabel(int key, const char* text) { AddLskText(key, 0, text, 0); }

int CompareDrawnList() {
    if (DisplayList.count != DrawnList.count || DisplayList.page != DrawnList.page) return 99;
    int diff = 0;
    for (int i = 0; i < DisplayList.count && i < DisplayItemMax; ++i) {
        const DisplayItem& a = DisplayList.items[i];
        const DisplayItem& b = DrawnList.items[i];
        diff += a.row != b.row;
        diff += a.column != b.column;
        diff += a.mode != b.mode;
        diff += a.font != b.font;
        diff += a.colour != b.colour;
        diff += std::strncmp(a.text, b.text, DisplayTextSize) != 0;
    }
    return diff;
}

void SaveDrawnList() { std::memcpy(&DrawnList, &DisplayList, sizeof DrawnList); }

void ResetDisplayFonts() {
    if (LargeFont) win::DeleteObject(LargeFont);
    if (SmallFont) win::DeleteObject(SmallFont);
    LargeFont = nullptr;
    SmallFont = nullptr;
    std::memset(&DisplayFontBase, 0, sizeof DisplayFontBase);
}

void CreateDisplayFont(win::HDC dc) {
    const int cellWidth = 259 / DisplayColumns;
    const int cellHeight = 200 / DisplayRows;
    char face[64];
    const size_t n = std::strlen(Profile.Font);
    // An empty name, or one too long for the 64-byte buffer, falls back to Lucida Console.
    scpy(face, sizeof face, n > 0 && n < 64 ? Profile.Font : "Lucida Console");

    // The large font is about three quarters of a cell wide, the small one 3 pixels less than the
    // cell each way: a cell 10 wide gives widths of 8 and 7.
    struct Want {
        win::HFONT* slot;
        int height;
        int width;
    } wants[2] = {{&LargeFont, cellHeight, cellWidth - cellWidth / 4}, {&SmallFont, cellHeight - 3, cellWidth - 3}};
    for (const Want& w : wants) {
        if (*w.slot) win::DeleteObject(*w.slot);
        win::LOGFONT lf = DisplayFontBase;
        lf.lfHeight = w.height;
        lf.lfWidth = w.width;
        lf.lfWeight = 200;
        scpy(lf.lfFaceName, sizeof lf.lfFaceName, face);
        *w.slot = win::CreateFontIndirect(&lf);
        win::HGDIOBJ old = win::SelectObject(dc, *w.slot);
        win::TEXTMETRIC tm{};
        win::GetTextMetrics(dc, &tm);
        if (old) win::SelectObject(dc, old);
        LogF("Font Created (%s) hgt %d wid %d", face, tm.tmHeight, tm.tmAveCharWidth);
    }
}

win::COLORREF ColourValue(int colour) {
    switch (colour) {
    case ColourHidden: return win::RGB(0, 0, 0);
    case ColourWhite: return win::RGB(220, 220, 220);
    case ColourBlue: return win::RGB(96, 96, 220);
    case ColourRed: return win::RGB(220, 40, 40);
    case ColourGrey: return win::RGB(90, 90, 90);
    case ColourCyan: return win::RGB(0, 220, 220);
    case ColourYellow: return win::RGB(240, 240, 96);
    // ColourGreen has no case of its own and lands here, as does an unknown code, which therefore
    // stays visible.
    default: return win::RGB(40, 220, 40);
    }
}

void DrawDisplayItem(win::HDC dc, int row, int, int font, int colour, int mode, int cellWidth, int cellHeight,
                     int unit, const char* text) {
    if (!text || !text[0]) return;
    if (Pages.DeviceOn != 1) return;
    const bool small = font == 0 ? SmallByRow(row) : font == 1;

    // 40 is the top of ScreenArea. With a unit of 1 and cells 15 high, row 2 runs from 40 + 1 + 30
    // = 71 to 71 + 15 + 1 = 87, before the shift below.
    int top = 40 + unit + row * cellHeight;
    int bottom = top + cellHeight + unit;
    if ((row > 1 && row % 2 == 1 && font != 2) || (row > 0 && row % 2 == 0 && font == 1)) {
        top += unit;
        bottom += unit;
    }
    const int w = cellWidth * static_cast<int>(std::strlen(text));
    win::RECT r{ScreenArea.left, top, ScreenArea.right, bottom};
    unsigned align = win::DT_CENTER;
    if (mode == 1) {
        r.right = ScreenArea.left + (w > 270 ? 270 : w);
        align = win::DT_LEFT;
    } else if (mode == -2) {
        // The box grows leftwards from the right edge: 8 characters in cells 10 wide start at 314
        // - 80 = 234.
        r.left = ScreenArea.right - w;
        align = win::DT_RIGHT;
    }
    win::SelectObject(dc, small ? SmallFont : LargeFont);
    win::SetTextColor(dc, ColourValue(colour));
    win::SetBkColor(dc, win::RGB(0, 0, 0));
    win::DrawText(dc, text, -1, &r, align | win::DT_VCENTER);
}

void RepaintDisplayList(win::HDC dc, int full, int cellWidth, int cellHeight, int unit) {
    if (CompareDrawnList() <= 0 && !full) return;
    win::HBRUSH black = win::CreateSolidBrush(win::RGB(0, 0, 0));
    win::FillRect(dc, &ScreenArea, black);
    win::DeleteObject(black);
    for (int i = 0; i < DisplayList.count && i < DisplayItemMax; ++i) {
        const DisplayItem& it = DisplayList.items[i];
        if (it.colour == ColourHidden) continue;
        DrawDisplayItem(dc, it.row, it.column, it.font, it.colour, it.mode, cellWidth, cellHeight, unit, it.text);
    }
    SaveDrawnList();
}

void DrawChecklist(int firstRow, int count) {
    for (int r = firstRow; r < firstRow + count; ++r) ClearDisplayRow(r);
    ChecklistOverridable = 0;
    int n = LoadingChecklist.count;
    if (n > ChecklistMax) n = ChecklistMax;
    for (int i = 0; i < n && i < count; ++i) {
        AddDisplayItem(firstRow + i, -1, 2, LoadingChecklist.lines[i], ColourGreen);
        // Just the lines shown are considered: with a count of 5, a mark on the sixth line leaves
        // ChecklistOverridable at 0.
        if (LoadingChecklist.marks[i] > 0) ChecklistOverridable = 1;
    }
}

void SetSourceInop() { scpy(DataSourceLabel, sizeof DataSourceLabel, "INOP"); }

void SetSourceLabel(int fromAircraft) {
    const char* label = "FS9";
    // Aircraft data wins over the simulator's name, and P3dVersion is asked before SimVersion, so
    // a simulator that sets both reads P3D.
    if (fromAircraft) label = "A/C";
    else if (Sim.P3dVersion) label = "P3D";
    else if (Sim.SimVersion == 10) label = "FSX";
    scpy(DataSourceLabel, sizeof DataSourceLabel, label);
}
