/*
 * Checks the program's simulator client from two sides. Some tests build raw messages and pass
 * them straight to CombatDispatch, which gives control over lengths, flags and exception codes.
 * Others open a real connection to the in-process host and step frames, so that definitions,
 * requests and answers have to agree with each other. The last test reads the program's connection
 * through its own collector, Collect, in place of CombatDispatch, to inspect the blocks before the
 * program acts on them. Results are read from the global SimClient and Packets and from the
 * program's log.
 */
#include "program_env.h"

#include <memory>

#include "platform/sim/server.h"

namespace {

using namespace kvx;

class SimClientTest : public ProgramEnv {
protected:
    // A user state answer as the simulator sends it.
    std::vector<uint8_t> UserRecord(double onGround, double lat, double lon) {
        // Zero filled, so fields not set below read as 0 and the title copied without its
        // terminator still ends properly.
        std::vector<uint8_t> b(sim::kSimObjectDataHeader + UserStateSize, 0);
        auto* d = reinterpret_cast<sim::RecvSimObjectData*>(b.data());
        d->size = static_cast<uint32_t>(b.size());
        d->version = 1;
        d->kind = sim::RecvKind::SimObjectData;
        d->requestId = ReqUserState;
        d->objectId = 1;
        d->entryNumber = d->outOf = 1;
        // The first four numbers of the block: the ground flag, 1500, latitude and longitude,
        // which makes latitude index 2.
        const double first[4] = {onGround, 1500, lat, lon};
        std::memcpy(b.data() + sim::kSimObjectDataHeader, first, sizeof first);
        // The block starts with 15 doubles, followed by texts of 256 bytes. TITLE is the fifth
        // text, at 15*8 + 4*256 = 1144 bytes into the data.
        std::memcpy(b.data() + sim::kSimObjectDataHeader + 15 * 8 + 4 * 256, "Test Jet", 8);   // TITLE
        const double gear = 1;
        // Numbers resume after the fifth text. The gear value is 52 doubles further on, at 120 +
        // 1280 + 416 = 1816 bytes into the data.
        std::memcpy(b.data() + sim::kSimObjectDataHeader + 15 * 8 + 5 * 256 + 52 * 8, &gear, 8);
        return b;
    }
    // Calls the handler directly, so no connection has to be open.
    void Deliver(const std::vector<uint8_t>& b) {
        CombatDispatch(reinterpret_cast<const sim::Recv*>(b.data()), static_cast<uint32_t>(b.size()), nullptr);
    }
};

TEST_F(SimClientTest, UserStateNeedsAClearGroundFlagAndAPosition) {
    struct Case {
        double onGround, lat, lon;
        bool taken;
    };
    // A ground flag of 0.5 or 2 is neither on nor off, and a latitude or longitude of exactly 0
    // counts as no position; each of these alone rejects the block. The accepted case stands last
    // because the checks after the loop read the state it leaves.
    const Case cases[] = {
        {0.5, 47.4, -122.3, false}, {1, 0, -122.3, false}, {0, 47.4, 0, false}, {2, 47.4, -122.3, false},
        {1, 47.4, -122.3, true},
    };
    for (const Case& k : cases) {
        // Without the reset, a block taken in an earlier case would leave userStateReceived set
        // for the next.
        ResetSimClient();
        Deliver(UserRecord(k.onGround, k.lat, k.lon));
        EXPECT_EQ(SimClient.userStateReceived == 1, k.taken) << k.onGround << " " << k.lat << " " << k.lon;
    }
    EXPECT_DOUBLE_EQ(SimClient.user.numbers[2], 47.4);
    bool text = false;
    // The returned index belongs to the texts array when the flag comes back true, and to the
    // numbers array when it is false.
    const int title = FindUserStateVar("TITLE", &text);
    ASSERT_TRUE(text);
    EXPECT_STREQ(SimClient.user.texts[title], "Test Jet");
    const int gear = FindUserStateVar("GEAR POSITION:1", &text);
    EXPECT_FALSE(text);
    EXPECT_EQ(SimClient.user.numbers[gear], 1.0);
    EXPECT_EQ(FindUserStateVar("PAYLOAD STATION WEIGHT:32", &text), 104);
    // A short block is not taken.
    ResetSimClient();
    std::vector<uint8_t> b = UserRecord(1, 47.4, -122.3);
    // Only the length argument is one byte short; the size field inside the message still gives
    // the full length.
    CombatDispatch(reinterpret_cast<const sim::Recv*>(b.data()), static_cast<uint32_t>(b.size() - 1), nullptr);
    EXPECT_EQ(SimClient.userStateReceived, 0);
}

// The units the simulator is asked for: the user block's time datums and
// the move definition, as the simulator records the program's definitions.
TEST_F(SimClientTest, DefinitionsCarryTheirUnits) {
    OpenSimConnect();
    ASSERT_EQ(SimClient.open, 1);
    DefineAiData();
    std::shared_ptr<sim::detail::Conn> kvix;
    for (const auto& conn : sim::detail::Conns())
        if (conn->name == "KVIX") kvix = conn;
    ASSERT_NE(kvix, nullptr);
    auto unitOf = [&](uint32_t def, const std::string& name) -> std::string {
        for (const sim::detail::Datum& d : kvix->defs[def].datums)
            if (d.name == name) return d.unit;
        // No datum of that name: the comparison then fails with a readable value.
        return "(none)";
    };
    const std::pair<const char*, const char*> time[] = {
        {"LOCAL TIME", "seconds"},     {"ABSOLUTE TIME", "seconds"},  {"TIME OF DAY", "enum"},
        {"LOCAL DAY OF WEEK", "enum"}, {"ZULU YEAR", "number"},       {"ZULU DAY OF YEAR", "number"},
        {"ZULU TIME", "number"},       {"SIMULATION RATE", "number"}, {"CRASH SEQUENCE", "enum"},
    };
    for (const auto& u : time) EXPECT_EQ(unitOf(DefUserState, u.first), u.second) << u.first;
    // The datum sizes must add up to the block the program expects, since a shorter answer is not
    // taken.
    EXPECT_EQ(kvix->defs[DefUserState].size, static_cast<uint32_t>(UserStateSize));
    EXPECT_EQ(unitOf(DefMove, "PLANE ALTITUDE"), "feet");
    EXPECT_EQ(unitOf(DefMove, "PLANE LATITUDE"), "degree");
    EXPECT_EQ(unitOf(DefMove, "PLANE LONGITUDE"), "degree");
}

TEST_F(SimClientTest, ExceptionsAreReportedByTheirCallsLabel) {
    OpenSimConnect();
    ASSERT_EQ(SimClient.open, 1);
    // Builds an exception for a given packet id and code. The fixed index 2 is what the log lines
    // below show as PARA=2.
    auto exceptionFor = [](uint32_t sendId, uint32_t code) {
        sim::RecvException e{};
        e.size = sizeof e;
        e.version = 1;
        e.kind = sim::RecvKind::Exception;
        e.exception = code;
        e.sendId = sendId;
        e.index = 2;
        CombatDispatch(&e, sizeof e, nullptr);
    };
    KorivOptions.logSimConnect = 1;
    // A real request precedes each RecordPacket, which is given a label but no packet id. The ids
    // are then read back from the ring.
    sim::RequestSystemState(SimClient.handle, 90, "Sim");
    RecordPacket(1, "AIRemoveObject (Effect)");
    // The newest entry sits just before next; adding PacketRingSize - 1 wraps correctly when next
    // is 0.
    const uint32_t effect = Packets.entries[(Packets.next + PacketRingSize - 1) % PacketRingSize].packetId;
    sim::RequestSystemState(SimClient.handle, 91, "Sim");
    RecordPacket(0, "AICreateSimulatedObject (Spawn Tank)");
    const uint32_t spawn = Packets.entries[(Packets.next + PacketRingSize - 1) % PacketRingSize].packetId;
    // Four exceptions, two reports. Code 3 for the effect removal and code 15 for the spawn are
    // left out, while code 22 for the spawn is logged. Code 3 is not silenced as such: with an id
    // that is not in the ring it is logged as [Not Found].
    exceptionFor(effect, 3);
    exceptionFor(spawn, 15);
    exceptionFor(spawn, 22);
    exceptionFor(999999, 3);
    const std::vector<std::string> log = ProgramLog();
    int reports = 0;
    for (const std::string& l : log)
        if (l.rfind("==> SimConnect Exception=", 0) == 0) ++reports;
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(Count(log, "==> SimConnect Exception=22, ID=" + std::to_string(spawn) +
                             ", PARA=2 (AICreateSimulatedObject (Spawn Tank))"),
              1);
    EXPECT_EQ(Count(log, "==> SimConnect Exception=3, ID=999999, PARA=2 ([Not Found])"), 1);
    EXPECT_EQ(Count(log, "AIRemoveObject (Effect) ID=" + std::to_string(effect) + " DATA=1"), 1);

    // Per-object data requests go into the ring only with LOGSIMCONNECT 2.
    const int held = Packets.count;
    RecordPacket(0, "RequestDataOnSimObject (Track)");
    EXPECT_EQ(Packets.count, held);
    KorivOptions.logSimConnect = 2;
    RecordPacket(0, "RequestDataOnSimObject (Track)");
    EXPECT_EQ(Packets.count, held + 1);
    KorivOptions.logSimConnect = 0;
    // The same exception was logged at level 1, so the count staying at 2 shows that level 0
    // silences it.
    exceptionFor(spawn, 22);
    int after = 0;
    for (const std::string& l : ProgramLog())
        if (l.rfind("==> SimConnect Exception=", 0) == 0) ++after;
    EXPECT_EQ(after, 2);
}

TEST_F(SimClientTest, TheSimulatorAnswersTheWholeUserBlock) {
    // Exceptions are written to the log only with this on; at 0 the checks for their absence would
    // pass without proving anything.
    KorivOptions.logSimConnect = 1;
    // Position and aircraft are set before connecting, and the coordinates are nonzero because a
    // zero one would make the program refuse the block.
    sim::SetObjectPosition(sim::kUserObjectId, 47.45, -122.31, 430, 180);
    sim::LoadAircraft("Test Jet", "C:\\FSX\\SimObjects\\Airplanes\\TestJet\\aircraft.cfg");
    OpenSimConnect();
    ASSERT_EQ(SimClient.open, 1);
    MapInputEvents();
    for (int i = 0; i < 3; ++i) {
        sim::HostFrame(16);
        Pump();
    }
    EXPECT_EQ(SimClient.userStateReceived, 1);
    for (const std::string& l : ProgramLog()) EXPECT_EQ(l.find("==> SimConnect Exception"), std::string::npos) << l;
    bool text = false;
    EXPECT_NE(SimClient.user.numbers[FindUserStateVar("PLANE LATITUDE", &text)], 0.0);
    EXPECT_STREQ(SimClient.user.texts[FindUserStateVar("TITLE", &text)], "Test Jet");
    EXPECT_NE(SimClient.user.numbers[FindUserStateVar("ZULU YEAR", &text)], 0.0);
    DefineAiData();
    // More frames after DefineAiData, so that an exception caused by those definitions would also
    // show up in the log.
    for (int i = 0; i < 2; ++i) {
        sim::HostFrame(16);
        Pump();
    }
    for (const std::string& l : ProgramLog()) EXPECT_EQ(l.find("==> SimConnect Exception"), std::string::npos) << l;
    EXPECT_EQ(Count(ProgramLog(), "AirFile from SimConnect: C:\\FSX\\SimObjects\\Airplanes\\TestJet\\aircraft.cfg"), 1);
    // The folder that directly holds aircraft.cfg, taken from the path logged above.
    EXPECT_STREQ(SimClient.airFolderName, "TestJet");
}

} // namespace

namespace {

using namespace kvx;

// What Collect gathers across dispatch calls; it keeps adding, so the counts in the test cover the
// frames so far.
struct Seen {
    std::vector<AiObjectBlock> list;
    std::vector<size_t> listSizes;
    std::vector<std::pair<uint32_t, uint32_t>> assigned;   // request id, object id
    std::vector<ObjectBlock> objects;
};

void Collect(const sim::Recv* msg, uint32_t size, void* ctx) {
    auto* s = static_cast<Seen*>(ctx);
    if (msg->kind == sim::RecvKind::SimObjectDataByType) {
        auto* d = static_cast<const sim::RecvSimObjectData*>(msg);
        AiObjectBlock b;
        // Recorded before the request id and the decoding are checked, so a block that cannot be
        // read still shows its size.
        s->listSizes.push_back(size - sim::kSimObjectDataHeader);
        if (d->requestId == ReqAiList && ReadAiObjectBlock(d->data, size - sim::kSimObjectDataHeader, &b))
            s->list.push_back(b);
    } else if (msg->kind == sim::RecvKind::AssignedObjectId) {
        auto* a = static_cast<const sim::RecvAssignedObjectId*>(msg);
        s->assigned.emplace_back(a->requestId, a->objectId);
    } else if (msg->kind == sim::RecvKind::SimObjectData) {
        auto* d = static_cast<const sim::RecvSimObjectData*>(msg);
        ObjectBlock b;
        if (d->requestId == ReqOneObject && ReadObjectBlock(d->data, size - sim::kSimObjectDataHeader, &b))
            s->objects.push_back(b);
    }
}

// The simulator's side of a combat run: the armed vehicles a scenario
// placed, in the AI list as the program defines it; a projectile created
// under its request id, moved, answered once and removed.
TEST_F(SimClientTest, VehiclesProjectilesAndEffectsAsTheSimulatorAnswersThem) {
    sim::SetObjectPosition(sim::kUserObjectId, 47.45, -122.31, 3000, 180);
    sim::ObjectInfo tank;
    tank.kind = sim::ObjectKind::Ground;
    tank.title = "ZSU-23-4 Shilka";
    const uint32_t tankId = sim::AddObject(tank, 47.46, -122.30, 400, 0, 0, 90, true, 0);
    sim::SetObjectVar(tankId, "GENERAL ENG COMBUSTION", 1, 1, "bool");
    OpenSimConnect();
    DefineAiData();
    sim::Handle h = SimClient.handle;
    Seen seen;
    // Requested before the two objects are created, yet answered only when a frame runs.
    sim::RequestDataOnSimObjectType(h, ReqAiList, DefAiList, 20000, sim::ObjectKind::Ground);
    sim::InitPosition at;
    at.latitude = 47.461;
    at.longitude = -122.301;
    at.altitude = 450;
    sim::AICreateSimulatedObject(h, "AAW_Tracer", at, 50001);
    sim::AICreateSimulatedObject(h, "Smoke_Fire", at, 40002);
    for (int i = 0; i < 2; ++i) {
        sim::HostFrame(16);
        // Collect drains the program's own connection, so CombatDispatch never sees these answers.
        sim::CallDispatch(h, Collect, &seen);
    }
    // The list is answered at the next frame: the two new objects are in it too.
    ASSERT_EQ(seen.list.size(), 3u);
    for (size_t n : seen.listSizes) EXPECT_EQ(n, 624u);
    const AiObjectBlock* shilka = nullptr;
    // Found by title, so the test does not depend on the order of the list.
    for (const AiObjectBlock& b : seen.list)
        if (std::string(b.title) == "ZSU-23-4 Shilka") shilka = &b;
    ASSERT_NE(shilka, nullptr);
    EXPECT_EQ(shilka->combustion1, 1.0);
    EXPECT_EQ(shilka->simOnGround, 1.0);
    EXPECT_NEAR(shilka->latitude, 47.46, 1e-9);
    ASSERT_EQ(seen.assigned.size(), 2u);
    // Ids arrive in the order of the create calls, not in numeric order.
    EXPECT_EQ(seen.assigned[0].first, 50001u);
    EXPECT_EQ(seen.assigned[1].first, 40002u);
    // The simulator's object id, needed for all later calls; 50001 only named the request.
    const uint32_t round = seen.assigned[0].second;
    ASSERT_TRUE(sim::ObjectExists(round));

    // Altitude in feet, then latitude and longitude in degrees, in the order DefMove expects. All
    // three differ from the starting 450, 47.461 and -122.301, so the answer shows whether the
    // move took effect.
    const double move[3] = {1200, 47.47, -122.29};
    sim::SetDataOnSimObject(h, DefMove, round, 0, 1, sizeof move, move);
    // Asked for after the move, so the single answer must carry the new position. Two frames are
    // run to show that Once does not answer again.
    sim::RequestDataOnSimObject(h, ReqOneObject, DefOneObject, round, sim::Period::Once);
    for (int i = 0; i < 2; ++i) {
        sim::HostFrame(16);
        sim::CallDispatch(h, Collect, &seen);
    }
    ASSERT_EQ(seen.objects.size(), 1u);
    EXPECT_STREQ(seen.objects[0].title, "AAW_Tracer");
    EXPECT_NEAR(seen.objects[0].latitude, 47.47, 1e-9);
    EXPECT_NEAR(seen.objects[0].altitude, 1200, 1e-6);
    sim::AIRemoveObject(h, round, ReqRemoveEffects);
    sim::HostFrame(16);
    sim::CallDispatch(h, Collect, &seen);
    EXPECT_FALSE(sim::ObjectExists(round));
}

} // namespace
