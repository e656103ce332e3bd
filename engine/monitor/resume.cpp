// The start of a flight booked earlier, or the resume of one left open in
// the logbook: its preflight data (or the flight generated again), a
// manifest and a release on the kneeboard, then the Resume Flight page.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/device/pages.h"
#include "engine/groundops/dispatch.h"
#include "engine/groundops/planning.h"
#include "engine/monitor/career.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/departure.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"
#include "engine/world/schedule.h"
#include "engine/world/vprofile.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "engine/state/geodesy.h"
#include "platform/win/saturate.h"
#include "engine/world/flightplan.h"
#include "engine/state/airports.h"
#include "engine/state/planning.h"

using namespace mon;

namespace {
constexpr int ResumePage = 32;
constexpr int CurrentLeg = 0;   // the manifest and leg slot of the flight in hand

// The booked values of the preflight file become the flight's.
void TakePreflightValues() {
    // The open record, the monitor and the flight inputs hold copies of the same figures, so fuel,
    // block time and payload are set together to keep them in step.
    FlightInputs& f = CurrentFlight;
    OpenFlightValues& o = OpenFlight;
    f.Fuel = Monitor.PlannedFuel = Plan.PlannedFuel;
    o.ETE = Monitor.PlannedBlockMinutes = f.BlockTime;
    o.PAX = Plan.PaxCount;
    o.Payload = f.Payload = Plan.PlannedPayload;
    o.CommitTime = f.DepartureTime;
    o.Arrival = f.ArrivalTime;
    f.TaxiFuel = Preflight.TaxiFuel;
    f.TripFuel = Preflight.TripFuel;
    f.AltFuel = Preflight.AltFuel;
    f.ReserveFuel = Preflight.ReserveFuel;
    f.HoldFuel = Preflight.HoldFuel;
    o.GateNumber = Preflight.GateNumber;
    // A negative gate number means no gate, and the area is then -1 as well, so an old area is not
    // shown with it.
    o.GateName = Preflight.GateNumber >= 0 ? Preflight.GateArea : -1;
}
}

// Loads the record into the current flight, finds or generates its preflight data, then the plan
// and the manifest, and opens the page last. A bad index is logged and returns before anything has
// changed.
void ResumeFlight(int index) {
    MonitorState& m = Monitor;
    FlightInputs& f = CurrentFlight;
    // The index is held against both the size of the array and the number of records in use,
    // because the slots beyond the count are not flights.
    if (index < 0 || index >= LogbookMax || index >= Logbook.Count) {
        LogF("ResumeFlight: no record %d", index);
        return;
    }
    const FlightRecord& r = Logbook.Records[index];
    // The number is saved before RF(0) loads the record and put back after GF has generated the
    // flight.
    const int seq = f.Sequence;
    // The flight is the record's: the index is a logbook index, no row of
    // the candidate table, which is empty after a start or holds other
    // flights. The record goes through the open flight's working slot.
    Logbook.Working[0] = r;
    RF(0);
    f.DepartureIndex = FindIcao(f.Departure);
    f.DestinationIndex = FindIcao(f.Destination);
    // The indexes are looked up again from the names in the record. An empty alternate gets -1
    // without a search.
    f.AlternateIndex = f.Alternate[0] ? FindIcao(f.Alternate) : -1;
    if (f.DepartureIndex >= 0 && f.DestinationIndex >= 0) {
        f.Distance = GetDistance(AirportTable.Lat[f.DepartureIndex], AirportTable.Lon[f.DepartureIndex],
                                 AirportTable.Lat[f.DestinationIndex], AirportTable.Lon[f.DestinationIndex], GetMagVar());
        // The course is shared state that goes with the latest distance calculation, so it is read
        // right after GetDistance, before another call can replace it.
        f.Course = SaturateInt(Geo.LastMagneticCourse);
    }
    // Both numbers must match: a record marked 1.7 or 2.8 counts as another version, and 1.8 does
    // not.
    Resume.OtherVersion = !(r.Version[0] == 1 && r.Version[1] == 8);
    Resume.OtherVersionMajor = r.Version[0];
    Resume.OtherVersionMinor = r.Version[1];
    // The aircraft's ID is read only if none is held yet. The flag set here also allows a missing
    // manifest to be built further down.
    if (!m.AtcId[0]) {
        char text[256] = "";
        GetAVar("(A:ATC ID, string)", nullptr, nullptr, text);
        scpy(m.AtcId, sizeof m.AtcId, text);
        LogF("Open Flight Assigned to %s A/C %s", Pilots.CurrentName, m.AtcId);
        Resume.OpenFlightAssigned = 1;
    }
    m.FerryFlight = 0;
    // Starting from 0 lets the later tests of the line count tell whether a manifest was really
    // loaded or built.
    Manifest.LineCount[CurrentLeg] = 0;
    // No block time means the record brought no usable planning. The preflight file is tried
    // first, and the flight is generated again only if that fails.
    if (f.BlockTime < 1) {
        if (ReadPreflight(f.Destination) == 1) {
            LogF("Preflight data found for Flight with Block Time of %d", f.BlockTime);
        } else {
            LogMessage("Preflight data not found for Resume, generating new flight data.");
            CopyStateToLeg(CurrentLeg);
            CopyLegToState(CurrentLeg);
            GF(f.Destination, OpenFlight.PAX, GetLocalWeekday());
            f.Sequence = seq;
            // TakePreflightValues copies Plan.PaxCount back into the open flight, so it is set
            // here; otherwise an older count would overwrite the generated one.
            Plan.PaxCount = OpenFlight.PAX;
            // A negative result means no manifest could be loaded, and only then is one built and
            // written, together with its release.
            if (LoadManifest(f.Destination, CurrentLeg) < 0) {
                // If no airport is selected, the departure airport is put in place before the
                // manifest is built.
                if (!SelectedAirport.Name[0]) CopyAirport(f.Departure);
                const int built = BuildManifest();   // the leg in hand is slot 0
                if (built <= 0 || Manifest.LineCount[CurrentLeg] <= 0) {
                    LogMessage("Manifest not created nor written - 9");
                } else {
                    WriteManifest(f.Destination, CurrentLeg);
                    WriteRelease(Airline.Name, 1, "R-G", CurrentLeg, 0);
                }
            }
        }
    }
    // Without a block time there are no planned figures to take over, so the record's own values
    // stand.
    if (f.BlockTime != 0) TakePreflightValues();
    FlightPlanState& fp = FlightPlan;
    if (fp.Path[0]) {
        // Only a count of -1 lets a plan file be loaded. Any other value refuses it, so the file
        // cannot replace the plan taken from the simulator.
        if (fp.ChangedCount != -1) {
            LogMessage("After loading a PLN from the simulation, PLN files can no longer be loaded. (3)");
        } else {
            // The loader gets a copy of the path, so it is not reading from the plan state it
            // fills.
            char path[sizeof fp.Path];
            scpy(path, sizeof path, fp.Path);
            LoadFlightPlan(path, CurrentLeg);
        }
    }
    // Bit 8 marks a ferry flight: 8 and 9 both match, and the value becomes 9. Such a flight drops
    // its next legs and loads no manifest here.
    if (OpenFlight.Special & 8) {
        m.FerryFlight = 1;
        OpenFlight.Special = 9;
        std::memset(OpenFlight.NextLegs, 0, sizeof OpenFlight.NextLegs);
    } else {
        LoadManifest(f.Destination, CurrentLeg);
        // A manifest is built at this point only if the aircraft was assigned in this run and
        // loading left no lines.
        if (Resume.OpenFlightAssigned && Manifest.LineCount[CurrentLeg] <= 0) {
            if (BuildManifest() > 0) WriteManifest(f.Destination, CurrentLeg);
            else LogMessage("Manifest not created nor written - 10");
        }
    }
    Resume.ReleaseWritten = 1;
    CopyReleaseToKneeboard(static_cast<const char*>(Airline.Name), 0, "Resume");
    int year = 0, day = 0, hour = 0, minute = 0;
    GetZuluTime(&year, &day, &hour, &minute);
    char now[16];
    std::snprintf(now, sizeof now, "%02d:%02dZ", hour, minute);
    LogF("Flight %d-%d being started/resumed at %s. R=%d", OpenFlight.Logno, f.Sequence, now, index);
    char schedule[96];
    // A negative time means unscheduled. Otherwise the time is padded to four places with blanks,
    // so 730 is written with a leading space.
    if (OpenFlight.CommitTime < 0) scpy(schedule, sizeof schedule, "No scheduled departure time.");
    else std::snprintf(schedule, sizeof schedule, "Flight scheduled departure %4d.", OpenFlight.CommitTime);
    char arrival[48];
    if (OpenFlight.Arrival < 0) scpy(arrival, sizeof arrival, " No scheduled arrival time.");
    else std::snprintf(arrival, sizeof arrival, " Flight scheduled arrival %4d.", OpenFlight.Arrival);
    BoundedCat(schedule, sizeof schedule, arrival);
    LogMessage(schedule);
    Resume.RecordIndex = index;
    DeparturePages.ResumedFlight = 1;   // the flight page returns here, not to the offers
    SetPage(ResumePage);
    RenderPage();
    // Below strict mode 2 the stages are left alone. From 2 upwards the flight goes straight to
    // stage 1.
    if (Airline.StrictMode < 2) return;
    Stage = ActualStage = 1;
    if (LogStages()) LogF("Stage: %d A: %d RF()", 1, 1);
}
