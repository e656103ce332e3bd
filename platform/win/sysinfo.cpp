/*
 * Answers version queries from one process-wide record, which tests can replace or put back to its
 * defaults.
 */
#include "platform/win/sysinfo.h"

#include <cstring>

namespace win {
namespace {

struct Reported {
    uint32_t major = 6;
    uint32_t minor = 1;
    uint32_t platform = VER_PLATFORM_WIN32_NT;
    bool fails = false;
};

Reported& Version()
{
    static Reported r;
    return r;
}

} // namespace

int GetVersionEx(OSVERSIONINFO* info)
{
    const Reported& r = Version();
    // The size is checked before the memset, so a refused call leaves the caller's record
    // untouched; the memset wipes the size, which is why it is written again.
    if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFO) || r.fails) return 0;
    std::memset(info, 0, sizeof *info);
    info->dwOSVersionInfoSize = sizeof(OSVERSIONINFO);
    info->dwMajorVersion = r.major;
    info->dwMinorVersion = r.minor;
    info->dwBuildNumber = 7601;
    info->dwPlatformId = r.platform;
    return 1;
}

void SetReportedVersion(uint32_t major, uint32_t minor, uint32_t platformId, bool fails)
{
    Version() = Reported{major, minor, platformId, fails};
}

void ResetReportedVersion() { Version() = Reported{}; }

} // namespace win
