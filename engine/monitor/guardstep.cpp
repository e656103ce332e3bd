// The unattended-flight guard's step, the first of every unpaused cycle:
// while armed it pauses the simulator whenever something needs the
// captain, makes the first officer's position reports and stops the cabin
// service late in the flight.
#include <cstdlib>

#include "engine/core/dump.h"
#include "engine/core/log.h"
#include "engine/device/pages.h"
#include "engine/groundops/sounds.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/persistence/tracklog.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/dumpstate.h"
#include "engine/state/failures.h"
#include "engine/state/ramp.h"
#include "engine/state/reports.h"
#include "engine/state/watch.h"
#include "platform/win/saturate.h"

using namespace mon;

namespace {

constexpr int PauseKeyEvent = 65794;
constexpr int GuardPage = 75;

// IntakeIce counts engines from 0 and EngineAntiIce from 1, hence the i + 1. Intake ice matters
// only while that engine's anti-ice is off; the extra weight counts regardless.
bool IceReported() {
    if (DumpIn.ExtraWeight > Options.IgnoreIce) return true;
    for (int i = 0; i < 4; ++i)
        if (Environment.IntakeIce[i] > 0 && Icing.EngineAntiIce[i + 1] == 0) return true;
    return false;
}

// Builds the mask afresh from current state on each run, so a reason vanishes once its cause does.
// Speed and altitude are measured against the references ArmGuard took, and a deviation equal to
// the variance is still accepted.
int Reasons() {
    const MonitorState& m = Monitor;
    const GuardState& g = Guard;
    int r = 0;
    if (m.Autopilot == 0) r |= GUARD_AUTOPILOT;
    if (std::abs(SaturateInt(GroundSpeed) - g.ReferenceGroundSpeed) > Options.IbbGroundspeedVariance)
        r |= GUARD_SPEED;
    if (std::abs(m.Altitude - g.ReferenceAltitude) > Options.IbbAltitudeVariance) r |= GUARD_ALTITUDE;
    // IBB holds the arming minute less one, so a failure in the arming minute itself counts: armed
    // at 100, IBB is 99 and a failure at 100 trips the guard.
    if (ActiveFaultList.Count > 0 && m.FailureMinute > g.IBB) r |= GUARD_FAILURE;
    if (m.CollisionMark >= 59 || m.BirdStrikeHappened > 0 ||
        (Failures.MedicalEmergencyDue && Phase.CabinEventMinute > g.IBB) || Environment.SmokeInProgress ||
        Crew.Gasp || Crew.Yelp || Crew.Scream)
        r |= GUARD_EMERGENCY;
    if (Crew.TurbulenceLevel >= 2) r |= GUARD_TURBULENCE;
    if (IceReported()) r |= GUARD_ICE;
    if (Crew.AttentionCallMark) r |= GUARD_FO_WARNING;
    if (g.NewCruiseAltitude != 0 || m.NPWDC > Options.WaypointMinsCount) r |= GUARD_PLAN;
    double capacity = 0;
    GetAVar("(A:FUEL TOTAL CAPACITY,gallons)", &capacity, nullptr, nullptr);
    // An unread or zero capacity raises no fuel reason and avoids the division. ArmGuard may have
    // halved the threshold: from 0.2 with the tank at 0.15 it becomes 0.1.
    if (capacity > 0 && m.FuelGallons / capacity < g.FuelThreshold) r |= GUARD_LOW_FUEL;
    return r;
}

void PauseForCaptain() {
    GuardState& g = Guard;
    if (g.Reasons != g.PreviousReasons) LogF("IBB_PR = %d", g.Reasons);
    SendKeyEvent(PauseKeyEvent, 0);
    PAS("Beep4.wav", "", 0);
    // The page is remembered only when coming from another one; otherwise a second pause would
    // overwrite PageBefore with the guard page itself.
    if (Pages.PageId != GuardPage) {
        g.PageBefore = Pages.PageId;
        SetPage(GuardPage);
        RenderPage();
    }
}

void FirstOfficerPositionReport() {
    MonitorState& m = Monitor;
    const int interval = Airline.PolicyPos;
    // An interval of 0 turns the reports off. With an interval of 60 and the last report at minute
    // 100, the next goes at 160.
    if (interval == 0 || m.FlightMinutes - m.ReportMinutes[RPT_POSITION] < interval) return;
    PAS("click.wav", "", 0);
    LogMessage("Position Report transmitted by FO");
    DumpFlightState("Position Report", EVENT_POSITION_REPORT);
    ++Reports.ReportCount;
    m.ReportMinutes[RPT_POSITION] = m.ReportMinutes[RPT_LAST] = m.FlightMinutes;
    m.MissedReport = 0;
    TrackLogPositionReport();
}

void CabinServiceStop() {
    CrewFlightState& c = Crew;
    const MonitorState& m = Monitor;
    // The product is formed before the integer division: 100 planned minutes give 66, so the stop
    // comes from minute 67. ServiceProhibited, set below, keeps it from happening twice.
    if (c.ServiceProhibited || m.ServicesGiven < m.RequiredServices ||
        m.FlightMinutes <= m.PlannedBlockMinutes * 2 / 3)
        return;
    PAS("click.wav", "", 0);
    LogMessage("Cabin Service Prohibited on order of FO");
    c.ServiceProhibited = 1;
    c.ServiceState = 4;
}

}  // namespace

void IBB() {
    GuardState& g = Guard;
    // The old mask is kept before clearing so PauseForCaptain logs only changes. Both lines run
    // even when disarmed, so no reason outlives the guard.
    g.PreviousReasons = g.Reasons;
    g.Reasons = 0;
    if (g.IBB == 0) return;
    g.Reasons = Reasons();
    if (g.Reasons != 0) PauseForCaptain();
    FirstOfficerPositionReport();
    CabinServiceStop();
}
