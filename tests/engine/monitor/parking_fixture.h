#pragma once
// The parking table set-up of the departure tests.

void ClearParkingTable();
// The airport's parking table as loaded, holding one gate spot.
void LoadOneGate(const char* icao, int number, int kind, double lat, double lon);
