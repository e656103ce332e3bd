#pragma once
// The flight monitor's routines that the foundation and the simulator link
// call: the flight resets, the failure draw and the failure sounds.

// Plays the failure sound of a kind (1 engine, 2 electrical, 3 pressurisation).
void PlayFailureSound(int kind);
// Flight-data and flight-time resets and the route-state reset.
void RFD(int mode);
void RFT(int mode);
void ZR(int mode);
// The check altitudes of the identified aircraft.
void SetCheckAltitudes();
// Starts or resumes the open flight found by the schedule.
void ResumeFlight();
// Draws the flight's failure and events.
void MakeFailure();
void BirdStrike();
void TireBlow();
void CabinEmer();

// One flight-monitor cycle, and the stage check that follows it.
void FDR();
void SC();
// Reruns the flight initialisation; its result.
int ReinitFlight();
// Forgets the ground-service add-on's state.
void ResetGroundServices();
// Clears the active faults.
void RAAF();
