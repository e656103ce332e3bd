#pragma once
// The one random source, with rand()'s contract: values 0..32767, seedable.
// Tests can script the exact sequence the next calls return.
#include <vector>

namespace win {

constexpr int RAND_MAX_VALUE = 32767;
int Rand();                               // next value, 0..32767
void Srand(unsigned seed);
void ScriptRand(const std::vector<int>& values); // returned first, in order
void ClearRandScript();

} // namespace win
