#pragma once
// What the aircraft state getters ask of the weather.

// The ground icing condition code (0 none .. 9 severe).
int GetIcingCondition();
// 1 when the ground icing weather calls for de-icing, else 0.
int IsIcingWeather();
// A G reading damped for the turbulence the weather injects.
double DampTurbulence(double g);
