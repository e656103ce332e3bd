// The flight's failure drawn at set-up from the failure table by the
// airline's maintenance and the aircraft's reliability.

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/loading.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/simlink/aircraft.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/failures.h"
#include "engine/state/flightrecord.h"
#include "engine/state/loadmap.h"
#include "engine/state/monitor.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"

using namespace mon;

namespace {

constexpr int DrawAttempts = 1024;

// FAILUREPCT as the airline's maintenance grade scales it: A as it is, B
// half as much again, C doubled, D tripled.
int MaintenancePct(int pct) {
    switch (Airline.Maintenance) {
    case 1: return pct + pct / 2;
    case 2: return pct * 2;
    case 3: return pct * 3;
    default: return pct;
    }
}

int ChannelMask() {
    int mask = 0;
    if (Sim.SimVersion == 9 || Sim.InterfaceKind == 9) mask |= 4;
    if (Sim.SimVersion == 10 || Sim.InterfaceKind == 10) mask |= 2;
    if (SimLink.FsuipcOpen) mask |= 1;
    return mask;
}

bool Helicopter() { return SimAircraft.SimEngineType == 3; }

// One attempt of the draw: the row's code when it is accepted, else 0.
int DrawAttempt(int* mask) {
    const FailureRow& r = FailureTable[Random(FailureRowCount)];
    const int code = r.CodeAndChannels / 10;
    const int digit = r.CodeAndChannels - code * 10;
    if (code == 308 && InterfaceState.CABINALT != 0) *mask = 0;
    if (digit != 0 && *mask == 0) return 0;
    if (code == 308 && (!Plane.PlanePressurized || Plane.PlanePressurizedInop)) return 0;
    if (code == 312 && !Plane.PlaneRetractGear) return 0;
    if ((code == 301 || code == 600) && !Plane.PlaneHydraulic) return 0;
    if (Helicopter() && ((code >= 305 && code <= 307) || code == 310 || code == 311 || code > 899)) return 0;
    return Random(99) <= r.Weight ? code : 0;
}

// The fuel leak's tank: 1-based in FuelTankTable order, a tank with a
// capacity chosen at random; 0 when no tank has one.
int LeakTank() {
    const int count = GetFuelTanks(0);
    if (count < 1) return 0;
    const int k = count == 1 ? 1 : Random(count) + 1;
    int seen = 0;
    for (int t = 0; t < FuelTankCount; ++t) {
        if (FuelTanks.Tanks[t].Capacity <= 0) continue;
        if (++seen == k) return t + 1;
    }
    return 0;
}

}  // namespace

void MakeFailure() {
    FlightFailureState& f = Failures;
    Pages.FlightFailure = 0;
    // The factor is the setting as given; the grade only scales the
    // percentage this draw logs and tests for 0.
    const int setting = Profile.FailurePct;
    const int reliability = Plane.PlaneReliability;
    int factor = reliability >= 1 ? 1000 - reliability : setting;
    if (setting > factor) factor = setting;
    const int pct = MaintenancePct(setting);
    int mask = ChannelMask();
    if (pct == 0 || reliability > 999) factor = 0;

    int roll = 0, code = 0;
    if (factor > 0) {
        roll = Random(1000);
        if (roll < factor) {
            for (int attempt = 0; attempt < DrawAttempts && code == 0; ++attempt) code = DrawAttempt(&mask);
            if (code == 0) LogMessage("No failures could be construed for this flight!");
            if (code != 0) {
                if (f.ForcedFailure > 0) code = f.ForcedFailure;
                if (code == 400) {
                    code += LeakTank();
                } else if (code >= 500 && code <= 909 && code % 100 == 0) {
                    const int count = GetEngineCount();
                    code += count == 1 ? 1 : Random(count) + 1;
                }
            }
        }
    }
    if (code < 0 || code > 999) code = 0;
    Pages.FlightFailure = code;
    Pages.FailureTripped = 0;

    if (code != 0) {
        MonitorState& m = Monitor;
        const int ete = OpenFlight.ETE;
        const int t = ete >= 20 ? ete : Airline.DefTimeLimit;
        m.FailureMinute = 20 + Random(t - 20);
        if (Random(5) == 2) m.FailureMinute = 5 + Random(11);
        if (m.FailureMinute > 30 && OfflineMode) m.FailureMinute = 5 + Random(26);
        if (Options.TakeoffFailureEnhancement == -1) m.FailureMinute = ete / 2 + Random(ete / 2);
        if (Options.FailuresAllowedTaxiout == 1 && code >= 313 && code <= 315) m.FailureMinute = 0;
        else if (code >= 200) Options.FailuresAllowedTaxiout = 0;
    }
    f.OfflineTripSeconds = 0;
    f.OfflineTripCounter = 0;
    LogF("MakeFailure: Factor: %d Pct: %d ROD: %d Fault %d Minute %d AFPT %d", factor, pct, roll, code,
         code != 0 ? Monitor.FailureMinute : 0, Options.FailuresAllowedTaxiout);
}

