// The web weather services' replies: the aviation service's and the
// flight-planning site's readers, METAR and TAF, picked by the first byte
// ('0' to '3'); the station is the next four bytes when they make one.
#include <cctype>

#include "engine/admin/weatherfetch.h"
#include "tests/engine/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzenv::Split in = fuzzenv::Choose(data, size, 4);
    std::string station = "KSEA";
    std::string reply(reinterpret_cast<const char*>(in.data), in.size);
    if (reply.size() >= 5 && reply[4] == '|') {
        station = reply.substr(0, 4);
        reply.erase(0, 5);
        if (!StationCodeValid(station.c_str())) station = "KSEA";
    }
    for (char& c : reply) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const char* kind = in.choice % 2 == 0 ? "metar" : "taf";
    for (size_t cap : {size_t(1), size_t(7), size_t(StationWeatherSize - 1)}) {
        std::string out(cap + 8, '\x7f');
        const int n = in.choice < 2 ? ServiceReplyText(kind, station.c_str(), reply.c_str(), out.data(), cap)
                                    : SiteReplyText(kind, station.c_str(), reply.c_str(), out.data(), cap);
        FUZZ_CHECK(fuzzenv::Ends(out.data(), cap));
        FUZZ_CHECK(n >= 0 && static_cast<size_t>(n) == std::strlen(out.data()) && static_cast<size_t>(n) < cap);
        for (size_t i = cap; i < out.size(); ++i) FUZZ_CHECK(out[i] == '\x7f');
        for (int i = 0; i < n; ++i) FUZZ_CHECK(static_cast<unsigned char>(out[i]) >= ' ');
        if (n > 0 && in.choice != 3) FUZZ_CHECK(std::strstr(out.data(), station.c_str()) == out.data() || cap < 8);
    }
    return 0;
}
