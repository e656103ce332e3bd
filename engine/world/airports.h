#pragma once
// The airport table: loaders over Config\airports.cfg, identifier lookups,
// the nearest and current airport, airport class and low-altitude margin,
// and the usability and restriction checks of flight planning. State lives
// in engine/state/airports.h.

// The text the first line of airports.cfg must contain.
extern const char AirportsHeader[];
// Reason texts (IAA, AirportUsable) must hold this many characters.
constexpr int ReasonTextMax = 512;

// Loaders. Identifiers passed as char* are upper-cased in place.
int LoadAirports();
int LSA(char* departure, int lowerBound, int upperBound, int runwayLength);
int AddAirport(char* icao);
int CopyAirport(char* icao);
int StoreSelectedAirport(int index, char* oldIcao);
int LoadSelectedAirport(int index);

// Lookups: exact comparison with the identifier or the listed identifier,
// from the last row to the first.
int FindIcao(const char* icao);
int FindIcaoLoad(const char* icao, int load);
int FindIcaoSigned(const char* icao);
// The lookups go through an index of the rows' identifiers that these
// loaders keep; rows written elsewhere are caught when used (a new count, a
// reset, a row that no longer holds what the index says, a miss the table
// answers after all). A row rewritten in place with an identifier that a
// lower row also holds is not: whoever writes one calls this.
void AirportRowsChanged();

// Position. A latitude of -1 means the aircraft position.
int FindNearestAirport(double latitude, double longitude, int unrestricted);
int GetNearestAirport();
int GetCurrentAirport(int unrestricted);
int AtAirport(const char* icao);
int CheckAwayFromAirport(const char* icao);

// Attributes.
int AirportClass(int index);
int AirportClassByIcao(const char* icao);
int GetLowAltitude(int index);
int GetLowAltByIcao(const char* icao);
void IsHighAirport(int index);
int AirportStatus(int index);
int TowerAvailable(int index);
int IlsAvailable(int index);
int MilitaryAllowed(int index);
int PrivateAllowed(int fromIndex, int toIndex);
int IlsFlag2(int index);
void SurfaceText(int surface, char* text);
int AirportUsable(int index, int asDestination, char* text, int scheduled);
void IAA(int departure, int destination, int alternate, char* text, int* customsCode, int scheduled);

// The Windows path of airports.cfg (room for 2400 characters).
void AirportsFilePath(char* path, int size);
