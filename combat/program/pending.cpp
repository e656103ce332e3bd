// What the client hands on to the combat cycle, projectiles and effects;
// weak, so the combat cycle's own routines take over once they are built.
#include "combat/program/simclient.h"

namespace kvx {

[[gnu::weak]] void OnCombatObjectRemoved(uint32_t) {}
[[gnu::weak]] void OnAiObjectEntry(const AiObjectBlock&, uint32_t, uint32_t, uint32_t) {}
[[gnu::weak]] void OnTrackedObject(const ObjectBlock&, uint32_t) {}
[[gnu::weak]] void OnAssignedObjectId(uint32_t, uint32_t) {}

} // namespace kvx
