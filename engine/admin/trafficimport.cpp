/*
 * Imports flight plan text files into the shared Schedule, for the aircraft the pilot has put into
 * a fleet. TrafficImport holds the state between steps: the chosen files, the listing read from a
 * file, and the fleet built from it or loaded. The dialog procedure passes each command to a small
 * handler, and the import command leads through RunImport to ImportFlightplanLines and Store. A
 * plan line counts only if its aircraft code is in the fleet, so the fleet has to be filled first.
 * List box rows and table rows share one numbering, which the handlers keep equal by changing
 * both.
 */
#include "engine/admin/trafficimport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/admin/mainwindow.h"
#include "engine/admin/pagefields.h"
#include "engine/admin/schedules.h"
#include "engine/admin/shell.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/random.h"
#include "platform/win/window.h"

TrafficImportState TrafficImport;

// Only the counts go to zero; the old rows stay in memory until they are overwritten.
void ClearTrafficImportLists() {
    TrafficImport.ListingCount = 0;
    TrafficImport.FleetCount = 0;
}

// Unlike ClearTrafficImportLists this also forgets the chosen files and the selected rows.
void ResetTrafficImport() {
    static const TrafficImportState Blank{};
    TrafficImport = Blank;
}

namespace {

// Reads the file's lines one at a time: at most maxChars characters of each
// are kept (the rest of a longer line is dropped), a "\r" before the line
// end goes, and a last line without a line end is not read.
class Lines {
public:
    // The file stays the caller's: it must be open while lines are read, and the caller closes it.
    Lines(FILE* fp, int maxChars) : fp_(fp), max_(maxChars) {}
    bool Next(std::string& line) {
        line.clear();
        for (;;) {
            const int c = std::fgetc(fp_);
            if (c == EOF) return false;
            // Raised for each character and taken back unless it was a line end, so the net count
            // is one for each finished line.
            ++number_;
            if (c == '\n') break;
            --number_;
            // A NUL byte would end the texts made from the line: dropped.
            if (c != '\0' && static_cast<int>(line.size()) < max_) line.push_back(static_cast<char>(c));
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }
    // The number, from 1, of the line Next has just returned.
    int Number() const { return number_; }

private:
    FILE* fp_;
    int max_;
    int number_ = 0;
};

// The fields of a line split at any of delims, each cut to width characters.
std::vector<std::string> Split(const std::string& line, const char* delims, size_t width) {
    // Starts with one empty field, so out[0] exists even for an empty line. Neighbouring
    // delimiters give empty fields: "A,,B" becomes "A", "" and "B", which keeps later fields at
    // their positions.
    std::vector<std::string> out(1);
    for (char c : line) {
        // strchr also finds the terminating NUL of delims, so a NUL character must be ruled out
        // first.
        if (c != '\0' && std::strchr(delims, c)) {
            out.emplace_back();
            continue;
        }
        if (out.back().size() < width) out.back().push_back(c);
    }
    return out;
}

bool Skipped(const std::string& line) { return line.empty() || line[0] == ';'; }

void Drop(std::string& s, char c) {
    std::string kept;
    for (char x : s)
        if (x != c) kept.push_back(x);
    s.swap(kept);
}

void SetAircraft(ImportAircraft& a, const std::string& code, int number, const std::string& title) {
    scpy(a.Code, sizeof a.Code, code.c_str());
    a.Number = number;
    scpy(a.Title, sizeof a.Title, title.c_str());
}

// The comparison is exact, which is why the import leaves the code in a plan line's first field as
// written while it upper-cases the others.
bool InFleet(const char* code) {
    for (int i = 0; i < TrafficImport.FleetCount; ++i)
        if (std::strcmp(TrafficImport.Fleet[i].Code, code) == 0) return true;
    return false;
}

// ---------------------------------------------------------------- plans

struct Leg {
    int Time;            // hhmm after the adjustment
    int Day;             // 1..7, 0 every day
    int FlightNumber;
    char To[8];
};

int AdjustedTime(const std::string& departure, int at, int adjustment) {
    char digits[5] = {};
    // at is the first digit of the hour, and the character at + 2 is skipped as the separator. In
    // "3/14:30" with at 2 the digits are "1430"; an adjustment of -5 makes 930.
    const int positions[4] = {at, at + 1, at + 3, at + 4};
    int n = 0;
    for (int p : positions)
        if (p < static_cast<int>(departure.size())) digits[n++] = departure[static_cast<size_t>(p)];
    // One hour is 100 in hhmm form. The loops bring the result back into the day: 2330 with +2
    // gives 2530 and then 130, and 100 with -3 gives -200 and then 2200.
    int t = std::atoi(digits) + adjustment * 100;
    while (t >= 2400) t -= 2400;
    while (t < 0) t += 2400;
    return t;
}

void NoteRefusedDay(int line, char day) {
    // Counts each refused leg, while the list stops at its capacity. One line can be listed
    // several times, once for each of its legs.
    TrafficImport.RefusedDays++;
    if (TrafficImport.RefusedLineCount < static_cast<int>(sizeof TrafficImport.RefusedLines / sizeof(int)))
        TrafficImport.RefusedLines[TrafficImport.RefusedLineCount++] = line;
    LogF("Flight plan import: line %d: day '%c' is no weekday (0 to 6); leg not imported", line, day);
}

void AddStop(ScheduleEntry& e, const char* to) {
    // A stop that is already the destination, the origin or one of the five entries in Legs is not
    // added again. When all five are taken, a new stop is dropped without a message.
    if (!std::strcmp(e.To, to) || !std::strcmp(e.From, to)) return;
    for (int k = 0; k < 5; ++k)
        if (!std::strcmp(e.Legs[k], to)) return;
    for (int k = 0; k < 5; ++k)
        if (!e.Legs[k][0]) {
            scpy(e.Legs[k], sizeof e.Legs[k], to);
            if (e.LegCount < k + 1) e.LegCount = k + 1;
            return;
        }
}

// Adds a weekday digit to an entry's weekday text; the full week is "0".
void AddDay(ScheduleEntry& e, const char* day) {
    if (day[0] == '0') {
        scpy(e.Days, sizeof e.Days, "0");
        return;
    }
    // "13" with "2" becomes "132" and is sorted to "123"; "123456" with "7" becomes the full week
    // and is stored as "0".
    size_t n = std::strlen(e.Days);
    if (!std::strchr(e.Days, day[0]) && n < 7) {
        e.Days[n++] = day[0];
        e.Days[n] = '\0';
    }
    // Sorting is needed for the comparison with "1234567" below, as days can arrive in any order.
    if (n > 1) std::qsort(e.Days, n, 1, CompareFirstChar);
    if (!std::strcmp(e.Days, "1234567")) scpy(e.Days, sizeof e.Days, "0");
}

// One leg as a schedule entry, or its continuation of an earlier entry of
// the same flight number. True when the schedule changed.
bool Store(const Leg& leg, const char* from, bool weekly, std::unordered_map<int, int>& firstOf) {
    // A weekly leg of day 3 gives "3"; a plan that is not weekly gives "0", every day.
    char day[2] = {static_cast<char>(weekly ? '0' + leg.Day : '0'), '\0'};
    const auto found = firstOf.find(leg.FlightNumber);
    if (found == firstOf.end()) {
        // A full schedule refuses new flight numbers, but legs of flights it already holds can
        // still be added below.
        if (Schedule.Count >= ScheduleMax) return false;
        ScheduleEntry& e = Schedule.Entries[Schedule.Count];
        // Leaves Legs blank and LegCount at 0, the state AddStop starts from.
        std::memset(&e, 0, sizeof e);
        e.FlightNumber = leg.FlightNumber;
        scpy(e.From, sizeof e.From, from);
        scpy(e.To, sizeof e.To, leg.To);
        e.DepartureTime = leg.Time;
        scpy(e.Days, sizeof e.Days, day);
        e.MinSizeClass = 0;
        // Recorded with the index before Count is raised, so later legs of this flight find the
        // entry just made.
        firstOf.emplace(leg.FlightNumber, Schedule.Count);
        if (leg.FlightNumber > Schedule.HighestFlightNumber) Schedule.HighestFlightNumber = leg.FlightNumber;
        ++Schedule.Count;
        return true;
    }
    ScheduleEntry& e = Schedule.Entries[found->second];
    ScheduleEntry before = e;
    // A day the entry already has means the flight goes on, so the destination becomes a further
    // stop. A new day only extends the weekdays, and an entry that flies every day needs no
    // change.
    if (std::strstr(e.Days, day)) AddStop(e, leg.To);
    else if (std::strcmp(e.Days, "0") != 0) AddDay(e, day);
    return std::memcmp(&before, &e, sizeof e) != 0;
}

int ProgressPosition(int line, int lines) {
    if (lines <= 65535) return line;
    return static_cast<int>(static_cast<long long>(line) * 65535 / lines);
}

} // namespace

// Reads from the current position to the end, so a caller that still needs the file must rewind
// it. Lines numbers by the same "\n", which keeps the progress in step.
int CountLineEnds(FILE* fp) {
    int lines = 0;
    for (int c; (c = std::fgetc(fp)) != EOF;)
        if (c == '\n') ++lines;
    return lines;
}

std::string RefusedLineList(const int* lines, int kept, int refused) {
    std::string where;
    for (int i = 0; i < kept; ++i) {
        if (i) where += ", ";
        where += std::to_string(lines[i]);
    }
    if (refused > kept) where += ", ...";
    return where;
}

int CompareFirstChar(const void* a, const void* b) {
    // Compared as unsigned bytes; qsort uses this on the single digits of a weekday text.
    return *static_cast<const unsigned char*>(a) - *static_cast<const unsigned char*>(b);
}

int ReadImportAircraftFile() {
    TrafficImport.ListingCount = 0;
    FILE* fp = win::OpenFile(TrafficImport.ListingFile, "rb");
    if (!fp) return -1;
    Lines lines(fp, 255);
    std::string line;
    int result = 1;
    while (lines.Next(line)) {
        if (Skipped(line)) continue;
        std::vector<std::string> f = Split(line, ",:=", 255);
        const std::string& code = f[0];
        if (code.empty()) continue;
        // One foreign code refuses the whole file, since it is then taken for some other kind of
        // text. Rows read before it are still counted, and LoadListing sets the count back to 0.
        if (code.compare(0, 3, "AC#") != 0) {
            LogF("Aircraft listing refused: line %d has the code %s", lines.Number(), code.c_str());
            result = -1;
            break;
        }
        if (f.size() < 3 || f[1].empty()) continue;
        std::string title = f[2];
        Drop(title, '"');
        // A full table does not end the reading, so the codes of the remaining lines are still
        // checked.
        if (title.empty() || TrafficImport.ListingCount >= ImportListingMax) continue;
        SetAircraft(TrafficImport.Listing[TrafficImport.ListingCount++], code, std::atoi(f[1].c_str()), title);
    }
    std::fclose(fp);
    return result;
}

int ReadFleetFile() {
    TrafficImport.FleetCount = 0;
    FILE* fp = win::OpenFile(TrafficImport.FleetFile, "rb");
    if (!fp) return -1;
    Lines lines(fp, 8191);
    std::string line;
    while (lines.Next(line)) {
        if (Skipped(line)) continue;
        // Tabs are removed before splitting, so they neither separate fields nor end up in a code
        // or title.
        Drop(line, '\t');
        std::vector<std::string> f = Split(line, ",:=", 255);
        // No "AC#" is demanded here. A file without a usable row still returns 1, which is why
        // LoadFleet looks at the count as well.
        if (f.size() < 3 || f[0].empty() || f[1].empty() || f[2].empty()) continue;
        if (TrafficImport.FleetCount >= ImportFleetMax) break;
        SetAircraft(TrafficImport.Fleet[TrafficImport.FleetCount++], f[0].substr(0, ImportCodeSize - 1),
                    std::atoi(f[1].c_str()), f[2]);
    }
    std::fclose(fp);
    return 1;
}

// Fetches and writes one row at a time, so the texts a FleetRow points to need to last only until
// the next call of row. The result is 1 only after a successful commit; a failed write aborts the
// output instead.
int WriteFleetRows(const char* path, int count, FleetRow (*row)(int index)) {
    win::AtomicFile out;
    if (!win::BeginAtomic(path, &out)) return -1;
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        const FleetRow r = row(i);
        ok = std::fprintf(out.fp, "%s,%d,%s\n", r.Code, r.Number, r.Title) >= 0;
    }
    if (!ok) {
        win::AbortAtomic(&out);
        return -1;
    }
    return win::CommitAtomic(&out) == 1 ? 1 : -1;
}

int WriteFleetFile() {
    // The lambda captures nothing, as it must to pass as a plain function pointer, and reads the
    // global table directly.
    return WriteFleetRows(TrafficImport.FleetFile, TrafficImport.FleetCount, [](int i) {
        const ImportAircraft& a = TrafficImport.Fleet[i];
        return FleetRow{a.Code, a.Number, a.Title};
    });
}

int ImportFlightplanLines() {
    FILE* fp = win::OpenFile(TrafficImport.PlansFile, "rb");
    if (!fp) return -1;
    // Cleared for each import, so the report in RunImport tells only of this one.
    TrafficImport.RefusedDays = 0;
    TrafficImport.RefusedLineCount = 0;
    const int lineCount = CountLineEnds(fp);
    std::rewind(fp);

    std::unordered_map<int, int> firstOf;
    // emplace keeps the first entry of a flight number that occurs twice, so new legs join the one
    // with the lowest index.
    for (int i = 0; i < Schedule.Count && i < ScheduleMax; ++i) firstOf.emplace(Schedule.Entries[i].FlightNumber, i);

    Lines lines(fp, 8191);
    std::string line;
    std::vector<Leg> legs;
    int changes = 0;
    while (lines.Next(line)) {
        // Taken before any line is skipped, so comments and foreign aircraft move the bar too. It
        // is updated on every sixth line, and without a window the import simply runs on.
        const int number = lines.Number();
        if (number % 6 == 0 && Progress.Window)
            win::SendDlgItemMessage(Progress.Window, 1216, win::PBM_SETPOS, ProgressPosition(number, lineCount), 0);
        if (Skipped(line)) continue;
        std::vector<std::string> f = Split(line, ",=\t", 64);
        // Starts at 1 to leave the aircraft code as written. The upper-casing lets "week" and "f"
        // match the tests below.
        for (size_t i = 1; i < f.size(); ++i) {
            char up[65];
            scpy(up, sizeof up, f[i].c_str());
            MakeUpper(up);
            f[i] = up;
        }
        if (f[0].empty() || !InFleet(f[0].c_str())) continue;
        // Six fields, of which 1 to 5 must have text, are the least a line needs before its legs
        // are looked at.
        if (f.size() < 6) continue;
        bool present = true;
        for (size_t i = 1; i <= 5; ++i) present = present && !f[i].empty();
        if (!present) continue;
        const bool weekly = f[3] == "WEEK";

        legs.clear();
        // Legs come in groups of six from field 5: the departure first, the flight marker at i +
        // 3, the flight number at i + 4 and the destination at i + 5. A line of 17 fields holds
        // two, at 5 and 11.
        for (size_t i = 5; i + 5 < f.size(); i += 6) {
            bool whole = true;
            for (size_t k = i; k < i + 6; ++k) whole = whole && !f[k].empty();
            // The first group with an empty field ends the line, but legs collected before it are
            // still stored.
            if (!whole) break;
            const std::string& departure = f[i];
            // "3/14:30" carries its day before the slash; "14:30" has none, and its time then
            // starts at 0 instead of 2.
            const bool dayGiven = departure.size() > 1 && departure[1] == '/';
            Leg leg{};
            if (dayGiven && weekly) {
                const char d = departure[0];
                if (d < '0' || d > '6') {
                    // A leg not flown goes for its marker; only a flown one is told.
                    if (f[i + 3] == "F") NoteRefusedDay(number, d);
                    continue;
                }
                // The file counts the days 0 to 6, while the schedule uses 1 to 7 and keeps "0"
                // for every day, so 0 has to become 7.
                leg.Day = d == '0' ? 7 : d - '0';
            } else if (weekly) {
                // A weekly leg without a day gets a random one from 1 to 7, so importing the same
                // file again can choose other days.
                leg.Day = 1 + win::Rand() % 7;
            }
            leg.Time = AdjustedTime(departure, dayGiven ? 2 : 0, TrafficImport.Adjustment);
            if (f[i + 3] != "F") continue;
            leg.FlightNumber = std::atoi(f[i + 4].c_str());
            // Seven characters and the terminator fill To exactly.
            scpy(leg.To, sizeof leg.To, f[i + 5].substr(0, 7).c_str());
            legs.push_back(leg);
        }
        // The legs fly a closed circuit: the first departs from where the last ends.
        for (size_t k = 0; k < legs.size(); ++k) {
            // Destinations KLAX, KDEN and KSEA are stored as KSEA-KLAX, KLAX-KDEN and KDEN-KSEA.
            // Legs passed over above take no part in the chain.
            const char* from = k == 0 ? legs.back().To : legs[k - 1].To;
            if (Store(legs[k], from, weekly, firstOf)) ++changes;
        }
    }
    std::fclose(fp);
    TrafficImport.Changes = changes;
    return 1;
}

// ---------------------------------------------------------------- dialog

namespace {

constexpr const char* TextFilter = "Text file\0*.txt\0";
constexpr const char* FleetFilter = "Configuration\0*.txt\0";

void Box(const char* text, const char* title) { win::MessageBox(AdminShell.MainWindow, text, title, win::MB_OK); }


void FillList(win::HWND dialog, int id, const ImportAircraft* aircraft, int count) {
    // Emptied first and then filled in table order, because the row the box reports is used
    // directly as a table index.
    win::SendDlgItemMessage(dialog, id, win::LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < count; ++i)
        win::SendDlgItemMessage(dialog, id, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(aircraft[i].Title));
}

// Import needs a plans file and at least one fleet aircraft.
void EnableImport(win::HWND dialog) {
    Enable(dialog, 1, TrafficImport.PlansFile[0] && TrafficImport.FleetCount > 0);
}

void ShowFleet(win::HWND dialog) {
    FillList(dialog, 1124, TrafficImport.Fleet, TrafficImport.FleetCount);
    Enable(dialog, 1126, TrafficImport.FleetCount > 0);
    Enable(dialog, 1123, TrafficImport.FleetCount > 0);
    EnableImport(dialog);
}

void LoadListing(win::HWND dialog) {
    // Opening the dialog sets this field even when no listing was chosen; a blank path must not
    // bring up the error box.
    if (!TrafficImport.ListingFile[0]) return;
    const int r = ReadImportAircraftFile();
    if (r < 0 || TrafficImport.ListingCount == 0) {
        // A refused listing gives nothing to pick from.
        TrafficImport.ListingCount = 0;
        FillList(dialog, 1000, TrafficImport.Listing, 0);
        Enable(dialog, 1125, false);
        Box("That file does not appear to be a valid TrafficTools Aircraft listing.", "Input File Error");
        return;
    }
    FillList(dialog, 1000, TrafficImport.Listing, TrafficImport.ListingCount);
    Enable(dialog, 1125, true);
}

// Moves aircraft row of one table to the end of the other.
bool Move(ImportAircraft* from, int& fromCount, ImportAircraft* to, int& toCount, int toMax, int row) {
    // Row -1, which the list box reports when nothing is selected, is refused here. With a full
    // target nothing moves, so no aircraft is lost.
    if (row < 0 || row >= fromCount || toCount >= toMax) return false;
    to[toCount++] = from[row];
    // Closing the gap in order keeps the table in step with the list box, where deleting a row
    // shifts the rest up the same way.
    for (int i = row; i + 1 < fromCount; ++i) from[i] = from[i + 1];
    --fromCount;
    return true;
}

void ToFleet(win::HWND dialog) {
    TrafficImportState& t = TrafficImport;
    const int row = t.ListingRow;
    if (!Move(t.Listing, t.ListingCount, t.Fleet, t.FleetCount, ImportFleetMax, row)) return;
    // Both boxes repeat what Move did to the tables: the row goes from one, and the title is added
    // at the end of the other.
    win::SendDlgItemMessage(dialog, 1000, win::LB_DELETESTRING, static_cast<win::WPARAM>(row), 0);
    win::SendDlgItemMessage(dialog, 1124, win::LB_ADDSTRING, 0,
                            reinterpret_cast<win::LPARAM>(t.Fleet[t.FleetCount - 1].Title));
    Enable(dialog, 1126, true);
    Enable(dialog, 1123, true);
    if (t.ListingCount == 0) Enable(dialog, 1125, false);
    EnableImport(dialog);
}

void ToListing(win::HWND dialog) {
    TrafficImportState& t = TrafficImport;
    const int row = t.FleetRow;
    if (!Move(t.Fleet, t.FleetCount, t.Listing, t.ListingCount, ImportListingMax, row)) return;
    win::SendDlgItemMessage(dialog, 1124, win::LB_DELETESTRING, static_cast<win::WPARAM>(row), 0);
    win::SendDlgItemMessage(dialog, 1000, win::LB_ADDSTRING, 0,
                            reinterpret_cast<win::LPARAM>(t.Listing[t.ListingCount - 1].Title));
    Enable(dialog, 1125, true);
    // An empty fleet can be neither saved nor moved back, and EnableImport then blocks the import
    // as well.
    if (t.FleetCount == 0) {
        Enable(dialog, 1126, false);
        Enable(dialog, 1123, false);
    }
    EnableImport(dialog);
}

void Find(win::HWND dialog) {
    char text[256] = {};
    win::GetDlgItemText(dialog, 1010, text, sizeof text);
    const int selected = static_cast<int>(win::SendDlgItemMessage(dialog, 1000, win::LB_GETCURSEL, 0, 0));
    // Starts after the selected row, so pressing again finds the next match; it does not wrap
    // round to the top. The search is case-sensitive, and an empty text matches the next row.
    for (int i = selected >= 0 ? selected + 1 : 0; i < TrafficImport.ListingCount; ++i)
        if (std::strstr(TrafficImport.Listing[i].Title, text)) {
            win::SendDlgItemMessage(dialog, 1000, win::LB_SETCURSEL, static_cast<win::WPARAM>(i), 0);
            // Selecting a row by message sends no LBN_SELCHANGE, so the row must be stored by hand
            // for ToFleet to move the right aircraft.
            TrafficImport.ListingRow = i;
            return;
        }
    Box("String not found", "Search");
}

void LoadFleet(win::HWND dialog) {
    char name[ImportPathSize] = {};
    if (!ChooseOpenFile("Please browse and select a saved Fleet file.", name, sizeof name, "*.txt", TextFilter))
        return;
    scpy(TrafficImport.FleetFile, sizeof TrafficImport.FleetFile, AdminShell.LastChosenFile);
    const int r = ReadFleetFile();
    // Shown even after a failure: ReadFleetFile has already emptied the table, and the box and
    // buttons must follow it.
    ShowFleet(dialog);
    if (r < 0 || TrafficImport.FleetCount == 0) Box("That file does not appear to be a valid Fleet file.", "Input File Error");
}

void SaveFleet() {
    char name[ImportPathSize] = {};
    if (!ChooseSaveFile("Please browse and select a saved Fleet file.", name, sizeof name, "*.txt", FleetFilter))
        return;
    // The save chooser leaves the whole path in SharedPath, while the open chooser used by
    // LoadFleet leaves it in LastChosenFile.
    scpy(TrafficImport.FleetFile, sizeof TrafficImport.FleetFile, AdminShell.SharedPath);
    if (WriteFleetFile() != 1) Box("That file did not save properly.", "Input File Error");
}

void Close(win::HWND dialog, win::INT_PTR result) {
    TrafficImport.Open = 0;
    win::EndDialog(dialog, result);
}

void RunImport(win::HWND dialog) {
    char text[64] = {};
    win::GetDlgItemText(dialog, 1011, text, sizeof text);
    // Zulu time needs no shift. An empty or non-numeric text also gives 0.
    const long adjustment = Options.UseZuluTime ? 0 : std::strtol(text, nullptr, 10);
    if (adjustment < -23 || adjustment > 23) {
        Box("The Timezone Adjustment is not valid (+23 to -23).", "Input Error");
        return;
    }
    TrafficImport.Adjustment = static_cast<int>(adjustment);
    // Opened once just to count the lines, because the bar's range has to be known before the
    // import starts.
    FILE* probe = win::OpenFile(TrafficImport.PlansFile, "rb");
    if (!probe) {
        Box("The Flight plans file was not found.", "Input File Error");
        return;
    }
    const int lines = CountLineEnds(probe);
    std::fclose(probe);
    scpy(Progress.Caption, sizeof Progress.Caption, "Processing Flightplans");
    // The bar's range is 16 bits; longer files move it in proportion.
    Progress.Steps = static_cast<uint16_t>(lines > 65535 ? 65535 : lines);
    if (!Progress.Window)
        win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(148), AdminShell.MainWindow,
                          ProgressWindowProc);
    if (Progress.Window) win::SendDlgItemMessage(Progress.Window, 1216, win::PBM_SETPOS, 0, 0);
    const int r = ImportFlightplanLines();
    // Removed before any result box appears, and the handle is cleared so that the next import
    // creates a new window.
    if (Progress.Window) win::DestroyWindow(Progress.Window);
    Progress.Window = nullptr;
    if (r != 1) {
        Box("The file was not imported properly.", "Input File Error");
        TrafficImport.Open = 0;
        return;
    }
    // Set after each completed import, even one that changed no entry.
    ScheduleChanged = 1;
    if (TrafficImport.RefusedDays > 0) {
        const std::string where =
            RefusedLineList(TrafficImport.RefusedLines, TrafficImport.RefusedLineCount, TrafficImport.RefusedDays);
        char message[512];
        std::snprintf(message, sizeof message,
                      "%d leg(s) of weekly plans were not imported: their day is not 0 to 6 (line %s).",
                      TrafficImport.RefusedDays, where.c_str());
        Box(message, "Import TrafficTools Flightplans");
    }
    Close(dialog, 1);
}

} // namespace

win::INT_PTR ImportFlightplansProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    if (message == win::WM_INITDIALOG) {
        ReportWriteFailure();
        TrafficImport.Open = 1;
        // The buttons start disabled, and loading a listing, a fleet or a plans file enables those
        // that then have something to work on.
        for (int id : {1, 1123, 1125, 1126}) Enable(dialog, id, false);
        Enable(dialog, 1122, true);
        // Setting the fields reads a listing chosen earlier in the run again.
        win::SetDlgItemText(dialog, 1018, TrafficImport.ListingFile);
        win::SetDlgItemText(dialog, 1019, TrafficImport.PlansFile);
        if (TrafficImport.FleetCount > 0) ShowFleet(dialog);
        if (Options.UseZuluTime) {
            win::SetDlgItemText(dialog, 1011, "0");
            Enable(dialog, 1011, false);
        } else {
            win::SetDlgItemText(dialog, 1011, "");
            Enable(dialog, 1011, true);
        }
        return 1;
    }
    if (message != win::WM_COMMAND) return 0;
    const int id = win::LOWORD(wParam);
    const unsigned code = win::HIWORD(wParam);
    switch (id) {
    case 1018:
        // Setting the field's text sends this notification too, so choosing a file under 1087
        // loads the listing through here.
        if (code == win::EN_CHANGE) LoadListing(dialog);
        return 1;
    case 1019:
        if (code == win::EN_CHANGE) EnableImport(dialog);
        return 1;
    case 1087: {
        char name[ImportPathSize] = {};
        if (ChooseOpenFile("Please browse and select the TrafficTools aircraft text file to import.", name,
                           sizeof name, "*.txt", TextFilter)) {
            scpy(TrafficImport.ListingFile, sizeof TrafficImport.ListingFile, AdminShell.LastChosenFile);
            win::SetDlgItemText(dialog, 1018, TrafficImport.ListingFile);
        }
        return 1;
    }
    case 1088: {
        char name[ImportPathSize] = {};
        if (ChooseOpenFile("Please browse and select the TrafficTools flightplans text file to import.", name,
                           sizeof name, "*.txt", TextFilter)) {
            scpy(TrafficImport.PlansFile, sizeof TrafficImport.PlansFile, AdminShell.LastChosenFile);
            win::SetDlgItemText(dialog, 1019, TrafficImport.PlansFile);
            EnableImport(dialog);
        }
        return 1;
    }
    case 1000:
        if (code == win::LBN_SELCHANGE)
            TrafficImport.ListingRow = static_cast<int>(win::SendDlgItemMessage(dialog, 1000, win::LB_GETCURSEL, 0, 0));
        return 1;
    case 1124:
        if (code == win::LBN_SELCHANGE)
            TrafficImport.FleetRow = static_cast<int>(win::SendDlgItemMessage(dialog, 1124, win::LB_GETCURSEL, 0, 0));
        return 1;
    case 1125: ToFleet(dialog); return 1;
    case 1126: ToListing(dialog); return 1;
    case 1127: Find(dialog); return 1;
    case 1122: LoadFleet(dialog); return 1;
    case 1123: SaveFleet(); return 1;
    case 1: RunImport(dialog); return 1;
    // The standard cancel id, which Esc sends as well; the dialog then ends with 2 instead of the
    // 1 of a finished import.
    case 2: Close(dialog, 2); return 1;
    default: return 0;
    }
}
