#pragma once
// The log and the combat link as the combat logic calls them, as fakes the
// tests read back; the client's state, options and reply flag are the
// program's own records, reset here.
#include <map>
#include <string>
#include <vector>

#include "combat/program/services.h"

namespace korivx::fake {

extern std::vector<std::string> Log;
extern std::vector<std::string> Packets;
extern std::map<std::string, double> LVars;       // what GetLVar answers, by text
extern std::map<std::string, int> LVarWrites;     // last SetLvarInt value, by text

void Reset();
int Count(const std::string& text);          // log lines equal to text
int CountPrefix(const std::string& prefix);  // log lines beginning with it
bool Packet(const std::string& label);
// Sets one numeric value of the user block by name; the block counts as received.
void SetUser(const char* name, double value);

}  // namespace korivx::fake
