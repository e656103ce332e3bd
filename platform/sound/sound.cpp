/*
 * Answers three sound interfaces, a library of named channels, MCI command strings and PlaySound,
 * purely by bookkeeping: no audio is output. A play stores the file, a start time and a length
 * worked out from the WAV header, and whether it is still playing is derived from the clock when
 * somebody asks. Calls that change something, and most failures, go through Add into an event
 * ring; plays of files that exist also go through RecordPlayed. The three interfaces keep separate
 * state, so stopping a sound in one leaves the others alone. ResetSound returns channels, aliases,
 * logs and presence overrides to their starting values.
 */
#include "platform/sound/sound.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>

#include "platform/win/clock.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/text_util.h"

namespace sound {
namespace {

win::RecentLog<SoundEvent> g_events(kSoundEventRing);
// Lines of the form "api channel file", oldest first, with "-" where the channel has no name.
std::deque<std::string> g_played;

// Called only for files that were found, so failed plays show up in the events but not here. The
// oldest line is dropped before the new one goes in, which keeps the list within PlayedClipMax.
void RecordPlayed(const char* api, const std::string& channel, const std::string& file) {
    const std::string line = std::string(api) + " " + (channel.empty() ? "-" : channel) + " " + file;
    if (g_played.size() >= PlayedClipMax) g_played.pop_front();
    g_played.push_back(line);
    // The variable is read on each call, so recording can be switched on or off while the process
    // runs. The file is opened for append and closed again for each line, so earlier lines are
    // already written out if the process dies later.
    const char* record = std::getenv("SKH_SOUND_RECORD");
    if (!record || !*record) return;
    if (FILE* f = std::fopen(record, "a")) {
        std::fprintf(f, "%lld %s\n", static_cast<long long>(win::NowUtcMs()), line.c_str());
        std::fclose(f);
    }
}

int64_t Now() { return win::NowUtcMs(); }

// The "C" locale's folding, without a locale look-up per character.
std::string Lower(const std::string& s) { return win::LowerAscii(s); }

// Single entry point for events. The meaning of `result` depends on the api: for "library" and
// "playsound" 1 is success and 0 failure, while for "mci" 0 is success and anything else is an
// MCIERR code.
void Add(std::string_view api, std::string_view action, std::string_view channel, std::string_view file,
         int64_t lengthMs, long volume, int looping, int result, std::string_view text = {}) {
    SoundEvent& e = g_events.Push();
    e.simTimeMs = Now();
    win::RefillText(e.api, api);
    win::RefillText(e.action, action);
    win::RefillText(e.channel, channel);
    win::RefillText(e.file, file);
    e.lengthMs = lengthMs;
    e.volume = volume;
    e.looping = looping;
    e.result = result;
    win::RefillText(e.text, text);
    // The next entry's text (its entry came in the last time) and the one after it.
    if (const SoundEvent* next = g_events.Ahead(0)) __builtin_prefetch(next->text.data(), 1);
    g_events.Prefetch(1);
}

// Reads a little-endian number whatever the host's byte order. The casts come before the shifts
// because a byte of 0x80 or more shifted by 24 would not fit a signed int. Bytes 10 B1 02 00 give
// 0x0002B110, which is 176400.
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Walks the RIFF chunks through `read(offset, buffer, n)` over a file of
// `total` bytes.
int64_t WavLength(uint64_t total, const std::function<size_t(uint64_t, void*, size_t)>& read) {
    uint8_t head[12];
    if (total < 12 || read(0, head, 12) != 12) return 0;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return 0;
    uint32_t byteRate = 0;
    bool haveFmt = false;
    uint64_t pos = 12;
    while (pos + 8 <= total) {
        uint8_t ch[8];
        if (read(pos, ch, 8) != 8) return 0;
        // Held in 64 bits so that neither the step to the next chunk nor the later multiplication
        // by 1000 can wrap, even for a claimed size near 4 GB.
        uint64_t size = Le32(ch + 4);
        pos += 8;
        if (std::memcmp(ch, "fmt ", 4) == 0) {
            uint8_t fmt[16];
            if (size < 16 || read(pos, fmt, 16) != 16) return 0;
            // Bytes 8 to 11 of the format chunk hold the average bytes per second, which is all
            // the length needs; sample rate, channels and sample width are not looked at.
            byteRate = Le32(fmt + 8);
            haveFmt = true;
        } else if (std::memcmp(ch, "data", 4) == 0) {
            // Also guards the division below against a zero rate.
            if (!haveFmt || byteRate == 0) return 0;
            // A streamed or cut file claims more than it holds.
            uint64_t avail = total - pos;
            if (size > avail) size = avail;
            // 88200 data bytes at 176400 bytes per second give 88200 * 1000 / 176400 = 500 ms; a
            // fraction of a millisecond is dropped.
            return static_cast<int64_t>(size * 1000 / byteRate);
        }
        // Chunks start on even offsets, so an odd size is followed by one pad byte: a size of 5
        // moves on by 6. Without this, every chunk after an odd one would be misread.
        pos += size + (size & 1);
    }
    return 0;
}

// ---------------------------------------------------------------- library state

struct Channel {
    std::string file;
    int64_t startMs = 0;
    int64_t lengthMs = 0;
    int looping = 0;
    long volume = 0;
    bool active = false;
};
std::map<std::string, Channel> g_channels;   // by name as given (case-sensitive)

// A clip started at 1000 with length 500 plays up to 1499 and is over at 1500. A length of 0, as
// for a missing or unreadable file, is over at once unless it loops.
bool ChannelPlaying(const Channel& c) {
    if (!c.active) return false;
    return c.looping ? true : Now() - c.startMs < c.lengthMs;
}

// Names GetSoundProc must refuse, set through SetSoundExportMissing.
std::set<std::string> g_missingExports;
// -1 looks for the library's file, 0 forces it absent, 1 forces it present.
int g_presence = -1;
// Only the address matters: it is the one valid library handle, and its value is never read.
int g_libToken = 0;

// ---------------------------------------------------------------- MCI state

enum class Mode { Stopped, Playing, Paused };
// One open MCI device. While Playing, the position is derived from startMs and pausedAtMs is out
// of date; in the other modes pausedAtMs is the position and startMs is out of date. Code that
// changes the mode must set the matching field as well.
struct Alias {
    std::string name;
    std::string file;
    int64_t lengthMs = 0;
    Mode mode = Mode::Stopped;
    int64_t startMs = 0;     // when the current play (re)started, minus what had played
    int64_t pausedAtMs = 0;  // position when paused or stopped
    bool looping = false;
    long volume = 1000;
};
// The transparent comparator lets FindAlias search with a string_view without building a string.
// Map nodes do not move, so a pointer to an Alias holds until that alias is closed.
std::map<std::string, Alias, std::less<>> g_aliases;      // by lower-case name
// Moves on whenever an alias opens or closes: a look-up remembered under an
// older count is stale.
uint64_t g_aliasEpoch = 1;

// No timer ends a play, so the change to Stopped happens here, the next time someone looks. It
// must run before `mode` is read for an answer, or a finished clip would still report playing.
// Looping aliases never end this way.
void Settle(Alias& a) {
    if (a.mode == Mode::Playing && !a.looping && Now() - a.startMs >= a.lengthMs) {
        a.mode = Mode::Stopped;
        a.pausedAtMs = a.lengthMs;
    }
}

// Settles first, so a clip past its end reports its full length and not the time since it began.
int64_t Position(Alias& a) {
    Settle(a);
    if (a.mode != Mode::Playing) return a.pausedAtMs;
    int64_t p = Now() - a.startMs;
    // A loop reports its place within the current round: 2000 ms into an 800 ms clip is 400. The
    // length test avoids a division by zero for clips that could not be measured.
    if (a.looping && a.lengthMs > 0) p %= a.lengthMs;
    return p;
}

// The "C" locale's white space, without a locale look-up per character.
bool Space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The words of a command into `out` (its strings reused: the module asks
// for the channels' state many times a second).
void Words(const char* cmd, std::vector<std::string>* out) {
    // Counts the words of this command; `out` may still hold more from an earlier one until the
    // resize at the end.
    size_t n = 0;
    const char* p = cmd;
    while (*p) {
        while (*p && Space(*p)) ++p;
        if (!*p) break;
        const char* b = p;
        const char* e = p;
        // A quote opens a quoted word only at the start of a word, which lets paths contain
        // spaces. The quotes are left out, an unclosed quote runs to the end of the command, and
        // "" yields an empty word.
        if (*p == '"') {
            b = ++p;
            while (*p && *p != '"') ++p;
            e = p;
            if (*p) ++p;
        } else {
            while (*p && !Space(*p)) ++p;
            e = p;
        }
        // Assigning into an existing string keeps its buffer, so repeated commands of similar
        // shape need few or no allocations.
        if (n < out->size()) (*out)[n].assign(b, e);
        else out->emplace_back(b, e);
        ++n;
    }
    out->resize(n);
}

// Copies as much as fits and always terminates: "playing" into 5 bytes becomes "play". A null
// buffer or a size of 0 is left alone, which also keeps size - 1 from wrapping.
void Answer(std::string_view text, char* ret, unsigned size) {
    if (!ret || size == 0) return;
    size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(ret, text.data(), n);
    ret[n] = '\0';
}

bool FileThere(const char* winPath) { return win::FileExists(winPath) != 0; }

// ---------------------------------------------------------------- PlaySound state
Channel g_playSound;

} // namespace

// ---------------------------------------------------------------- records

const win::RecentLog<SoundEvent>& SoundEvents() { return g_events; }
std::vector<std::string> PlayedClips() { return std::vector<std::string>(g_played.begin(), g_played.end()); }
void ClearSoundEvents() { g_events.clear(); }

void ResetSound() {
    g_channels.clear();
    g_aliases.clear();
    // Makes the remembered look-ups in g_recentAliases stale; they point into the map just
    // cleared. The same step belongs after any other change to which aliases are open.
    ++g_aliasEpoch;
    g_playSound = Channel{};
    g_events.clear();
    g_played.clear();
    g_missingExports.clear();
    g_presence = -1;
}

// ---------------------------------------------------------------- WAV

int64_t WavLengthMsOfBytes(const uint8_t* data, size_t size) {
    if (!data) return 0;
    // Works like a file read: nothing at or past the end, and a short count when fewer than n
    // bytes are left, which WavLength treats as a failure.
    return WavLength(size, [&](uint64_t off, void* buf, size_t n) -> size_t {
        if (off >= size) return 0;
        size_t take = size - off < n ? static_cast<size_t>(size - off) : n;
        std::memcpy(buf, data + off, take);
        return take;
    });
}

namespace {

// Play lengths by host path, kept while the file is the same file with the
// same size and times; a clip started again is then not read again.
struct KnownLength {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};
    int64_t ms = 0;
};
constexpr size_t kKnownLengthMax = 256;
// A file written this recently may be written again within one clock tick
// of the file system, its times unmoved: its length is not kept.
constexpr int64_t kSettledNs = 2'000'000'000;
std::unordered_map<std::string, KnownLength> g_lengths;

int64_t Ns(const timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

// The change time is compared too, because a program can set the modification time back after
// rewriting a file, while the change time still moves.
bool SameFile(const KnownLength& k, const struct stat& st) {
    return k.dev == st.st_dev && k.ino == st.st_ino && k.size == st.st_size && Ns(k.mtime) == Ns(st.st_mtim) &&
           Ns(k.ctime) == Ns(st.st_ctim);
}

} // namespace

int64_t WavLengthMs(const char* winPath) {
    if (!winPath || !*winPath) return 0;
    const std::string host = win::HostPath(winPath);
    win::WaitForHostFile(host);
    struct stat before;
    // `before` is filled in only when this is true, so it must not be read otherwise. Only regular
    // files are remembered.
    const bool known = !host.empty() && ::stat(host.c_str(), &before) == 0 && S_ISREG(before.st_mode);
    if (known) {
        auto it = g_lengths.find(host);
        if (it != g_lengths.end()) {
            if (SameFile(it->second, before)) return it->second.ms;
            // The file has changed since it was measured, so the entry goes and the file is read
            // again.
            g_lengths.erase(it);
        }
    }
    FILE* f = win::OpenHostFile(host, "rb");
    if (!f) return 0;
    struct stat st;
    // Measured on the open handle, so the size belongs to the file actually being read even if the
    // path was replaced after the first look. If this fails the total is 0, and so is the length.
    const bool statted = ::fstat(fileno(f), &st) == 0;
    uint64_t total = statted ? static_cast<uint64_t>(st.st_size) : 0;
    int64_t ms = WavLength(total, [&](uint64_t off, void* buf, size_t n) -> size_t {
        if (std::fseek(f, static_cast<long>(off), SEEK_SET) != 0) return 0;
        return std::fread(buf, 1, n, f);
    });
    std::fclose(f);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Kept only if the path still led to the same file when it was opened and that file was last
    // written at least two seconds ago. A modification time in the future gives a negative age and
    // is not kept either.
    if (known && statted && before.st_ino == st.st_ino && before.st_dev == st.st_dev &&
        Ns(now) - Ns(st.st_mtim) >= kSettledNs) {
        KnownLength k;
        k.dev = st.st_dev;
        k.ino = st.st_ino;
        k.size = st.st_size;
        k.mtime = st.st_mtim;
        k.ctime = st.st_ctim;
        k.ms = ms;
        // The whole table is dropped when full, which costs one re-read per clip still in use and
        // needs no record of use order.
        if (g_lengths.size() >= kKnownLengthMax) g_lengths.clear();
        g_lengths[host] = k;
    }
    return ms;
}

// ---------------------------------------------------------------- the library

int GaugePlaySound(const char* path, const char* channel, int flags) {
    std::string name = channel ? channel : "";
    std::string file = path ? path : "";
    bool there = !file.empty() && FileThere(file.c_str());
    Channel c;
    c.file = file;
    c.startMs = Now();
    c.lengthMs = there ? WavLengthMs(file.c_str()) : 0;
    c.looping = flags & 1;
    auto it = g_channels.find(name);
    // The volume belongs to the channel and outlives its clips, so it is carried over before the
    // entry is overwritten.
    c.volume = it != g_channels.end() ? it->second.volume : 0;
    c.active = true;
    g_channels[name] = c;
    Add("library", "play", name, file, c.lengthMs, c.volume, c.looping, there ? 1 : 0,
        there ? "" : "file not found");
    if (there) RecordPlayed("library", name, file);
    return there ? 1 : 0;
}

int GaugeStopSound(const char* channel) {
    std::string name = channel ? channel : "";
    auto it = g_channels.find(name);
    bool known = it != g_channels.end();
    // The entry stays, so the volume is still there for the next play. The result says whether the
    // channel is known, not whether it was playing.
    if (known) it->second.active = false;
    Add("library", "stop", name, known ? it->second.file : "", 0, 0, 0, known ? 1 : 0);
    return known ? 1 : 0;
}

// The return value says whether the channel exists; `status`, which may be null, says whether it
// is playing now. A channel that has finished gives 1 with a status of 0.
int GaugeSoundStatus(const char* channel, int* status) {
    auto it = g_channels.find(channel ? channel : "");
    bool playing = it != g_channels.end() && ChannelPlaying(it->second);
    if (status) *status = playing ? 1 : 0;
    return it != g_channels.end() ? 1 : 0;
}

int SetSoundVolume(const char* channel, long volume) {
    std::string name = channel ? channel : "";
    Channel& c = g_channels[name];   // a volume may come before the first play
    c.volume = volume;
    Add("library", "volume", name, c.file, 0, volume, c.looping, 1);
    return 1;
}

int UnloadSound(const char* channel) {
    std::string name = channel ? channel : "";
    auto it = g_channels.find(name);
    bool known = it != g_channels.end();
    // Copied before the erase, since the event below still needs the name. Unlike a stop, an
    // unload also forgets the volume.
    std::string file = known ? it->second.file : "";
    if (known) g_channels.erase(it);
    Add("library", "unload", name, file, 0, 0, 0, known ? 1 : 0);
    return known ? 1 : 0;
}

int TerminateSounds() {
    g_channels.clear();
    Add("library", "terminate", "", "", 0, 0, 0, 1);
    return 1;
}

SoundLibrary LoadSoundLibrary(const char* winPath) {
    bool present = false;
    // A forced presence wins over the path, which is then only reported in the event.
    if (g_presence >= 0) {
        present = g_presence == 1;
    } else if (winPath && *winPath) {
        std::string p = winPath;
        present = FileThere(p.c_str()) || FileThere((p + ".dll").c_str()) ||
                  FileThere((p + ".so").c_str());
    }
    Add("library", present ? "load" : "error", "", winPath ? winPath : "", 0, 0, 0, present ? 1 : 0,
        present ? "" : "library not found");
    return present ? static_cast<SoundLibrary>(&g_libToken) : nullptr;
}

// Names match exactly, including case. A caller has to cast the pointer back to the function's
// true signature before calling it.
void* GetSoundProc(SoundLibrary lib, const char* name) {
    if (lib != &g_libToken || !name || g_missingExports.count(name)) return nullptr;
    struct Entry {
        const char* name;
        void* fn;
    };
    const Entry table[] = {
        {"GaugePlaySound", reinterpret_cast<void*>(&GaugePlaySound)},
        {"GaugeStopSound", reinterpret_cast<void*>(&GaugeStopSound)},
        {"GaugeSoundStatus", reinterpret_cast<void*>(&GaugeSoundStatus)},
        {"SetSoundVolume", reinterpret_cast<void*>(&SetSoundVolume)},
        {"UnloadSound", reinterpret_cast<void*>(&UnloadSound)},
        {"TerminateSounds", reinterpret_cast<void*>(&TerminateSounds)},
    };
    for (const Entry& e : table)
        if (std::strcmp(e.name, name) == 0) return e.fn;
    return nullptr;
}

// The handle is the address of a static, so there is nothing to release; channels keep their state
// across a free and a new load.
void FreeSoundLibrary(SoundLibrary) {}

// Affects later look-ups only: a pointer already obtained from GetSoundProc keeps working.
void SetSoundExportMissing(const char* name, bool missing) {
    if (!name) return;
    if (missing) g_missingExports.insert(name);
    else g_missingExports.erase(name);
}

void SetSoundLibraryPresence(int mode) { g_presence = mode < 0 ? -1 : (mode ? 1 : 0); }

// ---------------------------------------------------------------- MCI

namespace {

// One unquoted word of a command: [*b, *e), p moved past it.
bool PlainWord(const char*& p, const char** b, const char** e) {
    while (*p && Space(*p)) ++p;
    // A quoted word is refused rather than parsed, which sends the command to the general reader
    // in MciSendString.
    if (!*p || *p == '"') return false;
    *b = p;
    while (*p && !Space(*p)) ++p;
    *e = p;
    return true;
}

// `lower` must be in lower case already. Both ends are checked, so neither "stat" nor "statuses"
// passes for "status".
bool WordIs(const char* b, const char* e, const char* lower) {
    for (; b < e; ++b, ++lower)
        if (!*lower || (*b >= 'A' && *b <= 'Z' ? *b - 'A' + 'a' : *b) != *lower) return false;
    return *lower == '\0';
}

// The open alias of [b, b + n) in any case, or null.
Alias* FindAlias(const char* b, size_t n) {
    // The alias folded on the stack; only a very long one needs a string.
    char folded[64];
    std::string longKey;
    char* k = folded;
    // A name of exactly 64 bytes still fits, because the key is passed with its length and needs
    // no terminator.
    if (n > sizeof folded) {
        longKey.resize(n);
        k = longKey.data();
    }
    for (size_t i = 0; i < n; ++i) k[i] = win::AsciiLower(b[i]);
    auto it = g_aliases.find(std::string_view(k, n));
    return it != g_aliases.end() ? &it->second : nullptr;
}

// The last two aliases asked after, as written: every status reply of the
// module asks after "voice" and "music", the aliases unchanged in between.
// A text is kept as its TextWords, which hold all of its bytes.
constexpr size_t kRecentAliasMax = 16;
struct RecentAlias {
    size_t n = 0;
    uint64_t head = 0, tail = 0;   // TextWords of the text
    // The alias count starts at 1, so an entry never filled in, with its 0 here, can match no
    // query, not even an empty text.
    uint64_t epoch = 0;
    Alias* alias = nullptr;   // null: not open
};
RecentAlias g_recentAliases[2];
int g_recentNext = 0;

// A text of 1 to 16 bytes as two words that tell it from any other text of
// its length: its first and last bytes, overlapping where it is short.
void TextWords(const char* b, size_t n, uint64_t* head, uint64_t* tail) {
    uint64_t h = 0, t = 0;
    if (n >= 8) {
        std::memcpy(&h, b, 8);
        std::memcpy(&t, b + n - 8, 8);
    } else if (n >= 4) {
        uint32_t h4, t4;
        std::memcpy(&h4, b, 4);
        std::memcpy(&t4, b + n - 4, 4);
        h = h4;
        t = t4;
    } else {
        for (size_t i = 0; i < n; ++i) h = h << 8 | static_cast<unsigned char>(b[i]);
    }
    *head = h;
    *tail = t;
}

// Looks a name up by the bytes as written, so "Voice" and "voice" take separate entries that lead
// to the same alias. A miss is remembered as null too, until the next open or close moves the
// epoch on.
Alias* KnownAlias(const char* b, size_t n) {
    if (n > kRecentAliasMax) return FindAlias(b, n);
    uint64_t head, tail;
    TextWords(b, n, &head, &tail);
    for (const RecentAlias& r : g_recentAliases)
        if (r.head == head && r.tail == tail && r.n == n && r.epoch == g_aliasEpoch) return r.alias;
    RecentAlias& r = g_recentAliases[g_recentNext];
    // Alternates between 0 and 1, so the older of the two entries is the one replaced.
    g_recentNext ^= 1;
    r.n = n;
    r.head = head;
    r.tail = tail;
    r.epoch = g_aliasEpoch;
    r.alias = FindAlias(b, n);
    return r.alias;
}

// The open alias of [b, b + n) in any case, or null; a query of one that is
// not open is recorded with `command` (null: "status <alias> mode").
Alias* StatusAlias(const char* b, size_t n, const char* command) {
    if (Alias* a = KnownAlias(b, n)) return a;
    if (command) {
        Add("mci", "error", std::string_view(b, n), {}, 0, 0, 0, MCIERR_INVALID_DEVICE_NAME, command);
    } else {
        // Asked twice a status reply of the module while a channel is
        // closed: the text is put together on the stack.
        char text[96];
        // The 12 bytes are "status " (7) and " mode" (5), so names of up to 84 bytes are put
        // together without an allocation.
        if (n <= sizeof text - 12) {
            std::memcpy(text, "status ", 7);
            std::memcpy(text + 7, b, n);
            std::memcpy(text + 7 + n, " mode", 5);
            Add("mci", "error", std::string_view(b, n), {}, 0, 0, 0, MCIERR_INVALID_DEVICE_NAME,
                std::string_view(text, n + 12));
        } else {
            std::string longText = "status ";
            longText.append(b, n).append(" mode");
            Add("mci", "error", std::string_view(b, n), {}, 0, 0, 0, MCIERR_INVALID_DEVICE_NAME, longText);
        }
    }
    return nullptr;
}

const char* ModeText(Mode m) { return m == Mode::Playing ? "playing" : m == Mode::Paused ? "paused" : "stopped"; }

// "status <alias> mode" exactly, asked twice a status reply: answered as the
// general reader answers it, without splitting the command into strings.
// False for any other command.
bool StatusMode(const char* command, char* ret, unsigned retSize, int* result) {
    // Works on its own copy of the pointer and writes nothing before it is sure of the form, so on
    // false the caller can parse the command from the start.
    const char* p = command;
    const char *vb, *ve, *ab, *ae, *mb, *me;
    if (!PlainWord(p, &vb, &ve) || !WordIs(vb, ve, "status")) return false;
    if (!PlainWord(p, &ab, &ae) || !PlainWord(p, &mb, &me) || !WordIs(mb, me, "mode")) return false;
    while (*p && Space(*p)) ++p;
    if (*p) return false;
    // The original command goes along so that a failure records the same text as the general
    // reader would, spacing and case included.
    Alias* a = StatusAlias(ab, static_cast<size_t>(ae - ab), command);
    if (!a) {
        *result = MCIERR_INVALID_DEVICE_NAME;
        return true;
    }
    Settle(*a);
    const char* mode = ModeText(a->mode);
    if (ret && retSize) {
        const size_t n = std::min<size_t>(std::strlen(mode), retSize - 1);
        std::memcpy(ret, mode, n);
        ret[n] = '\0';
    }
    *result = MCIERR_OK;
    return true;
}

} // namespace

int MciSendString(const char* command, char* ret, unsigned retSize, void*) {
    // Empties the reply first, so every failure below, a null command included, leaves an empty
    // string and not the caller's old bytes.
    Answer("", ret, retSize);
    if (!command) return MCIERR_MISSING_PARAMETER;
    int quick = MCIERR_OK;
    if (StatusMode(command, ret, retSize, &quick)) return quick;
    // Kept between calls so that Words can reuse the strings; `w` is valid only until this
    // thread's next command.
    thread_local std::vector<std::string> words;
    Words(command, &words);
    const std::vector<std::string>& w = words;
    if (w.empty()) return MCIERR_UNRECOGNIZED_COMMAND;
    std::string verb = Lower(w[0]);
    // Records the failure with the whole command as its text and hands the code back, so that
    // callers can return it directly.
    auto fail = [&](int err, std::string_view alias, std::string_view file = {}) {
        Add("mci", "error", alias, file, 0, 0, 0, err, command);
        return err;
    };

    if (verb == "open") {
        if (w.size() < 2) return fail(MCIERR_MISSING_PARAMETER, "");
        std::string file = w[1];
        std::string alias = file;
        // The file name serves as the alias unless one is given; if "alias" occurs twice, the last
        // one counts. Other words are passed over: open "C:\a b.wav" type waveaudio alias Voice
        // stores the key "voice" and keeps "Voice" as the name.
        for (size_t i = 2; i + 1 < w.size(); ++i)
            if (Lower(w[i]) == "alias") alias = w[i + 1];
        std::string key = Lower(alias);
        // Tested before the file, so a name already in use is reported as a duplicate even when
        // the new file does not exist. The alias already open is left untouched.
        if (g_aliases.count(key)) return fail(MCIERR_DUPLICATE_ALIAS, alias, file);
        if (!FileThere(file.c_str())) return fail(MCIERR_FILE_NOT_FOUND, alias, file);
        Alias a;
        a.name = alias;
        a.file = file;
        a.lengthMs = WavLengthMs(file.c_str());
        g_aliases[key] = a;
        ++g_aliasEpoch;
        Add("mci", "open", alias, file, a.lengthMs, a.volume, 0, 0, command);
        return MCIERR_OK;
    }

    if (w.size() < 2) return fail(MCIERR_MISSING_PARAMETER, "");
    std::string key = Lower(w[1]);

    if (verb == "close") {
        if (key == "all") {
            g_aliases.clear();
            ++g_aliasEpoch;
            Add("mci", "close", "all", "", 0, 0, 0, 0, command);
            return MCIERR_OK;
        }
        auto it = g_aliases.find(key);
        if (it == g_aliases.end()) return fail(MCIERR_INVALID_DEVICE_NAME, w[1]);
        // Recorded before the erase, because the name and file are read from the entry that is
        // about to go.
        Add("mci", "close", it->second.name, it->second.file, it->second.lengthMs, 0, 0, 0, command);
        g_aliases.erase(it);
        ++g_aliasEpoch;
        return MCIERR_OK;
    }

    auto it = g_aliases.find(key);
    if (it == g_aliases.end()) {
        // A known verb on a name that is not open blames the name; any other verb is reported as
        // unrecognized.
        if (verb == "play" || verb == "stop" || verb == "pause" || verb == "resume" ||
            verb == "status" || verb == "set" || verb == "setaudio" || verb == "seek")
            return fail(MCIERR_INVALID_DEVICE_NAME, w[1]);
        return fail(MCIERR_UNRECOGNIZED_COMMAND, w[1]);
    }
    Alias& a = it->second;

    if (verb == "play") {
        int64_t from = 0;
        // Looping is not inherited from an earlier play; each play has to say "repeat" again.
        // Without "from" the clip starts at 0, even if it was paused.
        a.looping = false;
        for (size_t i = 2; i < w.size(); ++i) {
            std::string k = Lower(w[i]);
            if (k == "repeat") a.looping = true;
            if (k == "from" && i + 1 < w.size()) from = std::atoll(w[i + 1].c_str());
        }
        a.mode = Mode::Playing;
        // Moving the start back makes the clip appear to have played already: from 1500 at time
        // 10000 gives a start of 8500, so at 10200 the position is 1700.
        a.startMs = Now() - from;
        Add("mci", "play", a.name, a.file, a.lengthMs, a.volume, a.looping ? 1 : 0, 0, command);
        RecordPlayed("mci", a.name, a.file);
        return MCIERR_OK;
    }
    if (verb == "stop" || verb == "pause") {
        // Must be read before the mode changes, since Position derives it from the clock only
        // while playing. It also settles the alias, so a pause after the clip's end finds it
        // Stopped and leaves it so.
        int64_t pos = Position(a);
        if (verb == "stop" || a.mode == Mode::Playing) {
            a.mode = verb == "stop" ? Mode::Stopped : Mode::Paused;
            a.pausedAtMs = pos;
        }
        Add("mci", verb.c_str(), a.name, a.file, a.lengthMs, a.volume, a.looping ? 1 : 0, 0, command);
        return MCIERR_OK;
    }
    if (verb == "resume") {
        // Only a paused alias moves. Resuming one that is stopped or playing changes nothing but
        // still succeeds and is recorded.
        if (a.mode == Mode::Paused) {
            a.mode = Mode::Playing;
            a.startMs = Now() - a.pausedAtMs;
        }
        Add("mci", "resume", a.name, a.file, a.lengthMs, a.volume, a.looping ? 1 : 0, 0, command);
        return MCIERR_OK;
    }
    // Successful queries leave no event, so frequent polling does not push other entries out of
    // the ring.
    if (verb == "status") {
        std::string what = w.size() > 2 ? Lower(w[2]) : "";
        if (what == "mode") {
            Settle(a);
            Answer(ModeText(a.mode), ret, retSize);
        } else if (what == "length") {
            Answer(std::to_string(a.lengthMs), ret, retSize);
        } else if (what == "position") {
            Answer(std::to_string(Position(a)), ret, retSize);
        } else {
            return fail(MCIERR_MISSING_PARAMETER, a.name);
        }
        return MCIERR_OK;
    }
    if (verb == "set" || verb == "seek") return MCIERR_OK;
    if (verb == "setaudio") {
        // setaudio <alias> volume to <n>
        if (w.size() < 5 || Lower(w[2]) != "volume") return fail(MCIERR_MISSING_PARAMETER, a.name);
        // The value is the last word: "setaudio voice volume to 500" sets 500. Text that is not a
        // number gives 0.
        a.volume = std::atol(w[w.size() - 1].c_str());
        Add("mci", "volume", a.name, a.file, a.lengthMs, a.volume, a.looping ? 1 : 0, 0, command);
        return MCIERR_OK;
    }
    return fail(MCIERR_UNRECOGNIZED_COMMAND, a.name);
}

// The same answer as "status <alias> mode", given as a number and without a command to parse.
// `mode` is written only on success.
int MciStatusMode(const char* alias, int* mode) {
    if (!alias || !mode) return MCIERR_MISSING_PARAMETER;
    Alias* a = StatusAlias(alias, std::strlen(alias), nullptr);
    if (!a) return MCIERR_INVALID_DEVICE_NAME;
    Settle(*a);
    *mode = a->mode == Mode::Playing ? MciModePlaying : a->mode == Mode::Paused ? MciModePaused : MciModeStopped;
    return MCIERR_OK;
}

int MciGetErrorString(int error, char* buf, unsigned size) {
    const char* text = nullptr;
    switch (error) {
    case MCIERR_OK: text = "No error."; break;
    case MCIERR_UNRECOGNIZED_COMMAND: text = "Unknown command."; break;
    case MCIERR_INVALID_DEVICE_NAME: text = "That alias is not open."; break;
    case MCIERR_FILE_NOT_FOUND: text = "File not found."; break;
    case MCIERR_DUPLICATE_ALIAS: text = "That alias is already open."; break;
    case MCIERR_MISSING_PARAMETER: text = "A parameter is missing."; break;
    default: break;
    }
    // An unknown code still fills the buffer with a readable text; only the return value of 0
    // tells it apart.
    Answer(text ? text : "Unknown error.", buf, size);
    return text ? 1 : 0;
}

// ---------------------------------------------------------------- PlaySound

int PlaySound(const char* file, void*, unsigned flags) {
    // A null or empty name stops the current sound. The call returns 1 either way, and the event's
    // result tells whether a sound was marked active.
    if (!file || !*file) {
        bool was = g_playSound.active;
        g_playSound.active = false;
        Add("playsound", "stop", "", g_playSound.file, 0, 0, 0, was ? 1 : 0);
        return 1;
    }
    bool there = FileThere(file);
    Channel c;
    c.file = file;
    c.startMs = Now();
    c.lengthMs = there ? WavLengthMs(file) : 0;
    c.looping = (flags & SND_LOOP) ? 1 : 0;
    // A missing file still replaces the previous sound, so after a failed play PlaySoundActive
    // reports false, even for a loop.
    c.active = there;
    g_playSound = c;
    Add("playsound", "play", "", file, c.lengthMs, 0, c.looping, there ? 1 : 0,
        there ? "" : "file not found");
    if (there) RecordPlayed("playsound", "", file);
    // A synchronous sound holds the caller for its length.
    if (there && !(flags & SND_ASYNC) && !c.looping && win::VirtualClockActive())
        win::Sleep(static_cast<uint32_t>(c.lengthMs));
    return there ? 1 : 0;
}

bool PlaySoundActive() { return ChannelPlaying(g_playSound); }

} // namespace sound
