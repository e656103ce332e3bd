// The FS2004 build: no SimConnect at all, FSUIPC opened as FS2004, and
// every action that is not a key event goes to FSUIPC.
#include "../legacy_env.h"
#include "legacy/common/simreads.h"

namespace {

class Fs9Test : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        fsuipc::SetServedSimulator(fsuipc::SIM_FS2004);
        legacy::GaugeModuleInit();
    }
    void TearDown() override {
        fsuipc::SetServedSimulator(fsuipc::SIM_FSX);
        LegacyEnv::TearDown();
    }
};

TEST_F(Fs9Test, OpensFsuipcAsFs2004AndNeverSimConnect) {
    EXPECT_FALSE(legacy::HasSimConnect);
    legacy::CheckSimInterface();
    EXPECT_EQ(legacy::Link.SimKind, 9);
    EXPECT_EQ(legacy::Link.Handle, nullptr);
    EXPECT_EQ(legacy::Link.FsuipcOpen, 1);
    EXPECT_EQ(legacy::Link.LinkUp, 1);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Qorm Initialization Log: 1.2.0",
                                                   "FS9 FSUIPC Initialized Successfully"}));
    EXPECT_EQ(sim::HostClientCount(), 0);
}

TEST_F(Fs9Test, StationsGoToFsuipcWithTheWeightGroup) {
    legacy::CheckSimInterface();
    legacy::Link.SimStationCount = 2;
    legacy::Link.Stations[0].weight = 1000;
    fsuipc::ClearWrites();
    legacy::SimAction(11, 0, 0);
    std::vector<uint32_t> offsets;
    for (const fsuipc::WriteRecord& w : fsuipc::Writes()) offsets.push_back(w.offset);
    EXPECT_EQ(offsets, (std::vector<uint32_t>{0x13FC, 0x1400, 0x30C0, 0x30C8, 0x3BFC}));
    // The panel close of FS2004 logs its own line.
    legacy::ACARS_g_c(&legacy::AcarsHeader, panel::PANEL_SERVICE_DISCONNECT, 0);
    EXPECT_TRUE(Logged("Panel Shutdown FS9"));
}

TEST_F(Fs9Test, TrafficListIsNotValidWithoutFsuipcOrAnEmptyTable) {
    double lat[4], lon[4];
    EXPECT_EQ(legacy::OtherAircraftPositions(lat, lon, 4), -1);   // FSUIPC not open yet
    legacy::CheckSimInterface();
    EXPECT_EQ(legacy::OtherAircraftPositions(lat, lon, 4), -1);   // no traffic table
}

} // namespace
