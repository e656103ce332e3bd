#include "gauges/frame/acarsgauge.h"

#include "engine/core/log.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "engine/device/capture.h"
#include "engine/groundops/sounds.h"
#include "engine/groundops/voicepacks.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/connect.h"
#include "engine/state/airline.h"
#include "engine/state/interface.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/world/airline.h"
#include "gauges/frame/crashcheck.h"
#include "gauges/frame/keyboard.h"

void AcarsPreInitialize() {
    CheckSimInterface(0);
    ProbeDirectInput();
}

void AcarsFirstTimeLoading() {
    LogF("LoadCfg() = %d", LoadCfg());
    LogF("LoadVoices() = %d", LoadVoices());
    LogF("LoadCAR() = %d", LoadCAR());
    LogF("LoadGC() = %d", LoadGC());
    LogF("LoadMusic() = %d", LoadMusic(0));
    if (InterfaceState.FLAG != 0) Profile.FailurePct = 0;
    if (Profile.CurrentAirline[0]) {
        scpy(Airline.Name, sizeof Airline.Name, Profile.CurrentAirline);
        MakeUpper(Airline.Name);
        const int r = LoadAirline();
        LogF("LoadAirline(%s) = %d", Airline.Name, r);
        if (Options.Percentnode > 0) LoadNodes();
    }
    LoadCrewPack("FO", Airline.PreferredFo, PickRandomFO, LoadFO);
    LoadCrewPack("FA", Airline.PreferredFa, PickRandomFA, LoadFA);
}

void AcarsDisconnect() {
    if (Sim.SimVersion == 9 || Sim.InterfaceKind == 9) {
        LogMessage("Panel Shutdown");
        StopAllSounds();
        if (KeyboardCapture.Captured) {
            KeyboardCapture.Captured = 0;
            KeyboardCapture.CaptureMark = 0;
            DeviceKeyboardCaptured = 0;
            ReleaseKeyboardDevice();
        }
    } else {
        LogMessage("Panel Disco");
    }
    PanelCrashCheck();
}
