// The simulator's weather: the extended observation text, the FSUIPC
// weather record (codec and decoding), and both requests against the
// stand-in simulator.
#include "weather_env.h"

#include <unistd.h>

#include "engine/simlink/connect.h"
#include "engine/weather/fsuipcweather.h"
#include "engine/weather/metarcache.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/fsuipc/weatherrecord.h"
#include "platform/sim/host.h"
#include "platform/sim/simconnect.h"
#include "platform/sim/world.h"

namespace {

// Turns the hex fixture into bytes, two digits at a time, so "0A1F" gives 10 and 31. Blank lines
// and lines starting with '#' are skipped, and a lone last digit is dropped. A file that can't be
// opened gives an empty vector, which the size check in the codec test catches.
std::vector<uint8_t> GoldenRecord() {
    std::ifstream in(std::string(SKH_SOURCE_DIR) + "/tests/fixtures/weather/fsuipc_record_eddf.hex");
    std::vector<uint8_t> bytes;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        for (size_t i = 0; i + 1 < line.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(line.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// The fixture's content as fields; the two must be changed together, because the codec test
// compares them byte for byte. Starting from r{} zeroes the fields not set here. A direction is a
// 16-bit fraction of a circle: 49152 / 65536 * 360 = 270 degrees, and 54613 is just under 300.
// Altitudes are in metres, visibility in hundredths of a mile.
fsuipc::WeatherRecord GoldenFields() {
    fsuipc::WeatherRecord r{};
    std::memcpy(r.Icao, "EDDF", 4);
    r.PressureX16 = 1013 * 16;
    r.Visibility = 621;
    r.Temperature = 15;
    r.DewPoint = -3;
    r.WindCount = 2;
    r.Winds[0] = {0, 15, 10, 49152};
    r.Winds[1] = {1500, 30, 0, 54613};
    r.CloudCount = 2;
    r.Clouds[0] = {610, 6, 9, 2, 1, 1, 3};
    r.Clouds[1] = {3000, 8, 8, 0, 3, 0, 0};
    return r;
}

} // namespace

class SimWeatherTest : public WeatherEnv {
protected:
    // Holds the process id in its name, so test processes running side by side do not share a
    // socket. SetUp exports it before a test can start the host.
    std::string socket_;
    void SetUp() override {
        WeatherEnv::SetUp();
        socket_ = "/tmp/skh-wx-test-" + std::to_string(::getpid()) + ".sock";
        ::setenv("SKH_SIM_SOCKET", socket_.c_str(), 1);
        ::unsetenv("SKH_SIM_LOCKSTEP");
        sim::ResetWorld();
        fsuipc::ResetFsuipc();
    }
    void TearDown() override {
        // The client handle is closed while the host still runs, and cleared so that no later test
        // uses it. The base class goes last, the reverse of SetUp.
        if (SimLink.Handle) sim::Close(SimLink.Handle);
        SimLink.Handle = nullptr;
        sim::StopHost();
        sim::ResetWorld();
        fsuipc::ResetFsuipc();
        ::unsetenv("SKH_SIM_SOCKET");
        WeatherEnv::TearDown();
    }
    // Starts the host in this process without listening, connects, and sets the two link flags
    // that the engine code looks at. A failed ASSERT leaves just this helper, not the calling
    // test, so later failures in that test may start here.
    void OpenSimConnect() {
        sim::HostOptions o;
        o.listen = false;
        ASSERT_TRUE(sim::StartHost(o));
        ASSERT_EQ(sim::Open(&SimLink.Handle, "QORM"), sim::kOk);
        SimLink.SimConnectOpen = 1;
        SimLink.Connected = 1;
        PumpSimConnect();
    }
    // Decodes a simulator observation as the dispatch hands it over.
    static int Observation(const std::string& text) {
        // Both flags are needed: PFSXM returns 0 when the link is closed or no answer has come in.
        // A result of 1 means a decoded report, and negative values a text that could not be read
        // to its end.
        SimLink.SimConnectOpen = 1;
        WeatherRequest.RequestDone = 1;
        scpy(Weather.CurrentMetar, MetarTextSize, text.c_str());
        return PFSXM();
    }
};

TEST_F(SimWeatherTest, RecordCodecMatchesTheGoldenFixture) {
    const std::vector<uint8_t> golden = GoldenRecord();
    ASSERT_EQ(golden.size(), fsuipc::kWeatherRecordBytes);
    uint8_t out[fsuipc::kWeatherRecordBytes];
    fsuipc::EncodeWeather(GoldenFields(), out);
    EXPECT_EQ(std::memcmp(out, golden.data(), sizeof out), 0);
    fsuipc::WeatherRecord back;
    fsuipc::DecodeWeather(golden.data(), &back);
    const fsuipc::WeatherRecord want = GoldenFields();
    EXPECT_EQ(std::memcmp(back.Icao, "EDDF", 4), 0);
    EXPECT_EQ(back.PressureX16, want.PressureX16);
    EXPECT_EQ(back.DewPoint, -3);
    EXPECT_EQ(back.WindCount, 2);
    EXPECT_EQ(back.Winds[1].Altitude, 1500);
    EXPECT_EQ(back.Winds[1].Direction, 54613);
    EXPECT_EQ(back.Clouds[0].PrecipRate, 3);
    EXPECT_EQ(back.Clouds[1].Icing, 3);
    uint8_t again[fsuipc::kWeatherRecordBytes];
    // Encoding the decoded record again covers the fields that are not compared one by one above:
    // a value lost in decoding would change the bytes.
    fsuipc::EncodeWeather(back, again);
    EXPECT_EQ(std::memcmp(again, golden.data(), sizeof again), 0);
}

TEST_F(SimWeatherTest, FsuipcRecordDecodesIntoTheReport) {
    const std::vector<uint8_t> golden = GoldenRecord();
    std::memcpy(FsuipcWeatherRecord, golden.data(), FsuipcRecordSize);
    // The variation is taken off the true wind directions. The surface wind gives 270 - 20 = 250.
    // The upper one is slightly under 300, so 279.99 is cut to 279.
    SetStandInVar("(A:MAGVAR,degrees)", 20);
    std::strcpy(Weather.CurrentStation, "EDDF");
    ParseFsuipcWeather();
    const MetarReportState& r = MetarReport;
    EXPECT_STREQ(r.Station, "EDDF");
    // 1013 hPa times 0.02953 is 29.91 inches, kept in hundredths. PressureX16 holds sixteenths of
    // a hectopascal.
    EXPECT_EQ(r.Altimeter, 2991);
    EXPECT_EQ(r.Temperature, 15);
    EXPECT_EQ(r.DewPoint, -3);
    EXPECT_EQ(r.Visibility, 621);
    // 6.21 miles of 1609.34 m each.
    EXPECT_EQ(r.VisibilityMetres, 9994);
    EXPECT_EQ(r.WindDir, 250);
    EXPECT_EQ(r.WindSpeed, 15);
    // The record stores the gust as an addition to the wind speed: 15 + 10.
    EXPECT_EQ(r.WindGust, 25);
    ASSERT_EQ(WindsAloft.WindsCount, 2);
    EXPECT_EQ(WindsAloft.AloftDirection[1], 279);
    // 1500 m is 4921 ft, cut to whole hundreds.
    EXPECT_EQ(WindsAloft.AloftAltitude[1], 4900);
    ASSERT_EQ(r.CloudCount, 2);
    // 610 m is 2001 ft, cut to 2000, and 300 is added for cloud bases. The second layer goes the
    // same way: 3000 m, 9842 ft, 9800, 10100. Wind altitudes do not get the 300.
    EXPECT_EQ(r.CloudBase[0], 2300);
    EXPECT_STREQ(r.CloudKind[0], "CU");
    EXPECT_EQ(r.Turbulence[0], 'M');
    EXPECT_EQ(r.Icing[0], 'T');
    EXPECT_EQ(r.PrecipKind[0], 'R');
    EXPECT_EQ(r.PrecipRate[0], 'M');
    EXPECT_EQ(r.CloudBase[1], 10100);
    EXPECT_STREQ(r.CloudKind[1], "ST");
    EXPECT_EQ(r.Icing[1], 'M');
    EXPECT_EQ(std::string(Weather.ParsedMetarText).rfind("EDDF ", 0), 0u);

    // No cloud layer: one clear layer at 60000 ft.
    fsuipc::WeatherRecord bare = GoldenFields();
    // The two layers stay filled in the struct; the count alone makes the sky clear. The reference
    // r still points at MetarReport and so shows the second decoding.
    bare.CloudCount = 0;
    fsuipc::EncodeWeather(bare, FsuipcWeatherRecord);
    ParseFsuipcWeather();
    EXPECT_EQ(r.CloudCount, 1);
    EXPECT_STREQ(r.CloudKind[0], "CLR");
    EXPECT_EQ(r.CloudBase[0], 60000);
    EXPECT_EQ(r.CloudOctas[0], 0);
}

TEST_F(SimWeatherTest, ObservationTextDecodes) {
    // The parts after '&' are the simulator's extensions. In a cloud extension the letters after F
    // are turbulence, precipitation rate and precipitation kind, and the last letter is icing:
    // FNLR000M is no turbulence, light rain and moderate icing. A second wind group with &A is a
    // wind aloft, its altitude in metres, so A1500 becomes 4900 ft.
    ASSERT_EQ(Observation("EDDF&A111 121250Z 27015G25KT&D985NG 27020KT&A1500 9999&B-448&D3048 -RA "
                          "6ST012&ST001FNLR000M 8CU030&CU001FMNN000N 15/05 Q1013"),
              1);
    const MetarReportState& r = MetarReport;
    EXPECT_STREQ(r.Station, "EDDF");
    EXPECT_EQ(r.ObsDay, 12);
    EXPECT_EQ(r.ObsTime, 1250);
    EXPECT_EQ(r.WindDir, 270);
    EXPECT_EQ(r.WindSpeed, 15);
    EXPECT_EQ(r.WindGust, 25);
    EXPECT_EQ(r.WindShear[0], 'G');
    ASSERT_EQ(WindsAloft.WindsCount, 1);
    EXPECT_EQ(WindsAloft.AloftAltitude[0], 4900);
    EXPECT_EQ(r.VisibilityMetres, 9999);
    EXPECT_EQ(r.Visibility, 621);
    EXPECT_EQ(r.CloudCount, 2);
    EXPECT_EQ(r.CloudOctas[0], 6);
    EXPECT_STREQ(r.CloudKind[0], "ST");
    EXPECT_EQ(r.CloudBase[0], 1200);
    EXPECT_EQ(r.PrecipRate[0], 'L');
    EXPECT_EQ(r.PrecipKind[0], 'R');
    EXPECT_EQ(r.Icing[0], 'M');
    EXPECT_EQ(r.Turbulence[1], 'M');
    EXPECT_EQ(r.Temperature, 15);
    EXPECT_EQ(r.DewPoint, 5);
    EXPECT_EQ(r.Altimeter, 2991);
}

// A clear layer after the first reads its extension token but takes none
// of its letters.
TEST_F(SimWeatherTest, AFurtherClearLayerTakesNoExtensionLetters) {
    // X, Y, Z and Q stand in the four letter positions and are not used elsewhere in the text, so
    // finding one in slot 1 would show that it was copied. The temperature after them proves that
    // the token was still read past.
    ASSERT_EQ(Observation("EDDF&A111 121250Z 27015KT&D985NG 9999&B-448&D3048 "
                          "6ST012&ST001FNLR000M CLR&CU001FXYZ000Q 15/05 Q1013"),
              1);
    const MetarReportState& r = MetarReport;
    EXPECT_EQ(r.CloudCount, 2);
    EXPECT_STREQ(r.CloudKind[1], "CLR");
    EXPECT_EQ(r.CloudOctas[1], 0);
    EXPECT_EQ(r.CloudBase[1], 60000);
    EXPECT_NE(r.Turbulence[1], 'X');
    EXPECT_NE(r.PrecipRate[1], 'Y');
    EXPECT_NE(r.PrecipKind[1], 'Z');
    EXPECT_NE(r.Icing[1], 'Q');
    EXPECT_EQ(r.Temperature, 15);
}

TEST_F(SimWeatherTest, SurfaceWindSplitsByItsDigitRun) {
    // Six digits before KT split into three for the direction and three for the speed. A fixed
    // two-digit speed would read 10 and leave the 5 over.
    ASSERT_EQ(Observation("EDDF&A111 121250Z 270105KT&D985NG 270105KT&A3000 9999&B-448&D3048 CLR 15/05 Q1013"), 1);
    EXPECT_EQ(MetarReport.WindDir, 270);
    EXPECT_EQ(MetarReport.WindSpeed, 105);
    ASSERT_EQ(WindsAloft.WindsCount, 1);
    EXPECT_EQ(WindsAloft.AloftDirection[0], 270);
    EXPECT_EQ(WindsAloft.AloftSpeed[0], 105);
}

TEST_F(SimWeatherTest, NineLayersAreCountedAndKeptAtSeven) {
    std::string text = "EDDF&A111 121250Z 27015KT&D985NG 9999&B-448&D3048";
    // Layer i has its base at i thousand feet: 2CU010 is 1000 ft and 2CU090 is 9000 ft, so a base
    // tells which layer filled a slot.
    for (int i = 1; i <= 9; ++i) text += " 2CU0" + std::to_string(i) + "0&CU001FNNN000N";
    text += " 15/05 Q1013";
    ASSERT_EQ(Observation(text), 1);
    EXPECT_TRUE(Logged("PFSXM() WL=9/7"));
    EXPECT_EQ(MetarReport.CloudCount, 7);
    // Slot 7 holds the eighth layer although the count stops at 7. The ninth layer, at 9000 ft,
    // does not overwrite it.
    EXPECT_EQ(MetarReport.CloudBase[7], 8000);
}

TEST_F(SimWeatherTest, ATextThatEndsEarlyOrIsNotAnswered) {
    EXPECT_EQ(Observation("EDDF&A111 121250Z 27015KT&D985NG 9999&B-448&D3048 BR"), -1);
    EXPECT_EQ(Observation("ED"), -2);
    EXPECT_EQ(Observation("EDDFX&A1 121250Z"), -1);
    // PFSXM is called directly from here on, because Observation would set both flags to 1 again.
    WeatherRequest.RequestDone = 0;
    EXPECT_EQ(PFSXM(), 0);
    SimLink.SimConnectOpen = 0;
    EXPECT_EQ(PFSXM(), 0);
}

TEST_F(SimWeatherTest, RealSimulatorReportsOfTheCorpus) {
    const std::string path = CorpusDir() + "/metar/METAR.txt";
    std::ifstream in(path, std::ios::binary);
    // A missing corpus skips the test, but a corpus without the KSEA report fails it at the
    // assertion below.
    if (!in) GTEST_SKIP() << "the shared corpus is not at " << path;
    std::string line, ksea;
    while (std::getline(in, line) && ksea.empty())
        if (line.rfind("KSEA&A131 ", 0) == 0) ksea = line;
    ASSERT_FALSE(ksea.empty());
    ASSERT_EQ(Observation(ksea), 1);
    const MetarReportState& r = MetarReport;
    EXPECT_EQ(r.WindDir, 46);
    EXPECT_EQ(r.WindSpeed, 12);
    EXPECT_EQ(r.WindGust, 15);
    EXPECT_EQ(r.WindShear[0], 'G');
    ASSERT_EQ(WindsAloft.WindsCount, 2);
    EXPECT_EQ(WindsAloft.AloftDirection[0], 63);
    EXPECT_EQ(WindsAloft.AloftSpeed[0], 15);
    EXPECT_EQ(WindsAloft.AloftAltitude[0], 4300);
    EXPECT_EQ(WindsAloft.AloftAltitude[1], 7600);
    EXPECT_EQ(r.VisibilityMetres, 32000);
    // 32000 m is 19.88 miles, kept in hundredths and cut.
    EXPECT_EQ(r.Visibility, 1988);
    EXPECT_EQ(r.CloudCount, 1);
    EXPECT_EQ(r.CloudOctas[0], 7);
    EXPECT_STREQ(r.CloudKind[0], "ST");
    EXPECT_EQ(r.CloudBase[0], 4200);
    EXPECT_EQ(r.PrecipRate[0], 'H');
    EXPECT_EQ(r.PrecipKind[0], 'S');
    EXPECT_EQ(r.Icing[0], 'L');
    EXPECT_EQ(r.Temperature, -2);
    EXPECT_EQ(r.DewPoint, -4);
    EXPECT_EQ(r.Altimeter, 2955);
}

// The simulator names the station in its answer; an answer that comes in
// after a request for another station went out is still that station's
// report, not the one last asked for.
TEST_F(SimWeatherTest, AnAnswerIsKeptForTheStationItNames) {
    AddAirport("EDDF", 50.03, 8.57);
    AddAirport("EDDM", 48.35, 11.79);
    scpy(CurrentFlight.Destination, sizeof CurrentFlight.Destination, "EDDF");
    scpy(CurrentFlight.Alternate, sizeof CurrentFlight.Alternate, "EDDM");
    // Emptied first, so that a text left from earlier can't pass for the one stored here.
    Weather.DestinationMetarText[0] = Weather.AlternateMetarText[0] = '\0';
    scpy(Weather.CurrentStation, sizeof Weather.CurrentStation, "EDDM");
    SimLink.SimConnectOpen = 1;
    WeatherRequest.RequestDone = 1;
    scpy(Weather.CurrentMetar, MetarTextSize,
         "EDDF&A111 121250Z 27015KT&D985NG 9999&B-448&D3048 CLR 15/05 Q1013");
    // The last station asked for is EDDM, but the text names EDDF. It has to land in the
    // destination's text and in the cache under EDDF, with nothing stored for EDDM.
    ACMParse(999, 2, "", Weather.CurrentMetar, nullptr);
    EXPECT_STREQ(Weather.AlternateMetarText, "");
    EXPECT_EQ(std::string(Weather.DestinationMetarText).rfind("EDDF 121250 27015KT", 0), 0u)
        << Weather.DestinationMetarText;
    EXPECT_EQ(CFCM(2, "EDDF"), 2);
    EXPECT_EQ(CFCM(2, "EDDM"), 0);
    CurrentFlight.Destination[0] = CurrentFlight.Alternate[0] = '\0';
}

// The monitor's weather checks wait for a request a device page made; the
// request remembers its requester until the answer comes.
TEST_F(SimWeatherTest, ARequestRemembersWhetherTheDeviceMadeIt) {
    OpenSimConnect();
    AddAirport("EDDF", 50.03, 8.57);
    AddAirport("EDDM", 48.35, 11.79);
    sim::SetMetar("EDDF", "EDDF 121250Z 27015KT 9999 BKN012 15/05 Q1013");
    sim::SetMetar("EDDM", "EDDM 121250Z 27005KT 9999 BKN030 15/05 Q1013");
    FetchMetar(715, "EDDF");
    // Without a pending request the checks on DeviceWeatherRequestOutstanding would say nothing.
    // The second request below is pending too and still gives false, so it is the requester that
    // decides.
    ASSERT_EQ(WeatherRequest.RequestPending, 1);
    EXPECT_TRUE(DeviceWeatherRequestOutstanding());
    PumpSimConnect();
    EXPECT_FALSE(DeviceWeatherRequestOutstanding()) << "answered";
    FetchMetar(103, "EDDM");
    ASSERT_EQ(WeatherRequest.RequestPending, 1);
    EXPECT_FALSE(DeviceWeatherRequestOutstanding()) << "the monitor's own request";
    // Takes the second answer off the queue before TearDown closes the link.
    PumpSimConnect();
}

TEST_F(SimWeatherTest, StandInAnswersTheRequestInALaterDispatch) {
    OpenSimConnect();
    AddAirport("EDDF", 50.03, 8.57);
    AddAirport("ZZZZ", 10.0, 10.0);
    sim::SetMetar("EDDF", "EDDF 121250Z 27015G25KT 9999 -RA BKN012 15/05 Q1013");
    // Returns 0 because SimConnect answers later; the report is there after a pump. Over FSUIPC
    // the same call returns 1 with the report already decoded.
    EXPECT_EQ(RequestStationWeather("EDDF"), 0);
    EXPECT_EQ(WeatherRequest.RequestPending, 1);
    EXPECT_EQ(WeatherRequest.RequestDone, 0);
    // Monitor cycles before the answer is dispatched keep it pending.
    for (int i = 0; i < 5; ++i) WeatherRequestTimeout();
    EXPECT_EQ(WeatherRequest.RequestPending, 1);
    EXPECT_EQ(WeatherRequest.RequestTimer, 5);
    PumpSimConnect();
    EXPECT_EQ(WeatherRequest.RequestPending, 0);
    EXPECT_EQ(WeatherRequest.RequestDone, 1);
    EXPECT_EQ(MetarReport.WindSpeed, 15);
    EXPECT_EQ(MetarReport.WindGust, 25);
    EXPECT_EQ(MetarReport.CloudBase[0], 1200);
    EXPECT_EQ(MetarReport.PrecipKind[0], 'R');
    EXPECT_EQ(MetarReport.PrecipRate[0], 'L');
    EXPECT_EQ(CFCM(2, "EDDF"), 2);

    // A station the simulator has no report of: exception 15.
    EXPECT_EQ(RequestStationWeather("ZZZZ"), 0);
    // The refusal arrives as an exception, not as an observation, and must end the pending state
    // as well, or the request would wait for its timeout.
    sim::HostFrame(100);
    PumpSimConnect();
    EXPECT_EQ(WeatherRequest.RequestError, 15);
    EXPECT_EQ(WeatherRequest.RequestPending, 0);

    // Each request gets its own hundred cycles.
    WeatherRequest.RequestTimer = 90;
    RequestStationWeather("EDDF");
    EXPECT_EQ(WeatherRequest.RequestTimer, 0);
    for (int i = 0; i < 101; ++i) WeatherRequestTimeout();
    EXPECT_TRUE(Logged("Sim Weather Timeout for EDDF"));
    EXPECT_EQ(WeatherRequest.RequestError, 15);
}

TEST_F(SimWeatherTest, FsuipcAnswerIsFetchedAndCached) {
    sim::HostOptions o;
    o.listen = false;
    ASSERT_TRUE(sim::StartHost(o));
    // The host must be running before FSUIPC is opened. The link flags are set by hand, as in
    // OpenSimConnect, but for the FSUIPC route.
    unsigned long result = 0;
    ASSERT_EQ(fsuipc::Open(fsuipc::SIM_ANY, &result), 1);
    SimLink.FsuipcOpen = 1;
    SimLink.Connected = 1;
    AddAirport("EDDF", 50.03, 8.57);
    AddAirport("EGLL", 51.47, -0.46);
    sim::SetMetar("EDDF", "EDDF 121250Z 27015G25KT 9999 BKN012 15/05 Q1013");
    EXPECT_EQ(RequestStationWeather("EDDF"), 1);
    EXPECT_EQ(MetarReport.WindSpeed, 15);
    // The SimConnect route gives 1200 for the same BKN012; the detour through metres and the added
    // 300 make the difference.
    EXPECT_EQ(MetarReport.CloudBase[0], 1400);  // 365 m: 1197 ft cut to 1100, plus 300
    EXPECT_EQ(std::string(Weather.CurrentMetar).rfind("EDDF ", 0), 0u);
    EXPECT_EQ(FetchMetar(101, "EDDF"), 1);
    EXPECT_EQ(CFCM(2, "EDDF"), 2);
    // The record comes back for another station: error 15.
    EXPECT_EQ(RequestStationWeather("EGLL"), 0);
    // The same code as for a SimConnect refusal or timeout, so callers see one error for a station
    // without a report.
    EXPECT_EQ(WeatherRequest.RequestError, 15);
    // The global area and the area at the aircraft.
    sim::SetStationPosition("EDDF", 50.03, 8.57);
    sim::SetVar('A', "PLANE LATITUDE", 0, 50.0, "degrees");
    sim::SetVar('A', "PLANE LONGITUDE", 0, 8.5, "degrees");
    EXPECT_EQ(CheckGlobalWeather(), 3);
    EXPECT_EQ(WeatherRequest.GlobalWeatherChecked, 1);
    fsuipc::Close();
}

TEST_F(SimWeatherTest, ATextEndingAmongManyLayersKeepsTheCountInTheSlots) {
    std::string text = "EDDF&A111 121250Z 27015KT&D985NG 9999&B-448&D3048";
    // The remainder keeps the base at three digits: layer 10 is written 2CU000, not 2CU0100. The
    // text stops after the last layer, so decoding fails with -1, but the count must still be cut
    // to 7.
    for (int i = 1; i <= 12; ++i) text += " 2CU0" + std::to_string(i % 10) + "0&CU001FNNN000N";
    ASSERT_EQ(Observation(text), -1);
    EXPECT_EQ(MetarReport.CloudCount, 7);
}

TEST_F(SimWeatherTest, HugePressureSaturates) {
    ASSERT_EQ(Observation("EDDF&A111 121250Z 27015KT&D985NG 9999&B-448&D3048 CLR 15/05 Q99999999999"), 1);
    // The value stops at the largest 32-bit signed integer instead of wrapping round, and the
    // report is still accepted.
    EXPECT_EQ(MetarReport.Altimeter, 2147483647);
}
