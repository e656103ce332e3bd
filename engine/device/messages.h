#pragma once
// The dispatch message queue, the message pop-up (page 99), the queue page
// (98) and the delayed reply as the device sees them.

// Makes the message current for the pop-up and queues it. The new count,
// or 0 when line1 is empty (such a message still pops up, unqueued).
int QueueMessage(int type, const char* line1, const char* line2, const char* line3, int delaySeconds,
                 int popupCode, int sound);
// Shows the current message as page 99.
void DrawMessagePage(int popupCode, const char* line1, const char* line2, const char* line3);
// Schedules a reply; a pending one is replaced.
void ReplyDelayed(int messageType, int actionCode, const char* line1, const char* line2, int delaySeconds,
                  int noAnnouncement);
// 1 while a queued message is unread and no emergency is declared.
int MsgLampWanted();

// The flight monitor's per-cycle steps: the pop-up's wait and showing time,
// and the reply's delay. The reply step returns the action code of a reply
// queued this cycle (the monitor carries it out), else -1.
void PopupTimingStep();
int ReplyTimingStep();

// Doubles every "&" of text into out (size bytes, always terminated).
void DoubleAmpersands(const char* text, char* out, int size);
