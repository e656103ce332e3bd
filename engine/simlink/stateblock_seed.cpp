// Seeds the state block copy by calculator text, as if the simulator had
// sent the values (tests, and runs without a simulator).
#include <cctype>
#include <cstring>

#include "engine/simlink/simdata.h"
#include "engine/simlink/vars.h"

namespace {

bool SameName(const char* a, const char* b) {
    // Compares without regard to case and stops at the end of the shorter name.
    for (; *a && *b; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
    // True only when both names ended together, so a name that is merely the start of another does
    // not match.
    return *a == *b;
}

} // namespace

// "(A:PLANE ALTITUDE,feet)" gives kind 'A' and name "PLANE ALTITUDE". An A: text doesn't reach the
// text datums, whose kind is 'T'.
int StandInSlot(const char* text) {
    if (!text || text[0] != '(' || !text[1] || text[2] != ':') return -1;
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
    char name[256];
    size_t n = 0;
    for (const char* p = text + 3; *p && *p != ',' && *p != ')' && n < sizeof name - 1; ++p) name[n++] = *p;
    name[n] = '\0';
    for (int i = 0; i < SimStateDatumCount; ++i) {
        const SimDatum& d = StateDatums[i];
        if (d.Kind == kind && SameName(name, d.Name)) return StateDatumOffset(i);
    }
    return -1;
}

void SetStandInSlot(int slot, double value) {
    // The -1 of an unknown name is dropped here, so nothing is written before the block.
    if (slot >= 0) WriteF64(StateBlock.Bytes, slot, value);
}

void SetStandInVar(const char* text, double value) { SetStandInSlot(StandInSlot(text), value); }

void ClearStandInVars() { std::memset(&StateBlock, 0, sizeof StateBlock); }
