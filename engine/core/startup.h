#pragma once
// Start-up: the product root, the configuration and which simulator runs.
#include "platform/win/registry.h"
#include "platform/win/types.h"

// Settles the root folder and SimKind, loads the configuration and logs the
// outcome.
void FindSimulator();
// profile.cfg, or base.cfg written out as profile.cfg (only read, when a
// profile.cfg is there but unreadable); then the options and the economics.
// The profile reader's result: 1 read, -1 missing, -2 unreadable.
int LoadCfg();
// Proves the configuration and data folders can be written, renamed, read
// and deleted: 1, or the negative code of the first step that failed.
int TestFolderAccess();
// Stores the user's Documents folder; 1 found, -1 not.
int GetMyDocuments();
// The open-file dialog: 1 and the chosen file's name (without folder) in
// fileOut, its folder in Folders.ChosenFileFolder; 0 when cancelled or
// failed.
int BrowseForFile(win::HWND owner, const char* title, char* fileOut, int fileOutSize, const char* initialFile,
                  const char* filter);
// OK box with the text of a common-dialog error code; code 0 shows nothing.
// The device's box has no caption; null gives the system's error caption.
void CommDlgErrorBox(unsigned code, win::HWND owner, const char* caption = "");
// Resource text number of a common-dialog error code (1..27, 29).
int CommDlgErrorTextId(unsigned code);

// Steps the Administrator's start-up shares.
// One install path: upper-cased with a trailing "\", empty when the key
// opens without the value. True when the key opened.
bool ReadInstallPath(win::Hive hive, const char* key, const char* value, char* out);
// A "Simulator not found" question and what a Yes settles.
struct SimQuestion {
    const char* text;
    int index;          // into Folders.SimPaths: the root
    int simType;
    int steam;
    int p3d;
    const char* note;   // "%s" is the root
};
// Asks the questions in turn, captioned "Simulator not found - <n>/<total>"
// with n from firstPlace. The first Yes settles the simulator and its root,
// loads the configuration and writes the note; false when all were No.
bool AskSimulatorQuestions(const SimQuestion* questions, int count, int firstPlace, int total, win::HWND owner,
                           char* note, int noteSize);
// The discovery log: the seven registry keys, their value names (a null one
// logs empty; the FS2004 name carries its tag only when fs9Tagged), the two
// candidate folders and the seven install paths.
void LogDiscovery(const char* const valueNames[7], bool fs9Tagged, const char* first, const char* second);
// Where one simulator's install path is looked up: a first key, and when it
// gives no path a second one (only when the first did not open, unless
// fallbackWhenEmpty). found / fallbackFound: the log line of a path found
// under each, null for none.
struct InstallKey {
    win::Hive hive;
    const char* key;
    const char* value;
    win::Hive fallbackHive;
    const char* fallback;       // nullptr: no second try
    const char* fallbackValue;
    bool fallbackWhenEmpty;
    const char* found;
    const char* fallbackFound;
};
// Reads the seven install paths into Folders.SimPaths and the key each came
// from into Folders.SimKeys; usedValues, when given, the value name asked.
// withPath: the found lines are formats of the path, else fixed texts.
void ReadSimInstallKeys(const InstallKey keys[7], bool withPath, const char* usedValues[7]);
// A file in folder (with a "\" between them when separator is set).
bool FilePresent(const char* folder, const char* name, bool separator);

// The window that owns the start-up boxes (the device window).
extern win::HWND StartupOwner;

// Registry keys and value names of the seven simulators, in the order FSX,
// FSX Steam Edition, Prepar3D v2, v3, v4, v5, FS2004.
extern const char* const SimValueNames[7];
