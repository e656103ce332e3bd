#include "engine/state/folders.h"
#include "engine/state/simkind.h"

#include <cstring>

FolderState Folders;
SimKind Sim;

void ResetFolderState() {
    std::memset(&Folders, 0, sizeof Folders);
    std::strcpy(Folders.ConfigFolder, "Skyhollow\\Config\\");
    std::strcpy(Folders.DataFolder, "Skyhollow\\Data\\");
    std::strcpy(Folders.BackupFolder, "Skyhollow\\Backup\\");
}

void ResetSimKind() { std::memset(&Sim, 0, sizeof Sim); }

namespace {
// The run starts with the initial folders in place.
struct InitialState {
    InitialState() {
        ResetFolderState();
        ResetSimKind();
    }
} initialState;
} // namespace
