/*
 * Turns raw fuzzer bytes into a configuration file, loads it with the program's own reader and
 * checks that the results keep their limits. Each run begins with Start, which resets the state
 * shared between inputs. The weapon and vehicle runs end their loading with CheckTexts, and the
 * vehicle and friends runs also fill AiObjectList and call SyncCombatObjects, so that the tables
 * are used against combat objects.
 */
#pragma once
// The combat program's three table readers on one input each: the weapon
// file, the vehicle file (with the weapons of the seeds' weapon line) and
// the friends file against a few recognised objects.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "combat/program/combat.h"
#include "combat/program/helpers.h"
#include "combat/program/tables.h"
#include "engine/fuzz_env.h"
#include "engine/state/missions.h"
#include "fakes.h"

namespace tablesfuzz {

inline const char* ConfigFile(const char* file) {
    // Static, so the returned pointer outlives the call; the next call overwrites the text, so
    // only the latest path may be in use.
    static std::string path;
    path = std::string("SIM/Skyhollow/KORIV/Config/") + file;
    return path.c_str();
}

inline void Start() {
    fuzzenv::Fresh();
    korivx::fake::Reset();
    korivx::ResetCombatState();
    std::snprintf(Folders.RootFolder, sizeof Folders.RootFolder, "C:\\SIM\\");
}

inline void CheckTexts() {
    using namespace korivx;
    // The count is checked first because it bounds the indexing in the loop below.
    FUZZ_CHECK(WeaponTable.Count >= 0 && WeaponTable.Count <= WeaponMax);
    for (int i = 0; i < WeaponTable.Count; ++i) {
        const Weapon& w = WeaponTable.Entries[i];
        // A zero byte has to lie inside each array, or reading the text would run past its end.
        FUZZ_CHECK(std::memchr(w.Name, 0, sizeof w.Name) && std::memchr(w.Kind, 0, sizeof w.Kind));
        FUZZ_CHECK(std::memchr(w.Projectile, 0, sizeof w.Projectile) && w.Projectile[0] != '\0');
    }
    FUZZ_CHECK(VehicleTable.Count >= 0 && VehicleTable.Count <= CombatVehicleMax);
    for (int i = 0; i < VehicleTable.Count; ++i) {
        const Vehicle& v = VehicleTable.Entries[i];
        FUZZ_CHECK(v.Title[0] != '\0' && !std::strchr(v.Title, ' '));
        for (const auto& name : v.Weapons) FUZZ_CHECK(std::memchr(name, 0, sizeof name));
    }
}

inline void RunWeapons(const uint8_t* data, size_t size) {
    Start();
    fuzzenv::Write(ConfigFile("Weapons.cfg"), data, size);
    // Malformed or empty content must still give 1, since the bytes come straight from the fuzzer.
    FUZZ_CHECK(korivx::LoadWeapons() == 1);
    CheckTexts();
}

inline void RunVehicles(const uint8_t* data, size_t size) {
    Start();
    fuzzenv::Write(ConfigFile("Weapons.cfg"), "1,C,ZU23,0,GUN,A,4000,0,20000,0,0,3,100,10,2,0,900,50,0,0,1,50,2,0,*\n");
    fuzzenv::Write(ConfigFile("Vehicles.cfg"), data, size);
    // Weapons go in before the vehicles, whose entries refer to weapons by name.
    FUZZ_CHECK(korivx::LoadWeapons() == 1);
    FUZZ_CHECK(korivx::LoadVehicles() == 1);
    CheckTexts();
    // Every vehicle becomes a record whose slots hold what its weapons give.
    korivx::fake::SetUser("SIM ON GROUND", 0);
    // At most 64 objects are made, with ids 10 to 73, however many vehicles were loaded.
    for (int i = 0; i < korivx::VehicleTable.Count && i < 64; ++i) {
        korivx::AiObject& a = korivx::AiObjectList.Entries[korivx::AiObjectList.Count++];
        a = korivx::AiObject{};
        a.ObjectId = 10 + i;
        std::snprintf(a.Title, sizeof a.Title, "%s", korivx::VehicleTable.Entries[i].Title);
        a.Filled = 1;
    }
    korivx::SyncCombatObjects();
    for (int i = 0; i < korivx::CombatObjects.Count; ++i)
        for (const auto& s : korivx::CombatObjects.Entries[i].Slots) FUZZ_CHECK(s.Reloads >= 0 && s.Reloads <= 255);
}

inline void RunFriends(const uint8_t* data, size_t size) {
    Start();
    korivx::fake::SetUser("SIM ON GROUND", 0);
    const char* titles[] = {"Jeep", "Tank", "Truck"};
    for (int i = 0; i < 3; ++i) {
        korivx::AiObject& a = korivx::AiObjectList.Entries[korivx::AiObjectList.Count++];
        a = korivx::AiObject{};
        a.ObjectId = 501 + i;
        std::snprintf(a.Title, sizeof a.Title, "%s", titles[i]);
        a.Filled = 1;
    }
    korivx::SyncCombatObjects();
    fuzzenv::Write(ConfigFile("FOL.txt"), data, size);
    FUZZ_CHECK(korivx::LoadFriends() == 1);
    // A successful load removes the file, so the second call finds nothing to read and returns -1.
    FUZZ_CHECK(!std::filesystem::exists(fuzzenv::Host(ConfigFile("FOL.txt"))));
    FUZZ_CHECK(korivx::LoadFriends() == -1);
}

}  // namespace tablesfuzz
