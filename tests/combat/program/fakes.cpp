/*
 * Replaces the services around the combat logic with in-memory state that tests set and read back.
 * Log lines, packet labels and variable writes are collected in the fake namespace, while the
 * remaining services return fixed values or do nothing. The state is global, so a test calls Reset
 * first to be independent of the one before.
 */
#include "fakes.h"

#include <cstring>

#include "combat/program/helpers.h"
#include "combat/program/services.h"

namespace korivx {
namespace fake {

std::vector<std::string> Log;
std::vector<std::string> Packets;
std::map<std::string, double> LVars;
std::map<std::string, int> LVarWrites;
unsigned char Block[2120];
int BlockReceived = 0;
KorivOptionsState Options;
int Reply = 0;
int Dispatches = 0;

void Reset() {
    Log.clear();
    Packets.clear();
    LVars.clear();
    LVarWrites.clear();
    std::memset(Block, 0, sizeof Block);
    BlockReceived = 0;
    Options = KorivOptionsState{};
    Reply = 0;
    Dispatches = 0;
}
int Count(const std::string& text) {
    int n = 0;
    for (const auto& l : Log) n += l == text;
    return n;
}
int CountPrefix(const std::string& prefix) {
    int n = 0;
    for (const auto& l : Log) n += l.rfind(prefix, 0) == 0;
    return n;
}
bool Packet(const std::string& label) {
    for (const auto& p : Packets)
        if (p == label) return true;
    return false;
}
// A name that is not in UserStateNames changes nothing and leaves BlockReceived as it was, so a
// misspelt name goes unnoticed here.
void SetUser(const char* name, double value) {
    for (int i = 0; i < 105; ++i)
        if (std::strcmp(UserStateNames[i], name) == 0) {
            // The first 15 numbers lie at the front, 8 bytes each; the others follow five texts of
            // 256 bytes. Index 14 is at 112, index 16 at UserTextOffset + 1288.
            const int offset = i < 15 ? i * 8 : UserTextOffset + 5 * 256 + (i - 15) * 8;
            std::memcpy(Block + offset, &value, sizeof value);
            BlockReceived = 1;
            return;
        }
}

}  // namespace fake

void LogMessage(const char* text) { fake::Log.emplace_back(text); }
// The whole text is the key, so LVars must be filled with exactly the spelling the caller uses. An
// absent name reads 0, the integer is cut toward zero (2.9 gives 2), and null outputs are skipped.
void GetLVar(const char* text, double* number, int* integer, char* textOut) {
    const auto it = fake::LVars.find(text);
    const double v = it == fake::LVars.end() ? 0 : it->second;
    if (number) *number = v;
    if (integer) *integer = static_cast<int>(v);
    if (textOut) textOut[0] = '\0';
}
// Keeps the last value per text and does not feed LVars, so GetLVar won't see what was written
// here.
void SetLvarInt(int value, const char* text) { fake::LVarWrites[text] = value; }
void RecordPacket(int, const char* label) { fake::Packets.emplace_back(label); }
sim::Handle SimHandle() { return nullptr; }
KorivOptionsState& KorivOptions() { return fake::Options; }
const unsigned char* UserStateBlock() { return fake::Block; }
int UserStateReceived() { return fake::BlockReceived; }
int OpenLogFile() { return 1; }
void DefineAiData() {}
int WritePilotLog() { return 1; }
int ReadPreferences() { return -1; }
int WritePreferences(int, int) { return 1; }
int PreferenceX() { return 0; }
int PreferenceY() { return 0; }
void ChooseSimulator() {}
const char* SimulatorFolder() { return ""; }
void OpenSimConnect() {}
void CloseSimConnect() {}
int ReadPilotLog() { return -1; }
int ReadOptions() { return -1; }
void MapInputEvents() {}
void OpenCombatLink() {}
void DispatchSimConnect() { ++fake::Dispatches; }
int ReplyReceived() { return fake::Reply; }
int SimulatorPaused() { return 0; }
int PauseEventsSeen() { return 0; }

}  // namespace korivx
