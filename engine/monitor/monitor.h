#pragma once
// The flight monitor: the cycle (FDR) and the stage check (SC), the stage
// handlers from the gate to the gate, the flight set-up and reset
// handlers, the working flight record, and the routines the lower layers
// call (the failure draw and sounds, the check altitudes).

// ---------------------------------------------------------------- cycle

// One flight-monitor cycle, and the stage check that follows it.
void FDR();
void SC();
// Resets the monitor's flags and counters for a new departure.
void FDR_Init();
// The check altitudes of the identified aircraft.
void SetCheckAltitudes();

// One row of the cycle's step table: the step's order number, its rate in
// cycles (1 every call), its gates and the routine.
enum FdrGate : unsigned {
    GateNone = 0,
    GateDeviceOn = 1u << 0,     // only while the device is on (the main steps)
    GateAirlineMode = 1u << 1,
    GateAirborne = 1u << 2,
    GateOnGround = 1u << 3,
    GateStageCutoff = 1u << 4,  // the pass ends here unless ActualStage >= 3 or offline
    GateSimConnect = 1u << 5,
};
struct FdrStep {
    int order;
    const char* name;
    int rate;
    unsigned gates;
    void (*run)();
};
// The table FDR walks, in order, and its row count.
const FdrStep* FdrSteps(int* count);

// ---------------------------------------------------------------- stage sensing

// The sensing of the slow block: back to login (1 -> 0) and out under
// pushback (2 -> 3).
void SenseSlowStages();
// The every-cycle sensing from stage 3 on: take-off count, touchdown,
// bounce, unload notice, block-in.
void SenseTakeoff();
void SenseTouchdown();
void SenseBounce();
void SenseUnloadNotice();
void SenseBlockIn();

// ---------------------------------------------------------------- stage handlers

int SetATCInfo(int flightNumber);
void SetATCAndLoad();
void SL();
void ArmLoader();
// Monitor cycles between two boarding passengers for a flight of this
// many: the last PAXTIMING row whose count is below them, else the first.
int PaxTimingDelay(int passengers);
void Transit(int reason);
int SOT(int reason);
int SOfT(int flag);
int SOnT(int flag);
void SIT(int flightNumber);
void TAGI(const char* text, int releaseCopy);
int L();

// Loads the destination's parking table unless it is the one loaded.
void LoadDestinationParking();
// The arrival gate at departure (REQUIREGATE): a spot chosen now when none
// is preset, else the preset one; its name into Monitor.GateText.
void ChooseArrivalGate();

// ---------------------------------------------------------------- set-up and reset

void SCR();
void SFe();
void SFl(int blockMinutes);
void RFD(int reason);
void RFT(int reason);
void ZR(int reason);
// Forgets the ground-service add-on's state.
void ResetGroundServices();
// Reruns the flight initialisation; its result.
int ReinitFlight();

// ---------------------------------------------------------------- working record

void RF(int slot);
void StoreRF(int slot);

// ---------------------------------------------------------------- judgement helpers

// Scheduled minus actual minutes; the late and early tolerances through the
// pointers (either may be null).
int GetBlockMargins(int scheduled, int actual, int* lateTolerance, int* earlyTolerance);
// Raises the captain-caused damage to the value given and the inspection
// level to the level given (never lowers either), then refreshes the phase
// class; returns ActualStage, or the stored level when it is higher. The
// no-argument form only refreshes the phase class.
int InspectLevel(int level, int captainCaused);
int InspectLevel();
// The points a fault is worth.
int FaultPoints(int code, int altitude, int version, int kind);
// Complaint bits of a finished flight: 1 landing, 2 G or bank, 4 altitude,
// 8 late.
// The G comfort limits (x 10000) of a load class: 0 none, 1 fragile or live
// cargo, 2 passengers, 3 a complainer aboard.
void ComfortThresholds(int loadClass, int* minG, int* maxG);
int PaxComplaintFlags(int minG, int maxG, int landingRate, int altMins, int maxTurb, int maxBank,
                      int scheduledMinutes, int blockMinutes, const char* tag);
// 101 gear damaged by speed, 102 flaps damaged by speed, else 0.
int GetDamageBySpeed();
// 1 when the aircraft must be inspected before it flies again.
int CheckInspection();
// The aircraft's inspection landing rate (600..1000 ft/min by size class).
int HardLandingRate();

// ---------------------------------------------------------------- other monitor routines

// Plays the failure sound of a kind (1 engine, 2 electrical, 3 pressurisation).
void PlayFailureSound(int kind);
// Draws the flight's failure and events.
void MakeFailure();
void BirdStrike();
void TireBlow();
void CabinEmer();
// Clears the active faults.
void RAAF();

// ---------------------------------------------------------------- faults

// The one way into the ActiveFaultList: 1 when appended; 0 and a log line
// when the list is full.
int AddFaultCode(int code);
// 1 when the list holds the code itself or the code + 1000 .. + 5000.
int FaultPresent(int code);
// Scans the simulator's and the aircraft's faults into the ActiveFaultList
// (reduced 1 leaves out the electrical and vacuum tests); the last code
// found, else the first detected one, else 0.
int DetectFaults(int reduced);
// Offers a found code: when it is not in the ActiveFaultList, logs the text
// (when not empty) and keeps the code in this scan's detected list.
void AddActiveFault(int code, const char* text);
// Random damage after a collision (consequence 0..2); the items applied.
int TakeDamage(int consequence);
// A combat hit on the aircraft (level 1 a near miss .. 5 every engine on
// fire); the items applied.
int CombatDamage(int level);
// Prepares the first officer's reaction to a fault code; a fault index of
// -1 keeps the reaction index.
void SetReaction(int code, int faultIndex);
// The dispatch messages that name the injected failure (SHOWFAULT).
void FaultMessage();
void ControlFailureMessage();
// Refreshes the time-to-destination figures (minutes to IN, fuel flow);
// useGps 1 lets the simulator's GPS estimate be used.
void GetETE(int useGps);

// ---------------------------------------------------------------- weather

// The destination's runway condition (its braking class and persistence
// timer); the METAR decoders call it after filling DestinationWeather. Each
// build links its own: the device's (engine/monitor/device) is
// DeviceRunwayCondition, which asks GADR near the destination; the
// Administrator's (engine/admin/forms) follows the decoded report alone.
void UpdateRunwayCondition();
void DeviceRunwayCondition();

