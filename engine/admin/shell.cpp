/*
 * Keeps the marks for unsaved profile, settings, airline and aircraft edits, asks about them and
 * has the files written, mostly through the table in SaveTargetsInUse. A mark is cleared by a
 * successful write or by the user declining; after a failed write it stays set, so the next
 * ConfirmSaveChanges tries again. Failures go to the log and to a message box. The folder and file
 * choosers share AdminShell with this: it supplies the owner window and the starting folder and
 * takes the chosen paths, which callers read after a result of 1.
 */
#include "engine/admin/shell.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/admin/mainwindow.h"
#include "engine/admin/pending.h"
#include "engine/core/log.h"
#include "engine/core/options.h"
#include "engine/core/profile.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "engine/device/window.h"
#include "engine/state/options.h"
#include "platform/win/dialogs.h"

int32_t profileChanged = 0;
int32_t settingsChanged = 0;
int32_t airlineChanged = 0;
int32_t aircraftChanged = 0;
// Marks a change to the profile that is saved along with the airline. ConfirmSaveChanges writes it
// without a question of its own.
int32_t airlineChangedProfile = 0;

AdminShellState AdminShell;

// Clears the marks without asking or writing, so edits still unsaved at this point are no longer
// offered for saving.
void ResetAdminShell() {
    AdminShell = AdminShellState{};
    profileChanged = settingsChanged = airlineChanged = aircraftChanged = airlineChangedProfile = 0;
}

namespace {

// With ask at 0 the answer is yes and no box appears. Otherwise anything but Yes counts as no.
bool Confirm(int ask, const char* question) {
    return !ask || win::MessageBox(AdminShell.MainWindow, question, "Confirm", win::MB_YESNO) == win::IDYES;
}

// The message promises that the changes are kept, so a caller must leave its mark set after a
// failure.
void ShowWriteFailed(const char* what) {
    char text[320];
    std::snprintf(text, sizeof text, "%s could not be written; your changes are kept.", what);
    // The build's own log: the older Administrator never opens this one.
    if (ShellSetupInUse && ShellSetupInUse->log) ShellSetupInUse->log(text);
    else LogMessage(text);
    win::MessageBox(AdminShell.MainWindow, text, "Skyhollow", win::MB_OK);
}

} // namespace

// The caller passes the mark to clear, since both profileChanged and airlineChangedProfile lead to
// this same file. A null mark writes without clearing one.
bool SaveProfileFile(int32_t* mark) {
    if (WriteCfg("profile.cfg") < 0) {
        ShowWriteFailed("profile.cfg");
        return false;
    }
    LogMessage("Profile.cfg Updated");
    if (mark) *mark = 0;
    return true;
}

bool SaveOptionsFile(int32_t* mark) {
    if (WriteOptions("") < 0) {
        ShowWriteFailed("options.cfg");
        return false;
    }
    if (mark) *mark = 0;
    return true;
}

const SaveTargets CurrentSaveTargets = {"Save changes to Profile?", SaveProfileFile, WriteAirlineDefinition,
                                        SaveAircraftDefinition, NoticeVexuReset};
// May be set to null; ConfirmSaveChanges then falls back to CurrentSaveTargets.
const SaveTargets* SaveTargetsInUse = &CurrentSaveTargets;

// Handles the marks of one kind per call. Declining clears the mark but doesn't undo the edit in
// memory. toOverrides matters for aircraft alone and is passed on as it came.
void ConfirmSaveChanges(int ask, int kind, int toOverrides) {
    const SaveTargets& to = SaveTargetsInUse ? *SaveTargetsInUse : CurrentSaveTargets;
    bool written = false;
    char question[400];
    if (kind == SaveProfile) {
        if (profileChanged) {
            if (Confirm(ask, to.profileQuestion)) written |= to.saveProfile(&profileChanged);
            else profileChanged = 0;
        }
        if (settingsChanged) {
            if (!Confirm(ask, "Save changes to Settings?")) {
                settingsChanged = 0;
            } else {
                // The guarded write: backup first, and an options file that
                // could not be read is never replaced by the defaults.
                const int allowed = Options.OptionsOverwriteAllowed;
                Options.OptionsOverwriteAllowed = 1;
                written |= SaveOptionsFile(&settingsChanged);
                // The earlier value comes back whether the write worked or not, so the permission
                // lasts for this one call.
                Options.OptionsOverwriteAllowed = allowed;
            }
        }
    } else if (kind == SaveAirline) {
        if (airlineChanged) {
            std::snprintf(question, sizeof question, "Save changes to '%s' Airline Definition?", AdminShell.CurrentAirline);
            if (!Confirm(ask, question)) {
                airlineChanged = 0;
            } else if (to.writeAirline(AdminShell.CurrentAirline) < 0) {
                // The mark is left set here, so the question comes up again at the next call.
                ShowWriteFailed(AdminShell.CurrentAirline);
            } else {
                airlineChanged = 0;
                written = true;
            }
        }
        // Runs whatever became of the definition above: declined, failed or unchanged.
        if (airlineChangedProfile) written |= to.saveProfile(&airlineChangedProfile);
    } else if (kind == SaveAircraft) {
        if (aircraftChanged) {
            std::snprintf(question, sizeof question, "Save changes to '%s' Aircraft Definition?",
                          AdminShell.CurrentAircraft);
            if (!Confirm(ask, question)) {
                aircraftChanged = 0;
            } else if (to.writeAircraft(AdminShell.CurrentAircraft, toOverrides) < 0) {
                ShowWriteFailed(AdminShell.CurrentAircraft);
            } else {
                aircraftChanged = 0;
                written = true;
            }
        }
    }
    // Called once per run, after the writes. If profile and settings were both saved, the hook
    // still runs a single time; if nothing was written, it doesn't run.
    if (written && to.written) to.written();
}

void ReportWriteFailure() {
    // A build with its own log (the older Administrator) never opens this
    // one: what it holds is no failure of that build's.
    if (ShellSetupInUse && ShellSetupInUse->log && ShellSetupInUse->log != LogMessage) return;
    // One counted failure with a status of 0 is let pass. Status 0 with a count of 2 is reported
    // as "0/  2", and any non-zero status is reported whatever the count.
    if (Log.Status == 0 && Log.FailureCount <= 1) return;
    char text[200];
    std::snprintf(text, sizeof text, "The Skyhollow Administrator is reporting this\nWrite Failure condition: %d/%3d.",
                  Log.Status, Log.FailureCount);
    win::MessageBox(AdminShell.MainWindow, text, "Skyhollow", win::MB_OK);
}

// Returns 1 with the folder in AdminShell.SharedPath. On a cancel, or a choice that has no path,
// it returns 0 and SharedPath keeps its earlier value.
int BrowseFolder(const char* title) {
    win::BROWSEINFO bi{};
    char display[260] = {};
    // Windows writes the chosen folder's display name here, not its path; the path comes from the
    // item list below.
    bi.pszDisplayName = display;
    bi.lpszTitle = title;
    bi.ulFlags = win::BIF_RETURNONLYFSDIRS;
    win::PIDLIST_ABSOLUTE list = win::SHBrowseForFolder(&bi);
    if (!list) return 0;
    char path[260] = {};
    const int ok = win::SHGetPathFromIDList(list, path);
    // The item list belongs to the caller and is released before the result is tested, so neither
    // way out leaks it.
    win::CoTaskMemFree(list);
    if (!ok) return 0;
    scpy(AdminShell.SharedPath, sizeof AdminShell.SharedPath, path);
    return 1;
}

namespace {

// Shared by the open and save choosers. A result of 0 leaves fileOut and the paths in AdminShell
// unchanged.
int RunFileDialog(bool open, win::HWND owner, const char* initialFolder, const char* title, char* fileOut,
                  int fileOutSize, const char* initialFile, const char* filter) {
    char file[260] = {};
    // This buffer works both ways: it offers the initial name and returns the full path, so it
    // must hold a valid string, if an empty one, before the call.
    scpy(file, sizeof file, initialFile ? initialFile : "");
    char name[260] = {};
    win::OpenFileName ofn{};
    ofn.owner = owner;
    ofn.file = file;
    ofn.fileSize = sizeof file;
    ofn.fileTitle = name;
    ofn.fileTitleSize = sizeof name;
    ofn.filter = filter;
    ofn.title = title;
    // The shared hook centres the chooser on the screen.
    ofn.flags = win::OFN_SHOWHELP | win::OFN_EXPLORER | win::OFN_ENABLESIZING | win::OFN_ENABLEHOOK;
    ofn.hook = OfnHook;
    if (open) {
        // The caller's folder goes first, then the last folder; with neither, null leaves the
        // choice to Windows.
        ofn.initialDir = initialFolder && initialFolder[0] ? initialFolder
                         : AdminShell.LastFolder[0]           ? AdminShell.LastFolder
                                                              : nullptr;
        ofn.flags |= win::OFN_FILEMUSTEXIST | win::OFN_HIDEREADONLY;
    }
    const int chosen = open ? win::GetOpenFileName(&ofn) : win::GetSaveFileName(&ofn);
    if (!chosen) {
        // Cancelling and failing both return 0 from the chooser. The extended error tells them
        // apart and is 0 after a cancel.
        ShowFileDialogError(win::CommDlgExtendedError(), owner);
        return 0;
    }
    // The caller gets the bare file name; the folder has to be taken from AdminShell.
    if (fileOut && fileOutSize > 0) scpy(fileOut, fileOutSize, name);
    if (!open) {
        // After saving, SharedPath holds the full path with the file name, unlike after opening,
        // where it holds the folder.
        scpy(AdminShell.SharedPath, sizeof AdminShell.SharedPath, file);
        return 1;
    }
    scpy(AdminShell.LastChosenFile, sizeof AdminShell.LastChosenFile, file);
    char folder[260];
    scpy(folder, sizeof folder, file);
    // Cuts after the last backslash and keeps it, so a file name can be appended directly:
    // "C:\Data\a.txt" gives "C:\Data\".
    if (char* slash = std::strrchr(folder, '\\')) slash[1] = '\0';
    else folder[0] = '\0';
    scpy(AdminShell.SharedPath, sizeof AdminShell.SharedPath, folder);
    return 1;
}

} // namespace

// Passes no initial folder, so the chooser starts in AdminShell.LastFolder when that is set. The
// overload below lets a dialog be the owner, which keeps the chooser in front of it.
int ChooseOpenFile(const char* title, char* fileOut, int fileOutSize, const char* initialFile, const char* filter) {
    return RunFileDialog(true, AdminShell.MainWindow, nullptr, title, fileOut, fileOutSize, initialFile, filter);
}

int ChooseOpenFile(win::HWND owner, const char* title, char* fileOut, int fileOutSize, const char* initialFile,
                   const char* filter, const char* initialFolder) {
    return RunFileDialog(true, owner, initialFolder, title, fileOut, fileOutSize, initialFile, filter);
}

int ChooseSaveFile(const char* title, char* fileOut, int fileOutSize, const char* initialFile, const char* filter) {
    return RunFileDialog(false, AdminShell.MainWindow, nullptr, title, fileOut, fileOutSize, initialFile, filter);
}

void ShowFileDialogError(unsigned code, win::HWND owner) { CommDlgErrorBox(code, owner, nullptr); }
