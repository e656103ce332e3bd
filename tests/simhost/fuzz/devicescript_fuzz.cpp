// A device script run against the gauge: parsed, and every step it keeps
// within the bounds the runner relies on.
#include <string>
#include <vector>

#include "simhost/deviceinput.h"
#include "simhost/devicescript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input has no terminating zero, so the size bounds the copy and zero bytes inside it
    // reach the parser.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<simhost::DeviceScriptStep> steps;
    std::string error;
    const bool ok = simhost::ParseDeviceScript(text, &steps, &error);
    // A refused script must name its line and leave no steps. The trap, unlike assert, also fires
    // under NDEBUG.
    if (!ok && (error.rfind("line ", 0) != 0 || !steps.empty())) __builtin_trap();
    int last = 0;
    for (const simhost::DeviceScriptStep& s : steps) {
        // Cycles may repeat but not go back: 5, 5, 9 passes, 5, 4 traps, as does a negative first
        // one.
        if (s.cycle < last || s.cycle > 100000000) __builtin_trap();
        last = s.cycle;
        if (s.command == "KEY") {
            for (const std::string& k : s.args)
                if (devinput::GaugeZoneOfLabel(k) <= 0 && devinput::CommZoneOfLabel(k) <= 0) __builtin_trap();
        } else if (s.command == "FRAME") {
            // The empty test comes first because args[0] needs an element.
            if (s.args.empty() || !simhost::IsFrameName(s.args[0]) || s.args[0].find('/') != std::string::npos)
                __builtin_trap();
        } else if (s.command != "TYPE" || s.args.size() != 1) {
            __builtin_trap();
        }
    }
    return 0;
}
