// The older aircraft definition and load map files: readers and writers.
#include <cstdio>
#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/common/config.h"
#include "legacy/common/linereader.h"
#include "legacy/common/log.h"
#include "platform/win/files.h"
#include "platform/win/textfile.h"

namespace legacy {

// Reads and writes two kinds of key=value text files: aircraft definitions, held in Aircraft, and
// load maps, held in Map. Both readers open the file, clear the old values, then take one line at
// a time through the shared Reader, whose Token is overwritten by each field read. Keys and words
// are looked up in upper-case tables, and a key that is not known is passed over. The writers go
// through an atomic file that Finish commits or aborts. WriteAircraft takes mostly the working
// values in Aircraft and falls back on Def where the definition's own wording should survive.
LegacyLoadMap Map;

namespace {

// Room for a base folder, a name of up to AircraftPathSize and the fixed pieces such as
// "Overrides/" and ".cfg". Path and MapPath pass this size to snprintf, so the buffers handed to
// them must be this large.
constexpr int PathSize = FolderSize + AircraftPathSize + 64;

// The file and line the readers are on, for their bad-line log lines.
struct {
    // Points at the path buffer local to LoadAircraft or LoadMapping, so it is good only while
    // that reader's loop runs; each sets it anew before its loop.
    const char* path = "";
    int line = 0;
} Where;

void BadLine(const char* what) { LogF("%s line %d: %s skipped", Where.path, Where.line, what); }

// One word of the file and the number stored for it. The words are in upper case because NextField
// upper-cases the token before the comparison.
struct Word {
    const char* word;
    int value;
};

// Sets *value from the token when it is one of the words; other words
// leave it as it was.
void MatchWord(const Word* words, int n, int32_t* value) {
    // When nothing matches, the caller's preset stands: -1 from the clearing of the definition or
    // map, or the slot of -1 in ReadTank.
    for (int i = 0; i < n; ++i) {
        if (std::strcmp(Reader.Token, words[i].word) == 0) {
            *value = words[i].value;
            return;
        }
    }
}

// Convertible is 0, a real value, which is why "not set" has to be -1 throughout.
const Word ConfigWords[] = {{"CARGO", 1}, {"PASSENGER", 2}, {"CONVERTIBLE", 0}};
const Word ClassWords[] = {{"TINY", 0}, {"SMALL", 1}, {"MEDIUM", 2}, {"LARGE", 3}, {"HEAVY", 4}};
// WriteAircraft turns the same codes back into words, so a change here needs the same change
// there.
const Word BeltWords[] = {{"NO", 0}, {"YES", 3}, {"FSX", 1}, {"FS9", 2}};
const Word YesNoWords[] = {{"NO", 0}, {"YES", 1}};
const Word FuelWords[] = {{"AVGAS", 60}, {"JET", 67}};

// Tank words and their slots; the writer's names by slot.
const Word TankWords[] = {{"CENTER", 0},    {"CENTER1", 0},    {"CENTER2", 1},  {"CENTER3", 2},
                          {"LEFTMAIN", 3},  {"LEFTAUX", 4},    {"LEFTTIP", 5},  {"RIGHTMAIN", 6},
                          {"RIGHTAUX", 7},  {"RIGHTTIP", 8},   {"EXTERNAL1", 9}, {"EXTERNAL2", 10}};
// The order must follow the slots of TankWords. A tank read as CENTER shares slot 0 with CENTER1
// and is therefore written back as Center1.
const char* const TankNames[AircraftTankMax] = {"Center1",  "Center2",  "Center3",   "LeftMain",
                                                "LeftAux",  "LeftTip",  "RightMain", "RightAux",
                                                "RightTip", "External1", "External2"};

// Takes the length from the array's type; passing a pointer does not compile, so a table cannot be
// given a wrong length by accident.
template <class T, int N>
constexpr int Count(const T (&)[N]) {
    return N;
}

// Ties a key to a member of the definition, so a new numeric key needs a table entry and no new
// branch.
struct NumberKey {
    const char* key;
    int32_t LegacyAircraftDefinition::*field;
};

// ReadDefinitionLine treats the three number tables alike, so it makes no difference which of them
// holds a key, as long as the key is in upper case.
const NumberKey DefinitionNumbers[] = {
    {"CRUISESPEED", &LegacyAircraftDefinition::CruiseSpeed},
    {"CLIMBSPEED", &LegacyAircraftDefinition::ClimbSpeed},
    {"DESCENTSPEED", &LegacyAircraftDefinition::DescentSpeed},
    {"CRUISEALT", &LegacyAircraftDefinition::CruiseAlt},
    {"CLIMBFPM", &LegacyAircraftDefinition::ClimbFpm},
    {"MINRUNWAY", &LegacyAircraftDefinition::MinRunway},
    {"MAXPAYLOAD", &LegacyAircraftDefinition::MaxPayload},
    {"PAXSEATS", &LegacyAircraftDefinition::PaxSeats},
    {"JUMPSEATS", &LegacyAircraftDefinition::Jumpseats},
    {"COPILOT", &LegacyAircraftDefinition::Copilot},
    {"ATTENDANTS", &LegacyAircraftDefinition::Attendants},
};

const NumberKey DefinitionNumbers2[] = {
    {"MAXLANDINGWEIGHT", &LegacyAircraftDefinition::MaxLandingWeight},
    {"SERVICEAGL", &LegacyAircraftDefinition::ServiceAgl},
    {"MAXHEADWIND", &LegacyAircraftDefinition::MaxHeadwind},
};

const NumberKey DefinitionNumbers3[] = {
    {"FUELCAPACITY", &LegacyAircraftDefinition::FuelCapacity},
    {"FUELRESERVE", &LegacyAircraftDefinition::FuelReserve},
    {"CRUISEPPH", &LegacyAircraftDefinition::CruisePph},
    {"CLIMBPPH", &LegacyAircraftDefinition::ClimbPph},
    {"DESCENTPPH", &LegacyAircraftDefinition::DescentPph},
    {"IFE", &LegacyAircraftDefinition::Ife},
    {"GPWS", &LegacyAircraftDefinition::Gpws},
    {"LLINOP", &LegacyAircraftDefinition::LlInop},
    {"NOLOAD", &LegacyAircraftDefinition::NoLoad},
    {"NOLOADFUEL", &LegacyAircraftDefinition::NoLoadFuel},
    {"SIMLOAD", &LegacyAircraftDefinition::SimLoad},
    {"NOFO", &LegacyAircraftDefinition::NoFo},
    {"NOFA", &LegacyAircraftDefinition::NoFa},
};

// Kept apart from the number tables because these values go through YesNoWords: "Pressurized=1"
// matches no word and leaves the field at -1.
const NumberKey YesNoKeys[] = {
    {"PRESSURIZED", &LegacyAircraftDefinition::Pressurized},
    {"GRASSTAXI", &LegacyAircraftDefinition::GrassTaxi},
    {"HYDRAULIC", &LegacyAircraftDefinition::Hydraulic},
    {"RETRACTGEAR", &LegacyAircraftDefinition::RetractGear},
};

// Sets *hit only when it returns true; callers start with a null pointer and use it inside the
// matching branch.
bool Matches(const char* key, const NumberKey* keys, int n, const NumberKey** hit) {
    for (int i = 0; i < n; ++i) {
        if (std::strcmp(key, keys[i].key) == 0) {
            *hit = &keys[i];
            return true;
        }
    }
    return false;
}

// Steps over the separator and reads the next field upper-cased.
void NextField(int mode = 1) {
    SkipSeparator();
    ReadToken(mode);
}

int StationBound() {
    // Keeps station numbers inside the table of 301 entries: a simulator count of 12 gives 12,
    // while 0 or 500 gives 300.
    const int n = Aircraft.SimStationCount;
    return n > 0 && n < AircraftStationMax ? n : AircraftStationMax;
}

// A STATION line's number, kind and limit (and, for maps, its name) into a
// station table. 1 when the station was mapped.
int ReadStation(AircraftStation* table, bool withName) {
    NextField();
    // An empty field becomes 0, which the range check refuses, since stations count from 1 and
    // entry 0 stays unused.
    const int n = Reader.Token[0] ? TokenNumber() : 0;
    if (n < 1 || n > StationBound()) {
        BadLine("station out of range");
        return 0;
    }
    NextField();
    // Both kind and the fact that it was present must be saved now, because the next NextField
    // overwrites the token.
    const bool hasKind = Reader.Token[0] != '\0';
    const int kind = TokenNumber();
    NextField();
    if (!hasKind || !Reader.Token[0]) {
        BadLine("station without kind and limit");
        return 0;
    }
    // The table is touched only after kind and limit were both found, so a short line leaves an
    // earlier entry as it was. A repeated number overwrites its entry and still returns 1, so the
    // station count is one of accepted lines, not of distinct stations.
    AircraftStation& s = table[n];
    s.Kind = kind;
    s.Limit = TokenNumber();
    s.Mapped = 1;
    if (withName) {
        // Mode 0 rather than the upper-casing default, as for the other names.
        NextField(0);
        CopyToken(s.Name, StationNameSize);
    }
    return 1;
}

// A TANK line's word and value. 1 when the line counts (it has a word).
int ReadTank(AircraftTank* tanks) {
    NextField();
    if (!Reader.Token[0]) {
        BadLine("tank without a word");
        return 0;
    }
    // Starts at -1 because 0 is a real slot. "Tank=LeftAux,100" is looked up as LEFTAUX, gets slot
    // 4 and stores 100 there.
    int32_t slot = -1;
    MatchWord(TankWords, Count(TankWords), &slot);
    // Counted all the same: the count is of the file's lines.
    if (slot < 0) LogF("%s line %d: tank %s maps nothing", Where.path, Where.line, Reader.Token);
    NextField();
    if (slot >= 0) {
        tanks[slot].Value = TokenNumber();
        tanks[slot].Mapped = 1;
    }
    return 1;
}

// Adds one row to the table of speed callouts. Rows belong together when lines with the same group
// value follow each other.
void ReadSpeedCall() {
    LegacyAircraftConfig& a = Aircraft;
    // Set before the checks, so a line that is dropped further down sets it as well.
    a.CalloutReferenceSpeed = 80;
    NextField();
    if (!Reader.Token[0]) {
        BadLine("speed callout without a group");
        return;
    }
    const int value = TokenNumber();
    // Compares with the last group only: lines with the values 1, 1, 2, 1 make three groups, the
    // third again with Index 1.
    if (a.SpeedCallGroups == 0 || a.SpeedCalls[a.SpeedCallGroups - 1].Index != value) {
        // A ninth group has no room: its lines are dropped.
        if (a.SpeedCallGroups >= SpeedCallGroupMax) {
            BadLine("ninth speed callout group");
            return;
        }
        SpeedCallGroup& g = a.SpeedCalls[a.SpeedCallGroups++];
        g.Index = value;
        g.Rows = 0;
    }
    SpeedCallGroup& g = a.SpeedCalls[a.SpeedCallGroups - 1];
    // Rows beyond the group's 32 are dropped.
    if (g.Rows >= SpeedCallRowMax) {
        BadLine("speed callout row beyond 32");
        return;
    }
    // Collected in a local row first, so a line that ends early leaves no half-filled row and does
    // not advance Rows.
    int32_t row[5];
    for (int32_t& v : row) {
        NextField();
        if (!Reader.Token[0]) {
            BadLine("short speed callout row");
            return;
        }
        v = TokenNumber();
    }
    std::memcpy(g.Row[g.Rows++], row, sizeof row);
}

// Stores the value of one key. The key must be a copy and not Reader.Token itself, because the
// branches overwrite the token when they read their fields. A number key that appears twice keeps
// its later value.
void ReadDefinitionLine(const char* key) {
    LegacyAircraftDefinition& d = Aircraft.Def;
    const NumberKey* hit = nullptr;
    if (!std::strcmp(key, "TYPE")) {
        NextField();
        CopyToken(d.Type, sizeof d.Type);
        LogF("- Type: %s", d.Type);
    } else if (!std::strcmp(key, "NAME")) {
        NextField(0);
        CopyToken(d.Name, sizeof d.Name);
        LogF("- Name: %s", d.Name);
    } else if (!std::strcmp(key, "CONFIG")) {
        NextField();
        LogF("- Config: %s", Reader.Token);
        MatchWord(ConfigWords, Count(ConfigWords), &d.Config);
    } else if (!std::strcmp(key, "VOLUMECLASS")) {
        NextField();
        LogF("- Volclass: %s", Reader.Token);
        MatchWord(ClassWords, Count(ClassWords), &d.VolumeClass);
    } else if (Matches(key, DefinitionNumbers, Count(DefinitionNumbers), &hit)) {
        NextField();
        // The table entry picks the member of d to set; -> binds before .*, so the expression
        // needs no brackets.
        d.*hit->field = TokenNumber();
    } else if (!std::strcmp(key, "SEATBELTSWITCH")) {
        NextField();
        MatchWord(BeltWords, Count(BeltWords), &d.SeatBeltSwitch);
    } else if (Matches(key, YesNoKeys, Count(YesNoKeys), &hit)) {
        NextField();
        MatchWord(YesNoWords, Count(YesNoWords), &(d.*hit->field));
    } else if (Matches(key, DefinitionNumbers2, Count(DefinitionNumbers2), &hit)) {
        NextField();
        d.*hit->field = TokenNumber();
    } else if (!std::strcmp(key, "RELIABILITY")) {
        // The field counts tenths while WriteAircraft prints percent with one decimal, so 985
        // stands in the file as 98.5. This is the one key read with mode 2.
        NextField(2);
        d.Reliability = TokenNumber();
    } else if (!std::strcmp(key, "FUELTYPE")) {
        NextField();
        MatchWord(FuelWords, Count(FuelWords), &d.FuelType);
    } else if (Matches(key, DefinitionNumbers3, Count(DefinitionNumbers3), &hit)) {
        NextField();
        d.*hit->field = TokenNumber();
    } else if (!std::strcmp(key, "STATION")) {
        // ReadStation and ReadTank return 0 for a line they skip, so refused lines do not raise
        // the counts.
        Aircraft.StationCount += ReadStation(Aircraft.Stations, false);
    } else if (!std::strcmp(key, "TANK")) {
        Aircraft.TankLines += ReadTank(Aircraft.Tanks);
    } else if (!std::strcmp(key, "SPEEDCALL")) {
        ReadSpeedCall();
    }
}

void Path(char* out, const char* folder, const char* model, const char* atcId) {
    // A null or empty folder means the Aircraft folder. The base is joined without a separator, so
    // it must end in one: "B738" with id "N1" gives "B738_N1.cfg", and "B738.cfg" without an id.
    const char* base = folder && folder[0] ? folder : Folders.Aircraft;
    if (atcId && atcId[0]) std::snprintf(out, PathSize, "%s%s_%s.cfg", base, model, atcId);
    else std::snprintf(out, PathSize, "%s%s.cfg", base, model);
}

void MapPath(char* out, const char* mapName) {
    std::snprintf(out, PathSize, "%sMaps/%s.cfg", Folders.Aircraft, mapName);
}

// Everything but 1 and 2 comes out as Convertible, -1 included, so a caller that may hold an unset
// value has to test for it first.
const char* ConfigText(int config) { return config == 1 ? "Cargo" : config == 2 ? "Passenger" : "Convertible"; }
// Only 1 gives Yes; an unset -1 is written as No.
const char* YesNo(int v) { return v == 1 ? "Yes" : "No"; }

// Writes the mapped slots in slot order, whatever order the file had them in.
void WriteTankLines(FILE* fp, const AircraftTank* tanks) {
    for (int i = 0; i < AircraftTankMax; ++i)
        if (tanks[i].Mapped) std::fprintf(fp, "Tank=%s,%d\n", TankNames[i], tanks[i].Value);
}

// A flow per minute back as pounds per hour, without overflowing.
long long PerHour(int32_t perMinute) { return static_cast<long long>(perMinute) * 60; }

// The definition's own pounds an hour when the working flow was made from
// them by whole minutes (the Administrator's apply): 2500 stays 2500
// rather than coming back as 41 x 60.
long long FlowLine(const LegacyAircraftConfig& a, int32_t perHour, int32_t perMinute) {
    // The test for perHour >= 0 matters: -1 / 60 is 0 in integer division, so an unset value would
    // otherwise match a flow of 0 and be written as -1. When the flow was changed from 41 to 50,
    // 2500 / 60 no longer matches and 50 x 60 = 3000 is written.
    if (a.DefinitionRead == 1 && perHour >= 0 && perHour / 60 == perMinute) return perHour;
    return PerHour(perMinute);
}

// Ends a write. The stream's error flag is tested before the commit, so a write already known to
// have failed does not replace the existing file.
bool Finish(win::AtomicFile* f) {
    if (std::ferror(f->fp) || !win::CommitAtomic(f)) {
        // The abort is for a stream that is still held; a null fp means there is nothing left to
        // give up.
        if (f->fp) win::AbortAtomic(f);
        return false;
    }
    return true;
}

} // namespace

void ClearDefinition(LegacyAircraftDefinition* def) {
    // Empties Type and Name; the numbers become 0 here and get their -1 below.
    std::memset(def, 0, sizeof *def);
    // A new numeric member must be added to this list as well, or it stays 0 and passes for a
    // value the file has set.
    int32_t* numbers[] = {
        &def->Config,       &def->VolumeClass,      &def->CruiseSpeed,  &def->ClimbSpeed,   &def->DescentSpeed,
        &def->CruiseAlt,    &def->ClimbFpm,         &def->MinRunway,    &def->MaxPayload,   &def->PaxSeats,
        &def->Jumpseats,    &def->Copilot,          &def->Attendants,   &def->SeatBeltSwitch, &def->Pressurized,
        &def->GrassTaxi,    &def->Hydraulic,        &def->RetractGear,  &def->MaxLandingWeight, &def->ServiceAgl,
        &def->MaxHeadwind,  &def->Reliability,      &def->FuelType,     &def->FuelCapacity, &def->FuelReserve,
        &def->CruisePph,    &def->ClimbPph,         &def->DescentPph,   &def->Ife,          &def->Gpws,
        &def->LlInop,       &def->NoLoad,           &def->NoLoadFuel,   &def->SimLoad,      &def->NoFo,
        &def->NoFa,         &def->EmptyPayload,
    };
    for (int32_t* n : numbers) *n = -1;
}

int PlainFileName(const char* text) {
    // Null is allowed and gives 0, so callers can pass a name without testing it first.
    if (!text || !text[0]) return 0;
    if (!std::strcmp(text, ".") || !std::strcmp(text, "..")) return 0;
    return std::strpbrk(text, "/\\:") == nullptr;
}

void FolderNameOf(const char* path, char* out, int size) {
    if (!out || size <= 0) return;
    // Emptied before the early returns, so a null path or one without a separator gives "".
    out[0] = '\0';
    if (!path) return;
    const char* end = nullptr;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/') end = p;
    if (!end) return;
    const char* begin = path;
    // Looks for the separator before the last one. With a single separator begin stays at the
    // start: "B738/aircraft.cfg" gives "B738", and "C:\aircraft.cfg" gives "C:", which
    // PlainFileName then refuses.
    for (const char* p = path; p < end; ++p)
        if (*p == '\\' || *p == '/') begin = p + 1;
    const int n = static_cast<int>(end - begin);
    // The precision stops the copy at the last separator, and a name longer than the buffer is cut
    // to size - 1 characters.
    std::snprintf(out, static_cast<size_t>(size), "%.*s", n, begin);
}

int LoadAircraft(const char* model, const char* atcId, const char* folder) {
    char path[PathSize];
    // Names come from the simulator's variables: a separator would lead
    // outside the folder.
    if (!PlainFileName(model) || (atcId && atcId[0] && !PlainFileName(atcId))) {
        LogF("LoadAircraft refused a file name (%s %s)", model ? model : "", atcId ? atcId : "");
        return -1;
    }
    Path(path, folder, model, atcId);
    FILE* fp = win::OpenTextFile(path, nullptr, false);
    // The override is named after the simulator's folder and not after the model, so it can be
    // tried only when ConfigPath is known.
    if (!fp && Aircraft.ConfigPath[0]) {
        char simFolder[AircraftPathSize];
        FolderNameOf(Aircraft.ConfigPath, simFolder, sizeof simFolder);
        if (PlainFileName(simFolder)) {
            std::snprintf(path, sizeof path, "%sOverrides/%s.cfg", Folders.Aircraft, simFolder);
            fp = win::OpenTextFile(path, nullptr, false);
        }
    }
    if (!fp) {
        // The last try drops both the folder and the ATC id: it is the plain model file in the
        // Aircraft folder.
        Path(path, nullptr, model, nullptr);
        fp = win::OpenTextFile(path, nullptr, false);
    }
    if (!fp) {
        LogF("LoadAircraft not opened (%s)", path);
        return -1;
    }
    LegacyAircraftConfig& a = Aircraft;
    // Clearing waits until a file is open, so a load that finds nothing leaves the previous
    // definition and its tables in place.
    ClearDefinition(&a.Def);
    std::memset(a.Stations, 0, sizeof a.Stations);
    std::memset(a.Tanks, 0, sizeof a.Tanks);
    a.StationCount = a.TankLines = 0;
    for (SpeedCallGroup& g : a.SpeedCalls) {
        g.Index = -1;
        g.Rows = 0;
    }
    a.SpeedCallGroups = 0;
    LogF("- Opened: %s", path);
    Where.path = path;
    Where.line = 0;
    while (ReadLine(fp)) {
        // Counted before the key is looked for, so lines without a key count too and the logged
        // number fits the file.
        ++Where.line;
        if (!ReadKey()) continue;
        char key[TokenBufferSize];
        std::memcpy(key, Reader.Token, sizeof key);
        ReadDefinitionLine(key);
    }
    LogMessage("- Load Complete");
    std::fclose(fp);
    // Has to wait for the end of the file, since the keys may come in any order. Without a Copilot
    // line, class 2 (medium) and above give 1, tiny and small give 0; with no class either, it
    // stays -1.
    if (a.Def.Copilot == -1 && a.Def.VolumeClass != -1) a.Def.Copilot = a.Def.VolumeClass > 1 ? 1 : 0;
    return 1;
}

// Saves the working values as a definition that LoadAircraft can read. The model given becomes
// both the file name and the Type line.
int WriteAircraft(const char* model, const char* atcId, int withTables, const char* folder) {
    char path[PathSize];
    if (!PlainFileName(model) || (atcId && atcId[0] && !PlainFileName(atcId))) {
        LogF("WriteAircraft failed (%s)", model ? model : "");
        return -1;
    }
    Path(path, folder, model, atcId);
    win::AtomicFile f;
    if (!win::BeginAtomic(path, &f, "w")) {
        LogF("WriteAircraft failed (%s)", path);
        return -1;
    }
    const LegacyAircraftConfig& a = Aircraft;
    FILE* fp = f.fp;
    const char* name = a.Def.Name;
    // The simulator's title replaces a missing name, provided an ATC type is known; otherwise the
    // Name line stays empty.
    if (!name[0] && a.AtcType[0]) name = a.Title;
    static const char* const Classes[] = {"Tiny", "Small", "Medium", "Large", "Heavy"};
    const int config = a.ServiceKind;
    std::fprintf(fp, "Type=%s\n", model);
    // A name is one field of one line: the reader ends it at these.
    std::fprintf(fp, "Name=%.200s\n", name);
    // ServiceKind knows only cargo and passenger, so a definition marked convertible is recognised
    // by its own 0; otherwise the working kind is written.
    std::fprintf(fp, "Config=%s\n", ConfigText(a.Def.Config == 0 ? 0 : config));
    // A class outside the five names is written as Medium, which also keeps the index inside
    // Classes.
    std::fprintf(fp, "VolumeClass=%s\n", a.SizeClass >= 0 && a.SizeClass <= 4 ? Classes[a.SizeClass] : "Medium");
    const struct {
        const char* key;
        int32_t value;
    } first[] = {
        {"Copilot", a.Copilot},   {"MinRunway", a.MinRunway}, {"PAXSeats", a.PaxSeats},   {"Jumpseats", a.Jumpseats},
        {"Attendants", a.Attendants}, {"IFE", a.Ife},         {"GPWS", a.Gpws},           {"LLINOP", a.LlInop},
        {"NoLoad", a.NoLoad},     {"NoLoadFuel", a.NoLoadFuel}, {"SimLoad", a.SimLoad},   {"NoFO", a.NoFo},
        {"NoFA", a.NoFa},
    };
    // Values that are still -1, such as an unset Gpws, are written as they are and read back as
    // not set.
    for (const auto& n : first) std::fprintf(fp, "%s=%d\n", n.key, n.value);
    // A definition's own word goes back as it was; the set-up's 0 or 1
    // is "No" or "Yes", which every simulator reads alike ("FSX" would
    // turn the switch off under FS2004).
    int beltCode = a.SeatBeltSwitch == 1 ? 3 : 0;
    // The range check leaves out -1, so a definition without a belt line falls back on the
    // set-up's switch.
    if (a.DefinitionRead == 1 && a.Def.SeatBeltSwitch >= 0 && a.Def.SeatBeltSwitch <= 3) beltCode = a.Def.SeatBeltSwitch;
    const char* belt = beltCode == 1 ? "FSX" : beltCode == 2 ? "FS9" : beltCode == 3 ? "Yes" : "No";
    std::fprintf(fp, "SeatBeltSwitch=%s\n", belt);
    std::fprintf(fp, "Pressurized=%s\n", YesNo(a.Pressurized));
    std::fprintf(fp, "GrassTaxi=%s\n", YesNo(a.GrassTaxi));
    std::fprintf(fp, "Hydraulic=%s\n", YesNo(a.Hydraulic));
    std::fprintf(fp, "RetractGear=%s\n", YesNo(a.RetractGear));
    const struct {
        const char* key;
        int32_t value;
    } second[] = {
        {"MaxLandingWeight", a.MaxLandingWeight}, {"MaxPayload", a.MaxPayload},   {"ServiceAGL", a.ServiceAgl},
        {"MaxHeadwind", a.MaxHeadwind},           {"CruiseAlt", a.CruiseAlt},     {"CruiseSpeed", a.CruiseSpeed},
        {"ClimbSpeed", a.ClimbSpeed},             {"DescentSpeed", a.DescentSpeed}, {"ClimbFPM", a.ClimbFpm},
    };
    for (const auto& n : second) std::fprintf(fp, "%s=%d\n", n.key, n.value);
    // FailureThreshold is in tenths of a percent: the default of 1000 is written as 100.0.
    std::fprintf(fp, "Reliability=%3.1f\n", a.FailureThreshold / 10.0);
    // The file has two words, so every type other than 67 becomes Avgas.
    std::fprintf(fp, "FuelType=%s\n", a.FuelType == 67 ? "Jet" : "Avgas");
    std::fprintf(fp, "FuelCapacity=%d\n", a.FuelCapacity);
    std::fprintf(fp, "FuelReserve=%d\n", a.FuelReserve);
    std::fprintf(fp, "CruisePPH=%lld\n", FlowLine(a, a.Def.CruisePph, a.CruiseFlow));
    std::fprintf(fp, "ClimbPPH=%lld\n", FlowLine(a, a.Def.ClimbPph, a.ClimbFlow));
    std::fprintf(fp, "DescentPPH=%lld\n", FlowLine(a, a.Def.DescentPph, a.DescentFlow));
    if (withTables == 1) {
        WriteTankLines(fp, a.Tanks);
        for (int n = 1; n <= AircraftStationMax; ++n)
            if (a.Stations[n].Mapped) std::fprintf(fp, "Station=%d,%d,%d\n", n, a.Stations[n].Kind, a.Stations[n].Limit);
        // Each row repeats its group's value at the start of the line, and keeping the groups in
        // order lets ReadSpeedCall put them together again.
        for (int g = 0; g < a.SpeedCallGroups && g < SpeedCallGroupMax; ++g) {
            const SpeedCallGroup& s = a.SpeedCalls[g];
            for (int r = 0; r < s.Rows && r < SpeedCallRowMax; ++r)
                std::fprintf(fp, "Speedcall=%d,%d,%d,%d,%d,%d\n", s.Index, s.Row[r][0], s.Row[r][1], s.Row[r][2],
                             s.Row[r][3], s.Row[r][4]);
        }
    }
    // Success is reported only after the commit, since an error may show up as late as that.
    if (!Finish(&f)) {
        LogF("WriteAircraft failed (%s)", path);
        return -1;
    }
    return 1;
}

int LoadMapping(const char* mapName, int checkType) {
    if (!PlainFileName(mapName)) return -1;
    char path[PathSize];
    MapPath(path, mapName);
    // Opened before Map is touched, so a missing file leaves the map read earlier.
    FILE* fp = win::OpenTextFile(path, nullptr, false);
    if (!fp) return -1;
    LegacyLoadMap& m = Map;
    std::memset(&m, 0, sizeof m);
    // The values of a map read before would otherwise pass for this one's.
    m.Config = m.EmptyPayload = -1;
    m.NoGpws = m.NoFo = m.PaxSeats = m.Jumpseats = m.Attendants = m.NoLoad = m.NoLoadFuel = m.SimLoad = m.NoFa = -1;
    LogF("- Opened: %s", path);
    struct MapKey {
        const char* key;
        int32_t LegacyLoadMap::*field;
    };
    static const MapKey MapNumbers[] = {
        {"EMPTYPAYLOAD", &LegacyLoadMap::EmptyPayload}, {"NOGPWS", &LegacyLoadMap::NoGpws},
        {"NOFO", &LegacyLoadMap::NoFo},                 {"PAXSEATS", &LegacyLoadMap::PaxSeats},
        {"JUMPSEATS", &LegacyLoadMap::Jumpseats},       {"ATTENDANTS", &LegacyLoadMap::Attendants},
        {"NOLOAD", &LegacyLoadMap::NoLoad},             {"NOLOADFUEL", &LegacyLoadMap::NoLoadFuel},
        {"SIMLOAD", &LegacyLoadMap::SimLoad},           {"NOFA", &LegacyLoadMap::NoFa},
    };
    Where.path = path;
    Where.line = 0;
    while (ReadLine(fp)) {
        ++Where.line;
        if (!ReadKey()) continue;
        char key[TokenBufferSize];
        std::memcpy(key, Reader.Token, sizeof key);
        if (!std::strcmp(key, "TYPE")) {
            NextField();
            LogF("- Type: %s", Reader.Token);
            // Both sides went through the upper-casing NextField, so case makes no difference
            // here. By now Map has been cleared, so after a -2 the earlier map is gone.
            if (checkType && std::strcmp(Aircraft.Def.Type, Reader.Token) != 0) {
                LogF("- Did not match %s", Aircraft.Def.Type);
                std::fclose(fp);
                return -2;
            }
            CopyToken(m.Type, sizeof m.Type);
        } else if (!std::strcmp(key, "NAME")) {
            NextField(0);
            CopyToken(m.Name, sizeof m.Name);
            LogF("- Name: %s", m.Name);
        } else if (!std::strcmp(key, "CONFIG")) {
            NextField();
            MatchWord(ConfigWords, Count(ConfigWords), &m.Config);
        } else if (!std::strcmp(key, "STATION")) {
            // Shares ReadStation with the definition, so the simulator's station count limits a
            // map's stations as well.
            m.StationCount += ReadStation(m.Stations, true);
        } else if (!std::strcmp(key, "TANK")) {
            m.TankLines += ReadTank(m.Tanks);
        } else {
            // Reached after the text and table keys have been ruled out; a key that is not in the
            // list changes nothing.
            for (const MapKey& k : MapNumbers) {
                if (!std::strcmp(key, k.key)) {
                    NextField();
                    m.*k.field = TokenNumber();
                    break;
                }
            }
        }
    }
    LogMessage("- Load Complete");
    std::fclose(fp);
    return 1;
}

// Writes Map as it stands, under the given name. A name that is no plain file name gives -2, the
// same result as a file that cannot be created.
int WriteMapping(const char* mapName, int overwrite) {
    if (!PlainFileName(mapName)) return -2;
    char path[PathSize];
    MapPath(path, mapName);
    // Tested before the atomic write begins, so a refused overwrite leaves the existing map alone.
    if (overwrite == 0 && win::FileExists(path)) return -1;
    win::AtomicFile f;
    if (!win::BeginAtomic(path, &f, "w")) return -2;
    const LegacyLoadMap& m = Map;
    FILE* fp = f.fp;
    std::fprintf(fp, "Type=%s\n", m.Type);
    std::fprintf(fp, "Name=%s\n", m.Name);
    std::fprintf(fp, "EmptyPayload=%d\n", m.EmptyPayload);
    // Left out when unset, because ConfigText would turn -1 into Convertible and the next load
    // would take that for a real setting.
    if (m.Config != -1) std::fprintf(fp, "Config=%s\n", ConfigText(m.Config));
    if (m.PaxSeats != -1) std::fprintf(fp, "PAXSeats=%d\n", m.PaxSeats);
    if (m.Jumpseats != -1) std::fprintf(fp, "Jumpseats=%d\n", m.Jumpseats);
    if (m.Attendants != -1) std::fprintf(fp, "Attendants=%d\n", m.Attendants);
    const struct {
        const char* key;
        int32_t value;
    } flags[] = {{"NoGPWS", m.NoGpws}, {"NoFO", m.NoFo},         {"NoFA", m.NoFa},
                 {"NoLoad", m.NoLoad}, {"NoLoadFuel", m.NoLoadFuel}, {"SimLoad", m.SimLoad}};
    // Unlike the seat counts above, these are written even at -1, which LoadMapping reads back as
    // not set.
    for (const auto& n : flags) std::fprintf(fp, "%s=%d\n", n.key, n.value);
    WriteTankLines(fp, m.Tanks);
    // The station's name goes last on its line, where ReadStation expects it after number, kind
    // and limit.
    for (int n = 1; n <= AircraftStationMax; ++n)
        if (m.Stations[n].Mapped)
            std::fprintf(fp, "Station=%d,%d,%d,%s\n", n, m.Stations[n].Kind, m.Stations[n].Limit, m.Stations[n].Name);
    if (!Finish(&f)) return -2;
    return 1;
}

} // namespace legacy
