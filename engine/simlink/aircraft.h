#pragma once
// Aircraft state getters and the adapter frame, as the link uses them.

// Engines of the loaded aircraft (definition, interface or simulator).
int GetEngineCount();
// The engines value the aircraft adapter publishes (0 = not published).
int InterfaceEnginesValue();
// Clears the adapters' first-run flag on every (re)connection.
void ResetAdapterFirstRun();
