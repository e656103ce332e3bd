/*
 * Defines the ramp records and gives them their starting values, first during static
 * initialization and again on every ResetRampState call. Each record is zeroed and then gets the
 * fields whose idle value is not zero, so those writes must stay below their memset.
 */
#include "engine/state/ramp.h"

#include <cstring>

#include "engine/state/departure.h"

ReadyCheckState ReadyChecks;
IcingStateRecord Icing;
DeIcerTableState DeIcers;
DeIceStateRecord DeIcing;
PushbackRecord Push;
CalloutState Callouts;
CabinServiceMore CabinMore;
GsxCounterState GsxCounters;

void ResetRampState() {
    std::memset(&ReadyChecks, 0, sizeof ReadyChecks);
    std::memset(&Icing, 0, sizeof Icing);
    Icing.IcePossible = 1;
    Icing.DeIceFacilityClass = 1;
    Icing.FluidMix = 50;
    Icing.StrictIceLimit = 9999;
    Icing.DeIceRecommendLimit = 9999;
    std::memset(&DeIcers, 0, sizeof DeIcers);
    // The count is a last index, so a plain 0 would already claim that entry 0 is filled.
    DeIcers.DeIcerCount = -1;
    std::memset(&DeIcing, 0, sizeof DeIcing);
    DeIcing.DeIceCheckPoint = -99;
    // 0 is a valid table index, so empty slots need -1.
    DeIcing.SprayHost[0] = DeIcing.SprayHost[1] = -1;
    DeIcing.SprayObject[0] = DeIcing.SprayObject[1] = -1;
    DeIcing.SelectedPad = -1;
    DeIcing.PadDistance = 999999;
    DeIcing.PadBearing = -1;
    std::memset(&Push, 0, sizeof Push);
    Push.PushDistance = 30;
    Push.PushDistanceInMetres = 1;
    Push.PushAngle = 90;
    Push.PushDirection = 1;
    std::memset(&Callouts, 0, sizeof Callouts);
    Callouts.CockpitDoorClosed = 1;
    std::memset(&CabinMore, 0, sizeof CabinMore);
    std::memset(&GsxCounters, 0, sizeof GsxCounters);
    GsxCounters.FirstLeg = 1;
}

void ClearGsxPassengerCounters() {
    GsxCounterState& g = GsxCounters;
    g.Last = g.Total = g.Current = 0;
    for (int32_t& b : g.Before) b = 0;
    // The pages and the unloading read the count as last fed; it is fed only
    // while the service boards or deboards, so it starts again here too.
    DeparturePages.ServicePaxCount = 0;
}

namespace {
// Initializers in other source files may run earlier; they see zeros instead of these defaults,
// and whatever they store here is overwritten.
struct InitialRamp {
    InitialRamp() { ResetRampState(); }
} initialRamp;
}  // namespace
