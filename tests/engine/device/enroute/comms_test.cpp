// The Communications, Request and Announcements pages: the reports the
// monitor's deadlines read, the cabin commands the crew acts on, and the
// replies dispatch and ATC send back.
#include <gtest/gtest.h>

#include "engine/state/watch.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/device/actions.h"
#include "engine/device/device_env.h"
#include "engine/device/pages.h"
#include "engine/monitor/crew.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/career.h"
#include "engine/state/dispatch.h"
#include "engine/state/dumpstate.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/weather.h"
#include "engine/state/planning.h"
#include "engine/state/reports.h"
#include "engine/state/rules.h"

namespace {

// A passenger flight from KSEA to KPDX, 30 minutes out, with the climb report still to come. A
// test sets the globals a page reads, shows the page, checks its key codes and labels, and then
// looks at what an action changed in Monitor, Crew, Reports or DelayedReply. After changing state
// by hand it renders again before it reads the keys.
class CommsTest : public DeviceEnv {
protected:
    void SetUp() override {
        DeviceEnv::SetUp();
        ClearStandInVars();
        ResetCareerState();
        ResetReportState();
        ResetFlightRules();
        std::memset(&Monitor, 0, sizeof Monitor);
        Crew = CrewFlightState{};
        ResetCrewFlight();
        VoiceQueue = VoiceQueueState{};
        VoiceQueue.Qmax = VoiceQueueAdmit;
        VoiceQueue.NowPlaying = -1;
        Phase = PhaseSensingState{};
        Pages.DeviceOn = 1;
        Pages.AirlineMode = 1;
        std::strcpy(CurrentFlight.Departure, "KSEA");
        std::strcpy(CurrentFlight.Destination, "KPDX");
        AirportTable.Count = 0;
        Add("KSEA", 47.4436, -122.3016);
        Add("KPDX", 45.5905, -122.5930);
        Monitor.AircraftLatitude = 46.5;
        Monitor.AircraftLongitude = -122.4;
        // FuelWeight10 is ten times the weight of a gallon: 1000 gallons at 67 make 1000 * 67 / 10
        // = 6700, the fuel figure the climb report stores.
        Monitor.FuelWeight10 = 67;
        Monitor.FuelGallons = 1000;
        // The altitude of 20000 set next lies above this service limit, so the cabin service keys
        // are open unless a test lowers it.
        Monitor.PaxServiceAltitude = 5000;
        Monitor.Altitude = Monitor.AGL = 20000;
        Monitor.FlightMinutes = 30;
        LinkInputs.Stage = LinkInputs.ActualStage = 4;
        LinkInputs.AirPhase = 1;
        Plane.PlaneCopilot = 1;
        Plane.PlaneAttendants = 3;
        Plane.PlaneSeatBeltSwitch = 3;
        FlightType = FLIGHT_TYPE_PAX;
        Plan.PaxCount = 120;
        DumpIn.CabinService.Code = 1;
    }
    void TearDown() override {
        ClearStandInVars();
        DeviceEnv::TearDown();
    }
    static void Add(const char* icao, double lat, double lon) {
        const int i = AirportTable.Count++;
        std::strcpy(AirportTable.Icao[i], icao);
        AirportTable.Lat[i] = lat;
        AirportTable.Lon[i] = lon;
    }
    // SetPage chooses the page and RenderPage then fills the display list and the key codes, which
    // Label and Key read. Key(1) is L2 and Key(7) is R2; a code of 0 means the key is closed.
    static void Show(int page) {
        SetPage(page);
        RenderPage();
    }
    // The code on a line-select key: 0..5 L1..L6, 6..11 R1..R6.
    static int Key(int index) { return Pages.LskActionMap.lsk[index]; }
    // Finds hidden items too, unlike Shows. The pointer refers to a slot in DisplayList, so read
    // it before the next rendering.
    static const DisplayItem* Label(const char* text) {
        for (int i = 0; i < DisplayList.count; ++i)
            if (std::strcmp(DisplayList.items[i].text, text) == 0) return &DisplayList.items[i];
        return nullptr;
    }
    static std::string Reply() { return std::string(DelayedReply.line1) + " / " + DelayedReply.line2; }
    // Role 1 is marked FA and other roles FO. Only the first Count entries are read, so setting
    // Count to 0 empties the queue for a later check.
    static std::vector<std::string> Queued() {
        std::vector<std::string> out;
        for (int i = 0; i < VoiceQueue.Count; ++i)
            out.push_back(std::string(VoiceQueue.Entries[i].Role == 1 ? "FA " : "FO ") + VoiceQueue.Entries[i].Clip);
        return out;
    }
};

TEST_F(CommsTest, TheCaptainAwayLineFollowsTheGuard) {
    Monitor.OnGround = 0;
    Monitor.FlightMinutes = 90;
    // With 90 minutes flown, a value of 59 makes the row show 30 m, one less than the plain
    // difference of 31. A value of 0 removes the line.
    Guard.IBB = 59;
    Guard.ReferenceGroundSpeed = 440;
    Show(35);
    EXPECT_EQ(Row(11), "Captain Away: 30 m (440 kt)");
    Guard.IBB = 0;
    Show(35);
    EXPECT_EQ(Row(11).find("Captain Away"), std::string::npos);
}

TEST_F(CommsTest, ClimbThenDescentReportFromTheSameKey) {
    Show(35);
    ASSERT_EQ(Key(1), 1);
    EXPECT_NE(Label("<TOP OF CLIMB"), nullptr);
    D(1);
    EXPECT_STREQ(PopupMessage.line2, "TOC Report Transmitted");
    EXPECT_EQ(Monitor.ReportMinutes[RPT_TOC], 30);
    EXPECT_EQ(Monitor.ReportMinutes[RPT_LAST], 30);
    EXPECT_EQ(Reports.ReportCount, 1);
    EXPECT_EQ(Reports.TodReportHold, TodReportHoldCycles);
    EXPECT_EQ(LinkInputs.AirPhase, 2);
    EXPECT_EQ(Phase.CruiseReached, 1);
    EXPECT_EQ(PlanIn.FuelToc, 6700);
    // The descent report is held a while after the climb report.
    const DisplayItem* tod = Label("<TOP OF DESCENT");
    ASSERT_NE(tod, nullptr);
    EXPECT_EQ(tod->colour, ColourGrey);
    EXPECT_EQ(Key(1), 0);
    EXPECT_EQ(Key(2), 2);   // position reports now

    // Setting the hold to 0 stands for its time having run out. The speed-limit suspension is
    // switched on so that the descent report can be seen to end it.
    Reports.TodReportHold = 0;
    FlightRules.SpeedLimitSuspended = 1;
    Monitor.FlightMinutes = 70;
    RenderPage();
    ASSERT_EQ(Key(1), 1);
    D(1);
    EXPECT_STREQ(PopupMessage.line2, "TOD Report Transmitted");
    EXPECT_EQ(Monitor.ReportMinutes[RPT_TOD], 70);
    EXPECT_EQ(LinkInputs.AirPhase, 3);
    EXPECT_EQ(Phase.DescentStarted, 1);
    EXPECT_EQ(FlightRules.SpeedLimitSuspended, 0);
    EXPECT_EQ(Key(1), 0);
    EXPECT_EQ(Key(2), 0);   // no position report after the descent report
}

// The first officer works the speed calls out again for the landing, as
// when the monitor itself sees the descent begin.
TEST_F(CommsTest, TheDescentReportRearmsTheSpeedCalls) {
    Show(35);
    D(1);
    Phase.SpeedCalloutsComplete = 1;
    Reports.TodReportHold = 0;
    RenderPage();
    ASSERT_EQ(Key(1), 1);
    D(1);
    ASSERT_EQ(Phase.DescentStarted, 1);
    EXPECT_EQ(Phase.SpeedCalloutsComplete, 0);
}

TEST_F(CommsTest, AReportBeforeTheClimbReportShowsDescentYetSendsTheClimbReport) {
    // ReportCount is enough to turn the label to descent, but the report sent depends on whether a
    // climb report was made. None was here, so the TOC minute becomes 30 and the TOD minute stays
    // 0.
    Reports.ReportCount = 1;
    Show(35);
    EXPECT_NE(Label("<TOP OF DESCENT"), nullptr);
    ASSERT_EQ(Key(1), 1);
    D(1);
    EXPECT_EQ(Monitor.ReportMinutes[RPT_TOC], 30);
    EXPECT_EQ(Monitor.ReportMinutes[RPT_TOD], 0);
}

TEST_F(CommsTest, APositionReportClearsTheMissesButNotTheState) {
    // With the climb report in, the position report is offered. MissedReportState is the lasting
    // record: at 1 it survives the report, at 2 it closes the key.
    Monitor.TocReported = 1;
    Monitor.ReportMinutes[RPT_TOC] = 10;
    Monitor.MissedReportState = 1;
    Monitor.MissedReport = 1;
    Reports.TooManyMissedReports = 1;
    Show(35);
    ASSERT_EQ(Key(2), 2);
    D(2);
    EXPECT_EQ(Monitor.ReportMinutes[RPT_POSITION], 30);
    EXPECT_EQ(Monitor.ReportMinutes[RPT_LAST], 30);
    EXPECT_EQ(Monitor.MissedReport, 0);
    EXPECT_EQ(Reports.TooManyMissedReports, 0);
    EXPECT_EQ(Monitor.MissedReportState, 1);
    // Two strikes: no more position reports.
    Monitor.MissedReportState = 2;
    RenderPage();
    EXPECT_EQ(Key(2), 0);
}

TEST_F(CommsTest, CabinKeysReachTheMonitorsCabinCommand) {
    Show(35);
    ASSERT_EQ(Key(7), 5);
    ASSERT_EQ(Key(8), 6);
    EXPECT_NE(Label("PROHIBIT SVC>"), nullptr);
    D(6);
    EXPECT_EQ(Crew.CabinCommand, 4);
    EXPECT_EQ(Crew.ServiceProhibited, 1);
    EXPECT_NE(Label("ALLOW SVC>"), nullptr);
    EXPECT_EQ(Key(7), 0);   // no start while prohibited

    // The first officer relays the command, the cabin acknowledges.
    Crew.CabinCommand = 0;
    Crew.ServiceProhibited = 1;
    Crew.ServiceRequest = 0;
    Crew.CabinCommand = 1;   // as a start chosen while the prohibition stood
    FirstOfficerSlowSteps();
    FirstOfficerSlowSteps();
    // The relay itself lifts the prohibition and sets ServiceRequest. The queue holds just the
    // first officer's clip here, while the later start, with no prohibition standing, also brings
    // the cabin's answer.
    EXPECT_EQ(Queued(), (std::vector<std::string>{"FO FASTRT"}));
    EXPECT_EQ(Crew.CabinCommand, 0);
    EXPECT_EQ(Crew.ServiceProhibited, 0);
    EXPECT_EQ(Crew.ServiceRequest, 1);

    // A key press on the device: start the service.
    VoiceQueue.Count = 0;
    Crew.ServiceRequest = 0;
    RenderPage();
    ASSERT_EQ(Key(7), 5);
    D(5);
    EXPECT_EQ(Crew.CabinCommand, 1);
    EXPECT_EQ(Crew.ServiceRequest, 1);
    FirstOfficerSlowSteps();
    FirstOfficerSlowSteps();
    EXPECT_EQ(Queued(), (std::vector<std::string>{"FO FASTRT", "FA YESYES"}));

    // Running: suspend; suspended: resume; either: abort.
    Crew.ServiceState = 1;
    RenderPage();
    EXPECT_NE(Label("SUSPEND SVC>"), nullptr);
    D(5);
    EXPECT_EQ(Crew.CabinCommand, 2);
    EXPECT_EQ(Crew.ServiceRequest, 2);
    Crew.ServiceState = 2;
    RenderPage();
    EXPECT_NE(Label("RESUME SVC>"), nullptr);
    D(5);
    EXPECT_EQ(Crew.CabinCommand, 3);
    D(6);
    EXPECT_EQ(Crew.CabinCommand, 6);

    // Below the service height the keys are closed.
    Monitor.Altitude = 3000;
    RenderPage();
    EXPECT_EQ(Key(7), 0);
    EXPECT_EQ(Key(8), 0);
}

TEST_F(CommsTest, TheLandingAlertIsOfferedInTheDescent) {
    // Setting the phase by hand, with no descent report made, is enough to open the key. Codes
    // belong to their page: on page 63 code 7 reports a possible delay instead.
    LinkInputs.AirPhase = 3;
    Show(35);
    ASSERT_EQ(Key(9), 7);
    D(7);
    EXPECT_EQ(Crew.CabinCommand, 8);
    Monitor.LandingAlertGiven = 1;
    RenderPage();
    EXPECT_EQ(Key(9), 0);
}

TEST_F(CommsTest, EngineReportReadsTheFlightsFailure) {
    struct Case {
        int failure;
        int ice;
        const char* reply;
    };
    // The hundreds tell how bad the failure is and the last digit names the engine: 803 is serious
    // on engine 3, 702 a possible degradation on engine 2. Ice is reported when no failure is set.
    for (const Case c : {Case{803, 1, "WARNING: ENG DATA INDICATES / =SERIOUS= PROBLEM W/ENG #3"},
                         Case{702, 0, "ALERT: ENG DATA INDICATES / POSSIBLE DEGRADATION ENG #2"},
                         Case{0, 5, "WARNING: ENG DATA INDICATES / ICE INGESTION IS OCCURING."}}) {
        Pages.FlightFailure = c.failure;
        Environment.IntakeIce[1] = c.ice;
        // A reply still pending leaves only RETURN on the page, so without this the next pass
        // would not find code 8.
        DelayedReply.pending = 0;
        Show(63);
        ASSERT_EQ(Key(10), 8);
        D(8);
        EXPECT_EQ(Reply(), c.reply) << c.failure;
        EXPECT_EQ(DelayedReply.type, 2);
    }
    Pages.FlightFailure = 0;
    Environment.IntakeIce[1] = 0;
    DelayedReply.pending = 0;
    Show(63);
    D(8);
    EXPECT_STREQ(DelayedReply.line1, "REPORT: DATA TREND INDICATES");
}

TEST_F(CommsTest, RunwayStatusUpdateTime) {
    struct Case {
        int countdown;
        const char* line2;
    };
    // 2160 counts give 2 minutes, which makes 1080 to the minute; 1079 falls one short of that and
    // gets no estimate. The very large 700000 gets the no-equipment reply instead of a time.
    for (const Case c : {Case{1079, "NO EST ON UPGRADE TIME AVAIL"}, Case{2160, "EXPCT UPDATE IN 2 MIN APPROX"},
                         Case{700000, "NO EQUIP AVAIL FOR CLEARANCE"}}) {
        AirportWeather.BrakingTimer = c.countdown;
        DelayedReply.pending = 0;
        Show(63);
        ASSERT_EQ(Key(2), 2);
        D(2);
        EXPECT_EQ(Reply(), std::string("KSEA BRAKING RPRTD GOOD ALL RWYS / ") + c.line2) << c.countdown;
    }
}

TEST_F(CommsTest, SpeedLimitSuspensionIsAskedOnce) {
    Show(63);
    ASSERT_EQ(Key(1), 1);
    D(1);
    EXPECT_EQ(FlightRules.SpeedLimitSuspended, 1);
    EXPECT_EQ(Reply(), "ATC AUTHORIZES 250KT LIMIT / SUSPENDED THIS FLT ONLY");
    // A pending reply would close the key as well, so it is cleared to show that the suspension
    // itself does.
    DelayedReply.pending = 0;
    RenderPage();
    EXPECT_EQ(Key(1), 0);
    // After the descent report the divert and delay keys stay open.
    Monitor.TocReported = Monitor.TodReported = 1;
    LinkInputs.AirPhase = 3;
    RenderPage();
    // An early approach opens the approach window at once.
    ASSERT_EQ(Key(4), 4);
    D(4);
    EXPECT_EQ(Reports.ApproachWindow, 199);
    EXPECT_EQ(Reports.EarlyApproachRequested, 1);
    EXPECT_EQ(Pages.PageId, 35);
    // Approach clearance closes the early-approach key but leaves divert and delay open. The page
    // must be shown again because the request went back to page 35.
    FlightRules.ApproachCleared = 1;
    Show(63);
    EXPECT_EQ(Key(4), 0);
    EXPECT_EQ(Key(8), 6);
    EXPECT_EQ(Key(9), 7);
    D(7);
    EXPECT_EQ(Reports.PossibleDelayReported, 1);
    OpenFlight.SnapVis = 9999;
    OpenFlight.SnapCeil = 9999;
    D(6);
    EXPECT_EQ(Reply(), "WX DIVERT NOT AUTHORIZED / UNLESS CONDITIONS DEGRADE");
    // A pending reply leaves only RETURN.
    RenderPage();
    EXPECT_EQ(Key(8), 0);
    EXPECT_EQ(Key(5), 9);
}

TEST_F(CommsTest, AnnouncementsGoToTheFirstOfficer) {
    Monitor.AGL = 3000;
    Show(55);
    ASSERT_EQ(Key(1), 1);
    EXPECT_EQ(Key(10), 0);   // landing soon only after the descent report
    D(1);
    EXPECT_EQ(Crew.AnnouncementRequest, 1);
    EXPECT_EQ(Reports.WelcomeGiven, 1);
    EXPECT_EQ(Pages.PageId, 35);
    Show(55);
    EXPECT_EQ(Key(1), 0);
    Crew.TurbulenceLevel = 1;
    // The count is taken here because the welcome may already have changed it. Request 4 still
    // reaches the crew, but with TurbulenceLevel at 1 it adds nothing to the count.
    const int before = Monitor.CabinAnnouncementCount;
    D(4);   // moderate turbulence in light turbulence: announced, not counted
    EXPECT_EQ(Crew.AnnouncementRequest, 4);
    EXPECT_EQ(Monitor.CabinAnnouncementCount, before);
}

}  // namespace
