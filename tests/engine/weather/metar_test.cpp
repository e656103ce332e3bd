// The METAR parser: the rules' edge cases, a table of real reports checked
// field by field, and every report of the real corpus decoded.
#include "weather_env.h"

#include <fstream>
#include <vector>

using MetarTest = WeatherEnv;

TEST_F(MetarTest, DecodesTheReferenceReportsGroupByGroup) {
    ASSERT_EQ(Parse("METAR EGLL 121250Z 24015G25KT 9999 -RA BKN012 OVC030 08/06 Q1013 NOSIG"), 1);
    // A reference to the shared state, not a copy: after the second Parse below the same name
    // reads the second report.
    const MetarReportState& r = MetarReport;
    EXPECT_STREQ(r.Station, "EGLL");
    EXPECT_EQ(r.ObsDay, 12);
    EXPECT_EQ(r.ObsTime, 1250);
    EXPECT_EQ(r.WindDir, 240);
    EXPECT_EQ(r.WindSpeed, 15);
    EXPECT_EQ(r.WindGust, 25);
    // Metres become hundredths of a mile with the fraction cut: 9999 / 16.09344 = 621.3. The
    // metres themselves are kept as they were reported.
    EXPECT_EQ(r.Visibility, 621);
    EXPECT_EQ(r.VisibilityMetres, 9999);
    EXPECT_EQ(r.VisibilityMetric, 1);
    EXPECT_EQ(r.PrecipKind[0], 'R');
    EXPECT_EQ(r.PrecipRate[0], 'L');
    EXPECT_EQ(r.CloudCount, 2);
    // The cover words stand for fixed eighths: BKN is 6 and OVC is 8 here, and the tables below
    // show FEW as 2 and SCT as 4. The three digits are hundreds of feet, so 012 is 1200.
    EXPECT_EQ(r.CloudOctas[0], 6);
    EXPECT_EQ(r.CloudBase[0], 1200);
    EXPECT_EQ(r.CloudOctas[1], 8);
    EXPECT_EQ(r.CloudBase[1], 3000);
    EXPECT_EQ(r.Temperature, 8);
    EXPECT_EQ(r.DewPoint, 6);
    // The altimeter is in hundredths of an inch of mercury, cut and not rounded: 1013 hPa is
    // 29.914 inches, so 2991. The reported hectopascals stay in QnhHpa.
    EXPECT_EQ(r.Altimeter, 2991);
    EXPECT_EQ(r.QnhHpa, 1013);
    EXPECT_EQ(r.QnhMetric, 1);

    ASSERT_EQ(Parse("KJFK 121251Z VRB03KT 1 1/2SM BR OVC004 M02/M04 A2992 RMK AO2 TSB05 SLP999"), 1);
    // Variable wind has no direction and is marked by -1. A 0 would not do, as calm and missing
    // wind groups give 0.
    EXPECT_EQ(r.WindDir, -1);
    EXPECT_EQ(r.WindSpeed, 3);
    // The whole miles stand in a group of their own and are added to the fraction: 100 + 50 = 150,
    // and 150 x 16.09344 = 2414 metres.
    EXPECT_EQ(r.Visibility, 150);
    EXPECT_EQ(r.VisibilityMetres, 2414);
    // Mist alone fills two places: a precipitation slot of kind R with rate V, and the obscuration
    // code M. Code that looks for rain must therefore look at the rate as well.
    EXPECT_EQ(r.PrecipKind[0], 'R');
    EXPECT_EQ(r.PrecipRate[0], 'V');
    EXPECT_EQ(Weather.ObscurationCode, 'M');
    EXPECT_EQ(r.CloudCount, 1);
    EXPECT_EQ(r.CloudBase[0], 400);
    EXPECT_EQ(r.Temperature, -2);
    EXPECT_EQ(r.DewPoint, -4);
    EXPECT_EQ(r.Altimeter, 2992);
}

TEST_F(MetarTest, TemperatureDefaultsAndTheAltimeterFallback) {
    ASSERT_EQ(Parse("KXYZ 121251Z 27010KT 10SM CLR A2992"), 1);
    // Without a temperature group the report counts as 15 degrees, and the dew point is half of
    // that with the fraction cut: 15 / 2 = 7.
    EXPECT_EQ(MetarReport.Temperature, 15);
    EXPECT_EQ(MetarReport.DewPoint, 7);
    // "10/" alone is no temperature group; the altimeter finds it as the
    // last unclassified group.
    ASSERT_EQ(Parse("KXYZ 121251Z 27010KT 10SM CLR 10/ A2992"), 1);
    // The dew point missing after the slash is again half the temperature, 10 / 2 = 5. Below zero
    // the cut goes towards zero, as M17/ in the table of real reports shows with -17 and -8.
    EXPECT_EQ(MetarReport.Temperature, 10);
    EXPECT_EQ(MetarReport.DewPoint, 5);
    // The same group with no altimeter after it: nothing goes back for the leftover group, so the
    // default of 15 stays.
    ASSERT_EQ(Parse("KXYZ 121251Z 27010KT 10SM CLR 10/"), 1);
    EXPECT_EQ(MetarReport.Temperature, 15);
}

TEST_F(MetarTest, StatuteMileGroupsGiveHundredthsAndMetres) {
    // The metres come from the hundredths after their fraction is cut, so the loss carries over:
    // 3/16SM is 18, and 18 x 16.09344 = 289.7 gives 289, not the 301 of the exact 18.75. The M for
    // "less than" does not change the number: M1/4SM is a plain 25.
    struct Case {
        const char* group;
        int vis, metres;
    } cases[] = {
        {"3/16SM", 18, 289},     // 3 x 6.25 = 18.75
        {"2 1/4SM", 225, 3621},  // 225 x 16.09344 = 3621.02
        {"M1/4SM", 25, 402},
        {"5/8SM", 62, 997},      // 62.5, then 62 x 16.09344 = 997.79
        {"10SM", 1000, 16093},   // 10 x 1609.344
        // Nothing before "SM": a malformed number counts as 0.
        {"SM", 0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Parse(std::string("KXYZ 121251Z 27010KT ") + c.group + " CLR 10/05 A2992"), 1);
        EXPECT_EQ(MetarReport.Visibility, c.vis) << c.group;
        EXPECT_EQ(MetarReport.VisibilityMetres, c.metres) << c.group;
    }
}

TEST_F(MetarTest, CavokAndClearGroupsClearTheLayers) {
    ASSERT_EQ(Parse("EDDF 121250Z 24005KT BKN010 CAVOK 15/10 Q1020"), 1);
    // CAVOK sets both values on its own and they are no conversion of each other: 2000 is 20
    // miles, while 9999 metres would give 621.
    EXPECT_EQ(MetarReport.Visibility, 2000);
    EXPECT_EQ(MetarReport.VisibilityMetres, 9999);
    // An empty layer is kind CLR, base 60000 and no eighths. All slots are looked at, because the
    // BKN010 before CAVOK had already filled the first one.
    for (int i = 0; i < CloudLayerMax; ++i) {
        EXPECT_STREQ(MetarReport.CloudKind[i], "CLR");
        EXPECT_EQ(MetarReport.CloudBase[i], 60000);
        EXPECT_EQ(MetarReport.CloudOctas[i], 0);
    }
    // SKC, CLR and NCD clear the layers but keep the count.
    for (const char* word : {"SKC", "CLR", "NCD"}) {
        ASSERT_EQ(Parse(std::string("EDDF 121250Z 24005KT 9999 BKN010 ") + word + " 15/10 Q1020"), 1);
        // A count of 1 therefore does not prove that there is a cloud: the one counted layer has
        // the empty base of 60000. Code that looks for a ceiling has to look at the layer too.
        EXPECT_EQ(MetarReport.CloudCount, 1) << word;
        EXPECT_EQ(MetarReport.CloudBase[0], 60000) << word;
    }
}

TEST_F(MetarTest, ThunderstormMarksTheFirstLayerUntilACloudGroupReplacesIt) {
    ASSERT_EQ(Parse("KXYZ 121251Z 27010KT 5SM +TSRA BKN020 20/18 A2992"), 1);
    EXPECT_EQ(MetarReport.PrecipKind[0], 'R');
    EXPECT_EQ(MetarReport.PrecipRate[0], 'H');
    // The storm put its CB mark in the first slot, then BKN020 was written to that same slot.
    // VV/// in the next report has no height and fills no slot, so the mark stays there.
    for (int i = 0; i < CloudLayerMax; ++i) EXPECT_STRNE(MetarReport.CloudKind[i], "CB");
    ASSERT_EQ(Parse("KXYZ 121251Z 27010KT 5SM +TSRA VV/// 20/18 A2992"), 1);
    EXPECT_STREQ(MetarReport.CloudKind[0], "CB");
    ASSERT_EQ(Parse("KXYZ 121251Z 27010KT 5SM FZRA VA OVC010 M01/M02 A2992"), 1);
    // Freezing rain has a kind of its own, F, and no sign means the middle rate, M. VA is no
    // precipitation: the second slot stays blank and only the obscuration code becomes V.
    EXPECT_EQ(MetarReport.PrecipKind[0], 'F');
    EXPECT_EQ(MetarReport.PrecipRate[0], 'M');
    EXPECT_EQ(MetarReport.PrecipKind[1], ' ');
    EXPECT_EQ(Weather.ObscurationCode, 'V');
}

TEST_F(MetarTest, ANinthCloudGroupReplacesTheEighth) {
    ASSERT_EQ(Parse("KXYZ 121251Z 27010KT 10SM FEW010 FEW020 FEW030 FEW040 SCT050 SCT060 SCT070 BKN080 OVC090 "
                    "10/05 A2992"),
              1);
    // CloudCount stops at 7 although eight slots can be filled, so it must not be used as the
    // number of filled slots in a full report. Slot 6 still holds the seventh group, and slot 7
    // holds the ninth, OVC090, in place of BKN080.
    EXPECT_EQ(MetarReport.CloudCount, 7);
    EXPECT_EQ(MetarReport.CloudBase[6], 7000);
    EXPECT_EQ(MetarReport.CloudBase[7], 9000);
    EXPECT_EQ(MetarReport.CloudOctas[7], 8);
}

TEST_F(MetarTest, ForecastAndRemarkWordsEndTheBody) {
    for (const char* word : {"TEMPO", "BECMG", "INTER", "FM1200", "RMK"}) {
        // The groups after the word all differ from those before it, so reading on would show:
        // wind 180, 2000 metres, a layer at 500 feet and, from Q1000, an altimeter of 2952. As no
        // altimeter stands before the word, the default of 2992 is expected.
        ASSERT_EQ(Parse(std::string("KXYZ 121251Z 27010KT 9999 ") + word + " 18020KT 2000 OVC005 10/05 Q1000"), 1);
        EXPECT_EQ(MetarReport.WindDir, 270) << word;
        EXPECT_EQ(MetarReport.VisibilityMetres, 9999) << word;
        EXPECT_EQ(MetarReport.CloudCount, 0) << word;
        EXPECT_EQ(MetarReport.Altimeter, 2992) << word;
    }
}

TEST_F(MetarTest, RunwayStateGroupsGiveBrakingClasses) {
    // The last two digits decide. 95 gives class 1 and 92 gives 4; below that they act as friction
    // in hundredths, where less grip means a higher class: 36 gives 2, 30 gives 3 and 25 gives 5,
    // while 70 gives 0. 99 gives 5 as well. The last row is the form without a runway name, eight
    // digits in one piece.
    struct Case {
        const char* group;
        int braking;
    } cases[] = {{"R24/290195", 1}, {"R24/010192", 4}, {"R24/000070", 0}, {"R24/190199", 5},
                 {"R24/290130", 3}, {"R24/290136", 2}, {"R24/290125", 5}, {"88290195", 1}};
    for (const Case& c : cases) {
        ASSERT_EQ(Parse(std::string("KXYZ 121251Z 27010KT 9999 ") + c.group + " 10/05 Q1000"), 1);
        EXPECT_EQ(Weather.RunwayStateBraking, c.braking) << c.group;
    }
}

TEST_F(MetarTest, ShortTextsAndBadStationsAreRefused) {
    // Two different refusals: -2 for a text too short to be a report, -1 for one that does not
    // begin with a station. The EDDF further on in the second text is not searched for.
    EXPECT_EQ(Parse("KXY"), -2);
    EXPECT_EQ(Parse("2016/12/02 11:20 EDDF 021120Z 20006KT"), -1);
    EXPECT_STREQ(MetarReport.Station, "");
}

TEST_F(MetarTest, MetricWindsAreConvertedToKnots) {
    ASSERT_EQ(Parse("UUEE 121250Z 27005G10MPS 9999 10/05 Q1000"), 1);
    EXPECT_EQ(MetarReport.WindDir, 270);
    // Knots are cut, not rounded: 5 m/s is 9.72 and gives 9, 10 m/s is 19.44 and gives 19. The 100
    // km/h below are 53.996 and still give 53.
    EXPECT_EQ(MetarReport.WindSpeed, 9);
    EXPECT_EQ(MetarReport.WindGust, 19);
    ASSERT_EQ(Parse("UUEE 121250Z 270100KMH 9999 10/05 Q1000"), 1);
    EXPECT_EQ(MetarReport.WindSpeed, 53);
}

TEST_F(MetarTest, SimulatorObservationGoesToTheSimulatorDecoder) {
    std::string text = "EDDF&A111 121250Z 27015G25KT&D980NG 9999&B-448&D3048 CLR 15/05 Q1013 @";
    // Spaces bring the text to 210 characters, past the 200 by which EveryCorpusReportDecodes,
    // together with the '@', tells the simulator's reports. The text must stay shorter than 210,
    // or the unsigned subtraction wraps to a huge length.
    text += std::string(210 - text.size(), ' ');
    SimLink.SimConnectOpen = 1;
    WeatherRequest.RequestDone = 1;
    ASSERT_EQ(Parse(text), 1);
    EXPECT_EQ(MetarReport.WindSpeed, 15);
    EXPECT_EQ(MetarReport.WindGust, 25);
}

TEST_F(MetarTest, LogsTheReportAndTheRebuiltText) {
    std::strcpy(Weather.CurrentStation, "EGLL");
    std::strcpy(CurrentFlight.Destination, "EGLL");
    ASSERT_EQ(Parse("EGLL 121250Z 24015G25KT 9999 -RA BKN012 OVC030 08/06 Q1013"), 1);
    EXPECT_TRUE(Logged("METAR (1, DST): [EGLL 121250Z 24015G25KT 9999 -RA BKN012 OVC030 08/06 Q1013]"));
    // The rebuilt text is made from the decoded fields, so it differs from the report: the Z is
    // gone, 621 hundredths print as 6SM, Q1013 comes out as A2991, and two spaces follow the
    // visibility. The match is exact, spaces included.
    EXPECT_TRUE(Logged("Parsed as: [EGLL 121250 24015G25KT 6SM  -RA BKN012 OVC030 08/06 A2991]"));
    EXPECT_STREQ(Weather.DestinationMetarText, "EGLL 121250 24015G25KT 6SM  -RA BKN012 OVC030 08/06 A2991");
    EXPECT_EQ(DestinationWeather.Ceiling, 1200);
    EXPECT_EQ(DestinationWeather.WxClass, 2);
    Options.DisableLogWx = 1;
    // The first report's line is still in the log, so the test compares counts: one more Parse
    // must add none.
    const int before = CountLogged("Parsed as:");
    Parse("EGLL 121250Z 24015G25KT 9999 -RA BKN012 OVC030 08/06 Q1013");
    EXPECT_EQ(CountLogged("Parsed as:"), before);
}

// Real reports of the corpus, each checked field by field.
struct RealReport {
    const char* text;
    // Wind is in knots with -1 for variable, vis in hundredths of a mile. A report without any
    // visibility group, such as the CWKP one, gives 5000 and 9999.
    int dir, speed, gust, vis, visMetres;
    // The first precipitation slot, blank when there is none. Drizzle and showers in the vicinity
    // count as light rain, R and L. Mist gives R and V only when nothing stronger came before it:
    // "RA BR" stays R and M.
    char kind, rate;
    // Octas0 and base0 describe the first layer, 0 and 60000 when there is none. Without a Q or A
    // group the altimeter is 2992; the QFE of the MGES report does not count as one.
    int count, octas0, base0, temp, dew, altimeter;
};

// Groups of slashes give no value and no layer: /////KT is wind 0, and //////CB adds nothing to
// the count. A height followed by slashes still counts, so SCT034/// has its base at 3400. M07M10
// lacks its slash, so only -7 is read and the dew point is half of it, -3.
const RealReport RealReports[] = {
    {"LIRF 291220Z 26012KT 230V290 9999 SCT025 SCT030 19/12 Q1010 NOSIG", 260, 12, 0, 621, 9999, ' ', ' ', 2, 4, 2500, 19, 12, 2982},
    {"VOML 291200Z 27006KT 6000 FEW015 FEW025CB SCT080 40/23 Q1010 NOSIG", 270, 6, 0, 372, 6000, ' ', ' ', 3, 2, 1500, 40, 23, 2982},
    {"ZWSH 291200Z VRB01MPS 6000 NSC 12/M05 Q1028 NOSIG", -1, 1, 0, 372, 6000, ' ', ' ', 0, 0, 60000, 12, -5, 3035},
    {"BGBW 291150Z 04003KT 0050 FG VV/// 02/01 Q1018", 40, 3, 0, 3, 50, ' ', ' ', 0, 0, 60000, 2, 1, 3006},
    {"VEBN 291230Z 08006KT 3000 BR NSC 27/23 Q1013 NOSIG", 80, 6, 0, 186, 3000, 'R', 'V', 0, 0, 60000, 27, 23, 2991},
    {"EGCC 291150Z AUTO 02010KT 9999 NCD 11/02 Q1026 NOSIG", 20, 10, 0, 621, 9999, ' ', ' ', 0, 0, 60000, 11, 2, 3029},
    {"PWAK 291158Z AUTO 05011KT 9999 FEW021 SCT045 BKN055 28/24 A2984", 50, 11, 0, 621, 9999, ' ', ' ', 3, 2, 2100, 28, 24, 2984},
    {"MGPB 291200Z 27004KT 9999 FEW018 BKN090 24/21 Q1015 A2997", 270, 4, 0, 621, 9999, ' ', ' ', 2, 2, 1800, 24, 21, 2997},
    {"EHSC 291155Z AUTO 35028G35KT 9999 ///////// 12/04 Q1018 W15/H31", 350, 28, 35, 621, 9999, ' ', ' ', 0, 0, 60000, 12, 4, 3006},
    {"EKYT 291220Z AUTO 34012G23KT 300V020 9999NDV NCD 11/M02 Q1004", 340, 12, 23, 621, 9999, ' ', ' ', 0, 0, 60000, 11, -2, 2964},
    {"ENNE 291220Z 32037G52KT 9999 VCSH FEW010 SCT025CB 05/M02 Q1007 W///S7", 320, 37, 52, 621, 9999, 'R', 'L', 2, 2, 1000, 5, -2, 2973},
    {"FNBC 291200Z 32009KT 8000 -DZ BKN013 25/// Q1011", 320, 9, 0, 497, 8000, 'R', 'L', 1, 6, 1300, 25, 0, 2985},
    {"BIEG 291200Z 20008KT CAVOK 01/M04 Q1029", 200, 8, 0, 2000, 9999, ' ', ' ', 0, 0, 60000, 1, -4, 3038},
    {"GMMI 291200Z 30006KT 240V340 8000 NSC 28/14 Q1017 NOSIG", 300, 6, 0, 497, 8000, ' ', ' ', 0, 0, 60000, 28, 14, 3003},
    {"LGIO 291150Z /////KT 9999 FEW070 15/01 Q1010", 0, 0, 0, 621, 9999, ' ', ' ', 1, 2, 7000, 15, 1, 2982},
    {"KLHW 291226Z AUTO 29012KT 10SM BKN009 OVC013 12/09 A2969 RMK AO2 CIG 009V013 SLP057 $", 290, 12, 0, 1000, 16093, ' ', ' ', 2, 6, 900, 12, 9, 2969},
    {"CYKP 291200Z AUTO 17004KT 9SM OVC018 M04/M07 A2977 RMK SLP095", 170, 4, 0, 900, 14484, ' ', ' ', 1, 8, 1800, -4, -7, 2977},
    {"KFZY 291228Z AUTO 36007KT 2 1/2SM RA BR BKN007 OVC031 07/06 A2980 RMK AO2 P0007 T00720056", 360, 7, 0, 250, 4023, 'R', 'M', 2, 6, 700, 7, 6, 2980},
    {"TJPS 291155Z 35006KT 2SM +SHRA FEW003 BKN018 23/22 A2994", 350, 6, 0, 200, 3218, 'R', 'H', 2, 2, 300, 23, 22, 2994},
    {"KMDZ 291215Z AUTO 16004KT 10SM CLR M06/M06 A2979 RMK AO2 T10561065", 160, 4, 0, 1000, 16093, ' ', ' ', 0, 0, 60000, -6, -6, 2979},
    {"KBLF 291214Z AUTO VRB05KT 1 3/4SM -SN BR OVC003 00/M01 A2972 RMK AO2 SNB12 P0000 T00001006", -1, 5, 0, 175, 2816, 'S', 'L', 1, 8, 300, 0, -1, 2972},
    {"CWKP 282200Z AUTO 22022G27KT M17/ A2965", 220, 22, 27, 5000, 9999, ' ', ' ', 0, 0, 60000, -17, -8, 2965},
    {"BGJN 291150Z AUTO 00000KT 7000NDV -SN SCT034/// BKN041/// M02/M03 Q1010", 0, 0, 0, 434, 7000, 'S', 'L', 2, 4, 3400, -2, -3, 2982},
    {"CWAQ 291200Z AUTO 32021G28KT 06/M02 RMK AO1 SOG 00 3021 PK WND 31031/1131 SLP096 T00551020", 320, 21, 28, 5000, 9999, ' ', ' ', 0, 0, 60000, 6, -2, 2992},
    {"EFMA 101820Z AUTO 21007KT 7000 -SHRA OVC003 //////CB 08/07 Q1000", 210, 7, 0, 434, 7000, 'R', 'L', 1, 8, 300, 8, 7, 2952},
    {"ENBS 151850Z VRB03KT CAVOK M07M10 Q0991", -1, 3, 0, 2000, 9999, ' ', ' ', 0, 0, 60000, -7, -3, 2926},
    {"LFKJ 272030Z AUTO 08004KT 020V170 9999 SCT044/// SCT082/// BKN130/// ///CB 24/20 Q1000 TEMPO 2000 TSRA BKN010 BKN030CB", 80, 4, 0, 621, 9999, ' ', ' ', 3, 4, 4400, 24, 20, 2952},
    {"EBOS 291150Z 35016G26KT 9999 SCT035 13/03 Q1020 NOSIG", 350, 16, 26, 621, 9999, ' ', ' ', 1, 4, 3500, 13, 3, 3011},
    {"YGEL 291200Z AUTO 17014KT 9999 // NCD 17/12 Q1019", 170, 14, 0, 621, 9999, ' ', ' ', 0, 0, 60000, 17, 12, 3008},
    {"MGES 291200Z 00000KT 6000 OVC014 18/17 QFE 909.6 BR", 0, 0, 0, 372, 6000, 'R', 'V', 1, 8, 1400, 18, 17, 2992},
    {"FKKR 291200Z 28006KT 2300 HZ NSC 34/15 Q1009 NOSIG", 280, 6, 0, 142, 2300, ' ', ' ', 0, 0, 60000, 34, 15, 2979},
};

// Readings at the edges of the groups: zero visibility, variable wind in
// metres per second, colour states, a closing '='. The KDTN and KMWN 2003
// reports and the colour-state ones are from the corpus.
const RealReport EdgeReports[] = {
    {"KMWN 191449Z 24020KT 0000 FG VV000 09/09 RMK", 240, 20, 0, 0, 0, ' ', ' ', 1, 8, 0, 9, 9, 2992},
    {"KMWN 200350Z 31037G65KT 0000 -SN FZFG BLSN VV000 M15/M15 RMK VRY LGT ICG", 310, 37, 65, 0, 0, 'S', 'L', 1, 8, 0, -15, -15, 2992},
    // Before the wind group "0000" is no visibility: the miles that follow hold.
    {"KDTN 291153Z COR 0000 10SM CLR -01/-01 A3007", 0, 0, 0, 1000, 16093, ' ', ' ', 0, 0, 60000, -1, 0, 3007},
    {"ZMUB 191500Z VRB02MPS CAVOK 12/M08 Q1024 NOSIG", -1, 3, 0, 2000, 9999, ' ', ' ', 0, 0, 60000, 12, -8, 3023},
    {"UAAA 291200Z VRB01MPS 3200 FU FEW100 SCT200 13/03 Q1021 R05L/CLRD65 NOSIG", -1, 1, 0, 198, 3200, ' ', ' ', 2, 2, 10000, 13, 3, 3014},
    {"ETSB 191520Z 26012KT 9999 FEW030 12/04 Q1020 BLU+", 260, 12, 0, 621, 9999, ' ', ' ', 1, 2, 3000, 12, 4, 3011},
    {"ETHF 291220Z 30014G29KT 9999 VCSH FEW025 SCT035TCU 10/02 Q1010 BLU+", 300, 14, 29, 621, 9999, 'R', 'L', 2, 2, 2500, 10, 2, 2982},
    {"ETXX 191520Z 26012KT 9999 FEW030 12/04 Q1020 BLACKBLU", 260, 12, 0, 621, 9999, ' ', ' ', 1, 2, 3000, 12, 4, 3011},
    {"ETXX 191520Z 26012KT 0800 FG VV002 03/03 Q1020 BLACKRED GRN+", 260, 12, 0, 49, 800, ' ', ' ', 1, 8, 200, 3, 3, 3011},
    {"ETXX 191520Z 26012KT 9999 FEW030 12/04 Q1020 WHT YLO1 AMB", 260, 12, 0, 621, 9999, ' ', ' ', 1, 2, 3000, 12, 4, 3011},
    {"LTXX 191520Z 18005KT 9999 FEW030 23/22 Q1010=", 180, 5, 0, 621, 9999, ' ', ' ', 1, 2, 3000, 23, 22, 2982},
    {"LTXX 191520Z 18005KT 9999 -RA= BKN010 M01/M02 Q0990", 180, 5, 0, 621, 9999, 'R', 'L', 0, 0, 60000, 15, 7, 2992},
};

// Rows worth knowing: VV000 is a full layer of 8 eighths at 0 feet, unlike VV///, which is none.
// The '=' after -RA ends the report, so BKN010, the temperatures and Q0990 are passed over and the
// defaults 15, 7 and 2992 come out. A '=' right behind Q1010 does no harm to its value.
TEST_F(MetarTest, EdgeReadingsDecodeFieldByField) {
    for (const RealReport& c : EdgeReports) {
        // The checks below print only numbers; this adds the report's text to each failure.
        SCOPED_TRACE(c.text);
        ASSERT_EQ(Parse(c.text), 1);
        const MetarReportState& r = MetarReport;
        EXPECT_EQ(r.WindDir, c.dir);
        EXPECT_EQ(r.WindSpeed, c.speed);
        EXPECT_EQ(r.WindGust, c.gust);
        EXPECT_EQ(r.Visibility, c.vis);
        EXPECT_EQ(r.VisibilityMetres, c.visMetres);
        EXPECT_EQ(r.PrecipKind[0], c.kind);
        EXPECT_EQ(r.PrecipRate[0], c.rate);
        EXPECT_EQ(r.CloudCount, c.count);
        EXPECT_EQ(r.CloudOctas[0], c.octas0);
        EXPECT_EQ(r.CloudBase[0], c.base0);
        EXPECT_EQ(r.Temperature, c.temp);
        EXPECT_EQ(r.DewPoint, c.dew);
        EXPECT_EQ(r.Altimeter, c.altimeter);
    }
    // A colour state leaves the obscuration of the weather before it.
    ASSERT_EQ(Parse("ETXX 191520Z 26012KT 0800 FG VV002 03/03 Q1020 BLU+"), 1);
    EXPECT_EQ(Weather.ObscurationCode, 'F');
}

TEST_F(MetarTest, RealReportsDecodeFieldByField) {
    // The table holds reports of the corpus; make sure they still are there.
    std::ifstream corpus(CorpusDir() + "/metar/METAR.txt", std::ios::binary);
    std::string all;
    if (corpus) all.assign(std::istreambuf_iterator<char>(corpus), {});
    for (const RealReport& c : RealReports) {
        SCOPED_TRACE(c.text);
        // With the corpus file missing the text stays empty and only this lookup is left out; the
        // decoding below still runs. With it present a row must match the file byte for byte, so
        // rewording a report in the table fails here.
        if (!all.empty()) {
            EXPECT_NE(all.find(c.text), std::string::npos) << "not in the corpus";
        }
        ASSERT_EQ(Parse(c.text), 1);
        const MetarReportState& r = MetarReport;
        EXPECT_EQ(r.WindDir, c.dir);
        EXPECT_EQ(r.WindSpeed, c.speed);
        EXPECT_EQ(r.WindGust, c.gust);
        EXPECT_EQ(r.Visibility, c.vis);
        EXPECT_EQ(r.VisibilityMetres, c.visMetres);
        EXPECT_EQ(r.PrecipKind[0], c.kind);
        EXPECT_EQ(r.PrecipRate[0], c.rate);
        EXPECT_EQ(r.CloudCount, c.count);
        EXPECT_EQ(r.CloudOctas[0], c.octas0);
        EXPECT_EQ(r.CloudBase[0], c.base0);
        EXPECT_EQ(r.Temperature, c.temp);
        EXPECT_EQ(r.DewPoint, c.dew);
        EXPECT_EQ(r.Altimeter, c.altimeter);
    }
}

// Every line of every METAR file of the corpus, as a weather file line
// would give it, decodes without a crash or sanitizer report.
TEST_F(MetarTest, EveryCorpusReportDecodes) {
    const std::string dir = CorpusDir() + "/metar";
    if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "the shared corpus is not at " << dir;
    // Thousands of reports follow, and each would otherwise write its lines to the log.
    Options.DisableLogWx = 1;
    // The simulator's own reports of the corpus go to its decoder.
    SimLink.SimConnectOpen = 1;
    int lines = 0, decoded = 0, simulator = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            ++lines;
            // Set again before every line, so that one report cannot change how the next is
            // routed. The count below only watches: Parse itself decides which decoder gets the
            // line.
            WeatherRequest.RequestDone = 1;
            if (line.size() > 200 && line.find('@') != std::string::npos) ++simulator;
            const int rc = Parse(line);
            // A refused line is a valid outcome here, since the files also hold lines that are no
            // reports. Any other return value fails.
            EXPECT_TRUE(rc == 1 || rc == -1 || rc == -2) << line;
            if (rc == 1) {
                ++decoded;
                EXPECT_LE(WindsAloft.WindsCount, WindsRowMax);
                // Strictly less, because the closing zero needs a place in the buffer as well.
                EXPECT_LT(std::strlen(Weather.ParsedMetarText), static_cast<size_t>(WeatherTextSize));
                EXPECT_LE(MetarReport.CloudCount, 7);
            }
        }
    }
    // These floors keep the test from passing on an empty or shortened corpus, or on a parser that
    // refuses nearly everything.
    EXPECT_GT(simulator, 5);
    EXPECT_GT(lines, 9000);
    EXPECT_GT(decoded, 8000);
}

TEST_F(MetarTest, SummariesFollowTheStationTheReportWasFetchedFor) {
    std::strcpy(Weather.CurrentStation, "LIRF");
    std::strcpy(CurrentFlight.Destination, "LIRF");
    std::strcpy(CurrentFlight.Alternate, "LIRF");
    // One station plays all three parts, so a single report must fill the destination, the
    // alternate and the current airport.
    std::strcpy(CurrentAirport.Icao, "LIRF");
    std::strcpy(Weather.DestinationMetarText, "KEEP THIS TEXT");
    ASSERT_EQ(Parse("LIRF 121250Z 24015KT 4000 -SHRA FEW020CB BKN030 VA 18/12 Q1013"), 1);
    // A cumulonimbus layer, then volcanic ash, which wins.
    EXPECT_EQ(DestinationWeather.HazardLevel, 1);
    EXPECT_EQ(DestinationWeather.WxClass, 5);
    EXPECT_EQ(DestinationWeather.VolcanicAsh, 1);
    EXPECT_EQ(DestinationWeather.VisibilityMetres, 4000);
    // The destination's ceiling passes over FEW020CB and takes BKN030, while the current airport's
    // ceiling below is 2000, from the FEW layer. The two fields must not be swapped for each
    // other.
    EXPECT_EQ(DestinationWeather.Ceiling, 3000);
    EXPECT_EQ(DestinationWeather.PrecipKind, 'R');
    EXPECT_EQ(DestinationWeather.PrecipRate, 'L');
    EXPECT_STREQ(DestinationWeather.Station, "LIRF");
    EXPECT_EQ(AirportWeather.Valid, 1);
    EXPECT_EQ(AirportWeather.WindSpeed, 15);
    EXPECT_EQ(AirportWeather.Ceiling, 2000);
    EXPECT_EQ(AirportWeather.VisibilityMetres, 4000);
    EXPECT_EQ(AirportWeather.Temperature, 18);
    EXPECT_EQ(AirportWeather.DewPoint, 12);
    EXPECT_STREQ(AirportWeather.Station, "LIRF");
    // A release text already held is kept; the alternate's empty one is filled.
    EXPECT_STREQ(Weather.DestinationMetarText, "KEEP THIS TEXT");
    EXPECT_STREQ(Weather.AlternateMetarText, Weather.ParsedMetarText);
    // The last match names the log line.
    EXPECT_TRUE(Logged("METAR (1, ALT): [LIRF 121250Z 24015KT 4000 -SHRA FEW020CB BKN030 VA 18/12 Q1013]"));

    // A charter-coded flight leaves the destination summary alone.
    OpenFlight.Code[0] = 'C';
    // The 9 is a marker: if the report were summed up for the destination, it would be
    // overwritten.
    DestinationWeather.WxClass = 9;
    ASSERT_EQ(Parse("LIRF 121250Z 24015KT 9999 FEW020 18/12 Q1013"), 1);
    EXPECT_EQ(DestinationWeather.WxClass, 9);
}
