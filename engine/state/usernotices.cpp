/*
 * Holds the notice queue; a reset discards waiting lines and both counters.
 */
#include "engine/state/usernotices.h"

#include <cstring>

UserNoticeState UserNotices;

void ResetUserNotices() { std::memset(&UserNotices, 0, sizeof UserNotices); }
