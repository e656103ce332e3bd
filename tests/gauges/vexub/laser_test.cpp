// The weapons add-on's laser requests answered through L: variables.
#include "engine/missions/laser.h"
#include "engine/missions/monitoring.h"
#include "engine/state/missionpages.h"
#include "engine/state/missions.h"
#include "engine/state/simlink.h"
#include "gauge_env.h"

namespace {

class LaserTest : public GaugeEnv {
protected:
    void SetUp() override {
        GaugeEnv::SetUp();
        std::memset(&ScgiList, 0, sizeof ScgiList);
        for (const char* v : {"VRSLaserUpdateReq", "VRSLaserLat", "VRSLaserLong", "VRSLaserUpdateFlag",
                              "VRSLaserLatUpdate", "VRSLaserLongUpdate", "VRSLaserAltUpdate", "LaserDistance",
                              "LaserHeading"})
            sim::SetLVar(v, -7.0);
        sim::SetLVar("VRSLaserUpdateReq", 1.0);
        sim::SetLVar("VRSLaserLat", 47.0);
        sim::SetLVar("VRSLaserLong", -122.0);
    }
    void TearDown() override {
        std::memset(&ScgiList, 0, sizeof ScgiList);
        GaugeEnv::TearDown();
    }
    void Unit(double lat, double lon, double onGround, double altitude) {
        AIObject& o = ScgiList.Entries[ScgiList.Count++];
        o.Latitude = lat;
        o.Longitude = lon;
        o.SimOnGround = onGround;
        o.Altitude = altitude;
    }
    static double L(const char* name) { return sim::GetLVar(name); }
};

TEST_F(LaserTest, NearestGroundUnitIsChosenAndTheFirstOfEqualOnes) {
    Unit(47.01, -122.0, 0.0, 9000);    // airborne, nearest: never chosen
    Unit(47.0, -122.02, 1.0, 120);     // 0.02 degrees west
    Unit(47.0, -121.98, 1.0, 340);     // as far east
    Unit(47.1, -122.0, 1.0, 50);
    EXPECT_EQ(ReadLaserTarget(), 0);
    EXPECT_EQ(L("VRSLaserUpdateReq"), 0.0);
    EXPECT_EQ(L("VRSLaserUpdateFlag"), 1.0);
    EXPECT_NEAR(L("VRSLaserLongUpdate"), -122.02, 1e-6);
    EXPECT_NEAR(L("VRSLaserLatUpdate"), 47.0, 1e-6);
    EXPECT_EQ(L("VRSLaserAltUpdate"), 120.0);
    EXPECT_NEAR(L("LaserDistance"), 1517.0, 2.0);   // 0.02 degrees of longitude at 47 N
    EXPECT_NEAR(L("LaserHeading"), 270.0, 0.1);
}

TEST_F(LaserTest, WithNoUnitOnTheGroundTheDistanceIsWrittenAndNoUpdateFlagged) {
    Unit(47.01, -122.0, 0.0, 9000);
    Unit(47.02, -122.0, 0.5, 10);     // settling, not on the ground
    ReadLaserTarget();
    EXPECT_EQ(L("LaserDistance"), 999999.0);
    EXPECT_EQ(L("LaserHeading"), -1.0);
    EXPECT_EQ(L("VRSLaserUpdateFlag"), -7.0);
    EXPECT_EQ(L("VRSLaserLatUpdate"), -7.0);
}

TEST_F(LaserTest, NoRequestNoObjectsOrASpotAtZeroLeaveEverythingButTheRequest) {
    Unit(47.0, -122.02, 1.0, 120);
    sim::SetLVar("VRSLaserUpdateReq", 0.0);
    ReadLaserTarget();
    EXPECT_EQ(L("LaserDistance"), -7.0);

    sim::SetLVar("VRSLaserUpdateReq", 1.0);
    sim::SetLVar("VRSLaserLat", 0.0);
    ReadLaserTarget();
    EXPECT_EQ(L("VRSLaserUpdateReq"), 0.0);   // acknowledged
    EXPECT_EQ(L("LaserDistance"), -7.0);

    sim::SetLVar("VRSLaserUpdateReq", 1.0);
    sim::SetLVar("VRSLaserLat", 47.0);
    ScgiList.Count = 0;
    ReadLaserTarget();
    EXPECT_EQ(L("VRSLaserUpdateReq"), 0.0);
    EXPECT_EQ(L("LaserDistance"), -7.0);
}

} // namespace

namespace {

TEST_F(LaserTest, LaseModesAimTheLaserAtTheUnitInsteadOfRefusing) {
    std::memset(&MissionObjects, 0, sizeof MissionObjects);
    std::memset(&TargetMark, 0, sizeof TargetMark);
    MissionObject& o = MissionObjects.Entries[0];
    o.Lat = 47.25;
    o.Long = -121.5;
    o.Altitude = 812;
    o.SimObjectId = 55;
    MissionObjects.Count = 1;
    TargetMark.UnarmedId = 55;
    MarkTarget(4);
    EXPECT_EQ(L("VRSLaserUpdateFlag"), 1.0);
    EXPECT_NEAR(L("VRSLaserLatUpdate"), 47.25, 1e-6);
    EXPECT_NEAR(L("VRSLaserLongUpdate"), -121.5, 1e-6);
    EXPECT_EQ(L("VRSLaserAltUpdate"), 812.0);

    // A unit south of the equator (latitude not above 0) is not aimed at.
    sim::SetLVar("VRSLaserUpdateFlag", -7.0);
    o.Lat = -3.0;
    MarkTarget(4);
    EXPECT_EQ(L("VRSLaserUpdateFlag"), -7.0);
    std::memset(&MissionObjects, 0, sizeof MissionObjects);
}

} // namespace
