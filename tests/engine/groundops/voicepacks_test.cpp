// Voice packs and clip catalogues: what each reader keeps of a line, the
// clamps of each role, the table limits and names that may not become paths.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "voice_env.h"

namespace {

// Writes small catalogue and voice pack files, loads them and checks the Clips and VoicePacks
// tables. Each test lays down its files before calling a loader, since the loaders read from disk
// and replace the table of their role. The tests also cover calls that fail, which have to leave
// the loaded table as it was, and the random choice of packs.
class VoicePackTest : public VoiceEnv {};

TEST_F(VoicePackTest, VoicesCfgKeepsUpperCasedPacksAndSkipsIncompleteLines) {
    // Three of the six entries survive. XX is no known role, one FO line has no name and another
    // has no code.
    std::string text = "; packs\nfa=Anna Lee ,al\nFO=Bob,b1\nXX=Other,x\nFO=,empty\nFO=NoCode,\nFO=Carl,c1\n";
    WriteText(Cfg + "voices.cfg", text);
    ASSERT_EQ(LoadVoices(), 1);
    ASSERT_EQ(VoicePacks.Count, 3);
    EXPECT_STREQ(VoicePacks.Entries[0].Role, "FA");
    EXPECT_STREQ(VoicePacks.Entries[0].Name, "ANNA LEE ") << "a blank before the comma stays";
    EXPECT_STREQ(VoicePacks.Entries[0].Code, "AL");
    EXPECT_STREQ(VoicePacks.Entries[1].Name, "BOB");
    EXPECT_STREQ(VoicePacks.Entries[2].Name, "CARL") << "a line without a code leaves no entry";

    std::string many;
    // Forty packs are more than the table holds; the surplus is ignored and the load still
    // succeeds.
    for (int i = 0; i < 40; ++i) many += "FO=P" + std::to_string(i) + ",C\n";
    WriteText(Cfg + "voices.cfg", many);
    ASSERT_EQ(LoadVoices(), 1);
    EXPECT_EQ(VoicePacks.Count, VoicePackMax);
    std::remove(Host(Cfg + "voices.cfg").c_str());
    EXPECT_EQ(LoadVoices(), -1);
}

TEST_F(VoicePackTest, CatalogueLinesAreClampedByRole) {
    // Delays that are not given stay 0. For the first officer, 0 and 1 rise to 2, and 900 and -900
    // are held to 300 and -300. A first delay of -5 stays in GRTMRN but becomes 5 in GRTAFT, where
    // both delays are negative.
    WriteText(Sound + "FO_P\\files.cfg", "GRTMRN,3,-5,0,1\nGRTAFT,2,-5,-7\nBIG,2,900,-900\nONLY\n");
    // Cabin delays run from 1 to 300 here, so 0 becomes 1 and 400 becomes 300; the ground crew's
    // 30 is cut to 15.
    WriteText(Sound + "FA_P\\files.cfg", "yesyes,2,0,400\n");
    WriteText(Sound + "Ground\\files.cfg", "PUSHOK,1,30\n");
    WriteText(Sound + "Loading\\files.cfg", "CAR1LD,3\nPXV2RS\n");
    ASSERT_EQ(LoadFO("P"), 1);
    ASSERT_EQ(LoadFA("P"), 1);
    ASSERT_EQ(LoadGC(), 1);
    ASSERT_EQ(LoadCAR(), 1);
    struct Case {
        const VoiceClipType& e;
        const char* code;
        int count;
        int d0, d1, d2;
    } cases[] = {
        {Clips.Fo[0], "GRTMRN", 3, -5, 2, 2},
        {Clips.Fo[1], "GRTAFT", 2, 5, -7, 0},
        {Clips.Fo[2], "BIG", 2, 300, -300, 0},
        {Clips.Fa[0], "YESYES", 2, 1, 300, 0},
        {Clips.Gc[0], "PUSHOK", 1, 15, 0, 0},
        {Clips.Car[0], "CAR1LD", 3, 0, 0, 0},
        {Clips.Car[1], "PXV2RS", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.e.Code, c.code);
        EXPECT_EQ(c.e.Count, c.count) << c.code;
        EXPECT_EQ(c.e.Delay[0], c.d0) << c.code;
        EXPECT_EQ(c.e.Delay[1], c.d1) << c.code;
        EXPECT_EQ(c.e.Delay[2], c.d2) << c.code;
    }
    EXPECT_EQ(Clips.FoCount, 3) << "a line holding only a code leaves no first officer entry";
    EXPECT_EQ(Clips.CarCount, 2) << "the cargo catalogue keeps it with count 0";
}

TEST_F(VoicePackTest, TableLimitsVariantCountsAndMissingFiles) {
    std::string fa, fo;
    // Starting at 1000 gives every code the same length, and no two codes are equal.
    for (int i = 0; i < 70; ++i) fa += "FA" + std::to_string(1000 + i) + ",1,3\n";
    for (int i = 0; i < 170; ++i) fo += "F" + std::to_string(10000 + i) + ",1,3\n";
    WriteText(Sound + "FA_P\\files.cfg", fa);
    WriteText(Sound + "FO_P\\files.cfg", fo + "");
    ASSERT_EQ(LoadFA("P"), 1);
    ASSERT_EQ(LoadFO("P"), 1);
    EXPECT_EQ(Clips.FaCount, 64) << "the 65th line is ignored";
    EXPECT_EQ(Clips.FoCount, 161);

    // A variant count beyond the passenger-sound counters is held to 127.
    WriteText(Sound + "Loading\\files.cfg", "PXV2RS,100000\nPXV2EX,-4\n");
    ASSERT_EQ(LoadCAR(), 1);
    EXPECT_EQ(Clips.Car[0].Count, 127);
    EXPECT_EQ(Clips.Car[1].Count, 0);
    EXPECT_EQ(CarVariants("PXV2RS"), 127);
    // A count of 0 and an unknown code both give 1, so a caller that draws a variant has at least
    // one to choose from.
    EXPECT_EQ(CarVariants("PXV2EX"), 1);
    EXPECT_EQ(CarVariants("NOPE00"), 1);

    // A missing catalogue keeps the one loaded, with its message.
    EXPECT_EQ(LoadFA("GONE"), -1);
    // The failed load leaves all 64 entries of the earlier pack in place.
    EXPECT_EQ(Clips.FaCount, 64);
    EXPECT_TRUE(Logged("ERROR: sound files for FA not found (C:\\FSX\\Skyhollow\\sound\\FA_GONE\\files.cfg)"));
}

TEST_F(VoicePackTest, PackNamesThatLeaveTheSoundFolderAreRefused) {
    // The name X\..\.. would lead from the Sound folder to this valid catalogue. The refusal
    // therefore cannot be explained by a missing file.
    WriteText("C:\\FSX\\Skyhollow\\files.cfg", "GRTMRN,1,5\n");
    WriteText(Sound + "FO_OK\\files.cfg", "GRTMRN,1,5\n");
    for (const char* bad : {"..\\..", "X\\..\\..", "A/B", "C:\\", "BAD\x01"}) {
        // The marker 7 shows that a refused name leaves the table count untouched.
        Clips.FoCount = 7;
        EXPECT_EQ(LoadFO(bad), -1) << bad;
        EXPECT_EQ(Clips.FoCount, 7) << bad;
    }
    EXPECT_EQ(LoadFO("OK"), 1);
    EXPECT_EQ(SafePathPart("MY PACK"), 1);
    // A blank inside a name is accepted, an empty name is not.
    EXPECT_EQ(SafePathPart(""), 0);
}

TEST_F(VoicePackTest, RandomPacksComeFromTheBuiltInNames) {
    // The first two draws differ, so the two first officer picks must differ as well.
    win::ScriptRand({0, 1, 2});
    PickRandomFO();
    // The name is copied because the next pick writes over the same field.
    const std::string first = Airline.PreferredFo;
    PickRandomFO();
    const std::string second = Airline.PreferredFo;
    PickRandomFA();
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(Airline.PreferredFa[0]);
}

}  // namespace
