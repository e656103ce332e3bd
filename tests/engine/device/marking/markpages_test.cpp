// The MARK page in place of the Communications page while a mission runs,
// its keys through the device's action processor, and the marks carried
// out when the controller's delayed reply arrives; the Route Builder's
// keys on page 72.
#include <cstring>
#include <string>

#include "engine/core/strings.h"
#include "engine/device/actions.h"
#include "engine/device/device_env.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/monitor/steps.h"
#include "engine/state/device.h"
#include "engine/state/missionpages.h"
#include "engine/state/missions.h"
#include "engine/state/monitor.h"
#include "engine/world/geodesy.h"

namespace {

class MarkPages : public DeviceEnv {
protected:
    void SetUp() override {
        DeviceEnv::SetUp();
        ResetMissionState();
        std::memset(&Monitor, 0, sizeof Monitor);
        Pages.DeviceOn = 1;
        Pages.AirlineMode = 1;
        MissionRun.MissionActive = 1;
        MissionRun.TargetLat = 47.5;
        MissionRun.TargetLon = -122.3;
        MissionRun.TargetRadius = 3000;
    }
    void TearDown() override {
        ResetMissionState();
        DeviceEnv::TearDown();
    }
    static void AddObject(const char* name, int role, int simId, double north) {
        MissionObject& o = MissionObjects.Entries[MissionObjects.Count++];
        scpy(o.Name, sizeof o.Name, name);
        scpy(o.Type, sizeof o.Type, "GROUND");
        o.Role = static_cast<int16_t>(role);
        o.SimObjectId = simId;
        CalcDestPoint(MissionRun.TargetLat, MissionRun.TargetLon, north, 0, &o.Lat, &o.Long);
    }
    static bool Shown(const std::string& text) {
        for (int i = 0; i < DisplayList.count; ++i)
            if (DisplayList.items[i].colour != ColourHidden && text == DisplayList.items[i].text) return true;
        return false;
    }
    static int Key(int index) { return Pages.LskActionMap.lsk[index]; }
    // Flight-monitor cycles until the pending reply is posted; its action
    // is carried out as the monitor does.
    static void DeliverReply() {
        for (int i = 0; i < 18 * 70; ++i) {
            const int action = ReplyTimingStep();
            if (action >= 0) {
                CarryOutReply(action);
                return;
            }
        }
        FAIL() << "no reply arrived";
    }
};

TEST_F(MarkPages, LaserRequestOnTheCommunicationsPageEndsInTheRefusal) {
    AddObject("TGT", 12, 501, 100);
    AddObject("TRK1", 20, 701, 150);
    GoToPage(35);
    EXPECT_TRUE(Shown("<REPORT"));
    EXPECT_TRUE(Shown("MARK TARGET>"));
    EXPECT_FALSE(Shown("<TOP OF CLIMB"));

    // The laser keys are the gauge's; their codes still reach the page.
    D(5);
    EXPECT_STREQ(DelayedReply.line1, "LASER LOCKED ON TARGET TRK1");
    DeliverReply();
    EXPECT_STREQ(DelayedReply.line1, "UNABLE TO SET LASER WITH EXTERNAL VEXU");
    EXPECT_EQ(TargetMark.MarkRequested, 0);
    DeliverReply();
    EXPECT_EQ(MissionEffects.Count, 0);
    EXPECT_STREQ(MessageQueue.entries[MessageQueue.count - 1].line2, "UNABLE TO SET LASER WITH EXTERNAL VEXU");
}

TEST_F(MarkPages, SmokeRequestGreysTheMarkKeysUntilTheReplyArrives) {
    AddObject("TGT", 12, 501, 100);
    AddObject("TRK1", 20, 701, 150);
    GoToPage(35);
    ASSERT_EQ(Key(7), 2);
    D(Key(7));
    EXPECT_STREQ(DelayedReply.line1, "RED SMOKE DOWN ON TARGET TRK1");
    EXPECT_EQ(Key(7), 0);
    DeliverReply();
    RefreshPage();
    EXPECT_EQ(Key(7), 2);
}

TEST_F(MarkPages, RouteBuilderKeysReachTheBuilder) {
    MissionRun.MissionActive = 0;
    GoToPage(72);
    ASSERT_EQ(Key(6), 2);
    D(Key(6));
    EXPECT_STREQ(Scratchpad.Messages[Scratchpad.ScratchpadMessageIndex - 1], "MUST CREATE FIRST");
    D(Key(5));
    EXPECT_EQ(Pages.MenuOverlay, 1);
}

}  // namespace
