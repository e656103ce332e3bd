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

namespace legacy {

// What the key handler keeps of the flight being dispatched.
struct DispatchKeys {
    int32_t RouteFlag;           // set up from the simulator's flight plan
    int32_t TypedDestination;    // to a destination typed on the entry page
    char FlightTableAirport[5];  // "NONE" rebuilds the offers
    char Airport[5];             // where the next flight departs
};
extern DispatchKeys Dispatch;

} // namespace legacy
