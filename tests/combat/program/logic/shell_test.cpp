// The combat program's tick: the link check and the mission watchdog.
#include <gtest/gtest.h>

#include "combat/program/combatstate.h"
#include "combat/program/shell.h"
#include "combat/program/link.h"
#include "fakes.h"
#include "platform/win/controls.h"
#include "platform/win/window.h"

namespace korivx {
namespace {

// The tests share global records, so the fixture resets the fakes, the combat state, the shell and
// the link before each one. No window is needed for most of them: PressButton and the tick
// functions work on those records directly.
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
        // Slot 0 holds the mission value only if WatchMissionLink has already run once and
        // registered the name, so tests call it before this helper.
        kvx::Reply.received = 1;
        kvx::Reply.pollReplies = 1;
        kvx::Reply.last.Values[0] = value;
    }
};

TEST_F(ShellTest, MissionWatchdogCountsFromTheFirstReplyOn) {
    // 500 ticks are well past the limit of 200, so a count that ran without a reply would show
    // here. The first of these calls also registers the variable for the reply below.
    for (int i = 0; i < 500; ++i) WatchMissionLink();
    EXPECT_EQ(Shell.Quitting, 0) << "no reply yet: nothing counts";
    EXPECT_EQ(kvx::MissionWatch.waitTicks, 0);
    ReplyWithMission(0);
    for (int i = 0; i < 199; ++i) WatchMissionLink();
    EXPECT_EQ(Shell.Quitting, 0);
    WatchMissionLink();
    EXPECT_EQ(Shell.Quitting, 1) << "the 200th tick below 99 ends the program";
}

TEST_F(ShellTest, TheTickThatEndsTheProgramStillDispatchesAndPacesBursts) {
    WatchMissionLink();  // registers the name
    ReplyWithMission(0);
    // Leaves the count one short of the limit, so that the Tick below is the 200th and does the
    // ending itself.
    for (int i = 0; i < 199; ++i) WatchMissionLink();
    ASSERT_EQ(Shell.Quitting, 0);
    // A running burst whose next round is due on this tick.
    CombatObjects.Count = 1;
    CombatObjects.Entries[0] = CombatObject{};
    CombatObjects.Entries[0].LastResult = 1;
    CombatObjects.Entries[0].BurstRounds = 2;
    CombatObjects.Entries[0].BurstTicks = 33;
    Tick();
    ASSERT_EQ(Shell.Quitting, 1) << "the 200th tick below 99";
    EXPECT_EQ(CombatObjects.Entries[0].BurstRounds, 1) << "only the watch work ends; the tick's pacing runs";
}

TEST_F(ShellTest, AMissionAtNinetyNineKeepsTheProgram) {
    WatchMissionLink();  // registers the name
    // 99 is the lowest value that keeps the program: the watchdog counts ticks below it, so
    // waitTicks stays at 0 even after 1000 calls.
    ReplyWithMission(99);
    for (int i = 0; i < 1000; ++i) WatchMissionLink();
    EXPECT_EQ(Shell.Quitting, 0);
    EXPECT_EQ(kvx::MissionWatch.waitTicks, 0);
}

TEST_F(ShellTest, LinkCheckComesAfterEighteenRoundsThenEveryTen) {
    const int round = 129;
    // A round is 129 ticks, so the first check falls on tick 18 * 129 = 2322. The loop stops at
    // 2321, where the message must still be absent, and the single Tick after it brings the
    // message.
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
    // These 1290 ticks are fewer than the 2322 of the first wait, so the second message shows that
    // reconnecting does not bring the eighteen-round delay back.
    for (int i = 0; i < 10 * round; ++i) Tick();
    EXPECT_EQ(fake::Count("Could not establish a link to the DLL module in the simulator"), 2);
    // Earlier writes would stay in the map, so it is emptied to let the count below show only
    // writes made while disconnected.
    fake::LVarWrites.clear();
    PressButton(ButtonConnect);
    for (int i = 0; i < 2 * round; ++i) Tick();
    EXPECT_EQ(fake::LVarWrites.count("(L:KORIV_UP, bool)"), 0u) << "disconnected: no KORIV_UP writes";
}

TEST_F(ShellTest, TheWindowHasItsFrameButtonsAndList) {
    win::WNDCLASS wc{};
    wc.lpfnWndProc = MainWndProc;
    wc.lpszClassName = "KORIV";
    // The class has to be registered before CreateWindowEx can find it by name; the child controls
    // checked below come with the window.
    win::RegisterClass(&wc);
    win::HWND w = win::CreateWindowEx(0, "KORIV", "", win::WS_OVERLAPPED | win::WS_CAPTION | win::WS_SYSMENU, 0, 0,
                                      754, 706, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    // GW_CHILD gives the child at the top of the Z order, so the frame has to hold that place
    // among the controls.
    win::HWND frame = win::GetWindow(w, win::GW_CHILD);
    ASSERT_NE(frame, nullptr);
    char cls[32];
    win::GetClassName(frame, cls, sizeof cls);
    EXPECT_STREQ(cls, "Static");
    const auto style = static_cast<unsigned long>(win::GetWindowLongPtr(frame, win::GWL_STYLE));
    // SS_GRAYRECT has more than one bit set, so the masked value is compared whole; a non-zero
    // test would also accept other static styles that share a bit with it.
    EXPECT_EQ(style & win::SS_GRAYRECT, static_cast<unsigned long>(win::SS_GRAYRECT));
    EXPECT_NE(style & win::WS_THICKFRAME, 0u) << "a grey frame with a thick border";
    const struct {
        int id;
        const char* text;
        bool enabled;
    } buttons[] = {{ButtonConnect, "Disconnect", true}, {ButtonPause, "Pause", false},
                   {ButtonActive, "Active", false},     {ButtonVehicles, "Vehicles", false},
                   {ButtonWeapons, "Weapons", false},   {ButtonExit, "Exit", true}};
    // The program starts out connected, so the first button offers Disconnect, yet Pause and
    // Active are still disabled until a later Connect.
    for (const auto& b : buttons) {
        win::HWND h = win::GetDlgItem(w, b.id);
        ASSERT_NE(h, nullptr) << b.id;
        char text[32];
        win::GetWindowText(h, text, sizeof text);
        EXPECT_STREQ(text, b.text);
        EXPECT_EQ(win::IsWindowEnabled(h) != 0, b.enabled) << b.text;
    }
    // The caption names what the next press will do, so after disconnecting it reads Connect.
    PressButton(ButtonConnect);
    char text[32];
    win::GetWindowText(win::GetDlgItem(w, ButtonConnect), text, sizeof text);
    EXPECT_STREQ(text, "Connect");
    EXPECT_EQ(win::IsWindowEnabled(win::GetDlgItem(w, ButtonPause)), 0);
    PressButton(ButtonConnect);
    EXPECT_NE(win::IsWindowEnabled(win::GetDlgItem(w, ButtonPause)), 0);
    EXPECT_NE(win::IsWindowEnabled(win::GetDlgItem(w, ButtonActive)), 0);
    EXPECT_EQ(win::IsWindowEnabled(win::GetDlgItem(w, ButtonVehicles)), 0) << "Connect enables Pause and Active only";
    EXPECT_EQ(win::IsWindowEnabled(win::GetDlgItem(w, ButtonWeapons)), 0);
    EXPECT_NE(win::GetDlgItem(w, StatusListId), nullptr);
    win::DestroyWindow(w);
}

TEST_F(ShellTest, PausingRemovesEffectsOnEveryTick) {
    fake::SetUser("SIM ON GROUND", 0);
    PressButton(ButtonPause);
    // The table is filled again on each pass, so the second pass proves that removal repeats while
    // paused and is not done just once when the button is pressed.
    for (int k = 0; k < 2; ++k) {
        EffectTable.Count = 1;
        EffectTable.Entries[0] = Effect{};
        WatchMissionLink();
        EXPECT_EQ(EffectTable.Count, 0) << "tick " << k;
    }
    PressButton(ButtonPause);  // resume
    // The same single effect now survives a tick, which shows that the removal ends with the
    // pause.
    EffectTable.Count = 1;
    WatchMissionLink();
    EXPECT_EQ(EffectTable.Count, 1);
}

}  // namespace
}  // namespace korivx
