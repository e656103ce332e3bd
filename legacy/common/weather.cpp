// The older gauge's weather request and its three decoders: METAR texts
// (the data file), the simulator's observation text and FSUIPC's weather
// record, all into Metar; then the snapshot, the departure weather and the
// rebuilt text.
#include "legacy/common/weather.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/common/geometry.h"
#include "legacy/common/linereader.h"
#include "legacy/common/log.h"
#include "legacy/common/logbook.h"
#include "legacy/common/simreads.h"
#include "platform/fsuipc/weatherrecord.h"
#include "platform/win/files.h"
#include "platform/win/saturate.h"

namespace legacy {

// Asks for a station's weather, decodes the answer into the shared Metar and derives the flight's
// weather state and texts from it. RequestStationWeather either reads a data file at once or
// leaves a request pending with FSUIPC or SimConnect, whose answer GetMetar or ReadFsuipcWeather
// decodes later. Each decoder first resets Metar, fills it, then updates the destination snapshot,
// the departure weather and the kept METAR texts for the airports that match. The text functions
// further down only read Metar and Snapshot, so they describe the report decoded last. Word
// splitting goes through the shared Reader, whose token is overwritten by each read.
WeatherRequestState WeatherRequest;
MetarFields Metar;
WeatherTexts WxText;
DepartureWeatherState DepartureWeather;
WeatherSnapshot Snapshot;
// Any of these pointers may be unset, so each is tested before its call, the yes/no ones through
// Has.
WeatherLinks WxLinks;

namespace {

constexpr double KnotsPerMps = 1.94384449;
constexpr double KnotsPerKmh = 0.539956803;
// The data file gives its winds without altitudes: the position of a triple in the text selects
// its altitude here. WindsAloftHeader also falls back on these levels.
const int WindLevels[9] = {3000, 6000, 9000, 12000, 18000, 24000, 30000, 34000, 39000};

// An unset link answers the same as one that reports 0.
bool Has(int (*link)()) { return link && link() != 0; }

// A null text becomes an empty one and a long text is cut to fit, always with a terminator. The
// two buffers must not overlap, since snprintf does not allow it.
void Copy(char* out, size_t size, const char* text) {
    if (size == 0) return;
    std::snprintf(out, size, "%s", text ? text : "");
}

bool Starts(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

bool Ends(const char* s, const char* suffix) {
    const size_t n = std::strlen(s), m = std::strlen(suffix);
    return n >= m && std::strcmp(s + n - m, suffix) == 0;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The terminator is no digit, so a text that ends early gives false before anything past it is
// read. This holds as long as from is not beyond the end of the text.
bool Digits(const char* s, int from, int count) {
    for (int i = from; i < from + count; ++i)
        if (!Digit(s[i])) return false;
    return true;
}

// The number of the first n characters (n at most 15); a shorter text is
// read to its end, never past it.
int NumberOf(const char* s, int n) {
    char part[16] = {};
    std::memcpy(part, s, strnlen(s, static_cast<size_t>(n < 15 ? n : 15)));
    return std::atoi(part);
}

// A station name that may become part of a file name: letters, digits
// and "_" only.
bool PlainName(const char* s) {
    // GetMetar puts the name into a path, so a dot, a colon or a backslash has to be refused here.
    if (!s || !s[0]) return false;
    for (const char* p = s; *p; ++p)
        if (!std::isalnum(static_cast<unsigned char>(*p)) && *p != '_') return false;
    return true;
}

bool InAirportTable(const char* icao) {
    for (int i = 0; i < Airports.Count; ++i)
        if (std::strcmp(Airports.Icao[i], icao) == 0) return true;
    return false;
}

// Ends a request with or without weather. Received 1 together with an error means the request was
// answered but brought no report; Received 0 goes with a missing link. Pending and both frame
// counters are cleared so that no wait goes on.
void EndRequest(int received, int error) {
    WeatherRequest.Received = received;
    WeatherRequest.Error = error;
    WeatherRequest.Pending = 0;
    WeatherRequest.Frames = WeatherRequest.Frames2 = 0;
}

void ClearLayer(CloudLayerFields& l) { l = CloudLayerFields{}; }

// Base 60000 stands for no ceiling, the same figure DestinationSnapshot uses. LayerCount is left
// alone, so while it is 0 the next cloud group still lands in this layer and replaces the clear
// one.
void ClearFirstLayer() {
    CloudLayerFields& l = Metar.Layers[0];
    l.Coverage = 0;
    l.Base = 60000;
    Copy(l.Type, sizeof l.Type, "CLR");
}

// The METAR defaults: what a text without the groups stands for.
void ResetMetarDefaults() {
    const WindsAloftRow none{};
    Metar = MetarFields{};
    for (CloudLayerFields& l : Metar.Layers) ClearLayer(l);
    for (WindsAloftRow& w : Metar.Winds) w = none;
    ClearFirstLayer();
}

// The simulator decoders start from zeros and blanks.
void ResetZero() {
    Metar = MetarFields{};
    Metar.Visibility = Metar.VisibilityMetres = 0;
    Metar.Altimeter = 0;
    Metar.Qnh = 0;
    for (CloudLayerFields& l : Metar.Layers) {
        ClearLayer(l);
        // Set after ClearLayer, which puts the structure's own default back into Base.
        l.Base = 0;
    }
}

bool FirstLayerIs(const char* type) { return std::strcmp(Metar.Layers[0].Type, type) == 0; }

// Compares with the station of the decoded report, so it means something only once a decoder has
// set Metar.Station. An empty airport field matches nothing, not even a blank station.
bool IsStation(const char* icao) { return icao && icao[0] && std::strcmp(Metar.Station, icao) == 0; }

// The result is 0 for an airport that is not in the table, so 0 does not prove that the aircraft
// is there. The position is read only after the airport has been found.
int AircraftDistanceTo(const char* icao) {
    for (int i = 0; i < Airports.Count; ++i) {
        if (std::strcmp(Airports.Icao[i], icao) != 0) continue;
        return GetDistance(CalcNumber("(A:PLANE LATITUDE,degrees)"), CalcNumber("(A:PLANE LONGITUDE,degrees)"),
                           Airports.Lat[i], Airports.Lon[i], 0);
    }
    return 0;
}

void DestinationSnapshot() {
    Snapshot.Vis = Metar.VisibilityMetres < 0 ? 0 : Metar.VisibilityMetres;
    Snapshot.Wind = Metar.WindSpeed;
    // Only the first layer counts, and only from five eighths up: BKN (6) at 2500 gives a ceiling
    // of 2500, while SCT (4) at the same height gives 60000.
    Snapshot.Ceil = Metar.Layers[0].Coverage >= 5 ? Metar.Layers[0].Base : 60000;
    if (Snapshot.Ceil < 0) Snapshot.Ceil = 0;
    Snapshot.Dist = AircraftDistanceTo(CurrentFlight.DST);
    Snapshot.Flag = 2;
    // Flag 3 replaces 2 when the first layer is CB. Both have to be settled before the copy into
    // CurrentFlight below.
    Metar.Thunderstorm = FirstLayerIs("CB") ? 1 : 0;
    if (Metar.Thunderstorm) Snapshot.Flag = 3;
    CurrentFlight.SnapVis = Snapshot.Vis;
    CurrentFlight.SnapWind = Snapshot.Wind;
    CurrentFlight.SnapCeil = Snapshot.Ceil;
    CurrentFlight.SnapDist = Snapshot.Dist;
    CurrentFlight.SnapFlag = static_cast<int8_t>(Snapshot.Flag);
}

void SetDepartureWeather() {
    DepartureWeather.WindSpeed = Metar.WindSpeed;
    DepartureWeather.VisibilityMetres = Metar.VisibilityMetres;
    // This is the base of the first layer whatever its coverage, unlike the snapshot's ceiling,
    // which needs five eighths.
    DepartureWeather.CeilingBase = Metar.Layers[0].Base;
    DepartureWeather.Valid = 1;
    DepartureWeather.Cb = FirstLayerIs("CB") ? 1 : 0;
}

void KeepRebuilt(bool departureToo) {
    // The text is rebuilt first because the copies below take it from WxText.Rebuilt. An airport
    // with more than one role in the flight gets the same text in each of them.
    BuildMetarText();
    if (departureToo && IsStation(CurrentFlight.SRC))
        Copy(WxText.DepartureMetar, sizeof WxText.DepartureMetar, WxText.Rebuilt);
    if (IsStation(CurrentFlight.DST))
        Copy(WxText.DestinationMetar, sizeof WxText.DestinationMetar, WxText.Rebuilt);
    if (IsStation(CurrentFlight.ALT)) Copy(WxText.AlternateMetar, sizeof WxText.AlternateMetar, WxText.Rebuilt);
}

// The destination snapshot, the departure weather and the kept texts, as
// the METAR and the observation decoders end.
void AfterDecode() {
    // Runs last in a decoder, since everything here reads the finished Metar. A report for some
    // other station still counts in Reports and still rebuilds the text, but leaves the snapshot
    // and the departure weather as they were.
    ++WeatherRequest.Reports;
    Metar.Thunderstorm = FirstLayerIs("CB") ? 1 : 0;
    if (IsStation(CurrentFlight.DST) && CurrentFlight.Code[0] != 'C') DestinationSnapshot();
    if (IsStation(CurrentAirport())) SetDepartureWeather();
    KeepRebuilt(true);
}

void GrowLayers() {
    // LayerCount is also the index DecodeCloudLayer writes next, so it stops at the last valid
    // one. Cloud groups beyond that overwrite the last layer.
    if (Metar.LayerCount < CloudLayerMax - 1) ++Metar.LayerCount;
}

// The words of WeatherText as ReadMetarWord splits them (at blanks and
// "&"), each step moving one character past the stop.
std::vector<std::string> Words() {
    // The words are copied out because every read reuses Reader.Token. Two blanks in a row give an
    // empty word, which the caller has to expect.
    std::vector<std::string> words;
    const int length = static_cast<int>(strnlen(WeatherText, WeatherTextSize));
    Reader.Pos = 0;
    while (Reader.Pos < length) {
        ReadMetarWord(0);
        words.emplace_back(Reader.Token);
        ++Reader.Pos;
    }
    return words;
}

// Wind groups: dddss + unit, and with a gust dddssGgg(g) + unit.
bool WindGroup(const char* w) {
    const int n = static_cast<int>(std::strlen(w));
    const char* unit = nullptr;
    double factor = 1.0;
    int unitLength = 0;
    if (Ends(w, "KT")) unit = "KT", unitLength = 2;
    else if (Ends(w, "MPS")) unit = "MPS", unitLength = 3, factor = KnotsPerMps;
    else if (Ends(w, "KMH")) unit = "KMH", unitLength = 3, factor = KnotsPerKmh;
    if (!unit) return false;
    // What is left without the unit decides the form: 27015KT leaves 5 characters, 27015G25KT
    // leaves 8 and 27015G105KT leaves 9. Any other length is not taken as wind, and Metar stays
    // untouched.
    const int body = n - unitLength;
    const bool plain = body == 5;
    const bool gust = (body == 8 || body == 9) && w[5] == 'G' && Digits(w, 6, body - 6);
    if (!plain && !gust) return false;
    const bool knots = unitLength == 2;
    // BuildMetarText prints a negative direction as VRB.
    if (std::strncmp(w, "VRB", 3) == 0) Metar.WindDirection = knots ? -1 : 0;
    else Metar.WindDirection = NumberOf(w, 3);
    const int speed = NumberOf(w + 3, 2);
    // Metric speeds are converted and truncated: 10MPS is 19.4 knots and is stored as 19.
    Metar.WindSpeed = knots ? speed : static_cast<int>(speed * factor);
    if (gust) {
        const int g = NumberOf(w + 6, body - 6);
        Metar.Gust = knots ? g : static_cast<int>(g * factor);
    }
    return true;
}

// [M]dd/[M]dd, 5 to 7 characters.
bool TemperatureGroup(const char* w) {
    const int n = static_cast<int>(std::strlen(w));
    if (n < 5 || n > 7) return false;
    int p = 0;
    const bool minusT = w[p] == 'M';
    if (minusT) ++p;
    // With two digits confirmed, the character after them is still within the text, so testing it
    // for the slash reads nothing beyond the end.
    if (!Digits(w, p, 2) || w[p + 2] != '/') return false;
    const int t = NumberOf(w + p, 2);
    p += 3;
    const bool minusD = w[p] == 'M';
    if (minusD) ++p;
    // The second number has to end the word exactly. Only after this test are the two fields
    // written, so a word that merely resembles a temperature changes nothing. M05/M10 gives -5 and
    // -10.
    if (p + 2 != n || !Digits(w, p, 2)) return false;
    Metar.Temperature = minusT ? -t : t;
    const int d = NumberOf(w + p, 2);
    Metar.DewPoint = minusD ? -d : d;
    return true;
}

// Visibility words; whole and metres carry what a word leaves for later.
bool VisibilityWord(const char* w, int& whole, int& metres) {
    const int n = static_cast<int>(std::strlen(w));
    bool taken = false;
    // Four digits are metres, but they are only held here; ParseMetar applies them after the last
    // word.
    if (n == 4 && Digits(w, 0, 4)) {
        metres = NumberOf(w, 4);
        taken = true;
    }
    // A single digit is the whole part of a mixed figure. In "1 1/2SM" it waits in whole until the
    // fraction arrives, which then gives 1 * 100 + 50 = 150 hundredths.
    if (n == 1 && Digit(w[0])) {
        whole = w[0] - '0';
        taken = true;
    }
    if (n >= 3 && Ends(w, "SM")) {
        // Counted from the end, the slash of a one-digit fraction is the fourth character. 3/4SM
        // gives 3 * 25 = 75 hundredths, and 3/8SM gives 37.5, truncated to 37.
        if (n >= 5 && w[n - 4] == '/') {
            const int numerator = Digit(w[n - 5]) ? w[n - 5] - '0' : 0;
            const int denominator = Digit(w[n - 3]) ? w[n - 3] - '0' : 0;
            int v = Metar.Visibility;
            if (denominator == 2) v = whole * 100 + 50;
            else if (denominator == 4) v = whole * 100 + numerator * 25;
            else if (denominator == 8) v = static_cast<int>(whole * 100 + numerator * 12.5);
            else v = SaturateInt(static_cast<double>(v) + whole * 100.0);   // v may be saturated already
            Metar.Visibility = v;
        } else {
            // Without a fraction the word is read as a plain number: 10SM becomes 1000 hundredths.
            Metar.Visibility = SaturateInt(std::atof(w) * 100.0);
        }
        Metar.VisibilityMetres = SaturateInt(Metar.Visibility * 16.09344);
        Metar.VisibilitySet = 1;
        // The whole part is used up, so a later fraction must not add it again.
        whole = 0;
        taken = true;
    }
    if ((n >= 2 && Ends(w, "NE")) || (n >= 3 && Ends(w, "NDV"))) {
        SetVisibilityMetres(TextNumber(w));
        taken = true;
    }
    return taken;
}

bool WeatherWord(const char* w) {
    const int n = static_cast<int>(std::strlen(w));
    // A signed word may have any length from 3 here, because DecodeWeatherGroup drops the sign and
    // checks the rest. Unsigned words need pairs of characters and no digit, which keeps groups
    // such as SCT020 away from the code table.
    if (n >= 3 && (w[0] == '-' || w[0] == '+')) return DecodeWeatherGroup(w) == 1;
    if ((n == 2 || n == 4 || n == 6 || n == 8) && IsAlpha(w) == 1) return DecodeWeatherGroup(w) == 1;
    return false;
}

void MetarWord(const char* w, int& whole, int& metres) {
    const int n = static_cast<int>(std::strlen(w));
    // Empty words come from repeated blanks. Below, the first test that accepts a word ends its
    // handling, so the order of the tests decides how a word is read.
    if (n == 0 || w[0] == '/' || Starts(w, "AUTO") || Starts(w, "COR") || Starts(w, "NOSIG")) return;
    if (WindGroup(w)) return;
    // 240V300 is the range of a variable wind, from 240 to 300 degrees.
    if (n == 7 && w[3] == 'V' && Digits(w, 0, 3) && Digits(w, 4, 3)) {
        Metar.VariableFrom = NumberOf(w, 3);
        Metar.VariableTo = NumberOf(w + 4, 3);
        return;
    }
    if (std::strcmp(w, "CAVOK") == 0) {
        // CAVOK stands for visibility and clouds at once, so both are set: 20 miles in hundredths,
        // 9999 metres and a clear first layer.
        Metar.Visibility = 2000;
        Metar.VisibilityMetres = 9999;
        ClearFirstLayer();
        return;
    }
    if (VisibilityWord(w, whole, metres)) return;
    if (WeatherWord(w)) return;
    // These words name no layer, so the clear first layer from the reset is left standing. VV///
    // has to be caught before the next test, which would take it for a vertical visibility with a
    // number.
    if (std::strcmp(w, "VV///") == 0 || std::strcmp(w, "NSC") == 0) return;
    if (n == 5 && Starts(w, "VV")) {
        // Decode first, then count: DecodeCloudLayer writes at index LayerCount. Counting first
        // would leave layer 0 at its clear default and put the first real layer in slot 1.
        DecodeCloudLayer(w);
        GrowLayers();
        return;
    }
    if (std::strcmp(w, "SKC") == 0 || std::strcmp(w, "CLR") == 0 || std::strcmp(w, "NCD") == 0) {
        ClearFirstLayer();
        return;
    }
    // Runway visual range groups, such as R27/ or R27L/ with a value after the slash, are passed
    // over. The length test comes first so that w[4] exists.
    if (n >= 6 && w[0] == 'R' && (w[3] == '/' || w[4] == '/')) return;
    if (n > 5 && (Starts(w, "SKC") || Starts(w, "FEW") || Starts(w, "BKN") || Starts(w, "SCT") || Starts(w, "OVC"))) {
        DecodeCloudLayer(w);
        GrowLayers();
        return;
    }
    if (TemperatureGroup(w)) return;
    // A2992 is stored as 2992, hundredths of an inch. Q1013 is kept as Qnh and also converted:
    // 1013 * 29.92 / 1013.25 * 100 = 2991.3, truncated to 2991.
    if (n == 5 && Digits(w, 1, 4)) {
        if (w[0] == 'A') {
            Metar.Altimeter = NumberOf(w + 1, 4);
        } else if (w[0] == 'Q') {
            Metar.Qnh = NumberOf(w + 1, 4);
            Metar.Altimeter = static_cast<int>(Metar.Qnh * 29.92 / 1013.25 * 100);
            Metar.QnhGiven = 1;
        }
    }
}

int RoundHundredFeet(double metres) {
    // The wide type leaves room for adding 50 to a value already at the limit of int. 1000 m are
    // 3280 ft and round to 3300.
    const long long feet = SaturateInt(metres * 3.28);
    return SaturateInt(static_cast<double>((feet + 50) / 100 * 100));
}

const char* DataFolderPath(char* out, size_t size, const char* rel) {
    std::snprintf(out, size, "%s%s", Folders.Data, rel);
    return out;
}

} // namespace

void ResetWeather() {
    // WxLinks is the one shared structure here that is not reset, so links that were set keep
    // working afterwards.
    WeatherRequest = WeatherRequestState{};
    ResetMetarDefaults();
    WxText = WeatherTexts{};
    DepartureWeather = DepartureWeatherState{};
    Snapshot = WeatherSnapshot{};
    WeatherText[0] = '\0';
}

int RequestStationWeather(const char* station) {
    // The result is 0 on every path, so it tells nothing about success. The outcome is in
    // WeatherRequest: its Pending, Received and Error fields.
    if (!station || !station[0]) return 0;
    // The caller may ask for the last requested station again: copy it
    // before the request's own fields are written.
    char own[sizeof WeatherRequest.Requested];
    Copy(own, sizeof own, station);
    station = own;
    Copy(WeatherRequest.Requested, sizeof WeatherRequest.Requested, station);
    // With the data file as source there is nothing to wait for: the file is read and parsed
    // within this call, and the request ends before it returns.
    if (Profile.MetarSource == 1) {
        WeatherRequest.FileResult = ReadMetarSource(station);
        EndRequest(1, WeatherRequest.FileResult == 1 ? WeatherOk : WeatherNoMetar);
        // Set on a failed read; a good read later does not clear it here.
        if (WeatherRequest.FileResult != 1) WeatherRequest.DataFileEmpty = 1;
        return 0;
    }
    if (!Has(WxLinks.LinkUp)) {
        EndRequest(0, WeatherNoLink);
        return 0;
    }
    LogF("Weather Request: %s", station);
    // Only stations in the loaded airport table are asked for. Any other one ends at once with its
    // own error instead of waiting for an answer.
    if (!InAirportTable(station)) {
        EndRequest(1, WeatherNoStation);
        return 0;
    }
    // Station is written only after the checks, while Requested already holds the name asked for.
    // GetMetar prefers Station and falls back on Requested.
    Copy(WeatherRequest.Station, sizeof WeatherRequest.Station, station);
    WeatherRequest.Pending = 0;
    WeatherRequest.Received = 0;
    // With both interfaces open SimConnect is used, unless the FsuipcWx option asks for FSUIPC.
    if (Has(WxLinks.FsuipcOpen) && (!Has(WxLinks.SimConnectOpen) || Options.FsuipcWx) && WxLinks.FsuipcWrite) {
        // Emptied so that an earlier answer cannot be taken for the new one.
        std::memset(WxText.Fsuipc, 0, sizeof WxText.Fsuipc);
        // The field is four characters padded with blanks and has no terminator, so KJFK fills it
        // and a three-letter code leaves one blank at its end.
        char icao[4] = {' ', ' ', ' ', ' '};
        std::memcpy(icao, WeatherRequest.Station, strnlen(WeatherRequest.Station, 4));
        const double zero = 0.0;
        const int32_t ask = FsuipcWeatherRequest;
        WxLinks.FsuipcWrite(0xCC08, icao, 4);
        WxLinks.FsuipcWrite(0xCC10, &zero, 8);
        WxLinks.FsuipcWrite(0xCC18, &zero, 8);
        // The request code goes after the station and the two zeros, so these are in place when
        // the request is acted on. The process call then sends the writes together.
        WxLinks.FsuipcWrite(0xCC04, &ask, 4);
        if (WxLinks.FsuipcProcess) WxLinks.FsuipcProcess();
        WeatherRequest.Pending = 1;
        WeatherRequest.Frames = WeatherRequest.Frames2 = 0;
        return 0;
    }
    if (Has(WxLinks.SimConnectOpen) && WxLinks.RequestObservation) {
        // GetMetar returns 0 while this text is empty, so clearing it keeps the previous
        // observation from being decoded as the answer to this request.
        WeatherText[0] = '\0';
        // Only an answer of 1 leaves the request pending. Anything else ends it here, as no
        // observation would follow.
        if (WxLinks.RequestObservation(1, WeatherRequest.Station) == 1) {
            WeatherRequest.Pending = 1;
        } else {
            LogF("Weather Request for %s not sent", WeatherRequest.Station);
            EndRequest(1, WeatherNoMetar);
        }
        return 0;
    }
    // A link with neither source open would leave the request waiting
    // for nothing.
    LogF("Weather Request for %s: no weather source open", WeatherRequest.Station);
    EndRequest(0, WeatherNoLink);
    return 0;
}

int ReadMetarSource(const char* station) {
    // Format 1 takes MetarData as a folder and reads the latest file in it; a higher format takes
    // MetarData as the file itself. A format below 1 gives -1, the same as a missing file.
    if (Profile.MetarFormat < 1) return -1;
    char path[FolderSize + LatestFileSize];
    if (Profile.MetarFormat == 1) {
        char folder[FolderSize];
        Copy(folder, sizeof folder, Profile.MetarData);
        if (FindLatestFile(folder) != 1) return -1;
        Copy(path, sizeof path, LatestFile);
    } else {
        Copy(path, sizeof path, Profile.MetarData);
    }
    return ReadWeatherLine(station, path);
}

int ReadWeatherLine(const char* station, const char* path) {
    // The texts are cleared before any check, so a failed call leaves no text from an earlier
    // station. The result is 1 when a line was decoded, -2 when the station's METAR field is empty
    // and -1 otherwise. Reading goes on after a match, so the last matching line of the file is
    // the one that stays.
    WeatherText[0] = '\0';
    WxText.Taf[0] = '\0';
    WxText.Winds[0] = '\0';
    if (!station || !path) return -1;
    const size_t n = std::strlen(station);
    if (n < 2 || n > 5) return -1;
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    int result = -1;
    std::vector<char> line(WeatherBufferSize + 2);
    while (std::fgets(line.data(), static_cast<int>(line.size()), fp)) {
        char* l = line.data();
        size_t len = std::strlen(l);
        // Noted before the line end is stripped. A last line without a line feed also counts as
        // not whole, but then the loop below meets the end of the file at once.
        const bool whole = len > 0 && l[len - 1] == '\n';
        while (len > 0 && (l[len - 1] == '\n' || l[len - 1] == '\r')) l[--len] = '\0';
        if (!whole) {
            // A line longer than the buffer: its rest is dropped.
            for (int c; (c = std::fgetc(fp)) != EOF && c != '\n';) {}
        }
        if (len == 0) continue;
        // Two characters beyond the station have to exist, since both are tested for colons and
        // the fields begin after them.
        if (len < n + 2 || std::strncmp(l, station, n) != 0) continue;
        const char* text = l + n + 2;
        char metar[WeatherBufferSize] = "";
        WxText.Taf[0] = '\0';
        WxText.Winds[0] = '\0';
        if (l[n] == ':' && l[n + 1] == ':') {
            // Takes one field up to the next colon and moves p past the single or double colon
            // behind it. At the end of the line p stays on the terminator, so missing fields come
            // out empty. "KJFK::a::b" gives METAR a, TAF b and no winds.
            auto part = [](const char*& p, char* out, size_t size) {
                const char* end = std::strchr(p, ':');
                const size_t k = end ? static_cast<size_t>(end - p) : std::strlen(p);
                std::snprintf(out, size, "%.*s", static_cast<int>(k < size ? k : size - 1), p);
                p += k;
                if (p[0] == ':' && p[1] == ':') p += 2;
                else if (p[0] == ':') p += 1;
            };
            const char* p = text;
            part(p, metar, sizeof metar);
            part(p, WxText.Taf, sizeof WxText.Taf);
            part(p, WxText.Winds, sizeof WxText.Winds);
        } else {
            // Without the double colon the whole line is taken as the METAR, station included.
            Copy(metar, sizeof metar, l);
        }
        if (!metar[0]) {
            // The line itself stays in WeatherText, and reading stops here, even if another line
            // for the station follows.
            Copy(WeatherText, WeatherTextSize, l);
            std::fclose(fp);
            return -2;
        }
        Copy(WeatherText, WeatherTextSize, metar);
        // ParseMetar resets all of Metar and moves the shared Reader, so the winds can only be
        // decoded after it.
        ParseMetar();
        const size_t windsLength = std::strlen(WxText.Winds);
        if (windsLength > 0 && windsLength < 1024) {
            std::memcpy(Reader.Line, WxText.Winds, windsLength + 1);
            Reader.Length = static_cast<int>(std::strlen(Reader.Line));
            Reader.Pos = 0;
            Metar.WindsCount = 0;
            for (int level = 0; level < 9; ++level) {
                int v[3];
                bool complete = true;
                for (int k = 0; k < 3; ++k) {
                    // Every number except the very first has a separator before it.
                    if (level > 0 || k > 0) SkipSeparator();
                    ReadToken(0);
                    if (!Reader.Token[0]) {
                        complete = false;
                        break;
                    }
                    v[k] = TokenNumber();
                }
                // A level counts only with direction, speed and temperature all present. The first
                // incomplete one ends the reading, and the levels before it are kept.
                if (!complete) break;
                WindsAloftRow& row = Metar.Winds[Metar.WindsCount++];
                row.Direction = v[0];
                row.Speed = v[1];
                row.Temperature = v[2];
                row.Altitude = WindLevels[level];
            }
        }
        result = 1;
    }
    std::fclose(fp);
    return result;
}

int ParseMetar() {
    // Works on whatever WeatherText holds. A text without a station of 3 or 4 characters gives -1
    // and leaves the defaults in Metar, with snapshot and kept texts unchanged.
    ResetMetarDefaults();
    const int length = static_cast<int>(strnlen(WeatherText, WeatherTextSize));
    Reader.Pos = 0;
    auto next = [&]() -> bool {
        if (Reader.Pos >= length) {
            // Emptying the token matters when the text ends after METAR or SPECI: the station then
            // has length 0 and is refused, instead of the keyword being tested again.
            Reader.Token[0] = '\0';
            return false;
        }
        ReadMetarWord(0);
        ++Reader.Pos;
        return true;
    };
    // Blanks between the leading words are passed over.
    auto nextWord = [&]() -> bool {
        while (next())
            if (Reader.Token[0]) return true;
        return false;
    };
    if (!nextWord()) return -1;
    if (std::strcmp(Reader.Token, "METAR") == 0 || std::strcmp(Reader.Token, "SPECI") == 0) nextWord();
    const size_t stationLength = std::strlen(Reader.Token);
    if (stationLength != 3 && stationLength != 4) return -1;
    Copy(Metar.Station, sizeof Metar.Station, Reader.Token);
    if (nextWord()) {
        // strtol stops at the Z: 121753Z reads as 121753, which splits into day 12 and time 1753.
        const long dayTime = std::strtol(Reader.Token, nullptr, 10);
        Metar.Day = static_cast<int>(dayTime / 10000 % 100);
        Metar.Time = static_cast<int>(dayTime % 10000);
    }
    // Both live across the whole loop, because a visibility may be spread over two words.
    int whole = 0, metres = 0;
    while (next()) {
        // Remarks have groups of their own that look like the ones above, so nothing after RMK is
        // decoded.
        if (std::strcmp(Reader.Token, "RMK") == 0) break;
        char word[TokenBufferSize];
        Copy(word, sizeof word, Reader.Token);
        MetarWord(word, whole, metres);
    }
    // Applied after the loop, so a figure in metres replaces one from an SM word or CAVOK,
    // whichever of them came first.
    if (metres > 0) SetVisibilityMetres(metres);
    AfterDecode();
    return 1;
}

int GetMetar() {
    // With the data file as source the text is already in WeatherText and is simply parsed again.
    // Otherwise the result is 0 when there is no observation to read, -1 when its text breaks off
    // too early and 1 when it was decoded.
    if (Profile.MetarSource == 1) return ParseMetar();
    if (!Has(WxLinks.SimConnectOpen) || !WeatherText[0]) return 0;
    const char* station = WeatherRequest.Station[0] ? WeatherRequest.Station : WeatherRequest.Requested;
    if (PlainName(station)) {
        char rel[64], path[FolderSize + 64], folder[FolderSize + 16];
        std::snprintf(rel, sizeof rel, "Metars\\metar_%s.txt", station);
        DataFolderPath(folder, sizeof folder, "Metars");
        win::CreateDirectories(folder);
        DataFolderPath(path, sizeof path, rel);
        // The text is saved before it is decoded, so it is kept even if decoding fails. A failed
        // save is only logged and does not stop the decoding.
        if (win::WriteFileAtomic(path, WeatherText) != 1) LogF("Weather text not saved to %s", path);
    } else {
        LogF("Weather station %.16s is no plain name; its text is not saved", station);
    }
    ResetZero();
    const std::vector<std::string> w = Words();
    size_t i = 0;
    // Past the last word this gives an empty text, so looking at the first character is valid for
    // any index.
    auto at = [&](size_t k) -> const char* { return k < w.size() ? w[k].c_str() : ""; };
    while (i < w.size() && w[i].empty()) ++i;
    if (i >= w.size() || (w[i].size() != 3 && w[i].size() != 4)) return -1;
    Copy(Metar.Station, sizeof Metar.Station, at(i));
    LogF("Parsing SimConnect METAR station %s recieved %s", WeatherRequest.Requested, Metar.Station);
    ++i;
    // The elevation word is optional and is consumed only if it is there. A100 is 100 m and
    // becomes 328 ft.
    if (at(i)[0] == 'A') Metar.Elevation = SaturateInt(std::atof(at(i++) + 1) * 3.28);
    if (i >= w.size()) return -1;
    const long dayTime = std::strtol(at(i++), nullptr, 10);
    Metar.Day = static_cast<int>(dayTime / 10000 % 100);
    Metar.Time = static_cast<int>(dayTime % 10000);
    if (i >= w.size()) return -1;
    {
        const char* wind = at(i++);
        char* end = nullptr;
        const long v = std::strtol(wind, &end, 10);
        // The last two digits are the speed: 27015 gives 270 degrees and 15 knots. strtol leaves
        // end on the first character after the digits, where a gust such as G25 would begin.
        Metar.WindDirection = static_cast<int>(v / 100 % 1000);
        Metar.WindSpeed = static_cast<int>(v % 100);
        if (end && *end == 'G') Metar.Gust = static_cast<int>(std::strtol(end + 1, nullptr, 10) % 1000);
    }
    if (at(i)[0] == 'D') {
        const char* d = at(i++);
        const size_t n = std::strlen(d);
        // Each letter is taken only if the word is long enough to hold it; shorter words leave the
        // field as the reset made it.
        if (n >= 5) Metar.Turbulence = d[4];
        if (n >= 6) Metar.Layers[0].WindShear = d[5];
    }
    // Winds aloft until the first word that no altitude follows: that one
    // is the visibility.
    while (i < w.size()) {
        if (at(i + 1)[0] == 'A' && i + 1 < w.size()) {
            const long v = std::strtol(at(i), nullptr, 10);
            if (Metar.WindsCount < WindsAloftMax) {
                WindsAloftRow& row = Metar.Winds[Metar.WindsCount++];
                // A six-digit word has a three-digit speed: 270105 gives 270 degrees at 105, while
                // 27015 is divided by 100.
                const long div = v > 99998 ? 1000 : 100;
                row.Direction = static_cast<int>(v / div % 1000);
                row.Speed = static_cast<int>(v % div);
                row.Altitude = RoundHundredFeet(std::atof(at(i + 1) + 1));
            }
            // Both words are passed even when the table is full; otherwise a wind would be read as
            // the visibility.
            i += 2;
            continue;
        }
        const char* vis = at(i++);
        double metres = std::atof(vis);
        if (Ends(vis, "KM")) metres *= 1000;
        Metar.VisibilityMetres = SaturateInt(metres);
        // Metres to feet, to miles, to hundredths: 16KM gives 16000 * 3.28 / 5280 * 100 = 993.9,
        // stored as 993.
        Metar.Visibility = SaturateInt(metres * 3.28 / 5280 * 100);
        break;
    }
    // Cloud layers, each with its extension word, until the temperature.
    int layers = 0;
    bool temperature = false;
    while (i < w.size()) {
        const char* c = at(i++);
        // A slash marks the temperature word, which ends the cloud list. TextNumber reads the part
        // before the slash for the temperature and the part after it for the dew point, each with
        // M for minus.
        if (std::strchr(c, '/')) {
            const char* slash = std::strchr(c, '/');
            auto signedNumber = [](const char* s) {
                if (s[0] != 'M') return TextNumber(s);
                const int v = TextNumber(s + 1);
                // The smallest int has no positive counterpart, so the largest one stands in for
                // it.
                return v < -2147483647 ? 2147483647 : -v;
            };
            Metar.Temperature = signedNumber(c);
            Metar.DewPoint = signedNumber(slash + 1);
            temperature = true;
            break;
        }
        const bool clear = std::strcmp(c, "CLR") == 0;
        const bool typed = std::strlen(c) >= 3 && (Starts(c + 1, "CU") || Starts(c + 1, "CI") ||
                                                   Starts(c + 1, "ST") || Starts(c + 1, "CB"));
        // Unknown words, and layers beyond the table, are skipped without ending the loop, because
        // the temperature still has to be found.
        if ((!clear && !typed) || layers >= CloudLayerMax) continue;
        CloudLayerFields& l = Metar.Layers[layers];
        if (clear) {
            l.Coverage = 0;
            l.Base = 60000;
            Copy(l.Type, sizeof l.Type, "CLR");
        } else {
            l.Coverage = Digit(c[0]) ? c[0] - '0' : 0;
            // In 5CU030 the first character is the coverage in eighths, the next two are the type
            // and the rest is the base in hundreds of feet: 5/8, CU, 3000 ft.
            l.Base = SaturateInt(std::atof(c + 3) * 100);
            l.Type[0] = c[1];
            l.Type[1] = c[2];
            l.Type[2] = '\0';
        }
        const char* e = at(i);
        // The word after a layer is its extension, unless it has a slash: then it is the
        // temperature and must stay for the next turn of the loop.
        if (i < w.size() && !std::strchr(e, '/')) {
            const size_t n = std::strlen(e);
            if (n >= 7) l.Turbulence = e[6];
            if (n >= 8) l.PrecipStrength = e[7];
            if (n >= 9) l.PrecipKind = e[8];
            ++i;
        }
        ++layers;
    }
    Metar.LayerCount = layers;
    // Returning before AfterDecode leaves the snapshot, the departure weather and the kept texts
    // as they were, although Metar already holds part of the new report.
    if (!temperature) return -1;
    if (Metar.LayerCount > 0) {
        Metar.PrecipKind = Metar.Layers[0].PrecipKind;
        Metar.PrecipStrength = Metar.Layers[0].PrecipStrength;
    }
    for (; i < w.size(); ++i) {
        if (at(i)[0] != 'Q') continue;
        Metar.Qnh = TextNumber(at(i) + 1);
        // Hectopascals to hundredths of an inch: 1013 * 0.0295301 * 100 = 2991.4, stored as 2991.
        Metar.Altimeter = SaturateInt(Metar.Qnh * 0.0295301 * 100);
        Metar.QnhGiven = 1;
        break;
    }
    AfterDecode();
    return 1;
}

void ReadFsuipcWeather() {
    fsuipc::WeatherRecord rec;
    fsuipc::DecodeWeather(WxText.Fsuipc, &rec);
    char icao[5] = {};
    // The record's four characters carry no terminator; the fifth, zeroed byte supplies it.
    std::memcpy(icao, rec.Icao, 4);
    for (char& c : icao)
        if (c && !std::isprint(static_cast<unsigned char>(c))) c = '?';
    // A record without a station name is credited to the one that was requested, so that the
    // airport matches further down still work.
    const bool blank = std::memcmp(icao, "    ", 4) == 0 || icao[0] == '\0';
    LogF("Parsing FSUIPC Weather station %s recieved %s", WeatherRequest.Requested, icao);
    ResetZero();
    Copy(Metar.Station, sizeof Metar.Station, blank ? WeatherRequest.Requested : icao);
    if (WxLinks.ZuluDateTime) {
        int day = 0, hour = 0, minute = 0;
        WxLinks.ZuluDateTime(&day, &hour, &minute);
        Metar.Day = day;
        Metar.Time = hour * 100 + minute;
    }
    Metar.Elevation = SaturateInt(rec.Elevation / 65536.0 * 3.28);
    // The pressure comes in sixteenths of a hectopascal: 16212 is 1013.25, which gives 2992 here
    // and 1013 for Qnh.
    Metar.Altimeter = static_cast<int>(rec.PressureX16 * 0.0295301 * 0.0625 * 100);
    Metar.Qnh = rec.PressureX16 / 16;
    Metar.Temperature = rec.Temperature;
    Metar.DewPoint = rec.DewPoint;
    Metar.Visibility = rec.Visibility;
    // A hundredth of a mile is 52.8 ft: 1000 hundredths give 52800 / 3.28 = 16097 m.
    Metar.VisibilityMetres = static_cast<int>(rec.Visibility * 52.8 / 3.28);
    const int variation = GetMagVar();
    // The count comes from the record, so it is limited to the size of the array before it
    // controls the loop.
    const int winds = rec.WindCount < 0 ? 0 : rec.WindCount > fsuipc::kWeatherWindMax ? fsuipc::kWeatherWindMax
                                                                                      : rec.WindCount;
    for (int k = 0; k < winds && k < WindsAloftMax; ++k) {
        const fsuipc::WeatherWindLayer& l = rec.Winds[k];
        // A full circle is 65536 units, so 16384 is 90 degrees. The variation is taken off after
        // the conversion, and a result such as -8 becomes 352.
        int dir = static_cast<int>(l.Direction * 360.0 / 65536.0) - variation;
        if (dir < 0) dir += 360;
        WindsAloftRow& row = Metar.Winds[k];
        row.Direction = dir;
        row.Speed = l.Speed;
        row.Altitude = RoundHundredFeet(l.Altitude);
        // The lowest index also serves as the surface wind. The record's gust is the excess over
        // the speed: 15 with a gust of 10 is stored as 25.
        if (k == 0) {
            Metar.WindDirection = dir;
            Metar.WindSpeed = l.Speed;
            if (l.Gust != 0) Metar.Gust = l.Speed + l.Gust;
        }
        Metar.WindsCount = k + 1;
    }
    // The record's numbers index these letter tables. One letter is one byte, so sizeof is also
    // the number of entries, and a number beyond the table gives a blank.
    static const char Turbulence[] = {'N', 'L', 'M', 'H', 'S'};
    static const char Icing[] = {'N', 'T', 'L', 'M', 'S'};
    static const char Strength[] = {'N', 'V', 'L', 'M', 'H', 'D'};
    const int clouds = rec.CloudCount < 0 ? 0 : rec.CloudCount > CloudLayerMax ? CloudLayerMax : rec.CloudCount;
    for (int k = 0; k < clouds; ++k) {
        const fsuipc::WeatherCloudLayer& c = rec.Clouds[k];
        CloudLayerFields& l = Metar.Layers[k];
        l.Coverage = c.Cover;
        // The base is cut to whole hundreds of feet before 300 is added: 1000 m give 3280, then
        // 3200, then 3500.
        l.Base = 300 + static_cast<int>(c.Base * 3.28) / 100 * 100;
        if (c.Kind == 1) Copy(l.Type, sizeof l.Type, "CI");
        else if (c.Kind >= 2 && c.Kind <= 7) std::snprintf(l.Type, sizeof l.Type, "%02d", c.Kind);
        else if (c.Kind == 8) Copy(l.Type, sizeof l.Type, "ST");
        else if (c.Kind == 9) Copy(l.Type, sizeof l.Type, "CU");
        else if (c.Kind == 10) Copy(l.Type, sizeof l.Type, "CB");
        else l.Type[0] = '\0';
        l.Turbulence = c.Turbulence < sizeof Turbulence ? Turbulence[c.Turbulence] : ' ';
        l.Icing = c.Icing < sizeof Icing ? Icing[c.Icing] : ' ';
        l.PrecipKind = c.PrecipKind == 1 ? 'R' : c.PrecipKind == 2 ? 'S' : c.PrecipKind == 0 ? 'N' : ' ';
        l.PrecipStrength = c.PrecipRate < sizeof Strength ? Strength[c.PrecipRate] : ' ';
    }
    Metar.LayerCount = clouds;
    if (clouds == 0) {
        // A clear first layer is counted as one, so readers of Metar find a layer even under an
        // empty sky.
        ClearFirstLayer();
        Metar.LayerCount = 1;
    } else if (Metar.Layers[0].Base >= 20000) {
        // A first layer at 20000 ft or above is treated as clear by changing its type only; base
        // and coverage stay. The thunderstorm test below comes later, so a CB at that height does
        // not count as one.
        Copy(Metar.Layers[0].Type, sizeof Metar.Layers[0].Type, "CLR");
    }
    Metar.PrecipKind = Metar.Layers[0].PrecipKind;
    Metar.PrecipStrength = Metar.Layers[0].PrecipStrength;
    Metar.Turbulence = Metar.Layers[0].Turbulence;
    Metar.Icing = Metar.Layers[0].Icing;
    Metar.Thunderstorm = FirstLayerIs("CB") ? 1 : 0;
    ++WeatherRequest.Reports;
    // The same steps as in AfterDecode, except that the departure text is kept for the current
    // airport and not for the flight's SRC. KeepRebuilt is therefore told to leave the departure
    // text alone.
    if (IsStation(CurrentFlight.DST) && CurrentFlight.Code[0] != 'C') DestinationSnapshot();
    BuildMetarText();
    if (IsStation(CurrentAirport())) {
        Copy(WxText.DepartureMetar, sizeof WxText.DepartureMetar, WxText.Rebuilt);
        SetDepartureWeather();
    }
    KeepRebuilt(false);
}

int DecodeWeatherGroup(const char* word) {
    struct Code {
        const char* Name;
        char Class;   // P proximity, D descriptor, R precipitation, O obscuration, X other
        char Kind, Strength, Obscuration;
    };
    static const Code Codes[] = {
        {"VC", 'P', ' ', ' ', ' '}, {"MI", 'D', ' ', ' ', ' '}, {"PR", 'D', ' ', ' ', ' '},
        {"BC", 'D', ' ', ' ', ' '}, {"DR", 'D', ' ', ' ', ' '}, {"BL", 'D', ' ', 'H', ' '},
        {"SH", 'D', 'R', 'L', ' '}, {"TS", 'D', ' ', 'H', ' '}, {"FZ", 'D', ' ', ' ', ' '},
        {"DZ", 'R', 'R', 'V', ' '}, {"RA", 'R', 'R', 'M', ' '}, {"SN", 'R', 'S', 'M', ' '},
        {"SG", 'R', 'S', 'L', ' '}, {"IC", 'R', 'F', 'M', ' '}, {"PL", 'R', 'H', 'M', ' '},
        {"GR", 'R', 'H', 'M', ' '}, {"GS", 'R', 'H', 'V', ' '}, {"UP", 'R', ' ', ' ', ' '},
        {"BR", 'O', 'R', 'V', 'M'}, {"FG", 'O', ' ', ' ', 'F'}, {"FU", 'O', ' ', ' ', 'S'},
        {"VA", 'O', ' ', ' ', 'V'}, {"DU", 'O', ' ', ' ', 'D'}, {"SA", 'O', ' ', ' ', 'N'},
        {"HZ", 'O', ' ', ' ', 'H'}, {"PY", 'O', ' ', ' ', ' '}, {"PO", 'X', ' ', ' ', 'D'},
        {"SQ", 'X', ' ', ' ', ' '}, {"FC", 'X', ' ', ' ', ' '}, {"SS", 'X', ' ', 'H', 'N'},
        {"DS", 'X', ' ', 'H', 'D'},
    };
    static_assert(sizeof Codes / sizeof Codes[0] == 31, "the weather codes");
    // Takes the word in pairs of letters, and each known pair overwrites the kind, strength and
    // obscuration of the one before. In SHRA, SH sets light rain first and RA then makes it
    // moderate. The result is 1 only if every pair is known.
    if (!word) return -1;
    if (word[0] == '-' || word[0] == '+') ++word;
    const size_t n = std::strlen(word);
    if (n != 2 && n != 4 && n != 6 && n != 8) return -1;
    char descriptor[3] = "", precipitation[3] = "";
    for (size_t k = 0; k < n; k += 2) {
        const Code* found = nullptr;
        for (const Code& c : Codes)
            if (c.Name[0] == word[k] && c.Name[1] == word[k + 1]) found = &c;
        if (!found) return -1;
        Metar.PrecipKind = found->Kind;
        Metar.PrecipStrength = found->Strength;
        Metar.Obscuration = found->Obscuration;
        // Three bytes take the terminator along. Descriptor and precipitation are kept apart
        // because the combinations after the loop need both.
        if (found->Class == 'D') std::memcpy(descriptor, found->Name, 3);
        if (found->Class == 'R') std::memcpy(precipitation, found->Name, 3);
    }
    // A thunderstorm overrides the pairs: TSRA ends as heavy rain, and the first layer becomes CB,
    // the type every thunderstorm test looks for.
    if (std::strcmp(descriptor, "TS") == 0 || std::strcmp(precipitation, "TS") == 0) {
        Metar.PrecipKind = 'R';
        Metar.PrecipStrength = 'H';
        Copy(Metar.Layers[0].Type, sizeof Metar.Layers[0].Type, "CB");
    }
    // FZRA alone turns into F. This needs both pairs, so it cannot be decided inside the loop.
    if (std::strcmp(precipitation, "RA") == 0 && std::strcmp(descriptor, "FZ") == 0) Metar.PrecipKind = 'F';
    return 1;
}

void DecodeCloudLayer(const char* word) {
    if (!word) return;
    // Writes the layer at LayerCount but does not count it; the caller does that through
    // GrowLayers.
    const int index = Metar.LayerCount;
    if (index < 0 || index >= CloudLayerMax) return;
    CloudLayerFields& l = Metar.Layers[index];
    const size_t n = std::strlen(word);
    if (Starts(word, "VV")) {
        Copy(l.Type, sizeof l.Type, "NN");
        // A vertical visibility means a hidden sky, so it counts as overcast with its height as
        // base: VV002 gives 8/8 at 200 ft.
        l.Coverage = 8;
        l.Base = n > 2 ? NumberOf(word + 2, 3) * 100 : 0;
        return;
    }
    // One figure in eighths stands for each word, chosen so that BuildMetarText turns it back into
    // the same word. SKC gives 0.
    l.Coverage = Starts(word, "FEW") ? 2 : Starts(word, "SCT") ? 4 : Starts(word, "BKN") ? 6 : Starts(word, "OVC") ? 8 : 0;
    l.Base = n > 3 ? NumberOf(word + 3, 3) * 100 : 0;
    Copy(l.Type, sizeof l.Type, "NN");
    if (n >= 8) {
        // BKN025CB has its type from the seventh character on. Two letters are compared, so TCU
        // matches TC and is stored as CB.
        if (Starts(word + 6, "CB") || Starts(word + 6, "TC")) Copy(l.Type, sizeof l.Type, "CB");
        else if (Starts(word + 6, "ST")) Copy(l.Type, sizeof l.Type, "ST");
    }
}

void SetVisibilityMetres(int metres) {
    Metar.VisibilityMetres = metres;
    // Miles are kept beside the metres so that both describe the same distance: 1600 m give 5248 /
    // 5280 * 100 = 99.4, stored as 99.
    Metar.Visibility = static_cast<int>(static_cast<float>(metres * 3.28f) / 5280 * 100);
    Metar.VisibilitySet = 1;
}

int IsNumber(const char* text) {
    // No is -1 and not 0, so callers have to compare with 1. An empty text passes as a number.
    if (!text) return -1;
    for (const char* p = text; *p; ++p)
        if (!Digit(*p)) return -1;
    return 1;
}

int IsAlpha(const char* text) {
    // Tests only that no digit occurs; signs and slashes pass as well, and so does an empty text.
    if (!text) return -1;
    for (const char* p = text; *p; ++p)
        if (Digit(*p)) return -1;
    return 1;
}

void WeatherSummary(char* out, int size) {
    if (!out || size <= 0) return;
    char wind[32], vis[32] = "", ceil[32] = "";
    if (Snapshot.Wind < 1) std::snprintf(wind, sizeof wind, "WIND CALM");
    else std::snprintf(wind, sizeof wind, "WIND %d@%d", Metar.WindDirection, Snapshot.Wind);
    const float miles = static_cast<float>(Snapshot.Vis * 3.28f) / 5280;
    // Visibility appears only below 4 miles and the ceiling only below 1000 ft. 4800 m are 2.98
    // miles and print as VIS 2.98SM. A part left out still keeps its blank in the result.
    if (miles < 4.0f) std::snprintf(vis, sizeof vis, "VIS %2.2fSM", static_cast<double>(miles));
    if (Snapshot.Ceil < 1000) std::snprintf(ceil, sizeof ceil, "CEIL %dFT", Snapshot.Ceil);
    std::snprintf(out, static_cast<size_t>(size), "%s %s %s %s", wind, vis, ceil, Metar.Thunderstorm ? "TSTORM" : "");
}

// ---------------------------------------------------------------- texts

namespace {

bool ValidLayer(int layer) { return layer >= 0 && layer < CloudLayerMax; }

// Appends pieces to a fixed buffer. Used stays at or below Size - 1, so once the buffer is full,
// further pieces are dropped and the text stays terminated. Size must be at least 1.
struct Out {
    char* Text;
    size_t Size;
    size_t Used = 0;
    void Put(const char* s) {
        const int k = std::snprintf(Text + Used, Size - Used, "%s", s);
        // snprintf returns the length it wanted to write, not what fitted, so the sum has to be
        // limited before it is used as an offset.
        if (k > 0) Used = Used + static_cast<size_t>(k) < Size ? Used + static_cast<size_t>(k) : Size - 1;
    }
    template <class... A>
    void Fmt(const char* f, A... a) {
        // A formatted piece is cut at 63 characters; longer texts have to go through Put.
        char part[64];
        std::snprintf(part, sizeof part, f, a...);
        Put(part);
    }
};

// The fraction of a remainder of hundredths; an exact tenth or fifth
// prints its own.
const char* Fraction(int r) {
    // Each limit belongs to the fraction it returns, so 50 is 1/2 and 51 already 3/5. 25 and 75
    // fall to 1/4 and 3/4.
    if (r <= 10) return " 1/10";
    if (r <= 20) return " 1/5";
    if (r <= 30) return " 1/4";
    if (r <= 40) return " 2/5";
    if (r <= 50) return " 1/2";
    if (r <= 60) return " 3/5";
    if (r <= 70) return " 7/10";
    if (r <= 79) return " 3/4";
    if (r <= 89) return " 4/5";
    return " 9/10";
}

} // namespace

void BuildMetarText() {
    Out t{WxText.Rebuilt, sizeof WxText.Rebuilt};
    t.Fmt("%s %02d%04d ", Metar.Station, Metar.Day, Metar.Time);
    if (Metar.WindDirection < 0) t.Put("VRB");
    else t.Fmt("%03d", Metar.WindDirection % 1000);
    if (Metar.Gust > 0) t.Fmt("%02dG%02dKT ", Metar.WindSpeed, Metar.Gust);
    else t.Fmt("%02dKT ", Metar.WindSpeed);
    // 150 hundredths print as 1 1/2SM and 50 as 0 1/2SM. Below 10 hundredths no whole number is
    // printed, only the fraction. From 5 miles up the fraction is left out.
    const int whole = Metar.Visibility > 9 ? Metar.Visibility / 100 : 0;
    const int rest = Metar.Visibility - whole * 100;
    if (Metar.Visibility > 9) t.Fmt("%d", whole);
    if (rest > 0 && whole < 5) t.Put(Fraction(rest));
    t.Put("SM ");
    const char* kind = Metar.PrecipKind == 'F'   ? "IC "
                       : Metar.PrecipKind == 'H' ? "GR "
                       : Metar.PrecipKind == 'R' ? "RA "
                       : Metar.PrecipKind == 'S' ? "SN "
                                                 : nullptr;
    if (kind) {
        const char s = Metar.PrecipStrength;
        t.Put(s == 'H' || s == 'S' ? " +" : s == 'L' || s == 'V' ? " -" : " ");
        t.Put(kind);
    }
    char pirep[64] = "";
    int pirepBase = 0;
    // At least one layer is printed, so a report without clouds shows the first layer, which the
    // reset made CLR.
    const int count = Metar.LayerCount < 1 ? 1 : Metar.LayerCount > CloudLayerMax ? CloudLayerMax : Metar.LayerCount;
    for (int i = 0; i < count; ++i) {
        const CloudLayerFields& l = Metar.Layers[i];
        if (std::strcmp(l.Type, "CLR") == 0) {
            t.Put("CLR ");
        } else {
            const int o = l.Coverage;
            t.Put(o <= 2 ? "FEW" : o <= 4 ? "SCT" : o <= 7 ? "BKN" : "OVC");
            // The base is printed in hundreds of feet, 2500 as 025, and the remainder of 1000
            // keeps it at three digits.
            t.Fmt("%03d", (l.Base / 100) % 1000);
            // NN marks a layer without a named type, so nothing is added for it.
            if (l.Type[0] && std::strcmp(l.Type, "NN") != 0) t.Put(l.Type);
            t.Put(" ");
        }
        char words[64];
        PirepHazardText(words, i);
        if (words[0]) {
            // Each layer with a hazard replaces the one before, so the remark names the last such
            // layer and its base.
            std::memcpy(pirep, words, sizeof pirep);
            pirepBase = l.Base;
        }
    }
    auto temp = [&](int v) {
        // The remainder is taken before the sign is turned, which keeps the smallest int from
        // overflowing. -5 prints as M05.
        if (v < 0) t.Fmt("M%02d", -(v % 100));
        else t.Fmt("%02d", v % 100);
    };
    temp(Metar.Temperature);
    t.Put("/");
    temp(Metar.DewPoint);
    t.Fmt(" A%d RMK", Metar.Altimeter);
    if (pirep[0]) {
        t.Fmt(" @%d:", pirepBase);
        t.Put(pirep);
    }
}

void CloudText(char* out, int layer) {
    // The buffer has to hold 64 bytes. A layer outside the table gives an empty text.
    if (!out) return;
    out[0] = '\0';
    if (!ValidLayer(layer)) return;
    const CloudLayerFields& l = Metar.Layers[layer];
    if (std::strcmp(l.Type, "CLR") == 0) {
        std::strcpy(out, "Clear");
        return;
    }
    const char* name = std::strcmp(l.Type, "CU") == 0   ? "CU (Cumulus)"
                       : std::strcmp(l.Type, "ST") == 0 ? "ST (Stratus)"
                       : std::strcmp(l.Type, "CI") == 0 ? "CI (Cirrus)"
                       : std::strcmp(l.Type, "CB") == 0 ? "CB (Cumulonimbus)"
                                                        : "Coverage";
    std::snprintf(out, 64, "%d/8 %s", l.Coverage % 10, name);
}

void PrecipText(char* out, int layer) {
    if (!out) return;
    out[0] = '\0';
    if (!ValidLayer(layer)) return;
    // These are the layer's own fields, which the two simulator decoders fill; DecodeWeatherGroup
    // writes the report's fields in Metar instead.
    const CloudLayerFields& l = Metar.Layers[layer];
    const char* kind = l.PrecipKind == 'R' ? "Rain" : l.PrecipKind == 'F' ? "Frz. Rain" : l.PrecipKind == 'H' ? "Hail"
                       : l.PrecipKind == 'S' ? "Snow" : nullptr;
    if (!kind) return;
    const char* strength = l.PrecipStrength == 'V' || l.PrecipStrength == 'L' ? "Light "
                           : l.PrecipStrength == 'M'                         ? "Mod. "
                           : l.PrecipStrength == 'H'                         ? "Heavy "
                           : l.PrecipStrength == 'D' || l.PrecipStrength == 'S' ? "Severe "
                                                                             : "";
    std::snprintf(out, 64, "%s%s", strength, kind);
}

void PirepHazardText(char* out, int layer) {
    if (!out) return;
    out[0] = '\0';
    if (!ValidLayer(layer)) return;
    const CloudLayerFields& l = Metar.Layers[layer];
    // Each phrase ends with a blank so that several can follow one another. Letters without a case
    // here, such as N for none or L for light turbulence, add nothing, and an empty result tells
    // BuildMetarText that the layer has no hazard.
    Out t{out, 64};
    switch (l.Turbulence) {
    case 'H': t.Put("HVY TURB "); break;
    case 'M': t.Put("MOD TURB "); break;
    case 'S': t.Put("SEV TURB "); break;
    default: break;
    }
    switch (l.WindShear) {
    case 'I': t.Put("WINDSHEAR "); break;
    case 'M': t.Put("MOD WNDSHR "); break;
    case 'S': t.Put("SEV WNDSHR "); break;
    default: break;
    }
    switch (l.Icing) {
    case 'L': t.Put("LGHT ICING "); break;
    case 'M': t.Put("MOD ICING "); break;
    case 'S': t.Put("SEV ICING "); break;
    default: break;
    }
}

void WindsAloftHeader() {
    int levels[9];
    for (int k = 0; k < 9; ++k)
        levels[k] = k < Metar.WindsCount ? Metar.Winds[k].Altitude % 100000 : WindLevels[k];
    std::snprintf(WxText.WindsHeader, sizeof WxText.WindsHeader,
                  "FT   %04d   %05d   %05d   %05d   %05d   %05d   %05d   %05d   %05d\n", levels[0] % 10000, levels[1],
                  levels[2], levels[3], levels[4], levels[5], levels[6], levels[7], levels[8]);
}

int FindStation(double latitude, double longitude, char* icao) {
    if (icao) icao[0] = '\0';
    char path[FolderSize + 32];
    std::snprintf(path, sizeof path, "%sstations.cfg", Folders.Config);
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    // The result is an index that counts every line read except blank ones and comments, including
    // lines refused as stations. It is therefore a position in the file's list, not a count of
    // valid stations.
    int index = 0, best = -1;
    double bestDistance = 1e300;
    while (ReadLine(fp)) {
        Reader.Pos = 0;
        if (Reader.Length == 0 || Reader.Line[0] == ';') continue;
        ReadToken(1);
        char code[WeatherStationSize];
        // An ICAO of 6 characters or more, or an empty position field,
        // is no station.
        bool station = Reader.Token[0] && std::strlen(Reader.Token) < 6;
        // The code has to be copied before the next read replaces the token.
        CopyToken(code, sizeof code);
        double lat = 0, lon = 0;
        SkipSeparator();
        ReadToken(0);
        station = station && Reader.Token[0];
        lat = std::strtod(Reader.Token, nullptr);
        SkipSeparator();
        ReadToken(0);
        station = station && Reader.Token[0];
        lon = std::strtod(Reader.Token, nullptr);
        // strtod also accepts words such as inf and nan, which have no place in a distance.
        if (station && std::isfinite(lat) && std::isfinite(lon)) {
            const double d = Haversine(nullptr, latitude, longitude, lat, lon);
            // With equal distances the station listed first is kept.
            if (d < bestDistance) {
                bestDistance = d;
                best = index;
                if (icao) Copy(icao, WeatherStationSize, code);
            }
        }
        ++index;
    }
    std::fclose(fp);
    return best;
}

int StationNearAirport(const char* airport, char* icao) {
    // The output is cleared before the airport is read, so the two must not be the same buffer. An
    // airport missing from the table gives -1, the same as an unreadable station list.
    if (icao) icao[0] = '\0';
    if (!airport || !airport[0]) return -1;
    for (int i = 0; i < Airports.Count; ++i)
        if (std::strcmp(Airports.Icao[i], airport) == 0) return FindStation(Airports.Lat[i], Airports.Lon[i], icao);
    return -1;
}

} // namespace legacy
