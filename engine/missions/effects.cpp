// Mission effects (smoke, fire, explosions): their creation and lifetime,
// the damage an explosion does around it, and the bombardments that BOMB
// actions start.
#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/missions/effects.h"
#include "engine/missions/objects.h"
#include "engine/missions/reading.h"
#include "engine/missions/statements.h"
#include "engine/simlink/ids.h"
#include "engine/state/missions.h"
#include "engine/state/monitor.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "engine/world/geodesy.h"

namespace {

MissionInterpreterState& I = MissionInterpreter;

// Haversine's result is taken as nautical miles; times 1852 it gives metres, cut to a whole
// number, so 0.05 miles (92.6 m) comes out as 92.
int Metres(double lat1, double lon1, double lat2, double lon2) {
    return static_cast<int>(Haversine(nullptr, lat1, lon1, lat2, lon2) * 1852.0);
}

bool StartsWith(const char* text, const char* head) { return std::strncmp(text, head, std::strlen(head)) == 0; }

// Puts an entry back to rest but keeps its name, title, place and duration, so that an EFFUP
// action can find it by name and start it again.
void ClearEffectRun(MissionEffect& e) {
    e.Countdown = 0;
    e.Started = 0;
    e.SpawnRequestId = 0;
    e.SimObjectId = 0;
    e.LinkedObject = 0;
    e.Dormant = 1;
}

constexpr char FireTitle[] = "DEZ_Exp_Gen_Fire_MD";

}  // namespace

int NextEffectRequestId() {
    using namespace SimConnectIds;
    constexpr int first = static_cast<int>(ReqEffectFirst), last = first + 999;
    // Past 9999 the ids would be routed as drops.
    int id = I.NextEffectRequestId;
    // The ids run through a block of 1000 and then start over; a stored value outside the block
    // also starts at its first id.
    if (id < first || id > last) id = first;
    I.NextEffectRequestId = id == last ? first : id + 1;
    return id;
}

int FindEffectSim(int simObjectId) {
    // Entries not yet created hold id 0, so a search for 0 would match the first of them.
    if (simObjectId == 0) return -1;
    for (int i = 0; i < MissionEffects.Count && i < MissionEffectMax; ++i)
        if (MissionEffects.Entries[i].SimObjectId == simObjectId) return i;
    return -1;
}

// The request id must be in the entry before this call, as it goes out with the creation. Fires
// and explosions are kept out of the log.
void SpawnEffect(int index) {
    if (index < 0 || index >= MissionEffects.Count || index >= MissionEffectMax) return;
    const MissionEffect& e = MissionEffects.Entries[index];
    SimObjectCreate(e.Title, e.Lat, e.Long, e.Altitude, 360, 2, 0, e.SpawnRequestId);
    if (!std::strstr(e.Name, "BRND") && !std::strstr(e.Name, "XPLD"))
        MissionLogF("Mission Effect '%s' Spawned at %f/%f REQID=%d", e.Title, e.Lat, e.Long, e.SpawnRequestId);
}

int AddEffect(const char* name, const char* title, double latitude, double longitude, int durationSeconds,
              int linkedObjectId) {
    if (MissionEffects.Count < 0 || MissionEffects.Count >= MissionEffectMax) return -1;
    MissionEffect& e = MissionEffects.Entries[MissionEffects.Count++];
    // A zeroed entry is neither dormant nor requested, which is what RunEffects looks for to spawn
    // it. An entry added by ExplosionHit lies ahead in that loop and is reached in the same pass.
    std::memset(&e, 0, sizeof e);
    scpy(e.Name, sizeof e.Name, name ? name : "");
    scpy(e.Title, sizeof e.Title, title ? title : "");
    e.Lat = latitude;
    e.Long = longitude;
    e.Duration = durationSeconds;
    e.LinkedObject = linkedObjectId;
    return 1;
}

// The entry stays in the table, so the others keep their indexes. Its object link is cleared too:
// a caller that needs the link must read it first.
int RemoveEffect(int simObjectId) {
    const int i = FindEffectSim(simObjectId);
    if (i < 0) return -1;
    SimObjectRemove(simObjectId);
    ClearEffectRun(MissionEffects.Entries[i]);
    return 1;
}

void ExplosionHit(double latitude, double longitude) {
    if (Monitor.OnGround == 1) {
        // The distance counts from the aircraft's span, not its centre: 75 m away with a span of
        // 40 leaves 35, which is level 2. Below 10, negative included, is level 5; 40 to 59 is
        // level 1.
        const int e =
            Metres(latitude, longitude, Monitor.AircraftLatitude, Monitor.AircraftLongitude) -
            GetTypeSpan(Aircraft.SizeClass);
        if (e < 60) {
            MissionProgram.DelayedDamageCountdown = 10;
            MissionProgram.DelayedDamageLevel = e < 10 ? 5 : e < 20 ? 4 : e < 30 ? 3 : e < 40 ? 2 : 1;
        }
    }
    char name[MissionNameMax + 1];
    for (int i = 0; i < MissionObjects.Count && i < MissionObjectMax; ++i) {
        MissionObject& o = MissionObjects.Entries[i];
        if (o.Destroyed || o.SimObjectId <= 1 || Metres(latitude, longitude, o.Lat, o.Long) >= 30) continue;
        // Only marked and frozen here, not removed: the object stays visible under its fire. When
        // the fire's 60 seconds end, RunEffects follows the link and removes it through
        // KillObject.
        o.Destroyed = 1;
        SimObjectFreeze(o.SimObjectId);
        std::snprintf(name, sizeof name, "BRND%d", i);
        AddEffect(name, FireTitle, o.Lat, o.Long, 60, o.SimObjectId);
    }
    const int count = ScgiList.Count < 0 ? 0 : ScgiList.Count < AIObjectMax ? ScgiList.Count : AIObjectMax;
    for (int i = 0; i < count; ++i) {
        const AIObject& s = ScgiList.Entries[i];
        // Mission objects were dealt with above, and the effects' own simulator objects must not
        // catch fire.
        if (s.SimOnGround != 1 || FindObjectSim(s.ObjectId) >= 0 || FindEffectSim(s.ObjectId) >= 0) continue;
        if (Metres(latitude, longitude, s.Latitude, s.Longitude) >= 30) continue;
        SimObjectFreeze(s.ObjectId);
        std::snprintf(name, sizeof name, "BRND%d", i);
        // Link 0: the fire goes out after an hour and the object under it stays.
        AddEffect(name, FireTitle, s.Latitude, s.Longitude, 3600, 0);
    }
}

void RunEffects() {
    for (int i = 0; i < MissionEffects.Count && i < MissionEffectMax; ++i) {
        MissionEffect& e = MissionEffects.Entries[i];
        if (e.Dormant) continue;
        if (e.SpawnRequestId == 0) {
            e.SpawnRequestId = static_cast<int16_t>(NextEffectRequestId());
            SpawnEffect(i);
        }
        // The simulator object's id is filled in elsewhere once it exists; until then the lifetime
        // does not start.
        if (e.SimObjectId == 0) continue;
        if (!e.Started) {
            SimObjectFreeze(e.SimObjectId);
            e.Started = 1;
            // There are 18 cycles to a second, so 360 seconds become 6480. The product is made in
            // 64 bits and then limited, since a long duration would overflow an int.
            const long long cycles = static_cast<long long>(e.Duration) * 18;
            e.Countdown = static_cast<int>(cycles > INT_MAX ? INT_MAX : cycles < 0 ? 0 : cycles);
            // An explosion does its damage once, on the first cycle its simulator object is known,
            // not when the shot was fired.
            if (StartsWith(e.Name, "XPLD")) ExplosionHit(e.Lat, e.Long);
            continue;
        }
        // An effect without a duration burns until it is shut off.
        if (e.Countdown <= 0 || --e.Countdown != 1) continue;
        // Read before RemoveEffect, which clears it.
        const int linked = e.LinkedObject;
        RemoveEffect(e.SimObjectId);
        const int o = linked > 0 ? FindObjectSim(linked) : -1;
        if (o >= 0) {
            MissionLogF("Mission Object %s Destroyed By Explosion", MissionObjects.Entries[o].Name);
            KillObject(linked);
        }
    }
}

// Runs once a second, so intervals and countdowns here are in seconds.
void RunBombardments() {
    const int count = I.BombardmentCount < 0 ? 0 : I.BombardmentCount > BombardmentMax ? BombardmentMax
                                                                                       : I.BombardmentCount;
    for (int i = 0; i < count; ++i) {
        Bombardment& b = I.Bombardments[i];
        const MissionObject* shooter = MissionObjectAt(FindObjectName(b.Shooter));
        if (!shooter) {
            b.Ceased = 1;
        } else if (shooter->Destroyed && !b.Ceased) {
            MissionLogF("Mission Object %s Ceased Shooting", b.Shooter);
            b.Ceased = 1;
        }
        if (b.Ceased || b.Count == 0) continue;
        if (b.ShotCountdown == 0) {
            double lat = 0, lon = 0;
            bool found = false;
            // The target is looked up anew for every shot, so the shot uses its current stored
            // position. A name that is both an object and a point means the object.
            if (const MissionObject* t = MissionObjectAt(FindObjectName(b.Target))) {
                lat = t->Lat;
                lon = t->Long;
                found = true;
            } else if (const int p = FindPoint(b.Target); p >= 0) {
                lat = MissionPoints.Entries[p].Lat;
                lon = MissionPoints.Entries[p].Long;
                found = true;
            }
            if (found) {
                double la = 0, lo = 0;
                CalcDestPoint(lat, lon, Random(b.Radius), Random(360), &la, &lo);
                char name[MissionNameMax + 1];
                I.ExplosionNumber = I.ExplosionNumber >= 9999 ? 0 : I.ExplosionNumber + 1;
                std::snprintf(name, sizeof name, "XPLD%d", I.ExplosionNumber);
                AddEffect(name, "DEZ_Exp_Grd_SM", la, lo, 360, 0);
            }
            // A shot is spent even when the target is not found, so the bombardment still comes to
            // its end.
            --b.Count;
            const int next = b.Interval + Random(b.Interval / 2);
            b.ShotCountdown = static_cast<uint16_t>(next > 65535 ? 65535 : next);
        }
        // Also runs in the pass that fired: a countdown of 10 drops to 9 at once, and the next
        // shot falls exactly ten passes later.
        if (b.ShotCountdown > 0) --b.ShotCountdown;
    }
}

// Cuts from the end only, so no remaining entry changes its index. A spent explosion behind a
// running effect waits until that one has gone.
void DropSpentExplosions() {
    while (MissionEffects.Count > 0 && MissionEffects.Count <= MissionEffectMax) {
        const MissionEffect& last = MissionEffects.Entries[MissionEffects.Count - 1];
        if (!last.Dormant || !StartsWith(last.Name, "XPLD")) break;
        --MissionEffects.Count;
    }
}
