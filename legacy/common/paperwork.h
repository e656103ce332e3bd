#pragma once
// A flight's paperwork, shared by the older gauge and the older
// Administrator through files in the Data folder's Manifests folder: the
// preflight file (the dispatcher's plan), the dispatch release (printable
// text) and the load manifest; the release's route table with its winds;
// and the simulator flight-plan reader the route table uses.
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace legacy {

constexpr int PaperworkTextSize = 4096;   // at most 4095 characters
constexpr int PaperworkPathSize = 512;
constexpr int WrapWidth = 70;
constexpr char DefaultDispatcher[] = "FLIGHT OPERATIONS";

// What the preflight file brought (ETE and fuel are the file's; the caller
// takes them for the flight). Gate values are -1 when the file has none.
struct PreflightState {
    int32_t Read = 0;
    char From[8] = {};
    char To[8] = {};
    char FlightPlan[256] = {};
    int32_t Ete = 0;
    int32_t Fuel = 0;
    int32_t Gate[2] = {-1, -1};
    int32_t WindCalc = 1;
    int32_t WindDirDep = 0, WindSpeedDep = 0, TempDep = 0;
    int32_t WindDirDest = 0, WindSpeedDest = 0, TempDest = 0;
    char WindsAloft[PaperworkTextSize] = {};   // WALTS
    char WindsDest[PaperworkTextSize] = {};    // WINDS
    char WindsDep[PaperworkTextSize] = {};     // WINDSDEP
    char Taf[PaperworkTextSize] = {};
};
extern PreflightState Preflight;

// What the pages add to the release's remarks.
struct ReleaseNotes {
    int32_t WeatherReleased = 0;        // a weather release was granted
    char DestinationGate[32] = {};      // the assigned destination gate; "" none
};
extern ReleaseNotes ReleaseInfo;

// ---------------------------------------------------------------- flight plan
constexpr int PlanPointMax = 128;
constexpr int PlanIdentSize = 8;

struct FlightPlanPoint {
    char Ident[PlanIdentSize];
    char Airway[PlanIdentSize];
    char Frequency[PlanIdentSize];
    char Kind;            // 'A' airport, 'V' VOR, 'N' NDB, 'I' intersection, 'U' user
    double Lat, Lon;
    int32_t Elevation;    // feet, as the plan gives it
};

struct LegacyFlightPlan {
    char Title[2][64] = {};
    int32_t CruiseAlt = 0;
    int32_t RouteKind = 0;   // 0 direct, 1 VOR, 2 low airways, 3 high airways
    char Departure[8] = {};
    char Destination[8] = {};
    double DepartureLat = 0, DepartureLon = 0;
    double DestinationLat = 0, DestinationLon = 0;
    int32_t Count = 0;
    FlightPlanPoint Points[PlanPointMax] = {};
};
extern LegacyFlightPlan ActivePlan;

// The route table RouteWinds builds, by point (point 0 has no segment).
struct RouteRow {
    int32_t Distance;   // nm of the segment ending here
    int32_t Minutes;    // of that segment
    int32_t Remaining;  // ETE minutes left
    int32_t FuelLeft;   // pounds
    int32_t Altitude;   // feet at the point
};
struct RouteTable {
    int32_t Count = 0;
    RouteRow Rows[PlanPointMax] = {};
    int32_t TotalMinutes = 0;
    int32_t FuelLeft = 0;   // the release's arrival fuel
};
extern RouteTable Route;

// Reads the plan the preflight file names (XML or the FS9 section form)
// into ActivePlan: 1 read with its points, -1 no file.
int LoadFlightPlan(const char* path);

// One XML element of a plan line, from *pos on.
constexpr int PlnAttrMax = 8;
constexpr int PlnTextSize = 256;
struct PlnTag {
    char Name[PlnTextSize];
    int32_t AttrCount;
    char AttrName[PlnAttrMax][PlnTextSize];
    char AttrValue[PlnAttrMax][PlnTextSize];
    char Text[PlnTextSize];   // up to the next "<"
};
// 1 read, -1 the line ends before the element does. At most maxAttrs
// attributes are kept.
int ParsePlnTag(const char* line, int* pos, PlnTag* out, int maxAttrs);
// "N47* 26.98'" or "N47° 26' 58.80\"" to degrees, negative S and W; -1
// when malformed.
double ParseLatLon(const char* text);
// Without leading blanks and tabs and without any double quote; the length.
int StripQuotes(char* out, int size, const char* text);

// ---------------------------------------------------------------- files
// "Manifests\<short>_<kind>_<flight>[_<leg>].txt" below the Data folder,
// for a short name of letters, digits and "_" only; 1 built, -1 refused
// (logged). kind: "preflight", "release", "manifest".
int PaperworkPath(const char* kind, char* out, int size);

// 1 written, -1 not created or refused; a failed write leaves the
// previous file as it was.
int WriteRelease();
// 1 read, -1 no file.
int ReadPreflight();
int WriteManifest();
int LoadManifest();
// Total minutes of the route table (Route); 0 without plan points.
int RouteWinds();
// The text in lines of at most 70 characters, broken after the last
// blank, continuation lines indented by four blanks, each ending "\r\n".
void WriteWrapped(const char* text, FILE* fp);

// Writes a whole paperwork file the way the writers above do (beside it,
// then renamed over it, logging "<who> deleted <path>" when it replaced
// one): 1 written, -1 not.
int WritePaperworkFile(const char* path, const char* text, size_t size, const char* who);

// Asked before each paperwork file is committed; 0 makes the write fail
// as a full disk would (tests).
extern int (*PaperworkWriteHook)(const char* path);

} // namespace legacy
