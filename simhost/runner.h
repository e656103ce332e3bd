#pragma once
// Runs a scenario against the world, one simulator frame at a time: the
// steps whose time has come, then the flight model, then the aircraft's
// variables. The frame driver (host and panel) is the caller's.
#include <cstdio>
#include <string>
#include <vector>

#include "simhost/flight.h"
#include "simhost/scenario.h"
#include "simhost/simvars.h"

namespace simhost {

struct Ramp {
    VarRef var;
    double from = 0, to = 0;
    double startSec = 0, seconds = 0;
};

struct Runner {
    Scenario scenario;
    FlightModel model;
    VarSync sync;
    size_t next = 0;            // next step to take
    bool inStep = false;        // steps[next - 1] is still running
    double stepStartSec = 0;
    double simSec = 0;          // since the scenario started
    std::vector<Ramp> ramps;
    bool ended = false;
    bool touchdownShown = false;
    bool enginesBurning = false;  // an engine ran the frame before
    int pendingTugTurn = 0;     // 1 or 2 from a turn key while the tug pushes
    int listener = -1;
    ScenarioError error;
    double traceSec = 0;        // > 0: a "trace" line this often
    double nextTraceSec = 0;
    FILE* out = stdout;         // phase lines
    std::vector<std::string> lines;   // the phase lines, also kept for callers
    long frame = 0;             // frames run
    long typeStartFrame = 0;    // a keyboard type step: its first frame
    long typeLastStep = -1;     // and the last of its key moves made
};

// Checks what the parser cannot: event names the world knows, variables the
// model computes (which a scenario may not set). False with *err.
bool ValidateScenario(const Scenario& sc, ScenarioError* err);

// Resets the model and the world's aircraft, writes the defaults.
void BeginRun(Runner* r, const Scenario& sc, const ModelParams& params);
// One frame of dt seconds. 1 while running, 0 after "end" (or the last
// step), -1 on a scenario error (r->error).
int RunFrame(Runner* r, double dt);
void EndRun(Runner* r);

// Presses device keys by their labels (blank-separated) on a loaded
// "ACARS" gauge: a click in the middle of each key's zone. The number of
// keys clicked; 0 without the gauge.
int ClickGaugeKeys(const std::string& labels);

// "00:42:10" for seconds since the start.
std::string ClockText(double seconds);

} // namespace simhost
