#include "engine/core/timeutil.h"

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/simlink/vars.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/timeinfo.h"
#include "platform/win/clock.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

const char* const MonthAbbreviations[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

namespace {

// Everywhere but TDIM a year divisible by 4 is a leap year.
bool IsLeap4(int year) { return year % 4 == 0; }

// Days before the first of each month, February counted with 28 days.
constexpr int DaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

int DaysBeforeMonth(int year, int month) {
    if (month < 1) month = 1;
    if (month > 12) month = 12;
    int days = DaysBefore[month - 1];
    if (month > 2 && IsLeap4(year)) ++days;
    return days;
}

// Every caller passes a literal.
int ReadE(const char* text) {
    int value = 0;
    GetFixedEVar(text, nullptr, &value, nullptr);
    return value;
}

} // namespace

void GetZuluTime(int* year, int* dayOfYear, int* hour, int* minute) {
    int y = ReadE("(E:ZULU YEAR,number)");
    int d = ReadE("(E:ZULU DAY OF YEAR,number)");
    int seconds = ReadE("(E:ZULU TIME,number)");
    int h = seconds / 3600;
    int m = seconds / 60 - h * 60;

    if (Sim.SimVersion == 9 && Sim.InterfaceKind == 9) {
        int d0 = d, h0 = h;
        d += Options.ZDoyAdj;
        h += Options.ZHourAdj;
        if (d > 366) d -= 366;
        if (h > 23) h -= 24;
        if (Options.EnableDiscoveryLogging && LinkInputs.ActualStage == 2 && !Times.ZuluAdjustLogged) {
            Times.ZuluAdjustLogged = 1;
            LogF("DOY was %d - is %d.  Hour was %d - is %d.", d0, d, h0, h);
        }
    }
    if (year) *year = y;
    if (dayOfYear) *dayOfYear = d;
    if (hour) *hour = h;
    if (minute) *minute = m;
}

void GetZuluDate(int* year, int* dayOfYear, int* hour, int* minute, int* month, int* dayOfMonth) {
    GetZuluTime(year, dayOfYear, hour, minute);
    if (dayOfMonth) *dayOfMonth = ReadE("(E:ZULU DAY OF MONTH,number)");
    if (month) *month = ReadE("(E:ZULU MONTH OF YEAR,number)");
}

void GetDateTime(int* year, int* dayOfYear, int* hour, int* minute, int* seconds) {
    GetZuluTime(year, dayOfYear, hour, minute);
    if (seconds) *seconds = 0;
}

void RefreshZuluTime() {
    GetZuluTime(&Times.WeatherFetch.Year, &Times.WeatherFetch.Day, &Times.WeatherFetch.Hour,
                &Times.WeatherFetch.Minute);
    Times.WeatherFetchSource = Profile.MetarSource;
}

void GetLocalStamp(char* text) {
    struct tm t = win::LocalTm();
    if (std::strftime(text, 32, "%Y%m%d_%H%M%S", &t) == 0) text[0] = '\0';
}

void EnsureTimeStamp() {
    if (std::strlen(Times.SaveStamp) < 10) GetLocalStamp(Times.SaveStamp);
}

int GetLocalWeekday() {
    int w = ReadE("(E:LOCAL DAY OF WEEK,enum)");
    if (w < 0 || w > 6) return 0;
    // FS2004 counts from Sunday, the SimConnect simulators from Monday.
    if (Sim.SimVersion == 9 || Sim.InterfaceKind == 9) return w == 0 ? 7 : w;
    return w + 1;
}

// Years divisible by 4 from the base year up to year - 1.
static long long LeapYearsBefore(int year) {
    auto floorDiv4 = [](long long v) { return v >= 0 ? v / 4 : -((-v + 3) / 4); };
    long long first = Times.BaseYear, last = static_cast<long long>(year) - 1;
    return last >= first ? floorDiv4(last) - floorDiv4(first - 1) : 0;
}

int LeapDaysSince(int year, int dayOfYear) {
    long long leap = LeapYearsBefore(year);
    if (IsLeap4(year) && dayOfYear >= 60) ++leap;
    return static_cast<int>(leap);
}

int SubtractStamps(int y1, int d1, int h1, int m1, int y2, int d2, int h2, int m2) {
    if (y1 < y2) return -1;
    Times.BaseYear = y2;
    // The day of year already counts 29 February, so only the leap years
    // passed between the two years add a day; counting the leap day of the
    // stamp's own year again would add a false day across 29 February.
    long long l1 = LeapYearsBefore(y1);
    long long l2 = LeapYearsBefore(y2);
    // Wide arithmetic: stamps far apart must not overflow.
    long long minutes = (((((long long)y1 - y2) * 365 + d1 + l1 - 1) * 24 + h1) * 60 + m1) -
                        (((((long long)d2 + l2 - 1) * 24) + h2) * 60 + m2);
    if (minutes < 0) minutes += 1440;
    if (minutes > 2147483647LL) minutes = 2147483647LL;
    if (minutes < -2147483647LL) minutes = -2147483647LL;
    return static_cast<int>(minutes);
}

int TDIM(int y1, int d1, int h1, int m1, int y2, int d2, int h2, int m2) {
    double diy = 365.0;
    if (y1 > 1900 && y2 > 1900 && std::abs(y1 - y2) <= 1) {
        bool leap = (y1 % 4 == 0 && y1 % 100 != 0) || (y1 % 400 == 0 && y1 % 1000 != 0);
        if (leap) diy += 1.0;
    }
    double t1 = y1 + ((d1 - 1) + h1 / 24.0 + m1 / 1440.0) / diy;
    double t2 = y2 + ((d2 - 1) + h2 / 24.0 + m2 / 1440.0) / diy;
    double oneMinute = (1.0 / 1440.0) / diy;
    double minutes = (t2 - t1) / oneMinute;
    double rounded = minutes < 0 ? minutes - 0.5 : minutes + 0.5;

    LogF("TDIM() y1=%d d1=%d t1=%d:%d, y2=%d d2=%d t2=%d:%d, diy=%3.0f, vomty=%.20f", y1, d1, h1, m1, y2, d2,
         h2, m2, diy, oneMinute);
    LogF("TDIM(2) d1=%3.0f t1=%.0f:%.0f, d2=%3.0f t2=%.0f:%.0f", d1 - 1.0, h1 / 24.0, m1 / 1440.0, d2 - 1.0,
         h2 / 24.0, m2 / 1440.0);
    LogF("TDIM(3) dt1=%.20f dt2=%.20f dtd=%.20f, dim=%.20f", t1, t2, t2 - t1, rounded);
    return static_cast<int>(rounded);
}

int GetMinutes(int tag) {
    const ZuluStamp& out = Monitor.BlockOutStamp;
    if (!Monitor.BlockOutRecorded) {
        Times.BlockMinutes = 0;
        if (Options.EnableTimeLogging) LogMessage("GM() called before going OUT.  Returning 0.");
        return 0;
    }
    if (LinkInputs.Stage >= 6) {
        if (Options.EnableTimeLogging) {
            LogF("GetMinutes(%d) returning pre-calculated value of %d ORVOminutes.", tag, Times.BlockMinutesStored);
            ZuluStamp now{};
            GetZuluTime(&now.Year, &now.Day, &now.Hour, &now.Minute);
            int check = SubtractStamps(now.Year, now.Day, now.Hour, now.Minute, out.Year, out.Day, out.Hour,
                                       out.Minute);
            LogF("GetMinutes(%d) now using values of %d %d %d %d against Out values of %d %d %d %d for what "
                 "should be an ORVOminutes value of %d.",
                 tag, now.Year, now.Day, now.Hour, now.Minute, out.Year, out.Day, out.Hour, out.Minute, check);
        }
        return Times.BlockMinutesStored;
    }
    ZuluStamp& now = Times.CurrentStamp;
    GetZuluTime(&now.Year, &now.Day, &now.Hour, &now.Minute);
    int minutes = SubtractStamps(now.Year, now.Day, now.Hour, now.Minute, out.Year, out.Day, out.Hour, out.Minute);
    Times.BlockMinutes = minutes;
    Times.BlockMinutesStored = minutes;
    if (Options.EnableTimeLogging == 2) {
        LogF("GetMinutes(%d) returning calculated value of %d ORVOminutes.", tag, minutes);
        LogF("GetMinutes(%d) now using values of %d %d %d %d against Out values of %d %d %d %d.", tag, now.Year,
             now.Day, now.Hour, now.Minute, out.Year, out.Day, out.Hour, out.Minute);
    }
    return minutes;
}

void GetTimeText(int year, int dayOfYear, int hour, int minute) {
    if (std::abs(year) < 1900 || std::abs(year) > 2100) year = 2009;
    bool invalid = false;
    if (dayOfYear < 0 || dayOfYear > 366) { dayOfYear = 327; invalid = true; }
    if (hour < 0 || hour > 23) { hour = 17; invalid = true; }
    if (minute < 0 || minute >= 60) { minute = 16; invalid = true; }
    if (year == 2009 && invalid) year = 1963;

    int month = 1;
    int dayOfMonth = dayOfYear;
    for (int m = 12; m >= 2; --m) {
        int before = DaysBeforeMonth(year, m);
        if (dayOfYear > before) {
            month = m;
            dayOfMonth = dayOfYear - before;
            break;
        }
    }
    Times.Month = month;
    Times.DayOfMonth = dayOfMonth;
    Times.TwoDigitYear = year >= 2000 ? year - 2000 : year - 1900;
    std::snprintf(Times.DateText, sizeof Times.DateText, "%02d-%s-%02d", dayOfMonth, MonthAbbreviations[month - 1],
                  Times.TwoDigitYear);
    std::snprintf(Times.TimeText, sizeof Times.TimeText, "%02d:%02dZ", hour, minute);
}

int DateToDayOfYear(int year, int month, int day) {
    if (month <= 1) return day;
    return day + DaysBeforeMonth(year, month);
}

int DayOfYearToDate(int year, int dayOfYear, int* month) {
    int m = 1, d = 1;
    if (dayOfYear >= 1) {
        m = 1;
        d = dayOfYear;
        for (int k = 12; k >= 2; --k) {
            int before = DaysBeforeMonth(year, k);
            if (dayOfYear > before) {
                m = k;
                d = dayOfYear - before;
                break;
            }
        }
    }
    if (month) *month = m;
    return d;
}

int DayOfWeek(int month, int day, int year) {
    static constexpr int MonthCode[12] = {20, 0, 16, 24, 20, 0, 24, 4, 12, 8, 16, 12};
    int code = MonthCode[(month >= 1 && month <= 12) ? month - 1 : 0];
    int y = year > 1900 ? year - 1900 : year;
    int b = code + ((y - 21) % 28);
    if (month > 2) b += 1;
    return (day + (b + b / 4) % 7) % 7;
}

int IsValidDate(int year, int month, int day) {
    if (day < 1 || day > 31) return 0;
    if (month == 2) return day > (IsLeap4(year) ? 29 : 28) ? 0 : 1;
    if ((month == 4 || month == 6 || month == 9 || month == 11) && day == 31) return 0;
    return 1;
}
