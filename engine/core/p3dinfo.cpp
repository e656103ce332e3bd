// The Prepar3D version and install folder: marker files P3D5.ini ..
// P3D2.ini, else P3dInfo.cfg, all in the product's Config folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/options.h"
#include "engine/core/strings.h"
#include "engine/state/folders.h"
#include "engine/state/simkind.h"
#include "platform/win/files.h"

namespace {

const char P3dInfoName[] = "P3dInfo.cfg";

// Hands the folder argument of LoadP3dInfo through the untyped context pointer to OnP3dKey.
struct P3dInfoRead {
    const char* folder;
};

void OnP3dKey(const char* keyIn, void* ctx) {
    const P3dInfoRead* read = static_cast<const P3dInfoRead*>(ctx);
    char key[512];
    std::snprintf(key, sizeof key, "%s", keyIn);
    // Steps over the separator behind the key, but stays put when the line ends there.
    if (Reader.Line[Reader.Position] != 0) Reader.Position++;

    if (std::strcmp(key, "VERSION") == 0) {
        ReadToken(RT_KEY);
        // LoadP3dInfo sets the version to 0 first, so the first usable VERSION line wins. A
        // rejected value goes back to 0, which lets a later line try again.
        if (Sim.P3dVersion == 0) {
            Sim.P3dVersion = std::atoi(Reader.Token);
            Sim.InterfaceKind = 10;
        }
        if (Sim.P3dVersion >= 1 && Sim.P3dVersion <= 5) {
            // Version 2 is stored as 1.
            if (Sim.P3dVersion == 2) {
                Sim.P3dVersion = 1;
                Sim.InterfaceKind = 10;
            }
            LogF("VERSION=%d", Sim.P3dVersion);
        } else {
            LogF("VERSION=%d -- Improper Value, resetting.", Sim.P3dVersion);
            Sim.P3dVersion = 0;
            Sim.InterfaceKind = 0;
        }
    } else if (std::strcmp(key, "P3DROOT") == 0) {
        ReadValue(0);
        scpy(Folders.RootFolder, sizeof Folders.RootFolder, Reader.Token);
        // With the root folder itself as the argument this looks at the value
        // just read.
        const size_t n = std::strlen(read->folder);
        if (n == 0 || read->folder[n - 1] != '\\') BoundedCat(Folders.RootFolder, sizeof Folders.RootFolder, "\\");
        LogF("P3DROOT: %s", Folders.RootFolder);
        Sim.InterfaceKind = 10;
    }
}

}  // namespace

// Tries the marker files from the newest version down and stops at the first that opens: with both
// P3D5.ini and P3D3.ini present the result is 5. Only their presence counts, their content is not
// read. P3dInfo.cfg is consulted when no marker is found.
int LoadP3dInfo(const char* folder) {
    static const struct {
        const char* name;
        // The stored code, not the number in the file name: P3D2.ini gives 1, as VERSION=2 does in
        // OnP3dKey.
        int version;
    } markers[] = {{"P3D5.ini", 5}, {"P3D4.ini", 4}, {"P3D3.ini", 3}, {"P3D2.ini", 1}};

    Sim.P3dVersion = 0;
    char path[2400];
    for (int i = 0; i < 4; i++) {
        std::snprintf(path, sizeof path, "%sSkyhollow\\Config\\%s", folder, markers[i].name);
        FILE* fp = win::OpenFile(path, "r");
        if (fp) {
            std::fclose(fp);
            LogF("%s found", markers[i].name);
            Sim.SimVersion = 10;
            Sim.InterfaceKind = 10;
            Sim.P3dVersion = markers[i].version;
            // Compares addresses, not text. LoadP3dVersion passes the root folder buffer itself,
            // which must not be copied onto itself.
            if (folder != Folders.RootFolder) scpy(Folders.RootFolder, sizeof Folders.RootFolder, folder);
            return Sim.P3dVersion;
        }
        if (i > 0) LogF("%s not found", markers[i].name);
    }

    std::snprintf(path, sizeof path, "%sSkyhollow\\Config\\%s", folder, P3dInfoName);
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        LogF("%s not found", P3dInfoName);
        return 0;
    }
    LogF("Reading %s", P3dInfoName);
    P3dInfoRead read{folder};
    ForEachConfigLine(fp, OnP3dKey, &read);
    std::fclose(fp);
    LogF("%s loaded", P3dInfoName);
    // Still 0 when the file held no valid VERSION line, even if its P3DROOT line has already
    // replaced the root folder.
    return Sim.P3dVersion;
}

int LoadP3dVersion() { return LoadP3dInfo(Folders.RootFolder); }

int WriteP3dInfo() {
    const int v = Sim.P3dVersion;
    // 2 is refused because both readers store that version as 1.
    if (v != 1 && v != 3 && v != 4 && v != 5) {
        LogF("ERROR: %s not written - version indicated as: %d", P3dInfoName, v);
        return 0;
    }
    char path[2400];
    std::snprintf(path, sizeof path, "%sSkyhollow\\Config\\%s", Folders.RootFolder, P3dInfoName);
    // An existing file is left alone. The result is 0 here too, so callers cannot tell this from a
    // failed write.
    if (win::FileExists(path)) {
        LogF("%s already exists in %s", P3dInfoName, path);
        return 0;
    }
    win::AtomicFile out;
    if (!win::BeginAtomic(path, &out)) {
        LogF("FILE ERROR: %s not written to %s", P3dInfoName, path);
        return 0;
    }
    std::fputs(OptionsFileHeader, out.fp);
    std::fprintf(out.fp, ";\nVERSION=%d\t\t\t; Current version of Prepar3D (1 = V2, 3 = V3, 4 = V4, 5 = V5).\n", v);
    // Without a root folder the P3DROOT line is left out, since reading an empty one back would
    // replace the root folder.
    if (Folders.RootFolder[0] != 0)
        std::fprintf(out.fp, "; Current install location of the designated flight simulator.\nP3DROOT=%s\n",
                     Folders.RootFolder);
    if (std::ferror(out.fp) || !win::CommitAtomic(&out)) {
        // The commit is attempted only without a write error, and the abort runs only while the
        // handle is still set.
        if (out.fp) win::AbortAtomic(&out);
        LogF("FILE ERROR: %s not written to %s", P3dInfoName, path);
        return 0;
    }
    LogF("%s written", P3dInfoName);
    return 1;
}
