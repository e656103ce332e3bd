#pragma once
// What keeps the ground crew from working: the ready-to-load and
// ready-to-unload checks fill the screen's check list and answer a mask of
// the open items (0 ready).
#include <cstdint>

namespace legacy {

constexpr int CheckEngines = 0x1;
constexpr int CheckDoors = 0x2;
constexpr int CheckBrake = 0x4;
constexpr int CheckMoving = 0x8;
constexpr int CheckGate = 0x400;
constexpr int CheckPower = 0x800;
constexpr int CheckFaults = 0x1000;

constexpr int MainExitToken = 868;
constexpr int ParkingBrakeToken = 323;
constexpr int PowerToken = 364;
constexpr uint32_t ExitToggleEvent = 66389;
constexpr int DayOfSeconds = 86400;

struct GateCheckState {
    int32_t MainExit = 0;       // 0 closed
    int32_t ParkingBrake = 0;   // 0 released
    int32_t Power = 0;          // 0 off
    int32_t DoorRequested = 0;  // the exit toggle went out this flight
    char DepartureStatus[16] = {};   // "No dep time!" when the gate time is unknown
};
extern GateCheckState GateCheck;

// A new flight: the door may be opened for it again.
void ResetGateCheck();

int ReadyToLoad();
int ReadyToUnload();

// Seconds until the gate is ready, GATEREADY minutes before the departure
// (hhmm) of the day; 0 or less when ready, a passed departure included.
int GateWaitSeconds(int departureHhmm, int gateReadyMinutes, int localSeconds);

} // namespace legacy
