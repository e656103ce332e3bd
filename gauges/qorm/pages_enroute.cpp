// The pages of the flight from the departure to the gate: Flight Status
// with the parking guidance and the arrival estimate, and the diversion,
// delay and cancellation reasons.
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/timeutil.h"
#include "engine/core/units.h"
#include "engine/groundops/ramp.h"
#include "engine/monitor/crew.h"
#include "engine/device/pages.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/dumpstate.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/parking.h"
#include "engine/state/profile.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "engine/world/parking.h"
#include "gauges/qorm/pages_own.h"

using namespace qorm;

namespace {

constexpr int StatusRow = 7;

// Within five miles of the destination the aircraft is there; a
// destination the airport table does not hold is told by the airport the
// aircraft was last found at.
bool AtDestination() {
    const char* destination = CurrentFlight.Destination;
    const int i = FindIcao(destination);
    if (i < 0) return std::strcmp(CurrentAirport.Icao, destination) == 0;
    return GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[i], AirportTable.Lon[i],
                       0) <= 5;
}

const char* StageName(int stage, int airPhase) {
    switch (stage) {
    case -1: return "Parked";
    case 0: return "Login";
    case 1: return "Pre-Load";
    case 2: return "Loading";
    case 3: return "Taxi for Departure";
    case 4:
        switch (airPhase) {
        case 1: return "Climb";
        case 2: return "Cruise";
        case 3: return "Descent";
        default: return "Enroute";
        }
    case 5:
        if (!AtDestination()) return "Taxi to Fuel";
        return OpenFlight.Type == 2 ? "Taxi to Gate" : "Taxi to Ramp";
    case 6: return "At Ramp";
    case 7: return "Unloading";
    default: return "Unknown!";
    }
}

// Whether anything was put on row 7 (or 8) yet.
bool RowUsed(int row) {
    for (int i = 0; i < CommScreen.count && i < CommItemMax; ++i)
        if (CommScreen.items[i].row == row && CommScreen.items[i].colour != ColourHidden) return true;
    return false;
}

bool Stopped() { return LinkInputs.GroundSpeed < 1.0; }
bool EnginesToShutDown() {
    const int type = SimAircraft.SimEngineType;
    return (type == 1 || type == 5) && EnginesRunning() > 0;
}
bool BrakeAdvice() { return GetParkingBrake() == 0 && !Plane.PlaneFloats; }

void StopAdvice(bool brakeAllowed) {
    if (!Stopped()) return;
    if (EnginesToShutDown()) {
        Text(7, -1, ColourWhite, "   >>>     When At Ramp      <<<    ");
        Text(8, -1, ColourWhite, "   >>> Shut Down All Engines <<<    ");
    } else if (brakeAllowed && BrakeAdvice()) {
        Text(7, -1, ColourWhite, "     >>>   When At Ramp    <<<      ");
        Text(8, -1, ColourWhite, "     >>> Set Parking Brake <<<      ");
    }
}

void ParkingGuidance() {
    const char* destination = CurrentFlight.Destination;
    if (std::strcmp(ParkingTable.Icao, destination) != 0) LoadG5(destination);
    const bool required = Profile.RequireGate == 1 && OpenFlight.GateNumber >= 1;
    if (!required) {
        StopAdvice(true);
        return;
    }
    const char* label = "Assigned";
    GetSpotDistance(OpenFlight.GateNumber, OpenFlight.GateName);
    if (CurrentSpot.GateIndex < 0) {
        GetNearestSpot(1);
        label = "Nearest:";
    }
    const int spot = CurrentSpot.GateIndex;
    if (spot < 0 || (spot != HelipadGateIndex && spot > ParkingTable.HighestIndex)) {
        StopAdvice(!Plane.PlaneFloats);
        return;
    }
    char name[40] = "";
    ParkingName(spot, name, 0);
    const int radius = spot == HelipadGateIndex ? 50 : ParkingTable.Spots[spot].Radius;
    const int distance = CurrentSpot.Distance;
    char where[32] = "";
    if (distance <= 2 * radius || distance >= 4000) {
        if (Stopped() && EnginesToShutDown()) Centre(8, ColourWhite, ">>> Shut Down All Engines <<<");
        else if (Stopped() && BrakeAdvice()) Centre(8, ColourWhite, ">>> Set Parking Brake <<<");
    } else {
        FormatCut(where, sizeof where, " (%d/%dM)", CurrentSpot.Course, distance);
    }
    char line[96];
    FormatCut(line, sizeof line, "%s %s%s", label, name, where);
    if (std::strlen(line) < 40) Centre(7, ColourWhite, "%s", line);
}

void ArrivalEstimate() {
    GetETE(0);
    int late = 0, early = 0;
    const int remaining = GetBlockMargins(Monitor.PlannedBlockMinutes, Monitor.FlightMinutes, &late, &early);
    char text[40];
    ArrivalEstimateText(remaining - Requests.EteMinutes, early, late, text, sizeof text);
    Centre(StatusRow, ColourGreen, "%s", text);
}

// The gear-up landing closes the flight as a crash and resets the
// communicator; true when it did.
bool GearUpLanding() {
    if (LinkInputs.Stage != 5 || LinkInputs.RetractableGear != 1 || Options.DisableCrash || Plane.PlaneFloats)
        return false;
    if (GearUp() != 1) return false;
    FormatCut(OpenFlight.Code, sizeof OpenFlight.Code, "XX");
    if (!Monitor.OnText[0]) SOnT(1);
    SIT(OpenFlight.Logno);
    OpenFlight.Fault = 999;
    TAGI("Writelog(0) Location 17", 0);
    LogMessage("ACARS reset - 4");
    SetPage(-1);
    qorm::RenderPage();
    return true;
}

}  // namespace

void ArrivalEstimateText(int spare, int early, int late, char* out, int size) {
    FormatCut(out, size, "%s", "ON-TIME");
    if (spare == 0 || (spare >= 1 && spare <= early - 1) || (spare < 0 && -spare < late)) return;
    if (spare > 0 && spare - early >= 1) {
        const int n = spare - early;
        FormatCut(out, size, "%d MIN%s EARLY", n, n >= 2 ? "S" : "");
    } else if (spare < 0 && -spare - late >= 1) {
        const int n = -spare - late;
        FormatCut(out, size, "%d MIN%s LATE", n, n >= 2 ? "S" : "");
    }
}

int RemainingBlockText(char* out, int size) {
    int late = 0, early = 0;
    Monitor.FlightMinutes = GetMinutes(8);
    const int r = GetBlockMargins(Monitor.PlannedBlockMinutes, Monitor.FlightMinutes, &late, &early);
    const int a = std::abs(r);
    FormatCut(out, size, "%d:%02d%s", a / 60, a % 60, r < 0 ? "-" : " ");
    if (r >= 0) return r > early ? ColourGreen : ColourWhite;
    return -r <= late ? ColourWhite : ColourRed;
}

// ------------------------------------------------------------ 23 Flight Status

void CommFlightStatus() {
    DrawPageHeader("Flight Status", 23);
    LinkInputs.Stage = LinkInputs.ActualStage;
    const int stage = LinkInputs.Stage;
    FlightInputs& f = CurrentFlight;
    if (f.DestinationIndex < 0) f.DestinationIndex = FindIcao(f.Destination);
    if (f.DepartureIndex < 0) f.DepartureIndex = FindIcao(f.Departure);
    Centre(2, ColourGreen, "%s Flight %d to %s", Airline.ShortName, OpenFlight.Logno, f.Destination);
    static const char lead[] = " Remaining Block is   :  ";
    Centre(4, ColourGreen, "%s", lead);
    char block[40];
    const int colour = RemainingBlockText(block, sizeof block);
    Text(4, AfterCentred(lead), colour, "%s", block);
    Centre(6, ColourGreen, "Flight Stage: %s", StageName(stage, LinkInputs.AirPhase));

    const CabinServiceState& service = DumpIn.CabinService;
    if (service.Status == 1 || service.Status == 2) {
        char text[64] = "";
        GetServiceStatus(text, sizeof text);
        if (text[0]) Centre(StatusRow, ColourGreen, "%s", text);
    }
    if (DelayedReply.pending) {
        ClearLineColours(StatusRow);
        Centre(StatusRow, ColourGreen, "(Reply Pending)");
    }
    if (stage == 3 && Crew.V1 > 0) Centre(StatusRow, ColourGreen, "Flaps %d V1=%d VR=%d V2=%d", Crew.CallFlap, Crew.V1, Crew.VR, Crew.V2);
    if (stage == 4 && LinkInputs.AirPhase == 3 && Crew.VRef > 0) {
        int left = 0, right = 0;
        GetFlaps(&left, &right);
        if (left > 0) Centre(StatusRow, ColourGreen, "VRef=%d", Crew.VRef);
    }
    if (stage == 5 && !RowUsed(StatusRow)) ParkingGuidance();
    if (stage == 4 && !RowUsed(StatusRow)) ArrivalEstimate();

    Text(9, 2, ColourBlue, "F1=Revise Block Time  F4=Communication");
    if (stage >= 5 && Profile.RequireGate == 1 && OpenFlight.GateNumber >= 1) Text(10, 2, ColourBlue, "F2=Parking");
    else if (std::strlen(f.Alternate) >= 2) Text(10, 2, ColourBlue, "F2=Divert to %s", f.Alternate);
    else Text(10, 2, ColourBlue, "F2=Select ALT");
    Text(10, 21, ColourBlue, "F5=Emergency");
    Text(11, 2, ColourBlue, "F3=Progress        F9=Save/Cancel");
    KeysOf(1, 1, 1, 1, 1, 0, 0, 0, 1, 0);
    Live(1);
    GearUpLanding();
}

// ------------------------------------------------------------ 25, 27, 28 reasons

namespace {

struct ReasonPage {
    int page;
    const char* title;
    char kind;              // first letter of the page's reason codes
    const char* line2;
    const char* line3;
    const char* codes[3][2];
    const char* weatherWord;
    int reasonsRow;
};
constexpr ReasonPage ReasonPages[] = {
    {25, "Divert to Alternate", 'A', "Select the reason for the diversion", "then press F3 to change destination",
     {{"AW", "Weather"}, {"AM", "Mechanical"}, {"AC", "Cabin Emergency"}}, "Divert", 8},
    {27, "Request Delay", 'D', "Select the reason for the delay", "then press F4 to proceed.",
     {{"DP", "Pilot Error"}, {"DW", "Weather"}, {"DM", "Mechanical"}}, "Delay", 7},
    {28, "Cancel Flight", 'C', "Select the reason for cancellation", "then press F4 to proceed.",
     {{"CP", "Pilot Error"}, {"CW", "Weather"}, {"CM", "Mechanical"}}, "Cancel", 8},
};

const ReasonPage& ReasonPageFor(int page) {
    for (const ReasonPage& r : ReasonPages)
        if (r.page == page) return r;
    return ReasonPages[0];
}

bool WeatherBelowLimits() {
    const DestinationWeatherState& w = DestinationWeather;
    return w.VisibilityMetres <= Airline.LandVisibility || w.WindSpeed >= Airline.LandMaxWind ||
           w.Ceiling <= Airline.LandCeiling || w.WxClass >= 3;
}

}  // namespace

void CommReasonPage() {
    const ReasonPage& p = ReasonPageFor(Pages.PageId);
    DrawPageHeader(p.title, p.page);
    Text(2, 2, ColourGreen, "%s", p.line2);
    Text(3, 2, ColourGreen, "%s", p.line3);
    const char* code = Requests.PendingCode;
    const char* reason = "None Selected";
    for (const auto& c : p.codes)
        if (std::strncmp(code, c[0], 2) == 0) reason = c[1];
    Centre(5, p.page == 28 ? ColourWhite : ColourGreen, "Current Reason: %s", reason);
    bool said = false;
    if (LinkInputs.Stage == 4) {
        const DestinationWeatherState& w = DestinationWeather;
        if (!w.Station[0]) {
            Centre(6, ColourRed, "(No Wx Report for %s)", CurrentFlight.Destination);
            said = true;
        } else if (WeatherBelowLimits()) {
            Centre(6, ColourGreen, "(Weather %s Authorized)", p.weatherWord);
            said = true;
        } else if (p.page != 25) {
            Centre(6, ColourGreen, "(Weather %s NOT Authorized)", p.weatherWord);
            said = true;
        }
        if (!said && Profile.DebugMode)
            Centre(7, ColourGreen, "(Flag %d Vis %dM Wnd %dK Ceil %d)", w.WxClass, w.VisibilityMetres, w.WindSpeed,
                   w.Ceiling);
    }
    if (p.page == 25) {
        const int emergency = OpenFlight.EmergencyState;
        if (Pages.FailureTripped != 0) Centre(6, ColourGreen, "(Mechanical Divert Authorized)");
        else if (emergency == 1 || emergency == 2) Centre(6, ColourGreen, "(Medical/Other Divert Authorized)");
        else if (!said) Centre(6, ColourGreen, "(Diversion NOT Authorized)");
        if (emergency == 3) Centre(6, ColourGreen, "(Emergency Declaration Authorized)");
    }
    Text(p.reasonsRow, 4, ColourGreen, "Reasons:              Actions:");
    if (p.page == 25) {
        Text(9, 4, ColourBlue, "F1=Weather");
        Text(10, 4, ColourBlue, "F2=Mechanical                  ");
        Text(11, 4, ColourBlue, "F3=Cabin Emergency    F9=Cancel");
    } else {
        Text(9, 4, ColourBlue, "F1=Pilot Error");
        Text(10, 4, ColourBlue, "F2=Weather");
        Text(11, 4, ColourBlue, "F3=Mechanical         F9=Return");
    }
    const bool chosen = code[0] == p.kind;
    if (chosen) Text(9, 26, ColourBlue, "%s", p.page == 25 ? "F4=Divert" : "F4=Proceed");
    const bool save = p.page == 28;
    if (save) Text(10, 26, ColourBlue, "F7=Save");
    KeysOf(1, 1, 1, chosen, 0, 0, save, 0, 1, 0);
    Live(p.page == 25 ? 1 : 0);
}

// ------------------------------------------------------------ 36 EMERGENCY

void CommEmergencyConfirm() {
    DrawPageHeader("EMERGENCY", 36);
    if (Monitor.OnGround) {
        Centre(5, ColourWhite, "Press F1 to order an evacuation");
        Centre(11, ColourBlue, "F1=Evacuate NOW     F9=Return");
    } else {
        Text(3, 1, ColourGreen, "Press F1 to transmit an emergency");
        Text(4, 1, ColourGreen, "declaration to %s Dispatch. Your", Airline.ShortName);
        Text(5, 1, ColourGreen, "flight will be canceled and you");
        Text(6, 1, ColourGreen, "are authorized to land immediately.");
        Centre(11, ColourBlue, "F1=Declare Emergency     F9=Cancel");
    }
    KeysOf(1, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    Live(0);
}

// ------------------------------------------------------------ 48 Emergency

void CommEmergency() {
    DrawPageHeader("Emergency", 48);
    Live(1);
    const bool stopped = Monitor.OnGround && LinkInputs.GroundSpeed < 0.5;
    if (!stopped) {
        Centre(6, ColourWhite, "%s", Monitor.OnGround ? "Emergency Stop Pending" : "Emergency Landing Pending");
        KeysOf(0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        return;
    }
    if (OpenFlight.EmergencyState < 5) {
        Centre(6, ColourWhite, "Press F1 or F5 to Close Flight");
        Centre(11, ColourBlue, "F1=Cabin Secure   F5=Evacuation NOW");
        KeysOf(1, 0, 0, 0, 1, 0, 0, 0, 0, 0);
        return;
    }
    const int remaining = OpenFlight.PAX - Boarding.Unloaded;
    Centre(5, ColourRed, "Evacuation in Progress");
    Centre(7, ColourGreen, "PAX Remaining: %d", remaining);
    if (remaining <= 0) {
        Centre(11, ColourBlue, "F1=Cabin Secure");
        KeysOf(1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    } else {
        KeysOf(0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
}

// ------------------------------------------------------------ 55 Announcements

void CommAnnouncements() {
    DrawPageHeader("Announcements", 55);
    const bool pax = Plan.PaxCount > 0;
    const bool ground = Monitor.OnGround != 0;
    const bool before = ground && LinkInputs.ActualStage < 4 && pax;
    const bool aloft = !ground;
    Text(3, 1, ColourGreen, "     Announcements to Passengers:");
    static const char* const left[] = {"F1=Welcome", "F2=Takeoff Delay", "F3=Light Turb.", "F4=Moderate Turb."};
    static const char* const right[] = {"F5=Heavy Turb.      ", "F6=Approach Delay   ", "F7=Holding Delay    ",
                                        "F8=Landing Soon     "};
    for (int i = 0; i < 4; ++i) {
        const bool on = i < 2 ? before : aloft;
        Text(5 + i, 1, on ? ColourGreen : ColourGrey, "%s", left[i]);
        Text(5 + i, 21, aloft ? ColourGreen : ColourGrey, "%s", right[i]);
    }
    Centre(11, ColourBlue, "F9=Return");
    KeysOf(before, before, aloft, aloft, aloft, aloft, aloft, aloft, 1, 1);
    Live(0);
}

namespace {
const qorm::PageRow Rows[] = {
    {23, CommFlightStatus, nullptr}, {25, CommReasonPage, nullptr}, {27, CommReasonPage, nullptr},
    {28, CommReasonPage, nullptr},   {36, CommEmergencyConfirm, nullptr}, {48, CommEmergency, nullptr},
    {55, CommAnnouncements, nullptr},
};
const qorm::PageRegistration Registered(Rows);
}  // namespace
