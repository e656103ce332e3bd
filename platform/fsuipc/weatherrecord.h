#pragma once
// The 1,024-byte weather record of the FSUIPC weather areas (0xC000 at the
// aircraft, 0xC400 global, 0xCC00 a station), little-endian. One codec for
// the stand-in that fills the areas and the engine that reads them.
#include <cstddef>
#include <cstdint>

namespace fsuipc {

constexpr size_t kWeatherRecordBytes = 1024;
constexpr int kWeatherWindMax = 24;
constexpr int kWeatherCloudMax = 24;   // room in the record; the engine reads 8

// Offsets in the record.
constexpr size_t kWxIcao = 8;          // 4 characters, may be blanks
constexpr size_t kWxElevation = 12;    // int32 station elevation, metres x 65536
constexpr size_t kWxPressure = 40;     // uint16 hPa x 16
constexpr size_t kWxVisibility = 48;   // uint16 hundredths of a statute mile
constexpr size_t kWxTemperature = 58;  // int16 degrees Celsius
constexpr size_t kWxDewPoint = 62;     // int16 degrees Celsius
constexpr size_t kWxWindCount = 248;   // int32
constexpr size_t kWxWinds = 252;       // 16 bytes each
constexpr size_t kWxCloudCount = 636;  // int32
constexpr size_t kWxClouds = 640;      // 16 bytes each
constexpr size_t kWxLayerSize = 16;

struct WeatherWindLayer {
    uint16_t Altitude;    // metres
    uint16_t Speed;       // knots
    uint16_t Gust;        // knots above the speed, 0 none
    uint16_t Direction;   // 65536 = 360 degrees
};

struct WeatherCloudLayer {
    uint16_t Base;        // metres
    uint8_t Cover;        // octas
    uint8_t Kind;         // 0 none, 1 cirrus, 8 stratus, 9 cumulus, 10 cumulonimbus
    uint8_t Turbulence;   // 0..4
    uint8_t Icing;        // 0..4
    uint8_t PrecipKind;   // 0 none, 1 rain, 2 snow
    uint8_t PrecipRate;   // 0..5
};

struct WeatherRecord {
    char Icao[4];
    int32_t Elevation;    // metres x 65536
    uint16_t PressureX16;
    uint16_t Visibility;
    int16_t Temperature;
    int16_t DewPoint;
    int32_t WindCount;
    WeatherWindLayer Winds[kWeatherWindMax];
    int32_t CloudCount;
    WeatherCloudLayer Clouds[kWeatherCloudMax];
};

static_assert(kWxWinds + kWeatherWindMax * kWxLayerSize == kWxCloudCount, "wind layers end at the cloud count");
static_assert(kWxClouds + kWeatherCloudMax * kWxLayerSize == kWeatherRecordBytes, "cloud layers fill the record");

// Bytes not named here are written as 0 and not read.
void EncodeWeather(const WeatherRecord& r, uint8_t* out);
// Counts outside 0..24 are kept as read; only the layers that fit are
// decoded.
void DecodeWeather(const uint8_t* in, WeatherRecord* r);

} // namespace fsuipc
