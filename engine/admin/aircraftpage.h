#pragma once
// The Aircraft Characteristics page (dialog 131): one aircraft definition
// of Skyhollow\Aircraft\ or its Overrides\ folder, loaded into AcConfig,
// checked field by field on apply and written by SaveAircraftDefinition
// (through ConfirmSaveChanges). The current definition name is
// AdminShell.CurrentAircraft.
#include "platform/win/dialog.h"

struct AircraftPageState {
    char DefinitionFolder[260];  // with its trailing "\"; "" the standard folder
    int NewDefinition;           // New Airplane ran; an apply without a name complains
};
extern AircraftPageState AircraftPage;
void ResetAircraftPage();

struct RangeEstimate {
    int Range;               // nautical miles
    int Minutes;
    int RangeWithReserve;
    int MinutesWithReserve;
};
// From CruiseAlt, the three speeds, ClimbFPM, FuelCapacity, FuelReserve
// and ClimbPPH of AcConfig and the two burns (pounds per hour): true when
// the fuel lasts through climb, descent and the reserve. A value of 0 (or
// below) gives -2 for the range and the minutes and false.
bool EstimateRange(int cruiseBurn, int descentBurn, int reserveMinutes, RangeEstimate* out);

void ClearAircraftPage(win::HWND page);
void FillAircraftPage(win::HWND page);

// The aircraft chooser, opening in the aircraft folder's sub folder sub:
// true with the picked file's name (a final ".cfg" cut) and its folder.
// standardFolder gives the aircraft folder; nullptr, this build's.
bool ChooseAircraftFile(const char* sub, char* name, int nameSize, char* folder, int folderSize,
                        void (*standardFolder)(char* out, int size) = nullptr);

// What Delete Airplane takes from its page; nullptr, this page's own.
struct AircraftDeleteSetup {
    void (*clearPage)(win::HWND page) = nullptr;  // empties the boxes without marking a change
    void (*folder)(char* out, int size) = nullptr;  // the definition's folder, with its "\"
    int (*plainName)(const char* name) = nullptr;   // 1 when the name cannot leave the folder
    int (*logF)(const char* format, ...) = nullptr; // the log the failure goes to
    void (*forget)() = nullptr;  // what the page lets go of besides the name and its mark
};
// Delete Airplane: asks, removes <folder><CurrentAircraft>.cfg, tells a
// failure and leaves the page empty and unchanged.
void DeleteAircraftDefinition(win::HWND page, const AircraftDeleteSetup& setup = {});
void SetVolumeClassButtons(win::HWND page);
