// List Flights on the Flight Dispatch page for one aircraft over a
// 20,000-entry schedule and a 32,000-airport table (a plain program): the
// first search loads the airport window, the later ones reuse it. Prints
// each search's wall, CPU and system time beside the goals (and the load
// average) and the rows found; fails when a search lists nothing. A fifth
// argument names a file for the last search's list, one row a line, so two
// builds can be shown to list the same flights. The tree's folders are set
// an hour back, as those of a product installed before the flight are.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "engine/admin/dispatch.h"
#include "engine/admin/pages.h"
#include "engine/admin/shell.h"
#include "engine/core/log.h"
#include "engine/state/airports.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/requestedflight.h"
#include "engine/world/airline.h"
#include "platform/win/clock.h"
#include "platform/win/dialog.h"
#include "platform/win/paths.h"
#include "platform/win/window.h"
#include "tests/engine/admin/dispatch_tree.h"
#include "tests/engine/admin/page_script.h"

namespace {


int Rows(win::HWND page) { return static_cast<int>(win::SendDlgItemMessage(page, 1000, win::LVM_GETITEMCOUNT, 0, 0)); }

std::string Cell(win::HWND page, int row, int column) {
    return ListCellText(page, 1000, row, column);
}

void Press(win::HWND page, int id) {
    win::SendMessage(page, win::WM_COMMAND, win::MAKEWPARAM(id, win::BN_CLICKED), 0);
}

// User and system CPU of this process so far, in ms.
void Cpu(double* user, double* system) {
    struct rusage u{};
    getrusage(RUSAGE_SELF, &u);
    *user = u.ru_utime.tv_sec * 1e3 + u.ru_utime.tv_usec / 1e3;
    *system = u.ru_stime.tv_sec * 1e3 + u.ru_stime.tv_usec / 1e3;
}

long MinorFaults() {
    struct rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

void SetBack(const std::filesystem::path& p) {
    struct timespec t[2];
    clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= 3600;
    t[1] = t[0];
    utimensat(AT_FDCWD, p.c_str(), t, 0);
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one;
    in >> one;
    return one;
}

const char* Met(bool ok) { return ok ? "met" : "MISSED"; }

} // namespace

int main(int argc, char** argv) {
    // [runs [airports [schedule entries [list file]]]]; the figures are for the defaults.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int Airports = argc > 2 ? std::clamp(std::atoi(argv[2]), 10, 32000) : 32000;
    const int ScheduleEntries = argc > 3 ? std::clamp(std::atoi(argv[3]), 1, 20000) : 20000;
    char tmpl[] = "/tmp/skh_bench_dispatch_XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir) return 2;
    const std::filesystem::path root = dir;
    ResetFolderState();
    ResetLogState();
    ResetOptions();
    ResetProfileState();
    ResetFlightSpec();
    ResetDispatchPage();
    if (!dispatchtree::Build(root, Airports, ScheduleEntries) || LoadAirline() != 1) {
        std::fprintf(stderr, "bench_dispatch: the product tree could not be made in %s\n", dir);
        return 2;
    }
    {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory()) SetBack(it->path());
        SetBack(root);
    }
    CreateLog();
    const win::HWND page =
        win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(162), nullptr, FlightDispatchProc);
    if (!page) return 2;
    win::SetDlgItemText(page, 1018, "KSEA");
    // The combo leaves out types the airline's aircraft list does not name;
    // the demo airline flies the B738, so it is offered as that list would.
    if (win::SendDlgItemMessage(page, 1323, win::CB_FINDSTRINGEXACT, static_cast<win::WPARAM>(-1),
                                reinterpret_cast<win::LPARAM>(dispatchtree::AircraftLine)) < 0)
        win::SendDlgItemMessage(page, 1323, win::CB_ADDSTRING, 0,
                                reinterpret_cast<win::LPARAM>(dispatchtree::AircraftLine));
    win::SendDlgItemMessage(page, 1323, win::CB_SELECTSTRING, static_cast<win::WPARAM>(-1),
                            reinterpret_cast<win::LPARAM>(dispatchtree::AircraftLine));
    win::SetDlgItemText(page, 1010, "0");

    const char* listFile = argc > 4 ? argv[4] : nullptr;
    std::vector<double> ms;
    std::vector<long> faults;
    double wallSum = 0, userSum = 0, systemSum = 0, firstCpu = 0, firstSystem = 0;
    int rows = 0, loaded = 0;
    const std::string loadBefore = LoadAverage();
    for (int i = 0; i < runs; ++i) {
        double u0, s0, u1, s1;
        const long f0 = MinorFaults();
        Cpu(&u0, &s0);
        const auto t0 = std::chrono::steady_clock::now();
        Press(page, 1088);
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - t0;
        Cpu(&u1, &s1);
        faults.push_back(MinorFaults() - f0);
        ms.push_back(spent.count());
        wallSum += spent.count();
        userSum += u1 - u0;
        systemSum += s1 - s0;
        if (i == 0) {
            firstCpu = (u1 - u0) + (s1 - s0);
            firstSystem = s1 - s0;
        }
        rows = Rows(page);
        loaded = AirportTable.Count;
        if (rows == 0) {
            std::fprintf(stderr, "bench_dispatch: search %d listed no flights\n", i + 1);
            return 1;
        }
        if (listFile && i == runs - 1) {
            std::ofstream list(listFile, std::ios::binary);
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < 14; ++c) list << (c ? "\t" : "") << Cell(page, r, c);
                list << "\n";
            }
        }
        Press(page, 2);
    }
    std::vector<double> warm(ms.begin() + 1, ms.end());
    std::sort(warm.begin(), warm.end());
    const double cpuSum = userSum + systemSum;
    std::printf("List Flights, %d schedule entries, %d airports in the file (%d in the window), %d rows; load %s, %s after:\n",
                ScheduleEntries, Airports, loaded, rows, loadBefore.c_str(), LoadAverage().c_str());
    std::printf("  first search (loads the airport window): %.1f ms wall, %.1f ms CPU (%.1f system)   goal: under 100 ms wall (load < 4): %s\n",
                ms[0], firstCpu, firstSystem, Met(ms[0] < 100));
    if (!warm.empty())
        std::printf("  later searches: median %.1f ms, worst %.1f ms wall over %zu   goal: under 50 ms (load < 4): %s\n",
                    warm[warm.size() / 2], warm.back(), warm.size(), Met(warm[warm.size() / 2] < 50));
    std::printf("  all %d searches: %.1f ms wall, %.1f ms CPU (%.2f x)   goal: wall within 2 x CPU: %s\n", runs, wallSum,
                cpuSum, cpuSum > 0 ? wallSum / cpuSum : 0.0, Met(wallSum <= 2 * cpuSum));
    std::printf("  system time: %.1f ms of %.1f ms CPU (%.0f%%)   goal: under 20%%: %s\n", systemSum, cpuSum,
                cpuSum > 0 ? 100 * systemSum / cpuSum : 0.0, Met(systemSum < 0.2 * cpuSum));
    // The system time of the first search is mostly the kernel giving the
    // airport table's pages on their first write; later searches reuse them.
    std::vector<long> warmFaults(faults.begin() + 1, faults.end());
    std::sort(warmFaults.begin(), warmFaults.end());
    std::printf("  page faults (tables touched the first time): %ld at the first, median %ld at the later ones\n",
                faults[0], warmFaults.empty() ? 0L : warmFaults[warmFaults.size() / 2]);
    win::DestroyWindow(page);
    if (listFile && Log.LogPath[0]) {
        // The program log after the list: the same searches log the same lines.
        std::ifstream in(win::HostPath(Log.LogPath), std::ios::binary);
        std::ofstream(listFile, std::ios::binary | std::ios::app) << "--- program log\n" << in.rdbuf();
    }
    ResetLogState();
    win::ClearDriveMaps();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return 0;
}
