/*
 * Writes the run log line by line and keeps the pilot log as a CSV file that is read in full and
 * replaced for each new row. PilotRow gathers one sortie's figures: ReadPilotLog supplies its
 * scenario name, WritePilotLog turns it into a line and then clears it for the next. Paths are
 * built on Chooser.simFolder at each call, so a change of that folder takes effect at the next
 * one. OpenLogFile has to come before any message that is to be kept.
 */
#include "combat/program/logs.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "combat/program/chooser.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace kvx {

CombatLogWriter ProgramLog;
PilotLogRow PilotRow;

namespace {

std::string Folder() {
    char f[400];
    KorivFolder(f, sizeof f);
    return f;
}

// Years divisible by 4 are leap years: those up to n are counted by n / 4,
// rounded down.
int64_t FloorDiv4(int64_t n) { return n >= 0 ? n / 4 : -((-n + 3) / 4); }

} // namespace

// Nothing is put between the two parts, so a simFolder that is set must end in its own backslash.
void KorivFolder(char* out, size_t size) { std::snprintf(out, size, "%sSkyhollow\\KORIV\\", Chooser.simFolder); }

int OpenLogFile() {
    char name[64];
    CombatLogName("KORIV", name, sizeof name);
    const std::string logs = Folder() + "Logs";
    win::CreateDirectories(logs.c_str());
    if (CreateCombatLog(&ProgramLog, (logs + "\\" + name).c_str()) != 0) return -1;
    char cwd[257];
    const unsigned n = win::GetCurrentDirectory(sizeof cwd, cwd);
    // GetCurrentDirectory gives 0 on failure and the size it needs when the buffer is too small;
    // in both cases the buffer holds no usable path, so an empty one is logged.
    if (n == 0 || n >= sizeof cwd) cwd[0] = '\0';
    LogF("Running from: %s", cwd);
    return 0;
}

int LogMessage(const char* text) { return WriteCombatLog(&ProgramLog, text) == 0 ? 0 : -1; }

// Text beyond CombatLogTextSize - 1 characters is cut here, before LogMessage sees it.
int LogF(const char* fmt, ...) {
    char buf[CombatLogTextSize];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return LogMessage(buf);
}

void ResetPilotRow() {
    std::memset(&PilotRow, 0, sizeof PilotRow);
    std::snprintf(PilotRow.scenario, sizeof PilotRow.scenario, "%s", "Default");
}

// Each usable line overwrites the name, so the last one wins. Blank lines and lines with an empty
// first field are passed over and leave the earlier name standing.
int ReadPilotLog() {
    // The name holds until the file names another; a run without the file
    // writes its rows under the default one.
    std::snprintf(PilotRow.scenario, sizeof PilotRow.scenario, "%s", "Default");
    const std::string path = Folder() + "Pilot_Log.csv";
    FILE* f = win::OpenFile(path.c_str(), "rb");
    if (!f) return -1;
    char line[1024];
    while (std::fgets(line, sizeof line, f)) {
        if (line[0] == ';') continue;
        const size_t n = std::strcspn(line, ",\r\n");
        if (n == 0) continue;
        const size_t keep = n < sizeof PilotRow.scenario ? n : sizeof PilotRow.scenario - 1;
        std::memcpy(PilotRow.scenario, line, keep);
        PilotRow.scenario[keep] = '\0';
        // A line longer than the buffer: skip the rest of it.
        while (!std::strchr(line, '\n') && std::fgets(line, sizeof line, f)) {
        }
    }
    std::fclose(f);
    LogF("Last Completed: %s", PilotRow.scenario);
    return 1;
}

int WritePilotLog() {
    const std::string path = Folder() + "Pilot_Log.csv";
    std::string content;
    if (win::FileExists(path.c_str())) {
        std::ifstream in(win::HostPath(path.c_str()), std::ios::binary);
        // Giving up here protects the existing rows: going on with empty content would replace the
        // file with the new row alone.
        if (!in) return -1;
        std::stringstream ss;
        ss << in.rdbuf();
        content = ss.str();
        // Without this a last line lacking its line end would run together with the new row.
        if (!content.empty() && content.back() != '\n') content += '\n';
    } else {
        win::CreateDirectories(Folder().c_str());
        content = std::string(PilotLogHeader) + "\n";
    }
    const PilotLogRow& r = PilotRow;
    const int32_t minutes =
        PilotLogMinutes(r.yearOut, r.dayOut, r.hourOut, r.minOut, r.yearIn, r.dayIn, r.hourIn, r.minIn);
    char row[1024];
    // The order must match the columns of PilotLogHeader. The buffer has room to spare: four texts
    // of 63, seventeen numbers of up to 11 characters and 21 separators make 460.
    std::snprintf(row, sizeof row, "%s,%s,%s,%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d\n", r.scenario,
                  r.type, r.model, r.id, r.yearOut, r.dayOut, r.hourOut, r.minOut, r.yearIn, r.dayIn, r.hourIn,
                  r.minIn, minutes, r.damageMinor, r.damageMedium, r.damageMajor, r.crashed, r.blueOnBlue,
                  r.targetsDamaged, r.targetsDestroyed, r.payloadDelivered);
    content += row;
    // The row is cleared only after a successful write, so a failed one can be tried again with
    // the same figures.
    if (win::WriteFileAtomic(path.c_str(), content) != 1) return -1;
    // The scenario name is carried across the clearing, and the next row starts under it.
    char scenario[sizeof PilotRow.scenario];
    std::memcpy(scenario, PilotRow.scenario, sizeof scenario);
    std::memset(&PilotRow, 0, sizeof PilotRow);
    std::memcpy(PilotRow.scenario, scenario, sizeof scenario);
    return 1;
}

int32_t PilotLogMinutes(int32_t yo, int32_t dayOut, int32_t ho, int32_t mo, int32_t yi, int32_t dayIn, int32_t hi,
                        int32_t mi) {
    if (yi < yo) return -1;
    // Leap days of the whole years between the two stamps.
    const int64_t leap = FloorDiv4(static_cast<int64_t>(yi) - 1) - FloorDiv4(static_cast<int64_t>(yo) - 1);
    // From day 365 of 2023 at 23:50 to day 1 of 2024 at 00:10, leap is 505 - 505 = 0 and daysIn is
    // 366, one day on, which gives 20 minutes. From 2024 into 2025 leap is 506 - 505 = 1, for the
    // 366 days of 2024.
    const int64_t daysIn = static_cast<int64_t>(yi - static_cast<int64_t>(yo)) * 365 + dayIn + leap;
    int64_t m = mi + (hi + daysIn * 24 - 24) * 60 - mo - (ho + static_cast<int64_t>(dayOut) * 24 - 24) * 60;
    // A landing after midnight with the day number unchanged, 23:50 to 00:10, gives -1420 and so
    // 20. Only one day is added, so a larger step back stays negative.
    if (m < 0) m += 1440;
    if (m > INT32_MAX) return INT32_MAX;
    if (m < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(m);
}

} // namespace kvx
