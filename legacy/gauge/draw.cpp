// The "ACARS" gauge's draw: the screen font, the first-time loading, the
// lamps, the GDI painting of the text screen and the live refresh.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "legacy/gauge/monitor.h"
#include "legacy/gauge/panelvars.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/shell.h"
#include "legacy/gauge/screenlink.h"

namespace legacy {

namespace {

win::HDC ScreenDc(panel::ElementHeader* screen) {
    return screen && screen->surface ? static_cast<win::HDC>(screen->surface->dc) : nullptr;
}

void FaceName(char* out, int size) {
    const char* face = ProfileFont();
    const size_t n = face ? std::strlen(face) : 0;
    std::snprintf(out, static_cast<size_t>(size), "%s", n >= 1 && n <= 63 ? face : "Courier New");
}

win::COLORREF ClassColour(int c) {
    switch (c) {
    case 1: return win::RGB(220, 220, 220);
    case 2: return win::RGB(96, 96, 220);
    case 3: return win::RGB(220, 40, 40);
    case 4: return win::RGB(90, 90, 90);
    default: return win::RGB(40, 220, 40);
    }
}

void FirstLoad() {
    LogMessage("InitFlag = 0");
    LoadConfiguration();
    LogF("LoadVoices() = %d", LoadVoices());
    LogF("LoadCAR() = %d", LoadCAR());
    LogF("LoadGC() = %d", LoadGC());
    LogF("LoadMusic() = %d", LoadMusic());
    Shell.OrvoFlagId = RegisterNamed("ORVOFLAG");
    Shell.OrvoFlagValue = NamedValue(Shell.OrvoFlagId);
    Shell.OrvoFlag = static_cast<int>(Shell.OrvoFlagValue);
    LogF("ORVOFLAG = %d", Shell.OrvoFlag);
    if (Shell.OrvoFlag != 0) NoRandomFailures();
    const char* airline = ProfileAirline();
    if (airline && airline[0]) {
        char code[64];
        std::snprintf(code, sizeof code, "%s", airline);
        for (char* p = code; *p; ++p)
            if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
        LogF("LoadAirline(%s) = %d", code, LoadAirline(code));
        const char* fo = FirstOfficerSet();
        if (fo && fo[0]) LogF("LoadFO(%s) = %d", fo, LoadFO(fo));
        const char* fa = AttendantSet();
        if (fa && fa[0]) LogF("LoadFA(%s) = %d", fa, LoadFA(fa));
    }
    Shell.CurrentPage = -1;
}

} // namespace

void BuildFontAndLoad(panel::ElementHeader* screen) {
    Shell.FontDirty = 0;
    if (Shell.Font) {
        win::DeleteObject(Shell.Font);
        Shell.Font = nullptr;
    }
    win::GetObject(win::GetStockObject(win::ANSI_FIXED_FONT), sizeof Shell.FontDescription, &Shell.FontDescription);
    Shell.FontDescription.lfHeight = Shell.CellHeight;
    Shell.FontDescription.lfWidth = Shell.CellWidth;
    char face[64];
    FaceName(face, sizeof face);
    // The description holds 31 characters of the face.
    std::memset(Shell.FontDescription.lfFaceName, 0, sizeof Shell.FontDescription.lfFaceName);
    std::memcpy(Shell.FontDescription.lfFaceName, face,
                std::min(std::strlen(face), sizeof Shell.FontDescription.lfFaceName - 1));
    win::HDC dc = ScreenDc(screen);
    win::TEXTMETRIC tm{};
    if (Shell.InitFlag == 0) {
        FirstLoad();
        Shell.Font = win::CreateFontIndirect(&Shell.FontDescription);
        if (dc) win::GetTextMetrics(dc, &tm);
        LogF("Font Created (%s) hgt %d wid %d", face, tm.tmHeight, tm.tmAveCharWidth);
    } else {
        Shell.Font = win::CreateFontIndirect(&Shell.FontDescription);
        if (dc) {
            win::SelectObject(dc, Shell.Font);
            win::GetTextMetrics(dc, &tm);
        }
        LogF("Font Built (%s) hgt %d wid %d", face, tm.tmHeight, tm.tmAveCharWidth);
    }
    Shell.MetricHeight = tm.tmHeight;
    Shell.MetricWidth = tm.tmAveCharWidth;
    if (tm.tmHeight > 0) Shell.CellHeight = tm.tmHeight;
    if (tm.tmAveCharWidth > 0) Shell.CellWidth = tm.tmAveCharWidth;
    RenderPage(Shell.CurrentPage);
    Shell.InitFlag = 1;
}

void RefreshLamps() {
    for (int key = 1; key <= 10; ++key) ShowElement(key + 2, KeyEnabled(key));
    ShowElement(2, KeyEnabled(11));
    ShowElement(13, KeyboardCaptured() && Mon.ModuleLinked);
}

void PaintScreen(panel::ElementHeader* screen) {
    win::HDC dc = ScreenDc(screen);
    if (!screen || !dc) return;
    win::SelectObject(dc, win::GetStockObject(win::BLACK_BRUSH));
    win::SelectObject(dc, win::GetStockObject(win::BLACK_PEN));
    const win::RECT all{0, 0, Shell.ImageWidth, Shell.ImageHeight};
    win::FillRect(dc, &all, static_cast<win::HBRUSH>(win::GetStockObject(win::BLACK_BRUSH)));
    if (Shell.Font) win::SelectObject(dc, Shell.Font);
    const int n = ScreenItemCount();
    for (int i = 0; i < n; ++i) {
        ScreenItemView item{};
        if (!ScreenItem(i, &item) || item.colour < 0 || !item.text) continue;
        win::SetBkColor(dc, win::RGB(0, 0, 0));
        win::SetTextColor(dc, ClassColour(item.colour));
        win::TextOut(dc, item.column * Shell.CellWidth + 1, item.row * Shell.CellHeight + 1, item.text,
                     static_cast<int>(std::strlen(item.text)));
    }
    const int page = ScreenPageNumber();
    if (Mon.DeviceOn && page >= 0 && page <= 61) {
        char number[8];
        std::snprintf(number, sizeof number, "%02d", page);
        win::SetTextColor(dc, win::RGB(40, 220, 40));
        win::TextOut(dc, 38 * Shell.CellWidth + 1, 1, number, 2);
    }
    screen->imageFlags &= ~panel::IMAGE_ON_SCREEN;
}

void LiveRefresh() {
    if (!PageIsLive()) return;
    if (++Shell.LiveRefresh > 18) {
        Shell.LiveRefresh = 0;
        RenderPage(Shell.CurrentPage);
    }
}

int KeyClick(int key) {
    D(key);
    return 0;
}

} // namespace legacy
