// The simulator link: opening, key-event actions, the SimConnect and
// FSUIPC forms of SimAction, and the small readers.
#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/loading.h"
#include "legacy/common/planning.h"
#include "legacy/gauge/simlink.h"
#include "legacy/gauge/screen/sim.h"
#include "legacy_env.h"
#include "platform/sim/server.h"

namespace {

// These tests run the simulator link against an in-process simulator host and FSUIPC recorder,
// then check what arrived: simulator variables, recorded writes and keys, and the fields of the
// global Link. SetUp initialises the gauge module but opens nothing, so a test that needs a
// transport calls CheckSimInterface first. Tests of the FSUIPC forms then drop SimConnect with
// FsuipcOnly. After a SimConnect action, HostFrame has to run before the simulator's variables are
// read.
class SimLinkTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        legacy::GaugeModuleInit();
    }
    // Finds the link's own connection by its client name. It returns null while none is open, so
    // callers assert on the result before they use it; the shared pointer keeps the connection
    // object alive while its definitions are inspected.
    std::shared_ptr<sim::detail::Conn> Client() {
        for (const auto& conn : sim::detail::Conns())
            if (conn->name == "QORM") return conn;
        return nullptr;
    }
    // Matches the start offset exactly: a write that begins lower and merely covers the offset is
    // not found. The records are returned as copies, so a pointer into a temporary result is good
    // only until the end of that statement.
    std::vector<fsuipc::WriteRecord> WritesAt(uint32_t offset) {
        std::vector<fsuipc::WriteRecord> out;
        for (const fsuipc::WriteRecord& w : fsuipc::Writes())
            if (w.offset == offset) out.push_back(w);
        return out;
    }
    // Call this after CheckSimInterface, which would otherwise open SimConnect again. FsuipcOpen
    // stays as it was, and the handle is nulled after closing so that nothing uses or closes it a
    // second time.
    void FsuipcOnly() {
        legacy::Link.SimConnectOpen = 0;
        if (legacy::Link.Handle) sim::Close(legacy::Link.Handle);
        legacy::Link.Handle = nullptr;
    }
};

TEST_F(SimLinkTest, OpensBothLinksAndMakesTheStartDefinitions) {
    legacy::CheckSimInterface();
    EXPECT_EQ(legacy::Link.SimKind, 10);
    EXPECT_EQ(legacy::Link.SimConnectOpen, 1);
    EXPECT_EQ(legacy::Link.FsuipcOpen, 1);
    EXPECT_EQ(legacy::Link.LinkUp, 1);
    EXPECT_TRUE(Logged("SimConnect Initialized Successfully"));
    EXPECT_TRUE(Logged("FSX FSUIPC Initialized Successfully"));
    auto conn = Client();
    ASSERT_NE(conn, nullptr);
    EXPECT_EQ(conn->defs[0].datums.at(0).name, "FUEL TANK CENTER QUANTITY");
    EXPECT_EQ(conn->defs[11].datums.at(0).name, "PAYLOAD STATION WEIGHT");
    EXPECT_EQ(conn->defs[11].datums.at(0).index, 1);
    // The payload stations take one definition each, numbered station plus 10: definition 11 holds
    // station 1 and definition 310 holds station 300.
    EXPECT_EQ(conn->defs[310].datums.at(0).index, 300);
    // Definition 311 does not exist at the start because the engine fire action adds it on first
    // use. Asking with count leaves the table alone, where indexing would insert an empty entry.
    EXPECT_EQ(conn->defs.count(311), 0u);
    // A panel reload finds the links open.
    legacy::CheckSimInterface();
    // The total is taken after both calls, so any line logged by the second one would raise it
    // above three.
    EXPECT_EQ(LogLines().size(), 3u);
}

TEST_F(SimLinkTest, WithoutASimulatorTheFsxBuildFallsBackToFs2004Kind) {
    // A simulator without SimConnect, and no FSUIPC either.
    sim::SetSimConnectRefused(true);
    sim::StopHost();
    legacy::CheckSimInterface();
    // The refusal is lifted before the checks, so it does not outlast the one call it is meant
    // for.
    sim::SetSimConnectRefused(false);
    EXPECT_EQ(legacy::Link.SimKind, 9);
    EXPECT_EQ(legacy::Link.SimConnectOpen, 0);
    EXPECT_EQ(legacy::Link.FsuipcOpen, 0);
    EXPECT_EQ(legacy::Link.LinkUp, 0);
    EXPECT_TRUE(Logged("SimConnect Initialization Failed"));
    // No link: only key events still act.
    legacy::SimAction(10, 101, 0);
    legacy::SimAction(700, 2, 0);
    EXPECT_TRUE(KeySent(66314));
}

// CheckSimInterface is not called here, so these actions must work without an opened link. For
// code 700 the key is 66312 plus the value: 1 gives 66313, 2 gives 66314 and 4 gives 66316.
TEST_F(SimLinkTest, KeyEventActions) {
    const struct {
        int code, value;
        uint32_t key;
    } cases[] = {{301, 0, 66309}, {302, 0, 66305}, {303, 0, 66306}, {304, 0, 66307}, {305, 0, 66310},
                 {306, 0, 66311}, {307, 0, 66312}, {308, 0, 66841}, {700, 1, 66313}, {700, 2, 66314},
                 {700, 4, 66316}};
    for (const auto& k : cases) {
        // Emptied on every pass, so the size check counts the keys of this case alone and a
        // doubled key would fail it.
        RecordedKeys().clear();
        legacy::SimAction(k.code, k.value, 0);
        ASSERT_EQ(RecordedKeys().size(), 1u) << k.code;
        EXPECT_EQ(RecordedKeys()[0], std::make_pair(k.key, 0u)) << k.code;
        EXPECT_EQ(legacy::Link.LastActionCode, k.code);
        EXPECT_EQ(legacy::Link.LastActionValue, k.value);
    }
    RecordedKeys().clear();
    // Value 5 has no key of its own and must send nothing rather than 66317 from the same sum.
    legacy::SimAction(700, 5, 0);
    EXPECT_TRUE(RecordedKeys().empty());
}

TEST_F(SimLinkTest, EngineFireIsDefinedOnceAndSet) {
    legacy::CheckSimInterface();
    legacy::SimAction(800, 1, 0);
    // The action only hands data to the host; the variable holds the new value once a frame has
    // been run.
    sim::HostFrame(16);
    EXPECT_EQ(sim::GetVar('A', "ENG ON FIRE", 0, "bool"), 1.0);
    auto conn = Client();
    ASSERT_NE(conn, nullptr);
    ASSERT_EQ(conn->defs[311].datums.size(), 1u);
    EXPECT_EQ(conn->defs[311].datums[0].name, "ENG ON FIRE");
    EXPECT_EQ(conn->defs[311].datums[0].index, 0);
    // Adding a datum to an existing SimConnect definition appends to it. If the second action
    // defined the datum again, the definition would grow and no longer match the block of data
    // sent, so both the datum count and the byte size must stay put.
    const uint32_t size = conn->defs[311].size;
    legacy::SimAction(800, 1, 0);
    EXPECT_EQ(conn->defs[311].datums.size(), 1u);
    EXPECT_EQ(conn->defs[311].size, size);
    // The partial-panel failures and the oil leak likewise.
    legacy::SimAction(105, 0, 0);
    legacy::SimAction(105, 0, 0);
    // The value 2 becomes the datum's index, so the leak belongs to engine 2 and has definition
    // 329 to itself.
    legacy::SimAction(50, 2, 250000);
    legacy::SimAction(50, 2, 250000);
    EXPECT_EQ(conn->defs[312].datums.size(), 1u);
    EXPECT_EQ(conn->defs[329].datums.size(), 1u);
    EXPECT_EQ(conn->defs[329].datums[0].name, "GENERAL ENG OIL LEAKED PERCENT");
    EXPECT_EQ(conn->defs[329].datums[0].index, 2);
    sim::HostFrame(16);
    EXPECT_EQ(sim::GetVar('A', "PARTIAL PANEL ADF", 0, "enum"), 1.0);
}

// One action sets two variables: the number comes from the action's value and the airline from
// Airline.AtcName, which must therefore be filled in beforehand.
TEST_F(SimLinkTest, SimConnectFlightNumberCarriesTheAirlinesAtcName) {
    legacy::CheckSimInterface();
    std::snprintf(legacy::Airline.AtcName, sizeof legacy::Airline.AtcName, "Cascadia Connect");
    legacy::SimAction(10, 101, 0);
    sim::HostFrame(16);
    EXPECT_EQ(sim::GetVarString('A', "ATC FLIGHT NUMBER", 0), "101");
    EXPECT_EQ(sim::GetVarString('A', "ATC AIRLINE", 0), "Cascadia Connect");
}

TEST_F(SimLinkTest, SimConnectStationsStopAtTheCount) {
    legacy::CheckSimInterface();
    legacy::Link.SimStationCount = 3;
    // Five stations get weights of 100 to 500 but the count is 3. Station 3 receives 300, while
    // station 4 keeps 0 although its entry holds 400.
    for (int i = 0; i < 5; ++i) legacy::Link.Stations[i].weight = 100.0 * (i + 1);
    legacy::SimAction(11, 0, 0);
    sim::HostFrame(16);
    EXPECT_EQ(sim::GetVar('A', "PAYLOAD STATION WEIGHT", 3, "pounds"), 300.0);
    EXPECT_EQ(sim::GetVar('A', "PAYLOAD STATION WEIGHT", 4, "pounds"), 0.0);
}

TEST_F(SimLinkTest, FsuipcStationsAreHeldToSixty) {
    legacy::CheckSimInterface();
    FsuipcOnly();
    legacy::Link.SimStationCount = 75;
    for (int i = 0; i < 75; ++i) legacy::Link.Stations[i].weight = i + 1;
    // Opening the link may write as well, so the record is cleared to leave only what the station
    // action sends.
    fsuipc::ClearWrites();
    legacy::SimAction(11, 0, 0);
    const auto count = WritesAt(0x13FC);
    ASSERT_EQ(count.size(), 1u);
    int32_t n = 0;
    std::memcpy(&n, count[0].bytes.data(), 4);
    // The count written must agree with the records that follow it: 75 stations are cut to 60 in
    // both places.
    EXPECT_EQ(n, 60);
    const auto records = WritesAt(0x1400);
    ASSERT_EQ(records.size(), 1u);
    // All stations go out in a single write of 60 records of 48 bytes, which is 2880 bytes.
    EXPECT_EQ(records[0].bytes.size(), 2880u);
    double last = 0;
    // The last record starts at 59 * 48 = 2832 and opens with its weight as an 8-byte double.
    // Stations[59] was given 60, so 60.0 shows that the cut falls after the right station.
    std::memcpy(&last, records[0].bytes.data() + 59 * 48, 8);
    EXPECT_EQ(last, 60.0);
}

TEST_F(SimLinkTest, FsuipcWritesByCode) {
    legacy::CheckSimInterface();
    FsuipcOnly();
    fsuipc::ClearWrites();
    legacy::SimAction(20, 4, 0);   // an empty tank writes nothing
    EXPECT_TRUE(fsuipc::Writes().empty());
    // Tank numbers in the action start at 1 and the level array at 0, so tank 4 reads
    // TankLevel[3].
    legacy::Link.TankLevel[3] = 0.5;
    legacy::SimAction(20, 4, 0);
    ASSERT_EQ(WritesAt(0x0B7C).size(), 1u);
    int32_t level = 0;
    std::memcpy(&level, WritesAt(0x0B7C)[0].bytes.data(), 4);
    // The level is sent as a fraction of 8388608 (128 * 65536): 0.5 gives 4194304.
    EXPECT_EQ(level, 4194304);

    // Twelve characters are too many for this field. The id is left out altogether, not cut short,
    // and the six characters of the next one go through.
    std::snprintf(legacy::Link.AtcId, sizeof legacy::Link.AtcId, "%s", "ABCDEFGHIJKL");
    legacy::SimAction(12, 0, 0);
    EXPECT_TRUE(WritesAt(0x313C).empty());
    std::snprintf(legacy::Link.AtcId, sizeof legacy::Link.AtcId, "%s", "CSC101");
    legacy::SimAction(12, 0, 0);
    EXPECT_EQ(WritesAt(0x313C).size(), 1u);
    EXPECT_TRUE(Logged("FSUIPC ACID: CSC101"));

    legacy::SimAction(800, 3, 0);
    ASSERT_EQ(WritesAt(0x3366).size(), 1u);
    // Engine 3 is bit 2 of the byte: 1 shifted left by 2 is 4.
    EXPECT_EQ(WritesAt(0x3366)[0].bytes[0], 4);
    legacy::SimAction(900, 2, 0);
    // The latest write at this offset counts, and its byte must equal the copy kept in Link that
    // LastEngineBits returns.
    EXPECT_EQ(WritesAt(0x32F8).back().bytes[0], 0x20);
    EXPECT_EQ(legacy::Link.LastEngineBits, 0x20);
    EXPECT_EQ(legacy::LastEngineBits(), 0x20) << "what the failure test page shows";
    legacy::SimAction(201, 0, 0);
    EXPECT_EQ(WritesAt(0x3BD8).size(), 1u);
    legacy::SimAction(10, 4711, 0);
    ASSERT_EQ(WritesAt(0x3130).size(), 1u);
    // Comparing as a C string relies on the terminator being among the bytes written.
    EXPECT_STREQ(reinterpret_cast<const char*>(WritesAt(0x3130)[0].bytes.data()), "4711");
}

TEST_F(SimLinkTest, SystemStateAndWeatherReplies) {
    sim::RecvSystemState s{};
    s.size = sizeof s;
    s.kind = sim::RecvKind::SystemState;
    std::memset(s.text, 'A', sizeof s.text);   // no terminator
    legacy::SimConnectReceive(&s, sizeof s, nullptr);
    // The reply has no terminator, so the receiver has to bound the copy and end it itself,
    // leaving 255 characters.
    EXPECT_EQ(std::strlen(legacy::Link.AirFile), 255u);

    sim::RecvWeatherObservation w{};
    w.size = sizeof w;
    w.kind = sim::RecvKind::WeatherObservation;
    // Only request 1 is the link's own weather request. An answer to request 2 must leave
    // WeatherPending set, or the real reply would no longer be expected.
    w.requestId = 2;
    std::snprintf(w.metar, sizeof w.metar, "KSEA 281200Z");
    legacy::Link.WeatherPending = 1;
    legacy::SimConnectReceive(&w, sizeof w, nullptr);
    EXPECT_EQ(legacy::Link.WeatherPending, 1);
    w.requestId = 1;
    legacy::SimConnectReceive(&w, sizeof w, nullptr);
    EXPECT_STREQ(legacy::Link.ObservedMetar, "KSEA 281200Z");
    EXPECT_EQ(legacy::Link.WeatherReady, 1);

    sim::RecvException e{};
    e.size = sizeof e;
    e.kind = sim::RecvKind::Exception;
    e.exception = 15;
    // The structure is complete and only the length passed in is short, so this shows that the
    // receiver goes by that length before it reads the exception number.
    legacy::SimConnectReceive(&e, 12, nullptr);   // short: ignored
    EXPECT_EQ(legacy::Link.WeatherError, 0);
    legacy::SimConnectReceive(&e, sizeof e, nullptr);
    EXPECT_EQ(legacy::Link.WeatherError, 1);
    EXPECT_EQ(legacy::Link.LastException, 15);
}

TEST_F(SimLinkTest, RouteIdentsComeFromTheNamedVariables) {
    const char* from = "KSEA";
    const char* to = "KPDX";
    // A named variable holds a number, so each ident is spread over four variables, one character
    // code in each, with the position as the last digit of the name.
    for (int i = 0; i < 4; ++i) {
        panel::SetNamedVariableValue(panel::RegisterNamedVariable(("ORVOFROM" + std::to_string(i)).c_str()), from[i]);
        panel::SetNamedVariableValue(panel::RegisterNamedVariable(("ORVODEST" + std::to_string(i)).c_str()), to[i]);
    }
    legacy::ReadRouteIdents();
    EXPECT_STREQ(legacy::Link.RouteFrom, "KSEA");
    EXPECT_STREQ(legacy::Link.RouteTo, "KPDX");
}

TEST_F(SimLinkTest, AverageGForceEveryTwentiethCall) {
    sim::SetVar('A', "G FORCE", 0, 1.5, "Gforce");
    // Nineteen calls only collect and return 0. The twentieth returns the mean times 10000, so 1.5
    // g gives 15000, and the call after it starts a new round.
    for (int i = 0; i < 19; ++i) EXPECT_EQ(legacy::AverageGForce(), 0) << i;
    EXPECT_EQ(legacy::AverageGForce(), 15000);
    EXPECT_EQ(legacy::AverageGForce(), 0);
}

TEST_F(SimLinkTest, MappingFindsAStationPastTheSimulatorsCount) {
    legacy::Link.SimStationCount = 4;
    // StationMapped is indexed by the station number itself, so entry 4 is the last valid one for
    // a simulator with 4 stations.
    legacy::Loading.StationMapped[4] = 1;
    EXPECT_EQ(legacy::CheckMapping(), 1);
    legacy::Loading.StationMapped[5] = 1;   // station 5 of 4
    EXPECT_EQ(legacy::CheckMapping(), -1);
    legacy::Loading.StationMapped[5] = 0;
    legacy::Loading.AircraftTankCount = 2;
    // The tank arrays start at 0. Tank 0 is in use but its mapping is still 0, which means
    // unmapped and gives -2.
    legacy::Loading.TankInUse[0] = 1;
    EXPECT_EQ(legacy::CheckMapping(), -2);
    legacy::Loading.TankMapping[0] = 1;
    // With two aircraft tanks a mapping to tank 3 is out of range, which gives -3.
    legacy::Loading.TankMapping[1] = 3;
    EXPECT_EQ(legacy::CheckMapping(), -3);
}

TEST_F(SimLinkTest, LoadingCompleteWantsFuelPayloadAndPassengers) {
    legacy::Plan.Passengers = 100;
    legacy::Items.Count = 0;   // 190 lb a passenger
    legacy::Plan.Payload = 19000;
    legacy::Plan.PlannedFuel = 10000;   // at least 9799 lb of it
    // Fuel type 67 stands for 6.7 lb a gallon, so 1463 gallons weigh 9802 lb and 1462 weigh 9795.
    legacy::Aircraft.FuelType = 67;
    // Without autoload the passengers are worked out from the payload, rounded down and held to
    // the plan: 18000 / 190 gives 94, and 40000 / 190 gives 210, held to 100.
    const struct {
        int autoload, loaded, payload;
        double gallons;
        int want, wantPassengers;
    } cases[] = {
        {0, 0, 20000, 1493, 1, 100},   // the payload of a full cabin counts it full
        {0, 0, 19000, 1463, 1, 100},   // 19000 / 190, and 9802 lb of fuel
        {0, 0, 19000, 1462, 0, 100},   // 9795 lb: short of fuel
        {0, 0, 18000, 1493, 0, 94},
        {0, 0, 40000, 1493, 1, 100},   // never more than the plan
        {1, 50, 20000, 1493, 0, 50},   // the autoload's own count
        {1, 100, 20000, 1493, 1, 100},
    };
    for (const auto& k : cases) {
        sim::SetVar('A', "PAYLOAD STATION COUNT", 0, 1, "number");
        sim::SetVar('A', "PAYLOAD STATION WEIGHT", 1, k.payload, "pounds");
        legacy::Loading.Autoload = k.autoload;
        // LoadingComplete writes its own figure into this field, so it is set again for each case.
        legacy::Loading.LoadedPassengers = k.loaded;
        sim::SetVar('A', "FUEL TOTAL QUANTITY", 0, k.gallons, "gallons");
        EXPECT_EQ(legacy::LoadingComplete(), k.want) << k.payload << " " << k.gallons;
        EXPECT_EQ(legacy::Loading.LoadedPassengers, k.wantPassengers) << k.payload;
    }
}

TEST_F(SimLinkTest, StartLoadingEntersStageTwo) {
    legacy::Mon.Stage = legacy::Mon.ActualStage = 1;
    legacy::StartLoading();
    // Both stages move together, because FollowStage acts on a difference between them.
    EXPECT_EQ(legacy::Mon.Stage, 2);
    EXPECT_EQ(legacy::Mon.ActualStage, 2);
}

// The loading is measured against the flight being loaded: an empty
// aircraft is not loaded, and the plan's payload and fuel are.
TEST_F(SimLinkTest, StartLoadingTakesTheTargetsFromThePlan) {
    legacy::Plan.Passengers = 100;
    legacy::Plan.Payload = 19000;
    legacy::Plan.PlannedFuel = 10000;
    legacy::Loading.Autoload = 0;
    // The plan must be complete before this call, since the targets are taken from it here. The
    // loop below then changes only what is on board and does not start the loading again.
    legacy::StartLoading();
    const struct {
        int payload;
        double gallons;
        int want;
    } cases[] = {
        {0, 0, 0},          // nothing on board
        {0, 1493, 0},       // fuel alone
        {19000, 0, 0},      // payload alone
        {19000, 1493, 1},   // 10003 lb of fuel and the whole payload
    };
    for (const auto& k : cases) {
        sim::SetVar('A', "PAYLOAD STATION COUNT", 0, 1, "number");
        sim::SetVar('A', "PAYLOAD STATION WEIGHT", 1, k.payload, "pounds");
        sim::SetVar('A', "FUEL TOTAL QUANTITY", 0, k.gallons, "gallons");
        EXPECT_EQ(legacy::LoadingComplete(), k.want) << k.payload << " " << k.gallons;
    }
}

} // namespace
