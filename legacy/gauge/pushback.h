#pragma once
// The older gauge's pushback: the pushback page sets the state to 1 and
// the settings; the monitor runs Pushback every frame while the state is
// above 0 (Mon.PushbackState holds the state).
namespace legacy {

enum PushbackStep : int {
    PushIdle = 0,
    PushRequested = 1,
    PushAwaitBrakeRelease = 2,
    PushStraight = 3,
    PushTurning = 4,
    PushStopping = 5,
    PushAwaitParkingBrake = 6,
    PushDisconnecting = 7,
    PushWaiting = 8,
};

// Key events the pushback sends.
constexpr unsigned KeyTogglePushback = 66483;
constexpr unsigned KeyParkingBrakes = 65752;
constexpr unsigned KeyTurnFlagClear = 65538;   // the turn of a clear direction flag
constexpr unsigned KeyTurnFlagSet = 65539;

constexpr double MetresToNm = 0.0005399568034557236;

struct PushbackRecord {
    // Settings of the pushback page.
    int DistanceMetres = 30;
    int TurnAngle = 90;
    int TurnDirection = 1;
    int StopTurn = 0;
    // The run.
    double StartLat = 0, StartLon = 0;
    double DistanceNm = 0;
    int TargetHeading = 0;
    int Wait = 0;
    int TugSound = 0;
    int Completed = 0;   // a pushback of this flight has finished
};
extern PushbackRecord Push;

void ResetPushback();
// One frame of the pushback, by Mon.PushbackState.
void Pushback();

} // namespace legacy
