#pragma once
// The device program's command link to the in-simulator module: one
// ModuleCommand at a time into "VEXU_Output"; the module answers Hello and
// polls with a ModuleReply in "VEXU_Input", which the dispatch copies.

// Subscribes the flight-file events, starts the state-block chain, creates
// the command area, says Hello, asks for the replies, registers the fixed
// L: variables and sends the first poll.
void OpenModuleLink();
// Fills and writes the command record: 1 when written, else -1.
int SendModuleCommand(int command, int index, double value, const char* text);
// Writes an integer to "(L:NAME,unit)", registering the name on first use.
void SetLvarInt(int value, const char* text);
// The same for a literal text (see GetFixedLVar): its key and row kept.
void SetFixedLvarInt(int value, const char* text);
// Registers the L: variables every run reads.
void RegisterLvars();
// The once-per-run report of a full registration table.
void LvarTableFull();
// Sends a simulator key event through the module unless a failure filter drops it.
void SendKeyEvent(int eventId, int parameter);
// Executes a calculator-code text with the parameter ahead of it: the
// device program has the module execute it, a gauge the panel.
void ExecCalcCode(const char* code, int parameter);
// The counter plus the whole simulation rate, at least 1.
int SimRateStep(int counter);

// The registration key of an L: text: after its first ":", cut to 255
// characters, less its last character ("(L:Cabin_Init,number)" gives
// "Cabin_Init,number").
void LvarKey(const char* text, char* key, int size);
// The slot of a key (exact, case-sensitive), -1 when not registered.
int FindLvar(const char* key);
// Appends a key (63 characters at most) and returns its slot; the caller
// checks the table has room.
int AddLvar(const char* key);
