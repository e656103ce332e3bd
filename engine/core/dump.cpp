/*
 * Writes one block of "##!" log lines describing the flight at a given event, and at touchdown
 * judges the landing against the runway's touchdown zone. DumpFlightState first refreshes the
 * derived times and weights, then takes one set of simulator values into Readings and hands it to
 * JudgeTouchdown when the event is EVENT_ON. The verdict stays behind in TdzResult and TdzText,
 * while its message is held back until the main lines are written. The event code then decides
 * which lines and line endings appear. Much of what is printed comes from shared state such as
 * Monitor, LinkInputs and DumpIn, so the values are as fresh as their last update.
 */
#include "engine/core/dump.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/core/units.h"
#include "engine/groundops/arrival.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/dumpstate.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/options.h"
#include "engine/state/parking.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/ramp.h"
#include "engine/state/simkind.h"
#include "engine/state/timeinfo.h"
#include "engine/state/watch.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/fuel.h"
#include "engine/world/geodesy.h"
#include "engine/weather/wind.h"
#include "engine/world/parking.h"
#include "engine/world/runways.h"
#include "platform/win/saturate.h"

namespace {

constexpr double MillibarsPerInHg = 33.8638866667;
constexpr double NmPerMetre = 1.0 / 1852.0;
constexpr int PrecipRain = 4;
constexpr int PrecipSnow = 8;

// What the simulator reads once per dump.
struct Readings {
    double cg, pitch, lat, lon, seaLevelMb, kohlsman, g;
    int bank, altitude, indicated, visibility, temperature, tat, windDirection, windSpeed, precip, tas, ias,
        gs, agl;
};

// The result starts at 0, so a read that leaves the output untouched yields 0 rather than a stray
// value. ReadInt works the same way.
double ReadDouble(const char* text) {
    double v = 0;
    GetAVar(text, &v, nullptr, nullptr);
    return v;
}

int ReadInt(const char* text) {
    int v = 0;
    GetAVar(text, nullptr, &v, nullptr);
    return v;
}

// Taken in one pass so that the touchdown verdict and the printed lines rest on the same values.
// The surface type is not part of it; it is read separately where it is needed.
Readings ReadSimulator() {
    Readings r{};
    r.cg = ReadDouble("(A:CG PERCENT,percent over 100)");
    r.pitch = ReadDouble("(A:PLANE PITCH DEGREES,degrees)");
    r.bank = GetBank();
    r.lat = ReadDouble("(A:PLANE LATITUDE,degrees)");
    r.lon = ReadDouble("(A:PLANE LONGITUDE,degrees)");
    r.altitude = ReadInt("(A:PLANE ALTITUDE,feet)");
    r.indicated = ReadInt("(A:INDICATED ALTITUDE,feet)");
    r.visibility = ReadInt("(A:AMBIENT VISIBILITY,feet)");
    r.temperature = ReadInt("(A:AMBIENT TEMPERATURE,celsius)");
    r.tat = ReadInt("(A:TOTAL AIR TEMPERATURE,celsius)");
    r.windDirection = ReadInt("(A:AMBIENT WIND DIRECTION,degrees)");
    r.windSpeed = ReadInt("(A:AMBIENT WIND VELOCITY,knots)");
    r.seaLevelMb = ReadDouble("(A:SEA LEVEL PRESSURE,millibars)");
    r.precip = ReadInt("(A:AMBIENT PRECIP STATE,enum)");
    r.tas = ReadInt("(A:AIRSPEED TRUE,knots)");
    r.ias = ReadInt("(A:AIRSPEED INDICATED,knots)");
    r.gs = ReadInt("(A:GROUND VELOCITY,knots)");
    r.kohlsman = ReadDouble("(A:KOHLSMAN SETTING HG,inHG)");
    r.agl = ReadInt("(A:PLANE ALT ABOVE GROUND,feet)");
    r.g = ReadDouble("(A:G FORCE,Gforce)");
    return r;
}

// Surface codes not listed count as soft. Code 0 is listed as hard, so a surface read that yields
// ReadInt's default 0 does not cancel a touchdown verdict.
bool HardSurface(int surface) {
    switch (surface) {
    case 0:
    case 4:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 19:
    case 23:
        return true;
    default:
        return false;
    }
}

bool EmergencyDeclared() {
    return LinkInputs.EmergencyFlags[1] != 0;
}

// Gives -1 for a flight without a destination; callers must test for a row of 0 or more before
// indexing AirportTable.
int DestinationRow() {
    if (CurrentFlight.Destination[0] == '\0') return -1;
    return FindIcao(CurrentFlight.Destination);
}

// TdzText holds a short text; a longer one is cut.
void SetTdzText(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The memcpy takes a fixed number of bytes, not the text's length, so the local buffer must never
// be smaller than TdzText less one. The last byte is set to zero by hand to end a text that was
// cut.
void SetTdzText(const char* fmt, ...) {
    char text[128];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    std::memcpy(TdzText, text, sizeof TdzText - 1);
    TdzText[sizeof TdzText - 1] = '\0';
}

void Append(char* tail, int size, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// The size is that of the whole buffer, not the room left, and tail must already hold a terminated
// string. One call adds at most 255 characters, the capacity of part.
void Append(char* tail, int size, const char* fmt, ...) {
    char part[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(part, sizeof part, fmt, ap);
    va_end(ap);
    BoundedCat(tail, size, part);
}

// The touchdown-zone verdict; leaves the message to log (empty for none).
void JudgeTouchdown(const Readings& r, char* message, int size) {
    // Emptied before the helicopter exit, since the caller logs any message that is not empty.
    message[0] = '\0';
    if (Aircraft.Helicopter) {
        TdzResult = TDZ_NOT_APPLICABLE;
        return;
    }
    // Inside is the starting verdict, and the branches below only move away from it. With an
    // emergency declared, a missing runway or a missed zone leaves it standing.
    TdzResult = TDZ_INSIDE;
    // RunwayChoice is read after this call, so keep the order. The returned number serves the
    // runway's name, while CurrentIndex selects the table row.
    const int number = OnRunwayEx(r.lat, r.lon, 1);
    char runway[16] = "N/A";
    const int index = RunwayChoice.CurrentIndex;
    // Guards the table access below. With an emergency declared, TdzText keeps its earlier content
    // here and only the message reports the missing runway.
    if (index < 0 || index >= RunwayMax) {
        scpy(message, size,
             "##! You do not appear to have landed on a simulator runway, so there is no TDZ to measure "
             "against.  Oops.");
        if (!EmergencyDeclared()) {
            SetTdzText("Rwy:N/A  TDZ:N/A");
            TdzResult = TDZ_NO_RUNWAY;
        }
    } else {
        RunwayText(number, runway);
        const RunwayEntry& rw = RunwayTable.Runways[index];
        const int available = static_cast<int>(rw.Length) - static_cast<int>(rw.Displaced);
        // The zone is half of the runway beyond the displaced threshold, but at most 3000 ft. A
        // length of 5500 with 500 displaced leaves 5000 and a zone of 2500; one of 9000 with none
        // displaced gives 3000. At 6000 both rules give 3000, so there is no jump.
        const int zone = available < 6000 ? available / 2 : 3000;
        const double nm = Haversine(nullptr, Monitor.AircraftLatitude, Monitor.AircraftLongitude,
                                    rw.ThresholdLat, rw.ThresholdLon);
        // Nautical miles go through metres to feet: 0.5 nm is 926 m, about 3038 ft.
        const double feet = nm / NmPerMetre * FeetPerMetre;
        char length[UnitTextMax];
        // Touching down exactly at the zone's end counts as inside, with 0 remaining. In a 2500 ft
        // zone, 1800 ft from the threshold leaves 700 ft, while 2900 ft misses by 400 ft. The
        // short text marks a miss with a "+" before the figure.
        if (feet <= zone) {
            DisplayAltitude(SaturateInt(zone - feet), Profile.Altitude, 0, length, 16);
            std::snprintf(message, static_cast<size_t>(size),
                          "##! Landed in TDZ, Runway %s, %s remaining from %d.", runway, length, zone);
            SetTdzText("Rwy:%s  TDZ:%s", runway, length);
        } else {
            DisplayAltitude(SaturateInt(feet - zone), Profile.Altitude, 0, length, 16);
            std::snprintf(message, static_cast<size_t>(size), "##! Missed TDZ, Runway %s, by %s from %d.",
                          runway, length, zone);
            SetTdzText("Rwy:%s  TDZ:+%s", runway, length);
            // An emergency spares the pilot the missed verdict, though the message and TdzText
            // still show by how much the zone was missed.
            if (!EmergencyDeclared()) TdzResult = TDZ_MISSED;
            if (RunwayChoice.Diagnostics[0]) {
                BoundedCat(message, size, "  Details: ");
                BoundedCat(message, size, RunwayChoice.Diagnostics);
            }
        }
    }
    const int surface = ReadInt("(A:SURFACE TYPE,enum)");
    const int destination = DestinationRow();
    // This runs last because it overrides the verdict above, including a missing runway. It needs
    // a destination found in the table that has hard runways; for a destination with soft runways
    // only, or an unknown one, the measured result stands. When the verdict was TDZ_NO_RUNWAY the
    // text already reads N/A and is left alone.
    if (!HardSurface(surface) && destination >= 0 && AirportTable.HardRwy[destination] > 0) {
        if (TdzResult != TDZ_NO_RUNWAY) SetTdzText("Rwy:%s  TDZ:N/A", runway);
        scpy(message, size, "TDZ Not Applied on soft or water surfaces.");
        TdzResult = TDZ_NOT_APPLICABLE;
    }
}

} // namespace

// A null event is printed as an empty name. The code chooses the lines, so a new event code must
// be checked against the range tests below, which rely on the numeric order of FlightEventCode.
int DumpFlightState(const char* event, int code) {
    if (!event) event = "";

    // Refresh.
    const double totalWeight = GetTotalWeight();
    const double magVar = GetMagVar();
    double localSeconds = 0;
    GetEVar("(E:LOCAL TIME,seconds)", &localSeconds, nullptr, nullptr);
    const int local = SaturateInt(localSeconds);
    // Local time arrives as seconds since midnight: 45296 gives hour 12 and, from the remaining
    // 2096 seconds, minute 34.
    const int localHour = local / 3600, localMinutes = local % 3600 / 60;
    int year = 0, day = 0, hour = 0, minute = 0;
    GetZuluTime(&year, &day, &hour, &minute);
    GetTimeText(year, day, hour, minute);
    GetETE(1);
    const int blockMinutes = GetMinutes(code + 100);

    // The simulator's readings.
    const Readings r = ReadSimulator();
    PlanIn.MutedLog = 0;
    // FuelWeight10 is ten times the weight of a gallon. With 1000 gallons and a factor of 67,
    // 67000 / 10 gives 6700.
    const int fuelRemaining = SaturateInt(Monitor.FuelGallons * Monitor.FuelWeight10) / 10;

    // Touchdown.
    char tdzMessage[1024] = "";
    if (code == EVENT_ON) {
        JudgeTouchdown(r, tdzMessage, sizeof tdzMessage);
    }

    // Printed g and wind.
    double g = code == EVENT_ON ? Monitor.TouchdownG / 10000.0 : r.g;
    if (Options.DisableGforce) g = 1.0;
    // Subtracting the variation turns a true direction into a magnetic one. A wind from 5 with a
    // variation of 12 gives -7, which wraps to 353.
    int windDirection = SaturateInt(r.windDirection - magVar);
    if (windDirection < 0) windDirection += 360;

    // Flight Event.
    char yearText[96] = "";
    if ((code >= EVENT_INIT && code <= EVENT_OUT) || code == EVENT_IN)
        std::snprintf(yearText, sizeof yearText, "Year: %d. DOY: %d. SV: %d. WS: %d. ", year, day,
                      Sim.SimVersion, Sim.InterfaceKind);
    char awayText[64] = "";
    // The unattended-flight watch: minutes of ended away periods, else the running one.
    if (Guard.TotalMinutes != 0)
        std::snprintf(awayText, sizeof awayText, "Captain Away (1): %d. ", Guard.TotalMinutes);
    else if (Guard.IBB != 0)
        std::snprintf(awayText, sizeof awayText, "Captain Away (2): %d. ", blockMinutes - Guard.IBB);
    LogF("##! Flight Event: %s. %sStd Time: %s. Local Hour: %d. Local Minutes: %d. Block Minutes: %d. %sLat: "
         "%f. Long: %f. Magvar: %2.3f. Plane Altitude: %d ft. (Indicated: %d ft.) AGL: %d ft.",
         event, yearText, Times.TimeText, localHour, localMinutes, blockMinutes, awayText, r.lat, r.lon,
         magVar, r.altitude, r.indicated, r.agl);

    // Next Waypoint, airborne on a plan.
    const int next = FlightPlan.NextWaypoint;
    // Airborne means a takeoff minute is set and a landing minute is not. The index is checked
    // against both the plan's count and the array size, since it indexes the Wp arrays directly;
    // index 0 is left out.
    if (FlightPlan.Count > 1 && next > 0 && next < FlightPlan.Count && next < WaypointMax &&
        code < EVENT_ON && Monitor.OffMinute != 0 && Monitor.OnMinute == 0) {
        LogF("##! Next Waypoint: %s (%d of %d). Distance (from Last Waypoint): %d. Lat: %f. Long: %f. "
             "Bearing: "
             "%d. DeviateCount: %d. MessagesFromDispatch: %d.",
             FlightPlan.Wp.Ident[next], next, FlightPlan.Count, SaturateInt(Monitor.WaypointDistance),
             FlightPlan.Wp.Lat[next], FlightPlan.Wp.Lon[next], NavWatch.WaypointBearing, Monitor.NPWDC,
             NavWatch.MissedMessages);
    }

    // Aircraft Data.
    char tail[256] = "";
    // A failed altimeter still prints its setting, marked INOP, so the log shows the value either
    // way.
    if (LinkInputs.Inop.BAROMETER_INOP == 1)
        Append(tail, sizeof tail, " Altimeter (INOP): %2.2f inHg.", r.kohlsman);
    else
        Append(tail, sizeof tail, " Altimeter: %2.2f inHg.", r.kohlsman);
    if ((Monitor.OnGround || code == EVENT_OFF) && Icing.GroundIce != 0)
        Append(tail, sizeof tail, " GroundIce (Extra weight): %d.", Icing.GroundIce);
    if (Options.EnableOrvoBrakes || InterfaceState.BRAKETEMP != 0)
        Append(tail, sizeof tail, " Max Brake Temp: %d.", GetBrakeTemp());
    const int gyroHeading = SaturateInt(Monitor.HeadingGyro);
    const int fuelWritten = SaturateInt(SimWrites.FuelWrittenTotal * Monitor.FuelWeight10 / 10.0);
    // With nothing written this prints 4093; a written weight of 100 prints 4093 + 700 = 4793.
    const int fuelCheck = FuelWriteCheckOffset + fuelWritten * FuelWriteCheckFactor;
    LogF(
        "##! Aircraft Data: IAS: %d. TAS: %d. GS:%d. VS:%d. Pitch: %f. Bank: %f. C/G: %2.2f%%. GForce:%2.4f "
        "MaxG: %d. MinG: %d. A/C Weight: %f. (Xtra Weight: %d.) Fuel remaining: %d. Fuel flow (current): %d. "
        "Heading: %d. CabinPressure: %d ft. CabinTemp: %dC. Landing Gear: %d. Exhaust cutoff: %d.%s",
        r.ias, r.tas, r.gs, LinkInputs.LastGoodVS, r.pitch, static_cast<double>(r.bank), r.cg * 100, g,
        Monitor.MaxG, Monitor.MinG, totalWeight, DumpIn.ExtraWeight, fuelRemaining, Requests.TotalFuelFlow,
        gyroHeading, LinkInputs.CabinAltModel, DumpIn.CabinTemperature, GetGear(), fuelCheck, tail);

    // WX Data.
    tail[0] = '\0';
    if (Monitor.MaxTurb > 0)
        Append(tail, sizeof tail, " (max: %d duration: %d).", Monitor.MaxTurb, DumpIn.TurbulenceDuration);
    const double seaLevelInHg = r.seaLevelMb / MillibarsPerInHg;
    // The takeoff run estimate starts from the longer of the two known lengths and is corrected
    // for weight, temperature, altitude and pressure. It is printed at EVENT_OUT and EVENT_OFF,
    // and a result of 0 is left out.
    if (code == EVENT_OUT || code == EVENT_OFF) {
        const int roll = Aircraft.DefTakeoffLength > Aircraft.SimTakeoffLength ? Aircraft.DefTakeoffLength
                                                                               : Aircraft.SimTakeoffLength;
        const double run = DensityCorrection(roll, Aircraft.MaxTakeoffWeight, totalWeight, r.temperature,
                                             r.altitude, seaLevelInHg);
        if (run != 0) Append(tail, sizeof tail, " Est TOR: %5.1f.", run);
    }
    if (code == EVENT_LOADING_COMPLETE || code == EVENT_OUT || code == EVENT_OFF || code == EVENT_ON ||
        code == EVENT_IN)
        Append(tail, sizeof tail, " Surface: %d.", ReadInt("(A:SURFACE TYPE,enum)"));
    if (r.precip == PrecipRain) BoundedCat(tail, sizeof tail, " Precip: Rain.");
    if (r.precip == PrecipSnow) BoundedCat(tail, sizeof tail, " Precip: Snow.");
    double headwind = 0, crosswind = 0;
    // The wind passed in already has the variation taken off, to match the gyro heading. Passing
    // r.windDirection instead would skew both components by the variation.
    CalcWindComponents(gyroHeading, windDirection, r.windSpeed, &headwind, &crosswind);
    LogF("##! WX Data: Wind: %d at %d. Sea Level Pressure: %f. Temp: %d. TAT: %d. HW: %f. XW: %f. Reported "
         "Visibility: %d. Turb: %d. %s",
         windDirection, r.windSpeed, seaLevelInHg, r.temperature, r.tat, headwind, crosswind, r.visibility,
         DumpIn.TurbulenceLevel, tail);
    FlushLogBuf();

    // The touchdown-zone message.
    if (code == EVENT_ON && tdzMessage[0]) LogMessage(tdzMessage);

    // Block time, cabin service and the g-force ring.
    if (code >= EVENT_OFF && code <= EVENT_IN) {
        const int margin = GetBlockMargins(Monitor.PlannedBlockMinutes, blockMinutes, nullptr, nullptr);
        // Both parts carry the margin's sign, so they print as absolute values behind one explicit
        // minus. A margin of -75 splits into -1 and -15 and prints "-1:15"; for -20 the hours are
        // 0, and without the separate sign the minus would be lost.
        const int hours = margin / 60, minutes = margin % 60;
        tail[0] = '\0';
        if (code < EVENT_IN) {
            const int row = DestinationRow();
            // A destination that is missing or not in the table prints a distance of 0.
            const int distance =
                row >= 0 ? GetDistance(r.lat, r.lon, AirportTable.Lat[row], AirportTable.Lon[row], magVar)
                         : 0;
            Append(tail, sizeof tail, " Remaining Direct Distance: %d.", distance);
            Append(tail, sizeof tail, " Minutes to IN (Estimated): %d.", Requests.EteMinutes);
        }
        if (Requests.RevisionCount != 0)
            Append(tail, sizeof tail, " Block Time Revisions: %d.", Requests.RevisionCount);
        if (DumpIn.MsdCount != 0) Append(tail, sizeof tail, " MSD Count: %d.", DumpIn.MsdCount);
        if (code == EVENT_OFF) Append(tail, sizeof tail, " Complainer: %d.", Monitor.ComplainerAboard);
        LogF("##! Flight Data: Block Time %s%d:%02d. AAP:%d.%s", margin < 0 ? "-" : "", std::abs(hours),
             std::abs(minutes), LinkInputs.AirPhase, tail);

        const CabinServiceState& cs = DumpIn.CabinService;
        // Cabin service is reported up to touchdown, and only with passengers and attendants
        // aboard on a flight of type 2 or with the combi option on. A Code of -1 suppresses the
        // line.
        if (code <= EVENT_ON && CurrentFlight.Passengers != 0 && Plane.PlaneAttendants != 0 &&
            (ParkingIn.FlightType == 2 || Options.EnableCombi) && cs.Code != -1) {
            char counter[64] = "";
            if (cs.Status != 0)
                std::snprintf(counter, sizeof counter, " Counter: %d. Limit: %d.", cs.Counter,
                              cs.CounterLimit);
            LogF(
                "##! PAX Service: Code: %d. Type: %d. Prohibit: %d. Status: %d. Limit: %d. PAX: %d. NSP: %d. "
                "NSC: %d. Completed: %d.%s",
                cs.Code, cs.Type, cs.Prohibit, cs.Status, cs.Limit, cs.Served, cs.Nsp, cs.Nsc, cs.Completed,
                counter);
        }

        // The ring is printed by slot index, not by age. The line is built directly in the shared
        // LogBuffer, so no other logging belongs between the first copy and the flush.
        if (LinkInputs.Stage >= 4 && LinkInputs.Stage <= 6) {
            scpy(LogBuffer, sizeof LogBuffer, "GFTs:");
            for (int i = 0; i < GForceRingSize; ++i) {
                char entry[32];
                std::snprintf(entry, sizeof entry, " %d: %d", i, Getters.GForceRing[i]);
                BoundedCat(LogBuffer, sizeof LogBuffer, entry);
            }
            FlushLogBuf();
        }
    }

    // Parking.
    if (ParkingTable.HighestIndex >= 0) {
        // At EVENT_IN this shows the GateIndex held before the search below, since GetNearestSpot
        // runs afterwards.
        LogF("Parking details for %s.  GNo:%d, GNa:%d, GNe:%d, GI:%d.", ParkingTable.Icao,
             OpenFlight.GateNumber, OpenFlight.GateName, ParkingTable.HighestIndex, CurrentSpot.GateIndex);
        if (code == EVENT_IN) {
            GetNearestSpot(0);
            // A negative index after the search means no spot was found, and ParkingName must not
            // be called with it.
            if (CurrentSpot.GateIndex >= 0) {
                char name[32];
                ParkingName(CurrentSpot.GateIndex, name, 0);
                char where[48];
                std::snprintf(where, sizeof where, " (%d/%dM)", CurrentSpot.Course, CurrentSpot.Distance);
                LogF("%s %s%s", "Nearest parking:", name, where);
            } else {
                LogMessage("No parking spot is detected.");
            }
        }
    }
    return 0;
}
