#pragma once
// Little-endian reads and writes of the fixed binary records the programs
// exchange and store (Windows lays memory out little-endian; the records are
// read byte by byte so the host's order never matters).
#include <bit>
#include <cstdint>
#include <cstring>

namespace win {

inline void PutU16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// On a little-endian host the bytes are the value's own: one copy (the
// records are read and written millions of times a flight).
constexpr bool kHostLittle = std::endian::native == std::endian::little;

inline void PutU32(uint8_t* p, uint32_t v) {
    if constexpr (kHostLittle) {
        std::memcpy(p, &v, 4);
    } else {
        for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
    }
}
inline uint32_t GetU32(const uint8_t* p) {
    uint32_t u = 0;
    if constexpr (kHostLittle) {
        std::memcpy(&u, p, 4);
    } else {
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
    }
    return u;
}
inline void PutI32(uint8_t* p, int32_t v) { PutU32(p, static_cast<uint32_t>(v)); }
inline int32_t GetI32(const uint8_t* p) { return static_cast<int32_t>(GetU32(p)); }

inline void PutU64(uint8_t* p, uint64_t v) {
    if constexpr (kHostLittle) {
        std::memcpy(p, &v, 8);
    } else {
        for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
    }
}
inline uint64_t GetU64(const uint8_t* p) {
    uint64_t u = 0;
    if constexpr (kHostLittle) {
        std::memcpy(&u, p, 8);
    } else {
        for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(p[i]) << (8 * i);
    }
    return u;
}

inline void PutF32(uint8_t* p, float v) {
    uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    PutU32(p, u);
}
inline float GetF32(const uint8_t* p) {
    const uint32_t u = GetU32(p);
    float v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

inline void PutF64(uint8_t* p, double v) {
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    PutU64(p, u);
}
inline double GetF64(const uint8_t* p) {
    const uint64_t u = GetU64(p);
    double v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

}  // namespace win
