#pragma once
// The weather cache as the simulator link feeds it.

// Stores a METAR in the weather cache and parses it; the simulator link
// passes (999, 2, "", text, nullptr) for each simulator observation.
int ACMParse(int code, int target, const char* station, const char* metar, void* extra);

// Finds the airport's METAR (cache, source or nearby station) and leaves
// its text where MetarTextSource points; -1 when none was found.
int GetMetar(int requestCode, const char* icao);

// Fetches the airport's METAR (cache, source or nearby station) and decodes
// it into DecodedMetar.
int FetchMetar(int requestCode, const char* icao);
