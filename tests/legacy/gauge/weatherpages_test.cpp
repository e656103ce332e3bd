// The weather pages rendered from fixture reports.
#include <fstream>

#include "pages_env.h"

namespace {

using namespace legacy;

// Renders the weather pages from report globals that the tests fill by hand, without any real
// request. SetUp leaves a finished FSX request for KPDX with a report of 1753Z; a test changes
// some fields, calls Show with a page number and reads the result. Items() gives every line with
// its row in front, Last(row) the line of one row without that number. In KeysLit() the first
// character stands for key 1, so "0001010010" means that keys 4, 6 and 9 are lit.
class WeatherPages : public LegacyPagesTest {
protected:
    void SetUp() override {
        LegacyPagesTest::SetUp();
        Link.SimKind = SimKindFsx;
        Profile.MetarSource = 1;
        std::snprintf(WeatherRequest.Requested, sizeof WeatherRequest.Requested, "KPDX");
        WeatherRequest.Received = 1;
        Metar.Time = 1753;
    }
};

TEST_F(WeatherPages, DecodedReport) {
    std::snprintf(Profile.MetarType, sizeof Profile.MetarType, "NOAA");
    Metar.WindDirection = 240;
    Metar.WindSpeed = 12;
    Metar.Gust = 22;
    Metar.Temperature = 14;
    Metar.DewPoint = 9;
    Metar.Altimeter = 2995;
    // With 1 the page takes VisibilityMetres and prints 4000M; with 0 it takes Visibility, in
    // hundredths of a mile.
    Profile.Visibility = 1;
    Metar.VisibilityMetres = 4000;
    Metar.Obscuration = 'M';
    Metar.LayerCount = 2;
    Metar.Layers[0] = CloudLayerFields{};
    Metar.Layers[0].Coverage = 2;
    Metar.Layers[0].Base = 1200;
    std::snprintf(Metar.Layers[0].Type, sizeof Metar.Layers[0].Type, "CU");
    Metar.Layers[1] = CloudLayerFields{};
    // This layer is the ceiling although the other one is lower: 6/8 at 2500 counts, 2/8 at 1200
    // does not.
    Metar.Layers[1].Coverage = 6;
    Metar.Layers[1].Base = 2500;
    std::snprintf(Metar.Layers[1].Type, sizeof Metar.Layers[1].Type, "ST");
    Show(38);
    const std::vector<std::string> golden = {
        "2 1 0 KPDX 1753Z data from NOAA METAR:",
        "4 1 0 Wind: 240 at 12KT (gusts to 22KT)",
        "5 1 0 Temp: 14C Dewp: 9 Pres: 2995",
        "6 1 0 Visibility: 4000M Mist",
        "7 1 0 Ceiling: 2500FT 6/8 ST (Stratus)",
        "8 1 0 Precipitation: None",
        "9 1 0 Pireps: No Reports",
        "11 1 0 F1=Clouds F2=Winds F3=Format F9=Return",
    };
    // The whole list is compared, so an additional line fails the test as well as a wrong one.
    EXPECT_EQ(Items(), golden);
    EXPECT_EQ(KeysLit(), "1111000010");
}

// The file source's line names the report after the source name and a
// blank, also when no name is set.
TEST_F(WeatherPages, HeadingLineWithoutASourceName) {
    Profile.MetarType[0] = '\0';
    Show(38);
    EXPECT_EQ(Last(2), "1 0 KPDX 1753Z data from  METAR:");
    Keys.ForecastShown = 1;
    Show(38);
    EXPECT_EQ(Last(2), "1 0 KPDX 1753Z data from  TAF:");
}

TEST_F(WeatherPages, VisibilityLine) {
    // The rows stand on both sides of each limit. In metres 9990 is still printed and 9991 is
    // unlimited. In miles 150 prints as 1.50SM, values from 2200 to 2498 stay at 20SM, and 2499 is
    // unlimited. The printed distances end in a blank.
    const struct {
        int metric, metres, hundredths;
        const char* line;
    } cases[] = {
        {1, 9999, 0, "Visibility: Unlimited"}, {1, 9991, 0, "Visibility: Unlimited"},
        {1, 9990, 0, "Visibility: 9990M "},    {0, 0, 2200, "Visibility: 20SM "},
        {0, 0, 2498, "Visibility: 20SM "},     {0, 0, 2499, "Visibility: Unlimited"},
        {0, 0, 150, "Visibility: 1.50SM "},
    };
    for (const auto& c : cases) {
        Profile.Visibility = c.metric;
        Metar.VisibilityMetres = c.metres;
        Metar.Visibility = c.hundredths;
        Show(38);
        EXPECT_EQ(Last(6), std::string("1 0 ") + c.line) << c.line;
    }
}

TEST_F(WeatherPages, WindsAloftSpeedAdjustment) {
    Metar.WindsCount = 3;
    Metar.Winds[0] = {0, 0, 0, 0};   // a level without altitude is not listed
    // Direction, speed, temperature and altitude. On heading 90 a wind from 270 comes from behind
    // and adds its 20 knots; the wind from 90 in the next level is met head on and takes 20 away.
    Metar.Winds[1] = {270, 20, -5, 9000};
    Metar.Winds[2] = {90, 20, -15, 12000};
    Plan.Course = 90;   // on the ground the flight's initial heading counts
    const struct {
        int level;
        const char* line;
        int adjust;
    } cases[] = {{1, "Heading: 90 Speed Adjust: +20", 20}, {2, "Heading: 90 Speed Adjust: -20", -20}};
    for (const auto& c : cases) {
        Keys.WindsScroll = c.level;
        Show(44);
        EXPECT_TRUE(Shows(c.line)) << c.line;
        // Showing the page also stores the selected level in CruiseWind, so drawing it has an
        // effect beyond the screen.
        EXPECT_EQ(CruiseWind.Adjust, c.adjust);
        EXPECT_EQ(CruiseWind.Altitude, Metar.Winds[c.level].Altitude);
        EXPECT_EQ(KeysLit(), "1110000010");
    }
    // The loop ended with level 2 selected, so 12000 carries the mark and 9000 stands without it.
    // Directions are padded to three digits.
    EXPECT_EQ(Last(2), "21 0 >12000 090/20");
    EXPECT_TRUE(Shows("  9000 270/20"));

    Keys.WindsScroll = 0;   // the selected level has no altitude
    Show(44);
    EXPECT_TRUE(Shows("Winds Aloft Data not Available"));
    EXPECT_EQ(KeysLit(), "0000000010");
}

TEST_F(WeatherPages, CloudLayersListAtMostEight) {
    // A decoder that counted nine layers: the array holds eight.
    Metar.LayerCount = 9;
    // Fills exactly the eight places the array has; the count of nine is the only thing out of
    // range. Coverage runs from 1 to 8, as 1 + 7 % 8 = 8 for the last layer.
    for (int i = 0; i < CloudLayerMax; ++i) {
        Metar.Layers[i] = CloudLayerFields{};
        Metar.Layers[i].Coverage = 1 + i % 8;
        Metar.Layers[i].Base = 1000 * (i + 1);
        std::snprintf(Metar.Layers[i].Type, sizeof Metar.Layers[i].Type, "CU");
    }
    Metar.Layers[0].PrecipKind = 'R';
    Metar.Layers[0].PrecipStrength = 'L';
    Metar.Layers[0].Turbulence = 'M';
    Show(43);
    const std::vector<std::string> items = Items();
    // Must stop the test on a wrong size, because the lines below index up to items[8].
    ASSERT_EQ(items.size(), 9u);   // eight layers and the legend
    EXPECT_EQ(items[0], "2 1 0  1000 1/8 CU Light Rain MOD TURB     ");
    EXPECT_EQ(items[7], "9 1 0  8000 8/8 CU                         ");
    EXPECT_EQ(items[8], "11 15 0 F9=Return");
}

TEST_F(WeatherPages, FailedRequestOffersTheNearestStation) {
    Profile.MetarSource = 0;
    WeatherRequest.Error = WeatherNoMetar;
    Show(38);
    EXPECT_TRUE(Shows("Report for KPDX not available"));
    EXPECT_TRUE(Shows("(Station KPDX not set in FS)"));
    EXPECT_TRUE(Shows("F4=Source  F9=Return"));
    EXPECT_EQ(KeysLit(), "0001000010");

    // The legend names the station nearest the current airport, the one
    // key 6 requests, not the one nearest the aircraft.
    std::ofstream(c / "SIM/Skyhollow/Config/stations.cfg") << "KSEA,47.45,-122.31\nKPDX,45.59,-122.60\n";
    // Next to KSEA on purpose: a search from the aircraft would offer KSEA, while the legend has
    // to name KPDX.
    sim::SetVar('A', "PLANE LATITUDE", 0, 47.4, "degrees");
    sim::SetVar('A', "PLANE LONGITUDE", 0, -122.3, "degrees");
    Show(38);
    EXPECT_TRUE(Shows("F4=Source  F9=Return")) << "no current airport, no station";
    EXPECT_EQ(KeysLit(), "0001000010");

    // The current airport is looked up by its code in the airport table, so both the table entry
    // and Current are needed before key 6 appears.
    std::snprintf(Airports.Icao[0], IcaoSize, "KPDX");
    Airports.Lat[0] = 45.59;
    Airports.Lon[0] = -122.60;
    Airports.Count = 1;
    std::snprintf(Airports.Current, IcaoSize, "KPDX");
    Show(38);
    EXPECT_TRUE(Shows("F4=Source  F6=Wx @KPDX  F9=Return"));
    EXPECT_EQ(KeysLit(), "0001010010");
}

TEST_F(WeatherPages, NoWeatherLinkAndRequestRunning) {
    Link.SimKind = SimKindFs2004;
    Show(38);
    EXPECT_TRUE(Shows("(FS2004 without the FSUIPC addon)"));
    EXPECT_EQ(KeysLit(), "0000000010");

    Link.SimKind = SimKindFsx;
    // Pending without Received is a request under way: key 4 for the source stays lit next to key
    // 9, while without a link only key 9 is.
    WeatherRequest.Pending = 1;
    WeatherRequest.Received = 0;
    Show(38);
    EXPECT_TRUE(Shows("Requesting Wx data..."));
    EXPECT_EQ(KeysLit(), "0001000010");
}

TEST_F(WeatherPages, RequestPageOffline) {
    std::snprintf(Plan.Alternate, sizeof Plan.Alternate, "KEUG");
    Show(37);
    EXPECT_EQ(Last(5), "8 0 F2=Alternate KEUG");
    EXPECT_EQ(KeysLit(), "1111100010");

    // Offline the page drops the alternate, so Last(5) is empty for a row without a line, and keys
    // 4 and 5 remain as the only ones lit.
    Mon.Offline = 1;
    Keys.WeatherMissing = 1;
    Show(37);
    EXPECT_EQ(Last(4), "8 4 F1=Destination KPDX");
    EXPECT_EQ(Last(5), "");
    EXPECT_EQ(Last(10), "10 1 No Reports Available");
    EXPECT_EQ(Last(11), "13 2 Press F4 or F5");
    EXPECT_EQ(KeysLit(), "0001100000");
}

} // namespace

namespace {

using namespace legacy;

TEST_F(WeatherPages, RawReportWrapsAtBlanksAndOffersTheForecast) {
    Profile.MetarShow = 1;
    Profile.MetarFormat = 1;
    std::snprintf(Profile.MetarType, sizeof Profile.MetarType, "NOAA");
    // A line holds 38 characters. "KPDX ... FEW012" fills them exactly, so BKN025 starts the next
    // line. The long last word has no blank to break at and is cut after 38, leaving "3456789XYZ"
    // for a fourth line.
    std::snprintf(WeatherText, sizeof WeatherText, "%s",
                  "KPDX 101753Z 24012G22KT 4000 BR FEW012 BKN025 14/09 A2995 RMK AO2 SLP142 "
                  "T01440089ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789XYZ");
    // A stored forecast is what adds the F5 line and lights key 5. Here the text breaks before
    // P6SM, since 34 + 1 + 4 = 39 is one too many.
    std::snprintf(WxText.Taf, sizeof WxText.Taf, "TAF KPDX 101720Z 1018/1118 24010KT P6SM SCT030");
    Show(38);
    const std::vector<std::string> golden = {
        "2 1 0 KPDX 1753Z data from NOAA METAR:",
        "4 1 0 KPDX 101753Z 24012G22KT 4000 BR FEW012",
        "5 1 0 BKN025 14/09 A2995 RMK AO2 SLP142",
        "6 1 0 T01440089ABCDEFGHIJKLMNOPQRSTUVWXYZ012",
        "7 1 0 3456789XYZ",
        "11 1 0 F1=Clouds F2=Wnds F3=Form F4=Src F9=Rtn",
        "10 27 0 F5=TAF",
    };
    EXPECT_EQ(Items(), golden);
    EXPECT_EQ(KeysLit(), "1111100010");

    Keys.ForecastShown = 1;
    Show(38);
    EXPECT_EQ(Last(2), "1 0 KPDX 1753Z data from NOAA TAF:");
    EXPECT_EQ(Last(4), "1 0 TAF KPDX 101720Z 1018/1118 24010KT");
    // The label names the report the key would switch to, not the one shown.
    EXPECT_EQ(Last(10), "27 0 F5=METAR");

    WxText.Taf[0] = '\0';
    Show(38);
    EXPECT_EQ(Last(4), "1 0 (TAF for KPDX was not found)");
}

} // namespace
