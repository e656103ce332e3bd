// The MARK page's target search and marks, and the Route Builder's route
// file read back by the contract reader.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/device/display.h"
#include "engine/device/keys.h"
#include "engine/device/pages.h"
#include "engine/missions/contracts.h"
#include "engine/missions/missionpages.h"
#include "engine/missions/monitoring.h"
#include "engine/missions/objects.h"
#include "engine/state/device.h"
#include "engine/state/missionpages.h"
#include "engine/state/monitor.h"
#include "engine/state/simlink.h"
#include "engine/world/geodesy.h"
#include "mission_env.h"

namespace {

using missiontest::MissionEnv;

// Drives the MARK page and the Route Builder through their key handlers and reads the results from
// the display list, the delayed reply and the shared mission state. The fixture clears the device,
// monitor and object list and sets a stage point with a radius of 3000, around which AddObject
// places mission objects. Seen adds the simulator's view of such an object, and the target search
// joins the two by object id. The route tests go further and feed the recorded file back through
// the contract reader, so writer and reader have to agree on names, limits and format.
class MissionPagesTest : public MissionEnv {
protected:
    void SetUp() override {
        MissionEnv::SetUp();
        ResetDeviceState();
        std::memset(&Monitor, 0, sizeof Monitor);
        std::memset(&ScgiList, 0, sizeof ScgiList);
        Pages.DeviceOn = 1;
        MissionRun.MissionActive = 1;
        MissionRun.TargetLat = 47.5;
        MissionRun.TargetLon = -122.3;
        MissionRun.TargetRadius = 3000;
    }
    void TearDown() override {
        std::memset(&ScgiList, 0, sizeof ScgiList);
        ResetDeviceState();
        MissionEnv::TearDown();
    }

    // A live mission object `north` metres north of the stage point.
    static int AddObject(const char* name, int role, int simId, double north, const char* type = "GROUND") {
        // Writes into the next free entry and clears it first, so nothing from an earlier object
        // stays behind. The result is the object's index, since Count is raised after it is read.
        MissionObject& o = MissionObjects.Entries[MissionObjects.Count];
        std::memset(&o, 0, sizeof o);
        scpy(o.Name, sizeof o.Name, name);
        scpy(o.Type, sizeof o.Type, type);
        o.Role = static_cast<int16_t>(role);
        o.SimObjectId = simId;
        // Placed relative to the stage point, so TargetLat and TargetLon must be set before an
        // object is added.
        CalcDestPoint(MissionRun.TargetLat, MissionRun.TargetLon, north, 0, &o.Lat, &o.Long);
        return MissionObjects.Count++;
    }
    // Adds an entry to the simulator's object list. Without one a mission object still takes part
    // in the search, but its ground state and surface are unknown.
    static void Seen(int simId, int onGround, int surface) {
        AIObject& e = ScgiList.Entries[ScgiList.Count++];
        e.ObjectId = simId;
        e.SimOnGround = onGround;
        e.SurfaceType = surface;
    }
    // Runs the search for its range alone; the other results are optional and passed as null.
    static int Range() {
        int range = 0;
        FindFacTarget(nullptr, nullptr, nullptr, nullptr, nullptr, &range);
        return range;
    }

    // Finds a shown item by its exact text and ignores hidden ones. The pointer leads into the
    // display list, so use it before the next redraw.
    static const DisplayItem* Item(const std::string& text) {
        for (int i = 0; i < DisplayList.count; ++i)
            if (DisplayList.items[i].colour != ColourHidden && text == DisplayList.items[i].text)
                return &DisplayList.items[i];
        return nullptr;
    }
    static int ColourOf(const std::string& text) {
        const DisplayItem* it = Item(text);
        // -99 stands for a text that is not on the screen, so a missing line also fails a colour
        // check.
        return it ? it->colour : -99;
    }
    static int Key(int index) { return Pages.LskActionMap.lsk[index]; }   // 0..5 L1..L6, 6..11 R1..R6
    static void DrawMark() {
        // The screen is cleared before each draw, so a check made afterwards does not match an
        // item left from the draw before.
        ClearScreen(35);
        MarkPage();
    }
    static std::string LastScratchpadMessage() {
        const int n = Scratchpad.ScratchpadMessageIndex;
        // The index points one past the newest message, and 0 means there is none, which gives an
        // empty string.
        return n > 0 ? Scratchpad.Messages[n - 1] : "";
    }
};

// ---------------------------------------------------------------- target search

TEST_F(MissionPagesTest, DetectionRangeFollowsWhereThePrimaryTargetIs) {
    AddObject("TGT", 12, 501, 100);
    EXPECT_EQ(Range(), 5000);   // not in the object list
    struct Case {
        int onGround, surface, radius, range;
    };
    // On the ground the surface decides the range, and the stage radius of 3000 neither raises nor
    // cuts it. In the air the range is 10000 or the stage radius, whichever is larger, hence 25000
    // in the last row.
    const Case cases[] = {
        {1, 11, 3000, 800}, {1, 6, 3000, 2500}, {1, 10, 3000, 400}, {1, 4, 3000, 5000},
        {0, 0, 3000, 10000}, {0, 0, 25000, 25000},
    };
    for (const Case& c : cases) {
        // Emptied so that object 501 has one entry; otherwise the earlier case's surface would
        // still be in the list.
        ScgiList.Count = 0;
        Seen(501, c.onGround, c.surface);
        MissionRun.TargetRadius = c.radius;
        EXPECT_EQ(Range(), c.range) << "on ground " << c.onGround << " surface " << c.surface;
    }
}

// Each group holds a decoy. DEAD is nearer than TGT but destroyed, and FAR is alive but further
// away. SAM with role 24 beats the nearer GUN with role 21. SAMOUT has the highest role, 29, but
// at 4000 lies beyond the stage radius of 3000. Of the two unarmed trucks the first one is taken.
TEST_F(MissionPagesTest, SearchFindsNearestPrimaryStrongestThreatAndFirstUnarmed) {
    AddObject("FAR", 11, 500, 900);
    AddObject("TGT", 13, 501, 100);
    AddObject("DEAD", 12, 502, 10);
    MissionObjects.Entries[2].Destroyed = 1;
    AddObject("GUN", 21, 601, 200);
    AddObject("SAM", 24, 602, 300);
    AddObject("SAMOUT", 29, 603, 4000);   // outside the stage radius
    AddObject("TRK1", 20, 701, 150);
    AddObject("TRK2", 20, 702, 160);
    // Surface 4 gives a detection range of 5000, so SAMOUT at 4000 is within detection and is left
    // out by the stage radius alone.
    Seen(501, 1, 4);
    Seen(602, 1, 11);
    double lat = 0, lon = 0;
    int target = 0, threat = 0, unarmed = 0, range = 0;
    // The return value is the role of the primary target found, here 13 for TGT.
    EXPECT_EQ(FindFacTarget(&lat, &lon, &target, &threat, &unarmed, &range), 13);
    EXPECT_EQ(target, 501);
    EXPECT_DOUBLE_EQ(lat, MissionObjects.Entries[1].Lat);
    EXPECT_EQ(threat, 602);
    EXPECT_EQ(unarmed, 701);
    EXPECT_EQ(TargetMark.SmokeColour, 2);   // the threat stands in a forest

    // The search is made afresh: a threat that is gone is forgotten.
    MissionObjects.Entries[4].Destroyed = 1;
    // GUN has to go as well, or it would take SAM's place as the strongest threat left.
    MissionObjects.Entries[3].Destroyed = 1;
    FindFacTarget(nullptr, nullptr, &target, &threat, &unarmed, nullptr);
    EXPECT_EQ(threat, 0);
    // With no threat left the smoke colour changes from 2 to 4, so the colour too is worked out
    // afresh.
    EXPECT_EQ(TargetMark.SmokeColour, 4);
}

// ---------------------------------------------------------------- the page and its keys

TEST_F(MissionPagesTest, WithoutAPrimaryTargetOnlyReportAndReturnShow) {
    // An armed hostile and a friendly are both near, yet without a primary target the page offers
    // no mark for either.
    AddObject("GUN", 21, 601, 200);
    AddObject("FRIEND", 10, 801, 100);
    DrawMark();
    EXPECT_EQ(ColourOf("<REPORT"), ColourGreen);
    EXPECT_EQ(ColourOf("<RETURN"), ColourGreen);
    EXPECT_EQ(Item("MARK TARGET>"), nullptr);
    EXPECT_EQ(Item("MARK THREAT>"), nullptr);
    EXPECT_EQ(Item("MARK FRIEND>"), nullptr);
    // Index 1 is key L2 and index 5 is L6; the values are the codes handed to MarkPageKeys.
    EXPECT_EQ(Key(1), 1);
    EXPECT_EQ(Key(5), 9);

    // A report is given once: afterwards its line turns grey and its key has no action.
    TargetMark.ReportGiven = 1;
    DrawMark();
    EXPECT_EQ(ColourOf("<REPORT"), ColourGrey);
    EXPECT_EQ(Key(1), 0);
}

TEST_F(MissionPagesTest, MarkRequestRepliesAndHoldsTheKeysUntilTheMarkIsPlaced) {
    AddObject("TGT", 12, 501, 100);
    AddObject("TRK1", 20, 701, 150);
    DrawMark();
    EXPECT_NE(Item("TGT"), nullptr);
    EXPECT_EQ(ColourOf("MARK TARGET>"), ColourGreen);
    EXPECT_EQ(ColourOf("MARK THREAT>"), ColourGrey);   // no armed hostile
    EXPECT_EQ(Key(7), 2);
    EXPECT_EQ(Key(8), 0);

    MarkPageKeys(2);
    // The mark goes by the unarmed TRK1, although the page shows the primary target TGT.
    EXPECT_STREQ(DelayedReply.line1, "RED SMOKE DOWN ON TARGET TRK1");
    EXPECT_EQ(DelayedReply.action, 12);
    // The delay varies from run to run, so the test checks its bounds, 30 to 59, and not one
    // value.
    EXPECT_GE(DelayedReply.delay, 30);
    EXPECT_LE(DelayedReply.delay, 59);
    DrawMark();
    // Grey line and dead key go together: while a mark is pending, a second request cannot be made
    // from the page.
    EXPECT_EQ(ColourOf("MARK TARGET>"), ColourGrey);
    EXPECT_EQ(Key(7), 0);

    // Placing the mark is what clears the request; the redraw after it gives the key back.
    MarkTarget(1);
    EXPECT_EQ(TargetMark.MarkRequested, 0);
    DrawMark();
    EXPECT_EQ(ColourOf("MARK TARGET>"), ColourGreen);
}

// A primary target alone is not enough: there is no unarmed object, no armed hostile and no
// friendly to mark. Codes 2 and 5 ask for the target, 3 and 6 for the threat, 4 for friendlies.
// The reply must carry action 0 and leave no request, or the keys would stay held for a mark that
// never comes.
TEST_F(MissionPagesTest, RequestsWithNothingToMarkSayNotFoundAndHoldNothing) {
    AddObject("TGT", 12, 501, 100);
    struct Case {
        int code;
        const char* reply;
    };
    for (const Case& c : {Case{2, "TARGET NOT FOUND"}, Case{3, "THREAT NOT FOUND"},
                          Case{4, "NO FRIENDLIES WITHIN RANGE"}, Case{5, "TARGET NOT FOUND"},
                          Case{6, "THREAT NOT FOUND"}}) {
        MarkPageKeys(c.code);
        EXPECT_STREQ(DelayedReply.line1, c.reply) << c.code;
        EXPECT_EQ(DelayedReply.action, 0) << c.code;
        EXPECT_EQ(TargetMark.MarkRequested, 0) << c.code;
    }
}

// The request is answered as if the laser were locked, and the refusal comes when the mark is to
// be placed. Kinds 4 and 5 are the laser marks, and neither may leave an effect behind.
TEST_F(MissionPagesTest, LaserIsRefusedOnThisDeviceAndPlacesNoSmoke) {
    AddObject("TGT", 12, 501, 100);
    AddObject("GUN", 22, 601, 200);
    AddObject("TRK1", 20, 701, 150);
    MarkPageKeys(5);
    EXPECT_STREQ(DelayedReply.line1, "LASER LOCKED ON TARGET TRK1");
    EXPECT_EQ(DelayedReply.action, 15);
    MarkPageKeys(6);
    EXPECT_STREQ(DelayedReply.line1, "LASER LOCKED ON THREAT GUN");
    EXPECT_EQ(DelayedReply.action, 16);
    EXPECT_GE(DelayedReply.delay, 5);
    EXPECT_LE(DelayedReply.delay, 9);

    for (int kind : {4, 5}) {
        // Wiped before each kind, so the text and the action 0 checked below come from this call
        // and not from an earlier reply.
        std::memset(&DelayedReply, 0, sizeof DelayedReply);
        MarkTarget(kind);
        EXPECT_STREQ(DelayedReply.line1, "UNABLE TO SET LASER WITH EXTERNAL VEXU") << kind;
        EXPECT_EQ(DelayedReply.action, 0);
        EXPECT_EQ(MissionEffects.Count, 0);
    }
}

TEST_F(MissionPagesTest, StatusLinesShowAndClearWhenSelected) {
    scpy(MissionInputs.Slots[1], sizeof MissionInputs.Slots[1], "<CLEARED HOT");
    DrawMark();
    EXPECT_NE(Item("<CLEARED HOT"), nullptr);
    // Slot 1 sits on L4 with code 11, while L3 has no action. Pressing the key empties the slot,
    // which takes the line off the page.
    EXPECT_EQ(Key(3), 11);
    EXPECT_EQ(Key(2), 0);
    MarkPageKeys(11);
    EXPECT_STREQ(MissionInputs.Slots[1], "");
}

TEST_F(MissionPagesTest, SmokeGoesDownNearTheMarkedObject) {
    // Tries a throwaway effect first and skips the test if the table refuses it. The count is then
    // set back to 0 so the probe is not taken for the smoke.
    if (AddEffect("PROBE", "X", 1, 1, 1, 0) < 0) GTEST_SKIP() << "the effect table is not built";
    MissionEffects.Count = 0;
    AddObject("TGT", 12, 501, 100);
    AddObject("GUN", 22, 601, 200);
    // MarkTarget gets just a kind, so the search has to run first to supply the object to mark.
    FindFacTarget(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    MarkTarget(2);
    ASSERT_EQ(MissionEffects.Count, 1);
    const MissionEffect& e = MissionEffects.Entries[0];
    // The effect's name ends in the marked object's id, 601, which ties the smoke to the gun.
    EXPECT_STREQ(e.Name, "BRND601");
    EXPECT_STREQ(e.Title, "DEZ_Smoke_Red");
    EXPECT_EQ(e.Duration, 900);
    const MissionObject& gun = MissionObjects.Entries[1];
    // Haversine gives nautical miles, and 1852 turns them into metres. The smoke must lie beside
    // the gun: not on top of it, but within 49.5 m.
    const double metres = Haversine(nullptr, gun.Lat, gun.Long, e.Lat, e.Long) * 1852;
    EXPECT_GE(metres, 19.5);
    EXPECT_LE(metres, 49.5);
}

// ---------------------------------------------------------------- Route Builder

class RouteBuilderTest : public MissionPagesTest {
protected:
    void SetUp() override {
        MissionPagesTest::SetUp();
        // The base fixture starts with an active mission; a route is recorded here without one.
        MissionRun.MissionActive = 0;
        Monitor.AircraftLatitude = 47.25;
        Monitor.AircraftLongitude = -122.5;
        Monitor.Altitude = 1200;
        Monitor.AircraftHeadingTrue = 90.7;
        // Opened last, when the aircraft's position and heading are already in place.
        GoToPage(72);
    }
    // Stands in for typing on the keys: text and length are separate fields and have to agree.
    static void Type(const char* text) {
        scpy(Scratchpad.ScratchpadText, sizeof Scratchpad.ScratchpadText, text);
        Scratchpad.Length = static_cast<int>(std::strlen(text));
    }
    // What the Choose Object page hands over when an object is uplinked.
    static void Uplink(const char* title, const char* shortName) {
        scpy(ObjectPageInfo.SelectedTitle, sizeof ObjectPageInfo.SelectedTitle, title);
        scpy(ObjectPageInfo.SelectedShortName, sizeof ObjectPageInfo.SelectedShortName, shortName);
        // This flag turns the page from CREATE to CLOSE and allows RECORD to add points. It stays
        // set until the route is closed.
        ObjectPageInfo.RouteRecording = 1;
        GoToPage(72);
    }
    static void MoveTo(double lat, double lon, double heading) {
        Monitor.AircraftLatitude = lat;
        Monitor.AircraftLongitude = lon;
        Monitor.AircraftHeadingTrue = heading;
    }
    std::string RoutesFile() const { return ReadHost(Host("C:\\FSX\\Skyhollow\\Contracts\\Routes.cfg")); }
    // A contract whose stage holds the route file's statements.
    void ContractWithRoutes() {
        // The recorded file is copied into the airport's own folder, where the /COPY line of the
        // contract below finds it.
        WriteText("C:\\FSX\\Skyhollow\\Contracts\\KSEA\\ROUTES.CFG", RoutesFile());
        WriteContracts("KSEA", {
            "MISSION=1,OFFERED=KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=RECORDED ROUTES",
            "STAGE=1,START=$KSEA,DEST=$KSEA,END=$KSEA,TYPE=1,PAX=0,CARGO=0,TIME=0,SPECIAL=0",
            "/COPY ROUTES.CFG",
        });
    }
};

// Ten characters are the limit and eleven are refused. An empty scratchpad is no error but gives
// the name MYROUTE. A refused name must leave the page, the name and the point list as they were.
TEST_F(RouteBuilderTest, RouteNamesAreCheckedBeforeRecordingStarts) {
    struct Case {
        const char* typed;
        const char* name;   // nullptr: refused
    };
    const Case cases[] = {{"", "MYROUTE"}, {"ABCDEFGHIJ", "ABCDEFGHIJ"}, {"ABCDEFGHIJK", nullptr}};
    for (const Case& c : cases) {
        // Clears the previous case's route, so key 1 creates a new one.
        std::memset(&RouteBuilder, 0, sizeof RouteBuilder);
        RoutePath.Count = 0;
        GoToPage(72);
        Type(c.typed);
        RouteBuilderKeys(1);
        if (c.name) {
            EXPECT_STREQ(RouteBuilder.Name, c.name);
            EXPECT_EQ(Pages.PageId, 73);
            EXPECT_STREQ(Scratchpad.ScratchpadText, "");
            // Creating a route already records its first point, at the aircraft's position and
            // with a speed of 20.
            ASSERT_EQ(RoutePath.Count, 1);
            EXPECT_DOUBLE_EQ(RoutePath.Points[0].Lat, 47.25);
            EXPECT_DOUBLE_EQ(RoutePath.Points[0].Speed, 20);
        } else {
            EXPECT_EQ(LastScratchpadMessage(), "ROUTE NAME TOO LONG");
            EXPECT_EQ(Pages.PageId, 72);
            EXPECT_STREQ(RouteBuilder.Name, "");
            EXPECT_EQ(RoutePath.Count, 0);
        }
    }
}

TEST_F(RouteBuilderTest, RecordNeedsACreatedRoute) {
    RouteBuilderKeys(2);
    EXPECT_EQ(LastScratchpadMessage(), "MUST CREATE FIRST");
    EXPECT_EQ(RoutePath.Count, 0);
}

// CREATE records point 01 and the two RECORD presses add 02 and 03. The route line lists just 02
// and 03, because the object itself stands at 01. Headings lose their fraction (90.7 becomes 90,
// 180.4 becomes 180), and the altitude is written as 0 although the aircraft is at 1200.
TEST_F(RouteBuilderTest, ThreePointsAppendTheirBlockWhichTheContractReaderReadsBack) {
    // An existing file with content shows that a closed route is added at the end and replaces
    // nothing.
    WriteText("C:\\FSX\\Skyhollow\\Contracts\\Routes.cfg", "; earlier routes\n");
    Type("PATROL");
    RouteBuilderKeys(1);
    Uplink("Truck Blue", "TRUCK");
    MoveTo(47.26, -122.51, 180.4);
    RouteBuilderKeys(2);
    MoveTo(47.27, -122.52, 270);
    RouteBuilderKeys(2);
    RouteBuilderKeys(1);   // CLOSE
    EXPECT_EQ(ObjectPageInfo.RouteRecording, 0);

    // A second route of one point follows in the same file.
    Type("HOLD");
    RouteBuilderKeys(1);
    // The aircraft has not moved, so HOLD01 repeats the position of PATROL03. With one point there
    // is nothing to follow, and both the route line and the object's Route field are left out.
    Uplink("Fuel Tanker", "TANKER");
    RouteBuilderKeys(1);

    EXPECT_EQ(RoutesFile(),
              "; earlier routes\n"
              "; ---- Route 'PATROL' by RouteBuilder ----\n"
              "Point=PATROL01,Lat=47.250000,Long=-122.500000,Altitude=0,Heading=90\n"
              "Point=PATROL02,Lat=47.260000,Long=-122.510000,Altitude=0,Heading=180\n"
              "Point=PATROL03,Lat=47.270000,Long=-122.520000,Altitude=0,Heading=270\n"
              "Route=PATROL,Points=PATROL02,PATROL03,\n"
              "Object=PATROL-TRUCK,Title=Truck Blue,Type=GROUND,Point=PATROL01,Odds=100,Role=0,Route=PATROL\n"
              "; ----------- End of Route -----------\n"
              "; ---- Route 'HOLD' by RouteBuilder ----\n"
              "Point=HOLD01,Lat=47.270000,Long=-122.520000,Altitude=0,Heading=270\n"
              "Object=HOLD-TANKER,Title=Fuel Tanker,Type=GROUND,Point=HOLD01,Odds=100,Role=0\n"
              "; ----------- End of Route -----------\n");

    ContractWithRoutes();
    ASSERT_EQ(GetMission(1, 1), 1);
    // Three points of PATROL and one of HOLD; index 2 is therefore PATROL03.
    ASSERT_EQ(MissionPoints.Count, 4);
    EXPECT_STREQ(MissionPoints.Entries[2].Name, "PATROL03");
    EXPECT_NEAR(MissionPoints.Entries[2].Lat, 47.27, 1e-6);
    ASSERT_EQ(MissionRoutes.Count, 1);
    EXPECT_STREQ(MissionRoutes.Entries[0].Name, "PATROL");
    // The comma that closes the written point list must not read back as a third, empty entry.
    ASSERT_EQ(MissionRoutes.Entries[0].EntryCount, 2);
    EXPECT_STREQ(MissionRoutes.Entries[0].Entries[1], "PATROL03");
    ASSERT_EQ(MissionObjects.Count, 2);
    EXPECT_STREQ(MissionObjects.Entries[0].Name, "PATROL-TRUCK");
    EXPECT_STREQ(MissionObjects.Entries[0].Route, "PATROL");
    EXPECT_STREQ(MissionObjects.Entries[1].Route, "");
}

// The longest names and the most points the builder lets through still
// read back: the route stops at what its statement can hold, and the
// object's name is cut to a contract name.
TEST_F(RouteBuilderTest, LongestRouteItAllowsStillReadsBack) {
    for (const char* name : {"LONGNAME10", "R"}) {
        // Closing a route adds to the file, so the first name's route has to go before the second
        // is recorded.
        std::remove(Host("C:\\FSX\\Skyhollow\\Contracts\\Routes.cfg").c_str());
        ResetContractState();
        // Set again after the reset so that the offering airport is KSEA for both names.
        scpy(Contract.Offered, sizeof Contract.Offered, "KSEA");
        // LastScratchpadMessage must start out empty, because the recording loop stops at the
        // first message.
        Scratchpad.ScratchpadMessageIndex = 0;
        Type(name);
        RouteBuilderKeys(1);
        Uplink("Armoured Personnel Carrier Desert", "APC_DESERT_LONG1");
        // Starts at 1 for the point that creating the route has recorded.
        int recorded = 1;
        // The loop is meant to end with the builder's message; 300 just keeps the test finite if
        // none comes.
        for (int i = 0; i < 300 && LastScratchpadMessage().empty(); ++i) {
            MoveTo(47.25 + 0.001 * i, -122.5, 0);
            RouteBuilderKeys(2);
            // The press that brings the message added no point and is not counted.
            if (LastScratchpadMessage().empty()) ++recorded;
        }
        EXPECT_EQ(LastScratchpadMessage(), "NO MORE WAYPOINTS THIS ROUTE") << name;
        EXPECT_LE(recorded, RouteEntryMax) << name;
        RouteBuilderKeys(1);

        ContractWithRoutes();
        ASSERT_EQ(GetMission(1, 1), 1) << name;
        EXPECT_EQ(MissionPoints.Count, recorded) << name;
        ASSERT_EQ(MissionRoutes.Count, 1) << name;
        // One less than the points, since the first one is the object's start and not part of the
        // route.
        EXPECT_EQ(MissionRoutes.Entries[0].EntryCount, recorded - 1) << name;
        ASSERT_EQ(MissionObjects.Count, 1) << name;
        // Joined with the 16-character short name and a hyphen, the names would be 10 + 1 + 16 =
        // 27 and 1 + 1 + 16 = 18 characters long. Both come back cut to exactly MissionNameMax.
        EXPECT_EQ(std::strlen(MissionObjects.Entries[0].Name), static_cast<size_t>(MissionNameMax)) << name;
    }
}

TEST_F(RouteBuilderTest, UnwritableRouteFileIsReportedAndRecordingStillEnds) {
    Type("LOST");
    RouteBuilderKeys(1);
    Uplink("Truck Blue", "TRUCK");
    // Removed after the route was created, so the failure comes at the write itself. WriteRoute
    // reports it, and CLOSE must still end the recording, or the page would stay stuck in it.
    std::filesystem::remove_all(Host("C:\\FSX\\Skyhollow\\Contracts"));
    EXPECT_EQ(WriteRoute(), -1);
    RouteBuilderKeys(1);
    EXPECT_EQ(ObjectPageInfo.RouteRecording, 0);
}

TEST_F(RouteBuilderTest, PageShowsTheRecordingAndTheRecordedNoteForTwoRedraws) {
    scpy(CurrentFlight.Departure, sizeof CurrentFlight.Departure, "KSEA");
    Type("PATROL");
    RouteBuilderKeys(1);
    Uplink("Truck Blue", "TRUCK");
    EXPECT_EQ(ColourOf("<CLOSE"), ColourGreen);
    EXPECT_EQ(ColourOf("RECORD>"), ColourGreen);
    EXPECT_NE(Item("KSEA"), nullptr);
    EXPECT_NE(Item("Recording Route for:"), nullptr);
    EXPECT_NE(Item("Truck Blue"), nullptr);
    // Latitude, longitude, altitude and heading as they stand now. The altitude is the real 1200
    // here, unlike the 0 in the route file, and 90.7 again shows as 90.
    EXPECT_NE(Item("POS=47.250000/-122.500000/1200/90"), nullptr);
    RouteBuilderKeys(2);
    // The note is there after the key press and after one refresh, and the second refresh drops
    // it.
    EXPECT_NE(Item("RECORDED"), nullptr);
    RefreshPage();
    EXPECT_NE(Item("RECORDED"), nullptr);
    RefreshPage();
    EXPECT_EQ(Item("RECORDED"), nullptr);
    RouteBuilderKeys(1);
    EXPECT_EQ(ColourOf("<CREATE"), ColourGreen);
    EXPECT_EQ(ColourOf("RECORD>"), ColourGrey);
    EXPECT_EQ(Key(0), 1);
    // R1 keeps its code although RECORD is grey, so pressing it still reaches the handler, which
    // answers MUST CREATE FIRST.
    EXPECT_EQ(Key(6), 2);
    EXPECT_EQ(Key(5), 9);
}

}  // namespace
