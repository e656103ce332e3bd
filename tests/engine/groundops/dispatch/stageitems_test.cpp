// A contract stage's own items stand in for the catalogue for one build.
#include "dispatch_env.h"

#include <set>
#include <string>

#include "engine/simlink/vars.h"
#include "engine/state/missions.h"

namespace {

// Reads a three-line catalogue file, sets two stage items beside it, and checks that cargo and
// passenger builds take their manifest lines from the stage items alone. SetUp leaves StageItems
// filled for the test body, which resets the dispatch state before each build and reads the
// catalogue again after it. StageItems outlives the fixture, so TearDown zeroes its count before
// the base class cleans up.
class StageItemsTest : public DispatchEnv {
protected:
    void SetUp() override {
        DispatchEnv::SetUp();
        SetStandInVar("(A:PLANE LATITUDE,degrees)", 40.0);
        SetStandInVar("(A:PLANE LONGITUDE,degrees)", -75.0);
        // The map type already matches, so the build loads no map file.
        std::strcpy(MapLookup.LastMapType, "B737");
        WriteText("C:\\FSX\\Skyhollow\\Config\\Items.cfg",
                  "170,0,0-4,0,PAX,,Passenger,0\n20-40,0,0-4,0,Bag,s,Baggage,0\n50-400,900,0-4,0,Crate,s,Commercial "
                  "Cargo,0\n");
        ASSERT_EQ(LoadItems(), 1);
        StageItems = {};
        StageItems.Items[0] = {40, 60, 0, "Cage", "s", "Live Animals"};
        StageItems.Items[1] = {500, 900, 0, "Pallet", "s", "Relief Supplies"};
        StageItems.Count = 2;
    }
    void TearDown() override {
        StageItems.Count = 0;
        DispatchEnv::TearDown();
    }
};

} // namespace

TEST_F(StageItemsTest, AStageOfTwoItemsBooksAManifestOfExactlyThose) {
    const int fileItems = ManifestItems.Count;
    for (int flightType : {FLIGHT_TYPE_CARGO, FLIGHT_TYPE_PAX}) {
        for (unsigned seed = 1; seed <= 5; ++seed) {
            ResetDispatchState();
            FlightType = flightType;
            Plan.PaxCount = 0;
            Plan.PlannedPayload = 3000;
            // A fixed seed makes a failing draw repeatable, and the failure text names it.
            win::Srand(seed);
            ASSERT_EQ(BMa(0), 1);
            std::set<std::string> seen;
            for (int i = 0; i < Manifest.LineCount[0]; ++i) seen.insert(Manifest.Lines[0][i].Description);
            // Without this check an empty manifest would pass the loop below.
            EXPECT_FALSE(seen.empty());
            for (const std::string& d : seen)
                EXPECT_TRUE(d == "Live Animals" || d == "Relief Supplies") << d << " seed " << seed;
            // The file's catalogue is back for the next build.
            EXPECT_EQ(ManifestItems.Count, fileItems);
            ASSERT_EQ(LoadItems(), 1);
        }
    }
}
