// The running mission: its states from the start point to the end point,
// the loading and unloading prompts, and the airdrop sequence.
#include "mission_env.h"

#include <cstring>
#include <filesystem>

#include "engine/groundops/loadmap.h"
#include "engine/missions/contracts.h"
#include "engine/missions/monitoring.h"
#include "engine/missions/objects.h"
#include "engine/simlink/getters.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "engine/simlink/module_lvar.h"

using missiontest::MissionEnv;

namespace {

constexpr double PdxLat = 45.5887, PdxLon = -122.5975;
constexpr double SeaLat = 47.449, SeaLon = -122.309;

// Tests drive the mission by hand: they write position, speed, doors and switches into the
// engine's state, set MissionRun to a starting state, and then call Cycle, which runs
// MissionMonitor once. What they check is shared global state (MissionRun, DropList, the prompt,
// the log), so SetUp has to put back whatever an earlier test changed.
class MissionRunTest : public MissionEnv {
protected:
    void SetUp() override {
        MissionEnv::SetUp();
        AddAirport("KPDX", PdxLat, PdxLon, "APX43.bgl");
        ResetExitMapping();
        MakeDir("C:\\FSX\\Skyhollow\\KORIV\\Config");
        std::memset(&Monitor, 0, sizeof Monitor);
        LinkInputs.GroundSpeed = 0;
        clock = 1000;
        SetStandInVar("(E:ABSOLUTE TIME,seconds)", clock);
        SetStandInVar("(E:LOCAL TIME,seconds)", clock);
        MissionRun.MissionActive = 1;
        // LocateStageTargetFailures expects this number in its log lines, as "Contract ID 7".
        MissionRun.MissionNumber = 7;
    }

    double clock = 0;
    // Counts cycles over the whole test and is not reset between Cycles calls, so the clock's
    // phase depends on every cycle run so far.
    int calls = 0;

    // One engine cycle; the clock moves a second every 18.
    void Cycle() {
        // The clock moves before MissionMonitor runs, so the 18th call already sees the new
        // second: 1000 through call 17, 1001 from call 18, 1002 from call 36.
        if (++calls % 18 == 0) {
            ++clock;
            SetStandInVar("(E:ABSOLUTE TIME,seconds)", clock);
            SetStandInVar("(E:LOCAL TIME,seconds)", clock);
        }
        MissionMonitor();
    }
    void Cycles(int n) {
        for (int i = 0; i < n; ++i) Cycle();
    }
    // Runs a cycle before it asks the predicate, so at least one cycle is spent even if the
    // condition already holds. Returns false once `most` cycles have passed without it.
    template <typename Pred>
    bool CyclesUntil(Pred done, int most) {
        for (int i = 0; i < most; ++i) {
            Cycle();
            if (done()) return true;
        }
        return false;
    }
    static void At(double lat, double lon, bool onGround, double speed, int agl = 0) {
        Monitor.AircraftLatitude = lat;
        Monitor.AircraftLongitude = lon;
        Monitor.OnGround = onGround ? 1 : 0;
        Monitor.AGL = agl;
        LinkInputs.GroundSpeed = speed;
        SetStandInVar("(A:PLANE LATITUDE,degrees)", lat);
        SetStandInVar("(A:PLANE LONGITUDE,degrees)", lon);
    }
    static void NoSmoking(int on) {
        LinkInputs.EngineNoSmoking = on;
        SetStandInVar("(A:CABIN NO SMOKING ALERT SWITCH,bool)", on);
    }
    // The exit as the flight monitor's sampling reads it each cycle.
    static void Door(bool open) {
        SetStandInVar("(A:EXIT OPEN:0,bool)", open ? 1 : 0);
        // Cycle calls nothing but MissionMonitor, so the new door value is read in here, at once.
        ReadExits();
    }
    static std::string Prompt() { return MissionRun.MissionPrompt; }

    // A leading $ makes a name an airport; without it the name is looked up among the mission
    // targets. This only fills in the stage: a test that needs the target's position or
    // StageTargetLand calls LocateStageTarget afterwards.
    static void Stage(const char* start, const char* dest, const char* end, int pax, int cargo) {
        scpy(ContractStage.Start, sizeof ContractStage.Start, start);
        scpy(ContractStage.Dest, sizeof ContractStage.Dest, dest);
        scpy(ContractStage.End, sizeof ContractStage.End, end);
        ContractStage.Pax = pax;
        ContractStage.Cargo = cargo;
    }
    // Takes the next free entry and raises Count. One entry with Times 3 stands for three
    // releases, not three entries.
    static MissionObject& DropObject(int times, int manual, int delay) {
        MissionObject& o = MissionObjects.Entries[MissionObjects.Count++];
        scpy(o.Name, sizeof o.Name, "CRATE");
        scpy(o.Title, sizeof o.Title, "Supply Crate");
        scpy(o.Type, sizeof o.Type, "DROP");
        o.Times = static_cast<int16_t>(times);
        o.Manual = static_cast<int16_t>(manual);
        o.Delay = static_cast<int16_t>(delay);
        o.Present = 1;  // a DROP object gets no simulator object of its own
        return o;
    }
    // A target zone around a point with the drop action.
    static void DropZone(double lat, double lon) {
        MissionTarget& t = MissionTargets.Entries[MissionTargets.Count++];
        scpy(t.Name, sizeof t.Name, "DZ");
        t.Lat = lat;
        t.Long = lon;
        t.Meters = 2000;
        scpy(t.Action, sizeof t.Action, "D");
        // No contract is loaded in the drop tests, so the last target action is set here by hand.
        // With "D" LocateStageTarget gives StageTargetLand 1, while the attack test's "A" gives 0.
        scpy(ContractState.LastTargetAction, sizeof ContractState.LastTargetAction, "D");
    }
};

}  // namespace

// The demo product folder's delivery, Portland to Seattle-Tacoma, flown
// from its acceptance to its record.
TEST_F(MissionRunTest, TheDemoDeliveryRunsFromTheLoadToItsRecord) {
    const std::filesystem::path demo = std::filesystem::path(SKH_SOURCE_DIR) / "demo/Skyhollow";
    // copy_file does not create directories, so the contract's folder has to exist first; SetUp
    // has already made the Config folder.
    MakeDir("C:\\FSX\\Skyhollow\\Contracts\\KPDX");
    std::filesystem::copy_file(demo / "Contracts/KPDX/KPDX.asl", Host("C:\\FSX\\Skyhollow\\Contracts\\KPDX\\KPDX.asl"));
    std::filesystem::copy_file(demo / "KORIV/Config/Vehicles.cfg", Host("C:\\FSX\\Skyhollow\\KORIV\\Config\\Vehicles.cfg"));
    scpy(Contract.Offered, sizeof Contract.Offered, "KPDX");
    ASSERT_EQ(GetMission(201, 1), 1);
    ASSERT_EQ(LocateStageTarget(), 1);
    EXPECT_EQ(MissionRun.StageTargetLand, 2);
    EXPECT_EQ(MissionRun.TargetRadius, 10000);
    ResetLogbookState();
    // The logbook starts empty, so the one record counted at the end must be this flight's.
    Logbook.Count = 0;
    Logbook.Loaded = 1;
    // Replaces the 7 from SetUp; the log and the closed record are both checked for 201.
    MissionRun.MissionNumber = 201;
    MissionStart();
    ASSERT_EQ(MissionRun.MissionState, MissionStarted);
    EXPECT_EQ(VehicleList.Count, 3) << "the combat add-on's vehicles were read";

    // At the start point: the doors, then the pilot's authorisation.
    At(PdxLat, PdxLon, true, 0);
    // The prompts come in a fixed order: closed doors are reported first, then movement (1.5 is
    // already too fast), and only a stopped aircraft with open doors is offered the load.
    Door(false);
    Cycle();
    EXPECT_EQ(Prompt(), "Open the Door(s)");
    Door(true);
    LinkInputs.GroundSpeed = 1.5;
    Cycle();
    EXPECT_EQ(Prompt(), "Stop the Aircraft");
    LinkInputs.GroundSpeed = 0;
    Cycle();
    EXPECT_EQ(Prompt(), "Authorize Load");
    EXPECT_EQ(MissionRun.LoadStep, 1);
    // LoadStep is 1 while the prompt waits for the pilot, 2 once authorised, and back to 0 when
    // the load is done.
    MissionRun.LoadStep = 2;  // the device's AUTHORIZE
    Cycle();
    EXPECT_EQ(MissionRun.MissionState, MissionOutbound);
    EXPECT_EQ(MissionRun.LoadDone, 1);
    EXPECT_EQ(MissionRun.LoadStep, 0);
    EXPECT_EQ(LinkInputs.Stage, -2);
    EXPECT_EQ(LinkInputs.ActualStage, -2);
    EXPECT_STREQ(CurrentFlight.Destination, "");  // set on the next call
    Cycle();
    EXPECT_STREQ(CurrentFlight.Destination, "KSEA");
    // The friendly list went out with the first state cycle, once.
    const auto fol = Host("C:\\FSX\\Skyhollow\\KORIV\\Config\\FOL.txt");
    ASSERT_TRUE(std::filesystem::exists(fol));
    // The file is deleted so that the later check can tell a second write from the first one.
    std::filesystem::remove(fol);

    // Airborne into the zone: engaged on the next state check only.
    At(SeaLat + 0.05, SeaLon, false, 140, 1500);
    // Five cycles have run so far, so these 17 carry the count to 22 and take in the clock's step
    // on the 18th.
    Cycles(17);
    EXPECT_EQ(MissionRun.MissionState, MissionEngaged);

    // Landed and stopped at the destination: the unload.
    At(SeaLat, SeaLon, true, 0);
    Door(true);
    Cycles(18);
    EXPECT_EQ(Prompt(), "Authorize Unload");
    MissionRun.LoadStep = 2;
    Cycles(18);
    EXPECT_EQ(MissionRun.MissionState, MissionInbound);
    EXPECT_EQ(MissionRun.UnloadDone, 1);
    EXPECT_EQ(MissionRun.ObjectiveMet, 1);
    EXPECT_EQ(Prompt(), "");
    // The aircraft has not moved since the unload, and the end point is this same airport, so the
    // next state check completes the mission without another flight.
    Cycles(18);
    EXPECT_EQ(MissionRun.MissionState, MissionComplete);

    // Rolling again reverts at once.
    LinkInputs.GroundSpeed = 3;
    // Going back takes a single cycle, while the forward steps above were given 18.
    Cycle();
    EXPECT_EQ(MissionRun.MissionState, MissionInbound);

    EXPECT_FALSE(std::filesystem::exists(fol));
    // The whole list is compared, so a missing, repeated or reordered transition fails the test.
    // The flight number is taken from OpenFlight because it is not fixed.
    EXPECT_EQ(MissionLines(), (std::vector<std::string>{"------------------------  TRACKING  ----------------------------",
                                                        "MISSION: Number 201 Flight " + std::to_string(OpenFlight.Logno) +
                                                            " Class 'Deliver' STARTED",
                                                        "MISSION: Transition to OUTBOUND",
                                                        "MISSION: Transition to ENGAGED",
                                                        "MISSION: Transition to INBOUND",
                                                        "MISSION: Transition to COMPLETE (ICAO=KSEA)",
                                                        "MISSION: Transition back to INBOUND"}));
    // Every line carries the mission clock.
    const std::string log = ReadText("C:\\FSX\\Skyhollow\\Contracts\\Messages.txt");
    for (const std::string& l : SplitLines(log)) {
        // Guards the index 8 below. The prefix is two digits, colon, two digits, colon, two digits
        // and a space, nine characters in all.
        ASSERT_GE(l.size(), 9u);
        EXPECT_TRUE(l[2] == ':' && l[5] == ':' && l[8] == ' ') << l;
    }

    // Stopped at the end point again, the pilot ends it: one closed record.
    LinkInputs.GroundSpeed = 0;
    // The roll above put the state back to inbound, so it needs another state check to become
    // complete before the mission is ended.
    Cycles(18);
    ASSERT_EQ(MissionRun.MissionState, MissionComplete);
    Mission_VEXU_End(0);
    ASSERT_EQ(Logbook.Count, 1);
    EXPECT_EQ(Logbook.Records[0].ContractNo, 201);
    EXPECT_EQ(Logbook.Records[0].ContractStageNo, 100);
    EXPECT_EQ(Logbook.Records[0].Payload, 800);
    EXPECT_EQ(Logbook.Records[0].ObjectivePoints, 10) << "the contract's score for the delivery";
    EXPECT_EQ(MissionRun.MissionActive, 0);
}

TEST_F(MissionRunTest, AttackStageLeavesTheZoneInboundAndComesBack) {
    MissionTarget& t = MissionTargets.Entries[MissionTargets.Count++];
    scpy(t.Name, sizeof t.Name, "RANGE");
    // Half a degree of latitude is about 55 km, so the start at KSEA lies well outside the 3000 m
    // radius.
    t.Lat = SeaLat + 0.5;
    t.Long = SeaLon;
    t.Meters = 3000;
    t.MinAGL = 500;
    scpy(t.Action, sizeof t.Action, "A");
    scpy(ContractState.LastTargetAction, sizeof ContractState.LastTargetAction, "A");
    Stage("$KSEA", "RANGE", "$KSEA", 0, 0);
    ASSERT_EQ(LocateStageTarget(), 1);
    EXPECT_EQ(MissionRun.StageTargetLand, 0);
    MissionRun.MissionState = MissionStarted;
    At(SeaLat, SeaLon, true, 0);
    // With no passengers and no cargo there is nothing to load, so one cycle on the ground at the
    // start point is enough to go outbound.
    Cycle();
    EXPECT_EQ(MissionRun.MissionState, MissionOutbound);

    // Below the zone's floor is outside it.
    At(SeaLat + 0.5, SeaLon, false, 200, 300);
    // 36 cycles hold two clock steps, so the state had its chance to change: 300 feet is under the
    // floor of 500, and 800 below is over it.
    Cycles(36);
    EXPECT_EQ(MissionRun.MissionState, MissionOutbound);
    At(SeaLat + 0.5, SeaLon, false, 200, 800);
    Cycles(18);
    EXPECT_EQ(MissionRun.MissionState, MissionEngaged);
    // Now 0.3 degrees, about 33 km, from the centre. For an attack stage, leaving the zone after
    // being engaged is what meets the objective.
    At(SeaLat + 0.2, SeaLon, false, 200, 800);
    Cycles(18);
    EXPECT_EQ(MissionRun.MissionState, MissionInbound);
    EXPECT_EQ(MissionRun.ObjectiveMet, 1);
    At(SeaLat + 0.5, SeaLon, false, 200, 800);
    Cycles(18);
    EXPECT_EQ(MissionRun.MissionState, MissionEngaged);
    EXPECT_TRUE(MissionLogged("MISSION: Transition BACK to ENGAGED"));
}

TEST_F(MissionRunTest, PendingConfirmationFreezesTheStates) {
    Stage("$KSEA", "$KPDX", "$KPDX", 0, 0);
    ASSERT_EQ(LocateStageTarget(), 1);
    MissionRun.MissionState = MissionStarted;
    // This stage has nothing to load and would go outbound in the first cycle, so 40 cycles
    // without a change can only come from the pending confirmation. Clearing it lets the very next
    // cycle through.
    MissionRun.PendingConfirm = 1;
    At(SeaLat, SeaLon, true, 0);
    Cycles(40);
    EXPECT_EQ(MissionRun.MissionState, MissionStarted);
    MissionRun.PendingConfirm = 0;
    Cycle();
    EXPECT_EQ(MissionRun.MissionState, MissionOutbound);
}

TEST_F(MissionRunTest, CombatMissionOnTheGroundWaitsForTheLoadout) {
    // Passengers and cargo are both zero, yet the mission still waits: a combat mission asks for
    // the loadout through the same LoadStep handshake as a load.
    ContractState.CombatMission = 1;
    Stage("$KSEA", "$KPDX", "$KSEA", 0, 0);
    ASSERT_EQ(LocateStageTarget(), 1);
    MissionRun.MissionState = MissionStarted;
    At(SeaLat, SeaLon, true, 0);
    Cycles(2);
    EXPECT_EQ(Prompt(), "Verify Loadout");
    MissionRun.LoadStep = 2;
    Cycle();
    EXPECT_EQ(MissionRun.MissionState, MissionOutbound);
    EXPECT_EQ(MissionRun.LoadStep, 0);
}

TEST_F(MissionRunTest, CombatHitsAreLoggedCountedAndCleared) {
    Stage("$KSEA", "$KPDX", "$KSEA", 0, 0);
    MissionRun.MissionState = MissionOutbound;
    At(SeaLat, SeaLon, false, 200, 3000);
    // The value serves twice: it is logged as the hit level and shows up as 2 in HostileHits after
    // one cycle.
    SetModuleLvar("(L:KORIV_HIT,number)", 2);
    Cycle();
    EXPECT_EQ(MissionRun.HostileHits, 2);
    EXPECT_TRUE(MissionLogged("MISSION: KORIV Reports Combat Hit Level 2"));
}

TEST_F(MissionRunTest, LocateStageTargetFailures) {
    Stage("$KSEA", "$ZZZZ", "$KSEA", 0, 0);
    // The code tells the two failures apart: -2 for an unknown airport, -1 for an unknown target.
    EXPECT_EQ(LocateStageTarget(), -2);
    Stage("$KSEA", "NOWHERE", "$KSEA", 0, 0);
    EXPECT_EQ(LocateStageTarget(), -1);
    EXPECT_TRUE(MissionLogged("MISSION: Contract ID 7 - Unable to locate airport '$ZZZZ'"));
    EXPECT_TRUE(MissionLogged("MISSION: Contract ID 7 - Unable to locate target 'NOWHERE'"));
    // Passengers alone still ask for the unload; neither means nothing to do.
    Stage("$KSEA", "$KPDX", "$KSEA", 4, 0);
    ASSERT_EQ(LocateStageTarget(), 1);
    EXPECT_EQ(MissionRun.StageTargetLand, 2);
    // The destination is the same airport as before; only the empty payload turns StageTargetLand
    // from 2 to 0.
    Stage("$KSEA", "$KPDX", "$KSEA", 0, 0);
    ASSERT_EQ(LocateStageTarget(), 1);
    EXPECT_EQ(MissionRun.StageTargetLand, 0);
}

// Three objects, each released by its own toggle of the no-smoking sign.
TEST_F(MissionRunTest, ManualDropsNeedOneToggleEach) {
    // The zone has to be in MissionTargets before LocateStageTarget looks up "DZ".
    DropZone(SeaLat + 0.3, SeaLon);
    DropObject(3, 1, 18);
    Stage("$KSEA", "DZ", "$KSEA", 0, 0);
    ASSERT_EQ(LocateStageTarget(), 1);
    ASSERT_EQ(MissionRun.StageTargetLand, 1);
    // Starts in the engaged state directly, skipping the load and the flight out.
    MissionRun.MissionState = MissionEngaged;
    At(SeaLat + 0.3, SeaLon, false, 150, 1000);
    Door(true);
    int sign = 0;
    NoSmoking(sign);
    // The sign and its reference both start at 0, so the first change to 1 counts as a toggle and
    // nothing before it does.
    MissionRun.DropSwitchRef = 0;
    for (int n = 1; n <= 3; ++n) {
        const std::string ready = "Object " + std::to_string(n) + " of 3 Ready";
        ASSERT_TRUE(CyclesUntil([&] { return Prompt() == ready; }, 60)) << Prompt();
        // Three clock seconds pass with the object ready, to show that waiting alone releases
        // nothing.
        Cycles(54);
        EXPECT_EQ(DropList.Count, n - 1) << "no release without a toggle";
        // A change in either direction releases an object: the sign goes to 1, back to 0 and to 1
        // again for the three drops.
        sign = 1 - sign;
        NoSmoking(sign);
        ASSERT_TRUE(CyclesUntil([&] { return DropList.Count == n; }, 60));
        if (n < 3) {
            const std::string next = "Drop Object " + std::to_string(n + 1) + " of 3";
            EXPECT_TRUE(CyclesUntil([&] { return Prompt() == next; }, 40)) << Prompt();
        }
    }
    // Further cycles show that no fourth object follows, and give the state time to turn inbound.
    Cycles(36);
    EXPECT_EQ(DropList.Count, 3);
    EXPECT_EQ(MissionRun.MissionState, MissionInbound);
    EXPECT_EQ(MissionRun.DropDone, 1);
}

TEST_F(MissionRunTest, TimedDropsFollowEachOtherAfterOneAuthorization) {
    DropZone(SeaLat + 0.3, SeaLon);
    // Manual is 0 here, so one authorisation covers all three objects and the no-smoking sign is
    // never touched.
    DropObject(3, 0, 18);
    Stage("$KSEA", "DZ", "$KSEA", 0, 0);
    ASSERT_EQ(LocateStageTarget(), 1);
    MissionRun.MissionState = MissionEngaged;
    At(SeaLat + 0.3, SeaLon, false, 150, 1000);
    Door(true);
    Cycles(18);
    EXPECT_EQ(Prompt(), "Authorize Drop");
    MissionRun.LoadStep = 2;
    Cycles(18);
    EXPECT_EQ(MissionRun.DropActive, 1);
    // By the end of these, 58 cycles after the authorisation, all three objects have gone.
    Cycles(40);
    EXPECT_EQ(DropList.Count, 3);
    Cycles(18);
    EXPECT_EQ(MissionRun.MissionState, MissionInbound);
}

TEST_F(MissionRunTest, DropsAreJudgedWhereTheyComeDown) {
    MissionRun.TargetLat = SeaLat;
    MissionRun.TargetLon = SeaLon;
    // A thousandth of a degree of latitude is about 111 m and 0.02 about 2.2 km, so the offsets
    // below fall clearly inside and outside a zone of 500.
    ContractReader.DefaultZone = 500;
    struct Case {
        double dLat;
        double height;   // feet above ground when last seen falling
        bool landed;     // seen on the ground, or gone from the list
        const char* note;
    } cases[] = {
        {0.001, 50, true, "Drop HIT"},
        {0.02, 50, true, "Drop MISSED"},
        {0.001, 900, false, "Drop MISSED"},  // vanished high above the zone
    };
    for (const Case& c : cases) {
        DropList.Count = 1;
        DropList.Entries[0] = DropEntry{};
        // The drop and its simulator object are matched by this id, which must be the same in both
        // lists.
        DropList.Entries[0].ObjectId = 77;
        ScgiList.Count = 1;
        AIObject& e = ScgiList.Entries[0];
        e.ObjectId = 77;
        e.Latitude = SeaLat + c.dLat;
        e.Longitude = SeaLon;
        e.AltAboveGround = c.height;
        e.SimOnGround = 0;
        // Judging takes two calls: the first sees the object falling and marks it tracked, the
        // second scores it once it is on the ground or gone.
        JudgeDrops();
        EXPECT_EQ(DropList.Entries[0].Tracked, 1);
        if (c.landed) {
            e.SimOnGround = 1;
        } else {
            // An object that vanishes is judged by its last height: from 900 feet it is noted as
            // missed although it was only 111 m off the centre.
            ScgiList.Count = 0;
        }
        JudgeDrops();
        EXPECT_EQ(DropList.Entries[0].Scored, 1);
        EXPECT_STREQ(MissionRun.MissionNote, c.note) << c.dLat << " " << c.height;
        JudgeDrops();  // judged once
    }
    // Each round rebuilds the list, so it now holds only the third case. That drop was noted as
    // MISSED but still counts here, because its distance lies within the zone.
    EXPECT_EQ(DropHits(), 1) << "hits are counted by the measured distance";
}
