// The combat cycle: the simulator's object list, the combat records, friends,
// reloads, threats and the detection of other combat add-ons.
#include <cmath>
#include <cstring>
#include <strings.h>

#include "combat/program/combat.h"
#include "combat/program/helpers.h"
#include "combat/program/services.h"
#include "combat/program/tables.h"
#include "platform/sim/world.h"

namespace korivx {

namespace {

// Keeps the combat records in step with the simulator's object list and runs the slow combat pass
// over them. CombatCycle does light work on each call; one unpaused call in 129 prunes and adds
// records, fights, reloads, and asks for a new list. The answers come back through AiListIntake
// and ObjectUpdate, which write positions into the shared tables by object id. Removing a record
// slides the later ones down, so an index into the records holds only until the next removal.
const uint8_t BurstDelayBySkill[10] = {0, 80, 70, 60, 50, 40, 30, 20, 10, 120};

// Difficulty sets the lowest skill (3, 5 or 6 for settings 2, 3 and 4, otherwise 1) and the roll
// adds the spread. Up to 8 a higher skill means a shorter burst delay, while skill 9 has the
// longest, 120.
int DrawSkill() {
    int low = 1;
    switch (KorivOptions().difficulty) {
    case 2: low = 3; break;
    case 3: low = 5; break;
    case 4: low = 6; break;
    default: low = 1; break;
    }
    int skill = low + Roll(4);
    // The clamp keeps the skill a valid index into BurstDelayBySkill and never lets it pick entry
    // 0.
    if (skill < 1) skill = 1;
    if (skill > 9) skill = 9;
    return skill;
}


void AskForAiList() {
    // SimConnect takes the radius in metres, so this reaches 200 km around the user.
    sim::RequestDataOnSimObjectType(SimHandle(), RequestAiList, DefineAiList, 200000, sim::ObjectKind::All);
    RecordPacket(0, "RequestDataOnSimObjectType (All AI)");
}

int MissionNumber() {
    double v = 0;
    int i = 0;
    char text[256];
    // The integer form is the one used; it starts at 0, so a read that stores nothing counts as no
    // mission.
    GetLVar("(L:SKYHOLLOW_MISSION,number)", &v, &i, text);
    return i;
}

}  // namespace

// The ground flag means nothing until a user state has arrived, so that test comes first and the
// answer is 0 until then.
int UserAirborne() { return UserStateReceived() && UserValue("SIM ON GROUND") == 0.0; }

void CombatCycle() {
    if (!Cycle.Started) {
        Cycle.Started = 1;
        OpenLogFile();
        DefineAiData();
        LoadWeapons();
        LoadVehicles();
        // This first mark starts the chain of list requests; later ones are set by AiListIntake.
        Cycle.ListPending = 1;
    }
    Cycle.MissionNumber = MissionNumber();
    SpawnNextEffect();
    RunEffectTimers();
    ApplyGunSwitch();
    if (Cycle.FlareWindow > 0) --Cycle.FlareWindow;
    // Effects, their timers and the gun switch above still run while paused, but the call count
    // and the shoot-downs below stand still.
    if (Cycle.SimPaused) return;
    // Counting from 0, the 129th call passes 128 and resets the count.
    if (++Cycle.Calls > 128) {
        Cycle.Calls = 0;
        // The request is made after this block, so the fourth request falls in the fourth pass and
        // the fighting can start in the fifth at the earliest.
        if (AiObjectList.Count > 0 && Cycle.ListRequests > 3) {
            if (Cycle.PreloadState == 0) ModelPreload();
            VanishedSweep();
            // New records must exist before CheckFriends, because the friendly zone is marked just
            // once, among the records present at that moment.
            SyncCombatObjects();
            CheckFriends();
            // A truce stops targeting, firing and threat updates while the user slews; purging,
            // sweeping and reloading go on.
            const bool truce = UserValue("IS SLEW ACTIVE") != 0.0 && KorivOptions().slewTruce >= 2;
            if (!truce) {
                ChooseTargets();
                FireAtAiTargets();
                FireAtUser();
                UpdateThreats();
            }
            PurgeProjectiles();
            SweepEffects();
            ReloadCycle();
        }
        if (Cycle.ListPending) {
            // One request is outstanding at a time. AiListIntake sets the mark again when an
            // answer with objects arrives.
            Cycle.ListPending = 0;
            AskForAiList();
            // Detection reads the entries of the earlier lists and finishes before the first
            // fighting pass.
            if (++Cycle.ListRequests == 3) DetectEnvironment();
        }
    }
    // Shoot-downs move on with each unpaused call, not once per pass. ShootDown leaves the records
    // where they are, so the walk by index holds.
    for (int i = 0; i < CombatObjects.Count; ++i)
        if (CombatObjects.Entries[i].ShootDown != 0) ShootDown(i);
}

void AiListIntake(const AiObject* entry, int entryNumber, int total) {
    if (!entry || total <= 0) return;  // no objects: the list is not asked for again
    Cycle.ListPending = 1;
    // The total is capped, so 3000 reported objects give a count of 2048 and entries from 2048 on
    // are dropped below. Until the whole answer is in, slots under the count can still hold the
    // previous list.
    AiObjectList.Count = total < AiObjectMax ? total : AiObjectMax;
    ++AiObjectList.Generation;
    if (entryNumber < 0 || entryNumber >= AiObjectMax) return;
    AiObject& slot = AiObjectList.Entries[entryNumber];
    if (entry->ObjectId <= 1) {
        // Ids 0 and 1 are kept out. Clearing Filled makes the loops over the list pass over
        // whatever an earlier answer left in the slot.
        slot.Filled = 0;
        return;
    }
    slot = *entry;
    slot.Filled = 1;
    // An existing record just takes the new position; an object without one gets its record from
    // SyncCombatObjects in a later pass.
    const int r = FindCombatObject(entry->ObjectId);
    if (r >= 0) {
        CombatObject& c = CombatObjects.Entries[r];
        c.Latitude = entry->Latitude;
        c.Longitude = entry->Longitude;
        c.Altitude = entry->Altitude;
        c.AltAboveGround = entry->AltAboveGround;
        c.Heading = entry->Heading;
        c.Speed = entry->Speed;
    }
}

// One answer can feed the AI list, the combat record, the projectile the object is and the
// projectiles aimed at it. An answer from the ground or with a zero coordinate changes none of
// them.
void ObjectUpdate(const ObjectData& d) {
    if (d.OnGround != 0 || d.Latitude == 0.0 || d.Longitude == 0.0) return;
    // CombatCycle counts this down on each call, paused ones included, so 384 lasts just under
    // three passes.
    if (std::strstr(d.Title, "VRS_AI_Flare")) Cycle.FlareWindow = 384;
    const int ai = FindAiObject(d.ObjectId);
    if (ai >= 0) {
        AiObject& a = AiObjectList.Entries[ai];
        a.Altitude = d.Altitude;
        a.Latitude = d.Latitude;
        a.Longitude = d.Longitude;
        a.Heading = d.Heading;
        a.Speed = d.Speed;
        a.AltAboveGround = d.AltAboveGround;
        a.VerticalSpeed = d.VerticalSpeed;
        a.Pitch = d.Pitch;
    }
    const int r = FindCombatObject(d.ObjectId);
    if (r >= 0) {
        CombatObject& c = CombatObjects.Entries[r];
        c.Latitude = d.Latitude;
        c.Longitude = d.Longitude;
        c.Altitude = d.Altitude;
        c.AltAboveGround = d.AltAboveGround;
        c.Heading = d.Heading;
        c.Speed = d.Speed;
    }
    // The loop runs to the end because several projectiles can share one target.
    for (int i = 0; i < TrackTable.Count; ++i) {
        Track& t = TrackTable.Entries[i];
        if (t.Gone) continue;
        TrackPosition p{d.Latitude, d.Longitude, d.Altitude, d.Heading, d.Speed, d.VerticalSpeed, d.AltAboveGround};
        // An id of 0 means the simulator has not yet named the projectile, so it must not match.
        if (t.ObjectId == d.ObjectId && t.ObjectId != 0) {
            // The old position is saved before From is overwritten, so both points are in place
            // when NoteProjectileUpdate is called.
            t.Prev[0] = t.From.Latitude;
            t.Prev[1] = t.From.Longitude;
            t.Prev[2] = t.From.Altitude;
            t.From = p;
            NoteProjectileUpdate(i);
            // Projectiles are followed one answer at a time.
            sim::RequestDataOnSimObject(SimHandle(), RequestObject, DefineObject, static_cast<uint32_t>(d.ObjectId),
                                        sim::Period::Once);
            if (KorivOptions().logSimConnect == 2) RecordPacket(0, "RequestDataOnSimObject (AI Object - once)");
        }
        if (t.Target == d.ObjectId) {
            t.To = p;
            t.TargetDataReady = 1;
        }
    }
}

void ObjectRemoved(int objectId) {
    const int t = FindTrackObject(objectId);
    if (t >= 0) TrackTable.Entries[t].Gone = 1;
    const int e = FindEffectObject(objectId);
    if (e >= 0) EffectTable.Entries[e].Ended = 1;
    const int r = FindCombatObject(objectId);
    if (r >= 0) {
        // Registering reads the record by index, so it must come before the removal, which slides
        // other records over it.
        RegisterRemovedTarget(r);
        RemoveCombatObject(objectId);
    }
}

// The request number alone tells the kind of object: 50003 is looked up among the projectiles,
// 9990 is the control object, and 10012 is looked up among the effects. The number ranges must
// therefore stay apart.
void AssignedObjectId(int requestId, int objectId) {
    if (requestId >= ProjectileRequestBase) {
        const int t = FindTrackRequest(requestId);
        if (t >= 0 && !TrackTable.Entries[t].Gone)
            TrackTable.Entries[t].ObjectId = objectId;
        else {  // it aged out before the simulator made it
            sim::AIRemoveObject(SimHandle(), static_cast<uint32_t>(objectId), 0);
            RecordPacket(0, "Projectile Ended");
        }
        return;
    }
    if (requestId == ControlObjectRequest) {
        Cycle.ControlObjectId = objectId;
        return;
    }
    const int e = FindEffectNumber(requestId);
    if (e >= 0) {
        EffectTable.Entries[e].ObjectId = objectId;
        // Alive from the moment the simulator knows it, so the effect lasts
        // its duration and the timer ends it.
        EffectTable.Entries[e].Alive = 1;
    } else if (requestId >= EffectNumberBase) {
        // Its row is gone (all effects removed while it was being made).
        RemoveObject(objectId, "Effect Object Removed", 1);
    }
}

// Returns the new record's index, or -1 when the table is full, the index is out of range, the
// object is 101 or more away or its title is foreign. Duplicates are not checked here;
// SyncCombatObjects does that before calling.
int AddCombatObject(int aiIndex, int vehicle, double userLat, double userLon, int mode) {
    if (CombatObjects.Count >= CombatObjectMax || aiIndex < 0 || aiIndex >= AiObjectMax) return -1;
    const AiObject& a = AiObjectList.Entries[aiIndex];
    double bearing = 0;
    const double nm = GreatCircle(&bearing, a.Latitude, a.Longitude, userLat, userLon);
    if (nm >= 101.0 || IsForeignTitle(a.Title)) return -1;
    const int index = CombatObjects.Count++;
    CombatObject& c = CombatObjects.Entries[index];
    c = CombatObject{};
    c.VehicleIndex = vehicle;
    c.ObjectId = a.ObjectId;
    c.Skill = DrawSkill();
    c.Latitude = a.Latitude;
    c.Longitude = a.Longitude;
    c.Altitude = a.Altitude;
    c.AltAboveGround = a.AltAboveGround;
    c.Heading = a.Heading;
    c.Speed = a.Speed;
    c.FixedChance = vehicle >= 0 && vehicle < VehicleTable.Count ? VehicleTable.Entries[vehicle].FixedChance : 0;
    c.BurstDelay = BurstDelayBySkill[c.Skill];
    // The range and bearing from the user: the great circle above, taken
    // magnetic (as RangeBearing does from the same circle).
    c.Distance = static_cast<int>(nm);
    // fmod keeps the sign of its first argument, hence the correction below: a bearing of 5 with a
    // variation of 12 gives -7, then 353.
    c.Bearing = std::fmod(bearing - MagVar(), 360.0);
    if (c.Bearing < 0) c.Bearing += 360;
    LastMagneticBearing = c.Bearing;
    c.TitleClass = TitleClass(a.Title);
    c.Mode = mode;
    if (vehicle >= 0 && vehicle < VehicleTable.Count) {
        for (int s = 0; s < WeaponSlots; ++s) {
            const char* name = VehicleTable.Entries[vehicle].Weapons[s];
            if (!name[0]) continue;
            const int w = VehicleWeaponIndex(vehicle, s);
            // An unknown weapon leaves its slot at zero rounds and reloads, and the other slots
            // are still loaded.
            if (w < 0) {
                LogMessage(Format("Warning: Loading object %d unable to find weapon '%s'", a.ObjectId, name));
                continue;
            }
            c.Slots[s].Rounds = WeaponTable.Entries[w].Rounds;
            // The mask keeps the low byte, so 255 stays 255 and 256 becomes 0. ReloadCycle masks
            // the same way.
            c.Slots[s].Reloads = WeaponTable.Entries[w].Reloads & 0xFF;
        }
    }
    // The new object may be the damaged model of a target removed earlier, so it is compared once
    // its class and position are set.
    ReportTargetDamage(index);
    return index;
}

// Kept records slide down in order over the removed ones. Generation moves on only if something
// was removed, so an unknown id changes nothing.
void RemoveCombatObject(int objectId) {
    int kept = 0;
    for (int i = 0; i < CombatObjects.Count; ++i) {
        if (CombatObjects.Entries[i].ObjectId == objectId) continue;
        if (kept != i) CombatObjects.Entries[kept] = CombatObjects.Entries[i];
        ++kept;
    }
    if (kept != CombatObjects.Count) ++CombatObjects.Generation;
    CombatObjects.Count = kept;
}

void SyncCombatObjects() {
    const double userLat = UserValue("PLANE LATITUDE"), userLon = UserValue("PLANE LONGITUDE");
    for (int i = 0; i < AiObjectList.Count && i < AiObjectMax; ++i) {
        const AiObject& a = AiObjectList.Entries[i];
        if (!a.Filled || a.ObjectId < 1 || FindAnyCombatRecord(a.ObjectId) >= 0) continue;
        if (CombatObjects.Count >= CombatObjectMax) break;
        const int v = FindVehicle(a.Title);
        // An unknown title still gets a record, with mode 0. Armed depends on the first weapon
        // name alone.
        const int mode = v < 0 ? 0 : (VehicleTable.Entries[v].Weapons[0][0] == '\0' ? 1 : 2);
        AddCombatObject(i, v, userLat, userLon, mode);
    }
}

void VanishedSweep() {
    if (KorivOptions().csWeapon == 2) {
        for (int i = 0; i < CombatObjects.Count; ++i) {
            const CombatObject& c = CombatObjects.Entries[i];
            const int ai = FindAiObject(c.ObjectId);
            if (c.Mode == 2 && ai >= 0 && std::strcmp(AiObjectList.Entries[ai].Category, "Airplane") == 0)
                BatteryOn(c.ObjectId);
        }
    }
    // The index advances only past a record that stays, since a removal brings the next record
    // into the same position.
    for (int i = 0; i < CombatObjects.Count;) {
        const int id = CombatObjects.Entries[i].ObjectId;
        if (FindAiObject(id) >= 0) {
            ++i;
            continue;
        }
        RegisterRemovedTarget(i);
        RemoveCombatObject(id);
    }
}

void CheckFriends() {
    const int radius = KorivOptions().friendlyIp;
    // The zone is centred where the user is at the first check made in the air and is not moved
    // afterwards.
    if (!Cycle.FriendZoneSet && radius > 0 && UserAirborne()) {
        Cycle.FriendZoneSet = 1;
        Cycle.FriendLat = UserValue("PLANE LATITUDE");
        Cycle.FriendLon = UserValue("PLANE LONGITUDE");
    }
    if (Cycle.FriendZoneSet && !Cycle.FriendZoneMarked) {
        Cycle.FriendZoneMarked = 1;
        for (int i = 0; i < CombatObjects.Count; ++i) {
            CombatObject& c = CombatObjects.Entries[i];
            if (GreatCircle(nullptr, c.Latitude, c.Longitude, Cycle.FriendLat, Cycle.FriendLon) <= radius)
                c.Friendly = 1;
        }
    }
    // The fifth check is the first to load the friends, then the tenth, and so on.
    if (++Cycle.FriendChecks % 5 == 0) LoadFriends();
}

void ReloadCycle() {
    for (int i = 0; i < CombatObjects.Count; ++i) {
        CombatObject& c = CombatObjects.Entries[i];
        if (c.VehicleIndex < 0 || c.VehicleIndex >= VehicleTable.Count) continue;
        for (int s = 0; s < WeaponSlots; ++s) {
            const int w = VehicleWeaponIndex(c.VehicleIndex, s);
            if (w < 0) continue;
            const Weapon& weapon = WeaponTable.Entries[w];
            WeaponSlot& slot = c.Slots[s];
            // A slot being reloaded does nothing else in this pass, and its full load arrives when
            // the countdown reaches 0.
            if (slot.ReloadCountdown > 0) {
                if (--slot.ReloadCountdown == 0) slot.Rounds = weapon.Rounds;
                continue;
            }
            // A slot without reloads is resupplied after its time, whether or
            // not its last load is spent.
            if (slot.Reloads > 0) continue;
            // A resupply setting of 2 starts the count at 120, and the slot is resupplied when it
            // reaches 1, 119 passes later. A setting of 0 starts at 1 and resupplies on the next
            // pass.
            if (slot.ResupplyCountdown == 0) {
                slot.ResupplyCountdown = KorivOptions().resupply * 60;
                if (slot.ResupplyCountdown <= 0) slot.ResupplyCountdown = 1;
                continue;
            }
            if (--slot.ResupplyCountdown <= 1) {
                slot.ResupplyCountdown = 0;
                slot.Reloads = weapon.Reloads & 0xFF;
                // The rounds come through the reload branch above, which needs a countdown over 0;
                // with 0 the load would not be refilled.
                slot.ReloadCountdown = weapon.ReloadTime > 0 ? weapon.ReloadTime : 1;
            }
        }
    }
}

// Adds airborne, known, unfriendly airplanes within 40 of the user, then drops threats whose
// object has left the list. Distance counts only on entry, so a threat that flies farther away
// stays.
void UpdateThreats() {
    const double userLat = UserValue("PLANE LATITUDE"), userLon = UserValue("PLANE LONGITUDE");
    for (int i = 0; i < AiObjectList.Count && i < AiObjectMax; ++i) {
        const AiObject& a = AiObjectList.Entries[i];
        if (!a.Filled || std::strcmp(a.Category, "Airplane") != 0 || a.OnGround) continue;
        if (FindVehicle(a.Title) < 0 || FindThreat(a.ObjectId) >= 0) continue;
        const int r = FindCombatObject(a.ObjectId);
        if (r < 0 || CombatObjects.Entries[r].Friendly) continue;
        if (GreatCircle(nullptr, a.Latitude, a.Longitude, userLat, userLon) > 40.0) continue;
        if (ThreatTable.Count >= ThreatMax) {
            LogMessage("==> ThreatMax Reached! (B)");
            // A full table ends the adding, but the pruning below still runs and can free room for
            // the next pass.
            break;
        }
        Threat& t = ThreatTable.Entries[ThreatTable.Count++];
        t.ObjectId = a.ObjectId;
        t.State = 0;
        BoundedCopy(t.Title, sizeof t.Title, a.Title);
    }
    int kept = 0;
    for (int i = 0; i < ThreatTable.Count; ++i) {
        if (FindAiObject(ThreatTable.Entries[i].ObjectId) < 0) continue;
        if (kept != i) ThreatTable.Entries[kept] = ThreatTable.Entries[i];
        ++kept;
    }
    ThreatTable.Count = kept;
}

void DetectEnvironment() {
    kvx::CombatOptions& o = KorivOptions();
    // The variable is read only while the option is 0; a matching title in the list below can
    // still set it.
    if (o.tacPack == 0) {
        double v = 0;
        int n = 0;
        char text[256];
        GetLVar("(L:VRSTP TACPACK PRESENT,number)", &v, &n, text);
        if (v > 0) o.tacPack = 2;
    }
    for (int i = 0; i < AiObjectList.Count && i < AiObjectMax; ++i) {
        const AiObject& a = AiObjectList.Entries[i];
        if (!a.Filled) continue;
        // The tests form a chain, so a title with a class is not tested for the prefixes.
        if (TitleClass(a.Title) != 0)
            o.fsxAtWar = 2;
        else if (TitleHasPrefix(a.Title, "CSW_"))
            o.csWeapon = 2;
        else if (TitleHasPrefix(a.Title, "VRS_"))
            o.tacPack = 2;
    }
}

}  // namespace korivx
