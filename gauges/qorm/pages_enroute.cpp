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
#include "engine/device/actions.h"
#include "engine/device/pages.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/commpages.h"
#include "engine/state/simlink.h"
#include "engine/persistence/flightsave.h"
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
#include "engine/world/fuel.h"
#include "engine/device/departure.h"
#include "engine/groundops/arrival.h"
#include "engine/groundops/dispatch.h"
#include "engine/state/planning.h"
#include "engine/state/revisions.h"
#include "engine/state/simkind.h"
#include "engine/state/watch.h"
#include "engine/state/reports.h"
#include "engine/state/rules.h"
#include "engine/state/geodesy.h"
#include "engine/state/loadmap.h"
#include "engine/groundops/loading.h"
#include "platform/win/saturate.h"
#include "engine/device/display.h"
#include "engine/world/parking.h"
#include "gauges/qorm/pages_own.h"

using namespace qorm;

namespace {

// Row 7 is shared by pilot messages, cabin service, pending replies, speeds, parking guidance and
// the arrival estimate. Their order in CommFlightStatus settles who gets it.
constexpr int StatusRow = 7;
// The engine's action code that sends the diversion to the alternate.
constexpr int DivertSendCode = 33;
// Flight Status shows the save's outcome for about five seconds.
constexpr int SaveMessageDrawings = 5;

// Within five miles of the destination the aircraft is there; a
// destination the airport table does not hold is told by the airport the
// aircraft was last found at.
bool AtDestination() {
    const char* destination = CurrentFlight.Destination;
    const int i = FindIcao(destination);
    // Without a table entry there are no coordinates to measure from, so the airport codes are
    // compared instead.
    if (i < 0) return std::strcmp(CurrentAirport.Icao, destination) == 0;
    return GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[i],
                       AirportTable.Lon[i], 0) <= 5;
}

// The air phase matters just in stage 4 and is ignored elsewhere. Stages outside -1 to 7 read
// "Unknown!".
const char* StageName(int stage, int airPhase) {
    switch (stage) {
    case -1:
        return "Parked";
    case 0:
        return "Login";
    case 1:
        return "Pre-Load";
    case 2:
        return "Loading";
    case 3:
        return "Taxi for Departure";
    case 4:
        switch (airPhase) {
        case 1:
            return "Climb";
        case 2:
            return "Cruise";
        case 3:
            return "Descent";
        default:
            return "Enroute";
        }
    case 5:
        // Stage 5 away from the destination is taken as a fuel stop, so a landing at another
        // airport is not announced as a taxi to the gate.
        if (!AtDestination()) return "Taxi to Fuel";
        return OpenFlight.Type == 2 ? "Taxi to Gate" : "Taxi to Ramp";
    case 6:
        return "At Ramp";
    case 7:
        return "Unloading";
    default:
        return "Unknown!";
    }
}

// Whether anything was put on row 7 (or 8) yet.
bool RowUsed(int row) {
    // The loop is bounded by CommItemMax as well as by the count, so it stays inside the array.
    // Items whose colour was set to hidden do not count, which leaves their row free for the next
    // writer.
    for (int i = 0; i < CommScreen.count && i < CommItemMax; ++i)
        if (CommScreen.items[i].row == row && CommScreen.items[i].colour != ColourHidden) return true;
    return false;
}

bool Stopped() {
    return LinkInputs.GroundSpeed < 1.0;
}
// Shutdown advice is limited to two engine types with an engine still running; the other types go
// straight to the parking brake advice.
bool EnginesToShutDown() {
    const int type = SimAircraft.SimEngineType;
    return (type == 1 || type == 5) && EnginesRunning() > 0;
}
// Aircraft on floats have no use for a parking brake, so they are not asked to set one.
bool BrakeAdvice() {
    return GetParkingBrake() == 0 && !Plane.PlaneFloats;
}

// Says nothing while the aircraft is rolling. The engines come first: the brake is mentioned just
// when no shutdown is due and the caller allows it. Both forms fill rows 7 and 8.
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
    // Directions are given when the profile insists on gates and one is assigned. Otherwise the
    // general advice on stopping is enough.
    const bool required = Profile.RequireGate == 1 && OpenFlight.GateNumber >= 1;
    if (!required) {
        StopAdvice(true);
        return;
    }
    const char* label = "Assigned";
    GetSpotDistance(OpenFlight.GateNumber, OpenFlight.GateName);
    // A negative index after the lookup means the assigned gate gave no spot, so the nearest one
    // is shown and the label changes to say so.
    if (CurrentSpot.GateIndex < 0) {
        GetNearestSpot(1);
        label = "Nearest:";
    }
    const int spot = CurrentSpot.GateIndex;
    // Neither lookup gave a usable spot. The index must be checked before Spots is read below; the
    // helipad marker passes because it does not index the table.
    if (spot < 0 || (spot != HelipadGateIndex && spot > ParkingTable.HighestIndex)) {
        StopAdvice(!Plane.PlaneFloats);
        return;
    }
    char name[40] = "";
    ParkingName(spot, name, 0);
    const int radius = spot == HelipadGateIndex ? 50 : ParkingTable.Spots[spot].Radius;
    const int distance = CurrentSpot.Distance;
    char where[32] = "";
    // Course and distance are dropped once the aircraft is within twice the radius or 4000 and
    // more away. With a radius of 30 they show from 61 to 3999.
    if (distance <= 2 * radius || distance >= 4000) {
        // Row 7 holds the spot: only the advice's second line.
        if (Stopped() && EnginesToShutDown())
            Text(8, -1, ColourWhite, "   >>> Shut Down All Engines <<<    ");
        else if (Stopped() && BrakeAdvice())
            Text(8, -1, ColourWhite, "     >>> Set Parking Brake <<<      ");
    } else {
        FormatCut(where, sizeof where, " (%d/%dM)", CurrentSpot.Course, distance);
    }
    char line[96];
    FormatCut(line, sizeof line, "%s %s%s", label, name, where);
    // A line of 40 characters or more is not drawn at all, even though the buffer could hold it.
    if (std::strlen(line) < 40) Centre(7, ColourWhite, "%s", line);
}

void ArrivalEstimate() {
    // Refreshes Requests.EteMinutes, which is subtracted below; without it the estimate would rest
    // on an older value.
    GetETE(0);
    int late = 0, early = 0;
    const int remaining = GetBlockMargins(Monitor.PlannedBlockMinutes, Monitor.FlightMinutes, &late, &early);
    char text[40];
    // The spare time is the remaining block less the time still to fly. With 50 minutes of block
    // left, 38 to fly and an early tolerance of 5, the spare is 12 and the line reads "7 MINS
    // EARLY".
    ArrivalEstimateText(remaining - Requests.EteMinutes, early, late, text, sizeof text);
    Centre(StatusRow, ColourGreen, "%s", text);
}

// The gear-up landing closes the flight as a crash and resets the
// communicator; true when it did.
bool GearUpLanding() {
    // Needs the taxi-in stage and retractable gear, and is skipped for float planes and when
    // crashes are switched off in the options.
    if (LinkInputs.Stage != 5 || LinkInputs.RetractableGear != 1 || Options.DisableCrash || Plane.PlaneFloats)
        return false;
    if (GearUp() != 1) return false;
    // The crash code is put in the open flight first, so that it is already there when SIT and the
    // log request run.
    FormatCut(OpenFlight.Code, sizeof OpenFlight.Code, "XX");
    if (!Monitor.OnText[0]) SOnT(1);
    SIT(OpenFlight.Logno);
    OpenFlight.Fault = 999;
    TAGI("Writelog(0) Location 17", 0);
    LogMessage("ACARS reset - 4");
    // Leaves the status page and draws what follows at once. The caller must not draw anything
    // more after this, or it would land on the new page.
    SetPage(-1);
    qorm::RenderPage();
    return true;
}

} // namespace

// Writes the estimate for a given spare time, counting just the minutes beyond the tolerance. With
// early 5 and late 10: 5 and -10 stay ON-TIME, 6 gives "1 MIN EARLY", -11 gives "1 MIN LATE" and
// -12 gives "2 MINS LATE".
void ArrivalEstimateText(int spare, int early, int late, char* out, int size) {
    FormatCut(out, size, "%s", "ON-TIME");
    // ON-TIME is written first as the default. At exactly the tolerance neither this test nor the
    // two below apply, and the default stands.
    if (spare == 0 || (spare >= 1 && spare <= early - 1) || (spare < 0 && -spare < late)) return;
    if (spare > 0 && spare - early >= 1) {
        const int n = spare - early;
        FormatCut(out, size, "%d MIN%s EARLY", n, n >= 2 ? "S" : "");
    } else if (spare < 0 && -spare - late >= 1) {
        const int n = -spare - late;
        FormatCut(out, size, "%d MIN%s LATE", n, n >= 2 ? "S" : "");
    }
}

// Writes the remaining block time and returns the colour to draw it in: green when early beyond
// the tolerance, red when late beyond it, white in between. An overrun is marked by a trailing
// minus, so -75 becomes "1:15-".
int RemainingBlockText(char* out, int size) {
    int late = 0, early = 0;
    // Also brings Monitor.FlightMinutes up to date. Callers lean on this: the arrival estimate and
    // the progress page's time comparison read that value after calling here.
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
    // The working stage is set from the actual one on each drawing. The parking guidance and the
    // gear-up check below both rely on it.
    LinkInputs.Stage = LinkInputs.ActualStage;
    const int stage = LinkInputs.Stage;
    FlightInputs& f = CurrentFlight;
    // The airport indices are looked up once and kept in the flight. A code that is not found
    // leaves the index negative, so the search is tried again on the next drawing.
    if (f.DestinationIndex < 0) f.DestinationIndex = FindIcao(f.Destination);
    if (f.DepartureIndex < 0) f.DepartureIndex = FindIcao(f.Departure);
    Centre(2, ColourGreen, "%s Flight %d to %s", Airline.ShortName, OpenFlight.Logno, f.Destination);
    static const char lead[] = " Remaining Block is   :  ";
    Centre(4, ColourGreen, "%s", lead);
    char block[40];
    const int colour = RemainingBlockText(block, sizeof block);
    Text(4, AfterCentred(lead), colour, "%s", block);
    Centre(6, ColourGreen, "Flight Stage: %s", StageName(stage, LinkInputs.AirPhase));

    // A message a page left for the pilot stays a few drawings.
    if (CommPages.MessageCountdown > 0) {
        // Counted in drawings and not in seconds, and counted down even when the text is empty.
        --CommPages.MessageCountdown;
        if (CommPages.MessageText[0]) Centre(StatusRow, ColourWhite, "%s", CommPages.MessageText);
    }
    const CabinServiceState& service = DumpIn.CabinService;
    if (service.Status == 1) {
        const int level = CurrentFlight.ServiceCode;
        Centre(StatusRow, ColourGreen, "%s Service: %d/%d PAX",
               level == 2   ? "Meal"
               : level == 1 ? "Snack"
                            : "Cabin",
               service.Served, Plan.PaxCount);
    } else if (service.Status == 2) {
        Centre(StatusRow, ColourGreen, "Service: Suspended %d/%d PAX", service.Served, Plan.PaxCount);
    }
    if (DelayedReply.pending) {
        // Hides what was put on row 7 before, so that the pending reply stands there alone.
        ClearLineColours(StatusRow);
        Centre(StatusRow, ColourGreen, "(Reply Pending)");
    }
    if (stage == 3 && Crew.V1 > 0)
        Centre(StatusRow, ColourGreen, "Flaps %d V1=%d VR=%d V2=%d", Crew.CallFlap, Crew.V1, Crew.VR,
               Crew.V2);
    // The reference speed appears in descent once flaps are out. Just the left flap is tested.
    if (stage == 4 && LinkInputs.AirPhase == 3 && Crew.VRef > 0) {
        int left = 0, right = 0;
        GetFlaps(&left, &right);
        if (left > 0) Centre(StatusRow, ColourGreen, "VRef=%d", Crew.VRef);
    }
    // These two come last and run just when row 7 is still free, so a message, the cabin service
    // or a speed line takes precedence. Moving them up would let them claim the row first.
    if (stage == 5 && !RowUsed(StatusRow)) ParkingGuidance();
    if (stage == 4 && !RowUsed(StatusRow)) ArrivalEstimate();

    Text(9, 2, ColourBlue, "F1=Revise Block Time  F4=Communication");
    // The same key has three labels: parking once landed with a required and assigned gate,
    // otherwise the divert to the alternate, and the choice of one when the alternate's code is
    // shorter than two characters.
    if (stage >= 5 && Profile.RequireGate == 1 && OpenFlight.GateNumber >= 1)
        Text(10, 2, ColourBlue, "F2=Parking");
    else if (std::strlen(f.Alternate) >= 2)
        Text(10, 2, ColourBlue, "F2=Divert to %s", f.Alternate);
    else
        Text(10, 2, ColourBlue, "F2=Select ALT");
    Text(10, 21, ColourBlue, "F5=Emergency");
    Text(11, 2, ColourBlue, "F3=Progress        F9=Save/Cancel");
    KeysOf(1, 1, 1, 1, 1, 0, 0, 0, 1, 0);
    Live(1);
    // Must stay the last call: when it closes the flight it switches the page and renders again,
    // and later drawing here would go over that page.
    GearUpLanding();
}

// ------------------------------------------------------------ 25, 27, 28 reasons

namespace {

// The texts and codes that tell the three reason pages apart, so that CommReasonPage can draw them
// all.
struct ReasonPage {
    int page;
    const char* title;
    char kind; // first letter of the page's reason codes
    const char* line2;
    const char* line3;
    // Pairs of a two-letter code and the words shown for it, in the order of the keys F1 to F3.
    const char* codes[3][2];
    const char* weatherWord;
    int reasonsRow;
};
constexpr ReasonPage ReasonPages[] = {
    {25,
     "Divert to Alternate",
     'A',
     "Select the reason for the diversion",
     "then press F3 to change destination",
     {{"AW", "Weather"}, {"AM", "Mechanical"}, {"AC", "Cabin Emergency"}},
     "Divert",
     8},
    {27,
     "Request Delay",
     'D',
     "Select the reason for the delay",
     "then press F4 to proceed.",
     {{"DP", "Pilot Error"}, {"DW", "Weather"}, {"DM", "Mechanical"}},
     "Delay",
     7},
    {28,
     "Cancel Flight",
     'C',
     "Select the reason for cancellation",
     "then press F4 to proceed.",
     {{"CP", "Pilot Error"}, {"CW", "Weather"}, {"CM", "Mechanical"}},
     "Cancel",
     8},
};

// An unknown page number falls back to the first entry, the diversion page, so the caller always
// has a valid reference.
const ReasonPage& ReasonPageFor(int page) {
    for (const ReasonPage& r : ReasonPages)
        if (r.page == page) return r;
    return ReasonPages[0];
}

// One limit reached is enough, and the limits are inclusive: a visibility equal to the airline's
// minimum already counts as below limits, as does wind equal to its maximum.
bool WeatherBelowLimits() {
    const DestinationWeatherState& w = DestinationWeather;
    return w.VisibilityMetres <= Airline.LandVisibility || w.WindSpeed >= Airline.LandMaxWind ||
           w.Ceiling <= Airline.LandCeiling || w.WxClass >= 3;
}

} // namespace

void CommReasonPage() {
    const ReasonPage& p = ReasonPageFor(Pages.PageId);
    DrawPageHeader(p.title, p.page);
    Text(2, 2, ColourGreen, "%s", p.line2);
    Text(3, 2, ColourGreen, "%s", p.line3);
    const char* code = Requests.PendingCode;
    const char* reason = "None Selected";
    // The pending code is shared by the three pages. One left by another page matches no entry
    // here: "DW" on the cancellation page leaves "None Selected".
    for (const auto& c : p.codes)
        if (std::strncmp(code, c[0], 2) == 0) reason = c[1];
    Centre(5, p.page == 28 ? ColourWhite : ColourGreen, "Current Reason: %s", reason);
    bool said = false;
    // The weather is judged just in flight. The flag said records that row 6 has its verdict, so
    // the diversion page does not add a general refusal to it.
    if (LinkInputs.Stage == 4) {
        const DestinationWeatherState& w = DestinationWeather;
        // An empty station name means no report has come in, and the limits are not tested against
        // it.
        if (!w.Station[0]) {
            Centre(6, ColourRed, "(No Wx Report for %s)", CurrentFlight.Destination);
            said = true;
        } else if (WeatherBelowLimits()) {
            Centre(6, ColourGreen, "(Weather %s Authorized)", p.weatherWord);
        } else {
            Centre(6, ColourGreen, "(Weather %s NOT Authorized)", p.weatherWord);
            // What the limits were judged on.
            if (Profile.DebugMode)
                Centre(7, ColourGreen, "(Flag %d Vis %dM Wnd %dK Ceil %d)", w.WxClass, w.VisibilityMetres,
                       w.WindSpeed, w.Ceiling);
        }
        said = true;
    }
    if (p.page == 25) {
        // On the diversion page a failure comes before a medical or other emergency. The refusal
        // is left for the case where neither applies and the weather gave no verdict, and state 3
        // is tested apart from the others.
        const int emergency = OpenFlight.EmergencyState;
        if (Pages.FailureTripped != 0)
            Centre(6, ColourGreen, "(Mechanical Divert Authorized)");
        else if (emergency == 1 || emergency == 2)
            Centre(6, ColourGreen, "(Medical/Other Divert Authorized)");
        else if (!said)
            Centre(6, ColourGreen, "(Diversion NOT Authorized)");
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
    // The code's first letter must be this page's kind, so a reason carried over from another page
    // does not enable F4.
    const bool chosen = code[0] == p.kind;
    if (chosen) Text(9, 26, ColourBlue, "%s", p.page == 25 ? "F4=Divert" : "F4=Proceed");
    // Saving is offered on the cancellation page alone, whose key function CancelKeys handles F7.
    const bool save = p.page == 28;
    if (save) Text(10, 26, ColourBlue, "F7=Save");
    KeysOf(1, 1, 1, chosen, 0, 0, save, 0, 1, 0);
    Live(p.page == 25 ? 1 : 0);
}

// ------------------------------------------------------------ 36 EMERGENCY

void CommEmergencyConfirm() {
    DrawPageHeader("EMERGENCY", 36);
    // The same key means two things: an evacuation on the ground, a declaration to dispatch in the
    // air. The text must follow the aircraft's state so that the pilot knows which one F1 will do.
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
    // Stricter than the parking advice on the status page: here the ground speed must be below 0.5
    // and not merely below 1.
    const bool stopped = Monitor.OnGround && LinkInputs.GroundSpeed < 0.5;
    if (!stopped) {
        Centre(6, ColourWhite, "%s",
               Monitor.OnGround ? "Emergency Stop Pending" : "Emergency Landing Pending");
        // No key works, not even F9: the page cannot be left by a key until the aircraft has
        // stopped on the ground.
        KeysOf(0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        return;
    }
    // Below state 5 no evacuation is under way yet, and the pilot chooses between securing the
    // cabin and evacuating.
    if (OpenFlight.EmergencyState < 5) {
        Centre(6, ColourWhite, "Press F1 or F5 to Close Flight");
        Centre(11, ColourBlue, "F1=Cabin Secure   F5=Evacuation NOW");
        KeysOf(1, 0, 0, 0, 1, 0, 0, 0, 0, 0);
        return;
    }
    const int remaining = OpenFlight.PAX - Boarding.Unloaded;
    Centre(5, ColourRed, "Evacuation in Progress");
    Centre(7, ColourGreen, "PAX Remaining: %d", remaining);
    // F1 returns when the last passenger is off. With 80 aboard and 79 unloaded one remains and no
    // key is active; at 80 the cabin can be secured.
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
    // Welcome and Takeoff Delay make sense on the ground before the flight stage, and just with
    // passengers aboard. The other six depend on being airborne.
    const bool before = ground && LinkInputs.ActualStage < 4 && pax;
    const bool aloft = !ground;
    Text(3, 1, ColourGreen, "     Announcements to Passengers:");
    static const char* const left[] = {"F1=Welcome", "F2=Takeoff Delay", "F3=Light Turb.",
                                       "F4=Moderate Turb."};
    static const char* const right[] = {"F5=Heavy Turb.      ", "F6=Approach Delay   ",
                                        "F7=Holding Delay    ", "F8=Landing Soon     "};
    for (int i = 0; i < 4; ++i) {
        // The left column mixes both kinds: its first two lines follow the ground condition and
        // its last two the airborne one. The KeysOf call below uses the same split, so a grey line
        // is also a dead key.
        const bool on = i < 2 ? before : aloft;
        Text(5 + i, 1, on ? ColourGreen : ColourGrey, "%s", left[i]);
        Text(5 + i, 21, aloft ? ColourGreen : ColourGrey, "%s", right[i]);
    }
    Centre(11, ColourBlue, "F9=Return");
    KeysOf(before, before, aloft, aloft, aloft, aloft, aloft, aloft, 1, 1);
    Live(0);
}

// ------------------------------------------------------------ 24 Revise Block Time

void CommReviseBlockTime() {
    DrawPageHeader("Revise Block Time", 24);
    // Any one of an ATC delay, a ground delay or a go-around changes the advice and adds 20
    // minutes to the maximum further down.
    const bool delayed = NavWatch.ATCDelay || Requests.GroundDelay || Monitor.GoAroundCount > 0;
    Text(2, 1, ColourGreen, "Exceeding maximum will file a delay.");
    Text(3, 1, ColourGreen, "%d change per flight allowed, more", 2 * Airline.PolicyBlockTime);
    if (delayed) {
        Text(4, 1, ColourGreen, "will reduce your score. Extra revisions");
        Text(5, 1, ColourGreen, "due to ATC delays will be accepted.");
    } else {
        Text(4, 1, ColourGreen, "will reduce your score.");
    }
    // The elapsed time must be fresh before the remaining block is worked out from it on the next
    // line.
    Monitor.FlightMinutes = GetMinutes(2);
    const int current = GetBlockMargins(Monitor.PlannedBlockMinutes, Monitor.FlightMinutes, nullptr, nullptr);
    const int dst = FindIcao(CurrentFlight.Destination);
    int distance = 0, runway = 0;
    if (dst >= 0) {
        distance = GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[dst],
                               AirportTable.Lon[dst], 0);
        // The runway length is passed on in whole thousands: 8500 becomes 8. A destination that is
        // not in the table leaves both distance and runway at 0.
        runway = AirportTable.Rwy[dst] / 1000;
    }
    int maximum = GetMaxEteBase(current, distance, runway);
    if (delayed) maximum += 20;
    // Stored for ReviseBlockKeys, which limits its steps to this value. The page has to be drawn
    // before the keys can work with the right maximum.
    Revisions.BlockMax = maximum;
    const bool overdue = maximum < 1;
    if (overdue)
        Centre(7, ColourGreen, "You are overdue by %d", -maximum);
    else
        Centre(7, ColourGreen, "Maximum Revised Block is %d:%02d", maximum / 60, maximum % 60);
    // A negative PendingBlock means the pilot has not changed anything yet, so the present
    // remaining block is shown; 0 is a valid revision.
    const int shown = Revisions.PendingBlock >= 0 ? Revisions.PendingBlock : current;
    const int a = std::abs(shown);
    Centre(8, ColourGreen, "Current Block is %d:%02d", a / 60, a % 60);
    if (overdue) {
        Centre(11, ColourBlue, "F9=Cancel");
    } else {
        Text(10, 3, ColourBlue, "F1=Decrease        F3=Accept");
        Text(11, 3, ColourBlue, "F2=Increase        F9=Cancel");
    }
    KeysOf(1, 1, 1, 0, 0, 0, 0, 0, 1, 0);
    Live(0);
}

// ------------------------------------------------------------ 26 Enroute Progress

void CommEnrouteProgress() {
    DrawPageHeader("Enroute Progress", 26);
    Live(1);
    const FlightInputs& f = CurrentFlight;
    char value[32];
    Text(2, 1, ColourGreen, "Flight: %d", OpenFlight.Logno);
    Text(3, 1, ColourGreen, "From  : %s", f.Departure);
    Text(4, 1, ColourGreen, "To    : %s", f.Destination);
    DisplayDistance(f.Distance, Profile.Distance, 0, value, 8);
    Text(5, 1, ColourGreen, "Dist  : %s", value);
    DisplayWeight(OpenFlight.Payload, Profile.Weight, 0, value, 8);
    Text(6, 1, ColourGreen, "Payld : %s", value);
    Text(7, 1, ColourGreen, "Est IN:");
    char block[40];
    const int colour = RemainingBlockText(block, sizeof block);
    char revisions[16] = "";
    // The number of revisions is added to the block time, as in "2R", and is left blank when there
    // were none.
    if (Requests.RevisionCount > 0) FormatCut(revisions, sizeof revisions, "%dR", Requests.RevisionCount);
    Text(7, 9, colour, "%s %s", block, revisions);
    static const char* const turbulence[] = {"None", "Light", "Moderate", "HEAVY", "SEVERE"};
    const int level = DumpIn.TurbulenceLevel;
    Text(8, 1, ColourGreen, "Turb  : %s", level >= 0 && level <= 4 ? turbulence[level] : "N/A");
    // Just the low eight bits of Special are passed on. The result is picked up from
    // ManifestWeights.FlagsText on the next line.
    GetFlagsText(OpenFlight.Special & 0xFF, OpenFlight.PAX);
    Text(9, 1, ColourGreen, "Flags : %s", ManifestWeights.FlagsText);

    const double gs = LinkInputs.GroundSpeed;
    DisplaySpeed(static_cast<int>(gs), Profile.Speed, 0, value, 8);
    Text(2, 20, ColourGreen, "Ground Spd: %s", value);
    DisplayFuel(FuelAboardPounds(), Profile.Liquid, 0, FuelWeight(), value, 8);
    Text(3, 20, ColourGreen, "Fuel Rem  : %s", value);
    const int gross = GetTotalWeight();
    DisplayWeight(gross, Profile.Weight, 0, value, 8);
    Text(4, 20, ColourGreen, "Gross Wgt :");
    const int landing = Plane.PlaneMaxLandingWeight;
    // White marks a gross weight above the maximum landing weight. A limit of 0 is taken as
    // unknown and gives no warning.
    Text(4, 32, landing > 0 && gross > landing ? ColourWhite : ColourGreen, "%s", value);
    // Brings the distance to go and the estimated time up to date; the figures below are read from
    // Requests after it.
    GetETE(0);
    DisplayDistance(Requests.DistanceToGo, Profile.Distance, 0, value, 8);
    Text(5, 20, ColourGreen, "Dist Rem  :");
    Text(5, 32, ColourGreen, "%s", value);
    Text(6, 20, ColourGreen, "Max Range :");
    // No range is given on the ground or when less than 1 was worked out. In the air a range
    // shorter than the distance to go is shown in white.
    if (Requests.EnduranceDistance < 1 || Monitor.OnGround) {
        Text(6, 32, ColourGreen, "N/A");
    } else {
        DisplayDistance(Requests.EnduranceDistance, Profile.Distance, 0, value, 8);
        Text(6, 32, Requests.EnduranceDistance < Requests.DistanceToGo ? ColourWhite : ColourGreen, "%s",
             value);
    }
    // Below 50 the ground speed is too low for a useful time to the destination.
    if (gs < 50) {
        Text(7, 20, ColourGreen, "Est. Time : N/A");
    } else {
        const int ete = Requests.EteMinutes;
        // The block time left, which turns the estimate white when it is shorter than the time to
        // fly: 40 left against 45 to fly is a warning. FlightMinutes was refreshed by
        // RemainingBlockText above.
        const int left = Monitor.PlannedBlockMinutes - Monitor.FlightMinutes;
        Text(7, 20, left < ete ? ColourWhite : ColourGreen, "Est. Time : %d:%02d %s", ete / 60, ete % 60,
             Requests.EteIsDirect ? "D" : "");
    }
    const int cabin = GetCabinAlt();
    DisplayAltitude(cabin, Profile.Altitude, 0, value, 8);
    Text(8, 20, ColourGreen, "Cabin Alt :");
    Text(8, 32, cabin >= 12001 ? ColourWhite : ColourGreen, "%s", value);

    Text(11, 1, ColourBlue, "F1=Weather F2=Info");
    bool f3 = true;
    // With a plan loaded F3 leads to it, but just while a next waypoint is known; otherwise it is
    // grey and disabled. Without a plan the key offers the direct course and stays enabled.
    if (FlightPlan.Loaded && FlightPlan.Count > 0) {
        const bool active = Monitor.WaypointIndex >= 0 && Monitor.NextWaypointName[0];
        Text(11, 20, active ? ColourBlue : ColourGrey, "F3=Planned");
        f3 = active;
    } else {
        Text(11, 20, ColourBlue, "F3=Direct");
    }
    Text(11, 32, ColourBlue, "F9=Retrn");
    KeysOf(1, 1, f3, 0, 0, 0, 0, 0, 1, 0);
}

// F1 and F2 step the revised block by a minute within the maximum, where
// the device types it; F3 sends it and F9 leaves, as on the device.
void ReviseBlockKeys(int code) {
    RevisionPagesState& r = Revisions;
    if (code == 1 || code == 2) {
        // The first press starts from the current remaining block, later ones from the pending
        // value.
        int block = r.PendingBlock >= 0 ? r.PendingBlock
                                        : GetBlockMargins(Monitor.PlannedBlockMinutes, Monitor.FlightMinutes,
                                                          nullptr, nullptr);
        block += code == 1 ? -1 : 1;
        const int maximum = r.BlockMax > 0 ? r.BlockMax : 0;
        // Holds the result between 0 and the maximum. At a maximum of 45, F2 on 45 stays at 45 and
        // F1 gives 44; with no positive maximum each press ends at 0.
        r.PendingBlock = block < 0 ? 0 : block > maximum ? maximum : block;
        qorm::RenderPage();
        return;
    }
    ::PageAction(24, code);
}

// F1 to F3 choose the diversion's reason on the page; F4 sends the
// diversion to the alternate, F9 cancels, as on the device.
void DivertKeys(int code) {
    // Indexed by the key number, so entry 0 is a filler. The order must match the labels on the
    // page: weather, mechanical, cabin emergency.
    static const char* const codes[4] = {"", "AW", "AM", "AC"};
    if (code >= 1 && code <= 3) {
        FormatCut(Requests.PendingCode, sizeof Requests.PendingCode, "%s", codes[code]);
        // Redraws at once, because the new code is what makes the page show and enable F4.
        qorm::RenderPage();
        return;
    }
    ::PageAction(25, code == 4 ? DivertSendCode : code);
}

// F7 saves the flight instead of cancelling it, which the device does from
// its menu; Flight Status then tells how the save went. The other keys are
// the engine's.
void CancelKeys(int code) {
    if (code != 7) {
        ::PageAction(28, code);
        return;
    }
    // The position is copied into SimLink before SaveFlight runs, so the save has the present
    // place and altitude to work from and not those of an earlier save.
    SimLink.SavedLatitude = Monitor.AircraftLatitude;
    SimLink.SavedLongitude = Monitor.AircraftLongitude;
    SimLink.SavedAltitude = Monitor.IndicatedAltitude;
    const int r = SaveFlight();
    const char* text = r == 1    ? "SAVE SUCCESSFUL"
                       : r == -3 ? "DATA SAVED - NO BACKUP"
                       : r == -1 ? "DATA NOT SAVED"
                                 : "DATA INVALID - NOT SAVED";
    LogF("ACARS 28: F7 save %d", r);
    FormatCut(CommPages.MessageText, sizeof CommPages.MessageText, "%s", text);
    // The text and the count are set before the page changes. CommFlightStatus uses one count per
    // drawing, and the drawing below is already the first, leaving 4.
    CommPages.MessageCountdown = SaveMessageDrawings;
    SetPage(23);
    qorm::RenderPage();
}

namespace {
// Pages 25, 27 and 28 share one drawing function, which tells them apart by the current page
// number. Three pages name a key function of their own.
const qorm::PageRow Rows[] = {
    {24, CommReviseBlockTime, ReviseBlockKeys},
    {26, CommEnrouteProgress, nullptr},
    {23, CommFlightStatus, nullptr},
    {25, CommReasonPage, DivertKeys},
    {27, CommReasonPage, nullptr},
    {28, CommReasonPage, CancelKeys},
    {36, CommEmergencyConfirm, nullptr},
    {48, CommEmergency, nullptr},
    {55, CommAnnouncements, nullptr},
};
const qorm::PageRegistration Registered(Rows);
} // namespace

// ------------------------------------------------------------ 58 Offline Mode

void CommOfflineMode() {
    DrawPageHeader("Offline Mode", 58);
    static const char* const menu[] = {"F1=Characteristics", "F2=Weather Display", "F3=Weather Ahead",
                                       "F4=Information",     "F5=Gate Assignment", "F6=Special Requests"};
    for (int i = 0; i < 6; ++i)
        Text(2 + i, 12, ColourGreen, "%s", menu[i]);
    const char* airport = ParkingTable.Icao;
    // Without an assignment the page asks for an airport just when no parking table is loaded;
    // with one, the gate's name comes from the spot already held in CurrentSpot.
    if (OpenFlight.GateNumber < 1) {
        Centre(8, ColourGreen, "No Gate Assignment");
        if (!airport[0]) Centre(9, ColourGreen, "Use F2 To Select Airport");
    } else {
        char name[40] = "";
        ParkingName(CurrentSpot.GateIndex, name, 0);
        Centre(8, ColourGreen, "%s %s", airport, name);
    }
    if (DeparturePages.NoWeatherAhead) Centre(9, ColourWhite, "No Reports Available");
    Centre(11, ColourBlue, "Press F1-F6");
    KeysOf(1, 1, 1, 1, 1, 1, 0, 0, 0, 1);
    Live(0);
}

// ------------------------------------------------------------ 60 Interface Data

namespace {

// A getter's value and the tag of where it came from.
void InterfaceRow(int row, int column, const char* label, int value) {
    // The value arrives as an argument, so its getter has run before DataSourceLabel is read here,
    // and the tag belongs to that value. Calling several getters first and printing afterwards
    // would give each row the last one's tag. Column 1 uses positions 1 and 11, another column 22
    // and 30.
    Text(row, column == 1 ? 1 : 22, ColourGreen, "%s", label);
    Text(row, column == 1 ? 11 : 30, ColourGreen, "%5d %s", value, DataSourceLabel);
}

} // namespace

void CommInterfaceData() {
    const char* name = Adapters.InterfaceLabel;
    const size_t n = std::strlen(name);
    // The interface's own name serves as the title when it has 1 to 16 characters; an empty or
    // longer one gives way to the general title.
    DrawPageHeader(n >= 1 && n < 17 ? name : "Interface Data", 60);
    InterfaceRow(2, 1, "BELTS", GetBelts());
    InterfaceRow(2, 2, "BRK TMP", GetBrakeTemp());
    InterfaceRow(3, 1, "SMOKING ", GetSmoking(0));
    InterfaceRow(4, 1, "GALLY PWR", GetGalley());
    InterfaceRow(5, 1, "CABIN TMP", GetCabinTemp());
    InterfaceRow(6, 1, "CABIN ALT", GetCabinAlt());
    InterfaceRow(7, 1, "CABIN ROC", GetCabinRate());
    InterfaceRow(8, 1, "NAV LIGHT", GetNavLights());
    InterfaceRow(9, 1, "LNDNG LGT", GetLandingLights());
    Centre(11, ColourBlue, "F1=Signals F2=Belts F3=Smoking F9=Retrn");
    KeysOf(1, 1, 1, 0, 0, 0, 0, 0, 1, 1);
    Live(1);
}

// ------------------------------------------------------------ 66 Test FS Signals

void CommTestSignals() {
    DrawPageHeader("Test FS Signals", 66);
    struct Signal {
        const char* label;
        const char* variable;
    };
    // The position in this table is the key: entry 0 is F1, entry 6 is F7. The labels carry the
    // same numbers, so the order must not change on its own.
    static const Signal signals[] = {
        {"F1=NO SMOKING ......", "(A:CABIN NO SMOKING ALERT SWITCH,bool)"},
        {"F2=SEATBELTS .......", "(A:CABIN SEATBELTS ALERT SWITCH,bool)"},
        {"F3=NAV LIGHTS ......", "(A:LIGHT NAV,bool)"},
        {"F4=LANDING LIGHTS ..", "(A:LIGHT LANDING,bool)"},
        {"F5=ENG1 ANTI-ICE ...", "(A:GENERAL ENG ANTI ICE POSITION:1,bool)"},
        {"F6=WING DEICE .....", "(A:STRUCTURAL DEICE SWITCH,bool)"},
        {"F7=PROP DEICE .....", "(A:PROP DEICE SWITCH,bool)"},
    };
    // The cabin signs cannot be worked in FS2004.
    const bool fs9 = Sim.SimVersion == 9;
    for (int i = 0; i < 7; ++i) {
        Text(2 + i, 4, fs9 && i < 2 ? ColourGrey : ColourGreen, "%s", signals[i].label);
        // Reset for each signal, so a read that delivers nothing shows Off and not the state of
        // the signal before it.
        double on = 0;
        GetAVar(signals[i].variable, &on, nullptr, nullptr);
        Text(2 + i, 25, ColourWhite, "%s", on != 0 ? "On" : "Off");
    }
    Centre(11, ColourBlue, "F1-F7=Toggle Signal   F9=Return");
    // F1 and F2 are disabled by the same condition that greys their two rows.
    KeysOf(!fs9, !fs9, 1, 1, 1, 1, 1, 0, 1, 1);
}

namespace {
const qorm::PageRow MoreRows[] = {
    {58, CommOfflineMode, nullptr}, {60, CommInterfaceData, nullptr}, {66, CommTestSignals, nullptr}};
const qorm::PageRegistration MoreRegistered(MoreRows);
} // namespace

// ------------------------------------------------------------ 59 Information

void CommInformation() {
    DrawPageHeader("Information", 59);
    // Refreshes the payload, and the next call the fuel tanks; both are read for the weight table
    // below, so they must run first.
    GetSimPayload();
    GetFuelTanks(0);
    const int total = GetTotalWeight();
    const int empty = Plane.PlaneEmptyWeight, payload = LoadState.SimPayload, fuel = FuelTanks.FuelWeight;
    char value[32];
    // The extra weight is what the other parts do not explain. With a total of 150000, fuel 40000,
    // empty 80000 and payload 28000, it shows 2000.
    const struct {
        const char* label;
        int pounds;
    } weights[] = {{"ZFW    :", payload + empty},
                   {"PAYLOAD:", payload},
                   {"FUEL WT:", fuel},
                   {"XTRA WT:", total - fuel - empty - payload},
                   {"GRS WGT:", total}};
    int row = 2;
    for (const auto& w : weights) {
        DisplayWeight(w.pounds, Profile.Weight, 0, value, 8);
        Text(row, 1, ColourGreen, "%s", w.label);
        Text(row++, 10, ColourGreen, "%s", value);
    }
    const NavigationWatchState& n = NavWatch;
    Text(7, 1, ColourGreen, "HOLDING:");
    // A known ATC delay outranks the detected state. After it, a negative state reads None, 0
    // reads No, 1 gives the hold's heading and higher values read Detected.
    if (n.ATCDelay)
        Text(7, 10, ColourGreen, "Yes");
    else if (n.HoldState < 0)
        Text(7, 10, ColourGreen, "None");
    else if (n.HoldState == 0)
        Text(7, 10, ColourGreen, "No");
    else if (n.HoldState == 1)
        Text(7, 10, ColourGreen, "HDG %d", n.HoldHeading);
    else
        Text(7, 10, ColourGreen, "Detected");
    Text(8, 1, ColourGreen, "GROUND :");
    // Standing time in seconds. Under one second is No, 59 is still Maybe, and 150 reads "MIN 2",
    // as whole minutes are shown. A declared ground delay overrides the count.
    const int stopped = n.StoppedSeconds;
    if (Requests.GroundDelay)
        Text(8, 10, ColourGreen, "Yes");
    else if (stopped < 1)
        Text(8, 10, ColourGreen, "No");
    else if (stopped < 60)
        Text(8, 10, ColourGreen, "Maybe");
    else
        Text(8, 10, ColourGreen, "MIN %d", stopped / 60);

    // Right: the next waypoint or the nearest airport, and the aircraft's figures.
    double lat = 0, lon = 0;
    bool known = true;
    if (Monitor.WaypointIndex >= 0 && Monitor.NextWaypointName[0]) {
        Text(2, 20, ColourGreen, "NEXT WP:");
        Text(2, 29, ColourWhite, "%s", Monitor.NextWaypointName);
        lat = Monitor.NextWaypointLatitude;
        lon = Monitor.NextWaypointLongitude;
    } else {
        GetCurrentAirport(1);
        Text(2, 20, ColourGreen, "NEAREST:");
        Text(2, 29, ColourWhite, "%s", CurrentAirport.Icao);
        const int i = CurrentAirport.Index;
        // The index is checked at both ends before the coordinates are read. When it fails, lat
        // and lon stay at 0 and must not be used, which is what known guards.
        known = i >= 0 && i < AirportTable.Count;
        if (known) {
            lat = AirportTable.Lat[i];
            lon = AirportTable.Lon[i];
        }
    }
    Text(3, 20, ColourGreen, "HDG    :");
    Text(4, 20, ColourGreen, "DIST   :");
    if (known) {
        const int distance = GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, lat, lon, 0);
        // The course is read straight after GetDistance. Another distance worked out in between
        // could replace it with the course to a different place.
        Text(3, 29, ColourGreen, "%d", SaturateInt(Geo.LastMagneticCourse));
        Text(4, 29, ColourGreen, "%d", distance);
    } else {
        // Not in the airport table: no course or distance to give.
        Text(3, 29, ColourGreen, "N/A");
        Text(4, 29, ColourGreen, "N/A");
    }
    Text(5, 20, ColourGreen, "RANGE  :");
    if (Requests.EnduranceDistance < 1 || Monitor.OnGround) {
        Text(5, 29, ColourGreen, "N/A");
    } else {
        DisplayDistance(Requests.EnduranceDistance, Profile.Distance, 0, value, 8);
        Text(5, 29, ColourGreen, "%s", value);
    }
    const int* g = Monitor.GTrackers;
    Text(6, 20, ColourGreen, "MAX G  :");
    // The trackers come in two pairs: 2 and 3 for the highest load, 0 and 1 for the lowest. The
    // more extreme of each pair is shown, scaled down by 10000.
    Text(6, 29, ColourGreen, "%1.4f", (g[2] > g[3] ? g[2] : g[3]) / 10000.0);
    Text(7, 20, ColourGreen, "MIN G  :");
    Text(7, 29, ColourGreen, "%1.4f", (g[0] < g[1] ? g[0] : g[1]) / 10000.0);
    Text(8, 20, ColourGreen, "MAX BNK:");
    Text(8, 29, ColourGreen, "%d", Monitor.MaxBank);

    Text(9, 1, ColourGreen, "GATE   :");
    const bool assigned = OpenFlight.GateNumber >= 1;
    // With a gate assigned the parking line speaks of the destination, otherwise of the airport
    // found nearby. The table is loaded for that same airport before a spot is looked up.
    const char* airport = assigned ? CurrentFlight.Destination : CurrentAirport.Icao;
    if (std::strcmp(ParkingTable.Icao, airport) != 0) LoadG5(airport);
    if (assigned)
        GetSpotDistance(OpenFlight.GateNumber, OpenFlight.GateName);
    else
        GetNearestSpot(1);
    const int spot = CurrentSpot.GateIndex;
    if (spot >= 0 && (spot == HelipadGateIndex || spot <= ParkingTable.HighestIndex)) {
        char name[40] = "", where[32] = "";
        ParkingName(spot, name, 0);
        const int radius = spot == HelipadGateIndex ? 50 : ParkingTable.Spots[spot].Radius;
        if (CurrentSpot.Distance > 2 * radius && CurrentSpot.Distance < 2000)
            FormatCut(where, sizeof where, "(%d/%dM)", CurrentSpot.Course, CurrentSpot.Distance);
        Text(9, 10, ColourGreen, "%s %s %s", airport, name, where);
    } else {
        Text(9, 10, ColourGreen, "None in range");
    }
    Centre(11, ColourBlue, "F1=Manifest F2=Interface F9=Return");
    KeysOf(1, 1, 1, 0, 0, 0, 0, 0, 1, 1);
    Live(1);
}

// F1 shows the manifest, which the device reaches from elsewhere.
void InformationKeys(int code) {
    if (code == 1) {
        // Page 59 is noted as the previous page before the switch to 41, since the manifest is
        // opened from here and not by its usual way.
        DeviceShell.PreviousPage = 59;
        SetPage(41);
        qorm::RenderPage();
        return;
    }
    ::PageAction(59, code);
}

namespace {
const qorm::PageRow InformationRow[] = {{59, CommInformation, InformationKeys}};
const qorm::PageRegistration InformationRegistered(InformationRow);
} // namespace

// ------------------------------------------------------------ 35 Communications

void CommCommunications() {
    DrawPageHeader("Communications", 35);
    Live(1);
    const MonitorState& m = Monitor;
    const bool airborne = !m.OnGround;
    const bool pax = Plan.PaxCount > 0;
    const bool attendant = !Profile.NoFa;
    Text(2, 1, ColourGreen, "----- Reports ---- ---- Cabin Crew ----");
    // Lays 39 blanks over rows 3 to 5 first, so that the shorter texts of both columns are written
    // onto an even background.
    for (int row = 3; row <= 5; ++row)
        Text(row, 1, ColourGreen, "%39s", "");
    bool f1 = false;
    // F1 changes its meaning during the flight: it reports the top of climb first and the top of
    // descent afterwards. The second also waits until TodReportHold is back at 0.
    if (!m.TocReported) {
        f1 = airborne;
        Text(3, 1, f1 ? ColourGreen : ColourGrey, "F1=Top of Climb  ");
    } else {
        f1 = airborne && !m.TodReported && Reports.TodReportHold == 0;
        Text(3, 1, f1 ? ColourGreen : ColourGrey, "F1=Top of Descent");
    }
    // Position reports belong to the cruise, between the top of climb and the top of descent
    // reports.
    const bool f2 = airborne && m.TocReported && !m.TodReported;
    Text(4, 1, f2 ? ColourGreen : ColourGrey, "F2=Position Report");
    Text(5, 1, ColourGreen, "F3=Dispatch Reqst");
    const bool f4 = pax && attendant;
    // The trailing blanks fill the row to the right; the belt sign text for F8 is written over
    // them from column 20 later on, so this line has to come first.
    if (f4) Text(6, 1, ColourGreen, "F4=Announcements                       ");
    bool f5 = false, f6 = false, f7 = false, f8 = false;
    // The service keys need cabin attendants, passengers and either a flight of type 2 or the
    // combi option. Without these F5 to F7 stay off and unlabelled.
    if (Plane.PlaneAttendants > 0 && pax && (OpenFlight.Type == 2 || Options.EnableCombi)) {
        const CabinServiceState& service = DumpIn.CabinService;
        const bool open = airborne && CurrentFlight.ServiceCode >= 0;
        const int colour = open ? ColourGreen : ColourGrey;
        // Both service keys follow one condition, airborne with a service code that is not
        // negative. The status then just changes what they are called.
        f5 = f6 = open;
        switch (service.Status) {
        case 1:
            Text(3, 20, colour, "F5=Suspend Service");
            Text(4, 20, colour, "F6=End Service");
            break;
        case 2:
            Text(3, 20, colour, "F5=Resume Service");
            Text(4, 20, colour, "F6=End Service");
            break;
        default:
            Text(3, 20, colour, "F5=Start Service");
            Text(4, 20, colour, "%s", service.Prohibit ? "F6=Allow Service" : "F6=Prohibit Service");
            break;
        }
        // F7 serves two alerts, takeoff in stage 3 and landing in stage 4. Each is offered once,
        // as its flag turns the label grey and the key off after it was given.
        if (LinkInputs.ActualStage == 3) {
            f7 = !airborne && !m.TakeoffAlertGiven;
            Text(5, 20, f7 ? ColourGreen : ColourGrey, "F7=Ready for Takeoff");
        } else if (LinkInputs.ActualStage == 4) {
            f7 = airborne && !m.LandingAlertGiven;
            Text(5, 20, f7 ? ColourGreen : ColourGrey, "F7=Ready for Landing");
        }
    }
    // Either a seat belt switch in the aircraft or a sign found by the monitor will do, provided
    // the belts are not marked as inoperative.
    if ((Plane.PlaneSeatBeltSwitch > 0 || m.HasBeltSign) && pax && attendant &&
        Plane.PlaneSeatBeltsInop == 0) {
        f8 = true;
        Text(6, 20, ColourGreen, "%s", Airline.FoDoesBelt ? "F8=Belt Sign Mine" : "F8=Belt Sign Yours");
    }
    const bool reported = Reports.ReportCount >= 1;
    // Before the first report the count runs from departure, with 0 taken off. At 95 minutes of
    // flight and a last report at 60, the line shows 0:35.
    const int since = m.FlightMinutes - (reported ? m.ReportMinutes[RPT_LAST] : 0);
    const int a = std::abs(since);
    Centre(8, ColourGreen, "Time since %s: %d:%02d", reported ? "last report" : "departure", a / 60, a % 60);
    Centre(9, ColourGreen, "Switches: Smoking=%s Belts=%s", GetSmoking(0) ? "ON" : "OFF",
           GetBelts() ? "ON" : "OFF");
    Centre(11, ColourBlue, "Press F1-F8 or F9=Return");
    KeysOf(f1, f2, 1, f4, f5, f6, f7, f8, 1, 0);
}

// ------------------------------------------------------------ 63 Request

void CommRequest() {
    DrawPageHeader("Request", 63);
    // One request at a time: while a reply is outstanding the menu is withheld and F9 is the one
    // function key left.
    if (DelayedReply.pending) {
        Centre(6, ColourGreen, "(Reply Pending)");
        Centre(11, ColourBlue, "F9=Return");
        KeysOf(0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
        Live(0);
        return;
    }
    Live(1);
    const bool airborne = !Monitor.OnGround;
    const FlightInputs& f = CurrentFlight;
    // Near the departure the runways asked about are the departure's.
    const char* runways = f.Destination;
    const int dep = FindIcao(f.Departure);
    // The departure must be in the table before its coordinates are used. Up to and including 10
    // away it supplies the runways; beyond that, or when it is unknown, the destination does.
    if (dep >= 0 && GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[dep],
                                AirportTable.Lon[dep], 0) <= 10)
        runways = f.Departure;
    const bool f1 = FlightRules.SpeedLimitSuspended == 0;
    const bool f2 = runways[0] != '\0';
    const bool f3 = f.Destination[0] != '\0';
    const bool f4 =
        airborne && (LinkInputs.AirPhase == 2 || LinkInputs.AirPhase == 3) && !Reports.EarlyApproachRequested;
    const bool f8 = airborne && LinkInputs.ActualStage < 4;
    // Grey shows a request that is not open at the moment. The menu lines below all take their
    // colour from here.
    auto colour = [](bool on) { return on ? ColourGreen : ColourGrey; };
    Text(2, 5, colour(f1), "F1=Request Suspend 250KT Limit");
    Text(3, 5, colour(f2), "F2=Request Runway Status %s", runways);
    Text(4, 5, colour(f3), "F3=Request Gate Status %s", f.Destination);
    Text(5, 5, colour(f4), "F4=Request Early Approach");
    Text(6, 5, colour(airborne), "F5=Send Engine Data Report");
    Text(7, 5, colour(airborne), "F6=Send Considering Diversion");
    Text(8, 5, colour(airborne), "F7=Send Expect Arrival Delay");
    Text(9, 5, colour(f8), "F8=Send Updated PAX Count");
    Centre(11, ColourBlue, "Press F1-F8 or F9=Return");
    KeysOf(f1, f2, f3, f4, airborne, airborne, 1, f8, 1, 0);
}

namespace {
const qorm::PageRow CommsRows[] = {{35, CommCommunications, nullptr}, {63, CommRequest, nullptr}};
const qorm::PageRegistration CommsRegistered(CommsRows);
} // namespace
