// The modelled brake temperatures of aircraft that publish none: braking at
// speed and weight heats the left and right brakes, air flow, the gear and
// the brake material cool them. One model step per slow-block run.
#include "engine/core/log.h"
#include "engine/groundops/arrival.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/getters.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"

using namespace mon;

namespace {

// BrakeModelStep decides whether the model applies, and RunBrakeModel then performs one step on
// the two temperatures kept in LinkInputs. Heat comes from speed and weight and is scaled per side
// by brake position, so uneven braking gives uneven temperatures. Cooling follows heating in the
// same step, and both temperatures are held at or above the outside air before and after.
double& Left() { return LinkInputs.BrakeTempLeft; }
double& Right() { return LinkInputs.BrakeTempRight; }

void FloorAtAmbient() {
    const double ambient = Monitor.Oat;
    if (Left() < ambient) Left() = ambient;
    if (Right() < ambient) Right() = ambient;
}

// The last bound passed wins, and a bound itself still belongs to the lower step: 100 gives 2.0,
// exactly 80 gives 1.25.
double BaseHeat(double gs) {
    double h = 0.5;
    if (gs > 10) h = 1.0;
    if (gs > 20) h = 1.1;
    if (gs > 40) h = 1.25;
    if (gs > 80) h = 2.0;
    if (gs > 120) h = 4.0;
    if (gs > 160) h = 8.0;
    if (gs > 200) h = 10.0;
    return h;
}

// Upper bounds are exclusive: 120000 gives 1.8, while 150000 already gives 2.0.
double WeightFactor(int w) {
    if (w < 1000) return 1.05;
    if (w < 10000) return 1.1;
    if (w < 40000) return 1.2;
    if (w < 90000) return 1.4;
    if (w < 150000) return 1.8;
    if (w < 250000) return 2.0;
    if (w < 350000) return 3.0;
    if (w < 450000) return 4.0;
    return 8.0;
}

// The heat of one side for its brake position.
double SideHeat(double heat, double position) {
    // A released brake keeps a quarter of the heat and reaches none of the steps below. Position
    // 0.5 reaches steps 3 to 10 and is scaled eight times, full braking eighteen times.
    heat *= position < 0.1 ? 0.25 : 1.0;
    // Eighteen steps 0.15, 0.20 .. 1.00; counted in twentieths so 0.15 is
    // reached by a position of exactly 0.15.
    for (int step = 3; step <= 20; ++step)
        if (position * 20.0 + 1e-9 >= step) heat *= Profile.BrakeAddScrub;
    return heat;
}

double MaterialCooling() {
    const int size = Aircraft.SizeClass;
    switch (Aircraft.EngineType) {
    case 1: return size > 2 ? Profile.BrakeBleedMaterial3 : Profile.BrakeBleedMaterial2;
    case 5: return size > 1 ? Profile.BrakeBleedMaterial2 : Profile.BrakeBleedMaterial1;
    default: return Profile.BrakeBleedMaterial1;
    }
}

}  // namespace

void HeatBrakes() {
    const double gs = GroundSpeed;
    if (gs < 1.0) return;
    double heat = BaseHeat(gs) * WeightFactor(GetTotalWeight());
    const int size = Aircraft.SizeClass;
    if (!(size >= 0 && size <= 3)) heat /= 2.0;
    const double left = SideHeat(heat, Monitor.BrakeLeft);
    const double right = SideHeat(heat, Monitor.BrakeRight);
    // The threshold applies to the heat of this step, not to the temperature, so weak heating is
    // dropped entirely rather than added up slowly.
    if (left > Profile.BrakeAddThreshold) Left() += left;
    if (right > Profile.BrakeAddThreshold) Right() += right;
}

// A higher mode cools a little more. Profile values of 0 fall back to defaults because each of
// them is used as a divisor.
void CoolBrakes(int mode) {
    const double base = Profile.BrakeBleedBase != 0 ? Profile.BrakeBleedBase : 17500.0;
    double c = mode / base;
    const double ambient = Monitor.Oat;
    // Cooling is skipped only when both sides are at ambient. Otherwise a side already there is
    // cooled below it, and the closing FloorAtAmbient lifts it back.
    if (Left() <= ambient && Right() <= ambient) return;
    // Only mode 0 with the gear not at 1 loses the air flow share. Speed 150 and wind 50 over a
    // divisor of 100 add 2 to the cooling.
    if (GetGear() == 1 || mode != 0) {
        const int air = Profile.BrakeBleedAir != 0 ? Profile.BrakeBleedAir : 100;
        c += (GroundSpeed + Monitor.WindSpeed) / air;
    }
    c += MaterialCooling();
    const double brake = Profile.BrakeBleedBrake != 0 ? Profile.BrakeBleedBrake : 15.0;
    // An applied brake holds its heat: with the default divisor of 15, a cooling of 3 becomes 0.2
    // on that side.
    Left() -= Monitor.BrakeLeft > 0.1 ? c / brake : c;
    Right() -= Monitor.BrakeRight > 0.1 ? c / brake : c;
}

void RunBrakeModel() {
    // Raises temperatures that start below the outside air, such as zero on a warm day, before
    // heat is added to them.
    FloorAtAmbient();
    if (Monitor.OnGround) {
        if (GroundSpeed == 0) {
            CoolBrakes(3);
        } else {
            HeatBrakes();
            CoolBrakes(2);
        }
    } else if (GetGear() == 1) {
        CoolBrakes(4);
    } else {
        CoolBrakes(Aircraft.SizeClass == 4 ? 0 : 1);
    }
    FloorAtAmbient();
}

void BrakeModelStep() {
    if (Options.EnableOrvoBrakes != 1 || Aircraft.Rotorcraft || Aircraft.GearKind == 2) return;
    // A nonzero BRAKETEMP leaves the modelled temperatures untouched.
    if (InterfaceState.BRAKETEMP != 0) return;
    RunBrakeModel();
}

