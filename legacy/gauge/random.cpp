// The older gauge's one random generator.
#include <cstdlib>

#include "legacy/gauge/shell.h"

namespace legacy {

namespace {
// Reduces std::rand, or a replacement source, to 0 through the magnitude of n less one; long long
// lets the lowest int be negated.
int (*RandomSource)() = nullptr;
}

int Random(int n) {
    if (n == 0) return 0;
    const long long r = RandomSource ? RandomSource() : std::rand();
    const long long m = n < 0 ? -static_cast<long long>(n) : n;
    return static_cast<int>((r < 0 ? -r : r) % m);
}

void SeedRandom(unsigned seed) { std::srand(seed); }

void SetRandomSource(int (*source)()) { RandomSource = source; }

} // namespace legacy
