// A whole flight on the stand-in simulator that breaks the 250-kt limit in
// the climb and holds the parking brake set on the take-off roll: both penalties
// reach the flight's logbook record and its score sheet.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "engine/monitor/career.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/profile.h"
#include "monitor_env.h"
#include "platform/panel/loader.h"
#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "simhost/runner.h"
#include "simhost/scenario.h"
#include "engine/monitor/scenario_flight.h"

namespace {

// One monitor cycle per frame of about 1/18 s, as the device program runs it,
// so the one-minute limits are a minute of the flight.
constexpr int FrameMs = 55;

// Copied after the base variables in each frame. A name the world does not know is skipped, which
// leaves its earlier value in the state block.
const scenarioflight::CopiedVar ExtraVars[] = {
    {'A', "BRAKE PARKING POSITION", 0, "bool"}, {'A', "KOHLSMAN SETTING HG", 0, "inHG"},
    {'A', "AIRSPEED BARBER POLE", 0, "knots"},
};

using scenarioflight::CopyWorldIntoStateBlock;
using scenarioflight::PhaseEnded;

// Compares the whole text, so a reworded score line has to be changed in the checks below too.
bool OnSheet(const char* text) {
    for (int i = 0; i < ScoreSheet.Count; ++i)
        if (std::strcmp(ScoreSheet.Items[i].Text, text) == 0) return true;
    return false;
}

}  // namespace

class RulesFlightTest : public MonitorEnv {};

TEST_F(RulesFlightTest, SpeedLimitAndParkingBrakePenaltiesReachRecordAndScore) {
    simhost::Runner run;
    std::string why;
    const std::string path = std::string(SKH_SOURCE_DIR) + "/tests/fixtures/monitor/speed_and_brake_flight.scn";
    ASSERT_TRUE(scenarioflight::StartScenario(path, &run, &why)) << why;

    std::strcpy(Profile.CurrentAirline, "CASCADIA CONNECT");
    Profile.HazardBrakes = 1;
    OpenFlight.Logno = 101;
    OpenFlight.PAX = 0;
    OpenFlight.ETE = 60;
    SetStages(0, 0);
    bool loading = false, pushbackDone = false;
    int result = 1;
    while (result == 1) {
        // RunFrame takes seconds and HostFrame milliseconds. Dividing by 1000.0 gives 0.055; an
        // integer division would give 0 and the flight would not advance. The loop goes on while
        // the result is 1, and 0 is a completed run.
        result = simhost::RunFrame(&run, FrameMs / 1000.0);
        sim::HostFrame(FrameMs);
        panel::PanelFrame();
        // The copy comes after the world has moved and before FDR and SC, so the monitor's cycle
        // works on this frame's values.
        CopyWorldIntoStateBlock(ExtraVars, std::size(ExtraVars));
        if (!loading && run.simSec > 10 * 60) {
            loading = true;
            SL();
            LinkInputs.PushbackRunning = 1;
        }
        // The phase line stays in run.lines, so PhaseEnded remains true in later frames. The
        // pushbackDone latch keeps Transit(6) from being called again in each of them.
        if (loading && !pushbackDone && PhaseEnded(run, "pushback")) {
            pushbackDone = true;
            LinkInputs.PushbackRunning = 0;
            Transit(6);
        }
        const double gs = sim::GetVar('A', "GROUND VELOCITY", 0, "knots");
        const bool brake = sim::GetVar('A', "BRAKE PARKING POSITION", 0, "bool") == 1;
        const bool engine = sim::GetVar('A', "GENERAL ENG COMBUSTION", 1, "bool") == 1;
        // Each condition adds one: 0 when standing with the brake set and the engine off, 3 when
        // rolling with the brake off and the engine running.
        Ground.readyToUnloadOpenItems = (gs >= 0.5) + !brake + engine;
        FDR();
        SC();
    }
    simhost::EndRun(&run);
    sim::StopHost();
    ASSERT_EQ(result, 0) << run.error.Text();

    EXPECT_EQ(Count("PENALTY - Violated 250kt speed limit without authorization"), 1u);
    EXPECT_EQ(Count("PENALTY - Gear & brakes damaged due to applying parking brakes while moving"), 1u);
    ASSERT_GE(Logbook.Count, 1);
    // The newest record is the last one. The ASSERT above keeps the index from becoming -1.
    const int index = Logbook.Count - 1;
    const FlightRecord& r = Logbook.Records[index];
    EXPECT_EQ(r.Logno, 101);
    // Violations is a bit mask, so each check tests its own bit and allows others to be set beside
    // it.
    EXPECT_TRUE(r.Violations & 0x80) << "250-kt limit in the record: " << r.Violations;
    EXPECT_TRUE(r.Violations & 0x08) << "gear damage in the record: " << r.Violations;
    ScoreFlight(index);
    EXPECT_TRUE(OnSheet("Exceeded 250K under 10K ft"));
    EXPECT_TRUE(OnSheet("Gear damaged"));
}
