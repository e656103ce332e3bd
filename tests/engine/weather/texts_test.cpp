// The rebuilt METAR text, the word builders, the compass point and the
// placeholder times of forecast texts.
#include "weather_env.h"

using TextsTest = WeatherEnv;

namespace {
// Rebuilds the text from MetarReport as it stands now, so tests can change single fields and call
// it without parsing again. The returned string is a copy and survives the next rebuild.
std::string Built() {
    BuildMetarText();
    return Weather.ParsedMetarText;
}
// The visibility piece of the rebuilt text.
std::string VisibilityText(int hundredths) {
    MetarReport.Visibility = hundredths;
    const std::string t = Built();
    const size_t kt = t.find("KT ");
    const size_t sm = t.find("SM ");
    // Cuts from behind "KT " up to and including "SM", so both must be in the text in that order.
    // For "KT 6SM " the result is "6SM".
    return t.substr(kt + 3, sm + 2 - kt - 3);
}
} // namespace

TEST_F(TextsTest, VisibilityPrintsWholeMilesAndOneFraction) {
    struct Case {
        // Hundredths of a mile. 125 is 1 1/4, and 130 goes to 1/4 as well. At 621 the fraction is
        // dropped. Below one mile 75 prints a 0 for the whole miles, while 6 prints just a blank.
        int v;
        const char* text;
    } cases[] = {{5000, "50SM"},    {125, "1 1/4SM"}, {75, "0 3/4SM"}, {6, " 1/10SM"},  {621, "6SM"},
                 {150, "1 1/2SM"},  {120, "1 1/5SM"}, {130, "1 1/4SM"}, {140, "1 2/5SM"}, {160, "1 3/5SM"},
                 {170, "1 7/10SM"}, {180, "1 4/5SM"}, {190, "1 9/10SM"}, {200, "2SM"},    {110, "1 1/10SM"}};
    for (const Case& c : cases) EXPECT_EQ(VisibilityText(c.v), c.text) << c.v;
}

TEST_F(TextsTest, RebuiltTextOfTheReferenceReport) {
    std::strcpy(Weather.CurrentStation, "EGLL");
    ASSERT_EQ(Parse("EGLL 121250Z 24015G25KT 9999 -RA BKN012 OVC030 08/06 Q1013"), 1);
    EXPECT_STREQ(Weather.ParsedMetarText, "EGLL 121250 24015G25KT 6SM  -RA BKN012 OVC030 08/06 A2991");
    // The fields are changed after parsing to reach the other branches: direction -1 prints VRB,
    // gust 0 drops the G part, 2 octas print FEW, and kind 'N' removes the rain. Layer 1 has its
    // base at 3000 ft, hence @3000 in the remark.
    MetarReport.WindGust = 0;
    MetarReport.WindDir = -1;
    MetarReport.WindSpeed = 3;
    std::strcpy(MetarReport.CloudKind[1], "CB");
    MetarReport.CloudOctas[0] = 2;
    MetarReport.Temperature = -3;
    MetarReport.DewPoint = -12;
    MetarReport.PrecipKind[0] = 'N';
    MetarReport.Icing[1] = 'M';
    MetarReport.Turbulence[1] = 'S';
    EXPECT_EQ(Built(), "EGLL 121250 VRB03KT 6SM FEW012 OVC030CB M03/M12 A2991 RMK @3000:SEV TURB MOD ICING ");
}

TEST_F(TextsTest, WordBuilders) {
    char out[64];
    std::strcpy(MetarReport.CloudKind[0], "CLR");
    CloudText(out, 0);
    EXPECT_STREQ(out, "Clear");
    std::strcpy(MetarReport.CloudKind[1], "CB");
    MetarReport.CloudOctas[1] = 6;
    CloudText(out, 1);
    EXPECT_STREQ(out, "6/8 CB (Cumulonimbus)");
    MetarReport.PrecipRate[2] = 'H';
    MetarReport.PrecipKind[2] = 'F';
    PrecipText(out, 2);
    EXPECT_STREQ(out, "Heavy Frz. Rain");
    // The rate is still 'H', but kind 'N' alone empties the text.
    MetarReport.PrecipKind[2] = 'N';
    PrecipText(out, 2);
    EXPECT_STREQ(out, "");
    MetarReport.WindShear[3] = 'I';
    MetarReport.Turbulence[3] = 'L';
    // Light turbulence adds no word here, and the text keeps its trailing blank.
    PirepHazardText(out, 3);
    EXPECT_STREQ(out, "WINDSHEAR ");
}

TEST_F(TextsTest, CompassPointsAndDigitSums) {
    struct Case {
        int d;
        const char* p;
    } cases[] = {{330, "NW"}, {331, "N"}, {30, "N"}, {31, "NE"}, {110, "E"}, {111, "SE"}, {200, "S"}, {240, "SW"},
                 {280, "W"},  {0, "N"},   {-5, "N"}};
    char out[4];
    // The upper limit belongs to the lower sector: 30 is still N and 31 is NE. North runs from 331
    // through 0 to 30 and also takes negative input.
    for (const Case& c : cases) {
        CompassPoint(c.d, out);
        EXPECT_STREQ(out, c.p) << c.d;
    }
    // 2 + 9 + 4 = 15, then 1 + 5 = 6. For 199 the sums are 19 and 10, and the result is 9.
    EXPECT_EQ(DigitSum(294), 6);
    EXPECT_EQ(DigitSum(199), 9);
    EXPECT_EQ(DigitSum(0), 0);
    EXPECT_EQ(DigitSum(1234567891), 5);  // 12 + 3 + ... + 9 + 1 = 55, 5 + 5 = 10
}

TEST_F(TextsTest, TafTimesGoBackAnHourAndOverMidnight) {
    int day, hour, minute, from, to, vh;
    // The arguments are year, day of the year, hour, minute, month and day. At 00:20 the issue
    // minute has not been reached yet, so the issue falls in hour 23 of the day before, while the
    // validity starts today.
    SetZulu(2022, 64, 0, 20, 3, 5);  // 00:20 on the 5th
    TafTimes("EGLL", &day, &hour, &minute, &from, &to, &vh);
    EXPECT_EQ(day, 4);
    EXPECT_EQ(hour, 23);
    EXPECT_EQ(from, 5);
    EXPECT_EQ(to, 6);
    EXPECT_EQ(vh, 0);
    EXPECT_GE(minute, 44);
    EXPECT_LE(minute, 59);
    // The 1st of a month goes back to the last day of the month before.
    SetZulu(2022, 60, 0, 20, 3, 1);
    // 2022 is not a leap year, so the day before 1 March is the 28th.
    TafTimes("EGLL", &day, &hour, &minute, &from, &to, &vh);
    EXPECT_EQ(day, 28);
    EXPECT_EQ(hour, 23);
    SetZulu(2022, 1, 0, 20, 1, 1);
    TafTimes("EGLL", &day, &hour, &minute, &from, &to, &vh);
    EXPECT_EQ(day, 31);
    EXPECT_EQ(hour, 23);
    // From minute 55 the issue stays in the hour; the month's last day ends
    // the validity on the 1st.
    SetZulu(2022, 90, 14, 57, 3, 31);
    TafTimes("EGLL", &day, &hour, &minute, &from, &to, &vh);
    EXPECT_EQ(day, 31);
    EXPECT_EQ(hour, 14);
    // The letters of EGLL add up to 292, which reduces to 13 and then 4, so the issue minute is
    // 55. At 14:57 it has passed, and the hour stays 14.
    EXPECT_EQ(minute, 59 - DigitSum('E' + 'G' + 'L' + 'L'));
    EXPECT_EQ(to, 1);
}

TEST_F(TextsTest, StampTafTimesEditsLongTextsInPlace) {
    SetZulu(2022, 64, 10, 57, 3, 5);
    std::strcpy(MetarReport.Station, "EGLL");
    // The long filler puts the placeholders far into the buffer. They are replaced digit for
    // digit, so the length must not change, and the filler must not be cut.
    std::string text(1500, 'x');
    text += " TAF EGLL 012345Z 0200/0300 24010KT";
    char buffer[MetarTextSize];
    scpy(buffer, sizeof buffer, text.c_str());
    StampTafTimes(buffer, sizeof buffer);
    const std::string out = buffer;
    ASSERT_EQ(out.size(), text.size());
    char expected[64];
    std::snprintf(expected, sizeof expected, " TAF EGLL 0510%02dZ 0510/0610 24010KT",
                  59 - DigitSum('E' + 'G' + 'L' + 'L'));
    EXPECT_EQ(out.substr(1500), expected);
    // Without the issue placeholder the validity numbers are all zero.
    char plain[64] = "TAF EGLL 0200/0300 0200/0300";
    // Just the first validity group is rewritten; the second 0200/0300 stays as it is.
    StampTafTimes(plain, sizeof plain);
    EXPECT_STREQ(plain, "TAF EGLL 0000/0000 0200/0300");
}
