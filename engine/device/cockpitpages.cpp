// Cockpit (75), the captain's own settings: voices, music, the air phase
// the monitor believes in, the simulator autosave mode and the
// unattended-flight guard with its reasons; and Current Restrictions (76).
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/display.h"
#include "engine/device/infopages.h"
#include "engine/device/pages.h"
#include "engine/device/window.h"
#include "engine/groundops/sounds.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/guard.h"
#include "engine/simlink/getters.h"
#include "engine/state/aircraft.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/dumpstate.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/sounds.h"
#include "engine/state/watch.h"

namespace {

constexpr int GuardCruiseAgl = 5000;

// IBB is both the armed flag and the minute count that DrawGuard subtracts from FlightMinutes, so
// zero has to mean that the guard is off.
bool GuardArmed() { return Guard.IBB != 0; }
bool FirstOfficerAboard() { return Plane.PlaneCopilot > 0; }

void DrawGuard() {
    char text[64];
    // Once the guard has reasons, their lines take over the page from row 3 down and the monitored
    // figures below are not drawn.
    if (Guard.Reasons != 0) {
        int row = 3;
        const char* lines[GuardReasonCount];
        // Only the first n entries may be read, because the array itself starts uninitialised.
        const int n = GuardReasonLines(lines, GuardReasonCount);
        for (int i = 0; i < n; ++i) CentreText(row++, lines[i], ColourYellow, 1);
        return;
    }
    // With IBB at 40 and FlightMinutes at 55 the page says 14 minutes, as one more is taken off
    // the difference.
    std::snprintf(text, sizeof text, "Captain has been away for %d minutes.", Monitor.FlightMinutes - Guard.IBB - 1);
    CentreText(6, text, ColourCyan, 1);
    std::snprintf(text, sizeof text, "Monitoring groundspeed of %d kts.", Guard.ReferenceGroundSpeed);
    CentreText(8, text, ColourWhite, 1);
    std::snprintf(text, sizeof text, "Monitoring altitude of %d ft.", Guard.ReferenceAltitude);
    CentreText(9, text, ColourWhite, 1);
    // The threshold is held as a fraction, so 0.125 is shown as 12.5%.
    std::snprintf(text, sizeof text, "Minimum fuel of %3.1f%%.", Guard.FuelThreshold * 100);
    CentreText(10, text, ColourWhite, 1);
}

const char* PhaseLabel(int phase) {
    switch (phase) {
    case 1: return "Phase CLIMB>";
    case 2: return "Phase ENROUTE>";
    case 3: return "Phase DESCENT>";
    default: return "";
    }
}

const char* AutosaveLabel(int choice) {
    static const char* const labels[6] = {"A/S: AIR ONLY>",   "A/S: AIR+PREFLT>",  "A/S: AIR+POSTFLT>",
                                          "A/S: AIR+GROUND>", "A/S: GROUND ONLY>", "A/S NEVER>"};
    // Choice 0 and any value outside 1 to 5 fall back to the first label, so a bad setting can't
    // index past the table.
    return choice >= 1 && choice <= 5 ? labels[choice] : labels[0];
}

// This tests the phase shown on the page, not the one in effect, so stepping the phase key to
// DESCENT brings up the warning before the change is executed.
bool CabinServiceUnfulfilled() {
    return Plan.PaxCount > 0 && Monitor.CabinCrewAboard > 0 && Monitor.ServicesGiven < Monitor.RequiredServices &&
           Monitor.AirPhaseShown == 3;
}

// The settings while the guard is off; the key codes of R3, L4, R4 and R5.
void DrawSettings(int* r3, int* l4, int* r4, int* r5) {
    // 1 means a phase change is waiting for execution and 2 an autosave change. Each greys the
    // other's key and takes away its code, so only one change can wait at a time.
    const int pending = DeviceShell.PendingCockpitChange;
    int colour = DeviceShell.ExecLamp ? ColourYellow : ColourGreen;
    // On the ground the voice and music labels stay green even with the lamp lit. The autosave
    // label works out its own colour below and does turn yellow there.
    if (Monitor.OnGround) colour = ColourGreen;
    if (!Monitor.OnGround) {
        const bool greyed = pending == 2;
        AddDisplayItem(6, -2, 0, PhaseLabel(Monitor.AirPhaseShown), greyed ? ColourGrey : colour);
        *r3 = greyed ? 0 : 8;
        if (CabinServiceUnfulfilled()) AddDisplayItem(7, -2, 1, "Cabin Service Unfulfilled", ColourYellow);
    }
    AddLskText(4, 0, Pages.VoiceMute ? "<UNMUTE VOICES" : "<MUTE VOICES", colour);
    *l4 = 2;
    AddLskText(10, 0, Monitor.MusicPlaying == 1 ? "STOP MUSIC>" : "RESTART MUSIC>", colour);
    *r4 = 3;
    if (Options.SimAutosaveFiles) {
        const bool greyed = pending == 1;
        const int c = greyed ? ColourGrey : (DeviceShell.ExecLamp ? ColourYellow : ColourGreen);
        AddLskText(11, 0, AutosaveLabel(DeviceShell.CockpitAutosaveChoice), c);
        *r5 = greyed ? 0 : 5;
    }
}

// R6: the guard's key, with the unmet conditions of arming in its label.
int GuardKey() {
    // Without a first officer, or in offline mode, the key has neither label nor code, so the
    // guard can't be armed from this page.
    if (!FirstOfficerAboard() || Pages.OfflineMode) return 0;
    char label[32];
    if (GuardArmed()) {
        AddLskText(12, 0, "I'M BACK>", ColourGrey);
        return 6;
    }
    const bool autopilot = Monitor.Autopilot != 0;
    // The phase in effect counts here. A phase merely picked on this page doesn't satisfy the
    // condition until it is executed.
    const bool cruise = LinkInputs.AirPhase == 2;
    const bool high = Monitor.AGL >= GuardCruiseAgl;
    if (autopilot && cruise && high) {
        AddLskText(12, 0, "I'LL BE BACK>", ColourGrey);
        return 6;
    }
    // Each unmet condition adds its letter: A for the autopilot, E for the enroute phase, K for
    // the height. With only the height missing, at 3000 ft, the label reads I'LL BE BACK-K> and
    // the key returns 7, which CockpitAction logs without arming anything.
    scpy(label, sizeof label, "I'LL BE BACK-");
    if (!autopilot) BoundedCat(label, sizeof label, "A");
    if (!cruise) BoundedCat(label, sizeof label, "E");
    if (!high) BoundedCat(label, sizeof label, "K");
    BoundedCat(label, sizeof label, ">");
    AddLskText(12, 0, label, ColourGrey);
    return 7;
}

void LampOff() {
    ForceRepaint(0);
    Pages.DisplayChanged = 1;
}

void SetLamp(bool lit) {
    ForceRepaint(lit ? 1 : 0);
    Pages.DisplayChanged = 1;
}

void MusicKey(char* log, int size) {
    MonitorState& m = Monitor;
    // The restart only prepares the saved type and raises the pending flag. MusicPlaying is not
    // set here, so the label doesn't change through this branch alone.
    if (m.MusicPlaying != 1) {
        // The monitor's restart step picks the saved track once the old one has stopped.
        SoundRun.MusicType = Crew.MusicType;
        m.MusicStopped = 0;
        SoundRun.StopRequested = 0;
        Crew.MusicRestartPending = 1;
    } else {
        m.MusicPlaying = 0;
        m.MusicStopped = 1;
        StopMusic(0);
        SoundRun.StartRequested = 0;
        // The type must be saved before it is cleared on the next line, or a restart would have
        // nothing to bring back. A zero type is not saved, so that it can't wipe out an earlier
        // track.
        if (SoundRun.MusicType != 0) Crew.MusicType = SoundRun.MusicType;
        SoundRun.MusicType = 0;
    }
    char add[32];
    std::snprintf(add, sizeof add, " Music:%d", SoundRun.MusicType);
    BoundedCat(log, size, add);
}

} // namespace

void DrawCockpit() {
    HeaderLine(1, 1, "Cockpit", 75);
    Pages.RefreshCountdown = 1;
    int r3 = 0, l4 = 0, r4 = 0, r5 = 0;
    if (GuardArmed()) DrawGuard();
    else DrawSettings(&r3, &l4, &r4, &r5);
    // While the guard has reasons, RETURN is grey and without a code, so the page can't be left by
    // that key.
    const bool held = Guard.Reasons != 0;
    AddLskText(6, 0, "<RETURN", held ? ColourGrey : ColourGreen);
    const int r6 = GuardKey();
    // The codes run from L1 to L6 and then R1 to R6. L1 carries the voice code without a label,
    // and it still does so while the guard display hides L4.
    SetLskActions(2, 0, 0, l4, 0, held ? 0 : 1, 0, 0, r3, r4, r5, r6);
    const int pending = DeviceShell.PendingCockpitChange;
    // The pending kind plus 11 gives the execute code: 1 becomes 12 for the phase and 2 becomes 13
    // for the autosave. With nothing pending the key stays dead.
    SetKeyActions(0, 0, 0, pending ? pending + 11 : 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

void CockpitAction(int code) {
    char log[160];
    // The page number goes into the log text before RETURN calls SetPage, so the entry names the
    // page on which the key was pressed.
    std::snprintf(log, sizeof log, "ACARS:%d %d ", Pages.PageId, code);
    DeviceShellState& d = DeviceShell;
    MonitorState& m = Monitor;
    char add[96] = "";
    switch (code) {
    case 1:
        SetPage(d.MenuReturnPage);
        if (d.ExecLamp) LampOff();
        // Leaving the page drops any choice not yet executed, by copying the values in effect back
        // into the shown ones and clearing the pending mark.
        d.CockpitAutosaveChoice = Options.SimAutosaveOnGround;
        m.AirPhaseShown = LinkInputs.AirPhase;
        d.PendingCockpitChange = 0;
        LogMessage(log);
        RenderPage();
        return;
    case 2:
        Pages.VoiceMute = Pages.VoiceMute ? 0 : 1;
        LogMessage(log);
        RenderPage();
        return;
    case 3: MusicKey(log, sizeof log); break;
    case 5:
        // The choice runs from 0 to 5 and wraps, so a press at 5 gives 0. Nothing takes effect
        // before code 13, and the lamp is lit only while the choice differs from the stored
        // option.
        d.CockpitAutosaveChoice = d.CockpitAutosaveChoice + 1 >= 6 ? 0 : d.CockpitAutosaveChoice + 1;
        SetLamp(d.CockpitAutosaveChoice != Options.SimAutosaveOnGround);
        d.PendingCockpitChange = 2;
        std::snprintf(add, sizeof add, " - preparing to change AutosaveOnGround to %d", d.CockpitAutosaveChoice);
        break;
    case 6:
        if (GuardArmed()) DisarmGuard();
        else ArmGuard();
        std::snprintf(add, sizeof add, " IBB:%d", Guard.IBB);
        break;
    case 7:
        std::snprintf(add, sizeof add, " No IBB - Autopilot:%d, AirPhase:%d, AGL:%d", GetAutopilot(), LinkInputs.AirPhase,
                      m.AGL);
        break;
    case 8:
        // The phase steps 1, 2, 3 and back to 1. Only the shown value moves here; code 12 copies
        // it into LinkInputs.
        m.AirPhaseShown = m.AirPhaseShown + 1 >= 4 ? 1 : m.AirPhaseShown + 1;
        SetLamp(m.AirPhaseShown != LinkInputs.AirPhase);
        d.PendingCockpitChange = 1;
        std::snprintf(add, sizeof add, " - preparing to change AirPhase to %d", m.AirPhaseShown);
        break;
    case 12:
        LampOff();
        d.PendingCockpitChange = 0;
        LinkInputs.AirPhase = m.AirPhaseShown;
        std::snprintf(add, sizeof add, " - AirPhase changed to %d", LinkInputs.AirPhase);
        break;
    case 13:
        LampOff();
        d.PendingCockpitChange = 0;
        Options.SimAutosaveOnGround = d.CockpitAutosaveChoice;
        // The autosave decides from its own working copy of the mode.
        Options.AutosaveGroundMode = d.CockpitAutosaveChoice;
        std::snprintf(add, sizeof add, " - AutosaveOnGround changed to %d", Options.SimAutosaveOnGround);
        break;
    default: break;
    }
    BoundedCat(log, sizeof log, add);
    LogMessage(log);
}

void DrawRestrictions() {
    HeaderLine(1, 1, "Current Restrictions", 76);
    CentreText(3, "Skyhollow enforces these MSFS", ColourGreen, 1);
    CentreText(4, "current options and settings:", ColourGreen, 1);
    const char* const lines[] = {"* Audio plays through VEXU.", "* No visible deicing trucks.", "* Limited exit control.",
                                 "* No A/C Interfaces."};
    for (int i = 0; i < 4; ++i) AddDisplayItem(6 + i, 1, 1, lines[i], ColourGreen);
    AddLskText(12, 0, "CONTINUE>", ColourGreen);
    SetOnlyLsk(11, 1);
    SetOnlyFunctionKeys(1);
    Pages.RefreshCountdown = 0;
}

// The page has a single way on, so the code is ignored and page 10 opens in any case.
void RestrictionsAction(int) { GoToPage(10); }
