#pragma once
// The fleet: one entry per flyable simulator aircraft (plus one per livery
// registration with a definition of its own), stored in MyAircraft.bin with
// its two CSV twins. The table grows in chunks as entries are found, so a
// small fleet costs little; the 8192-entry limit stays.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win/types.h"

constexpr int FleetMax = 8192;
constexpr int FleetListBytes = 8192;   // room of the registration and title lists
constexpr char FleetRegSeparator = '\x01';

struct FleetEntry {
    char cfgPath[260];       // the aircraft.cfg, backslashes only; empty for override entries
    char folderName[260];    // the aircraft's folder; for overrides the file name cut
    char type[64];           // ATC model, else ATC type; for overrides the definition's Type
    char registration[64];   // per-registration and override entries only
    char name[256];          // the load map's or the definition's Name
    // The numbers sit before the two long lists so that a loaded entry, whose
    // lists are short, touches one page of memory rather than two.
    int32_t maxGrossWeight;  // pounds
    int32_t emptyWeight;     // pounds
    int32_t noRegistration;  // 1 when the file's last atc_id is empty or missing
    int32_t engineType;      // 0 piston, 1 jet, 3 helicopter turbine, 5 turboprop; -1 none read
    char registrationList[FleetListBytes];  // each distinct ATC id followed by 0x01
    char titleList[FleetListBytes];         // ,"title" per livery; memory and MyLiveries.csv only
};
static_assert(sizeof(FleetEntry) == 17304, "fleet entry layout");

// Entries in the table (0..FleetMax).
int FleetCount();
// Entry i for 0 <= i < FleetCount(), else nullptr. Addresses stay valid
// until the table is reset or freed.
FleetEntry* FleetAt(int i);
// Slot i (0 <= i < FleetMax) whether or not counted, storage made on demand
// and cleared when new; nullptr outside the range or when memory runs out.
FleetEntry* FleetSlot(int i);
// FleetSlot with every byte of the entry zero: one never handed out since
// the last reset is so already and is not touched (its pages stay unused).
FleetEntry* ClearedFleetSlot(int i);
// Sets the count (clamped to 0..FleetMax; slots below it must exist).
void SetFleetCount(int count);
// Count 0, every slot's texts and numbers cleared (title lists included).
void ResetAircraftTables();
// Gives the table's memory back (the Administrator's end).
void FreeFleetTable();

// Fleet database files in <root>Skyhollow\Aircraft\.
// true when MyAircraft.bin was read whole and is consistent; false (and the
// caller scans) when AUTOSCAN_AIRCRAFT_ON_START is 1, the file is missing,
// or it is bad ("Bad data in aircraft db." logged).
bool LoadMyAircraft();
// Writes MyAircraft.bin (the previous one kept as MyAircraft.bak),
// MyAircraft.csv and MyLiveries.csv; nothing with an empty fleet.
void WriteMyAircraft();

// ---------------------------------------------------------------- folder scan

constexpr int IgnoreRuleMax = 1024;
constexpr int IgnoreRuleSize = 32;   // 31 characters and the end

struct IgnoreRuleTable {
    char Rules[IgnoreRuleMax][IgnoreRuleSize];  // upper case, each beginning with "\"
    int Count;
    int Refused;   // lines refused for want of room (logged once)
};
extern IgnoreRuleTable IgnoreRules;
void ResetIgnoreRules();

// Rebuilds the fleet (the simulator's folders, the SimObjects path list,
// or in MSFS mode the override files) and writes the database.
void ScanAllAircraft();
// Loads <root>Skyhollow\Config\no_scan_folders.txt unless a rule is loaded.
void LoadIgnoreRules();
// true when a rule occurs in "\" + the folder, upper-cased.
bool IsIgnoredFolder(const char* folder);
// One add-ons.cfg (ANSI or UTF-16LE): every PATH line's package is read.
void ReadAddOnsCfg(const char* winPath);
// A package's add-on.xml: its SimObjects paths join the SimObjects list.
void ReadAddOnXml(const char* packageFolder);

// ---------------------------------------------------------------- parser

// Adds the aircraft of the folder's immediate sub-folders. Returns 0.
int ParseAircraftCfg(const char* folder);
// 1 (the default): the parser lists the definition and map folders once per
// folder scanned and looks up only what is there. 0: every lookup goes to
// the disk, the plain way the bench compares against.
extern int FleetScanIndexes;

// ---------------------------------------------------------------- database codec

// MyAircraft.bin as bytes: the count, per entry six counted strings
// (uint16 length, bytes) and four int32, then 1 + 10 x count. Little-endian.
// The text twins: MyAircraft.csv and MyLiveries.csv.
void EncodeFleet(std::string* bin, std::string* csv, std::string* liveries);
// Reads a database image into the table: true when whole and consistent.
bool DecodeFleet(const unsigned char* data, size_t size);

// One counted string of a database image at *pos into a field of `room`
// bytes; false (nothing read) when it is longer than room - 1 or the image
// ends early. Counts one item read.
struct FleetReader {
    const unsigned char* Data;
    size_t Size;
    size_t Pos;
    int Items;
};
bool ReadCountedString(FleetReader* r, char* field, size_t room);

// Result of the last WriteMyAircraft: 1 written, 0 nothing to write (empty
// fleet), -1 the database could not be written (the old one stays).
int LastFleetWrite();

// ---------------------------------------------------------------- overrides

constexpr int MyFleetMax = 128;

struct MyFleetEntry {
    char fileName[256];     // with its extension
    char displayName[256];  // the file's NAME
    int active;             // 1 ".cfg", 0 ".off"
    int pendingMove;        // the pilot asked to move it to the other set
    int warningLevel;       // 1 gross below 500, + 2 empty below 200
};

struct MyFleetState {
    MyFleetEntry Entries[MyFleetMax];
    int Count;
    int ActiveRows[MyFleetMax];     // entry behind each Active row, -1 none
    int InactiveRows[MyFleetMax];
    int ActiveSelected;             // remembered rows, -1 none
    int InactiveSelected;
};
extern MyFleetState MyFleetList;

// Fills fleet slot i from Overrides\<file name>; true when it made a valid entry.
bool ReadOverrideFile(int slot, const char* fileName);
// Rebuilds MyFleetList from the Overrides folder (*.cfg active, *.off not).
void ResetOverrides();
// Lists one override file; false when it cannot be read or has no NAME.
bool LoadOverrides(const char* fileName, int active);
// Refills the My Fleet page's two list boxes from MyFleetList.
void MarkFleetList(win::HWND page);
// MyFleetProc, the page's procedure, is declared with the other pages (pages.h).
