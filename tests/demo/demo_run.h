#pragma once
// What the tests of the programs together share: reading a whole file, and
// the demo flown by simhost with vexu beside it in lock-step on its device
// script.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "demo/demo_checks.h"

namespace demorun {

// Runs the scenario on a copy of the product folder at root, the device
// saving its frames in frames; the programs' output goes to dir/out.txt.
// What std::system returns.
// frameMs, when given, is simhost's frame length (fewer, longer frames run
// the same flight in less time; the device's cycles follow the clock).
inline int RunScriptedDemo(const std::filesystem::path& dir, const std::filesystem::path& root,
                           const std::filesystem::path& scenario, const std::filesystem::path& frames,
                           int frameMs = 0, const std::string& deviceExtra = "") {
    const std::string frameLength = frameMs > 0 ? " --frame-ms " + std::to_string(frameMs) : std::string();
    const std::string cmd = "SKH_SIM_LOCKSTEP=1 SKH_SIM_SOCKET='" + (dir / "sim.sock").string() +
                            "' SKH_MODULE_PATH='" MODULE_DIR "' env -u SKH_DRIVES -u SKH_CWD '" SIMHOST_EXE
                            "' --root '" + root.string() + "' --scenario '" + scenario.string() + "'" + frameLength +
                            " --launch '" VEXU_EXE "' --root '" + root.string() + "' --frames '" + frames.string() +
                            "' --script '" + (root / "device.script").string() + "' --answers yes --final-frame end " +
                            deviceExtra + " > '" +
                            (dir / "out.txt").string() + "' 2>&1";
    return std::system(cmd.c_str());
}

}  // namespace demorun
