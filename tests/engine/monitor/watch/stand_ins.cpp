// What the watch tests need the ground operations to answer.
#include "engine/groundops/arrival.h"
#include "engine/monitor/monitor_env.h"

GroundAnswers Ground;

int ReadyToUnload() { return Ground.readyToUnloadOpenItems; }
int GetTotalWeight() { return Ground.totalWeight; }
