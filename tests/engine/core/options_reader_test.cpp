// Reading options.cfg: the load lifecycle, clamps and legacy spellings, the
// echo rule, list keys and what the end of a load settles.
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/core/options.h"
#include "engine/state/airports.h"
#include "options_env.h"

namespace {

// Adds to OptionsEnv the step of putting a text in options.cfg and loading it. Options, Sim and
// Profile are globals, so values from one load carry over into the next unless a test resets them.
class OptionsReader : public OptionsEnv {
protected:
    // Passes on LoadOptions' own result: 1 when the file was read, -2 when options were already
    // loaded.
    int Load(const std::string& text) {
        WriteConfig("options.cfg", text);
        return LoadOptions();
    }
};

// The two loads use different contents to tell reading from returning early. The first sees
// DISABLE_GEAR=1; the second has DISABLE_GEAR=0 on disk and must leave the field at 1.
TEST_F(OptionsReader, FirstLoadReadsAndBacksUpLaterLoadsReturnAtOnce) {
    const std::string text = "; comment\nDISABLE_GEAR=1\n";
    ASSERT_EQ(Load(text), 1);
    EXPECT_EQ(Options.DisableGear, 1);
    EXPECT_TRUE(Logged("Reading Options.cfg"));
    EXPECT_TRUE(Logged("Options loaded"));
    EXPECT_TRUE(Logged("options.cfg not overwritten."));
    EXPECT_TRUE(ConfigHas("options.bak"));
    EXPECT_EQ(ReadConfig("options.cfg"), text);
    EXPECT_EQ(Options.OptionLoadCount, 1);

    // With the backup deleted, a second one would show up as a new options.bak, so the last check
    // can tell that none was made.
    fs::remove(config / "options.bak");
    WriteConfig("options.cfg", "DISABLE_GEAR=0\n");
    EXPECT_EQ(LoadOptions(), -2);
    EXPECT_TRUE(Logged("Options were already loaded."));
    EXPECT_EQ(Options.DisableGear, 1);
    // The backup is made once per run.
    EXPECT_EQ(WriteOptions(""), -1);
    EXPECT_FALSE(ConfigHas("options.bak"));
}

// The result is -1 although both files exist afterwards, so a caller cannot take -1 to mean that
// nothing was written.
TEST_F(OptionsReader, MissingFileWritesDefaultFileAndBackup) {
    EXPECT_EQ(LoadOptions(), -1);
    EXPECT_TRUE(Logged("ERROR - Unable to open options: C:\\FSX\\Skyhollow\\Config\\Options.cfg"));
    // The backup comes first; the navigation-data path is filled in only
    // for the new options.cfg.
    EXPECT_EQ(ReadConfig("options.bak"), Fixture("defaults.bak"));
    EXPECT_EQ(ReadConfig("options.cfg"), Fixture("defaults.cfg"));
    EXPECT_EQ(Options.OptionsOverwriteAllowed, 0);
    EXPECT_EQ(Options.OptionKeyCount, 0);
}

// One line of options.cfg with the echo and the field value it must lead to. The value is a
// callback because it has to be read after the load, and a double so that int fields, fractions
// and comparisons fit one table.
struct KeyCase {
    const char* line;
    const char* echo;  // nullptr: the line is not echoed
    std::function<double()> value;
    double expected;
};

TEST_F(OptionsReader, ClampsLegacySpellingsAndReadingRules) {
    // Some fields hold a converted number while the echo keeps the file's unit. MSD_THRESHOLD=1000
    // is raised to 4000 and stored as half, 2000; IBB_MINIMUM_FUEL=250 is stored as 0.25;
    // RUNWAY_DETECT=4 becomes 4 * 9 = 36. KEY_BELTS=322 keeps its low byte, 322 - 256 = 66. For
    // RUNWAY_DETECT=2147483647 the product would not fit an int, so that case asks just for a
    // result below RunwayDetectOff.
    const KeyCase cases[] = {
        // legacy spellings land in the current field and echo its name
        {"DISABLECG=0", "DISABLE_CG=0", [] { return Options.DisableCg; }, 0},
        {"PROTECTIONZONE=600", "PROTECTION_ZONE=500", [] { return Options.ProtectionZone; }, 500},
        {"TAXIOUT_FAILURES_ALLOWED=0", "FAILURES_ALLOWED_TAXIOUT=0", [] { return Options.FailuresAllowedTaxiout; }, 0},
        {"USE_ZULU_TIMES=1", "USE_ZULU_TIME=1", [] { return Options.OpenFlightZuluTimes; }, 1},
        {"FSUIPCAI=1", "FSUIPC_AI=1", [] { return Options.FsuipcAi; }, 1},
        {"  disable250 = 1", "DISABLE_250=1", [] { return Options.Disable250; }, 1},
        // ranges: a range starting at 0 has no lower bound
        {"HOLDING_FUEL_IN_MINUTES=-5", "HOLDING_FUEL_IN_MINUTES=-5", [] { return Options.HoldingFuelInMinutes; }, -5},
        {"HOLDING_FUEL_IN_MINUTES=90", "HOLDING_FUEL_IN_MINUTES=40", [] { return Options.HoldingFuelInMinutes; }, 40},
        {"RESERVE_FUEL_IN_MINUTES=10", "RESERVE_FUEL_IN_MINUTES=30", [] { return Options.ReserveFuelInMinutes; }, 30},
        {"PAYLOAD_VARIANCE=0", "PAYLOAD_VARIANCE=1", [] { return Options.PayloadVariance; }, 1},
        {"Z_DOY_ADJ=-9", "Z_DOY_ADJ=-7", [] { return Options.ZDoyAdj; }, -7},
        {"QP_MINIMUM_TO_APPEAL=-20000", "QP_MINIMUM_TO_APPEAL=-10000", [] { return Options.QpMinimumToAppeal; }, -10000},
        {"DISABLE_LOG_LOADING=9 ; note", "DISABLE_LOG_LOADING=3", [] { return Options.DisableLogLoading; }, 3},
        {"IGNORE_ICE=abc", "IGNORE_ICE=0", [] { return Options.IgnoreIce; }, 0},
        {"MSD_THRESHOLD=1000", "MSD_THRESHOLD=4000", [] { return Options.MsdHalfThreshold; }, 2000},
        {"IBB_MINIMUM_FUEL=250", "IBB_MINIMUM_FUEL=250", [] { return Options.IbbMinimumFuelFraction; }, 0.25},
        {"VELOCITY_TO_GO_OUT=20", "VELOCITY_TO_GO_OUT=10", [] { return Options.GoOutSpeed; }, 10},
        {"SPECIAL_PAX=150", "SPECIAL_PAX=1", [] { return Options.SpecialPax; }, 1},
        {"SPECIAL_PAX=0", "SPECIAL_PAX=0", [] { return Options.SpecialPax; }, 0},
        {"RUNWAY_FACTOR_FOR_SCHEDULE=90", "RUNWAY_FACTOR_FOR_SCHEDULE=0.90", [] { return Options.RunwayFactorForSchedule; }, 0.90},
        {"RUNWAY_FACTOR_FOR_SCHEDULE=0.5", "RUNWAY_FACTOR_FOR_SCHEDULE=0.85", [] { return Options.RunwayFactorForSchedule; }, 0.85},
        {"RUNWAY_DETECT=4", "RUNWAY_DETECT=4", [] { return Options.RunwayDetect; }, 36},
        {"RUNWAY_DETECT=0", "RUNWAY_DETECT=0", [] { return Options.RunwayDetect; }, RunwayDetectOff},
        {"RUNWAY_DETECT=-3", "RUNWAY_DETECT=-3", [] { return RunwayChoice.CurrentNumber; }, 1000},
        {"RUNWAY_DETECT=2147483647", "RUNWAY_DETECT=2147483647", [] { return Options.RunwayDetect < RunwayDetectOff; }, 1},
        {"WAYPOINT_MINS_COUNT=20", "WAYPOINT_MISS_COUNT=15", [] { return Options.WaypointMinsCount; }, 15},
        {"LANDING_RATE_NICE=2", "LANDING_RATE_NICE=2", [] { return Options.NiceLandingRates[1]; }, 400},
        {"LANDING_RATE_NICE=-1", "LANDING_RATE_NICE=-1", [] { return Options.NiceLandingRates[1]; }, 200},
        {"WALOFT_CAUTION_LEVELS=50", "WALOFT_CAUTION_LEVELS=30,225", [] { return Options.WaloftCautionLevels[1]; }, 225},
        {"KEY_BELTS=322", "KEY_BELTS=66", [] { return Options.KeyBelts; }, 66},
        {"KEY_QORM=67", "KEY_QORM=67", [] { return Options.KeyVexu; }, 67},
        {"REQUIRE_GLIDESLOPE_FOR_ILS=1", "REQUIRE_GLIDESLOPE_FOR_ILS=1", [] { return Options.IlsLevelRequired; }, 2},
        {"ACARS_AUTO_START=9", "ACARS_AUTO_START=4", [] { return Options.AcarsAutoStart; }, 4},
        {"NOT_AN_OPTION=1", nullptr, [] { return Options.OptionKeyCount; }, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Without a reset the second case would get -2, because the first has already loaded a
        // known key.
        ResetAll();
        ASSERT_EQ(Load(std::string(c.line) + "\n"), 1);
        EXPECT_NEAR(c.value(), c.expected, 1e-9);
        // A null echo skips the log check; the unknown key is judged by the key count of 0
        // instead.
        if (c.echo) {
            EXPECT_TRUE(Logged(c.echo));
        }
    }
}

TEST_F(OptionsReader, TextKeysKeepTheirCharacters) {
    // The same character counts differently by key: the blank is kept in the path but cuts the
    // truck name after My, and the colon ends WXSITE1 at wx.example but stays in the URL, as do =
    // and the comma.
    ASSERT_EQ(Load("NAVDATA_PATH=D:\\Nav Data\\x\n"
                   "TRUCK_NAME= My truck\n"
                   "WXSITE1=wx.example:8080\n"
                   "DISPATCH_URL=https://ops.example/r?a=b,c\n"),
              1);
    EXPECT_STREQ(Options.PathNavdata, "D:\\Nav Data\\x");
    EXPECT_TRUE(Logged("PATH_NAVDATA=D:\\Nav Data\\x"));
    // A leading blank is kept and the next blank ends the name.
    EXPECT_STREQ(Options.TruckName, " My");
    EXPECT_STREQ(Options.Wxsite1, "wx.example");
    EXPECT_STREQ(Options.DispatchUrls[0], "https://ops.example/r?a=b,c");
}

TEST_F(OptionsReader, EchoRule) {
    ASSERT_EQ(Load("DONT_DISPLAY_OPTIONS=1\nDISABLE_GEAR=1\n"), 1);
    EXPECT_FALSE(LoggedStarting("DONT_DISPLAY_OPTIONS="));
    EXPECT_FALSE(Logged("DISABLE_GEAR=1"));

    ResetAll();
    // Three settings in a row separate the rules: the first 0 is echoed because echoing is still
    // on, the 1 takes effect before its own echo, and the last 0 cannot bring echoing back for
    // DISABLE_GEAR.
    ASSERT_EQ(Load("DONT_DISPLAY_OPTIONS=0\nDONT_DISPLAY_OPTIONS=1\nDONT_DISPLAY_OPTIONS=0\nDISABLE_GEAR=1\n"), 1);
    EXPECT_TRUE(Logged("DONT_DISPLAY_OPTIONS=0"));
    EXPECT_FALSE(Logged("DONT_DISPLAY_OPTIONS=1"));
    EXPECT_FALSE(Logged("DISABLE_GEAR=1"));
    EXPECT_EQ(Options.DontDisplayOptions, 1);  // a later 0 does not undo it

    // A file without a known key is read again later, but the second load
    // of a run echoes nothing.
    ResetAll();
    ASSERT_EQ(Load("NOT_AN_OPTION=1\n"), 1);
    ASSERT_EQ(Options.OptionKeyCount, 0);
    // Leaving out the reset is what makes this the second load of the run. The first found no
    // known key, so this one reads the file and returns 1 instead of -2.
    ASSERT_EQ(Load("DISABLE_GEAR=1\n"), 1);
    EXPECT_EQ(Options.DisableGear, 1);
    EXPECT_FALSE(Logged("DISABLE_GEAR=1"));
}

TEST_F(OptionsReader, EchoSwitchesOfOtherReadersKeepAnEarlierNonZero) {
    // A non-zero switch wins whether it was set before the load or by an earlier line of the file;
    // the 0 that follows changes neither.
    Options.DontDisplayConfig = 1;  // set by the profile
    ASSERT_EQ(Load("DONT_DISPLAY_CONFIG=0\nDONT_DISPLAY_AIRCRAFT=1\nDONT_DISPLAY_AIRCRAFT=0\n"), 1);
    EXPECT_EQ(Options.DontDisplayConfig, 1);
    EXPECT_EQ(Options.DontDisplayAircraft, 1);
    EXPECT_EQ(Options.AircraftEchoOff, 1);
    EXPECT_EQ(Options.AirlineEchoOff, 0);
}

TEST_F(OptionsReader, PrecipitationTablesAreAllOrNothing) {
    // A table is replaced by six strictly rising numbers, the first above 0. CPI_ODDS repeats its
    // 2, so the whole line is refused and entry 1 keeps 4 instead of taking the 2.
    ASSERT_EQ(Load("CPI_MINS=5,10,20,30,40,50\nCPI_ODDS=1,2,2,3,4,5\n"), 1);
    EXPECT_EQ(Options.CpiMinutes[0], 5);
    EXPECT_EQ(Options.CpiMinutes[5], 50);
    EXPECT_TRUE(Logged("CPI_MINS=5,10,20,30,40,50 -- Loaded"));
    EXPECT_EQ(Options.CpiOdds[1], 4);  // not ascending: kept
    EXPECT_TRUE(Logged("CPI_ODDS=1,2,2,3,4,5 -- * Not Loaded *"));

    ResetAll();
    // Too few values and bad values are reported differently: the three-number line leaves no echo
    // at all, while a six-number line that breaks a rule is echoed as not loaded.
    ASSERT_EQ(Load("CPI_MINS=5,10,20\nCPI_ODDS=0,1,2,3,4,5\n"), 1);
    EXPECT_EQ(Options.CpiMinutes[0], 6);
    EXPECT_FALSE(LoggedStarting("CPI_MINS="));
    EXPECT_TRUE(Logged("CPI_ODDS=0,1,2,3,4,5 -- * Not Loaded *"));  // first must be above 0
}

TEST_F(OptionsReader, SevenDispatchUrlsKeepTheFirstSix) {
    std::string text;
    for (int i = 1; i <= 7; i++) text += "DISPATCH_URL=https://u" + std::to_string(i) + ".example/\n";
    ASSERT_EQ(Load(text), 1);
    // DispatchUrlLast is the index of the last URL and not a count, so six stored URLs give 5. The
    // seventh must not overwrite the sixth.
    EXPECT_EQ(Options.DispatchUrlLast, 5);
    EXPECT_STREQ(Options.DispatchUrls[5], "https://u6.example/");
    EXPECT_FALSE(Logged("DISPATCH_URL=https://u7.example/"));
}

TEST_F(OptionsReader, WindSignsFollowThePositiveSwitches) {
    // Opposite values for the two switches make the two pairs of signs come out opposite, so a
    // reader that used one switch for both pairs would fail.
    ASSERT_EQ(Load("POSITIVE_HEADWIND=0\nPOSITIVE_CROSSWIND=1\n"), 1);
    EXPECT_STREQ(Options.WindSignTexts[0], "-");
    EXPECT_STREQ(Options.WindSignTexts[1], "+");
    EXPECT_STREQ(Options.WindSignTexts[2], "+");
    EXPECT_STREQ(Options.WindSignTexts[3], "-");
}

TEST_F(OptionsReader, AutosaveGroundModeIsTakenFromTheFirstLineOnly) {
    // The first line's 9 is brought down to 4. The second line's 1 must reach neither field.
    ASSERT_EQ(Load("SIM_AUTOSAVE_ON_GROUND=9\nSIM_AUTOSAVE_ON_GROUND=1\n"), 1);
    EXPECT_EQ(Options.SimAutosaveOnGround, 4);
    EXPECT_EQ(Options.AutosaveGroundMode, 4);
}

TEST_F(OptionsReader, ZirAndAssignmentsPair) {
    // Both set and nothing after: both stay.
    ASSERT_EQ(Load("DISABLE_ZIR_FEATURES=1\nDISABLE_ASSIGNMENTS=1\n"), 1);
    EXPECT_EQ(Options.DisableZirFeatures, 1);
    EXPECT_EQ(Options.ZirFeaturesOn, 0);

    // A later key settles the pair.
    ResetAll();
    // P3D5 settles the pair even with the value 0. It stands third in the file, just where
    // DISABLE_GEAR stands below, so "earlier" and "later" in these notes cannot mean the order of
    // the lines.
    ASSERT_EQ(Load("DISABLE_ZIR_FEATURES=1\nDISABLE_ASSIGNMENTS=1\nP3D5=0\n"), 1);
    EXPECT_EQ(Options.DisableZirFeatures, 0);
    EXPECT_EQ(Options.ZirFeaturesOn, 1);

    // An earlier key does not.
    ResetAll();
    ASSERT_EQ(Load("DISABLE_ZIR_FEATURES=1\nDISABLE_ASSIGNMENTS=1\nDISABLE_GEAR=1\n"), 1);
    EXPECT_EQ(Options.DisableZirFeatures, 1);
}

TEST_F(OptionsReader, Fs2004SkipsTheSimConnectSwitches) {
    // Interface kind 9 is FS2004. Both lines are passed over there, value and echo alike, and
    // DisableAssignments ends at 1 without a line asking for it.
    Sim.InterfaceKind = 9;
    ASSERT_EQ(Load("DISABLE_ZIR_FEATURES=1\nDISABLE_ORVOSOUND=1\n"), 1);
    EXPECT_EQ(Options.DisableZirFeatures, 0);
    EXPECT_EQ(Options.DisableOrvosound, 0);
    EXPECT_EQ(Options.DisableAssignments, 1);
    EXPECT_FALSE(Logged("DISABLE_ZIR_FEATURES=1"));
    EXPECT_FALSE(Logged("DISABLE_ORVOSOUND=1"));
}

// Some of these results depend on several keys together. A discovery value of 1 is a one-shot and
// ends at 0, while the 3 in the second half survives.
TEST_F(OptionsReader, EndOfLoadRules) {
    // Required de-icing without facilities puts trucks on the stand.
    ASSERT_EQ(Load("STRICT_DEICE_PROCS=1\nENABLE_DESIGNATED_DEICING=0\nENABLE_DISCOVERY_LOGGING=1\n"
                   "P3D4=1\nDISABLE_ORVOSOUND=1\n"),
              1);
    EXPECT_EQ(Profile.HazardDeIce, 1);
    EXPECT_EQ(Options.GroundIceHoldLimit, 10);
    EXPECT_EQ(Options.EnableDeicersOnStand, 4);
    EXPECT_TRUE(Logged("On-stand deicing is enabled since Deicing is required and DDFs are not enabled."));
    EXPECT_EQ(Options.EnableDiscoveryLogging, 0);
    EXPECT_EQ(Options.DisableOrvosound, 0);

    ResetAll();
    // This time the simulator version clears DISABLE_ORVOSOUND, with no P3D4 line in the file, so
    // both routes are covered. Without STRICT_DEICE_PROCS the stand trucks stay at 0.
    Sim.P3dVersion = 5;
    ASSERT_EQ(Load("DISABLE_ORVOSOUND=1\nENABLE_DISCOVERY_LOGGING=3\n"), 1);
    EXPECT_EQ(Options.DisableOrvosound, 0);
    EXPECT_EQ(Options.EnableDiscoveryLogging, 3);
    EXPECT_EQ(Options.EnableDeicersOnStand, 0);
}

// The file asks for the opposite of what MSFS forces, and P3dVersion starts at 4, so a pass shows
// that the forced values win over the file and that the version is cleared.
TEST_F(OptionsReader, MsfsForcesTheReducedSet) {
    Sim.Msfs = 1;
    Sim.P3dVersion = 4;
    ASSERT_EQ(Load("REMOTE_VOICES=0\nKNEEBOARD=1\nDISABLE_ZIR_FEATURES=1\nUSE_INTERNET_WEATHER=1\n"), 1);
    EXPECT_EQ(Options.RemoteVoices, 1);
    EXPECT_EQ(Options.Kneeboard, 0);
    EXPECT_EQ(Options.UseInternetWeather, 0);
    EXPECT_EQ(Options.DisableCrash, 1);
    EXPECT_EQ(Options.DisableContracts, 1);
    EXPECT_EQ(Options.DisableAssignments, 1);
    EXPECT_EQ(Options.AllowBypassOfReadyto, 1);
    EXPECT_EQ(Options.DisableZirFeatures, 0);
    EXPECT_EQ(Sim.P3dVersion, 0);
    EXPECT_TRUE(Logged("MSFS Options enabled."));

    // Start-up forces the set a second time; the pilot's own choice is what
    // gets written, with the MSFS note.
    SetOptionsForMsfs();
    // The forcing has now run twice, and the second time RemoteVoices already held the forced 1.
    // Had that been saved as the pilot's choice, the file would say REMOTE_VOICES=1 instead of 0.
    ASSERT_EQ(WriteOptions("after.cfg"), 1);
    const std::string written = ReadConfig("after.cfg");
    EXPECT_NE(written.find("REMOTE_VOICES=0\t\t\t\t\t\t; 1 = Play voices through the VEXU.EXE and not MSFS.\n"),
              std::string::npos);
    EXPECT_EQ(written.find("and not the simulator."), std::string::npos);
    // The backup made during the load holds the file's value too.
    EXPECT_NE(ReadConfig("options.bak").find("REMOTE_VOICES=0\t"), std::string::npos);
}

}  // namespace
