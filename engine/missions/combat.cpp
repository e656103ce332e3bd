// The combat add-on's interface program: starting it from the product's bin
// folder, watching that it runs, ending the one we started, and the files
// shared with it (the friendly list we write, the vehicle list we read).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/messages.h"
#include "engine/groundops/rampvars.h"
#include "engine/missions/contracts.h"
#include "engine/missions/monitoring.h"
#include "engine/missions/objects.h"
#include "engine/missions/programs.h"
#include "engine/simlink/modulelink.h"
#include "engine/state/folders.h"
#include "engine/state/missions.h"
#include "platform/win/files.h"
#include "platform/win/process.h"

namespace {

// Keeps the combat program running while a contract needs it and trades files with it.
// CombatWatchdog decides when a start is due, StartCombatAI launches the program and notes its
// process id, and KillProcess ends only the process with that id. WriteFriendlyList writes out the
// mission's own objects, and ReadVehicles fills the vehicle list that FindVehicleTitle and
// VehicleWeapon then search.
const char CombatExe[] = "KORIVX.exe";
const char CombatOtherExe[] = "KORIV.exe";

// A file of the combat add-on's Config folder inside the product folder.
bool KorivConfigPath(char* out, size_t size, const char* file) {
    const int n = std::snprintf(out, size, "%sSkyhollow\\KORIV\\Config\\%s", Folders.RootFolder, file);
    return n >= 0 && static_cast<size_t>(n) < size;
}

// A null result means that the code is not one of these errors, and StartCombatAI then goes on as
// after a successful start.
const char* ShellErrorText(int result) {
    switch (result) {
    case 2: return "FNF returned";
    case 3: return "PNF Returned";
    case 5: return "Access Denied";
    case 8: return "Out Of Memory";
    case 11: return "Bad Format";
    case 26: return "Share Violation";
    case 27: return "Association Incomplete";
    case 28: return "DDE Timeout";
    case 29: return "DDE Failed";
    case 30: return "DDE Busy";
    case 31: return "No Association";
    case 32: return "DLL Not Found";
    default: return nullptr;
    }
}

// Blanks off both ends, in place.
void Trim(char* s) {
    size_t n = std::strlen(s);
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\r' || s[n - 1] == '\n')) s[--n] = '\0';
    size_t lead = 0;
    while (s[lead] == ' ') ++lead;
    // Source and target overlap, hence memmove, and the extra 1 carries the terminator along. For
    // "  AB " the end trim leaves a length of 4, lead is 2, and 3 bytes move.
    if (lead) std::memmove(s, s + lead, n - lead + 1);
}

// The next field into out; false when the line has ended before it.
bool NextVehicleField(char* out, size_t size, bool trim) {
    if (Reader.Position >= Reader.Length || Reader.Line[Reader.Position] == '\0') return false;
    ReadToken(0);
    scpy(out, size, Reader.Token);
    size_t n = std::strlen(out);
    while (n > 0 && (out[n - 1] == '\r' || out[n - 1] == '\n')) out[--n] = '\0';
    if (trim) Trim(out);
    // Steps over the separator so that the next call starts on the next field; at the end of the
    // line it stays put.
    if (Reader.Line[Reader.Position]) ++Reader.Position;
    return true;
}

}  // namespace

int IsProcessRunning(const char* fileName) {
    for (int pid : win::FindProcesses(fileName))
        if (win::ProcessAlive(pid)) return 1;
    return 0;
}

// Id and name must both match, because Windows may give the id of an ended process to another
// program.
void KillProcess(const char* fileName) {
    // Only the process this program started: another program of the same
    // name belongs to someone else.
    CombatProgramState& c = CombatProgram;
    if (c.ProcessId <= 0 || !fileName) return;
    for (int pid : win::FindProcesses(fileName)) {
        if (pid != c.ProcessId) continue;
        win::TerminateProcessId(pid, 9);
    }
    // With the id cleared, a second call returns at the top.
    c.ProcessId = 0;
    // An ended program says nothing more: its "up" word would stay 1.
    SetLvarInt(0, "(L:KORIV_UP,bool)");
}

// Returns 1 only for a launch made by this call. A 0 covers both a program that already runs,
// under either name, and a failed launch, which is written to the mission log.
int StartCombatAI() {
    if (IsProcessRunning(CombatExe) || IsProcessRunning(CombatOtherExe)) return 0;
    char path[2400], folder[2400];
    std::snprintf(path, sizeof path, "%sSkyhollow/bin/%s", Folders.RootFolder, CombatExe);
    std::snprintf(folder, sizeof folder, "%sSkyhollow/bin", Folders.RootFolder);
    int pid = 0;
    const int result = win::ShellOpen(path, folder, &pid);
    CombatProgramState& c = CombatProgram;
    if (const char* text = ShellErrorText(result)) {
        char line[2600];
        std::snprintf(line, sizeof line, "MISSION: KORIVX process start '%s' failed with error %s", path, text);
        MissionLog(line);
        c.StartedByUs = 0;
        return 0;
    }
    LogF("KORIVX.exe Process '%s' Started", path);
    c.StartedByUs = 1;
    // KillProcess goes by this id; if it is 0, there is nothing it will end.
    c.ProcessId = pid;
    return 1;
}

// Works once in 1080 calls and otherwise only counts down. The first two checks that find the
// program needed but not up try a start; the third shows the message and stops the watchdog.
void CombatWatchdog() {
    CombatProgramState& c = CombatProgram;
    if (c.WatchdogStopped) return;
    if (--c.WatchdogCountdown > 0) return;
    c.WatchdogCountdown = 1080;
    // Checks made while no contract needs the program cost no attempt.
    if (!(ContractState.CombatMission > 0 || ContractState.NeedsCombatProgram == 1)) return;
    if (ramp::LInt("(L:KORIV_UP,bool)") == 1) return;
    // Counted before the launch, so a failed start uses up an attempt as well.
    ++c.StartAttempts;
    if (c.StartAttempts <= 2) {
        StartCombatAI();
        return;
    }
    ReplyDelayed(1, 1, "COMBAT ENVIRONMENT INOP SEE LOG FOR DETAILS", "START KORIVX MANUALLY OR PROCEED WITHOUT", 1,
                 0);
    c.WatchdogStopped = 1;
}

// Opening with "w" empties the old list, so each call writes the whole list anew, with one
// "id,title" line for each object.
int WriteFriendlyList() {
    char path[2400];
    if (!KorivConfigPath(path, sizeof path, "FOL.txt")) return -1;
    FILE* fp = win::OpenFile(path, "w");
    if (!fp) {
        char line[2600];
        std::snprintf(line, sizeof line,
                      "Mission was unable to create Friendly Object List - everything is hostile! (%s)", path);
        MissionLog(line);
        return -1;
    }
    for (int i = 0; i < MissionObjects.Count && i < MissionObjectMax; ++i) {
        const MissionObject& o = MissionObjects.Entries[i];
        // An object without an id is not in the simulator yet, and roles from 20 up are the ones
        // RoleOf gives to targets, which must not be listed as friendly.
        if (o.Destroyed || o.SimObjectId == 0 || o.Role >= 20) continue;
        char title[257];
        SimObjectTitle(o.Title, title, sizeof title);
        std::fprintf(fp, "%d,%s\n", o.SimObjectId, title);
    }
    std::fclose(fp);
    return 1;
}

// Seven fields are required: name, title, type, three numbers and a description. The weapons after
// them are optional, and a shorter line is skipped whole.
int ReadVehicles() {
    char path[2400];
    if (!KorivConfigPath(path, sizeof path, "Vehicles.cfg")) return -1;
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    VehicleListState& v = VehicleList;
    // Cleared only after the file has opened, so a failed read leaves the earlier list in use.
    v.Count = 0;
    while (ReadLine(fp, 256)) {
        if (Reader.Line[0] == ';') continue;
        // The empty initializer matters: weapon slots that the line does not fill stay empty
        // strings, which RoleOf takes as unarmed.
        VehicleEntry e{};
        char numbers[3][32];
        bool whole = NextVehicleField(e.Name, sizeof e.Name, true) &&
                     NextVehicleField(e.Title, sizeof e.Title, true) && NextVehicleField(e.Type, sizeof e.Type, true);
        for (int k = 0; whole && k < 3; ++k) whole = NextVehicleField(numbers[k], sizeof numbers[k], true);
        whole = whole && NextVehicleField(e.Description, sizeof e.Description, false);
        if (!whole) continue;
        for (int k = 0; k < 3; ++k) e.Values[k] = std::atoi(numbers[k]);
        for (int w = 0; w < VehicleWeaponMax; ++w) {
            char weapon[64];
            // An empty field ends the weapons, and so does one with a semicolon, which starts a
            // remark at the end of the line.
            if (!NextVehicleField(weapon, sizeof weapon, true) || weapon[0] == '\0' || std::strchr(weapon, ';'))
                break;
            scpy(e.Weapons[w], sizeof e.Weapons[w], weapon);
        }
        if (v.Count >= VehicleMax) {
            LogMessage("==> VehicleNext Reached! (B)");
            continue;
        }
        v.Entries[v.Count++] = e;
    }
    std::fclose(fp);
    return 1;
}

// The match is exact, including case, and the first entry wins when a title occurs twice.
int FindVehicleTitle(const char* title) {
    if (!title) return -1;
    for (int i = 0; i < VehicleList.Count; ++i)
        if (std::strcmp(VehicleList.Entries[i].Title, title) == 0) return i;
    return -1;
}

// Gives only the first weapon. The pointer leads into the list itself, so the next ReadVehicles
// can change the text behind it.
const char* VehicleWeapon(int index) {
    if (index < 0 || index >= VehicleList.Count) return "";
    return VehicleList.Entries[index].Weapons[0];
}
