/*
 * Each file test puts small configuration files into a scratch folder, runs the loaders or the
 * writer, and then checks the shared globals (Profile, Pilots, Options, Folders), the written text
 * and the log. LoadCfg takes the pilot's profile, or the template base.cfg when there is none, and
 * reads the options file after it. The globals survive from one load to the next, so a test that
 * must prove a value came from disk calls ResetLegacyConfig first. The weight and rating rules at
 * the end need no files.
 */
#include <cstring>

#include "legacy/common/log.h"
#include "legacy_env.h"

namespace {

using namespace legacy;

class LegacyConfig : public LegacyEnv {};

TEST_F(LegacyConfig, FirstStartWritesTheProfileFromBaseInTheWritersOrder) {
    Put("Config/base.cfg",
        "; shipped profile\n"
        "WEIGHT=0\n"
        "FONT=Lucida Console\n"
        "DISPATCHER=Ann Smith\n"
        "PILOT=7,Jo,1\n"
        "AIRLINE=skh,1\n"
        "AIRLINE=OTH,0\n"
        "PAXTIMING3=60\n"
        "METARSHOW=2\n");
    // There is no profile.cfg yet, so the template is read and the pilot's own file is written
    // from it in the same call.
    EXPECT_EQ(LoadCfg(), 1);
    const std::string written = Get("Config/profile.cfg");
    // rfind with position 0 can match only at the very start, so this asks whether the file begins
    // with these four lines.
    EXPECT_EQ(written.rfind("LOGROOT=./Skyhollow/Data/\nBACKUP=./Skyhollow/Backup/\nBACKGROUND=1\nSECSPERTON=5\n", 0),
              0u)
        << written;
    // The rest of the order, key by key.
    const char* order[] = {"SEAPLANES=", "MINSECSPERITEM=", "MAXHEADWIND=", "FAILUREPCT=", "BIRDSTRIKEPCT=",
                           "BLOWNTIREPCT=", "CARGOSHIFTPCT=", "CABINPCT=", "SHOWFAULT=", "REQUIREGATE=",
                           "ENABLEGPWS=", "NOWARNING=", "WEIGHT=0", "DISTANCE=", "SPEED=", "VISIBILITY=", "LIQUID=",
                           "ALTITUDE=", "NOLOAD=", "NOLOADFUEL=", "SIMLOAD=", "NOFO=", "NOFA=", "PAXTIMING1=0,40",
                           "PAXTIMING3=60,20", "PAXTIMING5=200,10", "PAXPROMPT=", "METARTYPE=", "METARDATA=",
                           "METARFORMAT=", "METARSOURCE=", "METARSHOW=2", "FONT=Lucida Console",
                           "PRELOADPCT=30,40,60,70,80", "PILOT=7,Jo,1,0,19820101,15,3,3", "AIRLINE=skh,1",
                           "AIRLINE=OTH,0"};
    // Each search starts behind the previous match, so a key in the wrong place is not found. The
    // line feed put before the key makes it match only at the start of a line.
    size_t at = 0;
    for (const char* key : order) {
        const size_t found = written.find(std::string("\n") + key, at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found + 1;
    }
    // The template's dispatcher is read, as the log shows, but is not copied into the pilot's
    // profile.
    EXPECT_EQ(written.find("DISPATCHER"), std::string::npos);
    EXPECT_EQ(written.find("DEBUGMODE"), std::string::npos);
    // The 1 after the code marks the airline in use; OTH has a 0.
    EXPECT_STREQ(Profile.CurrentAirline, "skh");
    EXPECT_EQ(Pilots.CurrentNumber, 7);
    EXPECT_STREQ(Pilots.CurrentName, "Jo");
    EXPECT_EQ(Profile.ProfileRead, 1);
    EXPECT_TRUE(Logged("- Opened: ./Skyhollow/Config/base.cfg"));
    EXPECT_TRUE(Logged("- Font: Lucida Console"));
    EXPECT_TRUE(Logged("- Disp: Ann Smith"));
    EXPECT_TRUE(Logged("- Current: skh"));
    EXPECT_TRUE(Logged("- Load Complete"));

    // The next start reads the pilot's own file, which reads back the same.
    ResetLegacyConfig();
    // Memory was cleared just before, so the values below can come only from the file the first
    // start wrote.
    EXPECT_EQ(LoadCfg(), 1);
    EXPECT_TRUE(Logged("- Opened: ./Skyhollow/Config/profile.cfg"));
    EXPECT_EQ(Profile.Weight, 0);
    EXPECT_EQ(Profile.PaxTiming[2][0], 60);
    // The template gave only the first number, 60. The second kept its default of 20 and was
    // written out with it.
    EXPECT_EQ(Profile.PaxTiming[2][1], 20);
    EXPECT_EQ(Profile.AirlineCount, 2);
    EXPECT_STREQ(Profile.CurrentAirline, "skh");
}

TEST_F(LegacyConfig, NoFilesAtAllWritesDefaultsWithAPlaceholderPilot) {
    // The result reports the absent template, yet a usable profile is still written.
    EXPECT_EQ(LoadCfg(), -1);
    EXPECT_TRUE(Logged("Base CFG not found (./Skyhollow/Config/base.cfg)"));
    EXPECT_EQ(Profile.ProfileRead, 0);
    const std::string written = Get("Config/profile.cfg");
    EXPECT_NE(written.find("\nPILOT=1,New Pilot,1,0,19820101,15,3,3\n"), std::string::npos) << written;
    EXPECT_EQ(Pilots.CurrentNumber, 1);
    EXPECT_STREQ(Pilots.CurrentName, "New Pilot");
}

TEST_F(LegacyConfig, PilotFieldsDefaultAndTheFirstEmptyFieldEndsTheLine) {
    // Pilot 8 has an empty fourth field, which ends the line there: the 5 behind it is not read as
    // a date. Pilot 9 fills every field, and pilot 10 tests the length of the name and a key in
    // lower case.
    Put("Config/profile.cfg",
        "PILOT=7,Jo,1\n"
        "PILOT=8,Al,0,,5\n"
        "PILOT=9,Bo,0,1,19900215,4,2,1\n"
        "pilot=10," + std::string(40, 'n') + ",0\n");
    ASSERT_EQ(ReadProfile("profile.cfg"), 1);
    ASSERT_EQ(Pilots.Count, 4);
    const struct {
        int number, spare, date, rating, role, spare2;
    } want[] = {{7, 0, 19820101, 15, 3, 3}, {8, 0, 19820101, 15, 3, 3}, {9, 1, 19900215, 4, 2, 1},
                {10, 0, 19820101, 15, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        const LegacyPilot& p = Pilots.Pilots[i];
        EXPECT_EQ(p.Number, want[i].number);
        EXPECT_EQ(p.Spare, want[i].spare) << i;
        EXPECT_EQ(p.Date, want[i].date) << i;
        EXPECT_EQ(p.Rating, want[i].rating) << i;
        EXPECT_EQ(p.RolePref, want[i].role) << i;
        EXPECT_EQ(p.Spare2, want[i].spare2) << i;
    }
    EXPECT_EQ(std::strlen(Pilots.Pilots[3].Name), 29u);   // cut to the field
    // Pilot 7 is the only one whose third field is 1, which makes him the current pilot.
    EXPECT_EQ(Pilots.CurrentNumber, 7);
    // FindPilot returns the place in the list, not the number: pilot 9 is third, so 2.
    EXPECT_EQ(FindPilot(9), 2);
    EXPECT_EQ(FindPilot(99), -1);
}

TEST_F(LegacyConfig, ListsStopAtTheirLimits) {
    std::string text;
    // Each list gets more entries than it holds: 9 pilots for 8 places, and 66 airlines and
    // dispatchers for 64.
    for (int i = 1; i <= 9; ++i) text += "PILOT=" + std::to_string(i) + ",P" + std::to_string(i) + ",0\n";
    for (int i = 0; i < 66; ++i) text += "AIRLINE=A" + std::to_string(i) + ",0\n";
    for (int i = 0; i < 66; ++i) text += "DISPATCHER=D" + std::to_string(i) + "\n";
    Put("Config/profile.cfg", text);
    ASSERT_EQ(ReadProfile("profile.cfg"), 1);
    EXPECT_EQ(Pilots.Count, 8);
    EXPECT_EQ(FindPilot(9), -1);
    EXPECT_EQ(Profile.AirlineCount, 64);
    EXPECT_EQ(Profile.DispatcherCount, 64);
    // The first entries win: D63 is the 64th name, and D64 and D65 are dropped.
    EXPECT_STREQ(Profile.Dispatchers[63], "D63");
}

TEST_F(LegacyConfig, EachLoadListsEveryDispatcherOnce) {
    Put("Config/profile.cfg", "DISPATCHER=Ann\nDISPATCHER=Bob\n");
    LoadCfg();
    // Loaded twice without a reset, so a list that was not emptied first would hold four names.
    LoadCfg();
    ASSERT_EQ(Profile.DispatcherCount, 2);
    EXPECT_STREQ(Profile.Dispatchers[0], "Ann");
    EXPECT_STREQ(Profile.Dispatchers[1], "Bob");
}

TEST_F(LegacyConfig, OptionsFileIsReadLastAndWins) {
    Put("Config/profile.cfg", "DISABLE250=1\nKEY_BELTS=7\nPROTECTIONZONE=5\n");
    // DISABLE250 stands in both files with different values, which shows which one is read last.
    Put("Config/Options.cfg",
        "; installation switches\n"
        "DISABLE250=0\n"
        "disablespeed=0\n"
        "KEY_BELTS=300\n"
        "PROTECTIONZONE=150m\n"
        "WXGET2=path?a=b\n"
        "WXSITE1=metar.example\n"
        "UNKNOWN=1\n");
    LoadCfg();
    EXPECT_EQ(Options.Disable250, 0);
    EXPECT_EQ(Options.DisableSpeed, 0);
    // Key codes are kept in one byte: 300 - 256 leaves 44. The log below shows this stored value,
    // not the 300 from the file.
    EXPECT_EQ(Options.KeyBelts, 44);
    // Reading the number stops at the first character that is not a digit, so "150m" gives 150.
    EXPECT_EQ(Options.ProtectionZone, 150);
    // The value ends at a second "=", so "path?a=b" loses its "=b".
    EXPECT_STREQ(Options.WxGet2, "path?a");
    EXPECT_STREQ(Options.WxSite1, "metar.example");
    EXPECT_EQ(Options.DisableCg, 1);   // untouched keys keep their built-in value
    EXPECT_TRUE(Logged("Reading Options.cfg"));
    EXPECT_TRUE(Logged("DISABLE250=0"));
    EXPECT_TRUE(Logged("KEY_BELTS=44"));
    EXPECT_TRUE(Logged("WXGET2=path?a"));
    // The site key is read but must not appear in the log, though WXGET2 does.
    for (const std::string& l : LogLines()) EXPECT_EQ(l.find("WXSITE1"), std::string::npos);
}

TEST_F(LegacyConfig, ProfileTakesOnlyTheSharedOptionKeysAndLogsNone) {
    Put("Config/profile.cfg", "DISABLE250=1\nKEY_QORM=513\nPROTECTIONZONE=5\nWINDGET1=w\n");
    ASSERT_EQ(ReadProfile("profile.cfg"), 1);
    EXPECT_EQ(Options.Disable250, 1);
    // The same one-byte limit holds in the profile: 513 - 512 leaves 1.
    EXPECT_EQ(Options.KeyQorm, 1);
    EXPECT_STREQ(Options.WindGet1, "w");
    // The profile's 5 is passed over and the built-in 100 stays.
    EXPECT_EQ(Options.ProtectionZone, 100);   // an options-file key only
    for (const std::string& l : LogLines()) {
        EXPECT_EQ(l.find("DISABLE250"), std::string::npos);
        EXPECT_EQ(l.find("WINDGET1"), std::string::npos);
    }
    // Without the options file nothing is logged and the values stay.
    EXPECT_EQ(LoadOptions(), -1);
    EXPECT_EQ(Options.Disable250, 1);
}

TEST_F(LegacyConfig, FolderKeysReplaceTheFoldersAndKeepADriveColon) {
    // The lines end in a carriage return and line feed, and neither may become part of a path. The
    // colon and the blank inside a path must stay.
    Put("Config/profile.cfg", "LOGROOT=D:\\Logs\\\r\nBACKUP=./Skyhollow/Old/\r\nMETARDATA=C:\\Wx Files\\a.txt\r\n");
    ASSERT_EQ(ReadProfile("profile.cfg"), 1);
    EXPECT_STREQ(Folders.Data, "D:\\Logs\\");
    EXPECT_STREQ(Folders.Backup, "./Skyhollow/Old/");
    EXPECT_STREQ(Profile.MetarData, "C:\\Wx Files\\a.txt");
    EXPECT_TRUE(Logged("- Logroot: D:\\Logs\\"));
}

TEST_F(LegacyConfig, AnOverlongFolderIsWrittenAsOneLine) {
    // Set from elsewhere (the Administrator's page): its tail must not come
    // back as a line of its own.
    std::snprintf(Folders.Data, FolderSize, "%s", (std::string(247, 'a') + "PILOT=5,X").c_str());
    // The value is 247 letters with a complete PILOT line behind them. If the part that does not
    // fit were read as a new line, pilot 5 would appear.
    ASSERT_EQ(WriteCfg("profile.cfg"), 1);
    ResetLegacyConfig();
    ASSERT_EQ(ReadProfile("profile.cfg"), 1);
    // The one pilot is the placeholder that the writer adds when the list is empty.
    EXPECT_EQ(Pilots.Count, 1);
    EXPECT_EQ(FindPilot(5), -1);
    EXPECT_EQ(std::string(Folders.Data).size(), 246u);
}

TEST_F(LegacyConfig, AProfileThatCannotBeWrittenSaysSo) {
    // With the folder gone the file cannot be created, and the writer has to report that instead
    // of returning 1.
    std::filesystem::remove_all(sim / "Skyhollow" / "Config");
    EXPECT_EQ(WriteCfg("profile.cfg"), -1);
    EXPECT_EQ(LogMessage("x"), -1);   // no Config folder for the log either
}

TEST_F(LegacyConfig, WeightClassAndRatingRules) {
    // The pairs sit on both sides of a limit, which belongs to the upper class: 29999 is still 1,
    // 30000 is already 2.
    const struct {
        int pounds, cls;
    } weights[] = {{4999, 0}, {5000, 1}, {29999, 1}, {30000, 2}, {90000, 3}, {179999, 3}, {180000, 4}};
    for (const auto& w : weights) EXPECT_EQ(WeightClass(w.pounds), w.cls) << w.pounds;
    // The rating works as a sum of bits. 7 (1 + 2 + 4) does not cover engine type 1 but 15 does,
    // so the 8 decides there. With a rating of 1, one engine of type 2 passes and two do not. 0
    // sets no limit.
    const struct {
        int rating, engineType, engines, allowed;
    } ratings[] = {{1, 2, 1, 1}, {1, 2, 2, 0}, {1, 0, 1, 0}, {2, 2, 4, 1}, {3, 1, 2, 0},
                   {4, 5, 2, 1}, {7, 1, 2, 0}, {15, 1, 4, 1}, {0, 1, 2, 1}};
    for (const auto& r : ratings)
        EXPECT_EQ(RatingAllows(r.rating, r.engineType, r.engines), r.allowed) << r.rating << "/" << r.engineType;
}

} // namespace
