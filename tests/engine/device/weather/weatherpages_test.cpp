// The weather pages: what the request page offers, the report page's texts
// and keys, the cloud layers and winds aloft with their limits, and the
// caution pages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/strings.h"
#include "engine/device/actions.h"
#include "engine/device/device_env.h"
#include "engine/device/pages.h"
#include "engine/device/weatherpages.h"
#include "engine/simlink/vars.h"
#include "engine/state/airports.h"
#include "engine/state/departure.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/profile.h"
#include "engine/state/weather.h"
#include "engine/state/weatherpages.h"
#include "engine/state/worldinputs.h"

namespace {

// Every test begins with a KSEA to KPDX flight on the ground and a weather request already marked
// done. With RequestDone at 0 the report page would show its waiting line instead of the report.
class WeatherPagesTest : public DeviceEnv {
protected:
    void SetUp() override {
        DeviceEnv::SetUp();
        ClearStandInVars();
        ResetWeatherState();
        Pages.DeviceOn = 1;
        std::strcpy(CurrentFlight.Departure, "KSEA");
        std::strcpy(CurrentFlight.Destination, "KPDX");
        std::strcpy(Weather.CurrentStation, "KPDX");
        WeatherRequest.RequestDone = 1;
        Monitor.OnGround = 1;
    }
    void TearDown() override {
        ClearStandInVars();
        DeviceEnv::TearDown();
    }
    // Draws the page again on each call, so a test that has changed a record must call this again
    // before it looks at rows or keys.
    static void Show(int page) {
        SetPage(page);
        RenderPage();
    }
    static int Lsk(int index) { return Pages.LskActionMap.lsk[index]; }
    size_t Count(const std::string& text) const {
        const std::string log = LogText();
        size_t n = 0;
        // The search resumes one character past each hit, so the loop moves on even when hits
        // overlap.
        for (size_t p = log.find(text); p != std::string::npos; p = log.find(text, p + 1)) ++n;
        return n;
    }
    // Items on a row drawn in the given colour.
    static int Items(int row, int colour = -99) {
        // The default of -99 switches the colour test off, so hidden items on the row are counted
        // as well.
        int n = 0;
        for (int i = 0; i < DisplayList.count; ++i)
            if (DisplayList.items[i].row == row && (colour == -99 || DisplayList.items[i].colour == colour)) ++n;
        return n;
    }
    static void Level(int i, int altitude, int direction, int speed) {
        WindsAloft.AloftAltitude[i] = altitude;
        WindsAloft.AloftDirection[i] = direction;
        WindsAloft.AloftSpeed[i] = speed;
    }
};

TEST_F(WeatherPagesTest, NineCloudLayersShowEightRows) {
    MetarReport.CloudCount = 9;
    for (int i = 0; i < CloudLayerMax; ++i) {
        MetarReport.CloudBase[i] = 1000 * (i + 1);
        MetarReport.CloudOctas[i] = 2;
        std::strcpy(MetarReport.CloudKind[i], "NN");
    }
    Show(43);
    // Rows 3 to 10 hold eight layers. Bases run 1000, 2000 and so on, so the last row shows 8000
    // and the ninth layer, at 9000, has no row.
    for (int row = 3; row <= 10; ++row) EXPECT_EQ(Items(row), 1) << row;
    EXPECT_EQ(Items(11), 0);
    EXPECT_EQ(Row(3).substr(0, 13), " 1000 2/8 NN ");
    EXPECT_EQ(Row(10).substr(0, 5), " 8000");
    EXPECT_EQ(Lsk(5), 9);
}

// The rain words and hazard words are measured together. At 10 + 22 = 32 characters the rain words
// are dropped and the hazards stay whole. At 10 + 21 = 31 both are kept, and the row then loses
// its last word, ICING.
TEST_F(WeatherPagesTest, PrecipitationAndHazardWordsOfThirtyTwoShowOnlyTheHazards) {
    MetarReport.CloudCount = 2;
    for (int i = 0; i < 2; ++i) {
        MetarReport.CloudBase[i] = 3000;
        MetarReport.CloudOctas[i] = 6;
        std::strcpy(MetarReport.CloudKind[i], "CB");
        MetarReport.PrecipRate[i] = 'L';
        MetarReport.PrecipKind[i] = 'R';
        MetarReport.Icing[i] = 'L';
    }
    MetarReport.WindShear[0] = 'M';   // "Light Rain" + "MOD WNDSHR LGHT ICING ": 32
    MetarReport.WindShear[1] = 'I';   // "Light Rain" + "WINDSHEAR LGHT ICING ": 31
    Show(43);
    EXPECT_EQ(Row(3), " 3000 6/8 CB MOD WNDSHR LGHT ICING ");
    EXPECT_EQ(Row(4), " 3000 6/8 CB Light Rain WINDSHEAR LGHT ");
}

TEST_F(WeatherPagesTest, ThirteenWindLevelsShowTwelveOnSixRows) {
    WindsAloft.WindsCount = 13;
    for (int i = 0; i < 13; ++i) Level(i, 3000 * (i + 1), 270, 20);
    CurrentFlight.Course = 270;
    Show(44);
    int levels = 0;
    // Two levels share a row, so six rows take indexes 0 to 11. The thirteenth level, at 39000, is
    // never drawn.
    for (int row = 3; row <= 8; ++row) {
        EXPECT_EQ(Items(row), 2) << row;
        levels += Items(row);
    }
    EXPECT_EQ(levels, 12);
    EXPECT_EQ(Row(3), "  > 3000 270/20|  6000 270/20  ");
    // A wind from 270 on a course of 270 is all headwind, so 20 knots gives an adjustment of -20.
    EXPECT_EQ(Row(9), "Heading: 270 Speed Adjust: -20");
    EXPECT_EQ(Lsk(4), 2);
    EXPECT_EQ(Lsk(10), 1);
    EXPECT_EQ(Lsk(11), 3);
    // Forward stops at the last shown level.
    for (int i = 0; i < 20; ++i) D(1);
    EXPECT_EQ(WeatherPages.SelectedWindLevel, 11);
    EXPECT_EQ(Row(8), "   33000 270/20|>36000 270/20  ");
}

// On a course of 270 the first level is a 30 knot tailwind and the second a 40 knot headwind.
// Moving the mark to the second must change the adjustment line to -40, and proceeding must store
// that same figure and lead to page 38.
TEST_F(WeatherPagesTest, ProceedTakesTheMarkedComponentAsTheFlightsWind) {
    WindsAloft.WindsCount = 2;
    Level(0, 3000, 90, 30);
    Level(1, 6000, 270, 40);
    CurrentFlight.Course = 270;
    Show(44);
    D(1);
    EXPECT_EQ(Row(9), "Heading: 270 Speed Adjust: -40");
    D(3);
    EXPECT_EQ(WeatherPages.WindAdjust, -40);
    EXPECT_EQ(WeatherPages.WindRecalc, 0);
    EXPECT_EQ(Pages.PageId, 38);
}

TEST_F(WeatherPagesTest, AStrongComponentChangeColoursTheLevel) {
    Options.WaloftCautionLevels[0] = 100;
    Options.WaloftCautionLevels[1] = 20000000;
    WindsAloft.WindsCount = 3;
    CurrentFlight.Course = 270;
    // At altitude 0 all three levels lie above the aircraft, which decides the neighbour each one
    // is compared with.
    Monitor.Altitude = 0;
    Level(0, 3000, 270, 10);
    Level(1, 6000, 90, 60);     // +60 tailwind
    Level(2, 9000, 270, 100);   // -100: a change of 160 from level 1
    Show(44);
    // Every level lies above the aircraft: each is held against the one below.
    EXPECT_EQ(Items(3, ColourGreen), 2) << "the first level is never coloured; level 1 changes by 70";
    EXPECT_EQ(Items(4, ColourYellow), 1) << "level 2 changes by 160";
    // The component becomes -150, and from +60 to -150 is 210, which moves the level from yellow
    // to red.
    Level(2, 9000, 270, 150);
    Show(44);
    EXPECT_EQ(Items(4, ColourRed), 1) << "a change of 210";
}

TEST_F(WeatherPagesTest, NoWindLevelsOfferOnlyReturn) {
    WindsAloft.WindsCount = 0;
    Show(44);
    EXPECT_EQ(Row(6), "Winds Aloft Data not Available");
    // Checks every key, so an empty table can leave no step or proceed code behind; only key index
    // 5 keeps its code 9.
    for (int k = 0; k < LskCount; ++k) EXPECT_EQ(Lsk(k), k == 5 ? 9 : 0) << k;
}

TEST_F(WeatherPagesTest, AMissingTafShowsItsLineAndOffersTheMetar) {
    std::strcpy(Weather.CurrentMetar, "KPDX 031420Z 18005KT 9999 OVC030 12/10 Q1012");
    Weather.CurrentTaf[0] = '\0';
    Profile.MetarFormat = 1;
    Profile.MetarShow = 1;
    // Starts in the TAF view although the TAF is empty, so the page has to show its own line for
    // the missing text and still give a way back to the METAR.
    WeatherPages.TafView = 1;
    Show(38);
    EXPECT_EQ(Row(3), "(No TAF for KPDX)");
    EXPECT_EQ(Row(8), " METAR>");
    EXPECT_EQ(Lsk(9), 5);
    D(5);
    // Once the METAR is on view neither switch label may appear: the METAR is already shown and
    // there is no TAF to change to.
    EXPECT_EQ(WeatherPages.TafView, 0);
    EXPECT_FALSE(Shows(" METAR>"));
    EXPECT_FALSE(Shows(" TAF>")) << "no TAF to offer";
    EXPECT_TRUE(Shows("<WINDS"));
    EXPECT_TRUE(Shows("CLOUDS>"));
    EXPECT_EQ(Lsk(11), 4);
}

// Codes 15 and 16 have wordings of their own, while 7 takes the general form that prints the
// number. Row 3 names the station in all three cases.
TEST_F(WeatherPagesTest, AFailedRequestNamesTheStationAndTheReason) {
    struct Case {
        int error;
        const char* line;
    } cases[] = {{15, "(Stn KPDX not set in FS)"}, {16, "METAR for KPDX not avail -"}, {7, "(Exception 7)"}};
    for (const Case& c : cases) {
        WeatherRequest.RequestErrorFlag = 1;
        WeatherRequest.RequestError = c.error;
        Show(38);
        EXPECT_EQ(Row(3), "KPDX not available") << c.error;
        EXPECT_EQ(Row(5), c.line) << c.error;
    }
    // The test does not clear the error flag set by the loop, so the waiting line has to win over
    // the failure text while the request is not done.
    WeatherRequest.RequestDone = 0;
    Show(38);
    EXPECT_EQ(Row(6), "Requesting Wx data...");
    EXPECT_TRUE(Shows("SOURCE>"));
}

TEST_F(WeatherPagesTest, TheRequestPageOffersWhatTheFlightHas) {
    Show(37);
    EXPECT_TRUE(Shows("<DESTINATION KPDX"));
    EXPECT_FALSE(Shows("WARNINGS>"));
    EXPECT_FALSE(Shows("<ALTERNATE "));
    // Key indexes 1 and 11 both carry code 1, so two keys lead to the same action.
    EXPECT_EQ(Lsk(1), 1);
    EXPECT_EQ(Lsk(2), 2) << "the code is set without the label";
    EXPECT_EQ(Lsk(7), 0);
    EXPECT_EQ(Lsk(11), 1);
    // Both records change after the first drawing, so the page is shown again. Key index 7 goes
    // from 0 to code 6 only once the list has a caution, unlike the alternate's key, which had its
    // code all along.
    CautionList.CautionCount = 1;
    std::strcpy(CurrentFlight.Alternate, "KSEA");
    Show(37);
    EXPECT_TRUE(Shows("WARNINGS>"));
    EXPECT_TRUE(Shows("<ALTERNATE KSEA"));
    EXPECT_EQ(Lsk(7), 6);
}

TEST_F(WeatherPagesTest, NoAirportAheadReloadsTheTableOnceThenSaysSo) {
    // The empty table forces the reload. It fails here and logs its line, and the count of exactly
    // one shows that the search does not keep trying.
    AirportTable.Count = 0;
    Show(37);
    D(4);
    EXPECT_EQ(Pages.PageId, 37);
    EXPECT_EQ(DeparturePages.NoWeatherAhead, 1);
    EXPECT_EQ(Row(11), "No Reports Available");
    EXPECT_EQ(Count("Airports DB not found"), 1u);
}

TEST_F(WeatherPagesTest, TheCautionPagePagesThroughTheList) {
    CautionList.CautionCount = 2;
    std::strcpy(CautionList.CautionLines[0], "KPDX - DANGER Steady gale force winds.");
    std::strcpy(CautionList.CautionLines[1], "KPDX - CAUTION Low visibility reported.  Check RVR before landing.");
    Show(37);
    D(6);
    EXPECT_EQ(Pages.PageId, 71);
    // The text breaks between words: "winds." would not fit after "force", so it is left off this
    // row.
    EXPECT_EQ(Row(3), "KPDX - DANGER Steady gale force ");
    // Stepping back from the first caution must leave the index at 0. The two steps forward below
    // likewise end at 1, the last index of a list of two, and code 9 then returns to the request
    // page.
    D(2);
    EXPECT_EQ(WeatherPages.CautionIndex, 0);
    D(1);
    D(1);
    EXPECT_EQ(WeatherPages.CautionIndex, 1);
    EXPECT_EQ(Row(3), "KPDX - CAUTION Low visibility ");
    D(9);
    EXPECT_EQ(Pages.PageId, 37);
}

}  // namespace
