// Start and stop of the module, its window hook and the gauges' calls.
#include <cstdlib>
#include <cstring>

#include "engine/admin/startup.h"
#include "module/exports.h"
#include "module/start.h"
#include "module_env.h"
#include "platform/panel/loader.h"
#include "platform/win/window.h"

namespace {

// Lists the messages that got through to the simulator's own procedure. A message that was sent
// but is absent here was swallowed by the module's hook.
std::vector<win::UINT>& SimSaw() {
    static std::vector<win::UINT> seen;
    return seen;
}

win::LRESULT SimOwnProc(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
    SimSaw().push_back(m);
    // An answer the default procedure would not give, so a caller that gets 42 knows the reply
    // came through the hook from here.
    if (m == win::WM_USER) return 42;
    return win::DefWindowProc(w, m, wp, lp);
}

} // namespace

class StartTest : public ModuleEnv {
protected:
    win::HWND simWindow = nullptr;

    // The window must exist before ModuleAttach, which finds it and puts the hook on it.
    void SetUp() override {
        ModuleEnv::SetUp();
        win::ResetWindows();
        SimSaw().clear();
        win::WNDCLASS wc{};
        wc.lpfnWndProc = SimOwnProc;
        wc.lpszClassName = "FS98MAIN";
        ASSERT_NE(win::RegisterClass(&wc), 0);
        simWindow = win::CreateWindow("FS98MAIN", "Simulator", win::WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                                      nullptr, nullptr, nullptr);
        ASSERT_NE(simWindow, nullptr);
        // Creating the window already sends messages to SimOwnProc; they are dropped so that tests
        // count only their own.
        SimSaw().clear();
    }
    void TearDown() override {
        panel::UnloadAddons();
        win::ResetWindows();
        ModuleEnv::TearDown();
    }
    // Uses SendMessage, so the message has been handled on return and the procedure's answer is
    // available.
    win::LRESULT Post(win::UINT m, win::WPARAM wp = 0) { return win::SendMessage(simWindow, m, wp, 0); }
    void WriteOptions(const std::string& lines) { WriteFile("Skyhollow\\Config\\options.cfg", lines); }
};

TEST_F(StartTest, LoadHooksTheSimulatorWindow) {
    ASSERT_EQ(ModuleAttach(nullptr), 1);
    EXPECT_EQ(Module.simWindow, simWindow);
    EXPECT_STREQ(Log.Tag, "Skyhollow.DLL:: ");
    EXPECT_EQ(Post(win::WM_USER), 42);            // chained to the simulator's own procedure
    EXPECT_EQ(Post(win::WM_PAINT), 0);            // never reaches it
    // Only WM_USER is listed: the hook answered WM_PAINT with 0 itself.
    EXPECT_EQ(SimSaw(), std::vector<win::UINT>{win::WM_USER});
    EXPECT_EQ(Module.ownerWindow, simWindow);
}

TEST_F(StartTest, HotKeysBecomeSwitches) {
    ModuleAttach(nullptr);
    struct Case {
        int belts, smoking, vexu;   // option codes
        win::WPARAM ch;
        const char* raised;         // "" when the character passes on
    };
    // In the last row the character 0x1C8 is cut to its low byte 0xC8, which is 200. Option and
    // character then both read as -56 when signed, and they match. In the row before it the device
    // code 27 wins over the fixed say-again code 27.
    const Case cases[] = {
        {28, 29, 30, 28, "belts"},        {28, 29, 30, 29, "smoking"},
        {28, 29, 30, 30, "deviceToggle"}, {28, 29, 30, 27, "sayAgain"},
        {28, 29, 30, 'a', ""},            {28, 28, 30, 28, "belts"},     // the first of two equal codes
        {28, 29, 27, 27, "deviceToggle"}, {200, 29, 30, 0x1C8, "belts"}, // low byte, signed compare
    };
    for (const Case& k : cases) {
        Options.KeyBelts = static_cast<unsigned char>(k.belts);
        Options.KeySmoking = static_cast<unsigned char>(k.smoking);
        Options.KeyVexu = static_cast<unsigned char>(k.vexu);
        Module.switches = {};
        SimSaw().clear();
        Post(win::WM_CHAR, k.ch);
        const SwitchFlags& s = Module.switches;
        // Names only the first raised flag; the sum checked below makes sure that no second one
        // was raised with it.
        const std::string raised = s.belts         ? "belts"
                                   : s.smoking     ? "smoking"
                                   : s.deviceToggle ? "deviceToggle"
                                   : s.sayAgain    ? "sayAgain"
                                                   : "";
        EXPECT_EQ(raised, k.raised) << k.ch;
        EXPECT_EQ(s.belts + s.smoking + s.deviceToggle + s.sayAgain, raised.empty() ? 0 : 1) << k.ch;
        // A hot key is consumed by the hook, while any other character reaches the simulator
        // exactly once.
        EXPECT_EQ(SimSaw().size(), raised.empty() ? 1u : 0u) << k.ch;
    }
}

TEST_F(StartTest, KeysGoToTheGaugeThatHoldsTheKeyboard) {
    ModuleAttach(nullptr);
    EXPECT_EQ(FindGaugeModule(), nullptr);
    Post(win::WM_KEYDOWN, 'A');
    EXPECT_EQ(SimSaw().size(), 1u);   // no gauge: unfiltered

    ASSERT_EQ(panel::LoadModule(TEST_GAUGE_FILE, "VEXUB"), 1);
    EXPECT_NE(FindGaugeModule(), nullptr);
    SimSaw().clear();
    // The test gauge reports the keyboard as held while this variable is 1, and the hook then
    // keeps the keys from the simulator.
    sim::SetLVar("TEST_KEYBOARD_CAPTURED", 1);
    Post(win::WM_KEYDOWN, 'A');
    Post(win::WM_KEYUP, 'A');
    Post(win::WM_CHAR, 'a');
    Post(win::WM_CHAR, 28);            // hot keys are taken before the gauge is asked
    EXPECT_TRUE(SimSaw().empty());
    EXPECT_EQ(Module.switches.belts, 1);
    // The gauge's whole 64-byte airline text fits the snapshot.
    EXPECT_EQ(std::strlen(Module.snapshot.airline), 63u);
    EXPECT_STREQ(Module.snapshot.destination, "KPDX");

    // Once the gauge lets go, keys reach the simulator again without a new attach.
    sim::SetLVar("TEST_KEYBOARD_CAPTURED", 0);
    Post(win::WM_KEYDOWN, 'A');
    EXPECT_EQ(SimSaw(), std::vector<win::UINT>{win::WM_KEYDOWN});
}

TEST_F(StartTest, ResetNoticeAsksTheBoundGauge) {
    ModuleAttach(nullptr);
    ASSERT_EQ(panel::LoadModule(TEST_GAUGE_FILE, "VEXUB"), 1);
    win::ClearDialogLog();
    NoticeVexuReset();                // GetData not bound yet
    EXPECT_TRUE(win::DialogLog().empty());
    // Handling a key makes the hook look for the gauge and bind its data call, which the notice
    // needs in order to ask about the device.
    Post(win::WM_KEYDOWN, 'A');       // the hook binds it

    struct Case {
        int deviceOff, noWarning;
        bool shown;
    };
    // The notice appears only with the device on and warnings allowed; either condition alone is
    // enough to suppress it.
    const Case cases[] = {{0, 0, true}, {0, 1, false}, {1, 0, false}};
    for (const Case& k : cases) {
        sim::SetLVar("TEST_DEVICE_OFF", k.deviceOff);
        Profile.NoWarning = k.noWarning;
        win::ClearDialogLog();
        NoticeVexuReset();
        ASSERT_EQ(win::DialogLog().size(), k.shown ? 1u : 0u) << k.deviceOff << k.noWarning;
        // Without a box the log is empty, so its first record must not be read.
        if (!k.shown) continue;
        const win::DialogRecord& d = win::DialogLog()[0];
        EXPECT_EQ(d.kind, "messagebox");
        EXPECT_EQ(d.caption, "Notice");
        EXPECT_EQ(d.text, "You must reset the Vexu (RST key) for it to pick up any changes");
        EXPECT_EQ(d.type, win::MB_OK);
    }
}

TEST_F(StartTest, TheHookPumpsTheLinkEvery128thMessage) {
    ModuleAttach(nullptr);
    Link();
    Send(MC_HELLO);                   // ModuleEnv pumps by itself; the rest comes from the hook
    ASSERT_EQ(replies.size(), 1u);
    uint8_t bytes[ModuleCommandSize];
    EncodeModuleCommand(MakeModuleCommand(MC_POLL, 0, 0, ""), bytes);
    // Written directly instead of through Send, which would pump the module and answer the poll
    // before the hook had its turn.
    sim::SetClientData(vexu, ModuleOutputId, ModuleOutputDefinition, 0, 0, ModuleCommandSize, bytes);
    // These 127 ticks leave the count one short. The paint and the character below do not add to
    // it, so the poll stays unanswered until the next tick, the 128th.
    for (int i = 0; i < 127; ++i) Post(win::WM_TIMER);
    Post(win::WM_PAINT);              // not counted
    Post(win::WM_CHAR, 'x');          // not counted
    DrainProgram();
    EXPECT_EQ(replies.size(), 1u);
    Post(win::WM_TIMER);
    DrainProgram();
    EXPECT_EQ(replies.size(), 2u);
    EXPECT_TRUE(Logged("CallDispatch initial return is 0"));
}

// Timer ticks and the other messages that reach the simulator's procedure
// count alike towards the pump, which comes on every 128th of them, time
// after time; each of them still reaches that procedure, its answer back.
TEST_F(StartTest, TicksAndOtherMessagesShareThePumpsCount) {
    ModuleAttach(nullptr);
    Link();
    Send(MC_HELLO);
    ASSERT_EQ(replies.size(), 1u);
    uint8_t poll[ModuleCommandSize];
    EncodeModuleCommand(MakeModuleCommand(MC_POLL, 0, 0, ""), poll);
    std::vector<win::UINT> sent;
    for (int round = 0; round < 3; ++round) {
        // Each round needs a fresh command, since one write yields one reply.
        sim::SetClientData(vexu, ModuleOutputId, ModuleOutputDefinition, 0, 0, ModuleCommandSize, poll);
        for (int i = 0; i < 127; ++i) {
            // The indexes 1, 4, 7 and so on send WM_USER, the others WM_TIMER, which mixes both
            // kinds within one count.
            const win::UINT m = i % 3 == 1 ? win::WM_USER : win::WM_TIMER;
            EXPECT_EQ(Post(m), m == win::WM_USER ? 42 : 0);
            sent.push_back(m);
        }
        DrainProgram();
        // Still the old total after 127 messages: 1, 2 and 3 in the three rounds. The 128th
        // message raises it by one.
        EXPECT_EQ(replies.size(), 1u + round) << round;
        // The message that completes the count is a tick in the first and last rounds and WM_USER
        // in the middle one, so either kind can set off the pump.
        Post(round == 1 ? win::WM_USER : win::WM_TIMER);
        sent.push_back(round == 1 ? win::WM_USER : win::WM_TIMER);
        DrainProgram();
        EXPECT_EQ(replies.size(), 2u + round) << round;
    }
    // All 384 messages must have arrived in the order sent, including the three that triggered a
    // pump.
    EXPECT_EQ(SimSaw(), sent);
}

TEST_F(StartTest, StartOpensTheLinkAndChecksTheSoundLibrary) {
    // DLLStart takes the service table from this global and stores it in Module.panels and the
    // import table.
    Panels = &table;
    DLLStart();
    EXPECT_EQ(ImportTable[0].pointer, &table);
    EXPECT_EQ(Module.panels, &table);
    EXPECT_TRUE(Logged("SimConnect Connected"));
    EXPECT_TRUE(Logged("OrvoSound.dll not loaded"));
    EXPECT_TRUE(Logged("OrvoSound is NOT ready!"));
    // A missing sound library only clears this flag; the start continues and the link still opens.
    EXPECT_EQ(Module.soundUsable, 0);
    EXPECT_TRUE(Logged("Initial CallDispatch Return = 0"));
    EXPECT_EQ(Module.receiverReady, 1);

    DLLStop();
    EXPECT_EQ(Module.simConnect, nullptr);
    EXPECT_EQ(Module.receiverReady, 0);
    EXPECT_TRUE(Logged("SimConnect disconnected"));
    // The global points into the fixture, so it is cleared before the table goes away.
    Panels = nullptr;
}

TEST_F(StartTest, SoundLibraryChoiceAndReadyCheck) {
    struct Case {
        const char* options;
        const char* missing;   // entry point hidden, or null
        const char* loaded;
        const char* ready;
        int flag;
    };
    // In the second row the option selects the other library, which loads, but one hidden entry
    // point makes it count as not ready, and the flag stays 0.
    const Case cases[] = {
        {"", nullptr, "OrvoSound.dll initialized", "OrvoSound is ready", 1},
        {"DISABLE_ORVOSOUND=1\n", "TerminateSounds", "GaugeSound.dll initialized", "GaugeSound is NOT ready!", 0},
    };
    for (const Case& k : cases) {
        // Options, module and log state outlast a DLLStart and DLLStop pair, so each row starts
        // from a reset.
        ResetOptions();
        ResetModuleState();
        ResetLogState();
        scpy(Log.Tag, sizeof Log.Tag, "Skyhollow.DLL:: ");
        WriteOptions(k.options);
        sound::SetSoundLibraryPresence(1);
        if (k.missing) sound::SetSoundExportMissing(k.missing, true);
        sound::ClearSoundEvents();
        DLLStart();
        EXPECT_TRUE(Logged(k.loaded)) << k.loaded;
        EXPECT_TRUE(Logged(k.ready)) << k.ready;
        EXPECT_EQ(Module.soundUsable, k.flag);
        EXPECT_EQ(GaugeSound.VoiceViaLibrary, k.flag);
        DLLStop();
        // Stopping ends the library's sounds only if it was usable; otherwise the last library
        // action is a different one.
        EXPECT_EQ(SoundActions("library").back() == "terminate ", k.flag == 1);
        if (k.missing) sound::SetSoundExportMissing(k.missing, false);
    }
}

TEST_F(StartTest, WithoutASimulatorTheHotKeysStillWork) {
    sim::StopHost();
    ::setenv("SKH_SIM_SOCKET", (c / "no-simulator.sock").c_str(), 1);
    ModuleAttach(nullptr);
    DLLStart();
    ::unsetenv("SKH_SIM_SOCKET");
    EXPECT_TRUE(Logged("ERROR: SimConnect failed to connect"));
    EXPECT_EQ(Module.simConnect, nullptr);
    EXPECT_EQ(Module.receiverReady, 0);
    // 300 ticks reach the pump count twice, at 128 and 256, with no connection open. The hook has
    // to get through both.
    for (int i = 0; i < 300; ++i) Post(win::WM_TIMER);
    Post(win::WM_CHAR, 29);
    int32_t s[6] = {};
    // The order is belts, smoking, alert, device toggle, release approved, say again, so index 1
    // is the smoking switch raised by character 29.
    GetSwitches(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5]);
    EXPECT_EQ(s[1], 1);
    DLLStop();
}

TEST_F(StartTest, GaugeCallsShareTheSwitches) {
    int32_t link = 0;
    CheckLink(&link);
    EXPECT_EQ(link, 8);

    Module.switches = {1, 1, 1, 1, 1, 1};
    int32_t a[6] = {}, b[6] = {};
    GetSwitches(&a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
    // The first read clears what it reports, so a switch is delivered once. Release approved is
    // the exception and stays at 1.
    GetSwitches(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    EXPECT_EQ(std::vector<int32_t>(a, a + 6), (std::vector<int32_t>{1, 1, 1, 1, 1, 1}));
    // belts, smoking, alert, device toggle, release approved, say again
    EXPECT_EQ(std::vector<int32_t>(b, b + 6), (std::vector<int32_t>{0, 0, 0, 0, 1, 0}));

    int32_t flag = -1;
    EXPECT_EQ(CheckLock(&flag), 0);
    LockLock();
    // The lock state comes back both as the return value and through the pointer; a null pointer
    // is accepted when only the return value is wanted.
    EXPECT_EQ(CheckLock(&flag), 1);
    EXPECT_EQ(flag, 1);
    ClearLock();
    EXPECT_EQ(CheckLock(nullptr), 0);
}

TEST_F(StartTest, AdministratorLoadsTheSoundLibraryByItsFullPath) {
    // Run from elsewhere: a library beside the current folder is not taken.
    WriteFile("Skyhollow\\bin\\OrvoSound32.dll", "stand-in");
    std::filesystem::create_directories(c / "Elsewhere");
    // The current folder now differs from the product folder, so the load succeeds only if the
    // path is built from the root folder.
    ASSERT_EQ(win::SetCurrentDirectory("C:\\Elsewhere"), 1);
    GaugeSound.VoiceViaLibrary = 1;
    LoadAdminSoundLibrary();
    EXPECT_NE(GaugeSound.Library, nullptr);
    EXPECT_TRUE(Logged("OrvoSound.dll initialized"));
    EXPECT_TRUE(Logged("OrvoSound is ready"));
    EXPECT_EQ(Module.soundUsable, 1);
    // The test frees the library and clears the pointer itself; otherwise the null check in the
    // second half would see the old handle.
    sound::FreeSoundLibrary(GaugeSound.Library);
    GaugeSound.Library = nullptr;

    ResetModuleState();
    // With the file gone from the product's bin folder nothing is loaded, the library pointer
    // stays null and sound is marked unusable.
    std::filesystem::remove(c / "FSX" / "Skyhollow" / "bin" / "OrvoSound32.dll");
    GaugeSound.VoiceViaLibrary = 1;
    LoadAdminSoundLibrary();
    EXPECT_EQ(GaugeSound.Library, nullptr);
    EXPECT_TRUE(Logged("GaugeSound is NOT ready!"));
    EXPECT_EQ(Module.soundUsable, 0);
}
