// The manifest builder: passengers and their baggage, the load map's fixed
// loads, the special-handling items the flight asks for, then random goods
// from the item catalogue until the planned payload is reached. MakeSM is
// the simple builder the passes fall back on.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/groundops/dispatch.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/loadmap.h"
#include "engine/missions/offers.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/dispatch.h"
#include "engine/state/loadmap.h"
#include "engine/state/options.h"
#include "engine/state/simkind.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"

namespace {

// Fills one leg's manifest lines until their weight reaches the planned payload. BMa loads the map
// and catalogue, then places fixed loads, passengers, special-handling items and random goods, in
// that order, through FindManifestItem, which adds one unit per call and keeps the running
// ManifestWeight that ends the loops. MakeSM completes or replaces the goods when a pass runs out
// of attempts or lines, when a group travels or when the aircraft takes baggage only. From the
// moment BMa's BuildEnd object exists, each return publishes the leg and puts back a swapped
// catalogue.
constexpr int AttemptLimit = 32767;

int ClampLeg(int leg) { return leg < 0 || leg >= ManifestLegCount ? 0 : leg; }
int R(int n) { return Random(n); }
bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
bool CargoFlight() { return FlightType == FLIGHT_TYPE_CARGO; }
bool PaxFlight() { return FlightType == FLIGHT_TYPE_PAX; }

bool BaggageOnlyAircraft() {
    return Plane.PlaneBaggageOnly > 0 || AcConfig.BaggageOnly > 0 || Mapping.Baggage_Only > 0;
}

// Compares absolute values because a negative class bound carries a second meaning: BMa offers
// such items on cargo flights only.
bool ClassFits(const ManifestItem& e) {
    const int vc = Plane.PlaneVolumeClass;
    return vc >= std::abs(e.MinClass) && vc <= std::abs(e.MaxClass);
}

// Where the aircraft is and what the destination is, for the origin rules.
struct Place {
    double Lat, Lon;
    int Zone;
    int Seasons;
    int Destination;
};

int DistanceTo(const Place& p, int index) {
    // An unknown airport counts as distance 0, so a caller that must tell it from a nearby one has
    // to test the index too.
    if (index < 0) return 0;
    return GetDistance(p.Lat, p.Lon, AirportTable.Lat[index], AirportTable.Lon[index], 0);
}

// An item without origins fits anywhere. Up to four characters name a single airport; anything
// longer is a space-separated list, judged by stricter rules.
bool OriginsQualify(const ManifestItem& e, const Place& p, int pass) {
    const int len = static_cast<int>(std::strlen(e.Origins));
    if (len == 0) return true;
    const int w = DistanceTo(p, p.Destination);
    if (len <= 4) {
        char icao[8];
        scpy(icao, sizeof icao, e.Origins);
        int index = FindIcao(icao);
        if (index < 0) {
            // An airport the table lacks is added and looked up again. If it is still unknown, its
            // distance is 0 and the item qualifies.
            AddAirport(icao);
            index = FindIcao(icao);
        }
        const int v = DistanceTo(p, index);
        const int toDestination = index >= 0 ? w : 0;
        // In the general pass a VIP or group may also travel towards its airport: the aircraft is
        // outside the radius, but the destination lies within it.
        if (pass == 2 && v > e.Radius && (Is(e.Code, "VIP") || Is(e.Code, "GROUP")) && index >= 0 &&
            p.Destination >= 0 &&
            GetDistance(AirportTable.Lat[index], AirportTable.Lon[index], AirportTable.Lat[p.Destination],
                        AirportTable.Lon[p.Destination], 0) <= e.Radius)
            return true;
        if (v > e.Radius) return false;
        // Keeps local items off short hops. With radius 200, an aircraft 50 from the airport and a
        // destination 150 away, the item is refused; at 400 away it is accepted. Radii of 1000 and
        // more skip this test.
        if (e.Radius < 1000 && toDestination > 0 && toDestination < e.Radius) return false;
        return true;
    }
    // strtok_r writes into its buffer, so it works on a copy and the catalogue entry stays whole.
    char list[sizeof e.Origins];
    scpy(list, sizeof list, e.Origins);
    char* save = nullptr;
    for (char* tok = strtok_r(list, " ", &save); tok; tok = strtok_r(nullptr, " ", &save)) {
        const int index = FindIcaoSigned(tok);
        if (index < 0) continue;
        const int v = DistanceTo(p, index);
        // One matching airport is enough. Unlike the single-airport case, a radius of 0 or an
        // unknown destination, whose distance is 0, cannot qualify.
        if (v < e.Radius && e.Radius != 0 && w > e.Radius) return true;
    }
    return false;
}

Place WherePlane() {
    Place p{};
    GetAVar("(A:PLANE LATITUDE,degrees)", &p.Lat, nullptr, nullptr);
    GetAVar("(A:PLANE LONGITUDE,degrees)", &p.Lon, nullptr, nullptr);
    // Zones are bits matched against an item's Zones mask: 1 tropics, 2 temperate, 4 polar.
    p.Zone = 2;
    if (p.Lat >= 66.5 || p.Lat <= -66.5) p.Zone = 4;
    if (p.Lat < 23.43 && p.Lat >= -23.43) p.Zone = 1;
    int year = 0, day = 0;
    GetDateTime(&year, &day, nullptr, nullptr, nullptr);
    const int leap = year % 4 == 0 ? 1 : 0;
    // First days of spring, summer, autumn and winter by day of the year, one later in a leap
    // year. Winter is the fallback because it wraps around the year's end.
    const int b[4] = {79 + leap, 172 + leap, 265 + leap, 355 + leap};
    int season;  // 0 spring .. 3 winter
    if (day >= b[0] && day < b[1])
        season = 0;
    else if (day >= b[1] && day < b[2])
        season = 1;
    else if (day >= b[2] && day < b[3])
        season = 2;
    else
        season = 3;
    static const int north[4] = {1, 2, 4, 8};
    // The southern row is the northern one moved by half a year: day 200 is summer in the north,
    // bit 2, and winter in the south, bit 8.
    static const int south[4] = {4, 8, 1, 2};
    p.Seasons = p.Lat < 0 ? south[season] : north[season];
    // In the tropics spring, summer and autumn items all match at once, but not those marked for
    // winter alone.
    if (p.Zone == 1) p.Seasons = 7;
    p.Destination = FindIcao(CurrentFlight.Destination);
    return p;
}

// The walk does not stop at a hit, so the last matching entry wins; -1 means none, which
// FindManifestItem turns down.
int FindItemByDescription(const char* description, bool needClass) {
    int found = -1;
    for (int i = 0; i < ManifestItems.Count && i < ItemCatalogueMax; ++i) {
        const ManifestItem& e = ManifestItems.Items[i];
        if (!Is(e.Description, description)) continue;
        if (needClass && !ClassFits(e)) continue;
        found = i;
    }
    return found;
}

void ClearLeg(int leg) {
    std::memset(Manifest.Lines[leg], 0, sizeof Manifest.Lines[leg]);
    Manifest.LineCount[leg] = 0;
    // Kind and item index have no leg dimension, so clearing one leg resets them for whichever leg
    // used them before.
    for (int i = 0; i < ManifestLineMax; ++i) {
        Manifest.LineKind[i] = 0;
        Manifest.LineItem[i] = -1;
    }
}

// The catalogue a mission swapped in goes back to the file's on every way
// out, and the gate choice sees the leg that was built.
struct BuildEnd {
    int Leg;
    bool Used = false;
    // Also runs when BMa returns through MakeSM, so those exits need no cleanup of their own.
    ~BuildEnd() {
        if (Used) LogF("BMa() LI2() = %d", LoadItems());
        PublishManifest(Leg);
    }
};

} // namespace

// Adds one unit of a catalogue item to the leg, opening a line if none has the same description
// and code. Returns 1 when a unit was added, 2 when a group took over the passenger line, and 0
// when nothing was placed, which includes a bad index such as -1.
int FindManifestItem(int item, int leg) {
    if (item < 0 || item >= ManifestItems.Count || item >= ItemCatalogueMax) return 0;
    leg = ClampLeg(leg);
    const ManifestItem& it = ManifestItems.Items[item];
    ManifestLine* lines = Manifest.Lines[leg];
    int& count = Manifest.LineCount[leg];
    int i = -1;
    for (int k = 0; k < count && k < ManifestLineMax; ++k)
        if (Is(lines[k].Description, it.Description) && Is(lines[k].Code, it.Code)) i = k;
    bool opened = false;
    if (i < 0) {
        if (count >= ManifestLineMax) return 0;
        i = count;
        ManifestLine& l = lines[i];
        std::memset(&l, 0, sizeof l);
        scpy(l.Description, sizeof l.Description, it.Description);
        scpy(l.Code, sizeof l.Code, it.Code);
        l.Flags = it.Handling;
        Manifest.LineItem[i] = item;
        Manifest.LineKind[i] = 0;
        ++count;
        opened = true;
    }
    ManifestLine& line = lines[i];
    const bool vip = Is(it.Code, "VIP");
    const bool baggage = Is(it.Description, "Baggage");
    // 2. Unit weight.
    int w;
    if (baggage) {
        // Baggage goes in as a single unit with the whole flight's weight, so Plan.BaggageWeight
        // must be set before this call. The flag keeps BMa's general pass from adding it again.
        w = Plan.BaggageWeight;
        Manifest.BaggageTaken = 1;
    } else {
        const int diff = it.MaxWeight - it.MinWeight;
        if (diff <= 0)
            w = it.MinWeight;
        else if (diff == 1)
            w = it.MinWeight + (Manifest.UnitParity++ & 1);
        else
            w = it.MinWeight + R(diff);
    }
    // Rounds down to tens below 1000 and to hundreds from there: 347 becomes 340 and 2680 becomes
    // 2600. Fixed loads with code Unit keep their exact weight.
    if (item >= 1 && !vip && !Is(it.Code, "Unit")) {
        if (w >= 100 && w <= 999)
            w = w / 10 * 10;
        else if (w >= 1000)
            w = w / 100 * 100;
    }
    // 3. Payload cap.
    if (!vip && !baggage) {
        if (Manifest.ManifestWeight + w > Plan.PlannedPayload) {
            // The last unit is cut to what the plan still allows. Zero is accepted; below zero the
            // payload is already exceeded.
            w = Plan.PlannedPayload - Manifest.ManifestWeight;
            if (w < 0) return 0;
        }
        // Avoids a unit of less than half its minimum. With minimum 100 and 30 pounds left, the
        // previous line must hold more than 140; it gives 70, the unit weighs 100 and the total
        // still rises by just 30.
        if (i > 0 && w < it.MinWeight / 2 && lines[i - 1].Weight > 2 * (it.MinWeight - w)) {
            // The previous line hands over what this unit lacks; the total stays.
            const int give = it.MinWeight - w;
            lines[i - 1].Weight -= give;
            Manifest.ManifestWeight -= give;
            w = it.MinWeight;
        }
    }
    // 4. Unit cap.
    int cap;
    // The random limits are drawn anew on every call, so a line's final count is a matter of
    // chance and not a fixed maximum.
    if (vip)
        cap = 1;
    else if (Is(it.Code, "PAX"))
        cap = Plan.PaxCount;
    else if (Is(it.Description, "Casket"))
        cap = 1 + R(5);
    else
        cap = 10 + R(30);
    // 5. A group takes over the passengers.
    if (Is(it.Code, "GROUP")) {
        int paxLine = -1;
        for (int k = 0; k < count && paxLine < 0; ++k)
            if (Is(lines[k].Code, "PAX")) paxLine = k;
        // A group has no line of its own. The line just opened is the last one, so lowering the
        // count removes it before the passenger line is renamed.
        if (opened) {
            std::memset(&lines[i], 0, sizeof lines[i]);
            --count;
        }
        if (paxLine < 0) return 0;
        scpy(lines[paxLine].Description, sizeof lines[paxLine].Description, it.Description);
        scpy(lines[paxLine].Code, sizeof lines[paxLine].Code, it.Code);
        return 2;
    }
    // 6. A special passenger takes a seat of the passengers.
    if (vip) {
        for (int k = 0; k < count; ++k) {
            if (!Is(lines[k].Code, "PAX")) continue;
            if (lines[k].Units > 0) {
                lines[k].Units -= 1;
                // The VIP brings a weight of their own, so an average passenger's pounds leave
                // both the line and the running total.
                lines[k].Weight -= PoundsPerPax();
                Manifest.ManifestWeight -= PoundsPerPax();
            }
            break;
        }
    }
    // 7.
    if (line.Units >= cap) return 0;
    line.Weight += w;
    // The running total has to move with the line, since the passes in BMa stop on it and the
    // payload cap above reads it.
    Manifest.ManifestWeight += w;
    line.Units += 1;
    Manifest.LineKind[i] = ManifestLineKind(line);
    return 1;
}

int GetManifestFlags(int leg) {
    leg = ClampLeg(leg);
    int flags = 0;
    for (int i = 0; i < Manifest.LineCount[leg] && i < ManifestLineMax; ++i) {
        const ManifestLine& l = Manifest.Lines[leg][i];
        flags |= l.Flags;
        // VIPs and groups count as priority handling: 4 is the item bit that BMa pairs with
        // CARGO_PRIORITY.
        if (Is(l.Code, "VIP") || Is(l.Code, "GROUP")) flags |= 4;
    }
    return flags;
}

// Works on top of the lines already present: adds missing passengers and baggage, then up to four
// kinds of goods, and closes the gap to the planned payload. It doesn't clear the leg, so BMa can
// call it halfway through a build.
int MakeSM(int leg) {
    leg = ClampLeg(leg);
    const int passenger = FindItemByDescription("Passenger", false);
    const int bag = FindItemByDescription("Baggage", false);
    const int equipment = FindItemByDescription("Group Equipment", false);
    int cargo = FindItemByDescription("Commercial Cargo", true);
    const int mail = FindItemByDescription("Mail", true);
    const int documents = FindItemByDescription("Documents", true);
    int misc = -1;
    for (int i = 0; i < ManifestItems.Count && i < ItemCatalogueMax; ++i) {
        const ManifestItem& e = ManifestItems.Items[i];
        if ((Is(e.Description, "Misc. Items") || Is(e.Description, "Misc. Cargo")) && ClassFits(e)) misc = i;
    }
    const int h = R(3);
    // Selects a row of the orders table, so order has to stay within 1 to 4; the group case below
    // moves one row further on.
    int order = h + 1;
    int& count = Manifest.LineCount[leg];
    if (Plan.PaxCount > 0) {
        bool wantPax = true, wantBag = true, group = false;
        int remembered = -1;
        for (int i = 0; i < count && i < ManifestLineMax; ++i) {
            const ManifestLine& l = Manifest.Lines[leg][i];
            if (Is(l.Code, "PAX") || Is(l.Code, "VIP") || Is(l.Code, "GROUP")) wantPax = false;
            if (Is(l.Description, "Baggage")) wantBag = false;
            if (Is(l.Description, "Baggage") || Is(l.Code, "VIP")) remembered = i;
            if (Is(l.Code, "GROUP")) group = true;
        }
        if (wantPax) FindManifestItem(passenger, leg);
        if (wantBag) FindManifestItem(bag, leg);
        if (group) {
            // Drops the lines after the last baggage or VIP line so that group equipment and new
            // goods take their place. The dropped entries aren't wiped here; FindManifestItem
            // clears a line when it opens it again.
            count = remembered + 1;
            FindManifestItem(equipment, leg);
            // Index -1 makes FindManifestItem refuse, which leaves commercial cargo out of a group
            // flight.
            cargo = -1;
            order = h + 2;
        } else if (Plan.PaxCount > Plane.PlaneJumpseats && BaggageOnlyAircraft()) {
            count = remembered + 1;
            // Leaves before the group weights and the ManifestBuilt flag are set; BMa's
            // baggage-only step sets both after the call.
            return 1;
        }
    }
    static const int orders[4][4] = {{0, 1, 2, 3}, {1, 3, 0, 2}, {2, 1, 3, 0}, {3, 0, 1, 2}};
    const int goods[4] = {cargo, mail, misc, documents};
    const int vc = Plane.PlaneVolumeClass;
    for (int k = 0; k < 4; ++k) {
        // Larger volume classes get more kinds of goods. Class 2 with order 2 tries mail, then
        // documents. A flight without passengers gets its first kind even at class 0.
        const bool wanted = k == 0 ? vc >= 1 || Plan.PaxCount == 0 : vc >= k + 1;
        if (wanted) FindManifestItem(goods[orders[order - 1][k]], leg);
    }
    LogF("MakeSM() %d.", order);
    // Recounted from the lines, because dropping lines above did not lower the running total.
    Manifest.ManifestWeight = CMW(leg);
    if (Manifest.ManifestWeight < Plan.PlannedPayload)
        IncreaseManifestWeight(Plan.PlannedPayload - Manifest.ManifestWeight, Plan.PlannedPayload, 10, leg);
    else if (Manifest.ManifestWeight > Plan.PlannedPayload)
        ReduceManifestLine(Manifest.ManifestWeight - Plan.PlannedPayload, LINE_GOODS, leg);
    GetGroupWeights(leg);
    Manifest.ManifestBuilt = 1;
    return 1;
}

int BuildManifest() { return BMa(0); }

int BMa(int leg) {
    if (leg < 0 || leg >= ManifestLegCount) {
        LogF("BMa(%d)", leg);
        leg = 0;
    }
    PayloadPlan& p = Plan;
    // 1.
    ClearLeg(leg);
    Manifest.ManifestWeight = 0;
    p.BaggageWeight = 0;
    Manifest.BaggageTaken = 0;
    // 2.
    const char* type = AcConfig.Type[0] ? AcConfig.Type : Plane.PlaneModel;
    const char* reg = AcConfig.Type[0] ? AcConfig.Reg : Plane.PlaneRegistration;
    if (type[0] && (strcasecmp(MapLookup.LastMapType, type) != 0 || strcasecmp(MapLookup.LastMapReg, reg) != 0)) {
        // A missing map is logged and the build goes on.
        if (FM(type, reg, 8) < 0) LogF("BMa() No load map for %s.", type);
    }
    // 3.
    if (!MapLookup.LoadPlanLocked) {
        const int r = CLW();
        LogF("BMa() CLW() completed: %d for %d.", r, p.PlannedPayload);
    }
    // 4.
    BuildEnd mission{leg};
    if (MissionItemCount() > 0) {
        UseMissionItems();
        mission.Used = true;
    }
    if (ManifestItems.Count == 0) {
        LoadItems();
        LogF("BMa() LI1() = %d", ManifestItems.Count);
    }
    // 5. Fixed loads.
    const ManifestWeightState& mw = ManifestWeights;
    if (mw.MapConstWeight > 0 && mw.MapConstUnits > 0) {
        // Whole pounds per unit: 1000 over 3 units makes 333 each, 999 in all. Equal bounds make
        // FindManifestItem use exactly this weight.
        const int unit = mw.MapConstWeight / mw.MapConstUnits;
        const int index = AddCatalogueItem(unit, unit, "s", "Unit", "Fixed Weight");
        for (int u = 0; u < mw.MapConstUnits; ++u) FindManifestItem(index, leg);
        LogF("BMa() CLM() accounted for: %d.", mw.MapConstUnits);
    }
    // 6. Special allowance.
    int allowance = 0;
    if (p.PaxCount > 1 && R(101) <= Options.SpecialPax) allowance = R(Plane.PlaneSeats / 200) + 1;
    // 7. Baggage.
    if (p.PaxCount > 0) {
        if (BaggageOnlyAircraft()) {
            p.BaggageWeight = p.PaxCount * p.AvgBaggage;
        } else if (ManifestItems.Count > 1) {
            // The baggage entry is found by its position, index 1, and not by its description.
            const ManifestItem& b = ManifestItems.Items[1];
            if (b.MinWeight == b.MaxWeight) {
                p.BaggageWeight = p.PaxCount * b.MaxWeight;
            } else {
                // A separate draw for each passenger; a maximum of 9999 switches to a draw of its
                // own instead of serving as a bound.
                for (int i = 0; i < p.PaxCount; ++i)
                    p.BaggageWeight += b.MaxWeight == 9999 ? R(50) + 10 : R(b.MaxWeight) + b.MinWeight;
            }
        }
        LogF("BMa() Baggage accounted for: %d.", p.BaggageWeight);
    }
    // 8. Passengers.
    if (p.PaxCount > 0) {
        int paxItem = -1;
        for (int i = 0; i < ManifestItems.Count && i < ItemCatalogueMax && paxItem < 0; ++i)
            if (Is(ManifestItems.Items[i].Code, "PAX")) paxItem = i;
        if (paxItem < 0) {
            LogMessage("BMa() encountered condition 5");
            return MakeSM(leg);
        }
        // One call per passenger, so each gets a weight of their own and the payload cap is
        // applied every time.
        for (int i = 0; i < p.PaxCount; ++i) FindManifestItem(paxItem, leg);
        LogF("BMa() Pax 1: %d, MTP: %d.", p.PaxCount, Manifest.ManifestWeight);
    }
    // 9.
    const Place place = WherePlane();
    LogF("BMa() z=%d", place.Zone);
    const int vc = Plane.PlaneVolumeClass;
    // 10. Special-handling pass; a flag the flight does not ask for is done.
    constexpr int Done = 1 << 30;
    int counters[3] = {p.CargoFlags & CARGO_PRIORITY ? 0 : Done, p.CargoFlags & CARGO_FRAGILE ? 0 : Done,
                       p.CargoFlags & CARGO_LIVE ? 0 : Done};
    static const int itemBits[3] = {4, 1, 2};  // item handling bits answering the flight's
    int attempts = 0;
    // Runs until each requested flag has at least one counted unit or the payload is reached.
    while ((counters[0] == 0 || counters[1] == 0 || counters[2] == 0) &&
           Manifest.ManifestWeight < p.PlannedPayload && ManifestItems.Count > 0) {
        for (int e = 0; e < ManifestItems.Count && e < ItemCatalogueMax; ++e) {
            if (++attempts > AttemptLimit) {
                LogMessage("BMa() encountered condition 1");
                return MakeSM(leg);
            }
            const ManifestItem& it = ManifestItems.Items[e];
            if (it.Handling == 0 || !ClassFits(it)) continue;
            if (!CargoFlight() && (it.MinClass < 0 || it.MaxClass < 0)) continue;
            if (it.Chance == 0 || it.MinWeight > p.PlannedPayload || it.Chance < Airline.ItemFloor) continue;
            if ((it.Handling & 8) && p.PaxCount == 0) continue;
            if ((Airline.Specialization && it.Specialization != Airline.Specialization) ||
                (it.Specialization && !Airline.Specialization))
                continue;
            // The draw eases as attempts go by. At attempt 50 a draw of 700 counts as 200, so rare
            // items get through in the end and the loop is less likely to hit the limit.
            if (R(1000) - 10 * attempts > it.Chance) continue;
            if (!(it.Zones & place.Zone) || !(it.Seasons & place.Seasons)) continue;
            if (!OriginsQualify(it, place, 1)) continue;
            const int r = R(vc + 1) + 5;
            const int n = R(vc + 1) + 1;
            int which = -1;
            // An item with several handling bits counts for the first flag still open, in the
            // order priority, fragile, live.
            for (int k = 0; k < 3 && which < 0; ++k)
                if (counters[k] <= r && (it.Handling & itemBits[k])) which = k;
            if (which < 0) continue;
            for (int u = 0; u < n; ++u) {
                if (FindManifestItem(e, leg) && it.MinWeight + Manifest.ManifestWeight < p.PlannedPayload)
                    ++counters[which];
                else
                    break;
            }
        }
    }
    // 12. General pass.
    LogF("BMa() Pass 1 - MTP: %d", Manifest.ManifestWeight);
    attempts = 0;
    // How fast the draw eases in the general pass: after 400 attempts 420 comes off it, or 500 at
    // the higher rate.
    const double growth = Sim.P3dVersion == 4 ? 1.25 : 1.05;
    // Kept between turns, so the search goes on after the last item placed instead of favouring
    // the start of the catalogue.
    int pos = 0;
    int specialsTaken = 0;
    bool specialMarked = false;
    bool vipClosed = false;
    const int ppp = PoundsPerPax();
    const int depIndex = FindIcao(CurrentFlight.Departure);
    const int depRunway = depIndex >= 0 ? AirportTable.Rwy[depIndex] : 0;
    while (Manifest.ManifestWeight < p.PlannedPayload && ManifestItems.Count > 0) {
        const int count = Manifest.LineCount[leg];
        if (count >= ManifestLineMax) {
            LogMessage("BMa() encountered condition 2");
            return MakeSM(leg);
        }
        for (;;) {
            if (pos >= ManifestItems.Count || pos >= ItemCatalogueMax) {
                pos = 0;
                // A full walk without a special passenger, though one is allowed, returns to the
                // outer loop, which checks lines and payload before the walk starts again.
                if (allowance > 0 && !specialMarked) break;
            }
            const int e = pos++;
            if (++attempts > AttemptLimit) {
                LogMessage("BMa() encountered condition 3");
                return MakeSM(leg);
            }
            const ManifestItem& it = ManifestItems.Items[e];
            if (R(1000) - attempts * growth > it.Chance) continue;
            const int lines = Manifest.LineCount[leg];
            const bool vip = Is(it.Code, "VIP"), group = Is(it.Code, "GROUP");
            if (vip || group) {
                if (allowance == 0 || CargoFlight()) continue;
                if (group && CurrentFlight.ArrivalTime >= 0) continue;
                if (specialsTaken >= allowance) continue;
                if (vip && vipClosed) continue;
                // The passengers must be able to make up the group: a minimum of 3400 pounds at
                // 170 each needs at least 20.
                if (group && it.MinWeight / ppp > p.PaxCount) continue;
                if (vip && specialsTaken + 1 > p.PaxCount && lines > 0) continue;
                // The same item isn't taken twice, a group excludes any VIP or other group, and a
                // VIP excludes a group, since a group takes over the whole passenger line.
                bool clash = false;
                for (int k = 0; k < lines && !clash; ++k) {
                    const ManifestLine& l = Manifest.Lines[leg][k];
                    if (Is(l.Description, it.Description)) clash = true;
                    if (group && (Is(l.Code, "VIP") || Is(l.Code, "GROUP"))) clash = true;
                    if (vip && Is(l.Code, "GROUP")) clash = true;
                }
                if (clash) continue;
            }
            if (Is(it.Code, "PAX")) continue;
            const bool bag = Is(it.Description, "Baggage");
            if (bag && Manifest.BaggageTaken) continue;
            // Items with handling bits belong to the special pass above; taking them here would
            // add handling the flight did not ask for.
            if (std::strlen(it.Description) < 2 || it.MinWeight > p.PlannedPayload || it.Handling != 0 ||
                it.Chance == 0)
                continue;
            if (Airline.Specialization && it.Specialization != Airline.Specialization) continue;
            if (!ClassFits(it) || ((it.MinClass < 0 || it.MaxClass < 0) && !CargoFlight())) continue;
            if (bag && CargoFlight()) continue;
            if (PaxFlight() && it.Chance < Airline.ItemFloor && !bag) continue;
            if (Is(it.Code, "Pallet") && PaxFlight()) continue;
            // An unknown departure or runway length is 0 and lifts the restriction.
            if (depRunway > 0 && depRunway < it.MinRunway) continue;
            if (!(it.Zones & place.Zone) || !(it.Seasons & place.Seasons)) continue;
            if (!OriginsQualify(it, place, 2)) continue;
            const int res = FindManifestItem(e, leg);
            if (res == 0) continue;
            if (res == 1 && vip) ++specialsTaken;
            if ((res == 1 && vip) || (res == 2 && group)) {
                specialMarked = true;
                if (lines == 0) vipClosed = true;
            } else {
                // The first ordinary item closes the door to VIPs, so they are placed ahead of the
                // random goods or not at all.
                vipClosed = true;
            }
            break;
        }
        LogF("BMa() Loop 1 ended - MTP:%d", Manifest.ManifestWeight);
        if (allowance > 0 && !specialMarked && Manifest.LineCount[leg] >= ManifestLineMax) pos = 0;
    }
    // 13.
    if (specialMarked) p.CargoFlags |= CARGO_PRIORITY;
    // 14.
    if (p.PaxCount > Plane.PlaneJumpseats && BaggageOnlyAircraft()) {
        LogMessage("Baggage-only condition found.");
        MakeSM(leg);
        GetGroupWeights(leg);
        Manifest.ManifestBuilt = 1;
        LogMessage("Manifest generated");
        return 1;
    }
    // 15.
    for (int i = 0; i < Manifest.LineCount[leg]; ++i) {
        if (!Is(Manifest.Lines[leg][i].Code, "GROUP")) continue;
        LogMessage("Group-handling condition found.");
        MakeSM(leg);
        Manifest.ManifestBuilt = 1;
        LogMessage("Manifest created");
        return 1;
    }
    // 16.
    if (Manifest.ManifestWeight > p.PlannedPayload) {
        LogF("BMa() RMW() starting: MTP:%d, P:%d.", Manifest.ManifestWeight, p.PlannedPayload);
        ReduceManifestLine(Manifest.ManifestWeight - p.PlannedPayload, LINE_GOODS, leg);
        LogF("BMa() RMW() exited: MTP:%d, P:%d.", Manifest.ManifestWeight, p.PlannedPayload);
    }
    Manifest.ManifestPayloadDelta = 0;
    LogF("BMa() CMW()1 starting: MTP:%d, P:%d.", Manifest.ManifestWeight, p.PlannedPayload);
    // Replaces the running total with a count from the lines before it is compared with the plan.
    Manifest.ManifestWeight = CMW(leg);
    LogF("BMa() CMW()1 exited: MTP:%d, P:%d.", Manifest.ManifestWeight, p.PlannedPayload);
    if (Manifest.ManifestWeight > p.PlannedPayload && Plane.PlaneNoLoad == 0) {
        // What still exceeds the plan raises the plan instead of being cut: 10050 against 10000
        // gives a delta of 50 and a planned payload of 10050.
        Manifest.ManifestPayloadDelta = Manifest.ManifestWeight - p.PlannedPayload;
        p.PlannedPayload = Manifest.ManifestWeight;
    }
    LogF("BMa() CMW()2 starting: MTP:%d, P:%d.", Manifest.ManifestWeight, p.PlannedPayload);
    Manifest.ManifestWeight = CMW(leg);
    LogF("BMa() CMW()2 exited: MTP:%d, P:%d.", Manifest.ManifestWeight, p.PlannedPayload);
    GetGroupWeights(leg);
    if (mission.Used) {
        // Cleared so that the destructor does not load the catalogue a second time; it still
        // publishes the leg.
        mission.Used = false;
        LogF("BMa() LI2() = %d", LoadItems());
    }
    LogMessage("Manifest built");
    Manifest.ManifestBuilt = 1;
    return 1;
}
