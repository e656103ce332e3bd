// The hub schedule generator: the dialog's checks and the per-row
// generation of round trips out of one hub.
#include "engine/admin/hubgenerator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/admin/airportrebuild.h"
#include "engine/admin/mainwindow.h"
#include "engine/admin/pagefields.h"
#include "engine/admin/schedules.h"
#include "engine/admin/shell.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/state/airports.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airline.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "engine/world/runways.h"
#include "engine/world/schedule.h"
#include "platform/win/dialogs.h"
#include "platform/win/window.h"

// Fills the schedule with round trips out of one hub, from five rows of settings typed in a
// dialog. Generate checks the hub, the starting number and the rows before it adds anything, then
// runs GenerateSchedule for the rows that ask for flights. That picks random destinations, may put
// in one or two stops through GenerateScheduleLeg, and appends an outbound and a return entry to
// Schedule. NextFlightNumber and RoundTrips carry on from row to row, so Generate sets them before
// the first one. HubText names the hub throughout.
int HubDialogOpen = 0;
char HubText[8] = "";
int NextFlightNumber = 1;
int HubScheduleFull = 0;

namespace {

struct RowIds {
    int flights, start, end, minDistance, maxDistance, runway, nonstop, speed;
};
// The row index, 0 to 4, is also the size class that Generate passes on. RowValues and Defaults
// keep their eight values in the order of these fields.
const RowIds Rows[5] = {
    {1019, 1010, 1011, 1012, 1013, 1020, 1115, 1121}, {1021, 1014, 1015, 1016, 1017, 1022, 1116, 1122},
    {1023, 1024, 1025, 1026, 1027, 1028, 1117, 1123}, {1029, 1030, 1031, 1032, 1033, 1034, 1118, 1124},
    {1035, 1036, 1037, 1038, 1039, 1040, 1119, 1125},
};
const char* const Defaults[5][8] = {
    {"32", "0600", "2300", "50", "2000", "3000", "100", "200"},
    {"20", "0615", "1800", "50", "700", "3000", "95", "150"},
    {"15", "0625", "2325", "250", "1750", "5000", "100", "350"},
    {"10", "0640", "2340", "500", "2000", "6000", "80", "400"},
    {"5", "0650", "2350", "1000", "4000", "9000", "75", "450"},
};

// Progress of one generation: the round trips made, the bar's total.
int RoundTrips = 0;

int ReadNumber(win::HWND dialog, int id) { return ReadFieldNumber(dialog, id, 5); }

void InputError(win::HWND dialog, const char* text) { win::MessageBox(dialog, text, "Input Error", win::MB_OK); }

// Takes hhmm as one number: 2359 passes, 2400 is too large, and 1260 fails for its 60 minutes.
bool ValidClock(int hhmm) { return hhmm >= 0 && hhmm <= 2359 && hhmm % 100 <= 59; }

int Minutes(int hhmm) { return hhmm / 100 * 60 + hhmm % 100; }

// Wraps into one day in both directions: 1470 minutes give 30, which is 0030, and -30 give 2330.
int Clock(int minutes) {
    const int m = ((minutes % 1440) + 1440) % 1440;
    return m / 60 * 100 + m % 60;
}

bool NumberTaken(int number) {
    for (int i = 0; i < Schedule.Count; ++i)
        if (Schedule.Entries[i].FlightNumber == number) return true;
    return false;
}

// NextFlightNumber ends one past the number handed out, so the next call does not repeat it even
// while it is not yet in the schedule. From 12, with 13 in use, two calls give 12 and 14.
int TakeFlightNumber() {
    while (NumberTaken(NextFlightNumber)) ++NextFlightNumber;
    return NextFlightNumber++;
}

int Distance(int a, int b) {
    return GetDistance(AirportTable.Lat[a], AirportTable.Lon[a], AirportTable.Lat[b], AirportTable.Lon[b], 0.0);
}

// IAA reports through the text: a reason in it means restricted, so it must start empty. The code
// it returns is not used.
bool Restricted(int from, int to) {
    char text[ReasonTextMax] = "";
    int code = 0;
    IAA(from, to, -1, text, &code, 0);
    return text[0] != '\0';
}


ScheduleEntry NewEntry(int number, const char* from, int sizeClass, int departure) {
    // The braces zero the fields not set here, such as LegCount, which SetRoute fills in later.
    ScheduleEntry e{};
    e.FlightNumber = number;
    scpy(e.From, sizeof e.From, from);
    e.MinSizeClass = sizeClass;
    e.DepartureTime = departure;
    scpy(e.Days, sizeof e.Days, "0");
    e.ArrivalTime = -1;
    return e;
}

// Route after the departure: the first destination, then the further stops.
void SetRoute(ScheduleEntry& e, const char* const* stops, int count) {
    // With stops B, C and D, To is B, Legs holds C and D, and LegCount is 2. A nonstop trip passes
    // one stop and gets LegCount 0; an empty list is not allowed, as the first stop is read
    // without a test.
    scpy(e.To, sizeof e.To, stops[0]);
    for (int k = 1; k < count; ++k) scpy(e.Legs[k - 1], sizeof e.Legs[k - 1], stops[k]);
    e.LegCount = count - 1;
}

// The format must hold exactly one %s, which takes HubText.
void HubMessage(win::HWND dialog, const char* format, const char* caption) {
    char text[200];
    std::snprintf(text, sizeof text, format, HubText);
    LogMessage(text);
    win::MessageBox(dialog, text, caption, win::MB_OK);
}

// Selects the hub; false keeps the dialog open.
bool SelectHub(win::HWND dialog) {
    int r = CopyAirport(HubText);
    if (r == -1) {
        HubMessage(dialog, "The hub ICAO ( %s ) was not found in the Airline's database. Gen-1", "Remove");
        return false;
    }
    if (r == 0) {
        LogMessage("APDB-DlgG()");
        const int rebuilt = AirportRebuildOffer(dialog, "Flights");
        if (rebuilt == -1) return true;  // declined: generation goes on
        if (rebuilt == 0) return false;
        // The hub is looked up again after the rebuild, and from here on just -1 stops the
        // generation.
        r = CopyAirport(HubText);
        if (r == -1) {
            HubMessage(dialog, "The hub ICAO ( %s ) was not found in the Airline's database. Gen0", "Remove");
            return false;
        }
    }
    return true;
}

struct RowValues {
    int v[8];  // flights, start, end, min, max, runway, nonstop, speed
};

bool CheckRows(win::HWND dialog, RowValues* rows) {
    char text[120];
    for (int r = 0; r < 5; ++r) {
        const RowIds& ids = Rows[r];
        const int idList[8] = {ids.flights, ids.start, ids.end, ids.minDistance,
                               ids.maxDistance, ids.runway, ids.nonstop, ids.speed};
        for (int k = 0; k < 8; ++k) rows[r].v[k] = ReadNumber(dialog, idList[k]);
    }
    // Rows are checked whether or not they ask for flights, so a row with 0 flights still needs
    // valid times. The first fault found is reported and ends the check.
    for (int r = 0; r < 5; ++r) {
        const int* v = rows[r].v;
        const char* what = nullptr;
        if (!ValidClock(v[1])) what = "The Starting time in row %d is invalid";
        else if (!ValidClock(v[2])) what = "The Ending time in row %d is invalid";
        else if (v[6] < 0 || v[6] > 100) what = "The Percent Nonstop in row %d is invalid";
        // 0 passes; the generator gives it a return time of its own.
        else if (v[7] != 0 && (v[7] < 60 || v[7] > 1800))
            what = "The standard speed in row %d is not zero or between 60 and 1800";
        if (what) {
            std::snprintf(text, sizeof text, what, r + 1);
            InputError(dialog, text);
            return false;
        }
    }
    return true;
}

void Generate(win::HWND dialog) {
    char typed[8] = {};
    // The limit of 6 leaves room for five characters, so a hub typed too long is refused below
    // instead of being cut to four.
    win::GetDlgItemText(dialog, 1018, typed, 6);
    MakeUpper(typed);
    win::SetDlgItemText(dialog, 1018, typed);
    const int length = static_cast<int>(std::strlen(typed));
    if (length < 2 || length > 4) {
        InputError(dialog, "The Hub must be a valid Airport ICAO code");
        return;
    }
    scpy(HubText, sizeof HubText, typed);
    if (!SelectHub(dialog)) return;
    const int start = ReadNumber(dialog, 1120);
    if (NumberTaken(start)) {
        InputError(dialog, "The starting flight number already exists in the schedule");
        return;
    }
    RowValues rows[5];
    if (!CheckRows(dialog, rows)) return;
    NextFlightNumber = start;
    int total = 0;
    for (const RowValues& r : rows)
        if (r.v[0] > 0) total += r.v[0];
    scpy(Progress.Caption, sizeof Progress.Caption, "Generating Hub Schedule");
    // Steps has 16 bits: without the limit, 70000 would wrap to 4464.
    Progress.Steps = static_cast<uint16_t>(total > 65535 ? 65535 : total);
    if (!Progress.Window)
        win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(148), nullptr, ProgressWindowProc);
    RoundTrips = 0;
    HubScheduleFull = 0;
    for (int r = 0; r < 5; ++r) {
        const int* v = rows[r].v;
        if (v[0] <= 0) continue;
        GenerateSchedule(r, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        ScheduleChanged = 1;
    }
    if (Progress.Window) win::DestroyWindow(Progress.Window);
    Progress.Window = nullptr;
    if (HubScheduleFull) {
        char text[160];
        std::snprintf(text, sizeof text, "The schedule is full (%d flights); the generation stopped there.",
                      ScheduleMax);
        LogMessage(text);
        win::MessageBox(dialog, text, "Generate a Hub Schedule", win::MB_OK);
    }
    HubDialogOpen = 0;
    win::EndDialog(dialog, 1);
}

} // namespace

void ResetHubGenerator() {
    HubDialogOpen = 0;
    HubText[0] = '\0';
    NextFlightNumber = 1;
    HubScheduleFull = 0;
    RoundTrips = 0;
}

// Gives -1 for an empty schedule, and the dialog then proposes 1; a highest number of 250 makes it
// propose 251.
int HighestFlightNumber() {
    int highest = -1;
    for (int i = 0; i < Schedule.Count; ++i)
        if (Schedule.Entries[i].FlightNumber > highest) highest = Schedule.Entries[i].FlightNumber;
    return highest;
}

// Looks for a stop near the middle of the way. A candidate must beat the best so far both in total
// distance and in the difference between its two parts: after 300 and 500 (800, 200), 400 and 390
// wins (790, 10), but 300 and 400 (700, 100) then loses despite the shorter way. The result thus
// depends on the table order. Entry 0 is passed over, and -1 means no candidate or an index out of
// range.
int GenerateScheduleLeg(int fromIndex, int toIndex) {
    const int n = AirportTable.Count;
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= n || toIndex >= n || n <= 1) return -1;
    int bestSum = 99999, bestDiff = 99999, taken = -1;
    for (int i = 1; i < n; ++i) {
        const int d1 = Distance(fromIndex, i);
        const int d2 = Distance(toIndex, i);
        // toIndex itself stays a candidate; GenerateSchedule drops such a result and adds no stop
        // for it.
        if (i != toIndex && Restricted(toIndex, i)) continue;
        const int diff = std::abs(d1 - d2);
        if (d1 + d2 < bestSum && diff < bestDiff) {
            bestSum = d1 + d2;
            bestDiff = diff;
            taken = i;
        }
    }
    return taken;
}

void GenerateSchedule(int sizeClass, int flightsPerDay, int startTime, int endTime, int minDistance, int maxDistance,
                      int runwayRequired, int percentNonstop, int standardSpeed) {
    if (std::strlen(HubText) < 3) return;
    MakeUpper(HubText);
    // Destinations must suit the hub's surface and the row's runway; both
    // go back when the row ends, however it ends.
    struct Restore {
        int gear, runway, current;
        char departure[8];
        double lat, lon;
        int search;
        ~Restore() {
            Aircraft.GearKind = gear;
            Aircraft.DefLandingLength = runway;
            CurrentAirport.Index = current;
            scpy(CurrentFlight.Departure, sizeof CurrentFlight.Departure, departure);
            Generation.DepartureLat = lat;
            Generation.DepartureLon = lon;
            Generation.SearchDistance = search;
        }
    } restore{Aircraft.GearKind, Aircraft.DefLandingLength, CurrentAirport.Index, {},
              Generation.DepartureLat, Generation.DepartureLon, Generation.SearchDistance};
    // The old departure must be saved before the hub overwrites it below.
    scpy(restore.departure, sizeof restore.departure, CurrentFlight.Departure);
    Aircraft.GearKind = SelectedAirport.Surface;
    Aircraft.DefLandingLength = runwayRequired;

    LoadNodes();
    // With fewer than 1 found, a rebuild is offered and the search repeated after an answer of 1;
    // otherwise the row goes on with what the table holds.
    if (LSA(HubText, minDistance, maxDistance, runwayRequired) < 1) {
        LogMessage("APDB-GS()");
        if (AirportRebuildOffer(AdminShell.MainWindow, "Generate Schedule") == 1)
            LSA(HubText, minDistance, maxDistance, runwayRequired);
    }
    CopyAirport(HubText);
    char hub[8];
    scpy(hub, sizeof hub, SelectedAirport.Icao[0] ? SelectedAirport.Icao : HubText);

    int span = Minutes(endTime) - Minutes(startTime);
    // A window past midnight gets a day added: 2200 to 0200 is 120 - 1320 = -1200, which becomes
    // 240 minutes.
    if (span < 0) span += 1440;
    // Whole minutes: 0600 to 2300 is 1020, so 32 flights leave 31 minutes apart.
    const int interval = flightsPerDay > 0 ? span / flightsPerDay : 0;
    int departure = Minutes(startTime);

    CurrentAirport.Index = -1;
    scpy(CurrentFlight.Departure, sizeof CurrentFlight.Departure, hub);
    Generation.DepartureLat = SelectedAirport.Lat;
    Generation.DepartureLon = SelectedAirport.Lon;
    Generation.SearchDistance = maxDistance;
    // A speed of 0 (which the dialog lets through) flies a mile a minute.
    int perMinute = standardSpeed / 60;
    // The distance is divided by this below, so it must not be 0. Fractions are dropped: 450 gives
    // 7 a minute and 100 gives 1.
    if (perMinute < 1) perMinute = 1;

    int sinceBar = 0;
    // A skipped attempt still counts, so a row can end with fewer trips than asked for. It uses up
    // its flight number but leaves the departure time to the next trip.
    for (int attempt = 0; attempt < flightsPerDay; ++attempt) {
        // A trip adds two entries, so two must be free: at ScheduleMax - 2 one more trip fits, at
        // ScheduleMax - 1 none does.
        if (Schedule.Count > ScheduleMax - 2) {
            HubScheduleFull = 1;
            return;
        }
        const int outbound = TakeFlightNumber();
        const int dest = PickRandomDestination();
        // A negative index ends the whole row, not just this attempt.
        if (dest < 0) return;
        const char* destIcao = AirportTable.Icao[dest];
        if (!std::strcmp(destIcao, HubText)) continue;
        // DefLandingLength holds the row's required runway at this point. Any result other than 2
        // drops the destination.
        if (Options.EnforceDestRunwayLength == 0 &&
            RunwaySuitable(dest, Aircraft.DefLandingLength, nullptr, nullptr, 1) != 2)
            continue;
        if (Restricted(0, dest)) continue;
        const int hubIndex = FindIcao(hub);
        const int destIndex = FindIcao(destIcao);
        // Entry 0 stands in for the hub when one of the two codes is not found.
        const int d = hubIndex >= 0 && destIndex >= 0 ? Distance(hubIndex, destIndex) : Distance(0, dest);

        int s1 = -1, s2 = -1;
        // At 100 percent the draw is skipped, so the whole row is nonstop.
        if (percentNonstop < 100 && Random(101) > percentNonstop) {
            const int c = GenerateScheduleLeg(hubIndex, destIndex);
            if (c >= 0 && c != destIndex) s1 = c;
            // A second stop is tried beyond about five sixths of the maximum distance: 2000 gives
            // 666 + 1000 = 1666. It is sought between the hub and the first stop, so the way out
            // runs s2, s1, destination and the way home s1, s2, hub.
            if (s1 >= 0 && d > maxDistance / 3 + maxDistance / 2) {
                const int c2 = GenerateScheduleLeg(hubIndex, s1);
                if (c2 >= 0 && c2 != destIndex && c2 != s1) s2 = c2;
            }
        }
        char destCopy[8];
        scpy(destCopy, sizeof destCopy, destIcao);
        const char* s1Icao = s1 >= 0 ? AirportTable.Icao[s1] : "";
        const char* s2Icao = s2 >= 0 ? AirportTable.Icao[s2] : "";

        ScheduleEntry out = NewEntry(outbound, hub, sizeClass, Clock(departure));
        // The return leaves after the flight and an hour on the ground: out at 0600, 700 miles at
        // 7 a minute make 360 + 60 + 100 = 520, or 0840. Its number stays 0 until the outbound
        // flight is in the schedule.
        ScheduleEntry back = NewEntry(0, destCopy, sizeClass, Clock(departure + 60 + d / perMinute));
        if (s2 >= 0) {
            const char* there[3] = {s2Icao, s1Icao, destCopy};
            const char* home[3] = {s1Icao, s2Icao, hub};
            SetRoute(out, there, 3);
            SetRoute(back, home, 3);
        } else if (s1 >= 0) {
            const char* there[2] = {s1Icao, destCopy};
            const char* home[2] = {s1Icao, hub};
            SetRoute(out, there, 2);
            SetRoute(back, home, 2);
        } else {
            const char* there[1] = {destCopy};
            const char* home[1] = {hub};
            SetRoute(out, there, 1);
            SetRoute(back, home, 1);
        }
        Schedule.Entries[Schedule.Count++] = out;
        back.FlightNumber = TakeFlightNumber();
        Schedule.Entries[Schedule.Count++] = back;

        departure += interval;
        ++RoundTrips;
        // The bar moves after six trips within a row, but its position is the count over all rows.
        if (++sinceBar >= 6) {
            sinceBar = 0;
            if (Progress.Window) win::SendDlgItemMessage(Progress.Window, 1216, win::PBM_SETPOS, RoundTrips, 0);
        }
    }
}

win::INT_PTR HubScheduleProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    if (message == win::WM_INITDIALOG) {
        HubDialogOpen = 1;
        ReportWriteFailure();
        const int highest = HighestFlightNumber();
        char text[16];
        std::snprintf(text, sizeof text, "%d", highest < 0 ? 1 : highest + 1);
        win::SetDlgItemText(dialog, 1120, text);
        for (int r = 0; r < 5; ++r) {
            const RowIds& ids = Rows[r];
            const int idList[8] = {ids.flights, ids.start, ids.end, ids.minDistance,
                                   ids.maxDistance, ids.runway, ids.nonstop, ids.speed};
            for (int k = 0; k < 8; ++k) win::SetDlgItemText(dialog, idList[k], Defaults[r][k]);
        }
        return 1;
    }
    // Clears the mark also when the dialog goes away without either button.
    if (message == win::WM_DESTROY) {
        HubDialogOpen = 0;
        return 0;
    }
    if (message != win::WM_COMMAND) return 0;
    switch (win::LOWORD(wParam)) {
    // 1 and 2 are the standard OK and Cancel identifiers. Generate ends the dialog itself and
    // leaves it open after a failed check, so the input can be corrected.
    case 1:
        Generate(dialog);
        return 1;
    case 2:
        HubDialogOpen = 0;
        win::EndDialog(dialog, 2);
        return 1;
    default:
        return 0;
    }
}
