#pragma once
// The weather cache as the simulator link feeds it.

// Stores a METAR in the weather cache and parses it; the simulator link
// passes (999, 2, "", text, nullptr) for each simulator observation.
int ACMParse(int code, int target, const char* station, const char* metar, void* extra);
