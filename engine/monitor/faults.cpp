// The faults active on the aircraft: the per-cycle scan of the simulator's
// failures and the aircraft's own fault code, the one bounded way into the
// active list, its reset, the damage a collision does, and the release of a
// drawn flight-control failure by a control check on the ground.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/simaction.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/failures.h"
#include "engine/state/monitor.h"
#include "engine/state/watch.h"

using namespace mon;

namespace {

// The engine flags the scan reads every cycle, engines 1..4, written out
// rather than formatted.
enum EngineFlag { EngCombustion, EngFailed, EngOnFire };
FixedAText EngFailedTexts[4] = {{"(A:GENERAL ENG FAILED:1,bool)"}, {"(A:GENERAL ENG FAILED:2,bool)"},
                                {"(A:GENERAL ENG FAILED:3,bool)"}, {"(A:GENERAL ENG FAILED:4,bool)"}};
FixedAText EngOnFireTexts[4] = {{"(A:ENG ON FIRE:1,bool)"}, {"(A:ENG ON FIRE:2,bool)"}, {"(A:ENG ON FIRE:3,bool)"},
                                {"(A:ENG ON FIRE:4,bool)"}};
// The rows must stand in the order of EngineFlag, because the enum value is the index.
FixedAText* const EngineFlagTexts[3] = {EngineCombustionTexts, EngFailedTexts, EngOnFireTexts};

// n counts from 1 and must stay within 1..4, the size of each text table; EnginesOfCount keeps its
// callers inside that range.
int IndexedInt(EngineFlag flag, int n) { return ReadFixedAInt(EngineFlagTexts[flag][n - 1]); }

int EnginesOfCount() {
    const int n = GetEngineCount();
    return n < 0 ? 0 : n > 4 ? 4 : n;
}

// The running bits the aircraft interface publishes (48 + bits), -1 none.
int InterfaceEngineBits() {
    // A value of 51 gives bits 3, which means engines 1 and 2 are running.
    const int v = InterfaceState.ENGINES;
    return v >= 48 ? v - 48 : -1;
}

bool HasPropellers() { return SimAircraft.SimEngineType == 0 || SimAircraft.SimEngineType == 5; }

// Pairs a fault code with the simulator flag that reports it.
struct PanelTest {
    int code;
    FixedAText var;
};
// Scanned from top to bottom with each set flag offered, so the lowest set row is the one left in
// LastOffered. The electrical, engine and vacuum panels have their own tests afterwards.
PanelTest PanelBeforeElectrics[] = {
    {100, {"(A:PARTIAL PANEL COMPASS,bool)"}},
    {101, {"(A:PARTIAL PANEL NAV,bool)"}},
    {103, {"(A:PARTIAL PANEL COMM,bool)"}},
    {105, {"(A:PARTIAL PANEL ADF,bool)"}},
    {106, {"(A:PARTIAL PANEL HEADING,bool)"}},
    {107, {"(A:PARTIAL PANEL TRANSPONDER,bool)"}},
    {108, {"(A:PARTIAL PANEL VERTICAL VELOCITY,bool)"}},
    {109, {"(A:PARTIAL PANEL TURN COORDINATOR,bool)"}},
    {110, {"(A:PARTIAL PANEL FUEL INDICATOR,bool)"}},
    {200, {"(A:PARTIAL PANEL PITOT,bool)"}},
    {201, {"(A:PARTIAL PANEL ALTIMETER,bool)"}},
    {202, {"(A:PARTIAL PANEL ATTITUDE,bool)"}},
    {204, {"(A:PARTIAL PANEL AIRSPEED,bool)"}},
};

// The last code offered in the current scan, kept even when AddActiveFault turns it away as
// already active. This lets DetectFaults go on reporting a fault that persists.
int LastOffered = 0;

void Offer(int code, const char* text) {
    LastOffered = code;
    AddActiveFault(code, text);
}

// Builds the log mark: engine 2 on fire gives EF-E2-4. Kind 1 is combustion off, 2 a clear
// interface bit, 3 the simulator's failed flag and 4 a fire.
void EngineText(char* out, int size, int engine, int kind) {
    std::snprintf(out, static_cast<size_t>(size), "EF-E%d-%d", engine, kind);
}

// Removes one code from the detected list, keeping the order of the rest.
void RemoveDetected(int code) {
    // Takes out the first match alone, closes the gap and zeroes the freed last slot.
    FlightFailureState& f = Failures;
    const int n = f.DetectedCount < DetectedFaultMax ? f.DetectedCount : DetectedFaultMax;
    for (int i = 0; i < n; ++i) {
        if (f.Detected[i] != code) continue;
        for (int j = i + 1; j < n; ++j) f.Detected[j - 1] = f.Detected[j];
        f.Detected[n - 1] = 0;
        --f.DetectedCount;
        return;
    }
}

// One bit for each control movement seen, so they can be joined in FlightControlNotes and tested
// together.
constexpr int NoteAileronRight = 1, NoteAileronLeft = 2, NoteRudder = 4, NoteElevatorUp = 8, NoteElevatorDown = 16;

}  // namespace

// Appends without looking for duplicates, so callers check FaultPresent first. Returns 0 when the
// list is full and 1 when the code was stored.
int AddFaultCode(int code) {
    ActiveFaultListState& a = ActiveFaultList;
    if (a.Count < 0) a.Count = 0;
    if (a.Count >= ActiveFaultMax) {
        LogF("Fault list full (%d): fault %d not recorded.", ActiveFaultMax, code);
        return 0;
    }
    a.Codes[a.Count++] = code;
    return 1;
}

// Expects a code without origin: 313 also matches 1313, 2313 and so on up to 5313.
int FaultPresent(int code) {
    const ActiveFaultListState& a = ActiveFaultList;
    for (int i = 0; i < a.Count && i < ActiveFaultMax; ++i)
        for (int origin = 0; origin <= 5; ++origin)
            if (a.Codes[i] == code + 1000 * origin) return 1;
    return 0;
}

// Puts the code on the detected list, not the active one; DetectFaults carries it over at the end
// of its scan. Only an exact match in the active list stops it here, and the text is logged even
// when the detected list has no room.
void AddActiveFault(int code, const char* text) {
    const ActiveFaultListState& a = ActiveFaultList;
    for (int i = 0; i < a.Count && i < ActiveFaultMax; ++i)
        if (a.Codes[i] == code) return;
    if (text && text[0]) LogMessage(text);
    FlightFailureState& f = Failures;
    if (f.DetectedCount < 0) f.DetectedCount = 0;
    if (f.DetectedCount < DetectedFaultMax) f.Detected[f.DetectedCount++] = code;
}

// Rebuilds the detected list from nothing, then moves new codes into the active list. A nonzero
// reduced skips the electrical and vacuum panels.
int DetectFaults(int reduced) {
    FlightFailureState& f = Failures;
    f.DetectedCount = 0;
    std::memset(f.Detected, 0, sizeof f.Detected);
    LastOffered = 0;

    for (PanelTest& t : PanelBeforeElectrics)
        if (ReadFixedAInt(t.var) == 1) Offer(t.code, "");
    if (reduced == 0 && ActualStage >= 3 && ActualStage <= 5 &&
        ReadFixedAInt(FixedA<"(A:PARTIAL PANEL ELECTRICAL,bool)">) == 1)
        Offer(303, "");
    if (ReadFixedAInt(FixedA<"(A:PARTIAL PANEL ENGINE,bool)">) == 1) Offer(700, "");
    if (reduced == 0 && ReadFixedAInt(FixedA<"(A:PARTIAL PANEL VACUUM,bool)">) == 1) Offer(302, "");

    const int engines = EnginesOfCount();
    char text[32];
    // A stopped engine counts as a fault only in the air and before an emergency is declared. The
    // fire tests below run in either case.
    if (!Monitor.OnGround && !EmergencyDeclared) {
        const int bits = InterfaceEngineBits();
        for (int n = 1; n <= engines; ++n) {
            // Published interface bits replace the simulator's combustion and failed flags
            // altogether; bit n - 1 belongs to engine n.
            if (bits >= 0) {
                if (!(bits & (1 << (n - 1)))) {
                    EngineText(text, sizeof text, n, 2);
                    Offer(700 + n, text);
                }
                continue;
            }
            if (IndexedInt(EngCombustion, n) == 0) {
                EngineText(text, sizeof text, n, 1);
                Offer(700 + n, text);
            }
            // An engine can be both stopped and failed, which offers 700 + n twice in one scan.
            // FaultPresent drops the second copy once the first is in the active list.
            if (IndexedInt(EngFailed, n) == 1) {
                EngineText(text, sizeof text, n, 3);
                Offer(700 + n, text);
            }
        }
    }
    for (int n = 1; n <= engines; ++n)
        if (IndexedInt(EngOnFire, n) == 1) {
            EngineText(text, sizeof text, n, 4);
            Offer(800 + n, text);
        }
    if (ReadFixedAInt(FixedA<"(A:APU ON FIRE DETECTED,bool)">) == 1) Offer(810, "EF-A1-4");

    // The aircraft's own fault code is looked at only when the scan detected nothing new. It is
    // taken on the change from 0 to a positive value, so a code that stays set is not detected
    // again on later scans.
    if (f.DetectedCount == 0) {
        const int orvo = InterfaceState.FAULT;
        if (f.LastOrvoFault == 0 && orvo > 0 && f.DetectedCount < DetectedFaultMax) f.Detected[f.DetectedCount++] = orvo;
        f.LastOrvoFault = orvo;
    }

    if (f.DetectedCount > 0) {
        // The altitude of the detection, with 0 standing for the ground.
        f.DetectAltitude = Monitor.OnGround ? 0 : Monitor.AGL;
        char line[256] = "";
        for (int i = 0; i < f.DetectedCount && i < DetectedFaultMax; ++i) {
            const int code = f.Detected[i];
            // Codes 321 to 339 need engine type 0 or 5; for other types the entry is zeroed and is
            // not made active.
            if (code >= 321 && code <= 339 && !HasPropellers()) {
                LogF("Can't have a %d fault without propellers.", code);
                f.Detected[i] = 0;
                break;
            }
            if (code == 0 || FaultPresent(code)) continue;
            // A full active list has no room for the later codes either, so the pass ends.
            if (!AddFaultCode(code)) break;
            char one[16];
            std::snprintf(one, sizeof one, "%d ", code);
            BoundedCat(line, sizeof line, one);
        }
        if (line[0])
            LogF("Detected Fault(s): %s at %d ft. FN:%d. FLN:%d.", line, f.DetectAltitude, f.DetectedCount,
                 ActiveFaultList.Count);
    }
    // A code offered by the scan comes first, even if already active. Otherwise the result is the
    // aircraft's own new fault, or 0 for none.
    if (LastOffered != 0) return LastOffered;
    return f.DetectedCount > 0 ? f.Detected[0] : 0;
}

void DetectFaultsStep() {
    MonitorState& m = Monitor;
    if (Options.DisableIffd) {
        m.LastDetectedFault = 0;
        return;
    }
    // The reduced scan applies before stage 3 and until the taxi speed has once reached 5.
    m.LastDetectedFault = DetectFaults(ActualStage < 3 || m.TaxiSpeedMax < 5 ? 1 : 0);
    const int code = m.LastDetectedFault;
    // Only the engine failures 700 to 704 can be withdrawn; other codes stand as detected.
    if (code < 700 || code > 704) return;
    const int engines = EnginesOfCount();
    // With no engines the loop below would find none stopped and withdraw the failure, so it must
    // not be reached.
    if (engines < 1) return;
    const int bits = InterfaceEngineBits();
    for (int n = 1; n <= engines; ++n) {
        const bool running = bits >= 0 ? (bits & (1 << (n - 1))) != 0 : IndexedInt(EngCombustion, n) == 1;
        if (!running) return;
    }
    // Every engine burns again: the engine failure is withdrawn.
    m.LastDetectedFault = 0;
    // Only the detected list is changed; an entry already in the active list stays there.
    RemoveDetected(code);
}

// Resets the active faults and the collision, failure and reaction state tied to them, both here
// and in the published variables.
void RAAF() {
    LogMessage("RAAF-S");
    SetLvarInt(0, "(L:ORVO_FAULTS,number)");
    ActiveFaultListState& a = ActiveFaultList;
    // The old count is needed to find the published slots, so a.Count is cleared only at the end.
    const int n = a.Count < ActiveFaultMax ? a.Count : ActiveFaultMax;
    for (int i = 1; i <= n; ++i) {
        a.Codes[i - 1] = 0;
        char text[48];
        std::snprintf(text, sizeof text, "(L:ORVO_FAULTS_%d,number)", i);
        int v = 0;
        GetLVar(text, nullptr, &v, nullptr);
        // Publication fills the slots from 1 without gaps, so the first slot reading 0 ends the
        // clearing.
        if (v == 0) break;
        SetLvarInt(0, text);
    }
    // Covers the entries the loop did not reach when it stopped early.
    std::memset(a.Codes, 0, sizeof a.Codes);
    FlightFailureState& f = Failures;
    Monitor.BirdStrikeHappened = 0;
    LinkInputs.BirdStrikeActive = 0;
    f.CollisionCount = 0;
    // A collision stays registered until here; the next one counts again.
    Monitor.CollisionMark = 0;
    TrafficWatch.CollisionState = 0;
    Pages.FlightFailure = 0;
    Monitor.FailureMinute = 0;
    Pages.FailureTripped = 0;
    Monitor.TyreBlown = 0;
    f.DetectAltitude = 0;
    f.DetectedCount = 0;
    // With -1 FaultPublicationStep starts again at entry 0.
    f.ReactionFaultIndex = -1;
    f.ReactionClip = -1;
    f.ReactionDue = 0;
    f.ReactionPending = 0;
    a.TimeStamp = 0;
    a.Count = 0;
    LogMessage("RAAF-E");
}

// Draws the damage of a collision against DamageChance, a percentage, and returns how many systems
// were hit.
int TakeDamage(int consequence) {
    FlightFailureState& f = Failures;
    const int p = f.DamageChance;
    // The simulator's own engine count, whatever an interface publishes.
    const double simEngines = ReadFixedA(FixedA<"(A:NUMBER OF ENGINES,number)">);
    // Held to 0..4: a reading of 6 gives 4, and one below 1 gives 0.
    const int engines = simEngines >= 1 && simEngines <= 4 ? static_cast<int>(simEngines) : simEngines > 4 ? 4 : 0;
    int items = 0, hits = 0;
    for (int n = 1; n <= 4 && n <= engines; ++n) {
        // The engine of a single-engine aircraft is spared.
        if (n == 1 && engines <= 1) break;
        if (Random(100) < p) {
            LogF("Engine #%d On Fire", n);
            // Damage is drawn only when fire was not, so one engine adds at most one hit.
            SimConnectAction(SA_ENGINE_FIRE, n, 0);
        } else if (Random(100) < p) {
            LogF("Engine #%d Damaged", n);
            SimAction(SA_ENGINE_FAILURE, n, 0);
        } else {
            continue;
        }
        ++items;
        ++hits;
    }
    // Engine hits raise the odds for the other systems. With a chance of 20 and two engines hit,
    // hydraulics and electrics are drawn against 40 and the pressure hull against 26.
    if (Random(100) < p + 10 * hits) {
        LogMessage("Hydraulics Damaged");
        SimAction(SA_HYDRAULICS, 0, 0);
        ++items;
    }
    if (Random(100) < p + 10 * hits) {
        LogMessage("Electrics Damaged");
        SimAction(SA_ELECTRICS, 0, 0);
        ++items;
    }
    if (Random(100) < p + 3 * hits && Plane.PlanePressurized && !Plane.PlanePressurizedInop) {
        LogMessage("Pressure Hull Breached");
        SimAction(SA_PRESSURISATION, 0, 1);
        ++items;
    }
    // The control systems are at risk only from a consequence of 2 up, and engine hits do not
    // raise their odds.
    if (consequence > 1) {
        if (Random(100) < p) {
            LogMessage("Aileron Control System Failure");
            Crew.AileronJam = 1;
            ++items;
        }
        if (Random(100) < p) {
            LogMessage("Elevator Control System Failure");
            Crew.ElevatorJam = 1;
            ++items;
        }
    }
    return items;
}

// Withdraws a drawn control failure, 313 to 315, that has not tripped yet, once the controls it
// concerns have been moved on the ground.
void ControlCheckRelease() {
    MonitorState& m = Monitor;
    if (!m.OnGround || Pages.FailureTripped != 0) return;
    const int code = Pages.FlightFailure;
    if (code < 313 || code > 315) return;
    const double aileron = ReadA("(A:AILERON POSITION,Percent)");
    // The notes add up over the calls, since a control cannot be at both stops at once. For 313, a
    // reading of 97 sets bit 1 and a later -98 sets bit 2; together they make the 3 that the test
    // asks for.
    if (aileron > 95) m.FlightControlNotes |= NoteAileronRight;
    if (aileron < -95) m.FlightControlNotes |= NoteAileronLeft;
    m.FlightControlNotes |= NoteRudder;
    const double elevator = ReadA("(A:ELEVATOR POSITION,Percent)");
    if (elevator > 95) m.FlightControlNotes |= NoteElevatorUp;
    if (elevator < -95) m.FlightControlNotes |= NoteElevatorDown;
    const int both = code == 313   ? NoteAileronRight | NoteAileronLeft
                     : code == 314 ? NoteRudder
                                   : NoteElevatorUp | NoteElevatorDown;
    // All required bits must be present; one stop alone leaves the failure in place and the notes
    // standing.
    if ((m.FlightControlNotes & both) != both) return;
    // Cleared so that a later failure needs a check of its own.
    m.FlightControlNotes = 0;
    Pages.FlightFailure = 0;
    m.FailureMinute = 0;
    // The first officer may call a later control failure again.
    const int row = FindFailureRow(code);
    if (row >= 0 && FailureTable[row].ReactionIndex >= 0)
        Failures.ReactionPlayed[FailureTable[row].ReactionIndex] = 0;
    LogMessage("Possible Flight Control Failure Cleared by the Captain's Testing of the Controls!");
}
