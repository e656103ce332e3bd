#pragma once
// The Flight Dispatch page's aircraft: the combo of dispatchable fleet
// entries, the reasons the others were left out (dialog 1826), loading a
// chosen aircraft for a search, and the work values the search, the
// planning, the release and the definition writer read.
#include <vector>

#include "platform/win/dialog.h"

struct AcceptedAircraft {
    int Entry;        // fleet index
    char Line[400];   // "%s %s": type, title
};

struct RejectedReason {
    char Type[32];
    char Reason[256];
};

struct DispatchAircraftState {
    std::vector<AcceptedAircraft> Accepted;   // at most one per fleet entry
    std::vector<RejectedReason> Rejected;     // one per reason line
    int RejectedAircraft;                     // aircraft behind those lines
    char LoadedMapName[260];                  // the load map FAS last loaded
};
extern DispatchAircraftState DispatchAircraft;
void ResetDispatchAircraft();

constexpr int RejectedTextLimit = 8000;

// Refills the combo (null: the lists only) and both lists from the fleet.
void FillAircraftCombo(win::HWND combo);
// Loads the fleet entry whose combo line is `text`: its index, -1 when no
// entry matches, -2 when its definition cannot be read.
int FAS(const char* text);
// The loaded definition (AcConfig) into the dispatch work values (Plane,
// and the simulator's engine type code).
void SetAircraftWorkValues();
// Dialog 1826: the rejected list, cut before it passes RejectedTextLimit
// characters; every line is logged.
win::INT_PTR RejectedAircraftProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
// The dialog's text as RejectedAircraftProc shows it (the log lines aside).
void RejectedAircraftText(char* out, int size, bool log);
