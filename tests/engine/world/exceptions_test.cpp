// Airport exceptions, NOTAMs and transition levels over small Config files.
#include <cstring>
#include <string>
#include <vector>

#include "engine/state/exceptions.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/world/exceptions.h"
#include "platform/win/random.h"
#include "tests/engine/world/airport_fixture.h"

namespace {

class ExceptionsTest : public AirportFixture {
  protected:
    void SetUp() override {
        AirportFixture::SetUp();
        ResetExceptionsState();
        ResetInterfaceState();
        ResetMonitorState();
        win::ClearRandScript();
        Profile.BirdStrikePct = 0;
    }
    void TearDown() override {
        win::ClearRandScript();
        AirportFixture::TearDown();
    }

    static int AddRow(const char* icao, int rwy = 8000, int hardRwy = 8000, int ta = 0, int tl = 0) {
        const int i = AirportTable.Count++;
        std::strcpy(AirportTable.Icao[i], icao);
        std::strcpy(AirportTable.ListedIcao[i], icao);
        AirportTable.Rwy[i] = static_cast<uint16_t>(rwy);
        AirportTable.HardRwy[i] = static_cast<uint16_t>(hardRwy);
        AirportTable.Ta[i] = static_cast<uint16_t>(ta);
        AirportTable.Tl[i] = static_cast<uint16_t>(tl);
        return i;
    }
    void UseConfig(const std::string& name, const std::string& fixture) const {
        WriteHost("SIM/Skyhollow/Config/" + name, Fixture(fixture));
    }
    void UseNotams() const {
        UseConfig("Notams_user.txt", "notams_user.txt");
        UseConfig("Notams_skh.txt", "notams_skh.txt");
    }
    static std::vector<std::string> NotamTexts() {
        std::vector<std::string> texts;
        for (int i = 0; i < NotamList.Count; ++i)
            texts.emplace_back(NotamList.Entries[i].Text);
        return texts;
    }
};

// ---------------------------------------------------------------- exceptions

TEST_F(ExceptionsTest, ExceptionsCorrectLoadedRowsOnly) {
    const int jfk = AddRow("KJFK");
    const int lhr = AddRow("EGLL", 7000, 0);
    const int cdg = AddRow("LFPG");
    AirportTable.Status[jfk] = 2;
    UseConfig("exceptions.cfg", "exceptions_mixed.cfg");

    EXPECT_EQ(LoadExceptions(), 1);

    // 24: ILS 3 and the slick bit beside the status already there.
    EXPECT_EQ(AirportTable.Ils[jfk], 3);
    EXPECT_EQ(AirportTable.Status[jfk], 2 | AirportStatusSlick);
    EXPECT_EQ(AirportTable.Hard[jfk], 0);
    // 1: a hard surface as long as the longest runway.
    EXPECT_EQ(AirportTable.Hard[lhr], 1);
    EXPECT_EQ(AirportTable.HardRwy[lhr], 7000);
    // 6: tower and ground.
    EXPECT_EQ(AirportTable.Tower[cdg], 1);
    EXPECT_EQ(AirportTable.Ground[cdg], 1);
    EXPECT_EQ(AirportTable.Ils[cdg], 0);

    EXPECT_EQ(GetExceptionCount(), 3);
    EXPECT_EQ(FindIcaoException("KJFK"), 24);
    EXPECT_EQ(FindIcaoException("ZZZZ"), 0);
    EXPECT_EQ(FindIcaoException("EDDF"), 0); // commented out
    EXPECT_TRUE(Logged("Reading Airport Exception data."));
    EXPECT_TRUE(Logged("KJFK -ils -slick\n"));
    EXPECT_TRUE(Logged("EGLL -surface\n"));
    EXPECT_TRUE(Logged("LFPG -ct -ground\n"));
    EXPECT_TRUE(Logged("ZZZZ not needed"));
    EXPECT_TRUE(Logged("Exceptions Loaded from exceptions.cfg: 3"));

    // A later load that holds the airport applies its line.
    const int zzzz = AddRow("ZZZZ");
    EXPECT_EQ(LoadExceptions(), 1);
    EXPECT_EQ(GetExceptionCount(), 4);
    EXPECT_EQ(AirportTable.Tower[zzzz], 1);
}

TEST_F(ExceptionsTest, MissingExceptionsFileEmptiesTheTable) {
    AddRow("KJFK");
    UseConfig("exceptions.cfg", "exceptions_mixed.cfg");
    ASSERT_EQ(LoadExceptions(), 1);
    std::filesystem::remove(root / "SIM/Skyhollow/Config/exceptions.cfg");

    EXPECT_EQ(LoadExceptions(), 0);
    EXPECT_EQ(GetExceptionCount(), 0);
    EXPECT_EQ(FindIcaoException("KJFK"), 0);
    EXPECT_TRUE(Logged("Exceptions.cfg not found (C:\\SIM\\Skyhollow\\Config\\exceptions.cfg)"));
}

// ---------------------------------------------------------------- NOTAMs

struct NotamCase {
    const char* phase;
    const char* runway;
    int temperature;
    std::vector<std::string> texts;
};

TEST_F(ExceptionsTest, NotamsFollowPhaseRunwayAndTemperature) {
    UseNotams();
    const std::string ardp = "TWY A CLSD BTN B AND C";
    const std::string lights = "RWY 27L LIGHTS U/S: USE CAUTION=1";
    const std::string crane = "CRANE 2NM NORTH";
    const std::string cold30 =
        "COLD TEMPERATURE RESTRICTED AIRPORT. ALTITUDE CORRECTION REQUIRED AT OR BELOW -30C.";
    const std::string cold1 =
        "COLD TEMPERATURE RESTRICTED AIRPORT. ALTITUDE CORRECTION REQUIRED AT OR BELOW -1C.";
    const std::vector<NotamCase> cases = {
        // ARDP serves arrival and departure, APDP approach and departure; the
        // product file ends at the first identifier after KJFK.
        {"ARRV", "*", 0, {ardp, "TEXT AFTER A LONG CODE"}},
        {"DEPT", "*", 0, {ardp, lights, crane}},
        // A runway request takes only that runway's lines, not the "*" ones.
        {"DEPT", "27L", 0, {lights}},
        {"DEPT", "09", 0, {}},
        // Cold restrictions show up to 15 degrees above their limit, at most 10.
        {"APCH", "*", -20, {cold30, cold1, crane}},
        {"APCH", "*", -10, {cold1, crane}},
        {"APCH", "*", 10, {cold1, crane}},
        {"APCH", "*", 11, {crane}},
    };
    for (const NotamCase& c : cases) {
        SCOPED_TRACE(std::string(c.phase) + " " + c.runway + " " + std::to_string(c.temperature));
        EXPECT_EQ(LoadNotams("KJFK", c.phase, c.runway, c.temperature), c.texts.empty() ? 0 : 1);
        EXPECT_EQ(NotamTexts(), c.texts);
    }
}

TEST_F(ExceptionsTest, NotamFieldsKeepFlagCodeAndColdMarks) {
    UseNotams();
    ASSERT_EQ(LoadNotams("KJFK", "DEPT", "27L", 0), 1);
    EXPECT_STREQ(NotamList.Icao, "KJFK");
    // The phase is the last matching line's, here the product file's APDP.
    EXPECT_STREQ(NotamList.Phase, "APDP");
    EXPECT_STREQ(NotamList.Entries[0].Runway, "27L");
    EXPECT_STREQ(NotamList.Entries[0].Code, "LGT");
    EXPECT_STREQ(NotamList.Entries[0].Flag, "X");

    ASSERT_EQ(LoadNotams("KJFK", "APCH", "*", -40), 1);
    EXPECT_STREQ(NotamList.Entries[0].Runway, "W");
    EXPECT_STREQ(NotamList.Entries[0].Flag, "*");
    EXPECT_STREQ(NotamList.Entries[0].Code, "CT");

    // A code longer than seven characters is cut and reported.
    ASSERT_EQ(LoadNotams("KJFK", "ARRV", "*", 0), 1);
    EXPECT_STREQ(NotamList.Entries[1].Code, "LONGCOD");
    EXPECT_TRUE(Logged("SSF N104"));

    // So is a text longer than 511 characters.
    WriteHost("SIM/Skyhollow/Config/Notams_user.txt", "KJFK,DEPT,*,AD," + std::string(600, 'x') + "\n");
    ASSERT_EQ(LoadNotams("KJFK", "DEPT", "*", 0), 1);
    EXPECT_EQ(std::string(NotamList.Entries[0].Text), std::string(NotamTextLength - 1, 'X'));
    EXPECT_TRUE(Logged("SSF N103"));
}

TEST_F(ExceptionsTest, BirdNoticesFollowTheChance) {
    UseNotams();
    Profile.BirdStrikePct = 50;
    const std::string bird = "PIREPS OF INCREASED BIRD ACTVITY NEAR APT";

    // The kept wildlife line adds 30 to the base chance of 5: 34 draws a
    // bird notice, 35 does not. The first draw (999) misses BIRDSTRIKEPCT.
    win::ScriptRand({999, 34});
    ASSERT_EQ(LoadNotams("KJFK", "APCH", "*", 20), 1);
    std::vector<std::string> texts = NotamTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "DEER ON AIRFIELD");
    EXPECT_EQ(texts[1], "CRANE 2NM NORTH");
    EXPECT_EQ(texts[2], bird);
    EXPECT_STREQ(NotamList.Entries[2].Runway, "W");
    EXPECT_STREQ(NotamList.Entries[2].Code, "W");

    win::ScriptRand({999, 35});
    ASSERT_EQ(LoadNotams("KJFK", "APCH", "*", 20), 1);
    EXPECT_EQ(NotamList.Count, 2);

    // Dusk adds 15 more.
    SetStandInVar("(E:TIME OF DAY,enum)", 2);
    win::ScriptRand({999, 49});
    LoadNotams("KJFK", "APCH", "*", 20);
    EXPECT_EQ(NotamList.Count, 3);

    // A draw below BIRDSTRIKEPCT adds it whatever the chance.
    win::ScriptRand({49});
    EXPECT_EQ(LoadNotams("KJFK", "DEPT", "09", 20), 1);
    EXPECT_EQ(NotamTexts(), std::vector<std::string>{bird});
    EXPECT_STREQ(NotamList.Phase, "DEPT");

    // Arrivals never get one.
    win::ScriptRand({0, 0});
    LoadNotams("KJFK", "ARRV", "*", 20);
    EXPECT_EQ(NotamList.Count, 2);
}

TEST_F(ExceptionsTest, NoWildlifeOrBirdNoticesWithoutBirdStrikes) {
    UseNotams();
    win::ScriptRand({0, 0});
    LoadNotams("KJFK", "APCH", "*", 20);
    EXPECT_EQ(NotamTexts(), std::vector<std::string>{"CRANE 2NM NORTH"});

    // Once a bird strike has happened this flight (the monitor's strike
    // marks it), none either.
    Profile.BirdStrikePct = 500;
    Monitor.BirdStrikeHappened = 2;
    win::ScriptRand({0, 0});
    LoadNotams("KJFK", "APCH", "*", 20);
    EXPECT_EQ(NotamTexts(), std::vector<std::string>{"CRANE 2NM NORTH"});
}

TEST_F(ExceptionsTest, MissingNotamFilesAreLogged) {
    EXPECT_EQ(LoadNotams("KJFK", "DEPT", "*", 0), 0);
    EXPECT_EQ(NotamList.Count, 0);
    EXPECT_TRUE(Logged("ERROR: Open of NOTAM pathname (C:\\SIM\\Skyhollow\\Config\\Notams_user.txt) failed"));
    EXPECT_TRUE(Logged("ERROR: Open of NOTAM pathname (C:\\SIM\\Skyhollow\\Config\\Notams_skh.txt) failed"));
}

// ---------------------------------------------------------------- transitions

TEST_F(ExceptionsTest, TransitionPatternsMatchAsWritten) {
    AddRow("KJFK");
    AddRow("KSEA", 8000, 8000, 18000);
    UseConfig("Transitions.cfg", "transitions_patterns.cfg");
    struct Case {
        const char* icao;
        int expected;
    };
    const Case cases[] = {
        {"KJFK", 18000},
        {"CYYZ", 18000}, // either alternative of the first line
        {"KSEA", 18000}, // the table's own TA comes first
        {"LFPG", 5000},
        {"LFPGX", 5000}, // .{2,3}: two or three characters
        {"EGKK", 3000},  // a ':' ends the pattern
        {"EGLL", 6000},
        // Misses: the ".{4}" line, no repetition form, turns them from -1
        // (not in the table) into 0.
        {"LFP", 0},
        {"EGLLX", 0},
        {"EDDM", 0},
        {"KJ", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icao);
        EXPECT_EQ(LoadTransitions(c.icao), c.expected);
    }
    EXPECT_TRUE(Logged("TA for KJFK is noted as 18000"));
    EXPECT_TRUE(Logged("TA for KSEA is noted as (18000)"));

    // Without that line a miss outside the table stays -1; one in the table
    // gives its TA of 0.
    WriteHost("SIM/Skyhollow/Config/Transitions.cfg", "LF.{2,3}=5000\n");
    EXPECT_EQ(LoadTransitions("LFP"), -1);
    EXPECT_EQ(LoadTransitions("LFPGXY"), -1);
    EXPECT_EQ(LoadTransitions("KJFK"), 0);
    EXPECT_EQ(LoadTransitions("LFPO"), 5000);
}

TEST_F(ExceptionsTest, MissingTransitionsFileGivesMinusOne) {
    AddRow("KJFK");
    AddRow("KSEA", 8000, 8000, 18000);
    EXPECT_EQ(LoadTransitions("KJFK"), -1);
    EXPECT_TRUE(Logged(
        "Transitions file C:\\SIM\\Skyhollow\\Config\\Transitions.cfg not found or could not be opened."));
    EXPECT_EQ(LoadTransitions("KSEA"), 18000); // needs no file
}

TEST_F(ExceptionsTest, TransitionLevelText) {
    AddRow("KSEA", 8000, 8000, 18000, 18000);
    AddRow("EGLL", 8000, 8000, 5000, 0);
    AddRow("LFPG", 8000, 8000, 0, 0);
    char text[16];

    EXPECT_EQ(GetTransitionLevel("KSEA", text, sizeof text), 18000);
    EXPECT_STREQ(text, "FL180");
    EXPECT_EQ(GetTransitionLevel("EGLL", text, sizeof text), 5000);
    EXPECT_STREQ(text, "FL050+");
    EXPECT_TRUE(Logged("TL for EGLL is noted as (5000) (from TA)"));
    EXPECT_EQ(GetTransitionLevel("LFPG", text, sizeof text), 0);
    EXPECT_STREQ(text, "FL000+");
    EXPECT_EQ(GetTransitionLevel("KS", text, sizeof text), 0);
    EXPECT_EQ(GetTransitionLevel("ZZZZ", text, sizeof text), -1);
}

} // namespace
