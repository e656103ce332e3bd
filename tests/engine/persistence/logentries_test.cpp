// The logbook entries of a flight: departure and closing entries, segment
// numbering, the drop-hours rule, the report window and the check ride.
#include "logbook_env.h"

#include "engine/state/options.h"

#include "engine/state/device.h"
#include "platform/win/files.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Drives the calls that record a flight and checks what they leave in the Logbook state, in
// LogFile and in the backups made per flight. A typical test fills OpenFlight and CurrentFlight
// through Flight(), calls WriteFlightBegin and then WriteFlightEnd, and reads the records. Other
// tests set records directly and check the rules that work on them, such as the report window or
// the drop hours. The calls share global state, so SetUp has to run before a test adds anything.
// BlockInKill repeats the closing entry in forked children to see what a sudden end leaves on
// disk.
class LogEntries : public LogbookEnv {
protected:
    void SetUp() override {
        LogbookEnv::SetUp();
        MessageQueue.count = 0;
        PopupMessage.popupCode = 0;
        // With no logbook file yet LoadLog returns -1. The tests go on to write entries after
        // that, so this result does not block writing as a faulty file does.
        ASSERT_EQ(LoadLog(), -1);  // a new career
    }

    // The open flight the monitor would have set up at the gate.
    void Flight(int logno, const char* dst, int seq) {
        OpenFlight.Logno = logno;
        OpenFlight.Seq = seq;
        std::strcpy(CurrentFlight.Departure, "KSEA");
        std::strcpy(CurrentFlight.Destination, dst);
        std::strcpy(OpenFlight.ACType, "B738");
        OpenFlight.OutYear = 2022;
        OpenFlight.OutDay = 62;
        OpenFlight.OutHour = 14;
    }

    std::string Backup(int logno, const char* kind) const {
        return ReadText("C:\\FSX\\Skyhollow\\Backup\\Demo_Flt_" + std::to_string(logno) + "_" + kind + ".log");
    }
};

TEST_F(LogEntries, DepartureAndClosingEntriesLeaveOneClosedRecordAndBothBackups) {
    // One earlier record on disk gives the START backup contents to be compared with, and puts the
    // new flight in slot 1.
    SetRecords({Closed(7, "KBOI")});
    ASSERT_EQ(WriteLogBin(0), 0);
    const std::string before = ReadText(LogFile);

    Flight(123, "KPDX", 0);
    WriteFlightBegin("Transit");
    ASSERT_EQ(Logbook.Count, 2);
    EXPECT_EQ(Logbook.Records[1].Status, 0);
    EXPECT_EQ(Backup(123, "START"), before) << "START holds the logbook before the departure";
    // The binary file is 5 bytes followed by 276 bytes for each record, so two records make 557.
    EXPECT_EQ(ReadText(LogFile).size(), 5u + 2 * 276u);

    // Set between the two entries, as these values become known during the flight; the closing
    // entry copies them into the record.
    OpenFlight.Minutes = 47;
    std::strcpy(OpenFlight.Code, "--");
    WriteFlightEnd("TAGI() Writelog(0)");
    ASSERT_EQ(Logbook.Count, 2) << "the closing entry rewrites the departure's slot";
    const FlightRecord& r = Logbook.Records[1];
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Logno, 123);
    EXPECT_EQ(r.Minutes, 47);
    EXPECT_STREQ(r.SRC, "KSEA");
    EXPECT_STREQ(r.DST, "KPDX");
    EXPECT_EQ(r.PilotNo, CurrentPilot);
    const std::string after = ReadText(LogFile);
    EXPECT_EQ(Backup(123, "END"), after) << "END holds the logbook with the closed flight";
    EXPECT_TRUE(Logged("Transit"));
    EXPECT_TRUE(Logged("TAGI() Writelog(0)"));

    // Memory is cleared so that the closed status must come from the file.
    ResetLogbookState();
    ASSERT_EQ(LoadLog(), 0);
    EXPECT_EQ(Logbook.Count, 2);
    EXPECT_EQ(Logbook.Records[1].Status, 1);
}

// The closing entry in a child, with the commit writer on or off. The child
// ends normally, is killed at once after the entry, or is killed from here
// once it has returned from the entry and one of the files holds its new
// contents. What a killed child leaves is each file whole: its contents
// before the closing entry or after it, never a part.
class BlockInKill : public LogEntries {
protected:
    enum Ending { Exit, KillAtOnce, KillWhenPlaced };

    // The order matters: the file numbers in the kill table and in the failure messages are
    // indexes into this list (0 logbook, 1 backup, 2 END record).
    std::vector<std::string> Paths() const {
        return {LogFile, BackupFile, "C:\\FSX\\Skyhollow\\Backup\\Demo_Flt_123_END.log"};
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (const std::string& p : Paths()) out.push_back(ReadText(p));
        return out;
    }
    void Put(const std::vector<std::string>& files) const {
        const std::vector<std::string> paths = Paths();
        for (size_t i = 0; i < paths.size(); ++i) {
            std::error_code ec;
            // The error code overload is used because a file may not be there yet, and that is no
            // failure here.
            std::filesystem::remove(Host(paths[i]), ec);
            // Empty contents stand for a file that did not exist, so it is left absent and not
            // created with no bytes.
            if (!files[i].empty()) std::ofstream(Host(paths[i]), std::ios::binary) << files[i];
        }
    }
    // For KillWhenPlaced: the kill waits for file `file` to read as `want`
    // (the deadline only keeps a writer that never places it from hanging
    // the run).
    int CloseInChild(bool writer, Ending ending, int file = 0, const std::string& want = {}) {
        int ready[2];
        if (::pipe(ready) != 0) return -1;
        // The child works on a copy of the parent's memory. The parent's flight stays open, so
        // each call closes the same flight from the same starting point.
        const pid_t child = ::fork();
        if (child < 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return -1;
        }
        if (child == 0) {
            ::close(ready[0]);
            // Set in the child after the fork, so the parent's own setting does not change.
            win::UseCommitWriter(writer);
            OpenFlight.Minutes = 47;
            std::strcpy(OpenFlight.Code, "--");
            WriteFlightEnd("TAGI() Writelog(0)");
            if (ending == Exit) std::exit(0);   // the exit waits for the writer
            // SIGKILL cannot be caught, so no exit handler runs and commits not yet on disk are
            // lost with the process.
            if (ending == KillAtOnce) ::raise(SIGKILL);
            const char handed = 1;
            // The byte tells the parent that WriteFlightEnd has returned. The child then waits in
            // pause() so that it ends by the parent's signal and not by itself.
            if (::write(ready[1], &handed, 1) != 1) ::_exit(1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        if (ending == KillWhenPlaced) {
            char handed = 0;
            // The parent has closed its write end by now, so if the child dies before it sends the
            // byte, read returns 0 and the wait below is skipped instead of hanging.
            bool placed = ::read(ready[0], &handed, 1) == 1;
            const std::string path = Paths()[static_cast<size_t>(file)];
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (placed && ReadText(path) != want) {
                if (std::chrono::steady_clock::now() > deadline) placed = false;
                ::usleep(200);
            }
            EXPECT_TRUE(placed) << "file " << file << " never took its new contents";
            ::kill(child, SIGKILL);
        }
        ::close(ready[0]);
        // The child is reaped in all three endings, and the raw status goes back so that the
        // caller can tell a normal exit from a kill.
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }
};

TEST_F(BlockInKill, AProgramKilledRightAfterBlockInFindsLogbookBackupAndEndRecordWhole) {
    SetRecords({Closed(7, "KBOI")});
    ASSERT_EQ(WriteLogBin(0), 0);
    Flight(123, "KPDX", 0);
    WriteFlightBegin("Transit");
    const std::vector<std::string> before = Files();

    // What the closing entry writes, without the writer.
    ASSERT_TRUE(WIFEXITED(CloseInChild(false, Exit)));
    // These contents are the reference for the later runs, which works because the closing entry
    // writes the same bytes each time.
    const std::vector<std::string> after = Files();
    // If a file did not change, the before-or-after check below would prove nothing for it.
    for (int i = 0; i < 3; ++i) ASSERT_NE(after[i], before[i]) << "file " << i;

    // With the writer and a normal end: the same files.
    Put(before);
    ASSERT_TRUE(WIFEXITED(CloseInChild(true, Exit)));
    EXPECT_EQ(Files(), after);

    // Killed at once, mostly with the commits still in the writer's hands;
    // then killed as each file is placed, while the ones after it are
    // still on their way.
    struct Kill {
        Ending ending;
        int file;
    };
    // CloseInChild ignores the file number for KillAtOnce. That case is repeated because where the
    // kill falls depends on timing; the others take the backup, the logbook and the END record in
    // turn.
    const Kill kills[] = {{KillAtOnce, 0}, {KillAtOnce, 0}, {KillAtOnce, 0},
                          {KillWhenPlaced, 1}, {KillWhenPlaced, 0}, {KillWhenPlaced, 2}};
    for (const Kill& k : kills) {
        // Puts back the state after departure, as the child before may have replaced some of the
        // files.
        Put(before);
        ASSERT_TRUE(WIFSIGNALED(CloseInChild(true, k.ending, k.file, after[static_cast<size_t>(k.file)])));
        const std::vector<std::string> got = Files();
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(got[i] == before[i] || got[i] == after[i])
                << "file " << i << " after kill " << k.ending << "/" << k.file;
    }
    // What the last one left reads as a logbook.
    ResetLogbookState();
    EXPECT_EQ(LoadLog(), 0);
}

// The next segment is taken from the closed records with the same number and destination: 0 for
// the first flight, 1 once that flight has been closed.
TEST_F(LogEntries, SegmentsNumberRepeatedFlightsToOneDestination) {
    Flight(500, "KPDX", NFS(500, "KPDX"));
    EXPECT_EQ(OpenFlight.Seq, 0);
    WriteFlightBegin("Transit");
    EXPECT_EQ(NFS(500, "KPDX"), 0) << "an open record does not take a segment";
    WriteFlightEnd("TAGI() Writelog(0)");

    Flight(500, "KPDX", NFS(500, "KPDX"));
    EXPECT_EQ(OpenFlight.Seq, 1);
    WriteFlightBegin("Transit");
    WriteFlightEnd("TAGI() Writelog(0)");
    ASSERT_EQ(Logbook.Count, 2);
    EXPECT_EQ(Logbook.Records[1].Seq, 1);
    EXPECT_EQ(Logbook.Records[0].Status, 1) << "the first flight stays closed";

    // NFS starts again at 0 for another destination, while NS looks at the flight number alone and
    // finds both segments of 500.
    EXPECT_EQ(NFS(500, "KBOI"), 0);
    EXPECT_EQ(NS(500), 2);
    EXPECT_EQ(NS(501), 0);
    // In this line LP is the number of records and TRV the value returned.
    EXPECT_TRUE(Logged("NFS() LP:2, TRV:0, fl:500, ds:KBOI"));
}

TEST_F(LogEntries, LofsFindsOnlyTheOpenRecordOfNumberDestinationAndSegment) {
    // The three records differ from the wanted one in one point at most: the first is closed, the
    // third is closed and goes elsewhere. A search that ignored the status would return 0 instead
    // of 1.
    FlightRecord open = Closed(9, "KPDX", 2);
    open.Status = 0;
    SetRecords({Closed(9, "KPDX", 2), open, Closed(9, "KBOI", 2)});
    EXPECT_EQ(LOFS(9, "KPDX", 2), 1);
    EXPECT_EQ(LOFS(9, "KPDX", 1), -1);
    EXPECT_EQ(LOFS(9, "KBOI", 2), -1);
    EXPECT_TRUE(Logged("LOFS(fN:9, dst:KPDX, fS:2) = TRV:1 - LP:3"));
}

// The closing entry does not need an open record: when it finds none to rewrite, it adds a record
// that is closed from the start.
TEST_F(LogEntries, ClosingWithoutDepartureAppendsAClosedRecord) {
    Flight(77, "KPDX", 0);
    WriteFlightEnd("WCLABAF(3)");
    EXPECT_EQ(Logbook.Count, 1);
    EXPECT_EQ(Logbook.Records[0].Status, 1);
}

// Covers the values that change on the way from the working state into the record: cut texts,
// dropped signs, derived codes and corrected counts.
TEST_F(LogEntries, RecordTakesTheWorkingValuesByTheStorageRules) {
    Flight(88, "KPDX", 3);
    std::strcpy(CurrentFlight.Alternate, "KGEG");
    // This type has 17 characters, and the record keeps the first 15.
    std::strcpy(OpenFlight.ACType, "BOEING-737-800-WL");
    OpenFlight.ComplainerValue = 3;
    OpenFlight.HoldoverState = 2;
    OpenFlight.CabinEmergencyCode = 4;
    OpenFlight.CabinResponse = 1;    // a diversion, whatever the emergency sequence reached
    OpenFlight.EmergencyState = 5;
    // The record holds the revisions less the go-arounds and the excused ones: 5 - 1 - (1 + 1) =
    // 2.
    OpenFlight.EteRevisions = 5;
    OpenFlight.GoArounds = 1;
    OpenFlight.ExcusedCounts[0] = 1;
    OpenFlight.ExcusedCounts[2] = 1;
    OpenFlight.FuelBurn = -2500;
    OpenFlight.Carried[1] = 0x7EADBEEF;
    std::strcpy(OpenFlight.NextLegs[0], "KSFO");
    // With this option the record stores the OUT year negative, which marks its times as zulu:
    // 2022 becomes -2022.
    Options.OpenFlightZuluTimes = 1;
    // A slot must be cleared before it is filled, or bytes of the record that was there before
    // would be saved with the new one.
    Logbook.Records[0].Reserved99 = 0xAA;  // stale bytes of a slot used before

    ASSERT_EQ(CopyToRecord(0), 0);
    const FlightRecord& r = Logbook.Records[0];
    EXPECT_STREQ(r.ACType, "BOEING-737-800-");
    EXPECT_STREQ(r.ALT, "KGEG");
    EXPECT_EQ(r.ComplainerCode, 13);
    EXPECT_EQ(r.IcingState, 3);
    EXPECT_EQ(r.CabinEvent, 3);
    EXPECT_EQ(r.EmergencyState, 1);
    EXPECT_EQ(r.ETERev, 2);
    EXPECT_EQ(r.FuelBurn, 2500);
    EXPECT_EQ(r.OutYear, -2022);
    EXPECT_EQ(r.Carried[1], 0x7EADBEEF);
    EXPECT_STREQ(r.NextLegs[0], "KSFO");
    EXPECT_EQ(r.Version[0], 1);
    EXPECT_EQ(r.Version[1], 8);
    EXPECT_EQ(r.Version[2], 3);
    EXPECT_EQ(r.Reserved99, 0);

    // Without an emergency code there is no cabin event, even though CabinResponse is still 1.
    OpenFlight.CabinEmergencyCode = 0;
    // Now 2 - 1 - 2 gives -1, which is stored as 0. The second call rewrites the same slot, so r
    // still names the right record.
    OpenFlight.EteRevisions = 2;
    ASSERT_EQ(CopyToRecord(1), 0);
    EXPECT_EQ(r.CabinEvent, 0);
    EXPECT_EQ(r.ETERev, 0) << "never below 0";
}

TEST_F(LogEntries, ContractFieldsFollowTheContractFlag) {
    Flight(1, "KPDX", 0);
    // Msid[0] is the contract number and decides for the rest: while it is 0, the stage of 2 in
    // Msid[2] is not copied.
    Profile.Msid[0] = 0;
    Profile.Msid[1] = 4;
    Profile.Msid[2] = 2;
    WriteFlightBegin("Transit");
    EXPECT_EQ(Logbook.Records[0].ContractNo, 0);
    EXPECT_EQ(Logbook.Records[0].ContractStageNo, 0) << "no contract number, no stage";

    Flight(2, "KPDX", 0);
    Profile.Msid[0] = 31;
    WriteFlightBegin("Transit");
    EXPECT_EQ(Logbook.Records[1].ContractNo, 31);
    EXPECT_EQ(Logbook.Records[1].ContractSeq, 4);
    EXPECT_EQ(Logbook.Records[1].ContractStageNo, 2);
    // The count goes by the departure airport and the contract number. Both flights left KSEA but
    // one carries contract 31, and KPDX is merely their destination. Open records are counted as
    // well.
    EXPECT_EQ(CountMissionRecords("KSEA", 31), 1);
    EXPECT_EQ(CountMissionRecords("KPDX", 31), 0);
}

// A full logbook gives -1 and an error in the log. No older record makes room, so the first one
// must still be flight 1.
TEST_F(LogEntries, AFullLogbookRefusesTheNewEntry) {
    Logbook.Count = LogbookMax;
    for (int i = 0; i < LogbookMax; ++i) Logbook.Records[i] = Closed(1 + i, "KPDX");
    Flight(99999, "KBOI", 0);
    EXPECT_EQ(CopyToRecord(1), -1);
    EXPECT_EQ(Logbook.Count, LogbookMax);
    EXPECT_EQ(Logbook.Records[0].Logno, 1);
    EXPECT_TRUE(Logged("ERROR: Logbook full (4096 records); flight 99999 not recorded"));
}

// A local time in minutes after midnight and the result expected for it.
struct Window {
    int localMinutes;
    int expected;
};

TEST_F(LogEntries, CommitMinutesAgainstTheReportWindow) {
    SetRecords({Closed(1, "KPDX")});
    Logbook.Records[0].OutDay = 62;
    // The window for this value runs from 10:45 to 11:45, both ends included. The result is the
    // distance to the nearer end, negative when too early: 10:30 gives -15, 11:50 gives 5.
    OpenFlight.CommitTime = 1200;
    const Window cases[] = {{10 * 60 + 30, -15}, {11 * 60, 0}, {10 * 60 + 45, 0}, {11 * 60 + 45, 0},
                            {11 * 60 + 50, 5}};
    for (const Window& c : cases) {
        // The extra 30 seconds check that the time is cut to whole minutes; otherwise the results
        // at the ends of the window could shift.
        SetStandInVar("(E:LOCAL TIME,seconds)", c.localMinutes * 60 + 30);
        EXPECT_EQ(CommitMinutes(0), c.expected) << c.localMinutes;
    }
    // A zulu flight counts in zulu time (14:05 now), and a later out day
    // puts now on the day before.
    Logbook.Records[0].OutYear = -2022;
    // Zulu now is 845 minutes after midnight and the window closes at 705, so the result is 140.
    EXPECT_EQ(CommitMinutes(0), 14 * 60 + 5 - (11 * 60 + 45));
    Logbook.Records[0].OutDay = 63;
    // The out day is one later, so now counts as 845 - 1440 = -595. The window opens at 645, which
    // makes it 1240 minutes too early.
    EXPECT_EQ(CommitMinutes(0), 14 * 60 + 5 - 1440 - (10 * 60 + 45));
    // A negative commit time means there is no window to keep, so the result is 0 whatever the
    // clock says.
    OpenFlight.CommitTime = -1;
    EXPECT_EQ(CommitMinutes(0), 0);
}

TEST_F(LogEntries, DropHoursRuleOnStaleOpenRecords) {
    // Now is day 62 14:05; DROPHOURS is 12.
    FlightRecord stale = Closed(40, "KPDX");
    stale.Status = 0;
    // OUT on day 61 at 01:00 is 37 hours and 5 minutes before now, well over the 12 allowed. The
    // recent record below, at 10:00 today, is about 4 hours old.
    stale.OutDay = 61;
    stale.OutHour = 1;
    FlightRecord recent = stale;
    recent.Logno = 41;
    recent.OutDay = 62;
    recent.OutHour = 10;
    FlightRecord otherPilot = stale;
    otherPilot.Logno = 42;
    otherPilot.PilotNo = 3;
    // A second stale record of the same pilot shows the difference between the modes: mode 1 drops
    // both, mode 2 cancels the first one found.
    FlightRecord stale2 = stale;
    stale2.Logno = 43;
    WriteText(LogFile, BinaryLog({stale, recent, otherPilot, stale2}));

    ASSERT_EQ(LoadLog(), 0);
    ASSERT_EQ(Logbook.Count, 2) << "STRICTMODE 1 drops the current pilot's stale records";
    EXPECT_EQ(Logbook.Records[0].Logno, 41);
    EXPECT_EQ(Logbook.Records[1].Logno, 42);
    EXPECT_EQ(MessageQueue.count, 0);

    Airline.StrictMode = 2;
    // The file still holds all four records, since mode 1 dropped the two in memory and left the
    // file as it was.
    ResetLogbookState();
    ASSERT_EQ(LoadLog(), 0);
    ASSERT_EQ(Logbook.Count, 4);
    const FlightRecord& cancelled = Logbook.Records[0];
    EXPECT_EQ(cancelled.Status, 1);
    // A cancelled record is closed with code CR, the current time as its IN time and no flight
    // minutes, so it adds no hours.
    EXPECT_STREQ(cancelled.Code, "CR");
    EXPECT_EQ(cancelled.InDay, 62);
    EXPECT_EQ(cancelled.InHour, 14);
    EXPECT_EQ(cancelled.Min, 5);
    EXPECT_EQ(cancelled.Minutes, 0);
    EXPECT_EQ(Logbook.Records[2].Status, 0) << "another pilot's record is never touched";
    EXPECT_EQ(Logbook.Records[3].Status, 0) << "one cancellation per run";
    ASSERT_EQ(MessageQueue.count, 1);
    EXPECT_STREQ(MessageQueue.entries[0].line1, "NOTE");
    EXPECT_STREQ(MessageQueue.entries[0].line2, "Flight 40 to KPDX CANCELED");
    // The hours shown are those above the limit, in whole hours: 37 - 12 = 25.
    EXPECT_STREQ(MessageQueue.entries[0].line3, "(25 hours over the 12 allowed)");
    EXPECT_EQ(PopupMessage.popupCode, 9999) << "the notice waits to be acknowledged";

    Airline.StrictMode = 0;
    // The notice flag is cleared so that the untouched record is due to mode 0 and not to a
    // cancellation already made.
    Logbook.DropNoticeShown = 0;
    ResetLogbookState();
    ASSERT_EQ(LoadLog(), 0);
    EXPECT_EQ(Logbook.Count, 4);
    EXPECT_EQ(Logbook.Records[0].Status, 0);
}

// The two stamps give about -115 and -655 minutes. Taken without their sign, or with the day
// ignored, a future OUT could look overdue and the flight would be lost.
TEST_F(LogEntries, AnOpenRecordWhoseOutLiesAheadOfTheClockIsNotStale) {
    // Now is day 62 14:05; DROPHOURS is 12. The clock stands before these
    // OUT stamps, so their minutes to now are below 1 and nothing happens.
    FlightRecord laterToday = Closed(50, "KPDX");
    laterToday.Status = 0;
    laterToday.OutDay = 62;
    laterToday.OutHour = 16;
    FlightRecord tomorrow = laterToday;
    tomorrow.Logno = 51;
    tomorrow.OutDay = 63;
    tomorrow.OutHour = 1;
    WriteText(LogFile, BinaryLog({laterToday, tomorrow}));

    ASSERT_EQ(LoadLog(), 0);
    EXPECT_EQ(Logbook.Count, 2) << "STRICTMODE 1 keeps both";

    Airline.StrictMode = 2;
    ResetLogbookState();
    ASSERT_EQ(LoadLog(), 0);
    ASSERT_EQ(Logbook.Count, 2);
    EXPECT_EQ(Logbook.Records[0].Status, 0);
    EXPECT_EQ(Logbook.Records[1].Status, 0);
    EXPECT_EQ(MessageQueue.count, 0);
}

struct Rating {
    int rating, engineType;
    int covers;
};

TEST_F(LogEntries, PilotRatingCoversAircraftKinds) {
    Pilots.Count = 1;
    Pilots.Pilots[0].Id = 0x10000 + CurrentPilot;  // only the low 16 bits name the pilot
    // Engine type 1 shows that a rating is not a simple rank: 7 does not cover it, while 8 and 15,
    // which have the bit of value 8, do.
    const Rating cases[] = {{1, 2, 1}, {1, 1, 0}, {2, 2, 1}, {3, 0, 0}, {4, 5, 1}, {7, 1, 0},
                            {15, 1, 1}, {8, 1, 1}};
    for (const Rating& c : cases) {
        Pilots.Pilots[0].Rating = c.rating;
        Aircraft.EngineType = c.engineType;
        EXPECT_EQ(RatingCoversAircraft(), c.covers) << "rating " << c.rating << " type " << c.engineType;
    }
}

TEST_F(LogEntries, CheckRideCarriesOverFromTheLogbook) {
    // A check ride is set up before any flight: the loaded aircraft decides.
    std::strcpy(Aircraft.Type, "B738");
    OpenFlight.ACType[0] = '\0';
    FlightRecord practice = Closed(1, "KSEA");  // a local check flight
    // The value packs two things: 8, 16 and 32 mark the three exercises, and what is left below 8
    // is the number of landings, here 2. So exercises 0 and 2 are done.
    practice.Check = 0x08 | 0x20 | 2;
    FlightRecord crashed = Closed(2, "KSEA");
    crashed.Check = 1;
    std::strcpy(crashed.Code, "XX");
    FlightRecord otherType = Closed(3, "KPDX");
    std::strcpy(otherType.ACType, "C172");
    SetRecords({practice, crashed, otherType});

    CheckRide.CheckMode = 2;
    CheckAircraftDamage();
    EXPECT_EQ(CheckRide.CheckFinished, 0);
    // Landings is taken from the crashed record, which holds 1, and not added to the 2 of the
    // practice flight. The exercises of the practice flight still count, although the later record
    // has none.
    EXPECT_EQ(CheckRide.Landings, 1) << "the last matching record counts";
    EXPECT_EQ(CheckRide.Exercise[0], 1);
    EXPECT_EQ(CheckRide.Exercise[1], 0);
    EXPECT_EQ(CheckRide.Exercise[2], 1);
    EXPECT_EQ(CheckRide.Wrecked, 1);

    Aircraft.GearKind = 2;
    CheckAircraftDamage();
    EXPECT_EQ(CheckRide.Wrecked, 0) << "no crash on floats";

    // 63 has all three exercise bits and 7 landings, which is enough to finish the ride.
    Logbook.Records[1].Check = 63;
    CheckAircraftDamage();
    EXPECT_EQ(CheckRide.CheckFinished, 1);

    // A long type is stored cut to the record's field and still matches.
    std::strcpy(Aircraft.Type, "BOEING-737-800-WL");
    practice.Check = 4;
    std::strcpy(practice.ACType, "BOEING-737-800-");
    SetRecords({practice});
    CheckAircraftDamage();
    EXPECT_EQ(CheckRide.Landings, 4);

    // Without a check ride in progress the call reports it as finished. The flag is cleared first
    // so that the 1 must come from this call.
    CheckRide.CheckMode = 0;
    CheckRide.CheckFinished = 0;
    CheckAircraftDamage();
    EXPECT_EQ(CheckRide.CheckFinished, 1);
}

} // namespace
