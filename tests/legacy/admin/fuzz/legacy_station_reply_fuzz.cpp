// A weather service's reply as the download cuts it: the first byte picks
// the service and kind, the rest is the reply. Every text stays inside the
// reply and out, is terminated and holds no control character; the winds
// product keeps its line feeds and nothing else below a blank.
#include <string>

#include "legacy/admin/weatherdownload.h"
#include "tests/legacy/admin/fuzz/admin_fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int pick = size > 0 ? data[0] & 3 : 0;
    const std::string reply(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
    const int service = pick < 2 ? 1 : 2;
    const char* kind = pick % 2 ? "taf" : "metar";
    for (const size_t cap : {size_t(1), size_t(16), size_t(legacy::StationTextSize)}) {
        static char out[legacy::StationTextSize];
        const int n = legacy::StationReplyText(service, kind, "KBDL", reply.c_str(), out, cap);
        FUZZ_CHECK(n >= 0 && static_cast<size_t>(n) < cap);
        FUZZ_CHECK(std::strlen(out) == static_cast<size_t>(n));
        FUZZ_CHECK(static_cast<size_t>(n) <= reply.size());
        for (int i = 0; i < n; ++i) FUZZ_CHECK(static_cast<unsigned char>(out[i]) >= ' ');
    }
    static char winds[legacy::WindsTextSize];
    const int w = legacy::WindsReplyText(reply.c_str(), winds, sizeof winds);
    FUZZ_CHECK(w >= 0 && std::strlen(winds) == static_cast<size_t>(w) && static_cast<size_t>(w) <= reply.size());
    for (int i = 0; i < w; ++i) FUZZ_CHECK(static_cast<unsigned char>(winds[i]) >= ' ' || winds[i] == '\n');
    return 0;
}
