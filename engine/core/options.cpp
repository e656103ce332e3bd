// The options reader: options.cfg in Config, read once per run into Options,
// and the reduced option set of MSFS.
#include "engine/core/options.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/usernotice.h"
#include "engine/state/airports.h"
#include "engine/state/folders.h"
#include "engine/state/optiontable.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "platform/win/files.h"
#include "platform/win/textfile.h"
#include "platform/win/paths.h"
#include "platform/win/shell.h"

namespace {

// Where DISABLE_ASSIGNMENTS stands in the comparison order: lines with a
// later key run the ZIR/assignments pair test.
int AssignmentsEntry() {
    static const int index = FindOptionEntry("DISABLE_ASSIGNMENTS");
    return index;
}

bool UnderFs9() { return Sim.InterfaceKind == 9; }

// Echo rule: only during the first load of the run and while
// DONT_DISPLAY_OPTIONS is 0.
void Echo(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Echo(const char* fmt, ...) {
    if (Options.DontDisplayOptions + Options.OptionLoadCount != 0) return;
    char line[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    LogMessage(line);
}

// Steps over the separator that ended the last field. At the end of the
// line there is nothing to step over.
void StepOver() {
    if (Reader.Line[Reader.Position] != 0) Reader.Position++;
}

bool AtLineEnd() {
    char c = Reader.Line[Reader.Position];
    return c == 0 || c == '\r' || c == '\n';
}

int ReadInt() {
    ReadToken(RT_UPPER);
    return std::atoi(Reader.Token);
}

// Both switched off together would leave nothing to disable: the pair is
// settled on the next line that passes the assignments key.
void ZirPairTest() {
    if (Options.DisableZirFeatures == 1 && Options.DisableAssignments == 1) {
        Options.DisableZirFeatures = 0;
        Options.ZirFeaturesOn = 1;
    }
}

// Reads n comma-separated ints; false when the line ends before n values.
bool ReadIntList(int* out, int n) {
    for (int i = 0; i < n; i++) {
        if (i > 0) {
            if (AtLineEnd()) return false;
            StepOver();
        }
        if (ReadToken(RT_UPPER) == 0) return false;
        out[i] = std::atoi(Reader.Token);
    }
    return true;
}

void ReadCpiLine(const OptionRow& r) {
    int v[6];
    if (!ReadIntList(v, 6)) return;  // incomplete: dropped without a word
    bool ok = v[0] > 0;
    for (int i = 1; i < 6; i++)
        if (v[i] <= v[i - 1]) ok = false;
    if (ok) std::memcpy(OptionInt(Options, r), v, sizeof v);
    Echo("%s=%d,%d,%d,%d,%d,%d -- %s", r.Key, v[0], v[1], v[2], v[3], v[4], v[5], ok ? "Loaded" : "* Not Loaded *");
    ZirPairTest();
}

void ReadWaloftLine(const OptionRow& r) {
    int* levels = OptionInt(Options, r);
    levels[0] = ReadInt();
    CapInt(levels[0], 5, 30);
    StepOver();
    levels[1] = ReadInt();
    CapInt(levels[1], 225, 10000);
    Echo("%s=%d,%d", r.Key, levels[0], levels[1]);
}

void ReadUrlLine(const OptionRow& r) {
    if (Options.DispatchUrlLast >= 5) return;  // six are kept
    ReadRestOfLine(0);
    Options.DispatchUrlLast++;
    char* url = Options.DispatchUrls[Options.DispatchUrlLast];
    scpy(url, sizeof Options.DispatchUrls[0], Reader.Token);
    Echo("%s=%s", r.Key, url);
}

void SetWindSigns(int first, int positiveIsPlus) {
    std::strcpy(Options.WindSignTexts[first], positiveIsPlus ? "+" : "-");
    std::strcpy(Options.WindSignTexts[first + 1], positiveIsPlus ? "-" : "+");
}

// An int key: read, clamp, apply what the key does, echo.
void ReadIntKey(const OptionRow& r) {
    int* field = OptionInt(Options, r);
    const int before = *field;

    if (r.Effect == OE_ACARS_AUTO_START && before < 0) {
        Echo("%s=%d", r.Key, before);
        return;
    }
    int v = r.Effect == OE_WAYPOINT_MINS ? (ReadToken(RT_KEY), std::atoi(Reader.Token)) : ReadInt();
    if (r.Clamp) CapInt(v, r.Low, r.High);

    switch (r.Effect) {
    case OE_DONT_DISPLAY_OPTIONS:
        if (v < 0) v = 0;
        *field = v;
        Echo("%s=%d", r.Key, v);
        if (before != 0) *field = before;
        return;
    case OE_KEEP_NONZERO:
    case OE_AIRCRAFT_ECHO:
    case OE_AIRLINE_ECHO:
        *field = v;
        if (v != 0 && r.Effect == OE_AIRCRAFT_ECHO) Options.AircraftEchoOff = 1;
        if (v != 0 && r.Effect == OE_AIRLINE_ECHO) Options.AirlineEchoOff = 1;
        Echo("%s=%d", r.Key, v);
        if (before != 0) *field = before;
        return;
    case OE_RUNWAY_DETECT:
        if (v > 0) {
            // Half-seconds to monitor cycles; a huge interval stays below
            // the disabled value instead of overflowing.
            const int maxHalfSeconds = (RunwayDetectOff - 1) / 9;
            *field = (v > maxHalfSeconds ? maxHalfSeconds : v) * 9;
        } else {
            *field = RunwayDetectOff;
            RunwayChoice.CurrentNumber = 1000;  // no runway while detection is off
        }
        Echo("%s=%d", r.Key, v);
        return;
    case OE_WAYPOINT_MINS:
        *field = v;
        Echo("WAYPOINT_MISS_COUNT=%d", v);
        return;
    case OE_AUTOSAVE_ON_GROUND:
        if (*field == -1) {
            *field = v;
            Options.AutosaveGroundMode = v;
        }
        Echo("%s=%d", r.Key, *field);
        return;
    case OE_SPECIAL_PAX:
        if (v < 0 || v > 100) v = 1;
        break;
    case OE_MSD:
        Options.MsdHalfThreshold = v / 2;
        break;
    case OE_STRICT_DEICE:
        if (v != 0) {
            Profile.HazardDeIce = 1;
            Options.GroundIceHoldLimit = 10;
        } else {
            Options.GroundIceHoldLimit = 9999;
        }
        break;
    case OE_POSITIVE_HEADWIND: SetWindSigns(0, v != 0); break;
    case OE_POSITIVE_CROSSWIND: SetWindSigns(2, v != 0); break;
    case OE_REQUIRE_GLIDESLOPE:
        if (v != 0) Options.IlsLevelRequired = 2;
        break;
    case OE_IBB_MINIMUM_FUEL: Options.IbbMinimumFuelFraction = v / 1000.0; break;
    case OE_DISABLE_ZIR:
        if (v == 1) Options.ZirFeaturesOn = 0;
        break;
    case OE_USE_ZULU_TIME:
        if (v == 1) Options.OpenFlightZuluTimes = 1;
        break;
    case OE_LANDING_RATE_NICE: {
        static const int bands[4][2] = {{0, 200}, {100, 300}, {200, 400}, {200, 500}};
        const int b = v < 0 ? 0 : v;
        Options.NiceLandingRates[0] = bands[b][0];
        Options.NiceLandingRates[1] = bands[b][1];
        break;
    }
    case OE_GO_OUT_SPEED: Options.GoOutSpeed = static_cast<float>(v); break;
    default: break;
    }
    *field = v;
    Echo("%s=%d", r.Key, v);
}

void ReadTextKey(const OptionRow& r, int flags, int width) {
    ReadTokenMax(flags, width);
    char* text = OptionText(Options, r);
    scpy(text, r.Size, Reader.Token);
    Echo("%s=%s", r.Key, text);
}

void OnOptionKey(const char* keyIn, void*) {
    char key[512];
    std::snprintf(key, sizeof key, "%s", keyIn);
    const int index = FindOptionEntry(key);
    if (index < 0) {
        ZirPairTest();
        return;
    }
    const OptionRow& r = OptionTable[index];
    // Under FS2004 these lines are skipped as if no key had matched.
    if (UnderFs9() && (r.Effect == OE_DISABLE_ZIR || r.Effect == OE_NOT_UNDER_FS9)) {
        ZirPairTest();
        return;
    }
    if (index > AssignmentsEntry()) ZirPairTest();

    Options.OptionKeyCount++;
    StepOver();
    switch (r.Kind) {
    case OK_INT: ReadIntKey(r); break;
    case OK_HOTKEY: {
        unsigned char* code = OptionByte(Options, r);
        *code = static_cast<unsigned char>(ReadInt() & 0xFF);
        Echo("%s=%d", r.Key, *code);
        break;
    }
    case OK_REAL: {
        ReadToken(RT_UPPER);
        double v = std::strtod(Reader.Token, nullptr);
        if (v > 1.0) v /= 100.0;  // given as a percentage
        CapDouble(v, 0.85, 1.0);
        *OptionReal(Options, r) = v;
        Echo("%s=%1.2f", r.Key, v);
        break;
    }
    case OK_PATH: ReadTextKey(r, RT_KEEPCOLON, 256); break;
    case OK_NAME: ReadTextKey(r, RT_BLANKENDS | RT_SEMIENDS, 62); break;
    case OK_SITE: ReadTextKey(r, 0, 256); break;
    case OK_URL: ReadUrlLine(r); break;
    case OK_CPI: ReadCpiLine(r); break;
    case OK_WALOFT: ReadWaloftLine(r); break;
    }
}

}  // namespace

void SetDefaultNavdataPath() {
    if (std::strlen(Options.PathNavdata) >= 3) return;
    char docs[260];
    scpy(docs, sizeof docs, Folders.DocumentsFolder);
    if (docs[0] == 0 && !win::GetDocumentsFolder(docs, sizeof docs)) docs[0] = 0;
    scpy(Options.PathNavdata, sizeof Options.PathNavdata, docs);
    BoundedCat(Options.PathNavdata, sizeof Options.PathNavdata, "\\Skyhollow\\Navdata");
}

namespace {

void RefuseOptions(const char* path, const win::FileRefusal& why) {
    Options.OptionsFileUnreadable = 1;
    scpy(Options.OptionsFileError, sizeof Options.OptionsFileError, why.Reason);
    LogF("ERROR - Unable to open options: %s (%s: %s); the run goes on with the defaults and leaves the "
         "file as it is",
         path, why.HostPath, why.Reason);
}

}  // namespace

int LoadOptions() {
    char path[2400];
    std::snprintf(path, sizeof path, "%sSkyhollow\\Config\\Options.cfg", Folders.RootFolder);
    win::FileRefusal why{};
    FILE* fp = Options.OptionsFileUnreadable ? nullptr : win::OpenTextFile(path, &why);
    if (!fp) {
        if (Options.OptionsFileUnreadable || why.Refused) {
            // The pilot's file is there but cannot be read whole: the run
            // goes on with the defaults in memory and leaves the file and
            // its backup as they are. Said once, where the user looks.
            if (!Options.OptionsFileUnreadable) RefuseOptions(path, why);
            return -1;
        }
        LogF("ERROR - Unable to open options: %s", path);
        const int allowed = Options.OptionsOverwriteAllowed;
        Options.OptionsOverwriteAllowed = 1;
        WriteOptions("");
        Options.OptionsOverwriteAllowed = allowed;
        return -1;
    }
    if (Options.OptionKeyCount != 0) {
        std::fclose(fp);
        LogMessage("Options were already loaded.");
        return -2;
    }
    LogMessage("Reading Options.cfg");

    SetWindSigns(0, 1);
    SetWindSigns(2, 1);
    scpy(Options.TruckName, sizeof Options.TruckName, "VEH_ORVO_deicer");
    SetDefaultNavdataPath();
    Options.ZirFeaturesOn = 1;
    Options.DispatchUrlLast = -1;
    Options.DontDisplayOptions = 0;

    const int keyed = ForEachConfigLine(fp, OnOptionKey, nullptr);
    std::fclose(fp);
    if (keyed == 0) {
        // Not one key in it: nothing of the pilot's was read, so nothing of
        // it may be written over.
        win::RefuseFile(path, "no option line could be read in it", &why);
        RefuseOptions(path, why);
        return -1;
    }
    win::AcceptFile(path);

    if (UnderFs9() || Sim.Msfs) {
        Options.DisableZirFeatures = 0;
        Options.DisableAssignments = 1;
    }
    if (Profile.HazardDeIce != 0 && Options.EnableDeicersOnStand == 0 && Options.EnableDesignatedDeicing == 0) {
        Options.EnableDeicersOnStand = 4;
        LogMessage("On-stand deicing is enabled since Deicing is required and DDFs are not enabled.");
    }
    LogMessage("Options loaded");
    Options.OptionLoadCount++;
    if (Options.EnableDiscoveryLogging == 1) Options.EnableDiscoveryLogging = 0;
    WriteOptions("");
    if (Options.P3d4 != 0 || Sim.P3dVersion == 4 || Sim.P3dVersion == 5) Options.DisableOrvosound = 0;
    if (Sim.Msfs) SetOptionsForMsfs();
    return 1;
}

void SetOptionsForMsfs() {
    // Start-up forces the set twice (after the options load and again in the
    // simulator detection); only the first time sees the pilot's own value.
    if (!Options.MsfsOptionsForced) Options.RemoteVoicesKept = Options.RemoteVoices;
    Options.MsfsOptionsForced = 1;
    Options.RemoteVoices = 1;
    Sim.P3dVersion = 0;
    Sim.Steam = 0;
    Options.AllowBypassOfReadyto = 1;
    Options.DisableContracts = 1;
    Options.DisableAssignments = 1;
    Options.DisableCrash = 1;
    Options.Kneeboard = 0;
    Options.UseInternetWeather = 0;
    LogMessage("MSFS Options enabled.");
}
