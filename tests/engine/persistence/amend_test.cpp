// Older logbook records brought up to the current scoring marks, the
// removal of one record, and the two scans over the logbook.
#include <cstring>
#include <string>
#include <vector>

#include "logbook_env.h"

#include "engine/state/monitor.h"
#include "engine/state/options.h"

namespace {

// Checks how stored flight records are rejudged, removed and searched. AmendLogEntry decides for
// one record which marks to add or take away, and its second argument chooses between counting and
// applying; AmendLoadedLogbook and the LoadLog path do this for a whole logbook and write the file
// when something changed. The fixture fixes the landing-rate window, and most amendment tests
// start from Settled, a record that needs nothing, and spoil one aspect of it.
constexpr uint16_t Hard = 0x0001, Rough = 0x0002, Nice = 0x0040, Smooth = 0x0400;

class AmendTest : public LogbookEnv {
protected:
    int savedLow = 0, savedHigh = 0;
    void SetUp() override {
        LogbookEnv::SetUp();
        // Options is shared by all tests, so the window is kept here and put back in TearDown.
        savedLow = Options.NiceLandingRates[0];
        savedHigh = Options.NiceLandingRates[1];
        // The widest current window: the old one is 0..200.
        Options.NiceLandingRates[0] = 200;
        Options.NiceLandingRates[1] = 500;
        Monitor.ComplainerAboard = 0;
    }
    void TearDown() override {
        Options.NiceLandingRates[0] = savedLow;
        Options.NiceLandingRates[1] = savedHigh;
        Options.DisableDefault = 0;
        LogbookEnv::TearDown();
    }
    // A smooth, soft landing of revision 17 in 2022 that already carries
    // both compliments: nothing to amend.
    static FlightRecord Settled(int logno = 100) {
        FlightRecord r = Closed(logno, "KPDX");
        // This field holds the record's revision, which decides the window a landing is judged by.
        r.ComplainerCode = 17;
        // Landing rates are judged by their size without the sign: 300 lies inside 200..500.
        r.LandSpeed = -300;
        r.Comment = Nice | Smooth;
        r.ETE = 120;
        return r;
    }
};

} // namespace

TEST_F(AmendTest, OldRecordEarnsNiceLandingUnderTheOldWindowOnce) {
    FlightRecord r = Settled();
    // Revision 7 puts the record under the old window, where 150 fits into 0..200.
    r.ComplainerCode = 7;
    r.LandSpeed = -150;   // outside the option's 200..500, inside the old 0..200
    r.Comment = Smooth;
    SetRecords({r});
    EXPECT_EQ(AmendLogEntry(0, 0), 1);
    EXPECT_EQ(std::memcmp(&Logbook.Records[0], &r, sizeof r), 0) << "a count changes nothing";

    // The second argument 1 applies what the call with 0 merely counted; both return the number of
    // marks changed.
    EXPECT_EQ(AmendLogEntry(0, 1), 1);
    EXPECT_EQ(Logbook.Records[0].Comment, Nice | Smooth);
    // Amending raises the revision by ten, 7 to 17, which also takes the record out of the old
    // rules.
    EXPECT_EQ(Logbook.Records[0].ComplainerCode, 17);
    // The old window must not stay behind in the options after the record has been judged by it.
    EXPECT_EQ(Options.NiceLandingRates[0], 200);
    EXPECT_EQ(Options.NiceLandingRates[1], 500);
    EXPECT_TRUE(LoggedPrefix("Entry #0 KSEA>KPDX 'Nice Landing' compliment added."));

    const FlightRecord once = Logbook.Records[0];
    // A second run finds nothing, so amending repeatedly is harmless to the record.
    EXPECT_EQ(AmendLogEntry(0, 1), 0);
    EXPECT_EQ(std::memcmp(&Logbook.Records[0], &once, sizeof once), 0);
}

TEST_F(AmendTest, EachMarkChangesOnlyWhenTheRulesSaySo) {
    struct Case {
        const char* what;
        void (*change)(FlightRecord&);
        // The number of marks expected to change, not the number of records: a clean flight
        // without either compliment gives 2.
        int changes;
        uint16_t comment;   // after apply
    };
    const Case cases[] = {
        {"settled record", [](FlightRecord&) {}, 0, Nice | Smooth},
        {"hard-landing mark on a soft landing goes",
         [](FlightRecord& r) { r.Comment |= Hard; }, 1, Nice | Smooth},
        {"hard-landing mark on a hard landing stays",
         [](FlightRecord& r) {
             r.Comment = Hard | Smooth;
             // 800 is outside the window too, so the hard mark stays and no landing compliment
             // joins it.
             r.LandSpeed = -800;
         },
         0, Hard | Smooth},
        {"rough-flying mark on gentle g goes", [](FlightRecord& r) { r.Comment |= Rough; }, 1, Nice | Smooth},
        {"rough-flying mark stays when the g was rough",
         [](FlightRecord& r) {
             r.Comment = Rough | Nice;
             // G values are stored in ten-thousandths, so this is 2.5 g. It keeps the rough mark
             // and also rules out the smooth-flight compliment.
             r.MaxG = 25000;
         },
         0, Rough | Nice},
        {"both compliments added to a clean flight", [](FlightRecord& r) { r.Comment = 0; }, 2, Nice | Smooth},
        {"cancelled flight gets no compliment",
         [](FlightRecord& r) {
             r.Comment = 0;
             std::strcpy(r.Code, "CW");
         },
         0, 0},
        {"crash gets no compliment",
         [](FlightRecord& r) {
             r.Comment = 0;
             std::strcpy(r.Code, "XX");
         },
         0, 0},
        {"mayday blocks both",
         [](FlightRecord& r) {
             r.Comment = 0;
             r.Emergency = 1;
         },
         0, 0},
        {"violation bit 12 blocks only the landing",
         [](FlightRecord& r) {
             r.Comment = 0;
             // 0x1000 is 1 shifted left by 12.
             r.Violations = 0x1000;
         },
         1, Smooth},
        {"a go-around blocks only the smooth flight",
         [](FlightRecord& r) {
             r.Comment = 0;
             r.GoArounds = 1;
         },
         1, Nice},
        {"g outside 0.6..1.4 is no smooth flight",
         [](FlightRecord& r) {
             r.Comment = 0;
             // 5999 is 0.5999 g, one unit below the lower limit of 0.6.
             r.MinG = 5999;
         },
         1, Nice},
        {"window limits are included",
         [](FlightRecord& r) {
             r.Comment = Smooth;
             // Exactly the upper limit, and positive, so the case also covers a rate stored
             // without the minus sign.
             r.LandSpeed = 500;
         },
         1, Nice | Smooth},
        {"a current record is judged on the option's window",
         [](FlightRecord& r) {
             r.Comment = Smooth;
             // 150 would pass the old window, but a revision-17 record of 2022 is held to
             // 200..500.
             r.LandSpeed = -150;
         },
         0, Smooth},
        {"a record of early 2015 is judged on the old window",
         [](FlightRecord& r) {
             r.Comment = Smooth;
             r.LandSpeed = -150;
             // The year counts without its sign. The revision is still 17 here, so the date alone
             // brings the old window back.
             r.OutYear = -2015;
             r.OutDay = 100;
         },
         1, Nice | Smooth},
        {"late 2019 takes the option's window again",
         [](FlightRecord& r) {
             r.Comment = Smooth;
             r.LandSpeed = -150;
             r.OutYear = 2019;
             r.OutDay = 323;
         },
         0, Smooth},
    };
    for (const Case& c : cases) {
        FlightRecord r = Settled();
        c.change(r);
        SetRecords({r});
        // Counting comes first and must leave the record alone, or the applying call would find
        // fewer changes than expected.
        EXPECT_EQ(AmendLogEntry(0, 0), c.changes) << c.what;
        EXPECT_EQ(AmendLogEntry(0, 1), c.changes) << c.what;
        EXPECT_EQ(Logbook.Records[0].Comment, c.comment) << c.what;
        EXPECT_EQ(Logbook.Records[0].ComplainerCode, 17) << c.what;
    }
    // The logbook holds one record, so index 1 is the first one past the end.
    EXPECT_EQ(AmendLogEntry(1, 1), 0) << "no such record";
    EXPECT_EQ(AmendLogEntry(-1, 1), 0);
}

TEST_F(AmendTest, LoadedLogbookIsAmendedAndWrittenOnlyWhenAnOldRecordNeedsIt) {
    FlightRecord old = Settled(101);
    old.ComplainerCode = 5;
    // A hard mark on a landing of 150 has to go, and both compliments are missing. That makes
    // three mark changes in one record, yet the result below is 1 because records are counted
    // here.
    old.Comment = Hard;
    old.LandSpeed = -150;
    SetRecords({Settled(100), old});
    ASSERT_EQ(WriteLogBin(0), 0);
    ASSERT_EQ(LoadLogBin(), 0);
    EXPECT_EQ(AmendLoadedLogbook(), 1);
    EXPECT_TRUE(LoggedPrefix("!!! !!! !!! 1 Comment records to be corrected."));
    // Wiping the record in memory makes sure that what is read next comes from the file.
    Logbook.Records[1] = FlightRecord{};
    ASSERT_EQ(LoadLogBin(), 0);
    EXPECT_EQ(Logbook.Records[1].Comment, Nice | Smooth) << "the amended record is in the file";
    // Ten added to revision 5.
    EXPECT_EQ(Logbook.Records[1].ComplainerCode, 15);

    // Only revision-17 records now: counted as nothing, the file left alone.
    const std::string before = ReadHost(win::HostPath(LogFile));
    // The hard mark does not fit a landing of 300 and AmendLogEntry would remove it, but the
    // logbook scan passes over records that are already current.
    Logbook.Records[0].Comment = Hard | Nice | Smooth;  // a current record is not counted
    EXPECT_EQ(AmendLoadedLogbook(), 0);
    EXPECT_EQ(ReadHost(win::HostPath(LogFile)), before);
    EXPECT_EQ(Logbook.Records[0].Comment, Hard | Nice | Smooth);
}

TEST_F(AmendTest, TheAdministratorsLoaderAmendsWhatItLoads) {
    FlightRecord old = Settled(101);
    old.ComplainerCode = 5;
    old.Comment = Hard;
    old.LandSpeed = -150;
    SetRecords({Settled(100), old});
    ASSERT_EQ(WriteLogBin(0), 0);
    const std::string stored = ReadHost(win::HostPath(LogFile));

    // Elsewhere the loader leaves the records and the file as they are.
    Logbook.AmendOnLoad = 0;
    ASSERT_EQ(LoadLog(), 0);
    // With AmendOnLoad at 0 the wrong mark survives loading.
    EXPECT_EQ(Logbook.Records[1].Comment, Hard);
    EXPECT_EQ(ReadHost(win::HostPath(LogFile)), stored);

    Logbook.AmendOnLoad = 1;
    ASSERT_EQ(LoadLog(), 0);
    EXPECT_EQ(Logbook.Records[1].Comment, Nice | Smooth);
    EXPECT_EQ(Logbook.Records[1].ComplainerCode, 15);
    EXPECT_TRUE(LoggedPrefix("!!! !!! !!! 1 Comment records to be corrected."));
    // Amending is switched off again so that the last load shows what was stored and cannot repair
    // the record itself.
    Logbook.AmendOnLoad = 0;
    ASSERT_EQ(LoadLog(), 0);
    EXPECT_EQ(Logbook.Records[1].Comment, Nice | Smooth) << "the amended record is in the file";
}

TEST_F(AmendTest, DeleteLogRecordMovesTheLaterRecordsDown) {
    SetRecords({Closed(1, "KPDX"), Closed(2, "KBOI"), Closed(3, "KGEG")});
    // The argument is the index in the logbook, not the flight number: index 1 holds flight 2, as
    // the log line shows.
    EXPECT_EQ(DeleteLogRecord(1), 1);
    ASSERT_EQ(Logbook.Count, 2);
    EXPECT_EQ(Logbook.Records[0].Logno, 1);
    EXPECT_EQ(Logbook.Records[1].Logno, 3);
    EXPECT_TRUE(LoggedPrefix("Deleting record 1.  Flight# 2 from KSEA to KBOI - status = 1."));
    // Two records are left, so index 2, valid before the first deletion, is now refused.
    EXPECT_EQ(DeleteLogRecord(2), 0) << "past the end";
    EXPECT_EQ(DeleteLogRecord(-1), 0);
    // Removes the last record, where nothing has to move down, and the next call removes the sole
    // one left.
    EXPECT_EQ(DeleteLogRecord(1), 1);
    EXPECT_EQ(DeleteLogRecord(0), 1);
    EXPECT_EQ(Logbook.Count, 0);
}

TEST_F(AmendTest, MaxContractSeqTakesTheHighestOfThatContractOnly) {
    auto flight = [](int contract, int seq) {
        FlightRecord r = Closed(10 + seq, "KPDX");
        r.ContractNo = static_cast<uint16_t>(contract);
        r.ContractSeq = static_cast<uint16_t>(seq);
        return r;
    };
    // The highest number of contract 4 is neither first nor last, and contract 5 has a higher one,
    // so neither the order nor the other contract may decide.
    SetRecords({flight(4, 2), flight(4, 7), flight(5, 9), flight(4, 3)});
    EXPECT_EQ(MaxContractSeq(4), 7);
    EXPECT_EQ(MaxContractSeq(5), 9);
    EXPECT_EQ(MaxContractSeq(6), 0);
    // The count alone empties the logbook; entries left behind it must not be read.
    Logbook.Count = 0;
    EXPECT_EQ(MaxContractSeq(4), 0);
}

TEST_F(AmendTest, LastArrivalAirportIsWhereTheNewestClosedFlightEnded) {
    FlightRecord diverted = Closed(2, "KPDX");
    // This flight was bound for KPDX but ended at KEUG, so the two answers can be told apart.
    std::strcpy(diverted.AtAirport, "KEUG");
    FlightRecord open = Closed(3, "KBOI");
    // Status 0 marks a flight not closed yet. It is placed last in the lists below, so the search
    // has to step back over it.
    open.Status = 0;
    struct Case {
        const char* what;
        std::vector<FlightRecord> records;
        int loaded;
        int disabled;
        const char* expected;
    };
    // The last two rows hold a closed flight that would give KGEG, so the flag under test is what
    // prevents an answer.
    const Case cases[] = {
        {"end airport over the destination", {Closed(1, "KGEG"), diverted, open}, 1, 0, "KEUG"},
        {"destination when no end airport", {diverted, Closed(4, "KGEG"), open}, 1, 0, "KGEG"},
        {"no closed flight", {open}, 1, 0, "XXXX"},
        {"logbook not loaded", {Closed(1, "KGEG")}, 0, 0, "XXXX"},
        {"DISABLE_DEFAULT set", {Closed(1, "KGEG")}, 1, 1, "XXXX"},
    };
    for (const Case& c : cases) {
        SetRecords(c.records);
        Logbook.Loaded = c.loaded;
        Options.DisableDefault = c.disabled;
        // The filler shows whether the buffer was left untouched when there is no airport to
        // report.
        char airport[6] = "XXXX";
        LastArrivalAirport(airport, sizeof airport);
        EXPECT_STREQ(airport, c.expected) << c.what;
    }
}
