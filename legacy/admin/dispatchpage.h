#pragma once
// The older Flight Dispatch page (dialog 162): search, offers, planning
// and the commit of an open flight with its paperwork, which the older
// gauge resumes at the departure. The flight itself lives in the older
// data's working state (CurrentFlight, Generated, FlightTable, Plan,
// ActivePlan, Preflight); the page keeps only its own few values here.
#include <cstdint>

#include "legacy/common/flightgen.h"
#include "platform/win/dialog.h"

namespace legacy {

// The folder of the older Administrator's own dialog templates.
constexpr char OlderResourceModule[] = "admin07";

constexpr int KindCargo = 1, KindPassenger = 2, KindFerry = 3;
constexpr int ReleaseViewMax = 32895;   // characters of a release shown

struct OlderDispatchPage {
    int32_t Kind = KindPassenger;
    int32_t Year = 0, Month = 1, Day = 1;
    int32_t AnyAirport = 0;
    int32_t PickedFlight = -1;
    int32_t Update = 0;
    int32_t PlanInUse = 0;
    int32_t Selected = -1;
    int32_t EnteredAltitude = 0;   // feet; 0 the aircraft's cruise altitude
    int32_t WindDirDep = 0, WindSpeedDep = 0, TempDep = 0;
    int32_t WindDirDest = 0, WindSpeedDest = 0, TempDest = 0;
    int32_t WindCalc = 0;
    int32_t PlannedFuel = 0;       // pounds
    int32_t PlannedEte = 0;        // minutes
    char PlanFile[260] = {};
    char Alternate[6] = {};
    int32_t ParkingType = -1, ParkingNumber = -1;
    int32_t RowEte[FlightTableMax] = {};
    char ShownFuel[32] = {};       // the fuel box as the page filled it
    int32_t ShownFuelPounds = 0;
    char Airport[8] = {};          // the departure; "*ANY" until one is picked
};
extern OlderDispatchPage Dispatch;

// Kept for the run, not reset with the page.
struct OlderDispatchRun {
    int32_t AssignedVa = 0;
    int32_t AssignedMark = 0;
    int32_t NetworkStarted = 0;
    char ReleaseText[ReleaseViewMax + 1] = {};
    int32_t ReleaseFlight = 0;          // of the FLIGHT line of the last release read
    char ReleaseFrom[8] = {};
    char ReleaseTo[8] = {};
};
extern OlderDispatchRun DispatchRun;

void ResetDispatchPage();

// ---------------------------------------------------------------- helpers

void ShowFlightKind(win::HWND page);
// Monday 0 .. Sunday 6 (years 1921-2099).
int WeekdayOfDate(int month, int day, int year);
// Pounds of a fuel amount shown in the liquid unit (0 litres, 1 gallons,
// 2 kilograms, 3 pounds), with the fuel's weight per gallon in tenths.
int FuelEntryToPounds(double value, int liquidUnit, int tenthsPerGallon);
// 1, -1 when either airport is not in the airport file.
int SetFlightRoute(const char* title, const char* departure, const char* destination, int altitude);
void ShowSelectedFlight(win::HWND page);
// 1, -1 when the trip cannot be estimated at the chosen altitude.
int RecalculatePlan();
void SelectGeneratedFlight(int index);
// 1 read into DispatchRun.ReleaseText, -1 not opened.
int LoadRelease(const char* shortName, int flight, int leg);
void ClearCurrentPayload();
// Forgets the METARs, TAF and winds-aloft texts fetched for a flight.
void ClearFlightWeather();

// The search date's check: null when it names a real day of 1903-2099,
// else the message.
const char* SearchDateError(int year, int month, int day);
// "h" or "h:mm" to minutes: 1, or -1 for a negative hour, minutes above 59
// or no number at all.
int ParseEte(const char* text, int* minutes);
// The block-out stamp of a commit: the computer's UTC clock, or with a
// scheduled departure (local hhmm) that time on today's local date turned
// into UTC, the day and year carried with the hour.
void CommitStamp(int scheduledHhmm, int* year, int* dayOfYear, int* hour, int* minute);
// The computer's UTC year, day of year, hour and minute and the standard
// bias in whole hours (UTC minus local).
void ComputerDateTime(int* year, int* dayOfYear, int* hour, int* minute, int* biasHours);

// The preflight file of the current flight: 1 written, -1 not.
int WritePreflight();

// The page's handlers (the procedure hands the commands over).
void FindFlights(win::HWND page);
void SelectOffer(win::HWND page);
void RecalculateButton(win::HWND page);
void SelectPlanButton(win::HWND page);
void GetWeatherButton(win::HWND page);
void ViewReleaseButton(win::HWND page);
void AssignButton(win::HWND page);
void ParkingChosen(win::HWND page);
// 1 committed, 0 stopped before anything was written, -1 a writer failed.
int CommitDispatch(win::HWND page);
void CancelDispatch(win::HWND page);
void EnableSearch(win::HWND page, bool on);
void EnablePlanning(win::HWND page, bool on);

} // namespace legacy
