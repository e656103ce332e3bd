/*
 * Draws three flight plan pages and carries out their keys. Each draw routine maps line keys to
 * small codes, and the matching action routine switches on those codes, changes the state and
 * renders again, so a code must be changed in both. Flight Plan leads to the other two and notes
 * itself in PreviousPage, which the cruise altitude page uses to go back. The pages share the
 * FlightPlan table, the choices held in Revisions and the sub-page number; making a waypoint
 * active also updates the monitor's own copy of the next waypoint.
 */
#include "engine/device/planpages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/device/display.h"
#include "engine/device/keys.h"
#include "engine/device/pages.h"
#include "engine/device/ramppages.h"
#include "engine/device/window.h"
#include "engine/simlink/connect.h"
#include "engine/simlink/getters.h"
#include "engine/state/device.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/reports.h"
#include "engine/state/revisions.h"
#include "engine/world/flightplan.h"
#include "engine/world/geodesy.h"
#include "engine/world/vprofile.h"

namespace {

constexpr int SlotsPerPage = 8;

void Left(int row, const char* text, int colour = ColourGreen, int font = 0) {
    AddDisplayItem(row, 1, font, text, colour);
}
void Right(int row, const char* text, int colour = ColourGreen, int font = 0) {
    AddDisplayItem(row, -2, font, text, colour);
}

// A Count of -1 stands for no plan, so either a set Loaded flag or any other count is taken as a
// plan.
bool PlanPresent() { return FlightPlan.Loaded || FlightPlan.Count != -1; }

// The plan's waypoint count as the end of the list, never beyond the table.
int WaypointEnd() { return FlightPlan.Count < WaypointMax ? FlightPlan.Count : WaypointMax; }

// Guards every table access on the Waypoints page; it covers negative indexes, the plan's end and
// the table's size.
bool WaypointExists(int i) { return i >= 0 && i < WaypointEnd(); }

int SubPageCount() {
    // The next waypoint has its own line and takes no slot, hence the extra 1. With 21 waypoints
    // and next at 3, 17 are left and (17 - 1) / 8 + 1 gives 3 sub-pages; 16 left would give 2.
    // With none left the result is still 1.
    const int left = FlightPlan.Count - FlightPlan.NextWaypoint - 1;
    return left > 0 ? (left - 1) / SlotsPerPage + 1 : 1;
}

// SetPage starts a different page at sub-page 0, while the slot arithmetic counts from 1, so 0 is
// read as 1.
int SubPage() { return Pages.SubPageIndex < 1 ? 1 : Pages.SubPageIndex; }

// The selection holds one ident; a match is the whole ident, so "WP1" is
// not taken for "WP11".
bool Selected(const char* ident) { return ident[0] && std::strcmp(Revisions.SelectedWaypoint, ident) == 0; }

void AltitudeText(int feet, char* text, int size) {
    char shown[UnitTextMax];
    DisplayAltitude(feet, Profile.Altitude, 0, shown, 8);
    std::snprintf(text, size, "Alt: %s", shown);
}

// The predictions stop at either end: at or above the preflight altitude, or at or below the
// floor.
bool PredictionEnds(double p) {
    return p >= ProfileVals.PreflightAltitude || p <= Revisions.PredictionFloor;
}

void ClearScratchpad() {
    Scratchpad.ScratchpadText[0] = '\0';
    Scratchpad.Length = 0;
}

}  // namespace

// ================================================================ Flight Plan (16)

void DrawFlightPlanPage() {
    char text[DisplayTextSize];
    HeaderLine(1, 1, "Flight Plan", 16);
    int l4 = 0, l5 = 0, r5 = 0, r6 = 0;
    if (PlanPresent()) {
        CentreText(3, "FLIGHT PLAN LOADED", ColourGreen, 0);
        // The cruise altitude can be changed only while no minute is recorded for RPT_TOD.
        // Afterwards l4 stays 0, so the key has no code as well as no label.
        if (Monitor.ReportMinutes[RPT_TOD] == 0) {
            std::snprintf(text, sizeof text, "CRUISE ALT: %d", Monitor.CruiseAltitude);
            CentreText(4, text, ColourWhite, 1);
            Left(7, "Change Cruise", ColourGreen, 1);
            AddLskText(4, 0, "<ALTITUDE", ColourGreen);
            l4 = 4;
        }
        AddLskText(12, 0, "VIEW WAYPOINTS>", ColourGreen);
        r6 = 1;
    } else {
        CentreText(3, "NO FLIGHT PLAN LOADED", ColourGreen, 0);
    }
    if (FlightPlan.PendingPath[0]) {
        AddLskText(5, 0, "<LOAD PENDING PLN", ColourGreen);
        l5 = 2;
    }
    std::snprintf(text, sizeof text, "DEPT RWY[%s]>", FlightPlan.DepartureRunway);
    AddLskText(9, 0, text, ColourGrey);
    std::snprintf(text, sizeof text, "DEST RWY[%s]>", FlightPlan.ArrivalRunway);
    AddLskText(10, 0, text, ColourGrey);
    GetGPSPlan();
    // The transfer is offered only for a plan with Loaded at exactly 1 and while GpsPlanActive is
    // clear.
    if (FlightPlan.Loaded == 1 && !Getters.GpsPlanActive) {
        AddLskText(11, 0, "XFER PLN TO A/C>", ColourGreen);
        r5 = 3;
    }
    if (FlightPlan.PlanMessage[0]) CentreText(5, FlightPlan.PlanMessage, ColourYellow, 1);
    AddLskText(6, 0, "<RETURN", ColourGreen);
    SetLskActions(0, 0, 0, l4, l5, 10, 0, 0, 0, 0, r5, r6);
    SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 0;
}

void FlightPlanAction(int code) {
    FlightPlanState& p = FlightPlan;
    switch (code) {
    case 1:
        Revisions.SelectedWaypoint[0] = '\0';
        DeviceShell.PreviousPage = 16;
        SetPage(17);
        // Has to follow SetPage, which puts a newly opened page at sub-page 0.
        Pages.SubPageIndex = 1;
        p.PlanMessage[0] = '\0';
        break;
    case 2:
        scpy(p.PlanMessage, sizeof p.PlanMessage,
             FlightPlanChanged(p.PendingPath) ? "Flight Plan Loaded" : "Flight Plan Error");
        break;
    case 3:
        scpy(p.PlanMessage, sizeof p.PlanMessage,
             SimFlightPlanLoad() == 1 ? "PLN loaded in Aircraft" : "PLN NOT loaded in Aircraft");
        break;
    case 4:
        DeviceShell.PreviousPage = 16;
        SetPage(77);
        break;
    case 10: {
        // Opened by the PLN key it returns where the key was pressed; opened
        // from a page (Ready to Load) it returns to the page that set the
        // second return page. The PLN key's return is used up either way.
        p.PlanMessage[0] = '\0';
        const int back = FunctionKeys.PlnReturn != -1 ? FunctionKeys.PlnReturn : DeviceShell.SecondReturnPage;
        FunctionKeys.PlnReturn = -1;
        SetPage(back);
        break;
    }
    // An unknown code leaves before the shared RenderPage below, so it causes no redraw.
    default: return;
    }
    RenderPage();
}

// ================================================================ Waypoints (17)

void DrawWaypoints() {
    const FlightPlanState& p = FlightPlan;
    const int s = SubPage();
    const int n = SubPageCount();
    const int next = p.NextWaypoint;
    // Idents may be longer than a display item holds; the item cuts them.
    char text[96];
    HeaderLine(s, n, "Waypoints", 17);
    int lsk[LskCount] = {};
    // When the next index is no longer inside the plan, the page shows the plan as complete and
    // keeps only the return and paging keys.
    if (next >= 0 && next < p.Count && WaypointExists(next)) {
        const double variation = GetMagVar();
        double d = GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, p.Wp.Lat[next], p.Wp.Lon[next],
                               variation);
        if (Revisions.SelectedWaypoint[0]) {
            AddLskText(12, 0, "ACTIVATE>", ColourGreen);
            lsk[11] = 9;
        }
        const bool air = Monitor.OnGround == 0;
        const bool descending = air && LinkInputs.ActualStage == 4;
        bool done = true;
        if (air) {
            std::snprintf(text, sizeof text, "Next: %7s", p.Wp.Ident[next]);
            Left(2, text, ColourGreen, 1);
            std::snprintf(text, sizeof text, "Dist : %7d", static_cast<int>(d));
            Right(2, text, ColourGreen, 1);
            if (descending) {
                // The distance to the next waypoint starts a running sum; each later leg is added
                // to it, and the altitude is predicted for the total.
                const double a = GetPredictedAltitude(d);
                AltitudeText(static_cast<int>(a), text, sizeof text);
                CentreText(3, text, ColourWhite, 1);
                done = PredictionEnds(a);
            }
        }
        int previous = next;
        for (int k = 1; k <= SlotsPerPage; ++k) {
            const int i = next + k + SlotsPerPage * (s - 1);
            // The last sub-page may be partly filled; the slots after the plan's end get neither
            // text nor code.
            if (!WaypointExists(i)) break;
            const bool right = k > 4;
            // Slots 1 to 4 fill rows 4, 6, 8 and 10 on the left, and 5 to 8 the same rows on the
            // right. The odd rows between them are left for the predicted altitudes.
            const int row = 4 + 2 * ((k - 1) % 4);
            const int number = k + SlotsPerPage * (s - 1);
            if (right) std::snprintf(text, sizeof text, "%8s - %3d", p.Wp.Ident[i], number);
            else std::snprintf(text, sizeof text, "%3d - %8s", number, p.Wp.Ident[i]);
            const int colour = Selected(p.Wp.Ident[i]) ? ColourWhite : ColourGreen;
            if (right) Right(row, text, colour, 1);
            else Left(row, text, colour, 1);
            // Slots 1 to 4 go to array places 1 to 4 and slots 5 to 8 to places 7 to 10. Slot 6,
            // for example, gives 6 + (6 - 5) + 1 = 8. Places 5 and 11 stay free for return and
            // activate.
            lsk[right ? 6 + (k - 5) + 1 : k] = k;
            // Predictions are limited to the first sub-page because the sum must run through each
            // leg from the aircraft onwards; a later sub-page begins past legs that were never
            // added.
            if (s == 1 && descending && !done) {
                d += GetDistance(p.Wp.Lat[previous], p.Wp.Lon[previous], p.Wp.Lat[i], p.Wp.Lon[i], variation);
                const double a = GetPredictedAltitude(d);
                // A prediction within 800 of the present altitude ends the list and is not shown
                // itself.
                if (std::abs(static_cast<int>(a) - Monitor.Altitude) < 801) {
                    done = true;
                } else {
                    AltitudeText(static_cast<int>(a), text, sizeof text);
                    if (right) Right(row + 1, text, ColourWhite, 1);
                    else Left(row + 1, text, ColourWhite, 1);
                    if (PredictionEnds(a)) done = true;
                }
            }
            previous = i;
        }
    } else {
        CentreText(4, "FLIGHT PLAN COMPLETE", ColourGreen, 0);
    }
    AddLskText(6, 0, "<RETURN", ColourGreen);
    lsk[5] = 10;
    SetLskActions(lsk[0], lsk[1], lsk[2], lsk[3], lsk[4], lsk[5], lsk[6], lsk[7], lsk[8], lsk[9], lsk[10], lsk[11]);
    SetKeyActions(99, 98, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 1;
}

void WaypointsAction(int code) {
    FlightPlanState& p = FlightPlan;
    const int s = SubPage();
    if (code >= 1 && code <= SlotsPerPage) {
        // This must stay the same formula as in DrawWaypoints, or a key would pick another ident
        // than the one beside it. With next at 3, sub-page 2 and code 5 the index is 3 + 5 + 8 =
        // 16.
        const int i = p.NextWaypoint + code + SlotsPerPage * (s - 1);
        if (p.NextWaypoint >= 0 && WaypointExists(i))
            scpy(Revisions.SelectedWaypoint, RevisionFieldSize, p.Wp.Ident[i]);
        RenderPage();
        return;
    }
    switch (code) {
    case 9: {
        if (!Revisions.SelectedWaypoint[0]) break;
        const int from = p.NextWaypoint;
        const char* old = WaypointExists(from) ? p.Wp.Ident[from] : "";
        int found = -1;
        // The search runs forward only, from the next waypoint plus the sub-page's offset, so of
        // two equal idents the earlier one in that range is taken.
        for (int j = (from < 0 ? 0 : from) + SlotsPerPage * (s - 1); WaypointExists(j); ++j) {
            if (Selected(p.Wp.Ident[j])) {
                found = j;
                break;
            }
        }
        if (found >= 0) {
            LogF("Advancing from PLN waypoint %s to %s (%d).", old, p.Wp.Ident[found], found);
            // The monitor's next waypoint is the new one, as its own advance
            // makes it: index, ident and position.
            MonitorState& m = Monitor;
            p.NextWaypoint = found;
            m.WaypointIndex = found;
            scpy(m.NextWaypointName, sizeof m.NextWaypointName, p.Wp.Ident[found]);
            m.NextWaypointLatitude = p.Wp.Lat[found];
            m.NextWaypointLongitude = p.Wp.Lon[found];
        } else {
            LogF("Cannot advance from PLN waypoint %s to %s", old, Revisions.SelectedWaypoint);
        }
        // The selection is used up whether or not the waypoint was found, which also removes the
        // ACTIVATE key at the next drawing.
        Revisions.SelectedWaypoint[0] = '\0';
        Pages.SubPageIndex = 1;
        break;
    }
    case 10: SetPage(16); break;
    case 98:
        if (Pages.SubPageIndex >= 2) --Pages.SubPageIndex;
        break;
    case 99:
        // The new value is built from s rather than the stored number, so a stored 0 moves on to
        // 2.
        if (s < SubPageCount()) Pages.SubPageIndex = s + 1;
        break;
    default: return;
    }
    RenderPage();
}

// ================================================================ Change Cruise Altitude (77)

void DrawChangeCruiseAltitude() {
    char text[DisplayTextSize];
    HeaderLine(1, 1, "Change Cruise Altitude", 77);
    std::snprintf(text, sizeof text, "Current: %d", Monitor.CruiseAltitude);
    CentreText(3, text, ColourWhite, 0);
    int lowest = 0, highest = 0;
    CalcExpectedAltitudes(&lowest, &highest);
    Left(5, "Minimum");
    Right(5, "Maximum");
    std::snprintf(text, sizeof text, "%d", lowest);
    Left(6, text, ColourYellow);
    std::snprintf(text, sizeof text, "%d", highest);
    Right(6, text, ColourYellow);
    AddLskText(12, 0, "ACCEPT SCRATCHPAD>", ColourGreen);
    AddLskText(6, 0, "<CANCEL", ColourGreen);
    SetLskActions(0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 21);
    // Key slot 4 carries the confirming code 3. Slot 15 is 0, so the function keys are not allowed
    // while this page is up.
    SetKeyActions(0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    Pages.RefreshCountdown = 0;
}

void ChangeCruiseAltitudeAction(int code) {
    switch (code) {
    case 21: {
        int lowest = 0, highest = 0;
        // The limits are calculated afresh at the key press rather than kept from the drawing.
        // Both ends are accepted.
        CalcExpectedAltitudes(&lowest, &highest);
        const size_t length = std::strlen(Scratchpad.ScratchpadText);
        int feet = 0;
        // Four or five digits are needed, so 9000 passes this test and 900 does not. The length is
        // tested first and the range last, when feet has been filled in.
        if ((length == 4 || length == 5) && ScratchpadDigits(Scratchpad.ScratchpadText, &feet) && feet >= lowest &&
            feet <= highest) {
            // Accepting only stores the proposal; Monitor.CruiseAltitude changes when code 3
            // confirms it.
            Revisions.ProposedCruiseAltitude = feet;
            ForceRepaint(1);
            RenderPage();
            return;
        }
        ForceRepaint(0);
        ScratchpadMessage("INVALID ALTITUDE VALUE");
        RenderPage();
        return;
    }
    case 3:
        ForceRepaint(0);
        SetPage(DeviceShell.PreviousPage);
        // Only an accepted altitude is applied.
        if (Revisions.ProposedCruiseAltitude > 0) Monitor.CruiseAltitude = Revisions.ProposedCruiseAltitude;
        // Cleared so that a later confirmation without a newly accepted value changes nothing.
        Revisions.ProposedCruiseAltitude = 0;
        ClearScratchpad();
        RenderPage();
        return;
    case 9:
        ForceRepaint(0);
        Revisions.ProposedCruiseAltitude = 0;
        GoToPage(DeviceShell.PreviousPage);
        return;
    default: return;
    }
}
