// The ready-to-load and ready-to-unload check lists.
#include "legacy/gauge/gatecheck.h"

#include <cstdio>
#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "legacy/common/loading.h"
#include "legacy/common/logbook.h"
#include "legacy/common/planning.h"
#include "legacy/gauge/panelvars.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/screen/screen.h"
#include "platform/win/saturate.h"

namespace legacy {

GateCheckState GateCheck;

void ResetGateCheck() {
    GateCheck = GateCheckState{};
    // A new flight: the last flight's override and loading result do not
    // carry over into its checks.
    Load.OverrideReady = 0;
    FlightPages.LoadingComplete = 0;
}

namespace {

constexpr int CheckTextMax = 39;

void StartList() { CurrentChecklist.Count = 0; }

void AddLine(const char* text, int severity) {
    if (CurrentChecklist.Count < 0) CurrentChecklist.Count = 0;
    if (CurrentChecklist.Count >= ChecklistMax) return;
    ChecklistLine& l = CurrentChecklist.Lines[CurrentChecklist.Count++];
    const size_t n = text ? strnlen(text, CheckTextMax) : 0;
    if (n) std::memcpy(l.Text, text, n);
    l.Text[n] = '\0';
    l.Severity = severity;
}

int EngineCheck() {
    if (EnginesRunning() > 0 && Options.DisableShutdown == 0 && (Aircraft.EngineType == 1 || Aircraft.EngineType == 5)) {
        AddLine("- Shut down all engines", 0);
        return CheckEngines;
    }
    return 0;
}

int BrakeCheck() {
    if (GateCheck.ParkingBrake != 0) return 0;
    AddLine("- Set your parking brake", 0);
    return CheckBrake;
}

bool Moving() { return CalcNumber("(A:GROUND VELOCITY,knots)") > 0.5; }

int FaultChecks() {
    if (DetectFaults(1) <= 0) return 0;
    int mask = 0;
    for (int i = 0; i < DetectedFaults.Count && i < DetectedFaultMax; ++i) {
        const int code = DetectedFaults.Codes[i];
        char text[64];
        bool mechanical = true;
        int row = -1;
        for (int r = 0; r < FailureRows; ++r)
            if (FailureTable[r].Code / 10 == code) {
                row = r;
                break;
            }
        if (row >= 0) {
            mechanical = FailureTable[row].Mechanical != 0;
            std::snprintf(text, sizeof text, "- %s%s", FailureNames[row], mechanical ? "" : " *");
        } else {
            std::snprintf(text, sizeof text, "- Mech Fault %d Detected", code);
        }
        if (!mechanical && FaultsAccepted()) continue;
        AddLine(text, mechanical ? 0 : 1);
        // Only a listed fault holds the loading: one the pilot accepted
        // must not keep it closed for good.
        mask = CheckFaults;
    }
    return mask;
}

} // namespace

int GateWaitSeconds(int departureHhmm, int gateReadyMinutes, int localSeconds) {
    const long long departure = (static_cast<long long>(departureHhmm) / 100 * 60 + departureHhmm % 100) * 60;
    const long long ready = departure - static_cast<long long>(gateReadyMinutes) * 60;
    if (ready >= 0) {
        const long long wait = ready - localSeconds;
        return wait > DayOfSeconds ? DayOfSeconds : wait < -DayOfSeconds ? -DayOfSeconds : static_cast<int>(wait);
    }
    // A gate that opens the evening before a departure just past midnight:
    // counted back on a 24-hour circle, so that after midnight the gate
    // stays open rather than a day away.
    long long before = (departure - localSeconds) % DayOfSeconds;
    if (before < 0) before += DayOfSeconds;
    if (before > DayOfSeconds / 2) return 0;
    const long long wait = before - static_cast<long long>(gateReadyMinutes) * 60;
    return wait > DayOfSeconds ? DayOfSeconds : static_cast<int>(wait);
}

// The override key of the ready-to-load page is how the pilot accepts the
// faults it lists.
int FaultsAccepted() { return Load.OverrideReady != 0; }
// The loading page's last render found passengers, payload and fuel ready.
int LoadingReportedReady() { return FlightPages.LoadingComplete != 0; }

int ReadyToLoad() {
    GateCheck.MainExit = TokenInt(MainExitToken);
    GateCheck.ParkingBrake = TokenInt(ParkingBrakeToken);
    StartList();
    int mask = EngineCheck();

    if (GateCheck.MainExit == 0 && !LoadingReportedReady() && Performance.NoLoad != 1) {
        mask |= CheckDoors;
        if (Performance.Attendants > 0 && Plan.Passengers > 0 && Performance.ServiceKind == 2) {
            AddLine("- Doors being opened", 0);
            if (!GateCheck.DoorRequested) {
                GateCheck.DoorRequested = 1;
                KeyEvent(ExitToggleEvent, 0);
            }
        } else {
            AddLine("- Open the main doors", 0);
        }
    }
    mask |= BrakeCheck();
    if (Moving()) {
        AddLine("- Stop the Aircraft", 0);
        mask |= CheckMoving;
    }

    // The leg's first detail value: its Arrival from the schedule's
    // expansion line or the generated flight.
    if (Plan.DepartureTime <= 0 || CurrentFlight.Arrival <= 0 || Airline.ScoreLocal <= 0) {
        std::snprintf(GateCheck.DepartureStatus, sizeof GateCheck.DepartureStatus, "No dep time!");
    } else {
        GateCheck.DepartureStatus[0] = '\0';
        const int now = SaturateInt(CalcNumber("(E:LOCAL TIME,seconds)"));
        const int wait = GateWaitSeconds(Plan.DepartureTime, Airline.GateReady, now);
        if (wait > 0) {
            char text[48];
            if (wait >= 60)
                std::snprintf(text, sizeof text, "- Gate not ready (%d min)", wait / 60 + 1);
            else
                std::snprintf(text, sizeof text, "- Gate not ready (%d secs)", wait);
            AddLine(text, 0);
            mask |= CheckGate;
        }
    }

    GateCheck.Power = TokenInt(PowerToken);
    if (GateCheck.Power == 0 && Performance.Attendants > 0) {
        AddLine("- Power up the Aircraft", 0);
        mask |= CheckPower;
    }
    mask |= FaultChecks();
    if (FaultsAccepted()) Options.DisableIffd = 1;
    return mask;
}

int ReadyToUnload() {
    // The brake value of the last loading check dates from before the
    // flight; at the arrival the brake is read afresh.
    GateCheck.ParkingBrake = TokenInt(ParkingBrakeToken);
    StartList();
    int mask = EngineCheck();
    mask |= BrakeCheck();
    if (Moving()) {
        AddLine("- Stop the aircraft", 0);
        mask |= CheckMoving;
    }
    return mask;
}

} // namespace legacy
