// The end of the demo: what the run showed, from what happened. The pages
// the device reached (the device program's pages.txt beside its frames),
// the frames with the page each shows, the programs' logs, and the
// logbook of the run's product copy read by the engine's own reader.
// Exit 0 when the device ended on Flight Complete and the logbook holds a
// closed record of the flight; 1 with a line saying what was not reached.
//   demo_summary <product copy> <frames folder>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/strings.h"
#include "engine/persistence/logbook.h"
#include "engine/state/flightrecord.h"
#include "engine/state/folders.h"
#include "engine/state/profile.h"
#include "platform/win/paths.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFlightCompletePage = 30;

struct Shown {
    std::string what;  // the cycle (pages.txt) or the frame's stem (frames.txt)
    int page = 0;
    std::string title;
};

std::vector<Shown> ReadShown(const fs::path& file) {
    std::vector<Shown> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos) continue;
        out.push_back({line.substr(0, a), std::atoi(line.c_str() + a + 1), line.substr(b + 1)});
    }
    return out;
}

struct Entry {
    int logno;
    std::string route, code;
    int minutes;
    bool closed;
};

// The logbook of the product copy, read as the engine reads it; -1 when
// it cannot be read whole.
int ReadLogbook(const fs::path& run, const std::string& airline, std::vector<Entry>* entries) {
    win::ClearDriveMaps();
    win::SetDriveMap('C', run.string());
    ResetFolderState();
    std::strcpy(Folders.RootFolder, "C:\\");
    ResetProfileState();
    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, airline.c_str());
    ResetLogbookState();
    if (LoadLog() != 0) return -1;
    for (int i = 0; i < Logbook.Count; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.Logno < 1) continue;
        entries->push_back({r.Logno, std::string(r.SRC) + "-" + r.DST, r.Code, r.Minutes, r.Status == 1});
    }
    return 0;
}

void Usage(FILE* to) {
    std::fprintf(to,
                 "usage: demo_summary <product copy> <frames folder>\n"
                 "\n"
                 "What a demo run showed, from its own files: the pages the device reached\n"
                 "(pages.txt in the frames folder), each frame with its page (frames.txt), the\n"
                 "logs' ERROR lines and the logbook's records of the product copy.\n"
                 "\n"
                 "Exit: 0 when the device ended at Flight Complete and the logbook holds flight\n"
                 "101 closed; 1 with a last line saying what was not reached; 2 on a usage error.\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
        Usage(stdout);
        return 0;
    }
    if (argc != 3 || argv[1][0] == '-') {
        Usage(stderr);
        return 2;
    }
    const fs::path run = argv[1], frames = argv[2];
    const std::vector<Shown> pages = ReadShown(frames / "pages.txt");
    const std::vector<Shown> shots = ReadShown(frames / "frames.txt");

    std::printf("\nThe demo flight: Cascadia Connect 101, Seattle-Tacoma to Portland, flown by simhost on the\n"
                "virtual clock with the Skyhollow module loaded and the device vexu beside it in lock-step\n"
                "on demo/device.script. What the run showed:\n\n");
    std::string reached;
    for (size_t i = 0; i < pages.size(); ++i)
        if (i == 0 || pages[i].title != pages[i - 1].title) reached += (reached.empty() ? "" : ", ") + pages[i].title;
    std::printf("The device's pages, in the order it reached them: %s\n",
                reached.empty() ? "(none noted)" : reached.c_str());

    std::printf("Device frames (%zu, in order by their cycle): %s\n", shots.size(), frames.c_str());
    for (const Shown& f : shots) std::printf("  %s.png  (and .txt): %s\n", f.what.c_str(), f.title.c_str());

    const fs::path logs = run / "Skyhollow" / "Data" / "Logs";
    std::printf("Logs: %s\n", logs.c_str());
    std::vector<fs::path> logFiles, logbooks;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(logs, ec))
        if (e.path().extension() == ".log") logFiles.push_back(e.path());
    for (const auto& e : fs::directory_iterator(run / "Skyhollow" / "Data", ec))
        if (e.is_regular_file() && e.path().extension() == ".log") logbooks.push_back(e.path());
    std::sort(logFiles.begin(), logFiles.end());
    std::sort(logbooks.begin(), logbooks.end());
    for (const fs::path& l : logFiles) {
        std::ifstream in(l);
        int lines = 0;
        std::vector<std::string> errors;
        for (std::string line; std::getline(in, line); ++lines)
            if (line.find("ERROR") != std::string::npos) errors.push_back(line);
        std::printf("  %s  (%d lines, %zu with ERROR)\n", l.filename().c_str(), lines, errors.size());
        for (const std::string& e : errors) std::printf("    %s\n", e.c_str());
    }
    std::printf("The product folder the run used (a copy of demo/): %s\n", run.c_str());

    bool closedRecord = false;
    for (const fs::path& lb : logbooks) {
        std::vector<Entry> entries;
        if (ReadLogbook(run, lb.stem().string(), &entries) != 0) {
            std::printf("Logbook %s: cannot be read whole\n", lb.filename().c_str());
            continue;
        }
        std::printf("Logbook %s: %zu record(s)\n", lb.filename().c_str(), entries.size());
        for (const Entry& e : entries) {
            // "--" is the code a flight starts with: nothing on the flight set another.
            std::printf("  Flight %d %s, close code %s%s, %d block minutes, %s\n", e.logno, e.route.c_str(),
                        e.code.c_str(), e.code == "--" ? " (none set)" : "", e.minutes,
                        e.closed ? "closed" : "open");
            closedRecord = closedRecord || (e.logno == 101 && e.closed);
        }
    }

    // What was not reached, in one line.
    if (pages.empty() || pages.back().page != kFlightCompletePage) {
        std::printf("\nThe demo did not end at Flight Complete: the device's last page was %s.\n",
                    pages.empty() ? "not noted" : pages.back().title.c_str());
        return 1;
    }
    if (!closedRecord) {
        std::printf("\nThe demo reached Flight Complete, but the logbook holds no closed record of flight 101.\n");
        return 1;
    }
    std::printf("\nThe device ended at Flight Complete and the logbook holds flight 101, closed.\n");
    return 0;
}
