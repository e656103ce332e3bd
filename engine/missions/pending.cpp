// Routines of this subsystem that are not built yet (weak, so the real
// routine or a test's stand-in takes over): no missions run, no combat
// vehicles are known.
#include "engine/missions/objects.h"

[[gnu::weak]] void Mission_VEXU_End(int) {}
[[gnu::weak]] int ContractDone() { return 1; }
[[gnu::weak]] void CampaignAdd(int) {}
[[gnu::weak]] void ResetMission() {}
[[gnu::weak]] int FindVehicleTitle(const char*) { return -1; }
[[gnu::weak]] const char* VehicleWeapon(int) { return ""; }

#include "engine/missions/programs.h"

[[gnu::weak]] void KillProcess(const char*) {}

#include "engine/missions/offers.h"

[[gnu::weak]] int BuildMissionArray(const char*, int) { return 0; }
[[gnu::weak]] int FindMission(const char*) { return 0; }
[[gnu::weak]] int MissionItemCount() { return 0; }
[[gnu::weak]] int CountMissions() { return 1; }

#include "engine/missions/monitoring.h"

[[gnu::weak]] void RunMissionObjects() {}
[[gnu::weak]] void CheckForMissions() {}
[[gnu::weak]] void WriteFriendlyList() {}
[[gnu::weak]] void MarkPage() {}
[[gnu::weak]] void MarkPageKeys(int) {}

#include "engine/missions/contracts.h"

[[gnu::weak]] int RunningContract(int*, int*) { return 0; }

#include "engine/missions/monitoring.h"

[[gnu::weak]] void MarkTarget(int) {}
