// The reference lists and the release reader, over small files of the
// product tree.
#include "engine/groundops/references.h"

#include <string>

#include "engine/core/core_env.h"
#include "engine/world/airline.h"

namespace {

// Writes small configuration and text files into the test's product tree, runs a loader and
// compares what it put into the shared References record. The loaders differ in how they report a
// missing file, some with 0 and some with -1, and the tests pin both. SetUp() clears the lists
// first, because the record outlives a single test and the military list is read just once. The
// airline in the profile decides which airline files are found, so tests switch it to reach the
// missing-file case.
class ReferencesTest : public CoreEnv {
protected:
    const std::string Sky = "C:\\FSX\\Skyhollow\\";
    // The profile says Cascadia while the airline files begin with CASCADIA, so the lookup must
    // not depend on the case as entered.
    void SetUp() override {
        CoreEnv::SetUp();
        LogReady();
        ResetReferenceLists();
        scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, "Cascadia");
    }
    static std::string Lines(int n, const std::string& stem) {
        std::string s;
        for (int i = 1; i <= n; ++i) s += stem + std::to_string(i) + "\n";
        return s;
    }
};

} // namespace

TEST_F(ReferencesTest, MilitaryEntriesMatchOnlyAfterABlank) {
    WriteText(Sky + "Config\\military.cfg", "; bases\nafb\n\nNAS\n");
    const struct {
        // Entries are stored in upper case with a blank in front, so " AFB" is found in "Smith
        // AFB" but not in "SMITHAFB". "AFB Smith" matches too, as the start of a name counts as
        // following a blank.
        const char* name;
        int military;
    } cases[] = {{"Smith AFB", 1}, {"AFB Smith", 1}, {"SMITHAFB", 0}, {"Whidbey NAS", 1},
                 {"smith afb", 0},  // the name is not upper-cased
                 {"Seattle Tacoma", 0}};
    for (const auto& c : cases) EXPECT_EQ(IsMilitary(c.name), c.military) << c.name;
    // The comment line and the empty line are not entries. An empty one would be a lone blank and
    // match nearly any name.
    EXPECT_EQ(References.MilitaryCount, 2);
    EXPECT_EQ(IsMilitary(nullptr), 0);
}

TEST_F(ReferencesTest, AMilitaryEntryIsTheWholeFirstFieldBlanksKept) {
    WriteText(Sky + "Config\\military.cfg", "air force\nAir Base, Pacific\n");
    const struct {
        const char* name;
        // Had the entries been cut at their first blank, " AIR" would match "SEATTLE AIRPORT" and
        // "AIR FIELD" as well.
        int military;
    } cases[] = {{"KADENA AIR BASE", 1}, {"SEATTLE AIRPORT", 0}, {"US AIR FORCE ACADEMY", 1}, {"AIR FIELD", 0}};
    for (const auto& c : cases) EXPECT_EQ(IsMilitary(c.name), c.military) << c.name;
    ASSERT_EQ(References.MilitaryCount, 2);
    EXPECT_STREQ(References.Military[0], " AIR FORCE");
    EXPECT_STREQ(References.Military[1], " AIR BASE");
}

TEST_F(ReferencesTest, AMilitaryListMissingAtTheFirstCallIsNotReadLater) {
    EXPECT_EQ(IsMilitary("Smith AFB"), 0);
    WriteText(Sky + "Config\\military.cfg", "AFB\n");
    // The failed first read counts as the read, so a file that appears later in the session
    // changes nothing.
    EXPECT_EQ(IsMilitary("Smith AFB"), 0);
    EXPECT_EQ(References.MilitaryCount, 0);
}

TEST_F(ReferencesTest, CustomsListsKeepPairLinesCutToTheirEntries) {
    // 206 characters with the line end, against a slot of 127 plus the terminator: "KSEA=" and 122
    // of the letters remain, and the line end is lost.
    const std::string longLine = "KSEA=" + std::string(200, 'C') + "\n";
    WriteText(Sky + "Config\\customs_exceptions.txt", "; pairs\nKSEA=CYVR\nno pair here\n" + longLine + "K=\n");
    ASSERT_EQ(LoadCustomsExceptions(), 1);
    // The long line is read in two pieces; only the one with "=" is kept,
    // and each entry ends inside its slot.
    ASSERT_EQ(References.CustomsExceptionCount, 3);
    EXPECT_STREQ(References.CustomsExceptions[0], "KSEA=CYVR\n");
    EXPECT_EQ(std::string(References.CustomsExceptions[1]), longLine.substr(0, 127));
    EXPECT_STREQ(References.CustomsExceptions[2], "K=\n");
    EXPECT_TRUE(Logged("3 exceptions loaded from C:\\FSX\\Skyhollow\\Config\\customs_exceptions.txt."));

    WriteText(Sky + "Config\\customs_preclearance.txt", "CYVR=" + std::string(100, 'P') + "\nX\n");
    ASSERT_EQ(LoadCustomsPreclearance(), 1);
    ASSERT_EQ(References.PreclearanceCount, 1);
    // These slots are shorter, 71 characters: "CYVR=" and 66 of the 100 letters.
    EXPECT_EQ(std::string(References.Preclearance[0]), ("CYVR=" + std::string(100, 'P')).substr(0, 71));
}

TEST_F(ReferencesTest, MissingCustomsListsAreReportedAndEmpty) {
    // A stale count shows that a failed load empties the list instead of keeping the old one.
    References.CustomsExceptionCount = 5;
    EXPECT_EQ(LoadCustomsExceptions(), 0);
    EXPECT_EQ(References.CustomsExceptionCount, 0);
    EXPECT_TRUE(Logged("C:\\FSX\\Skyhollow\\Config\\customs_exceptions.txt not loaded."));
    EXPECT_EQ(LoadCustomsPreclearance(), 0);
}

TEST_F(ReferencesTest, AWelcomeFileShowsItsFirstTwentyLines) {
    WriteText(Sky + "Airlines\\CASCADIA_Welcome.txt", Lines(25, "Welcome line "));
    ASSERT_EQ(LoadAirlineWelcome(), 1);
    ASSERT_EQ(References.WelcomeCount, 20);
    EXPECT_STREQ(References.Welcome[0], "Welcome line 1\n");
    EXPECT_STREQ(References.Welcome[19], "Welcome line 20\n");

    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, "Other");
    EXPECT_EQ(LoadAirlineWelcome(), -1);
    // Switching to an airline without a file must also remove the former airline's text.
    EXPECT_EQ(References.WelcomeCount, 0);
}

TEST_F(ReferencesTest, AirlineAircraftTakesTheFirstCompleteLineOfTheType) {
    WriteText(Sky + "Airlines\\CASCADIA_Aircraft.cfg",
              "; type, seats, rates\nAIRCRAFT=B738,162,900,1200,1\n"  // one value short
              "AIRCRAFT=A320,150,800,1000,0,500\n"
              "  aircraft=b738,162,950,1250,1,700\n");
    // A reference, not a copy, so the checks below see the result of the latest load.
    const ReferenceListState& r = References;
    // The first B738 line has four values after the type where five are needed, and the A320 line
    // is another type. The third line is taken in spite of its indent and lower case.
    EXPECT_EQ(LoadAirlineAircraft("b738"), 1);
    EXPECT_EQ(r.AircraftRate1, 950);
    EXPECT_EQ(r.AircraftRate2, 1250);
    EXPECT_EQ(r.AircraftRateChoice, 1);
    EXPECT_EQ(r.AircraftWeightOff, 700);

    // A short line keeps what it gave when no complete line follows.
    WriteText(Sky + "Airlines\\CASCADIA_Aircraft.cfg", "AIRCRAFT=B738,162,900,1200,1\n");
    // The result is -1, yet the rates from the short line stay readable, so the return value alone
    // does not tell whether they are set. The weight is 0, not the 700 of the previous load.
    EXPECT_EQ(LoadAirlineAircraft("B738"), -1);
    EXPECT_EQ(r.AircraftRate1, 900);
    EXPECT_EQ(r.AircraftRate2, 1200);
    EXPECT_EQ(r.AircraftRateChoice, 1);
    EXPECT_EQ(r.AircraftWeightOff, 0);

    EXPECT_EQ(LoadAirlineAircraft("E175"), -1);
    EXPECT_EQ(r.AircraftRate1, 0);
    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, "None");
    EXPECT_EQ(LoadAirlineAircraft("B738"), -1);
    EXPECT_TRUE(Logged("Airline aircraft data not found."));
}

TEST_F(ReferencesTest, DeIceVoicesClampTheirLengthsAndStopAtTheTableSize) {
    // Seconds are held between 1 and 25, so 0 becomes 1 and 30 becomes 25, while a value that is
    // not given stays 0. Text after a semicolon is ignored, also behind values.
    std::string text = "; code, variants, seconds\nspray,2,0,30 ;long\nwait\nbig,2000000000,5\n";
    for (int i = 0; i < 70; ++i) text += "C" + std::to_string(i) + ",1,5\n";
    WriteText(Sky + "sound\\DeIce\\files.cfg", text);
    ASSERT_EQ(LoadDeIceVoices(), 1);
    const ReferenceListState& r = References;
    ASSERT_EQ(r.DeIceCount, DeIceClipMax);
    EXPECT_STREQ(r.DeIce[0].Code, "SPRAY");
    EXPECT_EQ(r.DeIce[0].Count, 2);
    EXPECT_EQ(r.DeIce[0].Delay[0], 1);
    EXPECT_EQ(r.DeIce[0].Delay[1], 25);
    EXPECT_EQ(r.DeIce[0].Delay[2], 0);
    EXPECT_STREQ(r.DeIce[1].Code, "WAIT");
    EXPECT_EQ(r.DeIce[1].Count, 0);
    // A count beyond any clip's variants is held to the players' bound.
    EXPECT_STREQ(r.DeIce[2].Code, "BIG");
    EXPECT_EQ(r.DeIce[2].Count, PaxSoundCounters - 1);
    EXPECT_EQ(r.DeIce[2].Delay[0], 5);
    EXPECT_STREQ(r.DeIce[3].Code, "C0");
    // Three clips stand before C0, so slot 63 holds C60. The remaining nine lines, C61 to C69,
    // find no room.
    EXPECT_STREQ(r.DeIce[63].Code, "C60");

    // The file lies under the test's own directory, so its product path has to be translated
    // before the C library can remove it.
    std::remove(Host(Sky + "sound\\DeIce\\files.cfg").c_str());
    EXPECT_EQ(LoadDeIceVoices(), -1);
    EXPECT_TRUE(Logged("ERROR: sound files for Ground Deicing not found (C:\\FSX\\Skyhollow\\sound\\DeIce\\files.cfg)"));
}

TEST_F(ReferencesTest, ANegativeDeIceVariantCountIsHeldAtZero) {
    WriteText(Sky + "sound\\DeIce\\files.cfg", "spray,-5,3\n");
    ASSERT_EQ(LoadDeIceVoices(), 1);
    ASSERT_EQ(References.DeIceCount, 1);
    EXPECT_EQ(References.DeIce[0].Count, 0);
    EXPECT_EQ(References.DeIce[0].Delay[0], 3);
}

TEST_F(ReferencesTest, ReleaseFlightLinesGiveTheFlightAndItsAirports) {
    const struct {
        const char* text;
        int flight;
        const char* from;
        const char* to;
    } cases[] = {
        {"DISPATCH RELEASE\nFLIGHT 0123 KSEA-KPDX \nEND\n", 123, "KSEA", "KPDX"},
        {"no flight here\n", -1, "", ""},
        // The first non-zero number wins; later lines move the airports.
        {"FLIGHT 00000 A-B \nFLIGHT 77 KSEA-KBOI \nFLIGHT 88 KBOI-KGEG\n", 77, "KBOI", "KBOI"},
        {"Flight 12 KSEA-KPDX \n", -1, "", ""},
        // A line without its line end is not a complete line.
        {"FLIGHT 55 KSEA-KPDX ", -1, "", ""},
    };
    // In the third case the last line has no blank after its arrival airport: the departure moves
    // on to KBOI, but the arrival stays the KBOI of the line before. The second case also shows
    // that a read sets the number back to -1.
    for (const auto& c : cases) {
        WriteText("C:\\FSX\\release.txt", c.text);
        char out[4096];
        ASSERT_EQ(ReadRelease("C:\\FSX\\release.txt", out, sizeof out), 1) << c.text;
        EXPECT_STREQ(out, c.text);
        EXPECT_EQ(ReleaseFlightNumber, c.flight) << c.text;
        EXPECT_STREQ(References.ReleaseDeparture, c.from) << c.text;
        EXPECT_STREQ(References.ReleaseArrival, c.to) << c.text;
    }
    // A missing file is reported before the buffer matters, so null with size 0 is accepted here.
    EXPECT_EQ(ReadRelease("C:\\FSX\\none.txt", nullptr, 0), -1);
}

TEST_F(ReferencesTest, ALongReleaseIsCutToTheBufferAndTheTextLimit) {
    // The second flight line lies behind 40000 filler characters, beyond the text limit, so
    // reading on would change the arrival to KBBB.
    std::string text = "FLIGHT 42 KSEA-KPDX \n" + std::string(40000, 'x') + "\nFLIGHT 43 KAAA-KBBB \n";
    WriteText("C:\\FSX\\release.txt", text);
    static char big[40000];
    ASSERT_EQ(ReadRelease("C:\\FSX\\release.txt", big, sizeof big), 1);
    EXPECT_EQ(std::string(big), text.substr(0, ReleaseTextMax));
    // The rest of the file is not read.
    EXPECT_STREQ(References.ReleaseArrival, "KPDX");
    // 15 characters and the terminator fit. The cut text has no complete line, yet the flight is
    // still 42, so the number is not taken from the caller's shortened copy.
    char small[16];
    ASSERT_EQ(ReadRelease("C:\\FSX\\release.txt", small, sizeof small), 1);
    EXPECT_STREQ(small, "FLIGHT 42 KSEA-");
    EXPECT_EQ(ReleaseFlightNumber, 42);
}
