/*
 * Holds the folder, simulator, pilot and profile records and fills them with defaults before main
 * through one static object. Each reset clears its record first and then writes the values that
 * differ from zero, so a field without a line here starts at 0 or as an empty text.
 */
#include "engine/state/folders.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"

#include <cstring>

FolderState Folders;
SimKind Sim;
PilotTable Pilots;
ProfileSettings Profile;

void ResetFolderState() {
    std::memset(&Folders, 0, sizeof Folders);
    // The relative paths end in a backslash, so a file name can be appended directly.
    std::strcpy(Folders.ConfigFolder, "Skyhollow\\Config\\");
    std::strcpy(Folders.DataFolder, "Skyhollow\\Data\\");
    std::strcpy(Folders.BackupFolder, "Skyhollow\\Backup\\");
}

void ResetSimKind() { std::memset(&Sim, 0, sizeof Sim); }

void ResetProfileState() {
    std::memset(&Pilots, 0, sizeof Pilots);
    Pilots.CurrentId = -1;

    ProfileSettings& p = Profile;
    std::memset(&p, 0, sizeof p);
    p.Background = 1;
    // Only the first element is -1; the clearing leaves the others at 0.
    p.Msid[0] = -1;
    std::strcpy(p.MetarType, "(none)");
    p.MetarShow = 1;
    p.MetarStale = 12;
    p.DeIceTime = 10;
    p.SecsPerTon = 5;
    p.NoLoad = -1;
    p.NoLoadFuel = -1;
    p.SimLoad = -1;
    p.NoFo = -1;
    p.NoFa = -1;
    p.Weight = 1;
    p.Distance = 2;
    p.Visibility = 0;
    p.Speed = 1;
    p.Liquid = 3;
    p.Altitude = 1;
    p.MinSecsPerItem = 5;
    p.MaxHeadwind = 50;
    p.CabinPct = 5;
    const int preload[5] = {30, 40, 60, 70, 80};
    const int timing[5][2] = {{0, 40}, {25, 25}, {50, 20}, {100, 15}, {200, 10}};
    // Row i fills one preload percentage and one timing pair: i = 2 gives PreloadPct[2] = 60 and
    // PaxTiming[2] = {50, 20}. Both tables need five rows to match the loop bound.
    for (int i = 0; i < 5; ++i) {
        p.PreloadPct[i] = preload[i];
        p.PaxTiming[i][0] = timing[i][0];
        p.PaxTiming[i][1] = timing[i][1];
    }
    p.ConfigLogLevel = 1;
    p.BrakeAddScrub = 1.1;
    p.BrakeAddThreshold = 0.98;
    p.BrakeBleedBase = 17500;
    p.BrakeBleedMaterial1 = 0.015;
    p.BrakeBleedMaterial2 = 0.025;
    p.BrakeBleedMaterial3 = 0.03;
    p.BrakeBleedFan = 0.04;
    p.BrakeBleedBrake = 15;
    p.BrakeBleedAir = 100;
}

namespace {
// The run starts with the initial folders in place.
struct InitialState {
    InitialState() {
        ResetFolderState();
        ResetSimKind();
        ResetProfileState();
    }
} initialState;
} // namespace
