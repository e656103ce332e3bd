#pragma once
// The configuration and aircraft notice pages: the committed flight found
// at initialisation, the outcome of its resolution against the current
// aircraft, the load-aborted mark, and the plan values booked for the
// committed flight.
#include <cstdint>

// The committed flight's plan values, kept apart from the working flight
// so that a leg's preflight data can be put back after it was changed.
struct BookedValuesRecord {
    int32_t Fuel;               // planned fuel, pounds
    int32_t CruiseAltitude;     // feet
    int32_t Ete;                // en-route (block) minutes
    int32_t Payload;            // pounds
    int32_t Pax;
    // Taxi, trip, alternate, reserve, hold and adjusted fuel.
    int32_t LoadFigures[6];
    int32_t DepartureTime;      // HHMM, -1 none
    int32_t ArrivalTime;        // HHMM, -1 none
    int32_t GateNumber;         // -1 none
    int32_t GateName;           // gate name index, -1 none
    int32_t Stored;
};
extern BookedValuesRecord BookedValues;

struct NoticePagesState {
    int32_t CommittedIndex;     // logbook index of the committed flight, -1 none
    int32_t LocationResolved;
    char ResolvedAirport[8];    // the current airport when the location was resolved
    int32_t ResolutionReason;   // 1..7, 0 none
    int32_t F1, F2;             // the values the failing check compared
    int32_t LoadAborted;        // the Aircraft Load Aborted page was shown
};
extern NoticePagesState Notices;

void ResetNoticePagesState();
// Books the plan values the preflight data put into the flight (fuel,
// cruise altitude, block time, payload, passengers, the fuel figures, the
// scheduled times and the gate); the stored flag is left as it is.
void StoreBookedValues();
