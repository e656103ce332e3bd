// What the flight tests need the ground operations and the monitor's other
// steps to answer, and counters that show which rows of the cycle ran.
#include "engine/groundops/arrival.h"
#include "engine/monitor/steps.h"
#include "step_counts.h"
#include "monitor_env.h"

GroundAnswers Ground;
StepCounts Steps;

int ReadyToUnload() { return Ground.readyToUnloadOpenItems; }
int GetTotalWeight() { return Ground.totalWeight; }

void IBB() { ++Steps.guard; }
void HoldingStep() { ++Steps.holding; }
void CabinPressureStep() { ++Steps.pressure; }
void SlowBlockBeforeSensing() { ++Steps.slow; }
void PayloadSnapshotStep() { ++Steps.payload; }

#include <string>
#include <vector>

#include "engine/groundops/voices.h"

std::vector<std::string> Played;

void FOR(const char* clip, const char*, int) { Played.push_back(std::string("FO ") + clip); }
void FAR(const char* clip, const char*, int, int) { Played.push_back(std::string("FA ") + clip); }
