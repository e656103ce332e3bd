// The flight's scheduled failure, the detected faults, the leaks, the
// random events and the first officer's response watch.
#include "legacy/gauge/failures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "legacy/common/loading.h"
#include "legacy/common/log.h"
#include "legacy/common/simreads.h"
#include "legacy/gauge/cabinstate.h"
#include "legacy/gauge/callouts.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/panelvars.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/screen/screen.h"
#include "legacy/gauge/simlink.h"
#include "legacy/gauge/sounds.h"
#include "platform/panel/gauge.h"

namespace legacy {

// Holds the progress of the running failure and of the bird, tire and cabin events. The scheduled
// code and its minute are in FaultLine instead, so a reset of one does not touch the other.
FailureState Faults;
DetectedFaultList DetectedFaults;

namespace {

constexpr int PercentCap = 1000;   // tenths of a percent

// Indexed by FaultLine.ResponseIndex. The order must match the case numbers in FaultResponseWatch,
// where 6 tests the gear handle and 7 the flaps.
const char* const ResponseClips[FaultResponseCount] = {
    "THRUST", "SYSVAC", "SYSSPL", "SYSPRS", "SYSPIT", "SYSHYD", "SYSGER", "SYSFLP", "SYSELE",
    "SYSBRR", "SYSBRL", "SYSBRA", "OILLEK", "INDVSI", "INDDIR", "INDCOM", "INDATT", "INDASI",
    "INDALT", "FUELLK", "ENGPRP", "ENGTRB", "ENGFIR", "SYSFCA", "SYSFCR", "SYSFCE"};

// The kind of simulator gives 4 or 2 and an open FSUIPC adds 1, so FS2004 with FSUIPC gives 5 and
// the result is never 0.
int SimBits() {
    int bits = Link.SimKind == SimKindFs2004 ? 4 : 2;
    if (Link.FsuipcOpen) bits |= 1;
    return bits;
}

int EngineNumbers() {
    const int n = CalcInt("(A:NUMBER OF ENGINES,number)");
    return std::clamp(n, 0, 4);
}

// Engine numbers start at 1. A reading of no engines still gives 1, so a code built on it always
// names an engine.
int PickEngine() {
    if (Aircraft.EngineCount == 1) return 1;
    const int n = EngineNumbers();
    return n > 1 ? 1 + Random(n) : 1;
}

bool Airborne() { return CalcInt("(A:SIM ON GROUND,bool)") == 0; }

void Detected(int code, int* last) {
    // A full list drops further codes, but the last one found is still passed back, so the result
    // of DetectFaults does not depend on the list's size.
    if (DetectedFaults.Count < DetectedFaultMax) DetectedFaults.Codes[DetectedFaults.Count++] = code;
    *last = code;
}

// The response of a code that is not the scheduled one.
void ResponseFor(int code) {
    // SelectFaultResponse works from ActiveCode, so the detected code is put there for the call
    // only. Left in place it would become the scheduled failure, and Fire would set it off.
    const int scheduled = FaultLine.ActiveCode;
    FaultLine.ActiveCode = code;
    SelectFaultResponse();
    FaultLine.ActiveCode = scheduled;
}

void StartWatch() {
    FaultLine.ResponseActive = 1;
    FaultLine.ResponseTimer = 0;
}

// A failure scheduled for now by an event of the flight.
void ScheduleNow(int code) {
    FaultLine.ActiveCode = code;
    // The present minute satisfies the time test in Fire, and clearing Fired lets this failure
    // follow one that has already gone off. It replaces whatever was scheduled.
    FaultLine.FaultMinute = Mon.ElapsedMinutes;
    Faults.Fired = 0;
    SelectFaultResponse();
}

// One stopped engine is enough for 0; with no engines read the loop does not run and the result is
// 1.
int AllEnginesBurning() {
    const int n = EngineNumbers();
    for (int e = 1; e <= n; ++e) {
        char code[64];
        std::snprintf(code, sizeof code, "(A:GENERAL ENG COMBUSTION:%d,bool)", e);
        if (CalcInt(code) == 0) return 0;
    }
    return 1;
}

} // namespace

// Keeps the first fault found and looks for no other while it stands. Only the engine codes 700 to
// 704 are let go again, once all engines burn; any other code stays until a reset.
void InFlightDetection() {
    if (Options.DisableIffd) return;
    if (Faults.Detected == 0) {
        const int found = DetectFaults(0);
        if (found > 0) {
            Faults.Detected = found;
            ResponseFor(found);
            StartWatch();
        }
    } else if (Faults.Detected >= 700 && Faults.Detected <= 704 && AllEnginesBurning()) {
        // Lets the first officer speak again if an engine stops a second time.
        if (FaultLine.ResponseIndex >= 0 && FaultLine.ResponseIndex < FaultResponseCount)
            Faults.Said[FaultLine.ResponseIndex] = 0;
        Faults.Detected = 0;
    }
}

namespace {

// Sets off the scheduled failure once its minute has come and the power is on. Runs each frame and
// does nothing more after Fired is set. Leaks and held controls only get their marks here; Leaks
// and HeldFailures carry them on.
void Fire() {
    if (!FaultLine.ActiveCode || Faults.Fired || Mon.Offline) return;
    if (Mon.ElapsedMinutes < FaultLine.FaultMinute || TokenValue(panel::TOKEN_POWER) <= 0) return;
    // Drawn again on each call until the failure fires, and never below 56, so the speed needed
    // changes from frame to frame.
    Faults.SpeedDraw = std::max(Random(120), 56);
    const int code = FaultLine.ActiveCode;
    // From 500 up the last two digits are the engine: 702 is failure 700 on engine 2. Lower codes
    // are used whole, with engine 0.
    const int failure = code < 500 ? code : code / 100 * 100;
    Faults.Engine = code < 500 ? 0 : code - failure;
    Faults.FailureAltitude = Airborne() ? CalcInt("(A:PLANE ALT ABOVE GROUND,feet)") : 0;
    FaultLine.ResponseTimer = 0;
    if (failure >= 700) {
        // Leaves before Fired is set, so the failure stays scheduled and is tried again on the
        // next frame.
        if (TokenValue(panel::TOKEN_AIRSPEED) <= Faults.SpeedDraw) return;
        LogF("Speed Dependent Failure: (code: %d speed: %d)", failure, Faults.SpeedDraw);
        SimAction(failure, Faults.Engine, 0);
    } else if (failure >= 313 && failure <= 315) {
        LogF("Flight Control Failure: (code: %d)", failure);
        static const char* const positions[] = {"(A:AILERON POSITION,Percent)", "(A:RUDDER POSITION,Percent)",
                                                "(A:ELEVATOR POSITION,Percent)"};
        // The position at the moment of failure is what HeldFailures compares with later. The
        // order of the table follows the codes, so 314 reads the rudder.
        Faults.ControlPosition = CalcNumber(positions[failure - 313]);
        if (failure == 313) Faults.AileronHold = 1;
        else if (failure == 314) Faults.RudderFlag = 1;
        else Faults.ElevatorHold = 1;
    } else if (failure / 100 == 4) {
        Faults.FuelLeak = 1;
        // The code carries the tank's index: 403 leaks from tank 3.
        Faults.FuelTank = failure - 400;
    } else if (failure == 500) {
        Faults.OilLeak = 1;
        Faults.OilAmount = 0;
    } else {
        LogF("Immediate Effect Failure: (code: %d engine: %d)", failure, Faults.Engine);
        SimAction(failure, Faults.Engine, 0);
        // Remembered so that FaultResponseWatch can tell when the handle has been moved since the
        // failure.
        if (failure == 312) Faults.GearHandle = CalcInt("(A:GEAR HANDLE POSITION,bool)");
        if (failure == 308) Execute("1 (>L:ORVOFAILALT,number)");
    }
    Faults.Fired = 1;
    // The gear check at the landing already needs to know a gear failure.
    Mon.Flight.FaultCode = code;
    StartWatch();
    // Held controls and leaks come without the alert sound, even when ShowFault is on.
    const bool quiet = (failure >= 313 && failure <= 315) || failure / 100 == 4 || failure == 500;
    if (!quiet && Profile.ShowFault) PAS("alert.wav", 0, 0);
}

// While armed it waits for a strike; after one it counts to the moment when an engine may fail.
// The strike clears BirdArmed, so one arming gives at most one strike.
void BirdStrikeWatch() {
    if (Mon.Offline) return;
    const bool debug = Profile.DebugMode > 0;
    if (Faults.BirdArmed) {
        const int agl = CalcInt("(A:PLANE ALT ABOVE GROUND,feet)");
        // Outside these limits the frame count pauses and goes on later from where it stood.
        if (agl < 200 || agl > 5000 || CalcInt("(E:TIME OF DAY,enum)") == 3) return;
        if (Mon.ActualStage != 4 && !debug) return;
        if (++Faults.BirdFrames <= 90) return;
        Faults.BirdFrames = 0;
        // One draw for every 91 counted frames. Debug mode skips the draw, so the first one
        // reached is a strike.
        if (!debug && Random(100) >= 6) return;
        Faults.BirdArmed = 0;
        Faults.BirdStruck = 1;
        Faults.BirdKind = 1 + Random(8);
        PAS(Faults.BirdKind <= 4 ? "birdstrike1.wav" : Faults.BirdKind <= 6 ? "birdstrike2.wav" : "birdstrike3.wav", 0,
            0);
        Faults.BirdMoment = 180 + Random(100);
        Faults.BirdFrame = 0;
        LogF("Bird Strike Trigger: (code: %d moment: %d)", Faults.BirdKind, Faults.BirdMoment);
        return;
    }
    if (!Faults.BirdStruck) return;
    ++Faults.BirdFrame;
    if (Faults.BirdFrame == 50) PlayFO(Faults.BirdKind <= 4 ? "BIRDS1" : "BIRDS2", "", 0, 18);
    // The moment is at least 180 frames after the strike, so the remark at frame 50 always comes
    // first.
    if (Faults.BirdFrame < Faults.BirdMoment) return;
    Faults.BirdStruck = 0;
    // Without debug mode one strike in four leads to an engine failure, such as 702 for engine 2.
    if (debug || Random(4) == 0) ScheduleNow(700 + PickEngine());
}

void TireWatch() {
    if (Faults.TireArmed && !Faults.TireBurst) {
        if (!Mon.OnGround) return;
        const double speed = CalcNumber("(A:GROUND VELOCITY,knots)");
        if (speed > 80) return;
        // The limit is drawn again each frame, so a burst grows more likely with speed. Below 15
        // knots there is none, and above 80 the test is not reached.
        if (speed < 15 + Random(60)) return;
        PAS("bang_soft.wav", 0, 0);
        Faults.TireBurst = 1;
        Faults.Tire = 1 + Random(3);
        return;
    }
    // After the burst a one-in-two draw on each frame delays the report by a few frames at random.
    if (!Faults.TireBurst || Faults.TireReported || Random(2) != 0) return;
    Faults.TireReported = 1;
    LogF("Tire Blown: (tire: %d)", Faults.Tire);
    // Tires 1 and 2 schedule a failure; for tire 3 there is only the log entry.
    if (Faults.Tire == 1) ScheduleNow(306);
    else if (Faults.Tire == 2) ScheduleNow(307);
}

// Works through three stages, the latest tested first: an emergency under way, the wait for the
// pilot's answer to a bad outcome, and the draw for an armed one. Each stage returns, so a frame
// handles only one of them.
void CabinEmergencyWatch() {
    if (Mon.Offline) return;
    if (Faults.CabinActive) {
        ++Faults.CabinFrame;
        // Read before CabinArmed is cleared further down, as the clips and the outcome depend on
        // the kind.
        const bool medical = Faults.CabinArmed == CabinMedical;
        if (medical && Faults.CabinFrame == 512) PlayFA("MEDCAL", "", 0, 0);
        if (Faults.CabinFrame < Faults.CabinDuration) return;
        Faults.CabinActive = 0;
        const bool good = Random(10) > 4;
        if (good) {
            // Outcome 1 is a good end, 2 a bad medical one and 3 a bad smoke one.
            Faults.CabinOutcome = 1;
            PlayFO("CABINB", "", 0, 0);
            PlayFA(medical ? "MEDCLR" : "SMOCLR", "", 0, 0);
        } else {
            Faults.CabinOutcome = medical ? 2 : 3;
            PlayFO(medical ? "CABINC" : "CABIND", "", 0, 0);
            PlayFA(medical ? "MEDBAD" : "SMOBAD", "", 0, 0);
            // Only a bad end waits for an answer, and the frame count starts again from 0 to time
            // that wait.
            Faults.CabinWaiting = 1;
            Faults.CabinFrame = 0;
        }
        // The arming is used up, so no second emergency follows until CabinEmer arms one.
        Faults.CabinArmed = CabinNone;
        return;
    }
    if (Faults.CabinWaiting) {
        // A diversion moves the alternate into the destination.
        if (std::strcmp(Faults.CabinDestination, Mon.Flight.Destination) != 0) Faults.CabinResponse = 1;
        // Tested after the changed destination, so an emergency return is recorded as 2 even when
        // both hold.
        if (Mon.EmergencyReturn) Faults.CabinResponse = 2;
        // The wait ends with an answer or after 5500 frames; in the second case CabinResponse
        // stays 0.
        if (Faults.CabinResponse || ++Faults.CabinFrame > 5500) Faults.CabinWaiting = 0;
        return;
    }
    if (Faults.CabinArmed == CabinNone || Cabin.DescentMarked || Callouts.Emergency || Mon.EmergencyReturn ||
        Mon.FlightPhase <= 1)
        return;
    if (Mon.Flight.Passengers <= 0 || Aircraft.Attendants <= 0 || Aircraft.ServiceKind != 2) return;
    // While the conditions above hold, every 1080th frame brings one draw with a small chance, so
    // the start cannot be foretold.
    if (++Faults.CabinFrames <= 1079) return;
    Faults.CabinFrames = 0;
    if (Random(100) >= 5) return;
    Faults.CabinActive = 1;
    Faults.CabinFrame = 0;
    // A diversion from here on answers a bad outcome.
    std::snprintf(Faults.CabinDestination, sizeof Faults.CabinDestination, "%s", Mon.Flight.Destination);
    // At least 2100 frames, well past frame 512, where the second medical clip is due.
    Faults.CabinDuration = 2100 + Random(500);
    if (Faults.CabinArmed == CabinMedical) {
        PlayFA("MEDALT", "", 0, 0);
        PlayFO("CABINA", "", 0, 0);
        LogF("Medical Emergency: %d", Faults.CabinDuration);
    } else {
        PlayFA("SMOALT", "", 0, 0);
        PlayFO("CABINA", "", 0, 0);
        LogF("Cabin Fire: %d", Faults.CabinDuration);
    }
}

// The oil and fuel leaks of a fired failure, after the firing of the frame.
void Leaks() {
    // One step of 0.0001 every 11 frames. The leak becomes noticeable on step 202, at about 0.0202
    // and after some 2200 frames.
    if (Faults.Fired && Faults.OilLeak && Faults.OilAmount < 1.0 && ++Faults.OilFrames > 10) {
        Faults.OilFrames = 0;
        Faults.OilAmount += 0.0001;
        // Rounded: the sum of ten-thousandths falls just short of most steps.
        SimAction(50, Faults.Engine, static_cast<int>(std::lround(Faults.OilAmount * 10000)));
        if (++Faults.OilSteps > 201) Faults.OilNoticeable = 1;
    }
    if (Faults.Fired && Faults.FuelLeak && ++Faults.FuelFrames > 17) {
        Faults.FuelFrames = 0;
        // Read again for each step, so the leak is taken from the present level and the fuel burnt
        // meanwhile is not given back.
        GetFuelTanks();
        const int t = Faults.FuelTank;
        // The index is checked against FuelTankMax before the tank is read, and against TankCount
        // before Link's arrays are written. An empty tank ends the steps.
        if (t >= 0 && t < FuelTankMax && FuelTanks.Tanks[t].Quantity > 0 && t < TankCount) {
            Link.TankLevel[t] = std::max(0.0, FuelTanks.Tanks[t].Level - 0.0001);
            Link.TankGallons[t] = Link.TankLevel[t] * FuelTanks.Tanks[t].Capacity;
            // The arguments carry only the tank's number, counted from 1, so the new level is put
            // into Link beforehand.
            SimAction(20, t + 1, 0);
            if (++Faults.FuelSteps > 61) Faults.FuelNoticeable = 1;
        }
    }
}

} // namespace

void ResetFailures() {
    Faults = FailureState{};
    DetectedFaults = DetectedFaultList{};
}

// Clears what has happened but keeps the preset and the three armed marks. ActiveCode and
// FaultMinute are not touched, so the scheduled failure can fire again.
void ResetFailureFiring() {
    FailureState kept{};
    kept.Preset = Faults.Preset;
    kept.BirdArmed = Faults.BirdArmed;
    kept.TireArmed = Faults.TireArmed;
    kept.CabinArmed = Faults.CabinArmed;
    Faults = kept;
    FaultLine.ResponseActive = FaultLine.ResponseTimer = 0;
}

// A fired failure goes before a detected one; a failure only scheduled is not reported.
int FlightFaultCode() { return Faults.Fired ? FaultLine.ActiveCode : Faults.Detected; }

// Decides by one draw whether the flight gets a failure, picks a kind that suits the aircraft,
// adds the tank or engine to the code, and sets the minute. Fire does the rest during the flight.
void MakeFailure() {
    FaultLine.ActiveCode = 0;
    Faults.Fired = 0;
    int factor = Profile.FailurePct;
    // Both are in tenths of a percent: a threshold of 950 gives 50, or 5 percent, unless the
    // stored chance is higher. Taken before the maintenance step, so that increase counts from the
    // next set-up.
    if (Aircraft.FailureThreshold > 0) factor = std::max(1000 - Aircraft.FailureThreshold, Profile.FailurePct);
    // The stored chance grows with the airline's maintenance grade; held
    // at 100 percent so repeated set-ups cannot run it past any bound.
    int& pct = Profile.FailurePct;
    switch (Airline.Maintenance) {
    case 1: pct += pct / 2; break;
    case 2: pct *= 2; break;
    case 3: pct *= 3; break;
    default: break;
    }
    pct = std::min(pct, PercentCap);
    int bits = SimBits();
    int code = 0;
    if (factor > 0 && Random(1000) < factor) {
        // Rows that do not suit the aircraft are drawn again. The limit ends the search when
        // hardly any row fits; the code then stays 0 and the flight has no failure unless one is
        // preset.
        for (int pick = 0; pick < 1024; ++pick) {
            const FailureRow& row = FailureTable[Random(FailureRows)];
            // A row holds the failure code with one more digit for its conditions: 3121 would be
            // failure 312 with digit 1. Digit 0 takes the row at once, without the tests below.
            const int c = row.Code / 10, digit = row.Code % 10;
            if (digit == 0) {
                code = c;
                break;
            }
            if (c == 308 && CalcNumber("(L:ORVOCABINALT,number)") > 0) bits = 0;
            if (bits == 0 && (digit & 1)) continue;
            // An aircraft is not given the failure of a system it lacks: hydraulics,
            // pressurization or retractable gear.
            if ((c == 301 || c == 600) && Aircraft.Hydraulic != 1) continue;
            if (c == 308 && Aircraft.Pressurized != 1) continue;
            if (c == 312 && Aircraft.RetractGear != 1) continue;
            // A higher weight lets the row through more often; a refused row leads to another
            // pick.
            if (Random(99) <= row.Weight) {
                code = c;
                break;
            }
        }
        // A preset replaces the drawn code only when the chance above has come up; it does not
        // force a failure by itself.
        if (Faults.Preset > 0) code = Faults.Preset;
    }
    if (code == 400) {
        const int tanks = GetFuelTanks();
        const int c = tanks > 1 ? 1 + Random(tanks) : 1;
        // Counts only tanks with a capacity, as the fitted ones need not be next to each other.
        // With tanks at 0, 2 and 3, a draw of 2 gives code 402.
        for (int i = 0, seen = 0; i < FuelTankMax; ++i)
            if (FuelTanks.Tanks[i].Capacity > 0 && ++seen == c) {
                code = 400 + i;
                break;
            }
    } else if (code >= 500) {
        // Adds the engine's number, which Fire takes off again: 700 becomes 702 for engine 2.
        code += PickEngine();
    }
    FaultLine.ActiveCode = code;
    SelectFaultResponse();
    if (code < 0 || code >= 1000) code = FaultLine.ActiveCode = 0;
    FaultLine.FaultMinute = 0;
    if (code) {
        // One failure in three gets a minute of its own, from 5 up; the others keep the unset
        // mark.
        FaultLine.FaultMinute = FaultMinuteUnset;
        if (Random(3) == 0) FaultLine.FaultMinute = 5 + Random(10);
        // Held controls are due from minute 0, so they fire as soon as the power is on.
        if (code >= 313 && code <= 315) FaultLine.FaultMinute = 0;
    }
    LogF("MakeFailure: Factor: %d Pct: %d Fault %d Minute %d", factor, Profile.FailurePct, code,
         FaultLine.FaultMinute);
}

// Builds the list anew and returns the last code found, so later tests outrank earlier ones: an
// engine fire hides a stopped engine in the result, though both are listed. Mode 0 also tests the
// electrical and vacuum panels; ActiveFailures uses mode 1, without them.
int DetectFaults(int mode) {
    DetectedFaults.Count = 0;
    int last = 0;
    static const struct {
        int code;
        const char* var;
    } panel[] = {{100, "(A:PARTIAL PANEL COMPASS,bool)"},
                 {101, "(A:PARTIAL PANEL NAV,bool)"},
                 {103, "(A:PARTIAL PANEL COMM,bool)"},
                 {105, "(A:PARTIAL PANEL ADF,bool)"},
                 {106, "(A:PARTIAL PANEL HEADING,bool)"},
                 {107, "(A:PARTIAL PANEL TRANSPONDER,bool)"},
                 {108, "(A:PARTIAL PANEL VERTICAL VELOCITY,bool)"},
                 {109, "(A:PARTIAL PANEL TURN COORDINATOR,bool)"},
                 {110, "(A:PARTIAL PANEL FUEL INDICATOR,bool)"},
                 {200, "(A:PARTIAL PANEL PITOT,bool)"},
                 {201, "(A:PARTIAL PANEL ALTIMETER,bool)"},
                 {202, "(A:PARTIAL PANEL ATTITUDE,bool)"},
                 {204, "(A:PARTIAL PANEL AIRSPEED,bool)"}};
    for (const auto& p : panel)
        if (CalcInt(p.var) == 1) Detected(p.code, &last);
    const bool airborne = Airborne();
    if (mode == 0 && airborne && CalcInt("(A:PARTIAL PANEL ELECTRICAL,bool)") == 1) Detected(303, &last);
    if (CalcInt("(A:PARTIAL PANEL ENGINE,bool)") == 1) Detected(700, &last);
    if (mode == 0 && CalcInt("(A:PARTIAL PANEL VACUUM,bool)") == 1) Detected(302, &last);
    if (airborne) {
        const int n = EngineNumbers();
        char var[64];
        // During an emergency return a stopped engine is not taken for a fault, but one marked as
        // failed still is.
        if (!Mon.EmergencyReturn)
            for (int e = 1; e <= n; ++e) {
                std::snprintf(var, sizeof var, "(A:GENERAL ENG COMBUSTION:%d,bool)", e);
                if (CalcInt(var) == 0) Detected(700 + e, &last);
            }
        for (int e = 1; e <= n; ++e) {
            std::snprintf(var, sizeof var, "(A:GENERAL ENG FAILED:%d,bool)", e);
            if (CalcInt(var) == 1) Detected(700 + e, &last);
        }
        for (int e = 1; e <= n; ++e) {
            std::snprintf(var, sizeof var, "(A:ENG ON FIRE:%d,bool)", e);
            if (CalcInt(var) == 1) Detected(800 + e, &last);
        }
        if (CalcInt("(A:APU ON FIRE DETECTED,bool)") == 1) Detected(810, &last);
    }
    if (last > 0) {
        LogF("Detected Fault: %d", last);
        return last;
    }
    // The aircraft's own fault variable is asked only when the simulator's readings show nothing;
    // a value below 1 means no fault.
    const int fault = static_cast<int>(CalcNumber("(L:ORVOFault,number)"));
    if (fault >= 1) {
        LogF("Fault (from aircraft): %d", fault);
        Detected(fault, &last);
        return fault;
    }
    return 0;
}

int ActiveFailures(ReadyFailure* out, int capacity) {
    if (!out || capacity <= 0 || DetectFaults(1) <= 0) return 0;
    int n = 0;
    for (int i = 0; i < DetectedFaults.Count && n < capacity; ++i) {
        const int code = DetectedFaults.Codes[i];
        // A code without a table row gets a null name and counts as mechanical, so callers must be
        // ready for the null.
        const int row = FailureRowOf(code);
        out[n++] = ReadyFailure{row >= 0 ? FailureNames[row] : nullptr, code,
                                row < 0 || FailureTable[row].Mechanical ? 1 : 0};
    }
    return n;
}

void BirdStrike() {
    Faults.BirdArmed = Faults.BirdStruck = 0;
    Faults.BirdFrames = 0;
    int draw = Random(1000);
    if (draw < Profile.BirdStrikePct) Faults.BirdArmed = 1;
    // An aircraft below 50 feet of altitude gets a second draw when the first fails. The log shows
    // only the last draw.
    if (!Faults.BirdArmed && CalcNumber("(A:PLANE ALTITUDE,feet)") < 50) {
        draw = Random(1000);
        if (draw < Profile.BirdStrikePct) Faults.BirdArmed = 1;
    }
    LogF("BirdStrike: %d (pct %d)", draw, Profile.BirdStrikePct);
}

// This draw only arms the burst; TireWatch picks the moment on the ground.
void TireBlow() {
    Faults.TireArmed = Faults.TireBurst = Faults.TireReported = 0;
    const int draw = Random(1000);
    if (draw < Profile.BlownTirePct) Faults.TireArmed = 1;
    LogF("TireBlow: %d (pct %d)", draw, Profile.BlownTirePct);
}

void CabinEmer() {
    Faults.CabinArmed = CabinNone;
    Faults.CabinActive = Faults.CabinWaiting = Faults.CabinOutcome = Faults.CabinResponse = 0;
    // When the chance comes up, smoke is a little more likely than a medical case, about 6 to 5.
    if (Random(1000) < Profile.CabinPct) Faults.CabinArmed = Random(11) < 6 ? CabinSmoke : CabinMedical;
    LogF("CabinEmer: Med %d Smoke %d (pct %d)", Faults.CabinArmed == CabinMedical ? 1 : 0,
         Faults.CabinArmed == CabinSmoke ? 1 : 0, Profile.CabinPct);
}

void FailureSound(int type) {
    if (type == 1) {
        const bool turbine = Aircraft.EngineType == 1 || Aircraft.EngineType == 5;
        if (turbine) {
            if (Random(2) == 0) PAS("bang_soft.wav", 0, 0);
        } else {
            PAS("bang_loud.wav", 0, 0);
        }
    } else if (type == 2) {
        PAS("elec_short.wav", 0, 0);
    }
    // Type 3 (the cabin pressure loss) has no size of change to go by yet:
    // it stays silent, as for a change of 1000 ft or less.
}

void FailureFiring() {
    // Fire runs before the watches, so a failure scheduled by a bird strike or a burst tire goes
    // off on the next call at the earliest.
    Fire();
    Leaks();
    BirdStrikeWatch();
    TireWatch();
    CabinEmergencyWatch();
}

// Sends the event whenever a held control has left the position kept by Fire. ControlInput then
// tells FaultResponseWatch that the pilot has tried the control.
void HeldFailures() {
    if (Faults.AileronHold && CalcNumber("(A:AILERON POSITION,Percent)") != Faults.ControlPosition) {
        KeyEvent(65686, 0);
        Faults.ControlInput = 1;
    }
    if (Faults.ElevatorHold && CalcNumber("(A:ELEVATOR POSITION,Percent)") != Faults.ControlPosition) {
        KeyEvent(65694, 0);
        Faults.ControlInput = 1;
    }
}

// Lets the first officer speak only after the fault could have been noticed. While its sign is
// absent the timer goes back to 0, so the sign must last without a break.
void FaultResponseWatch() {
    if (!FaultLine.ResponseActive) return;
    const int index = FaultLine.ResponseIndex;
    if (index < 0 || index >= FaultResponseCount) {
        FaultLine.ResponseActive = 0;
        return;
    }
    bool absent = false;
    switch (index) {
    // The gear fault shows only once the handle has left its position at the failure.
    case 6: absent = CalcInt("(A:GEAR HANDLE POSITION,bool)") == Faults.GearHandle; break;
    case 7: absent = CalcNumber("(A:FLAPS HANDLE INDEX,number)") == 0; break;
    case 2: absent = CalcNumber("(A:SPOILERS HANDLE POSITION,percent)") == 0; break;
    case 0: absent = CalcNumber("(A:TURB ENG REVERSE NOZZLE PERCENT:1,percent)") == 0; break;
    case 9:
    case 10:
    case 11:
        // Pressing either pedal is enough to reveal a brake fault.
        absent = CalcNumber("(A:BRAKE LEFT POSITION,position)") == 0 &&
                 CalcNumber("(A:BRAKE RIGHT POSITION,position)") == 0;
        break;
    case 23:
    case 24:
    case 25: absent = !Faults.ControlInput; break;
    case 1:
    case 5:
    case 12:
    case 16:
    case 19: absent = EnginesRunning() == 0; break;
    case 17: absent = CalcNumber("(A:AIRSPEED TRUE,knots)") < 15; break;
    case 3:
    case 4:
    case 13:
    case 18: absent = CalcInt("(A:SIM ON GROUND,bool)") == 1; break;
    // Faults with no test of their own, such as index 8 or 22, start timing at once.
    default: break;
    }
    if (absent) {
        FaultLine.ResponseTimer = 0;
        return;
    }
    // A limit of 90 is passed on the 91st frame in a row.
    if (++FaultLine.ResponseTimer <= FaultLine.ResponseLimit) return;
    // Each clip is spoken one time until its mark is cleared, but the watch ends here whether or
    // not it was spoken.
    if (!Faults.Said[index]) PlayFO(ResponseClips[index], "", 0, 30);
    Faults.Said[index] = 1;
    FaultLine.ResponseActive = 0;
}

} // namespace legacy
