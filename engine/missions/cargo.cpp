// A mission stage's load: the destination zone, loading and unloading
// through the staged loader at once, the release of DROP objects one by one
// and the judgement of where they come down.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/loadmap.h"
#include "engine/groundops/rampvars.h"
#include "engine/groundops/sounds.h"
#include "engine/missions/monitoring.h"
#include "engine/missions/objects.h"
#include "engine/missions/reading.h"
#include "engine/missions/statements.h"
#include "engine/simlink/getters.h"
#include "engine/state/airports.h"
#include "engine/state/interface.h"
#include "engine/state/loadmap.h"
#include "engine/state/missions.h"
#include "engine/state/monitor.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"

namespace {

// Takes a mission stage from its destination to the judged drops, with the progress held in
// MissionRun. LocateStageTarget fixes the zone and the expected payload, which MissionLoadDone
// puts aboard and MissionUnload takes off again, in one go or as the start of a series.
// DropAuthorization moves LoadStep from 0 through 1 to 2 and starts the unloading, while
// DropReleaseStep lets the objects of a series go. JudgeDrops follows the falling objects and
// scores them against the zone.
MissionRunState& R = MissionRun;

// The aircraft's payload and fuel become the flight's figures.
void TakeAircraftFigures() {
    GetLoadDeltas();
    CurrentFlight.Payload = LoadState.SimPayload;
    CurrentFlight.Fuel = FuelTanks.FuelWeight;
}

// The second call takes its weights from CurrentFlight, so callers settle Payload and Fuel there
// first; a later change is not part of this load.
void LoadAtOnce() {
    Loader(0, 1, 1, 1);
    Loader(2, CurrentFlight.Fuel, CurrentFlight.Payload, 1);
}

// Payload stops at 1: taking 800 off 500 leaves 1, not -300.
void TakeOff(int pounds) {
    CurrentFlight.Payload -= pounds;
    if (CurrentFlight.Payload < 1) CurrentFlight.Payload = 1;
}

double TrueHeading() { return ramp::A("(A:PLANE HEADING DEGREES TRUE,degrees)"); }

void Release(const MissionObject& o, const char* verb) {
    const double heading = TrueHeading();
    SimObjectDrop(o.Title, Monitor.AircraftLatitude, Monitor.AircraftLongitude, Monitor.Altitude, heading,
                  LinkInputs.GroundSpeed);
    char line[128];
    std::snprintf(line, sizeof line, "MISSION: Object '%s' %s at %dFT HDG %d Speed %d", o.Name, verb,
                  Monitor.Altitude, static_cast<int>(heading), static_cast<int>(LinkInputs.GroundSpeed));
    MissionLog(line);
}

}  // namespace

// Sums the stations whose Priority is 0. Each weight is cast to int before it is added, so
// fractions are dropped station by station: 170.9 twice makes 340, not 341.
int GetFixedStationWeight() {
    int sum = 0;
    for (int i = 0; i < LoadState.SimStationCount && i < StationSlotCount; ++i)
        if (PayloadStations[i].Priority == 0) sum += static_cast<int>(SimStations[i].Weight);
    return sum;
}

// The first DROP entry in table order stands for the stage's drops; its Times field, not further
// entries, makes a series.
int FindDropObject() {
    for (int i = 0; i < MissionObjects.Count && i < MissionObjectMax; ++i)
        if (std::strcmp(MissionObjects.Entries[i].Type, "DROP") == 0) return i;
    return -1;
}

// Returns 1 when the place is known, -1 for an unknown target and -2 for an unknown airport. Both
// failures return before the run state is touched, so the previous stage's zone and payload are
// still there.
int LocateStageTarget() {
    const char* dest = ContractStage.Dest;
    if (dest[0] == '$') {
        const int a = FindIcao(dest + 1);
        if (a < 0) {
            MissionLogF("MISSION: Contract ID %d - Unable to locate airport '%s'\n", R.MissionNumber, dest);
            return -2;
        }
        R.TargetLat = AirportTable.Lat[a];
        R.TargetLon = AirportTable.Lon[a];
        R.TargetRadius = 10000;
        R.TargetMinAgl = R.TargetMaxAgl = 0;
        // An airport has no action letter, so the load decides: passengers or cargo give 2, the
        // same value as a target with action "U", and an empty stage gives 0.
        R.StageTargetLand = ContractStage.Pax > 0 || ContractStage.Cargo > 0 ? 2 : 0;
    } else {
        const int t = FindTarget(dest);
        if (t < 0) {
            MissionLogF("MISSION: Contract ID %d - Unable to locate target '%s'\n", R.MissionNumber, dest);
            return -1;
        }
        const MissionTarget& m = MissionTargets.Entries[t];
        R.TargetLat = m.Lat;
        R.TargetLon = m.Long;
        R.TargetRadius = m.Meters;
        R.TargetMinAgl = m.MinAGL;
        R.TargetMaxAgl = m.MaxAGL;
        const char* a = m.Action;
        R.StageTargetLand = std::strcmp(a, "D") == 0 ? 1 : std::strcmp(a, "U") == 0 ? 2 : std::strcmp(a, "L") == 0 ? 3 : 0;
    }
    // With 2000 of cargo, 400 on fixed stations and 10 passengers at 170 each, this comes to 4100.
    // MissionUnload takes the fixed 400 out again before it divides a series.
    R.ExpectedPayload = ContractStage.Cargo + GetFixedStationWeight() + ContractStage.Pax * PoundsPerPax();
    R.StageCargoCopy = ContractStage.Cargo;
    R.StagePaxCopy = ContractStage.Pax;
    return 1;
}

void MissionLoadDone() {
    TakeAircraftFigures();
    const char* kind;
    if (R.MissionState == MissionStarted) {
        // The expected payload is a floor here: 1000 aboard with 4100 expected becomes 4100, while
        // 5000 aboard stays 5000.
        if (R.ExpectedPayload > CurrentFlight.Payload) CurrentFlight.Payload = R.ExpectedPayload;
        kind = "U";
    } else {
        CurrentFlight.Payload += R.ExpectedPayload;
        kind = "L";
    }
    LoadAtOnce();
    CurrentFlight.Passengers = ContractStage.Pax;
    LogF("MISSION: [Type %s] Loaded, finals: Fuel=%d Payload=%d PAX=%d", kind, CurrentFlight.Fuel,
         CurrentFlight.Payload, CurrentFlight.Passengers);
    R.LoadStep = 2;
}

// Returns 1 when the unloading is over at once and 0 when a series has been set up for
// DropReleaseStep to carry out. In a manual series DropAuthorization comes back here before each
// object.
int MissionUnload() {
    const int d = FindDropObject();
    TakeAircraftFigures();
    const MissionObject* o = d >= 0 ? &MissionObjects.Entries[d] : nullptr;
    // Without a DROP object, or with one that falls once, the whole expected payload leaves in one
    // step. Past this branch Times is at least 2, so the division below cannot be by zero.
    if (!o || o->Times <= 1) {
        TakeOff(R.ExpectedPayload);
        LoadAtOnce();
        CurrentFlight.Passengers = 0;
        R.LoadStep = 2;
        if (o) {
            PlayCargoSound(R.ExpectedPayload);
            Release(*o, "Unloaded");
        }
        LogF("MISSION: Unloaded, finals: Fuel=%d Payload=%d (StageTargetLand=%d)", CurrentFlight.Fuel,
             CurrentFlight.Payload, R.StageTargetLand);
        return 1;
    }
    R.DropActive = 1;
    R.DropObject = d;
    // The division is whole: 4100 expected less 400 fixed gives 925 for each of 4 objects, but
    // 1233 for each of 3, which leaves 1 pound aboard.
    R.DropWeight = (R.ExpectedPayload - GetFixedStationWeight()) / o->Times;
    R.DropManual = o->Manual;
    // A remainder other than 0 means a series is under way, so a manual one that returns here
    // keeps its place instead of starting again at object 1.
    if (R.DropRemaining == 0) R.DropNumber = 1;
    R.DropRemaining = o->Times;
    R.DropDelay = o->Delay;
    R.DropCountdown = 0;
    R.DropTotal = o->Times;
    return R.DropNumber > R.DropTotal ? 1 : 0;
}

// Each call either releases one object or counts one step of the pause, so Delay is measured in
// calls. With a delay of 3, call 1 releases, calls 2 to 4 count down to 0 and call 5 releases
// again. It returns false once the pause is over and no object is left.
bool DropReleaseStep() {
    const MissionObject* o =
        R.DropObject >= 0 && R.DropObject < MissionObjects.Count ? &MissionObjects.Entries[R.DropObject] : nullptr;
    if (R.DropCountdown < 1) {
        if (R.DropNumber > R.DropTotal) return false;
        TakeOff(R.DropWeight);
        LoadAtOnce();
        PlayCargoSound(R.DropWeight);
        // The weight has come off by now even if the table entry is gone; only the release itself
        // needs the entry.
        if (o) Release(*o, "Dropped");
        --R.DropRemaining;
        ++R.DropNumber;
        R.DropCountdown = R.DropDelay;
        R.MissionPrompt[0] = '\0';
        return true;
    }
    --R.DropCountdown;
    if (R.DropCountdown < 1 && o && o->Manual == 1) {
        // When the pause of a manual series runs out, control goes back to DropAuthorization, and
        // the next object needs a new go-ahead.
        R.DropActive = 0;
        R.LoadStep = 0;
        if (R.DropNumber <= R.DropTotal) {
            std::snprintf(R.MissionPrompt, sizeof R.MissionPrompt, "Drop Object %d of %d", R.DropNumber,
                          R.DropTotal);
            R.MissionNote[0] = '\0';
        } else {
            R.MissionPrompt[0] = '\0';
        }
    }
    return true;
}

// LoadStep 0 shows the prompt, 1 waits for the smoking sign to be switched and 2 unloads. A closed
// door sets it back to 0, so the go-ahead has to be given again once a door is open.
void DropAuthorization() {
    if (Getters.ORVO_AnyExitOpen <= 0) {
        R.LoadStep = 0;
        scpy(R.MissionPrompt, sizeof R.MissionPrompt, "Open the Door(s)");
        return;
    }
    if (R.LoadStep == 0) {
        if (R.DropNumber > R.DropTotal) {
            // A manual sequence ends here: its drops are done too.
            R.DropDone = 1;
            R.ObjectiveMet = 1;
            R.MissionPrompt[0] = '\0';
            R.MissionState = MissionInbound;
            MissionLog("MISSION: Transition to INBOUND");
            return;
        }
        scpy(R.MissionPrompt, sizeof R.MissionPrompt, "Authorize Drop");
        const int d = FindDropObject();
        if (d >= 0 && MissionObjects.Entries[d].Manual == 1 && !R.DropActive) {
            // Before the first release the counters may still be 0, since MissionUnload sets them
            // only after the go-ahead; the prompt needs them now.
            if (R.DropNumber == 0) R.DropNumber = 1;
            if (R.DropTotal == 0) R.DropTotal = MissionObjects.Entries[d].Times;
            if (R.DropTotal == 1 && R.DropNumber == 1)
                scpy(R.MissionPrompt, sizeof R.MissionPrompt, "Ready");
            else if (R.DropTotal > 1 && R.DropNumber <= R.DropTotal)
                std::snprintf(R.MissionPrompt, sizeof R.MissionPrompt, "Object %d of %d Ready", R.DropNumber,
                              R.DropTotal);
            else
                R.MissionPrompt[0] = '\0';
        }
        R.LoadStep = 1;
        return;
    }
    const int sign = GetSmoking(R.DropSwitchRef == 0 ? 1 : 0);
    if (R.LoadStep == 1 && sign != R.DropSwitchRef) {
        R.LoadStep = 2;
        // The sign's new state is the reference for the next toggle, so each
        // manual release takes a toggle of its own.
        R.DropSwitchRef = sign;
    }
    if (R.LoadStep != 2) return;
    // During a running series only the counter is checked, because a second MissionUnload would
    // set the series up again.
    const bool done = R.DropActive ? R.DropNumber > R.DropTotal : MissionUnload() == 1;
    if (done) {
        R.DropDone = 1;
        R.ObjectiveMet = 1;
        R.MissionPrompt[0] = '\0';
        R.LoadStep = 0;
        R.MissionState = MissionInbound;
        MissionLog("MISSION: Transition to INBOUND");
    }
}

// While an object is in the air its distance and height are renewed on each call. Once it is on
// the ground or gone from the list, the last figures are scored, and Scored keeps that to one
// time.
void JudgeDrops() {
    const int zone = ContractReader.DefaultZone;
    for (int i = 0; i < DropList.Count && i < DropListMax; ++i) {
        DropEntry& d = DropList.Entries[i];
        if (d.ObjectId == 0) continue;
        const int s = FindScgi(d.ObjectId);
        const bool falling = s >= 0 && ScgiList.Entries[s].SimOnGround != 1;
        if (falling) {
            const AIObject& e = ScgiList.Entries[s];
            // Nautical miles become metres, and the added 1 keeps a measured distance above 0,
            // which DropHits needs: 0.1 miles is 185.2, stored as 186.
            d.MissDistance = static_cast<int>(Haversine(nullptr, R.TargetLat, R.TargetLon, e.Latitude, e.Longitude) *
                                              1852.0) + 1;
            d.DropHeight = static_cast<int>(e.AltAboveGround);
            d.DropOnGround = static_cast<int>(e.SimOnGround);
            d.Tracked = 1;
        } else if (d.Tracked && !d.Scored) {
            // The last look may come well before the ground, so up to 400 of height still counts
            // as down. With a zone of 200, 186 metres last seen at 300 is a hit; last seen at 900
            // it is a miss.
            const bool hit = (d.DropHeight <= 400 || d.DropOnGround == 1) && d.MissDistance <= zone;
            char line[96];
            std::snprintf(line, sizeof line, "Mission Airdrop %s - %d meters (zone=%d)", hit ? "HIT" : "MISSED",
                          d.MissDistance, zone);
            MissionLog(line);
            scpy(R.MissionNote, sizeof R.MissionNote, hit ? "Drop HIT" : "Drop MISSED");
            R.MissionNoteRedraws = 30;
            d.Hit = hit ? 1 : 0;
            d.Scored = 1;
        }
    }
}

// Works from the stored distance, where 0 means that the object was never measured, and not from
// the Hit mark.
int DropHits() {
    int n = 0;
    for (int i = 0; i < DropList.Count && i < DropListMax; ++i)
        if (DropList.Entries[i].MissDistance > 0 && DropList.Entries[i].MissDistance <= ContractReader.DefaultZone)
            ++n;
    return n;
}
