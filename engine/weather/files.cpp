// The weather files of outside weather programs (six forms), the newest file
// of a folder, and the station list stations.cfg.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/state/folders.h"
#include "engine/state/profile.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/weather.h"
#include "engine/world/geodesy.h"
#include "platform/win/files.h"

namespace {

// The form decides how ReadWeatherFile finds the station's line and which reader gets the winds.
// It is settled once per file and stays FormNone while no mark has been seen; lines are then
// matched as plain text.
enum Form { FormNone, FormMetar, FormXml, FormOpus, FormTilde, FormColons };

// Altitudes in feet for triples that carry none of their own, so a triple's place in the text
// gives its level. ReadTriples counts on nine ascending entries.
constexpr int StandardLevels[9] = {3000, 6000, 9000, 12000, 18000, 24000, 30000, 34000, 39000};

// One pressure-level element of the XML form and the altitude in feet its wind row is filed under.
// The tags are matched as exact text, case included.
struct UpperLevel {
    const char* Open;
    const char* Close;
    int Altitude;
};
constexpr UpperLevel UpperLevels[] = {
    {"<upr925>", "</upr925>", 3000},   {"<upr850>", "</upr850>", 5000},   {"<upr700>", "</upr700>", 10000},
    {"<upr500>", "</upr500>", 18000},  {"<upr400>", "</upr400>", 24000},  {"<upr300>", "</upr300>", 30000},
    {"<upr250>", "</upr250>", 34000},  {"<upr200>", "</upr200>", 39000},  {"<upr150>", "</upr150>", 44000},
};

// The name part of a Windows or host path.
const char* BaseName(const char* path) {
    // Both separators count, so "C:\wx/iso_wx.dat" gives "iso_wx.dat". A path without any
    // separator is returned whole, and one ending in a separator gives an empty name.
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/') name = p + 1;
    return name;
}

// A station line begins with the ICAO (a longer station it begins counts
// too); in the double-colon form the ICAO is followed by "::".
bool StationLine(const char* line, const char* icao, int n, bool colons) {
    // The rest may be looked at only after the first n characters matched, which proves the line
    // is at least n long. The && then stops at the terminator, so rest[1] is not read past the
    // end.
    if (std::strncmp(line, icao, static_cast<size_t>(n)) != 0) return false;
    const char* rest = line + n;
    return !colons || (rest[0] == ':' && rest[1] == ':');
}

// Copies from s to the next ':' or the line end into out; returns the end.
const char* ColonField(const char* s, char* out, int size) {
    int n = 0;
    while (*s && *s != ':' && *s != '\r' && *s != '\n') {
        // Characters beyond the buffer are dropped but s still moves on, so the returned pointer
        // is the true end of the field. With size 4, "ABCDE:" stores "ABC" and returns the colon,
        // and the caller can go on to the next field.
        if (n < size - 1) out[n++] = *s;
        ++s;
    }
    out[n] = '\0';
    return s;
}

// Reads the next field of the line buffer; false when none is left.
bool NextField(char* out, int size) {
    // Position is moved past the separator after each field, so it exceeds Length only once the
    // last field is taken. An empty field still returns true with an empty out; callers must test
    // the text apart from the result.
    if (Reader.Position > Reader.Length) return false;
    ReadTokenList(0);
    ++Reader.Position;
    scpy(out, size, Reader.Token);
    TrimBlanks(out);
    return true;
}

// Appends one row to the shared WindsAloft table. At WindsRowMax rows the count goes back to 0 and
// the new row overwrites the first, which keeps the index inside the arrays.
void AddRow(int direction, int speed, int altitude, int temperature) {
    if (WindsAloft.WindsCount >= WindsRowMax) WindsAloft.WindsCount = 0;
    const int i = WindsAloft.WindsCount++;
    WindsAloft.AloftDirection[i] = direction;
    WindsAloft.AloftSpeed[i] = speed;
    WindsAloft.AloftAltitude[i] = altitude;
    WindsAloft.AloftTemperature[i] = temperature;
}

// Zero is the starting value, handed back if ReadNumber stores nothing.
int Int(const char* s) {
    int v = 0;
    ReadNumber(s, 0, &v, nullptr);
    return v;
}

// Triples direction, speed, temperature at the standard levels; a triple
// beyond the ninth goes 5000 ft above the one before.
void ReadTriples(const char* text) {
    SetLine(text);
    char d[256], s[256], t[256];
    int n = 0;
    // The && chain stops at the first missing field, so an incomplete triple at the end of the
    // text adds no row.
    while (NextField(d, sizeof d) && NextField(s, sizeof s) && NextField(t, sizeof t)) {
        if (!d[0] || !s[0] || !t[0]) continue;
        // n counts the rows added, from 0. The first triple gets 3000 and the ninth 39000; the
        // tenth has n = 9 and gets 39000 + 1 * 5000 = 44000.
        const int altitude = n < 9 ? StandardLevels[n] : StandardLevels[8] + (n - 8) * 5000;
        AddRow(Int(d), Int(s), altitude, Int(t));
        ++n;
    }
}

// Groups of altitude, direction, speed, temperature and one unused field.
void ReadTildeGroups(const char* text) {
    // The groups of this form may also be parted by the form's own marker.
    static char copy[WindsTextSize];
    // The markers are replaced in a copy because the caller passes Weather.WindsText, which has to
    // keep its own text.
    scpy(copy, sizeof copy, text);
    for (char* p = copy; *p; ++p)
        if (*p == '~') *p = ',';
    SetLine(copy);
    char f[5][256];
    for (;;) {
        bool all = true;
        // All five fields are asked for even after one fails. A short last group clears the flag
        // and ends the loop, while a full group with an empty field is just skipped.
        for (int i = 0; i < 5; ++i)
            if (!NextField(f[i], sizeof f[i])) all = false;
        if (!all) break;
        if (!f[0][0] || !f[1][0] || !f[2][0] || !f[3][0] || !f[4][0]) continue;
        // Worked out wide: a file may give any altitude (a row's is kept clamped).
        const int64_t rounded = (static_cast<int64_t>(Int(f[0])) + 500) / 1000 * 1000;
        const int altitude = static_cast<int>(std::clamp<int64_t>(rounded, INT_MIN, INT_MAX));
        // For a cruise above 26000 ft a row is kept only when it lies more than 2000 ft above the
        // last one kept. After a row at 34000, one at 36000 is dropped and one at 37000 stays. The
        // count test lets the first row in and guards the index of the row before.
        if (CurrentFlight.CruiseAltitude > 26000 && WindsAloft.WindsCount > 0 &&
            altitude <= static_cast<int64_t>(WindsAloft.AloftAltitude[WindsAloft.WindsCount - 1]) + 2000)
            continue;
        AddRow(Int(f[1]), Int(f[2]), altitude, Int(f[3]));
    }
}

// One upper-level element of an XML line.
void ReadUpperLevel(const char* line) {
    // Takes at most one element from a line, the first in table order that has both tags. An
    // element whose closing tag is on another line is passed over.
    for (const UpperLevel& u : UpperLevels) {
        const char* a = std::strstr(line, u.Open);
        if (!a) continue;
        a += std::strlen(u.Open);
        const char* b = std::strstr(a, u.Close);
        if (!b) continue;
        char content[512];
        // Longer content is cut to 511 characters to leave room for the terminator.
        const size_t n = static_cast<size_t>(b - a) < sizeof content - 1 ? static_cast<size_t>(b - a) : sizeof content - 1;
        std::memcpy(content, a, n);
        content[n] = '\0';
        ReadWindsEntry(u.Altitude, content);
        return;
    }
}

// The text between two tags of a line; false when they are not both there.
bool Between(const char* line, const char* open, const char* close, char* out, int size) {
    const char* a = std::strstr(line, open);
    if (!a) return false;
    a += std::strlen(open);
    // The closing tag is sought after the opening one, so b - a cannot be negative. Text too long
    // for out is cut, and the result is still true.
    const char* b = std::strstr(a, close);
    if (!b) return false;
    int n = static_cast<int>(b - a);
    if (n > size - 1) n = size - 1;
    std::memcpy(out, a, static_cast<size_t>(n));
    out[n] = '\0';
    return true;
}

} // namespace

// Hands out the profile's own buffer, not a copy. NewestWeatherFile and GetMetarFromSource write
// the path in use through it, so it must be treated as WeatherDataFileSize bytes of shared state.
char* WeatherDataFile() { return Profile.MetarFormat2Folder; }

// Reads one "direction and speed, temperature" entry: "27045,-12" gives 270 degrees, 45 knots and
// -12. Unlike AddRow it adds nothing when the table is full, so the rows already there stay.
void ReadWindsEntry(int altitude, const char* text) {
    if (!text) return;
    SetLine(text);
    char first[256], second[256];
    if (!NextField(first, sizeof first) || !first[0]) return;
    if (WindsAloft.WindsCount >= WindsRowMax) return;
    char head[4] = {first[0], first[0] ? first[1] : '\0', first[0] && first[1] ? first[2] : '\0', '\0'};
    int direction = Int(head);
    int speed = std::strlen(first) > 3 ? Int(first + 3) : 0;
    if (direction > 359) {
        head[2] = '\0';
        direction = Int(head) + 100;
        speed = std::strlen(first) > 2 ? Int(first + 2) : 0;
    }
    // The row is filled in place but counted only after the temperature was read. An entry without
    // a temperature leaves the count alone, and the next entry overwrites its half-filled row.
    const int i = WindsAloft.WindsCount;
    WindsAloft.AloftDirection[i] = direction;
    WindsAloft.AloftSpeed[i] = speed;
    WindsAloft.AloftAltitude[i] = altitude;
    if (!NextField(second, sizeof second) || !second[0]) return;
    WindsAloft.AloftTemperature[i] = Int(second);
    ++WindsAloft.WindsCount;
}

// The UTC write time is packed into decimal numbers that compare in time order: 5 March 2024,
// 14:07:09 gives 20240305 and 140709. Either output may be null; on failure, -1, neither is
// touched.
int FileStamp(const char* path, int* date, int* time) {
    win::SystemTime t{};
    if (!path || !win::GetFileLastWriteUtc(path, &t)) return -1;
    if (date) *date = t.wYear * 10000 + t.wMonth * 100 + t.wDay;
    if (time) *time = t.wHour * 10000 + t.wMinute * 100 + t.wSecond;
    return 1;
}

// Writes the chosen path into WeatherDataFile() and returns 1, or -1 when there is none. The
// folder text is changed in place to end in a backslash, so the caller's buffer must hold
// WeatherDataFileSize bytes.
int NewestWeatherFile(char* folder) {
    char* data = WeatherDataFile();
    data[0] = '\0';
    if (!folder) return -1;
    AddTrailingBackslash(folder, WeatherDataFileSize);
    char pattern[256];
    // A pattern that does not fit is refused, since a cut one would search some other folder.
    if (std::snprintf(pattern, sizeof pattern, "%s*.*", folder) >= static_cast<int>(sizeof pattern)) return -1;
    win::FindData f{};
    char best[260] = "";
    win::FindHandle h = win::FindFirstFile(pattern, &f);
    if (h) {
        do {
            if (f.isDirectory || f.cFileName[0] == '.') continue;
            // Newest is judged by name, not by file time: the greatest name in strcmp order wins,
            // so "wx_1000.txt" beats "wx_0900.txt". This relies on names that sort by time.
            if (std::strcmp(f.cFileName, best) > 0) scpy(best, sizeof best, f.cFileName);
        } while (win::FindNextFile(h, &f));
        win::FindClose(h);
    }
    char path[260];
    if (std::snprintf(path, sizeof path, "%s%s", folder, best) >= static_cast<int>(sizeof path)) return -1;
    scpy(data, WeatherDataFileSize, path);
    // With no file found the data path holds just the folder, so the result, not the path, tells
    // whether there is a file to read.
    return folder[0] && best[0] ? 1 : -1;
}

// Returns 1 when the station was found, -2 when the file has no usable line for it and -1 when the
// file cannot be read. The texts go to Weather and the wind rows to WindsAloft; the first matching
// line ends the search.
int ReadWeatherFile(int requesterId, const char* icao, const char* path) {
    // Cleared before the file is opened, so a failed open leaves no earlier station's text for
    // GetMetarFromSource, which tests CurrentMetar afterwards.
    Weather.WindsText[0] = Weather.CurrentMetar[0] = Weather.CurrentTaf[0] = '\0';
    FILE* fp = nullptr;
    if (!path || FileStamp(path, &Weather.WeatherFileDate, &Weather.WeatherFileTime) < 0 ||
        !(fp = win::OpenFile(path, "rt"))) {
        // The simulator answers for the rest of the run; the profile keeps
        // its own setting.
        Weather.FileSourceFailed = 1;
        return -1;
    }
    scpy(Weather.CurrentStation, sizeof Weather.CurrentStation, icao ? icao : "");
    int result = -2;
    Form form = FormNone;
    const char* name = BaseName(path);
    const bool isoFile = strcasecmp(name, "iso_wx.dat") == 0;
    const bool colonName = isoFile || strcasecmp(name, "current_wx_snapshot.txt") == 0;
    const int n = icao ? static_cast<int>(std::strlen(icao)) : 0;
    // Also keeps a null or empty icao from matching, since zero characters would match any line.
    const bool usable = n >= 2 && n <= 5;
    static char line[4096];

    while (ReadLine(fp, 4095)) {
        if (Reader.Length < 2) continue;
        scpy(line, sizeof line, Reader.Line);
        StripCrLf(line);
        // These tests are not exclusive and a later one overrides an earlier one, so their order
        // ranks the forms. The two file names known for double colons force that form whatever the
        // first line holds.
        if (form == FormNone) {
            if (std::strncmp(line, "[METAR]", 7) == 0) form = FormMetar;
            if (std::strncmp(line, "<?xml", 5) == 0) form = FormXml;
            if (std::strstr(line, "Opus")) form = FormOpus;
            if (std::strchr(line, '~')) form = FormTilde;
            if (std::strstr(line, "::") || colonName) form = FormColons;
            if (form != FormNone) {
                Weather.WeatherFileSeen = 1;
                // For XML this text is only a flag: it makes WindsText non-empty, which is what
                // lets the upper-level elements be read further down.
                if (form == FormXml) std::strcpy(Weather.WindsText, "REX");
                if (form == FormTilde) std::strcpy(Weather.WindsText, "FSGRW");
            }
        }
        const char* candidate = line;
        static char raw[2048];
        if (form == FormXml) {
            // In XML only a line with a complete raw_text element can name a station. The length
            // limit matches the raw buffer, so a longer line is skipped, not cut.
            if (Reader.Length > 2048 || !Between(line, "<raw_text>", "</raw_text>", raw, sizeof raw)) continue;
            candidate = raw;
        }
        if (!usable) {
            LogF("Peculiar ICAO noticed in FM() = %s", icao ? icao : "");
            continue;
        }
        if (!StationLine(candidate, icao, n, form == FormColons)) continue;

        result = 1;
        if (form == FormColons) {
            // StationLine has already found "::" behind the ICAO, so strstr cannot return null
            // here. The fields then follow as METAR, TAF and winds: "KSEA::metar::taf::winds".
            const char* p = std::strstr(candidate, "::") + 2;
            p = ColonField(p, Weather.CurrentMetar, MetarTextSize);
            if (*p == ':') p += 2;
            else p = "";
            if (*p) {
                p = ColonField(p, Weather.CurrentTaf, MetarTextSize);
                if (*p == ':') p += 2;
                else p = "";
            }
            if (*p) ColonField(p, Weather.WindsText, WindsTextSize);
        } else {
            static char text[4096];
            scpy(text, sizeof text, candidate);
            // A tilde in the station's own line switches to the tilde form even if the file began
            // as another one. The winds are copied out first, because the cut at the semicolon may
            // remove them from text.
            if (const char* tilde = std::strchr(text, '~')) {
                form = FormTilde;
                scpy(Weather.WindsText, WindsTextSize, tilde + 1);
                if (char* semi = std::strchr(text, ';')) *semi = '\0';
            }
            scpy(Weather.CurrentMetar, MetarTextSize, text);
        }
        if (!Weather.CurrentMetar[0]) {
            scpy(Weather.CurrentMetar, MetarTextSize, line);
            std::fclose(fp);
            return -2;
        }
        ParseMetar(requesterId);

        if (form == FormOpus) {
            // Sixteen bytes are enough: "TAF " and at most five ICAO characters, as checked by
            // usable.
            char tag[16];
            std::snprintf(tag, sizeof tag, "TAF %s", icao);
            scpy(Weather.CurrentTaf, MetarTextSize, tag);
            // The TAF stands on a later line, so reading goes on from the station's line to the
            // end of the file. If none is found, the bare tag stays as the TAF.
            while (ReadLine(fp, 4095)) {
                if (!std::strstr(Reader.Line, tag)) continue;
                scpy(Weather.CurrentTaf, MetarTextSize, Reader.Line);
                StripCrLf(Weather.CurrentTaf);
                break;
            }
        } else if (form == FormXml) {
            bool tableEnd = false;
            while (ReadLine(fp, 4095)) {
                // The end of the table stops the search, so the TAF of the next station is not
                // taken for this one.
                if (std::strstr(Reader.Line, "<upr1000>") || std::strstr(Reader.Line, "</Table>")) {
                    tableEnd = true;
                    break;
                }
                if (std::strstr(Reader.Line, "<taf>")) {
                    if (Reader.Length <= 2048) Between(Reader.Line, "<taf>", "</taf>", Weather.CurrentTaf, MetarTextSize);
                    break;
                }
            }
            if (Weather.WindsText[0]) {
                WindsAloft.WindsCount = 0;
                while (!tableEnd && ReadLine(fp, 4095)) {
                    if (std::strstr(Reader.Line, "</Table>")) break;
                    scpy(line, sizeof line, Reader.Line);
                    ReadUpperLevel(line);
                }
            }
        }
        if (form != FormXml && Weather.WindsText[0]) {
            // Old rows go before the new text is read. A text of 1024 characters or more is not
            // parsed and leaves the table empty.
            WindsAloft.WindsCount = 0;
            const int length = static_cast<int>(std::strlen(Weather.WindsText));
            if (form == FormTilde) {
                if (length < 1024) ReadTildeGroups(Weather.WindsText);
            } else if (length < 1024) {
                ReadTriples(Weather.WindsText);
            }
        }
        break;
    }
    std::fclose(fp);
    if (isoFile) {
        if (Weather.CurrentMetar[0]) StampTafTimes(Weather.CurrentMetar, MetarTextSize);
        if (Weather.CurrentTaf[0]) StampTafTimes(Weather.CurrentTaf, MetarTextSize);
    }
    return result;
}

// A path shorter than nine characters counts as no file chosen yet. Only format 1, where the
// setting names a folder, needs the search.
void FindWeatherDataFile() {
    if (MetarSourceInUse() == 1 && Profile.MetarFormat == 1 && std::strlen(WeatherDataFile()) < 9)
        NewestWeatherFile(Profile.MetarData);
}

// Returns 1 or 2 when weather was found, -2 when the station has none and -1 when the source
// cannot be used. Each branch adds its own offset to the requester id, so request 201 reaches
// ParseMetar as 50201 by the folder branch and as 60201 by the single-file branch.
int GetMetarFromSource(int requesterId, const char* icao, char* settingPath, char* dataFile) {
    if (Profile.MetarFormat < 1) return -1;
    FindWeatherDataFile();
    if (MetarSourceInUse() == 1 && std::strlen(WeatherDataFile()) < 9) return -1;
    if (!icao || std::strlen(icao) < 3) return -1;
    const int rc = CFCM(1, icao);
    if (rc == -2) return -2;
    if (rc == 2) {
        ParseMetar(requesterId + 40000);
        return 2;
    }
    int result;
    if (Profile.MetarFormat == 1) {
        // NewestWeatherFile writes its result to WeatherDataFile(), not to dataFile. This branch
        // therefore needs dataFile to be that same buffer, as GetMetar passes it.
        result = NewestWeatherFile(settingPath) == 1 && dataFile[0]
                     ? ReadWeatherFile(requesterId + 50000, icao, dataFile)
                     : -1;
    } else {
        // In the other formats the setting is the file itself. The test avoids copying a buffer
        // onto itself.
        if (dataFile != settingPath) scpy(dataFile, WeatherDataFileSize, settingPath);
        result = ReadWeatherFile(requesterId + 60000, icao, dataFile);
    }
    if (Weather.CurrentMetar[0])
        ACMParse(requesterId + 70000, 1, icao, Weather.CurrentMetar, Weather.CurrentTaf);
    return result;
}

int GetMetar(int requesterId, const char* icao) {
    return GetMetarFromSource(requesterId, icao, Profile.MetarData, WeatherDataFile());
}

// Scans the whole list and returns the distance to the nearest station, or -1 when the list cannot
// be read or has no usable entry. icao may be null; otherwise it must hold 8 bytes.
int FindStation(double latitude, double longitude, char* icao) {
    char path[2400];
    if (std::snprintf(path, sizeof path, "%s%sstations.cfg", Folders.RootFolder, Folders.ConfigFolder) >=
        static_cast<int>(sizeof path))
        return -1;
    FILE* fp = win::OpenFile(path, "rt");
    if (!fp) return -1;
    int best = 99999;
    bool found = false;
    char bestIcao[8] = "";
    while (ReadLine(fp, 255)) {
        if (Reader.Length < 2 || Reader.Line[0] == ';') continue;
        char id[260], lat[260], lon[260];
        ReadTokenList(1);
        scpy(id, sizeof id, Reader.Token);
        TrimBlanks(id);
        ++Reader.Position;
        ReadTokenList(0);
        scpy(lat, sizeof lat, Reader.Token);
        TrimBlanks(lat);
        ++Reader.Position;
        ReadTokenList(0);
        scpy(lon, sizeof lon, Reader.Token);
        TrimBlanks(lon);
        const size_t n = std::strlen(id);
        // An id of one to five characters fits bestIcao, and a line lacking either coordinate is
        // ignored rather than placed at 0.
        if (n == 0 || n >= 6 || !lat[0] || !lon[0]) continue;
        double la = 0, lo = 0;
        ReadNumber(lat, 0, nullptr, &la);
        ReadNumber(lon, 0, nullptr, &lo);
        const int d = GetDistance(la, lo, latitude, longitude, 0.0);
        // Strictly less, so of two stations equally far away the one listed first wins.
        if (d < best) {
            best = d;
            found = true;
            scpy(bestIcao, sizeof bestIcao, id);
        }
    }
    std::fclose(fp);
    if (!found) return -1;
    if (icao) scpy(icao, 8, bestIcao);
    return best;
}
