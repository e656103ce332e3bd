// The model's weight as the world shows it: empty weight, what clients
// loaded into the payload stations (in any unit, stations added or changed
// at any time) and the fuel.
#include <gtest/gtest.h>

#include "platform/sim/world.h"
#include "platform/win/clock.h"
#include "simhost/flight.h"
#include "simhost/simvars.h"

namespace {

double TotalWeight() { return sim::GetVar('A', "TOTAL WEIGHT", 0, "pounds"); }

TEST(SimVars, TotalWeightFollowsThePayloadStationsAsClientsLoadThem) {
    win::UseVirtualClock(1718000000000);
    sim::ResetWorld();
    simhost::FlightModel m;
    const double fuelLb = simhost::TotalFuelGal(m.ac) * simhost::kJetFuelLbPerGal;
    sim::SetVar('A', "EMPTY WEIGHT", 0, 90000, "pounds");
    sim::SetVar('A', "PAYLOAD STATION COUNT", 0, 2, "number");
    sim::SetVar('A', "PAYLOAD STATION WEIGHT", 1, 1000, "kilograms");
    simhost::VarSync sync;
    simhost::WriteVariables(&sync, m);
    EXPECT_NEAR(TotalWeight(), 90000 + 1000 * 2.20462262 + fuelLb, 0.01);

    struct Step {
        const char* what;
        int count;
        int station;
        double pounds;
        double total;   // without the fuel
    };
    const Step steps[] = {
        {"a station written after the first read", 2, 2, 3000, 90000 + 2204.62262 + 3000},
        {"a station changed", 2, 1, 500, 90000 + 500 + 3000},
        {"a third station counted", 3, 3, 250, 90000 + 500 + 3000 + 250},
        {"stations beyond the count left out", 1, 3, 999, 90000 + 500},
    };
    for (const Step& s : steps) {
        // As a client writes them: each write leaves a record, so the
        // next frame reads the variables back.
        sim::ClientSetObjectVar("LOADER", sim::kUserObjectId, "PAYLOAD STATION COUNT", 0, s.count, "number");
        sim::ClientSetObjectVar("LOADER", sim::kUserObjectId, "PAYLOAD STATION WEIGHT", s.station, s.pounds,
                                "pounds");
        simhost::ReadBackVariables(&sync, &m);
        simhost::WriteVariables(&sync, m);
        EXPECT_NEAR(TotalWeight(), s.total + fuelLb, 0.01) << s.what;
    }
    sim::ResetWorld();
}

} // namespace
