// A stand-in for a module of an older generation: its CheckLink answers 2
// and it has the other four gauge exports.
#include <cstdint>

extern "C" {
__attribute__((visibility("default"))) void CheckLink(int32_t* out) {
    if (out) *out = 2;
}
__attribute__((visibility("default"))) void GetSwitches(int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*) {}
__attribute__((visibility("default"))) int32_t CheckLock(int32_t* out) { return out ? *out = 0 : 0; }
__attribute__((visibility("default"))) void LockLock() {}
__attribute__((visibility("default"))) void ClearLock() {}
}
