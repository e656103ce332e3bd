// The simulator autosave ring and the removal of its files.
#include "engine/persistence/autosave.h"

#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/missions/objects.h"
#include "engine/state/airline.h"
#include "engine/state/device.h"
#include "engine/state/folders.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/persistence.h"
#include "engine/state/profile.h"
#include "engine/state/ramp.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/state/timeinfo.h"
#include "engine/state/worldinputs.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/sim/simconnect.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"

namespace {

constexpr int CyclesPerSecond = 18;
constexpr int RetryCycles = 270;            // 15 s, growing with each failure
constexpr uint32_t FsuipcSaveName = 0x3F04;
constexpr uint32_t FsuipcSaveNameSize = 252;
constexpr uint32_t FsuipcSaveCommand = 0x3F00;

bool Verbose() { return Profile.DebugMode != 0; }

// The minutes left are BlockTime minus the minutes so far: 120 against 135 gives -15, shown as
// overdue by 15 minutes. Exactly 0 and values beyond 9998 either way come out as N/A.
void BlockTimeText(char* out, int size) {
    const int left = CurrentFlight.BlockTime - Times.BlockMinutes;
    if (left >= 1 && left <= 9998) std::snprintf(out, size, "remaining: %d minutes", left);
    else if (left >= -9998 && left <= -1) std::snprintf(out, size, "overdue by %d minutes", -left);
    else scpy(out, size, "N/A");
}

// The stage rule on the ground (and always with mode 4): only the ground
// stages the mode names, touchdown and the gate may save.
bool GroundSaveAllowed(int mode) {
    // Stage 3 may save under modes 1, 3 and 4, stage 5 under 2, 3 and 4. The touchdown and gate
    // flags pass whatever the mode, but not before stage 5 and stage 6 respectively.
    const int stage = LinkInputs.ActualStage;
    if (stage == 3 && (mode == 1 || mode == 3 || mode == 4)) return true;
    if (stage == 5 && (mode == 2 || mode == 3 || mode == 4)) return true;
    if (stage > 4 && Monitor.AfterLandingSave) return true;
    if (stage > 5 && Monitor.AfterInSave) return true;
    return false;
}

} // namespace

void AutosaveTitle(char* out, int size) {
    std::snprintf(out, size, "Skyhollow - %s #%d, %s, Block Time: %d", Airline.ShortName, CurrentFlight.FlightNumber,
                  Aircraft.Type, Times.BlockMinutes);
}

void AutosaveDescription(char* out, int size) {
    char block[64];
    BlockTimeText(block, sizeof block);
    const MonitorState& m = Monitor;
    const int stage = LinkInputs.ActualStage;
    switch (stage) {
    case 3:
        // The machine's own state: it runs while that is not 0.
        if (DeIcing.DeIceState != 0)
            std::snprintf(out, size, "Phase: Deicing (%d), Block time %s.", DeIcing.DeIceState, block);
        else if (LinkInputs.PushbackRunning)
            std::snprintf(out, size, "Phase: Pushback (%d), Block time %s.", LinkInputs.PushbackRunning, block);
        else
            std::snprintf(out, size, "Phase: Taxi-out. Groundspeed: %3.1f, Block time %s.", LinkInputs.GroundSpeed,
                          block);
        break;
    case 4: {
        const int phase = LinkInputs.AirPhase;
        const char* text = "Climbing";
        // The tests run in rising priority and a later match overwrites an earlier one. With phase
        // 1, TocReported set and TodReported clear, text goes from Climbing to Enroute; phase 4
        // comes last and overrides the rest.
        if (phase == 1 || !m.TocReported) text = "Climbing";
        if (phase == 2 || (m.TocReported && !m.TodReported)) text = "Enroute";
        if (phase == 3 || m.TodReported) text = "Descending";
        if (phase == 4) text = "Missed approach";
        std::snprintf(out, size, "Phase: %s. Altitude: %d, Block time %s.", text, m.Altitude, block);
        break;
    }
    case 5:
        std::snprintf(out, size, "Phase: %s. Groundspeed: %3.1f, Block time %s.",
                      m.AfterLandingSave ? "Landing - rollout" : "Taxi-in", LinkInputs.GroundSpeed, block);
        break;
    case 6: std::snprintf(out, size, "Phase: %s.", m.AfterInSave ? "IN" : "Parking"); break;
    case 7: std::snprintf(out, size, "Phase: %s.", m.AfterInSave ? "IN" : "Unloading"); break;
    default: std::snprintf(out, size, "Phase: %d.", stage); break;
    }
    if (DeviceShell.EmergencyDeclared) BoundedCat(out, size, "\n Emergency declared.");
}

// A save has to pass three gates in turn: autosaving enabled and not inhibited, the stage rule,
// then the countdown. Since the stage rule returns first, the countdown stands still while that
// rule forbids saving.
int CheckSaveTime() {
    MonitorState& m = Monitor;
    if (Options.SimAutosaveFiles == 0 || AutosaveRing.MonitorInhibit || AutosaveRing.DeviceInhibit) return 0;
    // A pending touchdown or gate flag drops the rest of the wait, though the inhibits above and
    // the stage rule below still apply.
    if (m.AfterLandingSave || m.AfterInSave) SimLink.AutosaveCountdown = 0;
    // Mode 4 applies the stage rule in the air too, where stage 4 is refused. During a mission it
    // is lowered to 3, under which airborne saves go by the countdown alone. The change stays in
    // Options.
    if (MissionRun.MissionActive && Options.AutosaveGroundMode == 4) Options.AutosaveGroundMode = 3;
    const int mode = Options.AutosaveGroundMode;
    if ((m.OnGround || mode == 4) && !GroundSaveAllowed(mode)) return 0;
    if (SimLink.AutosaveCountdown > 0) {
        --SimLink.AutosaveCountdown;
        return 0;
    }

    char name[128], title[256], description[256];
    // A gate save takes its name from airline and type alone, so the next one for the same pair
    // uses the same name; other saves take a numbered name.
    if (m.AfterInSave) std::snprintf(name, sizeof name, "Skyhollow_IN_%s_%s", Airline.ShortName, Aircraft.Type);
    else std::snprintf(name, sizeof name, "Autosave_Skyhollow_%d", AutosaveRing.Counter + 1);
    AutosaveTitle(title, sizeof title);
    AutosaveDescription(description, sizeof description);
    const int saved = SimAutosave(name, title, description);
    if (saved) {
        if (++AutosaveRing.Counter > Options.SimAutosaveFiles) AutosaveRing.Counter = 0;
        AutosaveRing.Failures = 0;
        // The wait is counted in calls, taken as 18 a second: 60 seconds become 1080.
        SimLink.AutosaveCountdown = Options.SimAutosaveSeconds * CyclesPerSecond;
        Pages.TimeHighlight = 10;
    } else {
        // The factor is read before Failures goes up, so consecutive failures wait 270, 540, then
        // 810 cycles until a success sets it back to 0.
        SimLink.AutosaveCountdown = RetryCycles * (AutosaveRing.Failures + 1);
        ++AutosaveRing.Failures;
    }
    // Cleared after the name and description have read them, and also when the save failed, so the
    // retry is an ordinary numbered save under the normal stage rule.
    m.AfterLandingSave = 0;
    m.AfterInSave = 0;
    return saved;
}

int SimAutosave(const char* fileName, const char* title, const char* description) {
    if (Verbose()) LogMessage("Attempting autosave via SimConnect.");
    // The title and description travel by this route alone; the FSUIPC route below passes just the
    // file name.
    if (SimLink.Handle && sim::FlightSave(SimLink.Handle, fileName, title, description, 0) == sim::kOk) return 1;
    LogMessage("Autosave via SimConnect failed.");
    if (!SimLink.FsuipcOpen) return 0;

    SimLink.SavedLatitude = Monitor.AircraftLatitude;
    SimLink.SavedLongitude = Monitor.AircraftLongitude;
    SimLink.SavedAltitude = Monitor.IndicatedAltitude;
    if (Verbose()) LogMessage("Attempting autosave via FSUIPC.");
    LogMessage(fileName);
    // The name goes into a 252-byte field and keeps its terminator there.
    char name[FsuipcSaveNameSize] = {};
    // 251 characters fit beside the terminator. A longer name is logged and cut, and the save goes
    // on under the shortened name.
    if (std::strlen(fileName) > FsuipcSaveNameSize - 1) LogMessage("Truncated");
    scpy(name, sizeof name, fileName);
    // The name is processed on its own before the command is written, so the save finds it in
    // place. If this step fails, no command is sent.
    bool ok = fsuipc::Write(FsuipcSaveName, FsuipcSaveNameSize, name) && fsuipc::Process();
    if (ok) {
        const uint16_t one = 1;
        ok = fsuipc::Write(FsuipcSaveCommand, 2, &one) && fsuipc::Process();
    }
    if (ok) {
        LogF("Autosave via FSUIPC completed for %s.", fileName);
        return 1;
    }
    LogF("Autosave via FSUIPC failed for %s.", fileName);
    return 0;
}
