// The release's LOAD MANIFEST, load plan and summary, REMARKS, FLIGHT RISKS
// OF NOTE, DISPATCH MESSAGES RECEIVED, AIRPORT & RUNWAY DATA and the
// reference sections. The manifest is reconciled with the planned payload
// and the load sheet built on the way.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/groundops/deice.h"
#include "engine/groundops/dispatch.h"
#include "engine/groundops/releaseparts.h"
#include "engine/missions/contracts.h"
#include "engine/monitor/monitor.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/loadmap.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/parking.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/releasesections.h"
#include "engine/state/timeinfo.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/weather.h"
#include "engine/world/airports.h"
#include "engine/world/alternates.h"
#include "engine/world/exceptions.h"
#include "engine/world/fuel.h"
#include "engine/world/parking.h"
#include "engine/world/vprofile.h"

namespace {

// Prints the load manifest, the load plan by station and the remarks of a release, and brings the
// manifest into line with the planned payload on the way. ReleaseManifestSection is the way in: it
// sets the planned weights, calls Reconcile, lists the lines, then runs LoadPlan and Remarks in
// that order. Output goes through Out, which sends each text to the text file and, if there is
// one, its HTML twin. The helpers share the global Manifest, Plan and ReleaseSections, so a change
// made by one step is seen by the next.
struct Out {
    FILE* t;
    FILE* h;
    void Put(const char* text) const { ReleaseLine(text, t, h); }
    void Put(const std::string& text) const { ReleaseLine(text.c_str(), t, h); }
    // One call writes at most 2047 characters; anything longer is cut.
    void F(const char* fmt, ...) const __attribute__((format(printf, 2, 3))) {
        char buf[2048];
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(buf, sizeof buf, fmt, ap);
        va_end(ap);
        Put(buf);
    }
};

// Declared apart from its body because GCC does not accept the attribute after the parameters of a
// free function's definition.
std::string Fmt(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Fmt(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

// Adds to the same RunSummary that WriteRelease starts and logs at the end.
void Summary(const std::string& s) { BoundedCat(Release.RunSummary, sizeof Release.RunSummary, s.c_str()); }

std::string Weight(int pounds) {
    char t[UnitTextMax];
    DisplayWeight(pounds, Profile.Weight, 0, t, 8);
    return t;
}
std::string Altitude(int feet) {
    char t[UnitTextMax];
    DisplayAltitude(feet, Profile.Altitude, 0, t, 8);
    return t;
}
std::string Fuel(int pounds) {
    char t[UnitTextMax];
    DisplayFuel(pounds, Profile.Liquid, 0, Plane.PlaneFuelType, t, 8);
    return t;
}

// Both tests are needed: WriteRelease leaves an older AlternateIndex in place when a flight has no
// alternate.
bool HasAlternate() { return std::strlen(CurrentFlight.Alternate) >= 2 && CurrentFlight.AlternateIndex >= 0; }

// hh:mm of DEPART less some minutes; an hour below 0 wraps to the day before.
std::string Before(int minutes, const char* zone) {
    // A departure at 0015 less 45 minutes gives -30, which becomes 30 with the hour at -1, and so
    // 23:30. Callers must make sure that DepartureTime is not negative.
    int hh = CurrentFlight.DepartureTime / 100, mm = CurrentFlight.DepartureTime % 100 - minutes;
    while (mm < 0) {
        mm += 60;
        --hh;
    }
    while (hh < 0) hh += 24;
    return Fmt("%02d:%02d%s", hh, mm, zone);
}

// Lines with these codes make ReleaseManifestSection raise the whole flight to priority.
bool Marked(const ManifestLine& l) { return std::strcmp(l.Code, "VIP") == 0 || std::strcmp(l.Code, "GROUP") == 0; }

// Adjusts the manifest until its weight is within the known difference of the planned payload, in
// at most ten passes. With 9400 on the manifest, 10000 planned and a known difference of 100,
// IncreaseManifestWeight is asked for 600 and the lines are added up again.
void Reconcile(int leg) {
    const int n = Manifest.LineCount[leg];
    if (n <= 0) return;
    int total = 0;
    const int delta = std::abs(Manifest.ManifestPayloadDelta);
    for (int pass = 0; pass < 10 && std::abs(total - Plan.PlannedPayload) > delta; ++pass) {
        total = 0;
        for (int i = 0; i < n && i < ManifestLineMax; ++i) {
            const ManifestLine& l = Manifest.Lines[leg][i];
            // Lines without weight or units do not count, just as they are not printed.
            if (l.Weight && l.Units) total += l.Weight;
        }
        if (std::abs(total - Plan.PlannedPayload) > delta)
            IncreaseManifestWeight(std::abs(total - Plan.PlannedPayload), Plan.PlannedPayload, 10, leg);
    }
}

// Puts the result codes of BLS into words. Texts with a number live in the caller's buffer, so
// that string must outlast the returned pointer. A result of 0 ends in the default.
const char* NoPlanReason(int r, std::string* buffer) {
    switch (r) {
    case -6: return "NO LOADSTATIONS FOUND";
    case -5: return "NO LOADMAP FOUND";
    case -4: *buffer = Fmt("UNDERLOAD BY %d", LoadSheet.OverloadWeight); return buffer->c_str();
    case -3: *buffer = Fmt("OVERLOAD BY %d", LoadSheet.OverloadWeight); return buffer->c_str();
    case -2: *buffer = Fmt("CARGO OVERLOAD BY %d", LoadSheet.OverloadWeight); return buffer->c_str();
    case -1: return "PAX OVERLOAD";
    default: return "INTERNAL ERROR";
    }
}

// Uses the stations as already loaded or fills them through BLS, then prints one row per station
// and a summary by class. When no plan can be made, a line with the reason takes their place.
void LoadPlan(const Out& o, int leg, int type, bool priorityMarked) {
    const char* dst = CurrentFlight.Destination;
    // With detailed loading off no plan is printed; the preflight is written if none is found,
    // except at the gate.
    if (Options.Nodetailload) {
        if (type != RELEASE_AT_GATE && FindPreflight(dst) != 1) WritePreflight(dst);
        return;
    }
    if (Manifest.LineCount[leg] <= 0) {
        if (type != RELEASE_AT_GATE) WritePreflight(dst);
        return;
    }
    int r = 0;
    bool any = false;
    // One loaded station is enough to show that a plan is in force, and it is then printed as it
    // stands and not built again.
    for (const PayloadStation& s : PayloadStations)
        if (s.Assigned) any = true;
    if (MapLookup.LoadPlanLocked || any) {
        r = 1;
    } else {
        r = BLS(leg);
        // Goods left over can be solved by taking the surplus weight off the manifest's goods; if
        // that works, the plan counts as built.
        if (r == -2 && Mapping.Baggage_Only == 0 && ReduceManifestLine(LoadSheet.OverloadWeight, LINE_GOODS, leg) == 1)
            r = 1;
        // ALS reports success with 0, unlike BLS, where 1 means built.
        if (Manifest.ManifestPayloadDelta != 0 && Mapping.Baggage_Only == 0 && ALS(leg, Manifest.ManifestPayloadDelta) == 0)
            r = 1;
    }
    if (r < 1) {
        std::string buffer;
        // The reason is copied into text here, while buffer is still alive.
        const std::string text = Fmt("(NO LOAD PLAN: %s)", NoPlanReason(r, &buffer));
        o.Put("\n");
        o.Put(text);
        o.Put("\n\n");
        Summary(text);
        return;
    }
    // A flight that has just become priority needs its preflight written again, even at the gate.
    // Otherwise it is written only when missing and the aircraft is not yet at the gate.
    if (priorityMarked || (type != RELEASE_AT_GATE && FindPreflight(dst) != 1)) WritePreflight(dst);
    const char* typeText = OpenFlight.ACType[0] ? OpenFlight.ACType : Plane.PlaneModel;
    o.F("* %s Load Plan\n", typeText);
    o.Put("STN TYPE  UNITS     WEIGHT    DESCRIPTION\n");
    o.Put(std::string(60, '-') + "\n");
    // The position of a letter here is the index into units, pounds and the row formats below, so
    // all of them must keep the same order.
    static const char classes[] = "CFJWYG";
    int units[6] = {}, pounds[6] = {};
    for (int s = 0; s < StationSlotCount; ++s) {
        const PayloadStation& p = PayloadStations[s];
        // Skips unused slots and also keeps the division below from dividing by zero.
        if (p.Units <= 0 || p.UnitWeight <= 0) continue;
        // Units are rounded up so that they cover the weight: 500 assigned at 190 each gives 2,
        // which covers only 380, so 3 are shown. Less than one unit's weight shows as 1.
        int count = p.Assigned / p.UnitWeight;
        if (count == 0 && p.Assigned > 0) count = 1;
        if (count < 1 && p.LoadClass != 'C') continue;
        if (count * p.UnitWeight < p.Assigned) ++count;
        int weight = p.Assigned;
        // Fixed load is always on board, so its row comes from the station's own units and not
        // from what was assigned.
        if (p.LoadClass == 'C') {
            count = p.Units;
            weight = p.Units * p.UnitWeight;
        }
        o.F("%03d  %c  %3d/%-7s %-9s %s\n", s + 1, p.LoadClass ? p.LoadClass : ' ', count, p.StationCode,
            Weight(weight).c_str(), Mapping.Slots[s].StationName);
        // The class is tested first because strchr would find a zero character at the end of the
        // string. A class not in the list is counted as cargo.
        const char* at = p.LoadClass ? std::strchr(classes, p.LoadClass) : nullptr;
        const int k = at ? static_cast<int>(at - classes) : 5;
        units[k] += count;
        pounds[k] += weight;
    }
    o.Put("\n* Load Summary\n");
    static const char* const rows[6] = {"C FIXED    %3d %-9s\n", "F PAX/F    %3d %-9s\n", "J PAX/J    %3d %-9s\n",
                                        "W PAX/W    %3d %-9s\n", "Y PAX/Y    %3d %-9s\n", "G CARGO    %3d %-9s\n"};
    for (int k = 0; k < 6; ++k) {
        if (pounds[k] <= 0) continue;
        char line[64];
        std::snprintf(line, sizeof line, rows[k], units[k], Weight(pounds[k]).c_str());
        o.Put(line);
        // The summary carries plain pounds, while the printed row uses the unit of the profile.
        Summary(Fmt("%c=%d ", classes[k], pounds[k]));
    }
    o.Put("\n");
}

// k chooses the wording and the sign of d its direction; changes up to 300 pounds are put in the
// singular. Each text holds exactly one %s for the weight, and Remarks looks for the word REDUCED,
// so both must survive any new wording.
const char* PayloadRemark(int k, int d) {
    const int size = std::abs(d);
    switch (k) {
    case 1:
    case 2:
        if (d > 0)
            return d <= 300 ? "- PREVIOUSLY MISPLACED ITEM INCREASED PAYLOAD BY %s.\n"
                            : "- PREVIOUSLY MISPLACED ITEMS INCREASED PAYLOAD BY %s.\n";
        return size <= 300 ? "- LOST ITEM REDUCED PAYLOAD BY %s.\n" : "- LOST ITEMS REDUCED PAYLOAD BY %s.\n";
    case 3:
    case 4: return "- NOTE PAYLOAD CHANGE OF %s.\n";
    case 5:
    case 6:
        return d > 0 ? "- NEW DELIVERY REQUIRMENTS INCREASED PAYLOAD BY %s.\n"
                     : "- EXTERNAL TRANSPORT ISSUES REDUCED PAYLOAD BY %s.\n";
    case 7:
    case 8: return "- PAYLOAD CHANGED BY %s.\n";
    default: return "- PAYLOAD ADJUSTED AT LAST MOMENT BY %s.\n";
    }
}

void Remarks(const Out& o, int leg) {
    const FlightInputs& f = CurrentFlight;
    const PlaneRecord& a = Plane;
    ReleaseSectionState& rs = ReleaseSections;
    const char* zone = Options.UseZuluTime ? "Z" : "L";
    o.Put("\nREMARKS:\n");
    CLFT(f.DepartureIndex, 0);
    // Only the first leg names the stand where the pilot joins the aircraft.
    if (leg == 0 && FlightPlan.DepartureParking[0])
        o.F("- PIC WILL MEET AIRCRAFT AT %s %s.\n", f.Departure, FlightPlan.DepartureParking);
    // An operator code equal to the airline's own is not a codeshare and gets no remark.
    if (ParkingIn.Codeshare[0] && std::strcmp(ParkingIn.Codeshare, Airline.Code) != 0)
        o.F("- FLIGHT CONDUCTED UNDER CODESHARING AGREEMENT AS '%s%d'.\n", ParkingIn.Codeshare, f.FlightNumber);

    // Payload change.
    const int d = CMW(leg) - Plan.PlannedPayload;
    // Kept for other steps as well: Reconcile takes it as its tolerance and LoadPlan passes it to
    // ALS. Both have already run for this release, so they see this value the next time.
    Manifest.ManifestPayloadDelta = d;
    const int size = std::abs(d);
    // The larger of ten pounds per volume class step and two pounds per passenger. Volume class 3
    // with 120 passengers compares 40 with 240, so changes up to 240 go without a remark.
    const int threshold = (a.PlaneVolumeClass + 1) * 10 > 2 * Plan.PaxCount ? (a.PlaneVolumeClass + 1) * 10
                                                                             : 2 * Plan.PaxCount;
    if (d != 0 && size > threshold) {
        // The wording depends on the number of lines, so an unchanged manifest gets the same
        // sentence each time.
        const int lines = Manifest.LineCount[leg] - 1;
        int k = DigitSum(lines > 0 ? lines : 0);
        if (size < 10) {
            if (k == 1 || k == 2) k = 3;
            if (k == 5 || k == 6) k = 7;
        }
        const char* form = PayloadRemark(k, d);
        const bool reduced = std::strstr(form, "REDUCED") != nullptr;
        char t[UnitTextMax];
        // A sentence that says REDUCED takes the bare amount; the others show the sign. A change
        // of -450 reads "REDUCED PAYLOAD BY 450" or "PAYLOAD CHANGE OF -450", leaving units aside.
        DisplayWeight(reduced ? size : d, Profile.Weight, 0, t, 8);
        o.F(form, t);
    }

    // Boarding.
    if (f.DepartureTime >= 0) {
        // The larger number of minutes gives the earlier time: with a departure at 14:30, a
        // maximum of 60 and a minimum of 45, the crew boards from 13:30 to 13:45.
        if (leg == 0)
            o.F("- CREW BOARDING SHOULD OCCUR FROM %s TO %s.\n", Before(Airline.ArrivalMax, zone).c_str(),
                Before(Airline.ArrivalMin, zone).c_str());
        if (Plan.PaxCount > 0) o.F("- PAX BOARDING MAY NOT BEGIN BEFORE %s.\n", Before(Airline.GateReady, zone).c_str());
    }

    // De-icing facilities.
    if (Options.EnableDesignatedDeicing && rs.Airports[RELEASE_DEP].Temperature < 10 &&
        (Weather.DepartureBraking > 0 || MetarReport.PrecipKind[0])) {
        // Loads the departure's spots only when the table holds another airport.
        if (std::strcmp(ParkingTable.Icao, f.Departure) != 0) LoadG5Spots(f.Departure, 1);
        int total = 0;
        const int n = CountDeIceSpots(GetTypeSpan(a.PlaneVolumeClass), &total);
        if (total > 0) {
            if (total == 1) o.F("- %s: ONE DESIGNATED DEICING FACILITY IS AVAILABLE.\n", f.Departure);
            else o.F("- %s: %d DESIGNATED DEICING FACILITIES ARE AVAILABLE.\n", f.Departure, n);
            // Loaded before StandDeIceRestriction is asked, so that the answer belongs to the
            // departure airport.
            LoadDeIce(f.Departure);
            const int restriction = StandDeIceRestriction();
            const char* off = "  IF DEICING OFF-STAND, PLAN BLOCK TIME AND FUEL ACCORDINGLY.\n";
            // Values 5 and 3 apply to every aircraft, 1 only to engine type 1. In the remaining
            // cases just the advice on off-stand deicing is printed.
            if (restriction == 5)
                o.F("- %s: ON-STAND DEICING RESTRICTIONS APPLY FOR ALL A/C.\n  USE OF A DESIGNATED DEICING FACILITY "
                    "IS REQUIRED FOR NON-ACTIVE FROST CONDITIONS.\n%s",
                    f.Departure, off);
            else if (restriction == 3)
                o.F("- %s: ON-STAND DEICING RESTRICTIONS APPLY FOR ALL A/C.\n  USE OF A DESIGNATED DEICING FACILITY "
                    "IS REQUIRED WHEN IN SERVICE.\n%s",
                    f.Departure, off);
            else if (restriction == 1 && SimAircraft.SimEngineType == 1)
                o.F("- %s: ON-STAND DEICING RESTRICTIONS APPLY FOR TURBOJET A/C.\n  USE OF A DESIGNATED DEICING "
                    "FACILITY IS REQUIRED WHEN IN SERVICE.\n%s",
                    f.Departure, off);
            else
                o.Put(off);
        }
    }

    // Takeoff roll, written with the risks.
    rs.TakeoffRoll = 0;
    // Cleared first, so floatplanes and helicopters, which skip the estimate, do not show the roll
    // of an earlier release.
    rs.TakeoffRollText[0] = '\0';
    if (a.PlaneFloats == 0 && a.PlaneRotor == 0) {
        const ReleaseAirportWeather& dep = rs.Airports[RELEASE_DEP];
        // The estimate needs a pressure reading from a station close by; otherwise a sentence says
        // that it could not be made.
        if (dep.Altimeter > 0 && dep.ReportDistance < 5) {
            // Takes the longer of the two minimum takeoff runways, the more careful starting
            // figure.
            const int reference = AcConfig.Min_Runway_Takeoff > a.PlaneMinRunwayTakeoff ? AcConfig.Min_Runway_Takeoff
                                                                                        : a.PlaneMinRunwayTakeoff;
            // Uses the planned takeoff weight, which ReleaseManifestSection sets before calling
            // Remarks. An unknown departure counts as sea level.
            rs.TakeoffRoll = static_cast<int>(DensityCorrection(reference, a.PlaneMaxTakeoffWeight,
                                                                rs.PlannedTakeoffWeight, dep.Temperature,
                                                                f.DepartureIndex >= 0 ? AirportTable.Alt[f.DepartureIndex] : 0,
                                                                dep.Altimeter));
            if (rs.TakeoffRoll) {
                char t[UnitTextMax];
                DisplayAltitude(rs.TakeoffRoll, Profile.Altitude, 0, t, 0);
                std::snprintf(rs.TakeoffRollText, sizeof rs.TakeoffRollText,
                              "- PRELIMINARY ESTIMATED TAKEOFF ROLL (DRY RUNWAY - NO WIND): %s.\n", t);
            }
        } else {
            scpy(rs.TakeoffRollText, sizeof rs.TakeoffRollText,
                 "- TAKEOFF ROLL ESTIMATE NOT POSSIBLE - NO LOCAL PRESSURE.\n");
        }
    }

    // Cabin service.
    if (Plan.PaxCount > 0) {
        if (a.PlaneAttendants > 0) {
            int s = f.ServiceCode;
            // Must come before ServiceThreshold and ServiceLength are used below, since it sets
            // the figures they stand for.
            EstimateServiceTime();
            if (f.ServiceCode == 0) {
                rs.ServiceAllowance = Airline.AutoService;
                // Without a chosen service the block time decides: with a threshold of 100, a
                // flight of 111 minutes gets a meal and one of 110 a snack. The choice stays in s,
                // so ServiceCode remains 0 and the text says OPTIONAL.
                s = f.BlockTime > static_cast<int>(ServiceThreshold() * 1.1) ? 2 : 1;
            }
            std::string line;
            if (s == -1) line = "- PAX FLIGHT WITH NO SERVICE. ";
            else if (s == 1)
                line = f.ServiceCode == 0 ? "- PAX FLIGHT WITH OPTIONAL SNACK SERVICE. " : "- PAX FLIGHT WITH SNACK SERVICE. ";
            else if (s == 2)
                line = f.ServiceCode == 0 ? "- PAX FLIGHT WITH OPTIONAL MEAL SERVICE. " : "- PAX FLIGHT WITH MEAL SERVICE. ";
            line += a.PlaneAttendants == 1 ? std::string("1 ATTENDANT ASSIGNED.\n")
                                           : Fmt("%d ATTENDANTS ASSIGNED.\n", a.PlaneAttendants);
            o.Put(line);
            if (f.ServiceCode != -1) {
                o.F("- AVERAGE SNACK SERVICE LENGTH EST AT %2.1f MINUTES.\n", ServiceLength());
                // With a service altitude of 10000, a cruise at 9500 is reported as below and one
                // at 10500 as near; above that no remark is made.
                if (f.CruiseAltitude < a.PlaneServiceAGL)
                    o.F("- FLIGHT ALT OF %s IS BELOW A/C'S SERVICE ALT OF %s.\n", Altitude(f.CruiseAltitude).c_str(),
                        Altitude(a.PlaneServiceAGL).c_str());
                else if (f.CruiseAltitude <= a.PlaneServiceAGL + 500)
                    o.F("- FLIGHT ALT OF %s IS NEAR A/C'S SERVICE ALT OF %s.\n", Altitude(f.CruiseAltitude).c_str(),
                        Altitude(a.PlaneServiceAGL).c_str());
            }
        } else {
            o.Put("- PAX FLIGHT WITH NO FLIGHT ATTENDENTS.\n");
        }
    }

    // Customs.
    if (f.DepartureIndex >= 0 && f.DestinationIndex >= 0) {
        char text[ReasonTextMax] = "";
        CustomsText(f.DepartureIndex, f.DestinationIndex, 0, text, 0, f.DepartureTime >= 0);
        // The text may stay empty, and then no line is written.
        if (text[0]) o.Put(text);
        if (HasAlternate()) {
            // Emptied again so that the destination's text is not printed a second time for the
            // alternate.
            text[0] = '\0';
            CustomsText(f.DepartureIndex, f.AlternateIndex, 0, text, 1, f.DepartureTime >= 0);
            if (text[0]) o.Put(text);
        }
    }
    if (rs.ExpiryFlag) o.F("- ISSUED %s %s EXPIRES IN 2 HOURS.\n", Times.DateText, Times.TimeText);
    // A ferry flight is expected to have no manifest, so the remark about missing data is kept for
    // other flights.
    if (Plan.CargoFlags & CARGO_FERRY) o.Put("- FERRY FLIGHT W/O SCHEDULED PAX OR CARGO.\n");
    else if (Manifest.LineCount[leg] <= 0) o.Put("- MANIFEST DATA NOT AVAILABLE.\n");
    if (FlightPlan.Count < 1) o.Put("- FLIGHT PLAN DATA NOT AVAILABLE.\n");
    if (f.WindCalc == 0) o.Put("- BASED ON ZERO WIND CALCULATION.\n");

    // Transitions.
    if (!Options.DisableStd) {
        int ta = LoadTransitions(f.Departure);
        // When no transition altitude is found, 18000 is used.
        if (ta < 1) ta = 18000;
        char dstLevel[32] = "", altLevel[32] = "";
        GetTransitionLevel(f.Destination, dstLevel, sizeof dstLevel);
        if (HasAlternate()) {
            GetTransitionLevel(f.Alternate, altLevel, sizeof altLevel);
            o.F("- NOTE TRANSITIONS: %s=%d (TA), %s=%s (TL), %s=%s (TL).\n", f.Departure, ta, f.Destination, dstLevel,
                f.Alternate, altLevel);
        } else {
            o.F("- NOTE TRANSITIONS: %s=%d (TA), %s=%s (TL).\n", f.Departure, ta, f.Destination, dstLevel);
        }
    }

    // Special handling.
    std::string flags;
    // Also set when ReleaseManifestSection found a VIP or GROUP line a moment ago, not only by the
    // cargo data.
    if (Plan.CargoFlags & CARGO_PRIORITY) flags += "PRIORITY";
    if (Plan.CargoFlags & CARGO_FRAGILE) flags += (flags.empty() ? "" : ", ") + std::string("FRAGILE");
    if (Plan.CargoFlags & CARGO_LIVE) flags += (flags.empty() ? "" : ", ") + std::string("LIVE CARGO");
    if (!flags.empty()) o.F("- SPECIAL FLAG(S) FOR THIS FLIGHT: %s.\n", flags.c_str());

    // Arrival window.
    {
        int late = 0, early = 0;
        // Fills late before early, the reverse of the order in which the sentence names them.
        GetBlockMargins(f.BlockTime, 0, &late, &early);
        std::string text;
        // A priority flight may arrive as early as it likes, so only the late limit is given.
        if (Plan.CargoFlags & CARGO_PRIORITY) {
            text = Fmt("- ARRIVAL WINDOW %d MINS LATE.", late);
            o.Put(text + "\n");
            o.Put("- EARLY ARRIVAL CLEARANCE GRANTED DUE TO PRIORITY STATUS.\n");
        } else {
            text = Fmt("- ARRIVAL WINDOW %d MINS EARLY TO %d MINS LATE.", early, late);
            o.Put(text + "\n");
        }
        Summary(text);
    }
    if (Options.EnableMsd && !a.PlaneRotor) {
        o.F("- MINIMUM SAFE DISTANCE DEPARTING %s=%s.\n", f.Departure, Altitude(GetLowAltByIcao(f.Departure)).c_str());
        o.F("- MINIMUM SAFE DISTANCE ARRIVING %s=%s.\n", f.Destination,
            Altitude(GetLowAltByIcao(f.Destination)).c_str());
        if (HasAlternate())
            o.F("- MINIMUM SAFE DISTANCE ARRIVING %s=%s.\n", f.Alternate,
                Altitude(GetLowAltByIcao(f.Alternate)).c_str());
    }
    if (Airline.PolicyPos) {
        // Both wordings take the same single number, so either one fits the argument.
        const std::string text =
            Fmt(Options.TocPolicy ? "- PERFORMANCE DATA REQUIRES TOC WITHIN %d MINS AFTER TAKEOFF.\n"
                                  : "- COMPANY POLICY REQUIRES TOC WITHIN %d MINS AFTER TAKEOFF.\n",
                ProfileVals.TocTimeLimit);
        o.Put(text);
        Summary(text);
    }
    if (Airline.PolicyLights) {
        // Runs first because ProfileVals.LightsAltitude is read right after it.
        CheckLightsAltitude();
        char t[UnitTextMax];
        DisplayAltitude(ProfileVals.LightsAltitude, Profile.Altitude, 0, t, 0);
        o.F("- FOR THIS FLIGHT, COMPANY POLICY REQUIRES LANDING LIGHTS REMAIN ON\n  WHILE BENEATH %s%s", t,
            Airline.PolicyLightsOffAbove ? ", AND LANDING LIGHTS OFF WHILE ABOVE.\n"
                                         : ", AND AT PIC'S DISCRETION WHILE ABOVE.\n");
    } else {
        o.Put("- PIC URGED TO *ALWAYS* MAINTAIN A/C VISIBILITY BY USE OF\n  LANDING LIGHTS AFTER TAKEOFF AND BEFORE "
              "LANDING.\n");
    }
    int sub = 0, stage = 0;
    const int contract = RunningContract(&sub, &stage);
    // A result of zero or less means that no contract is running, and sub and stage are not used.
    if (contract > 0) {
        const std::string text = Fmt("- CONTRACT #%d-%d STAGE %d.", contract, sub, stage);
        o.Put(text + "\n");
        Summary(text);
    }
    const int zfw = a.PlaneEmptyWeight + Plan.PlannedPayload;
    // The fuel that fits under the maximum landing weight: 110000 less a zero fuel weight of 95000
    // leaves 15000, so a planned 20000 brings the remark. A limit of 500 or less counts as not
    // set, as in WriteFuel.
    const int margin = a.PlaneMaxLandingWeight - zfw;
    if (a.PlaneMaxLandingWeight > 500 && margin < Plan.PlannedFuel)
        o.F("- MLW (%s) REQUIRES NO MORE THAN %s FUEL ONBOARD.\n", Weight(a.PlaneMaxLandingWeight).c_str(),
            Fuel(margin).c_str());
}

} // namespace

// Relies on Release.TotalFuel and on ReleaseSections.ReleaseType, both set by WriteRelease before
// this call. It can change the manifest and the cargo flags, not just print them.
void ReleaseManifestSection(FILE* textFile, FILE* htmlFile, int leg) {
    if (leg < 0 || leg >= ManifestLegCount) leg = 0;
    const Out o{textFile, htmlFile};
    ReleaseSectionState& rs = ReleaseSections;
    const FlightInputs& f = CurrentFlight;
    const int zfw = Plane.PlaneEmptyWeight + Plan.PlannedPayload;
    // The same sums as in WriteFuel, with half of the taxi fuel burnt before takeoff, so both
    // sections speak of the same weights.
    rs.PlannedTakeoffWeight = zfw + Release.TotalFuel - f.TaxiFuel / 2;
    rs.PlannedLandingWeight = zfw + Release.TotalFuel - f.TripFuel - f.TaxiFuel / 2;
    // Done before the listing, so the lines and the total printed below already include the
    // adjustment.
    Reconcile(leg);
    bool marked = false;
    if (Manifest.LineCount[leg] > 0) {
        o.Put("\nLOAD MANIFEST:\n");
        int total = 0;
        for (int i = 0; i < Manifest.LineCount[leg] && i < ManifestLineMax; ++i) {
            const ManifestLine& l = Manifest.Lines[leg][i];
            // A skipped line keeps its number, so the printed numbers can have gaps but still
            // match the places in the manifest.
            if (!l.Weight || !l.Units) continue;
            o.F("%2d) %3d %-8s %-44s %8s\n", i + 1, l.Units, l.Code, l.Description, Weight(l.Weight).c_str());
            total += l.Weight;
            if (Marked(l)) marked = true;
        }
        o.Put("                                                              ********\n");
        o.F("                                                TOTAL PAYLOAD %8s\n", Weight(total).c_str());
        o.Put("\n");
        Summary(Fmt("Total Payload=%d ", total));
    }
    bool priorityMarked = false;
    // True only on the run that raises the flag. LoadPlan then writes the preflight again, and a
    // later release of the same flight does not repeat it.
    if (marked && !(Plan.CargoFlags & CARGO_PRIORITY)) {
        Plan.CargoFlags |= CARGO_PRIORITY;
        priorityMarked = true;
    }
    // Comes before Remarks because it may still trim goods from the manifest, and Remarks reports
    // the payload change afterwards.
    LoadPlan(o, leg, rs.ReleaseType, priorityMarked);
    Remarks(o, leg);
}
