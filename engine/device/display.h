#pragma once
// The display list the pages fill, its comparison with the list last drawn,
// the two display fonts and the drawing of one item into the screen area.
#include "engine/state/device.h"
#include "platform/win/gdi.h"

// The screen area of the face, in window pixels (259 by 200).
constexpr win::RECT ScreenArea = {55, 40, 314, 240};

void ClearScreen(int page);
void ClearDisplayRow(int row);
void AddDisplayItem(int row, int mode, int font, const char* text, int colour);
void AddDisplayLine(int row, int mode, const char* text);
void AddDisplayText(int row, int column, const char* text, int colour);
void AddPlainText(int row, int column, const char* text);
void AddLskText(int key, int font, const char* text, int colour);
void AddLskLabel(int key, const char* text);
// 99 when the count or the page differs, else the number of differing
// fields; 0 unchanged.
int CompareDrawnList();
void SaveDrawnList();

// The description the fonts are made from: the system's fixed-pitch font
// with the last measured height and width (the engine cycle refreshes it).
extern win::LOGFONT DisplayFontBase;
extern win::HFONT LargeFont;
extern win::HFONT SmallFont;
void ResetDisplayFonts();
void CreateDisplayFont(win::HDC dc);

// The RGB value of a colour code.
win::COLORREF ColourValue(int colour);
void DrawDisplayItem(win::HDC dc, int row, int column, int font, int colour, int mode, int cellWidth,
                     int cellHeight, int unit, const char* text);
// The window's repaint of the list: when it changed or full is set, the
// screen area is blanked and every visible item drawn in order.
void RepaintDisplayList(win::HDC dc, int full, int cellWidth, int cellHeight, int unit);

// The loading checklist the readiness checks fill: at most 32 lines, each
// with an override mark (above 0: the captain may override it).
constexpr int ChecklistMax = 32;
struct LoadingChecklistState {
    char lines[ChecklistMax][DisplayTextSize];
    int marks[ChecklistMax];
    int count;
};
extern LoadingChecklistState LoadingChecklist;
void DrawChecklist(int firstRow, int count);

void SetSourceInop();
void SetSourceLabel(int fromAircraft);
