// The unattended-flight guard's arming, its reasons as texts, and the
// question the pause watch asks of it.
#include "engine/monitor/guard.h"

#include "engine/monitor/crew.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/vars.h"
#include "engine/state/dumpstate.h"
#include "engine/state/options.h"
#include "engine/state/watch.h"
#include "platform/win/saturate.h"

using namespace mon;

namespace {

double FuelFraction() {
    double capacity = 0;
    GetAVar("(A:FUEL TOTAL CAPACITY,gallons)", &capacity, nullptr, nullptr);
    return capacity > 0 ? Monitor.FuelGallons / capacity : 1.0;
}

void TakeReferences() {
    Guard.ReferenceAltitude = Monitor.Altitude;
    Guard.ReferenceGroundSpeed = SaturateInt(GroundSpeed);
}

}  // namespace

int GuardReasonPending() { return Guard.IBB != 0 && Guard.Reasons != 0 ? 1 : 0; }

void ArmGuard() {
    GuardState& g = Guard;
    TakeReferences();
    g.IBB = Monitor.FlightMinutes - 1;
    Crew.AttentionCallMark = 0;
    g.NewCruiseAltitude = 0;
    // Block-out sets the threshold for the flight; one never set (a flight
    // resumed past its block-out) starts from the setting.
    if (g.FuelThreshold <= 0) g.FuelThreshold = Options.IbbMinimumFuelFraction;
    // A tank already at the threshold would trip the guard at once.
    if (FuelFraction() <= g.FuelThreshold) g.FuelThreshold /= 2;
}

void DisarmGuard() {
    GuardState& g = Guard;
    if (g.IBB != 0) g.TotalMinutes += Monitor.FlightMinutes - g.IBB;
    g.IBB = 0;
    TakeReferences();
    g.Reasons = 0;
}

const char* GuardReasonText(int bit) {
    static const char* const Texts[GuardReasonCount] = {
        "Autopilot disengaged", "A/C speed change", "A/C altitude change", "A/C system failure",
        "A/C emergency",        "Turbulence",       nullptr,               "FO warning(s)",
        nullptr,                "Low Fuel"};
    if (bit < 0 || bit >= GuardReasonCount) return "";
    if (bit == 6) return DumpIn.ExtraWeight <= Options.IgnoreIce ? "Engine precipitation intake" : "Ice buildup";
    if (bit == 8) return Monitor.NPWDC <= Options.WaypointMinsCount ? "New PLN was loaded" : "Missed waypoint";
    return Texts[bit];
}

int GuardReasonLines(const char* lines[], int max) {
    int n = 0;
    for (int bit = 0; bit < GuardReasonCount && n < max; ++bit)
        if (Guard.Reasons & (1 << bit)) lines[n++] = GuardReasonText(bit);
    return n;
}
