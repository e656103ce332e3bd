// Commitments (6), the open flights of the logbook with the hours before
// each lapses, and Statistics (5), the figures of the flight just flown.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/timeutil.h"
#include "engine/core/units.h"
#include "engine/device/display.h"
#include "engine/device/infopages.h"
#include "engine/device/pages.h"
#include "engine/groundops/dispatch.h"
#include "engine/groundops/planning.h"
#include "engine/state/airline.h"
#include "engine/state/device.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"

namespace {

constexpr int CommitmentRows = 4;       // rows 3 to 6
// The limit itself is not highlighted: 8 hours left stays plain, 7 is marked, and so is a negative
// figure for a flight past its time.
constexpr int HighlightHours = 8;

void Small(int row, const char* text, int colour) { AddDisplayItem(row, 1, 1, text, colour); }

// Whether the commitment's preflight file reads. The file is named by the
// flight's number and sequence, so both are lent to the record for the
// look and the open flight's own are put back afterwards; the file is only
// opened, so drawing the page leaves the open flight's plan as it was.
bool PreflightReadable(const FlightRecord& r) {
    // No return may come between lending the two fields and putting them back, or the open flight
    // would keep another flight's number and sequence.
    FlightInputs& f = CurrentFlight;
    const int number = f.FlightNumber, sequence = f.Sequence;
    f.FlightNumber = r.Logno;
    f.Sequence = r.Seq;
    const bool ok = PreflightFileOpens(r.DST) == 1;
    f.FlightNumber = number;
    f.Sequence = sequence;
    return ok;
}

const char* TurbulenceName(int level) {
    // The names are indexed by levels 0 to 4; the range test keeps any other value from reading
    // outside the array.
    static const char* const names[] = {"None", "Light", "Moderate", "Heavy", "Severe"};
    return level >= 0 && level <= 4 ? names[level] : "N/A";
}

void ReturnKeys() {
    AddLskText(6, 0, "<RETURN", ColourGreen);
    // SetOnlyLsk counts keys from zero and AddLskText from one, so 5 here is the key labelled 6
    // above. Code 9 is the return case in both handlers.
    SetOnlyLsk(5, 9);
}

} // namespace

// Shows the first four records with Status 0 in logbook order, without sorting by time left.
// Records with another status use up no row.
void DrawCommitments() {
    HeaderLine(1, 1, "Commitments", 6);
    int year = 0, day = 0, hour = 0, minute = 0;
    GetZuluTime(&year, &day, &hour, &minute);
    Small(2, "Flt   From  To  Expr  Aircraft", ColourWhite);
    int drawn = 0;
    // The stored count is capped at the array size, so a larger count cannot lead the loop past
    // the records.
    const int count = Logbook.Count < LogbookMax ? Logbook.Count : LogbookMax;
    for (int i = 0; i < count && drawn < CommitmentRows; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.Status != 0) continue;
        char aircraft[40];
        std::snprintf(aircraft, sizeof aircraft, "%s:%s", r.ACType, r.ACID);
        // Text of 14 characters is kept whole; from 15 on it is cut to 13, which keeps long
        // aircraft names from widening the row.
        if (std::strlen(aircraft) >= 15) aircraft[13] = '\0';
        // The sign of the stored year is dropped, so a record with a negative year is timed like
        // one with the positive year.
        const int outYear = std::abs(static_cast<int>(r.OutYear));
        const int since = SubtractStamps(year, day, hour, minute, outYear, r.OutDay, r.OutHour, r.LogOutMin);
        // The difference is in minutes and the division drops the remainder. With 48 DropHours and
        // 2500 minutes gone, 41 full hours count and 7 are left, so the row gets its highlight.
        const int left = Airline.DropHours - since / 60;
        char line[DisplayTextSize + 32];
        std::snprintf(line, sizeof line, "%5d %4s %4s %4d  %s", r.Logno, r.SRC, r.DST, left, aircraft);
        const int row = 3 + drawn;
        Small(row, line, PreflightReadable(r) ? ColourGreen : ColourRed);
        // The display places items only left, centred or right: the
        // highlight stands at the right end of the row.
        if (left < HighlightHours) {
            char hours[16];
            std::snprintf(hours, sizeof hours, "%d", left);
            AddDisplayItem(row, -2, 1, hours, ColourYellow);
        }
        ++drawn;
    }
    ReturnKeys();
    SetOnlyFunctionKeys(1);
    Pages.RefreshCountdown = 0;
}

void CommitmentsAction(int code) {
    LogF("ACARS %d: F%d ", Pages.PageId, code);
    switch (code) {
    case 9: GoToPage(10); break;
    case 10: GoToPage(-1); break;
    default: break;
    }
}

// Besides drawing, this can change the flight's figures: an impossible departure fuel or flight
// time is corrected in the shared state. The value buffer serves several lines in turn, so each
// must be formatted into text before the next figure is written.
void DrawStatistics() {
    HeaderLine(1, 1, "Statistics", 5);
    MonitorState& m = Monitor;
    OpenFlightValues& f = OpenFlight;
    int row = 2;
    char text[64];
    char value[UnitTextMax];
    // Each call takes the next free row, so a line left out below makes the following ones move up
    // and leaves no gap.
    auto line = [&](const char* t, int colour = ColourGreen) { Small(row++, t, colour); };

    DisplaySpeed(f.AvgGS, Profile.Speed, 0, value, 5);
    std::snprintf(text, sizeof text, "Ground Speed : %s", value);
    line(text);
    std::snprintf(text, sizeof text, "Landing Speed: %d FPM", std::abs(m.TouchdownVS));
    line(text);
    // Pitch and bank are held in hundredths, so 250 prints as 2.50. A value of exactly 90 leaves
    // the line out.
    if (m.TouchdownPitch != 90) {
        std::snprintf(text, sizeof text, "Landing Pitch: %2.2f", m.TouchdownPitch / 100.0);
        line(text);
    }
    if (m.TouchdownBank != 90) {
        std::snprintf(text, sizeof text, "Landing Bank : %2.2f", m.TouchdownBank / 100.0);
        line(text);
    }
    // The lower of the first two trackers and the higher of the last two are shown. They are held
    // in ten-thousandths: 12500 prints as 1.25.
    const int lowest = m.GTrackers[0] < m.GTrackers[1] ? m.GTrackers[0] : m.GTrackers[1];
    const int highest = m.GTrackers[2] > m.GTrackers[3] ? m.GTrackers[2] : m.GTrackers[3];
    std::snprintf(text, sizeof text, "Minimum Gs   : %1.2f", lowest / 10000.0);
    line(text);
    std::snprintf(text, sizeof text, "Maximum Gs   : %1.2f", highest / 10000.0);
    line(text);
    std::snprintf(text, sizeof text, "Maximum Turb : %s", TurbulenceName(m.MaxTurb));
    line(text);

    // FuelWeight10 is ten times the weight of a gallon, hence the division: 67 with 1000 gallons
    // gives 6700.
    const int fuelNow = static_cast<int>(m.FuelWeight10 * m.FuelGallons / 10);
    bool corrected = false;
    // More fuel now than at departure would make the burn negative. Doubling the present fuel
    // makes the burn equal to it: 3000 against 4000 becomes 8000, a burn of 4000. The new value is
    // stored, so a redraw with unchanged fuel does not correct it again.
    if (m.DepartureFuel < fuelNow) {
        LogF("Stats Error - Initial Fuel value incorrect = %d / %d", m.DepartureFuel, fuelNow);
        m.DepartureFuel = 2 * fuelNow;
        corrected = true;
    }
    const int burn = m.DepartureFuel - fuelNow;
    // The minutes divide the burn below, so zero must be raised to 1 first.
    if (f.Minutes < 1) {
        LogF("Stats Error - Initial Minutes value incorrect = %d", f.Minutes);
        f.Minutes = 1;
        corrected = true;
    }
    // Grey marks a burn drawn in the same pass that corrected the fuel or the minutes.
    DisplayFuel(burn, Profile.Liquid, 0, m.FuelWeight10, value, 7);
    std::snprintf(text, sizeof text, "Fuel Burn    : %s", value);
    line(text, corrected ? ColourGrey : ColourGreen);
    // The whole-number division comes first, so the hourly rate is a multiple of 60: 5000 over 90
    // minutes gives 55 a minute and 3300 an hour.
    DisplayFuel(burn / f.Minutes * 60, Profile.Liquid, 0, m.FuelWeight10, value, 7);
    std::snprintf(text, sizeof text, "Fuel Burn PPH: %s", value);
    line(text);
    std::snprintf(text, sizeof text, "Fault Code   : %d", f.Fault);
    line(text);

    ReturnKeys();
    SetOnlyFunctionKeys(0);
    Pages.RefreshCountdown = 0;
}

void StatisticsAction(int code) {
    LogF("ACARS %d: F%d ", Pages.PageId, code);
    switch (code) {
    // Returns to the page last stored in PreviousPage, which other handlers set, so the way back
    // depends on how the pilot came here.
    case 9: GoToPage(DeviceShell.PreviousPage); break;
    case 10: GoToPage(-1); break;
    default: break;
    }
}
