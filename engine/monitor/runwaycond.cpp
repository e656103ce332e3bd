// The braking action of the runways at both ends: the determination GADR,
// the destination's own runway condition with its persistence, the
// departure contamination check, the arrival check in descent and the first
// officer's runway notices. The braking classes themselves come from the
// weather subsystem.
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/state/airportconditions.h"
#include "engine/state/airports.h"
#include "engine/state/aircraft.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/icing.h"
#include "engine/weather/metarcache.h"
#include "engine/weather/weather.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"

using namespace mon;

namespace {

constexpr int NearDestination = 20;   // nm
// At 18 cycles a second, 21600 cycles are 1200 s. The extra 10800 add another 10 minutes.
constexpr int PersistBase = 21600;    // cycles, 20 minutes
constexpr int PersistExtra = 10800;

bool Valid(int i) { return i >= 0 && i < AirportTable.Count; }

bool HazardsOff() { return Options.Nohazards == 1 || Profile.HazardRwy != 1; }

// The runway-condition add-on's class (the METAR's runway-state group), 0 none.
int AddOnBraking() { return Weather.RunwayStateBraking; }
// The add-on's class wins only if the option is on and it has a class to offer, as 0 means none.
bool AddOnPrecedes() { return Options.SnowtarInfluencesBraking == 1 && AddOnBraking() != 0; }

int DestinationIndex() {
    int i = CurrentFlight.DestinationIndex;
    // The stored index is trusted only if its row still carries the destination's code. Otherwise
    // the code is searched for, and -1 comes back if it is unknown.
    if (!Valid(i) || std::strcmp(AirportTable.Icao[i], CurrentFlight.Destination) != 0)
        i = FindIcao(CurrentFlight.Destination);
    return Valid(i) ? i : -1;
}

// The caller must pass a valid row, since the table is read here without a check.
int DistanceTo(int i) {
    return GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[i], AirportTable.Lon[i],
                       0.0);
}

void RememberDestination() {
    scpy(RunwayBraking.LastCheckAirport, sizeof RunwayBraking.LastCheckAirport, CurrentFlight.Destination);
}

// The hazard code doubles as the queue: text in it means a notice is waiting, and QueueNotice
// empties it so the notice is not spoken again.
bool NoticeWaiting() { return Weather.RunwayHazardCode[0] != '\0'; }

void QueueNotice() {
    PlayFO(Weather.RunwayHazardCode, "", 0, 7);
    Weather.RunwayHazardCode[0] = '\0';
}

// The notice for the class in force; RunwayNoticeText reads BrakingClass.
void NoticeFor(int braking) {
    Weather.BrakingClass = braking;
    RunwayNoticeText();
}

}  // namespace

// Determines the braking class for the present airport on the ground, or for the destination in
// the air, and sets the delay until the next try. The early exits leave class 1, or the add-on's
// class, with a delay of their own.
void GADR() {
    RunwayBrakingState& r = RunwayBraking;
    LogMessage("GADR Check-15");
    r.GadrDelay = 15;
    if (HazardsOff()) {
        // With the hazards off the class is fixed at 1 and no delay is left running.
        r.GadrCondition = 1;
        r.GadrDelay = 0;
        r.BrakingAction = 1;
        LogMessage("GADR Not Authorized");
        return;
    }
    int airport = -1;
    int temperature = 0;
    char rate = ' ', kind = ' ';
    if (Monitor.OnGround) {
        // The current airport is refreshed before its index is read. If it is not valid, airport
        // stays at -1 and the weather values are still taken.
        GetCurrentAirport(0);
        if (Valid(CurrentAirport.Index)) airport = CurrentAirport.Index;
        temperature = AirportWeather.Temperature;
        rate = AirportWeather.PrecipRate;
        kind = AirportWeather.PrecipKind;
    } else {
        if (AddOnPrecedes()) {
            r.GadrCondition = r.BrakingAction = AddOnBraking();
            r.GadrDelay = 70;
            LogMessage("GADR from SNOWTAR-70");
            return;
        }
        airport = DestinationIndex();
        if (airport < 0) {
            r.GadrCondition = 1;
            r.GadrDelay = 1;
            LogMessage("GADR Unknown-1");
            return;
        }
        // Beyond 20 nm the destination's weather is not used yet: class 1 is assumed and a delay
        // of 10 is set.
        if (DistanceTo(airport) > NearDestination) {
            r.GadrCondition = 1;
            r.GadrDelay = 10;
            LogMessage("GADR Too Far-10");
            return;
        }
        temperature = DestinationWeather.Temperature;
        rate = DestinationWeather.PrecipRate;
        kind = DestinationWeather.PrecipKind;
    }
    // Past stage 4 an add-on class is used here even if the option that gives it precedence is
    // off.
    if (AddOnBraking() != 0 && ActualStage > 4) {
        r.GadrCondition = AddOnBraking();
        r.GadrDelay = 30;
        LogMessage("GADR from SNOWTAR-30");
        return;
    }
    // The icing evaluation runs only if it has not been done yet, before the braking class is
    // worked out from the weather.
    if (!r.GroundIcingEvaluated) {
        LogMessage("GADR GAC-1");
        r.GadrDelay = 1;
        r.GroundIcingEvaluated = 1;
        GetIcingCondition();
    }
    const int b = BrakingFromMetar(temperature, rate, kind);
    // The timer gets the addresses of both the class and the delay, so it can change either.
    // BrakingAction is therefore copied only afterwards.
    RunwayConditionTimer(&r.GadrCondition, &r.GadrDelay, airport, b, rate, kind);
    LogF("GADR = %d", r.GadrCondition);
    r.BrakingAction = r.GadrCondition;
    RememberDestination();
}

void DeviceRunwayCondition() {
    // GADR may fetch a report of its own; the parse it starts comes back
    // here and must not run the update again under the one in progress.
    static bool running = false;
    if (running) return;
    // Each way out below has to clear this flag again, or the condition would never be updated any
    // more.
    running = true;
    RunwayBrakingState& r = RunwayBraking;
    DestinationWeatherState& d = DestinationWeather;
    const int dest = DestinationIndex();
    // A counter above 0 means an arrival check is in progress, and GADR then decides instead of
    // the slower persistence below. Farther out than 20 nm GADR is not called and its last class
    // is used.
    if (r.ArrivalCheckCounter > 0 && dest >= 0) {
        if (DistanceTo(dest) <= NearDestination) GADR();
        d.RunwayState = r.BrakingAction = AddOnPrecedes() ? AddOnBraking() : r.GadrCondition;
        r.RunwayConditionDelay = r.GadrDelay;
        running = false;
        return;
    }
    const char kind = d.PrecipKind;
    // A blank, empty or N kind means no precipitation, and the runway state and its delay are then
    // cleared at once.
    if (kind != '\0' && kind != ' ' && kind != 'N' && !HazardsOff()) {
        const int b = BrakingFromMetar(d.Temperature, d.PrecipRate, d.PrecipKind);
        // The state can move only when the delay has run out. While it runs, the present condition
        // persists even if the weather changes.
        if (r.RunwayConditionDelay == 0) {
            StepRunwayState(d.RunwayState, b);
            int delay = PersistBase;
            // Heavy precipitation gives 21600 + 10800 = 32400 cycles, 30 minutes. A runway over
            // 10000 feet halves that to 16200, 15 minutes.
            if (d.PrecipRate == 'H') delay += PersistExtra;
            if (d.PrecipRate == 'D') delay += PersistExtra;
            if (dest >= 0) {
                // Under 6000 feet the delay is replaced by 999999 cycles, more than 15 hours, so
                // the state hardly changes again during a flight.
                const int longest = AirportTable.Rwy[dest];
                if (longest < 6000)
                    delay = 999999;
                else if (longest > 10000 || (AirportTable.Tower[dest] && AirportTable.Ils[dest] && longest > 7000))
                    delay /= 2;
            }
            r.RunwayConditionDelay = delay;
        }
    } else {
        d.RunwayState = 0;
        r.RunwayConditionDelay = 0;
    }
    // Before stage 4 the braking action belongs to the departure airport, where
    // DepartureRunwayCheck sets it. From stage 4 on, the destination's class takes its place.
    if (ActualStage >= 4) r.BrakingAction = AddOnPrecedes() ? AddOnBraking() : d.RunwayState;
    RememberDestination();
    running = false;
}

// Both delays count cycles and stop at 0, the value that lets DeviceRunwayCondition step the state
// again.
void RunwayPersistenceStep() {
    if (ActualStage != 4 && !OfflineMode) return;
    RunwayBrakingState& r = RunwayBraking;
    if (r.RunwayConditionDelay > 0) --r.RunwayConditionDelay;
    if (r.GadrDelay > 0) --r.GadrDelay;
}

void DepartureRunwayCheck() {
    RunwayBrakingState& r = RunwayBraking;
    if (ActualStage >= 4 || DeviceWeatherRequestOutstanding()) return;
    // If a test below returns early, the countdown stays at 0 or less, so the check is tried again
    // on the next call instead of after another 120.
    if (--r.RunwayCheckCountdown > 0) return;
    const int i = CurrentAirport.Index;
    if (!Valid(i) || CurrentAirport.Icao[0] == '\0' || WeatherRequest.RequestPending) return;
    char icao[8];
    // A local copy keeps the code the same through the calls below, even if the current airport
    // changes meanwhile.
    scpy(icao, sizeof icao, CurrentAirport.Icao);
    FetchMetar(101, icao);
    // The list is emptied before it is filled, or cautions from the previous check would still be
    // in it.
    CautionList.CautionCount = 0;
    CautionsFromMetar(icao, i);
    r.RunwayCheckCountdown = 120;
    MetarRunwayCondition();
    // The class is taken as soon as MetarRunwayCondition has run, because BrakingClass is shared
    // and NoticeFor overwrites it.
    const int fromReport = Weather.BrakingClass;
    GetIcingCondition();
    const int fromMetar = BrakingFromMetar(AirportWeather.Temperature, AirportWeather.PrecipRate,
                                           AirportWeather.PrecipKind);
    // The higher of the two classes counts: 2 from the report and 4 from the weather give 4.
    r.BrakingAction = fromReport > fromMetar ? fromReport : fromMetar;
    const int c = r.BrakingAction, last = Weather.LastNoticedBraking;
    // Small changes stay quiet. After class 1, a 2 gives no notice but a 3 does. Reaching 5 is
    // announced even from 4, and an improvement only when it drops from above 2 to 1 or less.
    if ((c == 5 && last != 5) || c > last + 1 || (c <= 1 && last > 2)) NoticeFor(c);
    LogF("Runway Contamination Check for %s reports %d.", icao, c);
}

// Runs only in air phase 3 and stops once its own notice is out, which it marks with 2.
void ArrivalRunwayCheck() {
    RunwayBrakingState& r = RunwayBraking;
    if (Profile.HazardRwy != 1 || Plane.PlaneNoSlickRwy || r.ArrivalNoticeGiven == 2 || AirPhase != 3) return;
    const int age = MetarAge("metar", CurrentFlight.Destination);  // sets the limit
    if (age > Weather.AgeLimit) FetchMetar(102, CurrentFlight.Destination);
    ++r.ArrivalCheckCounter;
    if (r.BrakingAction > 1) {
        // A class above 1 is already known, so the update is skipped and the counter set well
        // back.
        r.ArrivalCheckCounter = -300;
        return;
    }
    UpdateRunwayCondition();
    r.ArrivalCheckCounter = -120;
    // A notice is prepared only if the class differs from the one last announced, so an unchanged
    // runway is not reported twice.
    if (r.BrakingAction != Weather.LastNoticedBraking) NoticeFor(r.BrakingAction);
    if (NoticeWaiting()) {
        QueueNotice();
        r.ArrivalNoticeGiven = 2;
    }
}

// Speaks a waiting notice at a suitable moment: kind 1 before departure in stages 2 and 3, kind 2
// in air phase 3.
void RunwayNoticeCalls() {
    RunwayBrakingState& r = RunwayBraking;
    if (Aircraft.Rotorcraft || Profile.HazardRwy != 1 || Plane.PlaneNoSlickRwy || !NoticeWaiting()) return;
    if (Weather.RunwayHazardKind == 1 && (ActualStage == 2 || ActualStage == 3) && !r.DepartureNoticeGiven) {
        if (!r.DepartureNoticeStarted) {
            r.DepartureNoticeStarted = 1;
            // The delay starts negative and counts up to 0, so a start of -35 speaks on the 35th
            // call. The random part keeps the call from coming at the same moment on each flight.
            r.DepartureNoticeDelay = -(20 + Random(30));
        }
        if (++r.DepartureNoticeDelay >= 0) {
            QueueNotice();
            r.DepartureNoticeGiven = 1;
        }
    } else if (Weather.RunwayHazardKind == 2 && AirPhase == 3 && r.ArrivalNoticeGiven == 0) {
        // ArrivalRunwayCheck uses the same counter. From the -120 it leaves behind, 136 calls are
        // needed to get past 15 if nothing sets it back.
        if (++r.ArrivalCheckCounter > 15) {
            QueueNotice();
            r.ArrivalNoticeGiven = 1;
        }
    }
}
