/*
 * Reads a profile such as profile.cfg or base.cfg into the global Profile, Pilots, Options,
 * Folders and Sim records, and writes it back from them. ReadProfile clears the lists and hands
 * each keyed line to OnProfileKey, which looks the key up in three tables and then in a chain of
 * special cases. The field readers share one cursor and one token buffer in Reader, so a token
 * must be used or copied before the next read. WriteCfg emits the lines in an order the reader
 * depends on, and fills in missing defaults in memory as it goes.
 */
#include "engine/core/profile.h"
#include "engine/core/usernotice.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/weather.h"
#include "engine/state/simkind.h"
#include "platform/win/files.h"
#include "platform/win/textfile.h"
#include "platform/win/saturate.h"

// WriteCfg puts these ten in place of a short dispatcher list. Its loop there counts to 10, so the
// array size and that number belong together.
const char* const BuiltinDispatchers[10] = {
    "A. MERCER", "B. OKAFOR", "C. LINDQVIST", "D. RAMIREZ", "E. THORNTON",
    "F. NAKAMURA", "G. PETROVA", "H. DUBOIS", "K. ASANTE", "L. MORROW",
};
const char DefaultPilotName[] = "New Captain";

namespace {

const char WebSiteLine[] = "; Documentation and updates: https://www.skyhollow-sim.example/\n";

// --- field reads --------------------------------------------------------

// A number by the standard decimal conversion; out-of-range texts saturate
// instead of overflowing.
int ToInt(const char* text) {
    errno = 0;
    // Text without a leading number gives 0, and 12abc gives 12. The two limits below matter where
    // long is wider than int; elsewhere strtol already stops at the same bounds.
    long v = std::strtol(text, nullptr, 10);
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return static_cast<int>(v);
}

// Leaves the text it read in Reader.Token, and OnProfileKey relies on that to echo the EchoText
// keys.
int ReadNumber() {
    ReadToken(RT_UPPER);
    return ToInt(Reader.Token);
}

// Steps over the ',' ':' or '=' that ended the last field; false when the
// line ended there instead (the next element is missing).
bool NextField() {
    // The range test comes first because Position indexes Line directly. When there is no
    // separator, the cursor does not move.
    const int pos = Reader.Position;
    if (pos < 0 || pos >= static_cast<int>(sizeof Reader.Line)) return false;
    const char c = Reader.Line[pos];
    if (c != ',' && c != ':' && c != '=') return false;
    ++Reader.Position;
    return true;
}

// The next element of a list, or an empty token when it is missing.
bool ReadNextNumber(int* out) {
    // The target is written only when an element was read, so callers preset it and a missing
    // element keeps that preset. In 1,,5 the second element is empty and yields false.
    if (!NextField()) {
        // Clears the previous field's text, which a caller could otherwise take for this one.
        Reader.Token[0] = '\0';
        return false;
    }
    ReadToken(RT_UPPER);
    if (!Reader.Token[0]) return false;
    *out = ToInt(Reader.Token);
    return true;
}

// ReadProfile sets DontDisplayConfig after a successful read, so later reads in the same run do
// not echo their values again.
bool Echoing() { return Options.DontDisplayConfig == 0; }

void MarkLoaded() { Folders.ConfigLoaded = 1; }

// A folder value: kept with a trailing "\"; an empty value leaves the
// earlier folder in place, since an empty one would point at the drive.
bool ReadFolder(char* dest, int size, int width) {
    ReadValue(0);
    if (!Reader.Token[0]) return false;
    char value[260];
    // The smaller of the caller's width and the local buffer applies, so a width of 261 is cut to
    // 260 here.
    scpy(value, width < static_cast<int>(sizeof value) ? width : static_cast<int>(sizeof value), Reader.Token);
    scpy(dest, size, value);
    AddTrailingBackslash(dest, size);
    // True only when the folder was replaced. FSROOT uses this to decide whether the two dependent
    // folders follow.
    return true;
}

// --- the simple number keys --------------------------------------------

enum EchoForm { EchoNone, EchoNumber, EchoText };

// One plain integer key: where its value goes, how it is logged and whether it is limited.
// OnProfileKey treats all entries alike, apart from BACKGROUND, which also marks the configuration
// as loaded.
struct NumberKey {
    const char* key;
    int* field;
    // Must hold %d for EchoNumber and %s for EchoText, because the form alone decides which
    // argument LogF gets. It may be null only with EchoNone.
    const char* echo;
    EchoForm form;
    // Affects only the item total that ReadProfile logs, not whether the value is kept.
    bool counted;
    // Both 0 means no limit. A key whose only permitted value is 0 cannot be expressed this way.
    int low, high;
};

// Keys are compared exactly as spelled here. Two spellings may share a field, as DISABLESTD and
// DISABLE_STD do; if both occur in a file, the later line wins.
const NumberKey NumberKeys[] = {
    {"BACKGROUND", &Profile.Background, "Background: %d", EchoNumber, true, 0, 0},
    {"METARSOURCE", &Profile.MetarSource, "MetarSource=%d", EchoNumber, true, 0, 0},
    {"METARSHOW", &Profile.MetarShow, "MetarShow=%d", EchoNumber, true, 0, 0},
    {"METARSTALE", &Profile.MetarStale, "MetarStale=%d", EchoNumber, true, 0, 48},
    {"HAZARDBRAKES", &Profile.HazardBrakes, "HazardBrakes=%d", EchoNumber, true, 0, 0},
    {"HAZARDCB", &Profile.HazardCB, "HazardCB=%d", EchoNumber, true, 0, 0},
    {"HAZARDDEICE", &Profile.HazardDeIce, "HazardDeIce=%d", EchoNumber, true, 0, 0},
    {"DEICETIME", &Profile.DeIceTime, "DeIceTime=%d", EchoNumber, true, 0, 0},
    {"HAZARDICE", &Profile.HazardIce, "HazardIce=%d", EchoNumber, true, 0, 0},
    {"HAZARDRWY", &Profile.HazardRwy, "HazardRwy=%d", EchoNumber, true, 0, 0},
    {"NOMISSIONS", &Options.DisableContracts, "NoMissions=%d", EchoNumber, false, 0, 0},
    {"SECSPERTON", &Profile.SecsPerTon, "SecsPerTon=%d", EchoNumber, true, 0, 0},
    {"NOLOAD", &Profile.NoLoad, "NoLoad=%d", EchoNumber, true, 0, 0},
    {"NOLOADFUEL", &Profile.NoLoadFuel, "NoLoadFuel=%d", EchoNumber, true, 0, 0},
    {"SIMLOAD", &Profile.SimLoad, "SimLoad=%d", EchoNumber, true, 0, 0},
    {"REQUIREGATE", &Profile.RequireGate, "RequireGates=%d", EchoNumber, true, 0, 0},
    {"NOFO", &Profile.NoFo, "NoFO=%d", EchoNumber, true, 0, 0},
    {"NOFA", &Profile.NoFa, "NoFA=%d", EchoNumber, true, 0, 0},
    {"PAXPROMPT", &Profile.PaxPrompt, "PAXPrompt=%d", EchoNumber, true, 0, 0},
    {"DISABLESPEED", &Options.DisableSpeed, "DISABLESPEED: %s", EchoText, false, 0, 0},
    {"DISABLECG", &Options.DisableCg, "DISABLECG: %s", EchoText, false, 0, 0},
    {"DISABLESTD", &Options.DisableStd, "DISABL_ESTD: %s", EchoText, false, 0, 0},
    {"DISABLE_STD", &Options.DisableStd, "DISABL_ESTD: %s", EchoText, false, 0, 0},
    {"DISABLEGEAR", &Options.DisableGear, "DISABLEGEAR: %s", EchoText, false, 0, 0},
    {"DISABLEFLAP", &Options.DisableFlap, "DISABLEFLAP: %s", EchoText, false, 0, 0},
    {"DISABLEFUELCHEAT", &Options.DisableFuelCheat, "DISABLEFUELCHEAT: %s", EchoText, false, 0, 0},
    {"DISABLELOADCHEAT", &Options.DisableLoadCheat, "DISABLELOADCHEAT: %s", EchoText, false, 0, 0},
    {"DISABLEEXCESS", &Options.DisableExcess, "DISABLEEXCESS: %s", EchoText, false, 0, 0},
    {"DISABLEPROMPT", &Options.DisablePrompt, "DISABLEPROMPT: %s", EchoText, false, 0, 0},
    {"DISABLESTALL", &Options.DisableStall, "DISABLE_STALL: %s", EchoText, false, 0, 0},
    {"DISABLE_STALL", &Options.DisableStall, "DISABLE_STALL: %s", EchoText, false, 0, 0},
    {"NOWARNING", &Profile.NoWarning, "NOWARNING: %s", EchoText, false, 0, 0},
    {"ENABLEGPWS", &Profile.EnableGpws, "ENABLEGPWS: %s", EchoText, true, 0, 0},
    {"WEIGHT", &Profile.Weight, "WEIGHT: %s", EchoText, false, 0, 0},
    {"DISTANCE", &Profile.Distance, "DISTANCE: %s", EchoText, false, 0, 0},
    {"VISIBILITY", &Profile.Visibility, "VISIBILITY: %s", EchoText, false, 0, 0},
    {"SPEED", &Profile.Speed, "SPEED: %s", EchoText, false, 0, 0},
    {"LIQUID", &Profile.Liquid, "LIQUID: %s", EchoText, false, 0, 0},
    {"ALTITUDE", &Profile.Altitude, "ALTITUDE: %s", EchoText, false, 0, 0},
    {"MINSECSPERITEM", &Profile.MinSecsPerItem, "MINSECSPERITEM: %s", EchoText, true, 0, 0},
    {"MAXHEADWIND", &Profile.MaxHeadwind, "MAXHEADWIND: %s", EchoText, false, 0, 0},
    {"FAILUREPCT", &Profile.FailurePct, "FAILUREPCT: %s", EchoText, true, 0, 0},
    {"CABINPCT", &Profile.CabinPct, "CABINPCT: %s", EchoText, true, 0, 0},
    {"BIRDSTRIKEPCT", &Profile.BirdStrikePct, "BIRDSTRIKEPCT: %s", EchoText, true, 0, 1150},
    {"BLOWNTIREPCT", &Profile.BlownTirePct, "BLOWNTIREPCT: %s", EchoText, true, 0, 0},
    {"CARGOSHIFTPCT", &Profile.CargoShiftPct, "CARGOSHIFTPCT: %s", EchoText, true, 0, 0},
    {"SHOWFAULT", &Profile.ShowFault, "SHOWFAULT=%d", EchoNumber, true, 0, 0},
    {"DEBUGMODE", &Profile.DebugMode, nullptr, EchoNone, false, 0, 0},
    {"SIMCONNECT_COLLISION_DETECT", &Profile.CollisionDetect, "SIMCONNECT_COLLISION_DETECT=%d", EchoNumber, false, 0, 1},
    {"SIMCONNECT_COLLISION_CONSEQUENCE", &Profile.CollisionConsequence, "SIMCONNECT_COLLISION_CONSEQUENCE=%d", EchoNumber,
     false, 0, 2},
};

// Brake values are whole thousandths in the file and real numbers in memory: 1250 is held as 1.25.
// Thousandths turns them back for WriteCfg.
struct BrakeKey {
    const char* key;
    double* field;
    const char* echo;
};

// BRAKE_BLEED_AIR is missing here on purpose of its type: it is kept as a whole number and has its
// own branch in OnProfileKey.
const BrakeKey BrakeKeys[] = {
    {"BRAKE_ADD_SCRUB", &Profile.BrakeAddScrub, "BRAKE_ADD_SCRUB=%d"},
    {"BRAKE_ADD_THRESHOLD", &Profile.BrakeAddThreshold, "BRAKE_ADD_THRESHOLD=%d"},
    {"BRAKE_BLEED_BASE", &Profile.BrakeBleedBase, "BRAKE_BLEED_BASE=%d"},
    {"BRAKE_BLEED_MATERIAL1", &Profile.BrakeBleedMaterial1, "BRAKE_BLEED_MATERIAL1=%d"},
    {"BRAKE_BLEED_MATERIAL2", &Profile.BrakeBleedMaterial2, "BRAKE_BLEED_MATERIAL2=%d"},
    {"BRAKE_BLEED_MATERIAL3", &Profile.BrakeBleedMaterial3, "BRAKE_BLEED_MATERIAL3=%d"},
    {"BRAKE_BLEED_FAN", &Profile.BrakeBleedFan, "BRAKE_BLEED_FAN=%d"},
    {"BRAKE_BLEED_BRAKE", &Profile.BrakeBleedBrake, "BRAKE_BLEED_BRAKE=%d"},
};

// The size must be that of the array behind the field, since it is the limit given to scpy.
struct TextKey {
    const char* key;
    char* field;
    int size;
};

// Weather sites: kept with the options, read here without echo or count.
const TextKey WeatherKeys[] = {
    {"WXSITE1", Options.Wxsite1, sizeof Options.Wxsite1},
    {"WXGET1", Options.Wxget1, sizeof Options.Wxget1},
    {"WINDSITE1", Options.Windsite1, sizeof Options.Windsite1},
    {"WINDGET1", Options.Windget1, sizeof Options.Windget1},
    {"WXSITE2", Options.Wxsite2, sizeof Options.Wxsite2},
    {"WXGET2", Options.Wxget2, sizeof Options.Wxget2},
    {"WINDSITE2", Options.Windsite2, sizeof Options.Windsite2},
    {"WINDGET2", Options.Windget2, sizeof Options.Windget2},
};

// --- the line handler ---------------------------------------------------

struct ReadContext {
    // Only for the closing log line. Whether the read succeeded depends on the number of keyed
    // lines instead.
    int count;
};

// Adds one pilot from a line of up to eight fields: id, name, current flag, an ignored field,
// birthday, rating, flight type and third code. WriteCfg writes the same order.
void ReadPilot(ReadContext* ctx) {
    // With the table full the line is dropped, yet it still counts as an item and marks the
    // configuration as loaded.
    if (Pilots.Count >= PilotMax) {
        MarkLoaded();
        ++ctx->count;
        return;
    }
    PilotEntry& p = Pilots.Pilots[Pilots.Count];
    // The slot is cleared and given defaults before parsing, so a short line leaves usable values
    // in the fields it lacks. WriteCfg gives its default pilot the same values.
    std::memset(&p, 0, sizeof p);
    p.Birthday = 19930121;
    p.Rating = 15;
    p.FlightTypePref = 3;
    p.ThirdCode = 3;

    ++Reader.Position;
    p.Id = ReadNumber();
    int fields = 1;
    const bool named = NextField();
    if (named) {
        ReadTokenMax(0, sizeof p.Name);
        scpy(p.Name, sizeof p.Name, Reader.Token);
        // An overlong name is cut; its rest must not shift the fields behind it.
        for (;;) {
            // Stops on the separator without consuming it, because ReadNextNumber has to find it
            // there.
            const char c = Reader.Line[Reader.Position];
            if (!c || c == ',' || c == ':' || c == '=' || c == '\r' || c == '\n') break;
            ++Reader.Position;
        }
        ++fields;
    }
    int current = 0;
    int ignored = 0;
    // The order of these pointers is the order of the fields behind the name. The second one only
    // takes up the field that WriteCfg fills with 0.
    int* optional[] = {&current, &ignored, &p.Birthday, &p.Rating, &p.FlightTypePref, &p.ThirdCode};
    if (named) {
        for (int* field : optional) {
            // The first missing or empty element ends the line, so the fields after it keep their
            // defaults. A line with id, name and flag only therefore ends with fields at 3.
            if (!ReadNextNumber(field)) break;
            ++fields;
        }
    }
    if (current) {
        // Only the low 16 bits identify the current pilot: id 65537 gives 1. GetPilotName masks
        // the stored ids in the same way.
        Pilots.CurrentId = p.Id & 0xFFFF;
        // Called before Count is raised, so at this moment the new pilot sits at index Count.
        // GetPilotName includes that index in its search.
        GetPilotName();
    }
    ++Pilots.Count;
    // A shorter line has already been kept by now; it is merely not counted.
    if (fields == 8) {
        MarkLoaded();
        ++ctx->count;
    }
}

void ReadAirline(ReadContext* ctx) {
    MarkLoaded();
    if (Profile.AirlineCount >= AirlineNameMax) return;
    ++Reader.Position;
    ReadTokenMax(0, 64);
    char name[64];
    // Copied out because ReadNextNumber overwrites Reader.Token with the flag.
    scpy(name, sizeof name, Reader.Token);
    if (!name[0]) return;
    scpy(Profile.Airlines[Profile.AirlineCount++], 64, name);
    int flag = 0;
    // A name without a flag stays in the list but is not counted and cannot become the current
    // airline.
    if (ReadNextNumber(&flag)) {
        ++ctx->count;
        // With several flagged lines the last one wins.
        if (flag) {
            // The short name is at most 31 characters; longer names are cut.
            std::memset(Profile.CurrentAirline, 0, sizeof Profile.CurrentAirline);
            // Copying at most one byte less than the field, after clearing it, keeps the text
            // terminated.
            std::memcpy(Profile.CurrentAirline, name,
                        std::min(std::strlen(name), sizeof Profile.CurrentAirline - 1));
            if (Echoing()) LogF("Current: %s", Profile.CurrentAirline);
        }
    }
}

void ReadDispatcher(ReadContext* ctx) {
    MarkLoaded();
    // Names beyond DispatcherMax are dropped without being counted.
    if (Profile.DispatcherCount >= DispatcherMax) return;
    ++Reader.Position;
    ReadTokenMax(0, 64);
    // An empty name would end the written list early; it is not kept.
    if (!Reader.Token[0]) return;
    scpy(Profile.Dispatchers[Profile.DispatcherCount++], 64, Reader.Token);
    ++ctx->count;
}

// Called for each keyed line with the cursor still on the separator, which is why the branches and
// the list readers begin by advancing Position. The three tables are tried first, then the special
// keys. A key that matches nothing is ignored without a message.
void OnProfileKey(const char* key, void* vctx) {
    ReadContext* ctx = static_cast<ReadContext*>(vctx);

    for (const NumberKey& k : NumberKeys) {
        if (std::strcmp(key, k.key) != 0) continue;
        ++Reader.Position;
        int v = ReadNumber();
        // The value is limited before it is stored, for example METARSTALE to the range 0 to 48.
        if (k.low || k.high) CapInt(v, k.low, k.high);
        *k.field = v;
        if (k.counted) ++ctx->count;
        if (std::strcmp(key, "BACKGROUND") == 0) MarkLoaded();
        if (Echoing()) {
            if (k.form == EchoNumber) LogF(k.echo, v);
            // Logs the text as it stands in the file, so a limited value such as BIRDSTRIKEPCT
            // shows its original number.
            if (k.form == EchoText) LogF(k.echo, Reader.Token);
        }
        return;
    }
    for (const BrakeKey& k : BrakeKeys) {
        if (std::strcmp(key, k.key) != 0) continue;
        ++Reader.Position;
        const int v = ReadNumber();
        *k.field = v / 1000.0;
        // Logs the thousandths from the file, not the converted value.
        if (Echoing()) LogF(k.echo, v);
        return;
    }
    for (const TextKey& k : WeatherKeys) {
        if (std::strcmp(key, k.key) != 0) continue;
        ++Reader.Position;
        ReadTokenMax(0, 256);
        scpy(k.field, k.size, Reader.Token);
        return;
    }

    if (std::strcmp(key, "LOGROOT") == 0) {
        ++Reader.Position;
        ReadFolder(Folders.DataFolder, sizeof Folders.DataFolder, 256);
        MarkLoaded();
        ++ctx->count;
        // Comes after the new DataFolder is in place and before the echo.
        CreateLog();
        if (Echoing()) LogF("Logroot: %s", Folders.DataFolder);
    } else if (std::strcmp(key, "BACKUP") == 0) {
        ++Reader.Position;
        ReadFolder(Folders.BackupFolder, sizeof Folders.BackupFolder, 256);
        MarkLoaded();
        ++ctx->count;
        if (Echoing()) LogF("Backup: %s", Folders.BackupFolder);
    } else if (std::strcmp(key, "SUPPORTS") == 0) {
        ++Reader.Position;
        const int v = ReadNumber();
        ApplySupports(v);
        MarkLoaded();
        ++ctx->count;
        if (Echoing()) LogF("SUPPORTS: %d", v);
    } else if (std::strcmp(key, "FSROOT") == 0) {
        ++Reader.Position;
        // A new root also resets the SO and MR folders, so SOROOT and MRROOT lines only take
        // effect when they come after FSROOT. WriteCfg keeps that order. An empty FSROOT leaves
        // all three folders alone.
        if (ReadFolder(Folders.RootFolder, sizeof Folders.RootFolder, 261)) {
            scpy(Profile.SoRoot, sizeof Profile.SoRoot, Folders.RootFolder);
            scpy(Profile.MrRoot, sizeof Profile.MrRoot, Folders.RootFolder);
        }
        MarkLoaded();
        ++ctx->count;
        if (Echoing()) LogF("FSroot: %s", Folders.RootFolder);
    } else if (std::strcmp(key, "SOROOT") == 0) {
        ++Reader.Position;
        ReadFolder(Profile.SoRoot, sizeof Profile.SoRoot, 261);
        MarkLoaded();
        ++ctx->count;
        if (Echoing()) LogF("SOroot: %s", Profile.SoRoot);
    } else if (std::strcmp(key, "MRROOT") == 0) {
        ++Reader.Position;
        ReadFolder(Profile.MrRoot, sizeof Profile.MrRoot, 261);
        MarkLoaded();
        ++ctx->count;
        if (Echoing()) LogF("MRroot: %s", Profile.MrRoot);
    } else if (std::strcmp(key, "FONT") == 0) {
        ++Reader.Position;
        ReadValue(0);
        scpy(Profile.Font, sizeof Profile.Font, Reader.Token);
        ++ctx->count;
        if (Echoing()) LogF("Font: %s", Profile.Font);
    } else if (std::strcmp(key, "FLIGHT_PLAN_PATH") == 0) {
        ++Reader.Position;
        ReadValue(0);
        scpy(Profile.FlightPlanPath, sizeof Profile.FlightPlanPath, Reader.Token);
        TrimBlanks(Profile.FlightPlanPath);
        MarkLoaded();
        ++ctx->count;
        if (Echoing()) LogF("PLN path: %s", Profile.FlightPlanPath);
    } else if (std::strcmp(key, "DISPATCHER") == 0) {
        ReadDispatcher(ctx);
    } else if (std::strcmp(key, "AIRLINE") == 0) {
        ReadAirline(ctx);
    } else if (std::strcmp(key, "PILOT") == 0) {
        ReadPilot(ctx);
    } else if (std::strcmp(key, "MSID") == 0) {
        ++Reader.Position;
        Profile.Msid[0] = ReadNumber();
        for (int i = 1; i < 5; ++i) {
            // Preset to 0 for each element, so a short MSID line clears the rest instead of
            // keeping values from an earlier read.
            int v = 0;
            ReadNextNumber(&v);
            Profile.Msid[i] = v;
        }
    } else if (std::strcmp(key, "CHECKVERSION") == 0) {
        ++Reader.Position;
        Profile.CheckVersion[0] = ReadNumber();
        int day = 0;
        ReadNextNumber(&day);
        Profile.CheckVersion[1] = day;
    } else if (std::strcmp(key, "METARTYPE") == 0) {
        ++Reader.Position;
        ReadTokenMax(0, 256);
        scpy(Profile.MetarType, sizeof Profile.MetarType, Reader.Token);
        ++ctx->count;
        if (Echoing()) LogF("MetarType: %s", Profile.MetarType);
    } else if (std::strcmp(key, "METARFORMAT") == 0) {
        ++Reader.Position;
        Profile.MetarFormat = ReadNumber();
        // The folder for format 2 depends on two keys that may come in either order. This branch
        // and METARDATA both copy it, so whichever is read last leaves it right.
        if (Profile.MetarFormat == 2)
            scpy(Profile.MetarFormat2Folder, sizeof Profile.MetarFormat2Folder, Profile.MetarData);
        ++ctx->count;
        if (Echoing()) LogF("MetarFormat=%d", Profile.MetarFormat);
    } else if (std::strcmp(key, "METARDATA") == 0) {
        ++Reader.Position;
        ReadValue(0);
        // An empty value becomes the drive root; WriteCfg makes the same substitution when it
        // writes.
        scpy(Profile.MetarData, sizeof Profile.MetarData, Reader.Token[0] ? Reader.Token : "C:\\");
        if (Profile.MetarFormat == 2)
            scpy(Profile.MetarFormat2Folder, sizeof Profile.MetarFormat2Folder, Profile.MetarData);
        ++ctx->count;
        if (Echoing()) LogF("MetarData: %s", Profile.MetarData);
    } else if (std::strcmp(key, "ALTMETARDATA") == 0) {
        ++Reader.Position;
        ReadValue(0);
        scpy(Profile.AltMetarData, sizeof Profile.AltMetarData, Reader.Token);
        ++ctx->count;
        if (Echoing()) LogF("AltMetarData: %s", Profile.AltMetarData);
    } else if (std::strcmp(key, "KEY_BELTS") == 0 || std::strcmp(key, "KEY_SMOKING") == 0 ||
               std::strcmp(key, "KEY_QORM") == 0 || std::strcmp(key, "KEY_VEXU") == 0) {
        ++Reader.Position;
        // Reduced to one byte, so 321 is stored as 65.
        const unsigned char code = static_cast<unsigned char>(ReadNumber());
        // key[4] is the first character after KEY_, which is enough to separate the names accepted
        // above.
        if (key[4] == 'B') Options.KeyBelts = code;
        else if (key[4] == 'S') Options.KeySmoking = code;
        else Options.KeyVexu = code;
    } else if (std::strcmp(key, "PRELOADPCT") == 0) {
        ++Reader.Position;
        ReadToken(RT_UPPER);
        // Counts the elements actually present. Those that are missing keep their earlier values,
        // and the echo appears only when all five were read.
        int present = 0;
        if (Reader.Token[0]) {
            Profile.PreloadPct[present++] = ToInt(Reader.Token);
            while (present < 5 && ReadNextNumber(&Profile.PreloadPct[present])) ++present;
        }
        ctx->count += present;
        if (present == 5 && Echoing())
            LogF("PRELOADPCT: %d %d %d %d %d", Profile.PreloadPct[0], Profile.PreloadPct[1], Profile.PreloadPct[2],
                 Profile.PreloadPct[3], Profile.PreloadPct[4]);
    } else if (std::strncmp(key, "PAXTIMING", 9) == 0 && key[9] >= '1' && key[9] <= '5' && key[10] == '\0') {
        // The digit is one-based and the row zero-based: PAXTIMING3 fills row 2. The end-of-text
        // test in the condition keeps a key such as PAXTIMING12 from matching.
        const int n = key[9] - '1';
        ++Reader.Position;
        Profile.PaxTiming[n][0] = ReadNumber();
        // Without a second element the earlier value in that column stays.
        ReadNextNumber(&Profile.PaxTiming[n][1]);
        ++ctx->count;
        if (Echoing()) LogF("%s: %s", key, Reader.Token);
    } else if (std::strcmp(key, "CONFIG_LOG_LEVEL") == 0) {
        ++Reader.Position;
        int v = ReadNumber();
        CapInt(v, 0, 3);
        Profile.ConfigLogLevel = v;
        ++ctx->count;
        // Logged even when the other values are not echoed.
        LogF("CONFIG_LOG_LEVEL: %d", v);
    } else if (std::strcmp(key, "BRAKE_BLEED_AIR") == 0) {
        ++Reader.Position;
        Profile.BrakeBleedAir = ReadNumber();
        if (Echoing()) LogF("BRAKE_BLEED_AIR=%d", Profile.BrakeBleedAir);
    }
}

// --- writer helpers ----------------------------------------------------

void ConfigPath(char* out, int size, const char* name) {
    out[0] = '\0';
    scpy(out, size, Folders.RootFolder);
    BoundedCat(out, size, Folders.ConfigFolder);
    BoundedCat(out, size, name);
}

bool SameUpper(const char* a, const char* b) {
    // Works on copies, so the names themselves keep their case. Only the first 63 characters are
    // compared.
    char ua[64], ub[64];
    std::snprintf(ua, sizeof ua, "%s", a);
    std::snprintf(ub, sizeof ub, "%s", b);
    MakeUpper(ua);
    MakeUpper(ub);
    return std::strcmp(ua, ub) == 0;
}

// Rounded, not truncated: a value read as n / 1000 often comes back just
// below n (1001 would be written as 1000), so each save would drift.
int Thousandths(double v) { return SaturateInt(std::round(v * 1000.0)); }

} // namespace

// Spreads one SUPPORTS code over the simulator fields: 22 gives version and interface 10 with
// P3dVersion 4. Every field is assigned each time, so nothing remains from an earlier code.
// SupportsFromSimKind goes the other way, and a new code has to be added to both.
void ApplySupports(int code) {
    int type = 0, steam = 0, p3d = 0, msfs = 0;
    switch (code) {
    case 1: type = 9; break;
    case 10: type = 10; break;
    case 11: type = 10; steam = 1; break;
    case 20: type = 10; p3d = 1; break;
    case 21: type = 10; p3d = 3; break;
    case 22: type = 10; p3d = 4; break;
    case 23: type = 10; p3d = 5; break;
    case 30: type = 10; msfs = 1; break;
    // An unknown code is stored as 0 along with zeroed fields. WriteCfg takes that 0 as the sign
    // to derive the code again.
    default: code = 0; break;
    }
    Sim.SimVersion = type;
    Sim.InterfaceKind = type;
    Sim.Steam = steam;
    Sim.P3dVersion = p3d;
    Sim.Msfs = msfs;
    Sim.Supports = code;
}

int SupportsFromSimKind() {
    // One of the two fields is enough, and 9 is tested before 10, so a mixed state of 9 and 10
    // gives code 1.
    if (Sim.SimVersion == 9 || Sim.InterfaceKind == 9) return 1;
    if (Sim.SimVersion != 10 && Sim.InterfaceKind != 10) return 0;
    // Tested before the Prepar3D version, so the MSFS flag wins when both are set.
    if (Sim.Msfs) return 30;
    switch (Sim.P3dVersion) {
    case 0: return Sim.Steam ? 11 : 10;
    case 1:
    // 1 is the stored form of version 2, so both lead to the same code.
    case 2: return 20;
    case 3: return 21;
    case 4: return 22;
    case 5: return 23;
    default: return 0;
    }
}

void DefaultTableFolder() {
    if (std::strlen(Profile.MrRoot) < 3) {
        scpy(Profile.MrRoot, sizeof Profile.MrRoot, Folders.RootFolder);
        if (Sim.Msfs) BoundedCat(Profile.MrRoot, sizeof Profile.MrRoot, "Skyhollow\\MR\\");
    }
    // The length test keeps an empty folder empty; a lone backslash would point at the root of the
    // current drive.
    if (std::strlen(Profile.MrRoot) > 2) AddTrailingBackslash(Profile.MrRoot, sizeof Profile.MrRoot);
}

// Compares the whole id, unlike GetPilotName, and returns the index of the first match or -1.
int FindPilot(int id) {
    for (int i = 0; i < Pilots.Count && i < PilotMax; ++i)
        if (Pilots.Pilots[i].Id == id) return i;
    return -1;
}

void GetPilotName() {
    // Cleared first, so an id that matches no entry leaves an empty name.
    std::memset(Pilots.CurrentName, 0, sizeof Pilots.CurrentName);
    // The upper bound includes index Count because ReadPilot calls this before it counts the entry
    // it has just filled. There is no early exit, so among equal ids the last name wins.
    for (int i = 0; i <= Pilots.Count && i < PilotMax; ++i)
        if ((Pilots.Pilots[i].Id & 0xFFFF) == Pilots.CurrentId)
            scpy(Pilots.CurrentName, sizeof Pilots.CurrentName, Pilots.Pilots[i].Name);
}

namespace {

bool IsPilotProfile(const char* name) { return std::strcmp(name, "profile.cfg") == 0; }

// The pilot's own profile refused: the device's Configuration Error page
// says why while base.cfg serves in memory.
void NoteProfileRefused(const char* name, const win::FileRefusal& why) {
    // Other profiles, base.cfg among them, leave the recorded error untouched, so the reason for
    // refusing profile.cfg survives the reading of a substitute.
    if (!IsPilotProfile(name)) return;
    Folders.ProfileFileUnreadable = 1;
    scpy(Folders.ProfileFileError, sizeof Folders.ProfileFileError, why.Reason);
}

}  // namespace

// Returns 1 when the file was read, -1 when it was not found and -2 when it is there but was
// refused. Callers need the last two apart, because a refused file must not be replaced.
int ReadProfile(const char* name) {
    char path[2400];
    // Built before parsing, since an FSROOT line can change the root folder while this file is
    // still being read.
    ConfigPath(path, sizeof path, name);
    // The line readers append, so the lists must start empty or a second read would double them.
    // Single settings are not reset: a key that is absent from the file keeps its present value.
    // The lists are empty after a failed open as well.
    Pilots.Count = 0;
    Profile.DispatcherCount = 0;
    Profile.AirlineCount = 0;
    std::memset(Pilots.Pilots, 0, sizeof Pilots.Pilots);
    std::memset(Profile.Dispatchers, 0, sizeof Profile.Dispatchers);
    std::memset(Profile.Airlines, 0, sizeof Profile.Airlines);
    // A weather file that failed this run no longer overrides the source.
    Weather.FileSourceFailed = 0;

    win::FileRefusal why{};
    FILE* fp = win::OpenTextFile(path, &why);
    if (!fp) {
        if (why.Refused) {
            LogF("ERROR: Unable to open CFG file (%s)", path);
            LogF("ERROR: %s cannot be read: %s (%s); it is left as it is", name, why.Reason, why.HostPath);
            NoteProfileRefused(name, why);
            return -2;
        }
        LogF("ERROR: CFG file not found (%s)", path);
        return -1;
    }
    ReadContext ctx{0};
    const int keyed = ForEachConfigLine(fp, OnProfileKey, &ctx);
    std::fclose(fp);
    if (keyed == 0) {
        // Not one line of it parsed: whatever it holds is kept, not replaced.
        win::RefuseFile(path, "no profile line could be read in it", &why);
        LogF("ERROR: Unable to open CFG file (%s)", path);
        LogF("ERROR: %s cannot be read: %s (%s); it is left as it is", name, why.Reason, why.HostPath);
        NoteProfileRefused(name, why);
        Pilots.Count = 0;
        Profile.DispatcherCount = 0;
        Profile.AirlineCount = 0;
        return -2;
    }
    win::AcceptFile(path);
    if (IsPilotProfile(name)) {
        // A good read withdraws an earlier refusal of the same file.
        Folders.ProfileFileUnreadable = 0;
        Folders.ProfileFileError[0] = '\0';
    }

    for (int i = 0; i < Pilots.Count; ++i) {
        const PilotEntry& p = Pilots.Pilots[i];
        LogF("Pilot: %d %s c:%d t:%d p:%d ", p.Id, p.Name, p.Rating, p.FlightTypePref, p.ThirdCode);
    }
    MarkLoaded();
    // From here on Echoing returns false, so reading base.cfg or the profile again stays quiet.
    Options.DontDisplayConfig = 1;
    // Must wait until all lines are read, because it depends on the final root folder and the MSFS
    // flag.
    DefaultTableFolder();
    LogF("Profile.cfg read %d items.", ctx.count);
    return 1;
}

// Writes the current state under the given name in the config folder. This also changes memory:
// the SUPPORTS code, the folders, the dispatcher list and the first pilot may be filled in on the
// way, and those changes stay even when the write fails.
int WriteCfg(const char* name) {
    char path[2400];
    ConfigPath(path, sizeof path, name);
    win::AtomicFile out;
    if (!win::BeginAtomic(path, &out, "w")) {
        LogF("ERROR: Base CFG not written (%s)", path);
        return -1;
    }
    FILE* f = out.fp;

    std::fputs("; This file is written by the Skyhollow Administrator and should only be hand-edited\n"
               "; by those Captains with nerves of steel, and who have first made a backup of the original.\n",
               f);
    std::fputs(WebSiteLine, f);
    std::fputs(";\n", f);

    std::fprintf(f, ";\n;;;;;;;;;;;\nLOGROOT=%s\n", Folders.DataFolder);
    std::fprintf(f, "BACKUP=%s\n", Folders.BackupFolder);

    // Only an unset code is derived, so one read from a file is written back unchanged.
    if (Sim.Supports == 0) Sim.Supports = SupportsFromSimKind();
    std::fprintf(f, ";\nSUPPORTS=%d\n", Sim.Supports);

    // A root shorter than a drive root is treated as unset, and none of the three folder lines is
    // written.
    if (std::strlen(Folders.RootFolder) > 2) {
        AddTrailingBackslash(Folders.RootFolder, sizeof Folders.RootFolder);
        // FSROOT has to precede SOROOT and MRROOT, because reading it overwrites both.
        std::fprintf(f, "FSROOT=%s\n", Folders.RootFolder);
        if (std::strlen(Profile.SoRoot) < 4) scpy(Profile.SoRoot, sizeof Profile.SoRoot, Folders.RootFolder);
        else AddTrailingBackslash(Profile.SoRoot, sizeof Profile.SoRoot);
        std::fprintf(f, "SOROOT=%s\n", Profile.SoRoot);
        DefaultTableFolder();
        AddTrailingBackslash(Profile.MrRoot, sizeof Profile.MrRoot);
        std::fprintf(f, "MRROOT=%s\n", Profile.MrRoot);
    }

    std::fputs(";;;;;;;;;;;\n;\n", f);
    std::fputs("; The lines above =should=not= be copied into another profile.cfg file - they are "
               "'installation-specific.'\n",
               f);
    std::fputs("; All lines below may be copied into new profile.cfg files, and later edited in the "
               "Administrator as needed.\n;\n",
               f);

    std::fprintf(f, "BACKGROUND=%d\n", Profile.Background);
    if (Profile.Font[0]) std::fprintf(f, "FONT=%s\n", Profile.Font);
    if (Profile.FlightPlanPath[0]) std::fprintf(f, "FLIGHT_PLAN_PATH=%s\n", Profile.FlightPlanPath);

    // With ReleaseIssueMark clear, a list of up to ten names is replaced by the built-in one;
    // eleven or more are written as they are.
    if (Profile.DispatcherCount <= 10 && !Profile.ReleaseIssueMark) {
        std::memset(Profile.Dispatchers, 0, sizeof Profile.Dispatchers);
        for (int i = 0; i < 10; ++i) scpy(Profile.Dispatchers[i], 64, BuiltinDispatchers[i]);
        Profile.DispatcherCount = 10;
    }
    // The first empty name ends the list, which is why ReadDispatcher does not store one.
    for (int i = 0; i < Profile.DispatcherCount && i < DispatcherMax && Profile.Dispatchers[i][0]; ++i)
        std::fprintf(f, "DISPATCHER=%s\n", Profile.Dispatchers[i]);

    for (int i = 0; i < Profile.AirlineCount && i < AirlineNameMax; ++i) {
        if (!Profile.Airlines[i][0]) continue;
        // Compared without regard to case. With no current airline every line gets 0.
        const int current = Profile.CurrentAirline[0] && SameUpper(Profile.Airlines[i], Profile.CurrentAirline);
        std::fprintf(f, "AIRLINE=%s,%d\n", Profile.Airlines[i], current);
    }

    // A profile without pilots gets a default one that is also made current, unless
    // ReleaseIssueMark is set. DefaultPilotCreated records that this happened.
    if (Pilots.Count == 0 && !Profile.ReleaseIssueMark) {
        PilotEntry& p = Pilots.Pilots[0];
        std::memset(&p, 0, sizeof p);
        p.Id = 1;
        scpy(p.Name, sizeof p.Name, DefaultPilotName);
        p.Birthday = 19930121;
        p.Rating = 15;
        p.FlightTypePref = 3;
        p.ThirdCode = 3;
        Pilots.Count = 1;
        Pilots.CurrentId = 1;
        scpy(Pilots.CurrentName, sizeof Pilots.CurrentName, p.Name);
        Profile.DefaultPilotCreated = 1;
    }
    for (int i = 0; i < Pilots.Count && i < PilotMax; ++i) {
        const PilotEntry& p = Pilots.Pilots[i];
        // Eight fields in the order ReadPilot expects, with a fixed 0 in the one it ignores.
        // Dropping that 0 would shift the birthday and everything after it.
        std::fprintf(f, "PILOT=%d,%s,%d,0,%d,%d,%d,%d\n", p.Id, p.Name, p.Id == Pilots.CurrentId ? 1 : 0, p.Birthday,
                     p.Rating, p.FlightTypePref, p.ThirdCode);
    }

    // The line is left out while the first element is not positive, whatever the other four hold.
    if (Profile.Msid[0] > 0)
        std::fprintf(f, "MSID=%d,%d,%d,%d,%d\n", Profile.Msid[0], Profile.Msid[1], Profile.Msid[2], Profile.Msid[3],
                     Profile.Msid[4]);
    if (Profile.CheckVersion[0] > 0)
        std::fprintf(f, "CHECKVERSION=%d,%d\n", Profile.CheckVersion[0], Profile.CheckVersion[1]);

    const ProfileSettings& p = Profile;
    std::fprintf(f, "ALTITUDE=%d\n", p.Altitude);
    std::fprintf(f, "BIRDSTRIKEPCT=%d\n", p.BirdStrikePct);
    std::fprintf(f, "BLOWNTIREPCT=%d\n", p.BlownTirePct);
    std::fprintf(f, "CABINPCT=%d\n", p.CabinPct);
    std::fprintf(f, "CARGOSHIFTPCT=%d\n", p.CargoShiftPct);
    std::fprintf(f, "CONFIG_LOG_LEVEL=%d\n", p.ConfigLogLevel);
    std::fprintf(f, "DEICETIME=%d\n", p.DeIceTime);
    std::fprintf(f, "DISTANCE=%d\n", p.Distance);
    std::fprintf(f, "ENABLEGPWS=%d\n", p.EnableGpws);
    std::fprintf(f, "FAILUREPCT=%d\n", p.FailurePct);
    std::fprintf(f, "HAZARDBRAKES=%d\n", p.HazardBrakes);
    std::fprintf(f, "HAZARDCB=%d\n", p.HazardCB);
    std::fprintf(f, "HAZARDDEICE=%d\n", p.HazardDeIce);
    std::fprintf(f, "HAZARDICE=%d\n", p.HazardIce);
    std::fprintf(f, "HAZARDRWY=%d\n", p.HazardRwy);
    std::fprintf(f, "LIQUID=%d\n", p.Liquid);
    std::fprintf(f, "MAXHEADWIND=%d\n", p.MaxHeadwind);
    std::fprintf(f, "METARTYPE=%s\n", p.MetarType);
    // Read back in this order, METARFORMAT first copies the old data folder and the METARDATA line
    // then replaces it with the right one.
    std::fprintf(f, "METARFORMAT=%d\n", p.MetarFormat);
    std::fprintf(f, "METARDATA=%s\n", p.MetarData[0] ? p.MetarData : "C:\\");
    std::fprintf(f, "METARSOURCE=%d\n", p.MetarSource);
    std::fprintf(f, "METARSHOW=%d\n", p.MetarShow);
    std::fprintf(f, "METARSTALE=%d\n", p.MetarStale);
    std::fprintf(f, "MINSECSPERITEM=%d\n", p.MinSecsPerItem);
    std::fprintf(f, "NOFO=%d\n", p.NoFo);
    std::fprintf(f, "NOFA=%d\n", p.NoFa);
    std::fprintf(f, "NOLOAD=%d\n", p.NoLoad);
    std::fprintf(f, "NOLOADFUEL=%d\n", p.NoLoadFuel);
    // This value lives in Options although its key belongs to the profile. The DISABLE keys and
    // the weather sites are accepted when reading but are not written here.
    std::fprintf(f, "NOMISSIONS=%d\n", Options.DisableContracts);
    std::fprintf(f, "NOWARNING=%d\n", p.NoWarning);
    std::fprintf(f, "PAXPROMPT=%d\n", p.PaxPrompt);
    // The number in the key is one higher than the row, matching the subtraction in OnProfileKey.
    for (int i = 0; i < 5; ++i) std::fprintf(f, "PAXTIMING%d=%d,%d\n", i + 1, p.PaxTiming[i][0], p.PaxTiming[i][1]);
    std::fprintf(f, "PRELOADPCT=%d,%d,%d,%d,%d\n", p.PreloadPct[0], p.PreloadPct[1], p.PreloadPct[2], p.PreloadPct[3],
                 p.PreloadPct[4]);
    std::fprintf(f, "REQUIREGATE=%d\n", p.RequireGate);
    std::fprintf(f, "SECSPERTON=%d\n", p.SecsPerTon);
    std::fprintf(f, "SHOWFAULT=%d\n", p.ShowFault);
    std::fprintf(f, "SIMCONNECT_COLLISION_DETECT=%d\n", p.CollisionDetect);
    std::fprintf(f, "SIMCONNECT_COLLISION_CONSEQUENCE=%d\n", p.CollisionConsequence);
    std::fprintf(f, "SIMLOAD=%d\n", p.SimLoad);
    std::fprintf(f, "SPEED=%d\n", p.Speed);
    std::fprintf(f, "WEIGHT=%d\n", p.Weight);
    std::fprintf(f, "VISIBILITY=%d\n", p.Visibility);

    // Written only when set, so an ordinary profile does not mention the key.
    if (p.DebugMode) std::fprintf(f, "DEBUGMODE=%d\n", p.DebugMode);

    // Without this option the brake lines are left out, and reading such a file leaves the brake
    // values in memory as they are.
    if (Options.EnableOrvoBrakes) {
        std::fprintf(f, "BRAKE_ADD_SCRUB=%d\n", Thousandths(p.BrakeAddScrub));
        std::fprintf(f, "BRAKE_ADD_THRESHOLD=%d\n", Thousandths(p.BrakeAddThreshold));
        // The only brake value written without scaling, as it is also read without division.
        std::fprintf(f, "BRAKE_BLEED_AIR=%d\n", p.BrakeBleedAir);
        std::fprintf(f, "BRAKE_BLEED_BASE=%d\n", Thousandths(p.BrakeBleedBase));
        std::fprintf(f, "BRAKE_BLEED_MATERIAL1=%d\n", Thousandths(p.BrakeBleedMaterial1));
        std::fprintf(f, "BRAKE_BLEED_MATERIAL2=%d\n", Thousandths(p.BrakeBleedMaterial2));
        std::fprintf(f, "BRAKE_BLEED_MATERIAL3=%d\n", Thousandths(p.BrakeBleedMaterial3));
        std::fprintf(f, "BRAKE_BLEED_FAN=%d\n", Thousandths(p.BrakeBleedFan));
        std::fprintf(f, "BRAKE_BLEED_BRAKE=%d\n", Thousandths(p.BrakeBleedBrake));
    }

    // A failed write leaves the old profile in place.
    if (std::ferror(f)) {
        win::AbortAtomic(&out);
        LogF("ERROR: Base CFG not written (%s)", path);
        return -1;
    }
    if (!win::CommitAtomic(&out)) {
        LogF("ERROR: Base CFG not written (%s)", path);
        return -1;
    }
    return 1;
}
