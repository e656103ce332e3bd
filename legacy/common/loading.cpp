// The payload stations, fuel tanks, loader, ready-to-fly check and the
// load manifest of the older gauge.
#include "legacy/common/loading.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/common/flightgen.h"
#include "legacy/common/geometry.h"
#include "legacy/common/linereader.h"
#include "legacy/common/log.h"
#include "legacy/common/planning.h"
#include "legacy/common/simreads.h"
#include "platform/win/saturate.h"

namespace legacy {

// These tables are shared by the whole loading path. ReadSimStations must have filled the stations
// before SetPayload spreads weight over them, and GetFuelTanks the capacities and classes before
// SetFuel, because neither setter reads them itself.
PayloadStationTable PayloadStations;
FuelTankTable FuelTanks;
LoadState Load;
ManifestTable Manifest;
ReadyList ReadyItems;

namespace {

constexpr int MainExitToken = 868;
constexpr uint32_t ToggleExitEvent = 66389;

// The order is fixed: the index also picks the class in Aircraft.Tanks, and index + 1 is the tank
// number passed to LinkTank. The texts go straight into the simulator's variable names.
const char* const TankNames[FuelTankMax] = {"CENTER",    "CENTER2",   "CENTER3",   "LEFT MAIN",
                                            "LEFT AUX",  "LEFT TIP",  "RIGHT MAIN", "RIGHT AUX",
                                            "RIGHT TIP", "EXTERNAL1", "EXTERNAL2"};

// Pounds a gallon of the aircraft's fuel: the fuel type code is tenths of
// a pound; a code of 0 or less counts as jet fuel.
double PoundsPerGallon() { return FuelDensityTenths() / 10.0; }

bool PassengerFlight() { return Aircraft.ServiceKind == 2; }
bool NoLoad() { return Aircraft.NoLoad == 1; }
bool NoLoadFuel() { return Aircraft.NoLoadFuel == 1; }

void WriteStations() {
    // Count and stations are linked first and the action follows once, after the last station.
    // Slots are numbered from 1, as in the simulator; slot 0 is not used.
    LinkStationCount(PayloadStations.Count);
    for (int n = 1; n <= PayloadStations.Count; ++n)
        LinkStation(n, PayloadStations.Slots[n].Name, PayloadStations.Slots[n].Weight);
    SimAction(11, 0, 0);
}

void AddReadyLine(const char* text, int severity) {
    ReadyList& r = ReadyItems;
    // A full list drops the text, but ReadyToFly still sets the bit for it, so the bits and not
    // the lines tell whether something was found.
    if (r.Count >= ReadyLineMax) return;
    std::snprintf(r.Lines[r.Count], ReadyLineSize, "%s", text);
    r.Severity[r.Count] = severity;
    ++r.Count;
}

// Pounds the payload may run over beyond a tenth: the aircraft's empty
// payload.
int ExtraAllowance() { return std::max(Aircraft.EmptyPayload, 0); }

bool SizeFits(const CatalogueItem& it) {
    return Aircraft.SizeClass >= it.ClassLow && Aircraft.SizeClass <= it.ClassHigh;
}

bool SpecialisationFits(const CatalogueItem& it) {
    return Airline.Specialization < 1 || Airline.Specialization == it.Specialization;
}

// The item's place: between the aircraft's distance to it and to the
// destination (both 0 when the place is unknown).
bool PlaceFits(const CatalogueItem& it) {
    // An item without a place fits anywhere. Otherwise, 100 nm from the place and 400 nm from the
    // destination, tie distances from 100 to 400 pass. With the place unknown both ends are 0 and
    // just a tie distance of 0 fits; with the destination unknown the range starts at 0.
    if (!it.Icao[0]) return true;
    const double lat = CalcNumber("(A:PLANE LATITUDE,degrees)");
    const double lon = CalcNumber("(A:PLANE LONGITUDE,degrees)");
    int toPlace = 0, toDestination = 0;
    const int place = FindIcao(it.Icao);
    if (place >= 0) {
        toPlace = GetDistance(lat, lon, Airports.Lat[place], Airports.Lon[place], 0);
        const int dest = FindIcao(Plan.Destination);
        if (dest >= 0) toDestination = GetDistance(lat, lon, Airports.Lat[dest], Airports.Lon[dest], 0);
    }
    const int lo = std::min(toPlace, toDestination), hi = std::max(toPlace, toDestination);
    return it.TieDistance >= lo && it.TieDistance <= hi;
}

} // namespace

// The fallback of 67 tenths means 6.7 pounds a gallon, and it keeps the divisor in SetFuel above
// zero.
int FuelDensityTenths() { return Aircraft.FuelType > 0 ? Aircraft.FuelType : 67; }

// One passenger weighs the catalogue's first item at its high weight.
int PassengerLoadWeight() {
    const int w = Items.Count > 0 ? Items.Items[0].WeightHigh : 0;
    // The fallback also keeps GetMaxPax from dividing by zero when the catalogue is empty or its
    // first item has no weight.
    return w > 0 ? w : 190;
}

int ExtraPayloadAllowance() { return ExtraAllowance(); }

void ResetLoading() {
    PayloadStations = PayloadStationTable{};
    FuelTanks = FuelTankTable{};
    Load = LoadState{};
    Manifest = ManifestTable{};
    ReadyItems = ReadyList{};
}

// ---------------------------------------------------------------- stations

int ReadSimStations() {
    PayloadStationTable& t = PayloadStations;
    std::memset(t.Slots, 0, sizeof t.Slots);
    // The count bounds every loop over the slots, so it is held to the table size whatever the
    // simulator reports.
    t.Count = std::clamp(SaturateInt(CalcNumber("(A:PAYLOAD STATION COUNT,number)")), 0, PayloadStationMax);
    for (int n = 1; n <= t.Count; ++n) {
        PayloadStation& s = t.Slots[n];
        char code[64];
        std::snprintf(code, sizeof code, "(A:PAYLOAD STATION WEIGHT:%d,pounds)", n);
        s.Weight = CalcNumber(code);
        // A NaN is unequal to itself; it becomes 0 here so that it cannot spread into later sums.
        if (!(s.Weight == s.Weight)) s.Weight = 0;
        char name[256] = {};
        std::snprintf(code, sizeof code, "(A:PAYLOAD STATION NAME:%d,string)", n);
        CalcText(code, name, sizeof name);
        // A name too long for the slot is replaced whole, not cut, so a marker in such a name is
        // not recognised.
        if (std::strlen(name) >= PayloadStationNameSize) std::snprintf(name, sizeof name, "Station %d", n);
        std::memcpy(s.Name, name, std::strlen(name) + 1);   // under 16 by now
    }
    // The markers are read from the names just stored, so this has to follow the loop.
    ReadStationMarkers();
    LinkStationCount(t.Count);
    for (int n = 1; n <= t.Count; ++n) LinkStation(n, t.Slots[n].Name, t.Slots[n].Weight);
    return t.Count;
}

// Reads the simulator afresh and leaves the slots alone, so the weights planned there survive.
// Returns the station count; the payload itself goes to Load.SimPayload.
int GetSimPayload() {
    const int count = std::clamp(SaturateInt(CalcNumber("(A:PAYLOAD STATION COUNT,number)")), 0, PayloadStationMax);
    double sum = 0;
    for (int n = 1; n <= count; ++n) {
        char code[64];
        std::snprintf(code, sizeof code, "(A:PAYLOAD STATION WEIGHT:%d,pounds)", n);
        const double w = CalcNumber(code);
        if (w == w) sum += w;
    }
    Load.SimPayload = SaturateInt(sum);
    return count;
}

// Gives the stations their class and limit from two sources. A station mapped by the aircraft
// wins; otherwise the name may carry them: "VAVI P2 500" gives class 2 and a limit of 500 pounds.
// Class 0 keeps a station out of SetPayload, and a limit of 0 means none.
void ReadStationMarkers() {
    PayloadStationTable& t = PayloadStations;
    Load.Markers = 0;
    bool marker = false;
    for (int n = 1; n <= t.Count; ++n) {
        PayloadStation& s = t.Slots[n];
        const AircraftStation& mapped = Aircraft.Stations[n];
        if (mapped.Mapped) {
            s.Fixed = 1;
            s.Class = mapped.Kind;
            s.MaxWeight = mapped.Limit;
            Load.Markers = 1;
            continue;
        }
        s.Fixed = 0;
        s.Class = 1;
        s.MaxWeight = 0;
        char words[3][PayloadStationNameSize] = {};
        std::sscanf(s.Name, "%15s %15s %15s", words[0], words[1], words[2]);
        for (char* w : {words[0], words[1]})
            for (char* c = w; *c; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
        if (std::strcmp(words[0], "VAVI") != 0) continue;
        marker = true;
        // Exactly one digit must follow the P. Any other second word leaves the station in class 1
        // without a limit.
        if (words[1][0] == 'P' && std::isdigit(static_cast<unsigned char>(words[1][1])) && words[1][2] == '\0') {
            s.Class = words[1][1] - '0';
            s.MaxWeight = std::max(TextNumber(words[2]), 0);
        }
    }
    // Unmarked stations lose their class as soon as one unmapped station carries a name marker.
    // Mapped stations alone do not cause this: the others then stay in class 1.
    if (!marker) return;
    Load.Markers = 1;
    for (int n = 1; n <= t.Count; ++n) {
        PayloadStation& s = t.Slots[n];
        if (!s.Fixed && strncasecmp(s.Name, "VAVI", 4) != 0) s.Class = 0;
    }
}

// ---------------------------------------------------------------- tanks

int GetFuelTanks() {
    int present = 0;
    for (int i = 0; i < FuelTankMax; ++i) {
        FuelTank& t = FuelTanks.Tanks[i];
        char code[64];
        std::snprintf(code, sizeof code, "(A:FUEL TANK %s CAPACITY,gallons)", TankNames[i]);
        const double capacity = CalcNumber(code);
        t.Capacity = capacity > 0 ? capacity : 0;   // NaN too
        std::snprintf(code, sizeof code, "(A:FUEL TANK %s QUANTITY,gallons)", TankNames[i]);
        t.Quantity = CalcNumber(code);
        std::snprintf(code, sizeof code, "(A:FUEL TANK %s LEVEL,percent over 100)", TankNames[i]);
        t.Level = CalcNumber(code);
        // SetFuel starts at class 1, so a tank of class 0 gets no fuel planned.
        t.Class = std::clamp(Aircraft.Tanks[i].Value, 0, FuelClassMax);
        if (t.Capacity > 0) ++present;
    }
    // Taken from the simulator's total and not summed over the tanks above.
    FuelTanks.FuelOnBoard = SaturateInt(CalcNumber("(A:FUEL TOTAL QUANTITY,gallons)") * PoundsPerGallon());
    return present;
}

int FuelWeightPounds() { return FuelTanks.FuelOnBoard; }

int GetTotalWeight() {
    GetSimPayload();
    const int fuel = SaturateInt(CalcNumber("(A:FUEL TOTAL QUANTITY,gallons)") * PoundsPerGallon());
    // The sum is formed in double so that large values saturate instead of overflowing an int.
    return SaturateInt(static_cast<double>(Aircraft.EmptyWeight) + Load.SimPayload + fuel);
}

// Both readings are refreshed first. A positive delta is still to be loaded, a negative one is
// excess; ReadyToFly relies on these signs.
void GetLoadDeltas() {
    GetSimPayload();
    GetFuelTanks();
    Load.PayloadToLoad = Plan.Payload - Load.SimPayload;
    Load.FuelToLoad = Plan.PlannedFuel - FuelTanks.FuelOnBoard;
}

// Returns how many passengers the present payload stands for, while the stored limit is also held
// to the seats: 1900 pounds at 190 each return 10, but with 8 seats the limit is 8.
int GetMaxPax() {
    GetSimPayload();
    const int pax = Load.SimPayload / PassengerLoadWeight();
    const int seats = PassengerFlight() ? Aircraft.PaxSeats : Aircraft.Jumpseats;
    Load.PassengerLimit = std::min(pax, seats);
    return pax;
}

void SetLoadTargets() {
    // When the gauge may not load fuel, the fuel on board becomes the plan, so no difference is
    // left to load.
    if (NoLoadFuel()) {
        GetFuelTanks();
        Plan.PlannedFuel = FuelTanks.FuelOnBoard;
    }
    if (NoLoad()) GetMaxPax();
    Load.TargetsSet = 1;
}

// ---------------------------------------------------------------- loading

void SetFuel(int pounds) {
    // Together with the test in SetPayload this makes LoadWhat 0 load nothing, 1 payload, 2 fuel
    // and 3 both.
    if (Airline.LoadWhat < 2 || NoLoadFuel()) return;
    // The real weight of a gallon: whole pounds would load too much fuel.
    int gallons = SaturateInt(std::max(pounds, 0) / PoundsPerGallon() + 0.5);
    for (FuelTank& t : FuelTanks.Tanks) t.Planned = 0, t.Fraction = 0;
    int passes = 0;
    // A lower class is filled before the next one gets fuel. The pass counter runs across all
    // classes and ends the search after 100 rounds.
    for (int cls = 1; cls <= FuelClassMax && gallons > 0 && passes < 100; ++cls) {
        while (gallons > 0 && passes < 100) {
            ++passes;
            int open = 0, least = 0;
            for (const FuelTank& t : FuelTanks.Tanks) {
                if (t.Class != cls || t.Capacity <= 0) continue;
                // SetFuel plans from empty tanks, so the room is capacity less what earlier passes
                // gave, not less what is on board.
                const int room = std::min(SaturateInt(t.Capacity) - t.Planned, gallons);
                if (room <= 0) continue;
                if (open == 0 || room < least) least = room;
                ++open;
            }
            if (open == 0) break;
            // The share is cut to the smallest room so that tanks of a class rise evenly. 100
            // gallons for rooms of 20 and 100: the share of 50 becomes 20, both take 20, and the
            // next pass puts the other 60 into the second tank. With no more gallons than open
            // tanks the whole rest is offered, since an even split could round to zero.
            int share = open < gallons ? gallons / open : gallons;
            share = std::min(share, least);
            for (FuelTank& t : FuelTanks.Tanks) {
                if (t.Class != cls || t.Capacity <= 0 || gallons <= 0) continue;
                const int room = SaturateInt(t.Capacity) - t.Planned;
                const int give = std::min({room, share, gallons});
                if (give <= 0) continue;
                t.Planned += give;
                gallons -= give;
            }
        }
    }
    for (int i = 0; i < FuelTankMax; ++i) {
        FuelTank& t = FuelTanks.Tanks[i];
        if (t.Capacity <= 0) continue;
        // The added half percent goes into the linked fraction alone: 50 of 100 gallons links
        // 0.505, while Planned stays 50.
        t.Fraction = t.Planned / t.Capacity + 0.005;
        LinkTank(i + 1, t.Planned, t.Fraction);
        SimAction(20, i + 1, 0);
    }
}

void SetPayload(int pounds) {
    if (Airline.LoadWhat == 0 || Airline.LoadWhat == 2 || NoLoad()) return;
    PayloadStationTable& t = PayloadStations;
    const double total = std::max(pounds, 0);
    double limits = 0;
    bool unlimited = false;
    int loaded = 0;
    for (int n = 1; n <= t.Count; ++n) {
        PayloadStation& s = t.Slots[n];
        // Stations of class 0 keep the weight they hold, and WriteStations sends it back
        // unchanged.
        if (s.Class <= 0) continue;
        s.Weight = 0;
        limits += s.MaxWeight;
        if (s.MaxWeight <= 0) unlimited = true;
        ++loaded;
    }
    if (Load.Markers && limits > 0) {
        // When all loadable stations have limits, the payload is held to their sum: limits of 500
        // and 300 take 800 of 1000 pounds. One station without a limit lifts this cap.
        double amount = unlimited ? total : std::min(limits, total);
        for (int pass = 0; pass < 99 && amount >= 1; ++pass) {
            for (int cls = 1; cls <= FuelClassMax && amount >= 1; ++cls) {
                int members = 0;
                for (int n = 1; n <= t.Count; ++n)
                    if (t.Slots[n].Class == cls) ++members;
                if (members == 0) continue;
                // A share once lowered by a small station stays low for the later ones of its
                // class. For 1000 pounds, a station limited to 100 followed by one without a limit
                // get 100 each; the other 800 are offered to the higher classes in this pass,
                // before the next pass returns here.
                double share = members < amount ? amount / members : amount;
                for (int n = 1; n <= t.Count && amount > 0; ++n) {
                    PayloadStation& s = t.Slots[n];
                    if (s.Class != cls) continue;
                    // A full station takes nothing more; it must not cut the
                    // share of the stations after it to nothing, or the rest
                    // of the payload is never loaded.
                    if (s.MaxWeight > 0 && s.Weight >= s.MaxWeight) continue;
                    if (s.MaxWeight > 0) share = std::min(share, s.MaxWeight - s.Weight);
                    const double give = std::min(share, amount);
                    s.Weight += give;
                    amount = std::max(amount - give, 0.0);
                }
            }
        }
    } else if (loaded > 0) {
        // Without markers or limits the weight is split evenly in whole pounds: 1000 over three
        // stations gives 333 each, and the odd pound goes to the first.
        const int each = static_cast<int>(total) / loaded;
        int rest = static_cast<int>(total) - each * loaded;
        for (int n = 1; n <= t.Count; ++n)
            if (t.Slots[n].Class > 0) t.Slots[n].Weight = each;
        for (int pass = 0; pass < 199 && rest > 0; ++pass)
            for (int n = 1; n <= t.Count && rest > 0; ++n)
                if (t.Slots[n].Class > 0) t.Slots[n].Weight += 1, --rest;
    }
    WriteStations();
    // ClearPayload does nothing until this is set. The early return above leaves it as it was.
    Load.Loading = 1;
}

// With NoLoad the slots are still zeroed, but the simulator is not told.
void ClearPayload() {
    if (!Load.Loading) return;
    for (int n = 1; n <= PayloadStations.Count; ++n)
        if (PayloadStations.Slots[n].Class > 0) PayloadStations.Slots[n].Weight = 0;
    if (!NoLoad()) WriteStations();
}

// Mode 0 empties the aircraft, 1 loads the targets at once, 2 goes one step towards them and 3
// corrects an overshoot. Load.FuelTarget and Load.PayloadTarget must be set before modes 1 to 3.
// Unknown modes do nothing.
void Loader(int mode, int fuelStep, int payloadStep) {
    switch (mode) {
    case 0:
        if (!NoLoadFuel()) {
            for (int i = 0; i < FuelTankMax; ++i) {
                FuelTanks.Tanks[i].Planned = 0;
                FuelTanks.Tanks[i].Fraction = 0;
                LinkTank(i + 1, 0, 0);
                SimAction(20, i + 1, 0);
            }
        }
        if (!NoLoad()) {
            // Unlike ClearPayload this empties stations of class 0 too.
            for (int n = 1; n <= PayloadStations.Count; ++n) PayloadStations.Slots[n].Weight = 0;
            WriteStations();
        }
        Load.FuelLoaded = Load.PayloadLoaded = 0;
        Load.Loading = 1;
        break;
    case 1:
        SetFuel(Load.FuelTarget);
        SetPayload(Load.PayloadTarget);
        Load.FuelLoaded = Load.FuelTarget;
        Load.PayloadLoaded = Load.PayloadTarget;
        break;
    case 2: {
        // The setters take the amount reached so far, not the step, because they distribute from
        // zero on each call. With 4000 loaded, a step of 500 and a target of 4200, 4200 is passed
        // on.
        const int fuel = std::min(Load.FuelLoaded + fuelStep, Load.FuelTarget);
        const int payload = std::min(Load.PayloadLoaded + payloadStep, Load.PayloadTarget);
        SetFuel(fuel);
        SetPayload(payload);
        Load.FuelLoaded = fuel;
        Load.PayloadLoaded = payload;
        break;
    }
    case 3: {
        GetSimPayload();
        GetFuelTanks();
        const int payloadTolerance = Plan.Payload + Plan.Payload / 10 + ExtraAllowance();
        // The target drops by what lies above the tolerance. Plan 10000 with an allowance of 200
        // tolerates 11200; with 11500 on board the target falls by 300. Fuel works the same way
        // with three tenths.
        if (Load.SimPayload > payloadTolerance) Load.PayloadTarget -= Load.SimPayload - payloadTolerance;
        const int fuelTolerance = Plan.PlannedFuel + Plan.PlannedFuel / 10 * 3;
        if (FuelTanks.FuelOnBoard > fuelTolerance) Load.FuelTarget -= FuelTanks.FuelOnBoard - fuelTolerance;
        // A large overshoot could push a target below zero, which would then be stored as the
        // loaded amount.
        Load.PayloadTarget = std::max(Load.PayloadTarget, 0);
        Load.FuelTarget = std::max(Load.FuelTarget, 0);
        SetPayload(Load.PayloadTarget);
        SetFuel(Load.FuelTarget);
        Load.FuelLoaded = Load.FuelTarget;
        Load.PayloadLoaded = Load.PayloadTarget;
        break;
    }
    default: break;
    }
}

// Returns one bit for each kind of finding, 0 when there is none, and rebuilds the list on each
// call. It also acts: it can send the door event and change an option.
int ReadyToFly() {
    ReadyItems = ReadyList{};
    int bits = 0;
    if (TokenValue(MainExitToken) > 0) {
        if (Aircraft.Attendants > 0 && Plan.Passengers > 0 && PassengerFlight()) {
            AddReadyLine("- Doors in transit", 0);
            // The flag lets the event go out once, however often the check is repeated while the
            // doors are open; ResetLoading clears it.
            if (!Load.DoorsClosing) {
                Load.DoorsClosing = 1;
                KeyEvent(ToggleExitEvent, 0);
            }
        } else {
            AddReadyLine("- Doors must be closed", 0);
        }
        bits |= 0x2;
    }
    // The tests below use both deltas, so they must be refreshed here first.
    GetLoadDeltas();
    // One pound short already counts, while an excess is tolerated up to a tenth of the plan plus
    // the allowance.
    if (Load.PayloadToLoad > 0) {
        AddReadyLine("- Load is incomplete", 0);
        bits |= 0x10;
    } else if (-Load.PayloadToLoad > Plan.Payload / 10 + ExtraAllowance() && !Load.OverrideStarred) {
        AddReadyLine("- Excess Payload *", 2);
        bits |= 0x20;
    }
    // The loader fills whole gallons, rounded: what it leaves short of the
    // plan is less than a gallon, and that is no shortfall.
    if (Load.FuelToLoad >= PoundsPerGallon()) {
        // A shortfall already recorded in the plan, or fuel the gauge may not load, silences this
        // finding.
        if (Plan.Shortfall <= 0 && !NoLoadFuel()) {
            AddReadyLine("- Below Minimum Fuel  ", 0);
            bits |= 0x40;
        }
    } else if (-Load.FuelToLoad > Plan.PlannedFuel / 10 * 3 && !Load.OverrideStarred) {
        AddReadyLine("- Excess Fuel Loaded *", 2);
        bits |= 0x80;
    }
    if (GetTotalWeight() > 1.1 * CalcNumber("(A:MAX GROSS WEIGHT,pounds)")) {
        AddReadyLine("- Aircraft Overloaded ", 0);
        bits |= 0x100;
    }
    if (Options.DisableCg == 0) {
        const double cg = CalcNumber("(A:CG PERCENT,percent over 100)");
        const double fwd = CalcNumber("(A:CG FWD LIMIT,percent over 100)");
        const double aft = CalcNumber("(A:CG AFT LIMIT,percent over 100)");
        char line[ReadyLineSize];
        if (cg < fwd) {
            // The values are fractions and the text shows truncated percents: 0.248 prints as 24%.
            // The comparison uses the full values, so both numbers in a line can look equal.
            std::snprintf(line, sizeof line, "- CG (%d%%) below %d%%", SaturateInt(cg * 100), SaturateInt(fwd * 100));
            AddReadyLine(line, 0);
            bits |= 0x200;
        } else if (cg > aft) {
            std::snprintf(line, sizeof line, "- CG (%d%%) above %d%%", SaturateInt(cg * 100), SaturateInt(aft * 100));
            AddReadyLine(line, 0);
            bits |= 0x200;
        }
    }
    ReadyFailure failures[ReadyLineMax];
    // The returned count drives the loop over a fixed array, so it is held to the array's size.
    const int active = std::clamp(ActiveFailures(failures, ReadyLineMax), 0, ReadyLineMax);
    for (int i = 0; i < active; ++i) {
        const ReadyFailure& f = failures[i];
        // OverrideReady hides failures that do not ground the aircraft, and their bit stays unset
        // too; grounding ones still count.
        if (!f.Grounding && Load.OverrideReady) continue;
        char line[ReadyLineSize];
        if (f.Name) std::snprintf(line, sizeof line, "- %s%s", f.Name, f.Grounding ? "" : " *");
        else std::snprintf(line, sizeof line, "- Mech Fault %d Detected", f.Code);
        AddReadyLine(line, f.Grounding || !f.Name ? 0 : 2);
        bits |= 0x1000;
    }
    // This outlasts the call: nothing in this function sets the option back when the override
    // ends.
    if (Load.OverrideStarred) Options.DisableIffd = 1;
    return bits;
}

// ---------------------------------------------------------------- manifest

int ManifestWeight(int pounds) {
    // Rounds down to what a manifest would show: 457 becomes 450 and 1234 becomes 1200; below 100
    // the weight is kept.
    if (pounds >= 100 && pounds <= 999) return pounds / 10 * 10;
    if (pounds > 999) return pounds / 100 * 100;
    return pounds;
}

int SeasonOf(int year, int day) {
    const bool leap = year % 4 == 0;
    const int spring = leap ? 80 : 79, summer = leap ? 173 : 172, autumn = leap ? 266 : 265,
              winter = leap ? 356 : 355;
    // The seasons are single bits (1, 2, 4, 8) so that an item's Season mask can hold several.
    // Winter spans the new year and needs both ends; the later tests rely on it being ruled out
    // first. Day 100 gives 1, day 10 gives 8.
    if (day >= winter || day < spring) return 8;
    if (day >= autumn) return 4;
    if (day >= summer) return 2;
    return 1;
}

// Adds one unit. Units with the same description and unit code share a line, so a full table still
// accepts more of what it already lists.
void AddManifestItem(int item) {
    if (item < 0 || item >= Items.Count) return;
    const CatalogueItem& it = Items.Items[item];
    ManifestTable& m = Manifest;
    int line = -1;
    for (int i = 0; i < m.Count; ++i)
        if (std::strcmp(m.Lines[i].Description, it.Description) == 0 && std::strcmp(m.Lines[i].Code, it.Unit) == 0)
            line = i;
    if (line < 0) {
        if (m.Count >= ManifestMax) return;
        line = m.Count++;
        ManifestLine& l = m.Lines[line];
        l = ManifestLine{};
        std::snprintf(l.Description, sizeof l.Description, "%s", it.Description);
        std::snprintf(l.Code, sizeof l.Code, "%s", it.Unit);
        l.Item = item;
    }
    ManifestLine& l = m.Lines[line];
    ++l.Units;
    int w;
    if (std::strcmp(it.Description, "Baggage") == 0) {
        w = Generated.Baggage;
        m.BaggageAdded = 1;
    } else {
        w = it.WeightLow;
        // The test keeps Random from being called with a range of zero or less.
        if (it.WeightHigh > it.WeightLow) w += Random(it.WeightHigh - it.WeightLow);
    }
    w = ManifestWeight(w);
    // Until the baggage is in, a unit is cut to the room left: payload 1000 with 950 listed turns
    // 80 into 50. Baggage and whatever follows it keep their weight, and BuildManifest trims the
    // total at the end.
    if (!m.BaggageAdded && m.Weight + w > Plan.Payload) w = std::max(Plan.Payload - m.Weight, 0);
    l.Weight += w;
    m.Weight += w;
    if (std::strcmp(l.Description, "Passengers") == 0) l.Passenger = 1;
}

namespace {
// Adds passengers first, then the special kinds, then random freight until the payload is reached,
// and trims last. Returns 1 when done, -5 without a passenger item, -1 or -3 when a search exceeds
// the guard, and -2 when the special kinds leave the table full.
int BuildManifest() {
    ManifestTable& m = Manifest;
    m = ManifestTable{};
    const int payload = Plan.Payload;
    const bool paxFlight = PassengerFlight();

    if (Plan.Passengers > 0) {
        int paxItem = -1;
        // The first item with chance 0 stands for a passenger. Both random searches skip such
        // items, so passengers are not drawn a second time as freight.
        for (int i = 0; i < Items.Count && paxItem < 0; ++i)
            if (Items.Items[i].Chance == 0) paxItem = i;
        if (paxItem < 0) return -5;
        for (int p = 0; p < Plan.Passengers; ++p) AddManifestItem(paxItem);
    }

    // Special handling: Priority wants catalogue flag 4, Fragile 1, Live 2.
    const struct {
        int special, flag;
    } kinds[] = {{SpecialPriority, 4}, {SpecialFragile, 1}, {SpecialLive, 2}};
    bool missing[3];
    for (int k = 0; k < 3; ++k) missing[k] = (Plan.Special & kinds[k].special) != 0;
    int steps = 0;
    while (missing[0] || missing[1] || missing[2]) {
        // An empty catalogue never supplies a kind: the guard ends it too.
        if (Items.Count == 0 && ++steps > IterationGuard) return -1;
        for (int i = 0; i < Items.Count && (missing[0] || missing[1] || missing[2]); ++i) {
            // Draws can keep failing, or no item may qualify at all; the step count ends the
            // search in either case.
            if (++steps > IterationGuard) return -1;
            const CatalogueItem& it = Items.Items[i];
            // Every item that qualifies takes its draw, whether or not it
            // supplies a kind still missing.
            if (!SizeFits(it) || it.Chance <= 0 || it.Chance < Airline.ItemFloor || it.WeightLow > payload) continue;
            if ((it.Flags & 8) && Plan.Passengers <= 0) continue;
            // Random runs after the specialisation test has passed. Swapping the two would use up
            // more draws and change the manifest that follows.
            if (!SpecialisationFits(it) || Random(1000) > it.Chance) continue;
            for (int k = 0; k < 3; ++k) {
                if (!missing[k] || !(it.Flags & kinds[k].flag)) continue;
                // An item whose flags cover two missing kinds is added once for each of them.
                AddManifestItem(i);
                missing[k] = false;
            }
        }
    }
    if (m.Count >= ManifestMax) return -2;

    int year = 0, day = 0, hour = 0, minute = 0, fifth = 0;
    GetDateTime(&year, &day, &hour, &minute, &fifth);
    const int season = SeasonOf(year, day);
    steps = 0;
    while (m.Weight < payload && m.Count < ManifestMax) {
        for (int i = 0; i < Items.Count; ++i) {
            if (++steps > IterationGuard) return -3;
            const CatalogueItem& it = Items.Items[i];
            const bool baggage = std::strcmp(it.Description, "Baggage") == 0;
            if (baggage && m.BaggageAdded) continue;
            if (it.WeightLow > payload || it.Flags != 0 || it.Chance <= 0) continue;   // flagged: never drawn here
            if (!SpecialisationFits(it) || !SizeFits(it)) continue;
            if (baggage && !paxFlight) continue;
            // The item floor applies here on passenger flights alone; the special kinds above
            // respect it on any flight.
            if (paxFlight && !baggage && it.Chance < Airline.ItemFloor) continue;
            if (paxFlight && std::strcmp(it.Unit, "Pallet") == 0) continue;
            if (Random(1000) > it.Chance) continue;
            // The place test comes last because it reads the aircraft's position from the
            // simulator and overwrites the last distance in Geometry.
            if (it.Runway > 5000 || !(it.Season & season) || !PlaceFits(it)) continue;
            AddManifestItem(i);
            break;   // the pass starts over
        }
        if (Items.Count == 0 && ++steps > IterationGuard) return -3;
    }

    if (m.Weight > payload) {
        const int excess = m.Weight - payload;
        // Looks from the last line backwards for one that can give up the whole excess and keep
        // its units at their low weight. Three units of low weight 100 at 450 pounds can give 150.
        // If no line can, the excess stays.
        for (int i = m.Count - 1; i >= 0; --i) {
            ManifestLine& l = m.Lines[i];
            const int low = l.Item >= 0 && l.Item < Items.Count ? Items.Items[l.Item].WeightLow : 0;
            if (l.Weight - l.Units * low >= excess) {
                l.Weight -= excess;
                m.Weight -= excess;
                break;
            }
        }
    }
    for (int i = 0; i < m.Count; ++i) {
        ManifestLine& l = m.Lines[i];
        if (l.Units > 1 && l.Item >= 0 && l.Item < Items.Count) {
            const size_t n = std::strlen(l.Code);
            // Plural is appended to the unit code, so this must wait until all items are in:
            // AddManifestItem compares Code with the plain unit and would no longer find the line.
            std::snprintf(l.Code + n, sizeof l.Code - n, "%s", Items.Items[l.Item].Plural);
        }
    }
    // An excess that could not be trimmed is taken into the plan, so the later load checks compare
    // against the manifest's weight.
    if (!NoLoad() && m.Weight > Plan.Payload) Plan.Payload = m.Weight;
    return 1;
}
} // namespace

int MakeSM() {
    const int result = BuildManifest();
    // Stored after the build because BuildManifest clears the whole table first. After a failure
    // the lines added so far remain, so Built has to be checked before they are used.
    Manifest.Built = result;
    return result;
}

} // namespace legacy
