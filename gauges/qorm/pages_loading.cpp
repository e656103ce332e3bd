// The loading and departure pages: Ready to Load, Load in Progress, Load
// Complete, Load Suspended, the manifest, Load Confirm, the aborted load,
// Suspend Load and the passenger count pages.
#include "gauges/qorm/pages_own.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/units.h"
#include "engine/device/departure.h"
#include "engine/device/display.h"
#include "engine/device/actions.h"
#include "engine/device/pages.h"
#include "engine/groundops/arrival.h"
#include "engine/groundops/ramp.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/groundservice.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/loadmap.h"
#include "engine/state/monitor.h"
#include "engine/state/notices.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/ramp.h"
#include "engine/state/interface.h"
#include "engine/state/stagedload.h"
#include "engine/state/worldinputs.h"
#include "engine/world/currentflight.h"
#include "engine/world/airports.h"
#include "engine/world/schedule.h"
#include "engine/groundops/loading.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/commpages.h"

using namespace qorm;

namespace {

// Index of the leg these pages read from both Manifest.LineCount and Manifest.Lines, so the
// drawing code and the key handler have to use the same one.
constexpr int ManifestLeg = 0;
// Rows of the manifest drawn at once, and also the step of F1 and F2 there, so paging moves by
// exactly one screen.
constexpr int ManifestRowsShown = 9;
// Fallback weight of one passenger in pounds, used when the aircraft's mapping gives none.
constexpr int StandardPersonPounds = 170;

// Weights stay in pounds in all the arithmetic here; the units chosen in Profile.Weight apply only
// when the text is made.
void WeightText(int pounds, char* out, int width) {
    DisplayWeight(pounds, Profile.Weight, 0, out, width);
}
// Fuel is also passed in pounds. FuelWeight() goes along with it because a display by volume needs
// the weight of a unit of fuel.
void FuelText(int pounds, char* out, int width) {
    DisplayFuel(pounds, Profile.Liquid, 0, FuelWeight(), out, width);
}

// The checklist the readiness checks left: up to |count| lines from
// |firstRow| over whatever those rows held; raises the override-offered
// flag (and returns true) when one of them may be overridden.
bool ChecklistLines(int firstRow, int count, int column) {
    // Colours are cleared on the whole block of rows, not just those about to be filled, so a
    // shorter list leaves no colour behind from a longer one.
    for (int row = firstRow; row < firstRow + count; ++row) ClearLineColours(row);
    // The flag is shared state and is rebuilt on every call, so an override offered for an earlier
    // list does not carry over.
    ChecklistOverridable = 0;
    int n = LoadingChecklist.count;
    // Limits the count to the size of the list, so the loop stays inside the arrays even if count
    // is larger.
    if (n > ChecklistMax) n = ChecklistMax;
    for (int i = 0; i < n && i < count; ++i) {
        Text(firstRow + i, column, ColourWhite, "%s", LoadingChecklist.lines[i]);
        // Only lines that fit on the page can raise the flag: an overridable entry beyond the
        // given number of rows is neither shown nor counted.
        if (LoadingChecklist.marks[i] > 0) ChecklistOverridable = 1;
    }
    return ChecklistOverridable != 0;
}

// Readiness is judged from the cell's text, so the word must be written exactly like this, without
// padding, for allReady to become true.
bool Ready(const char* s) {
    return std::strcmp(s, "READY") == 0;
}

} // namespace

// Turns planned and actual figures into the three cells of the Needed column, each with a colour,
// and sums them up in allReady. Pages 21 and 64 both use it and copy allReady into
// DeparturePages.LoadReady. Weights are expected in pounds; a shortage is a positive difference.
void NeededTexts(const NeededInputs& in, NeededColumn* out) {
    // Passengers.
    if (in.boarded >= in.plannedPax) {
        // More passengers aboard than planned also counts as ready, so this cell never shows a
        // negative number.
        FormatCut(out->pax, sizeof out->pax, "READY");
        out->paxColour = ColourGreen;
    } else {
        FormatCut(out->pax, sizeof out->pax, "%7d", in.plannedPax - in.boarded);
        out->paxColour = ColourRed;
    }
    // Payload.
    const int payloadDiff = in.requiredPayload - in.currentPayload;
    // Payload has no tolerance: one pound either way keeps the cell from being ready. Too little
    // shows as a positive red figure, too much as a negative white one.
    if (payloadDiff == 0) {
        FormatCut(out->payload, sizeof out->payload, "READY");
        out->payloadColour = ColourGreen;
    } else {
        char w[32];
        WeightText(payloadDiff, w, 7);
        FormatCut(out->payload, sizeof out->payload, "%7s", w);
        out->payloadColour = payloadDiff > 0 ? ColourRed : ColourWhite;
    }
    // Fuel: a little short is ready, a lot over is shown as the excess.
    const int fuelDiff = in.requiredFuel - in.currentFuel;
    // Whole-number division comes first, so this is two pounds per full hundred, plus one. For
    // 10000 required it gives 201, and for 50 it gives 1; the added pound keeps the tolerance
    // above zero for small or zero fuel figures.
    const int tolerance = in.requiredFuel / 100 * 2 + 1;
    // Three tenths of the requirement may be aboard in excess before it is reported. With 10000
    // required the allowance is 3000, so 13000 aboard still reads READY.
    const int allowance = in.requiredFuel / 10 * 3;
    const int magnitude = std::abs(fuelDiff);
    char f[32];
    // The shortage is tested first, because the wide allowance in the next branch would otherwise
    // accept it. With 10000 required, 9799 aboard is 201 short and is shown, while 9800 is 200
    // short and passes as READY.
    if (fuelDiff >= tolerance && !in.ferry) {
        FuelText(fuelDiff, f, 7);
        FormatCut(out->fuel, sizeof out->fuel, "%7s", f);
    } else if (magnitude <= allowance) {
        FormatCut(out->fuel, sizeof out->fuel, "READY");
    } else {
        // Only the part beyond the allowance is shown: 10000 required and 14000 aboard differ by
        // 4000, less 3000 allowed, which gives +1000 before conversion to the display units.
        FuelText(magnitude - allowance, f, 8);
        FormatCut(out->fuel, sizeof out->fuel, "+%s", f);
    }
    if (fuelDiff > tolerance && !in.ferry)
        out->fuelColour = ColourRed;
    else
        out->fuelColour = Ready(out->fuel) ? ColourGreen : ColourWhite;
    out->allReady = Ready(out->pax) && Ready(out->payload) && Ready(out->fuel);
}

namespace {

int FuelAboard() {
    return FuelAboardPounds();
}

int PerPassenger() {
    // Any mapped value below 1 is replaced, which also keeps the result from being zero where page
    // 21 divides by it.
    return Mapping.Pounds_Per_PAX >= 1 ? Mapping.Pounds_Per_PAX : StandardPersonPounds;
}

// The three rows of required (or manifest) and current values.
void ValueRows(int firstRow, const NeededInputs& in, const NeededColumn& c) {
    // Both buffers are used for the payload row and then again for the fuel row, so each row must
    // be drawn before the next pair of values is formatted.
    char a[32], b[32];
    Text(firstRow, 1, ColourGreen, "PAX    :");
    Text(firstRow + 1, 1, ColourGreen, "Payload:");
    Text(firstRow + 2, 1, ColourGreen, "Fuel   :");
    // Two spaces, seven characters, three spaces and seven more take columns 9 to 27, which leaves
    // a gap before the Needed column at 31. The payload and fuel rows use the same widths to stay
    // aligned.
    Text(firstRow, 9, ColourWhite, "  %7d   %7d", in.plannedPax, in.boarded);
    WeightText(in.requiredPayload, a, 7);
    WeightText(in.currentPayload, b, 7);
    Text(firstRow + 1, 9, ColourWhite, "  %7s   %7s", a, b);
    FuelText(in.requiredFuel, a, 7);
    FuelText(in.currentFuel, b, 7);
    Text(firstRow + 2, 9, ColourWhite, "  %7s   %7s", a, b);
    Text(firstRow, 31, c.paxColour, "%s", c.pax);
    Text(firstRow + 1, 31, c.payloadColour, "%s", c.payload);
    Text(firstRow + 2, 31, c.fuelColour, "%s", c.fuel);
}

} // namespace

// ------------------------------------------------------------ 20 Ready to Load

void CommReadyToLoad() {
    DrawPageHeader("Ready to Load", 20);
    ChecklistOverridable = 0;
    // A bypass value of 1 skips the load checks and counts as a result of 0, the one result that
    // offers F1. Pages 21 and 34 use the same value; the departure check on page 22 has its own.
    const int r = ReadyChecks.ReadyCheckBypass == 1 ? 0 : ReadyToLoad();
    int f1 = 0, f2 = 0;
    // A negative result also shows as cleared, but without the start prompt and with F1 switched
    // off.
    if (r <= 0) {
        Centre(5, ColourGreen, "CLEARED FOR LOAD");
        if (r == 0) {
            Centre(9, ColourWhite, "Press the F1 key to start loading");
            Text(11, 6, ColourBlue, "F1=Start Load");
            f1 = 1;
        }
    } else {
        Centre(2, ColourGreen, "Not Cleared for Load Start:");
        // ChecklistLines must stay on the left of this test because it also draws the list. If the
        // override flag came first, an override already given would leave the page without its
        // lines. Entry 1 belongs to loading, entry 2 to departure.
        if (ChecklistLines(4, 6, 6) && !ReadyChecks.FaultOverride[1]) {
            Text(11, 6, ColourBlue, "F2=Override *");
            f2 = 1;
        }
    }
    if (f1 || f2)
        Text(11, 25, ColourBlue, "F9=Cancel");
    else
        Centre(11, ColourBlue, "F9=Cancel");
    // The first nine arguments enable F1 to F9 in order, so they have to agree with the labels
    // drawn above.
    KeysOf(f1, f2, 0, 0, 0, 0, 0, 0, 1, 1);
    Live(1);
}

// ------------------------------------------------------------ 21 Load in Progress

void CommLoadInProgress() {
    DeparturePagesState& d = DeparturePages;
    DrawPageHeader("Load in Progress", 21);
    NeededInputs in{};
    in.ferry = Monitor.FerryFlight != 0;
    // The payload has to be fetched before LoadState.SimPayload is read, as the rest of the page
    // compares against that value.
    GetSimPayload();
    in.currentPayload = LoadState.SimPayload;
    // On a ferry flight the plan is rewritten to match the aircraft on each draw, so payload and
    // fuel show no shortage. This must come before the required figures are copied from the plan.
    if (in.ferry) Plan.PlannedPayload = LoadState.SimPayload;
    if (in.ferry) Plan.PlannedFuel = FuelAboard();
    in.requiredPayload = Plan.PlannedPayload;
    in.requiredFuel = Plan.PlannedFuel;
    in.currentFuel = FuelAboard();
    in.plannedPax = Plan.PaxCount;
    if (d.ManualLoad) {
        // Loading by hand has no boarding count, so it is worked out from the weight aboard. At
        // 170 pounds each, 17100 pounds is 100 passengers after rounding down; with 90 planned the
        // result is held to 90. It is stored because page 64 reads the same field.
        int boarded = LoadState.SimPayload / PerPassenger();
        if (boarded > Plan.PaxCount) boarded = Plan.PaxCount;
        StagedLoad.PaxBoarded = boarded;
    }
    in.boarded = StagedLoad.PaxBoarded;
    NeededColumn c{};
    NeededTexts(in, &c);
    d.LoadReady = c.allReady ? 1 : 0;
    const int notReady = ReadyChecks.ReadyCheckBypass == 1 ? 0 : ReadyToLoad();
    (void)notReady;
    Boarding.LoadSuspendRequested = 0;

    Centre(2, ColourGreen, "%s Flight %d %s to %s", Airline.ShortName, OpenFlight.Logno,
           CurrentFlight.Departure, CurrentFlight.Destination);
    Text(4, 10, ColourBlue, "Required   Current   Needed");
    ValueRows(5, in, c);

    bool f1 = false;
    bool blocked = false; // overloaded, or still to be loaded by hand
    const bool loading = Monitor.LoaderActive != 0;
    const int payloadDiff = in.requiredPayload - in.currentPayload;
    const int fuelDiff = in.requiredFuel - in.currentFuel;
    // Zero stands for no known limit: the overload test below is skipped unless a positive maximum
    // has been filled in.
    double maxGross = 0;
    GetAVar("(A:MAX GROSS WEIGHT,pounds)", &maxGross, nullptr, nullptr);
    const int total = GetTotalWeight();
    // Overload is reported only once neither payload nor fuel is short by a pound or more, and it
    // takes precedence over every exit message. Extra weight that stays within the maximum does
    // not block the flight here.
    if (payloadDiff < 1 && fuelDiff < 1 && maxGross > 0 && total > maxGross) {
        char w[32];
        WeightText(total - static_cast<int>(maxGross), w, 7);
        Centre(9, ColourWhite, "(Overloaded by %s)", w);
        // Keeps the manual-load key line further down from offering F1 and F2 for an overloaded
        // aircraft.
        blocked = true;
    } else if ((payloadDiff >= 1 || fuelDiff >= 1) && d.AutoLoad == 0) {
        Centre(9, ColourWhite, "(Manually Adjust Payload/Fuel)");
        // A remaining shortage with automatic loading off also withholds the keys until the
        // payload and fuel have been adjusted.
        blocked = true;
    } else if (c.allReady || !loading) {
        const bool exitsInop = LinkInputs.Inop.EXITS_INOP != 0;
        const bool exitOpen = Getters.ORVO_PaxExitOpen != 0;
        // From here the order of the branches matters. Working exits that are all closed allow the
        // flight to proceed at once; every later branch therefore has inoperative exits, an open
        // passenger exit, or both.
        if (!exitsInop && !exitOpen) {
            Centre(9, ColourWhite, "Ready To Proceed");
            Centre(11, ColourBlue, "F1=Proceed    F9=Return");
            f1 = true;
        } else if (loading) {
            Centre(9, ColourGreen, "Do Not Move Aircraft or Close Exit");
        } else if (Boarding.AutoLoadIncomplete) {
            // Three cases end here: inoperative exits whose passenger and cargo control bits are
            // both set, a passenger exit that is already closed, and an open one that the crew
            // operates. Otherwise the pilot is asked to close the exit.
            Centre(9, ColourRed, "AutoLoad Failed Use Manual Load");
        } else if ((Exits.ORVO_PaxExitControllable & 1 && Exits.ORVO_CargoExitControllable & 1 &&
                    exitsInop) ||
                   !exitOpen || Options.CrewOperatesDoors) {
            if (d.ManualLoad) {
                Centre(9, ColourGreen, "Press F1 to Proceed");
                f1 = true;
            } else {
                Centre(9, ColourGreen, "Do Not Move Aircraft - Exit Closing");
            }
        } else {
            Centre(9, ColourGreen, "Close Exit to Proceed");
        }
    } else {
        Centre(9, ColourGreen, "Do Not Move Aircraft or Close Exit");
    }
    bool f2 = false;
    // For a load done by hand this replaces the key line chosen above, whichever exit message was
    // shown, and enables F1 together with F2. Row 11 is cleared first because the two texts differ
    // in length.
    if (d.ManualLoad && !blocked) {
        ClearLineColours(11);
        Centre(11, ColourBlue, "F1=Proceed  F2=Revise PAX  F9=Return");
        f1 = f2 = true;
    }
    // Without F1 the key line has not been drawn yet, and F9 is named after what it ends: a load
    // still running, or the page itself.
    if (!f1) Centre(11, ColourBlue, "%s", loading ? "F9=Interrupt" : "F9=Cancel");
    KeysOf(f1, f2, 0, 0, 0, 0, 0, 0, 1, 1);
    Live(1);
}

// ------------------------------------------------------------ 22 Load Complete

void CommLoadComplete() {
    DeparturePagesState& d = DeparturePages;
    DrawPageHeader("Load Complete", 22);
    // A ferry flight has nothing to load: it is on its way at once.
    if (Monitor.FerryFlight) {
        // The new page is set and drawn from inside this one, so the function must return straight
        // after; going on would draw this page's text and keys over page 23.
        Transit(5);
        SetPage(23);
        qorm::RenderPage();
        return;
    }
    int f1 = 0, f2 = 0, f3 = 0, f4 = 0;
    // Here the value that skips the checks is 2, not the 1 used by the loading pages, so bypassing
    // the load checks leaves the departure checks in force.
    const int r = ReadyChecks.ReadyCheckBypass == 2 ? 0 : ReadyToFly(0);
    if (r != 0) {
        Centre(2, ColourGreen, "Not Cleared for Departure:");
        // The list is drawn by the call itself, so it has to come before the override test. Entry
        // 2 holds the departure override, separate from the one for loading.
        if (ChecklistLines(4, 6, 6) && !ReadyChecks.FaultOverride[2]) {
            Text(11, 5, ColourBlue, "F2=Override *");
            f2 = 1;
        }
    } else if (d.HoldCode != 0 && !d.WeatherHoldApproved) {
        Centre(5, ColourGreen, "WEATHER HOLD");
        // The hold's sign tells the airport: above 0 the departure, below the destination.
        Centre(6, ColourGreen, "%s",
               d.HoldCode > 0 ? "(Departure below minimums)" : "(Destination below minimums)");
        Text(11, 2, ColourBlue, "F3=Request Release");
        f3 = 1;
    } else {
        Centre(5, ColourGreen, "CLEARED FOR DEPARTURE");
        // The crew's cleared-for-departure and cabin-secure calls are due.
        Icing.DepartureCleared = 1;
        d.SecureCallArmed = 1;
        // Strict mode changes only the wording on this page, from Start to COMMIT; F1 is enabled
        // in both cases.
        const bool strict = Airline.StrictMode == 1;
        Centre(9, ColourWhite,
               strict ? "Press F1 to COMMIT Flight %d to %s" : "Press F1 to Start Flight %d to %s",
               OpenFlight.Logno, CurrentFlight.Destination);
        Text(11, 1, ColourBlue, "%s", strict ? "F1=COMMIT" : "F1=Start");
        f1 = 1;
        // Pushback is offered only with the parking brake set. Otherwise the label stays visible
        // in grey and the key is off.
        const bool brakeSet = GetParkingBrake() != 0;
        Text(11, 11, brakeSet ? ColourBlue : ColourGrey, "F4=Pushback");
        f4 = brakeSet ? 1 : 0;
        // The aircraft moving (or the ground service's pushback done)
        // starts the flight without a key.
        const bool pushing = IsGSXPushing() != 0;
        // Ground speed must be above 1.0 and no push may be under way, since a tug also moves the
        // aircraft. During a push the flight waits until the service reports it done.
        if (GSXPushDone() || (LinkInputs.GroundSpeed > 1.0 && !pushing)) {
            KeysOf(f1, f2, f3, f4, 0, 0, 0, 0, 1, 0);
            Transit(5);
            SetPage(23);
            qorm::RenderPage();
            return;
        }
    }
    // Once the flight is committed F9 no longer simply goes back, so its label has to say that it
    // cancels the flight.
    const char* back = Monitor.FlightCommitted ? "F9=Cancel Flight" : "F9=Return";
    if (f1 || f2 || f3 || f4)
        Text(11, 24, ColourBlue, "%s", back);
    else
        Centre(11, ColourBlue, "%s", back);
    KeysOf(f1, f2, f3, f4, 0, 0, 0, 0, 1, 0);
    Live(1);
}

// ------------------------------------------------------------ 34 Load Suspended

void CommLoadSuspended() {
    DrawPageHeader("Load Suspended", 34);
    Centre(2, ColourGreen, "Aircraft not properly configured:");
    const int r = ReadyChecks.ReadyCheckBypass == 1 ? 0 : ReadyToLoad();
    // Eight rows from row 4 reach down to row 11, the key line. The result is not used, because
    // this page offers no override.
    ChecklistLines(4, 8, 6);
    DeparturePages.LoadSuspendedShown = 1;
    if (r == 0) {
        // The list may have written to row 11, so its colours are cleared before the key line is
        // placed there.
        ClearLineColours(11);
        Centre(11, ColourBlue, "F1=Resume Load   F9=Cancel Flight");
    }
    // F1 goes back to Ready to Load, which checks again.
    KeysOf(1, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    Live(1);
}

// ------------------------------------------------------------ 41 Review Manifest

void CommReviewManifest() {
    DrawPageHeader("Review Manifest", 41);
    // A negative group means there is no manifest, and the page returns before any line is read.
    if (Monitor.ManifestGroup < 0) {
        Centre(6, ColourGreen, "Manifest not available");
        Centre(11, ColourBlue, "F9=Return");
        KeysOf(0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
        Live(0);
        return;
    }
    // The count is held between 0 and ManifestLineMax before it bounds the loop, so a wrong value
    // cannot read past the array.
    int lines = Manifest.LineCount[ManifestLeg];
    if (lines < 0) lines = 0;
    if (lines > ManifestLineMax) lines = ManifestLineMax;
    int first = Pages.SubPageIndex;
    // The stored position may be left from another list; one that is out of range is drawn from
    // the top. An empty manifest also gives 0 and the loop draws nothing.
    if (first < 0 || first >= lines) first = 0;
    for (int i = 0; i < ManifestRowsShown && first + i < lines; ++i) {
        const ManifestLine& l = Manifest.Lines[ManifestLeg][first + i];
        // The buffer sizes cut the code to 6 characters and the description to 20, leaving room
        // for the closing null. With units up to 999 and a weight of up to 7 characters, a row is
        // 39 characters wide.
        char code[7], description[21], weight[32];
        FormatCut(code, sizeof code, "%s", l.Code);
        FormatCut(description, sizeof description, "%s", l.Description);
        WeightText(l.Weight, weight, 7);
        Text(2 + i, 1, ColourGreen, "%3d %-6s %-20s %-7s", l.Units, code, description, weight);
    }
    // True when more than nine lines remain from the first one shown. With 20 lines, a start at 0
    // leaves 19 after it and offers F1; a start at 11 leaves 8 and does not.
    const bool next = lines - first - 1 > 8;
    const bool previous = first > 0;
    const bool ends = lines >= 9;
    if (next) Text(10, 2, ColourBlue, "F1=Next");
    if (previous) Text(11, 2, ColourBlue, "F2=Previous");
    if (ends) {
        Text(10, 15, ColourBlue, "F3=First");
        Text(11, 15, ColourBlue, "F4=Last");
    }
    if (next || previous || ends)
        Text(11, 29, ColourBlue, "F9=Return");
    else
        Centre(11, ColourBlue, "F9=Return");
    KeysOf(next, previous, ends, ends, 0, 0, 0, 0, 1, 0);
    Live(0);
}

// ------------------------------------------------------------ 42 Load Confirm

void CommLoadConfirm() {
    DrawPageHeader("Load Confirm", 42);
    Centre(5, ColourGreen, "READY TO LOAD");
    Centre(9, ColourWhite, "Press F1 to COMMIT Flight %d to %s", OpenFlight.Logno, CurrentFlight.Destination);
    Text(11, 5, ColourBlue, "F1=COMMIT");
    Text(11, 22, ColourBlue, "F9=Return");
    KeysOf(1, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    Live(0);
}

// ------------------------------------------------------------ 45 load aborted

void CommLoadAborted() {
    ClearScreen(45);
    Centre(5, ColourGreen, "Aircraft Load Aborted!");
    Centre(7, ColourWhite, "Aircraft moved during load");
    Centre(8, ColourGreen, "Flight Canceled due to Pilot Error");
    Centre(11, ColourBlue, "F1=Acknowledge");
    // Records that the abort was shown, apart from the page itself.
    Notices.LoadAborted = 1;
    // F9 is off here, unlike on the other pages of this group, so the notice has to be
    // acknowledged with F1.
    KeysOf(1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    Live(0);
}

// ------------------------------------------------------------ 57 and 65 passenger count

void CommSpecifyPax() {
    // One function draws both passenger pages, and the current page number tells which, so PageId
    // must be set before it is called.
    const bool revise = Pages.PageId == 65;
    DrawPageHeader(revise ? "Revise PAX Count" : "Specify PAX", revise ? 65 : 57);
    char w[32];
    WeightText(LoadState.SimPayload, w, 8);
    Centre(4, ColourGreen, "Total Payload: %s", w);
    Centre(6, ColourGreen, "PAX for this flight: %d", Plan.RequestedPax);
    if (revise) FormatCut(CommPages.MessageText, sizeof CommPages.MessageText, "PAX for this flight: %d", Plan.RequestedPax);
    Centre(7, ColourGreen, "(leave zero to generate)");
    Text(9, 1, ColourBlue, "F1=Inc x10 F3=Dec x10 F5=Inc x100");
    Text(10, 1, ColourBlue, "F2=Inc x1  F4=Dec x1  F6=Dec x100");
    Text(11, 1, ColourBlue, "F7=Accept             F9=Return");
    KeysOf(1, 1, 1, 1, 1, 1, 1, 0, 1, 0);
    if (!revise) Live(0);
}

// ------------------------------------------------------------ 62 Suspend Load

void CommSuspendLoad() {
    DrawPageHeader("Suspend Load", 62);
    Text(2, 2, ColourGreen, "Aircraft Loading is Suspended");
    Text(4, 2, ColourGreen, "Options:");
    Text(5, 4, ColourGreen, "F1 - Resume the load process.");
    Text(6, 4, ColourGreen, "F2 - Stop the load process and");
    Text(7, 4, ColourGreen, "     accept the current payload.");
    Text(8, 4, ColourGreen, "F9 - Stop the load process and");
    Text(9, 4, ColourGreen, "     return to the start page.");
    Centre(11, ColourBlue, "F1=Resume   F2=Accept   F9=Stop");
    KeysOf(1, 1, 0, 0, 0, 0, 0, 0, 1, 1);
}

// ------------------------------------------------------------ 64 Reconciliation

void CommReconciliation() {
    DrawPageHeader("Reconciliation", 64);
    // Zeroing the structure leaves ferry false, so a fuel shortage counts on this page whatever
    // kind of flight it is.
    NeededInputs in{};
    in.plannedPax = Plan.PaxCount;
    in.boarded = StagedLoad.PaxBoarded;
    in.requiredPayload = Plan.PlannedPayload;
    // Uses the payload as last stored; this function does not fetch it again as page 21 does.
    in.currentPayload = LoadState.SimPayload;
    in.requiredFuel = Plan.PlannedFuel;
    in.currentFuel = FuelAboard();
    NeededColumn c{};
    NeededTexts(in, &c);
    // Pages 21 and 64 write the same flag, so it reflects whichever of them was drawn last.
    DeparturePages.LoadReady = c.allReady ? 1 : 0;
    Text(2, 10, ColourBlue, "Manifest  Aircraft   Differ");
    ValueRows(3, in, c);
    if (c.allReady) {
        Centre(9, ColourWhite, "Aircraft and Manifest Agree");
        Centre(11, ColourBlue, "F1=Proceed   F9=Return");
        KeysOf(1, 0, 0, 0, 0, 0, 0, 0, 1, 1);
    } else {
        Centre(7, ColourWhite, "Enter F1 or F2 for which is correct");
        Centre(8, ColourWhite, "You may adjust A/C weights manually");
        Centre(9, ColourWhite, "Press F3 to Revise passenger counts");
        // Tells the pilot which part of the load will not be filled automatically and has to be
        // set by hand.
        const bool noLoad = Plane.PlaneNoLoad != 0, noFuel = Plane.PlaneNoLoadFuel != 0;
        if (noLoad && noFuel)
            Centre(10, ColourRed, "Payload/Fuel Autoload Suppressed");
        else if (noLoad)
            Centre(10, ColourRed, "Payload Autoload Suppressed");
        else if (noFuel)
            Centre(10, ColourRed, "Fuel Autoload Suppressed");
        Text(11, 1, ColourBlue, "F1=Aircraft");
        Text(11, 13, ColourBlue, "F2=Manifest");
        Text(11, 25, ColourBlue, "F3=PAX");
        Text(11, 32, ColourBlue, "F9=Retrn");
        KeysOf(1, 1, 1, 0, 0, 0, 0, 0, 1, 1);
    }
    Live(1);
}

// ------------------------------------------------------------ 56 Pushback

// The angle F5 offers next: 0, 90, 45 and round again; any other angle
// goes back to straight.
int NextPushAngle(int angle) {
    switch (angle) {
    case 0:
        return 90;
    case 90:
        return 45;
    default:
        return 0;
    }
}

void CommPushback() {
    DrawPageHeader("Pushback", 56);
    const bool running = LinkInputs.PushbackRunning != 0;
    const bool tailRight = Push.PushDirection != 0;
    Centre(4, ColourGreen, "Distance: %dFT", DeparturePages.PushDistanceFeet);
    Centre(5, ColourGreen, "Angle: %d %s", Push.PushAngle, tailRight ? "tail right" : "tail left");
    const int menu = running ? ColourGrey : ColourBlue;
    Text(8, 4, menu, "F1=Increase x10      F5=Angle %d", NextPushAngle(Push.PushAngle));
    Text(9, 4, menu, "F2=Increase x1       F6=%s", tailRight ? "Left" : "Right");
    Text(10, 4, menu, "F3=Decrease x10");
    Text(11, 4, menu, "F4=Decrease x1");
    Text(10, 25, ColourBlue, "%s", running ? "F8=Stop" : "F8=Start");
    Text(11, 25, ColourBlue, "F9=Return");
    // F1 to F6 stay enabled during a push although their labels are grey; it is PushbackKeys that
    // ignores the distance keys then.
    KeysOf(1, 1, 1, 1, 1, 1, 0, 1, 1, 1);
    Live(1);
}

// ------------------------------------------------------------ keys of their own
// These pages step through lists and counts with F1 to F6 where the
// device types into its scratchpad; every other key is the engine's.

namespace {

constexpr int PushDistanceMax = 999; // three digits on the page

// Expects low not to exceed high. Callers with a computed upper limit keep it at zero or above
// first.
int Clamp(int v, int low, int high) {
    return v < low ? low : v > high ? high : v;
}

// Applies the same limits as the manifest page, so the keys and the drawing agree on the number of
// lines.
int ManifestLineCount() {
    const int n = Manifest.LineCount[ManifestLeg];
    return n < 0 ? 0 : n > ManifestLineMax ? ManifestLineMax : n;
}

void ManifestKeys(int code) {
    const int lines = ManifestLineCount();
    // The last start position that still fills the screen. With 20 lines it is 11, so F1 goes from
    // 0 to 9 and then to 11 instead of 18; with nine lines or fewer it is 0 and the list does not
    // move.
    const int last = lines > ManifestRowsShown ? lines - ManifestRowsShown : 0;
    // A reference, so each case below changes the stored position that the redraw reads.
    int& first = Pages.SubPageIndex;
    switch (code) {
    case 1:
        first = Clamp(first + ManifestRowsShown, 0, last);
        break;
    case 2:
        first = Clamp(first - ManifestRowsShown, 0, last);
        break;
    case 3:
        first = 0;
        break;
    case 4:
        first = last;
        break;
    default:
        ::PageAction(41, code);
        return;
    }
    qorm::RenderPage();
}

void PaxKeys(int code) {
    // Indexed directly by key number, with entry 0 as a filler, so the order must match the labels
    // on the page: F1 adds 10, F2 adds 1, F3 and F4 take them away, F5 and F6 move by 100.
    static const int steps[7] = {0, 10, 1, -10, -1, 100, -100};
    if (code < 1 || code > 6) {
        ::PageAction(Pages.PageId, code);
        return;
    }
    // Passengers fit the passenger seats; on a cargo flight only the jump seats.
    const int seats = OpenFlight.Type == 1 ? Plane.PlaneJumpseats : Plane.PlanePaxSeats;
    // With 150 seats and a count of 120, F5 would give 220 and stops at 150. An aircraft with no
    // seats of the needed kind, or a negative number, holds the count at 0.
    Plan.RequestedPax = Clamp(Plan.RequestedPax + steps[code], 0, seats > 0 ? seats : 0);
    qorm::RenderPage();
}

void PushbackKeys(int code) {
    // Entry 0 is a filler so that keys 1 to 4 index the table directly; 995 feet with F1 stops at
    // the 999 limit.
    static const int steps[5] = {0, 10, 1, -10, -1};
    if (code >= 1 && code <= 4) {
        // The distance stays as it is while the tug pushes.
        if (LinkInputs.PushbackRunning == 0)
            DeparturePages.PushDistanceFeet =
                Clamp(DeparturePages.PushDistanceFeet + steps[code], 0, PushDistanceMax);
        qorm::RenderPage();
        return;
    }
    // The angle and the side are the engine's own toggles.
    if (code == 5)
        ::PageAction(56, 33);
    else if (code == 6)
        ::PageAction(56, 32);
    else
        ::PageAction(56, code);
}

} // namespace

namespace {
// Ties each page number to its drawing function and, where it has one, its key handler. A null
// handler leaves the keys to the engine. Page 32 has its own table below, after its function is
// defined.
const qorm::PageRow Rows[] = {
    {56, CommPushback, PushbackKeys},  {20, CommReadyToLoad, nullptr},
    {21, CommLoadInProgress, nullptr}, {22, CommLoadComplete, nullptr},
    {34, CommLoadSuspended, nullptr},  {41, CommReviewManifest, ManifestKeys},
    {42, CommLoadConfirm, nullptr},    {45, CommLoadAborted, nullptr},
    {57, CommSpecifyPax, PaxKeys},     {62, CommSuspendLoad, nullptr},
    {64, CommReconciliation, nullptr}, {65, CommSpecifyPax, PaxKeys},
};
// A namespace-scope object, so the pages are registered while the module's statics are set up,
// without a call from elsewhere. It must stay below Rows, which it takes as its argument.
const qorm::PageRegistration Registered(Rows);
} // namespace

// ------------------------------------------------------------ 32 Resume Flight

void CommResumeFlight() {
    DrawPageHeader("Resume Flight", 32);
    MonitorState& m = Monitor;
    OpenFlightValues& o = OpenFlight;
    FlightInputs& f = CurrentFlight;
    const bool continuing = m.ContinuingLeg != 0;
    if (continuing)
        Centre(5, ColourGreen, "Resuming Flight %d to %s", o.Logno, o.NextLegs[0]);
    else
        Centre(5, ColourGreen, "Starting Flight %d to %s", o.Logno, f.Destination);
    // Times are stored as hours times 100 plus minutes, so 1435 prints as 14:35; the letter marks
    // them as Zulu or local. A negative time means none is set.
    const char* zone = m.ZuluTimes ? "Z" : "L";
    if (f.DepartureTime >= 0 && !Resume.ReleaseWritten)
        Centre(6, ColourGreen, "Scheduled %02d:%02d%s", f.DepartureTime / 100, f.DepartureTime % 100, zone);
    // The leg again from the aircraft as it stands.
    f.DestinationIndex = FindIcao(f.Destination);
    f.DepartureIndex = FindIcao(f.Departure);
    // If the aircraft's payload may not be changed, the plan takes over what is aboard. This has
    // to come before NewDes, which is given o.Payload.
    if (Plane.PlaneNoLoad) {
        GetSimPayload();
        o.Payload = f.Payload = Plan.PlannedPayload = LoadState.SimPayload;
    }
    // A cruise altitude already set is kept; only a missing one is taken from the flight.
    if (m.CruiseAltitude <= 0) m.CruiseAltitude = f.CruiseAltitude;
    NewDes(7, o.Payload, 0, m.CruiseAltitude, f.Departure, f.Destination);
    // A written release has the last word on fuel and block time, so its figures are put back
    // after NewDes. Values below 1 are passed over and leave the existing ones.
    if (Resume.ReleaseWritten) {
        if (Plan.PlannedFuel >= 1) f.Fuel = m.PlannedFuel = Plan.PlannedFuel;
        if (f.BlockTime >= 1) o.ETE = m.PlannedBlockMinutes = f.BlockTime;
    }
    const char* here = CurrentAirport.Icao;
    // An empty ScheduleAirport means no airport has been recorded yet and does not count as a
    // change of place.
    const bool elsewhere = Resume.ScheduleAirport[0] && std::strcmp(Resume.ScheduleAirport, here) != 0;
    // The schedule is searched when both times are missing or the aircraft stands at another
    // airport than the one recorded. Redrawing at the same place therefore keeps the times already
    // found.
    if ((o.CommitTime < 0 && o.Arrival < 0) || elsewhere) {
        int found = FindScheduleDep(f.FlightNumber, here);
        // The departure from this airport is tried first; only if that fails is the leg looked up,
        // with the next leg's destination when a flight is being continued.
        if (found < 0) found = FindScheduleLeg(f.FlightNumber, continuing ? o.NextLegs[0] : f.Destination);
        if (found >= 0) {
            o.CommitTime = f.DepartureTime;
            o.Arrival = f.ArrivalTime;
            o.Service = f.ServiceCode;
        }
    }
    if (o.CommitTime >= 0 && o.Arrival >= 0) {
        Centre(7, ColourGreen, "SCHED DEPT %02d:%02d ARRV %02d:%02d", o.CommitTime / 100, o.CommitTime % 100,
               o.Arrival / 100, o.Arrival % 100);
        // Remembers where these times were shown, which is what the comparison above uses on the
        // next draw.
        scpy(Resume.ScheduleAirport, sizeof Resume.ScheduleAirport, here);
    }
    // The service line needs both cabin attendants and passengers. Codes other than 0, 1 and 2 all
    // read as no cabin service.
    if (Plane.PlaneAttendants > 0 && o.PAX > 0) {
        const int s = o.Service;
        Centre(8, ColourGreen, "%s",
               s == 0   ? "CABIN SERVICE OPTIONAL"
               : s == 1 ? "SNACK SERVICE REQD"
               : s == 2 ? "MEAL SERVICE REQD"
                        : "NO CABIN SERVICE");
    }
    Centre(11, ColourBlue, "F1=Review      F2=Manifest");
    KeysOf(1, 1, 0, 0, 0, 0, 0, 0, 1, 1);
    Live(0);
}

namespace {
const qorm::PageRow ResumeRow[] = {{32, CommResumeFlight, nullptr}};
// Registers page 32 in the same way as the main table; it has no key handler of its own.
const qorm::PageRegistration ResumeRegistered(ResumeRow);
} // namespace
