// The older Administrator's Achievements and Areas of Concern pages: one
// pass over the logbook gives milestones, awards and concerns.
#include "legacy/admin/careerpages.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/admin/dispatch.h"
#include "engine/admin/shell.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/pages.h"
#include "legacy/admin/sheet.h"
#include "legacy/common/airline.h"
#include "legacy/common/career.h"
#include "legacy/common/config.h"
#include "legacy/common/log.h"
#include "legacy/common/logbook.h"
#include "legacy/common/scoresheet.h"
#include "legacy/common/timetext.h"
#include "legacy/common/times.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/propsheet.h"

namespace legacy {

// Rebuilt by BuildAchievements each time either page is shown. Both pages read this one list and
// split it by the sign of Points: zero and above are achievements, below zero are concerns.
CareerLineList CareerLines;

namespace {

enum : int {
    IdEmployed = 1105,
    IdSummary = 1203,
    IdAchievementList = 1204,
    IdChange = 1087,
    IdConcernEmployed = 1215,
    IdConcernSummary = 1213,
    IdConcernList = 1214,
};

// Lines are kept in the order they are added, and once the list is full later ones are only
// counted. DroppedConcerns is the negative part of Dropped, so the difference of the two is the
// number of lost achievements.
[[gnu::format(printf, 2, 3)]] void AddLine(int points, const char* format, ...) {
    if (CareerLines.Count >= CareerLineMax) {
        ++CareerLines.Dropped;
        if (points < 0) ++CareerLines.DroppedConcerns;
        return;
    }
    CareerLine& line = CareerLines.Lines[CareerLines.Count++];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line.Text, sizeof line.Text, format, args);
    va_end(args);
    line.Points = points;
}

// A fault family: the bits counted in one word of the record, and its two
// bands of the percentage of flights.
struct Family {
    bool comment;            // the Comment word, else Violations
    uint16_t bits[3];        // counted in this order; 0 ends
    // How many clean counts take one event off again.
    int divisor;
    int threshold;           // E' must be above it
    int low, high;           // band 1 low..high, band 2 above high
    // In a family with several bits the recent check looks at this one alone, so a recent record
    // with just one of the other bits does not bring the line up.
    uint16_t check;          // the bit the recent check looks for
    int points1, points2;
    const char* text1;
    const char* text2;       // may take the percentage
};

// The points stand twice in each row, as a number for the balance and as text in the message, and
// must be changed together. text2 is used as a printf format, so a literal percent sign in it has
// to be doubled; text1 is printed as plain text.
const Family Families[] = {
    {false, {0x0001}, 5, 4, 5, 8, 0x0001, -20, -40,
     "You need to work on correctly reporting your position according to company rules. (-20)",
     "You are failing to report your current position too often. (-40)"},
    {false, {0x0002}, 10, 2, 10, 14, 0x0002, -20, -40,
     "You need to work on setting your landing lights on below 10,000 and off above. (-20)",
     "You appear to have a serious problem setting your lights according to company policy. (-40)"},
    {false, {0x0080}, 10, 1, 6, 9, 0x0080, -20, -40,
     "Speed control is important.  Keep below 250 knots below 10,000. (-20)",
     "You have a serious problem controlling the speed of your aircraft according to company policy. (-40)"},
    {false, {0x0004}, 10, 2, 6, 9, 0x0004, -10, -20,
     "Work on remembering to set your altimeter to standard over transition altitude. (-10)",
     "You must remember to set your altimeter to standard pressure above transition altitude. (-20)"},
    {false, {0x0040}, 10, 1, 4, 5, 0x0040, -20, -50,
     "You have more than once risked damage to your aircraft by exceeding the flap safe speed. (-20)",
     "Exceeding safe flap speed is a serious hazard, and you have a problem with doing just that. (-50)"},
    {false, {0x0010}, 10, 1, 3, 4, 0x0010, -20, -50,
     "You have risked damage to your aircraft by exceeding the gear-down safe speed. (-20)",
     "Safety of flight demands that you not exceed safe gear-down speed and you have done it repeatedly. (-50)"},
    {false, {0x1000}, 10, 2, 4, 7, 0x1000, -20, -40,
     "You have a tendency to allow your aircraft to taxi off-runway. (-20)",
     "You must be more careful about not leaving the runway when taxiing. (-40)"},
    {true, {0x0001, 0x0002, 0x0004}, 5, 2, 5, 8, 0x0004, -20, -40,
     "Passengers have filed several complaints about your management of the seat belt sign. (-20)",
     "Numerous complaints (%d%%) have been received about your failure to manage the seat belt signs properly. "
     "(-40)"},
    {true, {0x0008}, 10, 2, 5, 9, 0x0008, -20, -40,
     "Complaints have been received about the timing of the cabin service on your flights. (-20)",
     "Many complaints (%d%%) have been received about the poor timing of the cabin service. (-40)"},
    {true, {0x0010}, 10, 2, 4, 7, 0x0010, -20, -40,
     "We have received complaints about ear pain due to your not limiting your high rate of climb/descent. (-20)",
     "When flying unpressurized airplanes you MUST limit your rate of climb or descent to under 700 FPM. (-40)"},
    {true, {0x0100, 0x0200}, 10, 2, 5, 9, 0x0200, -20, -40,
     "Cabin crew members on your flights report that you are failed to warn them of takeoff/landing. (-20)",
     "An alarming number of complaints from cabin crew (%d%%) about not being alerted on takeoff and landing. (-40)"},
    {true, {0x0800}, 10, 2, 4, 7, 0x0800, -20, -50,
     "Reports indicate some passengers and crew are alarmed about how fast you are taxiing your arcraft. (-20)",
     "Numerous (%d%%) complaints from passengers and/or crew about you taxiing far too fast.  (-50)"},
};
constexpr int FamilyCount = static_cast<int>(sizeof Families / sizeof Families[0]);
// These two are positions in Families and must follow any change in the order of its rows.
// FamilyCounted uses them to tie those rows to the airline's policy.
constexpr int PositionFamily = 0;
constexpr int LightsFamily = 1;
// Fuel or cargo changed in flight: counted as the others, judged by count.
// (The two dismissal warnings, about unsafe handling and accidents, have no
// record field behind them and are never raised.)
constexpr uint16_t FuelCargoBits[2] = {0x0100, 0x0200};
constexpr int FuelCargoDivisor = 20;

// clean is the run of clean counts since the last event, not a total: Count sets it back to 0 at
// each event, so only good flying after the latest fault works in the pilot's favour.
struct Counter {
    int events;
    int clean;
};

// Works bit by bit, not record by record. With three bits, a record with none of them set adds 3
// to clean, while one with only the first set adds an event, clears clean and leaves it at 2. A
// record with all three set adds three events.
void Count(Counter& c, uint16_t word, const uint16_t* bits, int n) {
    for (int i = 0; i < n && bits[i]; ++i) {
        if (word & bits[i]) {
            ++c.events;
            c.clean = 0;
        } else {
            ++c.clean;
        }
    }
}

// Asked both while counting and while judging, so a family the airline has no policy for neither
// gathers events nor gives a line.
bool FamilyCounted(int k) {
    if (k == PositionFamily) return Airline.PolicyPos > 0;
    if (k == LightsFamily) return Airline.PolicyLights == 1;
    return true;
}

int CountRecent(bool comment, int bits, int n) {
    const int count = Logbook.Count < LogbookMax ? Logbook.Count : LogbookMax;
    // Takes the last n + 1 records of the table: with 50 records and n = 10 it looks at 39 to 49.
    // A table shorter than that is read from its start. A record counts once however many of the
    // bits it has.
    int first = count - (n + 1);
    if (first < 0) first = 0;
    int found = 0;
    for (int i = first; i < count; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if ((comment ? r.Comment : r.Violations) & bits) ++found;
    }
    return found;
}

bool PilotsClosed(const FlightRecord& r) { return r.Status == 1 && r.PilotNo == Pilots.CurrentNumber; }

// A level's name; index 10, the pilot who met every row, reads the tenth.
const char* LevelName(int level) { return CareerLevelName(level); }

// Cuts the text to size and always terminates it. The cast to unsigned char is needed because
// toupper is undefined for negative values other than EOF, which a plain char above 127 can be.
void UpperCopy(char* out, int size, const char* text) {
    std::snprintf(out, static_cast<size_t>(size), "%s", text);
    for (char* p = out; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
}

// The airline record the airline page may be editing: the career pages
// load the profile's airline over it and put it back when done.
LegacyAirline KeptAirline;

// The profile's airline and its logbook; the logbook's record count, -1
// when it could not be read (no records are then kept).

int LoadCareerData() {
    // A profile with changes waiting for a save is not read over.
    if (!profileChanged && !airlineChangedProfile) LoadCfg();
    ListAirlineFiles(AdminState.Root);
    // The code is put in capitals in a local copy, so Profile.CurrentAirline itself stays as it
    // was written.
    char code[AirlineCodeSize];
    UpperCopy(code, sizeof code, Profile.CurrentAirline);
    LoadAirline(code);
    if (LoadLog() < 0) {
        // Emptied so that nothing later walks records left from an earlier load. The callers turn
        // the -1 into 0 before they hand it to BuildAchievements.
        Logbook.Count = 0;
        return -1;
    }
    return Logbook.Count;
}

bool Employed() { return Pilots.Count > 0 && Pilots.CurrentNumber != -1; }

void ListBoxAdd(win::HWND page, int id, const char* text) {
    win::SendDlgItemMessage(page, id, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(text));
}

// The lines of a page's kind that the full list could not take.
void DroppedNote(win::HWND page, int id, int dropped) {
    if (dropped <= 0) return;
    char line[128];
    std::snprintf(line, sizeof line, "(%d further entries could not be listed)", dropped);
    ListBoxAdd(page, id, line);
}

// Expects Career to be set for the whole logbook already, which ShowCareerSummary does with
// CareerLevel. The second sentence has three forms: every level met, working on the last level, or
// working towards the next one.
void SummaryText(char* text, int size) {
    const int level = Career.Level;
    // Career.Level can be one past the last row once everything is met, so the table is indexed
    // with the row from CareerRowOf and not with the level itself.
    const int row = CareerRowOf(level);
    const int score = Career.LevelAverage < 0 ? 0 : Career.LevelAverage;
    // Sets GradeText for the sentence below, so it has to run before the text is formatted. A
    // negative average is graded and shown as 0.
    GradeFromScore(score);
    char first[256];
    std::snprintf(first, sizeof first, "You are pay level %d (%s - %d/hour) with %d hours and a score of %d (%s).",
                  row + 1, LevelName(level), CareerPay(level), Career.Hours, score, GradeText);
    char second[256];
    int need = CareerTable[row].Hours - Career.Hours;
    // A pilot may have the hours but not yet the score; the text then asks for 0 more hours
    // instead of a negative number.
    if (need < 0) need = 0;
    if (level >= CareerLevels) {
        // There is no further level to name here, so the hours and score of the table row are left
        // out altogether.
        std::snprintf(second, sizeof second, "You have met every requirement of the top pay grade.");
    } else if (level == CareerLevels - 1) {
        // On the last level, level + 1 has no row of its own, so the sentence names the present
        // level and speaks of completing it.
        std::snprintf(second, sizeof second,
                      "You need %d more hours and an average score of %d to complete the top pay grade (%s - %d/hour).",
                      need, CareerTable[row].Score, LevelName(level), CareerPay(level));
    } else {
        std::snprintf(second, sizeof second,
                      "You need %d more hours and an average score of %d to reach the next pay grade (%s - %d/hour).",
                      need, CareerTable[row].Score, LevelName(level + 1), CareerPay(level + 1));
    }
    std::snprintf(text, static_cast<size_t>(size), "%s\n%s\nThe total gross pay received so far in your career is %s%d.",
                  first, second, Airline.Currency, Career.Earnings);
}

// The counts of one pass, over the pilot's closed records in table order.
struct Pass {
    Counter counters[FamilyCount];
    Counter fuelCargo;
    int nice, satisfied, seriousFault, late, early;
    // highest is the best level reached so far in the walk, and previousHours the hours as of the
    // record before. Both start at 0, so being on level 0 is not announced as a promotion.
    int highest, previousHours;
    bool first;
};

// One closed record of the pilot, with Career as of it.
void AddRecord(int j, void* context) {
    // Called back by CareerLevelWalk once per record. It adds the dated lines at once, but only
    // tallies faults, landings and punctuality, which BuildAchievements judges when the walk is
    // over and the totals are known.
    Pass& p = *static_cast<Pass*>(context);
    const FlightRecord& r = Logbook.Records[j];
    GetTimeText(r.OutYear, r.OutDay, r.OutHour, r.LogOutMin);
    char date[TimeTextSize];
    // DateText is shared, so the date is copied and every line of this record uses the same one.
    std::snprintf(date, sizeof date, "%s", DateText);
    if (p.first) {
        AddLine(10, "%s Flight %d - First Flight with %s. (+10)", date, r.Logno, Airline.Name);
        p.first = false;
    }
    // Compared with the best level so far and not with the last record's, so a level that is lost
    // and regained is announced once. A jump over several levels gives a single line, for the
    // level arrived at.
    if (Career.Level > p.highest) {
        p.highest = Career.Level;
        GradeFromScore(Career.Average);
        if (Career.Level >= CareerLevels)
            AddLine(50, "%s Flight %d - All ten pay levels completed, %s with score %d (%s). (+50)", date, r.Logno,
                    LevelName(Career.Level), Career.Average, GradeText);
        else
            AddLine(50, "%s Flight %d - Promotion to level %d, %s with score %d (%s). (+50)", date, r.Logno,
                    Career.Level + 1, LevelName(Career.Level), Career.Average, GradeText);
    }
    // The walk has just scored this record.
    const int score = ScoreSheet.Final;
    // Only the part above 100 earns points: a score of 112 gives 12.
    if (score > 100) AddLine(score - 100, "%s Flight %d - High Flight Score: %d. (+%d)", date, r.Logno, score, score - 100);
    struct Milestone {
        int hours, points;
    };
    static constexpr Milestone Milestones[] = {{100, 10}, {250, 20}, {500, 50}, {750, 70}, {1000, 100}};
    // A milestone is given by the record that crosses it. Going from 98 to 101 hours gives the
    // 100-hour line, and the next record starts from 101 and does not give it again. A record that
    // passes two milestones gives both lines.
    for (const Milestone& m : Milestones)
        if (p.previousHours < m.hours && m.hours <= Career.Hours)
            AddLine(m.points, "%s Flight %d - Flown %d hours. (+%d)", date, r.Logno, m.hours, m.points);
    // Must follow the loop, which still needs the hours as of the record before.
    p.previousHours = Career.Hours;

    if (r.Fault >= 200 && r.Code[0] == '-' && r.Code[1] == '-') ++p.seriousFault;
    if (r.Comment & 0x40) ++p.nice;
    if (r.Comment & 0x80) ++p.satisfied;
    // Records whose code starts with C are judged neither late nor early, yet they stay in the
    // flight count that the percentage is taken of, and so weigh as on time.
    if (r.Code[0] != 'C') {
        int t5 = 0, t15 = 0;
        const int diff = GetBlockMargins(r.ETE, r.Minutes, &t5, &t15);
        // Late needs a shortfall greater than t5: if t5 is 5, a diff of -5 still passes and -6
        // does not. The value is widened before the sign is turned, since the lowest int has no
        // positive counterpart. A record with the low bit of Special set is never early, but can
        // be late.
        if (diff < 0 && -static_cast<long long>(diff) > t5) ++p.late;
        else if (diff >= 0 && !(r.Special & 1) && diff > t15) ++p.early;
    }
    for (int k = 0; k < FamilyCount; ++k) {
        if (!FamilyCounted(k)) continue;
        const Family& f = Families[k];
        // The limit of 3 is the size of bits; families with fewer stop at their first 0.
        Count(p.counters[k], f.comment ? r.Comment : r.Violations, f.bits, 3);
    }
    Count(p.fuelCargo, r.Violations, FuelCargoBits, 2);
}

} // namespace

// The two public forms of CountRecent, one for each fault word of the record.
int CountRecentViolations(int bits, int n) { return CountRecent(false, bits, n); }
int CountRecentComments(int bits, int n) { return CountRecent(true, bits, n); }

// Refills CareerLines from the first count records and returns the sum of their points. Dated
// lines from the walk come first, then fault families, fuel and cargo, punctuality and the awards.
// Since a full list drops what comes last, this order also decides which lines are lost.
int BuildAchievements(int count) {
    CareerLines.Count = 0;
    CareerLines.Dropped = 0;
    CareerLines.DroppedConcerns = 0;
    // Both limits are needed to keep the record index inside the table, whatever count the caller
    // passes.
    if (count > Logbook.Count) count = Logbook.Count;
    if (count > LogbookMax) count = LogbookMax;
    // The pilot's own closed records in the range. Every percentage below is taken of this number,
    // and each division is guarded against its being 0.
    int flights = 0;
    for (int j = 0; j < count; ++j)
        if (PilotsClosed(Logbook.Records[j])) ++flights;

    Pass pass{};
    pass.first = true;
    // Leaves Career over the whole range.
    CareerLevelWalk(count - 1, AddRecord, &pass);
    Counter* counters = pass.counters;
    const Counter& fuelCargo = pass.fuelCargo;
    const int nice = pass.nice, satisfied = pass.satisfied, seriousFault = pass.seriousFault;
    const int late = pass.late, early = pass.early;

    for (int k = 0; k < FamilyCount && flights > 0; ++k) {
        if (!FamilyCounted(k)) continue;
        const Family& f = Families[k];
        // Clean counts pay off events in whole steps. For position reports, 12 events followed by
        // 11 clean counts give 12 - 11 / 5 = 10, which is above the threshold of 4. Over 150
        // flights that is 6 percent, inside the first band of 5 to 8. A family with several bits
        // can pass 100 percent, as one flight can add several events.
        const int e = counters[k].events - counters[k].clean / f.divisor;
        if (e <= f.threshold) continue;
        const int percent = static_cast<int>(static_cast<long long>(e) * 100 / flights);
        if (percent >= f.low && percent <= f.high) {
            // A band alone is not enough: the fault must also appear among the latest records, so
            // a habit that was given up stops being reported. The higher band looks back further,
            // with 15 instead of 10.
            if (CountRecent(f.comment, f.check, 10) > 0) AddLine(f.points1, "%s", f.text1);
        } else if (percent > f.high) {
            // percent is passed to every text2. Those with no conversion for it ignore it, as
            // printf functions do with surplus arguments.
            if (CountRecent(f.comment, f.check, 15) > 0) AddLine(f.points2, f.text2, percent);
        }
    }
    // Judged by count, so the number of flights does not soften it. A record clean of both bits
    // adds 2 to clean, so ten such records in a row take one event off. A result of 1 gives no
    // line.
    const int fuel = fuelCargo.events - fuelCargo.clean / FuelCargoDivisor;
    if (fuel == 2)
        AddLine(-50, "You have violated the rules about not changing fuel or cargo in-flight.  Don't do that again. (-50)");
    else if (fuel > 2)
        AddLine(-100, "You have repeatedly violated the rules about not changing fuel or cargo in-flight and risk "
                      "dismissal. (-100)");

    // Punctuality is not judged while the pilot is on level 0.
    if (Career.Level > 0 && flights > 0) {
        const int off = late + early;
        const int p = static_cast<int>(static_cast<long long>(off) * 100 / flights);
        // Zero is tested before the percentage, because the division rounds down: one flight off
        // in 200 is also 0 percent, but earns 100 points and not 150. From 11 to 29 percent off
        // there is no line either way. The texts show the on-time share, so 2 off in 40 reads as
        // 95 percent.
        if (off == 0) AddLine(150, "Special Award: Punctuality - On time every time!  Congratulations! (+150)");
        else if (p < 6) AddLine(100, "Special Award: Punctuality - %d percent Ontime! (+100)", 100 - p);
        else if (p <= 10) AddLine(50, "Special Award: Punctuality - %d percent Ontime! (+50)", 100 - p);
        else if (p >= 30 && p <= 39) AddLine(-20, "Your On-time percentage is somewhat low at %d percent. (-20)", 100 - p);
        else if (p >= 40 && p <= 49)
            AddLine(-40, "Your On-time percentage is low at %d percent and needs to be improved. (-40)", 100 - p);
        else if (p >= 50 && p <= 59)
            AddLine(-60, "Your On-time percentage is very low at %d percent and must be improved. (-60)", 100 - p);
        else if (p >= 60)
            AddLine(-100, "Your On-time percentage is unacceptably low at %d percent and places you at risk. (-100)",
                    100 - p);
    }
    if (seriousFault == 1)
        AddLine(100, "Special Award: Steady Nerves - Safe landing with a serious mechanical fault. (+100)");
    else if (seriousFault > 1)
        AddLine(200, "Special Award: Authentic Hero - More than one safe landing with a serious mechanical fault! (+200)");
    // Needs more than 50 hours as well as a share of at least 30 percent. With 12 nice landings in
    // 35 flights, p is 34 and the first award is given.
    if (nice > 0 && Career.Hours > 50 && flights > 0) {
        const int p = nice * 100 / flights;
        if (p >= 30 && p <= 39) AddLine(50, "Special Award: Smooth Lander - Over 30 percent nice landings! (+50)");
        else if (p >= 40 && p <= 49) AddLine(70, "Special Award: Smooth as Silk - Over 40 percent nice landings! (+70)");
        else if (p >= 50) AddLine(100, "Special Award: Landing Master - Over 50 percent smooth landings! (+100)");
    }
    if (satisfied > 0 && Career.Hours > 60 && flights > 0) {
        const int p = satisfied * 100 / flights;
        // The points grow with the share: 45 percent gives 55 points, and 60 percent moves to the
        // higher bonus and gives 110.
        if (p >= 41 && p <= 59) AddLine(p + 10, "Special Award: Passenger Satisfaction at %d%% percent. (+%d)", p, p + 10);
        else if (p >= 60) AddLine(p + 50, "Special Award: Passenger Satisfaction at %d%% percent! (+%d)", p, p + 50);
    }
    if (CareerLines.Dropped > 0)
        LogF("Career lines: %d more than %d could not be listed", static_cast<int>(CareerLines.Dropped), CareerLineMax);

    // Only listed lines are summed; dropped ones do not touch the balance. The sum is made in 64
    // bits and then held to the range of an int.
    long long balance = 0;
    for (int i = 0; i < CareerLines.Count; ++i) balance += CareerLines.Lines[i].Points;
    return balance > INT32_MAX ? INT32_MAX : (balance < INT32_MIN ? INT32_MIN : static_cast<int>(balance));
}

void ShowCareerSummary(win::HWND page) {
    if (!page) return;
    // Taken before LoadCareerData loads another airline over it. Everything after this point must
    // reach the restoring line at the end, so a new early return has to put Airline back first.
    KeptAirline = Airline;
    const int count = LoadCareerData();

    // With fewer than two records, or a logbook that could not be read, the summary stays blank.
    if (count < 2) {
        win::SetDlgItemText(page, IdSummary, "");
    } else {
        // Sets Career as of the last record, which SummaryText reads.
        CareerLevel(count - 1);
        char text[1024];
        SummaryText(text, sizeof text);
        win::SetDlgItemText(page, IdSummary, text);
    }

    if (Employed()) {
        win::SetDlgItemText(page, IdChange, "Change Airline and/or Pilot");
        char text[160];
        std::snprintf(text, sizeof text, "%s flying for %s", Pilots.CurrentName, Airline.Name);
        win::SetDlgItemText(page, IdEmployed, text);
    } else {
        // The dialog is modal, so the achievement list is filled only after it has been closed.
        win::DialogBox(AdminResources(), win::MAKEINTRESOURCE(149), AdminShell.MainWindow,
                       GettingStartedProc);
    }

    win::SendDlgItemMessage(page, IdAchievementList, win::LB_RESETCONTENT, 0, 0);
    BuildAchievements(count < 0 ? 0 : count);
    for (int i = 0; i < CareerLines.Count; ++i)
        if (CareerLines.Lines[i].Points >= 0) ListBoxAdd(page, IdAchievementList, CareerLines.Lines[i].Text);
    // The introduction depends on the whole list being empty, not on nothing having been shown: a
    // pilot who has concerns but no achievements gets an empty list box.
    if (CareerLines.Count == 0) {
        char line[256];
        ListBoxAdd(page, IdAchievementList,
                   "                      (Your career milestones, achievements, and commendations will appear here as "
                   "they are earned)");
        ListBoxAdd(page, IdAchievementList, " ");
        std::snprintf(line, sizeof line,
                      "%s has flights available now.  Go into Flight Simulator, choose your airplane and airport and "
                      "use the Qorm device",
                      Airline.Name);
        ListBoxAdd(page, IdAchievementList, line);
        ListBoxAdd(page, IdAchievementList,
                   "to make a flight, then return here to see the results.  (The Qorm can also show a limited summary "
                   "of your career.)");
        ListBoxAdd(page, IdAchievementList, " ");
        ListBoxAdd(page, IdAchievementList,
                   "You must fly an aircraft with the Vizivu Zerudozorudu (Qorm) installed.  Use the Installer program "
                   "on the Skyhollow menu");
        ListBoxAdd(page, IdAchievementList,
                   "to install the Qorm in any of your FS airplanes. (There is a tutorial on the use of the Qorm in the "
                   "reference manual.)");
    } else {
        DroppedNote(page, IdAchievementList, CareerLines.Dropped - CareerLines.DroppedConcerns);
    }
    // Comes last because the texts above still use the name and currency of the profile's airline.
    Airline = KeptAirline;
}

void ShowAreasOfConcern(win::HWND page) {
    if (!page) return;
    KeptAirline = Airline;
    const int count = LoadCareerData();
    // Built before the summary text, which quotes the balance. The list is filled from the same
    // lines further down.
    const int balance = BuildAchievements(count < 0 ? 0 : count);

    if (!Employed()) {
        win::SetDlgItemText(page, IdConcernEmployed, "You are not yet employed by an airline.");
        win::SetDlgItemText(page, IdConcernSummary, "");
    } else {
        char text[512];
        std::snprintf(text, sizeof text, "%s flying for %s", Pilots.CurrentName, Airline.Name);
        win::SetDlgItemText(page, IdConcernEmployed, text);
        if (count >= 2) {
            // Sets Career for the summary below, as ShowCareerSummary does for its own.
            CareerLevel(count - 1);
            const int score = Career.LevelAverage < 0 ? 0 : Career.LevelAverage;
            GradeFromScore(score);
            std::snprintf(text, sizeof text,
                          "You are pay level %d (%s - %d/hour) with %d hours and a score of %d (%s).\nThese are areas "
                          "of your piloting skills that %s believes need improvement.\nYour current Quality Point "
                          "balance is %d.",
                          CareerRowOf(Career.Level) + 1, LevelName(Career.Level), CareerPay(Career.Level), Career.Hours,
                          score, GradeText, Airline.Name, balance);
            win::SetDlgItemText(page, IdConcernSummary, text);
        } else {
            win::SetDlgItemText(page, IdConcernSummary, "");
        }
    }

    win::SendDlgItemMessage(page, IdConcernList, win::LB_RESETCONTENT, 0, 0);
    int shown = 0;
    for (int i = 0; i < CareerLines.Count; ++i)
        if (CareerLines.Lines[i].Points < 0) {
            ListBoxAdd(page, IdConcernList, CareerLines.Lines[i].Text);
            ++shown;
        }
    DroppedNote(page, IdConcernList, CareerLines.DroppedConcerns);
    // Concerns the full list could not take are no praise.
    if (shown == 0 && CareerLines.DroppedConcerns == 0) {
        char text[256];
        // Without a pilot's name there is nobody to congratulate, so a neutral note explains what
        // the list is for.
        if (!Pilots.CurrentName[0])
            std::snprintf(text, sizeof text, "%s",
                          "(Any areas where you are not performing well are be shown here -- hopefully there will be "
                          "none)");
        else
            std::snprintf(text, sizeof text, "Congratulations!  %s has nothing to complain about.", Airline.Name);
        ListBoxAdd(page, IdConcernList, text);
    }
    Airline = KeptAirline;
}

namespace {

// True only for the notification a property sheet sends when the page is about to become active. A
// null lParam counts as some other message.
bool SetActive(win::LPARAM lParam) {
    const auto* hdr = reinterpret_cast<const win::NMHDR*>(lParam);
    return hdr && hdr->code == win::PSN_SETACTIVE;
}

} // namespace

win::INT_PTR AchievementsPageProc(win::HWND page, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    switch (message) {
    case win::WM_INITDIALOG: return 1;
    case win::WM_NOTIFY:
        // Loaded afresh at each activation and not once at creation, so changes made on other
        // pages show when the pilot comes back.
        if (SetActive(lParam)) ShowCareerSummary(page);
        // A dialog procedure hands a notification's result back through DWLP_MSGRESULT; its return
        // value only says that the message was handled. For PSN_SETACTIVE, 0 accepts the
        // activation.
        win::SetWindowLongPtr(page, win::DWLP_MSGRESULT, 0);
        return 1;
    case win::WM_COMMAND:
        if (win::LOWORD(wParam) == IdChange && win::HIWORD(wParam) == win::BN_CLICKED) {
            const win::HINSTANCE module = AdminResources();
            if (Pilots.Count > 0) {
                win::DialogBox(module, win::MAKEINTRESOURCE(140), AdminShell.MainWindow, ChangeAirlinePilotProc);
                // Closing the dialog does not activate the page again, so it is refreshed here to
                // show the pilot and airline just chosen.
                ShowCareerSummary(page);
            } else {
                win::DialogBox(module, win::MAKEINTRESOURCE(139), AdminShell.MainWindow, EmploymentApplicationProc);
            }
        }
        return 1;
    default: return 0;
    }
}

// Answers notifications as AchievementsPageProc does, but takes no commands, as it has no button
// to serve.
win::INT_PTR AreasOfConcernPageProc(win::HWND page, win::UINT message, win::WPARAM, win::LPARAM lParam) {
    switch (message) {
    case win::WM_INITDIALOG: return 1;
    case win::WM_NOTIFY:
        if (SetActive(lParam)) ShowAreasOfConcern(page);
        win::SetWindowLongPtr(page, win::DWLP_MSGRESULT, 0);
        return 1;
    default: return 0;
    }
}

} // namespace legacy
