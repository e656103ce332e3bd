// Staged boarding unit by unit from the leg's manifest, its idle limit and
// its pacing; the unloading at the gate.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/monitor/steps.h"
#include "engine/state/departure.h"
#include "engine/state/dispatch.h"
#include "engine/state/ramp.h"
#include "engine/state/stagedload.h"
#include "monitor_env.h"

namespace {

class BoardingTest : public MonitorEnv {
protected:
    void SetUp() override {
        MonitorEnv::SetUp();
        ResetBoarding();
        ResetDeparturePages();
        std::memset(&Manifest.LineCount, 0, sizeof Manifest.LineCount);
        std::memset(&Plan, 0, sizeof Plan);
        ReadyChecks.ReadyCheckBypass = 1;
        ReadyChecks.LoadCompleteMarked = 0;
        LinkInputs.ActualStage = 2;
        Monitor.LoaderActive = 1;
        StagedLoad.PaxBoarded = 0;
    }

    static void AddLine(const char* code, int units, int pounds) {
        const int n = Manifest.LineCount[0]++;
        ManifestLine& l = Manifest.Lines[0][n];
        std::memset(&l, 0, sizeof l);
        std::strcpy(l.Code, code);
        std::strcpy(l.Description, code);
        l.Units = units;
        l.Weight = pounds;
    }
};

TEST_F(BoardingTest, EmptyPassengerLinesEndByTheIdleLimit) {
    AddLine("PAX", 0, 0);
    Plan.PaxCount = 10;
    Plan.PlannedPayload = 1700;
    int cycles = 0;
    while (Boarding.IdleLoadSteps < 200 && cycles < 2000) {
        BoardingStep();
        ++cycles;
    }
    ASSERT_EQ(Boarding.IdleLoadSteps, 200);
    EXPECT_EQ(Monitor.LoaderActive, 1);
    EXPECT_EQ(Boarding.AutoLoadIncomplete, 0);
    BoardingStep();
    EXPECT_EQ(Boarding.AutoLoadIncomplete, 1);
    EXPECT_EQ(Monitor.LoaderActive, 0);
    EXPECT_EQ(Boarding.LoadSequence, 4);
    EXPECT_EQ(Boarding.LoaderInitialised, 0);
    EXPECT_NE(LogText().find("ALF=1 ALS=201"), std::string::npos);
}

TEST_F(BoardingTest, TheLineIndexWrapsAtTheLineCount) {
    AddLine("BAGS", 3, 300);
    AddLine("MAIL", 3, 600);
    Plan.PlannedPayload = 5000;   // above any preload, so the run goes step by step
    for (int i = 0; i < 5000 && Monitor.LoaderActive; ++i) {
        BoardingStep();
        ASSERT_LT(Boarding.LoadLineIndex, 2);
    }
    EXPECT_EQ(Boarding.LoadedItems, 6);
    EXPECT_EQ(Boarding.LineRemaining[0], 0);
    EXPECT_EQ(Boarding.LineRemaining[1], 0);
    EXPECT_EQ(ReadyChecks.LoadCompleteMarked, 1);
}

TEST_F(BoardingTest, PassengersBoardInPairsOfDelays) {
    AddLine("PAX", 30, 30 * 170);
    Plan.PaxCount = 30;
    Plan.PlannedPayload = 30 * 170;
    BoardingStep();
    EXPECT_EQ(Boarding.BoardingDelayBase, 25);   // 30 passengers: the pair 25/25
    int first = -1;
    int pairs = 0;
    for (int i = 0; i < 20000 && Monitor.LoaderActive; ++i) {
        const int before = Boarding.LoadedItems;
        BoardingStep();
        if (Boarding.LoadedItems == before || Boarding.LoadedWeight < Boarding.Preload) continue;
        if (first < 0) {
            first = Boarding.LoadStepCountdown;
            EXPECT_GE(first, 25);
            EXPECT_LT(first, 55);
        } else {
            EXPECT_EQ(first + Boarding.LoadStepCountdown, 55);
            first = -1;
            ++pairs;
        }
    }
    EXPECT_GT(pairs, 0);
    EXPECT_EQ(StagedLoad.PaxBoarded, 30);
}

TEST_F(BoardingTest, UnloadingKeepsThroughPassengersAndWaitsForTheFirst) {
    OpenFlight.PAX = 5;
    Boarding.ThroughPassengers = 2;
    Boarding.UnloadRequested = 1;
    LinkInputs.Inop.EXITS_INOP = 1;
    UnloadingStep();
    EXPECT_EQ(Boarding.Unloaded, 1);
    EXPECT_GE(Boarding.UnloadWait, 160);
    for (int i = 0; i < 5000 && Boarding.UnloadRequested; ++i) UnloadingStep();
    EXPECT_EQ(Boarding.Unloaded, 3);
    EXPECT_EQ(Boarding.UnloadingFinished, 1);
    EXPECT_EQ(Boarding.UnloadStarted, 0);
}

}  // namespace
