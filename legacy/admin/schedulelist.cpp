// The older build's schedule list on the current schedule dialog.
#include "legacy/admin/schedulelist.h"

#include <cstdio>
#include <cstring>

#include "engine/admin/schedules.h"
#include "engine/state/airports.h"
#include "engine/state/planning.h"
#include "legacy/admin/pages.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/log.h"

namespace legacy {

int ScheduleChanged = 0;

namespace {

template <size_t N>
void Copy(char (&out)[N], const char* text) {
    // The array's size comes from the argument itself, so a longer text is cut to N - 1 characters
    // and still ends with its terminator.
    std::snprintf(out, N, "%s", text);
}

// Set while an editor runs on the older table filled from the list.
bool EditorOnCopy = false;

int OlderLoad() {
    const int r = LoadSchedule();
    // The table is converted whatever LoadSchedule returned, so the dialog's list mirrors the
    // older table in every case; the result is only passed on.
    ToDialogSchedule();
    return r;
}

int OlderWrite() {
    // The list goes back into the older table first, since that is what WriteSchedule works from.
    // A list too long for it ends here with -1, before the file is written.
    if (FromDialogSchedule() != 1) {
        LogF("WriteSchedule: %d flights are more than the schedule takes (%d)", ::Schedule.Count, ScheduleMax);
        return -1;
    }
    return WriteSchedule();
}

void EditorOpening() {
    ScheduleChanged = 0;
    // The editors work on the older table, so the list is copied into it first. When it does not
    // fit, the flag is false and EditorClosed returns 0 without copying anything over the list.
    EditorOnCopy = FromDialogSchedule() == 1;
}

int EditorClosed() {
    if (!EditorOnCopy) return 0;
    EditorOnCopy = false;
    ToDialogSchedule();
    return ScheduleChanged;
}

// The older airport file stands in for the current table: an airport it
// holds is selected with what the checks and the printout read of it.
int OlderCopyAirport(char* icao) {
    if (!icao || ReadAirportInfo(icao) != 1) return -1;
    ::SelectedAirportRecord& a = ::SelectedAirport;
    Copy(a.Icao, AirportInfo.Icao);
    Copy(a.ListedIcao, AirportInfo.Icao);
    a.Lat = AirportInfo.Lat;
    a.Lon = AirportInfo.Lon;
    a.Rwy = AirportInfo.Runway;
    a.Hard = AirportInfo.Hard;
    a.Tower = AirportInfo.Tower;
    a.Ils = AirportInfo.Ils;
    a.Military = AirportInfo.Military;
    Copy(a.Name, AirportInfo.Name);
    a.Valid = 1;
    a.SelectedIndex = -1;
    return 1;
}

} // namespace

const ScheduleDialogBuild OlderScheduleBuild = {OlderLoad, OlderWrite, GenerateHubProc, ImportTrafficToolsProc,
                                                nullptr, EditorOpening, EditorClosed, OlderCopyAirport};

void UseOlderScheduleDialog() { ::ScheduleBuild = &OlderScheduleBuild; }

void ToDialogSchedule() {
    // Unqualified Schedule is the older table, ::Schedule the dialog's list. A negative count
    // reads as 0 and one above ScheduleMax as ScheduleMax.
    const int count = Schedule.Count < 0 ? 0 : Schedule.Count > ScheduleMax ? ScheduleMax : Schedule.Count;
    for (int i = 0; i < count; ++i) {
        const ScheduledFlight& f = Schedule.Flights[i];
        ::ScheduleEntry& e = ::Schedule.Entries[i];
        // Resetting the entry clears what an earlier fill left in it, such as leg texts beyond
        // those copied below.
        e = ::ScheduleEntry{};
        e.FlightNumber = f.Number;
        Copy(e.From, f.Departure);
        Copy(e.To, f.Destination);
        e.MinSizeClass = f.Value;
        e.DepartureTime = f.DepartureTime;
        Copy(e.Days, f.Code);
        // Only the texts the entry counts are its own.
        const int texts = f.TextCount < 0 ? 0 : f.TextCount > ScheduleTextMax ? ScheduleTextMax : f.TextCount;
        for (int t = 0; t < texts; ++t) Copy(e.Legs[t], f.Texts[t]);
        e.LegCount = texts;
        e.Expanded = f.Expanded ? 1 : 0;
        Copy(e.AircraftType, f.Description);
        e.ArrivalTime = f.Detail1;
        e.ServiceCode = f.Detail2;
        for (int t = 0; t < ScheduleTextMax; ++t) {
            e.LegTimes[t][0] = f.TextValue1[t];
            e.LegTimes[t][1] = f.TextValue2[t];
            e.LegTimes[t][2] = f.TextValue3[t];
        }
    }
    ::Schedule.Count = count;
    ::Schedule.HighestFlightNumber = Schedule.HighestFlight;
}

int FromDialogSchedule() {
    const int count = ::Schedule.Count < 0 ? 0 : ::Schedule.Count;
    // Refused before the first write, so the older table keeps its flights and its count.
    if (count > ScheduleMax) return -1;
    for (int i = 0; i < count; ++i) {
        const ::ScheduleEntry& e = ::Schedule.Entries[i];
        ScheduledFlight& f = Schedule.Flights[i];
        std::memset(&f, 0, sizeof f);
        f.Number = e.FlightNumber;
        Copy(f.Departure, e.From);
        Copy(f.Destination, e.To);
        f.Value = e.MinSizeClass;
        f.DepartureTime = e.DepartureTime;
        Copy(f.Code, e.Days);
        int texts = 0;
        // All text slots are copied, and the last filled one sets the least count: with LegCount 0
        // and slots 0 and 1 filled, TextCount becomes 2. A larger LegCount wins, up to
        // ScheduleTextMax.
        for (int t = 0; t < ScheduleTextMax; ++t) {
            Copy(f.Texts[t], e.Legs[t]);
            if (f.Texts[t][0]) texts = t + 1;
        }
        f.TextCount = e.LegCount > texts ? (e.LegCount > ScheduleTextMax ? ScheduleTextMax : e.LegCount) : texts;
        f.Expanded = e.Expanded ? 1 : 0;
        Copy(f.Description, e.AircraftType);
        f.Detail1 = e.ArrivalTime;
        // Only the low byte is kept: 300 is stored as 44. The third time of each leg below is
        // narrowed the same way.
        f.Detail2 = static_cast<uint8_t>(e.ServiceCode & 0xFF);
        for (int t = 0; t < ScheduleTextMax; ++t) {
            f.TextValue1[t] = e.LegTimes[t][0];
            f.TextValue2[t] = e.LegTimes[t][1];
            f.TextValue3[t] = static_cast<uint8_t>(e.LegTimes[t][2] & 0xFF);
        }
    }
    Schedule.Count = count;
    // The highest number only rises on the way back: with 120 in the list and 150 in the older
    // table, 150 stays. ToDialogSchedule overwrites the list's value instead.
    if (::Schedule.HighestFlightNumber > Schedule.HighestFlight) Schedule.HighestFlight = ::Schedule.HighestFlightNumber;
    return 1;
}

void ScheduleSortOrder(const win::NMLISTVIEW* notification) {
    if (notification) SortByColumn(notification->iSubItem);
}

void PrintScheduleNotes(std::string* text) {
    if (!text) return;
    *text += "\n";
    *text += ScheduleNoteLines;
}

} // namespace legacy
