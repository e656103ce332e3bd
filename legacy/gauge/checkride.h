#pragma once
// The check ride's judged landings and the three exercises the pilot arms
// from the check-ride page: steep turn, stall recovery and engine failure
// with restart. Each verdict is shown for 360 frames with "alert.wav".
#include <cstdint>

namespace legacy {

constexpr int CheckrideTextSize = 33;   // at most 32 characters
constexpr int CheckrideLandingMax = 7;

struct CheckrideExerciseState {
    // Landings.
    int32_t LandingState;       // 0..3
    int32_t Captured;           // touchdown values taken this approach
    int32_t TouchdownRate;      // fpm, magnitude
    int32_t TouchdownAirspeed;  // knots
    int32_t TouchdownPitch;     // degrees x 100
    int32_t SettleFrames;
    int32_t GoodLandings;       // 0..7
    int32_t LandingPassed;
    // Armed by the key handler.
    int32_t SteepArmed, StallArmed, EngineArmed;
    int32_t SteepPassed, StallPassed, EngineOutPassed;
    int32_t SuccessShown;       // the page's success mark
    int32_t SteepState, SteepFrames, SteepHeading, SteepAltitude;
    int32_t StallState, StallFrames, StallAltitude;
    int32_t EngineState, EngineFrames;
    char Result[CheckrideTextSize];
    int32_t ResultFrames;
};
extern CheckrideExerciseState CheckrideRun;

void ResetCheckride();
// One frame of the check ride (the monitor runs it at stage -2).
void CheckrideExercises();
// The flight's check-ride word: good landings in bits 0..2, 8 engine-out
// landing, 0x10 steep turn, 0x20 stall.
int CheckrideWord();

} // namespace legacy
