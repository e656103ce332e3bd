// The object interpreter: creation by odds, the control object, route
// points and actions, the effects' lifetimes, explosions and bombardments.
#include "mission_env.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/units.h"
#include "engine/missions/monitoring.h"
#include "engine/missions/objects.h"
#include "engine/state/missions.h"
#include "engine/state/monitor.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "engine/world/geodesy.h"
#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "platform/win/random.h"

using missiontest::MissionEnv;

namespace {

// The expected spawn log lines spell these coordinates out as 47.000000/-122.000000, so a change
// here has to be made there too.
constexpr double BaseLat = 47.0, BaseLon = -122.0;

// Fills the mission tables by hand, calls the interpreter cycle by cycle and reads the outcome
// from the tables, the request ring and the mission log. No simulator answers in these tests: ids
// that a reply would bring are written in by Object() or by the test itself.
class InterpreterTest : public MissionEnv {
protected:
    void SetUp() override {
        MissionEnv::SetUp();
        std::memset(&Monitor, 0, sizeof Monitor);
        std::memset(&ScgiList, 0, sizeof ScgiList);
        // Calls() looks only at slots below Position, so setting it to 0 forgets the requests of
        // earlier tests without clearing the slots.
        RequestRing.Position = 0;
        win::ClearRandScript();
        // The control object is settled unless a test looks at it.
        MissionInterpreter.ControlState = 1;
        // Half a degree of latitude is about 55 km, and the aircraft is airborne, so explosions
        // and distance holds around the base do not involve it by accident.
        PlaceAircraft(BaseLat + 0.5, BaseLon, false);
    }
    // The random script and the object list are globals; left filled, they would reach into
    // whichever test runs next.
    void TearDown() override {
        win::ClearRandScript();
        std::memset(&ScgiList, 0, sizeof ScgiList);
        MissionEnv::TearDown();
    }

    // Static, so that the captureless lambdas in the table of holds can call it.
    static void PlaceAircraft(double lat, double lon, bool onGround) {
        Monitor.AircraftLatitude = lat;
        Monitor.AircraftLongitude = lon;
        Monitor.OnGround = onGround ? 1 : 0;
    }
    // A position the given metres north of the base.
    static double North(double metres) {
        double lat = 0, lon = 0;
        // Bearing 0 runs along the meridian, so the longitude that comes back is dropped and
        // callers pair the latitude with BaseLon.
        CalcDestPoint(BaseLat, BaseLon, metres, 0, &lat, &lon);
        return lat;
    }
    static void Point(const char* name, double lat, double lon, int speed = 10, int altitude = 0) {
        MissionPoint& p = MissionPoints.Entries[MissionPoints.Count++];
        std::memset(&p, 0, sizeof p);
        scpy(p.Name, sizeof p.Name, name);
        p.Lat = lat;
        p.Long = lon;
        // Speed and altitude are narrowed to 16 bits, so a test value has to stay at or below
        // 32767.
        p.Speed = static_cast<int16_t>(speed);
        p.Altitude = static_cast<int16_t>(altitude);
    }
    // Points and bracketed actions go in alike as plain text; the interpreter parses an entry when
    // an object reaches it. RouteStep counts these entries from 0, while the number in a JUMP
    // counts them from 1.
    static void Route(const char* name, const std::vector<std::string>& entries) {
        MissionRoute& r = MissionRoutes.Entries[MissionRoutes.Count++];
        std::memset(&r, 0, sizeof r);
        scpy(r.Name, sizeof r.Name, name);
        for (const std::string& e : entries) scpy(r.Entries[r.EntryCount++], RouteEntrySize, e.c_str());
    }
    // An object standing at the base; a created one has simulator id 500 + index.
    static MissionObject& Object(const char* name, const char* type, const char* route, bool created = true,
                                 int odds = 100) {
        // The index is taken before the count grows, as the made-up ids below are built on it: the
        // second object in the table gets request 2001 and simulator id 501.
        const int i = MissionObjects.Count++;
        MissionObject& o = MissionObjects.Entries[i];
        std::memset(&o, 0, sizeof o);
        scpy(o.Name, sizeof o.Name, name);
        scpy(o.Title, sizeof o.Title, "Army Truck");
        scpy(o.Type, sizeof o.Type, type);
        scpy(o.Route, sizeof o.Route, route);
        o.Lat = BaseLat;
        o.Long = BaseLon;
        o.Odds = static_cast<int16_t>(odds);
        // With created false both ids stay 0, which leaves the spawning to the interpreter.
        if (created) {
            o.SpawnRequestId = 2000 + i;
            o.SimObjectId = 500 + i;
        }
        // The reference points into the table itself, so a test can move, destroy or revive the
        // object between two runs.
        return o;
    }
    // The effect starts out unspawned, with its duration in seconds. The title is the same for
    // every effect made here, so it is a name beginning with XPLD that makes one an explosion.
    static MissionEffect& Effect(const char* name, double lat, double lon, int duration) {
        MissionEffect& e = MissionEffects.Entries[MissionEffects.Count++];
        std::memset(&e, 0, sizeof e);
        scpy(e.Name, sizeof e.Name, name);
        scpy(e.Title, sizeof e.Title, "DEZ_Smoke_White");
        e.Lat = lat;
        e.Long = lon;
        e.Duration = duration;
        return e;
    }
    // An entry of the simulator's object list.
    static AIObject& Listed(int id, double lat, double lon, bool onGround = true, const char* atcId = "") {
        AIObject& e = ScgiList.Entries[ScgiList.Count++];
        std::memset(&e, 0, sizeof e);
        e.ObjectId = id;
        e.Latitude = lat;
        e.Longitude = lon;
        e.SimOnGround = onGround ? 1 : 0;
        scpy(e.AtcId, sizeof e.AtcId, atcId);
        return e;
    }
    // One call is one interpreter cycle, and 18 cycles make a second of mission time, which is
    // where the factors of 18 in the tests come from.
    static void Run(int n = 1) {
        for (int i = 0; i < n; ++i) RunMissionObjects();
    }
    // Totals run from SetUp onwards, so a test shows that nothing was sent again by asking for the
    // same number a second time. A negative value matches requests with any value.
    static int Calls(const char* name, int value = -1) {
        int n = 0;
        for (int i = 0; i < RequestRing.Position; ++i)
            if (std::strcmp(RequestRing.Slots[i].Name, name) == 0 && (value < 0 || RequestRing.Slots[i].Value == value))
                ++n;
        return n;
    }
    // Compares whole lines, so a line that differs in a single character counts as not logged.
    int Logged(const std::string& line) const {
        int n = 0;
        for (const std::string& l : MissionLines()) n += l == line;
        return n;
    }
};

}  // namespace

// ---------------------------------------------------------------- creation

TEST_F(InterpreterTest, OddsDecideOnceWhetherAnObjectAppears) {
    struct Case {
        int odds;
        int draw;
        bool spawned;
    };
    // An object appears when the draw is below its odds: with odds of 50 a draw of 49 spawns it
    // and a draw of 50 does not. Hence 0 fails even on a draw of 0, and 100 passes even on 99.
    for (const Case c : {Case{0, 0, false}, Case{100, 99, true}, Case{50, 49, true}, Case{50, 50, false}}) {
        SCOPED_TRACE(c.odds * 1000 + c.draw);
        // Empties the tables so that TANK1 is the first object again and its request number is
        // 2000 in each case. The control state goes with them and has to be set to settled once
        // more.
        ResetMissionState();
        MissionInterpreter.ControlState = 1;
        ClearMissionLog();
        MissionObject& o = Object("TANK1", "GROUND", "", false, c.odds);
        win::ScriptRand({c.draw});
        Run();
        EXPECT_EQ(o.SpawnRequestId != 0, c.spawned);
        // An object that loses its draw is marked destroyed, and that mark is what keeps it from
        // being drawn for again.
        EXPECT_EQ(o.Destroyed, c.spawned ? 0 : 1);
        // Decided once: later draws change nothing.
        win::ScriptRand({0, 0, 0});
        // A draw of 0 would pass odds of 50, so the refused 50/50 object would show up here if it
        // were judged a second time.
        Run(3);
        EXPECT_EQ(o.SpawnRequestId != 0, c.spawned);
        if (c.spawned) {
            EXPECT_EQ(o.SpawnRequestId, 2000);
            EXPECT_EQ(Logged("Mission Object TANK1 'Army Truck' Spawned at 47.000000/-122.000000 REQID=2000"), 1);
        }
        win::ClearRandScript();
    }
}

TEST_F(InterpreterTest, OddsZeroNeverSpawnsWhateverTheDraw) {
    for (int draw = 0; draw < 100; ++draw) {
        // Each pass reuses the first slot; Object() zeroes it, so the destroyed mark of the
        // previous draw does not carry over.
        MissionObjects.Count = 0;
        MissionObject& o = Object("GHOST", "GROUND", "", false, 0);
        win::ScriptRand({draw});
        Run();
        ASSERT_EQ(o.SpawnRequestId, 0) << draw;
        ASSERT_EQ(o.Destroyed, 1);
    }
    // The ring is not reset inside the loop, so this covers all hundred draws at once.
    EXPECT_EQ(Calls("SimConnect_AICreateSimulatedObject"), 0);
}

TEST_F(InterpreterTest, SpawnedObjectsGetTheirKindHeadingAndSpeed) {
    Point("P1", North(1000), BaseLon, 240, 3000);
    Route("R1", {"P1"});
    MissionObject& jet = Object("JET", "AIR", "R1", false);
    jet.Altitude = 3000;
    MissionObject& truck = Object("TRUCK", "GROUND", "", false);
    truck.Heading = 361;  // faces the aircraft, which is north of it
    Object("CTL", "CONTROL", "", false);
    Object("CRATE", "DROP", "", false);
    Run();
    EXPECT_EQ(jet.SpawnRequestId, 2000);
    EXPECT_EQ(truck.SpawnRequestId, 2001);
    EXPECT_EQ(MissionObjects.Entries[2].SpawnRequestId, 0);  // CONTROL and DROP are never created
    EXPECT_EQ(MissionObjects.Entries[3].SpawnRequestId, 0);
    EXPECT_EQ(MissionObjects.Entries[3].Present, 1);  // the friendly list does not wait for a drop
    // The type picks the simulator call: AIR goes out as a non-ATC aircraft, GROUND as a simulated
    // object.
    EXPECT_EQ(Calls("SimConnect_AICreateNonATCAircraft", 2000), 1);
    EXPECT_EQ(Calls("SimConnect_AICreateSimulatedObject", 2001), 1);
}

// ControlState is 0 while undecided, 1 when this run drives the objects and 2 when another run
// does. The decision needs a filled object list, since only that can show whether a control object
// is already there.
TEST_F(InterpreterTest, ControlObjectDecidesWhetherThisRunDrivesTheObjects) {
    MissionInterpreter.ControlState = 0;
    MissionObject& o = Object("TANK1", "GROUND", "", false);
    Run(3);  // no object list yet: nothing happens
    EXPECT_EQ(MissionInterpreter.ControlState, 0);
    EXPECT_EQ(o.SpawnRequestId, 0);

    // Any entry will do to show that the list has arrived. This one has no control object's ATC
    // id, so the run creates its own, and the same call goes on to spawn TANK1.
    Listed(77, BaseLat, BaseLon);
    Run();
    EXPECT_EQ(MissionInterpreter.ControlState, 1);
    EXPECT_EQ(MissionSim.ControlRequestId, 1999);
    EXPECT_EQ(Calls("AICreateSimulatedObject (Spawn DEZ_CTL)"), 1);
    EXPECT_EQ(o.SpawnRequestId, 2000);
    Run(2);
    EXPECT_EQ(Calls("AICreateSimulatedObject (Spawn DEZ_CTL)"), 1);

    // Another run's control object already there: this run never acts.
    ResetMissionState();
    MissionObject& p = Object("TANK2", "GROUND", "", false);
    // The ATC id KRVCTL is how another run's control object is recognised.
    Listed(78, BaseLat, BaseLon, true, "KRVCTL");
    Run();
    EXPECT_EQ(MissionInterpreter.ControlState, 2);
    // Emptying the list takes the other control object out of sight, yet the decision stands:
    // state 2 is not reconsidered.
    ScgiList.Count = 0;
    Run(5);
    EXPECT_EQ(p.SpawnRequestId, 0);
    EXPECT_EQ(p.Destroyed, 0);
}

// With state 0 and an empty list the objects stand still, so whatever changes in this one call is
// done ahead of the control object check.
TEST_F(InterpreterTest, DropsAreJudgedAndTheWatchdogRunsBeforeTheControlObjectIsSettled) {
    MissionInterpreter.ControlState = 0;  // no object list: the objects wait
    MissionRun.TargetLat = BaseLat;
    MissionRun.TargetLon = BaseLon;
    DropList.Count = 1;
    DropEntry& d = DropList.Entries[0];
    d.ObjectId = 600;
    d.Tracked = 1;
    d.MissDistance = 50;
    d.DropOnGround = 1;
    // Kept to compare against, so the test holds whatever value the watchdog starts from; one call
    // takes off exactly one.
    const int countdown = CombatProgram.WatchdogCountdown;
    Run();
    EXPECT_EQ(d.Scored, 1);
    EXPECT_EQ(d.Hit, 1);
    EXPECT_EQ(CombatProgram.WatchdogCountdown, countdown - 1);
    EXPECT_EQ(MissionInterpreter.ControlState, 0);
}

// ---------------------------------------------------------------- points

TEST_F(InterpreterTest, GroundObjectDrivesToEachPointAndJumpSendsItAgain) {
    Point("P1", North(500), BaseLon, 12);
    Point("P2", North(900), BaseLon, 12);
    Route("R1", {"P1", "P2", "[JUMP,1]"});
    MissionObject& o = Object("TRUCK", "GROUND", "R1");
    // The first call for a created ground object both releases it from the simulator's own control
    // and sends the drive to P1. The release is not repeated for later points.
    Run();
    EXPECT_EQ(o.Present, 1);
    EXPECT_EQ(Calls("AIReleaseControl", 500), 1);
    EXPECT_EQ(Calls("SetDataOnSimObject (Drive)", 500), 1);
    // A ground object is sent one point at a time, unlike an aircraft, which gets its whole route
    // in one go.
    EXPECT_EQ(RoutePath.Count, 1);
    EXPECT_DOUBLE_EQ(RoutePath.Points[0].Lat, North(500));
    EXPECT_EQ(RoutePath.Points[0].Speed, 12);
    EXPECT_EQ(Logged("Mission Object TRUCK Driving to Point P1"), 1);

    // Not there yet (and not listed): it stays; 10 m short is not there.
    Run(3);
    EXPECT_EQ(o.RouteStep, 0);
    // 489 m leaves the truck 11 m short of P1 and it stays; at 495 m, 5 m short, it counts as
    // arrived.
    AIObject& e = Listed(500, North(489), BaseLon);
    Run();
    EXPECT_EQ(o.RouteStep, 0);
    e.Latitude = North(495);
    Run();
    EXPECT_EQ(o.RouteStep, 1);
    // Arrival only moves the step on; the drive to P2 goes out in the following call.
    Run();
    EXPECT_EQ(Calls("SetDataOnSimObject (Drive)", 500), 2);
    e.Latitude = North(900);
    Run(2);  // P2 reached, then the jump
    EXPECT_EQ(o.RouteStep, 0);
    Run();
    // Back on P1 the movement is sent again.
    EXPECT_EQ(Calls("SetDataOnSimObject (Drive)", 500), 3);
    EXPECT_EQ(Calls("AIReleaseControl", 500), 1);
}

// An aircraft first works through the actions ahead of its first point, then sends all points of
// the route together and stays on that step.
TEST_F(InterpreterTest, AirObjectRunsItsActionsThenFliesTheWholeRouteInALoop) {
    Point("P1", North(1000), BaseLon, 200, 2000);
    Point("P2", North(9000), BaseLon, 220, 3000);
    Route("R1", {"[WAIT,1]", "P1", "BOGUS", "P2", "[KILL]"});
    MissionObject& o = Object("JET", "AIR", "R1");
    // One second of WAIT takes 18 calls, so the route is sent in the 19th.
    Run(18);
    EXPECT_EQ(o.RouteStep, 1);
    Run();
    EXPECT_EQ(Calls("SetDataOnSimObject (Fly)", 500), 1);
    // Of the five entries only P1 and P2 are points. The WAIT already served and the unknown name
    // are left out with a log line each.
    EXPECT_EQ(RoutePath.Count, 2);
    EXPECT_DOUBLE_EQ(RoutePath.Points[1].Altitude, 3000);
    EXPECT_EQ(RoutePath.Points[1].Speed, 220);
    EXPECT_EQ(Logged("Mission Object JET Invalid Flight Point: '[WAIT,1]' -- skipped"), 1);
    EXPECT_EQ(Logged("Mission Object JET Invalid Flight Point: 'BOGUS' -- skipped"), 1);
    EXPECT_EQ(Logged("Mission Object JET Flying Route"), 1);
    // The waypoints wrap, and the object stays on the point with its lights off.
    Listed(500, North(1000), BaseLon, false);
    Run(20);
    // The step stays on P1, so the KILL at the end of the route is not reached and the aircraft
    // lives on.
    EXPECT_EQ(o.RouteStep, 1);
    EXPECT_EQ(o.Destroyed, 0);
    EXPECT_EQ(Calls("SetDataOnSimObject (Fly)", 500), 1);
    // One from the call that sent the route and one from each of the 20 calls after it; the 18
    // calls of waiting sent none.
    EXPECT_EQ(Calls("STROBES_OFF", 500), 21);
}

TEST_F(InterpreterTest, ControlObjectRunsActionsWithoutASimulatorObjectAndStopsAtAPoint) {
    Point("P1", North(100), BaseLon);
    Route("R1", {"[PTADJ,4]", "P1", "[PTADJ,4]"});
    MissionObject& o = Object("CTL", "CONTROL", "R1", false);
    // The first call adds 4 points and the other four stand at P1. A control object has no body to
    // arrive anywhere, so the second adjustment is not reached and the score stays 4 rather than
    // 8.
    Run(5);
    EXPECT_EQ(MissionRun.ActionPoints, 4);
    EXPECT_EQ(o.RouteStep, 1);
    EXPECT_EQ(o.Present, 0);
    EXPECT_EQ(RequestRing.Position, 0);  // nothing sent to the simulator
}

// ---------------------------------------------------------------- actions

TEST_F(InterpreterTest, WaitHoldsForItsSecondsInCycles) {
    Route("R1", {"[WAIT,30]", "[WAIT,0]"});
    MissionObject& o = Object("CTL", "CONTROL", "R1", false);
    // 30 seconds at 18 cycles are 540 calls, the first one included: after 539 the object still
    // holds and the next call releases it.
    Run(539);
    EXPECT_EQ(o.RouteStep, 0);
    Run();
    EXPECT_EQ(o.RouteStep, 1);
    // The counter goes back to 0 when the wait ends, or the next WAIT on the route would begin
    // with time already served.
    EXPECT_EQ(o.WaitCount, 0);
    EXPECT_EQ(Logged("Mission Object CTL Holding for 30 seconds"), 1);
    // WAIT 0 never ends.
    Run(2000);
    EXPECT_EQ(o.RouteStep, 1);
    EXPECT_EQ(o.WaitCount, 0);
}

TEST_F(InterpreterTest, AJumpToTheRoutesLengthHolds) {
    // Entries count from 1; a number at or above the route's length holds
    // the object on its JUMP, even where that number names the last entry.
    MissionInterpreter.ControlState = 1;
    Route("R1", {"[JUMP,3]", "[PTADJ,1]", "[PTADJ,1]"});
    MissionObject& o = Object("CTL", "CONTROL", "R1", false);
    Run(3);
    // Had the jump been taken, the object would have stood on the last entry and scored a point.
    EXPECT_EQ(o.RouteStep, 0);
    EXPECT_EQ(MissionRun.ActionPoints, 0);
}

TEST_F(InterpreterTest, JumpGoesToItsEntryOnlyWithinTheRoute) {
    struct Case {
        const char* jump;
        int step;  // where the object is after the jump's call
    };
    // Entry 1 is index 0, so the first case loops. The others all leave the object on index 2,
    // where the jump itself stands; for 3 that would be so whether it jumped to itself or held.
    for (const Case c : {Case{"[JUMP,1]", 0}, Case{"[JUMP,3]", 2}, Case{"[JUMP,0]", 2}, Case{"[JUMP,4]", 2},
                         Case{"[JUMP,-2]", 2}}) {
        SCOPED_TRACE(c.jump);
        ResetMissionState();
        MissionInterpreter.ControlState = 1;
        Route("R1", {"[PTADJ,1]", "[PTADJ,1]", c.jump});
        MissionObject& o = Object("CTL", "CONTROL", "R1", false);
        Run(3);
        EXPECT_EQ(o.RouteStep, c.step);
        EXPECT_EQ(MissionRun.ActionPoints, 2);
        if (c.step == 0) {
            // The entry jumped to acts again, in the call after the jump: the score goes from 2 to
            // 3.
            Run();
            EXPECT_EQ(o.RouteStep, 1);
            EXPECT_EQ(MissionRun.ActionPoints, 3);
        }
    }
}

TEST_F(InterpreterTest, KillDestroysTheObjectItselfAndLogs) {
    // Both objects can share the route, as their progress is kept in the object and not in the
    // route.
    Route("R1", {"[KILL]"});
    MissionObject& truck = Object("TRUCK", "GROUND", "R1");
    MissionObject& ctl = Object("CTL", "CONTROL", "R1", false);
    Run();
    EXPECT_EQ(truck.Destroyed, 1);
    EXPECT_EQ(Calls("SimConnect_AIRemoveObject(DeSpawn)", 500), 1);
    EXPECT_EQ(Logged("Mission Object TRUCK Destroyed Itself"), 1);
    // Without a simulator object it is destroyed all the same, and once.
    EXPECT_EQ(ctl.Destroyed, 1);
    Run(5);
    EXPECT_EQ(Logged("Mission Object CTL Destroyed Itself"), 1);
}

TEST_F(InterpreterTest, HoldsAdvanceWhenTheirConditionHolds) {
    // A null line leaves the log unchecked, and a null meet marks an entry with no condition to
    // fulfil, which must hold for good.
    struct Case {
        const char* entry;
        const char* line;
        void (*meet)();
    };
    const Case cases[] = {
        {"[HUC,1000]", "Mission Object A Holding Until Close (1000m)",
         [] { PlaceAircraft(North(900), BaseLon, false); }},
        {"[HUF,1200]", "Mission Object A Holding Until Far (1200m)", [] { PlaceAircraft(North(1300), BaseLon, false); }},
        {"[HUU]", "Mission Object A Holding Until Unload Complete", [] { MissionRun.UnloadDone = 1; }},
        {"[HUL]", "Mission Object A Holding Until Load Complete", [] { MissionRun.LoadDone = 1; }},
        {"[HUD]", "Mission Object A Holding Until Airdrop Done", [] { MissionRun.DropDone = 1; }},
        {"[HUOD,B]", "Mission Object A Holding Until Object B is destroyed",
         [] { MissionObjects.Entries[1].Destroyed = 1; }},
        {"[HUOC,B,200]", "Mission Object A Holding Until Object B within 200 meters",
         [] { MissionObjects.Entries[1].Lat = North(150); }},
        {"[HUOF,B,300]", "Mission Object A Holding Until Object B at least 300 meters away",
         [] { MissionObjects.Entries[1].Lat = North(350); }},
        {"[IFHIT]", "Mission Object A Holding Until Airdrop Hit Flag",
         [] {
             // IFHIT goes by the miss distance: the 900 m set up below keeps it waiting, 120 m
             // lies inside the zone and lets it go on.
             DropList.Count = 1;
             DropList.Entries[0].MissDistance = 120;
         }},
        {"[TOD,220000,060000]", "Mission Object A Holding Time of Day is NOT between 220000 and 060000",
         [] { SetStandInVar("(E:LOCAL TIME,seconds)", 23 * 3600 + 30 * 60); }},
        {"[TOD,080000,090000]", "Mission Object A Holding Time of Day is NOT between 080000 and 090000",
         [] { SetStandInVar("(E:LOCAL TIME,seconds)", 9 * 3600); }},
        {"[HUR,2]", "Mission Object A Holding For Input #2", [] { MissionInputs.Slots[1][0] = '\0'; }},
        {"[-NONE-,B,1,2]", nullptr, nullptr},
        {"[*******,1,2]", nullptr, nullptr},
        {"[FLY,3]", "Mission ERROR: Route 'R1': Action #0 can't be Parsed: '[FLY,3]'", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ResetMissionState();
        MissionInterpreter.ControlState = 1;
        ClearMissionLog();
        // 1100 m meets neither distance hold at the start: it is too far for HUC 1000 and too
        // close for HUF 1200.
        PlaceAircraft(North(1100), BaseLon, false);
        // Noon lies outside both time windows. The meeting times test their edges: 23:30 falls in
        // a window that runs over midnight, and 09:00 sharp still belongs to 080000 to 090000.
        SetStandInVar("(E:LOCAL TIME,seconds)", 12 * 3600);
        DropList.Count = 1;
        DropList.Entries[0].MissDistance = 900;  // outside the 500 m zone
        // The endless WAIT behind the hold catches the object at step 1, so the check after the
        // condition is met cannot run past it.
        Route("R1", {c.entry, "[WAIT,0]"});
        MissionObject& a = Object("A", "GROUND", "R1");
        // B has to be the second object, because the lambdas reach it as index 1. Its 250 m from A
        // satisfy neither the hold for 200 m nor the one for 300 m.
        MissionObject& b = Object("B", "GROUND", "");
        b.Lat = North(250);
        // Input #2 is slot index 1. While it holds text the prompt is still open; the pilot's
        // choice empties it, and that ends the HUR.
        scpy(MissionInputs.Slots[1], sizeof MissionInputs.Slots[1], "<READY");
        // Four calls rather than one, to show that a hold logs its line on entry and not in every
        // cycle.
        Run(4);
        EXPECT_EQ(a.RouteStep, 0);
        if (c.line) {
            EXPECT_EQ(Logged(c.line), 1);
        }
        if (!c.meet) continue;
        c.meet();
        Run();
        EXPECT_EQ(a.RouteStep, 1);
    }
}

TEST_F(InterpreterTest, HoldsOnMissingObjectsWait) {
    Route("R1", {"[HUOA,NOBODY]"});
    Route("R2", {"[XFR,NOWHERE]"});
    MissionObject& a = Object("A", "GROUND", "R1");
    MissionObject& b = Object("B", "GROUND", "R2");
    // A name that is not found counts as a condition not yet met: A goes on holding, and B keeps
    // its old route and step instead of losing its place.
    Run(3);
    EXPECT_EQ(a.RouteStep, 0);
    EXPECT_EQ(b.RouteStep, 0);
    EXPECT_STREQ(b.Route, "R2");
}

TEST_F(InterpreterTest, SetFillsOnlySlotsOneToThreeAndHurWaitsForThePilot) {
    Route("R1", {"[SET,RELEASE,2]", "[SET,TOOFAR,4]", "[SET,NONE,0]", "[HUR,2]", "[HUR,7]", "[WAIT,0]"});
    MissionObject& o = Object("CTL", "CONTROL", "R1", false);
    // The three SET entries take a call each, including the two whose slot numbers 4 and 0 fill
    // nothing. From the fourth call on the object holds at HUR,2, which is index 3.
    Run(6);
    EXPECT_STREQ(MissionInputs.Slots[0], "");
    EXPECT_STREQ(MissionInputs.Slots[1], "<RELEASE");
    EXPECT_STREQ(MissionInputs.Slots[2], "");
    EXPECT_EQ(o.RouteStep, 3);
    EXPECT_EQ(Logged("Mission Object CTL Prompting RELEASE as #2"), 1);
    MissionInputs.Slots[1][0] = '\0';  // the pilot selected it
    // The first call ends HUR,2 and the second passes HUR,7, leaving the endless WAIT at index 5.
    Run(2);
    EXPECT_EQ(o.RouteStep, 5);  // an input that cannot exist holds nothing
}

// Each call takes A one entry further. A stands ahead of B in the table, so what A does to B is
// already in force when B's turn comes in the same cycle.
TEST_F(InterpreterTest, ActionsOnOtherObjectsAndEffects) {
    Route("R1", {"[ROLE,B,12]", "[OBJDN,B]", "[OBJUP,B]", "[OBJUP,NOBODY]", "[EFFDN,SMOKE]",
                 "[EFFUP,FIRE,30]", "[EFFUP,NOFX,5]", "[XFR,R2]"});
    Route("R2", {"[PTADJ,20]", "[WAIT,0]"});
    MissionObject& a = Object("A", "CONTROL", "R1", false);
    MissionObject& b = Object("B", "GROUND", "");
    // Marks a step as begun, so that the test can see the revival clear it.
    b.StepStarted[0] = 1;
    MissionEffect& smoke = Effect("SMOKE", BaseLat, BaseLon, 100);
    // The smoke is made to look as if it were already running, which gives EFFDN a simulator
    // object to take away.
    smoke.SpawnRequestId = 9000;
    smoke.SimObjectId = 900;
    smoke.Started = 1;
    smoke.Countdown = 1000;
    MissionEffect& fire = Effect("FIRE", BaseLat, BaseLon, 10);
    // Dormant from the outset, or the interpreter would create the fire before EFFUP asks for it.
    fire.Dormant = 1;

    Run();
    EXPECT_EQ(b.Role, 12);
    EXPECT_EQ(Logged("Mission Object A Set B Role to 12"), 1);
    Run();
    EXPECT_EQ(b.Destroyed, 1);
    EXPECT_EQ(Calls("SimConnect_AIRemoveObject(DeSpawn)", 501), 1);
    Run();
    EXPECT_EQ(Logged("Mission Object A is Spawning Object B"), 1);
    // Revived, and created anew as its turn comes behind A.
    EXPECT_EQ(b.Destroyed, 0);
    // B stands at index 1 and still gets 2000, so the interpreter does not number its requests by
    // table index, unlike the ids Object() makes up.
    EXPECT_EQ(b.SpawnRequestId, 2000);
    // The old simulator id is gone at once; a new one would come only with the simulator's answer.
    EXPECT_EQ(b.SimObjectId, 0);
    EXPECT_EQ(b.Odds, 100);
    EXPECT_EQ(b.StepStarted[0], 0);
    Run();
    EXPECT_EQ(Logged("Mission Object A Undefined Object Name in OBJUP: NOBODY"), 1);
    Run();
    EXPECT_EQ(Logged("Mission Object A Shutoff Effect SMOKE"), 1);
    EXPECT_EQ(smoke.Dormant, 1);
    EXPECT_EQ(smoke.SimObjectId, 0);
    EXPECT_EQ(Calls("SimConnect_AIRemoveObject(DeSpawn)", 900), 1);
    Run();
    EXPECT_EQ(Logged("Mission Object A is Spawning Effect FIRE Duration 30"), 1);
    EXPECT_EQ(fire.Dormant, 0);
    EXPECT_EQ(fire.Duration, 30);
    Run();
    EXPECT_EQ(Logged("Mission Object A Undefined Effect Name in EFFUP: NOFX"), 1);
    Run();
    EXPECT_STREQ(a.Route, "R2");
    EXPECT_EQ(a.RouteStep, 0);
    EXPECT_EQ(Logged("Mission Object A Transferring to Route R2"), 1);
    Run();
    // The 20 points are cut to 15, while the log line below still names the 20 asked for.
    EXPECT_EQ(MissionRun.ActionPoints, 15);  // never above 15
    EXPECT_EQ(Logged("Mission Score adjusted by 20 points"), 1);
}

TEST_F(InterpreterTest, UnparsableEntryIsLoggedOnceAndHolds) {
    Route("R1", {"[WAIT,30", "[WAIT,0]"});
    MissionObject& o = Object("CTL", "CONTROL", "R1", false);
    // The closing bracket is missing, so the entry neither waits nor is skipped. Forty calls are
    // more than the two seconds a logging fault would need to repeat itself, and one line is all
    // there is.
    Run(40);
    EXPECT_EQ(o.RouteStep, 0);
    EXPECT_EQ(Logged("Mission ERROR: Route 'R1': Action #0 can't be Parsed: '[WAIT,30'"), 1);
}

// ---------------------------------------------------------------- effects

TEST_F(InterpreterTest, EffectIsCreatedFrozenAndEndsAfterItsDuration) {
    MissionEffect& e = Effect("SMOKE1", BaseLat, BaseLon, 2);
    // Creation takes two stages: this call sends the request, and the lifetime begins only once a
    // simulator id is present. A slow answer therefore does not shorten the effect.
    Run();
    EXPECT_EQ(e.SpawnRequestId, 9000);
    EXPECT_EQ(Calls("SimConnect_AICreateSimulatedObject", 9000), 1);
    EXPECT_EQ(Logged("Mission Effect 'DEZ_Smoke_White' Spawned at 47.000000/-122.000000 REQID=9000"), 1);
    Run(3);  // no answer yet: nothing more
    EXPECT_EQ(e.Started, 0);
    e.SimObjectId = 900;  // the simulator's answer
    Run();
    EXPECT_EQ(e.Started, 1);
    // Two seconds at 18 cycles. The starting call sets the countdown, and 35 more use it up, so
    // the effect ends in the 36th call counted from its start.
    EXPECT_EQ(e.Countdown, 36);
    EXPECT_EQ(Calls("F KEY_FREEZE_LATITUDE_LONGITUDE_SET", 900), 1);
    Run(34);
    EXPECT_EQ(e.Dormant, 0);
    Run();
    EXPECT_EQ(e.Dormant, 1);
    EXPECT_EQ(e.SimObjectId, 0);
    // Both ids are cleared with the end, so the dormant effect no longer refers to a simulator
    // object or an open request.
    EXPECT_EQ(e.SpawnRequestId, 0);
    EXPECT_EQ(Calls("SimConnect_AIRemoveObject(DeSpawn)", 900), 1);
    Run(40);  // dormant effects are left alone
    EXPECT_EQ(e.SpawnRequestId, 0);
}

TEST_F(InterpreterTest, ExplosionDestroysNearObjectsAfterTheirFire) {
    MissionObject& near = Object("NEAR", "GROUND", "");
    // 25 m lies within the blast and 35 m outside it.
    near.Lat = North(25);
    MissionObject& far = Object("FAR", "GROUND", "");
    far.Lat = North(35);
    Listed(700, North(10), BaseLon, true);   // scenery on the ground
    Listed(701, North(10), BaseLon, false);  // something flying over
    MissionEffect& x = Effect("XPLD1", BaseLat, BaseLon, 360);
    // With its ids filled in, the explosion counts as answered and goes off in the first call.
    x.SpawnRequestId = 9000;
    x.SimObjectId = 900;
    Run();
    // Destroyed is set at the blast, but the simulator object stays, frozen in place, until the
    // fire on it has burnt out.
    EXPECT_EQ(near.Destroyed, 1);
    EXPECT_EQ(far.Destroyed, 0);
    EXPECT_EQ(Calls("F KEY_FREEZE_LATITUDE_LONGITUDE_SET", 500), 1);
    EXPECT_EQ(Calls("F KEY_FREEZE_LATITUDE_LONGITUDE_SET", 700), 1);
    EXPECT_EQ(Calls("F KEY_FREEZE_LATITUDE_LONGITUDE_SET", 701), 0);
    // The explosion itself, a fire on NEAR and one on the listed scenery; what was flying over
    // gets none.
    ASSERT_EQ(MissionEffects.Count, 3);
    const MissionEffect& fire = MissionEffects.Entries[1];
    EXPECT_STREQ(fire.Name, "BRND0");
    EXPECT_STREQ(fire.Title, "DEZ_Exp_Gen_Fire_MD");
    EXPECT_EQ(fire.Duration, 60);
    // The link ties the fire to NEAR, so that its end removes object 500. The scenery's fire has
    // no link and burns for an hour without taking anything away.
    EXPECT_EQ(fire.LinkedObject, 500);
    EXPECT_EQ(MissionEffects.Entries[2].Duration, 3600);
    EXPECT_EQ(MissionEffects.Entries[2].LinkedObject, 0);
    EXPECT_EQ(MissionProgram.DelayedDamageCountdown, 0);  // the aircraft is airborne and far

    // Stands in for the simulator's answer. The scenery's fire gets none and so does not start.
    MissionEffects.Entries[1].SimObjectId = 901;
    Run();  // the fire starts: 60 s
    // 60 seconds are 1080 calls: the starting one, these 1078 and the one after them, in which the
    // fire ends and NEAR is removed.
    Run(60 * 18 - 2);
    EXPECT_EQ(Calls("SimConnect_AIRemoveObject(DeSpawn)", 500), 0);
    Run();
    EXPECT_EQ(Logged("Mission Object NEAR Destroyed By Explosion"), 1);
    EXPECT_EQ(Calls("SimConnect_AIRemoveObject(DeSpawn)", 500), 1);
    EXPECT_EQ(far.Destroyed, 0);
}

TEST_F(InterpreterTest, ExplosionNearTheAircraftOnTheGroundSchedulesDamage) {
    struct Case {
        double metres;
        int level;  // 0 none
    };
    Aircraft.SizeClass = 2;
    const int span = GetTypeSpan(2);
    // The metres are counted from beyond the aircraft's span. Damage falls from level 5 at 5 m to
    // level 1 at 55 m, and at 65 m there is none.
    for (const Case c : {Case{5, 5}, Case{15, 4}, Case{25, 3}, Case{35, 2}, Case{55, 1}, Case{65, 0}}) {
        SCOPED_TRACE(c.metres);
        MissionProgram.DelayedDamageCountdown = 0;
        MissionProgram.DelayedDamageLevel = 0;
        PlaceAircraft(North(c.metres + span), BaseLon, true);
        ExplosionHit(BaseLat, BaseLon);
        // The delay is 10 whatever the level.
        EXPECT_EQ(MissionProgram.DelayedDamageCountdown, c.level ? 10 : 0);
        EXPECT_EQ(MissionProgram.DelayedDamageLevel, c.level);
    }
    // Even right at the blast an airborne aircraft gets no damage scheduled.
    PlaceAircraft(BaseLat, BaseLon, false);
    MissionProgram.DelayedDamageCountdown = 0;
    ExplosionHit(BaseLat, BaseLon);
    EXPECT_EQ(MissionProgram.DelayedDamageCountdown, 0);
}

TEST_F(InterpreterTest, BombardmentFiresAtItsTargetUntilTheShooterIsGone) {
    Point("TGT", North(2000), BaseLon);
    Route("R1", {"[BOMB,TGT,100,3,4]", "[WAIT,0]"});
    MissionObject& gun = Object("GUN", "GROUND", "R1");
    win::ScriptRand({});
    Run();
    EXPECT_EQ(Logged("Mission Object GUN Shooting at TGT Radius 100 Count 3 Interval 4"), 1);
    ASSERT_EQ(MissionInterpreter.BombardmentCount, 1);
    // Bombardments move on once a second, every 18th call. The call that ran the BOMB entry was
    // the first, so 17 more bring the first shot.
    Run(17);  // the 18th call fires the first shot
    ASSERT_EQ(MissionEffects.Count, 1);
    const MissionEffect& shot = MissionEffects.Entries[0];
    EXPECT_EQ(std::string(shot.Name).rfind("XPLD", 0), 0u);
    EXPECT_STREQ(shot.Title, "DEZ_Exp_Grd_SM");
    EXPECT_EQ(shot.Duration, 360);
    // Haversine answers in nautical miles, and 1852 turns them into metres. The scatter is random,
    // so only the radius of 100 m is checked, with half a metre to spare for rounding.
    const double miss = Haversine(nullptr, shot.Lat, shot.Long, North(2000), BaseLon) * 1852.0;
    EXPECT_LE(miss, 100.5);
    EXPECT_EQ(MissionInterpreter.Bombardments[0].Count, 2);
    const int wait = MissionInterpreter.Bombardments[0].ShotCountdown;
    EXPECT_GE(wait, 3);
    EXPECT_LE(wait, 4);
    // The shooter destroyed: no more shots, logged once.
    gun.Destroyed = 1;
    // Ten seconds is longer than the 3 or 4 still to wait, so a further shot would have fallen due
    // in this time.
    Run(18 * 10);
    EXPECT_EQ(MissionEffects.Count, 1);
    EXPECT_EQ(MissionInterpreter.Bombardments[0].Ceased, 1);
    EXPECT_EQ(Logged("Mission Object GUN Ceased Shooting"), 1);
}

TEST_F(InterpreterTest, BombardmentShotsComeAtTheirIntervalsAndTheTableIsBounded) {
    Point("TGT", North(2000), BaseLon);
    Route("R1", {"[BOMB,TGT,0,2,3]", "[WAIT,0]"});
    Object("GUN", "GROUND", "R1");
    win::ScriptRand(std::vector<int>(64, 0));  // every draw 0: interval 3 s exactly
    // The first shot comes at call 18 and the second 54 calls later, at call 72. The three runs
    // that follow stop at 18, 54 and 72.
    Run(18);
    EXPECT_EQ(MissionEffects.Count, 1);
    Run(18 * 2);
    EXPECT_EQ(MissionEffects.Count, 1);
    Run(18);
    EXPECT_EQ(MissionEffects.Count, 2);
    Run(18 * 10);
    EXPECT_EQ(MissionEffects.Count, 2);  // two shots only

    // Raising the count is enough to make the table look full.
    MissionInterpreter.BombardmentCount = BombardmentMax;
    Route("R2", {"[BOMB,TGT,0,2,3]", "[WAIT,0]"});
    MissionObject& second = Object("GUN2", "GROUND", "R2");
    Run();
    EXPECT_EQ(Logged("Mission: GUN2 Too Many Bombardments Active"), 1);
    EXPECT_EQ(MissionInterpreter.BombardmentCount, BombardmentMax);
    // The refused bombardment is logged and passed over; the object does not hold on it waiting
    // for a free place.
    EXPECT_EQ(second.RouteStep, 1);
}

TEST_F(InterpreterTest, SpentExplosionsAtTheTableEndAreDropped) {
    Effect("SMOKE", BaseLat, BaseLon, 10).Dormant = 1;
    Effect("XPLD1", BaseLat, BaseLon, 10).Dormant = 1;
    Effect("XPLD2", BaseLat, BaseLon, 10).Dormant = 1;
    // Dropping works back from the end, so the entries that remain keep their index. SMOKE is
    // dormant too but is no explosion, and it stays.
    Run(18);
    EXPECT_EQ(MissionEffects.Count, 1);
    EXPECT_STREQ(MissionEffects.Entries[0].Name, "SMOKE");
}

// ---------------------------------------------------------------- lookups

TEST_F(InterpreterTest, KillAndRemoveAnswerMinusOneForUnknownIds) {
    Object("A", "GROUND", "");
    Effect("E", BaseLat, BaseLon, 10).SimObjectId = 900;
    // 0 is the id of something not yet created, so it must not be taken for a match.
    EXPECT_EQ(KillObject(0), -1);
    EXPECT_EQ(KillObject(12345), -1);
    EXPECT_EQ(RemoveEffect(0), -1);
    EXPECT_EQ(RemoveEffect(12345), -1);
    EXPECT_EQ(KillObject(500), 1);
    EXPECT_EQ(MissionObjects.Entries[0].Destroyed, 1);
    EXPECT_EQ(RemoveEffect(900), 1);
    EXPECT_EQ(MissionEffects.Entries[0].Dormant, 1);
    // The first effect already takes one place, so one fewer than the maximum fills the table. It
    // went dormant just above, yet its place is not handed out again, and the next AddEffect is
    // refused with -1.
    for (int i = 1; i < MissionEffectMax; ++i) ASSERT_EQ(AddEffect("F", "T", 0, 0, 1, 0), 1);
    EXPECT_EQ(AddEffect("F", "T", 0, 0, 1, 0), -1);
    EXPECT_EQ(MissionEffects.Count, MissionEffectMax);
}

TEST_F(InterpreterTest, FindFriendlyTakesTheNearestFriendlyWithinRange) {
    Object("FROM", "GROUND", "").Role = 11;
    MissionObject& enemy = Object("ENEMY", "GROUND", "");
    enemy.Role = 21;
    enemy.Lat = North(100);
    MissionObject& farFriend = Object("FAR", "GROUND", "");
    farFriend.Role = 10;
    farFriend.Lat = North(3000);
    MissionObject& nearFriend = Object("NEAR", "GROUND", "");
    nearFriend.Role = 19;
    nearFriend.Lat = North(2000);
    // The answer is a table index, not a simulator id. ENEMY is nearest at 100 m but its role 21
    // is not friendly, while 10 and 19 are; the asking object has a friendly role too and is not
    // its own answer.
    EXPECT_EQ(FindFriendly(500, 10000), 3);
    EXPECT_EQ(FindFriendly(500, 2500), 3);
    EXPECT_EQ(FindFriendly(500, 1000), -1);
    // An unknown starting object gives -1 as well, the same answer as nobody in range.
    EXPECT_EQ(FindFriendly(999, 10000), -1);
}

// ---------------------------------------------------------------- against the stand-in simulator

namespace {

class InterpreterWorldTest : public InterpreterTest {
protected:
    // An ASSERT that fails in here leaves only this function; the test body carries on.
    void Connect() {
        ASSERT_TRUE(StartHost());
        PlaceUser(BaseLat + 0.01, BaseLon);
        CheckSimInterface(1);
        ASSERT_EQ(SimLink.SimConnectOpen, 1);
        SubscribeAIEvents();
        PumpSimConnect();
    }
    static uint32_t WorldIdOf(uint32_t request) {
        // Finds an object by the request that created it, leaving out the user's own aircraft. 0
        // means that nothing was created for that request.
        for (uint32_t id : sim::AllObjects()) {
            const sim::ObjectInfo* o = sim::FindObject(id);
            if (o && id != sim::kUserObjectId && o->requestId == request) return id;
        }
        return 0;
    }
    // The object list refreshed, as the monitor asks for it.
    static void Scan() {
        // A frame has to follow the request before the next cycle reads the list, since arrival at
        // a point is judged by the listed position.
        SimObjectList(20000, 1);
        Frame();
    }
};

}  // namespace

TEST_F(InterpreterWorldTest, ATruckIsCreatedDrivesToItsPointAndDestroysItself) {
    Connect();
    Point("P1", North(200), BaseLon, 20);
    Route("R1", {"P1", "[KILL]"});
    MissionObject& truck = Object("TRUCK", "GROUND", "R1", false);
    MissionEffect& smoke = Effect("SMOKE", North(50), BaseLon, 600);
    smoke.Altitude = 300;
    Run();
    // The replies are taken in here, and they fill in the SimObjectId without which neither the
    // drive nor the effect's start can follow.
    PumpSimConnect();
    const uint32_t id = WorldIdOf(2000);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(truck.SimObjectId, static_cast<int>(id));
    EXPECT_EQ(sim::GetObjectVar(id, "SIM ON GROUND", 0, "bool"), 1);
    const uint32_t fx = WorldIdOf(9000);
    ASSERT_NE(fx, 0u);
    EXPECT_EQ(smoke.SimObjectId, static_cast<int>(fx));
    EXPECT_EQ(sim::GetObjectVar(fx, "PLANE ALTITUDE", 0, "feet"), 300);
    // The smoke has an altitude of its own and so hangs at 300 feet, while the truck is put on the
    // ground.
    EXPECT_EQ(sim::GetObjectVar(fx, "SIM ON GROUND", 0, "bool"), 0);

    Run();
    PumpSimConnect();
    EXPECT_EQ(Calls("AIReleaseControl", static_cast<int>(id)), 1);
    const auto points = sim::ObjectWaypoints(id);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0].latDeg, North(200), 1e-9);
    EXPECT_TRUE(points[0].flags & sim::kWaypointOnGround);

    // Each pass moves the objects, refreshes the list and runs one cycle, in that order, so the
    // interpreter judges the latest position. The limit of 120 turns a truck that does not arrive
    // into a failed check rather than an endless loop.
    for (int i = 0; i < 120 && truck.RouteStep == 0; ++i) {
        sim::AdvanceObjects(1000);
        Scan();
        Run();
    }
    EXPECT_EQ(truck.RouteStep, 1);
    // Reaching P1 only moved the step on; the KILL runs in this further call.
    Run();
    PumpSimConnect();
    EXPECT_EQ(truck.Destroyed, 1);
    EXPECT_FALSE(sim::ObjectExists(id));
}
