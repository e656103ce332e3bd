#pragma once
// The communicator's screen and page engine: a 12-row, 40-column text
// screen built as the engine's display list, the function-key enables, the
// refresh and dirty flags the frame reads, and the page table.
//
// Each page is one builder (a pure function of the engine state that fills
// the item list) and one action routine, registered together. A page file
// registers its own rows, so page groups live in their own .cpp files:
//
//     namespace {
//     const qorm::PageRow Rows[] = {{23, DrawFlightStatus, nullptr}, ...};
//     const qorm::PageRegistration Registered(Rows);
//     }
//
// A null action leaves the code to the engine's action for that page.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "engine/device/display.h"
#include "engine/state/device.h"

namespace qorm {

constexpr int CommRows = 12;
constexpr int CommColumns = 40;
constexpr int CommItemMax = DisplayItemMax;        // a 65th item is dropped
constexpr int CommTextMax = DisplayTextSize - 1;   // longer texts are cut
constexpr int FirstPage = -3;
constexpr int LastPage = 68;
constexpr int PopupScreen = 78;                    // no number is shown for it
constexpr int ShownScreenMax = 77;

// The screen: the engine's display list, each item a DisplayItem with its
// row, computed column, requested column (mode: -1 centred), text and
// colour. ScreenNumber is the list's page field.
inline DisplayListState& CommScreen = DisplayList;
inline int32_t& ScreenNumber = DisplayList.page;
// The communicator's power: the engine's device switch, toggled by D(11).
inline int32_t& CommPower = Pages.DeviceOn;
// Flags 1..10 enable F1..F10 (index 0 unused), 11 the power lamp; set
// through SetLskEnables, which raises KeysChanged.
inline int32_t (&KeyEnableFlags)[ActionFlagCount + 1] = Pages.ActionEnable;
inline int32_t& KeysChanged = Pages.KeyMapsChanged;
// 1 on a live page: the frame renders it again every 19th update.
inline int32_t& PageRefreshFlag = Pages.RefreshCountdown;
// Raised by every render; the frame repaints and clears it.
inline int32_t& ScreenDirtyFlag = Pages.DisplayChanged;
// The pop-up: PopupMessage.shown, .returnPage and .popupCode (9999 must be
// acknowledged) of engine/state/device.h.

// The airport entry field of page 54: four positions typed at cursor 0..3.
constexpr int EntryFieldSize = 12;
struct EntryFieldState {
    char Text[EntryFieldSize];   // stays terminated at its end
    int32_t Cursor;              // 0..3
    int32_t Choice;              // letter-choice index within a group
    char Message[DisplayTextSize];   // shown under the field ("" none)
};
// The seven character groups of the entry page's F1..F7.
constexpr int CharacterGroupCount = 7;
extern const char* const CharacterGroups[CharacterGroupCount];
extern EntryFieldState EntryField;

// ---------------------------------------------------------------- page table

using PageBuilder = void (*)();
using PageActionRoutine = void (*)(int code);

struct PageRow {
    int page;                  // FirstPage..LastPage
    PageBuilder draw;
    PageActionRoutine action;  // null: the engine's action for the page
};

// Registers a file's rows at start-up; the first row for a page wins, a
// second is counted in DuplicatePageRows.
class PageRegistration {
public:
    template <std::size_t N>
    explicit PageRegistration(const PageRow (&rows)[N]) : PageRegistration(rows, static_cast<int>(N)) {}
    PageRegistration(const PageRow* rows, int count);
};
const PageRow* FindPage(int page);
extern int DuplicatePageRows;

// ---------------------------------------------------------------- engine

// Rebuilds the screen of the current page (through the engine's guarded
// RenderPage with the communicator installed as its front end).
void RenderPage();
// The drawing itself: power, pop-up, page range, builder, dirty flag.
void RenderOnce();
// Makes the communicator the engine's front end (renderer, page actions,
// pop-up, 40-column centring).
void InstallCommunicator();
// Starts a page with the title line (date, title, zulu time) and the fault
// line.
void DrawPageHeader(const char* title, int screen);
// Hides every item already on the row.
void ClearLineColours(int row);
// The pop-up of a queued message.
void DrawCommMessage(int popupCode, const char* line1, const char* line2, const char* line3);

// ---------------------------------------------------------------- page helpers

// A formatted item (col -1 centres); the text is cut at 39 characters.
void Text(int row, int column, int colour, const char* format, ...) __attribute__((format(printf, 4, 5)));
// A formatted item centred on the row.
void Centre(int row, int colour, const char* format, ...) __attribute__((format(printf, 3, 4)));
// The page's keys: those listed (1..10) are enabled, the other of F1..F10
// disabled; the power flag is kept.
void Keys(std::initializer_list<int> keys);
// Keys as a mask: bit n enables Fn.
void KeyMask(unsigned mask);
constexpr unsigned F(int n) { return 1u << n; }
// Live (1) or static (0) page.
inline void Live(int live) { PageRefreshFlag = live; }

// Back to the state of a fresh load (tests).
void ResetCommunicator();

} // namespace qorm
