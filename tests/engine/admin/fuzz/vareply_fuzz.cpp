// The VA's replies: the login's units and welcome lines, and a flight
// post's answer and verdict, read from any bytes; the field encoding of
// the same bytes.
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
    // Field texts go as they are but for what would end a field or start an
    // escape: no "&" or "=" is left, each "%" starts one of the three
    // escapes, and undoing them gives the text back.
    std::string encoded;
    VaEncode(reply.c_str(), &encoded);
    std::string decoded;
    for (size_t i = 0; i < encoded.size(); ++i) {
        const char ch = encoded[i];
        FUZZ_CHECK(ch != '&' && ch != '=');
        if (ch != '%') {
            decoded.push_back(ch);
            continue;
        }
        const std::string escape = encoded.substr(i, 3);
        FUZZ_CHECK(escape == "%26" || escape == "%3D" || escape == "%25");
        decoded.push_back(escape == "%26" ? '&' : escape == "%3D" ? '=' : '%');
        i += 2;
    }
    FUZZ_CHECK(decoded == reply.substr(0, reply.find('\0')));
    return 0;
}
