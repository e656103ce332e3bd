// Routines of the monitor that are not built yet. Weak, so the real
// routines or a test's stand-ins take over.
#include "engine/monitor/monitor.h"
#include "engine/monitor/steps.h"

[[gnu::weak]] void IBB() {}
[[gnu::weak]] void NavigationStep() {}
[[gnu::weak]] void TrafficStep() {}
[[gnu::weak]] void CollisionStep() {}
[[gnu::weak]] void HoldingStep() {}
[[gnu::weak]] void PayloadSnapshotStep() {}
[[gnu::weak]] int GuardReasonPending() { return 0; }

[[gnu::weak]] int CombatDamage(int) { return 0; }
#include "engine/monitor/guard.h"

[[gnu::weak]] void ArmGuard() {}
[[gnu::weak]] void DisarmGuard() {}
