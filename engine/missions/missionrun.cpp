// The running mission, once per engine cycle: the objects, the mission
// clock, the combat add-on's reports, moving targets and the carrier, and
// the states from the start point to the end point with the pilot's
// loading, unloading and drop prompts.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/rampvars.h"
#include "engine/groundops/sounds.h"
#include "engine/missions/laser.h"
#include "engine/missions/monitoring.h"
#include "engine/missions/objects.h"
#include "engine/missions/statements.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/modulelink.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/interface.h"
#include "engine/state/loadmap.h"
#include "engine/state/missions.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "platform/win/clock.h"
#include "platform/win/random.h"

namespace {

MissionRunState& R = MissionRun;

// Haversine's result is scaled by 1852, the metres in a nautical mile, and the fraction is cut:
// 0.5 becomes 926.
int Metres(double lat1, double lon1, double lat2, double lon2) {
    return static_cast<int>(Haversine(nullptr, lat1, lon1, lat2, lon2) * 1852.0);
}

bool Airborne() { return Monitor.OnGround == 0; }
double Speed() { return LinkInputs.GroundSpeed; }
// The flight monitor has read the exits this cycle.
bool ExitOpen() { return Getters.ORVO_AnyExitOpen > 0; }

void Prompt(const char* text) { scpy(R.MissionPrompt, sizeof R.MissionPrompt, text); }
void ClearPrompt() { R.MissionPrompt[0] = '\0'; }

void Transition(int state, const char* text) {
    R.MissionState = state;
    MissionLog(text);
}

// Starts or resumes the engaged time. Only the clock reference is set here, not EngagedSeconds, so
// a return from INBOUND adds to the time already collected instead of starting from zero.
void Engage(const char* text) {
    GetSimPayload();
    Transition(MissionEngaged, text);
    PAS("beep3.wav", "", 0);
    R.EngagedClockRef = static_cast<int>(ramp::E("(E:LOCAL TIME,seconds)"));
}

bool IsAirportPlace(const char* place) { return place[0] == '$'; }

// STARTED: loading at the start point, or straight out. True when a
// prompt was set or the state changed, which ends the call.
bool StartedStep() {
    const bool combat = ContractState.CombatMission == 1;
    // Nothing is loaded at the start point in three cases: a non-combat stage with StageTargetLand
    // 0, a stage with 3, whose load is taken on in EngagedStep, and a combat mission already in
    // the air.
    if ((R.StageTargetLand == 0 && !combat) || R.StageTargetLand == 3 || (Airborne() && combat)) {
        ClearPrompt();
        Transition(MissionOutbound, "MISSION: Transition to OUTBOUND");
        return true;
    }
    if (Airborne() || !(R.StageTargetLand > 0 || combat)) return false;
    const bool at = StagePlaceReached(1) != 0;
    if (!at) ClearPrompt();
    if (combat) {
        // LoadStep carries the dialogue between calls. Step 0 opens it and step 1 repeats the
        // prompt on every call; this function never moves 1 to 2, it only waits for that value,
        // clears the prompt and leaves for OUTBOUND.
        if (R.LoadStep == 0) {
            R.LoadStep = 1;
            return true;
        }
        if (R.LoadStep == 1) {
            Prompt("Verify Loadout");
            return true;
        }
        if (R.LoadStep == 2) {
            ClearPrompt();
            Transition(MissionOutbound, "MISSION: Transition to OUTBOUND");
            R.LoadStep = 0;
            return true;
        }
        return false;
    }
    const bool open = ExitOpen();
    const double v = Speed();
    if (at && !open) {
        Prompt("Open the Door(s)");
        return true;
    }
    if (at && v > 1) {
        Prompt("Stop the Aircraft");
        return true;
    }
    // Door and speed were checked above, so the prompt appears only at a standstill with an exit
    // open. Setting step 1 keeps it from being issued again while the pilot's answer is awaited.
    if (at && open && v < 2 && R.LoadStep == 0) {
        Prompt("Authorize Load");
        R.LoadStep = 1;
        return true;
    }
    // With step 2 the place is no longer tested; an open exit and a speed below 2 are enough. The
    // step goes back to 0 at the end so that the next ground handling starts with its own
    // authorisation.
    if (open && v < 2 && R.LoadStep == 2) {
        ClearPrompt();
        MissionLoadDone();
        R.LoadDone = 1;
        Transition(MissionOutbound, "MISSION: Transition to OUTBOUND");
        R.DropSwitchRef = GetSmoking(1);
        R.LoadStep = 0;
        return true;
    }
    return false;
}

// The ground prompts of a pick-up or delivery at a stage place; true when
// the call is to end. done() runs once the pilot has authorised.
template <typename Done>
bool GroundHandling(int which, const char* authorize, Done done) {
    // The caller chooses the stage place: EngagedStep passes 3 for the target and InboundStep
    // passes 4 for the end. Away from that place any prompt is removed, and the tests below all
    // need the aircraft to be there.
    const bool at = StagePlaceReached(which) != 0;
    if (!at) ClearPrompt();
    const bool open = ExitOpen();
    const double v = Speed();
    if (!open && at) {
        // Closing the doors, or moving as tested next, takes the dialogue back to step 0, so an
        // authorisation already given is lost and must be asked for again.
        R.LoadStep = 0;
        Prompt("Open the Door(s)");
        return true;
    }
    if (v > 1 && at) {
        R.LoadStep = 0;
        Prompt("Stop the Aircraft");
        return true;
    }
    // Step 0 asks and moves to 1, and step 2 runs the work. At step 1 the function falls out with
    // false and leaves the prompt standing, so the caller carries on with its other checks.
    if (open && at && v < 2) {
        if (R.LoadStep == 0) {
            Prompt(authorize);
            R.LoadStep = 1;
            return true;
        }
        if (R.LoadStep == 2) {
            ClearPrompt();
            // Cleared before done() as well as after it, so the work does not start with the old
            // authorisation still in LoadStep.
            R.LoadStep = 0;
            done();
            // The load and unload leave their authorisation behind; a
            // finished one must not authorise the next.
            R.LoadStep = 0;
            return true;
        }
    }
    return false;
}

// Runs on every 18th monitor call while ENGAGED. It first brings the engaged time up to date, then
// decides by StageTargetLand what completes the objective and sends the mission to INBOUND.
void EngagedStep() {
    const int now = static_cast<int>(ramp::E("(E:LOCAL TIME,seconds)"));
    // Adds only the seconds since the last step and moves the reference along: with a reference of
    // 36000 and a clock of 36018, 18 are added. A clock that has not advanced adds nothing.
    if (now > R.EngagedClockRef) {
        ContractState.EngagedSeconds += now - R.EngagedClockRef;
        R.EngagedClockRef = now;
    }
    if (ContractState.TimedMode == 1) {
        const int s = ContractState.EngagedSeconds;
        // Total seconds are split into hours, minutes and seconds: 3725 gives 1, 62 % 60 = 2 and
        // 5, shown as 01:02:05.
        std::snprintf(R.MissionNote, sizeof R.MissionNote, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
        R.MissionNoteRedraws = 5;
    }
    const bool inZone = InMissionZone();
    const bool onGround = !Airborne();
    // Value 0 needs no landing and ends on leaving the zone or reaching place 4. Values 3 and 2
    // need the aircraft on the ground in the zone, to load or unload at place 3. Value 1 is the
    // airdrop, handed to DropAuthorization.
    switch (R.StageTargetLand) {
    case 0:
        if (!inZone || StagePlaceReached(4)) {
            R.ObjectiveMet = 1;
            Transition(MissionInbound, "MISSION: Transition to INBOUND");
        }
        break;
    case 3:
        if (inZone && onGround)
            GroundHandling(3, "Authorize Load", [] {
                // The state changes before the load is processed and the log line follows it, so
                // MissionLoadDone already runs with the mission in INBOUND.
                R.MissionState = MissionInbound;
                MissionLoadDone();
                R.LoadDone = 1;
                MissionLog("MISSION: Transition to INBOUND");
                R.ObjectiveMet = 1;
            });
        break;
    case 2:
        if (inZone && onGround)
            GroundHandling(3, "Authorize Unload", [] {
                R.MissionState = MissionInbound;
                MissionUnload();
                R.UnloadDone = 1;
                MissionLog("MISSION: Transition to INBOUND");
                R.ObjectiveMet = 1;
            });
        break;
    case 1:
        if (!inZone) {
            // Leaving the zone withdraws a pending drop authorisation and its prompt, so a new
            // entry starts the dialogue again from step 0.
            R.LoadStep = 0;
            ClearPrompt();
        } else {
            DropAuthorization();
        }
        break;
    default: break;
    }
}

// The end place as a position; false when it names nothing known.
bool EndPosition(double* lat, double* lon, char* what, size_t room) {
    // The name is tried as an airport when it starts with '$', then as a target, then as an
    // object. A target therefore wins over an object of the same name. The text in what goes into
    // the COMPLETE log line.
    const char* end = ContractStage.End;
    if (IsAirportPlace(end)) {
        const int a = FindIcao(end + 1);
        // An unknown airport ends the search; a name with the '$' prefix is not looked up among
        // targets or objects.
        if (a < 0) return false;
        *lat = AirportTable.Lat[a];
        *lon = AirportTable.Lon[a];
        std::snprintf(what, room, "ICAO=%s", AirportTable.Icao[a]);
        return true;
    }
    const int t = FindTarget(end);
    if (t >= 0) {
        *lat = MissionTargets.Entries[t].Lat;
        *lon = MissionTargets.Entries[t].Long;
        std::snprintf(what, room, "Target=%s", MissionTargets.Entries[t].Name);
        return true;
    }
    const int o = FindObjectName(end);
    if (o >= 0) {
        *lat = MissionObjects.Entries[o].Lat;
        *lon = MissionObjects.Entries[o].Long;
        std::snprintf(what, room, "Object=%s", MissionObjects.Entries[o].Name);
        return true;
    }
    return false;
}

// Runs on every 18th monitor call while INBOUND. The stage can unload at place 4, complete by
// standing near the end place, or go back to ENGAGED when the aircraft re-enters the zone with
// work left.
void InboundStep() {
    if (R.StageTargetLand == 3 && !Airborne()) {
        const bool ended = GroundHandling(4, "Authorize Unload", [] {
            R.MissionState = MissionComplete;
            MissionUnload();
            R.UnloadDone = 1;
            MissionLog("MISSION: Transition to COMPLETE");
            R.ObjectiveMet = 1;
        });
        if (ended) return;
    }
    double lat = 0, lon = 0;
    char what[48];
    // Standing on the ground within 7000 metres of the end place is enough, so the exact parking
    // position does not matter. When the end place cannot be resolved, this way to COMPLETE stays
    // closed.
    if (EndPosition(&lat, &lon, what, sizeof what) && !Airborne() && Speed() < 2 &&
        Metres(Monitor.AircraftLatitude, Monitor.AircraftLongitude, lat, lon) <= 7000) {
        char line[96];
        std::snprintf(line, sizeof line, "MISSION: Transition to COMPLETE (%s)", what);
        Transition(MissionComplete, line);
        return;
    }
    const char* action = ContractState.LastTargetAction;
    // A drop mission may resume while DropNumber has not passed DropTotal: with a total of 3,
    // number 3 still qualifies and 4 does not. Actions R and A qualify without a count.
    const bool canAct = (std::strcmp(action, "D") == 0 && R.DropTotal > 0 && R.DropNumber <= R.DropTotal) ||
                        std::strcmp(action, "R") == 0 || std::strcmp(action, "A") == 0;
    // Place 4 is excluded because EngagedStep leaves for INBOUND there when StageTargetLand is 0;
    // without the test the two states would keep swapping.
    if (canAct && InMissionZone() && !StagePlaceReached(4)) Engage("MISSION: Transition BACK to ENGAGED");
}

void FirstCall() {
    MissionProgramRunState& p = MissionProgram;
    p.FirstCallDone = 1;
    R.LoadDone = R.UnloadDone = R.DropDone = 0;
    R.EngagedClockRef = 0;
    ContractState.EngagedSeconds = 0;
    // Seeded before the draw on the next line, so that the announcement countdown differs from one
    // run to the next.
    win::Srand(static_cast<unsigned>(win::Time()));
    p.AnnounceCountdown = Random(7000) + 3240;
}

// Every 18th call: the combat totals and the objects' positions; a moving
// destination zone follows its object.
void FollowObjects() {
    // The total is built afresh from the two simulator variables and the own count, not added to
    // the old value, so repeated calls do not count a hit twice.
    R.CombatPoints = ramp::LInt("(L:KORIV_DAMAGED,number)") + ramp::LInt("(L:KORIV_DESTROYED,number)") +
                     R.ObjectsDestroyed;
    for (int i = 0; i < MissionObjects.Count && i < MissionObjectMax; ++i) {
        MissionObject& o = MissionObjects.Entries[i];
        // Objects are matched by their simulator id. One that is not in the list keeps its last
        // known position.
        const int s = FindScgi(o.SimObjectId);
        if (s < 0) continue;
        const AIObject& e = ScgiList.Entries[s];
        o.Lat = e.Latitude;
        o.Long = e.Longitude;
        o.Altitude = static_cast<int16_t>(static_cast<int>(e.Altitude));
        o.Heading = static_cast<int16_t>(static_cast<int>(e.Heading));
        // A destination named after an object moves the zone centre with it, so InMissionZone
        // measures to where the object is now.
        if (std::strcmp(o.Name, ContractStage.Dest) == 0) {
            R.TargetLat = o.Lat;
            R.TargetLon = o.Long;
        }
    }
}

// Sets the stamp that MissionLog prints. For 3725 elapsed seconds the hours are 1, the minutes 62
// - 60 = 2 and the seconds 5. Until MissionStartTime is set, lines are stamped 00:00:00.
void UpdateClock() {
    MissionLogState& c = MissionLogInfo;
    if (R.MissionStartTime > 0) {
        const int elapsed = static_cast<int>(ramp::E("(E:ABSOLUTE TIME,seconds)") - R.MissionStartTime);
        c.ClockHours = elapsed / 3600;
        c.ClockMinutes = elapsed / 60 - 60 * c.ClockHours;
        c.ClockSeconds = elapsed % 60;
    } else {
        c.ClockHours = c.ClockMinutes = c.ClockSeconds = 0;
    }
}

// True while an object that is neither destroyed nor of type CONTROL has no simulator id and is
// not marked present. MissionMonitor holds back the friendly list until then, so that it is not
// written with objects still to appear.
bool FriendlyListPending() {
    for (int i = 0; i < MissionObjects.Count && i < MissionObjectMax; ++i) {
        const MissionObject& o = MissionObjects.Entries[i];
        if (!o.Destroyed && std::strcmp(o.Type, "CONTROL") != 0 && o.SimObjectId == 0 && !o.Present) return true;
    }
    return false;
}

}  // namespace

int MissionRunning() { return MissionRun.MissionActive; }

bool InMissionZone() {
    // The distance limit is inclusive: with a radius of 500, an aircraft at 500 metres is inside.
    // A height limit of 0 or less means there is no limit on that side.
    const int d = Metres(Monitor.AircraftLatitude, Monitor.AircraftLongitude, R.TargetLat, R.TargetLon);
    if (d > R.TargetRadius) return false;
    if (R.TargetMinAgl > 0 && Monitor.AGL < R.TargetMinAgl) return false;
    if (R.TargetMaxAgl > 0 && Monitor.AGL > R.TargetMaxAgl) return false;
    return true;
}

int MissionMonitor() {
    MissionProgramRunState& p = MissionProgram;
    if (!p.FirstCallDone) FirstCall();
    LinkInputs.Stage = LinkInputs.ActualStage = -2;
    // The tanks are read first because the next line copies the weight this call is there to
    // refresh.
    GetFuelTanks(0);
    CurrentFlight.Fuel = FuelTanks.FuelWeight;
    if (Options.DisableAssignments == 0 && Airborne() && AcConfig.Combat != 0 && ContractState.CombatMission == 0 &&
        Pages.PageId == 51)
        CheckForMissions();
    if (MissionObjects.Count > 0 || MissionEffects.Count > 0) RunMissionObjects();
    ReadLaserTarget();
    // Objects, effects and the laser target above are served even without a mission. Everything
    // below needs a mission state and no confirmation pending.
    if (R.MissionState == MissionNone || R.PendingConfirm > 0) return 1;

    if (!R.FriendlyListWritten && !FriendlyListPending()) {
        WriteFriendlyList();
        R.FriendlyListWritten = 1;
    }

    const char* dest = ContractStage.Dest;
    const char* end = ContractStage.End;
    // OUTBOUND flies to the stage's destination when that is an airport, otherwise to the end
    // airport; INBOUND uses the end airport alone. The +1 skips the '$', and a place that is not
    // an airport leaves the destination as it was.
    if (R.MissionState == MissionOutbound) {
        if (IsAirportPlace(dest))
            scpy(CurrentFlight.Destination, sizeof CurrentFlight.Destination, dest + 1);
        else if (IsAirportPlace(end))
            scpy(CurrentFlight.Destination, sizeof CurrentFlight.Destination, end + 1);
        CurrentFlight.Alternate[0] = '\0';
    } else if (R.MissionState == MissionInbound) {
        if (IsAirportPlace(end)) scpy(CurrentFlight.Destination, sizeof CurrentFlight.Destination, end + 1);
        CurrentFlight.Alternate[0] = '\0';
    }

    if (++p.CarrierCounter >= 18) {
        p.CarrierCounter = 0;
        if (ContractReader.AtCarrier && ScgiList.Count > 0) TrackCarrier();
    }

    // While StartedStep reports true the call stops here, so the clock, damage, hits and drops
    // below are not processed in that cycle.
    if (R.MissionState == MissionStarted && StartedStep()) return 1;

    UpdateClock();

    // The decrement sits inside the test, so the damage strikes once, on the call that takes the
    // countdown from 1 to 0. At 0 it is idle.
    if (p.DelayedDamageCountdown > 0 && --p.DelayedDamageCountdown == 0) CombatDamage(p.DelayedDamageLevel);

    const int hit = ramp::LInt("(L:KORIV_HIT,number)");
    if (hit > 0) {
        char line[64];
        std::snprintf(line, sizeof line, "MISSION: KORIV Reports Combat Hit Level %d", hit);
        MissionLog(line);
        R.HostileHits += hit;
        CombatDamage(hit);
        // The variable is set back to zero once the hit is booked; otherwise the same hit would be
        // logged and add damage on every following call.
        SetLvarInt(0, "(L:KORIV_HIT,number)");
    }

    if (++R.CombatTotalsCounter >= 18) {
        R.CombatTotalsCounter = 0;
        FollowObjects();
    }

    if (R.DropActive == 1 && R.DropRemaining > 0 && DropReleaseStep()) return 1;

    switch (R.MissionState) {
    case MissionOutbound:
        // Zero means the clock has not started. The first OUTBOUND call sets it, and later ones
        // leave it alone.
        if (R.MissionStartTime == 0) {
            R.MissionStartTime = ramp::E("(E:ABSOLUTE TIME,seconds)");
            R.ObjectiveMet = 0;
        }
        // The three flying states share this counter. It is zeroed before a step that may change
        // the state, so a newly entered state waits a full 18 calls before its first check.
        if (++p.StateCheckCounter >= 18) {
            p.StateCheckCounter = 0;
            if (InMissionZone() && Airborne()) Engage("MISSION: Transition to ENGAGED");
        }
        break;
    case MissionEngaged:
        if (++p.StateCheckCounter >= 18) {
            p.StateCheckCounter = 0;
            EngagedStep();
        }
        break;
    case MissionInbound:
        if (++p.StateCheckCounter >= 18) {
            p.StateCheckCounter = 0;
            InboundStep();
        }
        break;
    case MissionComplete:
        // COMPLETE is not final: taking off or moving faster than 1 reopens the inbound leg.
        if (Airborne() || Speed() > 1) Transition(MissionInbound, "MISSION: Transition back to INBOUND");
        break;
    default: break;
    }
    return 1;
}

void TrackCarrier() {
    MissionProgramRunState& p = MissionProgram;
    ++p.TrackCarrierCalls;
    // The search for the ship is limited to the first two calls and stops once one is found. Later
    // calls only follow the stored id.
    if (p.TrackCarrierCalls <= 2 && p.CarrierObjectId == 0) {
        int best = -1;
        int bestMetres = 0;
        for (int i = 0; i < ScgiList.Count && i < AIObjectMax; ++i) {
            const AIObject& e = ScgiList.Entries[i];
            if (std::strcmp(e.Category, "Boat") != 0) continue;
            const int d = Metres(Monitor.AircraftLatitude, Monitor.AircraftLongitude, e.Latitude, e.Longitude);
            // Keeps the boat nearest to the aircraft; best below 0 marks that none has been seen,
            // so the first one is taken whatever its distance.
            if (best < 0 || d < bestMetres) {
                best = i;
                bestMetres = d;
            }
        }
        if (best < 0) {
            p.CarrierAirport[0] = '\0';
        } else {
            const AIObject& e = ScgiList.Entries[best];
            p.CarrierObjectId = e.ObjectId;
            p.CarrierSpeed = static_cast<int>(e.GroundVelocity);
            p.CarrierHeading = static_cast<int>(e.Heading);
            // The airport is remembered together with the ship, so a later change of the current
            // airport does not shift the tracking to another field.
            scpy(p.CarrierAirport, sizeof p.CarrierAirport, CurrentAirport.Icao);
        }
    }
    if (p.CarrierObjectId == 0) return;
    const int s = FindScgi(p.CarrierObjectId);
    const int a = p.CarrierAirport[0] ? FindIcao(p.CarrierAirport) : -1;
    if (s < 0 || a < 0) return;
    const AIObject& e = ScgiList.Entries[s];
    // The position in the airport table itself is overwritten, so whatever reads that airport's
    // coordinates, such as EndPosition, gets the ship's present place.
    AirportTable.Lat[a] = e.Latitude;
    AirportTable.Lon[a] = e.Longitude;
    p.CarrierSpeed = static_cast<int>(e.GroundVelocity);
    p.CarrierHeading = static_cast<int>(e.Heading);
}
