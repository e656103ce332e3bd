// Target choice, firing with its hit chance, bursts and the projectiles
// flown as simulator objects.
#include <cmath>
#include <cstring>

#include "combat/program/combat.h"
#include "combat/program/helpers.h"
#include "combat/program/services.h"

namespace korivx {

namespace {

// Picks a target for each combat record, fires its first weapon slot and flies the resulting
// projectiles. ChooseTargets leaves its choice in CombatObject::Target (-1 the user, 0 none, above
// 0 an AI object id), which FireAtUser and FireAtAiTargets read and pass to Engage. Engage either
// settles the shot at once by a roll or queues a Track through AddProjectile, and
// UpdateProjectiles later launches that track, steers it and decides hit or miss. Finished tracks
// are only marked Gone and keep their place until PurgeProjectiles closes the gaps, so indices and
// references stay good during a pass.
constexpr double KnotsToMs = 0.514444;
// Heights are in feet and ground distances in metres throughout, so a height difference is divided
// by this before it meets a distance.
constexpr double FeetPerMetre = 3.28084;

// Null means no valid vehicle or no weapon in the slot. In the first case *index is not written,
// so callers start it at -1.
const Weapon* SlotWeapon(const CombatObject& c, int slot, int* index = nullptr) {
    if (c.VehicleIndex < 0 || c.VehicleIndex >= VehicleTable.Count) return nullptr;
    const int w = VehicleWeaponIndex(c.VehicleIndex, slot);
    if (index) *index = w;
    return w >= 0 ? &WeaponTable.Entries[w] : nullptr;
}

const char* VehicleName(const CombatObject& c) {
    return c.VehicleIndex >= 0 && c.VehicleIndex < VehicleTable.Count ? VehicleTable.Entries[c.VehicleIndex].Name
                                                                       : "";
}

bool IsKind(const Weapon& w, const char* kind) { return std::strcmp(w.Kind, kind) == 0; }

// What a shooter knows of its target.
struct TargetView {
    // Same coding as CombatObject::Target and Track::Target, so the value can be passed on to
    // AddProjectile and ApplyHit as it is.
    int Id;              // -1 the user aircraft
    // Alt and Agl are in feet, Speed in knots, VerticalSpeed in feet per minute and WingSpan in
    // feet; Launch and UpdateProjectiles convert on that basis.
    double Lat, Lon, Alt, Agl, Heading, Speed, VerticalSpeed, Bank, WingSpan;
    // Lights counts the lamps that are on, 0 to 5 for the user; the hit chance only asks whether
    // it is zero.
    int OnGround, Lights;
};

TargetView UserView() {
    TargetView t{};
    t.Id = -1;
    t.Lat = UserValue("PLANE LATITUDE");
    t.Lon = UserValue("PLANE LONGITUDE");
    t.Alt = UserValue("PLANE ALTITUDE");
    t.Agl = UserValue("PLANE ALT ABOVE GROUND");
    t.Heading = UserValue("PLANE HEADING DEGREES TRUE");
    t.Speed = UserValue("GROUND VELOCITY");
    t.VerticalSpeed = UserValue("VERTICAL SPEED");
    t.Bank = UserValue("PLANE BANK DEGREES");
    t.WingSpan = UserValue("WING SPAN");
    t.OnGround = UserValue("SIM ON GROUND") != 0.0;
    const char* lights[] = {"LIGHT NAV", "LIGHT BEACON", "LIGHT STROBE", "LIGHT TAXI", "LIGHT LANDING"};
    for (const char* l : lights) t.Lights += UserValue(l) != 0.0;
    return t;
}

// Bank is not filled and stays 0, so HitChanceFormula takes nothing off for the bank of an AI
// target.
TargetView AiView(const AiObject& a) {
    TargetView t{};
    t.Id = a.ObjectId;
    t.Lat = a.Latitude;
    t.Lon = a.Longitude;
    t.Alt = a.Altitude;
    t.Agl = a.AltAboveGround;
    t.Heading = a.Heading;
    t.Speed = a.Speed;
    t.VerticalSpeed = a.VerticalSpeed;
    t.WingSpan = a.WingSpan;
    t.OnGround = a.OnGround;
    t.Lights = a.Nav + a.Beacon + a.Strobe + a.Taxi + a.Landing;
    return t;
}

// The value 3 is the one that HitChanceFormula and Launch treat as night.
int TimeOfDay() {
    double v = 0;
    // E: variables come from the user block the simulator fills.
    v = UserValue("TIME OF DAY");
    return static_cast<int>(v);
}

// Steps with Update set show the previous position of the missile in OtherLat, OtherLon and
// OtherAlt, the others the target's position, hence the two line formats.
void LogTrackLines() {
    for (int i = 0; i < MissileLog.Count; ++i) {
        const MissileStep& s = MissileLog.Steps[i];
        if (s.Update)
            LogMessage(Format("Time=%d UPDATE Pos=(%f,%f,%d) Prev=(%f,%f,%d) spd=%d hdg=%d pch=%d", s.Time, s.Lat,
                              s.Lon, s.Alt, s.OtherLat, s.OtherLon, s.OtherAlt, s.Speed, s.Heading, s.Pitch));
        else
            LogMessage(Format("Time=%d Pos=(%f,%f,%d) target=(%f,%f,%d) spd=%d hdg=%d pch=%d dist=%d altdif=%d",
                              s.Time, s.Lat, s.Lon, s.Alt, s.OtherLat, s.OtherLon, s.OtherAlt, s.Speed, s.Heading,
                              s.Pitch, s.Distance, s.AltDiff));
    }
}

void NoteStep(const Track& t, const TargetView& target, int distance, int altDiff) {
    // A full log drops later steps and keeps the early ones. AddProjectile empties it when the
    // next missile is queued.
    if (MissileLog.Count >= MissileLogMax) return;
    MissileStep& s = MissileLog.Steps[MissileLog.Count++];
    s = MissileStep{};
    s.Time = t.Age;
    s.Lat = t.From.Latitude;
    s.Lon = t.From.Longitude;
    s.Alt = static_cast<int>(t.From.Altitude);
    s.OtherLat = target.Lat;
    s.OtherLon = target.Lon;
    s.OtherAlt = static_cast<int>(target.Alt);
    s.Speed = static_cast<int>(t.From.Speed);
    s.Heading = static_cast<int>(t.From.Heading);
    s.Pitch = static_cast<int>(t.Pitch);
    s.Distance = distance;
    s.AltDiff = altDiff;
}

// Ticks a projectile may fly: guns 640, missiles 1280, rockets and
// anything else 1920.
int AgeLimit(const Weapon& w) {
    if (IsKind(w, "GUN")) return 640;
    if (IsKind(w, "MISSILE")) return 1280;
    return 1920;
}

}  // namespace

// Adds a position report to the same log that NoteStep fills, so both kinds of step stand in the
// order they happened. Tracks of other weapons are ignored.
void NoteProjectileUpdate(int track) {
    if (track < 0 || track >= TrackTable.Count) return;
    const Track& t = TrackTable.Entries[track];
    if (t.WeaponIndex < 0 || t.WeaponIndex >= WeaponTable.Count ||
        !IsKind(WeaponTable.Entries[t.WeaponIndex], "MISSILE") || MissileLog.Count >= MissileLogMax)
        return;
    MissileStep& s = MissileLog.Steps[MissileLog.Count++];
    s = MissileStep{};
    s.Time = t.Age;
    s.Update = 1;
    s.Lat = t.From.Latitude;
    s.Lon = t.From.Longitude;
    s.Alt = static_cast<int>(t.From.Altitude);
    s.OtherLat = t.Prev[0];
    s.OtherLon = t.Prev[1];
    s.OtherAlt = static_cast<int>(t.Prev[2]);
    s.Speed = static_cast<int>(t.From.Speed);
    s.Heading = static_cast<int>(t.From.Heading);
    s.Pitch = static_cast<int>(t.Pitch);
}

namespace {

// Marks the entry but leaves it in the table with its data, which is why callers may still read
// From, WeaponIndex and Target afterwards. Without an object id there is nothing to remove in the
// simulator and only the marks are set.
void RemoveTrack(Track& t, const char* label) {
    if (t.ObjectId) {
        sim::AIRemoveObject(SimHandle(), static_cast<uint32_t>(t.ObjectId), 0);
        RecordPacket(0, label);
    }
    t.Gone = 1;
    t.Resolved = 1;
}

// False means that an AI target has left the list; *out is then untouched. The user can always be
// viewed.
bool TargetViewOf(const Track& t, TargetView* out) {
    if (t.Target == -1) {
        *out = UserView();
        return true;
    }
    const int ai = FindAiObject(t.Target);
    if (ai < 0) return false;
    // The list entry: refreshed by the list and by every answer on the
    // object, so never older than the answer the launch waited for.
    *out = AiView(AiObjectList.Entries[ai]);
    return true;
}

// The shot of one record at one target: the steps shared by fire at the
// user and fire at AI objects. ai: the shooter's own entry when the caller
// has found it, else -1.
void Engage(int index, const TargetView& target, int ai = -1) {
    CombatObject& c = CombatObjects.Entries[index];
    if (ai < 0) ai = FindAiObject(c.ObjectId);
    if (ai < 0) return;
    const AiObject& self = AiObjectList.Entries[ai];
    const kvx::CombatOptions& o = KorivOptions();
    // With this option on, a ground vehicle needs its engine running and an airplane its battery
    // on before it may shoot. Other categories pass.
    if (o.csWeapon != 0) {
        if (std::strcmp(self.Category, "GroundVehicle") == 0 && !self.Combustion) return;
        if (std::strcmp(self.Category, "Airplane") == 0 && !self.Battery) return;
    }
    int wi = -1;
    const Weapon* w = SlotWeapon(c, 0, &wi);
    if (!w) return;
    WeaponSlot& slot = c.Slots[0];
    if (slot.Rounds <= 0) {
        // The countdown must be zero before another reload is taken, or each call during the wait
        // would use one up. It starts at 1 or more, so it can be told from no reload running: with
        // 2 reloads and a ReloadTime of 0, 1 reload is left and the countdown is 1.
        if (slot.Reloads > 0 && slot.ReloadCountdown == 0) {
            --slot.Reloads;
            slot.ReloadCountdown = w->ReloadTime > 0 ? w->ReloadTime : 1;
        }
        return;
    }
    bool aimed = false;
    const bool gun = IsKind(*w, "GUN");
    if (gun) {
        aimed = w->Class == 1 || w->Class == 3;
        if (w->Class == 2 || w->Class == 3) {
            // With Pacing 4, three calls return and the fourth goes on. This comes before the arc
            // and range tests, so a shot refused further down has still used up its wait.
            if (++c.Pacing < w->Pacing) return;
            c.Pacing = 0;
        }
    }
    // One great circle gives the distance and the shooter's course to the
    // target (CourseTo takes the same one, from the target's end).
    double courseToTarget = 0;
    const double dNm = GreatCircle(&courseToTarget, target.Lat, target.Lon, c.Latitude, c.Longitude);
    // Arc is the full width of the field of fire, so 90 allows 45 degrees to either side of the
    // heading. Values outside 1 to 359, such as 0 or 360, mean no limit.
    if (w->Arc >= 1 && w->Arc <= 359 && HeadingDiff(courseToTarget, c.Heading) > w->Arc / 2.0) return;
    if (!WeaponHasLetter(wi, 'A')) return;
    // The zone is centred where the user was when a shooter first got this far with the user
    // airborne, and it does not move here afterwards. friendlyIp is its radius in nautical miles,
    // as GreatCircle returns them; zero or less turns the protection off.
    if (target.Id == -1 && o.friendlyIp > 0) {
        if (!Cycle.FriendZoneSet && UserAirborne()) {
            Cycle.FriendZoneSet = 1;
            Cycle.FriendLat = target.Lat;
            Cycle.FriendLon = target.Lon;
        }
        // Once set, the zone shields the user on the ground as well.
        if (Cycle.FriendZoneSet &&
            GreatCircle(nullptr, target.Lat, target.Lon, Cycle.FriendLat, Cycle.FriendLon) <= o.friendlyIp)
            return;
    }
    // The divisor is nautical miles per metre, so 2 nm become 3704 m. From here on distances are
    // in metres, like the weapon's Range.
    const double d = dNm / 0.0005399568034557236;
    const bool missile = IsKind(*w, "MISSILE");
    if (missile && w->Class == 1 && target.Agl < 500) return;
    // A target lower than 100 feet above ground can only be shot at from within 900 m.
    if (target.Agl < 100 && d > 900) return;
    // Both height limits are exclusive and measured above ground here. HitChanceFormula relies on
    // this test: its range and ceiling factors use absolute values and would rise again beyond the
    // limits.
    if (!(d < w->Range && target.Agl > w->MinHeight && target.Agl < w->MaxHeight)) return;
    const int lights = target.Lights;
    if (missile) {
        // One missile flies at a time, whoever fired it, counting one that is queued but not yet
        // launched. The shared MissileLog depends on this, since it holds the steps of a single
        // flight.
        if (ProjectilesInFlight() > 0) {
            for (int i = 0; i < TrackTable.Count; ++i) {
                const Track& t = TrackTable.Entries[i];
                if (!t.Gone && t.WeaponIndex >= 0 && IsKind(WeaponTable.Entries[t.WeaponIndex], "MISSILE")) return;
            }
        }
        // The round is taken only after the track was accepted, so a full table costs the shooter
        // no missile.
        if (!AddProjectile(index, wi, target.Id)) return;
        --slot.Rounds;
        c.BurstRounds = 0;
        c.BurstTicks = 0;
        c.LastResult = 2;
        c.Fired = 1;
        LogMessage(Format("%s (object %d) fired IR missile %s at user", VehicleName(c), c.ObjectId, w->Name));
        return;
    }
    // A gun of class 1 or 3 is aimed, any other gun fires a barrage. Barrage fire is limited by
    // visibility and skips the BurstDelay and Hold waits below.
    const bool barrage = gun && !aimed;
    HitChanceInputs in{};
    in.Range = w->Range;
    in.Ceiling = w->MaxHeight;
    in.Distance = d;
    in.Height = target.Agl;
    in.Speed = target.Speed;
    const double bearingFromShooter = courseToTarget;
    // Near 0 the target flies straight away from the shooter, near 180 straight at it, and at 90
    // it crosses.
    in.AngleDiff = HeadingDiff(target.Heading, bearingFromShooter);
    in.Lights = lights;
    in.TimeOfDay = TimeOfDay();
    in.Bank = target.Bank;
    in.Accuracy = w->Accuracy;
    if (barrage) {
        const double visibility = UserValue("AMBIENT VISIBILITY");
        if (visibility > 0 && d > visibility) return;
    }
    // Every shot is rated on its own target, whatever the weapon.
    const double base = c.FixedChance ? c.Skill * 100.0 : HitChanceFormula(in);
    if (!barrage) {
        if (!c.FixedChance) {
            // The delay runs down by one per call and is cut short as the target closes in: to 5
            // within 1000 m, 10 within 2000 m and 20 within 3000 m. A delay of 40 at 1500 m drops
            // to 39 and then to 10.
            if (c.BurstDelay > 0) --c.BurstDelay;
            if (d < 1000 && c.BurstDelay > 5)
                c.BurstDelay = 5;
            else if (d < 2000 && c.BurstDelay > 10)
                c.BurstDelay = 10;
            else if (d < 3000 && c.BurstDelay > 20)
                c.BurstDelay = 20;
        }
        // Guns never stop here, since an unaimed gun is a barrage and does not enter this block.
        // Other weapons wait until BurstDelay has fallen below Pacing: with Pacing 10 a delay of
        // 10 holds the shot and 9 lets it go.
        if (!aimed && w->Pacing > 0 && c.BurstDelay / w->Pacing >= 1) return;
        if (c.Hold > 0) {
            --c.Hold;
            return;
        }
    }
    // Skill scales the rated chance in tenths: a base of 40 with skill 5 gives 20.
    int chance = static_cast<int>(std::lround(base * c.Skill / 10.0));
    if (chance > 100) chance = 100;
    // Poor shots are often held back. This stands before the round is taken, so holding fire costs
    // no ammunition.
    if (chance < 1) {
        if (Roll(100) < 70) return;
    } else if (chance < 4) {
        if (Roll(100) < 50) return;
    }
    --slot.Rounds;
    const int roll = Roll(100);
    // A projectile named "*" has no simulator object, so the roll decides the hit now. For the
    // others the roll has no effect, and the flight in UpdateProjectiles settles the outcome.
    if (std::strcmp(w->Projectile, "*") == 0) {
        if (chance > roll) {
            ApplyHit(index, wi, target.Id);
            c.LastResult = 2;
        } else {
            if (gun && w->Class == 2) FlakBurst(target.Id);
            c.LastResult = 1;
        }
    } else {
        AddProjectile(index, wi, target.Id);
        c.LastResult = 2;
    }
    // The shot just made counts as the first of the burst: Burst 4 leaves 3 to follow, Burst 0 or
    // 1 leaves none. UpdateProjectiles and RunBursts work these off.
    c.BurstRounds = w->Burst - 1 > 0 ? w->Burst - 1 : 0;
    c.BurstTicks = 0;
    c.Fired = 1;
    if (target.Id == -1)
        LogMessage(Format("%s (object %d) shooting %s at user (chance of hit=%d)", VehicleName(c), c.ObjectId, w->Name,
                          chance));
    else
        LogMessage(Format("%s (object %d) shooting %s at object %d (chance of hit=%d)", VehicleName(c), c.ObjectId,
                          w->Name, target.Id, chance));
    if (gun && std::strcmp(w->Projectile, "*") == 0 && !c.FixedChance)
        QueueEffect("DEZ_Muzzle_Flash", c.Latitude, c.Longitude, c.Altitude + 10, c.Heading, 0, 0, 3, 0);
}

// Compares whole names, case included, so a model that merely contains one of these words is not
// excluded.
bool ExcludedModel(const char* model) {
    const char* excluded[] = {"Bomb", "Effect", "Bullet", "DEZ", "AGM", "Rocket"};
    for (const char* e : excluded)
        if (std::strcmp(model, e) == 0) return true;
    return false;
}

}  // namespace

// Returns a percentage of at most 95, before the shooter's skill is applied. Example by day
// without lights: range 2000 and distance 500 give 75, a level target below 1000 feet keeps 75,
// speed 300 halves it to 37.5, an angle of 180 leaves that, and accuracy 50 adds 10, so 47.5.
double HitChanceFormula(const HitChanceInputs& in) {
    // Falls from 1 at the muzzle to 0 at full range. Without a range it is 0, which avoids the
    // division and leaves only the accuracy bonus.
    double m = in.Range > 0 ? std::fabs(1.0 - in.Distance / in.Range) : 0;
    const bool night = in.TimeOfDay == 3;
    if (night && in.Lights == 0)
        m /= 2;
    else if (!night && in.Lights > 0)
        m *= 2;
    double p = std::fabs(1.0 - std::fabs(in.Bank) / 720.0) * m * 100.0;
    // Above 1000 feet the chance also shrinks towards the ceiling: at 5000 of 10000 feet it is
    // halved. A ceiling of 0 skips the step and with it a division by zero.
    if (in.Height > 1000 && in.Ceiling != 0) {
        double f = std::fabs(1.0 - in.Height / in.Ceiling);
        if (night && in.Lights == 0) f /= 3;
        p *= f;
    }
    // Speed takes away up to 95 percent: at 300 knots half the chance is left, from 570 upwards a
    // twentieth.
    double q = in.Speed < 600 ? in.Speed / 600.0 : 0.95;
    if (q > 0.95) q = 0.95;
    p = (1 - q) * p;
    if (in.Speed > 29) {
        // Folds the angle so that approaching and receding count alike: 150 becomes 30, which
        // leaves two thirds. A pure crossing at 90 would give 0 and is held at a quarter.
        const double a = in.AngleDiff > 90 ? std::fabs(in.AngleDiff - 180) : in.AngleDiff;
        double u = std::fabs(1 - a / 90.0);
        if (u < 0.25) u = 0.25;
        p *= u;
    }
    if (in.Accuracy > 20) p += (in.Accuracy - 20) / 3.0;
    if (p > 95) p = 95;
    return p;
}

// Each record is either checked on the target it has or given a new one, not both, so after a drop
// it stays without a target until the next pass.
void ChooseTargets() {
    const TargetView user = UserView();
    const bool slewing = UserValue("IS SLEW ACTIVE") != 0.0;
    // The AI aircraft any record may choose, found once per pass; the list's
    // first place (the user) is never one.
    static int candidates[AiObjectMax];
    int candidateCount = 0;
    for (int k = 1; k < AiObjectList.Count && k < AiObjectMax; ++k) {
        const AiObject& a = AiObjectList.Entries[k];
        if (!a.Filled || a.OnGround || std::strcmp(a.Category, "Airplane") != 0) continue;
        const int r = FindCombatObject(a.ObjectId);
        // An aircraft already being shot down is no candidate. One without a combat record is
        // still accepted here.
        if (r >= 0 && CombatObjects.Entries[r].ShootDown != 0) continue;
        if (ExcludedModel(a.AtcModel) || IsForeignTitle(a.Title)) continue;
        candidates[candidateCount++] = k;
    }
    for (int i = 0; i < CombatObjects.Count; ++i) {
        CombatObject& c = CombatObjects.Entries[i];
        if (c.Removed) continue;
        int wi = -1;
        const Weapon* w = SlotWeapon(c, 0, &wi);
        if (c.Target != 0) {
            // Keep or drop the target it has.
            if (!w) continue;
            TargetView t{};
            // Ammunition is not tested here: a shooter that has run dry keeps its target, and
            // Engage gets called and can start the reload.
            bool keep = true;
            if (c.Target == -1) {
                t = user;
            } else {
                const int ai = FindAiObject(c.Target);
                if (ai < 0)
                    keep = false;
                else
                    t = AiView(AiObjectList.Entries[ai]);
            }
            if (keep) {
                // Uses the same height as the choice below, above ground for the user and altitude
                // for an AI object. Mixing them would drop targets over high ground right after
                // they were chosen.
                const double h = c.Target == -1 ? t.Agl : t.Alt;
                const double d = DistanceMetres(nullptr, c.Latitude, c.Longitude, t.Lat, t.Lon);
                if (t.OnGround || (IsKind(*w, "MISSILE") && w->Class == 1 && t.Agl < 500) || d > w->Range ||
                    h < w->MinHeight || h > w->MaxHeight)
                    keep = false;
            }
            if (!keep) c.Target = 0;
            continue;
        }
        // A friendly record drops the target it has but chooses none.
        if (c.Friendly) continue;
        const int selfAi = FindAiObject(c.ObjectId);
        if (selfAi < 0 || !w) continue;
        if (c.Slots[0].Rounds <= 0) {
            c.Target = 0;
            continue;
        }
        const AiObject& self = AiObjectList.Entries[selfAi];
        int best = -1;
        double bestD = 1e18;
        // This condition covers AI targets alone; the user is considered whatever the state is.
        if (Cycle.PreloadState < 2) {
            for (int n = 0; n < candidateCount; ++n) {
                const int k = candidates[n];
                const AiObject& a = AiObjectList.Entries[k];
                if (a.ObjectId == c.ObjectId) continue;
                if (IsKind(*w, "MISSILE") && w->Class == 1 && a.AltAboveGround < 500) continue;
                if (!(a.Altitude > w->MinHeight && a.Altitude < w->MaxHeight)) continue;
                const double d = DistanceMetres(nullptr, self.Latitude, self.Longitude, a.Latitude, a.Longitude);
                // Keeps the nearest so far; at equal distance the earlier list entry stays.
                if (d >= w->Range || d >= bestD) continue;
                best = k;
                bestD = d;
            }
        }
        const double userD = DistanceMetres(nullptr, self.Latitude, self.Longitude, user.Lat, user.Lon);
        // The user is taken only when strictly nearer than the best AI aircraft: with that one at
        // 1500 m, a user at 1200 m wins. A slewing user is passed over when slewTruce is set.
        if (UserStateReceived() && userD < w->Range && userD < bestD && user.Agl > w->MinHeight &&
            user.Agl < w->MaxHeight && (!slewing || KorivOptions().slewTruce == 0)) {
            c.Target = -1;
            LogMessage(Format("Object %d (%s) targetting the user aircraft with %s at range %d alt %d", c.ObjectId,
                              VehicleName(c), w->Name, static_cast<int>(userD), static_cast<int>(user.Agl)));
        } else if (best >= 0) {
            const AiObject& a = AiObjectList.Entries[best];
            c.Target = a.ObjectId;
            LogMessage(Format("Object %d (%s) targetting AI object %d (%s) with %s at range %d alt %d", c.ObjectId,
                              VehicleName(c), a.ObjectId, a.Title, w->Name, static_cast<int>(bestD),
                              static_cast<int>(a.Altitude)));
        }
    }
}

void FireAtUser() {
    if (!UserStateReceived()) return;
    const TargetView user = UserView();
    for (int i = 0; i < CombatObjects.Count; ++i) {
        const CombatObject& c = CombatObjects.Entries[i];
        if (c.Target != -1 || c.Removed || c.Friendly) continue;
        const int ai = FindAiObject(c.ObjectId);
        if (ai < 0 || !AiObjectList.Entries[ai].Filled) continue;
        // The shooter's list entry is already known, so it is handed over and Engage need not
        // search again.
        Engage(i, user, ai);
    }
}

void FireAtAiTargets() {
    for (int i = 0; i < CombatObjects.Count; ++i) {
        const CombatObject& c = CombatObjects.Entries[i];
        // Leaves out both 0, no target, and -1, the user, whom FireAtUser handles.
        if (c.Target <= 0 || c.Removed || c.Friendly) continue;
        if (FindCombatObject(c.Target) < 0) continue;
        const int ai = FindAiObject(c.Target);
        if (ai < 0) continue;
        // The ai found here belongs to the target and must not be passed as the third argument,
        // which is the shooter's entry. Engage looks that one up itself.
        Engage(i, AiView(AiObjectList.Entries[ai]));
    }
}

// Counts tracks of every weapon kind, including those queued but not launched yet.
int ProjectilesInFlight() {
    int n = 0;
    for (int i = 0; i < TrackTable.Count; ++i) n += !TrackTable.Entries[i].Gone;
    return n;
}

// Only queues the shot, with the shooter's present position as its start; the simulator object is
// requested later by Launch. Returns 1 when queued, and 0 for a bad index, a weapon without a
// projectile object or a full table.
int AddProjectile(int record, int weapon, int target) {
    if (record < 0 || record >= CombatObjects.Count || weapon < 0 || weapon >= WeaponTable.Count) return 0;
    if (std::strcmp(WeaponTable.Entries[weapon].Projectile, "*") == 0) return 0;
    if (TrackTable.Count >= TrackMax) {
        LogMessage("==> TrackMax Reached! (A)");
        return 0;
    }
    const CombatObject& c = CombatObjects.Entries[record];
    Track& t = TrackTable.Entries[TrackTable.Count++];
    t = Track{};
    t.WeaponIndex = weapon;
    t.Shooter = c.ObjectId;
    t.Target = target;
    t.From = {c.Latitude, c.Longitude, c.Altitude, c.Heading, c.Speed, 0, c.AltAboveGround};
    // Lifts the counter to the base of the projectile range on first use. After that each track
    // gets its own id, which goes with the creation request.
    if (TrackTable.NextRequestId < ProjectileRequestBase) TrackTable.NextRequestId = ProjectileRequestBase;
    t.RequestId = TrackTable.NextRequestId++;
    if (IsKind(WeaponTable.Entries[weapon], "MISSILE")) MissileLog.Count = 0;
    return 1;
}

namespace {

void Launch(Track& t) {
    const Weapon& w = WeaponTable.Entries[t.WeaponIndex];
    TargetView target{};
    if (!TargetViewOf(t, &target)) {
        t.Gone = 1;
        return;
    }
    // An AI target's data is asked for once, and the track stays uncreated over later passes until
    // TargetDataReady is set. The user's values are at hand, so a shot at the user launches on the
    // first pass.
    if (t.Target != -1 && !t.TargetDataReady) {
        if (!t.TargetDataWanted) {
            t.TargetDataWanted = 1;
            sim::RequestDataOnSimObject(SimHandle(), RequestObject, DefineObject, static_cast<uint32_t>(t.Target),
                                        sim::Period::Once);
            RecordPacket(0, "RequestDataOnSimObject (AI Object - once)");
        }
        return;
    }
    const int shooterRecord = FindCombatObject(t.Shooter);
    const int skill = shooterRecord >= 0 ? CombatObjects.Entries[shooterRecord].Skill : 5;
    const double d = DistanceMetres(nullptr, t.From.Latitude, t.From.Longitude, target.Lat, target.Lon);
    const double speedMs = w.Speed * KnotsToMs;
    // Time to the target at 90 percent of the weapon's speed. With 600 knots and 2778 m this is 10
    // s, so a target at 200 knots is led by about 1029 m, and one climbing 600 feet per minute by
    // 100 feet.
    const double flight = speedMs > 0 ? d / (0.9 * speedMs) : 0;
    double lead = target.Speed * KnotsToMs * flight;
    double altitude = target.Alt + target.VerticalSpeed / 60.0 * flight;
    // Works on a copy, so the record's skill stays as it is. From skill 5, class 1 goes to 7,
    // while any other class at night against an unlit target goes to 1.
    int s = skill;
    if (w.Class == 1) {
        s = s + 2 > 9 ? 9 : s + 2;
    } else if (TimeOfDay() == 3 && target.Lights == 0) {
        s = s - 4 < 1 ? 1 : s - 4;
    }
    const int n = s * 10;
    // Aim errors: the higher the skill, the less often a roll exceeds n. With s at 5 a lead of
    // 1000 m becomes 995 less Roll(7). The argument of Roll is kept at 1 or more.
    if (Roll(100) > n) lead = lead * (100 - s / 10.0) / 100.0 - Roll(12 - s > 0 ? 12 - s : 1);
    if (Roll(100) > n) altitude = altitude * (100 - s / 10.0) / 100.0 - Roll(12 - s > 0 ? 12 - s : 1);
    // A further shortfall for targets above 50 knots, less likely the faster they fly.
    if (Roll(100) > n && target.Speed > 50 && Roll(400) > target.Speed)
        lead = lead - (10 + Roll(static_cast<int>(target.Speed / 10) > 0 ? static_cast<int>(target.Speed / 10) : 1));
    double aimLat = 0, aimLon = 0;
    DestinationPoint(target.Lat, target.Lon, lead, target.Heading, &aimLat, &aimLon);
    altitude -= 2;
    const bool missile = IsKind(w, "MISSILE");
    // Missiles get an extra lead from their flight time to the first aim point: a quarter of it
    // along the target's heading, all of it for climb or descent. The test on speedMs guards the
    // division.
    if (missile && speedMs > 0) {
        const double own = DistanceMetres(nullptr, t.From.Latitude, t.From.Longitude, aimLat, aimLon) / speedMs;
        DestinationPoint(aimLat, aimLon, target.Speed * KnotsToMs * own / 4.0, target.Heading, &aimLat, &aimLon);
        altitude += target.VerticalSpeed / 60.0 * own;
    }
    const double startAlt = t.From.Altitude + (missile ? 155 : 55);
    const double ground = DistanceMetres(nullptr, t.From.Latitude, t.From.Longitude, aimLat, aimLon);
    // Both sides are in metres before the angle is taken: 1000 m of height over 1000 m of ground
    // gives 45 degrees, and a missile then starts at 55.
    double elevation = ground > 0 ? std::atan2((altitude - startAlt) / FeetPerMetre, ground) * 57.2957795 : 0;
    if (missile) elevation += 10;
    sim::InitPosition p;
    p.latitude = t.From.Latitude;
    p.longitude = t.From.Longitude;
    p.altitude = startAlt;
    p.pitch = -elevation;  // nose-up is negative pitch
    p.bank = 0;
    p.heading = CourseTo(t.From.Latitude, t.From.Longitude, aimLat, aimLon);
    p.onGround = 0;
    p.airspeed = w.Speed > 0 ? static_cast<uint32_t>(w.Speed) : 0u;
    // Track::Pitch is in degrees with nose-up positive, the opposite sign of the simulator's. Each
    // later SetAttitude call negates it and converts it to radians.
    t.Pitch = elevation;
    sim::AICreateNonATCAircraft(SimHandle(), w.Projectile, "SKH001", p, static_cast<uint32_t>(t.RequestId));
    RecordPacket(0, Format("AICreateSimulatedObject (Spawn Air: %s)", w.Projectile));
    // Creation is only requested at this point; ObjectId stays 0 until the simulator has answered,
    // and UpdateProjectiles checks for that.
    t.Created = 1;
}

void FirstUpdate(Track& t) {
    const Weapon& w = WeaponTable.Entries[t.WeaponIndex];
    sim::Handle h = SimHandle();
    const uint32_t id = static_cast<uint32_t>(t.ObjectId);
    // Set first so that this setup runs once per object. Guns match none of the branches and need
    // no setup.
    t.Started = 1;
    if (IsKind(w, "MISSILE")) {
        // Takes the object out of the simulator's own AI control, which would otherwise work
        // against the throttle and pitch set from here.
        sim::AIReleaseControl(h, id, 0);
        RecordPacket(0, "AIReleaseControl (Projectile)");
        BatteryOn(t.ObjectId);
        const double on = 1;
        sim::SetDataOnSimObject(h, DefineCombustion, id, 0, 1, sizeof on, &on);
        RecordPacket(0, "SetDataOnSimObject (Engine On)");
        SmokeOn(t.ObjectId);
        SetThrottle(t.ObjectId, 16000);
        sim::TransmitClientEvent(h, id, EventNavLights, 1, sim::kGroupPriorityHighestMaskable,
                                 sim::kEventFlagGroupIdIsPriority);
        RecordPacket(0, "TransmitClientEvent (Nav Lights)");
    } else if (IsKind(w, "ROCKET")) {
        sim::AIReleaseControl(h, id, 0);
        RecordPacket(0, "AIReleaseControl (Projectile)");
        SetThrottle(t.ObjectId, 100);
        SmokeOn(t.ObjectId);
    } else if (IsKind(w, "BOMB")) {
        sim::AIReleaseControl(h, id, 0);
        RecordPacket(0, "AIReleaseControl (Projectile)");
        const double on = 1;
        sim::SetDataOnSimObject(h, DefineCombustion, id, 0, 1, sizeof on, &on);
        RecordPacket(0, "SetDataOnSimObject (Engine On)");
    }
}

}  // namespace

void UpdateProjectiles() {
    // The count is read anew on each turn, so a burst round added below is reached and launched in
    // the same pass.
    for (int i = 0; i < TrackTable.Count; ++i) {
        Track& t = TrackTable.Entries[i];
        if (t.Gone || t.WeaponIndex < 0 || t.WeaponIndex >= WeaponTable.Count) continue;
        const Weapon& w = WeaponTable.Entries[t.WeaponIndex];
        if (!t.Created) {
            Launch(t);
            continue;
        }
        ++t.Age;
        if (t.ObjectId == 0) {
            // Its object has not shown up: it ages out all the same, so a
            // missile that never appeared does not hold back the next one.
            if (t.Age > AgeLimit(w)) t.Gone = 1;
            continue;
        }
        if (!t.Started) FirstUpdate(t);
        // Burst rounds of projectile weapons follow the flight.
        const int shooter = FindCombatObject(t.Shooter);
        // The burst counters belong to the shooter's record, so each of its projectiles in flight
        // advances them, and RunBursts works on the same ones. The next round is queued when the
        // count reaches 14. If the record is gone, shooter is -1 and is handed to ApplyHit like
        // that.
        if (shooter >= 0) {
            CombatObject& c = CombatObjects.Entries[shooter];
            if (c.BurstRounds > 0 && ++c.BurstTicks > 13) {
                c.BurstTicks = 0;
                --c.BurstRounds;
                const int target = t.Target, weapon = t.WeaponIndex;
                AddProjectile(shooter, weapon, target);
            }
        }
        Track& u = TrackTable.Entries[i];  // the table may have grown, never moved
        TargetView target{};
        const bool haveTarget = TargetViewOf(u, &target);
        // Without a target both distances become huge, so no hit can be found and the track ends
        // by one of its other limits.
        const double dist = haveTarget
                                ? DistanceMetres(nullptr, u.From.Latitude, u.From.Longitude, target.Lat, target.Lon)
                                : 1e9;
        const double altDiff = haveTarget ? std::fabs(u.From.Altitude - target.Alt) : 1e9;
        const bool gun = IsKind(w, "GUN");
        if (u.Age >= 3 && haveTarget && !IsKind(w, "MISSILE")) {
            // A hit needs the projectile within one full wing span, sideways and in height, both
            // in metres: a span of 33 feet gives about 10 m. An unknown span counts as 10 m.
            const double span = target.WingSpan > 0 ? target.WingSpan / FeetPerMetre : 10.0;
            if (dist <= span && altDiff / FeetPerMetre <= span) {
                if (gun) ApplyHit(shooter, u.WeaponIndex, u.Target);
                RemoveTrack(u, "Bullet Hit Target");
                continue;
            }
        }
        if (gun) {
            // Range is measured from where the shooter is now, not from where it fired. With the
            // shooter's record gone the distance counts as 0 and only the timeout ends the bullet.
            const int s = FindCombatObject(u.Shooter);
            const double fromShooter =
                s >= 0 ? DistanceMetres(nullptr, u.From.Latitude, u.From.Longitude, CombatObjects.Entries[s].Latitude,
                                        CombatObjects.Entries[s].Longitude)
                       : 0;
            if (fromShooter > w.Range) {
                RemoveTrack(u, "Bullet OOR");
                continue;
            }
            if (u.Age > 640) {
                RemoveTrack(u, "Bullet Timeout");
                continue;
            }
        } else if (IsKind(w, "ROCKET")) {
            if (u.Age > 1920) {
                RemoveTrack(u, "Rocket Timeout");
                continue;
            }
            // Lets the rocket's nose sink by 0.06 degrees every 16 ticks, which adds up to 7.2
            // degrees over 1920 ticks.
            if (u.Age % 16 == 0) {
                u.Pitch -= 0.06;
                SetAttitude(u.ObjectId, DefinePitch, -u.Pitch * 0.0174532925, "SetDataOnSimObject (Set Pitch)");
            }
        } else if (!IsKind(w, "MISSILE") && u.Age > AgeLimit(w)) {
            // A bomb whose landing was never reported.
            RemoveTrack(u, "Bomb Timeout");
            continue;
        }
        // Waits until an earlier position has been stored in Prev. It stands after the hit test
        // above, so a bullet reaching a low target counts as a hit and not as ground contact.
        if (u.Age >= 3 && u.From.AltAboveGround < 1.0 && u.Prev[0] != 0.0) {
            RemoveTrack(u, "Hit Ground");
            continue;
        }
        if (IsKind(w, "MISSILE")) {
            // A missile whose target left the list still self-destructs.
            if (haveTarget && u.Age % 4 == 0) {
                NoteStep(u, target, static_cast<int>(dist), static_cast<int>(altDiff));
                // Guidance works as a percentage: on each fourth tick it decides whether the
                // missile corrects its pitch, and below how close it must come.
                u.SteerHit = Roll(100) < w.Guidance;
                if (u.SteerHit) {
                    const double want = dist > 0 ? std::atan2((target.Alt - u.From.Altitude) / FeetPerMetre, dist) *
                                                       57.2957795
                                                 : 0;
                    // Either takes the wanted pitch fully or goes half way: from 10 towards 20 it
                    // becomes 20 or 15.
                    u.Pitch = Roll(2) == 0 ? want : (u.Pitch + want) / 2;
                    SetAttitude(u.ObjectId, DefinePitch, -u.Pitch * 0.0174532925, "SetDataOnSimObject (Set Pitch)");
                }
                if (dist < 200 && altDiff < 200) u.NearPass = 1;
                // The window is used up by the first missile to get here, whether or not the flare
                // works. A spoofed missile is not removed; it skips the remaining tests of this
                // tick and flies on.
                if (Cycle.FlareWindow > 0) {
                    Cycle.FlareWindow = 0;
                    if (Roll(100) > w.Guidance) {
                        LogMessage(Format("Missile %s spoofed by a flare", w.Name));
                        continue;
                    }
                }
                // A missile that has just steered must come within 12.5 m and 20 feet, one that
                // has not within 25 m and 40 feet.
                const bool close = u.SteerHit ? (dist < 12.5 && altDiff < 20) : (dist < 25 && altDiff < 40);
                if (close) {
                    RemoveTrack(u, "Missile Hit Target");
                    ApplyHit(shooter, u.WeaponIndex, u.Target);
                    LogMessage(Format("Missile %s struck target", w.Name));
                    continue;
                }
            }
            // A miss needs a near pass first, so a missile still far out on its way in is not
            // ended. The gap between 200 and 400 keeps small changes in distance from triggering
            // it. If the target is lost after a near pass, the 1e9 distances end the flight here.
            if (u.NearPass && (dist > 400 || altDiff > 400)) {
                RemoveTrack(u, "Missile Missed");
                LogMessage(Format("Missile %s self-destructed (missed) at MFT=%d Alt=%fFT", w.Name, u.Age,
                                  u.From.Altitude));
                LogTrackLines();
                continue;
            }
            if (u.Age > 1280) {
                RemoveTrack(u, "Missile Timeout");
                AirBurst(u.From.Latitude, u.From.Longitude, u.From.Altitude);
                LogMessage(Format("Missile %s self-destructed (timeout) at MFT=%d Alt=%fFT", w.Name, u.Age,
                                  u.From.Altitude));
                LogTrackLines();
                continue;
            }
        }
    }
}

// Works off the rest of a burst, one round on every 34th count. These rounds take nothing from the
// slot and call no ApplyHit; just class 2 guns with a target show them, through FlakBurst.
void RunBursts() {
    for (int i = 0; i < CombatObjects.Count; ++i) {
        CombatObject& c = CombatObjects.Entries[i];
        if (c.Removed || c.LastResult == 0 || c.BurstRounds <= 0) continue;
        if (++c.BurstTicks <= 33) continue;
        c.BurstTicks = 0;
        --c.BurstRounds;
        const Weapon* w = SlotWeapon(c, 0);
        if (w && w->Class == 2 && IsKind(*w, "GUN") && c.Target != 0) FlakBurst(c.Target);
    }
}

// Moves the live tracks down over the finished ones and keeps their order. Entries change place
// here, so it must not run while a track index or reference is in use, as inside
// UpdateProjectiles.
void PurgeProjectiles() {
    int kept = 0;
    for (int i = 0; i < TrackTable.Count; ++i) {
        if (TrackTable.Entries[i].Gone) continue;
        if (kept != i) TrackTable.Entries[kept] = TrackTable.Entries[i];
        ++kept;
    }
    TrackTable.Count = kept;
}

}  // namespace korivx
