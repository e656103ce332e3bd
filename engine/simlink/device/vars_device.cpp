// The device program's variable readers: A:, E: and P: values come from the
// state block the dispatch keeps, L: values from the module's poll replies.
// Nothing here asks the simulator at the time of the call.
#include "engine/simlink/vars.h"
#include "platform/win/text_util.h"
#include "platform/win/byteorder.h"
#include "platform/win/saturate.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/simlink/linkrecords.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/simdata.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"

namespace {

constexpr int NameMax = 255;
constexpr int UnitMax = 63;
constexpr int UnimplementedAvarLimit = 200;

// The kind letter second, and "(", "," and ")" somewhere.
bool WellFormed(const char* text, char kind) {
    if (!text || text[0] == '\0' || text[1] != kind) return false;
    return std::strchr(text, '(') && std::strchr(text, ',') && std::strchr(text, ')');
}

// Values above the 32-bit range saturate one below its top, as the readers
// always have; NaN reads as 0 rather than an undefined conversion.
int ToInteger(double v, bool clampHigh) {
    if (clampHigh && v > 2147483646.0) return 2147483646;
    return SaturateInt(v);
}

void SetOutputs(double* number, int* integer, char* valueText, double v, int i, const char* text) {
    if (number) *number = v;
    if (integer) *integer = i;
    if (valueText) scpy(valueText, 256, text ? text : "");
}

// A number's outputs; the integer is worked out only when it is asked for
// (most reads want the number alone).
void SetNumber(double* number, int* integer, char* valueText, double v, bool clampHigh) {
    if (number) *number = v;
    if (integer) *integer = ToInteger(v, clampHigh);
    if (valueText) valueText[0] = '\0';
}

void Append(char* out, int& n, int max, char c) {
    if (n < max) out[n++] = c;
}

// A: split: "(" and the kind letter and colon after it are skipped, ")"
// dropped, the first "," starts the unit.
void SplitAText(const char* upper, char* name, char* unit) {
    int n = 0, u = 0;
    bool inUnit = false;
    const size_t len = std::strlen(upper);
    for (size_t i = 0; i < len; ++i) {
        const char c = upper[i];
        if (c == '(') {
            i += 2;
            continue;
        }
        if (c == ')') continue;
        if (c == ',' && !inUnit) {
            inUnit = true;
            continue;
        }
        if (inUnit) Append(unit, u, UnitMax, c);
        else Append(name, n, NameMax, c);
    }
    name[n] = '\0';
    unit[u] = '\0';
}

// E: and P: split: "(" and the kind letter skipped, every ":" and ")"
// dropped, the first "," starts the unit; no upper-casing.
void SplitEText(const char* text, char* name, char* unit) {
    int n = 0, u = 0;
    bool inUnit = false;
    const size_t len = strnlen(text, 255);
    for (size_t i = 0; i < len; ++i) {
        const char c = text[i];
        if (c == '(') {
            ++i;
            continue;
        }
        if (c == ':' || c == ')') continue;
        if (c == ',' && !inUnit) {
            inUnit = true;
            continue;
        }
        if (inUnit) Append(unit, u, UnitMax, c);
        else Append(name, n, NameMax, c);
    }
    name[n] = '\0';
    unit[u] = '\0';
}

// The state block's names, indexed once: readers are called many times a
// cycle and a linear pass over the table was most of their cost. Keys are
// the table's names in capitals; the first datum of a name wins, as the
// pass in table order found it.
struct DatumIndex {
    char upper[SimStateDatumCount][64];
    std::unordered_map<std::string_view, int> aOrText;   // kinds 'A' and 'T'
    std::unordered_map<std::string_view, int> env;       // kind 'E'
    std::unordered_map<std::string_view, int> prog;      // kind 'P'
};

// A static object, not a pointer kept forever: in a module the simulator
// unloads, the index goes with it instead of being left behind.
void BuildDatumIndex(DatumIndex* x) {
    for (int i = 0; i < SimStateDatumCount; ++i) {
        const SimDatum& d = StateDatums[i];
        scpy(x->upper[i], sizeof x->upper[i], d.Name);
        MakeUpper(x->upper[i]);
        const std::string_view key(x->upper[i]);
        if (d.Kind == 'A' || d.Kind == 'T') x->aOrText.try_emplace(key, i);
        else if (d.Kind == 'E') x->env.try_emplace(key, i);
        else if (d.Kind == 'P') x->prog.try_emplace(key, i);
    }
}

const DatumIndex& Datums() {
    static DatumIndex index;
    static const bool built = (BuildDatumIndex(&index), true);
    (void)built;
    return index;
}

using win::TextHash;

int FindDatum(const std::unordered_map<std::string_view, int>& names, const char* name) {
    const auto it = names.find(std::string_view(name));
    return it == names.end() ? -1 : it->second;
}

// An A: text's name as the readers see it (upper-cased, split from its
// unit) and the state datum it names, -1 for none.
constexpr size_t ATextMax = 256;   // an A: text is read through a copy this long

int ANameDatum(const char* text, char (&name)[NameMax + 1]) {
    char upper[ATextMax];
    scpy(upper, sizeof upper, text);
    MakeUpper(upper);
    char unit[UnitMax + 1];
    SplitAText(upper, name, unit);
    return FindDatum(Datums().aOrText, name);
}

// An MSFS aircraft title: take the part after the marker up to the next ".".
void TakeAfterMarker(const char* text, const char* marker, char* out, int size) {
    out[0] = '\0';
    const char* p = std::strstr(text, marker);
    if (!p) return;
    p += std::strlen(marker);
    const char* dot = std::strchr(p, '.');
    int n = dot ? static_cast<int>(dot - p) : static_cast<int>(std::strlen(p));
    if (n > size - 1) n = size - 1;
    std::memcpy(out, p, static_cast<size_t>(n));
    out[n] = '\0';
}

void AtcText(int datum, const char* upperName, char* out) {
    const bool shortText = std::strcmp(upperName, "ATC MODEL") == 0 || std::strcmp(upperName, "ATC ID") == 0 ||
                           std::strcmp(upperName, "ATC TYPE") == 0;
    char raw[256];
    StateText(datum, raw, shortText ? 64 : 256);
    if (std::strcmp(upperName, "ATC MODEL") == 0 && std::strstr(raw, "TT:")) {
        Sim.Msfs = 1;
        char full[256];
        StateText(datum, full, sizeof full);
        if (std::strstr(full, "AC_MODEL ")) TakeAfterMarker(full, "AC_MODEL ", out, 64);
        else TakeAfterMarker(full, "AC_MODEL_", out, 64);
        return;
    }
    if (std::strcmp(upperName, "ATC TYPE") == 0 && std::strstr(raw, "TT:")) {
        Sim.Msfs = 1;
        char full[256];
        StateText(datum, full, sizeof full);
        TakeAfterMarker(full, "ATC_NAME ", out, 64);
        return;
    }
    scpy(out, 256, raw);
}

// "PAYLOAD STATION WEIGHT:n" / "PAYLOAD STATION NAME:n": which of the two a
// name is (PayloadNone when neither), with its station.
enum { PayloadNone, PayloadWeight, PayloadName };

int PayloadField(const char* name, int* station) {
    if (!std::strstr(name, "PAYLOAD STATION ")) return PayloadNone;
    const char* colon = std::strchr(name, ':');
    if (!colon) return PayloadNone;
    const int n = std::atoi(colon + 1);
    if (n < 1 || n > PayloadStationMax) return PayloadNone;
    *station = n;
    if (std::strstr(name, " WEIGHT:")) return PayloadWeight;
    if (std::strstr(name, " NAME:")) return PayloadName;
    return PayloadNone;
}

double PayloadWeightOf(int station) { return win::GetF64(Payload.Weights + PayloadHeaderSize + 8 * (station - 1)); }

// The payload blocks' value for a name; false when the name is not one of them.
bool PayloadVar(const char* name, double* value, char* text, bool* isText) {
    int n = 0;
    const int field = PayloadField(name, &n);
    if (field == PayloadWeight) {
        *value = PayloadWeightOf(n);
        *isText = false;
        return true;
    }
    if (field == PayloadName) {
        ReadFieldText(Payload.Names + PayloadHeaderSize + 256 * (n - 1), 256, text, 256);
        *isText = true;
        return true;
    }
    return false;
}

// An A: number's outputs, unless the block is implausible (on-ground
// neither 0 nor 1), when every A: read gives zeros.
// The on-ground datum's place in the block, which never moves; -2 until
// it is looked up, -1 when StateNumber reads it as 0.
int OnGroundAt = -2;

[[gnu::noinline]] int LookUpOnGround() {
    const int at = StateDatumOffset(DatumSimOnGround);
    OnGroundAt = at >= 0 && StateDatums[DatumSimOnGround].Kind != 'T' ? at : -1;
    return OnGroundAt;
}

// Every A: read asks this first: the datum is read by its place, as
// StateNumber reads it.
inline bool BlockImplausible() {
    const int at = OnGroundAt != -2 ? OnGroundAt : LookUpOnGround();
    const double onGround = at >= 0 ? win::GetF64(StateBlock.Bytes + at) : 0.0;
    return onGround != 0.0 && onGround != 1.0;
}

void SetANumber(double* number, int* integer, char* valueText, double v) {
    SetNumber(number, integer, valueText, v, true);
}

// Callers pass mostly literal texts, the same few dozen every cycle: what a
// text resolved to is kept by the text's address, checked against a copy of
// the text, so a reused buffer with other contents just misses.
struct TextMemo {
    const char* at = nullptr;
    char text[96] = "";
    int datum = -1;       // A: the number datum the text names
    char key[96] = "";    // L: the variable's key
    int slot = -1;        // L: the table row the key was found at
};
constexpr int TextMemoBits = 10;

TextMemo& MemoFor(const char* text) {
    // Static storage, not the heap: the table lives as long as the module
    // that holds it, and goes with it when a host unloads it.
    static TextMemo memo[1u << TextMemoBits];
    const uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(text)) * 0x9E3779B97F4A7C15ULL;
    return memo[h >> (64 - TextMemoBits)];
}

bool MemoHit(const TextMemo& m, const char* text) { return m.at == text && std::strcmp(m.text, text) == 0; }

// Keeps `text` in its memo entry; false (nothing kept) when it does not fit.
bool MemoKeep(TextMemo& m, const char* text) {
    const size_t n = std::strlen(text);
    if (n >= sizeof m.text) return false;
    std::memcpy(m.text, text, n + 1);
    m.at = text;
    return true;
}

} // namespace

void GetAVar(const char* text, double* number, int* integer, char* valueText) {
    TextMemo& memo = MemoFor(text);
    if (text && memo.datum >= 0 && MemoHit(memo, text)) {
        // A text seen before: well formed, and naming this number datum.
        if (BlockImplausible()) SetOutputs(number, integer, valueText, 0.0, 0, "");
        else SetANumber(number, integer, valueText, StateNumber(memo.datum));
        return;
    }
    if (!WellFormed(text, 'A')) {
        LogF("ERROR: Misformatted Avar: %s", text ? text : "");
        return;
    }
    if (BlockImplausible()) {
        SetOutputs(number, integer, valueText, 0.0, 0, "");
        return;
    }

    // The monitor reads the same few dozen texts every cycle, and a text
    // names the same number datum for good: that answer is kept per text
    // (only for texts the bounded copy below takes whole, so it logs nothing).
    static std::unordered_map<std::string, int, TextHash, std::equal_to<>> numberDatumOf;
    const std::string_view asGiven(text);
    if (const auto known = numberDatumOf.find(asGiven); known != numberDatumOf.end()) {
        if (MemoKeep(memo, text)) {
            memo.datum = known->second;
            memo.key[0] = '\0';
        }
        const double v = StateNumber(known->second);
        SetOutputs(number, integer, valueText, v, ToInteger(v, true), "");
        return;
    }

    char name[NameMax + 1];
    const int datum = ANameDatum(text, name);
    if (datum >= 0 && StateDatums[datum].Kind == 'A') {
        if (asGiven.size() < ATextMax && numberDatumOf.size() < 4096) numberDatumOf.emplace(asGiven, datum);
        const double v = StateNumber(datum);
        SetOutputs(number, integer, valueText, v, ToInteger(v, true), "");
        return;
    }
    if (datum >= 0) {
        char value[256];
        AtcText(datum, name, value);
        SetOutputs(number, integer, valueText, 0.0, 0, value);
        return;
    }

    double v = 0.0;
    char value[256] = "";
    bool isText = false;
    if (PayloadVar(name, &v, value, &isText)) {
        if (isText) SetOutputs(number, integer, valueText, 0.0, 0, value);
        else SetOutputs(number, integer, valueText, v, ToInteger(v, true), "");
        return;
    }

    if (SimLink.UnimplementedAvarCount < UnimplementedAvarLimit) {
        LogF("ERROR: Unimplemented Avar: %s", text);
        ++SimLink.UnimplementedAvarCount;
    }
}

namespace {

void ReadEnvironment(const char* text, char kind, const char* kindName, double* number, int* integer,
                     char* valueText) {
    if (!WellFormed(text, kind)) {
        LogF("ERROR: Misformatted %s: %s", kindName, text ? text : "");
        return;
    }
    char name[NameMax + 1], unit[UnitMax + 1];
    SplitEText(text, name, unit);
    // The table spells the names as the simulator does; callers write capitals.
    const int datum = FindDatum(kind == 'E' ? Datums().env : Datums().prog, name);
    if (datum >= 0) {
        const double v = StateNumber(datum);
        SetOutputs(number, integer, valueText, v, ToInteger(v, false), "");
        return;
    }
    LogF("ERROR: Unimplemented %s: %s", kindName, text);
}

} // namespace

void GetEVar(const char* text, double* number, int* integer, char* valueText) {
    ReadEnvironment(text, 'E', "Evar", number, integer, valueText);
}

void GetPVar(const char* text, double* number, int* integer, char* valueText) {
    ReadEnvironment(text, 'P', "Pvar", number, integer, valueText);
}

namespace {

// A key not in the table is registered now if it can be.
[[gnu::noinline]] void RegisterUnknown(const char* key) {
    if (LvarTable.Count >= LvarMax) {
        LvarTableFull();
    } else if (std::strlen(key) >= LvarNameSize) {
        LogF("ERROR: Max Lvar Name Length Exceeded - %s", key);
    } else {
        const int n = AddLvar(key);
        SendModuleCommand(MC_REGISTER_LVAR, n, 0.0, LvarTable.Names[n]);
    }
}

// An L: read by its key once the table row is known (slot -1: not in the
// table). Small, so the readers every cycle have it in line.
inline void LvarAnswer(const char* key, int slot, double* number, int* integer, char* valueText) {
    if (slot < 0) {
        RegisterUnknown(key);
        SetOutputs(number, integer, valueText, 0.0, 0, "");
        return;
    }
    if (ModuleLink.Arrived && ModuleLink.PollReplies > 0) {
        SetNumber(number, integer, valueText, ModuleLink.Values[LvarTable.ValueSlot[slot]], false);
        return;
    }
    SetOutputs(number, integer, valueText, 0.0, 0, "");
}

// The row found before still holds the key: names are unique in the
// table, so it is the row FindLvar finds. Keeps the row found in *kept.
int LvarRow(const char* key, int* kept) {
    const int at = *kept;
    if (at >= 0 && at < LvarTable.Count && std::strcmp(LvarTable.Names[at], key) == 0) return at;
    *kept = FindLvar(key);
    return *kept;
}

} // namespace

void GetLVar(const char* text, double* number, int* integer, char* valueText) {
    TextMemo& memo = MemoFor(text);
    char keyBuffer[256];
    const char* key = keyBuffer;
    bool memoised = text && memo.key[0] && MemoHit(memo, text);
    if (memoised) {
        key = memo.key;   // well formed, and its key worked out before
    } else {
        if (!WellFormed(text, 'L')) {
            LogF("ERROR: Misformatted Lvar: %s", text ? text : "");
            return;
        }
        LvarKey(text, keyBuffer, sizeof keyBuffer);
        const size_t n = std::strlen(keyBuffer);
        if (n < sizeof memo.key && MemoKeep(memo, text)) {
            std::memcpy(memo.key, keyBuffer, n + 1);
            memo.datum = -1;
            memo.slot = -1;
            memoised = true;
        }
    }
    int slot = -1;
    if (memoised) {
        slot = LvarRow(key, &memo.slot);
    } else {
        slot = FindLvar(key);
    }
    LvarAnswer(key, slot, number, integer, valueText);
}

// ---------------------------------------------------------------- fixed texts

namespace {

// What a fixed text reads, worked out at its first read.
enum FixedKind : uint8_t {
    FixedPlain,           // anything else: read through the plain reader each time
    FixedNumber,          // A: a number datum
    FixedPayloadWeight,   // A: a payload station's weight
    FixedEnvNumber,       // E: or P: a datum
    FixedLvar,            // L: a well-formed text with its key
};

// Kept small: the readers run through a few hundred of these a cycle.
struct FixedText {
    const char* At;
    int32_t Index;   // the datum's offset in the block, the station or the key's place
    int16_t Row;     // L: the table row the key was last found at
    FixedKind Kind;
};

// Open addressing by the text's address; a full table adds nothing more
// and the texts it has no room for read the plain way. The slots hold
// where an entry is, the entries lie in the order of their first reads:
// a cycle reads the texts in much the same order, so it goes through few
// cache lines instead of one for each text. The slots are kept sparse so a
// read mostly finds its text at the first one it looks at.
constexpr int FixedTextBits = 12;
constexpr int FixedTextSize = 1 << FixedTextBits;
constexpr int FixedTextLimit = 768;
constexpr int FixedKeyMax = 512;
constexpr int FixedKeySize = 64;

struct FixedTexts {
    uint16_t Slots[FixedTextSize];   // an entry's place plus one, 0 for none
    FixedText Entries[FixedTextLimit];
    int Count;
    char Keys[FixedKeyMax][FixedKeySize];
    uint8_t KeyLength[FixedKeyMax];
    int KeyCount;
};

FixedTexts& Fixed() {
    static FixedTexts table{};   // goes with an unloaded module, as Datums' index does
    return table;
}

// A number datum read straight from the block by its fixed offset, as
// StateNumber reads it.
bool ByOffset(int datum, FixedText* f, FixedKind kind) {
    const int at = StateDatumOffset(datum);
    if (at < 0 || StateDatums[datum].Kind == 'T') return false;
    f->Kind = kind;
    f->Index = at;
    return true;
}

double AtOffset(int at) { return win::GetF64(StateBlock.Bytes + at); }

FixedText ResolveA(const char* text) {
    FixedText f{text, -1, -1, FixedPlain};
    if (!WellFormed(text, 'A') || std::strlen(text) >= 256) return f;
    char name[NameMax + 1];
    const int datum = ANameDatum(text, name);
    if (datum >= 0) {
        if (StateDatums[datum].Kind == 'A') ByOffset(datum, &f, FixedNumber);
        return f;
    }
    int station = 0;
    if (PayloadField(name, &station) == PayloadWeight) {
        f.Kind = FixedPayloadWeight;
        f.Index = station;
    }
    return f;
}

FixedText ResolveEnv(const char* text, char kind) {
    FixedText f{text, -1, -1, FixedPlain};
    if (!WellFormed(text, kind)) return f;
    char name[NameMax + 1], unit[UnitMax + 1];
    SplitEText(text, name, unit);
    const int datum = FindDatum(kind == 'E' ? Datums().env : Datums().prog, name);
    if (datum >= 0) ByOffset(datum, &f, FixedEnvNumber);
    return f;
}

FixedText ResolveL(const char* text) {
    FixedText f{text, -1, -1, FixedPlain};
    FixedTexts& t = Fixed();
    if (!WellFormed(text, 'L') || t.KeyCount >= FixedKeyMax) return f;
    char key[256];
    LvarKey(text, key, sizeof key);
    const size_t n = std::strlen(key);
    if (n >= FixedKeySize) return f;
    std::memcpy(t.Keys[t.KeyCount], key, n + 1);
    t.KeyLength[t.KeyCount] = static_cast<uint8_t>(n);
    f.Kind = FixedLvar;
    f.Index = t.KeyCount++;
    return f;
}

inline uint32_t FixedSlotOf(const char* text) {
    const uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(text)) * 0x9E3779B97F4A7C15ULL;
    return static_cast<uint32_t>(h >> (64 - FixedTextBits));
}

// A text's first read: resolved by `resolve` into a new entry at the free
// slot the search ended on; null when the table has no room for it. Out of
// line, so the readers' every-cycle path stays short.
template <typename Resolve>
[[gnu::noinline]] FixedText* AddFixed(const char* text, uint32_t slot, Resolve resolve) {
    FixedTexts& t = Fixed();
    if (t.Count >= FixedTextLimit) return nullptr;
    FixedText& e = t.Entries[t.Count];
    e = resolve(text);
    t.Slots[slot] = static_cast<uint16_t>(++t.Count);
    return &e;
}

// The entry of a fixed text, resolved by `resolve` at its first read; null
// when the table has no room for it.
template <typename Resolve>
inline FixedText* FixedEntry(const char* text, Resolve resolve) {
    FixedTexts& t = Fixed();
    static_assert(FixedTextLimit < 65535 && FixedTextLimit < FixedTextSize);
    for (uint32_t i = FixedSlotOf(text);; i = (i + 1) & (FixedTextSize - 1)) {
        const uint16_t at = t.Slots[i];
        if (!at) return AddFixed(text, i, resolve);
        FixedText& e = t.Entries[at - 1];
        if (e.At == text) [[likely]]
            return &e;
    }
}

static_assert(FixedKeySize == LvarNameSize);

// The key's row found afresh, and kept for the next read.
[[gnu::noinline]] int FindFixedRow(FixedText* e) {
    const int slot = FindLvar(Fixed().Keys[e->Index]);
    e->Row = static_cast<int16_t>(slot);
    return slot;
}

// The row kept for a fixed L: text while it still holds the key (names are
// unique in the table, so it is the row FindLvar finds), else FindLvar's.
inline int FixedRow(FixedText* e) {
    const FixedTexts& t = Fixed();
    const int at = e->Row;
    if (at >= 0 && at < LvarTable.Count &&
        fixedread::SameBytes(LvarTable.Names[at], t.Keys[e->Index], t.KeyLength[e->Index] + 1))
        [[likely]]
        return at;
    return FindFixedRow(e);
}

// The zeros of an implausible block, out of the readers' usual path.
[[gnu::noinline]] void SetZeros(double* number, int* integer, char* valueText) {
    SetOutputs(number, integer, valueText, 0.0, 0, "");
}

} // namespace

void GetFixedAVar(const char* text, double* number, int* integer, char* valueText) {
    const FixedText* e = text ? FixedEntry(text, ResolveA) : nullptr;
    if (!e || e->Kind == FixedPlain) [[unlikely]] {
        GetAVar(text, number, integer, valueText);
        return;
    }
    if (BlockImplausible()) [[unlikely]] {
        SetZeros(number, integer, valueText);
        return;
    }
    SetANumber(number, integer, valueText, e->Kind == FixedNumber ? AtOffset(e->Index) : PayloadWeightOf(e->Index));
}

namespace {
// E: and P: alike: a kept number, or the plain reader.
void GetFixedEnv(const FixedText* e, void (*plain)(const char*, double*, int*, char*), const char* text,
                 double* number, int* integer, char* valueText) {
    if (!e || e->Kind == FixedPlain) {
        plain(text, number, integer, valueText);
        return;
    }
    SetNumber(number, integer, valueText, AtOffset(e->Index), false);
}
} // namespace

void GetFixedEVar(const char* text, double* number, int* integer, char* valueText) {
    const FixedText* e = text ? FixedEntry(text, [](const char* t) { return ResolveEnv(t, 'E'); }) : nullptr;
    GetFixedEnv(e, GetEVar, text, number, integer, valueText);
}

void GetFixedPVar(const char* text, double* number, int* integer, char* valueText) {
    const FixedText* e = text ? FixedEntry(text, [](const char* t) { return ResolveEnv(t, 'P'); }) : nullptr;
    GetFixedEnv(e, GetPVar, text, number, integer, valueText);
}

void GetFixedLVar(const char* text, double* number, int* integer, char* valueText) {
    FixedText* e = text ? FixedEntry(text, ResolveL) : nullptr;
    if (!e || e->Kind == FixedPlain) [[unlikely]] {
        GetLVar(text, number, integer, valueText);
        return;
    }
    const int slot = FixedRow(e);
    LvarAnswer(Fixed().Keys[e->Index], slot, number, integer, valueText);
}

void ReadFixedAPlace(FixedAText& a, double* number, int* integer) {
    if (!a.Placed && a.Text) {
        a.Placed = true;
        const FixedText* e = FixedEntry(a.Text, ResolveA);
        const int onGround = OnGroundAt != -2 ? OnGroundAt : LookUpOnGround();
        // Without an on-ground flag in the block every read asks the reader.
        if (e && onGround >= 0) {
            a.OnGround = StateBlock.Bytes + onGround;
            if (e->Kind == FixedNumber) a.Value = StateBlock.Bytes + e->Index;
            else if (e->Kind == FixedPayloadWeight)
                a.Value = Payload.Weights + PayloadHeaderSize + 8 * (e->Index - 1);
        }
    }
    GetFixedAVar(a.Text, number, integer, nullptr);
}

void ReadFixedLPlace(FixedLText& l, double* number, int* integer) {
    FixedText* e = l.Text ? FixedEntry(l.Text, ResolveL) : nullptr;
    if (!e || e->Kind != FixedLvar) {
        GetFixedLVar(l.Text, number, integer, nullptr);
        return;
    }
    const FixedTexts& t = Fixed();
    l.Key = t.Keys[e->Index];
    l.Length = t.KeyLength[e->Index];
    const int slot = FixedRow(e);
    l.Row = slot;
    LvarAnswer(l.Key, slot, number, integer, nullptr);
}

void SetFixedLvarInt(int value, const char* text) {
    FixedText* e = text ? FixedEntry(text, ResolveL) : nullptr;
    if (e && e->Kind == FixedLvar) {
        const int slot = FixedRow(e);
        if (slot >= 0) {
            SendModuleCommand(MC_SET_LVAR, slot, static_cast<double>(value), Fixed().Keys[e->Index]);
            return;
        }
    }
    SetLvarInt(value, text);   // a bad text, or one still to register
}
