#pragma once
// Parking spots, helipads and de-icing facilities of the airport in use, the
// current spot, and the values of other subsystems the gate choice reads.
#include <cstdint>

constexpr int ParkingSpotMax = 512;
constexpr int ParkingCodeMax = 96;
constexpr int ParkingCodeSize = 8;
constexpr int NoParkingSlots = 25;
constexpr int HelipadMax = 512;
constexpr int DdfMax = 32;               // the facility files stop at 31
constexpr int HelipadGateIndex = 9999;   // current gate index of a helipad

struct ParkingSpot {
    uint16_t Number;
    uint16_t Kind;     // kind word code: 0 other, 1 PARK, 2..9 PKN..PKNW, 10 GATE, 11 DOCK, 12..37 A..Z
    uint16_t Type;     // the simulator's parking type code
    uint16_t Radius;   // whole metres
    uint16_t Heading;
    double Latitude;
    double Longitude;
    char Codes[ParkingCodeMax][ParkingCodeSize];  // slot 0 may hold "JETWAY"
};

struct ParkingTableState {
    char Icao[8];
    int HighestIndex;  // -1 when none
    ParkingSpot Spots[ParkingSpotMax];
};
extern ParkingTableState ParkingTable;

struct FuelSpotList {
    double Latitude[ParkingSpotMax];
    double Longitude[ParkingSpotMax];
    int Count;
};
extern FuelSpotList FuelSpots;

// Airports whose parking lines gave no spot, filled in turn.
struct NoParkingListState {
    char Icao[NoParkingSlots][8];
    int Index;  // last slot written, -1 at start
};
extern NoParkingListState NoParkingList;

// 1 at start, 0 once G5.csv failed to open.
extern int ParkingFileState;

struct Helipad {
    double Latitude;
    double Longitude;
    uint16_t Values[4];  // fields 4..7; 6 and 7 are length and width in feet
    int32_t Extra[2];    // fields 8 and 9
};

struct HelipadTableState {
    char Icao[8];
    int HighestIndex;  // -1 when none
    Helipad Pads[HelipadMax];
    int LoadState;     // -2 after Helipads.csv failed to open
};
extern HelipadTableState HelipadTable;

struct DdfFacility {
    double Latitude;
    double Longitude;
    double Heading;
    int Size;            // largest span in metres it takes
    int TruckPlacement;
    char Name[33];
    char Runways[128];   // runway texts separated by blanks
};

struct DdfTableState {
    char Icao[8];        // the facility airport identifier
    int Count;
    DdfFacility Facilities[DdfMax];
};
extern DdfTableState DdfTable;

// Saved with the flight.
struct CurrentSpotState {
    int GateIndex;   // -1 none, HelipadGateIndex for a helipad
    int Distance;    // metres from the aircraft
    int Course;      // degrees from the aircraft
};
extern CurrentSpotState CurrentSpot;

// --- Values of other subsystems the gate choice reads. They sit here until
// the flight monitor, ground operations and the simulator link keep them in
// their own records.

// FSUIPC traffic block: word at 0 in use, word at 2 change count, word at
// 4 slot count, 40-byte slots from byte 128 (id int32, latitude and
// longitude float32, heading word at 12: 65536 = 360 degrees).
constexpr int FsuipcTrafficSize = 4096;
constexpr int FsuipcTrafficFirstSlot = 128;
constexpr int FsuipcTrafficSlotSize = 40;
constexpr int FsuipcTrafficChanges = 2;
constexpr int FsuipcTrafficSlotHeading = 12;
extern unsigned char FsuipcTrafficTable[FsuipcTrafficSize];

struct ParkingInputs {
    int HeightAboveGround;         // feet, flight monitor
    int InitialHeightAboveGround;  // feet, at flight initialisation
    int GateCheckCountdown;        // monitor cycles until the next CheckToZap
    int AircraftWeight;            // pounds
    int FlightType;                // 1 cargo, 2 passenger
    int SpecialFlags;              // bit value 8: ferry flight
    char Codeshare[8];             // preflight CODESHARE
    char Manifest[7][64][32];      // manifest lines per leg
    int ManifestCount[7];
};
extern ParkingInputs ParkingIn;

void ResetParkingState();
