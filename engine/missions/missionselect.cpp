// Page 10 as the mission list: the offered and the rejected contracts in
// pages, the briefing of a chosen contract and its acceptance.
#include <cstdio>
#include <cstring>

#include "engine/core/strings.h"
#include "engine/device/display.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/missions/contracts.h"
#include "engine/missions/monitoring.h"
#include "engine/missions/offers.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/missions.h"

namespace {

// An offer takes every second row from 4 to 12, one for each of the five entries in keys. A reject
// needs two rows, name and reason, so four of them fill rows 4 to 11.
constexpr int OfferedPageSize = 5;
constexpr int RejectedPageSize = 4;
constexpr int FontByRow = 0;
constexpr int FontSmall = 1;

// Rounds up: 11 contracts at 5 to a page give 15 / 5 = 3 pages. An empty list gives 0.
int PageCount(int count, int size) { return (count + size - 1) / size; }

const char* EntryName(int contract) {
    const int i = FindMissionEntry(contract);
    return i >= 0 ? MissionArray.Entries[i].Name : "";
}
const char* EntryReason(int contract) {
    const int i = FindMissionEntry(contract);
    return i >= 0 ? MissionArray.Entries[i].Reason : "";
}

void EmptyView(const char* first, const char* review) {
    char text[DisplayTextSize];
    CentreText(4, first, ColourGreen, FontByRow);
    FormatCut(text, sizeof text, "For '%s' at '%s'", Plane.PlaneModel, CurrentAirport.Icao);
    CentreText(5, text, ColourGreen, FontByRow);
    AddDisplayItem(12, 1, FontByRow, review, ColourGreen);
}

// The format must take exactly one integer, the contract number.
void Notice(const char* fmt, int contract) {
    char line[64];
    std::snprintf(line, sizeof line, fmt, contract);
    ReplyDelayed(1, 1, line, "SEE LOG FOR DETAILS", 1, 0);
}

}  // namespace

void MissionSelectPage() {
    const MissionOfferState& o = MissionOffers;
    const bool rejects = o.ShowRejects != 0;
    if (rejects)
        HeaderLine(o.RejectedPage, PageCount(RejectedList.Count, RejectedPageSize), "Select Mission", 10);
    else
        HeaderLine(o.OfferedPage, PageCount(OfferedList.Count, OfferedPageSize), "Select Mission", 10);
    char text[DisplayTextSize];
    FormatCut(text, sizeof text, "%s/%s", Plane.PlaneModel, CurrentAirport.Icao);
    CentreText(2, text, ColourCyan, FontByRow);

    // A zero stays for each row without an offer, and for all rows in the rejects view, where
    // contracts are listed but cannot be chosen.
    int keys[5] = {0, 0, 0, 0, 0};
    if (!rejects) {
        if (OfferedList.Count == 0) {
            EmptyView("NO MISSIONS AVAILABLE", "<REVIEW REJECTS");
        } else {
            for (int k = 0; k < OfferedPageSize; ++k) {
                const int i = o.OfferedTop + k;
                if (i < 0 || i >= OfferedList.Count) break;
                const int row = 4 + 2 * k;
                AddDisplayItem(row, -2, FontByRow, ">", ColourGreen);
                CentreText(row, EntryName(OfferedList.Entries[i].Number), ColourGreen, FontSmall);
                // The row number doubles as the key code, which is why MissionSelectKeys receives
                // 4, 6, 8, 10 or 12 for a chosen offer.
                keys[k] = row;
            }
        }
    } else if (RejectedList.Count == 0) {
        EmptyView("NO MISSIONS REJECTED", "<REVIEW MISSIONS");
    } else {
        for (int k = 0; k < RejectedPageSize; ++k) {
            const int i = o.RejectedTop + k;
            if (i < 0 || i >= RejectedList.Count) break;
            const int row = 4 + 2 * k;
            const int n = RejectedList.Entries[i].Number;
            CentreText(row, EntryName(n), ColourGreen, FontSmall);
            CentreText(row + 1, EntryReason(n), ColourCyan, FontSmall);
        }
    }
    SetLskActions(0, 0, 0, 0, 0, 40, 0, keys[0], keys[1], keys[2], keys[3], keys[4]);
    SetKeyActions(42, 41, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

void MissionSelectKeys(int code) {
    MissionOfferState& o = MissionOffers;
    const bool rejects = o.ShowRejects != 0;
    // References to the fields of the list on view, so the paging below serves both lists and each
    // keeps its own place when the pilot switches between them.
    int& top = rejects ? o.RejectedTop : o.OfferedTop;
    int& page = rejects ? o.RejectedPage : o.OfferedPage;
    const int size = rejects ? RejectedPageSize : OfferedPageSize;
    const int count = rejects ? RejectedList.Count : OfferedList.Count;
    switch (code) {
    case 4: case 6: case 8: case 10: case 12: {
        // Turns the code back into a list index: code 8 is the third line, so with OfferedTop 5 it
        // picks entry 7. The range test covers a list that has become shorter since it was drawn.
        const int i = o.OfferedTop + (code - 4) / 2;
        if (i >= 0 && i < OfferedList.Count) MissionBriefing(OfferedList.Entries[i].Number);
        return;
    }
    case 40: o.ShowRejects = rejects ? 0 : 1; break;
    case 41:
        top -= size;
        // On the first page top falls below zero and is put back, and the page number is left as
        // it is.
        if (top < 0) top = 0;
        else --page;
        break;
    case 42:
        // Moves on only when something lies beyond this page: with 11 entries of 5, top goes from
        // 0 to 5 to 10 and stays there, since 15 is not below 11.
        if (top + size < count) {
            top += size;
            ++page;
        }
        break;
    default: return;
    }
    RenderPage();
}

void MissionBriefing(int contract) {
    // Copied before GetMissionText is called below, so the saved text is the one that stood before
    // this briefing.
    std::memcpy(MissionOffers.SavedMissionText, ContractState.MissionText, sizeof MissionOffers.SavedMissionText);
    MissionRunState& r = MissionRun;
    // While a mission is active another contract can be read without changing the running
    // mission's number or objective.
    if (!r.MissionActive) {
        r.ObjectiveMet = 0;
        r.MissionNumber = contract;
    }
    if (GetMissionText(contract, 0) < 0) {
        Notice("MISSION %d SYNTAX ERROR", contract);
        Pages.PageId = 10;
    } else {
        DeparturePages.CheckMission = contract;
        Pages.PageId = 50;
    }
    RenderPage();
}

// Works on the MissionNumber left by MissionBriefing. The text, the requirements and the stage
// target are checked in turn, and the first failure replies to the pilot and returns page 10.
int MissionAccept() {
    MissionRunState& r = MissionRun;
    const int n = r.MissionNumber;
    const int text = GetMissionText(n, 0);
    r.ObjectiveMet = 0;
    if (text < 0) {
        Notice("MISSION %d SYNTAX ERROR", n);
        return 10;
    }
    // Zero and negative results are kept apart: 0 means the requirements do not hold, below 0 that
    // the contract could not be read.
    const int got = GetMission(n, 1);
    if (got == 0) {
        Notice("MISSION %d REQUIRMENTS NOT MET", n);
        return 10;
    }
    if (got < 0) {
        Notice("MISSION %d SYNTAX ERROR", n);
        return 10;
    }
    if (LocateStageTarget() < 0) {
        Notice("MISSION %d SETUP ERROR", n);
        return 10;
    }
    DropKeptMissionRecords();
    // Set only after every check has passed. From here MissionMonitor no longer returns early and
    // runs the STARTED step.
    r.MissionState = MissionStarted;
    return 50;
}
