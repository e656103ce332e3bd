#pragma once
// Scripted draws for the older Administrator's tests: Random answers the
// queued values in turn, then 0 (what the shared stand-in answers).
#include <initializer_list>

namespace admindraws {

void Queue(std::initializer_list<int> values);
void Clear();

} // namespace admindraws
