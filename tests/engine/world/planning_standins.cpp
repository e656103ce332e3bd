// Scripted ground-operations answers for the flight-planning tests.
#include "engine/groundops/planning.h"
#include "engine/state/worldinputs.h"

int ScriptedFuelLimit = -1;
int ScriptedPayload = 10000;
int ScriptedPreflightDeparture = -1;

int GetFuelLimit(int, int fuel) {
    if (ScriptedFuelLimit < 0) return fuel;
    CurrentFlight.FuelAboveLimits = fuel > ScriptedFuelLimit ? fuel - ScriptedFuelLimit : 0;
    return ScriptedFuelLimit;
}

int MakePayload(int, int) { return ScriptedPayload; }

// The preflight file carries only the scheduled departure here.
int ReadPreflight(const char*) {
    CurrentFlight.DepartureTime = ScriptedPreflightDeparture;
    return 1;
}
