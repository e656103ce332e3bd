#pragma once
// Folders the engine builds every path from, and the start-up facts about
// them. One instance for the run.

struct FolderState {
    char RootFolder[2048];       // holds "Skyhollow", ends in "\"
    char RootFolderName[260];    // last folder name of the root
    char ConfigFolder[260];      // relative to the root: "Skyhollow\Config\"
    char DataFolder[260];        // LOGROOT: "Skyhollow\Data\" unless absolute
    char BackupFolder[260];      // BACKUP: "Skyhollow\Backup\"
    int ConfigLoaded;            // set by the profile reader; gates the log
    int ProfileFileUnreadable;   // profile.cfg is there but could not be read: base.cfg serves in memory
    char ProfileFileError[64];   // why it could not be read
    char SimPaths[7][260];       // FSX, FSXSE, P3D2, P3D3, P3D4, P3D5, FS9 install paths
    char ChosenFileFolder[260];  // folder of the file picked in BrowseForFile
    char DocumentsFolder[260];   // user's Documents folder
    char CurrentDir1[2048];      // start-up candidates (with / without final "\")
    char CurrentDir2[2048];
    int ProductFolderFound;      // the current folder held "SKYHOLLOW\BIN"
    char SimKeys[7][260];        // registry key each install path was read from
};

extern FolderState Folders;

// Index of each simulator in FolderState::SimPaths.
enum SimPathIndex { SIMPATH_FSX = 0, SIMPATH_FSXSE, SIMPATH_P3D2, SIMPATH_P3D3, SIMPATH_P3D4, SIMPATH_P3D5, SIMPATH_FS9 };

// Resets to the values a new run starts with.
void ResetFolderState();
