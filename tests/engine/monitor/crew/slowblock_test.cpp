// The head of the slow block: the screen text's pacing with the exit
// sequencer, and the wait for the ground service's refuelling.
#include <gtest/gtest.h>

#include <cstring>

#include "crew_env.h"
#include "engine/monitor/steps.h"
#include "engine/state/interface.h"
#include "engine/state/reports.h"
#include "engine/state/simlink.h"
#include "engine/state/sounds.h"
#include "engine/state/stagedload.h"

namespace {

// Calls SlowBlockBeforeSensing once per simulated slow block and checks what it leaves in the
// shared state. One test follows the text countdown, which both paces the queue of crew texts and
// holds back a closing exit sequence; the other follows the wait for the fuel hose and the single
// loader start after it. State carries over from call to call, so the order of the calls is part
// of each test.
class SlowBlockHead : public CrewEnv {
protected:
    void SetUp() override {
        CrewEnv::SetUp();
        ResetReportState();
        std::memset(&CrewVoice, 0, sizeof CrewVoice);
        std::memset(&StagedLoad, 0, sizeof StagedLoad);
        // With no exit given a target, a closing sequence has nothing to move and can finish in
        // the pass that starts it.
        for (int& t : Exits.ExitTargets) t = ExitNone;
        Exits.TheCommandForExits = -1;
        SetStages(4, 4);
    }
    static void QueueText(int i, const char* said) {
        std::strcpy(CrewVoice.Texts[i].Folder, "Skyhollow\\Sound\\FO_US");
        std::strcpy(CrewVoice.Texts[i].Said, said);
        std::strcpy(CrewVoice.Texts[i].WhoSaidWhatAndWhen, "FO");
    }
};

TEST_F(SlowBlockHead, QueuedTextsShortenTheCountdownAndExitsCloseAtHalfTime) {
    SimLink.VoiceTextLength = SimLink.VoiceTextRemaining = 20;
    QueueText(0, "SPDWRN1");
    QueueText(1, "PAXBNK1");
    Exits.TheCommandForExits = 0;   // a closing sequence waits for the text
    SlowBlockBeforeSensing();
    EXPECT_EQ(Reports.SlowBlockRuns, 1);
    // The two queued texts take 4 off on top of the normal 1, so the countdown runs 20, 15, 10, 5,
    // 0.
    EXPECT_EQ(SimLink.VoiceTextRemaining, 20 - 1 - 4);
    EXPECT_EQ(Exits.TheCommandForExits, 0);
    SlowBlockBeforeSensing();
    EXPECT_EQ(SimLink.VoiceTextRemaining, 10);
    // 10 is exactly half of 20 and still holds the exits; the next value, 5, releases them.
    EXPECT_EQ(Exits.TheCommandForExits, 0);
    SlowBlockBeforeSensing();
    EXPECT_EQ(SimLink.VoiceTextRemaining, 5);
    EXPECT_EQ(Exits.TheCommandForExits, -1);   // below half: the sequencer ran and finished
    // At 0 the next queued text is shown.
    SlowBlockBeforeSensing();
    EXPECT_EQ(SimLink.VoiceTextRemaining, 0);
    EXPECT_EQ(SimLink.VoiceTextLength, 0);
    // The head of the queue was taken and the second text moved up; an empty Folder marks slot 1
    // as free.
    EXPECT_STREQ(CrewVoice.Texts[0].Said, "PAXBNK1");
    EXPECT_EQ(CrewVoice.Texts[1].Folder[0], '\0');
}

TEST_F(SlowBlockHead, TheFuelLoadWaitsForTheGroundServicesHose) {
    Options.HonorOtherGroundServices = 1;
    Monitor.OnGround = 1;
    SetStages(1, 1);
    InterfaceState.Ground.REFUELING = 4;
    InterfaceState.Ground.FUELHOSE = 0;
    SlowBlockBeforeSensing();
    EXPECT_EQ(StagedLoad.GsWait, 1);
    EXPECT_EQ(Count("Waiting for GSX refueling to get in place."), 1u);
    SlowBlockBeforeSensing();
    EXPECT_EQ(Count("Waiting for GSX refueling to get in place."), 1u);
    EXPECT_FALSE(Logged("Loader(88)"));

    InterfaceState.Ground.FUELHOSE = 1;
    SlowBlockBeforeSensing();
    EXPECT_EQ(StagedLoad.GsWait, 0);
    EXPECT_TRUE(Logged("GSX refueling is in place."));
    EXPECT_EQ(Count("Loader(88)"), 1u);
    SlowBlockBeforeSensing();
    EXPECT_EQ(Count("Loader(88)"), 1u);

    // Airborne, nothing is waited for.
    InterfaceState.Ground.FUELHOSE = 0;
    // Removing the hose starts a new wait even though the loader has already run, which gives the
    // airborne case something to cancel.
    SlowBlockBeforeSensing();
    EXPECT_EQ(StagedLoad.GsWait, 1);
    Monitor.OnGround = 0;
    SlowBlockBeforeSensing();
    EXPECT_EQ(StagedLoad.GsWait, 0);
}

}  // namespace
