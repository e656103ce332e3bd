#pragma once
// The airline schedule ("<NAME>_schedule.txt"), the schedule walk and the
// charters of flight generation, the offered-flight table, flight numbers,
// open flights in the logbook and the estimates of a new destination.
// State lives in engine/state/planning.h (Schedule, Generation, LegTable).

int LoadSchedule();
// Writes "<NAME>_schedule.txt" from the schedule in memory, in the form
// LoadSchedule reads back. 1 written; -1 not opened or refused (an airline
// name the folder cannot take, or a type that would not read back); the old
// file then stays whole.
int WriteSchedule();
int FindScheduleDep(int flightNumber, const char* departure);
int FindScheduleLeg(int flightNumber, const char* icao);
int GF(const char* destination, int payloadHint, int weekday);
void MFT(int weekday, int flightFilter, const char* departure, int acceptShortfall);
int MakeFlightNumber();
int NumericIcaoOk(int index);
int FindOpenFlight();
int FindNearbyFlight();
int PickRandomDestination();
int NewDes(int mode, int payload, int expectedMinutes, int cruiseAltitude, const char* departure,
           const char* destination);
int EstimateTrip(const char* departure, const char* destination, int, int fuelCapacity, int);
int FuelForBlockTime(int blockMinutes);
int ShiftLegs();
