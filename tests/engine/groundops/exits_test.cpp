// Exit maps: the reset, the map lines and the dump.
#include "engine/simlink/getters.h"
#include "groundops_env.h"

// Checks the exit mapping through the global Exits record and the log: what a reset leaves, how
// map lines become chart numbers and indexes, and when the dump is written.
class ExitsTest : public GroundEnv {
protected:
    // The X= key is read off first, so ReadExitMapLine goes on from the values.
    static void Line(int group, const char* values) {
        SetLine((std::string("X=") + values).c_str());
        ReadToken(RT_UPPER);
        ReadExitMapLine(group);
    }
};

TEST_F(ExitsTest, ResetNamesExitOneForPassengersAndCargo) {
    ResetExitMapping();
    const ExitMap& x = Exits;
    const int chart[4] = {1, 7, 7, 7};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(x.ChartExitmapPAX[i], chart[i]);
        EXPECT_EQ(x.ChartExitmapCargo[i], chart[i]);
        EXPECT_EQ(x.ChartExitmapOther[i], 7);
        // Indexes are the chart number less one: 7 gives 6 here, and 1 gives 0 below.
        EXPECT_EQ(x.other_exitmap[i], 6);
    }
    EXPECT_EQ(x.pax_exitmap[0], 0);
    EXPECT_EQ(x.ORVO_PaxExitControllable, 3);
    EXPECT_EQ(x.TheCommandForExits, -1);
    EXPECT_EQ(x.MaxSecondsForExitProcessing, 4);
    EXPECT_TRUE(Logged("Exit mapping reset."));
}

TEST_F(ExitsTest, NonControllableGroupsKeepPositiveChartNumbers) {
    ResetExitMapping();
    // The sign is dropped, so -2 is kept as 2 with index 1. The -9 ends as 6, and 0 becomes 7 with
    // index 6, the pair a reset gives the other group.
    Line(0, "-2,-9,0");
    Line(2, "4");
    const ExitMap& x = Exits;
    EXPECT_EQ(x.ORVO_PaxExitControllable, 0);
    EXPECT_EQ(x.ChartExitmapPAX[0], 2);
    EXPECT_EQ(x.ChartExitmapPAX[1], 6);
    EXPECT_EQ(x.ChartExitmapPAX[2], 7);
    EXPECT_EQ(x.pax_exitmap[0], 1);
    EXPECT_EQ(x.pax_exitmap[2], 6);
    // The 0 is not counted, so three values give two valid exits.
    EXPECT_EQ(x.ORVO_PaxExitValid, 2);
    EXPECT_EQ(x.ORVO_OtherExitValid, 1);
    EXPECT_EQ(x.AreExitmapsValid, 1);
    // The exit command indexes the open states with them and refuses the group.
    SetSim("(A:EXIT OPEN:1,bool)", 0);
    CAE(1, 0, 0, 1, 5);
    EXPECT_TRUE(Logged("Passenger exits are defined as non-controllable in this manner for this aircraft."));
    EXPECT_EQ(Exits.ExitTargets[0], ExitNone);
}

TEST_F(ExitsTest, TheDumpNeedsItsArming) {
    Exits.ExitLoggingArmed = 0;
    // Each call passes its own number, which ties a log line to the call that wrote it.
    LogExits(9);
    EXPECT_FALSE(Logged("Caller: 9"));
    Exits.ExitLoggingArmed = 1;
    LogExits(10);
    EXPECT_TRUE(Logged("========== EXIT LOGGING STARTS =========="));
    EXPECT_TRUE(Logged("Exits_open[6]=0"));
    EXPECT_TRUE(Logged("MaxSecondsForExitProcessing=0"));
    EXPECT_TRUE(Logged("=========== EXIT LOGGING ENDS ===========")) << "the dump is closed";
    EXPECT_EQ(Exits.ExitLoggingArmed, 0);
    // The dump above cleared the flag, so it has to be armed again.
    Exits.ExitLoggingArmed = 1;
    Plane.PlaneExitsInop = 1;
    LogExits(11);
    EXPECT_TRUE(Logged("Aircraft exits are INOP"));
    EXPECT_TRUE(Logged("Caller: 11"));
}
