#pragma once
// The crew's voice channel run one request at a time from the voice queue
// (sounds.h), and the crew's callouts of the monitor frame.
#include <cstdint>

namespace legacy {

struct CalloutState {
    int Current;          // index + 1 of the request playing; 0 none
    int MusicPausedFor;   // the music was paused for the current voice
    int MusicStopPending;
};
extern CalloutState Callouts;

void ResetCallouts();

} // namespace legacy
