#pragma once
// The airport the aircraft stands at. Only what the pages ask so far; the
// airport table reader builds the rest and defines these.

namespace legacy {

// The current airport's ICAO code; "" until found.
const char* CurrentAirport();
// Settles the current airport from the aircraft's position; -1 when none
// is near.
int GetCurrentAirport(int mode);
// Loads the airports within the aircraft's range and runway: 1 loaded, -1
// the table file is missing.
int LSA();

} // namespace legacy
