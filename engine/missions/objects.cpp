// The lookups the simulator link routes assigned object ids by, and the
// request ids of mission objects.
#include "engine/missions/objects.h"

#include "engine/simlink/ids.h"
#include "engine/state/missions.h"

// Resolves request ids and simulator object ids to table slots by linear search, and hands out
// request ids for mission objects. An index found by FindEffectReq or FindDropReq can go straight
// into SetEffectObjectId or SetDropObjectId, since both ignore the -1 of a failed search. All of
// it works on the shared mission tables.
MissionSimState MissionSim = {0, -1, 0, 0};

int FindObjectReq(int requestId) {
    for (int i = 0; i < MissionObjects.Count && i < MissionObjectMax; ++i)
        if (MissionObjects.Entries[i].SpawnRequestId == requestId) return i;
    return -1;
}

int FindRequestIndex(int requestId) { return FindObjectReq(requestId); }

int FindEffectReq(int requestId) {
    for (int i = 0; i < MissionEffects.Count && i < MissionEffectMax; ++i)
        if (MissionEffects.Entries[i].SpawnRequestId == requestId) return i;
    return -1;
}

int FindDropReq(int requestId) {
    for (int i = 0; i < DropList.Count && i < DropListMax; ++i)
        if (DropList.Entries[i].RequestId == requestId) return i;
    return -1;
}

int FindObjectSim(int simObjectId) {
    // An id of 0 is refused before the search, or the first entry whose SimObjectId is 0 would
    // match.
    if (simObjectId == 0) return -1;
    for (int i = 0; i < MissionObjects.Count && i < MissionObjectMax; ++i)
        if (MissionObjects.Entries[i].SimObjectId == simObjectId) return i;
    return -1;
}

MissionObject* MissionObjectAt(int index) {
    if (index < 0 || index >= MissionObjects.Count || index >= MissionObjectMax) return nullptr;
    return &MissionObjects.Entries[index];
}

void SetEffectObjectId(int index, int simObjectId) {
    if (index < 0 || index >= MissionEffects.Count || index >= MissionEffectMax) return;
    MissionEffects.Entries[index].SimObjectId = simObjectId;
}

void SetDropObjectId(int index, int simObjectId) {
    if (index < 0 || index >= DropList.Count || index >= DropListMax) return;
    DropList.Entries[index].ObjectId = simObjectId;
}

int NextObjectRequestId() {
    using namespace SimConnectIds;
    constexpr int first = static_cast<int>(ReqMissionObjectFirst), last = static_cast<int>(ReqMissionObjectLast);
    // Past 8999 the ids would be routed as effects, drops and de-icing trucks.
    int id = ObjectLayer.NextObjectRequestId;
    // A counter outside the range, such as 0, restarts at the first id.
    if (id < first || id > last) id = first;
    // The stored value is the id for the following call: handing out 8999 stores 2000, and handing
    // out 2000 stores 2001.
    ObjectLayer.NextObjectRequestId = id == last ? first : id + 1;
    return id;
}
