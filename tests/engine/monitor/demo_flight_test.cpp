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

namespace {

constexpr int FrameMs = 330;

// What the monitor samples, copied from the world into the state block as
// the simulator link would deliver it.
struct Copied {
    char kind;
    const char* name;
    int index;
    const char* unit;
};
const Copied CopiedVars[] = {
    {'E', "LOCAL TIME", 0, "seconds"},         {'E', "ZULU TIME", 0, "number"},
    {'E', "ZULU YEAR", 0, "number"},           {'E', "ZULU DAY OF YEAR", 0, "number"},
    {'E', "ABSOLUTE TIME", 0, "seconds"},      {'E', "TIME OF DAY", 0, "enum"},
    {'A', "PLANE LATITUDE", 0, "degrees"},     {'A', "PLANE LONGITUDE", 0, "degrees"},
    {'A', "PLANE ALT ABOVE GROUND", 0, "feet"}, {'A', "PLANE ALTITUDE", 0, "feet"},
    {'A', "INDICATED ALTITUDE", 0, "feet"},    {'A', "GROUND VELOCITY", 0, "knots"},
    {'A', "AIRSPEED INDICATED", 0, "knots"},   {'A', "SIM ON GROUND", 0, "bool"},
    {'A', "VERTICAL SPEED", 0, "feet per minute"}, {'A', "PLANE PITCH DEGREES", 0, "degrees"},
    {'A', "PLANE BANK DEGREES", 0, "degrees"}, {'A', "FUEL TOTAL QUANTITY", 0, "gallons"},
    {'A', "G FORCE", 0, "gforce"},             {'A', "PLANE HEADING DEGREES TRUE", 0, "degrees"},
};

void CopyWorldIntoStateBlock() {
    for (const Copied& c : CopiedVars) {
        bool found = false;
        const double v = sim::GetVar(c.kind, c.name, c.index, c.unit, &found);
        if (!found) continue;
        char text[160];
        std::snprintf(text, sizeof text, "(%c:%s,%s)", c.kind, c.name, c.unit);
        SetStandInVar(text, v);
    }
}

// Phase lines read "phase 00:31:10 pushback    lat ...".
bool PhaseEnded(const simhost::Runner& r, const char* phase) {
    const std::string key = std::string(" ") + phase + " ";
    for (const std::string& l : r.lines)
        if (l.compare(0, 6, "phase ") == 0 && l.find(key, 6) == 14) return true;
    return false;
}

}  // namespace

class DemoFlightTest : public MonitorEnv {};

TEST_F(DemoFlightTest, GateToGateWritesTheArrivalRecord) {
    simhost::Scenario sc;
    simhost::ScenarioError err;
    ASSERT_TRUE(simhost::LoadScenario(std::string(SKH_SOURCE_DIR) + "/demo/KSEA_KPDX.scn", &sc, &err) &&
                simhost::ValidateScenario(sc, &err))
        << err.Text();
    if (sc.hasZone) win::SetTimeZoneMinutes(sc.zoneMinutes);
    sim::ResetWorld();
    sim::HostOptions ho;
    ho.listen = false;
    ho.startUtcMs = sc.startUtcMs;
    ASSERT_TRUE(sim::StartHost(ho));
    simhost::Runner run;
    run.out = nullptr;
    simhost::BeginRun(&run, sc, simhost::ModelParams{});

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
