/*
 * Captures what the combat logic sends out and answers what it reads. Log lines, packet labels and
 * integer variable writes land in global containers, while GetLVar takes its answer from a map the
 * test fills. The containers outlive a single test, so Reset has to run first or counts include
 * entries left by an earlier one.
 */
#include "fakes.h"

#include <cstring>

namespace korivx {
namespace fake {

std::vector<std::string> Log;
std::vector<std::string> Packets;
std::map<std::string, double> LVars;
std::map<std::string, int> LVarWrites;

void Reset() {
    Log.clear();
    Packets.clear();
    LVars.clear();
    LVarWrites.clear();
    kvx::ResetSimClient();
    kvx::ResetCombatOptions();
    kvx::Reply = kvx::ReplyCopy{};
    kvx::ResetPilotRow();
}
int Count(const std::string& text) {
    int n = 0;
    for (const auto& l : Log) n += l == text;
    return n;
}
int CountPrefix(const std::string& prefix) {
    int n = 0;
    // Searching backwards from position 0 can match only at the start of the line; an empty prefix
    // counts every line.
    for (const auto& l : Log) n += l.rfind(prefix, 0) == 0;
    return n;
}
bool Packet(const std::string& label) {
    for (const auto& p : Packets)
        if (p == label) return true;
    return false;
}
void SetUser(const char* name, double value) {
    bool isText = false;
    const int i = kvx::FindUserStateVar(name, &isText);
    // An unknown name or a text variable changes nothing, so the block is not marked as received
    // either.
    if (i < 0 || isText) return;
    kvx::SimClient.user.numbers[i] = value;
    kvx::SimClient.userStateReceived = 1;
}

}  // namespace fake

void LogMessage(const char* text) { fake::Log.emplace_back(text); }
void GetLVar(const char* text, double* number, int* integer, char* textOut) {
    const auto it = fake::LVars.find(text);
    const double v = it == fake::LVars.end() ? 0 : it->second;
    if (number) *number = v;
    if (integer) *integer = static_cast<int>(v);
    if (textOut) textOut[0] = '\0';
}
void SetLvarInt(int value, const char* text) { fake::LVarWrites[text] = value; }
void RecordPacket(int, const char* label) { fake::Packets.emplace_back(label); }
int OpenLogFile() { return 1; }
void DefineAiData() {}

}  // namespace korivx
