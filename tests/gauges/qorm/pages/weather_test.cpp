// The weather report page: the decoded wind and visibility, and the TAF key
// of a weather-file source.
#include <cstring>

#include "comm_pages_env.h"
#include "engine/device/actions.h"
#include "engine/state/options.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"

namespace {

// Checks the weather report on page 38 and the winds aloft on page 44 from values placed straight
// into the global weather records. SetUp provides a finished request and a plain decoded report
// for KPDX; each test then changes the fields it is about and draws again. Most checks compare
// whole screen rows through Row, so they do not depend on how a row is split into items.
class WeatherPage : public CommPagesEnv {
  protected:
    void SetUp() override {
        // The base set-up has to run first, so that nothing it sets can overwrite the report
        // below.
        CommPagesEnv::SetUp();
        // While this is 0 the page shows only its request message and no report.
        WeatherRequest.RequestDone = 1;
        std::strcpy(Weather.CurrentStation, "KPDX");
        MetarReport.ObsTime = 1453;
        MetarReport.WindDir = 270;
        MetarReport.WindSpeed = 15;
        MetarReport.Visibility = 1000;
        Profile.MetarShow = 0; // decoded
        Profile.MetarFormat = 0;
        SimLink.SimConnectOpen = 1; // FSX with its own weather interface
    }
    static std::string Row(int row) {
        std::string out;
        // Texts are joined in list order, not by column, and hidden items are left out. A row with
        // nothing visible gives an empty string.
        for (int i = 0; i < qorm::CommScreen.count; ++i) {
            const DisplayItem& it = qorm::CommScreen.items[i];
            if (it.row == row && it.colour != ColourHidden) out += it.text;
        }
        return out;
    }
};

TEST_F(WeatherPage, WindLineByGustAndVariableRange) {
    struct Case {
        int direction, speed, gust, from, to;
        const char* text;
    };
    // Zero gust and a zero range mean absent. Direction -1 reads as Variable, and zero direction
    // with zero speed as Calm rather than as a wind from 0.
    for (const Case c :
         {Case{270, 15, 25, 0, 0, "Wind: 270 at 15KT (gusts to 25KT)"},
          Case{270, 15, 0, 240, 300, "Wind: 270 at 15KT (VRB 240 to 300)"},
          Case{-1, 4, 0, 0, 0, "Wind: Variable at 4KT (steady)"}, Case{0, 0, 0, 0, 0, "Wind: Calm"}}) {
        MetarReport.WindDir = c.direction;
        MetarReport.WindSpeed = c.speed;
        MetarReport.WindGust = c.gust;
        MetarReport.WindVarFrom = c.from;
        MetarReport.WindVarTo = c.to;
        Render(38);
        EXPECT_EQ(Row(4), c.text);
    }
    EXPECT_EQ(Row(2), "KPDX 1453Z data from FSX:");
    EXPECT_EQ(Row(11), "F1=Clouds F2=Winds F3=Format F9=Return");
    EXPECT_EQ(KeysOn(), "12349");
}

TEST_F(WeatherPage, SourceLabelByInterfaceAndFsuipcWeather) {
    struct Case {
        int simConnect, fsuipc, fsuipcWx, p3d;
        const char* label;
    };
    // FSUIPC is named beside the simulator only when it is open and its weather option is on; the
    // option alone still gives FSX. Without SimConnect the label is FSUIPC, even with a Prepar3d
    // version set.
    for (const Case c : {Case{1, 0, 0, 0, "FSX"}, Case{1, 1, 0, 0, "FSX"}, Case{1, 1, 1, 0, "FSX/FSUIPC"},
                         Case{1, 0, 1, 0, "FSX"}, Case{1, 0, 0, 4, "Prepar3d"}, Case{1, 1, 0, 4, "Prepar3d"},
                         Case{1, 1, 1, 4, "P3D/FSUIPC"}, Case{0, 1, 0, 0, "FSUIPC"},
                         Case{0, 1, 1, 4, "FSUIPC"}}) {
        SimLink.SimConnectOpen = c.simConnect;
        SimLink.FsuipcOpen = c.fsuipc;
        Options.FsuipcWx = c.fsuipcWx;
        ::Sim.P3dVersion = c.p3d;
        Render(38);
        EXPECT_EQ(Row(2), std::string("KPDX 1453Z data from ") + c.label + ":")
            << c.simConnect << c.fsuipc << c.fsuipcWx << c.p3d;
    }
}

TEST_F(WeatherPage, VisibilityUnlimitedAndCapped) {
    struct Case {
        int metric, value;
        const char* text;
    };
    // The metric flag picks the field that is read. In miles, 2100 is capped to 20SM and 2499 is
    // already Unlimited; in metres, 4000 is printed as it is and 9991 is Unlimited.
    for (const Case c : {Case{0, 2600, "Visibility: Unlimited"}, Case{0, 2499, "Visibility: Unlimited"},
                         Case{0, 2100, "Visibility: 20SM "}, Case{1, 9991, "Visibility: Unlimited"},
                         Case{1, 4000, "Visibility: 4000M "}}) {
        MetarReport.VisibilityMetric = c.metric;
        if (c.metric)
            MetarReport.VisibilityMetres = c.value;
        else
            MetarReport.Visibility = c.value;
        Render(38);
        EXPECT_EQ(Row(6), c.text) << c.value;
    }
    // The obscuration follows the visibility on the same row, which is why the rows without one
    // end in a blank.
    Weather.ObscurationCode = 'F';
    MetarReport.VisibilityMetric = 1;
    MetarReport.VisibilityMetres = 400;
    Render(38);
    EXPECT_EQ(Row(6), "Visibility: 400M Fog");
}

TEST_F(WeatherPage, AWeatherFileWithoutATafOffersNoTafKey) {
    Profile.MetarShow = 1;
    Profile.MetarFormat = 1;
    WeatherPages.AltWeatherSource = 1;
    std::strcpy(WeatherPages.SourceName, "ActiveSky");
    std::strcpy(Weather.CurrentMetar, "KPDX 031453Z 27015G25KT 10SM FEW050 18/08 A3001");
    // An empty TAF removes both the F5 caption and its key.
    Weather.CurrentTaf[0] = '\0';
    Render(38);
    EXPECT_FALSE(Contains("F5=TAF"));
    EXPECT_EQ(qorm::KeyEnableFlags[5], 0);
    EXPECT_EQ(Row(2), "KPDX 1453Z data from ActiveSky METAR:");
    // The report breaks between words: row 4 ends with the blank after FEW050, and 18/08 does not
    // fit on it.
    EXPECT_EQ(Row(4), "KPDX 031453Z 27015G25KT 10SM FEW050 ");
    // F4 joins the row for this source, and the captions are shorter than those of the decoded
    // page.
    EXPECT_EQ(Row(11), "F1=Clouds F2=Wnds F3=Form F4=Src F9=Rtn");
    std::strcpy(Weather.CurrentTaf, "TAF KPDX 031130Z 0312/0412 27012KT P6SM SCT050");
    Render(38);
    EXPECT_NE(Find("F5=TAF"), nullptr);
    EXPECT_EQ(qorm::KeyEnableFlags[5], 1);
    // With the TAF in view, F5 offers the way back to the METAR.
    WeatherPages.TafView = 1;
    Render(38);
    EXPECT_NE(Find("F5=METAR"), nullptr);
}

TEST_F(WeatherPage, F3SwitchesBetweenDecodedAndRaw) {
    std::strcpy(Weather.CurrentMetar, "KPDX 031453Z 27015KT 10SM FEW050 18/08 A3001");
    Render(38);
    EXPECT_EQ(Row(4), "Wind: 270 at 15KT (steady)");
    // The key press also redraws the page, so the rows can be read at once without another Render.
    D(3);
    EXPECT_EQ(Profile.MetarShow, 1);
    // rfind from position 0 tests only the start of the row: the raw text opens with the station,
    // the decoded one with "Wind:".
    EXPECT_EQ(Row(4).rfind("KPDX ", 0), 0u) << Row(4);
    D(3);
    EXPECT_EQ(Row(4), "Wind: 270 at 15KT (steady)");
}

TEST_F(WeatherPage, RequestStatesBeforeTheReport) {
    WeatherRequest.RequestDone = 0;
    Render(38);
    EXPECT_EQ(Items(), " 6  9 c0 Requesting Wx data...\n11 10 c2 F4=Source  F9=Return\n");
    EXPECT_EQ(KeysOn(), "49");
    // An error counts as a finished request, so the flag and code replace the report with a
    // reason; code 15 says that the station is not set.
    WeatherRequest.RequestDone = 1;
    WeatherRequest.RequestErrorFlag = 1;
    WeatherRequest.RequestError = 15;
    Render(38);
    EXPECT_EQ(Row(3), "Report for KPDX not available");
    EXPECT_EQ(Row(5), "(Station KPDX not set in FS)");
}

TEST_F(WeatherPage, AHeadwindLevelSlowsTheFlight) {
    Monitor.OnGround = 1;
    CurrentFlight.Course = 270;
    WindsAloft.WindsCount = 3;
    // On course 270 the wind from 270 at 20 is a pure headwind, giving -20, and the one from 090
    // at 30 a pure tailwind, giving +30. The all-zero level between them is not drawn.
    const int levels[3][3] = {{3000, 270, 20}, {0, 0, 0}, {9000, 90, 30}};
    for (int i = 0; i < 3; ++i) {
        WindsAloft.AloftAltitude[i] = levels[i][0];
        WindsAloft.AloftDirection[i] = levels[i][1];
        WindsAloft.AloftSpeed[i] = levels[i][2];
    }
    WeatherPages.SelectedWindLevel = 0;
    Render(44);
    EXPECT_EQ(Items(), " 2  5 c0 > 3000 270/20\n"
                       " 2 21 c0   9000 090/30\n"
                       " 9  5 c0 Heading: 270 Speed Adjust: -20\n"
                       "11  1 c2 F1=Next  F2=Prev  F3=Accept  F9=Return\n");
    EXPECT_EQ(WeatherPages.MarkedComponent, -20);
    EXPECT_EQ(WeatherPages.MarkedAltitude, 3000);
    // The selection counts shown levels, so 1 is the 9000 level although it stands third in the
    // arrays.
    WeatherPages.SelectedWindLevel = 1;
    qorm::RenderPage();
    EXPECT_NE(Find("Heading: 270 Speed Adjust: +30"), nullptr);
    // Next past the last shown level (the engine counts the empty row too)
    // stays on it.
    D(1);
    EXPECT_EQ(WeatherPages.SelectedWindLevel, 1);
    EXPECT_NE(Find("Heading: 270 Speed Adjust: +30"), nullptr) << Items();
    EXPECT_EQ(KeysOn(), "1239");
    // The count alone decides: the arrays still hold their levels, yet the page reports no data
    // and leaves only F9.
    WindsAloft.WindsCount = 0;
    qorm::RenderPage();
    EXPECT_NE(Find("Winds Aloft Data not Available"), nullptr);
    EXPECT_EQ(KeysOn(), "9");
}

} // namespace

namespace {

TEST_F(WeatherPage, RawReportFromTheSimulatorIsReadFromItsObservation) {
    // The decoded report above is stale: the observation has another wind.
    Profile.MetarShow = 1;
    Options.FsuipcWx = 0;
    std::strcpy(Weather.CurrentMetar,
                "KPDX&A111 121250Z 18010G20KT&D985NG 27020KT&A1500 9999&B-448&D3048 -RA "
                "6ST012&ST001FNLR000M 8CU030&CU001FMNN000N 15/05 Q1013");
    Render(38);
    std::string raw;
    // The report wraps over several rows, so rows 4 to 10 are joined before searching.
    for (int row = 4; row <= 10; ++row)
        raw += Row(row);
    EXPECT_NE(raw.find("18010G20KT"), std::string::npos) << Items();
    // 27015KT is what the fixture's decoded fields, 270 at 15, would give; finding it would mean
    // the raw view was built from them instead of from the observation.
    EXPECT_EQ(raw.find("27015KT"), std::string::npos) << Items();
}

} // namespace
