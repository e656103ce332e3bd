// The older gauge's diagnostic log and its one random generator.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "legacy/gauge/shell.h"
#include "platform/win/files.h"

namespace legacy {

// Appends messages to a log file that is opened and closed again per call, and draws random
// numbers from std::rand unless SetRandomSource has put another source in its place.
const char GaugeLogPath[] = "./Skyhollow/Config/Qorm.log";

namespace {
int (*RandomSource)() = nullptr;
}

int LogMessage(const char* text) {
    FILE* fp = win::OpenFile(GaugeLogPath, "a");
    if (!fp) return -1;
    char line[512];
    // At most 510 characters are kept, so the newline that overwrites the terminator still fits.
    std::snprintf(line, sizeof line - 1, "%s", text ? text : "");
    const size_t n = std::strlen(line);
    line[n] = '\n';
    std::fwrite(line, 1, n + 1, fp);
    std::fclose(fp);
    return 0;
}

int LogF(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return LogMessage(text);
}

int Random(int n) {
    if (n == 0) return 0;
    const long long r = RandomSource ? RandomSource() : std::rand();
    // Widened first so that the lowest int can be negated. The sign of n is ignored: a raw -8
    // gives 2 for both 6 and -6.
    const long long m = n < 0 ? -static_cast<long long>(n) : n;
    return static_cast<int>((r < 0 ? -r : r) % m);
}

void SeedRandom(unsigned seed) { std::srand(seed); }

void SetRandomSource(int (*source)()) { RandomSource = source; }

} // namespace legacy
