// Station weather for the Administrator: the weather data file, then (with
// the pilot's leave) the shared weather text, the aviation weather service
// and the flight-planning site; the web answers are cached per station in
// Data\Metars and aged by METARSTALE like the data file.
#include "engine/admin/weatherfetch.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/admin/airportrebuild.h"
#include "engine/admin/mainwindow.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/state/airports.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/weather.h"
#include "engine/weather/weather.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "platform/net/response.h"
#include "platform/net/sockets.h"
#include "platform/net/wininet.h"
#include "platform/win/clock.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/gdi.h"
#include "platform/win/paths.h"
#include "platform/win/window.h"

// Finds a METAR or TAF for a station by asking one source after another until one gives a usable
// text, and finds the nearest report around a station that has none. FetchStationWeather sets the
// order: data file, shared wx.txt, then two web sources, each behind its own cache file. A source
// step returns 1 when the search ends there, with the value to return in *result, and 0 to go on.
// An accepted text passes through Answer, which also leaves it in Weather. The choices in
// WeatherSession last across calls, and the static buffers make these functions unfit for nested
// or parallel calls.
net::InternetHandle* AdminInternet = nullptr;

namespace {

constexpr size_t ReplyMax = 65536;
// 4352 ms, used by Exchange when a request names no positive deadline of its own.
constexpr int ReplyDeadlineMs = 16 * 256 + 256;
// 64 MiB, the size at which DownloadSharedText gives up on a reply.
constexpr size_t SharedTextMax = size_t(64) << 20;

bool IsMetar(const char* kind) { return std::strcmp(kind, "metar") == 0; }

void UpperKind(const char* kind, char* out, size_t size) {
    scpy(out, static_cast<int>(size), kind);
    MakeUpper(out);
}

// Steps of the progress window while a report kind downloads.
constexpr int FetchProgressSteps = 64;

// ---------------------------------------------------------------- ages

long DaysFromCivil(int y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    y -= m <= 2;
    // Whole 400-year blocks of 146097 days, rounded down for negative years too, which keeps yoe
    // within 0..399.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March is 0, and 29 February is (153 * 11 + 2) / 5 + 28 = 365.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Days since 1 January 1970. For 2024-03-01: era 5, yoe 24, doy 0, doe 8766, so 730485 + 8766
    // - 719468 = 19783.
    return era * 146097 + static_cast<long>(doe) - 719468;
}

// One running hour count, so that ages across midnight, a month's end or a leap day come from a
// plain subtraction.
long HourNumber(int yyyymmdd, int hour) {
    return DaysFromCivil(yyyymmdd / 10000, (yyyymmdd / 100) % 100, yyyymmdd % 100) * 24 + hour;
}

// Whole hours from a file's last write (UTC date and hour, minutes
// ignored) to now; a file dated after now is 0 hours old.
int AgeHours(int fileDate, int fileTime) {
    win::SystemTime now{};
    win::GetSystemTime(&now);
    // The file time is packed as HHMMSS, so / 10000 leaves the hour. A file of 29 February 2024
    // 22:59 seen on 1 March at 01:00 is 3 hours old.
    const long age = HourNumber(now.wYear * 10000 + now.wMonth * 100 + now.wDay, now.wHour) -
                     HourNumber(fileDate, fileTime / 10000);
    // The upper limit keeps the result within an int and gives a meaningless stamp a plain "very
    // old": a date of 0 comes out as 1000000.
    return age < 0 ? 0 : age > 1000000 ? 1000000 : static_cast<int>(age);
}

// -1 means that no stamp could be read. Callers must test for it before comparing with METARSTALE,
// because -1 would pass as a very young file.
int FileAgeHours(const char* path) {
    int date = 0, time = 0;
    if (FileStamp(path, &date, &time) < 0) return -1;
    return AgeHours(date, time);
}

// ---------------------------------------------------------------- answers

void Stamp() { RefreshZuluTime(); }

// A usable text: copied to out and to the current text of its kind.
int Answer(const char* kind, const char* text, char* out) {
    // out must hold StationWeatherSize bytes. The copy kept in Weather is taken from out, so a
    // text cut here is cut there as well.
    scpy(out, StationWeatherSize, text);
    if (IsMetar(kind)) scpy(Weather.CurrentMetar, MetarTextSize, out);
    else scpy(Weather.CurrentTaf, MetarTextSize, out);
    Stamp();
    return static_cast<int>(std::strlen(out));
}

void NoWeather(const char* station, char* out) {
    std::snprintf(out, StationWeatherSize, "%s NO WX AVAILABLE\n", station);
}

std::string MetarsFolder() { return std::string(Folders.RootFolder) + "Skyhollow\\Data\\Metars\\"; }

std::string CachePath(const char* prefix, const char* kind, const char* station) {
    return MetarsFolder() + prefix + "_" + kind + "_" + station + ".txt";
}

// A failed write is only logged: the answer already found still stands, and the next request for
// the station simply finds no fresh cache.
void WriteCache(const std::string& path, const char* line) {
    win::CreateDirectories(MetarsFolder().c_str());
    if (!win::WriteFileAtomic(path.c_str(), line)) LogF("Could not write %s", path.c_str());
}

// A cache file that is there and young enough: 1 with its one line in text
// (its newline removed), 0 missing, unreadable or too old.
int ReadCache(const std::string& path, char* text, size_t size) {
    const int age = FileAgeHours(path.c_str());
    // The age test comes before the file is opened. The limit itself still counts as fresh: with
    // METARSTALE at 2, a file 2 hours old is used and one 3 hours old is not.
    if (age < 0 || age > Profile.MetarStale) return 0;
    FILE* fp = win::OpenFile(path.c_str(), "rb");
    if (!fp) return 0;
    const size_t n = std::fread(text, 1, size - 1, fp);
    std::fclose(fp);
    // fread adds no terminator, so one byte of the buffer was held back for it. The cut at the
    // first CR or LF then drops the newline that the cache writers append.
    text[n] = '\0';
    text[std::strcspn(text, "\r\n")] = '\0';
    return 1;
}

// 1 answered from the cache (result in *result), 0 nothing cached.
int FromCache(const char* prefix, const char* kind, const char* station, char* out, int* result) {
    static char line[StationWeatherSize];
    if (!ReadCache(CachePath(prefix, kind, station), line, sizeof line)) return 0;
    char negative[32];
    std::snprintf(negative, sizeof negative, "%s NONE AVAILABLE", station);
    // A stored "nothing there" counts as an answer: out is empty, the result 0, and the source is
    // not asked again until the file has aged past METARSTALE.
    if (std::strcmp(line, negative) == 0) {
        out[0] = '\0';
        *result = 0;
        return 1;
    }
    // A line that is not this station's report is no answer: asked anew.
    if (std::strlen(line) <= 5 || !std::strstr(line, station)) return 0;
    *result = Answer(kind, line, out);
    return 1;
}

// ---------------------------------------------------------------- requests


// Sends the request and reads the whole reply, upper-cased, into reply.
// 1 a reply came, 0 none.
int Exchange(net::Socket s, const std::string& request, char* reply, size_t size, int deadlineMs) {
    reply[0] = '\0';
    // A request sent in part counts as no reply, with reply already emptied above.
    if (net::SendAll(s, request.data(), request.size()) != static_cast<int>(request.size())) return 0;
    net::HttpResponse head;
    if (net::ReadHttpResponse(s, reply, size, deadlineMs > 0 ? deadlineMs : ReplyDeadlineMs, &head) !=
        net::kHttpComplete) {
        // An incomplete reply may have left part of its text in the buffer. It is cleared because
        // WebExchange judges success by reply[0] alone.
        reply[0] = '\0';
        return 0;
    }
    // The upper-casing lets the readers find "<PRE>", "CDATA[" and the station with plain strstr,
    // whatever case the server used. Their markers and the station code must therefore be in
    // capitals.
    for (char* p = reply; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return 1;
}

// Control characters become blanks, every run of blanks one blank (a
// leading one stays), trailing blanks go.
void Tidy(char* text) {
    // Works in place: the write position never passes the read position. "KJFK 121251Z\n  18010KT
    // " becomes "KJFK 121251Z 18010KT".
    char* w = text;
    for (const char* r = text; *r; ++r) {
        // The unsigned comparison keeps bytes from 0x80 up as they are; as signed chars they would
        // be negative and turn into blanks.
        const char ch = static_cast<unsigned char>(*r) < ' ' ? ' ' : *r;
        if (ch == ' ' && w > text && w[-1] == ' ') continue;
        *w++ = ch;
    }
    while (w > text && w[-1] == ' ') --w;
    *w = '\0';
}

// Copies the range from..end, cut to what out can hold, and returns the length after Tidy, which
// can be shorter than the range. A missing or reversed range gives an empty out and 0, so readers
// can pass on their search results.
int Emit(const char* from, const char* end, char* out, size_t outSize) {
    if (!out || outSize == 0) return 0;
    out[0] = '\0';
    if (!from || !end || end < from) return 0;
    size_t n = static_cast<size_t>(end - from);
    if (n > outSize - 1) n = outSize - 1;
    std::memcpy(out, from, n);
    out[n] = '\0';
    Tidy(out);
    return static_cast<int>(std::strlen(out));
}

// The end of the text stands in for a stop character that is missing, so the result is never null.
const char* EndAt(const char* from, char stop) {
    const char* e = std::strchr(from, stop);
    return e ? e : from + std::strlen(from);
}

} // namespace

// ---------------------------------------------------------------- request parts

// The pattern with each "%s" replaced by the next value; a "%s" past the
// values and any other "%" are kept as written, so a setting never acts as
// a format.
std::string FillRequestPath(const char* pattern, const char* first, const char* second) {
    std::string out;
    const char* values[2] = {first, second};
    int used = 0;
    for (const char* p = pattern; *p; ++p) {
        // A null value ends the replacing, since used then stays where it is. "a/%s/%s" with
        // "KJFK" and null gives "a/KJFK/%s".
        if (p[0] == '%' && p[1] == 's' && used < 2 && values[used]) {
            out += values[used++];
            // Steps over the "s"; the loop's own step takes the "%".
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// Accepts the bytes 0x21 to 0x7E and no empty text. Without blanks and line ends, a setting cannot
// break off the request line or add header lines.
bool PlainRequestText(const std::string& text) {
    if (text.empty()) return false;
    for (unsigned char ch : text)
        if (ch <= ' ' || ch >= 0x7F) return false;
    return true;
}

// The path comes without its leading "/", which is added here. The connection is asked to stay
// open because WebExchange may send the same request again over it.
std::string WeatherRequestText(const std::string& path, const char* host) {
    return "GET /" + path + " HTTP/1.1\r\nHost: " + host +
           "\r\n"
           "User-Agent: Mozilla/5.0 (Windows; U; Windows NT 5,1; en-US; rv:1.9.0.16)\r\n"
           "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
           "Accept-Language: en-us,en;q=0.5\r\n"
           "Accept-Charset: ISO-8859-1,utf-8;q=0.7,*;q=0.7\r\n"
           "Keep-Alive: 300\r\n"
           "Connection: keep-alive\r\n\r\n";
}

// A TCP connection to a site setting "host" or "host:port".
net::Socket ConnectWeatherSite(const char* site) {
    // site must not be null, since it becomes a std::string here; WebExchange tests that before
    // the call.
    if (!PlainRequestText(site)) return net::INVALID_SOCKET;
    if (net::WSAStartup(net::MakeWord(1, 1)) != 0) return net::INVALID_SOCKET;
    std::string host = site;
    int port = 80;
    if (const size_t colon = host.rfind(':'); colon != std::string::npos) {
        // The port is read before the resize below cuts it off. "host:8080" gives 8080; "host:"
        // reads as 0 and is refused.
        port = std::atoi(host.c_str() + colon + 1);
        host.resize(colon);
        if (port <= 0 || port > 65535 || host.empty()) return net::INVALID_SOCKET;
    }
    return net::ConnectTcp(host.c_str(), port);
}

// Returns 1 with the upper-cased reply, 0 when connected but without a complete reply, -1 for no
// connection, and -2 when the site or the filled path is not plain text. Both negative results
// come before the progress window is opened.
int WebExchange(const WebRequest& r, char* reply, size_t size) {
    reply[0] = '\0';
    const std::string path = r.pattern ? FillRequestPath(r.pattern, r.first, r.second) : std::string();
    if (!r.site || !PlainRequestText(r.site) || !PlainRequestText(path)) return -2;
    const net::Socket s = ConnectWeatherSite(r.site);
    if (s == net::INVALID_SOCKET) return -1;
    if (r.caption) {
        LogMessage(r.caption);
        if (r.progress) OpenProgress(r.caption, FetchProgressSteps);
    }
    const std::string request = WeatherRequestText(path, r.site);
    const int passes = r.passes < 1 ? 1 : r.passes;
    // Each pass sends the same request over the same socket, a second after the last. The loop
    // ends when an exchange fails or the awaited text is in the reply; without such a text the
    // first reply is enough.
    for (int pass = 0; pass < passes; ++pass) {
        if (pass > 0) net::PauseMs(1000);
        SetProgress(pass + 1);
        if (!Exchange(s, request, reply, size, r.deadlineMs)) break;
        if (!r.until || std::strstr(reply, r.until)) break;
    }
    net::CloseSocket(s);
    if (r.caption && r.progress) CloseProgress();
    // If the awaited text never came, the last reply is still handed back as 1 and the reader must
    // judge it. A failed later pass gives 0, because Exchange has emptied the buffer.
    return reply[0] ? 1 : 0;
}

// ---------------------------------------------------------------- reply readers

int StationCodeValid(const char* station) {
    if (!station) return 0;
    const size_t n = std::strlen(station);
    if (n < 3 || n > 4) return 0;
    for (size_t i = 0; i < n; ++i)
        if (!std::isalnum(static_cast<unsigned char>(station[i]))) return 0;
    return 1;
}

// Expects the upper-cased reply of Exchange and a station in capitals. Returns the length of the
// tidied text in out, or 0 with out empty.
int ServiceReplyText(const char* kind, const char* station, const char* reply, char* out, size_t outSize) {
    if (out && outSize) out[0] = '\0';
    if (!kind || !station || !reply || !station[0]) return 0;
    if (IsMetar(kind)) {
        // The blank after the code demands the whole word, as at the head of a report, so "KJFK"
        // inside a longer word or in front of a tag does not match.
        const std::string marker = std::string(station) + " ";
        const char* from = std::strstr(reply, marker.c_str());
        return from ? Emit(from, EndAt(from, '<'), out, outSize) : 0;
    }
    const char* pre = std::strstr(reply, "<PRE>");
    if (!pre) return 0;
    const char* from = pre + 5;
    const char* end = std::strchr(from, '<');
    if (!end) return 0;
    if (end > from) --end;   // the character in front of the "<" goes too
    // The search runs in a copy of the block, so a station named only after the "<" is not found.
    // The result starts at the code: "TAF KJFK 121120Z" gives "KJFK 121120Z".
    const std::string body(from, end);
    const size_t at = body.find(station);
    if (at == std::string::npos) return 0;
    return Emit(body.c_str() + at, body.c_str() + body.size(), out, outSize);
}

// The same contract as ServiceReplyText for the other site's layout: a TAF is taken from its CDATA
// section, a METAR from a "<PRE>" block that starts with the station.
int SiteReplyText(const char* kind, const char* station, const char* reply, char* out, size_t outSize) {
    if (out && outSize) out[0] = '\0';
    if (!kind || !station || !reply || !station[0]) return 0;
    if (!IsMetar(kind)) {
        const char* from = std::strstr(reply, "CDATA[");
        if (!from) return 0;
        from += 6;
        const char* end = std::strstr(from, "]]");
        if (!end) return 0;
        if (end > from) --end;
        return Emit(from, end, out, outSize);
    }
    std::string marker = std::string("<PRE>METAR ") + station;
    const char* at = std::strstr(reply, marker.c_str());
    // 11 is the length of "<PRE>METAR ", so the text starts at the station code. The second form,
    // without the word, skips the 5 characters of "<PRE>".
    const char* from = at ? at + 11 : nullptr;
    if (!at) {
        marker = std::string("<PRE>") + station;
        at = std::strstr(reply, marker.c_str());
        from = at ? at + 5 : nullptr;
    }
    if (!from) return 0;
    const char* end = std::strchr(from, '<');
    // Without a closing "<" the block is taken as incomplete and gives nothing.
    if (!end) return 0;
    if (end > from) --end;
    return Emit(from, end, out, outSize);
}

// ---------------------------------------------------------------- the sources

namespace {

// Step 1: the weather data file. 1 answered (length in *result), 0 go on.
int FromDataFile(int code, const char* kind, const char* station, char* out, int* result) {
    const bool configured = (Profile.MetarData[0] && std::strcmp(Profile.MetarData, "C:\\") != 0) ||
                            WeatherDataFile()[0];
    // A refusal of old data and a missing file both hold for the session: from then on the data
    // file is skipped without another read or question.
    if (!configured || WeatherSession.Stale == -1 || WeatherSession.DataFileResult == -1) return 0;
    const int rc = GetMetarFromSource(code + 1000, station, Profile.MetarData, WeatherDataFile());
    WeatherSession.DataFileResult = rc;
    if (rc == -1) {
        // Asked once per session. The answer goes to WeatherSession.Internet, which
        // FetchStationWeather tests right after this step, so a "Yes" already serves the current
        // request.
        if (Options.UseInternetWeather == 1 && !WeatherSession.Asked) {
            WeatherSession.Asked = 1;
            char text[1200];
            std::snprintf(text, sizeof text,
                          "Your %s weather data file was not found here:\n%s\n\nSelect 'Yes' or 'No' to use (or not use) "
                          "live Internet weather data for this session.\n\nYou should correct the information in the "
                          "'Profiles and Settings' tab\nand 'Weather and Hazard Options' screen, then restart the "
                          "Administrator.",
                          Profile.MetarType, Profile.MetarData);
            WeatherSession.Internet =
                win::MessageBox(nullptr, text, "Weather Data", win::MB_YESNO) == win::IDYES ? win::IDYES : win::IDNO;
            LogF("%s weather data file was not found. Option %d was chosen.", Profile.MetarType,
                 WeatherSession.Internet);
        }
        return 0;
    }
    if (rc != 1 && rc != 2) return 0;
    // A METARSTALE of 0 switches the age check and its question off.
    if (Profile.MetarStale != 0) {
        const int age = AgeHours(Weather.WeatherFileDate, Weather.WeatherFileTime);
        char upper[WeatherDataFileSize];
        scpy(upper, sizeof upper, WeatherDataFile()[0] ? WeatherDataFile() : Profile.MetarData);
        MakeUpper(upper);
        // Fresh data, or a path containing "\\ISO_" in any case, sets Stale to 1. From then on the
        // file is used without a question, even when it later passes the limit.
        if (age <= Profile.MetarStale || std::strstr(upper, "\\ISO_")) {
            WeatherSession.Stale = 1;
        } else if (WeatherSession.Stale == -1) {
            return 0;
        } else if (WeatherSession.Stale == 0) {
            // Stale is still 0, so nothing has been decided yet. With METARSTALE at 2 and a file 5
            // hours old the pilot is asked once, and the answer is kept as 1 or -1.
            char text[400];
            std::snprintf(text, sizeof text, "Your %s data is %d hours old.  Do you want to use it?",
                          Profile.MetarType, age);
            if (win::MessageBox(nullptr, text, "Weather Data", win::MB_YESNO) != win::IDYES) {
                WeatherSession.Stale = -1;
                return 0;
            }
            WeatherSession.Stale = 1;
        }
    }
    const char* text = IsMetar(kind) ? Weather.CurrentMetar : Weather.CurrentTaf;
    // A four-letter code and a blank make 5 characters, so a text of 5 or fewer holds no report.
    // The same limit is used for the other sources.
    if (std::strlen(text) <= 5) return 0;
    static char copy[MetarTextSize];
    scpy(copy, sizeof copy, text);
    *result = Answer(kind, copy, out);
    return 1;
}

} // namespace

// Fetches the shared text into path: 1 or the commit's result when complete, 0 otherwise.
// AdminInternet must have been opened before. A null caption leaves the progress window to the
// caller.
int DownloadSharedText(const char* path, const char* caption, int steps) {
    if (!AdminInternet || !PlainRequestText(Options.Wxtextsite) || !PlainRequestText(Options.Wxtextget)) return 0;
    const std::string url = std::string("http://") + Options.Wxtextsite + "/" + Options.Wxtextget;
    // The reload flag has the text fetched from the server instead of from the WinINet cache.
    net::HINTERNET request = net::InternetOpenUrl(AdminInternet, url.c_str(), nullptr, 0, net::INTERNET_FLAG_RELOAD, 0);
    if (!request) return 0;
    if (caption) OpenProgress(caption, steps);
    unsigned status = 0, length = sizeof status;
    // With the number flag the status arrives as a 32-bit value, not as text. Anything but 200
    // leaves path untouched, so an error page does not become weather data.
    const bool ok = net::HttpQueryInfo(request, net::HTTP_QUERY_STATUS_CODE | net::HTTP_QUERY_FLAG_NUMBER, &status,
                                       &length, nullptr) &&
                    status == 200;
    int done = 0;
    win::AtomicFile file;
    if (ok && BeginAtomic(path, &file, "wb")) {
        static char block[net::kInternetReadMax];
        unsigned got = 0;
        int blocks = 0;
        size_t total = 0;
        bool failed = false;
        for (;;) {
            if (!net::InternetReadFile(request, block, sizeof block, &got)) {
                failed = true;
                break;
            }
            // A successful read of 0 bytes is WinINet's end of data; a failed read is a broken
            // transfer, and its file is not committed.
            if (got == 0) break;
            // A weather text is a few megabytes; a reply that goes on and on
            // is no weather text.
            total += got;
            // The total already includes the block in hand, so nothing past the 64 MiB limit is
            // written.
            if (total > SharedTextMax || std::fwrite(block, 1, got, file.fp) != got) {
                failed = true;
                break;
            }
            SetProgress(++blocks);
        }
        if (failed) win::AbortAtomic(&file);
        else done = win::CommitAtomic(&file);
    }
    net::InternetCloseHandle(request);
    if (caption) CloseProgress();
    return done;
}

namespace {

// Step 3: the shared weather text. 1 answered, 0 go on.
int FromSharedText(int code, const char* kind, const char* station, char* out, int* result) {
    win::CreateDirectories(MetarsFolder().c_str());
    const std::string path = MetarsFolder() + "wx.txt";
    auto usable = [&]() -> const char* {
        const char* text = IsMetar(kind) ? Weather.CurrentMetar : Weather.CurrentTaf;
        return std::strlen(text) > 5 ? text : nullptr;
    };
    // A missing wx.txt is no failed weather source for the rest of the run.
    const int failed = Weather.FileSourceFailed;
    // 1 means the station's report was read into Weather; -1 alone leads to a download. With other
    // results, or a report too short or too old, the search goes on to the web sources.
    const int rc = ReadWeatherFile(code, station, path.c_str());
    Weather.FileSourceFailed = failed;
    static char copy[MetarTextSize];
    if (rc == 1) {
        const char* text = usable();
        if (text && AgeHours(Weather.WeatherFileDate, Weather.WeatherFileTime) <= Profile.MetarStale) {
            scpy(copy, sizeof copy, text);
            *result = Answer(kind, copy, out);
            return 1;
        }
        return 0;
    }
    if (rc != -1) return 0;
    char upper[8], caption[260];
    UpperKind(kind, upper, sizeof upper);
    std::snprintf(caption, sizeof caption, "Downloading Skyhollow %s for %s", upper, station);
    LogMessage(caption);
    OpenProgress(caption, FetchProgressSteps);
    int answered = 0;
    if (DownloadSharedText(path.c_str())) {
        // The fresh file is read again for this station. Its report needs no age check here, only
        // enough text.
        const int again = ReadWeatherFile(code, station, path.c_str());
        Weather.FileSourceFailed = failed;
        if (again == 1 && usable()) {
            LogMessage(IsMetar(kind) ? "Metar found" : "TAF found");
            scpy(copy, sizeof copy, usable());
            *result = Answer(kind, copy, out);
            answered = 1;
        } else {
            LogMessage("No weather data was found");
        }
    } else {
        LogMessage("No data could be downloaded");
        // Leaves a wx.txt in place after a failed download, so that the next request finds a file
        // there.
        win::WriteFileAtomic(path.c_str(), "NONE AVAILABLE\n");
    }
    CloseProgress();
    return answered;
}

// Steps 4 and 5: one web source. 1 answered (or ended) with *result, 0 go on.
enum class Web { Service, Site };

// Cache first, then the request, the reader and the cache write. The service's pattern takes kind
// and station; the site has one pattern per kind, takes the station alone and gets up to three
// passes until the code shows up.
int FromWeb(Web which, const char* kind, const char* station, char* out, int* result) {
    const bool service = which == Web::Service;
    const char* prefix = service ? "NOAA" : "JEP";
    if (FromCache(prefix, kind, station, out, result)) return 1;

    char upper[8], caption[260];
    UpperKind(kind, upper, sizeof upper);
    if (service) std::snprintf(caption, sizeof caption, "Downloading NOAA %s for %s", upper, station);
    else std::snprintf(caption, sizeof caption, "Downloading %s for %s", upper, station);
    WebRequest web;
    web.site = service ? Options.Wxsite2 : Options.Wxsite1;
    web.pattern = service ? Options.Wxget2 : IsMetar(kind) ? Options.Wxget1 : Options.Wxtafget1;
    web.first = service ? kind : station;
    web.second = service ? station : nullptr;
    web.passes = service ? 1 : 3;
    web.until = service ? nullptr : station;
    web.caption = caption;
    web.progress = true;
    static char reply[ReplyMax];
    const int got = WebExchange(web, reply, sizeof reply);
    // No connection or an unusable setting ends the whole search, with -1 for the service and 0
    // for the site. Nothing is cached, so the next request tries again.
    if (got < 0) {
        *result = service ? -1 : 0;
        if (!service) CloseProgress();
        out[0] = '\0';
        return 1;
    }
    const bool received = got == 1;

    static char text[StationWeatherSize];
    // One byte less than the buffer: with its newline the cached line is at most
    // StationWeatherSize - 1 bytes, just what ReadCache can read back whole.
    const int n = !received ? 0
                  : service ? ServiceReplyText(kind, station, reply, text, sizeof text - 1)
                            : SiteReplyText(kind, station, reply, text, sizeof text - 1);
    const std::string cache = CachePath(prefix, kind, station);
    if (n > 5) {
        LogMessage(IsMetar(kind) ? "Metar found" : "TAF found");
        *result = Answer(kind, text, out);
        WriteCache(cache, (std::string(text) + "\n").c_str());
        CloseProgress();
        return 1;
    }
    LogMessage(received ? "No data was found" : "No data could be downloaded");
    char negative[64];
    // FromCache compares with this same wording, without the newline that ReadCache removes; the
    // two must change together.
    std::snprintf(negative, sizeof negative, "%s NONE AVAILABLE\n", station);
    WriteCache(cache, negative);
    CloseProgress();
    // An empty service answer lets the search go on to the site. The site is the last source, so
    // it ends the search, with the "NONE AVAILABLE" line in out and 0.
    if (service) {
        out[0] = '\0';
        return 0;
    }
    scpy(out, StationWeatherSize, negative);
    *result = 0;
    return 1;
}

} // namespace

// Returns the length of the text in out, 0 when the sources had nothing, or -1 when the request
// was refused, the Internet is not allowed or the service could not be reached. out must hold
// StationWeatherSize bytes.
int FetchStationWeather(int requestCode, const char* kind, const char* stationIn, char* out) {
    if (!out) return -1;
    out[0] = '\0';
    // Only a plain code goes into a request or a file name.
    if (!kind || (std::strcmp(kind, "metar") != 0 && std::strcmp(kind, "taf") != 0) || !StationCodeValid(stationIn)) {
        // At most 8 characters are shown, each other sign as "?": "K/FK" appears as "K?FK". The
        // zeroed ninth byte ends the text.
        char shown[9] = "";
        for (int i = 0; stationIn && stationIn[i] && i < 8; ++i)
            shown[i] = std::isalnum(static_cast<unsigned char>(stationIn[i])) ? stationIn[i] : '?';
        NoWeather(shown, out);
        LogF("%s NO WX AVAILABLE (refused)", shown);
        return -1;
    }
    char station[8];
    scpy(station, sizeof station, stationIn);
    // The web replies are searched in capitals, so a code typed in small letters would not be
    // found in them.
    MakeUpper(station);

    int result = 0;
    if (FromDataFile(requestCode, kind, station, out, &result)) return result;

    // Both the session's choice and the option must allow the Internet. The log shows 6 for Yes
    // and 7 for anything else, a question not yet asked included.
    if (WeatherSession.Internet != win::IDYES || Options.UseInternetWeather != 1) {
        NoWeather(station, out);
        LogF("%s NO WX AVAILABLE (UIW:%d, UIWX:%d)", station, WeatherSession.Internet == win::IDYES ? 6 : 7,
             Options.UseInternetWeather);
        return -1;
    }

    if (FromSharedText(requestCode, kind, station, out, &result)) return result;
    // The web sources are asked for four-character codes only; a three-character one ends here
    // with 0 and an empty out.
    if (std::strlen(station) < 4) return 0;
    if (FromWeb(Web::Service, kind, station, out, &result)) return result;
    if (FromWeb(Web::Site, kind, station, out, &result)) return result;
    return 0;
}

// ---------------------------------------------------------------- nearest

int GetNearestWx(const char* kind, const char* stationIn, char* out) {
    if (!out) return -1;
    out[0] = '\0';
    if (!kind || !stationIn || !stationIn[0]) return -1;
    char station[8];
    scpy(station, sizeof station, stationIn);
    MakeUpper(station);

    // The search walks the whole table, not just the airports looked up so far.
    int self = FindIcao(station);
    if (self < 0 || AirportTable.LoadStatus != 1) {
        if (LoadAirports() < 1) {
            if (AirportDatabaseCheck(nullptr, "GNW", "GetNearestEx") != 1) return -1;
            // The rebuild leaves the table unloaded: a lookup alone would
            // bring back just the station, with no neighbours to search.
            LoadAirports();
        }
        // Looked up again, because the load may have filled the table anew and an index from
        // before need not fit it.
        self = FindIcao(station);
        if (self < 0) return -1;
    }
    const double lat = AirportTable.Lat[self], lon = AirportTable.Lon[self];
    static int ring[AirportMax];
    const int count = AirportTable.Count;
    for (int i = 0; i < count; ++i) {
        const bool itself = i == self || std::strcmp(AirportTable.Icao[i], station) == 0;
        // Distances are worked out once and kept as whole miles. The station itself gets 0, which
        // the search from 1 up passes over.
        ring[i] = itself ? 0 : GetDistance(lat, lon, AirportTable.Lat[i], AirportTable.Lon[i], 0.0);
    }
    static char text[StationWeatherSize];
    // Going outwards mile by mile gives the nearest first without sorting: with airports at 12 and
    // 7 NM, the one at 7 is tried first. Equal distances go in table order, and the first usable
    // report ends the search before further downloads.
    for (int d = 1; d <= 24; ++d) {
        for (int i = 0; i < count; ++i) {
            if (ring[i] != d) continue;
            char found[8];
            scpy(found, sizeof found, AirportTable.Icao[i]);
            const int age = MetarAge(kind, found);
            const char* current = IsMetar(kind) ? Weather.CurrentMetar : Weather.CurrentTaf;
            // A report already in Weather and young enough saves the full search through the
            // sources; otherwise FetchStationWeather runs it for the neighbour.
            if (age <= Weather.AgeLimit) scpy(text, sizeof text, current);
            else if (FetchStationWeather(WxNearest, kind, found, text) <= 5) continue;
            if (std::strlen(text) <= 5) continue;
            // The found code gives way to the requested one where it stands
            // as the report's station: first, or after the report's own
            // words. A text without it there keeps its words.
            std::string relabelled = text;
            size_t at = 0;
            // Starts over after each word found, so several in a row are passed: "TAF AMD KLGA"
            // moves at to 4 and then to 8.
            for (bool skipped = true; skipped;) {
                skipped = false;
                for (const char* word : {"METAR ", "SPECI ", "TAF ", "AMD ", "COR "}) {
                    if (relabelled.compare(at, std::strlen(word), word) != 0) continue;
                    at += std::strlen(word);
                    skipped = true;
                    break;
                }
            }
            const size_t n = std::strlen(found);
            // The code must end there: "ABC" is not replaced inside "ABCD". "METAR KLGA 121251Z"
            // asked for KJFK becomes "METAR KJFK 121251Z".
            if (relabelled.compare(at, n, found) == 0 &&
                (at + n == relabelled.size() || !std::isalnum(static_cast<unsigned char>(relabelled[at + n]))))
                relabelled.replace(at, n, station);
            while (!relabelled.empty() && (relabelled.back() == '\n' || relabelled.back() == ' ')) relabelled.pop_back();
            char label[40];
            std::snprintf(label, sizeof label, " [%s %dNM]", found, d);
            // The report is shortened rather than its label, so the source stays readable. " [KLGA
            // 9NM]" takes 11 characters, leaving StationWeatherSize - 12 for the report.
            if (relabelled.size() > static_cast<size_t>(StationWeatherSize) - 1 - std::strlen(label))
                relabelled.resize(static_cast<size_t>(StationWeatherSize) - 1 - std::strlen(label));
            relabelled += label;
            scpy(out, StationWeatherSize, relabelled.c_str());
            return d;
        }
    }
    return -1;
}
