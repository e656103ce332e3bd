/*
 * Translates between WeatherRecord and its fixed byte layout, one field at a time at named
 * offsets. The struct can't be copied whole, because its layers are packed more tightly than the
 * 16-byte slots of the record. Encoding and decoding mirror each other, so a field added or moved
 * in one must change in the other too.
 */
#include "platform/fsuipc/weatherrecord.h"

#include <cstring>

#include "platform/win/byteorder.h"

namespace fsuipc {

using win::GetI32;
using win::GetU16;
using win::PutI32;
using win::PutU16;

void EncodeWeather(const WeatherRecord& r, uint8_t* out) {
    // Clears the gaps between the fields and within each layer slot, which nothing below writes.
    std::memset(out, 0, kWeatherRecordBytes);
    std::memcpy(out + kWxIcao, r.Icao, 4);
    PutI32(out + kWxElevation, r.Elevation);
    PutU16(out + kWxPressure, r.PressureX16);
    PutU16(out + kWxVisibility, r.Visibility);
    // Keeps the bit pattern of negative values: -5 is stored as 65531, and the int16_t cast in
    // DecodeWeather restores -5.
    PutU16(out + kWxTemperature, static_cast<uint16_t>(r.Temperature));
    PutU16(out + kWxDewPoint, static_cast<uint16_t>(r.DewPoint));
    PutI32(out + kWxWindCount, r.WindCount);
    // Every slot is written whatever WindCount says, so unused layers must be zero in the struct.
    for (int i = 0; i < kWeatherWindMax; ++i) {
        uint8_t* p = out + kWxWinds + kWxLayerSize * static_cast<size_t>(i);
        const WeatherWindLayer& w = r.Winds[i];
        PutU16(p + 0, w.Altitude);
        PutU16(p + 2, w.Speed);
        PutU16(p + 4, w.Gust);
        PutU16(p + 6, w.Direction);
    }
    PutI32(out + kWxCloudCount, r.CloudCount);
    for (int i = 0; i < kWeatherCloudMax; ++i) {
        // The second layer starts at 640 + 16 = 656, which puts its base at 658.
        uint8_t* p = out + kWxClouds + kWxLayerSize * static_cast<size_t>(i);
        const WeatherCloudLayer& c = r.Clouds[i];
        PutU16(p + 2, c.Base);
        p[6] = c.Cover;
        p[7] = c.Kind;
        p[8] = c.Turbulence;
        p[9] = c.Icing;
        p[12] = c.PrecipKind;
        p[13] = c.PrecipRate;
    }
}

void DecodeWeather(const uint8_t* in, WeatherRecord* r) {
    // Clears padding as well, so records decoded from equal fields compare equal byte for byte.
    std::memset(r, 0, sizeof *r);
    std::memcpy(r->Icao, in + kWxIcao, 4);
    r->Elevation = GetI32(in + kWxElevation);
    r->PressureX16 = GetU16(in + kWxPressure);
    r->Visibility = GetU16(in + kWxVisibility);
    r->Temperature = static_cast<int16_t>(GetU16(in + kWxTemperature));
    r->DewPoint = static_cast<int16_t>(GetU16(in + kWxDewPoint));
    // Callers must limit this count themselves before using it as an index into Winds.
    r->WindCount = GetI32(in + kWxWindCount);
    for (int i = 0; i < kWeatherWindMax; ++i) {
        const uint8_t* p = in + kWxWinds + kWxLayerSize * static_cast<size_t>(i);
        WeatherWindLayer& w = r->Winds[i];
        w.Altitude = GetU16(p + 0);
        w.Speed = GetU16(p + 2);
        w.Gust = GetU16(p + 4);
        w.Direction = GetU16(p + 6);
    }
    r->CloudCount = GetI32(in + kWxCloudCount);
    for (int i = 0; i < kWeatherCloudMax; ++i) {
        const uint8_t* p = in + kWxClouds + kWxLayerSize * static_cast<size_t>(i);
        WeatherCloudLayer& c = r->Clouds[i];
        c.Base = GetU16(p + 2);
        c.Cover = p[6];
        c.Kind = p[7];
        c.Turbulence = p[8];
        c.Icing = p[9];
        c.PrecipKind = p[12];
        c.PrecipRate = p[13];
    }
}

} // namespace fsuipc
