#pragma once
// The older gauge's weather: one station's request (the METAR data file,
// FSUIPC's weather area or a SimConnect observation), the three decoders
// into one set of METAR fields, the rebuilt METAR text, the kept
// departure, destination and alternate METARs and the destination snapshot
// the logbook keeps.
#include <cstdint>

#include "legacy/common/linereader.h"

namespace legacy {

constexpr int WeatherBufferSize = 4096;   // at most 4095 characters
constexpr int WeatherStationSize = 8;     // at most 7 characters
constexpr int CloudLayerMax = 8;
constexpr int WindsAloftMax = 64;
constexpr int FsuipcWeatherSize = 4096;   // the copy of FSUIPC's weather area
constexpr int FsuipcWeatherRequest = 1401;   // what this gauge asks FSUIPC for

// Error codes of a request.
constexpr int WeatherOk = 0;
constexpr int WeatherNoMetar = 15;
constexpr int WeatherNoStation = 16;
constexpr int WeatherNoLink = 255;

struct WeatherRequestState {
    char Requested[WeatherStationSize] = {};
    char Station[WeatherStationSize] = {};   // what was sent to the source
    int32_t Pending = 0;
    int32_t Received = 0;
    int32_t Error = 0;
    int32_t FileResult = 0;                  // ReadMetarSource's result
    int32_t Frames = 0, Frames2 = 0;         // the monitor's wait
    int32_t DataFileEmpty = 0;
    int32_t Reports = 0;                     // counts every report decoded
};
extern WeatherRequestState WeatherRequest;

struct CloudLayerFields {
    int32_t Coverage = 0;     // eighths
    int32_t Base = 60000;     // feet
    char Type[4] = {};        // "CB", "ST", "CU", "CI", "NN", "CLR" or an FSUIPC code
    char Turbulence = ' ';
    char WindShear = ' ';     // I, M, S; the simulator's surface wind only
    char Icing = ' ';
    char PrecipKind = ' ';
    char PrecipStrength = ' ';
};

struct WindsAloftRow {
    int32_t Direction = 0;
    int32_t Speed = 0;
    int32_t Temperature = 0;
    int32_t Altitude = 0;     // feet
};

struct MetarFields {
    char Station[WeatherStationSize] = {};
    int32_t Day = 0;
    int32_t Time = 0;              // hhmm
    int32_t WindDirection = 0;     // -1 variable
    int32_t WindSpeed = 0;         // knots
    int32_t Gust = 0;
    int32_t VariableFrom = 0, VariableTo = 0;
    int32_t Visibility = 5000;     // hundredths of a statute mile
    int32_t VisibilityMetres = 9999;
    int32_t VisibilitySet = 0;
    CloudLayerFields Layers[CloudLayerMax];
    int32_t LayerCount = 0;
    char PrecipKind = ' ';         // R, S, F, H, N
    char PrecipStrength = ' ';     // V, L, M, H, D, N
    char Obscuration = ' ';        // M, F, S, V, D, N, H
    char Turbulence = ' ';         // N, L, M, H, S
    char Icing = ' ';              // N, T, L, M, S
    int32_t Temperature = 0, DewPoint = 0;
    int32_t Altimeter = 2992;      // hundredths of an inch
    int32_t Qnh = 1013;            // hPa
    int32_t QnhGiven = 0;
    int32_t Elevation = 0;         // feet
    WindsAloftRow Winds[WindsAloftMax];
    int32_t WindsCount = 0;
    int32_t Thunderstorm = 0;      // the first layer is "CB"
};
extern MetarFields Metar;

// The METAR being decoded is the line reader's WeatherText (linereader.h),
// which ReadMetarWord walks.
struct WeatherTexts {
    char Taf[WeatherBufferSize] = {};
    char Winds[WeatherBufferSize] = {};
    char Rebuilt[WeatherBufferSize] = {};  // BuildMetarText
    char DepartureMetar[WeatherBufferSize] = {};
    char DestinationMetar[WeatherBufferSize] = {};
    char AlternateMetar[WeatherBufferSize] = {};
    char WindsHeader[256] = {};            // WindsAloftHeader
    uint8_t Fsuipc[FsuipcWeatherSize] = {};   // FSUIPC's weather area as last read
};
extern WeatherTexts WxText;

struct DepartureWeatherState {
    int32_t WindSpeed = 0;
    int32_t VisibilityMetres = 0;
    int32_t CeilingBase = 0;
    int32_t Valid = 0;
    int32_t Cb = 0;
};
extern DepartureWeatherState DepartureWeather;

// The destination snapshot the logbook keeps (copied into the current
// flight's SnapVis, SnapWind, SnapCeil, SnapDist and SnapFlag as well).
struct WeatherSnapshot {
    int32_t Vis = 0;    // metres
    int32_t Wind = 0;   // knots
    int32_t Ceil = 60000;
    int32_t Dist = 0;   // nm
    int32_t Flag = 0;
};
extern WeatherSnapshot Snapshot;

// Resets the request, the fields, the texts and the snapshot.
void ResetWeather();

// Starts a request; an empty station does nothing. Always 0.
int RequestStationWeather(const char* station);
// 1 found, -1 not found or no file, -2 a line without a METAR part.
int ReadMetarSource(const char* station);
int ReadWeatherLine(const char* station, const char* path);
// Decodes WeatherText: 1, or -1 when the station word is not 3-4
// characters.
int ParseMetar();
// The simulator's observation in WeatherText (or the data file):
// 1 decoded, -1 refused, 0 nothing to decode.
int GetMetar();
// Decodes WxText.Fsuipc (FSUIPC's weather record of the station).
void ReadFsuipcWeather();
int DecodeWeatherGroup(const char* word);
void DecodeCloudLayer(const char* word);
void SetVisibilityMetres(int metres);
int IsNumber(const char* text);
int IsAlpha(const char* text);
// The one-line weather text for the screen, into out (size bytes).
void WeatherSummary(char* out, int size);

// The texts the weather pages show of the decoded fields.
void BuildMetarText();
void CloudText(char* out, int layer);
void PrecipText(char* out, int layer);
void PirepHazardText(char* out, int layer);
void WindsAloftHeader();
// Nearest station of the Config folder's stations file; -1 no file.
int FindStation(double latitude, double longitude, char* icao);
// The station nearest to an airport of the airport table: what the
// weather page offers after a failed request. -1 none.
int StationNearAirport(const char* airport, char* icao);

// What the decoders ask of the gauge around them; a link left empty is not
// there (no simulator link, no SimConnect, no FSUIPC).
struct WeatherLinks {
    int (*LinkUp)() = nullptr;
    int (*FsuipcOpen)() = nullptr;
    int (*SimConnectOpen)() = nullptr;
    // Writes size bytes at an FSUIPC offset; 1 done.
    int (*FsuipcWrite)(uint32_t offset, const void* data, int size) = nullptr;
    // Processes the FSUIPC request list; 1 done.
    int (*FsuipcProcess)() = nullptr;
    // SimConnect's observation request for a station; 1 sent.
    int (*RequestObservation)(int requestId, const char* station) = nullptr;
    // The simulator's zulu date and time.
    void (*ZuluDateTime)(int* day, int* hour, int* minute) = nullptr;
};
extern WeatherLinks WxLinks;

} // namespace legacy
