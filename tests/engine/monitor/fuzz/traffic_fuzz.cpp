// The FSUIPC traffic block as the traffic watch reads it: any bytes, any
// length. Every slot handed out lies in the block, has an id and a place.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/fuzz_env.h"
#include "engine/monitor/traffic.h"
#include "engine/state/parking.h"
#include "engine/state/watch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static unsigned char table[FsuipcTrafficSize];
    const size_t n = size < sizeof table ? size : sizeof table;
    std::memset(table, 0, sizeof table);
    std::memcpy(table, data, n);
    // Short blocks too: the size the caller gives bounds the slots.
    const int given = static_cast<int>(n);
    TrafficSlotView v[TrafficSlotMax];
    const int count = DecodeTrafficSlots(table, given, v, TrafficSlotMax);
    FUZZ_CHECK(count >= 0 && count <= TrafficSlotMax);
    for (int i = 0; i < count; ++i) {
        FUZZ_CHECK(v[i].Id != 0);
        FUZZ_CHECK(FsuipcTrafficFirstSlot + (v[i].Slot + 1) * FsuipcTrafficSlotSize <= given);
        FUZZ_CHECK(std::isfinite(v[i].Latitude) && std::isfinite(v[i].Longitude));
        FUZZ_CHECK(v[i].Heading >= 0 && v[i].Heading < 360);
    }
    return 0;
}
