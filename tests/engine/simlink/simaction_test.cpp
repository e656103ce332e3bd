// Simulator writes: key-event failures through the module, the SimConnect
// writes and the FSUIPC writes at their offsets.
#include <cstring>

#include "engine/simlink/aircraft_env.h"
#include "engine/simlink/simaction.h"
#include "engine/state/airline.h"
#include "platform/win/random.h"

namespace linktest {
namespace {

// Tests choose the path by setting the open flags alone; no connection is closed, so key events
// still reach the module.
class SimActionTest : public AircraftEnv {
protected:
    // The FSUIPC path: SimConnect writes off, the module link kept.
    void FsuipcOnly() {
        SimLink.SimConnectOpen = 0;
        SimLink.FsuipcOpen = 1;
        fsuipc::ClearWrites();
    }
    // Leaves SimConnectOpen as it is, so a test that has called FsuipcOnly must set that flag to 1
    // itself.
    void SimConnectOnly() { SimLink.FsuipcOpen = 0; }
    // Returns copies in the order written, which stay valid after a later ClearWrites.
    static std::vector<fsuipc::WriteRecord> WritesAt(uint32_t offset) {
        std::vector<fsuipc::WriteRecord> out;
        for (const fsuipc::WriteRecord& w : fsuipc::Writes())
            if (w.offset == offset) out.push_back(w);
        return out;
    }
    // Copies the bytes because a block need not be aligned for an int; b must hold at least at + 4
    // bytes.
    static int32_t I32(const std::vector<uint8_t>& b, size_t at) {
        int32_t v;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    }
};

TEST_F(SimActionTest, SystemFailuresGoAsKeyEventsAndTotalBrakesOnlyOnce) {
    SimAction(SA_BRAKES, 0, 0);
    SimAction(SA_BRAKES, 0, 0);
    for (int code : {301, 302, 304, 306, 307}) SimAction(code, 0, 0);
    // The two brake actions leave a single 66310, because TotalBrakeFailureSent blocks the second.
    // The other codes map one to one in call order: 301 to 66309, 302 to 66305, 304 to 66307, 306
    // to 66311 and 307 to 66312.
    EXPECT_EQ(KeyEvents(), (std::vector<int>{66310, 66309, 66305, 66307, 66311, 66312}));
    EXPECT_EQ(SimWrites.TotalBrakeFailureSent, 1);
    EXPECT_EQ(SimWrites.LastActionCode, 307);

    // Cleared by the monitor, the brakes fail again.
    SimWrites.TotalBrakeFailureSent = 0;
    // Without this the events of the first part would still be listed and hide whether the brakes
    // were sent again.
    module.commands.clear();
    SimAction(SA_BRAKES, 0, 0);
    EXPECT_EQ(KeyEvents(), std::vector<int>{66310});
}

TEST_F(SimActionTest, PressurisationFailureSetsItsVariableAndFlag) {
    SimAction(SA_PRESSURISATION, 0, 0);
    // One action has three effects that must stay together: the key event, the L: variable set to
    // 1 through the module, and the flag in SimWrites.
    EXPECT_EQ(KeyEvents(), std::vector<int>{66841});
    const auto writes = LvarWrites();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], std::make_pair(1, std::string("ORVOPRESSFAIL,bool")));
    EXPECT_EQ(sim::GetLVar("ORVOPRESSFAIL"), 1.0);
    EXPECT_EQ(SimWrites.PressurisationFailed, 1);
}

TEST_F(SimActionTest, EngineFailureGrantsARestartUnlessFailedOrAfterACollision) {
    // A scripted random source makes the restart decision repeatable. The delay is still checked
    // only as a range, 10 to 14.
    win::ScriptRand({0});
    SimAction(SA_ENGINE_FAILURE, 2, 0);
    EXPECT_EQ(KeyEvents(), std::vector<int>{66314});
    // Engines count from 1, which leaves 0 to mean that no restart is granted; the checks below
    // rely on that.
    EXPECT_EQ(SimWrites.RestartEngine, 2);
    EXPECT_GE(SimWrites.RestartDelay, 10);
    EXPECT_LE(SimWrites.RestartDelay, 14);
    EXPECT_EQ(CountLogged("Engine 2 will be allowed to restart in "), 1);

    // An engine that has already failed is left alone.
    SimWrites = {};
    module.commands.clear();
    SetStandInVar("(A:GENERAL ENG FAILED:1,bool)", 1);
    SimAction(SA_ENGINE_FAILURE, 1, 0);
    EXPECT_TRUE(KeyEvents().empty());
    EXPECT_EQ(SimWrites.RestartEngine, 0);

    // After a collision the engine fails for good.
    ObjectOfInterest.CollisionCounter = 60;
    SimAction(SA_ENGINE_FAILURE, 3, 0);
    // The event id steps with the engine number: 66314 for engine 2, 66315 for engine 3. The
    // failure itself is sent; just the restart is withheld.
    EXPECT_EQ(KeyEvents(), std::vector<int>{66315});
    EXPECT_EQ(SimWrites.RestartEngine, 0);
    EXPECT_EQ(SimWrites.RestartDelay, 0);

    SimAction(SA_ENGINE_FAILURE, 5, 0);   // no such engine
    // The one event is still that of engine 3, so number 5 sent nothing.
    EXPECT_EQ(KeyEvents().size(), 1u);
}

TEST_F(SimActionTest, FuelTankWriteLogsEachTankAndRefusesUnknownTanks) {
    SimConnectOnly();
    // Tank numbers in the action start at 1 and the array at 0, so tank 3 reads Tanks[2]. The
    // planned 123.7 gallons are cut to 123, in the log line and in the running total alike.
    LinkInputs.Tanks[2].PlannedGallons = 123.7;
    SimAction(SA_FUEL_TANK, 3, 0);
    EXPECT_TRUE(Logged("SimConnect Fuel Write Tank=3 Wgt=123.000000"));
    EXPECT_DOUBLE_EQ(SimWrites.FuelWrittenTotal, 123.0);

    SimAction(SA_FUEL_TANK, 12, 0);
    EXPECT_TRUE(Logged("ERROR: SimConnect Fuel Write Error=1 Tank=12 Wgt=0.000000"));
    // The refused tank adds nothing, so the total stays at 123.
    EXPECT_DOUBLE_EQ(SimWrites.FuelWrittenTotal, 123.0);

    // A tank planned empty is written as 0 gallons on SimConnect, not at all on FSUIPC.
    SimAction(SA_FUEL_TANK, 4, 0);
    EXPECT_TRUE(Logged("SimConnect Fuel Write Tank=4 Wgt=0.000000"));
    FsuipcOnly();
    SimAction(SA_FUEL_TANK, 4, 0);
    SimAction(SA_FUEL_TANK, 12, 0);
    EXPECT_TRUE(fsuipc::Writes().empty());
    // FSUIPC takes the level as a fraction of full scaled by 8388608, so half a tank becomes
    // 4194304.
    LinkInputs.Tanks[0].PlannedLevel = 0.5;
    SimAction(SA_FUEL_TANK, 1, 0);
    const auto w = WritesAt(0x0B74);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(I32(w[0].bytes, 0), 4194304);
}

TEST_F(SimActionTest, FlightNumberIsCutToEightOnSimConnectAndWholeOnFsuipc) {
    SimConnectOnly();
    scpy(Airline.AtcName, sizeof Airline.AtcName, "SKYWAYS");
    SimAction(SA_ATC_IDENTITY, 123456789, 0);
    // The written values can be read back from the simulator only after it has run a frame.
    sim::HostFrame(10);
    EXPECT_EQ(sim::GetVarString('A', "ATC FLIGHT NUMBER", 0), "12345678");
    EXPECT_EQ(sim::GetVarString('A', "ATC AIRLINE", 0), "SKYWAYS");
    EXPECT_TRUE(Logged("Flight Number 123456789 set."));
    EXPECT_TRUE(Logged("Airline name SKYWAYS set."));

    FsuipcOnly();
    SimAction(SA_ATC_IDENTITY, 123456789, 0);
    const auto w = WritesAt(0x3130);
    ASSERT_EQ(w.size(), 1u);
    // The block is 12 bytes, so nine digits fit together with their terminating zero.
    ASSERT_EQ(w[0].bytes.size(), 12u);
    EXPECT_STREQ(reinterpret_cast<const char*>(w[0].bytes.data()), "123456789");
}

// With both links open the number also goes to FSUIPC, but only while the
// simulator does not show it yet.
TEST_F(SimActionTest, FlightNumberAlsoGoesToFsuipcUntilTheSimulatorHasIt) {
    SimLink.FsuipcOpen = 1;
    fsuipc::ClearWrites();
    SimAction(SA_ATC_IDENTITY, 4711, 0);
    ASSERT_EQ(WritesAt(0x3130).size(), 1u);
    EXPECT_STREQ(reinterpret_cast<const char*>(WritesAt(0x3130)[0].bytes.data()), "4711");

    // These frames let the simulator take the number and send it back in the state block, which is
    // where the second action finds that it is already set.
    for (int i = 0; i < 5; ++i) {
        sim::HostFrame(10);
        PumpSimConnect();
    }
    fsuipc::ClearWrites();
    SimAction(SA_ATC_IDENTITY, 4711, 0);
    EXPECT_TRUE(Logged("Flight number is successfully set to 4711."));
    EXPECT_TRUE(WritesAt(0x3130).empty());
}

TEST_F(SimActionTest, FsuipcStationBlockIsCappedAtSixtyStations) {
    // 75 is over the cap on the FSUIPC path: the count written is 60, and the block holds 60
    // records of 48 bytes, 2880 in all.
    LinkInputs.StationCount = 75;
    for (int i = 0; i < 75; ++i) LinkInputs.Stations[i].WeightLbs = 100.0 + i;
    FsuipcOnly();
    SimAction(SA_PAYLOAD_STATIONS, 0, 0);
    const auto count = WritesAt(0x13FC);
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(I32(count[0].bytes, 0), 60);
    const auto block = WritesAt(0x1400);
    ASSERT_EQ(block.size(), 1u);
    ASSERT_EQ(block[0].bytes.size(), 60u * 48u);
    double w59;
    // Record 59 starts at byte 59 * 48 = 2832 with its weight in the first 8 bytes: 100 + 59 =
    // 159.
    std::memcpy(&w59, block[0].bytes.data() + 59 * 48, 8);
    EXPECT_EQ(w59, 159.0);

    // SimConnect takes every station, one definition each.
    SimLink.SimConnectOpen = 1;
    // SimConnectOpen was set by hand just above because this helper only drops FSUIPC.
    SimConnectOnly();
    SimAction(SA_PAYLOAD_STATIONS, 0, 0);
    EXPECT_EQ(CountLogged("ERROR: SimConnect Payload Write Error"), 0);
}

TEST_F(SimActionTest, FsuipcInstrumentAndEngineWritesUseTheirOffsets) {
    FsuipcOnly();
    SimAction(101, 0, 0);
    EXPECT_TRUE(fsuipc::Writes().empty());
    // Two different action codes write to the same offset, hence the two records there, while code
    // 101 writes nothing over FSUIPC.
    SimAction(104, 0, 0);
    SimAction(203, 0, 0);
    EXPECT_EQ(WritesAt(0x3BDB).size(), 2u);

    SimAction(SA_ENGINE_FIRE, 3, 0);
    const auto fire = WritesAt(0x3366);
    ASSERT_EQ(fire.size(), 1u);
    // One bit per engine, the first engine in bit 0, so engine 3 is 1 << 2 = 4.
    EXPECT_EQ(fire[0].bytes, std::vector<uint8_t>{4});
    SimAction(SA_REVERSERS, 2, 0);
    EXPECT_EQ(SimWrites.LastEngineBits, 32);

    // An adapter that publishes its engines keeps the fire to itself.
    fsuipc::ClearWrites();
    InterfaceState.ENGINES = 51;
    SimAction(SA_ENGINE_FIRE, 1, 0);
    SimLink.SimConnectOpen = 1;
    // FsuipcOpen is still 1, so the fire is now tried with both links open after being tried with
    // FSUIPC alone.
    SimAction(SA_ENGINE_FIRE, 1, 0);
    EXPECT_TRUE(fsuipc::Writes().empty());
}

TEST_F(SimActionTest, ObjectRemovalNeedsFsuipc) {
    SimConnectOnly();
    fsuipc::ClearWrites();
    SimAction(SA_REMOVE_OBJECT, 4711, 0);
    // There is no SimConnect way to remove the object here: with FSUIPC closed nothing is written.
    EXPECT_TRUE(fsuipc::Writes().empty());

    FsuipcOnly();
    SimAction(SA_REMOVE_OBJECT, 4711, 0);
    const auto w = WritesAt(0x2900);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(I32(w[0].bytes, 0), 4711);
    // The block is read as three 32-bit words: the object's id, then 0xFFFF, then 0.
    EXPECT_EQ(I32(w[0].bytes, 4), 0xFFFF);
    EXPECT_EQ(I32(w[0].bytes, 8), 0);
}

TEST(PayloadStationCodec, WeightIsLittleEndianFirstAndTheRestKept) {
    FsuipcStation s{};
    s.WeightLbs = 1.5;   // 0x3FF8000000000000
    // Rest takes up bytes 8 to 47, so its first byte lands at 8 and its last, index 39, at 47;
    // together with the weight that makes the 48 bytes of a station record.
    s.Rest[0] = 0xAB;
    s.Rest[39] = 0xCD;
    uint8_t b[PayloadStationRecordSize];
    EncodePayloadStation(s, b);
    const uint8_t golden[8] = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
    EXPECT_EQ(std::memcmp(b, golden, 8), 0);
    EXPECT_EQ(b[8], 0xAB);
    EXPECT_EQ(b[47], 0xCD);
    FsuipcStation back{};
    DecodePayloadStation(b, &back);
    EXPECT_EQ(back.WeightLbs, 1.5);
    EXPECT_EQ(std::memcmp(back.Rest, s.Rest, sizeof s.Rest), 0);
}

} // namespace
} // namespace linktest
