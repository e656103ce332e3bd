#pragma once
// The logbook entries of a flight: which record a flight goes to, the
// departure and closing entries, segment numbering and the rules that act
// on single records (drop hours, check-ride carry-over, report window,
// mission runs).

// Departure entry: START backup, open record, logbook write.
void WriteFlightBegin(const char* text);
// Closing entry: closed record, contract check, logbook write, END backup.
void WriteFlightEnd(const char* text);
// Writes the open flight into its record (found by LOFS, else appended)
// with that status. The record's index, or -1 when the logbook is full.
int CopyToRecord(int status);

// Index of the open record with that flight number, destination and
// segment, searched from the last record down; -1 when none.
int LOFS(int flightNo, const char* dst, int seq);
// Next free segment: one more than the highest Seq of the closed records
// with that flight number and destination, 0 when none.
int NFS(int flightNo, const char* dst);
// One more than the highest Seq of any record with that flight number, 0
// when none.
int NS(int flightNo);

// Minutes outside the committed flight's report window: negative early,
// positive late, 0 inside (and when no departure time is committed).
int CommitMinutes(int recordIndex);
// Records departing that airport that belong to that contract number.
int CountMissionRecords(const char* airport, int number);
// Sets the check-ride values from the logbook for the loaded aircraft.
void CheckAircraftDamage();
// 1 when the current pilot's rating covers the loaded aircraft.
int RatingCoversAircraft();
// Sets the contract flag when the flight's contract number is above 0;
// always 1.
int MsidCheck();
// The drop-hours rule on the last record of the array (readers call it for
// each record they store).
void CheckDropHours();
