#pragma once
// The options file (options.cfg in Config): reader, writer, the Prepar3D
// information file and the reduced option set under MSFS. Values land in the
// global Options record (engine/state/options.h).

// Reads options.cfg once per run. 1 read; -1 not read (a fresh options.cfg
// with the current values is written when there is none; one that is there
// but cannot be read whole - unreadable, not text, UTF-16 without a mark,
// no keyed line - is refused: left alone, named to the user, and neither it
// nor options.bak is written this run); -2 already loaded. A file with a
// byte-order mark is read as its text and written back in its encoding.
int LoadOptions();

// Writes the options. Empty name: options.bak once per run, then
// options.cfg when Options.OptionsOverwriteAllowed is set (neither after
// LoadOptions found options.cfg unreadable). A name writes that
// file in the product's Config folder. 1 written, -1 not.
int WriteOptions(const char* name);

// Prepar3D version from the marker files or P3dInfo.cfg under folder's
// Skyhollow\Config\; sets SimKind and may set the root folder. 0 for none.
int LoadP3dInfo(const char* folder);
// LoadP3dInfo on the current root folder.
int LoadP3dVersion();
// Writes P3dInfo.cfg unless it exists. 1 written, 0 not.
int WriteP3dInfo();

// Forces the reduced option set of MSFS and logs "MSFS Options enabled.".
void SetOptionsForMsfs();

// PATH_NAVDATA shorter than 3 characters becomes the documents folder
// followed by "\Skyhollow\Navdata".
void SetDefaultNavdataPath();

// The four comment lines that open options.cfg and P3dInfo.cfg.
extern const char OptionsFileHeader[];
