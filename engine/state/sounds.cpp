/*
 * Holds the voice, clip and sound records and gives them their program-start values from a static
 * object's constructor, before main. The records have no constructors of their own, so the later
 * start-up of another file cannot overwrite what was set.
 */
#include "engine/state/sounds.h"

#include <cstring>

VoicePackTable VoicePacks;
ClipCatalogues Clips;
CrewVoiceState CrewVoice;
SoundConfig SoundCfg;
SoundRunState SoundRun;
GaugeSoundState GaugeSound;

void ResetSoundState() {
    std::memset(&VoicePacks, 0, sizeof VoicePacks);
    std::memset(&Clips, 0, sizeof Clips);
    std::memset(&CrewVoice, 0, sizeof CrewVoice);
    std::memset(&SoundCfg, 0, sizeof SoundCfg);
    std::memset(&SoundRun, 0, sizeof SoundRun);
    // These follow the clearing, which would wipe them; calling the reset again also empties the
    // track list.
    SoundCfg.Sequence = 1;
    SoundCfg.Volume = 50;
    SoundCfg.VoiceFo = 600;
    SoundCfg.VoiceFa = 500;
    SoundCfg.VoiceGc = 300;
    SoundCfg.VoiceFoEng = 700;
    SoundCfg.VoiceFaEng = 600;
    SoundCfg.VoiceMonitor = 1;
    SoundCfg.Background = 1;
}

namespace {
struct InitialSounds {
    InitialSounds() { ResetSoundState(); }
} initialSounds;
}  // namespace
