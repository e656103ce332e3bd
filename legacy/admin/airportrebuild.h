#pragma once
// The older airport table rebuild ("Rebuild Airport Database", button 1097
// of the options page): walks the scenery folders below the simulator root
// that the simulator's Scenery.cfg names, reads every BGL file in them,
// writes Config\Airports.cfg (through New_Airports.cfg), Gates.cfg and
// Fuel.cfg, keeps Config\Buildlog.txt, then runs the runway extractor
// Makerwys.exe in the root with "two".
#include <cstdint>
#include <cstdio>

namespace legacy {

constexpr int RebuildDirMax = 32768;       // the folder list ("dirmax")
constexpr int RebuildPathSize = 260;
constexpr int RebuildAirportMax = 32000;   // airports remembered as written
constexpr int RebuildOverrideMax = 12000;
constexpr int RebuildFuelMax = 25000;
constexpr int RebuildIcaoSize = 8;
constexpr int RebuildProgressRange = 1000;
constexpr double FuelPointRadiusNm = 6;    // a fuel point belongs to an airport nearer than this

struct WrittenAirport {
    char Icao[RebuildIcaoSize];
    double Lat;
    double Lon;
    int DefaultScenery;
};

// Work tables, reset at each rebuild.
struct RebuildState {
    char Folders[RebuildDirMax][RebuildPathSize];   // each ends with a backslash; 0 is the root
    uint8_t Visited[RebuildDirMax];
    int FolderCount;
    int NotEnoughRoom;
    WrittenAirport Written[RebuildAirportMax];
    int WrittenCount;
    int Rebuilt;                                     // airport lines written
    int TooManyAirports;
    char Override[RebuildOverrideMax][RebuildIcaoSize];
    int OverrideCount;
    double FuelLat[RebuildFuelMax];
    double FuelLon[RebuildFuelMax];
    int FuelCount;
    int Position;          // of the progress bar, 0..1000
    int AddedSinceStep;    // folders added since the last step of the walk
    int LastThousands;     // airports written / 1000 at the last step
    int ParkingFromG5;     // the parking source: the extractor's G5.csv (set by a rebuild, kept)
    FILE* Log;             // Buildlog.txt while a rebuild runs
    FILE* NewAirports;     // New_Airports.cfg and New_Gates.cfg while open for appending
    FILE* NewGates;
    int OutputsHeld;       // the rebuild holds them open across files
    int WriteError;        // errno of the first failed write to New_Airports.cfg, 0 none
    int UnknownKindFiles;      // BGL files with airport records of kinds the reader does not know
    int UnknownKindAirports;   // those records, all files together
};
extern RebuildState Rebuild;

// What a test or the benchmark may change; the values are the program's.
struct RebuildSettings {
    uint32_t PauseMs = 1000;              // before the extractor starts
    uint32_t ExtractorWaitMs = 600000;    // then the pilot is told and the rebuild goes on
    // Puts the new table over the old one; the old stays when it fails.
    int (*Replace)(const char* from, const char* to) = nullptr;   // null: win::MoveFileReplace
};
extern RebuildSettings RebuildOptions;

// The options page's button 1097. 1 when the rebuild ran to its end
// (whatever it found), -1 when it stopped early (no build log, folder list
// full); the pilot is told either way.
int RebuildAirports();

// Clears the work tables (the parking source stays).
void ResetRebuild();
// Root + "Skyhollow\Config\" + name.
void RebuildConfigPath(char* out, size_t size, const char* name);

// The folder walk: breadth-first from the root over the sub-folders whose
// name occurs in an area path.
int ScanSceneryAreas();
// Adds the qualifying sub-folders of one folder; how many it added.
int ScanSceneryFolder(const char* folder);
// 1 when the upper-cased name occurs inside any area path (the paths of
// SceneryAreaList, upper-cased by the rebuild), else -1.
int IsSceneryAreaName(const char* name);
// Reads every *.BGL of one folder with the reader of the simulator kind.
int SearchBglFolder(const char* folder);

// Called by the BGL readers for each airport. 1 written, 0 dropped (no
// runway, a repeat), -1 the new airport file is not open.
int WriteAirportRecord(const char* icao, int longest, int hard, int tower, int ils, double lat, double lon,
                       const char* name, int parkingCount, const char* folder);
// A fuel point found in a BGL file, kept while the table has room: 1 kept.
int AddFuelPoint(double lat, double lon);
// Fuel.cfg: each fuel point under the first written airport nearer than
// 6 nm; -1 when it cannot be written (the pilot is told), else 1.
int WriteFuelPoints();

// New_Airports.cfg and New_Gates.cfg for appending; 1 when both opened,
// else 0 with errno from the one that failed.
int OpenRebuildOutputs();
// 1 when everything written to New_Airports.cfg reached it, else 0 (the
// error in WriteError).
int CloseRebuildOutputs();

} // namespace legacy
