/*
 * Keeps the extended log table in memory and moves it to and from disk as fixed-size records.
 * Loading fills ExtendedLog from the file, clearing and deleting change the table alone, and those
 * changes reach the disk when WriteLogExtended next replaces the file. Records are paired with the
 * logbook by index, so the logbook should be loaded first and deletions made in both tables. A
 * Count of -1 means that nothing is loaded, and it keeps the writer from replacing a file that
 * could not be read.
 */
#include "engine/persistence/extendedlog.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/usernotice.h"
#include "engine/persistence/logbook.h"
#include "engine/state/airline.h"
#include "engine/state/flightrecord.h"
#include "engine/state/profile.h"
#include "platform/win/files.h"
#include "platform/win/textfile.h"

namespace {

constexpr int PathMax = 2048;
// The four Marker bytes start here; a usable file has 00 00 FF FF at this place in its first
// record.
constexpr int MarkerOffset = 16;
// Mode 1 clears the computed figures, bytes 4 to 49: flight number and
// cargo stay, and so do the money figures from byte 50 on.
constexpr int ClearFrom = 4;
// One past the last byte cleared, so 50 - 4 = 46 bytes are zeroed.
constexpr int ClearTo = 50;

// One field of the record at its fixed offset; encode and decode walk the
// same list, so the two cannot disagree.
template <class F>
void EachField(ExtendedLogRecord& r, F&& f) {
    // The first argument is the byte position in the file, independent of how the compiler lays
    // out the struct. The number of bytes comes from the field's own type, so widening a field
    // means moving the offsets after it, or neighbours would overwrite each other.
    f(0, r.FlightNo);
    f(2, r.Cargo);
    f(4, r.Distance);
    f(6, r.Crew);
    f(8, r.First);
    f(10, r.Business);
    f(12, r.Premium);
    f(14, r.Economy);
    f(16, r.Marker);
    f(20, r.PayLevel);
    f(22, r.Pay);
    f(24, r.Score);
    f(26, r.LevelScore);
    f(28, r.AverageScore);
    f(30, r.Hours);
    f(34, r.TotalPay);
    f(38, r.DispatchFigure);
    f(40, r.Reputation);
    f(42, r.Revenue);
    f(46, r.CrewPay);
    f(50, r.FuelCost);
    f(54, r.OperatingCost);
    f(58, r.Profit);
}
// The unused tail is copied as raw bytes so that its content survives a load and a write. It has
// to fill the record exactly: 62 + 4 = 66.
constexpr int UnusedOffset = 62;
static_assert(UnusedOffset + sizeof(ExtendedLogRecord::Unused) == ExtendedLogRecordSize, "extended record size");

// Only the low 16 bits of the id go into the file name, so 65541 gives 5.
int PilotFileNumber() { return Pilots.CurrentId & 0xFFFF; }

void PathWithSuffix(char* out, int size, const char* ext) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "_%d%s", PilotFileNumber(), ext);
    DataFilePath(out, size, suffix);
}

// A file of the former name is taken only when it has the form of an
// extended log: whole records, the first carrying the marker. A logbook of
// an airline whose name ends in "_<pilot>" has neither (a binary logbook is
// 5 + 276 n bytes, never a multiple of 66; a text one has no marker).
bool FormerFileUsable(const char* path) {
    const int64_t size = win::FileSize(path);
    if (size < 0 || size % ExtendedLogRecordSize != 0) return false;
    // An empty file has no first record to check and is accepted; it loads as a table of 0
    // records.
    if (size == 0) return true;
    FILE* fp = win::OpenFile(path, "rb");
    if (!fp) return false;
    uint8_t first[ExtendedLogRecordSize];
    const bool whole = std::fread(first, 1, sizeof first, fp) == sizeof first;
    std::fclose(fp);
    return whole && first[MarkerOffset] == 0 && first[MarkerOffset + 1] == 0 && first[MarkerOffset + 2] == 0xFF &&
           first[MarkerOffset + 3] == 0xFF;
}

} // namespace

void EncodeExtendedRecord(const ExtendedLogRecord& record, uint8_t out[ExtendedLogRecordSize]) {
    // EachField takes a record it may modify, so the const input is copied first.
    ExtendedLogRecord r = record;
    EachField(r, [out](int offset, auto& v) {
        using U = std::make_unsigned_t<std::remove_reference_t<decltype(v)>>;
        // Shifting the unsigned form brings in no sign bits. The low byte goes first: 300 is
        // 0x012C and is stored as 2C 01.
        const U u = static_cast<U>(v);
        for (size_t k = 0; k < sizeof u; ++k) out[offset + k] = static_cast<uint8_t>(u >> (8 * k));
    });
    std::memcpy(out + UnusedOffset, r.Unused, sizeof r.Unused);
}

void DecodeExtendedRecord(const uint8_t in[ExtendedLogRecordSize], ExtendedLogRecord& r) {
    std::memset(&r, 0, sizeof r);
    EachField(r, [in](int offset, auto& v) {
        using T = std::remove_reference_t<decltype(v)>;
        using U = std::make_unsigned_t<T>;
        U u = 0;
        // The reverse of the encoder: 2C 01 becomes 0x2C | 0x01 << 8 = 300. The final cast to T
        // brings back the sign of a negative field.
        for (size_t k = 0; k < sizeof u; ++k) u = static_cast<U>(u | static_cast<U>(in[offset + k]) << (8 * k));
        v = static_cast<T>(u);
    });
    std::memcpy(r.Unused, in + UnusedOffset, sizeof r.Unused);
}

uint16_t SaturateExtendedField(int64_t value, const char* field, int32_t logno) {
    // The value arrives as 64 bits so that an excess is seen before it is narrowed: 70000 is kept
    // at 65535, where a plain cast would give 4464.
    if (value > 0xFFFF) {
        LogF("Extended Log flight %d: %s %lld kept at %d", logno, field, static_cast<long long>(value), 0xFFFF);
        return 0xFFFF;
    }
    if (value < 0) {
        LogF("Extended Log flight %d: %s %lld kept at 0", logno, field, static_cast<long long>(value));
        return 0;
    }
    return static_cast<uint16_t>(value);
}

void ExtendedLogPath(char* out, int size) { PathWithSuffix(out, size, ".xlog"); }

void ExtendedLogOldPath(char* out, int size) { PathWithSuffix(out, size, ".log"); }

int LoadLogExtended() {
    char path[PathMax];
    ExtendedLogPath(path, sizeof path);
    // Set before the file is opened, so the early returns for a file that is missing or cut short
    // leave the table marked as not loaded.
    ExtendedLog.Count = -1;
    ExtendedLog.DirtyFrom = 0;
    FILE* fp = path[0] ? win::OpenFile(path, "rb") : nullptr;
    // The former name is tried only when the current file does not exist. A current file that
    // exists but fails to open must not be replaced by older data.
    if (!fp && path[0] && !win::FileExists(path)) {
        char former[PathMax];
        ExtendedLogOldPath(former, sizeof former);
        if (win::FileExists(former) && FormerFileUsable(former)) {
            LogF("Extended Log read from its former name (%s)", former);
            fp = win::OpenFile(former, "rb");
        }
    }
    if (!fp) {
        if (path[0] && !win::FileExists(path)) {
            // Not there yet: the first flight's record starts it.
            LogF("Load LogExtended: no file yet (%s), the first flight starts it", path);
            return -7;
        }
        LogF("ERROR: Load LogExtended not opened (%s)", path);
        return -7;
    }
    int n = 0;
    uint8_t bytes[ExtendedLogRecordSize];
    size_t got = 0;
    // The loop ends on the first read that is not a whole record. A got of 0 without a stream
    // error is the regular end; a remainder of 1 to 65 bytes means the last record is cut short.
    while ((got = std::fread(bytes, 1, sizeof bytes, fp)) == sizeof bytes) {
        // Tested after a whole further record has been read, so a file with exactly ExtendedLogMax
        // records loads normally.
        if (n == ExtendedLogMax) {
            std::fclose(fp);
            ExtendedLog.Count = n;
            LogF("ERROR: Bin Log Extended Version Total Flights exceed %d", ExtendedLogMax);
            return -10;
        }
        ExtendedLogRecord& r = ExtendedLog.Records[n];
        DecodeExtendedRecord(bytes, r);
        // Economy is worked out again from the logbook's passenger total: 180 with 8 first, 20
        // business and 24 premium gives 128. A negative remainder becomes 0 instead of wrapping to
        // a large unsigned number. Without a logbook record or passengers, the stored value
        // stands.
        if (n < Logbook.Count && Logbook.Records[n].PAX > 0) {
            const int economy = Logbook.Records[n].PAX - r.First - r.Business - r.Premium;
            r.Economy = static_cast<uint16_t>(economy > 0 ? economy : 0);
        }
        ++n;
    }
    const bool failed = std::ferror(fp) != 0;
    std::fclose(fp);
    if (got != 0 || failed) {
        // A record cut short: the file is kept as it is, never written over.
        win::FileRefusal why{};
        win::RefuseFile(path, failed ? "it cannot be read whole" : "it is cut short (a record is not whole)", &why);
        LogF("ERROR: Load LogExtended not read: %s (%s); it is left as it is", why.Reason, why.HostPath);
        return LogTruncated;
    }
    win::AcceptFile(path);
    ExtendedLog.Count = n;
    LogF("Binary Extended Log Read with %d Records", n);
    if (n > 0) ExtendedLog.DirtyFrom = n;
    return 0;
}

int WriteLogExtended() {
    if (!AirlineHasRoutes || ExtendedLog.Count < 0) {
        LogF("Write Extended Log Not Needed, EM: %d.  LEP %d.", AirlineHasRoutes, ExtendedLog.Count);
        return -1;
    }
    LogF("Write Extended Log Initiated, logrec: %d for %d.", ExtendedLogRecordSize, ExtendedLog.Count);
    char path[PathMax];
    ExtendedLogPath(path, sizeof path);
    win::AtomicFile file;
    if (!path[0] || !win::BeginAtomic(path, &file, "wb")) {
        LogF("ERROR: Write Extended Log Open Failed (%s)", path);
        return -2;
    }
    uint8_t bytes[ExtendedLogRecordSize];
    const int count = ExtendedLog.Count < ExtendedLogMax ? ExtendedLog.Count : ExtendedLogMax;
    for (int i = 0; i < count; ++i) {
        if (ExtendedLog.Records[i].FlightNo == 0) continue;
        EncodeExtendedRecord(ExtendedLog.Records[i], bytes);
        std::fwrite(bytes, 1, sizeof bytes, file.fp);
    }
    // The stream's error state persists once set, so one check after the loop covers the writes
    // before it.
    const int streamError = std::ferror(file.fp);
    LogF("Extended Log Written with %d records; ferror status %d", ExtendedLog.Count, streamError);
    // A write that did not go through whole leaves the old file in place.
    if (streamError) {
        win::AbortAtomic(&file);
        LogF("ERROR: Write Extended Log Failed (%s)", path);
        return -2;
    }
    // The commit can fail after error-free writes, so its result is checked separately and also
    // gives -2.
    const int closed = win::CommitAtomic(&file) ? 0 : EOF;
    LogF("%s_%d Extended Log File Closed: ferror status %d", Profile.CurrentAirline, PilotFileNumber(), closed);
    if (closed != 0) {
        LogF("ERROR: Write Extended Log Failed (%s)", path);
        return -2;
    }
    return 0;
}

int ClearExtendedLog(int start, int mode) {
    // A start equal to the count is refused, so an empty or unloaded table gives -1, while 0 is a
    // real result: everything was dropped.
    if (start < 0 || start >= ExtendedLog.Count) return -1;
    LogF("Clearing Extended Log of %d records beginning at record %d.%s", ExtendedLog.Count, start,
         mode != 0 ? " (Clearing calculations.)" : " (Wiping entire records.)");
    if (mode != 0) {
        // Each record goes through its file form because the range to clear is given in file
        // offsets. The count stays the same in this mode.
        for (int i = start; i < ExtendedLog.Count; ++i) {
            uint8_t bytes[ExtendedLogRecordSize];
            EncodeExtendedRecord(ExtendedLog.Records[i], bytes);
            std::memset(bytes + ClearFrom, 0, ClearTo - ClearFrom);
            DecodeExtendedRecord(bytes, ExtendedLog.Records[i]);
        }
    } else {
        // Every dropped record is zeroed, not only the first: a later
        // computation that raises the count must not find old figures there.
        std::memset(&ExtendedLog.Records[start], 0,
                    sizeof ExtendedLog.Records[0] * static_cast<size_t>(ExtendedLog.Count - start));
        ExtendedLog.Count = start;
    }
    ExtendedLog.DirtyFrom = start;
    return ExtendedLog.Count;
}

int DeleteExtendedRecord(int index) {
    if (ExtendedLog.Count == -1) return 0;
    if (index < 0 || index >= ExtendedLog.Count) {
        LogF("Request to delete Extended Log record %d of %d records cannot occur.", index, ExtendedLog.Count);
        return 0;
    }
    if (index < Logbook.Count) {
        // The log line takes the flight from the logbook at the same index, so this has to run
        // before DeleteLogRecord for that index; afterwards the slot would name the following
        // flight.
        const FlightRecord& r = Logbook.Records[index];
        LogF("Deleting Extended Log record %d.  Flight# %d from %s to %s - status = %d.", index, r.Logno, r.SRC, r.DST,
             r.Status);
    } else {
        LogF("Deleting Extended Log record %d.", index);
    }
    // With 5 records, deleting index 2 moves 2 down, while deleting index 4 moves none and just
    // lowers the count.
    const int later = ExtendedLog.Count - index - 1;
    if (later > 0)
        std::memmove(&ExtendedLog.Records[index], &ExtendedLog.Records[index + 1],
                     sizeof ExtendedLog.Records[0] * static_cast<size_t>(later));
    --ExtendedLog.Count;
    ExtendedLog.DirtyFrom = later > 0 ? ExtendedLog.Count : index;
    return 1;
}
