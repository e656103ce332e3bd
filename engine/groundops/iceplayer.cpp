// The de-icing crew's player: no catalogue, always variant 1.
#include "engine/groundops/crewplayer.h"
#include "engine/groundops/voices.h"
#include "engine/state/sounds.h"

// Hands a crew clip to PlayCrewFile and calls CrewText only when that returns nonzero, so a null
// or refused clip produces no text.
void ICR(const char* clip, const char*, int) {
    if (!clip) return;
    const CrewRole r{"ICEMAN", "ICR", "ICEMAN audio file %s not loaded - Audio Library not called.", "DeIce", "",
                     nullptr, 0, 3};
    if (!PlayCrewFile(r, clip, 1, 0, 0, SoundCfg.VoiceGc, true, false)) return;
    CrewText(r, clip, 1, false);
}
