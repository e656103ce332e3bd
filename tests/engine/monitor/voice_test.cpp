// The crew voice queue: one message at a time, in queue order, waiting for
// the module's voice channel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/simlink/linkrecords.h"
#include "engine/state/simlink.h"
#include "monitor_env.h"

extern std::vector<std::string> Played;
extern int StandInClipCycles;
void VoiceQueueStep();

class VoiceTest : public MonitorEnv {
protected:
    void SetUp() override {
        MonitorEnv::SetUp();
        Played.clear();
        Pages.AirlineMode = 1;
        StandInClipCycles = 0;
    }
    void TearDown() override {
        StandInClipCycles = 0;
        MonitorEnv::TearDown();
    }
    static void Queue(int role, const char* clip, int va = -1) {
        VoiceRequest& r = VoiceQueue.Entries[VoiceQueue.Count++];
        std::memset(&r, 0, sizeof r);
        std::strcpy(r.Clip, clip);
        r.Role = role;
        r.VA = va;
    }
    static void ChannelBusy(bool busy) {
        if (busy)
            ModuleLink.Words[6] |= MR_VOICE_PLAYING;
        else
            ModuleLink.Words[6] &= ~MR_VOICE_PLAYING;
    }
};

TEST_F(VoiceTest, PlaysOneRequestAtATimeInQueueOrder) {
    Queue(0, "SPDWRN");
    Queue(1, "PAXBNK", 2);
    VoiceQueueStep();
    EXPECT_EQ(Played, (std::vector<std::string>{"FO SPDWRN"}));
    ChannelBusy(true);
    for (int i = 0; i < 5; ++i) VoiceQueueStep();
    EXPECT_EQ(Played.size(), 1u) << "the second waits while the channel is busy";
    ChannelBusy(false);
    VoiceQueueStep();  // the first has ended
    VoiceQueueStep();
    EXPECT_EQ(Played, (std::vector<std::string>{"FO SPDWRN", "FA PAXBNK"}));
    VoiceQueueStep();
    VoiceQueueStep();
    EXPECT_EQ(VoiceQueue.Count, 0) << "a queue with nothing left to play is emptied";
}

TEST_F(VoiceTest, OutsideAirlineModeRequestsAreConsumedSilently) {
    Pages.AirlineMode = 0;
    Queue(0, "SPDWRN");
    Queue(0, "FASTRT");
    for (int i = 0; i < 6; ++i) VoiceQueueStep();
    EXPECT_TRUE(Played.empty());
    EXPECT_EQ(VoiceQueue.Count, 0);
}

TEST_F(VoiceTest, AnnouncementPausesTheMusicAndResumesItAfterwards) {
    StandInClipCycles = -1;   // the module plays it
    ModuleLink.Words[6] = MR_MUSIC_PLAYING;
    Queue(0, "ANNO01");
    VoiceQueueStep();
    EXPECT_EQ(VoiceQueue.MusicPausedForVoice, 1);
    VoiceQueueStep();
    EXPECT_EQ(VoiceQueue.MusicPausedForVoice, 1);
    EXPECT_EQ(VoiceQueue.NowPlaying, 0);
    ChannelBusy(false);
    VoiceQueueStep();
    EXPECT_EQ(VoiceQueue.MusicPausedForVoice, 0);
    EXPECT_EQ(VoiceQueue.NowPlaying, -1);
}

// A clip played here (4 seconds: 72 cycles) frees its slot at once and holds
// the queue by its running time: each next request goes on the 73rd cycle
// after the one before, and the music the first paused waits for the end of
// the last.
TEST_F(VoiceTest, AClipPlayedHereHoldsTheQueueForItsRunningTime) {
    StandInClipCycles = 72;
    ModuleLink.Words[6] = MR_MUSIC_PLAYING;
    Queue(1, "WELCOM", 0);
    Queue(0, "GEARUP");
    Queue(0, "FLAPUP");
    std::vector<int> handed;
    int resumed = -1;
    for (int cycle = 0; cycle < 400 && resumed < 0; ++cycle) {
        const size_t before = Played.size();
        VoiceQueueStep();
        if (Played.size() > before) {
            handed.push_back(cycle);
            EXPECT_EQ(VoiceQueue.NowPlaying, -1);
        }
        if (!VoiceQueue.MusicPausedForVoice) resumed = cycle;
    }
    EXPECT_EQ(handed, (std::vector<int>{0, 73, 146}));
    EXPECT_EQ(resumed, 219);
}

// Once nothing waits the queue is emptied, and the current VA with it.
TEST_F(VoiceTest, AnEmptiedQueueClearsTheCurrentVa) {
    Queue(1, "BLTOFF", 1);
    VoiceQueueStep();
    EXPECT_EQ(VoiceQueue.PlayingVA, 1);
    VoiceQueueStep();
    EXPECT_EQ(VoiceQueue.Count, 0);
    EXPECT_EQ(VoiceQueue.PlayingVA, 0);
}
