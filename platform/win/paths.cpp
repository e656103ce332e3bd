#include "platform/win/paths.h"

#include <dirent.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/text_util.h"

namespace win {
namespace {

uint64_t g_pathGeneration = 1;

struct PathSettings {
    bool loaded = false;
    std::string drives[26];   // "" = not mapped, which means "/"
    bool cwdSet = false;
    std::string cwd;          // Windows form, absolute
};

PathSettings& Settings()
{
    static PathSettings s;
    if (!s.loaded) {
        s.loaded = true;
        std::string list = EnvSetting("SKH_DRIVES");
        if (!list.empty()) SetDriveMapList(list);
        std::string cwd = EnvSetting("SKH_CWD");
        if (!cwd.empty()) SetCurrentFolderSetting(cwd.c_str());
    }
    return s;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char UpperLetter(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string HostCwd()
{
    std::string buf(4096, '\0');
    if (!getcwd(buf.data(), buf.size())) return "/";
    buf.resize(buf.find('\0'));
    return buf;
}

// Splits a host path into its components, resolving "." and "..".
std::vector<std::string> HostParts(const std::string& host)
{
    std::string full = host;
    if (full.empty() || full[0] != '/') full = HostCwd() + "/" + full;
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= full.size()) {
        size_t j = full.find('/', i);
        if (j == std::string::npos) j = full.size();
        std::string c = full.substr(i, j - i);
        if (c == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!c.empty() && c != ".") {
            parts.push_back(c);
        }
        i = j + 1;
    }
    return parts;
}

std::string JoinHost(const std::vector<std::string>& parts)
{
    if (parts.empty()) return "/";
    std::string r;
    for (const auto& p : parts) r += "/" + p;
    return r;
}

// A Windows path made absolute: a drive (or a UNC name) and components.
struct WinAbs {
    char drive = 'C';   // 0 for a UNC path
    std::vector<std::string> parts;
    bool trailing = false;
};

void AddComponents(const std::string& rest, WinAbs* abs)
{
    size_t i = 0;
    while (i <= rest.size()) {
        size_t j = rest.find('\\', i);
        if (j == std::string::npos) j = rest.size();
        std::string c = rest.substr(i, j - i);
        if (c == "..") {
            if (!abs->parts.empty()) abs->parts.pop_back();
        } else if (!c.empty() && c != ".") {
            abs->parts.push_back(c);
        }
        i = j + 1;
    }
    abs->trailing = !rest.empty() && rest.back() == '\\' && !abs->parts.empty();
}

WinAbs CurrentAbs();

// `relativeBase` is used for paths without a drive; null means the current
// folder.
WinAbs ParseWin(const std::string& input, const WinAbs* relativeBase = nullptr)
{
    std::string p = input;
    std::replace(p.begin(), p.end(), '/', '\\');
    if (p.rfind("\\\\?\\", 0) == 0) p = p.substr(4);

    WinAbs abs;
    if (p.size() >= 2 && p[0] == '\\' && p[1] == '\\') {
        abs.drive = 0;
        AddComponents(p.substr(2), &abs);
        return abs;
    }
    if (p.size() >= 2 && IsLetter(p[0]) && p[1] == ':') {
        abs.drive = UpperLetter(p[0]);
        std::string rest = p.substr(2);
        if (rest.empty() || rest[0] != '\\') {
            // "D:name" is relative to the current folder when it is on D.
            WinAbs cur = relativeBase ? *relativeBase : CurrentAbs();
            if (cur.drive == abs.drive) abs.parts = cur.parts;
        }
        AddComponents(rest, &abs);
        return abs;
    }
    WinAbs cur = relativeBase ? *relativeBase : CurrentAbs();
    abs.drive = cur.drive;
    if (!p.empty() && p[0] == '\\') {
        if (cur.drive == 0 && cur.parts.size() >= 2)  // rooted on the share
            abs.parts.assign(cur.parts.begin(), cur.parts.begin() + 2);
    } else {
        abs.parts = cur.parts;
    }
    AddComponents(p, &abs);
    return abs;
}

std::string WinAbsText(const WinAbs& abs)
{
    std::string r;
    if (abs.drive == 0) {
        r = "\\\\";
        for (size_t i = 0; i < abs.parts.size(); ++i) r += (i ? "\\" : "") + abs.parts[i];
        return r;
    }
    r = std::string(1, abs.drive) + ":\\";
    for (size_t i = 0; i < abs.parts.size(); ++i) r += (i ? "\\" : "") + abs.parts[i];
    return r;
}

WinAbs CurrentAbs()
{
    PathSettings& s = Settings();
    WinAbs root;  // C:\ as the base for a setting that lacks a drive
    if (s.cwdSet) return ParseWin(s.cwd, &root);
    return ParseWin(WinPath(HostCwd()), &root);
}

std::string DriveBase(char drive)
{
    PathSettings& s = Settings();
    if (drive == 0) return "/";
    const std::string& m = s.drives[drive - 'A'];
    return m.empty() ? std::string("/") : m;
}

bool IsDir(const std::string& host)
{
    struct stat st;
    return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The on-disk spelling of `name` inside `folder`, or "" when nothing there
// matches. An exact match wins; among case variants the first in byte order
// is taken so the answer does not depend on directory order.
std::string FindOnDisk(const std::string& folder, const std::string& name)
{
    std::string exact = (folder == "/" ? "" : folder) + "/" + name;
    struct stat st;
    if (lstat(exact.c_str(), &st) == 0) return name;
    DIR* d = opendir(folder.c_str());
    if (!d) return "";
    std::string best;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (EqualNoCase(n, name) && (best.empty() || n < best)) best = n;
    }
    closedir(d);
    return best;
}

std::string HostOf(const WinAbs& abs)
{
    std::string cur = DriveBase(abs.drive);
    bool resolving = true;
    for (const auto& part : abs.parts) {
        std::string use = part;
        if (resolving) {
            std::string found = IsDir(cur) ? FindOnDisk(cur, part) : std::string();
            if (found.empty()) resolving = false;
            else use = found;
        }
        cur = (cur == "/" ? "" : cur) + "/" + use;
    }
    if (abs.trailing && cur.back() != '/') cur += '/';
    return cur;
}

// Resolved paths, so a file looked up again costs one stat instead of a
// look-up per component. Paths found whole are kept, and so are paths whose
// last component is missing from a folder found whole (a file a reader
// looks for again and again, which would cost a read of the folder each
// time). A kept answer is used while every folder where a case variant was
// chosen is the same folder, unchanged since, and the host path still exists
// (or, for a missing one, the folder it is missing from is unchanged);
// anything else resolves afresh, so files created, renamed or removed are
// seen as before.
struct FolderStamp {
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{};
    timespec ctime{};
};

struct CachedPath {
    std::string host;
    std::vector<FolderStamp> folders;
    bool missing = false;
    FolderStamp missingFrom;   // the folder without it, when missing
};

constexpr size_t kPathCacheMax = 4096;
// A folder changed this recently may change again within the same clock
// tick of the file system without its time moving; its answer is not kept.
// A time with digits below the millisecond comes from a file system that
// stamps with the kernel's clock, whose tick is 10 ms at most; any other
// (2 s on FAT, whole seconds elsewhere) gets the long wait.
constexpr int64_t kSettledNs = 2'000'000'000;
constexpr int64_t kSettledFineNs = 50'000'000;

std::mutex g_cacheMutex;
std::unordered_map<std::string, CachedPath> g_cache;
uint64_t g_cacheGeneration = 0;

// A child forked while another thread looks a path up gets the cache free.
std::mutex& CacheMutex()
{
    static const bool forkSafe = [] {
        pthread_atfork([] { g_cacheMutex.lock(); }, [] { g_cacheMutex.unlock(); },
                       [] { g_cacheMutex.unlock(); });
        return true;
    }();
    (void)forkSafe;
    return g_cacheMutex;
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

int64_t Ns(const timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

bool StampFolder(const std::string& path, FolderStamp* f)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return false;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const bool fine = st.st_mtim.tv_nsec % 1'000'000 != 0;
    if (Ns(now) - Ns(st.st_mtim) < (fine ? kSettledFineNs : kSettledNs)) return false;
    f->path = path;
    f->dev = st.st_dev;
    f->ino = st.st_ino;
    f->mtime = st.st_mtim;
    f->ctime = st.st_ctim;
    return true;
}

bool FolderUnchanged(const FolderStamp& f)
{
    struct stat st;
    return stat(f.path.c_str(), &st) == 0 && st.st_dev == f.dev && st.st_ino == f.ino &&
           SameTime(st.st_mtim, f.mtime) && SameTime(st.st_ctim, f.ctime);
}

bool StillValid(const CachedPath& c)
{
    struct stat st;
    if (c.missing ? !FolderUnchanged(c.missingFrom) : stat(c.host.c_str(), &st) != 0) return false;
    for (const FolderStamp& f : c.folders)
        if (!FolderUnchanged(f)) return false;
    return true;
}

} // namespace

namespace {

// HostOf over the cache: a kept answer for the path, else the parent's
// answer (kept or resolved the same way) and one step for the last
// component, so a file missing from a known folder costs that one step.
// *leaned gets the folders the answer leaned on; false when not found whole.
bool Resolve(const WinAbs& abs, std::string* host, std::vector<FolderStamp>* leaned, bool* knownMissing = nullptr)
{
    std::string key = WinAbsText(abs);
    if (abs.trailing) key += '\\';
    {
        std::lock_guard<std::mutex> lk(CacheMutex());
        if (g_cacheGeneration != g_pathGeneration) {
            g_cache.clear();
            g_cacheGeneration = g_pathGeneration;
        }
        auto it = g_cache.find(key);
        if (it != g_cache.end()) {
            if (StillValid(it->second)) {
                *host = it->second.host;
                *leaned = it->second.folders;
                if (knownMissing) *knownMissing = it->second.missing;
                return !it->second.missing;
            }
            g_cache.erase(it);
        }
    }
    if (abs.parts.empty()) {
        *host = HostOf(abs);
        return true;
    }
    WinAbs parent = abs;
    parent.parts.pop_back();
    parent.trailing = false;
    std::string cur;
    bool stamped = true;
    const bool complete = Resolve(parent, &cur, leaned) && IsDir(cur);
    const std::string& part = abs.parts.back();
    std::string use = part;
    bool found = false;
    if (complete) {
        const std::string onDisk = FindOnDisk(cur, part);
        if (!onDisk.empty()) {
            found = true;
            if (onDisk != part) {
                FolderStamp f;
                stamped = StampFolder(cur, &f);
                leaned->push_back(std::move(f));
            }
            use = onDisk;
        }
    }
    // A parent not found whole: every component after it keeps its spelling.
    *host = (cur == "/" ? "" : cur) + "/" + use;
    if (abs.trailing && host->back() != '/') *host += '/';
    CachedPath entry;
    if (!found) {
        // Missing from a folder found whole: kept while that folder is unchanged.
        if (!complete || !StampFolder(cur, &entry.missingFrom)) return false;
        entry.missing = true;
    }
    // A folder changed a moment ago: right now, but not to be kept.
    for (const FolderStamp& f : *leaned)
        if (f.path.empty()) stamped = false;
    if (!stamped) return found;
    entry.host = *host;
    entry.folders = *leaned;
    std::lock_guard<std::mutex> lk(CacheMutex());
    if (g_cacheGeneration != g_pathGeneration) return found;
    if (g_cache.size() >= kPathCacheMax) g_cache.clear();
    g_cache[key] = std::move(entry);
    return found;
}

} // namespace

std::string HostPath(const char* winPath)
{
    if (!winPath || !*winPath) return "";
    std::string host;
    std::vector<FolderStamp> leaned;
    Resolve(ParseWin(winPath), &host, &leaned);
    return host;
}

std::string HostPath(const char* winPath, bool* knownMissing)
{
    *knownMissing = false;
    if (!winPath || !*winPath) return "";
    std::string host;
    std::vector<FolderStamp> leaned;
    Resolve(ParseWin(winPath), &host, &leaned, knownMissing);
    return host;
}

std::string FullPathName(const char* winPath)
{
    if (!winPath || !*winPath) return "";
    WinAbs abs = ParseWin(winPath);
    std::string r = WinAbsText(abs);
    if (abs.trailing) r += '\\';
    return r;
}

std::string WinPath(const std::string& hostPath)
{
    if (hostPath.empty()) return "";
    PathSettings& s = Settings();
    std::vector<std::string> parts = HostParts(hostPath);

    int bestDrive = -1;
    size_t bestLen = 0;
    // C first, then the rest in order, so ties prefer the usual drive.
    static const char order[] = "CDEFGHIJKLMNOPQRSTUVWXYZAB";
    for (const char* o = order; *o; ++o) {
        const std::string& m = s.drives[*o - 'A'];
        if (m.empty()) continue;
        std::vector<std::string> base = HostParts(m);
        if (base.size() > parts.size()) continue;
        if (!std::equal(base.begin(), base.end(), parts.begin())) continue;
        if (bestDrive < 0 || base.size() > bestLen) {
            bestDrive = *o;
            bestLen = base.size();
        }
    }
    if (bestDrive < 0) {
        bestDrive = 'C';
        for (const char* o = order; *o; ++o)
            if (s.drives[*o - 'A'].empty()) { bestDrive = *o; break; }
        bestLen = 0;
    }
    WinAbs abs;
    abs.drive = char(bestDrive);
    abs.parts.assign(parts.begin() + long(bestLen), parts.end());
    return WinAbsText(abs);
}

uint64_t PathSettingsGeneration() { return g_pathGeneration; }

void SetDriveMap(char drive, const std::string& hostFolder)
{
    PathSettings& s = Settings();
    ++g_pathGeneration;
    if (!IsLetter(drive)) return;
    std::string folder;
    if (!hostFolder.empty()) folder = JoinHost(HostParts(hostFolder));
    s.drives[UpperLetter(drive) - 'A'] = folder;
}

void ClearDriveMaps()
{
    PathSettings& s = Settings();
    ++g_pathGeneration;
    for (auto& d : s.drives) d.clear();
}

namespace {

// The entries of a map in the SKH_DRIVES form, trimmed, empty ones left out.
std::vector<std::string> DriveMapEntries(const std::string& list)
{
    std::vector<std::string> entries;
    size_t i = 0;
    while (i <= list.size()) {
        size_t j = list.find(';', i);
        if (j == std::string::npos) j = list.size();
        std::string entry = list.substr(i, j - i);
        i = j + 1;
        while (!entry.empty() && entry.front() == ' ') entry.erase(entry.begin());
        while (!entry.empty() && entry.back() == ' ') entry.pop_back();
        if (!entry.empty()) entries.push_back(entry);
    }
    return entries;
}

// "C=/folder" or "C:=/folder": false when the entry is no drive and folder.
bool ReadDriveMapEntry(const std::string& entry, char* drive, std::string* folder)
{
    const size_t eq = entry.find('=');
    std::string letter = entry.substr(0, eq);
    if (letter.size() == 2 && letter[1] == ':') letter.pop_back();
    if (eq == std::string::npos || letter.size() != 1 || !IsLetter(letter[0]) || eq + 1 >= entry.size())
        return false;
    *drive = letter[0];
    *folder = entry.substr(eq + 1);
    return true;
}

} // namespace

int SetDriveMapList(const std::string& list)
{
    int ok = 1;
    for (const std::string& entry : DriveMapEntries(list)) {
        char drive = 0;
        std::string folder;
        if (!ReadDriveMapEntry(entry, &drive, &folder)) {
            std::fprintf(stderr, "[paths] drive map entry ignored: %s\n", entry.c_str());
            ok = 0;
            continue;
        }
        SetDriveMap(drive, folder);
    }
    return ok;
}

std::vector<std::string> BadDriveMapEntries(const std::string& list)
{
    std::vector<std::string> bad;
    for (const std::string& entry : DriveMapEntries(list)) {
        char drive = 0;
        std::string folder;
        if (!ReadDriveMapEntry(entry, &drive, &folder)) bad.push_back(entry);
    }
    return bad;
}

std::string DriveMapList()
{
    const PathSettings& s = Settings();
    std::string list;
    for (int i = 0; i < 26; ++i) {
        if (s.drives[i].empty()) continue;
        if (!list.empty()) list += ';';
        list += char('A' + i);
        list += '=';
        list += s.drives[i];
    }
    return list;
}

unsigned GetCurrentDirectory(unsigned size, char* buf)
{
    std::string cwd = WinAbsText(CurrentAbs());
    if (!buf || size < cwd.size() + 1) return unsigned(cwd.size() + 1);
    cwd.copy(buf, cwd.size());
    buf[cwd.size()] = '\0';
    return unsigned(cwd.size());
}

int SetCurrentDirectory(const char* winPath)
{
    if (!winPath || !*winPath) return 0;
    WinAbs abs = ParseWin(winPath);
    if (!IsDir(HostOf(abs))) return 0;
    PathSettings& s = Settings();
    s.cwd = WinAbsText(abs);
    s.cwdSet = true;
    ++g_pathGeneration;
    return 1;
}

void SetCurrentFolderSetting(const char* winPath)
{
    PathSettings& s = Settings();
    ++g_pathGeneration;
    if (!winPath || !*winPath) {
        s.cwdSet = false;
        s.cwd.clear();
        return;
    }
    WinAbs root;
    s.cwd = WinAbsText(ParseWin(winPath, s.cwdSet ? nullptr : &root));
    s.cwdSet = true;
}

} // namespace win
