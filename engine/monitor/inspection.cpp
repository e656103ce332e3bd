// The inspection reasons (ENFORCE_INSPECTIONS) and the gear and flap
// damage by speed noted at block-in.
#include "engine/monitor/inspection.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/vars.h"
#include "engine/state/device.h"
#include "engine/state/emergency.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"

using namespace mon;

namespace {

// A failure code of 199 or more that has tripped counts once the aircraft
// is at the ramp; instrument failures (below 199) never do.
bool SystemsFailureTripped() {
    return ActualStage > 5 && Pages.FlightFailure >= 199 && Monitor.FlightMinutes > Monitor.FailureMinute;
}

// The smoke event's two progress words: under way, or assessed.
bool CabinSmokeReported() { return Environment.SmokeInProgress != 0 || Emergencies.SmokeAssessed != 0; }

}  // namespace

unsigned InspectionReasons() {
    const MonitorState& m = Monitor;
    if (!Options.EnforceInspections) return 0;
    unsigned r = 0;
    if (std::abs(OpenFlight.LandSpeed) >= HardLandingRate()) r |= InspectHardLanding;
    if (m.CaptainDamage != 0) r |= InspectCaptainDamage;
    if (CabinSmokeReported()) r |= InspectCabinSmoke;
    // The strike mark lasts one slow-block run; the reported age stays for
    // the rest of the flight.
    if (m.BirdStrikeHappened || Emergencies.BirdStrikeAge == BirdStrikeReported) r |= InspectBirdStrike;
    if (m.TyreBlown) r |= InspectBlownTyre;
    if (m.CollisionWords[0] || m.CollisionWords[1]) r |= InspectCollision;
    if (SystemsFailureTripped()) r |= InspectSystemsFailure;
    return r;
}

int InspectionReasonText(unsigned reason, char* text, int size) {
    if (!text || size <= 0) return 0;
    text[0] = '\0';
    const size_t n = static_cast<size_t>(size);
    switch (reason) {
    case InspectHardLanding:
        std::snprintf(text, n, "Landing at too great of a vertical speed calls for inspection");
        return 1;
    case InspectCaptainDamage:
        std::snprintf(text, n, "Damage due to Captain's actions (%d) calls for inspection", Monitor.CaptainDamage);
        return 1;
    case InspectCabinSmoke:
        std::snprintf(text, n, "Reports of possible cabin smoke call for inspection");
        return 1;
    case InspectBirdStrike:
        std::snprintf(text, n, "Bird strikes call for inspection");
        return 1;
    case InspectBlownTyre:
        std::snprintf(text, n, "Blown tires call for inspection");
        return 1;
    case InspectCollision:
        std::snprintf(text, n, "A collision - no matter how minor - calls for inspection");
        return 1;
    case InspectSystemsFailure:
        std::snprintf(text, n, "Systems failure (%d) calls for inspection", Pages.FlightFailure);
        return 1;
    default:
        return 0;
    }
}

int CheckInspection() {
    const unsigned reasons = InspectionReasons();
    for (int i = 0; i < InspectionReasonCount; ++i) {
        const unsigned bit = 1u << i;
        if (!(reasons & bit)) continue;
        char text[96];
        InspectionReasonText(bit, text, sizeof text);
        LogMessage(text);
    }
    return reasons != 0 ? 1 : 0;
}

int GetDamageBySpeed() {
    int result = 0;
    if (LinkInputs.RETRACTGEAR && GetGear() == 1 && !Options.DisableGear &&
        ReadA("(A:GEAR DAMAGE BY SPEED,bool)") == 1)
        result = 101;
    if (!Options.DisableFlap && ReadA("(A:FLAP DAMAGE BY SPEED,bool)") == 1) result = 102;
    return result;
}
