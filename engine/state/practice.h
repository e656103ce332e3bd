#pragma once
// Practice circuits and the check-ride exercises: the circuit state, the
// last result text with its age, the practice touchdown and the three
// exercises. The good landings and the passed exercises are the check
// ride's own values (CheckRide, engine/state/flightrecord.h), which the
// logbook record of the check flight carries.
#include <cstdint>

constexpr int PracticeResultSize = 48;

// The exercises' places in CheckRide.Exercise (record bits 0x08, 0x10, 0x20).
constexpr int EngineExercisePassed = 0;
constexpr int TurnExercisePassed = 1;
constexpr int StallExercisePassed = 2;

struct PracticeExercise {
    int32_t Armed;
    int32_t Started;        // set by PROCEED on the instructions page
    int32_t State;
    int32_t Count;          // cycles in the state
    double Heading;         // the turn's heading at its start
    int32_t StartAltitude;  // indicated feet at the turn's start or the stall warning
    int32_t VsSample;       // the stall's vertical-speed sample, ft/min
};

struct PracticeState {
    int32_t CheckStage;             // 0 idle, 1 on the ground, 2 airborne, 3 landed and judged
    char PracticeResult[PracticeResultSize];
    int32_t ResultAge;              // cycles since the result was set
    int32_t TouchdownVS;            // ft/min, negative descending
    int32_t TouchdownIas;           // whole knots
    int32_t TouchdownPitch;         // degrees x 100
    int32_t TouchdownTaken;
    int32_t PracticeGroundCycles;
    int32_t PracticeChanged;        // an exercise or a landing counted
    PracticeExercise TurnExercise;
    PracticeExercise StallExercise;
    PracticeExercise EngineExercise;
};
extern PracticeState Practice;

// The mission status page: the mission state its text was read for.
struct SpecialPagesState {
    int32_t MissionTextState;
};
extern SpecialPagesState SpecialPages;

void ResetPracticeState();
