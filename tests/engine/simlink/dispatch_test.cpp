// What the dispatch makes of the simulator's messages: the state-block and
// payload chains, AI objects and the nested drain, collisions with the
// object of interest, assigned ids, module replies, flight-plan events.
#include "engine/state/weather.h"
#include "link_env.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>

#include "engine/missions/objects.h"
#include "engine/simlink/ids.h"
#include "engine/simlink/vars.h"
#include "engine/core/strings.h"
#include "engine/state/missions.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/world/geodesy.h"

namespace {

using namespace linktest;
using namespace SimConnectIds;

class DispatchTest : public LinkEnv {
protected:
    // Pumps with a counter of the by-type blocks of each request in front
    // of the dispatch.
    static void CountingPump(int* stateBlocks, int* weights, int* names) {
        // The callback captures nothing, so the three counters travel through its context pointer.
        struct Counts {
            int *s, *w, *n;
        } counts{stateBlocks, weights, names};
        sim::CallDispatch(SimLink.Handle, [](const sim::Recv* m, uint32_t size, void* ctx) {
            auto* c = static_cast<Counts*>(ctx);
            // The kind is checked before the cast, because only data records have a requestId at
            // that place.
            if (m->kind == sim::RecvKind::SimObjectDataByType) {
                const uint32_t request = static_cast<const sim::RecvSimObjectData*>(m)->requestId;
                if (request == ReqStateBlock) ++*c->s;
                if (request == ReqPayloadWeights) ++*c->w;
                if (request == ReqPayloadNames) ++*c->n;
            }
            // Every message is passed on after counting, so the chains under test keep running as
            // with the normal pump.
            SimConnectDispatch(m, size, nullptr);
        }, &counts);
    }
    void Connect() {
        // A failed ASSERT here leaves only this helper, not the calling test, which then goes on
        // without a connection.
        ASSERT_TRUE(StartHost());
        PlaceUser();
        CheckSimInterface(1);
        ASSERT_EQ(SimLink.SimConnectOpen, 1);
        PumpSimConnect();
    }
    static double Altitude() { return StateNumber(DatumPlaneAltitude); }
};

// A state block that is accepted leads to the request for the next one. A block at latitude or
// longitude 0 is neither copied nor followed by a request, so the stored altitude stops changing.
TEST_F(DispatchTest, ImplausibleBlockIsDroppedAndEndsTheChain) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"latitude 0", [] { sim::SetVar('A', "PLANE LATITUDE", 0, 0, "degrees"); }},
        {"longitude 0", [] { sim::SetVar('A', "PLANE LONGITUDE", 0, 0, "degrees"); }},
    };
    for (const Case& c : cases) {
        Connect();
        Frame();
        ASSERT_EQ(SimLink.StateBlockArrived, 1) << c.what;
        sim::SetVar('A', "PLANE ALTITUDE", 0, 2000, "feet");
        Frame();
        EXPECT_EQ(Altitude(), 2000) << c.what;   // the chain runs

        c.spoil();
        sim::SetVar('A', "PLANE ALTITUDE", 0, 3000, "feet");
        Frame();
        EXPECT_EQ(Altitude(), 2000) << c.what;   // not copied
        // The position is plausible again and the altitude is new. If a request were still open,
        // one of the two frames would bring 4000.
        PlaceUser(47.25, 8.5, 1, 4000);
        Frame();
        Frame();
        EXPECT_EQ(Altitude(), 2000) << c.what;   // and not asked for again

        // The chain has ended for this link, so the next case needs a new fixture. The last SetUp
        // is paired with the TearDown that the framework runs after the test.
        TearDown();
        SetUp();
    }
}

// The stand-in only sends whole bools; the simulator also sends 0.5 while
// the gear settles.
TEST_F(DispatchTest, OnlyWholeOnGroundValuesCount) {
    for (double onGround : {0.5, 2.0, -1.0, std::nan("")}) {
        Deliver(DataRecord(sim::RecvKind::SimObjectDataByType, ReqStateBlock, DefStateBlock, 1,
                           StateBytes(onGround, 47, 8, 3000)));
        EXPECT_EQ(SimLink.StateBlockArrived, 0) << onGround;
        EXPECT_EQ(Altitude(), 0) << onGround;
    }
    // The altitude differs by case, 3000 and 3001, so each accepted block can be told from the one
    // before. The 3001 that remains is the value the shortened block must leave in place.
    for (double onGround : {0.0, 1.0}) {
        Deliver(DataRecord(sim::RecvKind::SimObjectDataByType, ReqStateBlock, DefStateBlock, 1,
                           StateBytes(onGround, 47, 8, 3000 + onGround)));
        EXPECT_EQ(Altitude(), 3000 + onGround);
    }
    // A block shorter than the definition is not copied either.
    std::vector<uint8_t> cut = StateBytes(1, 47, 8, 5000);
    // Eight bytes are missing, the size of one double; everything else in the block is valid, so
    // only the length can cause its refusal.
    cut.resize(SimStateBlockSize - 8);
    Deliver(DataRecord(sim::RecvKind::SimObjectDataByType, ReqStateBlock, DefStateBlock, 1, cut));
    EXPECT_EQ(Altitude(), 3001);
}

// The simulator reports 200 stations, but the count is held at 160 both in the stored state block
// and in SimLink. Station 160, the highest one kept, must still be readable.
TEST_F(DispatchTest, StationCountIsHeldAt160) {
    Connect();
    sim::SetVar('A', "PAYLOAD STATION COUNT", 0, 200, "number");
    sim::SetVar('A', "PAYLOAD STATION WEIGHT", 160, 321, "pounds");
    sim::SetVarString('A', "PAYLOAD STATION NAME", 160, "Aft cargo");
    Frame();
    EXPECT_EQ(StateNumber(DatumPayloadStationCount), 160);
    EXPECT_EQ(SimLink.StationCount, 160);
    // The first frame brought the station count and led to the payload requests; their blocks
    // arrive with this one.
    Frame();
    // A 32-byte header and 8 bytes per weight give 32 + 8 x 160 = 1312; with 256 bytes per name it
    // is 32 + 256 x 160 = 40992.
    EXPECT_EQ(SimLink.WeightsLength, 1312);
    EXPECT_EQ(SimLink.NamesLength, 40992);
    double w = 0;
    char name[256] = "";
    GetAVar("(A:PAYLOAD STATION WEIGHT:160,pounds)", &w, nullptr, nullptr);
    GetAVar("(A:PAYLOAD STATION NAME:160,string)", nullptr, nullptr, name);
    EXPECT_EQ(w, 321);
    EXPECT_STREQ(name, "Aft cargo");
    EXPECT_EQ(CountLogged("==> ["), 0);
}

// The first non-zero station count has to start one weights chain and one names chain. A later
// change of the count must alter only what the running chains ask for, since a second chain would
// double the traffic in every frame.
TEST_F(DispatchTest, StationCountChangeStartsThePayloadChainsOnce) {
    Connect();
    sim::SetVar('A', "PAYLOAD STATION COUNT", 0, 12, "number");
    sim::SetVar('A', "PAYLOAD STATION WEIGHT", 3, 1234, "pounds");
    sim::SetVar('A', "PAYLOAD STATION WEIGHT", 14, 88, "pounds");
    int s = 0, wt = 0, nm = 0;
    sim::HostFrame(100);
    CountingPump(&s, &wt, &nm);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(wt + nm, 0);   // asked for now, answered at the next frame
    sim::HostFrame(100);
    // The counters run on from the first pump without a reset, so a 1 here means one block over
    // both frames.
    CountingPump(&s, &wt, &nm);
    EXPECT_EQ(wt, 1);
    EXPECT_EQ(nm, 1);
    // For 12 stations that is 128 bytes of weights and 3104 bytes of names.
    EXPECT_EQ(SimLink.WeightsLength, 32 + 8 * 12);
    EXPECT_EQ(SimLink.NamesLength, 32 + 256 * 12);
    double w = 0;
    GetAVar("(A:PAYLOAD STATION WEIGHT:3,pounds)", &w, nullptr, nullptr);
    EXPECT_EQ(w, 1234);

    // 12 -> 14 only redefines: still one block of each per frame.
    sim::SetVar('A', "PAYLOAD STATION COUNT", 0, 14, "number");
    // The first round brings the new count, the later ones show the chains at their steady rate. A
    // second weights chain would make wt 2 in one of them.
    for (int i = 0; i < 3; ++i) {
        s = wt = nm = 0;
        sim::HostFrame(100);
        CountingPump(&s, &wt, &nm);
        EXPECT_EQ(s, 1);
        EXPECT_EQ(wt, 1);
        EXPECT_EQ(nm, 1);
    }
    EXPECT_EQ(SimLink.StationCount, 14);
    EXPECT_EQ(SimLink.WeightsLength, 32 + 8 * 14);
    // Station 14 lay outside the first definition, so its weight proves that the new one took
    // effect.
    GetAVar("(A:PAYLOAD STATION WEIGHT:14,pounds)", &w, nullptr, nullptr);
    EXPECT_EQ(w, 88);
}

TEST_F(DispatchTest, PayloadBlockNeverCopiesMoreThanTheMessageCarries) {
    Deliver(DataRecord(sim::RecvKind::SimObjectDataByType, ReqStateBlock, DefStateBlock, 1,
                       StateBytes(1, 47, 8)));
    // The count is written into the stored block, not into a message, so no payload request goes
    // out and the record below is the only payload data.
    WriteF64(StateBlock.Bytes, StationCountOffset, 12);
    // Header and two stations only, though the state block says 12.
    std::vector<uint8_t> short_(32 + 16, 0);
    // The header repeats on-ground 1, latitude 47 and longitude 8; the weight of station 1 follows
    // directly at offset 32.
    WriteF64(short_.data(), 0, 1);
    WriteF64(short_.data(), 16, 47);
    WriteF64(short_.data(), 24, 8);
    WriteF64(short_.data(), 32, 55);
    Deliver(DataRecord(sim::RecvKind::SimObjectDataByType, ReqPayloadWeights, DefPayloadWeights, 1, short_));
    // 32 + 2 x 8 = 48 bytes came in. Trusting the count of 12 would give 128 and read 80 bytes
    // past the end of the record.
    EXPECT_EQ(SimLink.WeightsLength, 48);
    double w = 0;
    GetAVar("(A:PAYLOAD STATION WEIGHT:1,pounds)", &w, nullptr, nullptr);
    EXPECT_EQ(w, 55);
}

// The AI-object scan against the stand-in: entries by their number, the
// batch flag on the last one.
TEST_F(DispatchTest, AIObjectBatchFillsTheListByEntryNumber) {
    Connect();
    sim::ObjectInfo info;
    info.title = "Boeing 737-800";
    info.tail = "N737X";
    // The ids are kept because the simulator assigns them, and the list has to show them at the
    // matching entry numbers.
    const uint32_t a = sim::AddObject(info, 47.26, 8.51, 1500, 0, 0, 90, true, 12);
    info.title = "Fuel Truck";
    info.tail = "";
    info.kind = sim::ObjectKind::Ground;
    const uint32_t b = sim::AddObject(info, 47.255, 8.505, 1400, 0, 0, 0, true, 0);
    PumpSimConnect();
    sim::RequestDataOnSimObjectType(SimLink.Handle, ReqAIObjects, DefAIObject, 20000, sim::ObjectKind::All);
    Frame();
    EXPECT_EQ(ScgiList.BatchComplete, 1);
    EXPECT_EQ(ScgiList.OutOf, 3);   // the user aircraft first
    EXPECT_EQ(ScgiList.Entries[1].ObjectId, static_cast<int>(a));
    EXPECT_STREQ(ScgiList.Entries[1].Title, "Boeing 737-800");
    EXPECT_STREQ(ScgiList.Entries[1].AtcId, "N737X");
    EXPECT_DOUBLE_EQ(ScgiList.Entries[1].Latitude, 47.26);
    EXPECT_EQ(ScgiList.Entries[2].ObjectId, static_cast<int>(b));
    EXPECT_EQ(CountLogged("==> ["), 0);
}

// An entry that is not the last of its batch drains what is queued behind
// it inside the same call; under Prepar3D it waits for the next pump.
TEST_F(DispatchTest, NestedDrainRunsInsideTheCallExceptUnderPrepar3D) {
    // Both rounds queue the same fault and deliver the same entry. Whether the fault is logged
    // before Deliver returns shows whether the nested drain ran.
    for (int p3d : {0, 3}) {
        Connect();
        Sim.P3dVersion = p3d;
        // There is no object 999, so the request leaves an exception in the queue. TrackSimRequest
        // then enters a name for it in the request ring.
        sim::RequestDataOnSimObject(SimLink.Handle, ReqObjectData, 999, 1, sim::Period::Once);
        TrackSimRequest(0, "Queued Fault");
        std::vector<uint8_t> entry(AIObjectEntrySize, 0);
        WriteF64(entry.data(), 520, 47.3);
        WriteF64(entry.data(), 528, 8.6);
        // The last two arguments make this entry 1 of 2, so the batch stays open.
        Deliver(DataRecord(sim::RecvKind::SimObjectDataByType, ReqAIObjects, DefAIObject, 5, entry, 1, 2));
        EXPECT_EQ(ScgiList.Entries[0].ObjectId, 5);
        EXPECT_EQ(ScgiList.BatchComplete, 0);
        // With version 0 the fault is already logged at this point; with version 3 the count is
        // still 0 and only the pump below raises it to 1.
        EXPECT_EQ(CountLogged("==> ["), p3d ? 0 : 1) << p3d;
        // The mark must be down again after the call in both rounds, so that a later batch can
        // drain.
        EXPECT_EQ(SimLink.Draining, 0);
        PumpSimConnect();
        // For version 0 the count stays at 1, so the drained message isn't handled a second time.
        EXPECT_EQ(CountLogged("==> ["), 1) << p3d;
        TearDown();
        SetUp();
    }
}

// Where each adopted entry's handler ran on the stack.
std::vector<uintptr_t> AdoptionFrames;

} // namespace

// Weak, so a real adoption of the missions takes over; this one only notes
// the stack depth it was called at.
[[gnu::weak]] int AdoptSceneryObject(int, const AIObject*, double, double) {
    // The address of a local variable stands for the stack depth. It is only useful compared with
    // addresses recorded by other calls on the same stack.
    int here = 0;
    AdoptionFrames.push_back(reinterpret_cast<uintptr_t>(&here));
    return 0;
}

namespace {
// The mission log's lines, clock stamp and header left out.
std::vector<std::string> MissionLines() {
    std::vector<std::string> out;
    // If the file doesn't exist the stream fails at once and the result is an empty list, which
    // the tests use as "nothing was logged".
    std::ifstream in(win::HostPath("C:\\FSX\\Skyhollow\\Contracts\\Messages.txt"));
    std::string line;
    // The first 9 characters of a line are the clock stamp, so lines of 9 characters or fewer hold
    // no message and are skipped.
    while (std::getline(in, line))
        if (line.size() > 9 && line.find("SELECTION") == std::string::npos) out.push_back(line.substr(9));
    return out;
}
} // namespace

namespace {

// Every entry of a batch but the last asks for the rest at once; a batch of
// 1024 must not nest 1024 pumps deep.
TEST_F(DispatchTest, LongBatchDrainsWithoutNesting) {
    Connect();
    sim::ObjectInfo info;
    info.title = "Ramp Agent";
    info.kind = sim::ObjectKind::Ground;
    // Counting from 1 leaves one entry for the user aircraft, which makes the batch exactly
    // AIObjectMax long. Steps of 1e-5 degrees, about 1.1 m, keep all the objects within little
    // more than a kilometre.
    for (int i = 1; i < AIObjectMax; ++i) sim::AddObject(info, 47.25 + i * 1e-5, 8.5, 1400, 0, 0, 0, true, 0);
    PumpSimConnect();
    sim::RequestDataOnSimObjectType(SimLink.Handle, ReqAIObjects, DefAIObject, 20000, sim::ObjectKind::All);
    // Cleared directly before the frame, so that only calls from this batch are counted.
    AdoptionFrames.clear();
    Frame();
    EXPECT_EQ(ScgiList.BatchComplete, 1);
    EXPECT_EQ(ScgiList.OutOf, AIObjectMax);
    EXPECT_STREQ(ScgiList.Entries[AIObjectMax - 1].Title, "Ramp Agent");
    ASSERT_FALSE(AdoptionFrames.empty());
    if (!AdoptionFrames.empty()) {
        // One call per entry, the user aircraft's included; an entry lost while draining would
        // show up as a smaller count.
        ASSERT_EQ(AdoptionFrames.size(), static_cast<size_t>(AIObjectMax));
        // The spread between the lowest and highest address works whichever way the stack grows.
        const auto [lo, hi] = std::minmax_element(AdoptionFrames.begin(), AdoptionFrames.end());
        // Nesting 1024 pumps inside 64 KiB would leave 64 bytes for each level, far less than such
        // a call needs, so a pump per entry can't pass.
        EXPECT_LT(*hi - *lo, 64u * 1024u);   // two levels at most, never one per entry
    }
}

// One row describes a user aircraft and one object placed relative to it. Negative metres put the
// object south, a negative altDiff puts it lower.
struct Collision {
    const char* what;
    double userLat;
    double userOnGround, objectOnGround;
    double metres;       // north of the user
    double altDiff;      // object altitude above the user's
    double velocity;
    const char* atcId;
    bool collides;
};

// An object added to the world is asked for once; its data land in the
// object of interest when it is the one under watch.
TEST_F(DispatchTest, AddedObjectIsAskedForAndTracked) {
    Connect();
    // The subscription has to come before AddObject, otherwise the addition would not be reported
    // and no data would be asked for.
    EXPECT_EQ(SubscribeObjectEvents(), 1);
    sim::ObjectInfo info;
    info.title = "Airbus A320";
    info.tail = "HB-JLT";
    const uint32_t id = sim::AddObject(info, 47.26, 8.52, 1600, 0, 0, 270, false, 140);
    // Set before the data arrive, since they are only taken over for the id under watch.
    ObjectOfInterest.Id = static_cast<int>(id);
    PumpSimConnect();   // ObjectAdded
    // Position is the next free slot, so the latest request is one below it.
    const int slot = RequestRing.Position - 1;
    EXPECT_STREQ(RequestRing.Slots[slot].Name, "SimConnectRequestObjectData [ADDREMOVE]");
    EXPECT_EQ(RequestRing.Slots[slot].Value, static_cast<int>(id));
    // The request went out during the pump above; its answer comes with the next frame.
    Frame();
    EXPECT_DOUBLE_EQ(ObjectOfInterest.Latitude, 47.26);
    EXPECT_DOUBLE_EQ(ObjectOfInterest.Longitude, 8.52);
    EXPECT_DOUBLE_EQ(ObjectOfInterest.Altitude, 1600);
    EXPECT_DOUBLE_EQ(ObjectOfInterest.Heading, 270);
    EXPECT_EQ(CountLogged("==> ["), 0);
}

// The limits grow with the object's radius, 30 here. With both on the ground they are 60 in
// distance and 30 in height, so 55 and 25 collide, but 65 or a height of 31 don't. With one
// airborne they are 30 and 10: 25 and 8 collide, 5 and 11 don't. With both airborne 85 and 85
// still collide, inside 90. An object at velocity 1, or one called KRVCTL, is left out even at 10
// metres.
TEST_F(DispatchTest, CollisionWithTheObjectOfInterest) {
    // 1 degree of latitude, as the engine's great-circle distance measures it.
    const double metresPerDegree = Haversine(nullptr, 0, 0, 1, 0) * 1852.0;
    const Collision cases[] = {
        {"both on ground, inside 2 x radius", 47, 1, 1, 55, 25, 5, "N1", true},
        {"both on ground, beyond 2 x radius", 47, 1, 1, 65, 0, 5, "N1", false},
        {"both on ground, above the radius", 47, 1, 1, 20, 31, 5, "N1", false},
        {"one airborne, inside the radius", 47, 0, 1, 25, 8, 5, "N1", true},
        {"one airborne, outside the radius", 47, 0, 1, 35, 0, 5, "N1", false},
        {"one airborne, above radius / 3", 47, 0, 1, 5, 11, 5, "N1", false},
        {"both airborne, 3 x radius", 47, 0, 0, 85, 85, 5, "N1", true},
        {"standing object", 47, 1, 1, 10, 0, 1, "N1", false},
        {"mission control object", 47, 1, 1, 10, 0, 5, "KRVCTL", false},
        {"southern latitude", -33.9, 1, 1, -55, -25, 5, "N1", true},
    };
    for (const Collision& c : cases) {
        // Without the reset a collision counter of 60 would carry over into the next row and hide
        // a wrong result.
        ResetSimLinkState();
        const double userLat = c.userLat, userAlt = 1000;
        std::vector<uint8_t> block = StateBytes(c.userOnGround, userLat, 8.0, userAlt);
        // The user's position has to be stored first, because the object's distance is measured
        // from it.
        Deliver(DataRecord(sim::RecvKind::SimObjectDataByType, ReqStateBlock, DefStateBlock, 1, block));
        ObjectOfInterest.Id = 77;
        // Bytes not set below stay zero, which also terminates the two strings copied in.
        std::vector<uint8_t> e(AIObjectEntrySize, 0);
        std::strcpy(reinterpret_cast<char*>(e.data() + 288), c.atcId);
        std::strcpy(reinterpret_cast<char*>(e.data() + 320), "B738");
        WriteF64(e.data(), 512, userAlt + c.altDiff);
        // Metres become degrees with the engine's own measure, so 55 metres comes back as 55
        // within the tolerance. A negative value moves the object further south.
        WriteF64(e.data(), 520, userLat + c.metres / metresPerDegree);
        WriteF64(e.data(), 528, 8.0);
        WriteF64(e.data(), 544, c.velocity);
        WriteF64(e.data(), 552, c.objectOnGround);
        // The radius arrives as 30.7 and is stored as the whole number 30, on which the limits are
        // based.
        WriteF64(e.data(), 624, 30.7);
        Deliver(DataRecord(sim::RecvKind::SimObjectData, ReqObjectData, DefAIObject, 77, e));
        EXPECT_EQ(ObjectOfInterest.Radius, 30) << c.what;
        // Distance is tracked in every row, also where no collision follows, and has no sign.
        EXPECT_NEAR(ObjectOfInterest.Distance, std::fabs(c.metres), 1.0) << c.what;
        EXPECT_EQ(ObjectOfInterest.CollisionCounter, c.collides ? 60 : 0) << c.what;
    }
    // The count is taken over all ten rows. Four of them collide, so none may log twice and none
    // of the others may log at all.
    EXPECT_EQ(CountLogged("COLLISION DETECTED (A) with B738//N1 at "), 4);
}

TEST_F(DispatchTest, ObjectOfInterestAtLatitudeZeroOrAnotherIdIsNotTracked) {
    // Gives the engine a valid user position, so that the object records are not ignored merely
    // for lack of one.
    Deliver(DataRecord(sim::RecvKind::SimObjectDataByType, ReqStateBlock, DefStateBlock, 1, StateBytes(1, 47, 8)));
    ObjectOfInterest.Id = 77;
    std::vector<uint8_t> e(AIObjectEntrySize, 0);
    WriteF64(e.data(), 528, 8.0);
    WriteF64(e.data(), 544, 5);
    WriteF64(e.data(), 624, 30);
    // The id matches, but the latitude is still 0, which counts as no position.
    Deliver(DataRecord(sim::RecvKind::SimObjectData, ReqObjectData, DefAIObject, 77, e));
    WriteF64(e.data(), 520, 47.0);
    // Now the latitude is good and the id is wrong: 78 instead of the 77 under watch.
    Deliver(DataRecord(sim::RecvKind::SimObjectData, ReqObjectData, DefAIObject, 78, e));
    EXPECT_EQ(ObjectOfInterest.Latitude, 0.0);
    EXPECT_EQ(ObjectOfInterest.Radius, 0);
    EXPECT_EQ(ObjectOfInterest.CollisionCounter, 0);
}

// A removed mission object near the user counts as destroyed once; far,
// already destroyed or adopted scenery objects don't.
TEST_F(DispatchTest, RemovedMissionObjectIsCountedOnceWhenNear) {
    MakeDir("C:\\FSX\\Skyhollow\\Contracts");
    struct Case {
        const char* what;
        int kind;
        double nm;          // north of the user (one arc minute is one nm)
        int destroyed, adopted;
        uint32_t removedId;
        const char* line;   // nullptr: counted without a mission-log line; "": not counted
    };
    // 49.5 and 50.2 lie on either side of the 50 nm limit. Kind 0 counts as destroyed but is
    // neither friendly nor enemy, so it gets no log line. The last row removes id 901, which
    // belongs to no mission object.
    const Case cases[] = {
        {"enemy", 20, 10, 0, 0, 900, "MISSION: User Destroyed Enemy Object 'TANK 1'"},
        {"friendly", 19, 10, 0, 0, 900, "MISSION: User Destroyed Friendly Object 'TANK 1'"},
        {"kind 0", 0, 10, 0, 0, 900, nullptr},
        {"just inside 50 nm", 1, 49.5, 0, 0, 900, "MISSION: User Destroyed Friendly Object 'TANK 1'"},
        {"50 nm away", 20, 50.2, 0, 0, 900, ""},
        {"already destroyed", 20, 10, 1, 0, 900, ""},
        {"adopted scenery object", 20, 10, 0, 1, 900, ""},
        {"another simulator object", 20, 10, 0, 0, 901, ""},
    };
    // All rows share this user position, 47 north and 8 east, from which the object's distance is
    // measured.
    Deliver(DataRecord(sim::RecvKind::SimObjectDataByType, ReqStateBlock, DefStateBlock, 1, StateBytes(1, 47, 8)));
    for (const Case& c : cases) {
        ResetMissionState();
        // Removing the file lets MissionLines return only what the current row has logged.
        std::filesystem::remove(Host("C:\\FSX\\Skyhollow\\Contracts\\Messages.txt"));
        // The object sits in entry 1, so the count must be 2 for a search to reach it.
        MissionObjects.Count = 2;
        MissionObject& m = MissionObjects.Entries[1];
        m.SimObjectId = 900;
        m.Role = static_cast<int16_t>(c.kind);
        m.Destroyed = static_cast<int16_t>(c.destroyed);
        // A request id of 1 marks a scenery object that was adopted; 2000 stands for one the
        // mission spawned itself.
        m.SpawnRequestId = c.adopted ? 1 : 2000;
        std::memcpy(m.Name, "TANK 1", 6);
        // One nautical mile is a sixtieth of a degree of latitude: 10 nm north of 47 is 47.1667.
        m.Lat = 47 + c.nm / 60;
        m.Long = 8;
        MissionRun.ObjectsDestroyed = MissionRun.FriendlyKillCount = 0;

        Deliver(EventRecord(sim::RecvKind::EventObjectAddRemove, EvObjectRemoved, c.removedId));
        // The null test comes first, so a row without a log line still counts and the pointer
        // isn't read.
        const bool counts = !c.line || c.line[0];
        EXPECT_EQ(MissionRun.ObjectsDestroyed, counts ? 1 : 0) << c.what;
        ASSERT_EQ(CampaignList.Count, counts ? 1 : 0) << c.what;
        if (counts) {
            EXPECT_STREQ(CampaignList.Entries[0].Name, "TANK 1") << c.what;
        }
        EXPECT_EQ(m.Destroyed, counts ? 1 : c.destroyed) << c.what;
        // Kinds 1 to 19 are friendly. The enemy row (20) and the kind 0 row raise only the general
        // counter.
        EXPECT_EQ(MissionRun.FriendlyKillCount, counts && c.kind >= 1 && c.kind <= 19 ? 1 : 0) << c.what;
        EXPECT_EQ(MissionLines(), c.line && c.line[0] ? std::vector<std::string>{c.line} : std::vector<std::string>{})
            << c.what;
    }
    // The mission state is global, so it is cleared here for the tests that follow.
    ResetMissionState();
    MissionRun.ObjectsDestroyed = MissionRun.FriendlyKillCount = 0;
}

TEST_F(DispatchTest, CrashEndsTheMissionAndFailedSpawnGoesToTheMissionLog) {
    MakeDir("C:\\FSX\\Skyhollow\\Contracts");
    ResetMissionState();
    MissionRun.MissionActive = 1;
    MissionRun.MissionNumber = 5;
    // Pausing serves as the counter-check: it arrives as the same kind of record but must leave
    // the mission running.
    Deliver(EventRecord(sim::RecvKind::Event, EvPaused, 0));
    EXPECT_EQ(MissionRun.MissionActive, 1);
    Deliver(EventRecord(sim::RecvKind::Event, EvCrashed, 0));
    EXPECT_EQ(MissionRun.MissionActive, 0);
    const std::vector<std::string> ended = MissionLines();
    // Checked with ASSERT because back() on an empty list is undefined.
    ASSERT_FALSE(ended.empty());
    EXPECT_NE(ended.back().find("CRASHED"), std::string::npos) << ended.back();

    // The exception carries only the send id, 62. It is looked up in the request ring, and the
    // slot's value 2004 becomes the REQID of the log line.
    RequestRing.Slots[0] = {"SimConnect_AICreateNonATCAircraft", 62, 2004};
    RequestRing.Position = 1;
    Deliver(ExceptionRecord(sim::kExceptionCreateObjectFailed, 62, 1));
    // The whole list is compared, so the lines of the ended mission must no longer be in the log
    // at this point.
    EXPECT_EQ(MissionLines(), std::vector<std::string>{"MISSION: Object (REQID=2004) Spawn Failed. (exi:0) SimConnect "
                                                     "Data: Exception=22 ID=62 PARA=1"});
    MissionSim.LastSpawnException = 0;
}

TEST_F(DispatchTest, AssignedIdsGoToTheirOwners) {
    // An assigned id is routed by its request id alone, so the control object's request has to be
    // known before its answer arrives.
    MissionSim.ControlRequestId = 1999;
    Deliver(AssignedIdRecord(ReqTestObject, 501));
    EXPECT_EQ(MissionSim.TestObjectId, 501);
    Deliver(AssignedIdRecord(1999, 502));
    EXPECT_TRUE(Logged("KRVCTL:1999 ID:502"));
    EXPECT_EQ(MissionSim.ControlObjectId, 502);
    // The number logged is the distance from ReqDeIcerFirst, 3 in this case.
    Deliver(AssignedIdRecord(ReqDeIcerFirst + 3, 503));
    EXPECT_TRUE(Logged("DTN:3, ID:503"));
    Deliver(AssignedIdRecord(ReqDeIcerFirst + 4, 1));   // no object made
    EXPECT_EQ(CountLogged("DTN:4"), 0);
    // These fields outlive the test; -1 keeps a later assigned id from being taken for the control
    // object's.
    MissionSim.ControlRequestId = -1;
    MissionSim.TestObjectId = 0;
    MissionSim.ControlObjectId = 0;
}

TEST_F(DispatchTest, ModuleReplyCopiesFlagsRequestsAndValues) {
    ModuleReply r = BlankReply(MC_POLL);
    r.Flags = MR_GAUGE_LOCK | MR_MUSIC_PLAYING;
    r.Belts = 1;
    r.Smoking = 2;
    r.AlertAttendant = 3;
    r.DeviceToggle = 4;
    r.ReleaseApproved = 9;
    r.SayAgain = 5;
    // The first and last of the 256 values show that the whole array is copied.
    r.Values[0] = 1.5;
    r.Values[255] = -7;
    Deliver(ReplyRecord(r));
    EXPECT_EQ(ModuleLink.Arrived, 1);
    EXPECT_EQ(ModuleLink.PollReplies, 1);
    EXPECT_EQ(ModuleLink.Words[1], 8);
    EXPECT_EQ(ModuleLink.Words[5], MC_POLL);
    EXPECT_EQ(ModuleLink.Words[6], MR_GAUGE_LOCK | MR_MUSIC_PLAYING);
    // Derived from MR_GAUGE_LOCK in the flags. It follows each reply, so the Hello reply below,
    // which lacks the flag, clears it again.
    EXPECT_EQ(ModuleLink.LockedByOther, 1);
    EXPECT_EQ(ModuleLink.Belts, 1);
    EXPECT_EQ(ModuleLink.NoSmoking, 2);
    EXPECT_EQ(ModuleLink.AlertAttendant, 3);
    EXPECT_EQ(ModuleLink.DeviceWindow, 4);
    EXPECT_EQ(ModuleLink.SayAgain, 5);
    EXPECT_EQ(ModuleLink.Values[0], 1.5);
    EXPECT_EQ(ModuleLink.Values[255], -7);

    // A Hello reply counts as a reply, not as a poll reply.
    Deliver(ReplyRecord(BlankReply(MC_HELLO)));
    EXPECT_EQ(ModuleLink.PollReplies, 1);
    EXPECT_EQ(ModuleLink.LockedByOther, 0);

    // A short record from the peer is not read at all.
    ModuleLink.Arrived = 0;
    Record shortReply = DataRecord(sim::RecvKind::ClientData, ReqModuleReply, ModuleInputDefinition, 0,
                                   std::vector<uint8_t>(100, 0xFF));
    Deliver(shortReply);
    EXPECT_EQ(ModuleLink.Arrived, 0);
}

TEST_F(DispatchTest, VoiceChannelCountsAsPlayingUntilTheModuleSaysSo) {
    // Sending the sound on channel 1 sets the playing flag at once, before the module has
    // confirmed anything. Callers waiting for the voice to end would otherwise see silence
    // straight after starting it.
    SendModuleCommand(MC_PLAY_SOUND, 1, 0, "C:\\voice.wav");
    EXPECT_EQ(ModuleLink.Words[6] & MR_VOICE_PLAYING, MR_VOICE_PLAYING);
    // This reply lacks the flag but was made before playback began, so the pending mark keeps the
    // flag up.
    Deliver(ReplyRecord(BlankReply(MC_POLL)));   // the module hasn't started it yet
    EXPECT_EQ(ModuleLink.Words[6] & MR_VOICE_PLAYING, MR_VOICE_PLAYING);
    EXPECT_EQ(ModuleLink.VoicePlayPending, 1);
    ModuleReply playing = BlankReply(MC_POLL);
    playing.Flags = MR_VOICE_PLAYING;
    // The first reply that does report playing ends the pending state. From then on the module's
    // flag is taken as it comes, and the next blank reply means the voice has ended.
    Deliver(ReplyRecord(playing));
    EXPECT_EQ(ModuleLink.VoicePlayPending, 0);
    Deliver(ReplyRecord(BlankReply(MC_POLL)));   // and now it has finished
    EXPECT_EQ(ModuleLink.Words[6] & MR_VOICE_PLAYING, 0);
    // The music channel has no such mark.
    SendModuleCommand(MC_PLAY_SOUND, 2, 0, "C:\\music.wav");
    EXPECT_EQ(ModuleLink.VoicePlayPending, 0);
}

TEST_F(DispatchTest, WeatherObservationIsKeptOrMarkedFailed) {
    Connect();
    sim::SetMetar("LSZH", "LSZH 101150Z 24008KT 9999 FEW040 22/12 Q1018 NOSIG");
    sim::WeatherRequestObservationAtStation(SimLink.Handle, ReqWeather, "LSZH");
    PumpSimConnect();
    // The simulator answers in its own extended form of the station's report.
    EXPECT_EQ(std::string(Weather.CurrentMetar).rfind("LSZH&A", 0), 0u) << Weather.CurrentMetar;
    EXPECT_EQ(WeatherRequest.RequestDone, 1);
    EXPECT_EQ(WeatherRequest.RequestErrorFlag, 0);

    sim::WeatherRequestObservationAtStation(SimLink.Handle, ReqWeather, "EDDF");
    PumpSimConnect();
    EXPECT_EQ(WeatherRequest.RequestErrorFlag, 1);
    EXPECT_EQ(WeatherRequest.RequestError, 15);
    EXPECT_EQ(CountLogged("==> ["), 0);
}

// The saved file name is noted every time. The position is stored, and the autosave countdown
// restarted, only with a flight number set and for a file other than the simulator's "Previous
// Flight.FLT".
TEST_F(DispatchTest, FlightSaveRecordsThePositionOfACommittedFlight) {
    Deliver(DataRecord(sim::RecvKind::SimObjectDataByType, ReqStateBlock, DefStateBlock, 1, StateBytes(1, 47.5, 8.5)));
    SetStandInVar("(A:INDICATED ALTITUDE,feet)", 1432.8);
    Options.SimAutosaveFiles = 1;
    Options.SimAutosaveSeconds = 60;

    Deliver(FilenameRecord(EvFlightSaved, "C:\\Flights\\LSZH.FLT"));   // no flight committed
    EXPECT_STREQ(SimLink.SavedFlightFile, "C:\\Flights\\LSZH.FLT");
    EXPECT_EQ(SimLink.SavedLatitude, 0);

    CurrentFlight.FlightNumber = 512;
    Deliver(FilenameRecord(EvFlightSaved, "C:\\Flights\\Previous Flight.FLT"));
    EXPECT_EQ(SimLink.SavedLatitude, 0);
    Deliver(FilenameRecord(EvFlightSaved, "C:\\Flights\\LSZH.FLT"));
    // The altitude comes from the indicated altitude, not from the state block, and loses its
    // fraction: 1432.8 becomes 1432.
    EXPECT_EQ(SimLink.SavedAltitude, 1432);
    EXPECT_EQ(SimLink.SavedLatitude, 47.5);
    EXPECT_EQ(SimLink.SavedLongitude, 8.5);
    // The countdown runs in steps of 1/18 second, so 60 seconds are 1080 steps.
    EXPECT_EQ(SimLink.AutosaveCountdown, 60 * 18);
    // The flight number is global; left at 512 it would make later tests look like a committed
    // flight.
    CurrentFlight.FlightNumber = 0;
}

TEST_F(DispatchTest, PlanActivatedOutcomeByOption) {
    struct Case {
        int mode, out, loaded, stage, expected;
    };
    // Columns are mode, out, loaded, stage and the result. Mode 0 keeps the plan pending and mode
    // 3 applies it, while modes 1 and 2 depend on the other columns: mode 2 with out 0 keeps it
    // pending if a plan is loaded and ignores it if not. The stage can overrule the mode: with out
    // 1, mode 3 applies at stage 4 but ignores at 5.
    const Case cases[] = {
        {0, 0, 0, 0, PlanKeepPending}, {0, 1, 1, 4, PlanKeepPending},
        {1, 0, 0, 0, PlanApply},       {1, 1, 0, 4, PlanKeepPending},
        {2, 0, 1, 0, PlanKeepPending}, {2, 0, 0, 0, PlanIgnore},
        {2, 1, 1, 4, PlanApply},       {3, 0, 1, 0, PlanApply},
        {3, 1, 0, 4, PlanApply},       {3, 1, 0, 5, PlanIgnore},
        {1, 0, 0, 6, PlanIgnore},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanActivatedAction(c.mode, c.out, c.loaded, c.stage), c.expected)
            << c.mode << " " << c.out << " " << c.loaded << " " << c.stage;
}

TEST_F(DispatchTest, OwnPlanLoadIsNotReportedBack) {
    // Without SimConnect nothing is asked of the simulator.
    EXPECT_EQ(SimFlightPlanLoad(), 0);

    Connect();
    WriteText("C:\\FSX\\Plans\\LSZHEDDF.PLN", "[flightplan]\n");
    scpy(FlightPlan.Path, sizeof FlightPlan.Path, "C:\\FSX\\Plans\\LSZHEDDF.PLN");
    EXPECT_EQ(SimFlightPlanLoad(), 1);
    // The mark tells the engine's own load from one by the pilot. It is raised before the
    // simulator answers and lowered by the matching event, so that event is swallowed and the next
    // one is reported.
    EXPECT_EQ(SimLink.PlanOwnLoad, 1);
    PumpSimConnect();   // the simulator's FlightPlanActivated for it
    EXPECT_EQ(SimLink.PlanOwnLoad, 0);
    EXPECT_EQ(CountLogged("### SIMCONNECT_RECV_ID_EVENT_FILENAME"), 0);

    // A plan the pilot loaded in the simulator is reported and, with
    // AUTOLOAD_PLN_FROM_SIM 0, kept pending.
    Options.AutoloadPlnFromSim = 0;
    Deliver(FilenameRecord(EvFlightPlanActivated, "C:\\Plans\\EDDFLSZH.PLN"));
    EXPECT_TRUE(Logged("### SIMCONNECT_RECV_ID_EVENT_FILENAME - EVENT_PLN_ACTIVATED"));
    EXPECT_TRUE(Logged("Filename: C:\\Plans\\EDDFLSZH.PLN"));
    EXPECT_STREQ(FlightPlan.PendingPath, "C:\\Plans\\EDDFLSZH.PLN");
    // Both paths are global and would otherwise look like a loaded and a pending plan to later
    // tests.
    FlightPlan.Path[0] = FlightPlan.PendingPath[0] = '\0';
}

TEST_F(DispatchTest, SystemStateGivesTheAirPathAndUnlistedKindsAreIgnored) {
    Connect();
    sim::LoadAircraft("Cessna 172", "C:\\FSX\\SimObjects\\Airplanes\\C172\\c172.air");
    // The id is the one used for payload weights. That causes no mix-up, since a system state
    // answer arrives as a different kind of record and is told apart by its kind first.
    sim::RequestSystemState(SimLink.Handle, ReqPayloadWeights, "AircraftLoaded");
    PumpSimConnect();
    EXPECT_STREQ(SimLink.AirPath, "C:\\FSX\\SimObjects\\Airplanes\\C172\\c172.air");
    EXPECT_TRUE(Logged("AirFile from SimConnect: C:\\FSX\\SimObjects\\Airplanes\\C172\\c172.air"));

    // The simulator closing changes nothing: no reconnection is tried.
    Deliver(MakeRecord(sim::RecvKind::Quit, sizeof(sim::RecvQuit)));
    EXPECT_EQ(SimLink.SimConnectOpen, 1);
    EXPECT_EQ(SimLink.Connected, 1);
    // Records shorter than their kind are not read.
    Deliver(MakeRecord(sim::RecvKind::Exception, 16));
    Deliver(MakeRecord(sim::RecvKind::SimObjectDataByType, 30));
    EXPECT_EQ(CountLogged("==> ["), 0);
}

} // namespace
