// The payload plan: passengers, baggage, cargo and the total payload of a
// flight, drawn from Random around the airline's load factor within the
// aircraft's seats, load map and weight limits. The order of the draws is
// part of the behaviour: the same inputs and sequence give the same plan.
#include "engine/groundops/dispatch.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/loadmap.h"
#include "engine/monitor/steps.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/loadmap.h"
#include "engine/state/options.h"
#include "engine/state/parking.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/alternates.h"
#include "engine/world/geodesy.h"
#include "engine/world/schedule.h"
#include "engine/groundops/loading.h"

// Draws up one flight's load in a single pass, in pounds, and leaves it in the shared Plan.
// MakePayload first settles the crew weight, load factor and trip fuel, then takes the smallest of
// several weight limits as capacity and fills it with passengers, baggage and cargo in that order.
// The second half trims the sum against the limits again. The helpers feed it: the class sums read
// the load map, where 0 means no limit, and the ticket search gives the price ratio that scales
// the load factor on airlines with routes. A passenger weighs 170 unless the load map gives a
// positive weight.
int PoundsPerPax() { return Mapping.Pounds_Per_PAX > 0 ? Mapping.Pounds_Per_PAX : 170; }

namespace {

// Doubles and wide products become ints saturated (NaN as 0), so an
// airline or aircraft file's extreme value cannot leave the int range.
int Sat(double v) {
    // NaN is the one value that differs from itself, so this test catches it before the
    // comparisons below, which it would all fail.
    if (!(v == v)) return 0;
    // The bounds are tested before the cast, because converting a double outside the int range is
    // undefined behaviour.
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

bool IsSeatClass(char c) { return c != 0 && c != 'C' && c != 'G'; }

// Sums the load map's slots of a class group: units, or units x unit weight.
int SumClass(int group, bool weight) {
    // Without detailed loading each sum is 0, which the callers read as "the load map sets no
    // limit".
    if (Options.Nodetailload) return 0;
    if (group < 0 || group > 2) return 0;
    int sum = 0;
    for (int i = 0; i < StationSlotCount; ++i) {
        const char w = PayloadStations[i].LoadClass;
        const char m = Mapping.Slots[i].LoadClass;
        // The first slot with no class in either table ends the list, so slots after a gap are not
        // counted.
        if (!w && !m) break;
        bool counts = false;
        // Both tables are read at the same index and either letter can decide. A 'C' in one of
        // them drops the slot from group 0, while a slot marked 'G' in one and with a seat letter
        // in the other counts in groups 1 and 2 alike.
        if (group == 0) counts = w != 'C' && m != 'C';
        if (group == 1) counts = w == 'G' || m == 'G';
        if (group == 2) counts = IsSeatClass(w) || IsSeatClass(m);
        if (!counts) continue;
        const StationSlot& s = Mapping.Slots[i];
        sum += weight ? s.Units * s.UnitWeight : s.Units;
    }
    return sum;
}

// The texts of the steps, logged as one line after the summary.
struct StepTexts {
    char Text[1024];
    void Add(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
        const size_t used = std::strlen(Text);
        // A full buffer ignores further texts, and vsnprintf cuts the last one that does not fit
        // and still terminates it. The buffer must start out zeroed, since the end is found with
        // strlen.
        if (used + 1 >= sizeof Text) return;
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(Text + used, sizeof Text - used, fmt, ap);
        va_end(ap);
    }
};

// Lowest passenger (price 1) and cargo (price 4) values of the ticket rows
// that match the flight and hold the distance; an exact row wins.
void TicketValues(const TicketTable& t, const char* dep, const char* dst, int distance, double* pax,
                  double* cargo) {
    *pax = *cargo = 999999;
    // When no row matches, both results stay at 999999.
    for (int i = 0; i < t.Count && i < TicketRowMax; ++i) {
        const TicketRow& r = t.Rows[i];
        const bool from = std::strcmp(r.From, dep) == 0;
        const bool to = std::strcmp(r.To, dst) == 0;
        if (!(from || std::strcmp(r.From, "*") == 0) || !(to || std::strcmp(r.To, "*") == 0)) continue;
        // A row naming both airports skips the distance test and replaces lower prices already
        // found: after a "*" row at 120, an exact row at 200 gives 200.
        if (from && to) {
            *pax = r.Price[0];
            *cargo = r.Price[3];
            return;
        }
        if (distance < r.LowDistance || distance > r.HighDistance) continue;
        if (r.Price[0] < *pax) *pax = r.Price[0];
        if (r.Price[3] < *cargo) *cargo = r.Price[3];
    }
}

} // namespace

int SumClassWeight(int group) { return SumClass(group, true); }
int SumClassUnits(int group) { return SumClass(group, false); }

// The result is also stored in Plan.AvgBaggage, and MakePayload relies on that and ignores the
// return value. The bands exclude their upper end: 4 seats give 10, 5 give 20, 500 give 15.
int GetAvgBaggage(int seats) {
    int avg;
    if (seats < 5)
        avg = 10;
    else if (seats < 20)
        avg = 20;
    else if (seats < 90)
        avg = 30;
    else if (seats < 500)
        avg = 40;  // wide bodies carry the long-haul mean of the 90..149 band
    else
        avg = 15;
    Plan.AvgBaggage = avg;
    return avg;
}

// Returns 1 with the plan in Plan, or -1 when the capacity is under 100 lb; by then the average
// baggage, cargo flags and capacity in Plan may already have changed. PlannedPayload includes the
// crew and constant load (scw) as well as passengers, baggage and cargo. minPax is a working value
// that the steps raise, lower or set to 0.
int MakePayload(int minPax) {
    PayloadPlan& p = Plan;
    const PlaneRecord& a = Plane;
    const int ppp = PoundsPerPax();
    const bool pax = FlightType == FLIGHT_TYPE_PAX;
    const bool econ = AirlineHasRoutes == 1;
    StepTexts steps{};

    // 1.
    const int lfv = 2 * Options.PayloadVariance + 1;
    // Drawn for each flight although mpc matters just to cargo flights in step 28; moving these
    // draws would shift the results of all later ones.
    const int mpcWhole = Random(6) + 5;
    const double mpc = mpcWhole + Random(100) / 100.0;
    // 2.
    if (pax) {
        // A high load average replaces the caller's minimum: at 95 and 150 seats, (190 - 100) *
        // 150 / 100 makes it 135.
        if (Airline.LoadAvg > 89 && !econ) minPax = Sat((2.0 * Airline.LoadAvg - 100) * a.PlaneSeats / 100);
        if (minPax < 1) minPax = 1;
    }
    // 3.
    if (ManifestItems.Count == 0) LoadItems();
    // 4.
    int scw = GetConstantLoad();
    // One person more than the fields count: 1 copilot and 3 attendants at 170 lb make 5 * 170 =
    // 850. This is a floor under the constant load, not an addition to it.
    const int crew = (a.PlaneCopilot + 1 + a.PlaneAttendants + a.PlaneExtraCockpitCrew) * ppp;
    if (scw < crew) {
        scw = crew;
        if (a.PlaneSeats >= 1 && a.PlaneSeats <= 5 && a.PlaneCopilot + a.PlaneExtraCockpitCrew != 0) scw -= ppp;
    }
    // 5.
    const int seatUnits = SumClassUnits(2);
    // Must run before step 11, which reads Plan.AvgBaggage.
    GetAvgBaggage(seatUnits > 0 ? seatUnits : a.PlaneSeats);
    CLW();
    // 6.
    if (Airline.Specialization == 0) {
        // The && keeps other flight types from using up a draw here. A Specialization other than 0
        // or 1 leaves the flags of the previous plan in place.
        if (FlightType == FLIGHT_TYPE_CARGO && Random(100) < Airline.SpecialPct)
            p.CargoFlags = Random(7);
        else
            p.CargoFlags = 0;
    } else if (Airline.Specialization == 1) {
        p.CargoFlags = CARGO_PRIORITY;
        if (Random(11) > 6) p.CargoFlags = CARGO_PRIORITY | CARGO_FRAGILE;
    }
    // 7.
    const int dep = FindIcao(CurrentFlight.Departure);
    const int dst = FindIcao(CurrentFlight.Destination);
    int ms = 9999;
    const int customs = CC(dep, dst, 0, FlightType == FLIGHT_TYPE_CARGO, p.CargoFlags & CARGO_LIVE, 0, 0);
    // A negative answer carries a limit on the people aboard, and taking off the crew leaves the
    // passengers: -6 with one copilot and one attendant gives 3. A larger minimum then drops to
    // half of that, here 1.
    if (customs < 0) ms = -customs;
    ms = ms - 1 - a.PlaneCopilot - a.PlaneAttendants - a.PlaneExtraCockpitCrew;
    if (ms > 0 && ms < minPax) minPax = ms / 2;
    // 8.
    int lf = Airline.LoadAvg;
    int distance = 0;
    if (!econ) {
        if (Airline.LoadAvg == -1) {
            GetPilotTotals(Logbook.Count - 1);
            lf = p.PilotLoadFactor;
        }
        // The draws can lower the factor but not raise it; the spread upwards comes later, with
        // the passenger and cargo counts.
        if (lf <= 40) {
            if (Random(100) > 30) lf -= Random(lf / 2);
        } else {
            if (Random(100) > 50) lf -= Random(35);
        }
    } else {
        GetPilotTotals(Logbook.Count - 1);
        lf = p.PilotLoadFactor;
        if (dep >= 0 && dst >= 0)
            distance = GetDistance(AirportTable.Lat[dep], AirportTable.Lon[dep], AirportTable.Lat[dst],
                                   AirportTable.Lon[dst], 0);
        double routePax, routeCargo, compPax, compCargo;
        TicketValues(RouteTickets, CurrentFlight.Departure, CurrentFlight.Destination, distance, &routePax,
                     &routeCargo);
        TicketValues(CompetitionTickets, CurrentFlight.Departure, CurrentFlight.Destination, distance, &compPax,
                     &compCargo);
        double ratio = 1;
        // A dearer competitor raises the load: 200 against an own price of 160 gives 1.25. A
        // missing own price of 0 takes the competitor's, for a ratio of 1. Without competition
        // rows the ratio stays 1.
        if (CompetitionTickets.Count > 0) {
            double route = pax ? routePax : routeCargo;
            const double comp = pax ? compPax : compCargo;
            if (route == 0) route = comp;
            ratio = comp > 0 && route > 0 ? comp / route : 0;
        }
        int cls = dst >= 0 ? AirportClass(dst) : 0;
        // Keeps the class within 0 to 5, as it indexes the load factor table.
        if (cls < 0) cls = 0;
        if (cls > 5) cls = 5;
        // Adding 0.5 rounds to the nearest: 80 percent of 75 at a ratio of 1.25 gives 75. The
        // result may exceed 100, so later steps clip the counts to the seats and the capacity.
        lf = Sat(Economics.LoadFactor[cls] / 100.0 * lf * ratio + 0.5);
    }
    // 9. A failed estimate (negative code) counts as no trip fuel.
    int mfu = EstimateTrip(CurrentFlight.Departure, CurrentFlight.Destination, a.PlaneCruiseBurn,
                           a.PlaneFuelCapacity, a.PlaneFuelReserve);
    if (mfu < 0) mfu = 0;
    // 10.
    int tow2 = a.PlaneMaxTakeoffWeight > 0 ? a.PlaneMaxTakeoffWeight : 0;
    if (AcConfig.MaxTakeoffWeight > 0) tow2 = AcConfig.MaxTakeoffWeight;
    if (tow2 <= 0) tow2 = SimAircraft.SimMaxGrossWeight;
    // 11.
    int cap = tow2 - (a.PlaneEmptyWeight + mfu + scw);
    // Leaves room for at least one passenger with baggage. With a limit of 2300, 1600 empty, 400
    // fuel and 170 crew, 130 remain, which 170 + 10 raises to 180.
    if (cap < ppp + p.AvgBaggage) cap = ppp + p.AvgBaggage;
    // Steps 12 and 13 overwrite cap, so each stage's value is kept for step 16 to take the
    // smallest.
    const int cap1 = cap;
    steps.Add("ML1:Cap1:%d ", cap1);
    // 12.
    if (a.PlaneMaxPayload > 0) cap = a.PlaneMaxPayload;
    // The load map's limit wins over the aircraft's and is written back to the aircraft record, so
    // it outlasts this plan.
    if (Mapping.Max_Payload > 0) cap = Plane.PlaneMaxPayload = Mapping.Max_Payload;
    const int cap2 = cap;
    steps.Add("ML2:Cap2:%d ", cap2);
    // 13.
    int cap3 = 999999;
    const int mapPayload = GetMapPayload();
    if (mapPayload != 0) {
        cap = mapPayload + (ManifestWeights.MapConstUnits != 0 ? scw : 0);
        cap3 = cap;
    }
    steps.Add("ML3:Cap3:%d ", cap3);
    // 14.
    p.PayloadCapacity = cap;
    int hc = cap / 2;
    if (cap < 100) {
        LogF("MP() capacity %d lb is too small for a payload.", cap);
        return -1;
    }
    // 15.
    if (a.PlaneNoLoad) {
        GetSimPayload();
        cap = p.PayloadCapacity = LoadState.SimPayload;
        hc = LoadState.SimPayload / 2;
        // On a no-load aircraft the simulator's payload is the capacity; a minimum that does not
        // fit in it is dropped, which sends step 17 down its drawn branch.
        if (LoadState.SimPayload < minPax * ppp) minPax = 0;
        steps.Add("ML4:Cap4:%d ", cap);
    }
    // 16.
    if (cap1 < cap) cap = cap1;
    if (cap2 < cap) cap = cap2;
    if (cap3 < cap) cap = cap3;
    p.PayloadCapacity = cap;
    // 17.
    int pc = pax ? a.PlaneSeats : a.PlaneJumpseats;
    int weightLimit = 0;
    int tl;
    if (pc < 1) {
        tl = 0;
        p.PaxCount = 0;
    } else {
        // How many passengers with baggage the capacity carries: 6000 / (30 + 170) = 30.
        weightLimit = cap / (p.AvgBaggage + ppp);
        if (seatUnits > 0 && seatUnits < pc) pc = seatUnits;
        if (weightLimit > 0 && weightLimit < pc) pc = weightLimit;
        if (p.RequestedPax > 0) {
            // A request that fits is taken as it stands, without the minimum or a draw; the people
            // limit ms still applies at the end.
            p.PaxCount = p.RequestedPax;
            if (p.RequestedPax > pc) {
                const int t = (p.RequestedPax < ms ? p.RequestedPax : ms) * (ppp + p.AvgBaggage);
                if (tow2 - (a.PlaneEmptyWeight + t + scw) > mfu) {
                    p.PaxCount = pc;
                } else {
                    mfu -= t - cap;
                    cap = p.PayloadCapacity = t;
                    hc = t / 2;
                }
            }
        } else if (minPax == 0) {
            if (pc > hc) pc = hc;
            // Drawn on passenger flights too, where the result cannot change the branch taken, so
            // the sequence stays the same.
            const int draw = Random(100);
            if (draw < Airline.PaxPct || pax) {
                if (pax && lf >= 1) {
                    // With 120 seats and a factor of 70 the base is 84 and the spread 18. A larger
                    // Rwy value at the destination makes an upward swing likelier; an unknown
                    // destination counts as 0.
                    const double base = pc * lf / 100.0;
                    double spread = pc * 0.15;
                    if (spread < 1) spread = 1;
                    int d = Random(Sat(spread) + 1);
                    const int r = Random(130);
                    const int runway = dst >= 0 ? AirportTable.Rwy[dst] / 100 : 0;
                    if (runway < r) {
                        d = -d;
                        if (lf < 50 && Random(100) < 30) d *= 2;
                    } else if (lf > 69 && Random(100) < 30) {
                        d *= 2;
                    }
                    p.PaxCount = Sat(Sat(base) + static_cast<double>(d));
                } else {
                    p.PaxCount = Random(pc + 1);
                }
                if (pax) {
                    if (!econ && p.PaxCount < pc / 2 && lf == 0) p.PaxCount += Random(pc);
                    if (p.PaxCount > pc) p.PaxCount = pc;
                }
                if (!econ && p.PaxCount < 1) p.PaxCount = 1;
                if (p.PaxCount < 0) p.PaxCount = 0;
            } else {
                p.PaxCount = 0;
            }
        } else if (pax) {
            // Besides filling a small cabin, this keeps pc - minPax above 0 for the draw below.
            if (pc <= minPax) {
                p.PaxCount = pc;
            } else if (lf < 1) {
                p.PaxCount = minPax + Random(pc - minPax);
            } else {
                const int w = Random(lfv) - 10;
                int x = lf + w;
                if (x < 1) x = 1;
                if (x > 100) x = 100;
                p.PaxCount = pc * x / 100;
                // Can overshoot the cabin: 100 seats, a minimum of 80 and x of 70 give 80 + 70
                // less a draw, so the next test clips to pc.
                if (p.PaxCount < minPax) p.PaxCount = minPax + x - Random(std::abs(w));
                if (p.PaxCount > pc) p.PaxCount = pc;
            }
        } else {
            p.PaxCount = 0;
        }
        if (p.PaxCount > ms) p.PaxCount = ms;
        tl = p.PaxCount * ppp;
    }
    steps.Add("ML5:%d TL:%d ", cap, tl);
    // 18.
    tl += scw;
    {
        // Each passenger's baggage varies by about an eighth around the average: 40 gives 40 +
        // Random(10) - 5. One draw per passenger means the count shifts all later draws.
        const int q = p.AvgBaggage / 4;
        double sum = 0;
        for (int i = 0; i < p.PaxCount; ++i) sum += p.AvgBaggage + Random(q) - q / 2;
        p.BaggageWeight = Sat(sum);
    }
    tl += p.BaggageWeight;
    const int tl2 = tl;
    steps.Add("ML6:%d TL2:%d ", cap, tl2);
    // 19.
    int c = 0;
    int ac = 0;
    int ld = 0;
    // Any one of the aircraft, its configuration or the load map can rule out cargo.
    const bool cargoRuns = a.PlaneBaggageOnly == 0 && AcConfig.BaggageOnly < 1 && Mapping.Baggage_Only < 1;
    auto cargoByFactor = [&]() {
        // The lambda captures by reference and so uses cap and lf as they are when called. With
        // 20000 and 60 the base is 12000 and the spread 5000, which can double upwards but not
        // downwards.
        const double base = cap * lf / 100.0;
        int d = Random(Sat(cap * 0.25) + 1);
        if (Random(101) < 50)
            d = -d;
        else if (lf > 59 && Random(101) < 30)
            d *= 2;
        return Sat(Sat(base) + static_cast<double>(d));
    };
    if (cargoRuns) {
        if (!pax) {
            if (lf == 0) {
                if (Random(3) > 0) {
                    c = hc + Random(hc - 2);
                } else {
                    c = 1 + Random(cap - 1);
                    if (c < cap / 10) c += hc + Random(hc - 2);
                }
            } else {
                c = cargoByFactor();
            }
        } else if (!econ) {
            // u is the factor's share of the room left and r - h pulls it down. With 30000
            // capacity, 20000 loaded and a factor of 60, u is 6000 and h 12000: r = 9000 gives
            // 3000, while r = 5000 gives -1000 and falls back to 5000.
            const double u = (cap - tl) * lf / 100.0;
            const double h = (cap - u) / 2;
            const int r = Random(Sat(h));
            c = Sat(Sat(u) + static_cast<double>(Sat(r - h)));
            if (c < 1) c = r;
        } else {
            c = Random(101) < lf ? cargoByFactor() : 0;
        }
        // When people and baggage already exceed the capacity, c turns negative and brings tl back
        // to cap in step 20; step 26 sets it to 0.
        if (c > cap - tl) c = cap - tl;
        steps.Add("ML7:%d TL3:%d C:%d ", cap, tl, c);
        ac = SumClassWeight(1);
        // Baggage and cargo share the 'G' slots: with 5000 there and 2000 of baggage, 4000 of
        // cargo becomes 3000 less a draw on 300.
        if (ac > 0 && ac < c + p.BaggageWeight) c = ac - p.BaggageWeight - Random((ac - p.BaggageWeight) / 10);
        steps.Add("ML8:%d AC:%d TL4:%d C2:%d ", cap, ac, tl, c);
        ld = SumClassWeight(1) - p.BaggageWeight;
        if (ld > 0 && ld < c) c = ld - Random(ld / 10);
        steps.Add("ML9:%d LD:%d TL5:%d C3:%d PBO:%d ", cap, ld, tl, c, a.PlaneBaggageOnly);
    } else {
        // A nonzero ac holds back the top-up in step 20 and the raise in step 21.
        ac = weightLimit;
    }
    // 20.
    tl += c;
    if (!econ && tl < cap / 4 && ac == 0) tl += cap / 4;
    if (tl > cap) tl = cap;
    if (a.PlaneNoLoad) tl = cap;
    p.PlannedPayload = tl;
    steps.Add("MLA:%d TL6:%d C4:%d ", cap, tl, c);
    // 21.
    const int tpa = (p.PaxCount * ppp + p.BaggageWeight) / 100 * 100;
    if (p.PlannedPayload < tpa && p.RequestedPax < 1 && ac == 0) p.PlannedPayload = tpa;
    // 22.
    const bool planeTow = a.PlaneMaxTakeoffWeight > 0;
    const bool cfgTow = AcConfig.MaxTakeoffWeight > 0;
    if (!planeTow && !cfgTow) {
        // scw is not subtracted as in step 11, because the planned payload compared with cap
        // already contains it.
        const int x = SimAircraft.SimMaxGrossWeight - (a.PlaneEmptyWeight + mfu);
        if (x <= cap) cap = x;
    } else {
        if (planeTow) {
            const int x = a.PlaneMaxTakeoffWeight - (a.PlaneEmptyWeight + mfu);
            if (x <= cap) cap = x;
        }
        if (cfgTow) {
            const int x = AcConfig.MaxTakeoffWeight - (a.PlaneEmptyWeight + mfu);
            if (x <= cap) cap = x;
        }
    }
    const int sx = cap / 10;
    steps.Add("MLB:%d SX:%d TL7:%d C5:%d ", cap, sx, p.PlannedPayload, c);
    // 23.
    if (p.PlannedPayload > 5000 && cap < p.PlannedPayload) {
        cap -= sx;
        p.PlannedPayload = cap - cap / 6;
        for (int i = 0; i < 3; ++i)
            if (Random(100) > 50) p.PlannedPayload -= p.PlannedPayload / 6;
    }
    if (Mapping.Max_Payload > 0 && Mapping.Max_Payload < p.PlannedPayload)
        p.PlannedPayload = Mapping.Max_Payload - Mapping.Max_Payload / 6;
    if (a.PlaneMaxPayloadWeight > 0 && a.PlaneMaxPayloadWeight < p.PlannedPayload)
        p.PlannedPayload = a.PlaneMaxPayloadWeight - a.PlaneMaxPayloadWeight / 6;
    // 24.
    if (p.PlannedPayload > 5000) p.PlannedPayload = p.PlannedPayload / 100 * 100;
    steps.Add("MLC:%d TL8:%d C6:%d ", cap, p.PlannedPayload, c);
    // 25.
    ac = SumClassWeight(1);
    if (ac > 0) {
        c = p.PlannedPayload - tl2 - scw;
        if (ac < c) p.PlannedPayload -= c - ac;
    }
    // 26.
    const int ldw = SumClassWeight(0);
    if (ldw > 0 && ldw + scw < p.PlannedPayload) p.PlannedPayload = ldw + scw;
    if (c < 0) c = 0;
    steps.Add("MLD:%d AC:%d LDW:%d TL9:%d C7:%d ", cap, ac, ldw, p.PlannedPayload, c);
    // 27.
    if (FlightType != FLIGHT_TYPE_CARGO) {
        const int people = scw + p.BaggageWeight + p.PaxCount * ppp;
        // A load map limit at or above the plan blocks this raise; with none given, the plan is
        // lifted to cover everyone aboard and their baggage.
        if (p.PlannedPayload < people && Mapping.Max_Payload < p.PlannedPayload) p.PlannedPayload = people;
    }
    // 28.
    steps.Add("MLE:%d TLA:%d C8:%d ", cap, p.PlannedPayload, c);
    // A cargo flight carries at least mpc percent of the 'G' weight: 40000 at 7.5 gives 3000 plus
    // scw. The text is built first so the log shows the values before and after.
    if (FlightType == FLIGHT_TYPE_CARGO && p.PlannedPayload < scw + ac * mpc / 100) {
        char text[200];
        std::snprintf(text, sizeof text, "MP() C_Shift - I=%d %d - MPC=%2.1f -  O=", c, p.PlannedPayload, mpc);
        c = Sat(ac * mpc / 100);
        p.PlannedPayload = scw + c;
        LogF("%s%d %d.", text, c, p.PlannedPayload);
    }
    // 29.
    int tow = a.PlaneEmptyWeight + mfu + p.PlannedPayload;
    // tow is lowered with the first cut so that the second takes just the rest: 75000 against
    // limits of 73500 and 72000 loses 1500 twice.
    if (a.PlaneMaxTakeoffWeight > 0 && a.PlaneMaxTakeoffWeight < tow) {
        p.PlannedPayload -= tow - a.PlaneMaxTakeoffWeight;
        tow = a.PlaneMaxTakeoffWeight;
    }
    if (AcConfig.MaxTakeoffWeight > 0 && AcConfig.MaxTakeoffWeight < tow)
        p.PlannedPayload -= tow - AcConfig.MaxTakeoffWeight;
    // 30.
    p.LoadFactor = lf;
    p.WeightCapacity = cap;
    p.RunningLoad = tl;
    p.Cargo = c;
    ParkingIn.SpecialFlags = p.CargoFlags;
    LogF("MP() EM:%d, LF:%d, LFV:%d, PL:%d, PEW:%d, SCW:%d, ABW:%d, MS:%d, MP:%d, D:%d, MFU:%d, MLO:%d, HC:%d, "
         "PC:%d, P:%d, ALT:%d, LD:%d, TPA:%d, SX:%d, TOW:%d, TOW2:%d.",
         econ ? 1 : 0, lf, lfv, p.PlannedPayload, a.PlaneEmptyWeight, scw, p.AvgBaggage, ms, minPax, distance, mfu,
         cap, hc, pc, p.PaxCount, ac, ld, tpa, sx, tow, tow2);
    LogMessage(steps.Text);
    return 1;
}
