// Staged loading: the planned fuel and payload go into the simulator's
// tanks and payload stations at once or in steps as the aircraft is
// boarded, then are settled to the plan.
#include <cstdlib>
#include <cstring>

#include "engine/core/dump.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/loading.h"
#include "engine/simlink/simaction.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/dispatch.h"
#include "engine/state/interface.h"
#include "engine/state/loadmap.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/stagedload.h"

namespace {

// These limits end the sharing loops even when a load cannot be placed in full. The fuel limit
// covers one whole AllocateFuel call, not each priority.
constexpr int FuelPassLimit = 99;
constexpr int CargoPassLimit = 99;
constexpr int EvenPassLimit = 199;

// Both arrays are indexed by simulator station, not by working slot, and AllocateCargo rebuilds
// them on each call. They hold the highest priority and the summed limits of the slots that share
// a station.
int MappedLoadMap[StationSlotCount];
int MappedLoadLimit[StationSlotCount];

// Lines are written only below the level given with each text.
bool Below(int level) { return Options.DisableLogLoading < level; }
bool Discovery() { return Options.EnableDiscoveryLogging != 0; }

// For these two caller numbers Prepare also dumps the flight state, and after the fuel step it
// clears StartupFlag.
bool Tagged(int caller) { return caller == 99 || caller == 100; }

// A reference, so assigning to ACLU() changes LoadState. It runs as AFLU does for fuel: 0 before
// loading, 2 while increments are being added, and 1 once the target is allocated.
int& ACLU() { return LoadState.ACLU; }

// AcStation is used as an index into SimStations, so a slot has to pass this test before its
// station is touched.
bool ValidStation(int s) { return s >= 0 && s < StationSlotCount; }

// Keeps the simulator's own count within the slot array, so it can bound a loop.
int StationCount() {
    const int n = LoadState.SimStationCount;
    return n < 0 ? 0 : n > StationSlotCount ? StationSlotCount : n;
}

// The simulator link writes from its own copy of the stations and tanks.
void WriteStations() {
    LinkInputs.StationCount = LoadState.SimStationCount;
    for (int i = 0; i < StationSlotCount; ++i) LinkInputs.Stations[i].WeightLbs = SimStations[i].Weight;
    SimAction(SA_PAYLOAD_STATIONS, 0, 0);
}

// Tanks are numbered from 0 here but from 1 in the simulator action. The planned values must be
// copied first, because the action writes from them.
void WriteTank(int t) {
    LinkInputs.Tanks[t].PlannedGallons = FuelTanks.Tanks[t].Quantity;
    LinkInputs.Tanks[t].PlannedLevel = FuelTanks.Tanks[t].Level;
    SimAction(SA_FUEL_TANK, t + 1, 0);
}

// A fixed load: 4 units of 50 pounds are always 200 pounds, whatever the plan. Without both
// figures a class C slot has no weight to give.
bool ConstantLoad(const PayloadStation& p) { return p.LoadClass == 'C' && p.Units > 0 && p.UnitWeight > 0; }

// The walk of the working slots: from 0 up to the first without a class.
int WalkLength() {
    int n = 0;
    while (n < StationSlotCount && PayloadStations[n].LoadClass != 0) ++n;
    return n;
}

// Mode 0 sets the starting state for the other modes: minimum fuel in the tanks, fixed loads on
// their stations and the loaded counters at zero.
void Prepare(int fuel, int cargo, int caller) {
    const PlaneRecord& p = Plane;
    if (p.PlaneNoLoadFuel == 0 && fuel) {
        int perMille = p.PreloadFuelPct;
        CapInt(perMille, 10, 1000);
        SimWrites.FuelWrittenTotal = 0;
        int rf = 0;
        for (FuelTank& t : FuelTanks.Tanks) {
            // Kept for RestoreStartFuel. It has to be saved before AllocateFuel, which empties the
            // tank records.
            t.StartQuantity = t.Quantity;
            // The share is in thousandths: 250 of an 800-gallon tank gives 200 gallons. The
            // product is widened so that a large tank cannot overflow an int. Tanks with priority
            // 0 are left out, as AllocateFuel does not fill them.
            if (t.TankMap.FillPriority != 0) rf += static_cast<int>(static_cast<long long>(t.Capacity) * perMille / 1000);
        }
        LogF("TM:%d, RF:%d", FuelTankCount, rf);
        Plane.PlaneFuelOnBoard = static_cast<int>(rf * SimAircraft.FuelWeightPerGallon);
        // PlaneFuelType is in tenths of a pound per gallon, so 500 gallons at 67 make 3350 pounds,
        // which AllocateFuel turns back into gallons.
        AllocateFuel(rf * Plane.PlaneFuelType / 10);
        // The minimum fuel does not count as the planned load, so LoadNow or AddIncrement can
        // still bring in the rest.
        StagedLoad.AFLU = 0;
        if (Tagged(caller)) {
            DumpFlightState("Init - minimum fuel", 0);
            StagedLoad.StartupFlag = 0;
        }
    }
    if (p.PlaneNoLoad == 0 && cargo) {
        if (Below(3)) LogF("Loader: Processing %d/%d stations", LoadState.SimStationCount, Mapping.AC_Stations);
        const int count = StationCount();
        for (int i = 0; i < count && PayloadStations[i].LoadClass != 0; ++i) {
            const PayloadStation& w = PayloadStations[i];
            const int s = w.AcStation;
            if (!ValidStation(s)) continue;
            const int constant = w.Units * w.UnitWeight;
            // The order of the tests matters. A declared fixed load is placed whatever its
            // priority, but an undeclared one only with priority 0. Two undeclared units of 90
            // pounds give 180 at priority 0 and an empty station at priority 3. A slot that meets
            // no test leaves its station's weight alone.
            if (w.Declared && ConstantLoad(w)) {
                SimStations[s].Weight = constant;
                if (Below(3)) LogF("Station %d/%d: C %d", i, s, constant);
            } else if (w.Declared && w.Priority > 0) {
                SimStations[s].Weight = 0;
                if (Below(3)) LogF("Station %d/%d: P0(1)", i, s);
            } else if (!w.Declared && w.Priority > 0) {
                SimStations[s].Weight = 0;
                if (Below(3)) LogF("Station %d/%d: P0", i, s);
            } else if (!w.Declared && ConstantLoad(w) && w.Priority == 0) {
                SimStations[s].Weight = constant;
                if (Below(3)) LogF("Station %d/%d: C(s) %d", i, s, constant);
            }
        }
        LogMessage("Loader: TSA 11");
        WriteStations();
        ACLU() = 0;
        if (Tagged(caller)) DumpFlightState("Loading starts", 1);
    }
    // Reset even when fuel and cargo were both passed over, since AddIncrement builds on these
    // totals.
    StagedLoad.BlockMinuteCounter = 0;
    StagedLoad.CargoLoaded = 0;
    StagedLoad.FuelLoaded = 0;
}

// Mode 1 loads everything at once. Fuel goes in only while AFLU is 0; cargo goes in unless ACLU is
// already 1. Otherwise the call only logs why nothing was loaded.
void LoadNow(int fuel, int cargo) {
    StagedLoadState& l = StagedLoad;
    const PlaneRecord& p = Plane;
    if (p.PlaneNoLoadFuel == 0 && fuel && l.AFLU == 0) {
        // The larger of target and plan is loaded, and it becomes the new target, so later steps
        // measure against the same figure. Below one pound, or while GsWait is set, the fuel is
        // left for a later call.
        const int m = l.FuelTarget > Plan.PlannedFuel ? l.FuelTarget : Plan.PlannedFuel;
        if (m < 1 || l.GsWait) {
            LogF("Loader(c1/f1): Allocate Fuel %d/%d - PNLF %d, AFLU %d, GS_WAIT %d.", l.FuelTarget, Plan.PlannedFuel,
                 p.PlaneNoLoadFuel, l.AFLU, l.GsWait);
        } else {
            l.FuelTarget = m;
            l.AFLU = 1;
            AllocateFuel(m);
            l.FuelLoaded = l.FuelTarget;
            if (Below(3))
                LogF("Loader(c1): Allocate Fuel %d/%d, AFLU %d, GS_WAIT %d.", l.FuelTarget, Plan.PlannedFuel, l.AFLU,
                     l.GsWait);
        }
    } else {
        LogF("Loader(c1/f1): Allocate Fuel %d/%d - PNLF %d, AFLU %d, GS_WAIT %d.", l.FuelTarget, Plan.PlannedFuel,
             p.PlaneNoLoadFuel, l.AFLU, l.GsWait);
    }
    if (p.PlaneNoLoad == 0 && cargo && ACLU() != 1) {
        LogF("Loader(c1): Allocate Cargo %d", l.CargoTarget);
        AllocateCargo(l.CargoTarget);
        l.CargoLoaded = l.CargoTarget;
        ACLU() = 1;
    } else {
        LogF("Loader(c1/c1): Allocate Cargo %d - PNL %d, ACLU %d.", l.CargoTarget, p.PlaneNoLoad, ACLU());
    }
}

// Mode 2 adds one step of fuel, cargo or both. Once a load's flag is 1, further steps for it do
// nothing.
void AddIncrement(int fuel, int cargo) {
    StagedLoadState& l = StagedLoad;
    if (Plane.PlaneNoLoadFuel == 0 && fuel != 0 && l.AFLU != 1) {
        LogF("Loader(c2): Allocate Fuel %d", l.FuelLoaded + fuel);
        // AllocateFuel empties the tank records and shares out a total, so it gets the sum and not
        // the step: with 2000 pounds loaded and a step of 500 it is asked for 2500. Cargo below
        // works the same way.
        AllocateFuel(l.FuelLoaded + fuel);
        l.FuelLoaded += fuel;
        l.AFLU = 2;
        // At the target the total is held there and the flag closes the load, so later steps are
        // ignored.
        if (l.FuelLoaded >= l.FuelTarget) {
            LogF("Fuel Capped: %d/%d", l.FuelLoaded, l.FuelTarget);
            l.FuelLoaded = l.FuelTarget;
            l.AFLU = 1;
        }
    }
    if (Plane.PlaneNoLoad == 0 && cargo != 0 && ACLU() != 1) {
        LogF("Loader(c2): Allocate Cargo %d", l.CargoLoaded + cargo);
        AllocateCargo(l.CargoLoaded + cargo);
        l.CargoLoaded += cargo;
        ACLU() = 2;
        if (l.CargoLoaded > l.CargoTarget) {
            LogMessage("Capped");
            l.CargoLoaded = l.CargoTarget;
            ACLU() = 1;
        }
    }
}

// Mode 3 compares what is aboard with the plan, lowers the target if far too much is there, then
// allocates the whole target again and marks the load as done.
void Settle(int fuel, int cargo) {
    StagedLoadState& l = StagedLoad;
    if (cargo && Plane.PlaneNoLoad == 0) {
        GetSimPayload();
        // Negative when more is aboard than planned. GetSimPayload comes first so that the
        // comparison does not rest on an earlier reading.
        const int diff = Plan.PlannedPayload - LoadState.SimPayload;
        // A tenth of the plan plus the empty payload is tolerated. With 10000 planned and 200
        // empty, the margin is 1200; 12000 aboard is 2000 over, so the target drops by 800.
        const int over = Plan.PlannedPayload / 10 + Plane.PlaneEmptyPayload;
        if (diff < 1 && std::abs(diff) >= over) {
            const int excess = std::abs(diff) - over;
            LogF("Loader(c3): Excess cargo %d, Req %d, Over %d.", excess, diff, over);
            l.CargoTarget -= excess;
            if (l.CargoTarget < 0) {
                l.CargoTarget = 0;
                ACLU() = 0;
            }
        }
        LogF("Loader(c3): Allocate Total Cargo %d", l.CargoTarget);
        AllocateCargo(l.CargoTarget);
        l.CargoLoaded = l.CargoTarget;
        ACLU() = 1;
    }
    if (fuel && Plane.PlaneNoLoadFuel == 0) {
        const int now = static_cast<int>(Plane.PlaneFuelType * Monitor.FuelGallons) / 10;
        // The comparison uses the larger figure, but the correction and the final allocation use
        // FuelTarget.
        const int m = l.FuelTarget > Plan.PlannedFuel ? l.FuelTarget : Plan.PlannedFuel;
        const int diff = m - now;
        // About 30 percent, in whole numbers. For 10000 pounds the margin is 3000, so 14000 aboard
        // is 4000 over and lowers the target by 1000.
        const int tol = (m / 10) * 3;
        if (diff < 0 && std::abs(diff) >= tol) {
            const int excess = std::abs(diff) - tol;
            LogF("Loader(c3): F1 %d, F2 %d, Excess fuel %d, Req %d, Over %d.", Plan.PlannedFuel, l.FuelTarget, excess,
                 diff, tol);
            l.FuelTarget -= excess;
            if (l.FuelTarget < 0) {
                l.FuelTarget = 0;
                l.AFLU = 0;
            }
        }
        LogF("Loader(c3): Allocate Total Fuel %d", l.FuelTarget);
        AllocateFuel(l.FuelTarget);
        l.FuelLoaded = l.FuelTarget;
        l.AFLU = 1;
    }
}

// Mode 4 puts back the quantities Prepare saved. Each saved figure is cleared as it is used, so
// Prepare's fuel step must have run since the last restore.
void RestoreStartFuel(int fuel) {
    if (Plane.PlaneNoLoadFuel != 0 || !fuel) return;
    for (int t = 0; t < FuelTankCount; ++t) {
        FuelTank& k = FuelTanks.Tanks[t];
        k.Quantity = k.StartQuantity;
        k.StartQuantity = 0;
        // A tank without capacity gets level 0, which avoids a division by zero.
        k.Level = k.Capacity > 0 ? static_cast<double>(k.Quantity) / k.Capacity : 0;
        LogF("Loader(c4): TSA 20, %d", t);
        WriteTank(t);
    }
    // Opens fuel loading again, so a later LoadNow is not refused as already done.
    StagedLoad.AFLU = 0;
    DumpFlightState("Init - restoring fuel", 0);
}

}  // namespace

// The entry point for all staged loading. Mode 0 must come before mode 2, whose steps add to the
// totals it clears. Nonzero fuel and cargo select each half, and in mode 2 they are also the
// pounds to add. An unknown mode does nothing beyond the log line.
void Loader(int mode, int fuel, int cargo, int caller) {
    const StagedLoadState& l = StagedLoad;
    if (Below(3))
        LogF("Loader(%d) init: LS:%d, F:%d, C:%d, FC:%d, CC:%d PPFP:%d CACS:%d Options=%d, %d, %d", caller, mode, fuel,
             cargo, l.FuelLoaded, l.CargoLoaded, Plane.PreloadFuelPct, Mapping.AC_Stations, Plane.PlaneNoLoad,
             Plane.PlaneNoLoadFuel, Plane.PlaneSimLoad);
    switch (mode) {
    case 0: Prepare(fuel, cargo, caller); break;
    case 1: LoadNow(fuel, cargo); break;
    case 2: AddIncrement(fuel, cargo); break;
    case 3: Settle(fuel, cargo); break;
    case 4: RestoreStartFuel(fuel); break;
    default: break;
    }
}

// Pounds is the whole fuel load, not an addition. Together with the test in AllocateCargo, a
// LoadWhat of 0 loads nothing, 1 cargo only, 2 fuel only and higher values both.
void AllocateFuel(int pounds) {
    if (Airline.LoadWhat < 2 || Plane.PlaneNoLoadFuel == 1) {
        LogF("Can't allocate fuel - %d, %d", Airline.LoadWhat, Plane.PlaneNoLoadFuel);
        return;
    }
    // Fuel weighs either 6.0 or 6.7 pounds a gallon; any value but 60 is taken as 67. The choice
    // is stored in Plane, so later conversions in Settle and IsLoadComplete use the same figure.
    if (Plane.PlaneFuelType != 60) Plane.PlaneFuelType = 67;
    const double perGallon = Plane.PlaneFuelType / 10.0;
    // Rounded to the nearest gallon: 1000 pounds at 6.7 is 149.25, giving 149.
    int gallons = static_cast<int>(pounds / perGallon + 0.5);
    LogF("A:%f6.2, B:%f6.2.", static_cast<double>(pounds), perGallon);
    const int tanks = GetFuelTanks(1);
    LogF("Allocating %d gallons to %d tanks.", gallons, tanks);
    FuelTank* t = FuelTanks.Tanks;
    // The records are emptied first, because the room in each tank is worked out below from its
    // quantity.
    for (int i = 0; i < FuelTankCount; ++i) {
        t[i].Quantity = 0;
        t[i].Level = 0;
    }
    int passes = 0;
    // Priority 1 is filled before 2, and so on up to 9. A priority is left when no tank in it has
    // room or no gallons remain.
    for (int j = 1; j <= 9 && gallons > 0; ++j) {
        while (gallons > 0 && passes < FuelPassLimit) {
            ++passes;
            int k = 0;
            int room = 0;
            // Counts the tanks of this priority that still have room and finds the smallest room
            // among them, itself never more than the gallons left.
            for (int i = 0; i < FuelTankCount; ++i) {
                if (t[i].Capacity <= 0 || t[i].TankMap.FillPriority != j || t[i].Quantity >= t[i].Capacity) continue;
                ++k;
                int r = t[i].Capacity - t[i].Quantity;
                if (r > gallons) r = gallons;
                if (r > 0 && (room == 0 || r < room)) room = r;
            }
            if (k == 0 || room == 0) break;
            // An equal share, held to the smallest room, so tanks rise together until one is full.
            // With 500 gallons for tanks of 100 and 400, the first pass gives each 100 and the
            // next gives the larger the remaining 300. With fewer gallons than tanks, each takes
            // one until none are left.
            int share = k < gallons ? gallons / k : 1;
            if (share > room) share = room;
            for (int i = 0; i < FuelTankCount && gallons > 0; ++i) {
                if (t[i].Capacity <= 0 || t[i].TankMap.FillPriority != j) continue;
                int give = t[i].Capacity - t[i].Quantity;
                if (give > share) give = share;
                // Never more than is left to load.
                if (give > gallons) give = gallons;
                if (give <= 0) continue;
                t[i].Quantity += give;
                gallons -= give;
            }
        }
    }
    int written = 0;
    for (int i = 0; i < FuelTankCount; ++i) {
        if (t[i].Capacity <= 0) continue;
        t[i].Level = static_cast<double>(t[i].Quantity) / t[i].Capacity + 0.005;
        ++written;
        // A value of 1 has already returned at the top. Any other nonzero value still works out
        // the tanks but sends nothing to the simulator.
        if (!Plane.PlaneNoLoadFuel) WriteTank(i);
    }
    LogF("Allocated fuel to %d tanks", written);
}

// Pounds is the total for the aircraft, including weight on stations that are not refilled here.
// The load is worked out in SimStations first and sent in a single write at the end.
void AllocateCargo(int pounds) {
    if (Below(1))
        LogF("Allocate Cargo LW %d LM %d PNL %d FLP %d", Airline.LoadWhat, 0, Plane.PlaneNoLoad,
             StationInfo.PrioritiesKnown);
    if (Airline.LoadWhat == 0 || Airline.LoadWhat == 2 || Plane.PlaneNoLoad == 1) return;
    PayloadStation* w = PayloadStations;
    int savedLimits[StationSlotCount];
    int t = 0;
    for (int i = 0; i < StationSlotCount; ++i) {
        savedLimits[i] = w[i].WeightLimit;
        // An assigned weight stands in as the slot's limit during this call. The limits are put
        // back near the end, so a return added in between would have to restore them too.
        if (w[i].Assigned > 0) {
            w[i].WeightLimit = w[i].Assigned;
            ++t;
        }
    }
    const int walk = WalkLength();
    std::memset(MappedLoadMap, 0, sizeof MappedLoadMap);
    std::memset(MappedLoadLimit, 0, sizeof MappedLoadLimit);
    for (int i = 0; i < walk; ++i) {
        const int s = w[i].AcStation;
        if (!ValidStation(s)) continue;
        // Several slots may share one station. It takes the highest of their priorities and the
        // sum of their limits, so limits of 300 and 200 give 500.
        if (w[i].Priority > MappedLoadMap[s]) MappedLoadMap[s] = w[i].Priority;
        MappedLoadLimit[s] += w[i].WeightLimit;
    }
    int n = 0;
    long long limitSum = 0;
    bool unlimited = false;
    long long staticWeight = 0;
    for (int i = 0; i < walk; ++i) {
        const int s = w[i].AcStation;
        if (!ValidStation(s)) continue;
        // Stations that can take more are emptied, to be filled again from the total. Weight on
        // the others stays and is taken off the pounds to place.
        if (MappedLoadMap[s] >= 1 && w[i].LoadClass != 'C' && MappedLoadLimit[s] > SimStations[s].Weight) {
            ++n;
            limitSum += w[i].WeightLimit;
            // One slot without a limit means the sum is no true ceiling, so the load is not cut to
            // it below.
            if (w[i].WeightLimit == 0) unlimited = true;
            SimStations[s].Weight = 0;
        } else {
            staticWeight += static_cast<long long>(SimStations[s].Weight);
        }
    }
    // The sums are kept in 64 bits and held at 2,000,000,000, so the casts to int cannot overflow.
    const int L = static_cast<int>(limitSum > 2000000000 ? 2000000000 : limitSum);
    const int S = static_cast<int>(staticWeight > 2000000000 ? 2000000000 : staticWeight);
    if (Below(1)) LogF("Allocate Cargo tslb %d %d %d %d", t, n, L, S);
    // With 5000 pounds asked for and 800 already in place, 4200 are left to share. Fixed weight
    // above the request leaves nothing to add.
    int R = pounds - S;
    if (R < 0) R = 0;

    if (StationInfo.PrioritiesKnown && L != 0) {
        // Without this cut, pounds that no limit allows would keep the loop going until its pass
        // limit.
        if (!unlimited && L < R) {
            if (Below(3)) LogF("Reducing Remaining from %d to %d.", R, L);
            R = L;
        }
        int passes = 0;
        while (R > 0) {
            if (++passes > CargoPassLimit) {
                if (Below(3)) LogMessage("Escaping....");
                break;
            }
            // Step p takes in stations with values up to p, not just p itself. Low numbers are
            // therefore served first and share again in the later steps.
            for (int p = 1; p <= 9 && R > 0; ++p) {
                int m = 0;
                for (int i = 0; i < walk; ++i) {
                    const int s = w[i].AcStation;
                    if (!ValidStation(s) || w[i].LoadClass == 'C' || MappedLoadMap[s] > p) continue;
                    if (MappedLoadLimit[s] == 0 || MappedLoadLimit[s] > SimStations[s].Weight) ++m;
                }
                if (m > n) m = n;
                if (m == 0) continue;
                // 1000 pounds over four stations give 250 each. When there are no more pounds than
                // stations, the share is the whole remainder, so the first station with room can
                // take it all.
                const int share = m < R ? R / m : R;
                for (int i = 0; i < walk && R > 0; ++i) {
                    const int s = w[i].AcStation;
                    if (!ValidStation(s) || MappedLoadMap[s] > p) continue;
                    SimStation& st = SimStations[s];
                    int give = share;
                    // A station limit of 0 means no limit. One that holds 500 of 600 takes only
                    // 100 of a 250-pound share, and the rest moves on to the next station.
                    if (MappedLoadLimit[s] > 0 && share + st.Weight > MappedLoadLimit[s]) {
                        give = MappedLoadLimit[s] - static_cast<int>(st.Weight);
                        if (give < 0) give = 0;
                    }
                    if (give > R) give = R;
                    st.Weight += give;
                    if (Below(2) && Discovery()) LogF("Station %d to %7.0f.", i, st.Weight);
                    R -= give;
                    // Ends the sharing when only a small remainder is left. For 1000 pounds over
                    // three stations, each gets 333 and the third also takes the last pound,
                    // provided its limit has room for a further full share.
                    if (R != 0 && R < give && MappedLoadLimit[s] > give + st.Weight) {
                        if (Below(3) && Discovery()) LogF("Remaining capacity %d. Adjusting Station %d", R, i);
                        st.Weight += R;
                        R = 0;
                    }
                }
            }
        }
    } else {
        // Without known priorities or limits the load is split evenly, and the division leaves a
        // remainder: 1000 over three stations gives 333 each and 1 pound over.
        const int share = n > 0 ? R / n : R;
        const int count = StationCount() < walk ? StationCount() : walk;
        for (int i = 0; i < count && R > 0; ++i) {
            const int s = w[i].AcStation;
            if (!ValidStation(s) || MappedLoadMap[s] <= 0) continue;
            const int give = share < R ? share : R;
            SimStations[s].Weight += give;
            R -= give;
        }
        // Deals that remainder out one pound per station in turn. A round in which no station
        // could take a pound ends the loop at once.
        for (int pass = 0; pass < EvenPassLimit && R >= 1; ++pass) {
            bool gave = false;
            for (int i = 0; i < count && R >= 1; ++i) {
                const int s = w[i].AcStation;
                if (!ValidStation(s) || MappedLoadMap[s] <= 0) continue;
                SimStations[s].Weight += 1;
                --R;
                gave = true;
            }
            if (!gave) break;
        }
    }
    for (int i = 0; i < StationSlotCount; ++i) w[i].WeightLimit = savedLimits[i];
    if (!Plane.PlaneNoLoad) WriteStations();
}

// Returns 1 when fuel, payload and passengers match the plan, or whenever force is nonzero. The
// payload is fetched before force is looked at, so a forced call also makes that request.
int IsLoadComplete(int force) {
    GetSimPayload();
    const int now = static_cast<int>(Plane.PlaneFuelType * Monitor.FuelGallons / 10);
    // Two percent plus a pound: for 10000 planned, 201, so fuel counts as complete from 9799 up.
    // There is no upper bound on fuel, while payload and passenger count must match the plan
    // exactly.
    const int tol = (Plan.PlannedFuel / 100) * 2 + 1;
    if (force != 0) return 1;
    return Plan.PlannedFuel - tol <= now && LoadState.SimPayload == Plan.PlannedPayload &&
                   StagedLoad.PaxBoarded == Plan.PaxCount
               ? 1
               : 0;
}
