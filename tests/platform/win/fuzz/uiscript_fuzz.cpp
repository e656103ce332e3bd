// libFuzzer entry for the dialog script's reader and runner (clang only;
// UiFuzzSeeds runs the same body over the seeds in every build).
#include "ui_fuzz_body.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return uifuzz::UiScriptFuzzOne(data, size); }
