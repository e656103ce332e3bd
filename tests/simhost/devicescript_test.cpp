// The device script as simhost reads it for the device gauge, and the
// cycles its steps fall due at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simhost/devicescript.h"
#include "simhost_util.h"

namespace {

using namespace simhosttest;

using simhost::DeviceScriptStep;

// The script lists cycles 200, 25 and 75, and the steps must come back as 25, 75, 200. The input
// also mixes in a trailing comment, a carriage return, a blank line and a trailing space, none of
// which may reach the arguments.
TEST(DeviceScript, StepsAreReadInCycleOrder) {
    std::vector<DeviceScriptStep> steps;
    std::string error;
    ASSERT_TRUE(simhost::ParseDeviceScript("# the demo's start\n"
                                           "200 frame preflight-menu 10  # a page number\n"
                                           "25 key ON l1 sp\r\n"
                                           "\n"
                                           "75 type ks ea \n",
                                           &steps, &error))
        << error;
    // Five lines give three steps, as the comment line and the blank line produce none.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].cycle, 25);
    // Commands are folded to upper case, but arguments keep the case they were written in.
    EXPECT_EQ(steps[0].command, "KEY");
    EXPECT_EQ(steps[0].args, (std::vector<std::string>{"ON", "l1", "sp"}));
    EXPECT_EQ(steps[1].command, "TYPE");
    // TYPE keeps the rest of its line as one argument, inner space included, whereas KEY splits at
    // spaces.
    EXPECT_EQ(steps[1].args, (std::vector<std::string>{"ks ea"}));
    EXPECT_EQ(steps[2].command, "FRAME");
    // The step remembers its line in the source, counting the comment line above it, even though
    // sorting moved it to the end.
    EXPECT_EQ(steps[2].line, 2);
    EXPECT_EQ(steps[2].args[0], "preflight-menu");
}

TEST(DeviceScript, BadLinesAreRefusedByLine) {
    // The first case has a valid first line, so its message proves that the number names the
    // offending line. CLICK and QUIT get their own message, distinct from that for an unknown
    // step.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"25 key ON\nx key ON\n", "line 2: expected '<cycle> <command> ...'"},
        {"-5 key ON\n", "line 1: expected '<cycle> <command> ...'"},
        {"25\n", "line 1: expected '<cycle> <command> ...'"},
        {"999999999 key ON\n", "line 1: expected '<cycle> <command> ...'"},
        {"25 key FLY\n", "line 1: no device key 'FLY'"},
        {"25 key\n", "line 1: key: no key named"},
        {"25 type ks,ea\n", "line 1: no device key types ','"},
        {"25 frame ../up\n", "line 1: frame: expected 'frame <name> [<page>]' (a name of letters, digits, '-', '_', '.')"},
        {"25 frame a 1 2\n", "line 1: frame: expected 'frame <name> [<page>]' (a name of letters, digits, '-', '_', '.')"},
        {"25 frame a x\n", "line 1: frame: 'x' is not a page number"},
        {"25 click 60 75\n", "line 1: CLICK is the device program's own step; the gauge takes key, type and frame"},
        {"25 quit\n", "line 1: QUIT is the device program's own step; the gauge takes key, type and frame"},
        {"25 dance\n", "line 1: unknown step 'DANCE'"},
    };
    for (const auto& c : cases) {
        // One placeholder step is put in beforehand, so a parser that cleared the vector or added
        // the good lines before failing would change the size.
        std::vector<DeviceScriptStep> steps(1);
        std::string error;
        EXPECT_FALSE(simhost::ParseDeviceScript(c.text, &steps, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(steps.size(), 1u) << "a refused script leaves the steps as they were";
    }
}

TEST(DeviceScript, CyclesFollowTheClockAtTwentyFiveASecond) {
    EXPECT_EQ(simhost::DeviceCycle(0), 0);
    EXPECT_EQ(simhost::DeviceCycle(-3), 0);
    EXPECT_EQ(simhost::DeviceCycle(2.0), 50);
    // 2.039 s times 25 is 50.975, and the unfinished cycle isn't counted.
    EXPECT_EQ(simhost::DeviceCycle(2.039), 50);
    // The exact product is 40.04 s, or cycle 1001. Floating point may land a hair below that,
    // where plain truncation would give 1000.
    EXPECT_EQ(simhost::DeviceCycle(0.055 * 728), 1001);   // a frame's rounding does not lose the cycle
    // A huge time is held at a ceiling, as 25 times this value would not fit in a 32-bit integer.
    EXPECT_EQ(simhost::DeviceCycle(1e12), 100000000);
}

// With no output to draw from, a due frame counts as a failure and is not listed as saved. The
// script still moves past the step, so it isn't tried again on the next call.
TEST(DeviceScript, FramesWithoutTheGaugeAreNotClaimed) {
    simhost::GaugeScript s;
    s.out = nullptr;
    ASSERT_TRUE(simhost::ParseDeviceScript("50 frame power-on\n", &s.steps, nullptr));
    // 2.0 s is cycle 50, exactly when the only step falls due.
    simhost::RunGaugeFrames(&s, 2.0);
    EXPECT_TRUE(s.saved.empty());
    EXPECT_EQ(s.failures, 1);
    EXPECT_EQ(s.next, 1u);
    // The periodic frame is tried once a period, not once a frame.
    s.frameEvery = 25;
    // With a period of 25 cycles, 2.5 s is cycle 62 and makes the second failure. 2.9 s is cycle
    // 72, in the same period, so it adds none. 3.0 s is cycle 75, which opens the next period and
    // makes the third.
    simhost::RunGaugeFrames(&s, 2.5);
    simhost::RunGaugeFrames(&s, 2.9);
    simhost::RunGaugeFrames(&s, 3.0);
    EXPECT_EQ(s.failures, 3);
}

// The program refuses, before its first frame, a script it cannot use and
// gauge frames without the device gauge.
TEST(DeviceScript, SimhostRefusesBeforeTheFirstFrame) {
    const fs::path dir = ScratchDir("devicescript");
    WriteFile(dir / "a.scn", "wait 1s\n");
    WriteEmptyModuleList(dir);
    WriteFile(dir / "bad.script", "25 key ON\n50 click 10 10\n");
    WriteFile(dir / "good.script", "25 key ON\n");
    // The good script parses, so its refusal can only come from the gauge being absent, the module
    // list being empty.
    const struct {
        std::vector<std::string> options;
        std::string stderrHas;
    } cases[] = {
        {{"--device-script", (dir / "bad.script").string()}, "bad.script: line 2: CLICK is the device program's own step"},
        {{"--device-script", (dir / "none.script").string()}, "--device-script: cannot read"},
        {{"--device-script", (dir / "good.script").string()}, "need the device gauge (\"ACARS\")"},
        {{"--gauge-frames", (dir / "frames").string()}, "need the device gauge (\"ACARS\")"},
        {{"--gauge-frame-every", "0"}, "--gauge-frame-every: '0' is not a number of cycles"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv = {SIMHOST_EXE, "--root", dir.string(), "--scenario", (dir / "a.scn").string()};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        // The socket lies in the scratch directory, which keeps this run apart from a host using
        // another path.
        RunResult r = RunProgram(argv, {{"SKH_SIM_SOCKET", (dir / "sim.sock").string()}}, dir);
        EXPECT_EQ(r.exitCode, 2) << c.stderrHas;
        EXPECT_NE(r.err.find(c.stderrHas), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("phase"), std::string::npos) << "no frame flown";
    }
    // The refused --gauge-frames run must not have created its output folder either.
    EXPECT_FALSE(fs::exists(dir / "frames"));
    fs::remove_all(dir);
}

} // namespace
