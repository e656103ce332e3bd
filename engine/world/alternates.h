#pragma once
// Destination alternates, the airport ahead for a diversion, taxi times
// from the ground-times files, the customs check of a trip and its advisory
// texts, and the admission of a trip's further legs.

constexpr int NoAlternate = -99999;

int FindAlternates(int departureIndex, int destinationIndex);
int LoadAlternateList(const char* destination, int perAirline);
int PickAirportAhead(int heading, int largestDifference, int leastDistance, int greatestDistance);
int LookupGroundTimes(const char* icao, int runwayLength, int* outMinutes, int* inMinutes);
int ReadGroundTimes(const char* icao, int perAirline);
// Stores an airport with both times (the estimates store zero minutes for
// an airport without an entry).
void CacheGroundTimes(const char* icao, int outMinutes, int inMinutes);

// Customs flags of an airport (the Customs column).
enum : int {
    CUSTOMS_PAX = 0x0001,
    CUSTOMS_CARGO = 0x0002,
    CUSTOMS_LIVE = 0x0004,
    CUSTOMS_ENTRY = 0x0008,
    CUSTOMS_NONE_UNSCHEDULED = 0x0400,
    CUSTOMS_NONE_SCHEDULED = 0x0800,
    CUSTOMS_DIVERSION_EXEMPT = 0x1000,
    CUSTOMS_CARGO_FREE_A = 0x2000,
    CUSTOMS_CARGO_FREE_B = 0x4000,
    CUSTOMS_LIMITED = 0x8000,
};
// Result bits of CC.
enum : int {
    CC_NO_PAX = 0x01,
    CC_NO_CARGO = 0x02,
    CC_NO_LIVE = 0x04,
    CC_ALLOW_TIME = 0x08,
    CC_DEPARTURE = 0x10,
    CC_DESTINATION = 0x20,
    CC_UNSCHEDULED = 0x400,
    CC_SCHEDULED = 0x800,
    CC_OVER_CAPACITY = 0x8000,
};
int CC(int departure, int destination, int paxAndCrew, int cargoFlight, int liveCargo, int diversion, int scheduled);
// text must hold 512 characters.
int CustomsText(int departure, int destination, int quiet, char* text, int diversion, int scheduled);
int PAL(char* slot, const char* icao);
