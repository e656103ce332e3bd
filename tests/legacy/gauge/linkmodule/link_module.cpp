// A stand-in in-simulator module for the older gauge's binding: CheckLink
// answers the number a test sets, and GetSwitches counts its calls and
// writes every one of its six words.
#include <cstdint>

namespace {
int32_t Answer = 8;
int Calls = 0;
}

extern "C" {
__attribute__((visibility("default"))) void SetLinkAnswer(int32_t n) { Answer = n; }
__attribute__((visibility("default"))) int SwitchCalls() { return Calls; }
__attribute__((visibility("default"))) void CheckLink(int32_t* out) {
    if (out) *out = Answer;
}
__attribute__((visibility("default"))) void GetSwitches(int32_t* belts, int32_t* smoking, int32_t* alert,
                                                        int32_t* window, int32_t* a, int32_t* b) {
    ++Calls;
    *belts = 0;
    *smoking = 0;
    *alert = 0;
    *window = 1;
    a[0] = 7;
    *b = 0x5A5A;
}
}
