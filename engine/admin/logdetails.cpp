// Log Entry Details (dialog 137): one logbook flight in full.
#include "engine/admin/logdetails.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/admin/careerevents.h"
#include "engine/admin/concerns.h"
#include "engine/admin/dispatch.h"
#include "engine/admin/economics.h"
#include "engine/admin/flightlog.h"
#include "engine/admin/pagefields.h"
#include "engine/admin/shell.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/core/units.h"
#include "engine/groundops/dispatch.h"
#include "engine/monitor/career.h"
#include "engine/persistence/extendedlog.h"
#include "engine/persistence/logbook.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/options.h"
#include "engine/state/persistence.h"
#include "engine/state/profile.h"
#include "engine/state/timeinfo.h"
#include "engine/state/worldinputs.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/window.h"

// The Administrator program reads no stage: its open flights await the pilot.
[[gnu::weak]] int LiveFlightStage() { return 0; }

namespace {

constexpr int IdList = 1000;
constexpr int IdChangeVa = 1087;
constexpr int IdRecalculate = 1088;
constexpr int IdHeader = 1106;
constexpr int IdLines[5] = {1107, 1108, 1109, 1110, 1837};
constexpr int IdAppeal = 1343;

// An empty logbook makes every index invalid, since the upper bound is the current record count.
bool ValidRecord(int index) { return index >= 0 && index < LogbookRecords(); }

// VaState counts only once Status is 1, so a record that is not closed reads ACTIVE whatever its
// VaState holds.
const char* StatusWord(const FlightRecord& r) {
    if (r.Status != 1) return "ACTIVE";
    if (r.VaState == 1) return "SENT";
    if (r.VaState == 2) return "PREVIOUSLY SENT";
    return "CLOSED";
}

// "<date> <time>" of the out or in stamp, in the clock the record asks for.
void StampText(const FlightRecord& r, bool in, char* out, size_t size) {
    // LogStampTexts leaves its result in the shared Times texts, which the next call replaces. The
    // stamp is therefore copied into the caller's buffer at once; ResultLines needs the out and in
    // stamps side by side.
    LogStampTexts(r, in);
    std::snprintf(out, size, "%s %s", Times.DateText, Times.TimeText);
}

// Check selects the wording: 0 is an ordinary flight, bit 0x80 a mission or skills flight, any
// other value a flight check. With 0x80 set, ContractNo 5 gives "Mission No 5", while 1 or less
// gives the skills text with the aircraft type.
void HeaderText(const FlightRecord& r, char* out, size_t size) {
    if (r.Check == 0)
        std::snprintf(out, size, "Flight %d-%d from %s to %s alternate %s - Status: %s", r.Logno, r.Seq, r.SRC, r.DST,
                      r.ALT[0] ? r.ALT : "NONE", StatusWord(r));
    else if (r.Check & 0x80)
        if (r.ContractNo > 1) std::snprintf(out, size, "Mission No %d", r.ContractNo);
        else std::snprintf(out, size, "Skills Development Flight - %s", r.ACType);
    else
        std::snprintf(out, size, "Flight Check for %s - Cumulative Status", r.ACType);
}

// Values outside 0 to 6, negative ones included, fall through to "Unload".
const char* StageText(int stage) {
    switch (stage) {
    case 0: return "(Flight is Awaiting PIC)";
    case 1: return "(ACARS Login)";
    case 2: return "Pre-Load Status";
    case 3: return "Loading";
    case 4: return "Taxi for Departure";
    case 5: return "Enroute";
    case 6: return "Taxi to Gate/Ramp";
    default: return "Unload";
    }
}

const char* CancelText(char reason) {
    switch (reason) {
    case 'R': return "Flight was reassigned to another pilot.";
    case 'P': return "Flight Canceled at the pilot's request.";
    case 'W': return "Flight Canceled due to adverse weather";
    case 'M': return "Flight Canceled due to mechanical fault.";
    case 'E': return "Flight Canceled due to declared emergency.";
    default: return "";
    }
}

// The stage number is printed without its sign, so stages 2 and -2 read the same. A ContractNo
// below 1 means that there is no contract.
void ContractLine(const FlightRecord& r, char* out, size_t size) {
    if (r.ContractNo >= 1)
        std::snprintf(out, size, "Contract #%d-%d Stage #%d ", r.ContractNo, r.ContractSeq, std::abs(r.ContractStageNo));
    else
        scpy(out, static_cast<int>(size), "No contract associated with this flight");
}

// The special-handling words of the record, without the cabin-service codes.
const char* FlagsWords(const FlightRecord& r) {
    GetFlagsText(r.Special, r.PAX);
    // The text is cut in place at " SVC(", so the shared FlagsText stays shortened after this
    // call. The returned pointer is that same buffer and must be used before GetFlagsText runs
    // again.
    if (char* svc = std::strstr(ManifestWeights.FlagsText, " SVC(")) *svc = '\0';
    return ManifestWeights.FlagsText;
}

// The five result lines (1107, 1108, 1109, 1110, 1837).
void ResultLines(const FlightRecord& r, char lines[5][300]) {
    // Several branches below return with some lines unset, and Open sends all five to the dialog.
    // Emptying them first keeps uninitialised text off the screen.
    for (int i = 0; i < 5; ++i) lines[i][0] = '\0';
    constexpr size_t n = 300;
    // The order of the tests matters: an open flight has no result yet, and a cancelled one has no
    // times worth printing, so both leave before the stamps are read.
    if (r.Status != 1) {
        scpy(lines[0], n, StageText(LiveFlightStage()));
        ContractLine(r, lines[4], n);
        return;
    }
    // The second character of Code gives the reason: "CW" shows the adverse weather text. An
    // unknown reason leaves the line empty, and the other four lines stay empty in either case.
    if (r.Check == 0 && r.Code[0] == 'C') {
        scpy(lines[0], n, CancelText(r.Code[1]));
        return;
    }
    char departed[80], arrived[80];
    StampText(r, false, departed, sizeof departed);
    StampText(r, true, arrived, sizeof arrived);
    // Minutes are split by division and remainder: an ETE of 125 prints as 2:05. The remainder
    // loses its sign so that -65 prints as -1:05 and not with a second minus.
    if (r.Check == 0) {
        std::snprintf(lines[0], n, "Departed %s Arrived %s ETE %d:%02d ATE %d:%02d", departed, arrived, r.ETE / 60,
                      std::abs(r.ETE % 60), r.Minutes / 60, std::abs(r.Minutes % 60));
        std::snprintf(lines[1], n, "Aircraft %s/%s Ground Speed %d Fuel Burn %d ", r.ACType, r.ACID, r.AvgGS,
                      std::abs(r.FuelBurn));
        // The G values are stored as ten-thousandths, so 12500 is shown as 1.25. The landing speed
        // is shown without its sign.
        std::snprintf(lines[2], n, "Payload %d Min.G %3.2f Max.G %3.2f Landing Speed %d FPM", r.Payload,
                      r.MinG / 10000.0, r.MaxG / 10000.0, std::abs(static_cast<int>(r.LandSpeed)));
        const char* flags = FlagsWords(r);
        if (r.AssignedNo >= 1) {
            char va[32];
            std::snprintf(va, sizeof va, "%s%d", Airline.Code, r.AssignedNo);
            std::snprintf(lines[3], n, "VA: %s Flags: %s", va, flags);
        } else {
            std::snprintf(lines[3], n, "Special Flags: %s", flags);
        }
        ContractLine(r, lines[4], n);
        return;
    }
    std::snprintf(lines[0], n, "Departed %s Arrived %s Time %d:%02d", departed, arrived, r.ETE / 60,
                  std::abs(r.ETE % 60));
    // This is the same test as the mission case in HeaderText, so header and result lines agree on
    // what the record is. Skills flights and flight checks continue below.
    if ((r.Check & 0x80) && r.ContractNo > 1) {
        std::snprintf(lines[1], n, "Aircraft %s/%s", r.ACType, r.ACID);
        std::snprintf(lines[2], n, "Hits Sustained: %d", r.HitsSustained);
        std::snprintf(lines[3], n, "Targets Damaged: %d", r.TargetsDamaged);
        return;
    }
    // The low three bits of Check hold the number of landings, 0 to 7. Bits 0x10 and 0x20 record
    // the steep turn and the stall: a Check of 0x33 means three landings with both done.
    std::snprintf(lines[1], n, "Aircraft %s/%s Landings: %d", r.ACType, r.ACID, r.Check & 0x07);
    if (!(r.Check & 0x80)) {
        const bool turn = r.Check & 0x10, stall = r.Check & 0x20;
        std::snprintf(lines[2], n, "%s%s%s", turn ? "Steep Turn Complete" : "", turn && stall ? " / " : "",
                      stall ? " Stall Complete" : "");
    }
}

// The extended log runs parallel to the logbook by index. The record must be closed, its index
// must lie within both the count and the table size, and the flight numbers must agree. Logno is
// cut to its low 16 bits for this, so -1 would compare as 65535.
bool EconomicsHeld(int index) {
    const FlightRecord& r = Logbook.Records[index];
    return r.Status == 1 && index < ExtendedLog.Count && index < ExtendedLogMax &&
           ExtendedLog.Records[index].FlightNo == static_cast<uint16_t>(r.Logno & 0xFFFF);
}

// Scores the flight afresh and counts the items of kind 1 with negative points. The shared
// ScoreSheet holds this flight afterwards, replacing whatever was scored before.
int PenaltyCount(int index) {
    ScoreFlight(-index);
    int count = 0;
    for (int i = 0; i < ScoreSheet.Count && i < ScoreItemMax; ++i)
        if (ScoreSheet.Items[i].Kind == 1 && ScoreSheet.Items[i].Points < 0) ++count;
    return count;
}

void EnableAppeal(win::HWND d, int index) {
    // PenaltyCount stands last so that the flight is scored only when editing is allowed and the
    // record is closed.
    Enable(d, IdAppeal, LogEditAllowed && Logbook.Records[index].Status == 1 && PenaltyCount(index) > 0);
}

void AddLine(win::HWND list, const char* text) {
    win::SendMessage(list, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(text));
}

// Each way out of this dialog goes through here, so DetailsOpen is cleared whenever the dialog
// ends.
void Close(win::HWND d, win::INT_PTR result) {
    FlightLog.DetailsOpen = 0;
    win::EndDialog(d, result);
}

void Open(win::HWND d) {
    ReportWriteFailure();
    FlightLog.DetailsOpen = 1;
    const int index = FlightLog.SelectedRecord;
    // The selection may point at no record, for example in an empty logbook. The dialog then ends
    // with result 2, the same as Cancel, before any record is touched.
    if (!ValidRecord(index)) {
        Close(d, 2);
        return;
    }
    const FlightRecord& r = Logbook.Records[index];
    char text[240];
    HeaderText(r, text, sizeof text);
    win::SetDlgItemText(d, IdHeader, text);
    // This airline's and pilot's economics, not a table another left.
    if (AirlineHasRoutes == 1) LoadLogExtended();
    // Must follow the load above, because EconomicsHeld looks into the extended log. The button is
    // hidden, not greyed, when there is nothing to recalculate from.
    win::ShowWindow(win::GetDlgItem(d, IdRecalculate), EconomicsHeld(index) ? win::SW_SHOW : win::SW_HIDE);
    char lines[5][300];
    ResultLines(r, lines);
    // Texts and controls are paired by position, so the order of IdLines must match the order in
    // which ResultLines fills its array.
    for (int i = 0; i < 5; ++i) win::SetDlgItemText(d, IdLines[i], lines[i]);
    FormatLogDetails(win::GetDlgItem(d, IdList), index);
    EnableAppeal(d, index);
}

void ChangeVaNumber(win::HWND d, int index) {
    if (VaDialogOpen) return;
    FlightRecord& r = Logbook.Records[index];
    // The dialog starts from the number already assigned, or from the logbook number if there is
    // none.
    VaNumberInput = r.AssignedNo > 0 ? r.AssignedNo : r.Logno;
    // Cleared before the dialog runs, so that a value left by an earlier use is not taken for a
    // change now.
    VaNumberChanged = 0;
    win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(164), d, AssignVaFlightProc);
    if (VaNumberChanged > 0) r.AssignedNo = static_cast<int16_t>(VaNumberInput);
    // Runs whether or not the number changed, as does the refill of the list.
    WriteLogBin(0);
    FormatLogDetails(win::GetDlgItem(d, IdList), index);
}

void Recalculate(win::HWND d, int index) {
    // The button is hidden in this case, but the command is checked again here before anything is
    // cleared.
    if (!EconomicsHeld(index)) return;
    if (win::MessageBox(AdminShell.MainWindow,
                        "Click 'Yes' to recalculate your Airline's Economic Data\nbeginning with this flight.",
                        "Recalculate Economy?", win::MB_YESNO) != win::IDYES)
        return;
    // A negative result stops here, before the extended log is written or the profit exported. On
    // success both steps run in this order, and the export begins at the same record.
    if (ClearExtendedLog(index, 1) < 0) return;
    WriteLogExtended();
    ExportProfit(index);
    FormatLogDetails(win::GetDlgItem(d, IdList), index);
}

void Appeal(win::HWND d, int index) {
    // With an appeal already open, the details dialog closes instead of starting a second one.
    if (AppealOpen) {
        Close(d, 2);
        return;
    }
    const int balance = CareerEvents(LogbookRecords());
    // Must run before PilotTotals.CountTotal is read on the next line. It takes the index of the
    // last record, while CareerEvents above takes the record count.
    GetPilotTotals(LogbookRecords() - 1);
    const int available = AppealPointsAvailable(balance, PilotTotals.CountTotal);
    // Having exactly the minimum is enough: with a minimum of 10, 9 points are refused and 10 go
    // on to the appeal dialog.
    if (available < Options.QpMinimumToAppeal) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "Sorry but you don't have enough points to currently appeal anything.\nYou need a minimum of %d "
                      "Quality Points to lodge an appeal.",
                      Options.QpMinimumToAppeal);
        win::MessageBox(AdminShell.MainWindow, text, "Appeal Denied", win::MB_OK);
        Close(d, 2);
        return;
    }
    win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(168), d, AppealPenaltiesProc);
    // The button goes off first and comes back only if the new scoring in EnableAppeal still finds
    // a penalty.
    Enable(d, IdAppeal, false);
    FormatLogDetails(win::GetDlgItem(d, IdList), index);
    EnableAppeal(d, index);
}

} // namespace

void FormatLogDetails(win::HWND list, int index) {
    // An invalid index returns before the reset, so the list keeps its former content.
    if (!ValidRecord(index)) return;
    win::SendMessage(list, win::LB_RESETCONTENT, 0, 0);
    const FlightRecord& r = Logbook.Records[index];
    char text[200];
    if (r.Status == 1) {
        // The index is negated just as in PenaltyCount, so the list and the appeal button rest on
        // the same scoring.
        ScoreFlight(-index);
        for (int i = 0; i < ScoreSheet.Count && i < ScoreItemMax; ++i) {
            const ScoreItem& item = ScoreSheet.Items[i];
            if (!item.Text[0]) continue;
            // ScoreNoPoints is a marker, not a score, so it must be tested before Points is
            // printed or graded.
            if (item.Points == ScoreNoPoints) {
                scpy(text, sizeof text, item.Text);
            } else if (item.Kind == 1) {
                // The minus sign comes from the number itself and the plus is added by hand: -5
                // gives "(-5)" and 5 gives "(+5)".
                std::snprintf(text, sizeof text, "%s %s%d%s %s", item.Text, item.Points < 0 ? "(" : "(+", item.Points,
                              ")", "");
            } else {
                // Sets GradeText, which the next line prints, so the two must stay together.
                GradeFromScore(item.Points);
                std::snprintf(text, sizeof text, "%s %s%d%s %s", item.Text, " = ", item.Points, "", GradeText);
            }
            AddLine(list, text);
        }
        return;
    }
    // The plan of a flight not started is the dispatch's current flight.
    CurrentFlight.FlightNumber = r.Logno;
    CurrentFlight.Sequence = r.Seq;
    AddLine(list, "This Flight has not started.");
    // A negative OutYear selects the Zulu schedule, otherwise the local one is used. An arrival,
    // or a local departure, is listed only when its own year is at least 1, so a missing time
    // gives no line.
    if (r.OutYear < 0) {
        std::snprintf(text, sizeof text, "Scheduled Departure (Zulu): %02d:%02d", r.OutHour, r.LogOutMin);
        AddLine(list, text);
        if (r.InYear >= 1) {
            std::snprintf(text, sizeof text, "Scheduled Arrival (Zulu): %02d:%02d", r.InHour, r.Min);
            AddLine(list, text);
        }
    } else {
        if (r.OutYearLocal >= 1) {
            std::snprintf(text, sizeof text, "Scheduled Departure (Local): %02d:%02d", r.OutHourLocal, r.OutMinLocal);
            AddLine(list, text);
        }
        if (r.InYearLocal >= 1) {
            std::snprintf(text, sizeof text, "Scheduled Arrival (Local): %02d:%02d", r.InHourLocal, r.InMinLocal);
            AddLine(list, text);
        }
    }
    char weight[32] = "";
    DisplayWeightPadded(r.TakeoffFuel, Profile.Weight, 0, 12, weight, sizeof weight);
    std::snprintf(text, sizeof text, "Estimated Fuel Requirement: %s", weight);
    AddLine(list, text);
    std::snprintf(text, sizeof text, "Estimated Time Enroute (Block): %02d:%02d", r.ETE / 60, std::abs(r.ETE % 60));
    AddLine(list, text);
    // Only the sign of TakeoffWeight matters here: a negative value marks a block time worked out
    // without winds.
    AddLine(list, r.TakeoffWeight >= 0 ? "(Block Time based on winds aloft.)" : "(Block Time based on zero winds.)");
    if (!r.ALT[0]) AddLine(list, "(No alternate assigned.)");
    if (r.PAX != 0) {
        std::snprintf(text, sizeof text, "Scheduled Passengers: %d", r.PAX);
        AddLine(list, text);
    }
    std::snprintf(text, sizeof text, "Scheduled Payload: %d", r.Payload);
    AddLine(list, text);
    if (r.AssignedNo >= 1) {
        std::snprintf(text, sizeof text, "The VA Flight ID is: %s%d", Airline.Code, r.AssignedNo);
        AddLine(list, text);
    }
}

win::INT_PTR LogEntryDetailsProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    switch (message) {
    case win::WM_INITDIALOG: Open(d); return 1;
    case win::WM_COMMAND: {
        const int index = FlightLog.SelectedRecord;
        const int id = win::LOWORD(wParam);
        // Closing is handled before the record check, so the dialog can be left even when the
        // selection is no longer valid. The selection is read anew for each command.
        if (id == 1 || id == 2) {
            Close(d, id);
            return 1;
        }
        if (!ValidRecord(index)) return 0;
        switch (id) {
        case IdChangeVa: ChangeVaNumber(d, index); return 1;
        case IdRecalculate: Recalculate(d, index); return 1;
        case IdAppeal: Appeal(d, index); return 1;
        default: return 0;
        }
    }
    default: return 0;
    }
}
