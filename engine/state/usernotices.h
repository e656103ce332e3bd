#pragma once
// Lines for the user's terminal: a failure or refusal the user must see
// besides the program log (a flight that was not logged, options that
// cannot be read). The program that owns a terminal takes them and writes
// them to stderr; a full queue keeps its first lines.
constexpr int UserNoticeMax = 8;
constexpr int UserNoticeSize = 640;

struct UserNoticeState {
    char Lines[UserNoticeMax][UserNoticeSize];
    int Count;
    int Dropped;  // lines that found the queue full
};
extern UserNoticeState UserNotices;

void ResetUserNotices();
