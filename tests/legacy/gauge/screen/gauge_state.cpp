// The gauge's state and readers the pages look at, for this binary, which
// links the screen without the gauge: plain records the tests fill, and
// readers that answer nothing.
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
#include "legacy/gauge/startup.h"

namespace legacy {

int32_t ModuleLinked = 0;
int32_t KeyboardAcquireRequest = 0;

MonitorState Mon;
CabinState Cabin;
CalloutState Callouts;
BoardingRunState BoardingRun;
CheckrideExerciseState CheckrideRun;
MessageState Msg;
LegacyEnRoute EnRoute;
LoadTargets Loading;
FailureState Faults;
PushbackRecord Push;

void GetETE(int) {}
const int32_t* SpeedRow(int, int, int*) { return nullptr; }
void UpdateSimTime() {}
int ReadyToUnload() { return -1; }
int GetBelts() { return 0; }
int GetSmoking() { return 0; }
int GetGalley() { return 0; }
int GetCabinTemp() { return 0; }
int GetCabinAlt() { return 0; }
int GetCabinRate() { return 0; }
int GearNotDown() { return 0; }
int StartupComplete() { return 0; }
void SIT(int, int) {}
int StoreFlight(int) { return 0; }

} // namespace legacy
