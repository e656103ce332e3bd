// The cabin's small steps: the background sound that follows the doors,
// the interface's crew switches, the add-on menu's switches, the say-again
// of the last crew message, the music restart, a departure without
// clearance during loading and the no-smoking sign signal.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/groundops/ramp.h"
#include "engine/groundops/sounds.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/getters.h"
#include "engine/state/aircraft.h"
#include "engine/state/departure.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/state/sounds.h"
#include "engine/state/worldinputs.h"

using namespace mon;

// Each step compares the present switches, doors, speed or signs with what the Crew state
// remembers from earlier cycles and acts on the change, so the steps rely on being called
// regularly. One-shot requests in ModuleLink are cleared once carried out. Zeroing the crew counts
// in Plane silences the steps and announcements that test them. ClearanceStep can end in
// PaxRevoltAbort, which takes the flight back to stage 0.
void PaxRevoltAbort();

namespace {

// The sign may be off for up to 109 cycles, the first included, and still count as a signal when
// it comes back on.
constexpr int SignWindowCycles = 109;
constexpr int SignSignalCycles = 19;

bool AnyExitOpen() { return Getters.ORVO_AnyExitOpen > 0; }

// The captain's alert to the cabin: the take-off signal once the safety
// demonstration was given, the landing signal on the approach.
void AlertCabin() {
    MonitorState& m = Monitor;
    if (ActualStage == 3 && m.SafetyDemoDone) Crew.TakeoffSignal = 1;
    if (ActualStage == 4 && AirPhase == 3 && m.AGL < m.PaxServiceAltitude) Crew.LandingSignal = 1;
}

// Repeats from the players' memory, which the flight save carries.
void SayAgain() {
    CrewFlightState& c = Crew;
    const CrewVoiceState& v = CrewVoice;
    const bool faLast = v.LastSpeaker == 1;
    const char* own = faLast ? v.LastFaCode : v.LastFoCode;
    const char* other = faLast ? v.LastFoCode : v.LastFaCode;
    // Asking again switches to the other speaker. If the attendant last said A and the first
    // officer B, the first request repeats A; the next finds A in LastRepeated and, with the
    // memory unchanged, picks B. With no clip from the other speaker, the same one is repeated.
    bool useOther = std::strcmp(own, c.LastRepeated) == 0 && other[0];
    if (!own[0] && other[0]) useOther = true;
    // True when the attendant spoke last and is kept, or the first officer spoke last and is
    // passed over.
    const bool fa = faLast != useOther;
    const char* clip = fa ? v.LastFaCode : v.LastFoCode;
    if (!clip[0]) return;
    // clip points into the players' memory, so a copy is played and stored in case playing
    // rewrites that memory.
    char copy[sizeof c.LastRepeated];
    scpy(copy, sizeof copy, clip);
    if (fa) PlayFA(copy, "", 0, v.LastFaVA);
    else PlayFO(copy, "", 0, 7);
    scpy(c.LastRepeated, sizeof c.LastRepeated, copy);
}

}  // namespace

void CabinSoundStep() {
    CrewFlightState& c = Crew;
    if (IsBackgroundSoundOn()) {
        // The request is used up here. If background sound is still on, the next step finds
        // nothing playing and starts the loop that suits the doors.
        if (c.BackgroundStop && c.BackgroundPlaying) {
            SS("ss_background");
            SS("ss_pax");
            c.BackgroundPlaying = c.BackgroundOpenDoor = c.PaxChannel = c.BackgroundStop = 0;
        } else if (c.BackgroundPlaying) {
            // BackgroundOpenDoor records which loop is running, so the sound is changed only when
            // the doors change and is not restarted every cycle.
            if (!AnyExitOpen() && c.BackgroundOpenDoor) {
                SS("ss_background");
                PAS("white.wav", "ss_background", 1);
                c.BackgroundOpenDoor = 0;
            } else if (AnyExitOpen() && !c.BackgroundOpenDoor) {
                SS("ss_background");
                PAS("bgair.wav", "ss_background", 1);
                c.BackgroundOpenDoor = 1;
            }
        } else {
            c.BackgroundOpenDoor = AnyExitOpen() ? 1 : 0;
            PAS(c.BackgroundOpenDoor ? "bgair.wav" : "white.wav", "ss_background", 1);
            c.BackgroundPlaying = 1;
        }
    } else if (c.PaxChannel) {
        SS("ss_pax");
        c.PaxChannel = 0;
    }
}

void CrewSwitchStep() {
    CrewFlightState& c = Crew;
    // Published switches read 1 off, 2 on.
    const bool noFo = InterfaceState.NOFO == 2;
    const bool noFa = InterfaceState.NOFA == 2;
    // The count is saved once and only when above zero. Without the stashed flag, the next cycle
    // could not tell a crew switched off from an aircraft that has none, and switching back would
    // have nothing to restore.
    if (noFo && !c.CopilotStashed && Plane.PlaneCopilot > 0) {
        c.StashedCopilot = Plane.PlaneCopilot;
        c.CopilotStashed = 1;
        Plane.PlaneCopilot = 0;
    } else if (!noFo && c.CopilotStashed) {
        Plane.PlaneCopilot = c.StashedCopilot;
        c.CopilotStashed = 0;
    }
    if (noFa && !c.AttendantsStashed && Plane.PlaneAttendants > 0) {
        c.StashedAttendants = Plane.PlaneAttendants;
        c.AttendantsStashed = 1;
        Plane.PlaneAttendants = 0;
    } else if (!noFa && c.AttendantsStashed) {
        Plane.PlaneAttendants = c.StashedAttendants;
        c.AttendantsStashed = 0;
    }
    ModuleReplyCopy& ml = ModuleLink;
    if (ml.Belts) {
        TB(5);
        ml.Belts = 0;
    }
    if (ml.NoSmoking) {
        TS(2);
        ml.NoSmoking = 0;
    }
    if (ml.AlertAttendant) {
        AlertCabin();
        LogF("TA() SV:%d, WS:%d, T:%d, L:%d.", Sim.SimVersion, Sim.InterfaceKind, c.TakeoffSignal, c.LandingSignal);
        ml.AlertAttendant = 0;
    }
    if (ml.SayAgain) {
        SayAgain();
        ml.SayAgain = 0;
    }
}

void MusicRestartStep() {
    CrewFlightState& c = Crew;
    if (AirlineMode != 1 || !c.MusicRestartPending) return;
    // The pending flag stays set until the old track has ended, so this is tried again each cycle.
    // The channel is closed before a new track is picked.
    if (!SoundStopped("music")) return;
    SoundClose("music");
    c.MusicRestartPending = 0;
    PickMusicTrack(c.MusicType, 0);
    LogF("StartMusic(%d, #9)", c.MusicType);
}

// Stage, flight code and status are reset before TAGI and the queued message, so both run with the
// aborted state. FlightCommitted is cleared last.
void PaxRevoltAbort() {
    MonitorState& m = Monitor;
    PlayFO("PAXBAD", "", 0, 10);
    SOT(1);
    Stage = 0;
    ActualStage = 0;
    scpy(OpenFlight.Code, sizeof OpenFlight.Code, "CP");
    m.Status = 0;
    // An OnText that is already filled is kept.
    if (!m.OnText[0]) SOnT(1);
    SIT(CurrentFlight.FlightNumber);
    TAGI("Writelog(0) Location 12", 1);
    QueueMessage(0, "Flight Update Transmitted", "", "", 0, 2, 0);
    m.FlightCommitted = 0;
}

void ClearanceStep() {
    CrewFlightState& c = Crew;
    if (Pages.PageId != 21) return;
    const bool pushing = Options.PushbackPreventsOut == 1 && PushbackState != 0;
    // Slowing down to the limit, or a pushback where the option allows for it, forgets the warning
    // and starts the count again, so only unbroken movement leads to the reply or the abort.
    if (GroundSpeed <= Options.VelocityToGoOut || pushing) {
        c.ClearanceWarned = c.MovingCycles = c.ClearanceReplySent = 0;
        return;
    }
    // With an exit open there is no warning period: the flight is aborted in the first moving
    // cycle.
    if (AnyExitOpen()) {
        PaxRevoltAbort();
        PAS("break.wav", "", 0);
        SetPage(45);
        RenderPage();
        return;
    }
    if (!c.ClearanceWarned) {
        c.ClearanceWarned = 1;
        PlayFO("NOTCLR", "", 0, 6);
    }
    ++c.MovingCycles;
    // The count runs on after this reply. Movement that continues on this page reaches the abort
    // at 601, 300 cycles later.
    if (c.MovingCycles == 301 && !c.ClearanceReplySent) {
        c.ClearanceReplySent = 1;
        ReplyDelayed(2, 0, "YOU WERE NOT CLRD DEPARTURE.", "BUT YOU ARE *NOW* CLEARED.", 5, 1);
    }
    if (c.MovingCycles == 601) {
        PaxRevoltAbort();
        SetPage(45);
        RenderPage();
    }
}

void NoSmokingStep() {
    CrewFlightState& c = Crew;
    const bool paxFlight = FlightType == FLIGHT_TYPE_PAX || Options.EnableCombi;
    if (!(OfflineMode || (paxFlight && Plane.PlaneAttendants > 0 && Plan.PaxCount > 0))) return;
    const int sign = GetSmoking(0);
    // The previous reading is kept before SignWasOn is overwritten; the change from on to off can
    // be seen only by comparing the two.
    const bool wasOn = c.SignWasOn != 0;
    c.SignWasOn = sign ? 1 : 0;
    if (!sign) {
        if (wasOn) {
            // This first off cycle counts towards the window.
            c.SignState = 2;
            c.SignCycles = 1;
        } else if (c.SignState == 2 && ++c.SignCycles > SignWindowCycles) {
            c.SignState = 0;
        }
        return;
    }
    // State 2 means the sign went off recently, -1 that the call was made. The call state lasts 20
    // cycles with the sign on, and switching off during it opens a new window.
    if (c.SignState == 2) {
        // Switched back on within the window: the captain calls the cabin.
        c.SignState = -1;
        c.SignCycles = 0;
        AlertCabin();
    } else if (c.SignState == -1 && ++c.SignCycles > SignSignalCycles) {
        c.SignState = 0;
    }
}

// The ground-service add-on's refuelling and catering, reported once each
// as dispatch replies.
void GroundServiceReports() {
    CrewFlightState& c = Crew;
    const GroundServiceState& g = InterfaceState.Ground;
    // An add-on that refuels without reporting it keeps its state at 1
    // (available) while the hose is on; the fuel is in once the hose is off.
    if (g.REFUELING != 1) c.StatelessRefuel = 0;
    else if (g.FUELHOSE != 0) c.StatelessRefuel = 1;
    // For an add-on that stays at 1, the hose must have been seen on first; a hose that is merely
    // off does not count as fuelled.
    const bool fuelLoaded = g.REFUELING == 6 || (g.REFUELING == 1 && c.StatelessRefuel && g.FUELHOSE == 0);
    // The report is held back while a staged loading run is under way, which LoadSequence 3 marks.
    // FuelReported stays clear meanwhile, so the report follows after the run if the refuelling
    // state still shows it.
    if (!c.FuelReported && fuelLoaded && Boarding.LoadSequence != 3) {
        c.FuelReported = 1;
        char weight[32];
        std::snprintf(weight, sizeof weight, "%d LBS", FuelPounds());
        ReplyDelayed(1, 0, "FUEL LOADED:", weight, 20, 0);
        LogF("%s Trigger: Fuel Loaded: %d", Adapters.GroundServiceShortLabel, FuelPounds());
    }
    if (!c.CateringReported && g.CATERING == 6) {
        c.CateringReported = 1;
        ReplyDelayed(1, 0, "CATERING SERVICE COMPLETED", "", 20, 0);
        LogF("%s Catering Registered Complete", Adapters.GroundServiceShortLabel);
    }
}
