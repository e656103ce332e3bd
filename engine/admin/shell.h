#pragma once
// The Administrator's shared dialog services: the changed marks the pages
// set, the save confirmation, the write-failure report and the choosers.
#include <cstdint>

#include "platform/win/types.h"

extern int32_t profileChanged;
extern int32_t settingsChanged;
extern int32_t airlineChanged;
extern int32_t aircraftChanged;
extern int32_t airlineChangedProfile;  // the airline page also changed the profile

struct AdminShellState {
    win::HWND MainWindow;      // owner of every box and chooser
    char CurrentAirline[260];
    char CurrentAircraft[260];
    char SharedPath[260];      // what the choosers give their callers
    char LastChosenFile[260];  // whole path of the last file opened
    char LastFolder[260];      // where the open-file chooser starts
};
extern AdminShellState AdminShell;
void ResetAdminShell();

// Kinds of ConfirmSaveChanges.
enum SaveKind { SaveProfile = 1, SaveAirline = 2, SaveAircraft = 3 };
// With ask 1 asks before each pending save, with 0 saves them all. A write
// that fails keeps its mark and is shown to the pilot.
void ConfirmSaveChanges(int ask, int kind, int toOverrides);
// What ConfirmSaveChanges asks and writes with: the current Administrator's
// (CurrentSaveTargets), or another build's handed to SaveTargetsInUse.
struct SaveTargets {
    const char* profileQuestion;
    bool (*saveProfile)(int32_t* mark);                // true when written (mark cleared)
    int (*writeAirline)(const char* name);             // below 0: not written
    int (*writeAircraft)(const char* name, int toOverrides);
    void (*written)();                                 // after any write (may be null)
};
extern const SaveTargets CurrentSaveTargets;
extern const SaveTargets* SaveTargetsInUse;
// profile.cfg from memory, logging "Profile.cfg Updated" and clearing the
// mark; a failed write keeps the mark and is shown to the pilot. True when
// written.
bool SaveProfileFile(int32_t* mark);
// options.cfg (WriteOptions with an empty name), the same way.
bool SaveOptionsFile(int32_t* mark);
// The log writer's failures, shown when a dialog opens (not in a build
// with its own log).
void ReportWriteFailure();
// 1 and the folder (no trailing "\") in AdminShell.SharedPath; 0 when
// cancelled (SharedPath kept) or the folder is no path.
int BrowseFolder(const char* title);
// 1 and the name in fileOut, the folder (with "\") in SharedPath and the
// whole path in LastChosenFile; 0 when cancelled or failed.
int ChooseOpenFile(const char* title, char* fileOut, int fileOutSize, const char* initialFile, const char* filter);
// The same with its owner and the folder it opens in given (the older
// Administrator's form; a null folder starts where the last one ended).
int ChooseOpenFile(win::HWND owner, const char* title, char* fileOut, int fileOutSize, const char* initialFile,
                   const char* filter, const char* initialFolder);
// 1 and the name in fileOut, the whole path in SharedPath.
int ChooseSaveFile(const char* title, char* fileOut, int fileOutSize, const char* initialFile, const char* filter);
// The text of a common-dialog error code in a box; nothing for 0.
void ShowFileDialogError(unsigned code, win::HWND owner);
