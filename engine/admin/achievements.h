#pragma once
// The Achievements page (dialog 1200): where the pilot stands in the
// airline's career, the company figures and the career entries, and the
// housekeeping the rest of the Administrator relies on (customs lists,
// current airport, version-check date, a completed contract).
#include "platform/win/dialog.h"
#include "platform/win/types.h"

enum : int {
    IDD_ACHIEVEMENTS = 1200,
    IDC_ACH_EMPLOYED = 1105,
    IDC_ACH_SUMMARY = 1203,
    IDC_ACH_LIST = 1204,
    IDC_ACH_COMPANY = 1822,
    IDC_ACH_REPUTATION = 1824,
    IDC_ACH_PROFIT = 1823,
    IDC_ACH_CHANGE = 1087,
};

win::INT_PTR AchievementsProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
// Refills the page (nothing for a null window).
void ShowReputation(win::HWND page);

// The page's window once it was filled, null before.
extern win::HWND AchievementsWindow;

// The newer-version reminder of the stand-alone program: the latest
// available version and the update dialog (165) to open when it is newer
// than this build. The module leaves the dialog null and so has no reminder.
extern int LatestVersion[3];
extern win::DLGPROC UpdateReminderProc;
// 1 when major.minor.patch is newer than this build's 1.8.3.
int NewerThanProgram(int major, int minor, int patch);
// 1 when a stored check date (year, day of the year) is due for renewal on
// the given day: stored year 9999 or more never is; otherwise the stored
// year is not after this one and more than five whole days have passed.
int VersionCheckDue(int storedYear, int storedDay, int year, int dayOfYear);
// "Profit: %s" above 0, else "Loss: %s"; millions as "%.3fM" beyond
// one million either way, else "%.2f".
void CompanyResultText(double total, char* out, int size);

// Back to a new run: no window, the once-per-run housekeeping and the
// profit export's last logbook forgotten.
void ResetAchievementsPage();
