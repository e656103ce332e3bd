// The en-route pages: flight status, the in-flight ETE revision, the
// diversion, delay and cancellation requests, the progress figures, the
// communications page, the emergency pages, the announcements and the two
// information pages. Each is a function of the flight's state; what the
// pilot asks for is done by the key handler.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/common/flightgen.h"
#include "legacy/common/geometry.h"
#include "legacy/common/loading.h"
#include "legacy/common/log.h"
#include "legacy/common/logbook.h"
#include "legacy/common/parking.h"
#include "legacy/common/planning.h"
#include "legacy/common/times.h"
#include "legacy/common/timetext.h"
#include "legacy/common/weather.h"
#include "legacy/gauge/boarding.h"
#include "legacy/gauge/cabinstate.h"
#include "legacy/gauge/callouts.h"
#include "legacy/gauge/ete.h"
#include "legacy/gauge/keys.h"
#include "legacy/gauge/messages.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/simlink.h"
#include "legacy/gauge/startup.h"
#include "legacy/gauge/screen/pagekit.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/screen/screen.h"
#include "legacy/gauge/screen/sim.h"
#include "legacy/gauge/stages.h"

namespace legacy {

namespace {

using namespace pagekit;

// Shared by the progress and emergency pages. Both compare the reading with limits in knots, 50
// and 0.5, so a change of unit here would shift those limits.
constexpr char GroundVelocity[] = "(A:GROUND VELOCITY,knots)";

bool Airborne() { return !OnGround(); }

// The remaining block time of the flight: planned less the elapsed
// minutes, with its tolerances and its class (late in red beyond tol5).
struct Remaining {
    // All in minutes except cls, the colour class. A negative r means the flight is overdue; tol5
    // is the margin for lateness and tol15 the margin for earliness.
    int r, tol5, tol15, cls;
};
Remaining RemainingBlock() {
    // Brings the clock up to date before the elapsed minutes are read, so the remaining time is
    // not taken from an old reading.
    UpdateSimTime();
    Remaining m{};
    m.r = GetBlockMargins(Mon.Flight.PlannedEte, Mon.ElapsedMinutes, &m.tol5, &m.tol15);
    // With margins of 5 and 15, 40 minutes left is green and 10 is white; 3 minutes overdue is
    // still white and 8 is red.
    if (m.r >= 0) m.cls = m.r <= m.tol15 ? ClassWhite : ClassGreen;
    else m.cls = -m.r <= m.tol5 ? ClassWhite : ClassRed;
    return m;
}

// Names the stage for the status page. Two stages need more than the number: the airborne one is
// split by FlightPhase, and the taxi-in one depends on the airport.
const char* StageText(int stage) {
    switch (stage) {
    case StageParked: return "Parked";
    case StageLogin: return "Login";
    case StagePreLoad: return "Pre-Load";
    case StageLoading: return "Loading";
    case StageTaxiOut: return "Taxi for Departure";
    case StageAirborne:
        switch (Mon.FlightPhase) {
        case 1: return "Climb";
        case 2: return "Cruise";
        case 3: return "Descent";
        default: return "Enroute";
        }
    case StageTaxiIn: {
        const char* here = CurrentAirport();
        // Landing anywhere but at the destination is shown as a fuel stop. An unknown airport is
        // not taken as another one, so it falls through to the gate or ramp text.
        if (here && here[0] && std::strcmp(here, Mon.Flight.Destination) != 0) return "Taxi to Fuel";
        return CurrentFlight.Type == 2 ? "Taxi to Gate" : "Taxi to Ramp";
    }
    case StageAtRamp: return "At Ramp";
    case StageUnloading: return "Unloading";
    default: return "Unknown!";
    }
}

// The parking line of the taxi-in: the assigned spot refreshed, else the
// nearest one; empty when no spot is known.
void SpotLine(char* out, int size) {
    // Emptied first, so that an early return leaves "" and PageStatus can tell that there is no
    // line to show.
    out[0] = '\0';
    // The parking list is loaded only when it belongs to another airport, which spares a load on
    // each redraw of a live page.
    if (std::strcmp(Parking.Icao, Mon.Flight.Destination) != 0) LoadParking(Mon.Flight.Destination);
    const char* prefix = "Nearest:";
    if (Keys.AssignedSpot >= 0 && Keys.AssignedSpot < SpotMax) {
        const LegacySpot& a = Parking.Spots[Keys.AssignedSpot];
        // This call and GetNearestSpot both leave their answer in the Parking fields read below,
        // so either branch can feed the same code.
        GetSpotDistance(a.Number, a.NameType);
        prefix = "Assigned";
    } else {
        GetNearestSpot();
    }
    const int spot = Parking.Current;
    // Covers no spot found and an index beyond the loaded list or the array, before Parking.Spots
    // is read.
    if (spot < 0 || spot > Parking.Last || spot >= SpotMax) return;
    const int distance = Parking.CurrentDistance;
    char where[32] = {};
    // The bearing and distance appear only when they help: with a radius of 30, from 61 to 999
    // metres. Nearer than that the aircraft is about on the spot.
    if (distance < 1000 && distance > 2 * Parking.Spots[spot].Radius)
        std::snprintf(where, sizeof where, " (%d/%dM)", Parking.CurrentBearing, distance);
    char name[ParkingNameSize];
    ParkingName(spot, name, 1);
    std::snprintf(out, static_cast<size_t>(size), "%s %s%s", prefix, name, where);
}

// The parking page's line: the assigned spot at the destination, else the
// nearest one here, with its bearing and distance while it is near.
void GateText(char* out, int size) {
    out[0] = '\0';
    const char* airport;
    // An assignment outside the list counts as none, which sends the function to the nearest spot
    // at the present airport.
    const int assigned = Keys.AssignedSpot >= 0 && Keys.AssignedSpot < SpotMax ? Keys.AssignedSpot : -1;
    if (assigned >= 0) {
        // The loaded list must be the destination's before the assigned index is used, since the
        // index has a meaning only within that list.
        if (std::strcmp(Parking.Icao, Generated.DST) != 0) LoadG5(Generated.DST);
        GetSpotDistance(Parking.Spots[assigned].Number, Parking.Spots[assigned].NameType);
        airport = Generated.DST;
    } else {
        const char* here = CurrentAirport();
        airport = here ? here : "";
        // An empty Icao means that no list has been loaded yet, so it forces a load even where the
        // airport is unknown too.
        if (!Parking.Icao[0] || std::strcmp(Parking.Icao, airport) != 0) LoadG5(airport);
        GetNearestSpot();
    }
    const int spot = Parking.Current;
    if (spot < 0 || spot >= SpotMax) return;
    char name[ParkingNameSize];
    ParkingName(spot, name, 0);
    const int metres = Parking.CurrentDistance;
    // Works like the test in SpotLine but reaches further, to 1999 metres. With a radius of 25 the
    // distance is shown from 51 metres.
    if (metres < 2000 && metres > 2 * Parking.Spots[spot].Radius)
        std::snprintf(out, static_cast<size_t>(size), "%s %s (%d/%dM)", airport, name, Parking.CurrentBearing, metres);
    else
        std::snprintf(out, static_cast<size_t>(size), "%s %s", airport, name);
}

// Any code but 1 and 2 reads as "Cabin", so the service line has a name to show.
const char* ServiceName(int code) { return code == 1 ? "Snack" : code == 2 ? "Meal" : "Cabin"; }

// What the reason code of a request reads as.
struct ReasonName {
    // Pairs a two-letter reason code with its text. The first letter tells the pages apart: A for
    // diversion, D for delay and C for cancellation.
    const char* code;
    const char* name;
};
// A reason left over from another page, such as DW on the cancellation page, matches no entry and
// reads as "None Selected".
const char* ReasonText(const ReasonName* names, int count) {
    for (int i = 0; i < count; ++i)
        if (std::strcmp(Keys.RequestReason, names[i].code) == 0) return names[i].name;
    return "None Selected";
}

// The destination weather against the airline's landing minimums:
// -1 no report, 1 authorised, 0 not.
int WeatherAuthorised() {
    // A flag below 1 means no report. That is kept apart from 0 so that WeatherLines can say so
    // instead of showing a refusal.
    if (Snapshot.Flag < 1) return -1;
    // One condition at its limit is enough, and equality counts: a minimum visibility of 800 with
    // a report of 800 authorises the request. A flag of 3 or more does so by itself.
    return Airline.LandVisibility >= Snapshot.Vis || Snapshot.Wind >= Airline.LandMaxWind ||
           Airline.LandCeiling >= Snapshot.Ceil || Snapshot.Flag >= 3;
}

// Writes the weather verdict on row 6. In debug mode a refusal is followed by the figures it was
// based on.
void WeatherLines(const char* authorised, const char* refused) {
    const int w = WeatherAuthorised();
    if (w < 0) return Centre(6, Line("(No Wx Report for %s)", Mon.Flight.Destination), ClassRed);
    Centre(6, w ? authorised : refused);
    if (!w && Profile.DebugMode > 0)
        Centre(7, Line("(Flag %d Vis %dM Wnd %dK Ceil %d)", Snapshot.Flag, Snapshot.Vis, Snapshot.Wind, Snapshot.Ceil));
}

// Delay and cancellation share their frame.
struct RequestPage {
    // The fields are filled by position in the two pages that use it, so their order here must
    // match those lists.
    int page;
    const char* intro;
    const ReasonName* reasons;
    int reasonClass;
    const char* authorised;
    const char* refused;
    char letter;
    const char* first;
    const char* second;
    const char* last;
};

// Draws the whole request page from its description: the reason now chosen, the weather verdict
// when airborne, the three reasons and the keys.
void DrawRequest(const RequestPage& p) {
    DrawHeader(0, PageTitle(p.page), p.page);
    AddPlainText(2, 2, p.intro);
    AddPlainText(3, 2, "then press F4 to proceed.");
    // The count of 3 is fixed, so each reason table passed in needs at least three entries.
    Centre(5, Line("Current Reason: %s", ReasonText(p.reasons, 3)), p.reasonClass);
    if (Mon.Stage == StageAirborne) WeatherLines(p.authorised, p.refused);
    // True only for a reason that belongs to this page. It controls both the F4 text and the F4
    // key, so a reason chosen on another page cannot be sent from here.
    const bool chosen = Keys.RequestReason[0] == p.letter;
    AddPlainText(p.page == 27 ? 7 : 8, 4, "Reasons:              Actions:");
    Text(9, 4, p.first, ClassBlue);
    if (chosen) Text(9, 26, "F4=Proceed", ClassBlue);
    Text(10, 4, p.second, ClassBlue);
    Text(11, 4, p.last, ClassBlue);
    Screen.Live = 0;
    KeysOn(1, 1, 1, chosen, 0, 0, 0, 0, 1, 0);
}

const char* TurbulenceName(int level) {
    switch (level) {
    case 0: return "None";
    case 1: return "Light";
    case 2: return "Moderate";
    case 3: return "HEAVY";
    case 4: return "SEVERE";
    default: return "N/A";
    }
}

// Gives -1 for a null or empty code as well as for one that FindIcao does not know; callers test
// the index before using it.
int AirportIndex(const char* icao) { return icao && icao[0] ? FindIcao(icao) : -1; }

} // namespace

// Draws the flight's state, with row 7 shared by several notices. It can also end the flight, when
// a gear-up landing is found, and then hands over to another page.
void PageStatus() {
    DrawHeader(0, PageTitle(23), 23);
    Screen.Live = 1;
    // The sensed stage is shown; confirming it is the stage handler's,
    // which runs the block-in on the change.
    const int stage = Mon.ActualStage;
    Centre(2, Line("%s Flight %d to %s", Airline.Code, Mon.Flight.Number, Mon.Flight.Destination));
    const Remaining m = RemainingBlock();
    Centre(4, " Remaining ETE is   :  ");
    // The minutes are made positive before they are split and the sign is put behind them: 65
    // minutes overdue reads "1:05-", where splitting -65 directly would give a sign in both parts.
    const int a = AbsMinutes(m.r);
    Text(4, 26, Line("%d:%02d%s", a / 60, a % 60, m.r < 0 ? "-" : " "), m.cls);
    Centre(6, Line("Flight Stage: %s", StageText(stage)));

    // Records that row 7 is taken. The service, reply and speed notices write over one another in
    // that order of rising precedence; the parking and punctuality lines give way if any is shown.
    bool row7 = false;
    const CabinServiceState& s = Callouts.Service;
    if (s.Run == ServiceServing) {
        Centre(7, Line("%s Service: %d/%d PAX", ServiceName(Generated.Service), s.Served, Mon.ServicePassengers));
        row7 = true;
    } else if (s.Run == ServiceSuspended) {
        Centre(7, Line("Service: Suspended %d/%d PAX", s.Served, Mon.ServicePassengers));
        row7 = true;
    }
    if (Uplink.Pending && Uplink.Value == 0) {
        // A service line may already stand on this row, so it is cleared before the reply notice
        // goes in.
        ClearRow(7);
        Centre(7, "(Reply Pending)");
        row7 = true;
    }
    // The speeds of the speed-call table for the flaps set and the weight.
    const int flaps = static_cast<int>(CalcNumber("(A:TRAILING EDGE FLAPS LEFT ANGLE,degrees)") + 0.5);
    int setting = 0;
    // Looked up only for the taxi-out and the descent, and null otherwise. This is why both uses
    // below test the pointer before reading an entry.
    const int32_t* speeds = stage == StageTaxiOut || (stage == StageAirborne && Mon.FlightPhase == 3)
                                ? SpeedRow(flaps, GetTotalWeight(), &setting)
                                : nullptr;
    if (stage == StageTaxiOut && speeds && speeds[1] > 0) {
        Centre(7, Line("Flaps %d V1=%d VR=%d V2=%d", setting, speeds[1], speeds[2], speeds[3]));
        row7 = true;
    }
    // The reference speed needs some flap set: with the flaps up nothing is shown, even in the
    // descent.
    if (stage == StageAirborne && Mon.FlightPhase == 3 && flaps > 0 && speeds && speeds[4] > 0) {
        Centre(7, Line("VRef=%d", speeds[4]));
        row7 = true;
    }
    if (stage == StageTaxiIn && !row7) {
        char spot[96];
        SpotLine(spot, sizeof spot);
        // Only a line shorter than 40 characters is drawn, as a longer one would not fit the row.
        if (spot[0] && std::strlen(spot) < 40) {
            Centre(7, spot);
            row7 = true;
        }
    }
    // Rolling in with the gear not down is a gear-up landing: the flight
    // ends here as a crash and the device goes back to its start.
    if (stage == StageTaxiIn && GearNotDown() == 1 && StartupComplete()) {
        // The status, the SIT call and the damage code come before StoreFlight and Writelog, so
        // that the flight is already marked when those two run.
        std::snprintf(Mon.Flight.Status, sizeof Mon.Flight.Status, "XX");
        SIT(Mon.Flight.Number, 0);
        Mon.Flight.DamageCode = 999;
        StoreFlight(1);
        LogMessage("Writelog(0) Location 17");
        Writelog(0);
        Pages.CurrentPage = -1;
        // Returning at once matters: the new page has been drawn, and the lines below would
        // otherwise be written over it.
        return RenderPage();
    }
    if (stage == StageAirborne && !row7) {
        // Refreshes the time to the destination, which the next line compares with the block time
        // left.
        GetETE(1);
        // Negative when the flight needs more time than is left. With 60 minutes left, 80 needed
        // and a margin of 5, d is -20 and the row reads "15 MINS LATE": only the part beyond the
        // margin is counted.
        const int d = m.r - EnRoute.TimeToDestination;
        if (d < 0 && -d - m.tol5 > 0) {
            const int late = -d - m.tol5;
            Centre(7, Line("%d MIN%s LATE", late, late >= 2 ? "S" : ""));
        } else if (d > 0 && d - m.tol15 > 0) {
            // The early side uses the wider margin: 90 minutes left and 60 needed with a margin of
            // 15 gives "15 MINS EARLY". Anything between the two margins is on time.
            const int early = d - m.tol15;
            Centre(7, Line("%d MIN%s EARLY", early, early >= 2 ? "S" : ""));
        } else {
            Centre(7, "ON-TIME");
        }
    }

    Text(9, 2, "F1=Revise ETE      F4=Communication", ClassBlue);
    // F2 changes its meaning with the flight: parking once taxiing in if a gate is required, else
    // choosing an alternate, or diverting once one is set. The comparison relies on the order of
    // the stage values.
    if (Mon.ActualStage >= StageTaxiIn && Profile.RequireGate) Text(10, 2, "F2=Parking", ClassBlue);
    else if (!Plan.Alternate[0]) Text(10, 2, "F2=Select ALT", ClassBlue);
    else Text(10, 2, Line("F2=Divert to %s", Plan.Alternate), ClassBlue);
    Text(10, 21, "F5=Emergency", ClassBlue);
    Text(11, 2, "F3=Progress        F9=Cancel Flight", ClassBlue);
    KeysOn(1, 1, 1, 1, 1, 0, 0, 0, 1, 0);
}

// Works out the longest ETE the pilot may ask for from the block time left, the distance still to
// fly and a taxi allowance.
int EnRouteMaxEte() {
    const Remaining r = RemainingBlock();
    // Both stay 0 when the destination is not in the airport list, leaving the block time as the
    // only real input.
    int distance = 0, runway = 0;
    const int dst = AirportIndex(Mon.Flight.Destination);
    if (dst >= 0 && dst < Airports.Count) {
        distance = GetDistance(CalcNumber("(A:PLANE LATITUDE,degrees)"), CalcNumber("(A:PLANE LONGITUDE,degrees)"),
                               Airports.Lat[dst], Airports.Lon[dst], 0);
        runway = Airports.Runway[dst];
    }
    // Integer division turns the runway length into the allowance: 8500 gives 8.
    return GetMaxEte(r.r, distance, runway / 1000);
}

void PageReviseEteEnRoute() {
    DrawHeader(0, PageTitle(24), 24);
    Screen.Live = 0;
    AddPlainText(2, 1, "Exceeding maximum will file a delay.");
    AddPlainText(3, 1, Line("%d change per flight allowed, more", Airline.PolicyEte));
    // Holding circuits or a taxi delay earn one further revision, so the text promises it only
    // then.
    if (Cabin.HoldingCircuits > 0 || Msg.TaxiDelay) {
        AddPlainText(4, 1, "will reduce your score. One revision");
        AddPlainText(5, 1, "due to ATC delays will be accepted.");
    } else {
        AddPlainText(4, 1, "will reduce your score.");
    }
    const int max = EnRouteMaxEte();
    // A maximum below 1 means that no time is left. Its sign is turned for the text, so -12 reads
    // as overdue by 12.
    if (max < 1) Centre(7, Line("You are overdue by %d", -max));
    else Centre(7, Line("Maximum Revised ETE is %d:%02d", max / 60, max % 60));
    const int current = AbsMinutes(Keys.RequestedEte);
    Centre(8, Line("Current ETE is %d:%02d", current / 60, current % 60));
    if (max < 1) {
        Centre(11, "F9=Cancel", ClassBlue);
    } else {
        Text(10, 3, "F1=Decrease        F3=Accept", ClassBlue);
        Text(11, 3, "F2=Increase        F9=Cancel", ClassBlue);
    }
    KeysOn(1, 1, 1, 0, 0, 0, 0, 0, 1, 0);
}

// Row 6 carries one verdict although several may apply. The tests run in rising order of
// precedence and a later one writes over an earlier one, so their order must be kept.
void PageDivert() {
    DrawHeader(0, PageTitle(25), 25);
    Screen.Live = 1;
    AddPlainText(2, 2, "Select the reason for the diversion");
    AddPlainText(3, 2, "then press F3 to change destination");
    static const ReasonName reasons[] = {{"AW", "Weather"}, {"AM", "Mechanical"}, {"AC", "Medical/Other"}};
    Centre(5, Line("Current Reason: %s", ReasonText(reasons, 3)));
    // Set once the weather or mechanical test has written to row 6, so that the general refusal
    // does not cover that verdict.
    bool shown = false;
    if (Mon.Stage == StageAirborne) {
        WeatherLines("(Weather Divert Authorized)", "(Weather Divert NOT Authorized)");
        shown = true;
    }
    if (CurrentFlight.Fault > 0) {
        Centre(6, "(Mechanical Divert Authorized)");
        shown = true;
    }
    if (Callouts.Emergency == EmergencyProblem || Callouts.Emergency == EmergencyPrepare)
        Centre(6, "(Medical/Other Divert Authorized)");
    else if (!shown)
        Centre(6, "(Diversion NOT Authorized)");
    // Not part of the chain above, so an emergency descent has the last word, even over a refusal.
    if (Callouts.Emergency == EmergencyDescent) Centre(6, "(Emergency Declaration Authorized)");
    // F4 is offered only after a diversion reason has been picked; a delay or cancellation code
    // left in the request does not count.
    const bool chosen = Keys.RequestReason[0] == 'A';
    AddPlainText(8, 4, "Reasons:              Actions:");
    Text(9, 4, "F1=Weather", ClassBlue);
    if (chosen) Text(9, 26, "F4=Divert", ClassBlue);
    Text(10, 4, "F2=Mechanical                  ", ClassBlue);
    Text(11, 4, "F3=Medical/Other      F9=Cancel", ClassBlue);
    KeysOn(1, 1, 1, chosen, 0, 0, 0, 0, 1, 0);
}

void PageRequestDelay() {
    // Every code begins with D, the letter handed to DrawRequest below. A reason with another
    // first letter would be displayed but could never light F4.
    static const ReasonName reasons[] = {{"DP", "Pilot Error"}, {"DW", "Weather"}, {"DM", "Mechanical"}};
    DrawRequest({27, "Select the reason for the delay", reasons, ClassGreen, "(Weather Delay Authorized)",
                 "(Weather Delay NOT Authorized)", 'D', "F1=Pilot Error", "F2=Weather",
                 "F3=Mechanical         F9=Cancel"});
}

void PageCancelRequest() {
    // As with the delay reasons, the codes must begin with the letter passed below, here C.
    static const ReasonName reasons[] = {{"CP", "Pilot Error"}, {"CW", "Weather"}, {"CM", "Mechanical"}};
    DrawRequest({28, "Select the reason for cancellation", reasons, ClassWhite, "(Weather Cancel Authorized)",
                 "(Weather Cancel NOT Authorized)", 'C', "F1=Pilot Error", "F2=Weather",
                 "F3=Mechanical         F9=Return"});
}

void PageProgress() {
    DrawHeader(0, PageTitle(26), 26);
    Screen.Live = 1;
    // One buffer serves every converted figure on the page, so each value has to be drawn before
    // the next conversion overwrites it.
    char text[32];
    AddPlainText(2, 1, Line("Flight: %d", Mon.Flight.Number));
    AddPlainText(3, 1, Line("From  : %s", Mon.Flight.Departure));
    AddPlainText(4, 1, Line("To    : %s", Mon.Flight.Destination));
    DisplayDistance(Plan.Distance, Profile.Distance, 0, text, sizeof text);
    AddPlainText(5, 1, Line("Dist  : %s", text));
    DisplayWeight(Plan.Payload, Profile.Weight, 0, text, sizeof text);
    AddPlainText(6, 1, Line("Payld : %s", text));
    const Remaining m = RemainingBlock();
    AddPlainText(7, 1, "ETE   :");
    const int a = AbsMinutes(m.r);
    char revisions[16] = {};
    // Shows how often the ETE was revised, "2R" for two revisions, and stays empty when it was
    // not.
    if (CurrentFlight.ETERev > 0) std::snprintf(revisions, sizeof revisions, "%dR", CurrentFlight.ETERev);
    Text(7, 9, Line("%d:%02d%s %s", a / 60, a % 60, m.r < 0 ? "-" : " ", revisions), m.cls);
    AddPlainText(8, 1, Line("Turb  : %s", TurbulenceName(Cabin.TurbSmoothed)));
    // The text comes back in the shared FlagsText buffer, so this call has to stand directly
    // before the line that shows it.
    GetFlagsText(Plan.Special, Mon.Flight.Passengers, 1);
    AddPlainText(9, 1, Line("Flags : %s", FlagsText));

    const double speed = CalcNumber(GroundVelocity);
    DisplaySpeed(static_cast<int>(speed), Profile.Speed, 0, text, sizeof text);
    AddPlainText(2, 20, Line("Ground Spd: %s", text));
    // Gallons become pounds through a density kept in tenths: 1000 gallons at 67 tenths make 1000
    // * 67 / 10 = 6700.
    const int fuel = static_cast<int>(CalcNumber("(A:FUEL TOTAL QUANTITY,gallons)") * FuelDensityTenths() / 10.0);
    DisplayFuel(fuel, Profile.Liquid, 0, FuelDensityTenths(), text, sizeof text);
    AddPlainText(3, 20, Line("Fuel Rem  : %s", text));
    const int gross = GetTotalWeight();
    AddPlainText(4, 20, "Gross Wgt :");
    DisplayWeight(gross, Profile.Weight, 0, text, sizeof text);
    // White warns that the aircraft is still above its landing weight. A limit of zero counts as
    // unknown and gives no warning.
    Text(4, 32, text, Aircraft.MaxLandingWeight > 0 && gross > Aircraft.MaxLandingWeight ? ClassWhite : ClassGreen);
    // Brings the EnRoute figures up to date; the distance, range and time rows below all read
    // them, so it must come first.
    GetETE(1);
    AddPlainText(5, 20, "Dist Rem  :");
    DisplayDistance(EnRoute.RemainingDistance, Profile.Distance, 0, text, sizeof text);
    AddPlainText(5, 32, text);
    AddPlainText(6, 20, "Max Range :");
    const int range = EnRoute.EnduranceDistance;
    if (range < 1 || OnGround()) {
        AddPlainText(6, 32, "N/A");
    } else {
        DisplayDistance(range, Profile.Distance, 0, text, sizeof text);
        // White shows that the fuel will not carry the aircraft over the distance that remains.
        Text(6, 32, text, range < EnRoute.RemainingDistance ? ClassWhite : ClassGreen);
    }
    // Below 50 knots no estimated time is shown.
    if (speed < 50) {
        AddPlainText(7, 20, "Est. Time : N/A");
    } else {
        const int t = EnRoute.TimeToDestination;
        // Only the remainder is made positive, so -65 reads "-1:05" and the sign is not repeated
        // in the minutes. A D marks a dead-reckoning figure.
        Text(7, 20, Line("Est. Time : %d:%02d %s", t / 60, AbsMinutes(t % 60), EnRoute.DeadReckoning ? "D" : ""),
             t > Plan.Ete ? ClassWhite : ClassGreen);
    }
    AddPlainText(8, 20, "Cabin Alt :");
    const int cabin = GetCabinAlt();
    DisplayAltitude(cabin, Profile.Altitude, 0, text, sizeof text);
    Text(8, 32, text, cabin > 12000 ? ClassWhite : ClassGreen);
    Text(11, 1, "F1=Weather  F2=Information  F9=Retrn", ClassBlue);
    KeysOn(1, 1, 0, 0, 0, 0, 0, 0, 1, 0);
}

// Offers the reports and cabin requests that make sense at this moment. A text is green when its
// key works and grey when it is known but not available.
void PageCommunications() {
    DrawHeader(0, PageTitle(35), 35);
    Screen.Live = 1;
    AddPlainText(2, 1, "----- Reports ---- ---- Cabin Crew ----");
    for (int row = 3; row <= 5; ++row) AddPlainText(row, 1, "                                       ");
    const bool air = Airborne();
    // One entry for each of F1 to F8, all off at first. Each is set beside its text and passed to
    // KeysOn at the end, so colour and key follow the same test.
    int k[8] = {};
    k[0] = air && !Msg.TocReported;
    Text(3, 1, "F1=Top of Climb", k[0] ? ClassGreen : ClassGrey);
    // The position and descent reports open once the top of climb is reported and close with the
    // descent report, which keeps the reports in order.
    k[1] = k[2] = air && Msg.TocReported && !Msg.DescentReported;
    Text(4, 1, "F2=Position Report", k[1] ? ClassGreen : ClassGrey);
    Text(5, 1, "F3=Top of Descent", k[2] ? ClassGreen : ClassGrey);
    const int passengers = Mon.Flight.Passengers;
    const bool fo = Aircraft.Copilot > 0;
    // Without passengers, or without a copilot, there are no announcements to make, so F4 asks for
    // approach approval instead, until that has been given.
    if (passengers <= 0 || !fo) {
        if (!Msg.ApproachCleared) {
            AddPlainText(6, 1, "F4=APCH Approval                       ");
            k[3] = 1;
        }
    } else {
        AddPlainText(6, 1, "F4=Announcements                       ");
        k[3] = 1;
    }
    if (Aircraft.Attendants > 0 && passengers > 0 && CurrentFlight.Type == 2) {
        // A code wrapped past 65000 counts as no service.
        const int code = Generated.Service >= 65001 ? -1 : Generated.Service;
        const int run = Callouts.Service.Run;
        // F5 and F6 follow the state of the service: while it runs they suspend or end it, while
        // suspended they resume or end it, and otherwise they start it or allow and prohibit it.
        const char* five = run == ServiceServing ? "F5=Suspend Service"
                           : run == ServiceSuspended ? "F5=Resume Service" : "F5=Start Service";
        const char* six = run == ServiceServing || run == ServiceSuspended ? "F6=End Service"
                          : Keys.CrewToggle ? "F6=Allow Service" : "F6=Prohibit Service";
        // Both keys need the aircraft in the air and a flight that has a service at all.
        k[4] = k[5] = air && code != -1;
        Text(3, 20, five, k[4] ? ClassGreen : ClassGrey);
        Text(4, 20, six, k[5] ? ClassGreen : ClassGrey);
        if (Mon.ActualStage == StageTaxiOut) {
            // Each alert can be given once: the key goes grey when the alert has been made. The
            // same holds for the landing alert below.
            k[6] = !air && !Mon.TakeoffAlert;
            Text(5, 20, "F7=Ready for Takeoff", k[6] ? ClassGreen : ClassGrey);
        } else if (Mon.ActualStage == StageAirborne) {
            k[6] = air && !Mon.LandingAlert;
            Text(5, 20, "F7=Ready for Landing", k[6] ? ClassGreen : ClassGrey);
        }
    }
    if (Aircraft.SeatBeltSwitch != 0 && passengers > 0 && fo) {
        Text(6, 20, Airline.FoDoesBelt ? "F8=Belt Sign Mine" : "F8=Belt Sign Yours");
        k[7] = 1;
    }
    const bool reported = Msg.ReportCount > 0;
    // With no report yet, 0 is subtracted and the time runs from departure. At 95 elapsed minutes
    // with the last report at 60 the line reads 0:35.
    const int since = AbsMinutes(Mon.ElapsedMinutes - (reported ? Msg.LastReportMinute : 0));
    Centre(8, Line("Time since %s: %d:%02d", reported ? "last report" : "departure", since / 60, since % 60));
    const int smoking = GetSmoking(), belts = GetBelts();
    Centre(9, Line("Switches: Smoking=%s Belts=%s", smoking == 1 ? "ON" : "OFF", belts == 1 ? "ON" : "OFF"));
    Centre(11, "Press F1-F8 or F9=Return", ClassBlue);
    KeysOn(k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], 1, 0);
}

// F1 has two meanings here: in the air it declares an emergency, on the ground it orders an
// evacuation. The texts must follow the same test, as the key itself is lit in both cases.
void PageEmergencyRequest() {
    DrawHeader(0, PageTitle(36), 36);
    Screen.Live = 0;
    if (Airborne()) {
        AddPlainText(3, 1, "Press F1 to transmit an emergency");
        AddPlainText(4, 1, Line("declaration to %s Dispatch. Your", Airline.Code));
        AddPlainText(5, 1, "flight will be cancelled and you");
        AddPlainText(6, 1, "are authorized to land immediately.");
        Centre(11, "F1=Declare Emergency     F9=Cancel");
    } else {
        Centre(5, "Press F1 to order an evacuation", ClassWhite);
        Centre(11, "F1=Evacuate NOW     F9=Return");
    }
    KeysOn(1, 0, 0, 0, 0, 0, 0, 0, 1, 0);
}

// Runs through three states: waiting for the aircraft to stop, evacuating, and closing the flight.
// Each returns after setting its own keys.
void PageEmergency() {
    DrawHeader(0, PageTitle(48), 48);
    Screen.Live = 1;
    const bool ground = OnGround();
    // Until the aircraft is on the ground and slower than half a knot no key is lit, so the flight
    // cannot be closed while it moves.
    if (!ground || CalcNumber(GroundVelocity) >= 0.5) {
        Centre(6, ground ? "Emergency Stop Pending" : "Emergency Landing Pending", ClassWhite);
        return KeysOn(0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    // Relies on the order of the emergency values: any value from EmergencyEvacuate up counts as
    // an evacuation.
    if (Callouts.Emergency >= EmergencyEvacuate) {
        Centre(5, "Evacuation in Progress", ClassRed);
        // With 120 passengers and 45 already out, 75 remain. F1 appears and is lit only when this
        // reaches zero.
        const int left = Mon.Flight.Passengers - BoardingRun.Deboarded;
        Centre(7, Line("PAX Remaining: %d", left));
        if (left <= 0) Centre(11, "F1=Cabin Secure");
        return KeysOn(left <= 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    Centre(6, "Press F1 or F5 to Close Flight", ClassWhite);
    Centre(11, "F1=Cabin Secure   F5=Evacuation NOW");
    KeysOn(1, 0, 0, 0, 1, 0, 0, 0, 0, 0);
}

void PageAnnouncements() {
    DrawHeader(0, PageTitle(55), 55);
    Screen.Live = 0;
    AddPlainText(3, 1, "     Announcements to Passengers:");
    // Read once and used for the colours and the keys alike, so both show the same state: F1 and
    // F2 on the ground, F3 to F8 in the air.
    const bool ground = OnGround();
    const int g = ground ? ClassGreen : ClassGrey, a = ground ? ClassGrey : ClassGreen;
    Text(5, 1, "F1=Welcome", g);
    Text(6, 1, "F2=Takeoff Delay", g);
    Text(7, 1, "F3=Light Turb.", a);
    Text(8, 1, "F4=Moderate Turb.", a);
    Text(5, 21, "F5=Heavy Turb.      ", a);
    Text(6, 21, "F6=Approach Delay   ", a);
    Text(7, 21, "F7=Holding Delay    ", a);
    Text(8, 21, "F8=Landing Soon     ", a);
    Centre(11, "F9=Return", ClassBlue);
    const int air = !ground;
    KeysOn(ground, ground, air, air, air, air, air, air, 1, 1);
}

void PageInformation() {
    DrawHeader(0, PageTitle(59), 59);
    Screen.Live = 1;
    char text[32];
    const int empty = static_cast<int>(CalcNumber("(A:EMPTY WEIGHT, pounds)"));
    const int payload = GetSimPayload();
    // Fills FuelTanks, so it must run before the fuel weight is read on the next line.
    GetFuelTanks();
    const int fuel = FuelTanks.FuelOnBoard;
    const int gross = GetTotalWeight();
    // The ice weight is not measured but is what the gross weight leaves over: 150000 less 30000
    // fuel, 25000 payload and 90000 empty gives 5000.
    const struct {
        const char* label;
        int pounds;
    } weights[] = {{"ZFW    :", empty}, {"PAYLOAD:", payload}, {"FUEL WT:", fuel},
                   {"ICE WGT:", gross - fuel - payload - empty}, {"GRS WGT:", gross}};
    for (int i = 0; i < 5; ++i) {
        AddPlainText(2 + i, 1, weights[i].label);
        DisplayWeight(weights[i].pounds, Profile.Weight, 0, text, sizeof text);
        AddPlainText(2 + i, 10, text);
    }
    AddPlainText(7, 1, "HOLDING:");
    // Counted circuits come first. Before there are any, the leg of the hold is named, and a leg
    // outside 0 to 2 reads as "None".
    if (Cabin.HoldingCircuits > 0) {
        AddPlainText(7, 10, Line("%d", Cabin.HoldingCircuits));
    } else {
        static const char* const legs[] = {"Init", "Waiting", "Reverse"};
        AddPlainText(7, 10, Cabin.HoldLeg < 0 ? "None" : Cabin.HoldLeg <= 2 ? legs[Cabin.HoldLeg] : "None");
    }
    AddPlainText(8, 1, "GROUND :");
    // A recorded delay comes before a wait still in progress, which is marked by the word "Wait".
    if (Msg.DelayMinutes > 0) AddPlainText(8, 10, Line("%d", Msg.DelayMinutes));
    else if (Cabin.SlowMinutes > 0) AddPlainText(8, 10, Line("Wait %d", Cabin.SlowMinutes));
    else AddPlainText(8, 10, "None");
    AddPlainText(9, 1, "GATE   :");
    char spot[96];
    GateText(spot, sizeof spot);
    AddPlainText(9, 10, spot[0] ? spot : "None in range");

    // Refreshes the current airport before it is read, so that the name, course and distance below
    // belong to the same place.
    GetCurrentAirport(1);
    const char* here = CurrentAirport();
    AddPlainText(2, 20, "NEAREST:");
    AddPlainText(2, 29, here ? here : "");
    const int at = AirportIndex(here);
    AddPlainText(4, 20, "DIST   :");
    // The index is checked at both ends, because the airport's position is read straight from the
    // arrays.
    if (at >= 0 && at < Airports.Count) {
        const double lat = CalcNumber("(A:PLANE LATITUDE,degrees)");
        const double lon = CalcNumber("(A:PLANE LONGITUDE,degrees)");
        const int distance = GetDistance(lat, lon, Airports.Lat[at], Airports.Lon[at], GetMagVar());
        AddPlainText(3, 20, "HDG    :");
        // The course is left behind by the GetDistance call above, which was given the magnetic
        // variation. Another distance worked out in between would replace it.
        AddPlainText(3, 29, Line("%03d", static_cast<int>(Geometry.LastMagneticCourse)));
        DisplayDistance(distance, Profile.Distance, 0, text, sizeof text);
        AddPlainText(4, 29, text);
    } else {
        // Not in the list: there is no course and no distance to give.
        AddPlainText(4, 29, "N/A");
    }
    // Without a flight to follow the range is reckoned to where the aircraft is.
    if ((Mon.Offline || !Mon.Flight.Destination[0]) && here && here[0])
        std::snprintf(Mon.Flight.Destination, sizeof Mon.Flight.Destination, "%s", here);
    AddPlainText(5, 20, "RANGE  :");
    const int range = EnRoute.EnduranceDistance;
    if (range < 1 || OnGround()) {
        AddPlainText(5, 29, "N/A");
    } else {
        DisplayDistance(range, Profile.Distance, 0, text, sizeof text);
        AddPlainText(5, 29, text);
    }
    AddPlainText(6, 20, "MAX G  :");
    // G loads are kept in ten-thousandths: 12345 is shown as 1.2345.
    AddPlainText(6, 29, Line("%1.4f", Mon.Flight.MaxG / 10000.0));
    AddPlainText(7, 20, "MIN G  :");
    AddPlainText(7, 29, Line("%1.4f", Mon.Flight.MinG / 10000.0));
    AddPlainText(8, 20, "MAX BNK:");
    AddPlainText(8, 29, Line("%d", Mon.Flight.MaxBank));
    // One value selects the key line and lights F1, so a manifest is offered only when it has
    // entries.
    const bool manifest = Manifest.Count > 0;
    Centre(11, manifest ? "F1=Manifest F2=Interface F9=Cancel" : "F2=Interface   F9=Cancel", ClassBlue);
    KeysOn(manifest, 1, 1, 0, 0, 0, 0, 0, 1, 1);
}

// Shows what each cabin reading is and where it came from, then the runway under the aircraft and
// the transition altitude.
void PageInterfaceData() {
    DrawHeader(0, PageTitle(60), 60);
    Screen.Live = 1;
    // Each row pairs a label with the function that reads it, so a new reading needs a row here
    // and a higher loop limit.
    const struct {
        const char* label;
        int (*read)();
    } rows[] = {{"BELTS      :", GetBelts},    {"SMOKING    :", GetSmoking}, {"GALLEY PWR :", GetGalley},
                {"CABIN TEMP :", GetCabinTemp}, {"CABIN ALT  :", GetCabinAlt}, {"CABIN ROC  :", GetCabinRate}};
    for (int i = 0; i < 6; ++i) {
        AddPlainText(2 + i, 1, rows[i].label);
        // The reading is taken in its own statement because Cabin.Source is printed with it.
        // Inside the Line call, the order in which arguments are evaluated would not be certain.
        const int value = rows[i].read();
        AddPlainText(2 + i, 14, Line("%d - %s", value, Cabin.Source));
        // After each of the two switch rows the source is set back to "None", so that the next row
        // does not start with the name of the one before.
        if (i <= 1) std::snprintf(Cabin.Source, sizeof Cabin.Source, "None");
    }
    AddPlainText(8, 1, "RUNWAY     :");
    const char* here = CurrentAirport();
    const int runway = OnRunway(CalcNumber("(A:PLANE LATITUDE,degrees)"), CalcNumber("(A:PLANE LONGITUDE,degrees)"));
    if (runway < 1) {
        AddPlainText(8, 14, Line("%s - off Runway", here ? here : ""));
    } else {
        static const char* const sides[] = {"", "L", "R", "C", "W"};
        // The last digit of the runway value is the side and the rest is the number: 272 is runway
        // 27 and side 2, shown as "27R". A side above 4 shows no letter.
        const int side = runway % 10;
        AddPlainText(8, 14, Line("%s Rwy %d%s (%dM/%d/%d", here ? here : "", runway / 10, side <= 4 ? sides[side] : "",
                                 Runways.LastDistance, Runways.LastCourse, Runways.LastDifference));
    }
    AddPlainText(9, 1, "TRANSITION :");
    // Read once a visit (the key handler clears the mark on the way in);
    // a missing table leaves the altitude known before.
    if (!Keys.InterfaceData) {
        const int transition = LoadTransitions(here ? here : "");
        // Only a positive altitude replaces the stored one. The mark below is set either way, so a
        // failed read is not repeated on each redraw.
        if (transition > 0) Msg.TransitionAltitude = transition;
        Keys.InterfaceData = 1;
    }
    AddPlainText(9, 14, Line("%d", Msg.TransitionAltitude));
    Centre(11, "F1=Toggle Blts F2=Toggle Smoke F9=Return", ClassBlue);
    KeysOn(1, 1, 0, 0, 0, 0, 0, 0, 1, 1);
}

} // namespace legacy

namespace legacy {

// One shared buffer, overwritten by each GetFlagsText call. Use or copy the text before asking for
// another.
char FlagsText[FlagsTextSize];

// Builds the flight's handling words, passenger count and, on request, the progress of the cabin
// service: "Priority, 80 PAX SVC(M) 12/80 SP" is a suspended meal service with 12 of 80 served.
void GetFlagsText(int flags, int passengers, int withService) {
    char* out = FlagsText;
    out[0] = '\0';
    size_t used = 0;
    auto put = [&](const char* text) {
        const int n = std::snprintf(out + used, FlagsTextSize - used, "%s", text);
        // The length is measured again instead of adding n, because on a cut text n is the length
        // wanted. This keeps used below the buffer size, so the space left never goes below one.
        if (n > 0) used = std::strlen(out);
    };
    static const struct {
        int bit;
        const char* word;
    } words[] = {{1, "Priority"}, {2, "Fragile"}, {4, "Live"}, {8, "Ferry"}};
    for (const auto& w : words) {
        if (!(flags & w.bit)) continue;
        if (out[0]) put(", ");
        put(w.word);
    }
    // Without passengers the text ends here, since the service part counts passengers and has
    // nothing to add.
    if (passengers == 0) return;
    char text[64];
    std::snprintf(text, sizeof text, "%d PAX", passengers);
    if (out[0]) put(", ");
    put(text);
    const CabinServiceState& s = Callouts.Service;
    // The service part is added only if asked for, while a service is being served or is
    // suspended, and when the flight's service code is not -1.
    if (!withService || (s.Run != ServiceServing && s.Run != ServiceSuspended) || Generated.Service == -1) return;
    std::snprintf(text, sizeof text, " SVC(%s) %d/%d %s", Generated.Service == 2 ? "M" : "S", s.Served, passengers,
                  s.Run == ServiceSuspended ? "SP" : "");
    put(text);
}

} // namespace legacy
