// The Administrator's runway choice (its wind fetched first when the last
// decoded report is another station's) and its braking class, which every
// decoded report resets while hazards are off.
#include <string>

#include "engine/admin/forms/runwaywind.h"
#include "engine/admin/weatherfetch.h"
#include "engine/state/adminweather.h"
#include "engine/state/airportconditions.h"
#include "engine/world/runways.h"
#include "platform/win/dialogs.h"
#include "tests/engine/weather/weather_env.h"
#include "tests/platform/net/local_servers.h"

namespace {

// Each test starts with no runways, a zeroed braking state, hazards switched on and the runway
// hazard chosen. A test that needs something else sets it in its own body.
class AdminRunwayTest : public WeatherEnv {
protected:
    void SetUp() override {
        WeatherEnv::SetUp();
        ResetRunwayState();
        // Clears the whole struct, so the timer, the published braking action and the last checked
        // airport start empty and nothing carries over from an earlier test.
        std::memset(&RunwayBraking, 0, sizeof RunwayBraking);
        Options.Nohazards = 0;
        Profile.HazardRwy = 1;
        // Stage 1 lies below 4, where the braking class begins to be published.
        LinkInputs.ActualStage = 1;
    }
    // Builds one strip usable in both directions. Both ends have the same length, so only the wind
    // can decide between them.
    static void EastWest() {
        ResetRunwayState();
        std::strcpy(RunwayTable.Icao, "KTST");
        const int numbers[2] = {90, 270};
        for (int n : numbers) {
            // Highest is raised before it is used as the index, so it always names the last filled
            // entry.
            RunwayEntry& e = RunwayTable.Runways[++RunwayTable.Highest];
            // Number holds degrees here, while the active list shows tens of degrees: 90 appears
            // as "9" and 270 as "27".
            e.Number = static_cast<uint16_t>(n);
            e.Heading = static_cast<uint16_t>(n);
            e.TrueHeading = n;
            e.Length = 10000;
        }
    }
};

TEST_F(AdminRunwayTest, AnotherStationsReportFetchesTheAirportsWindFirst) {
    AddAirport("KTST", 40.0, -100.0);
    UseWeatherFile("metars.txt", "KTST 031200Z 09015KT 9999 SCT040 10/05 A2992\n");
    EastWest();
    std::strcpy(MetarReport.Station, "KOTH");
    // A nonzero stored wind leaves the differing station as the reason for the fetch.
    MetarReport.WindSpeed = 20;
    // A west wind is passed, but the last report was another airport's.
    ASSERT_EQ(GetActiveRunways(1, "KTST", 270, 20, 0), 1);
    // The file's 09015KT is wind from 090 at 15 knots, which favours 9. Had the passed 270 at 20
    // been used, the list would read "27".
    EXPECT_STREQ(RunwayChoice.ActiveList, "9");
    EXPECT_STREQ(MetarReport.Station, "KTST");
    EXPECT_NE(LogText().find("3101,"), std::string::npos) << "the fetch carries the runway-wind request code";

    // The airport's own report with a wind given: nothing is fetched.
    const size_t before = LogText().size();
    // Relies on the call above having left KTST as the last decoded station.
    ASSERT_EQ(GetActiveRunways(1, "KTST", 270, 20, 0), 1);
    EXPECT_STREQ(RunwayChoice.ActiveList, "27");
    // The search starts at the old end of the log, since the first call's request code is still in
    // it.
    EXPECT_EQ(LogText().find("3101,", before), std::string::npos);

    // No runway table: 0 and an empty list.
    ResetRunwayState();
    // The airport name is put back after the reset, so the 0 comes from the missing runways and
    // not from a table for another airport.
    std::strcpy(RunwayTable.Icao, "KTST");
    EXPECT_EQ(GetActiveRunways(1, "KTST", 270, 20, 0), 0);
    EXPECT_EQ(RunwayChoice.ActiveCount, 0);
}

TEST_F(AdminRunwayTest, AWebAnswerGivesItsWind) {
    AddAirport("KTST", 40.0, -100.0);
    EastWest();
    Profile.MetarData[0] = '\0';
    ResetWeatherSession();
    WeatherSession.Internet = win::IDYES;
    // This file holds no KTST report, so the wind expected below has to come from the local
    // server's reply.
    WriteHost("SIM/Skyhollow/Data/Metars/wx.txt", "NONE AVAILABLE\n");
    nettest::LocalServer service(
        {nettest::Whole(nettest::HttpReply(200, "<HTML>KTST 031200Z 09015KT 9999 SCT040 10/05 A2992<BR></HTML>"))});
    ASSERT_TRUE(service.listening());
    // The port is known only once the server is running, so the address is written after it is
    // listening.
    std::snprintf(Options.Wxsite2, sizeof Options.Wxsite2, "127.0.0.1:%d", service.port());
    std::strcpy(MetarReport.Station, "KOTH");
    ASSERT_EQ(GetActiveRunways(1, "KTST", 0, 0, 0), 1);
    EXPECT_EQ(service.requests().size(), 1u);
    EXPECT_STREQ(MetarReport.Station, "KTST");
    EXPECT_EQ(MetarReport.WindSpeed, 15);
    EXPECT_STREQ(RunwayChoice.ActiveList, "9");
}

TEST_F(AdminRunwayTest, NoWindGivenForTheLastStationTakesTheWebAnswersWind) {
    AddAirport("KTST", 40.0, -100.0);
    EastWest();
    Profile.MetarData[0] = '\0';
    ResetWeatherSession();
    WeatherSession.Internet = win::IDYES;
    WriteHost("SIM/Skyhollow/Data/Metars/wx.txt", "NONE AVAILABLE\n");
    nettest::LocalServer service(
        {nettest::Whole(nettest::HttpReply(200, "<HTML>KTST 031200Z 09015KT 9999 SCT040 10/05 A2992<BR></HTML>"))});
    ASSERT_TRUE(service.listening());
    std::snprintf(Options.Wxsite2, sizeof Options.Wxsite2, "127.0.0.1:%d", service.port());
    // The last report was this airport's, but no wind was passed.
    std::strcpy(MetarReport.Station, "KTST");
    // The stored west wind would favour 27, so the "9" below shows that it was replaced and not
    // reused.
    MetarReport.WindDir = 270;
    MetarReport.WindSpeed = 20;
    ASSERT_EQ(GetActiveRunways(1, "KTST", 0, 0, 0), 1);
    EXPECT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(MetarReport.WindDir, 90);
    EXPECT_EQ(MetarReport.WindSpeed, 15);
    EXPECT_STREQ(RunwayChoice.ActiveList, "9");
}

// Each row after the first changes one condition of the light rain case. With a longest runway of
// 9000 the timer is 21600; at 11000 it is half that, 10800, and at 5000 it becomes 999999.
TEST_F(AdminRunwayTest, BrakingClassAndItsPersistenceByReportAndRunway) {
    struct Case {
        const char* name;
        const char* metar;
        int nohazards, hazardRwy, longest;
        int wantClass, wantTimer;
    };
    const Case cases[] = {
        {"light rain", "KTST 031200Z 09005KT 9999 -RA OVC010 10/08 A2992", 0, 1, 9000, 1, 21600},
        {"short runway keeps it", "KTST 031200Z 09005KT 9999 -RA OVC010 10/08 A2992", 0, 1, 5000, 1, 999999},
        {"long runway halves it", "KTST 031200Z 09005KT 9999 -RA OVC010 10/08 A2992", 0, 1, 11000, 1, 10800},
        {"no precipitation", "KTST 031200Z 09005KT 9999 OVC010 10/08 A2992", 0, 1, 9000, 0, 0},
        {"hazards off", "KTST 031200Z 09005KT 9999 -RA OVC010 10/08 A2992", 1, 1, 9000, 0, 0},
        {"runway hazards not chosen", "KTST 031200Z 09005KT 9999 -RA OVC010 10/08 A2992", 0, 0, 9000, 0, 0},
    };
    for (const Case& c : cases) {
        // Empties the airport table so that KTST is found with this row's runway length, not an
        // earlier row's.
        AirportTable.Count = 0;
        AddAirport("KTST", 40.0, -100.0, c.longest);
        Options.Nohazards = c.nohazards;
        Profile.HazardRwy = c.hazardRwy;
        DestinationWeather.RunwayState = 0;
        // A timer still running from the previous row would hold the old class.
        RunwayBraking.RunwayConditionDelay = 0;
        ASSERT_EQ(Parse(c.metar), 1) << c.name;
        UpdateRunwayCondition();
        EXPECT_EQ(DestinationWeather.RunwayState, c.wantClass) << c.name;
        EXPECT_EQ(RunwayBraking.RunwayConditionDelay, c.wantTimer) << c.name;
        // The airport is recorded even in the rows that end with class 0.
        EXPECT_STREQ(RunwayBraking.LastCheckAirport, "KTST") << c.name;
    }
}

TEST_F(AdminRunwayTest, WithHazardsOffEveryReportResetsTheClass) {
    AddAirport("KTST", 40.0, -100.0);
    Options.Nohazards = 1;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Parse("KTST 031200Z 09005KT 2000 +SN OVC005 M05/M07 A2992"), 1);
        // Set after the parse, so the zeros below are the work of UpdateRunwayCondition. They are
        // set again on each pass because the previous one cleared them.
        DestinationWeather.RunwayState = 4;
        RunwayBraking.RunwayConditionDelay = 500;
        UpdateRunwayCondition();
        EXPECT_EQ(DestinationWeather.RunwayState, 0);
        EXPECT_EQ(RunwayBraking.RunwayConditionDelay, 0);
    }
    // The destination's report is decoded with the update: the parse alone
    // resets them.
    std::strcpy(CurrentFlight.Destination, "KTST");
    std::strcpy(Weather.CurrentStation, "KTST");
    // Here the values are set before the parse, which has to clear them without a separate update
    // call.
    DestinationWeather.RunwayState = 4;
    RunwayBraking.RunwayConditionDelay = 500;
    ASSERT_EQ(Parse("KTST 031200Z 09005KT 2000 +SN OVC005 M05/M07 A2992"), 1);
    EXPECT_EQ(DestinationWeather.RunwayState, 0);
    EXPECT_EQ(RunwayBraking.RunwayConditionDelay, 0);
}

TEST_F(AdminRunwayTest, ARunningTimerKeepsTheClassAndFromStageFourItIsPublished) {
    AddAirport("KTST", 40.0, -100.0);
    ASSERT_EQ(Parse("KTST 031200Z 09005KT 9999 -RA OVC010 10/08 A2992"), 1);
    // Light rain alone gives class 1, so a class still at 3 after the update shows that the timer
    // held it.
    DestinationWeather.RunwayState = 3;
    RunwayBraking.RunwayConditionDelay = 100;
    UpdateRunwayCondition();
    EXPECT_EQ(DestinationWeather.RunwayState, 3);
    // The update leaves a running timer as it is; it does not count it down.
    EXPECT_EQ(RunwayBraking.RunwayConditionDelay, 100);
    EXPECT_EQ(RunwayBraking.BrakingAction, 0);  // not published before stage 4
    LinkInputs.ActualStage = 4;
    UpdateRunwayCondition();
    EXPECT_EQ(RunwayBraking.BrakingAction, 3);
    // Timer run out: the class drops by one, by two while still above 2.
    const int drops[][2] = {{3, 2}, {4, 2}, {5, 3}, {1, 1}};
    // The light rain report still applies. Class 3 drops to 2 and stops; 4 drops to 3, still above
    // 2, and so on to 2; 5 goes through 4 to 3. Class 1 already matches the rain and stays.
    for (const auto& d : drops) {
        DestinationWeather.RunwayState = d[0];
        // Zeroed on every pass, because an update can start the timer again and a running timer
        // would block the next drop.
        RunwayBraking.RunwayConditionDelay = 0;
        UpdateRunwayCondition();
        EXPECT_EQ(DestinationWeather.RunwayState, d[1]) << d[0];
    }
}

} // namespace
