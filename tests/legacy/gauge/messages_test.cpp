// Dispatch messages, uplink actions, the approach clearance, the FSUIPC
// weather wait and the taxi-without-clearance watch.
#include <cstring>
#include <filesystem>
#include <string>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/log.h"
#include "legacy/common/parking.h"
#include "legacy/common/logbook.h"
#include "legacy/common/planning.h"
#include "legacy/common/weather.h"
#include "legacy/gauge/callouts.h"
#include "legacy/gauge/messages.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/sounds.h"
#include "legacy/gauge/stages.h"
#include "legacy_env.h"

namespace {

using namespace legacy;

class DispatchUplinkTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        GaugeModuleInit();
        ResetMessages();
        ResetSounds();
        ResetWeather();
        Plan = LegacyPlannedFlight{};
        std::snprintf(Mon.Flight.Destination, sizeof Mon.Flight.Destination, "KPDX");
        std::snprintf(Mon.Flight.Departure, sizeof Mon.Flight.Departure, "KSEA");
        std::snprintf(Plan.Destination, sizeof Plan.Destination, "KPDX");
        std::snprintf(Plan.Alternate, sizeof Plan.Alternate, "KEUG");
    }
    static void Deliver() {
        for (int i = 0; i < 20 * FramesPerSecond + 2 && Uplink.Pending; ++i) DispatchUplinkStep();
    }
};

TEST_F(DispatchUplinkTest, LaterMessageReplacesTheOneAwaitingAcknowledgement) {
    Pages.DeviceOn = 1;
    Pages.CurrentPage = 23;
    QueueMessage("Message from Dispatch:", "FIRST", "LINE", 0, HoldUntilAcknowledged);
    DispatchMessageStep();
    DispatchMessageStep();
    ASSERT_EQ(Message.Shown, 1);
    for (int i = 0; i < 5000; ++i) DispatchMessageStep();
    EXPECT_EQ(Message.Pending, 1);
    EXPECT_EQ(Message.Shown, 1);
    // A further post replaces the slot's texts and hold; shown flag and
    // counter stay, so the counter, long past 5 s, takes the screen down.
    QueueMessage("Message from Dispatch:", "SECOND", "LINE", 0, 5);
    EXPECT_STREQ(Message.Line1, "SECOND");
    EXPECT_EQ(Message.HoldCode, 5);
    EXPECT_EQ(Message.Shown, 1);
    DispatchMessageStep();
    EXPECT_EQ(Message.Pending, 0);
    EXPECT_EQ(Message.Shown, 0);
    EXPECT_EQ(Pages.CurrentPage, 23);
}

TEST_F(DispatchUplinkTest, DiversionMovesTheAlternateIntoTheDestination) {
    std::snprintf(Msg.PendingStatus, sizeof Msg.PendingStatus, "DV");
    std::snprintf(CurrentFlight.ALT, sizeof CurrentFlight.ALT, "KEUG");
    Mon.ElapsedMinutes = 40;
    ScheduleUplink(UplinkDiversion, "DIVERT TO KEUG", "", 0, 0);
    Deliver();
    EXPECT_STREQ(Message.Title, "Message from Dispatch:");
    EXPECT_STREQ(Mon.Flight.Destination, "KEUG");
    EXPECT_STREQ(Plan.Destination, "KEUG");
    EXPECT_STREQ(Plan.Alternate, "");
    EXPECT_STREQ(Mon.Flight.Status, "DV");
    EXPECT_EQ(Mon.Flight.ArrivalDue, Mon.Flight.PlannedEte);
    EXPECT_GE(Mon.Flight.PlannedEte, 40);
    EXPECT_EQ(Msg.BelowMinimumsArmed, 1);
    // The flight's record leaves none either, and the new destination's
    // reports give its snapshot from now on.
    EXPECT_STREQ(CurrentFlight.DST, "KEUG");
    EXPECT_STREQ(CurrentFlight.ALT, "");
    FlightToRecord();
    EXPECT_STREQ(CurrentFlight.DST, "KEUG");
    EXPECT_STREQ(CurrentFlight.ALT, "");
}

// A cancelled or returned flight on its second leg closes that leg's
// open record, not the first leg's.
TEST_F(DispatchUplinkTest, CancellationAndReturnCloseTheLegsOwnRecord) {
    struct Case {
        int type;
        const char* log;
        int page;
    } cases[] = {{UplinkCancellation, "Writelog(0) Location 18", 30},
                 {UplinkEmergencyReturn, "Writelog(0) Location 19", 48}};
    std::filesystem::create_directories(c / "SIM/Skyhollow/Data");
    std::snprintf(Airline.Code, sizeof Airline.Code, "SKY");
    std::snprintf(Aircraft.Model, sizeof Aircraft.Model, "B738");
    for (const Case& k : cases) {
        ResetLogbook();
        for (int leg = 0; leg < 2; ++leg) {
            FlightRecord& r = Logbook.Records[leg];
            r.Logno = 101;
            r.Seq = leg;
            r.Status = leg == 0 ? 1 : 0;
            std::snprintf(r.Code, sizeof r.Code, "OK");
            std::snprintf(r.ACType, sizeof r.ACType, "B738");
        }
        Logbook.Count = 2;
        Mon.Flight.Number = 101;
        Mon.Flight.Leg = 1;
        std::snprintf(Msg.PendingStatus, sizeof Msg.PendingStatus, "CX");
        UplinkAction(k.type, 0);
        ASSERT_EQ(Logbook.Count, 2) << k.log;
        EXPECT_STREQ(Logbook.Records[0].Code, "OK") << k.log;
        EXPECT_EQ(Logbook.Records[1].Seq, 1) << k.log;
        EXPECT_EQ(Logbook.Records[1].Status, 1) << k.log;
        EXPECT_STREQ(Logbook.Records[1].Code, "CX") << k.log;
        EXPECT_EQ(Mon.Flight.Leg, 0) << k.log;
        EXPECT_TRUE(Logged(k.log));
        EXPECT_EQ(Mon.RequestedPage, k.page);
        const int emergency = k.type == UplinkEmergencyReturn;
        EXPECT_EQ(Mon.EmergencyReturn, emergency) << k.log;
        EXPECT_EQ(Callouts.Emergency, emergency) << k.log;   // the sequence's first state
    }
    ResetLogbook();
    Airline = LegacyAirline{};
}

TEST_F(DispatchUplinkTest, DelayAndWeatherNoticeUplinks) {
    Mon.Flight.PlannedEte = 60;
    Msg.DelayMinutes = 25;
    Msg.TaxiDelay = 1;
    std::snprintf(Msg.PendingStatus, sizeof Msg.PendingStatus, "DL");
    UplinkAction(UplinkDelay, 0);
    EXPECT_EQ(Mon.Flight.ArrivalDue, 85);
    EXPECT_EQ(Msg.TaxiDelay, 0);
    EXPECT_STREQ(Mon.Flight.Status, "DL");
    // A status not starting with D stays pending.
    std::snprintf(Msg.PendingStatus, sizeof Msg.PendingStatus, "XX");
    UplinkAction(UplinkDelay, 0);
    EXPECT_STREQ(Mon.Flight.Status, "DL");

    Msg.DepartureNotice = 2;
    UplinkAction(UplinkWeatherNotice, 0);
    EXPECT_EQ(Msg.DepartureNotice, 0);
    EXPECT_EQ(Msg.WeatherNoticeGiven, 1);
    EXPECT_EQ(Mon.RequestedPage, 22);
}

TEST_F(DispatchUplinkTest, ApproachWithoutSimulatorLinkIsClearedAtOnce) {
    Link.LinkUp = 0;
    RequestApproach();
    ApproachClearance();
    EXPECT_EQ(Msg.ApproachCleared, 1);
    ASSERT_EQ(Uplink.Pending, 1);
    EXPECT_STREQ(Uplink.Line1, "CLRD APCH KPDX NO ASSGND GATE");
    EXPECT_STREQ(Uplink.Line2, "WEATHER NOT AVAILABLE");
    EXPECT_EQ(Uplink.DelaySeconds, 20);
    // Asked again once cleared: the clearance is repeated.
    Uplink = UplinkSlot{};
    RequestApproach();
    ApproachClearance();
    EXPECT_STREQ(Uplink.Line2, "PROCEED WITH APPROACH");
}

// With the airline's gate assignment the departure chooses the gate the
// approach clearance names.
TEST_F(DispatchUplinkTest, DepartureAssignsTheGateTheClearanceNames) {
    Airline.AssignGates = 1;
    // A leg back to its own airport keeps the parking list set here (another
    // destination's list is read from the simulator's parking file).
    std::snprintf(Mon.Flight.Departure, sizeof Mon.Flight.Departure, "KPDX");
    ResetParking();
    Parking.Last = 0;
    Parking.Spots[0].Number = 7;
    Parking.Spots[0].Radius = 40;
    Parking.Spots[0].ParkingType = 5;
    Performance.ServiceKind = 2;
    Transit();
    ASSERT_EQ(Msg.AssignedGate, 1);
    char name[ParkingNameSize];
    ParkingName(0, name, 1, sizeof name);
    Msg.ApproachCleared = 1;
    RequestApproach();
    ApproachClearance();
    EXPECT_EQ(std::string(Uplink.Line1), std::string("CLRD APCH KPDX EXPCT ") + name);
    // A gate chosen before the departure is kept.
    Parking.Last = 1;
    Parking.Spots[1] = Parking.Spots[0];
    Parking.Spots[1].Number = 8;
    Msg.AssignedGate = 2;
    Transit();
    EXPECT_EQ(Msg.AssignedGate, 2);
    // No spot that suits: no gate.
    Parking.Spots[0].Radius = Parking.Spots[1].Radius = 1;
    Msg.AssignedGate = 0;
    Transit();
    EXPECT_EQ(Msg.AssignedGate, 0);
    ResetParking();
    Airline = LegacyAirline{};
}

TEST_F(DispatchUplinkTest, ApproachWeatherThatFailsStillClears) {
    Link.LinkUp = 1;   // KPDX is not in the airport table: the request fails
    RequestApproach();
    ApproachClearance();
    EXPECT_EQ(Msg.ApproachWx, 1);
    EXPECT_EQ(Msg.ApproachCleared, 0);
    ApproachClearance();
    EXPECT_EQ(Msg.ApproachCleared, 1);
    EXPECT_STREQ(Uplink.Line1, "CLRD APCH KPDX NO ASSGNED GATE");
    EXPECT_STREQ(Uplink.Line2, "NO WX AVAIL AT THIS TIME");
}

TEST_F(DispatchUplinkTest, ApproachWeatherWaitsForTheRequestInHand) {
    Link.LinkUp = 1;
    WeatherRequest.Pending = 1;
    std::snprintf(WeatherRequest.Requested, sizeof WeatherRequest.Requested, "KEUG");
    RequestApproach();
    ApproachClearance();
    EXPECT_STREQ(WeatherRequest.Requested, "KEUG");
    EXPECT_EQ(WeatherRequest.Pending, 1);
    EXPECT_EQ(Msg.ApproachWx, 0);
    EXPECT_EQ(Msg.ApproachRequest, 1);
    WeatherRequest.Pending = 0;   // answered
    ApproachClearance();
    EXPECT_STREQ(WeatherRequest.Requested, "KPDX");
    EXPECT_EQ(Msg.ApproachWx, 1);
}

TEST_F(DispatchUplinkTest, FsuipcWeatherGivesUpAfterAHundredFrames) {
    Link.FsuipcOpen = 1;
    WeatherRequest.Pending = 1;
    std::snprintf(WeatherRequest.Requested, sizeof WeatherRequest.Requested, "KPDX");
    for (int i = 0; i < 99; ++i) WeatherRead();
    EXPECT_EQ(WeatherRequest.Pending, 1);
    WeatherRead();
    EXPECT_EQ(WeatherRequest.Pending, 0);
    EXPECT_EQ(WeatherRequest.Received, 1);
    EXPECT_NE(WeatherRequest.Error, 0);
}

TEST_F(DispatchUplinkTest, TaxiWithoutClearanceWarnsThenAborts) {
    sim::SetVar('A', "GROUND VELOCITY", 0, 3.0, "knots");
    TaxiClearanceWatch();
    TaxiClearanceWatch();
    ASSERT_EQ(VoiceQueue.Count, 1);
    EXPECT_STREQ(VoiceQueue.Entries[0].Clip, "NOTCLR");
    EXPECT_EQ(Mon.NotClearedWarning, 1);
    for (int i = 0; i < 299; ++i) TaxiClearanceWatch();
    ASSERT_EQ(Uplink.Pending, 1);
    EXPECT_STREQ(Uplink.Line1, "STOP! YOU WERE NOT CLRED DEP.");
    // Stopping clears the count and the warning.
    sim::SetVar('A', "GROUND VELOCITY", 0, 0.2, "knots");
    TaxiClearanceWatch();
    EXPECT_EQ(Mon.NotClearedWarning, 0);
    EXPECT_EQ(Msg.NotClearedFrames, 0);
}

TEST_F(DispatchUplinkTest, UnloadCallNineMinutesAfterStopping) {
    Mon.ActualStage = StageTaxiIn;
    Aircraft.ServiceKind = 2;
    sim::SetVar('A', "GROUND VELOCITY", 0, 0.0, "knots");
    Mon.ElapsedMinutes = 100;
    ArrivalWatch();
    Mon.ElapsedMinutes = 108;
    ArrivalWatch();
    EXPECT_EQ(Uplink.Pending, 0);
    Mon.ElapsedMinutes = 109;
    ArrivalWatch();
    ASSERT_EQ(Uplink.Pending, 1);
    EXPECT_STREQ(Uplink.Line1, "GATE STAFF READY FOR UNLOAD");
    EXPECT_EQ(Msg.SlowUnload, 0);
    // Moving again restarts the count; standing 14 minutes is slow.
    sim::SetVar('A', "GROUND VELOCITY", 0, 3.0, "knots");
    ArrivalWatch();
    EXPECT_EQ(Msg.StoppedMinute, -1);
    sim::SetVar('A', "GROUND VELOCITY", 0, 0.0, "knots");
    ArrivalWatch();
    Mon.ElapsedMinutes = 123;
    ArrivalWatch();
    EXPECT_EQ(Msg.SlowUnload, 1);
}

TEST_F(DispatchUplinkTest, OverdueWarningFarOutAndTheSnapshotClose) {
    ResetAirports();
    Airports.Count = 1;
    std::snprintf(Airports.Icao[0], IcaoSize, "KPDX");
    Airports.Lat[0] = 0;
    Airports.Lon[0] = 0;
    sim::SetVar('A', "PLANE LATITUDE", 0, 0, "degrees");
    sim::SetVar('A', "PLANE LONGITUDE", 0, 1.0, "degrees");   // 60 nm out
    Mon.ActualStage = StageAirborne;
    Mon.Flight.ArrivalDue = 90;
    Link.LinkUp = 0;
    Mon.ElapsedMinutes = 100;
    OverdueWatch();
    EXPECT_EQ(Uplink.Pending, 0);
    Mon.ElapsedMinutes = 101;
    OverdueWatch();
    ASSERT_EQ(Uplink.Pending, 1);
    EXPECT_STREQ(Uplink.Line1, "YOU ARE OVERDUE AT DESTN");
    EXPECT_STREQ(Uplink.Line2, "PLEASE EXPEDITE ARRIVL");
    EXPECT_EQ(Uplink.DelaySeconds, 1);
    Uplink = UplinkSlot{};
    Mon.ElapsedMinutes = 102;
    OverdueWatch();
    EXPECT_EQ(Uplink.Pending, 0);
    // Within 5 nm: the snapshot, once, and the flight's record keeps it.
    sim::SetVar('A', "PLANE LONGITUDE", 0, 0.05, "degrees");
    sim::SetVar('A', "AMBIENT WIND VELOCITY", 0, 17, "knots");
    sim::SetVar('A', "AMBIENT VISIBILITY", 0, -1, "meters");
    Mon.ElapsedMinutes = 103;
    OverdueWatch();
    EXPECT_EQ(Snapshot.Wind, 17);
    EXPECT_EQ(Snapshot.Vis, 20);
    EXPECT_EQ(Snapshot.Ceil, 9999);
    EXPECT_EQ(CurrentFlight.SnapWind, 17);
    EXPECT_EQ(CurrentFlight.SnapVis, 20);
    EXPECT_EQ(CurrentFlight.SnapCeil, 9999);
    EXPECT_EQ(CurrentFlight.SnapDist, 3);
    sim::SetVar('A', "AMBIENT WIND VELOCITY", 0, 40, "knots");
    Mon.ElapsedMinutes = 104;
    OverdueWatch();
    EXPECT_EQ(Snapshot.Wind, 17);
    ResetAirports();
}

TEST_F(DispatchUplinkTest, ReportRemindersOnceEach) {
    Mon.ActualStage = StageAirborne;
    Airline.PosReports = 2;
    Mon.ElapsedMinutes = 45;
    PositionReports();
    EXPECT_EQ(Msg.ReportReminder, 0);
    Mon.ElapsedMinutes = 46;
    PositionReports();
    EXPECT_EQ(Msg.ReportReminder, 1);
    EXPECT_STREQ(Uplink.Line1, "TOC RPT NOT YET RECVD");
    Uplink = UplinkSlot{};
    PositionReports();
    EXPECT_EQ(Uplink.Pending, 0);
    // Silent reports: the reminder only.
    ResetMessages();
    Airline.PosReports = 1;
    Msg.TocReported = 1;
    Msg.LastReportMinute = 10;
    PositionReports();
    EXPECT_EQ(Msg.ReportReminder, 1);
    EXPECT_EQ(Uplink.Pending, 0);
}

// The report reminders and the arrival watch run on every frame, not only
// in the callout period.
TEST_F(DispatchUplinkTest, RemindersAndTheArrivalWatchRunEveryFrame) {
    Pages.DeviceOn = 1;
    auto frame = [] {
        win::AdvanceVirtualClock(1000);
        MonitorFrame();
    };
    sim::SetVar('A', "SIM ON GROUND", 0, 0, "bool");
    Mon.ActualStage = StageAirborne;
    Airline.PosReports = 2;
    Mon.ElapsedMinutes = 46;
    frame();
    EXPECT_EQ(Msg.ReportReminder, 1);
    EXPECT_STREQ(Uplink.Line1, "TOC RPT NOT YET RECVD");

    // Taxiing in: a stop is noted at once and a roll clears it at once.
    sim::SetVar('A', "SIM ON GROUND", 0, 1, "bool");
    sim::SetVar('A', "GROUND VELOCITY", 0, 0.0, "knots");
    Mon.ActualStage = StageTaxiIn;
    Mon.ElapsedMinutes = 100;
    frame();
    EXPECT_EQ(Msg.StoppedMinute, 100);
    sim::SetVar('A', "GROUND VELOCITY", 0, 3.0, "knots");
    frame();
    EXPECT_EQ(Msg.StoppedMinute, -1);
}

// The callout period raises the approach request before the frame's
// approach step, which asks the weather in that same frame.
TEST_F(DispatchUplinkTest, ThePeriodsApproachRequestIsServedInItsFrame) {
    Pages.DeviceOn = 1;
    sim::SetVar('A', "SIM ON GROUND", 0, 0, "bool");
    Mon.ActualStage = StageAirborne;
    Link.LinkUp = 1;
    for (int i = 0; i < 59; ++i) {
        win::AdvanceVirtualClock(1000);
        MonitorFrame();
    }
    EXPECT_EQ(Msg.ApproachRequest, 0);
    win::AdvanceVirtualClock(1000);
    MonitorFrame();
    EXPECT_EQ(Msg.WxApproach, 1);
}

TEST_F(DispatchUplinkTest, WeatherIsAskedInTurnAndTheDepartureMinimaChecked) {
    Mon.ActualStage = StageLoading;
    std::snprintf(Airports.Current, sizeof Airports.Current, "KSEA");
    Link.LinkUp = 0;   // every request ends at once, failed
    WeatherOrder();
    EXPECT_STREQ(WeatherRequest.Requested, "KSEA");
    EXPECT_EQ(Msg.WxDeparture, 1);
    WeatherOrder();   // failed: read as nothing, and the destination next
    EXPECT_EQ(Msg.WxDeparture, 2);
    EXPECT_STREQ(WeatherRequest.Requested, "KPDX");
    // The alternate comes after the destination's weather for the approach.
    WeatherOrder();
    WeatherOrder();
    EXPECT_STREQ(WeatherRequest.Requested, "KPDX");
    EXPECT_EQ(Msg.WxAlternate, 0);
    RequestApproach();
    ApproachClearance();   // no link: cleared at once, without weather
    WeatherOrder();
    EXPECT_STREQ(WeatherRequest.Requested, "KEUG");
    WeatherOrder();
    EXPECT_EQ(Msg.WxAlternate, 2);

    // A departure report at the wind limit raises the notice.
    ResetMessages();
    WeatherRequest = WeatherRequestState{};
    Msg.WxDeparture = 1;
    WeatherRequest.Received = 1;
    Airline.LandMaxWind = 30;
    Metar.WindSpeed = 30;
    Metar.VisibilityMetres = 9999;
    Link.FsuipcOpen = 1;   // the report was decoded on arrival
    WeatherOrder();
    EXPECT_EQ(Msg.DepartureNotice, 1);
}

TEST_F(DispatchUplinkTest, DestinationSnapshotBelowMinimaRaisesTheSecondNotice) {
    struct Case {
        int vis, wind, ceil, flag;
        int notice;
    } cases[] = {
        {9999, 5, 60000, 2, 0},    // fine at both ends
        {2000, 5, 60000, 2, 2},    // visibility under 2100
        {9999, 30, 60000, 2, 2},   // wind at the limit
        {9999, 5, 300, 2, 2},      // ceiling under 400
        {9999, 5, 60000, 3, 2},    // thunderstorm
        {2000, 5, 60000, 0, 0},    // no destination snapshot yet
    };
    for (const Case& c : cases) {
        ResetMessages();
        WeatherRequest = WeatherRequestState{};
        Mon.ActualStage = StageLoading;
        Link.FsuipcOpen = 1;   // decoded on arrival
        Msg.WxDeparture = 2;
        Msg.WxDestination = 1;
        WeatherRequest.Received = 1;
        Snapshot = WeatherSnapshot{c.vis, c.wind, c.ceil, 0, c.flag};
        WeatherOrder();
        EXPECT_EQ(Msg.DepartureNotice, c.notice) << c.vis << " " << c.wind << " " << c.ceil << " " << c.flag;
    }
    // Once taxiing the notice is left alone.
    ResetMessages();
    Mon.ActualStage = StageTaxiOut;
    Msg.WxDeparture = 2;
    Msg.WxDestination = 1;
    WeatherRequest.Received = 1;
    Snapshot = WeatherSnapshot{2000, 5, 60000, 0, 2};
    WeatherOrder();
    EXPECT_EQ(Msg.DepartureNotice, 0);
}

TEST_F(DispatchUplinkTest, DestinationWatchAdvisesOnWorseningReportsOnly) {
    Airline.LandMaxWind = 30;
    Airline.LandVisibility = 2100;
    Airline.LandCeiling = 400;
    auto report = [](int vis, int wind, int ceil, int flag) {
        Snapshot = WeatherSnapshot{vis, wind, ceil, 0, flag};
        ++WeatherRequest.Reports;
        Uplink = UplinkSlot{};
        DestinationWeatherWatch();
    };
    report(9999, 15, 60000, 2);   // wind 15 is not above half of 30
    EXPECT_EQ(Uplink.Pending, 0);
    report(9999, 16, 60000, 2);
    ASSERT_EQ(Uplink.Pending, 1);
    EXPECT_STREQ(Uplink.Line1, "BE ADVISED WX AT KPDX");
    EXPECT_EQ(std::string(Uplink.Line2).rfind("WIND", 0), 0u) << Uplink.Line2;
    EXPECT_EQ(Uplink.DelaySeconds, 10);
    // The same report number: nothing new to look at.
    Uplink = UplinkSlot{};
    Snapshot.Wind = 25;
    DestinationWeatherWatch();
    EXPECT_EQ(Uplink.Pending, 0);
    report(9999, 16, 60000, 2);   // no worse
    EXPECT_EQ(Uplink.Pending, 0);
    report(4000, 10, 60000, 2);   // less visibility, under 4200
    EXPECT_EQ(Uplink.Pending, 1);
    report(4000, 10, 700, 2);     // lower ceiling, under 800
    EXPECT_EQ(Uplink.Pending, 1);
    report(4000, 10, 700, 3);     // newly hazardous
    EXPECT_EQ(Uplink.Pending, 1);
    report(4000, 10, 700, 3);
    EXPECT_EQ(Uplink.Pending, 0);
    // A diversion starts the watch afresh for the new destination.
    Msg.BelowMinimumsArmed = 1;
    report(9999, 16, 60000, 2);
    EXPECT_EQ(Uplink.Pending, 1);
    // No destination snapshot: no advice.
    ResetMessages();
    report(100, 40, 100, 0);
    EXPECT_EQ(Uplink.Pending, 0);
}

// What one flight left behind does not carry into the next one.
TEST_F(DispatchUplinkTest, ANewFlightStartsTheDispatchSideAfresh) {
    Msg.ApproachCleared = 1;
    Msg.ExpectGiven = Msg.OverdueGiven = Msg.SnapshotTaken = Msg.UnloadCalled = 1;
    Msg.TocUplinkGiven = Msg.TocReported = 1;
    Msg.WxDeparture = Msg.WxDestination = Msg.WxAlternate = 2;
    Msg.AssignedGate = 3;
    Snapshot = WeatherSnapshot{2000, 40, 300, 4, 3};
    CurrentFlight.SnapFlag = 3;
    CurrentFlight.SnapVis = 2000;
    WeatherRequest.Reports = 5;
    Msg.WatchedReports = 5;
    ClearFlight();
    EXPECT_EQ(Snapshot.Flag, 0);
    EXPECT_EQ(CurrentFlight.SnapFlag, 0);
    EXPECT_EQ(CurrentFlight.SnapVis, 0);
    EXPECT_EQ(Msg.AssignedGate, 0);
    EXPECT_EQ(Msg.StoppedMinute, -1);
    EXPECT_EQ(Msg.SnapshotTaken, 0);
    EXPECT_EQ(Msg.OverdueGiven, 0);
    EXPECT_EQ(Msg.UnloadCalled, 0);
    EXPECT_EQ(Msg.TocReported, 0);
    // No report has come in since: the watch has nothing to say.
    DestinationWeatherWatch();
    EXPECT_EQ(Uplink.Pending, 0);
    // The departure weather is asked again.
    Mon.ActualStage = StageLoading;
    std::snprintf(Airports.Current, sizeof Airports.Current, "KSEA");
    Link.LinkUp = 0;
    WeatherOrder();
    EXPECT_EQ(Msg.WxDeparture, 1);
    // And the approach is cleared afresh, not repeated.
    RequestApproach();
    ApproachClearance();
    EXPECT_STREQ(Uplink.Line2, "WEATHER NOT AVAILABLE");
}

TEST_F(DispatchUplinkTest, UnansweredObservationIsAbandonedAfterTwoHundredPeriods) {
    Mon.ActualStage = StageLoading;
    Mon.Offline = 1;   // offline the request timeout does not run
    Msg.WxDeparture = 1;
    WeatherRequest.Pending = 1;
    std::snprintf(WeatherRequest.Requested, sizeof WeatherRequest.Requested, "KSEA");
    for (int i = 0; i < 200; ++i) DispatchPeriod();
    EXPECT_EQ(WeatherRequest.Pending, 1);
    DispatchPeriod();
    EXPECT_EQ(WeatherRequest.Pending, 0);
    EXPECT_EQ(WeatherRequest.Received, 1);
    EXPECT_NE(WeatherRequest.Error, 0);
    EXPECT_TRUE(Logged("Weather observation for KSEA abandoned"));
    // The order goes on with the destination.
    Link.LinkUp = 0;
    DispatchPeriod();
    EXPECT_EQ(Msg.WxDeparture, 2);
    EXPECT_STREQ(WeatherRequest.Requested, "KPDX");
}

} // namespace
