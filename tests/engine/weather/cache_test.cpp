// The weather cache and the fetch: the ring, freshness, station matching,
// the weather file's time, the placeholder of a missing station and the
// offline fetch.
#include "weather_env.h"

#include "engine/weather/metarcache.h"

using CacheTest = WeatherEnv;

namespace {
// Stores a report as if fetched at the given time. The clock is set before ACM because an entry's
// age runs from the moment it was stored, not from the time written in the report.
void StoreAt(int hour, int minute, int source, const char* icao, const char* metar) {
    SetStandInVar("(E:ZULU TIME,number)", hour * 3600 + minute * 60);
    ACM(source, icao, metar, nullptr);
}
// Moves only the clock, in seconds since midnight, so entries already stored grow older: 12:42
// becomes 45720.
void At(int hour, int minute) { SetStandInVar("(E:ZULU TIME,number)", hour * 3600 + minute * 60); }
} // namespace

// RingIndex names the slot last written or hit, and a store goes into the one after it. The 128
// stores fill slots 0 to 127, so the next one wraps round and overwrites K000 in slot 0.
TEST_F(CacheTest, TheRingWrapsAndAFreshHitMovesIt) {
    char icao[8];
    for (int i = 0; i < 128; ++i) {
        std::snprintf(icao, sizeof icao, "K%03d", i);
        ACM(2, icao, "K000 121250Z 27010KT", nullptr);
    }
    EXPECT_EQ(MetarCache.RingIndex, 127);
    EXPECT_STREQ(MetarCache.Slots[0].Station, "K000");
    ACM(2, "EGLL", "EGLL 121250Z 27010KT", nullptr);
    EXPECT_EQ(MetarCache.RingIndex, 0);
    EXPECT_STREQ(MetarCache.Slots[0].Station, "EGLL");
    // The fresh hit moves RingIndex to 50, so the next store replaces slot 51 rather than slot 1.
    EXPECT_EQ(CFCM(2, "K050"), 2);
    EXPECT_EQ(MetarCache.RingIndex, 50);
    ACM(2, "EDDF", "EDDF 121250Z 27010KT", nullptr);
    EXPECT_STREQ(MetarCache.Slots[51].Station, "EDDF");
}

TEST_F(CacheTest, EachSlotIsAgedOnItsOwnAcrossMidnight) {
    StoreAt(23, 58, 2, "KABC", "KABC 122358Z 27010KT 9999");
    At(0, 3);
    EXPECT_EQ(CFCM(2, "KABC"), 2);  // five minutes old
    // Five minutes is still fresh for source 2 and six is not: the result drops from 2 to 1. From
    // 23:58 to 00:03 the seconds go from 86280 to 180, which is 300 once a day is added.
    At(0, 4);
    EXPECT_EQ(CFCM(2, "KABC"), 1);

    // A three-letter identifier finds two slots: an old one from before
    // midnight must not make the newer one look stale.
    StoreAt(23, 50, 2, "ABC", "ABC 122350Z 27010KT 9999");
    StoreAt(0, 1, 2, "ABCD", "ABCD 130001Z 27010KT 9999");
    At(0, 3);
    // At 00:03 the ABC entry is 13 minutes old and ABCD only 2, and CurrentMetar shows which slot
    // answered.
    EXPECT_EQ(CFCM(2, "ABC"), 2);
    EXPECT_EQ(std::string(Weather.CurrentMetar).rfind("ABCD", 0), 0u);
}

TEST_F(CacheTest, AStationMatchesWhenItContainsTheAskedIcao) {
    ACM(2, "KJFK", "KJFK 121251Z 27010KT 10SM", nullptr);
    ACM(2, "EGLL", "EGLL 121250Z 24015KT 9999", nullptr);
    EXPECT_EQ(CFCM(2, "JFK"), 2);   // inside "KJFK"
    EXPECT_EQ(CFCM(2, "GLL"), 2);
    EXPECT_EQ(CFCM(2, "EGL"), 2);
    // Matching runs one way: the asked text must lie inside the stored station, so a longer
    // request such as EGLLX does not find EGLL.
    EXPECT_EQ(CFCM(2, "EGLLX"), 0);
    EXPECT_EQ(CFCM(2, "KLAX"), 0);
    // Purging matches the source as well as the station. This call returns 0 and leaves KJFK in
    // place for the next one, which removes it by the partial name JFK.
    EXPECT_EQ(PurgeCachedMetar(1, "KJFK"), 0);  // another source
    EXPECT_EQ(PurgeCachedMetar(2, "JFK"), 1);
    EXPECT_EQ(CFCM(2, "KJFK"), 0);
    EXPECT_EQ(PurgeCachedMetar(2, "EGL"), 1);
    EXPECT_EQ(CFCM(2, "EGLL"), 0);
}

TEST_F(CacheTest, ANewWeatherFileTimeMakesEveryEntryOld) {
    std::strcpy(Profile.MetarFormat2Folder, "C:\\SIM\\wx\\metars.txt");
    // The file time has to be set before ACM, since the entry is later judged against the time in
    // force when it was stored.
    Weather.WeatherFileTime = 101010;
    ACM(1, "EGLL", "EGLL 121250Z 24015KT 9999", "TAF EGLL 121100Z 1212/1318 24010KT");
    Weather.LastFileResult = 1;
    EXPECT_EQ(CFCM(1, "EGLL"), 2);
    EXPECT_STREQ(Weather.CurrentTaf, "TAF EGLL 121100Z 1212/1318 24010KT");
    Weather.WeatherFileTime = 111111;
    // The clock has not moved, so -3 comes from the changed file time alone and differs from the 1
    // given for an entry that is merely too old.
    EXPECT_EQ(CFCM(1, "EGLL"), -3);
    EXPECT_TRUE(Logged("METAR file timestamp updated to 111111 from 101010."));
}

TEST_F(CacheTest, AMissingStationIsAskedOnceWithinTheFreshnessLimit) {
    AddAirport("EGLL", 51.47, -0.46);
    // ZZZZ is a known airport without a report in the file, and EGLL is more than 2000 nm away,
    // too far to lend its own.
    AddAirport("ZZZZ", 10.0, 10.0);
    UseWeatherFile("metars.txt", "EGLL 121250Z 24015KT 9999 BKN012 08/06 Q1013\n");
    // The failed fetch returns -1 and leaves a placeholder, which CFCM reports as -2 and the
    // second fetch turns into -98.
    EXPECT_EQ(FetchMetar(101, "ZZZZ"), -1);
    EXPECT_EQ(CFCM(1, "ZZZZ"), -2);
    // The file is gone: a second fetch does not read it.
    std::filesystem::remove(root / "SIM/Skyhollow/Data/Metars/metars.txt");
    EXPECT_EQ(FetchMetar(101, "ZZZZ"), -98);
    EXPECT_EQ(Weather.FileSourceFailed, 0);
}

TEST_F(CacheTest, FetchReadsTheFileThenAnswersFromTheCacheUnlessOffline) {
    AddAirport("EGLL", 51.47, -0.46);
    UseWeatherFile("metars.txt", "EGLL 121250Z 24015KT 9999 BKN012 08/06 Q1013\n");
    std::strcpy(Weather.CurrentStation, "EGLL");
    EXPECT_EQ(FetchMetar(101, "EGLL"), 1);
    EXPECT_EQ(MetarReport.WindSpeed, 15);
    EXPECT_EQ(Times.WeatherFetchSource, 1);
    // The number of logged requests shows whether the source was asked: a cache answer returns -99
    // and leaves it unchanged.
    const int reads = CountLogged("Weather Request: EGLL");
    EXPECT_EQ(FetchMetar(101, "EGLL"), -99);
    EXPECT_EQ(CountLogged("Weather Request: EGLL"), reads);
    // Flying offline asks the source again, and its answer stays cached.
    Pages.OfflineMode = 1;
    EXPECT_EQ(FetchMetar(101, "EGLL"), 1);
    EXPECT_EQ(CountLogged("Weather Request: EGLL"), reads + 1);
    EXPECT_EQ(CFCM(1, "EGLL"), 2);
    char out[MetarTextSize] = "";
    Pages.OfflineMode = 0;
    EXPECT_EQ(FetchReleaseMetar("metar", "EGLL", out), -99);
    EXPECT_STREQ(out, "EGLL 121250Z 24015KT 9999 BKN012 08/06 Q1013");
}

// The 0.2 degrees of latitude between the airports make 12 nm, inside the range of 40. The fetch
// returns that distance, and the text is cached under the asked station with its origin appended.
TEST_F(CacheTest, ANearbyStationLendsItsReportRelabelled) {
    const int asked = AddAirport("KAAA", 40.0, -75.0);
    AddAirport("KBBB", 40.2, -75.0);  // 12 nm north
    (void)asked;
    for (int i = 0; i < 20; ++i) {
        char icao[8];
        std::snprintf(icao, sizeof icao, "X%03d", i);
        AddAirport(icao, -40.0, 100.0 + i);
    }
    Options.Weatherrange = 40;
    UseWeatherFile("metars.txt", "KBBB 121251Z 27010KT 10SM CLR 10/05 A2992\n");
    EXPECT_EQ(FetchMetar(101, "KAAA"), 12);
    EXPECT_EQ(std::string(Weather.CurrentMetar), "KAAA 121251Z 27010KT 10SM CLR 10/05 A2992 [FROM KBBB 12NM N]");
    EXPECT_EQ(CFCM(1, "KAAA"), 2);
}

TEST_F(CacheTest, ALookupComparesTheAgeWithTheLimitOfTheSourceInUse) {
    AddAirport("EGLL", 51.47, -0.46);
    UseWeatherFile("metars.txt", "EGLL 121250Z 24015KT 9999 BKN012 08/06 Q1013\n");
    ASSERT_EQ(FetchMetar(101, "EGLL"), 1);
    // 12 minutes old: fresh for the weather files (15), whatever limit an
    // earlier check of another source left behind.
    At(12, 42);
    // A leftover limit of 5 would make the 12-minute-old entry stale, so the lookup must set the
    // limit to 15 itself before comparing.
    Weather.AgeLimit = 5;
    // Remembers the log length so that only text added by the lookup is searched.
    const size_t before = LogText().size();
    EXPECT_GE(MetarLookup("EGLL", -1), 1);
    EXPECT_EQ(LogText().find("1001", before), std::string::npos) << LogText().substr(before);
    EXPECT_EQ(Weather.AgeLimit, 15);
}

TEST_F(CacheTest, AgeOfTheCurrentTextAndAChangeOfSource) {
    AddAirport("EGLL", 51.47, -0.46);
    UseWeatherFile("metars.txt", "EGLL 121250Z 24015KT 9999 BKN012 08/06 Q1013\n");
    ASSERT_EQ(FetchMetar(101, "EGLL"), 1);
    At(12, 42);
    // The 12 minutes run from the fetch at 12:30, not from the report's own 12:50Z, which is still
    // ahead of the clock.
    EXPECT_EQ(MetarAgeFor("EGLL"), 12);
    EXPECT_EQ(MetarAge("taf", "EGLL"), 999);
    Profile.MetarSource = 0;
    EXPECT_EQ(MetarAgeFor("EGLL"), 10);
}

// The request stays pending through 100 calls and ends on the 101st. A timeout sets RequestDone
// too, so callers must read the error fields to tell it from success.
TEST_F(CacheTest, TheRequestTimesOutAfterAHundredCycles) {
    std::strcpy(Weather.CurrentStation, "EDDF");
    WeatherRequest.RequestPending = 1;
    for (int i = 0; i < 100; ++i) WeatherRequestTimeout();
    EXPECT_EQ(WeatherRequest.RequestPending, 1);
    WeatherRequestTimeout();
    EXPECT_EQ(WeatherRequest.RequestPending, 0);
    EXPECT_EQ(WeatherRequest.RequestDone, 1);
    EXPECT_EQ(WeatherRequest.RequestError, 15);
    EXPECT_EQ(WeatherRequest.RequestErrorFlag, 1);
    EXPECT_TRUE(Logged("Sim Weather Timeout for EDDF"));
}

// Both failures return 0 and differ only in RequestError: 255 without a connection, 16 when
// connected but asking for EDDF, which this test never adds as an airport.
TEST_F(CacheTest, WithoutAConnectionOrAKnownStationTheRequestFails) {
    EXPECT_EQ(RequestStationWeather("EDDF"), 0);
    EXPECT_EQ(WeatherRequest.RequestError, 255);
    SimLink.Connected = 1;
    EXPECT_EQ(RequestStationWeather("EDDF"), 0);
    EXPECT_EQ(WeatherRequest.RequestError, 16);
    EXPECT_EQ(WeatherRequest.RequestDone, 1);
    EXPECT_EQ(FetchMetar(101, "ED"), -1);
}
