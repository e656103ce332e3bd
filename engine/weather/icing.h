#pragma once
// What the aircraft state getters ask of the weather.

// The ground icing condition code (0 none .. 9 severe).
int GetIcingCondition();
// A G reading damped for the turbulence the weather injects.
double DampTurbulence(double g);
