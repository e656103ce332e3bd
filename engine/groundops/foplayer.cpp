// The first officer's player.
#include <cstring>

#include "engine/core/strings.h"
#include "engine/groundops/crewplayer.h"
#include "engine/groundops/voicepacks.h"
#include "engine/groundops/voices.h"
#include "engine/simlink/getters.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/options.h"
#include "engine/state/sounds.h"

namespace {
// Redraws looking for a professional variant before variant 1 is taken.
constexpr int RedrawMax = 128;
}

// Plays one clip in the first officer's voice, then records it as the last one spoken and hands it
// to CrewText. With the pack set to NONE no sound is played, but the record and the text still
// follow.
void FOR(const char* clip, const char*, int) {
    if (!clip || Plane.PlaneCopilot == 0) return;
    const char* pack = Airline.PreferredFo;
    const bool none = std::strcmp(pack, "NONE") == 0;
    int variant = 1;
    if (!none) {
        const int idx = FindClip(Clips.Fo, Clips.FoCount, clip);
        const VoiceClipType* e = idx >= 0 ? &Clips.Fo[idx] : nullptr;
        // A clip missing from the list counts as having a single variant.
        const int count = e ? e->Count : 1;
        auto draw = [&] {
            int v = count < 2 ? 1 : Random(count) + 1;
            return v < 1 || v > count ? 1 : v;
        };
        variant = draw();
        if (Options.AllowUnprofessionalAudios != 1) {
            // A negative delay marks a variant that may not be used here. After the first draw up
            // to 128 more are made, and variant 1 is the fallback, so the loop ends even if every
            // variant is marked.
            int tries = 0;
            while (VariantDelay(e, variant, VoiceDelaySlots) < 0 && tries++ < RedrawMax) variant = draw();
            if (VariantDelay(e, variant, VoiceDelaySlots) < 0) variant = 1;
        }
        char folder[40];
        scpy(folder, sizeof folder, "FO_");
        BoundedCat(folder, sizeof folder, pack);
        const CrewRole r{"FO", "FOR", "FO audio file %s not loaded - Audio Library not called.", folder, pack,
                         Clips.Fo, Clips.FoCount, 0};
        const int volume = AnyEngineRunning() ? SoundCfg.VoiceFoEng : SoundCfg.VoiceFo;
        // When this reports false, the last code, the speaker and the text stay as they were.
        if (!PlayCrewFile(r, clip, variant, VariantDelay(e, variant, VoiceDelaySlots), idx >= 0 ? idx : Clips.FoCount,
                          volume, false, true))
            return;
    }
    scpy(CrewVoice.LastFoCode, sizeof CrewVoice.LastFoCode, clip);
    CrewVoice.LastSpeaker = 0;
    char folder[40];
    scpy(folder, sizeof folder, "FO_");
    BoundedCat(folder, sizeof folder, pack);
    const CrewRole r{"FO", "FOR", "", folder, pack, Clips.Fo, Clips.FoCount, 0};
    CrewText(r, clip, variant, none);
}
