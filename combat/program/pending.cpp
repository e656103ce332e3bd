// What the client hands on to the combat cycle, projectiles and effects.
// korivx's own are in combat/program/bridge.cpp; these defaults stand only
// for the client's tests, which link the client without the cycle.
#include "combat/program/simclient.h"

namespace kvx {

[[gnu::weak]] void OnCombatObjectRemoved(uint32_t) {}
[[gnu::weak]] void OnAiObjectEntry(const AiObjectBlock&, uint32_t, uint32_t, uint32_t) {}
[[gnu::weak]] void OnTrackedObject(const ObjectBlock&, uint32_t) {}
[[gnu::weak]] void OnAssignedObjectId(uint32_t, uint32_t) {}

} // namespace kvx
