#pragma once
// Which simulator the combat program runs beside, and its folder.
#include <cstdint>

#include "platform/win/types.h"

namespace kvx {

struct ChooserState {
    char simFolder[260];     // with a closing backslash; empty: none chosen
    int32_t version;         // 10 (FSX, FSX-SE, Prepar3D), 9 (FS9), 0 unknown
    int32_t p3d;             // 1 for Prepar3D, else 0
    int32_t steam;           // 0, 1 FSX Steam Edition, 2 both FSX editions installed
    char rootName[260];      // the simulator folder's own name
    // The registry probes, upper-cased with a closing backslash ("" when absent).
    char fsxPath[260], fsxsePath[260], p3d2Path[260], p3d3Path[260], p3d4Path[260], fs9Path[260];
    char note[400];          // what decided the choice, as logged
};
extern ChooserState Chooser;

void ResetChooser();
// Finds the simulator folder: the registry, the program's own folder, the
// simulators' executables beside it, the user's answers, a file chooser.
// Leaves simFolder empty when the user declined every choice.
void ChooseSimulator();
// The open-file chooser from "C:\" with the centring hook: 1 and the chosen
// file (its folder, with a closing backslash, in folderOut), or 0; a
// chooser error is shown in a message box.
int BrowseForFile(win::HWND owner, const char* title, char* fileOut, unsigned fileSize, const char* filter,
                  char* folderOut, unsigned folderSize);
// The chooser's hook: centres the chooser, answers its help and sharing
// notices with boxes titled by the program's name.
int OpenFileHook(win::HWND dialog, unsigned message, long wParam, long lParam);

} // namespace kvx
