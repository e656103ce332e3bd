// The transition altitude table: the pattern forms, rule order and the
// answers for no rule and no file.
#include "legacy/common/transitions.h"

#include "legacy_env.h"

namespace {

using namespace legacy;

// Checks the pattern matcher by itself, then whole lookups that write a rule file with Put and ask
// LoadTransitions for a code. A found rule answers with its altitude, 1 means that no rule fitted,
// and -1 that the file was missing. Rules are tried from the top of the file, so the order of the
// lines is part of what is checked.
class Transitions : public LegacyEnv {};

TEST(MatchPatternTest, ComparesPlaceByPlace) {
    struct Case {
        const char* code;
        const char* pattern;
        int expected;
    };
    const Case cases[] = {
        {"EDDF", "ED??", 1}, {"EDDF", "EDDF", 1}, {"EDDF", "????", 1}, {"EDDF", "EG??", 0},
        {"EDF", "ED??", -1}, {"", "????", -1},    {"EDDF", "", -1},     {nullptr, "ED??", -1},
        {"EDDF", nullptr, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchPattern(c.code, c.pattern), c.expected) << (c.code ? c.code : "null") << " / "
                                                                 << (c.pattern ? c.pattern : "null");
}

TEST_F(Transitions, RulesGiveTheFirstMatchingAltitude) {
    Put("Config/Transitions.cfg",
        "; transition altitudes\n"
        "\n"
        "ED.{2}=5000\n"
        "E.{2,3}=4000\n"
        "K\?\?\?=18000\r\n"
        "LF.P.O|LFPG:LFPB = 5000\n"
        "CY\?\?=18000\n"
        "CYYZ=9999\n"
        "NOEQUALS\n");
    struct Case {
        const char* icao;
        int expected;
    };
    const Case cases[] = {
        {"EDDF", 5000},  {"EDF", 4000},  // the short form of ED does not take three letters
        {"EGL", 4000},   {"EGLL", 4000}, {"EGLLX", 1},  {"KJFK", 18000}, {"kjfk", 18000},
        {"KJF", 1},      {"LFPO", 5000}, {"LFPB", 5000}, {"LFPG", 5000}, {"CYYZ", 18000},  // first rule wins
        {"ZZZZ", 1},     {"", 1},        {"NOEQUALS", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadTransitions(c.icao), c.expected) << c.icao;
}

TEST_F(Transitions, ThreeLetterCodeWithoutShortRuleHasNoAltitude) {
    Put("Config/Transitions.cfg", "ED.{2}=5000\n");
    EXPECT_EQ(LoadTransitions("EDDF"), 5000);
    EXPECT_EQ(LoadTransitions("EDF"), 1);
}

TEST_F(Transitions, MissingFileGivesMinusOne) { EXPECT_EQ(LoadTransitions("EDDF"), -1); }

TEST_F(Transitions, OverlongPatternIsCutToFifteenCharacters) {
    Put("Config/Transitions.cfg", std::string(20, 'A') + ".{2}|" + std::string(20, '?') + "=7000\n");
    EXPECT_EQ(LoadTransitions("AAAA"), 1);
    EXPECT_EQ(LoadTransitions(std::string(15, 'A').c_str()), 7000);
    EXPECT_EQ(LoadTransitions(std::string(15, 'B').c_str()), 7000);
    // Had .{2} survived the cut, 15 letters and two more would fit these 17.
    EXPECT_EQ(LoadTransitions(std::string(17, 'A').c_str()), 1);
}

} // namespace
