// The older weather download. Each exchange is one hand-built GET over its
// own connection; the reply's bytes are kept as they came (head included,
// at most 65,535 of them, terminated), and the texts are cut out of them.
#include "legacy/admin/weatherdownload.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/admin/routewinds.h"
#include "engine/admin/weatherfetch.h"
#include "engine/core/strings.h"
#include "legacy/admin/adminstate.h"
#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/common/geometry.h"
#include "legacy/common/log.h"
#include "legacy/common/weather.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/net/response.h"
#include "platform/net/sockets.h"

namespace legacy {

WindsAloftTable WindsAloft;
WindsPageLevels FdLevels;

namespace {

constexpr int TryPauseMs = 256;
constexpr int StationTries = 3;
constexpr int RetryPauseMs = 1000;
constexpr uint32_t FsuipcAskStation = 0x5DD;
constexpr double StationReachNm = 100;
const char* const LevelTexts[WindsLevelCount] = {"3000", "6000", "9000", "12000", "18000",
                                                  "24000", "30000", "34000", "39000"};

char Reply[WxReplySize];

bool IsMetar(const char* kind) { return std::strcmp(kind, "metar") == 0; }


// One exchange: 1 a reply came (the bytes received as they came, head
// included, at most size - 1 of them, in reply), 0 the service said
// nothing, -1 it could not be reached (no host set included).
int Ask(const char* site, const char* pattern, const char* first, const char* second, int tries, char* reply,
        size_t size) {
    reply[0] = '\0';
    const std::string path = pattern ? FillRequestPath(pattern, first, second) : std::string();
    net::Socket s = net::INVALID_SOCKET;
    if (site && PlainRequestText(site) && PlainRequestText(path)) s = ConnectWeatherSite(site);
    if (s == net::INVALID_SOCKET) {
        LogF("Weather: %s could not be reached", site && site[0] ? site : "(no host set)");
        return -1;
    }
    const std::string request = WeatherRequestText(path, site);
    if (net::SendAll(s, request.data(), request.size()) == static_cast<int>(request.size()))
        net::ReadRawReply(s, reply, size, tries * TryPauseMs + TryPauseMs);
    net::CloseSocket(s);
    return reply[0] ? 1 : 0;
}

// [from, end) less `less` characters, control characters as blanks (line
// feeds kept when asked), into out; an empty or inverted range gives
// nothing.
int Emit(const char* from, const char* end, size_t less, char* out, size_t outSize, bool keepLines = false) {
    if (!out || outSize == 0) return 0;
    out[0] = '\0';
    if (!from || !end || end <= from) return 0;
    size_t n = static_cast<size_t>(end - from);
    n = n > less ? n - less : 0;
    if (n > outSize - 1) n = outSize - 1;
    for (size_t i = 0; i < n; ++i) {
        const bool control = static_cast<unsigned char>(from[i]) < ' ' && !(keepLines && from[i] == '\n');
        out[i] = control ? ' ' : from[i];
    }
    out[n] = '\0';
    return static_cast<int>(n);
}

// The block after the mark ("<pre>" of the report services, "<PRE>" of the
// winds product, as they write it): after its five characters to the next
// "<" (with the character before it left out); without a "<", to the end
// when toEnd. The winds product (toEnd) keeps its lines.
int PreBlock(const char* reply, const char* mark, bool toEnd, char* out, size_t outSize) {
    const char* pre = std::strstr(reply, mark);
    if (!pre) return Emit(nullptr, nullptr, 0, out, outSize);
    const char* from = pre + 5;
    const char* end = std::strchr(from, '<');
    if (!end) return toEnd ? Emit(from, from + std::strlen(from), 0, out, outSize, true) : Emit(nullptr, nullptr, 0, out, outSize);
    return Emit(from, end, 1, out, outSize, toEnd);
}

// Digits of a column as a number, leading blanks skipped, within the line.
int NumberAt(const char* line, int length, int column) {
    int c = column;
    while (c < length && line[c] == ' ') ++c;
    int v = 0, digits = 0;
    while (c < length && digits < 6 && std::isdigit(static_cast<unsigned char>(line[c]))) {
        v = v * 10 + (line[c] - '0');
        ++c;
        ++digits;
    }
    return v;
}

// Two digits at a column (a blank or any other character counts as 0).
int TwoDigits(const char* s) {
    int v = 0;
    for (int i = 0; i < 2; ++i) v = v * 10 + (std::isdigit(static_cast<unsigned char>(s[i])) ? s[i] - '0' : 0);
    return v;
}

// The winds product's coding of a direction and speed.
void Decode(int tens, int speed, int32_t* direction, int32_t* outSpeed) {
    int d = tens * 10;
    if (d == 990) d = 0;
    else if (d > 360) {
        d -= 500;
        speed += 100;
    }
    *direction = d;
    *outSpeed = speed;
}

// A station line's position: the airport table, else the airport file.
bool StationPosition(const char* icao, double* lat, double* lon) {
    const int i = FindIcao(icao);
    if (i >= 0 && i < Airports.Count) {
        *lat = Airports.Lat[i];
        *lon = Airports.Lon[i];
        return true;
    }
    if (ReadAirportInfo(icao) == 1) {
        *lat = AirportInfo.Lat;
        *lon = AirportInfo.Lon;
        return true;
    }
    return false;
}

// Column layouts of a station line. The winds product's groups above 24,000
// ft are six columns with no sign (7 apart); the lines this program builds
// keep the signed seven-column group at every level (8 apart).
struct Layout {
    int start[WindsLevelCount];
    bool signedGroup[WindsLevelCount];
    int length;   // the line must reach this far
};

Layout LayoutFor(int mode) {
    Layout l{};
    const bool own = mode == 1;
    l.start[0] = own ? 5 : 4;
    l.start[1] = own ? 10 : 9;
    l.signedGroup[1] = true;
    for (int k = 2; k < WindsLevelCount; ++k) {
        l.start[k] = l.start[k - 1] + (own || k < 7 ? 8 : 7);
        l.signedGroup[k] = own || k < 6;
    }
    l.length = l.start[WindsLevelCount - 1] + (l.signedGroup[WindsLevelCount - 1] ? 7 : 6);
    return l;
}

void ReadStationLine(int mode, const char* line, int length) {
    const Layout l = LayoutFor(mode);
    if (length < l.length) {
        LogF("ParseWindsAloft: a station line of %d characters is too short for its nine levels", length);
        return;
    }
    char icao[8] = {};
    if (mode == 1) {
        std::memcpy(icao, line, 4);
    } else {
        icao[0] = 'K';
        std::memcpy(icao + 1, line, 3);
    }
    for (int i = 0; icao[i]; ++i)
        if (!std::isalnum(static_cast<unsigned char>(icao[i]))) return;
    // A station the table holds takes the newer line in its place, so an
    // earlier fetch's winds never stand in for this one's.
    int slot = WindsAloft.StationCount;
    for (int i = 0; i < WindsAloft.StationCount && i < WindsStationMax; ++i)
        if (!std::strcmp(WindsAloft.Stations[i].Icao, icao)) {
            slot = i;
            break;
        }
    if (slot >= WindsStationMax) return;
    double lat = 0, lon = 0;
    if (!StationPosition(icao, &lat, &lon)) return;
    WindsStation& s = WindsAloft.Stations[slot];
    s = WindsStation{};
    std::memcpy(s.Icao, icao, sizeof s.Icao);
    s.Latitude = lat;
    s.Longitude = lon;
    for (int k = 0; k < WindsLevelCount; ++k) {
        const char* g = line + l.start[k];
        Decode(TwoDigits(g), TwoDigits(g + 2), &s.Direction[k], &s.Speed[k]);
        if (k == 0) continue;
        if (l.signedGroup[k]) {
            const int t = TwoDigits(g + 5);
            s.Temperature[k] = g[4] == '-' ? -t : t;
        } else {
            s.Temperature[k] = -TwoDigits(g + 4);
        }
    }
    scpy(s.Line, sizeof s.Line, line);
    if (slot == WindsAloft.StationCount) ++WindsAloft.StationCount;
}

// Appends text to out (WindsTextSize), then a line feed.
void AppendLine(char* out, const char* text) {
    BoundedCat(out, WindsTextSize, text);
    BoundedCat(out, WindsTextSize, "\n");
}

} // namespace

void ResetWindsAloft() {
    static const WindsAloftTable empty;
    std::memcpy(static_cast<void*>(&WindsAloft), &empty, sizeof WindsAloft);
    FdLevels = WindsPageLevels{};
}

// ---------------------------------------------------------------- reply texts

int StationReplyText(int service, const char* kind, const char* icao, const char* reply, char* out,
                     size_t outSize) {
    if (out && outSize) out[0] = '\0';
    if (!kind || !icao || !icao[0] || !reply || !out || outSize == 0) return 0;
    const bool metar = IsMetar(kind);
    if (service == 1 && !metar) {
        const char* at = std::strstr(reply, icao);
        if (!at) return 0;
        if (std::strlen(at) < 5) return 0;
        const char* end = std::strstr(at + 5, "END");
        return end ? Emit(at, end, 1, out, outSize) : 0;
    }
    if (service == 2 && metar) {
        char mark[16];
        std::snprintf(mark, sizeof mark, "\n%.7s ", icao);
        const char* at = std::strstr(reply, mark);
        if (!at) return 0;
        const char* from = at + 1;
        const char* end = std::strchr(from, '<');
        return end ? Emit(from, end, 2, out, outSize) : 0;
    }
    return PreBlock(reply, "<pre>", false, out, outSize);
}

int WindsReplyText(const char* reply, char* out, size_t outSize) {
    if (out && outSize) out[0] = '\0';
    if (!reply || !out || outSize == 0) return 0;
    return PreBlock(reply, "<PRE>", true, out, outSize);
}

// ---------------------------------------------------------------- winds table

void ParseWindsAloft(int mode, const char* text) {
    WindsAloftTable& w = WindsAloft;
    w.LevelCount = 0;
    if (!text) return;
    const int p = mode == 1 ? 1 : 0;
    static const int LevelColumns[WindsLevelCount] = {4, 12, 19, 27, 35, 43, 50, 57, 64};
    const char* at = text;
    while (*at) {
        const char* nl = std::strchr(at, '\n');
        const size_t whole = nl ? static_cast<size_t>(nl - at) : std::strlen(at);
        char line[WindsLineSize];
        const int length = static_cast<int>(whole < WindsLineSize - 1 ? whole : WindsLineSize - 1);
        std::memcpy(line, at, static_cast<size_t>(length));
        line[length] = '\0';
        at += whole + (nl ? 1 : 0);
        if (length <= 63) continue;
        if (line[0] == 'F' && line[1] == 'T' && line[2] == ' ') {
            w.LevelCount = WindsLevelCount;
            for (int k = 0; k < WindsLevelCount; ++k) w.Levels[k] = NumberAt(line, length, LevelColumns[k] + p);
            scpy(w.LevelLine, sizeof w.LevelLine, line);
            continue;
        }
        if (w.LevelCount == WindsLevelCount) ReadStationLine(mode, line, length);
    }
}

void ReadFdLevels(const char* station, const char* page) {
    FdLevels.LevelLine[0] = '\0';
    if (!station || !station[0] || !page || !std::strstr(page, station)) return;
    const char* based = std::strstr(page, "BASED ON");
    if (!based) return;
    // The digits lie on the page only when it goes on that far.
    const size_t rest = std::strlen(based);
    FdLevels.BasedHour = rest > 10 ? TwoDigits(based + 9) : 0;
    int k = 1;
    FdLevels.Levels[0] = 3000;
    static const int Heights[WindsLevelCount] = {3000, 6000, 9000, 12000, 18000, 24000, 30000, 34000, 39000};
    for (; k < WindsLevelCount && std::strstr(page, LevelTexts[k]); ++k) FdLevels.Levels[k] = Heights[k];
    if (k < WindsLevelCount) return;
    const int32_t* v = FdLevels.Levels;
    std::snprintf(FdLevels.LevelLine, sizeof FdLevels.LevelLine,
                  "FT   %04d   %05d   %05d   %05d   %05d   %05d   %05d   %05d   %05d\n", v[0], v[1], v[2], v[3],
                  v[4], v[5], v[6], v[7], v[8]);
}

void FormatWindsAloftLine(const char* station, char* out) {
    out[0] = '\0';
    // The Administrator's reader of the first winds service's page, on
    // the older level reader's hour.
    WindsPage.BasedHour = FdLevels.BasedHour;
    char line[1024] = "";
    ::FormatWindsAloftLine(station, line);
    line[std::strcspn(line, "\r\n")] = '\0';
    scpy(out, WindsLineSize, line);
}

void NormalizeWindLevels() {
    const int n = Metar.WindsCount < 0 ? 0 : Metar.WindsCount > WindsAloftMax ? WindsAloftMax : Metar.WindsCount;
    Metar.WindsCount = n;
    for (int k = 0; k < n; ++k) {
        WindsAloftRow& r = Metar.Winds[k];
        if (r.Speed > 99) {
            r.Direction += 500;
            r.Speed -= 100;
        }
    }
    while (Metar.WindsCount >= 10 && Metar.Winds[0].Altitude < 3000) {
        for (int k = 1; k < Metar.WindsCount; ++k) Metar.Winds[k - 1] = Metar.Winds[k];
        --Metar.WindsCount;
        Metar.Winds[Metar.WindsCount] = WindsAloftRow{};
    }
}

void FormatStationWindsLine(const char* station, char* out) {
    int t[WindsLevelCount], s[WindsLevelCount], c[WindsLevelCount];
    for (int k = 0; k < WindsLevelCount; ++k) {
        const WindsAloftRow& r = Metar.Winds[k];
        // Two digits each: a group never pushes the next one along.
        t[k] = r.Direction / 10;
        t[k] = t[k] < 0 ? 0 : t[k] > 99 ? 99 : t[k];
        s[k] = r.Speed < 0 ? 0 : r.Speed > 99 ? 99 : r.Speed;
        c[k] = Metar.Temperature - r.Altitude / 1000;
        c[k] = c[k] < -99 ? -99 : c[k] > 99 ? 99 : c[k];
    }
    std::snprintf(out, WindsLineSize,
                  "%4.4s %02d%02d %02d%02d%+03d %02d%02d%+03d %02d%02d%+03d %02d%02d%+03d %02d%02d%+03d "
                  "%02d%02d%+03d %02d%02d%+03d %02d%02d%+03d",
                  station, t[0], s[0], t[1], s[1], c[1], t[2], s[2], c[2], t[3], s[3], c[3], t[4], s[4], c[4], t[5],
                  s[5], c[5], t[6], s[6], c[6], t[7], s[7], c[7], t[8], s[8], c[8]);
}

int NearestWindsAloft(const char* icao, int altitude, int* level) {
    *level = -1;
    const WindsAloftTable& w = WindsAloft;
    int bestLevel = -1;
    long bestGap = 0;
    for (int k = 0; k < w.LevelCount && k < WindsLevelCount; ++k) {
        const long gap = std::labs(static_cast<long>(altitude) - w.Levels[k]);
        if (bestLevel < 0 || gap < bestGap) {
            bestLevel = k;
            bestGap = gap;
        }
    }
    double lat = 0, lon = 0;
    if (bestLevel < 0 || !icao || !icao[0] || !StationPosition(icao, &lat, &lon)) return -1;
    int best = -1;
    double bestDistance = StationReachNm;
    const int n = w.StationCount < WindsStationMax ? w.StationCount : WindsStationMax;
    for (int i = 0; i < n; ++i) {
        const double d = Haversine(nullptr, lat, lon, w.Stations[i].Latitude, w.Stations[i].Longitude);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    if (best < 0) return -1;
    *level = bestLevel;
    return best;
}

// ---------------------------------------------------------------- FSUIPC

int ReadFsuipcStationWeather(const char* icao) {
    if (!AdminState.FsuipcOpen || !icao) return -1;
    char station[4] = {' ', ' ', ' ', ' '};
    for (int i = 0; i < 4 && icao[i]; ++i) station[i] = icao[i];
    const uint8_t zeros[8] = {};
    const uint32_t ask = FsuipcAskStation;
    fsuipc::Write(0xCC08, 4, station);
    fsuipc::Write(0xCC10, 8, zeros);
    fsuipc::Write(0xCC18, 8, zeros);
    fsuipc::Write(0xCC04, 4, &ask);
    fsuipc::Process();
    net::PauseMs(50);
    for (int tries = 0; tries < 5; ++tries) {
        fsuipc::Read(0xCC00, 1024, WxText.Fsuipc);
        if (!fsuipc::Process()) return -1;
        const char* answered = reinterpret_cast<const char*>(WxText.Fsuipc + 8);
        if (std::memcmp(answered, station, 4) == 0 || std::memcmp(answered, "    ", 4) == 0) {
            scpy(WeatherRequest.Requested, sizeof WeatherRequest.Requested, icao);
            ReadFsuipcWeather();
            return 9;
        }
        net::PauseMs(50);
    }
    return -1;
}

// ---------------------------------------------------------------- downloads

int FetchStationWeatherFsuipc(const char* kind, const char* station, char* out) {
    out[0] = '\0';
    if (!kind || !station || !station[0]) return 0;
    // Station codes are upper case, in the request as in the report.
    char icao[IcaoSize];
    scpy(icao, sizeof icao, station);
    MakeUpper(icao);
    const bool metar = IsMetar(kind);
    if (AdminState.FsuipcOpen && metar && ReadFsuipcStationWeather(icao) == 9) {
        BuildMetarText();
        scpy(out, StationTextSize, WxText.Rebuilt);
        return static_cast<int>(std::strlen(out));
    }
    static const char TafPath[] = "jeppesen/weatherServlet?query=325&wxStation=%s&wxType=ft&notamFilterName=";
    int got = -1;
    for (int attempt = 0; attempt < StationTries; ++attempt) {
        if (attempt > 0) net::PauseMs(RetryPauseMs);
        got = Ask(Options.WxSite1, metar ? Options.WxGet1 : TafPath, icao, nullptr, 16, Reply, sizeof Reply);
        if (got < 0 || (got == 1 && std::strstr(Reply, icao))) break;
    }
    // A reply that never named the station holds no report of it.
    if (got == 1 && std::strstr(Reply, icao) && StationReplyText(1, kind, icao, Reply, out, StationTextSize) > 0)
        return static_cast<int>(std::strlen(out));
    // Read whole like the first service's: a page longer than 8,192 bytes
    // still gives the report it holds.
    if (Ask(Options.WxSite2, Options.WxGet2, kind, icao, 16, Reply, sizeof Reply) < 0) return -1;
    return StationReplyText(2, kind, icao, Reply, out, StationTextSize);
}

int FetchWindsAloftFsuipc(char* out, const char* departureIcao, const char* destinationIcao) {
    out[0] = '\0';
    char departure[IcaoSize] = "", destination[IcaoSize] = "";
    scpy(departure, sizeof departure, departureIcao);
    scpy(destination, sizeof destination, destinationIcao);
    MakeUpper(departure);
    MakeUpper(destination);
    WindsAloftTable& w = WindsAloft;
    // A line of an earlier flight is no line of this one.
    w.DepartureLine[0] = w.DestinationLine[0] = '\0';
    if (AdminState.FsuipcOpen) {
        const char* airports[2] = {departure, destination};
        char* lines[2] = {w.DepartureLine, w.DestinationLine};
        for (int i = 0; i < 2; ++i) {
            if (!airports[i][0] || ReadFsuipcStationWeather(airports[i]) != 9) continue;
            NormalizeWindLevels();
            if (!out[0]) {
                WindsAloftHeader();
                BoundedCat(out, WindsTextSize, WxText.WindsHeader);
            }
            FormatStationWindsLine(airports[i], lines[i]);
            AppendLine(out, lines[i]);
        }
        if (out[0]) {
            ParseWindsAloft(1, out);
            return static_cast<int>(std::strlen(out));
        }
    }
    char line[WindsLineSize];
    // The first winds service, one page per airport; a service that could
    // not be reached is not asked again: the product service is next.
    const int first = departure[0] ? Ask(Options.WindSite1, Options.WindGet1, departure, nullptr, 16, WindsPage.Page,
                                         sizeof WindsPage.Page)
                                   : 0;
    if (first == 1) {
        ReadFdLevels(departure, WindsPage.Page);
        BoundedCat(out, WindsTextSize, FdLevels.LevelLine);
        FormatWindsAloftLine(departure, line);
        if (line[0]) {
            scpy(w.DepartureLine, sizeof w.DepartureLine, line);
            AppendLine(out, line);
        }
    }
    w.DestinationLine[0] = '\0';
    if (first >= 0 && destination[0] &&
        Ask(Options.WindSite1, Options.WindGet1, destination, nullptr, 30, WindsPage.Page, sizeof WindsPage.Page) ==
            1) {
        ReadFdLevels(destination, WindsPage.Page);
        if (std::strncmp(out, "FT ", 3) != 0 && FdLevels.LevelLine[0]) {
            // The level line goes first.
            static char text[WindsTextSize];
            scpy(text, sizeof text, FdLevels.LevelLine);
            BoundedCat(text, sizeof text, out);
            scpy(out, WindsTextSize, text);
        }
        FormatWindsAloftLine(destination, line);
        if (line[0]) {
            scpy(w.DestinationLine, sizeof w.DestinationLine, line);
            AppendLine(out, line);
        }
    }
    if (out[0]) {
        ParseWindsAloft(1, out);
        return static_cast<int>(std::strlen(out));
    }
    // The winds service's whole product.
    if (Ask(Options.WindSite2, Options.WindGet2, nullptr, nullptr, 32, Reply, sizeof Reply) < 0) return -1;
    WindsReplyText(Reply, out, WindsTextSize);
    ParseWindsAloft(0, out);
    return static_cast<int>(std::strlen(out));
}

} // namespace legacy
