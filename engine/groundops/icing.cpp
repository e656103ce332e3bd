// The icing assessment at the gate, its three tables (DeIce.cfg, Ice.cfg,
// HOT.cfg), the periodic ground-ice update, the anti-ice switch reader and
// the holdover line.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/device/display.h"
#include "engine/device/messages.h"
#include "engine/groundops/arrival.h"
#include "engine/groundops/deice.h"
#include "engine/groundops/ramp.h"
#include "engine/groundops/rampvars.h"
#include "engine/monitor/names.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/getters.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/folders.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/parking.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/icing.h"
#include "engine/world/airports.h"
#include "engine/world/parking.h"
#include "platform/win/files.h"

namespace {

// Works out whether ice can form on the aircraft, how much has built up and how long a fluid
// treatment holds. InitialIcing drives it: the first run picks the airport, fluids, mix and
// starting ice, and later runs add ice, track the elapsed holdover and queue advice. Both work on
// the shared Icing record, whose IcingAssessed field decides which of the two runs. The tables are
// opened and scanned afresh on each lookup, and DataLine and Field share the single Reader cursor,
// so one line must be finished before the next is read.
void TablePath(char* out, int size, const char* name) {
    scpy(out, size, Folders.RootFolder);
    BoundedCat(out, size, Folders.ConfigFolder[0] ? Folders.ConfigFolder : "Skyhollow\\Config\\");
    BoundedCat(out, size, name);
}

// A table line worth reading: 2 characters or more, not a comment.
bool DataLine() {
    const char* l = Reader.Line;
    size_t n = std::strlen(l);
    while (n > 0 && (l[n - 1] == '\n' || l[n - 1] == '\r')) --n;
    // The length is counted without the line ending, so a line holding one character and a newline
    // is skipped like an empty one.
    return n >= 2 && l[0] != ';';
}

// The next field of the line, blanks trimmed; false at the end of the line.
bool Field(char* out, int size) {
    if (Reader.Position > Reader.Length) return false;
    const char c = Reader.Position < Reader.Length ? Reader.Line[Reader.Position] : '\0';
    // A separator at the very end opens no further field: "KXYZ,1," gives "KXYZ" and "1", then
    // false. An empty field between two separators still counts, which keeps the column numbers
    // right.
    if (Reader.Position > 0 && (c == '\0' || c == '\r' || c == '\n')) return false;
    ReadToken(0);
    scpy(out, size, Reader.Token);
    TrimBlanks(out);
    const char e = Reader.Position < Reader.Length ? Reader.Line[Reader.Position] : '\0';
    // Stepping over the separator leaves the cursor on the next field. At any other character the
    // cursor goes past Length, which makes the next call return false at its first test.
    if (e == ',' || e == ':' || e == '=')
        ++Reader.Position;
    else
        Reader.Position = Reader.Length + 1;
    return true;
}

// A table number, saturated to int.
int Int(const char* s) {
    const long long v = std::strtoll(s, nullptr, 10);
    // The lower bound is one above the smallest int, so a result can be negated without overflow.
    return v > 2147483647LL ? 2147483647 : v < -2147483647LL ? -2147483647 : static_cast<int>(v);
}

int Sat(long long v) { return v > 2147483647LL ? 2147483647 : v < -2147483647LL ? -2147483647 : static_cast<int>(v); }

// "lo-hi" or one value for both.
void Range(const char* s, int* lo, int* hi) {
    *lo = Int(s);
    // The search for the dash skips a leading minus sign: "-5-10" gives -5 and 10, "0-2359" gives
    // 0 and 2359, and "7" gives 7 twice.
    const char* dash = std::strchr(s + (s[0] == '-' ? 1 : 0), '-');
    *hi = dash ? Int(dash + 1) : *lo;
}

// The fraction is dropped, so 32.9 counts as 32 and -33.5 as 33.
int DegreesAbs(double v) { return static_cast<int>(v < 0 ? -v : v); }

}  // namespace

// Overrides the fluids that the caller has already set, but only when the table has a line for the
// airport. The result is 1 even if no line matched; -1 means that the file could not be opened.
int LoadDeIce(const char* icao) {
    char path[2400];
    TablePath(path, sizeof path, "DeIce.cfg");
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        LogF("DeIce.cfg not found (%s)", path);
        return -1;
    }
    IcingStateRecord& s = Icing;
    while (ReadLine(fp, 255)) {
        if (!DataLine()) continue;
        char f[64];
        if (!Field(f, sizeof f) || !icao || strcasecmp(f, icao) != 0) continue;
        // The last matching line wins.
        for (int& a : s.FluidAvailable) a = 0;
        s.StandDeIceRestriction = 0;
        while (Field(f, sizeof f)) {
            // Only the first character of a field counts. "KXYZ,1,4,B" makes fluids 1 and 4
            // available and sets the restriction to 1; with several of B, C and D on a line, the
            // last one stays.
            switch (f[0]) {
            case '1': s.FluidAvailable[1] = 1; break;
            case '2': s.FluidAvailable[2] = 1; break;
            case '3': s.FluidAvailable[3] = 1; break;
            case '4': s.FluidAvailable[4] = 1; break;
            case 'A': s.FluidAvailable[5] = 1; break;
            case 'B': s.StandDeIceRestriction = 1; break;
            case 'C': s.StandDeIceRestriction = 3; break;
            case 'D': s.StandDeIceRestriction = 5; break;
            default: break;
            }
        }
    }
    std::fclose(fp);
    return 1;
}

int StandDeIceRestriction() { return Icing.StandDeIceRestriction; }

int CountDeIceSpots(int minSpan, int* total) {
    // The count is held within the table's size before it is used as a loop bound.
    const int count = DdfTable.Count < 0 ? 0 : DdfTable.Count > DdfMax ? DdfMax : DdfTable.Count;
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (DdfTable.Facilities[i].Size >= minSpan) ++n;
    if (total) *total = count;
    // When no spot is large enough, the full count is returned, so 0 means an empty table and not
    // a lack of large spots. Callers that need the difference can't get it from this value.
    return n > 0 ? n : count;
}

// Returns the amount of ice for the first row of Ice.cfg that fits all the conditions, plus a
// small random share. It gives 0 when it is too warm, when the file is absent and when no row
// fits.
int GII(const char* condition, char intensity, int localTime, int oat, int wind, int humidity) {
    // Above 0 degrees the table is consulted only while IcePossible is 1, so FirstAssessment has
    // to settle that flag before calling.
    if (!(oat <= 0 || Icing.IcePossible == 1)) {
        LogMessage("Too warm for ground ice now.");
        return 0;
    }
    LogMessage("Ground ice may be possible now.");
    // Out-of-range inputs are pulled to the ends of the scale, so a row spanning 0-2359 or 0-100
    // still catches them.
    if (wind < 0) wind = 0;
    if (localTime < 0) localTime = 0;
    if (localTime > 2359) localTime = 2359;
    if (oat < -98) oat = -99;
    if (humidity < 1) humidity = 0;
    if (humidity > 99) humidity = 100;
    char path[2400];
    TablePath(path, sizeof path, "Ice.cfg");
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        LogF("Ice.cfg not found (%s)", path);
        return 0;
    }
    int ice = 0, span = 0, lo = 0, hi = 0, lines = 0;
    bool found = false;
    while (!found && ReadLine(fp, 255)) {
        if (!DataLine()) continue;
        ++lines;
        char f[8][64] = {};
        int n = 0;
        while (n < 8 && Field(f[n], sizeof f[n])) ++n;
        // Rows with fewer than 8 fields are passed over, and the condition must match exactly,
        // including upper and lower case.
        if (n < 8 || std::strcmp(f[0], condition ? condition : "") != 0) continue;
        // A question mark in the second field accepts any intensity.
        if (!(f[1][0] == '?' || f[1][0] == intensity)) continue;
        int a, b;
        Range(f[2], &a, &b);
        if (localTime < a || localTime > b) continue;
        if (oat < Int(f[3]) || oat > Int(f[4])) continue;
        Range(f[5], &a, &b);
        if (wind < a || wind > b) continue;
        Range(f[6], &a, &b);
        if (humidity < a || humidity > b) continue;
        Range(f[7], &lo, &hi);
        // "100-300" gives 100 plus Random(200). A single value has no distance between its ends,
        // so the value itself becomes the span: "100" gives 100 plus Random(100), while "0" stays
        // 0 without a draw.
        span = Sat(hi > lo ? static_cast<long long>(hi) - lo : hi);
        ice = Sat(static_cast<long long>(lo) + (span > 0 ? Random(span) : 0));
        found = true;
    }
    std::fclose(fp);
    // The extra draw is scaled to 5 percent of the ice, so 2000 calls Random(100). Multiplying as
    // long long keeps large table values from overflowing.
    const int extra = ice > 0 ? Random(Sat(static_cast<long long>(ice) * 5 / 100)) : 0;
    ice = Sat(static_cast<long long>(ice) + extra);
    LogF("GII() i:%c t:%d t:%d w:%d h1:%d d:%d h2:%d l:%d DLC:%d r:%d, i:%d", intensity, localTime, oat, wind,
         humidity, span, hi, lo, lines + 21, extra, ice);
    return found ? ice : 0;
}

// The later tests override the earlier ones: -3 gives 50, -4 and -14 give 75, and -15 gives 100.
// JetFluidChoice at 0 forces 100 at any temperature, so it must be set before this call.
void SetFluidMix() {
    const int oat = ramp::Oat();
    int mix = 50;
    if (oat < -3) mix = 75;
    if (oat < -14) mix = 100;
    if (Icing.JetFluidChoice == 0) mix = 100;
    Icing.FluidMix = mix;
}

namespace {

// Built-in minutes of the basic anti-icing fluid, by condition.
int ManualHoldover(const char* c) {
    static const struct {
        const char* name;
        int minutes;
    } rows[] = {{"No icing", 30},         {"Active Frost", 25},        {"Freezing Fog", 25},
                {"Snow/Grains/Pellets", 20}, {"Freezing Drizzle", 15}, {"Light Freezing Rain", 10},
                {"Other", 5}};
    for (const auto& r : rows)
        if (c && std::strcmp(c, r.name) == 0) return r.minutes;
    // A condition not in the list, or a null one, gets 20 minutes, the same figure that
    // FindHoldover uses when its table has no match.
    return 20;
}

// Chooses within a holdover range by intensity: the short end for H or S, the middle for M, the
// long end otherwise. For 20 to 45 that is 20, 32 and 45.
int Pick(int lo, int hi, char intensity) {
    if (intensity == 'H' || intensity == 'S') return lo;
    if (intensity == 'M') return Sat(lo + (static_cast<long long>(hi) - lo) / 2);
    return hi;
}

}  // namespace

// Returns holdover minutes, or -1 when HOT.cfg can't be opened, so a caller must tell that apart
// from a real time.
int FindHoldover(const char* condition, int deIceFluid, int antiIceFluid, int mix, int oat, char intensity) {
    const char* c = condition ? condition : "";
    // The anti-icing fluid decides whether the built-in minutes apply; the de-icing fluid is
    // looked at only when there is no anti-icing one.
    const int tested = antiIceFluid != 0 ? antiIceFluid : deIceFluid;
    if (tested == 5) {
        int m = ManualHoldover(c);
        // A diluted mix about halves the time: 25 minutes become 13. The added 1 keeps the result
        // above 0.
        if (mix < 100) m = m / 2 + 1;
        if (!Options.DisableLogWx)
            LogF("HOT(Manual):%d, C:%s, D:%d, A:%d, M:%d, T:%d, I:%c", m, c, deIceFluid, antiIceFluid, mix, oat,
                 intensity);
        return m;
    }
    char path[2400];
    TablePath(path, sizeof path, "HOT.cfg");
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        LogF("HOT.cfg not found (%s)", path);
        return -1;
    }
    // This stays the answer when no row matches.
    int result = 20;
    bool found = false;
    while (!found && ReadLine(fp, 255)) {
        if (!DataLine()) continue;
        char f[12][64] = {};
        int n = 0;
        while (n < 12 && Field(f[n], sizeof f[n])) ++n;
        if (n < 12 || std::strcmp(f[0], c) != 0) continue;
        // The second and third fields bound the temperature, both ends included; the fourth must
        // equal the mix exactly.
        if (Int(f[1]) > oat || oat > Int(f[2]) || Int(f[3]) != mix) continue;
        int best = 0;
        for (int fluid : {deIceFluid, antiIceFluid}) {
            if (fluid < 1 || fluid > 4) continue;
            // Each fluid from 1 to 4 has a low and a high column: fluid 1 reads fields 4 and 5,
            // fluid 4 reads 10 and 11. That is why a row needs 12 fields.
            const int v = Pick(Int(f[4 + 2 * (fluid - 1)]), Int(f[5 + 2 * (fluid - 1)]), intensity);
            // With two fluids in use the longer time counts. A matching row with neither fluid in
            // 1 to 4 gives 0, not the default of 20.
            if (v > best) best = v;
        }
        result = best;
        found = true;
    }
    std::fclose(fp);
    LogF("%s:%d, C:%s, D:%d, A:%d, M:%d, T:%d, I:%c", found ? "HOT(Match)" : "HOT(NoMatch)", result, c, deIceFluid,
         antiIceFluid, mix, oat, intensity);
    return result;
}

// Returns 1 when the engine switches come from the published ENGICE value and 0 when they are read
// from simulator variables.
int GetAntiIce() {
    int result = 0;
    // Cleared first because the simulator branch below only ever sets switches on.
    for (int i = 1; i <= 4; ++i) Icing.EngineAntiIce[i] = 0;
    if (InterfaceState.ENGICE >= 1) {
        // Published as 16 + bits.
        const int bits = InterfaceState.ENGICE >= 16 ? InterfaceState.ENGICE - 16 : InterfaceState.ENGICE;
        for (int i = 1; i <= 4; ++i) Icing.EngineAntiIce[i] = (bits >> (i - 1)) & 1;
        result = 1;
    } else {
        const int n = GetEngineCount();
        // A propeller de-ice switch that is on marks all engines, up to four; the loop over the
        // single switches can then add to that but not take away.
        if ((SimAircraft.SimEngineType == 0 || SimAircraft.SimEngineType == 3) &&
            ramp::AInt("(A:PROP DEICE SWITCH,bool)") == 1)
            for (int i = 1; i <= n && i <= 4; ++i) Icing.EngineAntiIce[i] = 1;
        // Read every cycle: the texts are written out rather than formatted.
        static const char* const engineAntiIce[5] = {"", "(A:ENG ANTI ICE:1,bool)", "(A:ENG ANTI ICE:2,bool)",
                                                     "(A:ENG ANTI ICE:3,bool)", "(A:ENG ANTI ICE:4,bool)"};
        for (int i = 1; i <= n && i <= 4; ++i)
            if (ramp::AInt(engineAntiIce[i]) == 1) Icing.EngineAntiIce[i] = 1;
    }
    int structural;
    // A published STRUC of 2 means on and other values from 1 up mean off; below 1 the simulator's
    // own switch is asked.
    if (InterfaceState.STRUC >= 1)
        structural = InterfaceState.STRUC == 2 ? 1 : 0;
    else
        structural = ramp::AInt("(A:STRUCTURAL DEICE SWITCH,bool)") == 1 ? 1 : 0;
    // Slot 0 holds the structural switch, next to the engines in slots 1 to 4.
    Icing.EngineAntiIce[0] = structural;
    LinkInputs.AntiIceStructural = structural;
    return result;
}

void HOTRemainingText(char* text, int size) {
    // The minutes are shown as hours and minutes: 90 allowed and 15 elapsed leave 75, printed as
    // 01:15. An overrun shows 00:00.
    int remaining = Icing.HoldoverMinutes - Icing.HoldoverElapsed;
    if (remaining < 0) remaining = 0;
    std::snprintf(text, static_cast<size_t>(size), "HOT Remaining: %02d:%02d", remaining / 60, remaining % 60);
}

void DrawHOTRemaining(int row, int colour) {
    char line[40];
    HOTRemainingText(line, sizeof line);
    AddDisplayItem(row, -1, 2, line, colour);
}

namespace {

void TakeCondition() { GetIcingCondition(); }

// Settles the airport, fluids, mix, ice chance and starting ice, in that order, because each step
// reads what the earlier ones stored in Icing.
void FirstAssessment() {
    IcingStateRecord& s = Icing;
    const int saved = s.IcePossible;
    s.IcePossible = 1;
    TakeCondition();
    s.IcePossible = saved;
    const int wind = ramp::AInt("(A:AMBIENT WIND VELOCITY,knots)");
    s.IcePossible = 1;
    // From here on InitialIcing takes the LaterRun branch until this field is 0 again.
    s.IcingAssessed = 1;
    s.DeIceFacilityClass = 1;
    s.DeIceFluid = 0;
    s.AntiIceFluid = 0;
    char airport[8];
    scpy(airport, sizeof airport, CurrentFlight.Departure);
    // On arrival, or without a departure airport, the assessment is for the current airport.
    if (s.ArrivalIcing || airport[0] == '\0') scpy(airport, sizeof airport, CurrentAirport.Icao);
    const int idx = FindIcao(airport);
    int tower = 0, ils = 0;
    if (idx >= 0) {
        tower = AirportTable.Tower[idx] == 1 ? 1 : 0;
        ils = AirportTable.Ils[idx] != 0 ? 1 : 0;
    }
    // An airport the table does not know offers nothing of the last one.
    for (int& a : s.FluidAvailable) a = tower;
    if (!tower && ils) s.FluidAvailable[5] = 1;
    LoadDeIce(airport);
    scpy(s.AssessedAirport, sizeof s.AssessedAirport, airport);
    s.AirportTower = tower;
    s.AirportIls = ils;
    // Besides this latitude test, any of fluids 1 to 4 raises the class to 2 below. AntiIceFluid 5
    // is set in between, and remains if the later choice finds nothing better.
    if (idx >= 0 && tower == 1 && DegreesAbs(AirportTable.Lat[idx]) >= 33) s.DeIceFacilityClass = 2;
    if (ils && s.DeIceFacilityClass == 1) s.AntiIceFluid = 5;
    for (int t = 1; t <= 4; ++t)
        if (s.FluidAvailable[t]) s.DeIceFacilityClass = 2;
    s.JetFluidChoice = 0;
    if (s.DeIceFacilityClass == 2) {
        const bool jet = SimAircraft.SimEngineType == 1;
        s.JetFluidChoice = jet ? 1 : 0;
        // Integer halving makes this true from a cruise speed of 202: 201 / 2 is 100 and fails.
        const bool fast = Plane.PlaneCruiseSpeed / 2 > 100;
        if (s.FluidAvailable[1])
            s.DeIceFluid = 1;
        else if (s.FluidAvailable[2] && (jet || fast))
            s.DeIceFluid = 2;
        else if (s.FluidAvailable[3] && Plane.PlaneCruiseSpeed / 2 > 60)
            s.DeIceFluid = 3;
        // Anti-icing prefers fluid 4, then 3, then 2, the reverse of the de-icing choice above.
        if (s.FluidAvailable[4] && (jet || fast))
            s.AntiIceFluid = 4;
        else if (s.FluidAvailable[3])
            s.AntiIceFluid = 3;
        else if (s.FluidAvailable[2] && jet)
            s.AntiIceFluid = 2;
    }
    SetFluidMix();
    const int code = GetIcingCondition();
    const int oat = ramp::Oat();
    if (s.DeIceFacilityClass == 2 && (s.DeIceFluid || s.AntiIceFluid) &&
        (code == 3 || code == 4 || oat <= 11 + Random(5))) {
        // The parking and facility tables are reloaded only if they belong to another airport, and
        // vehicles are spawned only while DeIcerCount is still -1.
        if (strcasecmp(ParkingTable.Icao, airport) != 0) LoadG5(airport);
        if (strcasecmp(DdfTable.Icao, airport) != 0) LoadDdfFiles(airport);
        if (DdfTable.Count > 0 && DeIcers.DeIcerCount == -1) SpawnFacilityDeicers();
    }
    int r = Random(100);
    // Halving the draw makes ice likelier under these codes. At 6 degrees a draw of 60 would rule
    // ice out, being over 40, but halved to 30 it does not.
    if (code == 1 || code == 3 || code == 4) r /= 2;
    bool none;
    if (oat > 15)
        none = true;
    else if (oat >= 11)
        none = r > 4;
    else if (oat >= 9)
        none = r > 7;
    else if (oat >= 7)
        none = r > 20;
    else if (oat >= 5)
        none = r > 40;
    else if (oat >= 3)
        none = r > 80;
    else if (oat >= 1)
        none = r > 95;
    else
        none = false;
    if (none) {
        // With this at 0, GII reports no ice at any temperature above 0.
        s.IcePossible = 0;
        TakeCondition();
    }
    s.GroundIce = 0;
    s.HoldoverMinutes = 0;
    s.DeIcedMark = 0;
    const int extra = GetExtraWeight();
    if (s.ArrivalIcing == 0) {
        if (Monitor.OnGround) {
            // The 10 minutes also keep GII from being asked, so such an airport starts with no
            // ground ice.
            if (s.DeIceFacilityClass == 1) s.HoldoverMinutes = 10;
            double t = 0, td = 0;
            int rh = 70;
            if (ramp::ReportTemperatures(&t, &td)) {
                // Relative humidity is the ratio of the Magnus vapour pressures at dew point and
                // air temperature; equal temperatures give about 100. A result that is not finite
                // can't be cast to int, so 70 stands in.
                const double v = 100.0 * std::exp(17.625 * td / (243.04 + td)) / std::exp(17.625 * t / (243.04 + t));
                rh = std::isfinite(v) ? static_cast<int>(v) : 70;
            }
            if (s.HoldoverMinutes == 0) {
                // Only the full hour reaches the table: 53940 seconds, 14:59, become 1400.
                const int hour = static_cast<int>(ramp::E("(E:LOCAL TIME,seconds)")) / 3600;
                s.GroundIce = GII(ramp::ConditionText(), ramp::Intensity(), hour * 100, oat, wind, rh);
            }
        }
    } else if (IsIcingWeather() && extra > 1) {
        // On arrival the ice comes from the extra weight: 10000 gives 60000, and 12000 gives
        // 120000.
        s.GroundIce = extra > 10000 ? extra * 10 : extra * 6;
        const int code = Weather.IcingPrecipKind == 'R' ? 4 : 3;
        Weather.IcingConditionCode = code;
        Weather.IcingConditionText = IcingConditionNames[code];
        Weather.IcingIntensity = 'V';
    }
    LogF("Initial Icing: Ground: %d/%d HOT: %d OAT: %d Precip: %c Ambient Condition: %s", s.GroundIce, extra,
         s.HoldoverMinutes, oat, ramp::PrecipKind(), ramp::ConditionText());
}

void LaterRun() {
    IcingStateRecord& s = Icing;
    ++s.UpdateRuns;
    const int state = DeIcing.DeIceState;
    // Ice grows on every second run only, on the ground, with no holdover running and DeIceState
    // at 0 or -1.
    if (s.HoldoverMinutes < 1 && Monitor.OnGround && (state == 0 || state == -1) && s.UpdateRuns % 2 == 0) {
        if (s.GroundIce < 0) s.GroundIce = 0;
        s.GroundIce += GetIcingClass();
    }
    s.IceLevel = 0;
    s.IceLevelReported = 0;
    // Levels start at 20000: 19999 gives 0 and 25000 gives 1. The clamps below hold the level
    // between 0 and 4.
    int level = s.GroundIce / 10000 - 1;
    if (!Monitor.OnGround) {
        const double empty = LinkInputs.EmptyWeight;
        // In flight the extra weight counts as a percentage of empty weight: 750 on 30000 is 2.5,
        // cut to 2. The higher of this and the ground-ice level is used.
        s.IcePercent = empty > 0 ? static_cast<int>(GetExtraWeight() / empty * 100) : 0;
        if (level < s.IcePercent) level = s.IcePercent;
    }
    if (level < 0) level = 0;
    if (level > 4) level = 4;
    if (level > 0) {
        if (!s.RemoteDeIce) s.IceLevel = level;
        const int code = GetIcingCondition();
        if (code != 3 && code != 4) s.IceLevelReported = level;
    }
    if (s.HoldoverMinutes > 0) {
        ZuluStamp now;
        TakeZulu(now);
        s.HoldoverElapsed = SubtractStamps(now.Year, now.Day, now.Hour, now.Minute, s.HoldoverStart[0],
                                           s.HoldoverStart[1], s.HoldoverStart[2], s.HoldoverStart[3]);
        // Setting the minutes to 0 ends the holdover, so ice can grow again from the next run and
        // the advice below may already be due in this one.
        if (s.HoldoverElapsed > s.HoldoverMinutes) s.HoldoverMinutes = 0;
    }
    if (s.IcingAdviceStage == 0 && s.DepartureCleared && s.HoldoverMinutes == 0 && Monitor.OnGround &&
        Pages.PageId != 70 && state == 0 && s.GroundIce > 5000) {
        // With 7000 of ice, the strict limit of 10 suggests de-icing, while the usual 9999 only
        // advises a quick departure.
        const bool strict = s.GroundIce > s.StrictIceLimit;
        QueueMessage(2, "BEWARE POSSIBLE AIRFRAME ICING",
                     strict ? "SUGGEST DEICING PROC IF AVAIL" : "EXPEDITE DEP OR CONSIDER DEICE", "",
                     35 + Random(50), 0, 0);
        // Leaving stage 0 keeps the same advice from being queued at each run.
        s.IcingAdviceStage = 2;
    }
}

}  // namespace

void InitialIcing() {
    // Refreshed at each run, so a changed option reaches the advice in LaterRun.
    Icing.StrictIceLimit = Options.StrictDeiceProcs ? 10 : 9999;
    ramp::ShareIcing(Icing.ArrivalIcing, Icing.HoldoverMinutes);
    if (Icing.IcingAssessed == 0)
        FirstAssessment();
    else
        LaterRun();
    ramp::ShareIcing(Icing.ArrivalIcing, Icing.HoldoverMinutes);
}
