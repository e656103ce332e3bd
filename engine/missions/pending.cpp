// Routines of this subsystem that are not built yet (weak, so the real
// routine or a test's stand-in takes over): no missions run, no
// objects are known.
#include "engine/missions/objects.h"

MissionSimState MissionSim = {0, 0, 0, 0, -1, 0, 0};

[[gnu::weak]] int FindObjectReq(int) { return -1; }
[[gnu::weak]] int FindEffectReq(int) { return -1; }
[[gnu::weak]] int FindDropReq(int) { return -1; }
[[gnu::weak]] int FindObjectSim(int) { return -1; }
[[gnu::weak]] MissionObject* MissionObjectAt(int) { return nullptr; }
[[gnu::weak]] void SetEffectObjectId(int, int) {}
[[gnu::weak]] void SetDropObjectId(int, int) {}
[[gnu::weak]] void Mission_VEXU_End(int) {}
[[gnu::weak]] int ContractDone() { return 1; }
[[gnu::weak]] void MissionLog(const char*) {}
[[gnu::weak]] void CampaignAdd(int) {}
[[gnu::weak]] void ResetMission() {}
[[gnu::weak]] int AdoptSceneryObject(int, const AIObject*, double, double) { return 0; }
[[gnu::weak]] void SimObjectZap(int) {}

#include "engine/missions/programs.h"

[[gnu::weak]] void KillProcess(const char*) {}
[[gnu::weak]] void SimObjectQuery(int, int) {}

#include "engine/missions/offers.h"

[[gnu::weak]] int LoadSimObjects(int) { return -1; }
[[gnu::weak]] int BuildMissionArray(const char*, int) { return 0; }
[[gnu::weak]] int FindMission(const char*) { return 0; }

#include "engine/missions/monitoring.h"

[[gnu::weak]] int MissionRunning() { return 0; }
[[gnu::weak]] void MissionMonitor() {}
