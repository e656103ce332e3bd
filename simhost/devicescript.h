#pragma once
// The device script (the device program's `--script` format, one step a
// line, "<cycle> <command> [arguments]", `#` to the line's end a comment)
// run against the device gauge loaded in the panel: `key` presses keys by
// their face labels as clicks on their zones, `type` clicks the keys of
// the text's characters, `frame <name> [<page>]` saves the gauge's frame.
// A cycle is the device's engine cycle, 25 a second: a step is due once
// the scenario's clock has reached its cycle.
#include <cstdio>
#include <string>
#include <vector>

#include "simhost/scriptformat.h"

namespace simhost {

using DeviceScriptStep = devscript::Step;

// Parses a script (simhost/scriptformat.h); false with *error ("line 3:
// ..."). The gauge takes key, type and frame; the device program's click
// (at its window's coordinates) and quit have no meaning here and are
// refused.
inline bool ParseDeviceScript(const std::string& text, std::vector<DeviceScriptStep>* steps, std::string* error) {
    return devscript::Parse(text, steps, error, false);
}

struct GaugeScript {
    std::vector<DeviceScriptStep> steps;   // in cycle order
    size_t next = 0;
    std::string framesFolder;              // host folder; "" prints the grids only
    int frameEvery = 0;                    // also a frame ("cycle") every that many cycles
    int lastEvery = 0;                     // the last cycle such a frame was taken at
    FILE* out = stdout;                    // the grids
    std::vector<std::string> saved;        // stems of the frames written
    int failures = 0;                      // frames that could not be written
    int lastPage = 0;                      // the page last noted in pages.txt
    std::string lastTitle;
};

// A frame step's page when it names none.
constexpr int kAnyPage = -1000;

// The cycle of the device's clock at simSec seconds since the start.
int DeviceCycle(double simSec);
// The key steps due by simSec: clicks on the "ACARS" gauge.
void RunGaugeKeys(GaugeScript* s, double simSec);
// The frame steps due by simSec (after the panel's frame has drawn), and
// the periodic frame.
void RunGaugeFrames(GaugeScript* s, double simSec);
// Saves the gauge's frame as <folder>/<cycle, 8 digits>-<name>.png and
// .txt and prints its grid; false when there is no gauge or a file could
// not be written. A frame meant to show expectPage while the gauge notes
// another is named after the page it shows, and stderr says so; frames.txt
// lists each frame with its page, pages.txt each page the gauge reached, as
// the device program's do.
bool SaveDeviceGaugeFrame(GaugeScript* s, int cycle, const std::string& name, int expectPage = kAnyPage);
using devscript::IsFrameName;

} // namespace simhost
