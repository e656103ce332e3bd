#pragma once
// The flight-selection pages' computations.

namespace qorm {

// Minutes of a flight of distance nm with ground minutes, cruising at
// altitude ft with a wind adjustment in knots, from the aircraft's climb
// rate and its climb, descent and cruise speeds (integer arithmetic, the
// divisions truncating); -1 when the aircraft has no rate or a speed with
// the wind is not above 0.
int CalcAdjustedTime(int distance, int ground, int altitude, int wind);
// The schedule entry of the next flight from icao for an aircraft of
// sizeClass at nowMinutes after midnight: the earliest later departure,
// else the earliest of the day (the next day's first); -1 none. Counts the
// entries from icao and those of them for the size class.
int NextFlightSearch(const char* icao, int sizeClass, int nowMinutes, int* fromHere, int* forClass);

} // namespace qorm
