// The module's way of opening a file on one of its two channels; the other
// channel routines are the engine's (engine/groundops/channels.h).
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/groundops/channels.h"
#include "engine/state/sounds.h"
#include "platform/sound/sound.h"
#include "platform/win/files.h"

int SoundOpen(const char* path, const char* channel) {
    if (!path || !channel) return 0;
    if (VoiceViaLibrary(channel)) {
        FILE* fp = win::OpenFile(path, "rb");
        if (!fp) {
            LogF("SoundOpen: Not Found - '%s'", path);
            ForgetVoiceFile();
            return 0;
        }
        std::fclose(fp);
        if (GaugeSound.VoiceFile[0]) {
            LogF("SoundOpen: '%s' opened with sound '%s' already playing", path, GaugeSound.VoiceFile);
            return 0;
        }
        // A longer path is refused, never cut to another file's name.
        if (std::strlen(path) >= sizeof GaugeSound.VoiceFile) {
            LogF("SoundOpen: path too long - '%s'", path);
            return 0;
        }
        std::memcpy(GaugeSound.VoiceFile, path, std::strlen(path) + 1);
        GaugeSound.VoicePlaying = 0;
        return 1;
    }
    return ModuleMciSoundOpen(path, channel);
}
