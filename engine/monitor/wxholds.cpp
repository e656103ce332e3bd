// Weather holds, ground stops and destination advisories: before departure
// the weather at both ends is held against the airline's landing minima;
// while the flight is planned or taxiing the crew is advised of worsening
// weather at the destination; after a landing in poor weather the cabin
// applauds. One pass per slow-block run, in airline mode and not offline.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/messages.h"
#include "engine/groundops/sounds.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/vars.h"
#include "engine/state/reports.h"
#include "engine/state/airline.h"
#include "engine/state/airportconditions.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/departure.h"
#include "engine/state/dispatch.h"
#include "engine/state/monitor.h"
#include "engine/state/profile.h"
#include "engine/state/ramp.h"
#include "engine/state/rules.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/icing.h"
#include "engine/weather/metarcache.h"
#include "engine/weather/weather.h"
#include "platform/win/saturate.h"

using namespace mon;

namespace {

constexpr int CountdownReload = 300;
constexpr int ParseGiveUp = 200;

int Larger(int a, int b) { return a > b ? a : b; }
int Magnitude(int v) { return v < 0 ? -v : v; }

// The wind's part of a hold code: 7 from LANDMAXWIND, then gale, storm and
// hurricane force (each later test overrides).
int WindCode(int wind, int code) {
    if (wind >= Airline.LandMaxWind && wind < 34) code = 7;
    if (wind >= 34) code = 10;
    if (wind >= 48) code = 12;
    if (wind >= 74) code = 14;
    return code;
}

int DepartureHazard() { return AirportWeather.HazardLevel; }
int DestinationHazard() { return DestinationWeather.HazardLevel; }
// The destination's hazard word: volcanic ash reported.
int HazardWord() { return DestinationWeather.VolcanicAsh; }

bool BeforeDeparture() { return ActualStage < 3 || (ActualStage == 3 && Requests.DiversionAccepted); }

void MetarParseStep() {
    WeatherHoldsState& h = WeatherHolds;
    if (!h.MetarParseWanted || !SimLink.SimConnectOpen) return;
    if (WeatherRequest.RequestDone) {
        PFSXM();
        h.MetarParseWanted = h.MetarParseWait = 0;
    } else if (++h.MetarParseWait > ParseGiveUp) {
        h.MetarParseWanted = h.MetarParseWait = 0;
    }
}

// Returns 1 when a hold was declared this run and still has to be announced.
int GroundHoldStep() {
    WeatherHoldsState& h = WeatherHolds;
    DeparturePagesState& p = DeparturePages;
    if (ActualStage >= 3 || p.IcingHold != 0 || p.HoldCode > 0) return 0;
    if (!AirportWeather.Valid) GetIcingCondition();
    const AirlineRecord& a = Airline;
    int code = 0;
    const int other = Larger(DepartureHazard(), DestinationHazard());
    if (AirportWeather.Valid) {
        const AirportWeatherState& w = AirportWeather;
        if (w.VisibilityMetres > 0 && w.VisibilityMetres < a.LandVisibility / 2) code = 4;
        if (w.Ceiling > 0 && w.Ceiling < a.LandCeiling / 2) code = 5;
        if (Weather.LastNoticedBraking > 4) code = 6;
        code = Larger(WindCode(w.WindSpeed, code), DepartureHazard());
        if (code != 0)
            std::snprintf(h.HoldText, sizeof h.HoldText,
                          "Ground hold declared due to local weather - Wind: %d, Visibility: %d, Ceiling: %d, Other: "
                          "%d, Hold: %d",
                          w.WindSpeed, w.VisibilityMetres, w.Ceiling, other, code);
    } else {
        const int wind = SaturateInt(ReadA("(A:AMBIENT WIND VELOCITY,knots)"));
        const int visibility = Sim.SimVersion == 9 ? 2 * a.LandVisibility + 99999
                                                   : SaturateInt(ReadA("(A:AMBIENT VISIBILITY,meters)"));
        if (visibility > 0 && visibility < a.LandVisibility / 2) code = 4;
        if (Weather.LastNoticedBraking > 4) code = 6;
        code = Larger(WindCode(wind, code), DepartureHazard());
        if (code != 0)
            std::snprintf(h.HoldText, sizeof h.HoldText,
                          "Ground hold declared due to ambient weather - Wind: %d, Visibility: %d, Other: %d, Hold: %d",
                          wind, visibility, other, code);
    }
    // No hold leaves the code alone: a ground stop for the destination stays.
    if (code == 0) return 0;
    p.HoldCode = code;
    h.StopAnnounced = 0;
    if (h.HoldAnnounced) return 0;
    LogMessage(h.HoldText);
    return 1;
}

void IcingHoldStep() {
    WeatherHoldsState& h = WeatherHolds;
    DeparturePagesState& p = DeparturePages;
    if (Profile.HazardDeIce != 1 || Icing.HoldoverMinutes > 0 || p.IcingHold != 0) return;
    if (!(ActualStage <= 2 || (ActualStage == 3 && Options.GroundIceDuringTaxi))) return;
    if (Icing.GroundIce <= Icing.StrictIceLimit) return;
    p.IcingHold = 3;
    if (h.HoldAnnounced) return;
    LogF("Ground hold declared due to icing - Ice: %d / %d", Icing.GroundIce, Icing.StrictIceLimit);
    h.HoldAnnounced = 1;
}

void DestinationCheck() {
    WeatherHoldsState& h = WeatherHolds;
    DeparturePagesState& p = DeparturePages;
    if (h.DestinationCheckCountdown > 0) --h.DestinationCheckCountdown;
    // A check at 0 that must wait (for the device's own request above all,
    // whose answer the new fetch would take) is tried again next run.
    if (h.DestinationCheckCountdown != 0 || DestinationWeather.WxClass <= 0 || !BeforeDeparture() ||
        p.HoldCode != 0 || CurrentFlight.Destination[0] == '\0' || DeviceWeatherRequestOutstanding())
        return;
    char icao[8];
    scpy(icao, sizeof icao, CurrentFlight.Destination);
    FetchMetar(103, icao);
    CautionList.CautionCount = 0;
    CautionsFromMetar(icao, CurrentFlight.DestinationIndex);
    scpy(h.CheckedStation, sizeof h.CheckedStation, icao);
    h.DestinationCheckCountdown = CountdownReload;
    const DestinationWeatherState& d = DestinationWeather;
    const AirlineRecord& a = Airline;
    int code = 0;
    if (d.VisibilityMetres < a.LandVisibility) code = -4;
    if (d.Ceiling < a.LandCeiling) code = -5;
    if (d.RunwayState > 3) code = -6;
    code = -WindCode(d.WindSpeed, -code);
    const int hazard = Larger(DepartureHazard(), DestinationHazard());
    if ((DepartureHazard() || DestinationHazard()) && hazard > Magnitude(code)) code = -hazard;
    p.HoldCode = code;
    if (code < 0 && !h.StopAnnounced) {
        LogF("Ground stop declared due to weather at destination - Wind: %d, Visibility: %d, Ceiling: %d Other:%d%d%d",
             d.WindSpeed, d.VisibilityMetres, d.Ceiling, d.RunwayState, HazardWord(), DestinationHazard());
        h.StopAnnounced = 1;
    }
}

void DestinationAdvisory() {
    WeatherHoldsState& h = WeatherHolds;
    const DestinationWeatherState& d = DestinationWeather;
    if (!BeforeDeparture() || d.WxClass <= 0) return;
    if (d.MetarIdentity == h.SeenIdentity && std::strcmp(d.Station, h.SeenStation) == 0) return;
    h.SeenIdentity = d.MetarIdentity;
    scpy(h.SeenStation, sizeof h.SeenStation, d.Station);
    const AirlineRecord& a = Airline;
    const bool visKnown = d.VisibilityMetres > 0, ceilKnown = d.Ceiling > 0;
    const bool notable = d.WindSpeed > a.LandMaxWind / 2 || (visKnown && d.VisibilityMetres < 2 * a.LandVisibility) ||
                         (ceilKnown && d.Ceiling < 2 * a.LandCeiling) || d.RunwayState >= 2 || HazardWord();
    if (!notable) return;
    // Nothing advised yet counts as the best weather.
    const bool worse = d.WindSpeed > h.AdvisedWind ||
                       (visKnown && (h.AdvisedVisibility == 0 || d.VisibilityMetres < h.AdvisedVisibility)) ||
                       (ceilKnown && (h.AdvisedCeiling == 0 || d.Ceiling < h.AdvisedCeiling)) ||
                       d.RunwayState > h.AdvisedRunway || (HazardWord() && !h.AdvisedHazard);
    if (!worse) return;
    Weather.WeatherLine1[0] = Weather.WeatherLine2[0] = '\0';
    WeatherLine(0);
    h.AdvisedWind = d.WindSpeed;
    if (visKnown) h.AdvisedVisibility = d.VisibilityMetres;
    if (ceilKnown) h.AdvisedCeiling = d.Ceiling;
    h.AdvisedRunway = d.RunwayState;
    h.AdvisedHazard = HazardWord();
    char title[64];
    std::snprintf(title, sizeof title, "BE ADVISED WX AT %s RPTED:", CurrentFlight.Destination);
    ReplyDelayed(1, 0, title, Weather.WeatherLine1, 10, 0);
    scpy(DelayedReply.extra, sizeof DelayedReply.extra, Weather.WeatherLine2);
}

void AlternateCheck() {
    WeatherHoldsState& h = WeatherHolds;
    if (h.AlternateCountdown > 0) --h.AlternateCountdown;
    const char* alt = CurrentFlight.Alternate;
    if (h.AlternateState == 0) {
        if (h.DestinationCheckCountdown > 0 && h.AlternateCountdown == 0 && ActualStage >= 2 &&
            std::strlen(alt) >= 2 && !WeatherRequest.RequestPending) {
            const int age = MetarAge("metar", alt);  // sets the limit
            if (age > Weather.AgeLimit) FetchMetar(105, alt);
            h.AlternateState = 1;
        }
    } else if (h.AlternateState == 1 && WeatherRequest.RequestDone) {
        if (!h.MetarParseWanted) PFSXM();
        h.AlternateCountdown = CountdownReload;
        h.AlternateState = 2;
    }
}

bool PoorDestinationWeather() {
    const DestinationWeatherState& d = DestinationWeather;
    const AirlineRecord& a = Airline;
    // Hazard level 1 is the convection every report with a CB layer carries.
    return d.VisibilityMetres < a.LandVisibility || d.Ceiling < a.LandCeiling || d.WindSpeed > a.LandMaxWind ||
           d.RunwayState > 1 || DestinationHazard() > 1;
}

void ApplauseStep() {
    WeatherHoldsState& h = WeatherHolds;
    if (!h.WeatherLandingJudged && ActualStage == 5 && GroundSpeed < 10 && SimLink.Connected) {
        h.WeatherLandingJudged = 1;
        if (PoorDestinationWeather() && !EmergencyDeclared) h.ApplausePending = 1;
    }
    const int pax = Plan.PaxCount;
    if (!h.ApplausePending || h.ApplausePlayed || pax <= 0) return;
    h.ApplausePending = 0;
    h.ApplausePlayed = 1;
    const CrewFlightState& c = Crew;
    const bool fright = c.Gasp || c.Yelp || c.Scream || c.Discomfort > 0;
    if (pax < 6 || fright) return;
    PAS(Aircraft.SizeClass >= 3 ? "applausel.wav" : "applausem.wav", "", 0);
}

}  // namespace

void WeatherHoldStep() {
    if (AirlineMode != 1 || OfflineMode) return;
    // The simulator request's own timeout is counted every cycle with the
    // dispatch (WeatherRequestTimeout).
    MetarParseStep();
    DepartureRunwayCheck();
    const int announce = GroundHoldStep();
    ArrivalRunwayCheck();
    IcingHoldStep();
    DestinationCheck();
    DestinationAdvisory();
    AlternateCheck();
    // The approach window arms the approach clearance. A computed estimate
    // always includes the arrival allowance, so 0 is no estimate yet.
    // An early approach request opens the window wide (199).
    if (ActualStage == 4 && !FlightRules.ApproachCleared && Requests.EteMinutes > 0 &&
        Requests.EteMinutes - Requests.ArrivalAllowance < Reports.ApproachWindow)
        FlightRules.ApproachArmed = 1;
    ApplauseStep();
    RunwayNoticeCalls();
    if (announce) WeatherHolds.HoldAnnounced = 1;
}

void ResetWeatherHoldFlags() {
    WeatherHoldsState& h = WeatherHolds;
    h.ApplausePending = h.ApplausePlayed = h.WeatherLandingJudged = 0;
    // The next departure announces its own holds and advises its own
    // destination from scratch.
    h.HoldAnnounced = h.StopAnnounced = 0;
    // A release approved for one departure does not carry over to the next.
    DeparturePages.WeatherHoldApproved = DeparturePages.ReleaseRequestSent = 0;
    h.SeenIdentity = 0;
    h.SeenStation[0] = '\0';
    h.AdvisedWind = h.AdvisedVisibility = h.AdvisedCeiling = h.AdvisedHazard = h.AdvisedRunway = 0;
    RunwayBrakingState& r = RunwayBraking;
    r.DepartureNoticeStarted = r.DepartureNoticeDelay = r.DepartureNoticeGiven = r.ArrivalNoticeGiven = 0;
    r.ArrivalCheckCounter = 0;
}
