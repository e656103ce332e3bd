// The aircraft set-up against the simulator's view of the aircraft.
#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/gauge/aircraftsetup.h"
#include "legacy/gauge/pending.h"
#include "legacy_env.h"

namespace {

// Presents a 737 to the set-up through simulator variables, with an empty Aircraft folder, so a
// test starts without a stored definition. Tests then change single variables or put files in
// place before the set-up runs.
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
        // Given in feet per second, while the derived cruise speed is in knots: 200 * 3600 / 6076
        // is about 118.5, which the first test expects as 118.
        sim::SetVar('A', "DESIGN SPEED VC", 0, 200, "feet per second");
    }
    // Opened as binary so that line ends are compared exactly as written. A file that is missing
    // reads as an empty string, so a failed write shows up as a failed comparison.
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
    // The result in this log line is -1 when no definition was found and 1 once the file written
    // by the first run is read back.
    EXPECT_TRUE(Logged("Aircraft Loaded (B738 N738SK) = -1"));
    const std::string def = Read("Aircraft/B738.cfg");
    EXPECT_NE(def.find("Type=B738\nName=Skyhollow 737\nConfig=Cargo\nVolumeClass=Large\n"), std::string::npos) << def;
    EXPECT_NE(def.find("PAXSeats=95\n"), std::string::npos);
    EXPECT_EQ(def.find("Tank="), std::string::npos);
    EXPECT_NE(def.find("GPWS=0\nLLINOP=0\nNoLoad=0\nNoLoadFuel=0\nSimLoad=0\nNoFO=0\nNoFA=0\n"), std::string::npos);

    // The next start reads it, and writes nothing new.
    legacy::SA();
    EXPECT_EQ(legacy::Aircraft.NewAircraft, 0);
    EXPECT_EQ(legacy::Aircraft.PaxSeats, 95);
    EXPECT_TRUE(Logged("Aircraft Loaded (B738 N738SK) = 1"));
}

TEST_F(AircraftSetupSim, AMappingTheSimulatorLacksGivesWayToADefaultMap) {
    std::filesystem::create_directories(Product() / "Aircraft/Maps");
    std::ofstream(Product() / "Aircraft/B738.cfg") << "Type=B738\nStation=1,2,50\nTank=LeftMain,1\n";
    std::ofstream(Product() / "Aircraft/Maps/SKH 737.cfg") << "Type=A320\nEmptyPayload=700\n";
    // The folder that holds the air file gives the mapping its name: this path leads to "SKH 737",
    // and so to Maps/SKH 737.cfg.
    std::snprintf(legacy::Link.AirFile, sizeof legacy::Link.AirFile, "%s",
                  "C:\\SIM\\SimObjects\\Airplanes\\SKH 737\\skh.air");
    sim::SetVar('A', "PAYLOAD STATION COUNT", 0, 2, "number");   // the set-up reads the stations
    legacy::Loading.AircraftTankCount = 11;
    // The definition above maps LeftMain, but only the centre tank is in use here. That mismatch
    // is what makes the mapping check return -3 and drops the mapping of station 1 too.
    legacy::Loading.TankInUse[0] = 1;   // the centre tank only
    sim::SetVar('A', "FUEL TANK CENTER CAPACITY", 0, 100, "gallons");
    legacy::SA();
    EXPECT_TRUE(Logged("LoadMapping (SKH 737) = -2"));
    EXPECT_TRUE(Logged("CheckMapping Returned: -3"));   // a mapped tank the simulator lacks
    EXPECT_EQ(legacy::Aircraft.StationsGood, 0);
    EXPECT_FALSE(legacy::Aircraft.Stations[1].Mapped);
    EXPECT_EQ(legacy::Aircraft.EmptyPayload, 0);   // the mismatching map was not taken
    // The map there is kept; without it the default one is written.
    EXPECT_TRUE(Logged("WriteMapping (SKH 737) = -1"));
    // An existing map is not overwritten, even one for another type, which is why the first run
    // logs -1 for the write. Only with the file gone does the second run create the default.
    std::filesystem::remove(Product() / "Aircraft/Maps/SKH 737.cfg");
    legacy::SA();
    EXPECT_TRUE(Logged("WriteMapping (SKH 737) = 1"));
    // The default follows what the simulator reports: one Tank line for the centre tank and one
    // Station line for each of the two payload stations set above.
    EXPECT_EQ(Read("Aircraft/Maps/SKH 737.cfg"),
              "Type=B738\nName=SKH 737\nEmptyPayload=0\nNoGPWS=-1\nNoFO=-1\nNoFA=-1\nNoLoad=-1\nNoLoadFuel=-1\n"
              "SimLoad=-1\nTank=Center1,1\nStation=1,1,0,\nStation=2,1,0,\n");
}

TEST_F(AircraftSetupSim, ADefinitionThatCannotBeWrittenIsNotReportedAsCreated) {
    // The Aircraft folder is a file: nothing can be read or written there.
    std::filesystem::remove_all(Product() / "Aircraft");
    // A plain file under the folder's name makes every path below it fail to open, whatever rights
    // the test runs with.
    std::ofstream(Product() / "Aircraft") << "x";
    legacy::SA();
    EXPECT_EQ(legacy::Aircraft.NewAircraft, 0);
    EXPECT_EQ(legacy::Aircraft.PaxSeats, 95);   // derived all the same
    bool failed = false;
    // Only the start of the message is compared, because the text inside the parentheses is not
    // fixed by this test.
    for (const std::string& l : LogLines()) failed = failed || l.rfind("WriteAircraft failed (", 0) == 0;
    EXPECT_TRUE(failed);
}

// With neither a model nor a type there is no name to file a definition under. The derived values
// must still be there, but the folder has to stay empty and the aircraft is not reported as new.
TEST_F(AircraftSetupSim, EmptyModelReadsAndWritesNothing) {
    sim::SetVarString('A', "ATC MODEL", 0, "");
    sim::SetVarString('A', "ATC TYPE", 0, "");
    legacy::SA();
    EXPECT_EQ(legacy::Aircraft.PaxSeats, 95);
    EXPECT_EQ(legacy::Aircraft.NewAircraft, 0);
    EXPECT_TRUE(std::filesystem::is_empty(Product() / "Aircraft"));
}

} // namespace
