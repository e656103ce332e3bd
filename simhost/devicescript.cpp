/*
 * Plays a timed script on the "ACARS" gauge: key and type steps become clicks, frame steps become
 * saved pictures with their text grid. RunGaugeKeys and RunGaugeFrames share the cursor s->next,
 * and the first halts at a due FRAME that only the second consumes. The host therefore has to call
 * the keys before the panel draws and the frames after it, or the script stalls. Steps must be in
 * rising cycle order, since both loops stop at the first one not yet due.
 */
#include "simhost/devicescript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "platform/panel/frames.h"
#include "platform/panel/loader.h"
#include "simhost/deviceinput.h"
#include "simhost/runner.h"

namespace simhost {

namespace {

constexpr int kCyclesPerSecond = 25;
using devscript::KeyOfCharacter;
using devscript::kMaxCycle;

// Lines are added to what the file holds, so a second run into the same folder continues the old
// lists. A failure to open is ignored and not counted in s->failures.
void AppendLine(const GaugeScript* s, const char* file, const std::string& line) {
    if (s->framesFolder.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(s->framesFolder, ec);
    if (FILE* fp = std::fopen((std::filesystem::path(s->framesFolder) / file).c_str(), "a")) {
        std::fprintf(fp, "%s\n", line.c_str());
        std::fclose(fp);
    }
}

// The page the gauge shows, as it noted it; false before its first page.
bool ShownPage(int* page, std::string* title) {
    if (!panel::GaugePage("ACARS", page, title)) return false;
    if (title->empty()) *title = "page " + std::to_string(*page);
    return true;
}

// Logs changes only, so staying on a page adds nothing while coming back to an earlier one adds a
// new line.
void NotePageReached(GaugeScript* s, int cycle) {
    int page = 0;
    std::string title;
    if (!ShownPage(&page, &title) || (page == s->lastPage && title == s->lastTitle)) return;
    s->lastPage = page;
    s->lastTitle = title;
    AppendLine(s, "pages.txt", std::to_string(cycle) + "\t" + std::to_string(page) + "\t" + title);
}

} // namespace

// The negated test also sends NaN to 0. The small addend keeps rounding from losing a cycle: a
// product of 28.9999999999 counts as 29. The limit is applied before the cast, because converting
// a double too large for int is undefined.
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
            // One click per character of the first argument; a TYPE without arguments presses
            // nothing.
            for (char c : st.args.empty() ? std::string() : st.args[0]) ClickGaugeKeys(KeyOfCharacter(c));
        }
    }
}

void RunGaugeFrames(GaugeScript* s, double simSec) {
    const int cycle = DeviceCycle(simSec);
    NotePageReached(s, cycle);
    // Stops at a KEY or TYPE too, so keys scripted between two frames are pressed and drawn before
    // the second is saved.
    while (s->next < s->steps.size() && s->steps[s->next].cycle <= cycle && s->steps[s->next].command == "FRAME") {
        const DeviceScriptStep& st = s->steps[s->next++];
        SaveDeviceGaugeFrame(s, st.cycle, st.args[0], st.args.size() > 1 ? std::atoi(st.args[1].c_str()) : kAnyPage);
    }
    // Integer division finds a crossed multiple even when cycles are skipped. With frameEvery 50
    // and lastEvery 90, cycle 210 gives 4 > 1 and saves one frame, labelled 200; 100 and 150 are
    // not made up.
    if (s->frameEvery > 0 && cycle / s->frameEvery > s->lastEvery / s->frameEvery) {
        const int at = cycle / s->frameEvery * s->frameEvery;
        s->lastEvery = cycle;
        SaveDeviceGaugeFrame(s, at, "cycle");
    }
}

bool SaveDeviceGaugeFrame(GaugeScript* s, int cycle, const std::string& asked, int expectPage) {
    const panel::GaugeHeader* g = panel::FindGauge("ACARS");
    if (!g) {
        ++s->failures;
        return false;
    }
    // A frame meant to show a page that is not there is named after what it
    // shows, so no file claims a page the gauge did not reach.
    int page = 0;
    std::string title;
    const bool noted = ShownPage(&page, &title);
    std::string name = asked;
    // Without a noted page there is nothing to compare, so the asked name stands.
    if (noted && expectPage != kAnyPage && page != expectPage) {
        name = devscript::Slug(title).empty() ? "page-" + std::to_string(page) : devscript::Slug(title);
        std::fprintf(stderr, "simhost: frame '%s' was to show page %d, the gauge shows page %d (%s): saved as '%s'\n",
                     asked.c_str(), expectPage, page, title.c_str(), name.c_str());
    }
    char stem[24];
    // Zero padding makes the names sort by cycle: 100 becomes "00000100-".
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
    // With no frames folder ok stays true, so the name is listed here although no file exists.
    if (ok) s->saved.push_back(stem + name);
    if (ok && noted) AppendLine(s, "frames.txt", stem + name + "\t" + std::to_string(page) + "\t" + title);
    if (s->out) {
        std::fprintf(s->out, "== frame %s (cycle %d)\n%s\n", name.c_str(), cycle, grid.c_str());
        std::fflush(s->out);
    }
    return ok;
}

} // namespace simhost
