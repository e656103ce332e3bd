// The engine's own pushback against the stand-in simulator: its key events
// reach the simulator through the module, whose tug moves the aircraft
// back, turns it and stops it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/world/geodesy.h"
#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "ramp_env.h"
#include "simhost/runner.h"
#include "simhost/scenario.h"

namespace {

class PushbackSimTest : public RampEnv {
protected:
    // The world's values the pushback reads, as the link would deliver them.
    static void CopyWorld() {
        static const struct {
            const char* name;
            const char* unit;
        } vars[] = {{"PLANE LATITUDE", "degrees"},
                    {"PLANE LONGITUDE", "degrees"},
                    {"PLANE HEADING DEGREES MAGNETIC", "degrees"},
                    {"BRAKE PARKING POSITION", "bool"},
                    {"GROUND VELOCITY", "knots"}};
        for (const auto& v : vars) {
            bool found = false;
            const double x = sim::GetVar('A', v.name, 0, v.unit, &found);
            // A variable the world does not know leaves the engine's earlier value in place
            // instead of overwriting it with a zero.
            if (!found) continue;
            SetSim((std::string("(A:") + v.name + "," + v.unit + ")").c_str(), x);
        }
        // Ground speed has its own field in LinkInputs besides the A: value, so both are refreshed
        // in the same frame.
        LinkInputs.GroundSpeed = sim::GetVar('A', "GROUND VELOCITY", 0, "knots");
    }
    // Hands the key events the module was asked for on to the simulator.
    void ForwardKeys() {
        module.Pump();
        // The index lives on between calls, so a command is handed on once. Clearing
        // module.commands during a run would leave it pointing past new entries, and their keys
        // would be lost.
        for (; forwarded_ < module.commands.size(); ++forwarded_) {
            const ModuleCommand& c = module.commands[forwarded_];
            if (c.Command == MC_KEY_EVENT)
                sim::SendKeyEvent(static_cast<uint32_t>(c.Index), static_cast<uint32_t>(c.Value));
        }
    }
    size_t forwarded_ = 0;
};

TEST_F(PushbackSimTest, TheTugPushesTurnsAndStopsOnTheEnginesKeys) {
    simhost::Scenario sc;
    simhost::ScenarioError err;
    ASSERT_TRUE(simhost::ParseScenario("start 2024-06-03 14:20:00\n"
                                       "place KSEA 47.4436N 122.3016W 270 elev 433\n"
                                       "wait 20m\nend\n",
                                       "push.scn", &sc, &err))
        << err.Text();
    ASSERT_TRUE(StartHost());
    simhost::Runner run;
    run.out = nullptr;
    simhost::BeginRun(&run, sc, simhost::ModelParams{});
    // Same order as in RampEnv::Connect(), but without PlaceUser(), because the scenario has
    // already placed the aircraft.
    ASSERT_TRUE(module.Open());
    CheckSimInterface(1);
    module.Pump();
    PumpSimConnect();

    LinkInputs.ActualStage = 2;
    Options.PushbackAngleDiff = 2;
    Push.PushDistance = 25;
    Push.PushDistanceInMetres = 1;
    Push.PushAngle = 90;
    Push.PushDirection = 0;
    LinkInputs.PushbackRunning = 1;
    bool released = false, reset = false;
    double startLat = 0, startLon = 0;
    int frames = 0;
    // At most 5400 frames of 0.055 s, about 297 s, well inside the scenario's 20 minute wait, so
    // the script does not end first.
    for (; frames < 18 * 60 * 5 && LinkInputs.PushbackRunning != 0; ++frames) {
        // The order matters: the world moves, its messages are delivered, the engine's copies are
        // refreshed, and only then does Pushback() decide. Keys sent at the end of a frame take
        // effect in the next one.
        ASSERT_EQ(simhost::RunFrame(&run, 0.055), 1) << run.error.Text();
        sim::HostFrame(55);
        PumpSimConnect();
        CopyWorld();
        if (frames == 0) {
            startLat = sim::GetVar('A', "PLANE LATITUDE", 0, "degrees");
            startLon = sim::GetVar('A', "PLANE LONGITUDE", 0, "degrees");
        }
        // The captain releases the brake for the push and sets it once stopped.
        if (!released && LinkInputs.PushbackRunning == 2) {
            // The same event releases the brake here and sets it at state 6. It is a toggle, so
            // the two flags make sure it is sent once for each; a repeat would undo it.
            sim::SendKeyEvent(sim::KeyEventId("PARKING_BRAKES"), 0);
            released = true;
        }
        if (!reset && LinkInputs.PushbackRunning == 6) {
            sim::SendKeyEvent(sim::KeyEventId("PARKING_BRAKES"), 0);
            reset = true;
        }
        Pushback();
        ForwardKeys();
    }
    simhost::EndRun(&run);
    EXPECT_EQ(LinkInputs.PushbackRunning, 0) << "after " << frames << " frames";
    double course = 0;
    // The distance comes back in nautical miles, hence the factor 1852. It must exceed the 25 m of
    // the straight part.
    const double metres = Haversine(&course, startLat, startLon, sim::GetVar('A', "PLANE LATITUDE", 0, "degrees"),
                                    sim::GetVar('A', "PLANE LONGITUDE", 0, "degrees")) *
                          1852.0;
    EXPECT_GT(metres, 25.0);
    const double heading = sim::GetVar('A', "PLANE HEADING DEGREES MAGNETIC", 0, "degrees");
    // The remainder measures the shorter way round: 359 gives -1 and 2 gives 2, so both sides of
    // north pass.
    EXPECT_LT(std::fabs(std::remainder(heading - 0.0, 360.0)), 4.0) << heading;
    EXPECT_EQ(sim::GetVar('A', "BRAKE PARKING POSITION", 0, "bool"), 1);
    EXPECT_TRUE(Logged("KEY_PUSHBACK_SET (start)"));
    int selects = 0;
    // Counts whole-line matches, so a repeated turn command would show up as 2.
    for (const std::string& l : LogTexts()) selects += l == "KEY_SELECT_1";
    EXPECT_EQ(selects, 1) << "one turn towards north";
    EXPECT_TRUE(Logged("KEY_PUSHBACK_SET (stop after turn)"));
    EXPECT_TRUE(Logged("Pushback: resetting to 0"));
}

}  // namespace
