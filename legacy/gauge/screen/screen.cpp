// The text screen's item list, keys and lamps, header, check-list block,
// fault response and request slots.
#include "legacy/gauge/screen/screen.h"

#include <cstdio>
#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/common/config.h"
#include "legacy/common/timetext.h"
#include "legacy/gauge/screen/sim.h"

namespace legacy {

// Holds the text screen as data: pages append items to one fixed list, set key enables and post
// requests into single slots, and others paint the list or run the slots later. A page normally
// starts with ClearScreen or DrawHeader, since an add goes after whatever is already listed. Texts
// are copied and cut on the way in, so callers may reuse their buffers at once. The list, slots,
// fault line and check list are plain globals, which ResetScreen puts back together.
CommScreen Screen = {{}, 0, ScreenItemMax, 0, 0, 0, {}, 0, 0};
MessageSlot Message;
UplinkSlot Uplink;
MusicStopSlot MusicStop;
FaultLineState FaultLine;
Checklist CurrentChecklist;

namespace {

// The output buffer must hold 41 characters. The result is always terminated, and a null text
// becomes an empty line.
void CopyLine(char* out, const char* text) {
    std::snprintf(out, ScreenTextSize, "%s", text ? text : "");
}

} // namespace

// Red goes in the lowest byte: class 3 gives 0x002828DC. Negative classes also get the default
// green here, so hiding an item is up to whoever paints it.
uint32_t ClassColour(int colourClass) {
    auto rgb = [](uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); };
    switch (colourClass) {
    case 1: return rgb(220, 220, 220);
    case 2: return rgb(96, 96, 220);
    case 3: return rgb(220, 40, 40);
    case 4: return rgb(90, 90, 90);
    default: return rgb(40, 220, 40);
    }
}

void ResetScreen() {
    Screen = CommScreen{};
    // The value-initialised screen has capacity 0, at which AddDisplayText would drop every item.
    Screen.Capacity = ScreenItemMax;
    Message = MessageSlot{};
    Uplink = UplinkSlot{};
    MusicStop = MusicStopSlot{};
    FaultLine = FaultLineState{};
    CurrentChecklist = Checklist{};
}

void ClearScreen(int page) {
    Screen.ItemCount = 0;
    Screen.PageNumber = page;
}

// Hides the row's items instead of removing them, so they still take up list slots until the next
// ClearScreen.
void ClearRow(int row) {
    for (int i = 0; i < Screen.ItemCount && i < ScreenItemMax; ++i) {
        if (Screen.Items[i].Row == row) Screen.Items[i].Class = ClassHidden;
    }
}

void AddDisplayText(int row, int column, const char* text, int colourClass) {
    // The smaller limit wins, so a Capacity set above 64 can never lead to a write past the array.
    const int capacity = Screen.Capacity < ScreenItemMax ? Screen.Capacity : ScreenItemMax;
    if (Screen.ItemCount >= capacity || Screen.ItemCount < 0) return;
    ScreenItem& item = Screen.Items[Screen.ItemCount];
    CopyLine(item.Text, text);   // a longer text is cut to one screen line
    // Measured after the cut, so the column is never negative: "Notice" starts at (40 - 6) / 2 =
    // 17 and a full 40-character line at 0.
    if (column == -1) column = (ScreenColumns - static_cast<int>(std::strlen(item.Text))) / 2;
    item.Row = row;
    item.Column = column;
    item.Class = colourClass;
    ++Screen.ItemCount;
}

void AddPlainText(int row, int column, const char* text) { AddDisplayText(row, column, text, ClassGreen); }

void SetLskEnables(int k1, int k2, int k3, int k4, int k5, int k6, int k7, int k8, int k9, int k10, int k11) {
    const int keys[KeyCount] = {k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11};
    for (int i = 0; i < KeyCount; ++i) {
        if (keys[i] == 0 || keys[i] == 1) Screen.KeyEnable[i] = keys[i];
    }
    Screen.LampRefresh = 1;
}

namespace {

// Follows only the first link of each element. Element 0 is the first itself; a chain that is too
// short or a negative n gives null, and the flag setters then do nothing.
panel::ElementHeader* NthElement(panel::ElementHeader* first, int n) {
    panel::ElementHeader* e = first;
    for (int i = 0; e && i < n; ++i) e = e->next ? e->next[0] : nullptr;
    return n >= 0 ? e : nullptr;
}

} // namespace

void SetElementFlags(panel::ElementHeader* first, int n, uint32_t flags) {
    if (panel::ElementHeader* e = NthElement(first, n)) e->imageFlags |= flags;
}

void ClearElementFlags(panel::ElementHeader* first, int n, uint32_t flags) {
    if (panel::ElementHeader* e = NthElement(first, n)) e->imageFlags &= ~flags;
}

// Each key rectangle needs its own plain function, because the click arguments do not say which
// key was hit.
#define KEY_CLICK(n) \
    int KeyClick##n(panel::PixPoint*, uint32_t) { \
        D(n); \
        return 0; \
    }
KEY_CLICK(1)
KEY_CLICK(2)
KEY_CLICK(3)
KEY_CLICK(4)
KEY_CLICK(5)
KEY_CLICK(6)
KEY_CLICK(7)
KEY_CLICK(8)
KEY_CLICK(9)
KEY_CLICK(10)
KEY_CLICK(11)
#undef KEY_CLICK

int ToggleKeyboardCapture(panel::PixPoint*, uint32_t) {
    if (ModuleLinked == 1) {
        Screen.KeyboardCapture = !Screen.KeyboardCapture;
        KeyboardAcquireRequest = Screen.KeyboardCapture;
        Screen.LampRefresh = 1;
    }
    return 0;
}

void DrawHeader(int, const char* title, int page) {
    ClearScreen(page);
    int year = 0, day = 0, hour = 0, minute = 0, fifth = 0;
    GetDateTime(&year, &day, &hour, &minute, &fifth);
    GetTimeText(year, day, hour, minute);
    char line[ScreenTextSize];
    CopyLine(line, title);
    // One column right of centre: "Message" has 7 characters, so it starts at 16 + 1 = 17.
    AddDisplayText(0, (ScreenColumns - static_cast<int>(std::strlen(line))) / 2 + 1, line, ClassWhite);
    AddPlainText(0, 1, DateText);
    AddPlainText(0, 31, TimeText);
    if (Profile.DebugMode > 0 && FaultLine.ActiveCode > 0) {
        char text[96];
        std::snprintf(text, sizeof text, "Cd=%d Mn=%d, Ct=%d RI=%d F=%d T=%d", FaultLine.ActiveCode,
                      FaultLine.FaultMinute, FaultLine.FlightMinute, FaultLine.ResponseIndex,
                      FaultLine.ResponseActive, FaultLine.ResponseTimer);
        AddDisplayText(1, -1, text, ClassRed);
    }
    if (FaultLine.DisplayCode != 0 && Profile.ShowFault != 0) {
        char text[64];
        if (FaultLine.DisplayCode == 1) std::snprintf(text, sizeof text, "<< Fault %d >>", FaultLine.ActiveCode);
        else std::snprintf(text, sizeof text, "Code %d Fault %d", FaultLine.DisplayCode, FaultLine.ActiveCode);
        AddDisplayText(1, -1, text, ClassRed);
    }
}

void DrawChecklist(int firstRow, int rowCount, int column) {
    CurrentChecklist.Blocking = 0;
    // Earlier lines in the block are hidden first, so the list can be redrawn on a page without
    // old text showing through.
    for (int r = firstRow; r < firstRow + rowCount; ++r) ClearRow(r);
    const int count = CurrentChecklist.Count < ChecklistMax ? CurrentChecklist.Count : ChecklistMax;
    for (int i = 0; i < count && i < rowCount; ++i) {
        const ChecklistLine& line = CurrentChecklist.Lines[i];
        AddDisplayText(firstRow + i, column, line.Text, ClassWhite);
        if (line.Severity > 0) CurrentChecklist.Blocking = 1;
    }
}

// Looks up the response for ActiveCode by comparing it with each row's Code without its last
// digit. Codes from 400 up are first rounded down to the hundred, so 437 looks for 400 and matches
// rows 4000 to 4009. The loop does not stop at a match, so the last matching row wins. With no
// match the index stays -1 and ResponseLimit keeps its former value.
void SelectFaultResponse() {
    FaultLine.ResponseIndex = -1;
    FaultLine.ResponseActive = 0;
    int key = FaultLine.ActiveCode;
    if (key >= 400) key = key / 100 * 100;
    for (const FailureRow& row : FailureTable) {
        if (row.Code / 10 == key) {
            FaultLine.ResponseIndex = row.Response;
            FaultLine.ResponseLimit = row.Limit;
        }
        // Response 20 has a variant, 21, for engine types 1 and 5.
        if (FaultLine.ResponseIndex == 20 && (Aircraft.EngineType == 1 || Aircraft.EngineType == 5)) {
            FaultLine.ResponseIndex = 21;
        }
    }
}

void QueueMessage(const char* title, const char* line1, const char* line2, int delaySeconds, int holdCode) {
    CopyLine(Message.Title, title);
    CopyLine(Message.Line1, line1);
    CopyLine(Message.Line2, line2);
    Message.DelaySeconds = delaySeconds;
    Message.HoldCode = holdCode;
    Message.Pending = 1;
}

// Counter is not touched here; DispatchUplinkStep zeroes it on delivery, so a post into an empty
// slot starts from 0.
void ScheduleUplink(int type, const char* line1, const char* line2, int delaySeconds, int value) {
    Uplink.Type = type;
    CopyLine(Uplink.Line1, line1);
    CopyLine(Uplink.Line2, line2);
    Uplink.DelaySeconds = delaySeconds;
    Uplink.Value = value;
    Uplink.Pending = 1;
}

// Takes frames, unlike the two posts above, which take seconds: at 18 frames a second, 5 seconds
// is 90.
void StopMusicAfter(int frames) {
    MusicStop.DelayFrames = frames;
    MusicStop.Request = 1;
}

} // namespace legacy
