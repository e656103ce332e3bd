#pragma once
// The pilot profile: pilot table, dispatcher and airline lists and the
// per-pilot preferences. One instance of each for the run. The folder keys
// LOGROOT, BACKUP and FSROOT live in FolderState; the keys the profile shares
// with the options file (DISABLE..., KEY_..., the weather sites) live in the
// OptionSet.

constexpr int PilotMax = 24;
constexpr int DispatcherMax = 64;
constexpr int AirlineNameMax = 64;

struct PilotEntry {
    int Id;
    char Name[40];
    int Birthday;        // YYYYMMDD
    int Rating;          // compared with the aircraft's kind and engine count
    int FlightTypePref;  // 1 and 2 swap the airline's flight type, 3 keeps it
    int ThirdCode;       // kept and written back
};

struct PilotTable {
    PilotEntry Pilots[PilotMax];
    int Count;
    int CurrentId;        // only the low 16 bits are used; -1 until set
    char CurrentName[40];
};
extern PilotTable Pilots;

struct ProfileSettings {
    char Dispatchers[DispatcherMax][64];
    int DispatcherCount;
    char Airlines[AirlineNameMax][64];
    int AirlineCount;
    char CurrentAirline[32];  // short name of the current airline

    char SoRoot[2048];  // scenery-output folder
    char MrRoot[2048];  // runway, parking and helipad tables

    int Background;
    char Font[256];
    char FlightPlanPath[256];

    int Msid[5];  // contract number (-1 none), sequence, stage, two more values
    // CHECKVERSION: year and day of the year of the last version check;
    // 9999, 999 when no reminder is to come.
    int CheckVersion[2];

    char MetarType[256];
    int MetarFormat;
    char MetarData[260];
    char MetarFormat2Folder[260];  // METARDATA again when METARFORMAT is 2
    int MetarSource;
    char AltMetarData[260];
    int MetarShow;
    int MetarStale;

    int HazardBrakes;
    int HazardCB;
    int HazardDeIce;
    int DeIceTime;
    int HazardIce;
    int HazardRwy;
    int SecsPerTon;
    int NoLoad;
    int NoLoadFuel;
    int SimLoad;
    int RequireGate;
    int NoFo;
    int NoFa;
    int PaxPrompt;
    int NoWarning;
    int EnableGpws;

    int Weight;      // 0 kg, 1 lb
    int Distance;    // 0 km, 1 sm, 2 nm
    int Visibility;  // 0 sm, 1 m
    int Speed;       // 0 km/h, 1 kt
    int Liquid;      // 0 l, 1 gal, 2 kg, 3 lb
    int Altitude;    // 0 m, 1 ft

    int MinSecsPerItem;
    int MaxHeadwind;
    int FailurePct;
    int CabinPct;
    int BirdStrikePct;
    int BlownTirePct;
    int CargoShiftPct;
    int ShowFault;
    int DebugMode;
    int PreloadPct[5];
    int PaxTiming[5][2];
    int CollisionDetect;
    int CollisionConsequence;
    int ConfigLogLevel;

    // Brake-temperature model, stored as the file's thousandths / 1000.
    double BrakeAddScrub;
    double BrakeAddThreshold;
    double BrakeBleedBase;
    double BrakeBleedMaterial1;
    double BrakeBleedMaterial2;
    double BrakeBleedMaterial3;
    double BrakeBleedFan;
    double BrakeBleedBrake;
    int BrakeBleedAir;  // stored as read

    // Set by the flight-save restore when the restored flight carries an
    // issued release; the profile writer then keeps the lists as they are.
    int ReleaseIssueMark;
    // Set when the writer has put in the default pilot during this run.
    int DefaultPilotCreated;
};
extern ProfileSettings Profile;

// Resets the pilot table and the profile settings to their static defaults.
void ResetProfileState();
