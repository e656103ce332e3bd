#pragma once
// The Administrator's start-up: which simulator, which root, and in full
// mode what its pages need (the simulator's configuration, title, voice
// packs, fleet).
#include <cstddef>

#include "platform/win/types.h"

// quiet 1 stops once the simulator and root are settled.
void InitializeInterface(int quiet);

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
