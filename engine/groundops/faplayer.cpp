// The flight attendant's player.
#include <cstring>

#include "engine/core/strings.h"
#include "engine/groundops/crewplayer.h"
#include "engine/groundops/voicepacks.h"
#include "engine/groundops/voices.h"
#include "engine/simlink/getters.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/dispatch.h"
#include "engine/state/options.h"
#include "engine/state/ramp.h"
#include "engine/state/sounds.h"

// Plays a flight attendant clip and follows it with its text, provided there are attendants,
// passengers and a passenger flight or the combi option. The pack name selects the folder, and
// FindClip's entry gives the number of variants to draw from. With the pack "NONE" no audio is
// played, but the clip is still recorded as the last one and its text still handled.
void FAR(const char* clip, const char*, int, int va) {
    if (!clip) return;
    if (Plane.PlaneAttendants <= 0 || !(FlightType == FLIGHT_TYPE_PAX || Options.EnableCombi == 1) ||
        Plan.PaxCount <= 0)
        return;
    const char* pack = Airline.PreferredFa;
    const bool none = std::strcmp(pack, "NONE") == 0;
    const bool ambient = !none && std::strncmp(clip, "AMB", 3) == 0;
    char folder[40];
    scpy(folder, sizeof folder, "FA_");
    BoundedCat(folder, sizeof folder, pack);
    int variant = 1;
    if (!none) {
        const int idx = FindClip(Clips.Fa, Clips.FaCount, clip);
        const VoiceClipType* e = idx >= 0 ? &Clips.Fa[idx] : nullptr;
        const int count = e ? e->Count : 1;
        variant = count < 2 ? 1 : Random(count) + 1;
        if (variant < 1 || variant > count) variant = 1;
        if (ambient) {
            int& last = CrewVoice.LastAmbientVariant;
            // Avoids the same ambient variant twice running: a repeated 1 becomes 2, any other
            // repeat becomes 1.
            if (variant == last) variant = last == 1 ? 2 : 1;
            // Favours the lower variants by sometimes moving a high one down, such as 5 to 2.
            if (variant > 4 && Random(10) > 4) variant -= 3;
            last = variant;
        }
        const CrewRole r{"FA", "FAR", "FA audio file %s not loaded - Audio Library not called.", folder, pack,
                         Clips.Fa, Clips.FaCount, 1};
        int volume = AnyEngineRunning() ? SoundCfg.VoiceFaEng : SoundCfg.VoiceFa;
        // Behind a closed cockpit door the voice drops to a quarter, 80 to 20, unless monitoring
        // is on or va is nonzero.
        if (Callouts.CockpitDoorClosed && SoundCfg.VoiceMonitor == 0 && va == 0) volume /= 4;
        // When the file does not play, the last-clip record stays untouched and no text follows.
        if (!PlayCrewFile(r, clip, variant, VariantDelay(e, variant, VoiceDelaySlots), idx >= 0 ? idx : Clips.FaCount,
                          volume, true, true))
            return;
    }
    scpy(CrewVoice.LastFaCode, sizeof CrewVoice.LastFaCode, clip);
    CrewVoice.LastSpeaker = 1;
    CrewVoice.LastFaVA = va;
    if (ambient || std::strstr(clip, "DINGER")) return;
    const CrewRole r{"FA", "FAR", "", folder, pack, Clips.Fa, Clips.FaCount, 1};
    CrewText(r, clip, variant, none);
}
