// The one road of a penalty into the flight: its log line and its flag.
#include "engine/monitor/penalty.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/monitor/steps.h"
#include "engine/state/monitor.h"
#include "engine/state/parking.h"
#include "engine/state/ramp.h"
#include "engine/state/rules.h"

int GivePenalty(int32_t* flag, int32_t bits, const char* format, ...) {
    if (!flag || bits == 0 || (*flag & bits) == bits) return 0;
    *flag |= bits;
    ++FlightRules.PenaltyCount;
    char text[sizeof LogBuffer];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    LogF("PENALTY - %s", text);
    return 1;
}

int PenaltiesGiven() { return FlightRules.PenaltyCount; }

// The violation flags of the flight rules are given once per flight: a new
// departure clears them with the checks' counters.
void ResetFlightRuleFlags() {
    MonitorState& m = Monitor;
    m.AltimeterViolation = m.GearDamaged = m.GearOverspeed = m.FlapDamaged = m.FlapOverspeed = 0;
    m.BellyLanding = 0;
    m.SpeedViolation250 = m.MsdViolation = m.MaxSpeedViolation = m.Stalled = m.OffHardSurface = 0;
    m.HypoxiaExposure = 0;
    ResetFlightRuleChecks();
    Callouts.Fo[FO_ALTSTD] = 0;   // the altimeter check's call
    ParkingIn.GateCheckCountdown = 0;
}
