// The manifest and preflight files of a dispatched flight, in the data
// folder's Manifests: one leg's manifest lines, and the flight's dispatch
// values with the load plan of the payload stations. One ordered key table
// drives both the preflight writer and its reader.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/groundops/aircraft.h"
#include "engine/groundops/dispatch.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/dispatch.h"
#include "engine/state/folders.h"
#include "engine/state/interface.h"
#include "engine/state/loadmap.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/parking.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"
#include "platform/win/errors.h"
#include "platform/win/files.h"

namespace {

// An out-of-range leg falls back to leg 0, so the result can always index the per-leg manifest
// arrays.
int ClampLeg(int leg) { return leg < 0 || leg >= ManifestLegCount ? 0 : leg; }

// Names built from the pilot, the flight and a place must stay inside the
// Manifests folder.
bool NamesUsable(const char* who, const char* pilot, const char* place) {
    // The pilot name must always pass, while a null or empty place is accepted because the name
    // builders simply leave it out.
    if (SafeFileNamePart(pilot) && (!place || !place[0] || SafeFileNamePart(place))) return true;
    LogF("%s refused: the name from \"%s\" and \"%s\" would leave the Manifests folder.", who, pilot,
         place ? place : "");
    return false;
}

// Builds the full path of a manifest file and returns false when a name part is refused or the
// path could not be put together; callers then give up before touching the disk. With flight 12,
// sequence 3 and place EGLL the name ends in _manifest_12_3_EGLL.txt; with sequence 0 that number
// is dropped. An empty place still leaves its underscore, as in _manifest_12_.txt.
bool ManifestName(char* path, int size, const char* place) {
    if (!NamesUsable("WriteManifest", Pilots.CurrentName, place)) return false;
    char name[512];
    if (CurrentFlight.Sequence != 0)
        std::snprintf(name, sizeof name, "Manifests\\%s_manifest_%d_%d_%s.txt", Pilots.CurrentName,
                      CurrentFlight.FlightNumber, CurrentFlight.Sequence, place ? place : "");
    else
        std::snprintf(name, sizeof name, "Manifests\\%s_manifest_%d_%s.txt", Pilots.CurrentName,
                      CurrentFlight.FlightNumber, place ? place : "");
    DispatchDataFolder(path, size);
    return BoundedCat(path, size, name) == 1;
}

// The working file carries no sequence number, so a later flight with the same pilot, number and
// place reuses its name. The copy adds the sequence: flight 12 at EGLL with sequence 3 gives
// _preflight_12_EGLL.txt and _preflight_12_EGLL_3.txt. The writer and the functions that look for
// or read the file must all pass the same place to meet on one name.
bool PreflightName(char* path, int size, const char* place, bool copy) {
    if (!NamesUsable("Preflight", Pilots.CurrentName, place)) return false;
    char name[512];
    const bool hasPlace = place && place[0];
    const char* pilot = Pilots.CurrentName;
    const int flight = CurrentFlight.FlightNumber, seq = CurrentFlight.Sequence;
    if (!copy && hasPlace)
        std::snprintf(name, sizeof name, "Manifests\\%s_preflight_%d_%s.txt", pilot, flight, place);
    else if (!copy)
        std::snprintf(name, sizeof name, "Manifests\\%s_preflight_%d.txt", pilot, flight);
    else if (hasPlace)
        std::snprintf(name, sizeof name, "Manifests\\%s_preflight_%d_%s_%d.txt", pilot, flight, place, seq);
    else
        std::snprintf(name, sizeof name, "Manifests\\%s_preflight_%d_%d.txt", pilot, flight, seq);
    DispatchDataFolder(path, size);
    return BoundedCat(path, size, name) == 1;
}

// Deletes a file before it is written again, with the writer's log lines.
void DeleteBefore(const char* who, const char* shortCode, const char* path) {
    if (win::DeleteFile(path)) {
        LogF("%s deleted %s", who, path);
        return;
    }
    // The error code is fetched before any logging, since another system call could replace it. A
    // missing file or folder is the ordinary case of a first write and logs just the short code.
    const unsigned err = win::GetLastError();
    if (err == win::ERROR_FILE_NOT_FOUND || err == win::ERROR_PATH_NOT_FOUND)
        LogMessage(shortCode);
    else
        LogF("%s %s not deleted because of condition %u", who, path, err);
}

// ---------------------------------------------------------------- preflight values

struct Out {
    // Borrowed from the atomic file that the writer opened; Out neither opens nor closes it.
    FILE* f;
    std::string summary;
    // Formats one piece, writes it to the file and gathers it for the log summary. The attribute
    // counts the hidden object pointer as argument 1, hence 2 for the format and 3 for the first
    // value.
    void Put(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
        char text[4096];
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(text, sizeof text, fmt, ap);
        va_end(ap);
        std::fputs(text, f);
        // The size is tested before the append, so the summary can pass 400 characters by its last
        // piece. Pieces that still hold a line break after their final one is removed, such as a
        // TAF of several lines, stay out of the summary.
        if (summary.size() < 400) {
            std::string t(text);
            if (!t.empty() && t.back() == '\n') t.pop_back();
            if (t.find('\n') == std::string::npos) summary += t + " ";
        }
    }
};

// The value's field reader: up to width - 1 characters to the next
// separator the flags leave in place; the position is moved past it.
const char* Field(int flags, int width) {
    ReadTokenMax(flags, width);
    if (Reader.Line[Reader.Position] == ',' || Reader.Line[Reader.Position] == '=' ||
        Reader.Line[Reader.Position] == ':')
        ++Reader.Position;
    // This is the reader's shared token buffer, which the next read overwrites, so callers convert
    // or copy the text before they read another field.
    return Reader.Token;
}
// Numbers of these files stay within seven digits, so the sums of a
// manifest's 64 lines, a load plan or a fuel plan stay inside an int.
constexpr long long FileNumberLimit = 9999999;
// Takes a long long so that callers can multiply or add first and clamp afterwards without
// overflowing an int. Even 64 lines at the limit sum to 639,999,936, well below the int maximum of
// 2,147,483,647.
int Bounded(long long v) {
    if (v > FileNumberLimit) return static_cast<int>(FileNumberLimit);
    if (v < -FileNumberLimit) return static_cast<int>(-FileNumberLimit);
    return static_cast<int>(v);
}
// Text without leading digits gives 0, and digits followed by other text give the number before
// it. A number too large even for a long long is saturated by strtoll and then clamped here.
int FileNumber(const char* text) { return Bounded(std::strtoll(text, nullptr, 10)); }
int IntField() { return FileNumber(Field(0, 64)); }

// Copies a field, logging the key's code when it was cut.
void Store(char* dest, int size, const char* value, const char* code) {
    // At most size - 1 characters are copied, so the memset below has at least one byte to clear
    // and the text stays terminated. With size 5, a six-letter value keeps four letters and logs
    // its code; a null code cuts without a log line.
    const size_t length = std::strlen(value);
    if (code && static_cast<int>(length) > size - 1) LogMessage(code);
    const size_t n = length < static_cast<size_t>(size - 1) ? length : static_cast<size_t>(size - 1);
    std::memcpy(dest, value, n);
    std::memset(dest + n, 0, static_cast<size_t>(size) - n);   // the rest zeroed, as before
}

// Reads an hour and a minute field into one hhmm number: "09,05" becomes 9 * 100 + 5 = 905. A
// negative hour or a missing minute leaves the target alone, so "-1" keeps the -1 that
// ReadPreflightFile set beforehand.
void HourMinute(int* target) {
    const int hour = IntField();
    const char* minute = Field(0, 64);
    if (hour >= 0 && minute[0]) *target = Bounded(hour * 100LL + FileNumber(minute));
}

// Writes one LOPL line, the map's path followed by a station, units and weight triple per loaded
// station, or a NO_LOPL line when there is nothing to list. ReadLoadPlan parses the same layout.
void WriteLoadPlan(Out& o) {
    const int leg = ClampLeg(Preflight.LegSeq);
    if (Manifest.LineCount[leg] <= 0) {
        o.Put("NO_LOPL=%d\n", Manifest.LineCount[leg]);
        return;
    }
    char path[sizeof Mapping.MapPath];
    scpy(path, sizeof path, Mapping.MapPath);
    MakeUpper(path);
    // Only the part from the MAPS folder on is written, in upper case. The reader looks for it
    // inside its own upper-cased map path, so the plan still matches when the program folder is
    // elsewhere.
    const char* from = std::strstr(path, "\\MAPS\\");
    std::string line = "LOPL=";
    line += from ? from : path;
    // Stays -1 when no station is listed; the line then carries the map alone and the plan is not
    // locked.
    int lastUnits = -1;
    for (int i = 0; i < StationSlotCount; ++i) {
        const PayloadStation& s = PayloadStations[i];
        // The order of these tests matters: a class C station without a unit weight is passed over
        // before the units test, which ends the whole list at the first station without units.
        if (s.LoadClass == 'C' && s.UnitWeight == 0) continue;
        if (s.Units <= 0) break;
        if (s.UnitWeight == 0) continue;
        int units, weight;
        if (s.LoadClass == 'C') {
            units = s.Units;
            weight = Bounded(static_cast<long long>(s.Units) * s.UnitWeight);
        } else {
            // Units are rounded up so that units times unit weight covers the assigned weight.
            // With 1000 assigned and a unit weight of 300, the division gives 3, 900 is short of
            // 1000, and 4 is written. The reader rejects a plan whose units cannot hold the
            // weight, so rounding down would make it refuse this line.
            units = s.Assigned / s.UnitWeight;
            if (s.Assigned > 0 && units < 1) units = 1;
            if (static_cast<long long>(units) * s.UnitWeight < s.Assigned) ++units;
            weight = s.Assigned;
        }
        char triple[64];
        std::snprintf(triple, sizeof triple, ",%d,%d,%d", s.AcStation, units, weight);
        line += triple;
        lastUnits = units;
    }
    if (lastUnits == 0) {
        o.Put("NO_LOPL=%d\n", 99);
        return;
    }
    // Only stations handed to the file make the adopted plan.
    if (lastUnits > 0) MapLookup.LoadPlanLocked = 1;
    o.Put("%s\n", line.c_str());
}

// Takes the stations of a LOPL line into PayloadStations, provided the line was made for the map
// now in use. The map must be loaded first, since without a map path the line is ignored. Weights
// are added to Assigned, which ReadPreflightFile has zeroed before.
void ReadLoadPlan(const char* line) {
    if (!Mapping.MapPath[0]) return;
    LogMessage(line);
    char part[260];
    // Colons and equals signs are kept because they may be part of the path; the comma ends it.
    scpy(part, sizeof part, Field(RT_KEEPCOLON | RT_KEEPEQUALS, sizeof part));
    char loaded[sizeof Mapping.MapPath];
    scpy(loaded, sizeof loaded, Mapping.MapPath);
    MakeUpper(loaded);
    MakeUpper(part);
    if (!std::strstr(loaded, part)) {
        LogF("LOPL Map Mismatch!  Map in use is: %s", Mapping.MapPath);
        return;
    }
    CLW();
    for (int& c : Preflight.ClassSeats) c = 0;
    int j = 0;
    // Each turn reads a whole triple before judging it, so a skipped one leaves the position at
    // the start of the next. An empty first field ends the list.
    for (;;) {
        const char* first = Field(0, 64);
        if (!first[0]) break;
        const int s = FileNumber(first);
        const int u = IntField();
        const int w = IntField();
        if (u <= 0) continue;
        // Above stage 2 the accepted triples fill the stations in order, the first going to slot
        // 0; otherwise the station number in the file is the slot. Either way the slot is checked
        // against the table before use.
        const int t = LinkInputs.ActualStage > 2 ? j : s;
        if (t < 0 || t >= StationSlotCount) continue;
        // A station whose units cannot carry the stated weight means the plan does not fit this
        // map. With a unit weight of 300, 3 units and a weight of 1000, 900 is below 1000, so the
        // lock is released and the rest of the line is dropped.
        if (static_cast<long long>(PayloadStations[t].UnitWeight) * u < w) {
            // The station number comes from the file: clear only real stations.
            const int last = s < StationSlotCount ? s : StationSlotCount - 1;
            for (int k = 0; k <= last; ++k) PayloadStations[k].Assigned = 0;
            MapLookup.LoadPlanLocked = 0;
            LogF("LOPL Station Mismatch! Load Station: %d, A/C Station: %d, WSTT: %d, Units:%d, Weight:%d.%s", j, s,
                 t, u, w, Mapping.MapPath);
            break;
        }
        // Two triples for the same station add up instead of replacing each other.
        PayloadStations[t].Assigned = Bounded(static_cast<long long>(PayloadStations[t].Assigned) + w);
        ++j;
        MapLookup.LoadPlanLocked = 1;
        static const char classes[] = "FJWY";
        // The position in the string is the index into ClassSeats, so 'W' counts in slot 2. The
        // test for a zero class is needed because strchr would find the string's terminator and
        // give index 4.
        if (const char* at = PayloadStations[t].LoadClass ? std::strchr(classes, PayloadStations[t].LoadClass) : nullptr)
            Preflight.ClassSeats[at - classes] = Bounded(static_cast<long long>(Preflight.ClassSeats[at - classes]) + u);
    }
    // Reached without a lock when no triple was accepted or a mismatch released it; the map's
    // passenger, constant and cargo totals must then not survive as if a plan had been loaded.
    if (!MapLookup.LoadPlanLocked) {
        ManifestWeightState& mw = ManifestWeights;
        mw.MapPaxWeight = mw.MapPaxStations = mw.MapPaxSeats = 0;
        mw.MapConstWeight = mw.MapConstUnits = 0;
        mw.MapCargoWeight = mw.MapCargoStations = mw.MapCargoUnits = 0;
        mw.MapLoadsPresent = 0;
    }
}

// Lives for one pass over the file and carries what one line's handler must tell later ones:
// whether TAF text has begun, and how many wind entries are filled.
struct ReadState {
    bool InTaf = false;
    int Winds = 0;
};

// One row per key, in the writer's order. `Read` is null for keys the
// reader passes over; `AfterTaf` keys are still keys once the TAF text has
// begun, every other line then belongs to the TAF.
struct PreflightKey {
    const char* Key;
    void (*Write)(Out&);
    // Called with the reader's position on the value, just past the separator. The line passed in
    // is a copy without its line end. An empty function differs from null: the key does nothing
    // but its line can still be logged.
    void (*Read)(const char* line, ReadState& st);
    bool AfterTaf;
    // Whether ReadPreflightFile logs the line before handing it on. It is off for LOPL because
    // ReadLoadPlan logs that line itself.
    bool Logged;
};

// Reads into a wide local buffer first, so that Store sees the full length and can log when the
// destination is too small.
void ReadUpper(char* dest, int size, const char* code) {
    char value[512];
    scpy(value, sizeof value, Field(RT_UPPER, sizeof value));
    Store(dest, size, value, code);
}

// The field is consumed either way, but a value the flight already has wins over the file's. This
// is why ReadPreflightFile does not reset departure and destination.
void IntoIfEmpty(char* dest, int size) {
    const char* v = Field(RT_UPPER, 64);
    if (!dest[0]) Store(dest, size, v, nullptr);
}

// Writing follows this order, while reading finds rows by key and accepts any order before the
// TAF. TAF must stay last: once its text begins, lines whose key is unknown or not marked AfterTaf
// are appended to it, so a LOPL line below it would be lost.
const PreflightKey PreflightKeys[] = {
    {"FROM", [](Out& o) { o.Put("FROM=%s\n", CurrentFlight.Departure); },
     [](const char*, ReadState&) { IntoIfEmpty(CurrentFlight.Departure, sizeof CurrentFlight.Departure); }, true,
     true},
    {"TO", [](Out& o) { o.Put("TO=%s\n", CurrentFlight.Destination); },
     [](const char*, ReadState&) { IntoIfEmpty(CurrentFlight.Destination, sizeof CurrentFlight.Destination); }, true,
     true},
    {"ALT", [](Out& o) { o.Put("ALT=%s\n", CurrentFlight.Alternate); },
     [](const char*, ReadState&) { ReadUpper(CurrentFlight.Alternate, 5, "SSF O107"); }, true, true},
    {"DATE",
     [](Out& o) {
         // The current Zulu date stands in when the schedule lacks a year or a day. The day is
         // padded to three digits, so year 24 and day 7 give 24007.
         int year = Preflight.ScheduledYear, day = Preflight.ScheduledDay;
         if (!(year && day)) GetZuluTime(&year, &day, nullptr, nullptr);
         o.Put("DATE=%2d%03d\n", year, day);
     },
     [](const char*, ReadState&) {}, true, true},
    {"TIME",
     [](Out& o) {
         int hour = 0, minute = 0;
         GetZuluTime(nullptr, nullptr, &hour, &minute);
         o.Put("TIME=%02d%02d\n", hour, minute);
     },
     nullptr, false, false},
    {"DEPART",
     [](Out& o) {
         const int t = CurrentFlight.DepartureTime;
         // An unset time is written as a single -1, which HourMinute ignores on reading. A set
         // time is split, so 905 becomes 09,05.
         if (t < 0) o.Put("DEPART=-1\n");
         else o.Put("DEPART=%02d,%02d\n", t / 100, t % 100);
     },
     [](const char*, ReadState&) { HourMinute(&CurrentFlight.DepartureTime); }, true, true},
    {"ARRIVE",
     [](Out& o) {
         const int t = CurrentFlight.ArrivalTime;
         if (t < 0) o.Put("ARRIVE=-1\n");
         else o.Put("ARRIVE=%02d,%02d\n", t / 100, t % 100);
     },
     [](const char*, ReadState&) { HourMinute(&CurrentFlight.ArrivalTime); }, true, true},
    {"CODESHARE",
     [](Out& o) {
         // The line is left out when the codeshare is empty or equals the airline's own code; the
         // reader then ends with an empty codeshare, as it clears the field before parsing.
         if (ParkingIn.Codeshare[0] && std::strcmp(ParkingIn.Codeshare, Airline.Code) != 0)
             o.Put("CODESHARE=%s\n", ParkingIn.Codeshare);
     },
     [](const char*, ReadState&) {
         ReadTokenMax(RT_UPPER | RT_SKIPLEAD, 64);
         Store(ParkingIn.Codeshare, sizeof ParkingIn.Codeshare, Reader.Token, "SSF O105");
     },
     true, true},
    {"LEG_SEQ", [](Out& o) { o.Put("LEG_SEQ=%d\n", Preflight.LegSeq); },
     [](const char*, ReadState&) { Preflight.LegSeq = IntField(); }, true, true},
    {"FLIGHT_SEQ", [](Out& o) { o.Put("FLIGHT_SEQ=%d\n", CurrentFlight.Sequence); },
     [](const char*, ReadState&) { CurrentFlight.Sequence = IntField(); }, true, true},
    {"FLIGHTPLAN", [](Out& o) { o.Put("FLIGHTPLAN=%s\n", FlightPlan.Path); },
     [](const char*, ReadState&) {
         // Colons are kept so that a drive letter in the path does not end the value.
         ReadTokenMax(RT_KEEPCOLON | RT_SEMIENDS, sizeof Reader.Token);
         char value[sizeof Reader.Token];
         scpy(value, sizeof value, Reader.Token);
         TrimBlanks(value);
         Store(FlightPlan.Path, sizeof FlightPlan.Path, value, "SSF O106");
     },
     true, true},
    {"ALTITUDE",
     [](Out& o) {
         if (CurrentFlight.CruiseAltitude != 0) o.Put("ALTITUDE=%d\n", CurrentFlight.CruiseAltitude);
     },
     [](const char*, ReadState&) {
         CurrentFlight.CruiseAltitude = ProfileVals.PreflightAltitude = IntField();
         // The expected maximum follows the file's altitude only while it still holds 99999; a
         // value set otherwise is kept.
         if (ProfileVals.MaxExpectedAltitude == 99999) ProfileVals.MaxExpectedAltitude = CurrentFlight.CruiseAltitude;
     },
     true, true},
    {"ETE", [](Out& o) { o.Put("ETE=%d\n", CurrentFlight.BlockTime); },
     [](const char*, ReadState&) { CurrentFlight.BlockTime = IntField(); }, true, true},
    {"FUEL", [](Out& o) { o.Put("FUEL=%d\n", Plan.PlannedFuel != 0 ? Plan.PlannedFuel : CurrentFlight.Fuel); },
     [](const char*, ReadState&) { Plan.PlannedFuel = Monitor.PlannedFuel = IntField(); }, true, true},
    {"TAXI_FUEL",
     [](Out& o) { o.Put("TAXI_FUEL=%d\n", Preflight.TaxiFuel = CurrentFlight.TaxiFuel); },
     [](const char*, ReadState&) { Preflight.TaxiFuel = IntField(); }, true, true},
    {"TRIP_FUEL",
     [](Out& o) { o.Put("TRIP_FUEL=%d\n", Preflight.TripFuel = CurrentFlight.TripFuel); },
     [](const char*, ReadState&) { Preflight.TripFuel = IntField(); }, true, true},
    {"ALT_FUEL",
     [](Out& o) {
         // Without an alternate the stored fuel becomes 0 and no line is written, which reads back
         // as the same 0 after the reset.
         Preflight.AltFuel = CurrentFlight.Alternate[0] ? CurrentFlight.AltFuel : 0;
         if (CurrentFlight.Alternate[0]) o.Put("ALT_FUEL=%d\n", Preflight.AltFuel);
     },
     [](const char*, ReadState&) { Preflight.AltFuel = IntField(); }, true, true},
    {"RESERVE_FUEL",
     [](Out& o) { o.Put("RESERVE_FUEL=%d\n", Preflight.ReserveFuel = CurrentFlight.ReserveFuel); },
     [](const char*, ReadState&) { Preflight.ReserveFuel = IntField(); }, true, true},
    {"HOLD_FUEL",
     [](Out& o) { o.Put("HOLD_FUEL=%d\n", Preflight.HoldFuel = CurrentFlight.HoldFuel); },
     [](const char*, ReadState&) { Preflight.HoldFuel = IntField(); }, true, true},
    {"ADJUSTED_FUEL",
     [](Out& o) { o.Put("ADJUSTED_FUEL=%d\n", Preflight.AdjustedFuel = CurrentFlight.AdjustedFuel); },
     [](const char*, ReadState&) { Preflight.AdjustedFuel = IntField(); }, true, true},
    {"PAX", [](Out& o) { o.Put("PAX=%d\n", Plan.PaxCount); },
     [](const char*, ReadState&) { Plan.PaxCount = IntField(); }, true, true},
    {"PAYLOAD", [](Out& o) { o.Put("PAYLOAD=%d\n", Plan.PlannedPayload); },
     [](const char*, ReadState&) { Plan.PlannedPayload = IntField(); }, true, true},
    {"LOPL",
     [](Out& o) {
         if (!Options.Nodetailload) WriteLoadPlan(o);
     },
     [](const char* line, ReadState&) { ReadLoadPlan(line); }, false, false},
    {"NO_LOPL", nullptr, [](const char*, ReadState&) {}, false, true},
    {"SPECIAL", [](Out& o) { o.Put("SPECIAL=%d\n", Plan.CargoFlags); },
     [](const char*, ReadState&) {
         int v = IntField();
         if (v > 15) v = 15;
         Plan.CargoFlags = v;
     },
     false, false},
    {"SERVICE_CODE", [](Out& o) { o.Put("SERVICE_CODE=%d\n", CurrentFlight.ServiceCode); },
     [](const char*, ReadState&) { CurrentFlight.ServiceCode = IntField(); }, true, true},
    {"GATE",
     [](Out& o) {
         if (Preflight.GateNumber >= 0) o.Put("GATE=%d,%d\n", Preflight.GateNumber, Preflight.GateArea);
     },
     [](const char*, ReadState&) {
         Preflight.GateNumber = IntField();
         Preflight.GateArea = IntField();
     },
     true, true},
    {"WINDCALC", [](Out& o) { o.Put("WINDCALC=%d\n", CurrentFlight.WindCalc); },
     [](const char*, ReadState&) { CurrentFlight.WindCalc = IntField(); }, true, true},
    {"WIND",
     [](Out& o) {
         for (int i = 0; i < Preflight.WindCount && i < PreflightWindMax; ++i) {
             const PreflightWind& w = Preflight.Winds[i];
             const size_t n = std::strlen(w.AloftLine);
             const bool ends = n > 0 && w.AloftLine[n - 1] == '\n';
             // The aloft text goes last because it may contain commas, which its reader keeps. A
             // line break is added only if the text lacks one, since a second would leave an empty
             // line.
             o.Put("WIND=%s,%d,%d,%d,%d,%s%s", w.Point, w.Altitude, w.Direction, w.Speed, w.Temperature,
                   w.AloftLine, ends ? "" : "\n");
         }
     },
     [](const char*, ReadState& st) {
         // Entries beyond the table are dropped. The counter is published as WindCount only after
         // the whole file has been read.
         if (st.Winds >= PreflightWindMax) return;
         PreflightWind& w = Preflight.Winds[st.Winds++];
         ReadUpper(w.Point, sizeof w.Point, "SSF O104");
         w.Altitude = IntField();
         w.Direction = IntField();
         w.Speed = IntField();
         w.Temperature = IntField();
         ReadTokenMax(RT_UPPER | RT_KEEPCOLON | RT_KEEPEQUALS | RT_KEEPCOMMA, 512);
         Store(w.AloftLine, sizeof w.AloftLine, Reader.Token, "SSF O103");
     },
     true, true},
    {"WALTS", [](Out& o) { o.Put("WALTS=%s\n", Preflight.WindsHeader); },
     [](const char*, ReadState&) {
         ReadTokenMax(RT_KEEPCOLON | RT_KEEPEQUALS | RT_KEEPCOMMA, sizeof Reader.Token);
         Store(Preflight.WindsHeader, sizeof Preflight.WindsHeader, Reader.Token, "SSF O102");
     },
     true, false},
    {"SRC", [](Out& o) { o.Put("SRC=%d\n", 0); }, nullptr, false, false},
    {"TAF",
     [](Out& o) {
         const size_t n = std::strlen(Preflight.Taf);
         o.Put("TAF=%s%s", Preflight.Taf, n > 0 && Preflight.Taf[n - 1] == '\n' ? "" : "\n");
     },
     [](const char*, ReadState& st) {
         // The rest of the line as it stands; further lines are appended below.
         const char* value = Reader.Line + Reader.Position;
         if (std::strlen(value) > sizeof Preflight.Taf - 1) LogMessage("SSF O101");
         scpy_s(Preflight.Taf, sizeof Preflight.Taf, value, 0);
         st.InTaf = true;
     },
     true, false},
};

const PreflightKey* FindKey(const char* key) {
    for (const PreflightKey& k : PreflightKeys)
        if (std::strcmp(k.Key, key) == 0) return &k;
    return nullptr;
}

// Removes every trailing CR and LF, not just one pair.
void StripLineEnd(char* text) {
    size_t n = std::strlen(text);
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r')) text[--n] = '\0';
}

} // namespace

// Puts the root folder in front unless the data folder is already absolute, meaning a drive such
// as D: or a path starting with two backslashes. The path is emptied first because the pieces are
// appended, and the result ends in a backslash so that a file name can follow directly.
void DispatchDataFolder(char* path, int size) {
    path[0] = '\0';
    const char* data = Folders.DataFolder;
    const bool absolute = (data[0] && data[1] == ':') || (data[0] == '\\' && data[1] == '\\');
    if (!absolute) BoundedCat(path, size, Folders.RootFolder);
    BoundedCat(path, size, data);
    AddTrailingBackslash(path, size);
}

// Writes the leg's lines as units, code, description, weight and flags, the order in which
// LoadManifest reads them. Returns 1 once the file is committed and -1 on failure.
int WriteManifestFile(const char* place, int leg) {
    leg = ClampLeg(leg);
    char path[2400];
    if (!ManifestName(path, sizeof path, place)) return -1;
    DeleteBefore("WriteManifest", "WMND-2", path);
    win::AtomicFile af;
    if (!win::BeginAtomic(path, &af)) {
        LogF("WriteManifest %s not written because of error %u", path, win::GetLastError());
        return -1;
    }
    for (int i = 0; i < Manifest.LineCount[leg] && i < ManifestLineMax; ++i) {
        const ManifestLine& l = Manifest.Lines[leg][i];
        // Lines without units or weight are left out, so the file can hold fewer lines than
        // LineCount and later ones move up when it is loaded again.
        if (l.Units <= 0 || l.Weight <= 0) continue;
        std::fprintf(af.fp, "%d,%s,%s,%d,%d\n", l.Units, l.Code, l.Description, l.Weight, l.Flags);
    }
    if (!win::CommitAtomic(&af)) {
        LogF("WriteManifest %s not written because of error %u", path, win::GetLastError());
        return -1;
    }
    LogMessage("Manifest data written.");
    return 1;
}

int LoadManifest(const char* place, int leg) {
    leg = ClampLeg(leg);
    char path[2400];
    if (!ManifestName(path, sizeof path, place)) return -1;
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    // Cleared only after the file has opened, so a missing file leaves the leg's present lines
    // untouched.
    std::memset(Manifest.Lines[leg], 0, sizeof Manifest.Lines[leg]);
    int n = 0;
    while (n < ManifestLineMax && ReadLine(fp, 256)) {
        // Comments and near-empty lines use no slot, because n advances only for a line that was
        // stored.
        if (Reader.Length < 2 || Reader.Line[0] == ';') continue;
        ManifestLine& l = Manifest.Lines[leg][n];
        l.Units = FileNumber(Field(0, 64));
        scpy(l.Code, sizeof l.Code, Field(0, sizeof l.Code));
        scpy(l.Description, sizeof l.Description, Field(0, sizeof l.Description));
        l.Weight = FileNumber(Field(0, 64));
        l.Flags = FileNumber(Field(0, 64));
        // Has to follow the field reads, as the kind is worked out from the filled line. These two
        // arrays have no leg index, so loading another leg overwrites them.
        Manifest.LineKind[n] = ManifestLineKind(l);
        Manifest.LineItem[n] = -1;  // the file's texts already carry their plural
        LogF("Manifest line %d: %d %s, %d lbs; %d.", n, l.Units, l.Description, l.Weight, l.Flags);
        ++n;
    }
    std::fclose(fp);
    Manifest.LineCount[leg] = n;
    // The count is set first so that the leg is complete when it is published.
    PublishManifest(leg);
    return 1;
}

int WritePreflight(const char* place) {
    char path[2400], copy[2400];
    // Both names are built before anything is deleted, so a refused name leaves the existing file
    // in place.
    if (!PreflightName(path, sizeof path, place, false) || !PreflightName(copy, sizeof copy, place, true)) return -1;
    DeleteBefore("WritePreflight", "WPND-2", path);
    win::AtomicFile af;
    if (!win::BeginAtomic(path, &af)) {
        LogF("WritePreflight %s not written because of error %u", path, win::GetLastError());
        return -1;
    }
    // The gate is taken from the parking table before the rows run, because the GATE row writes
    // these two fields. An index outside the table keeps the values already there.
    if (CurrentSpot.GateIndex >= 0 && CurrentSpot.GateIndex <= ParkingTable.HighestIndex &&
        CurrentSpot.GateIndex < ParkingSpotMax) {
        Preflight.GateNumber = ParkingTable.Spots[CurrentSpot.GateIndex].Number;
        Preflight.GateArea = ParkingTable.Spots[CurrentSpot.GateIndex].Kind;
    }
    Out o{af.fp, {}};
    for (const PreflightKey& k : PreflightKeys)
        if (k.Write) k.Write(o);
    if (!win::CommitAtomic(&af)) {
        LogF("WritePreflight %s not written because of error %u", path, win::GetLastError());
        return -1;
    }
    LogMessage(o.summary.c_str());
    LogMessage("Preflight data written.");
    // The copy is made from the committed file, so it cannot hold a half-written one. If copying
    // fails the result is still 1.
    win::DeleteFile(copy);
    if (win::CopyFile(path, copy, 0)) LogF("Preflight data copied to %s.", copy);
    return 1;
}

int PreflightFileOpens(const char* place) {
    char path[2400];
    if (!PreflightName(path, sizeof path, place, false)) return 0;
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return 0;
    std::fclose(fp);
    return 1;
}

// Reads the preflight file into the shared flight state and returns 1, or -1 when it cannot be
// named or opened. In that case nothing has been reset yet, so the current values stand.
int ReadPreflightFile(const char* place) {
    char path[2400];
    if (!PreflightName(path, sizeof path, place, false)) return -1;
    LogF("Opening Preflight %s", path);
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        LogMessage("No preflight information found.");
        return -1;
    }
    // 2. Reset.
    CurrentFlight.CruiseAltitude = ProfileVals.PreflightAltitude = 0;
    // Several rows are written only under a condition, so their values are reset here; otherwise a
    // missing line would leave the previous flight's value.
    Preflight.TaxiFuel = Preflight.TripFuel = Preflight.AltFuel = Preflight.ReserveFuel = Preflight.HoldFuel =
        Preflight.AdjustedFuel = 0;
    Preflight.GateNumber = Preflight.GateArea = -1;
    CurrentFlight.ArrivalTime = CurrentFlight.DepartureTime = -1;
    FlightPlan.Path[0] = '\0';
    ParkingIn.Codeshare[0] = '\0';
    Plan.CargoFlags = 0;
    MapLookup.LoadPlanLocked = 0;
    // ReadLoadPlan adds to these weights, so they must start from zero.
    for (PayloadStation& s : PayloadStations) s.Assigned = 0;
    // 3.
    ReadState st;
    while (ReadLine(fp, 2048)) {
        const int n = Reader.Length;
        if (n == 0 || Reader.Line[n - 1] != '\n') break;  // an unfinished last line
        char line[sizeof Reader.Line];
        scpy(line, sizeof line, Reader.Line);
        StripLineEnd(line);
        if (!line[0] || line[0] == ';') continue;
        ReadToken(0);
        const PreflightKey* k = FindKey(Reader.Token);
        // This test comes before the unknown-key test below, since TAF text rarely starts with a
        // key and would otherwise be skipped. The raw line is appended with its line break, as far
        // as the buffer has room.
        if (st.InTaf && (!k || !k->AfterTaf)) {
            const size_t have = std::strlen(Preflight.Taf);
            if (have + 1 < sizeof Preflight.Taf)
                scpy(Preflight.Taf + have, static_cast<int>(sizeof Preflight.Taf - have), Reader.Line);
            continue;
        }
        if (!k || !k->Read) continue;
        // Moves onto the value, where the row readers expect to start.
        if (Reader.Line[Reader.Position] == '=' || Reader.Line[Reader.Position] == ':') ++Reader.Position;
        if (k->Logged) LogMessage(line);
        k->Read(line, st);
    }
    std::fclose(fp);
    // Each appended line kept its break, so the last one is trimmed once the text is complete.
    StripLineEnd(Preflight.Taf);
    Preflight.WindCount = st.Winds;
    ParkingIn.SpecialFlags = Plan.CargoFlags;
    LogF("Preflight Read with Block Time=%d Fuel=%d", CurrentFlight.BlockTime, Plan.PlannedFuel);
    return 1;
}

// Reports 1 only for a flight marked as previously planned whose working file exists. It reads
// nothing; ReadPreflightFile does that.
int FindPreflight(const char* place) {
    if (!Preflight.PreviouslyPlanned) {
        LogMessage("Not looking for a preflight file, since this flight doesn't seem to be previously planned.");
        return 0;
    }
    char path[2400];
    if (!PreflightName(path, sizeof path, place, false)) return 0;
    if (!win::FileExists(path)) {
        LogMessage("No existing preflight file was found");
        return 0;
    }
    LogMessage("Preflight file is in place");
    return 1;
}

// A missing temporary file is no error and passes without a log line.
void DeleteTempRelease() {
    char path[2400];
    DispatchDataFolder(path, sizeof path);
    BoundedCat(path, sizeof path, "Manifests\\Temp.txt");
    if (win::DeleteFile(path)) LogF("WriteRelease (temp) deleted %s", path);
}
