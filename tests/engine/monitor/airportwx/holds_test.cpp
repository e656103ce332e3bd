// Ground holds at the departure, ground stops for the destination, the
// destination advisories and the applause after a landing in poor weather.
#include <gtest/gtest.h>

#include <string>

#include "airportwx_env.h"
#include "engine/state/reports.h"

namespace {

class HoldsTest : public AirportWxEnv {};

// The visibility of 1000 alone would give code 4 and the wind of 40 gives 10. The wind is tested
// later, so its code replaces the first.
TEST_F(HoldsTest, DepartureVisibilityAndGaleGiveTheLaterWindCodeAnnouncedOnce) {
    // At 1 the countdown runs out in the next step, which makes the fetch due at once.
    RunwayBraking.RunwayCheckCountdown = 1;   // the departure check fetches this run
    ACM(2, "KSEA", "KSEA 031420Z 36040KT 1000 OVC080 10/08 Q1013", nullptr);
    WeatherHoldStep();
    ASSERT_EQ(AirportWeather.Valid, 1);
    EXPECT_EQ(DeparturePages.HoldCode, 10);
    EXPECT_TRUE(Logged("Runway Contamination Check for KSEA reports"));
    const std::string text =
        "Ground hold declared due to local weather - Wind: 40, Visibility: 1000, Ceiling: 8000, Other: 0, Hold: 10";
    EXPECT_EQ(Count(text), 1u);
    WeatherHoldStep();
    EXPECT_EQ(Count("Ground hold declared"), 1u) << "announced once";
    EXPECT_EQ(WeatherHolds.HoldAnnounced, 1);
    // The next departure announces its own hold.
    FDR_Init();
    // FDR_Init above lets the announcement be made again. The old code is cleared by hand, so the
    // second announcement comes from a hold found anew.
    DeparturePages.HoldCode = 0;
    WeatherHoldStep();
    EXPECT_EQ(Count(text), 2u);
}

// The rows sit on the edges of the minima: a visibility of 1049 is too low and 1050 is enough, and
// wind codes begin at 30, 34, 48 and 74 knots. In the row with 1049 and 150 both minima fail, and
// the ceiling's 5 replaces the visibility's 4.
TEST_F(HoldsTest, DepartureHoldCodesFollowTheMinimaAndTheLaterTests) {
    struct Case {
        int visibility, ceiling, wind, hold;
    } cases[] = {
        {1000, 8000, 5, 4},   {9999, 150, 5, 5},    {9999, 8000, 30, 7}, {9999, 8000, 34, 10},
        {9999, 8000, 48, 12}, {9999, 8000, 74, 14}, {1049, 150, 0, 5},   {1050, 8000, 29, 0},
    };
    for (const Case& c : cases) {
        // Cleared for each row so that a code set by the previous one cannot carry over.
        DeparturePages.HoldCode = 0;
        AirportWeather.Valid = 1;
        AirportWeather.VisibilityMetres = c.visibility;
        AirportWeather.Ceiling = c.ceiling;
        AirportWeather.WindSpeed = c.wind;
        AirportWeather.HazardLevel = 0;
        WeatherHoldStep();
        EXPECT_EQ(DeparturePages.HoldCode, c.hold) << c.visibility << " m " << c.ceiling << " ft " << c.wind << " kt";
    }
    // A hazard of the departure's cautions above the code wins.
    DeparturePages.HoldCode = 0;
    // A wind of 35 gives code 10 by itself; the hazard level of 13 is higher and takes its place.
    AirportWeather.WindSpeed = 35;
    AirportWeather.HazardLevel = 13;
    WeatherHoldStep();
    EXPECT_EQ(DeparturePages.HoldCode, 13);
}

TEST_F(HoldsTest, ADestinationCeilingBelowMinimaStopsTheFlightAndTheStopStays) {
    Report("KPDX", "KPDX 031420Z 18005KT 9999 OVC003 12/10 Q1012");
    ASSERT_GT(DestinationWeather.WxClass, 0);
    ASSERT_EQ(DestinationWeather.Ceiling, 300);
    WeatherHoldStep();
    // A stop for the destination uses the negative of the departure code, so the ceiling's 5
    // becomes -5.
    EXPECT_EQ(DeparturePages.HoldCode, -5);
    EXPECT_EQ(Count("Ground stop declared due to weather at destination - Wind: 5, Visibility: 9999, Ceiling: 300 "
                    "Other:000"),
              1u);
    // The departure's fair weather does not lift the stop, and the next
    // check waits for its countdown.
    AirportWeather.Valid = 1;
    AirportWeather.VisibilityMetres = 9999;
    AirportWeather.Ceiling = 8000;
    for (int i = 0; i < 10; ++i) WeatherHoldStep();
    EXPECT_EQ(DeparturePages.HoldCode, -5);
    // The check that found the stop reloaded the countdown, and the ten runs since have brought it
    // from 300 to 290.
    EXPECT_EQ(WeatherHolds.DestinationCheckCountdown, 290);
    EXPECT_EQ(Count("Ground stop declared"), 1u);
}

// The destination check due while a device page waits for its own weather
// request is made once the request is answered, not a countdown later; a
// request of the monitor's own does not hold it.
TEST_F(HoldsTest, TheDestinationCheckWaitsForTheDevicesWeatherRequest) {
    Report("KPDX", "KPDX 031420Z 18005KT 9999 OVC003 12/10 Q1012");
    AirportWeather.Valid = 1;   // fair at the departure: no fetch of its own
    AirportWeather.VisibilityMetres = 9999;
    AirportWeather.Ceiling = 8000;
    WeatherRequest.RequestPending = 1;
    // With this requester the pending request belongs to a device page and holds the check back;
    // the 105 further down is the monitor's own and does not.
    WeatherRequest.RequesterId = 715;
    WeatherHoldStep();
    EXPECT_EQ(DeparturePages.HoldCode, 0);
    // The countdown stays at 0 instead of being reloaded, which keeps the check due on the next
    // run.
    EXPECT_EQ(WeatherHolds.DestinationCheckCountdown, 0);
    WeatherRequest.RequestPending = 0;
    WeatherHoldStep();
    EXPECT_EQ(DeparturePages.HoldCode, -5);

    DeparturePages.HoldCode = 0;
    // Makes the check due on the next run. With the code cleared above, a -5 can only come from a
    // check that was really made.
    WeatherHolds.DestinationCheckCountdown = 1;
    WeatherRequest.RequestPending = 1;
    WeatherRequest.RequesterId = 105;
    WeatherHoldStep();
    EXPECT_EQ(DeparturePages.HoldCode, -5);
    WeatherRequest.RequestPending = 0;
}

TEST_F(HoldsTest, AWindTestAfterTheCeilingDecidesTheStop) {
    Report("KPDX", "KPDX 031420Z 18036KT 9999 OVC003 12/10 Q1012");
    WeatherHoldStep();
    // The ceiling of 300 would give -5, but the wind of 36 is tested after it and leaves -10.
    EXPECT_EQ(DeparturePages.HoldCode, -10);
}

// An advisory is queued in the shared DelayedReply. The test clears its pending flag after the
// first one, so a later 1 means that a new advisory was queued.
TEST_F(HoldsTest, TheSameDestinationReportIsAdvisedOnceAndOnlyWorseReportsAgain) {
    Report("KPDX", "KPDX 031420Z 18025KT 9999 OVC030 12/10 Q1012");
    WeatherHoldStep();
    ASSERT_EQ(DelayedReply.pending, 1);
    EXPECT_STREQ(DelayedReply.line1, "BE ADVISED WX AT KPDX RPTED:");
    EXPECT_EQ(DelayedReply.type, 1);
    EXPECT_EQ(DelayedReply.delay, 10);
    EXPECT_NE(std::string(DelayedReply.line2).find("WND 180@25"), std::string::npos) << DelayedReply.line2;

    DelayedReply.pending = 0;
    WeatherHoldStep();
    Report("KPDX", "KPDX 031420Z 18025KT 9999 OVC030 12/10 Q1012");
    WeatherHoldStep();
    EXPECT_EQ(DelayedReply.pending, 0) << "an unchanged identity is not advised twice";

    // Only the time of the report has changed. A new report is advised again only if its values
    // are worse, as with the wind going from 25 to 28 below.
    Report("KPDX", "KPDX 031450Z 18025KT 9999 OVC030 12/10 Q1012");
    WeatherHoldStep();
    EXPECT_EQ(DelayedReply.pending, 0) << "a new report with the same values";

    Report("KPDX", "KPDX 031520Z 18028KT 9999 OVC030 12/10 Q1012");
    WeatherHoldStep();
    EXPECT_EQ(DelayedReply.pending, 1) << "stronger wind";
}

TEST_F(HoldsTest, UnremarkableDestinationWeatherIsNotAdvised) {
    Report("KPDX", "KPDX 031420Z 18010KT 9999 OVC030 12/10 Q1012");
    WeatherHoldStep();
    EXPECT_EQ(DelayedReply.pending, 0);
    // Airborne the advisory no longer runs.
    SetStages(4, 4);
    Report("KPDX", "KPDX 031450Z 18028KT 9999 OVC030 12/10 Q1012");
    WeatherHoldStep();
    EXPECT_EQ(DelayedReply.pending, 0);
}

TEST_F(HoldsTest, GroundIceAboveItsLimitHoldsTheFlightOnce) {
    Profile.HazardDeIce = 1;
    Icing.StrictIceLimit = 10;
    // One above the limit of 10. The result goes to IcingHold, which is separate from the
    // weather's HoldCode.
    Icing.GroundIce = 11;
    AirportWeather.Valid = 1;
    AirportWeather.VisibilityMetres = 9999;
    WeatherHoldStep();
    EXPECT_EQ(DeparturePages.IcingHold, 3);
    EXPECT_TRUE(Logged("Ground hold declared due to icing - Ice: 11 / 10"));
    WeatherHoldStep();
    EXPECT_EQ(Count("Ground hold declared due to icing"), 1u);
}

// The visibility of 500 at the destination makes the weather poor. Two runs in the same state must
// play the sound once, and the passenger count and size class set here select the medium
// recording, not the large one.
TEST_F(HoldsTest, ALandingInPoorWeatherIsApplaudedOnce) {
    SimLink.Connected = 1;
    Plan.PaxCount = 20;
    Aircraft.SizeClass = 2;
    DestinationWeather.VisibilityMetres = 500;
    DestinationWeather.Ceiling = 8000;
    SetStages(5, 5);
    LinkInputs.GroundSpeed = 8;
    WeatherHoldStep();
    WeatherHoldStep();
    EXPECT_EQ(Count("applausem.wav"), 1u);
    EXPECT_EQ(Count("applausel.wav"), 0u);
}

TEST_F(HoldsTest, NoApplauseForFairWeatherAFrightenedCabinOrADeclaredEmergency) {
    SimLink.Connected = 1;
    Plan.PaxCount = 20;
    LinkInputs.GroundSpeed = 8;
    SetStages(5, 5);
    DestinationWeather.VisibilityMetres = 9999;
    DestinationWeather.Ceiling = 8000;
    WeatherHoldStep();
    // The landing was already judged in fair weather, so visibility that drops afterwards earns no
    // applause.
    DestinationWeather.VisibilityMetres = 500;
    WeatherHoldStep();
    EXPECT_FALSE(Logged("applause"));

    // Without this reset the spent flag would keep the applause away by itself, and the check of
    // the frightened cabin would prove nothing. The same holds for the emergency below.
    ResetWeatherHoldFlags();
    Crew.Discomfort = 2;
    WeatherHoldStep();
    EXPECT_FALSE(Logged("applause"));

    ResetWeatherHoldFlags();
    Crew.Discomfort = 0;
    DeviceShell.EmergencyDeclared = 1;
    WeatherHoldStep();
    EXPECT_FALSE(Logged("applause"));
}

TEST_F(HoldsTest, TheStepsRunWithTheSlowBlockOnlyInAirlineMode) {
    int count = 0;
    const FdrStep* steps = FdrSteps(&count);
    // The rates start at 0, so a step that is missing from the table or has been renamed fails the
    // checks below.
    int slowRate = 0, holdRate = 0, brakeRate = 0;
    for (int i = 0; i < count; ++i) {
        const std::string name = steps[i].name;
        if (name == "slow block") slowRate = steps[i].rate;
        if (name.find("weather holds") == 0) holdRate = steps[i].rate;
        if (name == "brake temperature model") brakeRate = steps[i].rate;
    }
    EXPECT_EQ(slowRate, 31);
    EXPECT_EQ(holdRate, 31);
    EXPECT_EQ(brakeRate, 31);

    AirportWeather.Valid = 1;
    // Poor enough for a hold with code 4. The last run, in airline mode and online, gets that
    // code, which shows that the two runs before it were stopped by the mode and not by the
    // weather.
    AirportWeather.VisibilityMetres = 500;
    AirportWeather.Ceiling = 8000;
    Pages.OfflineMode = 1;
    WeatherHoldStep();
    EXPECT_EQ(DeparturePages.HoldCode, 0);
    Pages.OfflineMode = 0;
    Pages.AirlineMode = 0;
    WeatherHoldStep();
    EXPECT_EQ(DeparturePages.HoldCode, 0);
    Pages.AirlineMode = 1;
    WeatherHoldStep();
    EXPECT_EQ(DeparturePages.HoldCode, 4);
}

// The time left is EteMinutes less ArrivalAllowance, and it must be below the window. With an
// allowance of 8, an estimate of 23 leaves 15 and does not arm; 22 leaves 14 and does.
TEST_F(HoldsTest, TheApproachWindowArmsTheClearanceOnceFifteenMinutesRemain) {
    SetStages(4, 4);
    Monitor.OnGround = 0;
    FlightRules.ApproachArmed = FlightRules.ApproachCleared = 0;
    Requests.ArrivalAllowance = 0;
    Reports.ApproachWindow = 15;
    // An estimate of 0 counts as none. Taken as a number it would lie inside the window and arm
    // the approach at once.
    Requests.EteMinutes = 0;
    WeatherHoldStep();
    EXPECT_EQ(FlightRules.ApproachArmed, 0) << "no estimate yet";
    Requests.ArrivalAllowance = 8;
    Requests.EteMinutes = 23;
    WeatherHoldStep();
    EXPECT_EQ(FlightRules.ApproachArmed, 0) << "15 minutes left";
    Requests.EteMinutes = 22;
    WeatherHoldStep();
    EXPECT_EQ(FlightRules.ApproachArmed, 1);
    FlightRules.ApproachArmed = 0;
    FlightRules.ApproachCleared = 1;
    WeatherHoldStep();
    EXPECT_EQ(FlightRules.ApproachArmed, 0) << "already cleared";
    // The device's early approach request opens the window at once.
    FlightRules.ApproachCleared = 0;
    // 120 less the allowance of 8 leaves 112 minutes, outside the window of 15 but inside the 199
    // set next.
    Requests.EteMinutes = 120;
    WeatherHoldStep();
    EXPECT_EQ(FlightRules.ApproachArmed, 0);
    Reports.ApproachWindow = 199;
    WeatherHoldStep();
    EXPECT_EQ(FlightRules.ApproachArmed, 1);
}

}  // namespace
