// The removal of the simulator autosave files once a flight is finished,
// apart from the ring itself so the unloading can call it alone.
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/persistence/autosave.h"
#include "engine/state/simkind.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"

namespace {
constexpr int PathMax = 2048;
}

// Folder and pattern are joined as they stand, with no separator added. When nothing matches, the
// result is 0.
int DeleteMatchingFiles(const char* folder, const char* pattern) {
    char spec[PathMax];
    scpy(spec, sizeof spec, folder);
    BoundedCat(spec, sizeof spec, pattern);
    win::FindData fd;
    win::FindHandle h = win::FindFirstFile(spec, &fd);
    if (!h) return 0;
    int removed = 0;
    do {
        // In a do loop, continue goes on to the FindNextFile test, so a skipped entry still
        // advances the search.
        if (fd.isDirectory || std::strcmp(fd.cFileName, ".") == 0 || std::strcmp(fd.cFileName, "..") == 0) continue;
        char path[PathMax];
        scpy(path, sizeof path, folder);
        BoundedCat(path, sizeof path, fd.cFileName);
        // A file that cannot be deleted is passed over and left out of the count.
        if (win::DeleteFile(path)) ++removed;
    } while (win::FindNextFile(h, &fd));
    win::FindClose(h);
    return removed;
}

int DeleteAutosaves() {
    char folder[PathMax];
    if (!win::GetDocumentsFolder(folder, sizeof folder)) return 0;
    // This default also serves when no test below matches. The order decides: SimVersion 9 wins
    // over a P3dVersion, and Steam is looked at last.
    const char* sub = "\\Flight Simulator X Files\\";
    if (Sim.SimVersion == 9) sub = "\\Flight Simulator Files\\";
    else if (Sim.P3dVersion >= 5) sub = "\\Prepar3D v5 Files\\";
    else if (Sim.P3dVersion == 4) sub = "\\Prepar3D v4 Files\\";
    else if (Sim.P3dVersion == 3) sub = "\\Prepar3D v3 Files\\";
    else if (Sim.P3dVersion == 1 || Sim.P3dVersion == 2) sub = "\\Prepar3D v2 Files\\";
    else if (Sim.Steam) sub = "\\Flight Simulator X - Steam Edition Files\\";
    BoundedCat(folder, sizeof folder, sub);
    // Gate saves are named Skyhollow_IN_ and so on, which this pattern does not match, so they
    // stay.
    const int n = DeleteMatchingFiles(folder, "Autosave_Skyhollow_*.*");
    if (n) LogF("%d autosave flight files removed.", n);
    else LogMessage("No autosave flight files were removed.");
    return n;
}
