#pragma once
// Fuel and time estimates of a flight: the dispatch fuel and its parts, the
// default taxi time, block times and the ETE bounds, the preliminary
// take-off roll and the fuel-burn report. Results land in CurrentFlight.

int EF(int mode, int climbMinutes, int cruiseMinutes, int descentMinutes, int taxiMinutes, int payload);
int DefaultTaxiTime(int runwayLength);
double DensityCorrection(double referenceRoll, double referenceWeight, double weight, double temperature,
                         double elevation, double altimeter);
int CalcBlockTime(int course, int distance, int taxiMinutes, int altitude, int);
void CalcAltTime(int, int distance, int taxiMinutes, int altitude, int);
int GetMaxEteBase(int blockTime, int distance, int taxiMinutes);
int GetMinEte(int blockTime, int distance, int taxiMinutes);
int GetMaxEte(int blockTime, int distance, int taxiMinutes);
void CFBFF();
