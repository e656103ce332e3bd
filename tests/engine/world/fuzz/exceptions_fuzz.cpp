// exceptions.cfg over two loaded airport rows.
#include "engine/world/exceptions.h"
#include "world_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    worldfuzz::Fresh();
    fuzzenv::Write("SIM/Skyhollow/Config/exceptions.cfg", data, size);
    LoadExceptions();
    FUZZ_CHECK(GetExceptionCount() >= 0 && GetExceptionCount() <= ExceptionMax);
    FindIcaoException("KTST");
    // Runs after the load, so the rows Fresh added must still hold finite positions and terminated
    // codes once the file was applied.
    worldfuzz::CheckAirportRows();
    return 0;
}
