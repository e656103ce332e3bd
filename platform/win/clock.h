#pragma once
// Clocks. Every engine clock read goes through here. The real clock is the
// default; the virtual clock (used by simhost scenarios and tests) starts at
// a given UTC instant and moves only when advanced, so runs repeat exactly.
//
// Local time is UTC plus an offset: SetTimeZoneMinutes, else SKH_TZ_MINUTES
// (minutes east of UTC), else the host's local zone at that instant (also
// for the virtual clock).
//
// GetTickCount counts from the process start on the real clock, and from
// VirtualTickBase at the virtual clock's start, so a scenario sees the same
// tick values on every run.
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
void ClearTimeZoneOverride();             // back to SKH_TZ_MINUTES or the host zone
bool TimeZoneOverride(int* minutesEast);  // true while SetTimeZoneMinutes holds
int LocalOffsetMinutes();                 // local minus UTC now, in minutes
void Sleep(uint32_t ms);                  // advances the virtual clock when active

constexpr uint64_t VirtualTickBase = 1000000; // GetTickCount64 at the virtual start

// Broken-down UTC time of an instant in ms since the epoch.
void SystemTimeFromUtcMs(int64_t utcMs, SystemTime* out);

} // namespace win
