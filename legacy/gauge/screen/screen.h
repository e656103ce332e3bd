#pragma once
// The older gauge's 40-by-12 text screen. Pages never draw: they rebuild the
// item list (CommScreen) and the ACARS gauge's draw paints it. Also the key
// enables and lamps, the page header with its fault line, the check-list
// block, the three request slots and the value texts pages print.
#include <cstdint>

#include "legacy/common/failuretable.h"
#include "platform/panel/gauge.h"

namespace legacy {

constexpr int ScreenColumns = 40;
constexpr int ScreenRows = 12;
constexpr int ScreenItemMax = 64;
constexpr int ScreenTextSize = 41;   // one screen line
constexpr int KeyCount = 11;         // key 11 is the power key

// Colour classes; any negative class is hidden, 5 and above draw as 0.
constexpr int ClassGreen = 0;
constexpr int ClassWhite = 1;
constexpr int ClassBlue = 2;
constexpr int ClassRed = 3;
constexpr int ClassGrey = 4;
constexpr int ClassHidden = -1;
// RGB of a class as 0x00BBGGRR (the Windows COLORREF order).
uint32_t ClassColour(int colourClass);

struct ScreenItem {
    int32_t Row;
    int32_t Column;
    int32_t Class;
    char Text[ScreenTextSize];
};

struct CommScreen {
    ScreenItem Items[ScreenItemMax];
    int32_t ItemCount;
    int32_t Capacity;          // 64; the add operations compare against it
    int32_t PageNumber;        // set by ClearScreen; drawn when 0..61
    int32_t Dirty;             // set by every render; the draw clears it
    int32_t Live;              // 1: re-rendered every 19th draw
    int32_t KeyEnable[KeyCount];   // keys 1..11 at 0..10
    int32_t LampRefresh;
    int32_t KeyboardCapture;
};
extern CommScreen Screen;

// Request slots; a new post overwrites the old one.
struct MessageSlot {
    int32_t Pending;
    int32_t Shown;
    int32_t Counter;     // frames
    int32_t SavedPage;
    char Title[ScreenTextSize];
    char Line1[ScreenTextSize];
    char Line2[ScreenTextSize];
    int32_t DelaySeconds;
    int32_t HoldCode;    // seconds shown, or 9999 until acknowledged
};
struct UplinkSlot {
    int32_t Pending;
    int32_t Counter;
    int32_t Type;        // 0..6
    char Line1[ScreenTextSize];
    char Line2[ScreenTextSize];
    int32_t DelaySeconds;
    int32_t Value;
};
struct MusicStopSlot {
    int32_t Request;
    int32_t DelayFrames;
};
extern MessageSlot Message;
extern UplinkSlot Uplink;
extern MusicStopSlot MusicStop;
constexpr int HoldUntilAcknowledged = 9999;

// What the fault line shows; owned by the fault logic.
struct FaultLineState {
    int32_t ActiveCode;
    int32_t FaultMinute;
    int32_t FlightMinute;
    int32_t ResponseIndex;
    int32_t ResponseActive;
    int32_t ResponseTimer;
    int32_t ResponseLimit;
    int32_t DisplayCode;
};
extern FaultLineState FaultLine;

// The schedulable failures (their names are screen lines).
static_assert(FailureNameSize == ScreenTextSize);

// Everything above back to its load state (capacity 64).
void ResetScreen();

// ---------------------------------------------------------------- items
void ClearScreen(int page);
void ClearRow(int row);
// Column -1 centres: (40 - length) / 2. A full list drops the item; a text
// over 40 characters is cut to 40.
void AddPlainText(int row, int column, const char* text);
void AddDisplayText(int row, int column, const char* text, int colourClass);

// ---------------------------------------------------------------- keys and lamps
// 0 off, 1 on, anything else unchanged; always asks for a lamp refresh.
void SetLskEnables(int k1, int k2, int k3, int k4, int k5, int k6, int k7, int k8, int k9, int k10, int k11);
void SetElementFlags(panel::ElementHeader* first, int n, uint32_t flags);
void ClearElementFlags(panel::ElementHeader* first, int n, uint32_t flags);
// Click handlers of the key rectangles: call the key handler D(n); 0.
int KeyClick1(panel::PixPoint* relative, uint32_t mouseFlags);
int KeyClick2(panel::PixPoint* relative, uint32_t mouseFlags);
int KeyClick3(panel::PixPoint* relative, uint32_t mouseFlags);
int KeyClick4(panel::PixPoint* relative, uint32_t mouseFlags);
int KeyClick5(panel::PixPoint* relative, uint32_t mouseFlags);
int KeyClick6(panel::PixPoint* relative, uint32_t mouseFlags);
int KeyClick7(panel::PixPoint* relative, uint32_t mouseFlags);
int KeyClick8(panel::PixPoint* relative, uint32_t mouseFlags);
int KeyClick9(panel::PixPoint* relative, uint32_t mouseFlags);
int KeyClick10(panel::PixPoint* relative, uint32_t mouseFlags);
int KeyClick11(panel::PixPoint* relative, uint32_t mouseFlags);
int ToggleKeyboardCapture(panel::PixPoint* relative, uint32_t mouseFlags);

// What the screen uses of its neighbours: the key handler D (key 1..11),
// the module-linked flag (the monitor sets it when the module answers its
// link check) and the keyboard-acquire request of the keyboard capture.
// Defined by their owners.
void D(int key);
extern int32_t ModuleLinked;
extern int32_t KeyboardAcquireRequest;

// ---------------------------------------------------------------- header and blocks
void DrawHeader(int ignored, const char* title, int page);
// The check list the ready checks build: lines with a severity each.
constexpr int ChecklistMax = 40;
struct ChecklistLine {
    char Text[ScreenTextSize];
    int32_t Severity;
};
struct Checklist {
    ChecklistLine Lines[ChecklistMax];
    int32_t Count;
    int32_t Blocking;    // set by DrawChecklist when a drawn line's severity is > 0
};
extern Checklist CurrentChecklist;
void DrawChecklist(int firstRow, int rowCount, int column);
void SelectFaultResponse();

// ---------------------------------------------------------------- request slots
void QueueMessage(const char* title, const char* line1, const char* line2, int delaySeconds, int holdCode);
void ScheduleUplink(int type, const char* line1, const char* line2, int delaySeconds, int value);
void StopMusicAfter(int frames);

// The monitor's per-frame work on the slots (18 frames a second): the
// message shown after its delay and taken down after its hold time, and the
// uplink delivered after its delay as a message with the alert sound and
// the uplink's own action.
constexpr int FramesPerSecond = 18;
void DispatchMessageStep();
void DispatchUplinkStep();
// Neighbours these use: the sound player and the uplink actions (defined
// by their owners).
int PAS(const char* name, int data, int flags);
void UplinkAction(int type, int value);

} // namespace legacy

// The value texts (MakeUpper, DisplayWeight, DisplaySpeed, DisplayFuel) are
// shared with the paperwork.
#include "legacy/common/timetext.h"
