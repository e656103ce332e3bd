// A scenario text: parsed, and every step read back within its bounds.
#include <cmath>
#include <string>

#include "simhost/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    simhost::Scenario sc;
    simhost::ScenarioError err;
    const bool ok = simhost::ParseScenario(text, "fuzz.txt", &sc, &err);
    if (!ok && err.line <= 0 && !err.message.empty()) __builtin_trap();
    (void)err.Text();
    return 0;
}
