#pragma once
// The older generation's forms of the shared time and unit texts.

namespace legacy {

constexpr int TimeTextSize = 16;
// Filled by GetTimeText: "%02d-%s-%02d" (day, "JAN".."DEC", two-digit
// year) and "%02d:%02dZ"; the month (1..12) and day of month kept beside.
extern char DateText[TimeTextSize];
extern char TimeText[TimeTextSize];
extern int TimeMonth;
extern int TimeDay;

// A value out of range (year 1900..2099, day of year 1..365 or 366, hour
// 0..23, minute 0..59) is replaced by a fixed one (2000, 1, 0, 0), so the
// texts always name a real date and keep their width.
void GetTimeText(int year, int dayOfYear, int hour, int minute);

// Minutes from stamp 2 to stamp 1 (365 days a year plus the leap days
// between); -1 when year 1 is below year 2 or the difference is negative.
int SubtractStamps(int year1, int day1, int hour1, int minute1, int year2, int day2, int hour2, int minute2);

// Value texts: with plus "%d+%s" and the unit in lower case, else "%d%s"
// upper-cased. maxLen does not shorten the text (out holds at least 32).
// Altitude: mode 0 metres (feet x 0.3048, nearest whole), mode 1 feet.
void DisplayAltitude(int feet, int mode, int plus, char* out, int maxLen);
// Distance in nm: mode 0 km, 1 sm, 2 nm.
void DisplayDistance(int nm, int mode, int plus, char* out, int maxLen);
// Visibility in hundredths of a statute mile: mode 0 SM, 1 M.
void DisplayVisibility(int hundredths, int mode, int whole, char* out, int maxLen);

// Weight, speed and fuel texts in the profile's units, as the altitude
// ones (out holds at least 32 bytes).
int MakeUpper(char* text);
void DisplayWeight(int pounds, int lbMode, int plus, char* out, int maxLen);
void DisplaySpeed(int knots, int mode, int plus, char* out, int maxLen);
void DisplayFuel(int pounds, int mode, int plus, int densityTenths, char* out, int maxLen);

} // namespace legacy
