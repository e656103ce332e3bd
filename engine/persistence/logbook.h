#pragma once
// The airline logbook file "<data folder><airline>.log" and its copies: the
// pre-write copy "<airline>.log_backup", the flight backups in the backup
// folder and the comma-separated export "<airline>.csv". The records live in
// Logbook (engine/state/flightrecord.h).
//
// A logbook that exists but could not be read whole (bad header, wrong
// version, cut short, more records than the array holds) is never written
// over: every write is refused until a later read succeeds, so the career
// in the file survives whatever the engine holds in memory.

// Reader codes beyond the logbook's own: the file ends inside the header or
// inside a record, or the text form holds more records than the array.
constexpr int LogTruncated = -11;
constexpr int LogTooManyRecords = -10;

// Reads the selected airline's logbook by its first character (";" text,
// "A" binary). -1 not opened or no version character; else the form's code.
// With Logbook.AmendOnLoad a logbook read whole is amended as it loads.
int LoadLog();
// 0 read; -6 version mismatch, -7 not opened, -8 no "A", -9 no version
// byte, -10 a 4097th record (4096 stay loaded), -11 truncated (the whole
// records before the cut stay loaded).
int LoadLogBin();
// 0 read; -1 not opened, -2 .. -6 first-line faults, -10 more records than
// the array holds (4096 stay loaded).
int LoadLogTxt();

// kind 0 the logbook, 1 the END flight backup, 2 the START flight backup.
// The export only, when the text-log flag is set.
int Writelog(int kind);
// 0 written; -2 not written (the old file stays as it was).
int WriteLogBin(int kind);
// Writes the ".csv" export. 0 written, -2 not.
int WriteLogText();

// Windows paths of the files above, built from the root, the data and
// backup folders and the current airline. Kind 1 "END", 2 "START", any other
// an empty kind text. An airline name that would lead out of its folder
// gives an empty path.
void LogbookPath(char* out, int size);
void LogbookBackupPath(char* out, int size);
void FlightBackupPath(char* out, int size, int kind);
void ExportPath(char* out, int size);
void BackupFolderPath(char* out, int size);
// The data folder (LOGROOT): under the root unless it is a drive path.
void DataFolderPath(char* out, int size);
// "<data folder><airline><suffix>" for the current airline; empty when the
// airline's name could lead out of the folder.
void DataFilePath(char* out, int size, const char* suffix);

// ---------------------------------------------------------------- amendments and scans (amend.cpp)

// Brings the scoring marks of record index up to the current rules: drops
// the hard-landing and rough-flying penalties the passengers would not give
// now and adds the nice-landing and smooth-flight compliments it earns.
// Records of revision below 10 (and of late 2011 to 2019) are judged on the
// older 0..200 fpm nice-landing window. With apply the marks change, each
// is logged and an older record's revision rises by 10. The number of
// marks that change (0..4); 0 for no such record.
int AmendLogEntry(int index, int apply);
// The Administrator's pass over a logbook just loaded: counts the older
// records that need amending, logs the count and, when there are any,
// amends every record and writes the logbook. The count.
int AmendLoadedLogbook();
// Removes record index, moving the later ones down. 1 removed, 0 no such
// record.
int DeleteLogRecord(int index);
// The highest ContractSeq among the records of contract, 0 when none.
int MaxContractSeq(int contract);
// The airport where the newest closed flight ended (its end airport, else
// its destination) into airport; left untouched when the logbook is not
// loaded, DISABLE_DEFAULT is set or no flight is closed.
void LastArrivalAirport(char* airport, int size);
