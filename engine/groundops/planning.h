#pragma once
// What flight planning calls in the ground operations: the payload plan,
// the weight limit of the fuel, the preflight file, the type aliases, the
// item catalogue and the dispatch release.

// Payload in pounds for a hint, negative when no plan could be made.
int MakePayload(int payloadHint, int passengers);
// The largest fuel within the weight limits; stores the excess in
// CurrentFlight.FuelAboveLimits.
int GetFuelLimit(int payload, int fuel);
// Reads the current flight's preflight file; -1 when none could be read.
int ReadPreflight(const char* destination);
// Fills TypeAliases with the type's alias line: 0 found (or already
// loaded), 1 no line, -1 the product's alias file is missing.
int ReadTypeAliases(const char* type);
// Entries in the item catalogue.
int ItemCount();
// Writes the leg's manifest file for the destination; 1 or more on success.
int WriteManifest(const char* destination, int leg);
// Rewrites the dispatch release with a note line and copies it to the
// kneeboard.
int WriteRelease(char* buffer, int a, const char* note, int leg, int b);
int CopyReleaseToKneeboard(char* buffer, int a, const char* note);
