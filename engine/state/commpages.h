#pragma once
// What the communicator's pages show or keep that no other record holds:
// the text of the last restore attempt, the device-flight flag of a
// restore, the logbook's text-log notice, the flight review's weather
// toggle and the adjusted estimate it computes.
#include <cstdint>

constexpr int CommFactTextSize = 40;

struct CommPagesState {
    char RestoreResultText[CommFactTextSize];   // "" until a restore was tried
    int32_t RestoredDeviceFlight;               // the restored flight belongs to the device
    char LogbookTextNotice[CommFactTextSize];   // "" none
    int32_t ReviewDepartureWeather;             // the review's F5 names the departure
    int32_t AdjustedEte;                        // minutes, the review's estimate
    // The last message text a page kept, and how many more drawings of
    // Flight Status show it (0: not shown).
    char MessageText[CommFactTextSize];
    int32_t MessageCountdown;
};
extern CommPagesState CommPages;

void ResetCommPages();
