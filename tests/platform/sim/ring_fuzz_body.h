#pragma once
// The shared rings under a peer that writes anything into the area: its
// counters and bytes come from the input. Whatever they say, a read takes
// at most one ring's worth from inside the area, a write never claims room
// that is not there, and counters that make no sense are refused.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/sim/ring.h"

inline void RingFuzzCheck(bool ok) {
    if (!ok) __builtin_trap();
}

inline int RingFuzzOne(const uint8_t* data, size_t size) {
    using namespace sim::ring;
    static std::unique_ptr<Area> area(new Area());
    Area& a = *area;
    auto take64 = [&](size_t* pos) {
        uint64_t v = 0;
        if (size - *pos >= 8) {
            std::memcpy(&v, data + *pos, 8);
            *pos += 8;
        } else {
            *pos = size;
        }
        return v;
    };
    size_t pos = 0;
    End r = ReaderOf(&a.toHost, a.hostBytes);
    End w = WriterOf(&a.toClient, a.clientBytes);
    r.count = take64(&pos);
    w.count = take64(&pos);
    std::vector<uint8_t> out;
    while (pos < size) {
        const uint8_t op = data[pos++];
        // The peer's counters.
        a.toHost.head.store(op & 1 ? take64(&pos) : r.count + (op >> 1) * 4099u);
        a.toClient.tail.store(op & 2 ? take64(&pos) : w.count - (op >> 2) * 8191u);
        const size_t chunk = std::min<size_t>(size - pos, op);
        std::memcpy(a.hostBytes + (r.count & (kRingBytes - 1)) % (kRingBytes - chunk + 1), data + pos, chunk);
        const uint64_t before = r.count;
        out.clear();
        const long got = Get(&r, &out);
        RingFuzzCheck(got == -1 ? r.count == before && out.empty()
                                : got >= 0 && static_cast<size_t>(got) <= kRingBytes && out.size() == size_t(got) &&
                                      r.count == before + uint64_t(got) && (got == 0 || a.toHost.tail.load() == r.count));
        const uint64_t wBefore = w.count;
        const uint64_t used = w.count - a.toClient.tail.load();
        const long put = Put(&w, data + pos, chunk);
        RingFuzzCheck(put == -1 ? used > kRingBytes && w.count == wBefore
                                : static_cast<size_t>(put) <= chunk && used + uint64_t(put) <= kRingBytes &&
                                      w.count == wBefore + uint64_t(put));
        pos += chunk;
    }
    return 0;
}
