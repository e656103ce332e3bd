// The readiness checks that gate boarding, departure and unloading, and
// the one-exit-at-a-time exit sequence.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/keys.h"
#include "engine/groundops/arrival.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/loadmap.h"
#include "engine/groundops/ramp.h"
#include "engine/groundops/rampvars.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/modulelink.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/dispatch.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"

namespace {

constexpr int KeyToggleAircraftExit = 66389;
constexpr int KeyToggleWingFold = 66390;
constexpr int KeySelect2 = 65539;

bool JetOrTurboprop() { return SimAircraft.SimEngineType == 1 || SimAircraft.SimEngineType == 5; }

int Passengers() { return Plan.PaxCount; }

// The crew operates the doors: the option, the airline, someone to do it and
// a load the crew handles.
bool CrewDoors() {
    // The option and the airline must both agree; either one alone leaves the doors to the
    // captain.
    if (!Options.CrewOperatesDoors || !Airline.CrewDoExits) return false;
    if (Plane.PlaneAttendants <= 0 && Plane.PlaneCopilot <= 0 && Plane.PlaneExtraCockpitCrew <= 0) return false;
    const bool combi = Options.EnableCombi != 0;
    // Without the combi option, a passenger flight with nobody booked is not handled by the crew,
    // while a cargo flight is.
    return (Passengers() > 0 && FlightType == FLIGHT_TYPE_PAX) || combi || FlightType == FLIGHT_TYPE_CARGO;
}

// The limit is given in seconds and the count in ticks, 18 to the second: 10 seconds are up at 180
// ticks. EC sets the count to 0 whenever it starts on another exit, so the limit applies to each
// exit and not to the whole queue.
bool ExitTimeUp() { return Exits.ExitProcessingTicks >= Exits.MaxSecondsForExitProcessing * 18; }

int GroundBoarding() { return InterfaceState.Ground.BOARDING; }
const char* ServiceName() { return Adapters.GroundServiceShortLabel; }

}  // namespace

// Parking brake line of the loading and unloading checks.
bool NeedsParkingBrake() {
    if (GetParkingBrake()) return false;
    if (SimAircraft.SimEngineType == 3 || Plane.PlaneParkingBrakeInop) return false;
    return ramp::AInt("(A:SURFACE TYPE,enum)") != 2;
}

namespace {

// The limit lies a little above zero so that a trace of speed still counts as standing.
bool Moving() { return LinkInputs.GroundSpeed > 0.5; }

// The fault lines; code for deferrable lines 1 (loading) or 2 (departure).
int FaultLines(int deferCode) {
    int mask = 0;
    for (int i = 0; i < ActiveFaultList.Count && i < ActiveFaultMax; ++i) {
        const int code = ActiveFaultList.Codes[i];
        int n = code;
        // Codes in these two groups share one table row, so 703 is looked up as 700. The original
        // code is kept for the line that prints a number.
        if (n >= 701 && n <= 704) n = 700;
        if (n >= 801 && n <= 804) n = 800;
        const int row = FindFailureRow(n);
        char line[64];
        bool deferrable = false;
        if (row >= 0) {
            deferrable = FailureTable[row].NoGo == 0;
            std::snprintf(line, sizeof line, "- %.39s%s", FailureNames[row], deferrable ? " *" : "");
        } else {
            std::snprintf(line, sizeof line, "- Mech Fault %d Detected", code);
        }
        if (deferrable && ReadyChecks.FaultOverride[1]) continue;
        AddChecklistLine(line, deferrable ? deferCode : 0);
        // Set even when the list is full and the line was refused, so a fault that is not shown
        // still holds up the check.
        mask |= 0x1000;
    }
    return mask;
}

// With no attendants aboard a dead battery is not reported, and the bit stays clear.
int PowerLine() {
    if (Plane.PlaneAttendants > 0 && !GetBattery()) {
        AddChecklistLine("- Power up the Aircraft", 0);
        return 0x800;
    }
    return 0;
}

}  // namespace

int AddChecklistLine(const char* text, int code) {
    LoadingChecklistState& c = Checklist;
    // A negative count would index in front of the array below.
    if (c.count < 0) c.count = 0;
    if (c.count >= ChecklistMax) {
        // The list is full: the last line shows that more would follow.
        if (!ReadyChecks.ChecklistCut) {
            char* last = c.lines[ChecklistMax - 1];
            const size_t n = std::strlen(last);
            // Blanks fill the line to its full width, so the dots stand in the last three columns
            // however short the text was. The length cannot exceed the width, because lines are
            // stored below with that limit.
            std::memset(last + n, ' ', ChecklistWidth - n);
            std::memcpy(last + ChecklistWidth - 3, "...", 3);
            last[ChecklistWidth] = '\0';
            // Only the first refused line is logged and marks the list; the flag holds until the
            // list is cleared.
            ReadyChecks.ChecklistCut = 1;
            LogF("Checklist full: %s not shown", text ? text : "");
        }
        return 0;
    }
    std::snprintf(c.lines[c.count], ChecklistWidth + 1, "%s", text ? text : "");
    // The code shares the line's index, so the two arrays have to be filled together.
    c.marks[c.count] = code;
    ++c.count;
    return 1;
}

// The old text stays in the buffer, and the count alone tells which lines are valid. The cut flag
// has to go down with it, or the next full list would get neither its dots nor its log entry.
void ClearChecklist() {
    Checklist.count = 0;
    ReadyChecks.ChecklistCut = 0;
}

// Each failed test adds its own bit, so a released brake on a moving aircraft gives 0x4 + 0x8 =
// 0xC. The list is emptied before the bypass is looked at, so lines from an earlier check vanish
// even then.
int ReadyToLoad() {
    ClearChecklist();
    if (ReadyChecks.ReadyCheckBypass == 1) return 0;
    int mask = 0;
    const int n = EnginesRunning();
    if (n > 0 && !Options.DisableShutdown && JetOrTurboprop()) {
        mask |= 0x1;
        AddChecklistLine(n == 1 ? "- Shut down your engine" : "- Shut down all engines", 0);
    }
    if (!Plane.PlaneExitsInop) {
        const ExitControlState& x = Exits;
        bool open;
        // With a valid exit map only the kind of exit this load needs is asked for, and an
        // aircraft that has none of that kind is not held up. Without a map any open exit will do.
        if (x.AreExitmapsValid == 1) {
            open = Passengers() > 0 ? (x.ORVO_PaxExitValid > 0 && Getters.ORVO_PaxExitOpen == 0)
                                    : (x.ORVO_CargoExitValid > 0 && Getters.ORVO_CargoExitOpen == 0);
        } else {
            open = Getters.ORVO_AnyExitOpen == 0;
        }
        if (Options.HonorOtherGroundServices && (GroundBoarding() == 5 || GroundBoarding() == 6)) open = false;
        // This test and its neighbours only withdraw the demand for an open exit; none of them can
        // raise it.
        if (ReadyChecks.LoadCompleteMarked) open = false;
        if (Plane.PlaneNoLoad == 1 && Plane.PlaneSimLoad != 1) open = false;
        if (open) {
            mask |= 0x2;
            if (CrewDoors()) {
                // While time remains, the line reports progress; after that it reports failure.
                // The bit is set either way, so the load waits for an exit that is really open.
                if (!ExitTimeUp()) {
                    AddChecklistLine("- Exit(s) being opened", 0);
                } else {
                    AddChecklistLine("- Auto exit opening failed.", 0);
                    LogMessage("Failure of CAE(1) process to complete.");
                    Exits.ExitLoggingArmed = 1;
                    LogExits(9);
                }
                // No exit command is pending at -1, and EC puts that value back when its queue is
                // done. Without the test, each check would issue a new command on top of the one
                // being worked.
                if (Exits.TheCommandForExits == -1) {
                    LogExits(10);
                    if (Passengers() > 0)
                        CAE(1, 1, 0, Exits.ExitOpenValue, 9);
                    else
                        CAE(0, 1, 0, Exits.ExitOpenValue, 10);
                }
            } else if (ExitTimeUp() &&
                       ((Exits.ORVO_PaxExitControllable & 2) || (Exits.ORVO_CargoExitControllable & 2))) {
                LogExits(11);
                AddChecklistLine("- Auto exit opening failed.", 0);
                LogMessage("Failure of CAE(2) process to complete.");
            } else {
                AddChecklistLine("- Open the exit(s)", 0);
            }
        }
    }
    if (NeedsParkingBrake()) {
        mask |= 0x4;
        AddChecklistLine("- Set your parking brake", 0);
    }
    if (Moving()) {
        mask |= 0x8;
        AddChecklistLine("- Stop the Aircraft", 0);
    }
    const int dep = CurrentFlight.DepartureTime;
    if (dep >= 0 && (CurrentFlight.ArrivalTime >= 0 || Airline.ScoreLocal)) {
        const double now = Monitor.ZuluTimes ? ramp::E("(E:ZULU TIME,seconds)")
                                                        : ramp::E("(E:LOCAL TIME,seconds)");
        // The departure time is hours and minutes in one number, so it is split before it becomes
        // seconds. 1430 with a gate time of 30 minutes gives 52200 - 1800 = 50400, which is 14:00.
        const int ready = ((dep / 100) * 60 + dep % 100) * 60 - Airline.GateReady * 60;
        const int t = static_cast<int>(now);
        if (t < ready) {
            const int m = (ready - t) / 60;
            char line[48];
            // Under a minute the seconds are shown, otherwise the minutes are rounded up: 270
            // seconds left give m = 4 and the line says 5 min.
            if (m == 0)
                std::snprintf(line, sizeof line, "- Gate not ready (%d secs)", ready - t);
            else
                std::snprintf(line, sizeof line, "- Gate not ready (%d min)", m + 1);
            AddChecklistLine(line, 0);
            mask |= 0x400;
        }
    } else {
        // Missing times only bring up this message. No bit is set, so they do not hold up the
        // loading.
        ScratchpadMessage("No departure time!");
    }
    mask |= PowerLine();
    if (ActiveFaultList.Count > 0) mask |= FaultLines(1);
    if (ReadyChecks.FaultOverride[1]) Options.DisableIffd = 1;
    return mask;
}

// The departure check, with the same kind of mask as ReadyToLoad. Its bypass value is 2 where
// loading uses 1, so bypassing one check leaves the other in force.
int ReadyToFly(int skip) {
    ClearChecklist();
    if (ReadyChecks.ReadyCheckBypass == 2 || skip != 0) return 0;
    int mask = 0;
    if (Getters.ORVO_AnyExitOpen > 0 && !Plane.PlaneExitsInop) {
        mask |= 0x2;
        const int b = GroundBoarding();
        char line[64];
        // While the add-on is boarding, its line takes the place of the door lines and no closing
        // command is given, so the doors stay open for it. The load test further down adds a
        // second line and its own bit.
        if (b == 4 || b == 5) {
            FormatCut(line, sizeof line, "%s boarding %s.", ServiceName(),
                          b == 4 ? "has been called" : "is underway");
            AddChecklistLine(line, 0);
        } else if (CrewDoors()) {
            if (!ExitTimeUp()) {
                AddChecklistLine("- Exit(s) in transit", 0);
            } else {
                LogExits(12);
                AddChecklistLine("- Auto exit closing failed.", 0);
                LogMessage("Failure of CAE(3) process to complete.");
            }
            if (Exits.TheCommandForExits == -1) CAE(1, 1, 1, Exits.ExitCloseValue, 11);
        } else if (ExitTimeUp() && (Exits.ORVO_PaxExitControllable & 1) && (Exits.ORVO_CargoExitControllable & 1) &&
                   (Exits.ORVO_OtherExitControllable & 1)) {
            // Closing counts as automatic only if all three groups of exits can be controlled; for
            // opening, the passenger or the cargo group is enough.
            LogExits(13);
            AddChecklistLine("- Auto exit closing failed.", 0);
            LogMessage("Failure of CAE(4) process to complete.");
        } else {
            AddChecklistLine("- Close the exit(s)", 0);
        }
    }
    GetLoadDeltas();
    double limit = ramp::A("(A:MAX GROSS WEIGHT,pounds)") * 1.1;
    // The limit is ten percent above the simulator's maximum, 110000 for 100000 pounds. The
    // aircraft's own figure replaces it only when higher, which also covers a simulator value of
    // 0.
    if (Plane.PlaneMaxTakeoffWeight > limit) limit = Plane.PlaneMaxTakeoffWeight;
    if (GetTotalWeight() > limit) {
        AddChecklistLine("- Aircraft Overloaded ", 6);
        mask |= 0x100;
    }
    const int b = GroundBoarding();
    if (b == 4 || b == 5) {
        char line[64];
        FormatCut(line, sizeof line, "- %s Load Not Complete", ServiceName());
        AddChecklistLine(line, 0);
        mask |= 0x400;
    }
    if (!Options.DisableCg) {
        // The three values are fractions of 1 and are compared as such. Only the text is cut to
        // whole percent, so 0.248 is shown as 24.
        const double cg = ramp::A("(A:CG PERCENT,percent over 100)");
        const double aft = ramp::A("(A:CG AFT LIMIT,percent over 100)");
        const double fwd = ramp::A("(A:CG FWD LIMIT,percent over 100)");
        char line[48];
        if (fwd > cg) {
            std::snprintf(line, sizeof line, "- CG (%d%%) below %d%%", static_cast<int>(cg * 100),
                          static_cast<int>(fwd * 100));
            AddChecklistLine(line, 0);
            mask |= 0x200;
        }
        if (cg > aft) {
            std::snprintf(line, sizeof line, "- CG (%d%%) above %d%%", static_cast<int>(cg * 100),
                          static_cast<int>(aft * 100));
            AddChecklistLine(line, 0);
            mask |= 0x200;
        }
    }
    mask |= PowerLine();
    if (ActiveFaultList.Count > 0) mask |= FaultLines(2);
    if (ReadyChecks.FaultOverride[2]) Options.DisableIffd = 1;
    LogF("RTF=%d", mask);
    return mask;
}

// Works the exit queue one exit at a time, with one direction for the whole queue: 1 opens, 0
// closes. A call starts an exit, clears those that have reached the wanted position, or waits. It
// returns 0 when there is no command or an exit is still moving, and 1 otherwise, so it has to be
// called again until the command is back at -1.
int EC() {
    ExitControlState& x = Exits;
    auto idle = [&] {
        x.ExitProcessingTicks = 0;
        x.ExitBeingProcessed = -1;
    };
    if (x.TheCommandForExits == -1) {
        idle();
        return 0;
    }
    // All six queue entries are worked; the last one ends the command.
    constexpr int entries = static_cast<int>(sizeof x.ExitTargets / sizeof x.ExitTargets[0]);
    for (int i = 0; i < entries; ++i) {
        const int e = x.ExitTargets[i];
        if (e == ExitNone) {
            if (i == entries - 1) {
                idle();
                x.TheCommandForExits = -1;
                return 1;
            }
            continue;
        }
        // The exit has reached the wanted position, so its entry is cleared and the loop goes
        // straight on to the next one. The range test comes first because the index goes into the
        // array.
        if (e >= 0 && e < ExitSlots && Getters.Exits_open[e] == x.TheCommandForExits) {
            x.ExitBeingProcessed = -1;
            x.ExitTargets[i] = ExitNone;
            continue;
        }
        // The key for this exit has already gone out. It is a toggle, so sending it again could
        // reverse the movement.
        if (e == x.ExitBeingProcessed) return 0;
        x.ExitBeingProcessed = e;
        x.ExitProcessingTicks = 0;
        LogF("%s exit index %d (%d).", x.TheCommandForExits ? "EC() Opening" : "EC() Closing", e,
             x.UseInterfaceForExitCommands);
        if (x.UseInterfaceForExitCommands != 0) {
            // No key is sent on this path. The new position is entered directly, and the next call
            // finds the entry done.
            if (e >= 0 && e < ExitSlots) Getters.Exits_open[e] = x.TheCommandForExits;
            x.UseInterfaceForExitCommands = 1;
            return 1;
        }
        switch (e) {
        case 0:
        case 1:
            SendKeyEvent(KeyToggleAircraftExit, 0);
            LogMessage("EC() E");
            break;
        case 2:
        case 3:
        case 4: {
            SendKeyEvent(KeyToggleAircraftExit, 0);
            char t[16];
            std::snprintf(t, sizeof t, "EC() E%d", e);
            LogMessage(t);
            // Exits 2 to 4 need a selection after the toggle, and the key numbers follow on from
            // each other: exit 2 sends 65539, exit 3 sends 65540 and exit 4 sends 65541.
            SendKeyEvent(KeySelect2 + (e - 2), 0);
            break;
        }
        case 5:
            // Index 5 is moved by the wing-fold key and not by the exit toggle.
            SendKeyEvent(KeyToggleWingFold, 0);
            LogMessage("EC() E5");
            break;
        default:
            LogMessage("EC() ??");
            return 1;
        }
        SimLink.VoiceTextRemaining = 0;
        return 1;
    }
    // Reached when the last entry has just been cleared. The command is still set, and the next
    // call finds the queue empty and ends it.
    return 1;
}
