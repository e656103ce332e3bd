// The dispatch release read back for the viewer, under libFuzzer: the input
// is the release file. The shown text stays within its bound with every NUL
// shown as a blank, and the flight line's ends are ended texts.
#include <cstdint>
#include <cstring>

#include "legacy/admin/dispatchpage.h"
#include "tests/engine/legacy/fuzz/legacy_fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace legacy;
    legacyfuzz::Fresh();
    std::filesystem::create_directories(legacyfuzz::Product() / "Data/Manifests");
    legacyfuzz::Write("Data/Manifests/FUZZ_release_7.txt", data, size);
    FUZZ_CHECK(LoadRelease("FUZZ", 7, 0) == 1);
    const size_t shown = size < static_cast<size_t>(ReleaseViewMax) ? size : static_cast<size_t>(ReleaseViewMax);
    FUZZ_CHECK(std::strlen(DispatchRun.ReleaseText) == shown);
    for (size_t i = 0; i < shown; ++i)
        FUZZ_CHECK(DispatchRun.ReleaseText[i] == (data[i] == 0 ? ' ' : static_cast<char>(data[i])));
    FUZZ_CHECK(legacyfuzz::Terminated(DispatchRun.ReleaseFrom, sizeof DispatchRun.ReleaseFrom));
    FUZZ_CHECK(legacyfuzz::Terminated(DispatchRun.ReleaseTo, sizeof DispatchRun.ReleaseTo));
    FUZZ_CHECK(std::strlen(DispatchRun.ReleaseFrom) <= 4);
    return 0;
}
