// Height callouts on the approach for aircraft without a warning system of
// their own, and the first officer's take-off and roll-out speed calls.
#include <cstring>

#include "engine/core/log.h"
#include "engine/groundops/arrival.h"
#include "engine/groundops/sounds.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/career.h"
#include "engine/state/loadmap.h"
#include "engine/state/profile.h"
#include "engine/state/ramp.h"

using namespace mon;

CrewFlightState Crew;

namespace {

// One height and its clip. The gap between the call height and the re-arm height keeps a small
// climb from repeating the call: after GPWS500, a climb to 540 does not re-arm it, 551 does.
struct HeightCallout {
    const char* name;
    int below;      // fixed height, or above the reference when relative
    int rearm;
    bool relative;  // measured from the sensor's own height on the ground
    bool strict;    // re-armed above (not at) the re-arm height
};
// A row's position is also its index in Crew.HeightDone, so a row added or removed needs
// HeightCalloutCount changed with it. A missing row would be zero-filled and have a null name.
const HeightCallout Heights[HeightCalloutCount] = {
    {"GPWS2500", 2500, 3001, false, false}, {"GPWS1000", 1000, 1201, false, false},
    {"GPWS500", 500, 551, false, false},    {"GPWS400", 400, 451, false, false},
    {"GPWS300", 300, 351, false, false},    {"GPWS200", 200, 251, false, false},
    {"GPWS100", 100, 150, true, true},      {"GPWS50", 50, 80, true, true},
    {"GPWS40", 40, 60, true, true},         {"GPWS30", 30, 50, true, true},
    {"GPWS20", 20, 40, true, true},         {"GPWS10", 10, 20, true, true},
};

bool JetOrTurboprop() { return SimAircraft.SimEngineType == 1 || SimAircraft.SimEngineType == 5; }
bool Helicopter() { return SimAircraft.SimEngineType == 3 || Plane.PlaneRotor > 0; }

// Takes the speeds from the aircraft's table by flap and weight, then lets the values of the
// getters replace them one by one. It runs again on each pass of the take-off step until the calls
// are complete, so a late change of flap or weight still counts.
void WorkOutVSpeeds() {
    CrewFlightState& c = Crew;
    const SpeedCallTable& t = AcConfig.SpeedCalls;
    // Zero means unknown to the calls. EightyCall is not cleared here, so it keeps its last value
    // when neither branch at the end sets it.
    c.V1 = c.VR = c.V2 = c.VRef = c.CallFlap = c.CallWeight = 0;
    int left = 0, right = 0;
    GetFlaps(&left, &right);
    const int weight = GetTotalWeight();
    int flap = -1;
    // FlapKeyCount is the last index, not a count, hence the <=. The last key not above the flap
    // position wins, which relies on ascending keys: with keys 0, 5 and 15, a position of 10 picks
    // index 1.
    for (int f = 0; f <= t.FlapKeyCount && f < FlapKeyMax; ++f)
        if (t.FlapKey[f] <= left) flap = f;
    int flapSetting = left;
    if (flap >= 0) {
        int row = -1;
        const int rows = t.EntryCount[flap] < SpeedCallEntryMax ? t.EntryCount[flap] : SpeedCallEntryMax;
        // The last row whose minimum weight is reached wins, so rows must ascend too. With rows at
        // 100000 and 120000, a weight of 115000 uses the first; a weight below the first row gets
        // no table speeds.
        for (int e = 0; e < rows; ++e)
            if (t.Entries[flap][e].MinWeight <= weight) row = e;
        if (row >= 0) {
            const SpeedCallEntry& r = t.Entries[flap][row];
            c.V1 = r.V1;
            c.V2 = r.V2;
            c.VR = r.VR;
            c.VRef = r.VRef;
            c.CallFlap = r.CallCode;
            c.CallWeight = r.MinWeight;
        }
    }
    if (GetV1() >= 1) c.V1 = GetV1();
    if (GetVR() >= 1) c.VR = GetVR();
    if (GetV2() >= 1) c.V2 = GetV2();
    if (GetVREF() >= 1) c.VRef = GetVREF();
    if (c.CallFlap != 0) flapSetting = c.CallFlap;
    const bool known = c.V1 > 0 || c.VR > 0 || c.V2 > 0 || c.VRef > 0;
    // The stored weight is the row's minimum, not the actual weight. Burning fuel within a row
    // therefore logs nothing; a new line comes when the weight drops below that row or the flap
    // setting changes.
    if (known && (weight < c.LastLoggedWeight || flapSetting != c.LastLoggedFlap)) {
        LogF("Wgt=%d, CW=%d, Flap=%d, V1=%d, V2=%d, VR=%d, VRef=%d, Call=%d, VSLF=%d, FSTU=%d", weight, c.CallWeight,
             left, c.V1, c.V2, c.VR, c.VRef, c.CallFlap, c.LastLoggedFlap, flapSetting);
        c.LastLoggedWeight = c.CallWeight;
        c.LastLoggedFlap = flapSetting;
    }
    if (c.V1 > 0 || c.VR > 0) c.EightyCall = 80;
    else if (AcConfig.EightyKnotCall > 0) c.EightyCall = AcConfig.EightyKnotCall;
}

void Call(const char* clip) { PlayFO(clip, "", 0, 3); }

}  // namespace

void AltitudeCalloutStep() {
    MonitorState& m = Monitor;
    if (!Profile.EnableGpws || Plane.PlaneGPWS > 0 || Mapping.NoGPWS == 1) return;
    if (AirPhase != 2 && AirPhase != 3) return;
    // The low heights are measured from the sensor's height at departure. With a reference of 12,
    // GPWS50 is called below 62 and re-armed above 92.
    const int ref = static_cast<int>(m.DepartureRadioHeight);
    for (int i = 0; i < HeightCalloutCount; ++i) {
        const HeightCallout& h = Heights[i];
        const int below = h.relative ? ref + h.below : h.below;
        const int rearm = h.relative ? ref + h.rearm : h.rearm;
        if (h.strict ? m.AGL > rearm : m.AGL >= rearm) Crew.HeightDone[i] = 0;
        // A level or climbing aircraft is skipped without marking the height, so the call is still
        // due when the descent begins.
        if (Crew.HeightDone[i] || m.VerticalSpeed >= 0 || m.AGL >= below) continue;
        // Marked before the ground test, so a height passed on the ground is used up silently and
        // not called later.
        Crew.HeightDone[i] = 1;
        if (m.OnGround) continue;
        char file[24];
        std::snprintf(file, sizeof file, "%s.wav", h.name);
        PAS(file, "", 0);
        if (Options.EnableDiscoveryLogging == 2) LogMessage(h.name);
    }
}

void TakeoffCalloutStep() {
    MonitorState& m = Monitor;
    CrewFlightState& c = Crew;
    if (Plane.PlaneCopilot <= 0 || Helicopter()) return;
    if (!Phase.SpeedCalloutsComplete && AcConfig.SpeedCalls.FlapKeyCount >= 0 && ActualStage >= 3 &&
        ActualStage <= 5 && !Plane.PlaneFlapsInop) {
        WorkOutVSpeeds();
        // The speeds are worked out in stages 3 to 5, but the calls below are made in stage 3
        // alone.
        if (ActualStage == 3 && !m.TodReported && !Options.DisableFoTakeoff && !AcConfig.Disable_FO_Takeoff) {
            const double ias = m.IAS;
            if (!Callouts.Fo[FO_SPD80C] && c.EightyCall >= 1 && ias >= c.EightyCall) {
                Callouts.Fo[FO_SPD80C] = 1;
                Call("SPD80C");
                if (c.V1 <= 0) Phase.SpeedCalloutsComplete = 1;
            }
            // With VR equal to V1 the combined call has a flag of its own and
            // also stands for the V1 and rotate calls.
            const bool combined = c.VR == c.V1;
            // V1 is called 3 knots early: with V1 at 140 the call comes at 137. VR is called on
            // reaching its value, V2 on exceeding it.
            if (!Phase.SpeedCalloutsComplete && !Callouts.Fo[FO_SPDV1C] && !(combined && Callouts.Fo[FO_SPDV1R]) &&
                c.V1 > 0 && ias >= c.V1 - 3) {
                Callouts.Fo[FO_SPDV1C] = 1;
                if (combined) {
                    // Marking the rotate call as done too keeps the VR test just below from
                    // speaking again a few knots later.
                    Callouts.Fo[FO_SPDV1R] = Callouts.Fo[FO_SPDVRC] = 1;
                    Call("SPDV1R");
                } else {
                    Call("SPDV1C");
                }
                if (c.VR <= 0) Phase.SpeedCalloutsComplete = 1;
            }
            if (!Phase.SpeedCalloutsComplete && !Callouts.Fo[FO_SPDVRC] && c.VR > 0 && ias >= c.VR) {
                Callouts.Fo[FO_SPDVRC] = 1;
                Call("SPDVRC");
                if (c.V2 <= 0) Phase.SpeedCalloutsComplete = 1;
            }
            if (!Phase.SpeedCalloutsComplete && !Callouts.Fo[FO_SPDV2C] && c.V2 > 0 && ias > c.V2) {
                Callouts.Fo[FO_SPDV2C] = 1;
                Call("SPDV2C");
                Phase.SpeedCalloutsComplete = 1;
            }
        }
    }
    // Roll-out: reversers are a turbine matter; pistons never get these.
    if (m.OnGround && (ActualStage == 4 || ActualStage == 5) && JetOrTurboprop() && !Options.DisableFoRollout &&
        !AcConfig.Disable_FO_Rollout && !c.RolloutComplete) {
        if (!c.Rollout80Done && m.IAS <= 80) {
            c.Rollout80Done = 1;
            Call("SPD80C");
        }
        // If the first sample of the roll-out is already at 60 or less, both calls are made in the
        // same run, 80 first.
        if (m.IAS <= 60) {
            c.RolloutComplete = 1;
            double reverse = 0;
            // Engine 1 stands for all engines. Above 25 percent reverse the SPD60R clip is chosen;
            // exactly 25 still gives SPD60C.
            GetAVar("(A:TURB ENG REVERSE NOZZLE PERCENT:1,percent)", &reverse, nullptr, nullptr);
            Call(reverse > 25 ? "SPD60R" : "SPD60C");
        }
    }
}
