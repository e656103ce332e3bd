/*
 * Checks the message queue, the popup that announces a message and the delayed reply, which feed
 * one another. QueueMessage stores a message and arms PopupMessage, PopupTimingStep opens page 99
 * and later returns to the page before it, and ReplyTimingStep queues a reply that is due and
 * hands back its action code. The tests step both timing functions by hand, one call to a cycle,
 * and compare the number of calls exactly, so a counter that ends one cycle earlier or later fails
 * them.
 */
#include <cstring>
#include <string>

#include "device_env.h"
#include "engine/device/actions.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"

namespace {

class MessagesTest : public DeviceEnv {};

TEST_F(MessagesTest, EmptyFirstLinePopsUpButIsNotQueued) {
    // The return value is the number of messages now stored, so 0 says that nothing was queued,
    // yet the popup is armed and shows the second line.
    EXPECT_EQ(QueueMessage(0, "", "Request Sent", "", 0, 0, 0), 0);
    EXPECT_EQ(MessageQueue.count, 0);
    EXPECT_EQ(PopupMessage.pending, 1);
    PopupTimingStep();
    EXPECT_EQ(Pages.PageId, 99);
    EXPECT_TRUE(Shows("Request Sent"));
}

TEST_F(MessagesTest, The129thMessageIsRefused) {
    for (int i = 1; i <= 128; ++i) ASSERT_EQ(QueueMessage(0, "M", "", "", 0, 0, 0), i);
    EXPECT_EQ(LogText().find("Message Buffer Full!"), std::string::npos);
    QueueMessage(0, "ONE MORE", "", "", 0, 0, 0);
    EXPECT_EQ(MessageQueue.count, 128);
    EXPECT_NE(LogText().find("Message Buffer Full!"), std::string::npos);
    // The last slot still holds its old text, so the refused message has overwritten nothing.
    EXPECT_STREQ(MessageQueue.entries[127].line1, "M");
}

TEST_F(MessagesTest, CorruptCountStartsOver) {
    // Counts of 500 and -1 are both taken as an empty queue, so the next message becomes the first
    // again and the call returns 1.
    MessageQueue.count = 500;
    EXPECT_EQ(QueueMessage(0, "A", "", "", 0, 0, 0), 1);
    MessageQueue.count = -1;
    EXPECT_EQ(QueueMessage(0, "B", "", "", 0, 0, 0), 1);
}

TEST_F(MessagesTest, StoredLinesDoubleAmpersandsAndStayInTheirSlots) {
    QueueMessage(0, "A&B", std::string(200, 'x').c_str(), "", 0, 0, 0);
    EXPECT_STREQ(MessageQueue.entries[0].line1, "A&&B");
    // Of the 200 characters 127 are kept, which with the terminator makes 128 bytes.
    EXPECT_EQ(std::string(MessageQueue.entries[0].line2).size(), 127u);
    EXPECT_EQ(std::string(MessageQueue.entries[0].stamp), std::string(Times.DateText) + " " + Times.TimeText);
    // "a&&" needs four bytes with its terminator. Only three are given, so the pair is left out
    // whole.
    char out[3];
    DoubleAmpersands("a&b", out, sizeof out);
    EXPECT_STREQ(out, "a");   // never half an escaped pair
}

TEST_F(MessagesTest, MsgLampFollowsUnreadMessages) {
    // A type 2 message is stored as already read, so it never lights the lamp.
    QueueMessage(2, "READ AT ONCE", "", "", 0, 9999, 0);
    EXPECT_EQ(MsgLampWanted(), 0);
    QueueMessage(0, "UNREAD", "", "", 0, 0, 0);
    EXPECT_EQ(MsgLampWanted(), 1);
    DeviceShell.EmergencyDeclared = 1;
    EXPECT_EQ(MsgLampWanted(), 0);
    DeviceShell.EmergencyDeclared = 0;
    // Reading it on page 98 puts the lamp out.
    Pages.DeviceOn = 1;
    // viewed counts from 0, so 1 is the second message, the one that is still unread.
    MessageQueue.viewed = 1;
    SetPage(98);
    RenderPage();
    EXPECT_TRUE(Shows("NEW"));
    EXPECT_EQ(Row(5).rfind("UNREAD", 0), 0u) << Row(5);
    EXPECT_EQ(MsgLampWanted(), 0);
    MessageQueue.count = -1;   // emptied by a cancelled flight
    EXPECT_EQ(MsgLampWanted(), 0);
    RenderPage();
    EXPECT_TRUE(Shows("The Message Queue is Empty"));
}

TEST_F(MessagesTest, PopupWaitsItsDelayAndClosesAfterItsTime) {
    Pages.DeviceOn = 1;
    SetPage(23);
    QueueMessage(0, "GATE", "CHANGE", "", 5, 10, 0);
    int cycle = 0;
    // The limit of 1000 ends the loop when the popup never opens, so the test fails instead of
    // hanging.
    while (Pages.PageId != 99 && cycle < 1000) {
        PopupTimingStep();
        ++cycle;
    }
    // Each unit of delay lasts 18 cycles and one more call acts on it: 5 x 18 + 1 = 91, and for
    // the display time 10 x 18 + 1 = 181.
    EXPECT_EQ(cycle, 91);
    int shown = 0;
    while (Pages.PageId == 99 && shown < 1000) {
        PopupTimingStep();
        ++shown;
    }
    EXPECT_EQ(shown, 181);
    EXPECT_EQ(Pages.PageId, 23);
}

TEST_F(MessagesTest, UnacknowledgedPopupOfType0IsTakenAtOnce) {
    Pages.DeviceOn = 1;
    SetPage(23);
    SetLskActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);   // the page allows code 1
    // With code 1 allowed on the page, a single step acknowledges the message and page 23 stays.
    // The type 2 message further down has the same 9999 but remains open until its key is pressed.
    QueueMessage(0, "FYI", "", "", 0, 9999, 0);
    PopupTimingStep();
    EXPECT_EQ(Pages.PageId, 23);
    EXPECT_EQ(PopupMessage.pending, 0);
}

TEST_F(MessagesTest, QueuePageStopsAtBothEnds) {
    for (int i = 0; i < 3; ++i) QueueMessage(0, "M", "", "", 0, 0, 0);
    Pages.DeviceOn = 1;
    SetPage(98);
    MessageQueue.viewed = 2;
    // Code 101 moves towards the newest message and 102 towards the oldest. At either end the
    // index stays where it is.
    D(101);
    EXPECT_EQ(MessageQueue.viewed, 2);
    MessageQueue.viewed = 0;
    D(102);
    EXPECT_EQ(MessageQueue.viewed, 0);
    D(101);
    EXPECT_EQ(MessageQueue.viewed, 1);
}

TEST_F(MessagesTest, DueReplyIsQueuedWithItsAction) {
    ReplyDelayed(0, 3, "DIVERT", "APPROVED", 1, 0);
    int action = -1;
    int cycles = 0;
    while (action < 0 && cycles < 100) {
        action = ReplyTimingStep();
        ++cycles;
    }
    // A delay of 1 is 18 cycles plus the call that delivers the reply.
    EXPECT_EQ(cycles, 19);
    EXPECT_EQ(action, 3);
    // The first line is stored as four blanks and the reply's own first line moves down to line2.
    EXPECT_STREQ(MessageQueue.entries[0].line1, "    ");
    EXPECT_STREQ(MessageQueue.entries[0].line2, "DIVERT");
    // A reply with both lines empty is dropped at its first step: it gives no action and is no
    // longer pending.
    ReplyDelayed(0, 1, "", "", 0, 0);
    EXPECT_EQ(ReplyTimingStep(), -1);
    EXPECT_EQ(DelayedReply.pending, 0);
}

TEST_F(MessagesTest, AcknowledgePopupStaysUntilR6) {
    Pages.DeviceOn = 1;
    SetPage(23);
    QueueMessage(2, "CLEARANCE", "CLIMB FL240", "", 0, 9999, 0);
    EXPECT_EQ(MessageQueue.entries[0].unread, 0);
    PopupTimingStep();
    ASSERT_EQ(Pages.PageId, 99);
    EXPECT_EQ(Row(12), "ACKNOWLEDGE>");
    EXPECT_EQ(Row(4), "CLEARANCE");
    // Indexes 0 to 5 are the left keys and 6 to 11 the right ones, so 11 is R6, the only key with
    // a code while the popup waits.
    for (int k = 0; k < LskCount; ++k) EXPECT_EQ(Pages.LskActionMap.lsk[k], k == 11 ? 1 : 0) << k;
    for (int i = 0; i < 5000; ++i) PopupTimingStep();
    EXPECT_EQ(Pages.PageId, 99);
    D(Pages.LskActionMap.lsk[11]);
    EXPECT_EQ(Pages.PageId, 23);
    EXPECT_EQ(PopupMessage.pending, 0);
    EXPECT_EQ(PopupMessage.shown, 0);
}

TEST_F(MessagesTest, PopupPrevOpensTheQueueAndTheTimerStillReturns) {
    Pages.DeviceOn = 1;
    SetPage(23);
    QueueMessage(0, "OLD", "", "", 0, 0, 0);
    QueueMessage(0, "GATE", "CHANGE", "", 0, 1, 0);
    PopupTimingStep();
    ASSERT_EQ(Pages.PageId, 99);
    EXPECT_EQ(Pages.LskActionMap.lsk[5], 9);
    EXPECT_EQ(Pages.LskActionMap.slots[1], 102);
    // PREV leaves the popup for the queue page but does not end it. pending stays 1, and after 18
    // + 1 further steps the timer returns to page 23 even though page 98 is showing.
    D(102);
    EXPECT_EQ(Pages.PageId, 98);
    EXPECT_EQ(MessageQueue.viewed, 1);
    EXPECT_EQ(PopupMessage.pending, 1);
    for (int i = 0; i < 19; ++i) PopupTimingStep();
    EXPECT_EQ(Pages.PageId, 23);
}

TEST_F(MessagesTest, QueuePageCounterFollowsALeftOverViewedIndex) {
    MessageQueue.count = -1;   // emptied at the gate
    MessageQueue.viewed = -1;
    QueueMessage(0, "FIRST", "", "", 0, 0, 0);
    QueueMessage(0, "SECOND", "", "", 0, 0, 0);
    Pages.DeviceOn = 1;
    SetPage(98);
    RenderPage();
    // The left-over -1 is replaced by the index of the newest message. The index counts from 0 and
    // the header from 1, so 1 is shown as 2/2.
    EXPECT_EQ(MessageQueue.viewed, 1);
    EXPECT_NE(Row(0).find("2/2"), std::string::npos) << Row(0);
    EXPECT_EQ(Row(5).rfind("SECOND", 0), 0u) << Row(5);
}

TEST_F(MessagesTest, ReplyWithWeatherTextUsesItAsTheThirdLine) {
    ReplyDelayed(1, 12, "WX KSEA", "VIS 10", 0, 0);
    std::strcpy(DelayedReply.extra, "RWY 16L OPEN");
    EXPECT_EQ(ReplyTimingStep(), 12);
    EXPECT_STREQ(MessageQueue.entries[0].line1, "WX KSEA");
    EXPECT_STREQ(MessageQueue.entries[0].line3, "RWY 16L OPEN");
    // The text is used up when the reply is delivered, so the next reply does not carry it along.
    EXPECT_STREQ(DelayedReply.extra, "");
    EXPECT_EQ(PopupMessage.popupCode, 9999);
}

} // namespace
