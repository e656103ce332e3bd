// The VA's replies: the login's units and welcome lines, and a flight
// post's answer and verdict, read from any bytes; the form encoding of the
// same bytes.
#include <string>
#include <vector>

#include "engine/admin/vaexport.h"
#include "tests/engine/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    VaUnits units;
    std::vector<std::string> lines;
    const int login = ParseVaLogin(reply.c_str(), &units, &lines);
    FUZZ_CHECK(login >= VaLoginRefused && login <= VaLoginAccepted);
    if (login != VaLoginAccepted) FUZZ_CHECK(lines.empty());
    for (const std::string& l : lines) {
        FUZZ_CHECK(l.size() <= 3071);
        FUZZ_CHECK(l.find('\n') == std::string::npos && l.find('\r') == std::string::npos);
    }
    for (size_t cap : {size_t(1), size_t(9), size_t(3072)}) {
        std::string answer(cap + 8, '\x7f');
        const int verdict = ParseVaAnswer(reply.c_str(), answer.data(), cap);
        FUZZ_CHECK(verdict >= VaAnswerRefused && verdict <= VaAnswerAlreadyPresent);
        FUZZ_CHECK(fuzzenv::Ends(answer.data(), cap));
        for (size_t i = cap; i < answer.size(); ++i) FUZZ_CHECK(answer[i] == '\x7f');
        if (verdict != VaAnswerRefused) FUZZ_CHECK(reply.find("#Answer#") != std::string::npos);
    }
    std::string encoded;
    VaEncode(reply.c_str(), &encoded);
    for (char ch : encoded) FUZZ_CHECK(ch != '&' && ch != '=' && ch != ' ' && static_cast<unsigned char>(ch) > ' ');
    return 0;
}
