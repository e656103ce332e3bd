// The dispatch page's commit: the open flight record into the logbook, then
// the manifests, preflight files and releases of every leg, each through the
// engine's own writer.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/admin/dispatch.h"
#include "engine/admin/dispatchplan.h"
#include "engine/admin/pagefields.h"
#include "engine/admin/shell.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/groundops/dispatch.h"
#include "engine/persistence/logbook.h"
#include "engine/persistence/logentries.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/parking.h"
#include "engine/state/profile.h"
#include "engine/state/requestedflight.h"
#include "engine/state/routeweather.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/flightplan.h"
#include "engine/world/parking.h"
#include "engine/world/schedule.h"
#include "platform/win/clock.h"
#include "platform/win/dialogs.h"
#include "platform/win/window.h"

namespace {

enum : int {
    IdCommit = 1,
    IdReject = 2,
    IdAlternate = 1015,
    IdAlternateName = 1319,
    IdParkingCode = 1013,
};

// The search inputs the commit gives back, and the Planning controls it takes.
constexpr int SearchInputs[] = {1018, 1008, 1009, 1019, 1010, 1323, 1067, 1068, 1069, 1088, 1354, 1349};
// The parking code field (1013) is in neither list, because its state depends on the profile and
// the airline; GiveBackSearchInputs sets it separately.
constexpr int PlanningControls[] = {1000, 1089, 1327, 1012, 1392, 1335, 1336, 1337, 1318, 1326, 1338, 1011,
                                    1017, 1087, 1014, 1016, 1329, 1015, 1319, 1332};


void Say(const char* text) { win::MessageBox(AdminShell.MainWindow, text, "Flights", win::MB_OK); }

void Upper(char* s) {
    // toupper is undefined for negative values, which a plain char above 127 can have; hence the
    // cast.
    for (; *s; ++s) *s = static_cast<char>(std::toupper(static_cast<unsigned char>(*s)));
}

// The total is rebuilt from its parts, with the aircraft's own minimum on top: 300 taxi, 8000
// trip, 1500 alternate, 1200 reserve, 500 hold, 0 adjusted and 200 minimum give 11700.
int FuelSum(const FlightInputs& f) {
    return f.TaxiFuel + f.TripFuel + f.AltFuel + f.ReserveFuel + f.HoldFuel + f.AdjustedFuel + Aircraft.MinimumFuel;
}

// A schedule time (hhmm) as a UTC stamp on the day: local times get the
// bias added, the day rolling either way; the local twin is kept.
struct Stamp {
    // One Minute serves both UTC and local time, because the bias is in whole hours.
    int Year, Day, Hour, Minute;
    int LocalYear, LocalDay, LocalHour;
};
// The date passed in belongs to the clock the time was given in. With local schedule times and a
// bias of 5, 20:00 on day 100 becomes 01:00 UTC on day 101, while the local fields stay at day
// 100, hour 20.
Stamp FromSchedule(int year, int day, int hour, int minute, int bias, bool scheduled) {
    Stamp s{year, day, hour, minute, year, day, hour};
    if (!scheduled) {
        // The computer's clock is UTC already.
        LocalFromUtc(&s.LocalYear, &s.LocalDay, &s.LocalHour, bias);
    } else if (!Options.UseZuluTime) {
        UtcFromLocal(&s.Year, &s.Day, &s.Hour, bias);
    } else {
        s.LocalHour = WrapHour(hour - bias);
    }
    return s;
}

// The computer's UTC date and time and its time-zone bias in whole hours
// (UTC = local + bias): the Administrator plans by the pilot's clock, not
// the simulator's.
void ComputerClock(int* year, int* day, int* hour, int* minute, int* bias) {
    win::SystemTime t{};
    win::GetSystemTime(&t);
    *year = t.wYear;
    *day = DateToDayOfYear(t.wYear, t.wMonth, t.wDay);
    *hour = t.wHour;
    *minute = t.wMinute;
    *bias = -win::LocalOffsetMinutes() / 60;
}

// The leg's parking name for its release (after loading the destination's
// spots), empty without a spot: the release names no stand of another leg.
void ParkingForRelease() {
    // Cleared before the lookup, so a leg without a spot cannot inherit the name of the leg before
    // it.
    LegPlans.ParkingName[0] = '\0';
    // Must come before GetSpotIndex, which looks the gate up among the spots loaded for this
    // destination.
    LoadG5(CurrentFlight.Destination);
    const int spot = Preflight.GateNumber < 0 ? -1 : GetSpotIndex(Preflight.GateNumber, Preflight.GateArea);
    if (spot >= 0) {
        char name[32];
        ParkingName(spot, name, 0);
        Upper(name);
        scpy(LegPlans.ParkingName, sizeof LegPlans.ParkingName, name);
    }
    // Copied in both cases, so the monitor's gate text is emptied too when there is no spot.
    scpy(Monitor.GateText, sizeof Monitor.GateText, LegPlans.ParkingName);
}

void GiveBackSearchInputs(win::HWND page) {
    for (int id : PlanningControls) Enable(page, id, false);
    for (int id : SearchInputs) Enable(page, id, true);
    // Needs both the profile's gate requirement and an airline that assigns gates.
    Enable(page, IdParkingCode, Profile.RequireGate >= 1 && Airline.AssignGates);
    // Commit and Reject go off with the planning controls, so the flight just written cannot be
    // committed again from the page.
    Enable(page, IdCommit, false);
    Enable(page, IdReject, false);
}

} // namespace

// Returns 1 when committed, 0 when a check or the pilot stopped it, and -1 when the logbook could
// not be written. The order matters: the logbook is written after the pilot's yes, and the
// manifests, preflight files and releases only after the logbook, so a failed logbook leaves no
// files for a flight it does not hold.
int CommitFlight(win::HWND page) {
    FlightInputs& f = CurrentFlight;
    const bool fresh = Dispatch.RedispatchRecord < 0;
    // Held within 1 to LegPlanMax, so a page without a leg count still commits one leg.
    const int legs = Dispatch.LegCount < 1 ? 1 : Dispatch.LegCount > LegPlanMax ? LegPlanMax : Dispatch.LegCount;
    char text[512];
    // 1. Every leg planned.
    if (legs >= 2) {
        // Planned has its own fixed length, so the loop is bounded by that as well as by the leg
        // count. A flight of one leg needs no mark.
        for (int i = 0; i < legs && i < DispatchPlannedFlags; ++i) {
            if (Dispatch.Planned[i]) continue;
            std::snprintf(text, sizeof text,
                          "This flight contains %d legs and you haven't planned all of them.  Use the >> button to "
                          "advance to subsequent legs, review and modify each as necessary.",
                          legs);
            Say(text);
            return 0;
        }
    }
    // 2.-3. The fields, and the alternate as named.
    if (CheckPlanningFields(page) == 1) return 0;
    if (!ConfirmAlternateField(page)) return 0;
    // 4.
    const int leg = Dispatch.CurrentLeg < 0 || Dispatch.CurrentLeg >= LegPlanMax ? 0 : Dispatch.CurrentLeg;
    // Kept because the manifest's weight may replace the payload before the pilot is asked; a No
    // puts this value back.
    const int payloadBefore = f.Payload;
    const int manifestWeight = CMW(leg);
    if (manifestWeight > 0) f.Payload = manifestWeight;
    if (fresh) f.Sequence = NFS(f.FlightNumber, f.Destination);
    // Saves the leg on screen with its latest edits. It has to happen before LoadLegPlan(0) below
    // brings leg 0 into the current flight.
    StoreLegPlan(leg);
    // 5. Notices that do not stop.
    if (Aircraft.FuelCapacity > 0 && f.Fuel > Aircraft.FuelCapacity) {
        std::snprintf(text, sizeof text, "Fuel for this flight is over aircraft capacity of %dLB", Aircraft.FuelCapacity);
        Say(text);
    }
    // Half the taxi fuel and all the alternate fuel are taken off first: 2000 above limits with
    // 600 taxi and 1500 alternate leaves 200 and shows the note, while 1700 leaves -100 and does
    // not.
    if (f.FuelAboveLimits - f.TaxiFuel / 2 - f.AltFuel > 0) Say("Note: Consider enroute refueling stop(s) for this flight.");
    // 6.
    if (VaNumberChosen >= 1) OpenFlight.AssignedNo = VaNumberChosen;
    // 7. The pilot's word.
    if (fresh) f.Sequence = NFS(f.FlightNumber, f.Destination);
    // The same type goes into the question and into the record's ACType.
    const char* type = AcConfig.Type[0] ? AcConfig.Type : Aircraft.Type;
    // A sequence of 0 is left out of the question, so it reads "flight 12" and not "flight 12-0".
    if (f.Sequence != 0)
        std::snprintf(text, sizeof text, fresh ? "Really want to commit to flight %d-%d %s to %s in %s?" : "Ready to update flight %d-%d %s to %s in %s?",
                      f.FlightNumber, f.Sequence, f.Departure, f.Destination, type);
    else
        std::snprintf(text, sizeof text, fresh ? "Really want to commit to flight %d %s to %s in %s?" : "Ready to update flight %d %s to %s in %s?",
                      f.FlightNumber, f.Departure, f.Destination, type);
    LogMessage(text);
    if (win::MessageBox(AdminShell.MainWindow, text, "Commit Flight", win::MB_YESNO) != win::IDYES) {
        f.Payload = payloadBefore;
        LogMessage("IOK(-99)");
        return 0;
    }
    // 8.
    int year = 0, day = 0, hour = 0, minute = 0, bias = 0;
    // Read after the pilot's answer, so time spent on the question does not age an unscheduled
    // departure.
    ComputerClock(&year, &day, &hour, &minute, &bias);
    std::snprintf(text, sizeof text, "Planning to write Leg 1 / %d.", legs);
    LogMessage(text);
    Dispatch.CurrentLeg = 0;
    LoadLegPlan(0);
    // 9. Dates.
    OpenFlightValues& o = OpenFlight;
    // Null for a new flight and for an index past the logbook's end; in the second case the
    // computer's date stands in for the record's.
    const FlightRecord* record =
        !fresh && Dispatch.RedispatchRecord < Logbook.Count ? &Logbook.Records[Dispatch.RedispatchRecord] : nullptr;
    int outYear = year, outDay = day;
    if (fresh) {
        outYear = Dispatch.Year;
        // Turns the page's date into a day of the year: 1 March is day 60 in 2025 and day 61 in
        // 2024.
        outDay = DaysInYearTo(Dispatch.Year, Dispatch.Month, Dispatch.Day);
        f.ServiceCode = LegPlans.Legs[0].ServiceCode;
    } else if (record) {
        // The stored year can be negative; its size is the year.
        outYear = record->OutYear < 0 ? -record->OutYear : record->OutYear;
        outDay = record->OutDay;
    }
    if (FlightPlan.Path[0] && !FlightPlan.Loaded) LoadFlightPlan(FlightPlan.Path, 0);
    // 10. Departure.
    const bool depScheduled = f.DepartureTime >= 0;
    // Schedule times are hhmm numbers, so 1435 splits into 14 and 35. A negative one means no
    // schedule, and the clock's hour and minute are used.
    const Stamp out = FromSchedule(outYear, outDay, depScheduled ? f.DepartureTime / 100 : hour,
                                   depScheduled ? f.DepartureTime % 100 : minute, bias, depScheduled);
    // 11. Arrival.
    Stamp in;
    if (f.ArrivalTime >= 0) {
        in = FromSchedule(outYear, outDay, f.ArrivalTime / 100, f.ArrivalTime % 100, bias, true);
    } else {
        in = out;
        // Block time is rounded to the nearest whole hour: 95 minutes count as 120, 80 as 60.
        AddMinutes(&in.Year, &in.Day, &in.Hour, &in.Minute, (f.BlockTime + 30) / 60 * 60);
        // The copied local fields still hold the departure's time, so they restart from the new
        // UTC arrival before the bias is applied.
        in.LocalYear = in.Year, in.LocalDay = in.Day, in.LocalHour = in.Hour;
        LocalFromUtc(&in.LocalYear, &in.LocalDay, &in.LocalHour, bias);
    }
    // A scheduled arrival is first placed on the departure's date. With a bias of 5, 20:00 to
    // 01:30 local on day 100 gives 01:00 UTC on day 101 and 06:30 UTC on day 100; the arrival lies
    // earlier, so it moves to day 101.
    if (DateBefore(in.Year, in.Day, out.Year, out.Day) ||
        (in.Year == out.Year && in.Day == out.Day && in.Hour * 60 + in.Minute < out.Hour * 60 + out.Minute)) {
        // The arrival's own day moves on, UTC and local alike: a local
        // arrival past midnight may already lie on the departure's UTC day.
        RollDays(&in.Year, &in.Day, 1);
        RollDays(&in.LocalYear, &in.LocalDay, 1);
    }
    // 12.
    f.Fuel = FuelSum(f);
    Preflight.WindCount = RouteWeather.Count;
    // A re-dispatch keeps the sequence number it was logged under, where a new flight keeps the
    // one from NFS.
    if (record) f.Sequence = record->Seq;
    // 13. The open record, and the logbook written. A logbook that cannot
    // be written leaves memory as the file is and commits nothing.
    o.Logno = f.FlightNumber;
    o.Seq = f.Sequence;
    scpy(o.ACType, sizeof o.ACType, type);
    // The record takes its aircraft when the device starts the flight; until
    // then the page may offer it for re-dispatch.
    o.ACID[0] = '\0';
    o.Type = FlightSpec.FlightType;
    o.Payload = f.Payload;
    o.PAX = f.Passengers;
    o.Special = f.Special;
    o.ETE = f.BlockTime;
    o.OutYear = out.Year, o.OutDay = out.Day, o.OutHour = out.Hour, o.LogOutMin = out.Minute;
    o.OutYearLocal = out.LocalYear, o.OutDayLocal = out.LocalDay, o.OutHourLocal = out.LocalHour, o.OutMinLocal = out.Minute;
    o.InYear = in.Year, o.InDay = in.Day, o.InHour = in.Hour, o.Min = in.Minute;
    o.InYearLocal = in.LocalYear, o.InDayLocal = in.LocalDay, o.InHourLocal = in.LocalHour, o.InMinLocal = in.Minute;
    o.Arrival = f.ArrivalTime;
    o.Service = f.ServiceCode;
    o.FuelDensity = AcConfig.FuelType;
    o.GateNumber = Preflight.GateNumber;
    o.GateName = Preflight.GateArea;
    // Carries the route weather count, not a weight; -1 stands for none.
    o.TakeoffWeight = RouteWeather.Count > 0 ? RouteWeather.Count : -1;
    o.TakeoffFuel = f.Fuel;
    // The schedule's hhmm departure, negative when there is none, and not the moment of the
    // commit.
    o.CommitTime = f.DepartureTime;
    for (int i = 0; i < NextLegCount; ++i) scpy(o.NextLegs[i], sizeof o.NextLegs[i], f.RouteIcaos[i]);
    Options.OpenFlightZuluTimes = Options.UseZuluTime;
    const int countBefore = Logbook.Count;
    // Looked up before CopyToRecord changes the logbook, so the old record can still be saved for
    // undoing a failed write.
    const int slot = LOFS(o.Logno, f.Destination, o.Seq);
    const bool overwrite = slot >= 0;
    FlightRecord kept{};
    if (overwrite) kept = Logbook.Records[slot];
    const int written = CopyToRecord(0);
    if (written < 0 || WriteLogBin(0) != 0) {
        // Below 0 no record was placed and there is nothing to undo. Otherwise an overwritten slot
        // gets its old record back, and an added one is dropped by the count: from 41 back to 40.
        if (written >= 0) {
            if (overwrite) Logbook.Records[slot] = kept;
            else Logbook.Count = countBefore;
        }
        std::snprintf(text, sizeof text,
                      "Flight %d could not be committed: the logbook could not be written. Nothing was changed.",
                      f.FlightNumber);
        LogMessage(text);
        Say(text);
        return -1;
    }
    // The releases name the aircraft's registration.
    scpy(o.ACID, sizeof o.ACID, Aircraft.Registration[0] ? Aircraft.Registration : "(TBA)");
    // 14. The planned values.
    Plan.PlannedFuel = f.Fuel;
    Plan.PlannedPayload = f.Payload;
    Plan.PaxCount = f.Passengers;
    // 15. Leg 0's manifest.
    if (fresh && !ManifestMatchesPlan(0)) {
        LoadItems();
        int bags = 0;
        for (int i = 0; i < f.Passengers; ++i) bags += 10 + Random(50);
        f.Baggage = bags;
        Plan.BaggageWeight = bags;
        BMa(0);
    }
    WriteManifest(f.Destination, 0);
    // 16.-17. Parking, preflight file and the final release of leg 0.
    ParkingForRelease();
    std::snprintf(text, sizeof text, "IOK() RF=%d, HF=%d, AF=%d, TF=%d, TF=%d, PMF=%d, AF=%d", f.ReserveFuel, f.HoldFuel,
                  f.AltFuel, f.TaxiFuel, f.TripFuel, Aircraft.MinimumFuel, f.AdjustedFuel);
    LogMessage(text);
    char airline[64];
    scpy(airline, sizeof airline, Profile.CurrentAirline);
    WritePreflight(f.Destination);
    WriteRelease(airline, RELEASE_ORDINARY, "Commit", 0, 0);
    // 18. The further legs.
    for (int n = 1; n < legs; ++n) {
        std::snprintf(text, sizeof text, "Planning to write Leg %d / %d.", n + 1, legs);
        LogMessage(text);
        Dispatch.CurrentLeg = n;
        // From here the current flight is leg n, and the calls below read their values from it.
        LoadLegPlan(n);
        // The expanded schedule entry's code fills in only where the leg's plan has none.
        if (fresh && !f.ServiceCode && Dispatch.LegScheduleCode[n]) f.ServiceCode = Dispatch.LegScheduleCode[n];
        // Read again for each leg, since the leg number is part of the request.
        if (FlightPlan.Path[0]) LoadFlightPlan(FlightPlan.Path, n);
        if (!fresh) {
            if (record) f.Sequence = record->Seq;
            ParkingForRelease();
            WriteRelease(airline, RELEASE_ORDINARY, "Commit", n, 0);
        } else {
            char departure[8];
            scpy(departure, sizeof departure, Dispatch.Departure);
            // The page's departure is swapped for this leg's while NFS and NewDes run, then put
            // back, so the page still shows where the whole flight starts.
            scpy(Dispatch.Departure, sizeof Dispatch.Departure, f.Departure);
            f.Sequence = NFS(f.FlightNumber, f.Destination);
            NewDes(33, f.Payload, f.BlockTime, f.CruiseAltitude, f.Departure, f.Destination);
            // Summed after NewDes, so the total matches the parts as they stand once the leg is
            // planned.
            f.Fuel = FuelSum(f);
            scpy(Dispatch.Departure, sizeof Dispatch.Departure, departure);
            if (!ManifestMatchesPlan(n)) BMa(n);
            WriteManifest(f.Destination, n);
            ParkingForRelease();
            WriteRelease(airline, RELEASE_ORDINARY, "Commit", n, 0);
        }
        // Shared by both branches: a re-dispatched further leg gets a new release and preflight
        // file, but its manifest is not written again.
        WritePreflight(f.Destination);
    }
    // 19. Back to the search.
    Options.OpenFlightZuluTimes = Options.UseZuluTime;
    GiveBackSearchInputs(page);
    ReleaseView.CommittedFlight = f.FlightNumber;
    // A declined commit logs the same text, so this line alone does not show that a flight was
    // written.
    LogMessage("IOK(-99)");
    return 1;
}
