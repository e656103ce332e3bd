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
#include "engine/simlink/linkrecords.h"
#include "engine/state/monitor.h"
#include "engine/state/simlink.h"

std::vector<std::string> Played;
// How the stand-in players play: 0 nothing runs, above 0 the cycles a clip
// played here runs, below 0 the module plays it (its channel opens).
int StandInClipCycles = 0;

namespace {
void StandInPlay(const std::string& what) {
    Played.push_back(what);
    if (StandInClipCycles > 0) VoiceQueue.WaitCountdown = StandInClipCycles;
    if (StandInClipCycles < 0) ModuleLink.Words[6] |= MR_VOICE_PLAYING;
}
}  // namespace

void FOR(const char* clip, const char*, int) { StandInPlay(std::string("FO ") + clip); }
void FAR(const char* clip, const char*, int, int) { StandInPlay(std::string("FA ") + clip); }
