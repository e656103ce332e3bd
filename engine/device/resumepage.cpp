// Resume Flight (32): the flight about to start or continue, and its
// PROCEED into the flight's paperwork.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/device/display.h"
#include "engine/device/enroute.h"
#include "engine/device/noticepages.h"
#include "engine/device/pages.h"
#include "engine/groundops/planning.h"
#include "engine/monitor/monitor.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/worldinputs.h"
#include "engine/world/schedule.h"
#include "engine/world/flightplan.h"
#include "engine/groundops/dispatch.h"
#include "engine/groundops/loadmap.h"
#include "engine/state/departure.h"
#include "engine/state/planning.h"
#include "engine/state/weather.h"
#include "engine/weather/weather.h"
#include "engine/weather/metarcache.h"
#include "engine/world/airports.h"
#include "engine/groundops/loading.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "engine/state/interface.h"
#include "engine/state/loadmap.h"
#include "engine/state/worldinputs.h"

namespace {

void Centre(int row, const char* text, int colour = ColourGreen, int font = 0) { CentreText(row, text, colour, font); }

void Go(int page) { GoToPage(page); }

// Row 4: the contract the flight belongs to.
void ContractLine() {
    // The index is checked against the table size and the filled count before it is used, so a
    // stale or unset index leaves row 4 blank. So does a record whose contract number is below 1.
    const int i = Resume.RecordIndex;
    if (i < 0 || i >= LogbookMax || i >= Logbook.Count) return;
    const FlightRecord& r = Logbook.Records[i];
    if (r.ContractNo < 1) return;
    char text[64];
    std::snprintf(text, sizeof text, "Contract %d-%d Stage %d", r.ContractNo, r.ContractSeq, r.ContractStageNo);
    Centre(4, text);
}

// The flight's figures for the route in hand; the release's booked fuel
// and block time when it was written.
void FlightData() {
    // Works through references, so a redraw of the page rewrites the shared flight state and not
    // just the display.
    FlightInputs& f = CurrentFlight;
    f.DestinationIndex = FindIcao(f.Destination);
    f.DepartureIndex = FindIcao(f.Departure);
    // GetSimPayload runs first because LoadState.SimPayload is read straight after it. Both
    // payload copies are set together, and NewDes below receives the result.
    if (Plane.PlaneNoLoad) {
        GetSimPayload();
        OpenFlight.Payload = f.Payload = LoadState.SimPayload;
    }
    // A reference, so the fallback is stored and not just used here. With 0 in Monitor and 35000
    // in the flight, Monitor.CruiseAltitude becomes 35000, and later draws keep it.
    int& cruise = Monitor.CruiseAltitude;
    if (cruise <= 0) cruise = f.CruiseAltitude;
    NewDes(7, OpenFlight.Payload, 0, cruise, f.Departure, f.Destination);
    // Comes after NewDes so that the booked figures have the last word. Values below 1 count as
    // not booked and leave the fuel or block time as it stands.
    if (Resume.ReleaseWritten) {
        if (Plan.PlannedFuel >= 1) f.Fuel = Monitor.PlannedFuel = Plan.PlannedFuel;
        if (f.BlockTime >= 1) OpenFlight.ETE = Monitor.PlannedBlockMinutes = f.BlockTime;
    }
}

// Row 6: the schedule, looked up again when the times are incomplete or
// the aircraft is at another airport than the last lookup.
void ScheduleLine(const char* suffix) {
    OpenFlightValues& o = OpenFlight;
    FlightInputs& f = CurrentFlight;
    const char* here = CurrentAirport.Icao;
    // ScheduleAirport holds the airport for which the row was last drawn. A commit time that is
    // negative beside a known arrival also forces a new lookup.
    if ((o.CommitTime < 0 && o.Arrival >= 0) || std::strcmp(Resume.ScheduleAirport, here) != 0) {
        // Tries the flight number with the current airport first, then with the leg's destination.
        // Only the sign of the result is used; the times are then taken from CurrentFlight.
        int found = FindScheduleDep(f.FlightNumber, here);
        if (found < 0)
            found = FindScheduleLeg(f.FlightNumber, Monitor.ContinuingLeg ? o.NextLegs[0] : f.Destination);
        if (found >= 0) {
            o.CommitTime = f.DepartureTime;
            o.Arrival = f.ArrivalTime;
            o.Service = f.ServiceCode;
            Monitor.RequiredServices = f.ServiceCode;
        }
    }
    // Times are hours and minutes in one number: 905 gives 905 / 100 = 9 and 905 % 100 = 5,
    // printed as 09:05. A negative value means unknown, and the row needs both times.
    if (o.CommitTime >= 0 && o.Arrival >= 0) {
        char text[64];
        std::snprintf(text, sizeof text, "SCHED DEPT %02d:%02d%s ARRV %02d:%02d%s", o.CommitTime / 100,
                      o.CommitTime % 100, suffix, o.Arrival / 100, o.Arrival % 100, suffix);
        Centre(6, text);
        // Remembered only once the row is drawn, so a lookup that leaves a time unknown is tried
        // again on the next draw.
        scpy(Resume.ScheduleAirport, sizeof Resume.ScheduleAirport, here);
    }
}

// Rows 9 and 11: what the ground-service add-on offers at the gate.
void ServiceLine(int row, int state, const char* what) {
    // State 1 reads as available, and 0, 2, 3 and 6 as unavailable. Other values, such as 4 or 5,
    // leave the row blank.
    if (state != 0 && state != 1 && state != 2 && state != 3 && state != 6) return;
    char text[64];
    if (state == 1)
        std::snprintf(text, sizeof text, "%s %s Available%s", Monitor.GroundServiceName, what,
                      LinkInputs.Inop.PARKINGBRAKE_INOP ? "(?)" : "");
    else std::snprintf(text, sizeof text, "%s %s Unavailable", Monitor.GroundServiceName, what);
    Centre(row, text, ColourWhite, 1);
}

void GroundServiceLines() {
    if (!Monitor.GroundServiceName[0] || OpenFlight.Type != 2) return;
    const GroundServiceState& g = InterfaceState.Ground;
    ServiceLine(9, g.DEBOARDING, "Deboarding");
    ServiceLine(11, g.REFUELING, "Refueling");
}

// The next leg's paperwork, once: its flight from the schedule, its
// preflight file and plan, its manifest, the working record, the weather
// and the release.
void PrepareNextLeg(char* line, int size) {
    // Each step appends a short mark to the caller's log line, so the log shows which branches
    // ran. GF gets the next leg first; the file lookups after it go by f.Destination.
    MonitorState& m = Monitor;
    FlightInputs& f = CurrentFlight;
    char mark[48];
    BoundedCat(line, size, "NSFF-");
    GF(OpenFlight.NextLegs[0], m.PassengersStaying, GetLocalWeekday());
    if (ReadPreflight(f.Destination) == 1) {
        BoundedCat(line, size, "PF-");
        CopyBookedValues();
        std::snprintf(mark, sizeof mark, "Fuel=%d-", Plan.PlannedFuel);
        BoundedCat(line, size, mark);
        FlightPlanState& fp = FlightPlan;
        if (fp.Path[0]) {
            // The plan file is loaded only while ChangedCount is -1. Otherwise the plan in hand
            // stays and the refusal is logged.
            if (fp.ChangedCount != -1) {
                LogMessage("After loading a PLN from the simulation, PLN files can no longer be loaded. (1)");
            } else {
                // The path is copied out because it lives inside the FlightPlan state that is
                // being loaded; the loader then reads a string that does not alias it.
                char path[sizeof fp.Path];
                scpy(path, sizeof path, fp.Path);
                LoadFlightPlan(path, 0);
            }
        }
    } else {
        BoundedCat(line, size, "NPF-");
    }
    if (LoadManifest(f.Destination, 0) >= 0) {
        BoundedCat(line, size, "M-");
        int weight = 0, pax = 0;
        // Every line adds to the weight, but only LINE_PEOPLE lines add to the passengers. A
        // people line of 120 units weighing 24000 and another line weighing 3000 give a payload of
        // 27000 and 120 passengers. The second bound keeps the index inside the table.
        for (int i = 0; i < Manifest.LineCount[0] && i < ManifestLineMax; ++i) {
            weight += Manifest.Lines[0][i].Weight;
            if (Manifest.LineKind[i] == LINE_PEOPLE) pax += Manifest.Lines[0][i].Units;
        }
        OpenFlight.Payload = f.Payload = weight;
        OpenFlight.PAX = pax;
    } else {
        BoundedCat(line, size, "NM-");
        // A manifest is written only when building it gives a positive result; a failure is logged
        // and the preparation carries on.
        if (BuildManifest() > 0) WriteManifest(f.Destination, 0);
        else LogMessage("Manifest not created nor written - 2");
    }
    std::snprintf(mark, sizeof mark, "PAX=%d-P=%d-", OpenFlight.PAX, OpenFlight.Payload);
    BoundedCat(line, size, mark);
    StoreRF(0);
    // ResumeFlightAction tests this flag, so pressing PROCEED again does not repeat the
    // preparation.
    m.NextLegPrepared = 1;
    const int age = MetarAge("metar", f.Departure);  // sets the limit
    // Departure weather is fetched only when older than the limit, while the destination's is
    // fetched regardless and the alternate's whenever one is named.
    if (age > Weather.AgeLimit) FetchMetar(712, f.Departure);
    FetchMetar(713, f.Destination);
    if (f.Alternate[0]) FetchMetar(714, f.Alternate);
    // The release comes last, after the payload, manifest and weather steps, and is written before
    // it is copied to the kneeboard.
    WriteRelease(Airline.Name, 1, "32", CurrentFlight.Sequence, 0);
    CopyReleaseToKneeboard(static_cast<const char*>(Airline.Name), 0, "32 (2)");
}

} // namespace

void DrawResumeFlight() {
    HeaderLine(1, 1, "Resume Flight", 32);
    char text[64];
    const char* destination = CurrentFlight.Destination;
    if (Resume.OtherVersion) {
        std::snprintf(text, sizeof text, "Flight %d to %s", OpenFlight.Logno, destination);
        Centre(4, text);
        if (Resume.OtherVersionMajor || Resume.OtherVersionMinor)
            std::snprintf(text, sizeof text, "Booked in Administrator %d.%d", Resume.OtherVersionMajor,
                          Resume.OtherVersionMinor);
        else scpy(text, sizeof text, "Booked in an Administrator");
        Centre(5, text);
        std::snprintf(text, sizeof text, "Not compatible with this %d.%d VEXU", 1, 8);
        Centre(7, text);
        // No line key gets an action here, so a flight booked in another version cannot be taken
        // further from this page.
        SetLskActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    } else {
        ContractLine();
        if (Monitor.ContinuingLeg)
            std::snprintf(text, sizeof text, "Resuming Flt %d to %s", OpenFlight.Logno, OpenFlight.NextLegs[0]);
        else std::snprintf(text, sizeof text, "Starting Flt %d to %s", OpenFlight.Logno, destination);
        Centre(5, text);
        const char* suffix = Monitor.ZuluTimes ? "Z" : "L";
        const FlightInputs& f = CurrentFlight;
        // Covers a known departure without an arrival. ScheduleLine uses the same row later, once
        // it has both times.
        if (f.DepartureTime >= 0 && f.ArrivalTime < 0) {
            std::snprintf(text, sizeof text, "Scheduled %02d:%02d%s", f.DepartureTime / 100, f.DepartureTime % 100, suffix);
            Centre(6, text);
        }
        // Must stay ahead of the rows below: it refreshes the flight's airports and payload before
        // the schedule is looked up.
        FlightData();
        ScheduleLine(suffix);
        if (OpenFlight.PAX > 0) {
            // Any value other than 0, 1 or 2 reads as no cabin service.
            const int s = OpenFlight.Service;
            const char* service = s == 0 ? "CABIN SERVICE OPTIONAL" : s == 1 ? "SNACK SERVICE REQD"
                                : s == 2 ? "MEAL SERVICE REQD" : "NO CABIN SERVICE";
            Centre(7, service, ColourGreen, 1);
        }
        GroundServiceLines();
        AddLskText(12, 0, "PROCEED>", ColourGreen);
        // Type 3 flights lose both the manifest label and its key action, so the two must change
        // together.
        const bool manifest = OpenFlight.Type != 3;
        if (manifest) AddLskText(6, 0, "<MANIFEST", ColourGreen);
        // Positions follow the line keys and the values are the codes ResumeFlightAction receives:
        // the twelfth key, PROCEED, sends 1, the sixth sends 2 and the first sends 8.
        SetLskActions(8, 0, 0, 0, 0, manifest ? 2 : 0, 0, 0, 0, 0, 0, 1);
    }
    SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 0;
}

void ResumeFlightAction(int code) {
    char line[256];
    // Built before any page change, so the log names the page the key was pressed on.
    std::snprintf(line, sizeof line, "ACARS %d: F%d-", Pages.PageId, code);
    MonitorState& m = Monitor;
    // Stands before the switch, so it applies whichever key was pressed.
    if (DeparturePages.LoaderRestart == 1 && OpenFlight.Type != 3) Loader(0, 1, 0, 100);
    switch (code) {
    case 1:
        // A ferry flight goes straight to page 22 with its release, skipping the next-leg
        // preparation and the choice between pages 57 and 13.
        if (m.FerryFlight) {
            BoundedCat(line, sizeof line, "F-");
            Go(22);
            WriteRelease(Airline.Name, 1, "Ferry 22 (2)", CurrentFlight.Sequence, 0);
            CopyReleaseToKneeboard(static_cast<const char*>(Airline.Name), 0, "Ferry 22 (2)");
            DeviceShell.PreviousPage = 32;
        } else {
            BoundedCat(line, sizeof line, "NF-");
            if (m.ContinuingLeg) {
                BoundedCat(line, sizeof line, "L-");
                if (!m.NextLegPrepared) PrepareNextLeg(line, sizeof line);
            }
            BoundedCat(line, sizeof line, "PNL-");
            const bool seats = Plane.PlanePaxSeats > 0;
            // Page 57 needs all three: PlaneNoLoad set, a type other than 1 and at least one
            // passenger seat. Otherwise the flight goes to page 13.
            if (Plane.PlaneNoLoad && OpenFlight.Type != 1 && seats) {
                BoundedCat(line, sizeof line, "57-");
                // The count is seeded from the flight before GetMaxPax is called and the page
                // opens.
                Plan.PaxCount = OpenFlight.PAX;
                GetMaxPax();
                DeviceShell.PreviousPage = 32;
                Go(57);
            } else {
                BoundedCat(line, sizeof line, "13-");
                DeviceShell.PreviousPage = 32;
                Go(13);
            }
        }
        if (!Plane.PlaneModel[0]) SA(0);
        {
            char ete[32];
            std::snprintf(ete, sizeof ete, "Block Time=%d", OpenFlight.ETE);
            BoundedCat(line, sizeof line, ete);
        }
        // A first leg without page 57 logs, for example, "ACARS 32: F1-NF-PNL-13-Block Time=95".
        LogMessage(line);
        RenderPage();
        return;
    case 2: {
        DeviceShell.PreviousPage = 32;
        DeparturePages.ManifestUpdated = 0;
        SetPage(41);   // its first sub-page
        Pages.SubPageIndex = 0;
        RenderPage();
        return;
    }
    case 8:
        Pages.VoiceMute = !Pages.VoiceMute;
        break;
    default: break;
    }
    RenderPage();
}
