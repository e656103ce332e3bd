#pragma once
// The Flight Dispatch page (dialog 162): its own few values, the routines
// its handlers share with the planning and contract code, the calendar
// helpers of the search and the commit, the grade and typed-quantity
// converters, and the Assign VA Flight Number dialog (164).
//
// Everything else the page works on is the engine's flight state: the
// current flight, the airline, the schedule, the airport table and the
// candidate rows of LegTable (engine/state/planning.h). The values typed in
// the Specify Flight Details dialog, the search type among them
// (FlightSpec.FlightType: 1 cargo, 2 passenger, 3 ferry), live in FlightSpec
// (engine/state/requestedflight.h).
#include "platform/win/dialog.h"

constexpr int DispatchLegMax = 6;        // legs of one flight
constexpr int DispatchPlannedFlags = 8;  // "planned" marks kept
constexpr int DispatchPresentLimit = 256;

struct DispatchPage {
    char Departure[8];          // upper case, trimmed; "*ANY" for a blank field
    // Date of the flight as the fields hold it, and today's date when the
    // page opened (the assignment check compares with it).
    int Day, Month, Year;       // month 1-12
    int TodayDay, TodayMonth, TodayYear;
    // 0 none; 1-1440 average minutes; -hhmm departure window (blank departure only).
    int TimeConstraint;
    char ParkingCode[8];        // up to 4 characters; the airline's code by default
    int Assignment;             // set by Get Assignment for the one search after it
    int BlankDeparture;         // the departure field was left blank
    int PickedFlight;           // flight number of the picked schedule entry, -1 none
    int FoundCount;             // rows of LegTable on show
    int Selected;               // index of the selected row, -1 none
    int RedispatchRecord;       // logbook index being re-dispatched, -1 a new flight
    int CurrentLeg;             // 0-based
    int LegCount;               // 1 to DispatchLegMax once a flight is chosen
    int Planned[DispatchPlannedFlags];
    int LegScheduleCode[DispatchLegMax];   // per-leg service codes of an expanded entry
    int ReserveMinutes;         // fixed-wing or rotary-wing reserve of the loaded aircraft
    int RangeLimit;             // nm of the last search (0: no upper bound)
    int RequiredRunway;         // feet of the last search
    char LastDeparture[8];      // the airport window's departure and limit
    int LastLimit;
    int DetailedLog;            // SHIFT held on List Flights: the generators log
    int Initialized;            // init-dialog has run
};
extern DispatchPage Dispatch;
// Program-start values (also the state the page's opening starts from).
void ResetDispatchPage();

// ---------------------------------------------------------------- page routines

// Disables the search inputs once a flight is chosen.
void LockSearchInputs(win::HWND page);
// Checks exactly the radio of FlightSpec.FlightType (1 Cargo, 2 PAX,
// 3 Ferry); any other value leaves all three unchecked.
void SetFlightTypeRadios(win::HWND page);
// Index of a flight number among the schedule's expanded flights, -1 none.
int FindExpandEntry(int flightNumber);
// Default departure from the logbook into icao (8 characters): 1 found, 0 none.
int LatestOpenEntry(char* icao, int size);
// The departure the page holds (not "*ANY"); "" when none.
void DispatchDepartureAirport(char* out, int size);
// Day of year of a date (February has 29 days in leap years only).
int DaysInYearTo(int year, int month, int day);
// The date and time-constraint checks of a search: null when they pass
// (the constraint then in *constraint, empty text 0), else the message.
const char* SearchInputError(int year, int month, int day, int assignment, int todayYear, int todayMonth,
                             int todayDay, const char* constraintText, int blankDeparture, int* constraint);

// ---------------------------------------------------------------- calendar helpers
// Pure functions: no state read or written.

// Gregorian leap year.
bool IsLeapYear(int year);
int DaysInYear(int year);
// 0 for a month outside 1-12.
int DaysInMonth(int year, int month);
// 1 when day/month/year names a real day, else 0.
int IsRealDate(int year, int month, int day);
// The month box's names, January first (the box's order).
extern const char* const MonthBoxNames[12];
// Month and day of month of a day of year of that year (clamped into 1..length).
void MonthDayOfYear(int year, int dayOfYear, int* month, int* day);
// Moves (year, dayOfYear) by days, either way, each year with its own length.
void RollDays(int* year, int* dayOfYear, int days);
// Brings a day of year outside 1..length of its year back into range by
// moving the year (day 0 of 2025 is day 366 of 2024; day 366 of 2025 is
// day 1 of 2026).
void NormalizeDayOfYear(int* year, int* dayOfYear);
// Moves the year by years keeping month and day; 29 February becomes
// 28 February in a year without it. dayOfYear follows.
void RollYears(int* year, int* dayOfYear, int years);
// Adds minutes to an hour and minute, carrying whole days into
// (year, dayOfYear); any pointer of the date may be null when only the
// clock is wanted.
void AddMinutes(int* year, int* dayOfYear, int* hour, int* minute, int minutes);
// UTC of a local time with the time-zone bias in whole hours (UTC = local + bias).
void UtcFromLocal(int* year, int* dayOfYear, int* hour, int biasHours);
// Local of a UTC time (local = UTC - bias).
void LocalFromUtc(int* year, int* dayOfYear, int* hour, int biasHours);
// An hour wrapped into 0-23.
int WrapHour(int hour);
// Day of week 1 Monday .. 7 Sunday of a real date.
int WeekdayOfDate(int year, int month, int day);
// 1 when (y1, d1) lies before (y2, d2).
int DateBefore(int y1, int d1, int y2, int d2);

// ---------------------------------------------------------------- grades and typed quantities

// Text of the last grade computed: at most two letters.
extern char GradeText[4];
// Sets GradeText from a score.
void GradeFromScore(int score);
// Pounds of a typed fuel quantity ("1000 LT", "100 GAL", "100 KG", "5000").
int ParseFuelText(const char* text);
// Feet of a typed altitude (metres when the ALTITUDE setting is 0).
int ParseAltitude(int altitude);

// ---------------------------------------------------------------- VA flight number (dialog 164)

// The number shown and edited; the caller sets it before opening and reads
// it afterwards. VaNumberChanged: 1 when the pilot accepted a new number.
extern int VaNumberInput;
extern int VaNumberChanged;
// Set while dialog 164 is up; the callers ignore their buttons meanwhile.
extern int VaDialogOpen;
// The number the pilot chose with Assign VA Flt # on the dispatch page
// (0 none); the search clears it with the flight's VA number.
extern int VaNumberChosen;
win::INT_PTR AssignVaFlightProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
