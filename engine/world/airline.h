#pragma once
// The selected airline's files in the Airlines folder, named by the
// upper-cased airline name, and their shared fallbacks in Config. Records
// live in engine/state/airline.h.

// Settings file "<NAME>.cfg", then its routes and, with routes, the
// competition data; settles the voice packs. 1 read, -1 not opened.
int LoadAirline();
// Writes "<NAME>.cfg" from the airline record, in the form LoadAirline reads
// back. 1 written; -1 not opened, a name the Airlines folder cannot take, or
// a text that would not read back, such as a rank name of 20 characters or
// more (the old file then stays whole).
int WriteAirline();
// 1 when the text may name a file of the Airlines folder: 1 to 63 letters,
// digits, "_", "-" and blanks inside (never first or last), and no device
// name ("CON", "NUL", "COM1", ...).
int AirlineCodeValid(const char* code);
// 1 when a name, rank name or type reads back from an airline or schedule
// line: no ",", ":" or "=" (and no line break).
int AirlineTextValid(const char* text);
// "<NAME>_nodes.txt" into the NodeTable. 1 read, -1 missing.
int LoadNodes();
// "<NAME>_Routes.cfg" into RouteTickets. 1 read, -1 missing.
int LoadRoutes();
// "<NAME>_Competition.cfg", else Config\Competition.cfg. 1 read, -1 neither.
int LoadCompetition();
// Reads the economics record of the selected airline (or the shared file in
// Config). 1 read (also when no airline is selected), -1 neither file exists.
int LoadEconomics();
// Adds the airline codes of the preferred parking lines of an airport to its
// spots: perAirline 1 reads "<NAME>_Parking.txt", 0 Config's
// "Preferred_Parking.txt". 1 a code was added, 0 spots matched but nothing
// was added, -1 missing file or no spot matched.
int LoadParking(const char* icao, int perAirline);
// 1 when the ICAO is one of the airline's nodes (exact comparison).
int IsNode(const char* icao);
// Load-factor adjustments of the two airports' classes; 0 when either is
// unknown.
int SumRegionValues(const char* icao1, const char* icao2);
// The selected airline's aircraft file: the type's line and its four
// values. 1 found, -1 not.
int LoadAirlineAircraft(const char* type);
