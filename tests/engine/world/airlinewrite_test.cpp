// The airline and schedule writers, read back with the engine's own readers.
#include "airport_fixture.h"

#include "engine/core/strings.h"
#include "engine/state/airline.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/world/airline.h"
#include "engine/world/schedule.h"

#include <csignal>
#include <functional>
#include <vector>
#include <cstring>
#include <sys/resource.h>

namespace {

// The trailing slash lets the tests append a file name directly when they build a path as a
// string.
const char Airlines[] = "SIM/Skyhollow/Airlines/";

// The selected airline is Pine_Air, and its files appear on disk as PINE_AIR with their suffix.
class AirlineWriterTest : public SimRootFixture {
protected:
    void SetUp() override {
        // This has to come first, because the folder made next lies under the root it prepares.
        SimRootFixture::SetUp();
        std::filesystem::create_directories(root / Airlines);
        std::strcpy(Log.LogPath, "C:\\SIM\\test.log");
        std::strcpy(Profile.CurrentAirline, "Pine_Air");
        // The schedule is global; Put appends to it and the empty-schedule test expects no entries
        // at the start.
        ResetPlanningState();
    }
    // Opened in binary so that line ends are compared as they are on disk. A missing file reads as
    // an empty text.
    std::string Read(const std::string& name) const {
        std::ifstream in(root / Airlines / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // An airline with a value of its own in every written field, each in the
    // range its reader keeps.
    static void FillAirline() {
        ResetAirlineState();
        AirlineRecord& a = Airline;
        std::strcpy(a.Name, "Pine Air Lines");
        std::strcpy(a.ShortName, "Pine");
        std::strcpy(a.DisplayName, "PINE AIR");
        std::strcpy(a.AtcName, "Pinetree");
        std::strcpy(a.Code, "PN");
        std::strcpy(a.Currency, "USD");
        std::strcpy(a.HomeBase, "KSEA");
        std::strcpy(a.PreferredFo, "Pack One");
        std::strcpy(a.PreferredFa, "NONE");
        std::strcpy(a.Language, "EN");
        // A running number gives each field in the list a different value, so two fields swapped
        // between writer and reader show up. It starts at 2 to stay clear of 0 and 1: SetCode gets
        // 2, Role 3, LoadAvg 4.
        int v = 2;
        for (int* f : {&a.SetCode, &a.Role, &a.LoadAvg, &a.Specialization, &a.AssignGates, &a.ScoreLocal, &a.Military,
                       &a.Numeric, &a.NeedIls, &a.NeedCt, &a.MusicBoard, &a.MusicTaxi, &a.RequiredAc, &a.StrictMode,
                       &a.Checkride, &a.DropHours, &a.LoadWhat, &a.ItemFloor, &a.MaxFlightNo, &a.FoDoesBelt,
                       &a.CrewDoExits, &a.SpecialPct, &a.PaxPct, &a.DefTimeLimit, &a.Transition, &a.HomeBias,
                       &a.MaxFlights, &a.LandVisibility, &a.LandCeiling, &a.LandMaxWind, &a.AutoService,
                       &a.EteDenyMin, &a.PolicyFuel, &a.PolicyCargo, &a.PolicyLights, &a.PolicyLightsOffAbove,
                       &a.PolicyGrass, &a.CharterPct, &a.RampOptional, &a.CharterMax})
            *f = v++;
        // From here on the fields whose reader limits them get fitting values. Military, for one,
        // got 8 from the loop, but the reader cuts it to 2 and the comparison would fail.
        a.Specialization = 1;
        a.Military = 2;
        a.PolicyBlockTime = 1;
        a.ArrivalMin = 30;
        a.ArrivalMax = 90;
        a.GateReady = 25;
        a.HoursBetweenMeals = 5;
        a.PolicyLightsAltitude = 12000;
        a.Maintenance = 2;
        // Lies between 10 and 70, so the writer leaves it as it is.
        a.PolicyPos = 25;
        for (int i = 0; i < PayLevelCount; ++i) {
            PayLevelTable[i].Pay = 1000 + i;
            // The names stay under the 20 characters at which the reader puts in a name of its
            // own.
            std::snprintf(PayLevelTable[i].Name, sizeof PayLevelTable[i].Name, "Rank %d", i);
        }
    }

    // Builds an entry with fixed days, size class and departure time. Everything else starts at
    // zero, so unused stops are empty and the entry is not expanded until a test says so. At most
    // five stops fit.
    static ScheduleEntry Entry(int number, const char* from, const char* to, std::initializer_list<const char*> legs) {
        ScheduleEntry e{};
        e.FlightNumber = number;
        std::strcpy(e.From, from);
        std::strcpy(e.To, to);
        std::strcpy(e.Days, "135");
        e.MinSizeClass = 2;
        e.DepartureTime = 930;
        for (const char* l : legs) std::strcpy(e.Legs[e.LegCount++], l);
        return e;
    }
    // Appends a copy, so changes made to the caller's entry afterwards do not reach the schedule.
    static void Put(const ScheduleEntry& e) { Schedule.Entries[Schedule.Count++] = e; }
};

// Compares only what the file can carry for this kind of entry.
bool SameEntry(const ScheduleEntry& a, const ScheduleEntry& b) {
    bool same = a.FlightNumber == b.FlightNumber && !std::strcmp(a.From, b.From) && !std::strcmp(a.To, b.To) &&
                a.MinSizeClass == b.MinSizeClass && a.DepartureTime == b.DepartureTime && !std::strcmp(a.Days, b.Days) &&
                a.LegCount == b.LegCount && a.Expanded == b.Expanded;
    // All five stops are compared, also those past LegCount, so that text left over in an unused
    // one is noticed.
    for (int k = 0; k < 5; ++k) same = same && !std::strcmp(a.Legs[k], b.Legs[k]);
    // Type, arrival, service code and stop times are written only for expanded entries, so for the
    // others the comparison ends here.
    if (!a.Expanded || !same) return same;
    same = !std::strcmp(a.AircraftType, b.AircraftType) && a.ArrivalTime == b.ArrivalTime && a.ServiceCode == b.ServiceCode;
    // Times are written for existing stops only; those past LegCount do not count.
    for (int k = 0; k < a.LegCount; ++k)
        for (int v = 0; v < 3; ++v) same = same && a.LegTimes[k][v] == b.LegTimes[k][v];
    return same;
}

} // namespace

TEST_F(AirlineWriterTest, AirlineReadsBackAsWritten) {
    FillAirline();
    ASSERT_EQ(WriteAirline(), 1);
    // Copied after the write, because WriteAirline itself changes the record, such as the report
    // mode that belongs to PolicyPos.
    const AirlineRecord written = Airline;
    PayLevel levels[PayLevelCount];
    std::memcpy(levels, PayLevelTable, sizeof levels);
    const std::string text = Read("PINE_AIR.cfg");

    ResetAirlineState();
    // The file holds 30 and 90. If its maximum were held against this old 200, it would be raised
    // to 200 and the comparison below would fail.
    Airline.ArrivalMin = 200;  // the airline read before, above this one's ARRIVALMAX
    ASSERT_EQ(LoadAirline(), 1);
    // What the file does not carry: the reader's own marks.
    Airline.Loaded = written.Loaded;
    std::memcpy(Airline.CurrencySign, written.CurrencySign, sizeof Airline.CurrencySign);
    // Compares the whole record byte by byte, so a field that FillAirline sets but the writer
    // leaves out makes the test fail.
    EXPECT_EQ(std::memcmp(&Airline, &written, sizeof Airline), 0);
    EXPECT_EQ(std::memcmp(PayLevelTable, levels, sizeof levels), 0);

    // rfind with position 0 only matches at the very start of the file.
    EXPECT_EQ(text.rfind("; This file is written by the Skyhollow Administrator", 0), 0u);
    // The leading line break ties each text to the start of a line. The PAYLEVEL text also fixes
    // the order: the last level, 9 with pay 1009, is followed directly by PAXPCT.
    for (const char* line : {"\n;\nNAME=Pine Air Lines\nSHORTNAME=Pine\n", "\nMAINTENANCE=C\n", "\nPOLICYPOS=25\nPOSREPORTS=2\n",
                             "\nPAYLEVEL=9,1009,Rank 9\nPAXPCT=", "\nLANGUAGE=EN\n", "\nTRANSITION=",
                             "\nPOLICY_BLOCK_TIME=1\t\t\t\t\t\t; 1 = Two free"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

// The writer corrects these values: an interval of 5 becomes 10, 99 becomes 70 and 0 stays 0 with
// reports off. Grades 0 to 3 are written as A to D, and 7 falls back to A.
TEST_F(AirlineWriterTest, PositionReportsAndGradeAreBroughtIntoShape) {
    struct Case {
        int pos, grade;
        const char* lines;
        int mode;
    } cases[] = {
        {5, 0, "POLICYPOS=10\nPOSREPORTS=2\n", 2},
        {0, 3, "POLICYPOS=0\nPOSREPORTS=0\n", 0},
        {99, 7, "POLICYPOS=70\nPOSREPORTS=2\n", 2},
    };
    for (const Case& c : cases) {
        FillAirline();
        Airline.PolicyPos = c.pos;
        Airline.Maintenance = c.grade;
        ASSERT_EQ(WriteAirline(), 1);
        const std::string text = Read("PINE_AIR.cfg");
        EXPECT_NE(text.find(c.lines), std::string::npos) << c.pos;
        // The mode is corrected in the record in memory too, not just in the file.
        EXPECT_EQ(Airline.PositionReportMode, c.mode);
        // Builds the full line with its letter, so that grade 3 is searched as MAINTENANCE=D
        // between two line breaks.
        const char grade[] = {'\n', 'M', 'A', 'I', 'N', 'T', 'E', 'N', 'A', 'N', 'C', 'E', '=',
                              c.grade <= 3 ? static_cast<char>('A' + c.grade) : 'A', '\n', '\0'};
        EXPECT_NE(text.find(grade), std::string::npos) << c.grade;
    }
    // Left by the last case: 99 was cut to 70, and the limit lies ten above that.
    EXPECT_EQ(Airline.PositionReportLimit, 80);
}

// Texts holding a separator would not read back, and the airline's name
// becomes a file name: both are refused and the old file stays as it was.
TEST_F(AirlineWriterTest, TextsThatWouldNotReadBackAreRefused) {
    WriteHost(std::string(Airlines) + "PINE_AIR.cfg", "NAME=Old\n");
    WriteHost(std::string(Airlines) + "PINE_AIR_schedule.txt", "FLIGHT=1,KAAA,KBBB,0,0,0\n");
    // The last two numbers are the results expected from WriteAirline and WriteSchedule. The
    // writers judge separately: a bad airline text does not stop the schedule, while a bad airline
    // name stops both.
    struct Case {
        const char* what;
        std::function<void()> spoil;
        int airline, schedule;
    } cases[] = {
        {"name with a comma", [] { std::strcpy(Airline.Name, "Pine, Air"); }, -1, 1},
        {"short name with a colon", [] { std::strcpy(Airline.ShortName, "Pine:Air"); }, -1, 1},
        {"rank with an equals sign", [] { std::strcpy(PayLevelTable[4].Name, "Cap=tain"); }, -1, 1},
        // The reader renames a rank of 20 characters or more; 19 read back.
        {"rank of 20 characters", [] { std::strcpy(PayLevelTable[2].Name, "Senior First Officer"); }, -1, 1},
        {"rank of 19 characters", [] { std::strcpy(PayLevelTable[2].Name, "Senior FirstOfficer"); }, 1, 1},
        {"name with a tab", [] { std::strcpy(Airline.AtcName, "Pine\tAir"); }, -1, 1},
        // The reader takes a leading byte above 127 as the currency's sign.
        {"currency led by a sign", [] { std::strcpy(Airline.Currency, "\x80UR"); }, -1, 1},
        {"type with a comma", [] { std::strcpy(Schedule.Entries[0].AircraftType, "B7,37"); }, 1, -1},
        // The reader drops a flight without either airport.
        {"flight without a destination", [] { Schedule.Entries[0].To[0] = '\0'; }, 1, -1},
        {"stop with a colon", [] { std::strcpy(Schedule.Entries[0].Legs[0], "KC:C"); }, 1, -1},
        {"airline name up the tree", [] { std::strcpy(Profile.CurrentAirline, "..\\x"); }, -1, -1},
        {"airline name with a slash", [] { std::strcpy(Profile.CurrentAirline, "a/b"); }, -1, -1},
        {"empty airline name", [] { Profile.CurrentAirline[0] = '\0'; }, -1, -1},
    };
    for (const Case& c : cases) {
        // Airline, name and schedule are set up anew for each case, since the case before may have
        // spoiled any of them.
        FillAirline();
        std::strcpy(Profile.CurrentAirline, "Pine_Air");
        // With the count at 0 the new flight becomes entry 0, the one the cases spoil.
        Schedule.Count = 0;
        Put(Entry(7, "KAAA", "KBBB", {"KCCC"}));
        // The aircraft type is written only for an expanded flight, so the case with a comma in
        // the type needs this.
        Schedule.Entries[0].Expanded = 1;
        c.spoil();
        EXPECT_EQ(WriteAirline(), c.airline) << c.what;
        EXPECT_EQ(WriteSchedule(), c.schedule) << c.what;
        // A refused write must leave the old text in place, not an empty or half-written file.
        if (c.airline < 0) {
            EXPECT_EQ(Read("PINE_AIR.cfg"), "NAME=Old\n") << c.what;
        }
        if (c.schedule < 0) {
            EXPECT_EQ(Read("PINE_AIR_schedule.txt"), "FLIGHT=1,KAAA,KBBB,0,0,0\n") << c.what;
        }
        // Cases that succeed have replaced the old files, so both are put back for the next one.
        WriteHost(std::string(Airlines) + "PINE_AIR.cfg", "NAME=Old\n");
        WriteHost(std::string(Airlines) + "PINE_AIR_schedule.txt", "FLIGHT=1,KAAA,KBBB,0,0,0\n");
    }
    EXPECT_TRUE(Logged("ERROR: WriteAirline not written (C:\\SIM\\Skyhollow\\Airlines\\PINE_AIR.cfg)"));
    EXPECT_TRUE(Logged("the rank name \"Cap=tain\" holds a character"));
    EXPECT_TRUE(Logged("WriteSchedule: flight 7 has no destination airport"));
    EXPECT_TRUE(Logged("the rank name \"Senior First Officer\" is longer than the file takes back (19 characters)"));
    FillAirline();
    std::strcpy(Profile.CurrentAirline, "Pine_Air");
    // Takes the 19-character name, the longest one allowed, through a full write and read.
    std::strcpy(PayLevelTable[2].Name, "Senior FirstOfficer");
    ASSERT_EQ(WriteAirline(), 1);
    ResetAirlineState();
    ASSERT_EQ(LoadAirline(), 1);
    EXPECT_STREQ(PayLevelTable[2].Name, "Senior FirstOfficer");
    EXPECT_FALSE(std::filesystem::exists(root / "SIM/Skyhollow/x.cfg"));
    // These come close to reserved Windows device names without being one: CONX, COM0 and LPT10
    // are accepted.
    for (const char* ok : {"Pine_Air", "PINE-2", "Cascadia Connect", "a", "CONX", "COM0", "LPT10"})
        EXPECT_EQ(AirlineCodeValid(ok), 1) << ok;
    // Refused are dots, blanks at either end, colons, backslashes and the device names in upper or
    // lower case.
    for (const char* bad : {"..", "a.b", " lead", "trail ", "c:x", "a\\b", "con", "Nul", "COM1", "lpt9"})
        EXPECT_EQ(AirlineCodeValid(bad), 0) << bad;
}

// Four kinds of flight: plain, with two stops, expanded without stops and with all five stops.
TEST_F(AirlineWriterTest, ScheduleReadsBackAsWritten) {
    Put(Entry(10, "KAAA", "KBBB", {}));                    // one line only
    ScheduleEntry two = Entry(11, "KAAA", "KBBB", {"KCCC", "KDDD"});
    two.Expanded = 1;
    std::strcpy(two.AircraftType, "B737-800");
    two.ArrivalTime = 1105;
    two.ServiceCode = 2;
    // One row of three numbers for each stop, KCCC and KDDD; they follow the service code in the
    // Expand line, and the -1 has to survive.
    const int times[2][3] = {{1130, 1230, 1}, {1300, 1400, -1}};
    std::memcpy(two.LegTimes, times, sizeof times);
    Put(two);
    ScheduleEntry bare = Entry(12, "KBBB", "KAAA", {});   // extended, no stops
    bare.Expanded = 1;
    // Times of -1 must come back as -1 and not as 0 or an empty column.
    bare.DepartureTime = -1;
    bare.ArrivalTime = -1;
    std::strcpy(bare.Days, "0");
    Put(bare);
    ScheduleEntry full = Entry(13, "KAAA", "KBBB", {"KC1", "KC2", "KC3", "KC4", "KC5"});
    full.Expanded = 1;
    // Each stop gets numbers of its own, so a mix-up shows: stop 4 gets 400, 400 and 1.
    for (int k = 0; k < 5; ++k) full.LegTimes[k][0] = full.LegTimes[k][1] = 100 * k, full.LegTimes[k][2] = k % 3;
    Put(full);
    const int count = Schedule.Count;
    // Loading overwrites the schedule, so the originals are kept in a copy.
    std::vector<ScheduleEntry> written(Schedule.Entries, Schedule.Entries + count);
    ASSERT_EQ(WriteSchedule(), 1);

    const std::string text = Read("PINE_AIR_schedule.txt");
    // Flight 11 follows flight 10 directly: a flight that is not expanded gets no Expand line. The
    // five commas at the end stand for its five empty stops.
    EXPECT_NE(text.find(";\nFlight=10,KAAA,KBBB,2,930,135,,,,,\nFlight=11,"), std::string::npos);
    EXPECT_NE(text.find("\nExpand=11,B737-800,1105,2,1130,1230,1,1300,1400,-1\n"), std::string::npos);
    EXPECT_NE(text.find("\nFlight=12,KBBB,KAAA,2,-1,0,,,,,\nExpand=12,,-1,0\n"), std::string::npos);
    // The five empty stop columns must not make the writer count stops in this entry.
    EXPECT_EQ(Schedule.Entries[2].LegCount, 0);

    // Emptied first, so the entries compared below can only come from the file.
    Schedule.Count = 0;
    ASSERT_EQ(LoadSchedule(), 1);
    ASSERT_EQ(Schedule.Count, count);
    for (int i = 0; i < count; ++i) EXPECT_TRUE(SameEntry(Schedule.Entries[i], written[i])) << i;
}

TEST_F(AirlineWriterTest, EmptyScheduleIsTheHeaderOnly) {
    ASSERT_EQ(WriteSchedule(), 1);
    EXPECT_EQ(Read("PINE_AIR_schedule.txt"),
              "; This file is written by the Skyhollow Administrator and should only be hand-edited\n"
              "; by those Captains with nerves of steel, and who have first made a backup of the original.\n"
              "; Learn more at https://skyhollow.example\n"
              ";\n");
    // A file with nothing but comment lines loads as a success with no flights.
    ASSERT_EQ(LoadSchedule(), 1);
    EXPECT_EQ(Schedule.Count, 0);
}

// The reader stops at the first empty stop: a gap is closed with the stop's
// times, and an empty weekday text (every day) is written as "0".
TEST_F(AirlineWriterTest, StopsAfterAGapAndEmptyWeekdaysAreKept) {
    ScheduleEntry e = Entry(20, "KAAA", "KBBB", {});
    // The stop sits in the second place, the first is empty and LegCount says 0, so the writer has
    // to find it by its text.
    std::strcpy(e.Legs[1], "KDDD");
    e.LegCount = 0;
    e.Expanded = 1;
    e.LegTimes[1][0] = 1500;
    e.Days[0] = '\0';
    Put(e);
    ASSERT_EQ(WriteSchedule(), 1);
    ASSERT_EQ(LoadSchedule(), 1);
    ASSERT_EQ(Schedule.Count, 1);
    EXPECT_STREQ(Schedule.Entries[0].Legs[0], "KDDD");
    // The time moved to the first place together with its stop.
    EXPECT_EQ(Schedule.Entries[0].LegTimes[0][0], 1500);
    EXPECT_STREQ(Schedule.Entries[0].Days, "0");
}

// A write that fails half-way (the file size limit here) leaves the old
// files as they were.
TEST_F(AirlineWriterTest, FailedWriteLeavesTheFilesWhole) {
    WriteHost(std::string(Airlines) + "PINE_AIR.cfg", "NAME=Old\n");
    WriteHost(std::string(Airlines) + "PINE_AIR_schedule.txt", "FLIGHT=1,KAAA,KBBB,0,0,0\n");
    FillAirline();
    // Fifty flights take the schedule far beyond the 200 bytes allowed below.
    for (int i = 0; i < 50; ++i) Put(Entry(100 + i, "KAAA", "KBBB", {"KCCC"}));
    // The size limit holds for every file the process writes, so the log would run into it as
    // well.
    Log.LogPath[0] = '\0';
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process. When it is ignored, the write returns an error that
    // the writers can handle.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, so the process may raise it again afterwards.
    small.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The results are kept and checked after the limit is lifted, so that the test's own output is
    // not cut off by it.
    const int airline = WriteAirline();
    const int schedule = WriteSchedule();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(airline, -1);
    EXPECT_EQ(schedule, -1);
    EXPECT_EQ(Read("PINE_AIR.cfg"), "NAME=Old\n");
    EXPECT_EQ(Read("PINE_AIR_schedule.txt"), "FLIGHT=1,KAAA,KBBB,0,0,0\n");
    // Nothing but the two old files may remain, so a failed write must also clear away any partial
    // file it made.
    for (const auto& f : std::filesystem::directory_iterator(root / Airlines))
        EXPECT_TRUE(f.path().filename() == "PINE_AIR.cfg" || f.path().filename() == "PINE_AIR_schedule.txt")
            << f.path();
}
