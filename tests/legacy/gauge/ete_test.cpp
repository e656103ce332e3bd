// The en-route time to the destination and the fuel endurance.
#include <cstring>
#include <string>

#include "legacy/common/aircraft.h"
#include "legacy/common/airports.h"
#include "legacy/gauge/ete.h"
#include "legacy_env.h"

namespace {

using namespace legacy;

// On the equator one degree of longitude is 60 nm, so 5 degrees put the destination 300 nm away.
// At 300 knots that is exactly one hour, from which the expected times below follow.
class EteTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        GaugeModuleInit();
        ResetAirports();
        EnRoute = LegacyEnRoute{};
        Aircraft = LegacyAircraftConfig{};
        // The destination 300 nm east, with an 8000 ft runway.
        Airports.Count = 1;
        std::snprintf(Airports.Icao[0], IcaoSize, "KDST");
        Airports.Lat[0] = 0;
        Airports.Lon[0] = 5.0;
        Airports.Runway[0] = 8000;
        std::snprintf(Mon.Flight.Destination, sizeof Mon.Flight.Destination, "KDST");
        sim::SetVar('A', "PLANE LATITUDE", 0, 0, "degrees");
        sim::SetVar('A', "PLANE LONGITUDE", 0, 0, "degrees");
        sim::SetVar('A', "GROUND VELOCITY", 0, 300, "knots");
        sim::SetVar('A', "FUEL TOTAL QUANTITY", 0, 1000, "gallons");
        // Counts as tenths of a pound per gallon: 1000 gallons at 67 make the 6700 pounds used in
        // the endurance figures.
        Aircraft.FuelType = 67;
    }
    // The airport list is global and would carry KDST into later tests.
    void TearDown() override {
        ResetAirports();
        LegacyEnv::TearDown();
    }
};

TEST_F(EteTest, DeadReckoningFromTheGroundSpeed) {
    // With this engine type the flow is summed from the TURB variables, 2000 + 2000; the last test
    // uses type 0 and a different variable.
    Aircraft.EngineType = 1;
    Aircraft.EngineCount = 2;
    sim::SetVar('A', "TURB ENG1 FUEL FLOW PPH", 0, 2000, "pounds per hour");
    sim::SetVar('A', "TURB ENG2 FUEL FLOW PPH", 0, 2000, "pounds per hour");
    GetETE(0);
    EXPECT_EQ(EnRoute.RemainingDistance, 300);
    EXPECT_EQ(EnRoute.DeadReckoning, 1);
    EXPECT_EQ(EnRoute.TaxiIn, 10);
    EXPECT_EQ(EnRoute.TimeToDestination, 60 + 10);   // 100 hundredths of an hour
    EXPECT_DOUBLE_EQ(EnRoute.TotalFlow, 4000);
    EXPECT_EQ(EnRoute.EnduranceDistance, 502);   // 6700 / 4000 x 300 = 502.5, cut

    // Standing still: the last time stays; flow and endurance are of now.
    sim::SetVar('A', "GROUND VELOCITY", 0, 0, "knots");
    // One engine's flow stops as well, to show that the flow is read anew: 2000 is left. The
    // endurance distance is flow time times ground speed, hence 0 at a standstill, while the 70
    // minutes are kept.
    sim::SetVar('A', "TURB ENG2 FUEL FLOW PPH", 0, 0, "pounds per hour");
    GetETE(0);
    EXPECT_EQ(EnRoute.TimeToDestination, 70);
    EXPECT_DOUBLE_EQ(EnRoute.TotalFlow, 2000);
    EXPECT_EQ(EnRoute.EnduranceDistance, 0);
}

TEST_F(EteTest, GpsTimeWhenThePlanLeadsToTheDestination) {
    const char* to = "KDST";
    // The destination of the GPS plan is held as one character code per variable, numbered 0 to 3.
    // All four together have to spell the flight's destination.
    for (int i = 0; i < 4; ++i)
        panel::SetNamedVariableValue(panel::RegisterNamedVariable(("ORVODEST" + std::to_string(i)).c_str()), to[i]);
    // 45 minutes and 59 seconds count as 45, because the seconds are cut and not rounded. The 10
    // minutes of taxi-in are added as in dead reckoning.
    sim::SetVar('A', "GPS ETE", 0, 45 * 60 + 59, "seconds");
    Mon.GpsPlan = 1;
    Mon.EmergencyReturn = 0;
    GetETE(1);
    EXPECT_EQ(EnRoute.DeadReckoning, 0);
    EXPECT_EQ(EnRoute.TimeToDestination, 45 + 10);
    // Without the block-out's GPS plan, or when not asked: dead reckoning.
    struct Case {
        // Each case breaks one condition and leaves the other two met. The result of 70 instead of
        // 55 shows that the GPS time was not used.
        int useGps, gpsPlan, emergencyReturn;
    } cases[] = {{0, 1, 0}, {1, 0, 0}, {1, 1, 1}};
    for (const Case& c : cases) {
        Mon.GpsPlan = c.gpsPlan;
        Mon.EmergencyReturn = c.emergencyReturn;
        GetETE(c.useGps);
        EXPECT_EQ(EnRoute.DeadReckoning, 1) << c.useGps << c.gpsPlan << c.emergencyReturn;
        EXPECT_EQ(EnRoute.TimeToDestination, 70);
    }
    // Mon is global, so the flags are put back for whatever runs next.
    Mon.GpsPlan = 0;
    Mon.EmergencyReturn = 0;
}

// Engine 1 has a flow of 100 throughout. With a count of 5 it must be ignored, and the endurance
// must not come out as a usable range; correcting the count to 1 alone brings the flow back.
TEST_F(EteTest, EngineCountOutsideOneToFourGivesNoFlow) {
    Aircraft.EngineType = 0;
    Aircraft.EngineCount = 5;
    sim::SetVar('A', "ENG FUEL FLOW PPH", 1, 100, "pounds per hour");
    GetETE(0);
    EXPECT_EQ(EnRoute.TotalFlow, 0);
    EXPECT_LT(EnRoute.EnduranceDistance, 1);
    Aircraft.EngineCount = 1;
    GetETE(0);
    EXPECT_DOUBLE_EQ(EnRoute.TotalFlow, 100);
}

} // namespace
