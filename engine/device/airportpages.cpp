/*
 * Draws two device pages on which the captain picks an airport, and carries out the keys pressed
 * there. Each draw function binds a code to the line keys in use; the matching action function
 * receives that code, changes shared state and calls RenderPage. On page 54 typed text passes from
 * the scratchpad through EnterIcao into the entry field, while a flight number waits in
 * AirportSelect, until Proceed uses them for a destination, an alternate or a weather lookup. Page
 * 67 tags the listed airports with codes that its action function looks up again.
 */
#include "engine/device/airportpages.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/display.h"
#include "engine/device/keys.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/device/ramppages.h"
#include "engine/groundops/dispatch.h"
#include "engine/groundops/loadmap.h"
#include "engine/groundops/planning.h"
#include "engine/missions/offers.h"
#include "engine/monitor/monitor.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/airportselect.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/parking.h"
#include "engine/state/profile.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/metarcache.h"
#include "engine/weather/weather.h"
#include "engine/world/airports.h"
#include "engine/world/parking.h"

namespace {

constexpr const char* NoEntry = "----";
// FindIcaoSigned's answer for an identifier no airport has; -1 is the
// negated row 1 of an airport it had to load.
constexpr int IcaoNotFound = -99999;

void Left(int row, const char* text, int colour = ColourGreen) { AddDisplayItem(row, 1, 0, text, colour); }
void Right(int row, const char* text, int colour = ColourGreen) { AddDisplayItem(row, -2, 0, text, colour); }

char* Entry() { return DeparturePages.SelectedAirportText; }
// An empty string counts as an entry here, so the answer is meaningful only after
// DrawSelectAirport has replaced an empty field with the placeholder.
bool HasEntry() { return std::strcmp(Entry(), NoEntry) != 0; }

void ClearScratchpad() {
    Scratchpad.ScratchpadText[0] = '\0';
    Scratchpad.Length = 0;
}

void FillScratchpad(const char* text) {
    scpy(Scratchpad.ScratchpadText, ScratchpadSize, text);
    Scratchpad.Length = static_cast<int>(std::strlen(Scratchpad.ScratchpadText));
    Pages.DisplayChanged = 1;
}

bool Convertible() {
    return Airline.Specialization == 0 && (Plane.PlaneConfigType == 0 || Plane.PlaneConfigType == 3);
}

// The cargo/passenger switch of a new revenue flight.
bool OffersTypeSwitch() {
    return DeparturePages.SelectAirportMode == 1 && !Monitor.FerryFlight && HasEntry() && Convertible();
}

// Names that stand for every airport rather than one of the table.
bool IsWildcard(const char* icao) { return std::strcmp(icao, "GLOB") == 0 || std::strcmp(icao, "USER") == 0; }

// Hands over a pending flight number once: both records get the same number, then -1 marks nothing
// pending, so a second call changes nothing.
void ApplyRevisedFlightNumber() {
    AirportSelectState& a = AirportSelect;
    if (a.RevisedFlightNumber < 0) return;
    OpenFlight.Logno = CurrentFlight.FlightNumber = a.RevisedFlightNumber;
    a.RevisedFlightNumber = -1;
}

// With an empty scratchpad the key works backwards and brings the last entry drawn back for
// editing. Otherwise the typed text is checked and moves to the entry field; on a refusal the old
// entry stays as it was.
void EnterIcao() {
    if (Scratchpad.Length <= 0 || !Scratchpad.ScratchpadText[0]) {
        FillScratchpad(AirportSelect.RememberedField);
        return;
    }
    const char* typed = Scratchpad.ScratchpadText;
    const int index = FindIcao(typed);
    GetNearestAirport();
    const bool wildcard = IsWildcard(typed);
    if (index < 0 && !wildcard) {
        ScratchpadMessage("NOT IN DATABASE");
        return;
    }
    // The permission check is skipped when page 37 is the one to return to.
    if (DeviceShell.SecondReturnPage != 37) {
        char reason[ReasonTextMax] = "";
        int customs = 0;
        IAA(CurrentAirport.Index, index, -1, reason, &customs, 0);
        // The verdict is read from the reason text alone: empty means allowed, which is why the
        // buffer starts empty.
        if (reason[0]) {
            ScratchpadMessage("NOT ALLOWED FOR THIS AIRCRAFT");
            LogF("Improper airport destination entered:\n%s", reason);
            QueueMessage(1, reason, "", "", 0, 0, 1);
            return;
        }
    }
    // typed points into the scratchpad itself, so the copy has to come before the scratchpad is
    // cleared.
    scpy(Entry(), sizeof DeparturePages.SelectedAirportText, typed);
    ClearScratchpad();
}

// An empty scratchpad recalls the pending number, if there is one. A valid number is only parked
// in RevisedFlightNumber; the flight itself changes when Proceed applies it.
void EnterFlightNumber() {
    AirportSelectState& a = AirportSelect;
    if (Scratchpad.Length <= 0 || !Scratchpad.ScratchpadText[0]) {
        if (a.RevisedFlightNumber >= 0) {
            char text[16];
            FormatCut(text, static_cast<int>(sizeof text), "%d", a.RevisedFlightNumber);
            FillScratchpad(text);
        }
        return;
    }
    int n = 0;
    // Zero or less sets no upper limit. With 900, an entry of 901 is answered by MAX IS 900, while
    // 900 itself is accepted.
    const int most = Airline.MaxFlightNo;
    if (!ScratchpadDigits(Scratchpad.ScratchpadText, &n)) {
        ScratchpadMessage("INVALID ENTRY");
    } else if (n < 1) {
        ScratchpadMessage("MIN IS 1");
    } else if (most > 0 && n > most) {
        char text[32];
        FormatCut(text, static_cast<int>(sizeof text), "MAX IS %d", most);
        ScratchpadMessage(text);
    } else {
        a.RevisedFlightNumber = n;
        ClearScratchpad();
    }
}

void RevenueFlightTo(const char* entry) {
    DeparturePagesState& d = DeparturePages;
    scpy(AirportSelect.DestinationEntry, sizeof AirportSelect.DestinationEntry, entry);
    ApplyRevisedFlightNumber();
    const int fm = FM(Plane.PlaneModel, Plane.PlaneRegistration, 4);
    LogF("18 - FM=%d:", fm);
    LMD();
    if (AcConfig.PAXSeats >= 0) Plane.PlanePaxSeats = AcConfig.PAXSeats;
    if (AcConfig.Attendants >= 0) Plane.PlaneAttendants = AcConfig.Attendants;
    SFl(Monitor.PlannedFuel == 0 ? 1 : 0);
    LogMessage("18 - SFl:");
    d.LoadProblemShown = 0;
    Monitor.ManifestGroup = BuildManifest();
    LogF("18 - BM=%d:", Monitor.ManifestGroup);
    if (Monitor.ManifestGroup != 0) WriteManifest(CurrentFlight.Destination, 0);
    else LogMessage("Manifest not created nor written - 6");
}

// Commits the entry according to the mode: 1 sets the destination and goes on to prepare the
// flight, 2 sets the alternate, and other values look up weather for the entry.
void Proceed() {
    DeparturePagesState& d = DeparturePages;
    MonitorState& m = Monitor;
    const int mode = d.SelectAirportMode;
    LogMessage("18:");
    char* entry = Entry();
    // Four blanks mean leaving without a choice. This test precedes the trim, which would shorten
    // them to an empty string.
    if (std::strcmp(entry, "    ") == 0) {
        SetPage(DeviceShell.SecondReturnPage);
        LogMessage(" NJ:");
        return;
    }
    // Trims trailing blanks and underscores in the shared field itself: "ABC_" becomes "ABC".
    for (size_t n = std::strlen(entry); n > 0 && (entry[n - 1] == ' ' || entry[n - 1] == '_'); --n) entry[n - 1] = '\0';
    int index = -1;
    if (mode != 3) {
        index = FindIcaoSigned(entry);
        LogF("18 - FOAA=%d:", index);
        if (index == IcaoNotFound) return;
    }
    if (DeviceShell.PreviousPage != 37 && Airline.AssignGates && Profile.RequireGate) {
        LoadG5(entry);
        const int spot = AssignGate(1);
        // AssignGate answers with a row of ParkingTable.Spots. It has to lie within both
        // HighestIndex and the array size; otherwise both gate fields become -1.
        const bool found = spot >= 0 && spot <= ParkingTable.HighestIndex && spot < ParkingSpotMax;
        OpenFlight.GateNumber = found ? ParkingTable.Spots[spot].Number : -1;
        OpenFlight.GateName = found ? ParkingTable.Spots[spot].Kind : -1;
        LogF("18 - AG=%d:", spot);
    }
    SetPage(DeviceShell.SecondReturnPage);
    if (mode == 1) {
        // The old alternate is kept in ChosenAlternate before the field is cleared below, as a new
        // destination starts without one.
        scpy(m.ChosenAlternate, sizeof m.ChosenAlternate, CurrentFlight.Alternate);
        scpy(CurrentFlight.Destination, sizeof CurrentFlight.Destination, entry);
        scpy(m.ChosenDestination, sizeof m.ChosenDestination, CurrentFlight.Destination);
        CurrentFlight.Alternate[0] = '\0';
        // An airport added by the lookup comes back negated; the flight keeps
        // the table row itself.
        CurrentFlight.DestinationIndex = index < 0 ? -index : index;
        LogF("18 - C1=%d:", index);
    } else if (mode == 2) {
        scpy(CurrentFlight.Alternate, sizeof CurrentFlight.Alternate, entry);
        LogMessage("18 - C2:");
    } else {
        // MetarAge sets the source's freshness limit, so it is asked first.
        const int age = MetarAge("metar", entry);
        if (age > Weather.AgeLimit || Pages.OfflineMode) FetchMetar(723, entry);
        SetPage(38);
        LogMessage("18 - C??:");
    }
    if (mode != 1) return;
    // Offline, a ferry flight falls through to RevenueFlightTo like any other.
    if (m.FerryFlight && !Pages.OfflineMode) {
        AirportSelectState& a = AirportSelect;
        scpy(a.FerryDestination, sizeof a.FerryDestination, entry);
        // A ferry to another airport goes to page 13. Choosing the current airport ends the ferry
        // flight and opens page 50 instead, unless ModelIsToken is set, in which case nothing
        // further happens.
        if (std::strcmp(entry, CurrentAirport.Icao) != 0) {
            ApplyRevisedFlightNumber();
            SFe();
            SetPage(13);
            LogMessage("18 - SFe:");
        } else if (!a.ModelIsToken) {
            // No contract found here: free practice.
            const int found = CountMissions();
            d.CheckMission = found > 0 ? found : 1;
            m.FerryFlight = 0;
            ApplyRevisedFlightNumber();
            SetPage(50);
            LogF("18 - CGM=%d:", d.CheckMission);
        }
        return;
    }
    RevenueFlightTo(entry);
}

}  // namespace

// ================================================================ Select Airport (54)

void DrawSelectAirport() {
    const DeparturePagesState& d = DeparturePages;
    AirportSelectState& a = AirportSelect;
    const int mode = d.SelectAirportMode;
    const char* title = "Select Airport";
    if (mode == 1) title = Monitor.FerryFlight ? "Set Destination" : "New Destination";
    else if (mode == 2) title = "New Alternate";
    HeaderLine(1, 1, title, 54);
    Left(5, "Select ICAO");
    char* entry = Entry();
    // The placeholder left by an earlier drawing is no entry of the captain's.
    if (entry[0] && std::strcmp(entry, NoEntry) != 0) {
        Left(6, entry, ColourWhite);
        // Kept so that EnterIcao can put it back into the scratchpad when the key is pressed with
        // nothing typed.
        scpy(a.RememberedField, sizeof a.RememberedField, entry);
    } else {
        scpy(entry, sizeof d.SelectedAirportText, NoEntry);
        Left(6, entry);
    }
    // White marks a flight number that was typed but not yet applied; the type switch further down
    // shares this colour.
    int numberColour = ColourGreen;
    if (mode == 1) {
        Right(5, "Flight Number");
        if (a.RevisedFlightNumber >= 0) {
            char text[16];
            FormatCut(text, static_cast<int>(sizeof text), "%d", a.RevisedFlightNumber);
            numberColour = ColourWhite;
            Right(6, text, numberColour);
        } else {
            Right(6, NoEntry);
        }
    }
    // Asked only now because the block above has turned an empty field into the placeholder, which
    // HasEntry needs to see.
    const bool typeSwitch = OffersTypeSwitch();
    if (typeSwitch) {
        const bool cargo = OpenFlight.Type == 1;
        Right(7, cargo ? "Type is CARGO" : "Type is PAX");
        Right(8, cargo ? "Make PAX>" : "Make CARGO>", numberColour);
    }
    const bool proceed = HasEntry();
    Left(12, "<RETURN");
    if (proceed) Right(12, "PROCEED>");
    // The type switch answers only where it is offered.
    SetLskActions(0, 0, 22, 0, 0, 19, 0, 0, 25, typeSwitch ? 26 : 0, 0, proceed ? 18 : 0);
    SetOnlyFunctionKeys(1);
    Pages.RefreshCountdown = 0;
}

// The codes are those DrawSelectAirport bound to the keys. Any code, known or not, ends in a
// redraw, so a step that merely changes state or returns early still shows its result.
void SelectAirportAction(int code) {
    DeparturePagesState& d = DeparturePages;
    LogF("ACARS %d: F%d: C1 %d: C2 %d: RT %d.", Pages.PageId, code, Scratchpad.Length, d.SelectAirportMode,
         DeviceShell.SecondReturnPage);
    switch (code) {
    case 22: EnterIcao(); break;
    case 25: EnterFlightNumber(); break;
    case 26: OpenFlight.Type = OpenFlight.Type == 1 ? 2 : 1; break;
    case 19:
        SetPage(d.SelectAirportCancelPage);
        if (d.SelectAirportCancelPage == 10) Monitor.FerryFlight = 0;
        break;
    case 18: Proceed(); break;
    default: break;
    }
    RenderPage();
}

// ================================================================ Select Airport list (67)

void DrawNearbyAirports() {
    HeaderLine(1, 1, "Select Airport", 67);
    CurrentAirportState& c = CurrentAirport;
    const int count = c.NearbyCount < 0 ? 0 : (c.NearbyCount > NearbyMax ? NearbyMax : c.NearbyCount);
    // Codes of an earlier drawing are wiped first, or an airport no longer listed would still
    // answer a key.
    for (int i = 0; i < count; ++i) c.Nearby[i].ListCode = 0;
    int codes[LskCount] = {};
    int shown = 0;
    // Scanning once for each whole mile gives the nearest first without sorting the table.
    // Distances 3, 0, 3 are listed as second, first, third; equal distances keep table order, and
    // those beyond the limit are left out.
    for (int nm = 0; nm <= NearbyShownDistance && shown < NearbyShown; ++nm) {
        for (int i = 0; i < count && shown < NearbyShown; ++i) {
            NearbyAirport& n = c.Nearby[i];
            if (n.Distance != nm) continue;
            char text[DisplayTextSize];
            FormatCut(text, static_cast<int>(sizeof text), "<%4s %2d %s", n.Icao, n.Distance, n.Name);
            AddDisplayItem(2 + 2 * shown, 1, 1, text, ColourGreen);
            // Codes run from 1 to 5, clear of the 9 used for RETURN.
            n.ListCode = shown + 1;
            codes[shown] = shown + 1;
            ++shown;
        }
    }
    Left(12, "<RETURN");
    codes[5] = 9;
    SetLskActions(codes[0], codes[1], codes[2], codes[3], codes[4], codes[5], 0, 0, 0, 0, 0, 0);
    SetOnlyFunctionKeys(1);
    Pages.RefreshCountdown = 0;
}

void NearbyAirportsAction(int code) {
    if (code == 9) {
        SetPage(-1);
        RenderPage();
        return;
    }
    CurrentAirportState& c = CurrentAirport;
    AirportSelectState& a = AirportSelect;
    const int count = c.NearbyCount < 0 ? 0 : (c.NearbyCount > NearbyMax ? NearbyMax : c.NearbyCount);
    // Code 0 is refused because unlisted airports carry ListCode 0 and would match it.
    for (int i = 0; code > 0 && i < count; ++i) {
        if (c.Nearby[i].ListCode != code) continue;
        a.AirportChosen = 1;
        // Saved before c.Icao is overwritten below.
        scpy(a.PreviousNearestIcao, sizeof a.PreviousNearestIcao, c.Icao);
        scpy(a.ChosenIcao, sizeof a.ChosenIcao, c.Nearby[i].Icao);
        scpy(c.Icao, sizeof c.Icao, c.Nearby[i].Icao);
        SetPage(-1);
        break;
    }
    RenderPage();
}
