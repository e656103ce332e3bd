// Route weather from the route weather file and the winds-aloft text that
// PWA reads back.
#include <utime.h>

#include "engine/state/routeweather.h"
#include "engine/state/windsaloft.h"
#include "engine/weather/route.h"
#include "engine/weather/windsaloft.h"
#include "weather_env.h"

namespace {

// 2022-03-03 12:00 and 2022-03-02 12:00 UTC.
constexpr time_t FreshStamp = 1646308800;
// Exactly one day older than the fresh stamp, which is old enough for the file to be refused.
constexpr time_t StaleStamp = FreshStamp - 24 * 3600;

class RouteWeatherTest : public WeatherEnv {
protected:
    // The route, the winds table and the plan are shared state that outlives a test, so they are
    // emptied before anything is set. The airports and the station file carry the same
    // coordinates; change them together.
    void SetUp() override {
        WeatherEnv::SetUp();
        ResetRouteWeather();
        ResetWindsStationTable();
        ResetPlanningState();
        Profile.MetarData[0] = '\0';
        Profile.MetarSource = 1;
        Options.Windgap = 30;
        // The small gap, in nautical miles: at 3 a waypoint 6 miles on becomes a route point and
        // one 1 mile on does not.
        Options.WindgapMax = 3;
        AddAirport("KAAA", 40.0, -75.0);
        AddAirport("KBBB", 41.0, -75.0);
        WriteHost("SIM/Skyhollow/Config/stations.cfg", "KAAA,40.0,-75.0\nKBBB,41.0,-75.0\n");
        WriteWx(FreshStamp);
        std::strcpy(CurrentFlight.Departure, "KAAA");
        std::strcpy(CurrentFlight.Destination, "KBBB");
    }
    // Each line is station, report, an empty part and nine winds as direction/speed/temperature.
    // The winds have no altitudes; their place gives the level, from 3000 to 39000 feet, so the
    // third is for 9000 and the fourth for 12000.
    void WriteWx(time_t stamp) const {
        WriteHost("SIM/Skyhollow/Data/Metars/wx.txt",
                  "KAAA::KAAA 031200Z 27010KT 9999 08/06 A2992::::"
                  "270/10/5,280/20/0,290/30/-5,300/40/-10,310/50/-20,320/60/-30,330/70/-40,340/80/-45,350/90/-50\n"
                  "KBBB::KBBB 031200Z 18005KT 9999 12/06 A2990::::"
                  "180/10/6,190/20/1,200/30/-4,210/40/-9,220/50/-19,230/60/-29,240/70/-39,250/80/-44,260/90/-49\n");
        // The stamp is set after the writing, because writing the file gives it the present time.
        const utimbuf t{stamp, stamp};
        ASSERT_EQ(utime((root / "SIM/Skyhollow/Data/Metars/wx.txt").c_str(), &t), 0);
    }
    static void Waypoint(const char* ident, const char* type, double lat, double lon, int altitude) {
        // A negative count is taken as an empty plan, so the first waypoint then goes to slot 0.
        const int i = FlightPlan.Count < 0 ? 0 : FlightPlan.Count;
        std::strcpy(FlightPlan.Wp.Ident[i], ident);
        std::strcpy(FlightPlan.Wp.Type[i], type);
        FlightPlan.Wp.Lat[i] = lat;
        FlightPlan.Wp.Lon[i] = lon;
        FlightPlan.Wp.Altitude[i] = altitude;
        FlightPlan.Count = i + 1;
    }
    // Fills one level only and leaves WindsCount alone; the test sets that itself.
    static void Row(int row, int direction, int speed, int altitude, int temperature) {
        WindsAloft.AloftDirection[row] = direction;
        WindsAloft.AloftSpeed[row] = speed;
        WindsAloft.AloftAltitude[row] = altitude;
        WindsAloft.AloftTemperature[row] = temperature;
    }
};

TEST_F(RouteWeatherTest, WithoutTheSmallGapOnlyTheAirportsBecomeRoutePoints) {
    // With the small gap off only the gap of 30 is left, and the waypoints are 6 and 18 nautical
    // miles from KAAA, as a tenth of a degree of latitude is 6.
    Options.WindgapMax = 0;
    FlightPlan.Count = 0;
    FlightPlan.Active.CruisingAltitude = 35000;
    Waypoint("KAAA", "A", 40.0, -75.0, 100);
    Waypoint("WPT1", "I", 40.1, -75.0, 11000);
    Waypoint("WPT2", "I", 40.3, -75.0, 20000);
    Waypoint("KBBB", "A", 41.0, -75.0, 200);
    LoadRouteWeather();
    ASSERT_EQ(RouteWeather.Count, 2);
    EXPECT_STREQ(RouteWeather.Points[0].PointName, "KAAA");
    EXPECT_STREQ(RouteWeather.Points[1].PointName, "KBBB");
    EXPECT_STREQ(RouteWeather.Points[1].PointStation, "KBBB");
    // Two points: the second flies at the cruise altitude.
    EXPECT_EQ(RouteWeather.Points[1].PointAltitude, 35000);
    // The departure at 100 ft takes the METAR's temperature, not the table's.
    EXPECT_EQ(RouteWeather.Points[0].PointTemperature, 8);
    EXPECT_EQ(RouteWeather.Points[0].PointWindDirection, 270);
    EXPECT_EQ(RouteWeather.Points[0].PointWindSpeed, 10);
    // Winds print as tens of degrees and knots: 270/10 is 2710. The 3000-foot group has no
    // temperature, the next one has: 280/20/0 is 2820+00.
    EXPECT_NE(std::string(RouteWeather.DepartureWindsLine).find("KAAA 2710 2820+00"), std::string::npos)
        << RouteWeather.DepartureWindsLine;
    EXPECT_EQ(RouteStationCount(), 2);
}

TEST_F(RouteWeatherTest, TheSmallGapMakesNearPointsAndLevelsFollowTheMidpoints) {
    FlightPlan.Count = 0;
    Waypoint("KAAA", "A", 40.0, -75.0, 100);
    Waypoint("WPT1", "I", 40.1, -75.0, 11000);   // 6 nm: past the small gap
    Waypoint("WPT2", "I", 40.12, -75.0, 10000);  // 1 nm from WPT1: skipped
    Waypoint("WPT3", "I", 40.3, -75.0, 10000);
    Waypoint("KBBB", "A", 41.0, -75.0, 200);
    LoadRouteWeather();
    ASSERT_EQ(RouteWeather.Count, 4);
    EXPECT_STREQ(RouteWeather.Points[1].PointName, "WPT1");
    EXPECT_STREQ(RouteWeather.Points[2].PointName, "WPT3");
    // 11000 ft is past the midpoint of 9000 and 12000; 10000 ft is not.
    EXPECT_EQ(RouteWeather.Points[1].PointWindDirection, 300);
    EXPECT_EQ(RouteWeather.Points[1].PointTemperature, -10);
    EXPECT_EQ(RouteWeather.Points[2].PointWindDirection, 290);
    EXPECT_EQ(RouteWeather.Points[2].PointTemperature, -5);
    // More than two points keep their own altitudes.
    EXPECT_EQ(RouteWeather.Points[3].PointAltitude, 200);
    // A known name is enough and the position of 0, 0 plays no part. An unknown name falls back to
    // the position: 40.99 is 0.6 miles from KBBB, point 3.
    EXPECT_EQ(FindRouteStation("WPT3", 0, 0), 2);
    EXPECT_EQ(FindRouteStation("XXXX", 40.99, -75.0), 3);
}

TEST_F(RouteWeatherTest, AStaleWeatherFileGivesNoStation) {
    char line[WeatherTextSize];
    // The result is the station's place in the file, so 0 is success here and KBBB gives 1; only
    // -1 means that nothing was found, and then the line is emptied too.
    EXPECT_EQ(ReadWxTxt("KAAA", 40.0, -75.0, line), 0);
    EXPECT_EQ(std::string(line).rfind("KAAA 2710 ", 0), 0u) << line;
    WriteWx(StaleStamp);
    EXPECT_EQ(ReadWxTxt("KAAA", 40.0, -75.0, line), -1);
    EXPECT_STREQ(line, "");
    // No station within 50 nm.
    WriteWx(FreshStamp);
    EXPECT_EQ(ReadWxTxt("", 45.0, -75.0, line), -1);
    // Weather data whose settings refuse the lookup never labels the winds
    // read last with another station.
    EXPECT_EQ(ReadWxTxt("KAAA", 40.0, -75.0, line), 0);
    std::strcpy(Profile.MetarData, "C:\\SIM\\wx\\");
    Profile.MetarFormat = 0;
    EXPECT_EQ(ReadWxTxt("KBBB", 41.0, -75.0, line), -1);
    EXPECT_STREQ(line, "");
}

// Only a file older than the stale limit is refused: a simulator clock
// days behind the file's stamp, or in the year before it, gives an age
// below 0 and still gets the route weather.
TEST_F(RouteWeatherTest, AWeatherFileStampedAfterTheSimulatorClockIsUsed) {
    char line[WeatherTextSize];
    // The second argument is the day of the year: 31 + 28 + 1 = 60 is the 1st of March.
    SetZulu(2022, 60, 12, 0, 3, 1);    // two days before the file's stamp
    EXPECT_EQ(ReadWxTxt("KAAA", 40.0, -75.0, line), 0);
    EXPECT_EQ(std::string(line).rfind("KAAA 2710 ", 0), 0u) << line;
    SetZulu(2021, 365, 23, 0, 12, 31);  // the year before
    EXPECT_EQ(ReadWxTxt("KBBB", 41.0, -75.0, line), 1);
}

TEST_F(RouteWeatherTest, FastWindsKeepTheirGroupsOnEveryRowAndReadBack) {
    AddAirport("KCCC", 42.0, -75.0);
    WindsAloft.WindsCount = 9;
    const int levels[9] = {3000, 6000, 9000, 12000, 18000, 24000, 30000, 34000, 39000};
    for (int r = 0; r < 9; ++r) Row(r, 200 + r, 10 * r + 5, levels[r], -5 * r);
    // Rows 0 and 5 are overwritten with winds of 100 knots or more, which do not fit two digits.
    // The speed then loses 100 and the direction gains 50: 270 at 125 prints as 27 + 50 = 77 and
    // 25, so 7725. PWA has to undo both steps.
    Row(0, 270, 125, 3000, 0);
    Row(5, 270, 125, 24000, -30);
    WindsAloftHeader();
    EXPECT_STREQ(RouteWeather.WindsHeader,
                 "FT   3000   06000   09000   12000   18000   24000   30000   34000   39000\n");
    char line[WeatherTextSize];
    WindsAloftLine("KCCC", line);
    // Directions are cut to tens, so 201 prints as 20 and the last digit cannot be read back.
    EXPECT_STREQ(line, "KCCC 7725 2015-05 2025-10 2035-15 2045-20 7725-30 2065-30 2075-35 2085-40\n");
    const std::string text = std::string(RouteWeather.WindsHeader) + line;
    // The header goes first, since the level altitudes are read from it.
    PWA(1, text.c_str());
    ASSERT_EQ(WindsStationTable.Count, 1);
    const WindsStationRow& s = WindsStationTable.Stations[0];
    EXPECT_EQ(s.Direction[0], 270);
    EXPECT_EQ(s.Speed[0], 125);
    EXPECT_EQ(s.Direction[5], 270);
    EXPECT_EQ(s.Speed[5], 125);
    EXPECT_EQ(s.Temperature[5], -30);
    EXPECT_EQ(WindsStationTable.LevelAltitudes[8], 39000);
}

} // namespace

#include <random>

#include "fuzz/routeweather_fuzz.h"

namespace {

using RouteWeatherFuzz = RouteWeatherTest;

TEST_F(RouteWeatherFuzz, TheRouteFileAndWindsTextSurviveChangedBytes) {
    const std::string header = "FT   3000   06000   09000   12000   18000   24000   30000   34000   39000\n";
    const std::string seeds[] = {
        "\x01KAAA::KAAA 031200Z 27010KT 9999 08/06 A2992::::270/10/5,280/20/0,290/30/-5,300/140/-10\n",
        "\x00" + header + "KAAA 7725 2815-05 9999+99 0000-99 3645+00 8099-10 2710+05 2710+05 2710+05\n",
        std::string("\x01") + header + "AAA 2710 2815-05\n"};
    std::mt19937 rng(22);
    for (const std::string& seed : seeds) {
        for (int k = 0; k < 300; ++k) {
            std::string s = seed;
            const int flips = 1 + static_cast<int>(rng() % 6);
            // Byte 0 is never changed. A seed needs at least two bytes, or the remainder would be
            // taken by zero.
            for (int i = 0; i < flips; ++i) s[1 + rng() % (s.size() - 1)] = static_cast<char>(rng() % 256);
            // Every 50th round also cuts the text to between one byte and its full length, never
            // to nothing.
            if (k % 50 == 0) s.resize(1 + rng() % s.size());
            const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
            // Both readers get every text, also the one made for the other.
            routefuzz::RouteFile(bytes, s.size());
            routefuzz::WindsText(bytes, s.size());
        }
    }
    // Rows the table cannot print keep their groups' width.
    WindsAloft.AloftDirection[3] = 990;
    WindsAloft.AloftSpeed[3] = 250;
    WindsAloft.AloftTemperature[3] = -150;
    char line[WeatherTextSize];
    WindsAloftLine("KAAA", line);
    // Four letters, a first group of 5, eight groups of 8 and the line end: 4 + 5 + 64 + 1 = 74.
    // Values too large for their digits must not widen a group, because that would shift the
    // columns after it.
    EXPECT_EQ(std::strlen(line), 74u) << line;
}

} // namespace
