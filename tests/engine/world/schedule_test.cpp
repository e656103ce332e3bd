// The schedule file, the schedule walk, flight numbers and the destination
// estimate.
#include "planning_fixture.h"

#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/profile.h"
#include "engine/world/airports.h"
#include "engine/world/schedule.h"

namespace {

// Drives the schedule code from a text file to a flight offer. A test writes FLIGHT and EXPAND
// lines with UseSchedule, puts the aircraft at a row of the airport table with StandAt, then asks
// GF for the next flight. GF answers with the destination's index in the airport table, or a
// negative number, and leaves the details in CurrentFlight. It walks on from Schedule.Cursor, so a
// test that wants the walk to start over sets the cursor back to 0.
class ScheduleTest : public PlanningFixture {
protected:
    void SetUp() override {
        PlanningFixture::SetUp();
        // The airline's name and the DEMO prefix of the file written by UseSchedule belong
        // together; change both or neither.
        std::strcpy(Profile.CurrentAirline, "Demo");
        // The rows lie one degree of latitude apart on one meridian, about 60 nm each. Their order
        // gives the indexes the tests use: KAAA is 0 and KDDD is 3.
        AddRow("KAAA", 40.0, -100.0);
        AddRow("KBBB", 41.0, -100.0);
        AddRow("KCCC", 42.0, -100.0);
        AddRow("KDDD", 43.0, -100.0);
    }
    // A failed ASSERT in this helper returns from the helper alone, so the calling test still runs
    // on with whatever was loaded.
    void UseSchedule(const std::string& text) const {
        WriteFile("SIM/Skyhollow/Airlines/DEMO_schedule.txt", text);
        ASSERT_EQ(LoadSchedule(), 1);
    }
};

TEST_F(ScheduleTest, FileReadsEntriesAndTheirExpandLines) {
    UseSchedule("FLIGHT=13,KAAA,KBBB,0,0930,135,KCCC,KDDD\n"
                "EXPAND=12,B737,1100,2\n"
                "EXPAND=13,B737,1100,2,1130,1230,3,1300,1400,4\n"
                "FLIGHT=14,KAAA,,0,0930,0\n"
                "FLIGHT=15,KBBB,KCCC,0,0000,0\n");
    ASSERT_EQ(Schedule.Count, 2);  // the line without a destination is dropped
    const ScheduleEntry& e = Schedule.Entries[0];
    EXPECT_EQ(e.LegCount, 2);
    EXPECT_STREQ(e.Legs[1], "KDDD");
    EXPECT_EQ(e.Expanded, 1);  // from the line for 13, not 12
    EXPECT_STREQ(e.AircraftType, "B737");
    // After the type and the pair 1100,2 each onward leg takes three values. The second triple,
    // 1300,1400,4, is for KCCC to KDDD, hence 1300 at [1][0] and 4 at [1][2].
    EXPECT_EQ(e.LegTimes[1][0], 1300);
    EXPECT_EQ(e.LegTimes[1][2], 4);
    EXPECT_EQ(Schedule.HighestFlightNumber, 15);
    // The lookup also fills CurrentFlight, here with the time and code of the leg that ends at
    // KDDD, not with the 0930 of the FLIGHT line.
    EXPECT_EQ(FindScheduleLeg(13, "KDDD"), 0);
    EXPECT_EQ(CurrentFlight.DepartureTime, 1300);
    EXPECT_EQ(CurrentFlight.ServiceCode, 4);
    EXPECT_EQ(FindScheduleDep(15, ""), -1);
}

TEST_F(ScheduleTest, WeekdaysLimitTheOffer) {
    UseSchedule("FLIGHT=13,KAAA,KBBB,0,0930,135\n");
    StandAt(0);
    for (int day = 1; day <= 7; ++day) {
        // Without this the next day would go on behind the entry that was just offered and find
        // nothing.
        Schedule.Cursor = 0;
        const int r = GF("", 10, day);
        // The field 135 is a list of day digits, so days 1, 3 and 5 get KBBB (index 1) and the
        // others get -3. A field of 0, as in the other tests, sets no limit.
        if (day == 1 || day == 3 || day == 5)
            EXPECT_EQ(r, 1) << day;
        else
            EXPECT_EQ(r, -3) << day;
    }
    EXPECT_TRUE(Logged("GF() SchPtr:0 NotToday"));
}

TEST_F(ScheduleTest, ChainOffersTheNextLegFromWhereTheAircraftStands) {
    UseSchedule("FLIGHT=13,KAAA,KBBB,0,0930,0,KCCC,KDDD\nFLIGHT=14,KAAA,KBBB,0,0930,0\n");
    StandAt(2);  // KCCC
    ASSERT_EQ(GF("", 10, 1), 3);
    EXPECT_STREQ(CurrentFlight.Departure, "KCCC");
    EXPECT_STREQ(CurrentFlight.Destination, "KDDD");
    EXPECT_EQ(CurrentFlight.FlightNumber, 13);
    EXPECT_STREQ(CurrentFlight.RouteIcaos[0], "");

    // The first offer moved the walk past entry 13, which has to be met again from another
    // airport.
    Schedule.Cursor = 0;
    StandAt(1);  // KBBB: entry 13 goes on to KCCC, entry 14 ends here
    ASSERT_EQ(GF("", 10, 1), 2);
    // RouteIcaos holds what follows the offered destination: from KBBB the leg goes to KCCC, and
    // KDDD remains.
    EXPECT_STREQ(CurrentFlight.RouteIcaos[0], "KDDD");
    // The walk resumes at entry 14, index 1, which does not leave from KBBB, so the list ends
    // without an offer.
    EXPECT_EQ(GF("", 10, 1), -3);
    EXPECT_TRUE(Logged("GF() SchPtr:1 NotHere"));
}

TEST_F(ScheduleTest, AScheduledDestinationOutsideTheTableBringsItsNeighbours) {
    std::string cfg = AirportsHeader;
    cfg += "\n";
    // Steps of 0.2 degrees are about 12 nm, which puts KEEH some 36 nm from KEEE. The fourth row
    // gives the scan a last airport to lose, so KEEF and KEEG stay.
    for (const char* row : {"KEEE,44.0,-100.0", "KEEF,44.2,-100.0", "KEEG,44.4,-100.0", "KEEH,44.6,-100.0"})
        cfg += std::string(row) + ",0,9000,1,1,3,Field,0,9000,0,0,0,,18000,180,1,0,,0,United States,,,0,\n";
    WriteFile("SIM/Skyhollow/Config/airports.cfg", cfg);
    UseSchedule("FLIGHT=16,KAAA,KEEE,0,0930,0\n");
    StandAt(0);
    const int dst = GF("", 10, 1);
    // Must stop the test here, because a negative result would index in front of the table below.
    ASSERT_GE(dst, 0);
    EXPECT_STREQ(AirportTable.Icao[dst], "KEEE");
    // The airports within 100 nm of it were read as well (the last taken
    // drops out, as it does for every such scan).
    EXPECT_GE(FindIcaoLoad("KEEF", 0), 0);
    EXPECT_GE(FindIcaoLoad("KEEG", 0), 0);
}

TEST_F(ScheduleTest, MidnightDepartureWithoutArrivalHasNoTime) {
    UseSchedule("FLIGHT=15,KAAA,KBBB,0,0000,0\n");
    StandAt(0);
    ASSERT_EQ(GF("", 10, 2), 1);
    // With no EXPAND line to add times, 0000 is taken as no time given and not as midnight, which
    // would be 0.
    EXPECT_EQ(CurrentFlight.DepartureTime, -1);
}

TEST_F(ScheduleTest, FlightNumberWithNothingToGoOn) {
    // Repeated because the number may differ from call to call; each one has to stay within the
    // bounds.
    for (int k = 0; k < 50; ++k) {
        const int n = MakeFlightNumber();
        EXPECT_GE(n, 100);
        EXPECT_LE(n, 199 + Options.Flightgap - 1);
    }
    Logbook.Count = 1;
    Logbook.Records[0].Logno = 4000;
    // Once the logbook has a record, the new number must lie above its Logno.
    EXPECT_GT(MakeFlightNumber(), 4000);
}

TEST_F(ScheduleTest, NewDestinationEstimate) {
    AddRow("KNER", 40.02, -100.0);  // about 1 nm away
    // 0.02 degrees is about 1.2 nm, too near to be a destination: -2.
    EXPECT_EQ(NewDes(3, 0, 1, 30000, "KAAA", "KNER"), -2);
    // With 0 as the third argument a good pair returns 0, while the same pair with 1 returns a
    // positive estimate below. Distance and taxi time are filled in either way of asking for this
    // pair.
    EXPECT_EQ(NewDes(3, 0, 0, 30000, "KAAA", "KDDD"), 0);
    EXPECT_EQ(CurrentFlight.Distance, 179);  // whole nm, truncated
    EXPECT_EQ(CurrentFlight.TaxiMinutes, 24);  // default 12 at each end
    EXPECT_EQ(NewDes(3, 0, 1, 30000, "KAAA", "ZZZZ"), -1);
    EXPECT_GT(NewDes(3, 0, 1, 30000, "KAAA", "KDDD"), 0);
    // The call before had the same arguments and succeeded, so the missing climb rate alone causes
    // the -3.
    Aircraft.ClimbRate = 0;
    EXPECT_EQ(NewDes(3, 0, 1, 30000, "KAAA", "KDDD"), -3);
}

TEST_F(ScheduleTest, OpenFlightMustMatchItsStampAndDepartureWindow) {
    // An open record from KAAA stamped at OUT (zulu) day/hour:minute, the
    // preflight's departure, the simulator's zulu and local clocks.
    struct Case {
        const char* what;
        // A negative year marks a flight whose departure is in zulu: -2022 with 1430 is held
        // against 14:10Z, as the local 7:10 would be far too early.
        int outYear, outDay, outHour, outMin;
        // Hours and minutes as one number, 800 for 08:00; -1 means none, and then even a stamp six
        // hours old is accepted.
        int departure;
        int zDay, zHour, zMin, localMinutes;
        int found;
        // The log says "Found 0" for rejected records too, so the text in brackets and the return
        // value are both checked.
        const char* line;
    } cases[] = {
        {"no departure", 2022, 64, 14, 0, -1, 64, 20, 0, 2 * 60, 0, "Found 0 (No SchedDept)"},
        {"inside window", 2022, 64, 14, 0, 800, 64, 14, 20, 7 * 60 + 20, 0, "Found 0 (SchedDept)"},
        {"stamp too old", 2022, 64, 14, 0, 800, 64, 14, 45, 7 * 60 + 20, -1,
         "Found 0 (SchedDept / Time mismatch) Log: 2022 64 14:0Z / Now: 2022 64 14:45Z"},
        {"stamp far ahead", 2022, 64, 14, 0, 800, 64, 11, 50, 7 * 60 + 20, -1,
         "Found 0 (SchedDept / Time mismatch) Log: 2022 64 14:0Z / Now: 2022 64 11:50Z"},
        {"local clock early", 2022, 64, 14, 0, 800, 64, 14, 0, 6 * 60 + 30, -1,
         "Found 0 (SchedDept Not Ready) - Now 390, Early 420, Late 470"},
        {"zulu flight", -2022, 64, 14, 0, 1430, 64, 14, 10, 7 * 60 + 10, 0, "Found 0 (SchedDept)"},
        {"stamp tomorrow", 2022, 65, 0, 10, 20, 64, 23, 50, 23 * 60 + 50, 0, "Found 0 (SchedDept)"},
    };
    Pilots.CurrentId = 7;
    // These set the window before departure: 800 is minute 480, so it runs from 480 - 60 = 420 to
    // 480 - 10 = 470. For "stamp tomorrow", 00:20 counts as minute 1460, the window is 1400 to
    // 1450, and 23:50 (1430) fits.
    Airline.ArrivalMin = 10;
    Airline.ArrivalMax = 60;
    StandAt(0);
    for (const auto& c : cases) {
        // The log grows over the cases, and several expect the same line; searching from this mark
        // keeps an earlier case from satisfying a later one.
        const size_t mark = LogText().size();
        ResetLogbookState();
        FlightRecord& r = Logbook.Records[0];
        r.Status = 0;
        r.PilotNo = 7;
        r.Logno = 55;
        r.Seq = 2;
        std::strcpy(r.SRC, "KAAA");
        std::strcpy(r.DST, "KBBB");
        std::strcpy(r.ACType, "B737");
        r.OutYear = static_cast<int16_t>(c.outYear);
        r.OutDay = static_cast<int16_t>(c.outDay);
        r.OutHour = static_cast<int16_t>(c.outHour);
        r.LogOutMin = static_cast<int16_t>(c.outMin);
        Logbook.Count = 1;
        ScriptedPreflightDeparture = c.departure;
        SetStandInVar("(E:ZULU YEAR,number)", 2022);
        SetStandInVar("(E:ZULU DAY OF YEAR,number)", c.zDay);
        SetStandInVar("(E:ZULU TIME,number)", c.zHour * 3600 + c.zMin * 60);
        // The odd 30 seconds must not alter the minute: 6:30 still logs as 390.
        SetStandInVar("(E:LOCAL TIME,seconds)", c.localMinutes * 60 + 30);
        // Minute 440 lies inside the 800 window, so "local clock early" would be found if this
        // clock were read.
        PlanIn.TimeOfDay = 7 * 60 + 20; // the device's clock is not the one asked
        CurrentFlight.FlightNumber = 0;
        EXPECT_EQ(FindOpenFlight(), c.found) << c.what;
        // An accepted record hands its Logno to the current flight; a rejected one must leave the
        // 0 set above.
        EXPECT_EQ(CurrentFlight.FlightNumber, c.found == 0 ? 55 : 0) << c.what;
        const std::string lines = LogText().substr(mark);
        EXPECT_NE(lines.find(c.line), std::string::npos) << c.what << "\n" << lines;
    }
    EXPECT_TRUE(Logged("Local time = 23:50. (23:50Z.)  DOYz = 64.  YEARz = 2022."));
}

} // namespace
