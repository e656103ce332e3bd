// The mission log, Messages.txt in the Contracts folder: a fresh file per
// mission, every line stamped with the mission clock, an immediate repeat
// written once.
#include <cstdio>
#include <cstring>

#include "engine/missions/objects.h"
#include "engine/missions/reading.h"
#include "engine/state/missions.h"
#include "platform/win/files.h"

namespace {
const char SelectionHeader[] = "00:00:00 ------------------------- SELECTION  ---------------------------\n";
}

void MissionLog(const char* text) {
    if (!text) return;
    char path[2400];
    if (!ContractsPath(path, sizeof path, "Messages.txt")) return;

    char line[4096];
    const MissionLogState& c = MissionLogInfo;
    const size_t len = std::strlen(text);
    // The stored file is compared line by line, so the text gets a newline when it has none; text
    // that already ends in one is not given a second.
    const bool hasEnd = len > 0 && text[len - 1] == '\n';
    std::snprintf(line, sizeof line, "%02d:%02d:%02d %s%s", c.ClockHours, c.ClockMinutes, c.ClockSeconds, text,
                  hasEnd ? "" : "\n");

    // Mode "w" empties the file left by the previous mission. After the header is written control
    // falls through, so the text that caused the start is still appended below it.
    if (!MissionLogInfo.FileStarted) {
        MissionLogInfo.FileStarted = 1;
        FILE* fresh = win::OpenFile(path, "w");
        if (!fresh) return;
        std::fputs(SelectionHeader, fresh);
        std::fclose(fresh);
    }

    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return;
    static char last[2049];
    static char read[2049];
    // The buffers are static, so an earlier call's line would survive here when the file is empty.
    // The loop leaves the file's final line in last.
    last[0] = '\0';
    while (std::fgets(read, sizeof read, fp)) std::memcpy(last, read, sizeof last);
    std::fclose(fp);
    // The comparison includes the clock stamp, so the same text logged a second later is written
    // again.
    if (std::strcmp(last, line) == 0) return;

    fp = win::OpenFile(path, "a");
    if (!fp) return;
    std::fputs(line, fp);
    std::fclose(fp);
}
