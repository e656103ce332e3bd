// The gauges play their sounds themselves: crew voices on the sound
// library's "voice" channel, effects and looped sounds under their channel
// names through the library, the music through MCI.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/channels.h"
#include "engine/groundops/soundout.h"
#include "engine/groundops/sounds.h"
#include "engine/monitor/crew.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/monitor.h"
#include "engine/state/sounds.h"
#include "platform/sound/sound.h"
#include "platform/win/files.h"

namespace {

constexpr int SoundMuted = 99;

bool FileThere(const char* path) {
    FILE* fp = win::OpenFile(path, "rb");
    if (!fp) return false;
    std::fclose(fp);
    return true;
}

// The players add a track's own offset to its volume: a sum past the
// scale is held at its end.
int OnScale(int volume) { return volume < 0 ? 0 : volume > 1000 ? 1000 : volume; }

} // namespace

int SoundOpen(const char* path, const char* channel) {
    if (!path || !channel) return 0;
    if (VoiceViaLibrary(channel)) {
        if (!FileThere(path)) {
            LogF("SoundOpen 1: Not Found - '%s'", path);
            ForgetVoiceFile();
            return 0;
        }
        // A path cut to fit would name another file.
        if (std::strlen(path) >= sizeof GaugeSound.VoiceFile) {
            LogF("SoundOpen 1: path too long - '%s'", path);
            ForgetVoiceFile();
            return 0;
        }
        LogF("SoundOpen 2: '%s' opened", path);
        scpy(GaugeSound.VoiceFile, sizeof GaugeSound.VoiceFile, path);
        GaugeSound.VoicePlaying = 0;
        return 1;
    }
    if (!MciFileNameAllowed(path)) return 0;
    return MciOpenChannel(path, channel, "SoundOpen 3", "SoundOpen 4");
}

void PlayEffect(const char* path, const char* channel, int loop) {
    if (DeviceShell.SoundOk == SoundMuted || !GaugeSound.Ready || !GaugeSound.GaugePlaySound) return;
    GaugeSound.GaugePlaySound(path, channel, loop);
}

void StopEffect(const char* channel) {
    if (GaugeSound.GaugeStopSound) GaugeSound.GaugeStopSound(channel);
}

void StopAllSounds() {
    if (Monitor.MusicPlaying) {
        SoundClose("music");
        Monitor.MusicPlaying = 0;
    }
    // Asked of the library again: the panel may be going away with it.
    GaugeSound.GaugeStopSound = GaugeSound.Library ? reinterpret_cast<GaugeStopSoundProc>(
                                                         sound::GetSoundProc(GaugeSound.Library, "GaugeStopSound"))
                                                   : nullptr;
    if (!GaugeSound.GaugeStopSound) return;
    if (Boarding.GateSoundPlaying || Crew.PaxChannel) SS("ss_pax");
    if (Crew.BackgroundPlaying) SS("ss_background");
    // SS lowers the pushback marker itself.
    if (SoundRun.PushbackChannel) SS("ss_pushback");
}

void PlaySafetyFile(const char* path) {
    if (DeviceShell.SoundOk == SoundMuted || !GaugeSound.GaugePlaySound) return;
    GaugeSound.GaugePlaySound(path, "safety", 0);
}

void PlayCrewClip(const char* path, int volume, bool volumeFirst, bool, bool) {
    if (!SoundOpen(path, "voice")) return;
    if (volumeFirst) SoundVolume("voice", volume);
    SoundPlay("voice");
    if (!volumeFirst) SoundVolume("voice", volume);
}

void StartMusicTrack(const char* path, int volume) {
    if (SoundPlaying("music") || SoundStopped("music")) SoundClose("music");
    if (!SoundOpen(path, "music")) return;
    if (!SoundPlay("music")) return;
    SoundVolume("music", OnScale(volume));
}

void StopMusicTrack() { SoundClose("music"); }

bool VoiceChannelPlaying() {
    if (!GaugeSound.VoiceFile[0]) return false;
    if (SoundPlaying("voice")) return true;
    // The clip has ended: the library lets go of it before the next opens.
    SoundClose("voice");
    return false;
}

bool MusicChannelPlaying() { return SoundPlaying("music") == 1; }

void PauseMusicChannel() {
    if (SoundStatus("music")) SoundPause("music");
}

void ResumeMusicChannel() {
    if (SoundStatus("music")) SoundResume("music");
}

void CloseMusicChannel() { SoundClose("music"); }
