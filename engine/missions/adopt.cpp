// Scenery objects the scan finds whose titles mark them as targets ("_ops",
// "_dam", "_des") become ground mission objects.
#include <cstdio>
#include <cstring>

#include "engine/core/strings.h"
#include "engine/missions/objects.h"
#include "engine/state/missions.h"
#include "engine/state/simlink.h"

namespace {

// Turns scanned scenery into mission data: the last four characters of a title decide whether an
// object is a target and of which kind, and a new target gets an entry in the object table and one
// in the point table, tied by a shared point name. Its role comes from the first weapon the
// vehicle list gives for the same title, so that list has to be read beforehand.
struct WeaponRole {
    const char* Weapon;
    int Role;
};
constexpr WeaponRole WeaponRoles[] = {
    {"ZPU-2", 22}, {"ZSU-23", 23}, {"ZSU-37", 23}, {"S-60", 23}, {"KS-12", 23}, {"KS-30", 23},
    {"SA-7", 24},  {"SA-13", 24},  {"SA-14", 24},  {"FIM-92", 24},
};

// Gives 20 for a title that the vehicle list lacks or shows without a weapon, and 21 for a weapon
// missing from the table above. Every result is 20 or more, which keeps adopted targets out of
// WriteFriendlyList.
int RoleOf(const char* title) {
    const int v = FindVehicleTitle(title);
    if (v < 0) return 20;
    const char* weapon = VehicleWeapon(v);
    if (!weapon || !weapon[0]) return 20;
    for (const WeaponRole& w : WeaponRoles)
        if (std::strcmp(weapon, w.Weapon) == 0) return w.Role;
    return 21;
}

} // namespace

int AdoptSceneryObject(int simObjectId, const AIObject* entry, double latitude, double longitude) {
    const char* title = entry ? entry->Title : "";
    const size_t len = std::strlen(title);
    if (len < 4) return 0;
    const char* tail = title + len - 4;
    const int kind = std::strcmp(tail, "_ops") == 0 ? 1 : std::strcmp(tail, "_dam") == 0 ? 2
                   : std::strcmp(tail, "_des") == 0 ? 3 : 0;
    if (kind == 0) return 0;
    // An object already in the table still reports its kind but gets no second entry.
    if (FindObjectSim(simObjectId) >= 0) return kind;

    char point[MissionNameMax + 1];
    // Four digits are a minimum, not a limit: id 37 gives FSXPT0037 and id 123456 gives
    // FSXPT123456.
    std::snprintf(point, sizeof point, "FSXPT%04d", simObjectId);
    if (MissionObjects.Count >= 0 && MissionObjects.Count < MissionObjectMax) {
        MissionObject& o = MissionObjects.Entries[MissionObjects.Count++];
        std::memset(&o, 0, sizeof o);
        std::snprintf(o.Name, sizeof o.Name, "FSX%04d", simObjectId);
        scpy(o.Point, sizeof o.Point, point);
        scpy(o.Title, sizeof o.Title, title);
        scpy(o.Type, sizeof o.Type, "GROUND");
        o.Odds = 100;
        o.Present = 1;
        o.SpawnRequestId = 1;   // adopted, not spawned
        o.SimObjectId = simObjectId;
        o.Lat = latitude;
        o.Long = longitude;
        o.Role = static_cast<int16_t>(RoleOf(title));
    }
    if (MissionPoints.Count >= 0 && MissionPoints.Count < MissionPointMax) {
        MissionPoint& p = MissionPoints.Entries[MissionPoints.Count++];
        std::memset(&p, 0, sizeof p);
        scpy(p.Name, sizeof p.Name, point);
        p.Lat = latitude;
        p.Long = longitude;
    }
    return kind;
}
