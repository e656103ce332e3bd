// The type-alias files and the lookups built on them.
#include "engine/world/flightplan.h"
#include "groundops_env.h"

// Writes small alias files into the Config folder and checks what ReadTypeAliases leaves in the
// shared TypeAliases list. The call answers 0 for a match, 1 for none and -1 when the product file
// is needed but missing; Last is the index of the final name kept, or -1 for an empty list.
// FindAircraftCfg, Load and CompareTypes then run on such files, so a change to the reader's
// limits or answers reaches them too.
class AliasTest : public GroundEnv {};

TEST_F(AliasTest, ALineMakesEachNameAnAliasOfTheOthers) {
    WriteText(Cfg + "TypeAliases_skh.txt", "; product aliases\nA320,A319\nB738,B737,B736\n");
    for (const char* type : {"B738", "B737", "b736"}) {
        TypeAliases.Last = -1;
        EXPECT_EQ(ReadTypeAliases(type), 0) << type;
        ASSERT_EQ(TypeAliases.Last, 2) << type;
        EXPECT_STREQ(TypeAliases.Names[0], "B738");
        EXPECT_STREQ(TypeAliases.Names[2], "B736");
    }
    // The last pass of the loop left Last at 2, so -1 here shows that a failed lookup empties the
    // list instead of keeping the previous type's names.
    EXPECT_EQ(ReadTypeAliases("C172"), 1);
    EXPECT_EQ(TypeAliases.Last, -1);
}

TEST_F(AliasTest, ALongLineKeepsNineteenNames) {
    std::string line;
    for (int i = 0; i < 25; ++i) line += (i ? "," : "") + std::string("T") + std::to_string(i);
    WriteText(Cfg + "TypeAliases_skh.txt", line + "\n");
    EXPECT_EQ(ReadTypeAliases("T3"), 0);
    EXPECT_EQ(TypeAliases.Last, 18);
    EXPECT_STREQ(TypeAliases.Names[18], "T18");
    EXPECT_TRUE(Logged("CHECK: An excessive amount of TypeAlias tokens for 'T0' were noticed in the file.  Closing "
                       "prematurely."));
}

TEST_F(AliasTest, MissingProductFileAndTheUserFile) {
    WriteText(Cfg + "TypeAliases_user.txt", "DH8D,Q400\n");
    // The user file exists but has no line for B738, so the search goes on to the product file and
    // fails there.
    EXPECT_EQ(ReadTypeAliases("B738"), -1);
    EXPECT_TRUE(Logged("ERROR: TypeAlias pathname (C:\\FSX\\Skyhollow\\Config\\TypeAliases_skh.txt) not found.  No "
                       "TypeAlias matching possible!"));
    // The user's line wins; the product file is not needed then.
    EXPECT_EQ(ReadTypeAliases("q400"), 0);
    EXPECT_STREQ(TypeAliases.Names[0], "DH8D");
    EXPECT_TRUE(Logged("TypeA user data"));
}

TEST_F(AliasTest, SemicolonEndsANameAndLongNamesAreCut) {
    WriteText(Cfg + "TypeAliases_skh.txt", "C208;caravan,  C208B,ABCDEFGHIJKLMNOPQRSTUVWXYZ\n");
    EXPECT_EQ(ReadTypeAliases("C208B"), 0);
    EXPECT_STREQ(TypeAliases.Names[0], "C208");
    EXPECT_STREQ(TypeAliases.Names[1], "C208B");
    EXPECT_STREQ(TypeAliases.Names[2], "ABCDEFGHIJKLMNOPQRSTUVW");
    EXPECT_TRUE(LoggedStart("ERROR: TypeAlias token: 'ABCDEFGHIJKLMNOPQRSTUVWXYZ' is too long"));
}

TEST_F(AliasTest, FilesAreFoundThroughAliases) {
    WriteText(Cfg + "TypeAliases_skh.txt", "B738,B737,B736\n");
    // There is no config file for B736 itself, so it must be found through its alias line; the 130
    // seats below show that this file was read.
    WriteAc("B737.cfg", "PAXSEATS=130\n");
    EXPECT_EQ(FindAircraftCfg("B736"), 1);
    EXPECT_EQ(FindAircraftCfg("b736"), 1) << "a type in lower case finds its aliases too";
    EXPECT_EQ(FindAircraftCfg("A320"), 0);
    EXPECT_EQ(FindAircraftCfg(""), 0);
    ASSERT_EQ(Load("B736"), 1);
    EXPECT_EQ(AcConfig.PAXSeats, 130);
    // The flight planner compares types through the same list.
    Aircraft.TypeAliasState = 2;
    EXPECT_EQ(CompareTypes("B736", "B738"), 2);
    EXPECT_EQ(CompareTypes("A320", "B738"), -2);
}

// Every name of a line is compared with the whole type: a name beyond the
// sixty-fourth still makes the line the type's, and a type longer than a
// name can hold matches no cut name.
TEST_F(AliasTest, EveryNameOfALineIsComparedWithTheWholeType) {
    std::string many;
    for (int i = 0; i < 70; ++i) many += (i ? "," : "") + std::string(1, char('A' + i / 10)) + std::to_string(i % 10);
    WriteText(Cfg + "TypeAliases_skh.txt", many + "\nABCDEFGHIJKLMNOPQRSTUVWXYZ,B744\n");
    TypeAliases.Last = -1;
    EXPECT_EQ(ReadTypeAliases("G6"), 0) << "the sixty-seventh name";
    // The matching name G6 lies beyond the nineteen names kept, so the list holds A0 to B8 and not
    // the type asked for.
    EXPECT_EQ(TypeAliases.Last, 18);
    EXPECT_STREQ(TypeAliases.Names[0], "A0");
    TypeAliases.Last = -1;
    // These 25 letters differ from the 23 kept of the file's 26-letter name, so nothing matches;
    // the 23-letter type below equals the cut name and does.
    EXPECT_EQ(ReadTypeAliases("ABCDEFGHIJKLMNOPQRSTUVWXY"), 1);
    EXPECT_EQ(ReadTypeAliases("ABCDEFGHIJKLMNOPQRSTUVW"), 0);
    EXPECT_STREQ(TypeAliases.Names[1], "B744");
}
