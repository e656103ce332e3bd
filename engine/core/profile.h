#pragma once
// The pilot profile file (profile.cfg, or the template base.cfg) in the
// configuration folder: reader, writer and the pilot lookups. Values land in
// Pilots and Profile (engine/state/profile.h), the folders and SimKind.

// Reads root + configuration folder + name. 1 read; -1 there is no such
// file (logs "ERROR: CFG file not found (%s)"); -2 it is there but cannot be
// read whole (logs "ERROR: Unable to open CFG file (%s)"; refused, named to
// the user and never written over this run).
int ReadProfile(const char* name);
// Writes the profile in the writer's fixed order, through a temporary file
// renamed over the target. 1 written; -1 not (logs "ERROR: Base CFG not
// written (%s)").
int WriteCfg(const char* name);

// Index of the first counted pilot with that id, -1 when absent.
int FindPilot(int id);
// Names the current pilot from the table (the last slot whose id's low 16
// bits match wins); the slot at the pilot count is looked at too, so the
// reader can name the pilot it is still reading.
void GetPilotName();

// SimKind fields for a SUPPORTS code; an unknown code sets all of them, and
// SUPPORTS itself, to 0.
void ApplySupports(int code);
// The SUPPORTS code of the current SimKind, 0 when none fits.
int SupportsFromSimKind();
// The table folder when the profile gave none: the root, or the root's
// Skyhollow\MR\ under MSFS; with a trailing "\".
void DefaultTableFolder();

// The ten dispatcher names and the pilot name the writer falls back on.
extern const char* const BuiltinDispatchers[10];
extern const char DefaultPilotName[];

// Writes profile.cfg (WriteCfg) and logs "Profile.cfg Updated"; the
// writer's result.
int UpdateProfile();

// The profile's contract record Profile.Msid: contract number (-1 none),
// contract flight counter, stage (1 booked, 0 cleared), booking date
// (year * 1000 + day of year) and time (hour * 100 + minute), zulu.
//
// Reads the MSID line of root + "Skyhollow\Config\" + name into the
// record (a later line wins): 1 found, 0 none, -1 the file cannot be
// opened (the record is left as it was).
int FindMissionInProfile(const char* name);
// The number of a contract offered at the airport to an aircraft of the
// volume class (0..4): 0 none drawn, -1 no contract file.
int PickContractOffer(const char* icao, int volumeClass);
// Books the contract the record holds: its statement and first stage
// read, the counter one above the highest of its logbook records, stage
// 1, the zulu date and time, the profile written. 1 booked, else the
// failing step's value (0 or below; -1 the profile could not be written).
int BookProfileMission();
// Clears the record (-1, 0, 0) and writes the profile; 1.
int ClearProfileMission();
// One above the highest contract flight counter among the logbook records
// of the contract (1 when there are none).
int NextContractCounter(int contract);
// Looks a contract's statement up in the contract file of the airport
// (ContractPath) and reads it into Contract: the statement's result, 1
// when no line carries the number, -1 the file cannot be opened. Contract
// .Offered is left naming that airport, so its stages are read from there.
// `found`, when given, tells whether a line carried the number.
int LookUpContract(const char* icao, int contract, int* found = nullptr);
// Books the contract the record holds after its statement and stage 1
// were read: counter, stage 1, the given booking time, the profile written.
// The writer's result; a profile that could not be written leaves the
// record as it was, so nothing is booked.
int StampContractBooking(int year, int dayOfYear, int hour, int minute);
