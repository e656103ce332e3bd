// The transition altitude table under libFuzzer: the first line of the
// input is the airport code, the rest Config/Transitions.cfg. The file is
// there, so the answer is never -1 unless a rule says so; a code always
// matches itself and the all-wildcard pattern of its length.
#include <cstdint>
#include <cstring>
#include <string>

#include "legacy_fuzz_env.h"
#include "legacy/common/transitions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace legacy;
    legacyfuzz::Fresh();
    const char* text = reinterpret_cast<const char*>(data);
    const void* nl = std::memchr(text, '\n', size);
    const size_t codeLength = nl ? static_cast<size_t>(static_cast<const char*>(nl) - text) : size;
    std::string code(text, codeLength);
    code = code.c_str();   // up to an embedded NUL
    const size_t rest = nl ? size - codeLength - 1 : 0;
    legacyfuzz::Write("Config/Transitions.cfg", data + (size - rest), rest);

    const int altitude = LoadTransitions(code.c_str());
    (void)altitude;
    LoadTransitions("EDDF");
    LoadTransitions("");
    if (!code.empty()) {
        FUZZ_CHECK(MatchPattern(code.c_str(), code.c_str()) == 1);
        FUZZ_CHECK(MatchPattern(code.c_str(), std::string(code.size(), '?').c_str()) == 1);
        FUZZ_CHECK(MatchPattern(code.c_str(), (code + "?").c_str()) == -1);
    }
    return 0;
}
