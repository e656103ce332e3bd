// The weapons add-on's laser requests answered through L: variables.
#include "engine/missions/laser.h"
#include "engine/missions/monitoring.h"
#include "engine/state/device.h"
#include "engine/state/missionpages.h"
#include "engine/state/missions.h"
#include "engine/state/simlink.h"
#include "gauge_env.h"

namespace {

// Exercises the two ways a laser spot is answered. ReadLaserTarget takes a request and its
// position from L: variables, searches ScgiList for the nearest unit on the ground and writes the
// result back to other L: variables. MarkTarget instead aims at a mission object picked by its id,
// and MarkPage decides whether the lines for it are offered. ScgiList, MissionObjects and
// TargetMark are globals; the fixture clears only ScgiList, so the tests that use the others clear
// them themselves.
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
        // Appends at Count without a bounds check, so a test must stay within the size of Entries.
        AIObject& o = ScgiList.Entries[ScgiList.Count++];
        o.Latitude = lat;
        o.Longitude = lon;
        o.SimOnGround = onGround;
        o.Altitude = altitude;
    }
    static double L(const char* name) { return sim::GetLVar(name); }
};

TEST_F(LaserTest, NearestGroundUnitIsChosenAndTheFirstOfEqualOnes) {
    // 0.01 degrees of latitude is about 1.1 km, nearer than the 1.5 km of the next two, so a
    // search that ignored SimOnGround would pick this unit.
    Unit(47.01, -122.0, 0.0, 9000);    // airborne, nearest: never chosen
    Unit(47.0, -122.02, 1.0, 120);     // 0.02 degrees west
    // Equally far from the spot as the unit before it; the expected longitude of -122.02 shows
    // that a tie keeps the earlier entry.
    Unit(47.0, -121.98, 1.0, 340);     // as far east
    Unit(47.1, -122.0, 1.0, 50);
    EXPECT_EQ(ReadLaserTarget(), 0);
    EXPECT_EQ(L("VRSLaserUpdateReq"), 0.0);
    EXPECT_EQ(L("VRSLaserUpdateFlag"), 1.0);
    EXPECT_NEAR(L("VRSLaserLongUpdate"), -122.02, 1e-6);
    EXPECT_NEAR(L("VRSLaserLatUpdate"), 47.0, 1e-6);
    EXPECT_EQ(L("VRSLaserAltUpdate"), 120.0);
    // In metres: 0.02 degrees is 1.2 nautical miles at the equator, times cos 47 (0.682) gives
    // 0.82, or roughly 1517 m. The heading runs from the spot to the unit, so west is 270.
    EXPECT_NEAR(L("LaserDistance"), 1517.0, 2.0);   // 0.02 degrees of longitude at 47 N
    EXPECT_NEAR(L("LaserHeading"), 270.0, 0.1);
}

TEST_F(LaserTest, WithNoUnitOnTheGroundTheDistanceIsWrittenAndNoUpdateFlagged) {
    Unit(47.01, -122.0, 0.0, 9000);
    Unit(47.02, -122.0, 0.5, 10);     // settling, not on the ground
    ReadLaserTarget();
    // With no candidate the distance and heading get these two fixed values, while the flag and
    // the position keep the marker.
    EXPECT_EQ(L("LaserDistance"), 999999.0);
    EXPECT_EQ(L("LaserHeading"), -1.0);
    EXPECT_EQ(L("VRSLaserUpdateFlag"), -7.0);
    EXPECT_EQ(L("VRSLaserLatUpdate"), -7.0);
}

TEST_F(LaserTest, NoRequestNoObjectsOrASpotAtZeroLeaveEverythingButTheRequest) {
    // A unit that would be chosen stands ready, so in the first two cases it is the request or the
    // spot that stops the answer.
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
    // Hides the unit by the count alone; its entry stays in the array.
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
    // Links the mark to the object: MarkTarget has to find the entry whose SimObjectId is 55 and
    // take its position.
    TargetMark.UnarmedId = 55;
    MarkTarget(4);
    EXPECT_EQ(L("VRSLaserUpdateFlag"), 1.0);
    EXPECT_NEAR(L("VRSLaserLatUpdate"), 47.25, 1e-6);
    EXPECT_NEAR(L("VRSLaserLongUpdate"), -121.5, 1e-6);
    EXPECT_EQ(L("VRSLaserAltUpdate"), 812.0);

    // A unit south of the equator (latitude not above 0) is not aimed at.
    sim::SetLVar("VRSLaserUpdateFlag", -7.0);
    // The id still matches, so the latitude is the only thing that can hold back the flag.
    o.Lat = -3.0;
    MarkTarget(4);
    EXPECT_EQ(L("VRSLaserUpdateFlag"), -7.0);
    std::memset(&MissionObjects, 0, sizeof MissionObjects);
}

// The MARK page offers the two laser lines only where the FAC search finds
// a primary role above 12, and only what can be lased is live.
TEST_F(LaserTest, MarkPageOffersTheLaseLinesGreyWhereNothingCanBeLased) {
    std::memset(&MissionObjects, 0, sizeof MissionObjects);
    std::memset(&TargetMark, 0, sizeof TargetMark);
    std::memset(&MissionRun, 0, sizeof MissionRun);
    // The target lies exactly where both objects stand, so distance plays no part in whether they
    // are found.
    MissionRun.TargetLat = 47.0;
    MissionRun.TargetLon = -122.0;
    MissionRun.TargetRadius = 1000;
    const auto object = [](int i, int role, int simId, const char* name) {
        MissionObject& o = MissionObjects.Entries[i];
        o.Lat = 47.0;
        o.Long = -122.0;
        o.Role = static_cast<int16_t>(role);
        o.SimObjectId = simId;
        scpy(o.Name, sizeof o.Name, name);
        strcpy(o.Type, "GROUND");
    };
    object(0, 13, 10, "CONVOY");
    object(1, 20, 20, "TRUCK");   // unarmed: the target to lase; no threat
    MissionObjects.Count = 2;
    // The item on an LSK's row, right-aligned, or null.
    const auto line = [](int row) -> const DisplayItem* {
        // Mode -2 is right alignment; the check keeps a left or centred item on the same row from
        // being returned.
        for (int i = 0; i < DisplayList.count; ++i)
            if (DisplayList.items[i].row == row && DisplayList.items[i].mode == -2) return &DisplayList.items[i];
        return nullptr;
    };
    const struct {
        const char* what;
        int role, markRequested;
        bool lines;
        int targetColour, targetAction;
    } cases[] = {
        {"a target to lase", 13, 0, true, 0, 5},
        {"a marking in progress", 13, 1, true, 4, 0},
        {"a primary role of 12", 12, 0, false, 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        MissionObjects.Entries[0].Role = static_cast<int16_t>(k.role);
        TargetMark.MarkRequested = k.markRequested;
        // Empties the list so that line() cannot find an item left by the case before.
        DisplayList.count = 0;
        MarkPage();
        // Rows 10 and 12 belong to the fifth and sixth right-hand keys, whose actions are lsk[10]
        // and lsk[11].
        const DisplayItem* r5 = line(10);
        const DisplayItem* r6 = line(12);
        if (!k.lines) {
            EXPECT_EQ(r5, nullptr);
            EXPECT_EQ(r6, nullptr);
            EXPECT_EQ(Pages.LskActionMap.lsk[10], 0);
            continue;
        }
        ASSERT_NE(r5, nullptr);
        ASSERT_NE(r6, nullptr);
        EXPECT_STREQ(r5->text, "LASE TARGET>");
        // Colour 0 with action 5 is a live line; colour 4 is the grey one, and its key has action
        // 0 so that pressing it does nothing.
        EXPECT_EQ(r5->colour, k.targetColour);
        EXPECT_EQ(Pages.LskActionMap.lsk[10], k.targetAction);
        EXPECT_STREQ(r6->text, "LASE THREAT>");
        EXPECT_EQ(r6->colour, 4) << "no threat is known";
        EXPECT_EQ(Pages.LskActionMap.lsk[11], 0);
    }
    // The fixture's TearDown does not touch these, so they are cleared here for the tests that
    // follow.
    std::memset(&MissionObjects, 0, sizeof MissionObjects);
    std::memset(&TargetMark, 0, sizeof TargetMark);
    std::memset(&MissionRun, 0, sizeof MissionRun);
    DisplayList.count = 0;
}

} // namespace
