#include "engine/device/enroute.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "engine/state/parking.h"
#include "engine/weather/checks.h"
#include "engine/weather/metarcache.h"
#include "engine/world/runways.h"

namespace {

constexpr int TaxiSpeedLimit = 37;   // knots
constexpr int StatusLineMax = 40;

void Centre(int row, const char* text, int colour = ColourGreen, int font = 0) {
    AddDisplayItem(row, -1, font, text, colour);
}

int Magnitude(int v) { return v < 0 ? -v : v; }

void Refresh() {
    Pages.DisplayChanged = 1;
    RenderPage();
}

void Go(int page) {
    SetPage(page);
    RenderPage();
}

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
        if (goAround) return Aircraft.SizeClass >= 2 ? "Missed Approach" : "Go Around";
        return "Enroute";
    }
}

double DestinationDistance() {
    const int i = FindIcao(CurrentFlight.Destination);
    if (i < 0) return -1;
    return GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[i], AirportTable.Lon[i],
                       0);
}

const char* StageText() {
    switch (LinkInputs.Stage) {
    case -1: return "Parked";
    case 0: return "Login";
    case 1: return "Pre-Load";
    case 2: return "Loading";
    case 3: return Aircraft.Helicopter ? "Prepare for Departure" : "Taxi for Departure";
    case 4: return AirborneText();
    case 5: {
        if (LinkInputs.Alp == 2) return "Rollout";
        const double d = DestinationDistance();
        if (d < 0 || d > 5) {
            Requests.FuelStop = 1;
            return "Taxi to Fuel";
        }
        Requests.FuelStop = 0;
        return OpenFlight.Type == 2 ? "Taxi to Gate" : "Taxi to Ramp";
    }
    case 6: return "At Ramp";
    case 7: return "Unloading";
    default: return "Unknown!";
    }
}

// Row 7: the first status line that applies.
void StatusLine() {
    char text[64] = "";
    int colour = ColourGreen;
    bool used = false;
    if (LinkInputs.Alp == 2) {
        std::snprintf(text, sizeof text, "VSpeed:%d", Magnitude(Monitor.TouchdownVS));
        const int rate = Magnitude(Monitor.TouchdownVS);
        if (rate > HardLandingRate()) colour = ColourRed;
        else if (rate > Options.NiceLandingRates[1] && Options.NiceLandingRates[1] > 0) colour = ColourYellow;
        used = true;
    } else if (DelayedReply.pending) {
        scpy(text, sizeof text, "(Reply Pending)");
        used = true;
    }
    if (!used && LinkInputs.Stage == 4 && (LinkInputs.AirPhase == 2 || LinkInputs.AirPhase == 3)) {
        int late = 0, early = 0;
        const int r = GetBlockMargins(Monitor.PlannedBlockMinutes, Monitor.FlightMinutes, &late, &early);
        const int d = r - Requests.EteMinutes;
        scpy(text, sizeof text, "ON-TIME");
        if (!(d == 0 || (d >= 1 && d < early) || -d < late)) {
            const int lateBy = -d - late, earlyBy = d - early;
            if (lateBy >= 1) std::snprintf(text, sizeof text, "%d MIN%s LATE", lateBy, lateBy >= 2 ? "S" : "");
            else if (earlyBy >= 1) std::snprintf(text, sizeof text, "%d MIN%s EARLY", earlyBy, earlyBy >= 2 ? "S" : "");
        }
        used = true;
    }
    if (used && std::strlen(text) < StatusLineMax) Centre(7, text, colour, 1);
}

// The aircraft is on the ground with its retractable gear up: a crash.
bool GroundCrash() {
    if (LinkInputs.Stage != 5 || LinkInputs.RetractableGear != 1 || Options.DisableCrash) return false;
    if (GearUp() != 1) return false;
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

void BlockTimeLine(const char* format, char* text, int size, int* colour) {
    int late = 0, early = 0;
    Monitor.FlightMinutes = GetMinutes(8);
    const int r = GetBlockMargins(Monitor.PlannedBlockMinutes, Monitor.FlightMinutes, &late, &early);
    const int a = Magnitude(r);
    std::snprintf(text, size, format, a / 60, a % 60, r < 0 ? "-" : " ");
    if (r >= 0) *colour = r > early ? ColourGreen : ColourWhite;
    else *colour = -r <= late ? ColourWhite : ColourRed;
}

void DrawFlightMenu() {
    HeaderLine(1, 1, "Flight Menu", 23);
    LinkInputs.Stage = LinkInputs.ActualStage;
    if (LinkInputs.Stage < 3 && !Monitor.OutText[0]) SOT(23);
    FlightInputs& f = CurrentFlight;
    if (f.DestinationIndex < 0) f.DestinationIndex = FindIcao(f.Destination);
    if (f.DepartureIndex < 0) f.DepartureIndex = FindIcao(f.Departure);
    char text[128];
    std::snprintf(text, sizeof text, "%s %d %s", Airline.ShortName, OpenFlight.Logno, f.Destination);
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
        if (Phase.RunwayIndex < 0) {
            if (gs > TaxiSpeedLimit) c = ColourRed;
            else if (gs > TaxiSpeedLimit / 2) c = ColourYellow;
        }
        Centre(5, text, c);
    }
    Centre(6, StageText());
    StatusLine();
    const int remaining = Monitor.PlannedBlockMinutes - Monitor.FlightMinutes;
    const bool revise = remaining >= 10;
    AddLskText(4, 0, "<REVISE BLOCK", revise ? ColourGreen : ColourGrey);
    AddLskText(10, 0, "COMMS>", ColourGreen);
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
    AddLskText(6, 0, "<CANCEL FLT", ColourGreen);
    AddLskText(12, 0, "PROGRESS>", ColourGreen);
    SetLskActions(8, 0, 0, revise ? 1 : 0, l5, 9, 0, 0, 0, 4, 5, 3);
    SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 1;
    GroundCrash();
}

void FlightMenuAction(int code) {
    LogF("ACARS %d: F%d ", Pages.PageId, code);
    switch (code) {
    case 1:
        Monitor.FlightMinutes = GetMinutes(2);
        Requests.RevisionBase = Monitor.PlannedBlockMinutes - Monitor.FlightMinutes;
        Requests.RevisionMinutes = 0;
        Go(24);
        return;
    case 2:
        if (LinkInputs.ActualStage >= 5 && Profile.RequireGate && ParkingFileState == 1) Go(61);
        else if (std::strlen(CurrentFlight.Alternate) >= 2) {
            FetchMetar(710, CurrentFlight.Destination);
            Go(25);
        } else {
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
    case 9:
        DeviceShell.PreviousPage = 23;
        Go(28);
        return;
    default: break;
    }
    Refresh();
}

void DrawProgress() {
    HeaderLine(1, 1, "Progress", 26);
    const FlightInputs& f = CurrentFlight;
    char text[128];
    std::snprintf(text, sizeof text, "%s %d %s->%s", Airline.ShortName, OpenFlight.Logno, f.Departure, f.Destination);
    Centre(2, text);
    int colour = ColourGreen;
    BlockTimeLine("Block : %02d:%02d%s", text, sizeof text, &colour);
    AddDisplayItem(4, 1, 1, text, colour);
    const double gs = LinkInputs.GroundSpeed;
    if (gs > 49) {
        const int ete = Requests.EteMinutes;
        std::snprintf(text, sizeof text, "Est IN:  %02d:%02d %s", ete / 60, ete % 60, Requests.EteIsDirect ? "D" : "P");
        AddDisplayItem(4, -2, 1, text, ete > OpenFlight.ETE ? ColourWhite : ColourGreen);
    } else {
        AddDisplayItem(4, -2, 1, "Est IN: N/A     ", ColourGreen);
    }
    char value[32];
    const double d = DestinationDistance();
    DisplayDistance(d < 0 ? 0 : static_cast<int>(d), Profile.Distance, 0, value, 7);
    std::snprintf(text, sizeof text, "Dist  : %s", value);
    AddDisplayItem(5, 1, 1, text, ColourGreen);
    DisplaySpeed(static_cast<int>(gs), Profile.Speed, 0, value, 7);
    std::snprintf(text, sizeof text, "Gndsp : %s", value);
    AddDisplayItem(7, 1, 1, text, ColourGreen);
    static const char* turb[] = {"None", "Light", "Moderate", "HEAVY", "SEVERE"};
    const int level = DumpIn.TurbulenceLevel;
    const char* t = gs < 50 || level < 0 || level > 4 ? "N/A" : turb[level];
    std::snprintf(text, sizeof text, "Turb  : %s", t);
    AddDisplayItem(8, 1, 1, text, level == 4 && gs >= 50 ? ColourYellow : ColourGreen);
    AddLskText(5, 0, "<WEATHER", ColourGreen);
    AddLskText(11, 0, "INFO>", ColourGreen);
    AddLskText(6, 0, "<RETURN", ColourGreen);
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
    SetKeyActions(0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 0;
}

void RequestDelayAction(int code) {
    LogF("ACARS %d: F%d ", Pages.PageId, code);
    switch (code) {
    case 1: case 2: case 3:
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
    if (DeviceShell.PreviousPage != 13) return;
    if (code == 1) {
        if (Logbook.Count >= 0) RF(0);
        if (Monitor.FerryFlight || DeparturePages.PilotChoseDestination) Go(10);
        else if (Resume.RecordIndex >= 0) Go(32);
        else Go(11);
    } else if (code == 9) {
        Go(13);
    }
}
