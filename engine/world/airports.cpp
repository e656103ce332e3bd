#include "engine/world/airports.h"

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/worldinputs.h"
#include "engine/world/geodesy.h"
#include "engine/world/alternates.h"
#include "engine/world/exceptions.h"
#include "engine/world/schedule.h"
#include "engine/world/runways.h"
#include "platform/win/files.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

const char AirportsHeader[] =
    ";ICAO,Lat,Long,Alt,Rwy,Hard,Tower,ILS,Name,Surface,Hard Rwy,Private,Helicopter,Military,IATA,TA,TL,Ground,"
    "Customs,New ICAO,Status,Country,Scenery,BGL,UTCO,Runways";

namespace {

constexpr int AirportLineMax = 1020;
constexpr int NotFound = -99999;
const char HeaderError[] = "Error - Incorrect header line in airports.cfg!";

// Widths of the field reads (characters read + 1) and of the columns kept.
constexpr int IcaoRead = 8, IcaoKept = 6, IcaoKeptLsa = 8;
constexpr int NameRead = 64, NameKept = 62, NameKeptAdd = 64;
constexpr int IataRead = 8, IataKept = 6;
constexpr int CountryRead = 64, CountryKept = 62;
constexpr int SceneryRead = 128, SceneryKept = 126;

bool ValidRow(int i) { return i >= 0 && i < AirportMax; }

FILE* OpenAirportsFile(char* path, int size) {
    AirportsFilePath(path, size);
    if (AirportTable.FileFailed) return nullptr;
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) AirportTable.FileFailed = 1;
    return fp;
}

bool HeaderOk() { return std::strstr(Reader.Line, AirportsHeader) != nullptr; }

// Empty lines and lines with ';' in their first four characters are skipped.
bool SkipLine() {
    const char* l = Reader.Line;
    if (l[0] == '\0' || l[0] == '\r' || l[0] == '\n') return true;
    for (int i = 0; i < 4 && l[i]; ++i)
        if (l[i] == ';') return true;
    return false;
}

// strtol in base 10, clamped to int: blanks, a sign, the digits up to the
// first other character (none: 0). Written out because the airport table
// converts some twenty fields a row.
int ToInt(const char* t) {
    while (*t == ' ' || (*t >= '\t' && *t <= '\r')) ++t;
    const bool negative = *t == '-';
    if (*t == '-' || *t == '+') ++t;
    long long v = 0;
    for (; *t >= '0' && *t <= '9'; ++t)
        if (v <= static_cast<long long>(INT_MAX) + 1) v = v * 10 + (*t - '0');
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return static_cast<int>(v);
}

// strtod of a field's text. Plain decimals take the faster correctly
// rounded parse (the same value); signs, blanks, hex, infinities, NaNs and
// what overflows go to strtod itself.
double ToReal(const char* t) {
    const char* p = *t == '-' ? t + 1 : t;
    const bool plain = (*p >= '0' && *p <= '9' && !(p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))) || *p == '.';
    if (plain) {
        double v = 0.0;
        const auto [end, ec] = std::from_chars(t, t + std::strlen(t), v, std::chars_format::general);
        if (ec == std::errc()) return v;
    }
    return std::strtod(t, nullptr);
}

// Powers of ten a double holds exactly.
constexpr double ExactTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// What each character is to a row's fields: the end of a field (NUL, the
// line ends, ',', ':' and '='; ':' not for the fields that keep it), and
// the tab, which the plain fields drop.
enum : unsigned char { EndsPlain = 1, EndsKeepingColon = 2, IsTab = 4 };
struct RowClasses {
    unsigned char of[256] = {};
    unsigned char upper[256] = {};  // toupper of the "C" locale the programs keep
    constexpr RowClasses() {
        for (int c = 0; c < 256; ++c)
            upper[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        for (unsigned char c : {'\0', '\r', '\n', ',', '='}) of[c] = EndsPlain | EndsKeepingColon;
        of[static_cast<unsigned char>(':')] = EndsPlain;
        of[static_cast<unsigned char>('\t')] = IsTab;
    }
};
constexpr RowClasses Classes;

// A row of airports.cfg read field by field straight from the line buffer,
// with what the shared tokenizer gives for each field (a field reads up to
// width - 1 characters, a cut field leaves the rest for the next one, one
// separator is stepped over) but without its token. The line always ends in
// a NUL inside its buffer, which ends every field.
struct RowScanner {
    const char* at = Reader.Line;  // the read position

    // Steps over one separator, never past the line's end.
    void Separator() {
        if (*at != '\0') ++at;
    }

    static char Kept(unsigned char c, bool upper) { return static_cast<char>(upper ? Classes.upper[c] : c); }

    // One field into out (room for width characters), upper-cased when asked;
    // the fields that keep ':' keep tabs too. Returns the characters kept.
    // Copies a field's characters from p to out, up to limit of them or the
    // field's end; p is left after the last character read.
    template <bool Upper, bool KeepColon> static int CopyKept(const char*& p, char* out, int limit) {
        constexpr unsigned char ends = KeepColon ? EndsKeepingColon : EndsPlain;
        int n = 0;
        while (n < limit) {
            const unsigned char c = static_cast<unsigned char>(*p);
            const unsigned char k = Classes.of[c];
            if (k & ends) break;
            ++p;
            if (!KeepColon && (k & IsTab)) continue;
            out[n++] = Kept(c, Upper);
        }
        return n;
    }

    template <bool Upper, bool KeepColon> int Text(char* out, int width) {
        // Locals: the stores to out could otherwise change them.
        const char* p = at;
        const int kept = CopyKept<Upper, KeepColon>(p, out, width - 1);
        out[kept] = '\0';
        at = p;
        Separator();
        return kept;
    }

    // A numeric field's text as the token would hold it (upper-case, up to
    // 511 characters, tabs dropped); nullptr when the field is empty.
    const char* NumberText(char (&text)[512]) {
        return Text<true, false>(text, sizeof text) > 0 ? text : nullptr;
    }

    // Most numeric fields are an optional sign and a few digits: read in
    // place with what ToInt gives for the field's text. False, nothing
    // moved, for any other field.
    bool QuickInt(int* value, int* length) const {
        const char* p = at;
        const bool negative = *p == '-';
        const char* q = p + ((*p == '-' || *p == '+') ? 1 : 0);
        // Nine digits cannot overflow; more go on with the clamp.
        long long v = 0;
        int digits = 0;
        for (unsigned d; digits < 9 && (d = static_cast<unsigned char>(q[digits]) - unsigned{'0'}) <= 9;
             ++digits)
            v = v * 10 + d;
        q += digits;
        if (digits == 9)
            for (; *q >= '0' && *q <= '9'; ++q)
                if (v <= static_cast<long long>(INT_MAX) + 1) v = v * 10 + (*q - '0');
        const int n = static_cast<int>(q - p);
        if (!(Classes.of[static_cast<unsigned char>(*q)] & EndsPlain) || n > 47) return false;
        if (negative) v = -v;
        if (v > INT_MAX) v = INT_MAX;
        if (v < INT_MIN) v = INT_MIN;
        *value = static_cast<int>(v);
        *length = n;
        return true;
    }

    // A plain decimal ("-47.4436", "122.3016"): with at most 15 digits the
    // digits are an exact integer and the power of ten is exact, so one
    // division gives the correctly rounded value ToReal gives. False,
    // nothing moved, for anything else (exponents, long fields, ...).
    bool QuickReal(double* value, int* length) const {
        const char* p = at;
        const char* q = p;
        const bool negative = *q == '-';
        if (negative) ++q;
        uint64_t m = 0;
        int digits = 0, fraction = 0;
        for (; *q >= '0' && *q <= '9'; ++q, ++digits) m = m * 10 + static_cast<uint64_t>(*q - '0');
        if (*q == '.') {
            for (++q; *q >= '0' && *q <= '9'; ++q, ++digits, ++fraction)
                m = m * 10 + static_cast<uint64_t>(*q - '0');
        }
        const int n = static_cast<int>(q - p);
        if (digits == 0 || digits > 15 || !(Classes.of[static_cast<unsigned char>(*q)] & EndsPlain) || n > 47)
            return false;
        const double v = static_cast<double>(m) / ExactTens[fraction];
        *value = negative ? -v : v;
        *length = n;
        return true;
    }

    // Numeric fields: an empty field leaves the column as it was (false).
    template <typename T> bool Int(T& column) {
        int v = 0, n = 0;
        if (QuickInt(&v, &n)) {
            if (n > 0) column = static_cast<T>(v);
            at += n;
            Separator();
            return n > 0;
        }
        char text[512];
        const char* t = NumberText(text);
        if (t) column = static_cast<T>(ToInt(t));
        return t != nullptr;
    }
    void Real(double& column) {
        double v = 0;
        int n = 0;
        if (QuickReal(&v, &n)) {
            column = v;
            at += n;
            Separator();
            return;
        }
        char text[512];
        if (const char* t = NumberText(text)) column = ToReal(t);
    }

    // A text field into a column of `kept` characters with scpy's result
    // (a longer text is cut there and logged as an overrun). The text goes
    // straight into the column while it fits; only a longer one is read
    // again for scpy.
    template <bool Upper = false, bool KeepColon = false> void Column(char* column, int kept, int width) {
        constexpr unsigned char ends = KeepColon ? EndsKeepingColon : EndsPlain;
        const int room = kept < width ? kept - 1 : width - 1;
        const char* p = at;
        // Most fields: found to their end first (no tab in a plain field),
        // then copied whole when they fit.
        {
            constexpr unsigned char stops = KeepColon ? EndsKeepingColon : EndsPlain | IsTab;
            const char* q = p;
            while (!(Classes.of[static_cast<unsigned char>(*q)] & stops)) ++q;
            const int length = static_cast<int>(q - p);
            if (length <= room && (Classes.of[static_cast<unsigned char>(*q)] & ends)) {
                if (Upper) {
                    for (int i = 0; i < length; ++i) column[i] = Kept(static_cast<unsigned char>(p[i]), true);
                } else {
                    std::memcpy(column, p, static_cast<size_t>(length));
                }
                column[length] = '\0';
                at = q + (*q != '\0');
                return;
            }
        }
        const int n = CopyKept<Upper, KeepColon>(p, column, room);
        if (n == room && room < width - 1) {
            // Full: the text fits only when nothing it keeps follows.
            const char* q = p;
            if (!KeepColon)
                while (*q == '\t') ++q;
            if (!(Classes.of[static_cast<unsigned char>(*q)] & ends)) {
                char text[sizeof Reader.Token];
                Text<Upper, KeepColon>(text, width);
                scpy(column, kept, text);
                return;
            }
            p = q;
        }
        column[n] = '\0';
        at = p;
        Separator();
    }
};

void ReadIdentifier(RowScanner& s, int row, int kept) {
    char* listed = AirportTable.ListedIcao[row];
    s.Column<true>(listed, 8, IcaoRead);
    int n = 0;
    while (n < kept && listed[n]) ++n;
    if (n < kept) std::memcpy(AirportTable.Icao[row], listed, static_cast<size_t>(n) + 1);
    else scpy(AirportTable.Icao[row], kept, listed);
}

// A position that is not a place on the earth (NaN, infinite or beyond
// +-90 / +-180 degrees) rejects its line with a log line.
bool UsablePosition(const char* icao, double lat, double lon) {
    if (std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 90.0 && std::fabs(lon) <= 180.0) return true;
    LogF("Airport %s skipped: position %f, %f out of range", icao, lat, lon);
    return false;
}

bool ReadPosition(RowScanner& s, int row) {
    s.Real(AirportTable.Lat[row]);
    s.Real(AirportTable.Lon[row]);
    return UsablePosition(AirportTable.ListedIcao[row], AirportTable.Lat[row], AirportTable.Lon[row]);
}

// Alt .. New ICAO.
void ReadMiddle(RowScanner& s, int row, int nameKept) {
    AirportColumns& t = AirportTable;
    s.Int(t.Alt[row]);
    s.Int(t.Rwy[row]);
    s.Int(t.Hard[row]);
    s.Int(t.Tower[row]);
    s.Int(t.Ils[row]);
    s.Column(t.Name[row], nameKept, NameRead);
    s.Int(t.Surface[row]);
    s.Int(t.HardRwy[row]);
    s.Int(t.Private[row]);
    s.Int(t.Helicopter[row]);
    s.Int(t.Military[row]);
    s.Column(t.Iata[row], IataKept, IataRead);
    s.Int(t.Ta[row]);
    t.Tl[row] = 0;
    s.Int(t.Tl[row]);
    s.Int(t.Ground[row]);
    s.Int(t.Customs[row]);
    char newIcao[IcaoRead];
    if (s.Text<false, false>(newIcao, IcaoRead) > 3 && Options.EnableNewAirportIds == 1)
        scpy(t.Icao[row], IcaoKept, newIcao);
}

// Status .. UTCO; the runways at the end of the row are not kept.
void ReadTail(RowScanner& s, int row) {
    AirportColumns& t = AirportTable;
    s.Int(t.Status[row]);
    s.Column(t.Country[row], CountryKept, CountryRead);
    s.Column<true, true>(t.Scenery[row], SceneryKept, SceneryRead);
    s.Column<true, true>(t.Bgl[row], SceneryKept, SceneryRead);
    int u = 0;
    if (s.Int(u)) t.Utco[row] = (u < -120 || u > 120) ? 999 : u;
}

void ReadRest(RowScanner& s, int row, int nameKept) {
    ReadMiddle(s, row, nameKept);
    ReadTail(s, row);
}

int ScanRows(const char* icao) {
    const size_t length = std::strlen(icao);
    if (length < 3 || length > 7) {
        for (int i = AirportTable.Count - 1; i >= 0; --i)
            if (std::strcmp(AirportTable.Icao[i], icao) == 0 || std::strcmp(AirportTable.ListedIcao[i], icao) == 0)
                return i;
        return -1;
    }
    // Equal texts of 3 or more characters share their first four bytes (the
    // terminator of a three-letter one included), so only rows that do are
    // compared whole; blocks of rows where none does are passed over in one
    // test each.
    uint32_t key;
    std::memcpy(&key, icao, sizeof key);
    auto prefix = [](const char* column) {
        uint32_t v;
        std::memcpy(&v, column, sizeof v);
        return v;
    };
    auto matches = [&](int i) {
        return (prefix(AirportTable.Icao[i]) == key && std::strcmp(AirportTable.Icao[i], icao) == 0) ||
               (prefix(AirportTable.ListedIcao[i]) == key && std::strcmp(AirportTable.ListedIcao[i], icao) == 0);
    };
    constexpr int Block = 16;
    int i = AirportTable.Count - 1;
    for (; i >= Block - 1; i -= Block) {
        unsigned any = 0;
        for (int k = 0; k < Block; ++k) {
            any |= prefix(AirportTable.Icao[i - k]) == key;
            any |= prefix(AirportTable.ListedIcao[i - k]) == key;
        }
        if (!any) continue;
        for (int k = 0; k < Block; ++k)
            if (matches(i - k)) return i - k;
    }
    for (; i >= 0; --i)
        if (matches(i)) return i;
    return -1;
}

// An identifier of up to 8 characters as one number: its characters up to
// the terminator, the rest zero. Texts of up to 7 characters never share a
// key; a column of 8 characters without a terminator gets one no query has.
uint64_t IdentKey(const char* text) {
    uint64_t key = 0;
    for (int i = 0; i < 8 && text[i]; ++i) key |= static_cast<uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    return key;
}

int KeyLength(uint64_t key) {
    int n = 0;
    while (n < 8 && ((key >> (8 * n)) & 0xff) != 0) ++n;
    return n;
}

// Open addressing over identifier keys, room for both columns of a full
// table at under half load. Each key holds one number: the highest row
// with it (lookups) or how many rows have it (the duplicates of LSA).
template <int Bits> struct KeyTable {
    static constexpr int Slots = 1 << Bits;
    uint64_t keys[Slots];
    int32_t values[Slots];
    bool used[Slots];
    int filled = 0;

    void Clear() {
        std::memset(used, 0, sizeof used);
        filled = 0;
    }
    static int Home(uint64_t key) { return static_cast<int>((key * 0x9E3779B97F4A7C15ull) >> (64 - Bits)); }
    // The slot of key, or the empty slot where it would go.
    int Slot(uint64_t key) const {
        int i = Home(key);
        while (used[i] && keys[i] != key) i = (i + 1) & (Slots - 1);
        return i;
    }
    // Nullptr when absent.
    const int32_t* Find(uint64_t key) const {
        const int i = Slot(key);
        return used[i] ? &values[i] : nullptr;
    }
    // The value of key, made (with `start`) when absent; nullptr when full.
    int32_t* Get(uint64_t key, int32_t start) {
        const int i = Slot(key);
        if (!used[i]) {
            if (filled >= Slots / 2) return nullptr;
            used[i] = true;
            keys[i] = key;
            values[i] = start;
            ++filled;
        }
        return &values[i];
    }
};

// Which row holds each identifier, so lookups need not scan the table. The
// loaders here keep it up to date; rows written anywhere else (a reset, a
// test filling rows, a pseudo airport appended) are caught on use: a new
// count, a cleared stamp, a hit whose row no longer holds the identifier, a
// miss the scan answers after all. Each of these rebuilds it.
struct IdentifierIndex {
    KeyTable<17> rows;
    int count = 0;        // rows 0..count-1 are in it
    uint32_t stamp = 0;   // AirportTable.IndexStamp when current
    uint32_t builds = 0;
    bool overflow = false;  // more keys than room: every lookup scans
};
IdentifierIndex Index;

void IndexRow(int row) {
    for (const char* column : {AirportTable.Icao[row], AirportTable.ListedIcao[row]}) {
        const uint64_t key = IdentKey(column);
        const int length = KeyLength(key);
        if (length < 3 || length > 7) continue;  // never asked through the index
        int32_t* r = Index.rows.Get(key, row);
        if (!r) {
            Index.overflow = true;
            return;
        }
        if (*r < row) *r = row;
    }
}

void BuildIndex() {
    Index.rows.Clear();
    Index.overflow = false;
    const int count = AirportTable.Count < 0 ? 0 : AirportTable.Count > AirportMax ? AirportMax : AirportTable.Count;
    for (int i = 0; i < count && !Index.overflow; ++i) IndexRow(i);
    Index.count = count;
    if (++Index.builds == 0) Index.builds = 1;
    Index.stamp = Index.builds;
    AirportTable.IndexStamp = Index.stamp;
}

// How many rows before `row` have each identifier, counted as LSA takes
// rows (it reports the duplicates it finds).
struct IdentifierCounts {
    KeyTable<17> counts;
    int counted = 0;  // rows 0..counted-1 are in it
};
IdentifierCounts Seen;

int RowsWithIcao(int row, const char* icao) {
    if (row < Seen.counted) {
        Seen.counted = 0;
        Seen.counts.Clear();
    }
    for (; Seen.counted < row; ++Seen.counted) {
        int32_t* n = Seen.counts.Get(IdentKey(AirportTable.Icao[Seen.counted]), 0);
        if (!n) break;
        ++*n;
    }
    if (Seen.counted < row) {
        // No room (never at the table's size): compare them all.
        int same = 0;
        for (int i = 0; i < row; ++i)
            if (std::strcmp(AirportTable.Icao[i], icao) == 0) ++same;
        return same;
    }
    const int32_t* n = Seen.counts.Find(IdentKey(icao));
    return n ? *n : 0;
}

// What tells one airports.cfg from another: the file itself (device and
// inode, so a file renamed over it counts as new), its size and its
// last-write time to the nanosecond.
struct FileStamp {
    bool known = false;
    uint64_t device = 0, inode = 0;
    int64_t size = 0, seconds = 0, nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(FILE* fp) {
    FileStamp f;
    struct stat st;
    if (fstat(fileno(fp), &st) != 0) return f;
    f.known = true;
    f.device = static_cast<uint64_t>(st.st_dev);
    f.inode = static_cast<uint64_t>(st.st_ino);
    f.size = static_cast<int64_t>(st.st_size);
    f.seconds = static_cast<int64_t>(st.st_mtim.tv_sec);
    f.nanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
    return f;
}

// Identifiers AddAirport read the whole file for and did not find, for the
// file as it was then and the New ICAO option it read with: asking again
// for one of them need not read the file again.
struct AbsentIdentifiers {
    KeyTable<12> keys;
    FileStamp file;
    int newIds = 0;
};
AbsentIdentifiers Absent;

bool KnownAbsent(const FileStamp& file, uint64_t key) {
    return file.known && Absent.file == file && Absent.newIds == Options.EnableNewAirportIds &&
           Absent.keys.Find(key) != nullptr;
}

void RememberAbsent(const FileStamp& file, uint64_t key) {
    if (!file.known) return;
    if (!(Absent.file == file) || Absent.newIds != Options.EnableNewAirportIds) {
        Absent.keys.Clear();
        Absent.file = file;
        Absent.newIds = Options.EnableNewAirportIds;
    }
    Absent.keys.Get(key, 1);  // a full memory simply stops growing
}

// The loaders that rewrite rows in place drop the index; the next lookup
// builds it again.
void DropIndex() { AirportTable.IndexStamp = 0; }

// The index brought up to the table's rows; true when it was built anew.
bool CurrentIndex() {
    if (AirportTable.IndexStamp == 0 || AirportTable.IndexStamp != Index.stamp || AirportTable.Count < Index.count ||
        AirportTable.Count > AirportMax) {
        BuildIndex();
        return true;
    }
    // Rows appended since (AddAirport, pseudo airports) join it as they are.
    for (; Index.count < AirportTable.Count && !Index.overflow; ++Index.count) IndexRow(Index.count);
    return false;
}

int IndexedRow(uint64_t key) {
    const int32_t* r = Index.rows.Find(key);
    return r ? *r : -1;
}

bool RowHolds(int row, const char* icao) {
    return row >= 0 && row < AirportTable.Count &&
           (std::strcmp(AirportTable.Icao[row], icao) == 0 || std::strcmp(AirportTable.ListedIcao[row], icao) == 0);
}

// The last row whose identifier or listed identifier is icao, -1 none: the
// scan's answer, through the index where the text can be in it.
int SearchRowsIndexed(const char* icao) {
    const size_t length = std::strlen(icao);
    if (length < 3 || length > 7) return ScanRows(icao);
    bool fresh = CurrentIndex();
    if (Index.overflow) return ScanRows(icao);
    const uint64_t key = IdentKey(icao);
    int r = IndexedRow(key);
    if (r >= 0 && !RowHolds(r, icao)) {
        // The row was written since: the index is out of step.
        if (fresh) return ScanRows(icao);
        BuildIndex();
        fresh = true;
        r = IndexedRow(key);
    }
    if (r >= 0 || fresh) return r;
    // A miss on an index that may be behind rows written in place.
    r = ScanRows(icao);
    if (r >= 0) BuildIndex();
    return r;
}

int SearchRows(const char* icao) {
    const int r = SearchRowsIndexed(icao);
#ifndef NDEBUG
    // Checked builds compare every answer with the scan: a writer the index
    // misses shows up here instead of as a wrong airport.
    if (r != ScanRows(icao)) {
        std::fprintf(stderr, "airport index out of step for %s: %d, the table says %d\n", icao, r, ScanRows(icao));
        std::abort();
    }
#endif
    return r;
}

bool LetterAndLength(const char* icao) {
    if (!icao || std::strlen(icao) < 3) return false;
    int c = std::toupper(static_cast<unsigned char>(icao[0]));
    return c >= 'A' && c <= 'Z';
}

void CopyRowToSelected(int row, bool withBgl) {
    const AirportColumns& t = AirportTable;
    SelectedAirportRecord& s = SelectedAirport;
    scpy(s.Icao, sizeof s.Icao, t.Icao[row]);
    scpy(s.Iata, sizeof s.Iata, t.Iata[row]);
    scpy(s.Name, sizeof s.Name, t.Name[row]);
    scpy(s.Country, sizeof s.Country, t.Country[row]);
    s.Rwy = t.Rwy[row];
    s.Hard = t.Hard[row];
    s.Military = t.Military[row];
    s.Tower = t.Tower[row];
    s.Ils = t.Ils[row];
    s.Alt = t.Alt[row];
    s.Surface = t.Surface[row];
    s.Private = t.Private[row];
    s.Helicopter = t.Helicopter[row];
    s.Ground = t.Ground[row];
    s.Ta = t.Ta[row];
    s.Tl = t.Tl[row];
    s.HardRwy = t.HardRwy[row];
    s.Customs = t.Customs[row];
    s.Status = t.Status[row];
    s.Lat = t.Lat[row];
    s.Lon = t.Lon[row];
    scpy(s.ListedIcao, sizeof s.ListedIcao, t.ListedIcao[row]);
    scpy(s.Scenery, sizeof s.Scenery, t.Scenery[row]);
    if (withBgl) scpy(s.Bgl, sizeof s.Bgl, t.Bgl[row]);
}

void Append(char* text, const char* line) { BoundedCat(text, ReasonTextMax, line); }

template <typename... A> void AppendF(char* text, const char* fmt, A... args) {
    char line[ReasonTextMax];
    std::snprintf(line, sizeof line, fmt, args...);
    Append(text, line);
}

} // namespace

void AirportsFilePath(char* path, int size) {
    std::snprintf(path, size, "%s%sairports.cfg", Folders.RootFolder, Folders.ConfigFolder);
}

int LoadAirports() {
    char path[2400];
    FILE* fp = OpenAirportsFile(path, sizeof path);
    if (!fp) {
        LogF("ERROR: Airports DB not found (%s)", path);
        AirportTable.LoadStatus = -1;
        return 0;
    }
    GetAVar("(A:PLANE LATITUDE,degrees)", &AirportTable.LoadLat, nullptr, nullptr);
    GetAVar("(A:PLANE LONGITUDE,degrees)", &AirportTable.LoadLon, nullptr, nullptr);
    if (std::fabs(Monitor.AircraftLatitude) < 1.0 && std::fabs(Monitor.AircraftLongitude) < 1.0) {
        std::fclose(fp);
        LogF("Waiting for aircraft to materialize at %f, %f.", AirportTable.LoadLat, AirportTable.LoadLon);
        return 0;
    }
    double variation = GetMagVar();
    // The distance of a row is worked out only when it can decide: a range
    // past the antipode keeps every row, and a row further north or south
    // than the range is out of it (the great circle is never shorter than
    // the difference of latitude). The distance of the last row checked is
    // worked out at the end, for the distance and courses it leaves behind.
    const int range = Aircraft.AircraftRange;
    const bool everyRow = range >= AntipodalDistanceNm;
    const double loadLat = AirportTable.LoadLat, loadLon = AirportTable.LoadLon;
    const bool latitudeBound = std::isfinite(loadLat) && std::fabs(loadLat) <= 90.0 && std::isfinite(loadLon);
    bool lastOwed = false;
    double lastLat = 0.0, lastLon = 0.0;
    // The whole file is read, in blocks.
    static LineBlocks blocks;
    StartLineBlocks(blocks, fp);
    bool first = true;
    while (ReadLineFrom(blocks, AirportLineMax)) {
        if (first) {
            first = false;
            if (!HeaderOk()) {
                LogMessage(HeaderError);
                AirportTable.LoadStatus = -1;
                std::fclose(fp);
                return 0;
            }
            AirportTable.Count = 0;
            DropIndex();
        }
        if (SkipLine()) continue;
        int row = AirportTable.Count;
        RowScanner s;
        ReadIdentifier(s, row, IcaoKept);
        if (!ReadPosition(s, row)) continue;
        const double lat = AirportTable.Lat[row], lon = AirportTable.Lon[row];
        if (everyRow) {
            lastOwed = true;
        } else if (latitudeBound && std::fabs(lat - loadLat) * 60.0 > range + 2.0) {
            lastOwed = true;
            lastLat = lat;
            lastLon = lon;
            continue;
        } else {
            lastOwed = false;
            if (GetDistance(loadLat, loadLon, lat, lon, variation) > range) continue;
        }
        lastLat = lat;
        lastLon = lon;
        ReadRest(s, row, NameKept);
        AirportTable.GenerationMark[row] = 0;
        if (++AirportTable.Count >= AirportMax) break;
    }
    if (lastOwed) GetDistance(loadLat, loadLon, lastLat, lastLon, variation);
    std::fclose(fp);
    DropIndex();
    if (AirportTable.Count >= 1) {
        AirportTable.LoadStatus = 1;
        LoadExceptions();
    }
    LogF("Airports Loaded: %d, Ex:%d, La: %f, Lo: %f", AirportTable.Count, GetExceptionCount(), AirportTable.LoadLat,
         AirportTable.LoadLon);
    return AirportTable.Count >= 1 ? 1 : 0;
}

int LSA(char* departure, int lowerBound, int upperBound, int runwayLength) {
    MakeUpper(departure);
    if (std::strlen(departure) >= 7) return 0;
    char path[2400];
    FILE* fp = OpenAirportsFile(path, sizeof path);
    if (!fp) {
        LogF("ERROR: Airports DB not found (%s)", path);
        AirportTable.LoadStatus = -1;
        return 0;
    }
    int d = FindIcaoSigned(departure);
    if (d == NotFound) {
        std::fclose(fp);
        AirportTable.LoadStatus = -1;
        return 0;
    }
    if (d < 0) d = -d;

    int linesRead = 0, restricted = 0, outOfRange = 0, duplicates = 0, taken = 0;
    Seen.counted = 0;
    Seen.counts.Clear();
    bool first = true;
    while (ReadLine(fp, AirportLineMax)) {
        if (first) {
            first = false;
            if (!HeaderOk()) {
                LogMessage(HeaderError);
                AirportTable.LoadStatus = -1;
                std::fclose(fp);
                return 0;
            }
            if (lowerBound >= 2) {
                LoadSelectedAirport(d);
                DropIndex();
                AirportTable.Count = 0;
                StoreSelectedAirport(0, nullptr);
                d = 0;
                AirportTable.Count = 1;
            }
        }
        if (SkipLine()) continue;
        if (AirportTable.Count >= AirportMax) break;

        double refLat, refLon;
        if (SelectedAirport.Lat != 0.0 && SelectedAirport.Lon != 0.0) {
            refLat = SelectedAirport.Lat;
            refLon = SelectedAirport.Lon;
        } else {
            refLat = AirportTable.Lat[d];
            refLon = AirportTable.Lon[d];
        }

        RowScanner s;
        char icao[IcaoRead];
        s.Text<true, false>(icao, IcaoRead);
        if (std::strcmp(icao, AirportTable.Icao[0]) == 0) continue;
        int row = AirportTable.Count;
        scpy(AirportTable.Icao[row], IcaoKeptLsa, icao);
        scpy(AirportTable.ListedIcao[row], 8, icao);
        duplicates += RowsWithIcao(row, icao);

        ++linesRead;
        if (!ReadPosition(s, row)) continue;
        int dist = (AirportTable.Lat[row] == 0.0 || AirportTable.Lon[row] == 0.0)
                       ? 99999
                       : GetDistance(refLat, refLon, AirportTable.Lat[row], AirportTable.Lon[row], 0.0);
        if ((upperBound > lowerBound && dist > upperBound) || dist < lowerBound) {
            ++outOfRange;
            continue;
        }
        AirportTable.RefDistance[row] = dist;
        ReadRest(s, row, NameKept);
        IAA(d, row, -1, LogBuffer, nullptr, 1);
        if (LogBuffer[0] != '\0') {
            ++restricted;
            continue;
        }
        AirportTable.GenerationMark[row] = 0;
        ++taken;
        if (++AirportTable.Count >= AirportMax) break;
    }
    // The last airport this scan took drops out; a scan that took none
    // leaves the rows it found (the departure among them) alone.
    if (lowerBound >= 0 && taken > 0) --AirportTable.Count;
    std::fclose(fp);
    DropIndex();
    LoadExceptions();
    std::snprintf(LogBuffer, sizeof LogBuffer,
                  "LSA: %d airports loaded of %d- dep:%s min:%d max:%d rwy:%d R-A:%d R-DI:%d R-DU:%d Ex:%d",
                  AirportTable.Count, linesRead, departure, lowerBound, upperBound, runwayLength, restricted,
                  outOfRange, duplicates, GetExceptionCount());
    FlushLogBuf();
    if (AirportTable.Count > 0) AirportTable.LoadStatus = 1;
    return 1;
}

int AddAirport(char* icao) {
    if (std::strlen(icao) >= 7) return 0;
    MakeUpper(icao);
    char wanted[8];
    scpy(wanted, sizeof wanted, icao);
    if (AirportTable.Count >= AirportMax) return 0;
    char path[2400];
    FILE* fp = OpenAirportsFile(path, sizeof path);
    if (!fp) return 0;
    const FileStamp stamp = StampOf(fp);
    const uint64_t wantedKey = IdentKey(wanted);
    if (KnownAbsent(stamp, wantedKey)) {
        std::fclose(fp);
        return 1;
    }
    // A read that cuts a field logs it; only a quiet read is remembered, so
    // a file that logs keeps logging as before.
    const unsigned char overrunBefore = OverrunFlag;
    OverrunFlag = 0;
    bool first = true, matched = false;
    while (ReadLine(fp, AirportLineMax)) {
        if (first) {
            first = false;
            if (!HeaderOk()) {
                LogMessage(HeaderError);
                std::fclose(fp);
                OverrunFlag |= overrunBefore;
                return 0;
            }
        }
        if (SkipLine()) continue;
        int row = AirportTable.Count;
        RowScanner s;
        ReadIdentifier(s, row, IcaoKept);
        if (AirportTable.ListedIcao[row][0] == '\0') continue;
        s.Real(AirportTable.Lat[row]);
        s.Real(AirportTable.Lon[row]);
        ReadMiddle(s, row, NameKeptAdd);
        if (std::strcmp(wanted, AirportTable.Icao[row]) == 0 || std::strcmp(wanted, AirportTable.ListedIcao[row]) == 0) {
            matched = true;
            if (!UsablePosition(AirportTable.ListedIcao[row], AirportTable.Lat[row], AirportTable.Lon[row])) break;
            ReadTail(s, row);
            AirportTable.GenerationMark[row] = 0;
            ++AirportTable.Count;
            break;
        }
    }
    std::fclose(fp);
    if (!matched && !OverrunFlag && !first) RememberAbsent(stamp, wantedKey);
    OverrunFlag |= overrunBefore;
    return 1;
}

int CopyAirport(char* icao) {
    MakeUpper(icao);
    SelectedAirportRecord& s = SelectedAirport;
    // A part of the selected identifier is enough; an empty one is no part.
    if (icao[0] && std::strstr(s.Icao, icao)) return 1;
    s.Valid = 0;
    s.SelectedIndex = -1;
    s.Icao[0] = '\0';

    int d = FindIcaoSigned(icao);
    if (d != NotFound) {
        if (d < 0) d = -d;
        CopyRowToSelected(d, false);
        s.SelectedIndex = d;
        s.Valid = 1;
        return 1;
    }

    char path[2400];
    FILE* fp = OpenAirportsFile(path, sizeof path);
    if (!fp) return 0;
    bool first = true, matched = false;
    int line = -1;
    while (ReadLine(fp, AirportLineMax)) {
        ++line;
        if (first) {
            first = false;
            if (!HeaderOk()) {
                LogMessage(HeaderError);
                std::fclose(fp);
                return 0;
            }
        }
        if (SkipLine()) continue;
        RowScanner r;
        char id[IcaoRead];
        if (r.Text<true, false>(id, IcaoRead) == 0) continue;
        s.SelectedIndex = line;
        scpy(s.Icao, sizeof s.Icao, id);
        scpy(s.ListedIcao, sizeof s.ListedIcao, id);
        r.Real(s.Lat);
        r.Real(s.Lon);
        r.Int(s.Alt);
        r.Int(s.Rwy);
        r.Int(s.Hard);
        r.Int(s.Tower);
        r.Int(s.Ils);
        r.Column(s.Name, sizeof s.Name, NameRead);
        r.Int(s.Surface);
        r.Int(s.HardRwy);
        r.Int(s.Private);
        r.Int(s.Helicopter);
        r.Int(s.Military);
        r.Column(s.Iata, sizeof s.Iata, IataRead);
        s.Ta = 18000;
        r.Int(s.Ta);
        s.Tl = 0;
        r.Int(s.Tl);
        r.Int(s.Ground);
        r.Int(s.Customs);
        char newIcao[IcaoRead];
        if (r.Text<false, false>(newIcao, IcaoRead) > 3 && Options.EnableNewAirportIds == 1)
            scpy(s.Icao, sizeof s.Icao, newIcao);
        if (std::strcmp(s.Icao, icao) != 0 && std::strcmp(s.ListedIcao, icao) != 0) continue;
        if (!UsablePosition(s.ListedIcao, s.Lat, s.Lon)) continue;
        r.Int(s.Status);
        r.Column(s.Country, sizeof s.Country, CountryRead);
        r.Column(s.Scenery, sizeof s.Scenery, SceneryRead);
        s.Valid = 1;
        matched = true;
        break;
    }
    std::fclose(fp);
    if (matched) return 1;
    s.Icao[0] = '\0';
    return -1;
}

int StoreSelectedAirport(int index, char* oldIcao) {
    const SelectedAirportRecord& s = SelectedAirport;
    if (index > AirportTable.Count || !ValidRow(index) || !s.Valid) return 0;
    AirportColumns& t = AirportTable;
    DropIndex();
    if (oldIcao) scpy(oldIcao, 8, t.Icao[index]);
    scpy(t.Icao[index], 8, s.Icao);
    scpy(t.Iata[index], 8, s.Iata);
    scpy(t.Name[index], 64, s.Name);
    scpy(t.Country[index], 64, s.Country);
    t.Rwy[index] = static_cast<uint16_t>(s.Rwy);
    t.Hard[index] = static_cast<uint16_t>(s.Hard);
    t.Military[index] = static_cast<uint16_t>(s.Military);
    t.Tower[index] = static_cast<uint16_t>(s.Tower);
    t.Ils[index] = static_cast<uint16_t>(s.Ils);
    t.Alt[index] = s.Alt;
    t.Surface[index] = static_cast<uint16_t>(s.Surface);
    t.Private[index] = static_cast<uint16_t>(s.Private);
    t.Helicopter[index] = static_cast<uint16_t>(s.Helicopter);
    t.Ground[index] = static_cast<uint16_t>(s.Ground);
    t.Ta[index] = static_cast<uint16_t>(s.Ta);
    t.Tl[index] = static_cast<uint16_t>(s.Tl);
    t.HardRwy[index] = static_cast<uint16_t>(s.HardRwy);
    t.Customs[index] = static_cast<uint16_t>(s.Customs);
    t.Status[index] = static_cast<uint16_t>(s.Status);
    t.Lat[index] = s.Lat;
    t.Lon[index] = s.Lon;
    scpy(t.ListedIcao[index], 8, s.ListedIcao);
    scpy(t.Scenery[index], 128, s.Scenery);
    scpy(t.Bgl[index], 128, s.Bgl);
    return 1;
}

int LoadSelectedAirport(int index) {
    if (index > AirportTable.Count || !ValidRow(index)) return 0;
    SelectedAirport.Valid = 0;
    CopyRowToSelected(index, true);
    SelectedAirport.Valid = 1;
    return 1;
}

void AirportRowsChanged() { DropIndex(); }

int FindIcao(const char* icao) {
    if (!LetterAndLength(icao)) return -1;
    int i = SearchRows(icao);
    if (i >= 0 || std::strlen(icao) >= 7) return i;
    char upper[8];
    scpy(upper, sizeof upper, icao);
    AddAirport(upper);
    return SearchRows(upper);
}

int FindIcaoLoad(const char* icao, int load) {
    if (!icao || std::strlen(icao) < 3) return -1;
    int i = SearchRows(icao);
    if (i >= 0 || load != 1 || std::strlen(icao) >= 7) return i;
    char upper[8];
    scpy(upper, sizeof upper, icao);
    AddAirport(upper);
    return SearchRows(upper);
}

int FindIcaoSigned(const char* icao) {
    if (!LetterAndLength(icao)) return NotFound;
    int i = SearchRows(icao);
    if (i >= 0) return i;
    if (std::strlen(icao) >= 7) return NotFound;
    char upper[8];
    scpy(upper, sizeof upper, icao);
    if (AddAirport(upper) != 1) return NotFound;
    // The second search uses the text as the caller gave it.
    i = SearchRows(icao);
    return i >= 0 ? -i : NotFound;
}

int FindNearestAirport(double latitude, double longitude, int unrestricted) {
    if (latitude == -1.0) {
        latitude = Monitor.AircraftLatitude;
        longitude = Monitor.AircraftLongitude;
    }
    double variation = GetMagDegrees();
    int best = -1, bestDistance = INT_MAX;
    char reasons[ReasonTextMax];
    for (int i = 0; i < AirportTable.Count; ++i) {
        int d = GetDistance(latitude, longitude, AirportTable.Lat[i], AirportTable.Lon[i], variation);
        if (unrestricted) {
            IAA(-1, i, -1, reasons, nullptr, 0);
            if (reasons[0] != '\0') continue;
        }
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

int GetNearestAirport() {
    int first = FindNearestAirport(-1.0, 0.0, 0);
    if (first == -1) {
        LoadAirports();
        first = FindNearestAirport(-1.0, 0.0, 0);
    }
    int second = FindNearestAirport(-1.0, 0.0, 1);
    if (first == -1 && second == -1) return -1;
    if (first == -1) return second;
    if (second == -1) return first;
    const double lat = Monitor.AircraftLatitude, lon = Monitor.AircraftLongitude;
    int d1 = GetDistance(lat, lon, AirportTable.Lat[first], AirportTable.Lon[first], 0.0);
    int d2 = GetDistance(lat, lon, AirportTable.Lat[second], AirportTable.Lon[second], 0.0);
    return d1 < d2 ? first : second;
}

int GetCurrentAirport(int unrestricted) {
    CurrentAirportState& c = CurrentAirport;
    c.Index = -1;
    int r = FindNearestAirport(-1.0, 0.0, unrestricted);
    if (r == -1) {
        LoadAirports();
        r = FindNearestAirport(-1.0, 0.0, unrestricted);
    }
    if (r >= 0) {
        scpy(c.Icao, sizeof c.Icao, AirportTable.Icao[r]);
        c.Index = r;
    }
    c.NearbyCount = 0;
    int within = 0;
    for (int i = 0; i < AirportTable.Count; ++i) {
        int d = GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[i], AirportTable.Lon[i],
                            0.0);
        if (d >= 6) continue;
        ++within;
        if (c.NearbyCount < NearbyMax) {
            NearbyAirport& n = c.Nearby[c.NearbyCount++];
            scpy(n.Icao, sizeof n.Icao, AirportTable.Icao[i]);
            scpy(n.Name, sizeof n.Name, AirportTable.Name[i]);
            n.Distance = d;
            n.ListCode = 0;
        }
    }
    if (c.AliasSet && std::strcmp(c.Icao, c.AliasSeen) == 0) scpy(c.Icao, sizeof c.Icao, c.AliasIcao);
    return within;
}

int AtAirport(const char* icao) {
    if (!Monitor.OnGround) return 0;
    if (AirportTable.Count == 0) LoadAirports();
    int r = FindNearestAirport(-1.0, 0.0, 0);
    if (r >= 0 && std::strcmp(CurrentAirport.Icao, icao) == 0) return 1;
    CurrentAirport.NearbyCount = 0;
    for (int i = 0; i < AirportTable.Count; ++i) {
        if (std::strcmp(AirportTable.Icao[i], icao) != 0) continue;
        if (GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[i], AirportTable.Lon[i],
                        0.0) < 6)
            return 1;
    }
    return 0;
}

int CheckAwayFromAirport(const char* icao) {
    int i = FindIcao(icao);
    if (i == -1) return 1;
    return GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[i], AirportTable.Lon[i],
                       0.0) > 5
               ? 1
               : 0;
}

int AirportClass(int index) {
    if (!ValidRow(index)) return 0;
    const AirportColumns& t = AirportTable;
    int rwy = t.Rwy[index];
    int c = rwy < 4000 ? 0 : rwy < 6000 ? 1 : rwy < 8000 ? 2 : rwy < 10000 ? 3 : rwy < 11000 ? 4 : 5;
    bool ils = t.Ils[index] != 0, tower = t.Tower[index] == 1, ground = t.Ground[index] == 1;
    if ((ils || tower || ground) && c < 2) c = 2;
    if (tower && ils && c < 3) c = 3;
    if (t.HardRwy[index] == 0) c = 0;
    if (t.Tower[index] == 0 && c > 2) c = 2;
    return c;
}

int AirportClassByIcao(const char* icao) { return AirportClass(FindIcao(icao)); }

void IsHighAirport(int index) {
    if (!ValidRow(index)) return;
    if (AirportTable.Alt[index] >= 550) {
        CurrentAirport.LowAltitude = 1000;
        CurrentAirport.CheckDistance = 9;
    }
}

int GetLowAltitude(int index) {
    CurrentAirport.LowAltitude = 0;
    IsHighAirport(index);
    int c = AirportClass(index);
    CurrentAirport.LowAltitude += c == 0 ? 500 : c <= 2 ? 900 : 1400;
    return CurrentAirport.LowAltitude;
}

int GetLowAltByIcao(const char* icao) { return GetLowAltitude(FindIcao(icao)); }

int AirportStatus(int index) {
    if (Options.RespectClosedAirfields == 0 || !ValidRow(index)) return 0;
    return AirportTable.Status[index];
}

int TowerAvailable(int index) {
    int tower = ValidRow(index) ? AirportTable.Tower[index] : 0;
    switch (Airline.NeedCt) {
    case 0: return 1;
    case 1: return Aircraft.EngineType == 1 ? tower : 1;
    case 2: return tower;
    default: return 0;
    }
}

int IlsAvailable(int index) {
    if (Aircraft.Rotorcraft || Aircraft.RotorYes || Aircraft.EngineType == 3) return 1;
    if (Aircraft.Engines == 3) return 1;
    if (Airline.NeedIls == 0) return 1;
    int threshold = Options.RequireGlideslopeForIls == 1 ? 2 : 0;
    return ValidRow(index) && AirportTable.Ils[index] > threshold ? 1 : 0;
}

int MilitaryAllowed(int index) {
    int military = ValidRow(index) ? AirportTable.Military[index] : 0;
    switch (Airline.Military) {
    case 0: return military != 1 ? 1 : 0;
    case 1: return 1;
    case 2: return military != 0 ? 1 : 0;
    default: return 0;
    }
}

int PrivateAllowed(int fromIndex, int toIndex) {
    if (Options.RespectPrivateAirfields == 0) return 1;
    if (ValidRow(fromIndex) && AirportTable.Private[fromIndex] != 0) return 1;
    if (!ValidRow(toIndex) || AirportTable.Private[toIndex] == 0) return 1;
    return 0;
}

int IlsFlag2(int index) { return ValidRow(index) && (AirportTable.Ils[index] & 2) ? 1 : 0; }

void SurfaceText(int surface, char* text) {
    static const char* const Names[5] = {"Ground", "Ground & Water", "Water", "Snow", "Ice"};
    if (surface >= 0 && surface <= 4) std::strcpy(text, Names[surface]);
}

int AirportUsable(int index, int asDestination, char* text, int scheduled) {
    if (!ValidRow(index)) return 0;
    const char* icao = AirportTable.Icao[index];
    const AircraftInputs& a = Aircraft;
    int required = asDestination ? (a.DefLandingLength > a.SimLandingLength ? a.DefLandingLength : a.SimLandingLength)
                                 : (a.DefTakeoffLength > a.SimTakeoffLength ? a.DefTakeoffLength : a.SimTakeoffLength);
    if (required == 0) required = a.SimTakeoffLength > a.SimLandingLength ? a.SimTakeoffLength : a.SimLandingLength;
    if (required == 0) required = (a.SizeClass + 1) * 1750;

    int surface = 0, length = 0;
    int r = RunwaySuitable(index, required, &surface, &length, scheduled);
    if (r == 0) {
        char name[32] = "";
        SurfaceText(surface, name);
        AppendF(text, "%s - Runway surface not appropriate: %s.\n", icao, name);
    } else if (r == 1 && asDestination && Options.EnforceDestRunwayLength) {
        AppendF(text, "%s - Runways appear too short: %d for this aircraft's requirements: %d.\n", icao, length,
                required);
    }
    int status = AirportStatus(index);
    if (status == 1) AppendF(text, "%s - Airport is abandoned.\n", icao);
    else if (status == 2) AppendF(text, "%s - Airport is temporarily closed.\n", icao);
    if (!NumericIcaoOk(index)) AppendF(text, "%s - Cannot use numeric airport.\n", icao);
    if (asDestination) {
        if (TowerAvailable(index) == 0) AppendF(text, "%s - No control tower available.\n", icao);
        if (IlsAvailable(index) == 0) AppendF(text, "%s - No ILS available.\n", icao);
    }
    if (MilitaryAllowed(index) == 0) {
        if (Airline.Military == 2) {
            if (asDestination) AppendF(text, "%s - Not a military airport.\n", icao);
        } else {
            AppendF(text, "%s - Cannot use military airport.\n", icao);
        }
    }
    return 0;
}

void IAA(int departure, int destination, int alternate, char* text, int* customsCode, int scheduled) {
    if (departure != -1 && (departure == destination || departure == alternate)) return;
    text[0] = '\0';
    if (alternate >= 0) {
        AirportUsable(alternate, 1, text, scheduled);
    } else if (departure >= 0 && destination >= 0) {
        AirportUsable(departure, 0, text, scheduled);
        AirportUsable(destination, 1, text, scheduled);
    }
    if (departure >= 0 && destination >= 0) {
        if (PrivateAllowed(departure, destination) == 0)
            AppendF(text, "%s - Cannot land at private airport.\n", AirportTable.Icao[destination]);
        int r = CustomsText(departure, destination, 1, text, 0, scheduled);
        if (r < 0 && customsCode) *customsCode = r;
    }
    if (departure >= 0 && alternate >= 0) {
        if (PrivateAllowed(departure, alternate) == 0)
            AppendF(text, "%s - Cannot divert to private airport.\n", AirportTable.Icao[alternate]);
        int r = CustomsText(departure, alternate, 1, text, 1, scheduled);
        if (r < 0 && customsCode) *customsCode = r;
    }
    if (CurrentFlight.GenerationHasRun && std::strlen(text) + 6 > 10) {
        char line[ReasonTextMax + 8];
        std::snprintf(line, sizeof line, "IAA()\n%s", text);
        LogMessage(line);
    }
}
