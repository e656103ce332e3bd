#pragma once
// The scenario's device input: `key` and `type` steps, handed by simhost to
// the device program through a client data area it creates. The area is a
// ring of the last 16 steps with the count written so far, so a program that
// subscribes late, or takes several steps in one frame, still sees each one
// once and in order.
//
//   offset 0     u32   count of steps written (the last one's sequence)
//   offset 4+128i      slot i, the step of sequence s at i = (s - 1) % 16:
//     +0  u32  sequence (1, 2, ...)
//     +4  u32  kind: 1 key (text: key labels, one blank between), 2 type
//     +8  char text[120], zero-terminated
// Little-endian. The device key labels are the face labels the device
// program's script takes as well.
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/byteorder.h"

namespace devinput {

constexpr char kAreaName[] = "simhost.DeviceInput";
constexpr uint32_t kSlots = 16;
constexpr uint32_t kSlotSize = 128;
constexpr uint32_t kTextMax = 119;  // characters; the 120th byte ends the text
constexpr uint32_t kAreaSize = 4 + kSlots * kSlotSize;
static_assert(kAreaSize == 2052);

constexpr uint32_t kKey = 1;
constexpr uint32_t kType = 2;

struct Entry {
    uint32_t seq = 0;
    uint32_t kind = 0;
    std::string text;
};

// Face labels of the device keys that are not a single character, with the
// index of the key in the device's key table.
struct NamedKey {
    const char* label;
    int index;
};
constexpr NamedKey kNamedKeys[] = {
    {"ON", 10},   {"STRIP", 11}, {"SCREW-R", 12}, {"SCREW-L", 13}, {"MENU", 26}, {"INIT", 27}, {"PLN", 28},
    {"EMER", 29}, {"EXEC", 30},  {"STAT", 31},    {"WX", 32},      {"DISP", 33}, {"PRGS", 34}, {"MSGS", 35},
    {"COMM", 36}, {"NEXT", 37},  {"PREV", 38},    {"+/-", 40},     {"SP", 67},   {"DEL", 68},  {"CLR", 70},
};
// The character keys: digits, letters, '.', '/' (the space key is "SP").
inline bool IsCharacterKey(char c) {
    const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (l >= '0' && l <= '9') || (l >= 'a' && l <= 'z') || l == '.' || l == '/';
}
// A label of a device key, case-insensitive: a named key, L1..L6, R1..R6, or
// a character key.
inline bool IsKeyLabel(const std::string& label) {
    std::string u;
    for (char c : label) u += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const NamedKey& k : kNamedKeys)
        if (u == k.label) return true;
    if (u.size() == 2 && (u[0] == 'L' || u[0] == 'R') && u[1] >= '1' && u[1] <= '6') return true;
    return u.size() == 1 && IsCharacterKey(u[0]);
}

// The click zone of a key label on the device gauge's face (the "ACARS"
// gauge's child zones, 1 to 71, in the gauge's table order); 0 for none.
inline int GaugeZoneOfLabel(const std::string& label) {
    std::string u;
    for (char c : label) u += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Named {
        const char* label;
        int zone;
    };
    static constexpr Named named[] = {
        {"ON", 11},   {"STRIP", 12}, {"SCREW-R", 13}, {"SCREW-L", 14}, {"MENU", 27}, {"INIT", 28},
        {"EXEC", 29}, {"STAT", 30},  {"WX", 31},      {"DISP", 32},    {"PRGS", 33}, {"MSGS", 34},
        {"COMM", 35}, {"EMER", 36},  {"PLN", 37},     {"NEXT", 38},    {"PREV", 39}, {".", 40},
        {"+/-", 41},  {"SP", 68},    {"DEL", 69},     {"/", 70},       {"CLR", 71},
    };
    for (const Named& n : named)
        if (u == n.label) return n.zone;
    if (u.size() == 2 && (u[0] == 'L' || u[0] == 'R') && u[1] >= '1' && u[1] <= '6')
        return (u[0] == 'L' ? 15 : 21) + (u[1] - '1');
    if (u.size() != 1) return 0;
    const char c = u[0];
    if (c >= '1' && c <= '9') return c - '0';
    if (c == '0') return 10;
    if (c >= 'A' && c <= 'Z') return 42 + (c - 'A');
    return 0;
}

// The click zone of a key label on the communicator gauge's face (its
// "ACARS" gauge's 14 child zones): F1..F11 are zones 1..11, KBD (the
// keyboard capture) zone 12; 0 for none.
inline int CommZoneOfLabel(const std::string& label) {
    std::string u;
    for (char c : label) u += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (u == "KBD") return 12;
    if (u.size() < 2 || u.size() > 3 || u[0] != 'F') return 0;
    int n = 0;
    for (size_t i = 1; i < u.size(); ++i) {
        if (u[i] < '0' || u[i] > '9') return 0;
        n = n * 10 + (u[i] - '0');
    }
    return n >= 1 && n <= 11 ? n : 0;
}
constexpr int kCommZoneCount = 14;

// Adds a step to the area (kAreaSize bytes): its slot, then the count.
// The text is cut at kTextMax characters.
inline void Put(uint8_t* area, uint32_t kind, const std::string& text) {
    const uint32_t seq = win::GetU32(area) + 1;
    uint8_t* slot = area + 4 + ((seq - 1) % kSlots) * kSlotSize;
    std::memset(slot, 0, kSlotSize);
    win::PutU32(slot, seq);
    win::PutU32(slot + 4, kind);
    std::memcpy(slot + 8, text.data(), text.size() < kTextMax ? text.size() : kTextMax);
    win::PutU32(area, seq);
}

// The steps after *seen, in order; *seen moves to the last. Steps that the
// ring no longer holds are counted in *lost.
inline std::vector<Entry> Take(const uint8_t* area, uint32_t size, uint32_t* seen, uint32_t* lost) {
    std::vector<Entry> out;
    if (lost) *lost = 0;
    if (!area || size < kAreaSize) return out;
    const uint32_t count = win::GetU32(area);
    if (count <= *seen) return out;
    uint32_t first = *seen + 1;
    if (count - *seen > kSlots) {
        if (lost) *lost = count - *seen - kSlots;
        first = count - kSlots + 1;
    }
    // Counted, not compared with count: a count of 2^32 - 1 must not wrap.
    for (uint32_t n = count - first + 1, s = first; n > 0; --n, ++s) {
        const uint8_t* slot = area + 4 + ((s - 1) % kSlots) * kSlotSize;
        if (win::GetU32(slot) != s) continue;  // a slot written over since
        Entry e;
        e.seq = s;
        e.kind = win::GetU32(slot + 4);
        const char* text = reinterpret_cast<const char*>(slot + 8);
        e.text.assign(text, strnlen(text, kTextMax));
        out.push_back(e);
    }
    *seen = count;
    return out;
}

} // namespace devinput
