/*
 * Answers the time questions of the Windows API from either the host's clocks or a virtual clock
 * that moves only when told to. NowUtcMs and GetTickCount64 choose between the two, and the
 * calendar functions build on NowUtcMs, so they follow the same choice. The clock mode and the
 * fixed time zone live in one process-wide ClockState, while recent calendar results are kept per
 * thread.
 */
#include "platform/win/clock.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/win/text_util.h"

namespace win {
namespace {

const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();

struct ClockState {
    bool virtualOn = false;
    int64_t virtualStartMs = 0;
    int64_t virtualNowMs = 0;
    bool tzLoaded = false;
    bool tzFixed = false;
    int tzMinutes = 0;
};

// Reads SKH_TZ_MINUTES on the first call and again after ClearTimeZoneOverride. The setters come
// through here too, so the variable is read before they write and cannot replace their value
// later.
ClockState& Clock()
{
    static ClockState c;
    if (!c.tzLoaded) {
        c.tzLoaded = true;
        std::string s = EnvSetting("SKH_TZ_MINUTES");
        if (!s.empty()) {
            char* end = nullptr;
            // strtol reports an overflow through errno but never resets it, so an old error would
            // otherwise reject a good value.
            errno = 0;
            long v = std::strtol(s.c_str(), &end, 10);
            if (errno == 0 && end && *end == '\0' && v >= -1440 && v <= 1440) {
                c.tzFixed = true;
                c.tzMinutes = int(v);
            } else {
                std::fprintf(stderr, "[clock] SKH_TZ_MINUTES ignored: %s\n", s.c_str());
            }
        }
    }
    return c;
}

// Rounds towards minus infinity for times before 1970: -1 ms becomes second -1 and 999 ms, where
// plain division would give second 0 and -1 ms.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

void Fill(const struct tm& tm, int ms, SystemTime* out)
{
    out->wYear = uint16_t(tm.tm_year + 1900);
    out->wMonth = uint16_t(tm.tm_mon + 1);
    out->wDayOfWeek = uint16_t(tm.tm_wday);
    out->wDay = uint16_t(tm.tm_mday);
    out->wHour = uint16_t(tm.tm_hour);
    out->wMinute = uint16_t(tm.tm_min);
    out->wSecond = uint16_t(tm.tm_sec);
    out->wMilliseconds = uint16_t(ms);
}

// The calendar of a second, kept for the next caller: the clock is read
// many times a second, each reader wanting the same fields.
// Two kept: with a fixed time zone the local second is another second of
// the same calendar, asked for alternately with the universal one.
struct tm GmTime(time_t t)
{
    struct Kept {
        time_t at;
        struct tm tm;
        bool have;
    };
    thread_local Kept kept[2]{};
    thread_local int older = 0;
    for (const Kept& k : kept)
        if (k.have && k.at == t) return k.tm;
    Kept& k = kept[older];
    // Now points to the slot filled earlier, the next to be replaced. A hit does not change this
    // order.
    older ^= 1;
    struct tm tm{};
    gmtime_r(&t, &tm);
    k = Kept{t, tm, true};
    return tm;
}

struct tm LocalTmAt(int64_t utcSeconds)
{
    ClockState& c = Clock();
    struct tm tm{};
    if (c.tzFixed) {
        tm = GmTime(time_t(utcSeconds + int64_t(c.tzMinutes) * 60));
        tm.tm_isdst = 0;
        // GmTime leaves the offset at 0; LocalOffsetMinutes reads it from this field.
        tm.tm_gmtoff = long(c.tzMinutes) * 60;
        tm.tm_zone = "";
    } else {
        time_t t = time_t(utcSeconds);
        localtime_r(&t, &tm);
    }
    return tm;
}

} // namespace

int64_t NowUtcMs()
{
    ClockState& c = Clock();
    if (c.virtualOn) return c.virtualNowMs;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

uint64_t GetTickCount64()
{
    ClockState& c = Clock();
    if (c.virtualOn) return VirtualTickBase + uint64_t(c.virtualNowMs - c.virtualStartMs);
    using namespace std::chrono;
    return uint64_t(duration_cast<milliseconds>(steady_clock::now() - g_processStart).count());
}

// Wraps to 0 after 2^32 ms, about 49.7 days.
uint32_t GetTickCount() { return uint32_t(GetTickCount64()); }

void SystemTimeFromUtcMs(int64_t utcMs, SystemTime* out)
{
    if (!out) return;
    int64_t secs = FloorDiv(utcMs, 1000);
    time_t t = time_t(secs);
    struct tm tm{};
    gmtime_r(&t, &tm);
    Fill(tm, int(utcMs - secs * 1000), out);
}

void GetSystemTime(SystemTime* out) { SystemTimeFromUtcMs(NowUtcMs(), out); }

void GetLocalTime(SystemTime* out)
{
    if (!out) return;
    int64_t ms = NowUtcMs();
    int64_t secs = FloorDiv(ms, 1000);
    Fill(LocalTmAt(secs), int(ms - secs * 1000), out);
}

time_t Time() { return time_t(FloorDiv(NowUtcMs(), 1000)); }

struct tm LocalTm() { return LocalTmAt(FloorDiv(NowUtcMs(), 1000)); }

struct tm UtcTm() { return GmTime(Time()); }

int LocalOffsetMinutes()
{
    struct tm tm = LocalTm();
    return int(tm.tm_gmtoff / 60);
}

void UseVirtualClock(int64_t startUtcMs)
{
    ClockState& c = Clock();
    c.virtualOn = true;
    // Start and now are set together, so starting again also takes the tick count back to
    // VirtualTickBase.
    c.virtualStartMs = startUtcMs;
    c.virtualNowMs = startUtcMs;
}

void AdvanceVirtualClock(int64_t ms)
{
    ClockState& c = Clock();
    // Time never runs backwards, as on a real machine.
    if (c.virtualOn && ms > 0) c.virtualNowMs += ms;
}

void UseRealClock() { Clock().virtualOn = false; }

bool VirtualClockActive() { return Clock().virtualOn; }

void SetTimeZoneMinutes(int minutesEast)
{
    ClockState& c = Clock();
    c.tzFixed = true;
    c.tzMinutes = minutesEast;
}

bool TimeZoneOverride(int* minutesEast)
{
    const ClockState& c = Clock();
    // Minutes that came from SKH_TZ_MINUTES count as an override too. Without a fixed zone
    // *minutesEast keeps its value.
    if (c.tzFixed && minutesEast) *minutesEast = c.tzMinutes;
    return c.tzFixed;
}

void ClearTimeZoneOverride()
{
    ClockState& c = Clock();
    c.tzFixed = false;
    c.tzLoaded = false;  // SKH_TZ_MINUTES is read again
}

void Sleep(uint32_t ms)
{
    ClockState& c = Clock();
    if (c.virtualOn) {
        AdvanceVirtualClock(ms);
        return;
    }
    struct timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000L};
    // nanosleep writes the time left into ts, so after a signal the loop sleeps only the
    // remainder.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

} // namespace win
