// The flight attendant's emergency sequence after the captain declares an
// emergency: problem, descent, brace, remain seated, and the evacuation with
// the exits opened. Without attendants the first officer gives the safety
// briefing, announces go-arounds and closes the doors after boarding. A
// departure from the paved surface ends in the remain-seated state.
#include "engine/core/strings.h"
#include "engine/groundops/sounds.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/getters.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/departure.h"
#include "engine/state/dispatch.h"
#include "engine/state/emergency.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/ramp.h"
#include "engine/state/reports.h"
#include "engine/state/rules.h"
#include "engine/state/simkind.h"

using namespace mon;

namespace {

constexpr int EvacuationExitReason = 15;
constexpr int BoardingDoorReason = 13;

void Announce(int32_t& said, const char* clip) {
    if (said) return;
    said = 1;
    if (Plan.PaxCount > 0) PlayFAI(clip, "", 0, 0);
}

bool CrewOperatesDoors() { return Options.CrewOperatesDoors && Airline.CrewDoExits; }
bool ExitSequenceRunning() { return Exits.TheCommandForExits != -1; }

// The load map gives the group a first exit of 2 or more (unset reads 7).
bool DoorMapped(const int* chart) { return chart[0] >= 2 && chart[0] <= 6; }

// As a normal top of descent: the descent is reported, the vertical-speed
// average starts over at a descent rate and the speed waiver lapses.
void EmergencyTopOfDescent() {
    MonitorState& m = Monitor;
    m.TodReported = 1;
    m.ReportMinutes[RPT_TOD] = m.FlightMinutes;
    Phase.DescentStarted = 1;
    m.VsAverage = -220;
    Phase.VsCount = 1;
    Phase.VsSum = -201;
    FlightRules.SpeedLimitSuspended = 0;
}

void OpenExitsForEvacuation() {
    ReadExits();
    const ExitControlState& x = Exits;
    if (ExitSequenceRunning() || !CrewOperatesDoors() || Getters.ORVO_AnyExitOpen != 0 ||
        !DoorMapped(x.ChartExitmapPAX) || !DoorMapped(x.ChartExitmapOther))
        return;
    if (!Plane.PlaneExitsInop) CAE(1, 0, 1, x.ExitOpenValue, EvacuationExitReason);
    if (IsBackgroundSoundOn()) PAS("bgair.wav", "ss_background", 1);
    else SS("ss_pax");
}

void Evacuation() {
    EmergencySequenceState& q = EmergencySequence;
    int32_t* const said = Callouts.Fa;
    if (!said[FA_EVACAT] && ++q.EvacuationCounter >= 3) {
        Announce(said[FA_EVACAT], "EVACAT");
        OpenExitsForEvacuation();
    }
    // The all-off announcement's flag also stands for the evacuation's end.
    if (Boarding.UnloadingFinished && !said[FA_ALLOFF] && ++q.EvacuatedCounter >= 3) {
        said[FA_ALLOFF] = 1;
        if (Plan.PaxCount > 0) PlayFA("EVACDN", "", 0, 1);
        SS("ss_background");
        SS("ss_pax");
    }
}

void Sequence() {
    int& state = OpenFlight.EmergencyState;
    if (state < 1 || Monitor.FerryFlight) return;
    EmergencySequenceState& q = EmergencySequence;
    MonitorState& m = Monitor;
    // The announcements' said flags are the attendant group's.
    int32_t* const said = Callouts.Fa;
    const bool airborne = ActualStage == 4 && !m.OnGround;
    if (state == 1) {
        Announce(said[FA_PRBLEM], "PRBLEM");
        if (airborne && m.AGL < m.PaxServiceAltitude + 1000) {
            state = 2;
            q.DescentCounter = 0;
        }
    }
    // Each state's work starts with the run after it was entered.
    else if (state == 2 && !said[FA_EMERDS] && ++q.DescentCounter >= 9) {
        state = 3;
        Announce(said[FA_EMERDS], "EMERDS");
        EmergencyTopOfDescent();
    }
    if (state == 3) {
        if (airborne && m.AGL < 600) Announce(said[FA_EMERLD], "EMERLD");
        if (m.OnGround && GroundSpeed < 15) state = 4;
    }
    if (state == 4) Announce(said[FA_EMERGR], "EMERGR");
    if (state >= 5) Evacuation();
}

void SafetyBriefing() {
    EmergencySequenceState& q = EmergencySequence;
    // The safety-briefing flag is the one both crew groups carry.
    int32_t& given = Callouts.Fa[FA_SAFETY];
    if (given || ActualStage != 3 || !Monitor.OnGround || GroundSpeed <= 5 || Plan.PaxCount <= 0)
        return;
    if (++q.SafetyBriefingCounter <= 36 + 18 * Random(5)) return;
    if (!PlaySafetyVariant(Airline.Code, AcConfig.Type) && !PlaySafety(Airline.Code) && !PlaySafety(AcConfig.Type)) {
        const int type = SimAircraft.SimEngineType;
        PlayFO(Plane.PlanePressurized && (type == 1 || type == 5) ? "SAFJET" : "SAFPRP", "", 0, 0);
    }
    given = 1;
}

void GoAroundCall() {
    if (Monitor.GoAroundCount <= Callouts.GoAroundsAnnounced) return;
    PlayFO(FlightType == FLIGHT_TYPE_PAX ? "GA_PAX" : "GA_BOX", "", 0, 0);
    Callouts.GoAroundsAnnounced = Monitor.GoAroundCount;
}

void DoorsAfterBoarding() {
    EmergencySequenceState& q = EmergencySequence;
    const GroundServiceState& g = InterfaceState.Ground;
    if (Options.HonorOtherGroundServices && (g.BOARDING >= 5 || g.DEBOARDING >= 5) &&
        DeparturePages.ServicePaxCount < Plan.PaxCount)
        return;
    if (Boarding.LoadSequence != 4 || q.DoorActionDone || PushbackState != 0 || !CrewOperatesDoors() ||
        Plane.PlaneExitsInop)
        return;
    ReadExits();
    if (Getters.ORVO_AnyExitOpen != 0) {
        const ExitControlState& x = Exits;
        CAE(x.pax_exitmap[0] != ExitNone, x.cargo_exitmap[0] != ExitNone, x.other_exitmap[0] != ExitNone,
            x.ExitCloseValue, BoardingDoorReason);
    }
    q.DoorActionDone = 1;
}

void FirstOfficerInPlaceOfAttendants() {
    if (Plane.PlaneAttendants > 0 || Plane.PlaneCopilot <= 0) return;
    SafetyBriefing();
    GoAroundCall();
    DoorsAfterBoarding();
}

// The bumps of leaving the pavement, and the stop that ends it.
void SurfaceExcursion() {
    EmergencySequenceState& q = EmergencySequence;
    if (!Monitor.OffHardSurface) return;
    ++q.ExcursionCounter;
    if (q.ExcursionCounter == 2 && GroundSpeed > 20) PAS("bang_soft.wav", "", 0);
    if (q.ExcursionCounter == 4 && GroundSpeed > 50) PAS("bang_loud.wav", "", 0);
    // An evacuation already ordered goes on.
    if (q.ExcursionCounter == 6 && OpenFlight.EmergencyState < 4) OpenFlight.EmergencyState = 4;
}

}  // namespace

void EmergencySequenceStep() {
    if (AirlineMode != 1) return;
    // Offline the cabin is left alone; the first officer still stands in
    // for missing attendants.
    if (!OfflineMode) {
        SurfaceExcursion();
        Sequence();
    }
    FirstOfficerInPlaceOfAttendants();
}
