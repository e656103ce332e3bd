/*
 * Draws the pilot's career pages and the notice that an aircraft needs inspection, and answers the
 * keys of those pages that have any. The history page leads to single flight records, and these to
 * the score audit, by way of shared state: Requests.RecordToShow holds the record in view,
 * DeviceShell.PreviousPage the way back, and ScoreSheet the items and scroll position. Drawing a
 * finished record calls ScoreFlight, while the audit only displays the sheet as it stands. Codes
 * bound to keys while drawing come back to the matching action function, which sets the next page
 * and calls RenderPage.
 */
#include "engine/device/careerpages.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/device/display.h"
#include "engine/device/pages.h"
#include "engine/groundops/dispatch.h"
#include "engine/monitor/career.h"
#include "engine/monitor/monitor.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/timeinfo.h"

namespace {

// Display texts are cut to their field.
void Left(int row, const char* text, int colour = ColourGreen) { AddDisplayItem(row, 1, 1, text, colour); }
void Right(int row, const char* text, int colour = ColourGreen) { AddDisplayItem(row, -2, 1, text, colour); }
void Centre(int row, const char* text, int colour = ColourGreen, int font = 1) { CentreText(row, text, colour, font); }

// Logbook.Count held to 0..LogbookMax, so that an index from 0 up to but not including the result
// lies within that limit.
int Records() { return Logbook.Count > 0 ? (Logbook.Count < LogbookMax ? Logbook.Count : LogbookMax) : 0; }

// The pay table holds ten entries; the eleventh level is paid and named
// as the tenth.
const PayLevel& LevelEntry(int level) {
    if (level < 0) level = 0;
    return PayLevelTable[level > PayLevelCount - 1 ? PayLevelCount - 1 : level];
}

constexpr int BlockMinutesLimit = 1000000;

bool CodeIs(const char* code, const char* two) { return std::strncmp(code, two, 2) == 0; }

// ---------------------------------------------------------------- flight record

struct ReasonText {
    const char* code;
    const char* text;
};
constexpr ReasonText Reasons[] = {
    {"CE", "(Canceled/Emergency)"}, {"CW", "(Canceled/Weather)"},  {"CM", "(Canceled/Mech.)"},
    {"CP", "(Canceled/Pilot)"},     {"CR", "(Canceled/Reassigned)"}, {"DP", "(Delayed/Pilot)"},
    {"DW", "(Delayed/Weather)"},    {"DM", "(Delayed/Mech.)"},     {"AW", "(Diverted/Weather)"},
    {"AM", "(Diverted/Mech.)"},     {"AC", "(Diverted/Emergency)"}, {"AO", "(Diverted/Other)"},
    {"XX", "(CRASH)"},
};

// An unknown or empty code yields an empty string, never null; RecordLines tests its first
// character to learn whether there was a reason.
const char* ReasonFor(const char* code) {
    for (const ReasonText& r : Reasons)
        if (CodeIs(code, r.code)) return r.text;
    return "";
}

// A block stamp as "date time": the local stamp marked "L", or for a
// flight kept in zulu times (negative year) the zulu stamp marked "Z".
void StampText(int year, int day, int hour, int minute, int localYear, int localDay, int localHour, int localMinute,
               char* out, size_t size) {
    const char* zone = "L";
    // The year is stored negated for a zulu flight, so the sign is removed before the conversion:
    // -2010 is passed as 2010 and the local values go unused.
    if (year < 0) {
        GetTimeText(-year, day, hour, minute);
        zone = "Z";
    } else {
        GetTimeText(localYear, localDay, localHour, localMinute);
    }
    char time[sizeof Times.TimeText];
    // GetTimeText leaves its result in the shared Times, so a copy is taken before the last
    // character is replaced by the zone letter.
    scpy(time, sizeof time, Times.TimeText);
    const size_t n = std::strlen(time);
    if (n > 0) time[n - 1] = zone[0];
    FormatCut(out, static_cast<int>(size), "%s %s", Times.DateText, time);
}

void ArrivalLine(const FlightRecord& r) {
    char text[DisplayTextSize];
    if (CodeIs(r.Code, "CW") || CodeIs(r.Code, "CM") || CodeIs(r.Code, "CR") || CodeIs(r.Code, "XX") ||
        CodeIs(r.Code, "CP")) {
        Left(6, "Arrival  : N/A");
        return;
    }
    int late = 0, early = 0;
    // A stored block time beyond any flight cannot overflow the margin.
    const int actual = r.Minutes > BlockMinutesLimit ? BlockMinutesLimit
                       : r.Minutes < -BlockMinutesLimit ? -BlockMinutesLimit : r.Minutes;
    // d is positive when the flight was early and negative when late; a margin equal to the
    // tolerance is still on time. Only the excess is shown: d = 12 with early = 5 gives 7 EARLY, d
    // = -20 with late = 15 gives 5 LATE.
    const int d = GetBlockMargins(r.ETE, actual, &late, &early);
    if (d >= 0) {
        if (d <= early) scpy(text, sizeof text, "Arrival  : ON-TIME");
        else FormatCut(text, static_cast<int>(sizeof text), "Arrival  : %d EARLY", d - early);
    } else if (-d <= late) {
        scpy(text, sizeof text, "Arrival  : ON-TIME");
    } else {
        FormatCut(text, static_cast<int>(sizeof text), "Arrival  : %d LATE", -d - late);
    }
    Left(6, text);
}

// The index has to name an existing record, as nothing is checked here; DrawFlightRecord clamps it
// first.
void RecordLines(int index) {
    char text[DisplayTextSize];
    char stamp[DisplayTextSize];
    const FlightRecord& r = Logbook.Records[index];
    if (r.ContractNo != 0) FormatCut(text, static_cast<int>(sizeof text), "Flight %d %s %s Mission", r.Logno, r.ACType, r.SRC);
    else FormatCut(text, static_cast<int>(sizeof text), "Flight %d %s %s to %s", r.Logno, r.ACType, r.SRC, r.DST);
    Left(2, text);
    StampText(r.OutYear, r.OutDay, r.OutHour, r.LogOutMin, r.OutYearLocal, r.OutDayLocal, r.OutHourLocal,
              r.OutMinLocal, stamp, sizeof stamp);
    FormatCut(text, static_cast<int>(sizeof text), "Started  : %s", stamp);
    Left(3, text);
    // Below 1 the flight is unfinished: the end time, condition and score lines are all skipped.
    if (r.Status < 1) {
        Centre(5, "FLIGHT INCOMPLETE");
        return;
    }
    // The logbook marks a zulu-times flight on its OUT year.
    const bool zulu = r.OutYear < 0 || r.InYear < 0;
    // One negative year is enough to treat both as zulu. With OUT -2010 and IN 2010, -abs hands
    // -2010 to StampText, which then uses the zulu stamp and marks it Z.
    StampText(zulu ? -std::abs(r.InYear) : r.InYear, r.InDay, r.InHour, r.Min, r.InYearLocal,
              r.InDayLocal, r.InHourLocal, r.InMinLocal, stamp, sizeof stamp);
    FormatCut(text, static_cast<int>(sizeof text), "Ended    : %s", stamp);
    Left(4, text);
    if (std::strcmp(r.SRC, r.DST) == 0) {
        FormatCut(text, static_cast<int>(sizeof text), "%s Flight Check", r.ACType);
    } else {
        // GetFlagsText delivers through ManifestWeights.FlagsText, so it has to run before that
        // field is read.
        GetFlagsText(r.Special, r.PAX);
        FormatCut(text, static_cast<int>(sizeof text), "Flags    : %s", ManifestWeights.FlagsText);
    }
    Left(5, text);
    ArrivalLine(r);
    char letters[16] = "";
    const int condition = EvalCondition(r.Special, r.PAX, r.MinG, r.MaxG, r.LandSpeed, r.AltMins, r.Code, letters);
    FormatCut(text, static_cast<int>(sizeof text), "Condition: %d/10", condition);
    Left(7, text);
    const int score = ScoreFlight(index);
    // Codes with M as second letter, such as CM, DM and AM, count as justified whatever
    // ScoreFlight left in the flag; hence this follows the call.
    if (r.Code[0] && r.Code[1] == 'M') ScoreSheet.Justified = 1;
    const char* reason = ReasonFor(r.Code);
    FormatCut(text, static_cast<int>(sizeof text), "Score    : %d %s ", score, reason);
    Left(8, text);
    if (reason[0] && !ScoreSheet.Justified && !CodeIs(r.Code, "XX")) Left(9, "(Reason Not Accepted)");
}

}  // namespace

// ================================================================ History Summary (18)

void DrawHistorySummary() {
    HeaderLine(1, 1, "History Summary", 18);
    EvalHistory();
    // An empty logbook gives -1 here, the index before the first record. PilotTotals is read only
    // after this call.
    GetPilotTotals(Records() - 1);
    const PilotTotalsState& t = PilotTotals;
    char text[DisplayTextSize];
    FormatCut(text, static_cast<int>(sizeof text), "Total Flights: %d", t.Flights);
    Left(3, text);
    FormatCut(text, static_cast<int>(sizeof text), "Total Time   : %d:%02d", t.TotalMinutes / 60, t.TotalMinutes % 60);
    Left(4, text);
    const int average = t.LevelAverage < 0 ? 0 : t.LevelAverage;
    FormatCut(text, static_cast<int>(sizeof text), "Current Score: %d (%d %s)", average, t.LevelCount, t.LevelCount >= 2 ? "flights" : "flight");
    Left(5, text);
    FormatCut(text, static_cast<int>(sizeof text), "Cash Earned  : $%d.00", t.PayTotal);
    Left(6, text);
    const int level = t.Level < 0 ? 0 : t.Level;
    FormatCut(text, static_cast<int>(sizeof text), "Current Level: $%d/hr %s", LevelEntry(level).Pay, LevelEntry(level).Name);
    Left(7, text);
    // Levels count from 0, so 9 is the tenth and has no next level to describe. The branch also
    // keeps LevelScore and Hours from being read at 9 or above.
    if (level >= 9) {
        Left(8, "Score To Next: (none)");
        Left(9, "Time to Next : (none)");
        Left(10, "Next Level   : You're on Top!");
    } else {
        FormatCut(text, static_cast<int>(sizeof text), "Score To Next: %d", EmployeeLevels.LevelScore[level]);
        Left(8, text);
        // Wide: the minutes come from the logbook as they were stored.
        const long long remaining = static_cast<long long>(EmployeeLevels.Hours[level]) * 60 - t.TotalMinutes;
        // 10 hours required less 430 minutes flown leaves 170, shown as 2:50. Zero or less means
        // the hours are already met.
        if (remaining > 0) FormatCut(text, static_cast<int>(sizeof text), "Time to Next : %lld:%02lld", remaining / 60, remaining % 60);
        else scpy(text, sizeof text, "Time to Next : (none)");
        Left(9, text);
        FormatCut(text, static_cast<int>(sizeof text), "Next Level   : $%d/hr %s", LevelEntry(level + 1).Pay, LevelEntry(level + 1).Name);
        Left(10, text);
    }
    AddDisplayItem(12, 1, 0, "<RETURN", ColourGreen);
    AddDisplayItem(12, -2, 0, "DETAILS>", ColourGreen);
    SetLskActions(0, 0, 0, 0, 1, 9, 0, 0, 0, 0, 0, 1);
    SetOnlyFunctionKeys(1);
}

void HistorySummaryAction(int code) {
    switch (code) {
    case 1:
        // Details always open at the first record, and PreviousPage lets RETURN on page 19 come
        // back here.
        Requests.RecordToShow = 0;
        DeviceShell.PreviousPage = 18;
        SetPage(19);
        break;
    case 9: SetPage(10); break;
    case 10: SetPage(-1); break;
    default: break;
    }
    RenderPage();
}

// ================================================================ Flight Record (19)

void DrawFlightRecord() {
    EvalHistory();
    const int count = Records();
    // Handled before the clamp below, which would turn an empty logbook into index -1. RETURN is
    // then the only line key that answers.
    if (count == 0) {
        HeaderLine(1, 1, "Flight Record", 19);
        Centre(6, "You have not made any flights.");
        AddDisplayItem(12, 1, 0, "<RETURN", ColourGreen);
        SetOnlyLsk(5, 9);
        SetOnlyFunctionKeys(1);
        Pages.RefreshCountdown = 0;
        return;
    }
    // The index may come from another page; it always names a record.
    int& index = Requests.RecordToShow;
    // index refers to the shared request, so the corrected value stays for FlightRecordAction to
    // step from. With 5 records, 12 becomes 4 and HeaderLine gets 5 and 5.
    if (index < 0) index = 0;
    if (index > count - 1) index = count - 1;
    HeaderLine(index + 1, count, "Flight Record", 19);
    RecordLines(index);
    AddDisplayItem(10, 1, 0, "<FIRST", ColourGreen);
    AddDisplayItem(10, -2, 0, "LAST>", ColourGreen);
    AddDisplayItem(12, 1, 0, "<RETURN", ColourGreen);
    AddDisplayItem(12, -2, 0, "JUSTIFY>", ColourGreen);
    SetLskActions(0, 0, 0, 0, 3, 9, 0, 0, 0, 0, 4, 5);
    SetKeyActions(1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 0;
}

void FlightRecordAction(int code) {
    int& index = Requests.RecordToShow;
    switch (code) {
    case 1:
        if (index < Records() - 1) ++index;
        SetPage(19);
        break;
    case 2:
        if (index >= 1) --index;
        SetPage(19);
        break;
    case 3: index = 0; SetPage(19); break;
    case 4: index = LastLogIndex(); SetPage(19); break;
    case 5:
        ScoreSheet.FirstShown = 0;
        SetPage(40);
        break;
    case 9: SetPage(DeviceShell.PreviousPage); break;
    case 10: SetPage(-1); break;
    default: break;
    }
    RenderPage();
}

// ================================================================ Score Audit (40)

void DrawScoreAudit() {
    HeaderLine(1, 1, "Score Audit", 40);
    ScoreSheetState& s = ScoreSheet;
    const int count = s.Count < 0 ? 0 : (s.Count > ScoreItemMax ? ScoreItemMax : s.Count);
    // Also covers an empty sheet: with count 0 the start becomes 0 and the loop draws nothing.
    if (s.FirstShown < 0 || s.FirstShown >= count) s.FirstShown = 0;
    char text[DisplayTextSize];
    for (int k = 0; k < ScoreAuditRows && s.FirstShown + k < count; ++k) {
        const ScoreItem& it = s.Items[s.FirstShown + k];
        // Only kind 1 items carry a sign, and 0 points count as minus. The sign is printed apart
        // from the figure, which is why abs follows: -5 appears as "- 5".
        const char* sign = it.Kind == 1 ? (it.Points < 1 ? "-" : "+") : " ";
        FormatCut(text, static_cast<int>(sizeof text), "   %-26s %s%2d", it.Text, sign, std::abs(it.Points));
        Left(3 + k, text);
    }
    const bool more = s.FirstShown < count - ScoreAuditRows;
    const bool earlier = s.FirstShown >= 1;
    // Labels and key codes hang on the same flag, so with fewer than nine items the two keys show
    // nothing and do nothing.
    const bool ends = count >= 9;
    if (ends) {
        AddDisplayItem(10, -2, 0, "FIRST>", ColourGreen);
        AddDisplayItem(12, -2, 0, "<LAST", ColourGreen);
    }
    SetLskActions(0, 0, 0, 0, 0, 9, 0, 0, 0, 0, ends ? 3 : 0, ends ? 4 : 0);
    SetKeyActions(more ? 1 : 0, earlier ? 2 : 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    AddDisplayItem(12, 1, 0, "<RETURN", ColourGreen);
    Pages.RefreshCountdown = 0;
}

void ScoreAuditAction(int code) {
    ScoreSheetState& s = ScoreSheet;
    const int last = s.Count - ScoreAuditRows;
    switch (code) {
    case 1:
        s.FirstShown += ScoreAuditRows;
        // Paging past the end is pulled back so the last page stays full. For a sheet shorter than
        // one page this goes below 0, so the lower bound has to be applied second.
        if (s.FirstShown > last) s.FirstShown = last;
        if (s.FirstShown < 0) s.FirstShown = 0;
        break;
    case 2:
        s.FirstShown -= ScoreAuditRows;
        if (s.FirstShown < 0) s.FirstShown = 0;
        break;
    case 3: s.FirstShown = 0; break;
    case 4: s.FirstShown = last < 0 ? 0 : last; break;
    case 9: SetPage(19); RenderPage(); return;
    default: return;
    }
    SetPage(40);
    RenderPage();
}

// ================================================================ Congratulations (49)

void DrawCongratulations() {
    ClearScreen(49);
    ClearStatusLines();
    const int level = PilotTotals.Level < 0 ? 0 : PilotTotals.Level;
    const int entry = level > EmployeeLevelCount - 1 ? EmployeeLevelCount - 1 : level;
    char text[DisplayTextSize];
    Centre(0, "Congratulations!", ColourWhite, 0);
    FormatCut(text, static_cast<int>(sizeof text), "You Have Achieved Level %d!", level + 1);
    Centre(3, text);
    FormatCut(text, static_cast<int>(sizeof text), "<<< %s >>>", LevelEntry(entry).Name);
    Centre(4, text);
    FormatCut(text, static_cast<int>(sizeof text), "Pay rate is $%d.00/hour", LevelEntry(entry).Pay);
    Centre(6, text);
    if (level >= 9) {
        Centre(7, "This is the highest employee level");
        Centre(8, "for your airline, and is a great");
        Centre(9, "achievement. Congratulations!!");
    } else {
        // Level 3 inside is announced as Level 4 above, so the one after it is 5, two more than
        // the stored number.
        FormatCut(text, static_cast<int>(sizeof text), "Advancement to %d will require", level + 2);
        Centre(7, text);
        // The flights are the full requirement, whereas the hours are what is left: 500 required
        // with 320 flown reads 180.
        FormatCut(text, static_cast<int>(sizeof text), "%d flights %d more hours and", EmployeeLevels.Requirement[entry],
            EmployeeLevels.Hours[entry] - PilotTotals.TotalHours);
        Centre(8, text);
        FormatCut(text, static_cast<int>(sizeof text), "average score of %d for level.", EmployeeLevels.LevelScore[entry]);
        Centre(9, text);
    }
    AddDisplayItem(12, -2, 0, "PROCEED>", ColourGreen);
    SetOnlyLsk(11, 1);
    SetOnlyFunctionKeys(0);
    Pages.RefreshCountdown = 0;
}

void CongratulationsAction(int code) {
    // Only PROCEED leaves this page; any other code is dropped without a redraw.
    if (code != 1) return;
    LogF("ACARS %d: F%d", Pages.PageId, code);
    SetPage(10);
    RenderPage();
}

// ================================================================ A/C Inspection Required (74)

namespace {

// Remarks for one phase, shown as three lines. Every string is used as a format with the time word
// as argument, and supplies the leading t itself: "t%s" with "oday" gives today. A percent sign in
// any other use would break the text.
struct PhaseRemarks {
    const char* first;
    const char* second;         // takes the time word
    const char* praise;
    const char* blame;
    const char* secondBlame;    // a second line of its own when blamed, else null
};

// The second line of class 2 differs with the verdict.
constexpr PhaseRemarks Remarks[4] = {
    {"   Things can occur before takeoff,", "as t%s's flight has proven. You", "did well in managing everything!",
     "did far less than expected from us.", nullptr},
    {"   Most incidents occur in-flight,", "and your actions t%s seem to have", "been quite appropriate!!",
     "expected of someone in your rank!", "and your actions t%s where not"},
    {"   Landings are the most difficult", "flight phase for Captains to manage", "and t%s you performed superbly!",
     "and t%s you did so very poorly!", nullptr},
    {"   Accidents are always to be", "avoided, but with the airmanship you", "showed t%s, it's possible!",
     "showed t%s, it's difficult.", nullptr},
};

// Level 3 and any number outside 1 to 5 give the default.
const char* Downtime(int level) {
    switch (level) {
    case 1: return "an hour or so";
    case 2: return "several hours";
    case 4: return "several days";
    case 5: return "several weeks";
    default: return "a day or so";
    }
}

}  // namespace

void DrawInspectionRequired() {
    HeaderLine(1, 1, "A/C Inspection Required", 74);
    const MonitorState& m = Monitor;
    const bool blamed = m.CaptainDamage != 0;
    const char* unit = blamed ? "days" : "hours";
    const char* when = m.TimeOfDay == 2 || m.TimeOfDay == 4 ? "onight" : "oday";
    const int phase = m.InspectionPhase;
    // Phases 1 to 3 use rows 0 to 2; anything else falls to row 3, the general accident text, so
    // the index stays in range.
    const PhaseRemarks& p = Remarks[phase >= 1 && phase <= 3 ? phase - 1 : 3];
    char text[DisplayTextSize];
    auto line = [&](int row, const char* format) {
        // The remarks hold at most one "%s": the time word.
        FormatCut(text, static_cast<int>(sizeof text), format, when);
        AddDisplayItem(row, 1, 1, text, ColourGreen);
    };
    line(2, p.first);
    line(3, blamed && p.secondBlame ? p.secondBlame : p.second);
    line(4, blamed ? p.blame : p.praise);

    const OpenFlightValues& f = OpenFlight;
    char letters[16] = "";
    // Rates the flight from OpenFlight rather than from a logbook record, on the scale of ten the
    // record page shows; lower is worse. Only the low eight bits of Special are passed.
    const int r = EvalCondition(f.Special & 0xFF, f.PAX, f.MinG, f.MaxG, f.LandSpeed, f.AltMins, f.Code, letters);
    // Injuries are mentioned only with passengers aboard and ActualStage at 2 or more. A rating of
    // 5 or more reads as superficial, 2 to 4 as not serious and anything below 2 as major.
    if (f.PAX > 0 && LinkInputs.ActualStage >= 2) {
        if (r >= 5) {
            Left(5, "   Fortunately, there were only");
            Left(6, "superficial injuries all around.");
        } else if (r >= 2) {
            Left(5, "   There were injuries, thankfully");
            Left(6, "none were reported as serious.");
        } else {
            Left(5, "   We need not remind you of the");
            Left(6, "major injuries to PAX and crew.");
        }
    } else {
        Left(5, "   Damage to the aircraft and cargo");
        // Aircraft and cargo use other steps: 8 and up is minimal, 4 to 7 extensive, below 4 left
        // to the insurers.
        Left(6, r >= 8 ? "appears minimal, fortunately." : r >= 4 ? "is extensive, but not severe."
                                                               : "will be checked by all insurers.");
    }
    Left(7, "   This aircraft is currently not");
    FormatCut(text, static_cast<int>(sizeof text), "flightworthy - it needs %s", Downtime(m.InspectionLevel));
    Left(8, text);
    Left(9, "of inspections before flying again.");
    Left(10, "   Your assignment in this time is");
    Left(11, "to prepare yourself for several");
    FormatCut(text, static_cast<int>(sizeof text), "%s of briefings and paperwork!", unit);
    Left(12, text);
    // Cutting the name at 18 characters holds the line to 30, so a long name cannot push out the
    // words Flight Ops.
    FormatCut(text, static_cast<int>(sizeof text), "-%.18s Flight Ops", Airline.ShortName);
    Right(13, text);
    SetLskActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    SetOnlyFunctionKeys(0);
    Pages.RefreshCountdown = 0;
    LogF("Inspection required - GTOD:%d, AD:%d, Ph:%d, Le:%d, i:%d", m.TimeOfDay, m.CaptainDamage, phase,
         m.InspectionLevel, r);
}
