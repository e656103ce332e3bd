/*
 * Draws the passenger count, manifest and load summary pages and carries out their key codes. Each
 * draw function puts text on the display and assigns codes to the line-select and function keys;
 * its action function later receives one of those codes, changes the shared state and then moves
 * to a page or refreshes the current one. The count being edited lives in Plan.RequestedPax, so a
 * typed number is on trial until code 7 commits it. What a commit does depends on the page the
 * user came from. The manifest pages share Pages.SubPageIndex, which is zero-based while the
 * header shows it plus one.
 */
#include "engine/device/loadpages.h"

#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/device/display.h"
#include "engine/device/keys.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/device/ramppages.h"
#include "engine/device/window.h"
#include "engine/groundops/dispatch.h"
#include "engine/missions/objects.h"
#include "engine/state/aircraft.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/loadmap.h"
#include "engine/state/monitor.h"
#include "engine/state/profile.h"
#include "engine/state/reports.h"

namespace {

constexpr int ManifestLeg = 0;          // the manifest builder fills leg 0 for the current flight
constexpr int ManifestRows = 8;
constexpr int ManifestDescriptionCut = 17;
// Bounds the doubled text even when the caller's buffer is larger.
constexpr int ManifestDoubledMax = 130;

// The count being edited; the load planner reads it as the requested count.
int& EditPax() { return Plan.RequestedPax; }

// Takes pounds whatever unit is shown: the profile's weight setting goes to DisplayWeight, so all
// rows on these pages follow the same choice.
void WeightText(int pounds, char* text, int size) {
    char value[32];
    DisplayWeight(pounds, Profile.Weight, 0, value, 7);
    scpy(text, size, value);
}

// Clamps the stored count to 0..ManifestLineMax, which keeps the row loop of DrawManifest inside
// the Lines array.
int ManifestLines() {
    const int n = Manifest.LineCount[ManifestLeg];
    return n < 0 ? 0 : n > ManifestLineMax ? ManifestLineMax : n;
}

// Passengers fit the passenger seats; on a cargo flight only the jump seats.
int SeatLimit() { return OpenFlight.Type == 1 ? Plane.PlaneJumpseats : Plane.PlanePaxSeats; }

// L4 on either passenger page: an empty scratchpad takes the count for
// editing; a typed count within the seats replaces it.
void PaxField() {
    if (Scratchpad.Length <= 0) {
        // StatusValue[3] holds the count as DrawSpecifyPax last painted it, so the user edits the
        // number on the screen.
        scpy(Scratchpad.ScratchpadText, ScratchpadSize, Pages.StatusValue[3]);
        Scratchpad.Length = static_cast<int>(std::strlen(Scratchpad.ScratchpadText));
        Pages.DisplayChanged = 1;
        return;
    }
    int n = 0;
    // A rejected entry stays in the scratchpad and the requested count is unchanged.
    if (!ScratchpadDigits(Scratchpad.ScratchpadText, &n)) {
        ScratchpadMessage("INVALID ENTRY");
        return;
    }
    // A count equal to the limit is accepted. With 150 seats, 162 gives "EXCEEDS SEATS BY 12".
    const int limit = SeatLimit();
    if (n > limit) {
        char note[40];
        std::snprintf(note, sizeof note, "EXCEEDS SEATS BY %d", n - limit);
        ScratchpadMessage(note);
        return;
    }
    EditPax() = n;
    // Text and length are cleared together, because the next press of L4 looks at Length alone to
    // choose between editing and entering.
    Scratchpad.ScratchpadText[0] = '\0';
    Scratchpad.Length = 0;
    ForceRepaint(1);   // the new count waits for EXEC
}

}  // namespace

// Rounds up: 16 lines give 2 pages, 17 give 2 + 1 = 3, and none give 0.
int ManifestSubPages(int lines) {
    if (lines <= 0) return 0;
    return lines / ManifestRows + (lines % ManifestRows ? 1 : 0);
}

void ManifestDescription(const char* text, char* out, int size) {
    if (size <= 0) return;
    char cut[ManifestDescriptionCut + 1];
    // The cut comes before the doubling, so the 17 characters are counted in the source text and
    // the result may be longer. "A & B" comes out as "A && B".
    scpy(cut, sizeof cut, text ? text : "");
    // One byte of size is reserved for the terminator.
    int limit = size - 1 < ManifestDoubledMax ? size - 1 : ManifestDoubledMax;
    int n = 0;
    for (int i = 0; cut[i] != '\0'; ++i) {
        const bool amp = cut[i] == '&';
        // A lone "&" becomes "&&"; an "&&" already in the text stays one pair.
        const bool pair = amp && cut[i + 1] == '&';
        const int need = amp ? 2 : 1;
        // Tested before anything is written, so a pair that does not fit whole is dropped whole.
        if (n + need > limit) break;
        out[n++] = cut[i];
        if (amp) out[n++] = '&';
        // Both characters of an existing pair are already written, so its second "&" is skipped;
        // otherwise it would be doubled again.
        if (pair) ++i;
    }
    out[n] = '\0';
}

// ------------------------------------------------------------ pages 57 and 65

void DrawSpecifyPax() {
    char text[DisplayTextSize], weight[32];
    const int page = Pages.PageId == 65 ? 65 : 57;
    HeaderLine(1, 1, "Specify PAX", page);
    WeightText(LoadState.SimPayload, weight, sizeof weight);
    FormatCut(text, sizeof text, "Total Payload: %s", weight);
    CentreText(4, text, ColourGreen, 0);
    AddDisplayItem(7, 1, 0, "Passengers", ColourGreen);
    std::snprintf(text, sizeof text, "%d", EditPax());
    AddDisplayItem(8, 1, 0, text, ColourGreen);
    // PaxField copies this text into the scratchpad, so it has to be the count just drawn.
    scpy(Pages.StatusValue[3], StatusTextSize, text);
    AddLskText(6, 0, "<RETURN", ColourGreen);
    // The first six codes belong to L1..L6, the last six to R1..R6. L4 sends 35 and L6 sends 9 on
    // both pages; L1 sends 8, the voice mute, on page 65 alone.
    SetLskActions(page == 65 ? 8 : 0, 0, 0, 35, 0, 9, 0, 0, 0, 0, 0, 0);
    SetKeyActions(0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 0;
}

void SpecifyPaxAction(int code) {
    const int page = Pages.PageId;
    if (page == 65) {
        // Its own return page: STAT from here overwrites the shared one.
        const int back = DeviceShell.PaxReturnPage;   // 21 or 64, set by the opener
        switch (code) {
        // The field is handled first, so the page is drawn again with the new count.
        case 35: PaxField(); GoToPage(65); return;
        case 7:
            ForceRepaint(0);
            // During loading the commit just records the count; payload and manifest are not
            // rebuilt here.
            Plan.PaxCount = EditPax();
            GoToPage(back);
            return;
        case 8: Pages.VoiceMute = Pages.VoiceMute ? 0 : 1; RefreshPage(); return;
        case 9: GoToPage(back); return;
        default: return;
        }
    }
    switch (code) {
    case 35: PaxField(); GoToPage(57); return;
    case 7: {
        ForceRepaint(0);
        // The page the user came from decides what the commit leads to: 10 goes on to choose a
        // destination, 63 sends an update to dispatch, and others plan the payload at once.
        const int from = DeviceShell.PreviousPage;
        if (from == 10) {
            DeparturePagesState& d = DeparturePages;
            d.PilotChoseDestination = 1;
            d.SelectAirportMode = 1;
            d.SelectAirportCancelPage = 10;
            DeviceShell.SecondReturnPage = 13;
            GoToPage(54);
        } else if (from == 63) {
            Plan.PaxCount = EditPax();
            GoToPage(63);
            // The acceptance arrives later through ReplyTimingStep, at least 25 seconds on if
            // Random gives no negative number. Action code 0 goes with it.
            ReplyDelayed(1, 0, "PAX NUMBERS UPDTE ACCPTED", "", 25 + Random(10), 0);
        } else {
            MakePayload(EditPax());
            Monitor.ManifestGroup = BuildManifest();
            DeviceShell.PreviousPage = 32;
            GoToPage(13);
        }
        return;
    }
    case 9: GoToPage(DeviceShell.PreviousPage); return;
    default: return;
    }
}

// ------------------------------------------------------------ page 41

void DrawManifest() {
    const int lines = ManifestLines();
    const int pages = ManifestSubPages(lines);
    if (Pages.SubPageIndex < 0) Pages.SubPageIndex = 0;
    const int sub = Pages.SubPageIndex + 1;
    HeaderLine(sub, pages, "Manifest", 41);
    // The group is the result of BuildManifest, stored when the count was committed; a negative
    // one means there are no lines to show.
    if (Monitor.ManifestGroup < 0) {
        CentreText(6, "Manifest not available", ColourGreen, 0);
    } else {
        const int top = (sub - 1) * ManifestRows;
        for (int i = 0; i < ManifestRows && top + i < lines; ++i) {
            const ManifestLine& l = Manifest.Lines[ManifestLeg][top + i];
            char kind[7], description[ManifestDoubledMax + 1], weight[32], text[DisplayTextSize];
            scpy(kind, sizeof kind, l.Code);
            ManifestDescription(l.Description, description, sizeof description);
            WeightText(l.Weight, weight, sizeof weight);
            FormatCut(text, sizeof text, "%3d %-6s %-17s %-7s", l.Units, kind, description, weight);
            AddDisplayItem(3 + i, 1, 1, text, ColourGreen);
        }
    }
    AddLskText(6, 0, "<RETURN", ColourGreen);
    if (sub >= 2) AddLskText(12, 0, "TOP>", ColourGreen);
    // R6 keeps code 1 on the first sub-page too, where TOP> is not drawn; there it just refreshes.
    SetLskActions(0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 1);
    SetKeyActions(101, 102, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 0;
}

void ManifestAction(int code) {
    const int pages = ManifestSubPages(ManifestLines());
    switch (code) {
    case 1:
        // Back to the first eight lines.
        Pages.SubPageIndex = 0;
        RefreshPage();
        return;
    case 9: GoToPage(DeviceShell.PreviousPage); return;
    case 101:
        // Stops at the last sub-page. With no lines pages is 0 and the index stays put.
        if (Pages.SubPageIndex + 1 < pages) ++Pages.SubPageIndex;
        RefreshPage();
        return;
    case 102:
        if (Pages.SubPageIndex + 1 >= 2) --Pages.SubPageIndex;
        RefreshPage();
        return;
    default: return;
    }
}

// ------------------------------------------------------------ page 69

void DrawLoadSummary() {
    char text[DisplayTextSize], value[32];
    HeaderLine(1, 1, "Load Summary", 69);
    const int empty = Plane.PlaneEmptyWeight;
    const int payload = Plan.PlannedPayload;
    const int fuel = Plan.PlannedFuel;
    // Each label is also the format string, so it must hold exactly one %9s for the weight text.
    const struct {
        const char* label;
        int pounds;
    } rows[] = {{"EMPTY   %9s", empty}, {"PAYLOAD %9s", payload}, {"ZFW     %9s", empty + payload},
                {"FUEL    %9s", fuel}, {"TOTAL   %9s", empty + payload + fuel}};
    int row = 4;
    for (const auto& r : rows) {
        WeightText(r.pounds, value, sizeof value);
        std::snprintf(text, sizeof text, r.label, value);
        CentreText(row++, text, ColourGreen, 2);
    }
    // A head count is not a weight, so it is printed as a plain number, without unit conversion.
    std::snprintf(text, sizeof text, "PAX     %9d", Plan.PaxCount);
    CentreText(row, text, ColourGreen, 2);
    AddLskText(6, 0, "<RETURN", ColourGreen);
    AddLskText(12, 0, "SYSTEMS>", ColourGreen);
    // SYSTEMS> stands at R6 and sends 1; R1 sends 47 without a label on the page.
    SetLskActions(0, 0, 0, 0, 0, 9, 47, 0, 0, 0, 0, 1);
    SetKeyActions(101, 102, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 0;
}

void LoadSummaryAction(int code) {
    switch (code) {
    case 1: GoToPage(60); return;
    case 9: GoToPage(FunctionKeys.StatReturn); return;
    case 47:
        SimObjectList(15000, 0);
        Reports.TrafficDumpRequested = 1;
        RefreshPage();
        return;
    default: return;   // NEXT and PREV have nothing to turn here
    }
}
