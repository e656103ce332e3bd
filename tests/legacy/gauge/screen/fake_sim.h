#pragma once
// A scripted simulator for the screen's reads: calculator code by its text,
// token variables by id, the link state, and the keys the clicks pass on.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fakesim {

struct State {
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> texts;
    std::map<int, int> tokens;
    int simKind = 10;
    int fsuipc = 0;
    int lastCode = 0;
    int lastValue = 0;
    int lastEngineBits = 0;
    std::vector<int> keys;   // D's calls
    std::vector<std::string> sounds;            // PAS's names
    std::vector<std::pair<int, int>> uplinks;   // UplinkAction's calls
    // What the gauge's checks and departure answer the pages.
    int readyToLoad = 0;                 // ReadyToLoad's mask
    std::vector<std::string> loadItems;  // the check list it leaves
    int readyToLoadCalls = 0;
    int payloadWritable = 1;
    int transits = 0;
    int clearedMarks = 0;
};
State& Sim();
void Reset();

} // namespace fakesim
