#pragma once
// The flight state dump: at each notable event of a flight a block of "##!"
// lines goes to the program log (position, flight, aircraft, weather, block
// time, cabin service, parking). At touchdown it also judges the landing
// against the runway's touchdown zone (TdzResult, TdzText in
// engine/state/dumpstate.h).

// What the callers pass as the second argument.
enum FlightEventCode : int {
    EVENT_INIT = 0,
    EVENT_LOADING_STARTS = 1,
    EVENT_LOADING_COMPLETE = 2,
    EVENT_OUT = 3,
    EVENT_OFF = 4,
    EVENT_TOC = 5,
    EVENT_POSITION_REPORT = 6,
    EVENT_WAYPOINT = 7,
    EVENT_TOD = 8,
    EVENT_DIVERT = 9,
    EVENT_RESTORED = 10,
    EVENT_EMERGENCY = 11,
    EVENT_ON = 12,
    EVENT_IN = 13,
    EVENT_UNLOADED = 14,
};

// The fuel-write check value printed as "Exhaust cutoff": the fuel weight
// the system itself wrote to the tanks since loading began, disguised.
constexpr int FuelWriteCheckOffset = 4093;
constexpr int FuelWriteCheckFactor = 7;

// Always 0.
int DumpFlightState(const char* event, int code);
