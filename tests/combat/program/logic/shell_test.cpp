// The combat program's tick: the link check and the mission watchdog.
#include <gtest/gtest.h>

#include "combat/program/combatstate.h"
#include "combat/program/shell.h"
#include "combat/program/link.h"
#include "fakes.h"

namespace korivx {
namespace {

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        ResetCombatState();
        ResetShellState();
        kvx::ResetCombatLink();
    }
    // A reply to the poll carrying the mission variable (registered first,
    // so in slot 0).
    static void ReplyWithMission(double value) {
        kvx::Reply.received = 1;
        kvx::Reply.pollReplies = 1;
        kvx::Reply.last.Values[0] = value;
    }
};

TEST_F(ShellTest, MissionWatchdogCountsFromTheFirstReplyOn) {
    for (int i = 0; i < 500; ++i) WatchMissionLink();
    EXPECT_EQ(Shell.Quitting, 0) << "no reply yet: nothing counts";
    EXPECT_EQ(kvx::MissionWatch.waitTicks, 0);
    ReplyWithMission(0);
    for (int i = 0; i < 199; ++i) WatchMissionLink();
    EXPECT_EQ(Shell.Quitting, 0);
    WatchMissionLink();
    EXPECT_EQ(Shell.Quitting, 1) << "the 200th tick below 99 ends the program";
}

TEST_F(ShellTest, AMissionAtNinetyNineKeepsTheProgram) {
    WatchMissionLink();  // registers the name
    ReplyWithMission(99);
    for (int i = 0; i < 1000; ++i) WatchMissionLink();
    EXPECT_EQ(Shell.Quitting, 0);
    EXPECT_EQ(kvx::MissionWatch.waitTicks, 0);
}

TEST_F(ShellTest, LinkCheckComesAfterEighteenRoundsThenEveryTen) {
    const int round = 129;
    for (int i = 0; i < 18 * round - 1; ++i) Tick();
    EXPECT_EQ(fake::Count("Could not establish a link to the DLL module in the simulator"), 0);
    Tick();
    EXPECT_EQ(fake::Count("Could not establish a link to the DLL module in the simulator"), 1);
    EXPECT_EQ(fake::Count("Either FSX/Prepar3D isn't running or KORIV.dll is not installed in dll.xml"), 1);
    EXPECT_EQ(fake::LVarWrites["(L:KORIV_UP, bool)"], 1);
    for (int i = 0; i < 10 * round; ++i) Tick();
    EXPECT_EQ(fake::Count("Could not establish a link to the DLL module in the simulator"), 1) << "once per Connect";
    PressButton(ButtonConnect);  // Disconnect
    PressButton(ButtonConnect);  // Connect again allows the message once more
    for (int i = 0; i < 10 * round; ++i) Tick();
    EXPECT_EQ(fake::Count("Could not establish a link to the DLL module in the simulator"), 2);
    fake::LVarWrites.clear();
    PressButton(ButtonConnect);
    for (int i = 0; i < 2 * round; ++i) Tick();
    EXPECT_EQ(fake::LVarWrites.count("(L:KORIV_UP, bool)"), 0u) << "disconnected: no KORIV_UP writes";
}

}  // namespace
}  // namespace korivx
