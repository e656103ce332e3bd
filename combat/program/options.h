#pragma once
// The combat program's settings, "Config\Options.cfg", and its window's
// place, "Config\Preferences.cfg", in the program's folder.
#include <cstdint>

namespace kvx {

struct CombatOptions {
    int32_t invulnerable;
    int32_t killBubble;
    int32_t difficulty;
    int32_t slewTruce;
    int32_t resupply;
    int32_t logSimConnect;
    int32_t csWeapon;
    int32_t tacPack;
    int32_t fsxAtWar;
    int32_t friendlyIp;
};
extern CombatOptions KorivOptions;

struct WindowPreferences {
    int32_t screenX;
    int32_t screenY;
};
extern WindowPreferences Preferences;

// The defaults: KILLBUBBLE 15, DIFFICULTY 2, RESUPPLY 20, FRIENDLYIP 5, the
// rest 0.
void ResetCombatOptions();

// Reads Options.cfg: "KEY=value" lines (the key upper-cased, blanks around
// "=" skipped, ";" lines and lines under 2 characters skipped); each known
// key is logged as "KEY=%d". 1, or -1 when the file is missing (defaults
// stay).
int ReadOptions();
// The same for Options.cfg text already read; for the reader's tests.
void ParseOptionsText(const char* text);

// Reads SCREENX and SCREENY: 1, or -1 when the file is missing. Before a
// simulator folder is chosen the file is looked for where a program started
// in "Skyhollow\bin" finds the program's folder ("..\KORIV\").
int ReadPreferences();
void ParsePreferencesText(const char* text);
// Rewrites Preferences.cfg whole through a temporary file: 1, or -1.
int WritePreferences();

} // namespace kvx
