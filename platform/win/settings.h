#pragma once
// Command-line settings every program accepts. They do what the environment
// settings do and override them:
//   --drives "C=/tmp/root;D=/mnt/d"   drive map (SKH_DRIVES)
//   --registry FILE                  registry file, host path (SKH_REGISTRY)
//   --answers "yes,no,file:C:\x.exe" dialog answers, queued (SKH_ANSWERS)
//   --documents PATH                 Documents folder (SKH_DOCUMENTS)
//   --appdata PATH                   application data folder (SKH_APPDATA)
//   --cwd PATH                       current folder, Windows form (SKH_CWD)
//   --tz MINUTES                     local time offset east of UTC (SKH_TZ_MINUTES)
//   --virtual-clock UTC_ISO          start the virtual clock at that instant
// Each takes its value as the next argument or after "=" ("--tz=60").
#include <cstdint>

namespace win {

// Consumes the settings above from argv and compacts the rest in their
// order (argv[argc] stays null). A setting without a value, or with a value
// that cannot be read, is reported on stderr; a valueless one is left in
// place for the program to see.
void ApplyCommandLineSettings(int& argc, char** argv);

// "2022-03-03T14:05:09Z", "2022-03-03 14:05:09.250", "2022-03-03": UTC ms
// since the epoch. 1 when the whole text was read.
int ParseUtcIso(const char* text, int64_t* utcMs);

} // namespace win
