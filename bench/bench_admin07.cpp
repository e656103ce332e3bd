// The older Administrator's pages with the older files as full as they go (a
// plain program): a copy of the demo product folder with the older
// generation's configuration and aircraft over it, its schedule grown to
// 4,096 entries and its logbook to 4,096 records, each written by the older
// writers. Each page of the older sheet is opened (made and shown), first
// once, then `runs` times, and Apply is pressed on a changed Options page.
// Prints the median and worst wall time and the median CPU time beside the
// goal, as bench_admin does. Fails when the tree or a page cannot be made.
//   bench_admin07 [runs [action]]    (action: time only those whose name holds it)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include "bench/admin_timing.h"
#include "engine/core/log.h"
#include "legacy/admin/pages.h"
#include "legacy/admin/sheet.h"
#include "legacy/admin/startup.h"
#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "legacy/common/logbook.h"
#include "platform/win/dialog.h"
#include "platform/win/paths.h"
#include "platform/win/propsheet.h"
#include "platform/win/settings.h"
#include "platform/win/shell.h"
#include "platform/win/window.h"

namespace fs = std::filesystem;

namespace {

using admintiming::CpuMs;
using admintiming::GoalMs;
using admintiming::LoadAverage;
using admintiming::Notify;
using admintiming::Row;
using admintiming::SetBack;

Row Time(const std::string& action, int runs, const std::function<bool()>& act, bool* ok) {
    return admintiming::Time("bench_admin07", action, runs, act, ok);
}

bool OpenPage(const AdminPage& p) {
    const win::HWND page = win::CreateDialog(legacy::AdminResources(), win::MAKEINTRESOURCE(p.dialog), nullptr, p.proc);
    if (!page) return false;
    Notify(page, win::PSN_SETACTIVE);
    win::DestroyWindow(page);
    return true;
}

// The demo tree with the older generation's files over it, as the older
// demos lay it out.
bool MakeTree(const fs::path& root) {
    std::error_code ec;
    const fs::path demo = fs::path(SKH_SOURCE_DIR) / "demo";
    fs::copy(demo, root / "FS", fs::copy_options::recursive, ec);
    if (ec) return false;
    fs::copy(demo / "legacy/Config", root / "FS/Skyhollow/Config",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    fs::copy(demo / "legacy/Aircraft", root / "FS/Skyhollow/Aircraft",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    std::ofstream(root / "FS/FSX.EXE") << "";
    fs::create_directories(root / "AppData/MICROSOFT/FSX", ec);
    fs::copy_file(demo / "legacy/admin07-modules.xml", root / "AppData/MICROSOFT/FSX/DLL.XML", ec);
    return !ec;
}

} // namespace

int main(int argc, char** argv) {
    using namespace legacy;
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    char tmpl[] = "/tmp/skh_bench_admin07_XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir) return 2;
    const fs::path root = dir;
    ResetLogState();
    if (!MakeTree(root) || !win::ApplyRootFolder("bench_admin07", (root / "FS").string())) {
        std::fprintf(stderr, "bench_admin07: the product tree could not be made in %s\n", dir);
        return 2;
    }
    win::SetDriveMap('D', (root / "AppData").string());
    win::SetAppDataFolder("D:");
    // The main window's steps before its sheet.
    StartAdministrator();
    UseOlderShell();
    if (ShellSetup.opening) ShellSetup.opening(nullptr);
    if (ShellSetup.loadConfig() < 0 || ShellSetup.testFolders() != 1) {
        std::fprintf(stderr, "bench_admin07: the older configuration could not be read in %s\n", dir);
        return 2;
    }
    ShellSetup.listAirlines();
    // The schedule and the logbook as full as they go, through their writers,
    // for the profile's airline as the pages load it.
    {
        char code[AirlineCodeSize] = {};
        for (int i = 0; i + 1 < AirlineCodeSize && Profile.CurrentAirline[i]; ++i)
            code[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(Profile.CurrentAirline[i])));
        if (LoadAirline(code) != 1) {
            std::fprintf(stderr, "bench_admin07: the profile's airline '%s' could not be read\n", code);
            return 2;
        }
    }
    LoadSchedule();
    if (Schedule.Count < 1) {
        std::fprintf(stderr, "bench_admin07: the airline has no schedule\n");
        return 2;
    }
    for (int i = Schedule.Count; i < ScheduleMax; ++i) {
        Schedule.Flights[i] = Schedule.Flights[i % Schedule.Count];
        Schedule.Flights[i].Number = 1000 + i;
        Schedule.Flights[i].DepartureTime = (i % 24) * 100 + i % 60;
    }
    Schedule.Count = ScheduleMax;
    if (WriteSchedule() != 1 || LoadSchedule() != 1 || Schedule.Count != ScheduleMax) {
        std::fprintf(stderr, "bench_admin07: the schedule could not be written and read back\n");
        return 2;
    }
    OpenLogbook();
    for (int i = 0; i < LogbookMax; ++i) {
        FlightRecord r{};
        r.Logno = i + 1;
        r.Status = 1;
        r.PilotNo = Pilots.CurrentNumber;
        std::memcpy(r.SRC, i % 2 ? "KPDX" : "KSEA", 5);
        std::memcpy(r.DST, i % 2 ? "KSEA" : "KPDX", 5);
        std::memcpy(r.Code, "--", 3);
        std::strcpy(r.ACType, "B738");
        std::strcpy(r.ACID, "N1SK");
        r.ETE = 60;
        r.Minutes = 55 + i % 10;
        r.OutYear = r.InYear = 2020 + i / 365 % 6;
        r.OutDay = r.InDay = 1 + i % 365;
        r.OutHour = 10;
        r.InHour = 11;
        r.Min = i % 60;
        Logbook.Records[i] = r;
    }
    Logbook.Count = LogbookMax;
    Logbook.Loaded = 1;
    if (WriteLogBin(0) != 0) {
        std::fprintf(stderr, "bench_admin07: the logbook could not be written\n");
        return 2;
    }
    ResetLogbook();
    if (OpenLogbook() != 0 || Logbook.Count != LogbookMax) {
        std::fprintf(stderr, "bench_admin07: the logbook was not read back whole\n");
        return 2;
    }
    {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_directory()) SetBack(it->path());
        SetBack(root);
    }

    const std::string loadBefore = LoadAverage();
    bool ok = true;
    std::vector<Row> rows;
    const char* only = argc > 2 ? argv[2] : nullptr;
    const auto wanted = [only](const std::string& action) { return !only || action.find(only) != std::string::npos; };
    const auto add = [&](const std::string& action, int times, const std::function<bool()>& act) {
        if (!ok || !wanted(action)) return;
        rows.push_back(Time(action, times, act, &ok));
    };
    for (const AdminPage& p : SheetPages) add(std::string("first open ") + p.caption, 1, [&] { return OpenPage(p); });
    for (const AdminPage& p : SheetPages) add(std::string("open ") + p.caption, runs, [&] { return OpenPage(p); });
    if (!ok) return 1;
    if (wanted("Apply on a changed Options for All Airlines")) {
        const win::HWND page =
            win::CreateDialog(AdminResources(), win::MAKEINTRESOURCE(SheetPages[4].dialog), nullptr, SheetPages[4].proc);
        if (!page) return 1;
        Notify(page, win::PSN_SETACTIVE);
        const std::string profile = (root / "FS/Skyhollow/Config/profile.cfg").string();
        add("Apply on a changed Options for All Airlines", runs, [&] {
            // The seaplanes box changes, then Apply writes profile.cfg (a new
            // file put in place of the old one).
            struct stat before{}, after{};
            stat(profile.c_str(), &before);
            win::SendMessage(win::GetDlgItem(page, 1083), win::BM_CLICK, 0, 0);
            Notify(page, win::PSN_APPLY);
            return stat(profile.c_str(), &after) == 0 && after.st_ino != before.st_ino;
        });
        win::DestroyWindow(page);
    }
    if (!ok) return 1;
    std::printf("Older Administrator (admin07) pages, %d schedule entries, %d logbook records; "
                "load %s, %s after (wall ms over %d runs):\n",
                ScheduleMax, LogbookMax, loadBefore.c_str(), LoadAverage().c_str(), runs);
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
    if (!std::getenv("SKH_BENCH_KEEP")) fs::remove_all(root, ec);
    else std::fprintf(stderr, "kept %s\n", dir);
    return 0;
}
