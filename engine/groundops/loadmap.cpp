// Load maps: the reader and its candidate files, the writer, the flight
// type and map choice FM, the mapping check and the station markers. Keys
// come from the one load-map table (engine/state/maptable.h).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/aircraft.h"
#include "engine/groundops/fields.h"
#include "engine/groundops/loadmap.h"
#include "engine/groundops/merge.h"
#include "engine/state/aircraft.h"
#include "engine/state/aircrafttable.h"
#include "engine/state/dispatch.h"
#include "engine/state/folders.h"
#include "engine/state/loadmap.h"
#include "engine/state/maptable.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"
#include "platform/win/files.h"
#include "platform/win/textfile.h"

namespace {

// Either option alone silences the map echo; RawLine and FinishMap both ask here.
bool Quiet() { return Options.DontDisplayAircraft != 0 || Options.AircraftEchoOff != 0; }

// The map line being applied, kept aside: reading it may read another file
// (the item catalogue) through the shared line reader.
char CurrentLine[sizeof Reader.Line];

// Echoes the kept line, not Reader.Line, which may have moved on by the time a key is applied. The
// line ending is stripped from a local copy, so CurrentLine stays as read. With always set, the
// line is logged even when Quiet() holds.
void RawLine(bool always) {
    if (!always && Quiet()) return;
    char text[sizeof Reader.Line];
    scpy(text, sizeof text, CurrentLine);
    StripCrLf(text);
    LogMessage(text);
}

// RootFolder must already end in a backslash, since the subfolder is appended without one.
void MapsFolder(char* out, int size) {
    scpy(out, size, Folders.RootFolder);
    BoundedCat(out, size, "Skyhollow\\Aircraft\\Maps\\");
}

// r.Field is a byte offset into LoadMap, so a table row of a numeric kind must name an int32_t
// member. A row pointing at another type would be read and written as the wrong bytes.
int32_t* MapInt(const MapKeyRow& r) {
    return reinterpret_cast<int32_t*>(reinterpret_cast<char*>(&Mapping) + r.Field);
}
char* MapText(const MapKeyRow& r) { return reinterpret_cast<char*>(&Mapping) + r.Field; }

// Brings the record to its "no map" state before each load, so nothing of the previous aircraft's
// map survives in the fields listed here. ConfigMismatch is not among them: FM clears it before
// the load and reads it afterwards.
void ResetMapRecord() {
    LoadMap& m = Mapping;
    for (int i = 0; i < StationSlotCount; ++i) {
        StationSlot& s = m.Slots[i];
        std::memset(&s, 0, sizeof s);
        // Slot i starts on aircraft station i, a 1:1 mapping that holds for slots without a Load
        // line.
        s.AcStation = i;
    }
    for (TankMapEntry& t : m.Tanks) t.MapFlag = t.FillPriority = 0;
    m.Type[0] = m.Reg[0] = '\0';
    m.EmptyPayload = 0;
    m.Config = 0;
    m.PAXSeats = m.Jumpseats = m.Attendants = 0;
    m.NoGPWS = m.NoFO = m.NoFA = m.NoLoad = m.NoLoadFuel = m.SimLoad = 0;
    // These start at -1 rather than 0, so a map that says 0 can be told from a map that says
    // nothing.
    m.PaxPrompt = m.NoCrewPaxReports = m.Baggage_Only = -1;
    m.NoSlickRwy = 0;
    m.AC_Stations = 0;
    m.Max_Payload = 0;
    m.Pounds_Per_PAX = 170;
    m.Exit_Speed_Seconds = 0;
    m.StationCount = m.TankCount = m.PrecisionCount = 0;
    m.StationsDeclared = 0;
    m.ReportedPayload = 0;
    ResetExitMapping();
    // Comes after Pounds_Per_PAX is back at 170, the same order as when a map line changes that
    // weight.
    SetPaxWeights();
}

// Keeps the part behind the maps folder: a path ending in Maps\PAX\ABC.cfg gives PAX\ABC.cfg. A
// path without the marker is kept whole. strncpy leaves no terminator when it cuts, hence the
// explicit one.
void SetMapFileName(const char* path) {
    const char* marker = "\\Skyhollow\\Aircraft\\Maps\\";
    const char* at = std::strstr(path, marker);
    const char* behind = at ? at + std::strlen(marker) : path;
    std::strncpy(Mapping.MapFileName, behind, sizeof Mapping.MapFileName - 1);
    Mapping.MapFileName[sizeof Mapping.MapFileName - 1] = '\0';
}

// Reads number, priority, weight limit and an optional name. File numbers count from 1, slots from
// 0, so station 3 fills slot 2. The slot becomes Declared only once the limit has been read; a
// shorter line leaves it undeclared, and LoadLine then ignores that station's load.
void StationLine(int* lastNumber) {
    if (NextField(0) == 0) return;
    const int n = std::abs(std::atoi(Reader.Token));
    if (n < 1 || n > StationSlotCount) return;
    *lastNumber = n;
    LoadMap& m = Mapping;
    StationSlot& s = m.Slots[n - 1];
    if (NextField(0) == 0) return;
    s.Priority = std::abs(std::atoi(Reader.Token));
    if (NextField(0) == 0) return;
    s.WeightLimit = std::abs(std::atoi(Reader.Token));
    s.Declared = 1;
    m.StationsDeclared = 1;
    // A running sum of the limits, which FinishMap replaces when GetMapPayload gives a figure of
    // its own.
    m.ReportedPayload += s.WeightLimit;
    ++m.StationCount;
    if (NextField(0) != 0) scpy(s.StationName, sizeof s.StationName, Reader.Token);
}

// Adds the load details to a station that an earlier Station line declared, so the file must hold
// Station before Load. PrecisionCount counts the line even when it is then rejected.
void LoadLine(int* lastNumber) {
    LoadMap& m = Mapping;
    ++m.PrecisionCount;
    if (NextField(0) == 0) return;
    const int n = std::abs(std::atoi(Reader.Token));
    if (n < 1 || n > StationSlotCount) return;
    *lastNumber = n;
    StationSlot& s = m.Slots[n - 1];
    if (!s.Declared) return;
    // Each field is taken when not empty; an empty one (the writer's empty
    // code) is passed over, so the fields behind it still count.
    if (NextField(RT_UPPER) != 0) s.LoadClass = Reader.Token[0];
    if (NextField(0) != 0) s.Units = std::abs(std::atoi(Reader.Token));
    if (NextField(0) != 0) s.UnitWeight = std::abs(std::atoi(Reader.Token));
    if (NextField(0) != 0) scpy(s.StationCode, sizeof s.StationCode, Reader.Token);
    const int slot = n - 1;
    if (NextField(0) != 0) {
        int ac = std::abs(std::atoi(Reader.Token));
        // The highest allowed index comes from AC_Stations as read so far, so that key takes
        // effect here only when it stands above the Load lines.
        const int high = m.AC_Stations > 0 ? m.AC_Stations - 1 : StationSlotCount - 1;
        if (ac > high) ac = high;
        s.AcStation = ac;
    } else if (m.AC_Stations > 0) {
        // Without a station field the slot maps to itself, held at the last aircraft station: with
        // AC_Stations 3, slot 1 stays 1 and slot 5 becomes 2. When the count is not known, the
        // Station lines read so far serve as the limit.
        s.AcStation = slot < m.AC_Stations - 1 ? slot : m.AC_Stations - 1;
    } else if (m.StationCount > 0) {
        s.AcStation = slot < m.StationCount - 1 ? slot : m.StationCount - 1;
    } else {
        s.AcStation = slot;
    }
}

// TankCount also counts a line whose tank name is unknown. The name is looked up before the next
// NextField, which overwrites the shared Reader.Token.
void TankLine() {
    if (NextField(RT_UPPER) == 0) return;
    ++Mapping.TankCount;
    const int t = TankIndexOf(Reader.Token);
    NextField(0);
    if (t < 0) return;
    Mapping.Tanks[t].FillPriority = std::abs(std::atoi(Reader.Token));
    Mapping.Tanks[t].MapFlag = 1;
}

// Applies one line by the kind of its table row. The kinds that return early have logged their
// line regardless of Quiet(); the others break out to the quiet-dependent echo at the end.
void ApplyMapKey(const MapKeyRow& r, int* lastNumber) {
    LoadMap& m = Mapping;
    switch (r.Kind) {
    case MK_TANK:
        RawLine(true);
        TankLine();
        return;
    case MK_STATION:
        RawLine(true);
        StationLine(lastNumber);
        return;
    case MK_LOAD:
        RawLine(true);
        LoadLine(lastNumber);
        return;
    case MK_EXITMAP:
        RawLine(true);
        ReadExitMapLine(r.Low);
        return;
    case MK_UPPER:
    case MK_TEXT:
        NextField(r.Kind == MK_UPPER ? RT_UPPER : 0);
        scpy(MapText(r), r.Size, Reader.Token);
        break;
    case MK_CONFIG: {
        // The words are compared in upper case, and an unknown word leaves Config at the 0 from
        // the reset. A map bound to one type that differs from the current FlightType raises
        // ConfigMismatch, which makes FM switch the type and load again.
        NextField(RT_UPPER);
        const char* t = Reader.Token;
        if (!std::strcmp(t, "CARGO")) m.Config = 1;
        else if (!std::strcmp(t, "PASSENGER")) m.Config = 2;
        else if (!std::strcmp(t, "CONVERTIBLE")) m.Config = 0;
        if (m.Config != 0 && m.Config != FlightType) m.ConfigMismatch = 1;
        break;
    }
    case MK_POUNDS: {
        NextField(0);
        // Out-of-range numbers are pulled to a bound, and a value on a bound is then not taken, so
        // the 170 from the reset stays in force.
        int v = std::atoi(Reader.Token);
        if (v < r.Low) v = r.Low;
        if (v > r.High) v = r.High;
        if (v > r.Low && v < r.High) {
            m.Pounds_Per_PAX = v;
            // The catalogue must be loaded before its first item can be compared. The passenger
            // weights are rebuilt only when that item does not carry the new weight yet, or when
            // there is still no catalogue.
            if (ManifestItems.Count == 0) LoadItems();
            if (ManifestItems.Count == 0 || ManifestItems.Items[0].MinWeight != v) SetPaxWeights();
        }
        break;
    }
    default: {
        NextField(0);
        int v = std::atoi(Reader.Token);
        switch (r.Kind) {
        case MK_AT_MOST:
            if (v > r.High) v = r.High;
            break;
        case MK_FLAG:
            if (v < 0) v = 0;
            break;
        case MK_AC_STATIONS:
            // A negative count is no count: it would give negative station indexes.
            if (v < 0) v = 0;
            if (v > r.High) v = r.High;
            break;
        case MK_EXIT_SPEED:
            if (v < r.Low) v = r.Low;
            if (v > r.High) v = r.High;
            // The exit sequencer's settings in Exits get the clamped value as well as the map
            // field written below.
            Exits.ExitSpeedSeconds = v;
            Exits.MaxSecondsForExitProcessing = v;
            break;
        default: break;
        }
        *MapInt(r) = v;
        break;
    }
    }
    RawLine(false);
}

// Runs once after the last line, when all counts are known: settles the station count, checks the
// station mapping, publishes the payload and logs a summary.
void FinishMap(int lastNumber) {
    LoadMap& m = Mapping;
    if (m.AC_Stations == 0) {
        // Falls back to the number on the last valid Station or Load line, or 1 when there was
        // none, so the count is not 0 from here on.
        m.AC_Stations = lastNumber > 0 ? lastNumber : 1;
        LogF("Max AC Stations Detected: %d", m.AC_Stations);
    }
    // Includes the slot just behind the last station. When undeclared it still holds its own
    // index, equal to AC_Stations, which is why the test below accepts that value.
    const int last = m.AC_Stations < StationSlotCount - 1 ? m.AC_Stations : StationSlotCount - 1;
    for (int i = 0; i <= last; ++i) {
        const int v = m.Slots[i].AcStation;
        const int prev = i > 0 ? m.Slots[i - 1].AcStation : 0;
        // Station indexes must not fall from slot to slot nor exceed the count. With three
        // stations, 0,0,1,3 passes; 0,2,1,3 fails at slot 2 and all four slots become 0,1,2,2.
        if (v >= prev && v <= m.AC_Stations) continue;
        LogF("Improper AC Station #%d/%d Declared as %d. Restoring 1:1 mapping.", i, m.AC_Stations, v);
        for (int k = 0; k <= last; ++k) m.Slots[k].AcStation = k < m.AC_Stations - 1 ? k : m.AC_Stations - 1;
        break;
    }
    const int payload = GetMapPayload();
    if (payload != 0) {
        m.ReportedPayload = payload;
        // The aircraft and its configuration take the map's payload here, ahead of the Quiet()
        // return, since everything below that return only logs.
        Plane.PlaneMaxPayload = payload;
        AcConfig.MaxPayload = payload;
    }
    if (Quiet()) return;
    LogF("STATIONS: %d", m.StationCount);
    LogF("PRECISION: %d", m.PrecisionCount);
    LogF("TANKS: %d", m.TankCount);
    if (m.TankCount > 0) {
        static const char* const shortNames[FuelTankCount] = {"C1 ", "C2 ", "C3 ", "LM ", "LA ", "LT ",
                                                               "RM ", "RA ", "RT ", "E1 ", "E2 "};
        char text[128] = "";
        for (int t = 0; t < FuelTankCount; ++t)
            if (m.Tanks[t].MapFlag) BoundedCat(text, sizeof text, shortNames[t]);
        // The names are followed by one digit per tank in the same order: C1, LM and RM give "C1
        // LM RM 10010010000".
        for (int t = 0; t < FuelTankCount; ++t) BoundedCat(text, sizeof text, m.Tanks[t].MapFlag ? "1" : "0");
        LogF("Chart Fuel Mapping: %s", text);
    }
    if (m.ReportedPayload != 0) LogF("REPORTED PAYLOAD: %d", m.ReportedPayload);
    LogF("PAX EXITS: %d", Exits.ORVO_PaxExitValid);
    LogF("CARGO EXITS: %d", Exits.ORVO_CargoExitValid);
    LogF("OTHER EXITS: %d", Exits.ORVO_OtherExitValid);
}

// Builds the name in the caller's buffer and leaves it there even when the open fails, so the
// caller can report the last file tried.
FILE* OpenMapCandidate(char* path, int size, const char* sub, const char* type, const char* reg, bool withReg) {
    MapsFolder(path, size);
    BoundedCat(path, size, sub);
    BoundedCat(path, size, type);
    if (withReg) {
        BoundedCat(path, size, "_");
        BoundedCat(path, size, reg);
    }
    BoundedCat(path, size, ".cfg");
    return win::OpenTextFile(path, nullptr, false);
}

// The map lines of an open file applied; the number of known keys read.
// A map without AC_Stations takes the counter's answer for its file name
// when there is a counter and it counts any.
int ReadMapFile(FILE* fp, const char* path, int (*countStations)(const char*) = nullptr);

}  // namespace

// Loads the first map found for an aircraft: 1 when a file was opened, -1 when not. The record is
// reset either way, so after -1 Mapping describes no aircraft.
int LoadMapping(const char* type, const char* registration) {
    const char* t = type ? type : "";
    const char* reg = registration ? registration : "";
    LoadMap& m = Mapping;
    scpy(MapLookup.LookupType, sizeof MapLookup.LookupType, t);
    scpy(MapLookup.LookupReg, sizeof MapLookup.LookupReg, reg);
    // Set before the search, so a lookup that finds nothing counts as done too.
    MapLookup.LookupDone = 1;
    ResetMapRecord();

    const char* sub = FlightType == FLIGHT_TYPE_CARGO ? "Cargo\\" : "PAX\\";
    char path[260];
    FILE* fp = nullptr;
    // Both texts become part of a file name, so they are checked before a path is built from them.
    const bool safe = SafeFileNamePart(t) && SafeFileNamePart(reg);
    if (safe) {
        // The folder of the flight type comes first, then Combi, then the maps folder itself.
        // Within each, the file with the registration beats the one for the type alone, but a
        // type-only file in an earlier folder beats a registration file in a later one.
        const char* subs[3] = {sub, "Combi\\", ""};
        for (int s = 0; s < 3 && !fp; ++s) {
            fp = OpenMapCandidate(path, sizeof path, subs[s], t, reg, true);
            if (!fp) fp = OpenMapCandidate(path, sizeof path, subs[s], t, reg, false);
        }
    } else {
        LogF("ERROR: LoadMapping refused a file name part: %s %s", t, reg);
        MapsFolder(path, sizeof path);
        BoundedCat(path, sizeof path, ".cfg");
    }
    // With no file found this records the last candidate, the type-only name in the maps folder
    // itself.
    scpy(m.MapPath, sizeof m.MapPath, path);
    SetMapFileName(path);
    if (!fp) return -1;
    ReadMapFile(fp, path);
    return 1;
}

// Reads one named file, without the folder search, the name check or a change to MapLookup. A null
// or empty path gives -1 after the record is reset.
int LoadMappingFile(const char* path, int (*countStations)(const char*)) {
    ResetMapRecord();
    const char* p = path ? path : "";
    scpy(Mapping.MapPath, sizeof Mapping.MapPath, p);
    SetMapFileName(p);
    FILE* fp = p[0] ? win::OpenTextFile(p, nullptr, false) : nullptr;
    if (!fp) return -1;
    // A file with no map key in it is no load map.
    return ReadMapFile(fp, p, countStations) > 0 ? 1 : -1;
}

namespace {

int ReadMapFile(FILE* fp, const char* path, int (*countStations)(const char*)) {
    LogF("Loading Map: %s", path);
    int lastNumber = 0;
    int keys = 0;
    bool stationsGiven = false;
    while (ReadLine(fp, 255)) {
        if (Reader.Length < 2) continue;
        // Must come before the first token is read: applying a key may load the item catalogue
        // through the same reader, and the echo afterwards still needs this line.
        std::memcpy(CurrentLine, Reader.Line, sizeof CurrentLine);
        if (Reader.Line[0] == ';') {
            RawLine(false);
            continue;
        }
        if (ReadToken(RT_UPPER) == 0) continue;
        char key[64];
        // The token is shared and the next field replaces it, so the key is copied out for the
        // lookup.
        scpy(key, sizeof key, Reader.Token);
        const int row = FindMapKey(key);
        if (row < 0) continue;
        ApplyMapKey(MapKeys[row], &lastNumber);
        // Notes that the key was present, not that its value was usable: AC_Stations=0 keeps the
        // counter from being asked and leaves the count to FinishMap.
        if (MapKeys[row].Kind == MK_AC_STATIONS) stationsGiven = true;
        ++keys;
    }
    std::fclose(fp);
    if (!stationsGiven && countStations) {
        const char* marker = "\\Skyhollow\\Aircraft\\Maps\\";
        const char* at = std::strstr(path, marker);
        const int n = countStations(at ? at + std::strlen(marker) : path);
        if (n > 0) {
            // Capped at the number of slots, while the log line shows the counter's own answer.
            // This has to precede FinishMap, which would otherwise derive a count from the station
            // numbers.
            Mapping.AC_Stations = n < StationSlotCount ? n : StationSlotCount;
            LogF("CHART AC STATIONS: %d", n);
        }
    }
    FinishMap(lastNumber);
    return keys;
}

}  // namespace

// ---------------------------------------------------------------- writer

namespace {

const char MapFileHeader[] =
    "; This file is written by the Skyhollow Administrator and should only be hand-edited\n"
    "; by those Captains with nerves of steel, and who have first made a backup of the original.\n"
    "; Learn more at https://skyhollow.example\n"
    ";\n";

// The counterpart of the MK_CONFIG words in ApplyMapKey, which upper-cases them on reading. Values
// other than 1 and 2 come out as Convertible.
const char* ConfigWord(int v) { return v == 1 ? "Cargo" : v == 2 ? "Passenger" : "Convertible"; }

// Writes the lines of one table row, or none when the value means "not given". The table's order
// is therefore the order of keys in the file.
void WriteMapRow(FILE* fp, const MapKeyRow& r) {
    LoadMap& m = Mapping;
    switch (r.Kind) {
    case MK_TANK:
        for (int t = 0; t < FuelTankCount; ++t)
            if (m.Tanks[t].MapFlag) std::fprintf(fp, "Tank=%s,%d\n", TankKeyNames[t], m.Tanks[t].FillPriority);
        return;
    case MK_STATION:
        // The run ends at the first undeclared slot. Each Load line directly follows its Station
        // line, as LoadLine needs the station declared first.
        for (int i = 0; i < StationSlotCount && m.Slots[i].Declared; ++i) {
            StationSlot& s = m.Slots[i];
            std::fprintf(fp, "Station=%d,%d,%d,%s\n", i + 1, s.Priority, s.WeightLimit, s.StationName);
            if (s.Units <= 0) continue;
            // Corrects the record itself, not just the output: with four aircraft stations, an
            // index of 6 becomes 3.
            if (m.AC_Stations > 0 && s.AcStation >= m.AC_Stations) s.AcStation = m.AC_Stations - 1;
            std::fprintf(fp, "Load=%d,%c,%d,%d,%s,%d\n", i + 1, s.LoadClass ? s.LoadClass : ' ', s.Units, s.UnitWeight,
                         s.StationCode, s.AcStation);
        }
        return;
    // Already written along with the stations.
    case MK_LOAD: return;
    case MK_EXITMAP: {
        const ExitMap& x = Exits;
        if (!x.AreExitmapsValid) return;
        // r.Low picks the exit group: 0 passenger, 1 cargo, otherwise the rest. The controllable
        // count has to come from the same group as the chart.
        const int* charts = r.Low == 0 ? x.ChartExitmapPAX : r.Low == 1 ? x.ChartExitmapCargo : x.ChartExitmapOther;
        const int ctl = r.Low == 0   ? x.ORVO_PaxExitControllable
                        : r.Low == 1 ? x.ORVO_CargoExitControllable
                                     : x.ORVO_OtherExitControllable;
        std::fprintf(fp, "%s=%d,%d,%d,%d\n", r.Key, ExitNumberForFile(charts[0], ctl), ExitNumberForFile(charts[1], ctl),
                     ExitNumberForFile(charts[2], ctl), ExitNumberForFile(charts[3], ctl));
        return;
    }
    case MK_UPPER:
    case MK_TEXT: {
        const char* t = MapText(r);
        if (r.When == MW_TEXT && !t[0]) return;
        std::fprintf(fp, "%s=%s\n", r.Key, t);
        return;
    }
    default: break;
    }
    const int v = *MapInt(r);
    switch (r.When) {
    // Leaves out the -1 of a setting that was not given but still writes an explicit 0, which the
    // next two conditions drop.
    case MW_NONNEG:
        if (v < 0) return;
        break;
    case MW_POSITIVE:
        if (v <= 0) return;
        break;
    case MW_NONZERO:
        if (v == 0) return;
        break;
    case MW_POUNDS:
        if (v < 130 || v > 250) return;
        break;
    default: break;
    }
    if (r.Kind == MK_CONFIG) std::fprintf(fp, "%s=%s\n", r.Key, ConfigWord(v));
    else std::fprintf(fp, "%s=%d\n", r.Key, v);
}

}  // namespace

// Returns 1 when written, -1 when the file exists and overwrite is 0, and -2 when the name is
// refused or the file cannot be begun or committed. A given path wins over the name and is used as
// it stands.
int WriteMapping(const char* name, int overwrite, const char* path) {
    char target[260];
    if (path && path[0]) {
        scpy(target, sizeof target, path);
    } else {
        if (!SafeFileNamePart(name ? name : "")) {
            LogF("ERROR: WriteMapping refused a file name: %s", name ? name : "");
            return -2;
        }
        MapsFolder(target, sizeof target);
        BoundedCat(target, sizeof target, name ? name : "");
        BoundedCat(target, sizeof target, ".cfg");
    }
    if (overwrite == 0 && win::FileExists(target)) return -1;
    win::AtomicFile out;
    if (!win::BeginAtomic(target, &out)) return -2;
    std::fputs(MapFileHeader, out.fp);
    for (int i = 0; i < MapKeyCount; ++i) WriteMapRow(out.fp, MapKeys[i]);
    // MapWritten is set only once the commit has succeeded.
    if (!win::CommitAtomic(&out)) return -2;
    Mapping.MapWritten = 1;
    return 1;
}

// ---------------------------------------------------------------- FM, LMD

int FM(const char* type, const char* registration, int caller) {
    const char* t = type ? type : "";
    const char* reg = registration ? registration : "";
    if (MapLookup.LoadPlanLocked) {
        LogMessage("FM() Bolting");
        return 1;
    }
    // The plan's passengers: the plan in force is the one last made (none
    // yet at the first identification), since the plan is drawn on the map.
    if (FlightType != FLIGHT_TYPE_PAX && Plan.PaxCount > Plane.PlaneJumpseats) {
        FlightType = FLIGHT_TYPE_PAX;
        LogF("%d PAX cannot fit comfortably in %d jumpseats - setting FlightType to FLIGHT_TYPE_PAX in order to get "
             "an appropriate load map.",
             Plan.PaxCount, Plane.PlaneJumpseats);
    }
    // Has to precede LoadMapping, which picks its first folder by FlightType.
    if (FlightType != FLIGHT_TYPE_PAX && (AcConfig.Config == 2 || Plane.PlaneConfigType == 2)) {
        FlightType = FLIGHT_TYPE_PAX;
        LogMessage("Aircraft configuration is noted as a 'Passenger' type - setting FlightType to FLIGHT_TYPE_PAX "
                   "in order to get an appropriate load map.");
    }
    // Copies, so that the second load, the log and the LastMap fields see the same text even if an
    // argument points into a field that LoadMapping overwrites.
    char typeCopy[256], regCopy[256];
    scpy(typeCopy, sizeof typeCopy, t);
    scpy(regCopy, sizeof regCopy, reg);
    Mapping.ConfigMismatch = 0;
    int result = LoadMapping(typeCopy, regCopy);
    if (Mapping.ConfigMismatch) {
        Mapping.ConfigMismatch = 0;
        // Config and FlightType share their numbers, 1 cargo and 2 passenger. The new type changes
        // the first folder searched, so the second load may open a different file. There is one
        // retry only, so two maps that contradict each other cannot loop.
        FlightType = Mapping.Config;
        result = LoadMapping(typeCopy, regCopy);
    }
    if (regCopy[0]) LogF("LoadMapping (%d)(%s_%s)(%d) = %d", caller, typeCopy, regCopy, 0, result);
    else LogF("LoadMapping (%d)(%s)(%d) = %d", caller, typeCopy, 0, result);
    // On failure the working stations and tanks keep their earlier contents, although Mapping
    // itself has been reset.
    if (result != 1) return result;

    const LoadMap& m = Mapping;
    AircraftConfig& c = AcConfig;
    c.EmptyPayload = m.EmptyPayload;
    for (int i = 0; i < StationSlotCount; ++i) {
        const StationSlot& s = m.Slots[i];
        PayloadStation& w = PayloadStations[i];
        w.Declared = s.Declared;
        w.Priority = s.Priority;
        w.WeightLimit = s.WeightLimit;
        w.LoadClass = s.LoadClass;
        w.Units = s.Units;
        w.UnitWeight = s.UnitWeight;
        scpy(w.StationCode, sizeof w.StationCode, s.StationCode);
        w.AcStation = s.AcStation;
        // Class C stations lose their priority in the working table only; the map's slot keeps it,
        // so WriteMapping still writes the original value.
        if (w.Priority > 0 && w.LoadClass == 'C') w.Priority = 0;
    }
    for (int k = 0; k < FuelTankCount; ++k) FuelTanks.Tanks[k].TankMap = m.Tanks[k];

    TakeSet(c.Config, m.Config);
    TakeSet(c.PAXSeats, m.PAXSeats);
    TakeSet(c.Attendants, m.Attendants);
    TakeSet(c.Jumpseats, m.Jumpseats);
    // NoGPWS switches the warnings off; it never switches them on.
    if (m.NoGPWS > 0) c.GPWS = 0;
    TakeLogged(c.NoLoad, m.NoLoad, 0, "OverNoLoad-FM");
    TakeLogged(c.NoLoadFuel, m.NoLoadFuel, 0, "OverNoLoadFuel-FM");
    TakeLogged(c.SimLoad, m.SimLoad, 0, "OverSimLoad-FM");
    TakeLogged(c.PaxPrompt, m.PaxPrompt, 0, "OverPaxPrompt-FM");
    TakeLogged(c.Disable_PAX_and_Crew_Number_Reports, m.NoCrewPaxReports, 0, "OverNoReportCrewPAX-FM");
    TakeLogged(c.BaggageOnly, m.Baggage_Only, 0, "OverBaggageOnly-FM");
    TakeSet(c.NoFO, m.NoFO);
    TakeSet(c.NoFA, m.NoFA);
    TakeSet(c.NoSlickRwy, m.NoSlickRwy);

    scpy(MapLookup.LastMapType, sizeof MapLookup.LastMapType, typeCopy);
    scpy(MapLookup.LastMapReg, sizeof MapLookup.LastMapReg, regCopy);
    CLW();
    return 1;
}

// Checks the loaded map against the simulator and withdraws it when they disagree. The stations
// and tanks are read first because CheckMapping compares against the station count and the tank
// capacities. A map with neither Station nor Tank lines is not checked.
void LMD() {
    LogMessage("LMD() called");
    LoadMap& m = Mapping;
    if (m.StationCount <= 0 && m.TankCount <= 0) return;
    ReadSimStations();
    GetFuelTanks(1);
    m.MappingChecked = 1;
    const int r = CheckMapping();
    if (r != 1) {
        m.MappingChecked = 0;
        // Withdrawal clears the working flags and the counts; the slots and tanks in Mapping keep
        // what the file said.
        for (PayloadStation& s : PayloadStations) s.Declared = 0;
        m.StationCount = 0;
        for (FuelTank& t : FuelTanks.Tanks) t.TankMap.MapFlag = 0;
        m.TankCount = 0;
        m.StationsDeclared = 0;
    }
    LogF("LMD() - CheckMapping() Returned: %d", r);
}

// Returns 1 when map and simulator agree, -1 for a station the simulator lacks, -2 for a mapped
// tank without capacity and -3 for a tank with capacity that is not mapped. Each fault overwrites
// the code, so the last one found is returned while the text lists them together: a -2 followed by
// a -3 returns -3.
int CheckMapping() {
    LoadMap& m = Mapping;
    int result = 1;
    char faults[8168] = "";
    auto fault = [&](int code, const char* text) {
        result = code;
        BoundedCatEx(faults, sizeof faults, text, 0);
    };
    const int count = LoadState.SimStationCount;
    if (m.NoLoad == 1 || Profile.NoLoad == 1 || AcConfig.NoLoad == 1 || Plane.PlaneNoLoad == 1) {
        LogMessage("CM(): PNL");
    } else if (count == 1) {
        int classes[6] = {};
        int used = 0;
        static const char letters[] = "CFJWYG";
        for (int i = 0; i < StationSlotCount; ++i) {
            if (PayloadStations[i].Priority != 1) continue;
            ++used;
            // strchr also finds the terminator, so an empty class would give index 6, past the end
            // of classes; hence the test before the call.
            const char* at = m.Slots[i].LoadClass ? std::strchr(letters, m.Slots[i].LoadClass) : nullptr;
            if (at) ++classes[at - letters];
        }
        const int sum = classes[0] + classes[1] + classes[2] + classes[3] + classes[4] + classes[5];
        // One station can stand for several cabins: at most one each of C, F, J and W, two each of
        // Y and G, and at least one in all. J, Y, Y qualifies and all three go to station 0. Other
        // combinations leave the mapping alone and raise no fault.
        if (classes[0] <= 1 && classes[1] <= 1 && classes[2] <= 1 && classes[3] <= 1 && classes[4] <= 2 &&
            classes[5] <= 2 && sum >= 1) {
            for (int i = 0; i < StationSlotCount; ++i)
                if (PayloadStations[i].Priority == 1) m.Slots[i].AcStation = 0;
            LogF("Single Station Mapping in use: %d load stations mapped to the aircraft's 'station.0'.", used);
        }
    } else if (count > 1) {
        for (int i = 0; i < StationSlotCount; ++i) {
            if (PayloadStations[i].Priority != 1) continue;
            // Slots count from 0, so with four simulator stations slot 3 is the last that fits and
            // slot 4 gives "NS:4 ".
            if (i >= count) {
                char text[32];
                std::snprintf(text, sizeof text, "NS:%d ", i);
                fault(-1, text);
            } else {
                m.Slots[i].AcStation = i;
            }
        }
    }
    if (m.NoLoadFuel == 1 || Profile.NoLoadFuel == 1 || AcConfig.NoLoadFuel == 1 || Plane.PlaneNoLoadFuel == 1) {
        LogMessage("CM(): PNLF");
    } else {
        for (int t = 0; t < FuelTankCount; ++t) {
            const FuelTank& k = FuelTanks.Tanks[t];
            char text[48];
            if (k.TankMap.MapFlag && k.Capacity <= 0) {
                std::snprintf(text, sizeof text, "NT:%d Cap:%d ", t, k.Capacity);
                fault(-2, text);
            } else if (!k.TankMap.MapFlag && k.Capacity > 0) {
                std::snprintf(text, sizeof text, "UT:%d Cap:%d ", t, k.Capacity);
                fault(-3, text);
            }
        }
    }
    if (faults[0]) {
        // Shows the working flags beside those read from the file, one digit per tank, so a
        // difference between the two is visible in the log.
        char working[16] = "", chart[16] = "";
        for (int t = 0; t < FuelTankCount; ++t) {
            BoundedCat(working, sizeof working, FuelTanks.Tanks[t].TankMap.MapFlag ? "1" : "0");
            BoundedCat(chart, sizeof chart, m.Tanks[t].MapFlag ? "1" : "0");
        }
        LogMessage("CM(): Mapping errors follow....");
        LogMessage(faults);
        LogF("CM():       Fuel Mapping: %s", working);
        LogF("CM(): Chart Fuel Mapping: %s", chart);
    } else {
        LogMessage("CM(): Mapping is confirmed.");
    }
    return result;
}

// Takes priorities and limits from the simulator's station names for stations the map did not
// declare. A name such as "VAVI=P2,500" splits into VAVI, P2 and 500, giving priority 2 and limit
// 500. Comparison is on an upper-case copy, so case does not matter.
void ReadStationMarkers() {
    StationInfo.PrioritiesKnown = 0;
    bool marked = false;
    bool isMarked[StationSlotCount] = {};
    const int count = LoadState.SimStationCount < StationSlotCount ? LoadState.SimStationCount : StationSlotCount;
    for (int p = 0; p < count; ++p) {
        char name[sizeof SimStations[p].Name];
        scpy(name, sizeof name, SimStations[p].Name);
        MakeUpper(name);
        char fields[3][16] = {};
        int n = 0;
        for (const char* c = name; *c && n < 3;) {
            while (*c == ' ' || *c == '=' || *c == ',') ++c;
            if (!*c) break;
            int len = 0;
            while (*c && *c != ' ' && *c != '=' && *c != ',') {
                // Characters past the fifteenth are dropped but still consumed, so the rest of a
                // long word does not spill into the next field.
                if (len < 15) fields[n][len++] = *c;
                ++c;
            }
            fields[n][len] = '\0';
            ++n;
        }
        isMarked[p] = n > 0 && !std::strcmp(fields[0], "VAVI");
        PayloadStation& s = PayloadStations[p];
        if (s.Declared) continue;
        // The default for an undeclared station: usable, with limit 0. A marker without a P field
        // keeps it.
        s.Priority = 1;
        s.WeightLimit = 0;
        if (!isMarked[p]) continue;
        marked = true;
        StationInfo.PrioritiesKnown = 1;
        if (fields[1][0] == 'P') {
            const char digit = fields[1][1];
            // One digit counts: P3 gives 3, while P alone or P followed by a letter gives 0.
            s.Priority = digit >= '0' && digit <= '9' ? digit - '0' : 0;
            s.WeightLimit = std::atoi(fields[2]);
        }
    }
    // Waits until all names are read, because a single marker changes the meaning of the unmarked
    // ones: they drop to priority 0, including slots beyond the simulator's count.
    if (marked)
        for (int i = 0; i < StationSlotCount; ++i)
            if (!isMarked[i]) PayloadStations[i].Priority = 0;
    // Station lines in the map make the priorities known even when no name carries a marker.
    if (Mapping.StationsDeclared) StationInfo.PrioritiesKnown = 1;
}
