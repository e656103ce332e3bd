/*
 * Sends action codes to the device through D() and checks the page, the key map and the display
 * list that result. The fixture prepares a running simulator, and tests that need the device on
 * send code 11 first, because other codes are ignored while it is off. Key positions and action
 * codes are different numbers: LskActionMap.lsk gives the code behind a key, and D() takes that
 * code.
 */
#include "device_env.h"
#include "engine/device/actions.h"
#include "engine/device/fkeys.h"
#include "engine/device/keys.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/state/monitor.h"

// No save file for the pilot and aircraft; a real finder, once linked,
// takes precedence.
[[gnu::weak]] int CheckForSave() { return -1; }

namespace {

class ActionsTest : public DeviceEnv {
protected:
    void SetUp() override {
        DeviceEnv::SetUp();
        SimLink.SimRunning = 1;   // the self-test page has a simulator to wait for
        Pages.ActionEnable[3] = 1;
    }
};

TEST_F(ActionsTest, PowerKnobTurnsTheDeviceOnAndOff) {
    D(11);
    EXPECT_EQ(Pages.DeviceOn, 1);
    EXPECT_EQ(Pages.ActionEnable[11], 1);
    EXPECT_TRUE(Shows("S/W Rev. 01.08.03"));
    D(11);
    EXPECT_EQ(Pages.DeviceOn, 0);
    // Switching off clears the enable flags of codes 1 to 11, the power code's own flag included.
    for (int f = 1; f <= 11; ++f) EXPECT_EQ(Pages.ActionEnable[f], 0) << f;
    EXPECT_EQ(DisplayList.count, 0);
}

TEST_F(ActionsTest, DeviceOffIgnoresEveryCodeButPower) {
    D(5);
    EXPECT_EQ(Pages.DeviceOn, 0);
    EXPECT_EQ(Pages.PageId, -1);
    EXPECT_EQ(DisplayList.count, 0);
}

TEST_F(ActionsTest, DisabledCodeIsDroppedSilently) {
    D(11);
    // The same code is sent twice from page -1 with just its enable flag changed, so the flag
    // alone decides whether page 67 opens.
    SetPage(-1);
    Pages.ActionEnable[3] = 0;
    D(3);   // <SELECT AIRPORT on the self-test page
    EXPECT_EQ(Pages.PageId, -1);
    Pages.ActionEnable[3] = 1;
    D(3);
    EXPECT_EQ(Pages.PageId, 67);
}

TEST_F(ActionsTest, MenuOverlayDrawsOverThePageAndClosesWithAcars) {
    D(11);
    SKMENU();
    EXPECT_EQ(Pages.MenuOverlay, 1);
    EXPECT_TRUE(Shows("MENU"));
    EXPECT_TRUE(Shows("<ACARS"));
    EXPECT_EQ(Pages.LskActionMap.lsk[1], 81);
    EXPECT_EQ(Pages.LskActionMap.lsk[6], 0);   // SAVE> grey before the flight
    EXPECT_EQ(Pages.LskActionMap.lsk[7], 0);   // RESTORE> grey without a save file
    // A message index is planted so that closing the overlay has something to clear.
    Scratchpad.ScratchpadMessageIndex = 1;
    D(81);
    EXPECT_EQ(Pages.MenuOverlay, 0);
    EXPECT_EQ(Scratchpad.ScratchpadMessageIndex, 0);   // the silent CLR
    EXPECT_EQ(DeviceShell.SoundOk, 1);
    EXPECT_TRUE(Shows("S/W Rev. 01.08.03"));
}

TEST_F(ActionsTest, MenuCockpitRemembersThePage) {
    D(11);
    LinkInputs.Stage = 0;
    LinkInputs.AirPhase = 2;
    // The shown phase starts at 3, unlike the live phase of 2, so the check below can tell that it
    // was refreshed.
    Monitor.AirPhaseShown = 3;
    SKMENU();
    D(5);
    EXPECT_EQ(Pages.PageId, 75);
    EXPECT_EQ(Pages.MenuOverlay, 0);
    EXPECT_EQ(DeviceShell.MenuReturnPage, -1);
    EXPECT_EQ(Monitor.AirPhaseShown, 2);   // the page starts from the live phase
}

TEST_F(ActionsTest, MenuSaveRecordsTheIndicatedAltitude) {
    D(11);
    SKMENU();
    Monitor.AircraftLatitude = 47.5;
    Monitor.AircraftLongitude = -122.25;
    Monitor.Altitude = 11760;
    LinkInputs.AircraftAltitude = 11760;
    // The indicated altitude differs from both other altitudes, so 12000 in the save can have come
    // from this field alone. Saving leaves the overlay open.
    Monitor.IndicatedAltitude = 12000;
    D(84);
    EXPECT_EQ(SimLink.SavedLatitude, 47.5);
    EXPECT_EQ(SimLink.SavedLongitude, -122.25);
    EXPECT_EQ(SimLink.SavedAltitude, 12000);
    EXPECT_EQ(Pages.MenuOverlay, 1);
}

TEST_F(ActionsTest, AcknowledgingAPopupReturnsToItsPage) {
    D(11);
    SetPage(23);
    QueueMessage(2, "CLEARED", "TO", "GO", 0, 9999, 0);
    // The page to go back to is held in the popup itself. Acknowledging reads it from there and
    // also clears the shown and pending marks.
    PopupMessage.returnPage = 23;
    DrawMessagePage(9999, "CLEARED", "TO", "GO");
    EXPECT_EQ(Pages.PageId, 99);
    EXPECT_TRUE(Shows("ACKNOWLEDGE>"));
    EXPECT_EQ(Pages.LskActionMap.lsk[11], 1);
    D(1);
    EXPECT_EQ(Pages.PageId, 23);
    EXPECT_EQ(PopupMessage.shown, 0);
    EXPECT_EQ(PopupMessage.pending, 0);
}

} // namespace
