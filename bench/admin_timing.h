#pragma once
// What the Administrator benchmarks share: a tree's folders set back an
// hour (as an installed product's are), the load average, a page told it
// became active, and one action timed in wall and CPU milliseconds.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/propsheet.h"
#include "platform/win/window.h"

namespace admintiming {

constexpr double GoalMs = 50;

inline void SetBack(const std::filesystem::path& p) {
    struct timespec t[2];
    clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= 3600;
    t[1] = t[0];
    utimensat(AT_FDCWD, p.c_str(), t, 0);
}

inline std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one;
    in >> one;
    return one;
}

inline void Notify(win::HWND page, win::UINT code) {
    win::PSHNOTIFY n{};
    n.hdr.hwndFrom = nullptr;
    n.hdr.code = code;
    win::SendMessage(page, win::WM_NOTIFY, 0, reinterpret_cast<win::LPARAM>(&n));
}

struct Row {
    std::string action;
    std::vector<double> ms;
    std::vector<double> cpuMs;
};

inline double CpuMs() {
    struct timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Times one action `runs` times; a failed action ends the row and clears ok,
// naming the program on stderr.
inline Row Time(const char* program, const std::string& action, int runs, const std::function<bool()>& act,
                bool* ok) {
    Row row{action, {}, {}};
    for (int i = 0; i < runs; ++i) {
        const double c0 = CpuMs();
        const auto t0 = std::chrono::steady_clock::now();
        if (!act()) {
            std::fprintf(stderr, "%s: %s failed\n", program, action.c_str());
            *ok = false;
            return row;
        }
        row.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        row.cpuMs.push_back(CpuMs() - c0);
    }
    return row;
}

} // namespace admintiming
