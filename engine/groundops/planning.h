#pragma once
// What flight planning calls in the ground operations: the payload plan,
// the weight limit of the fuel, the preflight file, the type aliases, the
// item catalogue and the dispatch release.

// Plans the payload with the passengers as the minimum (MakePayload of
// dispatch.h); the planned payload in pounds, -1 when no plan could be made.
// The hint is not used by the plan.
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
// Writes the dispatch release of a leg: the loaded airline's name (only
// whether it is empty matters), the release type (0, 1 preliminary, 5 at the
// gate), a caller tag for the log or the release's own path, the leg and the
// skip-copies flag. 1 written, 0 an airport unknown or a copy failed, -1 the
// file could not be created.
int WriteRelease(char* airline, int type, const char* caller, int leg, int skipCopies);
int CopyReleaseToKneeboard(const char* airline, int unused, const char* caller);
