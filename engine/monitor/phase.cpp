// Where the aircraft is in its flight: climb, cruise and descent in the
// air (AirPhase), and the coarse airborne / roll-out / taxi state with the
// go-around watch, runway detection and the taxi speed on the ground (ALP).
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/messages.h"
#include "engine/device/waiver.h"
#include "engine/groundops/arrival.h"
#include "engine/groundops/ramp.h"
#include "engine/state/departure.h"
#include "engine/state/ramp.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/penalty.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/flightrecord.h"
#include "engine/state/worldinputs.h"
#include "engine/world/exceptions.h"
#include "engine/world/runways.h"

using namespace mon;

namespace {

constexpr int CockpitPage = 75;
// Counted at 18 cycles a second, like the other cycle counts here.
constexpr int GoAroundWatchCycles = 810;    // 45 s
constexpr int GoAroundClimbFeet = 300;

// Gathers the texts of one cycle, cut to the buffer, so that several phase changes in the same
// cycle leave a single log entry.
struct PhaseLine {
    char text[512] = "";
    void Add(const char* s) { BoundedCat(text, sizeof text, s); }
};

// The real phase changes at once; the shown copy keeps its old value while the cockpit page is
// open.
void SetAirPhase(int phase) {
    AirPhase = phase;
    if (Pages.PageId != CockpitPage) Monitor.AirPhaseShown = phase;
}

void LaserStep() {
    PhaseSensingState& p = Phase;
    switch (p.LaserTimer) {
    case -2: p.LaserBursts = Random(3) + 1; break;
    case -1:
        SendKeyEvent(66506, 14478);
        p.LaserTimer = (Random(4) + 1) * 18;
        break;
    case 0:
        // The same event sent at -1 goes out again when the wait has run down. With bursts left,
        // the timer returns to -1 and the next pair starts on the following cycle.
        SendKeyEvent(66506, 14478);
        if (p.LaserBursts > 0) {
            --p.LaserBursts;
            p.LaserTimer = -1;
        } else {
            p.LaserTimer = -2;
        }
        break;
    default: --p.LaserTimer; break;
    }
}

// The format and vs must match: 9999 passes six numbers, including the average and the heights
// above ground, while any other value passes four and prints vs itself.
void Descent(PhaseLine& line, const char* format, int vs) {
    MonitorState& m = Monitor;
    SetAirPhase(3);
    Phase.SpeedCalloutsComplete = 0;
    const int waiver = CheckSpeedWaiver();
    char text[160];
    if (vs == 9999)
        std::snprintf(text, sizeof text, format, AirPhase, m.Altitude, waiver, m.VsAverage, m.MaxAGL, m.AGL);
    else
        std::snprintf(text, sizeof text, format, AirPhase, m.Altitude, waiver, vs);
    if (LogStages()) line.Add(text);
    Phase.DescentStarted = 1;
}

void MissedTodCheck() {
    MonitorState& m = Monitor;
    PhaseSensingState& p = Phase;
    const int lastReport = m.ReportMinutes[1];
    // The aircraft's own interval must be 0: one not given (-1) also keeps
    // the aircraft out of the report checks, though the monitor's copy reads 0.
    if (!m.PositionReportsRequired || lastReport < 1 || m.TodReported || p.TodPenaltyGiven ||
        m.DeadReckoningMinutes != 0 || Plane.DeadReckoningMinutes != 0)
        return;
    // TodPenaltyGiven is both the flag raised here and a reason to return above, so penalty and
    // dispatch message come once until ResetPhaseSensing clears it.
    GivePenalty(&p.TodPenaltyGiven, 1,
                "Missed TOD Report @ Lat %f Long %f Alt %d ACM %d CTim %d PTim %d PLim %d DTim %d",
                m.AircraftLatitude, m.AircraftLongitude, m.Altitude, m.FlightMinutes, m.ReportMinutes[0], lastReport,
                Airline.PositionReportLimit, m.ReportMinutes[2]);
    p.TodScoreFlag = 1;
    ReplyDelayed(1, 0, "NO TOD REPORT WHEN EXPECTED", "DO NOT TRANSMIT.NOW.", 20, 1);
}

} // namespace

// Phases are 0 none, 1 climb, 2 cruise and 3 descent. The step depends on the ALP that
// LandingPhaseStep sets: any value but 1 gives phase 0, even in the air, as with the 4 of a
// verified go-around.
void AirPhaseStep() {
    MonitorState& m = Monitor;
    PhaseSensingState& p = Phase;
    PhaseLine line;
    char text[160];
    if (m.OnGround || ALP != 1) {
        if (AirPhase != 0) {
            SetAirPhase(0);
            if (LogStages()) {
                std::snprintf(text, sizeof text, "Stage: AirPhase=%d", AirPhase);
                line.Add(text);
            }
            // 9999 stands for no average yet; the cruise and descent tests on the average exclude
            // it.
            m.VsAverage = 9999;
        }
        if (line.text[0]) LogMessage(line.text);
        return;
    }
    if (Options.LasersAreHot && m.TimeOfDay != 1) LaserStep();

    p.VsSum += m.VerticalSpeed;
    // The average covers 54 cycles, 3 seconds, and holds its value until the next 54 are in.
    if (++p.VsCount >= 54) {
        m.VsAverage = p.VsSum / p.VsCount;
        p.VsSum = 0;
        p.VsCount = 0;
    }
    // Zero means no cruise altitude is known: the climb block is then skipped, and cruise can only
    // be recognised once half the block time has passed. With 30000, climb is set below 27000 and
    // cruise above it.
    const int cruise = m.CruiseAltitude;
    const bool halfBlock = m.FlightMinutes > m.PlannedBlockMinutes / 2;
    // Climb.
    // 9999, the average not yet taken, counts as a climb here.
    if (m.VsAverage >= 299 && (AirPhase == 0 || AirPhase == 2) && cruise != 0 &&
        m.Altitude < 0.9 * cruise) {
        // Called only when the stage is not yet 4, so a climb resumed from cruise in stage 4 does
        // not run it again.
        if (ActualStage != 4) SOfT(1);
        SetAirPhase(1);
        std::snprintf(text, sizeof text, "Stage: AirPhase=%d Alt=%d", AirPhase, m.Altitude);
        if (LogStages()) line.Add(text);
    }
    // Early descent.
    if (p.CruiseReached && (halfBlock || EmergencyDeclared) && AirPhase != 3 && m.VerticalSpeed < -150 &&
        m.MaxIndicatedAltitude - m.Altitude > 0.3333 * m.MaxIndicatedAltitude)
        Descent(line, "Stage: AirPhase=%d(1.1) Alt=%d ATC250=%d FPM=%d", m.VerticalSpeed);
    // Cruise.
    if (!p.CruiseReached && m.VsAverage != 9999 && m.VsAverage > -200 && m.VsAverage < 200) {
        p.TakeoffCabinMarker = 0;
        if (halfBlock || (cruise != 0 && m.Altitude > 0.9 * cruise)) {
            // A drawn cabin event without a minute gets one a third into the planned cruise: at
            // flight minute 40 with 90 cruise minutes, minute 70.
            SetAirPhase(2);
            if (p.CabinEventMinute == 0 && p.CabinEventDrawn)
                p.CabinEventMinute = m.FlightMinutes + p.PlannedCruiseMinutes / 3;
            std::snprintf(text, sizeof text, "Stage: AirPhase=%d(2.1) CC=%d Alt=%d", AirPhase, p.CabinEventMinute,
                          m.Altitude);
            if (LogStages()) line.Add(text);
            char tl[32] = "";
            p.DestinationTransitionLevel = GetTransitionLevel(CurrentFlight.Destination, tl, sizeof tl);
            // Keeps this block from running again in the flight and opens both descent blocks,
            // which do nothing before cruise was reached.
            p.CruiseReached = 1;
            p.DescentAnnounced = 0;
        }
    }
    // Descent.
    if (p.CruiseReached && (halfBlock || EmergencyDeclared) && AirPhase != 3 && m.VsAverage != 9999 &&
        m.VsAverage < -500 && m.MaxIndicatedAltitude - m.Altitude > 0.25 * m.MaxIndicatedAltitude) {
        // Needs a quarter of the highest altitude lost: from 36000, below 27000. The early block
        // above needs a third, below about 24000, but is content with the present sample under
        // -150. Whichever comes first sets phase 3 and shuts out the other.
        Descent(line, "Stage: AirPhase=%d(3.1) Alt=%d ATC250=%d FPMA=%d AMA=%d AA=%d", 9999);
        MissedTodCheck();
    }
    if (line.text[0]) LogMessage(line.text);
}

// ALP is 1 airborne, 2 rolling on the ground at 20 or more, 3 slower than that and 4 at a verified
// go-around. Each airborne call starts again from 1, so a 4 lasts until the next one.
void LandingPhaseStep() {
    MonitorState& m = Monitor;
    PhaseSensingState& p = Phase;
    if (!m.OnGround) {
        ALP = 1;
        if (++p.AirborneTick >= 18) {
            p.AirborneTick = 0;
            // ResetPhaseSensing leaves -9999 for no reference. Taking the present altitude makes
            // the first sample 0 instead of a huge climb.
            if (p.ClimbReference < -9000) p.ClimbReference = m.Altitude;
            p.ClimbRateSample = (m.Altitude - p.ClimbReference) * 120;
            p.ClimbReference = m.Altitude;
        }
        const int gear = GetGear();
        bool armedNow = false;
        // A further go-around is not watched for until the callouts have announced those already
        // counted.
        if (!Aircraft.Helicopter && Callouts.GoAroundsAnnounced >= m.GoAroundCount && AirPhase == 3 &&
            m.AGL < m.FCA && m.VerticalSpeed > 50 && !EmergencyDeclared) {
            // GMA is the lowest height noted by this block, and a watch needs more than 300 ft
            // above it: with 500 noted, 801 arms and 800 does not.
            if (m.GMA < m.MaxAGL && m.AGL > m.GMA + 300 && ALP != 3 && !p.GoAroundArmed) {
                p.GoAroundArmed = 1;
                p.GoAroundCountdown = GoAroundWatchCycles;
                p.GoAroundAltitude = m.Altitude;
                armedNow = true;   // the 810 cycles start with the next one
                LogF("Go-Around Contemplated.  ALT = %d, AGL = %d, FCA = %d, VS = %d, GMX = %d, GMA = %d, G = %d",
                     m.Altitude, m.AGL, m.FCA, m.VerticalSpeed, m.GMX, m.GMA, gear);
            }
            if (m.AGL < m.GMA) m.GMA = m.AGL;
        }
        if (p.GoAroundArmed && !armedNow && --p.GoAroundCountdown <= 0) {
            p.GoAroundArmed = 0;
            // The climb must have held to the end of the watch: armed at 2000 ft, it takes more
            // than 2300 ft. Otherwise the watch just lapses and can be armed again.
            if (m.Altitude > p.GoAroundAltitude + GoAroundClimbFeet) {
                ++m.GoAroundCount;
                ALP = 4;
                m.GMX = m.AGL;
                // Puts the low mark back to the top, so no new watch is armed until a fresh low
                // has been noted.
                m.GMA = m.MaxAGL;
                if (m.LandingAnnouncementMinute != 0) {
                    // Takes back the landing announcement already made, never below 0, so the next
                    // approach starts with none on record.
                    if (m.CabinAnnouncementCount > 0) --m.CabinAnnouncementCount;
                    m.LandingAnnouncementMinute = 0;
                }
                if (Options.EnableDiscoveryLogging)
                    LogF("Go-Around Verified.  AGL = %d, FCA = %d, VS = %d, GMX = %d, GMA = %d, GA = %d, G = %d",
                         m.AGL, m.FCA, m.VerticalSpeed, m.GMX, m.GMA, m.GoAroundCount, gear);
            }
        }
        if (m.GoAroundCount > 0) {
            if (m.AGL < m.GMA - 300 && m.VerticalSpeed < -50 && ALP != 1) {
                ALP = 1;
                m.GMA = m.AGL;
                if (Options.EnableDiscoveryLogging)
                    LogF("Go-Around flags reset.  AGL = %d, FCA = %d, VS = %d, GMX = %d, GMA = %d, G = %d", m.AGL,
                         m.FCA, m.VerticalSpeed, m.GMX, m.GMA, gear);
            } else if (m.VerticalSpeed > 50) {
                m.GMX = m.AGL;
            }
        }
        return;
    }
    // 0 and 3 are left alone: after slowing below 20 the state stays 3 even in a faster taxi,
    // until the aircraft is airborne again.
    if (ALP == 1 || ALP == 2 || ALP == 4) {
        const int next = GroundSpeed < 20 ? 3 : 2;
        const bool log = next == 3 ? p.RunwayCounter != 0 : p.RunwayCounter == 0;
        if (ALP != next && LogStages() && log) LogF("ALP: %d", next);
        // Tested before ALP is overwritten, so the counter restarts only on the change to 3.
        if (next == 3 && ALP != 3) p.RunwayCounter = 0;
        ALP = next;
    }
    const int detect = Options.RunwayDetect > 0 ? Options.RunwayDetect : 18;
    // A remote de-icing still to be done: the nearest pad that takes the aircraft.
    if (Options.EnableDesignatedDeicing == 1 && Icing.RemoteDeIce == 1 && DeparturePages.HoldoverSeconds == 0 &&
        p.RunwayCounter > detect && GroundSpeed > 1 && PushbackState == 0 && ActualStage == 3)
        GetDeIcePad(-1);
    // RUNWAY_DETECT 0 turns the detection off; the counter keeps its default
    // pace for the de-icing pad search above.
    if (p.RunwayCounter > detect && GroundSpeed > 1 && PushbackState == 0 && (ActualStage == 3 || ActualStage == 5)) {
        // The pad search above tests the same counter and must stay ahead of this reset. At 1 knot
        // or less the counter keeps growing, so a stopped aircraft is looked up as soon as it
        // moves.
        p.RunwayCounter = 0;
        if (Options.RunwayDetect > 0) {
            p.RunwayIndex = OnRunway(m.AircraftLatitude, m.AircraftLongitude);
            if (ActualStage == 3) CheckLightsAndSigns();
        }
    }
    ++p.RunwayCounter;
    double throttle = 0;
    GetAVar("(A:GENERAL ENG THROTTLE LEVER POSITION:1,percent)", &throttle, nullptr, nullptr);
    p.ThrottlePercent = static_cast<int>(throttle);
    // Only plain taxiing counts: off a runway, engine 1's lever below 40 percent, not in the
    // landing roll and no take-off alert given. Fractions are dropped, so 18.7 is kept as 18.
    if (p.RunwayIndex < 0 && GroundSpeed > m.TaxiSpeedMax && throttle < 40 && ALP != 2 && !m.TakeoffAlertGiven)
        m.TaxiSpeedMax = static_cast<int>(GroundSpeed);
}

void ResetPhaseSensing() {
    PhaseSensingState& p = Phase;
    ALP = 0;
    p.VsSum = p.VsCount = 0;
    // The cruise block can run again, and the descent blocks stay shut until it has.
    p.CruiseReached = 0;
    p.DescentStarted = 0;
    p.GoAroundArmed = 0;
    p.GoAroundCountdown = 0;
    // LandingPhaseStep arms a watch only while this is at least Monitor.GoAroundCount, so both
    // have to start from 0 together.
    Callouts.GoAroundsAnnounced = 0;
    p.ClimbReference = -9999;
    p.AirborneTick = 0;
    p.TodPenaltyGiven = 0;
    p.TodScoreFlag = 0;
    // A negative index means not on a runway, so taxi speed is recorded even before the first
    // lookup.
    p.RunwayIndex = -1;
    p.RunwayCounter = 0;
    Monitor.TaxiSpeedMax = 0;
    Monitor.MinuteCycle = 0;
    // The arrival's once-per-flight marks.
    FlightRequestState& q = Requests;
    q.ArrivalWritten = q.FlightEndWritten = 0;
    q.DeboardingStarted = q.PassengersOff = 0;
    q.DiversionLanding = 0;
    q.TerminationState = 0;
}
