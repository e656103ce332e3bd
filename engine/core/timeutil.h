#pragma once
// Zulu clock, minute differences between stamps, block minutes, date and time
// texts and calendar conversions. Results land in Times (engine/state/timeinfo.h).

// Reads the simulator's zulu clock; FS2004 gets the Z_DOY_ADJ / Z_HOUR_ADJ
// corrections. Every out-pointer may be null.
void GetZuluTime(int* year, int* dayOfYear, int* hour, int* minute);
// As GetZuluTime, plus month and day of month exactly as the simulator says.
void GetZuluDate(int* year, int* dayOfYear, int* hour, int* minute, int* month, int* dayOfMonth);
// GetZuluTime; seconds is always 0.
void GetDateTime(int* year, int* dayOfYear, int* hour, int* minute, int* seconds);
// Stores the zulu time as the weather fetch time with the profile's source.
void RefreshZuluTime();
// Local wall clock as "%Y%m%d_%H%M%S" into text (32 characters).
void GetLocalStamp(char* text);
// Fills the save stamp when it holds fewer than 10 characters.
void EnsureTimeStamp();
// The simulator's local weekday, 1 Monday .. 7 Sunday; 0 for a bad value.
int GetLocalWeekday();

// Minutes from stamp 2 to stamp 1; -1 when y1 < y2. A stamp 1 earlier in
// the day than stamp 2 counts as the next day.
int SubtractStamps(int y1, int d1, int h1, int m1, int y2, int d2, int h2, int m2);
// Leap days of a stamp counted from the base year of the last SubtractStamps.
int LeapDaysSince(int year, int dayOfYear);
// Minutes from stamp 1 to stamp 2 on fractional years, rounded; logs.
int TDIM(int y1, int d1, int h1, int m1, int y2, int d2, int h2, int m2);

// Block minutes of the open flight; tag only appears in log lines.
int GetMinutes(int tag);

// Fills Times.DateText ("05-MAR-22"), Times.TimeText ("09:05Z") and the
// month, day of month and two-digit year behind them.
void GetTimeText(int year, int dayOfYear, int hour, int minute);

int DateToDayOfYear(int year, int month, int day);
// Day of month of a day of year; the month goes through month (may be null).
int DayOfYearToDate(int year, int dayOfYear, int* month);
// 0 Monday .. 6 Sunday; right for 1921 to 2099.
int DayOfWeek(int month, int day, int year);
int IsValidDate(int year, int month, int day);

extern const char* const MonthAbbreviations[12];
