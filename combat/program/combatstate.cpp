// The combat program's tables.
#include "combat/program/combatstate.h"

#include <cstring>

#include "combat/program/helpers.h"

namespace korivx {

// Defines the single set of tables the combat code shares and puts them back to their starting
// state together, where zeroing a structure also empties it because its count sits beside the
// array.
WeaponTableState WeaponTable;
VehicleTableState VehicleTable;
AiObjectListState AiObjectList;
CombatObjectTableState CombatObjects;
ThreatTableState ThreatTable;
TrackTableState TrackTable;
MissileLogState MissileLog;
EffectQueueState EffectQueue;
EffectTableState EffectTable;
DamageState Damage;
CombatCycleState Cycle;

void ResetCombatState() {
    std::memset(&WeaponTable, 0, sizeof WeaponTable);
    std::memset(&VehicleTable, 0, sizeof VehicleTable);
    std::memset(&AiObjectList, 0, sizeof AiObjectList);
    std::memset(&CombatObjects, 0, sizeof CombatObjects);
    std::memset(&ThreatTable, 0, sizeof ThreatTable);
    std::memset(&TrackTable, 0, sizeof TrackTable);
    std::memset(&MissileLog, 0, sizeof MissileLog);
    std::memset(&EffectQueue, 0, sizeof EffectQueue);
    std::memset(&EffectTable, 0, sizeof EffectTable);
    std::memset(&Damage, 0, sizeof Damage);
    std::memset(&Cycle, 0, sizeof Cycle);
    // The request counters cannot start at 0, because AssignedObjectId tells projectiles, numbered
    // from 50000, and effects, numbered from 10000, by these bases.
    TrackTable.NextRequestId = ProjectileRequestBase;
    EffectQueue.NextNumber = EffectNumberBase;
    InvalidateLookups();
}

}  // namespace korivx
