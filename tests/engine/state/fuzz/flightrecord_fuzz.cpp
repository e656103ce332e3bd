// One logbook record: decoding then encoding gives the same bytes.
#include <cstring>

#include "engine/state/flightrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size != FlightRecordSize) return 0;
    FlightRecord r;
    DecodeFlightRecord(data, r);
    uint8_t out[FlightRecordSize];
    EncodeFlightRecord(r, out);
    if (std::memcmp(out, data, FlightRecordSize) != 0) __builtin_trap();
    return 0;
}
