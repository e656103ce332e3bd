// Routines of this subsystem that are not built yet (weak, so the real
// routine or a test's stand-in takes over): no missions run, no combat
// vehicles are known.
#include "engine/missions/objects.h"

[[gnu::weak]] void CampaignAdd(int) {}

#include "engine/missions/offers.h"

[[gnu::weak]] int BuildMissionArray(const char*, int) { return 0; }
[[gnu::weak]] int FindMission(const char*, int) { return 0; }
[[gnu::weak]] int CurrentContractStage(int) { return 0; }
[[gnu::weak]] int LoadCampaign(const char*) { return -1; }
[[gnu::weak]] int WriteCampaign(const char*) { return -1; }
[[gnu::weak]] void MarkCampaignDestroyed() {}
[[gnu::weak]] void ClearMissionLists() {}
[[gnu::weak]] int MissionItemCount() { return 0; }
[[gnu::weak]] int CountMissions() { return 1; }

#include "engine/missions/monitoring.h"

[[gnu::weak]] void CheckForMissions() {}
[[gnu::weak]] void MarkPage() {}
[[gnu::weak]] void MarkPageKeys(int) {}

#include "engine/missions/contracts.h"

[[gnu::weak]] int RunningContract(int*, int*) { return 0; }

#include "engine/missions/monitoring.h"

[[gnu::weak]] void MarkTarget(int) {}

#include "engine/missions/missionpages.h"

[[gnu::weak]] int MissionAccept() { return 10; }
[[gnu::weak]] void DeclineMission(int) {}
[[gnu::weak]] void RouteBuilderPage() {}
[[gnu::weak]] void RouteBuilderKeys(int) {}
[[gnu::weak]] void ObjectPage() {}
[[gnu::weak]] void ObjectPageKeys(int) {}
