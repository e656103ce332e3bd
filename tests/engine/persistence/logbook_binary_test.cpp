// The binary logbook: writer, reader, repairs, refusals and the pre-write copy.
#include "logbook_env.h"

#include "engine/state/usernotices.h"
#include "platform/win/textfile.h"

namespace {

class BinaryLogbook : public LogbookEnv {};

// The size is 5 header bytes plus 3 records of 276, so 833. The records are given values that a
// careless reader might change: a filled next leg, a four-byte carried value and a negative out
// year.
TEST_F(BinaryLogbook, ThreeRecordsWriteAnd833ByteFileThatReadsBackUnchanged) {
    WriteText(LogFile, "previous logbook");
    std::vector<FlightRecord> flights = {Closed(101, "KPDX"), Closed(102, "KBOI"), Closed(103, "KGEG")};
    std::strcpy(flights[1].NextLegs[0], "KSFO");
    flights[2].Carried[0] = 0x11223344;
    flights[2].OutYear = -2022;
    SetRecords(flights);
    Logbook.HeaderByte = 0x5A;
    Logbook.HeaderWord = 0xBEEF;

    // Nothing has been loaded yet, so no refusal stands and the write may replace text that is no
    // logbook. That old text must turn up in the backup, since the copy is taken before the file
    // is written.
    ASSERT_EQ(WriteLogBin(0), 0);
    const std::string file = ReadText(LogFile);
    ASSERT_EQ(file.size(), 833u);
    EXPECT_EQ(file.substr(0, 5), Header(7, 0x5A, 0xBEEF));
    EXPECT_EQ(file, BinaryLog(flights, Header(7, 0x5A, 0xBEEF)));
    EXPECT_EQ(ReadText(BackupFile), "previous logbook");
    EXPECT_TRUE(Logged("WriteLogBin(0) Initiated, logrec recl: 276 for 3."));
    EXPECT_TRUE(Logged("Log Written with 3 records; ferror status 0"));

    // Without the reset, the comparison below could pass on records still in memory instead of
    // those read from the file.
    ResetLogbookState();
    ASSERT_EQ(LoadLog(), 0);
    EXPECT_EQ(Logbook.Count, 3);
    EXPECT_EQ(Logbook.Loaded, 1);
    EXPECT_EQ(Logbook.HeaderByte, 0x5A);
    EXPECT_EQ(Logbook.HeaderWord, 0xBEEF);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Bytes(Logbook.Records[i]), Bytes(flights[i])) << "record " << i;
    EXPECT_TRUE(Logged("Binary Log Read with 3 Records"));

    // The file already equals what is about to be written, so the logbook and its backup end up
    // identical.
    ASSERT_EQ(WriteLogBin(0), 0);
    EXPECT_EQ(ReadText(LogFile), file) << "a second write gives the same bytes";
    EXPECT_EQ(ReadText(BackupFile), file) << "the pre-write copy holds the file before the latest write";
}

// A record with flight number 0 takes no room in the file, so two records in memory give 5 + 276 =
// 281 bytes.
TEST_F(BinaryLogbook, WriterSkipsFlightNumberZeroAndMarksTheFormat) {
    FlightRecord old = Closed(5, "KPDX");
    old.FormatFlag = 0;
    SetRecords({Closed(0, "KBOI"), old});
    ASSERT_EQ(WriteLogBin(0), 0);
    EXPECT_EQ(ReadText(LogFile).size(), 5u + 276u);
    // The format flag is set in the record in memory as well as in the file. Index 1 still holds
    // flight 5, because the skipped record keeps its place in the table.
    EXPECT_EQ(Logbook.Records[1].FormatFlag, 1);
}

// Five header bytes with no record are a valid logbook and count as loaded, unlike the lone mark
// byte in the next test, which gives -9.
TEST_F(BinaryLogbook, HeaderOnlyFileIsAnEmptyLogbook) {
    WriteText(LogFile, Header());
    EXPECT_EQ(LoadLog(), 0);
    EXPECT_EQ(Logbook.Count, 0);
    EXPECT_EQ(Logbook.Loaded, 1);
}

// Files the reader refuses. Each is left as it was and no write goes over it.
struct BadFile {
    const char* name;
    std::string bytes;
    // What LoadLog must return for these bytes.
    int code;
    // Compared as the start of a log line, so the entry may leave out the end of the message.
    const char* logged;
};

TEST_F(BinaryLogbook, UnreadableFilesAreReportedAndNeverOverwritten) {
    // Also the source for the cut file: substr(5, 100) passes over the header and takes 100 of the
    // record's 276 bytes, which gives one whole record and a broken second one.
    const std::string oneRecord = BinaryLog({Closed(1, "KPDX")});
    const BadFile cases[] = {
        {"version 6", Header(6) + Bytes(Closed(1, "KPDX")), -6, "ERROR: Bin Log Version Mismatch Expected 7 found 6"},
        {"mark only", "A", -9, "ERROR: LoadLogBin Empty (C:\\FSX\\Skyhollow\\Data\\Demo.log)"},
        {"header cut", std::string("A\x07\x00", 3), LogTruncated, "ERROR: LoadLogBin header cut short"},
        {"record cut", oneRecord + oneRecord.substr(5, 100), LogTruncated, "ERROR: LoadLogBin record 2 cut short"},
        {"not a logbook", "#garbage", -1, "ERROR: Invalid Log (no version found: #)"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLogbookState();
        FreshLog();
        WriteText(LogFile, c.bytes);
        // With the backup gone beforehand, finding one after the flight's end would show that a
        // refused write had still made its copy.
        std::filesystem::remove(Host(BackupFile));

        EXPECT_EQ(LoadLog(), c.code);
        EXPECT_TRUE(LoggedPrefix(c.logged));
        EXPECT_EQ(Logbook.Loaded, 0);

        // The flight that follows stays in memory but the file keeps the career.
        OpenFlight.Logno = 900;
        std::strcpy(CurrentFlight.Destination, "KPDX");
        // Drops what the load has already told the user, so the single notice counted below comes
        // from WriteFlightEnd.
        ResetUserNotices();
        WriteFlightEnd("TAGI() Writelog(0)");
        EXPECT_EQ(ReadText(LogFile), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(Host(BackupFile)));
        // The record is kept in the flight's own backup, and the user is
        // told so: the logbook did not take it.
        const std::string kept = "C:\\FSX\\Skyhollow\\Backup\\Demo_Flt_900_END.log";
        EXPECT_EQ(Logbook.LastWriteFailed, 1);
        EXPECT_STREQ(Logbook.RecordKeptAt, kept.c_str());
        EXPECT_TRUE(std::filesystem::exists(Host(kept)));
        ASSERT_EQ(UserNotices.Count, 1);
        EXPECT_EQ(std::string(UserNotices.Lines[0]),
                  "Flight 900 was not logged: the logbook " + Host(LogFile).string() +
                      " could not be written; the record is kept in " + Host(kept).string());
        // A direct write is refused as well, with -2, and sets bit 8 of the log status, the
        // logbook's fault bit.
        EXPECT_EQ(WriteLogBin(0), -2);
        EXPECT_TRUE(LoggedPrefix("ERROR: WriteLogBin refused"));
        EXPECT_EQ(Log.Status & 8, 8);
    }
}

// The file is one byte short, so record 2 has 275 of its 276 bytes. The read reports the cut, yet
// record 1 is whole and stays in the table; a return other than 0 therefore doesn't mean an empty
// table.
TEST_F(BinaryLogbook, RecordsBeforeACutStayInMemory) {
    const std::string two = BinaryLog({Closed(1, "KPDX"), Closed(2, "KBOI")});
    WriteText(LogFile, two.substr(0, two.size() - 1));
    EXPECT_EQ(LoadLogBin(), LogTruncated);
    EXPECT_EQ(Logbook.Count, 1);
    EXPECT_EQ(Logbook.Records[0].Logno, 1);
}

// What the pilot is told at the read, once: the file and why.
TEST_F(BinaryLogbook, ALogbookNotReadWholeIsKeptWithItsBackupAndNamedWhenRead) {
    std::string utf16;
    // Puts a zero byte after each character, which makes little-endian UTF-16. The braces build a
    // two-character string that keeps the zero; a plain C string would end there.
    for (char c : std::string(";VERSION=7\nDEMO,1,0,1,7,B738,N1,1,KSEA,KPDX,,0,0\n")) utf16 += std::string{c, '\0'};
    const std::string one = BinaryLog({Closed(1, "KPDX")});
    const struct {
        const char* kind;
        // A std::string rather than a char pointer, because the garbage and UTF-16 cases contain
        // zero bytes.
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"garbage", std::string("\x8F\x01\x00\xFFK\x00\x9C", 7), "it is no logbook"},
        {"cut short", one + one.substr(5, 95), "it is cut short"},
        {"empty", "", "it is empty"},
        {"UTF-16 without a mark", utf16, "it is UTF-16 without a byte-order mark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The cases share one path, so whatever the previous case left behind must go before the
        // next file is written.
        ResetLogbookState();
        win::ForgetTextFiles();
        ResetUserNotices();
        WriteText(LogFile, c.bytes);
        WriteText(BackupFile, "the last good copy");

        EXPECT_LT(LoadLog(), 0);
        EXPECT_EQ(Logbook.Loaded, 0);
        ASSERT_EQ(UserNotices.Count, 1);
        const std::string told = UserNotices.Lines[0];
        EXPECT_NE(told.find(Host(LogFile).string()), std::string::npos) << told;
        EXPECT_NE(told.find(c.reason), std::string::npos) << told;
        // A second failed read of the same file must not add another notice.
        EXPECT_LT(LoadLog(), 0);
        EXPECT_EQ(UserNotices.Count, 1) << "told once";

        // Gives the writer a real record to write, so that a refusal can't be put down to an empty
        // table.
        SetRecords({Closed(2, "KBOI")});
        Logbook.WriteBlocked = 1;
        EXPECT_EQ(WriteLogBin(0), -2);
        // The refusal must not hang on WriteBlocked alone: with the flag cleared, the write still
        // has to fail and leave both the logbook and its backup untouched.
        Logbook.WriteBlocked = 0;  // even a writer that lost the flag
        EXPECT_NE(WriteLogBin(0), 0);
        EXPECT_EQ(ReadText(LogFile), c.bytes) << "byte for byte";
        EXPECT_EQ(ReadText(BackupFile), "the last good copy") << "and its backup";
    }
    win::ForgetTextFiles();
}

// A refusal lasts only until a good read. The version 6 header gives -6, then the same path is
// filled with a valid file, and LoadLog returning 0 opens the way for writing again.
TEST_F(BinaryLogbook, AFileThatCanBeReadAgainIsWrittenAgain) {
    WriteText(LogFile, Header(6));
    EXPECT_EQ(LoadLog(), -6);
    WriteText(LogFile, BinaryLog({Closed(1, "KPDX")}));
    EXPECT_EQ(LoadLog(), 0);
    EXPECT_EQ(WriteLogBin(0), 0);
}

// A missing file gives -1, the same code as a file that is no logbook, so the code alone can't
// tell them apart. The difference shows in the log text and in the write, which is allowed here
// and makes a 281-byte file.
TEST_F(BinaryLogbook, MissingLogbookStartsANewOne) {
    EXPECT_EQ(LoadLog(), -1);
    // The first flight's case: said, but not as an error.
    EXPECT_TRUE(Logged("No logbook yet (C:\\FSX\\Skyhollow\\Data\\Demo.log): the first flight record starts it"));
    for (const std::string& l : LogTexts()) EXPECT_EQ(l.find("ERROR"), std::string::npos) << l;
    SetRecords({Closed(1, "KPDX")});
    EXPECT_EQ(WriteLogBin(0), 0);
    EXPECT_EQ(ReadText(LogFile).size(), 281u);
}

// The table holds 4096 records. Numbering starts at 1, so the last one kept, at index 4095, is
// flight 4096. The read then stops with -10, and writing is refused because the file holds more
// than memory does.
TEST_F(BinaryLogbook, The4097thRecordStopsTheRead) {
    std::string file = Header();
    for (int i = 0; i < 4097; ++i) file += Bytes(Closed(1 + i, "KPDX"));
    WriteText(LogFile, file);
    EXPECT_EQ(LoadLogBin(), -10);
    EXPECT_EQ(Logbook.Count, 4096);
    EXPECT_EQ(Logbook.Records[4095].Logno, 4096);
    EXPECT_TRUE(Logged("ERROR: Bin Log Version Total Flights exceed 4096"));
    EXPECT_EQ(WriteLogBin(0), -2) << "the 4097th flight would be lost";
    EXPECT_EQ(ReadText(LogFile), file);
}

// The accepted numbers run from 1 to 999999, both included. Records outside that range are dropped
// without failing the read, and the rest close up: the fourth and fifth in the file land at index
// 0 and 1.
TEST_F(BinaryLogbook, FlightNumbersOutsideTheRangeAreSkipped) {
    WriteText(LogFile, BinaryLog({Closed(0, "KAAA"), Closed(-4, "KBBB"), Closed(1000000, "KCCC"),
                                  Closed(999999, "KDDD"), Closed(1, "KEEE")}));
    EXPECT_EQ(LoadLogBin(), 0);
    ASSERT_EQ(Logbook.Count, 2);
    EXPECT_STREQ(Logbook.Records[0].DST, "KDDD");
    EXPECT_STREQ(Logbook.Records[1].DST, "KEEE");
}

// Repairs of records written by older versions or with broken times.
struct Repair {
    const char* name;
    // Spoils a sound closed record before it is encoded. Lambdas without captures fit these plain
    // function pointers.
    void (*make)(FlightRecord&);
    void (*check)(const FlightRecord&);
    // The number of records the log must report as having corrected times; 0 means that the note
    // must not appear. Repairs of the arrival, the format flag or the g limits don't count.
    int corrections;
};

TEST_F(BinaryLogbook, ReadingRepairsOldAndBrokenRecords) {
    // In the midnight case, 23:50 is minute 1430 and 00:20 is minute 20, or 1460 once a day is
    // added, so -5 becomes 30. The day cases set the limit: an arrival one day after departure is
    // kept, while two days are pulled back to the out day.
    const Repair cases[] = {
        {"old format, arrival 0", [](FlightRecord& r) { r.FormatFlag = 0; r.Arrival = 0; },
         [](const FlightRecord& r) { EXPECT_EQ(r.FormatFlag, 1); EXPECT_EQ(r.Arrival, -1); }, 0},
        {"old format keeps arrival 5", [](FlightRecord& r) { r.FormatFlag = 0; r.Arrival = 5; },
         [](const FlightRecord& r) { EXPECT_EQ(r.Arrival, 5); }, 0},
        {"new format keeps arrival 0", [](FlightRecord& r) { r.Arrival = 0; },
         [](const FlightRecord& r) { EXPECT_EQ(r.Arrival, 0); }, 0},
        {"g limits", [](FlightRecord& r) { r.MaxG = 9000; r.MinG = 0; },
         [](const FlightRecord& r) { EXPECT_EQ(r.MaxG, 10000); EXPECT_EQ(r.MinG, 9999); }, 0},
        {"min g kept", [](FlightRecord& r) { r.MinG = 5000; },
         [](const FlightRecord& r) { EXPECT_EQ(r.MinG, 5000); }, 0},
        {"in year before a zulu out year", [](FlightRecord& r) { r.OutYear = -2012; r.InYear = 2011; },
         [](const FlightRecord& r) { EXPECT_EQ(r.InYear, 2012); EXPECT_EQ(r.OutYear, -2012); }, 1},
        {"in day two past out day", [](FlightRecord& r) { r.OutDay = 60; r.InDay = 62; },
         [](const FlightRecord& r) { EXPECT_EQ(r.InDay, 60); }, 1},
        {"in day next day kept", [](FlightRecord& r) { r.OutDay = 60; r.InDay = 61; },
         [](const FlightRecord& r) { EXPECT_EQ(r.InDay, 61); }, 0},
        {"negative minutes across midnight",
         [](FlightRecord& r) { r.OutHour = 23; r.LogOutMin = 50; r.InHour = 0; r.Min = 20; r.Minutes = -5; },
         [](const FlightRecord& r) { EXPECT_EQ(r.Minutes, 30); }, 1},
        {"open records keep their times", [](FlightRecord& r) { r.Status = 0; r.PilotNo = 99; r.Minutes = -5; },
         [](const FlightRecord& r) { EXPECT_EQ(r.Minutes, -5); }, 0},
    };
    for (const Repair& c : cases) {
        SCOPED_TRACE(c.name);
        FreshLog();
        FlightRecord r = Closed(1, "KPDX");
        c.make(r);
        WriteText(LogFile, BinaryLog({r}));
        ASSERT_EQ(LoadLogBin(), 0);
        ASSERT_EQ(Logbook.Count, 1);
        c.check(Logbook.Records[0]);
        const std::string note = "!!! !!! !!! " + std::to_string(c.corrections) + " Time records to be corrected.";
        // Checks both ways: the note must be there when a time was corrected and absent otherwise.
        // This relies on FreshLog having removed the previous case's entries.
        EXPECT_EQ(Logged(note), c.corrections > 0);
    }
}

TEST_F(BinaryLogbook, FailedOpenKeepsThePreviousLogbookAndRaisesTheFaultOnce) {
    const std::string previous = BinaryLog({Closed(1, "KPDX")});
    WriteText(LogFile, previous);
    ASSERT_EQ(LoadLog(), 0);
    // The Data folder now names a folder where the logbook should be.
    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, "Gone");
    // A folder bearing the logbook's own name makes the open fail even though the path itself is
    // valid.
    MakeDir("C:\\FSX\\Skyhollow\\Data\\Gone.log");
    const int faultsBefore = Log.FailureCount;
    EXPECT_EQ(WriteLogBin(0), -2);
    EXPECT_TRUE(Logged("ERROR: WriteLogBin Open Failed (C:\\FSX\\Skyhollow\\Data\\Gone.log)"));
    EXPECT_EQ(Log.Status & 8, 8);
    // The second failure returns -2 again, but the fault bit is already set, so FailureCount rises
    // by one in total.
    EXPECT_EQ(WriteLogBin(0), -2);
    EXPECT_EQ(Log.FailureCount, faultsBefore + 1) << "the logbook bit counts once";
    EXPECT_EQ(ReadText(LogFile), previous);
}

// Names with a separator, a drive or a parent step must give an empty path. The buffer starts
// uninitialised, so the functions have to write that empty string themselves.
TEST_F(BinaryLogbook, AirlineNamesThatLeaveTheDataFolderNameNoFile) {
    for (const char* name : {"..\\Config\\options", "a/b", "C:evil", ".."}) {
        scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, name);
        char path[512];
        LogbookPath(path, sizeof path);
        EXPECT_STREQ(path, "") << name;
        FlightBackupPath(path, sizeof path, 2);
        EXPECT_STREQ(path, "") << name;
    }
}

// The kind picks the ending: 2 gives START, 1 gives END, and 3 leaves nothing after the last
// underscore. The number comes from OpenFlight, not from a record in the table.
TEST_F(BinaryLogbook, FilePathsFollowTheFolderSettings) {
    OpenFlight.Logno = 4711;
    char path[512];
    FlightBackupPath(path, sizeof path, 2);
    EXPECT_STREQ(path, "C:\\FSX\\Skyhollow\\Backup\\Demo_Flt_4711_START.log");
    FlightBackupPath(path, sizeof path, 1);
    EXPECT_STREQ(path, "C:\\FSX\\Skyhollow\\Backup\\Demo_Flt_4711_END.log");
    FlightBackupPath(path, sizeof path, 3);
    EXPECT_STREQ(path, "C:\\FSX\\Skyhollow\\Backup\\Demo_Flt_4711_.log");
    scpy(Folders.DataFolder, sizeof Folders.DataFolder, "D:\\Career\\");
    LogbookPath(path, sizeof path);
    EXPECT_STREQ(path, "D:\\Career\\Demo.log");
    ExportPath(path, sizeof path);
    EXPECT_STREQ(path, "D:\\Career\\Demo.csv");
}

// WriteLogBin takes the same kinds as FlightBackupPath: 2 writes the START backup, 1 the END one,
// and 0 is the logbook itself.
TEST_F(BinaryLogbook, FlightBackupCreatesItsFolder) {
    OpenFlight.Logno = 12;
    SetRecords({Closed(12, "KPDX")});
    ASSERT_EQ(WriteLogBin(2), 0);
    EXPECT_TRUE(Logged("Creating backup folder: C:\\FSX\\Skyhollow\\Backup\\"));
    EXPECT_EQ(ReadText("C:\\FSX\\Skyhollow\\Backup\\Demo_Flt_12_START.log"), BinaryLog({Closed(12, "KPDX")}));
    EXPECT_FALSE(std::filesystem::exists(Host(LogFile))) << "a backup leaves the logbook alone";

    // Clears the first write's entry about creating the folder, so the check below sees only
    // whether the second write, with the folder in place, logs it again.
    FreshLog();
    WriteText("C:\\FSX\\Skyhollow\\Backup\\readme.txt", "backups");
    ASSERT_EQ(WriteLogBin(1), 0);
    EXPECT_FALSE(LoggedPrefix("Creating backup folder"));
}

} // namespace
