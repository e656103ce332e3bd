#pragma once
// The Administrator's start-up: which simulator, which root, and in full
// mode what its pages need (the simulator's configuration, title, voice
// packs, fleet).
#include <cstddef>

#include "platform/win/types.h"

// quiet 1 stops once the simulator and root are settled.
void InitializeInterface(int quiet);

// Where the Administrator's two start-ups (inside the simulator and the
// stand-alone program) settle the simulator differently.
struct AdminDetection {
    bool cutAtProductBin;       // run from Skyhollow\bin: the root is the folder above it
    bool askP3dVersion;         // PREPAR3D.EXE without markers: ask (else version 3)
    bool shortDllPass;          // the second pass looks for FSX.EXE and FS9.EXE only
    bool msfsFoldersToProfile;  // the chosen MSFS folders become SOROOT and MRROOT
    bool detectInMsfsMode;      // MSFS mode still looks for a simulator and asks
};
extern const AdminDetection ModuleDetection;
extern const AdminDetection ProgramDetection;

// The detection both start-ups share: install keys, root, simulator,
// folder name and the log lines up to "Administrator ... Initializing".
// 1 settled; 0 the pilot cancelled a required choice or answered No
// throughout (the state reached so far stays).
int DetectAdminSimulator(const AdminDetection& how);

// Steps of the full start-up the program runs too.
// The SimObjects folders of the simulator's configuration file (and, for
// Prepar3D v4 and v5, its add-on lists).
void ReadSimObjectFolders();
// The window title from the version and the simulator folder name.
void SetAdminTitle();
// The crew voice sets of Skyhollow\sound: each "FO_"/"FA_" folder adds its
// name after the prefix, while a list holds fewer than 64 and the name is
// shorter than 66 characters. Nothing is cleared first.
void ScanVoiceFolders();
// The fleet database, or a scan of the aircraft folder when it is unusable.
void LoadAdminFleet();

// Reads the simulator's configuration file (ANSI, or UTF-16LE with its
// byte-order mark) and adds its SimObjects folders to the path list.
// The number of lines read, or -1 when it cannot be opened.
int ReadSimConfiguration(const char* winPath);
// The same over bytes in memory (the reader's core, for the fuzz target).
int ReadSimConfigurationText(const unsigned char* data, size_t size);

// Adds one folder to the SimObjects path list with a trailing "\"; false
// (the first refusal logged) when the list is full.
bool AddSimObjectFolder(const char* folder);

// Closes the engine's simulator connection the full start-up opened (the
// module calls it as the simulator unloads it).
void CloseAdminSimLink();

// The sound library of the Administrator's deliverable (the module binds
// the same six entry points as at its start); sets soundUsable.
void LoadAdminSoundLibrary();

// Owner of the start-up's boxes (the Administrator's main window, or none).
extern win::HWND AdminOwner;
