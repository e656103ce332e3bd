// The drawn failure made to happen: the trip at its minute (engine-class
// failures only above a random airspeed), the take-off failure that moves
// the minute to the take-off run, the oil and fuel leaks while a leak is
// active, and the messages that tell the captain which failure it was.
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/messages.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/sounds.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/simaction.h"
#include "engine/simlink/vars.h"
#include "engine/state/failures.h"
#include "engine/state/flightrecord.h"
#include "engine/state/loadmap.h"
#include "engine/state/monitor.h"
#include "engine/state/profile.h"
#include "platform/win/saturate.h"

using namespace mon;

namespace {

constexpr int OilStepRuns = 10;    // every 11th slow-block run
constexpr int FuelStepRuns = 17;   // every 18th
constexpr double LeakStep = 0.0001;

// 1 once the failure's minute has come (online) or its seconds are counted
// (offline).
bool FailureDue() {
    FlightFailureState& f = Failures;
    if (!OfflineMode) return Monitor.FlightMinutes >= Monitor.FailureMinute;
    // The count moves only on calls that get past the stage, ground and option guards of
    // FailureTripStep, so time spent held back there is not counted. With FailureMinute 10 the
    // 601st call is the first to return true, and later calls stay true.
    ++f.OfflineTripSeconds;
    if (f.OfflineTripSeconds <= 60 * Monitor.FailureMinute) return false;
    LogF("Failure Tripped at %d", Monitor.FailureMinute);
    return true;
}

// Sets the latch that FailureTripStep and TakeoffFailureStep test, so no second failure trips
// while it stands. The fault code is built from the code without its engine: failure 702 arrives
// here as 700 and is filed as 1700.
void Tripped(int activeCode, bool reaction) {
    Pages.FailureTripped = 1;
    AddFaultCode(1000 + activeCode);
    if (reaction) Failures.ReactionPending = 1;
}

// The first tank with a capacity (1-based), 1 when none has one.
int FirstTankWithCapacity() {
    // The tank records are fetched before Capacity is read. The fallback of 1 keeps the result
    // usable as a tank number even when no tank reports a capacity.
    GetFuelTanks(0);
    for (int t = 0; t < FuelTankCount; ++t)
        if (FuelTanks.Tanks[t].Capacity > 0) return t + 1;
    return 1;
}

// Sends no simulator action: it stores where the control stood at the trip and raises the flag for
// that axis. FailureTripStep passes only 313 to 315, so the last branch is the elevator, 315. No
// reaction is marked pending, unlike the other trips.
void FlightControlTrip(int code) {
    FlightFailureState& f = Failures;
    Tripped(code, false);
    LogF("Flight Control Failure: (code: %d)", code);
    if (code == 313) {
        f.ControlPositionAtFailure = ReadA("(A:AILERON POSITION,Percent)");
        Crew.AileronJam = 1;
    } else if (code == 314) {
        f.ControlPositionAtFailure = ReadA("(A:RUDDER POSITION,Percent)");
        f.RudderFailure = 1;
    } else {
        f.ControlPositionAtFailure = ReadA("(A:ELEVATOR POSITION,Percent)");
        Crew.ElevatorJam = 1;
    }
    if (Profile.ShowFault) ControlFailureMessage();
}

}  // namespace

void FaultMessage() {
    // Looked up by the full drawn code, engine or tank digits included, not by the grouped
    // TrippedCode. A code without a row gives no message and no alert.
    const int row = FindFailureRow(Pages.FlightFailure);
    if (row < 0) return;
    char line3[64];
    // The division drops the last digit of CodeAndChannels, so an entry of 3121 would show as 312.
    std::snprintf(line3, sizeof line3, "%d %s", FailureTable[row].CodeAndChannels / 10, FailureNames[row]);
    QueueMessage(2, "OPERATIONS REPORT A FAULT", "HAS BEEN DETECTED.", line3, Random(20) + 20, 0, 0);
    PlayAlert();
}

void ControlFailureMessage() {
    const int code = Pages.FlightFailure;
    const char* line2 = code == 313   ? "POSSIBLE AILERON CONTROL SYSTEM"
                        : code == 314 ? "POSSIBLE RUDDER CONTROL SYSTEM"
                        : code == 315 ? "POSSIBLE ELEVATOR CONTROL SYSTEM"
                                      : "POSSIBLE AIRCRAFT CONTROL SYSTEM";
    QueueMessage(2, "AIRPORT OPERATIONS REPORT A", line2, "FAILURE HAS BEEN SEEN.", Random(60) + 60, 0, 0);
    PlayAlertAlways();
}

void FailureTripStep() {
    MonitorState& m = Monitor;
    FlightFailureState& f = Failures;
    const int failure = Pages.FlightFailure;
    // The latch is tested first, so once a failure has tripped this step does nothing until
    // FailureTripped is cleared.
    if (failure <= 0 || Pages.FailureTripped != 0 || ActualStage < 3) return;
    if (OfflineMode && !Options.EnableOfflineFault) return;
    if (m.OnGround && Options.FailuresAllowedTaxiout != 1) return;

    const int battery = GetBattery();
    // FailureDue stands first in the test because it also counts the offline time: with the
    // battery off the count still runs, and the failure trips on the first run with power.
    if (!FailureDue() || !battery) return;

    // Drawn anew on every run that gets this far, so a waiting engine failure meets a different
    // threshold each time. The floor is 56: a draw of 30 becomes 56, a draw of 90 stays.
    f.SpeedFailureThreshold = Random(120);
    if (f.SpeedFailureThreshold < 56) f.SpeedFailureThreshold = 56;
    const int ias = SaturateInt(ReadA("(A:AIRSPEED INDICATED,knots)"));
    if (failure >= 500) {
        // Splits the drawn number into group and engine: 702 becomes code 700, engine 2. Numbers
        // below 400 are kept whole with engine 0.
        f.TrippedCode = failure - failure % 100;
        f.TrippedEngine = failure % 100;
    } else if (failure >= 400) {
        // A fuel leak carries its tank, not an engine.
        f.TrippedCode = 400;
        f.TrippedEngine = 0;
    } else {
        f.TrippedCode = failure;
        f.TrippedEngine = 0;
    }
    OpenFlight.FaultAlt = m.OnGround || m.Altitude < 0 ? 0 : m.Altitude;
    f.ReactionRuns = 0;

    const int code = f.TrippedCode;
    if (code >= 700) {
        // Leaving before Tripped keeps the latch open, so the next run tries again. Once the speed
        // is above the threshold the failure is sent to the simulator.
        if (ias <= f.SpeedFailureThreshold) return;
        LogF("Speed Dependent Failure: (code: %d speed: %d)", code, f.SpeedFailureThreshold);
        SimAction(code, f.TrippedEngine, 0);
        Tripped(code, true);
        if (Profile.ShowFault) FaultMessage();
    } else if (code == 400 || code == 500) {
        // A leak sends nothing to the simulator here. Setting OilLeakEngine or FuelLeakTank is
        // what starts OilLeakStep or FuelLeakStep, where zero means no leak.
        Tripped(code, true);
        if (code == 500) {
            f.OilLeakEngine = f.TrippedEngine;
            f.OilLossFraction = 0;
        } else {
            f.FuelLeakTank = failure - 400;
            // 402 leaks tank 2; a plain 400, or a number beyond the tank count, falls back to the
            // first tank that has a capacity.
            if (f.FuelLeakTank < 1 || f.FuelLeakTank > FuelTankCount) f.FuelLeakTank = FirstTankWithCapacity();
        }
    } else if (code >= 313 && code <= 315) {
        FlightControlTrip(code);
    } else {
        LogF("Immediate Effect Failure: (code: %d engine: %d)", code, f.TrippedEngine);
        SimAction(code, f.TrippedEngine, 0);
        Tripped(code, true);
        // The gear as the getter reads it (the interface's or the simulator's).
        if (code == 312) f.GearHandleAtFailure = GetGear();
        if (code == 308) SetLvarInt(1, "(L:ORVOFAILALT,number)");
        if (Profile.ShowFault) FaultMessage();
    }
}

void OilLeakStep() {
    FlightFailureState& f = Failures;
    if (f.OilLeakEngine == 0 || f.OilLossFraction >= 1.0) return;
    // The counter is raised before the test, so ten runs return and the eleventh takes a step.
    if (++f.OilStepCounter <= OilStepRuns) return;
    f.OilStepCounter = 0;
    f.OilLossFraction += LeakStep;
    // The action takes a whole number, so the fraction is passed in ten-thousandths, the size of
    // one step.
    SimAction(SA_OIL_LEAK, f.OilLeakEngine, static_cast<int>(f.OilLossFraction * 10000));
    // Counting from zero, the flag comes with step 201, after 2211 runs and a loss of about 0.02.
    if (++f.OilSteps > 200) f.OilFlag = 1;
}

void FuelLeakStep() {
    FlightFailureState& f = Failures;
    if (f.FuelLeakTank == 0) return;
    if (++f.FuelStepCounter <= FuelStepRuns) return;
    f.FuelStepCounter = 0;
    const int tank = f.FuelLeakTank;
    // Guards the tank - 1 index into both tank arrays below.
    if (tank < 1 || tank > FuelTankCount) return;
    // Each step starts from a fresh reading, so the leak takes its share from the present level
    // and does not undo fuel burned or loaded since the last step.
    GetFuelTanks(0);
    FuelTank& t = FuelTanks.Tanks[tank - 1];
    if (t.Level > 0) {
        t.Level -= LeakStep;
        if (t.Level < 0) t.Level = 0;
    }
    // The tank write sends the plan's level (FSUIPC) or gallons (SimConnect).
    LinkInputs.Tanks[tank - 1].PlannedLevel = t.Level;
    // Level is a fraction of Capacity: 0.5 of a 1000 gallon tank gives 500, and one leak step
    // there is 0.1 gallon. Both planned values must be set before the SimAction that writes the
    // tank.
    LinkInputs.Tanks[tank - 1].PlannedGallons = t.Level * t.Capacity;
    SimAction(SA_FUEL_TANK, tank, 0);
    // Counting from zero, this is step 1081, after 19458 runs.
    if (++f.FuelSteps > 1080) f.FuelFlag = 1;
}

void TakeoffFailureStep() {
    FlightFailureState& f = Failures;
    MonitorState& m = Monitor;
    if (!(GroundSpeed > 50) || f.TakeoffFailureChecked || Pages.FlightFailure == 0 || ActualStage != 3 ||
        Pages.FailureTripped != 0)
        return;
    // Failures from 300 up always qualify, lower ones only when due in the first half of the
    // flight: with an ETE of 120, minute 59 qualifies and minute 60 does not.
    if (!(m.FailureMinute < OpenFlight.ETE / 2 || Pages.FlightFailure >= 300)) return;
    // Set before the draw, so a take-off run gets a single draw, whatever its result.
    f.TakeoffFailureChecked = 1;
    const int draw = Random(101);
    if (draw > Options.TakeoffFailureEnhancement) return;
    // Makes the failure due at once online, where FailureDue compares these two minutes.
    m.FailureMinute = m.FlightMinutes;
    LogF("Takeoff failure declared! (%d)", draw);
}

// The trip runs before the leak steps, so a new leak is counted from the same run. The take-off
// step comes last, so a minute it moves is acted on in the next run.
void FailureTripSteps() {
    FailureTripStep();
    OilLeakStep();
    FuelLeakStep();
    TakeoffFailureStep();
}
