#pragma once
// What the screen and the pages read of the simulator and of the link.
// The panel-service readers, the simulator kind, the FSUIPC flag and the
// last action are the simulator link's; the screen only declares what it
// uses of them.
#include <cstdint>

#include "platform/panel/gauge.h"

namespace legacy {

// The simulator link's readers over the panel services (0 or "" before the
// services arrive).
panel::PanelServices* Panels();
double CalcNumber(const char* code);
void CalcText(const char* code, char* out, int size);
int TokenInt(int token);

// Link state the start page and the failure test page show.
int SimulatorKind();      // 10 SimConnect simulator, 9 FS2004
int FsuipcConnected();    // 1 once FSUIPC answered
int LastActionCode();     // code and value of the last SimAction
int LastActionValue();
int LastEngineBits();     // the engine bits its last fire or failure write sent

// The simulator's zulu year, day of year, hour and minute (token
// variables); the fifth output is set to 0.
void GetDateTime(int* year, int* dayOfYear, int* hour, int* minute, int* fifth);
// PLANE BANK DEGREES as whole degrees; above 90 comes back as 360 - value.
int GetBank();
// 1 while SIM ON GROUND says so.
int OnGround();
// The current pilot's rating against the loaded aircraft (1 allowed).
int PilotRatingAllows();
// 1 when the link can write the payload stations (SimConnect, or FSUIPC).
int PayloadWritable();

} // namespace legacy
