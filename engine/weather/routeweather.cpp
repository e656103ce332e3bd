// Route weather and the winds-aloft text: the table's two printed lines,
// the route winds table read from the weather file, and the route points
// of the active flight plan with the wind at their planned altitudes.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/state/folders.h"
#include "engine/state/planning.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/routeweather.h"
#include "engine/state/weather.h"
#include "engine/state/windsaloft.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/metarcache.h"
#include "engine/weather/route.h"
#include "engine/weather/weather.h"
#include "engine/weather/windsaloft.h"
#include "engine/world/geodesy.h"

namespace {

// Picks wind and temperature for the points of the active flight plan and prints winds-aloft rows
// as fixed-width text. LoadRouteWeather drives the work: RoutePointWanted thins the waypoints
// against the points already stored, ReadWxTxt loads and prints one station's winds, and
// RouteWindLevelFor picks the level for the planned altitude. The results stay in RouteWeather and
// WindsStationTable, so the RouteStation and RouteWindLevel getters have something to return only
// after a load. WindsAloft is a shared work area: a station's winds have to be in it before the
// header and line are printed.
constexpr int PrintedRows = 9;
constexpr int StationReach = 50;      // nm to the nearest reporting station
constexpr int FarAway = 99999;        // nm; never chosen
constexpr int ShortPlan = 192;        // waypoints; below it WINDGAP_MAX applies

// One row as direction tens and speed; 100 kt or more is sent as tens + 50
// and speed - 100, so every group keeps its width.
void EncodeRow(int row, int* tens, int* speed, int* temperature) {
    int t = WindsAloft.AloftDirection[row] / 10;
    int s = WindsAloft.AloftSpeed[row];
    // Light and variable (or any direction past north) reads back as 0.
    if (t < 0 || t > 36) t = 0;
    if (s < 0) s = 0;
    // 270 degrees at 135 kt becomes tens 77 and speed 35, printed as 7735.
    if (s >= 100) {
        s -= 100;
        t += 50;
    }
    // The group can carry speeds only up to 199 kt: 250 kt leaves 150 here and is sent as 99,
    // which keeps the field at two digits.
    if (s > 99) s = 99;
    int c = WindsAloft.AloftTemperature[row];
    if (c < -99) c = -99;
    if (c > 99) c = 99;
    *tens = t;
    *speed = s;
    *temperature = c;
}

void WxTxtPath(char* path, int size) {
    // No separator is put after RootFolder, so the folder has to end in its own backslash.
    std::snprintf(path, static_cast<size_t>(size), "%sSkyhollow\\Data\\Metars\\wx.txt", Folders.RootFolder);
}

// Whole hours from the weather file's stamp to now; not above 0 when the
// clock is behind the stamp.
int WeatherFileAgeHours() {
    // The date is packed as yyyymmdd: 20240315 splits into year 2024, month 3 and day 15.
    const int date = Weather.WeatherFileDate;
    const int fileYear = date / 10000;
    const int fileDay = DateToDayOfYear(fileYear, date / 100 % 100, date % 100);
    int year = 0, day = 0, hour = 0, minute = 0;
    GetZuluTime(&year, &day, &hour, &minute);
    // Both minute arguments are 0, so only the hours count: a file stamped 12:59 is already one
    // hour old at 13:01.
    const int minutes = SubtractStamps(year, day, hour, 0, fileYear, fileDay, Weather.WeatherFileTime / 10000, 0);
    return minutes / 60;
}

bool SameName(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

} // namespace

// The level of the route winds table for an altitude: the first level at or
// above it, or the one below when the altitude is short of the midpoint.
// first is set when the lowest level was the one found.
int RouteWindLevelFor(int altitude, bool* first) {
    const WindsStationTableState& w = WindsStationTable;
    *first = false;
    // Needs the levels in ascending order. With levels at 3000 and 6000 the midpoint is 4500, so
    // 4400 takes the lower level and 4500 the upper one.
    for (int j = 0; j < WindsLevelCount; ++j) {
        if (w.LevelAltitudes[j] < altitude) continue;
        // Set only for altitudes at or below the lowest level. An altitude rounded down to level 0
        // from the next level leaves it false, and the caller then takes the table's temperature
        // instead of the METAR's.
        if (j == 0) {
            *first = true;
            return 0;
        }
        const int mid = (w.LevelAltitudes[j - 1] + w.LevelAltitudes[j]) / 2;
        return altitude >= mid ? j : j - 1;
    }
    // Above every level: the highest one is the nearest.
    return WindsLevelCount - 1;
}

void WindsAloftHeader() {
    const WindsAloftTable& w = WindsAloft;
    // The column widths match WindsAloftLine: nine characters up to the end of the first altitude,
    // then eight for each further one, so the altitudes end flush with the groups below them.
    std::snprintf(RouteWeather.WindsHeader, sizeof RouteWeather.WindsHeader,
                  "FT   %04d   %05d   %05d   %05d   %05d   %05d   %05d   %05d   %05d\n", w.AloftAltitude[0],
                  w.AloftAltitude[1], w.AloftAltitude[2], w.AloftAltitude[3], w.AloftAltitude[4], w.AloftAltitude[5],
                  w.AloftAltitude[6], w.AloftAltitude[7], w.AloftAltitude[8]);
}

// The first row is printed without its temperature. The others join wind and signed temperature,
// so 270 degrees at 35 kt and -5 degrees reads 2735-05. The station is padded or cut to four
// characters.
void WindsAloftLine(const char* station, char* out) {
    int t[PrintedRows], s[PrintedRows], c[PrintedRows];
    for (int r = 0; r < PrintedRows; ++r) EncodeRow(r, &t[r], &s[r], &c[r]);
    std::snprintf(out, WeatherTextSize,
                  "%4.4s %02d%02d %02d%02d%+03d %02d%02d%+03d %02d%02d%+03d %02d%02d%+03d %02d%02d%+03d "
                  "%02d%02d%+03d %02d%02d%+03d %02d%02d%+03d\n",
                  station ? station : "", t[0], s[0], t[1], s[1], c[1], t[2], s[2], c[2], t[3], s[3], c[3], t[4], s[4],
                  c[4], t[5], s[5], c[5], t[6], s[6], c[6], t[7], s[7], c[7], t[8], s[8], c[8]);
}

int FindStationIndex(const char* icao) {
    if (!icao) return -1;
    const WindsStationTableState& w = WindsStationTable;
    for (int i = 0; i < w.Count && i < WindsStationMax; ++i)
        if (std::strcmp(w.Stations[i].Icao, icao) == 0) return i;
    return -1;
}

// Returns the station's row in WindsStationTable, or -1. The buffer must hold WeatherTextSize
// characters. It is emptied first, so an early refusal leaves an empty string, while a station
// without a table row gives -1 with the line already written.
int ReadWxTxt(const char* station, double latitude, double longitude, char* out, int code) {
    out[0] = '\0';
    char icao[8] = "";
    if (station && station[0]) {
        scpy(icao, sizeof icao, station);
    } else {
        const int d = FindStation(latitude, longitude, icao);
        if (d < 0 || d > StationReach) return -1;
    }
    if (Profile.MetarData[0]) {
        // Only a found station: a lookup refused before reading keeps the
        // winds of the station read last.
        if (GetMetar(9992, icao) < 1 || !Weather.WindsText[0]) return -1;
    } else {
        char path[2400];
        WxTxtPath(path, sizeof path);
        if (ReadWeatherFile(code, icao, path) != 1) return -1;
        const int age = WeatherFileAgeHours();
        // An age equal to the limit still passes, and so does a stamp ahead of the clock, whose
        // age is not above 0.
        if (age > Profile.MetarStale) {
            LogF("ReadWxTxt() %s is %d hours old.", path, age);
            return -1;
        }
        if (!Weather.WindsText[0]) return -1;
    }
    WindsAloftHeader();
    char line[WeatherTextSize];
    WindsAloftLine(icao, line);
    scpy(out, WeatherTextSize, RouteWeather.WindsHeader);
    BoundedCat(out, WeatherTextSize, line);
    // PWA gets header and line together; the caller's buffer is then rewritten to hold the line
    // alone.
    PWA(1, out);
    scpy(out, WeatherTextSize, line);
    return FindStationIndex(icao);
}

void LoadRouteWeather() {
    ResetWindsStationTable();
    RouteWeatherState& rw = RouteWeather;
    rw.Count = 0;
    const FlightPlanState& fp = FlightPlan;
    const int n = fp.Count < WaypointMax ? fp.Count : WaypointMax;
    for (int i = 0; i < n; ++i) {
        const char* ident = fp.Wp.Ident[i];
        const double lat = fp.Wp.Lat[i], lon = fp.Wp.Lon[i];
        // The test measures against the points stored so far, so the outcome depends on walking
        // the plan in order and on Count having been reset above.
        if (!RoutePointWanted(i, n)) continue;
        char line[WeatherTextSize];
        // Only the first waypoint is looked up by its ident; the others pass an empty name, which
        // makes ReadWxTxt search for a station near the position.
        const int r = ReadWxTxt(i == 0 ? ident : "", lat, lon, line);
        if (r < 0) continue;
        RoutePoint& p = rw.Points[rw.Count];
        const WindsStationRow& station = WindsStationTable.Stations[r];
        scpy(p.PointName, sizeof p.PointName, ident);
        scpy(p.PointStation, sizeof p.PointStation, station.Icao);
        p.PointLatitude = lat;
        p.PointLongitude = lon;
        // MetarAge sets the limit it is compared with.
        const int age = MetarAge("metar", station.Icao);
        if (age > Weather.AgeLimit) FetchMetarText(1002, "metar", station.Icao, Weather.CurrentMetar);
        scpy(p.PointMetar, sizeof p.PointMetar, Weather.CurrentMetar);
        // The parse has to precede the temperature choice below, which reads MetarReport for a
        // point at or under the lowest level.
        ParseMetar(6);
        p.PointAltitude = fp.Wp.Altitude[i];
        bool first = false;
        const int level = RouteWindLevelFor(p.PointAltitude, &first);
        p.PointWindDirection = station.Direction[level];
        p.PointWindSpeed = station.Speed[level];
        p.PointTemperature = first ? MetarReport.Temperature : station.Temperature[level];
        scpy(p.PointWindsLine, sizeof p.PointWindsLine, line);
        if (rw.Count < RoutePointMax) ++rw.Count;
        if (std::strcmp(ident, CurrentFlight.Departure) == 0)
            scpy(rw.DepartureWindsLine, sizeof rw.DepartureWindsLine, station.Line);
        if (std::strcmp(ident, CurrentFlight.Destination) == 0)
            scpy(rw.DestinationWindsLine, sizeof rw.DestinationWindsLine, station.Line);
    }
    const int cruise = fp.Active.CruisingAltitude > 0 ? fp.Active.CruisingAltitude : CurrentFlight.CruiseAltitude;
    // With just two stored points the second one reports the cruising altitude; its wind and
    // temperature stay those picked for the planned altitude.
    if (rw.Count == 2 && cruise >= 3000) rw.Points[1].PointAltitude = cruise;
}

bool RoutePointWanted(int i, int n) {
    const FlightPlanState& fp = FlightPlan;
    const RouteWeatherState& rw = RouteWeather;
    const double lat = fp.Wp.Lat[i], lon = fp.Wp.Lon[i];
    const int near = FindRouteStation(fp.Wp.Ident[i], lat, lon);
    // With no point stored the distance is 0, so under a positive Windgap only a type "A" waypoint
    // can start the list.
    const int d = near >= 0 ? GetDistance(lat, lon, rw.Points[near].PointLatitude, rw.Points[near].PointLongitude, 0.0)
                            : 0;
    const bool airport = std::strcmp(fp.Wp.Type[i], "A") == 0;
    // Windgap is inclusive, WindgapMax exclusive. With 200 and 100, a waypoint 150 nm away is kept
    // only if the plan has fewer than 192 waypoints.
    const bool spaced = d >= Options.Windgap || (Options.WindgapMax > 0 && d > Options.WindgapMax && n < ShortPlan);
    return airport || spaced;
}

int FindRouteStation(const char* ident, double latitude, double longitude) {
    const RouteWeatherState& rw = RouteWeather;
    if (rw.Count <= 0) return -1;
    // A name match beats distance, and the search runs backwards so that a repeated ident yields
    // the point stored last. A null ident skips straight to the distance search, where the earlier
    // point wins a tie.
    for (int i = rw.Count - 1; ident && i >= 0; --i)
        if (SameName(rw.Points[i].PointName, ident)) return i;
    int best = -1, bestDistance = FarAway;
    for (int i = 0; i < rw.Count; ++i) {
        const int d = GetDistance(latitude, longitude, rw.Points[i].PointLatitude, rw.Points[i].PointLongitude, 0.0);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

int RouteStationCount() { return RouteWeather.Count; }

// Returns 0 and leaves the outputs untouched for an index out of range. The name buffer must hold
// at least 8 characters.
int RouteStation(int station, int* direction, int* speed, int* temperature, int* altitude, char* name) {
    if (station < 0 || station >= RouteWeather.Count) return 0;
    const RoutePoint& p = RouteWeather.Points[station];
    *direction = p.PointWindDirection;
    *speed = p.PointWindSpeed;
    *temperature = p.PointTemperature;
    *altitude = p.PointAltitude;
    scpy(name, 8, p.PointStation);
    return 1;
}

int RouteWindLevelCount() { return WindsStationTable.HeaderSeen ? WindsLevelCount : 0; }

int RouteWindLevel(int station, int level, int* altitude, int* direction, int* speed, int* temperature) {
    if (station < 0 || station >= RouteWeather.Count || level < 0 || level >= WindsLevelCount) return 0;
    // A route point keeps its station's name, not its table row, so the row is searched again on
    // each call.
    const int r = FindStationIndex(RouteWeather.Points[station].PointStation);
    if (r < 0) return 0;
    const WindsStationRow& s = WindsStationTable.Stations[r];
    *altitude = WindsStationTable.LevelAltitudes[level];
    *direction = s.Direction[level];
    *speed = s.Speed[level];
    *temperature = s.Temperature[level];
    return 1;
}
