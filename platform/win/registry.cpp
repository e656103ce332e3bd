/*
 * Answers key and value lookups from a text file that is parsed once, on the first lookup that
 * needs it, into a flat list of entries. Names are brought to one lower-case form both when a line
 * is parsed and when a caller asks, so lookups compare plain strings. Setting another file or
 * asking for a reload only drops the loaded mark; the next lookup does the reading.
 */
#include "platform/win/registry.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win/text_util.h"

namespace win {
namespace {

constexpr int kNotFound = 2;      // ERROR_FILE_NOT_FOUND
constexpr int kMoreData = 234;    // ERROR_MORE_DATA

struct RegEntry {
    Hive hive;
    std::string key;     // lower case, no leading or trailing "\"
    std::string value;   // lower case; "" is the key's default value
    std::string data;
};

struct Registry {
    bool fileChosen = false;
    bool loaded = false;
    std::string file;
    std::vector<RegEntry> entries;
};

// The environment is asked on the first call only, before SetRegistryFile stores its path, so a
// path set from code stays in force.
Registry& Reg()
{
    static Registry r;
    if (!r.fileChosen) {
        r.fileChosen = true;
        r.file = EnvSetting("SKH_REGISTRY");
    }
    return r;
}

// For example "\Software//Vendor\" becomes "software\vendor".
std::string NormKey(const std::string& key)
{
    std::string k = LowerAscii(key);
    for (char& c : k)
        if (c == '/') c = '\\';
    while (!k.empty() && k.front() == '\\') k.erase(k.begin());
    while (!k.empty() && k.back() == '\\') k.pop_back();
    // Doubled separators read as one, as the registry's own parser does.
    std::string out;
    for (char c : k)
        if (!(c == '\\' && !out.empty() && out.back() == '\\')) out += c;
    return out;
}

bool ParseHive(const std::string& name, Hive* out)
{
    if (EqualNoCase(name, "HKLM") || EqualNoCase(name, "HKEY_LOCAL_MACHINE")) {
        *out = Hive::LocalMachine;
        return true;
    }
    if (EqualNoCase(name, "HKCU") || EqualNoCase(name, "HKEY_CURRENT_USER")) {
        *out = Hive::CurrentUser;
        return true;
    }
    return false;
}

// "HIVE\key\path\Value=data"; a line without "=" names a key with no values.
void ParseLine(std::string line, int lineNo, const std::string& file, std::vector<RegEntry>* out)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return;
    if (line[start] == ';' || line[start] == '#') return;
    line = line.substr(start);

    // The first "=" splits the line, so data may hold more of them, and spaces around the data are
    // kept.
    size_t eq = line.find('=');
    std::string path = eq == std::string::npos ? line : line.substr(0, eq);
    std::string data = eq == std::string::npos ? std::string() : line.substr(eq + 1);
    size_t sep = path.find('\\');
    Hive hive;
    if (sep == std::string::npos || !ParseHive(path.substr(0, sep), &hive)) {
        std::fprintf(stderr, "[registry] %s:%d: no hive, line ignored\n", file.c_str(), lineNo);
        return;
    }
    std::string rest = path.substr(sep + 1);
    RegEntry e{hive, "", "", data};
    if (eq == std::string::npos) {
        e.key = NormKey(rest);
        e.data.clear();
        e.value.assign(1, '\x01');  // marks a bare key: never matches a value name
    } else {
        // The last backslash parts key from value: "Software\App\Path" gives key "software\app"
        // and value "path", while "Software\App\" gives the empty name of the default value.
        size_t last = rest.find_last_of('\\');
        if (last == std::string::npos) {
            std::fprintf(stderr, "[registry] %s:%d: value without key, line ignored\n", file.c_str(),
                         lineNo);
            return;
        }
        e.key = NormKey(rest.substr(0, last));
        e.value = LowerAscii(rest.substr(last + 1));
    }
    if (e.key.empty()) return;
    out->push_back(std::move(e));
}

Registry& Loaded()
{
    Registry& r = Reg();
    if (r.loaded) return r;
    // Marked before the file is opened, so a file that cannot be opened is reported once and then
    // reads as empty, instead of being tried again at each lookup.
    r.loaded = true;
    r.entries.clear();
    if (r.file.empty()) return r;
    // The registry file is a host file named by a setting, not a Windows path.
    FILE* fp = std::fopen(r.file.c_str(), "rb");
    if (!fp) {
        std::fprintf(stderr, "[registry] cannot open %s\n", r.file.c_str());
        return r;
    }
    std::string line;
    int lineNo = 0;
    int c;
    while ((c = std::fgetc(fp)) != EOF) {
        if (c == '\n') {
            ParseLine(line, ++lineNo, r.file, &r.entries);
            line.clear();
        } else {
            line += char(c);
        }
    }
    // The last line of the file may end without a newline.
    if (!line.empty()) ParseLine(line, ++lineNo, r.file, &r.entries);
    std::fclose(fp);
    return r;
}

} // namespace

int RegKeyExists(Hive hive, const char* key)
{
    if (!key) return 0;
    std::string k = NormKey(key);
    if (k.empty()) return 1;  // the hive itself
    for (const RegEntry& e : Loaded().entries) {
        if (e.hive != hive) continue;
        // The test for a separator after the prefix keeps "soft" from matching "software\app",
        // while "software" does match it.
        if (e.key == k) return 1;
        // A subkey makes its parents exist.
        if (e.key.size() > k.size() && e.key.compare(0, k.size(), k) == 0 && e.key[k.size()] == '\\')
            return 1;
    }
    return 0;
}

// The buffer is emptied before the lookup, so a failure leaves a terminated string whenever there
// is room for one.
int RegQueryString(Hive hive, const char* key, const char* value, char* out, unsigned size)
{
    if (out && size > 0) out[0] = '\0';
    if (!key) return kNotFound;
    std::string k = NormKey(key);
    std::string v = value ? LowerAscii(value) : std::string();
    const RegEntry* found = nullptr;
    for (const RegEntry& e : Loaded().entries)
        if (e.hive == hive && e.key == k && e.value == v) found = &e;  // the last line wins
    if (!found) return kNotFound;
    if (!out) return 0;
    // The NUL needs a byte too: four characters of data fit a size of 5 but not of 4.
    if (found->data.size() + 1 > size) return kMoreData;
    found->data.copy(out, found->data.size());
    out[found->data.size()] = '\0';
    return 0;
}

void SetRegistryFile(const std::string& hostPath)
{
    Registry& r = Reg();
    r.file = hostPath;
    r.loaded = false;
}

void ReloadRegistry() { Reg().loaded = false; }

} // namespace win
