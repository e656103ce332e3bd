// The MCI checks of the engine's named channels. In the module build the
// module's own channel routines of the same names stand in their place.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/groundops/sounds.h"
#include "platform/sound/sound.h"

int SoundClose(const char* alias) {
    if (!alias) return 0;
    // The device program binds no sound library voice channel.
    if (std::strcmp(alias, "voice") == 0) return 0;
    char command[300];
    std::snprintf(command, sizeof command, "close %s", alias);
    const int r = sound::MciSendString(command, nullptr, 0);
    if (r == sound::MCIERR_OK) return 1;
    char error[256] = "";
    sound::MciGetErrorString(r, error, sizeof error);
    LogF("SoundClose: '%s' - %s", command, error);
    return 0;
}

int SoundStopped(const char* alias) {
    if (!alias || std::strcmp(alias, "voice") == 0) return 0;
    char command[300];
    std::snprintf(command, sizeof command, "status %s mode", alias);
    char answer[256] = "";
    const int r = sound::MciSendString(command, answer, sizeof answer);
    if (r == sound::MCIERR_OK || r == sound::MCIERR_INVALID_DEVICE_NAME) return std::strcmp(answer, "stopped") == 0 ? 1 : 0;
    char error[256] = "";
    sound::MciGetErrorString(r, error, sizeof error);
    LogF("SoundStopped(%s): '%s' - %s", alias, command, error);
    return 0;
}

