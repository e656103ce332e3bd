// The per-flight clearing of the callout flags (a file of its own so a
// caller can stand in for it).
#include "engine/groundops/arrival.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/ramp.h"
#include "engine/state/flightrecord.h"
#include "engine/state/ramp.h"
#include "engine/state/savework.h"

void ResetFOCallouts() { SFOCT(0); }

void ResetCalloutFlags() {
    static const int fa[] = {FA_ALLOFF, FA_APOLGY, FA_ARRIVL, FA_BLTOFF, FA_BLTSON, FA_DESNOB, FA_DEVCON,
                             FA_DIVERT, FA_EMERDS, FA_EMERGR, FA_EMERLD, FA_EVACAT, FA_NIGLND, FA_PRBLEM,
                             FA_SERVEN, FA_TAKEOF, FA_TCLIMB, FA_TNIGHT, FA_TOABRT, FA_UNLOAD};
    static const int fo[] = {FO_APWARN, FO_LGTLND, FO_LGTLNU, FO_TAXISP, FO_TRANSU, FO_TRANSD, FO_ALTSTD, FO_GEARUP,
                             FO_GEARCK, FO_FLAPUP, FO_FLAPCK, FO_SPD80C, FO_SPDV1C, FO_SPDV1R, FO_SPDVRC, FO_SPDV2C,
                             FO_SPDWRN, FO_PAXBNK, FO_PAXCLB, FO_PAXDES, FO_PAXLND, FO_GODLND};
    // While an emergency sequence still runs (the state stays until the
    // next flight) its said flags stay too, or it would announce again.
    const bool sequenceRunning = OpenFlight.EmergencyState >= 1;
    for (int i : fa) {
        const bool sequence = i == FA_PRBLEM || i == FA_EMERDS || i == FA_EMERLD || i == FA_EMERGR ||
                              i == FA_EVACAT || i == FA_ALLOFF;
        if (!(sequence && sequenceRunning)) Callouts.Fa[i] = 0;
    }
    for (int i : fo) Callouts.Fo[i] = 0;
    Callouts.GoAroundsAnnounced = 0;
    for (int& f : Callouts.MonitorFlags) f = 0;
    Icing.IcingAdviceStage = 0;
    // The device's clearance arms the crew's cleared-for-departure calls of
    // this flight only: kept, they would sound at the arrival gate.
    Icing.DepartureCleared = 0;
    // Per-flight words only the flight save carries: a save written after
    // the reset holds them cleared.
    SaveWork.R35[4] = 0;     // record 35, element 6
    SaveWork.R733[13] = 0;   // record 733, element 16
    SaveWork.R756[15] = 0;   // record 756, element 16
    SaveWork.R761[13] = 0;   // record 761, element 14
    SaveWork.R790 = 0;
}

