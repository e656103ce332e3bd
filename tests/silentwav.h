#pragma once
// A WAV file the sound stand-ins can time: 8 kHz 8-bit mono silence.
#include <cstdint>
#include <string>

namespace testwav {

// The bytes of a file of `ms` milliseconds.
inline std::string Silence(int ms) {
    const uint32_t data = static_cast<uint32_t>(8 * ms);
    std::string w = "RIFF";
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        w.push_back(static_cast<char>(v));
        w.push_back(static_cast<char>(v >> 8));
    };
    u32(36 + data);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    w += "data";
    u32(data);
    w.append(data, '\x80');
    return w;
}

} // namespace testwav
