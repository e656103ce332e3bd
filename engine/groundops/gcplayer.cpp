// The ground crew's player (pushback).
#include "engine/core/strings.h"
#include "engine/groundops/crewplayer.h"
#include "engine/groundops/voicepacks.h"
#include "engine/groundops/voices.h"
#include "engine/state/sounds.h"

// Draws one of the clip's variants and plays it, with 1 as the variant for an unlisted clip.
// Unlike the first officer's player it does not redraw on a negative delay.
void GCR(const char* clip, const char*, int) {
    if (!clip) return;
    const int idx = FindClip(Clips.Gc, Clips.GcCount, clip);
    const VoiceClipType* e = idx >= 0 ? &Clips.Gc[idx] : nullptr;
    const int count = e ? e->Count : 1;
    int variant = count < 2 ? 1 : Random(count) + 1;
    if (variant < 1 || variant > count) variant = 1;
    const CrewRole r{"Ground team", "GCR", "GC audio file %s not loaded - Audio Library not called.", "Ground", "",
                     Clips.Gc, Clips.GcCount, 2};
    // The text follows only when this reports true; an unlisted clip passes the list's count as
    // its index.
    if (!PlayCrewFile(r, clip, variant, VariantDelay(e, variant, 2), idx >= 0 ? idx : Clips.GcCount,
                      SoundCfg.VoiceGc, true, true))
        return;
    CrewText(r, clip, variant, false);
}
