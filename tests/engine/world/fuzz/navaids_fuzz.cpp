// wpNavAID.txt: the frequencies of the plan's navaids and the navaids near
// the trip's airports.
#include <cmath>

#include "engine/world/currentflight.h"
#include "engine/world/flightplan.h"
#include "world_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    worldfuzz::Fresh();
    fuzzenv::Write("NAV/Navdata/wpNavAID.txt", data, size);
    std::strcpy(Options.PathNavdata, "C:\\NAV");
    std::strcpy(CurrentFlight.Departure, "KTST");
    std::strcpy(CurrentFlight.Destination, "KPDX");
    std::strcpy(CurrentFlight.Alternate, "KTST");
    // The checks below read row 1, so text and distances left from an earlier input in the same
    // process must be gone first.
    std::memset(&LegNavaids, 0, sizeof LegNavaids);
    std::strcpy(FlightPlan.Wp.Ident[1], "SEA");
    std::strcpy(FlightPlan.Wp.Ident[2], "OLM");
    // The leading numbers repeat the waypoint slots filled above, 1 for SEA and 2 for OLM.
    // Longitude comes before latitude here, the reverse of AddAirport's order.
    const PlanNavaid list[] = {{1, "SEA", "V", -122.31, 47.43}, {2, "OLM", "N", -122.9, 46.97}};
    FindNavAid(0, 1, 2, list, 1);
    for (int k = 0; k < 3; ++k) {
        FUZZ_CHECK(std::strlen(LegNavaids.Text[1][k]) < sizeof LegNavaids.Text[1][k]);
        FUZZ_CHECK(LegNavaids.Distance[1][k] >= 0);
    }
    return 0;
}
