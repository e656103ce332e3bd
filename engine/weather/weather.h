#pragma once
// The weather subsystem: the METAR parser, the METAR and TAF texts, the
// weather cache and its sources (weather files, the simulator, FSUIPC), the
// cautions and hazard levels, the runway condition and ground icing. The
// records live in engine/state/weather.h.
#include "engine/weather/checks.h"
#include "engine/weather/icing.h"
#include "engine/weather/metarcache.h"
#include "engine/weather/wind.h"

// ---------------------------------------------------------------- METAR parser

// Decodes Weather.CurrentMetar into MetarReport. 1 decoded, -2 shorter than
// 5 characters, -1 a station group not 3 or 4 characters long; a simulator
// observation (longer than 200 characters with an "@") goes to PFSXM.
int ParseMetar(int requestCode);
// ParseMetar without the hand-over to the simulator decoder.
int ParseMetarPlain(int requestCode);
// Stores one cloud group in layer slot MetarReport.CloudCount.
void ParseCloudLayer(const char* group);
void SetVisibilityMetres(int metres);
// 1 when the group was a weather group (stored in slot), else -1.
int ParseWeatherGroup(const char* group, int slot);
// Characters of the run of digits, '.' and '-' from start (at most 31);
// -1 for a null text. The outputs may be null.
int ReadNumber(const char* text, int start, int* value, double* real);
int LacksDigits(const char* text);
int AllDigits(const char* text);
// The braking class of a runway-state group; stored in
// Weather.RunwayStateBraking and Weather.BrakingClass.
int RunwayStateGroup(const char* group);

// ---------------------------------------------------------------- texts

void BuildMetarText();
void PirepHazardText(char* out, int layer);
void CloudText(char* out, int layer);
void PrecipText(char* out, int slot);
void CompassPoint(int degrees, char* out);
int TafTimes(const char* station, int* day, int* hour, int* minute, int* validFromDay, int* validToDay,
             int* validHour);
// Replaces the placeholder times of a weather text in place; size is the
// buffer's size.
void StampTafTimes(char* text, int size);
int DigitSum(int value);

// ---------------------------------------------------------------- cache and fetch

void ACM(int source, const char* icao, const char* metar, const char* taf);
int CFCM(int source, const char* icao);
int CFCMParse(int requesterId, int source, const char* icao);
int PurgeCachedMetar(int source, const char* icao);
int FetchMetarText(int requesterId, const char* kind, const char* icao, char* out);
int FetchReleaseMetar(const char* kind, const char* icao, char* out);
int RequestStationWeather(const char* station);
void ResetWeatherRequest(int done, int error);
// A simulator weather request a device page made (requesters 700 to 799)
// has not been answered yet.
bool DeviceWeatherRequestOutstanding();
int MetarAge(const char* kind, const char* icao);
int MetarAgeFor(const char* icao);
int MetarLookup(const char* icao, int airportIndex);
int NearbyMetar(const char* icao);
// The monitor's per-cycle count of a pending simulator request: after 100
// cycles the request fails with error 15.
void WeatherRequestTimeout();

// ---------------------------------------------------------------- weather files

int GetMetarFromSource(int requesterId, const char* icao, char* settingPath, char* dataFile);
int ReadWeatherFile(int requesterId, const char* icao, const char* path);
int NewestWeatherFile(char* folder);
int FileStamp(const char* path, int* date, int* time);
int FindStation(double latitude, double longitude, char* icao);
// The file the weather source reads (the profile's METARDATA for format 2,
// the newest file of the folder for format 1).
char* WeatherDataFile();
// With the folder source (METARFORMAT 1) and no file chosen yet, chooses
// the folder's newest file, so the first fetch of a run can read it.
void FindWeatherDataFile();
constexpr int WeatherDataFileSize = 260;

// ---------------------------------------------------------------- winds aloft

// Appends one row to WindsAloft from an upper-level element's content.
void ReadWindsEntry(int altitude, const char* text);

// ---------------------------------------------------------------- simulator

int PFSXM();
void ParseFsuipcWeather();

// ---------------------------------------------------------------- cautions

int CautionsFromMetar(const char* label, int airportIndex);
int CollectRouteCautions();
int LowestCeiling();
void SetDepWxLevel(int level);
void SetDestWxLevel(int level);
int FlightCategory(int ceiling, int visibility);
void WeatherLine(int unused);
int ComputeDensityAltitude(double altimeter, double temperature, double elevation);

// ---------------------------------------------------------------- runway and icing

void MetarRunwayCondition();
int BrakingFromMetar(int temperature, char rate, char kind);
// The runway state class at a new report: unset (0 or less) it takes the
// report's class; set, it eases toward 1, by two from 4 and above, by one
// from 2 or 3.
void StepRunwayState(int& state, int reported);
void RunwayConditionTimer(int* braking, int* timer, int airportIndex, int newClass, char rate, char kind);
void RunwayNoticeText();
int CloudPrecip(int state);
