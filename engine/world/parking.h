#pragma once
// Parking spots, helipads and de-icing facilities of the airport in use, and
// the gate the airline assigns. Tables live in engine/state/parking.h.
#include <cstdio>

// Spot classes asked of FindParkingSpot.
enum : int {
    SPOT_CLASS_ANY = -1,
    SPOT_CLASS_CARGO = 1,
    SPOT_CLASS_GATE = 2,
    SPOT_CLASS_GA = 3,
    SPOT_CLASS_DOCK = 4,
};

// Kind code of a spot kind word ("GATE" 10, "A".."Z" 12..37, unknown 0).
int SpotKindOfWord(const char* word);

int LoadG5(const char* identifier);
int LoadG5Spots(const char* identifier, int withPads);
int LoadHelipads(const char* identifier);
void LoadDdfFiles(const char* identifier);
int ProcessDDF(FILE* fp, const char* identifier, int airportIndex);

int AssignGate(int checkOccupancy);
int FindParkingSpot(int spotClass, const char* code, int chance, int span, int checkOccupancy);
int GateOK(int spotIndex, int span);
int GateZap(int spotIndex);
int CheckToZap();
void GetNearestSpot(int onlyFree);
int GetSpotDistance(int number, int kind);
int GetSpotIndex(int number, int kind);
// Writes the spot's name ("GATE A10", "RAMP 5 GTMD"); out needs 32 characters.
void ParkingName(int spotIndex, char* out, int withType);

// Typical wing span in metres of an aircraft size class.
int TypicalSpan(int sizeClass);

// The departure spot the Administrator gives a dispatched flight: the
// index in the current airport's parking table, -1 none (the settings are
// off, a helicopter, or no spot fits).
int PAG();
