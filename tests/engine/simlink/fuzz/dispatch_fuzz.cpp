// libFuzzer entry for the messages the engine takes from the simulator
// (SimConnectDispatch): the input is a run of messages, each a 16-bit
// little-endian length and that many bytes; each is handed over in a heap
// buffer of exactly its length, so a handler that reads past the message's
// end is caught. The message's own size field is whatever the input says.
#include <memory>

#include "engine/simlink/connect.h"
#include "engine/state/simlink.h"
#include "engine/state/weather.h"
#include "tests/engine/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::Fresh();
    ResetWeatherState();
    size_t at = 0;
    // A bound on the messages of one input keeps each run short.
    for (int n = 0; n < 64 && at + 2 <= size; ++n) {
        size_t length = data[at] | static_cast<size_t>(data[at + 1]) << 8;
        at += 2;
        if (length > size - at) length = size - at;
        std::unique_ptr<uint8_t[]> message(new uint8_t[length == 0 ? 1 : length]);
        if (length) std::memcpy(message.get(), data + at, length);
        at += length;
        SimConnectDispatch(reinterpret_cast<const sim::Recv*>(message.get()), static_cast<uint32_t>(length), nullptr);
        FUZZ_CHECK(fuzzenv::Ends(Weather.CurrentMetar, sizeof Weather.CurrentMetar));
        FUZZ_CHECK(fuzzenv::Ends(SimLink.AirPath, sizeof SimLink.AirPath));
        FUZZ_CHECK(SimLink.Draining == 0);
    }
    return 0;
}
