// The older generation's time and unit texts.
#include "legacy/common/timetext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/win/saturate.h"

namespace legacy {

// Turns a date and time stamp into the shared date and time texts, measures the minutes between
// two stamps, and writes altitude, distance and visibility values with their units. GetTimeText
// leaves its results in the four globals here, so each call replaces those of the one before. The
// unit functions keep no state: they convert, round through Nearest and write up to 32 bytes into
// the caller's buffer.
char DateText[TimeTextSize];
char TimeText[TimeTextSize];
int TimeMonth;
int TimeDay;

namespace {

const char* const MonthNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

bool Leap(int year) { return year % 4 == 0; }

// Leap days of the years from y2 up to (not including) y1, y1 >= y2.
int64_t LeapDaysBetween(int64_t y2, int64_t y1) {
    // For 2000 to 2001 this gives 501 - 500 = 1, the leap day of 2000 itself.
    auto upTo = [](int64_t y) { return y >= 0 ? (y + 3) / 4 : -((-y) / 4); };  // multiples of 4 below y
    return upTo(y1) - upTo(y2);
}

// Halves go up for negative values too: -2.5 gives -2.
int Nearest(double v) { return SaturateInt(std::floor(v + 0.5)); }

void UnitText(int value, const char* lower, const char* upper, int plus, char* out) {
    if (!out) return;
    if (plus) std::snprintf(out, 32, "%d+%s", value, lower);
    else std::snprintf(out, 32, "%d%s", value, upper);
}

} // namespace

void GetTimeText(int year, int dayOfYear, int hour, int minute) {
    if (year < 1900 || year > 2099) year = 2000;
    const int yearDays = Leap(year) ? 366 : 365;
    // The year is settled first, because it decides whether day 366 exists.
    if (dayOfYear < 1 || dayOfYear > yearDays) dayOfYear = 1;
    if (hour < 0 || hour > 23) hour = 0;
    if (minute < 0 || minute > 59) minute = 0;
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    int day = dayOfYear;
    // Stopping at index 11 keeps month inside both tables. Day 60 of 2024 leaves 29 after January
    // and stays in February; in 2023 it leaves 29 against 28 and becomes 1 March.
    for (; month < 11; ++month) {
        const int len = lengths[month] + (month == 1 && Leap(year) ? 1 : 0);
        if (day <= len) break;
        day -= len;
    }
    TimeMonth = month + 1;
    TimeDay = day;
    // The day is 1..31 and the year 1900..2099 here (its last two digits).
    std::snprintf(DateText, sizeof DateText, "%02d-%.3s-%02d", std::clamp(day, 1, 31), MonthNames[month], year % 100);
    std::snprintf(TimeText, sizeof TimeText, "%02d:%02dZ", hour, minute);
}

int SubtractStamps(int year1, int day1, int hour1, int minute1, int year2, int day2, int hour2, int minute2) {
    if (year1 < year2) return -1;
    const int64_t years = static_cast<int64_t>(year1) - year2;
    // From day 366 of 2024 to day 1 of 2025: 365 + 1 + (1 - 366) = 1 day.
    const int64_t days = years * 365 + LeapDaysBetween(year2, year1) + (static_cast<int64_t>(day1) - day2);
    const int64_t minutes = days * 1440 + (static_cast<int64_t>(hour1) - hour2) * 60 +
                            (static_cast<int64_t>(minute1) - minute2);
    if (minutes < 0) return -1;
    return minutes > INT32_MAX ? INT32_MAX : static_cast<int>(minutes);
}

void DisplayAltitude(int feet, int mode, int plus, char* out, int) {
    if (mode == 0) UnitText(Nearest(feet * 0.3048), "m", "M", plus, out);
    else UnitText(feet, "ft", "FT", plus, out);
}

void DisplayDistance(int nm, int mode, int plus, char* out, int) {
    if (mode == 0) UnitText(Nearest(nm * 1.852), "km", "KM", plus, out);
    else if (mode == 1) UnitText(Nearest(nm * 1.150779448023543), "sm", "SM", plus, out);
    else UnitText(nm, "nm", "NM", plus, out);
}

void DisplayVisibility(int hundredths, int mode, int whole, char* out, int) {
    if (!out) return;
    if (mode == 1) {
        // Metres in either form: the statute-mile figure with "M" would
        // misstate the distance.
        std::snprintf(out, 32, "%dM", Nearest(hundredths * 16.09344));
    } else if (whole || hundredths % 100 == 0) {
        std::snprintf(out, 32, "%dSM", whole ? hundredths : hundredths / 100);
    } else {
        std::snprintf(out, 32, "%2.2fSM", hundredths / 100.0);
    }
}

} // namespace legacy
