// The weights around a manifest: the load map's fixed, passenger and cargo
// loads, the manifest by kind, cutting a heavy manifest, topping up a light
// one, the per-leg totals with the plural texts, and the handling text.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/dispatch.h"
#include "engine/state/dispatch.h"
#include "engine/state/dumpstate.h"
#include "engine/state/loadmap.h"
#include "engine/state/options.h"
#include "engine/state/parking.h"

namespace {

// A leg outside 0..ManifestLegCount - 1 becomes leg 0 instead of being refused, so the functions
// below can index the per-leg arrays with the result.
int ClampLeg(int leg) { return leg < 0 || leg >= ManifestLegCount ? 0 : leg; }

bool IsPeopleCode(const char* code) {
    return std::strcmp(code, "PAX") == 0 || std::strcmp(code, "VIP") == 0 || std::strcmp(code, "GROUP") == 0;
}

bool EndsWith(const char* text, const char* suffix) {
    // The lengths are unsigned, so t >= s has to be tested before t - s is used; otherwise a short
    // text would wrap around.
    const size_t t = std::strlen(text), s = std::strlen(suffix);
    return t >= s && std::strcmp(text + t - s, suffix) == 0;
}

} // namespace

// The description is tested before the code, so a "Fixed Weight" line stays fixed even with a
// people code. Whatever matches neither test is goods, baggage included.
int ManifestLineKind(const ManifestLine& line) {
    if (std::strcmp(line.Description, "Fixed Weight") == 0) return LINE_FIXED;
    if (IsPeopleCode(line.Code)) return LINE_PEOPLE;
    return LINE_GOODS;
}

// Adds up the load map's stations by class into ManifestWeights and returns the total in pounds. A
// return of 0 can also mean a locked load plan, and -1 that the first station has no class.
int CLW() {
    ManifestWeightState& w = ManifestWeights;
    LogMessage("CLW() initializing");
    // The totals are cleared ahead of both early returns, so a locked plan leaves them at zero and
    // IncreaseManifestWeight then sees no cargo limit.
    w.MapPaxWeight = w.MapPaxStations = w.MapPaxSeats = 0;
    w.MapConstWeight = w.MapConstUnits = 0;
    w.MapCargoWeight = w.MapCargoStations = w.MapCargoUnits = 0;
    w.MapLoadsPresent = 0;
    if (MapLookup.LoadPlanLocked) {
        // The adopted preflight load plan owns the stations' weights.
        LogMessage("CLW() bolting");
        return 0;
    }
    for (PayloadStation& s : PayloadStations) s.Assigned = 0;
    if (!PayloadStations[0].LoadClass) {
        LogMessage("CLW() scarpering");
        return -1;
    }
    for (int i = 0; i < StationSlotCount; ++i) {
        const PayloadStation& s = PayloadStations[i];
        const char m = Mapping.Slots[i].LoadClass;
        // The list ends at the first slot without a class in both tables; a class in either one is
        // enough to go on.
        if (!s.LoadClass && !m) break;
        // Stations with nothing declared or no units are passed over and do not set
        // MapLoadsPresent.
        if (s.Declared <= 0 || s.Units <= 0) continue;
        const int pounds = s.Units * s.UnitWeight;
        // Either table may name the class. 'C' is tested first, then 'G', and anything else counts
        // as passengers: 4 units of 170 lb add 680 lb and 4 seats there.
        if (s.LoadClass == 'C' || m == 'C') {
            w.MapConstWeight += pounds;
            w.MapConstUnits += s.Units;
        } else if (s.LoadClass == 'G' || m == 'G') {
            w.MapCargoWeight += pounds;
            w.MapCargoStations += 1;
            w.MapCargoUnits += s.Units;
        } else {
            w.MapPaxWeight += pounds;
            w.MapPaxStations += 1;
            w.MapPaxSeats += s.Units;
        }
        w.MapLoadsPresent = 1;
    }
    LogF("CLW() initialized - C:%dlb P:%dlb G:%dlb.", w.MapConstWeight, w.MapPaxWeight, w.MapCargoWeight);
    return w.MapConstWeight + w.MapCargoWeight + w.MapPaxWeight;
}

// Sorts the leg's lines into people, goods and fixed weight and returns their sum. The goods
// weight left in ManifestWeights is what IncreaseManifestWeight works from.
int CMW(int leg) {
    leg = ClampLeg(leg);
    ManifestWeightState& w = ManifestWeights;
    w.ManifestPeopleUnits = w.ManifestPeopleWeight = w.ManifestGoodsWeight = w.ManifestGoodsUnits = 0;
    w.ManifestFixedWeight = 0;
    const int n = Manifest.LineCount[leg];
    // Without lines the planned payload is returned in place of a sum, and the totals by kind stay
    // at zero.
    if (n <= 0) {
        LogF("CMW() NMI: %d", Plan.PlannedPayload);
        return Plan.PlannedPayload;
    }
    for (int i = 0; i < n && i < ManifestLineMax; ++i) {
        const ManifestLine& l = Manifest.Lines[leg][i];
        switch (ManifestLineKind(l)) {
        case LINE_FIXED: w.ManifestFixedWeight += l.Weight; break;
        case LINE_PEOPLE:
            w.ManifestPeopleUnits += l.Units;
            w.ManifestPeopleWeight += l.Weight;
            break;
        // Baggage has no kind of its own and is counted here; GetGroupWeights is where it is kept
        // apart.
        default:
            w.ManifestGoodsUnits += l.Units;
            w.ManifestGoodsWeight += l.Weight;
            break;
        }
    }
    return static_cast<int>(w.ManifestGoodsWeight) + w.ManifestFixedWeight +
           static_cast<int>(w.ManifestPeopleWeight);
}

// Takes amount, whatever its sign, off the lines of one kind: from a single line if one can bear
// it all, otherwise in shares.
int ReduceManifestLine(int amount, int kind, int leg) {
    leg = ClampLeg(leg);
    amount = std::abs(amount);
    const int n = Manifest.LineCount[leg];
    if (n <= 0) return 0;
    ManifestLine* lines = Manifest.Lines[leg];
    // Baggage is of the goods kind and would be cut along with it without the second test.
    auto candidate = [&](int i) {
        return ManifestLineKind(lines[i]) == kind && std::strcmp(lines[i].Description, "Baggage") != 0;
    };
    int total = 0, count = 0, heavy = -1;
    for (int i = 0; i < n - 1; ++i) {
        if (!candidate(i)) continue;
        total += lines[i].Weight;
        ++count;
        // A later hit overwrites an earlier one, so the last line found that can bear the whole
        // amount is used.
        if (lines[i].Weight >= amount) heavy = i;
    }
    // Nothing has been changed up to this point, so this return leaves the manifest as it was.
    if (total < amount || count == 0) return 0;
    if (heavy >= 0) {
        // The line and ManifestWeight are lowered together. Each change of a line's weight here
        // and in IncreaseManifestWeight keeps the two in step.
        lines[heavy].Weight -= amount;
        Manifest.ManifestWeight -= amount;
        LogF("Manifest line %d simply reduced to %d lbs for type '%d'.", heavy, lines[heavy].Weight, kind);
        return 1;
    }
    // Goods are split evenly: 90 lb over three lines of 50 lb takes 30 lb from each.
    const int share = kind == LINE_GOODS ? amount / count : kind == LINE_FIXED ? amount : 0;
    int remaining = count;
    for (int i = 0; i < n && remaining > 0; ++i) {
        if (!candidate(i)) continue;
        if (lines[i].Weight - share >= 0) {
            lines[i].Weight -= share;
            Manifest.ManifestWeight -= share;
            --remaining;
            if (Options.DisableLogLoading < 3)
                LogF("Manifest line %d reduced to %d lbs. %d lines remaining for type '%d'.", i, lines[i].Weight,
                     remaining, kind);
        } else {
            LogF("Could not reduce manifest line %d to %d lbs for type '%d'. %d lines remaining.", i,
                 lines[i].Weight - share, kind, remaining);
        }
    }
    return remaining == 0 ? 1 : 0;
}

// Tops up the leg's baggage and goods lines and returns what is left of amount; a rest booked in
// ManifestPayloadDelta comes back as 0. It relies on totals set by CLW and CMW, so both must have
// run for the same manifest. The two unnamed parameters have no effect.
int IncreaseManifestWeight(int amount, int, int, int leg) {
    leg = ClampLeg(leg);
    const ManifestWeightState& w = ManifestWeights;
    int floor = 0;
    if (w.MapCargoWeight >= 1) {
        const int goods = static_cast<int>(w.ManifestGoodsWeight);
        if (goods >= w.MapCargoWeight) return goods + amount - w.MapCargoWeight;
        // The floor is the part of amount the map's cargo stations cannot take. With 5000 lb on
        // the map, 4800 lb of goods and an amount of 500, it is 300, so 200 lb are to be added. A
        // negative result means that all of it fits.
        floor = amount + goods - w.MapCargoWeight;
        if (floor < 0) floor = 0;
    }
    ManifestLine* lines = Manifest.Lines[leg];
    const int n = Manifest.LineCount[leg];
    const int wantBaggage = Plan.PaxCount * Plan.AvgBaggage;
    // Stays -1 until a baggage line has been raised, which also keeps baggage from being raised a
    // second time in a later round.
    int baggage = -1;
    while (amount > floor && floor >= 0) {
        bool added = false;
        bool lastOrdinary = false;
        for (int i = 0; i < n && i < ManifestLineMax; ++i) {
            ManifestLine& l = lines[i];
            lastOrdinary = false;
            if (std::strcmp(l.Description, "Baggage") == 0) {
                if (baggage < 0 && l.Weight < wantBaggage) {
                    // Baggage goes to its wanted weight in one step: 100 passengers at 40 lb want
                    // 4000 lb, so a line of 3500 lb gains 500.
                    const int d = wantBaggage - l.Weight;
                    l.Weight += d;
                    Manifest.ManifestWeight += d;
                    amount -= d;
                    added = true;
                    if (Manifest.ManifestWeight >= Plan.PlannedPayload) break;
                    baggage = i;
                }
            } else if (std::strcmp(l.Description, "Fixed Weight") != 0 && !IsPeopleCode(l.Code) && l.Units > 0 &&
                       l.Weight / l.Units > 0) {
                // Goods grow by one unit per visit at the line's own unit weight: 600 lb in 12
                // units adds 50 lb. The last unit takes only what is left above the floor. The
                // condition above rules out a unit weight of 0, which would add units without
                // using up any of amount.
                int a = l.Weight / l.Units;
                if (amount - floor < a) a = amount - floor;
                l.Units += 1;
                l.Weight += a;
                Manifest.ManifestWeight += a;
                amount -= a;
                added = true;
                lastOrdinary = true;
                if (Manifest.ManifestWeight >= Plan.PlannedPayload) break;
            }
            if (amount <= floor) break;
        }
        const int d = amount - floor;
        // A small rest goes onto the baggage instead of into another round: on a line of 4000 lb,
        // anything below 1000 lb. Setting amount to the floor then ends the loop.
        if (d > 0 && baggage >= 0 && d < lines[baggage].Weight / 4) {
            lines[baggage].Weight += d;
            Manifest.ManifestWeight += d;
            amount = floor;
        }
        // When a round added nothing, or the last line it visited was not ordinary goods, the rest
        // is booked as a payload delta. Without this a leg with no line to grow would never leave
        // the loop.
        if (amount > 0 && (!added || !lastOrdinary)) {
            Manifest.ManifestPayloadDelta -= amount;
            amount = 0;
        }
        if (Manifest.ManifestPayloadDelta == 0 && Manifest.ManifestWeight > Plan.PlannedPayload) {
            // An excess is stored with the opposite sign of a rest: a manifest of 10200 lb against
            // a plan of 10000 gives +200.
            Manifest.ManifestPayloadDelta = Manifest.ManifestWeight - Plan.PlannedPayload;
            amount = 0;
        }
    }
    return amount;
}

// LegPeople counts units, while LegBaggage and LegGoods are weights; fixed weight goes into none
// of them. The same pass puts the texts of lines with more than one unit into the plural, in the
// manifest itself.
void GetGroupWeights(int leg) {
    leg = ClampLeg(leg);
    ManifestWeightState& w = ManifestWeights;
    w.LegPeople[leg] = w.LegBaggage[leg] = w.LegGoods[leg] = 0;
    const int n = Manifest.LineCount[leg];
    for (int i = 0; i < n && i < ManifestLineMax; ++i) {
        ManifestLine& l = Manifest.Lines[leg][i];
        if (IsPeopleCode(l.Code))
            w.LegPeople[leg] += l.Units;
        else if (std::strcmp(l.Description, "Baggage") == 0)
            w.LegBaggage[leg] += l.Weight;
        else if (std::strcmp(l.Description, "Fixed Weight") != 0)
            w.LegGoods[leg] += l.Weight;
        if (l.Units <= 1) continue;
        // A second call (the release, a reload) must not add the suffix again.
        if (std::strcmp(l.Code, "PAX") == 0) {
            if (!EndsWith(l.Description, "s")) BoundedCat(l.Description, sizeof l.Description, "s");
            continue;
        }
        const int item = Manifest.LineItem[i];
        // A line whose item index lies outside the catalogue keeps its code unchanged.
        if (item < 0 || item >= ManifestItems.Count || item >= ItemCatalogueMax) continue;
        const char* plural = ManifestItems.Items[item].Plural;
        if (plural[0] && !EndsWith(l.Code, plural)) BoundedCat(l.Code, sizeof l.Code, plural);
    }
}

// Rebuilds FlagsText from the start: flag words in table order, then passengers, then cabin
// service. The priority and live flags with 120 passengers give "Priority, Live, 120 PAX".
void GetFlagsText(int flags, int pax) {
    char* out = ManifestWeights.FlagsText;
    const int size = sizeof ManifestWeights.FlagsText;
    out[0] = '\0';
    static const struct {
        int bit;
        const char* word;
    } words[] = {{CARGO_PRIORITY, "Priority"}, {CARGO_FRAGILE, "Fragile"}, {CARGO_LIVE, "Live"}, {CARGO_FERRY, "Ferry"}};
    for (const auto& w : words) {
        if (!(flags & w.bit)) continue;
        if (out[0]) BoundedCat(out, size, ", ");
        BoundedCat(out, size, w.word);
    }
    if (pax == 0) return;
    char text[96];
    std::snprintf(text, sizeof text, "%d PAX", pax);
    if (out[0]) BoundedCat(out, size, ", ");
    BoundedCat(out, size, text);
    const CabinServiceState& s = DumpIn.CabinService;
    // The service part appears only for status 1 or 2 with a code other than -1.
    if ((s.Status != 1 && s.Status != 2) || s.Code == -1) return;
    const char* letter = "S";
    // Code 2 shows "D" for type 1 or while Completed is 0, otherwise "M"; other codes keep "S".
    if (s.Code == 2) letter = s.Type == 1 || s.Completed == 0 ? "D" : "M";
    const char* suffix = s.Status == 2 ? "SP" : "";
    if (Options.DisablePaxServiceCount)
        std::snprintf(text, sizeof text, " SVC(%s) %s", letter, suffix);
    else
        std::snprintf(text, sizeof text, " SVC(%s) %d/%d %s", letter, s.Served, pax, suffix);
    BoundedCat(out, size, text);
}

// Codes are copied as they stand, so plural suffixes reach ParkingIn only if GetGroupWeights has
// run on the leg before.
void PublishManifest(int leg) {
    leg = ClampLeg(leg);
    const int n = Manifest.LineCount[leg] < ManifestLineMax ? Manifest.LineCount[leg] : ManifestLineMax;
    for (int i = 0; i < n; ++i)
        scpy(ParkingIn.Manifest[leg][i], sizeof ParkingIn.Manifest[leg][i], Manifest.Lines[leg][i].Code);
    // Entries past n are not cleared, so a reader has to go by this count.
    ParkingIn.ManifestCount[leg] = n;
    ParkingIn.SpecialFlags = Plan.CargoFlags;
}
