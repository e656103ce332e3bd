// The screen gauge: the first-time loading, the lamps and the drawing of
// the display list onto the screen element.
#include <string>

#include "engine/state/device.h"
#include "gauge_env.h"
#include "engine/device/pages.h"
#include "gauges/vexub/acars.h"
#include "gauges/vexub/keys.h"
#include "gauges/vexub/screen.h"

namespace {

// Tests how DisplayList, Scratchpad and the capture state become pixels on the screen element, and
// how the gauge's periodic updates drive lamps, refresh and the link check. The fixture installs
// the element chain and runs one ScreenPreUpdate, so tests start with fonts and configuration
// loaded. ScreenDraw then paints into the element's surface, where Count looks for the colours.
// Page, device and message state are globals shared with the engine, so several tests put back
// what they changed.
class ScreenTest : public GaugeEnv {
protected:
    panel::ElementHeader* screen = nullptr;

    void SetUp() override {
        GaugeEnv::SetUp();
        ResetScreenGauge();
        OpenLog();
        // Installing the chain gives the screen element its surface, so it must come before the
        // first update.
        panel::ElementListInstall(AcarsElement(0), nullptr);
        screen = AcarsElement(1);
        ASSERT_NE(screen->surface, nullptr);
        ScreenPreUpdate();   // the first-time loading
    }
    void TearDown() override {
        panel::ElementListKill(AcarsElement(0));
        ResetScreenGauge();
        GaugeEnv::TearDown();
    }
    void Show(std::initializer_list<DisplayItem> items) {
        // Replaces the whole list, marks it changed and draws at once, without waiting for a gauge
        // update.
        DisplayList.count = 0;
        for (const DisplayItem& i : items) DisplayList.items[DisplayList.count++] = i;
        Pages.DisplayChanged = 1;
        ScreenDraw();
    }
    static DisplayItem Item(int row, int mode, int font, int colour, const char* text) {
        DisplayItem d{};
        d.row = row;
        d.mode = mode;
        d.font = font;
        d.colour = colour;
        scpy(d.text, sizeof d.text, text);
        return d;
    }
    // Pixels of a colour (0x00BBGGRR) in columns [x0, x1).
    int Count(uint32_t colour, int x0, int x1) const {
        const panel::DrawSurface& s = *screen->surface;
        int n = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = x0; x < x1 && x < s.width; ++x) {
                // The colour's low byte is compared with the pixel's first byte, so 0x2828DC, with
                // DC lowest, matches the bytes DC 28 28: red.
                const uint8_t* p = s.pixels + y * s.stride + x * 4;
                if (p[0] == (colour & 0xFF) && p[1] == ((colour >> 8) & 0xFF) && p[2] == ((colour >> 16) & 0xFF))
                    ++n;
            }
        return n;
    }
};

TEST_F(ScreenTest, FirstUpdateLoadsOnceAndResetsTheDevice) {
    EXPECT_EQ(ScreenGauge.Loaded, 1);
    EXPECT_TRUE(Logged("LoadCfg() = "));
    EXPECT_TRUE(Logged("LoadVoices() = "));
    EXPECT_TRUE(Logged("ACARS reset - 1"));
    EXPECT_EQ(ScreenGauge.LastWidth, 264);
    EXPECT_EQ(ScreenGauge.LastHeight, 210);
    // Both sizes used in this file fit a cell height of surface height / 14: 210 gives 15 and 140
    // gives 10.
    EXPECT_EQ(ScreenGauge.FontCellHeight, 15);
    EXPECT_EQ(ScreenGauge.FontCellWidth, 10);
}

TEST_F(ScreenTest, ItemsAreDrawnInTheirColoursAndAlignments) {
    Pages.DeviceOn = 0;
    Show({Item(0, 0, 0, -1, "GREEN"), Item(2, -2, 0, 3, "RED")});
    // Alignment 0 is drawn centred and kept as centred.
    EXPECT_EQ(DisplayList.items[0].mode, -1);
    EXPECT_GT(Count(0x28DC28, 0, 264), 0);
    // Right-aligned items wait for the device to be on.
    EXPECT_EQ(Count(0x2828DC, 0, 264), 0);
    EXPECT_EQ(screen->imageFlags & panel::IMAGE_ON_SCREEN, 0u);
    Pages.DeviceOn = 1;
    Show({Item(2, -2, 0, 3, "RED")});
    // The surface is 264 wide and 132 is its middle. Three letters in 10-pixel cells take about 30
    // pixels, so right-aligned text stays inside the right half.
    EXPECT_GT(Count(0x2828DC, 132, 264), 0);
    EXPECT_EQ(Count(0x2828DC, 0, 132), 0);
}

TEST_F(ScreenTest, ScratchpadRowIsDrawnOnlyWhileTheDeviceIsOn) {
    scpy(Scratchpad.ScratchpadText, sizeof Scratchpad.ScratchpadText, "KSEA");
    // Length is set along with the text because it, and not a terminator, gives the number of
    // characters on the pad.
    Scratchpad.Length = 4;
    Pages.DeviceOn = 0;
    // The list is empty, so green pixels can only come from the scratchpad row.
    Show({});
    EXPECT_EQ(Count(0x28DC28, 0, 264), 0);
    Pages.DeviceOn = 1;
    Show({});
    EXPECT_GT(Count(0x28DC28, 0, 264), 0);
}

TEST_F(ScreenTest, ACaptureMarkIsFramedAlongTheBottom) {
    // The flag is set by hand with no device behind it; the drawing goes by the flag alone.
    KeyboardCapture.Captured = 1;
    Show({});
    EXPECT_GT(Count(0x2828DC, 0, 264), 200);
    KeyboardCapture.Captured = 0;
    Show({});
    EXPECT_EQ(Count(0x2828DC, 0, 264), 0);
}

TEST_F(ScreenTest, ResizedScreenImageRebuildsTheFontsAndRedraws) {
    // Cleared first, so that a 1 afterwards must have been set by the size check in
    // ScreenPreUpdate.
    Pages.DisplayChanged = 0;
    // Only the size fields shrink; the pixel buffer and its stride stay as installed, so the
    // smaller drawing fits inside them.
    screen->surface->width = 200;
    screen->surface->height = 140;
    ScreenPreUpdate();
    EXPECT_EQ(Pages.DisplayChanged, 1);
    EXPECT_EQ(ScreenGauge.FontCellHeight, 10);
    EXPECT_EQ(ScreenGauge.FontCellWidth, 7);
    ScreenDraw();
    EXPECT_EQ(Pages.DisplayChanged, 0);
    // The installed size is put back before TearDown kills the element list.
    screen->surface->width = 264;
    screen->surface->height = 210;
}

TEST_F(ScreenTest, LampsFollowTheExecFlagAndUnreadMessages) {
    DeviceShell.ExecLamp = 1;
    MessageQueue.count = 1;
    MessageQueue.entries[0].unread = 1;
    AcarsLamps();
    // Elements 2 to 13 and 15 stay hidden in this state; 14 follows ExecLamp and 16 the unread
    // message.
    for (int i = 2; i <= 13; ++i) EXPECT_NE(AcarsElement(i)->imageFlags & panel::IMAGE_HIDDEN, 0u) << i;
    EXPECT_EQ(AcarsElement(14)->imageFlags & panel::IMAGE_HIDDEN, 0u);
    EXPECT_NE(AcarsElement(15)->imageFlags & panel::IMAGE_HIDDEN, 0u);
    EXPECT_EQ(AcarsElement(16)->imageFlags & panel::IMAGE_HIDDEN, 0u);
    DeviceShell.ExecLamp = 0;
    // The message stays in the queue and only its unread mark goes, so the lamp follows the mark
    // and not the count.
    MessageQueue.entries[0].unread = 0;
    AcarsLamps();
    EXPECT_NE(AcarsElement(14)->imageFlags & panel::IMAGE_HIDDEN, 0u);
    EXPECT_NE(AcarsElement(16)->imageFlags & panel::IMAGE_HIDDEN, 0u);
    MessageQueue.count = 0;
}

// Flags are set on the element n steps along the chain, never past its end.
TEST_F(ScreenTest, ElementFlagsWalkTheChainAndStopAtItsEnd) {
    constexpr uint32_t Mark = 0x100;
    panel::ElementHeader* face = AcarsElement(0);
    const struct {
        panel::ElementHeader* first;
        int n;
        int changed;   // element index, or -1 for none
    } cases[] = {{face, 0, 0}, {face, 1, 1}, {face, 16, 16}, {AcarsElement(14), 2, 16},
                 {face, 17, -1}, {AcarsElement(16), 1, -1}, {face, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        uint32_t before[AcarsElementCount];
        // The inner assignment runs first: Mark is cleared on the element, and the cleared value
        // is what is saved.
        for (int i = 0; i < AcarsElementCount; ++i) before[i] = AcarsElement(i)->imageFlags &= ~Mark;
        SetElementFlags(c.first, c.n, Mark);
        for (int i = 0; i < AcarsElementCount; ++i)
            EXPECT_EQ(AcarsElement(i)->imageFlags, i == c.changed ? before[i] | Mark : before[i]) << i;
        // Clearing is tested from the opposite state, with Mark set everywhere, so a bit removed
        // from the wrong element shows.
        for (int i = 0; i < AcarsElementCount; ++i) AcarsElement(i)->imageFlags |= Mark;
        ClearElementFlags(c.first, c.n, Mark);
        for (int i = 0; i < AcarsElementCount; ++i)
            EXPECT_EQ(AcarsElement(i)->imageFlags & Mark, i == c.changed ? 0u : Mark) << i;
        for (int i = 0; i < AcarsElementCount; ++i) AcarsElement(i)->imageFlags = before[i];
    }
}

// The screen gauge checks that the "FDR" gauge's monitor runs beside it.
TEST_F(ScreenTest, WithoutTheFlightMonitorTheLinkCheckFailsOnceAndShowsTheMissingLinkPage) {
    const auto updates = [](int n, bool withFdr) {
        for (int i = 0; i < n; ++i) {
            // The FDR gauge runs first in a round, so its sign of life is there when the screen
            // gauge checks.
            if (withFdr) FDR_g_c(&FdrGaugeHeader, panel::PANEL_SERVICE_PRE_UPDATE, 0);
            ACARS_g_c(&AcarsGaugeHeader, panel::PANEL_SERVICE_PRE_UPDATE, 0);
        }
    };
    SetPage(0);
    updates(3 * LinkTestAt, true);
    EXPECT_EQ(DeviceShell.FdrLinkFailed, 0);
    EXPECT_FALSE(Logged("ERROR: FDR Link Failed"));

    const int page = Pages.PageId;
    // Restarts the count so that the test falls exactly on update number LinkTestAt.
    DeviceShell.FdrLinkCounter = 0;
    updates(LinkTestAt - 1, false);
    EXPECT_EQ(DeviceShell.FdrLinkFailed, 0) << "tested only at the " << LinkTestAt << "th update";
    updates(1, false);
    EXPECT_TRUE(Logged("ERROR: FDR Link Failed, wanted 8 got 0"));
    EXPECT_EQ(DeviceShell.FdrLinkFailed, 1);
    // The page that was showing is remembered before page 33 takes its place.
    EXPECT_EQ(DeviceShell.FdrLinkPage, page);
    EXPECT_EQ(Pages.PageId, 33);

    // The check then stops, until the device starts afresh.
    updates(2 * LinkTestAt, false);
    // The counter no longer moves once the check has failed, which is why the error is not
    // repeated.
    EXPECT_EQ(DeviceShell.FdrLinkCounter, 0);
    // SetPage(-1) starts the device afresh and clears the failure; the word and page are then put
    // back for later tests.
    SetPage(-1);
    EXPECT_EQ(DeviceShell.FdrLinkFailed, 0);
    DeviceShell.FdrLinkWord = 0;
    SetPage(0);
}

TEST_F(ScreenTest, APageAskingForRefreshIsDrawnAgainOnEveryNineteenthUpdate) {
    Pages.RefreshCountdown = 1;
    Pages.RefreshCycles = 0;
    for (int i = 0; i < 18; ++i) ACARS_g_c(&AcarsGaugeHeader, panel::PANEL_SERVICE_PRE_UPDATE, 0);
    EXPECT_EQ(Pages.RefreshCountdown, 1);
    // Cleared after 18 updates so that the 1 seen below can only come from the 19th, which also
    // sets RefreshCycles back to 0.
    Pages.DisplayChanged = 0;
    ACARS_g_c(&AcarsGaugeHeader, panel::PANEL_SERVICE_PRE_UPDATE, 0);
    EXPECT_EQ(Pages.RefreshCycles, 0);
    EXPECT_EQ(Pages.DisplayChanged, 1) << "rendered on the 19th";
    Pages.RefreshCountdown = 0;
}

} // namespace
