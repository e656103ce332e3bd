#pragma once
// The key handler's state that its neighbours share. D itself (key 1..11)
// is declared with the screen (legacy/gauge/screen/screen.h).
#include <cstdint>

namespace legacy {

// The four-character entry page.
constexpr int EntryPage = 54;
constexpr int EntryLength = 4;
constexpr int EntryMessageSize = 32;

struct EntryState {
    int32_t Mode;        // 1 destination, 2 alternate or diversion, 3 weather station
    int32_t BackPage;    // shown when the entry is abandoned
    int32_t NextPage;    // shown after a good entry
    char Buffer[EntryLength + 1];
    int32_t Cursor;      // 0..3
    int32_t Cycle;       // 0..5 in the pressed key's character group
    char Message[EntryMessageSize];
};
extern EntryState Entry;

} // namespace legacy
