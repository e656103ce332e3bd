// The Administrator's route weather: its points and table limit, the
// winds-aloft page of the flight-planning site (read whole from a local
// server) and the winds station lookup.
#include <utime.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/admin/mainwindow.h"
#include "engine/admin/routewinds.h"
#include "engine/admin/weatherfetch.h"
#include "engine/state/routeweather.h"
#include "engine/state/windsaloft.h"
#include "engine/weather/route.h"
#include "tests/engine/weather/weather_env.h"
#include "platform/net/wininet.h"
#include "tests/platform/net/local_servers.h"

namespace {

// 2022-03-03 12:00 UTC, the fixture's virtual clock hour.
constexpr time_t FreshStamp = 1646308800;

const char* const WindsPageText =
    "<HTML><PRE>DATA BASED ON 061200Z\nVALID 061800Z   FOR USE 1400-2100Z. TEMPS NEG ABV 24000\n"
    "FT  3000    6000    9000   12000   18000   24000  30000  34000  39000\n"
    "06Z  2715+05 2820M02 2925M05 3030M10 3135M20 3240M30 3345M40 3450M45\nKAAA</PRE></HTML>";

class AdminRouteWeatherTest : public WeatherEnv {
protected:
    void SetUp() override {
        WeatherEnv::SetUp();
        ResetRouteWeather();
        ResetWindsStationTable();
        ResetPlanningState();
        ResetWindsPage();
        Profile.MetarData[0] = '\0';
        Profile.MetarSource = 1;
        Options.Windgap = 30;
        Options.WindgapMax = 3;
        Options.Windsite1[0] = Options.Windget1[0] = '\0';
        AddAirport("KAAA", 40.0, -75.0);
        AddAirport("KBBB", 41.0, -75.0);
        WriteHost("SIM/Skyhollow/Config/stations.cfg", "KAAA,40.0,-75.0\nKBBB,41.0,-75.0\n");
        std::strcpy(CurrentFlight.Departure, "KAAA");
        std::strcpy(CurrentFlight.Destination, "KBBB");
    }
    void WriteWx() const {
        WriteHost("SIM/Skyhollow/Data/Metars/wx.txt",
                  "KAAA::KAAA 031200Z 27010KT 9999 08/06 A2992::::"
                  "270/10/5,280/20/0,290/30/-5,300/40/-10,310/50/-20,320/60/-30,330/70/-40,340/80/-45,350/90/-50\n"
                  "KBBB::KBBB 031200Z 18005KT 9999 12/06 A2990::::"
                  "180/10/6,190/20/1,200/30/-4,210/40/-9,220/50/-19,230/60/-29,240/70/-39,250/80/-44,260/90/-49\n");
        const utimbuf t{FreshStamp, FreshStamp};
        ASSERT_EQ(utime((root / "SIM/Skyhollow/Data/Metars/wx.txt").c_str(), &t), 0);
    }
    static void Waypoint(const char* ident, const char* type, double lat, double lon, int altitude) {
        const int i = FlightPlan.Count < 0 ? 0 : FlightPlan.Count;
        std::strcpy(FlightPlan.Wp.Ident[i], ident);
        std::strcpy(FlightPlan.Wp.Type[i], type);
        FlightPlan.Wp.Lat[i] = lat;
        FlightPlan.Wp.Lon[i] = lon;
        FlightPlan.Wp.Altitude[i] = altitude;
        FlightPlan.Count = i + 1;
    }
    static void PointAt(const char* site, int port) {
        std::snprintf(Options.Windsite1, sizeof Options.Windsite1, "%s:%d", site, port);
        std::strcpy(Options.Windget1, "winds?station=%s&kind=fd");
    }
};

TEST_F(AdminRouteWeatherTest, TwoAirportsGiveTwoPointsTheSecondAtCruise) {
    WriteWx();
    FlightPlan.Count = 0;
    FlightPlan.Active.CruisingAltitude = 35000;
    Waypoint("KAAA", "A", 40.0, -75.0, 100);
    Waypoint("KBBB", "A", 41.0, -75.0, 200);
    EXPECT_EQ(BuildEnrouteWeather(), 0);
    ASSERT_EQ(RouteWeather.Count, 2);
    EXPECT_STREQ(RouteWeather.Points[0].PointStation, "KAAA");
    EXPECT_STREQ(RouteWeather.Points[1].PointStation, "KBBB");
    EXPECT_EQ(RouteWeather.Points[0].PointAltitude, 100);
    EXPECT_EQ(RouteWeather.Points[1].PointAltitude, 35000);
    EXPECT_EQ(RouteWeather.Points[0].PointWindDirection, 270);
    EXPECT_EQ(RouteWeather.Points[0].PointWindSpeed, 10);
    EXPECT_EQ(std::string(RouteWeather.Points[1].PointWindsLine).rfind("KBBB 1810 ", 0), 0u)
        << RouteWeather.Points[1].PointWindsLine;
    EXPECT_NE(std::string(RouteWeather.DestinationWindsLine).find("KBBB"), std::string::npos);

    // A cruise altitude below 3,000 ft leaves the second point as planned.
    FlightPlan.Active.CruisingAltitude = 2999;
    BuildEnrouteWeather();
    EXPECT_EQ(RouteWeather.Points[1].PointAltitude, 200);
}

TEST_F(AdminRouteWeatherTest, ALowPointWithoutItsOwnReportTakesTheTablesTemperature) {
    // Winds from the site, no METAR for the station (no leave for the
    // Internet): the report decoded before belongs to another airport.
    nettest::LocalServer server({nettest::Whole(nettest::HttpReply(200, WindsPageText))});
    PointAt("127.0.0.1", server.port());
    ASSERT_EQ(Parse("KZZZ 031200Z 27010KT 9999 25/10 A2992"), 1);
    FlightPlan.Count = 0;
    Waypoint("KAAA", "A", 40.0, -75.0, 100);
    BuildEnrouteWeather();
    ASSERT_EQ(RouteWeather.Count, 1);
    const int r = FindWindsStation("KAAA");
    ASSERT_GE(r, 0);
    EXPECT_NE(RouteWeather.Points[0].PointTemperature, 25);
    EXPECT_EQ(RouteWeather.Points[0].PointTemperature, WindsStationTable.Stations[r].Temperature[0]);
    EXPECT_EQ(RouteWeather.Points[0].PointWindDirection, 270);
}

TEST_F(AdminRouteWeatherTest, PastTheTableLimitTheLastSlotIsRewrittenAndKeptOnlyForTheDestination) {
    WriteWx();
    Options.Windgap = 0;  // every point is taken
    FlightPlan.Count = 0;
    char name[8];
    for (int i = 1; i <= 194; ++i) {
        std::snprintf(name, sizeof name, "P%03d", i);
        Waypoint(name, "I", 40.0, -75.0, 5000);
    }
    // The first point is looked up by its name, which has no winds: skipped.
    // P002 .. P194 make 193 entries for 192 slots.
    std::strcpy(CurrentFlight.Destination, "KZZZ");
    BuildEnrouteWeather();
    ASSERT_EQ(RouteWeather.Count, 191);
    EXPECT_STREQ(RouteWeather.Points[0].PointName, "P002");
    EXPECT_STREQ(RouteWeather.Points[190].PointName, "P192");
    EXPECT_STREQ(RouteWeather.Points[191].PointName, "P194");  // the 193rd replaced the 192nd
    EXPECT_STREQ(RouteWeather.Points[191].PointStation, "KAAA");

    std::strcpy(CurrentFlight.Destination, "P194");
    BuildEnrouteWeather();
    ASSERT_EQ(RouteWeather.Count, 192);
    EXPECT_STREQ(RouteWeather.Points[191].PointName, "P194");
}

TEST_F(AdminRouteWeatherTest, FindWindsStationGivesTheFirstOfEqualCodes) {
    WindsStationTable.Count = 3;
    std::strcpy(WindsStationTable.Stations[0].Icao, "KAAA");
    std::strcpy(WindsStationTable.Stations[1].Icao, "KBBB");
    std::strcpy(WindsStationTable.Stations[2].Icao, "KBBB");
    EXPECT_EQ(FindWindsStation("KBBB"), 1);
    EXPECT_EQ(FindWindsStation("KAAA"), 0);
    EXPECT_EQ(FindWindsStation("KBB"), -1);
    EXPECT_EQ(FindWindsStation("KCCC"), -1);
}

TEST_F(AdminRouteWeatherTest, TheWindsPageGivesTheHeaderAndTheStationLine) {
    char text[2048];
    ASSERT_GT(ReadWindsPage("KAAA", WindsPageText, text), 0);
    EXPECT_EQ(WindsPage.BasedHour, 6);
    EXPECT_STREQ(text,
                 "FT   3000   06000   09000   12000   18000   24000   30000   34000   39000\n"
                 "KAAA 2715 2715+05 2820-02 2925-05 3030-10 3135-20 3240-30 3345-40 3450-45\n");
    EXPECT_EQ(WindsAloft.AloftDirection[8], 340);
    EXPECT_EQ(WindsAloft.AloftTemperature[8], -45);

    // Tens past 36 carry 100 knots more.
    std::string fast = WindsPageText;
    fast.replace(fast.find("2715+05"), 7, "7725+05");
    ReadWindsPage("KAAA", fast.c_str(), text);
    EXPECT_EQ(WindsAloft.AloftDirection[0], 270);
    EXPECT_EQ(WindsAloft.AloftSpeed[0], 125);
}

TEST_F(AdminRouteWeatherTest, APageWithoutEveryGroupOrTheStationLeavesNoWindsLine) {
    struct Case {
        const char* name;
        std::string page;
    };
    const std::string full = WindsPageText;
    const Case cases[] = {
        {"cut inside the last group", full.substr(0, full.find("3450M45") + 4)},
        {"no column block for the hour", "DATA BASED ON 061200Z KAAA 6000 9000"},
    };
    for (const Case& c : cases) {
        char out[2048] = "unchanged";
        WindsPage.BasedHour = 6;
        std::strcpy(WindsPage.Page, c.page.c_str());
        FormatWindsAloftLine("KAAA", out);
        EXPECT_STREQ(out, "unchanged") << c.name;
    }
    // Without the station the header stays empty; the line still comes.
    char text[2048];
    std::string other = WindsPageText;
    other.replace(other.find("\nKAAA<"), 5, "\nKXXX");
    ReadWindsPage("KAAA", other.c_str(), text);
    EXPECT_EQ(std::string(text).rfind("KAAA 2715 ", 0), 0u) << text;
}

TEST_F(AdminRouteWeatherTest, TheSiteIsAskedWithoutEncodingAndItsSplitReplyReadWhole) {
    const std::string reply = nettest::HttpReply(200, WindsPageText);
    nettest::Reply split;
    const size_t third = reply.size() / 3;
    split.pieces = {{0, reply.substr(0, third)}, {300, reply.substr(third, third)}, {300, reply.substr(2 * third)}};
    nettest::LocalServer server({split});
    ASSERT_TRUE(server.listening());
    PointAt("127.0.0.1", server.port());
    char out[2048];
    const int r = FetchWindsAloft("KAAA", 40.0, -75.0, out);
    ASSERT_GE(r, 0) << LogText();
    EXPECT_STREQ(WindsStationTable.Stations[r].Icao, "KAAA");
    EXPECT_EQ(WindsStationTable.Stations[r].Direction[2], 280);
    EXPECT_EQ(WindsStationTable.Stations[r].Temperature[2], -2);
    EXPECT_STREQ(out, "KAAA 2715 2715+05 2820-02 2925-05 3030-10 3135-20 3240-30 3345-40 3450-45\n");
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string expected = "GET /winds?station=KAAA&kind=fd HTTP/1.1\r\nHost: 127.0.0.1:" +
                                 std::to_string(server.port()) + "\r\n";
    EXPECT_EQ(requests[0].rfind(expected, 0), 0u) << requests[0];
    EXPECT_EQ(requests[0].find("Accept-Encoding"), std::string::npos);
    EXPECT_NE(requests[0].find("Connection: keep-alive\r\n\r\n"), std::string::npos);
}

TEST_F(AdminRouteWeatherTest, NoSiteAStationOutOfReachOrABadCodeGiveNoWinds) {
    char out[2048];
    // No winds site set: nothing is asked.
    EXPECT_EQ(FetchWindsAloft("KAAA", 40.0, -75.0, out), -1);
    EXPECT_TRUE(Logged("no winds site is set"));
    // No station within 50 nm.
    EXPECT_EQ(FetchWindsAloft("", 45.0, -75.0, out), -1);
    // A code that is no station never goes into the request.
    nettest::LocalServer server({nettest::Whole(nettest::HttpReply(200, WindsPageText))});
    PointAt("127.0.0.1", server.port());
    EXPECT_EQ(FetchWindsAloft("K A\r\n", 40.0, -75.0, out), -1);
    EXPECT_TRUE(server.requests().empty());
    // A path setting is no format: a second conversion is sent as written.
    std::strcpy(Options.Windget1, "w?s=%s&x=%n%s");
    FetchWindsAloft("KAAA", 40.0, -75.0, out);
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind("GET /w?s=KAAA&x=%n%s HTTP/1.1\r\n", 0), 0u) << requests[0];
}

TEST_F(AdminRouteWeatherTest, AWxTxtWithoutTheStationIsDownloadedAnewOverTheSession) {
    const std::string text =
        "KAAA::KAAA 031200Z 27010KT 9999 08/06 A2992::::"
        "270/10/5,280/20/0,290/30/-5,300/40/-10,310/50/-20,320/60/-30,330/70/-40,340/80/-45,350/90/-50\n";
    nettest::LocalServer server({nettest::Whole(nettest::HttpReply(200, text))});
    ASSERT_TRUE(server.listening());
    std::snprintf(Options.Wxtextsite, sizeof Options.Wxtextsite, "127.0.0.1:%d", server.port());
    char out[2048];

    // Without the program's session (the module's case) nothing is asked and
    // no progress window comes up; a missing wx.txt fails no weather source.
    Progress.Caption[0] = '\0';
    EXPECT_EQ(FetchWindsAloft("KAAA", 40.0, -75.0, out), -1);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_STREQ(Progress.Caption, "");
    EXPECT_EQ(Weather.FileSourceFailed, 0);

    WriteHost("SIM/Skyhollow/Data/Metars/wx.txt", "NONE AVAILABLE\n");

    // The downloaded file is dated by the host's clock: the simulator's
    // clock reads the same.
    const time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    SetZulu(utc.tm_year + 1900, utc.tm_yday + 1, utc.tm_hour, utc.tm_min, utc.tm_mon + 1, utc.tm_mday);
    AdminInternet = net::InternetOpen("Skyhollow", net::INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    ASSERT_NE(AdminInternet, nullptr);
    const int r = FetchWindsAloft("KAAA", 40.0, -75.0, out);
    ASSERT_GE(r, 0) << LogText();
    EXPECT_STREQ(WindsStationTable.Stations[r].Icao, "KAAA");
    EXPECT_EQ(std::string(out).rfind("KAAA 2710 2820+00 ", 0), 0u) << out;
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].rfind("GET /wx/wx.txt HTTP/1.1\r\n", 0), 0u) << server.requests()[0];
    EXPECT_STREQ(Progress.Caption, "Downloading Weather Data");
    EXPECT_EQ(Progress.Steps, 29);
    EXPECT_TRUE(Logged("6999"));
    std::ifstream in(root / "SIM/Skyhollow/Data/Metars/wx.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);

    // A station the fresh text lacks is not downloaded again at once.
    EXPECT_EQ(FetchWindsAloft("KZZZ", 40.0, -75.0, out), -1);
    EXPECT_EQ(server.requests().size(), 1u);
    net::InternetCloseHandle(AdminInternet);
    AdminInternet = nullptr;
}

} // namespace
