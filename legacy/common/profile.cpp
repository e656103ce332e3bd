// The pilot profile (profile.cfg, first made from base.cfg), the order of
// the configuration load, and the lookups on the pilot table.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "legacy/common/config.h"
#include "legacy/common/linereader.h"
#include "legacy/common/log.h"
#include "legacy/common/optionkeys.h"
#include "platform/win/files.h"
#include "platform/win/textfile.h"

namespace legacy {

namespace {

// Turns the lines of a profile file into the shared Profile, Pilots and Folders tables, and writes
// those tables back out as KEY=value lines. LoadCfg drives it: it picks profile.cfg or base.cfg,
// ReadProfile feeds each keyed line to ReadProfileLine, and WriteCfg makes profile.cfg when none
// exists. The line helpers all share the one Reader token, which the next read replaces, so a
// value has to be copied or converted before reading on. FindPilot and GetPilotName then search
// the pilot table, while WeightClass and RatingAllows are plain rules that touch no shared state.
struct IntKey {
    const char* key;
    int32_t LegacyProfile::*field;
};

// The plain integer keys, read upper-cased and stored without a log line.
const IntKey IntKeys[] = {
    {"BACKGROUND", &LegacyProfile::Background},
    {"SECSPERTON", &LegacyProfile::SecsPerTon},
    {"SEAPLANES", &LegacyProfile::Seaplanes},
    {"NOLOAD", &LegacyProfile::NoLoad},
    {"NOLOADFUEL", &LegacyProfile::NoLoadFuel},
    {"SIMLOAD", &LegacyProfile::SimLoad},
    {"REQUIREGATE", &LegacyProfile::RequireGate},
    {"NOFO", &LegacyProfile::NoFo},
    {"NOFA", &LegacyProfile::NoFa},
    {"PAXPROMPT", &LegacyProfile::PaxPrompt},
    {"NOWARNING", &LegacyProfile::NoWarning},
    {"ENABLEGPWS", &LegacyProfile::EnableGpws},
    {"WEIGHT", &LegacyProfile::Weight},
    {"DISTANCE", &LegacyProfile::Distance},
    {"VISIBILITY", &LegacyProfile::Visibility},
    {"SPEED", &LegacyProfile::Speed},
    {"LIQUID", &LegacyProfile::Liquid},
    {"ALTITUDE", &LegacyProfile::Altitude},
    {"MINSECSPERITEM", &LegacyProfile::MinSecsPerItem},
    {"MAXHEADWIND", &LegacyProfile::MaxHeadwind},
    {"FAILUREPCT", &LegacyProfile::FailurePct},
    {"CABINPCT", &LegacyProfile::CabinPct},
    {"BIRDSTRIKEPCT", &LegacyProfile::BirdStrikePct},
    {"BLOWNTIREPCT", &LegacyProfile::BlownTirePct},
    {"CARGOSHIFTPCT", &LegacyProfile::CargoShiftPct},
    {"SHOWFAULT", &LegacyProfile::ShowFault},
    {"DEBUGMODE", &LegacyProfile::DebugMode},
};

// Fields come in the order WriteCfg prints them: number, name, current flag, then the five
// optional numbers. With the table full the line is dropped before anything is stored, so a
// current flag on it has no effect either.
void ReadPilotLine() {
    ReadToken(1);
    if (Pilots.Count >= PilotMax) return;
    LegacyPilot& p = Pilots.Pilots[Pilots.Count];
    p.Number = TokenNumber();
    SkipSeparator();
    ReadToken(0);
    CopyToken(p.Name, PilotNameSize);
    LogF("- Pilot: %s", p.Name);
    SkipSeparator();
    ReadToken(0);
    // Number and Name must already be in the entry here, because GetPilotName finds the current
    // pilot by searching the table. If several lines carry the flag, the last one read wins.
    if (TokenNumber() != 0) {
        Pilots.CurrentNumber = p.Number;
        GetPilotName();
    }
    // Defaults for a short line. The loop below stops at the first empty field, so
    // PILOT=7,Test,1,5 sets Spare to 5 and leaves the other four as set here. A Rating of 15 falls
    // outside the ranges RatingAllows restricts, so it permits every engine type and count.
    p.Spare = 0;
    p.Date = 19820101;
    p.Rating = 15;
    p.RolePref = 3;
    p.Spare2 = 3;
    int32_t* fields[] = {&p.Spare, &p.Date, &p.Rating, &p.RolePref, &p.Spare2};
    for (int32_t* f : fields) {
        SkipSeparator();
        ReadToken(0);
        if (Reader.Token[0] == '\0') break;
        *f = TokenNumber();
    }
    // Counted only once the entry is filled; GetPilotName relies on this by looking one entry past
    // the count.
    ++Pilots.Count;
}

// The code is copied out first because reading the flag overwrites the token. A full list only
// stops the code from being listed: a line flagged as current still sets CurrentAirline.
void ReadAirlineLine() {
    char code[AirlineCodeSize];
    ReadToken(0);
    CopyToken(code, sizeof code);
    LogF("- Airline: %s", code);
    if (Profile.AirlineCount < AirlineListMax) {
        std::memcpy(Profile.Airlines[Profile.AirlineCount++], code, sizeof code);
    }
    SkipSeparator();
    ReadToken(1);
    if (Reader.Token[0] != '\0' && TokenNumber() != 0) {
        std::memcpy(Profile.CurrentAirline, code, sizeof code);
        LogF("- Current: %s", code);
    }
}

// The integer table is tried first and ends the call on a match, then the keys that need their own
// parsing; whatever is left goes to ReadOptionKey. The key must be the caller's own copy, not
// Reader.Token, since reading the value replaces the token while key is still being compared.
void ReadProfileLine(const char* key) {
    for (const IntKey& k : IntKeys) {
        if (std::strcmp(key, k.key) == 0) {
            SkipSeparator();
            ReadToken(1);
            Profile.*k.field = TokenNumber();
            return;
        }
    }
    if (!std::strcmp(key, "LOGROOT")) {
        SkipSeparator();
        ReadValue(0);
        CopyToken(Folders.Data, FolderSize);
        LogF("- Logroot: %s", Folders.Data);
    } else if (!std::strcmp(key, "FONT")) {
        SkipSeparator();
        ReadValue(0);
        CopyToken(Profile.Font, ProfileTextSize);
        LogF("- Font: %s", Profile.Font);
    } else if (!std::strcmp(key, "DISPATCHER")) {
        SkipSeparator();
        ReadValue(0);
        LogF("- Disp: %s", Reader.Token);
        if (Profile.DispatcherCount < DispatcherMax) {
            CopyToken(Profile.Dispatchers[Profile.DispatcherCount++], DispatcherNameSize);
        }
    } else if (!std::strcmp(key, "AIRLINE")) {
        SkipSeparator();
        ReadAirlineLine();
    } else if (!std::strcmp(key, "PILOT")) {
        SkipSeparator();
        ReadPilotLine();
    } else if (!std::strcmp(key, "BACKUP")) {
        SkipSeparator();
        ReadValue(0);
        CopyToken(Folders.Backup, FolderSize);
    } else if (!std::strcmp(key, "METARTYPE")) {
        SkipSeparator();
        ReadToken(0);
        CopyToken(Profile.MetarType, ProfileTextSize);
        LogF("- MetarType: %s", Profile.MetarType);
    } else if (!std::strcmp(key, "METARDATA")) {
        SkipSeparator();
        ReadValue(0);
        CopyToken(Profile.MetarData, ProfileTextSize);
        LogF("- MetarData: %s", Profile.MetarData);
    } else if (!std::strcmp(key, "METARFORMAT")) {
        SkipSeparator();
        ReadToken(0);
        Profile.MetarFormat = TokenNumber();
        LogF("- MetarFormat=%d", Profile.MetarFormat);
    } else if (!std::strcmp(key, "METARSOURCE")) {
        SkipSeparator();
        ReadToken(0);
        Profile.MetarSource = TokenNumber();
        LogF("- MetarSource=%d", Profile.MetarSource);
    } else if (!std::strcmp(key, "METARSHOW")) {
        SkipSeparator();
        ReadToken(0);
        Profile.MetarShow = TokenNumber();
    } else if (!std::strcmp(key, "PRELOADPCT")) {
        // All five entries are assigned on every such line, so a shorter line does not keep the
        // earlier values of the rest.
        for (int i = 0; i < 5; ++i) {
            SkipSeparator();
            ReadToken(1);
            Profile.PreloadPct[i] = TokenNumber();
        }
    } else if (!std::strncmp(key, "PAXTIMING", 9) && key[9] >= '1' && key[9] <= '5' && key[10] == '\0') {
        // The digit picks the row, counted from 1 in the file and from 0 in memory: PAXTIMING3
        // fills PaxTiming[2]. The second number is optional, and when it is absent row[1] keeps
        // its value.
        int32_t* row = Profile.PaxTiming[key[9] - '1'];
        SkipSeparator();
        ReadToken(1);
        row[0] = TokenNumber();
        SkipSeparator();
        ReadToken(1);
        if (Reader.Token[0] != '\0') row[1] = TokenNumber();
    } else {
        ReadOptionKey(key, 1);
    }
}

// A text line of the profile: cut so that it stays one line for the reader
// (255 characters with its line end); a longer one would be read back as
// two, the tail as a line of its own.
void WriteText(FILE* fp, const char* key, const char* value) {
    // Key, equals sign, value and line end together come to at most LineMax characters. If the key
    // alone used up the room, the precision becomes 0 and an empty value is written; a negative
    // precision would count as none and print the whole value.
    const int room = LineMax - 1 - static_cast<int>(std::strlen(key)) - 1;
    std::fprintf(fp, "%s=%.*s\n", key, room > 0 ? room : 0, value);
}

// Folder and name are joined without a separator, so Folders.Config has to end with one. A null
// name gives the folder alone.
void ConfigPath(char* out, size_t size, const char* fileName) {
    std::snprintf(out, size, "%s%s", Folders.Config, fileName ? fileName : "");
}

} // namespace

// Returns 1 when read, -1 when the file could not be opened, and -2 when it is refused or holds no
// keyed line; LoadCfg falls back to the template only on -2. Pilots and airlines start empty on
// each call, but dispatchers do not, and a setting whose key is absent keeps its value in memory.
int ReadProfile(const char* fileName) {
    Pilots.Count = 0;
    Profile.AirlineCount = 0;
    char path[FolderSize + 64];
    ConfigPath(path, sizeof path, fileName);
    win::FileRefusal why{};
    FILE* fp = win::OpenTextFile(path, &why);
    if (!fp) {
        if (why.Refused) {
            LogF("%s not read: %s (%s); it is left as it is", fileName, why.Reason, why.HostPath);
            return -2;
        }
        LogF("Base CFG not found (%s)", path);
        return -1;
    }
    LogF("- Opened: %s", path);
    int keyed = 0;
    while (ReadLine(fp)) {
        if (!ReadKey()) continue;
        // ReadProfileLine reads further tokens into the same buffer, so the key needs its own
        // storage.
        char key[TokenBufferSize];
        std::memcpy(key, Reader.Token, sizeof key);
        ReadProfileLine(key);
        ++keyed;
    }
    LogMessage("- Load Complete");
    std::fclose(fp);
    if (keyed == 0) {
        // Not one line of it read: it is kept as it is, never replaced.
        win::RefuseFile(path, "no profile line could be read in it", &why);
        LogF("%s not read: %s (%s); it is left as it is", fileName, why.Reason, why.HostPath);
        Pilots.Count = 0;
        Profile.AirlineCount = 0;
        Profile.DispatcherCount = 0;
        return -2;
    }
    win::AcceptFile(path);
    Profile.ProfileRead = 1;
    return 1;
}

// Returns 1 once the new file is committed, -1 otherwise. A new integer setting has to be added
// both to the table here and to IntKeys, or it will not survive a write and a read.
int WriteCfg(const char* fileName) {
    char path[FolderSize + 64];
    ConfigPath(path, sizeof path, fileName);
    win::AtomicFile f;
    if (!win::BeginAtomic(path, &f, "w")) {
        LogF("Base CFG not written (%s)", path);
        return -1;
    }
    FILE* fp = f.fp;
    const LegacyProfile& p = Profile;
    WriteText(fp, "LOGROOT", Folders.Data);
    WriteText(fp, "BACKUP", Folders.Backup);
    const struct {
        const char* key;
        int32_t value;
    } numbers[] = {
        {"BACKGROUND", p.Background},       {"SECSPERTON", p.SecsPerTon},   {"SEAPLANES", p.Seaplanes},
        {"MINSECSPERITEM", p.MinSecsPerItem}, {"MAXHEADWIND", p.MaxHeadwind}, {"FAILUREPCT", p.FailurePct},
        {"BIRDSTRIKEPCT", p.BirdStrikePct}, {"BLOWNTIREPCT", p.BlownTirePct}, {"CARGOSHIFTPCT", p.CargoShiftPct},
        {"CABINPCT", p.CabinPct},           {"SHOWFAULT", p.ShowFault},     {"REQUIREGATE", p.RequireGate},
        {"ENABLEGPWS", p.EnableGpws},       {"NOWARNING", p.NoWarning},     {"WEIGHT", p.Weight},
        {"DISTANCE", p.Distance},           {"SPEED", p.Speed},             {"VISIBILITY", p.Visibility},
        {"LIQUID", p.Liquid},               {"ALTITUDE", p.Altitude},       {"NOLOAD", p.NoLoad},
        {"NOLOADFUEL", p.NoLoadFuel},       {"SIMLOAD", p.SimLoad},         {"NOFO", p.NoFo},
        {"NOFA", p.NoFa},
    };
    for (const auto& n : numbers) std::fprintf(fp, "%s=%d\n", n.key, n.value);
    for (int i = 0; i < 5; ++i) std::fprintf(fp, "PAXTIMING%d=%d,%d\n", i + 1, p.PaxTiming[i][0], p.PaxTiming[i][1]);
    std::fprintf(fp, "PAXPROMPT=%d\n", p.PaxPrompt);
    WriteText(fp, "METARTYPE", p.MetarType);
    WriteText(fp, "METARDATA", p.MetarData);
    std::fprintf(fp, "METARFORMAT=%d\n", p.MetarFormat);
    std::fprintf(fp, "METARSOURCE=%d\n", p.MetarSource);
    std::fprintf(fp, "METARSHOW=%d\n", p.MetarShow);
    // An empty font writes no line, so reading the file back leaves Profile.Font untouched.
    if (p.Font[0]) WriteText(fp, "FONT", p.Font);
    std::fprintf(fp, "PRELOADPCT=%d,%d,%d,%d,%d\n", p.PreloadPct[0], p.PreloadPct[1], p.PreloadPct[2], p.PreloadPct[3],
                 p.PreloadPct[4]);
    if (p.DebugMode != 0) std::fprintf(fp, "DEBUGMODE=%d\n", p.DebugMode);

    // An empty pilot table gets one placeholder entry, numbered 1 and made current. This changes
    // the table in memory as well as the file, so a current pilot exists afterwards.
    if (Pilots.Count == 0) {
        LegacyPilot& first = Pilots.Pilots[0];
        first = LegacyPilot{};
        first.Number = 1;
        std::snprintf(first.Name, sizeof first.Name, "%s", PlaceholderPilot);
        Pilots.Count = 1;
        Pilots.CurrentNumber = 1;
        std::snprintf(Pilots.CurrentName, sizeof Pilots.CurrentName, "%s", first.Name);
    }
    for (int i = 0; i < Pilots.Count && i < PilotMax; ++i) {
        const LegacyPilot& q = Pilots.Pilots[i];
        std::fprintf(fp, "PILOT=%d,%s,%d,%d,%d,%d,%d,%d\n", q.Number, q.Name, q.Number == Pilots.CurrentNumber ? 1 : 0,
                     q.Spare, q.Date, q.Rating, q.RolePref, q.Spare2);
    }
    for (int i = 0; i < Profile.AirlineCount && i < AirlineListMax; ++i) {
        const char* code = Profile.Airlines[i];
        if (!code[0]) continue;
        // The current flag is worked out from CurrentAirline, ignoring case, and is not stored
        // with the list.
        std::fprintf(fp, "AIRLINE=%s,%d\n", code, strcasecmp(code, Profile.CurrentAirline) == 0 ? 1 : 0);
    }
    // The stream error is tested first, so output that failed part way is never committed. The
    // abort runs only while f.fp is still set.
    if (std::ferror(fp) || !win::CommitAtomic(&f)) {
        if (f.fp) win::AbortAtomic(&f);
        LogF("Base CFG not written (%s)", path);
        return -1;
    }
    return 1;
}

// When profile.cfg does not exist, base.cfg is read and profile.cfg is written from memory
// whatever that read returned, so a missing template still yields a file with the values in
// memory, while the result stays -1. LoadOptions runs last on every path.
int LoadCfg() {
    // Each load reads the dispatchers again; start the list afresh so they
    // are not listed twice.
    Profile.DispatcherCount = 0;
    char path[FolderSize + 64];
    ConfigPath(path, sizeof path, "profile.cfg");
    int result;
    if (win::FileExists(path) == 1) {
        result = ReadProfile("profile.cfg");
        // The pilot's file could not be read: the template serves in memory
        // and the file stays as it is.
        if (result == -2 && ReadProfile("base.cfg") == 1) result = 1;
    } else {
        result = ReadProfile("base.cfg");
        WriteCfg("profile.cfg");
    }
    LoadOptions();
    return result;
}

// Gives the index into Pilots.Pilots, not the pilot number, or -1. With duplicate numbers the
// first entry is found.
int FindPilot(int pilotNumber) {
    for (int i = 0; i < Pilots.Count && i < PilotMax; ++i) {
        if (Pilots.Pilots[i].Number == pilotNumber) return i;
    }
    return -1;
}

// Copies the name of the pilot whose number is CurrentNumber. The name is cleared first, so it
// stays empty when no entry matches.
void GetPilotName() {
    Pilots.CurrentName[0] = '\0';
    // Up to the entry at the count too: the pilot being read is not yet
    // counted.
    const int last = Pilots.Count < PilotMax ? Pilots.Count : PilotMax - 1;
    for (int i = 0; i <= last; ++i) {
        if (Pilots.Pilots[i].Number == Pilots.CurrentNumber) {
            std::memcpy(Pilots.CurrentName, Pilots.Pilots[i].Name, PilotNameSize);
            Pilots.CurrentName[PilotNameSize - 1] = '\0';
            return;
        }
    }
}

int NextIndex(int n) { return n + 1; }
// Neither step wraps or clamps: 0 gives -1, so the caller checks the range.
int PrevIndex(int n) { return n - 1; }

// Each limit belongs to the higher class, so 29999 gives 1 and 30000 gives 2. The tests must run
// from the largest down, as the first match returns.
int WeightClass(int pounds) {
    if (pounds >= 180000) return 4;
    if (pounds >= 90000) return 3;
    if (pounds >= 30000) return 2;
    if (pounds >= 5000) return 1;
    return 0;
}

// Rating 1 needs engine type 2 with at most one engine, 2 and 3 need type 2 with any count, and 4
// to 7 accept anything but type 1. All other ratings, including 0 and negative ones, are
// unrestricted.
int RatingAllows(int rating, int engineType, int engineCount) {
    if (rating == 1) return engineType == 2 && engineCount <= 1;
    if (rating == 2 || rating == 3) return engineType == 2;
    if (rating >= 4 && rating <= 7) return engineType != 1;
    return 1;
}

} // namespace legacy
