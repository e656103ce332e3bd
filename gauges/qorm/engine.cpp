// The communicator's page engine: the page table, RenderPage, the header,
// the pop-up and the helpers the page builders share.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/core/timeutil.h"
#include "engine/device/actions.h"
#include "engine/device/frontend.h"
#include "engine/device/pages.h"
#include "engine/groundops/sounds.h"
#include "engine/state/profile.h"
#include "engine/state/timeinfo.h"
#include "gauges/qorm/screen.h"

namespace qorm {

EntryFieldState EntryField;
int DuplicatePageRows;

namespace {

// Both end pages are included, hence the one added.
constexpr int PageSlots = LastPage - FirstPage + 1;
// Filled by the page files' registrations before main; read only after.
const PageRow* Table[PageSlots];

// A page without a row, or whose row has no action, falls back to the engine's own PageAction.
void Action(int page, int code) {
    const PageRow* row = FindPage(page);
    if (row && row->action) row->action(code);
    else ::PageAction(page, code);
}

// The engine reaches this file through these entries once InstallCommunicator has set FrontEnd to
// them.
PageFrontEnd Communicator = {RenderOnce, Action, DrawCommMessage, CommColumns};

// The pop-up's screen and keys (no sound).
void DrawPopup(int popupCode, const char* line1, const char* line2, const char* line3) {
    ClearScreen(PopupScreen);
    // Code 9999 is a plain message answered with F1, under a page header; other codes offer only
    // F9 to cancel.
    if (popupCode == 9999) {
        DrawPageHeader("Message", 99);
        KeyMask(F(1));
        AddDisplayText(11, -1, "F1=Acknowledge", ColourBlue);
    } else {
        KeyMask(F(9));
        AddDisplayText(11, -1, "F9=Cancel", ColourBlue);
    }
    AddDisplayText(4, -1, line1, ColourGreen);
    AddDisplayText(5, -1, line2, ColourGreen);
    AddDisplayText(6, -1, line3, ColourGreen);
}

void AddFormatted(int row, int column, int colour, const char* format, va_list args) {
    // Text longer than the buffer is cut by vsnprintf, terminator kept.
    char text[DisplayTextSize];
    std::vsnprintf(text, sizeof text, format, args);
    AddDisplayText(row, column, text, colour);
}

} // namespace

// Keeps pointers into the caller's rows, so they must live as long as the program. Table is zero
// before any constructor runs, so the page files may register in any order. The first row for a
// page wins and later ones are only counted; a page outside the range is dropped without being
// counted.
PageRegistration::PageRegistration(const PageRow* rows, int count) {
    for (int i = 0; i < count; ++i) {
        const int slot = rows[i].page - FirstPage;
        if (slot < 0 || slot >= PageSlots) continue;
        if (Table[slot]) ++DuplicatePageRows;
        else Table[slot] = &rows[i];
    }
}

// Gives null both for a page outside the range and for one nobody registered.
const PageRow* FindPage(int page) {
    const int slot = page - FirstPage;
    return slot >= 0 && slot < PageSlots ? Table[slot] : nullptr;
}

void InstallCommunicator() { FrontEnd = &Communicator; }

void RenderPage() {
    // Installed again at each render, so the engine draws on the communicator even if FrontEnd was
    // pointed elsewhere in between.
    InstallCommunicator();
    ::RenderPage();
}

// Draws by priority: a blank screen without power, then an unanswered pop-up, then the current
// page.
void RenderOnce() {
    if (!CommPower) {
        ClearScreen(-1);
        ScreenDirtyFlag = 1;
        return;
    }
    // The pop-up stays until it is answered. Power off blanked it and
    // cleared its key, so back on it is shown again, or it could never be
    // answered.
    if (PopupMessage.shown) {
        // The pop-up is already on the screen, under either of the two numbers DrawPopup can
        // leave, so nothing is repainted.
        if (ScreenNumber == PopupScreen || ScreenNumber == 99) return;
        const CurrentMessageState& m = PopupMessage;
        DrawPopup(m.popupCode, m.line1, m.line2, m.line3);
        ScreenDirtyFlag = 1;
        return;
    }
    const PageRow* row = FindPage(Pages.PageId);
    // Unknown pages (and 16, 17, which have no builder) leave the screen standing.
    if (row && row->draw) row->draw();
    ScreenDirtyFlag = 1;
}

void DrawPageHeader(const char* title, int screen) {
    ClearScreen(screen);
    int year = 0, day = 0, hour = 0, minute = 0;
    GetZuluTime(&year, &day, &hour, &minute);
    GetTimeText(year, day, hour, minute);
    if (!title) title = "";
    const int length = static_cast<int>(strnlen(title, CommTextMax));
    // Centres the title by its length: the 7 characters of "Message" on 40 columns start at (40 -
    // 7) / 2 + 1 = 17. Longer titles are counted only up to CommTextMax.
    AddDisplayText(0, (CommColumns - length) / 2 + 1, title, ColourWhite);
    AddDisplayText(0, 1, Times.DateText, ColourGreen);
    AddDisplayText(0, 31, Times.TimeText, ColourGreen);
    // With the profile's fault display on, a tripped failure takes row 1 of the page: yellow for a
    // fault up to 200, red from 201.
    if (Pages.FailureTripped != 0 && Profile.ShowFault)
        Centre(1, Pages.FlightFailure <= 200 ? ColourYellow : ColourRed, "Type %d Fault %d", Pages.FailureTripped,
               Pages.FlightFailure);
}

// The items stay in the list and only change colour, so the count and the other items' places
// hold. The dirty flag is not raised here; RenderOnce does that after a page's draw.
void ClearLineColours(int row) {
    const int n = CommScreen.count < CommItemMax ? CommScreen.count : CommItemMax;
    for (int i = 0; i < n; ++i)
        if (CommScreen.items[i].row == row) CommScreen.items[i].colour = ColourHidden;
}

// Draws from its arguments, while RenderOnce redraws from the lines stored in PopupMessage, so the
// caller must have stored the same texts there. Once shown is set, RenderOnce keeps other pages
// off the screen until it is cleared.
void DrawCommMessage(int popupCode, const char* line1, const char* line2, const char* line3) {
    CurrentMessageState& m = PopupMessage;
    DrawPopup(popupCode, line1, line2, line3);
    SetPage(99);
    Live(1);
    m.shown = 1;
    ScreenDirtyFlag = 1;
    if (m.sound == 1) PlayAlert();
}

void Text(int row, int column, int colour, const char* format, ...) {
    va_list args;
    va_start(args, format);
    AddFormatted(row, column, colour, format, args);
    va_end(args);
}

void Centre(int row, int colour, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Column -1 asks for a centred line.
    AddFormatted(row, -1, colour, format, args);
    va_end(args);
}

// Numbers outside 1 to 10 are ignored: {1, 9, 12} enables F1 and F9.
void Keys(std::initializer_list<int> keys) {
    unsigned mask = 0;
    for (int k : keys)
        if (k >= 1 && k <= 10) mask |= F(k);
    KeyMask(mask);
}

// Replaces the state of all ten keys: F(9) alone passes 1 for the ninth and 0 for the other nine,
// so keys cannot be added by a second call.
void KeyMask(unsigned mask) {
    int f[11];
    for (int k = 1; k <= 10; ++k) f[k - 1] = (mask & F(k)) ? 1 : 0;
    SetLskEnables(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], -1);
}

// Empties the entry field and takes the front end back; the page table is left alone, since it is
// filled only once.
void ResetCommunicator() {
    std::memset(&EntryField, 0, sizeof EntryField);
    InstallCommunicator();
}

} // namespace qorm
