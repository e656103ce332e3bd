/*
 * Clears the parking table, or names its airport and fills slot 0 with one gate, so that a
 * departure test knows which spot will be found.
 */
#include "parking_fixture.h"

#include <cstring>

#include "engine/state/parking.h"

void ClearParkingTable() { ResetParkingState(); }

void LoadOneGate(const char* icao, int number, int kind, double lat, double lon) {
    std::strcpy(ParkingTable.Icao, icao);
    // An index, not a count: 0 means one spot.
    ParkingTable.HighestIndex = 0;
    ParkingSpot& s = ParkingTable.Spots[0];
    s = ParkingSpot{};
    s.Number = static_cast<uint16_t>(number);
    s.Kind = static_cast<uint16_t>(kind);
    s.Type = 9;  // a medium gate
    s.Radius = 40;
    s.Latitude = lat;
    s.Longitude = lon;
}
