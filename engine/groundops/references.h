#pragma once
// Readers of the product's reference files (lists in References,
// engine/state/references.h) and of a dispatch release text. The airline's
// aircraft values are LoadAirlineAircraft (engine/world/airline.h).
#include "engine/state/references.h"

// 1 when " " + name holds one of military.cfg's entries; the first call
// of a run reads the list (a missing file is not looked for again).
int IsMilitary(const char* name);
// customs_exceptions.txt and customs_preclearance.txt: 1, 0 missing.
// With overrunTag, an entry cut to its room logs that tag.
int LoadCustomsExceptions(const char* overrunTag = nullptr);
int LoadCustomsPreclearance(const char* overrunTag = nullptr);
// The selected airline's "_Welcome.txt", its first 20 lines: 1, -1
// missing (the count is then 0).
int LoadAirlineWelcome();
// The de-icing crew's clip catalogue (sound\DeIce\files.cfg): 1, -1
// missing.
int LoadDeIceVoices();

// Reads a release text (at most 32767 characters, cut to outSize) into
// out and takes the flight number (ReleaseFlightNumber, -1 when none),
// departure and arrival (References.ReleaseDeparture / ReleaseArrival)
// from its "FLIGHT " lines. 1 read, -1 the file cannot be opened.
int ReadRelease(const char* winPath, char* out, int outSize);
extern int ReleaseFlightNumber;
