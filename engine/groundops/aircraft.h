#pragma once
// The aircraft: type aliases, the aircraft configuration file (reader,
// writer, reset) and the identification and set-up SA builds PlaneRecord
// with. SA, SetFlightType and ReadTypeAliases are declared with their
// callers in loading.h and planning.h.
#include "engine/groundops/loading.h"
#include "engine/groundops/planning.h"

#include <cstdio>

// Type aliases.
int ProcessTypeAlias(FILE* fp, const char* type, int isUser);
int FindAircraftCfg(const char* model);

// The aircraft configuration file. `type` needs room for 16 characters: it
// receives the alias name when an ALIAS line is followed.
int LoadAircraft(char* type, const char* registration, const char* folder, const char* simFolder);
int LoadAC(char* type, const char* registration, const char* folder, const char* simFolder);
void ResetAircraftConfig();
// A run of many lookups (the fleet scan): between these, a candidate missing
// from the product's Aircraft or Overrides folder, as listed once at the
// start, is not opened, and the two alias files are read once. Nothing may
// write those folders or files in between. Calls nest.
void BeginDefinitionLookups();
void EndDefinitionLookups();
// Opens a text file for reading (win::OpenTextFile); between the two above,
// a file already read in the run is read again from what was read the
// first time.
FILE* OpenLookupFile(const char* path);
int WriteAircraft(const char* name, const char* registration, int withStations, const char* folder);
// The Administrator's writer: the same keys in the same order, but no
// load-map block, the definition's own engine count (none for -1), the
// name unchanged and the brake line whenever its option is on and the
// temperature is below 400.9. The file is the folder (empty: the standard
// one), the name, "_" and the registration when given, ".cfg". 1 written,
// -1 not (logged).
int WriteAircraftDefinition(const char* name, const char* registration, const char* folder);
// Set by the Administrator: a definition outside Overrides that names an
// interface reads as -99 (so its page can say so) instead of -1.
extern int AircraftReaderMarksInterface;
void FloatType();
void EngineTypeName();

// 1 when a name the simulator supplies can become part of a file name:
// no folder separators, no "..", no drive letter, no control characters.
int SafeFileNamePart(const char* name);

// Copies the identified aircraft into the values the neighbouring
// subsystems read under their own names.
void PublishAircraft();
