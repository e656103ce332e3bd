#pragma once
// Values the time routines and the world data read from subsystems that keep
// them (flight monitor, aircraft set-up, weather, current flight). They sit
// here until those subsystems' own state records take them over; each field
// carries the name those subsystems give it.

// The flight monitor's record (Monitor) and ZuluStamp.
#include "engine/state/monitor.h"

// The identified aircraft's configuration.
struct AircraftInputs {
    int AircraftRange;          // nm
    int SizeClass;              // 0..4
    int EngineType;             // 0 piston, 1 jet, 3 helicopter turbine, 5 turboprop
    int Rotorcraft;             // rotorcraft flag
    int RotorYes;               // ROTOR=YES in the definition
    int Engines;                // ENGINES of the definition
    int DefTakeoffLength;       // MIN_RUNWAY_TAKEOFF (feet, 0 none)
    int DefLandingLength;       // MIN_RUNWAY_LANDING
    int SimTakeoffLength;       // ATC SUGGESTED MIN RWY TAKEOFF (definition may overwrite)
    int SimLandingLength;       // ATC SUGGESTED MIN RWY LANDING
    int GrassTaxi;              // GRASSTAXI 0/1
    int GearKind;               // 0 land, 1 amphibian, 2 floats only
    int Reliability;            // 1000 - FAILUREPCT, or the definition's RELIABILITY
    // Performance and weights read by flight planning.
    int Identified;             // the aircraft set-up has run
    int CruiseSpeed;            // knots
    int ClimbSpeed;             // CLIMBSPEED, knots
    int DescentSpeed;           // DESCENTSPEED, knots
    int ClimbRate;              // CLIMBFPM, feet per minute (also the descent rate)
    int CruiseAltitude;         // CRUISEALT, feet
    int CruiseBurn;             // pounds per minute
    int ClimbBurn;
    int DescentBurn;
    int MinimumFuel;            // pounds
    int FuelCapacity;           // pounds
    int TaxiPpmMultiplier;      // TAXI_PPM_MULTIPLIER, per mille
    int WindAllowance;          // knots
    int Seats;
    int EmptyWeight;            // pounds
    int MaxLandingWeight;
    int MaxTakeoffWeight;       // MAXTAKEOFFWEIGHT
    int OtherTakeoffLimit;      // used when MaxTakeoffWeight is 0
    int Helicopter;
    int Pressurised;
    int AltitudeFloor;          // feet; 8000, 12000 when pressurised
    int TypeAliasState;         // -1 no alias list
    char Type[32];
    char Registration[32];
};
extern AircraftInputs Aircraft;

// The current flight.
struct FlightInputs {
    char Departure[8];
    char Destination[8];
    char Alternate[8];      // empty when none
    int GenerationHasRun;   // the flight generation ran since program start
    // Filled by flight generation, the destination set-up and the fuel
    // estimate.
    int FlightNumber;
    int Sequence;
    char RouteIcaos[5][8];  // the trip's further legs, 4 characters each
    int DepartureTime;      // hhmm, -1 none
    int ArrivalTime;        // hhmm, -1 none
    int ServiceCode;
    int BaseServiceCode;
    char AircraftType[16];  // required type, empty any
    int Payload;            // pounds
    int BlockFuel;          // pounds
    int LoadMinutes;
    int Distance;           // nm
    int Course;             // degrees magnetic
    int TaxiOutMinutes;
    int TaxiMinutes;        // taxi-out + taxi-in
    int DepartureIndex;     // AirportTable indexes, -1 unknown
    int DestinationIndex;
    int AlternateIndex;
    int Capacity;
    int Passengers;
    int Baggage;            // pounds
    int Special;            // bit 0: halved ETE allowance
    int LoadFactor;
    int CruiseAltitude;     // the flight's planned altitude, feet
    int WindCalc;           // WINDCALC of the preflight file
    int IsCargo;            // the flight type is cargo
    int LegSeq;             // LEG_SEQ of the preflight file: the leg whose manifest lines are current
    // Fuel parts, pounds.
    int TripFuel;
    int TaxiFuel;
    int ReserveFuel;
    int AltFuel;
    int HoldFuel;
    int AdjustedFuel;
    int Fuel;
    int TripFuelPerMinute;
    int AltMinutes;         // time to the alternate
    int FuelAboveLimits;    // set by GetFuelLimit
    int BlockTime;          // minutes
    int MinEte;
    int MaxEte;
};
extern FlightInputs CurrentFlight;

void ResetWorldInputs();
