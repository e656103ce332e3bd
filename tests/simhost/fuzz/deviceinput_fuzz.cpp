// libFuzzer entry for the device-input ring a device program reads from the
// simulator (built with clang only): the first 4 bytes are the reader's last
// seen step, the rest the area as it arrived.
#include <cassert>
#include <cstring>

#include "simhost/deviceinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    uint32_t seen = win::GetU32(data);
    const uint32_t before = seen;
    uint32_t lost = 0;
    const auto steps = devinput::Take(data + 4, static_cast<uint32_t>(size - 4), &seen, &lost);
    assert(seen >= before);
    assert(steps.size() <= devinput::kSlots);
    uint32_t last = before;
    for (const devinput::Entry& e : steps) {
        assert(e.seq > last && e.seq <= seen);
        assert(e.text.size() <= devinput::kTextMax);
        assert(std::memchr(e.text.data(), 0, e.text.size()) == nullptr);
        last = e.seq;
    }
    return 0;
}
