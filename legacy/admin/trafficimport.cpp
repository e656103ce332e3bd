// The older traffic import: the traffic tool's aircraft listing and flight
// plans, the fleet files, and the dialog that joins them.
#include "legacy/admin/trafficimport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#include "engine/admin/fields.h"
#include "engine/admin/mainwindow.h"
#include "engine/admin/pagefields.h"
#include "engine/admin/shell.h"
#include "engine/admin/trafficimport.h"
#include "engine/core/linereader.h"
#include "legacy/admin/hubgenerator.h"
#include "legacy/admin/pages.h"
#include "legacy/admin/schedulelist.h"
#include "legacy/common/linereader.h"
#include "legacy/common/log.h"
#include "legacy/common/simreads.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/window.h"

namespace legacy {

// Turns the text exports of a traffic tool into entries of the in-memory schedule table, driven by
// a dialog. The aircraft listing fills one list, the user moves entries from it into the fleet or
// loads a saved fleet, and the plans file is then matched against the fleet by identifier. Both
// lists, the chosen paths, the hour adjustment and the import's counters live in the one global
// TrafficTools, which the readers, the import and the dialog handlers share. The fleet has to be
// filled before the import runs, because plans of aircraft outside it are passed over. Choosing a
// path stores it and shows it in its box, and the box's change notification then loads the listing
// or enables Import.
TrafficImportState TrafficTools;

// Zeroes the state in place: the two lists alone take 2 x 4096 x 276 bytes, over 2 MB, so a
// temporary copy of it could overrun the stack.
void ResetTrafficTools() {
    // The memset below is valid only for plain data; a member such as std::string added to the
    // state stops the build here.
    static_assert(std::is_trivially_copyable_v<TrafficImportState>);
    std::memset(static_cast<void*>(&TrafficTools), 0, sizeof TrafficTools);
    // Row 0 is a real row, so "nothing selected" needs -1 and cannot come from the zero fill.
    TrafficTools.ListRow = TrafficTools.FleetRow = -1;
}

namespace {

// Copies at most N - 1 characters and ends the result with a NUL, so longer text is cut to fit the
// array; null gives an empty string. The size comes from the array type, so a plain pointer does
// not compile as the target.
template <size_t N>
void Copy(char (&out)[N], const char* text) {
    const size_t n = text ? strnlen(text, N - 1) : 0;
    if (n) std::memcpy(out, text, n);
    out[n] = '\0';
}

// One line of a listing or fleet file. A line longer than the reader takes
// (a long title) is cut there; its rest is no line of its own.
bool ReadListLine(FILE* fp) {
    if (!ReadLine(fp)) return false;
    // No newline at the end of the buffer means the line was cut, or that it is the file's last
    // one. The rest is read away up to the newline; otherwise the next call would take the tail of
    // a long title for a new line.
    if (Reader.Length > 0 && Reader.Line[Reader.Length - 1] != '\n')
        for (int c = std::fgetc(fp); c != EOF && c != '\n'; c = std::fgetc(fp)) {
        }
    return true;
}

// True for empty lines and for comments starting with ';'. It looks at the first character alone,
// so a line that starts with a blank is still parsed.
bool Skipped() {
    const char c = Reader.Line[0];
    return Reader.Length == 0 || c == ';' || c == '\n' || c == '\r';
}

// The next field of the line with the shared tokenizer, after the
// separator that ended the one before.
void NextToken(int mode) {
    // The tokenizer stops on the separator; without this step the next read would start on it
    // instead of on the field behind it.
    SkipSeparator();
    ReadToken(mode);
}

// Works in place: out is at or behind p, so no character is overwritten before it was read.
void DropQuotes(char* text) {
    char* out = text;
    for (const char* p = text; *p; ++p)
        if (*p != '"') *out++ = *p;
    *out = '\0';
}

void SetAircraft(TrafficAircraft& a, const char* id, int number, const char* title) {
    Copy(a.Id, id);
    a.Number = number;
    Copy(a.Title, title);
}

// Fields 2 and 3 of an aircraft or fleet line: false when one is empty.
bool NumberAndTitle(int* number, char* title) {
    NextToken(1);
    if (!Reader.Token[0]) return false;
    *number = TokenNumber();
    NextToken(0);
    if (!Reader.Token[0]) return false;
    CopyToken(title, TrafficTitleSize);
    return true;
}

// Moves the later entries down by one, which keeps their order; the dialog uses list box rows as
// indexes into these arrays. An index out of range changes nothing.
void RemoveAt(TrafficAircraft* list, int& count, int index) {
    if (index < 0 || index >= count) return;
    for (int i = index; i + 1 < count; ++i) list[i] = list[i + 1];
    --count;
}

// ---------------------------------------------------------------- plans

// One plans line into ::LongLine (at most 8191 characters; the rest of a
// longer line is dropped). False at the end of the file.
bool ReadPlanLine(FILE* fp) {
    int n = 0;
    bool any = false;
    for (int c; (c = std::fgetc(fp)) != EOF;) {
        // Set before the newline test, so a blank line counts as a line and only the end of the
        // file gives false. A last line without a newline is still returned.
        any = true;
        if (c == '\n') break;
        // A NUL would end the line's text early: dropped.
        if (c != '\0' && n < TrafficPlanLineMax) ::LongLine[n++] = static_cast<char>(c);
    }
    ::LongLine[n] = '\0';
    ::Reader.Position = 0;
    return any;
}

// The next plans field (64 characters at most) into out; false when empty.
bool PlanField(char (&out)[65], int upper, bool first = false) {
    // Steps over the separator that ended the field before, except for the line's first field,
    // which has none. The length test keeps Position from passing the terminating NUL, so reading
    // on at the end of the line stays inside the text.
    if (!first && ::Reader.Position < static_cast<int>(strnlen(::LongLine, LongLineSize))) ++::Reader.Position;
    GetField64(upper);
    Copy(out, ::Reader.Token);
    return out[0] != '\0';
}

// One flight of a plans line, held back until the whole line is read, because its departure
// airport is the destination of another leg.
struct Leg {
    int Day;             // 1..7; 0 for a daily plan
    int Time;            // hhmm after the adjustment
    int Number;
    char To[ScheduleIcaoSize];
};

// hh and mm of "hh:mm:ss" as the number hhmm, then the adjustment.
int AdjustedTime(const char* time, int adjustment) {
    char digits[5] = {};
    const int positions[4] = {0, 1, 3, 4};
    const int length = static_cast<int>(std::strlen(time));
    int n = 0;
    for (int p : positions)
        if (p < length) digits[n++] = time[p];
    int t = TextNumber(digits) + 100 * adjustment;
    if (t == 2400) t = 0;
    else if (t > 2400) t -= 2400;
    else if (t < 0) t += 2400;
    return t;
}

// A destination the schedule file carries back as written.
bool PlainIcao(const char* icao) {
    // Refusing codes that do not fit, terminator included, means the later copy into Leg::To
    // cannot cut one short.
    if (std::strlen(icao) >= static_cast<size_t>(ScheduleIcaoSize)) return false;
    // These characters would not survive the schedule file's own syntax, so a code with one of
    // them is refused here.
    for (const char* p = icao; *p; ++p)
        if (std::strchr(":;\r\"", *p)) return false;
    return true;
}

// Counts each refused leg but keeps just the first TrafficRefusedLinesKept line numbers. A line
// with several refused legs is entered several times.
void NoteRefused(int line, const char* why) {
    ++TrafficTools.RefusedLegs;
    if (TrafficTools.RefusedLineCount < TrafficRefusedLinesKept)
        TrafficTools.RefusedLines[TrafficTools.RefusedLineCount++] = line;
    LogF("TrafficTools import: line %d: %s; leg not imported", line, why);
}

bool HasDay(const char* days, char day) { return std::strchr(days, day) != nullptr; }

// One kept leg as a new entry or merged into the first entry of its
// flight number. True when the schedule changed.
bool Store(const Leg& leg, const char* from, bool weekly, int line) {
    // A daily plan is stored as the code "0", a weekly leg as its digit '1' to '7'.
    const char day[2] = {static_cast<char>(weekly ? '0' + leg.Day : '0'), '\0'};
    const int found = FindScheduleNumber(leg.Number);
    if (found < 0) {
        if (Schedule.Count >= ScheduleMax || Schedule.Count < 0) {
            ++TrafficTools.LeftOut;
            return false;
        }
        const int i = Schedule.Count;
        ScheduledFlight& f = Schedule.Flights[i];
        // Clears the fields not set below, the stop texts and their count among them, so nothing
        // from a former user of this slot shows through.
        std::memset(&f, 0, sizeof f);
        f.Number = leg.Number;
        Copy(f.Departure, from);
        Copy(f.Destination, leg.To);
        f.Value = 0;
        f.DepartureTime = leg.Time;
        Copy(f.Code, day);
        // Set for new entries only; a leg merged into an existing entry leaves its line number as
        // it was.
        TrafficTools.SourceLine[i] = line;
        if (leg.Number > Schedule.HighestFlight) Schedule.HighestFlight = leg.Number;
        ++Schedule.Count;
        return true;
    }
    ScheduledFlight& a = Schedule.Flights[found];
    // The flight already runs on this day, so the leg can only add a further stop. For a flight
    // from EGLL to EHAM, a second leg to EGLL is its departure and is ignored, while one to EDDF
    // goes into the first free text.
    if (std::strstr(a.Code, day)) {
        if (!std::strcmp(leg.To, a.Destination) || !std::strcmp(leg.To, a.Departure)) return false;
        for (int t = 0; t < ScheduleTextMax; ++t)
            if (!std::strcmp(leg.To, a.Texts[t])) return false;
        for (int t = 0; t < ScheduleTextMax; ++t)
            if (!a.Texts[t][0]) {
                Copy(a.Texts[t], leg.To);
                if (a.TextCount < t + 1) a.TextCount = t + 1;
                return true;
            }
        return false;   // a sixth stop is dropped
    }
    // A daily entry already covers a weekly leg's day. A daily leg does not get here, since its
    // "0" was found in the code above.
    if (!std::strcmp(a.Code, "0")) return false;
    size_t n = std::strlen(a.Code);
    bool changed = false;
    for (const char* p = day; *p; ++p)
        if (!HasDay(a.Code, *p) && n + 1 < sizeof a.Code) {
            a.Code[n++] = *p;
            a.Code[n] = '\0';
            changed = true;
        }
    // Sorting makes the code independent of the order the legs came in: "13" with day 2 added
    // becomes "132" and then "123". The comparison with "1234567" below relies on it.
    if (n > 1) std::qsort(a.Code, n, 1, CompareDayChars);
    // All seven days are the same as daily, so the code changes to "0", the form the tests above
    // recognise.
    if (!std::strcmp(a.Code, "1234567")) Copy(a.Code, "0");
    return changed;
}

} // namespace

int CompareDayChars(const void* a, const void* b) {
    // The difference of two characters fits an int, so the subtraction cannot overflow; '1' comes
    // before '2'.
    return *static_cast<const char*>(a) - *static_cast<const char*>(b);
}

void RemoveAircraftEntry(int index) { RemoveAt(TrafficTools.Aircraft, TrafficTools.AircraftCount, index); }
void RemoveFleetEntry(int index) { RemoveAt(TrafficTools.Fleet, TrafficTools.FleetCount, index); }

// Lines with an empty field, or a title made of quotes alone, are skipped without failing the
// file. A line whose first field lacks the identifier ends the reading with -1.
int ReadTrafficToolsAircraft() {
    TrafficTools.AircraftCount = 0;
    FILE* fp = win::OpenFile(TrafficTools.AircraftFile, "r");
    if (!fp) return -1;
    int result = 1, line = 0;
    bool full = false;
    while (ReadListLine(fp)) {
        ++line;
        if (Skipped()) continue;
        Reader.Pos = 0;
        ReadToken(0);
        // Compares the first three characters only, so the identifier may go on after "AC#".
        if (std::strncmp(Reader.Token, "AC#", 3) != 0) {
            LogF("TrafficTools aircraft file refused: line %d has no AC# identifier", line);
            result = -1;
            break;
        }
        char id[TrafficIdSize];
        CopyToken(id, TrafficIdSize);
        int number = 0;
        char title[TrafficTitleSize];
        if (!NumberAndTitle(&number, title)) continue;
        DropQuotes(title);
        if (!title[0]) continue;
        // A full list does not end the loop: later lines are still checked, so a bad identifier
        // further down still refuses the file. The full flag limits the log to one message.
        if (TrafficTools.AircraftCount >= TrafficAircraftMax) {
            if (!full) LogF("TrafficTools aircraft file: aircraft beyond %d left out", TrafficAircraftMax);
            full = true;
            continue;
        }
        SetAircraft(TrafficTools.Aircraft[TrafficTools.AircraftCount++], id, number, title);
    }
    std::fclose(fp);
    return result;
}

// Unlike the aircraft listing, no identifier form is demanded, so a file of another kind can give
// 1 with an empty fleet; LoadFleet therefore checks the count too. Reading stops once the fleet is
// full.
int ReadFleetFile() {
    TrafficTools.FleetCount = 0;
    FILE* fp = win::OpenFile(TrafficTools.FleetFile, "r");
    if (!fp) return -1;
    while (ReadListLine(fp)) {
        if (Skipped()) continue;
        Reader.Pos = 0;
        ReadToken(0);
        if (!Reader.Token[0]) continue;
        char id[TrafficIdSize];
        CopyToken(id, TrafficIdSize);
        int number = 0;
        char title[TrafficTitleSize];
        if (!NumberAndTitle(&number, title)) continue;
        if (TrafficTools.FleetCount >= TrafficAircraftMax) break;
        SetAircraft(TrafficTools.Fleet[TrafficTools.FleetCount++], id, number, title);
    }
    std::fclose(fp);
    return 1;
}

int WriteFleetFile() {
    // The writer gets the path, the count and a function that supplies the row for an index; the
    // function needs no capture because the fleet is global.
    return WriteFleetRows(TrafficTools.FleetFile, TrafficTools.FleetCount, [](int i) {
        const TrafficAircraft& a = TrafficTools.Fleet[i];
        return FleetRow{a.Id, a.Number, a.Title};
    });
}

// Adds to the schedule as it stands and does not empty it first, so legs can also merge into
// flights that were there before the import.
int ImportTrafficToolsPlans() {
    FILE* fp = win::OpenFile(TrafficTools.PlansFile, "r");
    if (!fp) return -1;
    std::memset(TrafficTools.SourceLine, 0, sizeof TrafficTools.SourceLine);
    TrafficTools.RefusedLegs = TrafficTools.RefusedLineCount = TrafficTools.LeftOut = TrafficTools.Changes = 0;
    // A leg takes six fields of at least one character, each with a separator, so 12 characters at
    // the least: 8191 / 12 + 1 = 683 places cover the longest line.
    Leg legs[TrafficPlanLineMax / 12 + 1];
    int line = 0;
    while (ReadPlanLine(fp)) {
        ++line;
        // The progress range was set to the file's line count, so the line number itself is the
        // position; it is updated on every sixth line.
        if (line % 6 == 0) SetProgress(line);
        if (!::LongLine[0] || ::LongLine[0] == ';' || ::LongLine[0] == '\r') continue;
        char id[65], field[65];
        PlanField(id, 0, true);
        if (!id[0]) continue;
        // The last fleet entry with the identifier: only whether one exists matters.
        bool inFleet = false;
        for (int i = TrafficTools.FleetCount - 1; i >= 0 && !inFleet; --i)
            inFleet = std::strcmp(TrafficTools.Fleet[i].Id, id) == 0;
        if (!inFleet) continue;
        bool present = true, weekly = false;
        // Fields 2 to 5 have to be there, but just the fourth is used: "WEEK" marks a weekly plan,
        // and other text leaves the plan daily.
        for (int k = 2; k <= 5 && present; ++k) {
            present = PlanField(field, 1);
            if (k == 4) weekly = std::strcmp(field, "WEEK") == 0;
        }
        if (!present) continue;

        int kept = 0;
        for (;;) {
            char departure[65], arrival[65], altitude[65], flag[65], number[65], to[65];
            // The fields are read left to right and the loop ends at the first empty one, so an
            // incomplete group at the end of the line is dropped.
            if (!PlanField(departure, 1) || !PlanField(arrival, 1) || !PlanField(altitude, 1) ||
                !PlanField(flag, 1) || !PlanField(number, 1) || !PlanField(to, 1))
                break;
            // The departure may carry its day in front, as in "3/14:05:00": the digit is the day
            // and the time starts at the third character. In a daily plan such a prefix is skipped
            // and not used.
            const bool dayGiven = departure[1] == '/';
            Leg leg{};
            if (!weekly) {
                leg.Day = 0;
            } else if (dayGiven) {
                const char d = departure[0];
                if (d < '0' || d > '6') {
                    // Counted as refused only when flagged "F", since a leg without that flag
                    // would not have been imported anyway.
                    if (!std::strcmp(flag, "F")) NoteRefused(line, "its day is no weekday digit (0 to 6)");
                    continue;
                }
                // The file counts days 0 to 6 and the schedule 1 to 7: 0 becomes 7, the others
                // keep their number.
                leg.Day = d == '0' ? 7 : d - '0';
            } else {
                // A weekly leg without a day gets a random one from 1 to 7, a result of 0 standing
                // for 7. The draw comes before the flag test, so legs dropped there use up a
                // random number as well.
                const int r = Random(7) % 7;
                leg.Day = r <= 0 ? 7 : r;
            }
            leg.Time = AdjustedTime(dayGiven ? departure + 2 : departure, TrafficTools.Adjustment);
            if (std::strcmp(flag, "F") != 0) continue;
            if (!PlainIcao(to)) {
                NoteRefused(line, "its destination is no airport code the schedule can hold");
                continue;
            }
            leg.Number = TextNumber(number);
            Copy(leg.To, to);
            if (kept < static_cast<int>(sizeof legs / sizeof legs[0])) legs[kept++] = leg;
        }
        // The kept legs fly a ring: the first departs from where the last ends.
        for (int k = 0; k < kept; ++k) {
            // Kept legs to EHAM, EDDF and EGLL become EGLL-EHAM, EHAM-EDDF and EDDF-EGLL. Legs
            // dropped above are not part of the ring, and a single kept leg departs from its own
            // destination.
            const char* from = k == 0 ? legs[kept - 1].To : legs[k - 1].To;
            if (Store(legs[k], from, weekly, line)) ++TrafficTools.Changes;
        }
    }
    std::fclose(fp);
    return 1;
}

// ---------------------------------------------------------------- dialog

namespace {

// The explicit NUL at the end and the literal's own one together form the double NUL that closes a
// Windows filter list.
constexpr const char* TextFilter = "Text file\0*.txt\0";

void Box(win::HWND dialog, const char* text, const char* caption) {
    win::MessageBox(dialog, text, caption, win::MB_OK);
}

// Rows are added in array order, because the move buttons and the search use a row number directly
// as an array index.
void FillList(win::HWND dialog, int id, const TrafficAircraft* list, int count) {
    win::SendDlgItemMessage(dialog, id, win::LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < count; ++i)
        win::SendDlgItemMessage(dialog, id, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(list[i].Title));
}

// Only the flight plans path enables Import; nothing disables it again.
void EnableImport(win::HWND dialog) {
    if (TrafficTools.PlansFile[0] && TrafficTools.FleetCount > 0) Enable(dialog, 1, true);
}

void ShowFleetButtons(win::HWND dialog) {
    Enable(dialog, 1126, TrafficTools.FleetCount > 0);
    Enable(dialog, 1123, TrafficTools.FleetCount > 0);
}

void LoadAircraftList(win::HWND dialog) {
    if (!TrafficTools.AircraftFile[0]) return;
    // A refused file can leave the aircraft read before the bad line; the list shows them, and the
    // message below appears as well.
    const int r = ReadTrafficToolsAircraft();
    FillList(dialog, 1000, TrafficTools.Aircraft, TrafficTools.AircraftCount);
    TrafficTools.ListRow = -1;
    Enable(dialog, 1125, true);
    if (r < 0 || TrafficTools.AircraftCount == 0)
        Box(dialog, "That file does not appear to be a valid TrafficTools Aircraft listing", "Input File Error");
}

// Gives -1 (LB_ERR) when no row is selected, which the callers test as a negative row.
int Selected(win::HWND dialog, int id) {
    return static_cast<int>(win::SendDlgItemMessage(dialog, id, win::LB_GETCURSEL, 0, 0));
}

void ToFleet(win::HWND dialog) {
    TrafficImportState& t = TrafficTools;
    const int row = Selected(dialog, 1000);
    if (row < 0 || row >= t.AircraftCount || t.FleetCount >= TrafficAircraftMax) return;
    // Copied before the removal, which moves the following entries over this place. Array and list
    // box are changed in the same call so that their rows go on matching.
    t.Fleet[t.FleetCount++] = t.Aircraft[row];
    RemoveAircraftEntry(row);
    win::SendDlgItemMessage(dialog, 1000, win::LB_DELETESTRING, static_cast<win::WPARAM>(row), 0);
    win::SendDlgItemMessage(dialog, 1124, win::LB_ADDSTRING, 0,
                            reinterpret_cast<win::LPARAM>(t.Fleet[t.FleetCount - 1].Title));
    ShowFleetButtons(dialog);
    if (t.AircraftCount == 0) Enable(dialog, 1125, false);
}

void ToAircraftList(win::HWND dialog) {
    TrafficImportState& t = TrafficTools;
    const int row = Selected(dialog, 1124);
    if (row < 0 || row >= t.FleetCount || t.AircraftCount >= TrafficAircraftMax) return;
    // The entry joins the end of the aircraft list and does not return to its former place.
    t.Aircraft[t.AircraftCount++] = t.Fleet[row];
    win::SendDlgItemMessage(dialog, 1000, win::LB_ADDSTRING, 0,
                            reinterpret_cast<win::LPARAM>(t.Aircraft[t.AircraftCount - 1].Title));
    RemoveFleetEntry(row);
    win::SendDlgItemMessage(dialog, 1124, win::LB_DELETESTRING, static_cast<win::WPARAM>(row), 0);
    Enable(dialog, 1125, true);
    ShowFleetButtons(dialog);
}

// Searches from the row after the selection to the end, without starting over at the top: with row
// 4 selected it begins at 5, with none at 0. The comparison is case-sensitive, and an empty search
// text matches the next row.
void Find(win::HWND dialog) {
    char text[200] = {};
    win::GetDlgItemText(dialog, 1010, text, sizeof text);
    const int selected = Selected(dialog, 1000);
    for (int i = selected >= 0 ? selected + 1 : 0; i < TrafficTools.AircraftCount; ++i)
        if (std::strstr(TrafficTools.Aircraft[i].Title, text)) {
            win::SendDlgItemMessage(dialog, 1000, win::LB_SETCURSEL, static_cast<win::WPARAM>(i), 0);
            return;
        }
    Box(dialog, "String not found", "Search");
}

void LoadFleet(win::HWND dialog) {
    char name[TrafficPathSize] = {};
    if (!ChooseOpenFile("Please browse and select a saved Fleet file", name, sizeof name, "*.txt", TextFilter)) return;
    // The path is taken from AdminShell.LastChosenFile, not from name, and has to be in FleetFile
    // before ReadFleetFile opens it.
    Copy(TrafficTools.FleetFile, AdminShell.LastChosenFile);
    const int r = ReadFleetFile();
    // The reading emptied the fleet first: the list and buttons show what
    // it holds now, also after a refusal.
    FillList(dialog, 1124, TrafficTools.Fleet, TrafficTools.FleetCount);
    ShowFleetButtons(dialog);
    if (r < 0 || TrafficTools.FleetCount == 0)
        Box(dialog, "That file does not appear to be a valid Fleet file", "Input File Error");
}

void SaveFleet(win::HWND dialog) {
    char name[TrafficPathSize] = {};
    if (!ChooseSaveFile("Please browse and select a saved Fleet file", name, sizeof name, "*.txt", TextFilter)) return;
    Copy(TrafficTools.FleetFile, AdminShell.SharedPath);
    if (WriteFleetFile() != 1) Box(dialog, "That file did not save properly", "Input File Error");
}

// The adjustment box: whole hours -23..23 ("+3" too; empty is 0).
bool ReadAdjustment(win::HWND dialog, int* hours) {
    char text[16] = {};
    win::GetDlgItemText(dialog, 1011, text, sizeof text);
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    // Text left after the number refuses the entry: "3h" and "abc" fail, "+3 " passes. An empty
    // box gives 0, since strtol converts nothing and end already stands on the NUL. A number too
    // large for long comes back as its limit and fails the range test.
    if (!end || *end != '\0' || v < -23 || v > 23) return false;
    *hours = static_cast<int>(v);
    return true;
}

void RunImport(win::HWND dialog) {
    int hours = 0;
    if (!ReadAdjustment(dialog, &hours)) {
        Box(dialog, "The Timezone Adjustment is not valid (+23 to -23)", "Input Error");
        return;
    }
    TrafficTools.Adjustment = hours;
    // Opened once just to report a missing file and count the lines for the progress window; the
    // import opens the file again itself.
    FILE* probe = win::OpenFile(TrafficTools.PlansFile, "r");
    if (!probe) {
        Box(dialog, "The Flight plans file was not found", "Input File Error");
        return;
    }
    const int lines = CountLineEnds(probe);
    std::fclose(probe);
    OpenProgress("Processing Flightplans", lines);
    SetProgress(0);
    const int r = ImportTrafficToolsPlans();
    // Closed before the result is looked at, so the progress window is gone on failure too.
    CloseProgress();
    if (r != 1) {
        Box(dialog, "The file was not imported properly", "Input File Error");
        return;
    }
    // Set after a completed import even when no entry was added or changed.
    ScheduleChanged = 1;
    if (TrafficTools.RefusedLegs > 0 || TrafficTools.LeftOut > 0) {
        std::string text;
        char part[160];
        if (TrafficTools.RefusedLegs > 0) {
            const std::string where =
                RefusedLineList(TrafficTools.RefusedLines, TrafficTools.RefusedLineCount, TrafficTools.RefusedLegs);
            std::snprintf(part, sizeof part, "%d leg(s) were not imported: a day that is not 0 to 6 or a destination "
                          "that is no airport code (line %s).", TrafficTools.RefusedLegs, where.c_str());
            text += part;
        }
        if (TrafficTools.LeftOut > 0) {
            std::snprintf(part, sizeof part, "%s%d flight(s) were left out: the schedule is full (%d flights).",
                          text.empty() ? "" : "\n", TrafficTools.LeftOut, ScheduleMax);
            text += part;
        }
        LogMessage(text.c_str());
        Box(dialog, text.c_str(), "Import TrafficTools Flightplans");
    }
    // Reached only after a completed import; the returns above leave the dialog open so the input
    // can be corrected.
    win::EndDialog(dialog, 1);
}

void Browse(win::HWND dialog, const char* title, char (&path)[TrafficPathSize], int box) {
    char name[TrafficPathSize] = {};
    if (!ChooseOpenFile(title, name, sizeof name, "*.txt", TextFilter)) return;
    // Stored before it is shown: the notification arrives while the text is being set, and its
    // handler reads the path from TrafficTools, not from the box.
    Copy(path, AdminShell.LastChosenFile);
    // Showing the path notifies the box, which reads or enables on it.
    win::SetDlgItemText(dialog, box, path);
}

} // namespace

win::INT_PTR ImportTrafficToolsProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    if (message == win::WM_INITDIALOG) {
        // The paths stay from one opening to the next; the lists are read anew.
        TrafficTools.AircraftCount = TrafficTools.FleetCount = 0;
        // Has to come before the paths are shown, because showing the aircraft path loads the
        // listing and enables button 1125 again.
        for (int id : {1, 1123, 1125, 1126}) Enable(dialog, id, false);
        Enable(dialog, 1122, true);
        win::SetDlgItemText(dialog, 1018, TrafficTools.AircraftFile);
        win::SetDlgItemText(dialog, 1019, TrafficTools.PlansFile);
        if (TrafficTools.FleetCount > 0) {
            FillList(dialog, 1124, TrafficTools.Fleet, TrafficTools.FleetCount);
            ShowFleetButtons(dialog);
        }
        return 1;
    }
    if (message != win::WM_COMMAND) return 0;
    const int id = win::LOWORD(wParam);
    const unsigned code = win::HIWORD(wParam);
    switch (id) {
    case 1018:
        // The box sends other notifications as well, such as gaining or losing the focus; without
        // this test the file would be read again on those.
        if (code == win::EN_CHANGE) LoadAircraftList(dialog);
        return 1;
    case 1019:
        // Import is enabled only if the fleet holds an entry at the moment the path changes.
        if (code == win::EN_CHANGE) EnableImport(dialog);
        return 1;
    case 1087:
        Browse(dialog, "Please browse and select the TrafficTools aircraft text file to import",
               TrafficTools.AircraftFile, 1018);
        return 1;
    case 1088:
        Browse(dialog, "Please browse and select the TrafficTools flightplans text file to import",
               TrafficTools.PlansFile, 1019);
        return 1;
    case 1125: ToFleet(dialog); return 1;
    case 1126: ToAircraftList(dialog); return 1;
    case 1127: Find(dialog); return 1;
    case 1122: LoadFleet(dialog); return 1;
    case 1123: SaveFleet(dialog); return 1;
    case 1: RunImport(dialog); return 1;
    case 2: win::EndDialog(dialog, 2); return 1;
    default: return 0;
    }
}

} // namespace legacy
