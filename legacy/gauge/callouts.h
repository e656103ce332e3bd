#pragma once
// The crew's voice channel run one request at a time from the voice queue
// (sounds.h), and the crew's callouts of the monitor frame.
#include <cstdint>

namespace legacy {

constexpr int AltitudeCalloutCount = 12;

// One callout of the callout period: said once per flight, after its
// condition has held for its debounce.
struct CalloutItem {
    int Said;
    int Held;   // consecutive evaluations the condition held
};

enum FoCallout : int {
    FoGearUp, FoGearCheck, FoFlapsUp, FoPaxBank, FoTempHot, FoTempCold, FoCabinAlt, FoCabinRate,
    FoAutopilotGround, FoNavLight, FoTransitionUp, FoTransitionDown, FoSpeedWarning, FoCalloutCount
};

struct CalloutState {
    int Current;          // index + 1 of the request playing; 0 none
    int MusicPausedFor;   // the music was paused for the current voice
    int MusicStopPending;

    int Emergency;        // the emergency sequence's state; 0 none
    int AltitudeSaid[AltitudeCalloutCount];
    CalloutItem Fo[FoCalloutCount];
    int AboveTransition;   // has been 700 ft above the transition altitude

    // Cabin background: the looped sound on, 0 none.
    const char* BackgroundSound;
    // Passenger noises.
    int NoiseQuiet;    // frames since the last noise
    int NoiseDelay;    // frames until the pending scream; 0 none
    // No-smoking chime: frames since the sign went off; 0 not watching.
    int LastSmoking;
    int SmokingOffFrames;
};
extern CalloutState Callouts;

void ResetCallouts();
// The once-per-flight callouts (at block-out).
void ResetFlightCallouts();

} // namespace legacy
