/*
 * Feeds the device window from two sources, the steps parsed from the command line and a second
 * simulator connection, and saves what the window shows. ParseScript fills Script before the
 * window exists; RunScriptTick, hooked into the shell's timer, then drains the connection on each
 * tick and runs the due steps once per engine cycle. Input goes in as clicks, text and messages to
 * the window, not as calls into the engine. SaveFrame and NotePageReached describe the page from
 * DrawnList, the list drawn last.
 */
#include "vexu/script.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/device/display.h"
#include "engine/device/keys.h"
#include "engine/state/device.h"
#include "platform/sim/simconnect.h"
#include "platform/win/frame.h"
#include "simhost/deviceinput.h"
#include "simhost/scriptformat.h"
#include "vexu/shell.h"

ScriptState Script;

namespace {

// The cast to unsigned char matters: toupper is undefined for a negative char, which a non-ASCII
// byte can be.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The scenario's device input (simhost's key and type steps): a connection
// of its own, outside lock-step, that takes every change of the area.
constexpr uint32_t kInputArea = 1;
constexpr uint32_t kInputDefine = 1;
constexpr uint32_t kInputFirst = 1;    // the steps already there
constexpr uint32_t kInputChanges = 2;  // and each one after

// A null handle means closed. seen is carried from one record to the next by devinput::Take and
// starts at 0 with each new connection.
struct InputLink {
    sim::Handle handle = nullptr;
    uint32_t seen = 0;
};
InputLink Input;

// Clicks the centre of the key, so the press takes the window's route: a key at x 100, 30 wide, is
// clicked at x 115. An unknown label is reported and skipped; the run goes on.
void PressKey(const std::string& label) {
    const int k = KeyByLabel(label);
    if (k < 0) {
        std::fprintf(stderr, "vexu: no device key '%s'\n", label.c_str());
        return;
    }
    const DeviceKey& key = DeviceKeys[k];
    win::PostClick(Vexu.Window, key.x + key.width / 2, key.y + key.height / 2);
}

void TakeInputRecord(const sim::Recv* msg, uint32_t size) {
    // The size test also protects the subtraction below: size is unsigned, so a record shorter
    // than the header would wrap to a huge length.
    if (msg->kind != sim::RecvKind::ClientData || size < sim::kSimObjectDataHeader) return;
    uint32_t lost = 0;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(msg) + sim::kSimObjectDataHeader;
    for (const devinput::Entry& e : devinput::Take(bytes, size - sim::kSimObjectDataHeader, &Input.seen, &lost)) {
        if (e.kind == devinput::kKey) {
            std::istringstream words(e.text);
            for (std::string w; words >> w;) PressKey(w);
        } else if (e.kind == devinput::kType) {
            win::PostText(Vexu.Window, e.text.c_str());
        }
    }
    if (lost) std::fprintf(stderr, "vexu: %u device step(s) of the scenario came too fast and were lost\n", lost);
}

} // namespace

int KeyByLabel(const std::string& raw) {
    const std::string label = Upper(raw);
    for (const devinput::NamedKey& k : devinput::kNamedKeys)
        if (label == k.label) return k.index;
    // L1 to L6 are indices 14 to 19 and R1 to R6 are 20 to 25, so "R3" gives 20 + 2 = 22.
    if (label.size() == 2 && (label[0] == 'L' || label[0] == 'R') && label[1] >= '1' && label[1] <= '6')
        return (label[0] == 'L' ? 14 : 20) + (label[1] - '1');
    if (label.size() == 1) {
        // The label was upper-cased above, but character keys are compared by lower-case code, so
        // "A" and "a" find the same key.
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(label[0])));
        for (int i = 0; i < DeviceKeyCount; ++i)
            if (DeviceKeys[i].type == KeyCharacter && DeviceKeys[i].code == c) return i;
    }
    return -1;
}

// Adds to the steps already there, so --script and --do can be combined. A parse error returns
// before anything is added.
bool ParseScript(const std::string& text, std::string* error) {
    std::string all = text;
    std::replace(all.begin(), all.end(), ';', '\n');
    std::vector<devscript::Step> read;
    std::string why;
    if (!devscript::Parse(all, &read, &why, true)) {
        // The line itself too, as it was given ("--do" steps are one line).
        std::istringstream lines(all);
        std::string line;
        for (int n = std::atoi(why.c_str() + 5); n > 0 && std::getline(lines, line); --n) {}
        // For a blank line the search gives npos, and npos + 1 wraps to 0, so the whole line is
        // erased.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (error) *error = "script " + why + " ('" + line + "')";
        return false;
    }
    for (devscript::Step& r : read) Script.steps.push_back({r.cycle, std::move(r.command), std::move(r.args)});
    // The sort is stable so that steps of one cycle run in the order given. It must happen before
    // the ticks start, because Script.next is an index into this order.
    std::stable_sort(Script.steps.begin(), Script.steps.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.cycle < b.cycle; });
    return true;
}

std::string ScreenGrid() {
    if (!Vexu.Window) return "";
    // The large font's cell: 8 pixels wide gives 32 columns over the screen
    // area; a longer line of the small font makes its row longer.
    return win::WindowTextGrid(Vexu.Window, &ScreenArea, 8, 14);
}

int ShownPage(std::string* title) {
    // The page drawn last, and its title: the first text of its top row.
    if (title) {
        title->clear();
        // Takes the first non-empty text of row 0 in list order, not the leftmost. If it is all
        // spaces the title falls back to "page <n>", which NotePageReached treats as no page.
        for (int i = 0; i < DrawnList.count && i < DisplayItemMax; ++i)
            if (DrawnList.items[i].row == 0 && DrawnList.items[i].text[0]) {
                *title = DrawnList.items[i].text;
                break;
            }
        const size_t b = title->find_first_not_of(' '), e = title->find_last_not_of(' ');
        *title = b == std::string::npos ? "" : title->substr(b, e - b + 1);
        if (title->empty()) *title = "page " + std::to_string(DrawnList.page);
    }
    return DrawnList.page;
}

namespace {

using devscript::Slug;

// Opens and closes the file for each line, so lines already noted survive a run that is cut short.
// Appending also keeps the lines of earlier runs in the same folder.
void AppendLine(const std::string& file, const std::string& line) {
    if (Script.framesFolder.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(Script.framesFolder, ec);
    if (FILE* fp = std::fopen((std::filesystem::path(Script.framesFolder) / file).c_str(), "a")) {
        std::fprintf(fp, "%s\n", line.c_str());
        std::fclose(fp);
    }
}

} // namespace

void NotePageReached() {
    std::string title;
    const int page = ShownPage(&title);
    // Between two pages the drawn list may be empty for a moment: no page.
    if (DrawnList.count == 0 || title == "page " + std::to_string(page)) return;
    // The title counts too: a page that keeps its number but changes its title gets a new line.
    if (page == Script.lastPage && title == Script.lastTitle) return;
    Script.lastPage = page;
    Script.lastTitle = title;
    AppendLine("pages.txt", std::to_string(Vexu.EngineCycles) + "\t" + std::to_string(page) + "\t" + title);
}

bool SaveFrame(const std::string& asked, int expectPage) {
    if (!Vexu.Window) return false;
    // Any pending paint must happen first, or the picture, the grid and the drawn list would lag
    // behind the device.
    win::UpdateWindow(Vexu.Window);
    NotePageReached();
    std::string title;
    const int page = ShownPage(&title);
    // A frame meant to show a page that is not there is named after what it
    // shows, so no file claims a page the device did not reach.
    std::string name = asked;
    if (expectPage != kAnyPage && page != expectPage) {
        name = Slug(title).empty() ? "page-" + std::to_string(page) : Slug(title);
        std::fprintf(stderr, "vexu: frame '%s' was to show page %d, the device shows page %d (%s): saved as '%s'\n",
                     asked.c_str(), expectPage, page, title.c_str(), name.c_str());
    }
    const std::string grid = ScreenGrid();
    if (Script.printGrid) {
        std::printf("== frame %s (cycle %d)\n%s\n", name.c_str(), Vexu.EngineCycles, grid.c_str());
        std::fflush(stdout);
    }
    Script.saved.push_back(name);
    if (Script.framesFolder.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(Script.framesFolder, ec);
    // Named after the cycle first, so a listing of the folder is in order.
    char stem[24];
    // Eight digits is a minimum width; even the longest int with its dash and terminator takes 13
    // bytes, within the 24.
    std::snprintf(stem, sizeof stem, "%08d-", Vexu.EngineCycles);
    const std::string base = (std::filesystem::path(Script.framesFolder) / (stem + name)).string();
    const bool png = win::SaveWindowPng(Vexu.Window, base + ".png") == 1;
    const bool txt = win::SaveTextFile(base + ".txt", grid + "\n") == 1;
    AppendLine("frames.txt", stem + name + "\t" + std::to_string(page) + "\t" + title);
    return png && txt;
}

// DeviceIdle calls this again and again, so an open link returns at once and a failed open is
// simply tried again later.
bool OpenScenarioInput() {
    if (Input.handle) return true;
    // Outside lock-step whatever the program's own link does: the host
    // waits for no acknowledgement from this connection.
    const char* ls = std::getenv("SKH_SIM_LOCKSTEP");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards ls only tells a
    // variable that was set from one that was not.
    const std::string kept = ls ? ls : "";
    ::setenv("SKH_SIM_LOCKSTEP", "0", 1);
    const bool open = sim::Open(&Input.handle, "vexu device input") == sim::kOk;
    if (ls) ::setenv("SKH_SIM_LOCKSTEP", kept.c_str(), 1);
    else ::unsetenv("SKH_SIM_LOCKSTEP");
    if (!open) return false;
    // Beside a lock-step link the input is read as each frame arrives.
    if (kept == "1") sim::SetReadOnRequest(Input.handle, true);
    Input.seen = 0;
    sim::MapClientDataNameToID(Input.handle, devinput::kAreaName, kInputArea);
    sim::AddToClientDataDefinition(Input.handle, kInputDefine, 0, static_cast<int32_t>(devinput::kAreaSize));
    sim::RequestClientData(Input.handle, kInputArea, kInputFirst, kInputDefine, sim::ClientDataPeriod::Once);
    sim::RequestClientData(Input.handle, kInputArea, kInputChanges, kInputDefine, sim::ClientDataPeriod::OnSet);
    return true;
}

// Messages are drained before the connection is checked, so steps that arrived just before it
// dropped are still carried out.
void PollScenarioInput() {
    if (!Input.handle) return;
    const sim::Recv* msg = nullptr;
    uint32_t size = 0;
    while (sim::GetNextDispatch(Input.handle, &msg, &size) == sim::kOk) TakeInputRecord(msg, size);
    if (!sim::IsConnected(Input.handle)) CloseScenarioInput();
}

void ReadScenarioInput() {
    if (Input.handle) sim::ReadNow(Input.handle);
}

// Resetting the whole link makes a second call harmless and lets OpenScenarioInput start afresh.
void CloseScenarioInput() {
    if (Input.handle) sim::Close(Input.handle);
    Input = InputLink{};
}

void RunScriptTick() {
    PollScenarioInput();
    const int cycle = Vexu.EngineCycles;
    // The timer ticks four times per engine cycle; without this test a periodic frame would be
    // saved on each of those ticks.
    if (cycle == Script.lastCycle) return;
    Script.lastCycle = cycle;
    if (!Script.framesFolder.empty()) NotePageReached();
    if (Script.frameEvery > 0 && cycle > 0 && cycle % Script.frameEvery == 0) {
        SaveFrame("cycle");
    }
    // Comparing with <= also runs steps whose cycle has already passed. next moves on before the
    // step is carried out, so each step runs once.
    while (Script.next < Script.steps.size() && Script.steps[Script.next].cycle <= cycle) {
        const ScriptStep& s = Script.steps[Script.next++];
        if (s.command == "KEY") {
            for (const std::string& k : s.args) PressKey(k);
        } else if (s.command == "TYPE") {
            win::PostText(Vexu.Window, s.args.empty() ? "" : s.args[0].c_str());
        } else if (s.command == "CLICK") {
            win::PostClick(Vexu.Window, std::atoi(s.args[0].c_str()), std::atoi(s.args[1].c_str()));
        } else if (s.command == "FRAME") {
            SaveFrame(s.args.empty() ? "frame" : s.args[0],
                      s.args.size() > 1 ? std::atoi(s.args[1].c_str()) : kAnyPage);
        } else if (s.command == "QUIT") {
            // The close is only posted, so the remaining steps due at this cycle still run.
            win::PostMessage(Vexu.Window, win::WM_CLOSE, 0, 0);
        }
    }
}
