// What the hazard tests need the ground operations to answer, and the
// recorder of the clips the crew players got.
#include <string>
#include <vector>

#include "engine/groundops/arrival.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/crew/crew_env.h"

GroundAnswers Ground;
std::vector<std::string> Played;

int ReadyToUnload() { return Ground.readyToUnloadOpenItems; }
int GetTotalWeight() { return Ground.totalWeight; }
void FOR(const char* clip, const char*, int) { Played.push_back(std::string("FO ") + clip); }
void FAR(const char* clip, const char*, int, int) { Played.push_back(std::string("FA ") + clip); }
