/*
 * Appends position samples of a flight to two text logs, one named per flight and one restarted
 * with each flight. TrackLogMinute, TrackLogPositionReport and TrackLogLoadComplete decide when a
 * row is due, and WriteFlightTrack names and opens the files, writes the header on first use and
 * adds the row. TrackLog carries the state between calls: an empty TrackFile makes the next write
 * start a flight, and LastRowMinute -1 means no row yet. ClearTrackLogNames restores both.
 * Failures gather as bits in Log.Status until a row is written.
 */
#include "engine/persistence/tracklog.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/folders.h"
#include "engine/state/geodesy.h"
#include "engine/state/monitor.h"
#include "engine/state/persistence.h"
#include "engine/state/planning.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "platform/win/clock.h"
#include "platform/win/files.h"

namespace {

constexpr int NotReadyBit = 1;
constexpr int CannotOpenBit = 2;
constexpr int WriteFailedBit = 4;
constexpr int LogbookBit = 8;

// FailureCount goes up only when a bit is new, so the same fault repeated every minute counts once
// until a good row resets the status.
void RaiseFault(int bit) {
    if (!(Log.Status & bit)) ++Log.FailureCount;
    Log.Status |= bit;
}

// The data folder counts as absolute when it starts with two backslashes
// or with a drive and a backslash.
void LogsFolder(char* out, int size) {
    // The parts are joined without adding a separator, so both folders must end in a backslash:
    // root "C:\Sim\" and data "Data\" give "C:\Sim\Data\Logs\".
    const char* d = Folders.DataFolder;
    out[0] = '\0';
    const bool absolute = (d[0] == '\\' && d[1] == '\\') || (d[0] && d[1] == ':' && d[2] == '\\');
    if (!absolute) BoundedCat(out, size, Folders.RootFolder);
    BoundedCat(out, size, d);
    BoundedCat(out, size, "Logs\\");
}

double AVar(const char* text) {
    // NaN becomes 0 because the callers cast the result to int, which is undefined for NaN.
    double v = 0.0;
    GetAVar(text, &v, nullptr, nullptr);
    return std::isnan(v) ? 0.0 : v;
}

int Whole(double v) { return static_cast<int>(v); }

void LookUpHomeBase() {
    // ClearTrackLogNames leaves HomeLooked set, so later flights reuse this index. A base of two
    // characters or fewer is not searched and leaves -1.
    if (TrackLog.HomeLooked) return;
    TrackLog.HomeLooked = 1;
    TrackLog.HomeIndex = -1;
    if (std::strlen(Airline.HomeBase) > 2) TrackLog.HomeIndex = FindIcao(Airline.HomeBase);
}

bool HasHome() { return TrackLog.HomeIndex >= 0 && TrackLog.HomeIndex < AirportTable.Count; }

void AirportPosition(const char* icao, double* lat, double* lon) {
    const int k = FindIcao(icao);
    *lat = k >= 0 ? AirportTable.Lat[k] : 0.0;
    *lon = k >= 0 ? AirportTable.Lon[k] : 0.0;
}

void WriteHeader(FILE* a, FILE* b) {
    char line[8192];
    auto both = [&](const char* text) {
        std::fputs(text, a);
        std::fputs(text, b);
    };
    both("ZuluTime,Type,Lat,Long,IAlt,Alt,Bearing(M),IAS,GS,WDir,WSpd,Fuel,MagVar,HomeBearing(T),HomeDistance\n");
    const int crew = Plane.PlaneExtraCockpitCrew + Plane.PlaneCopilot + 1;
    if (HasHome()) {
        const int h = TrackLog.HomeIndex;
        LogF("DR Hub: %s, Long: %f, Lat: %f, Country: %s, Next: %d, Ptr: %d.", Airline.HomeBase, AirportTable.Lon[h],
             AirportTable.Lat[h], AirportTable.Country[h], h + 1, h);
        std::snprintf(line, sizeof line, "Flight,%d,From,%s,To,%s,Hub,%s,%f,%f,Crew,%d,\n", CurrentFlight.FlightNumber,
                      CurrentFlight.Departure, CurrentFlight.Destination, Airline.HomeBase, AirportTable.Lat[h],
                      AirportTable.Lon[h], crew);
    } else {
        // Four empty fields stand in for the hub mark, its code, latitude and longitude, so Crew
        // stays the eleventh field in both forms.
        std::snprintf(line, sizeof line, "Flight,%d,From,%s,To,%s,,,,,Crew,%d,\n", CurrentFlight.FlightNumber,
                      CurrentFlight.Departure, CurrentFlight.Destination, crew);
    }
    both(line);
    both("PLN-ID/Lat/Long,");
    // With fewer than three waypoints the route line is built from the two airports instead; an
    // airport that is not in the table is written at 0,0.
    if (FlightPlan.Count < 3) {
        double lat, lon;
        AirportPosition(CurrentFlight.Departure, &lat, &lon);
        std::snprintf(line, sizeof line, "%s,%3.5f,%3.5f,", CurrentFlight.Departure, lat, lon);
        both(line);
        AirportPosition(CurrentFlight.Destination, &lat, &lon);
        std::snprintf(line, sizeof line, "%s,%3.5f,%3.5f\n", CurrentFlight.Destination, lat, lon);
        both(line);
        return;
    }
    const int n = FlightPlan.Count < WaypointMax ? FlightPlan.Count : WaypointMax;
    for (int k = 0; k < n; ++k) {
        std::snprintf(line, sizeof line, "%s,%3.5f,%3.5f,", FlightPlan.Wp.Ident[k], FlightPlan.Wp.Lat[k],
                      FlightPlan.Wp.Lon[k]);
        both(line);
    }
    both("\n");
}

void BuildRow(int kind, char* out, int size) {
    double seconds = 0.0;
    GetEVar("(E:ZULU TIME,seconds)", &seconds, nullptr, nullptr);
    const int zulu = std::isnan(seconds) ? 0 : Whole(seconds);
    char time[16];
    // 45296 seconds gives 12:34:56; the hour wraps at 24, so 86400 gives 00:00:00.
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", (zulu / 3600) % 24, (zulu / 60) % 60, zulu % 60);
    // The first confirmed row is told apart by LastRowMinute, so callers must update that only
    // after WriteFlightTrack returns.
    const char* type = kind == 0 ? "REGULAR" : TrackLog.LastRowMinute == -1 ? "CONFIRMED" : "CONFIRM COORDINATES";
    const MonitorState& m = Monitor;
    char home[64];
    if (HasHome()) {
        const int h = TrackLog.HomeIndex;
        const int nm = GetDistance(AirportTable.Lat[h], AirportTable.Lon[h], m.AircraftLatitude, m.AircraftLongitude, 0.0);
        std::snprintf(home, sizeof home, ",%3.1f,%d", Geo.LastMagneticCourse, nm);
    } else {
        std::snprintf(home, sizeof home, ",-1,-1");
    }
    const int fuel = Whole(m.FuelWeight10 * m.FuelGallons / 10.0);
    // The order of the values must follow the column line in WriteHeader. The last two columns
    // come from home, which brings its own leading comma.
    std::snprintf(out, size, "%s,%s,%f,%f,%d,%d,%d,%d,%d,%d,%d,%d,%3.2f%s\n", time, type, m.AircraftLatitude,
                  m.AircraftLongitude, Whole(AVar("(A:INDICATED ALTITUDE,feet)")), m.Altitude,
                  Whole(m.HeadingMagnetic), Whole(AVar("(A:AIRSPEED INDICATED,knots)")),
                  Whole(AVar("(A:GROUND VELOCITY,knots)")), Whole(AVar("(A:AMBIENT WIND DIRECTION,degrees)")),
                  Whole(AVar("(A:AMBIENT WIND VELOCITY,knots)")), fuel, AVar("(A:MAGVAR,degrees)"), home);
}

} // namespace

int WriteFlightTrack(int kind) {
    if (!Folders.ConfigLoaded) {
        RaiseFault(NotReadyBit);
        return -1;
    }
    if (!Folders.RootFolder[0]) return -1;

    // Must be read before the name is filled in below, since it also decides on the header and on
    // how the active file is opened.
    const bool first = TrackLog.TrackFile[0] == '\0';
    char folder[2048];
    LogsFolder(folder, sizeof folder);
    if (first) {
        char stamp[32];
        struct tm t = win::LocalTm();
        if (std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &t) == 0) stamp[0] = '\0';
        scpy(TrackLog.TrackFile, sizeof TrackLog.TrackFile, folder);
        BoundedCat(TrackLog.TrackFile, sizeof TrackLog.TrackFile, "DR_");
        BoundedCat(TrackLog.TrackFile, sizeof TrackLog.TrackFile, stamp);
        BoundedCat(TrackLog.TrackFile, sizeof TrackLog.TrackFile, ".log");
    }
    if (!TrackLog.ActiveFile[0]) {
        scpy(TrackLog.ActiveFile, sizeof TrackLog.ActiveFile, folder);
        BoundedCat(TrackLog.ActiveFile, sizeof TrackLog.ActiveFile, "DR_active.log");
    }

    FILE* track = win::OpenFile(TrackLog.TrackFile, "a");
    if (!track) {
        RaiseFault(CannotOpenBit);
        // Dropping the name makes the next call count as first again, with a fresh stamp and a
        // header.
        TrackLog.TrackFile[0] = '\0';
        LogMessage("ERROR: DR File could not be opened for writing.");
        return -1;
    }
    FILE* active = nullptr;
    if (first) {
        active = win::OpenFile(TrackLog.ActiveFile, "w");
        if (!active) {
            RaiseFault(CannotOpenBit);
            TrackLog.ActiveFile[0] = '\0';
            std::fclose(track);
            LogMessage("ERROR: DR Static File could not be opened for writing.");
            return -1;
        }
        LookUpHomeBase();
        WriteHeader(active, track);
    } else {
        // A failure here is tolerated: the row then goes to the flight's own file alone, and that
        // file decides the result.
        active = win::OpenFile(TrackLog.ActiveFile, "a");
    }

    char row[512];
    BuildRow(kind, row, sizeof row);
    if (active) std::fputs(row, active);
    // The flush brings out errors that buffering would hide until the close, such as a full disk.
    const bool written = std::fputs(row, track) >= 0 && std::fflush(track) == 0;
    if (!written) {
        RaiseFault(WriteFailedBit);
    } else if (Log.Status & LogbookBit) {
        // A good row clears the faults raised here but keeps the logbook bit, and the count of 1
        // matches that single bit.
        Log.Status = LogbookBit;
        Log.FailureCount = 1;
    } else {
        Log.Status = 0;
        Log.FailureCount = 0;
    }
    if (active) std::fclose(active);
    std::fclose(track);
    return written ? 0 : -1;
}

void TrackLogMinute() {
    MonitorState& m = Monitor;
    if (m.DeadReckoningMinutes < 1 || m.OnGround || !Pages.AirlineMode) return;
    // With an interval of 5 and the last row at minute 12, the next is due at 17. The minute is
    // stored even when the write fails, so the retry waits a whole interval.
    if (m.FlightMinutes - TrackLog.LastRowMinute < m.DeadReckoningMinutes) return;
    WriteFlightTrack(0);
    TrackLog.LastRowMinute = m.FlightMinutes;
}

void TrackLogPositionReport() {
    if (Monitor.DeadReckoningMinutes < 1) return;
    WriteFlightTrack(1);
    // A confirmed row restarts the interval for the regular ones.
    TrackLog.LastRowMinute = Monitor.FlightMinutes;
}

void TrackLogLoadComplete() {
    if (Monitor.DeadReckoningMinutes < 1 || TrackLog.LastRowMinute != -1) return;
    WriteFlightTrack(1);
    // Leaving -1 keeps the page from writing a second first row.
    TrackLog.LastRowMinute = 0;
}

void ClearTrackLogNames() {
    TrackLog.TrackFile[0] = '\0';
    TrackLog.ActiveFile[0] = '\0';
    TrackLog.LastRowMinute = -1;
}
