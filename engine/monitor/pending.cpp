// Routines of this subsystem that are not built yet. Weak, so the real
// routines or a test's stand-ins take over.
#include "engine/monitor/monitor.h"

[[gnu::weak]] void PlayFailureSound(int) {}
[[gnu::weak]] void RFD(int) {}
[[gnu::weak]] void RFT(int) {}
[[gnu::weak]] void ZR(int) {}
[[gnu::weak]] void SetCheckAltitudes() {}
[[gnu::weak]] void ResumeFlight() {}
[[gnu::weak]] void MakeFailure() {}
[[gnu::weak]] void BirdStrike() {}
[[gnu::weak]] void TireBlow() {}
[[gnu::weak]] void CabinEmer() {}
[[gnu::weak]] void FDR() {}
[[gnu::weak]] void SC() {}
[[gnu::weak]] int ReinitFlight() { return 0; }
[[gnu::weak]] void ResetGroundServices() {}
[[gnu::weak]] void RAAF() {}
