#pragma once
// The fleet: one entry per flyable simulator aircraft (plus one per livery
// registration with a definition of its own), stored in MyAircraft.bin with
// its two CSV twins. The table grows in chunks as entries are found, so a
// small fleet costs little; the 8192-entry limit stays.
#include <cstdint>

constexpr int FleetMax = 8192;
constexpr int FleetListBytes = 8192;   // room of the registration and title lists
constexpr char FleetRegSeparator = '\x01';

struct FleetEntry {
    char cfgPath[260];       // the aircraft.cfg, backslashes only; empty for override entries
    char folderName[260];    // the aircraft's folder; for overrides the file name cut
    char type[64];           // ATC model, else ATC type; for overrides the definition's Type
    char registration[64];   // per-registration and override entries only
    char name[256];          // the load map's or the definition's Name
    char registrationList[FleetListBytes];  // each distinct ATC id followed by 0x01
    char titleList[FleetListBytes];         // ,"title" per livery; memory and MyLiveries.csv only
    int32_t maxGrossWeight;  // pounds
    int32_t emptyWeight;     // pounds
    int32_t noRegistration;  // 1 when the file's last atc_id is empty or missing
    int32_t engineType;      // 0 piston, 1 jet, 3 helicopter turbine, 5 turboprop; -1 none read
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
