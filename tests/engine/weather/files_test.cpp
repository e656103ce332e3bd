// The weather files: the six forms, station matching, the newest file of a
// folder, an unreadable file, and the station list.
#include "weather_env.h"

#include <cstdlib>

#include "engine/core/profile.h"
#include "engine/weather/metarcache.h"

using FilesTest = WeatherEnv;

namespace {
// This names the same file as the SIM/Skyhollow/Data/Metars/wx.txt given to WriteHost, which takes
// the path below the host folder that stands for drive C.
const char* const Path = "C:\\SIM\\Skyhollow\\Data\\Metars\\wx.txt";
}

TEST_F(FilesTest, PlainAndMarkedFormsMatchTheStationByPrefix) {
    // Each line has its own wind, so the result shows which one was taken. The METAR EGLL line is
    // passed over because the match starts at the first character of the line.
    WriteHost("SIM/Skyhollow/Data/Metars/wx.txt",
              "Weather of the day\n"
              "METAR EGLL 121250Z 11111KT 9999 10/05 Q1000\n"
              "EGLLX 121250Z 22222KT 9999 10/05 Q1000\n"
              "EGLL 121250Z 24015KT 9999 BKN012 08/06 Q1013\r\n");
    // The first line that begins with the ICAO, a fifth letter or not.
    EXPECT_EQ(ReadWeatherFile(1, "EGLL", Path), 1);
    EXPECT_STREQ(Weather.CurrentMetar, "EGLLX 121250Z 22222KT 9999 10/05 Q1000");
    EXPECT_EQ(Weather.WeatherFileSeen, 0);  // no form marker in a plain file
    WriteHost("SIM/Skyhollow/Data/Metars/wx.txt",
              "Weather of the day\nEGLL 121250Z 24015KT 9999 BKN012 08/06 Q1013\r\n");
    EXPECT_EQ(ReadWeatherFile(1, "EGLL", Path), 1);
    EXPECT_EQ(MetarReport.WindSpeed, 15);
    // Q1013 is stored in hundredths of an inch of mercury: 1013 / 33.864 = 29.91, hence 2991.
    EXPECT_EQ(MetarReport.Altimeter, 2991);
    // A three-letter identifier also finds the four-letter station it begins.
    WriteHost("SIM/Skyhollow/Data/Metars/wx.txt", "[METAR]\nKJFK 121251Z 27010KT 10SM CLR 10/05 A2992\n");
    EXPECT_EQ(ReadWeatherFile(1, "KJF", Path), 1);
    EXPECT_EQ(Weather.WeatherFileSeen, 1);
    // The identifier has to match from the start of the line, so JFK inside KJFK does not count.
    // One longer than the station, as in the next call, fails too and leaves the current METAR
    // empty.
    EXPECT_EQ(ReadWeatherFile(1, "JFK", Path), -2);
    EXPECT_EQ(ReadWeatherFile(1, "KJFKX", Path), -2);
    EXPECT_STREQ(Weather.CurrentMetar, "");
    // A single letter is refused and logged, although KJFK does begin with K.
    EXPECT_EQ(ReadWeatherFile(1, "K", Path), -2);
    EXPECT_TRUE(Logged("Peculiar ICAO noticed in FM() = K"));
}

TEST_F(FilesTest, DoubleColonFieldsGiveMetarTafAndWinds) {
    WriteHost("SIM/Skyhollow/Data/Metars/wx.txt",
              "EGLLX::EGLLX 121250Z 11111KT::::\n"
              "EGLL::EGLL 121250Z 24015KT 9999 08/06 Q1013::TAF EGLL 121100Z 1212/1318 24010KT::"
              "270/20/10,280/30/5,290/45/-2\n"
              "EDDF::EDDF 121250Z 24005KT 9999 10/05 Q1020\n");
    // A stale row is planted so that the count of 3 below proves the file's winds replace the
    // table rather than add to it.
    WindsAloft.WindsCount = 1;
    WindsAloft.AloftSpeed[0] = 99;
    ASSERT_EQ(ReadWeatherFile(1, "EGLL", Path), 1);
    EXPECT_STREQ(Weather.CurrentMetar, "EGLL 121250Z 24015KT 9999 08/06 Q1013");
    EXPECT_STREQ(Weather.CurrentTaf, "TAF EGLL 121100Z 1212/1318 24010KT");
    ASSERT_EQ(WindsAloft.WindsCount, 3);
    EXPECT_EQ(WindsAloft.AloftDirection[2], 290);
    EXPECT_EQ(WindsAloft.AloftSpeed[2], 45);
    EXPECT_EQ(WindsAloft.AloftTemperature[2], -2);
    // The winds field gives direction, speed and temperature but no altitude. Height follows from
    // position in steps of 3000 feet: the first row is 3000, the third 9000.
    EXPECT_EQ(WindsAloft.AloftAltitude[0], 3000);
    EXPECT_EQ(WindsAloft.AloftAltitude[2], 9000);
    // The two characters after the ICAO must be "::".
    WriteHost("SIM/Skyhollow/Data/Metars/wx.txt", "KJFK::KJFK 121251Z 27010KT 10SM CLR 10/05 A2992\n");
    EXPECT_EQ(ReadWeatherFile(1, "KJF", Path), -2);
    EXPECT_EQ(ReadWeatherFile(1, "KJFK", Path), 1);
    WriteHost("SIM/Skyhollow/Data/Metars/wx.txt",
              "EGLLX::EGLLX 121250Z 11111KT::::\n"
              "EGLL::EGLL 121250Z 24015KT 9999 08/06 Q1013::TAF EGLL 121100Z 1212/1318 24010KT::"
              "270/20/10,280/30/5,290/45/-2\n"
              "EDDF::EDDF 121250Z 24005KT 9999 10/05 Q1020\n");
    // A line that ends after the METAR field leaves the winds as they were.
    ASSERT_EQ(ReadWeatherFile(1, "EDDF", Path), 1);
    // The TAF is cleared for a station without one, but the three wind rows of EGLL are still
    // there. After such a line WindsCount does not tell whose winds they are.
    EXPECT_STREQ(Weather.CurrentTaf, "");
    EXPECT_EQ(WindsAloft.WindsCount, 3);
}

TEST_F(FilesTest, OpusFilesFindTheLaterTafOrNameIt) {
    WriteHost("SIM/Skyhollow/Data/Metars/wx.txt",
              "Opus weather export\n"
              "EGLL 121250Z 24015KT 9999 08/06 Q1013\n"
              "EDDF 121250Z 24005KT 9999 10/05 Q1020\n"
              "TAF EGLL 121100Z 1212/1318 24010KT\n");
    ASSERT_EQ(ReadWeatherFile(1, "EGLL", Path), 1);
    // The TAF is found by its station on a later line, past the METAR of EDDF.
    EXPECT_STREQ(Weather.CurrentTaf, "TAF EGLL 121100Z 1212/1318 24010KT");
    ASSERT_EQ(ReadWeatherFile(1, "EDDF", Path), 1);
    // Without a TAF line the text is the word TAF and the station, not an empty string, so a test
    // for empty text does not detect a missing forecast here.
    EXPECT_STREQ(Weather.CurrentTaf, "TAF EDDF");
}

TEST_F(FilesTest, XmlFilesGiveTheRawTextTafAndUpperLevels) {
    // The rows separate wind and temperature with a slash, semicolon, bar or comma. The wind
    // itself is three digits of direction and then the speed: 27015 is 270 degrees at 15 knots.
    WriteHost("SIM/Skyhollow/Data/Metars/wx.txt",
              "<?xml version=\"1.0\"?>\n<Table>\n"
              "<raw_text>EGLL 121250Z 24015KT 9999 08/06 Q1013</raw_text>\n"
              "<taf>TAF EGLL 121100Z 1212/1318 24010KT</taf>\n"
              "<upr925>27015/10</upr925>\n"
              "<upr700>28025;-5</upr700>\n"
              "<upr300>29045|-40</upr300><upr200>30050,-50</upr200>\n"
              "<upr250>31060</upr250>\n"
              "</Table>\n<upr500>99999/1</upr500>\n");
    ASSERT_EQ(ReadWeatherFile(1, "EGLL", Path), 1);
    EXPECT_STREQ(Weather.CurrentTaf, "TAF EGLL 121100Z 1212/1318 24010KT");
    // The 200 hPa row that shares a line with the 300 hPa one, and the 500 hPa row after the
    // closing Table tag, add nothing either.
    ASSERT_EQ(WindsAloft.WindsCount, 3);  // the 250 hPa row has no temperature
    EXPECT_EQ(WindsAloft.AloftAltitude[0], 3000);
    EXPECT_EQ(WindsAloft.AloftDirection[0], 270);
    EXPECT_EQ(WindsAloft.AloftSpeed[0], 15);
    // Altitude comes from the pressure level in the tag: 925 gives 3000 feet, 700 gives 10000 and
    // 300 gives 30000.
    EXPECT_EQ(WindsAloft.AloftAltitude[1], 10000);
    EXPECT_EQ(WindsAloft.AloftTemperature[1], -5);
    EXPECT_EQ(WindsAloft.AloftAltitude[2], 30000);
}

TEST_F(FilesTest, TildeWindsKeepRowsApartAtHighCruise) {
    WriteHost("SIM/Skyhollow/Data/Metars/wx.txt",
              "EGLL 121250Z 24015KT 9999 08/06 Q1013;~3000,270,20,10,x~4400,275,25,8,x~9000,280,30,2,x"
              "~10900,285,35,0,x\n");
    CurrentFlight.CruiseAltitude = 35000;
    ASSERT_EQ(ReadWeatherFile(1, "EGLL", Path), 1);
    // The report ends at the semicolon; the wind rows after it do not stay in the METAR text.
    EXPECT_STREQ(Weather.CurrentMetar, "EGLL 121250Z 24015KT 9999 08/06 Q1013");
    // Altitudes are rounded to the nearest thousand, giving 3000, 4000, 9000 and 11000. At a
    // cruise of 35000 the rows 1000 and 2000 feet above the last kept one are dropped, which
    // leaves 3000 and 9000.
    ASSERT_EQ(WindsAloft.WindsCount, 2);
    EXPECT_EQ(WindsAloft.AloftAltitude[0], 3000);
    EXPECT_EQ(WindsAloft.AloftAltitude[1], 9000);
    CurrentFlight.CruiseAltitude = 20000;
    ASSERT_EQ(ReadWeatherFile(1, "EGLL", Path), 1);
    // At the lower cruise altitude the same four rows are all kept, so the table depends on
    // CruiseAltitude being set before the file is read.
    ASSERT_EQ(WindsAloft.WindsCount, 4);
    EXPECT_EQ(WindsAloft.AloftAltitude[1], 4000);
    EXPECT_EQ(WindsAloft.AloftAltitude[3], 11000);
}

// Altitudes at the end of the integer range (found by the fuzz program):
// rounded and compared wide, the row kept at the largest altitude.
TEST_F(FilesTest, TildeWindsAtTheEndOfTheIntegerRange) {
    WriteHost("SIM/Skyhollow/Data/Metars/wx.txt",
              "EGLL 121250Z 24015KT 9999 08/06 Q1013;~2147483647,270,20,10,x~2147483647,280,30,5,x"
              "~-2147483647,290,40,0,x\n");
    CurrentFlight.CruiseAltitude = 35000;
    ASSERT_EQ(ReadWeatherFile(1, "EGLL", Path), 1);
    // Only a minimum is required, since the test leaves open whether the row with the negative
    // altitude is kept.
    ASSERT_GE(WindsAloft.WindsCount, 1);
    // Rounding to the nearest thousand would give 2147484000, more than an int holds, so the
    // altitude stays at the maximum.
    EXPECT_EQ(WindsAloft.AloftAltitude[0], 2147483647);
    // The second row has the same altitude as the first, so there is no gap and it is dropped. Its
    // direction of 280 identifies it.
    for (int i = 1; i < WindsAloft.WindsCount; ++i) EXPECT_NE(WindsAloft.AloftDirection[i], 280) << i;
}

TEST_F(FilesTest, IsoFilesGetTheirPlaceholderTimesStamped) {
    SetZulu(2022, 64, 10, 57, 3, 5);
    WriteHost("SIM/Skyhollow/Data/Metars/iso_wx.dat",
              "EGLL::EGLL 012345Z 24015KT 9999 08/06 Q1013::TAF EGLL 012345Z 0200/0300 24010KT::\n");
    ASSERT_EQ(ReadWeatherFile(1, "EGLL", "C:\\SIM\\Skyhollow\\Data\\Metars\\iso_wx.dat"), 1);
    // The stamped minute depends on the station's letters and not on the clock's 57, so a station
    // gets the same minute each time. Day and hour, 05 and 10, do come from the clock.
    const int minute = 59 - DigitSum('E' + 'G' + 'L' + 'L');
    char metar[64], taf[64];
    std::snprintf(metar, sizeof metar, "EGLL 0510%02dZ 24015KT 9999 08/06 Q1013", minute);
    // The validity 0200/0300 becomes 0510/0610, from the current day and hour to the same hour a
    // day later. Each stamp is as long as the text it replaces.
    std::snprintf(taf, sizeof taf, "TAF EGLL 0510%02dZ 0510/0610 24010KT", minute);
    EXPECT_STREQ(Weather.CurrentMetar, metar);
    EXPECT_STREQ(Weather.CurrentTaf, taf);
}

TEST_F(FilesTest, NewestWeatherFileTakesTheGreatestName) {
    WriteHost("SIM/wx/metar_20220301.txt", "EGLL 011250Z 11111KT 9999 08/06 Q1013\n");
    WriteHost("SIM/wx/metar_20220302.txt", "EGLL 021250Z 22222KT 9999 08/06 Q1013\n");
    WriteHost("SIM/wx/.hidden", "x");
    // The folder name zzz sorts after both files, so it would win if folders were considered.
    std::filesystem::create_directories(root / "SIM/wx/zzz");
    // The older name gets the later modification time.
    std::filesystem::last_write_time(root / "SIM/wx/metar_20220301.txt",
                                     std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
    // NewestWeatherFile appends the closing backslash in place, so the argument must be a writable
    // buffer with room to spare.
    char folder[WeatherDataFileSize] = "C:\\SIM\\wx";
    ASSERT_EQ(NewestWeatherFile(folder), 1);
    EXPECT_STREQ(folder, "C:\\SIM\\wx\\");
    EXPECT_STREQ(WeatherDataFile(), "C:\\SIM\\wx\\metar_20220302.txt");
    // The folder source reads it.
    Profile.MetarSource = 1;
    Profile.MetarFormat = 1;
    std::strcpy(Profile.MetarData, "C:\\SIM\\wx");
    AddAirport("EGLL", 51.47, -0.46);
    EXPECT_EQ(GetMetar(1, "EGLL"), 1);
    // 22 knots is the wind of metar_20220302.txt; the older name, despite its later modification
    // time, has 11.
    EXPECT_EQ(MetarReport.WindSpeed, 22);
    char empty[WeatherDataFileSize] = "C:\\SIM\\none";
    EXPECT_EQ(NewestWeatherFile(empty), -1);
}

TEST_F(FilesTest, TheFirstFetchOfARunFindsTheFolderFile) {
    WriteHost("SIM/wx/metar_1.txt", "EGLL 021250Z 22222KT 9999 08/06 Q1013\n");
    AddAirport("EGLL", 51.47, -0.46);
    Profile.MetarSource = 1;
    Profile.MetarFormat = 1;
    std::strcpy(Profile.MetarData, "C:\\SIM\\wx");
    // The data file name must still be empty here, otherwise the test would not show that the
    // fetch itself searches the folder.
    ASSERT_STREQ(WeatherDataFile(), "");
    EXPECT_EQ(FetchMetar(101, "EGLL"), 1);
    EXPECT_EQ(MetarReport.WindSpeed, 22);
    EXPECT_STREQ(WeatherDataFile(), "C:\\SIM\\wx\\metar_1.txt");
}

TEST_F(FilesTest, AnUnreadableFileFallsBackForTheRunOnly) {
    AddAirport("EGLL", 51.47, -0.46);
    UseWeatherFile("wx.txt", "EGLL 121250Z 24015KT 9999 08/06 Q1013\n");
    // The file is removed after the profile was pointed at it, so the source is configured but
    // cannot be opened.
    std::filesystem::remove(root / "SIM/Skyhollow/Data/Metars/wx.txt");
    EXPECT_EQ(GetMetar(1, "EGLL"), -1);
    EXPECT_EQ(Weather.FileSourceFailed, 1);
    EXPECT_EQ(MetarSourceInUse(), 0);
    // The fallback is held in FileSourceFailed and the profile keeps the user's choice. Changing
    // MetarSource instead would make the WriteCfg below save the fallback for good.
    EXPECT_EQ(Profile.MetarSource, 1);
    ASSERT_EQ(WriteCfg("profile.cfg"), 1);
    std::ifstream written(root / "SIM/Skyhollow/Config/profile.cfg");
    const std::string profile((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_NE(profile.find("METARSOURCE=1\n"), std::string::npos);
    EXPECT_EQ(RequestStationWeather("EGLL"), 0);
    EXPECT_EQ(WeatherRequest.RequestError, 255);  // the simulator source now
    // Reading the profile again brings the file source back.
    WriteHost("SIM/Skyhollow/Config/profile.cfg", "METARSOURCE=1\n");
    ReadProfile("profile.cfg");
    EXPECT_EQ(Weather.FileSourceFailed, 0);
    EXPECT_EQ(MetarSourceInUse(), 1);
}

TEST_F(FilesTest, AnEmptyMetarFieldIsNotFoundButCached) {
    AddAirport("EGLL", 51.47, -0.46);
    UseWeatherFile("wx.txt", "EGLL::::TAF EGLL 121100Z::\n");
    EXPECT_EQ(GetMetar(1, "EGLL"), -2);
    // Unlike a station that is not found, this -2 leaves the whole line in CurrentMetar, so
    // callers must go by the result and not by whether the text is empty.
    EXPECT_STREQ(Weather.CurrentMetar, "EGLL::::TAF EGLL 121100Z::");
    EXPECT_STREQ(MetarCache.Slots[MetarCache.RingIndex].Station, "EGLL");
}

TEST_F(FilesTest, FindStationTakesTheNearestListedStation) {
    // No station list exists yet, which gives -1; the output pointer may be null in that case.
    EXPECT_EQ(FindStation(51.0, 0.0, nullptr), -1);
    // The entries cover the edge cases: a lower-case name returned in capitals, a name that is too
    // long, empty coordinates, and a last line without a newline.
    WriteHost("SIM/Skyhollow/Config/stations.cfg",
              "; weather stations\n"
              "egll,51.4775,-0.4614\n"
              "TOOLONG,51.0,0.0\n"
              "EGKK,,\n"
              "LFPG,49.0097,2.5478");
    char icao[8] = "";
    const int d = FindStation(51.2, -0.2, icao);
    // TOOLONG lies about 14 nautical miles away and EGLL about 19, so TOOLONG would win if it were
    // not skipped.
    EXPECT_STREQ(icao, "EGLL");
    EXPECT_GE(d, 18);
    EXPECT_LE(d, 20);
    EXPECT_GT(FindStation(49.0, 2.5, icao), -1);
    EXPECT_STREQ(icao, "LFPG");
}

TEST_F(FilesTest, TheCorpusIsWhereSkhCorpusDirSays) {
    const char* was = std::getenv("SKH_CORPUS_DIR");
    // The value is copied because setenv may invalidate the pointer from getenv. It is put back at
    // the end, since the environment is shared by the tests of this process.
    const std::string kept = was ? was : "";
    ::setenv("SKH_CORPUS_DIR", "/elsewhere/corpus", 1);
    EXPECT_EQ(CorpusDir(), "/elsewhere/corpus");
    if (was) ::setenv("SKH_CORPUS_DIR", kept.c_str(), 1);
    else ::unsetenv("SKH_CORPUS_DIR");
}

TEST_F(FilesTest, EveryCorpusFileReadsAsAWeatherFile) {
    const std::string dir = CorpusDir() + "/metar";
    // A machine without the corpus skips the test instead of failing it.
    if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "the shared corpus is not at " << dir;
    Options.DisableLogWx = 1;
    // With the file source a simulator report of the file (long, with an
    // "@") is read as a plain report, not bounced between the decoders.
    Profile.MetarSource = 1;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::filesystem::copy_file(entry.path(), root / "SIM/Skyhollow/Data/Metars/wx.txt",
                                   std::filesystem::copy_options::overwrite_existing);
        for (const char* icao : {"KSEA", "PASY", "KMIA", "EDDF", "ZZZZ"}) {
            const int rc = ReadWeatherFile(1, icao, Path);
            // Both found and not found are accepted, as no corpus file has to contain these
            // stations. Other results, such as -1, fail.
            EXPECT_TRUE(rc == 1 || rc == -2) << entry.path() << " " << icao;
        }
    }
}
