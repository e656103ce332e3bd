// The simulator autosave: the ring of names, title and description, the
// ground rules, the FSUIPC fallback, the retry delays and the cleanup.
#include <unistd.h>

#include "engine/persistence/autosave.h"
#include "engine/missions/objects.h"
#include "engine/state/ramp.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/sim/host.h"
#include "platform/sim/simconnect.h"
#include "platform/sim/world.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"
#include "save_env.h"

namespace {

// Runs the autosave against a simulator host started inside the test process. SetUp opens no link
// to it: a test picks its path by calling OpenSimConnect, OpenFsuipc or neither, and with neither
// the autosave has to fail. The starting state is an airborne flight with the ring switched on.
class Autosave : public SaveEnv {
protected:
    void SetUp() override {
        SaveEnv::SetUp();
        // The process id makes the socket name differ between test processes that run at the same
        // time, so one cannot reach the host of another.
        socket_ = "/tmp/skh-persistence-test-" + std::to_string(::getpid()) + ".sock";
        ::setenv("SKH_SIM_SOCKET", socket_.c_str(), 1);
        // World and FSUIPC state are cleared before the host starts, so records and writes of an
        // earlier test are not counted in this one.
        sim::ResetWorld();
        fsuipc::ResetFsuipc();
        sim::HostOptions o;
        o.listen = false;
        // A fatal failure here makes googletest skip the test body, while TearDown still runs.
        ASSERT_TRUE(sim::StartHost(o));
        win::SetDocumentsFolder("C:\\Users\\Pilot\\Documents");
        sim::SetFlightFilesFolder("C:\\Users\\Pilot\\Documents\\Flight Simulator X Files\\");
        // Three files give a ring of four names, because the numbers run from 1 to this value plus
        // one.
        Options.SimAutosaveFiles = 3;
        Options.SimAutosaveSeconds = 60;
        Options.AutosaveGroundMode = 0;
        scpy(Aircraft.Type, sizeof Aircraft.Type, "B738");
        MissionRun.MissionActive = 0;
        Airborne();
    }
    // Undoes SetUp in reverse: the client handle is closed while the host still runs, then the
    // host stops and the world is emptied. The handle is nulled so that it is not closed twice.
    void TearDown() override {
        if (SimLink.Handle) sim::Close(SimLink.Handle);
        SimLink.Handle = nullptr;
        sim::StopHost();
        sim::ResetWorld();
        fsuipc::ResetFsuipc();
        win::SetDocumentsFolder("");
        ::unsetenv("SKH_SIM_SOCKET");
        SaveEnv::TearDown();
    }

    void OpenSimConnect() { ASSERT_EQ(sim::Open(&SimLink.Handle, "QORM"), sim::kOk); }
    // Opening the FSUIPC layer does not by itself tell the engine about the link, so the helper
    // also sets the engine's own flag.
    void OpenFsuipc() {
        unsigned long result = 0;
        ASSERT_TRUE(fsuipc::Open(fsuipc::SIM_ANY, &result));
        SimLink.FsuipcOpen = 1;
    }
    // A flight in stage 4 past its top of climb. The 60 minutes of block time less the 35 flown
    // leave the 25 minutes that the descriptions quote.
    static void Airborne() {
        Monitor.OnGround = 0;
        LinkInputs.ActualStage = LinkInputs.Stage = 4;
        LinkInputs.AirPhase = 2;
        Monitor.TocReported = 1;
        Monitor.Altitude = 12000;
        CurrentFlight.BlockTime = 60;
        Times.BlockMinutes = 35;
    }
    // Changes just the ground flag, the two stage fields and the speed. Altitude, air phase and
    // block minutes keep the values Airborne gave them, and the expected texts rely on that.
    static void OnGroundIn(int stage) {
        Monitor.OnGround = 1;
        LinkInputs.ActualStage = LinkInputs.Stage = stage;
        LinkInputs.GroundSpeed = 12.5;
    }
    // Runs the autosave once it is due; 1 when it saved.
    static int SaveNow() {
        SimLink.AutosaveCountdown = 0;
        const int r = CheckSaveTime();
        // The host frame runs after the result has been taken, so callers get what CheckSaveTime
        // itself returned.
        sim::HostFrame(100);
        return r;
    }
    // Filters the host's records by kind and keeps their order, so a test can compare the sequence
    // of saves and not just the set of names.
    static std::vector<std::string> SavedNames() {
        std::vector<std::string> out;
        for (const sim::Record& r : sim::Records())
            if (r.kind == "flightsave") out.push_back(r.name);
        return out;
    }
    std::string socket_;
};

// With SimAutosaveFiles at 3, five saves use the numbers 1, 2, 3, 4 and then 1 again, so the fifth
// overwrites the first file.
TEST_F(Autosave, TheRingNamesOneToFilesPlusOneWithTheFlightsTitle) {
    OpenSimConnect();
    for (int k = 0; k < 5; ++k) ASSERT_EQ(SaveNow(), 1) << "save " << k;
    const std::string folder = "C:\\Users\\Pilot\\Documents\\Flight Simulator X Files\\";
    const std::vector<std::string> expected = {folder + "Autosave_Skyhollow_1.FLT", folder + "Autosave_Skyhollow_2.FLT",
                                               folder + "Autosave_Skyhollow_3.FLT", folder + "Autosave_Skyhollow_4.FLT",
                                               folder + "Autosave_Skyhollow_1.FLT"};
    EXPECT_EQ(SavedNames(), expected);
    EXPECT_TRUE(win::FileExists(expected[3].c_str()));
    // A successful save reloads the countdown with the 60 of SimAutosaveSeconds times 18, which is
    // 1080 calls of CheckSaveTime.
    EXPECT_EQ(SimLink.AutosaveCountdown, 60 * 18);
    EXPECT_EQ(Pages.TimeHighlight, 10);
    // The first and fifth names are the same path, so this reads what the fifth save left there.
    // The title carries the minutes flown, 35, and the description the minutes left, 25.
    const std::string file = ReadText(expected[0]);
    EXPECT_NE(file.find("T|Skyhollow - ABC #4711, B738, Block Time: 35"), std::string::npos) << file.substr(0, 200);
    EXPECT_NE(file.find("D|Phase: Enroute. Altitude: 12000, Block time remaining: 25 minutes."), std::string::npos);

    // Not due yet: the countdown runs down first.
    SimLink.AutosaveCountdown = 2;
    // A call that finds a positive countdown lowers it and returns 0. From 2 the first two calls
    // go to 1 and 0, and the third finds 0 and saves.
    EXPECT_EQ(CheckSaveTime(), 0);
    EXPECT_EQ(CheckSaveTime(), 0);
    EXPECT_EQ(CheckSaveTime(), 1);
}

// The SimConnect handle is never opened here, so the autosave logs that failure and goes on to
// FSUIPC within the same call.
TEST_F(Autosave, WithoutSimConnectFsuipcGetsTheNameAndTheSaveCommand) {
    OpenFsuipc();
    Monitor.AircraftLatitude = 47.5;
    Monitor.AircraftLongitude = 8.25;
    Monitor.IndicatedAltitude = 3000;
    // Drops earlier writes, so the loop below sees those of the autosave alone.
    fsuipc::ClearWrites();
    ASSERT_EQ(CheckSaveTime(), 1);
    EXPECT_TRUE(Logged("Autosave via SimConnect failed."));
    EXPECT_TRUE(Logged("Autosave via FSUIPC completed for Autosave_Skyhollow_1."));
    bool name = false, command = false;
    // The order matters as well as the content: command takes the value of name, so it turns true
    // only if the name was already written when the command came.
    for (const fsuipc::WriteRecord& w : fsuipc::Writes()) {
        // The name goes out as the whole 252-byte field. Building the string stops at the first
        // zero byte, so the padding does not disturb the comparison.
        if (w.offset == 0x3F04 && w.bytes.size() == 252 &&
            std::string(reinterpret_cast<const char*>(w.bytes.data())) == "Autosave_Skyhollow_1")
            name = true;
        // The command is a 16-bit 1 with the low byte first.
        if (w.offset == 0x3F00 && w.bytes.size() == 2 && w.bytes[0] == 1 && w.bytes[1] == 0) command = name;
    }
    EXPECT_TRUE(name);
    EXPECT_TRUE(command) << "the save command follows the name";
    // The name sent has neither folder nor extension. The file still appears under the flight
    // files folder chosen in SetUp, with .FLT added.
    EXPECT_TRUE(win::FileExists("C:\\Users\\Pilot\\Documents\\Flight Simulator X Files\\Autosave_Skyhollow_1.FLT"));
    EXPECT_EQ(SimLink.SavedLatitude, 47.5);
    // The altitude kept with the save is the indicated one, 3000, and not the 12000 in
    // Monitor.Altitude.
    EXPECT_EQ(SimLink.SavedAltitude, 3000);

    // A name longer than the field keeps its terminator inside it.
    const std::string longName(300, 'N');
    fsuipc::ClearWrites();
    EXPECT_EQ(SimAutosave(longName.c_str(), "t", "d"), 1);
    EXPECT_TRUE(Logged("Truncated"));
    for (const fsuipc::WriteRecord& w : fsuipc::Writes()) {
        if (w.offset == 0x3F04) {
            // Of the 300 characters 251 fit, because the last of the 252 bytes is the terminator.
            EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(w.bytes.data())), 251u);
        }
    }
}

// With no link open, both ways of saving fail. The wait grows by 270 calls per failure in a row.
TEST_F(Autosave, FailuresAreRetriedAfter270540And810Cycles) {
    const int waits[] = {270, 540, 810};
    for (int wait : waits) {
        ASSERT_EQ(SaveNow(), 0);
        ASSERT_EQ(SimLink.AutosaveCountdown, wait);
        // The calls made while waiting return 0 without trying to save, so they add nothing to
        // Failures, which ends at 3.
        for (int k = 0; k < wait; ++k) ASSERT_EQ(CheckSaveTime(), 0);
        EXPECT_EQ(SimLink.AutosaveCountdown, 0);
    }
    EXPECT_EQ(AutosaveRing.Failures, 3);
    OpenSimConnect();
    // The last wait has already run down to 0, so the first call after the link opens saves at
    // once. Success clears the failure count and brings back the normal interval.
    EXPECT_EQ(CheckSaveTime(), 1);
    EXPECT_EQ(AutosaveRing.Failures, 0);
    EXPECT_EQ(SimLink.AutosaveCountdown, 60 * 18);
    sim::SetFlightSaveRefused(true);
    EXPECT_EQ(sim::SaveFlight("X", "t", "d"), 0);
}

// One row of the ground rules. The touchdown and atGate values stand for the two one-off requests,
// Monitor.AfterLandingSave and Monitor.AfterInSave.
struct GroundCase {
    const char* name;
    int mode;
    int stage;
    int onGround;
    int touchdown;
    int atGate;
    int mission;
    int saves;
};

class AutosaveGround : public Autosave, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(AutosaveGround, SavesOnlyInTheStagesItsModeNames) {
    const GroundCase& c = GetParam();
    OpenSimConnect();
    Options.AutosaveGroundMode = c.mode;
    Monitor.OnGround = c.onGround;
    LinkInputs.ActualStage = LinkInputs.Stage = c.stage;
    Monitor.AfterLandingSave = c.touchdown;
    Monitor.AfterInSave = c.atGate;
    MissionRun.MissionActive = c.mission;
    // With a one-off request pending the countdown is set to 500, so a save proves that the
    // request does not wait for it. Otherwise the countdown is 0 and the ground mode alone
    // decides.
    SimLink.AutosaveCountdown = c.touchdown || c.atGate ? 500 : 0;
    EXPECT_EQ(CheckSaveTime(), c.saves) << c.name;
    // A save uses up both one-off requests, so one landing does not cause a second save.
    if (c.saves) {
        EXPECT_EQ(Monitor.AfterLandingSave, 0);
        EXPECT_EQ(Monitor.AfterInSave, 0);
    }
}

// Mode 0 saves on the ground just for a one-off request. Mode 1 adds taxi-out (stage 3) but not
// taxi-in (stage 5), and mode 2 includes taxi-in. Mode 4 turns the airborne save off unless a
// mission is active. The names go straight to googletest, which accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutosaveGround,
    ::testing::Values(GroundCase{"mode0_taxi_out", 0, 3, 1, 0, 0, 0, 0},
                      GroundCase{"mode0_touchdown", 0, 5, 1, 1, 0, 0, 1},
                      GroundCase{"mode0_at_gate", 0, 6, 1, 0, 1, 0, 1},
                      GroundCase{"mode0_taxi_in", 0, 5, 1, 0, 0, 0, 0},
                      GroundCase{"mode1_taxi_out", 1, 3, 1, 0, 0, 0, 1},
                      GroundCase{"mode1_taxi_in", 1, 5, 1, 0, 0, 0, 0},
                      GroundCase{"mode2_taxi_in", 2, 5, 1, 0, 0, 0, 1},
                      GroundCase{"mode3_taxi_out", 3, 3, 1, 0, 0, 0, 1},
                      GroundCase{"mode4_airborne", 4, 4, 0, 0, 0, 0, 0},
                      GroundCase{"mode4_taxi_out", 4, 3, 1, 0, 0, 0, 1},
                      GroundCase{"mode4_airborne_in_a_mission", 4, 4, 0, 0, 0, 1, 1},
                      GroundCase{"mode0_airborne", 0, 4, 0, 0, 0, 0, 1}),
    [](const ::testing::TestParamInfo<GroundCase>& i) { return std::string(i.param.name); });

// The save at the gate does not take a ring name. It is built from the airline ABC and the type
// B738, so a later flight with the same pair reuses the name.
TEST_F(Autosave, AtTheGateTheSaveIsNamedAfterTheAirlineAndType) {
    OpenSimConnect();
    OnGroundIn(6);
    Monitor.AfterInSave = 1;
    ASSERT_EQ(SaveNow(), 1);
    ASSERT_EQ(SavedNames().size(), 1u);
    EXPECT_NE(SavedNames()[0].find("Skyhollow_IN_ABC_B738.FLT"), std::string::npos);
    EXPECT_EQ(AutosaveRing.Counter, 1);
}

TEST_F(Autosave, TheDescriptionSaysWhereTheFlightStands) {
    char d[256];
    // The numbers are set in the engine state for one call of AutosaveDescription, and text is the
    // exact result.
    struct Case {
        int stage, deice, push, touchdown, atGate, phase, toc, tod, block, emergency;
        const char* text;
    };
    // Any nonzero de-icing state, negative ones included, wins over taxiing. The block part
    // compares 60 planned minutes with the flown ones: 35 leaves 25, 80 is overdue by 20, and 60
    // gives N/A. Parking, IN and Unloading carry no block part, and stage 2 falls back to its
    // number.
    const Case cases[] = {
        {3, 0, 0, 0, 0, 0, 0, 0, 35, 0, "Phase: Taxi-out. Groundspeed: 12.5, Block time remaining: 25 minutes."},
        {3, 3, 0, 0, 0, 0, 0, 0, 35, 0, "Phase: Deicing (3), Block time remaining: 25 minutes."},
        // The whole sequence counts: anti-icing spray, the ground service's
        // steps, taxiing to a remote pad.
        {3, 7, 0, 0, 0, 0, 0, 0, 35, 0, "Phase: Deicing (7), Block time remaining: 25 minutes."},
        {3, 12, 0, 0, 0, 0, 0, 0, 35, 0, "Phase: Deicing (12), Block time remaining: 25 minutes."},
        {3, -1, 0, 0, 0, 0, 0, 0, 35, 0, "Phase: Deicing (-1), Block time remaining: 25 minutes."},
        {3, 0, 2, 0, 0, 0, 0, 0, 35, 0, "Phase: Pushback (2), Block time remaining: 25 minutes."},
        {4, 0, 0, 0, 0, 1, 0, 0, 35, 0, "Phase: Climbing. Altitude: 12000, Block time remaining: 25 minutes."},
        {4, 0, 0, 0, 0, 2, 1, 1, 80, 0, "Phase: Descending. Altitude: 12000, Block time overdue by 20 minutes."},
        {4, 0, 0, 0, 0, 4, 1, 0, 60, 0, "Phase: Missed approach. Altitude: 12000, Block time N/A."},
        {5, 0, 0, 1, 0, 0, 0, 0, 35, 0, "Phase: Landing - rollout. Groundspeed: 12.5, Block time remaining: 25 minutes."},
        {5, 0, 0, 0, 0, 0, 0, 0, 35, 0, "Phase: Taxi-in. Groundspeed: 12.5, Block time remaining: 25 minutes."},
        {6, 0, 0, 0, 0, 0, 0, 0, 35, 0, "Phase: Parking."},
        {7, 0, 0, 0, 1, 0, 0, 0, 35, 0, "Phase: IN."},
        {7, 0, 0, 0, 0, 0, 0, 0, 35, 1, "Phase: Unloading.\n Emergency declared."},
        {2, 0, 0, 0, 0, 0, 0, 0, 35, 0, "Phase: 2."},
    };
    for (const Case& c : cases) {
        // The airborne rows go through this helper too, so Monitor.OnGround stays 1 for them.
        // Their altitude texts show that the stage picks the wording.
        OnGroundIn(c.stage);
        DeIcing.DeIceState = c.deice;
        LinkInputs.PushbackRunning = c.push;
        Monitor.AfterLandingSave = c.touchdown;
        Monitor.AfterInSave = c.atGate;
        LinkInputs.AirPhase = c.phase;
        Monitor.TocReported = c.toc;
        Monitor.TodReported = c.tod;
        Times.BlockMinutes = c.block;
        DeviceShell.EmergencyDeclared = c.emergency;
        AutosaveDescription(d, sizeof d);
        EXPECT_STREQ(d, c.text);
    }
    // A sequence cancelled or ended at take-off leaves no de-icing behind,
    // whatever the header's copy of the state last held.
    OnGroundIn(3);
    Monitor.AfterLandingSave = Monitor.AfterInSave = 0;
    DeviceShell.EmergencyDeclared = 0;
    Environment.DeIceState = 4;
    DeIcing.DeIceState = 0;
    AutosaveDescription(d, sizeof d);
    EXPECT_STREQ(d, "Phase: Taxi-out. Groundspeed: 12.5, Block time remaining: 25 minutes.");
}

// SimVersion 10 with P3dVersion 4 selects the Prepar3D folder under the documents folder, although
// the simulator's flight files folder was set to another one in SetUp.
TEST_F(Autosave, CleanupRemovesOnlyTheAutosavesOfTheSimulatorsFolder) {
    Sim.SimVersion = 10;
    Sim.P3dVersion = 4;
    const std::string v4 = "C:\\Users\\Pilot\\Documents\\Prepar3D v4 Files\\";
    const std::string fsx = "C:\\Users\\Pilot\\Documents\\Flight Simulator X Files\\";
    WriteText(v4 + "Autosave_Skyhollow_1.fxml", "x");
    WriteText(v4 + "Autosave_Skyhollow_2.wx", "x");
    WriteText(v4 + "My flight.fxml", "x");
    WriteText(fsx + "Autosave_Skyhollow_1.FLT", "x");
    // Files match by their autosave name whatever the extension, so the .fxml and the .wx both
    // count. The user's own flight in the same folder stays.
    EXPECT_EQ(DeleteAutosaves(), 2);
    EXPECT_TRUE(Logged("2 autosave flight files removed."));
    EXPECT_FALSE(win::FileExists((v4 + "Autosave_Skyhollow_1.fxml").c_str()));
    EXPECT_TRUE(win::FileExists((v4 + "My flight.fxml").c_str()));
    EXPECT_TRUE(win::FileExists((fsx + "Autosave_Skyhollow_1.FLT").c_str()));
    EXPECT_EQ(DeleteAutosaves(), 0);
    EXPECT_TRUE(Logged("No autosave flight files were removed."));
}

// SaveNow zeroes the countdown before each try, so it is the switched-off ring or the inhibit that
// prevents the save. Each inhibit is tested with the other one clear, since either must be enough
// alone.
TEST_F(Autosave, NothingHappensWithTheRingOffOrASaveHeldBack) {
    OpenSimConnect();
    Options.SimAutosaveFiles = 0;
    EXPECT_EQ(SaveNow(), 0);
    Options.SimAutosaveFiles = 3;
    AutosaveRing.DeviceInhibit = 1;
    EXPECT_EQ(SaveNow(), 0);
    AutosaveRing.DeviceInhibit = 0;
    AutosaveRing.MonitorInhibit = 1;
    EXPECT_EQ(SaveNow(), 0);
    EXPECT_TRUE(SavedNames().empty());
}

} // namespace
