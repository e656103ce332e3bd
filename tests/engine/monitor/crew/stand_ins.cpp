// What the crew tests need the ground operations and the platform to
// answer, and recorders of what the crew asked for.
#include <string>
#include <vector>

#include "crew_env.h"
#include "engine/groundops/arrival.h"
#include "engine/groundops/voices.h"

GroundAnswers Ground;
std::vector<std::string> Played;

int ReadyToUnload() { return Ground.readyToUnloadOpenItems; }
int GetTotalWeight() { return Ground.totalWeight; }
void FOR(const char* clip, const char*, int) { Played.push_back(std::string("FO ") + clip); }
void FAR(const char* clip, const char*, int, int) { Played.push_back(std::string("FA ") + clip); }
