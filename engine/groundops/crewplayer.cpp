/*
 * Turns a crew role's clip code into a played sound file and a text for the captain. PlayCrewFile
 * builds the path from the role's folder, the clip and the variant, checks that the file can be
 * opened and hands it on to be played. CrewText looks up the spoken words separately and shows
 * them in the simulator, or keeps them while the captain is away. Both ask CrewMuted, and the
 * CrewRole passed in supplies the folder, the labels and the role number.
 */
#include "engine/groundops/crewplayer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/soundout.h"
#include "engine/groundops/voicepacks.h"
#include "engine/groundops/voices.h"
#include "engine/simlink/connect.h"
#include "engine/simlink/linkrecords.h"
#include "engine/simlink/modulelink.h"
#include "engine/state/device.h"
#include "engine/state/dumpstate.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "platform/sound/sound.h"
#include "platform/win/files.h"

bool CrewMuted() { return Pages.VoiceMute != 0; }

int VariantDelay(const VoiceClipType* entry, int variant, int slots) {
    if (!entry || slots <= 0 || variant < 1) return 0;
    // With 3 slots, variant 2 reads Delay[1] and variant 5 reads Delay[2].
    const int i = variant <= slots ? variant - 1 : slots - 1;
    return entry->Delay[i];
}

bool PlayCrewFile(const CrewRole& r, const char* clip, int variant, int delay, int catalogueIndex, int volume,
                  bool sendVolumeLocally, bool logLocal) {
    if (Options.RemoteVoices == 1) {
        // The sign of the delay does not matter: 4 and -4 both give 4 * 18 = 72.
        VoiceQueue.WaitCountdown = std::abs(delay) * 18;
        LogF("%s(%d %d) ADIT:%d", r.logTag, catalogueIndex, variant, VoiceQueue.WaitCountdown);
    }
    char path[400];
    std::snprintf(path, sizeof path, "Skyhollow\\Sound\\%s\\%s%d.wav", r.folder, clip, variant);
    // Names from files and callers stay inside the sound folder.
    const bool safe = SafePathPart(r.folder) && SafePathPart(clip);
    FILE* fp = safe ? win::OpenFile(path, "rb") : nullptr;
    // r.missing is itself the format string and has to hold one %s for the path. A name that
    // SafePathPart rejects ends here too, as if the file were missing.
    if (!fp) {
        if (Options.DisableLogAudio != 1) LogF(r.missing, path);
        return false;
    }
    std::fclose(fp);
    // Muting is tested after the file, so a muted call still reports a missing file and otherwise
    // returns true.
    if (CrewMuted()) return true;
    PlayCrewClip(path, volume, r.role == 0, sendVolumeLocally, logLocal);
    return true;
}

void CrewText(const CrewRole& r, const char* clip, int variant, bool none) {
    if (Options.VoicetextSeconds == 0) return;
    if (CrewMuted() && Options.VoicetextWhenMuted == 0) return;
    char said[SaidSize];
    std::snprintf(said, sizeof said, "%s%d", clip, variant);
    char folder[300];
    std::snprintf(folder, sizeof folder, "Skyhollow\\Sound\\%s", r.folder);
    if (DumpIn.CaptainAwayStart != 0 && !none) {
        AddVoiceText(folder, said, r.word, r.pack);
        return;
    }
    char message[VoiceTextMax + 128];
    char text[VoiceTextMax];
    if (r.role >= 2) {
        std::snprintf(message, sizeof message, "%s said: '%s'", r.word, said);
        if (GetPackVoiceText(folder, said, text, sizeof text))
            std::snprintf(message, sizeof message, "%s: %s", r.word, text);
        ShowSimText(message);
        return;
    }
    if (none) std::snprintf(message, sizeof message, "%s said: '%s'", r.word, said);
    else std::snprintf(message, sizeof message, "%s %s said: '%s'", r.word, r.pack, said);
    // The message built so far quotes the bare clip code and stays when no text is found. Brief
    // mode and a "NONE" pack ask for the role's general text alone; otherwise the pack's own text
    // comes first and the general one second.
    if (Options.VoicetextBrief == 1 || none) {
        if (GetVoiceText(r.role, clip, text, sizeof text)) {
            if (none) std::snprintf(message, sizeof message, "%s: %s", r.word, text);
            else std::snprintf(message, sizeof message, "%s %s: %s", r.word, r.pack, text);
        }
    } else if (GetPackVoiceText(folder, said, text, sizeof text) || GetVoiceText(r.role, clip, text, sizeof text)) {
        std::snprintf(message, sizeof message, "%s %s: %s", r.word, r.pack, text);
    }
    ShowSimText(message);
}
