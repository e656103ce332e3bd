#pragma once
// The older gauge's flight generation: the offers of an airport (the
// airline's scheduled flights in a time window, completed by charters to
// airports within range), the next leg of a multi-stop flight, a flight to
// a chosen airport and a flight with the load on board. Every draw comes
// from the gauge's one Random (simreads.h), in a fixed order.
#include <cstdint>

#include "legacy/common/logbook.h"

namespace legacy {

constexpr int FlightTableMax = 100;
constexpr int FlightIcaoSize = 5;   // at most 4 characters
constexpr int FlightLegMax = 5;
constexpr int FlightTableAttempts = 256;
constexpr int ScheduleSearchMax = 64000;
constexpr int AlternateMinNm = 40;
constexpr int AlternateMaxNm = 200;   // exclusive
constexpr int SpecialPriority = 1, SpecialFragile = 2, SpecialLive = 4, SpecialFerry = 8;

// One offer.
struct FlightRow {
    int32_t Flight = 0;
    int32_t Leg = 0;
    char SRC[FlightIcaoSize] = {};
    char DST[FlightIcaoSize] = {};
    char ALT[FlightIcaoSize] = {};
    char Legs[FlightLegMax][FlightIcaoSize] = {};
    int32_t Departure = 0;   // hhmm; 0 a charter
    int32_t Arrival = 0;     // hhmm; -1 none
    int32_t Service = 0;
    int32_t TotalTaxi = 0;
    int32_t Payload = 0;
    int32_t MaxPayload = 0;
    int32_t Pax = 0;
    int32_t Baggage = 0;
    int32_t Special = 0;
    int32_t LoadMinutes = 0;
    int32_t Ete = 0, MinEte = 0, MaxEte = 0;
    int32_t Distance = 0;
    int32_t Course = 0;
    int32_t EteRevision = 0;
    int32_t PlannedFuel = 0;
    int32_t Shortfall = 0;
};

struct LegacyFlightTable {
    int32_t Count = 0;
    int32_t Current = 0;          // the page's cursor
    char Airport[FlightIcaoSize] = {};   // built for this airport
    FlightRow Rows[FlightTableMax] = {};
};
extern LegacyFlightTable FlightTable;

// The current flight's values the generator sets that neither the record
// (CurrentFlight) nor the plan (Plan) holds.
struct FlightGenState {
    int32_t Flight = 0;
    int32_t Leg = 0;
    char SRC[FlightIcaoSize] = {};
    char DST[FlightIcaoSize] = {};
    char ALT[FlightIcaoSize] = {};
    char Legs[FlightLegMax][FlightIcaoSize] = {};
    int32_t Departure = 0;        // hhmm; 0 a charter
    int32_t Arrival = -1;
    int32_t Service = 0;
    int32_t Pax = 0;
    int32_t Baggage = 0;          // pounds
    int32_t Payload = 0;
    int32_t MaxPayload = 0;
    int32_t Special = 0;
    int32_t LoadMinutes = 0;
    int32_t DepartureIndex = -1;
    int32_t DestinationIndex = -1;
    int32_t EteRevision = 0;
    int32_t PilotPax = 0;         // a passenger count the pilot entered; 0 none
    char RequiredType[32] = {};   // of an expanded schedule entry
};
extern FlightGenState Generated;

// What lives while one table is built.
struct OfferState {
    uint8_t Offered[24000] = {};  // by airport index
    int32_t ScheduleCursor = 0;
    int32_t CharterSwitch = 0;
    int32_t CharterQuota = 0;
    int32_t CharterCount = 0;
    int32_t WindowTime = 0;       // local minutes after midnight
    int32_t RangeLimit = 0;       // nm
};
extern OfferState Offers;

// Slot 0 of the legs in flight, in the record's layout.
constexpr int LegSlotMax = 1;
extern FlightRecord LegTable[LegSlotMax];

// What the generator asks of the gauge around it; a link left empty reads
// as nothing (no payload on board, no per-flight reset).
struct FlightGenLinks {
    int (*SimPayload)() = nullptr;   // pounds on board
    void (*ClearFlight)() = nullptr;
};
extern FlightGenLinks GenLinks;

// Rebuilds the table for the current airport; flight >= 0 keeps only that
// flight number. The caller sets Offers.WindowTime first.
void MakeFlightTable(int weekday, int flight);
// Destination index; -1 no payload, -2 no charter destination.
int GenerateFlight(const char* destination, int throughPax, int weekday);
void StoreFlightRow(int row);
void SelectFlightRow(int row);
void CopyStateToLeg(int slot);
void CopyLegToState(int slot);
// 1 set up, -1 no payload (NewFlightToAirport) or not set up.
int NewFlightWithLoad(const char* destination, const char* alternate);
int NewFlightToAirport(const char* destination);
int PickRandomDestination();
int FindAlternates(int airport, int minRunway);
int FindScheduleFlight(int flight, const char* departure);
int FindScheduleLeg(int flight, const char* airport);
int MakePayload(int throughPax);
int AirportAllowed(int index);
// The range limits: time range or aircraft range.
int GenerateRangeLimit();
int NewFlightRangeLimit();
int NewFlightNumber();
// The highest flight number in the logbook and the flight table; 0 when
// both are empty.
int HighestLoggedFlight();

} // namespace legacy
