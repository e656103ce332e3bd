#pragma once
// The one random source, with rand()'s contract: values 0..32767, seedable.
// Tests can script the exact sequence the next calls return.
#include <vector>

namespace win {

constexpr int RAND_MAX_VALUE = 32767;
int Rand();                               // next value, 0..32767
void Srand(unsigned seed);                // the seed is 1 until this is called
// Scripted values are returned first, in order, each kept to 0..32767; they
// stand in for draws without moving the seeded sequence, which carries on
// where it was once the script is used up. Srand does not clear a script.
void ScriptRand(const std::vector<int>& values); // appended to what is left
void ClearRandScript();

} // namespace win
