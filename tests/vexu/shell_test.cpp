#include <cstring>
#include <string>
#include <vector>

#include "engine/device/display.h"
#include "engine/device/keys.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/device/window.h"
#include "engine/state/monitor.h"
#include "engine/state/simkind.h"
#include "platform/win/frame.h"
#include "../engine/device/device_env.h"
#include "simhost/deviceinput.h"
#include "vexu/script.h"
#include "vexu/shell.h"

namespace {

int FdrCalls = 0;

} // namespace

// The flight monitor is not part of these tests; it only counts its runs
// and leaves a stage mark that the real stage check copies when it runs
// after it.
void FDR() {
    ++FdrCalls;
    LinkInputs.ActualStage = 100 + FdrCalls;
}

namespace {

class ShellTest : public DeviceEnv {
protected:
    win::HWND w = nullptr;

    void SetUp() override {
        DeviceEnv::SetUp();
        FdrCalls = 0;
        ResetVexuState();
        w = CreateDeviceWindow(win::ResourceModule("vexu"));
        ASSERT_NE(w, nullptr);
        win::ShowWindow(w, win::SW_SHOWNORMAL);
    }
    void TearDown() override {
        DeviceWindow = nullptr;
        DeviceEnv::TearDown();
    }
    void Cycles(int n) {
        for (int i = 0; i < n; ++i) EngineCycle();
    }
    void ClickDownUp(int x1, int y1, int x2, int y2) {
        WndProc(w, win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(x1, y1));
        WndProc(w, win::WM_LBUTTONUP, 0, win::MAKELPARAM(x2, y2));
    }
    static win::POINT Centre(int key) {
        const DeviceKey& k = DeviceKeys[key];
        return {k.x + k.width / 2, k.y + k.height / 2};
    }
};

TEST_F(ShellTest, EngineCycleRunsOnEveryFourthTick) {
    for (int tick = 1; tick <= 12; ++tick) {
        WndProc(w, win::WM_TIMER, 1, 0);
        EXPECT_EQ(Vexu.EngineCycles, tick / 4) << tick;
    }
    WndProc(w, win::WM_TIMER, 2, 0);   // another timer's message
    EXPECT_EQ(Vexu.TickCount, 12);
    // On the platform clock: one simulated second of 10 ms ticks is 25 cycles.
    win::PumpFor(1000);
    EXPECT_EQ(Vexu.EngineCycles, 3 + 25);
}

TEST_F(ShellTest, WithoutASimulatorItRetriesEvery18CyclesAndNeverMonitors) {
    std::vector<int> retries;
    for (int cycle = 1; cycle <= 54; ++cycle) {
        Sim.SimVersion = 0;   // every connection attempt sets it again
        EngineCycle();
        if (Sim.SimVersion == 10) retries.push_back(cycle);
    }
    EXPECT_EQ(retries, (std::vector<int>{18, 36, 54}));
    EXPECT_EQ(FdrCalls, 0);
    SimLink.Connected = 1;
    SimLink.StateBlockArrived = 1;
    Monitor.ReportedStage = 0;
    EngineCycle();
    EXPECT_EQ(FdrCalls, 1);
    EXPECT_EQ(Monitor.ReportedStage, 101);   // the stage check ran after the monitor
}

TEST_F(ShellTest, RefreshCountdownRedrawsOnce19CyclesLater) {
    EngineCycle();   // the first cycle loads and draws page -1
    Pages.RefreshCountdown = 0;
    Pages.DeviceOn = 1;
    SetPage(80);     // a page that draws nothing keeps the countdown at 0
    Pages.RefreshCountdown = 1;
    std::vector<int> redraws;
    for (int cycle = 1; cycle <= 60; ++cycle) {
        Pages.DisplayChanged = 0;
        EngineCycle();
        if (Pages.DisplayChanged) redraws.push_back(cycle);
    }
    EXPECT_EQ(redraws, (std::vector<int>{19}));
}

TEST_F(ShellTest, FirstCycleLoadsAndShowsTheSelfTestPage) {
    EngineCycle();
    EXPECT_EQ(DeviceShell.EngineStarted, 1);
    EXPECT_EQ(Pages.PageId, -1);
    EXPECT_NE(LargeFont, nullptr);
    const std::string log = LogText();
    for (const char* line : {"LoadCfg() = ", "LoadVoices() = ", "ACARS reset - 2", "Font Created (Lucida Console) hgt 14 wid 8"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST_F(ShellTest, AKeyActsOnlyWhenReleasedOverItself) {
    Pages.DeviceOn = 1;
    const win::POINT a = Centre(41), b = Centre(42);
    ClickDownUp(a.x, a.y, b.x, b.y);
    EXPECT_STREQ(Scratchpad.ScratchpadText, "");
    ClickDownUp(a.x, a.y, 0, 200);   // released outside any key
    EXPECT_STREQ(Scratchpad.ScratchpadText, "");
    ClickDownUp(a.x, a.y, a.x + 3, a.y + 3);
    EXPECT_STREQ(Scratchpad.ScratchpadText, "A");
    WndProc(w, win::WM_CHAR, 'q', 0);
    EXPECT_STREQ(Scratchpad.ScratchpadText, "AQ");
}

TEST_F(ShellTest, ClosingDuringAFlightAsksFirst) {
    LinkInputs.ActualStage = 4;
    win::PushAnswer("no");
    WndProc(w, win::WM_CLOSE, 0, 0);
    EXPECT_TRUE(win::IsWindow(w));
    ASSERT_EQ(win::DialogLog().size(), 1u);
    EXPECT_EQ(win::DialogLog()[0].text, "Are you sure? Will end your Skyhollow flight!");
    Pages.OfflineMode = 1;   // an offline flight closes without the question
    WndProc(w, win::WM_CLOSE, 0, 0);
    EXPECT_FALSE(win::IsWindow(w));
    EXPECT_EQ(win::DialogLog().size(), 1u);
}

TEST_F(ShellTest, ExecLampPaintRedrawsTheWholeFace) {
    Pages.DeviceOn = 1;
    ClearScreen(-1);
    AddDisplayLine(2, -1, "UNCHANGED");
    win::UpdateWindow(w);
    ForceRepaint(1);
    EXPECT_EQ(DeviceShell.ExecLamp, 1);
    EXPECT_EQ(DeviceShell.ExecLampChanged, 1);
    WndProc(w, win::WM_TIMER, 1, 0);   // the tick repaints the lamp area
    win::RECT update{};
    ASSERT_TRUE(win::GetUpdateRect(w, &update, 0));
    EXPECT_TRUE(update == ExecLampRect);
    DrawnList.count = 0;   // so a skipped list repaint would show
    win::UpdateWindow(w);
    EXPECT_EQ(win::SurfacePixel(*win::WindowSurface(w), 300, 323), win::RGB(240, 240, 0));
    EXPECT_EQ(Vexu.FullRepaint, 0);
    EXPECT_EQ(CompareDrawnList(), 0);   // the whole list went through the repaint
}

// The frame after power-on: face, lamps and the self-test texts where the
// display list puts them.
TEST_F(ShellTest, PowerOnFrameShowsFaceLampsAndPageText) {
    SimLink.SimRunning = 1;
    QueueMessage(0, "WELCOME ABOARD", "", "", 0, 0, 0);
    EngineCycle();
    const win::POINT on = Centre(10);
    win::PostClick(w, on.x, on.y);
    win::PumpFor(200);
    ASSERT_EQ(Pages.DeviceOn, 1);
    win::UpdateWindow(w);

    const std::string png = (root / "power-on.png").string();
    ASSERT_EQ(win::SaveWindowPng(w, png), 1);
    win::Surface pic;
    ASSERT_EQ(win::LoadPngFile(png, &pic), 1);
    ASSERT_GE(pic.width, 368);
    ASSERT_GE(pic.height, 572);

    const win::Surface* face = win::SurfaceOfBitmap(Vexu.Face);
    ASSERT_NE(face, nullptr);
    // A point of the face outside the screen and the lamps.
    EXPECT_EQ(win::SurfacePixel(pic, 20, 560), win::SurfacePixel(*face, 20, 560));
    EXPECT_EQ(win::SurfacePixel(pic, 300, 323), win::RGB(0, 0, 0));        // EXEC out
    EXPECT_EQ(win::SurfacePixel(pic, 343, 420), win::RGB(240, 240, 0));    // MSG lit

    // Row 2 holds the revision in green, centred in the screen area.
    int green = 0;
    for (int y = 40 + 2 + 28; y < 40 + 2 + 42; ++y)
        for (int x = 55; x < 314; ++x) green += win::SurfacePixel(pic, x, y) == win::RGB(40, 220, 40);
    EXPECT_GT(green, 20);

    const std::string grid = ScreenGrid();
    EXPECT_NE(grid.find("S/W Rev. 01.08.03"), std::string::npos) << grid;
    EXPECT_NE(grid.find("Waiting for Aircraft"), std::string::npos) << grid;
}

// The open-file dialog's hook centres the dialog box and answers its two
// notices; it never takes a message from the dialog.
TEST_F(ShellTest, FileDialogHookCentresTheBoxAndAnswersItsNotices) {
    win::SetScreenSize(1920, 1080);
    win::HWND box = win::CreateWindow("VEXU", "Open", win::WS_OVERLAPPED, 10, 20, 400, 300, nullptr, nullptr,
                                      nullptr, nullptr);
    win::HWND hook = win::CreateWindow("VEXU", "", win::WS_CHILD, 0, 0, 10, 10, box, nullptr, nullptr, nullptr);
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(OfnHook(hook, win::WM_INITDIALOG, 0, 0), 0);
    win::RECT r{};
    ASSERT_TRUE(win::GetWindowRect(box, &r));
    EXPECT_EQ(r.left, 760);
    EXPECT_EQ(r.top, 390);
    EXPECT_EQ(r.right - r.left, 400);

    OfnNotifyHeader help{box, 0, OfnHelpNotice};
    OfnNotifyHeader share{box, 0, OfnShareViolationNotice};
    OfnNotifyHeader other{box, 0, 0u - 601u};
    for (OfnNotifyHeader* n : {&help, &share, &other})
        EXPECT_EQ(OfnHook(hook, OfnNotifyMessage, 0, reinterpret_cast<long>(n)), 0);
    ASSERT_EQ(win::DialogLog().size(), 2u);
    EXPECT_EQ(win::DialogLog()[0].text, "Got the Help button notify.");
    EXPECT_EQ(win::DialogLog()[1].text, "Got a sharing violation notify.");
    EXPECT_EQ(win::DialogLog()[1].caption, "VEXU Tool");
}

TEST(Script, StepsParseAndBadOnesAreRefused) {
    Script = ScriptState{};
    std::string error;
    ASSERT_TRUE(ParseScript("30 frame b; 10 key ON L1 a SP\n20 type ksea  # comment", &error)) << error;
    ASSERT_EQ(Script.steps.size(), 3u);
    EXPECT_EQ(Script.steps[0].cycle, 10);
    EXPECT_EQ(Script.steps[0].args.size(), 4u);
    EXPECT_EQ(Script.steps[1].args[0], "ksea");
    EXPECT_EQ(KeyByLabel("on"), 10);
    EXPECT_EQ(KeyByLabel("R6"), 25);
    EXPECT_EQ(KeyByLabel("z"), 66);
    for (const char* bad : {"x key ON", "10 key NOPE", "10 jump", "10 click 5", "10 frame ../../x"}) {
        Script = ScriptState{};
        EXPECT_FALSE(ParseScript(bad, &error)) << bad;
    }
    Script = ScriptState{};
}

// simhost checks a scenario's key names with the same labels the device
// program presses: every key of the face has a label both take.
TEST(Script, ScenarioKeyLabelsAreTheDeviceKeys) {
    for (const devinput::NamedKey& k : devinput::kNamedKeys) {
        EXPECT_EQ(KeyByLabel(k.label), k.index) << k.label;
        EXPECT_TRUE(devinput::IsKeyLabel(k.label)) << k.label;
    }
    for (int i = 0; i < DeviceKeyCount; ++i) {
        if (DeviceKeys[i].type != KeyCharacter || DeviceKeys[i].code == ' ') continue;
        const std::string label(1, static_cast<char>(DeviceKeys[i].code));
        EXPECT_TRUE(devinput::IsKeyLabel(label)) << label;
        EXPECT_EQ(KeyByLabel(label), i) << label;
    }
    for (char c = ' '; c < 127; ++c) {
        if (devinput::IsKeyLabel(std::string(1, c))) {
            EXPECT_GE(KeyByLabel(std::string(1, c)), 0) << c;
        }
    }
}

} // namespace
