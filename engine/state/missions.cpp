/*
 * Holds the mission records and returns them to their starting values at two depths.
 * ResetContractState clears what one contract and its stage filled in; ResetMissionState calls it
 * first, then clears the wider program state and the mission pages. Each record is zeroed before
 * its non-zero defaults are set, so a default must stay below its memset.
 */
#include "engine/state/missions.h"
#include "engine/state/missionpages.h"

#include <cstring>

ContractRecord Contract;
ContractStateRecord ContractState;
ContractStageRecord ContractStage;
MissionTargetTable MissionTargets;
MissionPointTable MissionPoints;
MissionRouteTable MissionRoutes;
MissionObjectTable MissionObjects;
MissionEffectTable MissionEffects;
MissionMessageTable MissionMessages;
MissionItemList StageItems;
SimObjectTableState SimObjects;
CarrierTableState Carriers;
ContractReaderState ContractReader;
RouteActionRecord RouteAction;
MissionLogState MissionLogInfo;
DropListState DropList;
FrozenAIListState FrozenAI;
MissionRoutePath RoutePath;
ObjectLayerState ObjectLayer;
MissionRunState MissionRun;
MissionProgramRunState MissionProgram;
CombatProgramState CombatProgram;
MissionArrayState MissionArray;
OfferListState OfferedList;
OfferListState RejectedList;
DeclinedListState DeclinedList;
CampaignListState CampaignList;
MissionOfferState MissionOffers;
ObjectPageState ObjectPageInfo;
VehicleListState VehicleList;
MissionInterpreterState MissionInterpreter;
MissionInputState MissionInputs;

void ResetContractState() {
    std::memset(&Contract, 0, sizeof Contract);
    std::memset(&ContractState, 0, sizeof ContractState);
    // Requirements count as met from the start; zero would mean a refusal before anything was
    // checked.
    ContractState.RequirementsMet = 1;
    std::memset(&ContractStage, 0, sizeof ContractStage);
    std::memset(&MissionTargets, 0, sizeof MissionTargets);
    std::memset(&MissionPoints, 0, sizeof MissionPoints);
    std::memset(&MissionRoutes, 0, sizeof MissionRoutes);
    std::memset(&MissionObjects, 0, sizeof MissionObjects);
    std::memset(&MissionEffects, 0, sizeof MissionEffects);
    std::memset(&MissionMessages, 0, sizeof MissionMessages);
    std::memset(&RouteAction, 0, sizeof RouteAction);
}

// Goes further than ending one mission: it also clears MissionProgram and MissionStartTime, which
// the header describes as kept by a mission reset.
void ResetMissionState() {
    ResetContractState();
    std::memset(&SimObjects, 0, sizeof SimObjects);
    std::memset(&Carriers, 0, sizeof Carriers);
    // An include still open belongs to a run that is over.
    if (ContractReader.Include) std::fclose(ContractReader.Include);
    // Must follow the fclose, since zeroing first would lose the handle. IncludeOwner is only
    // forgotten here, not closed.
    std::memset(&ContractReader, 0, sizeof ContractReader);
    ContractReader.DefaultZone = 500;
    std::memset(&MissionLogInfo, 0, sizeof MissionLogInfo);
    std::memset(&DropList, 0, sizeof DropList);
    // Request ids have separate ranges: objects from 2000, effects from 9000, drops from 10000.
    // Starting the counters at zero would make them overlap.
    DropList.NextRequestId = 10000;
    std::memset(&FrozenAI, 0, sizeof FrozenAI);
    std::memset(&RoutePath, 0, sizeof RoutePath);
    std::memset(&ObjectLayer, 0, sizeof ObjectLayer);
    ObjectLayer.NextObjectRequestId = 2000;
    std::memset(&MissionRun, 0, sizeof MissionRun);
    std::memset(&MissionProgram, 0, sizeof MissionProgram);
    std::memset(&CombatProgram, 0, sizeof CombatProgram);
    CombatProgram.WatchdogCountdown = 1080;
    std::memset(&VehicleList, 0, sizeof VehicleList);
    std::memset(&MissionArray, 0, sizeof MissionArray);
    std::memset(&OfferedList, 0, sizeof OfferedList);
    std::memset(&RejectedList, 0, sizeof RejectedList);
    std::memset(&DeclinedList, 0, sizeof DeclinedList);
    std::memset(&CampaignList, 0, sizeof CampaignList);
    std::memset(&MissionInterpreter, 0, sizeof MissionInterpreter);
    // The effect range ends at 9999, which still fits the int16_t SpawnRequestId of an effect.
    MissionInterpreter.NextEffectRequestId = 9000;
    std::memset(&MissionInputs, 0, sizeof MissionInputs);
    std::memset(&MissionOffers, 0, sizeof MissionOffers);
    // Pages are numbered from 1, so the zeros from memset would name no page.
    MissionOffers.OfferedPage = MissionOffers.RejectedPage = 1;
    MissionOffers.CheckInterval = 5000;
    std::memset(&ObjectPageInfo, 0, sizeof ObjectPageInfo);
    ObjectPageInfo.SubPage = 1;
    ResetMissionPagesState();
}

namespace {
// Its constructor may run before the one in missionpages.cpp. That order does no harm, because the
// records are plain data already zeroed before constructors run; for the same reason the first
// reset finds Include null and closes nothing.
struct InitialMissions {
    InitialMissions() { ResetMissionState(); }
} initialMissions;
} // namespace
