// The icing of the reports at hand for the flight's airports on the
// caution list: one line per iced layer, never twice, nothing for a report
// without icing, and the current weather left as it was.
#include <string>

#include "engine/state/simlink.h"
#include "engine/weather/checks.h"
#include "weather_env.h"

namespace {

std::string Observation(char icing) {
    std::string text = "KPDX&A111 121250Z 27015KT&D985NG 9999&B-448&D3048 -RA 6ST012&ST001FNLR000M 15/05 Q1013";
    text[text.find("R000M") + 4] = icing;
    return text;
}

class IcingReportsTest : public WeatherEnv {
protected:
    void SetUp() override {
        WeatherEnv::SetUp();
        SimLink.SimConnectOpen = 1;
        Profile.MetarSource = 0;
        Profile.MetarData[0] = '\0';
        std::strcpy(CurrentFlight.Departure, "KSEA");
        std::strcpy(CurrentFlight.Destination, "KPDX");
        CautionList.CautionCount = 0;
    }
    static void Cache(int slot, const char* icao, const std::string& text, int minute) {
        MetarCacheSlot& s = MetarCache.Slots[slot];
        std::strcpy(s.Station, icao);
        s.Source = 2;
        s.StoredMinute = minute;
        scpy(s.CachedMetar, MetarTextSize, text.c_str());
    }
    static int IcingLines() {
        int n = 0;
        for (int i = 0; i < CautionList.CautionCount; ++i)
            if (std::string(CautionList.CautionLines[i]).find("Icing reported at") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(IcingReportsTest, ASevereLayerAtTheDestinationGivesOneLine) {
    Cache(0, "KPDX", Observation('S'), 700);
    scpy(Weather.CurrentMetar, MetarTextSize, "KSEA 121250Z 18005KT 9999 FEW030 12/06 A2992");
    std::strcpy(MetarReport.Station, "KSEA");
    CheckIcingReports();
    ASSERT_EQ(CautionList.CautionCount, 1);
    EXPECT_EQ(std::string(CautionList.CautionLines[0]).rfind("KPDX - SEVERE Icing reported at ", 0), 0u)
        << CautionList.CautionLines[0];
    EXPECT_NE(std::string(CautionList.CautionLines[0]).find(" - 1200 feet."), std::string::npos)
        << CautionList.CautionLines[0];
    // The page asks again: the line is not added twice.
    CheckIcingReports();
    EXPECT_EQ(IcingLines(), 1);
    // What was decoded before is still the current weather.
    EXPECT_STREQ(Weather.CurrentMetar, "KSEA 121250Z 18005KT 9999 FEW030 12/06 A2992");
    EXPECT_STREQ(MetarReport.Station, "KSEA");
}

TEST_F(IcingReportsTest, ReportsWithoutIcingOrOfOtherAirportsGiveNone) {
    Cache(0, "KPDX", Observation('N'), 700);
    Cache(1, "KBFI", Observation('S'), 700);  // not an airport of the flight
    CheckIcingReports();
    EXPECT_EQ(CautionList.CautionCount, 0);
    // The newest report of the station counts.
    Cache(2, "KPDX", Observation('S'), 650);
    CheckIcingReports();
    EXPECT_EQ(CautionList.CautionCount, 0);
    Cache(3, "KPDX", Observation('L'), 720);
    CheckIcingReports();
    ASSERT_EQ(CautionList.CautionCount, 1);
    EXPECT_EQ(std::string(CautionList.CautionLines[0]).rfind("KPDX - Light Icing", 0), 0u);
}

TEST_F(IcingReportsTest, TheNewestReportIsFoundAcrossMidnight) {
    SetZulu(2022, 63, 0, 15, 3, 4);
    Cache(0, "KPDX", Observation('N'), 23 * 60 + 50);
    Cache(1, "KPDX", Observation('S'), 10);
    CheckIcingReports();
    ASSERT_EQ(CautionList.CautionCount, 1);
    EXPECT_EQ(std::string(CautionList.CautionLines[0]).rfind("KPDX - SEVERE Icing", 0), 0u);
}

} // namespace
