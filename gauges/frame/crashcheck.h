#pragma once
// What the "ACARS" gauge does with the open flight when the panel goes
// away on the ground: a belly landing or a crash closes it.

// The last logbook record of that flight number and sequence flown in the
// current aircraft type, or -1.
int LF(int flightNumber, int sequence);
// The last logbook record of that flight number, destination and
// sequence, or -1.
int LFS(int flightNumber, const char* destination, int sequence);
// The disconnect's check of the open flight.
void PanelCrashCheck();
