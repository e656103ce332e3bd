// The Administrator's definition writer: the golden file, the keys it
// leaves out, its file name, the brake line and the reader's round trip.
#include <cerrno>
#include <cstring>

#include "aircraft_env.h"

namespace {

// Checks the aircraft definition writer through the text it leaves on disk. LoadFixtureDefinition
// fills the global AcConfig, a test changes fields in it, SetAircraftWorkValues runs, and
// WriteAircraftDefinition puts the file in the Ac folder, where Written fetches it for whole-line
// or key checks. Reading a definition replaces AcConfig, so tests that need the earlier values
// copy them first.
class DefinitionWriterTest : public AdminAircraftEnv {
protected:
    std::string Written(const char* name) const { return ReadText(Ac + name); }
    // The newlines on both sides make this a whole-line match: "Engines=2" is not found in
    // "Engines=20". The first line of the text, or a last line without a newline, can't match.
    bool Has(const std::string& text, const std::string& line) const {
        return text.find("\n" + line + "\n") != std::string::npos;
    }
    // Anchored at the line start and at the equals sign, so a longer key that merely begins or
    // ends with this one does not count. The value may be anything, even empty.
    bool HasKey(const std::string& text, const std::string& key) const {
        return text.find("\n" + key + "=") != std::string::npos;
    }
};

} // namespace

TEST_F(DefinitionWriterTest, MatchesTheGoldenFileAndReadsBackTheSame) {
    LoadFixtureDefinition();
    // Copied before SetAircraftWorkValues, so the round trip is compared with the values as
    // loaded.
    const AircraftConfig before = AcConfig;
    SetAircraftWorkValues();
    ASSERT_EQ(WriteAircraftDefinition("B738_COPY", "", ""), 1);
    const std::vector<std::string> got = SplitLines(Written("B738_COPY.cfg"));
    const std::vector<std::string> want = SplitLines(Fixture("definition_golden.cfg"));
    // Stops the test on a length mismatch, as the loop below indexes both lists by the golden
    // file's count.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
    // The third header line points to the product's web site.
    EXPECT_EQ(got[2].rfind("; ", 0), 0u);
    EXPECT_NE(got[2].find("https://"), std::string::npos);

    // Read back: what was loaded, but the burns rounded down to whole
    // pounds per minute.
    char type[16] = "B738_COPY";
    // Overwrites AcConfig with the written file; c below refers to that global, while before keeps
    // the first load.
    ASSERT_EQ(LoadAircraft(type, "", "", ""), 1);
    const AircraftConfig& c = AcConfig;
    EXPECT_STREQ(c.Type, before.Type);
    EXPECT_STREQ(c.Name, before.Name);
    // Each burn comes back as a multiple of 60: 960 is 16 pounds per minute, 2460 is 41 and 780 is
    // 13. That rounding is why the burns are checked here and not in the list of unchanged fields.
    EXPECT_EQ(c.ClimbPPH, 960);
    EXPECT_EQ(c.CruisePPH, 2460);
    EXPECT_EQ(c.DescentPPH, 780);
    EXPECT_EQ(c.Reliability, 955);
    // Pointers to members let one loop compare all these fields. A failure prints the position in
    // this list, counted from 0.
    const int32_t AircraftConfig::* same[] = {
        &AircraftConfig::Config, &AircraftConfig::VolumeClass, &AircraftConfig::Copilot, &AircraftConfig::Engines,
        &AircraftConfig::Min_Runway_Takeoff, &AircraftConfig::Min_Runway_Landing, &AircraftConfig::PAXSeats,
        &AircraftConfig::Jumpseats, &AircraftConfig::Attendants, &AircraftConfig::GPWS, &AircraftConfig::IFE,
        &AircraftConfig::NoSmoking_INOP, &AircraftConfig::Seat_Belts_INOP,
        &AircraftConfig::Max_Inspective_Landing_Vspeed, &AircraftConfig::NoLoad, &AircraftConfig::NoLoadFuel,
        &AircraftConfig::SimLoad, &AircraftConfig::Extra_Cockpit_Crew, &AircraftConfig::SeatBeltSwitch,
        &AircraftConfig::Pressurized, &AircraftConfig::GrassTaxi, &AircraftConfig::Hydraulic, &AircraftConfig::Rotor,
        &AircraftConfig::RetractGear, &AircraftConfig::Disable_FO_Cleanup, &AircraftConfig::Disable_FA_Postflight,
        &AircraftConfig::EmptyWeight, &AircraftConfig::MaxGrossWeight, &AircraftConfig::MaxLandingWeight,
        &AircraftConfig::MaxTakeoffWeight, &AircraftConfig::MaxPayload, &AircraftConfig::ServiceAGL,
        &AircraftConfig::MaxHeadwind, &AircraftConfig::CruiseAlt, &AircraftConfig::CruiseSpeed,
        &AircraftConfig::ClimbSpeed, &AircraftConfig::DescentSpeed, &AircraftConfig::ClimbFPM,
        &AircraftConfig::Reliability, &AircraftConfig::FuelType, &AircraftConfig::FuelCapacity,
        &AircraftConfig::FuelReserve, &AircraftConfig::Taxi_PPM_Multiplier, &AircraftConfig::Preload_Fuel_Pct,
        &AircraftConfig::Combat, &AircraftConfig::Flap_Damage_Speed, &AircraftConfig::Gear_Damage_Speed,
        &AircraftConfig::Use_This_Interface, &AircraftConfig::Dead_Reckoning_Minutes,
    };
    for (size_t i = 0; i < sizeof same / sizeof same[0]; ++i) EXPECT_EQ(c.*same[i], before.*same[i]) << "field " << i;
    for (int i = 0; i < InopFlagCount; ++i) EXPECT_EQ(c.Inop[i], before.Inop[i]) << "inop " << i;
    // Starts at 1; slot 0 is not compared.
    for (int i = 1; i < 6; ++i) EXPECT_EQ(c.Skid_Divisor[i], before.Skid_Divisor[i]);
    // A byte comparison, so any padding inside SpeedCalls has to match too.
    EXPECT_EQ(std::memcmp(&c.SpeedCalls, &before.SpeedCalls, sizeof c.SpeedCalls), 0);
}

// Each case changes one field and names the line expected or the key left out. Values outside the
// known words fall back: Config 7 gives Convertible, VolumeClass 9 Medium, Pressurized 2 No. A
// burn under one pound per minute is raised to one, so CruisePPH 15 and 30 both give 60. A single
// zero among the skid divisors drops the whole key.
TEST_F(DefinitionWriterTest, KeysAndWordsByValue) {
    LoadFixtureDefinition();
    struct Case {
        void (*set)();
        const char* line;     // present, or nullptr
        const char* absent;   // key left out, or nullptr
    } cases[] = {
        {[] { AcConfig.Engines = -1; }, nullptr, "Engines"},
        {[] { AcConfig.Engines = 0; }, "Engines=0", nullptr},
        {[] { AcConfig.Engines = 2; }, "Engines=2", nullptr},
        {[] { AcConfig.Combat = 0; }, nullptr, "Combat"},
        {[] { AcConfig.Combat = 1; }, "Combat=1", nullptr},
        {[] { AcConfig.Taxi_PPM_Multiplier = 1000; }, nullptr, "Taxi_PPM_Multiplier"},
        {[] { AcConfig.Taxi_PPM_Multiplier = 1500; }, "Taxi_PPM_Multiplier=1500", nullptr},
        {[] { AcConfig.Dead_Reckoning_Minutes = -1; }, nullptr, "Dead_Reckoning_Minutes"},
        {[] { AcConfig.Dead_Reckoning_Minutes = 0; }, nullptr, "Dead_Reckoning_Minutes"},
        {[] { AcConfig.Dead_Reckoning_Minutes = 20; }, "Dead_Reckoning_Minutes=20", nullptr},
        {[] { AcConfig.Reg[0] = '\0'; }, nullptr, "Reg"},
        {[] { AcConfig.Config = 7; }, "Config=Convertible", nullptr},
        {[] { AcConfig.Config = 1; }, "Config=Cargo", nullptr},
        {[] { AcConfig.VolumeClass = 9; }, "VolumeClass=Medium", nullptr},
        {[] { AcConfig.VolumeClass = 0; }, "VolumeClass=Tiny", nullptr},
        {[] { AcConfig.SeatBeltSwitch = 2; }, "SeatBeltSwitch=FS9", nullptr},
        {[] { AcConfig.SeatBeltSwitch = 7; }, "SeatBeltSwitch=No", nullptr},
        {[] { AcConfig.Pressurized = 2; }, "Pressurized=No", nullptr},
        {[] { AcConfig.FuelType = 60; }, "FuelType=Avgas", nullptr},
        {[] { AcConfig.CruisePPH = 15; }, "CruisePPH=60", nullptr},
        {[] { AcConfig.CruisePPH = 30; }, "CruisePPH=60", nullptr},
        {[] { AcConfig.Name[0] = '\0'; }, "Name=", nullptr},
        {[] { AcConfig.Skid_Divisor[3] = 0; }, nullptr, "Skid_Divisor"},
    };
    const AircraftConfig loaded = AcConfig;
    for (const Case& k : cases) {
        // Starts each case from the fixture again, so that one case's change can't reach the next.
        AcConfig = loaded;
        k.set();
        // Has to follow the change, so that the work values are set from the case's field.
        SetAircraftWorkValues();
        ASSERT_EQ(WriteAircraftDefinition("CASE", "", ""), 1);
        const std::string text = Written("CASE.cfg");
        if (k.line) {
            EXPECT_TRUE(Has(text, k.line)) << k.line;
        }
        if (k.absent) {
            EXPECT_FALSE(HasKey(text, k.absent)) << k.absent;
        }
    }
}

// The second argument joins the file name after an underscore, and the third picks the folder.
// Outside Overrides the interface number 12 is written as -1.
TEST_F(DefinitionWriterTest, RegistrationNamesTheFileAndTheInterfaceNeedsOverrides) {
    LoadFixtureDefinition();
    AcConfig.Use_This_Interface = 12;
    std::strcpy(AcConfig.Reg, "GBXYZ");
    SetAircraftWorkValues();
    ASSERT_EQ(WriteAircraftDefinition("B738", "GBXYZ", ""), 1);
    std::string text = Written("B738_GBXYZ.cfg");
    EXPECT_TRUE(Has(text, "Reg=GBXYZ"));
    EXPECT_TRUE(Has(text, "Use_This_Interface=-1"));

    // Under Overrides the number stays; the folder is made when missing.
    ASSERT_EQ(WriteAircraftDefinition("B738", "", (Ac + "Overrides\\").c_str()), 1);
    // No registration in the name this time: the argument was empty, although AcConfig.Reg still
    // holds GBXYZ.
    text = Written("Overrides\\B738.cfg");
    EXPECT_TRUE(Has(text, "Use_This_Interface=12"));
    // A name that would leave the folder is refused.
    EXPECT_EQ(WriteAircraftDefinition("..\\B738", "", ""), -1);
    // The registration becomes part of the file name, so a backslash in it is refused as well.
    EXPECT_EQ(WriteAircraftDefinition("B738", "a\\b", ""), -1);
}

// The line needs both the option on and a temperature below 400.9; 400.9 itself is already left
// out. The value is written in hundredths, so 399.9 becomes 39990 and 250.25 becomes 25025.
TEST_F(DefinitionWriterTest, BrakeLineWithItsOptionBelow400Point9) {
    LoadFixtureDefinition();
    SetAircraftWorkValues();
    struct Case {
        int option;
        double temperature;
        const char* line;
    } cases[] = {{1, 399.9, "Brake_Temp_Warning=39990"}, {1, 250.25, "Brake_Temp_Warning=25025"},
                 {1, 450.0, nullptr}, {1, 400.9, nullptr}, {0, 399.9, nullptr}};
    for (const Case& k : cases) {
        Options.EnableOrvoBrakes = k.option;
        AcConfig.Brake_Temp_Warning = k.temperature;
        ASSERT_EQ(WriteAircraftDefinition("BRAKE", "", ""), 1);
        const std::string text = Written("BRAKE.cfg");
        if (k.line) {
            EXPECT_TRUE(Has(text, k.line)) << k.temperature;
            // The reader takes it back as it was.
            ASSERT_EQ(Load("BRAKE"), 1);
            // Compared with a tolerance because the value went through whole hundredths and back
            // to a double.
            EXPECT_NEAR(AcConfig.Brake_Temp_Warning, k.temperature, 1e-9);
            AcConfig.Brake_Temp_Warning = k.temperature;
        } else {
            // Looks for the key alone, so the line fails the test whatever value it carries.
            EXPECT_FALSE(HasKey(text, "Brake_Temp_Warning")) << k.temperature << " " << k.option;
        }
    }
}

// A folder already holding the target name makes the write fail at its last step. The expected log
// text takes EISDIR from the C library's header, so it does not depend on the platform's number
// for it.
TEST_F(DefinitionWriterTest, AFileThatCannotBeMadeGivesMinusOneAndALogLine) {
    LoadFixtureDefinition();
    // A folder with the file's name: the rename over it fails.
    MakeDir(Ac + "BUSY.cfg\\inside");
    EXPECT_EQ(WriteAircraftDefinition("BUSY", "", ""), -1);
    // With the C library's error number.
    EXPECT_TRUE(Logged("ERROR: WriteAircraft failed (C:\\FSX\\Skyhollow\\Aircraft\\BUSY.cfg) (" +
                       std::to_string(EISDIR) + ")"));
}
