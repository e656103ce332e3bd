/*
 * Returns queued script values first and otherwise steps a 32-bit linear congruential generator,
 * with the queue and the seed shared through one static.
 */
#include "platform/win/random.h"

#include <cstdint>
#include <deque>

namespace win {
namespace {

struct RandomState {
    uint32_t seed = 1;
    std::deque<int> script;
};

RandomState& State()
{
    static RandomState r;
    return r;
}

} // namespace

int Rand()
{
    RandomState& r = State();
    if (!r.script.empty()) {
        int v = r.script.front();
        r.script.pop_front();
        return v < 0 ? 0 : (v > RAND_MAX_VALUE ? RAND_MAX_VALUE : v);
    }
    // The C runtime's generator the engine's draws were tuned against.
    r.seed = r.seed * 214013u + 2531011u;
    // Only bits 16 to 30 are returned: from seed 1 the state becomes 2745024, which gives 41.
    return int((r.seed >> 16) & 0x7FFF);
}

void Srand(unsigned seed) { State().seed = seed; }

void ScriptRand(const std::vector<int>& values)
{
    RandomState& r = State();
    r.script.insert(r.script.end(), values.begin(), values.end());
}

void ClearRandScript() { State().script.clear(); }

} // namespace win
