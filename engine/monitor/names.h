#pragma once
// The monitor's names for values other records keep: the stage pair and
// the air phase sit with the aircraft interfaces' inputs, the device's
// power, airline and offline states and the declared emergency with the
// device's records. The references let the routines read as the monitor
// speaks of them.
#include "engine/simlink/vars.h"
#include "engine/state/device.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"

namespace mon {
inline int& Stage = LinkInputs.Stage;
inline int& ActualStage = LinkInputs.ActualStage;
inline int& AirPhase = LinkInputs.AirPhase;
inline int& ALP = LinkInputs.Alp;
inline double& GroundSpeed = LinkInputs.GroundSpeed;
// The pushback machine's state: not 0 while a pushback runs.
inline int& PushbackState = LinkInputs.PushbackRunning;
inline int32_t& DeviceOn = Pages.DeviceOn;
inline int32_t& AirlineMode = Pages.AirlineMode;
inline int32_t& OfflineMode = Pages.OfflineMode;
inline int32_t& EmergencyDeclared = DeviceShell.EmergencyDeclared;

// An A: text's number, 0 when the simulator has none.
inline double ReadA(const char* text) {
    double v = 0;
    GetAVar(text, &v, nullptr, nullptr);
    return v;
}
// The same for a literal text (see GetFixedAVar).
inline double ReadFixedA(const char* text) {
    double v = 0;
    GetFixedAVar(text, &v, nullptr, nullptr);
    return v;
}
// An E: text's number, for a literal text (see GetFixedEVar).
inline double ReadFixedE(const char* text) {
    double v = 0;
    GetFixedEVar(text, &v, nullptr, nullptr);
    return v;
}

// Stage log lines are written unless DISABLE_LOG_STAGE is set.
inline bool LogStages() { return Options.DisableLogStage == 0; }
}  // namespace mon

// Zulu now into a stamp; the block text of a stamp ("05-MAR-22 09:05Z").
void TakeZulu(ZuluStamp& stamp);
void BlockText(const ZuluStamp& stamp, char* text, int size);
// Fuel on board in pounds: gallons x FuelWeight10 / 10, truncated.
int FuelPounds();
// Local time of the simulator: hour and minute.
void LocalHourMinute(int* hour, int* minute);
