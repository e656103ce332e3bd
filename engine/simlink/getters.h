#pragma once
// The aircraft state getters: each answers from the aircraft definition's
// INOP key, else the value the aircraft interface publishes, else the
// simulator, and names its source on the systems page. Also the derived
// facts: running engines, open exits, the exit command, the gyro-heading
// sampler and the ATC identity checks.
#include "engine/simlink/aircraft.h"
#include "engine/simlink/vars.h"

int GetAutopilot();
int GetAvionics();
int GetBank();
int GetBaro();
int GetBattery();
int GetBeacon();
int GetBelts();
int GetSmoking(int inopDefault);
int GetBrakeTemp();
int GetCabinAlt();
int GetCabinRate();
int GetCabinTemp();
void GetFlaps(int* left, int* right);
int GetFlapsHandle();
int GetGalley();
int GetWindowHeat();
int GetGear();
int GetIgnition();
int GetLandingLights();
int GetNavLights();
int GetParkingBrake();
double GetPitch();
int GetVS();
int GetV1();
int GetVR();
int GetV2();
int GetVREF();
int GearUp();
int GetGForce();
int GetIcingClass();
void GetGPSPlan();

// Engines: ReadEngines fills Getters.EngineRunning[1..4] and returns 1 when
// the interface supplied them.
int ReadEngines();
int AllEnginesRunning();
int AnyEngineRunning();
int EnginesRunning();

// Exits: ReadExits fills Getters.Exits_open and the open counts, 1 when the
// interface supplied them. CAE starts an exit command; returns 1.
int ReadExits();
int CAE(int passenger, int cargo, int other, int command, int caller);

// Samples the gyro heading into slot 0..2.
void TrackGyroHeading(int slot);

// "(A:GENERAL ENG COMBUSTION:n,bool)" for engines 1..4, read every cycle,
// their places kept (see FixedAText).
extern FixedAText EngineCombustionTexts[4];

// 1 when the simulator's ATC airline / flight number equals the engine's.
int CheckATCAirline();
int CheckATCFlightNumber(int flightNumber);
