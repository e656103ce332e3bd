// The cabin service in flight: beverage services and meals started by the
// captain or automatically, held by bank and turbulence, paced by the
// number of attendants.
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/dispatch.h"
#include "engine/state/dumpstate.h"
#include "engine/state/flightrecord.h"
#include "engine/state/ramp.h"

using namespace mon;

namespace {

// Runs the cabin service as a small state machine in which ServiceState 0 is idle, 1 is serving
// and 2 is suspended. CabinServiceStep is the entry point: on each call it works out whether the
// galley is ready, lets Requests turn ServiceRequest into a state change, then serves, waits or
// runs the idle clock. Completion, a hold and an automatic start leave a new request for the next
// call instead of changing the state themselves. The progress is kept in the shared Crew
// structure, and the results are copied to DumpIn.CabinService at the end of the step.
int Passengers() { return Plan.PaxCount; }
int BaseLimit() {
    const int sbl = Options.ServiceBaseLimit;
    // A setting under 25 falls back to 30, not to 25, while one over 60 is capped: 24 gives 30, 25
    // stays 25 and 90 gives 60.
    return sbl < 25 ? 30 : sbl > 60 ? 60 : sbl;
}
int HoursBetweenMeals() { return Airline.HoursBetweenMeals > 0 ? Airline.HoursBetweenMeals : 8; }
int MaxTurbulence() { return Options.ServiceMaxTurbulence; }   // 0 is a limit too: smooth air only
int MaxBank() { return Options.ServiceMaxBankAngle > 0 ? Options.ServiceMaxBankAngle : 25; }
bool Logs() { return Options.DisableLogPaxService == 0; }
int Code() { return DumpIn.CabinService.Code; }

void Say(const char* form, int a, int b) {
    if (Logs()) LogF(form, a, b);
}

// Both heights must be at or below the limit; being above it by either one is enough for service.
bool BelowPsa() {
    const MonitorState& m = Monitor;
    return m.AGL <= m.PaxServiceAltitude && m.Altitude <= m.PaxServiceAltitude;
}

int SimRate() {
    double rate = 1;
    GetAVar("(A:SIMULATION RATE,number)", &rate, nullptr, nullptr);
    // Cut to a whole number of at least 1, so 2.5 counts as 2 and 0.5 as 1, and the step counter
    // moves on even in slow motion.
    return rate >= 1 ? static_cast<int>(rate) : 1;
}

int LocalHour() {
    double s = 0;
    GetEVar("(E:LOCAL TIME,seconds)", &s, nullptr, nullptr);
    return static_cast<int>(s) / 3600;
}

void Requests() {
    CrewFlightState& c = Crew;
    CabinServiceState& s = DumpIn.CabinService;
    const int req = c.ServiceRequest;
    if (!req) return;
    // Cleared before it is handled, so a request acts once; under a prohibition it is used up
    // without effect.
    c.ServiceRequest = 0;
    if (c.ServiceProhibited) return;
    if (req == 1 && c.ServiceState != 0) {
        if (ServiceAllowed()) {
            Say("Service (%d%d) restarted.", s.Code, c.ServiceKind);
            c.ServiceHeld = 0;
            // PassengersServed is left alone here, so a restarted service goes on from where it
            // was suspended.
            c.ServiceState = 1;
            c.StepCounter = 0;
            c.StepLimit = 30 + Random(30);
        } else {
            c.ResumeWish = 1;
        }
    } else if (req == 1) {
        if (BelowPsa()) {
            c.BelowPsaMark = 1;
        } else if (c.GalleyNotReady) {
            if (Logs())
                LogF("Service (%d%d) start request refused. Galley not ready (%d).", s.Code, c.ServiceKind,
                     c.MinutesSinceService);
            PlayFA("CANTDO", "", 0, 1);
        } else {
            if (s.Code == 0) s.Code = 1;
            c.ServiceKind = s.Code;
            // On a flight of 81 minutes or more with code 2, the first service is kind 1, and the
            // meal is left for a later one.
            if (OpenFlight.ETE >= 81 && s.Code == 2 && c.ServicesDone == 0) c.ServiceKind = 1;
            // This test comes last and overrides the choice above. With 8 hours between meals it
            // needs more than 480 minutes since LastMealMinute.
            if (Monitor.RequiredServices == 2 && Monitor.FlightMinutes - c.LastMealMinute > HoursBetweenMeals() * 60)
                s.Code = c.ServiceKind = 2;
            Say("Service (%d%d) start request.", s.Code, c.ServiceKind);
            c.StartMark = 1;
            c.ServiceState = 1;
            c.PassengersServed = 0;
            c.StepCounter = 0;
            c.ServiceHeld = 0;
            c.AutoStarted = 0;
            c.PassengersNotServed = Passengers();
            if (c.StepLimit == 0) c.StepLimit = 30 + Random(30);
            // A meal takes twice as long to get going: a limit of 40 becomes 80.
            if (c.ServiceKind == 2) c.StepLimit *= 2;
        }
    } else if (req == 2) {
        if (c.ServiceState != 0) {
            Say("Service (%d%d) suspend request.", s.Code, c.ServiceKind);
            c.ServiceState = 2;
        } else {
            PlayFA("CANTDO", "", 0, 1);
        }
    } else if (req == 3 || req == 4) {
        if (c.ServiceState == 1 || c.ServiceState == 2) {
            // Stopping a meal early counts like finishing it: the code drops to 1 and the wait for
            // the next meal starts now.
            if (c.ServiceKind == 2) {
                s.Code = 1;
                c.LastMealMinute = Monitor.FlightMinutes;
            }
            Say(req == 3 ? "Service (%d%d) stop request." : "Service (%d%d) stopped.", s.Code, c.ServiceKind);
            c.ServiceState = 0;
            c.PassengersServed = 0;
        } else if (req == 3) {
            PlayFA("CANTDO", "", 0, 1);
        }
    }
}

void Completion() {
    CrewFlightState& c = Crew;
    CabinServiceState& s = DumpIn.CabinService;
    const int sbl = BaseLimit();
    // Meals count in hundreds and other services in ones, so one of each gives 101, and a value of
    // 1 means one beverage service and no meal.
    c.ServicesDone += c.ServiceKind == 2 ? 100 : 1;
    ++Monitor.ServicesGiven;   // what the ordered number, the guard and the score compare
    // Requests sets the state to 0 on the next call; as request 4 it logs "stopped" and plays no
    // refusal if nothing is running.
    c.ServiceRequest = 4;
    c.AutoStarted = 0;
    c.MinutesSinceService = 0;
    c.ServiceMinuteMark = Monitor.FlightMinutes;
    if (c.FirstService == 0) c.FirstService = 1;
    c.LastKind = c.ServiceKind;
    if (c.ServiceKind == 2) {
        c.ServiceLimit = 2 * sbl;
        s.Code = 1;
    } else {
        c.ServiceLimit = sbl;
    }
    c.AutoServiceInterval = c.ServiceLimit;
    // With a meal still due after the first beverage service, the wait is shorter: a base of 30
    // gives 21 minutes.
    if (s.Code == 2 && c.ServicesDone == 1) c.AutoServiceInterval -= 9;
    const int hour = LocalHour();
    if ((hour > 22 || hour < 5) && c.ServicesDone >= s.Code) {
        // For hours 23 to 4, once enough services are done, the wait is stretched but capped at
        // 480 minutes: 3 hours gives 360, 8 hours would give 960 and becomes 480.
        const int meals = HoursBetweenMeals() * 120;
        c.AutoServiceInterval = meals < 480 ? meals : 480;
        c.ServiceLimit = c.AutoServiceInterval + sbl;
        c.FirstService = 0;
    }
    if (Logs())
        LogF("Service (%d%d) completed. AS:%d. SL:%d. SBL:%d. FS:%d. SCO:%d. NSP:%d.", s.Code, c.ServiceKind,
             c.AutoServiceInterval, c.ServiceLimit, sbl, c.FirstService, Monitor.RequiredServices,
             c.PassengersNotServed);
}

}  // namespace

// Besides answering, this records the reason for a refusal. Turbulence is tested last, so it
// replaces "BANK" when both apply, and a positive answer leaves the old reason in place.
int ServiceAllowed() {
    CrewFlightState& c = Crew;
    int ok = 1;
    if (Monitor.Bank > MaxBank()) {
        scpy(c.ServiceBlockReason, sizeof c.ServiceBlockReason, "BANK");
        ok = 0;
    }
    if (c.TurbulenceLevel > MaxTurbulence()) {
        scpy(c.ServiceBlockReason, sizeof c.ServiceBlockReason, "TURB");
        ok = 0;
    }
    return ok;
}

void CabinServiceStep() {
    MonitorState& m = Monitor;
    CrewFlightState& c = Crew;
    if (Plane.PlaneCopilot <= 0 && (c.CabinCommand == 7 || c.CabinCommand == 8)) {
        if (c.CabinCommand == 7) c.TakeoffPrepRequest = 1;
        else c.LandingPrepRequest = 1;
        c.CabinCommand = 0;
    }
    const int since = c.MinutesSinceService;
    // Must be set before Requests runs, since a start is refused on it. The galley needs 8 minutes
    // after a beverage service and 15 after a meal.
    c.GalleyNotReady = (c.ServiceKind == 1 && c.ServicesDone > 0 && since < 8) ||
                       (c.ServiceKind == 2 && c.ServicesDone > 0 && since < 15);
    Requests();
    const int pax = Passengers();
    if (c.ServiceState == 1) {
        c.MinutesSinceService = 0;
        c.StepCounter += SimRate();
        if (c.StepCounter > c.StepLimit) {
            if (ServiceAllowed()) {
                ++c.PassengersServed;
                if (--c.PassengersNotServed < 0) c.PassengersNotServed = 0;
                const int att = Plane.PlaneAttendants > 0 ? Plane.PlaneAttendants : 1;
                // Time to the next passenger, shared among the attendants: a draw of 12 with 4
                // attendants gives 3, or 6 for a meal.
                c.StepLimit = (3 + Random(10)) / att;
                if (c.ServiceKind == 2) c.StepLimit *= 2;
                c.StepCounter = 0;
            } else {
                // Marks the suspension as automatic, so that the service resumes by itself when
                // conditions allow; a suspension without this mark waits for a start request.
                c.ServiceHeld = 1;
                c.ServiceRequest = 2;
                if (std::strstr(c.ServiceBlockReason, "TURB")) c.TurbInterruptMark = 1;
            }
        }
    } else if (c.ServiceState == 2) {
        if (!c.ServiceHeld) {
            c.StepLimit = 60 + Random(20);
            c.StepCounter = 0;
        } else if (ServiceAllowed() && !c.ServiceProhibited) {
            c.ServiceHeld = 0;
            c.ServiceRequest = 1;
            c.StepCounter = 0;
            c.StepLimit = 60 + Random(20);
        }
    }
    // Without the test for pax, an empty cabin would complete its service at once.
    if (c.ServiceState != 0 && pax > 0 && c.PassengersServed >= pax) {
        Completion();
        c.PassengersServed = 0;
    }
    if (c.ServiceState == 0) {
        if (BelowPsa() || (AirPhase != 1 && AirPhase != 2)) {
            c.ServiceMinuteMark = m.FlightMinutes;
            c.MinutesSinceService = 0;
        } else if (m.FlightMinutes > c.ServiceMinuteMark) {
            c.MinutesSinceService += m.FlightMinutes - c.ServiceMinuteMark;
            c.ServiceMinuteMark = m.FlightMinutes;
            // An overdue service adds unserved passengers, and halving the clock spaces these
            // additions out: with a limit of 30 it acts at 36 and goes back to 18.
            if (m.TimeOfDay != 3 && c.MinutesSinceService > c.ServiceLimit + 5) {
                c.PassengersNotServed += Random(4);
                if (c.PassengersNotServed > pax) c.PassengersNotServed = pax;
                c.MinutesSinceService /= 2;
            }
        }
        const bool above = m.AGL > m.PaxServiceAltitude || m.Altitude > m.PaxServiceAltitude;
        if (Code() != -1 && !c.GalleyNotReady && !c.AutoStarted && !c.ServiceProhibited && ServiceAllowed() &&
            m.CabinEmergencyKind == 0 && c.TurbulenceLevel < MaxTurbulence() && above &&
            (AirPhase == 1 || AirPhase == 2) && c.MinutesSinceService >= c.AutoServiceInterval &&
            c.ServiceRequest == 0) {
            const int att = Plane.PlaneAttendants > 0 ? Plane.PlaneAttendants : 1;
            // Minutes for the whole cabin at 20 seconds a passenger: 180 passengers and 4
            // attendants need 15.
            const int needed = pax * 20 / att / 60;
            if (OpenFlight.ETE - m.FlightMinutes + 20 < needed) {
                c.ServiceProhibited = 1;
                Say("Service (%d%d) autostart not possible - too late.", Code(), c.ServiceKind);
            } else {
                Say("Service (%d%d) autostarted.", Code(), c.ServiceKind);
                // Picked up by Requests on the next call, which can still replace the kind set
                // here with the one the code asks for.
                c.ServiceRequest = 1;
                c.PassengersNotServed = pax;
                c.AutoStarted = 1;
                c.ServiceKind = 1;
            }
        }
    }
    DumpIn.CabinService.Status = c.ServiceState;
    DumpIn.CabinService.Served = c.PassengersServed;
    DumpIn.CabinService.Nsp = c.PassengersNotServed;
    DumpIn.CabinService.Prohibit = c.ServiceProhibited;
    scpy(CabinMore.SuspendReason, sizeof CabinMore.SuspendReason, c.ServiceBlockReason);
}
