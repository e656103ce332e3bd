/*
 * Holds the run's one sound settings record and empties it by zeroing every byte.
 */
#include "engine/state/sound.h"

#include <cstring>

SoundSettingsState SoundSettings;

void ResetSoundSettings() { std::memset(&SoundSettings, 0, sizeof SoundSettings); }
