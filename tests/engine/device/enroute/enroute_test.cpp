// The Flight Menu's block, speed and stage lines, the Request Delay page,
// and where Flight Complete goes next.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/strings.h"
#include "engine/device/actions.h"
#include "engine/device/device_env.h"
#include "engine/device/enroute.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/monitor/career.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/parking.h"
#include "engine/state/profile.h"
#include "engine/state/watch.h"
#include "engine/state/worldinputs.h"
#include "engine/groundops/ramp.h"
#include "engine/monitor/crew.h"
#include "engine/simlink/getters.h"
#include "engine/state/aircraft.h"
#include "engine/state/departure.h"
#include "engine/state/dumpstate.h"
#include "engine/state/dispatch.h"
#include "engine/state/airportconditions.h"
#include "engine/state/planning.h"
#include "engine/world/vprofile.h"
#include "engine/state/parking.h"
#include "engine/state/ramp.h"
#include "engine/state/rules.h"

namespace {

// Sets up a flight from KSEA to KPDX, out at 14:00Z with 60 minutes planned, airborne in stage 4.
// Tests change the shared globals, draw a page with Show, and read the result through Row, Item,
// the key map and the log. Drawing is not passive: it can record state such as a fuel stop, or
// move on to another page. The other fixtures in these tests build on this one, so a change to its
// SetUp reaches them too.
class EnRouteTest : public DeviceEnv {
protected:
    void SetUp() override {
        DeviceEnv::SetUp();
        ClearStandInVars();
        ResetLogbookState();
        ResetCareerState();
        std::memset(&Monitor, 0, sizeof Monitor);
        Pages.DeviceOn = 1;
        std::strcpy(CurrentFlight.Departure, "KSEA");
        std::strcpy(CurrentFlight.Destination, "KPDX");
        // Emptied first, because Add appends: KSEA takes slot 0 and KPDX slot 1.
        AirportTable.Count = 0;
        Add("KSEA", 47.4436, -122.3016);
        Add("KPDX", 45.5905, -122.5930);
        CurrentFlight.DepartureIndex = CurrentFlight.DestinationIndex = -1;
        std::strcpy(Monitor.OutText, "03-JUN-24 14:00Z");
        Monitor.PlannedBlockMinutes = 60;
        LinkInputs.Stage = LinkInputs.ActualStage = 4;
        LinkInputs.AirPhase = 2;
    }
    void TearDown() override {
        // Simulator values set by a test would otherwise carry over into whichever test runs next.
        ClearStandInVars();
        DeviceEnv::TearDown();
    }
    static void Add(const char* icao, double lat, double lon) {
        const int i = AirportTable.Count++;
        std::strcpy(AirportTable.Icao[i], icao);
        AirportTable.Lat[i] = lat;
        AirportTable.Lon[i] = lon;
    }
    // Rendering may itself change the page, as the crash and de-icing tests rely on, so PageId
    // need not equal the argument afterwards.
    static void Show(int page) {
        SetPage(page);
        RenderPage();
    }
    // Returns the first item on the row whose text begins with the prefix, or null. It points into
    // DisplayList, so fetch it again after each Show instead of keeping it.
    static const DisplayItem* Item(int row, const std::string& prefix) {
        for (int i = 0; i < DisplayList.count; ++i) {
            const DisplayItem& it = DisplayList.items[i];
            if (it.row == row && std::string(it.text).rfind(prefix, 0) == 0) return &it;
        }
        return nullptr;
    }
    static void Taxi(double knots) {
        Monitor.OnGround = 1;
        LinkInputs.GroundSpeed = knots;
        // -1 means on no runway, and 0 is already a valid index. The speed colours below apply off
        // the runways.
        Phase.RunwayIndex = -1;
    }
};

TEST_F(EnRouteTest, BlockTimeLineByTheMargin) {
    char text[64];
    int colour = -1;
    struct Case {
        int elapsed;
        const char* text;
        int colour;
    };
    // 60 scheduled minutes: late tolerance 5, early tolerance 10.
    for (const Case c : {Case{60, "Block Time 0:00 ", ColourWhite}, Case{65, "Block Time 0:05-", ColourWhite},
                         Case{66, "Block Time 0:06-", ColourRed}, Case{40, "Block Time 0:20 ", ColourGreen},
                         Case{50, "Block Time 0:10 ", ColourWhite}}) {
        Monitor.FlightMinutes = c.elapsed;
        int late = 0, early = 0;
        // The margin is planned minus elapsed: 65 minutes gives -5, still within the late
        // tolerance and white, while 66 gives -6 and red. 40 minutes gives 20, beyond the early
        // tolerance of 10 and green, while exactly 10 early stays white.
        const int r = GetBlockMargins(60, c.elapsed, &late, &early);
        // The remainder of a negative number is negative in C++, so the digits are taken from the
        // absolute value and the minus sign is added at the end.
        const int a = r < 0 ? -r : r;
        std::snprintf(text, sizeof text, "Block Time %d:%02d%s", a / 60, a % 60, r < 0 ? "-" : " ");
        EXPECT_STREQ(text, c.text);
        colour = r >= 0 ? (r > early ? ColourGreen : ColourWhite) : (-r <= late ? ColourWhite : ColourRed);
        EXPECT_EQ(colour, c.colour) << c.text;
    }
    // The page itself, at R = 0.
    Monitor.PlannedBlockMinutes = 0;
    // FlightMinutes still holds 50 from the last case. With nothing planned the page shows 0:00 in
    // white and not 50 minutes late.
    Show(23);
    const DisplayItem* block = Item(4, "Block Time");
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block->text, "Block Time 0:00 ");
    EXPECT_EQ(block->colour, ColourWhite);
}

TEST_F(EnRouteTest, GroundSpeedColourOffTheRunways) {
    LinkInputs.Stage = LinkInputs.ActualStage = 3;
    struct Case {
        double knots;
        int colour;
    };
    for (const Case c : {Case{10, ColourGreen}, Case{18.5, ColourYellow}, Case{37.5, ColourRed}}) {
        Taxi(c.knots);
        Show(23);
        const DisplayItem* gs = Item(5, "Ground speed:");
        ASSERT_NE(gs, nullptr) << c.knots;
        EXPECT_EQ(gs->colour, c.colour) << c.knots;
    }
    // The speed is still 37.5, which was red a moment ago, so the green below comes from being on
    // a runway.
    Phase.RunwayIndex = 0;
    AirportTable.Count = 2;
    Show(23);
    const DisplayItem* gs = Item(5, "Ground speed:");
    ASSERT_NE(gs, nullptr);
    EXPECT_EQ(gs->colour, ColourGreen) << "on a runway";
}

TEST_F(EnRouteTest, StageTexts) {
    Monitor.OnGround = 1;
    LinkInputs.Stage = LinkInputs.ActualStage = 5;
    // About 1.4 degrees of latitude from the destination. In stage 5 the page tells a fuel stop
    // from an arrival by this distance.
    Monitor.AircraftLatitude = 47.0;   // far from KPDX
    Monitor.AircraftLongitude = -122.3;
    Show(23);
    EXPECT_EQ(Row(6), "Taxi to Fuel");
    Monitor.AircraftLatitude = 45.5905;
    Monitor.AircraftLongitude = -122.5930;
    OpenFlight.Type = 2;
    Show(23);
    EXPECT_EQ(Row(6), "Taxi to Gate");
    // The position is still the destination's, yet the text changes, so the landing roll takes
    // precedence over the taxi texts.
    LinkInputs.Alp = 2;
    Show(23);
    EXPECT_EQ(Row(6), "Rollout");
    LinkInputs.Alp = 0;
    LinkInputs.Stage = LinkInputs.ActualStage = -2;
    Show(23);
    EXPECT_EQ(Row(6), "Unknown!");
}

// During the landing roll away from the destination the stage reads
// "Rollout", and the fuel stop is still marked for the parking key.
TEST_F(EnRouteTest, TheLandingRollAtAFuelStopKeepsTheParkingKeyGrey) {
    Monitor.OnGround = 1;
    LinkInputs.Stage = LinkInputs.ActualStage = 5;
    LinkInputs.Alp = 2;
    Monitor.AircraftLatitude = 47.0;   // far from KPDX
    Monitor.AircraftLongitude = -122.3;
    Profile.RequireGate = 1;
    ParkingFileState = 1;
    // Cleared beforehand so that the 1 checked below must come from drawing the page.
    Requests.FuelStop = 0;
    Show(23);
    EXPECT_EQ(Row(6), "Rollout");
    EXPECT_EQ(Requests.FuelStop, 1);
    const DisplayItem* parking = Item(10, "<PARKING");
    ASSERT_NE(parking, nullptr);
    EXPECT_EQ(parking->colour, ColourGrey);
    // The grey label alone would not stop the key, so its action has to be unbound as well.
    EXPECT_EQ(Pages.LskActionMap.lsk[4], 0);
    // EnRouteTest::SetUp does not set the gate requirement or the parking file state, so they are
    // put back here for later tests.
    LinkInputs.Alp = 0;
    Profile.RequireGate = 0;
    ParkingFileState = 0;
}

TEST_F(EnRouteTest, RequestDelayTransmitsAndSchedulesTheReply) {
    Show(27);
    EXPECT_TRUE(Shows("Current: None Selected"));
    Pages.PageId = 27;
    // Choosing a reason only stores its code and redraws the page. Nothing is sent until EXEC,
    // which schedules the delayed reply and returns to the Flight Menu.
    PageAction(27, 2);
    EXPECT_STREQ(Requests.PendingCode, "DW");
    EXPECT_TRUE(Shows("Current: Weather"));
    PressFunctionKey(FkExec);
    EXPECT_EQ(DelayedReply.pending, 1);
    EXPECT_EQ(DelayedReply.action, 1);
    EXPECT_STREQ(DelayedReply.line1, "DELAY NOTIFICATION RECEIVED");
    EXPECT_EQ(Pages.PageId, 23);
}

class FlightCompleteTest : public EnRouteTest {
protected:
    void SetUp() override {
        EnRouteTest::SetUp();
        LinkInputs.Stage = LinkInputs.ActualStage = 7;
        Monitor.OnGround = 1;
        Monitor.Status = 1;
        Monitor.OutText[0] = '\0';
        // Pilot 7 and log number 101 match the records that Logged writes, which ties those
        // records to the current pilot and the open flight.
        Pilots.CurrentId = 7;
        OpenFlight.Logno = 101;
        OpenFlight.Arrival = -1;
    }
    // Logs a closed flight of the current pilot.
    static void Logged(const char* code, int minutes) {
        // Count may be negative before a logbook is loaded. Slot 0 is used then, and Count is
        // raised to 0 first so that the increment at the end gives 1 and not 0.
        FlightRecord& r = Logbook.Records[Logbook.Count < 0 ? 0 : Logbook.Count];
        if (Logbook.Count < 0) Logbook.Count = 0;
        r = FlightRecord{};
        r.Status = 1;
        r.PilotNo = 7;
        r.Logno = 101;
        r.Type = 2;
        std::strcpy(r.SRC, "KSEA");
        std::strcpy(r.DST, "KPDX");
        scpy(r.Code, sizeof r.Code, code);
        // Planned and flown time are the same, so a logged flight is neither early nor late.
        r.ETE = static_cast<int16_t>(minutes);
        r.Minutes = minutes;
        // With these landing and comfort values a flight scores 90. The level and next-leg tests
        // depend on that score, so changing a value here can break them.
        r.MinG = 9000;
        r.MaxG = 12000;
        r.LandSpeed = -150;
        r.ComplainerCode = 10;
        r.Arrival = -1;
        ++Logbook.Count;
    }
    static void Proceed() {
        Show(30);
        // Set again after drawing, since a page can move on by itself while it is rendered.
        Pages.PageId = 30;
        PageAction(30, 1);
    }
};

TEST_F(FlightCompleteTest, ALevelRiseOpensTheCongratulations) {
    Logged("--", 600);   // 10 hours at 90: level 1
    // The 600 minutes make 10 hours and level 1. Against 0 at departure that is a rise, which is
    // what opens page 49.
    Monitor.LevelAtDeparture = 0;
    Proceed();
    EXPECT_EQ(PilotTotals.Level, 1);
    EXPECT_EQ(Pages.PageId, 49);
    EXPECT_EQ(LinkInputs.Stage, 0);
    EXPECT_EQ(LinkInputs.ActualStage, 0);
}

TEST_F(FlightCompleteTest, NoRiseOrALastCancelOrCrashGoesToThePreflightMenu) {
    for (const char* code : {"--", "CP", "XX"}) {
        // Without this the records of the earlier cases would add to the hours and the last
        // flight's code.
        ResetLogbookState();
        Logged("--", 600);
        Logged(code, 60);
        // PROCEED leaves both stages at 0, so they are set back to 7 for the next case.
        LinkInputs.Stage = LinkInputs.ActualStage = 7;
        Monitor.OnGround = 1;
        Monitor.Status = 1;
        // For "--" the pilot already had level 1 at departure, so there is no rise. For CP and XX
        // the rise from 0 is there, and the last flight's code alone keeps the congratulations
        // away.
        Monitor.LevelAtDeparture = std::strcmp(code, "--") == 0 ? 1 : 0;
        Proceed();
        EXPECT_EQ(Pages.PageId, 10) << code;
    }
}

TEST_F(FlightCompleteTest, AFlightTheLogbookDidNotTakeIsNotCalledLogged) {
    Logged("--", 60);
    Show(30);
    EXPECT_TRUE(Shows("Flight 101 has been logged."));
    // The record is still in the table, so the failed write flag must decide the wording, not the
    // presence of the record. The second message then depends on whether RecordKeptAt holds a
    // path.
    Logbook.LastWriteFailed = 1;
    std::strcpy(Logbook.RecordKeptAt, "C:\\FSX\\Skyhollow\\Backup\\Demo_Flt_101_END.log");
    Show(30);
    EXPECT_FALSE(Shows("Flight 101 has been logged."));
    EXPECT_TRUE(Shows("Flight 101 was NOT logged."));
    EXPECT_TRUE(Shows("Record kept in the Backup folder"));
    Logbook.RecordKeptAt[0] = '\0';
    Show(30);
    EXPECT_TRUE(Shows("The record was not kept"));
}

TEST_F(FlightCompleteTest, AMultiLegFlightOffersTheNextLeg) {
    Logged("--", 60);
    std::strcpy(OpenFlight.NextLegs[0], "KBOI");
    Show(30);
    EXPECT_TRUE(Shows("NEXT LEG>"));
    EXPECT_FALSE(Shows("PROCEED>"));
    EXPECT_TRUE(Shows("FLIGHT CONTINUES TO KBOI"));
    EXPECT_TRUE(Shows("Flight Score: 90"));
    // Added before the key press, because the next waypoint takes its coordinates from the airport
    // table.
    Add("KBOI", 43.5644, -116.2228);
    Pages.PageId = 30;
    PageAction(30, 1);
    EXPECT_EQ(Monitor.ContinuingLeg, 1);
    EXPECT_EQ(Pages.PageId, 32);
    EXPECT_DOUBLE_EQ(Monitor.NextWaypointLatitude, 43.5644) << "the next leg's destination is flown to";
    EXPECT_DOUBLE_EQ(Monitor.NextWaypointLongitude, -116.2228);
}

} // namespace

namespace {

class ResumeTest : public EnRouteTest {
protected:
    // Leaves one record, flight 321, in slot 0 and returns that index, so it can be nested in the
    // ResumeFlight call. v0 and v1 are the version the record was booked with, such as 1 and 8.
    int Open(int v0, int v1, int special) {
        ResetLogbookState();
        Logbook.Count = 1;
        FlightRecord& r = Logbook.Records[0];
        r = FlightRecord{};
        r.Logno = 321;
        r.PilotNo = 7;
        std::strcpy(r.SRC, "KSEA");
        std::strcpy(r.DST, "KPDX");
        std::strcpy(r.Code, "--");
        r.Version[0] = static_cast<uint8_t>(v0);
        r.Version[1] = static_cast<uint8_t>(v1);
        // The resumed flight is the record's.
        r.Special = static_cast<decltype(r.Special)>(special);
        OpenFlight.Special = special;
        OpenFlight.Logno = 321;
        // Set before Leg, which copies the current flight into slot 0. A test that changes the
        // flight after Open must call Leg again, or the resume reads the old values.
        CurrentFlight.BlockTime = 55;   // preflight data at hand
        CurrentFlight.BlockFuel = 1;
        Leg();
        // Starts from 0 so that a test can see whether the resume entered stage 1.
        LinkInputs.Stage = LinkInputs.ActualStage = 0;
        return 0;
    }
    // The leg slot the resume reads the flight from.
    static void Leg() {
        std::strcpy(CurrentFlight.Departure, "KSEA");
        std::strcpy(CurrentFlight.Destination, "KPDX");
        CopyStateToLeg(0);
    }
};

TEST_F(ResumeTest, AnOtherVersionsRecordShowsTheNoticeWithoutKeys) {
    ResumeFlight(Open(1, 7, 0));
    EXPECT_EQ(Pages.PageId, 32);
    EXPECT_EQ(Resume.OtherVersion, 1);
    EXPECT_EQ(Resume.RecordIndex, 0);
    EXPECT_TRUE(Shows("Booked in Administrator 1.7"));
    EXPECT_TRUE(Shows("Not compatible with this 1.8 VEXU"));
    // The resume stops at the notice: with no key bound, the pilot cannot proceed with a record
    // from another version.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Pages.LskActionMap.lsk[i], 0) << i;
}

TEST_F(ResumeTest, StrictModeTwoEntersStageOneAndLessLeavesTheStages) {
    // Strict mode 1 resumes the flight but leaves both stages at 0. Mode 2 runs on the same kind
    // of record and moves both to 1.
    Airline.StrictMode = 1;
    ResumeFlight(Open(1, 8, 0));
    EXPECT_EQ(Pages.PageId, 32);
    EXPECT_EQ(LinkInputs.Stage, 0);
    EXPECT_TRUE(Shows("PROCEED>"));
    Airline.StrictMode = 2;
    ResumeFlight(Open(1, 8, 0));
    EXPECT_EQ(LinkInputs.Stage, 1);
    EXPECT_EQ(LinkInputs.ActualStage, 1);
}

TEST_F(ResumeTest, TheFlightPageOfAResumedFlightReturnsToResume) {
    ResumeFlight(Open(1, 8, 0));
    ASSERT_EQ(Pages.PageId, 32);
    // This mark is what sends the return key of page 13 back to 32.
    EXPECT_EQ(DeparturePages.ResumedFlight, 1);
    SetPage(13);
    RenderPage();
    D(19);
    EXPECT_EQ(Pages.PageId, 32) << "<RETURN goes back to the resumed flight, not to the offers";
}

TEST_F(ResumeTest, TheStartLineGivesTheTimeWithAColon) {
    SetStandInVar("(E:ZULU YEAR,number)", 2022);
    SetStandInVar("(E:ZULU DAY OF YEAR,number)", 62);
    // The simulator gives the time in seconds since midnight: 9 x 3600 + 5 x 60 = 32700 reads as
    // 09:05Z, with the leading zero kept.
    SetStandInVar("(E:ZULU TIME,number)", 9 * 3600 + 5 * 60);
    ResumeFlight(Open(1, 8, 0));
    EXPECT_NE(LogText().find("Flight 321-0 being started/resumed at 09:05Z. R=0"), std::string::npos) << LogText();
}

TEST_F(ResumeTest, AFerryRecordDropsTheNextLegs) {
    Open(1, 8, 8);
    // Written after Open and before the resume, so the empty string checked below shows that the
    // resume removed it. The same call turns Special 8 into 9.
    std::strcpy(OpenFlight.NextLegs[0], "KBOI");
    ResumeFlight(0);
    EXPECT_EQ(OpenFlight.Special, 9);
    EXPECT_EQ(Monitor.FerryFlight, 1);
    EXPECT_EQ(OpenFlight.NextLegs[0][0], '\0');
}

} // namespace

namespace {

TEST_F(FlightCompleteTest, ProceedOnArrivalNeverLogsTheClosedFlightTwice) {
    Logged("--", 60);                 // closed at block-in
    // Marks the record as already written. PROCEED must then leave the logbook at one entry while
    // still moving to stage 7 and asking for the unloading.
    Monitor.EndOfFlightWritten = 1;
    Monitor.InMinute = 5;
    std::strcpy(Monitor.OnText, "03-JUN-24 15:00Z");
    Show(29);
    Pages.PageId = 29;
    // Cleared so that the request checked at the end can only come from the key press.
    Boarding.UnloadRequested = 0;
    PageAction(29, 1);
    EXPECT_EQ(Logbook.Count, 1);
    EXPECT_EQ(Pages.PageId, 30);
    EXPECT_EQ(LinkInputs.ActualStage, 7);
    EXPECT_EQ(Boarding.UnloadRequested, 1) << "the staged unloading takes the passengers off";
}

} // namespace

namespace {

// Row 7 of the Flight Menu and what it shares with rows 3, 5, 8 and 11.
class FlightMenuRowsTest : public EnRouteTest {
protected:
    void SetUp() override {
        EnRouteTest::SetUp();
        ResetRampState();
        Crew = CrewFlightState{};
        DumpIn = DumpInputs{};
        DeparturePages.HoldoverSeconds = 0;
        Environment.AirframeIce = 0;
        Monitor.FlightMinutes = 5;
        // Highest valid index, so -1 is an empty table and 0 means one spot.
        ParkingTable.HighestIndex = -1;
        std::strcpy(ParkingTable.Icao, "KSEA");
    }
};

TEST_F(FlightMenuRowsTest, TheArrivalEstimateTellsEarlyFromLateAndOnTime) {
    LinkInputs.Stage = LinkInputs.ActualStage = 4;
    LinkInputs.AirPhase = 2;
    Monitor.OnGround = 0;
    Monitor.PlannedBlockMinutes = 300;   // tolerances: 16 late, 46 early
    Show(23);
    // 300 planned minus 5 flown leaves 295 minutes. An estimate of 295 would be exactly on
    // schedule.
    const int left = 300 - Monitor.FlightMinutes;
    const struct {
        int ahead;   // scheduled minus elapsed minus the estimate
        const char* row;
    } cases[] = {{60, "14 MINS EARLY"}, {47, "1 MIN EARLY"}, {46, "ON-TIME"}, {0, "ON-TIME"},
                 {-16, "ON-TIME"},      {-17, "1 MIN LATE"}, {-20, "4 MINS LATE"}};
    for (const auto& c : cases) {
        // For 60 ahead the estimate is 235, and the row shows what lies beyond the tolerance: 60 -
        // 46 = 14 early. For -20 it shows 20 - 16 = 4 late. The limits themselves, 46 and -16,
        // still read on time, and a single minute drops the plural S.
        Requests.EteMinutes = left - c.ahead;
        Show(23);
        EXPECT_EQ(Row(7), c.row) << c.ahead;
    }
}

TEST_F(FlightMenuRowsTest, VSpeedsBeforeTakeOffAndFlapsWithVRefInTheDescent) {
    LinkInputs.Stage = LinkInputs.ActualStage = 3;
    Monitor.OnGround = 1;
    Crew.V1 = 131;
    Crew.VR = 136;
    Crew.V2 = 142;
    Crew.CallFlap = 5;
    Show(23);
    EXPECT_EQ(Row(7), "Flaps 5 V1=131 VR=136 V2=142");
    // In the descent the line needs the flaps out.
    LinkInputs.Stage = LinkInputs.ActualStage = 4;
    LinkInputs.AirPhase = 3;
    Monitor.OnGround = 0;
    Crew.VRef = 128;
    SetStandInVar("(A:TRAILING EDGE FLAPS LEFT ANGLE,percent)", 0);
    // 60 - 5 = 55 minutes to go, so the estimate reads ON-TIME and can be told apart from the
    // flaps line.
    Requests.EteMinutes = Monitor.PlannedBlockMinutes - Monitor.FlightMinutes;   // due on schedule
    Show(23);
    EXPECT_EQ(Row(7), "ON-TIME") << "flaps up: the arrival estimate";
    SetStandInVar("(A:TRAILING EDGE FLAPS LEFT ANGLE,percent)", 15);
    Show(23);
    EXPECT_EQ(Row(7), "Flaps 15 VRef=128");
}

TEST_F(FlightMenuRowsTest, CabinServiceAndHoldoverTakeRowSeven) {
    DumpIn.CabinService.Status = 2;
    char expected[64] = "";
    // The expected text comes from the same function the page uses, so this checks placement and
    // colour, not wording. The ASSERT matters: an empty text would also match an empty row.
    GetServiceStatus(expected, sizeof expected);
    ASSERT_NE(expected[0], '\0');
    Show(23);
    EXPECT_EQ(Row(7), expected);
    const DisplayItem* line = Item(7, expected);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->colour, ColourYellow) << "suspended";
    // Ends the suspended service, which would otherwise still claim row 7 in the holdover check.
    DumpIn.CabinService.Status = 0;
    // Holdover time on the taxi-out: row 3, and nothing on row 7.
    LinkInputs.Stage = LinkInputs.ActualStage = 3;
    Monitor.OnGround = 1;
    DeparturePages.HoldoverSeconds = 1;
    Icing.HoldoverMinutes = 20;
    Icing.HoldoverElapsed = 0;
    Show(23);
    EXPECT_EQ(Row(3), "HOT Remaining: 00:20");
    EXPECT_EQ(Row(7), "");
}

TEST_F(FlightMenuRowsTest, AfterLandingWithoutAGateTheInstructionsReplaceRevisionAndComms) {
    LinkInputs.Stage = LinkInputs.ActualStage = 5;
    Monitor.OnGround = 1;
    LinkInputs.GroundSpeed = 0;
    Monitor.AircraftLatitude = 45.5905;
    Monitor.AircraftLongitude = -122.5930;
    Profile.RequireGate = 0;
    // The instructions come in order: first the parking brake, then the engines. With the brake
    // off, the engine state is not asked about yet.
    SetStandInVar("(A:BRAKE PARKING POSITION,bool)", 0);
    Show(23);
    EXPECT_EQ(Row(7), "When Ready");
    EXPECT_EQ(Row(8), "Set Parking Brake");
    EXPECT_FALSE(Shows("<REVISE BLOCK"));
    EXPECT_FALSE(Shows("COMMS>"));
    // The text <REVISE BLOCK is gone, so its key must be dead as well.
    EXPECT_EQ(Pages.LskActionMap.lsk[3], 0);
    // Brake set, a jet still running.
    SetStandInVar("(A:BRAKE PARKING POSITION,bool)", 1);
    SimAircraft.SimEngineType = 1;
    InterfaceState.ENGINES = 1;   // engine 1 runs
    Show(23);
    EXPECT_EQ(Row(8), "Shut Down All Engines");
    // The engine still runs and the brake is still set. Changing the type alone brings the normal
    // row 8 back.
    SimAircraft.SimEngineType = 0;
    Show(23);
    EXPECT_EQ(Row(8), "<REVISE BLOCK|COMMS>") << "a piston aircraft is not told to shut down";
    EXPECT_TRUE(Shows("COMMS>"));
}

TEST_F(FlightMenuRowsTest, WithRequiredGatesTheNearestSpotIsNamedWithBearingAndDistance) {
    LinkInputs.Stage = LinkInputs.ActualStage = 5;
    Monitor.OnGround = 1;
    LinkInputs.GroundSpeed = 12;
    Profile.RequireGate = 1;
    ParkingFileState = 1;
    std::strcpy(ParkingTable.Icao, "KPDX");
    ParkingTable.HighestIndex = 0;
    ParkingSpot& s = ParkingTable.Spots[0];
    s = ParkingSpot{};
    s.Number = 12;
    s.Kind = 10;   // GATE
    s.Radius = 20;
    s.Latitude = 45.5905;
    s.Longitude = -122.5930;
    // 0.009 degrees of latitude is about 1000 m, far outside the spot's 20 m radius, so the row
    // includes bearing and distance.
    Monitor.AircraftLatitude = 45.5905 - 0.009;   // about 1000 m south
    Monitor.AircraftLongitude = -122.5930;
    Airline.AssignGates = 0;
    Show(23);
    const std::string row = Row(7);
    EXPECT_EQ(row.rfind("Nearest: GATE 12 (", 0), 0u) << row;
    EXPECT_NE(row.find("M)"), std::string::npos) << row;
    // Inside the spot's radius and stopped: the last instruction on row 8.
    Monitor.AircraftLatitude = 45.5905;
    LinkInputs.GroundSpeed = 0;
    SetStandInVar("(A:BRAKE PARKING POSITION,bool)", 0);
    Show(23);
    EXPECT_EQ(Row(7), "Nearest: GATE 12");
    EXPECT_EQ(Row(8), "Set Parking Brake");
}

TEST_F(FlightMenuRowsTest, RemoteDeIcingLeadsToThePadAndOpensTheDeIcingPageThere) {
    LinkInputs.Stage = LinkInputs.ActualStage = 3;
    Monitor.OnGround = 1;
    Environment.AirframeIce = 500;
    Icing.RemoteDeIce = 1;
    Aircraft.SizeClass = 2;
    // The facility table carries its own airport code, which here matches the departure airport.
    std::strcpy(DdfTable.Icao, "KSEA");
    DdfTable.Count = 1;
    DdfFacility& f = DdfTable.Facilities[0];
    f = DdfFacility{};
    f.Latitude = 47.4436;
    f.Longitude = -122.3016;
    f.Size = 999;
    std::strcpy(f.Name, "DEICE PAD 1");
    // Due south of the pad on the same longitude, which makes the bearing 0 and the distance about
    // 1000 m.
    Monitor.AircraftLatitude = 47.4436 - 0.009;
    Monitor.AircraftLongitude = -122.3016;
    Show(23);
    EXPECT_EQ(Row(5), "Taxi to Best Deicing Facility");
    EXPECT_EQ(Row(6), "DEICE PAD 1");
    char where[32];
    // Built from the bearing and distance that drawing the page has just computed, so it checks
    // the format. The two checks after it test the numbers themselves.
    std::snprintf(where, sizeof where, " (%3.1f/%dM)", static_cast<double>(DeIcing.PadBearing), DeIcing.PadDistance);
    EXPECT_EQ(Row(7), where);
    EXPECT_NEAR(DeIcing.PadDistance, 1000, 20);
    EXPECT_EQ(DeIcing.PadBearing, 0) << "north to the pad";
    Monitor.AircraftLatitude = 47.4436;
    // Nothing is pressed here: drawing the menu at the pad opens page 70.
    Show(23);
    EXPECT_EQ(Pages.PageId, 70);
}

TEST_F(FlightMenuRowsTest, TheCaptainAwayLineShowsMinutesAndTheWatchedSpeed) {
    Monitor.BlockOutRecorded = 1;
    Monitor.BlockOutStamp = ZuluStamp{2024, 155, 12, 50};   // 90 minutes before 14:20Z
    SetStandInVar("(E:ZULU YEAR,number)", 2024);
    SetStandInVar("(E:ZULU DAY OF YEAR,number)", 155);
    SetStandInVar("(E:ZULU TIME,number)", 14 * 3600 + 20 * 60);
    // The unattended-flight guard armed at minute 60 over 440 kt.
    Guard.IBB = 59;
    Guard.ReferenceGroundSpeed = 440;
    Show(23);
    EXPECT_EQ(Row(11), "Captain Away: 30 m (440 kt)");
    Show(26);
    EXPECT_EQ(Row(11), "Captain Away: 30 m (440 kt)");
    Guard.IBB = 0;
    Show(23);
    EXPECT_EQ(Row(11).find("Captain Away"), std::string::npos);
}

} // namespace

namespace {

// Sets up a descent-free cruise at 300 kt with metric distance and speed but weights in pounds,
// for the rows of page 26. The numbers are chosen around limits, such as 61000 lb against a
// maximum landing weight of 60000, so a test can flip a colour by changing one value.
class ProgressRowsTest : public EnRouteTest {
protected:
    void SetUp() override {
        EnRouteTest::SetUp();
        DumpIn = DumpInputs{};
        Crew = CrewFlightState{};
        // These four choose the display units. With them the page shows KM, LB, LB for the fuel,
        // and KH, and the expected rows below depend on it.
        Profile.Distance = 0;
        Profile.Weight = 1;
        Profile.Liquid = 3;
        Profile.Speed = 0;
        Monitor.OnGround = 0;
        Monitor.AircraftLatitude = 47.0;
        Monitor.AircraftLongitude = -122.4;
        LinkInputs.GroundSpeed = 300;
        Requests.DistanceToGo = 95;
        Requests.EnduranceDistance = 600;
        Monitor.FuelGallons = 1000;
        // Fuel weight per gallon in tenths of a pound: 1000 gallons x 6.7 = 6700 LB.
        Monitor.FuelWeight10 = 67;
        SetStandInVar("(A:TOTAL WEIGHT,pounds)", 61000);
        Plane.PlaneMaxLandingWeight = 60000;
        Phase.DestinationTransitionLevel = 18000;
        FlightRules.ApproachCleared = FlightRules.FastFlight = 0;
        OpenFlight.PAX = 0;
        OpenFlight.Special = 0;
    }
    static std::string Dump() {
        std::string s;
        for (int r = 2; r <= 12; ++r) s += std::to_string(r) + ":" + Row(r) + "\n";
        return s;
    }
};

TEST_F(ProgressRowsTest, DistanceWeightRangeAndFuelBesideTheirLabels) {
    Show(26);
    // The 95 nm to go become 95 x 1.852 = 176 km, while Dist is measured from the aircraft's
    // position to the airport. In the same way 300 kt gives 556 and a range of 600 nm gives 1111.
    EXPECT_EQ(Row(5), "Dist  : 156KM|Rem   :    176KM");
    EXPECT_EQ(Row(6), "        18000FT|TA    :|Gross :  61000LB");
    EXPECT_EQ(Item(6, "Gross")->colour, ColourWhite) << "above the maximum landing weight";
    EXPECT_EQ(Row(7), "Gndsp : 556KH|Range :   1111KM");
    EXPECT_EQ(Item(7, "Range")->colour, ColourGreen);
    EXPECT_EQ(Row(8), "Turb  : None|Fuel  :   6700LB");
    // Not enough range for the distance to go: both white.
    Requests.EnduranceDistance = 80;
    Show(26);
    EXPECT_EQ(Item(7, "Gndsp")->colour, ColourWhite);
    EXPECT_EQ(Item(7, "Range")->colour, ColourWhite);
    // On the ground there is no range.
    Monitor.OnGround = 1;
    Show(26);
    EXPECT_EQ(Row(7), "Gndsp : 556KH|Range : N/A     ");
}

TEST_F(ProgressRowsTest, TransitionAltitudeUntilCruiseThenTheLevelColouredByTheAltimeter) {
    // Reaching cruise switches the row from the transition altitude in feet to the transition
    // level, so 18000 becomes FL180.
    Phase.CruiseReached = 1;
    Monitor.IndicatedAltitude = 25000;
    InterfaceState.ALTIMETER = 1020;   // hPa, not yet set to standard
    Show(26);
    EXPECT_EQ(Row(6).rfind("        FL180|TL    :", 0), 0u) << Row(6);
    EXPECT_EQ(Item(6, "        FL180")->colour, ColourRed);
    // 1000 ft above the level, inside the 2000 ft band where the reminder to change the altimeter
    // turns from red to yellow.
    Monitor.IndicatedAltitude = 19000;
    Show(26);
    EXPECT_EQ(Item(6, "        FL180")->colour, ColourYellow) << "within 2000 ft";
    InterfaceState.ALTIMETER = 1013;
    Show(26);
    EXPECT_EQ(Item(6, "        FL180")->colour, ColourGreen) << "set to standard";
    // Moved off standard again, so the green below can come only from the approach clearance.
    InterfaceState.ALTIMETER = 1020;
    FlightRules.ApproachCleared = 1;
    Show(26);
    EXPECT_EQ(Item(6, "        FL180")->colour, ColourGreen) << "cleared for the approach";
    // Below the level in the descent the altitude form returns.
    Monitor.IndicatedAltitude = 12000;
    Show(26);
    EXPECT_EQ(Row(6).rfind("        18000FT|TA    :", 0), 0u) << Row(6);
    // Without the transition reminder the row is free, and the payload takes its place.
    Options.DisableStd = 1;
    OpenFlight.Payload = 12000;
    Show(26);
    EXPECT_EQ(Row(6).rfind("Payld :", 0), 0u) << Row(6);
}

TEST_F(ProgressRowsTest, FlagsTextAndTheLastServiceOrVSpeedsOnRowEleven) {
    OpenFlight.PAX = 120;
    Show(26);
    EXPECT_EQ(Row(9), "120 PAX");
    // Cruising with the service done: the last service, cyan.
    Plane.PlaneAttendants = 2;
    Monitor.Altitude = 30000;
    Monitor.PaxServiceAltitude = 10000;
    char last[64] = "";
    // These inputs are set before GetLastService is called, so the text it returns is the one the
    // page should draw. The ASSERT keeps an empty text from matching an empty row.
    DumpIn.CabinService.Completed = 1;
    DumpIn.CabinService.Nsc = 25;
    Plan.PaxCount = 120;
    GetLastService(last, sizeof last);
    ASSERT_NE(last[0], '\0');
    Show(26);
    EXPECT_EQ(Row(11), last);
    EXPECT_EQ(Item(11, last)->colour, ColourCyan);
    // The text stays and the colour alone changes, from cyan to grey, when service is prohibited.
    DumpIn.CabinService.Prohibit = 1;
    Show(26);
    EXPECT_EQ(Item(11, last)->colour, ColourGrey);
    // Descending with the flaps out: the VRef line in white.
    LinkInputs.AirPhase = 3;
    Crew.VRef = 128;
    SetStandInVar("(A:TRAILING EDGE FLAPS LEFT ANGLE,percent)", 10);
    Show(26);
    EXPECT_EQ(Row(11), "Flaps 10 VRef=128");
    EXPECT_EQ(Item(11, "Flaps")->colour, ColourWhite);
}

TEST_F(ProgressRowsTest, FastFlightColoursTheTurbulence) {
    FlightRules.FastFlight = 1;
    struct Case {
        int level, colour;
    };
    for (const Case c : {Case{0, ColourCyan}, Case{2, ColourWhite}, Case{4, ColourYellow}}) {
        // The same item at three levels: 0 is cyan, 2 white and 4 yellow.
        DumpIn.TurbulenceLevel = c.level;
        Show(26);
        EXPECT_EQ(Item(8, "Turb")->colour, c.colour) << c.level;
    }
}

} // namespace

namespace {

TEST_F(FlightCompleteTest, ArrivalGuidesToTheNearestGateUntilThere) {
    Logged("--", 60);
    Monitor.EndOfFlightWritten = 1;
    Monitor.InMinute = 5;
    std::strcpy(Monitor.OnText, "03-JUN-24 15:00Z");
    LinkInputs.Stage = LinkInputs.ActualStage = 6;
    Profile.RequireGate = 1;
    Requests.ParkingWaived = 0;
    // -1 means no gate is assigned, so the page has to look for the nearest one.
    OpenFlight.GateNumber = OpenFlight.GateName = -1;
    OpenFlight.Type = 2;
    std::strcpy(ParkingTable.Icao, "KPDX");
    ParkingTable.HighestIndex = 0;
    ParkingSpot& s = ParkingTable.Spots[0];
    s = ParkingSpot{};
    s.Number = 7;
    s.Kind = 10;
    s.Radius = 25;
    s.Latitude = 45.5905;
    s.Longitude = -122.5930;
    // 0.0045 degrees of latitude is about 500 m. The limit for this spot is twice its radius, 50
    // m, so the guidance is on and PROCEED is withheld.
    Monitor.AircraftLatitude = 45.5905 - 0.0045;   // about 500 m away
    Monitor.AircraftLongitude = -122.5930;
    Show(29);
    EXPECT_EQ(Row(7), "Taxi to Nearest Gate:");
    char expected[48];
    // The distance is read after drawing, since the page computes it. The tolerance check that
    // follows keeps the value itself honest.
    std::snprintf(expected, sizeof expected, "GATE 7 (25/%dM)", CurrentSpot.Distance);
    EXPECT_EQ(Row(8), expected);
    EXPECT_NEAR(CurrentSpot.Distance, 500, 10);
    EXPECT_FALSE(Shows("PROCEED>"));
    EXPECT_EQ(Pages.LskActionMap.lsk[11], 0);
    // A waived requirement or a cargo flight with an optional ramp: no guidance.
    Requests.ParkingWaived = 1;
    Show(29);
    EXPECT_EQ(Row(7), "");
    Requests.ParkingWaived = 0;
    // Type 1 with an optional ramp needs no spot. The waiver is withdrawn first, so this exception
    // is tested alone, and the type goes back to 2 before the distance check.
    OpenFlight.Type = 1;
    Airline.RampOptional = 1;
    Show(29);
    EXPECT_EQ(Row(7), "");
    OpenFlight.Type = 2;
    // Within twice the spot's radius the guidance ends.
    Monitor.AircraftLatitude = 45.5905;
    Show(29);
    EXPECT_EQ(Row(7), "");
}

// A helicopter where there is no parking lands where it is: the page asks
// the pilot to confirm the spot, as without a gate requirement.
TEST_F(FlightCompleteTest, HelicopterWithoutParkingEntriesIsAskedToConfirmTheSpot) {
    Logged("--", 60);
    Monitor.EndOfFlightWritten = 1;
    Monitor.InMinute = 5;
    std::strcpy(Monitor.OnText, "03-JUN-24 15:00Z");
    LinkInputs.Stage = LinkInputs.ActualStage = 6;
    LinkInputs.GroundSpeed = 0;
    Profile.RequireGate = 1;
    Requests.ParkingWaived = 0;
    OpenFlight.GateNumber = OpenFlight.GateName = -1;
    OpenFlight.Type = 2;
    Aircraft.Helicopter = 1;
    SimAircraft.SimEngineType = 1;
    std::strcpy(ParkingTable.Icao, "KPDX");
    // Both tables are empty, parking and helipads alike. With a required gate and nowhere to find
    // one, the page would otherwise have nothing to guide to.
    ParkingTable.HighestIndex = -1;
    HelipadTable.HighestIndex = -1;
    Show(29);
    EXPECT_EQ(Row(6), "If this is your intended");
    EXPECT_EQ(Row(7), "parking location, please");
    EXPECT_NE(Row(9), "");
    EXPECT_EQ(Profile.RequireGate, 1) << "the pilot's setting stays";
    // The aircraft type is shared state that the SetUp methods here do not reset.
    Aircraft.Helicopter = 0;
}

TEST_F(FlightCompleteTest, ArrivalAutoCommitsWhenTheGroundServiceDeboards) {
    Logged("--", 60);
    Monitor.EndOfFlightWritten = 1;
    Monitor.InMinute = 5;
    std::strcpy(Monitor.OnText, "03-JUN-24 15:00Z");
    Profile.RequireGate = 0;
    // This state of the ground service commits the page while it is drawn. No key is pressed, yet
    // the page becomes 30 and the stage 7.
    InterfaceState.Ground.DEBOARDING = 5;
    Show(29);
    EXPECT_NE(LogText().find("Auto-committing F29"), std::string::npos);
    EXPECT_EQ(Pages.PageId, 30);
    EXPECT_EQ(LinkInputs.ActualStage, 7);
    InterfaceState.Ground = GroundServiceState{};
}

TEST_F(FlightCompleteTest, PassengersStillAboardWaitForTheExits) {
    Logged("--", 60);
    OpenFlight.PAX = 100;
    Requests.DeboardingStarted = 1;
    // 100 booked minus 40 already off leaves the 60 shown on row 6.
    Boarding.Unloaded = 40;   // off by the staged unloading
    Getters.ORVO_AnyExitOpen = 0;
    LinkInputs.Inop.EXITS_INOP = 0;
    Airline.CrewDoExits = 0;
    Show(30);
    EXPECT_EQ(Row(6), "Passengers Onboard: 60");
    EXPECT_EQ(Row(7), "Open Exit(s) to Proceed");
    EXPECT_FALSE(Shows("PROCEED>"));
    // PROCEED is hidden and its action disabled, so neither the key nor a direct call gets past
    // the closed exits.
    EXPECT_EQ(Pages.ActionEnable[1], 0);
    Airline.CrewDoExits = 1;
    // With crew-operated exits that can be controlled, the wording changes from an order to the
    // pilot into an announcement. PROCEED still waits for an exit to open.
    Exits.ORVO_PaxExitControllable = Exits.ORVO_CargoExitControllable = 3;
    Show(30);
    EXPECT_EQ(Row(7), "Crew Will Open Exit(s)");
    // An exit open: PROCEED, enabled; the music key only while music plays.
    Getters.ORVO_AnyExitOpen = 1;
    Monitor.MusicPlaying = 0;
    Show(30);
    EXPECT_EQ(Row(7), "");
    EXPECT_TRUE(Shows("PROCEED>"));
    EXPECT_EQ(Pages.ActionEnable[1], 1);
    EXPECT_EQ(Pages.ActionEnable[4], 0);
    // Action 4 is bound to line key 10 while music plays and is disabled when it stops.
    Monitor.MusicPlaying = 1;
    Show(30);
    EXPECT_EQ(Pages.LskActionMap.lsk[10], 4);
    EXPECT_EQ(Pages.ActionEnable[4], 1);
    Getters.ORVO_AnyExitOpen = 0;
    Monitor.MusicPlaying = 0;
}

} // namespace

namespace {

TEST_F(ResumeTest, ThePageShowsContractScheduleServiceAndGroundServices) {
    Open(1, 8, 0);
    FlightRecord& r = Logbook.Records[0];
    r.ContractNo = 12;
    r.ContractSeq = 3;
    r.ContractStageNo = 2;
    Plan.PaxCount = 80;   // the booked passengers
    r.Type = 2;
    r.Service = 2;
    OpenFlight.Type = 2;
    OpenFlight.Service = 2;
    CurrentFlight.DepartureTime = 1405;
    CurrentFlight.ArrivalTime = 1510;
    // Open already copied the leg once, before these times were set, so the copy is renewed here.
    Leg();
    std::strcpy(CurrentAirport.Icao, "KSEA");
    // The schedule belongs to this airport, and it matches the current one so that the times are
    // shown.
    std::strcpy(Resume.ScheduleAirport, "KSEA");
    std::strcpy(Monitor.GroundServiceName, "GSX");
    // A state of 1 reads as available and 2 as unavailable. The two services differ on purpose, so
    // a mixed-up row would fail.
    InterfaceState.Ground.DEBOARDING = 1;
    InterfaceState.Ground.REFUELING = 2;
    ResumeFlight(0);
    EXPECT_EQ(Row(4), "Contract 12-3 Stage 2");
    EXPECT_EQ(Row(5), "Starting Flt 321 to KPDX");
    EXPECT_EQ(Row(7), "MEAL SERVICE REQD");
    EXPECT_EQ(Row(9), "GSX Deboarding Available");
    EXPECT_EQ(Row(11), "GSX Refueling Unavailable");
    EXPECT_EQ(Row(6), "SCHED DEPT 14:05L ARRV 15:10L");
    // A departure time alone.
    Open(1, 8, 0);
    // Times are hours and minutes in one number: 905 is 09:05, and the page adds the leading zero.
    // An arrival of -1 means none, which selects the shorter line.
    CurrentFlight.DepartureTime = 905;
    CurrentFlight.ArrivalTime = -1;
    Leg();
    ResumeFlight(0);
    EXPECT_EQ(Row(6), "Scheduled 09:05L");
    InterfaceState.Ground = GroundServiceState{};
    Monitor.GroundServiceName[0] = '\0';
}

TEST_F(ResumeTest, ResumingTakesTheBookedValuesOfThePreflightData) {
    Open(1, 8, 0);
    Plan.PaxCount = 96;
    Plan.PlannedPayload = 21000;
    Plan.PlannedFuel = 9000;
    CurrentFlight.DepartureTime = 1405;
    CurrentFlight.ArrivalTime = 1510;
    Leg();
    Preflight.GateNumber = 14;
    Preflight.GateArea = 10;
    Preflight.TripFuel = 5000;
    FlightPlan.Path[0] = '\0';
    ResumeFlight(0);
    // The 55 minutes come from the block time that Open puts into the current flight. The planned
    // block takes the same value, and the block time line is later measured against it.
    EXPECT_EQ(OpenFlight.ETE, 55);
    EXPECT_EQ(Monitor.PlannedBlockMinutes, 55);
    EXPECT_EQ(OpenFlight.PAX, 96);
    EXPECT_EQ(OpenFlight.Payload, 21000);
    EXPECT_EQ(Monitor.PlannedFuel, 9000);
    EXPECT_EQ(OpenFlight.CommitTime, 1405);
    EXPECT_EQ(OpenFlight.Arrival, 1510);
    EXPECT_EQ(OpenFlight.GateNumber, 14);
    EXPECT_EQ(OpenFlight.GateName, 10);
    EXPECT_EQ(CurrentFlight.TripFuel, 5000);
    EXPECT_NE(LogText().find("Flight scheduled departure 1405. Flight scheduled arrival 1510."), std::string::npos);
    // A plan taken over from the simulator keeps the plan file out.
    Open(1, 8, 0);
    std::strcpy(FlightPlan.Path, "C:\\Plans\\KSEAKPDX.pln");
    // The resume counts one more change, 2 + 1, and that is the (3) in the log line.
    FlightPlan.ChangedCount = 2;
    ResumeFlight(0);
    EXPECT_NE(LogText().find("PLN files can no longer be loaded. (3)"), std::string::npos);
    // Restored because a plan path left behind would change how a later resume treats the flight
    // plan.
    FlightPlan.Path[0] = '\0';
    FlightPlan.ChangedCount = -1;
}

TEST_F(ResumeTest, ProceedGoesToPassengerCountWithNoLoadUnlessCargo) {
    struct Case {
        int type, noLoad, page;
    };
    // Page 57 needs both a passenger flight and an aircraft without a load. Cargo (type 1) or a
    // normal load goes straight to page 13.
    for (const Case c : {Case{2, 1, 57}, Case{1, 1, 13}, Case{2, 0, 13}}) {
        ResumeFlight(Open(1, 8, 0));
        // Set after the resume, which takes the flight's values from the record and would
        // overwrite it.
        OpenFlight.Type = c.type;
        Plane.PlaneNoLoad = c.noLoad;
        Plane.PlanePaxSeats = 100;
        std::strcpy(Plane.PlaneModel, "B737");
        Pages.PageId = 32;
        PageAction(32, 1);
        EXPECT_EQ(Pages.PageId, c.page) << c.type << " " << c.noLoad;
        EXPECT_EQ(DeviceShell.PreviousPage, 32);
    }
    Plane.PlaneNoLoad = 0;
    // Type 3 has no manifest key.
    ResumeFlight(Open(1, 8, 0));
    OpenFlight.Type = 3;
    Show(32);
    EXPECT_FALSE(Shows("<MANIFEST"));
    EXPECT_EQ(Pages.LskActionMap.lsk[5], 0);
}

TEST_F(ResumeTest, AContinuingLegIsPreparedOnlyOnce) {
    ResumeFlight(Open(1, 8, 0));
    Monitor.ContinuingLeg = 1;
    Monitor.NextLegPrepared = 0;
    std::strcpy(OpenFlight.NextLegs[0], "KBOI");
    Show(32);
    EXPECT_EQ(Row(5), "Resuming Flt 321 to KBOI");
    Pages.PageId = 32;
    PageAction(32, 1);
    EXPECT_EQ(Monitor.NextLegPrepared, 1);
    EXPECT_NE(LogText().find("NF-L-NSFF-"), std::string::npos);
    // Goes back to page 32 without clearing NextLegPrepared, so the second key press meets a leg
    // that is already prepared.
    SetPage(32);
    PageAction(32, 1);
    const std::string log = LogText();
    // Searches again from one character after the first hit. No second hit means the preparation
    // ran once, although PROCEED was pressed twice.
    EXPECT_EQ(log.find("NSFF-", log.find("NSFF-") + 1), std::string::npos) << "not generated again";
    EXPECT_NE(log.find("ACARS 32: F1-NF-L-PNL-13-"), std::string::npos);
    Monitor.ContinuingLeg = 0;
}

} // namespace

namespace {

TEST_F(FlightMenuRowsTest, GearUpOnTheGroundIsACrashExceptOnFloats) {
    LinkInputs.Stage = LinkInputs.ActualStage = 5;
    Monitor.OnGround = 1;
    LinkInputs.RETRACTGEAR = LinkInputs.RetractableGear = 1;
    SetStandInVar("(A:IS GEAR RETRACTABLE,bool)", 1);
    SetStandInVar("(A:GEAR RIGHT POSITION,percent over 100)", 0);
    SetStandInVar("(A:GEAR LEFT POSITION,percent over 100)", 0);
    SetStandInVar("(A:GEAR CENTER POSITION,percent over 100)", 0);
    // Confirms that the values above really read as gear up. Without it, the float plane check
    // could pass just because the gear counted as down.
    ASSERT_EQ(GearUp(), 1);
    Plane.PlaneFloats = 1;
    Show(23);
    EXPECT_EQ(Pages.PageId, 23) << "a float plane sits on its floats";
    Plane.PlaneFloats = 0;
    Show(23);
    EXPECT_EQ(Pages.PageId, 74);
    EXPECT_STREQ(OpenFlight.Code, "XX");
}

TEST_F(ResumeTest, WithoutACruiseAltitudeThePageTakesThePlannedOne) {
    ResumeFlight(Open(1, 8, 0));
    // Zeroed after the resume, so the 24000 checked below must have been taken over while drawing
    // the page. 0 stands for no altitude chosen.
    Monitor.CruiseAltitude = 0;
    CurrentFlight.CruiseAltitude = 24000;
    Show(32);
    EXPECT_EQ(Monitor.CruiseAltitude, 24000);
}

} // namespace

namespace {

TEST_F(FlightCompleteTest, AnEmergencyOrDiversionLandingArmsTheApplause) {
    Logged("--", 60);
    Monitor.EndOfFlightWritten = 1;
    Monitor.InMinute = 5;
    std::strcpy(Monitor.OnText, "03-JUN-24 15:00Z");
    struct Case {
        int emergency, diversion, played, page;
    };
    // An emergency or a diversion alone arms the applause. In the third case it has already been
    // played, so it must not be armed a second time.
    for (const Case c : {Case{1, 0, 0, 10}, Case{0, 1, 0, 10}, Case{1, 0, 1, 10}}) {
        // An earlier case leaves this at 1, which would hide a missing assignment in the next one.
        WeatherHolds.ApplausePending = 0;
        WeatherHolds.ApplausePlayed = c.played;
        DeviceShell.EmergencyDeclared = c.emergency;
        Requests.DiversionLanding = c.diversion;
        SetPage(29);
        PageAction(29, 1);
        EXPECT_EQ(WeatherHolds.ApplausePending, c.played ? 0 : 1) << c.emergency << c.diversion << c.played;
        EXPECT_EQ(Pages.PageId, c.page);
    }
    // The declared emergency and the applause flags are shared, so they are cleared for the tests
    // that follow.
    DeviceShell.EmergencyDeclared = 0;
    Requests.DiversionLanding = 0;
    WeatherHolds = WeatherHoldsState{};
}

} // namespace
