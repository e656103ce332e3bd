#include "simhost/devicescript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/panel/frames.h"
#include "platform/panel/loader.h"
#include "simhost/deviceinput.h"
#include "simhost/runner.h"

namespace simhost {

namespace {

constexpr int kCyclesPerSecond = 25;
using devscript::KeyOfCharacter;
using devscript::kMaxCycle;

} // namespace

int DeviceCycle(double simSec) {
    if (!(simSec > 0)) return 0;
    const double c = std::floor(simSec * kCyclesPerSecond + 1e-6);
    return c >= static_cast<double>(kMaxCycle) ? static_cast<int>(kMaxCycle) : static_cast<int>(c);
}

void RunGaugeKeys(GaugeScript* s, double simSec) {
    const int cycle = DeviceCycle(simSec);
    while (s->next < s->steps.size() && s->steps[s->next].cycle <= cycle) {
        const DeviceScriptStep& st = s->steps[s->next];
        if (st.command == "FRAME") return;   // taken after the panel has drawn
        ++s->next;
        if (st.command == "KEY") {
            std::string labels;
            for (const std::string& a : st.args) labels += (labels.empty() ? "" : " ") + a;
            ClickGaugeKeys(labels);
        } else if (st.command == "TYPE") {
            for (char c : st.args.empty() ? std::string() : st.args[0]) ClickGaugeKeys(KeyOfCharacter(c));
        }
    }
}

void RunGaugeFrames(GaugeScript* s, double simSec) {
    const int cycle = DeviceCycle(simSec);
    while (s->next < s->steps.size() && s->steps[s->next].cycle <= cycle && s->steps[s->next].command == "FRAME") {
        const DeviceScriptStep& st = s->steps[s->next++];
        SaveDeviceGaugeFrame(s, st.cycle, st.args[0]);
    }
    if (s->frameEvery > 0 && cycle / s->frameEvery > s->lastEvery / s->frameEvery) {
        const int at = cycle / s->frameEvery * s->frameEvery;
        s->lastEvery = cycle;
        SaveDeviceGaugeFrame(s, at, "cycle");
    }
}

bool SaveDeviceGaugeFrame(GaugeScript* s, int cycle, const std::string& name) {
    const panel::GaugeHeader* g = panel::FindGauge("ACARS");
    if (!g) {
        ++s->failures;
        return false;
    }
    char stem[24];
    std::snprintf(stem, sizeof stem, "%08d-", cycle);
    std::string grid;
    bool ok = true;
    if (!s->framesFolder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(s->framesFolder, ec);
        const std::string base = (std::filesystem::path(s->framesFolder) / (stem + name)).string();
        ok = panel::SaveGaugeFrame(g, base, &grid) == 1;
        if (!ok) {
            ++s->failures;
            std::fprintf(stderr, "simhost: cannot write the gauge frame %s.png / .txt\n", base.c_str());
        }
    } else {
        grid = panel::GaugeTextGrid(g);
    }
    if (ok) s->saved.push_back(stem + name);
    if (s->out) {
        std::fprintf(s->out, "== frame %s (cycle %d)\n%s\n", name.c_str(), cycle, grid.c_str());
        std::fflush(s->out);
    }
    return ok;
}

} // namespace simhost
