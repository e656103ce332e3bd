/*
 * Puts the global state into the same known shape before a fuzz input is read, and checks the
 * airport table afterwards. A fuzz program calls Fresh first, then writes its bytes to a file and
 * runs a reader on it; CheckAirportRows can follow. Fresh clears the tree before it sets any
 * value, and adds its airports through AddAirport, which appends to the shared AirportTable.
 */
#pragma once
// Shared set-up of the world readers' fuzz programs: the fuzz tree, an
// aircraft with a long range over Seattle, the airline "Test Air" and two
// airports in the table.
#include "tests/engine/fuzz_env.h"

namespace worldfuzz {

// Count must be below AirportMax on entry and icao must fit the fixed-size text fields, as neither
// is checked here.
inline int AddAirport(const char* icao, double lat, double lon) {
    const int i = AirportTable.Count++;
    std::strcpy(AirportTable.Icao[i], icao);
    std::strcpy(AirportTable.ListedIcao[i], icao);
    std::strcpy(AirportTable.Name[i], icao);
    std::strcpy(AirportTable.Country[i], "United States");
    AirportTable.Lat[i] = lat;
    AirportTable.Lon[i] = lon;
    AirportTable.Rwy[i] = 9000;
    AirportTable.HardRwy[i] = 9000;
    AirportTable.Hard[i] = 1;
    AirportTable.Utco[i] = 999;
    return i;
}

inline void Fresh() {
    fuzzenv::Fresh();
    std::strcpy(Profile.CurrentAirline, "Test Air");
    Aircraft.Identified = 1;
    Aircraft.Reliability = 1000;
    Aircraft.EngineType = 1;
    Aircraft.Engines = 2;
    Aircraft.CruiseSpeed = 450;
    Aircraft.ClimbSpeed = 300;
    Aircraft.DescentSpeed = 280;
    Aircraft.ClimbRate = 2000;
    Aircraft.CruiseAltitude = 35000;
    Aircraft.FuelCapacity = 40000;
    Aircraft.AircraftRange = 3000;
    Aircraft.Seats = 150;
    Aircraft.SizeClass = 3;
    std::strcpy(Aircraft.Type, "B737");
    Options.RunwayFactorForSchedule = 0.95;
    Options.IlsTailwind = 4;
    Options.IlsCrosswind = 10;
    Options.DisableLogSearch = 1;
    Monitor.AircraftLatitude = 47.45;
    Monitor.AircraftLongitude = -122.31;
    Monitor.OnGround = 1;
    // The simulator variables repeat Monitor's position, so code reading either source sees the
    // aircraft at the same place.
    SetStandInVar("(A:PLANE LATITUDE,degrees)", 47.45);
    SetStandInVar("(A:PLANE LONGITUDE,degrees)", -122.31);
    AddAirport("KTST", 47.45, -122.31);
    AddAirport("KPDX", 45.59, -122.60);
    std::strcpy(CurrentAirport.Icao, "KTST");
    // Row 0 is KTST because it is added first, to an empty table.
    CurrentAirport.Index = 0;
}

// Every loaded airport row has a usable position.
inline void CheckAirportRows() {
    FUZZ_CHECK(AirportTable.Count >= 0 && AirportTable.Count <= AirportMax);
    for (int i = 0; i < AirportTable.Count; ++i) {
        FUZZ_CHECK(std::isfinite(AirportTable.Lat[i]) && std::isfinite(AirportTable.Lon[i]));
        FUZZ_CHECK(std::strlen(AirportTable.Icao[i]) < sizeof AirportTable.Icao[i]);
    }
}

} // namespace worldfuzz
