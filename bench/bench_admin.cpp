// The Administrator's actions with a full airline (a plain program): the demo
// product folder with a 20,000-entry schedule, 32,000 airports, a
// 4,096-record logbook and 2,000 aircraft in the fleet. Each page of the
// sheet (the module's Administrator and the Admin program share it) is
// opened (made and shown), Apply is pressed on a changed Profile and
// Settings page, the schedule dialog is opened and sorted by a column, the
// profit export (the economics) runs over every flight and the VA export
// prepares the newest flight's post (no network); each `runs` times. The
// first opening of a page is timed as well: it reads what later ones find
// read. Prints a table of the median and worst wall time and the median CPU
// time beside the goal, with the load average. Fails when a page cannot be
// made.
//   bench_admin [runs [action]]    (action: time only those whose name holds it)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include "bench/admin_timing.h"
#include "engine/admin/economics.h"
#include "engine/admin/fleet.h"
#include "engine/admin/schedules.h"
#include "engine/admin/vaexport.h"
#include "engine/persistence/extendedlog.h"
#include "engine/admin/mainwindow.h"
#include "engine/admin/pages.h"
#include "engine/core/log.h"
#include "engine/persistence/logbook.h"
#include "engine/state/flightrecord.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/world/airline.h"
#include "platform/win/dialog.h"
#include "platform/win/propsheet.h"
#include "platform/win/window.h"
#include "tests/engine/admin/career_logbook.h"
#include "tests/engine/admin/dispatch_tree.h"

namespace {

using admintiming::CpuMs;
using admintiming::GoalMs;
using admintiming::LoadAverage;
using admintiming::Notify;
using admintiming::Row;
using admintiming::SetBack;

Row Time(const std::string& action, int runs, const std::function<bool()>& act, bool* ok) {
    return admintiming::Time("bench_admin", action, runs, act, ok);
}

bool OpenPage(int dialog, win::DLGPROC proc) {
    const win::HWND page = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(dialog), nullptr, proc);
    if (!page) return false;
    Notify(page, win::PSN_SETACTIVE);
    win::DestroyWindow(page);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    char tmpl[] = "/tmp/skh_bench_admin_XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir) return 2;
    const std::filesystem::path root = dir;
    ResetFolderState();
    ResetLogState();
    ResetOptions();
    ResetProfileState();
    if (!dispatchtree::Build(root, 32000, 20000) || LoadAirline() != 1) {
        std::fprintf(stderr, "bench_admin: the product tree could not be made in %s\n", dir);
        return 2;
    }
    // 2,000 aircraft in the fleet, the demo's B738 first.
    const FleetEntry first = *FleetSlot(0);
    for (int i = 1; i < 2000; ++i) {
        FleetEntry* e = FleetSlot(i);
        if (!e) return 2;
        *e = first;
        std::snprintf(e->name, sizeof e->name, "Boeing 737-800 Livery %d", i);
        std::snprintf(e->folderName, sizeof e->folderName, "B737_800_%d", i);
    }
    SetFleetCount(2000);
    FillCareerLogbook(1, 4096);
    if (WriteLogBin(0) != 0) {
        std::fprintf(stderr, "bench_admin: the logbook could not be written\n");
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

    const std::string loadBefore = LoadAverage();
    bool ok = true;
    std::vector<Row> rows;
    const char* only = argc > 2 ? argv[2] : nullptr;
    const auto wanted = [only](const std::string& action) { return !only || action.find(only) != std::string::npos; };
    const auto add = [&](const std::string& action, int times, const std::function<bool()>& act) {
        if (!ok || !wanted(action)) return;
        rows.push_back(Time(action, times, act, &ok));
    };
    // The first opening of each page, then later ones.
    for (const AdminPage& p : AdminPages)
        add(std::string("first open ") + p.caption, 1, [&] { return OpenPage(p.dialog, p.proc); });
    for (const AdminPage& p : AdminPages)
        add(std::string("open ") + p.caption, runs, [&] { return OpenPage(p.dialog, p.proc); });
    if (!ok) return 1;
    if (wanted("Apply on a changed Profile and Settings")) {
        const win::HWND page =
            win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(107), nullptr, ProfileSettingsProc);
        if (!page) return 1;
        Notify(page, win::PSN_SETACTIVE);
        add("Apply on a changed Profile and Settings", runs, [&] {
            // A check box of the profile changes, then Apply writes it.
            win::SendMessage(win::GetDlgItem(page, 1014), win::BM_CLICK, 0, 0);
            Notify(page, win::PSN_APPLY);
            return true;
        });
        win::DestroyWindow(page);
    }
    add("open the schedule dialog", runs, [&] {
        const win::HWND d =
            win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(132), nullptr, AirlineScheduleProc);
        if (!d) return false;
        win::DestroyWindow(d);
        return true;
    });
    if (wanted("sort the schedule by departure")) {
        const win::HWND d =
            win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(132), nullptr, AirlineScheduleProc);
        if (!d) return 1;
        add("sort the schedule by departure", runs, [&] {
            win::NMLISTVIEW n{};
            n.hdr.hwndFrom = win::GetDlgItem(d, 1000);
            n.hdr.idFrom = 1000;
            n.hdr.code = win::LVN_COLUMNCLICK;
            n.iItem = -1;
            n.iSubItem = 1;
            win::SendMessage(d, win::WM_NOTIFY, 1000, reinterpret_cast<win::LPARAM>(&n));
            return true;
        });
        win::DestroyWindow(d);
    }
    add("economics: the profit export of every flight", runs, [] { return ExportProfit(0) == 1; });
    add("VA export: the newest flight's post", runs, [] {
        std::string body;
        return VaFlightBody(Logbook.Count - 1, VaUnits{}, "Seattle Tacoma", "Portland", 112, &body) == 1;
    });
    if (!ok) return 1;
    std::printf("Administrator actions, 20000 schedule entries, 32000 airports, %d logbook records, 2000 aircraft; "
                "load %s, %s after (wall ms over %d runs):\n",
                Logbook.Count, loadBefore.c_str(), LoadAverage().c_str(), runs);
    std::printf("  %-48s %9s %9s %9s   %s\n", "action", "median", "worst", "CPU", "goal");
    int missed = 0;
    for (Row& r : rows) {
        if (r.ms.empty()) continue;
        std::sort(r.ms.begin(), r.ms.end());
        std::sort(r.cpuMs.begin(), r.cpuMs.end());
        const double median = r.ms[r.ms.size() / 2], worst = r.ms.back(), cpu = r.cpuMs[r.cpuMs.size() / 2];
        const bool met = worst < GoalMs;
        if (!met) ++missed;
        std::printf("  %-48s %9.2f %9.2f %9.2f   under %.0f ms: %s\n", r.action.c_str(), median, worst, cpu, GoalMs,
                    met ? "met" : "MISSED");
    }
    std::printf("  %d of %zu actions within the goal\n", static_cast<int>(rows.size()) - missed, rows.size());
    ResetLogState();
    win::ClearDriveMaps();
    std::error_code ec;
    if (!std::getenv("SKH_BENCH_KEEP")) std::filesystem::remove_all(root, ec);
    else std::fprintf(stderr, "kept %s\n", dir);
    return 0;
}
