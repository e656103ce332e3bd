// The device gauge's click zones and the captured keyboard.
#include <string>

#include "engine/device/capture.h"
#include "engine/device/getdata.h"
#include "engine/state/device.h"
#include "gauge_env.h"
#include "gauges/vexub/acars.h"
#include "gauges/vexub/keys.h"
#include "gauges/vexub/screen.h"
#include "platform/input/keyboard.h"
#include "platform/win/window.h"

namespace {

// Checks how the device gauge takes keys, by mouse through AcarsZones and from the DirectInput
// keyboard through KeyboardCapture. Both ways end in the shared Scratchpad, which the tests read
// back through Pad(). A capture starts with ProbeDirectInput, then OnKeyboardToggle, and after
// that each pre-update may take one key until Esc or a disconnect ends it. The simulated keyboard,
// the windows and the capture state are globals, so the fixture resets them before and after each
// test.
win::LRESULT SimProc(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
    return win::DefWindowProc(w, m, wp, lp);
}

class KeysTest : public GaugeEnv {
protected:
    win::HWND simWindow = nullptr;

    void SetUp() override {
        GaugeEnv::SetUp();
        win::ResetWindows();
        win::WNDCLASS wc{};
        wc.lpfnWndProc = SimProc;
        // The probe depends on the simulator's window: with the windows reset it leaves ProbeDone
        // at 0. The window must therefore exist before a test calls Capture().
        wc.lpszClassName = "FS98MAIN";
        win::RegisterClass(&wc);
        simWindow = win::CreateWindow("FS98MAIN", "Simulator", win::WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                                      nullptr, nullptr, nullptr);
        // The device is acquired only for a foreground window, so without this call a toggle would
        // leave KeyboardCapture.Device null.
        win::SetForegroundWindow(simWindow);
        input::ReleaseAllKeys();
        ResetKeyboardCapture();
        std::memset(&Scratchpad, 0, sizeof Scratchpad);
        // The strip's zone ignores clicks while the link is down, so the fixture sets it up and a
        // test that needs it down clears it.
        GaugeLink.Established = 1;
        OpenLog();
    }
    void TearDown() override {
        ResetKeyboardCapture();
        input::ReleaseAllKeys();
        win::ResetWindows();
        GaugeEnv::TearDown();
    }
    // Leaves the test with a live capture. A failed ASSERT returns from this helper only, so the
    // calling test would still run on.
    void Capture() {
        ProbeDirectInput();
        ASSERT_EQ(KeyboardCapture.ProbeDone, 1);
        OnKeyboardToggle(nullptr, 0);
        ASSERT_EQ(KeyboardCapture.Captured, 1);
        ASSERT_NE(KeyboardCapture.Device, nullptr);
    }
    // The screen gauge's keyboard step of one pre-update.
    void PreUpdates(int n) {
        // The guard is evaluated again on each turn, so once Esc has ended the capture the
        // remaining turns do nothing.
        for (int i = 0; i < n; ++i)
            if (KeyboardCapture.Captured && KeyboardCapture.Device) TakeCapturedKey();
    }
    // Length decides what counts as typed; bytes left in the buffer behind it are not compared.
    std::string Pad() const { return std::string(Scratchpad.ScratchpadText, Scratchpad.Length); }
};

TEST_F(KeysTest, ZoneTableHasSeventyOneHandZonesUnderOneParent) {
    EXPECT_EQ(AcarsZones[0].kind, panel::CLICK_PARENT);
    // The parent's box is empty.
    EXPECT_EQ(AcarsZones[0].x, 0);
    EXPECT_EQ(AcarsZones[0].y, 0);
    EXPECT_EQ(AcarsZones[0].width, 0);
    EXPECT_EQ(AcarsZones[0].height, 0);
    // Zone numbers start at 1 because entry 0 is the parent. The two closing entries follow
    // directly after the last zone, at AcarsZoneCount + 1 and + 2.
    for (int i = 1; i <= AcarsZoneCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(AcarsZones[i].kind, panel::CLICK_CHILD);
        EXPECT_EQ(AcarsZones[i].cursor, panel::CURSOR_HAND);
        EXPECT_EQ(AcarsZones[i].mouseFlags, panel::MOUSE_LEFTSINGLE);
        EXPECT_EQ(AcarsZones[i].eventId, 0u);
        EXPECT_NE(AcarsZones[i].routine, nullptr);
    }
    EXPECT_EQ(AcarsZones[AcarsZoneCount + 1].kind, panel::CLICK_END_PARENT);
    EXPECT_EQ(AcarsZones[AcarsZoneCount + 2].kind, panel::CLICK_END);
    // Samples boxes from across the table, since a row inserted or dropped would shift the number
    // of those after it.
    const struct {
        int zone, x, y, w, h;
    } rows[] = {{1, 46, 416, 25, 25}, {11, 302, 262, 58, 25}, {12, 60, 223, 200, 28}, {13, 345, 1, 15, 15},
                {29, 289, 302, 33, 25}, {42, 154, 345, 25, 25}, {71, 298, 524, 25, 25}};
    for (const auto& r : rows) {
        const panel::ClickZone& z = AcarsZones[r.zone];
        EXPECT_EQ(z.x, r.x) << r.zone;
        EXPECT_EQ(z.y, r.y) << r.zone;
        EXPECT_EQ(z.width, r.w) << r.zone;
        EXPECT_EQ(z.height, r.h) << r.zone;
    }
}

TEST_F(KeysTest, ZonesHandTheirKeysToTheDevice) {
    Pages.DeviceOn = 1;
    panel::PixPoint p;
    // The routines are called straight from the table, without a hit test, so this checks which
    // key a zone number stands for and not where it lies.
    AcarsZones[42].routine(&p, panel::MOUSE_LEFTSINGLE);   // A
    AcarsZones[10].routine(&p, panel::MOUSE_LEFTSINGLE);   // 0
    AcarsZones[41].routine(&p, panel::MOUSE_LEFTSINGLE);   // the minus of +/-
    EXPECT_EQ(Pad(), "A0-");
    AcarsZones[13].routine(&p, panel::MOUSE_LEFTSINGLE);   // the panel toggle
    ASSERT_FALSE(GaugeRecorded().keys.empty());
    EXPECT_EQ(GaugeRecorded().keys.back(), std::make_pair(66506u, 24477u));
}

TEST_F(KeysTest, StripDoesNothingWithoutTheModuleLink) {
    GaugeLink.Established = 0;
    ProbeDirectInput();
    // The probe has already been made here, so the missing link is what keeps the click from
    // capturing and from creating a device.
    AcarsZones[12].routine(nullptr, panel::MOUSE_LEFTSINGLE);
    EXPECT_EQ(KeyboardCapture.Captured, 0);
    EXPECT_EQ(input::LiveDevices(), 0);
}

TEST_F(KeysTest, HeldKeyTypesOnEveryFourthPreUpdateAndCaptureShowsInGetData) {
    Capture();
    int32_t captured = -1;
    // The other eight outputs are passed as null, which GetData has to accept.
    GetData(&captured, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(captured, 1);
    input::SetKeyDown(0x1E, true);   // A
    PreUpdates(1);
    EXPECT_EQ(Pad(), "A");
    // Taking a key sets HoldOff to 3, and the next three pre-updates use that up. A held key
    // therefore types on updates 1, 5, 9 and so on.
    PreUpdates(3);
    EXPECT_EQ(Pad(), "A");
    PreUpdates(1);
    EXPECT_EQ(Pad(), "AA");
    input::SetKeyDown(0x1E, false);
    // Backspace takes one off; on an empty pad it does nothing.
    input::SetKeyDown(0x0E, true);
    // The second A left HoldOff at 3, so of these twelve updates the 4th, 8th and 12th take
    // Backspace. The first two empty the pad and the last one meets it already empty.
    PreUpdates(4 * 3);
    EXPECT_EQ(Pad(), "");
    EXPECT_EQ(Scratchpad.Length, 0);
}

TEST_F(KeysTest, FortyFirstCharacterIsRefused) {
    Capture();
    // Fills the pad to its limit by hand; index 39 is then the last character, and a refused key
    // must change neither it nor Length.
    Scratchpad.Length = 40;
    std::memset(Scratchpad.ScratchpadText, 'Q', 40);
    input::SetKeyDown(0x1E, true);
    PreUpdates(1);
    EXPECT_EQ(Scratchpad.Length, 40);
    EXPECT_EQ(Scratchpad.ScratchpadText[39], 'Q');
}

TEST_F(KeysTest, FunctionKeysActAsDeviceActionsAndF10IsNotMapped) {
    Capture();
    input::SetKeyDown(0x44, true);   // F10
    PreUpdates(1);
    // HoldOff becomes 3 when a key is taken, so 0 tells an unmapped key from one that was taken
    // without visible effect.
    EXPECT_EQ(KeyboardCapture.HoldOff, 0);   // no key taken
    input::SetKeyDown(0x44, false);
    Pages.DeviceOn = 1;
    input::SetKeyDown(0x3B, true);   // F1: action 1
    PreUpdates(1);
    EXPECT_EQ(KeyboardCapture.HoldOff, 3);
}

TEST_F(KeysTest, EscEndsTheCaptureAndReleasesTheDeviceAndAClickCapturesAgain) {
    Capture();
    EXPECT_EQ(input::LiveDevices(), 1);
    input::SetKeyDown(0x01, true);
    PreUpdates(1);
    EXPECT_EQ(KeyboardCapture.Captured, 0);
    EXPECT_EQ(KeyboardCapture.CaptureMark, 0);
    EXPECT_EQ(DeviceKeyboardCaptured, 0);
    EXPECT_EQ(input::LiveDevices(), 0);
    input::SetKeyDown(0x01, false);
    // Capturing again needs no new probe: the toggle alone brings a new device.
    OnKeyboardToggle(nullptr, 0);
    EXPECT_EQ(KeyboardCapture.Captured, 1);
    EXPECT_NE(KeyboardCapture.Device, nullptr);
    EXPECT_EQ(input::LiveDevices(), 1);
}

TEST_F(KeysTest, WithEscAndALetterDownTheLetterWinsAndTheCaptureEnds) {
    Capture();
    input::SetKeyDown(0x01, true);
    // Both effects come from the same update: the letter is typed and sets HoldOff, and the
    // capture still ends.
    input::SetKeyDown(0x1E, true);   // A, examined after Esc
    PreUpdates(1);
    EXPECT_EQ(Pad(), "A");
    EXPECT_EQ(KeyboardCapture.HoldOff, 3);
    EXPECT_EQ(KeyboardCapture.Captured, 0);
    EXPECT_EQ(input::LiveDevices(), 0);
}

// Through the gauge's own pre-updates: the mark drawn along the screen's
// bottom row goes at the draw after Esc.
TEST_F(KeysTest, EscRemovesTheCaptureMarkAtTheNextDraw) {
    ResetScreenGauge();
    panel::ElementListInstall(AcarsElement(0), nullptr);
    const panel::DrawSurface* s = AcarsElement(1)->surface;
    ASSERT_NE(s, nullptr);
    const auto redOnBottomRow = [s] {
        int n = 0;
        // Rows are stride bytes apart, so the last one starts at (height - 1) * stride. A pixel
        // takes four bytes, red first.
        const uint8_t* row = s->pixels + static_cast<size_t>(s->height - 1) * s->stride;
        for (int x = 0; x < s->width; ++x)
            n += row[4 * x] == 0xDC && row[4 * x + 1] == 0x28 && row[4 * x + 2] == 0x28;
        return n;
    };
    const auto preUpdate = [] { ACARS_g_c(&AcarsGaugeHeader, panel::PANEL_SERVICE_PRE_UPDATE, 0); };
    preUpdate();   // the first-time loading
    Capture();
    preUpdate();
    EXPECT_EQ(redOnBottomRow(), s->width);
    input::SetKeyDown(0x01, true);
    // This update ends the capture, and the mark is expected to be gone only after the following
    // one.
    preUpdate();
    EXPECT_EQ(KeyboardCapture.Captured, 0);
    EXPECT_EQ(input::LiveDevices(), 0);
    input::SetKeyDown(0x01, false);
    preUpdate();
    EXPECT_EQ(redOnBottomRow(), 0);
    panel::ElementListKill(AcarsElement(0));
    ResetScreenGauge();
}

// In the background the exclusive foreground device cannot be acquired:
// no key is taken, the device is let go, and the failure is logged once.
TEST_F(KeysTest, InTheBackgroundCaptureTakesNoKeyAndLogsOnce) {
    ProbeDirectInput();
    ASSERT_EQ(KeyboardCapture.ProbeDone, 1);
    win::SetForegroundWindow(nullptr);
    input::SetKeyDown(0x1E, true);
    OnKeyboardToggle(nullptr, 0);
    EXPECT_EQ(KeyboardCapture.Captured, 1);
    // Captured is set although no device was acquired. PreUpdates tests both, so the held A never
    // reaches the pad.
    EXPECT_EQ(KeyboardCapture.Device, nullptr);
    EXPECT_EQ(input::LiveDevices(), 0);
    // Further toggles fail to acquire as well; they are here to show that the log line is not
    // repeated.
    OnKeyboardToggle(nullptr, 0);
    OnKeyboardToggle(nullptr, 0);
    PreUpdates(8);
    EXPECT_EQ(Pad(), "");
    int failures = 0;
    for (const std::string& l : LogLines()) failures += l.find("DirectInput acquire failed") != std::string::npos;
    EXPECT_EQ(failures, 1);
}

TEST_F(KeysTest, ProbeWithoutTheSimulatorWindowFailsAndIsTriedAgain) {
    win::ResetWindows();
    ProbeDirectInput();
    EXPECT_EQ(KeyboardCapture.ProbeDone, 0);
    EXPECT_TRUE(Logged("DirectInput Initialization Failed"));
}

// A panel disconnect ends the capture only in FS2004, where the gauge
// module goes with the panel.
TEST_F(KeysTest, DisconnectInFs2004EndsTheCaptureAndElsewhereKeepsIt) {
    Capture();
    Sim.SimVersion = Sim.InterfaceKind = 10;
    ACARS_g_c(&AcarsGaugeHeader, panel::PANEL_SERVICE_DISCONNECT, 0);
    EXPECT_TRUE(Logged("Panel Disco"));
    EXPECT_EQ(KeyboardCapture.Captured, 1);
    // SimVersion stays at 10 and only InterfaceKind changes, so the second outcome follows from
    // InterfaceKind. The first disconnect kept the capture, which leaves this one something to
    // end.
    Sim.InterfaceKind = 9;
    ACARS_g_c(&AcarsGaugeHeader, panel::PANEL_SERVICE_DISCONNECT, 0);
    EXPECT_TRUE(Logged("Panel Shutdown"));
    EXPECT_EQ(KeyboardCapture.Captured, 0);
    EXPECT_EQ(DeviceKeyboardCaptured, 0);
    EXPECT_EQ(input::LiveDevices(), 0);
}

} // namespace
