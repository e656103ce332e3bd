#include "engine/persistence/logbook.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/usernotice.h"
#include "engine/persistence/logentries.h"
#include "engine/state/flightinit.h"
#include "engine/state/flightrecord.h"
#include "engine/state/folders.h"
#include "engine/state/profile.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/textfile.h"

namespace {

constexpr int PathMax = 2048;
constexpr int LognoMax = 999999;
constexpr int LogbookFaultBit = 8;
constexpr int HeaderSize = 5;
constexpr char BinaryMark = 'A';
constexpr const char* BackupFolderDefault = "Skyhollow\\Backup\\";

// One column of the export and of the text form: the export writes them in
// this order and the text reader reads them in the same order.
struct LogColumn {
    const char* name;
    int (*get)(const FlightRecord&);
    void (*set)(FlightRecord&, int);
    char* (*text)(FlightRecord&);
    int width;        // text copy size, terminator included
    int absolute;     // 1 written as its absolute value, 2 also read as one
};

#define INT_COLUMN(F, ABS)                                                                              \
    {#F, [](const FlightRecord& r) { return static_cast<int>(r.F); },                                  \
     [](FlightRecord& r, int v) { r.F = static_cast<decltype(r.F)>(v); }, nullptr, 0, ABS}
#define TEXT_COLUMN(F, W) {#F, nullptr, nullptr, [](FlightRecord& r) -> char* { return r.F; }, W, 0}

const LogColumn Columns[] = {
    INT_COLUMN(Logno, 0),       INT_COLUMN(Seq, 0),        INT_COLUMN(Status, 0),
    INT_COLUMN(PilotNo, 0),     TEXT_COLUMN(ACType, 16),       TEXT_COLUMN(ACID, 16),
    INT_COLUMN(Type, 0),        TEXT_COLUMN(SRC, 5),           TEXT_COLUMN(DST, 5),
    TEXT_COLUMN(ALT, 5),            INT_COLUMN(Payload, 0),    INT_COLUMN(PAX, 0),
    INT_COLUMN(Special, 0),     INT_COLUMN(LoadTime, 0),   INT_COLUMN(ETE, 0),
    INT_COLUMN(OutYear, 1),      INT_COLUMN(OutDay, 0),     INT_COLUMN(OutHour, 0),
    INT_COLUMN(LogOutMin, 0),   INT_COLUMN(InYear, 0),     INT_COLUMN(InDay, 0),
    INT_COLUMN(InHour, 0),      INT_COLUMN(Min, 0),        INT_COLUMN(Minutes, 0),
    TEXT_COLUMN(Code, 3),           INT_COLUMN(SnapFlag, 0),   INT_COLUMN(SnapVis, 0),
    INT_COLUMN(SnapWind, 0),    INT_COLUMN(AvgTAS, 0),     INT_COLUMN(AvgGS, 0),
    INT_COLUMN(ETERev, 0),      INT_COLUMN(SnapCeil, 0),   INT_COLUMN(SnapDist, 0),
    INT_COLUMN(AltMins, 0),     INT_COLUMN(Fault, 0),      INT_COLUMN(LogDamage, 0),
    INT_COLUMN(MaxHead, 0),     INT_COLUMN(MaxG, 0),       INT_COLUMN(MinG, 0),
    INT_COLUMN(LandSpeed, 0),   INT_COLUMN(Violations, 0), INT_COLUMN(Comment, 0),
    INT_COLUMN(MaxTurb, 0),     INT_COLUMN(Check, 0),      INT_COLUMN(FaultAlt, 0),
    INT_COLUMN(FuelBurn, 2),     INT_COLUMN(Arrival, 0),    INT_COLUMN(Service, 0),
};
constexpr int ColumnCount = sizeof Columns / sizeof Columns[0];
static_assert(ColumnCount == 48, "the export names 48 columns");

#undef INT_COLUMN
#undef TEXT_COLUMN

// A folder setting whose second character is ":" is a drive path of its
// own; any other is taken under the root.
void FolderUnderRoot(char* out, int size, const char* folder) {
    out[0] = '\0';
    if (!(folder[0] && folder[1] == ':')) BoundedCat(out, size, Folders.RootFolder);
    BoundedCat(out, size, folder);
}


// The airline's name becomes part of file names; one that could reach
// another folder names no file at all.
bool AirlineNameUsable(const char* name) {
    if (!name[0] || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    return std::strpbrk(name, "\\/:") == nullptr;
}

void RaiseLogbookFault() {
    if (!(Log.Status & LogbookFaultBit)) ++Log.FailureCount;
    Log.Status |= LogbookFaultBit;
}

void SetStatusText(const char* text) { scpy(Logbook.StatusText, sizeof Logbook.StatusText, text); }

// A reader that could not take the whole file in keeps it from being
// written over; a file that is not there holds nothing to lose.
void BlockWritesIfPresent(const char* path) {
    if (path[0] && win::FileExists(path)) Logbook.WriteBlocked = 1;
}

// Stores a record read into the next slot as the readers do: the count
// covers it while the drop-hours rule looks at it, and the rule may take it
// out again. The new count.
int StoreReadRecord(int n, const FlightRecord& r) {
    Logbook.Records[n] = r;
    Logbook.Count = n + 1;
    CheckDropHours();
    return Logbook.Count;
}

// The time repairs of a closed record; the number of corrections made.
int RepairClosedTimes(FlightRecord& r) {
    int corrections = 0;
    const int outYear = std::abs(r.OutYear);
    if (r.InYear < outYear) {
        r.InYear = static_cast<int16_t>(outYear);
        ++corrections;
    }
    if (r.InYear == outYear && r.InDay > r.OutDay + 1) {
        r.InDay = r.OutDay;
        ++corrections;
    }
    if (r.Minutes < 0) {
        int hours = r.InHour - r.OutHour;
        if (hours < 0) hours += 24;
        r.Minutes = hours * 60 + r.Min - r.LogOutMin;
        ++corrections;
    }
    return corrections;
}

// One column of a text-form line, upper-cased; the read position is left
// past its separator.
void ReadColumn() {
    ReadToken(RT_UPPER);
    if (Reader.Line[Reader.Position] == ',' || Reader.Line[Reader.Position] == ':' ||
        Reader.Line[Reader.Position] == '=')
        ++Reader.Position;
}

void FillFromColumns(FlightRecord& r) {
    for (const LogColumn& c : Columns) {
        ReadColumn();
        if (c.text) {
            scpy(c.text(r), c.width, Reader.Token);
        } else {
            const int v = std::atoi(Reader.Token);
            c.set(r, c.absolute == 2 ? std::abs(v) : v);
        }
    }
    for (int i = 0; i < NextLegCount; ++i) {
        ReadColumn();
        if (!Reader.Token[0]) break;
        scpy(r.NextLegs[i], IcaoWidth, Reader.Token);
    }
}

void AppendExportRow(std::string& out, FlightRecord& r) {
    char number[16];
    for (int i = 0; i < ColumnCount; ++i) {
        const LogColumn& c = Columns[i];
        if (i) out += ',';
        if (c.text) {
            out += c.text(r);
        } else {
            const int v = c.get(r);
            std::snprintf(number, sizeof number, "%d", c.absolute ? std::abs(v) : v);
            out += number;
        }
    }
    for (int i = 0; i < NextLegCount; ++i) {
        out += ',';
        out += r.NextLegs[i];
    }
    out += '\n';
}

} // namespace

void DataFolderPath(char* out, int size) { FolderUnderRoot(out, size, Folders.DataFolder); }

void DataFilePath(char* out, int size, const char* suffix) {
    out[0] = '\0';
    if (!AirlineNameUsable(Profile.CurrentAirline)) return;
    DataFolderPath(out, size);
    BoundedCat(out, size, Profile.CurrentAirline);
    BoundedCat(out, size, suffix);
}

void LogbookPath(char* out, int size) { DataFilePath(out, size, ".log"); }

void LogbookBackupPath(char* out, int size) { DataFilePath(out, size, ".log_backup"); }

void ExportPath(char* out, int size) { DataFilePath(out, size, ".csv"); }

void BackupFolderPath(char* out, int size) {
    FolderUnderRoot(out, size, Folders.BackupFolder[0] ? Folders.BackupFolder : BackupFolderDefault);
}

void FlightBackupPath(char* out, int size, int kind) {
    out[0] = '\0';
    if (!AirlineNameUsable(Profile.CurrentAirline)) return;
    char folder[PathMax];
    BackupFolderPath(folder, sizeof folder);
    const char* kindText = kind == 1 ? "END" : kind == 2 ? "START" : "";
    std::snprintf(out, size, "%s%s_Flt_%d_%s.log", folder, Profile.CurrentAirline, OpenFlight.Logno, kindText);
}

namespace {
int ReadLogbook();
}  // namespace

int LoadLog() {
    const int result = ReadLogbook();
    if (result == 0) {
        char path[PathMax];
        LogbookPath(path, sizeof path);
        win::AcceptFile(path);
    } else if (Logbook.WriteBlocked) {
        // The pilot's logbook is there and was not read whole: it is kept,
        // with its backup, and the pilot is told which file and why.
        char path[PathMax];
        LogbookPath(path, sizeof path);
        const char* reason = win::FileSize(path) == 0          ? "it is empty"
                             : result == LogTruncated          ? "it is cut short"
                             : result == LogTooManyRecords     ? "it holds more records than can be kept"
                             : result == -6                    ? "its version is another one"
                             : result == -7                    ? "it cannot be opened"
                                                               : "it is no logbook (no version found)";
        win::FileRefusal why{};
        if (!win::FileRefused(path)) win::RefuseFile(path, reason, &why);
        else std::snprintf(why.HostPath, sizeof why.HostPath, "%s", win::HostPath(path).c_str());
        LogF("ERROR: The logbook %s cannot be read whole: %s (%d); it is left as it is (%s)", path, reason, result,
             why.HostPath);
    }
    return result;
}

namespace {

int ReadLogbook() {
    char path[PathMax];
    LogbookPath(path, sizeof path);
    Logbook.WriteBlocked = 0;
    FILE* fp = path[0] ? win::OpenFile(path, "rb") : nullptr;
    if (!fp) {
        const int error = errno;
        Logbook.Loaded = 0;
        // A logbook removed since the last start is written anew by the next.
        FlightInit.LogbookExists = 0;
        // No logbook yet is the first flight's case, not a fault.
        if (path[0] && !win::FileExists(path))
            LogF("No logbook yet (%s): the first flight record starts it", path);
        else
            LogF("ERROR: Log not opened (%s): %s", path, std::strerror(error));
        BlockWritesIfPresent(path);
        return -1;
    }
    const int first = std::fgetc(fp);
    std::fclose(fp);
    // A text logbook saved with a byte-order mark is still the text form.
    const bool text = first == ';' || first == 0xEF || first == 0xFF || first == 0xFE;
    if (text || first == BinaryMark) {
        const int result = text ? LoadLogTxt() : LoadLogBin();
        if (result == 0 && Logbook.AmendOnLoad) AmendLoadedLogbook();
        return result;
    }
    LogF("ERROR: Invalid Log (no version found: %c)", first == EOF ? ' ' : first);
    // Whatever is there, an empty file too, is the pilot's: kept as it is.
    Logbook.WriteBlocked = 1;
    return -1;
}

}  // namespace

int LoadLogBin() {
    char path[PathMax];
    LogbookPath(path, sizeof path);
    Logbook.Count = -1;
    Logbook.WriteBlocked = 0;
    FILE* fp = path[0] ? win::OpenFile(path, "rb") : nullptr;
    if (!fp) {
        LogF("ERROR: LoadLogBin not opened (%s)", path);
        BlockWritesIfPresent(path);
        return -7;
    }
    Logbook.WriteBlocked = 1;  // until the whole file has been read
    if (std::fgetc(fp) != BinaryMark || std::feof(fp)) {
        std::fclose(fp);
        LogF("ERROR: LoadLogBin No Version Found (%s)", path);
        return -8;
    }
    const int version = std::fgetc(fp);
    if (version == EOF) {
        std::fclose(fp);
        LogF("ERROR: LoadLogBin Empty (%s)", path);
        return -9;
    }
    if (version != LogbookVersion) {
        std::fclose(fp);
        LogF("ERROR: Bin Log Version Mismatch Expected %d found %d", LogbookVersion, version);
        return -6;
    }
    uint8_t reserved[3];
    if (std::fread(reserved, 1, sizeof reserved, fp) != sizeof reserved) {
        std::fclose(fp);
        LogF("ERROR: LoadLogBin header cut short (%s)", path);
        return LogTruncated;
    }
    Logbook.HeaderByte = reserved[0];
    Logbook.HeaderWord = static_cast<uint16_t>(reserved[1] | (reserved[2] << 8));

    int n = 0;
    int corrections = 0;
    int recordNo = 0;
    uint8_t bytes[FlightRecordSize];
    for (;;) {
        const size_t got = std::fread(bytes, 1, sizeof bytes, fp);
        if (got == 0 && std::feof(fp)) break;
        if (got != sizeof bytes) {
            std::fclose(fp);
            Logbook.Count = n;
            LogF("ERROR: LoadLogBin record %d cut short at byte %ld (%s)", recordNo + 1,
                 static_cast<long>(HeaderSize + recordNo * FlightRecordSize + got), path);
            return LogTruncated;
        }
        ++recordNo;
        FlightRecord r;
        DecodeFlightRecord(bytes, r);
        if (r.Logno < 1 || r.Logno > LognoMax) continue;
        if (n == LogbookMax) {
            std::fclose(fp);
            Logbook.Count = n;
            LogF("ERROR: Bin Log Version Total Flights exceed %d", LogbookMax);
            return LogTooManyRecords;
        }
        if (r.MaxG < 10000) r.MaxG = 10000;
        if (r.MinG == 0) r.MinG = 9999;
        if (r.FormatFlag == 0) {
            r.FormatFlag = 1;
            if (r.Arrival == 0) r.Arrival = -1;
        }
        const int before = n;
        n = StoreReadRecord(n, r);
        if (n == before) continue;  // the drop-hours rule took it out
        FlightRecord& stored = Logbook.Records[n - 1];
        if (stored.Status == 1) corrections += RepairClosedTimes(stored);
    }
    std::fclose(fp);
    Logbook.Count = n;
    Logbook.WriteBlocked = 0;
    LogF("Binary Log Read with %d Records", n);
    if (corrections) LogF("!!! !!! !!! %d Time records to be corrected.", corrections);
    Logbook.Loaded = 1;
    return 0;
}

int LoadLogTxt() {
    char path[PathMax];
    LogbookPath(path, sizeof path);
    Logbook.Count = -1;
    Logbook.WriteBlocked = 0;
    win::FileRefusal why{};
    FILE* fp = path[0] ? win::OpenTextFile(path, &why, false) : nullptr;
    if (!fp) {
        LogF("ERROR: LoadLogTxt not opened (%s)", path);
        if (why.Refused) LogF("ERROR: %s: %s", why.HostPath, why.Reason);
        BlockWritesIfPresent(path);
        return -1;
    }
    Logbook.WriteBlocked = 1;  // until the whole file has been read
    const int got = ReadLine(fp, 256);
    int code = 0;
    if (!got || std::feof(fp)) {
        SetStatusText("Text Log NV2");
        code = -2;
    } else {
        StripCrLf(Reader.Line);
        Reader.Length = static_cast<int>(std::strlen(Reader.Line));
        Reader.Position = 1;
        if (Reader.Length == 0) {
            SetStatusText("Text Log NV3");
            code = -3;
        } else if (ReadToken(RT_UPPER) == 0) {
            SetStatusText("Text Log No Ver");
            code = -4;
        } else if (std::strcmp(Reader.Token, "VERSION") != 0) {
            LogF("ERROR: LoadLogTxt no version (%s)", Reader.Line);
            code = -5;
        } else {
            if (Reader.Line[Reader.Position]) ++Reader.Position;
            ReadToken(RT_UPPER);
            if (std::atoi(Reader.Token) != LogbookVersion) {
                LogF("ERROR: Text Log Version Mismatch Expected %d found %s", LogbookVersion, Reader.Token);
                code = -6;
            }
        }
    }
    if (code) {
        std::fclose(fp);
        return code;
    }

    char airline[sizeof Profile.CurrentAirline];
    scpy(airline, sizeof airline, Profile.CurrentAirline);
    MakeUpper(airline);
    int n = 0;
    while (ReadLine(fp, sizeof Reader.Line - 1)) {
        if (Reader.Length < 2 || Reader.Line[0] == ';') continue;
        ReadColumn();
        if (std::strcmp(Reader.Token, airline) != 0) continue;
        FlightRecord r;
        std::memset(&r, 0, sizeof r);
        const int lognoAt = Reader.Position;
        ReadToken(RT_UPPER);
        if (!Reader.Token[0] || std::atoi(Reader.Token) < 1) continue;
        Reader.Position = lognoAt;
        FillFromColumns(r);
        // The binary form holds log numbers up to 999999 only: a larger one
        // would be lost at the next write.
        if (r.Logno > LognoMax) {
            LogF("Text Log record %d skipped: log number above %d", r.Logno, LognoMax);
            continue;
        }
        if (n == LogbookMax) {
            std::fclose(fp);
            Logbook.Count = n;
            LogF("ERROR: Text Log Total Flights exceed %d", LogbookMax);
            return LogTooManyRecords;
        }
        n = StoreReadRecord(n, r);
    }
    std::fclose(fp);
    Logbook.Loaded = 1;
    Logbook.Count = n;
    Logbook.WriteBlocked = 0;
    return 0;
}

int Writelog(int kind) {
    const int r = Logbook.TextLogFlag == 1 ? WriteLogText() : WriteLogBin(kind);
    // What the flight's end tells the pilot: whether the logbook took the
    // record, and where its backup is.
    if (kind == 0) Logbook.LastWriteFailed = r != 0;
    if (kind == 1) {
        Logbook.RecordKeptAt[0] = '\0';
        if (r == 0 && Logbook.TextLogFlag != 1)
            FlightBackupPath(Logbook.RecordKeptAt, sizeof Logbook.RecordKeptAt, 1);
    }
    return r;
}

int WriteLogBin(int kind) {
    LogF("WriteLogBin(%d) Initiated, logrec recl: %d for %d.", kind, FlightRecordSize, Logbook.Count);
    char target[PathMax];
    char logbook[PathMax];
    LogbookPath(logbook, sizeof logbook);
    // The flight's own backups are other files: they keep the record when
    // the logbook itself may not be written.
    if (Logbook.WriteBlocked && kind == 0) {
        LogF("ERROR: WriteLogBin refused, the logbook was not read whole (%s)", logbook);
        RaiseLogbookFault();
        return -2;
    }

    bool copied = false;
    if (kind != 0) {
        char folder[PathMax];
        BackupFolderPath(folder, sizeof folder);
        std::string readme = std::string(folder) + "readme.txt";
        if (FILE* marker = win::OpenFile(readme.c_str(), "r")) {
            std::fclose(marker);
        } else {
            LogF("Creating backup folder: %s", folder);
            win::CreateDirectories(folder);
        }
        FlightBackupPath(target, sizeof target, kind);
    } else {
        scpy(target, sizeof target, logbook);
        char backup[PathMax];
        LogbookBackupPath(backup, sizeof backup);
        copied = target[0] && win::CopyFile(target, backup, 0) != 0;
    }

    win::AtomicFile file;
    if (!target[0] || !win::BeginAtomic(target, &file, "wb")) {
        LogF("ERROR: WriteLogBin Open Failed (%s)", target);
        if (copied) {
            char backup[PathMax];
            LogbookBackupPath(backup, sizeof backup);
            win::CopyFile(backup, logbook, 0);
        }
        RaiseLogbookFault();
        return -2;
    }

    const uint8_t header[HeaderSize] = {static_cast<uint8_t>(BinaryMark), static_cast<uint8_t>(LogbookVersion),
                                        Logbook.HeaderByte, static_cast<uint8_t>(Logbook.HeaderWord & 0xFF),
                                        static_cast<uint8_t>(Logbook.HeaderWord >> 8)};
    std::fwrite(header, 1, sizeof header, file.fp);
    LogF("%s Log Header Written: ferror status %d", Profile.CurrentAirline, std::ferror(file.fp));

    uint8_t bytes[FlightRecordSize];
    for (int i = 0; i < Logbook.Count; ++i) {
        FlightRecord& r = Logbook.Records[i];
        if (r.Logno < 1) continue;
        r.FormatFlag = 1;
        EncodeFlightRecord(r, bytes);
        std::fwrite(bytes, 1, sizeof bytes, file.fp);
    }
    const int streamError = std::ferror(file.fp);
    LogF("Log Written with %d records; ferror status %d", Logbook.Count, streamError);

    // A write that did not go through whole leaves the old file in place.
    if (streamError) {
        win::AbortAtomic(&file);
        LogF("ERROR: WriteLogBin Write Failed (%s)", target);
        RaiseLogbookFault();
        return -2;
    }
    const int closed = win::CommitAtomic(&file) ? 0 : EOF;
    LogF("%s Log File Closed(%d): ferror status %d", Profile.CurrentAirline, closed, streamError);
    if (closed != 0) {
        LogF("ERROR: WriteLogBin Write Failed (%s)", target);
        RaiseLogbookFault();
        return -2;
    }
    return 0;
}

int WriteLogText() {
    char path[PathMax];
    ExportPath(path, sizeof path);
    if (path[0]) win::DeleteFile(path);
    LogF("WriteLogText deleted: %s", path);

    std::string text;
    for (int i = 0; i < ColumnCount; ++i) {
        if (i) text += ',';
        text += Columns[i].name;
    }
    text += '\n';
    for (int i = 0; i < Logbook.Count; ++i)
        if (Logbook.Records[i].Logno >= 1) AppendExportRow(text, Logbook.Records[i]);

    if (!path[0] || !win::WriteFileAtomic(path, text)) {
        LogF("ERROR: Text Log Write Fail (%s)", path);
        return -2;
    }
    return 0;
}
