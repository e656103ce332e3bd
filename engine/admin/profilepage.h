#pragma once
// The Profile and Settings page (dialog 107) and the pilot and airline
// dialogs it and the career pages open.
#include "platform/win/dialog.h"

// Set by the module before it opens the Administrator: there the page is
// mostly a view of the profile (see the page's opening).
extern int AdminViewOnly;

// The 13 unit radio buttons from the profile's unit values.
void SetUnitButtons(win::HWND page);
// The same from given values (weight and speed and altitude 0 or not,
// liquid 0..3, distance 0..2), for another build's profile.
void SetUnitButtons(win::HWND page, int weight, int speed, int altitude, int liquid, int distance);
// A percentage text in tenths of a percent ("12.34" gives 123); the caller
// checks the range.
int ReadPercentTenths(const char* text);
// The leading decimal number of a text, 0 when it has none.
int LeadingNumber(const char* text);

// The pilot dialogs' state for the run.
struct PilotDialogState {
    int ChangeOpen;       // dialog 133
    int NewOpen;          // dialog 134
    int DeleteOpen;       // dialog 154
    int ApplicationOpen;  // dialog 139
    int AirlinePilotOpen; // dialog 140
    int NewPilotSlot;     // where dialog 134 creates its pilot
    int PilotAdded;       // answers back to the page
    int PilotDeleted;
    char ApplicationName[40];  // the name last typed into dialog 139
};
extern PilotDialogState PilotDialogs;
void ResetPilotDialogs();

win::INT_PTR ChangePilotProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR NewPilotProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR DeletePilotProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR ChangeAirlinePilotProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
// EmploymentApplicationProc and ProfileSettingsProc: engine/admin/pages.h.

// What dialogs 139 and 140 do around the pilot table beside the profile
// write (SaveTargetsInUse): this build's unless a program of another build
// sets its own.
struct PilotDialogForm {
    int (*checkRide)();    // the CHECKRIDE value of the airline just chosen
    void (*refresh)();     // the sheet's career pages after a change
};
extern PilotDialogForm PilotForm;

// Fills a combo with "%d %s" per pilot, leaving out the pilot with id
// `skipId` (-1 skips none); shows the current pilot when `showCurrent`.
void FillPilotList(win::HWND dialog, int id, int skipId, bool showCurrent);
// Removes the pilot at index, moving the later ones up in order.
void RemovePilotAt(int index);
