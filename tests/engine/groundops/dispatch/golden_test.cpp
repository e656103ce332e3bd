// The release's sections after the fuel section for one fixture product
// folder (airline, airports, runways, weather file, flight plan, load map),
// compared byte for byte with hand-written text and twin. The leg figures
// of the flight-plan computation are given, so every number is known.
#include <filesystem>

#include "dispatch_env.h"
#include "engine/groundops/loadmap.h"
#include "engine/state/options.h"
#include "engine/state/releasesections.h"
#include "engine/state/routeweather.h"
#include "engine/state/weather.h"
#include "engine/weather/route.h"
#include "engine/world/airline.h"
#include "engine/world/airports.h"
#include "engine/world/flightplan.h"

namespace {

const std::string Fixture = std::string(SKH_SOURCE_DIR) + "/tests/fixtures/release";

// Replaces the airports and airline of DispatchEnv with those of the fixture folder, then fixes
// the figures the sections print. A changed number here means changing both expected files.
class GoldenReleaseTest : public DispatchEnv {
protected:
    void SetUp() override {
        DispatchEnv::SetUp();
        ResetReleaseSections();
        ResetWeatherState();
        ResetRouteWeather();
        // Drops the three rows DispatchEnv added, so that the airports come from the fixture
        // folder below.
        ResetAirportState();
        // Copied over the tree that already exists; where names collide the fixture's file wins.
        std::filesystem::copy(Fixture, Host("C:\\FSX"),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        std::strcpy(Profile.CurrentAirline, "Blue Sky Air");
        ASSERT_EQ(LoadAirline(), 1);
        ASSERT_GE(FindIcaoLoad("KAAA", 1), 0);
        ASSERT_GE(FindIcaoLoad("KBBB", 1), 0);
        Profile.MetarSource = 1;
        Profile.MetarFormat = 2;
        std::strcpy(Profile.MetarData, "C:\\FSX\\Skyhollow\\Data\\Metars\\wx.txt");
        std::strcpy(Profile.MetarFormat2Folder, Profile.MetarData);
        Options.UseZuluTime = 1;
        Options.PositiveHeadwind = 1;
        Options.PositiveCrosswind = 1;

        PlaneRecord& p = Plane;
        std::strcpy(p.PlaneModel, "TST1");
        p.PlanePressurized = 1;
        p.PlaneMinRunwayTakeoff = 0;
        ASSERT_EQ(FM("TST1", "", 0), 1);

        FlightInputs& f = CurrentFlight;
        // Looked up after both airports have been loaded, since an index means nothing until its
        // row is in the table.
        f.DepartureIndex = FindIcao("KAAA");
        f.DestinationIndex = FindIcao("KBBB");
        f.AlternateIndex = -1;
        f.CruiseAltitude = 35000;
        f.BlockTime = 60;
        f.TaxiFuel = 400;
        f.DepartureTime = 1200;
        f.ServiceCode = -1;
        // Equals the leg fuel given below, 3 x 2000.
        Release.TotalFuel = Plan.PlannedFuel = 6000;
        Plan.PaxCount = 2;
        Plan.PlannedPayload = 900;
        // The lines agree with the plan above: 340 + 60 + 500 = 900 lb and 2 passengers.
        Manifest.LineCount[0] = 3;
        Manifest.Lines[0][0] = {"PAX", "Passenger", 2, 340, 0};
        Manifest.Lines[0][1] = {"Bag", "Baggage", 2, 60, 0};
        Manifest.Lines[0][2] = {"Crate", "Commercial Cargo", 1, 500, 0};

        // Loaded before the leg figures are filled in, because those overwrite columns of the
        // loaded plan. The count of 4 must match the four rows of the table.
        ASSERT_EQ(LoadFlightPlan("C:\\FSX\\plan.pln", 0), 1);
        ASSERT_EQ(FlightPlan.Count, 4);
        std::strcpy(FlightPlan.Wp.Frequency[2], "116.00");
        // course, distance, minutes, fuel, wind speed, direction, mean speed, adjustment
        const int legs[4][8] = {{0, 0, 0, 0, 0, 0, 0, 0},
                                {2, 20, 10, 2000, 25, 280, 250, -5},
                                {358, 20, 10, 2000, 45, 300, 440, -30},
                                {1, 20, 15, 2000, 30, 180, 250, 10}};
        for (int i = 0; i < 4; ++i) {
            ProfileColumns& c = FlightPlan.Prof;
            c.LegCourse[i] = legs[i][0];
            c.LegDistance[i] = legs[i][1];
            // Adds a fraction, 10 becoming 10.2, so the expected text also settles how part
            // minutes are shown.
            c.LegTime[i] = legs[i][2] + 0.2;
            c.LegFuel[i] = legs[i][3];
            c.WindSpeed[i] = legs[i][4];
            c.WindDirection[i] = legs[i][5];
            c.PlannedSpeed[i] = legs[i][6];
            c.WindComponent[i] = legs[i][7];
        }
        // Comes last, when the plan, the weather source and the leg figures are in place.
        LoadRouteWeather();
    }
};

TEST_F(GoldenReleaseTest, SectionsAndTwinMatchTheHandWrittenFiles) {
    const std::string text = Manifests + "golden.txt", html = Manifests + "golden.htm";
    // Binary mode keeps the line endings as written, which a byte for byte comparison needs.
    FILE* t = std::fopen(Host(text).c_str(), "wb");
    FILE* h = std::fopen(Host(html).c_str(), "wb");
    ASSERT_TRUE(t && h);
    ReleaseSections.ReleaseType = RELEASE_ORDINARY;
    // The four sections append to the same two streams, so their order here is the order in the
    // expected files.
    ReleaseWeatherSection(t, h, 0);
    ReleaseFlightPlanSection(t, h, 0);
    ReleaseManifestSection(t, h, 0);
    ReleaseRisksSection(t, h, 0);
    // Closed before the comparison because buffered output may not have reached the files yet.
    std::fclose(t);
    std::fclose(h);
    EXPECT_EQ(ReadText(text), ReadHost(Fixture + "/expected/sections.txt"));
    EXPECT_EQ(ReadText(html), ReadHost(Fixture + "/expected/sections.htm"));
}

} // namespace
