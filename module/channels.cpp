#include "module/channels.h"

#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "module/modulestate.h"
#include "platform/sound/sound.h"
#include "platform/win/files.h"
#include "platform/win/saturate.h"

namespace {

bool VoiceViaLibrary(const char* channel) {
    return Module.voiceViaLibrary == 1 && std::strcmp(channel, "voice") == 0;
}

// Sends an MCI command; on an error fills `error` with its text.
int Mci(const char* command, char* answer, unsigned answerSize, char* error, unsigned errorSize) {
    if (answer && answerSize) answer[0] = '\0';
    const int r = sound::MciSendString(command, answer, answerSize);
    if (r != 0 && error) sound::MciGetErrorString(r, error, errorSize);
    return r;
}

// "status <channel> mode": the answer, or "" on an MCI error.
void Mode(const char* channel, char* answer, unsigned size) {
    // Asked for both channels in every status reply: put together without a format.
    char command[64];
    const size_t n = strnlen(channel, sizeof command);
    if (n <= sizeof command - 13) {
        std::memcpy(command, "status ", 7);
        std::memcpy(command + 7, channel, n);
        std::memcpy(command + 7 + n, " mode", 6);
    } else {
        std::snprintf(command, sizeof command, "status %s mode", channel);
    }
    if (Mci(command, answer, size, nullptr, 0) != 0) answer[0] = '\0';
}

bool ModeIs(const char* channel, const char* wanted) {
    char answer[64];
    Mode(channel, answer, sizeof answer);
    return std::strcmp(answer, wanted) == 0;
}

// One MCI command whose error is logged as "<routine>: '<channel>' - <text>".
int SimpleMci(const char* routine, const char* format, const char* channel) {
    char command[64];
    std::snprintf(command, sizeof command, format, channel);
    char error[128];
    if (Mci(command, nullptr, 0, error, sizeof error) != 0) {
        LogF("%s: '%s' - %s", routine, channel, error);
        return 0;
    }
    return 1;
}

void ForgetVoice() {
    Module.voiceFile[0] = '\0';
    Module.voicePlayed = 0;
}

} // namespace

int SoundOpen(const char* path, const char* channel) {
    if (VoiceViaLibrary(channel)) {
        FILE* fp = win::OpenFile(path, "rb");
        if (!fp) {
            LogF("SoundOpen: Not Found - '%s'", path);
            ForgetVoice();
            return 0;
        }
        std::fclose(fp);
        if (Module.voiceFile[0]) {
            LogF("SoundOpen: '%s' opened with sound '%s' already playing", path, Module.voiceFile);
            return 0;
        }
        std::snprintf(Module.voiceFile, sizeof Module.voiceFile, "%s", path);
        Module.voicePlayed = 0;
        return 1;
    }
    LogF("SoundOpen: Open - '%s'", path);
    char command[400];
    std::snprintf(command, sizeof command, "open \"%s\" alias %s type MPEGvideo", path, channel);
    char error[128];
    if (Mci(command, nullptr, 0, error, sizeof error) != 0) {
        LogF("SoundOpen: '%s' - %s", command, error);
        return 0;
    }
    std::snprintf(command, sizeof command, "set %s time format ms", channel);
    if (Mci(command, nullptr, 0, error, sizeof error) != 0) LogF("Soundopen: '%s' - %s", command, error);
    return 1;
}

int SoundPlay(const char* channel) {
    if (VoiceViaLibrary(channel)) {
        if (!Module.voiceFile[0]) {
            LogMessage("SoundPlay: 'voice' - no sound opened");
            return 0;
        }
        if (Module.gaugePlaySound) Module.gaugePlaySound(Module.voiceFile, "voice", 0);
        Module.voicePlayed = 1;
        return 1;
    }
    char command[64];
    std::snprintf(command, sizeof command, "play %s ", channel);
    char error[128];
    if (Mci(command, nullptr, 0, error, sizeof error) != 0) {
        LogF("SoundPlay: '%s' - %s", channel, error);
        std::snprintf(command, sizeof command, "close %s", channel);
        Mci(command, nullptr, 0, nullptr, 0);
        return 0;
    }
    return 1;
}

int SoundPlaying(const char* channel) {
    if (VoiceViaLibrary(channel)) {
        int status = 0;
        if (Module.gaugeSoundStatus) Module.gaugeSoundStatus("voice", &status);
        if (status != 0) {
            if (status > 0) Module.voicePlayed = 1;
            return 1;
        }
        Module.voicePlayed = 0;
        return 0;
    }
    return ModeIs(channel, "playing") ? 1 : 0;
}

int SoundStopped(const char* channel) {
    if (VoiceViaLibrary(channel)) {
        if (!Module.gaugeSoundStatus) return 0;
        int status = 0;
        Module.gaugeSoundStatus("voice", &status);
        return status == 0 && Module.voicePlayed ? 1 : 0;
    }
    return ModeIs(channel, "stopped") ? 1 : 0;
}

void SoundPlayingStopped(const char* channel, int* playing, int* stopped) {
    if (VoiceViaLibrary(channel)) {
        *playing = SoundPlaying(channel);
        *stopped = SoundStopped(channel);
        return;
    }
    char answer[64];
    Mode(channel, answer, sizeof answer);
    *playing = std::strcmp(answer, "playing") == 0 ? 1 : 0;
    *stopped = std::strcmp(answer, "stopped") == 0 ? 1 : 0;
}

int SoundStatus(const char* channel) {
    if (VoiceViaLibrary(channel)) return Module.voiceFile[0] ? 1 : 0;
    char command[64];
    std::snprintf(command, sizeof command, "status %s mode", channel);
    char answer[64];
    return Mci(command, answer, sizeof answer, nullptr, 0) == 0 ? 1 : 0;
}

int SoundClose(const char* channel) {
    if (VoiceViaLibrary(channel)) {
        if (!Module.voiceFile[0]) return 0;
        int status = 0;
        if (Module.gaugeSoundStatus) Module.gaugeSoundStatus("voice", &status);
        if ((!Module.gaugeSoundStatus || status != 0) && Module.gaugeStopSound) Module.gaugeStopSound("voice");
        if (Module.unloadSound) Module.unloadSound("voice");
        ForgetVoice();
        return 1;
    }
    return SimpleMci("SoundClose", "close %s", channel);
}

int SoundPause(const char* channel) {
    if (VoiceViaLibrary(channel)) {
        LogMessage("SoundPause() is not available with GaugeSound on the voice channel");
        return 0;
    }
    return SimpleMci("SoundPause", "pause %s", channel);
}

int SoundResume(const char* channel) {
    if (VoiceViaLibrary(channel)) {
        LogMessage("SoundResume() is not available with GaugeSound on the voice channel");
        return 0;
    }
    return SimpleMci("SoundResume", "resume %s", channel);
}

int SoundVolume(const char* channel, int volume) {
    if (VoiceViaLibrary(channel)) {
        const long v = 100L * SaturateCast<long>(volume / 33.3333 - 30);
        if (Module.setSoundVolume) Module.setSoundVolume("voice", v);
        return 1;
    }
    char command[80];
    std::snprintf(command, sizeof command, "setaudio %s volume to %d", channel, volume);
    char error[128];
    if (Mci(command, nullptr, 0, error, sizeof error) != 0) {
        LogF("SoundVolume: '%s' - %s", channel, error);
        return 0;
    }
    return 1;
}
