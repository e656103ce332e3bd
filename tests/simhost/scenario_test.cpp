// Scenario files: what a bad line reports, what the checks before a run
// refuse, and how the program reports both.
#include <gtest/gtest.h>

#include <string>

#include "platform/sim/world.h"
#include "simhost/runner.h"
#include "simhost/scenario.h"
#include "simhost_util.h"

namespace {

using namespace simhosttest;

struct BadCase {
    const char* text;
    int line;
    const char* message;
};

const char* const kPlace = "place KSEA 47.4436N 122.3016W 270 elev 433\n";

TEST(ScenarioParse, BadLinesNameTheirLineAndFault) {
    const std::string longType = "type " + std::string(120, 'A') + "\n";
    const BadCase cases[] = {
        {"wait 1x\n", 1, "bad duration '1x'"},
        {"# comment\n\nfrobnicate 3\n", 3, "unknown command 'frobnicate'"},
        {"place KSEA 47.4436N 122.3016W 270\nstart 2024-06-03 14:20:00\n", 2,
         "start must come before the first step"},
        {"start 2024-13-03 14:20:00\n", 1, "bad date '2024-13-03'"},
        {"place KSEA 95N 122.3016W 270\n", 1, "bad latitude '95N'"},
        {"place K 47.4436N 122.3016W 270\n", 1, "bad ICAO 'K'"},
        {"until (A:PLANE ALTITUDE,feet) ~ 100\n", 1, "bad comparison '~'"},
        {"until (A:PLANE ALTITUDE,feet) > 100 inside 5m\n", 1, "expected 'within', got 'inside'"},
        {"set (A:PLANE ALTITUDE feet 100\n", 1, "unclosed parenthesis"},
        {"set PLANE_ALTITUDE 100\n", 1, "bad variable 'PLANE_ALTITUDE'"},
        {"ramp (A:ATC ID,string) 5 over 10s\n", 1, "a text variable cannot ramp"},
        {"model warp_factor 9\n", 1, "unknown model parameter 'warp_factor'"},
        {"answer maybe\n", 1, "bad answer 'maybe'"},
        {"answer folder:\n", 1, "bad answer 'folder:'"},
        {"menu Skyhollow eleven\n", 1, "bad event id 'eleven'"},
        {"ui fly away\n", 1, "ui: unknown step 'fly'"},
        {"ui\n", 1, "usage: ui <step>[; <step> ...]"},
        {"key EXEC ENTER\n", 1, "unknown device key 'ENTER'"},
        {"key\n", 1, "usage: key <device key> [<device key> ...]"},
        {longType.c_str(), 1, "typed text longer than 119 characters"},
        {"simulator fs98\n", 1, "bad simulator 'fs98' (fsx or fs2004)"},
        {"place KSEA 47.4436N 122.3016W 270\nsimulator fs2004\n", 2, "simulator must come before the first step"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        simhost::Scenario sc;
        simhost::ScenarioError err;
        EXPECT_FALSE(simhost::ParseScenario(c.text, "t.scn", &sc, &err));
        EXPECT_EQ(err.line, c.line);
        EXPECT_EQ(err.message, c.message);
        EXPECT_EQ(err.Text(), "t.scn:" + std::to_string(c.line) + ": " + c.message);
    }
}

TEST(ScenarioParse, GoodTextGivesTimedSteps) {
    simhost::Scenario sc;
    simhost::ScenarioError err;
    ASSERT_TRUE(simhost::ParseScenario("start 2024-06-03 14:20:00\nzone -420\n" + std::string(kPlace) +
                                           "+90s event PARKING_BRAKES 1 # release\n"
                                           "00:05:00 set (A:GENERAL ENG THROTTLE LEVER POSITION:2,percent) 40\n",
                                       "t.scn", &sc, &err))
        << err.Text();
    EXPECT_TRUE(sc.hasStart);
    EXPECT_EQ(sc.startUtcMs, 1717424400000);   // 2024-06-03 14:20:00 UTC
    EXPECT_EQ(sc.zoneMinutes, -420);
    EXPECT_FALSE(sc.fs2004);
    simhost::Scenario old;
    ASSERT_TRUE(simhost::ParseScenario("simulator FS2004\n" + std::string(kPlace), "t.scn", &old, &err));
    EXPECT_TRUE(old.fs2004);
    // place; wait 90 s; event; wait until 5 min; set.
    ASSERT_EQ(sc.steps.size(), 5u);
    EXPECT_EQ(sc.steps[0].kind, simhost::StepKind::Place);
    EXPECT_EQ(sc.steps[1].kind, simhost::StepKind::Wait);
    EXPECT_EQ(sc.steps[1].timeSec, 90);
    EXPECT_EQ(sc.steps[2].kind, simhost::StepKind::Event);
    EXPECT_EQ(sc.steps[2].text, "PARKING_BRAKES");
    EXPECT_EQ(sc.steps[2].value, 1);
    EXPECT_EQ(sc.steps[3].kind, simhost::StepKind::At);
    EXPECT_EQ(sc.steps[3].timeSec, 300);
    EXPECT_EQ(sc.steps[4].var.name, "GENERAL ENG THROTTLE LEVER POSITION");
    EXPECT_EQ(sc.steps[4].var.index, 2);
    EXPECT_EQ(sc.steps[4].line, 5);
}

TEST(ScenarioParse, WeatherStationsGetReportsAndPositions) {
    simhost::Scenario sc;
    simhost::ScenarioError err;
    ASSERT_TRUE(simhost::ParseScenario("metar ksea KSEA 121253Z 18010KT 10SM FEW020 12/08 A3001\n"
                                       "station ksea 47.4436N 122.3016W\n",
                                       "w.scn", &sc, &err))
        << err.Text();
    ASSERT_EQ(sc.steps.size(), 2u);
    EXPECT_EQ(sc.steps[0].kind, simhost::StepKind::Metar);
    EXPECT_EQ(sc.steps[0].text2, "KSEA 121253Z 18010KT 10SM FEW020 12/08 A3001");
    EXPECT_EQ(sc.steps[1].kind, simhost::StepKind::Station);
    EXPECT_EQ(sc.steps[1].text, "KSEA");
    EXPECT_DOUBLE_EQ(sc.steps[1].lonDeg, -122.3016);
    EXPECT_FALSE(simhost::ParseScenario("station KSEA 95N 1E\n", "w.scn", &sc, &err));
}

TEST(ScenarioParse, TokensOfTimesAndPositions) {
    struct {
        const char* tok;
        bool ok;
        double value;
    } durations[] = {{"90", true, 90}, {"10s", true, 10}, {"1.5m", true, 90}, {"2h", true, 7200},
                     {"-5s", false, 0}, {"5d", false, 0}, {"", false, 0}};
    for (auto& d : durations) {
        double v = 0;
        EXPECT_EQ(simhost::ParseDuration(d.tok, &v), d.ok) << d.tok;
        if (d.ok) {
            EXPECT_DOUBLE_EQ(v, d.value) << d.tok;
        }
    }
    double deg = 0;
    EXPECT_TRUE(simhost::ParseLongitude("122.3016W", &deg));
    EXPECT_DOUBLE_EQ(deg, -122.3016);
    EXPECT_FALSE(simhost::ParseLongitude("181E", &deg));
    EXPECT_TRUE(simhost::ParseLatitude("45.5860S", &deg));
    EXPECT_DOUBLE_EQ(deg, -45.5860);
    double ft = 0;
    EXPECT_TRUE(simhost::ParseAltitude("FL170", &ft));
    EXPECT_EQ(ft, 17000);
}

TEST(ScenarioValidate, RefusesUnknownEventsVariablesAndComputedVariables) {
    const BadCase cases[] = {
        {"event NO_SUCH_EVENT\n", 1, "unknown event 'NO_SUCH_EVENT'"},
        // A misspelt variable is refused at its own line, not found hours
        // into the flight.
        {"wait 1s\nset (A:LIHGT NAV,bool) 1\n", 2, "unknown variable (A:LIHGT NAV,bool)"},
        {"set (A:FUEL TOTAL QUANTTY,gallons) 2400\n", 1, "unknown variable (A:FUEL TOTAL QUANTTY,gallons)"},
        {"ramp (A:MAGVR,degrees) 15 over 30m\n", 1, "unknown variable (A:MAGVR,degrees)"},
        {"until (A:SIM ON GRUND,bool) == 1 within 10m\n", 1, "unknown variable (A:SIM ON GRUND,bool)"},
        {"set (A:SIM ON GROUND,bool) 0\n", 1, "(A:SIM ON GROUND,bool) is computed by the flight model"},
        {"set (A:PLANE ALTITUDE,string) high\n", 1, "(A:PLANE ALTITUDE,string) is a number"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        simhost::Scenario sc;
        simhost::ScenarioError err;
        ASSERT_TRUE(simhost::ParseScenario(c.text, "t.scn", &sc, &err)) << err.Text();
        EXPECT_FALSE(simhost::ValidateScenario(sc, &err));
        EXPECT_EQ(err.Text(), std::string("t.scn:") + std::to_string(c.line) + ": " + c.message);
    }
    // System events and key events by number pass, as do the variables the
    // host keeps: the model's (with an index), the aircraft's figures, and
    // the ones it holds for its clients.
    simhost::Scenario sc;
    simhost::ScenarioError err;
    ASSERT_TRUE(simhost::ParseScenario("event FlightLoaded\nevent 65752\nset (A:MAGVAR,degrees) 16\n"
                                       "set (A:GENERAL ENG COMBUSTION:2,bool) 1\n"
                                       "set (A:EMPTY WEIGHT,pounds) 90000\nset (A:ATC ID,string) N801CC\n"
                                       "until (A:EXIT OPEN:1,percent) > 50 within 1m\n",
                                       "t.scn", &sc, &err));
    EXPECT_TRUE(simhost::ValidateScenario(sc, &err)) << err.Text();
}

TEST(ScenarioProgram, ReportsErrorsAndExitsWithOne) {
    fs::path dir = ScratchDir("");
    WriteEmptyModuleList(dir);
    WriteFile(dir / "bad.scn", std::string(kPlace) + "climb FL170\n");
    WriteFile(dir / "phase.scn", std::string(kPlace) + "climb FL170 250\n");
    struct {
        std::string scenario;
        int exitCode;
        std::string stderrHas;
    } cases[] = {
        {(dir / "bad.scn").string(), 1, "bad.scn:2: usage: climb"},
        {(dir / "missing.scn").string(), 1, "missing.scn"},
        // A phase that cannot start where the aircraft is: found while flying.
        {(dir / "phase.scn").string(), 1, "phase.scn:2: "},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        RunResult r = RunProgram({SIMHOST_EXE, "--root", dir.string(), "--scenario", c.scenario},
                          {{"SKH_SIM_SOCKET", (dir / "sim.sock").string()}}, dir);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_NE(r.err.find("simhost: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.stderrHas), std::string::npos) << r.err;
    }
    // The scenario file itself: empty, only comments, or a folder.
    WriteFile(dir / "empty.scn", "");
    WriteFile(dir / "comments.scn", "# nothing to fly\nstart 2024-06-03 14:20:00\n");
    for (const auto& [file, why] : {std::pair<fs::path, std::string>{dir / "empty.scn", "empty.scn:0: the scenario has no steps"},
                                    {dir / "comments.scn", "comments.scn:0: the scenario has no steps"},
                                    {dir, ":0: a folder, not a scenario file"}}) {
        RunResult r = RunProgram({SIMHOST_EXE, "--root", dir.string(), "--scenario", file.string()},
                                 {{"SKH_SIM_SOCKET", (dir / "sim.sock").string()}}, dir);
        EXPECT_EQ(r.exitCode, 1) << file;
        EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
    }
    RunResult usage = RunProgram({SIMHOST_EXE, "--root", dir.string()}, {}, dir);
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_NE(usage.err.find("usage: simhost"), std::string::npos);
    fs::remove_all(dir);
}

} // namespace

TEST(ScenarioParse, TrafficStepsNeedATitleAndAPosition) {
    struct Case {
        const char* line;
        bool ok;
    };
    const Case cases[] = {
        {"traffic \"Airliner\" 47.44N 122.30W 90", true},
        {"traffic \"Airliner\" 47.44N 122.30W 90 alt FL120", true},
        {"traffic \"Airliner\" 47.44N 122.30W 90 alt", false},
        {"traffic \"Airliner\" 47.44N 122.30W", false},
        {"object \"Ferry\" 47.6 -122.4 10 boat", true},
        {"object \"Ferry\" 47.6 -122.4 10 plane", false},
        {"object \"ZSU-23-4 Shilka\" 47.6 -122.4 10 armed", true},
        {"object \"Patrol Boat\" 47.6 -122.4 10 boat armed", true},
        {"object \"Patrol Boat\" 47.6 -122.4 10 armed boat", false},
        {"traffic \"Fighter\" 47.44N 122.30W 90 alt 3000 armed", true},
        {"traffic \"Fighter\" 47.44N 122.30W 90 armed alt 3000", false},
        {"object \"\" 47.6 -122.4 10", false},
        {"remove \"Ferry\"", true},
        {"remove", false},
    };
    for (const Case& c : cases) {
        simhost::Scenario sc;
        simhost::ScenarioError err;
        EXPECT_EQ(simhost::ParseScenario(c.line, "t.scn", &sc, &err), c.ok) << c.line << ": " << err.message;
    }
}
