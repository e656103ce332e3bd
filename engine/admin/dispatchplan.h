#pragma once
// The Flight Dispatch page's Planning area and commit: the per-leg planning
// store, the leg display and checks, block time and fuel, the commit of the
// open record and its paperwork, the release viewer's state, and the display
// text of the destination's parking spots.
#include <cstddef>

#include "engine/state/planning.h"
#include "engine/state/routeweather.h"
#include "platform/win/dialog.h"

// ---------------------------------------------------------------- leg plans

constexpr int LegPlanMax = 6;
constexpr int LegWindsMax = RoutePointSlots;
constexpr int LegTextSize = 1024;

// A winds entry is a route weather point (engine/state/routeweather.h).
using LegWind = RoutePoint;

// One leg's planning values, stored from and loaded into the current flight.
struct LegPlan {
    int Sequence;            // the flight's segment number of the leg
    char PlanPath[256];      // empty: direct route
    int Fuel;                // total, pounds
    int TaxiFuel, TripFuel, AltFuel, ReserveFuel, HoldFuel, AdjustedFuel;
    int BlockMinutes;
    int Passengers;
    int ServiceCode;
    int Payload;             // pounds
    int DepartureTime;       // hhmm, -1 none
    int ArrivalTime;         // hhmm, -1 none
    int ParkingSpot;         // spot number, -1 none
    int ParkingKind;         // name kind, -1 none
    int ContractStage;       // the leg's contract-stage flag
    char Departure[6];
    char Destination[6];
    char Alternate[6];
    char DepartureMetar[LegTextSize];
    char DestinationMetar[LegTextSize];
    char AlternateMetar[LegTextSize];
    char Taf[LegTextSize];
    int CruiseAltitude;      // feet
    int WindCount;
    LegWind Winds[LegWindsMax];
    int PointCount;          // -1: no route
    PlanHeader Route;        // the route's title and airports
    PlanWaypoints Points;
    ProfileColumns Profile;
    int Shown;               // block time and fuel were computed once
};

// The current leg, the leg count and the "planned" marks are the page's
// (Dispatch, engine/admin/dispatch.h).
struct LegPlanStore {
    LegPlan Legs[LegPlanMax];
    int LegsSetUp;           // the further route legs were set up from leg 0
    // Per leg the manifest's people, baggage and goods when it was built,
    // -1 none: a leg whose manifest still gives them is not built again.
    int PlannedGroups[LegPlanMax][3];
    char ParkingName[32];    // the chosen spot's name for the release, upper-cased
};
extern LegPlanStore LegPlans;

// Empties every leg's store, sets the page's leg count to 0 and clears the current
// weather texts.
void ClearLegPlans();
// Shows a leg in the Planning area of the page and makes it current.
void ShowLegPlan(win::HWND page, int leg);
// Copies the current flight's planning values into the leg's store and back.
void StoreLegPlan(int leg);
void LoadLegPlan(int leg);
// Reads and checks the alternate, altitude, block time and fuel fields:
// 1 stops the caller, 0 goes on.
int CheckPlanningFields(win::HWND page);
// The alternate field when it names the current alternate: looked up, its
// index and name taken; 0 when the table lacks it (the pilot told), else 1.
// An edited alternate is Recalculate's to take.
int ConfirmAlternateField(win::HWND page);
// Block time, fuel and average ground speed of the current leg: 1, or -1
// when the destination is unknown or the fuel estimate fails.
int PlanBlockAndFuel();
// Empties the current route and sets its point count to -1.
void ClearRouteTables();
// Forgets a leg's planned group weights, so the commit builds its manifest anew.
void ResetPlannedGroupWeights(int leg);
// 1 when the leg's manifest still gives its planned group weights.
int ManifestMatchesPlan(int leg);

// The Planning area's buttons (the page's command handler hands them over):
// 1 when the id is one of them, 0 otherwise.
int PlanningCommand(win::HWND page, int id, int notifyCode);
void RecalculateBlockAndFuel(win::HWND page);   // 1087, SHIFT forces the typed values
void SelectPlanFile(win::HWND page);            // 1318
void GetLegWeather(win::HWND page);             // 1326
void OpenEnrouteWinds(win::HWND page);          // 1338
void ParkingSpotChosen(win::HWND page);         // 1329
void OpenAssignVaFlight(win::HWND page);        // 1332
void ChangeLeg(win::HWND page, int forward);    // 1335 "<<", 1336 ">>"
void ViewLegRelease(win::HWND page);            // 1327

// The commit (1, "Commit" or "Re-Dispatch"): 1 committed, 0 refused or
// stopped before anything was written, -1 a writer failed on the way (the
// logbook is then left as it was when its own write failed).
int CommitFlight(win::HWND page);

// ---------------------------------------------------------------- release viewer

constexpr int ReleaseTextSize = 32768;

// What the document viewer (DocumentViewerProc, pages.h) shows, and the
// release approval of the module.
struct ReleaseViewState {
    char Text[ReleaseTextSize];  // the release text, empty: not available
    int ViewerOpen;              // set while the viewer is shown
    int FlightNumber;            // flight of the shown release when it is the current one, else -1
    int ApprovedFlight;          // flight whose release was approved, -1 none
    int CommittedFlight;         // flight of the last commit of this run, -1 none
};
extern ReleaseViewState ReleaseView;

// The module's release-approved switch; each deliverable links its own:
// the module's reads and sets its switch, the Administrator program has
// none (-1 from the reader, the setter does nothing).
int ReleaseApprovedSwitch();
void SetReleaseApprovedSwitch(int on);
// 1 when the device gauge is bound and reports that the device is on (the
// module's); the Administrator program has no gauge: 0.
int DeviceHoldsFlight();
// Approves the shown release (module only): the switch is set and stays set
// while the module runs.
void ApproveShownRelease();

// ---------------------------------------------------------------- parking names

// The display text of a parking spot of ParkingTable, "%8s%3d (%dm)%s%s";
// the " A" marker compares the spot's airline codes with the parking code
// and the airline's code. Writes at most size - 1 characters.
void ParkingSpotText(int spot, const char* parkingCode, char* text, size_t size);
// Index of the first spot whose display text equals text, -1 when none.
int FindParkingSpotByText(const char* text, const char* parkingCode);
