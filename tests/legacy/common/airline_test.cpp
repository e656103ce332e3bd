// The airline file, its schedule and the item catalogue.
#include <cstring>
#include <string>

#include "legacy/common/airline.h"
#include "legacy/common/log.h"
#include "legacy_env.h"

namespace {

using namespace legacy;

class AirlineFile : public LegacyEnv {};

TEST_F(AirlineFile, KeysAFileLeavesOutKeepTheirValues) {
    Put("Airlines/SKH.cfg", "NAME=Skyhollow Air\n");
    // The loader gets only the bare code and builds the path itself: "SKH" becomes
    // ./Skyhollow/Airlines/SKH.cfg, as the log line below confirms.
    ASSERT_EQ(LoadAirline("SKH"), 1);
    EXPECT_STREQ(Airline.Name, "Skyhollow Air");
    // The file holds nothing but NAME, so these are the values that stood in memory before the
    // load.
    EXPECT_EQ(Airline.StrictMode, 1);
    EXPECT_EQ(Airline.PosReports, 1);
    EXPECT_EQ(Airline.Transition, 18000);
    EXPECT_EQ(Airline.AirlineRead, 1);
    EXPECT_TRUE(Logged("- Opened: ./Skyhollow/Airlines/SKH.cfg"));
    EXPECT_TRUE(Logged("- Name: Skyhollow Air"));

    // Key names are matched in any case ("code", "musictaxi", "Maintenance").
    Put("Airlines/ONE.cfg",
        "Specialization=1\nStrictMode=0\ncode=SK\nATCNAME=Skyhollow\nmusictaxi=1\nAssignGates=1\n"
        "PreferredFO=Jim\nPreferredFA=Ann\nDISPATCHER=Ops Desk\nHOMEBASE=ksea\nMaintenance=C\n");
    ASSERT_EQ(LoadAirline("ONE"), 1);
    EXPECT_EQ(Airline.Specialization, 1);
    EXPECT_EQ(AirlineStrictMode(), 0);
    EXPECT_EQ(AirlineMusicTaxi(), 1);
    EXPECT_EQ(AirlineAssignGates(), 1);
    // The prefix comes from the CODE key, not from ATCNAME, which this file sets as well.
    EXPECT_STREQ(AirlineAtcPrefix(), "SK");
    EXPECT_STREQ(Airline.PreferredFo, "Jim");
    // The home base is put into upper case on loading: ksea becomes KSEA.
    EXPECT_STREQ(Airline.HomeBase, "KSEA");
    // The maintenance letter is stored as its distance from A, so C gives 2.
    EXPECT_EQ(Airline.Maintenance, 2);
    // An airline's DISPATCHER line also counts in Profile, not only in Airline. No profile was
    // read here, so the 1 comes from this file.
    EXPECT_EQ(Profile.DispatcherCount, 1);
    EXPECT_TRUE(Logged("- FA: Ann"));
    EXPECT_TRUE(Logged("- Disp: Ops Desk"));

    // Nothing is reset between the loads, so what ONE.cfg set is still in memory when TWO.cfg is
    // read.
    Put("Airlines/TWO.cfg", "ROLE=2\nMAINTENANCE=Z\n");
    ASSERT_EQ(LoadAirline("TWO"), 1);
    EXPECT_EQ(Airline.Specialization, 0);   // starts afresh with every file
    EXPECT_EQ(Airline.StrictMode, 0);       // the others keep the last airline's
    EXPECT_STREQ(Airline.Code, "SK");
    EXPECT_EQ(Airline.Role, 2);
    // A letter outside the accepted ones is stored as 0. It does not leave the 2 from the file
    // before, as an absent key would leave a value.
    EXPECT_EQ(Airline.Maintenance, 0);
}

TEST_F(AirlineFile, PayLevelsAndCurrency) {
    Put("Airlines/SKH.cfg",
        "PAYLEVEL=3,65,ABCDEFGHIJKLMNOPQRSTUVWXY\n"
        "PAYLEVEL=0,25,Cadet\n"
        "PAYLEVEL=1,45\n"
        "PAYLEVEL=10,1,Nobody\n"
        "PAYLEVEL=2\n"
        "PAYLEVEL=,5,Empty\n"
        "PAYLEVEL=9,300,ABCDEFGHIJKLMNOPQRS\n"
        "CURRENCY=$c\n");
    ASSERT_EQ(LoadAirline("SKH"), 1);
    // The 25-letter title does not fit and is replaced, not cut. The substitute counts from one,
    // so level 3 becomes "Level 4".
    EXPECT_STREQ(Airline.Pay[3].Title, "Level 4");
    EXPECT_EQ(Airline.Pay[3].Amount, 65);
    EXPECT_STREQ(Airline.Pay[0].Title, "Cadet");
    EXPECT_EQ(Airline.Pay[1].Amount, 45);
    EXPECT_STREQ(Airline.Pay[1].Title, "Probationary");   // no title: kept
    EXPECT_EQ(Airline.Pay[2].Amount, 50);                 // no amount: ignored
    // 19 letters are still held whole, and 9 is the highest level: the line with level 10 is among
    // those skipped.
    EXPECT_STREQ(Airline.Pay[9].Title, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_TRUE(Logged("- Paylevel: 3 Level 4"));
    // A line without a title sets its amount but writes no log line.
    EXPECT_FALSE(Logged("- Paylevel: 1 Probationary"));
    for (int line : {4, 5, 6})
        EXPECT_TRUE(Logged("./Skyhollow/Airlines/SKH.cfg line " + std::to_string(line) + ": bad pay level skipped"))
            << line;
    // The value is split by character: "$" goes to Currency, and the "c" after it goes to
    // CurrencyMark in upper case.
    EXPECT_STREQ(Airline.Currency, "$");
    EXPECT_STREQ(Airline.CurrencyMark, "C");
    EXPECT_TRUE(Logged("- Currency: $C"));

    // With one character the mark must be cleared, or the C of the previous load would stay behind
    // the new E.
    Put("Airlines/SKH.cfg", "CURRENCY=E\n");
    ASSERT_EQ(LoadAirline("SKH"), 1);
    EXPECT_STREQ(Airline.Currency, "E");
    EXPECT_STREQ(Airline.CurrencyMark, "");
}

TEST_F(AirlineFile, MissingOrUnsafeFileNames) {
    // 2 is neither the starting value 1 nor the 0 in the file below, so any change by a failed
    // load would show.
    Airline.StrictMode = 2;
    EXPECT_EQ(LoadAirline("NONE"), -1);
    EXPECT_TRUE(Logged("LoadAirline not opened (./Skyhollow/Airlines/NONE.cfg)"));
    EXPECT_EQ(Airline.StrictMode, 2);
    // This file really exists where the name below leads from the Airlines folder. The -1
    // therefore comes from refusing the name, not from a file that is absent.
    Put("Config/X.cfg", "STRICTMODE=0\n");
    EXPECT_EQ(LoadAirline("../Config/X"), -1);
    EXPECT_EQ(Airline.StrictMode, 2);
    EXPECT_EQ(Airline.AirlineRead, 0);
}

TEST_F(AirlineFile, WriterPutsEveryKeyInItsOrder) {
    // No airline has been loaded, so the writer works from the values in memory and still puts out
    // every key.
    ASSERT_EQ(WriteAirline("SKH"), 1);
    const std::string file = Get("Airlines/SKH.cfg");
    std::string keys;
    size_t start = 0;
    int comments = 0;
    while (start < file.size()) {
        const size_t end = file.find('\n', start);
        const std::string line = file.substr(start, end - start);
        // A last line without a line feed gives npos. The substr above then takes the rest of the
        // text, and start moves to the end so that the loop stops.
        start = end == std::string::npos ? file.size() : end + 1;
        // A blank line is not skipped here: it would add a lone space to keys and make the
        // comparison fail.
        if (line[0] == ';') {
            ++comments;
            continue;
        }
        keys += line.substr(0, line.find('=')) + " ";
    }
    EXPECT_EQ(comments, 2);
    // The whole list is compared at once, so a key that is absent, extra or out of place fails.
    // There is no DISPATCHER because none was loaded, and PAYLEVEL stands ten times, once for each
    // level from 0 to 9.
    EXPECT_EQ(keys,
              "NAME SHORTNAME DISPLAYNAME ATCNAME CODE SETCODE ROLE SPECIALIZATION MILITARY NUMERIC NEEDILS NEEDCT "
              "MUSICBOARD MUSICTAXI REQUIREDAC STRICTMODE MAINTENANCE CHECKRIDE DROPHOURS LOADWHAT ITEMFLOOR FODOESBELT "
              "SPECIALPCT PAXPCT POSREPORTS DEFTIMELIMIT TRANSITION HOMEBASE HOMEBIAS MAXFLIGHTS LANDVISIBILITY "
              "LANDCEILING LANDMAXWIND AUTOSERVICE POLICYETE ETEDENYMIN POLICYPOS POLICYFUEL POLICYCARGO POLICYLIGHTS "
              "POLICYGRASS ASSIGNGATES SCORELOCAL RAMPOPTIONAL CHARTERPCT CHARTERMAX ARRIVALMIN ARRIVALMAX GATEREADY "
              "LANGUAGE CURRENCY PREFERREDFO PREFERREDFA PAYLEVEL PAYLEVEL PAYLEVEL PAYLEVEL PAYLEVEL PAYLEVEL "
              "PAYLEVEL PAYLEVEL PAYLEVEL PAYLEVEL ");
}

// A save keeps the file's own dispatchers; the next load reads them once.
TEST_F(AirlineFile, ASaveKeepsTheFilesDispatchers) {
    Put("Airlines/SKH.cfg", "NAME=Skyhollow Air\nDISPATCHER=R.OKAFOR\nDISPATCHER=L.MARTINEZ\n");
    ASSERT_EQ(LoadAirline("SKH"), 1);
    ASSERT_EQ(WriteAirline("SKH"), 1);
    const std::string file = Get("Airlines/SKH.cfg");
    // Searched as one piece: the dispatchers keep their order and stand directly before the first
    // pay level.
    EXPECT_NE(file.find("DISPATCHER=R.OKAFOR\nDISPATCHER=L.MARTINEZ\nPAYLEVEL=0,"), std::string::npos) << file;
    Put("Airlines/TWO.cfg", "NAME=Two\n");
    ASSERT_EQ(LoadAirline("TWO"), 1);
    EXPECT_EQ(Airline.DispatcherCount, 0);   // each file its own
    // If the load added to the list without emptying it, or the save wrote the names twice, the
    // count would be more than 2.
    ASSERT_EQ(LoadAirline("SKH"), 1);
    ASSERT_EQ(Airline.DispatcherCount, 2);
    EXPECT_STREQ(Airline.Dispatchers[1], "L.MARTINEZ");
}

// LoadSchedule takes no argument and finds its file through Profile.CurrentAirline. The code is
// set in lower case on purpose: it must still open SKH_schedule.txt.
class ScheduleFile : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        std::strcpy(Profile.CurrentAirline, "skh");
        // HighestFlight outlives a load, even a failed one, so each test has to start it from 0.
        Schedule.HighestFlight = 0;
    }
};

TEST_F(ScheduleFile, FlightsAndTheirExpansion) {
    Put("Airlines/SKH_schedule.txt",
        "; header\n"
        "FLIGHT=100,KSEA,KPDX,1,0830,SK100,KBFI,KBOI\n"
        "EXPAND=100,Morning run,7,300,1,2,3,4\n"
        "FLIGHT=200,KSEA,KGEG,1,0900\n"
        "FLIGHT=300,ksea,kgeg,2,1000,SK300,A,B,C,D,E,F,G\n"
        "EXPAND=100,Not this one,1,1\n"
        "EXPAND=300,Sixteen chars xx,9,9\n"
        "OTHER=1\n");
    ASSERT_EQ(LoadSchedule(), 1);
    ASSERT_EQ(Schedule.Count, 2);
    const ScheduledFlight& a = Schedule.Flights[0];
    EXPECT_EQ(a.Number, 100);
    EXPECT_STREQ(a.Destination, "KPDX");
    // Times are plain numbers in hours and minutes: "0830" is stored as 830.
    EXPECT_EQ(a.DepartureTime, 830);
    EXPECT_EQ(a.TextCount, 2);
    EXPECT_EQ(a.Expanded, 1);
    EXPECT_STREQ(a.Description, "MORNING RUN");
    EXPECT_EQ(a.Detail1, 7);
    // The detail is kept in one byte: 300 - 256 leaves 44.
    EXPECT_EQ(a.Detail2, 300 & 0xFF);
    // The numbers after the two details are dealt out in threes, one set for each text. Of 1,2,3,4
    // the first text takes 1, 2 and 3; the second gets 4, and its other two values stay 0.
    EXPECT_EQ(a.TextValue1[0], 1);
    EXPECT_EQ(a.TextValue2[0], 2);
    EXPECT_EQ(a.TextValue3[0], 3);
    EXPECT_EQ(a.TextValue1[1], 4);
    EXPECT_EQ(a.TextValue2[1], 0);
    EXPECT_EQ(a.TextValue3[1], 0);
    // Flight 200 lacked its code: the slot went to flight 300.
    const ScheduledFlight& b = Schedule.Flights[1];
    EXPECT_EQ(b.Number, 300);
    EXPECT_STREQ(b.Departure, "KSEA");
    // The line offers seven texts, A to G. Five are kept and the rest dropped, while the flight
    // itself stays.
    EXPECT_EQ(b.TextCount, 5);
    EXPECT_STREQ(b.Texts[4], "E");
    // The rejected expansion for flight 100 in between does not break the link: the next line
    // names 300 and still reaches it.
    EXPECT_EQ(b.Expanded, 1);
    EXPECT_STREQ(b.Description, "");   // 16 characters: too long
    // Only the description is dropped; the numbers on the same line are still taken.
    EXPECT_EQ(b.Detail1, 9);
    EXPECT_EQ(Schedule.HighestFlight, 300);
    EXPECT_EQ(HighestFlightNumber(), 300);
    EXPECT_TRUE(Logged("./Skyhollow/Airlines/SKH_schedule.txt line 4: flight without all of its fields skipped"));
    EXPECT_TRUE(Logged("./Skyhollow/Airlines/SKH_schedule.txt line 6: expansion not of the flight before it skipped"));
}

TEST_F(ScheduleFile, FullTableAndMissingFile) {
    std::string text;
    // Fills the table exactly, so the lines added below are 4097 (expansion), 4098 (flight too
    // many) and 4099 (its expansion).
    for (int i = 1; i <= ScheduleMax; ++i) text += "FLIGHT=" + std::to_string(i) + ",KSEA,KPDX,1,0830,SK\n";
    // The last flight that fits keeps its expansion; one left out (here
    // with the same number) gives none to it.
    text += "EXPAND=4096,Last,5,6\nFLIGHT=4096,KSEA,KBOI,1,0900,SK\nEXPAND=4096,Other,7,8\n";
    Put("Airlines/SKH_schedule.txt", text);
    ASSERT_EQ(LoadSchedule(), 1);
    EXPECT_EQ(Schedule.Count, ScheduleMax);
    EXPECT_EQ(Schedule.HighestFlight, ScheduleMax);
    const ScheduledFlight& last = Schedule.Flights[ScheduleMax - 1];
    // The surplus flight has the same number but goes to KBOI, so KPDX proves that the last slot
    // was not overwritten. In the same way Detail1 must be 5, not 7.
    EXPECT_STREQ(last.Destination, "KPDX");
    EXPECT_EQ(last.Expanded, 1);
    EXPECT_STREQ(last.Description, "LAST");
    EXPECT_EQ(last.Detail1, 5);
    EXPECT_TRUE(Logged("./Skyhollow/Airlines/SKH_schedule.txt line 4098: flights beyond 4096 skipped"));
    std::filesystem::remove(sim / "Skyhollow/Airlines/SKH_schedule.txt");
    EXPECT_EQ(LoadSchedule(), -1);
    // A schedule that cannot be opened leaves an empty table, unlike the item catalogue, which
    // keeps its entries.
    EXPECT_EQ(Schedule.Count, 0);
    // The kept highest number stays; the empty table has none.
    EXPECT_EQ(Schedule.HighestFlight, ScheduleMax);
    EXPECT_EQ(HighestFlightNumber(), -1);
    EXPECT_TRUE(Logged("LoadSchedule not opened (./Skyhollow/Airlines/SKH_schedule.txt)"));
}

class ItemFile : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        // A failed LoadItems leaves the catalogue as it was, so each test empties it first.
        Items.Count = 0;
    }
};

TEST_F(ItemFile, FieldsAndTheirDefaults) {
    Put("Config/Items.cfg",
        "; weight,chance,class,flags,unit,plural,description,runway\n"
        "170-190,0,0-4,0,Passenger,s,Passengers,0\n"
        "20-40,500,0-4,0,Box,es,Parcels,3000\n"
        "\n"
        ",1,1\n"
        "50-,10,2,4,Crate,s,Medicine,5000,3,0,0,kbfi,25,Note a,Note b,extra\n"
        "100,10,0-2,0,Pallet,s,Lumber,1000,0,6\r\n");
    ASSERT_EQ(LoadItems(), 1);
    // Five lines carry data but four are stored: the one with an empty weight is dropped and takes
    // no slot.
    ASSERT_EQ(Items.Count, 4);
    const CatalogueItem& pax = Items.Items[0];
    EXPECT_EQ(pax.WeightHigh, 190);
    EXPECT_STREQ(pax.Description, "Passengers");
    const CatalogueItem& box = Items.Items[1];
    EXPECT_EQ(box.WeightLow, 20);
    EXPECT_EQ(box.WeightHigh, 40);
    EXPECT_EQ(box.Chance, 500);
    EXPECT_EQ(box.ClassHigh, 4);
    EXPECT_STREQ(box.Plural, "es");
    EXPECT_EQ(box.Runway, 3000);
    // The line ends after the runway, so the season and the field after it get their defaults, 15
    // and 7.
    EXPECT_EQ(box.Season, 15);
    EXPECT_EQ(box.Field11, 7);
    EXPECT_STREQ(box.Icao, "");
    const CatalogueItem& crate = Items.Items[2];
    EXPECT_EQ(crate.WeightLow, 50);
    EXPECT_EQ(crate.WeightHigh, 0);   // nothing after the "-"
    EXPECT_EQ(crate.ClassLow, 2);
    // A class given as one number sets both ends: "2" means 2 to 2.
    EXPECT_EQ(crate.ClassHigh, 2);
    EXPECT_EQ(crate.Flags, 4);
    EXPECT_EQ(crate.Specialization, 3);
    EXPECT_EQ(crate.Season, 15);   // 0 stands for every season
    // The eleventh field is 0 in the file, and like the season a 0 is replaced by the default.
    EXPECT_EQ(crate.Field11, 7);
    EXPECT_STREQ(crate.Icao, "KBFI");
    EXPECT_EQ(crate.TieDistance, 25);
    // The sixteenth field, "extra", is ignored and does not run into this one.
    EXPECT_STREQ(crate.Text15, "Note b");
    const CatalogueItem& lumber = Items.Items[3];
    EXPECT_EQ(lumber.ClassHigh, 2);
    // A season other than 0 is kept as it stands. This last line also ends in a carriage return
    // and line feed, which must not spoil the number.
    EXPECT_EQ(lumber.Season, 6);
    EXPECT_EQ(lumber.Field11, 7);
}

TEST_F(ItemFile, AtMost1024AndAMissingFileKeepsTheCatalogue) {
    std::string text;
    // One line more than fits. Each weight is its line number, so the item at index i weighs i +
    // 1.
    for (int i = 1; i <= ItemMax + 1; ++i) text += std::to_string(i) + ",1,0-4,0,Box,es,Item,0\n";
    Put("Config/Items.cfg", text);
    ASSERT_EQ(LoadItems(), 1);
    EXPECT_EQ(Items.Count, ItemMax);
    EXPECT_EQ(Items.Items[ItemMax - 1].WeightLow, ItemMax);
    std::filesystem::remove(sim / "Skyhollow/Config/Items.cfg");
    EXPECT_EQ(LoadItems(), -1);
    EXPECT_EQ(Items.Count, ItemMax);
    // Neither the surplus item nor the absent file is logged, unlike the schedule loader.
    EXPECT_TRUE(LogLines().empty());
}

} // namespace
