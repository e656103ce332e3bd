// The crew's voice channel: one request of the voice queue at a time, in
// queue order, through the speaker's player.
#include "legacy/gauge/callouts.h"

#include <cstring>

#include "legacy/gauge/monitor.h"
#include "legacy/gauge/sounds.h"

namespace legacy {

CalloutState Callouts;

void ResetCallouts() { Callouts = CalloutState{}; }

namespace {

int Speak(const VoiceEntry& e) {
    switch (e.Speaker) {
    case SpeakerFo: return FOR(e.Clip);
    case SpeakerFa: return FAR(e.Clip);
    default: return GCR(e.Clip);
    }
}

void EndCurrentVoice() {
    SoundClose("voice");
    Callouts.Current = 0;
    if (!Callouts.MusicPausedFor) return;
    Callouts.MusicPausedFor = 0;
    if (Callouts.MusicStopPending) {
        SoundClose("music");
        Mon.MusicPlaying = 0;
        Callouts.MusicStopPending = 0;
    } else {
        SoundResume("music");
    }
}

} // namespace

void VoiceQueueRunner() {
    VoiceQueueTable& q = VoiceQueue;
    if (Callouts.Current) {
        if (!SoundStopped("voice")) return;
        EndCurrentVoice();
    }
    const int n = q.Count < VoiceQueueMax ? q.Count : VoiceQueueMax;
    for (int i = 0; i < n; ++i) {
        VoiceEntry& e = q.Entries[i];
        if (e.Played) continue;
        VoicePlayer.CurrentOffset = e.Offset;
        e.Played = 1;
        const bool quietsMusic =
            (e.Speaker == SpeakerFa && e.Offset == 0) || (e.Speaker == SpeakerFo && std::strncmp(e.Clip, "ANNO", 4) == 0);
        if (!Speak(e)) continue;   // nothing to hear: the next request may speak now
        Callouts.Current = i + 1;
        if (quietsMusic && Mon.MusicPlaying && !Callouts.MusicPausedFor) {
            SoundPause("music");
            Callouts.MusicPausedFor = 1;
        }
        return;
    }
    // Every request has been played.
    q.Count = 0;
    VoicePlayer.CurrentOffset = 0;
}

} // namespace legacy
