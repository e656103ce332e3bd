#pragma once
// The Config folder's refinements of the airport data: exceptions.cfg
// (corrections to rows of the airport table), the NOTAM files
// Notams_user.txt and Notams_skh.txt, and Transitions.cfg (transition
// altitudes by identifier pattern). State lives in engine/state/exceptions.h.

// Reads exceptions.cfg and applies it to the loaded airport rows; 1 read,
// 0 missing.
int LoadExceptions();
// Entries kept by the last LoadExceptions.
int GetExceptionCount();
// Flags of the first entry with that identifier, 0 none.
int FindIcaoException(const char* icao);

// Fills the NOTAM list for an airport, phase ("APCH", "ARRV", "DEPT"),
// runway ("*" all) and temperature (°C); 1 when it holds a NOTAM.
int LoadNotams(const char* icao, const char* phase, const char* runway, int temperature);

// Transition altitude in feet: the table's TA, else the first matching
// line of Transitions.cfg; -1 short identifier or missing file.
int LoadTransitions(const char* icao);
// The transition level as "FL180", or "FL050+" from the TA when the table
// has no TL; writes at most size - 1 characters. 0 short identifier, -1 not
// in the table, else the value used.
int GetTransitionLevel(const char* icao, char* text, int size);
