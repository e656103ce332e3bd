// Block times, ETE and fuel.
#include "legacy/common/times.h"

#include <climits>
#include <cstring>

#include "legacy/common/airports.h"
#include "legacy/common/geometry.h"
#include "legacy/common/log.h"
#include "legacy/common/planning.h"

namespace legacy {

namespace {

using i64 = long long;

// Works out block times, their earliest and latest limits and the fuel for a leg from the
// aircraft's figures in Performance, and leaves most results in Plan. Time is built from climb,
// cruise and descent distances plus taxi minutes, in whole-number steps whose rounding is part of
// the result. The functions depend on each other through Plan: EF sets the Shortfall that
// CalcBlockTime turns into extra time, and CalcBlockTime takes its limits from GetMinEte and
// GetMaxEte. Sums run in a wider type and are clamped to int when stored.
int Clamp(i64 v) { return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v)); }

// A speed that the wind or the headwind margin takes to 0 or below would
// divide by zero or turn the time negative: held at 1 kt.
i64 Speed(i64 knots) { return knots < 1 ? 1 : knots; }
i64 AtLeastOne(i64 v) { return v < 1 ? 1 : v; }

// Minutes of `nm` at `knots`, in the formulas' steps.
i64 Minutes(i64 nm, i64 knots) { return nm * 100 / Speed(knots) * 60 / 100; }

i64 ClimbMinutes(i64 cruiseAlt) { return cruiseAlt / AtLeastOne(Performance.ClimbFpm); }

// Answers -1 for a null or empty code as well as for one not in the table, which EF takes as no
// alternate.
int TableIndex(const char* icao) {
    if (!icao || !icao[0]) return -1;
    for (int i = 0; i < Airports.Count; ++i)
        if (std::strcmp(Airports.Icao[i], icao) == 0) return i;
    return -1;
}

// A flight shorter than its climb and descent is split between them with
// no cruise, as the block time does: a negative cruise distance would take
// time off and put the minimum time above the block time.
i64 CruiseDistance(i64 distance, i64* c, i64* d) {
    // With 100 nm and 70 and 60 for climb and descent, both become 50 and the cruise is 0.
    if (distance < *c + *d) {
        *c = *d = distance / 2;
        return 0;
    }
    return distance - *d - *c;
}

// The headwind-margin time with speeds shifted by `shift` knots.
i64 ShiftedTime(i64 distance, i64 taxi, i64 shift) {
    int climbNm, descentNm;
    // The distances use the unshifted speeds; only the times below feel the shift.
    ClimbDescentDistance(Plan.CruiseAlt > 0 ? Plan.CruiseAlt : Performance.CruiseAlt, &climbNm, &descentNm);
    i64 c = climbNm, d = descentNm;
    const i64 climb = Performance.ClimbSpeed + shift;
    const i64 descent = Performance.DescentSpeed + shift;
    const i64 cruise = Performance.CruiseSpeed + shift;
    // Logs only; the holding itself happens inside Minutes.
    if (climb < 1 || descent < 1 || cruise < 1)
        LogF("Headwind margin %d leaves a speed below 1 kt (climb %d, descent %d, cruise %d): held at 1",
             Performance.MaxHeadwind, Performance.ClimbSpeed, Performance.DescentSpeed, Performance.CruiseSpeed);
    const i64 h = CruiseDistance(distance, &c, &d);
    return Minutes(c, climb) + taxi + Minutes(d, descent) + Minutes(h, cruise) + 1;
}

// The ETE the limits start from.
int LimitBase(int ete) {
    // A revised ETE from the hook replaces the caller's, but only when a hook is set and answers
    // nonzero.
    int kept = 0;
    if (RevisionEteHook && RevisionEteHook(&kept)) return kept;
    return ete;
}

} // namespace

int (*RevisionEteHook)(int* ete) = nullptr;

void ClimbDescentDistance(int cruiseAlt, int* climb, int* descent) {
    // Whole minutes times whole miles per minute: 35000 ft at 1800 fpm is 19 minutes, and 290 kt
    // counts as 4 nm a minute, so 76 nm.
    const i64 m = ClimbMinutes(cruiseAlt);
    if (climb) *climb = Clamp(m * (Performance.ClimbSpeed / 60));
    if (descent) *descent = Clamp(m * (Performance.DescentSpeed / 60));
}

void CalcBlockTime(int distance, int taxiMinutes, int cruiseAlt) {
    const LegacyAircraftPlanning& p = Performance;
    if (p.ClimbSpeed < 1 || p.DescentSpeed < 1 || p.CruiseSpeed < 1 || p.ClimbFpm < 1)
        LogF("Aircraft speeds below 1 (climb %d, descent %d, cruise %d kt, climb rate %d fpm): held at 1",
             p.ClimbSpeed, p.DescentSpeed, p.CruiseSpeed, p.ClimbFpm);
    int c, d;
    ClimbDescentDistance(cruiseAlt, &c, &d);
    i64 cruise;
    if (distance < static_cast<i64>(c) + d) {
        // Halving an odd distance drops one mile.
        c = d = distance / 2;
        cruise = 0;
    } else {
        cruise = static_cast<i64>(distance) - c - d;
        if (cruise < 0) cruise = 0;
    }
    // Each part is cut to whole minutes: 250 nm at 420 kt is 25000 / 420 = 59, then 59 * 60 / 100
    // = 35.
    i64 ete = Minutes(c, Performance.ClimbSpeed) + taxiMinutes + Minutes(d, Performance.DescentSpeed) +
              Minutes(cruise, Performance.CruiseSpeed) + 1;
    // Uses the shortfall of the last EF call, so fuel must be worked out first for it to count. A
    // shortfall of 3000 with a capacity of 20000 at 35000 ft adds 1 * (35 + 10) = 45 minutes.
    if (Plan.Shortfall > 0)
        ete += (Plan.Shortfall / AtLeastOne(Performance.FuelCapacity) + 1) * (cruiseAlt / 1000 + 10);
    Plan.Ete = Clamp(ete);
    Plan.MinEte = GetMinEte(Plan.Ete, distance, taxiMinutes);
    Plan.MaxEte = GetMaxEte(Plan.Ete, distance, taxiMinutes);
}

int GetMaxEte(int ete, int distance, int taxiMinutes) {
    ete = LimitBase(ete);
    const i64 t = ShiftedTime(distance, taxiMinutes, -static_cast<i64>(Performance.MaxHeadwind));
    // A priority flight gets half the room: with an ETE of 100 and a slow time of 120 the limit is
    // 110.
    if (Plan.Special & 1) return Clamp(ete + (t - ete) / 2);
    return Clamp(t);
}

int GetMinEte(int ete, int distance, int taxiMinutes) {
    ete = LimitBase(ete);
    const i64 t = ShiftedTime(distance, taxiMinutes, Performance.MaxHeadwind);
    // The same halving downwards: 100 and a fast time of 86 give 93.
    if (Plan.Special & 1) return Clamp(ete - (ete - t) / 2);
    return Clamp(t);
}

// A positive wind component raises the speeds and shortens the time, a negative one lengthens it.
void CalcAdjustedTime(int distance, int taxiMinutes, int cruiseAlt, int windComponent) {
    const i64 climb = Performance.ClimbSpeed + static_cast<i64>(windComponent);
    const i64 descent = Performance.DescentSpeed + static_cast<i64>(windComponent);
    const i64 cruise = Performance.CruiseSpeed + static_cast<i64>(windComponent);
    // The distances come from the held speeds too: a climb "flown
    // backwards" would take time off the total and could make it negative.
    if (climb < 1 || descent < 1 || cruise < 1)
        LogF("Wind %d leaves a speed below 1 kt (climb %d, descent %d, cruise %d): held at 1", windComponent,
             Performance.ClimbSpeed, Performance.DescentSpeed, Performance.CruiseSpeed);
    const i64 m = ClimbMinutes(cruiseAlt);
    // A held speed below 60 kt gives 0 nm a minute, so that part has no distance and the cruise
    // takes it over.
    i64 c = m * (Speed(climb) / 60);
    i64 d = m * (Speed(descent) / 60);
    const i64 h = CruiseDistance(distance, &c, &d);
    Plan.AdjustedTime = Clamp(Minutes(c, climb) + taxiMinutes + Minutes(d, descent) + Minutes(h, cruise) + 1);
}

// Answers the fuel to load and records its parts in Plan. Minutes come from the caller; only the
// alternate's are worked out here.
int EF(int climbMinutes, int cruiseMinutes, int descentMinutes, int taxiMinutes, int payload) {
    const LegacyAircraftPlanning& p = Performance;
    i64 alternate = 0;
    const int dst = TableIndex(Plan.Destination);
    const int alt = TableIndex(Plan.Alternate);
    if (dst >= 0 && alt >= 0) {
        const int nm = GetDistance(Airports.Lat[dst], Airports.Lon[dst], Airports.Lat[alt], Airports.Lon[alt], 0);
        alternate = Minutes(nm, p.CruiseSpeed);
    }
    const i64 trip = static_cast<i64>(climbMinutes) * p.ClimbBurn + static_cast<i64>(cruiseMinutes) * p.CruiseBurn +
                     static_cast<i64>(descentMinutes) * p.DescentBurn;
    const i64 taxiFuel = static_cast<i64>(taxiMinutes) * (p.DescentBurn / 2);
    Plan.TripFuel = Clamp(trip);
    Plan.AlternateFuel = Clamp(alternate * p.CruiseBurn);
    // The minutes may add up to 0 or less for a block shorter than its
    // taxi and climb: held at 1.
    Plan.AverageBurn = Clamp(trip / AtLeastOne(static_cast<i64>(climbMinutes) + cruiseMinutes + descentMinutes +
                                               taxiMinutes));
    Plan.Fuel15 = Clamp(static_cast<i64>(p.CruiseBurn) * 15);
    Plan.Fuel45 = Clamp(static_cast<i64>(p.CruiseBurn) * 45);
    Plan.TaxiFuel = Clamp(taxiFuel);
    Plan.Shortfall = 0;
    // Without a known alternate its minutes are 0, but 60 minutes of cruise burn are still
    // included.
    const i64 total = p.FuelReserve + static_cast<i64>(p.CruiseBurn) * (alternate + 60) + taxiFuel + trip;
    // Goes to the next hundred even from an exact one: 12040 and 12000 both become 12100.
    const i64 planned = (total / 100 + 1) * 100;
    i64 cap = p.FuelCapacity;
    // A payload of 0 skips the landing weight limit and leaves only the tank capacity.
    if (payload != 0) {
        const i64 room = static_cast<i64>(p.MaxLandingWeight) - p.EmptyWeight - payload;
        if (room < cap) cap = room;
    }
    // With 12100 planned and a cap of 10000, the shortfall is 2100 and the answer 10000.
    if (planned > cap) {
        Plan.Shortfall = Clamp(planned - cap);
        return Clamp(cap);
    }
    return Clamp(planned);
}

namespace {
// Distance, course and taxi minutes from the departure to the destination;
// false when either is not in the table.
bool Leg(const char* departure, int* distance) {
    // Both airports are looked up before Plan is touched, so a failed lookup changes nothing in
    // it.
    const int dep = FindIcao(departure);
    if (dep < 0) return false;
    const int dst = FindIcao(Plan.Destination);
    if (dst < 0) return false;
    *distance = GetDistance(Airports.Lat[dep], Airports.Lon[dep], Airports.Lat[dst], Airports.Lon[dst], GetMagVar());
    Plan.Distance = *distance;
    Plan.Course = static_cast<int>(Geometry.LastMagneticCourse);
    Plan.DepartureTaxi = Airports.Runway[dep] / 1000 + 2;
    // Runways of 8000 and 9500 give 17500 / 1000 + 3 = 20 minutes; the departure alone gives 8 + 2
    // = 10.
    Plan.TotalTaxi = (Airports.Runway[dep] + Airports.Runway[dst]) / 1000 + 3;
    return true;
}
} // namespace

int EstimateTrip(int payload, int cruiseAlt, const char* departure) {
    int distance;
    if (!Leg(departure, &distance)) return -1;
    int c, d;
    ClimbDescentDistance(cruiseAlt, &c, &d);
    i64 h = static_cast<i64>(distance) - c - d;
    if (h < 0) h = 0;
    const i64 climb = Minutes(c, Performance.ClimbSpeed);
    const i64 cruise = Minutes(h, Performance.CruiseSpeed);
    const i64 descent = Minutes(d, Performance.DescentSpeed);
    Plan.PlannedFuel = EF(Clamp(climb), Clamp(cruise), Clamp(descent), Plan.TotalTaxi, payload);
    // -2 says the leg has no cruise part; Plan.PlannedFuel has been set even then.
    return h > 0 ? Clamp(climb + cruise + descent) : -2;
}

int FuelForBlockTime(int blockMinutes) {
    int distance;
    if (!Leg(Plan.Departure, &distance)) return -1;
    const i64 t = Plan.TotalTaxi;
    const i64 m = ClimbMinutes(Performance.CruiseAlt);
    const i64 climb = Minutes(m * (Performance.ClimbSpeed / 60), Performance.ClimbSpeed);
    const i64 descent = Minutes(m * (Performance.DescentSpeed / 60), Performance.DescentSpeed);
    // The cruise gets whatever the block leaves after taxi, climb, descent and the one minute that
    // block times add. The answer is the time without taxi: 120 with 20 of taxi gives 99.
    const i64 block = blockMinutes;
    Plan.PlannedFuel =
        EF(Clamp(climb), Clamp(block - t - descent - climb - 1), Clamp(descent), Clamp(t), Plan.Payload);
    return Clamp(block - t - 1);
}

// For 60 planned minutes the margins are 5 late and 10 early; for 200 they are 11 and 31. Either
// pointer may be null.
int GetBlockMargins(int planned, int actual, int* tol5, int* tol15) {
    const i64 five = static_cast<i64>(planned) * 5 / 100;
    const i64 fifteen = static_cast<i64>(planned) * 15 / 100;
    if (tol5) *tol5 = five > 3 ? Clamp(five + 1) : 5;
    if (tol15) *tol15 = fifteen > 8 ? Clamp(fifteen + 1) : 10;
    return Clamp(static_cast<i64>(planned) - actual);
}

} // namespace legacy
