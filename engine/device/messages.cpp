/*
 * Keeps one pop-up message, a queue of received messages and one delayed reply, and draws the
 * pages that show them. QueueMessage fills the pop-up record and appends to the queue;
 * PopupTimingStep then waits out the delay, has the message drawn over the current page and later
 * brings that page back. ReplyDelayed stores a reply, which ReplyTimingStep hands to QueueMessage
 * when it is due. Both steps count their own calls and multiply seconds by 18, so the times hold
 * only if they run about 18 times a second.
 */
#include "engine/device/messages.h"

#include <cstdio>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/device/actions.h"
#include "engine/device/display.h"
#include "engine/device/frontend.h"
#include "engine/device/pages.h"
#include "engine/groundops/sounds.h"
#include "engine/state/device.h"
#include "engine/state/timeinfo.h"

// Existing pairs are doubled as well, unlike in ManifestDescription: "A&&B" becomes "A&&&&B". Null
// text gives an empty string.
void DoubleAmpersands(const char* text, char* out, int size) {
    if (size <= 0) return;
    int n = 0;
    for (const char* p = text ? text : ""; *p && n < size - 1; ++p) {
        if (*p == '&') {
            if (n + 2 > size - 1) break;   // never half a pair
            out[n++] = '&';
        }
        out[n++] = *p;
    }
    out[n] = '\0';
}

int QueueMessage(int type, const char* line1, const char* line2, const char* line3, int delaySeconds,
                 int popupCode, int sound) {
    if (!line1) line1 = "";
    if (!line2) line2 = "";
    if (!line3) line3 = "";
    // There is one pop-up record, so a new message replaces one still waiting to be shown; the
    // earlier one can still be read in the queue if it was stored there.
    CurrentMessageState& m = PopupMessage;
    DoubleAmpersands(line1, m.line1, sizeof m.line1);
    DoubleAmpersands(line2, m.line2, sizeof m.line2);
    DoubleAmpersands(line3, m.line3, sizeof m.line3);
    m.pending = 1;
    m.delay = delaySeconds;
    m.popupCode = popupCode;
    m.sound = sound;
    // Type 2 is the kind the user must acknowledge, and for that reason it is queued below as
    // already read.
    m.ackRequired = type == 2 ? 1 : 0;
    if (!line1[0]) return 0;

    MessageQueueState& q = MessageQueue;
    // A count out of range would index outside entries, so the queue starts again from empty.
    if (q.count < 0 || q.count > MessageQueueCapacity) q.count = 0;
    int year = 0, day = 0, hour = 0, minute = 0, seconds = 0;
    GetDateTime(&year, &day, &hour, &minute, &seconds);
    // Prepares the date and time texts that the stamp below is built from.
    GetTimeText(year, day, hour, minute);

    LogF("Message from Dispatch: %s %s %s - T:%d A:%d PD1:%d PD2:%d", line1, line2, line3, type, sound,
         delaySeconds, popupCode);
    // A full queue keeps its old entries and drops the new one, though the pop-up already holds
    // it.
    if (q.count >= MessageQueueCapacity) {
        LogMessage("Message Buffer Full!");
        return q.count;
    }
    // The count is also the index of the next free slot and grows once the entry is filled.
    QueuedMessage& e = q.entries[q.count];
    scpy(e.stamp, sizeof e.stamp, Times.DateText);
    BoundedCat(e.stamp, sizeof e.stamp, " ");
    BoundedCat(e.stamp, sizeof e.stamp, Times.TimeText);
    DoubleAmpersands(line1, e.line1, sizeof e.line1);
    DoubleAmpersands(line2, e.line2, sizeof e.line2);
    DoubleAmpersands(line3, e.line3, sizeof e.line3);
    e.unread = type == 2 ? 0 : 1;
    return ++q.count;
}

void DrawMessagePage(int popupCode, const char* line1, const char* line2, const char* line3) {
    // A front end with its own drawing takes over completely: the page change, the shown flag and
    // the alert below are skipped.
    if (FrontEnd && FrontEnd->drawMessage) {
        FrontEnd->drawMessage(popupCode, line1, line2, line3);
        return;
    }
    CurrentMessageState& m = PopupMessage;
    // Code 9999 with acknowledgement offers R6 alone. Other codes offer L6 to return and key code
    // 102 to open the queue. SetOnlyLsk counts from 0, so 11 is the key AddLskText calls 12.
    if (popupCode == 9999 && m.ackRequired) {
        ClearScreen(0);
        HeaderLine(MessageQueue.viewed + 1, MessageQueue.count + 1, "Message", 99);
        AddLskText(12, 0, "ACKNOWLEDGE>", ColourGreen);
        SetOnlyLsk(11, 1);
        SetOnlyFunctionKeys(1);
    } else if (popupCode != 9999) {
        ClearScreen(0);
        SetOnlyLsk(5, 9);
        SetKeyActions(0, 102, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    }
    AddDisplayItem(4, -1, 1, line1, ColourGreen);
    AddDisplayItem(5, -1, 1, line2, ColourGreen);
    AddDisplayItem(6, -1, 1, line3, ColourGreen);
    SetPage(99);
    Pages.RefreshCountdown = 1;
    m.shown = 1;
    Pages.DisplayChanged = 1;
    if (m.sound == 1) PlayAlert();
    if (popupCode == 9999 && m.ackRequired == 0) D(1);
}

void ReplyDelayed(int messageType, int actionCode, const char* line1, const char* line2, int delaySeconds,
                  int noAnnouncement) {
    DelayedReplyState& r = DelayedReply;
    r.pending = 1;
    scpy(r.line1, sizeof r.line1, line1 ? line1 : "");
    scpy(r.line2, sizeof r.line2, line2 ? line2 : "");
    r.type = messageType;
    r.delay = delaySeconds;
    r.action = actionCode;
    r.noAnnouncement = noAnnouncement;
    // A replacing reply waits its full delay from now.
    r.counter = 0;
}

int MsgLampWanted() {
    if (DeviceShell.EmergencyDeclared) return 0;
    // Keeps the scan inside the array if the count is too high.
    const int n = MessageQueue.count > MessageQueueCapacity ? MessageQueueCapacity : MessageQueue.count;
    for (int i = 0; i < n; ++i)
        if (MessageQueue.entries[i].unread) return 1;
    return 0;
}

void PopupTimingStep() {
    CurrentMessageState& m = PopupMessage;
    if (m.pending != 1) return;
    ++m.counter;
    if (!m.shown) {
        // A delay of 2 seconds is 36 cycles, so the message appears on the 37th.
        if (m.counter > m.delay * 18) {
            m.counter = 0;
            // If a message is already on page 99, the page remembered beneath it is kept;
            // otherwise the return would lead back to the message.
            if (Pages.PageId != 99) m.returnPage = Pages.PageId;
            DrawMessagePage(m.popupCode, m.line1, m.line2, m.line3);
        }
    } else if (m.counter > m.popupCode * 18) {
        // The pop-up code doubles as the showing time in seconds: 10 closes the page after 180
        // cycles, while 9999 leaves it up for more than two and a half hours.
        m.pending = 0;
        m.counter = 0;
        m.shown = 0;
        SetPage(m.returnPage);
        RenderPage();
    }
}

int ReplyTimingStep() {
    DelayedReplyState& r = DelayedReply;
    if (!r.pending) return -1;
    ++r.counter;
    // A reply with both lines empty is dropped, and its action code is not returned.
    if (!r.line1[0] && !r.line2[0]) {
        r.pending = 0;
        r.counter = 0;
        return -1;
    }
    if (r.counter <= r.delay * 18) return -1;
    r.counter = 0;
    if (r.extra[0]) {
        QueueMessage(r.type, r.line1, r.line2, r.extra, 0, 9999, 0);
        r.extra[0] = '\0';
    } else {
        QueueMessage(r.type, "    ", r.line1, r.line2, 0, 9999, 0);
    }
    // Action codes 11 to 16 beep and the others sound the alert; a declared emergency silences
    // both.
    if (DeviceShell.EmergencyDeclared != 1) PAS(r.action >= 11 && r.action <= 16 ? "beep2.wav" : "alert.wav", "", 0);
    r.pending = 0;
    return r.action;
}

void DrawMessageQueuePage() {
    MessageQueueState& q = MessageQueue;
    const int n = q.count > MessageQueueCapacity ? MessageQueueCapacity : q.count;
    // A viewed index left over from an emptied queue shows the newest entry,
    // and the counter says so.
    if (n > 0 && (q.viewed < 0 || q.viewed >= n)) q.viewed = n - 1;
    HeaderLine(q.viewed + 1, q.count, "Message", 98);
    if (n > 0) {
        QueuedMessage& e = q.entries[q.viewed];
        if (e.unread) {
            AddDisplayItem(2, -1, 1, "NEW", ColourWhite);
            // Drawing an entry marks it read, which also lets MsgLampWanted drop it.
            e.unread = 0;
        }
        char joined[sizeof e.line1 + sizeof e.line2 + sizeof e.line3 + 4];
        std::snprintf(joined, sizeof joined, "%s %s %s", e.line1, e.line2, e.line3);
        const int lines = SliceText(joined, 34, 0);
        AddDisplayItem(3, -1, 1, e.stamp, ColourGreen);
        // At most six slices are drawn, on rows 5 to 10; longer text is cut there.
        for (int i = 0; i < lines && i < 6 && i < SliceLines.SliceCount; ++i) {
            char line[DisplayTextSize];
            // StripCrLf edits in place, so it works on a copy of the shared slice.
            scpy(line, sizeof line, SliceLines.Lines[i]);
            StripCrLf(line);
            AddDisplayItem(5 + i, 1, 1, line, ColourGreen);
        }
    } else {
        AddDisplayItem(7, -1, 0, "The Message Queue is Empty", ColourGreen);
    }
    AddLskText(6, 0, "<RETURN", ColourGreen);
    SetOnlyLsk(5, 9);
    SetKeyActions(101, 102, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 1;
}

void MessageQueueAction(int code) {
    LogF("ACARS %d: F%d ", Pages.PageId, code);
    MessageQueueState& q = MessageQueue;
    switch (code) {
    case 101:
        if (q.viewed < q.count - 1) ++q.viewed;
        SetPage(98);
        RenderPage();
        break;
    case 102:
        if (q.viewed > 0) --q.viewed;
        SetPage(98);
        RenderPage();
        break;
    case 9:
        // Returning also cancels the pop-up, so a message still waiting its delay will not appear
        // afterwards.
        PopupMessage.pending = 0;
        PopupMessage.counter = 0;
        PopupMessage.shown = 0;
        // The return page is used before it is reset to -1.
        SetPage(FunctionKeys.MsgsReturn);
        FunctionKeys.MsgsReturn = -1;
        RenderPage();
        break;
    default: break;
    }
}

void MessagePopupAction(int code) {
    LogF("ACARS %d: F%d ", Pages.PageId, code);
    switch (code) {
    case 102:
        // Opens the queue at the newest entry.
        MessageQueue.viewed = MessageQueue.count - 1;
        SetPage(98);
        RenderPage();
        break;
    case 9:
        PopupMessage.pending = 0;
        // The counter goes back to zero so that the next message waits its whole delay.
        PopupMessage.counter = 0;
        PopupMessage.shown = 0;
        SetPage(PopupMessage.returnPage);
        RenderPage();
        break;
    default: break;
    }
}
