// The dispatch release read back for the viewer: the file the gauge or the
// commit wrote, and the flight its FLIGHT line names.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "legacy/admin/dispatchpage.h"
#include "legacy/common/aircraft.h"
#include "legacy/common/config.h"
#include "legacy/common/log.h"
#include "platform/win/files.h"

namespace legacy {

OlderDispatchRun DispatchRun;

namespace {

// The short name becomes part of a path: no folder, drive or "..", and no
// character a file name cannot hold; blanks and other punctuation are the
// name's own, as the paperwork writers take them.
bool PlainShortName(const char* s) {
    if (!PlainFileName(s)) return false;
    for (; *s; ++s) {
        const unsigned char c = static_cast<unsigned char>(*s);
        if (c < 0x20 || std::strchr("*?\"<>|", c)) return false;
    }
    return true;
}

// "FLIGHT 987 EGLL-LFPG    ...": the number in the five characters after
// "FLIGHT ", the four characters before the first "-" and the text after it
// up to the next blank.
void ReadFlightLine(const char* line, size_t length) {
    if (length < 7 || std::strncmp(line, "FLIGHT ", 7) != 0) return;
    char number[6] = {};
    for (size_t i = 0; i < 5 && 7 + i < length; ++i) number[i] = line[7 + i];
    DispatchRun.ReleaseFlight = std::atoi(number);
    const void* dash = std::memchr(line, '-', length);
    if (!dash) return;
    const size_t at = static_cast<size_t>(static_cast<const char*>(dash) - line);
    DispatchRun.ReleaseFrom[0] = '\0';
    if (at >= 4) std::snprintf(DispatchRun.ReleaseFrom, sizeof DispatchRun.ReleaseFrom, "%.4s", line + at - 4);
    size_t end = at + 1;
    while (end < length && line[end] != ' ' && line[end] != '\r' && line[end] != '\n') ++end;
    const int n = static_cast<int>(end - at - 1);
    std::snprintf(DispatchRun.ReleaseTo, sizeof DispatchRun.ReleaseTo, "%.*s", n, line + at + 1);
}

} // namespace

int LoadRelease(const char* shortName, int flight, int leg) {
    char path[FolderSize * 2];
    const char* name = shortName ? shortName : "";
    if (!name[0]) {
        std::snprintf(path, sizeof path, "%sManifests\\Release.txt", Folders.Data);
    } else if (!PlainShortName(name)) {
        LogF("LoadRelease: airline short name '%s' is no file name", name);
        return -1;
    } else if (leg > 0) {
        std::snprintf(path, sizeof path, "%sManifests\\%s_release_%d_%d.txt", Folders.Data, name, flight, leg);
    } else {
        std::snprintf(path, sizeof path, "%sManifests\\%s_release_%d.txt", Folders.Data, name, flight);
    }
    DispatchRun.ReleaseText[0] = '\0';
    DispatchRun.ReleaseFlight = 0;
    DispatchRun.ReleaseFrom[0] = '\0';
    DispatchRun.ReleaseTo[0] = '\0';
    FILE* fp = win::OpenFile(path, "rb");
    if (!fp) {
        LogF("LoadRelease not opened (%s)", path);
        return -1;
    }
    char* text = DispatchRun.ReleaseText;
    size_t n = 0, lineStart = 0;
    for (int c; n < static_cast<size_t>(ReleaseViewMax) && (c = std::fgetc(fp)) != EOF;) {
        // A NUL would end the shown text early: it shows as a blank.
        text[n++] = c == '\0' ? ' ' : static_cast<char>(c);
        if (c == '\n') {
            ReadFlightLine(text + lineStart, n - lineStart);
            lineStart = n;
        }
    }
    if (lineStart < n) ReadFlightLine(text + lineStart, n - lineStart);
    text[n] = '\0';
    std::fclose(fp);
    return 1;
}

} // namespace legacy
