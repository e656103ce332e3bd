// Weight the aircraft carries beyond its empty weight, payload and fuel:
// on the ground before take-off the assessed ground ice stands in for it.
#include "engine/groundops/loadmap.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/interface.h"
#include "engine/state/loadmap.h"
#include "engine/state/options.h"
#include "engine/state/ramp.h"

int GetExtraWeight() {
    GetSimPayload();
    GetFuelTanks(0);
    double total = 0;
    GetAVar("(A:TOTAL WEIGHT,pounds)", &total, nullptr, nullptr);
    int extra = static_cast<int>(total) - (SimAircraft.SimEmptyWeight + LoadState.SimPayload + FuelTanks.FuelWeight);
    if (Icing.GroundIce < 0) Icing.GroundIce = 0;
    const int stage = LinkInputs.Stage;
    if ((stage < 3 || (stage == 3 && Options.GroundIceDuringTaxi)) && Icing.GroundIce != 0) extra = Icing.GroundIce / 1000;
    return extra < 0 ? 0 : extra;
}
