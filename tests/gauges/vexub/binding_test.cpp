// The FDR gauge's binding: the sound library by its absolute path and the
// module's gauge exports.
#include <algorithm>

#include "engine/groundops/soundout.h"
#include "engine/simlink/devicelock.h"
#include "engine/state/monitor.h"
#include "engine/state/watch.h"
#include "gauge_env.h"
#include "platform/panel/loader.h"

namespace {

// Adds two things to GaugeEnv for these tests: an options file written by the test, and the
// unloading of modules that a test has loaded as panel add-ons.
class BindingTest : public GaugeEnv {
protected:
    // Opening the stream truncates the file, so Options.cfg holds exactly the lines of the last
    // call. The Config folder it writes into comes from GaugeEnv::SetUp. Callers pair it with
    // ResetOptions so that options read earlier do not stand in for the new file.
    void WriteOptions(const std::string& lines) {
        std::ofstream(c / "SIM/Skyhollow/Config/Options.cfg") << lines;
    }
    // Modules go first: the base tear-down deletes the scratch folder, and a module such as
    // Admin.dll was loaded from a copy inside it.
    void TearDown() override {
        panel::UnloadAddons();
        GaugeEnv::TearDown();
    }
};

TEST_F(BindingTest, SoundLibraryIsLoadedByItsAbsolutePathUnderTheRoot) {
    OpenLog();
    const struct {
        const char* option;
        const char* path;
        const char* ready;
    } cases[] = {{"DISABLE_ORVOSOUND=1\n", "C:\\SIM\\Skyhollow\\bin\\GaugeSound", "GaugeSound is ready"},
                 {"DISABLE_ORVOSOUND=0\n", "C:\\SIM\\Skyhollow\\bin\\OrvoSound", "OrvoSound is ready"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.option);
        // Both cases run in one test, so the binding and the options of the first pass must be
        // dropped, or the second would see the first library and the first option value.
        ResetGaugeBinding();
        ResetOptions();   // read afresh
        WriteOptions(k.option);
        // 1 makes the library present and 0 makes it absent; the fixture puts the setting back to
        // -1 after each test.
        sound::SetSoundLibraryPresence(1);
        // The simulator may have moved the current folder since: the root
        // still decides.
        scpy(Folders.RootFolder, sizeof Folders.RootFolder, "C:\\SIM\\");
        win::SetCurrentDirectory("C:\\");
        // Cleared in each pass, so that the 1 expected below is set by this load and not left from
        // the pass before.
        DeviceShell.SoundOk = 0;
        LoadGaugeSound();
        EXPECT_STREQ(GaugeSound.LoadedPath, k.path);
        EXPECT_TRUE(Logged(k.ready));
        EXPECT_EQ(DeviceShell.SoundOk, 1);
        EXPECT_EQ(GaugeSound.Ready, 1);
    }
}

TEST_F(BindingTest, LibraryLackingAnExportIsNotReadyAndTheSoundSwitchStaysOff) {
    OpenLog();
    ResetOptions();
    WriteOptions("DISABLE_ORVOSOUND=1\n");
    sound::SetSoundLibraryPresence(1);
    // One missing export is enough to keep the library from being ready. The mark outlives the
    // test body; GaugeEnv::TearDown lifts it for a fixed list of export names, so a name used here
    // has to be in that list.
    sound::SetSoundExportMissing("TerminateSounds", true);
    LoadGaugeSound();
    // Loading and readiness are reported apart: the library is logged as initialized and, as an
    // export is lacking, as not ready.
    EXPECT_TRUE(Logged("GaugeSound.dll initialized"));
    EXPECT_TRUE(Logged("GaugeSound is NOT ready!"));
    EXPECT_TRUE(Logged("SoundOk = 0"));
    EXPECT_EQ(DeviceShell.SoundOk, 0);
    EXPECT_EQ(GaugeSound.Ready, 0);
}

TEST_F(BindingTest, MissingLibraryIsRetriedAtTheNextPreInitialize) {
    OpenLog();
    ResetOptions();
    WriteOptions("DISABLE_ORVOSOUND=1\n");
    sound::SetSoundLibraryPresence(0);
    FDR_g_c(&FdrGaugeHeader, panel::PANEL_SERVICE_PRE_INITIALIZE, 0);
    EXPECT_TRUE(Logged("FDR_g_c()_pspi"));
    EXPECT_TRUE(Logged("GaugeSound.dll not loaded"));
    EXPECT_EQ(DeviceShell.SoundOk, 0);
    // Nothing is reset between the two calls, so SoundOk can reach 1 only if the failed first
    // attempt did not count as done.
    sound::SetSoundLibraryPresence(1);
    FDR_g_c(&FdrGaugeHeader, panel::PANEL_SERVICE_PRE_INITIALIZE, 0);
    EXPECT_EQ(DeviceShell.SoundOk, 1);
}

TEST_F(BindingTest, WithoutAModuleNothingIsBoundAndDisconnectSaysSo) {
    OpenLog();
    FDR_g_c(&FdrGaugeHeader, panel::PANEL_SERVICE_PRE_INITIALIZE, 0);
    EXPECT_TRUE(Logged("Skyhollow.dll was not found"));
    EXPECT_EQ(GaugeLink.Established, 0);
    FDR_g_c(&FdrGaugeHeader, panel::PANEL_SERVICE_DISCONNECT, 0);
    // Established is 0 here as in WithoutAnEstablishedLinkTheLockIsLeftAlone, yet this test
    // expects a message and that one silence. The difference is the export: here no module
    // supplied ClearLock, there the pointer is set.
    EXPECT_TRUE(Logged("ClearLock() in Skyhollow.dll was not found"));
}

// Every pre-initialize, not only the first, lets go of the AI aircraft the
// traffic watch held.
TEST_F(BindingTest, EachPreInitializeClearsTheFrozenAircraftFlags) {
    OpenLog();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The first slot, the last slot and slot 95 are raised again in each round, so the second
        // pre-initialize has something to clear too. The loop below then checks the whole table,
        // not just these slots.
        TrafficWatch.SlotStopped[0] = TrafficWatch.SlotStopped[95] = TrafficWatch.SlotStopped[TrafficSlotMax - 1] = 1;
        FDR_g_c(&FdrGaugeHeader, panel::PANEL_SERVICE_PRE_INITIALIZE, 0);
        for (int i = 0; i < TrafficSlotMax; ++i) EXPECT_EQ(TrafficWatch.SlotStopped[i], 0) << i;
    }
}

// A module of another generation answers CheckLink with 2: nothing is
// linked and nothing is said about the number.
TEST_F(BindingTest, ModuleAnsweringAnotherLinkNumberIsNotLinked) {
    OpenLog();
    ASSERT_EQ(panel::LoadModule(OLD_MODULE_FILE, "Skyhollow"), 1);
    ASSERT_NE(panel::FindLoadedModule("Skyhollow.dll"), nullptr);
    // Counted after the module is loaded, so that the comparison below measures the logging of
    // BindModule alone.
    const size_t before = LogLines().size();
    BindModule();
    EXPECT_EQ(GaugeLink.LinkNumber, 2);
    EXPECT_EQ(GaugeLink.Established, 0);
    // The export is kept although the link is refused, so a non-null pointer does not mean that
    // the module may be called; Established decides that.
    EXPECT_NE(GaugeLink.ClearLock, nullptr);
    EXPECT_EQ(LogLines().size(), before);
    // Once per module life: a later panel does not bind again.
    GaugeLink.LinkNumber = 0;
    // LinkNumber was zeroed as a marker. A second binding would ask CheckLink again and put back
    // the 2.
    BindModule();
    EXPECT_EQ(GaugeLink.LinkNumber, 0);
}

// Without Skyhollow, the stand-alone Administrator's module is the one
// the gauge binds to.
TEST_F(BindingTest, WithoutSkyhollowTheAdminModuleIsBound) {
    OpenLog();
    // The same module file under another name, so it too answers CheckLink with 2. That answer
    // shows below that the Admin module's exports were really resolved and called.
    std::filesystem::copy_file(OLD_MODULE_FILE, c / "SIM/Admin.dll");
    ASSERT_EQ(panel::LoadModule("C:\\SIM\\Admin.dll", "Admin"), 1);
    // The precondition of the test: a Skyhollow.dll still loaded by an earlier test would be bound
    // instead.
    ASSERT_EQ(panel::FindLoadedModule("Skyhollow.dll"), nullptr);
    void* admin = panel::FindLoadedModule("Admin.dll");
    ASSERT_NE(admin, nullptr);
    BindModule();
    EXPECT_EQ(GaugeLink.Module, admin);
    EXPECT_EQ(GaugeLink.LinkNumber, 2);   // its CheckLink was asked
    EXPECT_FALSE(Logged("Skyhollow.dll was not found"));
}

// The disconnect closes a playing music track and ends the library's
// sounds.
TEST_F(BindingTest, DisconnectClosesTheMusicAndTerminatesTheLibrarysSounds) {
    OpenLog();
    WriteSimFile("Skyhollow\\Sound\\Music\\track.wav", Wav(5000));
    sound::SetSoundLibraryPresence(1);
    LoadGaugeSound();
    ASSERT_EQ(GaugeSound.Ready, 1);
    StartMusicTrack("Skyhollow\\Sound\\Music\\track.wav", 500);
    Monitor.MusicPlaying = 1;
    // The start of the track and the loading of the library may have recorded calls of their own;
    // the exact lists below must hold those of the disconnect alone.
    sound::ClearSoundEvents();
    FDR_g_c(&FdrGaugeHeader, panel::PANEL_SERVICE_DISCONNECT, 0);
    EXPECT_EQ(Monitor.MusicPlaying, 0);
    EXPECT_EQ(SoundActions("mci"), std::vector<std::string>{"close music"});
    // The trailing blank is no slip: SoundActions joins action, blank and channel, and this call
    // has no channel.
    EXPECT_EQ(SoundActions("library"), std::vector<std::string>{"terminate "});

    // Nothing playing: the music channel is left alone.
    sound::ClearSoundEvents();
    FDR_g_c(&FdrGaugeHeader, panel::PANEL_SERVICE_DISCONNECT, 0);
    EXPECT_TRUE(SoundActions("mci").empty());
    // The library is told to terminate at each disconnect, whether or not music was playing.
    EXPECT_EQ(SoundActions("library"), std::vector<std::string>{"terminate "});
}

} // namespace

namespace {

struct ModuleCalls {
    int lock = 0, clear = 0, held = 0;
    int32_t switches[6] = {};
};
ModuleCalls& Calls() {
    static ModuleCalls c;
    return c;
}

// Gives the gauge an established link without loading a module: the export pointers lead to small
// functions that count or answer through Calls().
class LinkedTest : public BindingTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it calls ResetGaugeBinding; run later, it would wipe
        // the pointers set below.
        BindingTest::SetUp();
        Calls() = ModuleCalls{};
        GaugeLink.Bound = 1;
        GaugeLink.Established = 1;
        // The held value is handed back both ways, through the pointer and as the result.
        GaugeLink.CheckLock = [](int32_t* out) { return *out = Calls().held; };
        GaugeLink.LockLock = [] { ++Calls().lock; };
        GaugeLink.ClearLock = [] { ++Calls().clear; };
        GaugeLink.GetSwitches = [](int32_t* a, int32_t* b, int32_t* c, int32_t* d, int32_t* e, int32_t* f) {
            int32_t* out[6] = {a, b, c, d, e, f};
            for (int i = 0; i < 6; ++i) *out[i] = Calls().switches[i];
        };
    }
};

TEST_F(LinkedTest, PowerKeyClaimsTheChannelLockUnlessHeldAndFreesIt) {
    DevicePowerLock(1);
    EXPECT_EQ(Calls().lock, 1);
    Calls().held = 1;
    // With held at 1 the count stays at 1: the lock is not claimed a second time. The release
    // below goes through although held is still 1.
    DevicePowerLock(1);
    EXPECT_EQ(Calls().lock, 1);
    DevicePowerLock(0);
    EXPECT_EQ(Calls().clear, 1);
    // Panel disconnect frees it too.
    FDR_g_c(&FdrGaugeHeader, panel::PANEL_SERVICE_DISCONNECT, 0);
    EXPECT_EQ(Calls().clear, 2);
}

// A module that answered another link number keeps its exports, but the
// lock is neither taken nor freed through them, and nothing is said.
TEST_F(LinkedTest, WithoutAnEstablishedLinkTheLockIsLeftAlone) {
    OpenLog();
    GaugeLink.Established = 0;
    DevicePowerLock(1);
    DevicePowerLock(0);
    FDR_g_c(&FdrGaugeHeader, panel::PANEL_SERVICE_DISCONNECT, 0);
    EXPECT_EQ(Calls().lock, 0);
    EXPECT_EQ(Calls().clear, 0);
    // Searching for "Lock()" catches the messages about CheckLock(), LockLock() and ClearLock()
    // alike.
    for (const std::string& l : LogLines()) EXPECT_EQ(l.find("Lock()"), std::string::npos) << l;
}

TEST_F(LinkedTest, MissingLockExportsAreLoggedAndSkipped) {
    OpenLog();
    GaugeLink.CheckLock = nullptr;
    GaugeLink.LockLock = nullptr;
    // A missing CheckLock does not end the attempt: the second message shows that the code still
    // goes on to LockLock.
    DevicePowerLock(1);
    EXPECT_TRUE(Logged("CheckLock() in Skyhollow.dll was not found"));
    EXPECT_TRUE(Logged("LockLock() in Skyhollow.dll was not found"));
}

TEST_F(LinkedTest, SwitchesReachTheMonitorAndTheWindowToggleSendsThePanelKey) {
    const int32_t set[6] = {1, 1, 1, 1, 1, 1};
    std::copy(set, set + 6, Calls().switches);
    // Zeroed beforehand so that the ones expected below come from the poll.
    ModuleLink.Belts = ModuleLink.NoSmoking = ModuleLink.AlertAttendant = ModuleLink.SayAgain = 0;
    PollModuleSwitches();
    EXPECT_EQ(ModuleLink.Belts, 1);
    EXPECT_EQ(ModuleLink.NoSmoking, 1);
    EXPECT_EQ(ModuleLink.AlertAttendant, 1);
    EXPECT_EQ(ModuleLink.SayAgain, 1);
    ASSERT_EQ(GaugeRecorded().keys.size(), 1u);
    EXPECT_EQ(GaugeRecorded().keys[0], std::make_pair(66506u, 24477u));

    // Not linked: the switches are not asked.
    GaugeLink.Established = 0;
    ModuleLink.Belts = 0;
    PollModuleSwitches();
    EXPECT_EQ(ModuleLink.Belts, 0);
    EXPECT_EQ(GaugeRecorded().keys.size(), 1u);
}

} // namespace
