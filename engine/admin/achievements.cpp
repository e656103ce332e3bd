// The Achievements page: pay level, grade needs, gross pay, appeal points,
// the company figures and the career entries, refilled on every visit.
#include "engine/admin/achievements.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "engine/admin/careerevents.h"
#include "engine/admin/concerns.h"
#include "engine/admin/contracts.h"
#include "engine/admin/dispatch.h"
#include "engine/admin/economics.h"
#include "engine/admin/mainwindow.h"
#include "engine/admin/pages.h"
#include "engine/admin/pagefields.h"
#include "engine/admin/pending.h"
#include "engine/admin/shell.h"
#include "engine/admin/update.h"
#include "engine/core/log.h"
#include "engine/core/profile.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/state/adminstart.h"
#include "engine/groundops/references.h"
#include "engine/monitor/career.h"
#include "engine/persistence/logbook.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/options.h"
#include "engine/state/persistence.h"
#include "engine/state/profile.h"
#include "engine/state/references.h"
#include "engine/state/simkind.h"
#include "engine/world/airline.h"
#include "platform/win/clock.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/propsheet.h"

// ShowReputation sets this before it writes any field, and ResetAchievementsPage clears it.
win::HWND AchievementsWindow = nullptr;
win::DLGPROC UpdateReminderProc = nullptr;

namespace {

// Set before the work in VersionCheckOnce begins, so a fill that arrives while the reminder dialog
// is still open does not start the work again. ResetAchievementsPage puts it back to 0.
int housekeepingDone = 0;

// The two built-in welcome letters; "%s" is the pilot's or the airline's
// name as the line says.
const char* const WelcomeOwn[] = {
    " ",
    "Welcome, %s, to your new career with %s!",
    " ",
    "You can start making flights for us by using the 'Flight Dispatch' tab above.  Select an airport, aircraft type and",
    "flight type then click on 'Find Flights'. If you have a special assignment you can construct the flight using the ",
    "'Specify Flight Details' button.  Select your flight from the list and use the lower area to negotiate the planning",
    "details with our Dispatch office.",
    " ",
    "You can review the highlights of your career here on this tab and the 'Areas of Concern' tab, and review all the "
    "details on",
    "the 'Flight Log' tab.  As you progress you will accumulate Quality Points.  These points are a measure of your "
    "progress",
    "and they can also be used to appeal penalties accessed against you.  To do this select a flight from the 'Flight "
    "Log'",
    "tab and use the 'View Details' button to access the 'Appeal' button.",
    " ",
    "Sincerely",
    "%s Chief Pilot's Office.",
    " ",
    "Note: You may choose to install the Orvo Vexu device into our aircraft. Use the 'Vexu Installer'",
    "button on the 'Profiles and Settings' tab to install the device in any of your FS airplanes.",
    "Alternately, you may choose to use the External Vexu application available on the Skyhollow Start menu.",
    "For new pilots we strongly recommend the 'Tutorial for New Pilots' available on the Skyhollow Start menu.",
};
const char* const WelcomeAirline[] = {
    " ",
    "Congratulations and welcome to %s.",
    " ",
    "We recommend you begin service by reporting to an airport of your own choosing, and use your Vexu communications",
    "device to contact the dispatch office for a list of assignments you can select from.  The missions available to "
    "you",
    "will depend largely on the size and type of aircraft you choose to fly.  As you make each flight it will be "
    "evaluated",
    "and recorded.",
    " ",
    "You can review the highlights of your career here on this tab and the 'Areas of Concern' tab, and review all the "
    "details on",
    "the 'Flight Log' tab.  As you progress you will accumulate Quality Points.  These points are a measure of your "
    "progress",
    "and they can also be used to appeal any penalties accessed against you.  To do this select a flight from the "
    "'Flight Log'",
    "tab and use the 'View Details' button to access the 'Appeal' button.",
    " ",
    "Sincerely",
    "%s Chief Pilot's Office.",
    " ",
    "Note: You may choose to install the Orvo Vexu device into our aircraft. Use the 'Vexu Installer'",
    "button on the 'Profile and Settings' tab to install the device in any of your FS airplanes.",
    "Alternately, you may choose to use the External Vexu application available on the Skyhollow Start menu.",
};

void SetText(win::HWND page, int id, const char* text) { win::SetDlgItemText(page, id, text); }

void AddLine(win::HWND page, const char* text) {
    win::SendDlgItemMessage(page, IDC_ACH_LIST, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(text));
}

// Days from a fixed origin to a year's day, leap years counted.
int64_t DayNumber(int year, int dayOfYear) {
    // The full years before this one are counted, so this year's own leap day comes in through
    // dayOfYear. Day 365 of 2023 gives 738520 + 365 = 738885 and day 1 of 2024 gives 738885 + 1 =
    // 738886, one apart across the new year.
    const int64_t y = static_cast<int64_t>(year) - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + dayOfYear;
}

void Today(int* year, int* dayOfYear) {
    int y = 0, d = 0;
    GetDateTime(&y, &d, nullptr, nullptr, nullptr);
    if (y < 1) {
        // No simulator clock outside the simulator: the system's UTC date.
        const struct tm now = win::UtcTm();
        // tm_year counts from 1900 and tm_yday from 0, while DayNumber wants the full year and a
        // day counted from 1: 124 and 0 become 2024 and day 1.
        y = now.tm_year + 1900;
        d = now.tm_yday + 1;
    }
    *year = y;
    *dayOfYear = d;
}

// The first fill of a run: the configuration again and the version-check
// date, with the stand-alone program's reminder when the date is renewed.
void VersionCheckOnce() {
    if (housekeepingDone) return;
    housekeepingDone = 1;
    LoadCfg();
    int year = 0, day = 0;
    Today(&year, &day);
    // The new date is stored before the reminder opens, so a pilot is reminded at most once for
    // each renewal, and the date moves on even with no reminder set or no newer version.
    if (VersionCheckDue(Profile.CheckVersion[0], Profile.CheckVersion[1], year, day)) {
        Profile.CheckVersion[0] = year;
        Profile.CheckVersion[1] = day;
        if (UpdateReminderProc && NewerThanRunning(AdminStart.LatestVersion))
            win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(165), AdminShell.MainWindow,
                           UpdateReminderProc);
    }
    UpdateProfile();
}

// Keeps the table index within 0 to 9, so a caller may pass a level outside that range: -1 reads
// row 0 and 10 reads row 9.
void LevelNameRate(int level, const char** name, int* rate) {
    const int i = level < 0 ? 0 : (level > 9 ? 9 : level);
    *name = PayLevelTable[i].Name;
    *rate = PayLevelTable[i].Pay;
}

// The airport where the newest closed flight ended becomes the current one.
void TakeLastArrival() {
    // Searches backwards so that the first match is the newest. AtAirport wins over DST when it is
    // filled in, and with no record of status 1 the current airport stays as it was.
    for (int i = LogbookRecords() - 1; i >= 0; --i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.Status != 1) continue;
        scpy(CurrentAirport.Icao, sizeof CurrentAirport.Icao, r.AtAirport[0] ? r.AtAirport : r.DST);
        return;
    }
}

// True when the pilot totals were computed over this logbook.
bool FillSummary(win::HWND page, bool logLoaded) {
    // One record is not enough for a summary. Returning false leaves the totals to FillCompany,
    // and the emptied entry list sends FillList to a welcome letter.
    if (!logLoaded || LogbookRecords() < 2) {
        SetText(page, IDC_ACH_SUMMARY, "");
        // Entries left by another page or airline are not this career's.
        CareerEventList.Count = 0;
        return false;
    }
    TakeLastArrival();
    // The balance is kept for the appeal points below, which also need CountTotal and so wait for
    // GetPilotTotals.
    const int balance = CareerEvents(LogbookRecords());
    GetPilotTotals(LogbookRecords() - 1);
    // A reference, not a copy: whatever the calls below change in PilotTotals shows in the texts.
    const PilotTotalsState& t = PilotTotals;

    char first[512], second[512], third[512], appeals[128] = "";
    const char* name = nullptr;
    int rate = 0;
    // With under one hour or a negative average there is nothing to grade, and appeals stays
    // empty, so the third sentence ends after the pay total.
    if (t.TotalHours < 1 || t.LevelAverage < 0) {
        LevelNameRate(t.Level, &name, &rate);
        std::snprintf(first, sizeof first, "You are pay level %d (%s - %d/hour) with no logged hours and no score.\n",
                      t.Level + 1, name, rate);
    } else {
        GradeFromScore(t.LevelAverage);
        LevelNameRate(t.Level, &name, &rate);
        // Level counts from 0 but is shown from 1, and no higher than 10: level 3 reads as 4, and
        // 12 reads as 10.
        const int shown = t.Level >= 10 ? 10 : t.Level + 1;
        std::snprintf(first, sizeof first, "You are pay level %d (%s - %d/hour) with %d hours and a level score of %d (%s).\n",
                      shown, name, rate, t.TotalHours, t.LevelAverage, GradeText);
        std::snprintf(appeals, sizeof appeals, "  You have %d points for appeals.",
                      AppealPointsAvailable(balance, t.CountTotal));
    }
    if (t.Level >= 9) {
        scpy(second, sizeof second, "You've reached the top level in our airline, congratulations on your career!\n");
    } else {
        const int i = t.Level < 0 ? 0 : t.Level;
        // Hours[i] and LevelScore[i] are what it takes to leave level i. With 500 hours asked and
        // 420 flown, need is 80 and both conditions are named; once need is 0 or less, only the
        // score is named.
        const int need = EmployeeLevels.Hours[i] - t.TotalHours;
        LevelNameRate(i + 1, &name, &rate);
        if (need > 0)
            std::snprintf(second, sizeof second,
                          "You need %d more hours and a level score of %d to reach the next pay grade (%s - %d/hour).\n",
                          need, EmployeeLevels.LevelScore[i], name, rate);
        else
            std::snprintf(second, sizeof second,
                          "You need to improve your level score to %d to advance to the next pay grade (%s - %d/hour).\n",
                          EmployeeLevels.LevelScore[i], name, rate);
    }
    std::snprintf(third, sizeof third, "The total gross pay received so far in your career is %s%d.%s",
                  Airline.CurrencySign, t.PayTotal, appeals);
    const std::string text = std::string(first) + second + third;
    SetText(page, IDC_ACH_SUMMARY, text.c_str());
    return true;
}

void FillCompany(win::HWND page, bool totalsDone) {
    if (!AirlineHasRoutes) {
        SetText(page, IDC_ACH_COMPANY, "");
        SetText(page, IDC_ACH_REPUTATION, "");
        SetText(page, IDC_ACH_PROFIT, "");
        return;
    }
    // A logbook without a summary still shows its own standing, not one an
    // earlier walk over another logbook left.
    if (!totalsDone && LogbookRecords() > 0) {
        GetPilotTotals(LogbookRecords() - 1);
    } else if (!totalsDone) {
        // No flights: a new pilot's standing, for the page only; the payload
        // planner keeps the figure it had.
        const int planned = Plan.PilotLoadFactor;
        PilotTotalsWalk walk;
        BeginPilotTotals(walk);
        FinishPilotTotals(walk, -1);
        Plan.PilotLoadFactor = planned;
    }
    // The standing as the career walk left it, before the export recomputes.
    const int reputation =
        PilotTotals.ReputationTally > PilotTotals.Standing ? PilotTotals.ReputationTally : PilotTotals.Standing;
    SetText(page, IDC_ACH_COMPANY, "Company Data");
    // Every fill exports afresh: the profit file is written again.
    const bool exported = ExportProfit(ExtendedLogMax) == 1;
    char text[96];
    std::snprintf(text, sizeof text, "Reputation: %d", reputation);
    SetText(page, IDC_ACH_REPUTATION, text);
    // No profit file, no figure: the total would be an earlier one's.
    if (exported)
        CompanyResultText(AirlineBottomLine, text, sizeof text);
    else
        text[0] = '\0';
    SetText(page, IDC_ACH_PROFIT, text);
}

void Employment(win::HWND page) {
    // A lone pilot made by default counts as nobody hired yet, as does an empty pilot list or a
    // current id of -1.
    const bool onlyDefault = Pilots.Count == 1 && Profile.DefaultPilotCreated;
    if (Pilots.Count < 1 || Pilots.CurrentId == -1 || onlyDefault) {
        if (Sim.Msfs) {
            win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(139), AdminShell.MainWindow,
                           EmploymentApplicationProc);
            win::EndDialog(page, 0);
        } else {
            win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(149), AdminShell.MainWindow,
                           GettingStartedProc);
            // Once the mark is gone, a lone pilot who is selected counts as hired, so the next
            // fill goes on to the employment texts instead of this dialog.
            Profile.DefaultPilotCreated = 0;
        }
        return;
    }
    SetText(page, IDC_ACH_CHANGE, "Change Airline and/or Pilot");
    char text[160];
    std::snprintf(text, sizeof text, "%s flying for %s", Pilots.CurrentName, Airline.Name);
    SetText(page, IDC_ACH_EMPLOYED, text);
}

// Three sources are tried in order: the career entries, the airline's own letter, then a built-in
// one. The first that has something fills the list alone.
void FillList(win::HWND page) {
    win::SendDlgItemMessage(page, IDC_ACH_LIST, win::LB_RESETCONTENT, 0, 0);
    const CareerEventListState& l = CareerEventList;
    if (l.Count > 0) {
        // Entries with negative points are left out. If that leaves none, the list stays empty,
        // since a Count above 0 has already ruled out the letters.
        for (int i = 0; i < l.Count && i < CareerEventMax; ++i)
            if (l.Entries[i].Points >= 0) AddLine(page, l.Entries[i].Text);
        return;
    }
    if (LoadAirlineWelcome() == 1 && References.WelcomeCount > 0) {
        for (int i = 0; i < References.WelcomeCount && i < WelcomeLineMax; ++i) {
            // The lines keep their line ends; the list shows the text only.
            char line[WelcomeLineSize];
            scpy(line, sizeof line, References.Welcome[i]);
            StripCrLf(line);
            AddLine(page, line);
        }
        return;
    }
    const bool own = Options.DisableZirFeatures == 1;
    const char* const* lines = own ? WelcomeOwn : WelcomeAirline;
    const int count = own ? static_cast<int>(std::size(WelcomeOwn)) : static_cast<int>(std::size(WelcomeAirline));
    for (int i = 0; i < count; ++i) {
        char line[256];
        // Tested before the general "%s" case because this line needs two names; the branch below
        // passes only the airline's.
        if (i == 1 && own)
            std::snprintf(line, sizeof line, lines[i], Pilots.CurrentName, Airline.Name);
        else if (std::strstr(lines[i], "%s"))
            std::snprintf(line, sizeof line, lines[i], Airline.Name);
        else
            scpy(line, sizeof line, lines[i]);
        AddLine(page, line);
    }
}

// A contract whose stages are all flown is congratulated and cleared; one
// still under way stays with the pilot.
void FinishedContract() {
    if (Profile.Msid[0] < 1) return;
    ReadProfile("profile.cfg");
    LoadLog();
    // The contract is tested again because ReadProfile may have replaced the numbers tested above.
    // Stage 100 is the finished one; any other leaves the contract in place.
    if (Profile.Msid[0] < 1 || CurrentContractStage() != 100) return;
    char text[160];
    std::snprintf(text, sizeof text, "Congratulations on the successful completion of Contract #%d-%d", Profile.Msid[0],
                  Profile.Msid[1]);
    win::MessageBox(AdminShell.MainWindow, text, "Contracts", win::MB_OK);
    // Cleared after the message, whose text needs these numbers, and so that the next fill does
    // not congratulate the pilot again.
    ClearProfileMission();
}

}  // namespace

int VersionCheckDue(int storedYear, int storedDay, int year, int dayOfYear) {
    if (storedYear >= 9999) return 0;
    if (storedYear > year) return 0;
    // Whole days are turned into minutes, 7200 of them being five days. Stored day 10 and today
    // day 15 give exactly 7200 and are not due; day 16 gives 8640 and is.
    const int64_t minutes = (DayNumber(year, dayOfYear) - DayNumber(storedYear, storedDay)) * 1440;
    return minutes > 7200;
}

void CompanyResultText(double total, char* out, int size) {
    char number[64];
    // Both limits are exclusive: 1000000 prints as "Profit: 1000000.00", while 2345678 prints as
    // "Profit: 2.346M".
    if (total > 1000000.0 || total < -1000000.0)
        std::snprintf(number, sizeof number, "%.3fM", total / 1000000.0);
    else
        std::snprintf(number, sizeof number, "%.2f", total);
    std::snprintf(out, static_cast<size_t>(size), total > 0 ? "Profit: %s" : "Loss: %s", number);
}

void ResetAchievementsPage() {
    AchievementsWindow = nullptr;
    housekeepingDone = 0;
}

void ShowReputation(win::HWND page) {
    if (!page) return;
    AchievementsWindow = page;
    char saved[sizeof Profile.CurrentAirline];
    // The loads during the fill may change the current airline; the copy put back at the end keeps
    // such a change from outlasting the fill.
    scpy(saved, sizeof saved, Profile.CurrentAirline);

    // The configuration and the airline are loaded first, because the steps below read Options,
    // Airline and AirlineHasRoutes.
    LoadCfg();
    ListAirlineFiles();
    LoadAirline();

    LoadCustomsExceptions("SSF G101");
    LoadCustomsPreclearance("SSF F101");
    if (Options.Percentnode > 0) LoadNodes();

    const bool logLoaded = LoadCareerLog();
    VersionCheckOnce();

    // The order matters: FillSummary leaves the totals that FillCompany shows and the entries that
    // FillList lists.
    const bool totalsDone = FillSummary(page, logLoaded);
    FillCompany(page, totalsDone);
    Employment(page);
    FillList(page);
    // Comes last because it reads the profile and the log again, after the steps above have
    // finished with them.
    FinishedContract();

    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, saved);
}

win::INT_PTR AchievementsProc(win::HWND page, win::UINT message, win::WPARAM, win::LPARAM lParam) {
    switch (message) {
    case win::WM_INITDIALOG:
        ReportWriteFailure();
        Enable(page, IDC_ACH_CHANGE, false);
        return 1;
    case win::WM_NOTIFY: {
        const auto* hdr = reinterpret_cast<const win::NMHDR*>(lParam);
        // PSN_SETACTIVE comes each time the page is turned to, which is what refills it on every
        // visit.
        if (hdr && hdr->code == win::PSN_SETACTIVE) ShowReputation(page);
        // A dialog procedure's return value only says the notice was handled; the property sheet
        // takes the answer from DWLP_MSGRESULT, where 0 lets the page become active.
        win::SetWindowLongPtr(page, win::DWLP_MSGRESULT, 0);
        return 1;
    }
    case win::WM_HELP: return 1;
    default: return 0;
    }
}
