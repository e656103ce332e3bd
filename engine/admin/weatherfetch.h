#pragma once
// Station weather for the Administrator pages. A request asks the weather
// data file first; only with the pilot's leave for this run does it go on
// to the shared weather text, the aviation weather service and the
// flight-planning site. The two web services' answers are cached per
// station in Data\Metars and aged like the data file.
#include <cstddef>
#include <string>

#include "engine/state/adminweather.h"
#include "platform/net/sockets.h"
#include "platform/win/types.h"

constexpr int StationWeatherSize = 2048;   // the out buffer of a request

// The request codes the callers pass; they reach the weather reader's and
// the parser's log lines unchanged (the data-file lookup gets code + 1000).
constexpr int WxRouteMetar = 1002;
constexpr int WxReleaseDepMetar = 1003;
constexpr int WxDispatchDepMetar = 2001;
constexpr int WxDispatchDestMetar = 2002;
constexpr int WxDispatchTaf = 2003;
constexpr int WxDispatchAltMetar = 2004;
constexpr int WxDispatchAltTaf = 2005;
constexpr int WxRunwayWind = 2101;
constexpr int WxNearest = 2201;
constexpr int WxReleaseDestMetar = 2601;
constexpr int WxReleaseAltMetar = 2602;
constexpr int WxReleaseTaf = 2603;
constexpr int WxReleaseAltTaf = 2604;

// The Internet session of the Administrator program (null in the module,
// which opens none): the shared weather text is downloaded over it.
namespace net { struct InternetHandle; }
extern net::InternetHandle* AdminInternet;

// Downloads the shared weather text over AdminInternet into path, replacing
// it whole. With a caption the progress window (steps long) shows it once
// the download has opened. 1 downloaded, 0 not (no session, no setting, no
// answer or a failed write: path is then left as it was).
int DownloadSharedText(const char* path, const char* caption = nullptr, int steps = 64);

// One request to a web weather site: pattern (a path setting) with its
// "%s" filled by first and second, sent as a GET to site ("host" or
// "host:port") over one connection, up to passes times (1000 ms apart)
// until the reply holds until (null: the first reply). The caption, when
// given, is logged once connected and, with progress, shown while the
// request runs.
struct WebRequest {
    const char* site = nullptr;
    const char* pattern = nullptr;
    const char* first = nullptr;
    const char* second = nullptr;
    int passes = 1;
    const char* until = nullptr;
    const char* caption = nullptr;
    bool progress = false;
    int deadlineMs = 0;   // how long a reply may take; 0: 16 tries of 256 ms
};
// The whole reply, upper-cased, in reply (size bytes). 1 a reply came, 0
// the site answered nothing, -1 it could not be reached, -2 the site or the
// filled path is no plain request text.
int WebExchange(const WebRequest& request, char* reply, size_t size);

// The METAR ("metar") or TAF ("taf") of one station into out (at least
// StationWeatherSize). Above 5: the text's length, also the current METAR
// or TAF text, the weather stamp set. 0: a source was tried and gave
// nothing usable (out empty). -1: no source could be used; out holds
// "<station> NO WX AVAILABLE\n" when the Internet sources were not allowed
// or the station is not 3 or 4 letters and digits.
int FetchStationWeather(int requestCode, const char* kind, const char* station, char* out);

// The nearest airport within 24 nm with weather of the kind, relabelled for
// the station with " [<found> <d>NM]" appended: the ring d (1..24), or -1
// when none was found or the airport table could not be loaded. Never the
// station itself.
int GetNearestWx(const char* kind, const char* station, char* out);

// The reply readers of the two web services (upper-cased reply in, text
// out, bounded, terminated): the text's length, 0 when the reply holds none.
int ServiceReplyText(const char* kind, const char* station, const char* reply, char* out, size_t outSize);
int SiteReplyText(const char* kind, const char* station, const char* reply, char* out, size_t outSize);

// 1 when station is 3 or 4 letters and digits (the only ones that go into a
// request path or a cache file's name).
int StationCodeValid(const char* station);

// The airport table could not be loaded: logs "APDB-<caller>()", asks to
// rebuild (title: the caller's box title) and whether to run MakeRunways
// first, and rebuilds. 1 when the table was rebuilt, 0 the rebuild failed,
// -1 the pilot declined it.
int AirportDatabaseCheck(win::HWND owner, const char* caller, const char* title);

// The parts of a request to a web weather service, shared with the older
// Administrator: the path from a setting's pattern, the test that a host or
// path goes into the request line as it stands (no blank, control or line
// end), the request text (no compressed coding asked for), and a TCP
// connection to a "host" or "host:port" setting.
std::string FillRequestPath(const char* pattern, const char* first, const char* second);
bool PlainRequestText(const std::string& text);
std::string WeatherRequestText(const std::string& path, const char* host);
net::Socket ConnectWeatherSite(const char* site);
