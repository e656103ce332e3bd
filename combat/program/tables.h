#pragma once
// Weapons.cfg, Vehicles.cfg and FOL.txt of the combat program's Config folder.
#include <cstddef>

namespace korivx {

// Simulator folder + "Skyhollow\KORIV\Config\" + file; false when too long.
bool KorivConfigFile(char* out, size_t size, const char* file);

// -1 when the file cannot be opened (the table stays empty), else 1.
int LoadWeapons();
int LoadVehicles();
// -1 when FOL.txt is not there, else 1; the file is deleted once read.
int LoadFriends();
// Guns of the vehicles' first slots fly no projectile (once per run).
void ApplyGunSwitch();

}  // namespace korivx
