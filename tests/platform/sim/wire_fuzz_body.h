#pragma once
// The socket stream a client reads, under arbitrary bytes: whole records are
// noted, deltas rebuilt against what was noted (a bad one is refused, never
// read past), calls decoded. Every whole record also makes the trip through
// the host's encoder and must come back byte for byte.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/sim/wire.h"

inline void WireFuzzCheck(bool ok) {
    if (!ok) __builtin_trap();
}

inline int WireFuzzOne(const uint8_t* data, size_t size) {
    using namespace sim::wire;
    RecordCache received, hostSent, clientSeen;
    std::vector<uint8_t> rebuilt, framed;
    size_t pos = 0;
    while (size - pos >= 8) {
        uint32_t len, type;
        std::memcpy(&len, data + pos, 4);
        std::memcpy(&type, data + pos + 4, 4);
        if (len < 4 || len - 4 > size - pos - 8) break;
        const uint8_t* p = data + pos + 8;
        const size_t n = len - 4;
        pos += 8 + n;
        if (type % 4 == 0) {
            NoteRecord(&received, p, n);
            // Host to client and back.
            framed.clear();
            AppendRecord(&framed, &hostSent, p, n);
            WireFuzzCheck(framed.size() >= 8);
            uint32_t flen, ftype;
            std::memcpy(&flen, framed.data(), 4);
            std::memcpy(&ftype, framed.data() + 4, 4);
            WireFuzzCheck(flen + 4 == framed.size());
            if (ftype == kHostRecordDelta) {
                WireFuzzCheck(ApplyRecordDelta(&clientSeen, framed.data() + 8, flen - 4, &rebuilt));
            } else {
                WireFuzzCheck(ftype == kHostRecord);
                rebuilt.assign(framed.begin() + 8, framed.end());
                NoteRecord(&clientSeen, rebuilt.data(), rebuilt.size());
            }
            WireFuzzCheck(rebuilt.size() == n && (n == 0 || std::memcmp(rebuilt.data(), p, n) == 0));
        } else if (type % 4 == 1) {
            if (ApplyRecordDelta(&received, p, n, &rebuilt)) {
                RecordKey k;
                WireFuzzCheck(RecordKeyOf(rebuilt.data(), rebuilt.size(), &k));
            }
        } else {
            Call c;
            DecodeCall(p, n, &c);
        }
    }
    return 0;
}
