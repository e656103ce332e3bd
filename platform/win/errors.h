#pragma once
// The last system error of the file and folder calls, as the Win32 error
// numbers the engine logs ("... not deleted because of condition %d").
// errno is left as the host call set it, for callers that log that instead.
namespace win {

constexpr unsigned ERROR_SUCCESS = 0;
constexpr unsigned ERROR_FILE_NOT_FOUND = 2;
constexpr unsigned ERROR_PATH_NOT_FOUND = 3;
constexpr unsigned ERROR_ACCESS_DENIED = 5;
constexpr unsigned ERROR_INVALID_HANDLE = 6;
constexpr unsigned ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr unsigned ERROR_BAD_LENGTH = 24;
constexpr unsigned ERROR_NOT_SAME_DEVICE = 17;
constexpr unsigned ERROR_WRITE_FAULT = 29;
constexpr unsigned ERROR_SHARING_VIOLATION = 32;
constexpr unsigned ERROR_FILE_EXISTS = 80;
constexpr unsigned ERROR_INVALID_PARAMETER = 87;
constexpr unsigned ERROR_DISK_FULL = 112;
constexpr unsigned ERROR_DIR_NOT_EMPTY = 145;
constexpr unsigned ERROR_ALREADY_EXISTS = 183;
constexpr unsigned ERROR_BAD_EXE_FORMAT = 193;
constexpr unsigned ERROR_MORE_DATA = 234;
constexpr unsigned ERROR_NO_MORE_FILES = 18;

unsigned GetLastError();
void SetLastError(unsigned code);
// The Win32 number for a host errno value.
unsigned ErrorFromErrno(int err);

} // namespace win
