#pragma once
// The system's version record. The stand-in reports an NT-family system
// (6.1) unless a test sets another record.
#include <cstdint>

namespace win {

constexpr uint32_t VER_PLATFORM_WIN32s = 0;
constexpr uint32_t VER_PLATFORM_WIN32_WINDOWS = 1; // the 9x family
constexpr uint32_t VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFO {
    uint32_t dwOSVersionInfoSize; // set by the caller to sizeof(OSVERSIONINFO)
    uint32_t dwMajorVersion;
    uint32_t dwMinorVersion;
    uint32_t dwBuildNumber;
    uint32_t dwPlatformId;
    char szCSDVersion[128];
};

// 0 when `info` is null or its size field is wrong, or when a test made the
// query fail.
int GetVersionEx(OSVERSIONINFO* info);

// Tests: the record GetVersionEx answers with; `fails` makes it answer 0.
void SetReportedVersion(uint32_t major, uint32_t minor, uint32_t platformId, bool fails = false);
void ResetReportedVersion();

} // namespace win
