#pragma once
// Airport selection: Select Airport (54) takes a typed ICAO as the new
// destination, alternate or weather airport; the Select Airport list (67)
// lets the captain say which nearby airport he stands at.

void DrawSelectAirport();
void SelectAirportAction(int code);
void DrawNearbyAirports();
void NearbyAirportsAction(int code);

// Nearby airports the list shows at most, and the whole-nm distances it takes.
constexpr int NearbyShown = 5;
constexpr int NearbyShownDistance = 5;
