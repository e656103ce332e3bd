#pragma once
// The Administrator's frame: the hidden main window (dialog 157) that
// checks the product folders and runs the property sheet, the sheet and its
// page table, the progress window, Getting Started and About.
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/propsheet.h"

struct AdminPage {
    int dialog;
    const char* caption;
    win::DLGPROC proc;
    bool msfsOnly;
    win::LPFNPSPCALLBACK callback = nullptr;  // null: PageCallback
};
constexpr int AdminPageCount = 9;
extern const AdminPage AdminPages[AdminPageCount];

// What the main window and its sheet take from the Administrator they run.
// The current one's is CurrentShellSetup; another build (the older
// Administrator) hands its own to ShellSetupInUse before the main window.
struct AdminShellSetup {
    const AdminPage* pages;
    int pageCount;
    const char* resources;          // resource module of the pages' templates
    const char* title;              // the sheet's caption
    int (*loadConfig)();            // below 0: no configuration files
    int (*testFolders)();           // 1 passed, else the failing step's code
    const char* (*folderText)(int code, char* out, int size);  // "" for an unknown code
    int (*listAirlines)();
    void (*opening)(win::HWND mainWindow);  // before the configuration is read (may be null)
};
extern const AdminShellSetup CurrentShellSetup;
extern const AdminShellSetup* ShellSetupInUse;

win::INT_PTR MainDialogProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
// Modal; returns when the sheet closes.
void RunPropertySheet(win::HWND owner);
// Ends the Administrator as its Cancel button does (the sheet closes, then
// the main window): never the program that hosts it. Nothing while no
// sheet runs.
void CloseAdministrator();
int SheetCallback(win::HWND sheet, win::UINT notification, win::LPARAM value);
// The callback RunPropertySheet installs: SheetCallback, or the stand-alone
// program's own (which calls it).
extern win::PFNPROPSHEETCALLBACK SheetCallbackInUse;
win::UINT PageCallback(win::HWND window, win::UINT notification, win::PROPSHEETPAGE* page);
// A balloon tip on a control: the tooltip window, or null.
win::HWND ShowTip(int controlId, win::HWND dialog, const char* text);
// The text of a folder-test code, "" for a code outside the table.
const char* FolderAccessText(int code, char* out, int size);

struct ProgressWindowState {
    win::HWND Window;
    uint16_t Steps;
    char Caption[260];
    int Aborted;  // the pilot pressed Cancel; long runs stop at their next step
};
extern ProgressWindowState Progress;
win::INT_PTR ProgressWindowProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
// The progress window (dialog 148): opens it modeless with a caption and a
// range of steps (cut to 0..65535) unless one is open, moves its bar to a
// position, closes it. Each does nothing without a window where it needs one.
void OpenProgress(const char* caption, int steps);
void SetProgress(int position);
void CloseProgress();
win::INT_PTR GettingStartedProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
win::INT_PTR AboutProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
