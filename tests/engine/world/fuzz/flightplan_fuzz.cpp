// A flight-plan file (both forms share the loader; the seeds of
// fuzz_flightplan are XML plans, those of fuzz_flightplan_fs9 the older
// "[FLIGHTPLAN]" form): loaded as the plan ('0'), as a changed plan in
// flight ('1') or merged while flying ('2'). Waypoints given by ident only
// are placed from a small navaid list.
#include <cmath>

#include "engine/world/currentflight.h"
#include "engine/world/flightplan.h"
#include "world_fuzz.h"

namespace {

void CheckPlan() {
    FUZZ_CHECK(FlightPlan.Count >= -1 && FlightPlan.Count <= WaypointMax);
    for (int i = 0; i < FlightPlan.Count; ++i) {
        FUZZ_CHECK(std::strlen(FlightPlan.Wp.Ident[i]) < sizeof FlightPlan.Wp.Ident[i]);
        FUZZ_CHECK(std::isfinite(FlightPlan.Wp.Lat[i]) && std::isfinite(FlightPlan.Wp.Lon[i]));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    worldfuzz::Fresh();
    const fuzzenv::Split in = fuzzenv::Choose(data, size, 3);
    fuzzenv::Write("SIM/Plans/fuzz.pln", in.data, in.size);
    const char* path = "C:\\SIM\\Plans\\fuzz.pln";
    std::strcpy(CurrentFlight.Departure, "KTST");
    std::strcpy(CurrentFlight.Destination, "KPDX");
    // The navaid list that places waypoints given by ident only.
    std::strcpy(Options.PathNavdata, "C:\\NAV");
    fuzzenv::Write("NAV/Navdata/wpNavAID.txt",
                   "NAVAIDS\n"
                   "SEATTLE                  SEA   VOR  47.435000-122.310000116.80 H\n"
                   "OLYMPIA                  OLM   VOR  46.971640-122.902110113.40 H\n"
                   "FAR OLYMPIA              OLM   VOR -33.000000 151.000000113.40 H\n"
                   "NEKLO                    NEKLO FIX  47.000000-122.500000000.00 H\n");
    switch (in.choice) {
    case 0:
        if (LoadFlightPlan(path, 0) == 1) {
            FUZZ_CHECK(FlightPlan.Count > 0);
            RecalcRoute(1);
        }
        break;
    case 1: LoadChangedFlightPlan(path); break;
    default:
        CurrentFlight.Sequence = 1;
        FlightPlanChanged(path);
        break;
    }
    CheckPlan();
    return 0;
}
