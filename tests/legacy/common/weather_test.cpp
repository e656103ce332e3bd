// The older gauge's weather: the METAR decoder and its groups, the data
// file, the simulator's observation and FSUIPC record, the request and the
// summary.
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "legacy/common/logbook.h"
#include "legacy/common/weather.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/fsuipc/weatherrecord.h"
#include "platform/sim/world.h"
#include "world_env.h"

namespace {

using namespace legacy;

class LegacyWeather : public WorldEnv {
protected:
    // The base runs first because it sets up the tree and the world tables. Writes needs its own
    // clearing: it is a static list that would otherwise carry records into the next test and
    // upset the counts.
    void SetUp() override {
        WorldEnv::SetUp();
        ResetWeather();
        CurrentFlight = FlightRecord{};
        WxLinks = WeatherLinks{};
        Writes().clear();
    }
    // The links go back to their empty state before the base takes down the tree and tables, so
    // the callbacks are no longer set by then.
    void TearDown() override {
        WxLinks = WeatherLinks{};
        WorldEnv::TearDown();
    }
    // Returns ParseMetar's own answer, 1 for a decoded report and -1 for a refused one. Text
    // longer than WeatherText is cut by snprintf, not written past its end.
    static int Parse(const char* text) {
        std::snprintf(WeatherText, WeatherTextSize, "%s", text);
        return ParseMetar();
    }
    // Appends at the current Count and raises it, so the table must have a free row. The runway
    // length is the same for each airport added here.
    static void AddAirport(const char* icao, double lat, double lon) {
        const int i = Airports.Count++;
        std::snprintf(Airports.Icao[i], IcaoSize, "%s", icao);
        Airports.Lat[i] = lat;
        Airports.Lon[i] = lon;
        Airports.Runway[i] = 9000;
    }
    // Holds its own copy of the bytes, since the pointer handed to the callback need not stay
    // valid after the call.
    struct Write {
        uint32_t offset;
        std::vector<uint8_t> bytes;
    };
    static std::vector<Write>& Writes() {
        static std::vector<Write> w;
        return w;
    }
    static int One() { return 1; }
    static int Zero() { return 0; }
    // Records the write and reports success with 1. Writes are kept in call order, which the
    // request test relies on.
    static int FsuipcWrite(uint32_t offset, const void* data, int size) {
        const auto* p = static_cast<const uint8_t*>(data);
        Writes().push_back({offset, std::vector<uint8_t>(p, p + size)});
        return 1;
    }
    static int Process() { return 1; }
    // Joins the request id and the station, so that one comparison covers both: id 1 for KSEA is
    // kept as 1:KSEA.
    static int Observe(int id, const char* station) {
        observed = std::to_string(id) + ":" + station;
        return 1;
    }
    static inline std::string observed;
};

TEST_F(LegacyWeather, MetarOfTheExampleAirport) {
    // Makes the reported station the flight's destination, which ties this report to the Snapshot,
    // SnapCeil and DestinationMetar checks below.
    std::snprintf(CurrentFlight.DST, sizeof CurrentFlight.DST, "EGLL");
    AddAirport("EGLL", 51.47, -0.45);
    ASSERT_EQ(Parse("METAR EGLL 121050Z 24012KT 9999 FEW030 BKN045 15/09 Q1019"), 1);
    EXPECT_STREQ(Metar.Station, "EGLL");
    EXPECT_EQ(Metar.Day, 12);
    EXPECT_EQ(Metar.Time, 1050);
    EXPECT_EQ(Metar.WindDirection, 240);
    EXPECT_EQ(Metar.WindSpeed, 12);
    EXPECT_EQ(Metar.VisibilityMetres, 9999);
    EXPECT_EQ(Metar.LayerCount, 2);
    // Coverage is in eighths, FEW counting as 2 and BKN as 6. The base is given in hundreds of
    // feet, so 030 becomes 3000.
    EXPECT_EQ(Metar.Layers[0].Coverage, 2);
    EXPECT_EQ(Metar.Layers[0].Base, 3000);
    EXPECT_EQ(Metar.Layers[1].Coverage, 6);
    EXPECT_EQ(Metar.Layers[1].Base, 4500);
    EXPECT_EQ(Metar.Temperature, 15);
    EXPECT_EQ(Metar.DewPoint, 9);
    EXPECT_EQ(Metar.Qnh, 1019);
    // Hundredths of an inch. Q1019 gives 3008 on this route but 3009 through GetMetar, so expected
    // values cannot be carried over from one to the other.
    EXPECT_EQ(Metar.Altimeter, 3008);
    // The first layer alone decides the destination's ceiling.
    EXPECT_EQ(Snapshot.Ceil, 60000);
    // 60000 stands for no ceiling. FEW030 does not make one, and the BKN045 above it is not
    // consulted.
    EXPECT_EQ(CurrentFlight.SnapCeil, 60000);
    EXPECT_EQ(Snapshot.Flag, 2);
    EXPECT_EQ(Snapshot.Vis, 9999);
    EXPECT_STRNE(WxText.DestinationMetar, "");
    // The rebuilt text is not a copy: the Z is gone, 9999 metres turns into 6SM, the Q group into
    // inches, and RMK closes the line.
    EXPECT_STREQ(WxText.Rebuilt, "EGLL 121050 24012KT 6SM FEW030 BKN045 15/09 A3008 RMK");
}

TEST_F(LegacyWeather, StationWordOfTheWrongLengthIsRefused) {
    EXPECT_EQ(Parse("METAR EGLLX 121050Z 24012KT"), -1);
    // The wind behind the bad station is not taken. Refusal leaves the defaults: calm, 29.92
    // inches, 50 miles in hundredths and a clear first layer.
    EXPECT_EQ(Metar.WindSpeed, 0);
    EXPECT_EQ(Metar.Altimeter, 2992);
    EXPECT_EQ(Metar.Visibility, 5000);
    EXPECT_STREQ(Metar.Layers[0].Type, "CLR");
    EXPECT_EQ(Parse(""), -1);
}

TEST_F(LegacyWeather, WindAndVisibilityGroups) {
    struct Case {
        const char* groups;
        int direction, speed, gust, hundredths;
    };
    // Speeds are turned into knots and the fraction dropped: 5 MPS is about 9.7 and gives 9, 20
    // KMH about 10.8 and gives 10. A variable wind is -1 in knots but 0 in metres per second.
    // Visibility is in hundredths of a mile, 1/8 giving 12 from 12.5, and stays at the default
    // 5000 without a group.
    const Case cases[] = {
        {"24012KT", 240, 12, 0, 5000},
        {"VRB03KT", -1, 3, 0, 5000},
        {"VRB03MPS", 0, 5, 0, 5000},
        {"24005MPS", 240, 9, 0, 5000},
        {"24020KMH", 240, 10, 0, 5000},
        {"27015G25KT", 270, 15, 25, 5000},
        {"27015G105KT", 270, 15, 105, 5000},
        {"00000KT 1 1/2SM", 0, 0, 0, 150},
        {"00000KT 2 3/4SM", 0, 0, 0, 275},
        {"00000KT 1/8SM", 0, 0, 0, 12},
        {"00000KT 10SM", 0, 0, 0, 1000},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("KSEA 010000Z ") + c.groups;
        ASSERT_EQ(Parse(text.c_str()), 1) << c.groups;
        EXPECT_EQ(Metar.WindDirection, c.direction) << c.groups;
        EXPECT_EQ(Metar.WindSpeed, c.speed) << c.groups;
        EXPECT_EQ(Metar.Gust, c.gust) << c.groups;
        EXPECT_EQ(Metar.Visibility, c.hundredths) << c.groups;
    }
    // An outsized mile group saturates, and a later fraction stays there.
    ASSERT_EQ(Parse("KSEA 010000Z 1E101SM 1 1/1SM"), 1);
    // The largest 32-bit int. Adding the later 1 1/1 must not wrap it round to a negative value.
    EXPECT_EQ(Metar.Visibility, 2147483647);
    // A metre group overrides a statute-mile group, whatever the order.
    ASSERT_EQ(Parse("KSEA 010000Z 3SM 4000 A2990"), 1);
    EXPECT_EQ(Metar.VisibilityMetres, 4000);
    // 4000 metres are about 2.48 miles; the 3SM before them would have given 300.
    EXPECT_EQ(Metar.Visibility, 248);
    EXPECT_EQ(Metar.Altimeter, 2990);
    EXPECT_EQ(Metar.QnhGiven, 0);
    // Nothing after RMK is read.
    ASSERT_EQ(Parse("KSEA 010000Z 24012KT RMK 30010KT"), 1);
    // The wind in the remarks would have made this 300.
    EXPECT_EQ(Metar.WindDirection, 240);
}

TEST_F(LegacyWeather, WeatherAndCloudWords) {
    struct Case {
        const char* word;
        char kind, strength, obscuration;
        const char* firstType;
    };
    // TSRA is heavy with or without the plus and turns the first layer into CB. BR sets a
    // precipitation kind and strength besides its obscuration, while the fog in RAFG leaves the
    // rain blank.
    const Case cases[] = {
        {"-SHRA", 'R', 'M', ' ', "CLR"},
        {"TSRA", 'R', 'H', ' ', "CB"},
        {"+TSRA", 'R', 'H', ' ', "CB"},
        {"FZRA", 'F', 'M', ' ', "CLR"},
        {"BR", 'R', 'V', 'M', "CLR"},
        {"RAFG", ' ', ' ', 'F', "CLR"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("KSEA 010000Z ") + c.word;
        ASSERT_EQ(Parse(text.c_str()), 1) << c.word;
        EXPECT_EQ(Metar.PrecipKind, c.kind) << c.word;
        EXPECT_EQ(Metar.PrecipStrength, c.strength) << c.word;
        EXPECT_EQ(Metar.Obscuration, c.obscuration) << c.word;
        EXPECT_STREQ(Metar.Layers[0].Type, c.firstType) << c.word;
    }
    // Codes are read as pairs of letters: an unknown pair, a half pair left over, and a sign with
    // nothing behind it are refused.
    EXPECT_EQ(DecodeWeatherGroup("RAXX"), -1);
    EXPECT_EQ(DecodeWeatherGroup("RAS"), -1);
    EXPECT_EQ(DecodeWeatherGroup("-"), -1);

    // Short words are read to their end and no further.
    for (const char* shortWord : {"VV", "VV1", "FEW", "FEW0", "BKN02"}) {
        const std::string held(shortWord);
        // The heap block ends right at the terminator, so a memory checker can catch a read beyond
        // it. A string literal may have readable bytes behind it and hide the error.
        auto exact = std::make_unique<char[]>(held.size() + 1);
        std::memcpy(exact.get(), held.c_str(), held.size() + 1);
        // Without this the next word would go to the following slot, and the check of slot 0 would
        // see an old base.
        Metar.LayerCount = 0;
        DecodeCloudLayer(exact.get());
        // The digits that are present count as whole hundreds: VV1 is 100 and BKN02 is 200. A word
        // without a digit other than 0 gives 0.
        EXPECT_EQ(Metar.Layers[0].Base, held == "VV1" ? 100 : held == "BKN02" ? 200 : 0) << held;
    }

    ASSERT_EQ(Parse("KSEA 010000Z BKN020TCU OVC008ST VV002 M05/M12"), 1);
    // TCU is stored as CB, and it alone raises Thunderstorm here, since the report has no TS word.
    // VV002 becomes a full layer of 8 at 200 feet.
    EXPECT_STREQ(Metar.Layers[0].Type, "CB");
    EXPECT_EQ(Metar.Layers[0].Base, 2000);
    EXPECT_STREQ(Metar.Layers[1].Type, "ST");
    EXPECT_EQ(Metar.Layers[1].Coverage, 8);
    EXPECT_EQ(Metar.Layers[2].Coverage, 8);
    EXPECT_EQ(Metar.Layers[2].Base, 200);
    EXPECT_EQ(Metar.LayerCount, 3);
    EXPECT_EQ(Metar.Temperature, -5);
    EXPECT_EQ(Metar.DewPoint, -12);
    EXPECT_EQ(Metar.Thunderstorm, 1);

    // More layers than there is room for keep overwriting the last slot.
    std::string many = "KSEA 010000Z";
    // Builds SCT011 to SCT022. Slots 0 to 6 keep the first seven; the other five land in slot 7 in
    // turn, so 022 is what remains there. The count stops at 7 and does not include that slot.
    for (int i = 1; i <= 12; ++i) many += " SCT0" + std::to_string(10 + i);
    ASSERT_EQ(Parse(many.c_str()), 1);
    EXPECT_EQ(Metar.LayerCount, 7);
    EXPECT_EQ(Metar.Layers[7].Base, 2200);
}

TEST_F(LegacyWeather, DataFileLines) {
    // A double colon parts station, METAR, TAF and winds. The KSEA line has none and is taken
    // whole, and KBAD has an empty METAR field.
    Put("Data/wx.txt",
        "\n"
        "KSEA  KSEA 010000Z 18005KT 10SM CLR 10/05 A3001\n"
        "KPDX::KPDX 010000Z 27015KT 9999 SCT030 12/04 Q1015::TAF KPDX 010000Z 0100/0124 27010KT::270,20,5,250,30,0\n"
        "KBAD::::TAF only\n");
    const char* path = "C:\\FSX\\Skyhollow\\Data\\wx.txt";
    ASSERT_EQ(ReadWeatherLine("KPDX", path), 1);
    EXPECT_STREQ(WeatherText, "KPDX 010000Z 27015KT 9999 SCT030 12/04 Q1015");
    EXPECT_STREQ(WxText.Taf, "TAF KPDX 010000Z 0100/0124 27010KT");
    EXPECT_EQ(Metar.WindDirection, 270);
    // Winds come in threes of direction, speed and temperature. The file holds no altitudes; they
    // follow from the position, 3000 feet for the first three and 6000 for the next.
    ASSERT_EQ(Metar.WindsCount, 2);
    EXPECT_EQ(Metar.Winds[0].Altitude, 3000);
    EXPECT_EQ(Metar.Winds[0].Direction, 270);
    EXPECT_EQ(Metar.Winds[0].Speed, 20);
    EXPECT_EQ(Metar.Winds[0].Temperature, 5);
    EXPECT_EQ(Metar.Winds[1].Altitude, 6000);
    EXPECT_EQ(Metar.Winds[1].Direction, 250);
    EXPECT_EQ(Metar.Winds[1].Speed, 30);

    ASSERT_EQ(ReadWeatherLine("KSEA", path), 1);
    EXPECT_STREQ(WeatherText, "KSEA  KSEA 010000Z 18005KT 10SM CLR 10/05 A3001");
    EXPECT_EQ(Metar.Altimeter, 3001);
    EXPECT_STREQ(WxText.Taf, "");

    // -2 tells a station found without a METAR from -1, which covers both an unknown station and a
    // file that cannot be read. After -2 the raw line stays in WeatherText.
    EXPECT_EQ(ReadWeatherLine("KBAD", path), -2);
    EXPECT_STREQ(WeatherText, "KBAD::::TAF only");
    EXPECT_EQ(ReadWeatherLine("KXYZ", path), -1);
    EXPECT_EQ(ReadWeatherLine("KSEA", "C:\\FSX\\none.txt"), -1);

    // The profile's file source.
    Profile.MetarSource = 1;
    Profile.MetarFormat = 2;
    std::snprintf(Profile.MetarData, sizeof Profile.MetarData, "%s", path);
    EXPECT_EQ(RequestStationWeather("KPDX"), 0);
    EXPECT_EQ(WeatherRequest.Received, 1);
    EXPECT_EQ(WeatherRequest.Error, WeatherOk);
    RequestStationWeather("KXYZ");
    EXPECT_EQ(WeatherRequest.Error, WeatherNoMetar);
    EXPECT_EQ(WeatherRequest.DataFileEmpty, 1);
    Profile.MetarFormat = 0;
    EXPECT_EQ(ReadMetarSource("KPDX"), -1);
}

TEST_F(LegacyWeather, RequestsEndAtOnceWithoutLinkOrStation) {
    // SetUp left WxLinks empty, so this request meets no link at all. Received stays 0, unlike the
    // refused station below, which counts as answered.
    RequestStationWeather("KSEA");
    EXPECT_EQ(WeatherRequest.Error, WeatherNoLink);
    EXPECT_EQ(WeatherRequest.Received, 0);

    WxLinks.LinkUp = One;
    WxLinks.FsuipcOpen = One;
    WxLinks.FsuipcWrite = FsuipcWrite;
    // FSUIPC is sent a position along with the station, and this row supplies it for KSEA.
    AddAirport("KSEA", 47.45, -122.3);
    RequestStationWeather("****");
    EXPECT_EQ(WeatherRequest.Error, WeatherNoStation);
    EXPECT_EQ(WeatherRequest.Received, 1);
    EXPECT_EQ(WeatherRequest.Pending, 0);
    EXPECT_TRUE(Writes().empty());
    EXPECT_TRUE(Logged("Weather Request: ****"));

    // FSUIPC: station, position, then the request value last.
    WxLinks.FsuipcProcess = Process;
    RequestStationWeather("KSEA");
    EXPECT_EQ(WeatherRequest.Pending, 1);
    // The two writes between the first and the last carry the position. The request value must
    // come last, so that it is not seen before the station and position it applies to.
    ASSERT_EQ(Writes().size(), 4u);
    EXPECT_EQ(Writes()[0].offset, 0xCC08u);
    EXPECT_EQ(std::string(Writes()[0].bytes.begin(), Writes()[0].bytes.end()), "KSEA");
    EXPECT_EQ(Writes()[3].offset, 0xCC04u);
    int32_t ask = 0;
    std::memcpy(&ask, Writes()[3].bytes.data(), 4);
    EXPECT_EQ(ask, 1401);

    // With SimConnect open and FSUIPCWX off, SimConnect's request 1.
    Writes().clear();
    WxLinks.SimConnectOpen = One;
    WxLinks.RequestObservation = Observe;
    RequestStationWeather("KSEA");
    // SimConnect takes precedence though FSUIPC is still open. The request stays pending with
    // nothing received, because taking it is not yet an answer.
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(observed, "1:KSEA");
    EXPECT_EQ(WeatherRequest.Pending, 1);
    EXPECT_EQ(WeatherRequest.Received, 0);

    // A request SimConnect does not take ends without a METAR; a link with
    // neither source open ends as without a link.
    WxLinks.RequestObservation = [](int, const char*) { return 0; };
    RequestStationWeather("KSEA");
    EXPECT_EQ(WeatherRequest.Pending, 0);
    EXPECT_EQ(WeatherRequest.Received, 1);
    EXPECT_EQ(WeatherRequest.Error, WeatherNoMetar);
    // LinkUp still answers 1, so it is the lack of an open source that gives WeatherNoLink here.
    WxLinks.SimConnectOpen = Zero;
    WxLinks.FsuipcOpen = Zero;
    RequestStationWeather("KSEA");
    EXPECT_EQ(WeatherRequest.Pending, 0);
    EXPECT_EQ(WeatherRequest.Received, 0);
    EXPECT_EQ(WeatherRequest.Error, WeatherNoLink);
}

TEST_F(LegacyWeather, SimulatorObservationIsDecodedAndSavedUnderAPlainName) {
    // GetMetar needs this link open; with it closed the answer is 0, as the end of this test
    // shows.
    WxLinks.SimConnectOpen = One;
    std::snprintf(WeatherRequest.Requested, sizeof WeatherRequest.Requested, "EGLL");
    // GetMetar builds the name of the saved file from Station.
    std::snprintf(WeatherRequest.Station, sizeof WeatherRequest.Station, "EGLL");
    const std::string obs = sim::ObservationText("METAR EGLL 121050Z 24012KT 9999 FEW030 BKN045 -RA 15/09 Q1019");
    std::snprintf(WeatherText, WeatherTextSize, "%s", obs.c_str());
    ASSERT_EQ(GetMetar(), 1) << obs;
    EXPECT_STREQ(Metar.Station, "EGLL");
    EXPECT_EQ(Metar.WindDirection, 240);
    EXPECT_EQ(Metar.WindSpeed, 12);
    EXPECT_EQ(Metar.VisibilityMetres, 9999);
    ASSERT_EQ(Metar.LayerCount, 2);
    EXPECT_EQ(Metar.Layers[0].Coverage, 2);
    EXPECT_EQ(Metar.Layers[0].Base, 3000);
    // In an observation the precipitation belongs to a cloud layer, and the light rain of -RA
    // arrives as L on the first one.
    EXPECT_EQ(Metar.Layers[0].PrecipKind, 'R');
    EXPECT_EQ(Metar.Layers[0].PrecipStrength, 'L');
    EXPECT_EQ(Metar.Temperature, 15);
    EXPECT_EQ(Metar.DewPoint, 9);
    EXPECT_EQ(Metar.Altimeter, 3009);
    // The file keeps the observation exactly as it came, not the decoded or rebuilt form.
    EXPECT_EQ(Get("Data/Metars/metar_EGLL.txt"), obs);

    // A station that would lead the file elsewhere reads and writes nothing.
    std::snprintf(WeatherRequest.Station, sizeof WeatherRequest.Station, "..\\x");
    // Only the file is skipped: the text is still decoded and the answer is still 1.
    ASSERT_EQ(GetMetar(), 1);
    EXPECT_FALSE(Exists("Data/Metars/metar_..\\x.txt"));
    EXPECT_FALSE(Exists("Data/x.txt"));
    EXPECT_FALSE(Exists("x.txt"));

    // The surface wind's layer word: the report's turbulence, then the
    // wind shear of the first layer.
    std::snprintf(WeatherText, WeatherTextSize, "EGLL&A24 121050Z 24012KT&D980LS 9999 CLR 15/09 Q1019");
    ASSERT_EQ(GetMetar(), 1);
    // In &D980LS the L is the turbulence of the report itself and the S the wind shear, which goes
    // to layer 0. The hazard text below therefore names the shear but no turbulence.
    EXPECT_EQ(Metar.Turbulence, 'L');
    EXPECT_EQ(Metar.Layers[0].Turbulence, ' ');
    EXPECT_EQ(Metar.Layers[0].WindShear, 'S');
    // The 24 in &A24 is in metres, about 78.7 feet, and the fraction is dropped.
    EXPECT_EQ(Metar.Elevation, 78);
    char hazard[64];
    PirepHazardText(hazard, 0);
    EXPECT_STREQ(hazard, "SEV WNDSHR ");

    // Winds aloft until the first word no altitude follows, the visibility.
    std::snprintf(WeatherText, WeatherTextSize,
                  "EGLL&A24 121050Z 24012G20KT&D980NG 27030KT&A1500 250105KT&A3000 8KM 3CU025&CU001FNMN000N 15/09 Q1019");
    ASSERT_EQ(GetMetar(), 1);
    EXPECT_EQ(Metar.Gust, 20);
    ASSERT_EQ(Metar.WindsCount, 2);
    EXPECT_EQ(Metar.Winds[0].Direction, 270);
    EXPECT_EQ(Metar.Winds[0].Speed, 30);
    // 1500 metres are about 4920 feet, given as 4900; 3000 metres become 9800 in the same way. The
    // second wind also shows a speed of three digits.
    EXPECT_EQ(Metar.Winds[0].Altitude, 4900);
    EXPECT_EQ(Metar.Winds[1].Direction, 250);
    EXPECT_EQ(Metar.Winds[1].Speed, 105);
    EXPECT_EQ(Metar.Winds[1].Altitude, 9800);
    EXPECT_EQ(Metar.VisibilityMetres, 8000);
    // 8KM becomes 8000 metres first, then hundredths of a mile, twice the 248 that 4000 metres
    // give.
    EXPECT_EQ(Metar.Visibility, 496);
    ASSERT_EQ(Metar.LayerCount, 1);
    EXPECT_EQ(Metar.Layers[0].Coverage, 3);
    EXPECT_EQ(Metar.Layers[0].Base, 2500);
    EXPECT_STREQ(Metar.Layers[0].Type, "CU");
    EXPECT_EQ(Metar.Layers[0].Turbulence, 'N');
    EXPECT_EQ(Metar.Layers[0].PrecipStrength, 'M');
    EXPECT_EQ(Metar.Layers[0].PrecipKind, 'N');

    // Words running out before the temperature refuse the text.
    std::snprintf(WeatherText, WeatherTextSize, "EGLL&A0 121050Z 24012KT&D980NG 9999 2CU030");
    EXPECT_EQ(GetMetar(), -1);
    WxLinks.SimConnectOpen = Zero;
    EXPECT_EQ(GetMetar(), 0);
}

TEST_F(LegacyWeather, FsuipcRecordOfAStation) {
    // The record is encoded from a METAR, so the test does not spell out the byte layout itself.
    fsuipc::EncodeWeatherRecord("KSEA", "KSEA 010000Z 27015G25KT 9999 BKN008 TSRA 10/05 Q1013", WxText.Fsuipc);
    std::snprintf(WeatherRequest.Requested, sizeof WeatherRequest.Requested, "KSEA");
    // Makes KSEA the current airport too, and its weather is then expected as the departure's.
    std::snprintf(Airports.Current, sizeof Airports.Current, "KSEA");
    ReadFsuipcWeather();
    EXPECT_STREQ(Metar.Station, "KSEA");
    EXPECT_EQ(Metar.WindDirection, 270);
    EXPECT_EQ(Metar.WindSpeed, 15);
    EXPECT_EQ(Metar.Temperature, 10);
    EXPECT_EQ(Metar.Altimeter, 2991);
    EXPECT_GE(Metar.LayerCount, 1);
    EXPECT_EQ(DepartureWeather.Valid, 1);
    EXPECT_STREQ(WxText.DepartureMetar, WxText.Rebuilt);

    // No cloud layer: a clear first layer and a count of one.
    std::memset(WxText.Fsuipc, 0, sizeof WxText.Fsuipc);
    std::memcpy(WxText.Fsuipc + 8, "    ", 4);
    ReadFsuipcWeather();
    EXPECT_STREQ(Metar.Station, "KSEA");
    EXPECT_EQ(Metar.LayerCount, 1);
    EXPECT_STREQ(Metar.Layers[0].Type, "CLR");
    EXPECT_EQ(Metar.Layers[0].Base, 60000);
}

TEST_F(LegacyWeather, FsuipcRecordFieldsAndCodes) {
    // The record has its own units: elevation in metres times 65536, pressure in sixteenths of a
    // millibar, and wind direction as a share of 65536, so that 16384 is a quarter turn.
    fsuipc::WeatherRecord rec{};
    std::memcpy(rec.Icao, "KBFI", 4);
    rec.Elevation = 100 * 65536;   // metres
    rec.PressureX16 = 1013 * 16;
    rec.Visibility = 328;
    rec.Temperature = -4;
    rec.DewPoint = -9;
    rec.WindCount = 2;
    rec.Winds[0] = {0, 15, 10, 16384};   // 90 degrees, gusting 10 above
    rec.Winds[1] = {1000, 40, 7, 1000};  // the second layer's gust is not the report's
    rec.CloudCount = 3;
    rec.Clouds[0] = {6200, 6, 10, 2, 3, 2, 4};   // base 20636 ft: clear above 20000
    rec.Clouds[1] = {700, 4, 5, 4, 1, 1, 5};
    rec.Clouds[2] = {900, 8, 11, 9, 9, 9, 9};   // codes outside the tables
    fsuipc::EncodeWeather(rec, WxText.Fsuipc);
    // Must be set before the read, which takes the variation off the wind directions: 90 less 10
    // gives the 80 expected below.
    worldfake::State().tokens[82] = 10;   // magnetic variation
    ReadFsuipcWeather();
    EXPECT_STREQ(Metar.Station, "KBFI");
    EXPECT_EQ(Metar.Elevation, 328);
    EXPECT_EQ(Metar.Altimeter, 2991);
    EXPECT_EQ(Metar.Temperature, -4);
    EXPECT_EQ(Metar.DewPoint, -9);
    EXPECT_EQ(Metar.Visibility, 328);
    EXPECT_EQ(Metar.VisibilityMetres, 5280);
    EXPECT_EQ(Metar.WindDirection, 80);
    EXPECT_EQ(Metar.WindSpeed, 15);
    // The record holds the gust as an excess over the wind, so 15 and 10 make 25.
    EXPECT_EQ(Metar.Gust, 25);
    ASSERT_EQ(Metar.WindsCount, 2);
    // 1000 metres are about 3280 feet and come out as 3300, whereas the cloud bases below are cut
    // downward to whole hundreds.
    EXPECT_EQ(Metar.Winds[1].Altitude, 3300);
    EXPECT_EQ(Metar.Winds[1].Direction, 355);   // 5 - 10 + 360
    ASSERT_EQ(Metar.LayerCount, 3);
    EXPECT_STREQ(Metar.Layers[0].Type, "CLR");
    // Bases count from sea level: the elevation of 328 feet adds 300 to each. For the next layer
    // 700 metres are about 2296 feet, cut to 2200, which makes 2500.
    EXPECT_EQ(Metar.Layers[0].Base, 300 + 20300);
    EXPECT_EQ(Metar.Layers[0].Turbulence, 'M');
    EXPECT_EQ(Metar.Layers[0].Icing, 'M');
    EXPECT_EQ(Metar.Layers[0].PrecipKind, 'S');
    EXPECT_EQ(Metar.Layers[0].PrecipStrength, 'H');
    EXPECT_STREQ(Metar.Layers[1].Type, "05");
    EXPECT_EQ(Metar.Layers[1].Base, 300 + 2200);
    EXPECT_EQ(Metar.Layers[1].Turbulence, 'S');
    EXPECT_EQ(Metar.Layers[1].Icing, 'T');
    EXPECT_EQ(Metar.Layers[1].PrecipKind, 'R');
    EXPECT_EQ(Metar.Layers[1].PrecipStrength, 'D');
    // A code beyond its table leaves an empty type or a blank letter, not whatever lies behind the
    // table.
    EXPECT_STREQ(Metar.Layers[2].Type, "");
    EXPECT_EQ(Metar.Layers[2].Turbulence, ' ');
    EXPECT_EQ(Metar.Layers[2].PrecipKind, ' ');
}

TEST_F(LegacyWeather, LayerTextsAndNearestStation) {
    ASSERT_EQ(Parse("KSEA 010000Z BKN020CB OVC030 12/04 A3000"), 1);
    // The plain METAR above gives no such letters for a layer, so they are set by hand.
    Metar.Layers[0].PrecipKind = 'F';
    Metar.Layers[0].PrecipStrength = 'H';
    Metar.Layers[0].Turbulence = 'M';
    Metar.Layers[0].Icing = 'L';
    char text[64];
    CloudText(text, 0);
    // A known type adds its name; the plain OVC layer, having no type, says Coverage instead.
    EXPECT_STREQ(text, "6/8 CB (Cumulonimbus)");
    CloudText(text, 1);
    EXPECT_STREQ(text, "8/8 Coverage");
    PrecipText(text, 0);
    EXPECT_STREQ(text, "Heavy Frz. Rain");
    PrecipText(text, 1);
    EXPECT_STREQ(text, "");
    // S and D are two different strengths that share one word.
    for (const char strength : {'S', 'D'}) {
        Metar.Layers[1].PrecipKind = 'S';
        Metar.Layers[1].PrecipStrength = strength;
        PrecipText(text, 1);
        EXPECT_STREQ(text, "Severe Snow") << strength;
    }
    PirepHazardText(text, 0);
    EXPECT_STREQ(text, "MOD TURB LGHT ICING ");
    struct Hazard {
        char turbulence, shear, icing;
        const char* words;
    };
    const Hazard hazards[] = {
        {'H', 'I', 'S', "HVY TURB WINDSHEAR SEV ICING "},
        {'S', 'M', 'M', "SEV TURB MOD WNDSHR MOD ICING "},
        {'L', 'S', 'T', "SEV WNDSHR "},   // no words for light turbulence or trace icing
        {'N', 'G', 'N', ""},
    };
    for (const Hazard& h : hazards) {
        Metar.Layers[2].Turbulence = h.turbulence;
        Metar.Layers[2].WindShear = h.shear;
        Metar.Layers[2].Icing = h.icing;
        PirepHazardText(text, 2);
        EXPECT_STREQ(text, h.words) << h.turbulence << h.shear << h.icing;
    }
    // An index outside the layers must give an empty text, not read beyond the array.
    CloudText(text, 99);
    EXPECT_STREQ(text, "");
    BuildMetarText();
    // Missing groups are filled in, with a calm wind and the default 50 miles. A layer with
    // hazards is listed after RMK under its base.
    EXPECT_STREQ(WxText.Rebuilt, "KSEA 010000 00000KT 50SM BKN020CB OVC030 12/04 A3000 RMK @2000:MOD TURB LGHT ICING ");
    struct Rebuilt {
        const char* metar;
        const char* text;
    };
    // Rebuilding loses detail: the signs of -RA and +SN become a blank, VV returns as OVC, and a
    // fraction under a mile gets a 0 in front. BR comes back as -RA, because it was stored as a
    // kind of rain.
    const Rebuilt rebuilt[] = {
        {"EGLL 121250Z 24015G25KT 9999 -RA BKN012 OVC030 08/06 A2991",
         "EGLL 121250 24015G25KT 6SM  RA BKN012 OVC030 08/06 A2991 RMK"},
        {"KSEA 010000Z VRB03KT 3/4SM +SN VV002 M02/M04 A2992", "KSEA 010000 VRB03KT 0 3/4SM  SN OVC002 M02/M04 A2992 RMK"},
        {"KSEA 010000Z 18005KT 1 1/2SM BR FEW010 10/09 A3001", "KSEA 010000 18005KT 1 1/2SM  -RA FEW010 10/09 A3001 RMK"},
        {"KSEA 010000Z 18005KT 12SM CLR 10/09 A3001", "KSEA 010000 18005KT 12SM CLR 10/09 A3001 RMK"},
    };
    for (const Rebuilt& r : rebuilt) {
        ASSERT_EQ(Parse(r.metar), 1) << r.metar;
        EXPECT_STREQ(WxText.Rebuilt, r.text) << r.metar;
    }

    char icao[WeatherStationSize];
    EXPECT_EQ(FindStation(47.0, -122.0, icao), -1);
    Put("Config/stations.cfg", "; stations\nKPDX,45.59,-122.60\nKSEA,47.45,-122.31\n");
    // Without the file the answer is -1; otherwise it is the row of the nearest station, counted
    // from 0. KSEA lies about half a degree away, KPDX about one and a half.
    EXPECT_EQ(FindStation(47.0, -122.0, icao), 1);
    EXPECT_STREQ(icao, "KSEA");
    // Lines that name no station: an ICAO of 6 characters, an empty field.
    Put("Config/stations.cfg", "KPDX,45.59,-122.60\nKSEAXX,47.0,-122.0\nKBFI,,-122.0\nKRNT,47.0,\n");
    EXPECT_EQ(FindStation(47.0, -122.0, icao), 0);
    EXPECT_STREQ(icao, "KPDX");
}

TEST_F(LegacyWeather, SummaryLine) {
    char line[128];
    Snapshot.Wind = 0;
    Snapshot.Vis = 9999;
    Snapshot.Ceil = 60000;
    Metar.Thunderstorm = 0;
    WeatherSummary(line, sizeof line);
    // Calm wind is named, but 9999 metres and a ceiling of 60000 are left out. Their separating
    // blanks remain, hence the three spaces at the end.
    EXPECT_STREQ(line, "WIND CALM   ");
    Snapshot.Wind = 12;
    // The direction comes from Metar and the speed from Snapshot, so both must be set for the line
    // to agree.
    Metar.WindDirection = 240;
    // 1609 metres make one mile, printed with two decimals.
    Snapshot.Vis = 1609;
    Snapshot.Ceil = 800;
    Metar.Thunderstorm = 1;
    WeatherSummary(line, sizeof line);
    EXPECT_STREQ(line, "WIND 240@12 VIS 1.00SM CEIL 800FT TSTORM");
}

} // namespace
