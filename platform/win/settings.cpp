/*
 * Turns command-line options and environment variables into platform settings for a program's
 * start. One table ties each option to its variable and help text; ApplyOne puts a value into
 * effect, either by a direct call into the platform, by exporting the variable, or both.
 * ApplyCommandLineSettings first handles the variables that need attention at the start, then
 * walks the options so that they override, and removes what it consumed from argv. Faults are
 * printed and counted rather than ending the walk, so one run reports them together, and
 * StartCommandLine turns the count into an exit code.
 */
#include "platform/win/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "platform/win/clock.h"
#include "platform/win/dialogs.h"
#include "platform/win/paths.h"
#include "platform/win/registry.h"
#include "platform/win/shell.h"
#include "platform/win/gdi.h"
#include "platform/win/text_util.h"
#include "platform/win/uiscript.h"

namespace win {
namespace {

// Counts days from 1970-01-01 in the Gregorian calendar. The year is taken to begin in March,
// which puts the leap day last, and 400-year eras of 146097 days keep the divisions non-negative.
// For 1970-01-01: y is 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468
// gives 0.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Reads exactly `n` digits.
bool Digits(const char*& p, int n, int* out)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        // The terminating NUL is no digit either, so a short text stops here before anything past
        // its end is read; p moves only when all digits were there.
        if (p[i] < '0' || p[i] > '9') return false;
        v = v * 10 + (p[i] - '0');
    }
    p += n;
    *out = v;
    return true;
}

// The value and meaning texts are only for the help; what a value may be is decided in ApplyOne
// and ValueReadable.
struct Setting {
    const char* option;
    const char* variable;   // the same setting in the environment
    const char* value;
    const char* meaning;
};

// Every platform setting, with its option and its variable. The options
// override the variables; a variable the platform reads where it is used
// is set from its option for this process and the programs it starts.
constexpr Setting kSettings[] = {
    {"--drives", "SKH_DRIVES", "<map>", "drive map, \"C=/host/dir;D=/other\" (every drive is /)"},
    {"--cwd", "SKH_CWD", "<path>", "current folder, Windows form (the host's)"},
    {"--registry", "SKH_REGISTRY", "<file>", "registry file of HKLM\\key\\value=data lines (empty)"},
    {"--documents", "SKH_DOCUMENTS", "<path>", "Documents folder (the home folder)"},
    {"--appdata", "SKH_APPDATA", "<path>", "application-data folder (the home folder)"},
    {"--programfiles", "SKH_PROGRAMFILES", "<path>", "Program Files folder (C:\\Program Files)"},
    {"--computername", "SKH_COMPUTERNAME", "<name>", "the computer's name (the host name)"},
    {"--answers", "SKH_ANSWERS", "<list>", "dialog answers, \"yes,no,file:C:\\x.exe\" (No / Cancel)"},
    {"--tz-minutes", "SKH_TZ_MINUTES", "<minutes>", "local zone, minutes east of UTC; or --tz (the host's)"},
    {"--virtual-clock", "SKH_VIRTUAL_CLOCK", "<UTC>", "virtual clock from 2024-06-03T15:00:00Z (real clock)"},
    {"--sim-socket", "SKH_SIM_SOCKET", "<path>", "the simulator's socket (/tmp/skh-sim-<uid>.sock)"},
    {"--sim-lockstep", "SKH_SIM_LOCKSTEP", "0|1", "1: a client runs in lock-step with simhost (0)"},
    {"--module-path", "SKH_MODULE_PATH", "<dirs>", "more module folders for simhost, ':' between (none)"},
    {"--resources", "SKH_RESOURCES", "<dir>", "the device's bitmaps (resources/ of the source tree)"},
    {"--window", "SKH_WINDOW", "[0|1]", "1 (or alone): windows also shown on the display, if any (0)"},
    {"--trust-store", "SKH_TRUST_STORE", "<file>", "PEM CA certificates TLS peers are checked against (system roots)"},
    {"--publisher-key", "SKH_PUBLISHER_KEY", "<file>", "PEM Ed25519 key downloaded programs must be signed by (none: all fail)"},
    {"--print-folder", "SKH_PRINT_FOLDER", "<path>", "where printed pages go, Windows form (Printed in the current folder)"},
    {"--ui-script", "SKH_UI_SCRIPT", "<file>", "dialog script, one step a line (none)"},
    {"--ui", "SKH_UI", "\"<step>; ...\"", "dialog script steps, ';' between (none)"},
    {"--ui-frames", "SKH_UI_FRAMES", "<dir>", "where the dialog script's frames go (printed only)"},
};

// Settings naming a file that must be readable; read where they are used.
bool IsFileSetting(const std::string& name) { return name == "--trust-store" || name == "--publisher-key"; }

const Setting* FindSetting(const std::string& name)
{
    // The short form shares the long form's entry, so both count as the same option when the ones
    // given are recorded.
    if (name == "--tz") return FindSetting("--tz-minutes");
    for (const Setting& s : kSettings)
        if (name == s.option) return &s;
    return nullptr;
}

// The values of the settings that take a number or a flag.
bool ValueReadable(const char* option, const char* value)
{
    if (std::strcmp(option, "--tz-minutes") == 0) {
        char* end = nullptr;
        // strtol reports overflow only by setting errno and leaves it alone on success, so an old
        // error must be cleared first.
        errno = 0;
        long v = std::strtol(value, &end, 10);
        // An empty value leaves end at its start, and "60x" leaves it on the x; both are refused.
        // The limit is 24 hours either way.
        return errno == 0 && end != value && *end == '\0' && v >= -1440 && v <= 1440;
    }
    if (std::strcmp(option, "--sim-lockstep") == 0 || std::strcmp(option, "--window") == 0)
        return std::strcmp(value, "0") == 0 || std::strcmp(value, "1") == 0;
    return true;
}

// Returns false when the value is refused. A branch that returns early does not reach the setenv
// at the end, so the variable is not exported here; a branch without a return goes on to it. A new
// setting with no branch of its own is simply exported.
bool ApplyOne(const std::string& name, const char* value)
{
    if (name == "--drives") return SetDriveMapList(value) != 0;
    // These three are read once, so this process is told; the environment
    // still carries them to the programs it starts.
    if (name == "--registry") SetRegistryFile(value);
    if (name == "--answers") {
        PushAnswers(value);
        return true;
    }
    if (name == "--documents") SetDocumentsFolder(value);
    if (name == "--appdata") SetAppDataFolder(value);
    if (name == "--cwd") {
        SetCurrentFolderSetting(value);
        return true;
    }
    if (name == "--tz" || name == "--tz-minutes") {
        if (!ValueReadable("--tz-minutes", value)) return false;
        SetTimeZoneMinutes(int(std::strtol(value, nullptr, 10)));
        return true;
    }
    if (name == "--virtual-clock") {
        int64_t ms = 0;
        if (!ParseUtcIso(value, &ms)) return false;
        UseVirtualClock(ms);
        return true;
    }
    if ((name == "--sim-lockstep" || name == "--window") && !ValueReadable(name.c_str(), value)) return false;
    if (name == "--resources") SetResourceRoot(value);
    // Checked before the export, so an unreadable file does not replace the variable's earlier
    // value.
    if (IsFileSetting(name) && ::access(value, R_OK) != 0) return false;
    // A script is this program's own: it is not handed on to the programs
    // it starts.
    if (name == "--ui-script" || name == "--ui") {
        std::string why;
        bool ok = name == "--ui" ? AddUiScript(value, true, 1, &why) : LoadUiScriptFile(value, &why);
        if (!ok) std::fprintf(stderr, "[settings] %s: %s\n", name.c_str(), why.c_str());
        return ok;
    }
    if (name == "--ui-frames") {
        SetUiFramesFolder(value);
        return true;
    }
    // Read where they are used: the environment carries them, to the
    // programs this one starts too.
    const Setting* s = FindSetting(name);
    return s && ::setenv(s->variable, value, 1) == 0;
}

} // namespace

std::string CommandLineSettingsHelp()
{
    std::string out = "  option, or variable in the environment: meaning (default)\n";
    for (const Setting& s : kSettings) {
        char line[320];
        const std::string both = std::string(s.option) + " " + s.value;
        // The widths are minimums: a longer option pushes the later columns right, and a line
        // beyond the buffer would be cut.
        std::snprintf(line, sizeof line, "  %-22s %-17s %s\n", both.c_str(), s.variable, s.meaning);
        out += line;
    }
    out += "  An option also takes its value after '=' (--tz-minutes=60) and wins over its variable.\n";
    return out;
}

// Takes a date alone (midnight), or a date with hours and minutes, then optional seconds and an
// optional fraction. The final Z may be left out, but the time is read as UTC either way. The
// output is written only on success.
int ParseUtcIso(const char* text, int64_t* utcMs)
{
    if (!text || !utcMs) return 0;
    const char* p = text;
    int y, mo, d, h = 0, mi = 0, s = 0, ms = 0;
    // The order of the tests matters: each one moves p on for the next, and the first mismatch
    // ends the chain before p is used again.
    if (!Digits(p, 4, &y) || *p++ != '-' || !Digits(p, 2, &mo) || *p++ != '-' || !Digits(p, 2, &d))
        return 0;
    if (*p == 'T' || *p == ' ') {
        ++p;
        if (!Digits(p, 2, &h) || *p++ != ':' || !Digits(p, 2, &mi)) return 0;
        if (*p == ':') {
            ++p;
            if (!Digits(p, 2, &s)) return 0;
            if (*p == '.') {
                ++p;
                int n = 0, scale = 100;
                while (*p >= '0' && *p <= '9') {
                    // The first three digits give milliseconds: ".5" adds 5 * 100 = 500, and
                    // ".1239" gives 123 with the 9 read but dropped.
                    if (n < 3) ms += (*p - '0') * scale;
                    scale /= 10;
                    ++n;
                    ++p;
                }
                if (n == 0) return 0;
            }
        }
    }
    if (*p == 'Z') ++p;
    if (*p != '\0') return 0;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mo < 1 || mo > 12) return 0;
    // February gets its 29th day in leap years only, so 2023-02-29 is refused below, as is a leap
    // second written as 60.
    int dim = kDays[mo - 1] + (mo == 2 && IsLeap(y) ? 1 : 0);
    if (d < 1 || d > dim || h > 23 || mi > 59 || s > 59) return 0;
    // For 2024-06-03T15:00:00Z the day count is 19877, which makes 477063 hours and 1717426800000
    // milliseconds.
    int64_t days = DaysFromCivil(y, unsigned(mo), unsigned(d));
    *utcMs = ((days * 24 + h) * 60 + mi) * 60000LL + s * 1000LL + ms;
    return 1;
}

// Returns the number of faults, 0 when all went well. On return argc and argv hold only the
// program name and the arguments that are not settings, in their old order, for the program's own
// parsing.
int ApplyCommandLineSettings(int& argc, char** argv)
{
    if (!argv || argc <= 0) return 0;
    int faults = 0;
    // The virtual clock has no reader of its own to look at the variable.
    const std::string clock = EnvSetting("SKH_VIRTUAL_CLOCK");
    // Applied before the options are walked, so a --virtual-clock among them takes effect last and
    // wins.
    if (!clock.empty() && !ApplyOne("--virtual-clock", clock.c_str())) {
        std::fprintf(stderr, "[settings] SKH_VIRTUAL_CLOCK: value not understood: %s\n", clock.c_str());
        ++faults;
    }
    for (const Setting& s : kSettings) {
        const std::string v = IsFileSetting(s.option) ? EnvSetting(s.variable) : "";
        if (!v.empty() && ::access(v.c_str(), R_OK) != 0) {
            std::fprintf(stderr, "[settings] %s: file cannot be read: %s\n", s.variable, v.c_str());
            ++faults;
        }
    }
    // The drive map of the environment is read whether or not --drives adds
    // to it: an entry that is no drive and folder is a fault as its option's is.
    for (const std::string& entry : BadDriveMapEntries(EnvSetting("SKH_DRIVES"))) {
        std::fprintf(stderr, "[settings] SKH_DRIVES: drive map entry not understood: %s\n", entry.c_str());
        ++faults;
    }
    // The script variables are loaded before the options are walked, so a look ahead is needed to
    // let an option replace them. Either script option switches off both variables.
    bool uiGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i] ? argv[i] : "";
        // The names are compared whole, or up to "=", because --ui-frames begins the same way but
        // brings no script.
        if (a.rfind("--ui", 0) == 0 && (a == "--ui" || a == "--ui-script" || a.rfind("--ui=", 0) == 0 ||
                                        a.rfind("--ui-script=", 0) == 0))
            uiGiven = true;
    }
    if (!uiGiven) {
        for (const char* var : {"SKH_UI_SCRIPT", "SKH_UI"}) {
            const std::string v = EnvSetting(var);
            std::string why;
            bool file = std::string(var) == "SKH_UI_SCRIPT";
            if (!v.empty() && !(file ? LoadUiScriptFile(v, &why) : AddUiScript(v, true, 1, &why))) {
                std::fprintf(stderr, "[settings] %s: %s\n", var, why.c_str());
                ++faults;
            }
        }
    }
    std::set<std::string> given;  // options seen, by their long name
    // Kept arguments are moved down over consumed ones. The write index never passes the read
    // index, so no argument is overwritten before it was read.
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i] ? argv[i] : "";
        std::string name = arg;
        const char* value = nullptr;
        size_t eq = arg.find('=');
        if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            // Points into argv itself, not into the local copy, which ends with this pass of the
            // loop.
            value = argv[i] + eq + 1;
        }
        // The argument goes back whole, so an unknown "--name=value" reaches the program with its
        // value still attached.
        if (!FindSetting(name)) {
            argv[out++] = argv[i];
            continue;
        }
        // --window alone asks for the windows; 0 or 1 after it still counts.
        if (!value && name == "--window") {
            // Only an exact 0 or 1 is taken as the value: "--window 0" uses up both arguments,
            // while "--window file.txt" means 1 and leaves file.txt to the program.
            const bool given = i + 1 < argc && argv[i + 1] &&
                               (std::strcmp(argv[i + 1], "0") == 0 || std::strcmp(argv[i + 1], "1") == 0);
            value = given ? argv[++i] : "1";
        }
        if (!value) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "[settings] %s needs a value\n", name.c_str());
                argv[out++] = argv[i];
                ++faults;
                continue;
            }
            // The next argument is taken whatever it looks like, so that "--tz-minutes -60" can
            // give a negative number.
            value = argv[++i];
        }
        // Recorded even when the value is then refused, so the check of the variables below does
        // not count a second fault for that setting.
        given.insert(FindSetting(name)->option);
        if (!ApplyOne(name, value)) {
            std::fprintf(stderr, "[settings] %s: value not understood: %s\n", name.c_str(), value);
            ++faults;
        }
    }
    // A variable is a setting as its option is: one that cannot be read is
    // a fault too, unless its option replaced it.
    for (const char* option : {"--tz-minutes", "--sim-lockstep", "--window"}) {
        if (given.count(option)) continue;
        const Setting* s = FindSetting(option);
        const std::string v = EnvSetting(s->variable);
        if (!v.empty() && !ValueReadable(option, v.c_str())) {
            std::fprintf(stderr, "[settings] %s: value not understood: %s\n", s->variable, v.c_str());
            ++faults;
        }
    }
    argc = out;
    // Keeps the list null-terminated at its new length, as main's argv is; out is at most the old
    // argc, so the slot exists.
    argv[argc] = nullptr;
    return faults;
}

// Returns -1 when the program should carry on, or else the code to exit with: 0 after showing the
// help, 2 after a faulty setting.
int StartCommandLine(int& argc, char** argv, const char* program, void (*usage)(FILE* to)) {
    // Help is looked for before any setting is applied, so it is shown even when other arguments
    // are faulty.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            usage(stdout);
            return 0;
        }
    if (ApplyCommandLineSettings(argc, argv) != 0) {
        std::fprintf(stderr, "%s: see %s --help\n", program, program);
        return 2;
    }
    return -1;
}

// Makes the given host folder drive C and enters its bin folder; false, with a message, when
// either folder is missing.
bool ApplyRootFolder(const char* program, const std::string& value) {
    std::error_code ec;
    // Made absolute so that the drive does not depend on the process's current folder later on.
    const std::filesystem::path host = std::filesystem::absolute(value, ec);
    if (!std::filesystem::is_directory(host, ec)) {
        std::fprintf(stderr, "%s: --root: no folder '%s'\n", program, value.c_str());
        return false;
    }
    // The drive must be mapped before the change of folder, whose path starts at C. If that change
    // fails, the new mapping stays in place.
    SetDriveMap('C', ec ? value : host.string());
    if (!SetCurrentDirectory("C:\\Skyhollow\\bin")) {
        std::fprintf(stderr, "%s: --root: no Skyhollow/bin folder under '%s'\n", program, value.c_str());
        return false;
    }
    return true;
}

} // namespace win
