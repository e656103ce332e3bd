// The older generation's global records, each at its built-in values.
#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "legacy/common/linereader.h"

namespace legacy {

// Defines the shared records and text buffers of the older generation and sets the configuration
// records back to their defaults.
LegacyFolders Folders;
LegacyOptions Options;
LegacyPilotTable Pilots;
LegacyProfile Profile;
LegacyAirline Airline;
LegacyAircraftConfig Aircraft;
LegacyLineReader Reader;
char WeatherText[WeatherTextSize];
char LatestFile[LatestFileSize];

// Reader, WeatherText and LatestFile keep their contents; pointers to the records stay valid,
// since they are assigned in place.
void ResetLegacyConfig() {
    Folders = LegacyFolders{};
    Options = LegacyOptions{};
    Pilots = LegacyPilotTable{};
    Profile = LegacyProfile{};
    Airline = LegacyAirline{};
    Aircraft = LegacyAircraftConfig{};
}

} // namespace legacy
