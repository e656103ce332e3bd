// The type-alias files and the aircraft configuration file: its reader
// with the order of candidate files, its reset and its writer. Keys come
// from the one aircraft key table (engine/state/aircrafttable.h).
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <unordered_map>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/aircraft.h"
#include "engine/groundops/fields.h"
#include "engine/groundops/loadmap.h"
#include "engine/state/aircraft.h"
#include "engine/state/aircrafttable.h"
#include "engine/state/folders.h"
#include "engine/state/interface.h"
#include "engine/state/loadmap.h"
#include "engine/state/options.h"
#include "platform/win/files.h"
#include "platform/win/textfile.h"

// ApplyNumber consults this for an interface number read outside Overrides; at 0 such a number is
// stored as -1.
int AircraftReaderMarksInterface = 0;

namespace {

// The self-reference test in LoadAircraft catches only a file that names itself. Two files that
// alias each other would be reopened for ever without this limit; the ninth redirect of one load
// is logged and ignored, and reading goes on in the file already open.
constexpr int AliasChainLimit = 8;

// Either option silences the echo. Error messages do not ask this and are logged regardless.
bool Quiet() { return Options.DontDisplayAircraft != 0 || Options.AircraftEchoOff != 0; }

// The line as read, without its line end, for the echo.
void EchoLine() {
    // The echo strips a copy, so Reader.Line keeps its text. SpeedcallLine echoes before it has
    // read its last field.
    if (Quiet()) return;
    char text[sizeof Reader.Line];
    scpy(text, sizeof text, Reader.Line);
    StripCrLf(text);
    LogMessage(text);
}

// The result ends in a backslash because callers append names to it directly. The lookup cache
// compares this string exactly, so its form must be the same wherever it is built.
void AircraftFolder(char* out, int size) {
    scpy(out, size, Folders.RootFolder);
    BoundedCat(out, size, "Skyhollow\\Aircraft\\");
}


// Case is ignored. The answer decides whether an interface number counts, both when a definition
// is read and when it is written.
bool ContainsOverrides(const char* path) {
    char upper[2048];
    scpy(upper, sizeof upper, path);
    MakeUpper(upper);
    return std::strstr(upper, "\\OVERRIDES") != nullptr;
}

// The key table holds byte offsets into AcConfig. The row must describe a 32-bit integer field;
// text rows go through ConfigText, and mixing the two would overwrite neighbouring fields.
int32_t* ConfigInt(const AircraftKeyRow& r) {
    return reinterpret_cast<int32_t*>(reinterpret_cast<char*>(&AcConfig) + r.Field);
}
char* ConfigText(const AircraftKeyRow& r) { return reinterpret_cast<char*>(&AcConfig) + r.Field; }

// ---------------------------------------------------------------- list lines

void StationLine() {
    if (NextField(0) == 0) return;
    const int n = std::atoi(Reader.Token);
    // The file numbers stations from 1 and the slots start at 0, so station 1 lands in slot 0. A
    // number outside the range drops the whole line.
    if (n < 1 || n > StationSlotCount) return;
    PayloadStation& s = PayloadStations[n - 1];
    if (NextField(0) == 0) return;
    s.Priority = std::atoi(Reader.Token);
    if (NextField(0) == 0) return;
    s.WeightLimit = std::atoi(Reader.Token);
    // Reached only when all three fields were present. A line cut short may leave a priority
    // behind, but it does not declare the slot, and LoadLine and the writer pass over undeclared
    // slots.
    s.Declared = 1;
    ++AcConfig.StationLineCount;
    StationInfo.StationsFromFile = 1;
}

void LoadLine() {
    if (NextField(0) == 0) return;
    const int n = std::atoi(Reader.Token);
    if (n < 1 || n > StationSlotCount) return;
    PayloadStation& s = PayloadStations[n - 1];
    // A Load line counts only when the Station line for the same slot came earlier in the file.
    // WriteStationLines keeps to that order.
    if (!s.Declared) return;
    if (NextField(1) == 0) return;
    s.LoadClass = Reader.Token[0];
    if (NextField(0) == 0) return;
    s.Units = std::atoi(Reader.Token);
    if (NextField(0) == 0) return;
    s.UnitWeight = std::atoi(Reader.Token);
    // A line that ends before its station field (also one without a code)
    // feeds the slot's own station, within the simulator's stations.
    const auto ownStation = [&] {
        int own = n - 1;
        if (Mapping.AC_Stations > 0 && own > Mapping.AC_Stations - 1) own = Mapping.AC_Stations - 1;
        s.AcStation = own;
    };
    if (NextField(0) == 0) {
        ownStation();
        return;
    }
    scpy(s.StationCode, sizeof s.StationCode, Reader.Token);
    if (NextField(0) == 0) {
        ownStation();
        return;
    }
    int ac = std::atoi(Reader.Token);
    // A station given in the file is held between -1 and StationSlotCount: -7 is stored as -1.
    // Unlike the fallback above, it is not compared with the simulator's own station count.
    if (ac < -1) ac = -1;
    if (ac > StationSlotCount) ac = StationSlotCount;
    s.AcStation = ac;
}

// The order is the tank numbering: the position here plus one is the index into FuelTanks.Tanks,
// so LEFTMAIN at position 2 is tank 3. Tank 0 is missing because it has two spellings, which
// TankIndexOf tests itself. The null ends the search.
const char* const TankWords[FuelTankCount] = {"CENTER2", "CENTER3", "LEFTMAIN", "LEFTAUX", "LEFTTIP", "RIGHTMAIN",
                                               "RIGHTAUX", "RIGHTTIP", "EXTERNAL1", "EXTERNAL2", nullptr};

}  // namespace

// The comparison is exact, so the name has to be in upper case already. An unknown name gives -1,
// which must be checked before it is used as an index.
int TankIndexOf(const char* upperName) {
    if (!std::strcmp(upperName, "CENTER") || !std::strcmp(upperName, "CENTER1")) return 0;
    for (int i = 0; TankWords[i]; ++i)
        if (!std::strcmp(upperName, TankWords[i])) return i + 1;
    return -1;
}

namespace {

void TankLine() {
    if (NextField(1) == 0) return;
    // Counted before the name is looked up, so a line with an unknown tank name raises the count
    // but changes no tank.
    ++AcConfig.TankLineCount;
    const int t = TankIndexOf(Reader.Token);
    NextField(0);
    if (t < 0) return;
    FuelTanks.Tanks[t].TankMap.FillPriority = std::atoi(Reader.Token);
    // The flag is what makes WriteStationLines write this tank out again; ResetAircraftConfig
    // clears it for the next aircraft.
    FuelTanks.Tanks[t].TankMap.MapFlag = 1;
}

// 1 when the line was not ignored.
int SpeedcallLine() {
    SpeedCallTable& t = AcConfig.SpeedCalls;
    // Set by the presence of a Speedcall line alone, before any of its fields is checked.
    AcConfig.EightyKnotCall = 80;
    if (NextField(0) == 0) return 0;
    const int flaps = std::atoi(Reader.Token);
    int key = -1;
    // FlapKeyCount serves as the index of the last key, not as a count, which is why the search
    // includes it and a new flap setting takes the slot after it.
    for (int k = 0; k <= t.FlapKeyCount && k < FlapKeyMax; ++k)
        if (t.FlapKey[k] == flaps) key = k;
    if (key < 0) {
        // Leaves room for the increment below, so the highest index handed out is FlapKeyMax - 1.
        // With the table full, a line for a new flap setting is ignored while settings already
        // known still take entries.
        if (t.FlapKeyCount >= FlapKeyMax - 1) return 0;
        key = ++t.FlapKeyCount;
        t.FlapKey[key] = flaps;
        t.EntryCount[key] = 0;
    }
    // A 33rd entry for one flap key is read but not stored.
    SpeedCallEntry spare;
    // One reference covers both cases, so the parsing below needs no second path: either the next
    // free entry of this flap key, or a local that is thrown away.
    SpeedCallEntry& e = t.EntryCount[key] < SpeedCallEntryMax ? t.Entries[key][t.EntryCount[key]] : spare;
    std::memset(&e, 0, sizeof e);
    int32_t* values[5] = {&e.MinWeight, &e.V1, &e.VR, &e.V2, &e.VRef};
    for (int32_t* v : values) {
        // A line that ends early returns before EntryCount is raised. Its half-filled entry stays
        // outside the table and the next line for this flap key overwrites it, though the line
        // still counts in the logged total.
        if (NextField(0) == 0) return 1;
        *v = std::atoi(Reader.Token);
        ++e.Filled;
    }
    // The five values are enough to make an entry valid. The call code after them is optional; e
    // still refers to the same entry, so it can be filled in after the count has gone up.
    if (&e != &spare) ++t.EntryCount[key];
    EchoLine();
    if (NextField(0) != 0) e.CallCode = std::atoi(Reader.Token);
    return 1;
}

void SkidLine() {
    int v[5];
    for (int& x : v) {
        if (NextField(0) == 0) return;
        x = std::atoi(Reader.Token);
    }
    // The five values must fall strictly and end above 1, otherwise the line changes nothing.
    // 1300, 140, 60, 30, 17 passes; 1300, 140, 140, 30, 17 fails because 140 is not greater than
    // 140.
    for (int i = 0; i < 4; ++i)
        if (!(v[i] > v[i + 1])) return;
    if (!(v[4] > 1)) return;
    // The first slot is a fixed upper bound and is not part of the line, so value i goes to slot i
    // + 1. Filling Skid_Divisor as well marks the values as coming from a file, and the writer
    // looks there.
    AcConfig.Skid_Divisor[0] = AcConfig.SkidThresholds[0] = 1000000;
    for (int i = 0; i < 5; ++i) AcConfig.Skid_Divisor[i + 1] = AcConfig.SkidThresholds[i + 1] = v[i];
}

// ---------------------------------------------------------------- key lines

void ApplyWord(const AircraftKeyRow& r, const char* word) {
    // The word passed in is in upper case, while the table keeps the spelling the writer puts out,
    // so each table word is raised on a copy. A word that matches nothing leaves the field at its
    // reset value.
    for (int i = 0; i < r.WordCount; ++i) {
        char upper[32];
        scpy(upper, sizeof upper, r.Words[i].Word);
        MakeUpper(upper);
        if (std::strcmp(upper, word) != 0) continue;
        // This key has no integer of its own. It becomes the undercarriage text, from which
        // FloatType derives PlaneFloats: 1 for Amphibious, 0 for Wheels.
        if (r.Effect == AE_WATER) {
            scpy(AcConfig.Undercarriage, sizeof AcConfig.Undercarriage, r.Words[i].Value ? "Amphibious" : "Wheels");
            FloatType();
        } else {
            *ConfigInt(r) = r.Words[i].Value;
        }
        return;
    }
}

void ApplyNumber(const AircraftKeyRow& r, int v, const char* path) {
    // The limits come first, so that the copies made below hold the limited value too. AK_AT_MOST
    // has no lower limit and lets negative numbers through.
    switch (r.Kind) {
    case AK_AT_MOST:
        if (v > r.High) v = r.High;
        break;
    case AK_RANGE:
        if (v < r.Low) v = r.Low;
        if (v > r.High) v = r.High;
        break;
    default: break;
    }
    // Cases that break store the value twice, in a working record here and in the configuration
    // field at the end. Cases that return have done their own storing and must not reach that last
    // line.
    switch (r.Effect) {
    case AE_MINRUNWAY:
        AcConfig.Min_Runway = v;
        // Fills in only what is still 0 from the reset, so a more specific figure read earlier
        // wins. With takeoff already 6000, a general value of 5000 leaves takeoff alone and sets
        // landing to 5000.
        if (AcConfig.Min_Runway_Landing == 0) AcConfig.Min_Runway_Landing = v;
        if (AcConfig.Min_Runway_Takeoff == 0) AcConfig.Min_Runway_Takeoff = v;
        return;
    case AE_RWY_TAKEOFF: Plane.PlaneMinRunwayTakeoff = v; break;
    case AE_RWY_LANDING: Plane.PlaneMinRunwayLanding = v; break;
    case AE_ENGINES: Getters.EngineCountCache = v; break;
    case AE_NOLOAD:
    case AE_NOLOADFUEL:
    case AE_SIMLOAD: {
        // A zero touches neither the working value nor the configuration, so a definition can
        // switch these on but cannot switch them off.
        if (v == 0) return;
        int32_t* working = r.Effect == AE_NOLOAD       ? &Plane.PlaneNoLoad
                           : r.Effect == AE_NOLOADFUEL ? &Plane.PlaneNoLoadFuel
                                                       : &Plane.PlaneSimLoad;
        *working = v;
        break;
    }
    // The file holds hundredths: 39990 becomes 399.9. The field is a floating-point number, so the
    // integer store at the end must be skipped.
    case AE_BRAKE_TEMP: AcConfig.Brake_Temp_Warning = v / 100.0; return;
    case AE_USE_INTERFACE:
        // The folder test comes first. Outside Overrides every number other than -1 is replaced by
        // -1 or the -99 marker; inside, 3 stays 3 and 1 is turned into -1 by the next line.
        if (v != -1 && !ContainsOverrides(path)) v = AircraftReaderMarksInterface ? -99 : -1;
        if (v == 1) v = -1;
        break;
    case AE_TAXI_PPM:
        // A value out of range falls back to the reset value instead of the nearest limit: 200 and
        // 5000 both become 1000.
        if (v < 250 || v > 4000) v = 1000;
        break;
    default: break;
    }
    *ConfigInt(r) = v;
}

// Applies one recognised key; returns 1 when its line is echoed here.
int ApplyKey(const AircraftKeyRow& r, const char* path, int* speedcalls) {
    switch (r.Kind) {
    case AK_LIST:
        switch (r.Effect) {
        case AE_STATION: StationLine(); return 0;
        case AE_LOAD: LoadLine(); return 0;
        case AE_TANK: TankLine(); return 0;
        // SpeedcallLine echoes a complete line itself, so 0 is returned here to keep it from being
        // logged twice. Its result only feeds the total.
        case AE_SPEEDCALL: *speedcalls += SpeedcallLine(); return 0;
        default: SkidLine(); return 1;
        }
    case AK_WORD:
        NextField(1);
        ApplyWord(r, Reader.Token);
        return 1;
    case AK_TEXT:
    case AK_UPPER:
        NextField(r.Kind == AK_UPPER ? 1 : 0);
        scpy(ConfigText(r), r.Size, Reader.Token);
        // PlaneFloats is derived from this text and has to be refreshed whenever the text changes.
        if (r.Effect == AE_UNDERCARRIAGE) FloatType();
        return 1;
    case AK_RELIABILITY: {
        NextField(0);
        char digits[sizeof Reader.Token];
        int n = 0;
        // Dropping the point turns 98.5 into 985, and WriteRow divides by 10 to write 98.5 again.
        // The buffer is as large as the token, so the copy cannot overrun.
        for (const char* c = Reader.Token; *c; ++c)
            if (*c != '.') digits[n++] = *c;
        digits[n] = '\0';
        *ConfigInt(r) = std::atoi(digits);
        return 1;
    }
    default:
        NextField(0);
        ApplyNumber(r, std::atoi(Reader.Token), path);
        return 1;
    }
}

// What a run of lookups knows of the two definition folders and the alias
// files. A scan of thousands of aircraft would otherwise open both alias
// files and miss an Overrides file for every one of them.
struct LookupCache {
    // The number of runs currently open. At 0 the cache is bypassed and every lookup goes to the
    // disk.
    int Depth = 0;
    struct Folder {
        std::string Base;                     // as OpenCandidate is given it
        bool Listed = false;                  // false: ask the disk
        std::unordered_set<std::string> Names;  // every entry, upper-cased
    } Folders[2];
    struct AliasFile {
        // Records that the file was tried, not that it exists, so a missing file is not tried
        // again during the run. Present tells the two apart.
        bool Read = false;
        bool Present = false;
        std::string Bytes;
    } Aliases[2];   // user, then the product's
    // Other files read during the run (definitions, the airline's aircraft
    // values), by the path asked: a fleet of liveries reads one definition
    // for thousands of aircraft.
    struct TextFile {
        bool Read = false;
        int Result = 0;   // ReadTextFile's answer
        std::string Text;
    };
    // The key is the path exactly as asked, so two spellings of one path are held separately.
    // Growing the map does not move its elements, which matters because open streams read from
    // their text.
    std::unordered_map<std::string, TextFile> Files;
};
// Streams made with fmemopen read these strings in place. They must be closed before the outermost
// EndDefinitionLookups replaces the cache.
LookupCache Lookups;

std::string UpperName(const char* name) {
    // ASCII only, as the file layer matches names whatever the locale.
    std::string s = name;
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return s;
}

void ListFolder(LookupCache::Folder& f, const char* base) {
    f.Base = base;
    f.Names.clear();
    f.Listed = false;
    const std::string pattern = f.Base + "*";
    win::FindData fd{};
    win::FindHandle h = win::FindFirstFile(pattern.c_str(), &fd);
    if (!h) {
        // Only a folder that is missing or empty is known to hold nothing.
        const unsigned err = win::GetLastError();
        // Listed with no names means every candidate in this folder is known to be missing. After
        // another error, such as a refused access, it stays false and KnownMissing leaves the
        // question to the disk.
        f.Listed = err == win::ERROR_FILE_NOT_FOUND || err == win::ERROR_PATH_NOT_FOUND;
        return;
    }
    // FindFirstFile has already delivered the first entry, so it is stored before the next one is
    // asked for.
    do f.Names.insert(UpperName(fd.cFileName));
    while (win::FindNextFile(h, &fd));
    win::FindClose(h);
    f.Listed = true;
}

// true when the listing shows base + name is not there.
bool KnownMissing(const char* base, const char* name) {
    // The listing covers one level only. A name with a separator points into a sub-folder and says
    // nothing about this list, so the disk has to answer.
    if (Lookups.Depth == 0 || std::strpbrk(name, "\\/")) return false;
    // The base must match the listed string exactly. Any other folder, such as one given to
    // LoadAircraft, gets false and is looked up normally.
    for (const LookupCache::Folder& f : Lookups.Folders)
        if (f.Listed && f.Base == base) return f.Names.count(UpperName(name)) == 0;
    return false;
}

// A file's bytes held for the run of lookups: read whole the first time.
FILE* OpenHeld(LookupCache::AliasFile& a, const char* path) {
    if (!a.Read) {
        // Set before the open, so that a failure is remembered as well.
        a.Read = true;
        if (FILE* fp = win::OpenFile(path, "rb")) {
            a.Present = true;
            char block[16384];
            size_t got;
            while ((got = std::fread(block, 1, sizeof block, fp)) > 0) a.Bytes.append(block, got);
            std::fclose(fp);
        }
    }
    if (!a.Present) return nullptr;
    if (a.Bytes.empty()) return win::OpenFile(path, "r");   // a memory stream cannot be empty
    // Each call gives a new stream that starts at the first byte, so one aircraft's search does
    // not affect where the next one begins.
    return fmemopen(a.Bytes.data(), a.Bytes.size(), "r");
}

// An alias file, opened from what was read at the start of the run.
FILE* OpenAliasFile(const char* path, int which) {
    if (Lookups.Depth == 0) return win::OpenFile(path, "r");
    return OpenHeld(Lookups.Aliases[which], path);
}

FILE* OpenCandidate(char* path, int size, const char* base, const char* name, const char* suffix) {
    scpy(path, size, base);
    BoundedCat(path, size, name);
    BoundedCat(path, size, suffix);
    BoundedCat(path, size, ".cfg");
    // The name is taken from the finished path, suffix and extension included, since that is the
    // form the listing holds. If nothing was added behind the base there is no name to look up and
    // the open simply goes ahead. The path stays filled in on failure, for the caller's log.
    const size_t baseLength = std::strlen(base);
    if (std::strlen(path) > baseLength && KnownMissing(base, path + baseLength)) return nullptr;
    return OpenLookupFile(path);
}

// Tries base + name + suffix for the type, or for each alias in list order.
FILE* OpenTyped(char* path, int size, const char* base, const char* type, const char* suffix) {
    // Without an alias list the type itself is the only candidate. With one, the type is tried
    // only in its turn as a member, and the first file that exists wins, so the order of names on
    // the alias line is the order of preference.
    if (TypeAliases.Last < 0) return OpenCandidate(path, size, base, type, suffix);
    for (int i = 0; i <= TypeAliases.Last && i < TypeAliasSlots; ++i) {
        // Alias names come from a text file and are checked like any other part of a file name; a
        // refused one is passed over and the next is tried.
        if (!SafeFileNamePart(TypeAliases.Names[i])) continue;
        if (FILE* fp = OpenCandidate(path, size, base, TypeAliases.Names[i], suffix)) return fp;
    }
    return nullptr;
}

void SetCfgFileName(const char* path) {
    const char* marker = "Skyhollow\\Aircraft\\";
    const char* behind = nullptr;
    char upperPath[2048], upperMarker[32];
    scpy(upperPath, sizeof upperPath, path);
    MakeUpper(upperPath);
    scpy(upperMarker, sizeof upperMarker, marker);
    MakeUpper(upperMarker);
    // The search runs on upper-cased copies, but the offset is applied to the original, which
    // keeps its spelling. A path ending in Skyhollow\Aircraft\Overrides\X.cfg gives
    // Overrides\X.cfg.
    if (const char* at = std::strstr(upperPath, upperMarker)) behind = path + (at - upperPath) + std::strlen(marker);
    // A file from some other folder is shown by its bare name.
    if (!behind) {
        const char* slash = std::strrchr(path, '\\');
        behind = slash ? slash + 1 : path;
    }
    // Cut to the field without an overrun report: the name is a display text.
    std::strncpy(AcConfig.CfgFileName, behind, sizeof AcConfig.CfgFileName - 1);
    AcConfig.CfgFileName[sizeof AcConfig.CfgFileName - 1] = '\0';
}

}  // namespace

// ---------------------------------------------------------------- type aliases

int ProcessTypeAlias(FILE* fp, const char* type, int isUser) {
    // The list is emptied before the search, so a type that is not found leaves Last at -1, which
    // OpenTyped takes as no aliases.
    std::memset(TypeAliases.Names, 0, sizeof TypeAliases.Names);
    TypeAliases.Last = -1;
    if (isUser) {
        LogMessage("TypeA user data");
        LogMessage("---------------");
    }
    // The whole type: a type longer than a name holds matches no cut name.
    char wanted[256];
    scpy(wanted, sizeof wanted, type ? type : "");
    MakeUpper(wanted);
    bool found = false;
    // The first line that contains the type ends the search; later lines with the same name are
    // not looked at.
    while (!found && ReadLine(fp, 255)) {
        if (Reader.Length < 2 || Reader.Line[0] == ';') continue;
        if (isUser) {
            char text[sizeof Reader.Line];
            scpy(text, sizeof text, Reader.Line);
            StripCrLf(text);
            LogMessage(text);
        }
        // Every name is compared; the list needs only the first twenty.
        char names[TypeAliasSlots][24];
        int count = 0;
        for (int len = ReadToken(RT_UPPER | RT_SKIPLEAD | RT_SEMIENDS); len > 0;
             len = NextField(RT_UPPER | RT_SKIPLEAD | RT_SEMIENDS)) {
            if (len > 23)
                LogF("ERROR: TypeAlias token: '%s' is too long to match against.  Trimming to 24 characters",
                     Reader.Token);
            char name[24];
            const size_t n = std::strlen(Reader.Token) < 23 ? std::strlen(Reader.Token) : 23;
            std::memcpy(name, Reader.Token, n);
            name[n] = '\0';
            if (std::strcmp(name, wanted) == 0) found = true;
            if (count < TypeAliasSlots) std::memcpy(names[count++], name, sizeof name);
        }
        // The names reach TypeAliases only from the line that holds the type, so the lines passed
        // over leave no trace in the list.
        if (!found) continue;
        for (int i = 0; i < count; ++i) {
            if (i > TypeAliasLast) {
                LogF("CHECK: An excessive amount of TypeAlias tokens for '%s' were noticed in the file.  Closing "
                     "prematurely.",
                     names[0]);
                break;
            }
            std::memcpy(TypeAliases.Names[i], names[i], 24);
            TypeAliases.Last = i;
        }
    }
    if (isUser) LogMessage("---------------");
    return TypeAliases.Last >= 0 ? 1 : 0;
}

// Returns 0 when the list holds the type's aliases, 1 when the type was not found and -1 when the
// product's file could not be opened.
int ReadTypeAliases(const char* type) {
    char wanted[256];
    scpy(wanted, sizeof wanted, type ? type : "");
    MakeUpper(wanted);
    // A list of two or more names that already includes the type is kept and no file is opened.
    // LoadAircraft empties the list beforehand, so it gets a new read.
    if (TypeAliases.Last >= 1)
        for (int i = 0; i <= TypeAliases.Last; ++i)
            if (!std::strcmp(TypeAliases.Names[i], wanted)) return 0;

    char path[2048];
    scpy(path, sizeof path, Folders.RootFolder);
    BoundedCat(path, sizeof path, "Skyhollow\\Config\\TypeAliases_user.txt");
    // The user's file comes first and a match there ends the search. A user line therefore
    // replaces the product's line for that type; the two are not merged. If this file is missing,
    // nothing is logged.
    if (FILE* fp = OpenAliasFile(path, 0)) {
        const int found = ProcessTypeAlias(fp, wanted, 1);
        std::fclose(fp);
        if (found) return 0;
    }
    scpy(path, sizeof path, Folders.RootFolder);
    BoundedCat(path, sizeof path, "Skyhollow\\Config\\TypeAliases_skh.txt");
    FILE* fp = OpenAliasFile(path, 1);
    if (!fp) {
        LogF("ERROR: TypeAlias pathname (%s) not found.  No TypeAlias matching possible!", path);
        return -1;
    }
    const int found = ProcessTypeAlias(fp, wanted, 0);
    std::fclose(fp);
    return found ? 0 : 1;
}

void BeginDefinitionLookups() {
    // Only the outermost call lists the folders; nested ones just raise the depth and share what
    // is held.
    if (Lookups.Depth++ > 0) return;
    char ac[2048], overrides[2048];
    AircraftFolder(ac, sizeof ac);
    scpy(overrides, sizeof overrides, ac);
    BoundedCat(overrides, sizeof overrides, "Overrides\\");
    // These two strings must equal the bases LoadAircraft builds, or KnownMissing would not
    // recognise them and the listings would save nothing.
    ListFolder(Lookups.Folders[0], ac);
    ListFolder(Lookups.Folders[1], overrides);
    for (LookupCache::AliasFile& a : Lookups.Aliases) a = LookupCache::AliasFile{};
}

FILE* OpenLookupFile(const char* path) {
    if (Lookups.Depth == 0) return win::OpenTextFile(path, nullptr, false);
    LookupCache::TextFile& f = Lookups.Files[path];
    if (!f.Read) {
        f.Read = true;
        win::TextEncoding encoding = win::TextPlain;
        // The result is kept even when the read failed, so a missing file costs one attempt per
        // run.
        f.Result = win::ReadTextFile(path, &f.Text, &encoding, nullptr, false);
    }
    if (f.Result != 1) return nullptr;
    if (f.Text.empty()) return win::OpenTextFile(path, nullptr, false);   // a memory stream cannot be empty
    return fmemopen(f.Text.data(), f.Text.size(), "r");
}

void EndDefinitionLookups() {
    // A call without a matching Begin does nothing. An inner End only lowers the depth; the last
    // one drops everything held, so the next run sees the folders and files as they are then.
    if (Lookups.Depth == 0 || --Lookups.Depth > 0) return;
    Lookups = LookupCache{};
}

// Looks in the standard Aircraft folder only, not in Overrides and not for a registration. As a
// side effect TypeAliases may afterwards hold the list for this model.
int FindAircraftCfg(const char* model) {
    if (!model || !*model || !SafeFileNamePart(model)) return 0;
    ReadTypeAliases(model);
    char base[2048], path[2048];
    AircraftFolder(base, sizeof base);
    // When no alias file can be opened, ReadTypeAliases leaves the previous list in place. Using
    // it unchecked could report another type's file as this model's.
    bool listed = false;
    for (int i = 0; i <= TypeAliases.Last && i < TypeAliasSlots; ++i)
        listed = listed || !strcasecmp(TypeAliases.Names[i], model);  // the list holds the names upper-cased
    if (!listed) {
        // A list left from another type is no alias list of this one.
        FILE* fp = OpenCandidate(path, sizeof path, base, model, "");
        if (fp) std::fclose(fp);
        return fp ? 1 : 0;
    }
    FILE* fp = OpenTyped(path, sizeof path, base, model, "");
    if (fp) std::fclose(fp);
    return fp ? 1 : 0;
}

int SafeFileNamePart(const char* name) {
    if (!name) return 0;
    // Two dots are refused anywhere in the name, so A..B fails too. An empty name passes, which
    // LoadAircraft relies on for a registration or simulator folder that was not given.
    if (std::strstr(name, "..")) return 0;
    // Read as unsigned so that characters above 0x7f are not negative, which would put them below
    // 0x20 and refuse accented names.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(name); *c; ++c)
        if (*c < 0x20 || *c == 0x7f || *c == '\\' || *c == '/' || *c == ':') return 0;
    return 1;
}

// ---------------------------------------------------------------- reset

void ResetAircraftConfig() {
    AircraftConfig& c = AcConfig;
    c.Type[0] = c.Reg[0] = c.Name[0] = c.EngineType[0] = '\0';
    // -1 stands for not given, so that code running after the file has been read can tell a
    // missing key from a real 0, as LoadAircraft does for Copilot.
    int32_t* minusOne[] = {
        &c.Config, &c.CruiseSpeed, &c.FuelCapacity, &c.CruisePPH, &c.FuelType, &c.Min_Runway, &c.PAXSeats,
        &c.Jumpseats, &c.Attendants, &c.Copilot, &c.Pressurized, &c.MaxHeadwind, &c.VolumeClass, &c.FuelReserve,
        &c.EmptyPayload, &c.GrassTaxi, &c.Rotor, &c.Reliability, &c.SeatBeltSwitch, &c.MaxLandingWeight,
        &c.MaxTakeoffWeight, &c.MaxPayload, &c.Hydraulic, &c.RetractGear, &c.ServiceAGL, &c.ClimbSpeed,
        &c.DescentSpeed, &c.ClimbFPM, &c.CruiseAlt, &c.ClimbPPH, &c.DescentPPH, &c.IFE, &c.GPWS, &c.NoSmoking_INOP,
        &c.Seat_Belts_INOP, &c.Engines, &c.EmptyWeight, &c.MaxGrossWeight, &c.Use_This_Interface,
    };
    for (int32_t* v : minusOne) *v = -1;
    // 0 instead of -1 here, because ApplyNumber tests for 0 before it copies the general runway
    // length into these two.
    c.Min_Runway_Takeoff = c.Min_Runway_Landing = 0;
    c.Extra_Cockpit_Crew = 0;
    scpy(c.Undercarriage, sizeof c.Undercarriage, "Wheels");
    for (int32_t& v : c.Inop) v = -1;
    c.Taxi_PPM_Multiplier = 1000;
    c.Disable_PAX_and_Crew_Number_Reports = 0;
    c.BaggageOnly = 0;
    c.Combat = 0;
    c.Max_Inspective_Landing_Vspeed = 1000;
    c.Gear_Damage_Speed = c.Flap_Damage_Speed = 0;
    c.Disable_FO_Takeoff = c.Disable_FO_Cleanup = c.Disable_FO_Rollout = 0;
    c.Disable_FA_Preflight = c.Disable_FA_Inflight = c.Disable_FA_Postflight = 0;
    // The divisors are cleared while the thresholds get usable defaults. The writer tests the
    // divisors, so the defaults are not written into a file as if they had been set.
    std::memset(c.Skid_Divisor, 0, sizeof c.Skid_Divisor);
    const int32_t skid[6] = {1000000, 1300, 140, 60, 30, 17};
    std::memcpy(c.SkidThresholds, skid, sizeof skid);
    for (int32_t& n : c.SpeedCalls.EntryCount) n = 0;
    c.TankLineCount = 0;

    // Values of other records that belong to the aircraft.
    Getters.EngineCountCache = -1;
    Options.GoOutSpeed = 1.0f;
    Plane.GearDamageSpeed = Plane.FlapDamageSpeed = 0;
    for (FuelTank& t : FuelTanks.Tanks) t.TankMap.MapFlag = 0;
    StationInfo.PrioritiesKnown = 0;
    StationInfo.StationsFromFile = 0;
    // While the load plan is locked, the stations, their loads and the line count survive the
    // reset; the flags above are cleared either way.
    if (!MapLookup.LoadPlanLocked) {
        c.StationLineCount = 0;
        for (int i = 0; i < StationSlotCount; ++i) {
            PayloadStation& s = PayloadStations[i];
            s.Declared = s.Priority = s.WeightLimit = 0;
            s.LoadClass = 0;
            s.Units = s.UnitWeight = 0;
            s.StationCode[0] = '\0';
            s.Assigned = 0;
            // Each slot starts out feeding the station of the same number.
            s.AcStation = i;
        }
    }
}

// ---------------------------------------------------------------- reader

int LoadAircraft(char* type, const char* registration, const char* folder, const char* simFolder) {
    // These three may be null. The type may not: it is read here and overwritten when an alias is
    // followed.
    const char* reg = registration ? registration : "";
    const char* fold = folder ? folder : "";
    const char* simf = simFolder ? simFolder : "";
    AircraftConfig& c = AcConfig;

    // Records which candidate was opened: 5 an override with registration, 1 the type with
    // registration, 2 an override by simulator folder, 3 the given folder, 4 the standard folder.
    // 0 means none.
    c.CfgSource = 0;
    std::memset(TypeAliases.Names, 0, sizeof TypeAliases.Names);
    TypeAliases.Last = -1;
    // Aliases are looked up only for the standard folder. With a folder given the list stays empty
    // and the type is tried under its own name alone.
    if (!fold[0] && type[0] && SafeFileNamePart(type)) ReadTypeAliases(type);
    c.LoadedCfgPath[0] = '\0';

    // Names the simulator gives become parts of file names: one that could
    // leave its folder is never tried.
    const bool typeOk = SafeFileNamePart(type);
    const bool regOk = SafeFileNamePart(reg);
    const bool simOk = SafeFileNamePart(simf);
    // A refused part is reported but rules out only the candidates built from it; a bad simulator
    // folder name still leaves those named after the type.
    if (!typeOk || !regOk || !simOk)
        LogF("ERROR: LoadAircraft refused a file name part: T:%s R:%s SOF:%s", type, reg, simf);

    char ac[2048], f[2048], path[2048];
    AircraftFolder(ac, sizeof ac);
    scpy(f, sizeof f, fold[0] ? fold : ac);
    path[0] = '\0';
    FILE* fp = nullptr;

    // With a registration, only files carrying it are accepted. There is no fall-back to the
    // general definition; -1 tells the caller this case from the 0 for no file at all.
    if (reg[0]) {
        char suffix[64];
        scpy(suffix, sizeof suffix, "_");
        BoundedCat(suffix, sizeof suffix, reg);
        if (regOk && simOk) {
            char base[2048];
            scpy(base, sizeof base, f);
            BoundedCat(base, sizeof base, "Overrides\\");
            fp = OpenCandidate(path, sizeof path, base, simf, suffix);
            if (fp) c.CfgSource = 5;
        }
        if (!fp && regOk && typeOk) {
            fp = OpenTyped(path, sizeof path, f, type, suffix);
            if (fp) c.CfgSource = 1;
        }
        if (!fp) return -1;
    }
    // Without a registration the override named after the simulator's folder comes before the
    // type's own definition, and it is looked for in the standard folder even when another folder
    // was given.
    if (!fp && simf[0] && simOk) {
        char base[2048];
        scpy(base, sizeof base, ac);
        BoundedCat(base, sizeof base, "Overrides\\");
        fp = OpenCandidate(path, sizeof path, base, simf, "");
        if (fp) c.CfgSource = 2;
    }
    if (!fp && fold[0] && typeOk) {
        fp = OpenTyped(path, sizeof path, fold, type, "");
        if (fp) c.CfgSource = 3;
    }
    if (!fp && typeOk) {
        fp = OpenTyped(path, sizeof path, ac, type, "");
        if (fp) c.CfgSource = 4;
    }
    if (!fp) {
        LogF("ERROR: LoadAircraft not opened. File not found: T:%s TAN:%d R:%s P:%s PN:%s SOF:%s f:%d", type,
             TypeAliases.Last, reg, fold, path, simf, 0);
        return 0;
    }

    // Done only after a file was opened, so a failed search leaves the previous aircraft's values
    // standing. It has to come before the reading, because keys missing from the file keep their
    // reset values.
    ResetAircraftConfig();
    if (!Quiet()) LogF("Loaded Aircraft (%d): %s", c.CfgSource, path);
    scpy(c.LoadedCfgPath, sizeof c.LoadedCfgPath, path);
    SetCfgFileName(path);

    int speedcalls = 0;
    int redirects = 0;
    for (;;) {
        if (!ReadLine(fp, 255)) break;
        if (Reader.Length < 2) continue;
        if (Reader.Line[0] == ';') {
            EchoLine();
            continue;
        }
        if (ReadToken(RT_UPPER) == 0) continue;
        char key[64];
        // The key is copied because reading the next field reuses Reader.Token.
        scpy(key, sizeof key, Reader.Token);
        const int row = FindAircraftKey(key);
        if (row < 0) continue;
        const AircraftKeyRow& r = AircraftKeys[row];
        if (r.Kind != AK_ALIAS) {
            // The line as read, for the echo: its text alone, not the whole buffer.
            char line[sizeof Reader.Line];
            const size_t n = strnlen(Reader.Line, sizeof line - 1);
            std::memcpy(line, Reader.Line, n);
            line[n] = '\0';
            if (ApplyKey(r, c.LoadedCfgPath, &speedcalls)) {
                if (!Quiet()) {
                    StripCrLf(line);
                    LogMessage(line);
                }
            }
            continue;
        }
        // Only a definition from the standard folder may redirect. In overrides, registration
        // files and given folders the line is skipped and reading goes on.
        if (c.CfgSource != 4) continue;
        NextField(RT_UPPER);
        char alias[64];
        scpy(alias, sizeof alias, Reader.Token);
        if (!Quiet()) LogF("ALIAS: %s", alias);
        char upperType[64];
        scpy(upperType, sizeof upperType, type);
        MakeUpper(upperType);
        // type is updated at each redirect, so this compares the alias with the file being read
        // now, not with the one first asked for.
        if (!std::strcmp(alias, upperType)) {
            LogMessage("Alias equals type - cannot process a self-referential alias.");
            continue;
        }
        if (redirects >= AliasChainLimit || !SafeFileNamePart(alias)) {
            LogF("ERROR: LoadAircraft alias %s not followed (chain of %d).", alias, redirects);
            continue;
        }
        std::fclose(fp);
        ++redirects;
        fp = OpenCandidate(path, sizeof path, ac, alias, "");
        // The caller's buffer holds 16 characters, so a longer alias is cut to 15 here. The file
        // itself was opened under the alias before this cut.
        std::strncpy(type, alias, 15);
        type[15] = '\0';
        // The values read before the ALIAS line are still in AcConfig at this point, so the caller
        // has to go by the 0.
        if (!fp) {
            LogF("ERROR: LoadAircraft not opened. Aliased file not found: %s", path);
            return 0;
        }
        // Discards whatever the redirecting file had set. Only the last file of a chain supplies
        // values; nothing is inherited along the way.
        ResetAircraftConfig();
    }
    std::fclose(fp);
    if (!Quiet()) LogF("SPEEDCALLS: %d", speedcalls);
    // Worked out after the last line, so the order of keys does not matter. If the file names no
    // copilot, volume classes 0 and 1 give 0 and class 2 and up give 1; with the class also
    // missing it stays -1.
    if (c.Copilot == -1 && c.VolumeClass >= 0) c.Copilot = c.VolumeClass >= 2 ? 1 : 0;
    if (c.Rotor != 1) c.Rotor = 0;
    return 1;
}

int LoadAC(char* type, const char* registration, const char* folder, const char* simFolder) {
    return LoadAircraft(type, registration, folder, simFolder);
}

void FloatType() {
    const char* u = AcConfig.Undercarriage;
    // An empty text leaves PlaneFloats as it was. The comparisons below are exact in case, and any
    // other text counts as 0.
    if (!u[0]) return;
    Plane.PlaneFloats = !std::strcmp(u, "Amphibious") ? 1 : !std::strcmp(u, "Floats") ? 2 : 0;
}

void EngineTypeName() {
    const char* name = nullptr;
    // A code without a case here keeps the engine type that is already set, for example from the
    // configuration file.
    switch (SimAircraft.SimEngineType) {
    case 0: name = "Piston"; break;
    case 1: name = "Jet"; break;
    case 3: name = "HeliTurbine"; break;
    case 5: name = "Turboprop"; break;
    default: break;
    }
    if (name) scpy(AcConfig.EngineType, sizeof AcConfig.EngineType, name);
    // Tests the text, not the code, so a type read from the file sets the rotor flag too. Nothing
    // is cleared here for the other types.
    if (!std::strcmp(AcConfig.EngineType, "HeliTurbine")) Plane.PlaneRotor = AcConfig.Rotor = 1;
    scpy(Plane.PlaneEngineType, sizeof Plane.PlaneEngineType, AcConfig.EngineType);
}

// ---------------------------------------------------------------- writer

namespace {

// The counterpart of ConfigInt for the Plane record, using the row's separate offset.
const int32_t* PlaneInt(const AircraftKeyRow& r) {
    return reinterpret_cast<const int32_t*>(reinterpret_cast<const char*>(&Plane) + r.PlaneField);
}
const char* PlaneText(const AircraftKeyRow& r) { return reinterpret_cast<const char*>(&Plane) + r.PlaneField; }

// A value that no word stands for is written as the row's default word. If two words share a
// value, the first in the table is used.
const char* WordFor(const AircraftKeyRow& r, int v) {
    for (int i = 0; i < r.WordCount; ++i)
        if (r.Words[i].Value == v) return r.Words[i].Word;
    return r.Words[r.DefaultWord].Word;
}

// The engine writes the working engine count; the Administrator the
// definition's own, which it edits.
enum class Writer { Engine, Administrator };

void WriteRow(FILE* fp, const AircraftKeyRow& r, const char* path, Writer who) {
    if (r.Source == AS_NONE) return;
    if (r.Source == AS_ENGINES) {
        const int engines = who == Writer::Engine ? Getters.EngineCountCache : AcConfig.Engines;
        if (engines >= 0) std::fprintf(fp, "%s=%d\n", r.Key, engines);
        return;
    }
    if (r.Source == AS_NAME) {
        std::fprintf(fp, "%s=%s\n", r.Key, AcConfig.Name);
        return;
    }
    if (r.Form == AF_TEXT) {
        const char* t = r.Source == AS_PLANE ? PlaneText(r) : ConfigText(r);
        // Rows with this condition are left out when empty; the other text rows are written even
        // without a value.
        if (r.When == AW_TEXT && !t[0]) return;
        std::fprintf(fp, "%s=%s\n", r.Key, t);
        return;
    }
    int v = r.Source == AS_PLANE ? *PlaneInt(r) : *ConfigInt(r);
    switch (r.When) {
    case AW_POSITIVE:
        if (v <= 0) return;
        break;
    case AW_NOT_1000:
        if (v == 1000) return;
        break;
    case AW_OVERRIDES:
        // Mirrors the reader, which accepts an interface number only from Overrides.
        if (!ContainsOverrides(path)) v = -1;
        break;
    default: break;
    }
    switch (r.Form) {
    case AF_WORD: std::fprintf(fp, "%s=%s\n", r.Key, WordFor(r, v)); return;
    case AF_RELIABILITY: std::fprintf(fp, "%s=%3.1f\n", r.Key, v / 10.0); return;
    case AF_PPH: std::fprintf(fp, "%s=%d\n", r.Key, v * 60); return;
    default: std::fprintf(fp, "%s=%d\n", r.Key, v); return;
    }
}

void WriteStationLines(FILE* fp) {
    for (int t = 0; t < FuelTankCount; ++t)
        if (FuelTanks.Tanks[t].TankMap.MapFlag)
            std::fprintf(fp, "Tank=%s,%d\n", TankKeyNames[t], FuelTanks.Tanks[t].TankMap.FillPriority);
    for (int i = 0; i < StationSlotCount; ++i) {
        const PayloadStation& s = PayloadStations[i];
        if (!s.Declared) continue;
        std::fprintf(fp, "Station=%d,%d,%d\n", i + 1, s.Priority, s.WeightLimit);
        // Follows the Station line because LoadLine ignores a slot not yet declared. The line ends
        // with the station code, so reading it back gives the slot's own station.
        if (s.Units > 0)
            std::fprintf(fp, "Load=%d,%c,%d,%d,%s\n", i + 1, s.LoadClass ? s.LoadClass : ' ', s.Units, s.UnitWeight,
                         s.StationCode);
    }
    const ExitMap& x = Exits;
    if (x.AreExitmapsValid) {
        // The three arrays share the index g: another group needs an entry in each, in the same
        // position.
        const int* charts[3] = {x.ChartExitmapPAX, x.ChartExitmapCargo, x.ChartExitmapOther};
        const int ctl[3] = {x.ORVO_PaxExitControllable, x.ORVO_CargoExitControllable, x.ORVO_OtherExitControllable};
        const char* keys[3] = {"Pax_Exitmap", "Cargo_Exitmap", "Other_Exitmap"};
        for (int g = 0; g < 3; ++g)
            std::fprintf(fp, "%s=%d,%d,%d,%d\n", keys[g], ExitNumberForFile(charts[g][0], ctl[g]),
                         ExitNumberForFile(charts[g][1], ctl[g]), ExitNumberForFile(charts[g][2], ctl[g]),
                         ExitNumberForFile(charts[g][3], ctl[g]));
    }
    if (x.ExitSpeedSeconds != 0) std::fprintf(fp, "Exit_Speed_Seconds=%d\n", x.ExitSpeedSeconds);
}

void WriteSpeedcalls(FILE* fp) {
    const SpeedCallTable& t = AcConfig.SpeedCalls;
    for (int k = 0; k < FlapKeyMax; ++k) {
        // A negative flap key marks a slot that is not in use.
        if (t.FlapKey[k] < 0) continue;
        for (int e = 0; e < t.EntryCount[k] && e < SpeedCallEntryMax; ++e) {
            const SpeedCallEntry& s = t.Entries[k][e];
            // 0 is what the reader leaves when the seventh field is absent, so omitting it reads
            // back the same.
            if (s.CallCode != 0)
                std::fprintf(fp, "Speedcall=%d,%d,%d,%d,%d,%d,%d\n", t.FlapKey[k], s.MinWeight, s.V1, s.VR, s.V2,
                             s.VRef, s.CallCode);
            else
                std::fprintf(fp, "Speedcall=%d,%d,%d,%d,%d,%d\n", t.FlapKey[k], s.MinWeight, s.V1, s.VR, s.V2,
                             s.VRef);
        }
    }
}

}  // namespace

// Our own header: who wrote the file, what a hand edit risks, where to learn more.
const char AircraftFileHeader[] =
    "; This file is written by the Skyhollow Administrator and should only be hand-edited\n"
    "; by those Captains with nerves of steel, and who have first made a backup of the original.\n"
    "; Learn more at https://skyhollow.example\n"
    ";\n";

namespace {

// <folder or the standard folder><name>[_<reg>].cfg; false (logged) for a
// name or registration that would leave the folder.
bool DefinitionPath(char* path, int size, const char* name, const char* reg, const char* folder) {
    // The name is appended directly, so a given folder must end with its separator, as the
    // standard one does.
    if (folder && folder[0]) scpy(path, size, folder);
    else AircraftFolder(path, size);
    if (!SafeFileNamePart(name) || !SafeFileNamePart(reg)) {
        LogF("ERROR: WriteAircraft failed (%s%s_%s) (%d)", path, name, reg, 0);
        return false;
    }
    BoundedCat(path, size, name);
    if (reg[0]) {
        BoundedCat(path, size, "_");
        BoundedCat(path, size, reg);
    }
    BoundedCat(path, size, ".cfg");
    return true;
}

// The whole file, replaced atomically; 1 written, -1 not (logged).
int WriteDefinitionFile(const char* path, Writer who, int withStations) {
    // The folder (an Overrides sub-folder the first time) is made when missing.
    char dir[2048];
    scpy(dir, sizeof dir, path);
    if (char* slash = std::strrchr(dir, '\\')) {
        *slash = '\0';
        if (!win::FolderExists(dir)) win::CreateDirectories(dir);
    }
    // The engine logs the system's error number, the Administrator the C
    // library's.
    const auto failed = [&] {
        // Fetched before LogF runs, since further calls may replace either error number.
        const int code = who == Writer::Engine ? static_cast<int>(win::GetLastError()) : errno;
        LogF("ERROR: WriteAircraft failed (%s) (%d)", path, code);
        return -1;
    };
    win::AtomicFile out;
    if (!win::BeginAtomic(path, &out)) return failed();
    FILE* fp = out.fp;
    std::fputs(AircraftFileHeader, fp);
    for (int i = 0; i < AircraftKeyCount; ++i) WriteRow(fp, AircraftKeys[i], path, who);
    // Needs exactly 1; any other value leaves out the tanks, stations and exits.
    if (who == Writer::Engine && withStations == 1) WriteStationLines(fp);
    WriteSpeedcalls(fp);
    const double brake = AcConfig.Brake_Temp_Warning;
    if (who == Writer::Engine) {
        // A value within 0.05 of 399.9 is not written by the engine; 350.25 goes out as 35025.
        if (Options.EnableOrvoBrakes && std::fabs(brake - 399.9) > 0.05)
            std::fprintf(fp, "Brake_Temp_Warning=%d\n", static_cast<int>(std::lround(brake * 100)));
    } else if (Options.EnableOrvoBrakes && brake < 400.9) {
        // Rounded, not cut: 399.9 x 100 lies just below 39990 in binary.
        std::fprintf(fp, "Brake_Temp_Warning=%d\n", static_cast<int>(std::lround(brake * 100)));
    }
    const int32_t* d = AcConfig.Skid_Divisor;
    // All five must be set, which is so only after SkidLine accepted a line. Slot 0 is its fixed
    // bound and is not written.
    if (d[1] && d[2] && d[3] && d[4] && d[5])
        std::fprintf(fp, "Skid_Divisor=%d,%d,%d,%d,%d\t\t\t\t  ;(Secret Option - will not be noted if any values are zero.)\n",
                     d[1], d[2], d[3], d[4], d[5]);
    if (!win::CommitAtomic(&out)) return failed();
    return 1;
}

}  // namespace

int WriteAircraft(const char* name, const char* registration, int withStations, const char* folder) {
    char path[2048];
    if (!DefinitionPath(path, sizeof path, name ? name : "", registration ? registration : "", folder)) return -1;
    // Has to happen before the writing, which takes the name from AcConfig. The title stays there
    // afterwards.
    if (!AcConfig.Name[0] && SimAircraft.AtcType[0])
        scpy(AcConfig.Name, sizeof AcConfig.Name, SimAircraft.AircraftTitle);
    return WriteDefinitionFile(path, Writer::Engine, withStations);
}

int WriteAircraftDefinition(const char* name, const char* registration, const char* folder) {
    char path[2048];
    // DefinitionPath reads both strings without a null test, so null becomes an empty string here.
    if (!DefinitionPath(path, sizeof path, name ? name : "", registration ? registration : "", folder)) return -1;
    return WriteDefinitionFile(path, Writer::Administrator, 0);
}
