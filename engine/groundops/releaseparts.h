#pragma once
// The load sheet, the runway data of the release and the kneeboard copies.
// Their run state lives in engine/state/releasesections.h.
#include <cstdio>

// Spreads a leg's manifest over the payload stations: 1 built (or a
// preflight load plan is in force), 0 leg of 6 or more, -1 the passengers
// do not fit, -2 goods left over, -4 the manifest outweighs the stations,
// -5 no load map, -6 no load sheet wanted or possible.
int BLS(int leg);
// Moves a known difference onto the two heaviest cargo stations: 0 done,
// 253 shares did not add up, 254 no room, 255 leg of 6 or more.
int ALS(int leg, int difference);

// One airport's block of AIRPORT & RUNWAY DATA; 1, 0 for an index below 0.
int WriteRunwayData(FILE* textFile, FILE* htmlFile, int airportIndex, int departure, int windDirection, int windSpeed,
                    int gust, int leg, double temperature, double altimeter, int elevation, int reportDistance);

// The cabin service estimate (owned by the cabin service): sets the average
// snack service minutes and the service threshold.
void EstimateServiceTime();
double ServiceLength();
int ServiceThreshold();

// The kneeboard copies are declared in sounds.h. The kneeboard page's
// Windows path (room for 2400 characters), and a text file copied into it,
// escaped (1) or as it is.
void KneeboardPagePath(char* path, int size);
void CopyToPage(FILE* from, FILE* to, int escape);
