// The crew's callout groups, the first officer's lights-and-signs
// reminders, the sign toggles, the greeting, the cabin service texts and
// estimate, and the crew and passenger counts exchanged with the
// ground-service add-on.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/groundops/arrival.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/ramp.h"
#include "engine/groundops/releaseparts.h"
#include "engine/groundops/rampvars.h"
#include "engine/groundops/sounds.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/modulelink.h"
#include "engine/state/aircraft.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/dumpstate.h"
#include "engine/state/flightinit.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/savework.h"
#include "engine/state/simkind.h"

namespace {

bool CrewFeatures() { return Options.DisableZirFeatures == 0; }
int Passengers() { return Plan.PaxCount; }

// The flag is raised along with the sound, so callers that test it first play each clip once until
// SFOCT(0) clears the group.
void QueueFO(int flag, const char* clip) {
    Callouts.Fo[flag] = 1;
    PlayFO(clip, "", 0, 7);
}

// Sets the add-on's variable and notes the same setting in the status text, which SetGSXCrew logs
// at its end.
void GsxWrite(const char* var, int value, char* status, int size, const char* text) {
    SetLvarInt(value, var);
    BoundedCat(status, size, text);
}

}  // namespace

// Gives the whole attendant group one value: 0 makes the callouts due again, 1 marks them as said.
// The go-around count is shared with SFOCT, so the later of the two calls decides it.
void SFACT(int value) {
    LogF("SFACT(%d)", value);
    for (int& f : Callouts.Fa) f = value;
    Callouts.GoAroundsAnnounced = value;
    // Attendant flags only the flight save carries (record 38, elements 2
    // and 4; 761, elements 5-9; 827).
    SaveWork.R38[1] = SaveWork.R38[3] = value;
    for (int i = 4; i <= 8; ++i) SaveWork.R761[i] = value;
    SaveWork.R827 = value;
}

void SFOCT(int value) {
    LogF("SFOCT(%d)", value);
    for (int& f : Callouts.Fo) f = value;
    Callouts.Fa[FA_SAFETY] = value;   // the safety briefing belongs to both groups
    // Marking as said takes over the go-arounds flown so far: with 2 flown, 1 stores 2 and 0
    // stores 0.
    Callouts.GoAroundsAnnounced = value * Monitor.GoAroundCount;
    Callouts.FoStamp = value != 0 ? GetMinutes(31) : 0;
    // First officer flags only the flight save carries (record, elements).
    SaveWork.R27[1] = SaveWork.R27[2] = value;            // 27: 2-3
    SaveWork.R28[0] = SaveWork.R28[1] = value;            // 28: 1-2
    SaveWork.R31[0] = SaveWork.R31[1] = value;            // 31: 1-2
    for (int i : {0, 1, 4}) SaveWork.R33[i] = value;      // 33: 1-2, 5
    // R35 and R733 do not start at element 1: index 3 is element 5 here and index 13 is element 16
    // below, while the other arrays in this function run one behind their element numbers.
    SaveWork.R35[3] = value;                              // 35: 5
    AircraftWork.R253[0] = value;                         // 253: 1
    SaveWork.R715[11] = value;                            // 715: 12
    SaveWork.R733[13] = value;                            // 733: 16
    SaveWork.R740[6] = value;                             // 740: 7
    for (int i : {0, 2, 4, 8}) SaveWork.R741[i] = value;  // 741: 1, 3, 5, 9
    for (int i : {0, 1, 2, 12, 13}) SaveWork.R756[i] = value;  // 756: 1-3, 13-14
    SaveWork.R760[42] = value;                            // 760: 43
    SaveWork.R761[2] = value;                             // 761: 3
    SaveWork.R825 = SaveWork.R990 = SaveWork.R1022 = value;
}

void ResetFACallouts() { SFACT(0); }
void SetFACallouts() { SFACT(1); }
void SetFOCallouts() { SFOCT(1); }

// The reminders need a copilot and a SoundOk other than 99; the out check at the end runs without
// either.
int CheckLightsAndSigns() {
    if (Plane.PlaneCopilot > 0 && DeviceShell.SoundOk != 99) {
        if (CrewFeatures()) {
            if (!Plane.PlaneNavLightInop && !GetNavLights() && !Callouts.Fo[FO_LGTNAV]) QueueFO(FO_LGTNAV, "LGTNAV");
            if (!Plane.PlaneBeaconLightInop && !GetBeacon() && !Callouts.Fo[FO_LGTBEA]) QueueFO(FO_LGTBEA, "LGTBEA");
            // The flag is raised before the belts are read, so this is decided once, on the first
            // pass with a belt switch and passengers. Belts found on then use up the reminder,
            // even if they go off later.
            if (!Callouts.Fo[FO_PAXBLT] && Plane.PlaneSeatBeltSwitch > 0 && Passengers() > 0) {
                Callouts.Fo[FO_PAXBLT] = 1;
                if (!GetBelts()) PlayFO("PAXBLT", "", 0, 7);
            }
            if (AllEnginesRunning() && !Callouts.Fo[FO_PAXGAL] && ramp::LInt("(L:ORVOGALLEY,enum)") == 1 &&
                Passengers() > 0 && Plane.PlaneAttendants > 0 && DumpIn.CabinService.Code != -1)
                QueueFO(FO_PAXGAL, "PAXGAL");
        }
        // The autopilot and door reminders stand outside the crew features block, so switching
        // those features off does not silence them.
        if (ramp::AInt("(A:AUTOPILOT MASTER,bool)") == 1 && Monitor.OnGround && !Callouts.Fo[FO_APWARN])
            QueueFO(FO_APWARN, "APWARN");
        if (!Callouts.Fo[FO_PAXDOR] && Getters.ORVO_AnyExitOpen > 0) QueueFO(FO_PAXDOR, "PAXDOR");
    }
    // A running pushback holds back the out only while the option is 1; otherwise speed alone
    // decides, and it must exceed the limit, not just reach it.
    const bool pushing = Options.PushbackPreventsOut == 1 && LinkInputs.PushbackRunning != 0;
    if (!Monitor.BlockOutRecorded && LinkInputs.GroundSpeed > Options.VelocityToGoOut && !pushing) return SOT(4);
    return 0;
}

void TB(int reason) {
    const int alt = Monitor.Altitude;
    int ab = ramp::LInt("(L:ORVOBELTS,enum)");
    // The -1 fills the place of v, which is read only further down; the second log line carries
    // the real value.
    LogF("TB(%d) MB:%d, SV:%d, WS:%d, v:%d, AB:%d, Alt:%d.", reason, LinkInputs.EngineBelts, Sim.SimVersion,
         Sim.InterfaceKind, -1, ab, alt);
    // The engine's own belt state flips even when the aircraft's sign is inoperative; only the
    // simulator side is left alone then.
    LinkInputs.EngineBelts = LinkInputs.EngineBelts ? 0 : 1;
    if (Plane.PlaneSeatBeltsInop == 1) return;
    // Read before anything is sent, so v is the sign's state ahead of the toggle, here and in the
    // log line below.
    const int v = GetBelts();
    // A value above 0 means the aircraft's own variable is in use: it gets 1 if the sign was on
    // and 2 if it was off. Otherwise the key event goes out, for simulator version 10 only; with
    // other versions just the engine's state changes.
    if (ab > 0) {
        ab = v ? 1 : 2;
        SetLvarInt(ab, "(L:ORVOBELTS,enum)");
    } else if (Sim.SimVersion == 10) {
        SendKeyEvent(66719, 0);
    }
    LogF("TB(%d) MB:%d, SV:%d, WS:%d, v:%d, AB:%d", reason, LinkInputs.EngineBelts, Sim.SimVersion, Sim.InterfaceKind,
         v, ab);
}

// Works as TB does for the belts, except that an inoperative sign returns before the engine's own
// state flips or anything is logged.
void TS(int reason) {
    if (Plane.PlaneNoSmokingInop == 1) return;
    const int alt = Monitor.Altitude;
    int as = ramp::LInt("(L:ORVOSMOKE,enum)");
    LogF("TS(%d) MS:%d, SV:%d, WS:%d, v:%d, AS:%d, Alt:%d.", reason, LinkInputs.EngineNoSmoking, Sim.SimVersion,
         Sim.InterfaceKind, -1, as, alt);
    LinkInputs.EngineNoSmoking = LinkInputs.EngineNoSmoking ? 0 : 1;
    const int v = GetSmoking(0);
    if (as > 0) {
        as = v ? 1 : 2;
        SetLvarInt(as, "(L:ORVOSMOKE,enum)");
    } else if (Sim.SimVersion == 10) {
        SendKeyEvent(66718, 0);
    }
    LogF("TS(%d) MS:%d, SV:%d, WS:%d, v:%d, AS:%d.", reason, LinkInputs.EngineNoSmoking, Sim.SimVersion,
         Sim.InterfaceKind, v, as);
}

void Greet() {
    // Without a copilot Greeted stays clear, so a later call can still greet once there is one.
    if (Callouts.Greeted || Plane.PlaneCopilot <= 0) return;
    // Whole hours since midnight: 45000 seconds give 12, hence period 3. An hour outside all the
    // ranges below keeps the preset 3.
    const int hour = static_cast<int>(ramp::E("(E:LOCAL TIME,seconds)")) / 3600;
    int period = 3;
    if (hour >= 3 && hour <= 5)
        period = 1;
    else if (hour >= 6 && hour <= 11)
        period = 2;
    else if (hour >= 12 && hour <= 18)
        period = 3;
    else if (hour >= 19 && hour <= 22)
        period = 4;
    else if (hour == 23 || hour == 24 || (hour >= 0 && hour <= 2))
        period = 5;
    // Only the afternoon period is corrected by the simulator's time of day: hour 17 with the
    // value 3 becomes period 4.
    if (period == 3 && static_cast<int>(ramp::E("(E:TIME OF DAY,enum)")) == 3) period = 4;
    Callouts.GreetingPeriod = period;
    LogF("Greet: %d", period);
    if (CrewFeatures() && DeviceShell.SoundOk != 99 && !FlightInit.ReinitRequested) {
        PAS("dooropen.wav", "", 0);
        Callouts.CockpitDoorClosed = 0;
    }
    // Set even when the door sound was held back above, so the greeting is not tried again later.
    Callouts.Greeted = 1;
}

namespace {
// Names the service for the status text. A block time under 45 or no completed service gives
// "Snack" whatever the type, unless the code is 2. With block time 120, one service completed,
// type 2 and code 1 the word is "Meal"; type 0 with code 2 gives "Drink".
const char* ServiceWord() {
    const CabinServiceState& s = DumpIn.CabinService;
    if (!((CabinMore.BlockTime >= 45 && s.Completed >= 1) || s.Code == 2)) return "Snack";
    if (s.Type == 0 || s.Type == 1) return s.Code == 2 ? "Drink" : "Snack";
    return s.Type == 2 ? "Meal" : "Cabin";
}
}  // namespace

// Writes only for status 1 or 2. With any other status the buffer stays as it was, so the caller
// must hand in a valid string.
void GetServiceStatus(char* out, int size) {
    if (!out || size <= 0) return;
    const CabinServiceState& s = DumpIn.CabinService;
    const char* reason = CabinMore.SuspendReason;
    const bool noCount = Options.DisablePaxServiceCount == 1;
    const size_t n = static_cast<size_t>(size);
    if (s.Status == 1) {
        if (noCount)
            std::snprintf(out, n, "%s Service Underway", ServiceWord());
        else
            std::snprintf(out, n, "%s Service: %d/%d PAX", ServiceWord(), s.Served, Passengers());
    } else if (s.Status == 2) {
        if (noCount)
            std::snprintf(out, n, "%s: Suspend-%s", ServiceWord(), reason);
        else
            std::snprintf(out, n, "%s: Suspend-%s %d/%d PAX", ServiceWord(), reason, s.Served, Passengers());
    }
}

void GetLastService(char* out, int size) {
    if (!out || size <= 0) return;
    const CabinServiceState& s = DumpIn.CabinService;
    // Returns with the buffer untouched, so here too the caller's text must already be valid.
    if (Passengers() <= 0 || Monitor.OnGround || s.Completed < 1) return;
    const char* word = "Snack ";
    if (s.Completed == 1 && s.Code == 2)
        word = "Drink ";
    else if ((CabinMore.BlockTime >= 45 && s.Completed != 1) || s.Code == 2)
        word = CabinMore.LST == 2 ? "Meal " : "Snack ";
    // The words end in a blank to meet the dash: "Last Service: Meal - 12M".
    std::snprintf(out, static_cast<size_t>(size), "Last Service: %s- %dM", word, s.Nsc);
}

void EstimateServiceTime() {
    CabinServiceMore& s = CabinMore;
    const int att = Plane.PlaneAttendants;
    // Without attendants nothing can be served; leaving here also avoids the division by zero
    // below.
    if (att <= 0) {
        s.ASL = 0;
        s.MSFT = 99999;
        return;
    }
    const int pax = Passengers() > 0 ? Passengers() : 0;
    // Integer division drops the fraction twice: 150 passengers with 4 attendants give 3750 / 4 =
    // 937, then 937 / 60 = 15. Small loads are raised to 2 below.
    s.ASL = static_cast<double>(pax * 25 / att / 60);
    if (s.ASL < 2.0) s.ASL = 2.0;
    // With ASL 15 and TocMinute 20 minutes ahead, the terms 40 + 45 - 9 + 1 add 77 to the
    // allowance and the limit. Once TocMinute has passed, its term turns negative and lowers the
    // result.
    s.MSFT = s.ServiceAllowance + 2.0 * (s.TocMinute - Monitor.FlightMinutes) + s.ServiceLimit - 9 + 3 * s.ASL + 1;
}

double ServiceLength() { return CabinMore.ASL; }
// Capped before the cast, since converting a double beyond the range of int is undefined.
int ServiceThreshold() { return CabinMore.MSFT > 2e9 ? 2000000000 : static_cast<int>(CabinMore.MSFT); }

int GetGSXCargoPercent(int boarding) {
    if (Sim.Msfs) return 0;
    const int v = ramp::LInt(boarding ? "(L:FSDT_GSX_BOARDING_CARGO_PERCENT,enum)"
                                      : "(L:FSDT_GSX_DEBOARDING_CARGO_PERCENT,enum)");
    // GSP uses Current too, but reads it afresh before comparing, so a percentage left here does
    // not enter its passenger total.
    GsxCounters.Current = v;
    GsxCounters.CargoPercent = v;
    return v;
}

// Adds up passengers over several runs of a counter that starts again from a lower value. Readings
// of 60, 0, 30, 0 give a total of 90: each drop adds the reading before it.
void GSP(int boarding) {
    GsxCounterState& g = GsxCounters;
    if (Sim.Msfs) {
        g.Last = 0;
        return;
    }
    g.Current = ramp::LInt(boarding ? "(L:FSDT_GSX_NUMPASSENGERS_BOARDING,enum)"
                                    : "(L:FSDT_GSX_NUMPASSENGERS_DEBOARDING,enum)");
    // Shifted from the oldest end; the other way round, one value would spread through the whole
    // history.
    g.Before[3] = g.Before[2];
    g.Before[2] = g.Before[1];
    g.Before[1] = g.Before[0];
    g.Before[0] = g.Last;
    if (g.Current < g.Last) {
        g.Total += g.Last;
        LogF("GSP() Was: %d, is: %d, total: %d.", g.Last, g.Current, g.Total);
    }
    // Comes after the addition, so a reading above 90 clears even what a drop has just added.
    if (g.Current > 90) {
        g.Total = 0;
        LogF("GSP() Was: %d, is: %d, total cleared.", g.Last, g.Current);
    }
    // Must stay last: the history, the drop test and both log lines need the former reading.
    g.Last = g.Current;
}

void SetGSXCrew(int pilotCount, int crewCount, int force) {
    if (Adapters.GroundServiceKind == 0 || !Monitor.OnGround) return;
    if (Plane.PlaneNoCrewPaxReport == 1) {
        LogMessage("No crew count reported to GSX for this aircraft.");
        return;
    }
    char status[128] = "";
    const int sz = static_cast<int>(sizeof status);
    // A count of 0 asks for the aircraft's own: the captain, a copilot if there is one, and the
    // extra cockpit crew, so 3 with a copilot and one extra.
    const int pilots = pilotCount != 0 ? pilotCount : 1 + (Plane.PlaneCopilot > 0 ? 1 : 0) + Plane.PlaneExtraCockpitCrew;
    const bool before = LinkInputs.ActualStage <= 3;
    const bool firstLeg = GsxCounters.FirstLeg == 1;
    static const char PNB[] = "(L:FSDT_GSX_PILOTS_NOT_BOARDING,number)";
    static const char PNDB[] = "(L:FSDT_GSX_PILOTS_NOT_DEBOARDING,number)";
    static const char CNB[] = "(L:FSDT_GSX_CREW_NOT_BOARDING,number)";
    static const char CNDB[] = "(L:FSDT_GSX_CREW_NOT_DEBOARDING,number)";
    // The variables are negatives: 1 keeps the pilots from moving, 0 lets them. They are kept back
    // unless forced, given a count, or on a first leg with CrewTransferState 0. Up to stage 3 the
    // boarding variable is set, and on the first leg the deboarding one in advance; later only
    // deboarding.
    if (!force && pilotCount == 0 && (Options.CrewTransferState != 0 || !firstLeg)) {
        if (before) {
            GsxWrite(PNB, 1, status, sz, "PNB=1,");
            if (firstLeg) GsxWrite(PNDB, 1, status, sz, "PNDB=1,");
        } else {
            GsxWrite(PNDB, 1, status, sz, "PNDB=1,");
        }
    } else if (!before) {
        GsxWrite(PNDB, 0, status, sz, "PNDB=0,");
    } else {
        GsxWrite(PNB, 0, status, sz, "PNB=0,");
        if (firstLeg) GsxWrite(PNDB, 0, status, sz, " PNDB=0,");
    }
    // Sets the same negatives for the cabin crew, with the same split by stage and first leg.
    auto crewFlags = [&](int v) {
        if (before) {
            GsxWrite(CNB, v, status, sz, v ? " CNB=1" : " CNB=0");
            if (firstLeg) GsxWrite(CNDB, v, status, sz, v ? " CNDB=1" : " CNDB=0");
        } else {
            GsxWrite(CNDB, v, status, sz, v ? " CNDB=1" : " CNDB=0");
        }
    };
    crewFlags(force || crewCount != 0 ? 0 : 1);
    SetLvarInt(pilots, "(L:FSDT_GSX_NUMPILOTS,number)");
    int crew;
    const char* word;
    // Without passengers the crew is a load crew: none below volume class 2, otherwise one. A
    // count from the caller replaces either figure.
    if (Passengers() <= 0) {
        crew = Plane.PlaneVolumeClass < 2 ? 0 : 1;
        word = "Load Crew";
    } else {
        crew = Plane.PlaneAttendants;
        word = "Cabin Crew";
    }
    if (crewCount != 0) crew = crewCount;
    SetLvarInt(crew, "(L:FSDT_GSX_NUMCREW,number)");
    // Nobody to move: this turns the flags back to 1 even after a forced call, and the log then
    // shows both settings, as in "CNB=0 CNB=1".
    if (crew == 0) crewFlags(1);
    LogF("%d Cockpit Crew, and %d %s communicated to GSX. %s.", pilots, crew, word, status);
}

void SetGSXPax(int count) {
    if (Adapters.GroundServiceKind == 0) return;
    if (Plane.PlaneNoCrewPaxReport == 1) {
        LogMessage("No passenger count reported to GSX for this aircraft.");
        return;
    }
    // Zero or less writes nothing, so the add-on's variable keeps its former number.
    if (count > 0) {
        SetLvarInt(count, "(L:FSDT_GSX_NUMPASSENGERS,number)");
        LogF("%d PAX communicated to GSX.", count);
    }
}
