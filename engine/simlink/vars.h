#pragma once
// Variable readers: A:, E:, P: and L: variables named by their calculator
// text ("(A:PLANE LATITUDE,degrees)"). Every output may be null; the value
// text needs room for 256 characters. The device program answers A:, E:
// and P: from the state block and L: from the module's replies; the gauge
// builds link their own definitions.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/state/simlink.h"
#include "platform/win/byteorder.h"
#include "platform/win/saturate.h"

void GetAVar(const char* text, double* number, int* integer, char* valueText);
void GetEVar(const char* text, double* number, int* integer, char* valueText);
void GetPVar(const char* text, double* number, int* integer, char* valueText);
void GetLVar(const char* text, double* number, int* integer, char* valueText);

// The same readers for a text that never changes at its address (a string
// literal, or a table of them): what the text names is worked out at its
// first read and kept by the address alone, so steps that read the same
// texts every cycle skip the name work. Answers, logs and registrations
// are those of the readers above. Never pass a buffer whose text changes.
void GetFixedAVar(const char* text, double* number, int* integer, char* valueText);
void GetFixedEVar(const char* text, double* number, int* integer, char* valueText);
void GetFixedPVar(const char* text, double* number, int* integer, char* valueText);
void GetFixedLVar(const char* text, double* number, int* integer, char* valueText);

// A fixed A: text kept by the step that reads it every cycle, for its
// number: once its first read has found where the number lies, a read is a
// look there (the reads of one cycle run to a few dozen such texts). Answers,
// logs and registrations are GetFixedAVar's.
struct FixedAText {
    const char* Text;
    const uint8_t* Value = nullptr;      // the number's place, once known
    const uint8_t* OnGround = nullptr;   // the block's on-ground flag beside it
    bool Placed = false;                 // a read has looked for the place
};
// The same for a fixed L: text: its key, and the table row it was found at.
struct FixedLText {
    const char* Text;
    const char* Key = nullptr;   // the registration key, once known
    int Length = 0;              // the key's length
    int Row = -1;                // the table row it was last found at
};

// The reads for which a kept place does not answer: the first one, and any
// whose text names nothing the device program keeps (every read, in a build
// whose readers ask the simulator); they keep what they find.
void ReadFixedAPlace(FixedAText& a, double* number, int* integer);
void ReadFixedLPlace(FixedLText& l, double* number, int* integer);

namespace fixedread {
// A: values read 0 while the on-ground flag is neither 0 nor 1.
inline bool Plausible(const FixedAText& a) {
    const double g = win::GetF64(a.OnGround);
    return g == 0.0 || g == 1.0;
}
// Values above the 32-bit range saturate one below its top, as GetAVar's.
inline int AInteger(double v) { return v > 2147483646.0 ? 2147483646 : SaturateInt(v); }
// The first n bytes of a and b are the same: compared a word at a time, the
// last word the one ending at n (over bytes already compared when n is no
// multiple of 8), so nothing past n is read.
inline bool SameBytes(const char* a, const char* b, int n) {
    auto same = [a, b](int at) {
        uint64_t x, y;
        std::memcpy(&x, a + at, 8);
        std::memcpy(&y, b + at, 8);
        return x == y;
    };
    if (n < 8) {
        for (int i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    for (int i = 0; i + 8 < n; i += 8)
        if (!same(i)) return false;
    return same(n - 8);
}
// The kept row still holds the key and its end, so it is the row a search
// would find (names are unique in the table).
inline bool RowHolds(const FixedLText& l) {
    const int row = l.Row;
    return row >= 0 && row < LvarTable.Count && SameBytes(LvarTable.Names[row], l.Key, l.Length + 1);
}
inline double LValue(int row) {
    return ModuleLink.Arrived && ModuleLink.PollReplies > 0 ? ModuleLink.Values[LvarTable.ValueSlot[row]] : 0.0;
}
} // namespace fixedread

inline double ReadFixedA(FixedAText& a) {
    if (a.Value) [[likely]]
        return fixedread::Plausible(a) ? win::GetF64(a.Value) : 0.0;
    double v = 0.0;
    ReadFixedAPlace(a, &v, nullptr);
    return v;
}
inline int ReadFixedAInt(FixedAText& a) {
    if (a.Value) [[likely]]
        return fixedread::Plausible(a) ? fixedread::AInteger(win::GetF64(a.Value)) : 0;
    int v = 0;
    ReadFixedAPlace(a, nullptr, &v);
    return v;
}
inline double ReadFixedL(FixedLText& l) {
    if (l.Key && fixedread::RowHolds(l)) [[likely]]
        return fixedread::LValue(l.Row);
    double v = 0.0;
    ReadFixedLPlace(l, &v, nullptr);
    return v;
}
inline int ReadFixedLInt(FixedLText& l) {
    if (l.Key && fixedread::RowHolds(l)) [[likely]]
        return SaturateInt(fixedread::LValue(l.Row));
    int v = 0;
    ReadFixedLPlace(l, nullptr, &v);
    return v;
}

// A text written at its read, with a kept place of its own for each text:
// ReadFixedA(FixedA<"(A:PLANE ALTITUDE,feet)">).
template <std::size_t N>
struct FixedName {
    char Text[N];
    consteval FixedName(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) Text[i] = s[i];
    }
};
// Each file keeps its own: a shared object of vague linkage would be one for
// the whole process, a module and a gauge loaded together reading through
// each other's places.
namespace {
template <FixedName Name>
FixedAText FixedA{Name.Text};
template <FixedName Name>
FixedLText FixedL{Name.Text};
} // namespace

// "(A:PAYLOAD STATION WEIGHT:n,pounds)" for station n of 1..PayloadStationMax,
// a fixed text for the readers above; null for any other n.
const char* PayloadWeightText(int station);

// Writes a number into the state block copy as if the simulator had sent
// it, by the datum's calculator text (A:, E: or P:; the unit is ignored).
// For tests that need the simulator's values without a simulator.
void SetStandInVar(const char* text, double value);
// The same, found once: the datum's place in the state block copy for a
// calculator text (-1 when no datum has that name), and a write there.
int StandInSlot(const char* text);
void SetStandInSlot(int slot, double value);
// Zeroes the state block copy.
void ClearStandInVars();
