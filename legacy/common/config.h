#pragma once
// The older generation's configuration: product folders, the options file
// (Options.cfg), the pilot profile (profile.cfg / base.cfg) with its pilot,
// airline and dispatcher lists, and the small lookups on them. One instance
// of each record for the run; each field starts at its built-in value.
#include <cstdint>

namespace legacy {

constexpr int FolderSize = 256;   // at most 255 characters, ending in a slash

struct LegacyFolders {
    char Product[FolderSize] = "./Skyhollow/";
    char Config[FolderSize] = "./Skyhollow/Config/";
    char Airlines[FolderSize] = "./Skyhollow/Airlines/";
    char Aircraft[FolderSize] = "./Skyhollow/Aircraft/";
    char Data[FolderSize] = "./Skyhollow/Data/";       // profile key LOGROOT
    char Backup[FolderSize] = "./Skyhollow/Backup/";   // profile key BACKUP
};
extern LegacyFolders Folders;

// ---------------------------------------------------------------- options
constexpr int OptionTextSize = 256;

struct LegacyOptions {
    int32_t FsuipcWx = 0;
    int32_t DisableNotifications = 0;
    int32_t DisableIffd = 0;
    int32_t DisableSpeed = 1;
    int32_t DisableCg = 1;
    int32_t DisableStd = 0;
    int32_t DisableGear = 0;
    int32_t DisableFlap = 0;
    int32_t Disable250 = 0;
    int32_t DisableFuelCheat = 0;
    int32_t DisableLoadCheat = 0;
    int32_t DisableExcess = 0;
    int32_t DisablePrompt = 0;
    int32_t DisableStall = 0;
    int32_t DisableSurface = 0;
    int32_t DisableShutdown = 0;
    int32_t DisableNoServ = 0;
    int32_t ProtectionZone = 100;   // metres
    int32_t ProtectionAngle = 45;   // degrees
    uint8_t KeyBelts = 29;          // one byte: the low eight bits of the value
    uint8_t KeySmoking = 28;
    uint8_t KeyQorm = 30;
    // The hosts are the pilot's to name: none is built in.
    char WxSite1[OptionTextSize] = "";
    char WxGet1[OptionTextSize] = "jeppesen/jsp/weather/getFreeTxtWx.jsp?airports=%s&reports=METAR";
    char WindSite1[OptionTextSize] = "";
    char WindGet1[OptionTextSize] = "jeppesen/weatherServlet?query=325&wxStation=%s&wxType=fd&notamFilterName=";
    char WxSite2[OptionTextSize] = "";
    char WxGet2[OptionTextSize] = "cgi-bin/mget%s.pl?cccc=%s&Submit=SUBMIT";
    char WindSite2[OptionTextSize] = "";
    char WindGet2[OptionTextSize] = "products/nws/winds/?area=all&fint=06&lvl=lo";
};
extern LegacyOptions Options;

// ---------------------------------------------------------------- profile
constexpr int PilotMax = 8;
constexpr int PilotNameSize = 30;        // at most 29 characters
constexpr int AirlineListMax = 64;
constexpr int AirlineCodeSize = 32;      // at most 31 characters
constexpr int DispatcherMax = 64;
constexpr int DispatcherNameSize = 64;   // at most 63 characters
constexpr int ProfileTextSize = 256;

// The name a pilot table that is still empty gives its first pilot.
constexpr char PlaceholderPilot[] = "New Pilot";

struct LegacyPilot {
    int32_t Number = 0;
    char Name[PilotNameSize] = {};
    int32_t Spare = 0;          // kept and written back
    int32_t Date = 19820101;    // YYYYMMDD
    int32_t Rating = 15;        // see PilotRatingAllows
    int32_t RolePref = 3;
    int32_t Spare2 = 3;         // kept and written back
};

struct LegacyPilotTable {
    int32_t Count = 0;
    LegacyPilot Pilots[PilotMax] = {};
    int32_t CurrentNumber = -1;
    char CurrentName[PilotNameSize] = {};
};
extern LegacyPilotTable Pilots;

struct LegacyProfile {
    // Lists the profile (and the airline file, for dispatchers) fills.
    char Airlines[AirlineListMax][AirlineCodeSize] = {};
    int32_t AirlineCount = 0;
    char CurrentAirline[AirlineCodeSize] = {};
    char Dispatchers[DispatcherMax][DispatcherNameSize] = {};
    int32_t DispatcherCount = 0;
    int32_t ProfileRead = 0;    // set when ReadProfile reached its file's end

    int32_t Background = 1;
    char Font[ProfileTextSize] = {};    // used when 1..63 characters long
    char MetarType[ProfileTextSize] = {};
    char MetarData[ProfileTextSize] = {};
    int32_t MetarFormat = 0;
    int32_t MetarSource = 0;
    int32_t MetarShow = 0;
    int32_t SecsPerTon = 5;
    int32_t Seaplanes = 0;
    int32_t NoLoad = -1;
    int32_t NoLoadFuel = -1;
    int32_t SimLoad = -1;
    int32_t RequireGate = 0;
    int32_t NoFo = -1;
    int32_t NoFa = -1;
    int32_t PaxPrompt = 0;
    int32_t NoWarning = 0;
    int32_t EnableGpws = 0;
    int32_t Weight = 1;         // 0 kilograms, otherwise pounds
    int32_t Distance = 2;       // 0 km, 1 sm, 2 nm
    int32_t Visibility = 0;     // 0 sm, 1 m
    int32_t Speed = 1;          // 0 km/h, 1 kt
    int32_t Liquid = 3;         // 0 litres, 1 gallons, 2 kg, 3 lb
    int32_t Altitude = 1;       // 0 metres, 1 feet
    int32_t MinSecsPerItem = 5;
    int32_t MaxHeadwind = 50;
    int32_t FailurePct = 0;     // tenths of a percent
    int32_t CabinPct = 5;
    int32_t BirdStrikePct = 0;
    int32_t BlownTirePct = 0;
    int32_t CargoShiftPct = 0;
    int32_t ShowFault = 0;
    int32_t DebugMode = 0;
    int32_t PreloadPct[5] = {30, 40, 60, 70, 80};   // by size class 0..4
    int32_t PaxTiming[5][2] = {{0, 40}, {25, 25}, {50, 20}, {100, 15}, {200, 10}};  // passengers, time
};
extern LegacyProfile Profile;

// Puts folders, options, pilots, profile, airline and aircraft back to
// their built-in values.
void ResetLegacyConfig();

// ---------------------------------------------------------------- operations
// Profile (profile.cfg, else base.cfg written out as profile.cfg), then the
// options file. The result of ReadProfile: 1 read, -1 not found.
int LoadCfg();
// Config folder + fileName. 1 read to its end, -1 not there, -2 there but
// not read whole (refused: kept as it is and named to the user).
int ReadProfile(const char* fileName);
// Config folder + fileName, written atomically. 1 written, -1 not created.
int WriteCfg(const char* fileName);
// Config folder + "Options.cfg". 1 read, -1 not there or refused (kept).
int LoadOptions();

// Write test of Config, Data, Airlines and Aircraft: 1 all pass, else the
// code of the first failing step (-1..-4, -11..-14, -21..-24, -31..-34).
int TestFolderAccess();

// Newest file of a folder by byte-wise name order. `folder` is the caller's
// buffer of at least FolderSize bytes; a backslash is appended when it
// does not end in one. The result path is in LatestFile.
constexpr int LatestFileSize = 512;
extern char LatestFile[LatestFileSize];
int FindLatestFile(char* folder);

int FindPilot(int pilotNumber);   // index in Pilots, or -1
void GetPilotName();              // Pilots.CurrentName from CurrentNumber
int NextIndex(int n);
int PrevIndex(int n);
int WeightClass(int pounds);      // size class 0..4

// 1 when a pilot of this rating may fly an aircraft of this engine type
// (the simulator's ENGINE TYPE: 1 jet, 2 none, 5 turboprop, ...) and
// engine count.
int RatingAllows(int rating, int engineType, int engineCount);

} // namespace legacy
