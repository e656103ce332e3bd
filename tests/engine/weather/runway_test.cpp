// Runway condition (braking class, persistence timer, notice) and the ground
// icing condition.
#include "weather_env.h"

#include "engine/state/device.h"

using RunwayTest = WeatherEnv;

namespace {
// Replaces the whole of Weather.CurrentMetar, not just its remarks. BrakingFromMetar gets
// temperature, rate and kind as arguments but reads the report from this global, so set the text
// before the call.
void Remarks(const char* text) { scpy(Weather.CurrentMetar, MetarTextSize, text); }
// Without a usable report the fog tests use the outside air temperature,
// and "FZFG" in the current report still means freezing fog.
TEST_F(RunwayTest, FreezingFogInTheReportCountsWithoutAUsableMetar) {
    std::strcpy(AirportWeather.Station, "KXYZ");
    AddAirport("KXYZ", 40, -75);
    Monitor.AircraftLatitude = 41;   // 60 nm away
    Monitor.AircraftLongitude = -75;
    AirportWeather.Valid = 0;
    AirportWeather.PrecipKind = 'R';   // disagrees with the simulator's dry air
    Weather.IcingRefetchArmed = 0;
    // These readings speak against fog: state 2 is no precipitation, 5 degrees is above freezing,
    // 9999 m is clear and 20 knots is windy. The result 2 therefore has to come from the FZFG
    // token; without it the same readings give 0.
    SetStandInVar("(A:AMBIENT PRECIP STATE,enum)", 2);
    SetStandInVar("(A:AMBIENT TEMPERATURE,celsius)", 5);
    SetStandInVar("(A:AMBIENT VISIBILITY,meters)", 9999);
    SetStandInVar("(A:AMBIENT WIND VELOCITY,knots)", 20);
    std::strcpy(Weather.CurrentMetar, "KXYZ 031200Z 27020KT 0200 FZFG M02/M03 A2992");
    EXPECT_EQ(GetIcingCondition(), 2);
    EXPECT_EQ(Weather.PrecipConfirmed, 0);
    EXPECT_STREQ(Weather.IcingConditionText, "Freezing Fog");
    std::strcpy(Weather.CurrentMetar, "KXYZ 031200Z 27020KT 9999 M02/M03 A2992");
    EXPECT_EQ(GetIcingCondition(), 0);
}

} // namespace

TEST_F(RunwayTest, BrakingFromTheReportAndItsRemarks) {
    Remarks("KXYZ 121251Z 27005KT 10SM CLR 20/10 A2992 RMK SNOCLO");
    // The arguments are temperature, rate and kind. 'N', 'N' is no precipitation, yet SNOCLO in
    // the text gives class 5; the same call without the remark gives 0.
    EXPECT_EQ(BrakingFromMetar(10, 'N', 'N'), 5);
    Remarks("KXYZ 121251Z 27005KT 10SM CLR 20/10 A2992");
    EXPECT_EQ(BrakingFromMetar(10, 'N', 'N'), 0);
    EXPECT_EQ(BrakingFromMetar(10, 'L', 'R'), 1);
    // Heavy rain and snow below zero are held to a range, not to one value, so the calls are
    // repeated to give a class outside it a chance to show.
    for (int i = 0; i < 50; ++i) {
        const int b = BrakingFromMetar(10, 'H', 'R');
        EXPECT_GE(b, 2);
        EXPECT_LE(b, 4);
        const int s = BrakingFromMetar(-5, 'D', 'S');
        EXPECT_GE(s, 3);
        EXPECT_LE(s, 5);
    }
    // Two characters are too short for a report. The class still follows from the rain argument,
    // and the call empties Weather.CurrentMetar as a side effect.
    Remarks("AB");
    EXPECT_EQ(BrakingFromMetar(10, 'N', 'R'), 1);
    EXPECT_STREQ(Weather.CurrentMetar, "");
}

TEST_F(RunwayTest, ConditionTimerByRunwayLength) {
    Profile.HazardRwy = 1;
    struct Case {
        // The expected timers are 16200 times 1, 2 and 6 for runways of 12000, 9000 and 5000. The
        // 8000 row has an ILS and a hard surface set and gets the same 16200 as the longest
        // runway.
        int longest, ils, hard, timer;
    } cases[] = {{9000, 0, 0, 32400}, {5000, 0, 0, 97200}, {12000, 0, 0, 16200}, {8000, 4, 1, 16200}};
    for (const Case& c : cases) {
        ResetAirportState();
        const int i = AddAirport("KXYZ", 40, -75, c.longest);
        AirportTable.Ils[i] = static_cast<uint16_t>(c.ils);
        AirportTable.Hard[i] = static_cast<uint16_t>(c.hard);
        // Drops the class and timer of the round before, so that each length starts without a
        // condition in force.
        AirportWeather = {};
        std::strcpy(AirportWeather.Station, "KXYZ");
        AirportWeather.PrecipKind = 'R';
        AirportWeather.PrecipRate = 'H';
        AirportWeather.Temperature = 10;
        Remarks("KXYZ 121251Z 27005KT 10SM +RA 20/10 A2992");
        MetarRunwayCondition();
        EXPECT_EQ(AirportWeather.BrakingTimer, c.timer) << c.longest;
        EXPECT_GE(AirportWeather.Braking, 2);
        EXPECT_LE(AirportWeather.Braking, 4);
    }
    // A class in force without a timer improves; a class of 1 stays.
    AirportWeather.BrakingTimer = 0;
    // The heavy rain of the last round still stands. With the timer at 0, class 4 goes to exactly
    // 2, whereas a fresh heavy-rain class may be anything from 2 to 4.
    AirportWeather.Braking = 4;
    MetarRunwayCondition();
    EXPECT_EQ(AirportWeather.Braking, 2);
    AirportWeather.BrakingTimer = 0;
    AirportWeather.Braking = 1;
    MetarRunwayCondition();
    EXPECT_EQ(AirportWeather.Braking, 1);
    // No precipitation: dry at once.
    AirportWeather.PrecipKind = 'N';
    MetarRunwayCondition();
    EXPECT_EQ(AirportWeather.Braking, 0);
    EXPECT_EQ(AirportWeather.BrakingTimer, 0);
}

TEST_F(RunwayTest, TheDecodedCurrentAirportSetsTheBrakingClass) {
    Profile.HazardRwy = 1;
    // The current airport, the departure, the current station and the report all name KXYZ, and
    // the aircraft stands at its coordinates, so the parsed report applies to the runway in use.
    CurrentAirport.Index = AddAirport("KXYZ", 40, -75);
    std::strcpy(CurrentAirport.Icao, "KXYZ");
    std::strcpy(CurrentFlight.Departure, "KXYZ");
    std::strcpy(Weather.CurrentStation, "KXYZ");
    Monitor.AircraftLatitude = 40;
    Monitor.AircraftLongitude = -75;
    SetStandInVar("(A:AMBIENT PRECIP STATE,enum)", 4);
    ASSERT_EQ(Parse("KXYZ 121251Z 27005KT 10SM -SN OVC010 M02/M05 A2992 RMK SNOCLO"), 1);
    EXPECT_EQ(AirportWeather.Valid, 1);
    EXPECT_EQ(AirportWeather.Braking, 5);
    EXPECT_EQ(Weather.BrakingClass, 5);
    EXPECT_STREQ(Weather.RunwayConditionAirport, "KXYZ");
    // Without precipitation falling now the class eases to 1.
    SetStandInVar("(A:AMBIENT PRECIP STATE,enum)", 2);
    // The timer is still running and the report still has light snow; the simulator's state 2
    // (none) is what brings the class from 5 to 1, not to 0.
    AirportWeather.BrakingTimer = 100;
    ASSERT_EQ(Parse("KXYZ 121251Z 27005KT 10SM -SN OVC010 M02/M05 A2992"), 1);
    EXPECT_EQ(Weather.BrakingClass, 1);
}

TEST_F(RunwayTest, TimerRuleOfTheMonitorsUpdate) {
    int c = 1, t = 0;
    RunwayConditionTimer(&c, &t, -1, 4, 'H', 'R');
    EXPECT_EQ(c, 4);
    EXPECT_EQ(t, 43200);
    // Works on the class 4 and timer 43200 that the call above left in c and t, so the order
    // matters. The fourth argument is now 1, but the class only comes down to 3.
    RunwayConditionTimer(&c, &t, AddAirport("KXYZ", 40, -75, 5000), 1, 'M', 'R');
    EXPECT_EQ(c, 3);
    EXPECT_EQ(t, 999999);
}

TEST_F(RunwayTest, NoticeTextsQueueADelayedReply) {
    WxInputs.GroundPhase = 1;
    Weather.BrakingClass = 4;
    RunwayNoticeText();
    EXPECT_STREQ(Weather.RunwayHazardCode, "HAZTXB");
    EXPECT_EQ(Weather.RunwayHazardKind, 1);
    EXPECT_EQ(Weather.LastNoticedBraking, 4);
    EXPECT_STREQ(DelayedReply.line1, "TAXI/RUNWAYS RPTED BRKING *POOR*");
    EXPECT_STREQ(DelayedReply.line2, "USE CAUTION ON TAXI OUT/TAKEOFF");
    // Follows a notice for class 4. Back at class 0 the reply says to proceed normally and the
    // hazard code is emptied; GroundPhase 0 gives the landing wording in place of the take-off
    // one.
    WxInputs.GroundPhase = 0;
    Weather.BrakingClass = 0;
    RunwayNoticeText();
    EXPECT_STREQ(DelayedReply.line2, "PROCEED NORMALLY WITH LANDING/TAXI IN");
    EXPECT_STREQ(Weather.RunwayHazardCode, "");
}

TEST_F(RunwayTest, LengthCheckUsesTheWholeRunwayForGrassTaxi) {
    const int i = AddAirport("KXYZ", 40, -75, 6000);
    // The longest runway has 6000 but the hard one 4000, so a need of 5000 is not met until
    // GrassTaxi lets the 6000 count.
    AirportTable.HardRwy[i] = 4000;
    EXPECT_EQ(RunwayLengthCheck(5000, i), 1);
    Aircraft.GrassTaxi = 1;
    EXPECT_EQ(RunwayLengthCheck(5000, i), 2);
}

TEST_F(RunwayTest, IcingConditionsAndWhetherToDeIce) {
    std::strcpy(AirportWeather.Station, "KXYZ");
    AddAirport("KXYZ", 40, -75);
    Monitor.AircraftLatitude = 40;
    Monitor.AircraftLongitude = -75;
    AirportWeather.Valid = 1;
    AirportWeather.PrecipKind = 'F';
    AirportWeather.PrecipRate = 'M';
    SetStandInVar("(A:AMBIENT PRECIP STATE,enum)", 4);
    SetStandInVar("(A:AMBIENT TEMPERATURE,celsius)", 16);
    EXPECT_EQ(IsIcingWeather(), 0);  // never above 15 degrees
    SetStandInVar("(A:AMBIENT TEMPERATURE,celsius)", 1);
    EXPECT_EQ(IsIcingWeather(), 1);
    EXPECT_EQ(Weather.IcingConditionCode, 6);
    EXPECT_STREQ(Weather.IcingConditionText, "Light Freezing Rain");
    // Snow confirmed by a heavy-snow report.
    AirportWeather.PrecipKind = 'S';
    AirportWeather.PrecipRate = 'H';
    // State 8 is snow and agrees with the report's 'S', which sets PrecipConfirmed. In the fog
    // test above, reported rain against dry air leaves it 0.
    SetStandInVar("(A:AMBIENT PRECIP STATE,enum)", 8);
    EXPECT_EQ(GetIcingCondition(), 9);
    EXPECT_EQ(Weather.PrecipConfirmed, 1);
    EXPECT_EQ(Weather.IcingIntensity, 'H');
    // Freezing fog without precipitation.
    AirportWeather.PrecipKind = 'N';
    // Temperature equal to dew point, 400 m visibility and 3 knots of wind make the fog here; the
    // test puts no FZFG in the report text.
    AirportWeather.Temperature = 0;
    AirportWeather.DewPoint = 0;
    SetStandInVar("(A:AMBIENT PRECIP STATE,enum)", 2);
    SetStandInVar("(A:AMBIENT VISIBILITY,meters)", 400);
    SetStandInVar("(A:AMBIENT WIND VELOCITY,knots)", 3);
    SetStandInVar("(E:LOCAL TIME,seconds)", 43200);
    EXPECT_EQ(GetIcingCondition(), 2);
    // A holdover time on the ground before take-off: no icing.
    WxInputs.GroundPhase = 1;
    // The conditions are those that just gave 2; the holdover time alone turns the answer to 0.
    WxInputs.HoldoverMinutes = 10;
    EXPECT_EQ(IsIcingWeather(), 0);
    EXPECT_EQ(CloudPrecip(4), 4);
    Options.EnablePrecipFromClouds = 1;
    SetStandInVar("(A:AMBIENT IN CLOUD,bool)", 1);
    EXPECT_EQ(CloudPrecip(2), 3);
}
