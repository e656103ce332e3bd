#include "vexu/script.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/device/display.h"
#include "engine/device/keys.h"
#include "platform/win/frame.h"
#include "vexu/shell.h"

ScriptState Script;

namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

struct NamedKey {
    const char* label;
    int index;
};
// Face labels of the keys that are not a single character.
constexpr NamedKey Named[] = {
    {"ON", 10},   {"STRIP", 11}, {"SCREW-R", 12}, {"SCREW-L", 13}, {"MENU", 26}, {"INIT", 27}, {"PLN", 28},
    {"EMER", 29}, {"EXEC", 30},  {"STAT", 31},    {"WX", 32},      {"DISP", 33}, {"PRGS", 34}, {"MSGS", 35},
    {"COMM", 36}, {"NEXT", 37},  {"PREV", 38},    {"+/-", 40},     {"SP", 67},   {"DEL", 68},  {"CLR", 70},
};

} // namespace

int KeyByLabel(const std::string& raw) {
    const std::string label = Upper(raw);
    for (const NamedKey& k : Named)
        if (label == k.label) return k.index;
    if (label.size() == 2 && (label[0] == 'L' || label[0] == 'R') && label[1] >= '1' && label[1] <= '6')
        return (label[0] == 'L' ? 14 : 20) + (label[1] - '1');
    if (label.size() == 1) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(label[0])));
        for (int i = 0; i < DeviceKeyCount; ++i)
            if (DeviceKeys[i].type == KeyCharacter && DeviceKeys[i].code == c) return i;
    }
    return -1;
}

bool ParseScript(const std::string& text, std::string* error) {
    std::string all = text;
    std::replace(all.begin(), all.end(), ';', '\n');
    std::istringstream lines(all);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        ScriptStep s;
        std::string cycle;
        if (!(words >> cycle)) continue;
        char* end = nullptr;
        const long c = std::strtol(cycle.c_str(), &end, 10);
        if (*end || c < 0 || c > 100000000 || !(words >> s.command)) {
            if (error) *error = "script line " + std::to_string(number) + ": expected '<cycle> <command> ...'";
            return false;
        }
        s.cycle = static_cast<int>(c);
        s.command = Upper(s.command);
        if (s.command == "TYPE") {
            std::string rest;
            std::getline(words, rest);
            rest.erase(0, rest.find_first_not_of(' '));
            rest.erase(rest.find_last_not_of(" \t\r") + 1);
            s.args.push_back(rest);
        } else {
            for (std::string w; words >> w;) s.args.push_back(w);
        }
        const bool known = s.command == "KEY" || s.command == "TYPE" || s.command == "CLICK" ||
                           s.command == "FRAME" || s.command == "QUIT";
        bool ok = known;
        if (s.command == "KEY")
            for (const std::string& k : s.args) ok = ok && KeyByLabel(k) >= 0;
        if (s.command == "CLICK") ok = s.args.size() == 2;
        if (!ok) {
            if (error) *error = "script line " + std::to_string(number) + ": cannot use '" + line + "'";
            return false;
        }
        Script.steps.push_back(s);
    }
    std::stable_sort(Script.steps.begin(), Script.steps.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.cycle < b.cycle; });
    return true;
}

std::string ScreenGrid() {
    if (!Vexu.Window) return "";
    // The large font's cell: 8 pixels wide gives 32 columns over the screen area.
    return win::WindowTextGrid(Vexu.Window, &ScreenArea, 8, 14);
}

bool SaveFrame(const std::string& name) {
    if (!Vexu.Window) return false;
    win::UpdateWindow(Vexu.Window);
    const std::string grid = ScreenGrid();
    if (Script.printGrid) {
        std::printf("== frame %s (cycle %d)\n%s\n", name.c_str(), Vexu.EngineCycles, grid.c_str());
        std::fflush(stdout);
    }
    Script.saved.push_back(name);
    if (Script.framesFolder.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(Script.framesFolder, ec);
    const std::string base = (std::filesystem::path(Script.framesFolder) / name).string();
    const bool png = win::SaveWindowPng(Vexu.Window, base + ".png") == 1;
    const bool txt = win::SaveTextFile(base + ".txt", grid + "\n") == 1;
    return png && txt;
}

void RunScriptTick() {
    const int cycle = Vexu.EngineCycles;
    if (cycle == Script.lastCycle) return;
    Script.lastCycle = cycle;
    if (Script.frameEvery > 0 && cycle > 0 && cycle % Script.frameEvery == 0) {
        char name[32];
        std::snprintf(name, sizeof name, "cycle-%07d", cycle);
        SaveFrame(name);
    }
    while (Script.next < Script.steps.size() && Script.steps[Script.next].cycle <= cycle) {
        const ScriptStep& s = Script.steps[Script.next++];
        if (s.command == "KEY") {
            for (const std::string& k : s.args) {
                const DeviceKey& key = DeviceKeys[KeyByLabel(k)];
                win::PostClick(Vexu.Window, key.x + key.width / 2, key.y + key.height / 2);
            }
        } else if (s.command == "TYPE") {
            win::PostText(Vexu.Window, s.args.empty() ? "" : s.args[0].c_str());
        } else if (s.command == "CLICK") {
            win::PostClick(Vexu.Window, std::atoi(s.args[0].c_str()), std::atoi(s.args[1].c_str()));
        } else if (s.command == "FRAME") {
            SaveFrame(s.args.empty() ? "frame" : s.args[0]);
        } else if (s.command == "QUIT") {
            win::PostMessage(Vexu.Window, win::WM_CLOSE, 0, 0);
        }
    }
}
