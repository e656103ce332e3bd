/*
 * Draws the pages used while a flight is under way and answers their keys. A drawing routine fills
 * the rows and gives the keys their codes; the matching action routine receives such a code,
 * changes shared state, then moves to another page or redraws. Drawing the Flight Menu is not
 * passive: it copies the actual stage, renews the elapsed minutes, marks a fuel stop, and can
 * leave for the de-icing page or record a gear-up crash. Its steps depend on order, because the
 * block line and stage text set values that the status line and key labels read afterwards.
 */
#include "engine/device/enroute.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/core/units.h"
#include "engine/device/display.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/device/window.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/getters.h"
#include "engine/state/revisions.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/dumpstate.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/watch.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "engine/state/parking.h"
#include "engine/state/ramp.h"
#include "engine/state/rules.h"
#include "engine/state/weather.h"
#include "engine/state/dispatch.h"
#include "platform/win/saturate.h"
#include "engine/device/departure.h"
#include "engine/groundops/arrival.h"
#include "engine/groundops/dispatch.h"
#include "engine/state/aircraft.h"
#include "engine/monitor/crew.h"
#include "engine/groundops/ramp.h"
#include "engine/world/parking.h"
#include "engine/weather/weather.h"
#include "engine/weather/checks.h"
#include "engine/weather/metarcache.h"
#include "engine/world/runways.h"

namespace {

constexpr int TaxiSpeedLimit = 37;   // knots
// Exclusive limit: a status line of 39 characters is drawn, one of 40 is dropped whole rather than
// cut.
constexpr int StatusLineMax = 40;
constexpr int PadArrivalMetres = 50;

void Centre(int row, const char* text, int colour = ColourGreen, int font = 0) { CentreText(row, text, colour, font); }

int Magnitude(int v) { return v < 0 ? -v : v; }

void Refresh() { RefreshPage(); }

void Go(int page) { GoToPage(page); }

// A go-around shows from Alp 4 or from a count above zero, so the text outlasts the manoeuvre
// itself. Climb and cruise ignore it; in the descent it takes precedence over the helicopter's
// "Setdown".
const char* AirborneText() {
    const int alp = LinkInputs.Alp;
    const bool goAround = alp == 4 || Monitor.GoAroundCount > 0;
    switch (LinkInputs.AirPhase) {
    case 1: return "Climb";
    case 2: return "Cruise";
    case 3:
        if (goAround) return "Missed Approach";
        if (Aircraft.Helicopter && Monitor.AGL < 500) return "Setdown";
        return "Descent";
    default:
        if (goAround)
            return Aircraft.SizeClass >= 2 || SimAircraft.SimEngineType == 1 ? "Missed Approach" : "Go Around";
        return "Enroute";
    }
}

// Returns -1 when the destination is not in the airport table, so callers must test for a negative
// value before using the result as a distance.
double DestinationDistance() {
    const int i = FindIcao(CurrentFlight.Destination);
    if (i < 0) return -1;
    return GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[i], AirportTable.Lon[i],
                       0);
}

// Besides choosing the text, stage 5 writes Requests.FuelStop, which DrawFlightMenu reads later
// for the PARKING key. The call must therefore come before the key labels are drawn.
const char* StageText() {
    switch (LinkInputs.Stage) {
    case -1: return "Parked";
    case 0: return "Login";
    case 1: return "Pre-Load";
    case 2: return "Loading";
    case 3: return Aircraft.Helicopter ? "Prepare for Departure" : "Taxi for Departure";
    case 4: return AirborneText();
    case 5: {
        // The fuel stop is marked during the landing roll too: the parking
        // key reads it.
        const double d = DestinationDistance();
        // A destination that cannot be found gives -1 and counts as a fuel stop too. A distance of
        // 5 is still the destination; 5.1 is a fuel stop.
        const bool fuelStop = d < 0 || d > 5;
        Requests.FuelStop = fuelStop ? 1 : 0;
        if (LinkInputs.Alp == 2) return "Rollout";
        if (fuelStop) return "Taxi to Fuel";
        return OpenFlight.Type == 2 ? "Taxi to Gate" : "Taxi to Ramp";
    }
    case 6: return "At Ramp";
    case 7: return "Unloading";
    default: return "Unknown!";
    }
}

// What the rows 6 to 8 of the Flight Menu hold this drawing.
struct MenuRows {
    // Set when row 7 is taken, even if its text was empty or too long to draw; the later, less
    // important lines then stay away.
    bool row7Used = false;
    // While this is set the Flight Menu leaves out the REVISE BLOCK and COMMS labels and gives the
    // block key code 0.
    bool instruction = false;   // a parking instruction on rows 7 and 8
};

void White(int row, const char* text) { Centre(row, text, ColourWhite, 1); }

// Touchdown at the landing roll: the readout with the rate, coloured by it.
void LandingRollLine() {
    // The buffer holds the longest readout plus the rate, but the length test below decides
    // whether it appears: a 30-character readout with ", VS:250" makes 38 and is drawn, a
    // 35-character one makes 43 and is not.
    char text[64];
    const int rate = Magnitude(Monitor.TouchdownVS);
    const DeparturePagesState& d = DeparturePages;
    if (d.ReadoutText[0]) std::snprintf(text, sizeof text, "%.39s, VS:%d", d.ReadoutText, rate);
    else std::snprintf(text, sizeof text, "VSpeed:%d", rate);
    int colour = ColourGreen;
    // A firm rate of zero or less switches off yellow by rate. The readout's own colour can still
    // raise the line to yellow or red, but cannot lower what the rate demands.
    const int firm = Options.NiceLandingRates[1];
    if (rate > HardLandingRate() || d.ReadoutColour == ColourRed) colour = ColourRed;
    else if ((firm > 0 && rate > firm) || d.ReadoutColour == ColourYellow) colour = ColourYellow;
    if (std::strlen(text) < StatusLineMax) Centre(7, text, colour, 1);
}

// The V-speeds before take-off, the flaps and VRef in the descent.
// Returns true when a line was drawn.
bool SpeedLine(int row, int colour) {
    if (Aircraft.Helicopter) return false;
    char text[64];
    const CrewFlightState& c = Crew;
    // One V-speed above zero is enough to draw the line; those not set are then printed with the
    // value they hold.
    if (LinkInputs.ActualStage == 3 && (c.V1 > 0 || c.VR > 0 || c.V2 > 0)) {
        std::snprintf(text, sizeof text, "Flaps %d V1=%d VR=%d V2=%d", c.CallFlap, c.V1, c.VR, c.V2);
        Centre(row, text, colour, 1);
        return true;
    }
    if (LinkInputs.ActualStage == 4 && LinkInputs.AirPhase == 3 && c.VRef > 0) {
        int left = 0, right = 0;
        GetFlaps(&left, &right);
        // With the flaps up nothing is drawn and the result is false, which leaves row 7 free for
        // the arrival estimate.
        if (left > 0) {
            std::snprintf(text, sizeof text, "Flaps %d VRef=%d", left, c.VRef);
            Centre(row, text, colour, 1);
            return true;
        }
    }
    return false;
}

bool BrakeNeeded() { return GetParkingBrake() == 0 && !Plane.PlaneFloats && !Aircraft.Helicopter; }
// Engine types 1 and 5 are the ones asked to shut down; other types count as finished however many
// engines run.
bool EnginesToShutDown() {
    const int type = SimAircraft.SimEngineType;
    return (type == 1 || type == 5) && EnginesRunning() > 0;
}

// Row 8: what is left to do at the parking place, true when drawn.
bool ParkingInstruction(const char* when, MenuRows& rows) {
    const char* what = BrakeNeeded() ? "Set Parking Brake" : EnginesToShutDown() ? "Shut Down All Engines" : nullptr;
    if (!what) return false;
    White(7, when);
    White(8, what);
    rows.row7Used = rows.instruction = true;
    return true;
}

// After landing: the way to the parking place and what to do there.
void ParkingGuidance(MenuRows& rows) {
    const double gs = LinkInputs.GroundSpeed;
    // Guidance to a spot needs the profile's gate rule, a parking file in state 1 and no waiver.
    // Otherwise there is just the reminder, shown when the aircraft has practically stopped.
    const bool required = Profile.RequireGate && ParkingFileState == 1 && !Requests.ParkingWaived;
    if (!required) {
        if (gs < 1) ParkingInstruction("When Ready", rows);
        return;
    }
    // Loads the parking table when it belongs to another airport or is empty, so that redrawing
    // the page does not load it again each time.
    if (std::strcmp(ParkingTable.Icao, CurrentFlight.Destination) != 0 || ParkingTable.HighestIndex < 0)
        LoadG5(CurrentFlight.Destination);
    const OpenFlightValues& f = OpenFlight;
    const char* word = "Nearest:";
    // The assigned gate needs both the airline's option and a gate number of at least 1. Either
    // call leaves its answer in CurrentSpot, which the rest of the routine reads.
    if (Airline.AssignGates && f.GateNumber >= 1) {
        GetSpotDistance(f.GateNumber, f.GateName);
        word = "Assigned";
    } else {
        GetNearestSpot(1);
    }
    const int spot = CurrentSpot.GateIndex;
    // The helipad has its own index, which is not a place in the table, so it is let through here
    // and kept away from Spots below. Other indexes must lie between 0 and HighestIndex before
    // they are used.
    if (spot < 0 || (spot != HelipadGateIndex && spot > ParkingTable.HighestIndex)) {
        ParkingInstruction("When At Ramp", rows);
        return;
    }
    char name[40] = "";
    ParkingName(spot, name, 0);
    const int size = spot == HelipadGateIndex ? 50 : ParkingTable.Spots[spot].Radius;
    // Arrival is accepted within twice the spot's size: a Radius of 30 counts as inside up to 60,
    // and the helipad's 50 up to 100.
    const int radius = 2 * size;
    const int distance = CurrentSpot.Distance;
    const bool inside = distance <= radius;
    char where[32] = "";
    // Course and distance are added while outside the circle and nearer than 4000, giving for
    // example "Nearest: name (270/350M)". Farther away the name stands alone.
    if (!inside && distance < 4000) std::snprintf(where, sizeof where, " (%d/%dM)", CurrentSpot.Course, distance);
    char text[96];
    std::snprintf(text, sizeof text, "%s %s%s", word, name, where);
    if (std::strlen(text) < StatusLineMax) {
        White(7, text);
        rows.row7Used = true;
    }
    // Row 8 does not depend on row 7: what is left to do is shown even when the spot's name was
    // too long to be drawn.
    if (gs < 1 && inside) {
        const char* what = BrakeNeeded() ? "Set Parking Brake" : EnginesToShutDown() ? "Shut Down All Engines" : nullptr;
        if (what) {
            White(8, what);
            rows.instruction = true;
        }
    }
}

// The arrival estimate against the schedule.
void ArrivalEstimate() {
    char text[64];
    int late = 0, early = 0;
    const int r = GetBlockMargins(Monitor.PlannedBlockMinutes, Monitor.FlightMinutes, &late, &early);
    // Positive means time in hand, negative means behind. With r at 50 and 62 minutes to go, d is
    // -12; a late tolerance of 5 leaves "7 MINS LATE".
    const int d = r - Requests.EteMinutes;
    scpy(text, sizeof text, "ON-TIME");
    // The late tolerance holds only behind schedule: read for every D it
    // would make any early arrival on time.
    if (!(d == 0 || (d >= 1 && d < early) || (d < 0 && -d < late))) {
        // Only the excess over the tolerance is reported. With d at -5 and a tolerance of 5 the
        // test above lets it through, but lateBy is 0 and the text remains ON-TIME.
        const int lateBy = -d - late, earlyBy = d - early;
        if (lateBy >= 1) std::snprintf(text, sizeof text, "%d MIN%s LATE", lateBy, lateBy >= 2 ? "S" : "");
        else if (earlyBy >= 1) std::snprintf(text, sizeof text, "%d MIN%s EARLY", earlyBy, earlyBy >= 2 ? "S" : "");
    }
    Centre(7, text, ColourGreen, 1);
}

// Row 7: the first status line that applies; the speed line is drawn
// whatever came before it, the parking guidance and the estimate only on
// an empty row.
void StatusLine(MenuRows& rows) {
    char text[64] = "";
    const CabinServiceState& service = DumpIn.CabinService;
    if (LinkInputs.Alp == 2) {
        LandingRollLine();
        rows.row7Used = true;
    } else if (service.Status == 1 || service.Status == 2) {
        GetServiceStatus(text, sizeof text);
        if (text[0] && std::strlen(text) < StatusLineMax)
            Centre(7, text, service.Status == 1 ? ColourGreen : ColourYellow, 1);
        rows.row7Used = true;
    } else if (DelayedReply.pending) {
        Centre(7, "(Reply Pending)", ColourGreen, 1);
        rows.row7Used = true;
    } else if (LinkInputs.ActualStage == 3 && DeparturePages.HoldoverSeconds) {
        DrawHOTRemaining(3, 1);
        rows.row7Used = true;
    }
    if (SpeedLine(7, ColourGreen)) rows.row7Used = true;
    if (rows.row7Used) return;
    if (LinkInputs.ActualStage == 5) ParkingGuidance(rows);
    if (rows.row7Used) return;
    if (LinkInputs.Stage == 4 && (LinkInputs.AirPhase == 2 || LinkInputs.AirPhase == 3)) ArrivalEstimate();
}

// Taxi-out with ice on the airframe and remote de-icing chosen: the way to
// the pad, or the De-icing page once there. Returns 1 when the pad lines
// were drawn, 2 when the page was changed.
int DeIceGuidance(const char** stage) {
    // Guidance needs taxi-out, ice on the airframe, remote de-icing chosen and no holdover time
    // set. Once a holdover time exists the normal status lines return.
    if (LinkInputs.Stage != 3 || Environment.AirframeIce <= 0 || Icing.RemoteDeIce != 1 ||
        DeparturePages.HoldoverSeconds != 0)
        return 0;
    const char* departure = CurrentFlight.Departure;
    // Both tables are loaded again just when they belong to another airport, which keeps repeated
    // drawings cheap.
    if (strcasecmp(ParkingTable.Icao, departure) != 0) LoadG5(departure);
    if (strcasecmp(DdfTable.Icao, departure) != 0) LoadDdfFiles(departure);
    // The call also fills DeIcing with the selected pad, so its fields are read after it. A result
    // of 0 gives the "Best" wording; a negative SelectedPad means there is no pad to guide to.
    const int fit = GetDeIcePad(-1);
    const DeIceStateRecord& d = DeIcing;
    if (DdfTable.Count <= 0 || d.SelectedPad < 0) return 0;
    // At exactly 50 metres the pad counts as reached. The result 2 makes the Flight Menu stop at
    // once, so it does not draw or assign keys over the page just opened.
    if (d.PadDistance <= PadArrivalMetres) {
        Go(70);
        return 2;
    }
    White(6, d.SelectedPadName);
    char text[48];
    // The bearing keeps one decimal and the distance is whole metres, as in " (87.5/320M)".
    std::snprintf(text, sizeof text, " (%3.1f/%dM)", static_cast<double>(d.PadBearing), d.PadDistance);
    White(7, text);
    *stage = fit == 0 ? "Taxi to Best Deicing Facility" : "Taxi to Deicing Facility";
    return 1;
}

// The aircraft is on the ground with its retractable gear up: a crash.
bool GroundCrash() {
    if (LinkInputs.Stage != 5 || LinkInputs.RetractableGear != 1 || Options.DisableCrash || Plane.PlaneFloats)
        return false;
    if (GearUp() != 1) return false;
    // The code and a missing ON time are filled in before SIT receives the log number. An ON text
    // already present is kept, so the recorded landing is not overwritten.
    scpy(OpenFlight.Code, sizeof OpenFlight.Code, "XX");
    if (!Monitor.OnText[0]) SOnT(1);
    SIT(OpenFlight.Logno);
    OpenFlight.LogDamage = 999;
    InspectLevel(5, 1);
    TAGI("Writelog(0) Location 17", 0);
    LogMessage("ACARS reset - 3");
    Go(74);
    return true;
}

} // namespace

// Also renews Monitor.FlightMinutes, which the arrival estimate and the revise test use
// afterwards. The format must take two integers and a string, in that order.
void BlockTimeLine(const char* format, char* text, int size, int* colour) {
    int late = 0, early = 0;
    Monitor.FlightMinutes = GetMinutes(8);
    const int r = GetBlockMargins(Monitor.PlannedBlockMinutes, Monitor.FlightMinutes, &late, &early);
    // Hours and minutes come from the magnitude and the sign goes behind them: r at -75 prints as
    // 1:15 followed by "-", not as two negative parts.
    const int a = Magnitude(r);
    std::snprintf(text, size, format, a / 60, a % 60, r < 0 ? "-" : " ");
    // Green means more time left than the early margin, white means within either margin, red
    // means past the late one. With margins of 15 early and 10 late, 20 is green, 10 and -8 are
    // white and -12 is red.
    if (r >= 0) *colour = r > early ? ColourGreen : ColourWhite;
    else *colour = -r <= late ? ColourWhite : ColourRed;
}

void DrawFlightMenu() {
    HeaderLine(1, 1, "Flight Menu", 23);
    // StageText and DeIceGuidance read Stage, so it has to be brought up to ActualStage before
    // they run.
    LinkInputs.Stage = LinkInputs.ActualStage;
    // A cancelled flight (reset or parked) is shown here too: it gets no new OUT.
    if (LinkInputs.Stage >= 0 && LinkInputs.Stage < 3 && !Monitor.OutText[0]) SOT(23);
    FlightInputs& f = CurrentFlight;
    // A negative index means not found yet, so the search is skipped once it has succeeded and
    // repeated at the next drawing while it fails.
    if (f.DestinationIndex < 0) f.DestinationIndex = FindIcao(f.Destination);
    if (f.DepartureIndex < 0) f.DepartureIndex = FindIcao(f.Departure);
    char text[128];
    FormatCut(text, sizeof text, "%s %d %s", Airline.ShortName, OpenFlight.Logno, f.Destination);
    Centre(2, text);
    int colour = ColourGreen;
    BlockTimeLine("Block Time %d:%02d%s", text, sizeof text, &colour);
    Centre(4, text, colour);
    const double gs = LinkInputs.GroundSpeed;
    if (Monitor.OnGround && gs > 1.0) {
        char runway[16] = "--";
        if (Phase.RunwayIndex >= 0) RunwayText(Phase.RunwayIndex, runway);
        std::snprintf(text, sizeof text, "Ground speed: %d (%s)", static_cast<int>(gs), runway);
        int c = ColourGreen;
        // Speed colours apply off the runway. Half the limit is an integer division giving 18, so
        // 18 is green, 25 and 37 are yellow and 40 is red; on a runway the line stays green.
        if (Phase.RunwayIndex < 0) {
            if (gs > TaxiSpeedLimit) c = ColourRed;
            else if (gs > TaxiSpeedLimit / 2) c = ColourYellow;
        }
        Centre(5, text, c);
    }
    const char* stage = StageText();
    // A helicopter setting down gets speed and height on row 5. The test is on the text returned
    // by StageText, so the two spellings must stay the same.
    if (std::strcmp(stage, "Setdown") == 0) {
        std::snprintf(text, sizeof text, "GS: %f  AGL: %d", gs, Monitor.AGL);
        Centre(5, text);
    }
    MenuRows rows;
    const int deIce = DeIceGuidance(&stage);
    if (deIce == 2) return;
    // The stage moves up to row 5 when the pad's name and distance occupy rows 6 and 7.
    Centre(deIce ? 5 : 6, stage);
    if (deIce) rows.row7Used = true;
    else StatusLine(rows);
    // At least 10 minutes must remain: 95 planned and 85 elapsed allow a revision, 86 elapsed
    // turns the label grey and the key off.
    const int remaining = Monitor.PlannedBlockMinutes - Monitor.FlightMinutes;
    const bool revise = remaining >= 10;
    if (!rows.instruction) {
        AddLskText(4, 0, "<REVISE BLOCK", revise ? ColourGreen : ColourGrey);
        AddLskText(10, 0, "COMMS>", ColourGreen);
    }
    // One code serves PARKING, ALTERNATE and DIVERT. FlightMenuAction repeats the same tests to
    // learn which was meant, so a change to the conditions here must be made there as well.
    int l5 = 2;
    const bool gates = Profile.RequireGate && ParkingFileState == 1;
    if (LinkInputs.ActualStage >= 5 && gates) {
        AddLskText(5, 0, "<PARKING", Requests.FuelStop ? ColourGrey : ColourGreen);
        if (Requests.FuelStop) l5 = 0;
    } else if (std::strlen(f.Alternate) < 2) {
        AddLskText(5, 0, "<ALTERNATE", ColourGreen);
    } else {
        AddLskText(5, 0, "<DIVERT", ColourGreen);
    }
    AddLskText(11, 0, "EMERGENCY>", ColourGreen);
    if (Guard.IBB != 0) {
        // IBB holds a minute of the flight, with 0 meaning no guard. With IBB at 100 and 130
        // minutes flown the line shows 29.
        std::snprintf(text, sizeof text, "Captain Away: %d m (%d kt)", Monitor.FlightMinutes - Guard.IBB - 1,
                      Guard.ReferenceGroundSpeed);
        Centre(11, text, ColourCyan, 1);
    }
    AddLskText(6, 0, "<CANCEL FLT", ColourGreen);
    AddLskText(12, 0, "PROGRESS>", ColourGreen);
    // Arguments follow the key positions used by AddLskText: the sixth, for CANCEL FLT, is 9 and
    // the twelfth, for PROGRESS, is 3. These codes are the cases of FlightMenuAction.
    SetLskActions(8, 0, 0, revise && !rows.instruction ? 1 : 0, l5, 9, 0, 0, 0, 4, 5, 3);
    SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 1;
    GroundCrash();
}

void FlightMenuAction(int code) {
    LogF("ACARS %d: F%d ", Pages.PageId, code);
    switch (code) {
    case 1:
        // The revision starts from the time still left, for example 120 planned less 45 flown
        // gives 75. The earlier revision is cleared so that page 24 opens without an old change in
        // it.
        Monitor.FlightMinutes = GetMinutes(2);
        Requests.RevisionBase = Monitor.PlannedBlockMinutes - Monitor.FlightMinutes;
        Requests.RevisionMinutes = 0;
        Revisions.PendingBlock = -1;
        Go(24);
        return;
    case 2:
        if (LinkInputs.ActualStage >= 5 && Profile.RequireGate && ParkingFileState == 1) Go(61);
        else if (std::strlen(CurrentFlight.Alternate) >= 2) {
            FetchMetar(710, CurrentFlight.Destination);
            // The request page starts from the flight's alternate, not from an
            // airport typed on an earlier visit or a Revise Flight edit left
            // unapplied (Revise Flight clears its edits whenever it opens).
            Revisions.Pending.RevisedAlternate[0] = '\0';
            Go(25);
        } else {
            // Without an alternate the airport selection opens instead. Both return pages are set
            // to 23 first, so leaving it leads back to this menu.
            DeparturePages.SelectAirportMode = 2;
            DeparturePages.SelectAirportCancelPage = 23;
            DeviceShell.SecondReturnPage = 23;
            Go(54);
        }
        return;
    case 3: Go(26); return;
    case 4: Go(35); return;
    case 5: Go(36); return;
    case 8: Pages.VoiceMute = !Pages.VoiceMute; break;
    case 9: {
        DeviceShell.PreviousPage = 23;
        // MetarAge sets the source's freshness limit, so it is asked first.
        const int age = MetarAge("metar", CurrentFlight.Destination);
        if (age > Weather.AgeLimit) FetchMetar(711, CurrentFlight.Destination);
        Go(28);
        return;
    }
    default: break;
    }
    Refresh();
}

namespace {

// Row 6 of Progress: the destination's transition altitude until cruise is
// left below it, then its transition level; the payload with DISABLE_STD.
void TransitionLine() {
    char text[64];
    char value[32];
    if (Options.DisableStd == 1) {
        DisplayWeight(OpenFlight.Payload, Profile.Weight, 0, value, 8);
        std::snprintf(text, sizeof text, "Payld : %s", value);
        AddDisplayItem(6, 1, 1, text, ColourGreen);
        return;
    }
    const int level = Phase.DestinationTransitionLevel;
    const int altitude = Monitor.IndicatedAltitude;
    // Both forms print the same value. Before cruise is reached it is in feet; afterwards it is a
    // flight level at or above it and feet below: for 18000, FL180 at 18000 and 18000FT at 17999.
    const bool altitudeForm = !Phase.CruiseReached || altitude < level;
    if (altitudeForm) std::snprintf(text, sizeof text, "        %dFT", level);
    else std::snprintf(text, sizeof text, "        FL%03d", level / 100);
    int colour = ColourGreen;
    const int baro = GetBaro();
    // A setting from 1012 to 1014 counts as standard. Another one above the level is marked,
    // unless the approach is cleared or an emergency declared: with a level of 18000, yellow at
    // 19500 and red at 20500.
    if (!FlightRules.ApproachCleared && (baro < 1012 || baro > 1014) && !DeviceShell.EmergencyDeclared && altitude > level)
        colour = altitude <= level + 2000 ? ColourYellow : ColourRed;
    // The leading spaces leave room for the label, which is drawn afterwards at the same position
    // so that it stays green whatever colour the value has.
    AddDisplayItem(6, 1, 1, text, colour);
    AddDisplayItem(6, 1, 1, altitudeForm ? "TA    :" : "TL    :", ColourGreen);
}

// Row 11 of Progress: the unattended-flight guard, else the last cabin
// service; the V-speed line below it.
void ProgressRow11() {
    char text[64] = "";
    if (Guard.IBB != 0) {
        std::snprintf(text, sizeof text, "Captain Away: %d m (%d kt)", Monitor.FlightMinutes - Guard.IBB - 1,
                      Guard.ReferenceGroundSpeed);
        Centre(11, text, ColourCyan, 1);
    } else if (!Monitor.OnGround && Plane.PlaneAttendants > 0 && DumpIn.CabinService.Status == 0 &&
               LinkInputs.AirPhase != 3 && Monitor.Altitude >= Monitor.PaxServiceAltitude) {
        GetLastService(text, sizeof text);
        if (text[0]) Centre(11, text, DumpIn.CabinService.Prohibit ? ColourGrey : ColourCyan, 1);
    }
    SpeedLine(11, ColourWhite);
}

} // namespace

void DrawProgress() {
    HeaderLine(1, 1, "Progress", 26);
    const FlightInputs& f = CurrentFlight;
    char text[128];
    FormatCut(text, sizeof text, "%s %d %s->%s", Airline.ShortName, OpenFlight.Logno, f.Departure, f.Destination);
    Centre(2, text);
    int colour = ColourGreen;
    BlockTimeLine("Block : %02d:%02d%s", text, sizeof text, &colour);
    AddDisplayItem(4, 1, 1, text, colour);
    const double gs = LinkInputs.GroundSpeed;
    if (gs > 49) {
        const int ete = Requests.EteMinutes;
        // 95 minutes print as 01:35, followed by D for a direct or P for a planned estimate. Up to
        // 49 knots there is no estimate.
        std::snprintf(text, sizeof text, "Est IN:  %02d:%02d %s", ete / 60, ete % 60, Requests.EteIsDirect ? "D" : "P");
        AddDisplayItem(4, -2, 1, text, ete > OpenFlight.ETE ? ColourWhite : ColourGreen);
    } else {
        // Padded to 16 characters, the length of the timed form, so the right column keeps its
        // alignment.
        AddDisplayItem(4, -2, 1, "Est IN: N/A     ", ColourGreen);
    }
    char value[32];
    const double d = DestinationDistance();
    DisplayDistance(d < 0 ? 0 : static_cast<int>(d), Profile.Distance, 0, value, 7);
    std::snprintf(text, sizeof text, "Dist  : %s", value);
    AddDisplayItem(5, 1, 1, text, ColourGreen);
    DisplayDistance(Requests.DistanceToGo, Profile.Distance, 0, value, 7);
    std::snprintf(text, sizeof text, "Rem   : %8s", value);
    AddDisplayItem(5, -2, 1, text, ColourGreen);
    TransitionLine();
    const int gross = GetTotalWeight();
    DisplayWeight(gross, Profile.Weight, 0, value, 8);
    std::snprintf(text, sizeof text, "Gross : %8s", value);
    // A maximum landing weight of 0 means there is no limit to compare with, and the gross weight
    // stays green.
    const int landing = Plane.PlaneMaxLandingWeight;
    AddDisplayItem(6, -2, 1, text, landing > 0 && gross > landing ? ColourWhite : ColourGreen);
    // Fuel that does not reach the destination turns both the ground speed and the range white,
    // even when the range itself reads N/A.
    const bool short_ = Requests.EnduranceDistance < Requests.DistanceToGo;
    DisplaySpeed(static_cast<int>(gs), Profile.Speed, 0, value, 7);
    std::snprintf(text, sizeof text, "Gndsp : %s", value);
    AddDisplayItem(7, 1, 1, text, short_ ? ColourWhite : ColourGreen);
    if (Requests.EnduranceDistance < 1 || Monitor.OnGround) {
        scpy(text, sizeof text, "Range : N/A     ");
    } else {
        DisplayDistance(Requests.EnduranceDistance, Profile.Distance, 0, value, 7);
        std::snprintf(text, sizeof text, "Range : %8s", value);
    }
    AddDisplayItem(7, -2, 1, text, short_ ? ColourWhite : ColourGreen);
    static const char* turb[] = {"None", "Light", "Moderate", "HEAVY", "SEVERE"};
    const int level = DumpIn.TurbulenceLevel;
    // The range check protects the index into turb, which has five entries, 0 to 4. Below 50 knots
    // the level is shown as N/A.
    const bool known = gs >= 50 && level >= 0 && level <= 4;
    std::snprintf(text, sizeof text, "Turb  : %s", known ? turb[level] : "N/A");
    int turbColour = known && level == 4 ? ColourYellow : ColourGreen;
    if (FlightRules.FastFlight && turbColour == ColourGreen)
        turbColour = level == 0 ? ColourCyan : level <= 3 ? ColourWhite : ColourRed;
    AddDisplayItem(8, 1, 1, text, turbColour);
    // Dividing by 10 turns tenths into whole units: 1000 gallons at a FuelWeight of 67 give 6700.
    const int fuel = SaturateInt(Monitor.FuelGallons * FuelWeight() / 10);
    DisplayFuel(fuel, Profile.Liquid, 0, FuelWeight(), value, 8);
    std::snprintf(text, sizeof text, "Fuel  : %8s", value);
    AddDisplayItem(8, -2, 1, text, ColourGreen);
    // Called for what it leaves in ManifestWeights.FlagsText. The low eight bits of Special are
    // passed on, so 0x1A3 arrives as 0xA3.
    GetFlagsText(OpenFlight.Special & 0xFF, OpenFlight.PAX);
    if (ManifestWeights.FlagsText[0]) Centre(9, ManifestWeights.FlagsText, ColourGreen, 1);
    ProgressRow11();
    AddLskText(5, 0, "<WEATHER", ColourGreen);
    AddLskText(11, 0, "INFO>", ColourGreen);
    AddLskText(6, 0, "<RETURN", ColourGreen);
    // The label names the estimate the key would change to, not the one in use, and needs a named
    // next waypoint.
    if (Monitor.WaypointIndex >= 0 && Monitor.NextWaypointName[0])
        AddLskText(12, 0, Requests.DirectEstimate ? "PLANNED>" : "DIRECT>", ColourGreen);
    SetLskActions(8, 0, 0, 0, 1, 9, 0, 0, 0, 0, 2, 3);
    SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 1;
}

void ProgressAction(int code) {
    LogF("ACARS %d: F%d ", Pages.PageId, code);
    switch (code) {
    case 1:
        DeparturePages.NoWeatherAhead = 0;
        CheckIcingReports();
        Go(37);
        return;
    case 2:
        DeviceShell.SecondReturnPage = 26;
        Go(59);
        return;
    case 3:
        // Going back to the planned estimate requires a next waypoint with a name; without one the
        // direct estimate stays.
        if (!Requests.DirectEstimate) Requests.DirectEstimate = 1;
        else if (Monitor.WaypointIndex >= 0 && Monitor.NextWaypointName[0]) Requests.DirectEstimate = 0;
        break;
    case 8: Pages.VoiceMute = !Pages.VoiceMute; break;
    case 9: Go(23); return;
    default: break;
    }
    Refresh();
}

void DrawRequestDelay() {
    HeaderLine(1, 1, "Request Delay", 27);
    Centre(3, "Select Reason");
    Centre(4, "Unauthorized Reasons incur Penalties");
    const char* code = Requests.PendingCode;
    const char* current = std::strcmp(code, "DP") == 0   ? "Pilot Error"
                          : std::strcmp(code, "DW") == 0 ? "Weather"
                          : std::strcmp(code, "DM") == 0 ? "Mechanical"
                                                         : "None Selected";
    char text[64];
    std::snprintf(text, sizeof text, "Current: %s", current);
    Centre(5, text);
    if (LinkInputs.Stage <= 4) {
        const OpenFlightValues& f = OpenFlight;
        // The missing report is tested first, so the weather figures are not judged without one.
        // After that a single limit met is enough, as limits themselves count: visibility equal to
        // the airline's minimum authorizes the delay.
        if (f.SnapFlag < 1) std::snprintf(text, sizeof text, "(No WX Report for %s)", CurrentFlight.Destination);
        else if (f.SnapVis <= Airline.LandVisibility || f.SnapWind >= Airline.LandMaxWind ||
                 f.SnapCeil <= Airline.LandCeiling || f.SnapFlag >= 3)
            scpy(text, sizeof text, "(WX Delay Authorized)");
        else scpy(text, sizeof text, "(WX Delay NOT Authorized)");
        Centre(6, text);
    }
    AddLskText(4, 0, "<WEATHER", ColourGreen);
    AddLskText(5, 0, "<MECHANICAL", ColourGreen);
    AddLskText(10, 0, "PILOT ERROR>", ColourGreen);
    AddLskText(6, 0, "<CANCEL", ColourGreen);
    SetLskActions(0, 0, 0, 2, 3, 9, 0, 0, 0, 1, 0, 0);
    SetKeyActions(0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 0;
}

void RequestDelayAction(int code) {
    LogF("ACARS %d: F%d ", Pages.PageId, code);
    switch (code) {
    case 1: case 2: case 3:
        // A reason key just stores its code and reopens the page, which then shows it as current.
        // Nothing is sent until code 4.
        scpy(Requests.PendingCode, sizeof Requests.PendingCode, code == 1 ? "DP" : code == 2 ? "DW" : "DM");
        ForceRepaint(1);
        Go(27);
        return;
    case 4:
        ForceRepaint(0);
        QueueMessage(0, "Request Transmitted", "", "", 2, 2, 0);
        ReplyDelayed(1, 1, "DELAY NOTIFICATION RECEIVED", "FLIGHT RECORD UPDATED", 15 + Random(20), 0);
        Go(23);
        return;
    case 9:
        ForceRepaint(0);
        Go(23);
        return;
    default: break;
    }
    Refresh();
}

void LeaveOffersAction(int code) {
    LogF("ACARS %d: F%d ", Pages.PageId, code);
    // These keys act when the page was reached from page 13; otherwise the press is logged and
    // nothing else happens.
    if (DeviceShell.PreviousPage != 13) return;
    if (code == 1) {
        if (Logbook.Count >= 0) RF(0);
        // A ferry flight or a destination chosen by the pilot goes to page 10, even if a flight
        // could be resumed. A resume record is considered next, and page 11 is what remains.
        if (Monitor.FerryFlight || DeparturePages.PilotChoseDestination) Go(10);
        else if (Resume.RecordIndex >= 0) Go(32);
        else Go(11);
    } else if (code == 9) {
        Go(13);
    }
}
