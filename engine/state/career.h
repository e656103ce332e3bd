#pragma once
// The air-phase and landing-phase sensing values, the score sheet of the
// last scored flight, the employee levels and the pilot's career totals.
// One instance each.
#include <cstdint>

// ---------------------------------------------------------------- phase sensing

struct PhaseSensingState {
    int VsSum;                  // running vertical-speed sum of the airborne cycles
    int VsCount;
    int CruiseReached;
    int DescentStarted;
    int SpeedCalloutsComplete;  // cleared at the descent so the V-speeds are worked out again
    int TakeoffCabinMarker;     // set by the attendants after the take-off
    int DescentAnnounced;       // the cabin crew's descent announcement
    int CabinEventMinute;       // the cabin emergency's minute, 0 none
    int CabinEventDrawn;        // a medical or smoke event is drawn for the flight
    int PlannedCruiseMinutes;
    int DestinationTransitionLevel;   // feet
    int TodPenaltyGiven;
    int TodScoreFlag;
    int GoAroundArmed;
    int GoAroundCountdown;      // cycles
    int GoAroundAltitude;       // altitude at arming
    int ClimbReference;         // -9999 unset
    int ClimbRateSample;
    int AirborneTick;           // counts airborne cycles for the 18-cycle sample
    int RunwayIndex;            // -1 none
    int RunwayCounter;
    int LaserTimer;             // -2 idle
    int LaserBursts;
    int ThrottlePercent;        // throttle 1 of the last ground cycle
};
extern PhaseSensingState Phase;

// ---------------------------------------------------------------- score sheet

constexpr int ScoreItemMax = 50;
constexpr int ScoreTextSize = 32;
constexpr int ScoreNoPoints = -99999;   // an information line

struct ScoreItem {
    char Text[ScoreTextSize];
    int Points;
    int32_t Waiver[2];          // low word first; 0 when it cannot be appealed
    int Kind;                   // 1 itemised, 0 base/totals/info, 3 cancellation
};
struct ScoreSheetState {
    int Count;
    int FirstShown;
    ScoreItem Items[ScoreItemMax];
    int Justified;              // the close code was justified by weather, fault or cabin
    int Refused;                // items refused because the sheet was full
};
extern ScoreSheetState ScoreSheet;

// ---------------------------------------------------------------- levels and totals

constexpr int EmployeeLevelCount = 10;
struct EmployeeLevelTables {
    int Hours[EmployeeLevelCount];
    int LevelScore[EmployeeLevelCount];
    int Requirement[EmployeeLevelCount];   // shown on the level pages
};
extern EmployeeLevelTables EmployeeLevels;

struct PilotTotalsState {
    int Flights;
    int TotalMinutes;
    int TotalHours;
    int LastScore;
    int LastPay;                // cents
    int AverageScore;
    int ScoreSum;
    int Level;                  // 0..10
    int HighestLevel;
    int LevelAverage;           // -1 before the first flight
    int LevelCount;
    int LevelScoreSum;
    int CountTotal;             // the records' per-flight counts
    int PayTotal;               // dollars
    int ReputationTally;
    int Standing;               // 1..99
    int NodesLoaded;
    // History totals (EvalHistory).
    int HistoryFlights;
    int HistoryMinutes;
    int HistoryScoreSum;
    int HistoryAverage;
};
extern PilotTotalsState PilotTotals;

// The resumed-record index and the flags the Resume Flight page reads.
struct ResumeState {
    int RecordIndex;            // -1 none
    int OtherVersion;
    int OtherVersionMajor;
    int OtherVersionMinor;
    int OpenFlightAssigned;
    int ReleaseWritten;
    char ScheduleAirport[8];    // the airport of the page's last schedule lookup
};
extern ResumeState Resume;

// What the device's requests leave for the monitor and the replies: the
// pending status code, the block-time revision, the delay and diversion
// marks, the flight's end state.
struct FlightRequestState {
    char PendingCode[4];        // "DP", "DW", "DM", "AO", ... or empty
    int RevisionBase;           // scheduled minus elapsed minutes when the revision was opened
    int RevisionMinutes;        // the requested revision
    int RevisionCount;
    int GroundDelay;
    int DiversionAdvised;
    int DirectEstimate;         // estimate straight to the destination
    int TerminationState;       // 1 stops the crew's routine calls
    int FlightEndWritten;
    int MissionRequest;
    int MissionState;
    int LegTimeTotals[2];
    int DiversionLanding;
    int DeboardingStarted;
    int PassengersOff;
    int ArrivalWritten;
    int RecordToShow;
    int FuelStop;
    int ParkingWaived;          // the gate requirement no longer applies to this flight
    int CancelledInFlight;      // the flight was cancelled while airborne
    // Time to destination (GetETE): minutes to IN, nm to go, endurance nm,
    // 1 when the direct distance was used, pounds per hour of all engines.
    int EteMinutes;
    int ArrivalAllowance;       // minutes from the runway to the gate, set with EteMinutes
    int DistanceToGo;
    int EnduranceDistance;
    int DiversionAccepted;      // the diversion page's accepted diversion
    int EteIsDirect;
    int TotalFuelFlow;
};
extern FlightRequestState Requests;

// The pilot's career entries, rebuilt from the logbook on every call of
// CareerEvents: milestones and awards (points 0 or more) and concerns
// (negative points), in the order they were found.
constexpr int CareerEventMax = 64;
constexpr int CareerEventTextSize = 256;
struct CareerEvent {
    char Text[CareerEventTextSize];
    int Points;
};
struct CareerEventListState {
    int Count;
    CareerEvent Entries[CareerEventMax];
};
extern CareerEventListState CareerEventList;

void ResetCareerState();
