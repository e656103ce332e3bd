// The older generation's diagnostic log.
#include "legacy/common/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "legacy/common/config.h"
#include "platform/win/files.h"

namespace legacy {

// Appends lines to the diagnostic log. LogF formats into a local buffer and passes it to
// LogMessage, which takes the path from LogPath's static buffer and opens and closes the file on
// each call.
const char* LogPath() {
    static char path[FolderSize + sizeof LogFileName];
    std::snprintf(path, sizeof path, "%s%s", Folders.Config, LogFileName);
    return path;
}

int LogMessage(const char* text) {
    FILE* fp = win::OpenFile(LogPath(), "a");
    if (!fp) return -1;
    char line[LogLineSize];
    // Holding back two bytes puts the line feed at index 510 at the latest; null text logs an
    // empty line.
    const size_t n = strnlen(text ? text : "", LogLineSize - 2);
    std::memcpy(line, text ? text : "", n);
    line[n] = '\n';
    std::fwrite(line, 1, n + 1, fp);
    std::fclose(fp);
    return 0;
}

int LogF(const char* format, ...) {
    char text[LogLineSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return LogMessage(text);
}

} // namespace legacy
