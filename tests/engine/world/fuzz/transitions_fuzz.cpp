// Transitions.cfg: the transition altitude and level texts.
#include "engine/world/exceptions.h"
#include "world_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    worldfuzz::Fresh();
    fuzzenv::Write("SIM/Skyhollow/Config/Transitions.cfg", data, size);
    LoadTransitions("KTST");
    // EGLL is in no row that Fresh adds. Its load comes last, so the KTST text below is asked for
    // after another airport's load.
    LoadTransitions("EGLL");
    char text[16];
    GetTransitionLevel("KTST", text, sizeof text);
    FUZZ_CHECK(std::strlen(text) < sizeof text);
    return 0;
}
