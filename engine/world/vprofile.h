#pragma once
// The vertical profile of the flight plan (top of climb and descent, the
// expected altitude, winds, speed, time and fuel of every leg), the legs the
// pilot works with and the small altitude and wind routines of the pages.
// State lives in engine/state/planning.h (FlightPlan.Prof, LegTable,
// ProfileVals).

// Fuel mode 999999 also makes a new fuel estimate. On return fuelMode holds
// the fuel expected at the destination. The block time in minutes.
int CP(int& fuelMode);
int LegDistances();
void LegTimes(int leg, int toc, int tod, int end, int start, int* climb, int* cruise, int* descent);
int CapWaypointAltitude(int i);
void CFL(int row);
void CopyLegToState(int slot);
void CopyStateToLeg(int slot);
int CopyUserDest();
void CalcExpectedAltitudes(int* lowest, int* highest);
void CheckLightsAltitude();
void CLFT(int airportIndex, int timeBase);
double GetPredictedAltitude(double distance);
int WindIncrease(int fromAltitude, int value, int toAltitude);
void GetWindComponent(int course, int direction, int speed, int altitudeA, int altitudeB, int trueAirspeed,
                      int previousDirection, int previousSpeed, int, int);
