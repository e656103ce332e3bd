#pragma once
// Clocks. Every engine clock read goes through here. The real clock is the
// default; the virtual clock (used by simhost scenarios and tests) starts at
// a given UTC instant and moves only when advanced, so runs repeat exactly.
//
// Local time is UTC plus an offset: SKH_TZ_MINUTES (minutes east of UTC)
// when set, else the host's local zone.
#include <cstdint>
#include <ctime>
#include "platform/win/types.h"

namespace win {

uint32_t GetTickCount();                 // ms since start, wraps like Windows
uint64_t GetTickCount64();
void GetSystemTime(SystemTime* out);     // UTC
void GetLocalTime(SystemTime* out);
time_t Time();                           // seconds since the epoch, UTC
struct tm LocalTm();                     // local broken-down time, for strftime
struct tm UtcTm();

void UseVirtualClock(int64_t startUtcMs); // start the virtual clock
void AdvanceVirtualClock(int64_t ms);
void UseRealClock();
bool VirtualClockActive();
int64_t NowUtcMs();
void SetTimeZoneMinutes(int minutesEast); // overrides SKH_TZ_MINUTES
void Sleep(uint32_t ms);                  // advances the virtual clock when active

} // namespace win
