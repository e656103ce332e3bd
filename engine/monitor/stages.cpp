// The stage check that follows every cycle, and the monitor's own stage
// sensing: back to login, out under pushback, the take-off count, the
// touchdown with its overweight check, the bounce and go-around, the unload
// notice and the block-in.
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/groundops/arrival.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/sounds.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/modulelink.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/flightrecord.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"

using namespace mon;

namespace {

constexpr int AirborneCyclesForOff = 99;    // the 100th airborne cycle, 5.6 s
constexpr int GoAroundHeight = 100;         // feet above ground after a bounce

void ShowPage(int page) {
    SetPage(page);
    RenderPage();
}

// Arrival at the destination: the IN processing, the final minutes, the
// block margin, the Arrival page and the logbook write.
void Arrive() {
    MonitorState& m = Monitor;
    if (m.OnText[0] == 0) SOnT(1);
    SIT(OpenFlight.Logno);
    m.FlightMinutes = GetMinutes(1);
    m.BlockMargin = GetBlockMargins(m.PlannedBlockMinutes, m.FlightMinutes, &m.LateTolerance, &m.EarlyTolerance);
    scpy(m.CurrentAirportText, sizeof m.CurrentAirportText, CurrentFlight.Destination);
    SetPage(29);
    Stage = 6;
    TAGI("Writelog(0) Location SC()", 1);
    RenderPage();
}

// Stopped away from the destination: the Refueling page, once per stop.
void RefuelStop() {
    MonitorState& m = Monitor;
    ResetCalloutFlags();
    m.RefuelStopShown = 1;
    GetCurrentAirport(0);
    scpy(m.CurrentAirportText, sizeof m.CurrentAirportText, CurrentAirport.Icao);
    AirPhase = 0;
    if (Pages.PageId != 75) m.AirPhaseShown = 0;
    if (LogStages()) LogF("Stage:%d AirPhase=%d FS_AC()", Stage, AirPhase);
    m.RefuelPageWork = 0;
    ShowPage(31);
}

}  // namespace

void SC() {
    MonitorState& m = Monitor;
    m.ReportedStage = ActualStage;
    m.PreviousStage = Stage;
    if (m.ReportedStage != 0) {
        --m.AutoStartCountdown;
        Options.AcarsAutoStart = -1;
    }
    if (m.ReportedStage == 3 && Stage == 2 && !m.NotClearedAlert && PushbackState == 0) {
        Transit(1);
        ShowPage(23);
    }
    if (m.ReportedStage == 5 && Stage == 7) {
        Stage = 5;
        ShowPage(23);
    }
    // InText as well: a block time that reads 0 minutes must not process
    // the arrival again on every cycle.
    if (m.ReportedStage == 6 && ReadyToUnload() == 0 && !OfflineMode && m.InMinute == 0 && m.InText[0] == 0) {
        if (AtAirport(CurrentFlight.Destination) == 1)
            Arrive();
        else if (!m.RefuelStopShown && !EmergencyDeclared)
            RefuelStop();
    }
    SetFixedLvarInt(ActualStage, "(L:ZODADURAZ,enum)");
}

// ------------------------------------------------------------ slow block

void SenseSlowStages() {
    MonitorState& m = Monitor;
    if (ActualStage == 1 && !OfflineMode && GroundSpeed > 0.5) {
        ActualStage = 0;
        m.StageMarker = 8;
        if (LogStages()) LogF("Stage-: A=%d", ActualStage);
    }
    const int outSpeed = Options.VelocityToGoOut >= 1 && Options.VelocityToGoOut <= 10 ? Options.VelocityToGoOut : 1;
    if (ActualStage == 2 && !OfflineMode && GroundSpeed > outSpeed && PushbackState != 0) {
        Stage = ActualStage = 3;
        if (LogStages()) {
            LogF("Stage: %d", Stage);
            LogF("Stage+: A=%d", ActualStage);
        }
        CheckLightsAndSigns();
        if (m.MusicPlaying && Airline.MusicTaxi != 1) {
            m.MusicStopped = 1;
            StopMusic(8);
            LogMessage("StopMusic(8) TAXIOUT");
        }
    }
}

// ------------------------------------------------------------ every cycle from stage 3

void SenseTakeoff() {
    MonitorState& m = Monitor;
    if (m.OnGround || ActualStage != 3) return;
    ++m.AirborneCycles;
    if (m.AirborneCycles > AirborneCyclesForOff) SOfT(1);
}

namespace {

// An overweight touchdown calls for a gear inspection; the gentler the
// touchdown, the likelier the lighter check.
void OverweightLanding() {
    MonitorState& m = Monitor;
    const int mlw = Aircraft.MaxLandingWeight;
    if (mlw <= 500 || m.TouchdownWeight <= mlw) return;
    int limit = HardLandingRate();
    if (limit > 800) limit = 800;
    // 64-bit: a heavy aircraft's weight times a large multiplier overflows an int.
    const long long severe = Options.SevereMlwMultiplier;
    if (m.TouchdownWeight > mlw + mlw * severe / 10000) limit /= 2;
    if (GroundSpeed > 150) limit /= 2;
    const int draw = Random(limit);
    const int rod = std::abs(m.TouchdownVS);
    if (draw >= rod) {
        InspectLevel(2, 1);
        PAS("bang_soft.wav", "", 0);
        LogF("A-Check gear inspection required due to overweight landing @ Lat %f, Long %f, IAS %f, Vspeed %d, "
             "j %d, ROD %d",
             m.AircraftLatitude, m.AircraftLongitude, m.IAS, m.TouchdownVS, limit, draw);
    } else {
        InspectLevel(3, 3);
        PAS("bang_loud.wav", "", 0);
        LogF("B-Check gear inspection required due to severely overweight landing @ Lat %f, Long %f, IAS %f, "
             "Vspeed %d, j %d, ROD %d",
             m.AircraftLatitude, m.AircraftLongitude, m.IAS, m.TouchdownVS, limit, draw);
    }
}

}  // namespace

void SenseTouchdown() {
    MonitorState& m = Monitor;
    if (ActualStage != 4 && !OfflineMode) return;
    if (m.OnGround == 1 && !OfflineMode) {
        const int before = ActualStage;
        SOnT(1);
        // The weight check belongs to the touchdown just processed.
        if (before == 4 && ActualStage == 5) OverweightLanding();
    }
}

void SenseBounce() {
    MonitorState& m = Monitor;
    if (AirlineMode != 1 || m.OnGround || ActualStage != 5 || Aircraft.Helicopter || EmergencyDeclared) return;
    if (m.BounceCycles == 0) LogMessage("Bounce detected");
    ++m.BounceCycles;
    // The departure announcements still waiting are made now, so none of
    // them starts while the aircraft is in the air again.
    m.SafetyDemoDone = 1;
    AnnouncementMade(FAM_SAFETY) = 1;
    AnnouncementMade(FAM_TNIGHT) = 1;
    Crew.FaRuns[10] = 0;
    if (m.MusicPlaying) {
        m.MusicStopped = 1;
        StopMusic(8);
        LogMessage("StopMusic(8) BOUNCE");
    }
    if (m.AGL <= GoAroundHeight) return;
    LogMessage("Post bounce Go-Around detected");
    Stage = ActualStage = 4;
    AirPhase = 3;
    if (Pages.PageId != 75) m.AirPhaseShown = 3;
    Phase.SpeedCalloutsComplete = 0;
    ALP = 4;
    ++m.GoAroundCount;
    m.GMA = m.GMX = 0;
    if (m.LandingAnnouncementMinute) {
        --m.CabinAnnouncementCount;
        m.LandingAnnouncementMinute = 0;
    }
    if (LogStages()) {
        LogF("Stage: %d", Stage);
        LogF("Stage: A=%d", ActualStage);
        LogF("AirPhase: %d", AirPhase);
        LogF("ALP: %d", ALP);
    }
    m.AirborneCycles = 0;
    m.BounceCycles = 0;
}

void SenseUnloadNotice() {
    MonitorState& m = Monitor;
    if (ActualStage != 5 || m.FerryFlight || OfflineMode) return;
    if (GroundSpeed >= 1) {
        m.UnloadWaitStart = 0;
        return;
    }
    if (m.UnloadWaitStart == 0) m.UnloadWaitStart = m.FlightMinutes;
    const int stopped = m.FlightMinutes - m.UnloadWaitStart;
    if (stopped > 9 && !m.UnloadReadySent) {
        const char* first = OpenFlight.Type == 2 ? "GATE STAFF READY FOR UNLOAD" : "RAMP CREW READY FOR UNLOAD";
        ReplyDelayed(2, 0, first, "UNLOAD AIRCRAFT NOW", 1, 1);
        m.UnloadReadySent = 1;
    }
    if (stopped > 14) m.LongStopInStage5 = 1;
}

void SenseBlockIn() {
    if (ActualStage != 5 || ReadyToUnload() != 0 || OfflineMode) return;
    ActualStage = 6;
    if (LogStages()) LogF("Stage+: A=%d", ActualStage);
}
