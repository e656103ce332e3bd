// The airline logbook: the record codec, the binary and text readers, the
// writer and the lookups over the table.
#include "legacy/common/logbook.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/common/geometry.h"
#include "legacy/common/linereader.h"
#include "legacy/common/log.h"
#include "legacy/common/planning.h"
#include "legacy/common/times.h"
#include "legacy/common/timetext.h"
#include "platform/win/files.h"
#include "platform/win/textfile.h"

namespace legacy {

// Keeps the table of flights in memory and moves it between disk and the current flight. LoadLog
// looks at the first byte of the logbook and hands it to the binary or the text reader; both fill
// Logbook.Records, settle the G values and deal with overdue open flights as each record arrives.
// CopyToRecord and RF carry one flight between CurrentFlight and the table, and the lookups scan
// the table from its start. Logbook.Loaded ties reading to writing: while it is 0, WriteLogBin
// refuses to work if a logbook already exists, so a load has to come first.
LogbookTable Logbook;
FlightRecord CurrentFlight;
LogbookRules LogRules;
CheckRideState CheckRide;
PilotTotalValues Totals;
char LogbookStatus[32];
// Asked before each write with its number, 0 for the header and 1 upward for the records. An
// answer of 0 makes WriteLogBin fail as a short write would; null leaves the writes unasked.
int (*LogbookWriteHook)(int write) = nullptr;

namespace {

// Every field with its file offset, in file order; the encoder and the
// decoder both walk this one list.
template <class R, class V>
constexpr void Fields(R& r, V&& v) {
    // The offsets are the file format. Resizing or inserting a field moves everything behind it
    // and stops the build at the size check below, but swapping two fields of equal size along
    // with their offsets passes that check and silently changes what existing files mean.
    v(0, r.Reserved);
    v(32, r.Logno);
    v(36, r.Seq);
    v(40, r.Status);
    v(41, r.Exported);
    v(42, r.EngineType);
    v(44, r.PilotNo);
    v(48, r.ACType);
    v(64, r.ACID);
    v(80, r.Type);
    v(82, r.EngineCount);
    v(84, r.SRC);
    v(89, r.DST);
    v(94, r.ALT);
    v(99, r.Pad99);
    v(100, r.Payload);
    v(104, r.PAX);
    v(106, r.NightMinutes);
    v(108, r.Special);
    v(109, r.Carried);
    v(110, r.TouchdownIAS);
    v(112, r.LoadTime);
    v(114, r.TouchdownPitch);
    v(116, r.ETE);
    v(118, r.Pad118);
    v(120, r.OutYear);
    v(122, r.OutYearLocal);
    v(124, r.OutDay);
    v(126, r.OutDayLocal);
    v(128, r.OutHour);
    v(130, r.OutHourLocal);
    v(132, r.LogOutMin);
    v(134, r.OutMinLocal);
    v(136, r.InYear);
    v(138, r.InYearLocal);
    v(140, r.InDay);
    v(142, r.InDayLocal);
    v(144, r.InHour);
    v(146, r.InHourLocal);
    v(148, r.Min);
    v(150, r.InMinLocal);
    v(152, r.Minutes);
    v(156, r.Code);
    v(159, r.SnapFlag);
    v(160, r.WeatherDivert);
    v(161, r.Pad161);
    v(162, r.GroundMinutes);
    v(164, r.SnapVis);
    v(168, r.SnapWind);
    v(172, r.AvgTAS);
    v(176, r.AvgGS);
    v(180, r.ETERev);
    v(184, r.SnapCeil);
    v(188, r.SnapDist);
    v(192, r.AltMins);
    v(196, r.MaxHead);
    v(200, r.Fault);
    v(204, r.LogDamage);
    v(208, r.MaxG);
    v(210, r.CabinResponse);
    v(212, r.MinG);
    v(214, r.CabinOutcome);
    v(216, r.LandSpeed);
    v(218, r.VaFlight);
    v(220, r.Violations);
    v(222, r.Arrival);
    v(224, r.Comment);
    v(226, r.Service);
    v(228, r.MaxTurb);
    v(230, r.FuelWeight);
    v(232, r.Check);
    v(234, r.MaxAlt);
    v(236, r.GateName);
    v(237, r.GateNumber);
    v(238, r.FaultAlt);
    v(240, r.FuelBurn);
    v(244, r.Legs);
    v(269, r.Pad269);
    v(270, r.OutWeight);
    v(274, r.OutFuel);
}

// Each field starts where the one before it ends and the last ends the
// record: the walk above lays out exactly 276 bytes, no gap, no overlap.
constexpr int LaidOutSize() {
    // Runs the walk at compile time with a moving end: Reserved covers 0 to 32, so Logno has to
    // start at 32, and its four bytes mean Seq has to start at 36. A mismatch yields -1, which
    // fails the assertion.
    FlightRecord r{};
    int end = 0;
    bool contiguous = true;
    Fields(r, [&](int off, const auto& field) {
        if (off != end) contiguous = false;
        end = off + static_cast<int>(sizeof field);
    });
    return contiguous ? end : -1;
}
static_assert(LaidOutSize() == FlightRecordSize, "the record is 276 contiguous bytes");
static_assert(sizeof(FlightRecord::Legs) == 25 && sizeof(FlightRecord::Reserved) == 32);

// Integers go out lowest byte first by shifting, so the file does not depend on the host's byte
// order: a Logno of 300 (0x012C) becomes 2C 01 00 00. Working on the unsigned form keeps the bit
// pattern of negative values. Other fields, such as the text arrays, are copied byte for byte.
struct Encoder {
    uint8_t* out;
    template <class T>
    void operator()(int off, const T& field) const {
        if constexpr (std::is_integral_v<T>) {
            using U = std::make_unsigned_t<T>;
            const U u = static_cast<U>(field);
            for (size_t i = 0; i < sizeof(T); ++i) out[off + i] = static_cast<uint8_t>(u >> (8 * i));
        } else {
            std::memcpy(out + off, &field, sizeof field);
        }
    }
};

// The mirror of Encoder. The value is put together unsigned and cast to the field's type last,
// which brings the sign back: FF FF in a signed two-byte field is first 65535, then -1.
struct Decoder {
    const uint8_t* in;
    template <class T>
    void operator()(int off, T& field) const {
        if constexpr (std::is_integral_v<T>) {
            using U = std::make_unsigned_t<T>;
            U u = 0;
            for (size_t i = 0; i < sizeof(T); ++i) u = static_cast<U>(u | static_cast<U>(in[off + i]) << (8 * i));
            field = static_cast<T>(u);
        } else {
            std::memcpy(&field, in + off, sizeof field);
        }
    }
};

// A text field of the file holds at most size-1 characters: a reader never
// hands on an unterminated one.
void EndTexts(FlightRecord& r) {
    r.ACType[sizeof r.ACType - 1] = '\0';
    r.ACID[sizeof r.ACID - 1] = '\0';
    r.SRC[RecordAirportSize - 1] = '\0';
    r.DST[RecordAirportSize - 1] = '\0';
    r.ALT[RecordAirportSize - 1] = '\0';
    r.Code[sizeof r.Code - 1] = '\0';
    for (auto& leg : r.Legs) leg[RecordAirportSize - 1] = '\0';
}

// Terminates the result whenever size is not 0 and cuts the text at size - 1 characters. Null text
// gives an empty string, which the callers use for a missing airline code.
void Copy(char* out, size_t size, const char* text) {
    if (size == 0) return;
    const size_t n = text ? strnlen(text, size - 1) : 0;
    if (n) std::memcpy(out, text, n);
    out[n] = '\0';
}

// Null counts as empty, so null equals "". The comparison is case-sensitive.
bool Same(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }

// Limits strict mode 2 to one cancelled flight per load: CancelOverdueFlight clears it at the
// first one, and ResetLogbook and both readers set it again.
int NoticeArmed = 1;

// The airline code the logbook files are named by: the airline file's code,
// else the profile's current airline. A code that would leave the folder
// (separators, dots, drive colons) names no file.
const char* AirlineCode() {
    // An empty code gives null just as a forbidden one does, so callers have to expect no path at
    // all. A code such as "A/B" or ".." is turned away here, before it becomes part of a file
    // name.
    const char* code = Airline.Code[0] ? Airline.Code : Profile.CurrentAirline;
    for (const char* p = code; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (!std::isalnum(c) && c != '_' && c != '-' && c != ' ') return nullptr;
    }
    return code[0] ? code : nullptr;
}

// The G values of a record joining the table: never below 1 g, and an
// unset minimum as the gauge starts it. Both forms take them so, so a text
// logbook written out and read again gives the same table.
void SettleG(FlightRecord& r) {
    if (r.MaxG < 10000) r.MaxG = 10000;
    if (r.MinG == 0) r.MinG = 9999;
}

// There are two buffers because WriteLogBin still holds the logbook path when it asks for the
// backup path. Each successful LogbookPath call rewrites PathBuffer, so a pointer kept from an
// earlier call shows the newer path.
char PathBuffer[FolderSize * 2];
char BackupBuffer[FolderSize * 2];

void Status(const char* text) { Copy(LogbookStatus, sizeof LogbookStatus, text); }

} // namespace

void EncodeFlightRecord(const FlightRecord& r, uint8_t out[FlightRecordSize]) {
    Fields(r, Encoder{out});
}

void DecodeFlightRecord(const uint8_t in[FlightRecordSize], FlightRecord& r) {
    Fields(r, Decoder{in});
    EndTexts(r);
}

const char* LogbookPath() {
    const char* code = AirlineCode();
    if (!code) return nullptr;
    std::snprintf(PathBuffer, sizeof PathBuffer, "%s%s.log", Folders.Data, code);
    return PathBuffer;
}

const char* BackupPath() {
    const char* code = AirlineCode();
    if (!code) return nullptr;
    // The name carries the flight number but not the leg: flight 120 of airline ABC goes to
    // ABC_Flt_120.log, and the backup of a later leg takes the same name.
    std::snprintf(BackupBuffer, sizeof BackupBuffer, "%s%s_Flt_%d.log", Folders.Backup, code,
                  static_cast<int>(CurrentFlight.Logno));
    return BackupBuffer;
}

int LogbookLoaded() { return Logbook.Loaded; }

// With Loaded back at 0, WriteLogBin leaves an existing logbook alone until a load succeeds.
// LogRules and the write hook are not part of the reset.
void ResetLogbook() {
    Logbook.Count = 0;
    Logbook.Loaded = 0;
    Logbook.HeaderByte = 0;
    Logbook.HeaderWord = 0;
    std::memset(Logbook.Records, 0, sizeof Logbook.Records);
    CurrentFlight = FlightRecord{};
    CheckRide = CheckRideState{};
    Totals = PilotTotalValues{};
    LogbookStatus[0] = '\0';
    NoticeArmed = 1;
}

// ---------------------------------------------------------------- reading

namespace {

// A logbook that is there but not read whole is kept as it is: the refusal
// keeps every writer and backup off it, and the user is told.
void RefuseLogbook(const char* path, const char* reason) {
    win::FileRefusal why{};
    win::RefuseFile(path, reason, &why);
    Logbook.Loaded = 0;
    LogF("Logbook not read: %s (%s); it is left as it is", why.Reason, why.HostPath);
}

} // namespace

// Reads one byte to tell the form, closes the file and lets the chosen reader open it again from
// the start. A missing logbook only returns -1; one that exists but does not open, is empty or
// starts with an unknown byte is refused as well.
int LoadLog() {
    const char* path = LogbookPath();
    FILE* fp = path ? win::OpenFile(path, "rt") : nullptr;
    if (!fp) {
        Logbook.Loaded = 0;
        LogF("Log not opened (%s)", path ? path : Airline.Code);
        if (path && win::FileExists(path) == 1) RefuseLogbook(path, "it cannot be opened");
        return -1;
    }
    const int first = std::fgetc(fp);
    std::fclose(fp);
    // A text logbook saved with a byte-order mark is still the text form.
    const bool text = first == ';' || first == 0xEF || first == 0xFF || first == 0xFE;
    if (text || first == 'A') {
        const int result = text ? LoadLogTxt() : LoadLogBin();
        if (result == 0) win::AcceptFile(path);
        return result;
    }
    LogF("Invalid Log (no version found: %c)", first == EOF || first < ' ' ? '?' : static_cast<char>(first));
    RefuseLogbook(path, first == EOF ? "it is empty" : "it is no logbook (no version found)");
    return -1;
}

// During the read Logbook.Count is the index of the newest record, not a number of records: it
// starts at -1, goes up before each decode and becomes a true count by one last increment.
// CancelOverdueFlight depends on this, since it takes Count as the slot to look at and steps it
// back to drop that record.
int LoadLogBin() {
    NoticeArmed = 1;
    const char* path = LogbookPath();
    Logbook.Count = -1;
    FILE* fp = path ? win::OpenFile(path, "rb") : nullptr;
    if (!fp) {
        Logbook.Count = 0;
        LogF("LoadLogBin not opened (%s)", path ? path : "");
        return -7;
    }
    const int mark = std::fgetc(fp);
    if (mark != 'A') {
        std::fclose(fp);
        Logbook.Count = 0;
        LogF("LoadLogBin No Version Found (%s)", path);
        return -8;
    }
    const int version = std::fgetc(fp);
    // End of file is tested on the int, because after the int8_t cast below a version byte of 255
    // would be -1 too.
    if (version == EOF) {
        std::fclose(fp);
        Logbook.Count = 0;
        LogF("LoadLogBin Empty (%s)", path);
        return -9;
    }
    if (static_cast<int8_t>(version) != LogbookVersion) {
        std::fclose(fp);
        Logbook.Count = 0;
        LogF("Bin Log Version Mismatch Expected %d found %d", LogbookVersion, static_cast<int8_t>(version));
        return -6;
    }
    uint8_t header[3] = {};
    const size_t got = std::fread(header, 1, sizeof header, fp);
    // Both values are kept only so that WriteLogBin can put them back into the header. The word is
    // stored low byte first: 34 12 reads as 0x1234.
    Logbook.HeaderByte = got >= 1 ? header[0] : 0;
    Logbook.HeaderWord = got >= 3 ? static_cast<uint16_t>(header[1] | header[2] << 8) : 0;

    if (got != sizeof header) {
        std::fclose(fp);
        Logbook.Count = 0;
        RefuseLogbook(path, "it is cut short (its header is not whole)");
        return -9;
    }
    uint8_t bytes[FlightRecordSize];
    size_t part = 0;
    // Counting in single bytes lets part tell a clean end of file (0) from a record cut short (1
    // to 275).
    while ((part = std::fread(bytes, 1, sizeof bytes, fp)) == sizeof bytes) {
        // The last slot is LogbookMax - 1, so this triggers on the first record too many, before
        // it is decoded past the array. A dropped overdue flight gives its slot back and does not
        // count toward the limit. The return comes before Loaded is set.
        if (++Logbook.Count > LogbookMax - 1) {
            std::fclose(fp);
            Logbook.Count = LogbookMax;
            LogF("LoadLogBin more than %d records (%s); the first %d kept", LogbookMax, path, LogbookMax);
            return -10;
        }
        FlightRecord& r = Logbook.Records[Logbook.Count];
        DecodeFlightRecord(bytes, r);
        SettleG(r);
        CancelOverdueFlight();
    }
    const bool failed = std::ferror(fp) != 0;
    std::fclose(fp);
    if (part != 0 || failed) {
        // A record cut short (a crash mid-write, a copy stopped): the
        // records after it, and the file, are the pilot's.
        char reason[96];
        if (failed) std::snprintf(reason, sizeof reason, "it cannot be read whole");
        else std::snprintf(reason, sizeof reason, "it is cut short (%zu bytes of a %d-byte record)", part,
                           static_cast<int>(FlightRecordSize));
        Logbook.Count = 0;
        RefuseLogbook(path, reason);
        return -11;
    }
    LogF("Binary Log Read with %d Records", static_cast<int>(Logbook.Count));
    ++Logbook.Count;
    Logbook.Loaded = 1;
    return 0;
}

namespace {

// The text form's cells, one ReadToken each, the separator stepped over.
const char* NextCell() {
    // The result is the reader's shared token and the next cell overwrites it, so it has to be
    // converted or copied first.
    ReadToken(0);
    SkipSeparator();
    return Reader.Token;
}
template <class T>
void Number(T& field) {
    field = static_cast<T>(TextNumber(NextCell()));
}
template <size_t N>
void Text(char (&field)[N]) {
    Copy(field, N, NextCell());
}

// The calls follow the column order of the text form, which is not the offset order of the record:
// MaxHead comes after LogDamage here, and Service is the last column before the legs. Moving one
// call puts the columns around it into the wrong fields. Fields without a column, such as
// NightMinutes, OutWeight and OutFuel, keep the defaults LoadLogTxt gave them.
void FillFromRow(FlightRecord& r) {
    Number(r.Seq);
    Number(r.Status);
    Number(r.PilotNo);
    Text(r.ACType);
    Text(r.ACID);
    Number(r.Type);
    Text(r.SRC);
    Text(r.DST);
    Text(r.ALT);
    Number(r.Payload);
    Number(r.PAX);
    Number(r.Special);
    Number(r.LoadTime);
    Number(r.ETE);
    Number(r.OutYear);
    Number(r.OutDay);
    Number(r.OutHour);
    Number(r.LogOutMin);
    Number(r.InYear);
    Number(r.InDay);
    Number(r.InHour);
    Number(r.Min);
    Number(r.Minutes);
    Text(r.Code);
    Number(r.SnapFlag);
    Number(r.SnapVis);
    Number(r.SnapWind);
    Number(r.AvgTAS);
    Number(r.AvgGS);
    Number(r.ETERev);
    Number(r.SnapCeil);
    Number(r.SnapDist);
    Number(r.AltMins);
    Number(r.Fault);
    Number(r.LogDamage);
    Number(r.MaxHead);
    Number(r.MaxG);
    Number(r.MinG);
    Number(r.LandSpeed);
    Number(r.Violations);
    Number(r.Comment);
    Number(r.MaxTurb);
    Number(r.Check);
    Number(r.FaultAlt);
    Number(r.FuelBurn);
    Number(r.Arrival);
    Number(r.Service);
    for (auto& leg : r.Legs) {
        // A row may name fewer legs than the record holds; the remaining ones then stay at their
        // defaults.
        if (Reader.Pos >= Reader.Length || Reader.Line[Reader.Pos] == '\r' || Reader.Line[Reader.Pos] == '\n') break;
        Text(leg);
    }
}

} // namespace

// Checks the version line, then takes the rows whose first cell equals the airline code in upper
// case. Logbook.Count runs as the index of the newest record here too, for CancelOverdueFlight's
// sake.
int LoadLogTxt() {
    NoticeArmed = 1;
    char code[AirlineCodeSize] = {};
    const char* airline = AirlineCode();
    Copy(code, sizeof code, airline);
    for (char* p = code; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    const char* path = LogbookPath();
    Logbook.Count = -1;
    win::FileRefusal why{};
    FILE* fp = path ? win::OpenTextFile(path, &why, false) : nullptr;
    if (!fp) {
        Logbook.Count = 0;
        Logbook.Loaded = 0;
        LogF("LoadLogTxt not opened (%s)", path ? path : "");
        if (why.Refused) LogF("Logbook not read: %s (%s); it is left as it is", why.Reason, why.HostPath);
        return -1;
    }
    int result = 0;
    if (!ReadLine(fp, LineMax)) {
        Status("Text Log NV2");
        result = -2;
    } else if (Reader.Length == 0 || Reader.Line[0] == '\r' || Reader.Line[0] == '\n') {
        Status("Text Log NV3");
        result = -3;
    } else {
        // The version line may start with a semicolon, which is stepped over here; in the rows
        // below a leading semicolon marks a line to skip.
        Reader.Pos = Reader.Line[0] == ';' ? 1 : 0;
        ReadToken(1);
        if (Reader.Token[0] == '\0') {
            Status("Text Log No Ver");
            result = -4;
        } else if (std::strcmp(Reader.Token, "VERSION") != 0) {
            LogF("LoadLogTxt no version (%.*s)", static_cast<int>(std::strcspn(Reader.Line, "\r\n")), Reader.Line);
            result = -5;
        } else {
            SkipSeparator();
            ReadToken(0);
            if (TextNumber(Reader.Token) != LogbookVersion || Reader.Token[0] == '\0') {
                LogF("Text Log Version Mismatch Expected %d found %s", LogbookVersion, Reader.Token);
                result = -6;
            }
        }
    }
    if (result != 0) {
        std::fclose(fp);
        Logbook.Count = 0;
        RefuseLogbook(path, "its version line cannot be read");
        return result;
    }
    while (ReadLine(fp, LineMax)) {
        if (Reader.Length == 0 || Reader.Line[0] == ';' || Reader.Line[0] == '\r' || Reader.Line[0] == '\n') continue;
        Reader.Pos = 0;
        ReadToken(1);
        SkipSeparator();
        // Rows of another airline, and below them rows without a positive flight number, are
        // passed over before a slot is taken.
        if (Reader.Token[0] == '\0' || std::strcmp(Reader.Token, code) != 0) continue;
        const char* cell = NextCell();
        const int flight = TextNumber(cell);
        if (cell[0] == '\0' || flight <= 0) continue;
        if (Logbook.Count + 1 > LogbookMax - 1) {
            LogF("LoadLogTxt more than %d records (%s); the first %d kept", LogbookMax, path, LogbookMax);
            std::fclose(fp);
            Logbook.Count = LogbookMax;
            return -10;
        }
        FlightRecord& r = Logbook.Records[++Logbook.Count];
        // The slot can still hold a dropped flight or a record of an earlier load, and the row
        // does not set every field. The binary reader needs no such clearing because it decodes
        // all of them.
        r = FlightRecord{};
        r.Logno = flight;
        FillFromRow(r);
        EndTexts(r);
        SettleG(r);
        CancelOverdueFlight();
    }
    std::fclose(fp);
    ++Logbook.Count;
    Logbook.Loaded = 1;
    return 0;
}

// A missing logbook is written at once as a bare header, yet the caller still gets the load's
// negative result, so a new career does not return 0. An existing file that fails to load is never
// written here.
int OpenLogbook() {
    const char* path = LogbookPath();
    const bool there = path && win::FileExists(path) == 1;
    const int result = LoadLog();
    if (result == 0) return 0;
    if (!there) {
        // No logbook yet: the career starts with an empty one.
        // A written one is the table's own (Writelog marks it loaded).
        Logbook.Count = 0;
        Writelog(0);
        return result;
    }
    LogF("Logbook %s could not be read (%d); it is left as it is", path, result);
    char text[sizeof LogbookStatus];
    std::snprintf(text, sizeof text, "Logbook unreadable (%d)", result);
    Status(text);
    return result;
}

// ---------------------------------------------------------------- writing

int Writelog(int backup) { return WriteLogBin(backup); }

// Writes the binary form even if the table came from a text logbook, and to the same path, so the
// first save converts it. Returns 0, or -2 for a refusal or any failure to open, write or commit.
int WriteLogBin(int backup) {
    LogF("WriteLogBin(%d) Initiated, logrec recl: %d", backup, FlightRecordSize);
    const char* path = nullptr;
    // Neither the logbook nor a backup of it is written from a table that
    // did not read the file there whole.
    const char* logbook = LogbookPath();
    if (logbook && !Logbook.Loaded && win::FileExists(logbook) == 1) {
        LogF("WriteLogBin refused: %s was not read", logbook);
        Status("Log not written");
        return -2;
    }
    if (backup) {
        path = BackupPath();
        if (path && win::FolderExists(Folders.Backup) != 1) win::CreateDirectories(Folders.Backup);
    } else {
        path = logbook;
    }
    win::AtomicFile f;
    if (!path || !win::BeginAtomic(path, &f, "wb")) {
        LogF("WriteLogBin Open Failed (%s)", path ? path : "");
        Status("Log not written");
        return -2;
    }
    const uint8_t header[5] = {'A', static_cast<uint8_t>(LogbookVersion), Logbook.HeaderByte,
                               static_cast<uint8_t>(Logbook.HeaderWord & 0xFF),
                               static_cast<uint8_t>(Logbook.HeaderWord >> 8)};
    int writes = 0;
    bool failed = false;
    // Once a write fails the later ones are skipped, and the file is aborted below instead of
    // committed half full. The hook is asked before fwrite, so a write it turns down puts nothing
    // in the file.
    auto put = [&](const uint8_t* data, size_t size) {
        if (failed) return;
        if ((LogbookWriteHook && !LogbookWriteHook(writes)) || std::fwrite(data, 1, size, f.fp) != size) failed = true;
        ++writes;
    };
    put(header, sizeof header);
    LogF("Log Header Written: ferror status %d", std::ferror(f.fp));
    // The clamp keeps the loop inside the array, also for the -1 that Count holds while a reader
    // is at work.
    const int count = Logbook.Count < 0 ? 0 : (Logbook.Count > LogbookMax ? LogbookMax : Logbook.Count);
    uint8_t bytes[FlightRecordSize];
    for (int i = 0; i < count; ++i) {
        FlightRecord& r = Logbook.Records[i];
        // Records without a positive flight number stay out of the file, so after the next load
        // the records behind them sit in lower slots. An index into the table should not be kept
        // across a save and reload.
        if (r.Logno <= 0) continue;
        std::memset(r.Reserved, 0, sizeof r.Reserved);
        EncodeFlightRecord(r, bytes);
        put(bytes, sizeof bytes);
    }
    const int status = std::ferror(f.fp);
    LogF("Log Written with %d records; ferror status %d", count, status);
    if (failed || status != 0) {
        win::AbortAtomic(&f);
        LogF("WriteLogBin Write Failed (%s)", path);
        Status("Log not written");
        return -2;
    }
    if (!win::CommitAtomic(&f)) {
        LogF("WriteLogBin Write Failed (%s)", path);
        Status("Log not written");
        return -2;
    }
    LogF("Log File Closed: ferror status %d", 0);
    // The file now holds this table: the next event's write may replace it.
    if (!backup) Logbook.Loaded = 1;
    return 0;
}

// ---------------------------------------------------------------- the table

int CopyToRecord(int status) {
    // The same flight, leg and aircraft model overwrites its record, so saving a flight repeatedly
    // takes one slot. Anything else is appended: with Count 5 it goes to slot 5 and Count becomes
    // 6. This changes the table only; Writelog puts it on disk.
    int slot = LOFS(CurrentFlight.Logno, CurrentFlight.Seq);
    if (slot < 0) {
        if (Logbook.Count >= LogbookMax) {
            LogF("CopyToRecord: the logbook is full (%d records); flight %d leg %d not recorded", LogbookMax,
                 static_cast<int>(CurrentFlight.Logno), static_cast<int>(CurrentFlight.Seq));
            Status("Logbook full");
            return -1;
        }
        slot = Logbook.Count < 0 ? 0 : Logbook.Count;
        Logbook.Count = slot + 1;
    }
    FlightRecord& r = Logbook.Records[slot];
    r = CurrentFlight;
    EndTexts(r);
    // The status comes from the argument, whatever CurrentFlight holds, and an overwritten record
    // loses its exported mark.
    r.Status = static_cast<int8_t>(status);
    r.Exported = 0;
    return 0;
}

// Makes a record the current flight and fills the plan from it. CurrentFlight is a copy, so later
// changes reach the table only through CopyToRecord. An index outside the table returns -1 and
// leaves flight and plan untouched.
int RF(int index) {
    if (index < 0 || index >= Logbook.Count || index >= LogbookMax) return -1;
    const FlightRecord& r = Logbook.Records[index];
    CurrentFlight = r;
    EndTexts(CurrentFlight);
    Copy(Plan.Departure, sizeof Plan.Departure, CurrentFlight.SRC);
    Copy(Plan.Destination, sizeof Plan.Destination, CurrentFlight.DST);
    Copy(Plan.Alternate, sizeof Plan.Alternate, CurrentFlight.ALT);
    Plan.Passengers = r.PAX;
    Plan.Payload = r.Payload;
    Plan.Special = r.Special;
    Plan.Ete = r.ETE;
    // Stays 0 when either airport is not in the airport table.
    Plan.Distance = 0;
    const int from = FindIcao(CurrentFlight.SRC);
    const int to = FindIcao(CurrentFlight.DST);
    if (from >= 0 && to >= 0) {
        Plan.Distance = GetDistance(Airports.Lat[from], Airports.Lon[from], Airports.Lat[to], Airports.Lon[to], 0);
        Plan.Course = static_cast<int32_t>(Geometry.LastMagneticCourse);
    }
    if (r.ETE == 0) {
        // A fixed 5000 ft stands for the departure runway.
        Plan.DepartureTaxi = 5000 / 1000 + 2;
        // With an 8000 ft destination runway this is (5000 + 8000) / 1000 + 3 = 16; an unknown
        // destination adds nothing and gives 8.
        Plan.TotalTaxi = (5000 + (to >= 0 ? Airports.Runway[to] : 0)) / 1000 + 3;
        CalcBlockTime(Plan.Distance, Plan.TotalTaxi, Plan.CruiseAlt > 0 ? Plan.CruiseAlt : Performance.CruiseAlt);
    }
    return 0;
}

// Averages AvgTAS over the current pilot's finished flights in this model, leaving out records
// without a speed.
int LogbookCruiseSpeed(const char* model) {
    long long sum = 0;
    int flights = 0;
    for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.Status != 1 || r.PilotNo != Pilots.CurrentNumber || r.AvgTAS <= 0 || !Same(r.ACType, model)) continue;
        sum += r.AvgTAS;
        ++flights;
    }
    // At least five flights are needed, otherwise -1. The division drops the fraction: a sum of
    // 2256 over 5 flights gives 451.
    return flights > 4 ? static_cast<int>(sum / flights) : -1;
}

int FindOpenFlight() { return FindOpenFlightAt(CurrentAirport()); }

// Looks for the current pilot's open flight (status 0) from this airport in the loaded aircraft
// model. The scan runs to the end, so the latest of several matches wins; -1 means none, or no
// airport given.
int FindOpenFlightAt(const char* here) {
    int found = -1;
    if (!here || !here[0]) return -1;
    for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.Status != 0 || !Same(r.SRC, here) || !Same(r.ACType, Aircraft.Model) ||
            r.PilotNo != Pilots.CurrentNumber)
            continue;
        // A record without an aircraft ID fits any aircraft of the model; one with an ID needs
        // exactly that aircraft.
        if (r.ACID[0] && !Same(r.ACID, Aircraft.AtcId)) continue;
        found = i;
    }
    return found;
}

// Returns the last matching slot or -1. The model compared is that of the loaded aircraft, so the
// same flight and leg flown in another type is not found.
int LOFS(int flight, int leg) {
    int found = -1;
    for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.Logno == flight && r.Seq == leg && Same(r.ACType, Aircraft.Model)) found = i;
    }
    return found;
}

// Goes by the flight's last record in table order, not by its highest leg: legs 0 and 1 give 2,
// and an unknown flight gives 0.
int NextLeg(int flight) {
    int leg = 0;
    for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i)
        if (Logbook.Records[i].Logno == flight) leg = Logbook.Records[i].Seq + 1;
    return leg;
}

// Works only from inside a reader's loop, where Count is the index of the record just read; after
// a load it would look one slot past the last record. Without a clock, or when the clock reports
// failure, the flight stays open.
void CancelOverdueFlight() {
    const int slot = Logbook.Count;
    if (slot < 0 || slot >= LogbookMax || !LogRules.ZuluNow) return;
    FlightRecord& r = Logbook.Records[slot];
    if (r.PilotNo != Pilots.CurrentNumber || r.Status != 0) return;
    int year = 0, day = 0, hour = 0, minute = 0;
    if (LogRules.ZuluNow(&year, &day, &hour, &minute) < 0) return;
    const int minutes = SubtractStamps(year, day, hour, minute, r.OutYear, r.OutDay, r.OutHour, r.LogOutMin);
    // Whole hours are compared, so with DropHours at 24 a flight 1499 minutes old (24 hours) stays
    // and one of 1500 minutes (25 hours) is overdue.
    if (minutes <= 0 || minutes / 60 <= Airline.DropHours) return;
    const int hours = minutes / 60;
    if (Airline.StrictMode == 1) {
        LogF("Open flight %d dropped: %d hours old", static_cast<int>(r.Logno), hours);
        // Stepping back makes the reader's next record overwrite this slot, or leaves it outside
        // the final count.
        --Logbook.Count;
    } else if (Airline.StrictMode == 2 && NoticeArmed) {
        // The flight stays in the table as finished, with code CR, the present time as arrival and
        // no minutes. PilotTotals therefore counts it as a flight without flying time. Further
        // overdue flights in the same load stay open.
        NoticeArmed = 0;
        Copy(r.Code, sizeof r.Code, "CR");
        r.Status = 1;
        r.InYear = static_cast<int16_t>(year);
        r.InDay = static_cast<int16_t>(day);
        r.InHour = static_cast<int16_t>(hour);
        r.Min = static_cast<int16_t>(minute);
        r.Minutes = 0;
        char line1[64];
        char line2[64];
        std::snprintf(line1, sizeof line1, "Flight %d to %s CANCELLED", static_cast<int>(r.Logno), r.DST);
        std::snprintf(line2, sizeof line2, "(%d hours over the %d allowed", hours - Airline.DropHours,
                      static_cast<int>(Airline.DropHours));
        LogMessage(line1);
        if (LogRules.PostMessage) LogRules.PostMessage("NOTE", line1, line2, 0, 9999);
    }
}

// State 1 means no check ride stands in the way. Airlines without check rides, a waiver and, for
// Checkride 1 only, a sufficient rating settle it before the logbook is searched.
void CheckRideStatus() {
    if (Airline.Checkride == 0) {
        CheckRide.State = 1;
        return;
    }
    CheckRide = CheckRideState{};
    CheckRide.State = 0;
    if (LogRules.CheckWaived) {
        CheckRide.State = 1;
        return;
    }
    if (Airline.Checkride == 1 && LogRules.RatingAllows && LogRules.RatingAllows() == 1) {
        CheckRide.State = 1;
        return;
    }
    // One qualifying flight sets State to 1 and no later record takes it back, whereas Progress,
    // Items and Accident are overwritten as the scan goes on and so follow the later records.
    for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.Status != 1 || !Same(r.ACType, Aircraft.Model)) continue;
        // A finished flight between two different airports counts as passed; one that returns to
        // its departure needs all six check bits (63).
        if (!Same(r.SRC, r.DST) || r.Check == 63) {
            CheckRide.State = 1;
        } else {
            // The low three bits are the progress and the next three the items: a Check of 29 (16
            // + 8 + 5) gives Progress 5, with the first two items done and the third open.
            CheckRide.Progress = r.Check & 7;
            CheckRide.Items[0] = (r.Check & 8) != 0;
            CheckRide.Items[1] = (r.Check & 16) != 0;
            CheckRide.Items[2] = (r.Check & 32) != 0;
        }
        CheckRide.Accident = Same(r.Code, "XX") ? 1 : 0;
    }
}

// Rebuilds the totals from zero, so it can be called again after any change to the table. Open
// flights (status 0) and other pilots' flights are left out.
void PilotTotals() {
    Totals = PilotTotalValues{};
    for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.Status <= 0 || r.PilotNo != Pilots.CurrentNumber) continue;
        ++Totals.Flights;
        Totals.Minutes += r.Minutes;
        if (LogRules.ScoreFlight) Totals.Score += LogRules.ScoreFlight(i);
    }
    // Called after the totals are complete, with the index of the last record, which is -1 for an
    // empty table.
    if (LogRules.CareerLevel) LogRules.CareerLevel(Logbook.Count - 1);
}

} // namespace legacy
