// The scenery BGL airport reader: one reader over bounded views of the
// file's bytes for both simulator forms. A record is never read beyond its
// own size, its subsection or the file; a record of size 0 ends the file's
// reading (it could never be stepped over), and repeated subsections are
// bounded by a budget of a few times the file's size.
#include "legacy/admin/bgl.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "legacy/admin/airportrebuild.h"
#include "legacy/common/config.h"
#include "legacy/common/log.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/saturate.h"

namespace legacy {

BglAirportState BglAirport;

void ResetBglAirport() { BglAirport = BglAirportState{}; }

namespace {

using Bytes = std::span<const uint8_t>;

constexpr uint16_t NameKind = 0x19;
constexpr uint16_t RunwayKind = 4;
constexpr uint16_t TowerKind = 0x66;
constexpr size_t RecordHeader = 6;        // 16-bit kind, 32-bit size
constexpr size_t ObjectHeader = 4;        // 16-bit kind, 16-bit size
constexpr size_t RunwayCounted = 52;
constexpr double FeetPerMetre = 3.28;

uint16_t U16(Bytes b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
uint32_t U32(Bytes b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
float F32(Bytes b, size_t at) {
    const uint32_t bits = U32(b, at);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The part [offset, offset + length) of the file, when it lies inside.
bool View(Bytes file, uint64_t offset, uint64_t length, Bytes* out) {
    if (offset > file.size() || length > file.size() - offset) return false;
    *out = file.subspan(static_cast<size_t>(offset), static_cast<size_t>(length));
    return true;
}

bool OnEarth(double lat, double lon) { return lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180; }

struct FileRead {
    Bytes file;
    BglForm form;
    const char* folder;
    const char* label;
    uint64_t budget;   // bytes of tables and records still to be read
    bool ended;        // a record of size 0: the file's reading ends
    int unknownAirports = 0;      // airport records of kinds this reader does not know
    unsigned firstUnknownKind = 0;
};

bool Spend(FileRead& r, uint64_t bytes) {
    if (bytes > r.budget) {
        LogF("BGL %s: reads its subsections over and over; the rest of the file is skipped", r.label);
        r.ended = true;
        return false;
    }
    r.budget -= bytes;
    return true;
}

void WriteCurrent(const FileRead& r) {
    BglAirportState& a = BglAirport;
    WriteAirportRecord(a.Icao, a.Longest, a.Hard, a.Tower, a.Ils, a.Lat, a.Lon, a.Name, 0, r.folder);
}

void AirportRecord(const FileRead& r, Bytes rec, size_t at) {
    BglAirportState& a = BglAirport;
    if (a.Name[0] && a.Icao[0] && a.Longest > 0) WriteCurrent(r);
    DecodeBglIcao(a.Icao, U32(rec, 40) >> 5);
    a.Lon = BglLongitude(U32(rec, 12));
    a.Lat = BglLatitude(U32(rec, 16));
    a.Longest = a.Hard = a.Tower = a.Ils = 0;
    a.Name[0] = '\0';
    if (!OnEarth(a.Lat, a.Lon)) {
        // Nothing nested in it may reach another airport's line.
        LogF("BGL %s: airport %s at %zu has no position on earth (%.6f, %.6f); skipped", r.label, a.Icao, at, a.Lat,
             a.Lon);
        a.Icao[0] = '\0';
    }
}

void NameRecord(const FileRead& r, Bytes rec, size_t at) {
    const size_t length = rec.size() - RecordHeader;
    if (length > BglNameSize - 1) {
        LogF("BGL %s: airport name of %zu characters at %zu skipped", r.label, length, at);
        return;
    }
    // The text has no terminator; a padding zero ends it.
    size_t n = 0;
    while (n < length && rec[RecordHeader + n] != 0) {
        BglAirport.Name[n] = static_cast<char>(rec[RecordHeader + n]);
        ++n;
    }
    BglAirport.Name[n] = '\0';
}

void RunwayRecord(const FileRead& r, Bytes rec, size_t at) {
    BglAirportState& a = BglAirport;
    const uint16_t surface = U16(rec, 6);
    if (U32(rec, 12) != 0) a.Ils = 1;
    if (surface == 2 && Profile.Seaplanes == 0) return;
    const int feet = BglRunwayFeet(F32(rec, 32));
    if (feet < 0) {
        LogF("BGL %s: runway at %zu has no length (%g m); skipped", r.label, at, static_cast<double>(F32(rec, 32)));
        return;
    }
    if (feet > a.Longest) {
        a.Longest = feet;
        a.Hard = surface == 0 || surface == 4 || surface == 19 || surface == 23 ? 1 : 0;
    }
}

void AirportSubsection(FileRead& r, Bytes recs) {
    BglAirportState& a = BglAirport;
    a.Longest = a.Hard = a.Tower = a.Ils = 0;
    a.Icao[0] = '\0';
    const bool fsx = r.form == BglForm::Fsx;
    const uint16_t airportKind = fsx ? 0x3C : 3;
    const size_t airportCounted = fsx ? 56 : 52;
    size_t pos = 0;
    // Where the records nested in the last airport end: a record from there
    // on stands for an airport of its own.
    size_t nestedEnd = 0;
    while (pos < recs.size()) {
        const size_t left = recs.size() - pos;
        if (left < RecordHeader) {
            LogF("BGL %s: short record at %zu (%zu bytes left in its subsection) skipped", r.label, pos, left);
            break;
        }
        const uint16_t kind = U16(recs, pos);
        const uint32_t size = U32(recs, pos + 2);
        if (size == 0) {
            LogF("BGL %s: record of size 0 (kind %u) at %zu ends the file's reading", r.label, kind, pos);
            r.ended = true;
            break;
        }
        if (!fsx && size > 65535 && kind != airportKind && kind != NameKind && kind != RunwayKind) break;
        if (size < RecordHeader || size > left) {
            LogF("BGL %s: record (kind %u, size %u) at %zu does not fit its subsection; the subsection ends", r.label,
                 kind, size, pos);
            break;
        }
        const Bytes rec = recs.subspan(pos, size);
        size_t step = size;
        if (kind == airportKind || kind == RunwayKind) {
            const size_t counted = kind == RunwayKind ? RunwayCounted : airportCounted;
            if (size < counted) {
                LogF("BGL %s: short record (kind %u, size %u) at %zu skipped", r.label, kind, size, pos);
            } else {
                if (kind == RunwayKind) {
                    RunwayRecord(r, rec, pos);
                } else {
                    AirportRecord(r, rec, pos);
                    nestedEnd = pos + size;
                }
                step = counted;   // the records nested in it come next
            }
        } else if (pos >= nestedEnd && kind != NameKind && kind != TowerKind) {
            // An airport of a later kind: passed over whole, and counted so
            // the pilot learns why it is missing.
            if (r.unknownAirports++ == 0) r.firstUnknownKind = kind;
        } else if (kind == NameKind) {
            NameRecord(r, rec, pos);
        } else if (fsx && kind == TowerKind) {
            a.Tower = 1;
        }
        pos += step;
    }
    if (a.Name[0] && a.Icao[0]) WriteCurrent(r);
}

void ObjectSubsection(FileRead& r, Bytes recs) {
    const bool fsx = r.form == BglForm::Fsx;
    // Where the fuel condition is read; a shorter record has no such value
    // and gives no fuel point.
    const size_t conditionAt = fsx ? 44 : 28;
    size_t pos = 0;
    while (pos < recs.size()) {
        const size_t left = recs.size() - pos;
        if (left < ObjectHeader) {
            LogF("BGL %s: short object record at %zu (%zu bytes left in its subsection) skipped", r.label, pos, left);
            break;
        }
        const uint16_t kind = U16(recs, pos);
        const uint16_t size = U16(recs, pos + 2);
        if (size == 0) {
            LogF("BGL %s: object record of size 0 (kind %u) at %zu ends the file's reading", r.label, kind, pos);
            r.ended = true;
            return;
        }
        if (size < ObjectHeader || size > left) {
            LogF("BGL %s: object record (kind %u, size %u) at %zu does not fit its subsection; the subsection ends",
                 r.label, kind, size, pos);
            return;
        }
        const Bytes rec = recs.subspan(pos, size);
        const bool fuelKind = fsx ? (kind == 7 && size >= 26) || (kind == 16 && size >= 42) : kind == 7 && size >= 26;
        if (fuelKind && size >= conditionAt + 2 && U16(rec, conditionAt) == 0) {
            const double lon = BglLongitude(U32(rec, 4));
            const double lat = BglLatitude(U32(rec, 8));
            if (OnEarth(lat, lon))
                AddFuelPoint(lat, lon);
            else
                LogF("BGL %s: fuel point at %zu has no position on earth; skipped", r.label, pos);
        }
        pos += size;
    }
}

void Subsections(FileRead& r, uint32_t kind, uint32_t count, uint32_t table, int section) {
    for (uint32_t j = 0; j < count && !r.ended; ++j) {
        Bytes entry;
        if (!View(r.file, uint64_t(table) + uint64_t(j) * BglSubsectionEntrySize, BglSubsectionEntrySize, &entry)) {
            LogF("BGL %s: section %d's subsection table runs past the file; the section ends", r.label, section);
            return;
        }
        if (!Spend(r, BglSubsectionEntrySize)) return;
        const uint32_t offset = U32(entry, 8);
        const uint32_t size = U32(entry, 12);
        Bytes recs;
        if (!View(r.file, offset, size, &recs)) {
            LogF("BGL %s: subsection %u of section %d (at %u, %u bytes) runs past the file; skipped", r.label, j,
                 section, offset, size);
            continue;
        }
        if (!Spend(r, size)) return;
        if (kind == BglAirportSection)
            AirportSubsection(r, recs);
        else
            ObjectSubsection(r, recs);
    }
}

void CountUnknownAirports(const FileRead& r) {
    if (r.unknownAirports == 0) return;
    LogF("BGL %s: %d airport records of kinds this reader does not know (the first of kind 0x%X) skipped", r.label,
         r.unknownAirports, r.firstUnknownKind);
    ++Rebuild.UnknownKindFiles;
    Rebuild.UnknownKindAirports += r.unknownAirports;
}

// The file's bytes, read whole into one buffer kept for the next file.
std::vector<uint8_t> FileBuffer;

// The host folder of the folder read last: the files of one folder are
// opened below it without mapping the whole path again each time.
struct {
    std::string folder;
    std::string host;
    uint64_t generation = 0;
} LastFolder;

FILE* OpenBgl(const char* folder, const char* fileName, const char* path) {
    if (LastFolder.folder != folder || LastFolder.generation != win::PathSettingsGeneration()) {
        LastFolder.folder = folder;
        LastFolder.host = win::HostPath(folder);
        if (!LastFolder.host.empty() && LastFolder.host.back() != '/') LastFolder.host += '/';
        LastFolder.generation = win::PathSettingsGeneration();
    }
    if (!LastFolder.host.empty() && !std::strpbrk(fileName, "\\/"))
        if (FILE* fp = win::OpenHostFile(LastFolder.host + fileName, "rb")) return fp;
    // Another spelling on disk, or a name with folders in it.
    return win::OpenFile(path, "rb");
}

int ScanFile(const char* folder, const char* fileName, BglForm form) {
    const bool opened = !Rebuild.OutputsHeld;
    if (opened) OpenRebuildOutputs();
    char path[2 * RebuildPathSize];
    std::snprintf(path, sizeof path, "%s%s", folder, fileName);
    int result = BglNotOpened;
    if (FILE* fp = OpenBgl(folder, fileName, path)) {
        struct stat st {};
        const int64_t size = fstat(fileno(fp), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
        if (size < 0 || size > BglFileMax) {
            LogF("BGL %s: cannot be read whole (%lld bytes); skipped", path, static_cast<long long>(size));
        } else {
            // Straight into the buffer, past the stream's own.
            FileBuffer.resize(static_cast<size_t>(size));
            size_t got = 0;
            while (got < FileBuffer.size()) {
                const ssize_t n = ::read(fileno(fp), FileBuffer.data() + got, FileBuffer.size() - got);
                if (n <= 0) break;
                got += static_cast<size_t>(n);
            }
            if (got != FileBuffer.size())
                LogF("BGL %s: read %zu of %lld bytes; skipped", path, got, static_cast<long long>(size));
            else
                result = ReadBgl(Bytes(FileBuffer.data(), got), form, folder, path);
        }
        std::fclose(fp);
    }
    if (opened) CloseRebuildOutputs();
    return result;
}

} // namespace

int ReadBgl(std::span<const uint8_t> file, BglForm form, const char* folder, const char* label) {
    if (file.size() < BglHeaderSize || U16(file, 0) != BglHeaderValue) return BglBadHeader;
    FileRead r{file, form, folder ? folder : "", label ? label : "", uint64_t(file.size()) * 4 + 4096, false};
    const uint32_t sections = U32(file, 20);
    for (uint32_t i = 0; i < sections && !r.ended; ++i) {
        Bytes entry;
        if (!View(file, BglHeaderSize + uint64_t(i) * BglSectionEntrySize, BglSectionEntrySize, &entry)) {
            LogF("BGL %s: ends inside its section table (section %u of %u)", r.label, i + 1, sections);
            CountUnknownAirports(r);
            return form == BglForm::Fs2004 ? BglCutSectionTable : BglRead;
        }
        const uint32_t kind = U32(entry, 0);
        if (kind != BglAirportSection && kind != BglObjectSection) continue;
        Subsections(r, kind, U32(entry, 8), U32(entry, 12), static_cast<int>(i) + 1);
    }
    CountUnknownAirports(r);
    return BglRead;
}

int ScanBglxFile(const char* folder, const char* fileName) { return ScanFile(folder, fileName, BglForm::Fsx); }

int ScanBgl9File(const char* folder, const char* fileName) { return ScanFile(folder, fileName, BglForm::Fs2004); }

void DecodeBglIcao(char* out, uint32_t value) {
    // Built from the last character forwards; a 0 digit ends the text, so
    // what was made after it is dropped.
    char text[6];
    int start = 5;
    text[5] = '\0';
    for (int made = 0; value != 0 && made < 5; ++made) {
        const uint32_t digit = value % 38;
        value /= 38;
        if (digit == 0) {
            start = 5;
            continue;
        }
        text[--start] = digit == 1 ? ' ' : digit < 12 ? static_cast<char>('0' + digit - 2) : static_cast<char>('A' + digit - 12);
    }
    std::memcpy(out, text + start, 6 - start);
}

double BglLongitude(uint32_t x) { return x * 360.0 / (3.0 * 268435456.0) - 180.0; }

double BglLatitude(uint32_t y) { return 90.0 - y * 180.0 / 536870912.0; }

int BglRunwayFeet(float metres) {
    const double feet = static_cast<double>(metres) * FeetPerMetre;
    // 65535 ft is the most the airport table holds; longer is no runway.
    if (!std::isfinite(feet) || feet < 0 || feet > 65535) return -1;
    const int whole = SaturateInt(feet);
    const int rest = whole % 100;
    return whole - rest + (rest > 50 ? 100 : 0);
}

} // namespace legacy
