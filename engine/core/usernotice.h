#pragma once
// A failure the user must see: written to the program log and queued for
// the program's terminal (engine/state/usernotices.h).
#include <cstdio>

int TellUser(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Writes the queued lines to `to` (one a line) and empties the queue; the
// number written.
int FlushUserNotices(FILE* to);
// Files a reader refuses (platform/win/textfile.h) are told with TellUser:
// the default from the program's start, and again after a dialog's own.
void TellRefusalsToUser();
