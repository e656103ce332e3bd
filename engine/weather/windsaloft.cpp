/*
 * Turns winds-aloft text into rows of WindsStationTable, one line at a time. A header line sets
 * the level altitudes and has to come before the station lines, which are skipped until one is
 * seen. Each station line is matched to an airport position, and its column groups are decoded
 * into direction, speed and temperature. Rows are appended to those the table already holds,
 * because the parser does not reset the count.
 */
#include "engine/weather/windsaloft.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/state/airports.h"
#include "engine/state/windsaloft.h"
#include "engine/world/airports.h"

namespace {

// Shorter lines, such as blank lines and brief remarks, are skipped before any column is read.
constexpr int ShortestLine = 64;
constexpr int HeaderColumns[WindsLevelCount] = {4, 12, 19, 27, 35, 43, 50, 57, 64};
constexpr int FirstGroupColumn = 9;
constexpr int GroupWidth = 8;
constexpr int LastSlot = 9;
// A direction of 99 tens of degrees marks light and variable wind.
constexpr int LightAndVariable = 990;
// Speeds of 100 knots or more are sent as direction + 500, speed - 100.
constexpr int FastWindOffset = 500;

// The number in n characters from column at; the line buffer is zero-filled
// past its end, so short lines read as 0.
int NumberAt(const char* line, int at, int n) {
    // The zero fill terminates the copied digits, so n may be at most 7.
    char part[8] = {};
    std::memcpy(part, line + at, static_cast<size_t>(n));
    return std::atoi(part);
}

// 1 found, else logs why and returns 0.
int StationPosition(char* icao, double* lat, double* lon) {
    // The loaded airport table is tried first; CopyAirport is the second source and delivers its
    // result in SelectedAirport.
    const int row = FindIcaoLoad(icao, 0);
    if (row >= 0) {
        *lat = AirportTable.Lat[row];
        *lon = AirportTable.Lon[row];
        return 1;
    }
    const int found = CopyAirport(icao);
    if (found == 1) {
        *lat = SelectedAirport.Lat;
        *lon = SelectedAirport.Lon;
        return 1;
    }
    if (found == 0) LogMessage("APDB-PWA()");
    LogF("The Departure ICAO ( %s ) was not found in the Airline's database. Pwa-1", icao);
    return 0;
}

} // namespace

void PWA(int stationMode, const char* text) {
    WindsStationTableState& w = WindsStationTable;
    w.HeaderSeen = 0;
    if (!text) return;
    // Four-letter identifiers push the columns one place to the right, so this shift is added to
    // the header and station offsets alike.
    const int s = stationMode == 1 ? 1 : 0;

    const char* next = text;
    while (*next) {
        const char* end = std::strchr(next, '\n');
        const int full = end ? static_cast<int>(end - next) : static_cast<int>(std::strlen(next));
        // Each line is zero-filled so fixed columns past its end read as empty.
        char line[WindsLineSize] = {};
        // An overlong line is cut to the buffer, but the cursor below advances by the full length,
        // so its tail is not taken for a new line.
        int n = full < WindsLineSize - 1 ? full : WindsLineSize - 1;
        std::memcpy(line, next, static_cast<size_t>(n));
        if (n > 0 && line[n - 1] == '\r') line[--n] = '\0';
        next = end ? end + 1 : next + full;

        if (n < ShortestLine) continue;
        if (line[0] == 'F' && line[1] == 'T' && line[2] == ' ') {
            // A further header in the same text replaces the altitudes and the header text.
            w.HeaderSeen = WindsHeaderSeen;
            for (int k = 0; k < WindsLevelCount; ++k)
                w.LevelAltitudes[k] = std::atoi(line + HeaderColumns[k] + s);
            std::memcpy(w.HeaderText, line, sizeof w.HeaderText);
            continue;
        }
        if (w.HeaderSeen == 0) continue;
        // A full table drops further stations; the check for a negative count protects the row
        // index.
        if (w.Count >= WindsStationMax || w.Count < 0) continue;

        char icao[8] = {};
        if (s) {
            std::memcpy(icao, line, 4);
        } else {
            icao[0] = 'K';
            std::memcpy(icao + 1, line, 3);
        }
        double lat = 0, lon = 0;
        // An unknown station ends the whole parse. Rows stored before it remain.
        if (!StationPosition(icao, &lat, &lon)) return;

        WindsStationRow& r = w.Stations[w.Count];
        std::memset(&r, 0, sizeof r);
        std::memcpy(r.Icao, icao, sizeof r.Icao);
        r.Lat = lat;
        r.Lon = lon;
        r.Direction[0] = NumberAt(line, 4 + s, 2) * 10;
        r.Speed[0] = NumberAt(line, 6 + s, 2);
        // A group of "9900" reads as 990 and is stored as direction 0 with its speed.
        if (r.Direction[0] == LightAndVariable) {
            r.Direction[0] = 0;
        } else if (r.Direction[0] > 360) {
            // The lowest level is sent like the others.
            r.Direction[0] -= FastWindOffset;
            // For example, "7319" reads as 730 and 19, and is stored as 230 degrees at 119 knots.
            r.Speed[0] += 100;
        }
        for (int slot = 1; slot <= LastSlot; ++slot) {
            const int col = FirstGroupColumn + (slot - 1) * GroupWidth;
            // Slots beyond the end of the line keep the zeros from the memset above.
            if (col >= n) break;
            int direction = NumberAt(line, col + s, 2) * 10;
            int speed = NumberAt(line, col + s + 2, 2);
            if (direction == LightAndVariable) {
                direction = 0;
            } else if (direction > 360) {
                direction -= FastWindOffset;
                speed += 100;
            }
            r.Direction[slot] = direction;
            r.Speed[slot] = speed;
            // The sign is part of the three characters: "2425-07" gives 240 degrees, 25 knots and
            // -7.
            r.Temperature[slot] = NumberAt(line, col + s + 4, 3);
        }
        std::memcpy(r.Line, line, sizeof r.Line);
        // The count rises only once the row is complete.
        ++w.Count;
    }
}
