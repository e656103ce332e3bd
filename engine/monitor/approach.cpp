// The approach clearance: toward the end of the cruise dispatch tells the
// pilot the expected gate and passes the destination weather and NOTAMs, or,
// with the weather below the airline's minima, suggests the alternate.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/messages.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/exceptions.h"
#include "engine/state/flightrecord.h"
#include "engine/state/parking.h"
#include "engine/state/profile.h"
#include "engine/state/rules.h"
#include "engine/state/simlink.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/weather.h"
#include "engine/world/exceptions.h"
#include "engine/world/parking.h"
#include "engine/world/runways.h"

using namespace mon;

namespace {

constexpr int ClearancePage = 10;
constexpr int ReplyDelaySeconds = 20;
constexpr int WeatherWaitRuns = 81;
constexpr int ApproachRequestFetch = 108;
constexpr int ApproachWindowFetch = 106;

const char* Destination() { return CurrentFlight.Destination; }

// "CLRD APCH <destination> EXPCT <gate>", or the no-gate form.
void GateText(char* line, int size, const char* noGate) {
    // noGate serves as the printf format, so it must hold exactly one %s, for the destination. The
    // parking table is loaded before the spot is looked up, and a negative GateIndex leaves the
    // text at EXPCT GATE TBA.
    const OpenFlightValues& f = OpenFlight;
    if (f.GateNumber <= 0) {
        std::snprintf(line, size, noGate, Destination());
        return;
    }
    LoadDestinationParking();
    GetSpotDistance(f.GateNumber, f.GateName);
    char gate[40] = "GATE TBA";
    if (CurrentSpot.GateIndex >= 0) ParkingName(CurrentSpot.GateIndex, gate, 0);
    std::snprintf(line, size, "CLRD APCH %s EXPCT %s", Destination(), gate);
}

void Clear(const char* second, const char* noGate = "CLRD APCH %s NO ASSGND GATE") {
    char line[64];
    GateText(line, sizeof line, noGate);
    ReplyDelayed(1, ClearancePage, line, second, ReplyDelaySeconds, 1);
}

void TransitionUpdate() {
    char text[16];
    const int level = GetTransitionLevel(Destination(), text, sizeof text);
    // A level below 1 leaves the stored one in place, so a lookup without a result does not wipe
    // an earlier value.
    if (level >= 1) Phase.DestinationTransitionLevel = level;
}

void FetchForDestination(int requester) {
    // Compares the station only, not the report's age; the age is checked when the approach window
    // opens.
    if (std::strcmp(MetarReport.Station, Destination()) != 0) FetchMetar(requester, Destination());
}

bool BelowMinima() {
    const DestinationWeatherState& d = DestinationWeather;
    // One bad value is enough, and a value exactly at the airline's limit already counts:
    // visibility 800 against a limit of 800 returns true.
    return d.VisibilityMetres <= Airline.LandVisibility || d.WindSpeed >= Airline.LandMaxWind ||
           d.Ceiling <= Airline.LandCeiling || d.RunwayState >= 3 || d.WxClass >= 3;
}

// Runs when the step is armed again after a clearance was given: it repeats the gate line,
// refreshes transition level and weather, and queues the NOTAMs. Both flags drop first, so one
// arming gives one answer.
void AlreadyCleared() {
    FlightRulesState& r = FlightRules;
    const OpenFlightValues& f = OpenFlight;
    r.ApproachArmed = r.ApproachWeatherRequested = 0;
    LogF("Parking details for %s.  GNo:%d, GNa:%d, GNe:%d, GI:%d.", Destination(), f.GateNumber, f.GateName,
         ParkingTable.HighestIndex, CurrentSpot.GateIndex);
    Clear("PROCEED WITH APPROACH");
    TransitionUpdate();
    FetchForDestination(ApproachRequestFetch);
    LoadNotams(Destination(), "APCH", "W", DestinationWeather.Temperature);
    const int n = NotamList.Count < NotamEntryMax ? NotamList.Count : NotamEntryMax;
    for (int i = 0; i < n; ++i) {
        const char* text = NotamList.Entries[i].Text;
        // The spacing follows the index: 21 plus a draw for entry 0, 29 plus a draw for entry 1,
        // 37 for entry 2. An empty entry leaves its slot of 8 unused.
        if (text[0]) QueueMessage(1, "NOTAM --", text, "", 20 + Random(5) + 1 + 8 * i, 9999, 1);
    }
}

// Turns a finished weather request into one of three replies. Advising a diversion leaves
// ApproachCleared at 0, so when the step is armed again DiversionAdvised leads into the first
// branch and the pilot gets the clearance with the weather line, even if the minima are still
// missed.
void WeatherAnswer() {
    FlightRulesState& r = FlightRules;
    const DestinationWeatherState& d = DestinationWeather;
    PFSXM();
    WeatherLine(1);
    if (WeatherRequest.RequestErrorFlag || Requests.DiversionAdvised) {
        r.ApproachArmed = r.ApproachWeatherRequested = 0;
        r.ApproachCleared = 1;
        Clear(Requests.DiversionAdvised ? Weather.WeatherLine1 : "NO WX AVAIL AT THIS TIME",
              "CLRD APCH %s NO ASSGNED GATE");
    } else if (BelowMinima()) {
        char line[64];
        // A runway state of 3 or more decides the wording, even when visibility, wind or ceiling
        // fail as well.
        std::snprintf(line, sizeof line,
                      d.RunwayState < 3 ? "WX AT %s BELOW MINIMUMS" : "%s RWYS RPTD BELOW FAIR COND",
                      Destination());
        ReplyDelayed(2, 0, line, "SUGGEST DIVERT TO ALT", ReplyDelaySeconds, 1);
        Requests.DiversionAdvised = 1;
        LogF("Dispatch Advises Diversion to ALT: Vi:%d, Wi:%d, Ce:%d, Ru:%d, Fl:%d.", d.VisibilityMetres,
             d.WindSpeed, d.Ceiling, d.RunwayState, d.WxClass);
    } else {
        r.ApproachCleared = 1;
        Clear(Weather.WeatherLine1);
    }
    TransitionUpdate();
}

void WeatherRequested() {
    FlightRulesState& r = FlightRules;
    FetchForDestination(ApproachRequestFetch);
    // Each run spends the armed flag, so the waiting goes on only if ApproachArmed is set again.
    r.ApproachArmed = r.ApproachWeatherRequested = 0;
    if (WeatherRequest.RequestDone || WeatherRequest.RequestErrorFlag) {
        WeatherAnswer();
        return;
    }
    // Runs 1 to 80 return here without a message; the 81st clears the approach without weather and
    // resets the count.
    if (++r.ApproachWaitRuns < WeatherWaitRuns) return;
    r.ApproachCleared = 1;
    r.ApproachWaitRuns = 0;
    char line[64];
    std::snprintf(line, sizeof line, "APCH APPRV %s NO ASSGND GATE", Destination());
    ReplyDelayed(1, ClearancePage, line, "NO WX REPORT AVAILABLE", ReplyDelaySeconds, 1);
    TransitionUpdate();
}

}  // namespace

// An armed step repeats a clearance, answers a weather request, announces the waiting time, opens
// the request, or clears without weather when the simulator is not connected. Opening the request
// keeps ApproachArmed set, so the next run can go on to WeatherRequested.
void ApproachClearanceStep() {
    FlightRulesState& r = FlightRules;
    if (OfflineMode || !r.ApproachArmed) return;
    if (r.ApproachCleared) {
        AlreadyCleared();
        return;
    }
    const int left = Requests.EteMinutes - Requests.ArrivalAllowance;
    if (r.ApproachWeatherRequested) {
        WeatherRequested();
    } else if (left > 30) {
        if (!r.ApprovalTimeGiven) {
            r.ApprovalTimeGiven = 1;
            char line[40];
            std::snprintf(line, sizeof line, "APPROX %d MINUTES", Requests.EteMinutes - 30);
            ReplyDelayed(1, 0, "EXPECT APCH APPROVAL IN", line, ReplyDelaySeconds, 1);
        }
    } else if (SimLink.Connected) {
        const int age = MetarAgeFor(Destination());
        // A negative age is treated like an expired report.
        if (age < 0 || age > Weather.AgeLimit) FetchMetar(ApproachWindowFetch, Destination());
        r.ApproachWeatherRequested = 1;
    } else {
        r.ApproachArmed = 0;
        r.ApproachCleared = 1;
        Clear("WEATHER NOT AVAILABLE");
        TransitionUpdate();
    }
    // Reached by each path except the repeated clearance; the runways are worked out again only
    // while the table holds another airport.
    if (std::strcmp(RunwayTable.Icao, Destination()) != 0)
        GetActiveRunways(0, Destination(), MetarReport.WindDir, MetarReport.WindSpeed, MetarReport.WindGust);
}
