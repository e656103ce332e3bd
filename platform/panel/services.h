#pragma once
// The host side of the panel services: the table handed to gauges and
// modules, working over the simulated world (platform/sim/world.h).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/panel/calc.h"
#include "platform/panel/gauge.h"

namespace panel {

// The one table of this process, filled on first use.
PanelServices* Services();

// The entries of the table, callable directly by the host and by tests.
int ExecuteCalculatorCode(const char* code, double* number, int* integer, char** text);
int RegisterNamedVariable(const char* name);
int CheckNamedVariable(const char* name);
double GetNamedVariableValue(int id);
void SetNamedVariableValue(int id, double value);
const char* GetNameOfNamedVariable(int id);
int TriggerKeyEvent(uint32_t eventId, uint32_t value);
uint32_t GetKeyEventId(const char* name);
int GetAircraftVarEnum(const char* name);
int GetUnitsEnum(const char* unit);
double AircraftVarget(int varId, int unitId, int index);
int LookupVar(ModuleVar* var);
int ResolveLvarRead(const char* code);
double ReadLvarHandle(int handle);
void ReadLvarHandles(const int* handles, double* out, int count);
void ReadLvarList(LvarReadList* list, uint8_t* record);

// Element lists. Install gives every element of the chain a zeroed drawing
// surface of its size (once); kill frees them; plot marks the shown
// elements on screen. Each call is recorded.
void ElementListQuery(ElementHeader* element);
void ElementListInstall(ElementHeader* element, void* resource);
void ElementListInitialize(ElementHeader* element);
void ElementListUpdate(ElementHeader* element);
void ElementListGenerate(ElementHeader* element, int phase);
void ElementListPlot(ElementHeader* element);
void ElementListErase(ElementHeader* element);
void ElementListKill(ElementHeader* element);

struct ElementCall {
    std::string routine;   // "query", "install", ...
    int resourceId = 0;    // of the element the call was given
    int arg = 0;           // the phase for generate
};
// The calls since the last clear, oldest first; past kElementCallsKept the
// older half is dropped (a long run would otherwise grow without end).
constexpr size_t kElementCallsKept = 4096;
const std::vector<ElementCall>& ElementCalls();
void ClearElementCalls();

// Calculator code over the world, for the host and tests. `client` names
// the writer in the world's records.
int ExecuteCalc(const char* code, CalcResult* out, const char* client = nullptr);

// The client name that panel writes are recorded under ("panel" unless a
// caller such as the loader sets the module being called).
void SetPanelClient(const char* name);
const char* PanelClient();

// The last calculator-code problem ("" when the last text was clean).
const std::string& LastCalcError();

// Forgets the named-variable and variable-id tables.
void ResetPanelServices();

} // namespace panel
