// The older airport table (Airports.cfg), the military name list and the
// airport exceptions.
#include "legacy/common/airports.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "legacy/common/fields.h"
#include "legacy/common/geometry.h"
#include "legacy/common/linereader.h"
#include "legacy/common/log.h"
#include "legacy/common/planning.h"
#include "legacy/common/simreads.h"
#include "platform/win/files.h"
#include "platform/win/saturate.h"

namespace legacy {

// Holds airports from airports.cfg in fixed parallel arrays and finds them by code, distance or
// heading. The two LSA loads empty the table and refill it, one around the aircraft and one around
// the airport in AirportInfo, while AddAirport appends a single row that the window left out. A
// row is built in the slot just past Count and becomes visible when Count rises, so a row index
// holds only until the next load. The file readers work through one shared line reader, so fields
// are taken in column order and the military list must be in memory before an airport line is
// parsed.
LegacyAirportTable Airports;
LegacyAirportInfo AirportInfo;
LegacyMilitaryList MilitaryList;
LegacyExceptionList ExceptionList;

// The tables are megabytes: cleared in place, never through a temporary
// on the stack. Every built-in value of theirs is zero.
template <class T>
void Clear(T* table) {
    // memset is valid only on a trivially copyable type, so adding a member such as std::string to
    // one of these tables stops the build here.
    static_assert(std::is_trivially_copyable_v<T>);
    std::memset(static_cast<void*>(table), 0, sizeof(T));
}

// Clearing MilitaryList also clears its Read mark, which is what makes the next IsMilitary open
// the file again. The node list and the current airport's code are emptied too.
void ResetAirports() {
    Clear(&Airports);
    Clear(&AirportInfo);
    Clear(&MilitaryList);
    Clear(&ExceptionList);
    Clear(&Nodes);
}

namespace {

constexpr char AirportsFile[] = "airports.cfg";

// Folders.Config holds at most 255 characters, so with the longest name used here, the 14 of
// exceptions.cfg, and the ending zero a path takes 270 of the callers' 272 bytes.
void ConfigPath(char* out, size_t size, const char* name) { std::snprintf(out, size, "%s%s", Folders.Config, name); }

// Fields 2 to 7 of an airport line (field 1, the ICAO, is the reader's
// token). 0 when one is empty.
struct AirportFields {
    uint16_t runway;
    int16_t hard, tower, ils;
    double lat, lon;
};
// Each Next moves on to the following field and TokenNumber reads that token, so the statements
// must keep the file's column order. After a 0 the struct may be half filled, and the callers drop
// the line.
int ReadFields2To7(AirportFields* f) {
    if (!fields::Next()) return 0;
    // Only the low sixteen bits are kept: 70000 would be stored as 4464.
    f->runway = static_cast<uint16_t>(static_cast<unsigned>(TokenNumber()));
    if (!fields::Next()) return 0;
    f->hard = static_cast<int16_t>(TokenNumber());
    if (!fields::Next()) return 0;
    f->tower = static_cast<int16_t>(TokenNumber());
    if (!fields::Next()) return 0;
    f->ils = static_cast<int16_t>(TokenNumber());
    return fields::NextDecimal(&f->lat) && fields::NextDecimal(&f->lon);
}

// The line's ICAO (field 1) when it fits the table's field.
int ReadIcao(char* icao) {
    if (!ReadKey()) return 0;
    // Seven characters and the ending zero fill the 8 bytes. A longer code gives -1 instead of
    // being cut, since a cut code could match another airport; 0 means the line had no key.
    if (std::strlen(Reader.Token) >= static_cast<size_t>(IcaoSize)) return -1;
    CopyToken(icao, IcaoSize);
    return 1;
}

// Leaves Count alone, so the row stays unseen until the caller raises it. The caller must have
// checked that i is below AirportMax.
void Store(int i, const char* icao, const AirportFields& f) {
    std::memcpy(Airports.Icao[i], icao, IcaoSize);
    Airports.Runway[i] = f.runway;
    Airports.Hard[i] = f.hard;
    Airports.Tower[i] = f.tower;
    Airports.Ils[i] = f.ils;
    Airports.Lat[i] = f.lat;
    Airports.Lon[i] = f.lon;
}

// Name (field 8, required) and the default-scenery flag (field 9) into the
// slot; 0 when the name is empty.
int StoreNameAndFlag(int i) {
    if (!fields::Next()) return 0;
    CopyToken(Airports.Name[i], AirportNameSize);
    Airports.DefaultScenery[i] = fields::Next() ? static_cast<int16_t>(TokenNumber()) : 0;
    Airports.Military[i] = static_cast<int16_t>(IsMilitary(Airports.Name[i]));
    // The slot may still hold the mark of an airport from an earlier load.
    Airports.Mark[i] = 0;
    return 1;
}

void AircraftPosition(double* lat, double* lon) {
    *lat = CalcNumber("(A:PLANE LATITUDE,degrees)");
    *lon = CalcNumber("(A:PLANE LONGITUDE,degrees)");
}

// Searches the file for the first complete line of icao: calls found()
// with its fields; 1 the file was read, -1 not opened.
template <class Found>
int SearchFile(const char* icao, Found found) {
    IsMilitary(nullptr);   // its list is read before the line reader is ours
    char path[FolderSize + 16];
    ConfigPath(path, sizeof path, AirportsFile);
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    char lineIcao[IcaoSize];
    while (ReadLine(fp)) {
        if (ReadIcao(lineIcao) != 1 || std::strcmp(lineIcao, icao) != 0) continue;
        AirportFields f;
        // An incomplete line does not end the search; a later line with the same code can still
        // serve.
        if (!ReadFields2To7(&f)) continue;
        if (found(lineIcao, f)) break;
    }
    std::fclose(fp);
    // Also 1 when no line matched, so callers must check their own result to learn whether the
    // airport was found.
    return 1;
}

} // namespace

int LSA() {
    IsMilitary(nullptr);   // its list is read before the line reader is ours
    char path[FolderSize + 16];
    ConfigPath(path, sizeof path, AirportsFile);
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        LogF("Airports DB not found (%s)", path);
        Airports.Loaded = -1;
        return -1;
    }
    // Emptied only once the file is open: when it is missing, the rows of the previous load stay
    // usable although Loaded is -1.
    Airports.Count = 0;
    double lat, lon;
    AircraftPosition(&lat, &lon);
    // AirportWindowWatch measures from this position to decide when the window is out of date.
    Airports.LoadLat = lat;
    Airports.LoadLon = lon;
    int line = 0;
    char icao[IcaoSize];
    while (Airports.Count < AirportMax && ReadLine(fp)) {
        ++line;
        const int key = ReadIcao(icao);
        if (key == 0) continue;
        AirportFields f;
        if (key < 0 || !ReadFields2To7(&f)) {
            LogF("%s line %d: bad airport line skipped", path, line);
            continue;
        }
        const int distance = GetDistance(lat, lon, f.lat, f.lon, 0);
        // Up to 5 nm a field is kept even with a short grass runway. At 6 nm it must be within
        // Performance.Range, have at least MinRunway and, unless GrassTaxi is set, a hard surface.
        if (distance > LoadWindowKeepNm &&
            ((Performance.GrassTaxi == 0 && f.hard == 0) || distance > Performance.Range ||
             f.runway < Performance.MinRunway))
            continue;
        const int i = Airports.Count;
        Store(i, icao, f);
        // On failure Count has not moved, so the next good line overwrites this half-filled slot.
        if (!StoreNameAndFlag(i)) {
            LogF("%s line %d: bad airport line skipped", path, line);
            continue;
        }
        ++Airports.Count;
    }
    std::fclose(fp);
    Airports.Loaded = 1;
    LogF("Airports Loaded: %d", Airports.Count);
    // Uses the same line reader, so it has to wait until the airport file is finished.
    LoadExceptions();
    return 1;
}

// Does not look for an existing row, so a code already in the table would get a second one;
// FindIcao searches first for that reason.
int AddAirport(const char* icao) {
    if (!icao) return -1;
    return SearchFile(icao, [](const char* code, const AirportFields& f) {
        if (Airports.Count >= AirportMax) {
            LogF("Airport table full, %s not added", code);
            // True ends the search, as no later line could be stored either.
            return true;
        }
        const int i = Airports.Count;
        Store(i, code, f);
        if (!StoreNameAndFlag(i)) return false;   // passed over: the search goes on
        ++Airports.Count;
        return true;
    });
}

int ReadAirportInfo(const char* icao) {
    // The empty code doubles as the "not found" mark tested at the end. The other fields keep the
    // previous airport's values on a miss.
    AirportInfo.Icao[0] = '\0';
    if (!icao) return -1;
    SearchFile(icao, [](const char* code, const AirportFields& f) {
        if (!fields::Next()) return false;
        LegacyAirportInfo& a = AirportInfo;
        std::memcpy(a.Icao, code, IcaoSize);
        CopyToken(a.Name, AirportNameSize);
        a.Runway = f.runway;
        a.Hard = f.hard;
        a.Tower = f.tower;
        a.Ils = f.ils;
        a.Lat = f.lat;
        a.Lon = f.lon;
        a.Military = static_cast<int16_t>(IsMilitary(a.Name));
        return true;
    });
    return AirportInfo.Icao[0] ? 1 : -1;
}

namespace {
int SearchTable(const char* icao) {
    for (int i = 0; i < Airports.Count; ++i)
        if (std::strcmp(Airports.Icao[i], icao) == 0) return i;
    return -1;
}
} // namespace

int FindIcao(const char* icao) {
    if (!icao || !icao[0]) return -1;
    const int i = SearchTable(icao);
    if (i >= 0) return i;
    // Its result cannot tell a hit from a miss, so the table is searched again.
    AddAirport(icao);
    return SearchTable(icao);
}

int NearestAirport(double latitude, double longitude, int needRunway) {
    if (latitude == -1) AircraftPosition(&latitude, &longitude);
    // A minimum of 1000 or less switches the filter off even when needRunway is set.
    const bool filter = needRunway && Performance.MinRunway > 1000;
    int best = -1;
    int bestDistance = 9999999;
    for (int i = 0; i < Airports.Count; ++i) {
        if (filter && Airports.Runway[i] < Performance.MinRunway) continue;
        const int d = GetDistance(latitude, longitude, Airports.Lat[i], Airports.Lon[i], 0);
        // Strictly less, so of several airports at the same whole distance the one earliest in the
        // table wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

const char* CurrentAirport() { return Airports.Current; }

void AirportWindowWatch() {
    if (Airports.Count <= 0) return;
    double lat, lon;
    AircraftPosition(&lat, &lon);
    // At exactly 50 nm the window still stands. A successful LSA moves the load position here, so
    // the next 50 nm count from this point.
    if (GetDistance(lat, lon, Airports.LoadLat, Airports.LoadLon, 0) <= 50) return;
    LSA();
    GetCurrentAirport(0);
    LogF("Airports reloaded: %d count: %d Nearest: %s", Airports.Loaded, Airports.Count, Airports.Current);
}

int GetCurrentAirport(int needRunway) {
    int i = NearestAirport(-1, 0, needRunway);
    if (i < 0) {
        // Nothing suitable in the table, perhaps because it was never loaded: load around the
        // aircraft and try once more.
        LSA();
        i = NearestAirport(-1, 0, needRunway);
    }
    if (i >= 0) {
        std::memcpy(Airports.Current, Airports.Icao[i], IcaoSize);
        return 1;
    }
    // No table airport: the ICAO the panel's named variables spell.
    char icao[IcaoSize] = {};
    for (int k = 0; k < 4; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "ORVOICAO%d", k);
        const int code = SaturateInt(NamedValue(RegisterNamed(name)));
        // Each variable holds one character code, and the first value outside the printable range
        // ends the text: 69, 68, 68, 70 spell EDDF.
        if (code <= ' ' || code > '~') break;
        icao[k] = static_cast<char>(code);
    }
    std::memcpy(Airports.Current, icao, IcaoSize);
    return AddAirport(Airports.Current);
}

int PickAirportAhead(int heading, int maxAngle, int minDistance, int maxDistance) {
    double lat, lon;
    AircraftPosition(&lat, &lon);
    const int variation = GetMagVar();
    int best = -1;
    // Below any score an accepted airport can get: the angle and distance limits keep the sum at
    // zero or more, and the digit penalty takes off 20 at most.
    long long bestScore = -999;
    for (int i = 0; i < Airports.Count; ++i) {
        const int d = GetDistance(lat, lon, Airports.Lat[i], Airports.Lon[i], variation);
        if (d > maxDistance || d < minDistance) continue;
        // The course belongs to the latest distance calculation, so no other GetDistance call may
        // come between the one above and this line.
        const int diff = CalcHeadingDiff(heading, SaturateInt(Geometry.LastMagneticCourse));
        if (diff > maxAngle) continue;
        // One degree, one nm and 100 ft of runway weigh the same. With limits of 45 degrees and
        // 500 nm, a 9000 ft runway 200 nm away and 10 degrees off scores 90 + 45 + 500 - 10 - 200
        // = 425; tower and ILS make it 445.
        long long score = Airports.Runway[i] / 100 + static_cast<long long>(maxAngle) + maxDistance - diff - d;
        if (Airports.Tower[i] == 1) score += 10;
        if (Airports.Ils[i] == 1) score += 10;
        bool digit = false;
        for (int k = 0; k < 4 && Airports.Icao[i][k]; ++k)
            if (std::isdigit(static_cast<unsigned char>(Airports.Icao[i][k]))) digit = true;
        if (digit && Airline.Numeric == 0) score -= 20;
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

int IsMilitary(const char* text) {
    if (!MilitaryList.Read) {
        // Set before the file is opened, so a missing file is not tried again on every call.
        MilitaryList.Read = 1;
        MilitaryList.Count = 0;
        char path[FolderSize + 16];
        ConfigPath(path, sizeof path, "military.cfg");
        if (FILE* fp = win::OpenFile(path, "r")) {
            while (MilitaryList.Count < MilitaryMax && ReadLine(fp)) {
                if (!ReadKey()) continue;
                // A longer pattern is cut to the field's 30 characters.
                std::snprintf(MilitaryList.Patterns[MilitaryList.Count], MilitaryPatternSize, " %.30s",
                              Reader.Token);
                ++MilitaryList.Count;
            }
            std::fclose(fp);
        }
    }
    // A null text only loads the list. Otherwise the match is case-sensitive and needs the leading
    // blank: the key AFB finds "Dover AFB" but not "AFB Dover".
    if (!text) return 0;
    for (int i = 0; i < MilitaryList.Count; ++i)
        if (std::strstr(text, MilitaryList.Patterns[i])) return 1;
    return 0;
}

int LoadExceptions() {
    char path[FolderSize + 16];
    ConfigPath(path, sizeof path, "exceptions.cfg");
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        LogF("Exceptions.cfg not found (%s)", path);
        return -1;
    }
    // A missing file returns before this point and leaves the earlier exceptions in force.
    ExceptionList.Count = 0;
    int line = 0;
    char icao[IcaoSize];
    while (ExceptionList.Count < ExceptionMax && ReadLine(fp)) {
        ++line;
        const int key = ReadIcao(icao);
        if (key == 0) continue;
        if (key < 0 || !fields::Next()) {
            LogF("%s line %d: bad exception line skipped", path, line);
            continue;
        }
        std::memcpy(ExceptionList.Icao[ExceptionList.Count], icao, IcaoSize);
        ExceptionList.Value[ExceptionList.Count] = TokenNumber();
        ++ExceptionList.Count;
    }
    std::fclose(fp);
    LogF("Exceptions Loaded: %d", ExceptionList.Count);
    return 1;
}

int GetAirportException(const char* icao) {
    if (!icao) return 0;
    int value = 0;
    // Runs to the end on purpose of the rule that the last entry wins: values 2 and then 5 for one
    // code give 5.
    for (int i = 0; i < ExceptionList.Count; ++i)
        if (std::strcmp(ExceptionList.Icao[i], icao) == 0) value = ExceptionList.Value[i];
    return value;
}

// ---------------------------------------------------------------- the Administrator's window

LegacyNodeList Nodes;

namespace {

bool InNodes(const char* icao) {
    for (int i = 0; i < Nodes.Count && i < NodeMax; ++i)
        if (std::strcmp(Nodes.Icao[i], icao) == 0) return true;
    return false;
}

// The airline's NUMERIC, NEEDCT and NEEDILS filters and, with MILITARY 0,
// the military list against the ICAO text.
bool AirlineTakes(const char* icao, const AirportFields& f) {
    if (Airline.Numeric == 0)
        for (int k = 0; k < 4 && icao[k]; ++k)
            if (std::isdigit(static_cast<unsigned char>(icao[k]))) return false;
    // NEEDCT 1 asks for a tower only when the aircraft is a jet (engine type 1); 2 asks for it
    // with any engine.
    if (Airline.NeedCt == 1 && Aircraft.EngineType == 1 && !f.tower) return false;
    if (Airline.NeedCt == 2 && !f.tower) return false;
    if (Airline.NeedIls != 0 && !f.ils) return false;
    if (Airline.Military == 0 && IsMilitary(icao)) return false;
    return true;
}

} // namespace

int LSA(const char* center, int minDistance, int maxDistance, int minRunway) {
    IsMilitary(nullptr);   // its list is read before the line reader is ours
    char path[FolderSize + 16];
    ConfigPath(path, sizeof path, AirportsFile);
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        Airports.Loaded = -1;
        return -1;
    }
    Airports.Count = 0;
    // ReadAirportInfo must have filled AirportInfo first, as center itself supplies only a code to
    // compare, not a position.
    const double lat = AirportInfo.Lat, lon = AirportInfo.Lon;
    Airports.LoadLat = lat;
    Airports.LoadLon = lon;
    const bool filterNodes = Nodes.Count > 0;
    char icao[IcaoSize];
    while (Airports.Count < AirportMax && ReadLine(fp)) {
        if (ReadIcao(icao) != 1) continue;
        const bool isCenter = center && std::strcmp(icao, center) == 0;
        // The center passes even when the node list lacks it, but it still needs complete fields
        // and a name to be stored.
        if (filterNodes && !isCenter && !InNodes(icao)) continue;
        AirportFields f;
        if (!ReadFields2To7(&f)) continue;
        if (!isCenter) {
            const int distance = GetDistance(lat, lon, f.lat, f.lon, 0);
            // Both distance limits are inclusive: with 100 and 500, airports at exactly 100 and
            // 500 nm stay.
            if (f.hard == 0 || distance < minDistance || distance > maxDistance || f.runway < minRunway ||
                !AirlineTakes(icao, f))
                continue;
        }
        const int i = Airports.Count;
        Store(i, icao, f);
        if (!StoreNameAndFlag(i)) continue;
        ++Airports.Count;
    }
    std::fclose(fp);
    Airports.Loaded = 1;
    return 1;
}

} // namespace legacy
