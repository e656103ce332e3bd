// Voice packs (voices.cfg) and the clip catalogues of each role's folder
// (files.cfg): clip code, variant count and the running time of each
// variant.
#include "engine/groundops/voicepacks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/fields.h"
#include "engine/state/airline.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "platform/win/files.h"

namespace {

// The play counters of the passenger sounds are indexed by variant.
constexpr int VariantMax = PaxSoundCounters - 1;

// True when the two option values sum to zero. It thins out the loading messages only; a missing
// catalogue file is logged either way.
bool EchoOn() { return Options.DontDisplayOptions + Options.OptionLoadCount == 0; }

// No separator is put after the root folder, so the path relies on RootFolder ending in a
// backslash.
void ProductPath(char* out, int size, const char* rest) {
    scpy(out, size, Folders.RootFolder);
    BoundedCat(out, size, "Skyhollow\\");
    BoundedCat(out, size, rest);
}

// Reads lines up to 256 characters; false at the end of the file. Short
// and comment lines are skipped.
bool NextConfigLine(FILE* fp) {
    // The line stays in the shared Reader, where ReadToken and NextField take it apart; a caller
    // must be done with one line before asking for the next.
    while (ReadLine(fp, 256)) {
        if (Reader.Length < 2 || Reader.Line[0] == ';') continue;
        return true;
    }
    return false;
}

enum class Kind { Fo, Fa, Gc, Car };

// What differs between the four catalogues: where entries and count live, how many fit, how many
// running times are stored and the range they are held to.
struct CatalogueSpec {
    VoiceClipType* table;
    int32_t* count;
    int max;
    int slots;
    int low, high;
};

CatalogueSpec Spec(Kind k) {
    ClipCatalogues& c = Clips;
    switch (k) {
    // This range alone reaches below zero, because the sign of a first officer's time tells
    // whether the variant is professional (positive) or not.
    case Kind::Fo: return {c.Fo, &c.FoCount, FoClipMax, VoiceDelaySlots, -300, 300};
    case Kind::Fa: return {c.Fa, &c.FaCount, FaClipMax, VoiceDelaySlots, 1, 300};
    case Kind::Gc: return {c.Gc, &c.GcCount, GcClipMax, 2, 1, 15};
    case Kind::Car: break;
    }
    return {c.Car, &c.CarCount, CarClipMax, 0, 0, 0};
}

// One files.cfg line into e; false when the line leaves no entry.
bool ReadClipLine(Kind k, const CatalogueSpec& s, VoiceClipType& e) {
    if (ReadToken(RT_KEY) == 0) return false;
    std::memset(&e, 0, sizeof e);
    scpy(e.Code, sizeof e.Code, Reader.Token);
    const int got = NextField(RT_KEY | RT_SEMIENDS);
    if (got == 0 && k != Kind::Car) return false;
    int count = std::atoi(Reader.Token);
    // Text without a number gives 0, so such a line is kept as a clip without variants.
    if (count < 0) count = 0;
    if (count > VariantMax) count = VariantMax;
    e.Count = count;
    if (k == Kind::Car) return true;
    bool positive = false;
    // The loop runs one past the count: a count of 3 allows four times, slots 0 to 3.
    for (int i = 0; i <= count; ++i) {
        const char c = Reader.Line[Reader.Position];
        // Times the line does not give stay 0 from the memset.
        if (c == '\0' || c == '\r' || c == '\n') break;
        // An empty field leaves its slot at 0 without shifting the later ones; fields beyond the
        // slots are read but not stored.
        if (NextField(0) == 0 || i >= s.slots) continue;
        int d = std::atoi(Reader.Token);
        CapInt(d, s.low, s.high);
        if (k == Kind::Fo) {
            // Magnitudes below 2 become 2, and zero counts as positive: -1 gives -2, while 0 and 1
            // give 2.
            if (d == -1) d = -2;
            if (d == 0 || d == 1) d = 2;
            if (d > 0) positive = true;
        }
        e.Delay[i] = d;
    }
    // A clip always has a professional variant.
    if (k == Kind::Fo && !positive) e.Delay[0] = -e.Delay[0];
    return true;
}

int LoadCatalogue(Kind k, const char* folder, const char* pack) {
    char rest[300];
    scpy(rest, sizeof rest, folder);
    if (pack) BoundedCat(rest, sizeof rest, pack);
    BoundedCat(rest, sizeof rest, "\\files.cfg");
    char path[2400];
    ProductPath(path, sizeof path, rest);
    // The pack name becomes part of the path, so it has to pass SafePathPart before a file is
    // opened. The fixed folders come with a null pack and skip the test.
    FILE* fp = (pack && !SafePathPart(pack)) ? nullptr : win::OpenFile(path, "r");
    if (!fp) {
        if (k == Kind::Fo) LogF("ERROR: sound files for FO not found (%s)", path);
        if (k == Kind::Fa) LogF("ERROR: sound files for FA not found (%s)", path);
        if (k == Kind::Car) LogF("ERROR: sound files for Cargo Loading not found (%s)", path);
        return -1;
    }
    if (k == Kind::Car) LogF("Loading CAR %s", path);
    else if (EchoOn()) {
        if (k == Kind::Fo) LogF("Loading sound files for FO_%s", pack);
        if (k == Kind::Fa) LogF("Loading sound files for FA_%s", pack);
        if (k == Kind::Gc) LogMessage("Loading sound files for Ground crew");
    }
    // The count is reset only from here on, after the file is open; done earlier, a failed load
    // would lose the catalogue in use.
    const CatalogueSpec s = Spec(k);
    *s.count = 0;
    while (NextConfigLine(fp)) {
        if (*s.count >= s.max) continue;
        VoiceClipType e;
        // The line is parsed into a local entry, so a rejected one takes no place in the table.
        if (ReadClipLine(k, s, e)) s.table[(*s.count)++] = e;
    }
    std::fclose(fp);
    if (EchoOn() && (k == Kind::Fo || k == Kind::Fa)) {
        int files = 0;
        // Two clips with 3 and 2 variants are logged as 5 files for 2 types.
        for (int i = 0; i < *s.count; ++i) files += s.table[i].Count;
        LogF(k == Kind::Fo ? "%d FO voice files for %d types" : "%d FA voice files for %d types", files, *s.count);
    }
    if (EchoOn() && k == Kind::Gc) LogF("%d Ground crew voice files loaded", *s.count);
    return 1;
}

}  // namespace

int SafePathPart(const char* name) {
    if (!name || !name[0]) return 0;
    // Two dots are refused anywhere in the name, so "A..B" fails too, while a single dot passes.
    if (std::strstr(name, "..")) return 0;
    for (const char* p = name; *p; ++p) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the control
        // character test without this cast.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':') return 0;
    }
    return 1;
}

int LoadVoices() {
    char path[2400];
    ProductPath(path, sizeof path, "Config\\voices.cfg");
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    LogF("Loading Voices %s", path);
    VoicePackTable& t = VoicePacks;
    t.Count = 0;
    while (NextConfigLine(fp)) {
        if (t.Count >= VoicePackMax) continue;
        if (ReadToken(RT_KEY) == 0) continue;
        const bool fo = std::strcmp(Reader.Token, "FO") == 0;
        if (!fo && std::strcmp(Reader.Token, "FA") != 0) continue;
        // The entry is filled in the next free place but counted only once role, name and code are
        // there; a line given up halfway is overwritten by the next good one.
        VoicePack& e = t.Entries[t.Count];
        std::memset(&e, 0, sizeof e);
        scpy(e.Role, sizeof e.Role, fo ? "FO" : "FA");
        NextField(RT_UPPER);
        scpy(e.Name, sizeof e.Name, Reader.Token);
        if (!e.Name[0]) continue;
        NextField(RT_UPPER);
        scpy(e.Code, sizeof e.Code, Reader.Token);
        if (e.Code[0]) ++t.Count;
    }
    std::fclose(fp);
    return 1;
}

// A null pack becomes an empty name, which SafePathPart refuses. Passed on as null it would skip
// that test and open the bare "sound\FO_" folder.
int LoadFO(const char* pack) { return LoadCatalogue(Kind::Fo, "sound\\FO_", pack ? pack : ""); }
int LoadFA(const char* pack) { return LoadCatalogue(Kind::Fa, "sound\\FA_", pack ? pack : ""); }
int LoadGC() { return LoadCatalogue(Kind::Gc, "sound\\Ground", nullptr); }
int LoadCAR() { return LoadCatalogue(Kind::Car, "sound\\Loading", nullptr); }

// The first match wins, so codes that differ only from the seventh character on share one entry.
int FindClip(const VoiceClipType* table, int count, const char* code) {
    if (!table || !code) return -1;
    for (int i = 0; i < count; ++i)
        if (std::strncmp(table[i].Code, code, 6) == 0) return i;
    return -1;
}

// The loop goes on after a match, which lets the last of several equal entries decide: counts of 3
// and then 5 give 5. Unlike FindClip it compares the whole code.
int CarVariants(const char* code) {
    int n = 1;
    for (int i = 0; i < Clips.CarCount && i < CarClipMax; ++i)
        if (std::strcmp(Clips.Car[i].Code, code) == 0) n = Clips.Car[i].Count;
    if (n < 1) n = 1;
    if (n > VariantMax) n = VariantMax;
    return n;
}
