#pragma once
// The values the airports, parking spots and planning formulas read of the
// aircraft set-up and the current flight. The set-up and the flight table
// fill them; until then they keep these built-in values. The airline's
// keys are read from Airline itself.
#include <cstdint>

namespace legacy {

struct LegacyAircraftPlanning {
    int32_t SizeClass = 0;        // WeightClass of the empty weight, or VOLUMECLASS
    int32_t ServiceKind = 2;      // 1 cargo, 2 passenger
    int32_t Attendants = 0;
    int32_t NoLoad = 0;
    int32_t GrassTaxi = 1;        // 1 may use unpaved runways
    int32_t Range = 0;            // nm, the airport load window
    int32_t MinRunway = 0;        // feet
    int32_t CruiseSpeed = 0;      // knots
    int32_t ClimbSpeed = 0;
    int32_t DescentSpeed = 0;
    int32_t ClimbFpm = 700;
    int32_t CruiseAlt = 8000;     // feet
    int32_t MaxHeadwind = 50;     // knots
    int32_t FuelCapacity = 0;     // pounds
    int32_t FuelReserve = 0;
    int32_t CruiseBurn = 0;       // pounds a minute
    int32_t ClimbBurn = 0;
    int32_t DescentBurn = 0;
    int32_t MaxLandingWeight = 0;
    int32_t EmptyWeight = 0;
};
extern LegacyAircraftPlanning Performance;

// The flight being planned or flown.
struct LegacyPlannedFlight {
    char Departure[8] = {};
    char Destination[8] = {};
    char Alternate[8] = {};
    int32_t Special = 0;         // bit 1 priority
    int32_t DepartureTime = 0;   // hhmm
    int32_t Passengers = 0;
    int32_t Payload = 0;         // pounds
    int32_t CruiseAlt = 0;       // feet, the flight's planned level; 0 the aircraft's

    // Results of the planning formulas.
    int32_t Ete = 0, MinEte = 0, MaxEte = 0, AdjustedTime = 0;
    int32_t Distance = 0;
    int32_t Course = 0;
    int32_t DepartureTaxi = 0, TotalTaxi = 0;
    int32_t PlannedFuel = 0, TripFuel = 0, AlternateFuel = 0, TaxiFuel = 0;
    int32_t Fuel15 = 0, Fuel45 = 0, AverageBurn = 0, Shortfall = 0;
};
extern LegacyPlannedFlight Plan;

} // namespace legacy
