#pragma once
// The older Administrator's frame on the current Administrator's shell: its
// eight-page sheet, the main window's configuration steps and the save
// confirmation's questions and writers, and the program's entry.
#include <cstdint>

#include "engine/admin/mainwindow.h"

namespace legacy {

// The resource module of the older Administrator's dialog templates.
constexpr char AdminResourceModule[] = "admin07";
win::HINSTANCE AdminResources();

constexpr int SheetPageCount = 8;
extern const AdminPage SheetPages[SheetPageCount];
extern const AdminShellSetup ShellSetup;

// The page callback of the Options and Load Maps pages: allows the page's
// creation and does nothing else.
win::UINT CreatePageCallback(win::HWND window, win::UINT notification, win::PROPSHEETPAGE* page);

// Points the shell (main window, sheet, save confirmation) at the older
// Administrator's pages, files and questions.
void UseOlderShell();

// The save confirmation with the older files: kind 1 profile ("Save changes
// to base options?", SaveProfile), 2 airline, 3 aircraft definition.
void ConfirmSaveChanges(int ask, int kind);

// Writes profile.cfg (SaveProfile) logging `logged`, clearing mark; a
// failure is shown and keeps the mark. True when written.
bool SaveProfileLogged(int32_t* mark, const char* logged);

// The folder test's message for a failing code, over the older folders;
// "" for a code outside the table.
const char* FolderAccessText(int code, char* out, int size);

// The career and log pages' refreshes, on those of the running sheet that
// were made.
void RefreshCareerPages();

// The entry as Windows calls it: 0 (after "Must run under 32-bit windows")
// when the platform is none of the 32-bit families, else the start-up, the
// hidden main window 157 and its sheet, then 1.
int WinMain();
// After WinMain: whether its main window opened the sheet (false after the
// configuration or folder refusal, which the pilot was shown).
bool AdministratorOpened();

} // namespace legacy
