#pragma once
// The link, client, options and log the combat logic calls, as fakes the
// tests read back.
#include <map>
#include <string>
#include <vector>

#include "combat/program/services.h"

namespace korivx::fake {

extern std::vector<std::string> Log;
extern std::vector<std::string> Packets;
extern std::map<std::string, double> LVars;       // what GetLVar answers, by name
extern std::map<std::string, int> LVarWrites;     // last SetLvarInt value, by text
extern unsigned char Block[2120];
extern int BlockReceived;
extern KorivOptionsState Options;
extern int Reply;          // ReplyReceived
extern int Dispatches;

void Reset();
int Count(const std::string& text);          // log lines equal to text
int CountPrefix(const std::string& prefix);  // log lines beginning with it
bool Packet(const std::string& label);
// Sets one numeric value of the user block by name.
void SetUser(const char* name, double value);

}  // namespace korivx::fake
