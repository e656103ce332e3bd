// The older data's weather request through this gauge's links: FSUIPC's
// weather area and SimConnect's observation and its exception.
#include <cstring>

#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/common/weather.h"
#include "legacy/gauge/simlink.h"
#include "legacy_env.h"
#include "platform/fsuipc/fsuipc.h"

namespace {

// Sends station weather requests down both links and checks how each one is answered.
// Options.FsuipcWx selects the link: with 1 the request is a write to the FSUIPC area, with 0 it
// goes to SimConnect, whose replies the test builds and hands to SimConnectReceive. SetUp enters
// KSEA as the only airport, the station that both tests ask for.
class WeatherLinkTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        legacy::GaugeModuleInit();
        legacy::ResetWeather();
        legacy::CheckSimInterface();
        legacy::ResetAirports();
        std::snprintf(legacy::Airports.Icao[0], legacy::IcaoSize, "KSEA");
        legacy::Airports.Count = 1;
    }
};

TEST_F(WeatherLinkTest, FsuipcAreaIsAskedWithThisGaugesValue) {
    legacy::Options.FsuipcWx = 1;
    // Drops the writes made during SetUp, so only those of the request are looked at.
    fsuipc::ClearWrites();
    legacy::RequestStationWeather("KSEA");
    EXPECT_EQ(legacy::WeatherRequest.Pending, 1);
    bool asked = false;
    for (const fsuipc::WriteRecord& w : fsuipc::Writes()) {
        if (w.offset != 0xCC04 || w.bytes.size() != 4) continue;
        int32_t v = 0;
        std::memcpy(&v, w.bytes.data(), 4);
        // Assigned at each matching write, so the last one decides. The bytes are copied because
        // they need not be aligned for an int32_t.
        asked = v == 1401;
    }
    EXPECT_TRUE(asked);
}

TEST_F(WeatherLinkTest, ObservationIsDecodedOnArrivalAndItsExceptionEndsTheRequest) {
    legacy::Options.FsuipcWx = 0;
    legacy::RequestStationWeather("KSEA");
    ASSERT_EQ(legacy::WeatherRequest.Pending, 1);

    sim::RecvException e{};
    e.size = sizeof e;
    e.kind = sim::RecvKind::Exception;
    e.exception = sim::kExceptionWeatherUnableToGetObservation;
    legacy::SimConnectReceive(&e, sizeof e, nullptr);
    // An exception also counts as an answer: the request is no longer pending and is marked
    // received, with the reason in Error.
    EXPECT_EQ(legacy::WeatherRequest.Pending, 0);
    EXPECT_EQ(legacy::WeatherRequest.Received, 1);
    EXPECT_EQ(legacy::WeatherRequest.Error, legacy::WeatherNoMetar);

    // The second request starts with the error of the first still set, so WeatherOk below shows
    // that it was cleared.
    legacy::RequestStationWeather("KSEA");
    sim::RecvWeatherObservation w{};
    w.size = sizeof w;
    w.kind = sim::RecvKind::WeatherObservation;
    w.requestId = 1;
    // 18010KT gives direction 180 and speed 10, and 12/04 gives temperature 12. The station name
    // ends before the first &.
    std::snprintf(w.metar, sizeof w.metar, "KSEA&A130 281200Z 18010KT&D980NG 9999 CLR 12/04 Q1015");
    legacy::SimConnectReceive(&w, sizeof w, nullptr);
    EXPECT_EQ(legacy::WeatherRequest.Received, 1);
    EXPECT_EQ(legacy::WeatherRequest.Error, legacy::WeatherOk);
    EXPECT_STREQ(legacy::Metar.Station, "KSEA");
    EXPECT_EQ(legacy::Metar.WindDirection, 180);
    EXPECT_EQ(legacy::Metar.WindSpeed, 10);
    EXPECT_EQ(legacy::Metar.Temperature, 12);
    EXPECT_TRUE(std::filesystem::exists(c / "SIM/Skyhollow/Data/Metars/metar_KSEA.txt"));
}

} // namespace
