// The older gauge's readers of simulator replies: the first byte chooses
// the FSUIPC traffic table ('0') or a SimConnect record ('1'); the rest is
// the reply as it would arrive.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "legacy/gauge/monitor.h"
#include "legacy/gauge/simlink.h"

#define FUZZ_CHECK(c) \
    do {              \
        if (!(c)) std::abort(); \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t which = data[0];
    std::vector<uint8_t> body(data + 1, data + size);
    if (which == '0') {
        if (body.size() > 4096) body.resize(4096);
        legacy::TrafficEntry out[legacy::TrafficHoldMarks];
        const int n = legacy::ParseTrafficTable(body.data(), static_cast<int>(body.size()), out,
                                                legacy::TrafficHoldMarks);
        FUZZ_CHECK(n >= 0 && n <= legacy::TrafficHoldMarks);
        FUZZ_CHECK(body.size() < 8 || 8 + static_cast<size_t>(n) * 40 <= body.size());
    } else {
        // The dispatch hands a record and its length; the record's own
        // size field is whatever the bytes say.
        legacy::ResetLink();
        body.resize(body.size() + 8, 0);   // aligned room the reader must not rely on
        legacy::SimConnectReceive(reinterpret_cast<const sim::Recv*>(body.data()),
                                  static_cast<uint32_t>(body.size() - 8), nullptr);
        FUZZ_CHECK(std::strlen(legacy::Link.AirFile) < sizeof legacy::Link.AirFile);
        FUZZ_CHECK(std::strlen(legacy::Link.ObservedMetar) < sizeof legacy::Link.ObservedMetar);
    }
    return 0;
}
