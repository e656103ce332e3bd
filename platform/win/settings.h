#pragma once
// Command-line settings every program accepts. They do what the environment
// settings do and override them; each option has its variable:
//   --drives "C=/tmp/root;D=/mnt/d"   drive map (SKH_DRIVES)
//   --cwd PATH                       current folder, Windows form (SKH_CWD)
//   --registry FILE                  registry file, host path (SKH_REGISTRY)
//   --documents PATH                 Documents folder (SKH_DOCUMENTS)
//   --appdata PATH                   application data folder (SKH_APPDATA)
//   --programfiles PATH              Program Files folder (SKH_PROGRAMFILES)
//   --computername NAME              the computer's name (SKH_COMPUTERNAME)
//   --answers "yes,no,file:C:\x.exe" dialog answers, queued (SKH_ANSWERS)
//   --tz-minutes MINUTES, --tz       local time offset east of UTC (SKH_TZ_MINUTES)
//   --virtual-clock UTC_ISO          start the virtual clock at that instant (SKH_VIRTUAL_CLOCK)
//   --sim-socket PATH                the stand-in simulator's socket (SKH_SIM_SOCKET)
//   --sim-lockstep 0|1               lock-step with the simulator (SKH_SIM_LOCKSTEP)
//   --module-path DIRS               extra module folders, ':' between (SKH_MODULE_PATH)
//   --resources DIR                  the device's bitmaps (SKH_RESOURCES)
//   --window [0|1]                   real windows where a display is there (SKH_WINDOW)
//   --trust-store FILE               CA certificates for TLS peers (SKH_TRUST_STORE)
//   --publisher-key FILE             key downloaded programs are signed by (SKH_PUBLISHER_KEY)
//   --print-folder PATH              printed pages, Windows form (SKH_PRINT_FOLDER)
//   --ui-script FILE                 dialog script, one step a line (SKH_UI_SCRIPT)
//   --ui "STEP; STEP"                dialog script steps (SKH_UI)
//   --ui-frames DIR                  the dialog script's frames (SKH_UI_FRAMES)
// Each takes its value as the next argument or after "=" ("--tz=60").
#include <cstdint>
#include <cstdio>
#include <string>

namespace win {

// Consumes the settings above from argv and compacts the rest in their
// order (argv[argc] stays null); SKH_VIRTUAL_CLOCK is taken from the
// environment first. A setting without a value, or with a value that cannot
// be read, is reported on stderr and counted; a valueless one is left in
// place for the program to see. So is a variable of a number or a flag
// (SKH_TZ_MINUTES, SKH_SIM_LOCKSTEP) that cannot be read and that no option
// replaced, and each entry of SKH_DRIVES that is no drive and folder (the
// option adds to that map, so it is read either way). Returns the number of
// faults.
int ApplyCommandLineSettings(int& argc, char** argv);

// A program's first look at its command line: "-h" or "--help" anywhere
// prints the usage to stdout and gives 0; then the settings above are
// applied, and a fault gives 2 after "<program>: see <program> --help" on
// stderr. -1: the program goes on with what is left in argv.
int StartCommandLine(int& argc, char** argv, const char* program, void (*usage)(FILE* to));

// A program's --root <host folder>: that folder becomes drive C: and the
// program runs from the product's bin folder on it. False after telling
// stderr, under the program's name, what is missing.
bool ApplyRootFolder(const char* program, const std::string& value);

// The settings' lines for a program's --help.
std::string CommandLineSettingsHelp();

// "2022-03-03T14:05:09Z", "2022-03-03 14:05:09.250", "2022-03-03": UTC ms
// since the epoch. 1 when the whole text was read.
int ParseUtcIso(const char* text, int64_t* utcMs);

} // namespace win
