#pragma once
// Values the time routines and the world data read from subsystems that keep
// them (flight monitor, aircraft set-up, weather, current flight). They sit
// here until those subsystems' own state records take them over; each field
// carries the name those subsystems give it.

// A zulu stamp: year, day of year (1 = 1 January), hour, minute.
struct ZuluStamp {
    int Year;
    int Day;
    int Hour;
    int Minute;
};

// Kept by the flight monitor.
struct MonitorInputs {
    int FlightStage;            // -2 reset ... 4 airborne ... 7 unloading
    int OnGround;               // 1 on the ground
    double AircraftLatitude;    // degrees, 0 until the first cycle
    double AircraftLongitude;
    double AircraftHeadingTrue; // degrees
    int BlockOutRecorded;       // 1 once the aircraft has left the gate
    ZuluStamp BlockOutStamp;
};
extern MonitorInputs Monitor;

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
};
extern AircraftInputs Aircraft;

// The decoded METAR the runway choice reads.
struct MetarInputs {
    char Station[8];
    int WindDirection;  // degrees
    int WindSpeed;      // knots
    int WindGust;       // knots
};
extern MetarInputs DecodedMetar;

// The current flight.
struct FlightInputs {
    char Departure[8];
    char Destination[8];
    int GenerationHasRun;   // the flight generation ran since program start
};
extern FlightInputs CurrentFlight;

void ResetWorldInputs();
