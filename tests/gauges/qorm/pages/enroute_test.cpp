// Flight Status and the reason pages.
#include <cstring>

#include "comm_pages_env.h"
#include "engine/state/airports.h"
#include "engine/state/parking.h"
#include "engine/state/commpages.h"
#include <cstdlib>
#include "engine/state/dumpstate.h"
#include "engine/state/timeinfo.h"
#include "engine/state/reports.h"
#include "engine/state/revisions.h"
#include "engine/state/watch.h"
#include "engine/state/simkind.h"
#include "engine/simlink/getters.h"
#include "engine/state/aircraft.h"
#include "engine/state/profile.h"
#include "engine/device/actions.h"
#include "engine/state/interface.h"
#include "engine/state/worldinputs.h"

namespace {

// The flight has reached stage 4 with 60 planned block minutes and no recorded block-out, and its
// position is exactly that of the destination. Tests move it to another stage or place with a few
// assignments before drawing.
class EnRoutePages : public CommPagesEnv {
  protected:
    void SetUp() override {
        CommPagesEnv::SetUp();
        std::strcpy(Monitor.OutText, "03-JUN-24 14:00Z");
        Monitor.PlannedBlockMinutes = 60;
        Monitor.OnGround = 1;
        LinkInputs.Stage = LinkInputs.ActualStage = 4;
        LinkInputs.AirPhase = 2;
        std::strcpy(CurrentAirport.Icao, "KPDX");
        OpenFlight.Type = 2;
        // The table is emptied first, so KSEA and KPDX are the only airports a search by position
        // can find.
        AirportTable.Count = 0;
        Add("KSEA", 47.4436, -122.3016);
        Add("KPDX", 45.5905, -122.5930);
        At(45.5905, -122.5930);
    }
    // Appends one airport at the next free index; the three arrays run in parallel, so all of them
    // are written at the same index.
    static void Add(const char* icao, double lat, double lon) {
        const int i = AirportTable.Count++;
        std::strcpy(AirportTable.Icao[i], icao);
        AirportTable.Lat[i] = lat;
        AirportTable.Lon[i] = lon;
    }
    static void At(double lat, double lon) {
        Monitor.AircraftLatitude = lat;
        Monitor.AircraftLongitude = lon;
    }
};

TEST_F(EnRoutePages, FlightStageNamesTheTaxiByWhereTheAircraftIs) {
    LinkInputs.Stage = LinkInputs.ActualStage = 5;
    // Taxiing at a place that is not the destination is read as a fuel stop. The same stage at
    // Portland gives the gate or the ramp.
    At(44.1246, -123.2119); // Eugene, on the way
    Render(23);
    const std::string items = Items();
    EXPECT_NE(items.find(" 6 "), std::string::npos);
    EXPECT_NE(Find("Flight Stage: Taxi to Fuel"), nullptr) << items;
    At(45.5905, -122.5930); // at Portland
    struct Case {
        int stage, phase, type;
        const char* text;
    };
    // At stage 5 the flight type decides between gate (2) and ramp (1), and at stage 4 the air
    // phase decides between descent (3) and en route. Stage -1 is parked, and a stage with no
    // name, such as 9, still has to give a text.
    for (const Case c :
         {Case{5, 0, 2, "Flight Stage: Taxi to Gate"}, Case{5, 0, 1, "Flight Stage: Taxi to Ramp"},
          Case{4, 3, 2, "Flight Stage: Descent"}, Case{4, 0, 2, "Flight Stage: Enroute"},
          Case{-1, 0, 2, "Flight Stage: Parked"}, Case{9, 0, 2, "Flight Stage: Unknown!"}}) {
        LinkInputs.Stage = LinkInputs.ActualStage = c.stage;
        LinkInputs.AirPhase = c.phase;
        OpenFlight.Type = c.type;
        Render(23);
        EXPECT_NE(Find(c.text), nullptr) << c.text << "\n" << Items();
    }
}

TEST_F(EnRoutePages, FlightStatusOnTheTaxiOut) {
    LinkInputs.Stage = LinkInputs.ActualStage = 3;
    Render(23);
    // With no block-out recorded, the whole planned hour is left. The lead text is 25 characters
    // long from column 7, so the time follows it directly in column 32.
    EXPECT_EQ(Items(), " 2  6 c0 Cascadia Flight 101 to KPDX\n"
                       " 4  7 c0  Remaining Block is   :  \n"
                       " 4 32 c0 1:00 \n"
                       " 6  4 c0 Flight Stage: Taxi for Departure\n"
                       " 9  2 c2 F1=Revise Block Time  F4=Communication\n"
                       "10  2 c2 F2=Select ALT\n"
                       "10 21 c2 F5=Emergency\n"
                       "11  2 c2 F3=Progress        F9=Save/Cancel\n");
    EXPECT_EQ(KeysOn(), "123459");
    EXPECT_EQ(qorm::PageRefreshFlag, 1);
}

TEST_F(EnRoutePages, AKeptMessageShowsForItsDrawingsOnly) {
    LinkInputs.Stage = LinkInputs.ActualStage = 3;
    std::strcpy(CommPages.MessageText, "SAVE SUCCESSFUL");
    // Each drawing uses up one count. The message therefore shows on drawings one and two, and on
    // the third the counter stays at 0 and does not go below it.
    CommPages.MessageCountdown = 2;
    for (int drawing = 1; drawing <= 3; ++drawing) {
        Render(23);
        const DisplayItem* line = Find("SAVE SUCCESSFUL");
        if (drawing <= 2) {
            ASSERT_NE(line, nullptr) << drawing;
            EXPECT_EQ(line->row, 7);
            EXPECT_EQ(line->colour, ColourWhite);
        } else {
            EXPECT_EQ(line, nullptr);
        }
    }
    EXPECT_EQ(CommPages.MessageCountdown, 0);
}

TEST_F(EnRoutePages, SaveOnTheCancelPageTellsHowTheSaveWentOnFlightStatus) {
    // The test does not demand that the save succeeds. It takes the result code from the log and
    // checks that the page tells the same outcome.
    Render(28);
    ASSERT_EQ(qorm::KeyEnableFlags[7], 1);
    D(7);
    EXPECT_EQ(Pages.PageId, 23);
    EXPECT_EQ(Count("ACARS 28: F7 save "), 1u);
    const std::string log = LogText();
    // The number starts right after the marker, so the conversion begins at that offset and stops
    // at the first character that is not a digit.
    const int r = std::atoi(log.c_str() + log.find("ACARS 28: F7 save ") + std::strlen("ACARS 28: F7 save "));
    // The codes are 1 for a full save, -3 for saved without a backup and -1 for not saved; any
    // other value counts as invalid data.
    const char* expected = r == 1 ? "SAVE SUCCESSFUL" : r == -3 ? "DATA SAVED - NO BACKUP"
                           : r == -1 ? "DATA NOT SAVED" : "DATA INVALID - NOT SAVED";
    const DisplayItem* line = Find(expected);
    ASSERT_NE(line, nullptr) << r << "\n" << Items();
    EXPECT_EQ(line->row, 7);
    // The flight goes on: nothing was cancelled.
    EXPECT_STREQ(Requests.PendingCode, "");
    EXPECT_EQ(DelayedReply.pending, 0);
}

TEST_F(EnRoutePages, AtTheAssignedSpotTheBrakeAdviceFollowsItsName) {
    LinkInputs.Stage = LinkInputs.ActualStage = 5;
    Profile.RequireGate = 1;
    std::strcpy(ParkingTable.Icao, "KPDX");
    ParkingTable.HighestIndex = 0;
    ParkingTable.Spots[0].Number = 5;
    ParkingTable.Spots[0].Kind = 10;
    ParkingTable.Spots[0].Radius = 20;
    ParkingTable.Spots[0].Latitude = 45.5905;
    ParkingTable.Spots[0].Longitude = -122.5930;
    // Number and name match Number and Kind of the only spot, and SetUp has put the aircraft on
    // the spot's very coordinates. Both are needed for the brake advice: the right gate and being
    // at it.
    OpenFlight.GateNumber = 5;
    OpenFlight.GateName = 10;
    Render(23);
    const DisplayItem* brake = Find("     >>> Set Parking Brake <<<      ");
    ASSERT_NE(brake, nullptr) << Items();
    EXPECT_EQ(brake->row, 8);
    EXPECT_EQ(brake->column, 2);
    ASSERT_TRUE(Contains("Assigned GATE")) << Items();
}

TEST_F(EnRoutePages, AGearUpLandingClosesTheFlightOnce) {
    std::strcpy(Airline.Name, "Cascadia Connect");
    std::strcpy(Profile.CurrentAirline, "Cascadia Connect");
    LinkInputs.Stage = LinkInputs.ActualStage = 5;
    // The gear state is set in the link inputs and in the simulated world, and GearUp is asserted
    // first, so that a failure further down is about the page and not about the setup.
    LinkInputs.RETRACTGEAR = LinkInputs.RetractableGear = 1;
    Sim("IS GEAR RETRACTABLE", 1, "bool");
    ASSERT_EQ(GearUp(), 1);
    // With floats the same raised gear is a normal landing and the page stays. Taking the floats
    // away is the only change before the flight is closed.
    Plane.PlaneFloats = 1;
    Render(23);
    EXPECT_EQ(Pages.PageId, 23) << "a float plane sits on its floats";
    Plane.PlaneFloats = 0;
    Render(23);
    // The page id goes to -1 and the record is closed with code XX and fault 999. The log counts
    // show that the reset and the write each happened a single time.
    EXPECT_EQ(Pages.PageId, -1);
    EXPECT_STREQ(OpenFlight.Code, "XX");
    EXPECT_EQ(OpenFlight.Fault, 999);
    EXPECT_EQ(Count("ACARS reset - 4"), 1u);
    EXPECT_EQ(Count("Writelog(0) Location 17"), 1u);
}

TEST_F(EnRoutePages, ArrivalEstimateAgainstTheTolerances) {
    struct Case {
        int spare, early, late;
        const char* text;
    };
    // The tolerance is taken off before the minutes are told: 9 spare minutes less 5 gives 4
    // early, and -7 with 5 allowed gives 2 late. Exactly 5 is still on time, and a difference of
    // one uses MIN instead of MINS.
    for (const Case c : {Case{9, 5, 5, "4 MINS EARLY"}, Case{6, 5, 5, "1 MIN EARLY"},
                         Case{5, 5, 5, "ON-TIME"}, Case{0, 5, 5, "ON-TIME"}, Case{-4, 5, 5, "ON-TIME"},
                         Case{-7, 5, 5, "2 MINS LATE"}, Case{-6, 5, 5, "1 MIN LATE"}}) {
        char text[40];
        ArrivalEstimateText(c.spare, c.early, c.late, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.spare;
    }
}

TEST_F(EnRoutePages, RemainingBlockColourByTheLateTolerance) {
    // 200 scheduled minutes: late tolerance 11, early 31.
    Monitor.PlannedBlockMinutes = 200;
    struct Case {
        int elapsed;
        const char* text;
        int colour;
    };
    // Of 200 minutes, 207 used is 7 over and within the tolerance of 11, so white; 212 is 12 over
    // and red. With time left, 100 minutes exceed the early tolerance of 31 and are green, while
    // 20 do not and are white. A minus sign after the time marks an overrun.
    for (const Case c : {Case{207, "0:07-", ColourWhite}, Case{212, "0:12-", ColourRed},
                         Case{100, "1:40 ", ColourGreen}, Case{180, "0:20 ", ColourWhite}}) {
        // At the gate the block minutes are the ones kept at block-in.
        Monitor.BlockOutRecorded = 1;
        LinkInputs.Stage = 6;
        Times.BlockMinutesStored = c.elapsed;
        char text[40];
        const int colour = RemainingBlockText(text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.elapsed;
        EXPECT_EQ(colour, c.colour) << c.elapsed;
    }
}

TEST_F(EnRoutePages, AReplyPendingReplacesTheStatusRow) {
    // A suspended cabin service would fill row 7 by itself, so the row has two claimants as soon
    // as a reply is pending. Counting the visible items shows that one replaced the other and was
    // not drawn over it.
    DumpIn.CabinService.Status = 2;
    DelayedReply.pending = 1;
    LinkInputs.Stage = LinkInputs.ActualStage = 3;
    Render(23);
    EXPECT_NE(Find("(Reply Pending)"), nullptr);
    int shown = 0;
    for (int i = 0; i < qorm::CommScreen.count; ++i)
        if (qorm::CommScreen.items[i].row == 7 && qorm::CommScreen.items[i].colour != ColourHidden) ++shown;
    EXPECT_EQ(shown, 1);
}

TEST_F(EnRoutePages, ReasonPagesNameTheChosenReason) {
    struct Case {
        int page;
        const char* code;
        const char* reason;
        const char* f4;
    };
    // A code counts only on a page that offers it. AW on page 27 therefore reads as no reason
    // selected, and F4 stays closed just as with an empty code.
    for (const Case c : {Case{25, "", "Current Reason: None Selected", nullptr},
                         Case{25, "AM", "Current Reason: Mechanical", "F4=Divert"},
                         Case{27, "DW", "Current Reason: Weather", "F4=Proceed"},
                         Case{27, "AW", "Current Reason: None Selected", nullptr},
                         Case{28, "CP", "Current Reason: Pilot Error", "F4=Proceed"}}) {
        std::strcpy(Requests.PendingCode, c.code);
        Render(c.page);
        EXPECT_NE(Find(c.reason), nullptr) << c.page << " " << c.code << "\n" << Items();
        // The F4 label and the enabled key are checked apart, so that neither can appear without
        // the other. F7 belongs to page 28 whatever the code is.
        EXPECT_EQ(Find("F4=Divert") != nullptr || Find("F4=Proceed") != nullptr, c.f4 != nullptr) << c.code;
        EXPECT_EQ(qorm::KeyEnableFlags[4], c.f4 ? 1 : 0) << c.page << " " << c.code;
        EXPECT_EQ(qorm::KeyEnableFlags[7], c.page == 28 ? 1 : 0);
    }
}

// Follows one choice from start to end: F4 is closed without a reason, opens with the first one,
// and a second choice replaces the first. Returning to Flight Status clears the code, so an
// abandoned choice does not linger.
TEST_F(EnRoutePages, DivertKeysChooseTheReason) {
    Requests.PendingCode[0] = '\0';
    Render(25);
    EXPECT_EQ(qorm::KeyEnableFlags[4], 0);
    D(2);
    EXPECT_STREQ(Requests.PendingCode, "AM");
    EXPECT_NE(Find("Current Reason: Mechanical"), nullptr);
    EXPECT_EQ(qorm::KeyEnableFlags[4], 1);
    D(3);
    EXPECT_NE(Find("Current Reason: Cabin Emergency"), nullptr);
    D(9);
    EXPECT_EQ(Pages.PageId, 23);
    EXPECT_STREQ(Requests.PendingCode, "");
}

TEST_F(EnRoutePages, TheDestinationWeatherAuthorisesAWeatherDiversion) {
    Airline.LandVisibility = 1600;
    Airline.LandMaxWind = 35;
    Airline.LandCeiling = 200;
    std::strcpy(Requests.PendingCode, "");
    Render(25);
    EXPECT_NE(Find("(No Wx Report for KPDX)"), nullptr);
    EXPECT_EQ(Find("(No Wx Report for KPDX)")->colour, ColourRed);
    // The report counts only once its station is the destination. These values are better than all
    // three limits, so a report is present but gives no ground for a diversion.
    std::strcpy(DestinationWeather.Station, "KPDX");
    DestinationWeather.VisibilityMetres = 9999;
    DestinationWeather.WindSpeed = 10;
    DestinationWeather.Ceiling = 5000;
    Render(25);
    EXPECT_NE(Find("(Weather Divert NOT Authorized)"), nullptr) << Items();
    EXPECT_EQ(Find("(Diversion NOT Authorized)"), nullptr);
    Render(27);
    EXPECT_NE(Find("(Weather Delay NOT Authorized)"), nullptr);
    // Visibility alone falls below its limit, 800 against 1600, while wind and ceiling stay good.
    // One failed limit is enough to authorise the diversion.
    DestinationWeather.VisibilityMetres = 800;
    Render(25);
    EXPECT_NE(Find("(Weather Divert Authorized)"), nullptr);
    // Off the airborne stage the weather is not judged.
    LinkInputs.Stage = LinkInputs.ActualStage = 5;
    Render(25);
    EXPECT_NE(Find("(Diversion NOT Authorized)"), nullptr);
    EXPECT_FALSE(Contains("Weather Divert"));
}

TEST_F(EnRoutePages, DebugModeTellsWhatARefusedWeatherReasonWasJudgedOn) {
    Airline.LandVisibility = 1600;
    Airline.LandMaxWind = 35;
    Airline.LandCeiling = 200;
    std::strcpy(DestinationWeather.Station, "KPDX");
    DestinationWeather.VisibilityMetres = 9999;
    DestinationWeather.WindSpeed = 10;
    DestinationWeather.Ceiling = 5000;
    DestinationWeather.WxClass = 1;
    Profile.DebugMode = 1;
    for (int page : {25, 27, 28}) {
        Render(page);
        // The line gives the weather class, visibility, wind and ceiling in that order, straight
        // from the report set above.
        const DisplayItem* line = Find("(Flag 1 Vis 9999M Wnd 10K Ceil 5000)");
        ASSERT_NE(line, nullptr) << page << "\n" << Items();
        EXPECT_EQ(line->row, 7);
    }
    // Authorised: nothing to explain.
    DestinationWeather.VisibilityMetres = 800;
    Render(27);
    EXPECT_FALSE(Contains("(Flag "));
    Profile.DebugMode = 0;
    // The good visibility is put back so that the reason is refused again; otherwise the missing
    // line would prove nothing about debug mode being off.
    DestinationWeather.VisibilityMetres = 9999;
    Render(28);
    EXPECT_FALSE(Contains("(Flag "));
}

TEST_F(EnRoutePages, RunwayStatusNamesTheDepartureNearIt) {
    Monitor.OnGround = 0;
    LinkInputs.AirPhase = 1;
    At(47.50, -122.30); // a few miles north of Seattle-Tacoma
    Render(63);
    EXPECT_NE(Find("F2=Request Runway Status KSEA"), nullptr) << Items();
    EXPECT_EQ(Find("F4=Request Early Approach")->colour, ColourGrey);
    // This point lies between the airports, about 0.94 degrees of latitude from KSEA and 0.91 from
    // KPDX, so it is just on the Portland side and the request names the destination.
    At(46.50, -122.40);
    qorm::RenderPage();
    EXPECT_NE(Find("F2=Request Runway Status KPDX"), nullptr);
    EXPECT_EQ(KeysOn(), "1235679");
    DelayedReply.pending = 1;
    // While a reply is pending, the page gives up its whole menu and only the way back remains.
    qorm::RenderPage();
    EXPECT_EQ(Items(), " 6 12 c0 (Reply Pending)\n11 15 c2 F9=Return\n");
    EXPECT_EQ(KeysOn(), "9");
}

TEST_F(EnRoutePages, CommunicationsBeforeTheFirstReport) {
    Monitor.OnGround = 0;
    Monitor.FlightMinutes = 0;
    Render(35);
    // Before any report F1 offers the top of climb, and F2 is grey and closed. A reported top of
    // climb turns F1 to the descent, and the first counted report opens F2 and brings the time
    // since it.
    EXPECT_EQ(Find("F1=Top of Climb  ")->colour, ColourGreen);
    EXPECT_EQ(Find("F2=Position Report")->colour, ColourGrey);
    EXPECT_NE(Find("Time since departure: 0:00"), nullptr) << Items();
    EXPECT_EQ(KeysOn(), "139");
    Monitor.TocReported = 1;
    Reports.ReportCount = 1;
    qorm::RenderPage();
    EXPECT_NE(Find("F1=Top of Descent"), nullptr);
    EXPECT_EQ(KeysOn(), "1239");
    EXPECT_TRUE(Contains("Time since last report"));
}

TEST_F(EnRoutePages, FS2004CannotWorkTheCabinSigns) {
    Sim("LIGHT NAV", 1, "bool");
    Render(66);
    EXPECT_EQ(Find("F1=NO SMOKING ......")->colour, ColourGreen);
    EXPECT_EQ(KeysOn(), "123456790");
    const std::string items = Items();
    EXPECT_NE(items.find(" 4 25 c1 On\n"), std::string::npos) << items;
    EXPECT_NE(items.find(" 5 25 c1 Off\n"), std::string::npos);
    ::Sim.SimVersion = 9;
    // Only the simulator version has changed, to 9. The scope operator above is needed because the
    // fixture's own Sim function hides the global record of that name.
    qorm::RenderPage();
    EXPECT_EQ(Find("F1=NO SMOKING ......")->colour, ColourGrey);
    EXPECT_EQ(KeysOn(), "3456790");
}

TEST_F(EnRoutePages, ReviseBlockKeysStepWithinTheMaximum) {
    Monitor.PlannedBlockMinutes = 60;
    // The value -1 means that no revision is under way, so the first step starts from the planned
    // 60 minutes. It gives 59, or the maximum if that is below 60.
    Revisions.PendingBlock = -1;
    Render(24);
    // The maximum is worked out while the page is drawn, so it can be read only after Render. The
    // test takes it from there and assumes no figure.
    const int maximum = Revisions.BlockMax;
    ASSERT_GT(maximum, 1) << Items();
    D(1);
    EXPECT_EQ(Revisions.PendingBlock, maximum < 60 ? maximum : 59)
        << "from the current block, within the maximum";
    // Starting at the limit, a step up changes nothing and a step down takes off one minute.
    Revisions.PendingBlock = maximum;
    D(2);
    EXPECT_EQ(Revisions.PendingBlock, maximum);
    D(1);
    EXPECT_EQ(Revisions.PendingBlock, maximum - 1);
    const int shown = maximum - 1;
    // The minutes need a leading zero below ten: 65 minutes must read 1:05, not 1:5.
    EXPECT_NE(Find("Current Block is " + std::to_string(shown / 60) + ":" + (shown % 60 < 10 ? "0" : "") +
                   std::to_string(shown % 60)),
              nullptr)
        << Items();
}

TEST_F(EnRoutePages, ReviseBlockTimeWhenOverdue) {
    Monitor.PlannedBlockMinutes = 0;
    Render(24);
    // With no block time planned, either wording is accepted, but the warning about the score has
    // to be there in both cases.
    EXPECT_TRUE(Contains("You are overdue by") || Contains("Maximum Revised Block is")) << Items();
    EXPECT_NE(Find("will reduce your score."), nullptr);
    // An ATC delay is set without touching the block time, so the changed advice on the redraw
    // comes from the delay alone.
    NavWatch.ATCDelay = 1;
    qorm::RenderPage();
    EXPECT_NE(Find("due to ATC delays will be accepted."), nullptr);
}

} // namespace

namespace {

TEST_F(EnRoutePages, FlightStatusTellsTheCabinServiceByItsLevel) {
    Plan.PaxCount = 120;
    DumpIn.CabinService.Served = 30;
    struct Case {
        int status, level;
        const char* text;
    };
    // With the service running, levels 0, 1 and 2 choose the words Cabin, Snack and Meal. Once it
    // is suspended, level 2 no longer shows in the text, but the count of 30 out of 120 stays.
    for (const Case c : {Case{1, 0, "Cabin Service: 30/120 PAX"}, Case{1, 1, "Snack Service: 30/120 PAX"},
                         Case{1, 2, "Meal Service: 30/120 PAX"}, Case{2, 2, "Service: Suspended 30/120 PAX"}}) {
        DumpIn.CabinService.Status = c.status;
        CurrentFlight.ServiceCode = c.level;
        Render(23);
        const DisplayItem* it = Find(c.text);
        ASSERT_NE(it, nullptr) << c.text << "\n" << Items();
        EXPECT_EQ(it->row, 7);
    }
}

TEST_F(EnRoutePages, ProgressEstimatedInKeepsTheRevisionField) {
    Monitor.PlannedBlockMinutes = 200;
    Monitor.BlockOutRecorded = 1;
    LinkInputs.Stage = 6;
    Times.BlockMinutesStored = 100;
    Requests.RevisionCount = 0;
    Render(26);
    EXPECT_NE(Find("1:40  "), nullptr) << Items();
    // From 200 planned and 100 used minutes, 1:40 remains in both drawings. Without revisions the
    // text ends in blanks, and two revisions put 2R after them, so the time itself does not move.
    Requests.RevisionCount = 2;
    Render(26);
    EXPECT_NE(Find("1:40  2R"), nullptr) << Items();
}

} // namespace
