// Specify Flight Details (169) and Enroute Winds (167).
#include "engine/admin/flightdetails.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/admin/shell.h"
#include "engine/admin/weatherfetch.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/dispatch.h"
#include "engine/state/requestedflight.h"
#include "engine/state/loadmap.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/routeweather.h"
#include "engine/state/windsaloft.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/route.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "engine/world/schedule.h"
#include "engine/world/vprofile.h"
#include "platform/win/dialogs.h"
#include "platform/win/window.h"

namespace {

constexpr double PoundsPerKilogram = 2.204622621848776;
// This control sits on the parent of the winds dialog, so EnableWindsButton reaches it through
// GetParent. WaypointsButton is on the winds dialog itself.
constexpr int EnrouteWindsButton = 1338;
constexpr int WaypointsButton = 1339;
constexpr int WindRows = 16;
// FindIcaoSigned may return ordinary negative indexes, so "not found" needs a value of its own and
// can't be tested with a plain "less than 0".
constexpr int NotFound = -99999;
constexpr int ShortRoute = 16;   // points; below it WINDGAP_MAX applies

// Dialog 167's edits by row: name, altitude, direction, speed, temperature.
struct WindRow {
    int name, altitude, direction, speed, temperature;
};
// The ids follow no single step: the first row's altitude is 1019, while the second's is 1035.
// That is why they are listed instead of computed. Entry i shows RouteWeather.Points[i], and error
// messages call it row i + 1, so the order here matters.
constexpr WindRow WindRowIds[WindRows] = {
    {1018, 1019, 1010, 1011, 1012}, {1020, 1035, 1013, 1060, 1075}, {1021, 1036, 1014, 1061, 1076},
    {1022, 1037, 1015, 1062, 1077}, {1023, 1038, 1016, 1063, 1078}, {1024, 1039, 1017, 1064, 1079},
    {1025, 1040, 1050, 1065, 1080}, {1026, 1041, 1051, 1066, 1081}, {1027, 1042, 1052, 1067, 1082},
    {1028, 1043, 1053, 1068, 1083}, {1029, 1044, 1054, 1069, 1084}, {1030, 1045, 1055, 1070, 1085},
    {1031, 1046, 1056, 1071, 1086}, {1032, 1047, 1057, 1072, 1087}, {1033, 1048, 1058, 1073, 1088},
    {1034, 1049, 1059, 1074, 1089}};

// Reads at most keep characters. The limit passed on counts the terminator, hence keep + 1, and it
// never exceeds the buffer: size 8 with keep 7 passes 8. Trimming comes after the cut, so leading
// blanks use up part of the limit.
void Text(win::HWND d, int id, char* out, int size, int keep) {
    out[0] = '\0';
    win::GetDlgItemText(d, id, out, keep + 1 < size ? keep + 1 : size);
    TrimBlanks(out);
}

void SetInt(win::HWND d, int id, int value) {
    char t[16];
    std::snprintf(t, sizeof t, "%d", value);
    win::SetDlgItemText(d, id, t);
}

// A whole number, the whole text; empty gives 0.
bool Number(const char* text, int* value) {
    if (!text[0]) {
        *value = 0;
        return true;
    }
    // strtol sets errno on overflow but never clears it, so an old error would otherwise reject a
    // good number. The check on end refuses trailing text: "12a" stops at the "a" and fails.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < -2000000000L || v > 2000000000L) return false;
    *value = static_cast<int>(v);
    return true;
}

// Returns 0 so that a check can show its message and leave SpecifyOk with one return statement.
// The log flag also sends the text to the log.
int DetailsError(const char* text, bool log) {
    if (log) LogMessage(text);
    // Titled after the dialog whose details failed their check.
    win::MessageBox(AdminShell.MainWindow, text, "Flight Details Error", win::MB_OK);
    return 0;
}

void EnableWindsButton(win::HWND d) {
    const win::HWND page = win::GetParent(d);
    if (page) win::EnableWindow(win::GetDlgItem(page, EnrouteWindsButton), 1);
}

bool IsPaxClass(char c) { return c == 'F' || c == 'J' || c == 'W' || c == 'Y'; }

// Clamps the count to 0..StationSlotCount, so loops over PayloadStations stay inside the array
// whatever Mapping holds.
int StationsLoaded() {
    const int n = Mapping.StationCount;
    return n < 0 ? 0 : n > StationSlotCount ? StationSlotCount : n;
}

// Fills the fields from FlightSpec, where -1 stands for "not given" and leaves a field untouched.
// SpecifyOpen stays set until the flight is accepted or the dialog is cancelled.
void SpecifyInit(win::HWND d) {
    const FlightSpecState& s = FlightSpec;
    FlightSpec.SpecifyOpen = 1;
    ReportWriteFailure();
    win::SetDlgItemText(d, 1021, s.Destination);
    win::SetDlgItemText(d, 1352, s.Alternate);
    if (s.FlightNumber >= 0) SetInt(d, 1350, s.FlightNumber);
    if (s.Passengers >= 0) SetInt(d, 1346, s.Passengers);
    // Cargo is -1 for an empty field and 0 for an amount that isn't positive; neither is shown.
    if (s.Cargo > 0) SetInt(d, 1347, s.Cargo);
    char t[16];
    if (s.Departure >= 0) {
        // Times are stored as hours * 100 + minutes, so the padding turns 905 into "0905".
        std::snprintf(t, sizeof t, "%04d", s.Departure);
        win::SetDlgItemText(d, 1348, t);
    }
    if (s.Arrival >= 0) {
        std::snprintf(t, sizeof t, "%04d", s.Arrival);
        win::SetDlgItemText(d, 1345, t);
    }
    if (s.ServiceCode >= 0) SetInt(d, 1351, s.ServiceCode);
    const bool zulu = Options.UseZuluTime != 0;
    win::SetDlgItemText(d, 1363, zulu ? "Planned Departure time (hHMM) Zulu:" : "Planned Departure time (hHMM) Local:");
    win::SetDlgItemText(d, 1364, zulu ? "Planned Arrival time (hHMM) Zulu:" : "Planned Arrival time (hHMM) Local:");
}

// One planned time field: -1 empty, else the value; false on a bad entry.
bool TimeField(win::HWND d, int id, const char* message, int* value) {
    char t[16];
    Text(d, id, t, sizeof t, 9);
    if (!t[0]) {
        *value = -1;
        return true;
    }
    if (!ReadPlannedTime(t, value)) {
        DetailsError(message, false);
        return false;
    }
    // Writes the accepted time back in one form, so "9:05" becomes "905". Five past midnight is
    // stored as 5 and written as "005", which still has the three digits ReadPlannedTime needs
    // when OK is pressed again.
    std::snprintf(t, sizeof t, "%d%02d", *value / 100, *value % 100);
    win::SetDlgItemText(d, id, t);
    return true;
}

// The OK checks in order; 1 when the flight was accepted.
int SpecifyOk(win::HWND d) {
    char text[64];
    char msg[512];
    // 1. Destination.
    char dest[8];
    Text(d, 1021, dest, sizeof dest, 5);
    if (!dest[0]) return DetailsError("The Destination ICAO is a required field", false);
    // strcmp is case-sensitive, so the code is put in upper case before it is compared with the
    // departure.
    MakeUpper(dest);
    if (std::strcmp(dest, CurrentFlight.Departure) == 0)
        return DetailsError("That Destination airport is your Departure airport", false);
    int index = FindIcaoSigned(dest);
    if (index == NotFound) {
        std::snprintf(msg, sizeof msg, "The Destination ICAO ( %s ) was not found in the Airline's database", dest);
        return DetailsError(msg, true);
    }
    // The sign is dropped only after the NotFound test; the other way round, -99999 would become a
    // plausible index.
    if (index < 0) index = -index;
    const int reserve = AcConfig.Rotor ? Options.ReserveFuelInMinutesHeli : Options.ReserveFuelInMinutes;
    // The distance flown at cruise speed in 85% of the reserve time. Integer division runs left to
    // right: 45 minutes at speed 400 gives 3825 / 60 = 63, then 25200 / 100 = 252, where exact
    // arithmetic would give 255. Reordering the factors changes the result.
    const int window = reserve * 85 / 60 * AcConfig.CruiseSpeed / 100;
    LSA(dest, 0, window, AcConfig.Min_Runway);

    // 2. Alternate.
    char alternate[8];
    Text(d, 1352, alternate, sizeof alternate, 6);
    MakeUpper(alternate);
    // The alternate is optional; an empty field skips the lookup and is stored empty.
    if (alternate[0]) {
        int found = CopyAirport(alternate);
        if (found == 0) {
            // Declined: the alternate goes on unchecked. A rebuild that failed
            // has told the pilot; the flight is not accepted.
            const int rebuilt = AirportDatabaseCheck(AdminShell.MainWindow, "DlgSp", "Flights");
            if (rebuilt == 0) return 0;
            // Only a result of 1 from the database check leads to a second lookup.
            if (rebuilt == 1 && CopyAirport(alternate) == -1) {
                std::snprintf(msg, sizeof msg,
                              "Your requested Alternate's ICAO ( %s ) was not found in the Airline's database. Spe0",
                              alternate);
                return DetailsError(msg, true);
            }
        } else if (found == -1) {
            std::snprintf(msg, sizeof msg,
                          "Your requested Alternate's ICAO ( %s ) was not found in the Airline's database. Spe-1",
                          alternate);
            return DetailsError(msg, true);
        }
    }

    // 3. Flight number.
    int flight = -1;
    Text(d, 1350, text, sizeof text, 8);
    if (text[0]) {
        if (!Number(text, &flight) || flight < 1) return DetailsError("You can't specify a flight number less than 1", false);
        if (flight > Airline.MaxFlightNo) {
            std::snprintf(msg, sizeof msg, "You can't specify a flight number greater than %d", Airline.MaxFlightNo);
            return DetailsError(msg, false);
        }
    }

    // 4. Passengers.
    int pax = -1, paxWeight = 0;
    Text(d, 1346, text, sizeof text, 3);
    if (text[0]) {
        // Text that isn't a number counts as 0 passengers instead of stopping the entry.
        if (!Number(text, &pax)) pax = 0;
        if (pax > 0) {
            const int capacity = PassengerCapacity(FlightSpec.FlightType);
            if (pax > capacity) {
                std::snprintf(msg, sizeof msg, "Max PAX capacity on this %s aircraft is %d.", AcConfig.Type, capacity);
                return DetailsError(msg, false);
            }
            // Each passenger counts with average baggage. With 170 per person and 30 for bags, 10
            // passengers weigh 2000.
            paxWeight = pax * (Mapping.Pounds_Per_PAX + Plan.AvgBaggage);
        }
    }

    // 5. Cargo.
    Text(d, 1347, text, sizeof text, 8);
    const int cargo = CargoPounds(text);

    // 6. Capacity and its basis.
    int basis = 0;
    // The basis tells where the figure came from: 1 is the load stations, 2 to 5 are the fallbacks
    // in PayloadCapacity's order, and 0 means there is no figure at all. It is tested again once
    // the fuel is known.
    int capacity = PayloadCapacity(&basis);
    if (basis == 0) {
        std::snprintf(msg, sizeof msg,
                      "Max payload capacity on this %s cannot be calculated.  No Detailed Load Map, MTOW, Absolute Max "
                      "Payload, Landing Weight, nor Load Capacity could be found.",
                      AcConfig.Type);
        return DetailsError(msg, true);
    }

    // 7. The route at a cruise altitude the aircraft reaches.
    const int wanted = (cargo > 0 ? cargo : 0) + paxWeight;
    int altitude = AcConfig.CruiseAlt;
    // Any failure but an unknown departure means the flight cannot be
    // planned at that altitude.
    int rc = NewDes(4, wanted, -1, altitude, CurrentFlight.Departure, dest);
    // Steps down 1000 at a time and tries nothing under 1000: from 2500 it goes on to 1500 and
    // then stops. A result of -1 ends the loop at once, since another altitude can't help an
    // unknown departure.
    while (rc < -1 && altitude - 1000 >= 1000) {
        altitude -= 1000;
        rc = NewDes(4, wanted, -1, altitude, CurrentFlight.Departure, dest);
    }
    if (rc == -1) {
        std::snprintf(msg, sizeof msg,
                      "The Departure ICAO ( %s ) cannot be found in the Airline database to calculate the flight. Spe-1",
                      CurrentFlight.Departure);
        return DetailsError(msg, true);
    }
    if (rc < -1) {
        std::snprintf(msg, sizeof msg,
                      "A suitable cruise altitude for this flight ( %s - %s ) cannot be calculated in this %s aircraft. "
                      "Spe-2",
                      CurrentFlight.Departure, dest, AcConfig.Type);
        return DetailsError(msg, true);
    }
    // Read after the altitude search, so that the figure belongs to the last NewDes call.
    const int fuel = CurrentFlight.BlockFuel;
    // Fuel comes off the capacity only for basis 3 and up. With basis 3, a capacity of 60000 and
    // 12000 of fuel, 48000 remains; with basis 1 or 2 it stays 60000.
    if (basis >= 3) capacity -= fuel;
    if (capacity <= 0) {
        std::snprintf(msg, sizeof msg,
                      "With an estimated fuel load of %d in a %s aircraft, you do not have an effective Payload Capacity "
                      "to carry the requested weight of %dLB.",
                      fuel, AcConfig.Type, wanted);
        return DetailsError(msg, true);
    }
    // Passengers are served first and cargo gets what is left. With 48000 of capacity and 40000 of
    // passengers, cargo of 9000 is refused and the message offers 8000.
    if (capacity - paxWeight < cargo) {
        std::snprintf(msg, sizeof msg, "Max extra cargo capacity on this %s for this flight is %dLB.", AcConfig.Type,
                      capacity - paxWeight);
        return DetailsError(msg, true);
    }

    // 8. Planned times.
    int departure = -1, arrival = -1;
    if (!TimeField(d, 1348, "Departure Time Incorrect format.  Use four-digit 24-hour time.", &departure)) return 0;
    if (!TimeField(d, 1345, "Arrival Time Incorrect format.  Use four-digit 24-hour time.", &arrival)) return 0;

    // 9. Service code.
    int service = FlightSpec.ServiceCode;
    Text(d, 1351, text, sizeof text, 2);
    if (text[0]) {
        if (!Number(text, &service) || service < -1 || service > 2)
            return DetailsError("The Service code must be -1, 0, 1, or 2 only.", false);
    }

    // 10. Accepted.
    FlightSpecState& s = FlightSpec;
    // Every check has passed, so the whole set is stored together. The index, window, weight,
    // capacity and basis are saved with the fields they were derived from and must change along
    // with them.
    scpy(s.Destination, sizeof s.Destination, dest);
    scpy(s.Alternate, sizeof s.Alternate, alternate);
    s.DestinationIndex = index;
    s.AirportWindow = window;
    s.FlightNumber = flight;
    s.Passengers = pax;
    s.Cargo = cargo;
    s.Departure = departure;
    s.Arrival = arrival;
    s.ServiceCode = service;
    s.PassengerWeight = paxWeight;
    s.Capacity = capacity;
    s.CapacityBasis = basis;
    s.SpecifyOpen = 0;
    // What the next flight search looks for, as the pilot set it.
    LogF("Flight details for search: Dest: %s, Alt: %s, Flight Number: %d, Pax: %d, Cargo: %d, Depart: %d, Arrival: "
         "%d, Code: %d -- Pax Payload: %d, Load: %d, Basis: %d.",
         s.Destination, s.Alternate, s.FlightNumber, s.Passengers, s.Cargo, s.Departure, s.Arrival, s.ServiceCode,
         paxWeight, capacity, basis);
    win::EndDialog(d, 1);
    return 1;
}

// ---------------------------------------------------------------- Enroute Winds

int PlanPoint(const char* name) {
    const int n = FlightPlan.Count < WaypointMax ? FlightPlan.Count : WaypointMax;
    for (int i = 0; i < n; ++i)
        if (std::strcmp(FlightPlan.Wp.Ident[i], name) == 0) return i;
    return -1;
}

// The index found here lets WindsOk update a point that is already in the table instead of adding
// a second one.
int TablePoint(const char* name) {
    for (int i = 0; i < RouteWeather.Count && i < RoutePointSlots; ++i)
        if (std::strcmp(RouteWeather.Points[i].PointName, name) == 0) return i;
    return -1;
}

void HandPoint(RoutePoint& p, const char* name, double lat, double lon, int altitude) {
    // Clears whatever the slot held before, so wind, temperature and the winds line start out
    // empty. Callers must fill in those values after this call.
    std::memset(&p, 0, sizeof p);
    scpy(p.PointName, sizeof p.PointName, name);
    p.PointLatitude = lat;
    p.PointLongitude = lon;
    p.PointAltitude = altitude;
}

// Route points from the flight plan without weather, as the route weather
// would take them.
void Waypoints(win::HWND d) {
    // Disabled first because the plan branch below appends to the table without resetting it, so a
    // second press would run over the same points again.
    win::EnableWindow(win::GetDlgItem(d, WaypointsButton), 0);
    int fuel = 0;
    CP(fuel);
    RouteWeatherState& rw = RouteWeather;
    const FlightPlanState& fp = FlightPlan;
    const int n = fp.Count < WaypointMax ? fp.Count : WaypointMax;
    if (n < 1) {
        // No plan: the two airports, each at its own place.
        const char* ends[2] = {CurrentFlight.Departure, CurrentFlight.Destination};
        rw.Count = 0;
        for (const char* icao : ends) {
            const int i = FindIcao(icao);
            // An airport missing from the table still gets its row, placed at 0, 0.
            HandPoint(rw.Points[rw.Count++], icao, i >= 0 ? AirportTable.Lat[i] : 0.0,
                      i >= 0 ? AirportTable.Lon[i] : 0.0, 0);
        }
    } else {
        for (int i = 0; i < n && rw.Count < RoutePointSlots; ++i) {
            // near indexes the route weather table, which grows as this loop runs, so a point
            // added earlier can affect whether a later one is far enough away. With no match the
            // distance is 0.
            const int near = FindRouteStation(fp.Wp.Ident[i], fp.Wp.Lat[i], fp.Wp.Lon[i]);
            const int dist = near >= 0 ? GetDistance(fp.Wp.Lat[i], fp.Wp.Lon[i], rw.Points[near].PointLatitude,
                                                     rw.Points[near].PointLongitude, 0.0)
                                       : 0;
            const bool airport = std::strcmp(fp.Wp.Type[i], "A") == 0;
            // Airports are always taken; other points must lie far enough from the station found.
            // With Windgap 100 and WindgapMax 60, a point 70 away is taken on a 10-point plan but
            // skipped on a 20-point one. A WindgapMax of 0 turns the second rule off.
            const bool spaced =
                dist >= Options.Windgap || (Options.WindgapMax > 0 && dist > Options.WindgapMax && n < ShortRoute);
            if (!airport && !spaced) continue;
            HandPoint(rw.Points[rw.Count], fp.Wp.Ident[i], fp.Wp.Lat[i], fp.Wp.Lon[i], fp.Wp.Altitude[i]);
            const bool destination = std::strcmp(fp.Wp.Ident[i], CurrentFlight.Destination) == 0;
            // The point is written before it is counted. Once RoutePointMax is reached, an
            // ordinary point stays uncounted and the next one overwrites its slot; the destination
            // is still counted, so a long plan doesn't crowd it out.
            if (rw.Count < RoutePointMax || destination) ++rw.Count;
        }
    }
    const int cruise = fp.Active.CruisingAltitude > 0 ? fp.Active.CruisingAltitude : CurrentFlight.CruiseAltitude;
    // With just two points there is no enroute row to carry the cruise altitude, so the second one
    // shows it when it is 3000 or more.
    if (rw.Count == 2 && cruise > 2999) rw.Points[1].PointAltitude = cruise;
    FillEnrouteWinds(d);
}

// fmt must hold exactly one %d, which receives the row number counted from 1. Returns 0 so that
// WindsOk can leave with it directly.
int WindsError(const char* fmt, int row) {
    char msg[128];
    std::snprintf(msg, sizeof msg, fmt, row);
    win::MessageBox(AdminShell.MainWindow, msg, "Input Error", win::MB_OK);
    return 0;
}

// Stores the rows in order up to the first that fails; 1 when all passed.
int WindsOk(win::HWND d) {
    EnableWindsButton(d);
    char names[WindRows][8];
    // All names are read before any row is checked, because the duplicate test also looks at the
    // rows below the current one.
    for (int r = 0; r < WindRows; ++r) {
        Text(d, WindRowIds[r].name, names[r], sizeof names[r], 7);
        MakeUpper(names[r]);
    }
    for (int r = 0; r < WindRows; ++r) {
        const WindRow& ids = WindRowIds[r];
        const char* name = names[r];
        if (!name[0]) continue;
        const int row = r + 1;
        const int at = PlanPoint(name);
        if (at < 0) return WindsError("Waypoint #%d is not in your flightplan.", row);
        // The search covers rows above and below, so with the same plan point in rows 2 and 5, row
        // 2 is the one reported.
        for (int o = 0; o < WindRows; ++o)
            if (o != r && std::strcmp(names[o], name) == 0)
                return WindsError("Waypoint #%d: that waypoint is a duplicate.", row);
        char t[32];
        // Number reads an empty box as 0, and 0 passes all four range checks. A row with only a
        // name therefore stores zeros.
        int altitude = 0, direction = 0, speed = 0, temperature = 0;
        Text(d, ids.altitude, t, sizeof t, 16);
        if (!Number(t, &altitude) || altitude < -500 || altitude > 60000)
            return WindsError("Waypoint #%d Altitude is invalid.", row);
        Text(d, ids.direction, t, sizeof t, 16);
        if (!Number(t, &direction) || direction < 0 || direction > 360)
            return WindsError("Waypoint #%d Direction is invalid.", row);
        Text(d, ids.speed, t, sizeof t, 16);
        if (!Number(t, &speed) || speed < 0 || speed > 250) return WindsError("Waypoint #%d Speed is invalid.", row);
        Text(d, ids.temperature, t, sizeof t, 16);
        if (!Number(t, &temperature) || temperature > 60) return WindsError("Waypoint #%d Temp is invalid.", row);

        RouteWeatherState& rw = RouteWeather;
        int k = TablePoint(name);
        if (k < 0) {
            // A full table keeps what it has, and says so.
            if (rw.Count >= RoutePointSlots)
                return WindsError("Waypoint #%d cannot be added: the route weather table is full.", row);
            k = rw.Count++;
            // The position comes from the flight plan, as the dialog has no fields for it; this is
            // why the name must be in the plan.
            HandPoint(rw.Points[k], name, FlightPlan.Wp.Lat[at], FlightPlan.Wp.Lon[at], altitude);
            // Altitude, then direction, speed and temperature, for example "35000 270/45/-50".
            // HandPoint clears the whole row, so this has to follow it.
            std::snprintf(rw.Points[k].PointWindsLine, sizeof rw.Points[k].PointWindsLine, "%d %d/%d/%d", altitude,
                          direction, speed, temperature);
        }
        RoutePoint& p = rw.Points[k];
        p.PointAltitude = altitude;
        p.PointWindDirection = direction;
        p.PointWindSpeed = speed;
        p.PointTemperature = temperature;
    }
    FlightSpec.WindsOpen = 0;
    win::EndDialog(d, 1);
    return 1;
}

} // namespace

// Accepts "9:05", "905" and "0905", all giving 905. Returns 1 on success; on failure it returns 0
// and leaves *value alone. An empty text is refused, so TimeField handles that case before
// calling.
int ReadPlannedTime(const char* text, int* value) {
    int hours = 0, minutes = 0;
    if (const char* colon = std::strchr(text, ':')) {
        // Split at the colon, so a one-digit hour reads as it was meant.
        const size_t h = static_cast<size_t>(colon - text);
        const size_t m = std::strlen(colon + 1);
        // Minutes need both digits: "9:5" is refused rather than read as 9:05 or 9:50.
        if (h < 1 || h > 2 || m != 2) return 0;
        for (size_t i = 0; i < h; ++i)
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
        for (size_t i = 0; i < m; ++i)
            if (!std::isdigit(static_cast<unsigned char>(colon[1 + i]))) return 0;
        hours = std::atoi(text);
        minutes = std::atoi(colon + 1);
    } else {
        const size_t n = std::strlen(text);
        // One or two digits alone are refused, since "12" could be hours or minutes.
        if (n < 3 || n > 4) return 0;
        for (size_t i = 0; i < n; ++i)
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
        const int v = std::atoi(text);
        // The last two digits are the minutes, so "930" splits into 9 and 30 just as "0930" does.
        hours = v / 100;
        minutes = v % 100;
    }
    // The latest time accepted is 2359; "2400" and "1260" both fail here.
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) return 0;
    *value = hours * 100 + minutes;
    return 1;
}

// Returns -1 for an empty text, which callers treat as "not given", and 0 for an amount that isn't
// positive. The number is read from the start of the text, and what follows it is ignored except
// for the unit.
int CargoPounds(const char* text) {
    if (!text || !text[0]) return -1;
    char upper[64];
    scpy(upper, sizeof upper, text);
    MakeUpper(upper);
    const double v = std::strtod(upper, nullptr);
    double pounds = v;
    // Upper-casing first lets "kg" match too. The added 1.0 offsets the truncation at the end:
    // "100 kg" gives 220.46, then 221.46, and returns 221.
    if (std::strstr(upper, "KG")) pounds = v * PoundsPerKilogram + 1.0;
    // Written as a negated test so that NaN, which strtod can return, also ends up as 0.
    if (!(pounds > 0.0)) return 0;
    // The cap comes before the cast, because converting a double that doesn't fit in an int is
    // undefined.
    if (pounds > 2000000000.0) return 2000000000;
    return static_cast<int>(pounds);
}

// Seats counted from the loaded passenger stations win over the aircraft's configured figures.
// Only when there are none does the flight type matter: type 2 uses PAXSeats, any other uses
// Jumpseats.
int PassengerCapacity(int flightType) {
    int seats = 0;
    const int n = StationsLoaded();
    for (int i = 0; i < n; ++i)
        if (IsPaxClass(PayloadStations[i].LoadClass) && PayloadStations[i].Units > 0) seats += PayloadStations[i].Units;
    if (seats > 0) return seats;
    return flightType == 2 ? AcConfig.PAXSeats : AcConfig.Jumpseats;
}

// The sum over the load stations comes first; otherwise the first positive fallback is used.
// Returns 0 with basis 0 when nothing is known.
int PayloadCapacity(int* basis) {
    long long sum = 0;
    const int n = StationsLoaded();
    for (int i = 0; i < n; ++i) {
        const PayloadStation& s = PayloadStations[i];
        // Multiplied in 64 bits, so that large units and weights don't overflow before the total
        // is capped.
        if (s.Units > 0 && s.UnitWeight > 0) sum += static_cast<long long>(s.Units) * s.UnitWeight;
    }
    if (sum > 0) {
        *basis = 1;
        return sum > 2000000000LL ? 2000000000 : static_cast<int>(sum);
    }
    // The position sets the basis (k + 2), and SpecifyOk subtracts fuel from basis 3 up.
    // Reordering this list would change which figures are reduced by fuel.
    const int fallbacks[4] = {AcConfig.MaxPayload, AcConfig.MaxTakeoffWeight, Plane.PlaneMaxPayloadWeight,
                              AcConfig.MaxLandingWeight};
    for (int k = 0; k < 4; ++k)
        if (fallbacks[k] > 0) {
            *basis = k + 2;
            return fallbacks[k];
        }
    *basis = 0;
    return 0;
}

void FillEnrouteWinds(win::HWND d) {
    // Every row is cleared first, so rows beyond the current count don't keep text from an earlier
    // fill.
    for (const WindRow& r : WindRowIds) {
        for (int id : {r.name, r.altitude, r.direction, r.speed, r.temperature}) win::SetDlgItemText(d, id, "");
    }
    // The table can hold more points than the dialog has rows; the rest stay in RouteWeather but
    // aren't shown.
    const int n = RouteWeather.Count < WindRows ? RouteWeather.Count : WindRows;
    for (int i = 0; i < n; ++i) {
        const RoutePoint& p = RouteWeather.Points[i];
        const WindRow& r = WindRowIds[i];
        win::SetDlgItemText(d, r.name, p.PointName);
        SetInt(d, r.altitude, p.PointAltitude);
        SetInt(d, r.direction, p.PointWindDirection);
        SetInt(d, r.speed, p.PointWindSpeed);
        SetInt(d, r.temperature, p.PointTemperature);
    }
}

win::INT_PTR SpecifyFlightProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    if (message == win::WM_INITDIALOG) {
        SpecifyInit(d);
        return 1;
    }
    if (message != win::WM_COMMAND) return 0;
    switch (win::LOWORD(wParam)) {
    // The message counts as handled whether or not the flight was accepted; SpecifyOk closes the
    // dialog only on success.
    case win::IDOK: SpecifyOk(d); return 1;
    case win::IDCANCEL:
        FlightSpec.SpecifyOpen = 0;
        // Cancel ends with the same result as an accepted flight, so the dialog's result doesn't
        // tell the two apart.
        win::EndDialog(d, 1);
        return 1;
    default: return 0;
    }
}

win::INT_PTR EnrouteWindsProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    if (message == win::WM_INITDIALOG) {
        FlightSpec.WindsOpen = 1;
        ReportWriteFailure();
        FillEnrouteWinds(d);
        // Building points from the plan is offered only while no station winds are loaded.
        win::EnableWindow(win::GetDlgItem(d, WaypointsButton), WindsStationTable.Count == 0 ? 1 : 0);
        return 1;
    }
    if (message != win::WM_COMMAND) return 0;
    switch (win::LOWORD(wParam)) {
    case WaypointsButton: Waypoints(d); return 1;
    case win::IDOK: WindsOk(d); return 1;
    case win::IDCANCEL:
        // Cancelling gives the parent its button back but doesn't undo points that Waypoints or an
        // earlier OK put into RouteWeather.
        EnableWindsButton(d);
        FlightSpec.WindsOpen = 0;
        win::EndDialog(d, 1);
        return 1;
    default: return 0;
    }
}
