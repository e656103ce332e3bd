#pragma once
// What must hold for any save body the restore is given: the check never
// reads past the end, and a body it accepts is stored and written back with
// the same number of fields. Shared by the libFuzzer entry and the gtest
// that runs it in every build.
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "engine/persistence/savestream.h"
#include "engine/persistence/savetable.h"

namespace restorecheck {

class CountingSink : public SaveSink {
public:
    bool Put(const uint8_t*, size_t n) override {
        bytes += n;
        return true;
    }
    size_t bytes = 0;
};

// 0 refused, 1 accepted; aborts when a property fails.
inline int CheckSaveBody(const uint8_t* data, size_t size) {
    const SaveReadResult checked = ReadSaveBody(data, size, 0, SaveLastBodyRow, false, 0, nullptr);
    assert(checked.end <= static_cast<long>(size));
    if (checked.end < 0) {
        assert(checked.fault != nullptr);
        return 0;
    }
    const SaveReadResult stored = ReadSaveBody(data, size, 0, SaveLastBodyRow, true, checked.leg, nullptr);
    assert(stored.end == checked.end && stored.fields == checked.fields);
    CountingSink sink;
    int fields = 0;
    const bool written = WriteSaveBody(sink, &fields, nullptr, nullptr);
    assert(written && fields == checked.fields);
    (void)written;
    return 1;
}

} // namespace restorecheck
