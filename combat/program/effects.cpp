// Visual effects as simulator objects, the model preload and the small
// object helpers of the combat Parts.
#include <cmath>
#include <cstring>

#include "combat/program/combat.h"
#include "combat/program/helpers.h"
#include "combat/program/services.h"

namespace korivx {

namespace {

// Effects pass through two stages: QueueEffect puts a request in a ring, and SpawnNextEffect later
// hands one request to SpawnEffect, which fills a row of EffectTable and asks the simulator for
// the object. Rows whose ObjectId is still 0 are left alone by RunEffectTimers, which counts the
// others down, freezes airborne ones and removes them at zero. SweepEffects then drops ended rows
// and compares the table with AiObjectList, so that object and row disappear together. The
// remaining functions are thin wrappers that send one kind of simulator call and record it with
// RecordPacket.
sim::InitPosition Place(double lat, double lon, double alt, double heading, int onGround, int airspeed,
                        double pitch = 0) {
    sim::InitPosition p;
    p.latitude = lat;
    p.longitude = lon;
    p.altitude = alt;
    p.pitch = pitch;
    p.bank = 0;
    p.heading = heading;
    p.onGround = onGround ? 1u : 0u;
    p.airspeed = airspeed > 0 ? static_cast<uint32_t>(airspeed) : 0u;
    return p;
}

// Closes the gap by shifting later rows down, which keeps their order. Every index or reference at
// or above this row means a different effect afterwards, so callers must not use theirs again.
void PurgeEffect(int index) {
    for (int i = index + 1; i < EffectTable.Count; ++i) EffectTable.Entries[i - 1] = EffectTable.Entries[i];
    --EffectTable.Count;
}

}  // namespace

// Returns the request number, or -1 when the ring is full. Nothing is created in the simulator
// until SpawnNextEffect reaches the entry.
int QueueEffect(const char* title, double lat, double lon, double alt, double heading, int asAircraft, int onGround,
                int duration, int raise) {
    if (EffectQueue.Count >= EffectQueueMax) return -1;
    // Keeps numbers from EffectNumberBase up to just below ProjectileRequestBase, so an effect's
    // request id never runs into the range that starts there.
    if (EffectQueue.NextNumber < EffectNumberBase || EffectQueue.NextNumber >= ProjectileRequestBase)
        EffectQueue.NextNumber = EffectNumberBase;
    // The old Count gives the first free slot and wraps past the end: with Head on the last slot
    // and Count 1, the new entry lands in slot 0.
    EffectRequest& r = EffectQueue.Entries[(EffectQueue.Head + EffectQueue.Count++) % EffectQueueMax];
    r = EffectRequest{};
    BoundedCopy(r.Title, sizeof r.Title, title);
    r.Number = EffectQueue.NextNumber++;
    r.Latitude = lat;
    r.Longitude = lon;
    r.Altitude = alt;
    r.Heading = heading;
    r.AsAircraft = asAircraft;
    r.OnGround = onGround;
    r.Duration = duration;
    r.Raise = raise;
    return r.Number;
}

void SpawnNextEffect() {
    // At most one effect is spawned per call, so a burst of requests is spread over several calls.
    if (EffectQueue.Count <= 0) return;
    // Taken from the ring's head: the others stay where they are.
    const EffectRequest first = EffectQueue.Entries[EffectQueue.Head];
    EffectQueue.Head = (EffectQueue.Head + 1) % EffectQueueMax;
    --EffectQueue.Count;
    SpawnEffect(first);
}

void SpawnEffect(const EffectRequest& r) {
    if (EffectTable.Count >= EffectMax) return;
    double alt = r.Altitude;
    // Lifts the effect to at least 200 above the ground, using 3.28 as the metres-to-feet factor.
    // A ground value of 100 gives a floor of 528: an altitude of 300 becomes 528, while 1000
    // stays.
    if (r.Raise) {
        const double floor = UserValue("GROUND ALTITUDE") * 3.28 + 200.0;
        if (alt < floor) alt = floor;
    }
    // Ids go up in steps of two from the highest row present: 2 in an empty table, then 4, then 6.
    int highest = 0;
    for (int i = 0; i < EffectTable.Count; ++i)
        if (EffectTable.Entries[i].EffectId > highest) highest = EffectTable.Entries[i].EffectId;
    Effect& e = EffectTable.Entries[EffectTable.Count++];
    e = Effect{};
    e.EffectId = highest + 2;
    // The same number goes out with the create call below, which lets FindEffectNumber lead from a
    // request id back to this row.
    e.RequestId = r.Number;
    BoundedCopy(e.Title, sizeof e.Title, r.Title);
    e.Latitude = r.Latitude;
    e.Longitude = r.Longitude;
    e.Altitude = alt;
    e.Heading = r.Heading;
    e.OnGround = r.OnGround;
    e.Countdown = r.Duration;
    const sim::InitPosition p = Place(r.Latitude, r.Longitude, alt, r.Heading, r.OnGround, 0);
    sim::Handle h = SimHandle();
    if (r.AsAircraft) {
        // SweepEffects compares AtcId with this same "SKH001" text to recognise effect objects, so
        // both places must change together.
        sim::AICreateNonATCAircraft(h, r.Title, "SKH001", p, static_cast<uint32_t>(r.Number));
        RecordPacket(0, Format("AICreateSimulatedObject (Spawn Air: %s)", r.Title));
    } else {
        sim::AICreateSimulatedObject(h, r.Title, p, static_cast<uint32_t>(r.Number));
        RecordPacket(0, Format("AICreateSimulatedObject (Spawn Ground: %s)", r.Title));
    }
}

// Durations are counted in calls of this function, starting once the row has an ObjectId. With a
// Duration of 30, the first call leaves 29 and freezes an airborne object, and the thirtieth
// reaches 0 and removes it if Alive is set.
void RunEffectTimers() {
    for (int i = 0; i < EffectTable.Count; ++i) {
        Effect& e = EffectTable.Entries[i];
        if (e.ObjectId == 0 || e.Ended) continue;
        if (e.Countdown > 0) {
            --e.Countdown;
            // Frozen makes this a one-time action. An effect with a Duration of 1 goes straight to
            // 0 and is never frozen.
            if (e.Countdown > 0 && !e.OnGround && !e.Frozen) {
                FreezeObject(e.ObjectId);
                e.Frozen = 1;
            }
        }
        // Alive is set by SweepEffects once the object shows up in AiObjectList. The row stays,
        // marked Ended, until the next sweep purges it.
        if (e.Countdown == 0 && e.Alive) {
            RemoveObject(e.ObjectId, "Effect Ended", 1);
            e.Alive = 0;
            e.Ended = 1;
        }
    }
}

void RemoveAllEffects() {
    for (int i = 0; i < EffectTable.Count; ++i) {
        const Effect& e = EffectTable.Entries[i];
        if (e.ObjectId != 0 && !e.Ended) RemoveObject(e.ObjectId, "Effect Ended", 1);
        // Object id 0 is not looked up, because it could match a track that has no object either.
        const int t = e.ObjectId ? FindTrackObject(e.ObjectId) : -1;
        if (t >= 0) TrackTable.Entries[t].Gone = 1;
    }
    EffectTable.Count = 0;
}

void SweepEffects() {
    // The index stays put after a purge, since the next row has just moved into this position.
    for (int i = 0; i < EffectTable.Count;) {
        if (EffectTable.Entries[i].Ended)
            PurgeEffect(i);
        else
            ++i;
    }
    for (int i = 0; i < AiObjectList.Count && i < AiObjectMax; ++i) {
        const AiObject& a = AiObjectList.Entries[i];
        if (!a.Filled || std::strcmp(a.AtcId, "SKH001") != 0 || std::strcmp(a.AtcType, "Effect") != 0) continue;
        const int e = FindEffectObject(a.ObjectId);
        // An effect object without a row has nobody counting it down, so it is removed here.
        if (e < 0) {
            RemoveObject(a.ObjectId, "Effect Object Removed", 1);
            continue;
        }
        if (EffectTable.Entries[e].Countdown > 0) {
            EffectTable.Entries[e].Alive = 1;
            EffectTable.Entries[e].Ended = 0;
        } else {
            // Reached when the countdown is spent but the row was not marked Ended, for example
            // because Alive was still 0 when the timer ran out. The index e is invalid after the
            // purge.
            PurgeEffect(e);
            RemoveObject(a.ObjectId, "Effect Object Deleted", 1);
        }
    }
}

void AirBurst(double lat, double lon, double alt) {
    QueueEffect("DEZ_Exp_Air_Burst", lat, lon, alt, UserValue("PLANE HEADING DEGREES TRUE"), 1, 0, 30, 1);
}

// A target of -1 means the user's own aircraft; otherwise it is an object id, and an unknown or
// removed one queues nothing.
void FlakBurst(int target) {
    double lat = 0, lon = 0, alt = 0, heading = 0, speed = 0;
    if (target == -1) {
        lat = UserValue("PLANE LATITUDE");
        lon = UserValue("PLANE LONGITUDE");
        alt = UserValue("PLANE ALTITUDE");
        heading = UserValue("PLANE HEADING DEGREES TRUE");
        speed = UserValue("GROUND VELOCITY");
    } else {
        const int r = FindCombatObject(target);
        if (r < 0) return;
        const CombatObject& c = CombatObjects.Entries[r];
        lat = c.Latitude;
        lon = c.Longitude;
        alt = c.Altitude;
        heading = c.Heading;
        speed = c.Speed;
    }
    // Leads the target along its heading, with speed added as metres: a speed of 250 puts the
    // centre 260 m ahead. The next step scatters the burst 100 to 299 m from there in a random
    // direction, and the height varies by -100 to 100.
    DestinationPoint(lat, lon, 10.0 + speed, heading, &lat, &lon);
    DestinationPoint(lat, lon, 100 + Roll(200), Roll(360), &lat, &lon);
    const double offset = Roll(201) - 100;
    QueueEffect("DEZ_Exp_Air_Flak", lat, lon, alt + offset, heading, 1, 0, 15, 1);
}

int SpawnByTitle(const char* title, double lat, double lon, double alt, int requestId) {
    const sim::InitPosition p = Place(lat, lon, alt, 0, 1, 0);
    const int result = sim::AICreateSimulatedObject(SimHandle(), title, p, static_cast<uint32_t>(requestId));
    RecordPacket(0, Format("AICreateSimulatedObject (Spawn %s)", title));
    // 1 says only that the create call returned 0; the object itself turns up later in
    // AiObjectList.
    return result == 0 ? 1 : -1;
}

// Meant to be called repeatedly. The first call without a "DEZ_MMO" object spawns one 5000 m north
// and queues four effects at 5050, 5100, 5150 and 5200 m; later calls wait until the object is
// listed.
void ModelPreload() {
    const int own = FindAiTitle("DEZ_MMO");
    if (own < 0) {
        if (Cycle.PreloadSpawned) return;
        Cycle.PreloadSpawned = 1;
        const double lat = UserValue("PLANE LATITUDE"), lon = UserValue("PLANE LONGITUDE");
        const double alt = UserValue("PLANE ALTITUDE");
        double plat = 0, plon = 0;
        DestinationPoint(lat, lon, 5000, 0, &plat, &plon);
        SpawnByTitle("DEZ_MMO", plat, plon, alt, ControlObjectRequest);
        const char* titles[] = {"DEZ_Exp_Air_Burst", "DEZ_Exp_Air_Flak", "AAW_Missile", "AAW_Tracer"};
        for (int k = 0; k < 4; ++k) {
            DestinationPoint(lat, lon, 5050 + 50 * k, 0, &plat, &plon);
            QueueEffect(titles[k], plat, plon, alt, 0, 1, 0, 30, 1);
        }
        return;
    }
    const int id = AiObjectList.Entries[own].ObjectId;
    if (Cycle.PreloadSpawned) {
        if (Cycle.ControlObjectId != 0) Cycle.PreloadState = 1;
    } else {
        // The object was there although this cycle spawned none, so its id is adopted and state 2
        // tells this case from state 1.
        Cycle.ControlObjectId = id;
        Cycle.PreloadState = 2;
    }
}

// Only the simulator object goes; the caller has to update its own table row.
void RemoveObject(int objectId, const char* label, int data) {
    sim::AIRemoveObject(SimHandle(), static_cast<uint32_t>(objectId), RequestEffectRemoval);
    RecordPacket(data, label);
}

void FreezeObject(int objectId) {
    sim::Handle h = SimHandle();
    const uint32_t id = static_cast<uint32_t>(objectId);
    const struct {
        int Event;
        const char* Label;
    } freezes[] = {{EventFreezeLatLon, "TransmitClientEvent (Freeze LL)"},
                   {EventFreezeAlt, "TransmitClientEvent (Freeze Alt)"},
                   {EventFreezeAtt, "TransmitClientEvent (Freeze Att)"}};
    for (const auto& f : freezes) {
        // With this flag the simulator reads the group argument as a priority, not as a group id.
        sim::TransmitClientEvent(h, id, static_cast<uint32_t>(f.Event), 1, sim::kGroupPriorityHighestMaskable,
                                 sim::kEventFlagGroupIdIsPriority);
        RecordPacket(0, f.Label);
    }
}

void SmokeOn(int objectId) {
    sim::TransmitClientEvent(SimHandle(), static_cast<uint32_t>(objectId), EventSmokeOn, 1,
                             sim::kGroupPriorityHighestMaskable, sim::kEventFlagGroupIdIsPriority);
    RecordPacket(0, "TransmitClientEvent (Turn On Smoke)");
}

void BatteryOn(int objectId) {
    const double on = 1;
    sim::SetDataOnSimObject(SimHandle(), DefineBattery, static_cast<uint32_t>(objectId), 0, 1, sizeof on, &on);
    RecordPacket(0, "SetDataOnSimObject (Turn On Battery)");
}

// The value goes out unconverted as one 8-byte double, so the definition chosen by define must
// expect radians in that form.
void SetAttitude(int objectId, int define, double radians, const char* label) {
    sim::SetDataOnSimObject(SimHandle(), static_cast<uint32_t>(define), static_cast<uint32_t>(objectId), 0, 1,
                            sizeof radians, &radians);
    RecordPacket(0, label);
}

void SetThrottle(int objectId, double percent) {
    sim::SetDataOnSimObject(SimHandle(), DefineThrottle, static_cast<uint32_t>(objectId), 0, 1, sizeof percent,
                            &percent);
    RecordPacket(0, "SetDataOnSimObject (Set Throttle)");
}

void WaypointHere(int objectId, double lat, double lon, double alt, double speed) {
    // A packed record filled by offset: three doubles, a 4-byte flag word at 24, then doubles at
    // 28 and 36, 44 bytes in all. memcpy is needed because 28 and 36 are not multiples of eight.
    unsigned char wp[sim::kWaypointSize] = {};
    const double throttle = 0;
    const uint32_t flags = 0x4;  // speed requested
    std::memcpy(wp, &lat, 8);
    std::memcpy(wp + 8, &lon, 8);
    std::memcpy(wp + 16, &alt, 8);
    std::memcpy(wp + 24, &flags, 4);
    std::memcpy(wp + 28, &speed, 8);
    std::memcpy(wp + 36, &throttle, 8);
    sim::SetDataOnSimObject(SimHandle(), DefineWaypoint, static_cast<uint32_t>(objectId), 0, 1, sizeof wp, wp);
    RecordPacket(0, "SetDataOnSimObject (Waypoint)");
}

}  // namespace korivx
