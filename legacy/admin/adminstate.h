#pragma once
// The older Administrator's process-wide values, settled at start-up and
// read by its pages: the simulator it administers and where it lives, the
// window title, the voice folders and the installed aircraft.
#include <cstdint>

namespace legacy {

constexpr int AdminPathSize = 256;          // at most 255 characters
constexpr int VoiceListMax = 64;
constexpr int VoiceNameSize = 63;           // up to 62 characters
constexpr int InstalledAircraftMax = 2048;

struct InstalledAircraft {
    char CfgPath[260] = {};                 // its aircraft.cfg
    char Name[32] = {};                     // ATC_MODEL, else ATC_TYPE
    char Definition[256] = {};              // the product definition's Name, or "*NOTFOUND"
    int32_t MaxGrossWeight = 0;             // whole pounds; 0 when not found
    int32_t EmptyWeight = 0;
};

struct LegacyAdminState {
    int SimKind = 0;                        // 9 FS2004, 10 FSX; 0 until settled
    char Root[AdminPathSize] = {};          // ends with a backslash
    char FsxPath[AdminPathSize] = {};       // registry paths, trailing backslash, or ""
    char Fs9Path[AdminPathSize] = {};
    char SimFolderName[AdminPathSize] = {};
    char WindowTitle[2 * AdminPathSize] = {};
    char FoVoices[VoiceListMax][VoiceNameSize] = {};
    int FoVoiceCount = 0;
    char FaVoices[VoiceListMax][VoiceNameSize] = {};
    int FaVoiceCount = 0;
    InstalledAircraft Installed[InstalledAircraftMax];
    int InstalledCount = 0;
    bool FsuipcOpen = false;                // both set together once the link's first read worked
    bool FsuipcRead = false;
    // The folder the program was started in (the options page starts the
    // installer from it); the start-up then works in the root.
    char StartFolder[AdminPathSize] = {};
};
extern LegacyAdminState AdminState;

} // namespace legacy
