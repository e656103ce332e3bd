// The crew voice queue step of the cycle: exactly one crew message plays at
// a time, in queue order; a request waits while the voice channel is busy.
#include <cstring>

#include "engine/groundops/soundout.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/linkrecords.h"
#include "engine/simlink/modulelink.h"
#include "engine/state/savework.h"
#include "engine/state/simlink.h"

using namespace mon;

namespace {

bool VoiceBusy() {
    VoiceQueueState& q = VoiceQueue;
    const bool waiting = q.WaitCountdown > 0;
    if (waiting) --q.WaitCountdown;
    // The link counts the channel open from the moment a play is sent.
    return VoiceChannelPlaying() || waiting;
}

void PauseMusicForVoice() {
    if (!MusicChannelPlaying()) return;
    PauseMusicChannel();
    VoiceQueue.MusicPausedForVoice = 1;
}

void Play(const VoiceRequest& r) {
    switch (r.Role) {
    case 0:
        if (std::strncmp(r.Clip, "ANNO", 4) == 0) PauseMusicForVoice();
        FOR(r.Clip, r.Text, r.Type);
        break;
    case 1:
        if (r.VA >= 0) PauseMusicForVoice();
        FAR(r.Clip, r.Text, r.Type, r.VA);
        break;
    case 2: GCR(r.Clip, r.Text, r.Type); break;
    case 3: ICR(r.Clip, r.Text, r.Type); break;
    default: break;
    }
}

}  // namespace

void VoiceQueueStep() {
    VoiceQueueState& q = VoiceQueue;
    if (q.Count > VoiceQueueMax) q.Count = VoiceQueueMax;
    if (q.Count >= 2 && q.NowPlaying == 0) q.NowPlaying = -1;
    const bool busy = VoiceBusy();
    if (q.Count >= 1 && q.NowPlaying == -1 && !busy) {
        int next = -1;
        for (int i = 0; i < q.Count; ++i) {
            if (!q.Entries[i].Played) {
                next = i;
                break;
            }
        }
        if (next >= 0) {
            VoiceRequest& r = q.Entries[next];
            // Outside airline mode a request is consumed unplayed.
            if (AirlineMode == 1) Play(r);
            r.Played = 1;
            q.NowPlaying = next;
            q.PlayingVA = r.VA;
        } else {
            q.Count = 0;
            q.PlayingVA = 0;
            SaveWork.R663[0] = SaveWork.R663[1] = 0;
            q.CurrentClip[0] = 0;
            q.CurrentText[0] = 0;
        }
    }
    // The slot is freed as soon as the module's channel is closed, a clip
    // played here included (its running time holds the queue instead), and
    // outside airline mode too, or a dropped request would hold the queue
    // for good.
    if (q.NowPlaying >= 0 && !VoiceChannelPlaying()) q.NowPlaying = -1;
    // The music a voice paused comes back once no voice runs, here or in
    // the module, so a clip played here is not talked over.
    if (AirlineMode == 1 && q.MusicPausedForVoice && !busy && !VoiceChannelPlaying() && q.WaitCountdown <= 0) {
        if (q.MusicStopRequested) {
            CloseMusicChannel();
            q.MusicStopRequested = 0;
            Monitor.MusicPlaying = 0;
        } else {
            ResumeMusicChannel();
        }
        q.MusicPausedForVoice = 0;
    }
}
