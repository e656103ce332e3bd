// The older hub schedule generator: the dialog's checks and the per-row
// generation of flight pairs out of one hub.
#include "legacy/admin/hubgenerator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/admin/mainwindow.h"
#include "engine/admin/pagefields.h"
#include "legacy/admin/pages.h"
#include "legacy/admin/schedulelist.h"
#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "legacy/common/geometry.h"
#include "legacy/common/linereader.h"
#include "legacy/common/log.h"
#include "legacy/common/simreads.h"
#include "legacy/common/timetext.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/window.h"

namespace legacy {

// Shared by the dialog and the row generator. Generate sets NextFlight and zeroes Pairs and
// ScheduleFull once per run, so these carry on from row to row, while GenerateHubSchedule restarts
// UsedCount for each row.
HubGeneratorState HubGenerator;

void ResetHubGenerator() {
    static const HubGeneratorState Blank{};
    HubGenerator = Blank;
}

namespace {

// Control ids of one row: flights, start, end, minimum and maximum
// distance, runway, percent nonstop, standard speed.
constexpr int RowIds[5][8] = {
    {1019, 1010, 1011, 1012, 1013, 1020, 1115, 1121}, {1021, 1014, 1015, 1016, 1017, 1022, 1116, 1122},
    {1023, 1024, 1025, 1026, 1027, 1028, 1117, 1123}, {1029, 1030, 1031, 1032, 1033, 1034, 1118, 1124},
    {1035, 1036, 1037, 1038, 1039, 1040, 1119, 1125},
};
// Columns follow the order of RowIds. The row number itself is passed on as the size class, so the
// order of the rows matters too.
const char* const RowDefaults[5][8] = {
    {"32", "0600", "2300", "50", "500", "3000", "100", "120"},
    {"20", "0615", "2300", "50", "700", "4000", "100", "150"},
    {"15", "0625", "2325", "50", "1000", "5000", "100", "350"},
    {"10", "0640", "2340", "100", "2000", "6000", "100", "400"},
    {"5", "0650", "2350", "200", "4000", "10000", "100", "450"},
};

// snprintf cuts text that is too long and still ends it with a zero, so size must be the whole
// size of the target.
void Copy(char* out, int size, const char* text) { std::snprintf(out, static_cast<size_t>(size), "%s", text); }

// The comparison is case-sensitive, which is one reason Generate turns the hub code into capitals
// first.
int TableIndex(const char* icao) {
    for (int i = 0; i < Airports.Count && i < AirportMax; ++i)
        if (std::strcmp(Airports.Icao[i], icao) == 0) return i;
    return -1;
}

int Distance(int a, int b) {
    return GetDistance(Airports.Lat[a], Airports.Lon[a], Airports.Lat[b], Airports.Lon[b], 0);
}

bool Used(const char* icao) {
    for (int i = 0; i < HubGenerator.UsedCount; ++i)
        if (std::strcmp(HubGenerator.Used[i], icao) == 0) return true;
    return false;
}

// Numbers already in the schedule are stepped over: with NextFlight 100 and flights 100 and 101
// present it returns 102 and leaves 103. Moving NextFlight on also reserves the number before its
// flight is in the table.
int TakeFlightNumber() {
    int n = HubGenerator.NextFlight;
    while (FindScheduleNumber(n) >= 0) ++n;
    HubGenerator.NextFlight = n + 1;
    return n;
}

// Minutes as hhmm; a time of a later day wraps into the day.
int Clock(int minutes) {
    // The remainder of a negative number is negative in C++, hence the second step: -30 becomes
    // 1410, or 2330. A time of 1500 minutes becomes 60, or 0100.
    const int m = ((minutes % 1440) + 1440) % 1440;
    return m / 60 * 100 + m % 60;
}

// The destination of one pair: the least-served candidate on a walk with
// stride s that passes over the used ones; the hub is never one.
int PickDestination(int hubIndex, int stride) {
    const int c = Airports.Count;
    int best = 99999, chosen = -1;
    // A counted candidate moves the walk on by stride + 1, a skipped one by a single step. With
    // stride 1, the hub at index 0 and nothing used, a table of six looks at 1, 3 and 5. Ties keep
    // the earlier index, because only a smaller count replaces the choice.
    for (int k = 0; k < c;) {
        if (k == hubIndex || Used(Airports.Icao[k])) {
            ++k;
            continue;
        }
        const int n = CountScheduleStops(Airports.Icao[k]);
        if (n < best) {
            best = n;
            chosen = k;
        }
        k += stride + 1;
    }
    // Nothing is chosen when the walk met only the hub and used airports. The second pass then
    // looks at each airport but the hub and lets used ones repeat, so a row can have more flights
    // than there are destinations. With the hub alone in the table the result is -1.
    if (chosen >= 0) return chosen;
    best = 99999;
    for (int k = 0; k < c; ++k) {
        if (k == hubIndex) continue;
        const int n = CountScheduleStops(Airports.Icao[k]);
        if (n < best) {
            best = n;
            chosen = k;
        }
    }
    return chosen;
}

ScheduledFlight NewFlight(int number, const char* from, int sizeClass, int departure) {
    ScheduledFlight f{};
    f.Number = number;
    Copy(f.Departure, sizeof f.Departure, from);
    f.Value = sizeClass;
    f.DepartureTime = departure;
    Copy(f.Code, sizeof f.Code, "0");
    return f;
}

// The route after the departure: first destination, then further stops.
void SetRoute(ScheduledFlight& f, const int* stops, int count) {
    // Needs at least one stop. With three, the first goes to Destination, the other two to
    // Texts[0] and Texts[1], and TextCount becomes 2.
    Copy(f.Destination, sizeof f.Destination, Airports.Icao[stops[0]]);
    for (int k = 1; k < count; ++k) Copy(f.Texts[k - 1], ScheduleTextSize, Airports.Icao[stops[k]]);
    // Counted as the file gives them back, so this run's stops count as served.
    f.TextCount = count - 1;
}

} // namespace

int FindScheduleNumber(int number) {
    for (int i = 0; i < Schedule.Count && i < ScheduleMax; ++i)
        if (Schedule.Flights[i].Number == number) return i;
    return -1;
}

// Departures are not counted, and an entry that names the airport twice counts twice.
// PickDestination uses this as its measure of how well an airport is already served.
int CountScheduleStops(const char* icao) {
    int n = 0;
    for (int i = 0; i < Schedule.Count && i < ScheduleMax; ++i) {
        const ScheduledFlight& f = Schedule.Flights[i];
        if (std::strcmp(f.Destination, icao) == 0) ++n;
        for (int t = 0; t < f.TextCount && t < ScheduleTextMax; ++t)
            if (std::strcmp(f.Texts[t], icao) == 0) ++n;
    }
    return n;
}

int MidwayAirport(int a, int b) {
    const int count = Airports.Count;
    if (count <= 0 || a < 0 || b < 0 || a >= count || b >= count) return -1;
    int bestSum = 99999, bestDifference = 99999, result = -1;
    for (int i = 0; i < count && i < AirportMax; ++i) {
        // Either end would win every tie of sums (no airport lies nearer
        // the straight way than the ends themselves) and is no stop.
        if (i == a || i == b) continue;
        const int p = Distance(a, i), q = Distance(b, i);
        const int difference = std::abs(p - q);
        // A candidate must beat the best so far in both the sum and the difference. After one with
        // legs of 300 and 320 (sum 620, difference 20), one with 200 and 410 is refused: its sum
        // of 610 is shorter but its difference is 210. The result therefore depends on the order
        // of the table.
        if (p + q < bestSum && difference < bestDifference) {
            result = i;
            bestSum = p + q;
            bestDifference = difference;
        }
    }
    return result;
}

int LoadAirlineNodes() {
    // Emptied before the checks, so a refused code or a file that cannot be opened leaves no nodes
    // of an earlier airline behind.
    Nodes.Count = 0;
    char code[AirlineCodeSize];
    CurrentAirlineCode(code, sizeof code);
    if (!PlainFileName(code)) return -1;
    char path[FolderSize + 64];
    std::snprintf(path, sizeof path, "%s%s_nodes.txt", Folders.Airlines, code);
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    while (ReadLine(fp)) {
        // Once the table is full the remaining lines are read but not stored.
        if (Nodes.Count >= NodeMax) continue;
        if (!ReadKey() || std::strcmp(Reader.Token, "NODE") != 0) continue;
        SkipSeparator();
        ReadToken(1);
        if (!Reader.Token[0]) continue;
        CopyToken(Nodes.Icao[Nodes.Count++], IcaoSize);
    }
    std::fclose(fp);
    return 1;
}

void GenerateHubSchedule(const char* hub, int sizeClass, int flights, int start, int end, int minDistance,
                         int maxDistance, int runway, int percentNonstop, int speed) {
    if (!hub || flights <= 0) return;
    // Destinations are kept apart only within one row; the next row may choose the same airports
    // again.
    HubGenerator.UsedCount = 0;
    LoadAirlineNodes();
    // The window is measured from the hub.
    if (std::strcmp(AirportInfo.Icao, hub) != 0 && ReadAirportInfo(hub) != 1) return;
    LSA(hub, minDistance, maxDistance, runway);
    const int c = Airports.Count;
    const int hubIndex = TableIndex(hub);
    // The picks and distances below work with table indexes, so a hub that is not in the airport
    // table ends the row without any flights.
    if (hubIndex < 0) return;
    // A larger table gives a wider draw: 200 airports for 20 flights draw from Random(10), plus 1.
    // With fewer airports than flights the quotient is 0, and the stride is fixed at 1 instead of
    // drawing from an empty range.
    const int stride = c / flights >= 1 ? Random(c / flights) + 1 : 1;

    // An end before the start is taken as the next day: 2200 to 0200 gives a window of 240
    // minutes. Equal times give 0, and then all pairs of the row leave at the same minute.
    const int endDay = end < start ? 2 : 1;
    const int window = SubtractStamps(1968, endDay, end / 100, end % 100, 1968, 1, start / 100, start % 100);
    if (window < 0) return;
    // The division rounds down, so departures stay inside the window. From 0600 to 2300 there are
    // 1020 minutes; 32 flights get 31 minutes each and the last one leaves at 2201.
    const int interval = window / flights;
    // Counted in minutes from midnight, so 0625 starts as 385. It may run past 1440, and Clock
    // brings it back into the day.
    int t = start / 100 * 60 + start % 100;
    // The dialog refuses slower speeds; a direct caller still gets a time.
    const int perMinute = speed / 60 > 0 ? speed / 60 : 1;

    for (int i = 0; i < flights; ++i) {
        // A pair needs two free entries, so the check comes before a number is taken and no
        // outbound flight is stored without its return. The flag lets Generate report the stop
        // after the last row.
        if (Schedule.Count > ScheduleMax - 2) {
            HubGenerator.ScheduleFull = 1;
            return;
        }
        const int outbound = TakeFlightNumber();
        const int dest = PickDestination(hubIndex, stride);
        if (dest < 0) return;
        // When the list is full the pair is still made; its destination is just not remembered as
        // used.
        if (HubGenerator.UsedCount < HubUsedMax)
            Copy(HubGenerator.Used[HubGenerator.UsedCount++], IcaoSize, Airports.Icao[dest]);
        const int d = Distance(hubIndex, dest);

        // The outbound route after the hub; a stop that is the hub or the
        // point before it would make a leg to nowhere and is left out.
        int route[3] = {dest, -1, -1};
        int legs = 1;
        int stop1 = -1, stop2 = -1;
        // A draw of 0-99 at or above the nonstop share: 0 always stops, 100 never.
        if (percentNonstop < 100 && Random(100) >= percentNonstop) {
            const int m1 = MidwayAirport(hubIndex, dest);
            if (m1 >= 0 && m1 != dest && m1 != hubIndex) {
                stop1 = m1;
                route[0] = stop1;
                route[1] = dest;
                legs = 2;
            }
            // The second stop is for flights beyond roughly five sixths of the maximum distance:
            // with 1000 the limit is 333 + 500 = 833. It is sought between the hub and the first
            // point of the route, so it comes before the first stop.
            if (d > maxDistance / 3 + maxDistance / 2) {
                const int m2 = MidwayAirport(hubIndex, route[0]);
                if (m2 >= 0 && m2 != dest && m2 != hubIndex && m2 != route[0]) {
                    stop2 = m2;
                    // Shifts the route from the back to free the first place: stop1, dest becomes
                    // stop2, stop1, dest. At most three legs result, which is what route holds.
                    for (int k = legs; k > 0; --k) route[k] = route[k - 1];
                    route[0] = stop2;
                    ++legs;
                }
            }
        }
        const int tOut = t;
        ScheduledFlight out = NewFlight(outbound, hub, sizeClass, Clock(tOut));
        SetRoute(out, route, legs);
        // Count is raised only when both flights are stored. The search for the return number does
        // not see this entry yet, but NextFlight has already passed its number.
        Schedule.Flights[Schedule.Count] = out;

        const int returnNumber = TakeFlightNumber();
        // The return leaves after the direct flying time plus 60 minutes: 600 miles at 5 a minute
        // take 120, so an outbound flight at 0600 comes back at 0900. Stops on the way do not
        // change this.
        ScheduledFlight back = NewFlight(returnNumber, Airports.Icao[dest], sizeClass, Clock(tOut + d / perMinute + 60));
        int home[3];
        int homeLegs = 0;
        // The way home takes the stops in reverse: out by stop2 and stop1, back by stop1 and
        // stop2, with the hub as the last point.
        if (stop1 >= 0) home[homeLegs++] = stop1;
        if (stop2 >= 0) home[homeLegs++] = stop2;
        home[homeLegs++] = hubIndex;
        SetRoute(back, home, homeLegs);
        Schedule.Flights[Schedule.Count + 1] = back;
        Schedule.Count += 2;
        if (returnNumber > Schedule.HighestFlight) Schedule.HighestFlight = returnNumber;
        if (outbound > Schedule.HighestFlight) Schedule.HighestFlight = outbound;

        t += interval;
        // Pairs runs on through all rows, matching the total given to OpenProgress; the bar moves
        // at every sixth pair.
        if (++HubGenerator.Pairs % 6 == 0) SetProgress(HubGenerator.Pairs);
    }
}

namespace {

void InputError(win::HWND dialog, const char* text) { win::MessageBox(dialog, text, "Input Error", win::MB_OK); }

// The minutes need their own check, since 1260 lies within the range but is no time. 2400 is
// refused as well; midnight is entered as 0.
bool ValidClock(int hhmm) { return hhmm >= 0 && hhmm <= 2359 && hhmm % 100 <= 59; }

void InitDialog(win::HWND dialog) {
    const int highest = HighestFlightNumber();
    char text[16];
    // A negative highest number means there is none to follow, so the suggestion starts at 1.
    std::snprintf(text, sizeof text, "%d", highest < 0 ? 1 : highest + 1);
    win::SetDlgItemText(dialog, 1120, text);
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 8; ++k) win::SetDlgItemText(dialog, RowIds[r][k], RowDefaults[r][k]);
}

void Generate(win::HWND dialog) {
    char hub[8] = {};
    // The size of 6 leaves room for five characters, one more than a valid code. A longer entry is
    // thus seen as too long below instead of being cut to four letters and accepted.
    win::GetDlgItemText(dialog, 1018, hub, 6);
    for (char* p = hub; *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
    const size_t length = std::strlen(hub);
    if (length < 2 || length > 4) {
        InputError(dialog, "The Hub must be a valid Airport ICAO code");
        return;
    }
    if (ReadAirportInfo(hub) == -1) {
        InputError(dialog, "Your hub airport was not found in the database.");
        return;
    }
    const int first = ReadFieldNumber(dialog, 1120, 5);
    // Only the first number has to be free; TakeFlightNumber passes over taken ones later in the
    // run.
    if (FindScheduleNumber(first) >= 0) {
        InputError(dialog, "The starting flight number already exists in the schedule");
        return;
    }
    HubGenerator.NextFlight = first;
    int v[5][8];
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 8; ++k) v[r][k] = ReadFieldNumber(dialog, RowIds[r][k], 5);
    // All rows are checked before any flight is made, including rows with no flights, so an error
    // leaves the schedule as it was. The first failing check of the first failing row is the one
    // reported.
    for (int r = 0; r < 5; ++r) {
        const char* what = nullptr;
        if (!ValidClock(v[r][1])) what = "The Starting time in row %d is invalid";
        else if (!ValidClock(v[r][2])) what = "The Ending time in row %d is invalid";
        else if (v[r][6] < 0 || v[r][6] > 100) what = "The Percent Nonstop in row %d is invalid";
        else if (v[r][7] != 0 && (v[r][7] < 60 || v[r][7] > 1800))
            what = "The standard speed in row %d is not zero or between 60 and 1800";
        // The return time divides by the speed in nm a minute: a row that
        // makes flights cannot do with 0.
        else if (v[r][7] == 0 && v[r][0] > 0) what = "The standard speed in row %d must be between 60 and 1800";
        if (what) {
            char text[120];
            std::snprintf(text, sizeof text, what, r + 1);
            InputError(dialog, text);
            return;
        }
    }
    // Negative counts are left out here just as the generating loop skips them. The default rows
    // add up to 82 pairs.
    int total = 0;
    for (int r = 0; r < 5; ++r)
        if (v[r][0] > 0) total += v[r][0];
    OpenProgress("Generating Hub Schedule", total);
    SetProgress(0);
    HubGenerator.Pairs = 0;
    HubGenerator.ScheduleFull = 0;
    for (int r = 0; r < 5; ++r) {
        if (v[r][0] <= 0) continue;
        GenerateHubSchedule(hub, r, v[r][0], v[r][1], v[r][2], v[r][3], v[r][4], v[r][5], v[r][6], v[r][7]);
        ScheduleChanged = 1;
    }
    CloseProgress();
    if (HubGenerator.ScheduleFull) {
        char text[160];
        std::snprintf(text, sizeof text, "The schedule is full (%d flights); the generation stopped there.",
                      ScheduleMax);
        LogMessage(text);
        win::MessageBox(dialog, text, "Generate a Hub Schedule", win::MB_OK);
    }
    // Reached even when the schedule filled up, since the pairs made so far stay in it. The input
    // errors return earlier and leave the dialog open for correction.
    win::EndDialog(dialog, 1);
}

} // namespace

win::INT_PTR GenerateHubProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    if (message == win::WM_INITDIALOG) {
        InitDialog(dialog);
        return 1;
    }
    if (message != win::WM_COMMAND) return 0;
    switch (win::LOWORD(wParam)) {
    case 1: Generate(dialog); return 1;
    case 2: win::EndDialog(dialog, 2); return 1;
    default: return 0;
    }
}

} // namespace legacy
