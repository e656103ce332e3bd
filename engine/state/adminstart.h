#pragma once
// What the Administrator's start-up settles for its pages: the folders the
// pilot chose, the title, the simulator's SimObjects folders, the voice
// packs and whether the fleet is in memory.

constexpr int AddOnFolderMax = 256;
constexpr int VoiceListMax = 64;

struct AdminStartState {
    char CurrentFolder[256];       // the process's folder at the start, restored on close
    char MsfsFolder[260];          // MSFS installation, chosen in MSFS mode
    char MakeRunwaysFolder[260];   // MakeRunways output, chosen in MSFS mode
    char Title[320];
    char AddOnFolderList[AddOnFolderMax][260];  // SimObjects folders, each ending in "\"
    int AddOnFolderCount;
    int AddOnFolderRefused;        // a path was refused for want of room (logged once)
    char FirstOfficers[VoiceListMax][66];
    int FirstOfficerCount;
    char Attendants[VoiceListMax][66];
    int AttendantCount;
    int FleetLoaded;
    // The stand-alone program's own.
    int CommandWord;               // started with "msfs" or "update" (by the installer)
    int LatestVersion[3];          // the newest release the update server names; 0s unknown
    int EndRequested;              // an update installer took over: the program ends
};

extern AdminStartState AdminStart;

void ResetAdminStart();
