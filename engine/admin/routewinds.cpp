// The Administrator's route weather and the winds-aloft page of the
// flight-planning site. The point choice, the level table and the winds
// text are the engine's (engine/weather/route.h); only the sources differ.
#include "engine/admin/routewinds.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/admin/weatherfetch.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/routeweather.h"
#include "engine/state/weather.h"
#include "engine/state/windsaloft.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/route.h"
#include "engine/weather/weather.h"
#include "engine/weather/windsaloft.h"
#include "engine/world/geodesy.h"
#include "platform/win/clock.h"
#include "platform/win/files.h"

WindsPageState WindsPage;

void ResetWindsPage() { std::memset(&WindsPage, 0, sizeof WindsPage); }

namespace {

constexpr int StationReach = 50;   // nm to the nearest winds station
constexpr int OutSize = 2048;
constexpr int WxTxtWinds = 903;             // request codes of the shared text's reads
constexpr int WxTxtDownloadedWinds = 6999;
constexpr int DownloadSteps = 29;
constexpr time_t RedownloadSeconds = 15 * 60;
// A column group: direction tens, speed, sign, temperature.
constexpr int GroupLength = 7;
constexpr int TagLength = 5;
constexpr int GroupStep = 8;
constexpr int LevelHeights[WindsLevelCount] = {3000, 6000, 9000, 12000, 18000, 24000, 30000, 34000, 39000};
constexpr const char* LevelTexts[WindsLevelCount] = {"", "6000", "9000", "12000", "18000", "24000", "30000", "34000",
                                                      "39000"};

// Two digits, or -1 when either is not one.
int TwoDigits(const char* s) {
    if (!std::isdigit(static_cast<unsigned char>(s[0])) || !std::isdigit(static_cast<unsigned char>(s[1]))) return -1;
    return (s[0] - '0') * 10 + (s[1] - '0');
}

// The page for a station from the flight-planning site, whole and
// upper-cased, into WindsPage.Page; false when the site was not reached.
bool FetchWindsPage(const char* station) {
    WindsPage.Page[0] = '\0';
    if (!Options.Windsite1[0] || !Options.Windget1[0]) {
        LogMessage("FetchWindsAloft: no winds site is set");
        return false;
    }
    char caption[64];
    std::snprintf(caption, sizeof caption, "Downloading winds aloft for %s", station);
    WebRequest request;
    request.site = Options.Windsite1;
    request.pattern = Options.Windget1;
    request.first = station;
    request.caption = caption;
    const int rc = WebExchange(request, WindsPage.Page, sizeof WindsPage.Page);
    if (rc == -2) {
        LogMessage("FetchWindsAloft: the winds site or path is not usable");
        return false;
    }
    if (rc == -1) {
        LogF("FetchWindsAloft: %s could not be reached", Options.Windsite1);
        return false;
    }
    if (rc == 0) LogMessage("FetchWindsAloft: no usable reply");
    return true;
}

// The winds of the shared weather text (or the weather data); a wx.txt
// that is missing is no failed weather source for the rest of the run.
int SharedTextWinds(const char* icao, double latitude, double longitude, char* line, int code) {
    const int failed = Weather.FileSourceFailed;
    const int found = ReadWxTxt(icao, latitude, longitude, line, code);
    Weather.FileSourceFailed = failed;
    return found;
}

// One route point into entry n.
void FillPoint(RoutePoint& p, const char* ident, double lat, double lon, int altitude, const WindsStationRow& station,
               const char* line) {
    scpy(p.PointName, sizeof p.PointName, ident);
    scpy(p.PointStation, sizeof p.PointStation, station.Icao);
    p.PointLatitude = lat;
    p.PointLongitude = lon;
    // MetarAge sets the limit it is compared with.
    const int age = MetarAge("metar", station.Icao);
    if (age > Weather.AgeLimit) {
        char text[OutSize];
        FetchStationWeather(WxRouteMetar, "metar", station.Icao, text);
    }
    scpy(p.PointMetar, sizeof p.PointMetar, Weather.CurrentMetar);
    ParseMetar(WxRouteMetar);
    // Without a report of its own the point does not take the temperature
    // of the station decoded before it.
    const bool decoded = std::strcmp(MetarReport.Station, station.Icao) == 0;
    p.PointAltitude = altitude;
    bool first = false;
    const int level = RouteWindLevelFor(altitude, &first);
    p.PointWindDirection = station.Direction[level];
    p.PointWindSpeed = station.Speed[level];
    p.PointTemperature = first && decoded ? MetarReport.Temperature : station.Temperature[level];
    scpy(p.PointWindsLine, sizeof p.PointWindsLine, line);
}

} // namespace

int FindWindsStation(const char* code) { return FindStationIndex(code); }

void FormatWindsAloftLine(const char* station, char* out) {
    const int h = WindsPage.BasedHour;
    const char* tag = h > 18 ? "00Z  " : h > 12 ? "18Z  " : h > 6 ? "12Z  " : h > 0 ? "06Z  " : "";
    const char* page = WindsPage.Page;
    const char* at = std::strstr(page, tag);
    if (!at) return;
    const size_t length = std::strlen(at);
    // Every group must lie on the page: the first two levels share the
    // first one, each further level is one step on.
    const size_t lastGroup = TagLength + (WindsLevelCount - 2) * GroupStep;
    if (length < lastGroup + GroupLength) {
        LogF("FormatWindsAloftLine: the winds page ends inside the %s columns", station);
        return;
    }
    WindsAloftTable& w = WindsAloft;
    for (int k = 0; k < WindsLevelCount; ++k) {
        const char* g = at + TagLength + (k < 2 ? 0 : (k - 1) * GroupStep);
        int tens = TwoDigits(g);
        int speed = TwoDigits(g + 2);
        int temperature = TwoDigits(g + 5);
        if (tens < 0) tens = 0;
        if (speed < 0) speed = 0;
        if (temperature < 0) temperature = 0;
        if (g[4] == 'M') temperature = -temperature;
        // Tens past 36 (and not light and variable) carry 100 kt more.
        if (tens > 36 && tens != 99) {
            tens -= 50;
            speed += 100;
        }
        w.AloftDirection[k] = tens == 99 ? 990 : tens * 10;
        w.AloftSpeed[k] = speed;
        w.AloftTemperature[k] = temperature;
    }
    if (w.WindsCount < WindsLevelCount) w.WindsCount = WindsLevelCount;
    WindsAloftLine(station, out);
}

int ReadWindsPage(const char* station, const char* page, char* out) {
    out[0] = '\0';
    if (page != WindsPage.Page) {
        scpy(WindsPage.Page, sizeof WindsPage.Page, page);
        MakeUpper(WindsPage.Page);
    }
    char header[WindsLineSize] = "";
    const char* text = WindsPage.Page;
    const char* based = std::strstr(text, "BASED ON");
    if (station[0] && std::strstr(text, station) && based) {
        const int hour = TwoDigits(based + 9);
        WindsPage.BasedHour = hour < 0 ? 0 : hour;
        WindsAloftTable& w = WindsAloft;
        w.AloftAltitude[0] = LevelHeights[0];
        int k = 1;
        for (; k < WindsLevelCount && std::strstr(text, LevelTexts[k]); ++k) w.AloftAltitude[k] = LevelHeights[k];
        if (k == WindsLevelCount) {
            WindsAloftHeader();
            scpy(header, sizeof header, RouteWeather.WindsHeader);
        }
    }
    char line[OutSize] = "";
    FormatWindsAloftLine(station, line);
    scpy(out, OutSize, header);
    BoundedCat(out, OutSize, line);
    const int n = static_cast<int>(std::strlen(out));
    if (n > 0 && out[n - 1] != '\n') BoundedCat(out, OutSize, "\n");
    return static_cast<int>(std::strlen(out));
}

int FetchWindsAloft(const char* station, double latitude, double longitude, char* out) {
    out[0] = '\0';
    char icao[32] = "";
    if (station && station[0]) {
        scpy(icao, sizeof icao, station);
    } else {
        const int d = FindStation(latitude, longitude, icao);
        if (d < 0 || d > StationReach) return -1;
    }
    // The weather data or the shared weather file: the engine's reader.
    char line[WeatherTextSize];
    int found = SharedTextWinds(icao, latitude, longitude, line, WxTxtWinds);
    if (found < 0 && Profile.MetarData[0]) return -1;
    // A wx.txt that is missing, too old or without the station is fetched
    // anew over the program's Internet session (the module has none).
    // A text downloaded a few minutes ago is not fetched again for each
    // station it lacks.
    const time_t now = win::Time();
    const time_t downloaded = WindsPage.SharedTextDownloaded;
    if (found < 0 && AdminInternet && (downloaded == 0 || now - downloaded >= RedownloadSeconds || now < downloaded)) {
        const std::string folder = std::string(Folders.RootFolder) + "Skyhollow\\Data\\Metars\\";
        win::CreateDirectories(folder.c_str());
        if (DownloadSharedText((folder + "wx.txt").c_str(), "Downloading Weather Data", DownloadSteps)) {
            WindsPage.SharedTextDownloaded = now;
            found = SharedTextWinds(icao, latitude, longitude, line, WxTxtDownloadedWinds);
        }
    }
    if (found >= 0) {
        scpy(out, OutSize, line);
        return found;
    }
    // The flight-planning site.
    if (!StationCodeValid(icao)) return -1;
    if (!FetchWindsPage(icao)) return -1;
    char text[OutSize];
    ReadWindsPage(icao, WindsPage.Page, text);
    if (!text[0]) return -1;
    PWA(1, text);
    const char* nl = std::strchr(text, '\n');
    // The station's line alone, without the header.
    const char* own = std::strncmp(text, "FT ", 3) == 0 && nl ? nl + 1 : text;
    scpy(out, OutSize, own);
    return FindWindsStation(icao);
}

int BuildEnrouteWeather() {
    ResetWindsStationTable();
    RouteWeatherState& rw = RouteWeather;
    rw.Count = 0;
    const FlightPlanState& fp = FlightPlan;
    const int n = fp.Count < WaypointMax ? fp.Count : WaypointMax;
    for (int i = 0; i < n; ++i) {
        // Full: the destination took the last slot.
        if (rw.Count >= RoutePointSlots) break;
        const char* ident = fp.Wp.Ident[i];
        const double lat = fp.Wp.Lat[i], lon = fp.Wp.Lon[i];
        if (!RoutePointWanted(i, n)) continue;
        char line[OutSize];
        const int r = FetchWindsAloft(i == 0 ? ident : "", lat, lon, line);
        if (r < 0 || r >= WindsStationMax) continue;
        const WindsStationRow& station = WindsStationTable.Stations[r];
        // Entry n = count; at 191 the last slot is rewritten by each later
        // point and kept only for the destination.
        FillPoint(rw.Points[rw.Count], ident, lat, lon, fp.Wp.Altitude[i], station, line);
        const bool destination = std::strcmp(ident, CurrentFlight.Destination) == 0;
        if (rw.Count < RoutePointMax || destination) ++rw.Count;
        if (std::strcmp(ident, CurrentFlight.Departure) == 0)
            scpy(rw.DepartureWindsLine, sizeof rw.DepartureWindsLine, station.Line);
        if (destination) scpy(rw.DestinationWindsLine, sizeof rw.DestinationWindsLine, station.Line);
    }
    const int cruise = fp.Active.CruisingAltitude > 0 ? fp.Active.CruisingAltitude : CurrentFlight.CruiseAltitude;
    if (rw.Count == 2 && cruise > 2999) rw.Points[1].PointAltitude = cruise;
    return 0;
}
