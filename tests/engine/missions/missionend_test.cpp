// A mission's start and end, its score and record, the combat program and
// the files shared with it.
#include "mission_env.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/missions/contracts.h"
#include "engine/missions/monitoring.h"
#include "engine/missions/objects.h"
#include "engine/missions/programs.h"
#include "engine/simlink/linkrecords.h"
#include "engine/simlink/module_lvar.h"
#include "engine/state/simlink.h"
#include "platform/sim/host.h"
#include "platform/sim/simconnect.h"
#include "engine/state/career.h"
#include "engine/state/flightrecord.h"
#include "engine/state/folders.h"
#include "engine/state/profile.h"
#include "engine/state/device.h"
#include "engine/state/airports.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "platform/win/process.h"

using missiontest::MissionEnv;

namespace {

class MissionEndTest : public MissionEnv {
protected:
    void SetUp() override {
        MissionEnv::SetUp();
        ResetLogbookState();
        Logbook.Count = 0;
        // Marked as loaded with no records, so a test's first record lands at index 0 and
        // Records() counts just what that test wrote.
        Logbook.Loaded = 1;
        MakeDir("C:\\FSX\\Skyhollow\\KORIV\\Config");
        MakeDir("C:\\FSX\\Skyhollow\\bin");
        // The variable belongs to the whole test process, not to this fixture, so TearDown has to
        // unset it again.
        setenv("SKH_PROCESS_ROOT", Host("C:\\FSX").c_str(), 1);
        MissionRun.MissionActive = 1;
        MissionRun.MissionNumber = 12;
        // The base of the point sums below: with 3 action points an ordinary met objective gives
        // 10 + 3 = 13.
        Contract.Score = 10;
        scpy(ContractState.LastTargetAction, sizeof ContractState.LastTargetAction, "U");
        scpy(CurrentAirport.Icao, sizeof CurrentAirport.Icao, "KSEA");
    }
    void TearDown() override {
        for (const char* exe : {"KORIVX.exe", "KORIV.exe"})
            for (int pid : win::FindProcesses(exe)) win::TerminateProcessId(pid, 9);
        unsetenv("SKH_PROCESS_ROOT");
        MissionEnv::TearDown();
    }

    // The stand-in combat program under the product's bin folder.
    std::string InstallStandIn(const char* exe) {
        const std::string target = Host(std::string("C:\\FSX\\Skyhollow\\bin\\") + exe);
        std::filesystem::copy_file(SKH_KORIVX_STANDIN, target, std::filesystem::copy_options::overwrite_existing);
        return target;
    }
    // Polls up to 100 times with 20 ms between, about two seconds, because a process appears and
    // disappears some time after the call that caused it. Pass false to wait for the end. A result
    // other than 1 from IsProcessRunning counts as not running.
    static bool WaitFor(const char* exe, bool running) {
        for (int i = 0; i < 100; ++i) {
            if ((IsProcessRunning(exe) == 1) == running) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    static int Records() { return Logbook.Count; }
};

}  // namespace

// Traces one set of points through the end: score 10 plus 3 action points gives the record's 13,
// and the 2 combat points, stored apart as TargetsDamaged, bring the logged bonus to 15. The
// copied stage cargo of 800 becomes the payload.
TEST_F(MissionEndTest, NormalEndWritesOneClosedRecordWithItsPoints) {
    MissionRun.MissionState = MissionComplete;
    MissionRun.ObjectiveMet = 1;
    MissionRun.ActionPoints = 3;
    MissionRun.CombatPoints = 2;
    MissionRun.StageCargoCopy = 800;
    Mission_VEXU_End(0);
    ASSERT_EQ(Records(), 1);
    const FlightRecord& r = Logbook.Records[0];
    EXPECT_EQ(r.ContractStageNo, 100);
    EXPECT_EQ(r.ContractNo, 12);
    EXPECT_EQ(r.ObjectivePoints, 13);
    EXPECT_EQ(r.TargetsDamaged, 2);
    EXPECT_EQ(r.Payload, 800);
    EXPECT_TRUE(MissionLogged("MISSION: Number 12 Class 'Deliver' ENDED."));
    EXPECT_TRUE(MissionLogged("MISSION: Final Computed Bonus: 15"));
    // The notice has no title: shown at once, not queued.
    EXPECT_STREQ(PopupMessage.line1, "");
    EXPECT_STREQ(PopupMessage.line2, "Flight Update Transmitted");
    EXPECT_EQ(PopupMessage.delay, 0);
    // The end also clears the run state, so a second mission has to set these fields again before
    // it can be ended.
    EXPECT_EQ(MissionRun.MissionActive, 0);
    EXPECT_EQ(MissionRun.MissionState, MissionNone);
}

// Mode 1 is a crash and mode 2 an abort. Both leave the logbook empty although the objective is
// met, and both go to page 10 and log one line with the target action and the flight number.
TEST_F(MissionEndTest, CrashedAndAbortedMissionsWriteNoRecord) {
    for (int mode : {1, 2}) {
        MissionRun.MissionActive = 1;
        MissionRun.MissionNumber = 12;
        scpy(ContractState.LastTargetAction, sizeof ContractState.LastTargetAction, "U");
        MissionRun.ObjectiveMet = 1;
        // Taken before the call, so the expected line names the flight that was open when the
        // mission ended.
        const std::string flight = std::to_string(OpenFlight.Logno);
        Mission_VEXU_End(mode);
        EXPECT_EQ(Records(), 0) << mode;
        EXPECT_EQ(Pages.PageId, 10);
        EXPECT_TRUE(MissionLogged("MISSION: Number 12 Type U FLT " + flight + (mode == 1 ? " CRASHED" : " ABORTED")));
    }
}

// One row for each rule that changes the sum. Three of four drops in the zone earn 10 * 3 / 4 =
// 7.5, recorded as 8, plus 3 action points. A missed objective or a destroyed friendly loses the
// 10 but keeps the 3. A timed mission that falls short loses the action points as well: 599
// seconds is below 10 * 60 = 600 and gives 0, while exactly 600 gives the full 13.
TEST_F(MissionEndTest, ObjectivePointsFollowTheRules) {
    struct Case {
        const char* what;
        const char* action;
        int dropped, hits, friendlyKills, timedMode, timedLimit, engagedSeconds;
        int objectiveMet;
        int want;   // ObjectivePoints of the record (objectives + 3 action points)
    } cases[] = {
        {"objective missed keeps the action points", "U", 0, 0, 0, 0, 0, 0, 0, 3},
        {"airdrop 3 of 4 in the zone", "D", 4, 3, 0, 0, 0, 0, 1, 8 + 3},
        {"a friendly destroyed", "U", 0, 0, 1, 0, 0, 0, 1, 3},
        {"9:59 engaged of a 10-minute minimum", "U", 0, 0, 0, 1, 10, 599, 1, 0},
        {"10 minutes engaged", "U", 0, 0, 0, 1, 10, 600, 1, 13},
    };
    for (const Case& c : cases) {
        // The logbook is emptied for every case because the checks read Records[0]; without this
        // the second case would find two records.
        ResetLogbookState();
        Logbook.Count = 0;
        Logbook.Loaded = 1;
        MissionRun.MissionActive = 1;
        MissionRun.MissionNumber = 12;
        Contract.Score = 10;
        MissionRun.ActionPoints = 3;
        MissionRun.ObjectiveMet = c.objectiveMet;
        MissionRun.FriendlyKillCount = c.friendlyKills;
        scpy(ContractState.LastTargetAction, sizeof ContractState.LastTargetAction, c.action);
        ContractState.TimedMode = c.timedMode;
        ContractState.TimedLimit = c.timedLimit;
        ContractState.EngagedSeconds = c.engagedSeconds;
        // The zone limit that decides a hit: the drops at 100 below fall inside 500, those at 900
        // outside.
        ContractReader.DefaultZone = 500;
        // Set in every case, also to 0, so the four drops of the airdrop row do not reach the rows
        // after it.
        DropList.Count = c.dropped;
        for (int i = 0; i < c.dropped; ++i) {
            DropList.Entries[i] = DropEntry{};
            DropList.Entries[i].MissDistance = i < c.hits ? 100 : 900;
        }
        Mission_VEXU_End(0);
        ASSERT_EQ(Records(), 1) << c.what;
        EXPECT_EQ(Logbook.Records[0].ObjectivePoints, c.want) << c.what;
        // The expected text has the numbers 3 and 4 written in, so another airdrop row with
        // different counts needs its own text here.
        if (c.dropped) {
            EXPECT_TRUE(MissionLogged("MISSION: Airdrop hit 3 out of 4 dropped"));
        }
    }
}

TEST_F(MissionEndTest, StartRunsTheFlightAndLogsTheHeader) {
    // The simulator's absolute time is the source of the mission's start time, so the same 5000
    // must come back in MissionStartTime.
    SetStandInVar("(E:ABSOLUTE TIME,seconds)", 5000);
    MissionStart();
    EXPECT_EQ(MissionRun.MissionState, MissionStarted);
    EXPECT_EQ(MissionRun.MissionActive, 1);
    EXPECT_EQ(MissionRun.MissionStartTime, 5000);
    EXPECT_NE(Monitor.OutText[0], 0) << "the mission flies as a flight out of the gate";
    EXPECT_TRUE(MissionLogged("------------------------  TRACKING  ----------------------------"));
    EXPECT_TRUE(MissionLogged("MISSION: Number 12 Flight " + std::to_string(OpenFlight.Logno) +
                              " Class 'Deliver' STARTED"));
}

// Msid holds contract, sub number and stage in that order. A first entry of -1 means no contract
// is running: the call then returns 0 and sets the sub number to 0, replacing the -1 it held.
TEST_F(MissionEndTest, TheRunningContractIsTheProfilesFirstMissionId) {
    int sub = -1, stage = -1;
    Profile.Msid[0] = -1;
    EXPECT_EQ(RunningContract(&sub, &stage), 0);
    EXPECT_EQ(sub, 0);
    Profile.Msid[0] = 12;
    Profile.Msid[1] = 3;
    Profile.Msid[2] = 2;
    EXPECT_EQ(RunningContract(&sub, &stage), 12);
    EXPECT_EQ(sub, 3);
    EXPECT_EQ(stage, 2);
}

// Sets fields on both sides of the rule to non-zero values, so a reset that clears too much fails
// as surely as one that clears too little. Start time, note and drop switch reference stay; the
// drop number and the mission's flags go.
TEST_F(MissionEndTest, ResetKeepsOnlyWhatOutlivesTheMission) {
    MissionRun.MissionStartTime = 77;
    scpy(MissionRun.MissionNote, sizeof MissionRun.MissionNote, "Drop HIT");
    MissionRun.DropSwitchRef = 1;
    MissionRun.DropNumber = 3;
    MissionRun.LoadDone = 1;
    MissionRun.FriendlyListWritten = 1;
    MissionLogInfo.FileStarted = 1;
    Profile.Msid[0] = 12;
    ResetMission();
    EXPECT_EQ(MissionRun.MissionStartTime, 77);
    EXPECT_STREQ(MissionRun.MissionNote, "Drop HIT");
    EXPECT_EQ(MissionRun.DropSwitchRef, 1);
    EXPECT_EQ(MissionRun.DropNumber, 0);
    EXPECT_EQ(MissionRun.LoadDone, 0);
    EXPECT_EQ(MissionRun.FriendlyListWritten, 0);
    EXPECT_EQ(MissionRun.MissionActive, 0);
    // With this flag at 0 the next mission's first log line starts the file anew instead of adding
    // to the old one.
    EXPECT_EQ(MissionLogInfo.FileStarted, 0);
    // Back to -1, the value RunningContract takes as no contract.
    EXPECT_EQ(Profile.Msid[0], -1);
}

// Each object after the first breaks one condition: SAM has a role outside the friendly ones,
// TRUCK is destroyed and WAITING has no simulator object yet (id 0). Just CONVOY remains, written
// as its object id and title, not its mission name.
TEST_F(MissionEndTest, FriendlyListNamesLiveFriendlyObjectsWithASimObject) {
    struct Obj {
        const char* name;
        int role, simId, destroyed;
    } objs[] = {{"CONVOY", 11, 501, 0}, {"SAM", 25, 502, 0}, {"TRUCK", 12, 503, 1}, {"WAITING", 13, 0, 0}};
    for (const Obj& o : objs) {
        MissionObject& m = MissionObjects.Entries[MissionObjects.Count++];
        scpy(m.Name, sizeof m.Name, o.name);
        scpy(m.Title, sizeof m.Title, "Jeep");
        m.Role = static_cast<int16_t>(o.role);
        m.SimObjectId = o.simId;
        m.Destroyed = static_cast<int16_t>(o.destroyed);
    }
    ASSERT_EQ(WriteFriendlyList(), 1);
    EXPECT_EQ(ReadText("C:\\FSX\\Skyhollow\\KORIV\\Config\\FOL.txt"), "501,Jeep\n");
    // Without the Config folder the list cannot be written, and the call reports -1.
    std::filesystem::remove_all(Host("C:\\FSX\\Skyhollow\\KORIV"));
    EXPECT_EQ(WriteFriendlyList(), -1);
}

// Covers the odd lines of the file. The line opening with a semicolon is a comment, and SHORT has
// too few fields, so two entries remain. Name, title and weapon lose their outer blanks while the
// description keeps them. In the first entry the field with x;y ends the weapons, so SA-7 is not
// taken; in the second the empty field does the same before 125mm.
TEST_F(MissionEndTest, VehiclesListEndsItsWeaponsAtASemicolonField) {
    WriteText("C:\\FSX\\Skyhollow\\KORIV\\Config\\Vehicles.cfg",
              "; name, title, type, a, b, c, description, weapons\n"
              " ZSU , ZSU-23-4 Shilka , GROUND ,1,2,3, Anti-aircraft gun ,ZSU-23, x;y ,SA-7\n"
              "T72,T-72,GROUND,1,2,3,Tank,,125mm\n"
              "SHORT,Only,Three\n");
    ASSERT_EQ(ReadVehicles(), 1);
    ASSERT_EQ(VehicleList.Count, 2);
    const VehicleEntry& v = VehicleList.Entries[0];
    EXPECT_STREQ(v.Name, "ZSU");
    EXPECT_STREQ(v.Title, "ZSU-23-4 Shilka");
    EXPECT_STREQ(v.Description, " Anti-aircraft gun ");
    EXPECT_STREQ(v.Weapons[0], "ZSU-23");
    EXPECT_STREQ(v.Weapons[1], "");
    EXPECT_STREQ(VehicleWeapon(FindVehicleTitle("ZSU-23-4 Shilka")), "ZSU-23");
    EXPECT_STREQ(VehicleWeapon(FindVehicleTitle("T-72")), "") << "an empty field ends the list";
    std::filesystem::remove(Host("C:\\FSX\\Skyhollow\\KORIV\\Config\\Vehicles.cfg"));
    EXPECT_EQ(ReadVehicles(), -1);
    EXPECT_EQ(VehicleList.Count, 2) << "a missing file leaves the list as it was";
}

TEST_F(MissionEndTest, CombatProgramStartsOnceAndOnlyOurProcessIsEnded) {
    InstallStandIn("KORIVX.exe");
    ASSERT_EQ(StartCombatAI(), 1);
    EXPECT_EQ(CombatProgram.StartedByUs, 1);
    ASSERT_TRUE(WaitFor("KORIVX.exe", true));
    // A second start while the program runs returns 0, the same value as a failed start, so a
    // caller cannot tell the two apart by the result.
    EXPECT_EQ(StartCombatAI(), 0) << "it runs already";
    EXPECT_EQ(CountLogged("KORIVX.exe Process '"), 1);

    // Another KORIVX.exe that this program did not start survives the end.
    const std::string other = Host("C:\\FSX\\Skyhollow\\KORIV\\KORIVX.exe");
    // Same file name, different folder: a search by name finds both processes, so the end has to
    // go by the process it started itself.
    std::filesystem::copy_file(SKH_KORIVX_STANDIN, other);
    int otherPid = 0;
    // ShellOpen follows the Windows shell convention, where a result above 32 means success and
    // lower values are error codes.
    ASSERT_GT(win::ShellOpen("C:\\FSX\\Skyhollow\\KORIV\\KORIVX.exe", "C:\\FSX\\Skyhollow\\KORIV", &otherPid), 32);
    Mission_VEXU_End(2);
    EXPECT_TRUE(Logged("MISSION: KORIVX Process Terminated"));
    EXPECT_EQ(win::ProcessAlive(otherPid), 1);
    // Exactly one is left, which together with the live otherPid shows that the ended one was
    // ours.
    EXPECT_EQ(win::FindProcesses("KORIVX.exe").size(), 1u);
    win::TerminateProcessId(otherPid, 9);
}

TEST_F(MissionEndTest, CombatProgramStartFailureIsLoggedWithTheShellText) {
    ASSERT_EQ(StartCombatAI(), 0);
    EXPECT_EQ(CombatProgram.StartedByUs, 0);
    const std::vector<std::string> lines = MissionLines();
    // Must stop the test when it fails, since the next lines read lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("MISSION: KORIVX process start '"), std::string::npos);
    EXPECT_NE(lines[0].find("failed with error FNF returned"), std::string::npos);
}

TEST_F(MissionEndTest, NoStartWhileTheAddOnItselfRuns) {
    InstallStandIn("KORIV.exe");
    int pid = 0;
    ASSERT_GT(win::ShellOpen("C:\\FSX\\Skyhollow\\bin\\KORIV.exe", "C:\\FSX\\Skyhollow\\bin", &pid), 32);
    ASSERT_TRUE(WaitFor("KORIV.exe", true));
    // Installed so that the refusal can come just from the running KORIV.exe and not from a
    // missing program file.
    InstallStandIn("KORIVX.exe");
    EXPECT_EQ(StartCombatAI(), 0);
    EXPECT_EQ(IsProcessRunning("KORIVX.exe"), 0);
    win::TerminateProcessId(pid, 9);
}

// The countdown is 1080 calls, so 1079 calls change nothing and the next one makes a check. The
// first two checks each try a restart, which fails because no program is installed; the third
// raises StartAttempts to 3, stops the watchdog and queues the message for the pilot.
TEST_F(MissionEndTest, WatchdogChecksEveryMinuteAndGivesUpAfterTwoRestarts) {
    ContractState.NeedsCombatProgram = 1;
    SetModuleLvar("(L:KORIV_UP,bool)", 0);
    CombatProgram.WatchdogCountdown = 1080;
    for (int minute = 1; minute <= 3; ++minute) {
        for (int i = 0; i < 1079; ++i) CombatWatchdog();
        EXPECT_EQ(CombatProgram.StartAttempts, minute - 1) << minute;
        CombatWatchdog();
        EXPECT_EQ(CombatProgram.StartAttempts, minute) << minute;
    }
    EXPECT_EQ(CountLogged("MISSION: KORIVX process start"), 0) << "program log";
    // Both failures produce the same text, and the mission log drops a line equal to the one
    // before it.
    EXPECT_EQ(MissionLines().size(), 1u) << "two failed restarts, the repeat written once";
    EXPECT_EQ(CombatProgram.WatchdogStopped, 1);
    EXPECT_EQ(DelayedReply.pending, 1);
    EXPECT_STREQ(DelayedReply.line1, "COMBAT ENVIRONMENT INOP SEE LOG FOR DETAILS");
    EXPECT_STREQ(DelayedReply.line2, "START KORIVX MANUALLY OR PROCEED WITHOUT");
    EXPECT_EQ(DelayedReply.delay, 1);
    // 3000 calls cover more than two further periods of 1080, so a watchdog still counting would
    // have raised StartAttempts.
    for (int i = 0; i < 3000; ++i) CombatWatchdog();
    EXPECT_EQ(CombatProgram.StartAttempts, 3) << "no more checks this run";
}

// The started stand-in answers (KORIV_UP 1, as the add-on sets it): the
// watchdog leaves it alone.
TEST_F(MissionEndTest, WatchdogLeavesARunningCombatProgramAlone) {
    InstallStandIn("KORIVX.exe");
    ContractState.CombatMission = 1;
    ASSERT_EQ(StartCombatAI(), 1);
    ASSERT_TRUE(WaitFor("KORIVX.exe", true));
    SetModuleLvar("(L:KORIV_UP,bool)", 1);
    // 3240 calls, as many as the three checks of the previous test needed.
    for (int i = 0; i < 3 * 1080; ++i) CombatWatchdog();
    EXPECT_EQ(CombatProgram.StartAttempts, 0);
    EXPECT_EQ(CombatProgram.WatchdogStopped, 0);
    EXPECT_EQ(win::FindProcesses("KORIVX.exe").size(), 1u);
    KillProcess("KORIVX.exe");
    EXPECT_TRUE(WaitFor("KORIVX.exe", false));
}

// Ending the program we started also writes KORIV_UP 0 through the module
// link: the ended program runs no clean-up of its own.
TEST_F(MissionEndTest, KillingTheCombatProgramClearsItsUpWord) {
    sim::HostOptions o;
    o.listen = false;
    ASSERT_TRUE(sim::StartHost(o));
    ASSERT_EQ(sim::Open(&SimLink.Handle, "VEXU"), sim::kOk);
    // Creates the output area the engine writes its module commands to. This has to happen before
    // the spy asks for its data.
    sim::MapClientDataNameToID(SimLink.Handle, ModuleOutputArea, ModuleOutputId);
    sim::AddToClientDataDefinition(SimLink.Handle, ModuleOutputDefinition, 0, ModuleCommandSize);
    ASSERT_EQ(sim::CreateClientData(SimLink.Handle, ModuleOutputId, ModuleCommandSize, 0), sim::kOk);
    sim::Handle spy = nullptr;
    ASSERT_EQ(sim::Open(&spy, "SPY"), sim::kOk);
    // The spy is a second client on the same named area, under an id of its own. With the OnSet
    // period it is sent the area's content whenever someone writes it, so each command can be
    // counted.
    sim::MapClientDataNameToID(spy, ModuleOutputArea, 9001);
    sim::AddToClientDataDefinition(spy, 1, 0, ModuleCommandSize);
    sim::RequestClientData(spy, 9001, 1, 1, sim::ClientDataPeriod::OnSet);
    std::vector<ModuleCommand> sent;
    // Handles the messages waiting for the spy and adds each decoded command to sent. Other
    // message kinds are skipped, and the header is taken off the size so the decoder sees the
    // payload length alone. The callback captures nothing and reaches the vector through ctx.
    auto drain = [&] {
        sim::CallDispatch(
            spy,
            [](const sim::Recv* msg, uint32_t size, void* ctx) {
                if (msg->kind != sim::RecvKind::ClientData) return;
                auto* d = static_cast<const sim::RecvClientData*>(msg);
                ModuleCommand c;
                if (DecodeModuleCommand(d->data, size - sim::kSimObjectDataHeader, &c))
                    static_cast<std::vector<ModuleCommand>*>(ctx)->push_back(c);
            },
            &sent);
    };
    // Takes what opening and subscribing queued. Sent is not cleared afterwards, so a command
    // arriving this early would fail the emptiness check below.
    drain();

    KillProcess("KORIVX.exe");   // nothing started: nothing written
    drain();
    EXPECT_TRUE(sent.empty());

    InstallStandIn("KORIVX.exe");
    ASSERT_EQ(StartCombatAI(), 1);
    ASSERT_TRUE(WaitFor("KORIVX.exe", true));
    KillProcess("KORIVX.exe");
    EXPECT_TRUE(WaitFor("KORIVX.exe", false));
    drain();
    ASSERT_EQ(sent.size(), 1u);
    // Either set command will do; what matters is that one command went out, with this name and
    // the value 0.
    EXPECT_TRUE(sent[0].Command == MC_REGISTER_SET_LVAR || sent[0].Command == MC_SET_LVAR) << sent[0].Command;
    EXPECT_STREQ(sent[0].Text, "KORIV_UP,bool");
    EXPECT_EQ(sent[0].Value, 0.0);

    sim::Close(spy);
    sim::Close(SimLink.Handle);
    // SimLink is global, so the closed handle must not stay in it for a later test.
    SimLink.Handle = nullptr;
    sim::StopHost();
}
