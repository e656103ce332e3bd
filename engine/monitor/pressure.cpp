// The cabin pressure model, once per second: a pressurised cabin climbs to
// its planned altitude at 300 ft/min, holds it in cruise and follows the
// aircraft down; after a hull breach it climbs towards the aircraft. An
// interface that publishes its own cabin values is believed instead.
#include <cstdlib>

#include "engine/core/strings.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/state/aircraft.h"

using namespace mon;

namespace {

int PlannedCabin() {
    int cruise = Monitor.CruiseAltitude;
    if (cruise <= 0) cruise = SimAircraft.SimEngineType == 1 ? 33000 : 25000;
    const int base = cruise < 20000 ? 6000 : cruise < 26000 ? 7000 : 8000;
    return base + Random(100);
}

void RunModel() {
    MonitorState& m = Monitor;
    CrewFlightState& c = Crew;
    InterfaceValues& iv = InterfaceState;
    if (!c.PressureStarted) {
        c.CabinAltitude = m.IndicatedAltitude;
        c.PressureStarted = 1;
        if (iv.CABINALT > 0) c.InterfaceProvides = 1;
    }
    if (Plane.PlanePressurizedInop) {
        c.CabinAltitude = 0;
        c.CabinRate = 0;
        return;
    }
    if (!Plane.PlanePressurized) {
        c.CabinAltitude = m.IndicatedAltitude;
        c.CabinRate = m.VerticalSpeed;
        return;
    }
    if (!c.InterfaceProvides || SimWrites.PressurisationFailed) {
        if (SimWrites.PressurisationFailed) {
            c.CabinTarget = m.IndicatedAltitude;
            if (c.CabinAltitude != c.CabinTarget) {
                c.CabinRate = std::abs(c.CabinAltitude - c.CabinTarget) / 3 + Random(50);
                if (c.CabinRate > 2500) c.CabinRate = 2500;
            }
        } else {
            if (AirPhase > c.HighestPhase) {
                c.HighestPhase = AirPhase;
                c.CabinRate = 300;
                if (AirPhase == 1) c.CabinTarget = PlannedCabin();
            }
            if (c.HighestPhase == 3 && m.IndicatedAltitude < c.CabinAltitude - 1000 && c.CabinTarget < 8100)
                c.CabinTarget = c.CabinAltitude - 1000;
        }
        const int diff = c.CabinTarget - c.CabinAltitude;
        int step = c.CabinRate / 60;
        if (step > std::abs(diff)) step = std::abs(diff);
        c.CabinAltitude += diff < 0 ? -step : step;
        if (SimWrites.PressurisationFailed) {
            iv.CABINALT = c.CabinAltitude + 1000;
            iv.CABINROC = 10000 + (diff < 0 ? -c.CabinRate : c.CabinRate);
        } else if (iv.CABINALT >= 1) {
            c.InterfaceProvides = 1;
        }
        return;
    }
    c.CabinAltitude = iv.CABINALT - 1000;
    c.CabinRate = iv.CABINROC - 10000;
}

}  // namespace

// The getters read the model's values for aircraft without their own.
void CabinPressureStep() {
    RunModel();
    LinkInputs.CabinAltModel = Crew.CabinAltitude;
    LinkInputs.CabinRateModel = Crew.CabinRate;
}
