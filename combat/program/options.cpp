/*
 * Loads and saves two small text files of KEY=value lines. Both take one path: the file is read
 * whole, cut into lines, each line split into an upper-cased key and a 32-bit number, and a known
 * key stored in one of two globals. Parsing overwrites only the keys it meets, so what
 * ResetCombatOptions or an earlier read left in the others stays.
 */
#include "combat/program/options.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "combat/program/chooser.h"
#include "combat/program/logs.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace kvx {

CombatOptions KorivOptions;
WindowPreferences Preferences;

namespace {

struct Key {
    const char* name;
    int32_t CombatOptions::*field;
};
// Names must be in upper case here, because SplitLine upper-cases the key before it is compared.
const Key OptionKeys[] = {
    {"INVULNERABLE", &CombatOptions::invulnerable}, {"KILLBUBBLE", &CombatOptions::killBubble},
    {"DIFFICULTY", &CombatOptions::difficulty},     {"SLEWTRUCE", &CombatOptions::slewTruce},
    {"RESUPPLY", &CombatOptions::resupply},         {"LOGSIMCONNECT", &CombatOptions::logSimConnect},
    {"CSWEAPON", &CombatOptions::csWeapon},         {"TACPACK", &CombatOptions::tacPack},
    {"FSX@WAR", &CombatOptions::fsxAtWar},          {"FRIENDLYIP", &CombatOptions::friendlyIp},
};

// One "KEY = value" line: false for a comment, a short line or one without
// "=".
bool SplitLine(const std::string& line, std::string* key, int32_t* value) {
    if (line.size() < 2 || line[0] == ';') return false;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    size_t i = 0;
    while (i < eq && (line[i] == ' ' || line[i] == '\t')) ++i;
    key->clear();
    // The key ends at its first blank, so "Resupply = 5" gives "RESUPPLY".
    while (i < eq && line[i] != ' ' && line[i] != '\t')
        key->push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(line[i++]))));
    if (key->empty()) return false;
    const char* v = line.c_str() + eq + 1;
    while (*v == ' ' || *v == '\t') ++v;
    errno = 0;
    // Text without digits reads as 0 and still counts as a value; "12abc" reads as 12.
    const long long n = std::strtoll(v, nullptr, 10);
    // A number beyond an int32 is held at its end.
    *value = n > INT32_MAX ? INT32_MAX : n < INT32_MIN ? INT32_MIN : static_cast<int32_t>(n);
    return true;
}

template <typename F>
void EachLine(const char* text, F f) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // ReadWhole opens in binary, so a Windows line still carries its carriage return here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        f(line);
    }
}

// On failure out is left untouched; an empty file succeeds with empty text.
bool ReadWhole(const std::string& winPath, std::string* out) {
    if (!win::FileExists(winPath.c_str())) return false;
    std::ifstream in(win::HostPath(winPath.c_str()), std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    *out = ss.str();
    return true;
}

std::string ConfigFile(const char* name) {
    char folder[400];
    KorivFolder(folder, sizeof folder);
    // No separator is put before "Config", so KorivFolder's text has to end in one.
    return std::string(folder) + "Config\\" + name;
}

std::string PreferencesPath() {
    if (Chooser.simFolder[0]) return ConfigFile("Preferences.cfg");
    char cwd[300];
    const unsigned n = win::GetCurrentDirectory(sizeof cwd, cwd);
    // A result of 0 or one that doesn't fit the buffer leaves this empty, which ends in the
    // ConfigFile fallback.
    std::string here = (n > 0 && n < sizeof cwd) ? cwd : "";
    std::string upper = here;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Both copies are trimmed together to keep their lengths equal, since the match is made on one
    // and the cut on the other.
    while (!upper.empty() && upper.back() == '\\') {
        upper.pop_back();
        here.pop_back();
    }
    const std::string bin = "SKYHOLLOW\\BIN";
    // "C:\Skyhollow\bin" loses its last 3 characters and becomes
    // "C:\Skyhollow\KORIV\Config\Preferences.cfg".
    if (upper.size() >= bin.size() && upper.compare(upper.size() - bin.size(), bin.size(), bin) == 0)
        return here.substr(0, here.size() - 3) + "KORIV\\Config\\Preferences.cfg";
    return ConfigFile("Preferences.cfg");
}

} // namespace

void ResetCombatOptions() {
    std::memset(&KorivOptions, 0, sizeof KorivOptions);
    KorivOptions.killBubble = 15;
    KorivOptions.difficulty = 2;
    KorivOptions.resupply = 20;
    KorivOptions.friendlyIp = 5;
}

void ParseOptionsText(const char* text) {
    EachLine(text, [](const std::string& line) {
        std::string key;
        int32_t value = 0;
        if (!SplitLine(line, &key, &value)) return;
        for (const Key& k : OptionKeys) {
            if (key != k.name) continue;
            // The value stored and logged is the one already held to the int32 range.
            KorivOptions.*k.field = value;
            LogF("%s=%d", k.name, value);
        }
    });
}

int ReadOptions() {
    LogMessage("Reading Options.cfg");
    std::string text;
    if (!ReadWhole(ConfigFile("Options.cfg"), &text)) return -1;
    ParseOptionsText(text.c_str());
    LogMessage("Options loaded");
    return 1;
}

void ParsePreferencesText(const char* text) {
    EachLine(text, [](const std::string& line) {
        std::string key;
        int32_t value = 0;
        if (!SplitLine(line, &key, &value)) return;
        if (key == "SCREENX") Preferences.screenX = value;
        if (key == "SCREENY") Preferences.screenY = value;
    });
}

int ReadPreferences() {
    std::string text;
    if (!ReadWhole(PreferencesPath(), &text)) return -1;
    ParsePreferencesText(text.c_str());
    return 1;
}

int WritePreferences() {
    const std::string path = ConfigFile("Preferences.cfg");
    const size_t cut = path.rfind('\\');
    // The folder may not exist yet on a first run.
    if (cut != std::string::npos) win::CreateDirectories(path.substr(0, cut).c_str());
    // Two lines with the longest int32, -2147483648, take 40 characters and the terminator.
    char text[64];
    std::snprintf(text, sizeof text, "SCREENX=%d\nSCREENY=%d\n", Preferences.screenX, Preferences.screenY);
    return win::WriteFileAtomic(path.c_str(), text) == 1 ? 1 : -1;
}

} // namespace kvx
