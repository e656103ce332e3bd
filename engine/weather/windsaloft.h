#pragma once
// The parser of winds-aloft forecast text: a header line "FT" with the nine
// forecast levels, then one fixed-column line per station. Results land in
// WindsStationTable (engine/state/windsaloft.h).

// Parses text (lines separated by LF). stationMode 1: a line starts with a
// four-letter ICAO; 0: with a three-letter identifier that gets a "K" in
// front.
void PWA(int stationMode, const char* text);
