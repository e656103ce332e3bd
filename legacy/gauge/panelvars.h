#pragma once
// The older gauge's reach into the panel services the simulator handed the
// module: calculator code, token variables, named variables and key events.
// Every call is a no-op (reading 0) before the services arrive.
#include <cstdint>

#include "platform/panel/gauge.h"

namespace legacy {

panel::PanelServices* Panels();

// Runs calculator code for its number; 0 without the services.
double CalcNumber(const char* code);
int CalcInt(const char* code);
// Runs calculator code for its text into out (size bytes, always ended).
void CalcText(const char* code, char* out, int size);
// Runs calculator code for its effect (an L: write).
void Execute(const char* code);

// A token variable's value (lookup_var).
double TokenValue(int token);
int TokenInt(int token);

// Named variables: registering returns the id (-1 without the services).
int RegisterNamed(const char* name);
double NamedValue(int id);
void SetNamedValue(int id, double value);

// trigger_key_event (event, value).
void KeyEvent(uint32_t eventId, uint32_t value = 0);

} // namespace legacy
