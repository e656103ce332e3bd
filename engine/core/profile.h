#pragma once
// The pilot profile file (profile.cfg, or the template base.cfg) in the
// configuration folder: reader, writer and the pilot lookups. Values land in
// Pilots and Profile (engine/state/profile.h), the folders and SimKind.

// Reads root + configuration folder + name. 1 read; -1 there is no such
// file (logs "ERROR: CFG file not found (%s)"); -2 it is there but cannot be
// opened (logs "ERROR: Unable to open CFG file (%s)").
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
