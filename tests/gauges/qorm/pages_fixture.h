/*
 * Fills the global state records that the page builders read, so that tests can compare whole
 * screens with fixed values. Seattle appends three airports, makes the first the current one,
 * names the airline and calls Aircraft737; FlightToPortland then sets up the working flight
 * between those airports. The functions assign the fields they name and reset nothing, so the
 * caller clears the state first. Seattle in particular needs an empty airport table, because it
 * sets the current index to a fixed 0.
 */
#pragma once
// A fixture state for the page builders: a Boeing 737-800 at Seattle with
// Portland and a few airports around it in the table, the demo airline and
// a flight to Portland in preparation.
#include <cstring>

#include "comm_env.h"
#include "engine/core/strings.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"

namespace fixture {

// Rows take their index from the order of the calls: Seattle leaves KSEA at 0, KPDX at 1 and KBFI
// at 2, and tests compare these numbers.
inline void Airport(const char* icao, const char* name, double lat, double lon, int runway) {
    const int i = AirportTable.Count++;
    scpy(AirportTable.Icao[i], sizeof AirportTable.Icao[i], icao);
    scpy(AirportTable.ListedIcao[i], sizeof AirportTable.ListedIcao[i], icao);
    scpy(AirportTable.Name[i], sizeof AirportTable.Name[i], name);
    AirportTable.Lat[i] = lat;
    AirportTable.Lon[i] = lon;
    AirportTable.Rwy[i] = static_cast<uint16_t>(runway);
}

inline void Aircraft737() {
    scpy(AcConfig.Type, sizeof AcConfig.Type, "B738");
    scpy(Aircraft.Type, sizeof Aircraft.Type, "B738");
    scpy(Plane.PlaneRegistration, sizeof Plane.PlaneRegistration, "N801CC");
    scpy(Plane.PlaneModel, sizeof Plane.PlaneModel, "B738");
    PlaneRecord& p = Plane;
    p.PlaneCruiseSpeed = 450;
    p.PlaneClimbSpeed = 280;
    p.PlaneDescentSpeed = 300;
    p.PlaneClimbFPM = 2000;
    p.PlaneCruiseAlt = 35000;
    p.PlaneEmptyWeight = 91300;
    // Burn per minute: 91 times 60 gives the 5460 pounds an hour on the pages.
    p.PlaneCruiseBurn = 91;
    p.PlaneFuelCapacity = 46000;
    p.PlaneFuelReserve = 5000;
    p.PlaneFuelType = 67;
    p.PlaneMinRunway = 7000;
    p.PlaneMaxLandingWeight = 146300;
    p.PlaneMaxGrossWeight = 174200;
    p.PlaneMaxRange = 3600;
    p.PlaneVolumeClass = 3;
    p.PlanePaxSeats = 162;
    p.PlaneAttendants = 4;
    p.PlanePressurized = 1;
    p.PlaneReliability = 985;
    p.PlaneSeatBeltSwitch = 1;
    p.PlaneConfigType = 2;
    AircraftInputs& a = Aircraft;
    // Speeds, climb rate and cruise altitude repeat those in Plane; change both records together.
    a.CruiseSpeed = 450;
    a.ClimbSpeed = 280;
    a.DescentSpeed = 300;
    a.ClimbRate = 2000;
    a.CruiseAltitude = 35000;
    a.WindAllowance = 20;
    a.Engines = 2;
}

inline void Seattle() {
    Airport("KSEA", "Seattle-Tacoma Intl", 47.4490, -122.3093, 11901);
    Airport("KPDX", "Portland Intl", 45.5887, -122.5975, 11000);
    Airport("KBFI", "Boeing Field King County International Airport", 47.5300, -122.3019, 10000);
    scpy(CurrentAirport.Icao, sizeof CurrentAirport.Icao, "KSEA");
    CurrentAirport.Index = 0;
    scpy(Airline.Name, sizeof Airline.Name, "CASCADIA CONNECT");
    scpy(Airline.DisplayName, sizeof Airline.DisplayName, "Cascadia Connect");
    Aircraft737();
}

inline void FlightToPortland() {
    FlightInputs& f = CurrentFlight;
    f.FlightNumber = 101;
    scpy(f.Departure, sizeof f.Departure, "KSEA");
    scpy(f.Destination, sizeof f.Destination, "KPDX");
    scpy(f.Alternate, sizeof f.Alternate, "KBFI");
    f.Course = 172;
    // A round figure, not derived from the coordinates, which give about 112 miles.
    f.Distance = 114;
    f.Payload = 24000;
    f.Fuel = 12000;
    f.BlockTime = 55;
    f.TaxiMinutes = 25;
    f.Passengers = 120;
    f.CruiseAltitude = 17000;
    f.WindCalc = 0;
}

} // namespace fixture
