// The named sound channels through MCI, and "voice" through the outside
// sound library where a build binds it.
#include "engine/groundops/channels.h"

#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/state/sounds.h"
#include "platform/sound/sound.h"
#include "platform/win/saturate.h"

namespace {

// Sends an MCI command; on an error fills `error` with its text.
int Mci(const char* command, char* answer, unsigned answerSize, char* error, unsigned errorSize) {
    // The answer is emptied first, so a caller that reads it after an error finds an empty string
    // and not leftovers.
    if (answer && answerSize) answer[0] = '\0';
    const int r = sound::MciSendString(command, answer, answerSize);
    if (r != 0 && error) sound::MciGetErrorString(r, error, errorSize);
    return r;
}

// "status <channel> mode": the answer, or "" on an MCI error (an alias that
// is not open answers nothing).
int Mode(const char* channel, char* answer, unsigned size) {
    // Asked for both channels in every status reply of the module: put
    // together without a format.
    char command[64];
    const size_t n = strnlen(channel, sizeof command);
    // 13 is 7 for "status ", 5 for " mode" and 1 for the terminator. With 64 bytes a name of up to
    // 51 characters is copied directly; 51 + 13 fills the buffer exactly.
    if (n <= sizeof command - 13) {
        std::memcpy(command, "status ", 7);
        std::memcpy(command + 7, channel, n);
        // Six bytes take in the terminating zero of " mode", so the command ends here without a
        // separate write.
        std::memcpy(command + 7 + n, " mode", 6);
    } else {
        std::snprintf(command, sizeof command, "status %s mode", channel);
    }
    const int r = Mci(command, answer, size, nullptr, 0);
    // Text that came with an error is dropped, so the comparisons with "playing" and "stopped" in
    // the callers fail on it.
    if (r != 0) answer[0] = '\0';
    return r;
}

// One MCI command whose error is logged as "<routine>: '<channel>' - <text>".
int SimpleMci(const char* routine, const char* format, const char* channel) {
    // format must hold exactly one %s, which takes the channel name; a command longer than 63
    // characters is cut.
    char command[64];
    std::snprintf(command, sizeof command, format, channel);
    char error[128];
    if (Mci(command, nullptr, 0, error, sizeof error) != 0) {
        LogF("%s: '%s' - %s", routine, channel, error);
        return 0;
    }
    return 1;
}

} // namespace

bool VoiceViaLibrary(const char* channel) {
    // The match is exact and case-sensitive, and a null channel gives false before strcmp sees it.
    // SoundPlayingStopped counts on that, since it calls this without a null check of its own.
    return GaugeSound.VoiceViaLibrary == 1 && channel && std::strcmp(channel, "voice") == 0;
}

// An empty VoiceFile is what the library side takes as "not open": SoundPlay, SoundStatus and
// SoundClose then return 0.
void ForgetVoiceFile() {
    GaugeSound.VoiceFile[0] = '\0';
    GaugeSound.VoicePlaying = 0;
}

// A null path is refused without a log line. Otherwise each byte is looked at as unsigned, so
// letters above 0x7F pass and are not taken for control characters.
bool MciFileNameAllowed(const char* path) {
    if (!path) return false;
    bool allowed = true;
    for (const char* p = path; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c < 0x20 || c == 0x7F) allowed = false;
    }
    if (allowed) return true;
    // The log line stays one line.
    char shown[300];
    // Works on a copy cut to 299 characters, in which control characters become '?'; the caller's
    // path is left as it was.
    std::snprintf(shown, sizeof shown, "%s", path);
    for (char* p = shown; *p; ++p)
        if (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7F) *p = '?';
    LogF("Sound file name refused - a quote or control character in '%s'", shown);
    return false;
}

namespace {
template <typename T>
T SoundExport(const char* name) {
    return reinterpret_cast<T>(sound::GetSoundProc(GaugeSound.Library, name));
}
} // namespace

void BindSoundLibrary() {
    GaugeSound.GaugePlaySound = SoundExport<GaugePlaySoundProc>("GaugePlaySound");
    GaugeSound.GaugeStopSound = SoundExport<GaugeStopSoundProc>("GaugeStopSound");
    GaugeSound.GaugeSoundStatus = SoundExport<GaugeSoundStatusProc>("GaugeSoundStatus");
    GaugeSound.SetSoundVolume = SoundExport<SetSoundVolumeProc>("SetSoundVolume");
    GaugeSound.UnloadSound = SoundExport<UnloadSoundProc>("UnloadSound");
    GaugeSound.TerminateSounds = SoundExport<TerminateSoundsProc>("TerminateSounds");
}

// The routines here still test each pointer on its own, so a partly bound library leads to skipped
// calls and not to calls through null.
bool SoundLibraryBound() {
    const GaugeSoundState& s = GaugeSound;
    return s.GaugePlaySound && s.GaugeStopSound && s.GaugeSoundStatus && s.SetSoundVolume && s.UnloadSound &&
           s.TerminateSounds;
}

int MciOpenChannel(const char* path, const char* channel, const char* openLabel, const char* formatLabel) {
    char command[400];
    std::snprintf(command, sizeof command, "open \"%s\" alias %s type MPEGvideo", path, channel);
    char error[128] = "";
    int r = sound::MciSendString(command, nullptr, 0);
    if (r != 0) {
        sound::MciGetErrorString(r, error, sizeof error);
        LogF("%s: '%s' - %s", openLabel, command, error);
        return 0;
    }
    std::snprintf(command, sizeof command, "set %s time format ms", channel);
    r = sound::MciSendString(command, nullptr, 0);
    // The alias exists from here on, whatever this second command answers, so it has to be closed
    // later through SoundClose.
    if (r != 0) {
        sound::MciGetErrorString(r, error, sizeof error);
        LogF("%s: '%s' - %s", formatLabel, command, error);
    }
    return 1;
}

int ModuleMciSoundOpen(const char* path, const char* channel) {
    // The name check runs last, so MciFileNameAllowed logs a refusal just for a call that has both
    // arguments, and a refused path gets no "Open" line.
    if (!path || !channel || !MciFileNameAllowed(path)) return 0;
    LogF("SoundOpen: Open - '%s'", path);
    return MciOpenChannel(path, channel, "SoundOpen", "Soundopen");
}

int SoundPlay(const char* channel) {
    if (!channel) return 0;
    if (VoiceViaLibrary(channel)) {
        if (!GaugeSound.VoiceFile[0]) {
            LogMessage("SoundPlay: 'voice' - no sound opened");
            return 0;
        }
        if (GaugeSound.GaugePlaySound) {
            LogF("SoundPlay: %s", GaugeSound.VoiceFile);
            GaugeSound.GaugePlaySound(GaugeSound.VoiceFile, "voice", 0);
        }
        // SoundStopped needs this flag to tell a sound that has run out from one that was not
        // started; a library status of 0 alone does not say which.
        GaugeSound.VoicePlaying = 1;
        return 1;
    }
    char command[64];
    std::snprintf(command, sizeof command, "play %s ", channel);
    char error[128];
    if (Mci(command, nullptr, 0, error, sizeof error) != 0) {
        LogF("SoundPlay: '%s' - %s", channel, error);
        // A channel that cannot play is closed, which frees the alias for another open. The result
        // of the close is ignored: no error text is fetched and no line is logged.
        std::snprintf(command, sizeof command, "close %s", channel);
        Mci(command, nullptr, 0, nullptr, 0);
        return 0;
    }
    return 1;
}

int SoundPlaying(const char* channel) {
    if (!channel) return 0;
    if (VoiceViaLibrary(channel)) {
        int status = 0;
        if (GaugeSound.GaugeSoundStatus) GaugeSound.GaugeSoundStatus("voice", &status);
        // Any nonzero status counts as playing, negative ones too, but just a positive one sets
        // VoicePlaying.
        if (status != 0) {
            if (status > 0) GaugeSound.VoicePlaying = 1;
            return 1;
        }
        GaugeSound.VoicePlaying = 0;
        return 0;
    }
    char answer[64];
    const int r = Mode(channel, answer, sizeof answer);
    // An alias that is not open plays nothing, without a log line: the
    // module asks after both channels in every status reply.
    if (r != sound::MCIERR_OK && r != sound::MCIERR_INVALID_DEVICE_NAME) {
        char error[128] = "";
        sound::MciGetErrorString(r, error, sizeof error);
        LogF("SoundPlaying: '%s' - %s", channel, error);
    }
    return std::strcmp(answer, "playing") == 0 ? 1 : 0;
}

int SoundStopped(const char* channel) {
    if (!channel) return 0;
    if (VoiceViaLibrary(channel)) {
        if (!GaugeSound.GaugeSoundStatus) return 0;
        int status = 0;
        GaugeSound.GaugeSoundStatus("voice", &status);
        // Two things are needed for "stopped": the library reports 0, and VoicePlaying is still
        // set.
        return status == 0 && GaugeSound.VoicePlaying ? 1 : 0;
    }
    char answer[64];
    const int r = Mode(channel, answer, sizeof answer);
    // An alias that is not open counts as not stopped, without a log line.
    if (r != sound::MCIERR_OK && r != sound::MCIERR_INVALID_DEVICE_NAME) {
        char error[128] = "";
        sound::MciGetErrorString(r, error, sizeof error);
        LogF("SoundStopped(%s): 'status %s mode' - %s", channel, channel, error);
    }
    return std::strcmp(answer, "stopped") == 0 ? 1 : 0;
}

void SoundPlayingStopped(const char* channel, int* playing, int* stopped) {
    if (VoiceViaLibrary(channel)) {
        *playing = SoundPlaying(channel);
        *stopped = SoundStopped(channel);
        return;
    }
    // Asked for both channels in every status reply of the module: the
    // command-message form, without a command string to put together and
    // read. An alias that is not open neither plays nor is stopped.
    int mode = -1;
    // A null channel gets here because VoiceViaLibrary is false for it. Null and an MCI error both
    // leave mode at -1, and both results become 0.
    if (!channel || sound::MciStatusMode(channel, &mode) != sound::MCIERR_OK) mode = -1;
    *playing = mode == sound::MciModePlaying ? 1 : 0;
    *stopped = mode == sound::MciModeStopped ? 1 : 0;
}

int SoundStatus(const char* channel) {
    if (!channel) return 0;
    if (VoiceViaLibrary(channel)) return GaugeSound.VoiceFile[0] ? 1 : 0;
    char answer[64];
    const int r = Mode(channel, answer, sizeof answer);
    // Unlike in SoundPlaying and SoundStopped, an alias that is not open is logged as an error, so
    // asking this repeatedly about a closed channel adds a line each time.
    if (r == 0) return 1;
    char error[128] = "";
    sound::MciGetErrorString(r, error, sizeof error);
    LogF("SoundStatus: '%s' - %s", channel, error);
    return 0;
}

int SoundClose(const char* channel) {
    if (!channel) return 0;
    if (VoiceViaLibrary(channel)) {
        if (!GaugeSound.VoiceFile[0]) return 0;
        int status = 0;
        if (GaugeSound.GaugeSoundStatus) GaugeSound.GaugeSoundStatus("voice", &status);
        // The stop is sent when the status is nonzero or cannot be asked; a sound known to be idle
        // goes straight to the unload. A stop, where needed, comes before the unload.
        if ((!GaugeSound.GaugeSoundStatus || status != 0) && GaugeSound.GaugeStopSound)
            GaugeSound.GaugeStopSound("voice");
        if (GaugeSound.UnloadSound) GaugeSound.UnloadSound("voice");
        ForgetVoiceFile();
        return 1;
    }
    char command[64];
    std::snprintf(command, sizeof command, "close %s", channel);
    char error[128];
    if (Mci(command, nullptr, 0, error, sizeof error) != 0) {
        LogF("SoundClose: '%s' - %s", command, error);
        return 0;
    }
    return 1;
}

int SoundPause(const char* channel) {
    if (!channel) return 0;
    if (VoiceViaLibrary(channel)) {
        LogMessage("SoundPause() is not available with GaugeSound on the voice channel");
        return 0;
    }
    return SimpleMci("SoundPause", "pause %s", channel);
}

int SoundResume(const char* channel) {
    if (!channel) return 0;
    if (VoiceViaLibrary(channel)) {
        LogMessage("SoundResume() is not available with GaugeSound on the voice channel");
        return 0;
    }
    return SimpleMci("SoundResume", "resume %s", channel);
}

int SoundVolume(const char* channel, int volume) {
    if (!channel) return 0;
    if (VoiceViaLibrary(channel)) {
        // Turns the volume into the library's scale in whole steps of 100: volume 0 gives 100 *
        // -30 = -3000, and volume 1000 gives 30.00003 - 30, which becomes 0.
        const long v = 100L * SaturateCast<long>(volume / 33.3333 - 30);
        if (GaugeSound.SetSoundVolume) GaugeSound.SetSoundVolume("voice", v);
        LogF("SoundVolume: %ld B%d", v, 0);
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
