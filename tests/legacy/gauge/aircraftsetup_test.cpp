// The aircraft set-up against the simulator's view of the aircraft.
#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/gauge/aircraftsetup.h"
#include "legacy/gauge/pending.h"
#include "legacy_env.h"

namespace {

class AircraftSetupSim : public LegacyEnv {
protected:
    std::filesystem::path Product() const { return c / "SIM/Skyhollow"; }
    void SetUp() override {
        LegacyEnv::SetUp();
        std::filesystem::create_directories(Product() / "Aircraft");
        legacy::GaugeModuleInit();
        sim::SetVarString('A', "ATC MODEL", 0, "B738");
        sim::SetVarString('A', "ATC ID", 0, "N738SK");
        sim::SetVarString('A', "ATC TYPE", 0, "Boeing");
        sim::SetVarString('A', "TITLE", 0, "Skyhollow 737");
        sim::SetVar('A', "ENGINE TYPE", 0, 1, "enum");
        sim::SetVar('A', "EMPTY WEIGHT", 0, 95000, "pounds");
        sim::SetVar('A', "MAX GROSS WEIGHT", 0, 150000, "pounds");
        sim::SetVar('A', "DESIGN SPEED VC", 0, 200, "feet per second");
    }
    std::string Read(const char* rel) const {
        std::ifstream in(Product() / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(AircraftSetupSim, NewJetGetsDerivedValuesAndADefinition) {
    legacy::SA();
    const legacy::LegacyAircraftConfig& a = legacy::Aircraft;
    EXPECT_STREQ(a.Model, "B738");
    EXPECT_EQ(a.SizeClass, 3);
    EXPECT_EQ(a.PaxSeats, 95);
    EXPECT_EQ(a.Attendants, 2);
    EXPECT_EQ(a.Jumpseats, 19);
    EXPECT_EQ(a.Ife, 2);
    EXPECT_EQ(a.CruiseSpeed, 118);
    EXPECT_EQ(a.NewAircraft, 1);
    EXPECT_EQ(legacy::ServiceAgl(), 8000);
    EXPECT_EQ(legacy::EmptyWeightPounds(), 95000);
    EXPECT_TRUE(Logged("Aircraft Loaded (B738 N738SK) = -1"));
    const std::string def = Read("Aircraft/B738.cfg");
    EXPECT_NE(def.find("Type=B738\nName=Skyhollow 737\nConfig=Cargo\nVolumeClass=Large\n"), std::string::npos) << def;
    EXPECT_NE(def.find("PAXSeats=95\n"), std::string::npos);
    EXPECT_EQ(def.find("Tank="), std::string::npos);

    // The next start reads it, and writes nothing new.
    legacy::SA();
    EXPECT_EQ(legacy::Aircraft.NewAircraft, 0);
    EXPECT_EQ(legacy::Aircraft.PaxSeats, 95);
    EXPECT_TRUE(Logged("Aircraft Loaded (B738 N738SK) = 1"));
}

TEST_F(AircraftSetupSim, EmptyModelReadsAndWritesNothing) {
    sim::SetVarString('A', "ATC MODEL", 0, "");
    sim::SetVarString('A', "ATC TYPE", 0, "");
    legacy::SA();
    EXPECT_EQ(legacy::Aircraft.PaxSeats, 95);
    EXPECT_EQ(legacy::Aircraft.NewAircraft, 0);
    EXPECT_TRUE(std::filesystem::is_empty(Product() / "Aircraft"));
}

} // namespace
