// The device program's sounds: the module plays them, told over the command
// link; with remote voices on, this program plays its clips on its own.
#include <cstring>

#include "engine/core/log.h"
#include "engine/groundops/soundout.h"
#include "engine/groundops/sounds.h"
#include "engine/simlink/linkrecords.h"
#include "engine/simlink/modulelink.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/simlink.h"
#include "platform/sound/sound.h"

namespace {

// Routes sound requests either over the command link to the module or to PlaySound in this
// process, with Options.RemoteVoices read afresh on each call. Music and the stop, pause and close
// requests go over the link in both modes. PlaySafetyFile and PlayEffect share
// VoiceQueue.WaitCountdown, which keeps one-shot effects from cutting off a safety clip.
constexpr int VoiceChannel = 1;
constexpr int MusicChannel = 2;
// With these flags PlaySound returns at once, and a file that cannot be found gives silence
// instead of the system default sound.
constexpr unsigned Once = sound::SND_ASYNC | sound::SND_FILENAME | sound::SND_NODEFAULT;

// The module's numbers of the three looped channels.
int ChannelNumber(const char* name, int other) {
    if (std::strcmp(name, "ss_pax") == 0) return 0;
    if (std::strcmp(name, "ss_background") == 0) return 1;
    if (std::strcmp(name, "ss_pushback") == 0) return 2;
    return other;
}

} // namespace

void PlayEffect(const char* path, const char* channel, int loop) {
    if (loop) {
        if (Options.RemoteVoices == 1) {
            sound::PlaySound(path, nullptr, Once | sound::SND_LOOP);
            return;
        }
        SendModuleCommand(MC_PLAY_NAMED, loop, ChannelNumber(channel, 0), path);
        return;
    }
    if (Options.RemoteVoices == 1) {
        // PlaySound plays one sound at a time, so a new effect would end the safety clip; while
        // the countdown is nonzero the effect is dropped, not queued.
        if (VoiceQueue.WaitCountdown == 0) sound::PlaySound(path, nullptr, Once);
        return;
    }
    SendModuleCommand(MC_PLAY_NAMED, 0, 0, path);
}

void StopEffect(const char* channel) { SendModuleCommand(MC_STOP_NAMED, 0, ChannelNumber(channel, 2), channel); }

void StopAllSounds() {
    // The music channel is closed only when marked as playing, and the mark goes with it; the
    // three looped channels get their stop in either case.
    if (Monitor.MusicPlaying) {
        SendModuleCommand(MC_CLOSE_CHANNEL, MusicChannel, 0.0, "");
        Monitor.MusicPlaying = 0;
    }
    SendModuleCommand(MC_STOP_NAMED, 0, 0, "ss_pax");
    SendModuleCommand(MC_STOP_NAMED, 0, 1, "ss_background");
    SendModuleCommand(MC_STOP_NAMED, 0, 2, "ss_pushback");
}

void PlaySafetyFile(const char* path) {
    if (Options.RemoteVoices == 1) {
        LogF("Calling PlaySound: %s", path);
        // Set on the local path only; until it is back at zero PlayEffect drops one-shot effects,
        // though looped ones still start.
        VoiceQueue.WaitCountdown = 1620;
        sound::PlaySound(path, nullptr, Once);
    } else {
        LogF("Sending Packet: %s", path);
        SendModuleCommand(MC_PLAY_SOUND, 0, 0.0, path);
    }
}

void PlayCrewClip(const char* path, int volume, bool, bool sendVolumeLocally, bool logLocal) {
    if (Options.RemoteVoices == 1) {
        if (logLocal) LogF("Calling PlaySound: %s", path);
        // The countdown is not consulted here, so a crew clip replaces whatever this program is
        // playing.
        sound::PlaySound(path, nullptr, Once);
        if (sendVolumeLocally) SendModuleCommand(MC_CHANNEL_VOLUME, VoiceChannel, volume, "");
        return;
    }
    LogF("Sending Packet: %s", path);
    SendModuleCommand(MC_PLAY_SOUND, VoiceChannel, 0.0, path);
    SendModuleCommand(MC_CHANNEL_VOLUME, VoiceChannel, volume, "");
}

void StartMusicTrack(const char* path, int volume) {
    SendModuleCommand(MC_PLAY_SOUND, MusicChannel, 0, path);
    SendModuleCommand(MC_CHANNEL_VOLUME, MusicChannel, volume, "");
}

void StopMusicTrack() { SendModuleCommand(MC_CLOSE_CHANNEL, MusicChannel, 0, ""); }

bool VoiceChannelPlaying() { return (ModuleLink.Words[6] & MR_VOICE_PLAYING) != 0; }

bool MusicChannelPlaying() { return (ModuleLink.Words[6] & MR_MUSIC_PLAYING) != 0; }

void PauseMusicChannel() { SendModuleCommand(MC_PAUSE_CHANNEL, MusicChannel, 0.0, ""); }

void ResumeMusicChannel() { SendModuleCommand(MC_RESUME_CHANNEL, MusicChannel, 0.0, ""); }

void CloseMusicChannel() { SendModuleCommand(MC_CLOSE_CHANNEL, MusicChannel, 0.0, ""); }
