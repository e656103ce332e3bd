// What the screen uses of its neighbours whose owners (the simulator link,
// the module shell, the key handler, the keyboard capture, the sounds and
// the uplink actions) define them:
// weak stand-ins that read nothing, so the screen links on its own until
// the real ones come in.
#include "legacy/gauge/screen/screen.h"
#include "legacy/gauge/screen/sim.h"

namespace legacy {

[[gnu::weak]] panel::PanelServices* Panels() { return nullptr; }
[[gnu::weak]] double CalcNumber(const char*) { return 0.0; }
[[gnu::weak]] void CalcText(const char*, char* out, int size) {
    if (out && size > 0) out[0] = '\0';
}
[[gnu::weak]] int TokenInt(int) { return 0; }
[[gnu::weak]] int SimulatorKind() { return 9; }
[[gnu::weak]] int FsuipcConnected() { return 0; }
[[gnu::weak]] int LastActionCode() { return 0; }
[[gnu::weak]] int LastActionValue() { return 0; }
[[gnu::weak]] int LastEngineBits() { return 0; }
[[gnu::weak]] int32_t ModuleLinked = 0;
[[gnu::weak]] int32_t KeyboardAcquireRequest = 0;

} // namespace legacy
