#pragma once
// What the combat logic takes from the program's log and its combat link:
// declared here, defined by bridge.cpp in the program (onto logs.h and
// link.h) and by fakes in the logic's tests, which read them back. The
// client, options, preferences and simulator choice are used directly.
#include "combat/program/chooser.h"
#include "combat/program/link.h"
#include "combat/program/logs.h"
#include "combat/program/options.h"
#include "combat/program/simclient.h"
#include "platform/sim/simconnect.h"

namespace korivx {

// The program's log.
void LogMessage(const char* text);
// L: variables through the combat link: (L:name,unit) texts.
void GetLVar(const char* text, double* number, int* integer, char* textOut);
void SetLvarInt(int value, const char* text);
// Notes a SimConnect call just made under its label (exception reports).
void RecordPacket(int data, const char* label);
// Opens this run's log file (first combat cycle).
int OpenLogFile();
// Adds the AI data definitions and seeds the random generator.
void DefineAiData();

inline sim::Handle SimHandle() { return kvx::SimClient.handle; }
inline int UserStateReceived() { return kvx::SimClient.userStateReceived; }
inline kvx::CombatOptions& KorivOptions() { return kvx::KorivOptions; }

}  // namespace korivx
