// Weather cautions, hazard levels and the shared weather calculations.
#include "weather_env.h"

#include "engine/state/aircraft.h"
#include "engine/state/loadmap.h"
#include "engine/weather/route.h"

using CautionsTest = WeatherEnv;

namespace {
// The lines are joined in list order and only the first CautionCount entries are read. Setting the
// count to 0 is therefore enough to start over, and comparing the result checks text, order and
// count together.
std::string Lines() {
    std::string all;
    for (int i = 0; i < CautionList.CautionCount; ++i) all += std::string(CautionList.CautionLines[i]) + "\n";
    return all;
}
} // namespace

TEST_F(CautionsTest, WindLinesFollowTheAirlineLimit) {
    Airline.LandMaxWind = 50;
    ASSERT_EQ(Parse("KXYZ 121251Z 27040KT 10SM CLR 20/10 A2992"), 1);
    CautionList.CautionCount = 0;
    EXPECT_EQ(CautionsFromMetar("KXYZ", -1), 1);
    EXPECT_EQ(Lines(), "KXYZ - DANGER Steady gale force winds.\n");
    // With the limit at 50, a steady 40 knots gives the gale line. With it at 30, the steady 32
    // knots exceed the limit and give the excessive-speed line instead.
    Airline.LandMaxWind = 30;
    ASSERT_EQ(Parse("KXYZ 121251Z 27032G40KT 10SM CLR 20/10 A2992"), 1);
    CautionList.CautionCount = 0;
    CautionsFromMetar("KXYZ", -1);
    EXPECT_EQ(Lines(),
              "KXYZ - DANGER Excessive wind speed (32 knots).\n"
              "KXYZ - DANGER Storm force gusts of up to 40 knots reported.\n");
    EXPECT_EQ(DestinationWeather.HazardLevel, 8);
}

TEST_F(CautionsTest, DepartureGetsAPointButNoCeilingLine) {
    std::strcpy(CurrentFlight.Departure, "KXYZ");
    const int i = AddAirport("KXYZ", 40, -75);
    ASSERT_EQ(Parse("KXYZ 121251Z 27005KT 1SM BR OVC002 20/19 A2992"), 1);
    CautionList.CautionCount = 0;
    EXPECT_EQ(CautionsFromMetar("KXYZ", i), 2);  // low visibility and the ceiling
    // The call returns 2 but writes one line, because the 200-foot ceiling counts for the
    // departure without a text. The result is not the number of lines added.
    EXPECT_EQ(Lines(), "KXYZ - CAUTION Low visibility reported.  Check RVR before takeoff.\n");
}

TEST_F(CautionsTest, ThunderAshAndRemarks) {
    ASSERT_EQ(Parse("KXYZ 121251Z 27005KT 10SM VA TS SCT030CB 20/10 A2992 RMK LTG DSNT PRESFR ACSL MTN OBSC"), 1);
    CautionList.CautionCount = 0;
    CautionsFromMetar("KXYZ", -1);
    const std::string l = Lines();
    EXPECT_NE(l.find("KXYZ - DANGER Lightning activity in airport vicinity."), std::string::npos);
    EXPECT_NE(l.find("KXYZ - DANGER Thunderstorm activity in airport vicinity."), std::string::npos);
    EXPECT_NE(l.find("KXYZ - DANGER Volcanic ash in airport vicinity."), std::string::npos);
    EXPECT_NE(l.find("KXYZ - CAUTION Local pressure falling rapidly."), std::string::npos);
    EXPECT_NE(l.find("Altocumulus Standing Lenticular"), std::string::npos);
    EXPECT_NE(l.find("KXYZ - CAUTION Nearby mountains reported obscured."), std::string::npos);
    // The SCT030CB layer adds no convection line to this report, which also carries TS.
    EXPECT_EQ(l.find("convection"), std::string::npos);
    EXPECT_EQ(DestinationWeather.HazardLevel, 15);
}

TEST_F(CautionsTest, AFullListStillRaisesThunderAndAshButNotGusts) {
    CautionList.CautionCount = CautionLineMax;
    ASSERT_EQ(Parse("KXYZ 121251Z 27010G50KT 10SM TS 20/10 A2992"), 1);
    // Cleared after the parse, so the 9 checked below comes from CautionsFromMetar alone. The list
    // is already full, so the level has to rise without a line being stored.
    DestinationWeather.HazardLevel = 0;
    CautionsFromMetar("KXYZ", -1);
    EXPECT_EQ(CautionList.CautionCount, CautionLineMax);
    EXPECT_EQ(DestinationWeather.HazardLevel, 9);
}

TEST_F(CautionsTest, FlightCategoryDensityAltitudeAndTurbulence) {
    struct Case {
        int c, v;
        const char* text;
    } cases[] = {{200, 50000, "CAT I"}, {250, 50000, "LIFR"}, {5000, 15000, "IFR"}, {5000, 15840, "MVFR"},
                 {50, 50000, "CAT III"}, {5000, 30000, "VFR"}};
    for (const Case& c : cases) {
        FlightCategory(c.c, c.v);
        EXPECT_STREQ(Weather.FlightCategoryText, c.text) << c.c << " " << c.v;
    }
    EXPECT_EQ(ComputeDensityAltitude(2992, 15, 0), 0);
    // The pressure may come in either unit: 2992 above is hundredths of an inch of mercury, 1013
    // here is hectopascals.
    EXPECT_EQ(ComputeDensityAltitude(1013, 25, 1000), 2206);
    Options.Turbulence = 2;
    // Damping pulls a value towards 1 from both sides: 1.5 drops to 1.35 and 0.5 rises to 0.66.
    // Zero is the exception and stays 0, so calm air gains no turbulence.
    EXPECT_NEAR(DampTurbulence(1.5), 1.35, 1e-9);
    EXPECT_NEAR(DampTurbulence(0.5), 0.66, 1e-9);
    Options.Turbulence = 4;
    EXPECT_NEAR(DampTurbulence(3.0), 1.7, 1e-9);
    EXPECT_EQ(DampTurbulence(0), 0);
    double head = 0, cross = 0;
    CalcWindComponents(270, 300, 20, &head, &cross);
    // The two directions are 30 degrees apart, so 20 knots split into 20 x cos 30 = 17.32 along
    // and 20 x sin 30 = 10 across.
    EXPECT_NEAR(head, 17.32, 0.01);
    EXPECT_NEAR(cross, 10.0, 0.01);
}

TEST_F(CautionsTest, LowestCeilingTakesTheFirstBrokenLayer) {
    ASSERT_EQ(Parse("KXYZ 121251Z 27005KT 10SM SCT005 BKN020 OVC010 20/10 A2992"), 1);
    // Report order decides, not height: BKN020 comes before OVC010 and gives 2000 feet. SCT005 is
    // passed over because a scattered layer is no ceiling.
    EXPECT_EQ(LowestCeiling(), 2000);
    ASSERT_EQ(Parse("KXYZ 121251Z 27005KT 10SM SCT005 20/10 A2992"), 1);
    // With no broken or overcast layer the result is 60000, not 0 or a negative code, so a plain
    // "below" comparison still works for callers.
    EXPECT_EQ(LowestCeiling(), 60000);
}

TEST_F(CautionsTest, WeatherLineOfTheDestination) {
    DestinationWeather.WindSpeed = 12;
    MetarReport.WindDir = 240;
    MetarReport.Altimeter = 2992;
    DestinationWeather.VisibilityMetres = 2000;
    DestinationWeather.PrecipKind = 'R';
    DestinationWeather.Ceiling = 800;
    DestinationWeather.RunwayState = 0;
    std::strcpy(DestinationWeather.Station, "KXYZ");
    WeatherLine(0);
    // WeatherLine writes back to its input: a runway state of 0 becomes 1, which prints as GOOD.
    EXPECT_EQ(DestinationWeather.RunwayState, 1);
    // 2000 metres are about 1.24 statute miles and print as 1SM.
    EXPECT_STREQ(Weather.WeatherLine1, "WND 240@12 A2992 VIS 1SM -RA ");
    EXPECT_STREQ(Weather.WeatherLine2, "CEIL:800FT RWYS GOOD");
    DestinationWeather.RunwayState = 4;
    DestinationWeather.Ceiling = 5000;
    DestinationWeather.PrecipKind = ' ';
    WeatherLine(0);
    EXPECT_STREQ(Weather.RunwayHazardCode, "HAZPOR");
    EXPECT_EQ(Weather.RunwayHazardKind, 2);
}

TEST_F(CautionsTest, CollectRouteCautionsLooksUpEachAirport) {
    AddAirport("EGLL", 51.47, -0.46);
    CurrentFlight.DestinationIndex = AddAirport("EDDF", 50.03, 8.57);
    UseWeatherFile("wx.txt",
                   "EGLL 121250Z 24015G30KT 9999 08/06 Q1013\n"
                   "EDDF 121250Z 24005KT 9999 TSRA 10/05 Q1020\n");
    std::strcpy(CurrentFlight.Departure, "EGLL");
    std::strcpy(CurrentFlight.Destination, "EDDF");
    // Together with the ground phase this lets the departure be looked up; a next waypoint past
    // the departure skips it.
    FlightPlan.NextWaypoint = -1;
    WxInputs.GroundPhase = 1;
    EXPECT_EQ(CollectRouteCautions(), 2);
    const std::string l = Lines();
    EXPECT_NE(l.find("EGLL - WARNING Gusts of up to 30 knots reported."), std::string::npos);
    EXPECT_NE(l.find("EDDF - DANGER Thunderstorm activity in airport vicinity."), std::string::npos);
    EXPECT_EQ(Weather.DestinationBraking, 0);
    // No alternate is set, so its braking value is -1, which differs from the 0 of the destination
    // that was looked up.
    EXPECT_EQ(Weather.AlternateBraking, -1);
    EXPECT_EQ(CheckIcaoWeather(-1), 0);
    EXPECT_EQ(Weather.ThunderstormOnRoute, 1);
}

TEST_F(CautionsTest, ThunderAnywhereOnTheRouteStaysFlaggedAfterClearReports) {
    AddAirport("EGLL", 51.47, -0.46);
    CurrentFlight.DestinationIndex = AddAirport("EDDF", 50.03, 8.57);
    UseWeatherFile("wx.txt",
                   "EGLL 121250Z 24005KT 9999 TSRA 08/06 Q1013\n"
                   "EDDF 121250Z 24005KT 9999 10/05 Q1020\n");
    std::strcpy(CurrentFlight.Departure, "EGLL");
    std::strcpy(CurrentFlight.Destination, "EDDF");
    FlightPlan.NextWaypoint = -1;
    WxInputs.GroundPhase = 1;
    CollectRouteCautions();
    EXPECT_EQ(Weather.ReportThunder, 0) << "the destination's report is clear";
    // ReportThunder describes the last report read, here EDDF. The route flag keeps the thunder
    // found at EGLL until the next collection clears it.
    EXPECT_EQ(Weather.ThunderstormOnRoute, 1);
}

TEST_F(CautionsTest, AirframeIceIsWeightBeyondTheAircraftPayloadAndFuel) {
    std::strcpy(CurrentFlight.Departure, "EGLL");
    FlightPlan.NextWaypoint = 5;  // past the departure: no lookup
    WxInputs.GroundPhase = 0;
    Weather.ThunderstormOnRoute = 1;
    Options.IgnoreIce = 500;
    SimAircraft.SimEmptyWeight = 40000;
    SetStandInVar("(A:AMBIENT TEMPERATURE,celsius)", -2);
    // Ice is the total weight less empty weight, payload and fuel. The excess here is 400 pounds,
    // under the 500 of IgnoreIce, so no line appears; the 900 set further down is over it.
    SetStandInVar("(A:TOTAL WEIGHT,pounds)", 40000 + LoadState.SimPayload + FuelTanks.FuelWeight + 400);
    CollectRouteCautions();
    EXPECT_EQ(CautionList.CautionCount, 0);
    EXPECT_EQ(Weather.ThunderstormOnRoute, 0) << "every collection starts clear";
    SetStandInVar("(A:TOTAL WEIGHT,pounds)", 40000 + LoadState.SimPayload + FuelTanks.FuelWeight + 900);
    CollectRouteCautions();
    EXPECT_EQ(Lines(), "**** DANGER Icing reported at current location (EGLL) and altitude.\n");
    // The weight is still 900 pounds over, so it is the 6 degrees alone that removes the caution.
    SetStandInVar("(A:AMBIENT TEMPERATURE,celsius)", 6);
    CollectRouteCautions();
    EXPECT_EQ(CautionList.CautionCount, 0);
}
