// The demo flight, Seattle to Portland, flown by the stand-in simulator's
// scenario while the monitor runs one cycle per simulator frame: the stage
// sequence, the stage log lines and the flight record written at the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/state/profile.h"
#include "monitor_env.h"
#include "platform/panel/loader.h"
#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "simhost/runner.h"
#include "simhost/scenario.h"
#include "engine/monitor/scenario_flight.h"

namespace {

constexpr int FrameMs = 330;

using scenarioflight::CopyWorldIntoStateBlock;
using scenarioflight::PhaseEnded;

}  // namespace

class DemoFlightTest : public MonitorEnv {};

TEST_F(DemoFlightTest, GateToGateWritesTheArrivalRecord) {
    simhost::Runner run;
    std::string why;
    const std::string path = std::string(SKH_SOURCE_DIR) + "/demo/KSEA_KPDX.scn";
    ASSERT_TRUE(scenarioflight::StartScenario(path, &run, &why)) << why;

    std::strcpy(Profile.CurrentAirline, "CASCADIA CONNECT");
    OpenFlight.Logno = 101;
    OpenFlight.PAX = 0;
    OpenFlight.ETE = 60;
    SetStages(0, 0);
    std::vector<int> sensed{LinkInputs.ActualStage};
    bool loading = false, pushbackDone = false;
    int result = 1;
    while (result == 1) {
        result = simhost::RunFrame(&run, FrameMs / 1000.0);
        sim::HostFrame(FrameMs);
        panel::PanelFrame();
        CopyWorldIntoStateBlock();
        if (!loading && run.simSec > 10 * 60) {
            // The captain starts loading; the engine's pushback machine is
            // armed and pushes when the tug moves.
            loading = true;
            SL();
            LinkInputs.PushbackRunning = 1;
        }
        if (loading && !pushbackDone && PhaseEnded(run, "pushback")) {
            // The pushback machine's end hands over to the departure.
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
        if (LinkInputs.ActualStage != sensed.back()) sensed.push_back(LinkInputs.ActualStage);
    }
    simhost::EndRun(&run);
    sim::StopHost();
    ASSERT_EQ(result, 0) << run.error.Text();

    EXPECT_EQ(sensed, (std::vector<int>{0, 2, 3, 4, 5, 6}));
    EXPECT_EQ(LinkInputs.Stage, 6);
    EXPECT_EQ(Pages.PageId, 29);
    for (const char* line : {"Stage: 2 SL()", "Stage+: A=3", "Transit(6) begins.", "Stage+: A=4", "Stage: OFF ",
                             "ON V:", "Stage+: A=5", "Stage+: A=6", "TAGI() Writelog(0)"})
        EXPECT_TRUE(Logged(line)) << line;
    ASSERT_GE(Logbook.Count, 1);
    const FlightRecord& r = Logbook.Records[Logbook.Count - 1];
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Logno, 101);
    EXPECT_STREQ(r.SRC, "KSEA");
    EXPECT_STREQ(r.DST, "KPDX");
    EXPECT_GT(r.Minutes, 20);
    EXPECT_LT(r.Minutes, 120);
    EXPECT_LT(r.LandSpeed, 0);
    EXPECT_GT(r.LandSpeed, -1000);
}
