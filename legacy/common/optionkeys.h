#pragma once
// Shared by the options file and the profile, which accepts the same keys.

namespace legacy {

// When key is one of the options keys (for the profile, one of those it
// shares): steps over the separator, reads and stores its value and returns
// 1; else 0. The options file logs each value, the profile does not.
int ReadOptionKey(const char* key, int fromProfile);

} // namespace legacy
