// The AI traffic watch, combat damage, the 250-knot waiver and the GetData
// export.
#include <cstring>
#include <string>

#include "engine/device/getdata.h"
#include "engine/device/waiver.h"
#include "engine/missions/objects.h"
#include "engine/monitor/traffic.h"
#include "engine/state/parking.h"
#include "engine/state/profile.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/flightinit.h"
#include "engine/state/flightrecord.h"
#include "engine/state/loadmap.h"
#include "engine/state/simlink.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "platform/win/byteorder.h"
#include "watch_env.h"

namespace {

// Tests how surrounding traffic is frozen, thawed and checked for collision, and then three
// smaller parts: random combat damage, the speed waiver and the data export. The traffic tests
// fill ScgiList by hand around an aircraft at this position and run TrafficStep through Pass; the
// step moves entries into and out of FrozenAI, and Pages.FrozenCount follows. One test takes the
// FSUIPC route instead, with a real object in a simulator host, and examines the bytes written.
// The remaining tests use the plain WatchEnv.
constexpr double Lat = 47.4436, Lon = -122.3016;
// A degree of latitude is about 111320 m, so 50 m is roughly 0.00045 degrees.
constexpr double FiftyMetresNorth = 50.0 / 111320.0;

class TrafficTest : public WatchEnv {
protected:
    void SetUp() override {
        WatchEnv::SetUp();
        LinkInputs.Stage = 3;
        Monitor.OnGround = 1;
        Monitor.AircraftLatitude = Lat;
        Monitor.AircraftLongitude = Lon;
        std::strcpy(Monitor.AtcId, "N123SK");
    }
    void TearDown() override {
        // The link flags and FSUIPC are reset before the host stops, so nothing still counts as
        // connected to it. Tests that started no host pass through here as well, hence the
        // HostRunning check.
        SimLink.SimConnectOpen = SimLink.FsuipcOpen = 0;
        fsuipc::ResetFsuipc();
        if (sim::HostRunning()) sim::StopHost();
        WatchEnv::TearDown();
    }
    // An object 50 m north of the aircraft, heading south (facing it).
    static AIObject& Add(int id, const char* category, const char* state, double speed) {
        // The result refers to the entry in the shared list, so a test can change the object
        // between two passes.
        AIObject& o = ScgiList.Entries[ScgiList.Count++];
        o = AIObject{};
        o.ObjectId = id;
        std::strcpy(o.Category, category);
        std::strcpy(o.TrafficState, state);
        std::snprintf(o.AtcId, sizeof o.AtcId, "AI%d", id);
        o.Latitude = Lat + FiftyMetresNorth;
        o.Longitude = Lon;
        // The object is north of the aircraft, so a heading of 180 points straight at it and 0
        // points away.
        o.Heading = 180;
        o.GroundVelocity = speed;
        o.SimOnGround = 1;
        return o;
    }
    // One pass of the SimConnect path; its request for a fresh list
    // empties the list, which the test keeps as it was.
    static void Pass() {
        const int count = ScgiList.Count;
        // With 17 cycles counted, the next step is the one that works through the list. The FSUIPC
        // test gets there with 18 plain steps.
        TrafficWatch.ListCycles = 17;
        TrafficStep();
        ScgiList.Count = count;
    }
};

TEST_F(TrafficTest, FreezesWhatFacesTheAircraftButNeverParkedOrSleepingTraffic) {
    SimLink.SimConnectOpen = 1;
    Add(10, "GroundVehicle", "driving", 8);
    Add(11, "GroundVehicle", "driving", 0.05);
    Add(12, "Airplane", "Sleep", 5);
    Add(13, "GroundVehicle", "<unknown>", 8);
    Add(14, "Airplane", "taxi", 5).Heading = 0;  // facing away, far enough
    Add(15, "Airplane", "taxi", 5);
    Pass();
    // Object 11 hardly moves at 0.05, 12 sleeps, 13 has an unknown state and 14 faces away, which
    // leaves 10 and 15.
    ASSERT_EQ(FrozenAI.Count, 2);
    EXPECT_EQ(FrozenAI.Entries[0].ObjectId, 10);
    EXPECT_EQ(FrozenAI.Entries[1].ObjectId, 15);
    EXPECT_EQ(Pages.FrozenCount, 2);
    EXPECT_TRUE(Logged(" : Freezing #10"));

    // Index 5 is the sixth object added, number 15.
    ScgiList.Entries[5].Heading = 0;   // 15 turns away
    Pass();
    EXPECT_TRUE(Logged(" : Thawing #15"));
    ASSERT_EQ(FrozenAI.Count, 1);
    EXPECT_EQ(FrozenAI.Entries[0].ObjectId, 10);

    // With this option the freeze depends on the landing lights, so object 10 is released although
    // it still faces the aircraft.
    Options.UseLightsToFreezeAi = 1;   // the lights are off
    Pass();
    EXPECT_TRUE(Logged(" : Thawing #10"));
    EXPECT_EQ(FrozenAI.Count, 0);
    EXPECT_EQ(Pages.FrozenCount, 0);
}

TEST_F(TrafficTest, InoperativeLandingLightsDoNotStopTheFreeze) {
    SimLink.SimConnectOpen = 1;
    Options.UseLightsToFreezeAi = 1;
    Monitor.LandingLights = 0;
    Add(30, "GroundVehicle", "driving", 8);
    // The order matters: the first round freezes the object because lights that cannot work are
    // not held against the pilot, and the second must release that same object once the lights
    // work but are off.
    for (const int inop : {1, 0}) {
        Plane.PlaneLandingLightInop = inop;
        Pass();
        EXPECT_EQ(FindFrozenAI(30) >= 0, inop == 1) << inop;
        EXPECT_EQ(Pages.FrozenCount, inop) << inop;
    }
    Options.UseLightsToFreezeAi = 0;
}

TEST_F(TrafficTest, AFullFrozenListRefusesTheObject) {
    SimLink.SimConnectOpen = 1;
    Add(20, "GroundVehicle", "driving", 8);
    FrozenAI.Count = FrozenAIMax;
    // The fillers have ids from 1000 up, which match nothing in the traffic list, so object 20
    // cannot be found by accident.
    for (int i = 0; i < FrozenAIMax; ++i) FrozenAI.Entries[i] = FrozenAIEntry{1000 + i, 0, 0, 0};
    Pass();
    EXPECT_EQ(FindFrozenAI(20), -1);
    EXPECT_FALSE(Logged(" : Freezing #20"));
    EXPECT_TRUE(Logged("Frozen AI list full"));
    // An upper bound instead of an exact count, since the test makes no claim about what the pass
    // does with the fillers.
    EXPECT_LE(FrozenAI.Count, FrozenAIMax);
}

TEST_F(TrafficTest, CollisionNeedsAMovingAircraftAndNoPushback) {
    SimLink.SimConnectOpen = 1;
    Options.DisableProtect = 1;
    Profile.CollisionDetect = 1;
    LinkInputs.GroundSpeed = 5;
    AIObject& o = Add(30, "Airplane", "taxi", 0.5);
    // A radius of 100 m reaches well past the 50 m between the two, so distance never rules the
    // collision out here.
    o.VisualModelRadius = 100;
    Pass();
    EXPECT_EQ(Monitor.CollisionMark, 0) << "the AI aircraft stands";
    o.GroundVelocity = 3;
    // The AI aircraft now moves fast enough, so pushback is the one thing left that prevents the
    // mark.
    LinkInputs.PushbackRunning = 1;
    Pass();
    EXPECT_EQ(Monitor.CollisionMark, 0) << "during pushback";
    LinkInputs.PushbackRunning = 0;
    Pass();
    EXPECT_EQ(Monitor.CollisionMark, 60);
    EXPECT_TRUE(Logged("COLLISION DETECTED (F) with"));
}

TEST_F(TrafficTest, TheLongRangeScanComesOncePer32RequestsNearTheDestinationInAMissionToo) {
    SimLink.SimConnectOpen = 1;
    Options.DisableProtect = 1;
    LinkInputs.Stage = LinkInputs.ActualStage = 4;
    Monitor.OnGround = 0;
    std::strcpy(Monitor.GateText, "A1");
    std::strcpy(CurrentAirport.Icao, "KSEA");
    // 10.25 nm north of KPDX: (10 + 2) nm of radius.
    Monitor.AircraftLatitude = 45.5905 + 10.25 / 60.0;
    Monitor.AircraftLongitude = -122.5930;
    // Without a simulator the list request closes the link; each pass
    // opens it again.
    auto request = [] {
        SimLink.SimConnectOpen = 1;
        Pass();
    };
    for (const int mission : {1, 0}) {
        MissionRun.MissionActive = mission;
        // Zero makes the first request scan at once and refill the countdown to 32. The next 31
        // requests take it to 32 - 31 = 1, and the one after them scans and refills again.
        TrafficWatch.LongRangeCountdown = 0;
        request();
        EXPECT_EQ(TrafficWatch.LongRangeCountdown, 32) << "scanned at once; mission " << mission;
        for (int i = 0; i < 31; ++i) request();
        EXPECT_EQ(TrafficWatch.LongRangeCountdown, 1) << "no scan in between; mission " << mission;
        request();
        EXPECT_EQ(TrafficWatch.LongRangeCountdown, 32) << "the 33rd request; mission " << mission;
    }
    // 10.25 nm is cut to 10, plus 2 is 12 nm, and 12 * 1852 = 22224 m.
    EXPECT_TRUE(Logged("Preparing for a long-range scan of 22224 meters."));
    MissionRun.MissionActive = 0;
}

TEST_F(TrafficTest, TheFsuipcPathWritesTheFreezeCommand) {
    sim::ResetWorld();
    sim::HostOptions h;
    h.listen = false;
    ASSERT_TRUE(sim::StartHost(h));
    unsigned long result = 0;
    ASSERT_EQ(fsuipc::Open(fsuipc::SIM_FSX, &result), 1);
    // Drops writes made while opening, so the loop below sees those of the traffic steps.
    fsuipc::ClearWrites();
    SimLink.FsuipcOpen = 1;
    sim::ObjectInfo info;
    info.title = "AI Tug";
    const uint32_t id = sim::AddObject(info, Lat + FiftyMetresNorth, Lon, 0, 0, 0, 180, true, 0);
    for (int i = 0; i < 18; ++i) TrafficStep();
    bool found = false;
    for (const fsuipc::WriteRecord& w : fsuipc::Writes()) {
        if (w.offset != 0x2900) continue;
        // Three 32-bit values: the object's id, the freeze command and a 1. The size is asserted
        // first because the reads below go up to byte 11.
        ASSERT_EQ(w.bytes.size(), 12u);
        EXPECT_EQ(win::GetU32(w.bytes.data()), id);
        EXPECT_EQ(win::GetU32(w.bytes.data() + 4), 66048u);
        EXPECT_EQ(win::GetU32(w.bytes.data() + 8), 1u);
        found = true;
    }
    // Without this flag the test would pass if no write to the offset had been made.
    EXPECT_TRUE(found);
    EXPECT_EQ(Pages.FrozenCount, 1);
}

TEST(TrafficBlock, SlotCountIsBoundedByTheBlock) {
    unsigned char table[FsuipcTrafficSize] = {};
    // The header claims 65535 slots while the block has room for 99. Decoding must stop at the
    // block's size, or it would read past the table.
    win::PutU16(table + 4, 0xFFFF);
    for (int i = 0; i < 99; ++i) win::PutI32(table + FsuipcTrafficFirstSlot + i * FsuipcTrafficSlotSize, i + 2);
    TrafficSlotView v[TrafficSlotMax];
    EXPECT_EQ(DecodeTrafficSlots(table, FsuipcTrafficSize, v, TrafficSlotMax), 99);
    EXPECT_EQ(v[98].Slot, 98);
}

// ------------------------------------------------------------ combat damage

TEST_F(WatchEnv, CombatDamageByLevel) {
    Set("(A:NUMBER OF ENGINES,number)", 4);
    EXPECT_EQ(CombatDamage(1), 0);
    EXPECT_TRUE(Logged("MISSION: Combat Damage (level 1)"));
    EXPECT_TRUE(Logged("bang_soft.wav"));
    EXPECT_FALSE(Logged("MISSION: Vacuum"));

    CombatDamage(5);
    // With four engines, level 5 sets each of them on fire, not a random one.
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(Logged("MISSION: Engine #" + std::to_string(k) + " On Fire"));

    Set("(A:NUMBER OF ENGINES,number)", 1);
    for (int i = 0; i < 20; ++i) CombatDamage(5);
    // Count covers the whole log, so the 4 are the lines from the four-engine call and the 20
    // later calls added none.
    EXPECT_EQ(Count("MISSION: Engine #"), 4u) << "a single engine has no engine items";

    // The damage is drawn at random, so the limit is tried 30 times.
    for (int i = 0; i < 30; ++i) EXPECT_LE(CombatDamage(2), 1);
    EXPECT_EQ(Crew.AileronJam + Crew.ElevatorJam > 0, true) << "level 5 draws the flight controls";
}

// ------------------------------------------------------------ waiver

TEST_F(WatchEnv, WaiverOddsDecideOncePerAirPhase) {
    ManifestItems.Count = 1;
    std::strcpy(ManifestItems.Items[0].Code, "GROUP");
    Options.OddsToDecline250 = 100;
    for (int phase = 0; phase < 4; ++phase) {
        LinkInputs.AirPhase = phase;
        // The mark is the phase plus one, which keeps a refusal in phase 0 apart from 0, meaning
        // not declined. The second call in the same phase returns the same mark.
        EXPECT_EQ(CheckSpeedWaiver(), phase + 1) << "declined whatever is aboard";
        EXPECT_EQ(CheckSpeedWaiver(), phase + 1);
    }
    Options.OddsToDecline250 = 0;
    for (int i = 0; i < 20; ++i) {
        // The phase changes with each call, so an earlier decision cannot simply be repeated and
        // the odds of 0 are really applied.
        LinkInputs.AirPhase = i % 4;
        EXPECT_EQ(CheckSpeedWaiver(), 0);
    }
}

// ------------------------------------------------------------ GetData

TEST_F(WatchEnv, GetDataBeforeAnyFlightAndWithinTheReceiversBuffers) {
    Pages.DeviceOn = 0;
    // Starting at 9 shows that the zeros below were written by GetData.
    int32_t kb = 9, stage = 9, on = 9, number = 9, seq = 9;
    struct {
        char airline[GetDataAirlineSize];
        char type[GetDataAircraftTypeSize];
        char airport[GetDataAirportSize];
        char destination[GetDataDestinationSize];
        char canary[8];
    } t;
    // The canary lies directly behind the last text buffer, so a write past the destination shows
    // as a lost x. The fill also exposes a text left without its terminator.
    std::memset(&t, 'x', sizeof t);
    CurrentFlight.Destination[0] = 0;
    // The longest name the field can hold, to force the cut to the receiver's size less the
    // terminator.
    std::memset(Airline.ShortName, 'A', sizeof Airline.ShortName - 1);
    Airline.ShortName[sizeof Airline.ShortName - 1] = 0;
    std::strcpy(CurrentAirport.Icao, "KSEA");
    GetData(&kb, &stage, &on, &number, &seq, t.airline, t.type, t.airport, t.destination);
    EXPECT_EQ(kb, 0);
    EXPECT_EQ(on, 0);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(seq, 0);
    char model[256] = "";
    GetAVar("(A:ATC MODEL, string)", nullptr, nullptr, model);
    // The expected text is cut to 31 characters before it is compared with the exported type.
    model[31] = 0;
    EXPECT_STREQ(t.type, model) << "the simulator's model while no aircraft is defined";
    EXPECT_STREQ(t.destination, "");
    EXPECT_STREQ(t.airport, "KSEA");
    EXPECT_EQ(std::strlen(t.airline), static_cast<size_t>(GetDataAirlineSize - 1));
    EXPECT_EQ(std::string(t.canary, 8), std::string(8, 'x'));

    std::strcpy(Plane.PlaneModel, "B737-800");
    OpenFlight.Logno = 417;
    OpenFlight.Seq = 2;
    std::strcpy(CurrentFlight.Destination, "KPDX");
    // A receiver may pass null for the values it does not want.
    GetData(nullptr, nullptr, nullptr, &number, &seq, nullptr, t.type, nullptr, t.destination);
    EXPECT_EQ(number, 417);
    EXPECT_EQ(seq, 2);
    EXPECT_STREQ(t.type, "B737-800");
    EXPECT_STREQ(t.destination, "KPDX");
}

}  // namespace
