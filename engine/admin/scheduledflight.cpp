// The Scheduled Flight dialog (144): adds flights to the schedule in memory
// or changes the one selected in the schedule dialog.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/admin/schedules.h"
#include "engine/admin/shell.h"
#include "engine/admin/weatherfetch.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/world/airline.h"
#include "engine/world/airports.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"

// Lets the user type one flight and writes it into the in-memory schedule, either as a new last
// entry or over the selected one. Opening the dialog fills the boxes and settles which of the two
// modes applies. On Ok or Add, the boxes are first read and checked into a temporary record, and
// the schedule is touched only after every field has passed. A change closes the dialog, while an
// add clears the boxes and waits for the next flight. The caller learns of the result through the
// changed flag and the index set here, since cancelling after several adds keeps those flights.
int ScheduledFlightMode = 0;
int ScheduleSelected = -1;
int ScheduledFlightIndex = -1;

namespace {

constexpr int NumberBox = 1018, FromBox = 1019, ToBox = 1010, SizeBox = 1008, DepartureBox = 1011, DaysBox = 1012,
              ArrivalBox = 1016, ServiceBox = 1017, TypeBox = 1022;
// Legs 2 to 6: airport, departure, arrival, service.
constexpr int LegBoxes[5][4] = {
    {1013, 1023, 1024, 1025}, {1020, 1026, 1030, 1034}, {1021, 1027, 1031, 1035},
    {1014, 1028, 1032, 1036}, {1015, 1029, 1033, 1037},
};
// The position is the size class itself: it serves as the combo index, as MinSizeClass and as the
// result of matching the box text, so the order must not change.
const char* const SizeNames[5] = {"None", "Small", "Medium", "Large", "Heavy"};

// Set when the dialog opens and cleared before each EndDialog.
int FlightDialogOpen = 0;

// At most `chars` characters of a box.
void Read(win::HWND d, int id, char* out, int chars) {
    out[0] = '\0';
    // The Windows count includes the terminating zero, so `out` needs room for chars + 1
    // characters; the Typed arrays are sized for the limits passed to this.
    win::GetDlgItemText(d, id, out, chars + 1);
}

void Show(win::HWND d, int id, const char* text) { win::SetDlgItemText(d, id, text); }

// With "%04d" a time of 45 shows as "0045". A negative time can be shown as an empty box, which
// reads back as -1 where empty stands for "not given".
void ShowNumber(win::HWND d, int id, int value, bool emptyWhenNegative, const char* format = "%d") {
    char text[32] = "";
    if (!(emptyWhenNegative && value < 0)) std::snprintf(text, sizeof text, format, value);
    Show(d, id, text);
}

// Returns 0 so that a check can show its message and fail in one statement; the bool callers turn
// it into false.
int Refuse(win::HWND d, const char* text, const char* caption = "Input Error") {
    win::MessageBox(d, text, caption, win::MB_OK);
    return 0;
}

// A number box: empty gives `empty`; otherwise an optional "-" and digits
// only. False for anything else.
bool Number(const char* text, int empty, int* out) {
    if (!text[0]) {
        *out = empty;
        return true;
    }
    const char* p = text[0] == '-' ? text + 1 : text;
    // A lone "-" has no digits and is refused.
    if (!*p) return false;
    for (const char* q = p; *q; ++q)
        if (*q < '0' || *q > '9') return false;
    *out = std::atoi(text);
    return true;
}

// An hhmm time in low..2359 with its minutes at most 59.
bool Time(const char* text, int empty, int low, int* out) {
    int v = 0;
    if (!Number(text, empty, &v)) return false;
    // The range also applies to the `empty` value, so an empty box passes only when `empty` is at
    // least `low`. With low -1 a typed "-1" is accepted as "not given". 2359 passes, 1260 fails on
    // its minutes and 2400 on the range.
    if (v < low || v > 2359 || v % 100 > 59) return false;
    *out = v;
    return true;
}

// An empty box counts as service code 0.
bool Service(const char* text, int* out) { return Number(text, 0, out) && *out >= -1 && *out <= 2; }

// Selects an airport for a check; 1 found. A table that cannot be read gets
// the rebuild offer, then a second look ("...0").
int FindAirport(win::HWND d, char* icao, const char* what) {
    char text[200];
    int found = ScheduleBuild->CopyAirport(icao);
    if (found == 0) {
        // Only a result of 0 leads here. Unless the check returns 1 the field is refused without a
        // further message; after it, anything but 1 on the second look is refused.
        if (AirportDatabaseCheck(d, "DlgF", "Flights") != 1) return 0;
        found = ScheduleBuild->CopyAirport(icao);
        if (found != 1) {
            std::snprintf(text, sizeof text, "The %s ICAO ( %s ) was not found in the Airline's database. Fli0", what, icao);
            LogMessage(text);
            return Refuse(d, text, "Flights");
        }
    }
    if (found == -1) {
        std::snprintf(text, sizeof text, "The %s ICAO ( %s ) was not found in the Airline's database. Fli-1", what, icao);
        LogMessage(text);
        return Refuse(d, text, "Flights");
    }
    return 1;
}

// Runs on opening in add mode and again after each added flight, so nothing of the previous flight
// carries over into the next.
void ProposeNew(win::HWND d) {
    for (int id : {FromBox, ToBox, DepartureBox, ArrivalBox, TypeBox}) Show(d, id, "");
    for (const auto& leg : LegBoxes)
        for (int id : leg) Show(d, id, "");
    ShowNumber(d, NumberBox, HighestFlightNumber() + 1, false);
    win::SendDlgItemMessage(d, SizeBox, win::CB_SETCURSEL, 0, 0);
    Show(d, DaysBox, "0");
    Show(d, ServiceBox, "0");
}

void FillFrom(win::HWND d, const ScheduleEntry& e) {
    ShowNumber(d, NumberBox, e.FlightNumber, false);
    // The number of an existing flight cannot be edited; ReadFields and Store leave it alone in
    // change mode too.
    win::EnableWindow(win::GetDlgItem(d, NumberBox), 0);
    Show(d, FromBox, e.From);
    Show(d, ToBox, e.To);
    // A stored class outside 0..4 is shown as "None", and accepting the dialog then stores 0.
    const int size = e.MinSizeClass >= 0 && e.MinSizeClass <= 4 ? e.MinSizeClass : 0;
    win::SendDlgItemMessage(d, SizeBox, win::CB_SETCURSEL, static_cast<win::WPARAM>(size), 0);
    ShowNumber(d, DepartureBox, e.DepartureTime, true, "%04d");
    if (e.Expanded) {
        Show(d, TypeBox, e.AircraftType);
        ShowNumber(d, ArrivalBox, e.ArrivalTime, true, "%04d");
        ShowNumber(d, ServiceBox, e.ServiceCode, false);
    } else {
        Show(d, ServiceBox, "0");
    }
    Show(d, DaysBox, e.Days);
    for (int k = 0; k < 5; ++k) {
        Show(d, LegBoxes[k][0], e.Legs[k]);
        // The time boxes of an unused leg stay blank instead of showing stored values.
        if (!e.Legs[k][0]) continue;
        ShowNumber(d, LegBoxes[k][1], e.LegTimes[k][0], true, "%04d");
        ShowNumber(d, LegBoxes[k][2], e.LegTimes[k][1], true, "%04d");
        ShowNumber(d, LegBoxes[k][3], e.LegTimes[k][2], false);
    }
}

void Open(win::HWND d) {
    ReportWriteFailure();
    FlightDialogOpen = 1;
    const bool zulu = Options.UseZuluTime != 0;
    Show(d, 1362, zulu ? "(in 24-hour Zulu time)" : "(in 24-hour Local time)");
    Show(d, 1361, zulu ? "(Optional, in 24-hour Zulu time)" : "(Optional, in 24-hour Local time)");
    for (const char* name : SizeNames)
        win::SendDlgItemMessage(d, SizeBox, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(name));
    // Change mode needs a selection inside the schedule. Otherwise the mode is set back to 0, so
    // that Accept, which makes the same test, appends an entry.
    const bool change = ScheduledFlightMode == 1 && ScheduleSelected >= 0 && ScheduleSelected < Schedule.Count;
    if (change) {
        FillFrom(d, Schedule.Entries[ScheduleSelected]);
        Show(d, 1, "Ok");
    } else {
        ScheduledFlightMode = 0;
        ProposeNew(d);
        Show(d, 1, "Add");
    }
}

// What the boxes held after checking. Row k of `legs` and `times` is leg k + 2, because the first
// leg is from/to; each times row holds departure, arrival and service.
struct Typed {
    int number;
    char from[8], to[8];
    int size;
    char days[9];
    int departure, arrival, service;
    char type[16];
    char legs[5][8];
    int times[5][3];
};

// Reads and checks the fields in their order; false after the first error
// was shown. A changed entry keeps its number, whatever its file held.
bool ReadFields(win::HWND d, Typed& t, bool change) {
    char text[64];
    Read(d, NumberBox, text, 4);
    if (!change && (!Number(text, -1, &t.number) || t.number < 0))
        return Refuse(d, "The flight number must be a number from 0 to 9999");

    Read(d, FromBox, t.from, 4);
    // Codes are compared with strcmp further down, so case must be settled first.
    MakeUpper(t.from);
    if (std::strlen(t.from) < 2) return Refuse(d, "You must enter a departure airport code");
    if (!FindAirport(d, t.from, "Departure")) return false;

    Read(d, ToBox, t.to, 4);
    MakeUpper(t.to);
    if (std::strlen(t.to) < 2) return Refuse(d, "You must enter a destination airport code");
    if (!FindAirport(d, t.to, "Destination")) return false;

    Read(d, SizeBox, text, 6);
    t.size = 0;
    for (int s = 1; s < 5; ++s)
        if (!std::strcmp(text, SizeNames[s])) t.size = s;

    Read(d, DaysBox, t.days, 8);
    if (!t.days[0]) std::strcpy(t.days, "0");
    for (const char* p = t.days; *p; ++p)
        if (*p < '0' || *p > '7') return Refuse(d, "The valid codes in 'Weekdays' are the numbers 0 thru 7");

    Read(d, DepartureBox, text, 4);
    t.departure = -1;
    // An empty box keeps the -1 set above. The lower limit of 0 means a typed "-1" is refused
    // here, unlike in the arrival box.
    if (text[0] && !Time(text, -1, 0, &t.departure)) return Refuse(d, "Departure:  must enter a valid 24 hour time");
    Read(d, ArrivalBox, text, 4);
    if (!Time(text, -1, -1, &t.arrival)) return Refuse(d, "Arrival:  must enter a valid 24 hour time");
    Read(d, ServiceBox, text, 4);
    if (!Service(text, &t.service)) return Refuse(d, "Service Code must be 0, 1, 2, or -1");

    Read(d, TypeBox, t.type, 15);
    if (!AirlineTextValid(t.type)) return Refuse(d, "The 'A/C Specific Type' cannot hold ',', ':' or '='.");

    static const char* const Ordinals[4] = {"2nd", "3nd", "4th", "5th"};
    for (int k = 0; k < 5; ++k) {
        const int leg = k + 2;
        char msg[160];
        Read(d, LegBoxes[k][0], t.legs[k], 4);
        MakeUpper(t.legs[k]);
        // Rows without an airport keep zeros, which Store compares when it decides whether the
        // extended fields are needed.
        t.times[k][0] = t.times[k][1] = t.times[k][2] = 0;
        if (!t.legs[k][0]) continue;
        if (ScheduleBuild->CopyAirport(t.legs[k]) == -1) {
            std::snprintf(msg, sizeof msg, "Your Leg %d airport was not found in the database.", leg);
            return Refuse(d, msg);
        }
        // Checked on every filled row, this keeps the legs contiguous from the top, which Store
        // relies on to get the leg count from the last filled row.
        if (k > 0 && !t.legs[k - 1][0]) return Refuse(d, "Legs must start at the top and cannot skip a row.");
        // Legs are compared with the first destination and with each other but not with the
        // departure airport, so a flight may return to where it began.
        if (!std::strcmp(t.legs[k], t.to)) {
            std::snprintf(msg, sizeof msg, "Your Leg %d destination is the same as your first leg.", leg);
            return Refuse(d, msg);
        }
        for (int j = 0; j < k; ++j)
            if (!std::strcmp(t.legs[k], t.legs[j])) {
                std::snprintf(msg, sizeof msg, "Your Leg %d destination is the same as your %s leg.", leg, Ordinals[j]);
                return Refuse(d, msg);
            }
        // An empty departure is -1 ("not given") on legs 2 to 4 and 0000 on
        // legs 5 and 6, whose range starts at 0.
        const int noDeparture = leg >= 5 ? 0 : -1;
        Read(d, LegBoxes[k][1], text, 4);
        if (!Time(text, noDeparture, noDeparture, &t.times[k][0])) {
            std::snprintf(msg, sizeof msg, "Leg %d Departure:  must enter a valid 24 hour time", leg);
            return Refuse(d, msg);
        }
        Read(d, LegBoxes[k][2], text, 4);
        if (!Time(text, -1, -1, &t.times[k][1])) {
            std::snprintf(msg, sizeof msg, "Leg %d Arrival:  must enter a valid 24 hour time", leg);
            return Refuse(d, msg);
        }
        Read(d, LegBoxes[k][3], text, 4);
        if (!Service(text, &t.times[k][2])) {
            std::snprintf(msg, sizeof msg, "Leg %d Service Code must be 0, 1, 2, or -1", leg);
            return Refuse(d, msg);
        }
    }
    return true;
}

void Store(const Typed& t, ScheduleEntry& e, bool isNew) {
    if (isNew) e.FlightNumber = t.number;
    scpy(e.From, sizeof e.From, t.from);
    scpy(e.To, sizeof e.To, t.to);
    e.MinSizeClass = t.size;
    e.DepartureTime = t.departure;
    scpy(e.Days, sizeof e.Days, t.days);
    int stops = 0;
    for (int k = 0; k < 5; ++k) {
        scpy(e.Legs[k], sizeof e.Legs[k], t.legs[k]);
        if (t.legs[k][0]) stops = k + 1;
    }
    // The extended fields are written only when something needs them: a type of two or more
    // characters, a nonzero service code, an arrival (0000 counts) or a differing leg time. For a
    // new flight, a leg 2 with an empty departure reads as -1, differs from 0 and so is enough.
    bool extended = std::strlen(t.type) >= 2 || t.service != 0 || t.arrival >= 0;
    for (int k = 0; k < 5 && !extended; ++k)
        for (int v = 0; v < 3; ++v)
            if (t.times[k][v] != (isNew ? 0 : e.LegTimes[k][v])) extended = true;
    e.LegCount = stops;
    // The extended fields and the Expanded flag of a changed entry stay as they were in this case.
    if (!extended) return;
    e.Expanded = 1;
    scpy(e.AircraftType, sizeof e.AircraftType, t.type);
    e.ArrivalTime = t.arrival;
    e.ServiceCode = t.service;
    for (int k = 0; k < 5; ++k) {
        if (t.legs[k][0]) {
            std::memcpy(e.LegTimes[k], t.times[k], sizeof e.LegTimes[k]);
        } else {
            // An unused leg is stored as -1, -1, 0, not as the zeros in `times`. When such an
            // entry is changed later, 0 against -1 counts as a difference, so a cleared type or
            // arrival is still written.
            e.LegTimes[k][0] = e.LegTimes[k][1] = -1;
            e.LegTimes[k][2] = 0;
        }
    }
}

void Accept(win::HWND d) {
    const bool change = ScheduledFlightMode == 1 && ScheduleSelected >= 0 && ScheduleSelected < Schedule.Count;
    // Guards the append below, where Count is used as the index of the new entry; a change needs
    // no free slot.
    if (!change && Schedule.Count >= ScheduleMax) {
        char text[120];
        std::snprintf(text, sizeof text, "The schedule is full: it holds %d flights.", ScheduleMax);
        Refuse(d, text);
        return;
    }
    Typed t{};
    if (!ReadFields(d, t, change)) return;
    const int index = change ? ScheduleSelected : Schedule.Count;
    ScheduleEntry& e = Schedule.Entries[index];
    if (!change) {
        // The slot may hold data of an earlier entry, and Store does not write every field of a
        // plain flight.
        std::memset(&e, 0, sizeof e);
        ++Schedule.Count;
    }
    Store(t, e, !change);
    ScheduleChanged = 1;
    ScheduledFlightIndex = index;
    if (change) {
        FlightDialogOpen = 0;
        win::EndDialog(d, 1);
    } else {
        ProposeNew(d);
    }
}

} // namespace

int ScheduledFlightOpen() { return FlightDialogOpen; }

win::INT_PTR ScheduledFlightProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    switch (message) {
    case win::WM_INITDIALOG:
        Open(d);
        return 1;
    case win::WM_COMMAND:
        switch (win::LOWORD(wParam)) {
        case 1:
            Accept(d);
            return 1;
        // Id 2 is the standard Cancel id, which Windows also sends for Escape.
        case 2:
            FlightDialogOpen = 0;
            win::EndDialog(d, 0);
            return 1;
        default: return 0;
        }
    default: return 0;
    }
}
