#pragma once
// The ground hazards of the slow block: the skid on a slippery runway
// (HS), during which the simulator's brakes are failed, and the tyre burst
// decided at set-up (TireBlow), which becomes a brake fault on its side.
// The episode flag itself is Environment.SkidActive, which the header shows;
// the brake-failure toggle's mark is the one the total brake failure sets
// (SimWrites.TotalBrakeFailureSent), so neither toggles the other's failure back.
#include <cstdint>

struct RunwaySkidState {
    int32_t SkidCooldown;           // an episode ended; a new one waits
    int32_t SkidCooldownCalls;      // HS calls counted toward the 60 of the wait
    double SkidStartLatitude;       // degrees, where the episode began
    double SkidStartLongitude;
    int32_t SkidLength;             // metres the episode slides
    int32_t SkidCount;              // episodes ended, for the log
    int32_t TyreNumber;             // 1..4, 0 none blown
    int32_t TyreFaultSet;           // the blown tyre's brake fault was set
};
extern RunwaySkidState RunwaySkid;

constexpr int SkidCooldownRuns = 60;
constexpr int BrakeFailureToggleKey = 66310;

// The sliding distance in metres for a runway need (feet), a braking class
// (1..5) and a ground speed (knots); 0 for a class outside 1..5.
int SkidDistance(int runwayNeedFeet, int brakingClass, double groundSpeed);
// One skid call: start, cool-down and end of an episode.
void HS();
// The slow block's hazard step: the skid calling and the tyre burst.
void RunwayHazardStep();
// The blown tyre's number and fault mark back to none (the set-up's draw).
void ResetTyreBurst();
