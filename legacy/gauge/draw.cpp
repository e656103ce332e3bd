// The "ACARS" gauge's draw: the screen font, the first-time loading, the
// lamps, the GDI painting of the text screen and the live refresh.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "legacy/common/config.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/panelvars.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/shell.h"
#include "legacy/gauge/startup.h"
#include "legacy/gauge/screenlink.h"

namespace legacy {

namespace {

// Gives null when the element or its surface is absent, so callers test the result before drawing.
win::HDC ScreenDc(panel::ElementHeader* screen) {
    return screen && screen->surface ? static_cast<win::HDC>(screen->surface->dc) : nullptr;
}

// Only a configured name of 1 to 63 characters is used; a missing, empty or longer one gives
// Courier New. The copy is cut to the buffer and ended with a zero.
void FaceName(char* out, int size) {
    const char* face = Profile.Font;
    const size_t n = face ? std::strlen(face) : 0;
    if (size <= 0) return;
    const char* name = n >= 1 && n <= 63 ? face : "Courier New";
    const size_t length = strnlen(name, static_cast<size_t>(size) - 1);
    std::memcpy(out, name, length);
    out[length] = '\0';
}

// Loads the data files one time, logging each result. The configuration comes first because the
// steps below work from Profile.
void FirstLoad() {
    LogMessage("InitFlag = 0");
    // The start page reports what this load found.
    const int config = LoadCfg();
    LogF("LoadCfg() = %d", config);
    if (config == 1) Startup.ConfigRead = 1;
    NoteRefusedFiles();
    LogF("LoadVoices() = %d", LoadVoices());
    LogF("LoadCAR() = %d", LoadCAR());
    LogF("LoadGC() = %d", LoadGC());
    LogF("LoadMusic() = %d", LoadMusic());
    Shell.OrvoFlagId = RegisterNamed("ORVOFLAG");
    Shell.OrvoFlagValue = NamedValue(Shell.OrvoFlagId);
    Shell.OrvoFlag = static_cast<int>(Shell.OrvoFlagValue);
    LogF("ORVOFLAG = %d", Shell.OrvoFlag);
    // This clears the stored chance only; MakeFailure still works out a chance from the aircraft's
    // own threshold when that is set.
    if (Shell.OrvoFlag != 0) Profile.FailurePct = 0;
    if (Profile.CurrentAirline[0]) {
        char code[AirlineCodeSize];
        // Upper-cased in a copy, so the profile keeps the code as it was entered.
        std::snprintf(code, sizeof code, "%s", Profile.CurrentAirline);
        MakeUpper(code);
        const int airline = LoadAirline(code);
        LogF("LoadAirline(%s) = %d", code, airline);
        if (airline == 1) Startup.AirlineRead = 1;
        const char* fo = FirstOfficerSet();
        if (fo && fo[0]) LogF("LoadFO(%s) = %d", fo, LoadFO(fo));
        const char* fa = AttendantSet();
        if (fa && fa[0]) LogF("LoadFA(%s) = %d", fa, LoadFA(fa));
    }
    Pages.CurrentPage = -1;
}

} // namespace

// Replaces the screen font, measures it and renders the page for the new cell size. The very first
// call also loads the data files. It works without a device context, but then nothing is measured.
void BuildFontAndLoad(panel::ElementHeader* screen) {
    Shell.FontDirty = 0;
    if (Shell.Font) {
        win::DeleteObject(Shell.Font);
        Shell.Font = nullptr;
    }
    // The stock font supplies the fields not set below, such as weight and character set. It has
    // to be read first, as it overwrites the whole description.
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
            // GetTextMetrics measures the font selected in the context, so the new one must be
            // selected before it.
            win::SelectObject(dc, Shell.Font);
            win::GetTextMetrics(dc, &tm);
        }
        LogF("Font Built (%s) hgt %d wid %d", face, tm.tmHeight, tm.tmAveCharWidth);
    }
    Shell.MetricHeight = tm.tmHeight;
    Shell.MetricWidth = tm.tmAveCharWidth;
    // Without a context the metrics stay 0 and the earlier cell size is kept; a zero cell would
    // draw all items on one spot.
    if (tm.tmHeight > 0) Shell.CellHeight = tm.tmHeight;
    if (tm.tmAveCharWidth > 0) Shell.CellWidth = tm.tmAveCharWidth;
    RenderPage();
    Shell.InitFlag = 1;
}

// Keys 1 to 10 light elements 3 to 12, so key 4 lights element 6. The eleventh enable entry
// belongs to element 2.
void RefreshLamps() {
    for (int key = 1; key <= 10; ++key) ShowElement(key + 2, Screen.KeyEnable[key - 1] == 1);
    ShowElement(2, Screen.KeyEnable[10] == 1);
    ShowElement(13, Screen.KeyboardCapture && ModuleLinked == 1);
}

void PaintScreen(panel::ElementHeader* screen) {
    win::HDC dc = ScreenDc(screen);
    if (!screen || !dc) return;
    win::SelectObject(dc, win::GetStockObject(win::BLACK_BRUSH));
    win::SelectObject(dc, win::GetStockObject(win::BLACK_PEN));
    const win::RECT all{0, 0, Shell.ImageWidth, Shell.ImageHeight};
    win::FillRect(dc, &all, static_cast<win::HBRUSH>(win::GetStockObject(win::BLACK_BRUSH)));
    if (Shell.Font) win::SelectObject(dc, Shell.Font);
    // The count is held to the array's bounds, so a wrong one cannot make the loop read outside
    // Items.
    const int n = Screen.ItemCount < 0 ? 0 : Screen.ItemCount > ScreenItemMax ? ScreenItemMax : Screen.ItemCount;
    for (int i = 0; i < n; ++i) {
        const ScreenItem& item = Screen.Items[i];
        if (item.Class < 0) continue;
        win::SetBkColor(dc, win::RGB(0, 0, 0));
        win::SetTextColor(dc, ClassColour(item.Class));
        // Cells become pixels with a margin of one: column 4 at a cell width of 8 starts at 33.
        // The length is bounded because a text may fill its array with no closing zero.
        win::TextOut(dc, item.Column * Shell.CellWidth + 1, item.Row * Shell.CellHeight + 1, item.Text,
                     static_cast<int>(strnlen(item.Text, sizeof item.Text)));
    }
    const int page = Screen.PageNumber;
    // The range keeps the number at two digits, matching the fixed length of 2 passed to TextOut.
    if (Pages.DeviceOn && page >= 0 && page <= 61) {
        char number[8];
        std::snprintf(number, sizeof number, "%02d", page);
        win::SetTextColor(dc, win::RGB(40, 220, 40));
        win::TextOut(dc, 38 * Shell.CellWidth + 1, 1, number, 2);
    }
    // Clearing this flag tells the panel system that the image has changed and must be copied to
    // the screen again.
    screen->imageFlags &= ~panel::IMAGE_ON_SCREEN;
}

void LiveRefresh() {
    if (Screen.Live != 1) return;
    // Renders on every 19th call while the page is live; the count stands still while it is not.
    if (++Shell.LiveRefresh > 18) {
        Shell.LiveRefresh = 0;
        RenderPage();
    }
}

} // namespace legacy
