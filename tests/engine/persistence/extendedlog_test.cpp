// The extended airline log: the 66-byte record, the file's load and write
// (former name, refusals, a write that fails), clearing and deleting.
#include <csignal>
#include <sys/resource.h>

#include "logbook_env.h"

#include "engine/persistence/extendedlog.h"
#include "engine/state/persistence.h"

namespace {

// Works on the extended log of pilot 7 of airline "Demo". The file name joins the two, which is
// why an airline called "Demo_7" could own a file with the former name.
class ExtendedLogTest : public LogbookEnv {
protected:
    static constexpr const char* XlogFile = "C:\\FSX\\Skyhollow\\Data\\Demo_7.xlog";
    static constexpr const char* FormerFile = "C:\\FSX\\Skyhollow\\Data\\Demo_7.log";

    void SetUp() override {
        LogbookEnv::SetUp();
        MakeDir("C:\\FSX\\Skyhollow\\Data");
        // Leaves the log in its "nothing loaded" state, a Count of -1. That differs from a loaded
        // log without records, whose Count is 0.
        ResetPersistenceState();
        // Without routes WriteLogExtended declines with -1, so the write tests need this switch
        // on.
        AirlineHasRoutes = 1;
    }

    // A computed record whose every field tells its flight apart.
    static ExtendedLogRecord Computed(int flight) {
        // The braces zero the Unused bytes, so two records built for the same flight encode to the
        // same 66 bytes.
        ExtendedLogRecord r{};
        r.FlightNo = static_cast<uint16_t>(flight);
        r.Cargo = static_cast<uint16_t>(1000 + flight);
        r.Distance = static_cast<uint16_t>(100 + flight);
        r.Crew = 401;
        r.First = 2;
        r.Business = 3;
        r.Premium = 4;
        r.Economy = 5;
        r.Marker = ExtendedLogMarker;
        r.PayLevel = 3;
        r.Pay = 12345;
        r.Score = 88;
        r.LevelScore = 77;
        r.AverageScore = 66;
        r.Hours = 250;
        r.TotalPay = 98765;
        r.DispatchFigure = 42;
        r.Reputation = -12;
        r.Revenue = 1000000 + flight;
        r.CrewPay = -20000;
        r.FuelCost = 30000;
        r.OperatingCost = 40000;
        r.Profit = 50000 + flight;
        return r;
    }

    // Comparing encoded records leaves out any padding between the struct's members, which a
    // memcmp of the structs would include.
    static std::string Bytes(const ExtendedLogRecord& r) {
        uint8_t b[ExtendedLogRecordSize];
        EncodeExtendedRecord(r, b);
        return std::string(reinterpret_cast<const char*>(b), sizeof b);
    }

    // Fills the log in memory without going through a load. DirtyFrom is not touched.
    void Hold(const std::vector<ExtendedLogRecord>& records) {
        ExtendedLog.Count = static_cast<int>(records.size());
        for (size_t i = 0; i < records.size(); ++i) ExtendedLog.Records[i] = records[i];
    }

    // Flight numbers are the index plus one, so no record gets the number 0 that the writer skips.
    void HoldComputed(int n) {
        std::vector<ExtendedLogRecord> records;
        for (int i = 0; i < n; ++i) records.push_back(Computed(i + 1));
        Hold(records);
    }

    static bool Same(const ExtendedLogRecord& a, const ExtendedLogRecord& b) { return Bytes(a) == Bytes(b); }
};

// Pins the file format byte by byte, since existing logs depend on it. For flight 0x1234 (4660)
// the cargo is 5660, or 0x161C, stored as 1C 16, and the crew pay of -20000 is stored as E0 B1 FF
// FF.
TEST_F(ExtendedLogTest, RecordLaysOutLittleEndianAtItsOffsetsAndReadsBack) {
    ExtendedLogRecord r = Computed(0x1234);
    // A value in the unused tail shows that those bytes are carried through and not zeroed.
    r.Unused[0] = 0xAB;
    static const char raw[] =
        "\x34\x12\x1C\x16\x98\x12\x91\x01\x02\x00\x03\x00\x04\x00\x05\x00"  // 0..15
        "\x00\x00\xFF\xFF"                                                  // 16 marker
        "\x03\x00\x39\x30\x58\x00\x4D\x00\x42\x00"                          // 20..29
        "\xFA\x00\x00\x00\xCD\x81\x01\x00"                                  // 30 hours, 34 total pay
        "\x2A\x00\xF4\xFF"                                                  // 38, 40 reputation -12
        "\x74\x54\x0F\x00\xE0\xB1\xFF\xFF\x30\x75\x00\x00\x40\x9C\x00\x00"  // 42..57
        "\x84\xD5\x00\x00\xAB\x00\x00\x00";                                 // 58 profit, 62 unused
    // The explicit length is needed because the data is full of zero bytes. The minus one drops
    // the terminator that the string literal adds.
    const std::string golden(raw, sizeof raw - 1);
    ASSERT_EQ(golden.size(), static_cast<size_t>(ExtendedLogRecordSize));
    EXPECT_EQ(Bytes(r), golden);
    ExtendedLogRecord back;
    DecodeExtendedRecord(reinterpret_cast<const uint8_t*>(golden.data()), back);
    EXPECT_TRUE(Same(back, r));
    // The signed fields are also checked by value. F4 FF can be read as -12 or as 65524, and both
    // encode back to the same two bytes, so the byte comparison alone could miss a lost sign.
    EXPECT_EQ(back.Reputation, -12);
    EXPECT_EQ(back.CrewPay, -20000);
}

TEST_F(ExtendedLogTest, WriteSkipsUnnumberedRecordsAndTheFileLoadsBack) {
    // The middle record has flight number 0. It counts as held, so the log line says 3, but the
    // file gets two records, or 132 bytes.
    std::vector<ExtendedLogRecord> held = {Computed(101), Computed(0), Computed(103)};
    Hold(held);
    ASSERT_EQ(WriteLogExtended(), 0);
    const std::string file = ReadText(XlogFile);
    EXPECT_EQ(file, Bytes(held[0]) + Bytes(held[2])) << "flight number 0 is not written";
    EXPECT_TRUE(Logged("Write Extended Log Initiated, logrec: 66 for 3."));
    EXPECT_TRUE(Logged("Demo_7 Extended Log File Closed: ferror status 0"));

    // Empties the memory, so the records checked below must have come from the file.
    ResetPersistenceState();
    ASSERT_EQ(LoadLogExtended(), 0);
    ASSERT_EQ(ExtendedLog.Count, 2);
    // After a load DirtyFrom equals Count, so no loaded record is marked as changed.
    EXPECT_EQ(ExtendedLog.DirtyFrom, 2);
    EXPECT_TRUE(Same(ExtendedLog.Records[0], held[0]));
    EXPECT_TRUE(Same(ExtendedLog.Records[1], held[2]));
    EXPECT_TRUE(Logged("Binary Extended Log Read with 2 Records"));
}

TEST_F(ExtendedLogTest, LoadTakesTheEconomyCountFromTheLogbook) {
    // The economy count is worked out from the logbook's passengers less first, business and
    // premium (2 + 3 + 4). So 100 gives 91, while 6 would give -3 and is held at 0.
    std::vector<FlightRecord> flights = {Closed(1, "KPDX"), Closed(2, "KPDX"), Closed(3, "KPDX")};
    flights[0].PAX = 100;  // 100 - 2 - 3 - 4
    flights[1].PAX = 6;    // fewer than the other classes hold
    SetRecords(flights);
    WriteText(XlogFile, Bytes(Computed(1)) + Bytes(Computed(2)) + Bytes(Computed(3)));
    ASSERT_EQ(LoadLogExtended(), 0);
    EXPECT_EQ(ExtendedLog.Records[0].Economy, 91);
    EXPECT_EQ(ExtendedLog.Records[1].Economy, 0);
    EXPECT_EQ(ExtendedLog.Records[2].Economy, 5) << "no passengers in the logbook: the stored count stays";
}

// Goes through the load results one after another in the same test, so each step starts from the
// state and file the previous one left.
TEST_F(ExtendedLogTest, LoadRefusalsAndLimits) {
    EXPECT_EQ(LoadLogExtended(), -7);
    EXPECT_EQ(ExtendedLog.Count, -1);
    EXPECT_TRUE(Logged("Load LogExtended: no file yet (C:\\FSX\\Skyhollow\\Data\\Demo_7.xlog), the first flight "
                       "starts it"))
        << "a file the first flight creates is no error when missing";
    EXPECT_EQ(WriteLogExtended(), -1) << "nothing loaded: nothing to write";
    EXPECT_TRUE(Logged("Write Extended Log Not Needed, EM: 1.  LEP -1."));

    WriteText(XlogFile, "");
    // An empty file is a valid log with no records, unlike a missing one, which returns -7 and
    // leaves Count at -1.
    EXPECT_EQ(LoadLogExtended(), 0);
    EXPECT_EQ(ExtendedLog.Count, 0);
    EXPECT_EQ(ExtendedLog.DirtyFrom, 0);

    // A cut-off record at the end: the file is refused and kept as it is.
    const std::string cut = Bytes(Computed(5)) + std::string(30, 'x');
    // One whole record of 66 bytes and 30 stray bytes, so the size is no multiple of the record
    // length.
    WriteText(XlogFile, cut);
    EXPECT_EQ(LoadLogExtended(), LogTruncated);
    EXPECT_EQ(ExtendedLog.Count, -1);
    ExtendedLog.Count = 1;  // a flight's record added all the same
    // Count is 1 here, so there is something to write. The write is still refused because the load
    // found the file damaged, and writing would replace the bytes that may be recoverable.
    EXPECT_EQ(WriteLogExtended(), -2);
    EXPECT_EQ(ReadText(XlogFile), cut);

    std::string full;
    // The bound is inclusive, which makes 4097 records, one more than fit. The load reports -10
    // but keeps the first 4096.
    for (int i = 0; i <= ExtendedLogMax; ++i) full += Bytes(Computed(i % 60000 + 1));
    WriteText(XlogFile, full);
    EXPECT_EQ(LoadLogExtended(), -10);
    EXPECT_EQ(ExtendedLog.Count, ExtendedLogMax);
    EXPECT_EQ(ExtendedLog.DirtyFrom, 0);
    EXPECT_TRUE(Logged("ERROR: Bin Log Extended Version Total Flights exceed 4096"));

    AirlineHasRoutes = 0;
    // With the routes switched off the write is skipped even though 4096 records are held.
    EXPECT_EQ(WriteLogExtended(), -1);
    EXPECT_TRUE(Logged("Write Extended Log Not Needed, EM: 0.  LEP 4096."));
}

TEST_F(ExtendedLogTest, FormerNameIsReadOnlyWhenItHoldsAnExtendedLog) {
    // The former name of pilot 7's file of airline "Demo".
    WriteText(FormerFile, Bytes(Computed(11)) + Bytes(Computed(12)));
    // No .xlog exists yet, so the load falls back to the former name and accepts it, because its
    // content is an extended log.
    ASSERT_EQ(LoadLogExtended(), 0);
    EXPECT_EQ(ExtendedLog.Count, 2);
    ASSERT_EQ(WriteLogExtended(), 0);
    EXPECT_EQ(ReadText(XlogFile).size(), 132u) << "the next write goes to the file's own name";
    EXPECT_EQ(ReadText(FormerFile).size(), 132u) << "the former file is left alone";

    // Airline "Demo_7"'s own logbook bears that name: never taken as pilot
    // 7's extended log of airline "Demo", in either form.
    std::filesystem::remove(Host(XlogFile));
    // The new file was removed first so that the former name is tried again. Both a binary and a
    // text logbook are turned down like a missing file, and their bytes stay the same.
    for (const std::string& logbook : {BinaryLog({Closed(1, "KPDX"), Closed(2, "KBOI")}),
                                       std::string(";VERSION=7\nDEMO_7,1,0,1,7,B738,N1,1,KSEA,KPDX,,0,0\n")}) {
        WriteText(FormerFile, logbook);
        EXPECT_EQ(LoadLogExtended(), -7);
        EXPECT_EQ(ExtendedLog.Count, -1);
        EXPECT_EQ(ReadText(FormerFile), logbook);
    }
}

TEST_F(ExtendedLogTest, ClearingCalculationsKeepsNumbersCargoAndMoney) {
    HoldComputed(10);
    // Mode 1 keeps all ten records and returns their number. From record 3 on the calculated
    // fields become 0, while flight number, cargo, fuel cost and profit stay.
    EXPECT_EQ(ClearExtendedLog(3, 1), 10);
    EXPECT_EQ(ExtendedLog.DirtyFrom, 3);
    EXPECT_TRUE(Logged("Clearing Extended Log of 10 records beginning at record 3. (Clearing calculations.)"));
    for (int i = 0; i < 10; ++i) {
        const ExtendedLogRecord& r = ExtendedLog.Records[i];
        const ExtendedLogRecord was = Computed(i + 1);
        EXPECT_EQ(r.FlightNo, was.FlightNo) << i;
        EXPECT_EQ(r.Cargo, was.Cargo) << i;
        EXPECT_EQ(r.FuelCost, was.FuelCost) << i;
        EXPECT_EQ(r.Profit, was.Profit) << i;
        if (i < 3) {
            EXPECT_TRUE(Same(r, was)) << i;
        } else {
            EXPECT_EQ(r.Distance, 0) << i;
            EXPECT_EQ(r.Marker, 0) << i;
            EXPECT_EQ(r.Reputation, 0) << i;
            EXPECT_EQ(r.Revenue, 0) << i;
            EXPECT_EQ(r.CrewPay, 0) << i;
        }
    }
    // The start must be an index of a held record: 10 is one past the last of ten.
    EXPECT_EQ(ClearExtendedLog(10, 1), -1);
    EXPECT_EQ(ClearExtendedLog(-1, 0), -1);
}

TEST_F(ExtendedLogTest, WipingDropsTheRecordsFromTheStartOn) {
    HoldComputed(10);
    // Mode 0 returns the number of records left, 4, and blanks the slots behind them so that no
    // old figures stay in the array.
    EXPECT_EQ(ClearExtendedLog(4, 0), 4);
    EXPECT_TRUE(Logged("Clearing Extended Log of 10 records beginning at record 4. (Wiping entire records.)"));
    EXPECT_EQ(ExtendedLog.DirtyFrom, 4);
    for (int i = 4; i < 10; ++i) EXPECT_TRUE(Same(ExtendedLog.Records[i], ExtendedLogRecord{})) << i;
    EXPECT_EQ(ClearExtendedLog(0, 0), 0);
    EXPECT_EQ(ExtendedLog.Count, 0);
    // A log wiped to 0 records can still be written and gives an empty file. Only a Count of -1
    // would mean there is nothing to write.
    ASSERT_EQ(WriteLogExtended(), 0);
    EXPECT_EQ(ReadText(XlogFile), "");
}

TEST_F(ExtendedLogTest, DeletingMovesTheLaterRecordsDown) {
    EXPECT_EQ(DeleteExtendedRecord(0), 0) << "nothing loaded";
    // The log line names the airports of the deleted flight, which come from the logbook, so
    // matching flights are set up next to the extended records.
    SetRecords({Closed(1, "KPDX"), Closed(2, "KBOI"), Closed(3, "KGEG")});
    HoldComputed(3);
    // Index 3 is one past the end of three records, so nothing is deleted and the request is
    // logged.
    EXPECT_EQ(DeleteExtendedRecord(3), 0);
    EXPECT_TRUE(Logged("Request to delete Extended Log record 3 of 3 records cannot occur."));
    EXPECT_EQ(DeleteExtendedRecord(-1), 0);

    EXPECT_EQ(DeleteExtendedRecord(0), 1);
    EXPECT_TRUE(Logged("Deleting Extended Log record 0.  Flight# 1 from KSEA to KPDX - status = 1."));
    EXPECT_EQ(ExtendedLog.Count, 2);
    EXPECT_EQ(ExtendedLog.DirtyFrom, 2);
    // Flights 2 and 3 have moved down one place, so the indexes of the later records change after
    // a deletion.
    EXPECT_EQ(ExtendedLog.Records[0].FlightNo, 2);
    EXPECT_EQ(ExtendedLog.Records[1].FlightNo, 3);

    EXPECT_EQ(DeleteExtendedRecord(1), 1) << "the last one";
    EXPECT_EQ(ExtendedLog.Count, 1);
    EXPECT_EQ(ExtendedLog.DirtyFrom, 1);
}

// Values outside 0 to 65535 stop at the nearer bound instead of wrapping: 70000 cut to 16 bits
// would read back as 4464. A log line names the flight and the field.
TEST_F(ExtendedLogTest, SixteenBitFieldsSaturateWithALogLine) {
    EXPECT_EQ(SaturateExtendedField(70000, "cargo", 12), 65535);
    EXPECT_TRUE(Logged("Extended Log flight 12: cargo 70000 kept at 65535"));
    EXPECT_EQ(SaturateExtendedField(-5, "pay", 13), 0);
    EXPECT_TRUE(Logged("Extended Log flight 13: pay -5 kept at 0"));
    // Starting a new log lets the last check prove that the two bounds themselves pass without a
    // line.
    FreshLog();
    EXPECT_EQ(SaturateExtendedField(65535, "cargo", 14), 65535);
    EXPECT_EQ(SaturateExtendedField(0, "cargo", 14), 0);
    EXPECT_FALSE(LoggedPrefix("Extended Log flight 14"));
}

TEST_F(ExtendedLogTest, AWriteThatFailsLeavesTheFileWhole) {
    Hold({Computed(1), Computed(2)});
    ASSERT_EQ(WriteLogExtended(), 0);
    const std::string before = ReadText(XlogFile);

    // The disk fills up part of the way through a larger log.
    HoldComputed(ExtendedLogMax);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored the write call returns an error that the code can handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Just the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int written = WriteLogExtended();
    // Limit and handler are put back before anything is checked, so a failed expectation cannot
    // leave them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(written, -2);
    // The earlier two-record file is still complete, so a failed write does not truncate or half
    // replace it.
    EXPECT_EQ(ReadText(XlogFile), before);
    EXPECT_TRUE(Logged("ERROR: Write Extended Log Failed (C:\\FSX\\Skyhollow\\Data\\Demo_7.xlog)"));

    // A folder where the file should be: the open fails.
    std::filesystem::remove(Host(XlogFile));
    // A folder with the file's name makes the open fail and not the write. The result is -2 in
    // both cases, and the log line tells them apart.
    MakeDir(XlogFile);
    EXPECT_EQ(WriteLogExtended(), -2);
    EXPECT_TRUE(Logged("ERROR: Write Extended Log Open Failed (C:\\FSX\\Skyhollow\\Data\\Demo_7.xlog)"));
}

// An airline name with path parts would lead out of the data folder. The path comes back empty, so
// a load acts as if there were no file and a write fails even with a record held.
TEST_F(ExtendedLogTest, AirlineNamesThatLeaveTheDataFolderNameNoFile) {
    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, "..\\Config\\x");
    char path[512];
    ExtendedLogPath(path, sizeof path);
    EXPECT_STREQ(path, "");
    EXPECT_EQ(LoadLogExtended(), -7);
    HoldComputed(1);
    EXPECT_EQ(WriteLogExtended(), -2);
}

} // namespace
