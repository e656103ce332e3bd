// The named simulator objects contracts may use: the Config lists, the
// check that a title exists among the simulator's objects, and the title
// an object is created by.
#include <cstdio>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/strings.h"
#include "engine/missions/contracts.h"
#include "engine/missions/statements.h"
#include "engine/state/folders.h"
#include "engine/state/missions.h"
#include "platform/win/files.h"

// Returns 1 once the file was opened and read through, even if some of its statements were
// rejected; ProcessSimObjectStmt reports those itself.
int LoadSimObjects(const char* fileName) {
    if (!fileName || !IsBareFileName(fileName)) return -1;
    char path[2400];
    const int n = std::snprintf(path, sizeof path, "%sSkyhollow\\Config\\%s", Folders.RootFolder, fileName);
    if (n < 0 || n >= static_cast<int>(sizeof path)) return -1;
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    int line = 0;
    while (ReadLine(fp, 511)) {
        // Counted before comments and short lines are skipped, so an error message gives the
        // line's real place in the file.
        ++line;
        if (Reader.Length < 2 || Reader.Line[0] == ';') continue;
        Reader.Position = 0;
        ReadToken(RT_UPPER);
        // The position stays on the '=', which the first NextField of ProcessSimObjectStmt steps
        // over.
        if (std::strcmp(Reader.Token, "SIMOBJECT") != 0 || Reader.Line[Reader.Position] != '=') continue;
        // Contract 0 selects the file form of the error messages, with file name and line number.
        ProcessSimObjectStmt(fileName, 0, line);
    }
    std::fclose(fp);
    return 1;
}

namespace {

// Titles come from contract files: a probe never leaves the SimObjects
// folder.
bool SafeProbePart(const char* part) {
    return part[0] && !std::strstr(part, "..") && !std::strchr(part, ':') && part[0] != '\\' && part[0] != '/';
}

bool Exists(const char* path) {
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return false;
    std::fclose(fp);
    return true;
}

} // namespace

// Accepts two forms. "Misc\Crate\sim.cfg$Red Crate" checks for that file below SimObjects and
// returns "Red Crate". Without a '$' the text is both title and folder name: "Crate" of type MISC
// checks SimObjects\Misc\Crate\sim.cfg. Returns 1 with the title filled in, or -1 with it
// untouched.
int FindSimObjectTitle(const char* titleText, const char* type, char* title, int size) {
    if (!titleText || !type || !title || size <= 0) return -1;
    char path[2400];
    const char* dollar = std::strchr(titleText, '$');
    if (dollar) {
        char part[512];
        const size_t len = static_cast<size_t>(dollar - titleText);
        if (len >= sizeof part) return -1;
        std::memcpy(part, titleText, len);
        part[len] = '\0';
        // Both sides of the '$' must pass, so an empty path or an empty title is refused too.
        if (!SafeProbePart(part) || !SafeProbePart(dollar + 1)) return -1;
        const int n = std::snprintf(path, sizeof path, "%sSimObjects\\%s", Folders.RootFolder, part);
        if (n < 0 || n >= static_cast<int>(sizeof path) || !Exists(path)) return -1;
        scpy(title, size, dollar + 1);
        return 1;
    }
    const char* folder = nullptr;
    const char* file = "sim.cfg";
    if (std::strcmp(type, "AIR") == 0) {
        folder = "Airplanes";
        file = "aircraft.cfg";
    } else if (std::strcmp(type, "SEA") == 0) {
        folder = "Boats";
    } else if (std::strcmp(type, "GROUND") == 0) {
        folder = "GroundVehicles";
    } else if (std::strcmp(type, "MISC") == 0) {
        folder = "Misc";
    }
    // A plain title must name a single folder, hence no slashes. Types without a folder here, such
    // as CONTROL and DROP, end in -1.
    if (!folder || !SafeProbePart(titleText) || std::strchr(titleText, '\\') || std::strchr(titleText, '/'))
        return -1;
    const int n =
        std::snprintf(path, sizeof path, "%sSimObjects\\%s\\%s\\%s", Folders.RootFolder, folder, titleText, file);
    if (n < 0 || n >= static_cast<int>(sizeof path) || !Exists(path)) return -1;
    scpy(title, size, titleText);
    return 1;
}

void SimObjectTitle(const char* name, char* title, int size) {
    if (!title || size <= 0) return;
    // A name missing from the list is taken to be a title already and is passed through; null
    // gives an empty title.
    const int i = FindSimObject(name);
    scpy(title, size, i >= 0 ? SimObjects.Entries[i].SimObjectTitle : (name ? name : ""));
}
