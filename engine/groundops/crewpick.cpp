// The built-in crew packs an airline without a preferred pack gets.
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/voicepacks.h"
#include "engine/state/airline.h"

namespace {

// BuiltInPack hands these out by index 0 to 2, and Pick chooses among the same three, so each list
// must keep three names.
const char* const BuiltInFo[3] = {"ALEX", "SAM", "JORDAN"};
const char* const BuiltInFa[3] = {"MARIE", "TOM", "LENA"};

void Pick(char* dest, int size, const char* const* names) {
    const int r = Random(3);
    // Just 1 and 2 are taken as they come; anything else Random returns becomes 0, so the index
    // stays inside the list.
    scpy(dest, size, names[r == 1 ? 1 : r == 2 ? 2 : 0]);
}

}  // namespace

const char* BuiltInPack(const char* role, int index) {
    if (index < 0 || index > 2 || !role) return nullptr;
    if (std::strcmp(role, "FO") == 0) return BuiltInFo[index];
    if (std::strcmp(role, "FA") == 0) return BuiltInFa[index];
    return nullptr;
}

void PickRandomFO() { Pick(Airline.PreferredFo, sizeof Airline.PreferredFo, BuiltInFo); }
void PickRandomFA() { Pick(Airline.PreferredFa, sizeof Airline.PreferredFa, BuiltInFa); }

// pick must write into the buffer passed as pack, as PickRandomFO does for Airline.PreferredFo;
// the second test below reads what it left there.
void LoadCrewPack(const char* role, char* pack, void (*pick)(), int (*load)(const char*)) {
    if (!pack[0]) {
        pick();
        LogF("Random %s selected: %s", role, pack);
    }
    if (pack[0]) {
        load(pack);
        LogF("%s Loaded: %s", role, pack);
    } else {
        LogF("No valid %s was specified or selected.", role);
    }
}
