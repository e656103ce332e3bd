// What the departure pages' tests need the ground operations to answer,
// and a record of the paperwork the pages asked for.
#include "departure_stand_ins.h"

#include "engine/groundops/dispatch.h"
#include "engine/groundops/loading.h"

DepartureAnswers Answers;

int BuildManifest() {
    Answers.calls.push_back("BuildManifest");
    return Answers.buildManifest;
}
int WriteManifest(const char* destination, int leg) {
    Answers.calls.push_back(std::string("WriteManifest ") + destination + " " + std::to_string(leg));
    return 1;
}
int WriteRelease(char*, int type, const char* caller, int, int) {
    Answers.calls.push_back(std::string("WriteRelease ") + std::to_string(type) + " " + caller);
    return 1;
}
