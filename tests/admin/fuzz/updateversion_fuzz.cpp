// The update server's answer naming the newest release: whatever it sends,
// a version read is three numbers of at most three digits, and reading it
// again from its own text gives the same numbers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/admin/update.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int v[3] = {-1, -1, -1};
    if (!ParseVersionText(reinterpret_cast<const char*>(data), size, v)) {
        FUZZ_CHECK(v[0] == -1 && v[1] == -1 && v[2] == -1);
        return 0;
    }
    for (int n : v) FUZZ_CHECK(n >= 0 && n <= 999);
    char text[32];
    const int len = std::snprintf(text, sizeof text, "%d.%d.%d", v[0], v[1], v[2]);
    int again[3];
    FUZZ_CHECK(ParseVersionText(text, static_cast<size_t>(len), again) == 1);
    FUZZ_CHECK(again[0] == v[0] && again[1] == v[1] && again[2] == v[2]);
    return 0;
}
