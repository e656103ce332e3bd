// The older airline logbook: the record's bytes, both file forms, the
// writer and its backup, the overdue rule and the lookups over the table.
#include <cstring>
#include <string>
#include <vector>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/planning.h"
#include "legacy/common/logbook.h"
#include "legacy_env.h"

using namespace legacy;

namespace {

// One call of the PostMessage hook with its arguments in order. The texts are copied into strings
// so that a test can look at them after the load is over.
struct Posted {
    std::string title, line1, line2;
    int delay, hold;
};
// Kept outside the fixture so that the hook, a lambda without captures, can reach it.
std::vector<Posted> Messages;

// A fixed clock for the overdue rule, day 100 of 2026 at 12:00, so that the hours a flight is over
// come out the same on every run.
int Now(int* year, int* day, int* hour, int* minute) {
    *year = 2026;
    *day = 100;
    *hour = 12;
    *minute = 0;
    return 0;
}

// The table, its rules and the write hook are globals, so they are cleared before and after each
// test; a hook left behind would act on the next one. Code SKY makes the file Data/SKY.log, and
// pilot 7 and type B738 agree with the records Rec makes, which the lookups depend on.
class LegacyLogbook : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        ResetLogbook();
        LogRules = LogbookRules{};
        LogbookWriteHook = nullptr;
        Messages.clear();
        Airline = LegacyAirline{};
        std::strcpy(Airline.Code, "SKY");
        Aircraft = LegacyAircraftConfig{};
        std::strcpy(Aircraft.Model, "B738");
        std::strcpy(Aircraft.AtcId, "N123SK");
        Pilots.CurrentNumber = 7;
    }
    void TearDown() override {
        LogRules = LogbookRules{};
        LogbookWriteHook = nullptr;
        ResetLogbook();
        LegacyEnv::TearDown();
    }

    // A closed flight of the fixture's pilot and type, with no registration, unless the arguments
    // say otherwise. The G values must not be zero: a load replaces zeros with 10000 and 9999, and
    // a comparison with the record as first made would then fail.
    static FlightRecord Rec(int logno, int seq = 0, int status = 1, const char* src = "KSEA", const char* dst = "KPDX") {
        FlightRecord r{};
        r.Logno = logno;
        r.Seq = seq;
        r.Status = static_cast<int8_t>(status);
        r.PilotNo = 7;
        std::strcpy(r.ACType, "B738");
        std::strcpy(r.SRC, src);
        std::strcpy(r.DST, dst);
        r.MaxG = 12000;
        r.MinG = 9000;
        return r;
    }
    // Records are compared by their encoded bytes, so that each stored field counts and padding
    // inside the C++ struct does not.
    static std::string Bytes(const FlightRecord& r) {
        uint8_t b[FlightRecordSize];
        EncodeFlightRecord(r, b);
        return std::string(reinterpret_cast<char*>(b), sizeof b);
    }
    // The whole file as it is expected on disk: the letter A, version 7, a spare byte, a 16-bit
    // word with its low byte first, then 276 bytes for each record. The word 0x1234 is thus stored
    // as 0x34, 0x12.
    static std::string Binary(const std::vector<FlightRecord>& records, uint8_t spare = 0, uint16_t word = 0) {
        std::string s = {'A', 7, static_cast<char>(spare), static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
        for (const FlightRecord& r : records) s += Bytes(r);
        return s;
    }
    // Flights 1 to n without reading a file. Loaded is set by hand because Writelog refuses to
    // replace a file on disk when the table was not read from it.
    static void Fill(int n) {
        for (int i = 0; i < n; ++i) Logbook.Records[i] = Rec(i + 1);
        Logbook.Count = n;
        Logbook.Loaded = 1;
    }
};

} // namespace

TEST_F(LegacyLogbook, RecordBytesSitAtTheirOffsetsLittleEndian) {
    FlightRecord r{};
    r.Logno = 0x01020304;
    r.Seq = 2;
    r.Status = 1;
    r.EngineType = -2;
    r.PilotNo = 7;
    std::strcpy(r.ACType, "B738");
    std::strcpy(r.SRC, "KSEA");
    std::strcpy(r.DST, "KPDX");
    r.Minutes = 65;
    std::strcpy(r.Code, "CR");
    r.MaxG = 0x2710;
    r.Check = 63;
    std::strcpy(r.Legs[4], "EGLL");
    r.OutWeight = 0x11223344;
    r.OutFuel = 0xABCD;

    std::vector<uint8_t> want(FlightRecordSize, 0);
    // Writes bytes from an offset on into a record that starts as zeros, so a value that also
    // strays into other bytes fails the comparison.
    auto put = [&](int off, std::initializer_list<int> bytes) {
        for (int b : bytes) want[off++] = static_cast<uint8_t>(b);
    };
    put(32, {4, 3, 2, 1});
    put(36, {2, 0, 0, 0});
    put(40, {1});
    // -2 as a signed 16-bit number, low byte first.
    put(42, {0xFE, 0xFF});
    put(44, {7});
    put(48, {'B', '7', '3', '8'});
    put(84, {'K', 'S', 'E', 'A'});
    put(89, {'K', 'P', 'D', 'X'});
    put(152, {65});
    put(156, {'C', 'R'});
    put(208, {0x10, 0x27});
    put(232, {63});
    // The legs take five bytes each from offset 244, four letters and the end, so the fifth starts
    // at 244 + 4 * 5 = 264.
    put(264, {'E', 'G', 'L', 'L'});
    put(270, {0x44, 0x33, 0x22, 0x11});   // not aligned
    put(274, {0xCD, 0xAB});
    uint8_t got[FlightRecordSize];
    EncodeFlightRecord(r, got);
    EXPECT_EQ(std::vector<uint8_t>(got, got + FlightRecordSize), want);

    // Every byte belongs to exactly one field: arbitrary bytes (texts ended)
    // come back as they went in.
    uint8_t any[FlightRecordSize];
    for (int i = 0; i < FlightRecordSize; ++i) any[i] = static_cast<uint8_t>(i * 7 + 3);
    // The last byte of each text field: 63 ends the type that starts at 48, and 268 ends the fifth
    // leg. They are set to zero because decoded texts are ended there, so another value would not
    // come back.
    for (int end : {63, 79, 88, 93, 98, 158, 248, 253, 258, 263, 268}) any[end] = 0;
    FlightRecord back{};
    DecodeFlightRecord(any, back);
    EncodeFlightRecord(back, got);
    EXPECT_EQ(std::memcmp(got, any, FlightRecordSize), 0);
}

TEST_F(LegacyLogbook, WrittenAndReadBackTheTableIsUnchangedButForUnusedRecords) {
    std::vector<FlightRecord> kept;
    for (int logno : {5, 0, 6, -3, 7}) {
        FlightRecord r = Rec(logno, 1);
        r.Reserved[3] = 0x5A;   // written as zeros
        r.OutWeight = 150000 + logno;
        r.Pad269 = 0x11;
        Logbook.Records[Logbook.Count++] = r;
        // Only flight numbers above zero reach the file: 5, 6 and 7 are expected back, 0 and -3
        // are not. Pad269 is kept as it is, unlike Reserved.
        if (logno > 0) {
            r.Reserved[3] = 0;
            kept.push_back(r);
        }
    }
    Logbook.Loaded = 1;
    // The two header values have no use in this test beyond surviving: what the table holds is
    // written out and read back.
    Logbook.HeaderByte = 9;
    Logbook.HeaderWord = 0x1234;
    ASSERT_EQ(Writelog(0), 0);
    EXPECT_EQ(Get("Data/SKY.log"), Binary(kept, 9, 0x1234));
    EXPECT_TRUE(Logged("WriteLogBin(0) Initiated, logrec recl: 276"));
    // This line counts the table's five records, though three went into the file. The line on
    // reading gives the index of the last record, so three records are logged as 2.
    EXPECT_TRUE(Logged("Log Written with 5 records; ferror status 0"));

    ResetLogbook();
    ASSERT_EQ(LoadLog(), 0);
    ASSERT_EQ(Logbook.Count, 3);
    EXPECT_EQ(Logbook.Loaded, 1);
    EXPECT_EQ(Logbook.HeaderByte, 9);
    EXPECT_EQ(Logbook.HeaderWord, 0x1234);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Bytes(Logbook.Records[i]), Bytes(kept[i])) << i;
    EXPECT_TRUE(Logged("Binary Log Read with 2 Records"));
}

TEST_F(LegacyLogbook, BinaryLoadTakesAtMost4096RecordsAndSettlesTheGValues) {
    std::vector<FlightRecord> many;
    for (int i = 0; i < LogbookMax; ++i) many.push_back(Rec(i + 1));
    many[10].MaxG = 0;
    many[10].MinG = 0;
    Put("Data/SKY.log", Binary(many));
    ASSERT_EQ(LoadLog(), 0);
    EXPECT_EQ(Logbook.Count, LogbookMax);
    // Both G values of this record were 0 in the file; its neighbour, which has real values, is
    // left as it was.
    EXPECT_EQ(Logbook.Records[10].MaxG, 10000);
    EXPECT_EQ(Logbook.Records[10].MinG, 9999);
    EXPECT_EQ(Logbook.Records[11].MaxG, 12000);
    EXPECT_EQ(Logbook.Records[11].MinG, 9000);

    many.push_back(Rec(5000));
    Put("Data/SKY.log", Binary(many));
    ResetLogbook();
    // With 4097 records the first 4096 stay in the table, but the load reports -10 and Loaded
    // stays 0.
    EXPECT_EQ(LoadLog(), -10);
    EXPECT_EQ(Logbook.Count, LogbookMax);
    EXPECT_EQ(Logbook.Records[LogbookMax - 1].Logno, LogbookMax);
    EXPECT_EQ(Logbook.Loaded, 0);
}

TEST_F(LegacyLogbook, BinaryHeaderFaultsGiveTheirCodes) {
    // LoadLog picks the form by the first byte, so an unknown letter ends there with -1; the
    // letter check inside LoadLogBin (-8) is reached by calling it directly. The strings with a
    // length of 5 are built that way because a plain literal would end at its first zero byte. The
    // version is a signed byte: 0xF9 is reported as -7.
    struct Case {
        std::string bytes;
        int (*load)();
        int result;
        const char* logged;
    } cases[] = {
        {"", LoadLog, -1, "Invalid Log (no version found: ?)"},
        {"Z\x07", LoadLog, -1, "Invalid Log (no version found: Z)"},
        {"A", LoadLog, -9, "LoadLogBin Empty (./Skyhollow/Data/SKY.log)"},
        {"B\x07", LoadLogBin, -8, "LoadLogBin No Version Found (./Skyhollow/Data/SKY.log)"},
        {std::string("A\x06\0\0\0", 5), LoadLog, -6, "Bin Log Version Mismatch Expected 7 found 6"},
        {std::string("A\xF9\0\0\0", 5), LoadLog, -6, "Bin Log Version Mismatch Expected 7 found -7"},
    };
    for (const Case& c : cases) {
        Put("Data/SKY.log", c.bytes);
        ResetLogbook();
        EXPECT_EQ(c.load(), c.result) << c.logged;
        EXPECT_TRUE(Logged(c.logged)) << c.logged;
        EXPECT_EQ(Logbook.Loaded, 0);
        EXPECT_EQ(Logbook.Count, 0);
    }
    std::filesystem::remove(sim / "Skyhollow/Data/SKY.log");
    EXPECT_EQ(LoadLog(), -1);
    EXPECT_TRUE(Logged("Log not opened (./Skyhollow/Data/SKY.log)"));
    EXPECT_EQ(LoadLogBin(), -7);
}

TEST_F(LegacyLogbook, TextFormFillsItsColumnsAndSkipsForeignAndEmptyRows) {
    // The columns from Type on, shared by several rows below; the cells before it, from the
    // airline to the registration, differ from row to row.
    const std::string row =
        "2,KSEA,KPDX,KGEG,12000,150,3,25,55,2026,98,11,5,2026,98,12,10,65,OK,1,9000,12,420,400,1,3000,40,7,8,9,30,"
        "14000,9000,-150,4,2,1,27,6,5000,1230,2";
    Put("Data/SKY.log", ";Version,7\n"
                        ";Airline,Logno,Seq,Status\n"
                        "\n"
                        "sky,12,1,1,7,B738,N123SK," + row + ",KBOI,KSLC,KDEN,KORD,KJFK,EGLL\r\n"
                        "OTH,13,0,1,7,B738,," + row + "\n"
                        "SKY,0,0,1,7,B738,," + row + "\n"
                        "SKY,x,0,1,7,B738,," + row + "\n"
                        ";SKY,14,0,1,7,B738,," + row + "\n"
                        "SKY,15,0,0,7,A320TOOLONGTYPENAME,,1,EDDFX,EGLL\n");
    ASSERT_EQ(LoadLog(), 0);
    // Two of the six rows are taken. "sky" matches the airline code without regard to capitals,
    // and flight 15 is short but valid. The other airline, the numbers 0 and x, and the row behind
    // a semicolon are passed over.
    ASSERT_EQ(Logbook.Count, 2);
    EXPECT_EQ(Logbook.Loaded, 1);
    const FlightRecord& r = Logbook.Records[0];
    EXPECT_EQ(r.Logno, 12);
    EXPECT_EQ(r.Seq, 1);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.PilotNo, 7);
    EXPECT_STREQ(r.ACType, "B738");
    EXPECT_STREQ(r.ACID, "N123SK");
    EXPECT_EQ(r.Type, 2);
    EXPECT_STREQ(r.SRC, "KSEA");
    EXPECT_STREQ(r.DST, "KPDX");
    EXPECT_STREQ(r.ALT, "KGEG");
    EXPECT_EQ(r.Payload, 12000);
    EXPECT_EQ(r.PAX, 150);
    EXPECT_EQ(r.Special, 3);
    EXPECT_EQ(r.ETE, 55);
    EXPECT_EQ(r.OutDay, 98);
    EXPECT_EQ(r.LogOutMin, 5);
    EXPECT_EQ(r.Min, 10);
    EXPECT_EQ(r.Minutes, 65);
    EXPECT_STREQ(r.Code, "OK");
    EXPECT_EQ(r.SnapVis, 9000);
    EXPECT_EQ(r.AltMins, 7);
    EXPECT_EQ(r.Fault, 8);
    EXPECT_EQ(r.LogDamage, 9);
    EXPECT_EQ(r.MaxHead, 30);
    EXPECT_EQ(r.MaxG, 14000);
    EXPECT_EQ(r.LandSpeed, -150);
    EXPECT_EQ(r.Check, 27);
    EXPECT_EQ(r.FaultAlt, 6);
    EXPECT_EQ(r.FuelBurn, 5000);
    EXPECT_EQ(r.Arrival, 1230);
    EXPECT_EQ(r.Service, 2);
    EXPECT_STREQ(r.Legs[0], "KBOI");
    EXPECT_STREQ(r.Legs[4], "KJFK");   // a sixth code is not kept
    EXPECT_EQ(r.OutWeight, 0);         // no column: zero
    EXPECT_EQ(r.NightMinutes, 0);
    // Texts are cut to their fields; missing cells read as nothing.
    const FlightRecord& s = Logbook.Records[1];
    EXPECT_EQ(s.Logno, 15);
    // The type field has 16 bytes, which leaves 15 letters and the end; an airport code keeps
    // four.
    EXPECT_STREQ(s.ACType, "A320TOOLONGTYPE");
    EXPECT_STREQ(s.SRC, "EDDF");
    EXPECT_STREQ(s.DST, "EGLL");
    EXPECT_STREQ(s.Legs[0], "");
    EXPECT_EQ(s.MaxG, 10000);   // as the binary form settles them
    EXPECT_EQ(s.MinG, 9999);

    // The binary form written from it reads back the same table.
    const std::string first = Bytes(r) + Bytes(s);
    ASSERT_EQ(Writelog(0), 0);
    ResetLogbook();
    ASSERT_EQ(LoadLog(), 0);
    ASSERT_EQ(Logbook.Count, 2);
    EXPECT_EQ(Bytes(Logbook.Records[0]) + Bytes(Logbook.Records[1]), first);
}

TEST_F(LegacyLogbook, TextFirstLineFaultsGiveTheirCodes) {
    struct Case {
        const char* text;
        int result;
        const char* status;
    } cases[] = {
        {";version,7\n", 0, ""},
        {";VERSION,7", 0, ""},
        {";Version,6\n", -6, ""},
        {";Version,\n", -6, ""},
        {";Release,7\n", -5, ""},
        {";\n", -4, "Text Log No Ver"},
        {";,7\n", -4, "Text Log No Ver"},
    };
    for (const Case& c : cases) {
        Put("Data/SKY.log", c.text);
        ResetLogbook();
        EXPECT_EQ(LoadLog(), c.result) << c.text;
        EXPECT_STREQ(LogbookStatus, c.status) << c.text;
        // A version line with no rows under it is a valid, empty logbook and counts as loaded.
        EXPECT_EQ(Logbook.Loaded, c.result == 0 ? 1 : 0) << c.text;
    }
    EXPECT_TRUE(Logged("Text Log Version Mismatch Expected 7 found 6"));
    EXPECT_TRUE(Logged("LoadLogTxt no version (;Release,7)"));
    Put("Data/SKY.log", "");
    // LoadLog already ends an empty file with -1 at its look at the first byte, so the text reader
    // is called directly to reach its own codes: -2 for no line at all and -3 for an empty first
    // line.
    EXPECT_EQ(LoadLogTxt(), -2);
    EXPECT_STREQ(LogbookStatus, "Text Log NV2");
    Put("Data/SKY.log", "\n;Version,7\n");
    EXPECT_EQ(LoadLogTxt(), -3);
    EXPECT_STREQ(LogbookStatus, "Text Log NV3");
}

TEST_F(LegacyLogbook, TextRowsPast4096AreNotTaken) {
    std::string text = ";Version,7\n";
    // One row more than the table holds. Numbering from 1 makes the last flight kept number 4096.
    for (int i = 1; i <= LogbookMax + 1; ++i) text += "SKY," + std::to_string(i) + ",0,1,7,B738\n";
    Put("Data/SKY.log", text);
    EXPECT_EQ(LoadLog(), -10);
    EXPECT_EQ(Logbook.Count, LogbookMax);
    EXPECT_EQ(Logbook.Records[LogbookMax - 1].Logno, LogbookMax);
}

TEST_F(LegacyLogbook, OverdueOpenFlightsAreDroppedOrCancelledOnce) {
    LogRules.ZuluNow = Now;
    Airline.DropHours = 48;
    LogRules.PostMessage = [](const char* t, const char* a, const char* b, int d, int h) {
        Messages.push_back({t, a, b, d, h});
    };
    // An open flight that left the given number of hours before the fixed clock, worked out in
    // minutes since day 0: 49 hours before day 100, 12:00 is 141780 minutes, which is day 98 at
    // 11:00.
    auto open = [](int logno, int hoursAgo, int pilot = 7) {
        FlightRecord r = Rec(logno, 0, 0);
        r.PilotNo = pilot;
        const int minutes = 100 * 1440 + 12 * 60 - hoursAgo * 60;
        r.OutYear = 2026;
        r.OutDay = static_cast<int16_t>(minutes / 1440);
        r.OutHour = static_cast<int16_t>(minutes % 1440 / 60);
        r.LogOutMin = 0;
        return r;
    };
    const std::vector<FlightRecord> file = {Rec(1), open(2, 49), open(3, 48), open(4, 49, 8), open(5, 50)};

    Airline.StrictMode = 1;
    Put("Data/SKY.log", Binary(file));
    ASSERT_EQ(LoadLog(), 0);
    // The limit is 48 hours and exactly 48 is not over it. In mode 1 an overdue flight leaves the
    // table without a message.
    ASSERT_EQ(Logbook.Count, 3);   // 2 and 5 dropped; 3 is not over, 4 is another pilot's
    EXPECT_EQ(Logbook.Records[1].Logno, 3);
    EXPECT_EQ(Logbook.Records[2].Logno, 4);
    EXPECT_TRUE(Messages.empty());

    Airline.StrictMode = 2;
    ResetLogbook();
    ASSERT_EQ(LoadLog(), 0);
    // The file still has its five flights, because the drop above was made in the table only and
    // nothing was written. In mode 2 the overdue flight stays, closed with code CR, the clock's
    // time as its arrival and no minutes.
    ASSERT_EQ(Logbook.Count, 5);
    const FlightRecord& r = Logbook.Records[1];
    EXPECT_STREQ(r.Code, "CR");
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.InYear, 2026);
    EXPECT_EQ(r.InDay, 100);
    EXPECT_EQ(r.InHour, 12);
    EXPECT_EQ(r.Min, 0);
    EXPECT_EQ(r.Minutes, 0);
    EXPECT_EQ(Logbook.Records[4].Status, 0) << "only the first overdue flight of a load is cancelled";
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].title, "NOTE");
    EXPECT_EQ(Messages[0].line1, "Flight 2 to KPDX CANCELLED");
    // 49 hours less the 48 allowed.
    EXPECT_EQ(Messages[0].line2, "(1 hours over the 48 allowed");
    EXPECT_EQ(Messages[0].delay, 0);
    EXPECT_EQ(Messages[0].hold, 9999);
    // Each load is a load of its own: read again, the file's flight is
    // cancelled and told again.
    ASSERT_EQ(LoadLogBin(), 0);
    EXPECT_EQ(Messages.size(), 2u);

    // The same rows in the text form follow the same rule.
    Messages.clear();
    ResetLogbook();
    // Day 98 at 11:00 is again 49 hours before the clock, so one hour over.
    Put("Data/SKY.log", ";Version,7\nSKY,2,0,0,7,B738,,2,KSEA,KPDX,,0,0,0,0,0,2026,98,11,0\n");
    ASSERT_EQ(LoadLog(), 0);
    EXPECT_STREQ(Logbook.Records[0].Code, "CR");
    EXPECT_EQ(Messages.size(), 1u);
}

TEST_F(LegacyLogbook, AnUnreadableLogbookIsLeftByteForByteAndAMissingOneIsCreated) {
    for (const std::string& bytes : {std::string("A\x06\0\0\0", 5), std::string("Qnot a logbook"),
                                    std::string(";Version,8\nSKY,1\n"), std::string("A")}) {
        Put("Data/SKY.log", bytes);
        ResetLogbook();
        // A file is created only where there is none. One that is there but cannot be read stays
        // as it is, whether the version, the first letter or the length is at fault.
        EXPECT_LT(OpenLogbook(), 0);
        EXPECT_EQ(Get("Data/SKY.log"), bytes);
        EXPECT_NE(std::string(LogbookStatus).find("Logbook unreadable"), std::string::npos);
        // Nor does a later flight event write over it.
        CurrentFlight = Rec(44);
        // The flight still goes into the table; it is the write that is refused, so the record
        // exists in memory only.
        ASSERT_EQ(CopyToRecord(1), 0);
        EXPECT_EQ(Writelog(0), -2);
        EXPECT_EQ(Get("Data/SKY.log"), bytes);
    }
    EXPECT_TRUE(Logged("WriteLogBin refused: ./Skyhollow/Data/SKY.log was not read"));

    std::filesystem::remove(sim / "Skyhollow/Data/SKY.log");
    ResetLogbook();
    // The -1 still reports that no file was found, although by now an empty logbook of five header
    // bytes is in place and counts as loaded.
    EXPECT_EQ(OpenLogbook(), -1);
    EXPECT_EQ(Get("Data/SKY.log"), Binary({}));
    EXPECT_EQ(Logbook.Loaded, 1);
    EXPECT_EQ(LoadLog(), 0);
}

TEST_F(LegacyLogbook, ALogbookTheTableWroteTakesTheNextWrite) {
    // No logbook was read and none is there: the first flight event creates
    // it, and the later ones replace it.
    std::filesystem::remove(sim / "Skyhollow/Data/SKY.log");
    CurrentFlight = Rec(50, 0, 0);
    ASSERT_EQ(CopyToRecord(0), 0);
    ASSERT_EQ(Writelog(0), 0);
    ASSERT_EQ(CopyToRecord(1), 0);
    ASSERT_EQ(Writelog(0), 0);
    // The argument of CopyToRecord is the status that gets stored, 0 for open and 1 for closed.
    // Both calls are for flight 50, leg 0, so the second updates the first one's record and the
    // file ends with a single one.
    FlightRecord closed = CurrentFlight;
    closed.Status = 1;
    EXPECT_EQ(Get("Data/SKY.log"), Binary({closed}));
}

TEST_F(LegacyLogbook, AFailedWriteLeavesThePreviousFileWhole) {
    Fill(3);
    ASSERT_EQ(Writelog(0), 0);
    const std::string before = Get("Data/SKY.log");
    Logbook.Records[Logbook.Count++] = Rec(99);
    // Static so that the lambda below can read it without a capture.
    static int stopAt;
    for (int n : {0, 1, 3, 4}) {
        stopAt = n;
        // The hook answers 1 for writes numbered below stopAt and 0 from there on, so the writer
        // fails at once or after 1, 3 or 4 pieces. In each case the file still has its three
        // records while the table has four.
        LogbookWriteHook = [](int write) { return write < stopAt ? 1 : 0; };
        EXPECT_EQ(Writelog(0), -2) << n;
        EXPECT_EQ(Get("Data/SKY.log"), before) << n;
    }
    EXPECT_TRUE(Logged("WriteLogBin Write Failed (./Skyhollow/Data/SKY.log)"));
    LogbookWriteHook = nullptr;
    EXPECT_EQ(Logbook.Count, 4) << "the table stays as it is";
    // A folder in the place of the log file makes the opening itself fail, before anything is
    // written.
    std::filesystem::create_directories(sim / "Skyhollow/Data/OTH.log");
    std::strcpy(Airline.Code, "OTH");
    EXPECT_EQ(Writelog(0), -2);
    EXPECT_TRUE(Logged("WriteLogBin Open Failed (./Skyhollow/Data/OTH.log)"));
}

TEST_F(LegacyLogbook, BackupCopyIsNamedByTheFlightAndHoldsTheTableBeforeTheEvent) {
    Fill(2);
    // With the folder gone, the backup write has to make it again.
    std::filesystem::remove_all(sim / "Skyhollow/Backup");
    CurrentFlight = Rec(123, 0, 0);
    std::strcpy(CurrentFlight.ACID, "N123SK");
    // The order matters: the backup is written before CopyToRecord adds flight 123, so it holds
    // two records, and the logbook written afterwards holds three. The number in the backup's name
    // comes from CurrentFlight.
    ASSERT_EQ(Writelog(1), 0);
    ASSERT_EQ(CopyToRecord(1), 0);
    ASSERT_EQ(Writelog(0), 0);
    EXPECT_EQ(Get("Backup/SKY_Flt_123.log"), Binary({Rec(1), Rec(2)}));
    FlightRecord stored = CurrentFlight;
    stored.Status = 1;
    EXPECT_EQ(Get("Data/SKY.log"), Binary({Rec(1), Rec(2), stored}));
    // An airline code that would leave the folder names no file.
    std::strcpy(Airline.Code, "..\\X");
    EXPECT_EQ(Writelog(0), -2);
    EXPECT_EQ(LoadLog(), -1);
}

TEST_F(LegacyLogbook, CopyToRecordUpdatesItsLegOrAppendsAndRefusesA4097th) {
    Fill(2);
    CurrentFlight = Rec(2, 0, 0);
    CurrentFlight.Minutes = 77;
    CurrentFlight.Exported = 1;
    ASSERT_EQ(CopyToRecord(1), 0);
    // A record is found by flight number and leg. Flight 2, leg 0 is in the table and is updated
    // in place; leg 1 further down is not, so it is appended.
    ASSERT_EQ(Logbook.Count, 2);
    EXPECT_EQ(Logbook.Records[1].Minutes, 77);
    EXPECT_EQ(Logbook.Records[1].Status, 1);
    // The stored record gets 0 although CurrentFlight has 1.
    EXPECT_EQ(Logbook.Records[1].Exported, 0);
    CurrentFlight.Seq = 1;
    ASSERT_EQ(CopyToRecord(0), 0);
    ASSERT_EQ(Logbook.Count, 3);
    EXPECT_EQ(Logbook.Records[2].Seq, 1);
    EXPECT_EQ(Logbook.Records[2].Status, 0);

    // RF copies a record back into CurrentFlight. Its argument is an index from 0 to Count - 1, so
    // with three records 3 and -1 are both refused.
    ASSERT_EQ(RF(2), 0);
    EXPECT_EQ(CurrentFlight.Seq, 1);
    EXPECT_EQ(RF(3), -1);
    EXPECT_EQ(RF(-1), -1);

    Fill(LogbookMax);
    CurrentFlight = Rec(LogbookMax + 1);
    // A full table refuses a new flight without pushing out an old one; the refusal is logged with
    // flight and leg.
    EXPECT_EQ(CopyToRecord(1), -1);
    EXPECT_EQ(Logbook.Count, LogbookMax);
    EXPECT_TRUE(Logged("CopyToRecord: the logbook is full (4096 records); flight 4097 leg 0 not recorded"));
    CurrentFlight = Rec(LogbookMax);   // an existing one is still updated
    CurrentFlight.Minutes = 5;
    EXPECT_EQ(CopyToRecord(1), 0);
    EXPECT_EQ(Logbook.Records[LogbookMax - 1].Minutes, 5);
}

TEST_F(LegacyLogbook, LookupsOverTheTable) {
    Logbook.Records[0] = Rec(10, 0, 0);
    Logbook.Records[1] = Rec(10, 1, 0);
    std::strcpy(Logbook.Records[1].ACID, "N999XX");   // another registration
    Logbook.Records[2] = Rec(11, 0, 0);
    std::strcpy(Logbook.Records[2].ACID, "N123SK");
    Logbook.Records[3] = Rec(12, 0, 0, "KPDX");        // elsewhere
    Logbook.Records[4] = Rec(13, 0, 1);                // closed
    Logbook.Records[5] = Rec(14, 0, 0);
    std::strcpy(Logbook.Records[5].ACType, "A320");
    Logbook.Count = 6;
    // The current airport is not known here: no open flight to resume.
    EXPECT_EQ(FindOpenFlight(), -1);
    // Records 0 and 2 both qualify, since an empty registration fits any aircraft, and the later
    // one wins. The others fail on one point each: 1 on the registration, 3 on the airport, 4
    // because it is closed and 5 on the type.
    EXPECT_EQ(FindOpenFlightAt("KSEA"), 2) << "the last open one of this pilot, type and registration";
    EXPECT_EQ(FindOpenFlightAt("KPDX"), 3);
    EXPECT_EQ(FindOpenFlightAt("KBOI"), -1);
    Pilots.CurrentNumber = 8;
    EXPECT_EQ(FindOpenFlightAt("KSEA"), -1);
    Pilots.CurrentNumber = 7;
    Logbook.Records[2].ACID[0] = '\0';
    Logbook.Records[0].ACID[0] = '\0';
    EXPECT_EQ(FindOpenFlightAt("KSEA"), 2);
    // N555 is not the current aircraft, so the search falls back to record 0, whose registration
    // is empty.
    std::strcpy(Logbook.Records[2].ACID, "N555");
    EXPECT_EQ(FindOpenFlightAt("KSEA"), 0);

    // The result is an index into the table, or -1. The leg is found although its registration is
    // another one; the type has to agree, as the flight 14 case shows.
    EXPECT_EQ(LOFS(10, 1), 1);
    EXPECT_EQ(LOFS(10, 2), -1);
    EXPECT_EQ(LOFS(14, 0), -1) << "another type";
    // Flight 10 has legs 0 and 1, so the next is 2; an unknown flight starts at leg 0.
    EXPECT_EQ(NextLeg(10), 2);
    EXPECT_EQ(NextLeg(99), 0);
}

TEST_F(LegacyLogbook, CheckRideStatusFollowsTheClosedFlightsOfTheType) {
    Airline.Checkride = 0;
    // With Checkride 0 the state is 1 even while the logbook is empty.
    CheckRideStatus();
    EXPECT_EQ(CheckRide.State, 1);

    Airline.Checkride = 2;
    Logbook.Records[0] = Rec(1, 0, 0);   // open: not counted
    Logbook.Count = 1;
    CheckRideStatus();
    EXPECT_EQ(CheckRide.State, 0);

    FlightRecord check = Rec(2, 0, 1, "KSEA", "KSEA");
    // The low bits of Check turn up in Items: bits 0 and 1 are set, bit 2 is not.
    check.Check = 3 | 8 | 16;
    std::strcpy(check.Code, "XX");
    Logbook.Records[Logbook.Count++] = check;
    CheckRideStatus();
    EXPECT_EQ(CheckRide.State, 0);
    EXPECT_EQ(CheckRide.Progress, 3);
    EXPECT_EQ(CheckRide.Items[0], 1);
    EXPECT_EQ(CheckRide.Items[1], 1);
    EXPECT_EQ(CheckRide.Items[2], 0);
    EXPECT_EQ(CheckRide.Accident, 1);

    // A closed flight between two airports, after the check flight, settles the state at 1 and
    // also clears the accident mark.
    Logbook.Records[Logbook.Count++] = Rec(3);   // an ordinary flight
    CheckRideStatus();
    EXPECT_EQ(CheckRide.State, 1);
    EXPECT_EQ(CheckRide.Accident, 0);

    Logbook.Count = 2;
    // 63 has all six low bits set. With that the check flight alone is enough for state 1, where
    // the incomplete one above was not.
    check.Check = 63;
    Logbook.Records[1] = check;
    CheckRideStatus();
    EXPECT_EQ(CheckRide.State, 1);

    Logbook.Count = 1;
    // Only the open flight is left in the table, so here the answer comes from the RatingAllows
    // hook. CheckWaived goes over its refusal.
    Airline.Checkride = 1;
    LogRules.RatingAllows = [] { return 1; };
    CheckRideStatus();
    EXPECT_EQ(CheckRide.State, 1);
    LogRules.RatingAllows = [] { return 0; };
    CheckRideStatus();
    EXPECT_EQ(CheckRide.State, 0);
    LogRules.CheckWaived = 1;
    CheckRideStatus();
    EXPECT_EQ(CheckRide.State, 1);
}

TEST_F(LegacyLogbook, PilotTotalsCountTheClosedFlightsOfThePilot) {
    // No load can give -5 as a last index, so a hook that is never called would show.
    static int career = -5;
    // The score depends on the index, so the sum tells which records were scored: 80 for index 0
    // and 83 for index 3. The open flight and the other pilot's flight would have added 81 and 82.
    LogRules.ScoreFlight = [](int index) { return 80 + index; };
    LogRules.CareerLevel = [](int last) { career = last; };
    FlightRecord a = Rec(1);
    a.Minutes = 60;
    FlightRecord b = Rec(2, 0, 0);   // open
    b.Minutes = 500;
    FlightRecord c = Rec(3);
    c.PilotNo = 8;
    c.Minutes = 500;
    FlightRecord d = Rec(4);
    d.Minutes = 45;
    for (const FlightRecord& r : {a, b, c, d}) Logbook.Records[Logbook.Count++] = r;
    PilotTotals();
    EXPECT_EQ(Totals.Flights, 2);
    EXPECT_EQ(Totals.Minutes, 105);
    EXPECT_EQ(Totals.Score, 80 + 83);
    // The career hook gets the last index of the table, not the number of flights counted.
    EXPECT_EQ(career, 3);
}

TEST_F(LegacyLogbook, ResumingARecordPlansItsLegAndTimesWhenItHasNoEte) {
    ResetAirports();
    auto add = [](const char* icao, double lat, double lon, int runway) {
        std::strcpy(Airports.Icao[Airports.Count], icao);
        Airports.Lat[Airports.Count] = lat;
        Airports.Lon[Airports.Count] = lon;
        Airports.Runway[Airports.Count] = static_cast<uint16_t>(runway);
        ++Airports.Count;
    };
    add("KSEA", 0, 0, 11000);
    add("KPDX", 1, 1, 8000);
    FlightRecord r = Rec(30, 0, 0);
    // KEUG is not added to the airport table; the alternate's name is taken over all the same.
    std::strcpy(r.ALT, "KEUG");
    r.PAX = 120;
    r.Payload = 30000;
    r.ETE = 0;
    Logbook.Records[0] = r;
    r.ETE = 55;
    r.Logno = 31;
    Logbook.Records[1] = r;
    Logbook.Count = 2;

    Plan = LegacyPlannedFlight{};
    ASSERT_EQ(RF(0), 0);
    EXPECT_EQ(CurrentFlight.Logno, 30);
    EXPECT_STREQ(Plan.Departure, "KSEA");
    EXPECT_STREQ(Plan.Destination, "KPDX");
    EXPECT_STREQ(Plan.Alternate, "KEUG");
    EXPECT_EQ(Plan.Passengers, 120);
    EXPECT_EQ(Plan.Payload, 30000);
    // The geometry gives 84.85 nm and a course of 44.996 for these two points. Both are cut to
    // whole numbers, not rounded.
    EXPECT_EQ(Plan.Distance, 84);
    EXPECT_EQ(Plan.Course, 44);
    EXPECT_EQ(Plan.DepartureTaxi, 7);
    EXPECT_EQ(Plan.TotalTaxi, 16);   // (5000 + 8000) / 1000 + 3
    EXPECT_GT(Plan.Ete, Plan.TotalTaxi);

    Plan = LegacyPlannedFlight{};
    ASSERT_EQ(RF(1), 0);
    EXPECT_EQ(Plan.Ete, 55);
    EXPECT_EQ(Plan.TotalTaxi, 0) << "a planned record keeps its times";
    // The fixture resets neither the airports nor the plan, so the test clears them for those that
    // follow.
    ResetAirports();
    Plan = LegacyPlannedFlight{};
}

// A record without an ETE is timed at the flight's planned cruise level;
// the aircraft's own only when none is planned. 300 nm with climb 240,
// descent 300, cruise 480 kt and 1000 fpm: at 30000 ft 120 nm climb, 150
// descent, 30 cruise: 30 + 30 + 3 + 1 minutes; at 6000 ft 24, 30 and 246:
// 6 + 6 + 30 + 1; each with 16 taxi minutes ((5000 + 8000) / 1000 + 3).
TEST_F(LegacyLogbook, AResumedRecordIsTimedAtThePlannedCruiseLevel) {
    ResetAirports();
    auto add = [](const char* icao, double lon) {
        std::strcpy(Airports.Icao[Airports.Count], icao);
        Airports.Lat[Airports.Count] = 0;
        Airports.Lon[Airports.Count] = lon;
        Airports.Runway[Airports.Count] = 8000;
        ++Airports.Count;
    };
    add("KSEA", 0);
    // Five degrees along the equator are about 300 nm, at 60 nm a degree.
    add("KPDX", 5);
    FlightRecord r = Rec(30, 0, 0);
    r.ETE = 0;
    Logbook.Records[0] = r;
    Logbook.Count = 1;
    // Performance is a global that the fixture does not restore, so it is saved here and put back
    // at the end.
    const LegacyAircraftPlanning kept = Performance;
    Performance.ClimbSpeed = 240;
    Performance.DescentSpeed = 300;
    Performance.CruiseSpeed = 480;
    Performance.ClimbFpm = 1000;
    Performance.CruiseAlt = 6000;
    // 64 minutes in the air and 16 of taxi make 80. With no planned level the aircraft's 6000 ft
    // apply, and 43 + 16 make 59.
    const struct {
        int planned, ete;
    } cases[] = {{30000, 80}, {0, 59}};
    for (const auto& c : cases) {
        Plan = LegacyPlannedFlight{};
        Plan.CruiseAlt = c.planned;
        ASSERT_EQ(RF(0), 0);
        EXPECT_GE(Plan.Distance, 299);
        EXPECT_LE(Plan.Distance, 301);
        EXPECT_EQ(Plan.TotalTaxi, 16);
        EXPECT_EQ(Plan.Ete, c.ete) << "planned " << c.planned;
    }
    Performance = kept;
    ResetAirports();
    Plan = LegacyPlannedFlight{};
}

TEST_F(LegacyLogbook, CruiseSpeedOfTheTypeNeedsMoreThanFourClosedFlights) {
    for (int i = 0; i < 4; ++i) {
        FlightRecord r = Rec(i + 1);
        r.AvgTAS = 400 + i;
        Logbook.Records[Logbook.Count++] = r;
    }
    // If the other pilot's flight were counted, there would be five flights of the type and the
    // first check would not give -1.
    FlightRecord other = Rec(9);
    other.PilotNo = 8;
    other.AvgTAS = 100;
    Logbook.Records[Logbook.Count++] = other;
    EXPECT_EQ(LogbookCruiseSpeed("B738"), -1);
    FlightRecord fifth = Rec(5);
    fifth.AvgTAS = 420;
    Logbook.Records[Logbook.Count++] = fifth;
    // The five speeds add up to 2026, and 2026 / 5 is 405 in whole knots.
    EXPECT_EQ(LogbookCruiseSpeed("B738"), (400 + 401 + 402 + 403 + 420) / 5);
    EXPECT_EQ(LogbookCruiseSpeed("A320"), -1);
}
