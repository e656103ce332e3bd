/*
 * Answers the screen's calls into the simulator and the gauge from a single shared State, and
 * records there what the pages pass on. A test fills the State, renders a page, then reads the
 * logs and counters back. Numbers and tokens that were not scripted read as 0, and texts as empty.
 * The State is static and outlives a test, so Reset has to run between tests.
 */
#include "fake_sim.h"

#include <cstdio>

#include "legacy/gauge/callouts.h"
#include "legacy/gauge/gatecheck.h"
#include "legacy/gauge/screen/screen.h"
#include "legacy/gauge/stages.h"
#include "legacy/gauge/screen/sim.h"

namespace fakesim {

State& Sim() {
    static State s;
    return s;
}

void Reset() { Sim() = State{}; }

} // namespace fakesim

namespace legacy {

using fakesim::Sim;

panel::PanelServices* Panels() { return nullptr; }
double CalcNumber(const char* code) {
    auto it = Sim().numbers.find(code);
    return it == Sim().numbers.end() ? 0.0 : it->second;
}
void CalcText(const char* code, char* out, int size) {
    auto it = Sim().texts.find(code);
    std::snprintf(out, static_cast<size_t>(size), "%s", it == Sim().texts.end() ? "" : it->second.c_str());
}
int TokenInt(int token) {
    auto it = Sim().tokens.find(token);
    return it == Sim().tokens.end() ? 0 : it->second;
}
int SimulatorKind() { return Sim().simKind; }
int FsuipcConnected() { return Sim().fsuipc; }
int LastActionCode() { return Sim().lastCode; }
int LastActionValue() { return Sim().lastValue; }
int LastEngineBits() { return Sim().lastEngineBits; }
void D(int key) { Sim().keys.push_back(key); }
int PAS(const char* name, int, int) {
    Sim().sounds.push_back(name);
    return 1;
}
void UplinkAction(int type, int value) { Sim().uplinks.emplace_back(type, value); }
// Rebuilds the check list from loadItems on each call, so an emptied script also clears the old
// lines; keep loadItems within the size of Lines.
int ReadyToLoad() {
    ++Sim().readyToLoadCalls;
    CurrentChecklist.Count = 0;
    for (const std::string& line : Sim().loadItems) {
        ChecklistLine& l = CurrentChecklist.Lines[CurrentChecklist.Count++];
        std::snprintf(l.Text, sizeof l.Text, "%s", line.c_str());
        l.Severity = 0;
    }
    return Sim().readyToLoad;
}
int PayloadWritable() { return Sim().payloadWritable; }
void Transit() { ++Sim().transits; }
void MarkClearedForDeparture() { ++Sim().clearedMarks; }

} // namespace legacy
