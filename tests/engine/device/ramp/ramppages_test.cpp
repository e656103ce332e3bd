// The ramp pages: what the captain types and toggles reaches the records the
// ground-operation machines read.
#include <gtest/gtest.h>

#include "engine/device/messages.h"

#include <cstring>
#include <string>

#include "engine/device/actions.h"
#include "engine/device/device_env.h"
#include "engine/device/keys.h"
#include "engine/device/pages.h"
#include "engine/device/ramppages.h"
#include "engine/monitor/steps.h"
#include "engine/state/aircraft.h"
#include "engine/state/career.h"
#include "engine/state/device.h"
#include "engine/state/flightrecord.h"
#include "engine/state/departure.h"
#include "engine/state/monitor.h"
#include "engine/state/parking.h"
#include "engine/state/planning.h"
#include "engine/state/reports.h"
#include "engine/state/ramp.h"
#include "engine/state/simlink.h"
#include "engine/simlink/linkrecords.h"

namespace {

// Drives the pushback (56), de-icing (70), cancellation (28) and refueling (31) pages and checks
// the state they leave behind. A test fills the global records, opens a page with Show, presses
// codes with D and compares records, drawn text, key codes and the log. Opening or redrawing a
// page can itself change state or force another page, so records must be filled before Show. Since
// all records are global, tests that loop over cases put back what an earlier case may have
// changed.
class RampPagesTest : public DeviceEnv {
protected:
    void SetUp() override {
        DeviceEnv::SetUp();
        // Zeroing the whole record gives each test a known start: no ground service present, not
        // on the ground, no times or touchdown values. Tests then set only the fields they need.
        std::memset(&Monitor, 0, sizeof Monitor);
        ResetRampState();
        ResetDeparturePages();
        Pages.DeviceOn = 1;
        Pages.AirlineMode = 1;
        LinkInputs.Stage = LinkInputs.ActualStage = 2;
        // Warm enough to keep the de-icing key off the pushback page; the cold day test lowers it
        // to 2 to bring the key up.
        LinkInputs.TotalAirTemp = 20;
    }
    static void Show(int page) { GoToPage(page); }
    static int Key(int index) { return Pages.LskActionMap.lsk[index]; }
    static void Type(const char* text) {
        Scratchpad.ScratchpadMessageIndex = 0;
        std::strcpy(Scratchpad.ScratchpadText, text);
        Scratchpad.Length = static_cast<int>(std::strlen(text));
    }
    // Compares the whole text of an item, not a part of it, and takes the first match. A text that
    // is not drawn gives ColourHidden, so a check for red or green fails on it too.
    static int ColourOf(const char* text) {
        for (int i = 0; i < DisplayList.count; ++i)
            if (std::string(DisplayList.items[i].text) == text) return DisplayList.items[i].colour;
        return ColourHidden;
    }
    // The aircraft standing on a de-icing pad with its brake set, engines
    // off and exits closed; the ice calls for de-icing.
    static void AtThePad() {
        Monitor.OnGround = 1;
        Monitor.AircraftLatitude = 45.0;
        Monitor.AircraftLongitude = -122.0;
        Icing.RemoteDeIce = 1;
        Icing.DeIceFacilityClass = 1;
        DdfTable.Count = 1;
        DdfFacility& f = DdfTable.Facilities[0];
        f.Latitude = 45.0;
        f.Longitude = -122.0;
        // The pad has the same coordinates as the aircraft, so the distance is zero and the
        // position condition is met. Tests then break one condition at a time.
        f.Size = 200;
        std::strcpy(f.Name, "PAD EAST");
        Environment.AirframeIce = 500;
        InterfaceState.PBRAKE = 2;   // set
        Adapters.OrvoEngineCount = 2;
        InterfaceState.ENGINES = 0;
        Getters.ORVO_AnyExitOpen = 0;
        SimAircraft.SimEngineType = 1;
        // Both states get the same value, so no difference between them is carried over from an
        // earlier case.
        DeIcing.DeIceState = DeIcing.DeIcePrevState = 2;
    }
    static std::string Note() {
        const int n = Scratchpad.ScratchpadMessageIndex;
        return n > 0 ? Scratchpad.Messages[n - 1] : "";
    }
};

TEST_F(RampPagesTest, DigitsOnlyEntry) {
    // The odd start value shows whether the output was written: a refused text must leave it at
    // -7.
    int n = -7;
    EXPECT_TRUE(ScratchpadDigits("0", &n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(ScratchpadDigits("999", &n));
    EXPECT_EQ(n, 999);
    // The ten-digit number would still fit a 32-bit int, so it is refused for its length and not
    // for its value. Signs, spaces, letters and a decimal point are refused as well, and so is an
    // empty text.
    for (const char* bad : {"", "-30", "+30", "3 0", "30A", "1234567890", "3.5"}) {
        n = -7;
        EXPECT_FALSE(ScratchpadDigits(bad, &n)) << bad;
        EXPECT_EQ(n, -7) << bad;
    }
}

// Feet are the stored unit and both conversions drop the fraction. 30 m is 98.4 ft, stored as 98;
// 98 ft is 29.87 m, shown as 29. The page therefore shows one metre less than was typed.
TEST_F(RampPagesTest, PushDistanceInMetresIsStoredInFeetAndShownTruncated) {
    DeparturePages.PushDistanceFeet = 60;
    Show(56);
    ASSERT_EQ(Key(1), 31);
    D(34);   // metres
    EXPECT_EQ(DeparturePages.PushUnitsMeters, 1);
    Type("30");
    D(31);
    EXPECT_EQ(DeparturePages.PushDistanceFeet, 98);
    EXPECT_EQ(Push.PushDistance, 98);
    EXPECT_EQ(Push.PushDistanceInMetres, 0);   // the tug gets feet
    EXPECT_EQ(Scratchpad.Length, 0);
    EXPECT_TRUE(Shows("29"));
    EXPECT_TRUE(Shows("Meters"));
    // An empty scratchpad takes the distance as shown.
    D(31);
    EXPECT_STREQ(Scratchpad.ScratchpadText, "29");
}

// The limit of 999 is itself allowed. A refused entry leaves the stored 60 feet alone, and Type
// clears the old message, so each note belongs to the entry just made.
TEST_F(RampPagesTest, PushDistanceOutOfBoundsOrSignedIsRefused) {
    DeparturePages.PushDistanceFeet = 60;
    Show(56);
    Type("1000");
    D(31);
    EXPECT_EQ(Note(), "MAX IS 999");
    EXPECT_EQ(DeparturePages.PushDistanceFeet, 60);
    Type("-30");
    D(31);
    EXPECT_NE(Note(), "");
    EXPECT_EQ(DeparturePages.PushDistanceFeet, 60);
    Type("999");
    D(31);
    EXPECT_EQ(DeparturePages.PushDistanceFeet, 999);
}

// The angle steps 0, 90, 45 and back to 0, which is not in order of size.
TEST_F(RampPagesTest, AngleCyclesAndDirectionToggles) {
    Push.PushAngle = 0;
    Show(56);
    D(33);
    EXPECT_EQ(Push.PushAngle, 90);
    D(33);
    EXPECT_EQ(Push.PushAngle, 45);
    D(33);
    EXPECT_EQ(Push.PushAngle, 0);
    Push.PushDirection = 0;
    D(32);
    EXPECT_EQ(Push.PushDirection, 1);
    EXPECT_TRUE(Shows("Tail Right"));
}

TEST_F(RampPagesTest, StartThenStopAndReturn) {
    DeparturePages.PushDistanceFeet = 90;
    Show(56);
    EXPECT_TRUE(Shows("START>"));
    EXPECT_TRUE(Shows("DEICING>") == false);   // warm day
    // Code 8 does two jobs. With no push running it starts one and hands the distance to the tug;
    // with one running it only asks for a stop, and PushbackRunning stays 1 until something else
    // ends it.
    D(8);
    EXPECT_EQ(LinkInputs.PushbackRunning, 1);
    EXPECT_EQ(Push.PushDistance, 90);
    RenderPage();
    EXPECT_TRUE(Shows("STOP>"));
    D(8);
    EXPECT_EQ(Push.PushStopRequested, 1);
    EXPECT_EQ(LinkInputs.PushbackRunning, 1);
    // Leaving the page ends a push that was started here. One requested through a ground service
    // is kept, as the next test shows.
    D(9);
    EXPECT_EQ(Pages.PageId, 22);
    EXPECT_EQ(LinkInputs.PushbackRunning, 0);
}

TEST_F(RampPagesTest, GroundServiceRequestStartsTheSequenceAndKeepsItOnReturn) {
    Monitor.GroundServicePresent = 1;
    std::strcpy(Monitor.GroundServiceName, "GSX");
    InterfaceState.Ground.DEPARTURE = 4;
    // No key is pressed: drawing the page with DEPARTURE at 4 is enough to start the sequence. The
    // key that would start or stop a push by hand is then gone, so index 11 reads 0.
    Show(56);
    EXPECT_EQ(LinkInputs.PushbackRunning, 1);
    EXPECT_TRUE(Shows("PUSHBACK BY GSX"));
    EXPECT_TRUE(Shows("Requested"));
    EXPECT_EQ(Key(11), 0);
    D(9);
    EXPECT_EQ(LinkInputs.PushbackRunning, 1);
}

TEST_F(RampPagesTest, AGroundServiceDeicingTakesOverThePageAtOnce) {
    Monitor.GroundServicePresent = 1;
    std::strcpy(Monitor.GroundServiceName, "GSX");
    InterfaceState.Ground.DEICING = 5;
    // The request is for page 56, but the service's de-icing state sends it on to 70 within the
    // same call. Page 56 becomes the previous page, so that the way back leads to the pushback.
    Show(56);
    EXPECT_EQ(Pages.PageId, 70);
    EXPECT_EQ(DeviceShell.PreviousPage, 56);
    EXPECT_NE(LogText().find("GSX Trigger: #70 forced from #56"), std::string::npos);
    // The face and the keys are the de-icing page's, not the pushback's.
    EXPECT_EQ(DisplayList.page, 70);
    EXPECT_FALSE(Shows("Pushback"));
    // Code 31 at index 1 is the push distance key of page 56. Finding it here would mean the key
    // map was left over from the page that was replaced.
    EXPECT_NE(Key(1), 31);
}

TEST_F(RampPagesTest, ColdDayOffersDeicing) {
    LinkInputs.TotalAirTemp = 2;
    Show(56);
    EXPECT_EQ(Key(10), 35);
    // Key codes have a meaning only together with their page: 35 opens de-icing here, while on
    // page 57 it is the passenger count field.
    D(35);
    EXPECT_EQ(Pages.PageId, 70);
    EXPECT_EQ(DeviceShell.PreviousPage, 56);
}

// Moves on by one character after each hit, so overlapping matches would count separately.
static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A cancellation in the air ends in stage -2 and is marked as in flight; one on the ground ends in
// stage -1 and is not. EXEC changes the stage and empties the plan path at once, while the flight
// code and page 30 are checked after the delayed reply is carried out.
TEST_F(RampPagesTest, CancelStagesByGroundAndTheReplyEndsTheFlightOnce) {
    struct Case {
        int onGround;
        int stage;
    } cases[] = {{0, -2}, {1, -1}};
    for (const Case& c : cases) {
        ResetCareerState();
        // Cleared for each case, because the flight ended by the first case would otherwise still
        // be marked as written in the second.
        Monitor.EndOfFlightWritten = 0;
        OpenFlight.Logno = 41;
        Monitor.OnGround = c.onGround;
        LinkInputs.Stage = LinkInputs.ActualStage = c.onGround ? 5 : 4;
        std::strcpy(FlightPlan.Path, "C:\\Plans\\KSEAKPDX.pln");
        Show(28);
        EXPECT_TRUE(Shows("Current: None Selected"));
        D(3);
        EXPECT_STREQ(Requests.PendingCode, "CM");
        EXPECT_TRUE(Shows("Current: Mechanical"));
        PressFunctionKey(FkExec);
        EXPECT_EQ(LinkInputs.Stage, c.stage);
        EXPECT_EQ(LinkInputs.ActualStage, c.stage);
        EXPECT_EQ(Requests.CancelledInFlight, c.onGround ? 0 : 1);
        EXPECT_EQ(Pages.PageId, 23);
        EXPECT_EQ(DelayedReply.action, 4);
        EXPECT_STREQ(DelayedReply.line1, "FLIGHT CANCELLATION RECEIVED");
        EXPECT_STREQ(DelayedReply.line2, "FLIGHT 41 CLOSED");
        EXPECT_STREQ(FlightPlan.Path, "");
        // The log keeps growing over both cases, so the entries are counted against this copy.
        // Carrying out the reply twice must add exactly one.
        const std::string before = LogText();
        CarryOutReply(DelayedReply.action);
        CarryOutReply(DelayedReply.action);
        EXPECT_EQ(Count(LogText(), "WCLABAF(5)") - Count(before, "WCLABAF(5)"), 1);
        EXPECT_STREQ(OpenFlight.Code, "CM");
        EXPECT_EQ(Pages.PageId, 30);
    }
}

TEST_F(RampPagesTest, CancelEmptiesTheMessageQueueAndNoticesAtOnce) {
    Monitor.OnGround = 1;
    QueueMessage(0, "GATE CHANGE", "", "", 0, 9999, 0);
    ASSERT_GE(MessageQueue.count, 1);
    Show(28);
    D(1);
    PressFunctionKey(FkExec);
    // An emptied queue reads -1, not 0, in both count and viewed.
    EXPECT_EQ(MessageQueue.count, -1);
    EXPECT_EQ(MessageQueue.viewed, -1);
    EXPECT_EQ(PopupMessage.delay, 0) << "the notice pops up at once";
    EXPECT_EQ(PopupMessage.popupCode, 2) << "for two seconds";
    EXPECT_STREQ(PopupMessage.line1, "Request Transmitted");
}

TEST_F(RampPagesTest, CancelWeatherLineOnlyWhileAirborne) {
    std::strcpy(CurrentFlight.Destination, "KPDX");
    LinkInputs.Stage = 3;
    Show(28);
    EXPECT_FALSE(Shows("(No Wx for KPDX)"));
    // Only Stage moves from 3 to 4 while ActualStage keeps the 2 from SetUp, so it is Stage that
    // brings up the weather line.
    LinkInputs.Stage = 4;
    OpenFlight.SnapFlag = 0;
    RenderPage();
    EXPECT_TRUE(Shows("(No Wx for KPDX)"));
}

TEST_F(RampPagesTest, DeicingStatusReadsClearBelowOneHundred) {
    // With no remote pad and no procedure running, the ice value alone decides which text the
    // status face shows.
    Icing.RemoteDeIce = 0;
    DeIcing.DeIceState = 0;
    struct Case {
        int ice;
        const char* text;
    } cases[] = {{99, "Clear of Ice"}, {150, "Slight Accumulation"}, {25000, "Moderate Accumulation"},
                 {60000, "Extreme Accumulation"}};
    for (const Case& c : cases) {
        Environment.AirframeIce = c.ice;
        Show(70);
        EXPECT_TRUE(Shows("Deicing Status")) << c.ice;
        EXPECT_TRUE(Shows(c.text)) << c.ice;
    }
}

TEST_F(RampPagesTest, AntiIceKeyNeverSelectsTypeOne) {
    // With every fluid available, a fluid that is skipped is skipped by rule and not for lack of
    // stock.
    for (int& a : Icing.FluidAvailable) a = 1;
    Icing.JetFluidChoice = 1;
    Icing.AntiIceFluid = 0;
    // Counts how often each fluid number 0 to 5 comes up in six presses. Types II and IV must
    // appear at least once, but their order is left open.
    int seen[6] = {};
    for (int i = 0; i < 6; ++i) {
        DeIcingAction(3);
        ++seen[Icing.AntiIceFluid];
    }
    EXPECT_EQ(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[4], 0);
    // Without the assessment's leave only Type III and the alcohol mix.
    Icing.JetFluidChoice = 0;
    // From 0 the key now steps to 3, then 5, then back to 0, although all fluids are still
    // available.
    Icing.AntiIceFluid = 0;
    DeIcingAction(3);
    EXPECT_EQ(Icing.AntiIceFluid, 3);
    DeIcingAction(3);
    EXPECT_EQ(Icing.AntiIceFluid, 5);
    DeIcingAction(3);
    EXPECT_EQ(Icing.AntiIceFluid, 0);
    DeIcingAction(2);
    EXPECT_EQ(Icing.DeIceFluid, 1);
}

TEST_F(RampPagesTest, DeicingProceedRequestsThenStopReturns) {
    DeviceShell.PreviousPage = 22;
    Options.StrictDeiceProcs = 1;
    Environment.AirframeIce = 500;
    DeIcing.DeIceState = 0;
    Show(70);
    EXPECT_TRUE(Shows("DEICING REQUIRED"));
    ASSERT_EQ(Key(11), 1);
    D(1);
    // PROCEED only files the request as state 1 and starts a timer of 90 to 162 ticks; the test
    // accepts any value in that range. Leaving with code 9 takes the request back to state 0.
    EXPECT_EQ(DeIcing.DeIceState, 1);
    EXPECT_GE(DeIcing.DeIceTimer, 5 * 18);
    EXPECT_LE(DeIcing.DeIceTimer, 9 * 18);
    D(9);
    EXPECT_EQ(DeIcing.DeIceState, 0);
    EXPECT_EQ(Pages.PageId, 22);
}

// The remaining leg is planned with what is aboard now, not with the
// payload the flight was planned with (no simulator here: nothing aboard).
TEST_F(RampPagesTest, RefuelingPlansTheLegWithThePayloadAboard) {
    // Both airports need a position for the leg to be computed. The aircraft stands at the first
    // one, and the destination set below is the second.
    AirportTable.Count = 2;
    std::strcpy(AirportTable.Icao[0], "KSEA");
    AirportTable.Lat[0] = 47.45;
    AirportTable.Lon[0] = -122.31;
    std::strcpy(AirportTable.Icao[1], "KPDX");
    AirportTable.Lat[1] = 45.59;
    AirportTable.Lon[1] = -122.60;
    Monitor.AircraftLatitude = 47.45;
    Monitor.AircraftLongitude = -122.31;
    Aircraft.ClimbRate = 2000;
    Aircraft.ClimbSpeed = 250;
    Aircraft.CruiseSpeed = 450;
    Aircraft.DescentSpeed = 280;
    Monitor.CruiseAltitude = 25000;
    std::strcpy(CurrentFlight.Destination, "KPDX");
    CurrentFlight.Payload = 9000;
    Show(31);
    const std::string log = LogText();
    // The log is the only place where the payload used for the leg can be seen. The comparison
    // covers 19 characters, including the comma after the 0, so a longer number starting with 0
    // does not pass.
    const size_t at = log.find("NewDes(6 KPDX) p:");
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.compare(at, 19, "NewDes(6 KPDX) p:0,"), 0) << log.substr(at, 40);
    // The planned 9000 must stay in the flight record although the leg was computed with 0.
    EXPECT_EQ(CurrentFlight.Payload, 9000);
}

TEST_F(RampPagesTest, RefuelingKeepsTheFlightsPlanningAndProceedResumesTaxi) {
    std::strcpy(CurrentFlight.Destination, "KPDX");
    CurrentFlight.Distance = 120;
    CurrentFlight.TaxiMinutes = 14;
    CurrentFlight.BlockFuel = 5000;
    Show(31);
    EXPECT_TRUE(Shows("Proceed when Refueling complete"));
    EXPECT_EQ(CurrentFlight.Distance, 120);
    EXPECT_EQ(CurrentFlight.TaxiMinutes, 14);
    EXPECT_EQ(CurrentFlight.BlockFuel, 5000);
    EXPECT_EQ(Key(5), 9);
    EXPECT_EQ(Key(11), 1);
    // These fields are filled so that PROCEED has something to clear or to keep. Landing data (on
    // time, touchdown speed and weight) is wiped because the flight goes on, while the out time
    // and the services given stay.
    std::strcpy(Monitor.OutText, "1200");
    std::strcpy(Monitor.OnText, "1300");
    Monitor.OnMinute = 60;
    Monitor.TouchdownVS = -420;
    Monitor.TouchdownWeight = 120000;
    Monitor.ServicesGiven = 2;
    Monitor.FlightMinutes = 95;
    Monitor.MusicPlaying = 1;
    ModuleLink.Words[6] = MR_MUSIC_PLAYING;
    LinkInputs.Stage = LinkInputs.ActualStage = 6;
    // Stage 6 goes back to 3. The position report clock is set to the current 95 flight minutes,
    // so the next interval is measured from here and not from before the stop.
    D(1);
    EXPECT_EQ(LinkInputs.ActualStage, 3);
    EXPECT_STREQ(Monitor.OnText, "");
    EXPECT_EQ(Monitor.OnMinute, 0);
    EXPECT_STREQ(Monitor.OutText, "1200");
    EXPECT_EQ(Monitor.TouchdownVS, 0);
    EXPECT_EQ(Monitor.TouchdownWeight, 0);
    EXPECT_EQ(Monitor.ServicesGiven, 2);
    EXPECT_EQ(Monitor.ReportMinutes[RPT_POSITION], 95);
    EXPECT_EQ(Monitor.MusicStopped, 1);
    EXPECT_EQ(Pages.PageId, 23);
}

TEST_F(RampPagesTest, PushbackAsksForTheBrakeWhileTheTugWaits) {
    InterfaceState.PBRAKE = 1;   // released
    LinkInputs.PushbackRunning = 6;
    Push.PushCounter = 0;
    Push.PushTimer = -1;
    Show(56);
    EXPECT_TRUE(Shows("  Stopping... "));
    EXPECT_TRUE(Shows("Set Parking Brake"));
    // The brake prompt needs both a timer of -1 and a released brake. The test takes away one at a
    // time and puts the timer back to -1 before it sets the brake.
    Push.PushTimer = 0;
    RenderPage();
    EXPECT_FALSE(Shows("Set Parking Brake"));
    Push.PushTimer = -1;
    InterfaceState.PBRAKE = 2;   // set
    RenderPage();
    EXPECT_FALSE(Shows("Set Parking Brake"));
}

TEST_F(RampPagesTest, PadPositionDependsOnBrakeExitsAndEnginesByType) {
    struct Case {
        const char* what;
        int engineType, engines, brake, exitOpen;
        bool prep;
    } cases[] = {
        {"jet, engines running", 1, 1, 2, 0, false},
        {"turboprop, engines running", 5, 1, 2, 0, true},
        {"turboprop, engines off", 5, 0, 2, 0, false},
        {"brake released", 1, 0, 1, 0, true},
        {"exit open", 1, 0, 2, 1, true},
    };
    // Each case starts from a fully met pad position and changes only its own values. Running
    // engines hold back a turboprop but not a jet; a released brake or an open exit holds back the
    // jet as well.
    for (const Case& c : cases) {
        AtThePad();
        SimAircraft.SimEngineType = c.engineType;
        InterfaceState.ENGINES = c.engines;
        InterfaceState.PBRAKE = c.brake;
        Getters.ORVO_AnyExitOpen = c.exitOpen;
        Show(70);
        EXPECT_EQ(Shows("Deicing Prep"), c.prep) << c.what;
        EXPECT_EQ(Shows("Deicing Status"), !c.prep) << c.what;
    }
    // On the prep face the unmet items are red.
    EXPECT_EQ(ColourOf("External Exit(s) Closed"), ColourRed);
    EXPECT_EQ(ColourOf("Parking Brake Set"), ColourGreen);
    // Away from the pad the page names it with bearing and distance.
    AtThePad();
    // One degree of latitude is about 111 km, so 0.0009 degrees gives 100 m. With a Size of 200
    // this already counts as away from the pad.
    DdfTable.Facilities[0].Latitude = 45.0009;   // about 100 m north
    Show(70);
    EXPECT_TRUE(Shows("Deicing Prep"));
    EXPECT_EQ(ColourOf("PAD EAST"), ColourRed);
    EXPECT_NE(Row(9).find("/100M)"), std::string::npos) << Row(9);
}

TEST_F(RampPagesTest, RemoteFluidDeicingNeedsTheFlapsOut) {
    AtThePad();
    // AtThePad sets class 1, which passes without any flap setting. At class 2 the flaps become
    // one more condition for leaving the prep face.
    Icing.DeIceFacilityClass = 2;
    InterfaceState.FLAP_L = InterfaceState.FLAP_R = 100;   // published 0 degrees
    Show(70);
    EXPECT_TRUE(Shows("Deicing Prep"));
    EXPECT_EQ(ColourOf("Flaps Extended"), ColourRed);
    InterfaceState.FLAP_L = InterfaceState.FLAP_R = 115;
    RenderPage();
    EXPECT_TRUE(Shows("Deicing Status"));
    // Flaps that do not work never hold the crew back.
    InterfaceState.FLAP_L = InterfaceState.FLAP_R = 100;
    Plane.PlaneFlapsInop = 1;
    RenderPage();
    EXPECT_TRUE(Shows("Deicing Status"));
}

TEST_F(RampPagesTest, OnStandPrepNamesTheNearestSpot) {
    Monitor.OnGround = 1;
    Monitor.AircraftLatitude = 45.0;
    Monitor.AircraftLongitude = -122.0;
    Icing.RemoteDeIce = 0;
    // This is the highest used index and not a count, so 0 means one spot. DdfTable.Count, in
    // contrast, is 1 for one facility.
    ParkingTable.HighestIndex = 0;
    ParkingSpot& spot = ParkingTable.Spots[0];
    spot.Number = 5;
    spot.Kind = 10;
    spot.Radius = 20;
    spot.Latitude = 45.0009;
    spot.Longitude = -122.0;
    Environment.AirframeIce = 500;
    InterfaceState.PBRAKE = 1;   // released: not yet in position
    Adapters.OrvoEngineCount = 2;
    InterfaceState.ENGINES = 0;
    DeIcing.DeIceState = DeIcing.DeIcePrevState = 2;
    Show(70);
    ASSERT_TRUE(Shows("Deicing Prep"));
    const std::string nearest = Row(8);
    // Searching backwards from position 0 can only match at the start, so the row has to begin
    // with this text. Number 5 and Kind 10 are drawn as GATE 5.
    EXPECT_EQ(nearest.rfind("Nearest: GATE 5", 0), 0u) << nearest;
    EXPECT_NE(nearest.find("/100M)"), std::string::npos) << nearest;
    // Brake set and engines off while loading: the crew can start.
    InterfaceState.PBRAKE = 2;
    RenderPage();
    EXPECT_TRUE(Shows("Deicing Status"));
}

TEST_F(RampPagesTest, RecommendationFollowsBothThresholds) {
    struct Case {
        int strict, recommend, ice;
        const char* line;
        int r6;
    } cases[] = {
        {0, 9999, 5000, "Deicing Not Required", 0},
        {0, 1000, 5000, "Deicing Recommended", 1},
        {0, 1000, 1000, "Deicing Not Required", 0},
        {1, 1000, 11, "DEICING REQUIRED", 1},
    };
    // Without strict procedures the ice has to exceed the limit: 1000 against 1000 is not enough,
    // 5000 is. With strict procedures 11 is enough although the limit is 1000. The PROCEED key
    // follows the same result, with code 1 when offered and 0 when not.
    for (const Case& c : cases) {
        Options.StrictDeiceProcs = c.strict;
        Icing.DeIceRecommendLimit = c.recommend;
        Environment.AirframeIce = c.ice;
        DeIcing.DeIceState = 0;
        Show(70);
        EXPECT_TRUE(Shows(c.line)) << c.ice << "/" << c.recommend;
        EXPECT_TRUE(Shows("Anti-Ice Not Available"));
        EXPECT_EQ(Key(11), c.r6) << c.ice << "/" << c.recommend;
    }
}

}  // namespace

namespace {

TEST_F(RampPagesTest, GroundServiceDoneWithDeicingHandsOverToItsPushback) {
    Monitor.GroundServicePresent = 1;
    std::strcpy(Monitor.GroundServiceName, "GSX");
    InterfaceState.Ground.DEPARTURE = 5;
    InterfaceState.Ground.DEICING = 6;
    Plane.PlaneVolumeClass = 3;
    // Units and stop request start with the opposite of what is expected below, so the test sees
    // that the hand-over resets them. Without this a stop left from an earlier push would still
    // stand when the new one begins.
    DeparturePages.PushUnitsMeters = 1;
    Push.PushStopRequested = 1;
    DeIcing.DeIceState = DeIcing.DeIcePrevState = 10;
    Monitor.OnGround = 1;
    ParkingTable.HighestIndex = 0;   // in position on the stand
    InterfaceState.PBRAKE = 2;
    Adapters.OrvoEngineCount = 2;
    InterfaceState.ENGINES = 0;
    Show(70);
    EXPECT_EQ(Pages.PageId, 56);
    EXPECT_EQ(LinkInputs.PushbackRunning, 2);
    // No distance was set by the test, so the hand-over itself fills in 90 feet, both on the page
    // and for the tug. PushbackRunning starts at 2 here, not at the 1 given for a service that is
    // only requested.
    EXPECT_EQ(DeparturePages.PushDistanceFeet, 90);
    EXPECT_EQ(DeparturePages.PushUnitsMeters, 0);
    EXPECT_EQ(Push.PushDistance, 90);
    EXPECT_EQ(Push.PushStopRequested, 0);
    EXPECT_NE(LogText().find("GSX Trigger: #56 forced from #70"), std::string::npos);
}

// Only the PROCEED states hand over: with the procedure still running
// (state 9) the page stays and no pushback starts.
TEST_F(RampPagesTest, TheHandOverToPushbackWaitsForAProceedState) {
    Monitor.GroundServicePresent = 1;
    std::strcpy(Monitor.GroundServiceName, "GSX");
    InterfaceState.Ground.DEPARTURE = 5;
    InterfaceState.Ground.DEICING = 6;
    Plane.PlaneVolumeClass = 3;
    // The service reports the same finished de-icing and the same departure as in the test before;
    // the state of 9 instead of 10 is what holds the page.
    DeIcing.DeIceState = DeIcing.DeIcePrevState = 9;
    Monitor.OnGround = 1;
    ParkingTable.HighestIndex = 0;
    InterfaceState.PBRAKE = 2;
    Adapters.OrvoEngineCount = 2;
    InterfaceState.ENGINES = 0;
    Show(70);
    EXPECT_EQ(Pages.PageId, 70);
    EXPECT_EQ(LinkInputs.PushbackRunning, 0);
    EXPECT_EQ(LogText().find("Trigger: #56 forced from #70"), std::string::npos);
}

}  // namespace
