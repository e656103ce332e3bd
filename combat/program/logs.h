#pragma once
// The combat program's run log and its pilot log "Pilot_Log.csv", both in
// the program's folder below the simulator folder ("Skyhollow\KORIV\").
#include <cstddef>
#include <cstdint>

#include "combat/common/combatlog.h"

namespace kvx {

extern CombatLogWriter ProgramLog;

// The program's folder: the simulator folder (chooser.h) + "Skyhollow\KORIV\",
// or that folder relative to the current one while no simulator folder is set.
void KorivFolder(char* out, size_t size);

// Creates "Logs\KORIV_<yyyymmdd_hhmmss>.log" in the program's folder and logs
// "Running from: <current folder>"; -1 when it cannot be created. Lines
// logged before it are lost.
int OpenLogFile();
// One log line: 0 written, -1 lost (no log yet) or dropped as a repeat of
// one of the last two texts. Long texts are written too, up to 4095
// characters.
int LogMessage(const char* text);
int LogF(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The pilot log's row in the making.
struct PilotLogRow {
    char scenario[64];   // "Default" until ReadPilotLog finds one
    char type[64], model[64], id[64];
    int32_t yearOut, dayOut, hourOut, minOut;
    int32_t yearIn, dayIn, hourIn, minIn;
    int32_t damageMinor, damageMedium, damageMajor;
    int32_t crashed;
    int32_t blueOnBlue;
    int32_t targetsDamaged, targetsDestroyed;
    int32_t payloadDelivered;
};
extern PilotLogRow PilotRow;

constexpr const char* PilotLogHeader =
    "Scenario,Type,Model,ID,Year Out,Day Out,HourOut,MinOut,YearIn,DayIn,HourIn,MinIn,Minutes,DamageMinor,"
    "DamageMedium,DamageMajor,Crashed,BlueOnBlue,TargetsDamaged,TargetsDestroyed,PayloadDelivered";

// The row back to its start (scenario "Default").
void ResetPilotRow();
// Reads the pilot log: the first field of its last line (not ";") is the
// scenario name; logs "Last Completed: %s". -1 when the file is missing.
int ReadPilotLog();
// Appends the row (the file created with its header when it is not there),
// written whole through a temporary file; then clears the row's counters,
// times and texts. -1 when the file cannot be written.
int WritePilotLog();
// Minutes from block-out to block-in. Day numbers of the year already count
// a leap day, so none is added on top; -1 when the year goes back, and a
// negative difference within the year gets a day added.
int32_t PilotLogMinutes(int32_t yearOut, int32_t dayOut, int32_t hourOut, int32_t minOut, int32_t yearIn,
                        int32_t dayIn, int32_t hourIn, int32_t minIn);

} // namespace kvx
