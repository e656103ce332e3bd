// What the screen uses of its neighbours whose owners (the simulator link,
// the module shell, the key handler, the keyboard capture, the sounds and
// the uplink actions) define them:
// weak stand-ins that read nothing, so the screen links on its own until
// the real ones come in.
#include "legacy/gauge/screen/screen.h"
#include "legacy/gauge/screen/sim.h"

#include "legacy/gauge/boarding.h"
#include "legacy/gauge/cabinstate.h"
#include "legacy/gauge/callouts.h"
#include "legacy/gauge/checkride.h"
#include "legacy/gauge/ete.h"
#include "legacy/gauge/failures.h"
#include "legacy/gauge/gatecheck.h"
#include "legacy/gauge/messages.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/pushback.h"
#include "legacy/gauge/simlink.h"
#include "legacy/gauge/stages.h"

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

// What the pages read of the gauge's monitor, cabin, crew, check ride,
// messages, en-route figures, failures, pushback, loading link and checks,
// and the departure they start.
[[gnu::weak]] MonitorState Mon;
[[gnu::weak]] CabinState Cabin;
[[gnu::weak]] CalloutState Callouts;
[[gnu::weak]] BoardingRunState BoardingRun;
[[gnu::weak]] CheckrideExerciseState CheckrideRun;
[[gnu::weak]] MessageState Msg;
[[gnu::weak]] LegacyEnRoute EnRoute;
[[gnu::weak]] LoadTargets Loading;
[[gnu::weak]] void GetETE(int) {}
[[gnu::weak]] const int32_t* SpeedRow(int, int, int*) { return nullptr; }
[[gnu::weak]] void UpdateSimTime() {}
[[gnu::weak]] int LoadParking(const char*) { return -1; }
[[gnu::weak]] int ReadyToUnload() { return -1; }
[[gnu::weak]] int GetBelts() { return 0; }
[[gnu::weak]] int GetSmoking() { return 0; }
[[gnu::weak]] int GetGalley() { return 0; }
[[gnu::weak]] int GetCabinTemp() { return 0; }
[[gnu::weak]] int GetCabinAlt() { return 0; }
[[gnu::weak]] int GetCabinRate() { return 0; }
[[gnu::weak]] FailureState Faults;
[[gnu::weak]] PushbackRecord Push;
[[gnu::weak]] int PayloadWritable() { return 0; }
[[gnu::weak]] int ReadyToLoad() { return -1; }
[[gnu::weak]] void MarkClearedForDeparture() {}
[[gnu::weak]] void Transit() {}

} // namespace legacy
