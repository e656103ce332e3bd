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
constexpr long kMaxCycle = 100000000;

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool Fail(std::string* error, int line, const std::string& what) {
    if (error) *error = "line " + std::to_string(line) + ": " + what;
    return false;
}

// The key label that types a character: the character's own key, SP for a
// blank; "" for a character no key types.
std::string KeyOfCharacter(char c) {
    if (c == ' ') return "SP";
    if (devinput::IsCharacterKey(c)) return std::string(1, c);
    return "";
}

} // namespace

bool IsFrameName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
    return true;
}

bool ParseDeviceScript(const std::string& text, std::vector<DeviceScriptStep>* steps, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::vector<DeviceScriptStep> out;
    while (std::getline(lines, line)) {
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string cycle;
        if (!(words >> cycle)) continue;
        DeviceScriptStep s;
        s.line = number;
        char* end = nullptr;
        const long c = std::strtol(cycle.c_str(), &end, 10);
        if (*end || cycle[0] == '-' || c > kMaxCycle || !(words >> s.command))
            return Fail(error, number, "expected '<cycle> <command> ...'");
        s.cycle = static_cast<int>(c);
        s.command = Upper(s.command);
        if (s.command == "TYPE") {
            std::string rest;
            std::getline(words, rest);
            const size_t b = rest.find_first_not_of(" \t");
            rest = b == std::string::npos ? "" : rest.substr(b);
            rest.erase(rest.find_last_not_of(" \t") + 1);
            for (char ch : rest)
                if (KeyOfCharacter(ch).empty())
                    return Fail(error, number, std::string("no device key types '") + ch + "'");
            s.args.push_back(rest);
        } else {
            for (std::string w; words >> w;) s.args.push_back(w);
        }
        if (s.command == "KEY") {
            if (s.args.empty()) return Fail(error, number, "key: no key named");
            for (const std::string& k : s.args)
                if (devinput::GaugeZoneOfLabel(k) <= 0) return Fail(error, number, "no device key '" + k + "'");
        } else if (s.command == "FRAME") {
            // The page a frame is meant to show is the device program's
            // check; the gauge's frames carry the name they are given.
            if (s.args.empty() || s.args.size() > 2 || !IsFrameName(s.args[0]))
                return Fail(error, number, "frame: expected 'frame <name> [<page>]' (a name of letters, digits, '-', '_', '.')");
            if (s.args.size() == 2) {
                char* e = nullptr;
                std::strtol(s.args[1].c_str(), &e, 10);
                if (s.args[1].empty() || *e) return Fail(error, number, "frame: '" + s.args[1] + "' is not a page number");
            }
        } else if (s.command == "CLICK" || s.command == "QUIT") {
            return Fail(error, number, Upper(s.command) + " is the device program's own step; the gauge takes key, type and frame");
        } else if (s.command != "TYPE") {
            return Fail(error, number, "unknown step '" + s.command + "'");
        }
        out.push_back(std::move(s));
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const DeviceScriptStep& a, const DeviceScriptStep& b) { return a.cycle < b.cycle; });
    *steps = std::move(out);
    return true;
}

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
