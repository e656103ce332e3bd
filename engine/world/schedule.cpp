/*
 * Reads the airline's schedule and turns its entries, or randomly chosen destinations, into
 * flights with times, payload and fuel. MFT calls GF again and again; GF walks the schedule from
 * Schedule.Cursor, falls back to a charter when the walk yields nothing, and lets NewDes work out
 * altitude and block fuel. Each flight is built in CurrentFlight and, if accepted, copied into
 * LegTable, so a later attempt overwrites what an earlier one left there. The last two functions
 * search the logbook for an open flight that fits the pilot, the aircraft and the place.
 */
#include "engine/world/schedule.h"

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/planning.h"
#include "engine/monitor/monitor.h"
#include "engine/persistence/logentries.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/flightrecord.h"
#include "engine/state/folders.h"
#include "engine/state/geodesy.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airline.h"
#include "engine/world/airports.h"
#include "engine/world/alternates.h"
#include "engine/world/flightplan.h"
#include "engine/world/fuel.h"
#include "engine/world/geodesy.h"
#include "engine/world/runways.h"
#include "engine/world/vprofile.h"
#include "platform/win/files.h"
#include "platform/win/saturate.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// size counts the terminator: size 8 keeps at most seven characters and cuts the rest. The source
// is read no further than that, and it must not overlap the destination because memcpy is used.
void Copy(char* dest, int size, const char* src) {
    if (size <= 0) return;
    size_t n = strnlen(src, static_cast<size_t>(size) - 1);
    std::memcpy(dest, src, n);
    dest[n] = '\0';
}

// Guards divisors: zero and negative rates or speeds become 1.
int Positive(int v) { return v > 0 ? v : 1; }

bool OptionsEchoOn() { return Options.DontDisplayOptions + Options.OptionLoadCount == 0; }

// Steps over the separator the last field stopped on and reads the next.
int NextField(int width) {
    if (Reader.Line[Reader.Position] != '\0') ++Reader.Position;
    ReadTokenMax(RT_UPPER | RT_SKIPLEAD, width);
    // The token is trimmed in place and stays valid only until the next read, so callers convert
    // or copy it before asking for another field. The length returned is that of the trimmed text,
    // so a field of blanks counts as empty.
    TrimBlanks(Reader.Token);
    return static_cast<int>(std::strlen(Reader.Token));
}

// Folds the negative results of FindIcao into -1, so callers have a single value for an airport
// not found.
int IndexOf(const char* icao) {
    const int i = FindIcao(icao);
    return i >= 0 ? i : -1;
}

int LandingRunway() { return Aircraft.DefLandingLength > 0 ? Aircraft.DefLandingLength : Aircraft.SimLandingLength; }

// Taxi-out and taxi-in of a trip; an airport without ground times enters
// the cache with zero minutes.
void TaxiTimes(int dep, int dst, int* taxiOut, int* total) {
    // The zeros stand when a lookup finds nothing. x takes the half that isn't wanted: the taxi-in
    // time of the departure and the taxi-out time of the destination.
    int o = 0, in = 0, x = 0;
    if (!LookupGroundTimes(AirportTable.Icao[dep], AirportTable.Rwy[dep], &o, &x))
        CacheGroundTimes(AirportTable.Icao[dep], 0, 0);
    if (!LookupGroundTimes(AirportTable.Icao[dst], AirportTable.Rwy[dst], &x, &in))
        CacheGroundTimes(AirportTable.Icao[dst], 0, 0);
    *taxiOut = o;
    *total = o + in;
}

// Phases returns at least one minute for each phase, so the minutes can't show that a trip has no
// room for cruise. A cruiseDistance of 0 does, and the callers then try a lower altitude.
struct PhaseMinutes {
    int climb, cruise, descent;
    int cruiseDistance;
};

// Splits a trip into climb, cruise and descent, using the climb rate for both vertical phases.
// Distance 300, altitude 30000, airports at 0, rate 2000 and 300 knots both ways give 15 minutes
// and 75 miles for climb and again for descent. The 150 miles left at 450 knots give 19 minutes of
// cruise.
PhaseMinutes Phases(int distance, int altitude, int depElev, int dstElev, int cruiseSpeed) {
    PhaseMinutes m{};
    const int rate = Positive(Aircraft.ClimbRate);
    int climbMinutes = (altitude - depElev) / rate;
    // An airport near or above the altitude gives less than a minute; the climb is then counted
    // from zero elevation.
    if (climbMinutes < 1) climbMinutes = altitude / rate;
    // The division by 60 comes first and cuts the fraction: 250 knots count as 4 miles a minute.
    const int climbDistance = Aircraft.ClimbSpeed / 60 * climbMinutes;
    int descentMinutes = (altitude - dstElev) / rate;
    if (descentMinutes < 1) descentMinutes = altitude / rate;
    const int descentDistance = Aircraft.DescentSpeed / 60 * descentMinutes;
    int cruiseDistance = distance - climbDistance - descentDistance;
    if (cruiseDistance < 0) cruiseDistance = 0;
    // Works in hundredths of an hour and then in minutes to keep some precision in integers: 150 *
    // 100 / 450 is 33, and 33 * 60 / 100 is 19.
    m.climb = climbDistance * 100 / Positive(Aircraft.ClimbSpeed) * 60 / 100;
    m.cruise = cruiseDistance * 100 / Positive(cruiseSpeed) * 60 / 100;
    m.descent = descentDistance * 100 / Positive(Aircraft.DescentSpeed) * 60 / 100;
    if (m.climb < 1) m.climb = 1;
    if (m.cruise < 1) m.cruise = 1;
    if (m.descent < 1) m.descent = 1;
    m.cruiseDistance = cruiseDistance;
    return m;
}

// 1430 becomes 14 * 60 + 30 = 870.
int MinutesOfDay(int hhmm) { return hhmm / 100 * 60 + hhmm % 100; }

} // namespace

// --- Schedule file --------------------------------------------------------------

int LoadSchedule() {
    // Reset before the file is opened, so a failed open leaves an empty schedule and not the
    // previous airline's.
    Schedule.Count = 0;
    char path[2600];
    char name[sizeof Profile.CurrentAirline];
    scpy(name, sizeof name, Profile.CurrentAirline);
    MakeUpper(name);
    path[0] = '\0';
    BoundedCat(path, sizeof path, Folders.RootFolder);
    BoundedCat(path, sizeof path, "Skyhollow\\Airlines\\");
    BoundedCat(path, sizeof path, name);
    BoundedCat(path, sizeof path, "_schedule.txt");
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        if (OptionsEchoOn()) LogF("ERROR: LoadSchedule not opened (%s)", path);
        return -1;
    }
    while (ReadLine(fp, 255)) {
        if (Reader.Line[0] == ';' || Reader.Length < 2) continue;
        if (ReadToken(RT_KEY) == 0) continue;
        char key[64];
        Copy(key, sizeof key, Reader.Token);
        if (!std::strcmp(key, "FLIGHT")) {
            if (Schedule.Count >= ScheduleMax) continue;
            // The entry is filled in place but belongs to the table only once Count is raised. A
            // row rejected halfway is cleared and overwritten by the next one.
            ScheduleEntry& e = Schedule.Entries[Schedule.Count];
            std::memset(&e, 0, sizeof e);
            NextField(32);
            e.FlightNumber = std::atoi(Reader.Token);
            const int f = NextField(7);
            Copy(e.From, 7, Reader.Token);
            const int t = NextField(7);
            Copy(e.To, 7, Reader.Token);
            const int s = NextField(32);
            e.MinSizeClass = std::atoi(Reader.Token);
            const int dt = NextField(32);
            e.DepartureTime = std::atoi(Reader.Token);
            const int dy = NextField(8);
            Copy(e.Days, 8, Reader.Token);
            // Origin, destination, size class, departure time and days must all be present. An
            // empty flight number isn't tested and reads as 0.
            if (!f || !t || !s || !dt || !dy) continue;
            // Reads up to six onward airports and stops at the first empty one. The sixth goes to
            // slot 5 while LegCount stays 5; the searches below look at slots 0 to 4 only.
            for (int k = 0; k < 6; ++k) {
                if (!NextField(8)) break;
                Copy(e.Legs[e.LegCount < 5 ? e.LegCount : 5], 8, Reader.Token);
                if (k == 5) {
                    e.LegCount = 5;
                    break;
                }
                ++e.LegCount;
            }
            if (e.FlightNumber > Schedule.HighestFlightNumber) Schedule.HighestFlightNumber = e.FlightNumber;
            ++Schedule.Count;
        } else if (!std::strcmp(key, "EXPAND")) {
            NextField(32);
            const int number = std::atoi(Reader.Token);
            // An EXPAND row extends the entry kept last and must carry its number. The row of a
            // rejected flight is thus normally ignored instead of changing the entry before it.
            if (Schedule.Count < 1 || Schedule.Entries[Schedule.Count - 1].FlightNumber != number) continue;
            ScheduleEntry& e = Schedule.Entries[Schedule.Count - 1];
            e.Expanded = 1;
            e.AircraftType[0] = '\0';
            e.ArrivalTime = e.ServiceCode = 0;
            NextField(16);
            Copy(e.AircraftType, 16, Reader.Token);
            NextField(32);
            e.ArrivalTime = std::atoi(Reader.Token);
            NextField(32);
            e.ServiceCode = std::atoi(Reader.Token);
            std::memset(e.LegTimes, 0, sizeof e.LegTimes);
            // Each leg has three values: departure time, arrival time and service code. Values
            // missing at the end of the row stay 0 from the memset.
            for (int k = 0; k < e.LegCount && k < 6; ++k)
                for (int v = 0; v < 3; ++v) {
                    if (Reader.Line[Reader.Position] != ',') break;
                    NextField(32);
                    e.LegTimes[k][v] = std::atoi(Reader.Token);
                }
        }
    }
    std::fclose(fp);
    return 1;
}

int FindScheduleDep(int flightNumber, const char* departure) {
    if (!departure || !departure[0]) return -1;
    // An empty schedule is loaded on demand, so while the file is missing or holds no flights each
    // call tries to read it again.
    if (Schedule.Count == 0) LoadSchedule();
    for (int i = 0; i < Schedule.Count; ++i) {
        const ScheduleEntry& e = Schedule.Entries[i];
        if (e.FlightNumber != flightNumber || std::strcmp(e.From, departure) != 0) continue;
        // A hit also writes the times and service code into CurrentFlight. For an entry without an
        // EXPAND row the arrival time and service code are 0. Without a hit CurrentFlight is left
        // alone.
        CurrentFlight.DepartureTime = e.DepartureTime;
        CurrentFlight.ArrivalTime = e.ArrivalTime;
        CurrentFlight.ServiceCode = CurrentFlight.BaseServiceCode = e.ServiceCode;
        return i;
    }
    return -1;
}

int FindScheduleLeg(int flightNumber, const char* icao) {
    if (Schedule.Count == 0) LoadSchedule();
    int found = -1, slot = -1;
    for (int i = 0; i < Schedule.Count; ++i) {
        const ScheduleEntry& e = Schedule.Entries[i];
        if (e.FlightNumber != flightNumber) continue;
        // The loops don't stop at a hit, so when several entries or slots match, the last one
        // counts.
        for (int k = 0; k < 5; ++k)
            if (e.Legs[k][0] && !std::strcmp(e.Legs[k], icao)) {
                found = i;
                slot = k;
            }
    }
    // Only an expanded entry has leg times. For others the index is returned and the times in
    // CurrentFlight stay as they were.
    if (found >= 0 && Schedule.Entries[found].Expanded) {
        const ScheduleEntry& e = Schedule.Entries[found];
        CurrentFlight.DepartureTime = e.LegTimes[slot][0];
        CurrentFlight.ArrivalTime = e.LegTimes[slot][1];
        CurrentFlight.ServiceCode = CurrentFlight.BaseServiceCode = e.LegTimes[slot][2];
    }
    return found;
}

int ShiftLegs() {
    // Moves each onward airport one place forward and drops the first. The rows must be copied in
    // rising order, or one would be overwritten before it was moved.
    for (int k = 0; k < 4; ++k) Copy(CurrentFlight.RouteIcaos[k], 8, CurrentFlight.RouteIcaos[k + 1]);
    CurrentFlight.RouteIcaos[4][0] = '\0';
    return 1;
}

// Returns 0 when one of the first four characters is a digit and the airline doesn't accept such
// codes. An index outside the table passes.
int NumericIcaoOk(int index) {
    if (Airline.Numeric) return 1;
    if (index < 0 || index >= AirportMax) return 1;
    const char* icao = AirportTable.Icao[index];
    for (int i = 0; i < 4 && icao[i]; ++i)
        if (icao[i] >= '0' && icao[i] <= '9') return 0;
    return 1;
}

// --- Flight numbers ---------------------------------------------------------------

int MakeFlightNumber() {
    const int base = Random(501) + Schedule.HighestFlightNumber;
    // Returns the largest of the candidate, the logbook numbers and the numbers already offered.
    // The caller adds one, so the new number is above them all.
    auto highest = [](int candidate) {
        for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i)
            if (Logbook.Records[i].Logno > candidate) candidate = Logbook.Records[i].Logno;
        for (int r = 0; r < LegTable.Count && r < LegSlotMax; ++r)
            if (LegTable.FlightNumber[r] > candidate) candidate = LegTable.FlightNumber[r];
        return candidate;
    };
    // Without a schedule number the random base would hide the empty-career
    // range of 100..199, so it only counts once a schedule was read.
    int candidate = base >= 0 && Schedule.HighestFlightNumber > 0 ? base : 0;
    candidate = highest(candidate);
    if (candidate == 0) candidate = Random(100) + 99;
    ++candidate;
    if (Airline.MaxFlightNo <= 0 || candidate <= Airline.MaxFlightNo) return candidate + Random(Options.Flightgap);
    // Past the airline's highest number the search starts again from the random base. It steps up
    // until the number is absent from the logbook and above the numbers on offer, and after 512
    // steps takes the one it has reached.
    candidate = base;
    for (int tries = 0; tries < 512; ++tries) {
        bool free = true;
        for (int i = 0; i < Logbook.Count && i < LogbookMax && free; ++i)
            if (Logbook.Records[i].Logno == candidate) free = false;
        for (int r = 0; r < LegTable.Count && r < LegSlotMax && free; ++r)
            if (LegTable.FlightNumber[r] >= candidate) free = false;
        if (free) break;
        candidate += Random(Options.Flightgap);
    }
    return candidate;
}

// --- Destinations ------------------------------------------------------------------

int PickRandomDestination() {
    // Drawn once per call, so either all candidates must be nodes or none has to be.
    const bool nodesOnly = NodeTable.Count > 0 && Options.Percentnode > 0 && Random(100) < Options.Percentnode;
    int origin = CurrentAirport.Index;
    // Without a current airport the origin comes from the flight's departure code, and failing
    // that the position stored in Generation is used.
    if (origin < 0) origin = IndexOf(CurrentFlight.Departure);
    const int n = AirportTable.Count;
    // Also protects the division by n and the random draw below.
    if (n <= 0) return -1;
    const double lat = origin >= 0 ? AirportTable.Lat[origin] : Generation.DepartureLat;
    const double lon = origin >= 0 ? AirportTable.Lon[origin] : Generation.DepartureLon;
    const int search = Generation.SearchDistance;
    int pass = 0;
    auto qualifies = [&](int c) {
        const int d = GetDistance(lat, lon, AirportTable.Lat[c], AirportTable.Lon[c], 0.0);
        if (d > search || d <= 20) return false;
        // The shortest distance allowed falls with each pass. With a search distance of 600 it is
        // 300 at first, 200 in the next pass and 100 in pass 4. It applies only with a time limit
        // of 60 minutes or more.
        if (Airline.DefTimeLimit >= 60 && d < search / (pass + 2)) return false;
        if (nodesOnly && !IsNode(AirportTable.Icao[c])) return false;
        // Set by MFT for charter destinations already tried in this round, so a new draw doesn't
        // bring them back.
        if (Generation.CharterMark[c]) return false;
        if (c == origin) return false;
        if (RunwaySuitable(c, LandingRunway(), nullptr, nullptr, 0) != 2) return false;
        char text[ReasonTextMax] = "";
        int code = 0;
        // IAA writes a reason into the text when it objects; a text still empty means the airport
        // is accepted.
        IAA(origin, c, -1, text, &code, 0);
        return text[0] == '\0';
    };
    // Makes up to 4n + 1 random draws, 401 for 100 airports, and no more than 64000.
    for (int i = 0; i <= 4 * n && i < 64000; ++i) {
        pass = i / n;
        const int c = Random(n);
        if (qualifies(c)) return c;
    }
    // Random draws can miss a suitable airport, so the table is then walked in order. pass keeps
    // its last value, and with it the most relaxed minimum distance reached.
    for (int c = 0; c < n; ++c)
        if (qualifies(c)) return c;
    return -1;
}

int NewDes(int mode, int payload, int expectedMinutes, int cruiseAltitude, const char* departure,
           const char* destination) {
    // These four values are divisors in the profile, so nothing is computed without them. The
    // return codes are -3 for this case, -1 for an unknown airport, -2 for a trip too short to
    // fly, 0 when only route data was asked for, and otherwise the minutes in the air.
    if (Aircraft.ClimbRate < 1 || Aircraft.ClimbSpeed < 1 || Aircraft.CruiseSpeed < 1 || Aircraft.DescentSpeed < 1)
        return -3;
    const int dep = IndexOf(departure);
    if (dep >= 0) {
        // Stored before the destination is checked, so the departure position is kept even if the
        // call then returns -1.
        Generation.DepartureLat = AirportTable.Lat[dep];
        Generation.DepartureLon = AirportTable.Lon[dep];
    }
    const int dst = IndexOf(destination);
    if (dep < 0 || dst < 0) return -1;
    CurrentFlight.DepartureIndex = dep;
    CurrentFlight.DestinationIndex = dst;
    int distance = 0;
    int legs = 0, speedSum = 0;
    // With a flight plan the distance is the sum of its legs, and the speed sum adds the wind
    // component to each planned speed. MFT sets the count to -1, so for offered flights this loop
    // does nothing.
    for (int i = 1; i < FlightPlan.Count && i < WaypointMax; ++i, ++legs) {
        distance += GetDistance(FlightPlan.Wp.Lat[i - 1], FlightPlan.Wp.Lon[i - 1], FlightPlan.Wp.Lat[i],
                                FlightPlan.Wp.Lon[i], GetMagVar());
        speedSum += FlightPlan.Prof.PlannedSpeed[i] + FlightPlan.Prof.WindComponent[i];
    }
    // No usable plan: the direct distance is taken. Zeroing legs and speeds makes the profile
    // below use the aircraft's cruise speed.
    if (distance < 3) {
        distance = GetDistance(AirportTable.Lat[dep], AirportTable.Lon[dep], AirportTable.Lat[dst],
                               AirportTable.Lon[dst], GetMagVar());
        legs = speedSum = 0;
    }
    Generation.PlanLegCount = legs;
    Generation.PlanSpeedSum = speedSum;
    CurrentFlight.Distance = distance;
    // Read directly after GetDistance; another distance call in between could put a different
    // course here.
    CurrentFlight.Course = SaturateInt(Geo.LastMagneticCourse);
    if (distance < 3) return -2;
    int altitude = cruiseAltitude;
    // Limits the altitude to what the aircraft can climb in a third of the trip. For 90 miles, 300
    // knots and a rate of 2000 that is 6 minutes, or 12000.
    const int cap = SaturateInt(Aircraft.ClimbRate * (distance / 3.0) / Aircraft.ClimbSpeed * 60.0);
    if (cap < altitude) altitude = cap;
    // Short trips get a lower level: 90 miles allow 9000, which is below 12000, so
    // DirectionalAltitude chooses instead.
    if (distance * 100 < altitude) altitude = DirectionalAltitude(distance, 0, dep, dst);
    int taxiOut = 0, totalTaxi = 0;
    TaxiTimes(dep, dst, &taxiOut, &totalTaxi);
    CurrentFlight.TaxiOutMinutes = taxiOut;
    CurrentFlight.TaxiMinutes = totalTaxi;
    // With zero minutes the caller gets distance, course and taxi times; altitude and fuel in
    // CurrentFlight aren't touched.
    if (expectedMinutes == 0) return 0;
    const int meanSpeed = legs > 0 && speedSum > 0 ? speedSum / legs : 0;
    for (;;) {
        PhaseMinutes m = Phases(distance, altitude, AirportTable.Alt[dep], AirportTable.Alt[dst],
                                meanSpeed > 0 ? meanSpeed : Aircraft.CruiseSpeed);
        const int sum = m.climb + m.cruise + m.descent;
        // A trip computed at under 95 percent of the expected time is stretched in cruise. With
        // 15, 30 and 15 minutes against 100 expected, 60 is below 95 and cruise becomes 70.
        if (sum < 0.95 * expectedMinutes) m.cruise = expectedMinutes - m.climb - m.descent;
        std::snprintf(LogBuffer, sizeof LogBuffer, "NewDes(%d %s) p:%d, E:%d, a:%d, flt=%3.0f", mode, destination,
                      payload, expectedMinutes, altitude, static_cast<double>(m.cruise));
        if (!PlanIn.MutedLog)
            FlushLogBuf();
        else
            LogBuffer[0] = '\0';
        CurrentFlight.CruiseAltitude = altitude;
        CurrentFlight.BlockFuel = EF(3, m.climb, m.cruise, m.descent, totalTaxi, payload);
        // Climb and descent used up the whole distance. The profile is computed again 2000 lower,
        // overwriting altitude and fuel, until some cruise remains or 4000 is reached.
        if (m.cruiseDistance < 1) {
            if (altitude <= 4000) return -2;
            altitude -= 2000;
            continue;
        }
        return m.climb + m.cruise + m.descent;
    }
}

// Computes trip fuel along the same lines as NewDes but always by the direct distance, with no
// payload, and without storing the result in CurrentFlight. The unnamed parameters have no effect.
// The negative returns mean the same as in NewDes.
int EstimateTrip(const char* departure, const char* destination, int, int fuelCapacity, int) {
    if (Aircraft.ClimbRate < 1 || Aircraft.ClimbSpeed < 1 || Aircraft.CruiseSpeed < 1 || Aircraft.DescentSpeed < 1)
        return -3;
    const int dep = IndexOf(departure);
    const int dst = IndexOf(destination);
    if (dep < 0 || dst < 0) return -1;
    const int distance = GetDistance(AirportTable.Lat[dep], AirportTable.Lon[dep], AirportTable.Lat[dst],
                                     AirportTable.Lon[dst], GetMagVar());
    if (distance < 3) return -2;
    int altitude = Aircraft.CruiseAltitude;
    const int cap = SaturateInt(Aircraft.ClimbRate * (distance / 3.0) / Aircraft.ClimbSpeed * 60.0);
    if (cap < altitude) altitude = cap;
    if (distance * 100 < altitude) altitude = DirectionalAltitude(distance, 0, dep, dst);
    int taxiOut = 0, totalTaxi = 0;
    TaxiTimes(dep, dst, &taxiOut, &totalTaxi);
    for (;;) {
        const PhaseMinutes m = Phases(distance, altitude, AirportTable.Alt[dep], AirportTable.Alt[dst],
                                      Aircraft.CruiseSpeed);
        int fuel = EF(2, m.climb, m.cruise, m.descent, totalTaxi, 0);
        if (m.cruiseDistance < 1) {
            if (altitude <= 4000) return -2;
            altitude -= 2000;
            continue;
        }
        // The result never exceeds the tank, so a value equal to the capacity may mean that the
        // trip needs more.
        if (fuel > fuelCapacity) fuel = fuelCapacity;
        return fuel;
    }
}

int FuelForBlockTime(int blockMinutes) {
    const int dep = IndexOf(CurrentFlight.Departure);
    if (dep < 0) return -1;
    Generation.DepartureLat = AirportTable.Lat[dep];
    Generation.DepartureLon = AirportTable.Lon[dep];
    const int dst = IndexOf(CurrentFlight.Destination);
    // If the destination isn't found, the distance, course and taxi minutes already in
    // CurrentFlight stay and are used below.
    if (dst >= 0) {
        CurrentFlight.Distance = GetDistance(AirportTable.Lat[dep], AirportTable.Lon[dep], AirportTable.Lat[dst],
                                             AirportTable.Lon[dst], GetMagVar());
        CurrentFlight.Course = SaturateInt(Geo.LastMagneticCourse);
        int taxiOut = 0, totalTaxi = 0;
        TaxiTimes(dep, dst, &taxiOut, &totalTaxi);
        CurrentFlight.TaxiOutMinutes = taxiOut;
        CurrentFlight.TaxiMinutes = totalTaxi;
    }
    // Climb is counted from zero elevation to cruise altitude, and the same minutes serve for the
    // descent because both use the climb rate.
    const int climbMinutes = Aircraft.CruiseAltitude / Positive(Aircraft.ClimbRate);
    const int climbDistance = Aircraft.ClimbSpeed / 60 * climbMinutes;
    const int descentDistance = Aircraft.DescentSpeed / 60 * climbMinutes;
    int climb = climbDistance * 100 / Positive(Aircraft.ClimbSpeed) * 60 / 100;
    int descent = descentDistance * 100 / Positive(Aircraft.DescentSpeed) * 60 / 100;
    if (climb < 1) climb = 1;
    if (descent < 1) descent = 1;
    // Cruise takes what the block time leaves, less one minute: 120 minutes with 15 each for taxi,
    // climb and descent leave 74. The function then returns 104, the time without taxi.
    const int cruise = blockMinutes - CurrentFlight.TaxiMinutes - climb - descent - 1;
    int fuel = EF(1, climb, cruise, descent, CurrentFlight.TaxiMinutes, CurrentFlight.Payload);
    // Amounts above 10000 go up to the next full thousand: 12300 becomes 13000, and an exact 12000
    // also becomes 13000.
    if (fuel > 10000) fuel = (fuel / 1000 + 1) * 1000;
    CurrentFlight.BlockFuel = fuel;
    return climb + cruise + descent;
}

// --- The schedule walk ----------------------------------------------------------------

namespace {

// Which leg of the entry starts at the current airport: 0 from, 1 to,
// 2.. leg n-1; the leg's destination goes to dest. A skip text otherwise.
const char* ChainLeg(const ScheduleEntry& e, const char* here, int* start, const char** dest) {
    // dest points into the schedule entry and isn't a copy, so it must be used before the schedule
    // is loaded again. The origin is tested first and wins if the airport also occurs later in the
    // chain.
    if (!std::strcmp(e.From, here)) {
        *start = 0;
        *dest = e.To;
        return nullptr;
    }
    if (!std::strcmp(e.To, here) && e.Legs[0][0]) {
        *start = 1;
        *dest = e.Legs[0];
        return nullptr;
    }
    int last = -1;
    // An airport visited more than once counts at its last stop. With legs C and D and the
    // aircraft at C, last is 0, start becomes 2 and the destination is D.
    for (int k = 0; k < 5; ++k)
        if (e.Legs[k][0] && !std::strcmp(e.Legs[k], here)) last = k;
    if (last < 0) return "NotHere";
    if (last == 4) return "LastLink1";
    if (!e.Legs[last + 1][0]) return "LastLink2";
    *start = last + 2;
    *dest = e.Legs[last + 1];
    return nullptr;
}

// Formats the skip only when the log will take it (a refused text counts
// as refused all the same): a walk skips nearly every entry.
void SkipLine(const char* why, int cursor) {
    if (LogGate() != 0) {
        LogBuffer[0] = '\0';
        return;
    }
    // The text is only placed in the buffer. The walk writes it out at the top of its next step,
    // or after the loop for the last one.
    std::snprintf(LogBuffer, sizeof LogBuffer, "GF() SchPtr:%d %s", cursor, why);
}

} // namespace

int GF(const char* destination, int payloadHint, int weekday) {
    FlightInputs& f = CurrentFlight;
    // The distance covered in the airline's time limit: 120 minutes at 450 knots give 200 * 450 /
    // 100 = 900. Without a limit, or beyond it, the aircraft's range counts.
    int search = Airline.DefTimeLimit * 100 / 60 * Aircraft.CruiseSpeed / 100;
    if (search == 0) search = Aircraft.AircraftRange;
    if (search > Aircraft.AircraftRange) search = Aircraft.AircraftRange;
    Generation.SearchDistance = search;
    const char* here = CurrentAirport.Icao;
    bool setUp = false;
    // A given destination continues the present flight number to its next stop. The schedule walk
    // and the charter choice are skipped.
    if (destination && destination[0]) {
        Copy(f.Departure, 8, here);
        Copy(f.Destination, 8, destination);
        f.Sequence = NFS(f.FlightNumber, f.Destination);
        f.DepartureIndex = IndexOf(f.Departure);
        f.DestinationIndex = IndexOf(f.Destination);
        ShiftLegs();
        if (FindScheduleLeg(f.FlightNumber, f.Destination) < 0) {
            f.DepartureTime = f.ArrivalTime = -1;
            f.ServiceCode = 0;
        }
        setUp = true;
    } else {
        const char* requested = PlanIn.RequestedDestination;
        // A walk logs a line for nearly every entry it skips.
        HoldLogOpen();
        // The cursor survives the call, so the next call goes on behind the entry taken here. MFT
        // sets it back to 0 for a new round.
        for (int steps = 0; steps < 64000 && Schedule.Cursor < Schedule.Count; ++steps) {
            if (LogBuffer[0]) FlushLogBuf();
            f.DepartureTime = -1;
            const int cursor = Schedule.Cursor;
            const ScheduleEntry& e = Schedule.Entries[cursor];
            ++Schedule.Cursor;
            // The flight is on offer from ArrivalMax to ArrivalMin minutes before departure. For
            // 1430, with 90 and 30, that is minute 780 to 840 of the day. A time of day of 0 turns
            // the test off.
            if (e.DepartureTime >= 0 && (Airline.ArrivalMin > 0 || Airline.ArrivalMax > 0) && PlanIn.TimeOfDay != 0) {
                const int dep = MinutesOfDay(e.DepartureTime);
                const int earliest = dep - Airline.ArrivalMax, latest = dep - Airline.ArrivalMin;
                if (PlanIn.TimeOfDay < earliest || PlanIn.TimeOfDay > latest) {
                    SkipLine("Not Now", cursor);
                    continue;
                }
            }
            if (e.MinSizeClass > 0 && e.MinSizeClass > Aircraft.SizeClass) {
                SkipLine("AC Size", cursor);
                continue;
            }
            // Only expanded entries name a type; an empty one fits each aircraft.
            if (e.AircraftType[0] && std::strcmp(e.AircraftType, Aircraft.Type) != 0) {
                SkipLine("AC Type", cursor);
                continue;
            }
            int start = 0;
            const char* legDest = nullptr;
            if (const char* why = ChainLeg(e, here, &start, &legDest)) {
                SkipLine(why, cursor);
                continue;
            }
            if (requested[0] && std::strcmp(requested, legDest) != 0) {
                SkipLine("NotThere", cursor);
                continue;
            }
            // A destination outside the table is read with its neighbourhood.
            int dst = FindIcaoLoad(legDest, 0);
            if (dst < 0) {
                char icao[8];
                Copy(icao, sizeof icao, legDest);
                AddAirport(icao);
                LSA(icao, 0, 100, 0);
                dst = FindIcaoLoad(legDest, 0);
            }
            if (dst < 0) {
                SkipLine("CantFindAP", cursor);
                continue;
            }
            // An empty list or one starting with '0' means daily. Otherwise the digit of the
            // weekday must occur: "135" runs on days 1, 3 and 5.
            if (e.Days[0] && e.Days[0] != '0' && !std::strchr(e.Days, '0' + weekday)) {
                SkipLine("NotToday", cursor);
                continue;
            }
            // Allows five percent less than the landing length: for 6000 a runway of 5700 is
            // enough.
            if (Options.EnforceDestRunwayLength && AirportTable.Rwy[dst] < 0.95 * LandingRunway()) {
                SkipLine("TooSmall", cursor);
                continue;
            }
            // Looked up after the airport loading above, so that the index fits the table as it
            // now stands.
            const int depIndex = IndexOf(here);
            if (depIndex < 0) {
                SkipLine("NotHere", cursor);
                continue;
            }
            const int d = GetDistance(AirportTable.Lat[depIndex], AirportTable.Lon[depIndex], AirportTable.Lat[dst],
                                      AirportTable.Lon[dst], 0.0);
            if (d < 2) {
                SkipLine("TooClose", cursor);
                continue;
            }
            // Keeps trips near the time limit: with a search distance of 900 they must measure
            // between 450 and 1080.
            if (Options.TimeConstrainSchedules && Airline.DefTimeLimit > 0) {
                if (d > 1.2 * search) {
                    SkipLine("TooLong", cursor);
                    continue;
                }
                if (d < search / 2.0) {
                    SkipLine("TooQuick", cursor);
                    continue;
                }
            }
            {
                char text[ReasonTextMax] = "";
                int code = 0;
                IAA(depIndex, dst, -1, text, &code, e.DepartureTime > 0 ? 1 : 0);
                if (text[0]) continue;
            }
            // The entry becomes the current flight.
            Copy(f.Departure, 8, here);
            Copy(f.Destination, 8, legDest);
            f.FlightNumber = e.FlightNumber;
            f.Sequence = NFS(f.FlightNumber, f.Destination);
            f.Alternate[0] = '\0';
            f.DepartureIndex = depIndex;
            f.DestinationIndex = dst;
            ClearRouteIcaos();
            // Legs after the leg's destination: from starts at leg 1, to at
            // leg 2, leg n at leg n + 2.
            const int firstLeg = start == 0 ? 0 : start;
            // At the second stop of the chain start is 1 and the destination is leg slot 0, so the
            // onward list begins at slot 1. The copying ends at the first code PAL doesn't take.
            for (int k = firstLeg, slot = 0; k < 5 && slot < 5; ++k, ++slot)
                if (!PAL(f.RouteIcaos[slot], e.Legs[k])) break;
            // The leg triple of the leg's destination slot.
            const int triple = start == 0 ? -1 : start - 1;
            if (e.Expanded) {
                Copy(f.AircraftType, 16, e.AircraftType);
                if (triple < 0) {
                    f.ArrivalTime = e.ArrivalTime;
                    f.ServiceCode = e.ServiceCode;
                } else {
                    f.ArrivalTime = e.LegTimes[triple][1];
                    f.ServiceCode = e.LegTimes[triple][2];
                }
                f.BaseServiceCode = f.ServiceCode;
            } else {
                f.AircraftType[0] = '\0';
                f.ArrivalTime = -1;
                f.ServiceCode = f.BaseServiceCode = 0;
            }
            // A leg without its own departure time takes that of the entry.
            if (triple < 0)
                f.DepartureTime = e.DepartureTime;
            else
                f.DepartureTime = e.LegTimes[triple][0] > 0 ? e.LegTimes[triple][0] : e.DepartureTime;
            // A departure of 0 with no arrival time means unscheduled and becomes -1, the value by
            // which MFT recognises a charter. Midnight with an arrival time given stays a
            // scheduled flight.
            if (f.DepartureTime / 100 < 1 && f.DepartureTime % 100 < 1 && f.ArrivalTime < 1) f.DepartureTime = -1;
            setUp = true;
            break;
        }
        // The text of the last skipped entry is still in the buffer and must go out before the log
        // is released.
        if (LogBuffer[0]) FlushLogBuf();
        ReleaseLog();
        // A charter is made only when the walk found nothing, the round allows charters and no
        // particular destination was asked for.
        if (!setUp && Generation.CharterAllowed && !requested[0]) {
            f.FlightNumber = MakeFlightNumber();
            const int depIndex = IndexOf(here);
            int dst = -1;
            const int home = Airline.HomeBase[0] && std::strcmp(Airline.HomeBase, here) != 0 ? IndexOf(Airline.HomeBase)
                                                                                             : -1;
            if (home >= 0 && depIndex >= 0) {
                const int d = GetDistance(AirportTable.Lat[depIndex], AirportTable.Lon[depIndex], AirportTable.Lat[home],
                                          AirportTable.Lon[home], 0.0);
                char text[ReasonTextMax] = "";
                int code = 0;
                // HomeBias is the percentage chance of flying home when the base lies within the
                // search distance. If the draw or a later check fails, a random destination is
                // picked instead.
                if (d <= search && Random(100) < Airline.HomeBias) {
                    IAA(depIndex, home, -1, text, &code, 0);
                    if (!text[0] && (RunwaySuitable(home, LandingRunway(), nullptr, nullptr, 0) == 2 ||
                                     !Options.EnforceDestRunwayLength))
                        dst = home;
                }
            }
            if (dst < 0) dst = PickRandomDestination();
            if (dst < 0) {
                Copy(LogBuffer, sizeof LogBuffer, "GF - FindNode() fails.");
                FlushLogBuf();
                return -2;
            }
            Copy(f.Departure, 8, here);
            Copy(f.Destination, 8, AirportTable.Icao[dst]);
            f.Alternate[0] = '\0';
            // No times: the negative departure marks the flight as a charter for MFT.
            f.DepartureTime = f.ArrivalTime = -1;
            f.DepartureIndex = depIndex;
            f.DestinationIndex = dst;
            f.Sequence = NFS(f.FlightNumber, f.Destination);
            ClearRouteIcaos();
            setUp = true;
        }
    }
    if (!setUp) return -3;
    if (ItemCount() == 0) LoadItems();
    const int payload = MakePayload(payloadHint, 0);
    if (payload < 0) {
        LogMessage("GF - MakePayload() fails.");
        return -1;
    }
    f.Payload = payload;
    // One expected minute makes NewDes go on to the fuel, since 0 would end it early, and it can't
    // stretch the cruise because the three phases add up to at least 3.
    NewDes(3, f.Payload, 1, Aircraft.CruiseAltitude, f.Departure, f.Destination);
    // Landing weight is the loaded weight less the fuel burnt. Payload 20000, block fuel 12000,
    // empty weight 40000 and 9000 burnt give 63000; with a limit of 62000 the payload drops to
    // 19000.
    const int landing = f.Payload + f.BlockFuel + Aircraft.EmptyWeight - (f.TripFuel + f.TaxiFuel);
    if (Aircraft.MaxLandingWeight > 0 && landing > Aircraft.MaxLandingWeight) {
        const int excess = landing - Aircraft.MaxLandingWeight;
        f.Payload -= excess;
        LogF("GF - Deducted %d from payload due to MLW.", excess);
    }
    const int limit = Aircraft.MaxTakeoffWeight > 0 ? Aircraft.MaxTakeoffWeight : Aircraft.OtherTakeoffLimit;
    const int takeoff = f.Payload + f.BlockFuel + Aircraft.EmptyWeight;
    if (limit > 0 && takeoff > limit) {
        const int excess = takeoff - limit;
        // Takes off 100 more than needed as a margin; the log line gives the excess without it.
        // The block fuel stays as computed for the larger payload.
        f.Payload -= excess + 100;
        LogF("GF - Deducted %d from payload due to takeoff weight factor of %d.", excess, limit);
    }
    // Counts full tons of 2000 and adds one minute: payload 19000 at 120 seconds per ton gives 9 *
    // 120 / 60 + 1 = 19.
    f.LoadMinutes = (f.Payload / 2000) * Profile.SecsPerTon / 60 + 1;
    CalcBlockTime(f.Course, f.Distance, f.TaxiMinutes, Aircraft.CruiseAltitude, 0);
    // These three results are held across ZR(4) and written back, so the caller sees the block
    // times from CalcBlockTime whatever that call does to them.
    const int block = f.BlockTime, minEte = f.MinEte, maxEte = f.MaxEte;
    ZR(4);
    f.BlockTime = block;
    f.MinEte = minEte;
    f.MaxEte = maxEte;
    return f.DestinationIndex;
}

// --- Offered flights --------------------------------------------------------------------

void MFT(int weekday, int flightFilter, const char* departure, int acceptShortfall) {
    // Range held back for the reserve, counted at 85 percent of cruise speed: 45 minutes at 450
    // knots give 63 * 450 / 100 = 283.
    const int reserveRange = Options.ReserveFuelInMinutes * 85 / 60 * Aircraft.CruiseSpeed / 100;
    int radius = Aircraft.AircraftRange - reserveRange;
    const int timeRadius = Aircraft.CruiseSpeed * Airline.DefTimeLimit / 60;
    if (timeRadius < radius) radius = timeRadius;
    // Asks for a fifth of the seats plus one, 31 of 150. The cap matters for aircraft with no
    // seats, where the sum would be 1.
    int hint = Aircraft.Seats * 20 / 100 + 1;
    if (hint > Aircraft.Seats) hint = Aircraft.Seats;
    const int airportsAtStart = AirportTable.Count;
    // Airports are loaded again only for another departure or radius, or when the table holds
    // fewer than ten. The values stored below are what the next call compares with.
    if ((std::strlen(departure) > 1 && std::strcmp(departure, Generation.LastLoadIcao) != 0) ||
        radius != Generation.LastLoadRadius || AirportTable.Count < 10) {
        char icao[8];
        Copy(icao, sizeof icao, departure);
        LSA(icao, 2, radius, 0);
        Copy(Generation.LastLoadIcao, 8, departure);
        Generation.LastLoadRadius = radius;
    }
    for (auto& row : Generation.PerTable)
        for (int& v : row) v = -1;
    // Makes NewDes measure the direct distance instead of following a plan still in memory.
    FlightPlan.Count = -1;
    LegTable.Count = 0;
    Schedule.Cursor = 0;
    std::memset(Generation.CharterMark, 0, sizeof Generation.CharterMark);
    Generation.CharterAllowed = Random(100) < Airline.CharterPct || Airline.CharterPct > 99;
    Generation.CharterSlots = Random(Airline.CharterMax) + 1;
    if (Airline.CharterMax > 0 && Generation.CharterSlots > Airline.CharterMax) Generation.CharterSlots = Airline.CharterMax;
    Generation.CharterCount = 0;
    // Each attempt sets the service code to 0, so the current one is put aside and restored after
    // the loop.
    const int savedService = CurrentFlight.ServiceCode;
    // Collects a short code for the outcome of most attempts; the log line at the end shows in
    // sequence why flights were refused.
    char letters[512] = "";
    int tries = 1;
    // Two attempts per airport and at most 512. It is computed again after each accepted row
    // because GF may add airports on the way.
    int maxTries = 2 * AirportTable.Count < 512 ? 2 * AirportTable.Count : 512;
    const int maxRows = Airline.MaxFlights < LegSlotMax ? Airline.MaxFlights : LegSlotMax;
    auto letter = [&](const char* l) { BoundedCatEx(letters, sizeof letters, l, 1); };
    for (; tries <= maxTries && LegTable.Count < maxRows; ++tries) {
        CurrentFlight.ServiceCode = 0;
        const int r = GF("", hint, weekday);
        // GF returns -2 only when the schedule gave nothing and no charter destination was found
        // either, so more attempts are pointless. Its other failures just use up an attempt.
        if (r == -2) {
            letter("A ");
            if (Options.Percentnode > 90 && NodeTable.Count < 2 * Airline.MaxFlights) letter("PN-HNN ");
            break;
        }
        if (r < 0) {
            letter("b ");
            continue;
        }
        const FlightInputs& f = CurrentFlight;
        const bool charter = f.DepartureTime < 0;
        // Charters may exceed the time limit by half, 180 minutes for a limit of 120, and must lie
        // within range. The tank limit holds for scheduled flights too.
        if ((charter && Airline.DefTimeLimit > 0 && f.BlockTime > 1.5 * Airline.DefTimeLimit) ||
            (Aircraft.FuelCapacity > 0 && f.BlockFuel > Aircraft.FuelCapacity) ||
            (charter && f.Distance > Aircraft.AircraftRange)) {
            letter("cc ");
            continue;
        }
        // GF makes no random charter in this case, but a schedule entry without a departure time
        // also counts as a charter and ends up here.
        if (charter && !Generation.CharterAllowed) {
            letter("dc ");
            continue;
        }
        if (charter) {
            letter("e");
            // Marked before the checks below, so a destination refused there isn't drawn again in
            // this round either.
            if (f.DestinationIndex >= 0 && f.DestinationIndex < AirportMax) Generation.CharterMark[f.DestinationIndex] = 1;
            ++Generation.CharterCount;
            // Over the limit the round ends only once the schedule is used up. While entries
            // remain the loop goes on, since timed flights don't need a charter slot.
            if (Generation.CharterCount > Generation.CharterSlots && Schedule.Cursor >= Schedule.Count) {
                --Generation.CharterCount;
                letter("fb ");
                break;
            }
            if (Generation.CharterCount > Generation.CharterSlots) {
                --Generation.CharterCount;
                letter("gc ");
                continue;
            }
        }
        const char* reject = nullptr;
        if (!std::strcmp(f.Departure, f.Destination)) {
            reject = "hc ";
        } else if (charter) {
            // A charter to a destination already on offer is refused. Scheduled flights may share
            // one, for instance at different times.
            for (int row = 0; row < LegTable.Count; ++row)
                if (!std::strcmp(LegTable.Destination[row], f.Destination)) reject = "ic ";
        }
        if (!reject && flightFilter != -1 && f.FlightNumber != flightFilter) reject = "jc ";
        if (!reject && f.FuelAboveLimits > 0 && acceptShortfall == 0) reject = "kc ";
        if (reject) {
            letter(reject);
            // Gives the slot back, so that CharterCount matches the charters in the table.
            if (charter) --Generation.CharterCount;
            continue;
        }
        // The row is written at index Count before Count is raised; the loop condition guarantees
        // that it is below LegSlotMax.
        CopyStateToLeg(LegTable.Count);
        ++LegTable.Count;
        // One flight is enough when a particular destination was requested.
        if (PlanIn.RequestedDestination[0]) {
            letter("lb ");
            break;
        }
        maxTries = 2 * AirportTable.Count < 512 ? 2 * AirportTable.Count : 512;
    }
    CurrentFlight.ServiceCode = savedService;
    Generation.RowsForDevice = LegTable.Count;
    Copy(Generation.DepartureForDevice, 8, departure);
    if (!Options.DisableLogSearch) {
        char line[2048];
        std::snprintf(line, sizeof line,
                      "MFT - d=%d f=%d i=%s, l=%d l=%s MF=%d MP=%d CF=%d CS=%d FM=%d FB=%s ml=%d cc=%d TC=%d DT=%d "
                      "FO=%d PCT=%d HNN=%d SNN=%d NN=%d GF=%s",
                      weekday, flightFilter, departure, acceptShortfall, Generation.LastLoadIcao, Airline.MaxFlights,
                      hint, Generation.CharterAllowed, Generation.CharterSlots, LegTable.Count,
                      Generation.DepartureForDevice, tries, Generation.CharterCount, Airline.DefTimeLimit,
                      CurrentFlight.DepartureTime, CurrentFlight.FuelAboveLimits, Options.Percentnode,
                      NodeTable.Count, airportsAtStart, AirportTable.Count, letters);
        Copy(LogBuffer, sizeof LogBuffer, line);
        FlushLogBuf();
        std::snprintf(LogBuffer, sizeof LogBuffer,
                      "AC - PW=%d PS=%d PGA=%d PR=%d PMR=%d LARFM=%d MR=%d PS=%d FA=%d MP=%d", Aircraft.EmptyWeight,
                      Aircraft.SizeClass, Aircraft.GrassTaxi, Aircraft.AircraftRange, Generation.LastLoadRadius,
                      reserveRange, Generation.SearchDistance, Aircraft.Seats, Aircraft.FuelCapacity,
                      CurrentFlight.Payload);
        FlushLogBuf();
        std::snprintf(LogBuffer, sizeof LogBuffer, "AP - RCA=%d RPA=%d RC=%d CT=%d IL=%d MI=%d NU=%d",
                      Options.RespectClosedAirfields, Options.RespectPrivateAirfields, Options.RespectCustoms,
                      Airline.NeedCt, Airline.NeedIls, Airline.Military, Airline.Numeric);
        FlushLogBuf();
    }
}

// --- Open flights in the logbook ------------------------------------------------------------

int FindNearbyFlight() {
    const char* reg = Aircraft.Registration;
    LogF("Looking for an open flight for pilot #%d in aircraft %s%s%s within 5 miles of %s.  LP:%d", Pilots.CurrentId,
         Aircraft.Type, reg[0] ? " " : "", reg, CurrentAirport.Icao, Logbook.Count);
    int open = 0, close = 0, pilot = 0, type = 0, matching = 0;
    for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        // Status 0 is what both searches treat as an open flight.
        if (r.Status != 0) continue;
        ++open;
        const int dep = FindIcao(r.SRC);
        if (dep < 0) continue;
        const int d = GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[dep],
                                  AirportTable.Lon[dep], 0.0);
        // Whole miles, so a departure airport at a distance of 0 to 5 counts as near.
        if (d >= 6) continue;
        ++close;
        // The record is compared with the low 16 bits of the pilot's id.
        if (r.PilotNo != (Pilots.CurrentId & 0xFFFF)) continue;
        ++pilot;
        ++type;
        // A record without a registration fits each aircraft.
        if (r.ACID[0] && std::strcmp(r.ACID, reg) != 0) continue;
        ++matching;
        // The first match ends the search, so the line with the counts is logged only when nothing
        // was found. CurrentFlight isn't changed here.
        return i;
    }
    LogF("Finding Nearby Flights - Open: %d, AirportClose: %d, CorrectPilot: %d, AircraftType: %d, Matching: %d", open,
         close, pilot, type, matching);
    return -1;
}

int FindOpenFlight() {
    const char* reg = Aircraft.Registration;
    // This sum and the random divisor go into the log only; they don't influence the search.
    const int haze = Airline.ArrivalMin + Airline.ArrivalMax + Airline.GateReady;
    const int ran = Random(5) + 1;
    int zYear = 0, zDay = 0, zHour = 0, zMinute = 0;
    GetZuluTime(&zYear, &zDay, &zHour, &zMinute);
    int localSeconds = 0;
    GetEVar("(E:LOCAL TIME,seconds)", nullptr, &localSeconds, nullptr);
    const int localMinutes = localSeconds / 60;
    LogF("Looking for an open flight for pilot #%d in aircraft %s%s%s positioned at %s.  LP:%d", Pilots.CurrentId,
         Aircraft.Type, reg[0] ? " " : "", reg, CurrentAirport.Icao, Logbook.Count);
    LogF("Drop = %d.  Amin = %d.  Amax = %d.  Ready = %d.  Haze = %d.  Other = %d.  Ran = %d.  Zulu=%d.",
         Airline.DropHours, Airline.ArrivalMin, Airline.ArrivalMax, Airline.GateReady, haze, haze / ran, ran,
         Options.UseZuluTime);
    LogF("Local time = %0d:%0d. (%0d:%0dZ.)  DOYz = %d.  YEARz = %d.", localMinutes / 60 % 24,
         localMinutes % 60, zHour, zMinute, zDay, zYear);
    int open = 0, pilot = 0, airport = 0, type = 0, matching = 0, noPreflight = 0, missed = 0;
    int result = -1;
    for (int i = 0; i < Logbook.Count && i < LogbookMax && result < 0; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.Status != 0) continue;
        ++open;
        if (r.PilotNo != (Pilots.CurrentId & 0xFFFF)) continue;
        ++pilot;
        if (std::strcmp(r.SRC, CurrentAirport.Icao) != 0) continue;
        ++airport;
        if (CompareTypes(Aircraft.Type, r.ACType) < 0) continue;
        ++type;
        if (r.ACID[0] && std::strcmp(r.ACID, reg) != 0) continue;
        ++matching;
        // Set before ReadPreflight, which is given only the destination. If the record is turned
        // down below, both go back to 0.
        CurrentFlight.FlightNumber = r.Logno;
        CurrentFlight.Sequence = r.Seq;
        // A failed read is counted and logged but doesn't rule the record out; the checks go on
        // with the departure time CurrentFlight then holds.
        if (ReadPreflight(r.DST) < 0) {
            ++noPreflight;
            LogF("MPF %d", noPreflight);
        }
        // Without a scheduled departure there is no window to keep, so the record is taken at
        // once.
        if (CurrentFlight.DepartureTime < 0) {
            LogF("Found %d (No SchedDept)", i);
            result = i;
            break;
        }
        // The OUT stamp is zulu; a negative year marks a flight kept in zulu times.
        const bool zulu = r.OutYear < 0;
        const int year = zulu ? -r.OutYear : r.OutYear;
        const int since = TDIM(year, r.OutDay, r.OutHour, r.LogOutMin, zYear, zDay, zHour, zMinute);
        // Drops records whose OUT stamp is too far from now. With an ArrivalMax of 90 the
        // difference may lie between -180 and 30.
        if (since > 30 || since < -2 * Airline.ArrivalMax) {
            LogF("Found %d (SchedDept / Time mismatch) Log: %d %d %d:%dZ / Now: %d %d %d:%dZ", i, year,
                 r.OutDay, r.OutHour, r.LogOutMin, zYear, zDay, zHour, zMinute);
            ++missed;
            CurrentFlight.FlightNumber = 0;
            CurrentFlight.Sequence = 0;
            continue;
        }
        // A scheduled departure: the record must still be inside its window.
        const int dep = MinutesOfDay(CurrentFlight.DepartureTime);
        // The departure time is zulu or local depending on the record, and the present time must
        // be taken from the same clock.
        int now = zulu ? zHour * 60 + zMinute : localMinutes;
        // For a departure on a later day the present time is counted as before midnight: 23:50 is
        // minute 1430 and becomes -10, ten minutes before that day begins.
        if (r.OutDay > zDay) now -= 1440;
        const int early = dep - Airline.ArrivalMax;
        int late = dep - Airline.ArrivalMin;
        if (late < 0) late += 1440;
        if (early <= now && now <= late) {
            LogF("Found %d (SchedDept)", i);
            result = i;
            break;
        }
        LogF("Found %d (SchedDept Not Ready) - Now %d, Early %d, Late %d", i, now, early, late);
        ++missed;
        CurrentFlight.FlightNumber = 0;
        CurrentFlight.Sequence = 0;
    }
    LogF("Finding Flights - R: %d, Open: %d, CorrectPilot: %d, AirportMatch: %d, AircraftType: %d, Matching: %d, No "
         "Preflight: %d, Missed Schedule: %d",
         Logbook.Count, open, pilot, airport, type, matching, noPreflight, missed);
    return result;
}
