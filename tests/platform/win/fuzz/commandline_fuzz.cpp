// A command line split by the Windows rules: the parts, quoted again and
// split again, come back unchanged, and a program name holds no quote.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/process.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));   // a command line is a C string

    const std::vector<std::string> args = win::SplitCommandLine(text, false);
    std::string again;
    for (const std::string& a : args) {
        if (a.size() > text.size()) __builtin_trap();
        again += win::QuoteArgument(a);
        again += ' ';
    }
    if (win::SplitCommandLine(again, false) != args) __builtin_trap();

    const std::vector<std::string> withProgram = win::SplitCommandLine(text, true);
    if (!withProgram.empty() && withProgram[0].find('"') != std::string::npos) __builtin_trap();
    return 0;
}
