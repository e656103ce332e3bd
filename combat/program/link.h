#pragma once
// The program's end of the combat link: commands go out in "KORIV_Output"
// (created here), replies come in "KORIV_Input" (created by the module).
// Over it the program registers, reads and writes the simulator's L:
// variables.
#include <cstddef>
#include <cstdint>

#include "engine/simlink/combatrecords.h"

namespace kvx {

constexpr int LvarTableLimit = 32;
constexpr int LvarNameMax = 63;

struct LvarTable {
    char names[LvarTableLimit][LvarNameMax + 1];   // "KORIV_UP, bool"; slot = index
    int32_t count;
    int32_t fullReported;
};
extern LvarTable Lvars;

struct ReplyCopy {
    CombatReply last;          // header words, flags and values of the latest reply
    int32_t received;          // a reply arrived
    int32_t pollReplies;       // replies that answered a poll
};
extern ReplyCopy Reply;

void ResetCombatLink();

// Creates the command area, says hello, subscribes to the replies,
// registers the three variables the program reads at start and polls once.
void OpenCombatLink();
// Writes one command: 1, or -1 when the write fails.
int SendPacket(int32_t command, int32_t param, double value, const char* name);

// The L: variable reader over the link, for "(L:name,unit)": a known name
// gives the value of the last reply (once a reply to a poll has arrived,
// else 0); a new name is registered and reads 0. 1 known, 0 registered now,
// -1 refused (misformatted, table full, name too long).
int GetLVar(const char* text, double* number, int32_t* integer, char* textOut, size_t textSize);
// The L: variable writer over the link: 1 sent, -1 refused.
int SetLvarInt(int32_t value, const char* text);
// The first overflow of the table logs it and every registered name.
void LvarTableFull();
// A record from "KORIV_Input" (request 7). 1 taken, 0 refused.
int ReceiveCombatReply(const uint8_t* bytes, size_t size);

// The mission watch: ticks on which (L:SKYHOLLOW_MISSION,number) reads
// below 99. A tick counts only once a reply to the poll has carried the
// value: before it every L: value reads 0, and 200 ticks of 7 ms pass
// before the simulator's module has answered at all. Never reset.
constexpr int MissionWaitLimit = 200;
struct MissionWatchState {
    int32_t waitTicks;
};
extern MissionWatchState MissionWatch;
// One tick of it: true on the tick the count reaches 200 (the program then
// ends itself).
bool MissionWaitExpired();

} // namespace kvx
