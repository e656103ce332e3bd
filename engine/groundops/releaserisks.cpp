// The release's closing sections: the risks of the flight and its three
// airports, the last two REMARKS lines, the dispatch messages of a release
// at the gate, the runway data and the reference data.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/groundops/dispatch.h"
#include "engine/groundops/releaseparts.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/loadmap.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/parking.h"
#include "engine/state/profile.h"
#include "engine/state/releasesections.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/weather.h"
#include "engine/world/airline.h"
#include "engine/world/parking.h"
#include "platform/win/files.h"

namespace {

// The release's two outputs travel together: every Put writes the same text to the plain file and
// its HTML twin. Lines put through here appear at once, while lines added to Risks wait in a list
// that is printed later.
struct Out {
    FILE* t;
    FILE* h;
    void Put(const std::string& text) const { ReleaseLine(text.c_str(), t, h); }
};

std::string Fmt(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Text beyond 1023 characters is cut, and a newline at the end of the format is then lost with it.
// The format attribute lets the compiler check arguments against literal formats, so keep formats
// literal.
std::string Fmt(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

// The text is appended as it stands, with no separator or newline added. Callers that build a risk
// line therefore pass it here before the newline goes on.
void Summary(const std::string& s) { BoundedCat(Release.RunSummary, sizeof Release.RunSummary, s.c_str()); }

std::string Altitude(int feet, int width) {
    char t[UnitTextMax];
    DisplayAltitude(feet, Profile.Altitude, 0, t, width);
    return t;
}
std::string Weight(int pounds) {
    char t[UnitTextMax];
    DisplayWeight(pounds, Profile.Weight, 0, t, 8);
    return t;
}

bool OnWheels() { return Plane.PlaneFloats == 0 && Plane.PlaneRotor == 0; }
// Both surface codes count as water here, but ArrivalStand words its parking lines differently for
// 1 and 2.
bool Water(int index) { return AirportTable.Surface[index] == 1 || AirportTable.Surface[index] == 2; }
// The longest runway of any kind counts only for aircraft flagged for grass; all others are
// measured against the hard runway length.
int Available(int index) { return Plane.PlaneGrassTaxi == 1 ? AirportTable.Rwy[index] : AirportTable.HardRwy[index]; }

// Risk lines go to the list; counted ones add to the airport's counter.
struct Risks {
    // Counted lines of one airport only, since each airport gets its own Risks. The count decides
    // whether the performance reminder is added, whether the landing weight advice may appear and
    // where the takeoff roll text goes.
    int count = 0;
    void Add(const std::string& line, bool counted) {
        // The list is shared by the flight and all its airports, so the order of the calls is the
        // order in print.
        BoundedCat(ReleaseSections.RiskList, sizeof ReleaseSections.RiskList, line.c_str());
        if (counted) ++count;
    }
};

void Elevation(Risks& r, int index, double* factor, bool raise) {
    const char* icao = AirportTable.Icao[index];
    // Integer division makes bands: 3500 ft gives 4000 / 2000 = 2, the first high level, and 7500
    // ft gives 8000 / 2000 = 4, the first very high one. At 3499 ft the result is 1 and no line is
    // written.
    const int level = (AirportTable.Alt[index] + 500) / 2000;
    if (level >= 4) {
        r.Add(Fmt("- %s IS A VERY HIGH ELEVATION AIRPORT.\n", icao), true);
        // With raise off, the airport still gets its counted line but the runway margin stays as
        // it was.
        if (raise) *factor += 0.07;
    } else if (level >= 2) {
        r.Add(Fmt("- %s IS A HIGH ELEVATION AIRPORT.\n", icao), true);
        if (raise) *factor += 0.05;
    }
}

// Braking lines by class: 1 good, 2 fair, 4 poor, 5 nil.
void Braking(Risks& r, const char* icao, int braking, const char* tail, const double add[4], bool countGood,
             double* factor) {
    // Floatplanes and rotorcraft get neither a braking line nor a larger margin.
    if (!OnWheels()) return;
    const char* word = nullptr;
    int k = -1;
    switch (braking) {
    case 1: word = "GOOD"; k = 0; break;
    case 2: word = "FAIR"; k = 1; break;
    case 4: word = "POOR"; k = 2; break;
    case 5: word = "NIL"; k = 3; break;
    // Any other class, such as an unreported one, leaves both the list and the factor untouched.
    default: return;
    }
    // GOOD is always printed, but counts as a risk only where the caller asks for it: arrivals do,
    // the departure does not. k also picks the margin from add, which must therefore be ordered
    // good, fair, poor, nil.
    r.Add(Fmt("- %s BRAKING ACTION %s. %s\n", icao, word, tail), k > 0 || countGood);
    *factor += add[k];
}

// Wind lines; the departure's land lines end with their period before the
// gust text, the others put it after.
void Wind(Risks& r, int index, int role) {
    const char* icao = AirportTable.Icao[index];
    const ReleaseAirportWeather& a = ReleaseSections.Airports[role];
    const int w = a.WindSpeed, g = a.WindGust;
    // Negative speeds mean there is no value to judge. One usable figure of the two is enough to
    // go on.
    if (w < 0 && g < 0) return;
    const bool departure = role == RELEASE_DEP;
    // Floats at a water airport get their own thresholds. The tests run from strongest to weakest,
    // so at most one line is written. A floatplane at a land airport falls through to the land
    // lines.
    if (Water(index) && Plane.PlaneFloats > 0) {
        if (w > 25) r.Add(Fmt(role == RELEASE_ALT ? "- %s: REPORTING MODERATE GALE.\n"
                                                  : "- %s: REPORTING MODERATE GALE CONDITIONS.\n", icao), true);
        else if (w > 16) r.Add(Fmt("- %s: REPORTING ROUGH WATER DUE TO WINDS.\n", icao), true);
        else if (g > 15) r.Add(Fmt("- %s: GUSTS COULD LEAD TO ROUGH WATER.\n", icao), true);
        else if (!departure && w >= 0 && w <= 1 && g < 16)
            r.Add(Fmt("- %s: REPORTING GLASSY WATER - EXERCISE CAUTION ON LANDING.\n", icao), false);
        return;
    }
    // A steady 25 with gusts reads "ABOVE 20 KTS. W/GUSTS." for the departure and "ABOVE 20 KTS
    // W/GUSTS." for the others. Without gusts both end in a single period.
    if (w > 12) {
        const char* text = w > 60   ? "- %s: REPORTING GALE FORCE WINDS"
                           : w > 40 ? "- %s: REPORTING STRONG WINDS STEADY ABOVE 40 KTS"
                           : w > 20 ? "- %s: REPORTING WINDS STEADY ABOVE 20 KTS"
                                    : "- %s: REPORTING WINDS STEADY ABOVE 12 KTS";
        std::string line = Fmt(text, icao);
        if (departure) line += ".";
        line += g > 0 ? " W/GUSTS.\n" : departure ? "\n" : ".\n";
        r.Add(line, true);
    } else if (g > 14) {
        // Reached only when the steady wind is 12 or less, so gusts never produce a second line
        // beside a steady wind line.
        r.Add(Fmt("- %s: REPORTING WINDS GUSTING ABOVE 14 KTS.\n", icao), true);
    }
}

void LandingChecks(Risks& r, int index, double factor) {
    const int available = Available(index);
    // The margin applies to the test only; the line quotes the plain aircraft figure. With 5000 ft
    // needed and FAIR braking at an arrival, the factor is 1.1 + 0.15 = 1.25, so a runway under
    // 6250 ft is reported.
    if (available < Plane.PlaneMinRunwayLanding * factor)
        r.Add(Fmt("- A/C REQUIRES %s LANDING RUNWAY (STD / MLW). %s AVAILABLE AT %s.\n",
                  Altitude(Plane.PlaneMinRunwayLanding, 7).c_str(), Altitude(available, 7).c_str(),
                  AirportTable.Icao[index]),
              true);
}

// The milder advice depends on the risks counted so far and on the final factor, so the place of
// this call among the other checks matters.
void LandingWeight(Risks& r, double factor) {
    const int mlw = Plane.PlaneMaxLandingWeight;
    const int ldw = ReleaseSections.PlannedLandingWeight;
    // A limit this low is treated as not given, and the whole check is skipped.
    if (mlw <= 500) return;
    std::string text;
    if (ldw > mlw) text = Fmt("- *WARNING* PLAN EXCEEDS LANDING WGT BY %s.", Weight(ldw - mlw).c_str());
    else if (r.count > 0 && ldw * factor > mlw) text = Fmt("- CONSIDER MAX LANDING WGT OF %s.", Weight(mlw).c_str());
    if (text.empty()) return;
    r.Add(text + "\n", true);
    Summary(text);
}

// Indexed 0 for takeoff and 1 for landing. Both are added uncounted, after the count has been
// tested.
const char* const PerformanceCheck[2] = {
    "* CHECK TAKEOFF PERFORMANCE AGAINST ALL OPERATIONAL RUNWAYS\n  AND CURRENT CONDITIONS.\n",
    "* CHECK LANDING PERFORMANCE AGAINST ALL OPERATIONAL RUNWAYS\n  AND CURRENT CONDITIONS.\n"};

void FlightRisks() {
    // Only used to reach the list: every line here is uncounted, so flight-wide remarks do not
    // influence any airport's checks.
    Risks none;
    const PlaneRecord& a = Plane;
    if (a.PlaneCopilot == 0)
        none.Add("- FLIGHT WITH NO FIRST OFFICER. PIC IS STRONGLY ENCOURAGED TO ADOPT\n  A 'SLOW FLOW' AND FOLLOW ALL "
                 "CHECKLISTS WITH *EXTREME* DILIGENCE.\n",
                 false);
    // Rotorcraft have a reserve option of their own with a limit of 20 minutes, and no holding
    // check. These tests look at the option settings, not at the fuel loaded.
    if (a.PlaneRotor == 0) {
        if (Options.ReserveFuelInMinutes < 30)
            none.Add(Fmt("- THIS FLIGHT APPEARS TO HAVE LESS THAN %d MINS OF RESERVE FUEL.\n", 30), false);
        if (Options.HoldingFuelInMinutes < 10)
            none.Add(Fmt("- THIS FLIGHT APPEARS TO HAVE LESS THAN %d MINS OF FUEL FOR ATC HOLDING.\n", 10), false);
    } else if (Options.ReserveFuelInMinutesHeli < 20) {
        none.Add(Fmt("- THIS FLIGHT APPEARS TO HAVE LESS THAN %d MINS OF RESERVE FUEL.\n", 20), false);
    }
    const ReleaseSectionState& rs = ReleaseSections;
    if (rs.MinutesAbove12000 > 15) {
        const std::string text = Fmt("- CAUTION: %d MINUTES OF FLIGHT AT OR ABOVE %s.", rs.MinutesAbove12000,
                                     Altitude(12000, 8).c_str());
        none.Add(text + "\n", false);
        Summary(text);
    }
    if (!a.PlanePressurized && rs.HighestAltitude > 10000) {
        none.Add(Fmt("- FLIGHT ABOVE %s IN UNPRESSURIZED A/C.\n", Altitude(10000, 8).c_str()), false);
        const bool pax = Plan.PaxCount > 0;
        std::string text;
        // Oxygen is promised only if the option is on and the airline has routes; otherwise the
        // line warns that it may be lacking. Passengers are mentioned only when some are booked.
        if (Options.EnablePersonalOxygen && AirlineHasRoutes)
            text = pax ? "- ALL PAX & CREW WILL BE SUPPLIED WITH PERSONAL OXYGEN FOR FLIGHT."
                       : "- ALL CREW WILL BE SUPPLIED WITH PERSONAL OXYGEN FOR FLIGHT.";
        else
            text = pax ? "- PAX & CREW MAY NOT HAVE ADEQUATE PERSONAL OXYGEN FOR FLIGHT."
                       : "- CREW MAY NOT HAVE ADEQUATE PERSONAL OXYGEN FOR FLIGHT.";
        none.Add(text + "\n", false);
        Summary(text);
    }
    if (rs.WeatherRelease) none.Add("- WEATHER RELEASE GRANTED AT PIC REQUEST.\n", false);
}

void DepartureRisks(const Out& o) {
    const FlightInputs& f = CurrentFlight;
    const int dep = f.DepartureIndex;
    ReleaseSectionState& rs = ReleaseSections;
    const ReleaseAirportWeather& w = rs.Airports[RELEASE_DEP];
    const char* icao = AirportTable.Icao[dep];
    double factor = 1.02;
    Risks r;
    // Once a takeoff roll is available, elevation and temperature still add counted lines but no
    // longer raise the factor. Braking raises it in both cases.
    const bool estimate = rs.TakeoffRoll > 0;
    if (AirportTable.Tower[dep] == 0) r.Add(Fmt("- %s: AIRPORT IS UNCONTROLLED.\n", icao), false);
    Elevation(r, dep, &factor, !estimate);
    if (w.Temperature >= 33) {
        r.Add(Fmt("- %s REPORTS VERY HIGH TEMPS.\n", icao), true);
        if (!estimate) factor += 0.07;
    } else if (w.Temperature >= 27) {
        r.Add(Fmt("- %s REPORTS HIGH TEMPS.\n", icao), true);
        if (!estimate) factor += 0.05;
    }
    static const double add[4] = {0.05, 0.10, 0.15, 0.25};
    Braking(r, icao, Weather.DepartureBraking, "CHECK CONDITIONS BEFORE TAXI.", add, false, &factor);
    Wind(r, dep, RELEASE_DEP);
    int required = rs.TakeoffRoll;
    // Without a roll, the largest of the three runway figures is taken: 4000, 4500 and 4200 give
    // 4500.
    if (!estimate) {
        required = Plane.PlaneMinRunway;
        if (AcConfig.Min_Runway_Takeoff > required) required = AcConfig.Min_Runway_Takeoff;
        if (Plane.PlaneMinRunwayTakeoff > required) required = Plane.PlaneMinRunwayTakeoff;
    }
    const int available = Available(dep);
    if (Plane.PlaneMaxTakeoffWeight > 10 && rs.PlannedTakeoffWeight > Plane.PlaneMaxTakeoffWeight) {
        const std::string text = Fmt("- *WARNING* PLAN EXCEEDS MTOW BY %s.",
                                     Weight(rs.PlannedTakeoffWeight - Plane.PlaneMaxTakeoffWeight).c_str());
        r.Add(text + "\n", true);
        Summary(text);
    }
    if (OnWheels()) {
        bool runwayLine = false;
        // Without a roll, a high elevation and a temperature of 28 give 1.02 + 0.05 + 0.05 = 1.12,
        // so 5000 ft required is tested as 5600 ft.
        if (available < required * factor) {
            r.Add(Fmt(rs.TakeoffRollText[0] ? "- A/C REQUIRES %s TAKEOFF RUNWAY (DRY - NO WIND). %s AVAILABLE AT %s.\n"
                                            : "- A/C REQUIRES %s TAKEOFF RUNWAY (STD / MTOW). %s AVAILABLE AT %s.\n",
                      Altitude(Plane.PlaneMinRunwayTakeoff, 7).c_str(), Altitude(available, 7).c_str(), icao),
                  true);
            runwayLine = true;
        }
        // With no counted risk, the roll is written straight to the output and so stands before
        // the risk list. Otherwise it joins the list, unless the runway line has already covered
        // the subject. Uncounted lines, such as an uncontrolled airport, do not change this.
        if (r.count == 0) {
            if (rs.TakeoffRollText[0]) o.Put(rs.TakeoffRollText);
            else
                o.Put(Fmt("- PRELIMINARY ESTIMATED TAKEOFF ROLL (DRY RUNWAY - NO WIND): %s.\n",
                          Altitude(required, 0).c_str()));
        } else if (!runwayLine) {
            BoundedCat(rs.RiskList, sizeof rs.RiskList, rs.TakeoffRollText);
        }
    }
    if (r.count > 0) r.Add(PerformanceCheck[0], false);
}

void ArrivalStand(const Out& o) {
    const FlightInputs& f = CurrentFlight;
    const int dst = f.DestinationIndex;
    ReleaseSectionState& rs = ReleaseSections;
    // A release at the gate and an airline that does not assign gates both get no parking line at
    // all.
    if (rs.ReleaseType == RELEASE_AT_GATE || !Airline.AssignGates) return;
    // A gate text already in Monitor is kept. One found here is stored there and outlives this
    // call.
    if (!Monitor.GateText[0] && Preflight.GateNumber >= 0) {
        // The spot lookup takes no airport, so the parking table must hold the destination's spots
        // first. It is loaded only if it belongs to another airport or is empty.
        if (std::strcmp(ParkingTable.Icao, f.Destination) != 0 || ParkingTable.HighestIndex < 0) LoadG5(f.Destination);
        const int spot = GetSpotIndex(Preflight.GateNumber, Preflight.GateArea);
        // A gate that matches no spot leaves the text empty, and the general parking lines below
        // take over.
        if (spot >= 0) {
            char name[32];
            ParkingName(spot, name, 1);
            MakeUpper(name);
            scpy(Monitor.GateText, sizeof Monitor.GateText, name);
        }
    }
    const bool floats = Plane.PlaneFloats > 0;
    if (Monitor.GateText[0]) {
        o.Put(Fmt("- ON ARRIVAL AT %s EXPECT %sTAXI TO %s.\n", f.Destination, floats && Water(dst) ? "WATER " : "",
                  Monitor.GateText));
        if (AirportTable.Surface[dst] == 1 && floats)
            o.Put(Fmt("- OTHER ANCHORING OR DOCKING COULD BE AVAILABLE AT %s.\n", f.Destination));
        Summary(Fmt("Gate=%s ", Monitor.GateText));
    } else if (Plane.PlaneRotor == 1) {
        o.Put(Fmt("- ON ARRIVAL AT %s SETDOWN AT %sPICs DISCRETION.\n", f.Destination,
                  AirportTable.Helicopter[dst] ? "ANY OPEN HELIPAD OR AT " : ""));
    } else if (AirportTable.Surface[dst] == 1) {
        o.Put(floats ? "- ANCHOR, DOCK OR PARK WHERE POSSIBLE.\n" : "- ANCHOR, MOOR OR DOCK WHERE POSSIBLE.\n");
    } else if (AirportTable.Surface[dst] == 2) {
        o.Put("- ANCHOR OR DOCK AT PIC'S DISCRETION.\n");
    } else {
        o.Put(Fmt("- PARKING AT %s MAY BE DIFFICULT - AVAILABILITY UNCERTAIN.\n", f.Destination));
    }
}

void ArrivalRisks(int index, int role) {
    const char* icao = AirportTable.Icao[index];
    // Landings start from a ten percent margin, against two percent for the departure, and their
    // braking additions are larger too.
    double factor = 1.1;
    Risks r;
    const bool destination = role == RELEASE_DST;
    if (destination && AirportTable.Tower[index] == 0) r.Add(Fmt("- %s: AIRPORT IS UNCONTROLLED.\n", icao), false);
    Elevation(r, index, &factor, true);
    static const double add[4] = {0.07, 0.15, 0.2, 0.3};
    Braking(r, icao, destination ? Weather.DestinationBraking : Weather.AlternateBraking,
            destination ? "CHECK CONDITIONS WHILE ENROUTE." : "CHECK CONDITIONS IF DIVERTING.", add, true, &factor);
    // Elevation and braking must come first because they settle the factor. Wind comes after the
    // weight check, so its lines count towards the performance reminder but not towards the weight
    // advice.
    LandingChecks(r, index, factor);
    if (destination) LandingWeight(r, factor);
    Wind(r, index, role);
    if (r.count > 0) r.Add(PerformanceCheck[1], false);
    // These lines concern the whole flight, so they are tied to the destination to keep them from
    // repeating for the alternate.
    if (destination) {
        const FlightInputs& f = CurrentFlight;
        if (f.ReserveFuel == 0) r.Add("- DISPATCHED WITHOUT FUEL FOR RESERVE OPERATIONS.\n", false);
        if (f.HoldFuel == 0) r.Add("- DISPATCHED WITHOUT FUEL FOR ATC HOLDING.\n", false);
        if (std::strlen(f.Alternate) < 2) r.Add("- DISPATCHED WITHOUT ALTERNATE.\n", false);
    }
}

// The first occurrence of a marker replaced by a text.
void ReplaceFirst(std::string& s, const char* marker, const char* with) {
    // A missing marker leaves the text unchanged, and later copies of the same marker stay in
    // place.
    const size_t at = s.find(marker);
    if (at != std::string::npos) s.replace(at, std::strlen(marker), with);
}

} // namespace

void ReleaseRisksSection(FILE* textFile, FILE* htmlFile, int leg) {
    const Out o{textFile, htmlFile};
    const FlightInputs& f = CurrentFlight;
    ReleaseSectionState& rs = ReleaseSections;
    // The checks only append, so without this the risks of an earlier release would be printed
    // again.
    rs.RiskList[0] = '\0';
    // The alternate needs both a code of at least two characters and a table index. Everything
    // below that concerns it relies on this flag.
    const bool hasAlt = std::strlen(f.Alternate) >= 2 && f.AlternateIndex >= 0;
    FlightRisks();
    if (f.DepartureIndex >= 0) DepartureRisks(o);
    // DepartureRisks and ArrivalStand may write directly to the files. They must run before the
    // risk heading is put out, or their lines would land beneath it.
    ArrivalStand(o);
    if (f.DestinationIndex >= 0) ArrivalRisks(f.DestinationIndex, RELEASE_DST);
    if (hasAlt) ArrivalRisks(f.AlternateIndex, RELEASE_ALT);
    if (rs.RiskList[0]) {
        o.Put("\n\nFLIGHT RISKS OF NOTE:\n");
        o.Put(rs.RiskList);
    }
    if (rs.ReleaseType == RELEASE_AT_GATE && MessageQueue.count > 0) {
        o.Put("\n\nDISPATCH MESSAGES RECEIVED:\n");
        // The second bound keeps the loop inside the array even if the count exceeds the storage.
        for (int i = 0; i < MessageQueue.count && i < MessageQueueStorage; ++i) {
            const QueuedMessage& m = MessageQueue.entries[i];
            char joined[400];
            std::snprintf(joined, sizeof joined, "%s %s %s", m.line1, m.line2, m.line3);
            TrimBlanks(joined);
            o.Put(Fmt("  %s - %s\n", m.stamp, joined));
        }
    }
    if (Plane.PlaneRotor != 1) {
        o.Put("\n\nAIRPORT & RUNWAY DATA:\n");
        struct Airport {
            int index;
            int role;
            const char* text;
            int code;
        } airports[3] = {{f.DepartureIndex, RELEASE_DEP, Weather.DepartureMetarText, 99999},
                         {f.DestinationIndex, RELEASE_DST, Weather.DestinationMetarText, 99998},
                         {hasAlt ? f.AlternateIndex : -1, RELEASE_ALT, Weather.AlternateMetarText, 99997}};
        for (const Airport& a : airports) {
            // The alternate's index is set to -1 above when there is none, which drops it here.
            if (a.index < 0) continue;
            // ParseMetar receives only a code, so the report and station have to be in Weather
            // beforehand. The loop overwrites these shared fields and leaves them set to the last
            // airport handled.
            scpy(Weather.CurrentMetar, MetarTextSize, a.text);
            scpy(Weather.CurrentStation, sizeof Weather.CurrentStation, AirportTable.Icao[a.index]);
            ParseMetar(a.code);
            const ReleaseAirportWeather& w = rs.Airports[a.role];
            WriteRunwayData(textFile, htmlFile, a.index, a.role == RELEASE_DEP ? 1 : 0, w.WindDirection, w.WindSpeed,
                            w.WindGust, leg, w.Temperature, w.Altimeter, AirportTable.Alt[a.index], w.ReportDistance);
        }
    }
    if (Options.DispatchUrlLast >= 0) {
        o.Put("\nREFERENCE URLS FOR FLIGHT:\n\n");
        // DispatchUrlLast is the index of the last entry, not a count: 0 means one address and a
        // negative value none.
        for (int i = 0; i <= Options.DispatchUrlLast && i < 6; ++i) {
            std::string url = Options.DispatchUrls[i];
            ReplaceFirst(url, "[DEP]", f.Departure);
            ReplaceFirst(url, "[DST]", f.Destination);
            if (hasAlt) ReplaceFirst(url, "[ALT]", f.Alternate);
            // Without an alternate its marker is still in the text, so an address that needs one
            // is left out instead of being printed half filled.
            if (url.find("[ALT]") != std::string::npos) continue;
            // Put would send the same text to both files, but here the plain file takes the bare
            // address and the twin a link, so each is written on its own.
            FputsBoth((url + "\n").c_str(), textFile, nullptr);
            if (htmlFile) {
                // The link and its text are escaped like every text of the twin.
                const std::string shown = HtmlEscaped(url.c_str(), true);
                FputsBoth(("<a href='" + shown + "'>" + shown + "</a>\n").c_str(), nullptr, htmlFile);
            }
        }
    }
    // A lookup that found no map leaves its last candidate in MapPath: only
    // a file that is there names the load map.
    const bool mapFound = Mapping.MapPath[0] && win::FileExists(Mapping.MapPath);
    if (AcConfig.LoadedCfgPath[0] || mapFound) {
        o.Put("\n\nAIRCRAFT REFERENCE DATA:\n\n");
        if (AcConfig.LoadedCfgPath[0]) o.Put(Fmt("Config:   %s\n", AcConfig.LoadedCfgPath));
        if (mapFound) o.Put(Fmt("Load Map: %s\n", Mapping.MapPath));
        o.Put("\n");
    }
    if (Options.WriteSceneryDataToRelease) {
        o.Put("\n\nAIRPORT REFERENCE DATA:\n\n");
        // Expects a valid table index, which is why each call below is guarded.
        auto line = [&](const char* head, int i) {
            o.Put(Fmt("%s%s, %s - %s\n", head, AirportTable.Icao[i], AirportTable.Scenery[i], AirportTable.Bgl[i]));
        };
        if (f.DepartureIndex >= 0) line("Departure:   ", f.DepartureIndex);
        if (f.DestinationIndex >= 0) line("Destination: ", f.DestinationIndex);
        if (f.AlternateIndex != -1 && hasAlt) line("Alternate:   ", f.AlternateIndex);
    }
}
