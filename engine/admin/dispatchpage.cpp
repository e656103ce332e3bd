// The Flight Dispatch page (dialog 162): the search inputs, the flight
// search with its checks, the result list, Select, Reject and Get
// Assignment. The Planning area and the commit are dispatchplan's.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/admin/airportrebuild.h"
#include "engine/admin/contracts.h"
#include "engine/admin/dispatch.h"
#include "engine/admin/dispatchaircraft.h"
#include "engine/admin/dispatchplan.h"
#include "engine/admin/flightdetails.h"
#include "engine/admin/listview.h"
#include "engine/admin/mainwindow.h"
#include "engine/admin/pagefields.h"
#include "engine/admin/pages.h"
#include "engine/admin/pending.h"
#include "engine/admin/shell.h"
#include "engine/core/log.h"
#include "engine/core/profile.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/groundops/aircraft.h"
#include "engine/groundops/dispatch.h"
#include "engine/groundops/planning.h"
#include "engine/monitor/career.h"
#include "engine/monitor/monitor.h"
#include "engine/persistence/logbook.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/parking.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/requestedflight.h"
#include "engine/state/routeweather.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airline.h"
#include "engine/world/airports.h"
#include "engine/world/alternates.h"
#include "engine/world/flightplan.h"
#include "engine/world/geodesy.h"
#include "engine/world/schedule.h"
#include "engine/world/vprofile.h"
#include "platform/win/clock.h"
#include "platform/win/dialogs.h"
#include "platform/win/propsheet.h"
#include "platform/win/window.h"

DispatchPage Dispatch;

// Zeroes the whole page state, then sets the fields for which 0 would be a real value. Selected,
// RedispatchRecord and PickedFlight use -1 for none, since row 0 and record 0 exist, and the date
// starts at month 1 and day 1 because 0 is no real month or day.
void ResetDispatchPage() {
    std::memset(&Dispatch, 0, sizeof Dispatch);
    Dispatch.Selected = -1;
    Dispatch.RedispatchRecord = -1;
    Dispatch.PickedFlight = -1;
    Dispatch.Month = 1;
    Dispatch.Day = 1;
}

namespace {

// The controls switched off together while a flight is being planned and on again after Reject.
// The two loops over this list are in LockSearchInputs and EnableSearchInputs, and the latter then
// narrows 1013 and 1354 by their own conditions.
constexpr int SearchInputIds[] = {1018, 1008, 1009, 1019, 1010, 1323, 1067, 1068, 1069, 1088, 1013, 1354, 1349};
// The planning controls, switched as one group by EnablePlanning. The list below is a subset that
// holds text, so Reject can blank those without touching the buttons.
constexpr int PlanningIds[] = {1012, 1392, 1335, 1336, 1337, 1318, 1326, 1338, 1011,
                               1017, 1087, 1014, 1016, 1329, 1015, 1319, 1332};
// Planning fields cleared on Reject.
constexpr int PlanningTextIds[] = {1012, 1017, 1015, 1319, 1392, 1014, 1016, 1329, 1011};

constexpr const char* UnlistedType = "<Unlisted Type>";
// FindIcaoSigned's answer for an identifier the airport file lacks.
constexpr int IcaoUnknown = -99999;

void Box(const char* text) { win::MessageBox(AdminShell.MainWindow, text, "Flights", win::MB_OK); }

void BoxF(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats into a fixed buffer and shows the result with Box; a message longer than 1023 characters
// is cut, not overrun.
void BoxF(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Box(text);
}


void ReadField(win::HWND page, int id, char* out, int size) {
    // The buffer is emptied before the read, so a control that gives no text leaves an empty
    // string and not the caller's earlier content.
    out[0] = '\0';
    win::GetDlgItemText(page, id, out, size);
}

// The departure field: at most 5 characters, upper-cased and trimmed.
void ReadDeparture(win::HWND page, char* out, int size) {
    char text[64];
    ReadField(page, 1018, text, sizeof text);
    TrimBlanks(text);
    // The cut comes after the first trim, and the second trim removes a blank the cut may have
    // left at the end: "KJFK New York" becomes "KJFK " and then "KJFK".
    text[5] = '\0';
    TrimBlanks(text);
    MakeUpper(text);
    scpy(out, size, text);
}

void ReadAircraftText(win::HWND page, char* out, int size) { ReadField(page, 1323, out, size); }

// An empty destination is what marks an open search. It decides between the candidate builder and
// a single specified flight in ListFlights, and whether an assignment can be asked for.
bool NoDestination() { return FlightSpec.Destination[0] == '\0'; }

// An assignment chooses the destination itself, so the button is off once a destination is
// specified, and off for a ferry flight (type 3). GetAssignment checks both conditions again.
void EnableGetAssignment(win::HWND page) { Enable(page, 1354, NoDestination() && FlightSpec.FlightType != 3); }

// ---------------------------------------------------------------- progress window

void OpenSearchProgress() { OpenProgress("Searching for Flights", 100); }

// The running position of the progress window. SetProgress is given the total, not the step, so
// the steps are added up here; ListFlights tops it up with 100 - ProgressAt at the end.
int ProgressAt = 0;
void StepProgress(int by) {
    ProgressAt += by;
    SetProgress(ProgressAt);
}

// The position goes back to 0 with the window, or the next search would start where this one
// stopped. A completed ListFlights reaches this twice, once directly and once through its guard
// object.
void CloseSearchProgress() {
    CloseProgress();
    ProgressAt = 0;
}

// ---------------------------------------------------------------- rebuild exchange

// 1 after a successful rebuild, 0 when the pilot cancelled or it failed.
int RebuildExchange(const char* text) {
    // Cancel is the only answer that stops here. Yes and No in the second box both go on to the
    // rebuild and are passed to it as its argument.
    if (win::MessageBox(AdminShell.MainWindow, text, "Flights", win::MB_OKCANCEL) == win::IDCANCEL) return 0;
    const int answer = win::MessageBox(AdminShell.MainWindow, "Click 'Yes' to run MakeRwys.exe before rebuilding.\n",
                                       "Skyhollow Airport Database Check", win::MB_YESNO);
    return LastDitchRecoveryOfFSRoot(answer) == 1 ? 1 : 0;
}
constexpr const char* RebuildText = "Unable to Load Airport Database.\nClick 'OK' to rebuild.";

// ---------------------------------------------------------------- list view

void ListInsertColumns(win::HWND list) {
    // The order is fixed by FillList, which writes by column number: 0 to 8 hold the flight's own
    // values and 9 to 13 hold the up to five further stops. A column added in the middle would
    // shift those numbers, and the count passed below must follow the table.
    static constexpr ListColumn Columns[] = {{"Flight", 40},  {"Departs", 50}, {"To", 210},    {"Distance", 56},
                                             {"HDG", 40},     {"Block", 50},   {"Payload", 65}, {"Fuel", 65},
                                             {"Flags", 100},  {"Leg 2", 45},   {"Leg 3", 45},   {"Leg 4", 45},
                                             {"Leg 5", 45},   {"Leg 6", 45}};
    ListSetColumns(list, Columns, 14);
    win::SendMessage(list, win::LVM_SETEXTENDEDLISTVIEWSTYLE, 0, win::LVS_EX_FULLROWSELECT);
}

// Column 0 is flagged because it brings the row's item into being, while the other columns set
// text on an item that must already be there. FillList therefore writes column 0 of a row before
// the rest.
void ListSetText(win::HWND list, int row, int column, const char* text) {
    ListSetCell(list, row, column, text, column == 0);
}

// Block minutes of a row: a direct route at the aircraft's cruise altitude
// through the profile.
int RowBlockMinutes(int row) {
    // This overwrites the shared FlightPlan with a throwaway direct route for each row. No row's
    // route outlives the list: ListFlights empties the path and the route tables once the rows are
    // filled.
    DirectRoute("TEMP", CurrentFlight.Departure, LegTable.Destination[row], Aircraft.CruiseAltitude);
    // The climb, cruise and descent figures go in after the route is built and before CP runs, so
    // the minutes are those of the selected aircraft.
    FlightPlan.ClimbRate = Aircraft.ClimbRate;
    FlightPlan.ClimbSpeed = Aircraft.ClimbSpeed;
    FlightPlan.CruiseSpeed = Aircraft.CruiseSpeed;
    FlightPlan.DescentSpeed = Aircraft.DescentSpeed;
    int fuelMode = 0;
    return CP(fuelMode);
}

// Chooses what the load factor label shows. A configured average of 1 to 100 is shown as it is
// when the airline has no routes; otherwise the figure comes from the rows or from the pilot's
// record. The arguments are the number of rows with a load factor and the sum of those factors.
void ShowLoadFactor(win::HWND page, int count, int sum) {
    int factor = Airline.LoadAvg;
    // An airline with routes flies the economic mode: its loads are the rows'.
    const bool economic = AirlineHasRoutes == 1;
    // With an average of 0 and no routes the label is left untouched.
    if (factor == 0 && !economic) return;
    if (economic || factor < 0 || factor > 100) {
        // At least two rows are needed for an average, which also keeps a count of 0 out of the
        // division. Three rows summing to 215 give 71, as the fraction is dropped. With fewer rows
        // the pilot's own factor stands in.
        if (count > 1) {
            factor = sum / count;
        } else {
            GetPilotTotals(Logbook.Count - 1);
            factor = Plan.PilotLoadFactor;
        }
    }
    char text[64];
    std::snprintf(text, sizeof text, "Load Factor: %d%%", factor);
    win::SetDlgItemText(page, 1825, text);
}

// Rebuilds the list control from LegTable, one item per table row, so that an item's index is also
// its LegTable row; Select relies on that. It also stores each row's block time and gathers the
// load factors for the label.
void FillList(win::HWND page) {
    const win::HWND list = win::GetDlgItem(page, 1000);
    // The old items go first, because each row is inserted anew below and would otherwise be added
    // to those of the last search.
    win::SendMessage(list, win::LVM_DELETEALLITEMS, 0, 0);
    ListInsertColumns(list);
    int count = 0, sum = 0;
    char text[256];
    // The second bound keeps the loop inside the table's arrays should the count exceed the slots.
    for (int r = 0; r < LegTable.Count && r < LegSlotMax; ++r) {
        std::snprintf(text, sizeof text, "%5d", LegTable.FlightNumber[r]);
        ListSetText(list, r, 0, text);
        // The item goes in padded; its shown text is the plain number.
        std::snprintf(text, sizeof text, "%d", LegTable.FlightNumber[r]);
        win::LVITEM plain{};
        plain.iSubItem = 0;
        plain.pszText = text;
        win::SendMessage(list, win::LVM_SETITEMTEXT, static_cast<win::WPARAM>(r), reinterpret_cast<win::LPARAM>(&plain));
        // Departure times are hours and minutes in one number, so 1435 prints as 14:35. A negative
        // time means the row has no schedule and is shown as a charter.
        const int dep = LegTable.DepartureTime[r];
        if (dep < 0)
            scpy(text, sizeof text, "Charter");
        else
            std::snprintf(text, sizeof text, "%02d:%02d%s", dep / 100, dep % 100, Options.UseZuluTime ? "Z" : "L");
        ListSetText(list, r, 1, text);
        // A destination that is not in the loaded airport table still gets its row, with the
        // identifier and no name.
        const int to = FindIcao(LegTable.Destination[r]);
        std::snprintf(text, sizeof text, "%s %s", LegTable.Destination[r],
                      to >= 0 && to < AirportTable.Count ? AirportTable.Name[to] : "");
        ListSetText(list, r, 2, text);
        DisplayDistance(LegTable.Distance[r], Profile.Distance, 0, text, 16);
        ListSetText(list, r, 3, text);
        std::snprintf(text, sizeof text, "%03d", LegTable.Course[r]);
        ListSetText(list, r, 4, text);
        // The block time is kept in the table as well as shown: LoadSelectedFlight copies it into
        // the current flight when the row is selected.
        LegTable.BlockTime[r] = RowBlockMinutes(r);
        std::snprintf(text, sizeof text, "%d:%02d", LegTable.BlockTime[r] / 60, LegTable.BlockTime[r] % 60);
        ListSetText(list, r, 5, text);
        DisplayWeightPadded(LegTable.Payload[r], Profile.Weight, 0, 0, text, 16);
        ListSetText(list, r, 6, text);
        char fuel[32], excess[32] = "";
        DisplayFuel(LegTable.TotalFuel[r], Profile.Liquid, 0, Plane.PlaneFuelType, fuel, sizeof fuel);
        // Marks a row whose fuel exceeds the limits, with one more than the number of whole tanks
        // in the excess. With a capacity of 20000, an excess of 5000 shows x1 and an excess of
        // 25000 shows x2. A capacity of 0 is skipped since it is the divisor.
        if (LegTable.FuelAboveLimits[r] > 0 && Aircraft.FuelCapacity > 0)
            std::snprintf(excess, sizeof excess, "x%d", LegTable.FuelAboveLimits[r] / Aircraft.FuelCapacity + 1);
        std::snprintf(text, sizeof text, "%s%s", fuel, excess);
        ListSetText(list, r, 7, text);
        // The flags come back in the shared ManifestWeights.FlagsText, so they are put in the cell
        // before the next row's call replaces them.
        GetFlagsText(LegTable.Special[r], LegTable.Passengers[r]);
        ListSetText(list, r, 8, ManifestWeights.FlagsText);
        for (int l = 0; l < 5; ++l) {
            char icao[8];
            scpy(icao, sizeof icao, LegTable.RouteIcaos[r][l]);
            ListSetText(list, r, 9 + l, icao);
        }
        // A row without a load factor is left out of both count and sum, so it does not pull the
        // average down.
        if (LegTable.LoadFactor[r] > 0) {
            ++count;
            sum += LegTable.LoadFactor[r];
        }
    }
    // This count, not the number of items on screen, tells Select whether the list still stands
    // for a valid search.
    Dispatch.FoundCount = LegTable.Count;
    ShowLoadFactor(page, count, sum);
}

// ---------------------------------------------------------------- search steps

void ResetFlightSpecValues() {
    // Marks the numeric details as not specified with -1, since 0 passengers or a departure at
    // 0000 are real values. The destination is not cleared here; ListFlights empties it separately
    // after an assignment.
    FlightSpec.Passengers = FlightSpec.Cargo = FlightSpec.FlightNumber = -1;
    FlightSpec.Departure = FlightSpec.Arrival = -1;
    FlightSpec.ServiceCode = 0;
    FlightSpec.Alternate[0] = '\0';
}

// The aircraft of the combo into the dispatch work values: 1 loaded, 0 not
// (the pilot was told).
int LoadSearchAircraft(win::HWND page, const char* noAircraftText) {
    char text[400];
    ReadAircraftText(page, text, sizeof text);
    // The last choice of the combo is not an aircraft. It opens the dialog about the rejected ones
    // and ends the search.
    if (!std::strcmp(text, UnlistedType)) {
        win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(1826), AdminShell.MainWindow,
                       RejectedAircraftProc);
        return 0;
    }
    if (!text[0]) {
        Box(noAircraftText);
        return 0;
    }
    // The definition and its load map echo every line: they go out together.
    HoldLogOpen();
    const int r = FAS(text);
    // The hold on the log is released before the result is tested, so the failure return cannot
    // leave the log held.
    ReleaseLog();
    if (r < 0) {
        BoxF("Unable to Load Aircraft Configuration: %s, Reason: %d", text, r);
        return 0;
    }
    // The loaded definition is published before the seat count is set, so the passenger seats of
    // the plane are what stays in Aircraft.Seats.
    PublishAircraft();
    Aircraft.Seats = Plane.PlanePaxSeats;
    LogF("Using Aircraft Configuration: %s", text);
    return 1;
}

// Reads the date as typed, without judging it. Text that is no number becomes 0, which
// SearchInputError later refuses both as a day and as a year.
void ReadSearchDate(win::HWND page) {
    char text[64];
    ReadField(page, 1008, text, sizeof text);
    Dispatch.Day = std::atoi(text);
    ReadField(page, 1019, text, sizeof text);
    Dispatch.Year = std::atoi(text);
    ReadField(page, 1009, text, sizeof text);
    // Today's month is the fallback when the box text matches none of the month names.
    Dispatch.Month = Dispatch.TodayMonth;
    for (int m = 0; m < 12; ++m)
        if (!std::strcmp(text, MonthBoxNames[m])) Dispatch.Month = m + 1;
}

// The aircraft's range and the search limit.
void SetSearchRange() {
    // An aircraft with no burn figure is counted as burning 1, as the value is a divisor below.
    const int burn = Aircraft.CruiseBurn > 0 ? Aircraft.CruiseBurn : 1;
    // Fuel divided by burn per minute gives the endurance, and speed turns it into distance,
    // rounded down to whole hundreds. A capacity of 20000, a speed of 450 and a burn of 80 give
    // 9000000 / 4800 = 1875, so 1800. The product is taken in 64 bits because large tanks times
    // speed can pass the int range.
    const long long range =
        static_cast<long long>(Aircraft.FuelCapacity) * Aircraft.CruiseSpeed / (60LL * burn) / 100 * 100;
    Aircraft.AircraftRange = range > 99999 ? 99999 : static_cast<int>(range);
    // Helicopters have a reserve setting of their own. The chosen minutes are kept, since
    // LoadSelectedFlight uses them again for the radius around a destination.
    Dispatch.ReserveMinutes = Aircraft.Helicopter ? Options.ReserveFuelInMinutesHeli : Options.ReserveFuelInMinutes;
    // The distance the reserve would cover at 85 percent of cruise speed, in integer steps from
    // left to right: 45 minutes at 450 give 45 * 85 / 60 = 63, then 63 * 450 / 100 = 283.
    const int reserve = Dispatch.ReserveMinutes * 85 / 60 * Aircraft.CruiseSpeed / 100;
    int limit = Aircraft.AircraftRange - reserve;
    if (NoDestination()) {
        const int byTime = Dispatch.TimeConstraint * Aircraft.CruiseSpeed / 60;
        if (byTime < limit) limit = byTime;
    }
    Dispatch.RangeLimit = limit;
    Dispatch.RequiredRunway = Plane.PlaneMinRunway;
}

// Departure pick for a blank departure: 1 found (its flight number in
// Dispatch.PickedFlight, its departure in Dispatch.Departure), 0 none, -1
// stop (told).
int PickDeparture(win::HWND page, int counts[4]) {
    // Samples the schedule for one flight this aircraft can fly. The counts are for the failure
    // log: 0 airport checks failed, 1 entries inside the time window, 2 wrong aircraft type, 3 too
    // large a size class.
    int from = -1, to = -1;
    // A negative constraint is a time of day and not a duration: -1400 looks for departures from
    // 1400 to 1500. With 0 or more, from stays -1 and every departure time passes.
    if (Dispatch.TimeConstraint < 0) {
        from = -Dispatch.TimeConstraint;
        to = from + 100;
    }
    // Only sampled entries that fail a check count as attempts; entries outside the window or
    // passed over by chance do not. After 255 failures the search gives up, which bounds the
    // number of airport checks.
    int attempts = 0;
    char reasons[ReasonTextMax];
    for (int i = 0; i < Schedule.Count && attempts < 255; ++i) {
        const ScheduleEntry& e = Schedule.Entries[i];
        if (from >= 0 && (e.DepartureTime < from || e.DepartureTime > to)) continue;
        ++counts[1];
        // About 5 entries in 100 are looked at, so repeated searches give different flights. One
        // pass can therefore end without a pick although a matching entry exists.
        if (Random(100) >= 5) continue;
        // An entry that names an aircraft type must match it exactly, and its size class is then
        // not looked at. An entry without a type is judged by size class alone.
        if (e.AircraftType[0]) {
            if (std::strcmp(e.AircraftType, Aircraft.Type) != 0) {
                ++counts[2];
                ++attempts;
                continue;
            }
        } else if (e.MinSizeClass > Plane.PlaneVolumeClass) {
            ++counts[3];
            ++attempts;
            continue;
        }
        const int dep = FindIcao(e.From);
        // An entry whose departure is unknown ends the whole search and does not merely skip the
        // entry. The pilot is told here, so the caller stays silent on -1.
        if (dep < 0) {
            LogF("The Departure ICAO ( %s ) was not found in the airports database. Fli-1", e.From);
            BoxF("The Departure ICAO ( %s ) was not found in the airports database. Fli-1", e.From);
            return -1;
        }
        reasons[0] = '\0';
        // The check answers through the text: an empty buffer afterwards means no objection, which
        // is why it is emptied before each call. The last argument tells a scheduled entry from
        // one without a departure time.
        IAA(dep, FindIcao(e.To), -1, reasons, nullptr, e.DepartureTime >= 0 ? 1 : 0);
        if (reasons[0]) {
            ++counts[0];
            ++attempts;
            continue;
        }
        Dispatch.PickedFlight = e.FlightNumber;
        // The pick replaces "*ANY", so every later step of ListFlights works with a real
        // departure, and the field shows the pilot what was chosen.
        scpy(Dispatch.Departure, sizeof Dispatch.Departure, e.From);
        win::SetDlgItemText(page, 1018, Dispatch.Departure);
        return 1;
    }
    return 0;
}

// The time-zone bias in whole hours (UTC = local + bias): the bias in
// minutes divided by 60, so a half-hour zone keeps its whole hours.
int TimeZoneBiasHours() { return -win::LocalOffsetMinutes() / 60; }

// Compares with the date InitDialog stored when the page was set up, not with the clock at this
// moment.
bool IsToday() {
    return Dispatch.Day == Dispatch.TodayDay && Dispatch.Month == Dispatch.TodayMonth &&
           Dispatch.Year == Dispatch.TodayYear;
}

// Assignment pick among the candidates: 1 one row left, 0 none.
int PickAssignment() {
    // Chooses at random among the rows that can still be flown and moves the chosen one into
    // FlightSpec, from which SetUpSpecifiedFlight builds the flight. It needs the block times of
    // all rows, so ListFlights computes them first.
    win::SystemTime utc{};
    win::GetSystemTime(&utc);
    int hour = utc.wHour;
    const int bias = TimeZoneBiasHours();
    // Local time is UTC minus the bias, wrapped into 0 to 23: at 02 UTC with a bias of 5 hours the
    // difference is -3, which becomes 21. The clock then uses the same base as the schedule times
    // it is compared with.
    if (!Options.UseZuluTime) hour = WrapHour(hour - bias);
    const int now = hour * 100 + utc.wMinute;
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%d%02d%s", hour, static_cast<int>(utc.wMinute), Options.UseZuluTime ? "Z" : "L");
    if (!Options.DisableLogSearch) LogF("Search A-P1 - %s", stamp);
    const int limit = Dispatch.TimeConstraint;
    const bool today = IsToday();
    // The constraint has an hour of slack: 120 accepts a block time of up to 180 minutes. A
    // constraint of 0 or less accepts any block time.
    auto within = [&](int r) { return limit <= 0 || LegTable.BlockTime[r] <= limit + 60; };
    int rows[LegSlotMax];
    int n = 0;
    for (int r = 0; r < LegTable.Count; ++r) {
        const int dep = LegTable.DepartureTime[r];
        // For today a scheduled departure must be at least an hour ahead. At 1435 the test is
        // 1535, as adding 100 moves an hours-and-minutes number by one hour. Charters have no time
        // to miss, and on another date every time is still open.
        if ((dep < 0 || dep >= now + 100 || !today) && within(r)) rows[n++] = r;
    }
    if (!Options.DisableLogSearch) LogF("Search A-P1 Found = %d", n);
    if (n == 0 && !today) {
        if (!Options.DisableLogSearch) LogF("Search A-P2 - %d %d %d", Dispatch.Month, Dispatch.Day, Dispatch.Year);
        for (int r = 0; r < LegTable.Count; ++r)
            if (LegTable.DepartureTime[r] >= 0 && within(r)) rows[n++] = r;
        if (!Options.DisableLogSearch) LogF("Search A-P2 Found = %d", n);
        if (n == 0) {
            if (!Options.DisableLogSearch) LogF("Search A-P3 - %d", limit);
            for (int r = 0; r < LegTable.Count; ++r)
                if (within(r)) rows[n++] = r;
            if (!Options.DisableLogSearch) LogF("Search A-P3 Found = %d", n);
        }
    }
    if (n == 0) return 0;
    const int r = rows[Random(n)];
    // All values come from the one row, so number, times, load and alternate stay consistent. The
    // row's payload takes the place of the specified cargo.
    FlightSpec.FlightNumber = LegTable.FlightNumber[r];
    FlightSpec.Departure = LegTable.DepartureTime[r];
    FlightSpec.Arrival = LegTable.ArrivalTime[r];
    FlightSpec.ServiceCode = LegTable.ServiceCode[r];
    FlightSpec.Passengers = LegTable.Passengers[r];
    FlightSpec.Cargo = LegTable.Payload[r];
    scpy(FlightSpec.Destination, sizeof FlightSpec.Destination, LegTable.Destination[r]);
    scpy(FlightSpec.Alternate, sizeof FlightSpec.Alternate, LegTable.Alternate[r]);
    return 1;
}

// A revenue or ferry flight to the specified destination as the only row.
void SetUpSpecifiedFlight(bool ferry) {
    // Spreads the specified details over the shared values before SFe or SFl is called, so those
    // calls find departure, destination, alternate and altitude already in place. ListFlights uses
    // it for a flight the pilot specified and for an assignment just picked.
    scpy(CurrentAirport.Icao, sizeof CurrentAirport.Icao, Dispatch.Departure);
    scpy(Monitor.ChosenDestination, sizeof Monitor.ChosenDestination, FlightSpec.Destination);
    scpy(Monitor.TypedAlternate, sizeof Monitor.TypedAlternate, FlightSpec.Alternate);
    Monitor.CruiseAltitude = Aircraft.CruiseAltitude;
    CurrentFlight.FlightNumber = FlightSpec.FlightNumber;
    CurrentFlight.DepartureTime = FlightSpec.Departure;
    CurrentFlight.ArrivalTime = FlightSpec.Arrival;
    // The -1 for not specified must not reach the flight as a passenger count, so it becomes 0.
    CurrentFlight.Passengers = FlightSpec.Passengers < 0 ? 0 : FlightSpec.Passengers;
    Monitor.PresetService = FlightSpec.ServiceCode;
    if (ferry) {
        Monitor.FerryFlight = 1;
        SFe();
    } else {
        Monitor.FerryFlight = 0;
        SFl(0);
    }
    // The finished flight is copied into row 0 and the count set to 1, so FillList and Select
    // handle it like any row of a search.
    CopyStateToLeg(0);
    LegTable.Count = 1;
}

void ClearEnrouteWinds();

void SetCommitText(win::HWND page) {
    // The text follows RedispatchRecord, so the record has to be set or cleared before this is
    // called.
    win::SetDlgItemText(page, 1, Dispatch.RedispatchRecord >= 0 ? "Re-Dispatch" : "Commit");
}

void Redispatch(win::HWND page, int record);

// 1 when the pilot re-dispatched an open record (the handler ends).
int OfferRedispatch(win::HWND page) {
    // Looks for an open commitment with the same aircraft type and departure, and asks about each
    // match in turn; No moves on to the next one. It can run only after the aircraft is loaded and
    // a blank departure has been replaced by the picked one, because both are compared here.
    for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        // Status 0 is an open flight, and a record that already has an ACID is passed over.
        if (r.Status != 0 || r.ACID[0] != '\0') continue;
        if (std::strcmp(r.ACType, Aircraft.Type) != 0 || std::strcmp(r.SRC, Dispatch.Departure) != 0) continue;
        char text[512];
        // The sequence number is printed only when it is not 0: flight 512 with sequence 2 reads
        // 512-2.
        if (r.Seq != 0)
            std::snprintf(text, sizeof text, "Do you want to re-dispatch existing commitment flt %d-%d %s to %s in %s?",
                          static_cast<int>(r.Logno), static_cast<int>(r.Seq), r.SRC, r.DST, r.ACType);
        else
            std::snprintf(text, sizeof text, "Do you want to re-dispatch existing commitment flt %d %s to %s in %s?",
                          static_cast<int>(r.Logno), r.SRC, r.DST, r.ACType);
        LogMessage(text);
        if (win::MessageBox(AdminShell.MainWindow, text, "Flights", win::MB_YESNO) == win::IDYES) {
            Redispatch(page, i);
            return 1;
        }
    }
    return 0;
}

// Step 5: 1 go on, 0 stop.
int CheckDeparture() {
    // CopyAirport answers -1 for an unknown identifier and 0 when the database could not be used,
    // which leads to the offer to rebuild. After a rebuild the result is 0 even when it went well:
    // the search stops and the pilot starts it again over the new table.
    char icao[8];
    scpy(icao, sizeof icao, Dispatch.Departure);
    int r = CopyAirport(icao);
    // An answer of 1 is not taken alone: if neither the loaded table nor the signed lookup knows
    // the identifier, it is treated like -1.
    if (r == -1 || (r == 1 && FindIcao(Dispatch.Departure) < 0 && FindIcaoSigned(Dispatch.Departure) == IcaoUnknown)) {
        LogF("The Departure ICAO ( %s ) was not found in the airports database. Fli0-1-1-1", Dispatch.Departure);
        BoxF("The Departure ICAO ( %s ) was not found in the airports database. Fli0-1-1-1", Dispatch.Departure);
        return 0;
    }
    if (r != 0) return 1;
    LogMessage("APDB-DFP(0)");
    if (!RebuildExchange(RebuildText)) return 0;
    r = CopyAirport(icao);
    if (r == -1) {
        LogF("The Departure ICAO ( %s ) was not found in the airports database. Fli0-1-1", Dispatch.Departure);
        BoxF("The Departure ICAO ( %s ) was not found in the airports database. Fli0-1-1", Dispatch.Departure);
        return 0;
    }
    if (r != 0) return 0;  // the pilot lists again over the new table
    LogMessage("APDB-DFP(1)");
    if (!RebuildExchange(RebuildText)) return 0;
    if (CopyAirport(icao) == -1) {
        LogF("The Departure ICAO ( %s ) was not found in the airports database. Fli0-1", Dispatch.Departure);
        BoxF("The Departure ICAO ( %s ) was not found in the airports database. Fli0-1", Dispatch.Departure);
    }
    return 0;
}

// Steps 13 and 14: 1 go on, 0 stop.
int LoadAirportWindow() {
    // The airports around the departure are loaded again only when the departure or the range
    // limit changed or fewer than 10 are in the table. Otherwise the window of the previous search
    // is used as it stands.
    if (std::strcmp(Dispatch.Departure, Dispatch.LastDeparture) != 0 || Dispatch.RangeLimit != Dispatch.LastLimit ||
        AirportTable.Count < 10) {
        char icao[8];
        scpy(icao, sizeof icao, Dispatch.Departure);
        int loaded = LSA(icao, 2, Dispatch.RangeLimit, Dispatch.RequiredRunway);
        if (!loaded) {
            LogMessage("APDB-DFP(2.5)");
            if (!RebuildExchange(RebuildText)) return 0;
            scpy(icao, sizeof icao, Dispatch.Departure);
            // The result of this second try is not tested here; a load that brought nothing is
            // caught by the airport count below.
            LSA(icao, 0, Dispatch.RangeLimit, Dispatch.RequiredRunway);
        }
        scpy(Dispatch.LastDeparture, sizeof Dispatch.LastDeparture, Dispatch.Departure);
        Dispatch.LastLimit = Dispatch.RangeLimit;
        // The candidate builder then reuses this window.
        scpy(Generation.LastLoadIcao, sizeof Generation.LastLoadIcao, Dispatch.Departure);
    }
    // A flight needs two airports, the departure and at least one destination, so a table with
    // fewer cannot give any row.
    if (AirportTable.Count < 2) {
        LogF("No Valid Airports Loaded: %s (Range %d Runway Required %d)", Aircraft.Type, Dispatch.RangeLimit,
             Dispatch.RequiredRunway);
        BoxF("No Valid Airports Loaded: %s (Range %d Runway Required %d)", Aircraft.Type, Dispatch.RangeLimit,
             Dispatch.RequiredRunway);
        return 0;
    }
    StepProgress(10);
    char icao[8];
    scpy(icao, sizeof icao, Dispatch.Departure);
    int r = CopyAirport(icao);
    if (r == -1) {
        BoxF("The Origin ICAO ( %s ) was not found in the Airline's database. Fli-1", Dispatch.Departure);
        return 0;
    }
    if (r == 0) {
        LogMessage("APDB-DFP(3)");
        if (!RebuildExchange("Unable to Load Airport Database./nClick 'OK' to rebuild.")) return 0;
        if (CopyAirport(icao) == -1) {
            LogF("The Origin ICAO ( %s ) was not found in the Airline's database. Fli0", Dispatch.Departure);
            BoxF("The Origin ICAO ( %s ) was not found in the Airline's database. Fli0", Dispatch.Departure);
            return 0;
        }
    }
    // The departure must also be in the loaded window and not just in the database, because the
    // search works with its index in that table.
    if (FindIcao(Dispatch.Departure) < 0) {
        BoxF("Origin ICAO not found in valid airport list: %s", Dispatch.Departure);
        return 0;
    }
    return 1;
}

// The whole search; assignment set for Get Assignment.
void ListFlights(win::HWND page) {
    // The previous release text is emptied first, so that a search which stops early does not
    // leave the last flight's release on view.
    Release.RunSummary[0] = '\0';
    ReleaseView.Text[0] = '\0';
    // A new search drops any re-dispatch under way, or the button text set at the end would still
    // offer to re-dispatch the old record.
    Dispatch.RedispatchRecord = -1;
    Enable(page, 2, true);
    // The high bit of GetKeyState is set while the key is held down, so Shift held when the search
    // starts turns on the detailed log.
    Dispatch.DetailedLog = (win::GetKeyState(win::VK_SHIFT) & 0x8000) ? 1 : 0;

    // The guard object below does not exist yet at this point, so this return clears the
    // assignment flag by hand.
    if (LoadCfg() < 0) {
        Box("Unable to load the base configuration profile");
        Dispatch.Assignment = 0;
        return;
    }
    LegPlans.Legs[0].Payload = -1;
    // Runs on every return from here on, closing the progress window and clearing the assignment
    // flag. With so many early exits, a flag left at 1 would otherwise turn the state of one
    // failed assignment into that of the next step.
    struct Closer {
        ~Closer() {
            CloseSearchProgress();
            Dispatch.Assignment = 0;
        }
    } closer;

    if (LoadAirline() != 1) {
        char name[sizeof Profile.CurrentAirline];
        scpy(name, sizeof name, Profile.CurrentAirline);
        MakeUpper(name);
        BoxF("Unable to load Airline Configuration: %s", name);
        return;
    }
    if (Options.Percentnode >= 1) LoadNodes();

    ReadDeparture(page, Dispatch.Departure, sizeof Dispatch.Departure);
    Dispatch.BlankDeparture = 0;
    // A blank field becomes "*ANY", and typing "*ANY" has the same effect. The schedule is loaded
    // after this because PickDeparture reads its entries.
    if (!Dispatch.Departure[0]) scpy(Dispatch.Departure, sizeof Dispatch.Departure, "*ANY");
    LoadSchedule();
    if (std::strcmp(Dispatch.Departure, "*ANY") != 0) {
        if (!CheckDeparture()) return;
    } else {
        Dispatch.BlankDeparture = 1;
    }

    if (!LoadSearchAircraft(page, "You must select an aircraft type to find matching flights for.")) return;
    // Type 1 is a cargo search and type 2 a passenger search. Each is refused only for the
    // opposite single-purpose configuration; any other configuration value passes both tests.
    if (FlightSpec.FlightType == 1 && Plane.PlaneConfigType == 2) {
        BoxF("Cannot find cargo flights for a passenger configured aircraft - for %s", Aircraft.Type);
        return;
    }
    if (FlightSpec.FlightType == 2 && Plane.PlaneConfigType == 1) {
        BoxF("Cannot find PAX flights for a cargo-only configured aircraft - for %s", Aircraft.Type);
        return;
    }

    ReadSearchDate(page);
    char constraint[32];
    ReadField(page, 1010, constraint, sizeof constraint);

    Dispatch.PickedFlight = -1;
    if (Dispatch.BlankDeparture) {
        // The constraint decides the window of the pick.
        Dispatch.TimeConstraint = std::atoi(constraint);
        int counts[4] = {0, 0, 0, 0};
        const int picked = PickDeparture(page, counts);
        // On -1 PickDeparture has already shown its message; only 0 needs the report below.
        if (picked < 0) return;
        if (picked == 0) {
            LogF("Failed to find a flight for %s from (%s). %d schedule lines checked against %d nodes.  Failure "
                 "counts: A: %d, T: %d, T: %d, V: %d.",
                 Aircraft.Type, Dispatch.Departure, Schedule.Count, AirportTable.Count, counts[0], counts[1],
                 counts[2], counts[3]);
            Box("Didn't find any flights matching this aircraft, choose an airport or a different airplane.");
            // The field is cleared so the next click is again a search from any departure.
            win::SetDlgItemText(page, 1018, "");
            return;
        }
    }

    // This comes before the date and constraint checks, so an open flight can be taken up again
    // whatever those fields hold. Yes ends the search, as Redispatch has set up the page by then.
    if (OfferRedispatch(page)) return;

    // Besides checking, this call stores the parsed constraint, which SetSearchRange then reads.
    // The order matters: a range worked out first would use the constraint of an earlier search.
    if (const char* refusal = SearchInputError(Dispatch.Year, Dispatch.Month, Dispatch.Day, Dispatch.Assignment,
                                               Dispatch.TodayYear, Dispatch.TodayMonth, Dispatch.TodayDay,
                                               constraint, Dispatch.BlankDeparture, &Dispatch.TimeConstraint)) {
        Box(refusal);
        return;
    }
    SetSearchRange();

    if (FlightSpec.FlightType == 3 && NoDestination()) {
        Box("You need a destination for a ferry flight.  Use the 'Specify Flight Details' button.");
        return;
    }
    // An unspecified count is -1 and passes both tests. A passenger flight is measured against the
    // seats, any other type against the jumpseats.
    if (FlightSpec.FlightType == 2 && FlightSpec.Passengers > Plane.PlanePaxSeats) {
        BoxF("You specified %d PAX but the seating capacity for this %s is %d.", FlightSpec.Passengers,
             Aircraft.Type, Plane.PlanePaxSeats);
        return;
    }
    if (FlightSpec.FlightType != 2 && FlightSpec.Passengers > Plane.PlaneJumpseats) {
        BoxF("You specified %d PAX but the seating capacity is cargo-configured %s is %d.", FlightSpec.Passengers,
             Aircraft.Type, Plane.PlaneJumpseats);
        return;
    }

    // The progress window opens only after the checks on the inputs, so their message boxes do not
    // appear over it.
    OpenSearchProgress();
    StepProgress(10);
    if (!LoadAirportWindow()) return;

    if (!NoDestination()) {
        // The flight counts as scheduled if the current flight, the specified details or the
        // schedule entry at the cursor has a departure time. The cursor is checked against the
        // table before use. This must be read before the set-up below puts
        // CurrentFlight.DepartureTime back to -1.
        const int scheduled = CurrentFlight.DepartureTime >= 0 || FlightSpec.Departure >= 0 ||
                              (Schedule.Cursor >= 0 && Schedule.Cursor < Schedule.Count &&
                               Schedule.Entries[Schedule.Cursor].DepartureTime >= 0);
        char issues[ReasonTextMax];
        issues[0] = '\0';
        IAA(FindIcao(Dispatch.Departure), FindIcao(FlightSpec.Destination), -1, issues, nullptr, scheduled ? 1 : 0);
        if (issues[0]) {
            char text[ReasonTextMax + 64];
            std::snprintf(text, sizeof text, "This flight has these issues:\n\n%s", issues);
            LogMessage(text);
            Box(text);
            return;
        }
    }

    // Search set-up.
    const int weekday = WeekdayOfDate(Dispatch.Year, Dispatch.Month, Dispatch.Day);
    VaNumberChosen = 0;
    VaNumberInput = 0;
    CurrentFlight.DepartureTime = -1;
    Preflight.ScheduledDay = DaysInYearTo(Dispatch.Year, Dispatch.Month, Dispatch.Day);
    Preflight.ScheduledYear = Dispatch.Year;
    Airline.MaxFlights = DispatchPresentLimit;
    // Only a positive constraint replaces the airline's time limit; 0 and the negative time-of-day
    // form leave it as it is.
    Airline.DefTimeLimit = Dispatch.TimeConstraint > 0 ? Dispatch.TimeConstraint : Airline.DefTimeLimit;
    scpy(CurrentFlight.Departure, sizeof CurrentFlight.Departure, Dispatch.Departure);
    scpy(CurrentAirport.Icao, sizeof CurrentAirport.Icao, Dispatch.Departure);
    // Only type 1 is cargo, so a ferry flight goes through as the passenger type here;
    // SetUpSpecifiedFlight marks it as ferry separately.
    FlightType = FlightSpec.FlightType == 1 ? FLIGHT_TYPE_CARGO : FLIGHT_TYPE_PAX;
    if (!Options.DisableLogSearch) {
        char dep[32];
        if (FlightSpec.Alternate[0])
            std::snprintf(dep, sizeof dep, "%s / %s", Dispatch.Departure, FlightSpec.Alternate);
        else
            scpy(dep, sizeof dep, Dispatch.Departure);
        LogF("Searching - As: %d, Type: %d, Day: %d, FLT: %d, Dep1: %s, Count: %d", Dispatch.Assignment,
             FlightSpec.FlightType, weekday, Dispatch.PickedFlight, dep,
             static_cast<int>(std::strlen(FlightSpec.Alternate)) + weekday + FlightSpec.FlightType);
    }

    if (FlightSpec.FlightType != 3 && NoDestination()) {
        // The window loaded above is the builder's: same departure and radius.
        Generation.LastLoadRadius = Aircraft.AircraftRange -
                                    Options.ReserveFuelInMinutes * 85 / 60 * Aircraft.CruiseSpeed / 100;
        const int byTime = Aircraft.CruiseSpeed * Airline.DefTimeLimit / 60;
        if (byTime < Generation.LastLoadRadius) Generation.LastLoadRadius = byTime;
        // The builder logs a few lines for every candidate: they go out together.
        HoldLogOpen();
        // Fills LegTable with the candidates. PickedFlight is -1 unless the departure was blank,
        // in which case it holds the number of the picked schedule entry.
        MFT(weekday, Dispatch.PickedFlight, Dispatch.Departure, 0);
        ReleaseLog();
        if (LegTable.Count == 0) {
            Box("No Flights Found Matching Criteria");
            return;
        }
        // A single row needs no pick and goes to the list as it is.
        if (Dispatch.Assignment && LegTable.Count >= 2) {
            // FillList would compute these block times too, but only later, and PickAssignment
            // tests them against the constraint now.
            for (int r = 0; r < LegTable.Count; ++r) LegTable.BlockTime[r] = RowBlockMinutes(r);
            if (!PickAssignment()) {
                // The window is closed before the message is shown, as the guard would do it only
                // after the pilot has answered.
                CloseSearchProgress();
                Box("No flights still available on that date within the provided time constraint.\nChange either "
                    "date or constraint, or use List Flights.");
                return;
            }
            // The order is fixed: the flight is built from FlightSpec first, and only then are the
            // details emptied. Clearing the destination makes NoDestination true again, so the
            // next search is not bound to this assignment.
            SetUpSpecifiedFlight(false);
            ResetFlightSpecValues();
            FlightSpec.Destination[0] = '\0';
        }
    } else {
        // A specified destination or a ferry flight gives exactly one row, and no candidates are
        // built.
        SetUpSpecifiedFlight(FlightSpec.FlightType == 3);
    }

    HoldLogOpen();   // the rows' payloads log theirs
    FillList(page);
    ReleaseLog();
    Enable(page, 1000, true);
    Enable(page, 1089, true);
    // Adds whatever is missing to 100, so the bar ends full however many steps the path above
    // took.
    StepProgress(100 - ProgressAt);
    CloseSearchProgress();
    // The block times of the rows went through the shared plan and winds, so winds, path and route
    // tables are emptied before a flight is selected.
    ClearEnrouteWinds();
    FlightPlan.Path[0] = '\0';
    ClearRouteTables();
    SetCommitText(page);
}

// ---------------------------------------------------------------- page states

void EnablePlanning(win::HWND page, bool on) {
    for (int id : PlanningIds) Enable(page, id, on);
}

void EnableSearchInputs(win::HWND page) {
    for (int id : SearchInputIds) Enable(page, id, true);
    // This must follow the loop, which has just enabled the parking code unconditionally. The
    // field is open only if the airline assigns gates and the profile requires one;
    // EnableGetAssignment narrows the assignment button in the same way.
    Enable(page, 1013, Airline.AssignGates != 0 && Profile.RequireGate != 0);
    EnableGetAssignment(page);
}

void ShowParkingDefault(win::HWND page) {
    scpy(Dispatch.ParkingCode, sizeof Dispatch.ParkingCode, Airline.Code);
    win::SetDlgItemText(page, 1013, Dispatch.ParkingCode);
    Enable(page, 1013, Airline.AssignGates != 0 && Profile.RequireGate != 0);
}

void ShowDepartureDefault(win::HWND page) {
    char icao[16] = "";
    // The default departure comes from the first source that has one: the airport of the gauge,
    // then LatestOpenEntry, then the airline's home base.
    if (!AdminGaugeAirport(icao, sizeof icao) || !icao[0])
        if (!LatestOpenEntry(icao, sizeof icao)) scpy(icao, sizeof icao, Airline.HomeBase);
    win::SetDlgItemText(page, 1018, icao);
}

void ShowConstraint(win::HWND page) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", Dispatch.TimeConstraint);
    win::SetDlgItemText(page, 1010, text);
}

void ClearEnrouteWinds() {
    CurrentFlight.WindCalc = 0;
    RouteWeather.DepartureWindsLine[0] = '\0';
    RouteWeather.DestinationWindsLine[0] = '\0';
}

// Brings the page to its state before any search: search inputs usable, list, planning and commit
// controls off, and defaults for departure, aircraft, flight type and date. Values of the details
// dialog are reset first because the button states below depend on FlightSpec.
void InitDialog(win::HWND page) {
    ReportWriteFailure();
    struct Tip {
        int id;
        const char* text;
    };
    static constexpr Tip Tips[] = {
        {1323, "Select your aircraft. If your aircraft is not in the list, select '<Unlisted Type>' to see why."},
        {1088, "This will search for a list of Scheduled or Charter flights."},
        {1354, "This will search for a single flight."},
        {1018, "This is your Departure airport."},
        {1010, "Average duration of flight to search for - in minutes. Use '0' to only restrict to the aircraft's "
               "maximum range."},
        {1013, "Aircraft Parking Code to use when searching for parking at your Destination."},
        {1318, "Click to select a .PLN file for your flight."},
        {1326, "Click to read your external weather file for the chosen PLN and Cruise Altitude."},
        {1011, "Your chosen Cruise Altitude for the flight."},
        {1015, "Your Alternate Destination for this flight. If edited, you must click on 'Recalculate' to accept."},
        {1329, "Your chosen Parking Location at your Destination."},
        {1014, "Your Block Time. If manually edited, you must 'SHIFT-Recalculate' to accept."},
        {1016, "Your allocated Fuel. If manually edited, you must 'SHIFT-Recalculate' to accept."},
        {1087, "Click to recalculate Block and Fuel values. SHIFT-Click to accept edited Block and Fuel values."},
        {1327, "View the current Dispatch Release."},
        {1, "Commit to the flight as it is."},
        {2, "Reject this flight."},
        {1332, "."},
        {1338, "."},
    };
    for (const Tip& t : Tips) ShowTip(t.id, page, t.text);

    ResetFlightSpecValues();
    Dispatch.Selected = -1;
    Dispatch.RedispatchRecord = -1;
    Enable(page, 1000, false);
    Enable(page, 1089, false);
    EnablePlanning(page, false);
    Enable(page, 1327, false);
    Enable(page, 1, false);
    win::SetDlgItemText(page, 1, "Commit");
    Enable(page, 2, false);
    EnableGetAssignment(page);

    ShowDepartureDefault(page);

    FillAircraftCombo(win::GetDlgItem(page, 1323));
    char gaugeType[64] = "";
    if (AdminGaugeAircraftType(gaugeType, sizeof gaugeType) && gaugeType[0]) {
        for (const AcceptedAircraft& a : DispatchAircraft.Accepted) {
            char prefix[80];
            // The blank after the type keeps a short type from matching a longer one: "B737 " does
            // not match a line that starts with "B7378". The first accepted line that fits is
            // shown.
            std::snprintf(prefix, sizeof prefix, "%s ", gaugeType);
            if (!std::strncmp(a.Line, prefix, std::strlen(prefix))) {
                win::SetDlgItemText(page, 1323, a.Line);
                break;
            }
        }
    }

    // Each step overrides the one before: the airline's role, then the pilot's preference, then
    // the airline's specialization. The preference codes run the other way round from the flight
    // types, so preference 1 gives type 2 and preference 2 gives type 1.
    int type = Airline.Role == 1 ? 1 : 2;
    const int pilot = FindPilot(Pilots.CurrentId);
    if (pilot >= 0) {
        const int pref = Pilots.Pilots[pilot].FlightTypePref;
        if (pref == 1) type = 2;
        if (pref == 2) type = 1;
    }
    if (Airline.Specialization == 1) type = 1;
    FlightSpec.FlightType = type;
    LogF("Initializing flight search type of %d.", type);
    SetFlightTypeRadios(page);
    // The type is set only now: a ferry search of an earlier opening must
    // not keep Get Assignment off.
    EnableGetAssignment(page);

    win::SystemTime local{};
    win::GetLocalTime(&local);
    // The Today fields are fixed here, while Year, Month and Day are read again from the inputs by
    // each search. IsToday and the past-date check compare the two sets.
    Dispatch.TodayYear = Dispatch.Year = local.wYear;
    Dispatch.TodayMonth = Dispatch.Month = local.wMonth;
    Dispatch.TodayDay = Dispatch.Day = local.wDay;
    win::SetDlgItemInt(page, 1019, static_cast<win::UINT>(Dispatch.Year), 0);
    const win::HWND month = win::GetDlgItem(page, 1009);
    win::SendMessage(month, win::CB_RESETCONTENT, 0, 0);
    for (const char* m : MonthBoxNames) win::SendMessage(month, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(m));
    // Box entries count from 0 and months from 1, so March, month 3, is entry 2.
    win::SendMessage(month, win::CB_SETCURSEL, static_cast<win::WPARAM>(Dispatch.Month - 1), 0);
    win::SetDlgItemInt(page, 1008, static_cast<win::UINT>(Dispatch.Day), 0);
    ShowConstraint(page);

    ClearEnrouteWinds();
    ShowParkingDefault(page);
    Dispatch.Initialized = 1;
}

// Refreshes the defaults when the page is shown, if DispatchRefresh is set. The date, the flight
// type and the specified details stay as the pilot left them.
void ShowWindowRefresh(win::HWND page) {
    if (!DispatchRefresh) return;
    FillAircraftCombo(win::GetDlgItem(page, 1323));
    ShowDepartureDefault(page);
    ShowConstraint(page);
    ClearEnrouteWinds();
    ShowParkingDefault(page);
}

void SpecifyFlightDetails(win::HWND page) {
    // Stops a second copy of the details dialog from being opened while one is already up.
    if (FlightSpec.SpecifyOpen) return;
    Dispatch.RedispatchRecord = -1;
    ReadDeparture(page, Dispatch.Departure, sizeof Dispatch.Departure);
    char text[400];
    ReadAircraftText(page, text, sizeof text);
    if (!std::strcmp(text, UnlistedType)) {
        win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(1826), AdminShell.MainWindow,
                       RejectedAircraftProc);
        return;
    }
    if (!text[0]) {
        Box("You must select an aircraft type to find matching flights for.");
        return;
    }
    if (FlightSpec.FlightType == 1 || FlightSpec.FlightType == 2)
        LogF("Specifying flight type of %d.", FlightSpec.FlightType);
    const int r = FAS(text);
    // The answer -1 has its own message, that the configuration was not found; other negative
    // answers are reported as a failure to load.
    if (r == -1) {
        BoxF("Unable to find Aircraft Configuration: %s Reason %d", text, r);
        return;
    }
    if (r < 0) {
        BoxF("Unable to Load Aircraft Configuration: %s Reason %d", text, r);
        return;
    }
    PublishAircraft();
    Aircraft.Seats = Plane.PlanePaxSeats;
    // Departure and aircraft are in the shared values before the dialog opens, so it works on what
    // the page currently shows.
    scpy(CurrentFlight.Departure, sizeof CurrentFlight.Departure, Dispatch.Departure);
    win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(169), AdminShell.MainWindow,
                   SpecifyFlightProc);
    // The dialog can change the specified destination, on which the state of this button depends.
    EnableGetAssignment(page);
}

// Checks what an assignment needs and then runs the ordinary search with the assignment flag set.
// Unlike List Flights it does not accept a blank departure, because the contract offer is made for
// a given airport.
void GetAssignment(win::HWND page) {
    Dispatch.RedispatchRecord = -1;
    ReadDeparture(page, Dispatch.Departure, sizeof Dispatch.Departure);
    if (!Dispatch.Departure[0] || !std::strcmp(Dispatch.Departure, "*ANY")) {
        Box("You must specify your departure ICAO to get an assignment.");
        return;
    }
    if (!LoadSearchAircraft(page, "You must select an aircraft type to get an assignment.")) return;
    // A negative answer ends the request here, before any search is started.
    if (OfferContract(Dispatch.Departure, Plane.PlaneVolumeClass) < 0) return;
    LegPlans.Legs[0].Payload = -1;
    if (FlightSpec.FlightType == 3) {
        Box("Ferry Flights are not available through the Assignment System.");
        return;
    }
    if (!NoDestination()) {
        Box("You cannot specify a destination if you are seeking an assignment - use List Flights.");
        return;
    }
    // Set only after all refusals above, so none of them can leave it behind; ListFlights clears
    // it on each way out.
    Dispatch.Assignment = 1;
    ListFlights(page);
}

// Turns a row of the list into the current flight, with an alternate and the time and fuel to
// reach it. An alternate given in the row is kept; a blank one is looked for here.
void LoadSelectedFlight(int row) {
    CurrentFlight.DepartureIndex = FindIcao(CurrentFlight.Departure);
    const int dest = FindIcaoSigned(LegTable.Destination[row]);
    char alternate[8];
    scpy(alternate, sizeof alternate, LegTable.Alternate[row]);
    if (!alternate[0]) {
        // A destination outside the loaded window has no neighbours there to choose from, so the
        // airports around it are loaded, within the distance the reserve covers.
        if (dest < 0 || dest == IcaoUnknown) {
            char icao[8];
            scpy(icao, sizeof icao, LegTable.Destination[row]);
            LSA(icao, 0, Dispatch.ReserveMinutes * 85 / 60 * Aircraft.CruiseSpeed / 100, Dispatch.RequiredRunway);
        }
        // Both indexes are looked up again at this point, since the load above may have replaced
        // the table they refer to.
        const int alt = FindAlternates(FindIcao(CurrentFlight.Departure), FindIcao(LegTable.Destination[row]));
        // Returning to the departure is not accepted as an alternate. Without a usable one the
        // field gets a single blank, for which no index is found below.
        if (alt >= 0 && alt < AirportTable.Count && std::strcmp(AirportTable.Icao[alt], CurrentFlight.Departure))
            scpy(alternate, sizeof alternate, AirportTable.Icao[alt]);
        else
            scpy(alternate, sizeof alternate, " ");
    }
    CFL(row);
    // These values are set after CFL, so they stand whatever that call puts into the current
    // flight.
    scpy(CurrentFlight.Alternate, sizeof CurrentFlight.Alternate, alternate);
    CurrentFlight.BlockTime = LegTable.BlockTime[row];
    CurrentFlight.CruiseAltitude = Aircraft.CruiseAltitude;
    const int a = FindIcao(alternate);
    CurrentFlight.AlternateIndex = a >= 0 && a < AirportTable.Count ? a : -1;
    // The distance is worked out only with both airports in the table and a speed above 0, since
    // the speed is the divisor.
    if (CurrentFlight.AlternateIndex >= 0 && CurrentFlight.DestinationIndex >= 0 && Aircraft.CruiseSpeed > 0) {
        const int d = CurrentFlight.DestinationIndex;
        const int distance = GetDistance(AirportTable.Lat[d], AirportTable.Lon[d], AirportTable.Lat[a],
                                         AirportTable.Lon[a], 0.0);
        // Integer steps again: 120 miles at 450 give 12000 / 450 = 26, then 26 * 60 / 100 = 15
        // minutes. The fuel is these minutes times the burn per minute.
        CurrentFlight.AltMinutes = distance * 100 / Aircraft.CruiseSpeed * 60 / 100;
        CurrentFlight.AltFuel = CurrentFlight.AltMinutes * Aircraft.CruiseBurn;
    }
}

// An expanded entry's legs: leg 0 from its origin to its first stop, leg n
// (1 to the count of further stops) to its n-th further stop.
int ExpandedLegs(const ScheduleEntry& e) {
    // The number of further stops, held to 0 to 5, so a damaged count cannot lead past the entry's
    // stops.
    return e.LegCount < 0 ? 0 : e.LegCount > 5 ? 5 : e.LegCount;
}

const char* ExpandedStop(const ScheduleEntry& e, int stop) {
    // Stop 0 is the origin, 1 the first destination, and the further stops start at 2. With two
    // further stops C and D, a flight from A to B has the legs A-B, B-C and C-D. Callers keep the
    // stop at or below the number of further stops plus 1.
    return stop == 0 ? e.From : stop == 1 ? e.To : e.Legs[stop - 2];
}

// The entry's own code belongs to leg 0; triple n - 1 to leg n.
int ExpandedLegCode(const ScheduleEntry& e, int leg) {
    return leg == 0 ? e.ServiceCode : e.LegTimes[leg - 1][2];
}

// The entry's leg the flight starts with: from its departure to its
// destination, so a route through its origin again starts where the
// listed row did; else the first leg from its departure; -1 none.
int ExpandedLegOf(const ScheduleEntry& e, const char* departure, const char* destination) {
    // Leg n ends at stop n + 1, so with the leg number at most legs both lookups stay within the
    // stops. Only the first four characters of the identifiers are compared.
    const int legs = ExpandedLegs(e);
    for (int n = 0; n <= legs; ++n)
        if (!std::strncmp(ExpandedStop(e, n), departure, 4) && !std::strncmp(ExpandedStop(e, n + 1), destination, 4))
            return n;
    for (int n = 0; n <= legs; ++n)
        if (!std::strncmp(ExpandedStop(e, n), departure, 4)) return n;
    return -1;
}

// Takes the selected row into planning. All refusals come first; then the current flight and leg
// store are filled, and last the search side of the page is locked until Reject.
void Select(win::HWND page) {
    const win::HWND list = win::GetDlgItem(page, 1000);
    const int rows = static_cast<int>(win::SendMessage(list, win::LVM_GETITEMCOUNT, 0, 0));
    int row = -1;
    // If more than one item is marked as selected, the last one is used.
    for (int i = 0; i < rows; ++i)
        if (win::SendMessage(list, win::LVM_GETITEMSTATE, static_cast<win::WPARAM>(i), win::LVIS_SELECTED) &
            win::LVIS_SELECTED)
            row = i;
    // Reject sets FoundCount to 0 but leaves the items on screen, so the item count alone does not
    // show that the list is valid.
    if (rows == 0 || Dispatch.FoundCount == 0) {
        Box("You don't have any flights yet.");
        return;
    }
    if (row < 0) {
        Box("Click on a flight line to first select it.");
        return;
    }
    // Two open flights with the same number are refused, since the number is what identifies a
    // flight in the logbook.
    for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i)
        if (Logbook.Records[i].Status == 0 && Logbook.Records[i].Logno == LegTable.FlightNumber[row]) {
            Box("A flight by that number is already open.");
            return;
        }
    // A further stop may not repeat the destination or an earlier stop. For a destination of KBOS,
    // the stops KJFK, KBOS fail on the first test and KJFK, KJFK on the second; empty slots are
    // skipped.
    for (int l = 0; l < 5; ++l) {
        const char* icao = LegTable.RouteIcaos[row][l];
        if (!icao[0]) continue;
        bool repeat = !std::strncmp(icao, LegTable.Destination[row], 4);
        for (int k = 0; k < l && !repeat; ++k) repeat = !std::strncmp(icao, LegTable.RouteIcaos[row][k], 4);
        if (repeat) {
            Box("Can't plan a flight that returns to the same destination twice.");
            return;
        }
    }
    LoadSelectedFlight(row);
    Dispatch.Selected = row;
    // A negative answer returns before the leg store is cleared and the inputs are locked, so the
    // list stays usable for another choice.
    if (MatchContractStage(list, row, Plane.PlaneVolumeClass) < 0) return;

    // The leg display sets the leg count from the route (the store's
    // clearing leaves it 0).
    ClearLegPlans();
    Dispatch.CurrentLeg = 0;
    ShowLegPlan(page, 0);
    for (int& p : Dispatch.Planned) p = 0;
    // Only the first leg counts as planned at the start; the marks of an earlier flight would
    // otherwise carry over to its later legs.
    Dispatch.Planned[0] = 1;
    for (int& c : Dispatch.LegScheduleCode) c = 0;

    const int expanded = FindExpandEntry(CurrentFlight.FlightNumber);
    if (expanded >= 0) {
        const ScheduleEntry& e = Schedule.Entries[expanded];
        const int first = ExpandedLegOf(e, CurrentFlight.Departure, CurrentFlight.Destination);
        // A flight that joins the route at a later leg gets that leg's code. For leg 0, or when no
        // leg matches, the entry's own code is used.
        CurrentFlight.ServiceCode = first > 0 ? ExpandedLegCode(e, first) : e.ServiceCode;
        // The codes are shifted to the flight's own legs: a flight joining at leg 1 of an entry
        // with two further stops gets the codes of legs 1 and 2 in its slots 0 and 1. The slots
        // after the route's end keep the 0 set above.
        if (first >= 0)
            for (int k = 0; k < DispatchLegMax && first + k <= ExpandedLegs(e); ++k)
                Dispatch.LegScheduleCode[k] = ExpandedLegCode(e, first + k);
    }
    LockSearchInputs(page);
    // Button 1336 is of use only if the route has a second leg, and 1335 stays off while the first
    // leg is shown. LegCount is set by ShowLegPlan, so this has to come after it.
    Enable(page, 1336, Dispatch.LegCount >= 2);
    Enable(page, 1335, false);
    win::SetDlgItemText(page, 1337, "1");
    Enable(page, 1089, false);
    Enable(page, 1000, false);
    SetCommitText(page);
}

// Drops the selected flight and returns the page to the search state. Inputs keep their values, so
// the pilot can list again at once.
void Reject(win::HWND page) {
    FlightPlan.Path[0] = '\0';
    ClearRouteTables();
    FlightPlan.Loaded = 0;
    CurrentFlight.CruiseAltitude = 0;
    Monitor.CruiseAltitude = 0;
    // With the count at 0 Select refuses the old items, which stay visible in the disabled list.
    Dispatch.FoundCount = 0;
    Dispatch.Selected = -1;
    CurrentFlight.Alternate[0] = '\0';
    CurrentFlight.AlternateIndex = -1;
    Enable(page, 1000, false);
    Enable(page, 1089, false);
    EnablePlanning(page, false);
    for (int id : PlanningTextIds) win::SetDlgItemText(page, id, "");
    Enable(page, 1, false);
    Enable(page, 2, false);
    // Done last, after planning is off, so the search inputs and the planning controls are not
    // usable at the same time.
    EnableSearchInputs(page);
}

// Restores an open logbook record as the current flight and opens it for planning, without a
// search. It relies on the aircraft already loaded, as OfferRedispatch accepts only records of
// that type.
void Redispatch(win::HWND page, int record) {
    // A fresh leg store, before the preflight file gives the weather: an
    // earlier flight's shown legs would skip the block and fuel of this one.
    ClearLegPlans();
    Dispatch.RedispatchRecord = record;
    const FlightRecord& r = Logbook.Records[record];
    scpy(CurrentFlight.Departure, sizeof CurrentFlight.Departure, r.SRC);
    scpy(CurrentFlight.Destination, sizeof CurrentFlight.Destination, r.DST);
    scpy(CurrentFlight.Alternate, sizeof CurrentFlight.Alternate, r.ALT);
    CurrentFlight.FlightNumber = r.Logno;
    CurrentFlight.Sequence = r.Seq;
    CurrentFlight.Passengers = r.PAX;
    CurrentFlight.Payload = r.Payload;
    // A record may hold fewer further stops than the five slots; the rest are blanked so no stop
    // of an earlier flight remains.
    for (int l = 0; l < 5; ++l)
        scpy(CurrentFlight.RouteIcaos[l], sizeof CurrentFlight.RouteIcaos[l], l < NextLegCount ? r.NextLegs[l] : "");
    // Only an answer of 1 makes the preflight values usable. Without it the parking code keeps its
    // present value and the altitude falls back to the aircraft's cruise altitude.
    const int preflight = ReadPreflight(CurrentFlight.Destination);
    LoadManifest(CurrentFlight.Destination, 0);
    if (preflight == 1 && ParkingIn.Codeshare[0]) {
        scpy(Dispatch.ParkingCode, sizeof Dispatch.ParkingCode, ParkingIn.Codeshare);
        win::SetDlgItemText(page, 1013, Dispatch.ParkingCode);
    }
    // Fuel and block time are not taken from the record. They start at 0, before ShowLegPlan, so
    // that old figures are not taken as this flight's.
    CurrentFlight.TripFuel = CurrentFlight.TaxiFuel = CurrentFlight.ReserveFuel = 0;
    CurrentFlight.AltFuel = CurrentFlight.HoldFuel = CurrentFlight.AdjustedFuel = CurrentFlight.Fuel = 0;
    CurrentFlight.BlockTime = 0;
    ClearRouteTables();
    LockSearchInputs(page);
    CurrentFlight.CruiseAltitude =
        preflight == 1 && ProfileVals.PreflightAltitude > 0 ? ProfileVals.PreflightAltitude : Aircraft.CruiseAltitude;
    // The number of legs is the position of the last filled stop plus 2: with stops in slots 0 and
    // 1 the flight has 3 legs, and with none it has 1.
    Dispatch.LegCount = 1;
    for (int l = 0; l < NextLegCount && l < 5; ++l)
        if (r.NextLegs[l][0]) Dispatch.LegCount = l + 2;
    Dispatch.CurrentLeg = 0;
    ShowLegPlan(page, 0);
    for (int& p : Dispatch.Planned) p = 0;
    Dispatch.Planned[0] = 1;
    Enable(page, 1336, Dispatch.LegCount >= 2);
    SetCommitText(page);
    char text[512];
    std::snprintf(text, sizeof text,
                  "Data for flight %d has been reloaded with the following:\n-No flight plan.\n-Original %s "
                  "aircraft.\n-Original manifest.\n-Original weather.",
                  static_cast<int>(r.Logno), r.ACType);
    win::MessageBox(AdminShell.MainWindow, text, "Re-Dispatch details", win::MB_OK);
}

} // namespace

// ---------------------------------------------------------------- shared routines

const char* SearchInputError(int year, int month, int day, int assignment, int todayYear, int todayMonth,
                             int todayDay, const char* constraintText, int blankDeparture, int* constraint) {
    // The date is checked first, as the comparison below turns it into a day of the year and needs
    // a real one.
    if (!IsRealDate(year, month, day)) return "That's an invalid day number";
    if (year < 1903 || year > 2099) return "That's an invalid year number";
    // Only an assignment is refused for a past date; List Flights accepts one.
    if (assignment && DateBefore(year, DaysInYearTo(year, month, day), todayYear,
                                 DaysInYearTo(todayYear, todayMonth, todayDay)))
        return "You can't get an assignment for a date that's passed.";
    int value = 0;
    if (constraintText && constraintText[0]) {
        char* end = nullptr;
        // Conversion stops at the first character that is no digit, so "120 min" gives 120 and
        // plain words give 0. The limits on the next line apply before the cast, so a huge number
        // stays huge and is refused instead of wrapping.
        const long v = std::strtol(constraintText, &end, 10);
        value = v > 100000 ? 100000 : (v < -100000 ? -100000 : static_cast<int>(v));
    }
    // The largest accepted value is 1440, a full day in minutes.
    if (value >= 1441) return "That's not a valid time constraint";
    // Negative values are PickDeparture's time-of-day window, which has a meaning only when the
    // departure is still to be chosen.
    if (value < 0 && !blankDeparture) return "You can only specify a time if the departure airport is blank";
    // The value is stored only when every check has passed; after a refusal the caller's
    // constraint is unchanged.
    if (constraint) *constraint = value;
    return nullptr;
}

void LockSearchInputs(win::HWND page) {
    for (int id : SearchInputIds) Enable(page, id, false);
}

void SetFlightTypeRadios(win::HWND page) {
    const int t = FlightSpec.FlightType;
    // The three radios are set from the one type value, so at most one is checked; a type outside
    // 1 to 3 clears them all.
    win::CheckDlgButton(page, 1067, t == 2 ? win::BST_CHECKED : win::BST_UNCHECKED);
    win::CheckDlgButton(page, 1068, t == 1 ? win::BST_CHECKED : win::BST_UNCHECKED);
    win::CheckDlgButton(page, 1069, t == 3 ? win::BST_CHECKED : win::BST_UNCHECKED);
}

// Returns the first expanded schedule entry with the number, or -1. Entries that are not expanded
// are passed over even if the number fits.
int FindExpandEntry(int flightNumber) {
    for (int i = 0; i < Schedule.Count && i < ScheduleMax; ++i)
        if (Schedule.Entries[i].Expanded && Schedule.Entries[i].FlightNumber == flightNumber) return i;
    return -1;
}

void DispatchDepartureAirport(char* out, int size) {
    if (!out || size <= 0) return;
    out[0] = '\0';
    // The "*ANY" marker is not an airport, so the caller gets an empty string for it.
    if (std::strcmp(Dispatch.Departure, "*ANY") != 0) scpy(out, size, Dispatch.Departure);
}

// Suggests a departure from the logbook, walking from the newest record to the oldest. It returns
// 1 with the identifier, or 0 with an empty string, also when the option switches defaults off.
int LatestOpenEntry(char* icao, int size) {
    if (!icao || size <= 0) return 0;
    icao[0] = '\0';
    if (Logbook.Count <= 0 || Options.DisableDefault) return 0;
    for (int i = (Logbook.Count < LogbookMax ? Logbook.Count : LogbookMax) - 1; i >= 0; --i) {
        const FlightRecord& r = Logbook.Records[i];
        // An open flight gives its own departure, but only if the option allows it and the
        // identifier has at least 3 characters. Otherwise the walk goes on to older records.
        if (Options.DefaultCanBeOpen && r.Status == 0 && std::strlen(r.SRC) > 2) {
            scpy(icao, size, r.SRC);
            return 1;
        }
        // The first record with status 1 ends the walk: the aircraft is where that flight
        // finished, or at its planned destination if no such airport was recorded.
        if (r.Status == 1) {
            scpy(icao, size, r.AtAirport[0] ? r.AtAirport : r.DST);
            return icao[0] ? 1 : 0;
        }
    }
    return 0;
}

win::INT_PTR FlightDispatchProc(win::HWND page, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    switch (message) {
    case win::WM_INITDIALOG:
        InitDialog(page);
        return 1;
    case win::WM_SHOWWINDOW:
        if (wParam) ShowWindowRefresh(page);
        return 0;
    case win::WM_NOTIFY: {
        const auto* hdr = reinterpret_cast<const win::NMHDR*>(lParam);
        if (hdr && hdr->code == win::PSN_APPLY) {
            ConfirmSaveChanges(1, 0, 0);
            // A dialog procedure's return value only says whether the message was handled; the
            // answer to the property sheet travels in DWLP_MSGRESULT.
            win::SetWindowLongPtr(page, win::DWLP_MSGRESULT, win::PSNRET_NOERROR);
            return 1;
        }
        return 0;
    }
    case win::WM_HELP:
        return 1;
    case win::WM_COMMAND: {
        const int id = win::LOWORD(wParam);
        const int code = win::HIWORD(wParam);
        switch (id) {
        case 1067:
            FlightSpec.FlightType = 2;
            EnableGetAssignment(page);
            return 1;
        case 1068:
            FlightSpec.FlightType = 1;
            EnableGetAssignment(page);
            return 1;
        case 1069:
            FlightSpec.FlightType = 3;
            // Switched off directly, as a ferry flight never gets an assignment, whatever the
            // destination.
            Enable(page, 1354, false);
            return 1;
        case 1088:
            // Clears the flag explicitly, so the same search routine lists all rows and does not
            // pick one.
            Dispatch.Assignment = 0;
            ListFlights(page);
            return 1;
        case 1354:
            GetAssignment(page);
            return 1;
        case 1349:
            SpecifyFlightDetails(page);
            return 1;
        case 1089:
            Select(page);
            return 1;
        case 2:
            Reject(page);
            return 1;
        case 1:
            CommitFlight(page);
            return 1;
        // The planning controls share one handler, which gets the notification code along with the
        // id, since this group includes more than plain buttons.
        case 1087:
        case 1318:
        case 1326:
        case 1327:
        case 1329:
        case 1332:
        case 1335:
        case 1336:
        case 1338:
            return PlanningCommand(page, id, code);
        default:
            return 0;
        }
    }
    default:
        return 0;
    }
}
