#pragma once
// Weather for the older dispatch page: the METAR and TAF of a station and
// the winds aloft near the departure and the destination, from the
// simulator over FSUIPC when that link is open, else from two web report
// services and two winds services (hosts are Options.cfg settings, empty
// until the pilot names them), and the table of winds-aloft stations the
// page picks the nearest station and level from.
#include <cstddef>
#include <cstdint>

namespace legacy {

constexpr int WindsLevelCount = 9;
constexpr int WindsSlots = 10;
constexpr int WindsStationMax = 512;
constexpr int WindsLineSize = 256;        // a station's or the level line, at most 255
constexpr int WindsTextSize = 65536;      // FetchWindsAloftFsuipc's out
constexpr int StationTextSize = 8192;     // FetchStationWeatherFsuipc's out
constexpr int WxReplySize = 65536;        // a service's reply: 65,535 bytes and its 0

struct WindsStation {
    char Icao[8] = {};                    // 4 characters
    double Latitude = 0, Longitude = 0;
    int32_t Direction[WindsSlots] = {};   // degrees
    int32_t Speed[WindsSlots] = {};       // knots
    int32_t Temperature[WindsSlots] = {}; // degrees Celsius; none at the first level
    char Line[WindsLineSize] = {};        // the raw line
};

struct WindsAloftTable {
    int32_t LevelCount = 0;               // 9 once a level line was read
    int32_t Levels[WindsLevelCount] = {}; // feet
    // Not emptied between fetches of a run: later stations follow, and a
    // station already held takes its newer line in its place.
    int32_t StationCount = 0;
    WindsStation Stations[WindsStationMax];
    char LevelLine[WindsLineSize] = {};   // WALTS of the preflight file
    char DepartureLine[WindsLineSize] = {};
    char DestinationLine[WindsLineSize] = {};
};
extern WindsAloftTable WindsAloft;

// The level reader's state between a page and its station lines.
struct WindsPageLevels {
    int32_t BasedHour = 0;                // first two digits after "BASED ON"
    int32_t Levels[WindsLevelCount] = {3000, 6000, 9000, 12000, 18000, 24000, 30000, 34000, 39000};
    char LevelLine[WindsLineSize] = {};
};
extern WindsPageLevels FdLevels;

// Empties the table and the level reader (program start, tests).
void ResetWindsAloft();

// kind "metar" or "taf": the text's length in out (StationTextSize bytes;
// 0 and out empty when nothing was found), -1 when no service could be
// reached.
int FetchStationWeatherFsuipc(const char* kind, const char* icao, char* out);
// The level line and the two airports' station lines (or the winds
// service's whole product) in out (WindsTextSize bytes), parsed into
// WindsAloft: the length, -1 when no service could be reached.
int FetchWindsAloftFsuipc(char* out, const char* departure, const char* destination);

// Reads station lines into WindsAloft: mode 1 for the 4-letter lines this
// program builds, 0 for the winds product's 3-letter ones.
void ParseWindsAloft(int mode, const char* text);

// 9 when the simulator answered for icao (its weather then decoded into
// Metar), -1 otherwise.
int ReadFsuipcStationWeather(const char* icao);
// The decoded upper winds in the winds product's coding, low levels dropped.
void NormalizeWindLevels();
// FdLevels from a winds page for a station.
void ReadFdLevels(const char* station, const char* page);
// The station's line of the first winds service's last page (FdLevels'
// hour chooses its block), without a line feed; out (WindsLineSize bytes)
// empty when the page lacks it.
void FormatWindsAloftLine(const char* station, char* out);
// One station line from the decoded upper winds into out (WindsLineSize).
void FormatStationWindsLine(const char* station, char* out);
// The table station nearest the airport (under 100 nm) and the level
// nearest altitude: the station's index with the level in *level, else -1
// both.
int NearestWindsAloft(const char* icao, int altitude, int* level);

// The report's text cut out of a service's reply (as it came, terminated):
// service 1 or 2, kind "metar" or "taf". Bounded by the reply and out;
// control characters become blanks. The text's length, 0 none.
int StationReplyText(int service, const char* kind, const char* icao, const char* reply, char* out,
                     size_t outSize);
// The winds service's product: the text after "<PRE>" to the next "<" (its
// character before left out) or to the end. The length, 0 none.
int WindsReplyText(const char* reply, char* out, size_t outSize);

} // namespace legacy
