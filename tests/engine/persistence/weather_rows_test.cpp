// The weather the save carries: the decoded report's head, the report and
// release texts, the winds-aloft table, the departure's summary and the
// hold code come back into the records the weather pages and the monitor
// read.
#include <memory>
#include <string>

#include "engine/state/departure.h"
#include "platform/win/byteorder.h"
#include "save_env.h"

namespace {

// Needs nothing beyond SaveEnv; the name just groups the tests.
class WeatherRows : public SaveEnv {};

// A round trip: fill the records, keep copies, save, overwrite with other values, restore, and
// compare with the copies.
TEST_F(WeatherRows, TheReportTextsWindsAndHoldComeBackIntoTheirRecords) {
    FillState(1000);
    const MetarReportState metar = MetarReport;
    // Kept on the heap so that a copy of the whole text record does not take up stack space.
    const auto texts = std::make_unique<WeatherGlobals>(Weather);
    const WindsAloftTable winds = WindsAloft;
    const int hold = DeparturePages.HoldCode;
    const AirportWeatherState departure = AirportWeather;
    // These checks guard the comparisons further down. A field that was zero or empty before the
    // save could match after the restore without having been carried at all.
    ASSERT_EQ(winds.WindsCount, 3);
    ASSERT_TRUE(metar.Station[0] && metar.ObsDay && metar.WindGust && metar.VisibilityMetres && metar.CloudCount);
    ASSERT_TRUE(texts->CurrentMetar[0] && texts->AlternateMetarText[0] && texts->ObscurationCode);
    ASSERT_NE(hold, 0);
    ASSERT_EQ(SaveFlight(), 1);

    // A different seed replaces the live records, so a value that matches afterwards must have
    // come from the save and not from memory left over.
    FillState(500000);
    ASSERT_EQ(RestoreFlight(1), 1);
    EXPECT_STREQ(MetarReport.Station, metar.Station);
    EXPECT_EQ(MetarReport.ObsDay, metar.ObsDay);
    EXPECT_EQ(MetarReport.ObsTime, metar.ObsTime);
    EXPECT_EQ(MetarReport.WindDir, metar.WindDir);
    EXPECT_EQ(MetarReport.WindSpeed, metar.WindSpeed);
    EXPECT_EQ(MetarReport.WindGust, metar.WindGust);
    EXPECT_EQ(MetarReport.WindVarFrom, metar.WindVarFrom);
    EXPECT_EQ(MetarReport.WindVarTo, metar.WindVarTo);
    EXPECT_EQ(MetarReport.Visibility, metar.Visibility);
    EXPECT_EQ(MetarReport.VisibilityMetres, metar.VisibilityMetres);
    EXPECT_EQ(MetarReport.VisibilityMetric, metar.VisibilityMetric);
    EXPECT_EQ(MetarReport.CloudCount, metar.CloudCount);
    EXPECT_EQ(Weather.ObscurationCode, texts->ObscurationCode);
    EXPECT_STREQ(Weather.CurrentMetar, texts->CurrentMetar);
    EXPECT_STREQ(Weather.CurrentTaf, texts->CurrentTaf);
    EXPECT_STREQ(Weather.ParsedMetarText, texts->ParsedMetarText);
    EXPECT_STREQ(Weather.DepartureMetarText, texts->DepartureMetarText);
    EXPECT_STREQ(Weather.DestinationMetarText, texts->DestinationMetarText);
    EXPECT_STREQ(Weather.AlternateMetarText, texts->AlternateMetarText);
    // The count is checked ahead of the loop because it decides how many entries of the table are
    // in use.
    EXPECT_EQ(WindsAloft.WindsCount, 3);
    // The index is printed on a mismatch, which tells a shifted table from a single wrong entry.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(WindsAloft.AloftDirection[k], winds.AloftDirection[k]) << k;
        EXPECT_EQ(WindsAloft.AloftSpeed[k], winds.AloftSpeed[k]) << k;
        EXPECT_EQ(WindsAloft.AloftAltitude[k], winds.AloftAltitude[k]) << k;
        EXPECT_EQ(WindsAloft.AloftTemperature[k], winds.AloftTemperature[k]) << k;
    }
    EXPECT_EQ(DeparturePages.HoldCode, hold);
    EXPECT_EQ(AirportWeather.VisibilityMetres, departure.VisibilityMetres);
    EXPECT_EQ(AirportWeather.Ceiling, departure.Ceiling);
    EXPECT_EQ(AirportWeather.WindSpeed, departure.WindSpeed);
    EXPECT_EQ(AirportWeather.HazardLevel, departure.HazardLevel);
}

TEST_F(WeatherRows, AReportTextKeepsTheRoomOfItsRowAndAFullWindsTableIsSaved) {
    // Far longer than the 255 characters the row can hold, so the save has to cut it.
    const std::string metar(600, 'M');
    scpy(Weather.CurrentMetar, sizeof Weather.CurrentMetar, metar.c_str());
    WindsAloft.WindsCount = WindsRowMax;
    // Altitudes of 1000, 2000 and so on differ in every slot, so a lost or shifted entry shows.
    for (int k = 0; k < WindsRowMax; ++k) WindsAloft.AloftAltitude[k] = 1000 * (k + 1);
    ASSERT_EQ(SaveFlight(), 1);
    const std::string file = SaveBytes();
    const auto* d = reinterpret_cast<const uint8_t*>(file.data());
    // A text row starts with its length in two bytes, which must give the cut length and not 600.
    EXPECT_EQ(win::GetU16(d + RowOffset(file, 570)), 255u) << "the text is cut to the row's room";
    // Row 601 holds the number of winds as a four-byte integer, here the largest the table takes.
    EXPECT_EQ(win::GetI32(d + RowOffset(file, 601)), WindsRowMax);
    // Four fields of four bytes per row.
    EXPECT_EQ(RowOffset(file, 606) - RowOffset(file, 602), WindsRowMax * 16);

    // Emptying the count and the text first means that the restore has to bring both back.
    WindsAloft.WindsCount = 0;
    Weather.CurrentMetar[0] = '\0';
    ASSERT_EQ(RestoreFlight(1), 1);
    // The restored text is the first 255 characters and ends there, with nothing from beyond the
    // cut.
    EXPECT_EQ(std::string(Weather.CurrentMetar), metar.substr(0, 255));
    ASSERT_EQ(WindsAloft.WindsCount, WindsRowMax);
    // The last slot is the one an off-by-one in the table's limit would lose.
    EXPECT_EQ(WindsAloft.AloftAltitude[WindsRowMax - 1], 1000 * WindsRowMax);
}

}  // namespace
