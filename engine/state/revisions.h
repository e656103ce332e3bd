#pragma once
// The device's flight changes: the pending revisions of Revise Flight that
// EXEC applies, the block-time request's limits, the diversion request, and
// the flight plan, waypoint and cruise-altitude pages. Values the flight
// monitor and dispatch will keep but have no record for yet (the ATC delay,
// the plan-change allowance, a reported delay, the holding count) sit here
// under their names until their owners take them over.
#include <cstdint>

constexpr int RevisionTextSize = 256;
constexpr int RevisionFieldSize = 64;

struct RevisionFields {
    // -1 unchanged.
    int32_t BlockMinutes;
    int32_t Payload;            // pounds
    int32_t Fuel;               // pounds
    int32_t Passengers;
    int32_t FlightNumber;
    // -2 unchanged; -1 is a real value (no time, no service).
    int32_t DepartureTime;      // HHMM
    int32_t ArrivalTime;        // HHMM
    int32_t ServiceCode;
    char RevisedAlternate[8];   // empty unchanged
    char RevisedPlanFile[RevisionTextSize];
    int32_t SavedETE;
};

struct RevisionPagesState {
    RevisionFields Pending;
    int32_t FlightDistance;     // nm from the departure to the destination
    // Revise Block Time.
    int32_t PendingBlock;       // minutes, -1 none
    int32_t BlockMin;
    int32_t BlockMax;
    int32_t PlanChanged;
    int32_t DelayReported;
    // Divert Request.
    int32_t DivertIndex;        // AirportTable index of the typed airport, -1 none
    int32_t DiversionFlag;
    // Flight Plan, Waypoints and Change Cruise Altitude.
    char SelectedWaypoint[RevisionFieldSize];
    int32_t ProposedCruiseAltitude;   // feet, 0 none
    int32_t PredictionFloor;          // feet
    // The text each line-select field showed last (L1..L6, R1..R6), copied
    // into an empty scratchpad by its entry key.
    char FieldText[12][RevisionFieldSize];
};
extern RevisionPagesState Revisions;

// Every pending revision back to unchanged.
void ClearPendingRevisions();
void ResetRevisionState();
