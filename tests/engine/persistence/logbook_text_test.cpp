// The text form of the logbook (read only) and the comma-separated export.
#include "logbook_env.h"

namespace {

// Checks reading the logbook from comma-separated text, refusing text it cannot take, and
// exporting records to a second text file. The fixture copies a prepared text file over LogFile,
// so LoadLog finds it in the logbook's usual place. The tests then look at the shared Logbook
// state, the return codes and the lines in the log. Tests that load a second time call
// ResetLogbookState first, so that the records must come from disk and not from memory.
class TextLogbook : public LogbookEnv {
protected:
    void UseFixture(const char* name) {
        WriteText(LogFile, ReadHost(std::filesystem::path(SKH_SOURCE_DIR) / "tests/fixtures/persistence" / name));
    }
};

TEST_F(TextLogbook, ReadsThisAirlinesLinesUpperCasedAndBounded) {
    UseFixture("text_logbook.log");
    ASSERT_EQ(LoadLog(), 0);
    EXPECT_EQ(Logbook.Loaded, 1);
    ASSERT_EQ(Logbook.Count, 3) << "another airline's line and flight number 0 are skipped";

    const FlightRecord& a = Logbook.Records[0];
    EXPECT_EQ(a.Logno, 101);
    EXPECT_EQ(a.Status, 1);
    EXPECT_EQ(a.PilotNo, 7);
    EXPECT_STREQ(a.ACType, "B738");
    EXPECT_STREQ(a.ACID, "N123AB");
    EXPECT_STREQ(a.SRC, "KSEA");
    EXPECT_STREQ(a.DST, "KPDX");
    EXPECT_STREQ(a.ALT, "KGEG");
    EXPECT_EQ(a.Payload, 12000);
    EXPECT_EQ(a.PAX, 140);
    EXPECT_EQ(a.ETE, 55);
    EXPECT_EQ(a.Minutes, 60);
    EXPECT_STREQ(a.Code, "--");
    EXPECT_EQ(a.SnapWind, 270);
    EXPECT_EQ(a.SnapDist, 8);
    EXPECT_EQ(a.MaxHead, 15);
    EXPECT_EQ(a.MaxG, 13000);
    EXPECT_EQ(a.LandSpeed, -180);
    EXPECT_EQ(a.Comment, 64);
    EXPECT_EQ(a.FuelBurn, 5200) << "fuel burn is read as its absolute value";
    EXPECT_EQ(a.Arrival, 5);
    EXPECT_EQ(a.Service, 2);
    EXPECT_STREQ(a.NextLegs[0], "");

    const FlightRecord& b = Logbook.Records[1];
    EXPECT_EQ(b.Logno, 103);
    // This text is 15 characters long, the most a record's ACType keeps.
    EXPECT_STREQ(b.ACType, "A320-VERYLONGNA");
    EXPECT_STREQ(b.Code, "XX");
    EXPECT_STREQ(b.NextLegs[0], "KAAA");
    EXPECT_STREQ(b.NextLegs[4], "KEEE") << "a sixth code is not kept";

    const FlightRecord& c = Logbook.Records[2];
    EXPECT_EQ(c.Logno, 104);
    EXPECT_STREQ(c.NextLegs[0], "KBFI");
    EXPECT_STREQ(c.NextLegs[1], "");
    EXPECT_STREQ(c.NextLegs[2], "") << "the codes end at the first empty column";
}

struct FirstLine {
    const char* text;
    int code;
    const char* status;  // status text, or nullptr when the fault is logged
    const char* logged;
};

// Each fault has its own code from -2 to -6: a first line without a line end, an empty one, a lone
// semicolon, a line without the VERSION key, and a version other than 7.
TEST_F(TextLogbook, FaultyFirstLinesAreRefusedAndTheFileKept) {
    const FirstLine cases[] = {
        {";VERSION=7", -2, "Text Log NV2", nullptr},
        {"\nDemo,1", -3, "Text Log NV3", nullptr},
        {";\nDemo,1", -4, "Text Log No Ver", nullptr},
        {";VERSIO=7\n", -5, nullptr, "ERROR: LoadLogTxt no version (;VERSIO=7)"},
        {";VERSION=6\n", -6, nullptr, "ERROR: Text Log Version Mismatch Expected 7 found 6"},
    };
    for (const FirstLine& c : cases) {
        SCOPED_TRACE(c.text);
        // State and file start afresh for each case, since a status left by the case before could
        // satisfy the check for this one.
        ResetLogbookState();
        FreshLog();
        WriteText(LogFile, c.text);
        EXPECT_EQ(LoadLogTxt(), c.code);
        if (c.status) {
            EXPECT_STREQ(Logbook.StatusText, c.status);
        }
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged));
        }
        EXPECT_EQ(Logbook.Loaded, 0);
        // A record is put in memory so that the write has something to save. It still returns -2
        // while Loaded is 0, which keeps a file that could not be read from being replaced.
        SetRecords({Closed(1, "KPDX")});
        EXPECT_EQ(WriteLogBin(0), -2);
        EXPECT_EQ(ReadText(LogFile), c.text);
    }
}

// The binary form keeps log numbers up to 999999: a larger one in the text
// form is skipped when read, not lost at the write-back.
TEST_F(TextLogbook, LogNumbersTheBinaryFormCannotHoldAreSkipped) {
    // The part after the log number, shared by the three records below.
    const std::string line = ",0,1,7,B738,n123ab,1,ksea,kpdx,kgeg,12000,140,0,25,55,2022,60,10,5,2022,60,11,5,60,"
                             "--,1,10,270,420,410,2,3500,8,0,0,0,15,13000,9000,-180,0,64,1,0,0,-5200,5,2\n";
    // 999999 is the highest number kept and 10412000 lies above it, so two of the three records
    // load.
    WriteText(LogFile, ";VERSION=7\nDemo,101" + line + "Demo,10412000" + line + "Demo,999999" + line);
    ASSERT_EQ(LoadLog(), 0);
    ASSERT_EQ(Logbook.Count, 2);
    EXPECT_EQ(Logbook.Records[1].Logno, 999999);
    EXPECT_TRUE(Logged("Text Log record 10412000 skipped: log number above 999999"));
    // Writing and loading again gives the same count, so the record at the limit survives the
    // binary form too.
    ASSERT_EQ(Writelog(0), 0);
    ResetLogbookState();
    ASSERT_EQ(LoadLog(), 0);
    EXPECT_EQ(Logbook.Count, 2);
}

// Writelog puts the binary form into the same LogFile the text came from, which is why the second
// load logs a binary read.
TEST_F(TextLogbook, ATextLogbookIsWrittenBackInTheBinaryForm) {
    UseFixture("text_logbook.log");
    ASSERT_EQ(LoadLog(), 0);
    ASSERT_EQ(Writelog(0), 0);
    ResetLogbookState();
    ASSERT_EQ(LoadLog(), 0);
    EXPECT_TRUE(Logged("Binary Log Read with 3 Records"));
    EXPECT_STREQ(Logbook.Records[1].ACType, "A320-VERYLONGNA");
}

// A data line runs five values past the last heading, Service. These are the NextLegs codes, here
// KGEG and four empty ones.
TEST_F(TextLogbook, ExportWritesFiftyThreeValuesUnderTheFortyEightNames) {
    FlightRecord r = Closed(101, "KPDX");
    // The export drops both signs: the year -2012 is written as 2012 and the fuel burn -300 as
    // 300.
    r.OutYear = -2012;
    r.FuelBurn = -300;
    std::strcpy(r.NextLegs[0], "KGEG");
    std::strcpy(r.ALT, "KBFI");
    // The top bit of 16 is set to show that the value is exported unsigned, as 32769 and not as
    // -32767.
    r.Violations = 0x8001;
    SetRecords({r, Closed(0, "KBOI")});
    // An export already there is deleted first and the deletion logged, so none of its text ends
    // up among the new lines.
    WriteText(ExportFile, "old export");

    ASSERT_EQ(WriteLogText(), 0);
    EXPECT_TRUE(Logged("WriteLogText deleted: C:\\FSX\\Skyhollow\\Data\\Demo.csv"));
    const std::vector<std::string> lines = SplitLines(ReadText(ExportFile));
    ASSERT_EQ(lines.size(), 2u) << "flight number 0 is not exported";
    EXPECT_EQ(lines[0],
              "Logno,Seq,Status,PilotNo,ACType,ACID,Type,SRC,DST,ALT,Payload,PAX,Special,LoadTime,ETE,OutYear,"
              "OutDay,OutHour,LogOutMin,InYear,InDay,InHour,Min,Minutes,Code,SnapFlag,SnapVis,SnapWind,AvgTAS,"
              "AvgGS,ETERev,SnapCeil,SnapDist,AltMins,Fault,LogDamage,MaxHead,MaxG,MinG,LandSpeed,Violations,"
              "Comment,MaxTurb,Check,FaultAlt,FuelBurn,Arrival,Service");
    EXPECT_EQ(lines[1],
              "101,0,1,7,B738,,0,KSEA,KPDX,KBFI,0,0,0,0,0,2012,60,10,0,2022,60,12,0,120,--,0,0,0,0,0,0,0,0,0,0,0,"
              "0,12000,8000,0,32769,0,0,0,0,300,5,0,KGEG,,,,");
}

// With the flag set, Writelog still returns 0 but leaves no logbook file behind.
TEST_F(TextLogbook, TextLogFlagWritesOnlyTheExport) {
    Logbook.TextLogFlag = 1;
    SetRecords({Closed(1, "KPDX")});
    ASSERT_EQ(Writelog(0), 0);
    EXPECT_TRUE(std::filesystem::exists(Host(ExportFile)));
    EXPECT_FALSE(std::filesystem::exists(Host(LogFile)));
}

} // namespace
