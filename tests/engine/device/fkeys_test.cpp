/*
 * Presses the device's function keys as plain functions and checks which page is open afterwards.
 * The outcome depends on shared state that a test sets first: the stage in LinkInputs, offline
 * mode and the current page in Pages, and the return pages in FunctionKeys. The working order is
 * state, SetPage, SetOnlyFunctionKeys, then the key press. Pages.PageId gives the result, backed
 * in places by the log or a return field.
 */
#include <string>

#include "device_env.h"
#include "engine/device/fkeys.h"
#include "engine/device/pages.h"

namespace {

class FunctionKeysTest : public DeviceEnv {
protected:
    void SetUp() override {
        DeviceEnv::SetUp();
        Pages.DeviceOn = 1;
        SetOnlyFunctionKeys(1);
    }
};

TEST_F(FunctionKeysTest, ToggleKeysOpenOnlyInTheirStages) {
    struct Case {
        int (*key)();
        int stage;
        int offline;
        int from;
        int opens;   // -100: stays
    } cases[] = {
        {SKPRGS, 2, 0, 23, -100}, {SKPRGS, 3, 0, 23, 26}, {SKPRGS, 3, 1, 23, -100}, {SKCOMM, 4, 0, 23, 35},
        {SKEMER, 3, 0, 23, 36},   {SKPLN, 0, 0, 23, -100}, {SKPLN, 5, 0, 23, 16},  {SKMSGS, 3, 0, 5, -100},
        {SKMSGS, 3, 0, 23, 98},   {SKWX, 2, 0, 23, -100},  {SKWX, 3, 0, 23, 37},
    };
    for (const Case& c : cases) {
        // A toggle key that has opened its page remembers where to go back to, so a value left by
        // an earlier case could turn a later press into a return.
        FunctionKeys = {-1, -1, -1, -1, -1, -1, -1};
        LinkInputs.ActualStage = c.stage;
        Pages.OfflineMode = c.offline;
        SetPage(c.from);
        SetOnlyFunctionKeys(1);
        c.key();
        EXPECT_EQ(Pages.PageId, c.opens == -100 ? c.from : c.opens) << "stage " << c.stage << " from " << c.from;
    }
}

TEST_F(FunctionKeysTest, SecondPressGoesBack) {
    LinkInputs.ActualStage = 4;
    SetPage(23);
    SKCOMM();
    ASSERT_EQ(Pages.PageId, 35);
    SKCOMM();
    EXPECT_EQ(Pages.PageId, 23);
    EXPECT_EQ(FunctionKeys.CommReturn, -1);
}

TEST_F(FunctionKeysTest, KeysStayOutWhilePageOrOverlayForbidsThem) {
    LinkInputs.ActualStage = 4;
    SetPage(23);
    SetOnlyFunctionKeys(0);
    SKPRGS();
    EXPECT_EQ(Pages.PageId, 23);
    SetOnlyFunctionKeys(1);
    Pages.MenuOverlay = 1;
    SKPRGS();
    EXPECT_EQ(Pages.PageId, 23);
    SKPLN();   // PLN only asks the page
    EXPECT_EQ(Pages.PageId, 16);
}

TEST_F(FunctionKeysTest, StatGoesBackToWhereItWasPressed) {
    LinkInputs.ActualStage = 1;
    SetPage(10);
    SKSTAT();
    ASSERT_EQ(Pages.PageId, 69);
    EXPECT_EQ(DeviceShell.PreviousPage, 10);
    SKSTAT();
    EXPECT_EQ(Pages.PageId, 10);
    EXPECT_NE(LogText().find("Stats (1) R: 69, SC:10"), std::string::npos);
}

TEST_F(FunctionKeysTest, InitRstGoesHome) {
    struct Case {
        // Offline mode outranks the stage: stage 3 offline goes to 58, while online stage 4 gives
        // 23 and stages 1 and 7 give 10.
        int stage, offline, from, to;
    } cases[] = {{3, 1, 23, 58}, {4, 0, 26, 23}, {1, 0, 35, 10}, {7, 0, 26, 10}};
    for (const Case& c : cases) {
        LinkInputs.ActualStage = c.stage;
        Pages.OfflineMode = c.offline;
        SetPage(c.from);
        SetOnlyFunctionKeys(1);
        SKINIT();
        EXPECT_EQ(Pages.PageId, c.to) << "from " << c.from;
    }
}

// The page number is -1 before and after the press, so the cleared EngineStarted is what shows
// that the reload took place.
TEST_F(FunctionKeysTest, InitRstOnTheSelfTestPageReloads) {
    DeviceShell.EngineStarted = 1;
    SimLink.SimRunning = 1;
    SetPage(-1);
    SetOnlyFunctionKeys(1);
    Pages.ActionEnable[10] = 1;
    SKINIT();
    EXPECT_EQ(DeviceShell.EngineStarted, 0);
    EXPECT_EQ(Pages.PageId, -1);
}

TEST_F(FunctionKeysTest, DispWithPrepar3dFourOnlyClicks) {
    Sim.P3dVersion = 4;
    SKD();
    EXPECT_EQ(Scratchpad.ScratchpadMessageIndex, 0);
    Sim.P3dVersion = 0;
    SKD();   // the release copy fails without a release
    EXPECT_STREQ(Scratchpad.Messages[0], "NO ACCESS TO FILE");
}

} // namespace
