// Calendar helpers of the dispatch search and commit.
#include "engine/admin/dispatch.h"

namespace {
constexpr int MonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}

const char* const MonthBoxNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

// A century year counts only when divisible by 400, so 2000 is a leap year and 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInYear(int year) { return IsLeapYear(year) ? 366 : 365; }

int DaysInMonth(int year, int month) {
    // A month outside 1 to 12 has 0 days, so IsRealDate refuses every day of it.
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsLeapYear(year)) return 29;
    return MonthLength[month - 1];
}

int IsRealDate(int year, int month, int day) { return day >= 1 && day <= DaysInMonth(year, month) ? 1 : 0; }

// Adds the full months before the given one to the day: 1 March 2024 is 1 + 31 + 29 = 61. The day
// itself is not checked.
int DaysInYearTo(int year, int month, int day) {
    int days = day;
    for (int m = 1; m < month && m <= 12; ++m) days += DaysInMonth(year, m);
    return days;
}

void MonthDayOfYear(int year, int dayOfYear, int* month, int* day) {
    // A day below 1 or past the year's end is clamped to 1 January or 31 December.
    int left = dayOfYear < 1 ? 1 : (dayOfYear > DaysInYear(year) ? DaysInYear(year) : dayOfYear);
    int m = 1;
    while (m < 12 && left > DaysInMonth(year, m)) {
        left -= DaysInMonth(year, m);
        ++m;
    }
    if (month) *month = m;
    if (day) *day = left;
}

void NormalizeDayOfYear(int* year, int* dayOfYear) {
    while (*dayOfYear < 1) {
        // The year steps back first because the days borrowed are those of the earlier year: day 0
        // of 2024 becomes day 365 of 2023.
        --*year;
        *dayOfYear += DaysInYear(*year);
    }
    while (*dayOfYear > DaysInYear(*year)) {
        *dayOfYear -= DaysInYear(*year);
        ++*year;
    }
}

void RollDays(int* year, int* dayOfYear, int days) {
    // Whole 400-year cycles first so a wild count costs no long walk.
    constexpr int Cycle = 146097;
    *year += days / Cycle * 400;
    *dayOfYear += days % Cycle;
    // The remainder keeps the sign of days, so a backward roll can leave a day below 1 for this
    // call to settle.
    NormalizeDayOfYear(year, dayOfYear);
}

void RollYears(int* year, int* dayOfYear, int years) {
    int month = 1, day = 1;
    MonthDayOfYear(*year, *dayOfYear, &month, &day);
    *year += years;
    // 29 February rolled into a common year becomes 28 February.
    if (day > DaysInMonth(*year, month)) day = DaysInMonth(*year, month);
    *dayOfYear = DaysInYearTo(*year, month, day);
}

int WrapHour(int hour) {
    int h = hour % 24;
    return h < 0 ? h + 24 : h;
}

void AddMinutes(int* year, int* dayOfYear, int* hour, int* minute, int minutes) {
    long long total = static_cast<long long>(*hour) * 60 + *minute + minutes;
    long long days = total / 1440;
    long long rest = total % 1440;
    // Division truncates toward zero, so a total of -30 gives 0 days and -30 minutes; this turns
    // it into 23:30 of the day before.
    if (rest < 0) {
        rest += 1440;
        --days;
    }
    *hour = static_cast<int>(rest / 60);
    *minute = static_cast<int>(rest % 60);
    // With either date pointer null only the clock is wrapped.
    if (year && dayOfYear) RollDays(year, dayOfYear, static_cast<int>(days));
}

void UtcFromLocal(int* year, int* dayOfYear, int* hour, int biasHours) {
    int minute = 0;
    AddMinutes(year, dayOfYear, hour, &minute, biasHours * 60);
}

void LocalFromUtc(int* year, int* dayOfYear, int* hour, int biasHours) {
    int minute = 0;
    AddMinutes(year, dayOfYear, hour, &minute, -biasHours * 60);
}

int WeekdayOfDate(int year, int month, int day) {
    // Days from 1 January 1 of the proleptic calendar; that day was a Monday.
    long long y = year - 1;
    long long days = y * 365 + y / 4 - y / 100 + y / 400 + DaysInYearTo(year, month, day) - 1;
    long long w = days % 7;
    if (w < 0) w += 7;
    // The result runs from 1 for Monday to 7 for Sunday.
    return static_cast<int>(w) + 1;
}

int DateBefore(int y1, int d1, int y2, int d2) { return (y1 < y2 || (y1 == y2 && d1 < d2)) ? 1 : 0; }
