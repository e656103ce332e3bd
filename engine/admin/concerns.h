#pragma once
// The negative side of the career: the Areas of Concern page (dialog 1210)
// and the Appeal Penalties dialog (168), where Quality Points buy a penalty
// of one logged flight off for good.
#include "platform/win/dialog.h"
#include "platform/win/types.h"

enum : int {
    IDD_AREAS_OF_CONCERN = 1210,
    IDC_AOC_EMPLOYED = 1215,
    IDC_AOC_SUMMARY = 1213,
    IDC_AOC_LIST = 1214,
    IDD_APPEAL_PENALTIES = 168,
    IDC_APPEAL_LIST = 1340,
    IDC_APPEAL_LINE1 = 1344,
    IDC_APPEAL_LINE2 = 1341,
    IDC_APPEAL_REMOVE = 1342,
};

win::INT_PTR AreasOfConcernProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR AppealPenaltiesProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);

// How a build of the Administrator fills the page: the career walk that
// gives the balance and the entries, and whether a pilot without concerns
// is always told the airline has nothing to complain about (the older
// build) or, below 200 hours, that it has found nothing yet.
struct ConcernsPageBuild {
    int (*career)(int records);
    bool alwaysNothingToComplain;
};
extern const ConcernsPageBuild CurrentConcernsBuild;
// Refills the page (nothing for a null window) with this build's walk.
void ShowAreasOfConcern(win::HWND page);
void ShowAreasOfConcern(win::HWND page, const ConcernsPageBuild& build);

// The word for a Quality Point balance ("This is average.", ...).
const char* BalanceWord(int balance);
// The points the pilot may still spend on appeals: the balance less the
// part that cannot be spent and less what earlier appeals cost.
int AppealPointsAvailable(int balance, int spent);

// Set while the Appeal Penalties dialog is open.
extern int AppealOpen;
// The page's window once it was activated, null before.
extern win::HWND ConcernsWindow;
