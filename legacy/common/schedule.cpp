// The airline's schedule file and the item catalogue of the older generation.
#include <cstdio>
#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "legacy/common/linereader.h"
#include "legacy/common/log.h"
#include "platform/win/files.h"

namespace legacy {

// Reads the airline's schedule text file into Schedule and the item file into Items, and writes
// the schedule back in the form its own reader takes. Both loaders share the one Reader: a line is
// fetched, its tokens are taken from left to right, and a token is converted before the next one
// replaces it. A FLIGHT line fills the slot at Schedule.Count and an EXPAND line completes the
// last counted flight, so the order of lines matters. WriteSchedule checks the texts of all
// flights before it begins the output file.
LegacyScheduleTable Schedule;
LegacyItemCatalogue Items;

namespace {

// Steps over the separator in front of the next token, then reads that token into Reader.Token.
// The token before it is gone afterwards, so it must have been copied or converted by then.
void Next(int mode = 1) {
    SkipSeparator();
    ReadToken(mode);
}

// The file and line being read, for the bad-line log lines.
struct {
    // Borrowed from LoadSchedule's local buffer, so BadLine belongs only inside a running load.
    const char* path = "";
    int line = 0;
} Where;

// Only logs; the caller itself has to leave the line.
void BadLine(const char* what) { LogF("%s line %d: %s skipped", Where.path, Where.line, what); }

// A FLIGHT line into the slot at the count; counted only when fields 2 to
// 6 are all there.
bool ReadFlightFields(ScheduledFlight& f) {
    // The flight number is taken without a test, while an empty token in any of the five fields
    // after it ends the read. A line holding only 12,AAA,BBB,100 stops at the departure time and
    // answers false.
    Next();
    f.Number = TokenNumber();
    f.Expanded = 0;
    Next();
    if (!Reader.Token[0]) return false;
    CopyToken(f.Departure, sizeof f.Departure);
    Next();
    if (!Reader.Token[0]) return false;
    CopyToken(f.Destination, sizeof f.Destination);
    Next();
    if (!Reader.Token[0]) return false;
    f.Value = TokenNumber();
    Next();
    if (!Reader.Token[0]) return false;
    f.DepartureTime = TokenNumber();
    Next();
    if (!Reader.Token[0]) return false;
    CopyToken(f.Code, sizeof f.Code);
    return true;
}

// Works in place in the first uncounted slot, so LoadSchedule must have checked that there is
// room. A refused line may leave that slot half filled, but the count stays and the next flight
// overwrites it.
void ReadFlight() {
    ScheduledFlight& f = Schedule.Flights[Schedule.Count];
    if (!ReadFlightFields(f)) {
        BadLine("flight without all of its fields");
        return;
    }
    if (f.Number > Schedule.HighestFlight) Schedule.HighestFlight = f.Number;
    // A reused slot keeps no text of the flight it held before.
    std::memset(f.Texts, 0, sizeof f.Texts);
    f.TextCount = 0;
    while (f.TextCount < ScheduleTextMax) {
        Next();
        if (!Reader.Token[0]) break;
        CopyToken(f.Texts[f.TextCount++], ScheduleTextSize);
    }
    // Raised last: from here on the slot counts as a flight and ReadExpand can find it.
    ++Schedule.Count;
}

// Looks at the next character without consuming it, so a missing value can be told from one that
// is there.
bool CommaNext() { return Reader.Pos < Reader.Length && Reader.Line[Reader.Pos] == ','; }

// Accepts the line only when its number equals that of the last counted flight. The expansion of a
// refused flight is therefore not attached to an earlier flight with another number.
void ReadExpand() {
    Next();
    if (Schedule.Count == 0 || TokenNumber() != Schedule.Flights[Schedule.Count - 1].Number) {
        BadLine("expansion not of the flight before it");
        return;
    }
    ScheduledFlight& f = Schedule.Flights[Schedule.Count - 1];
    f.Expanded = 1;
    f.Description[0] = '\0';
    f.Detail1 = 0;
    f.Detail2 = 0;
    Next();
    // A description too long for the field is left empty, not cut.
    if (std::strlen(Reader.Token) < ScheduleDescriptionSize) CopyToken(f.Description, sizeof f.Description);
    Next();
    f.Detail1 = TokenNumber();
    Next();
    // Only the low byte is kept: 300 becomes 44.
    f.Detail2 = static_cast<uint8_t>(TokenNumber() & 0xFF);
    // Three values for each text, zeroed before reading so that a short line leaves zeros. With
    // two texts and only 5,6 left on the line, the first text gets 5, 6 and 0 and the second gets
    // three zeros.
    for (int t = 0; t < f.TextCount && t < ScheduleTextMax; ++t) {
        f.TextValue1[t] = f.TextValue2[t] = 0;
        f.TextValue3[t] = 0;
        if (!CommaNext()) continue;
        Next();
        f.TextValue1[t] = TokenNumber();
        if (!CommaNext()) continue;
        Next();
        f.TextValue2[t] = TokenNumber();
        if (!CommaNext()) continue;
        Next();
        f.TextValue3[t] = static_cast<uint8_t>(TokenNumber() & 0xFF);
    }
}

// A weight or class range: "a-b" split at its first "-", "a" alone both.
void Range(int32_t* low, int32_t* high) {
    // Works on the current token: 100-250 gives 100 and 250, and 80 gives 80 for both ends.
    const char* dash = std::strchr(Reader.Token, '-');
    if (!dash) {
        *low = *high = TokenNumber();
        return;
    }
    char first[TokenBufferSize];
    std::snprintf(first, sizeof first, "%.*s", static_cast<int>(dash - Reader.Token), Reader.Token);
    *low = TextNumber(first);
    *high = TextNumber(dash + 1);
}

bool LineGoesOn() {
    if (Reader.Pos >= Reader.Length) return false;
    const char c = Reader.Line[Reader.Pos];
    return c != '\0' && c != '\r' && c != '\n';
}

// Expects the first token, the weight range, to have been read already by LoadItems. The fields up
// to Runway are read without a test; each later one is read only if the line goes on.
void ReadItem(CatalogueItem& it) {
    std::memset(&it, 0, sizeof it);
    // Set before reading, so that a line ending early keeps them; a 0 in the file also selects
    // them further down.
    it.Season = 15;
    it.Field11 = 7;
    Range(&it.WeightLow, &it.WeightHigh);
    Next(0);
    it.Chance = TokenNumber();
    Next(0);
    Range(&it.ClassLow, &it.ClassHigh);
    Next(0);
    it.Flags = TokenNumber();
    Next(0);
    CopyToken(it.Unit, sizeof it.Unit);
    Next(0);
    CopyToken(it.Plural, sizeof it.Plural);
    Next(0);
    CopyToken(it.Description, sizeof it.Description);
    Next(0);
    it.Runway = TokenNumber();
    if (!LineGoesOn()) return;
    Next(0);
    it.Specialization = TokenNumber();
    if (!LineGoesOn()) return;
    Next(0);
    it.Season = TokenNumber() != 0 ? TokenNumber() : 15;
    if (!LineGoesOn()) return;
    Next(0);
    it.Field11 = TokenNumber() != 0 ? TokenNumber() : 7;
    if (!LineGoesOn()) return;
    Next(1);
    CopyToken(it.Icao, sizeof it.Icao);
    if (!LineGoesOn()) return;
    Next(0);
    it.TieDistance = TokenNumber();
    if (!LineGoesOn()) return;
    Next(0);
    CopyToken(it.Text14, sizeof it.Text14);
    if (!LineGoesOn()) return;
    Next(0);
    CopyToken(it.Text15, sizeof it.Text15);
}

} // namespace

int LoadSchedule() {
    // Emptied before the file is opened, so a failed load leaves no flights counted.
    Schedule.Count = 0;
    char code[AirlineCodeSize];
    CurrentAirlineCode(code, sizeof code);
    char path[FolderSize + 64];
    std::snprintf(path, sizeof path, "%s%s_schedule.txt", Folders.Airlines, code);
    FILE* fp = PlainFileName(code) ? win::OpenFile(path, "r") : nullptr;
    if (!fp) {
        LogF("LoadSchedule not opened (%s)", path);
        return -1;
    }
    Where.path = path;
    Where.line = 0;
    bool full = false;
    while (ReadLine(fp)) {
        ++Where.line;
        if (!ReadKey()) continue;
        if (!std::strcmp(Reader.Token, "FLIGHT")) {
            // A full table takes no more flights; the expansion of its last
            // flight still belongs to it, those of the flights left out not.
            if (Schedule.Count >= ScheduleMax) {
                if (!full) BadLine("flights beyond 4096");
                full = true;
                continue;
            }
            ReadFlight();
        } else if (!std::strcmp(Reader.Token, "EXPAND")) {
            // Once a flight has been left out, later expansions are passed over silently, as their
            // flights are not in the table.
            if (!full) ReadExpand();
        }
    }
    std::fclose(fp);
    return 1;
}

int LoadItems() {
    char path[FolderSize + 64];
    std::snprintf(path, sizeof path, "%sItems.cfg", Folders.Config);
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    int count = 0;
    while (count < ItemMax && ReadLine(fp)) {
        // Blank lines and those starting with a semicolon use up no catalogue slot.
        if (Reader.Length == 0 || Reader.Line[0] == ';') continue;
        ReadToken(0);
        if (!Reader.Token[0]) continue;
        ReadItem(Items.Items[count++]);
    }
    std::fclose(fp);
    // Set only after reading; a file that cannot be opened leaves the former count and items in
    // place.
    Items.Count = count;
    return 1;
}

namespace {

// A text the reader would split or cut does not read back as written.
bool ScheduleTextFits(const char* text, int size) {
    // A length equal to the size is refused too, since the ending zero needs the last byte.
    if (static_cast<int>(std::strlen(text)) >= size) return false;
    for (const char* p = text; *p; ++p)
        if (std::strchr(",:=\t\r\n;", *p)) return false;
    return true;
}

} // namespace

int WriteSchedule() {
    char code[AirlineCodeSize];
    CurrentAirlineCode(code, sizeof code);
    char path[FolderSize + 64];
    std::snprintf(path, sizeof path, "%s%s_schedule.txt", Folders.Airlines, code);
    if (!PlainFileName(code)) {
        LogF("WriteSchedule: no airline file name (%s)", code);
        return -1;
    }
    const int count = Schedule.Count < 0 ? 0 : Schedule.Count > ScheduleMax ? ScheduleMax : Schedule.Count;
    for (int i = 0; i < count; ++i) {
        const ScheduledFlight& f = Schedule.Flights[i];
        // The whole schedule is checked before any output begins, and a single unfit text refuses
        // it all. An empty airport is refused because ReadFlightFields would drop that line.
        bool fits = f.Departure[0] && f.Destination[0] && ScheduleTextFits(f.Departure, ScheduleIcaoSize) &&
                    ScheduleTextFits(f.Destination, ScheduleIcaoSize) && ScheduleTextFits(f.Code, ScheduleTextSize) &&
                    ScheduleTextFits(f.Description, ScheduleDescriptionSize);
        for (int t = 0; t < f.TextCount && t < ScheduleTextMax && fits; ++t)
            fits = ScheduleTextFits(f.Texts[t], ScheduleTextSize);
        if (!fits) {
            LogF("WriteSchedule: flight %d has a text that would not read back; %s not written", f.Number, path);
            return -1;
        }
    }
    win::AtomicFile out;
    if (!win::BeginAtomic(path, &out)) {
        LogF("WriteSchedule: %s not created", path);
        return -1;
    }
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        const ScheduledFlight& f = Schedule.Flights[i];
        // The reader takes further texts up to the first empty one: a gap
        // closes, each text keeping its values.
        int kept[ScheduleTextMax];
        // With texts A, empty, C the list becomes 0 and 2. The EXPAND line below uses the same
        // list, so C's values stay in step with C.
        int n = 0;
        for (int t = 0; t < f.TextCount && t < ScheduleTextMax; ++t)
            if (f.Texts[t][0]) kept[n++] = t;
        // An empty code is written as 0, because the reader refuses a flight whose sixth field is
        // empty.
        ok = std::fprintf(out.fp, "FLIGHT=%d,%s,%s,%d,%d,%s", f.Number, f.Departure, f.Destination, f.Value,
                          f.DepartureTime, f.Code[0] ? f.Code : "0") >= 0;
        for (int k = 0; k < n && ok; ++k) ok = std::fprintf(out.fp, ",%s", f.Texts[kept[k]]) >= 0;
        ok = ok && std::fputc('\n', out.fp) != EOF;
        if (!ok || !f.Expanded) continue;
        ok = std::fprintf(out.fp, "EXPAND=%d,%s,%d,%d", f.Number, f.Description, f.Detail1, f.Detail2) >= 0;
        for (int k = 0; k < n && ok; ++k) {
            const int t = kept[k];
            ok = std::fprintf(out.fp, ",%d,%d,%d", f.TextValue1[t], f.TextValue2[t], f.TextValue3[t]) >= 0;
        }
        ok = ok && std::fputc('\n', out.fp) != EOF;
    }
    if (!ok) {
        win::AbortAtomic(&out);
        LogF("WriteSchedule: %s not written", path);
        return -1;
    }
    // Only a result of 1 counts as written; buffered output can still fail at this point.
    if (win::CommitAtomic(&out) != 1) {
        LogF("WriteSchedule: %s not written", path);
        return -1;
    }
    return 1;
}

// Computed afresh from the rows instead of taken from Schedule.HighestFlight; -1 when there are no
// flights.
int HighestFlightNumber() {
    int highest = -1;
    for (int i = 0; i < Schedule.Count && i < ScheduleMax; ++i)
        if (Schedule.Flights[i].Number > highest) highest = Schedule.Flights[i].Number;
    return highest;
}

} // namespace legacy
