// The load sheet: the leg's manifest spread over the payload stations, and
// the later tweak by a known difference.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/groundops/dispatch.h"
#include "engine/groundops/releaseparts.h"
#include "engine/state/dispatch.h"
#include "engine/state/loadmap.h"
#include "engine/state/options.h"
#include "engine/state/releasesections.h"

namespace {

// Turns one leg's manifest into pounds on the payload stations. BLS clears the stations, has CLW
// total the load map's loads, then places people, goods and leftover pounds in that order, and
// compares the outcome with the manifest weight. ALS shifts a known difference onto or off the two
// heaviest cargo stations, so it needs stations that BLS has already filled. Both work on the
// shared PayloadStations table and leave it alone while a load plan is locked. When BLS cannot
// place everything, it leaves the shortfall in LoadSheet.OverloadWeight and returns a negative
// code.
constexpr int RoundsMax = 255;

char WorkingClass(int i) { return PayloadStations[i].LoadClass; }
// A station walk ends at the first slot without a class in both the working table and the load
// map, so stations after such a gap take no part.
bool WalkEnds(int i) { return !PayloadStations[i].LoadClass && !Mapping.Slots[i].LoadClass; }
bool HasUnits(int i) { return PayloadStations[i].Declared > 0 && PayloadStations[i].Units > 0; }
// Any class other than C and G counts as seating, including a blank working class where only the
// map slot has one.
bool IsPax(int i) { return HasUnits(i) && WorkingClass(i) != 'C' && WorkingClass(i) != 'G'; }
bool IsCargo(int i) { return HasUnits(i) && WorkingClass(i) == 'G'; }
int Room(int i) { return PayloadStations[i].Units * PayloadStations[i].UnitWeight; }

struct Trail {
    std::string text;
    void Add(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
        char buf[256];
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(buf, sizeof buf, fmt, ap);
        va_end(ap);
        text += buf;
    }
    // The log takes one line of at most its buffer; a long trail goes in pieces.
    void Flush() {
        for (size_t at = 0; at < text.size(); at += 400) LogMessage(text.substr(at, 400).c_str());
        text.clear();
    }
};

// Spreads rest pounds over the cargo stations in steps; a step that would
// overfill a station shrinks to its free room and stays so. Returns the
// pounds left.
int SpreadRest(int rest, int step, char mark, Trail& t) {
    for (int round = 0; round < RoundsMax && rest >= 1; ++round) {
        bool placed = false;
        for (int i = 0; i < StationSlotCount && !WalkEnds(i) && rest >= 1; ++i) {
            if (!IsCargo(i)) continue;
            PayloadStation& s = PayloadStations[i];
            const int room = Room(i) - s.Assigned;
            if (step > room) {
                step = room;
                t.Add("%d-%c-%d ", i, mark, step);
            }
            // The last step shrinks to what is left, so rest ends at exactly zero: 10 pounds in
            // steps of 4 over two roomy stations go 4, 4, then 2.
            if (step > rest) step = rest;
            // A negative step would take pounds off the station and add them to rest.
            if (step <= 0) continue;
            s.Assigned += step;
            rest -= step;
            placed = true;
        }
        // No station with room left: more rounds cannot place anything.
        if (!placed) break;
    }
    return rest;
}

} // namespace

// Returns 1 when the sheet stands, 0 for a bad leg, -5 without a load map, -6 when detailed
// loading is off or the map has no loads, and -1, -2 or -4 when something did not fit. The numbers
// in the "BLS() =" log lines are stage numbers, not these return values.
int BLS(int leg) {
    // Tested before anything is cleared, so the stations of a locked plan keep their weights.
    if (MapLookup.LoadPlanLocked) {
        LogMessage("BLS() PF_LOPL in place.");
        return 1;
    }
    ManifestWeightState& w = ManifestWeights;
    // The totals and stations are emptied ahead of the leg check, so a bad leg leaves an empty
    // sheet instead of the previous leg's.
    w.MapPaxWeight = w.MapPaxStations = w.MapPaxSeats = 0;
    w.MapConstWeight = w.MapConstUnits = 0;
    w.MapCargoWeight = w.MapCargoStations = w.MapCargoUnits = 0;
    for (PayloadStation& s : PayloadStations) s.Assigned = 0;
    if (leg < 0 || leg >= ManifestLegCount) {
        LogF("BLS(): Requested to build a load sheet for leg #%d.", leg + 1);
        return 0;
    }
    LogF("BLS(): Attempting to build a load sheet for leg #%d.", leg + 1);
    if (Mapping.Type[0] && std::strcmp(Mapping.Type, MapLookup.LastMapType) != 0) {
        if (FM(Mapping.Type, Mapping.Reg, 0) != 1) {
            LogF("BLS() No load map for %s.", Mapping.Type);
            return -5;
        }
    }
    // Has to follow FM and the clearing above, since every share below is worked out from these
    // map totals.
    CLW();
    if (!w.MapLoadsPresent || Options.Nodetailload) {
        if (Options.DisableLogLoading < 3) LogF("BLS() = 0 : y=%d n=%d DDL=%d.", 0, 0, Options.Nodetailload);
        return -6;
    }
    Manifest.ManifestWeight = CMW(leg);
    LogF("BLS() LSP:%d, MUP:%d, LSC:%d, MUC:%d.", w.MapPaxStations, static_cast<int>(w.ManifestPeopleUnits),
         w.MapCargoStations, static_cast<int>(w.ManifestGoodsUnits));
    LogF("BLS() MPC1:%d, MPP:%d, MPC2:%d, MTP:%d.", w.ManifestFixedWeight, static_cast<int>(w.ManifestPeopleWeight),
         static_cast<int>(w.ManifestGoodsWeight), Manifest.ManifestWeight);
    Trail t;
    int result = 1;

    // Passengers.
    int cargoWeight = w.MapCargoWeight;
    const int goods = static_cast<int>(w.ManifestGoodsWeight);
    const int people = static_cast<int>(w.ManifestPeopleUnits);
    if (w.MapPaxStations <= 0) {
        // No seats: the people widen the cargo room the goods are shared
        // over; their weight itself is placed with the rest of the manifest.
        cargoWeight += static_cast<int>(w.ManifestPeopleWeight);
        t.Add(" PintoC ");
    } else {
        // Whole pounds per person: 1705 pounds for 10 people gives 170 each, and the 5 pounds lost
        // here are picked up by the leftover step near the end.
        const int perPerson = people > 0 ? static_cast<int>(w.ManifestPeopleWeight / people) : 0;
        t.Add("BLS()P3: CUPP=%d ", perPerson);
        int left = people;
        double skip = 0;
        // With fewer people than stations, some stations are passed over to spread the people out.
        // For 3 people and 6 stations step is 0.5, so two stations are skipped before each one
        // used; the third and sixth get a person and one is left for the rounds below.
        double step = people < w.MapPaxStations ? static_cast<double>(people) / w.MapPaxStations : 0;
        for (int i = 0; i < StationSlotCount && !WalkEnds(i); ++i) {
            if (!IsPax(i)) continue;
            if (skip < 1 && step > 0) {
                skip += step;
                continue;
            }
            PayloadStation& s = PayloadStations[i];
            // The station's share by seats, so 100 people and 30 of 150 seats give 20. The product
            // is formed in long long so that it cannot overflow int.
            int n = w.MapPaxSeats > 0 ? static_cast<int>(static_cast<long long>(people) * s.Units / w.MapPaxSeats) : 0;
            t.Add("%d-", i);
            if (n > s.Units) {
                n = s.Units;
                t.Add("z-");
            }
            // Rounding down can give a small station nobody; it gets one person while there are
            // people left.
            if (n < 1 && left > 0) {
                n = 1;
                t.Add("y-");
            }
            if (n > left) {
                n = left;
                t.Add("x-");
            }
            s.Assigned = n * perPerson;
            left -= n;
            t.Add("%d ", n);
            skip = 0;
        }
        t.Add(" P4:");
        t.Add(" R=%d ", left);
        for (int round = 0; round < RoundsMax && left > 0; ++round) {
            // Starting at 1 lets the first seating station be tried at once instead of being
            // skipped.
            skip = 1;
            step = left < w.MapPaxStations ? static_cast<double>(left) / w.MapPaxStations : 0;
            bool seated = false;
            for (int i = 0; i < StationSlotCount && !WalkEnds(i) && left > 0; ++i) {
                if (!IsPax(i)) continue;
                PayloadStation& s = PayloadStations[i];
                if (skip < 1 && step > 0) {
                    skip += step;
                } else if (s.UnitWeight > 0 && s.Assigned / s.UnitWeight < s.Units) {
                    s.Assigned += perPerson;
                    --left;
                    skip = 0;
                    seated = true;
                    t.Add(".%d", i);
                } else {
                    // A full station hands its turn straight to the next one.
                    skip = 1;
                }
            }
            if (!seated && step <= 0) break;
        }
        if (left > 0) {
            for (PayloadStation& s : PayloadStations) s.Assigned = 0;
            // On this exit the field holds a number of people; on the later ones it holds pounds.
            // The stations are emptied first, so no half-seated sheet remains.
            LoadSheet.OverloadWeight = left;
            t.Flush();
            LogF("BLS() = 1 : OLB=%d.", left);
            return -1;
        }
    }

    // Goods in proportion to each cargo station's room.
    t.Add(" P5: ");
    int assignedGoods = 0;
    for (int i = 0; i < StationSlotCount && !WalkEnds(i); ++i) {
        if (!IsCargo(i)) continue;
        PayloadStation& s = PayloadStations[i];
        const int room = Room(i);
        // 2000 pounds of room out of 8000 takes a quarter of the goods, so 750 of 3000 pounds. The
        // fraction is cut off, which is why a rest can remain.
        int d = cargoWeight > 0 ? static_cast<int>(static_cast<double>(room) / cargoWeight * goods) : 0;
        if (d > room) {
            d = room;
            t.Add("%d-b-%d ", i, d);
        } else {
            t.Add("%d-a-%d ", i, d);
        }
        s.Assigned += d;
        assignedGoods += d;
    }

    // The rest of the goods in small steps.
    int rest = goods - assignedGoods;
    // Without cargo stations the divisor becomes 1; SpreadRest then finds no place and hands the
    // whole rest back.
    const int stations = w.MapCargoStations > 0 ? w.MapCargoStations : 1;
    double di = static_cast<double>(rest) / stations;
    t.Add(" P6:");
    t.Add(" Re=%d Di=%d. ", rest, static_cast<int>(di));
    if (di > 0) {
        if (di < 1) {
            t.Add("%d-d-%2.1f ", 0, di);
            // A rest smaller than the station count would cut to a step of zero. With 1000 pounds
            // over three equal stations, 333 each leaves 1 pound, which goes out as a one-pound
            // step.
            di = 1;
        }
        rest = SpreadRest(rest, static_cast<int>(di), 'c', t);
    } else {
        rest = 0;
    }
    if (rest != 0) {
        LoadSheet.OverloadWeight = rest;
        t.Flush();
        LogF("BLS() = 2 : OLB=%d.", rest);
        // Not final: the leftover step still runs, and the closing check can replace this with -4.
        result = -2;
    }

    // Whatever the manifest holds beyond the stations' weights so far.
    t.Add(" P7:");
    int sum = 0;
    for (int i = 0; i < StationSlotCount && !WalkEnds(i); ++i)
        if (HasUnits(i)) sum += PayloadStations[i].Assigned;
    Manifest.ManifestWeight = CMW(leg);
    // Covers pounds lost to rounding per person and, on a map without seats, the people's whole
    // weight.
    int left = Manifest.ManifestWeight - (w.ManifestFixedWeight + sum);
    if (left > 0) {
        // Without goods the step is the whole rest shared over the stations.
        const int step = w.ManifestGoodsWeight > 0 ? static_cast<int>(left / w.ManifestGoodsWeight) + 1
                                                   : left / stations + 1;
        left = SpreadRest(left, step, 'e', t);
        if (left > 0) {
            LoadSheet.OverloadWeight = left;
            t.Flush();
            LogF("BLS() = 3 : OLB=%d.", left);
            return -2;
        }
    }

    // Check against what the stations hold.
    sum = 0;
    for (int i = 0; i < StationSlotCount && !WalkEnds(i); ++i)
        if (HasUnits(i)) sum += PayloadStations[i].Assigned;
    // The check uses the load map's constant weight, while the leftover step used the manifest's
    // fixed weight, so a difference between the two shows up here.
    if (Manifest.ManifestWeight > w.MapConstWeight + sum) {
        LoadSheet.OverloadWeight = Manifest.ManifestWeight - (w.MapConstWeight + sum);
        t.Flush();
        LogF("BLS() = 4 : OLB=%d.", LoadSheet.OverloadWeight);
        result = -4;
    }
    t.Flush();
    return result;
}

// Returns 0 when the tweak is made or a plan is locked, 255 for a bad leg, 254 when the two
// stations hold too little and 253 when too little would remain on them.
int ALS(int leg, int difference) {
    if (MapLookup.LoadPlanLocked) return 0;
    if (leg < 0 || leg >= ManifestLegCount) {
        LogF("ALS(): Attempted to tweak a load sheet for leg #%d", leg + 1);
        return 255;
    }
    int a = -1, b = -1;
    for (int i = 0; i < StationSlotCount && !WalkEnds(i); ++i) {
        if (!IsCargo(i)) continue;
        const int weight = PayloadStations[i].Assigned;
        // Finds the heaviest station a and the runner-up b in one walk. On equal weights the later
        // station wins, and the former a moves down to b.
        if (a < 0 || weight >= PayloadStations[a].Assigned) {
            b = a;
            a = i;
        } else if (b < 0 || weight >= PayloadStations[b].Assigned) {
            b = i;
        }
    }
    const int wa = a >= 0 ? PayloadStations[a].Assigned : 0;
    const int wb = b >= 0 ? PayloadStations[b].Assigned : 0;
    // One pound is held back. Without a cargo station this is -1, so even a difference of 0 is
    // refused and a is known to be set below.
    const int room = (a >= 0 ? wa - 1 : -1) + (b >= 0 ? wb : 0);
    // A negative difference needs the same room to come off.
    const int size = difference < 0 ? -difference : difference;
    if (room < size) {
        LogF("ALS(): Attempted to tweak a load sheet for leg #%d, but UMFM(%d) was less than diff(%d).", leg + 1, room,
             difference);
        return 254;
    }
    // The difference is shared by present weight: 100 pounds over stations of 601 and 400 gives
    // room 1000 and shares of 60.1 and 40.0, applied as 60 and 40.
    const double ga = a >= 0 ? static_cast<double>(difference) / room * wa : 0;
    const double gb = b >= 0 ? static_cast<double>(difference) / room * wb : 0;
    // For an increase, at least a tenth of the difference must be left over. With the same
    // stations, 950 leaves 50, less than 95, and is refused.
    if (size / 10.0 > room - static_cast<int>(ga + gb)) {
        LogF("ALS(): Attempted to tweak a load sheet for leg #%d, but Diffs didn't match (%d, %6.1f, %6.1f).", leg + 1,
             difference, ga, gb);
        return 253;
    }
    // The whole pounds add up to the difference; a lone station takes it all.
    const int wholeA = b >= 0 ? static_cast<int>(ga) : difference;
    const int wholeB = difference - wholeA;
    if (a >= 0) PayloadStations[a].Assigned += wholeA;
    if (b >= 0) PayloadStations[b].Assigned += wholeB;
    LogF("ALS(): Load sheet for leg #%d tweaked - (%d) (%d %6.1f, %d %6.1f).", leg + 1, difference, a, ga, b, gb);
    return 0;
}
