// A flight of the stand-in simulator's scenario with a forced engine
// failure: drawn at set-up, declared on the take-off run, tripped in the
// climb once the speed is above the draw, found by the fault scan when the
// simulator reports the engine failed, and written into the flight record.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "engine/simlink/simaction.h"
#include "engine/state/airline.h"
#include "engine/state/flightrecord.h"
#include "engine/state/profile.h"
#include "failure_env.h"
#include "platform/panel/loader.h"
#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "simhost/runner.h"
#include "simhost/scenario.h"
#include "engine/monitor/scenario_flight.h"

namespace {

constexpr int FrameMs = 500;

const scenarioflight::CopiedVar ExtraVars[] = {
    {'A', "ELECTRICAL MASTER BATTERY", 0, "bool"},
    {'A', "GENERAL ENG COMBUSTION", 1, "bool"}, {'A', "GENERAL ENG COMBUSTION", 2, "bool"},
    {'A', "GENERAL ENG FAILED", 1, "bool"},    {'A', "GENERAL ENG FAILED", 2, "bool"},
};

using scenarioflight::CopyWorldIntoStateBlock;
using scenarioflight::PhaseEnded;

}  // namespace

class FailureScenarioTest : public FailureEnv {};

TEST_F(FailureScenarioTest, AForcedEngineFailureTripsIsDetectedAndIsRecorded) {
    simhost::Runner run;
    std::string why;
    const std::string path = std::string(SKH_SOURCE_DIR) + "/tests/engine/monitor/failures/engine_failure.scn";
    ASSERT_TRUE(scenarioflight::StartScenario(path, &run, &why)) << why;

    std::strcpy(Profile.CurrentAirline, "CASCADIA CONNECT");
    OpenFlight.Logno = 101;
    OpenFlight.PAX = 0;
    OpenFlight.ETE = 60;
    SetStages(0, 0);
    // The set-up's draw: every flight fails, and the device forced an
    // engine failure; the take-off failure is always declared.
    Profile.FailurePct = 1000;
    Plane.PlaneReliability = 0;
    Failures.ForcedFailure = 700;
    Options.TakeoffFailureEnhancement = 100;
    MakeFailure();
    const int drawn = Pages.FlightFailure;
    ASSERT_TRUE(drawn == 701 || drawn == 702) << drawn;
    EXPECT_EQ(Options.FailuresAllowedTaxiout, 0);

    bool loading = false, pushbackDone = false, relayed = false;
    int trippedAgl = -1;
    int result = 1;
    while (result == 1) {
        result = simhost::RunFrame(&run, FrameMs / 1000.0);
        sim::HostFrame(FrameMs);
        panel::PanelFrame();
        CopyWorldIntoStateBlock(ExtraVars, std::size(ExtraVars));
        if (!loading && run.simSec > 60) {
            loading = true;
            SL();
            LinkInputs.PushbackRunning = 1;
        }
        if (loading && !pushbackDone && PhaseEnded(run, "pushback")) {
            pushbackDone = true;
            LinkInputs.PushbackRunning = 0;
            Transit(6);
        }
        const double gs = sim::GetVar('A', "GROUND VELOCITY", 0, "knots");
        const bool brake = sim::GetVar('A', "BRAKE PARKING POSITION", 0, "bool") == 1;
        const bool engine = sim::GetVar('A', "GENERAL ENG COMBUSTION", 1, "bool") == 1;
        Ground.readyToUnloadOpenItems = (gs >= 0.5) + !brake + engine;
        FDR();
        SC();
        // The module is not in this process: the engine's failure write is
        // handed to the simulator here, as its key event.
        if (!relayed && SimWrites.LastActionCode == SA_ENGINE_FAILURE) {
            relayed = true;
            trippedAgl = Monitor.AGL;
            sim::SendKeyEvent(static_cast<uint32_t>(66312 + SimWrites.LastActionNumber), 0);
        }
    }
    simhost::EndRun(&run);
    sim::StopHost();
    ASSERT_EQ(result, 0) << run.error.Text();

    // Declared on the run, tripped in the air above the speed drawn.
    EXPECT_TRUE(Logged("Takeoff failure declared! ("));
    EXPECT_EQ(Pages.FailureTripped, 1);
    EXPECT_TRUE(relayed);
    EXPECT_GT(trippedAgl, 0);
    EXPECT_NE(LastLine("Speed Dependent Failure: (code: 700 speed: "), "");
    EXPECT_EQ(SimWrites.LastActionNumber, drawn - 700);
    // The scan found the failed engine beside the tripped entry.
    EXPECT_TRUE(Logged("Detected Fault(s): " + std::to_string(drawn) + " "));
    EXPECT_TRUE(FaultPresent(700));
    EXPECT_TRUE(FaultPresent(drawn));
    EXPECT_TRUE(Logged("EF-E" + std::to_string(drawn - 700) + "-3"));
    // The flight record carries the failure and its height.
    EXPECT_EQ(LinkInputs.Stage, 6);
    ASSERT_GE(Logbook.Count, 1);
    const FlightRecord& r = Logbook.Records[Logbook.Count - 1];
    EXPECT_EQ(r.Logno, 101);
    EXPECT_EQ(r.Fault, drawn);
    EXPECT_EQ(static_cast<int>(r.FaultAlt), OpenFlight.FaultAlt);
    EXPECT_GT(r.FaultAlt, 0);
}
