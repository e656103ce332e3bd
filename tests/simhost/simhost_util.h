#pragma once
// Helpers for the simhost tests: a scratch folder per test, running a
// program with extra environment and collecting its output, and reading
// the phase lines simhost prints.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace simhosttest {

namespace fs = std::filesystem;

// An empty module list: the root is a product folder with no module, so a
// flight there runs alone.
inline void WriteEmptyModuleList(const fs::path& root) {
    fs::create_directories(root);
    std::ofstream(root / "dll.xml") << "<?xml version=\"1.0\"?>\n<SimBase.Document Type=\"Launch\" version=\"1,0\">\n"
                                       "</SimBase.Document>\n";
}

inline fs::path ScratchDir(const std::string& tag) {
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(t->test_suite_name()) + "." + t->name();
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path p = fs::temp_directory_path() / ("skh-simhost-" + std::to_string(::getpid()) + "-" + name + tag);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

inline void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

inline std::string ReadFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

// Runs argv[0] with extra environment (an empty value removes the variable),
// stdout and stderr to files of `dir`.
inline RunResult RunProgram(const std::vector<std::string>& argv,
                     const std::vector<std::pair<std::string, std::string>>& env, const fs::path& dir) {
    fs::path outFile = dir / "stdout.txt", errFile = dir / "stderr.txt";
    pid_t pid = ::fork();
    if (pid == 0) {
        for (auto& [k, v] : env) {
            if (v.empty()) ::unsetenv(k.c_str());
            else ::setenv(k.c_str(), v.c_str(), 1);
        }
        std::freopen(outFile.c_str(), "w", stdout);
        std::freopen(errFile.c_str(), "w", stderr);
        std::vector<char*> a;
        for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        ::execv(a[0], a.data());
        _exit(127);
    }
    RunResult r;
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(outFile);
    r.err = ReadFile(errFile);
    return r;
}

// A phase line: "phase 01:07:30 touchdown   lat 45.58774 lon -122.57031 alt 31 ft agl 0 ft
// ias 141 kt gs 140.7 kt vs -181 fpm hdg 295 fuel 2100 gal <extra>".
struct PhaseLine {
    std::string text;
    double sec = 0;
    std::string phase;
    double lat = 0, lon = 0, alt = 0, agl = 0, ias = 0, gs = 0, vs = 0, hdg = 0, fuel = 0;
    std::string extra;
};

inline bool ParsePhaseLine(const std::string& line, PhaseLine* p) {
    int h = 0, m = 0, s = 0, used = 0;
    char phase[32] = {};
    if (std::sscanf(line.c_str(),
                    "phase %d:%d:%d %31s lat %lf lon %lf alt %lf ft agl %lf ft ias %lf kt gs %lf kt vs %lf "
                    "fpm hdg %lf fuel %lf gal%n",
                    &h, &m, &s, phase, &p->lat, &p->lon, &p->alt, &p->agl, &p->ias, &p->gs, &p->vs, &p->hdg,
                    &p->fuel, &used) != 13)
        return false;
    p->text = line;
    p->sec = h * 3600 + m * 60 + s;
    p->phase = phase;
    p->extra = line.substr(static_cast<size_t>(used));
    while (!p->extra.empty() && p->extra.front() == ' ') p->extra.erase(p->extra.begin());
    return true;
}

inline std::vector<PhaseLine> PhaseLines(const std::string& text) {
    std::vector<PhaseLine> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        PhaseLine p;
        if (line.rfind("phase ", 0) == 0 && ParsePhaseLine(line, &p)) out.push_back(p);
    }
    return out;
}

} // namespace simhosttest
