// ATC's answer to the 250-knot waiver, decided once per air phase by
// chance; a group or a VIP aboard halves the odds of a refusal.
#include <cstring>

#include "engine/core/strings.h"
#include "engine/device/waiver.h"
#include "engine/state/flightinit.h"
#include "engine/state/interface.h"
#include "engine/state/loadmap.h"
#include "engine/state/options.h"

int CheckSpeedWaiver() {
    int& decision = FlightInit.SpeedWaiver;
    const int phase = LinkInputs.AirPhase + 1;
    if (decision == phase) return decision;
    decision = 0;
    int odds = Options.OddsToDecline250;
    if (odds < 100) {
        const int n = ManifestItems.Count < ItemCatalogueMax ? ManifestItems.Count : ItemCatalogueMax;
        for (int i = 0; i < n; ++i) {
            const char* code = ManifestItems.Items[i].Code;
            if (std::strcmp(code, "GROUP") == 0 || std::strcmp(code, "VIP") == 0) {
                odds /= 2;
                break;
            }
        }
    }
    if (Random(100) < odds) decision = phase;
    return decision;
}
