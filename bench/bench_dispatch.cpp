// List Flights on the Flight Dispatch page for one aircraft over a
// 20,000-entry schedule and a 32,000-airport table (a plain program): the
// first search loads the airport window, the later ones reuse it. Prints
// the times and the rows found; fails when a search lists nothing. A fifth
// argument names a file for the last search's list, one row a line, so two
// builds can be shown to list the same flights.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
    int rows = 0, loaded = 0;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        Press(page, 1088);
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - t0;
        ms.push_back(spent.count());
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
    std::printf("List Flights, %d schedule entries, %d airports in the file (%d in the window), %d rows:\n",
                ScheduleEntries, Airports, loaded, rows);
    std::printf("  first search (loads the airport window): %.1f ms\n", ms[0]);
    if (!warm.empty())
        std::printf("  later searches: median %.1f ms, worst %.1f ms over %zu\n", warm[warm.size() / 2], warm.back(),
                    warm.size());
    std::printf("  goal: under 100 ms\n");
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
