// The flight's bird strike, tyre burst and cabin emergency, decided at
// set-up beside the failure draw.
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/runwayskid.h"
#include "engine/simlink/vars.h"
#include "engine/state/failures.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/profile.h"

// All marks of an earlier strike are cleared before the draw. The setting is compared with a draw
// out of 1000, so a value of 20 means about 2 percent, not 20.
void BirdStrike() {
    FlightFailureState& f = Failures;
    f.BirdStrikeDue = 0;
    Monitor.BirdStrikeHappened = 0;
    LinkInputs.BirdStrikeActive = 0;
    const int pct = Profile.BirdStrikePct;
    if (Random(1000) < pct) {
        f.BirdStrikeDue = 1;
    } else {
        double altitude = 0;
        GetAVar("(A:PLANE ALTITUDE,feet)", &altitude, nullptr, nullptr);
        // Below 50 feet of altitude, measured from sea level, a failed first draw gets a second: a
        // setting of 100 rises from about 10 to 19 percent.
        if (altitude < 50 && Random(1000) < pct) f.BirdStrikeDue = 1;
    }
    LogF("BirdStrike: %d (pct %d)", f.BirdStrikeDue, pct);
}

void TireBlow() {
    FlightFailureState& f = Failures;
    f.TyreBlowDue = 0;
    Monitor.TyreBlown = 0;
    ResetTyreBurst();
    if (Random(1000) < Profile.BlownTirePct) f.TyreBlowDue = 1;
    LogF("TireBlow: %d (pct %d)", f.TyreBlowDue, Profile.BlownTirePct);
}

void CabinEmer() {
    FlightFailureState& f = Failures;
    f.MedicalEmergencyDue = 0;
    f.CabinSmokeDue = 0;
    std::memset(f.MedicalProgress, 0, sizeof f.MedicalProgress);
    std::memset(f.CabinSmokeProgress, 0, sizeof f.CabinSmokeProgress);
    // One draw decides whether there is an emergency and a second decides which, so smoke and a
    // medical case are not both due on one flight.
    if (Random(1000) < Profile.CabinPct) {
        if (Random(10) <= 4) f.CabinSmokeDue = 1;
        else f.MedicalEmergencyDue = 1;
    }
    LogF("CabinEmer: Med %d Smoke %d (pct %d)", f.MedicalEmergencyDue, f.CabinSmokeDue, Profile.CabinPct);
}
