// The object layer against the stand-in simulator: creation by kind, drops
// and their ids, request ids, the scan of objects around the aircraft,
// events sent to objects, waypoints, the gate zap, the frozen-AI list and
// adopted scenery objects.
#include "mission_env.h"

#include <cmath>
#include <cstring>

#include "engine/missions/objects.h"
#include "engine/simlink/connect.h"
#include "engine/simlink/ids.h"
#include "engine/simlink/simdata.h"
#include "engine/state/simlink.h"
#include "platform/sim/host.h"
#include "platform/sim/simconnect.h"
#include "platform/sim/world.h"

using namespace SimConnectIds;

namespace {

// Each test puts requests through the object functions and compares the program's global tables
// with what the simulated world really holds. Most of them call Connect first, send their
// requests, then run PumpSimConnect or Frame, because object ids reach the tables when the answers
// are handled and not when a request is made. Where an exact answer is needed, a hand-built record
// is delivered or a table is filled directly. The tables are global, so a test sets the counts and
// entries it relies on.
class ObjectLayerTest : public missiontest::MissionEnv {
protected:
    // The host must run and the user aircraft be placed before CheckSimInterface opens the link,
    // and the subscriptions need the open link. A failed ASSERT returns from this helper alone,
    // not from the calling test.
    void Connect(double lat = 47.25, double lon = 8.5) {
        ASSERT_TRUE(StartHost());
        PlaceUser(lat, lon);
        CheckSimInterface(1);
        ASSERT_EQ(SimLink.SimConnectOpen, 1);
        SubscribeAIEvents();   // with the waypoint definition, as at flight initialisation
        PumpSimConnect();
    }
    // The world's object created for a request id; 0 none.
    static uint32_t WorldIdOf(uint32_t request) {
        for (uint32_t id : sim::AllObjects()) {
            const sim::ObjectInfo* o = sim::FindObject(id);
            // The user aircraft is passed over, so a request id it may carry is not taken for a
            // created object.
            if (o && id != sim::kUserObjectId && o->requestId == request) return id;
        }
        return 0;
    }
    // Reads the simulated world and not the program's tables, so a check through it shows that the
    // request arrived and took effect.
    static double Var(uint32_t id, const char* name, const char* unit) {
        return sim::GetObjectVar(id, name, 0, unit);
    }
    // The request names entered in the ring from a position on.
    static std::vector<std::string> RingNames(int from) {
        std::vector<std::string> out;
        // Slots are read straight from the saved position to the current one, without wrapping
        // round, so take the position just before the calls to be checked.
        for (int i = from; i < RequestRing.Position; ++i) out.emplace_back(RequestRing.Slots[i].Name);
        return out;
    }
};

// Builds the raw data of one scanned object. The buffer starts zeroed and at most 255 title bytes
// are copied, so the title stays terminated. The offsets 520 and 528 must agree with the layout of
// DefAIObject.
std::vector<uint8_t> ObjectEntry(const char* title, double lat, double lon) {
    std::vector<uint8_t> e(AIObjectEntrySize, 0);
    std::strncpy(reinterpret_cast<char*>(e.data()), title, 255);
    WriteF64(e.data(), 520, lat);
    WriteF64(e.data(), 528, lon);
    return e;
}

} // namespace

TEST_F(ObjectLayerTest, RequestIndexIsTheObjectCreatedWithThatId) {
    MissionObjects.Count = 3;
    // The ids are 2000, 2005 and 2010, so 2010 gives index 2, while 2001 falls between two entries
    // and gives -1.
    for (int i = 0; i < 3; ++i) MissionObjects.Entries[i].SpawnRequestId = 2000 + 5 * i;
    const struct {
        int request, index;
    } cases[] = {{2000, 0}, {2010, 2}, {2001, -1}, {9000, -1}};
    for (const auto& k : cases) EXPECT_EQ(FindRequestIndex(k.request), k.index) << k.request;
    MissionObjects.Count = 0;
}

TEST_F(ObjectLayerTest, CreationByKindAnswersTheObjectId) {
    Connect();
    MissionObjects.Count = 1;
    // The single mission entry waits for request 2000, so the first jet's answer is the one that
    // fills its SimObjectId.
    MissionObjects.Entries[0].SpawnRequestId = 2000;
    SimObjects.Count = 1;
    // The name Tanker is listed here with another title, which is the title the world must show.
    // The two jets are not listed and are created as aircraft.
    scpy(SimObjects.Entries[0].Name, sizeof SimObjects.Entries[0].Name, "Tanker");
    scpy(SimObjects.Entries[0].SimObjectTitle, sizeof SimObjects.Entries[0].SimObjectTitle, "Fuel Truck");
    const int ring = RequestRing.Position;

    SimObjectCreate("Patrol Jet", 47.3, 8.5, 3000, 90, 0, 150, 2000);
    // Apart from name, longitude and id this differs from the first jet in altitude alone. The 0
    // feet put it on the ground although its flag is 0 as well.
    SimObjectCreate("Parked Jet", 47.3, 8.6, 0, 90, 0, 150, 2001);
    // Asked for at 500 feet and 30 knots, the truck still ends on the ground at 0 feet and at
    // rest.
    SimObjectCreate("Tanker", 47.3, 8.7, 500, 180, 1, 30, 2002);
    EXPECT_EQ(RingNames(ring), (std::vector<std::string>{"SimConnect_AICreateNonATCAircraft",
                                                         "SimConnect_AICreateNonATCAircraft",
                                                         "SimConnect_AICreateSimulatedObject"}));
    // The request names are in the ring as soon as the calls return, but the objects can be looked
    // up after this pump.
    PumpSimConnect();

    const uint32_t jet = WorldIdOf(2000), parked = WorldIdOf(2001), truck = WorldIdOf(2002);
    ASSERT_TRUE(jet && parked && truck);
    EXPECT_EQ(MissionObjects.Entries[0].SimObjectId, static_cast<int>(jet));
    EXPECT_EQ(sim::FindObject(jet)->tail, "SKHOBJ");
    EXPECT_EQ(sim::FindObject(jet)->kind, sim::ObjectKind::Aircraft);
    EXPECT_EQ(Var(jet, "PLANE ALTITUDE", "feet"), 3000);
    EXPECT_EQ(Var(jet, "SIM ON GROUND", "bool"), 0);
    EXPECT_EQ(Var(jet, "AIRSPEED TRUE", "knots"), 150);
    EXPECT_EQ(Var(parked, "SIM ON GROUND", "bool"), 1);
    EXPECT_EQ(sim::FindObject(truck)->title, "Fuel Truck");
    EXPECT_EQ(sim::FindObject(truck)->tail, "");
    EXPECT_EQ(Var(truck, "PLANE ALTITUDE", "feet"), 0);
    EXPECT_EQ(Var(truck, "SIM ON GROUND", "bool"), 1);
    EXPECT_EQ(Var(truck, "AIRSPEED TRUE", "knots"), 0);

    SimObjectRemove(static_cast<int>(jet));
    PumpSimConnect();
    EXPECT_FALSE(sim::ObjectExists(jet));

    // The control object has request id 1999, just below the first mission object id of 2000, and
    // its answer goes to MissionSim instead of a mission entry.
    SpawnByTitle("KRVCTL", 47.3, 8.5, 0);
    PumpSimConnect();
    EXPECT_EQ(MissionSim.ControlObjectId, static_cast<int>(WorldIdOf(ReqControlObject)));
    EXPECT_TRUE(Logged("KRVCTL:1999 ID:" + std::to_string(WorldIdOf(ReqControlObject))));
    MissionSim.ControlRequestId = -1;
    MissionSim.ControlObjectId = 0;
}

TEST_F(ObjectLayerTest, DropsTakeTheNextIdAndTheirAnswersGoToTheDropList) {
    Connect();
    // The id is returned at once, before the simulator has answered; the object id joins the
    // drop's entry during the pump.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(SimObjectDrop("Crate", 47.3, 8.5, 1500, 0, 120), 10000 + i);
    PumpSimConnect();
    ASSERT_EQ(DropList.Count, 4);
    const uint32_t fourth = WorldIdOf(10003);
    ASSERT_NE(fourth, 0u);
    EXPECT_EQ(DropList.Entries[3].RequestId, 10003);
    EXPECT_EQ(DropList.Entries[3].ObjectId, static_cast<int>(fourth));
    EXPECT_EQ(Var(fourth, "SIM ON GROUND", "bool"), 0);
    EXPECT_EQ(Var(fourth, "PLANE ALTITUDE", "feet"), 1500);

    while (DropList.Count < DropListMax) SimObjectDrop("Crate", 47.3, 8.5, 1500, 0, 120);
    // The list is full at 64 entries, which used ids 10000 to 10063, so this is 10064.
    const int next = DropList.NextRequestId;
    EXPECT_EQ(SimObjectDrop("Crate", 47.3, 8.5, 1500, 0, 120), next);   // the 65th is made, not listed
    EXPECT_EQ(DropList.Count, DropListMax);
    PumpSimConnect();
    EXPECT_NE(WorldIdOf(static_cast<uint32_t>(next)), 0u);

    // Ids stay below the de-icing trucks' range.
    DropList.NextRequestId = 10999;
    EXPECT_EQ(SimObjectDrop("Crate", 47.3, 8.5, 1500, 0, 120), 10999);
    // After 10999 the count goes back to 10000, not on to 11000. The list is still full here, so
    // an unlisted drop uses up an id too.
    EXPECT_EQ(DropList.NextRequestId, 10000);
}

TEST_F(ObjectLayerTest, MissionObjectRequestIdsStayBelowTheEffectRange) {
    EXPECT_EQ(NextObjectRequestId(), 2000);
    // Ids run from 2000 to 8999: the calls give 8998, 8999 and then 2000 again.
    ObjectLayer.NextObjectRequestId = 8998;
    EXPECT_EQ(NextObjectRequestId(), 8998);
    EXPECT_EQ(NextObjectRequestId(), 8999);
    EXPECT_EQ(NextObjectRequestId(), 2000);
    ObjectLayer.NextObjectRequestId = 9000;   // restored from elsewhere out of range
    // The stored value itself is tested, so 9000 is replaced before it is handed out.
    EXPECT_EQ(NextObjectRequestId(), 2000);
}

// An answered object without a position leaves no entry, and the count
// says how many entries are there.
TEST_F(ObjectLayerTest, ScanStoresOnlyObjectsWithAPosition) {
    Connect(0.001, 0.5);
    sim::InitPosition p;
    p.longitude = 0.5;
    // A latitude of exactly 0 is taken as no position. The user and the boat lie 0.001 degree,
    // about 111 m, to either side, so all three objects answer the scan.
    p.latitude = 0.0;
    sim::AICreateSimulatedObject(SimLink.Handle, "Buoy", p, 3);
    p.latitude = 0.002;
    sim::AICreateSimulatedObject(SimLink.Handle, "Boat", p, 4);
    PumpSimConnect();
    SimObjectList(1000, 1);
    Frame();
    EXPECT_EQ(ScgiList.BatchComplete, 1);
    // OutOf counts the answers announced and Count the entries stored. The batch is complete by
    // the answers, otherwise the skipped buoy would keep it open.
    EXPECT_EQ(ScgiList.OutOf, 3);
    ASSERT_EQ(ScgiList.Count, 2);
    EXPECT_EQ(ScgiList.Entries[0].ObjectId, static_cast<int>(sim::kUserObjectId));
    EXPECT_EQ(ScgiList.Entries[1].ObjectId, static_cast<int>(WorldIdOf(4)));
    EXPECT_EQ(FindScgi(static_cast<int>(WorldIdOf(3))), -1);

    // A new scan starts the list again; an answer longer than the list
    // fills it and no more.
    SimObjectList(1000, 1);
    EXPECT_EQ(ScgiList.Count, 0);
    // Record n carries object id 100 + n, so the last entry shows that the first answers are kept
    // and later ones dropped. The batch still completes at record 1100.
    for (uint32_t n = 1; n <= 1100; ++n)
        linktest::Deliver(linktest::DataRecord(sim::RecvKind::SimObjectDataByType, ReqAIObjects, DefAIObject,
                                               100 + n, ObjectEntry("Car", 1.0, 2.0), n, 1100));
    EXPECT_EQ(ScgiList.Count, AIObjectMax);
    EXPECT_EQ(ScgiList.Entries[AIObjectMax - 1].ObjectId, 100 + AIObjectMax);
    EXPECT_EQ(ScgiList.BatchComplete, 1);
}

TEST_F(ObjectLayerTest, ScenerySuffixesMakeGroundTargetsOnce) {
    Connect();
    // Every call is a whole scan of one record, 1 of 1, so its result is in entry 0 again.
    auto scan = [](const char* title, uint32_t id) {
        linktest::Deliver(linktest::DataRecord(sim::RecvKind::SimObjectDataByType, ReqAIObjects, DefAIObject, id,
                                               ObjectEntry(title, 47.3, 8.4), 1, 1));
    };
    scan("bunker_des", 42);
    ASSERT_EQ(MissionObjects.Count, 1);
    EXPECT_EQ(ScgiList.Entries[0].Adoption, 3);
    const MissionObject& o = MissionObjects.Entries[0];
    // The object id is padded to four digits, 42 becoming 0042. Object and mission point are tied
    // together by the shared point name.
    EXPECT_STREQ(o.Name, "FSX0042");
    EXPECT_STREQ(o.Point, "FSXPT0042");
    EXPECT_STREQ(o.Type, "GROUND");
    EXPECT_EQ(o.Role, 20);
    EXPECT_EQ(o.Odds, 100);
    EXPECT_EQ(o.SimObjectId, 42);
    EXPECT_STREQ(MissionPoints.Entries[0].Name, "FSXPT0042");
    scan("bunker_des", 42);
    // A rescan finds the object already adopted and adds no second one, yet the scan entry is
    // still marked 3.
    EXPECT_EQ(MissionObjects.Count, 1);
    EXPECT_EQ(ScgiList.Entries[0].Adoption, 3);
    scan("radar_ops", 43);
    EXPECT_EQ(ScgiList.Entries[0].Adoption, 1);
    scan("Fuel Truck", 44);
    EXPECT_EQ(ScgiList.Entries[0].Adoption, 0);
    EXPECT_EQ(MissionObjects.Count, 2);

    // An adopted object that leaves the scenery is not counted as destroyed.
    MissionRun.ObjectsDestroyed = 0;
    linktest::Deliver(linktest::EventRecord(sim::RecvKind::EventObjectAddRemove, EvObjectRemoved, 42));
    EXPECT_EQ(MissionRun.ObjectsDestroyed, 0);
}

TEST_F(ObjectLayerTest, LightsFreezeAndReleaseGoToTheObject) {
    Connect();
    ScgiList.Count = 1;
    ScgiList.Entries[0].ObjectId = 55;
    // The nav light is sent as a toggle, which would switch on a light that is off. It is
    // therefore sent when the scan shows the light on; STROBES_OFF needs no such knowledge and
    // goes even to object 56, which no scan entry describes.
    ScgiList.Entries[0].NavLight = 1;
    ScgiList.Entries[0].BeaconLight = 0;
    int ring = RequestRing.Position;
    SimObjectLightsOff(55);
    EXPECT_EQ(RingNames(ring), (std::vector<std::string>{"STROBES_OFF", "TOGGLE_NAV_LIGHTS"}));
    ring = RequestRing.Position;
    SimObjectLightsOff(56);
    EXPECT_EQ(RingNames(ring), std::vector<std::string>{"STROBES_OFF"});

    sim::InitPosition p;
    p.latitude = 47.3;
    p.longitude = 8.5;
    sim::AICreateNonATCAircraft(SimLink.Handle, "Airliner", "N1", p, 5);
    PumpSimConnect();
    const uint32_t id = WorldIdOf(5);
    SimObjectFreeze(static_cast<int>(id));
    Frame();
    EXPECT_EQ(Var(id, "IS LATITUDE LONGITUDE FREEZE ON", "bool"), 1);
    EXPECT_EQ(Var(id, "IS ALTITUDE FREEZE ON", "bool"), 1);
    SimObjectThaw(static_cast<int>(id));
    Frame();
    EXPECT_EQ(Var(id, "IS LATITUDE LONGITUDE FREEZE ON", "bool"), 0);

    // The zap moves the object to a fixed place and does not remove it, so its position can still
    // be read afterwards.
    SimObjectZap(static_cast<int>(id));
    Frame();
    EXPECT_DOUBLE_EQ(Var(id, "PLANE LATITUDE", "degrees"), 37.323029);
    EXPECT_DOUBLE_EQ(Var(id, "PLANE LONGITUDE", "degrees"), -79.969165);
    EXPECT_DOUBLE_EQ(Var(id, "PLANE ALTITUDE", "feet"), 1184);
    EXPECT_EQ(ObjectLayer.LastZappedId, static_cast<int>(id));
}

TEST_F(ObjectLayerTest, DrivenObjectFollowsTheMissionRoute) {
    Connect();
    sim::InitPosition p;
    p.latitude = 47.3;
    p.longitude = 8.5;
    p.onGround = 1;
    sim::AICreateSimulatedObject(SimLink.Handle, "Fuel Truck", p, 6);
    PumpSimConnect();
    const uint32_t id = WorldIdOf(6);
    // 100 m north, then 100 m back, at 20 knots (about 10 m a second).
    RoutePath.Count = 2;
    RoutePath.Points[0] = {47.3009, 8.5, 0, 0, 20};
    RoutePath.Points[1] = {47.3, 8.5, 0, 180, 20};
    EXPECT_EQ(SimObjectDrive(static_cast<int>(id), 1), 2);
    const auto wps = sim::ObjectWaypoints(id);
    ASSERT_EQ(wps.size(), 2u);
    // Driving marks the waypoints as on the ground; the flown route below has no such flag.
    EXPECT_EQ(wps[0].flags, sim::kWaypointSpeedRequested | sim::kWaypointOnGround);
    EXPECT_EQ(wps[0].speedKt, 20);
    EXPECT_EQ(wps[1].throttlePct, 100);

    for (int i = 0; i < 50; ++i) Frame();   // 5 s
    const double north = sim::DistanceM(47.3, 8.5, Var(id, "PLANE LATITUDE", "degrees"), 8.5);
    // 20 knots is 10.29 m/s, which gives 51.4 m in 5 s.
    EXPECT_NEAR(north, 51.4, 2.0);
    EXPECT_EQ(Var(id, "GROUND VELOCITY", "knots"), 20);

    SimObjectFreeze(static_cast<int>(id));
    // Two seconds at 20 knots would be about 20 m, so a freeze that failed would show clearly.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_NEAR(sim::DistanceM(47.3, 8.5, Var(id, "PLANE LATITUDE", "degrees"), 8.5), north, 0.01);
    SimObjectThaw(static_cast<int>(id));
    // About 149 m of the route are left and 30 s cover some 309 m, so the object has arrived,
    // stopped and has no current waypoint.
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_NEAR(Var(id, "PLANE LATITUDE", "degrees"), 47.3, 1e-9);
    EXPECT_EQ(Var(id, "GROUND VELOCITY", "knots"), 0);
    EXPECT_EQ(sim::ObjectWaypointIndex(id), -1);

    // Flown with wrap, the route starts again after its last point.
    EXPECT_EQ(SimObjectFly(static_cast<int>(id), 1), 2);
    EXPECT_EQ(sim::ObjectWaypoints(id)[1].flags, sim::kWaypointSpeedRequested | sim::kWaypointWrapToFirst);
    // The 200 m round takes about 19 s, so after 30 s an index of 0 or more means the route was
    // started again.
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_GE(sim::ObjectWaypointIndex(id), 0);
}

TEST_F(ObjectLayerTest, FrozenAIListKeepsItsOrderWhenPurged) {
    FrozenAI.Count = 3;
    FrozenAI.Entries[0] = {11, 1, 1, 0};
    FrozenAI.Entries[1] = {12, 2, 2, 1};
    FrozenAI.Entries[2] = {13, 3, 3, 0};
    PurgeFrozenAI(99);
    EXPECT_EQ(FrozenAI.Count, 3);
    // Entry 13 moves down with its position and the slot left over is cleared, so no stale id
    // stays behind the count.
    PurgeFrozenAI(12);
    ASSERT_EQ(FrozenAI.Count, 2);
    EXPECT_EQ(FrozenAI.Entries[1].ObjectId, 13);
    EXPECT_EQ(FrozenAI.Entries[1].Lat, 3);
    EXPECT_EQ(FrozenAI.Entries[2].ObjectId, 0);
    EXPECT_EQ(FindFrozenAI(13), 1);
    // The value -99 empties the whole list, while an unknown id such as 99 changes nothing.
    PurgeFrozenAI(-99);
    EXPECT_EQ(FrozenAI.Count, 0);
    EXPECT_EQ(FindFrozenAI(11), -1);
}
