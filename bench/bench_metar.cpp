// Decoding every METAR of the real reports in the shared corpus, one after
// the other, as the weather cache hands them to the parser (text placed in
// the current METAR, then decoded and rebuilt). Reports per second, and the
// heap allocations made per report, which must stay at zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "engine/state/options.h"
#include "engine/state/weather.h"
#include "engine/weather/weather.h"

namespace {

std::atomic<long long> Allocations{0};

std::vector<std::string> LoadReports() {
    std::vector<std::string> reports;
    const char* env = std::getenv("SKH_CORPUS_DIR");
    const std::string dir = std::string(env && *env ? env : SKH_CORPUS_DIR) + "/metar";
    if (!std::filesystem::is_directory(dir)) return reports;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.size() >= 5 && line.size() < MetarTextSize) reports.push_back(line);
        }
    }
    return reports;
}

void BM_DecodeCorpusMetars(benchmark::State& state) {
    static const std::vector<std::string> reports = LoadReports();
    if (reports.empty()) {
        state.SkipWithError("the shared corpus is not there (../shared/corpus/metar)");
        return;
    }
    Options.DisableLogWx = 1;
    long long decoded = 0;
    const long long before = Allocations.load();
    for (auto _ : state) {
        for (const std::string& r : reports) {
            std::memcpy(Weather.CurrentMetar, r.c_str(), r.size() + 1);
            benchmark::DoNotOptimize(ParseMetar(1));
        }
        decoded += static_cast<long long>(reports.size());
    }
    const long long allocations = Allocations.load() - before;
    state.SetItemsProcessed(decoded);
    state.counters["reports"] = static_cast<double>(reports.size());
    state.counters["allocs_per_report"] = static_cast<double>(allocations) / static_cast<double>(decoded);
    state.counters["reports_per_s"] = benchmark::Counter(static_cast<double>(decoded), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeCorpusMetars)->Unit(benchmark::kMillisecond);

} // namespace

// Counting replacements of the global allocation functions.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++Allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
