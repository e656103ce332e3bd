#pragma once
// Contract files: where a contract file of an airport is found (with the
// carriers at sea that stand for airports), the line reader that follows
// /COPY includes, the contract and stage reader, the briefing text and
// stage count, and the named simulator objects contracts may use.
#include <cstdio>

// The contract file of an airport: its own file, the file of the carrier
// the aircraft stands on, or Default.asl. Sets AtCarrier. Always 1.
int ContractPath(char* path, int size, const char* icao);
// Next line of a contract file into the shared line reader, following
// /COPY; 0 when a line was delivered, 1 at the end of the main file.
int ReadContractLine(FILE* mainFile);
// Opens a contract file to read with ReadContractLine, its line count
// started afresh; nullptr when it cannot be opened.
FILE* OpenContractFileAt(const char* path);
// "'<file>' line <n>" of the line last read from mainPath (or from the
// include it is in), for the messages about a line that cannot be read.
void ContractLineWhere(char* out, int size, const char* mainPath);
// Closes a contract file and the include opened from it.
void CloseContractFile(FILE* mainFile);
// 1 "MISSION", 2 "CONTRACT", else 0.
int IsContractKeyword(const char* token);

// Reads contract C and its stage S into the mission records: 1 read and
// its requirements hold, 0 a requirement failed, -1 no file or no stage,
// -2 a bad STAGE, -3 a bad TARGET before the stage.
int GetMission(int contract, int stage);
// The contract's briefing text number n into ContractState.MissionText.
int GetMissionText(int contract, int n);
// Highest stage number of a contract, -1 none.
int StageCount(int contract);
// 1 when a stage place names a known airport ("$" + code), a target (when
// allowed) or a stage object.
int IsValidPlace(const char* place, int targetsAllowed);

// Carriers at sea.
int LoadCarriers();
int ResolveCarrier();
int AddCarrierAirport(const char* code, double latitude, double longitude);

// The named simulator objects of a Config file; 1 read, -1 not opened.
int LoadSimObjects(const char* fileName);
int FindSimObject(const char* name);
// 1 and the title when a title alternative exists in the simulator, -1 not.
int FindSimObjectTitle(const char* titleText, const char* type, char* title, int size);
// The simulator title of a named object: its entry's title, else the name.
void SimObjectTitle(const char* name, char* title, int size);

// A name a contract may give for a file: no folder separator, no "..", no
// drive or colon, not empty. Contracts come from third parties.
int IsBareFileName(const char* name);
// A path a contract may give below the simulator's folder: bare names
// joined by "\\" or "/", none of them "..", no drive, no leading separator.
int IsInnerRelativePath(const char* path);
// Empties the points, routes, objects, effects and messages of a stage.
void EmptyStageTables();

// The running contract's number (0 none), with its sub-number and stage.
int RunningContract(int* subNumber, int* stage);
