// The older Flight Dispatch page's planning area and commit: the chosen
// flight on the planning controls, the recalculation, the flight plan, the
// release viewer, the VA number, and the commit that writes the open
// record, the preflight file, the manifest and the release.
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/admin/dispatch.h"
#include "engine/admin/dispatchplan.h"
#include "engine/admin/mainwindow.h"
#include "engine/admin/pagefields.h"
#include "engine/admin/pages.h"
#include "engine/admin/shell.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/dispatchpage.h"
#include "legacy/admin/pages.h"
#include "legacy/admin/weatherdownload.h"
#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/common/flightgen.h"
#include "legacy/common/geometry.h"
#include "legacy/common/linereader.h"
#include "legacy/common/loading.h"
#include "legacy/common/log.h"
#include "legacy/common/logbook.h"
#include "legacy/common/paperwork.h"
#include "legacy/common/parking.h"
#include "legacy/common/planning.h"
#include "legacy/common/simreads.h"
#include "legacy/common/times.h"
#include "legacy/common/timetext.h"
#include "legacy/common/weather.h"
#include "platform/net/sockets.h"
#include "platform/win/clock.h"
#include "platform/win/dialogs.h"
#include "platform/win/paths.h"
#include "platform/win/saturate.h"
#include "platform/win/shell.h"
#include "platform/win/window.h"

namespace legacy {

namespace {

// ShowSelectedFlight turns these controls on through EnablePlanning once a flight is loaded, and
// CommitDispatch and CancelDispatch turn them off again when the flight leaves the page. Between
// those calls, the buttons change Dispatch, Plan, ActivePlan and Preflight. A control that must
// not be touched without a flight belongs in this list. The parking list 1329 is in it too, but
// ShowParking has the last word on that one.
constexpr int PlanningIds[] = {1012, 1318, 1326, 1011, 1017, 1013, 1020, 1024, 1022, 1023, 1025,
                               1087, 1014, 1016, 1329, 1015, 1319, 1332, 1327};

void Box(const char* text, const char* caption = "Flights") {
    win::MessageBox(AdminShell.MainWindow, text, caption, win::MB_OK);
}

// The attribute lets the compiler check the arguments against the format. Text that comes from
// outside, such as a typed code or a plan's airport, has to go in through %s and not as the format
// itself, or a percent sign in it would be read as a conversion.
void BoxF(const char* caption, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The text is formatted into a fixed buffer, so anything beyond 1023 characters is cut and not
// written past the end.
void BoxF(const char* caption, const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Box(text, caption);
}

// The buffer is emptied first, so callers read an empty string when the control yields nothing.
// The size must be at least 1, because the terminator is written without a check.
void Field(win::HWND page, int id, char* out, int size) {
    out[0] = '\0';
    win::GetDlgItemText(page, id, out, size);
}

void SetF(win::HWND page, int id, const char* format, ...) __attribute__((format(printf, 3, 4)));
void SetF(win::HWND page, int id, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    win::SetDlgItemText(page, id, text);
}

// At most `keep` characters of a box, without blanks around, upper-cased.
void ReadCode(win::HWND page, int id, char* out, int size, int keep) {
    // The limit counts from the first character that is not a blank, and trailing blanks go
    // afterwards. With keep 5, "  kjfk  " is first cut to "kjfk " and then trimmed to "kjfk". Only
    // blanks are trimmed, not tabs.
    char text[64];
    Field(page, id, text, sizeof text);
    const char* p = text;
    while (*p == ' ') ++p;
    std::snprintf(out, static_cast<size_t>(size), "%.*s", keep, p);
    for (int n = static_cast<int>(std::strlen(out)); n > 0 && out[n - 1] == ' '; --n) out[n - 1] = '\0';
    MakeUpper(out);
}

// The value is in tenths of a pound per gallon, the form FuelEntryToPounds divides by ten. An
// aircraft without a positive figure counts as 67, which is 6.7 pounds a gallon, so the conversion
// never works with a weight of zero.
int FuelDensity() { return Aircraft.FuelType > 0 ? Aircraft.FuelType : 67; }

// The fuel box is filled through here so that its text and the exact pounds are recorded together.
// CommitDispatch compares the box with ShownFuel, so writing to control 1016 directly would leave
// that pair describing an older figure.
void ShowFuel(win::HWND page, int pounds) {
    char text[32];
    DisplayFuel(pounds, Profile.Liquid, 0, FuelDensity(), text, sizeof text);
    win::SetDlgItemText(page, 1016, text);
    // What the box shows stands for these pounds until the pilot types.
    std::snprintf(Dispatch.ShownFuel, sizeof Dispatch.ShownFuel, "%s", text);
    Dispatch.ShownFuelPounds = pounds;
}

void ShowSpeed(win::HWND page, int id, int knots) {
    char text[32];
    DisplaySpeed(knots, Profile.Speed, 0, text, sizeof text);
    win::SetDlgItemText(page, id, text);
}

// The page's winds as the route table reads them.
void PublishWinds() {
    // RouteWinds works from Preflight and not from Dispatch, so these copies have to be made
    // before each call to it. Without them the route would be timed with the winds of an earlier
    // calculation.
    Preflight.WindDirDep = Dispatch.WindDirDep;
    Preflight.WindSpeedDep = Dispatch.WindSpeedDep;
    Preflight.TempDep = Dispatch.TempDep;
    Preflight.WindDirDest = Dispatch.WindDirDest;
    Preflight.WindSpeedDest = Dispatch.WindSpeedDest;
    Preflight.TempDest = Dispatch.TempDest;
}

// The result lives in one static buffer, which the next call overwrites, so a caller that needs
// two names at once has to copy the first. The lookup also replaces the shared AirportInfo. An
// airport that cannot be read gives an empty string, not null.
const char* AirportNameOf(const char* icao) {
    static char name[AirportNameSize];
    name[0] = '\0';
    if (ReadAirportInfo(icao) == 1) std::snprintf(name, sizeof name, "%s", AirportInfo.Name);
    return name;
}

// A typed number: 1 and the value, 0 for an empty box, -1 for anything
// that is no whole number. The unit the page itself writes after a speed
// ("55KT", "102KH") may stay.
int ReadNumber(win::HWND page, int id, int* value) {
    // The value is set to 0 before the empty check, and RecalculateButton relies on that: a blank
    // wind or temperature box counts as 0 and passes its range test.
    char text[32];
    Field(page, id, text, sizeof text);
    const char* p = text;
    while (*p == ' ') ++p;
    *value = 0;
    if (!*p) return 0;
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    if (end == p) return -1;
    while (end && *end == ' ') ++end;
    // The suffix has to match exactly and end the text. "55KT" and "55 KT" both give 55, while
    // "55kt" or "55KTS" is refused.
    if (end && (std::strcmp(end, "KT") == 0 || std::strcmp(end, "KH") == 0)) end += 2;
    // The bound is tested while the number is still a long, so the cast to int that follows cannot
    // change it. It also keeps the later unit conversions well inside the int range.
    if (!end || *end || v < -100000 || v > 100000) return -1;
    *value = static_cast<int>(v);
    return 1;
}

// With speed unit 0 the entry is in kilometres an hour and the knots are rounded down: 100 becomes
// 53.99 and so 53. In the other units the number is taken as knots unchanged.
int SpeedToKnots(int typed) {
    return Profile.Speed == 0 ? SaturateInt(std::floor(typed * 0.5399)) : typed;
}

int AltitudeToFeet(int typed) {
    return Profile.Altitude == 0 ? SaturateInt(std::floor(typed * 3.2808)) : typed;
}

// The list starts empty and disabled and the choice starts at -1, so each early return leaves the
// flight without a gate. Spots are offered only when both the profile and the airline ask for
// gates and AssignParking found one at the destination.
void ShowParking(win::HWND page) {
    Dispatch.ParkingType = Dispatch.ParkingNumber = -1;
    const win::HWND list = win::GetDlgItem(page, 1329);
    win::SendMessage(list, win::CB_RESETCONTENT, 0, 0);
    Enable(page, 1329, false);
    if (Profile.RequireGate <= 0 || !Airline.AssignGates) return;
    LoadParking(CurrentFlight.DST);
    const int spot = AssignParking();
    if (spot < 0 || spot > Parking.Last || spot >= SpotMax) return;
    win::SendMessage(list, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>("<none>"));
    const int radius = GateRadius(Performance.SizeClass);
    char name[ParkingNameSize];
    // Parking.Last is the index of the last spot, not a count, hence the <=. The second bound
    // keeps the loop inside the table whatever Last says.
    for (int i = 0; i <= Parking.Last && i < SpotMax; ++i) {
        // Spots too small for the aircraft's size class are left out, so a position in the list is
        // not an index into Parking.Spots. ParkingChosen therefore finds the spot by its name.
        if (Parking.Spots[i].Radius < radius) continue;
        ParkingName(i, name, 1);
        win::SendMessage(list, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(name));
    }
    ParkingName(spot, name, 1);
    win::SendMessage(list, win::CB_SELECTSTRING, static_cast<win::WPARAM>(-1), reinterpret_cast<win::LPARAM>(name));
    // The spot is remembered by name type and number and not by its index. These two go into the
    // preflight file's GATE line, and the commit turns them back into an index for the release.
    Dispatch.ParkingType = Parking.Spots[spot].NameType;
    Dispatch.ParkingNumber = Parking.Spots[spot].Number;
    Enable(page, 1329, true);
}

} // namespace

// ---------------------------------------------------------------- helpers

void EnablePlanning(win::HWND page, bool on) {
    for (int id : PlanningIds) Enable(page, id, on);
    Enable(page, 1, on);
}

// The leading :: is essential: without it the call would find this function again and recurse
// without end. The global one takes the year first, and as all the arguments are int the compiler
// would not notice a swapped order.
int WeekdayOfDate(int month, int day, int year) {
    // The Gregorian weekday for every year the search accepts, Monday 0.
    return ::WeekdayOfDate(year, month, day) - 1;
}

// Adding 0.5 before cutting the fraction rounds a positive amount to the nearest pound. For
// example, 1000 litres at 67 tenths are 264.17 gallons, then 1769.95 pounds, and the result is
// 1770. A unit outside 0 to 2 is taken as pounds already.
int FuelEntryToPounds(double value, int liquidUnit, int tenthsPerGallon) {
    const double perGallon = tenthsPerGallon / 10.0;
    double pounds = value;
    switch (liquidUnit) {
    case 0: pounds = value / 3.78541178 * perGallon; break;
    case 1: pounds = value * perGallon; break;
    case 2: pounds = value * 2.2; break;
    default: break;
    }
    return SaturateInt(std::trunc(pounds + 0.5));
}

// The date itself is tested first, so a month of 13 or a 30 February gets the day message even
// when the year is out of range as well. The messages are string literals, so the caller has
// nothing to free.
const char* SearchDateError(int year, int month, int day) {
    if (!IsRealDate(year, month, day)) return "That's an invalid day number";
    if (year < 1903 || year > 2099) return "That's an invalid year number";
    return nullptr;
}

// A number alone means hours: "2" gives 120 and "2:05" gives 125, while "2:75", ":30" and "2h"
// give -1. The minutes are written only on success. The limit of 9999 hours keeps the product
// below 600,000, far inside an int.
int ParseEte(const char* text, int* minutes) {
    const char* p = text ? text : "";
    while (*p == ' ') ++p;
    char* end = nullptr;
    const long hours = std::strtol(p, &end, 10);
    if (end == p || hours < 0 || hours > 9999) return -1;
    long mins = 0;
    if (*end == ':') {
        const char* m = end + 1;
        mins = std::strtol(m, &end, 10);
        if (end == m || mins < 0 || mins > 59) return -1;
    }
    while (*end == ' ') ++end;
    if (*end) return -1;
    *minutes = static_cast<int>(hours * 60 + mins);
    return 1;
}

// The date and the time come from a single reading of the clock, so the day and the hour cannot
// fall on different sides of midnight.
void ComputerDateTime(int* year, int* dayOfYear, int* hour, int* minute, int* biasHours) {
    win::SystemTime now{};
    win::GetSystemTime(&now);
    *year = now.wYear;
    *dayOfYear = DaysInYearTo(now.wYear, now.wMonth, now.wDay);
    *hour = now.wHour;
    *minute = now.wMinute;
    // UTC minus local, whole hours with the fraction dropped.
    *biasHours = -win::LocalOffsetMinutes() / 60;
}

void CommitStamp(int scheduledHhmm, int* year, int* dayOfYear, int* hour, int* minute) {
    int bias = 0;
    ComputerDateTime(year, dayOfYear, hour, minute, &bias);
    if (scheduledHhmm <= 0) return;
    // The scheduled local time in UTC, kept on today's UTC date.
    int h = scheduledHhmm / 100 + bias;
    while (h < 0) h += 24;
    while (h > 23) h -= 24;
    *hour = h;
    *minute = scheduledHhmm % 100;
}

// Only the first character of each text is cleared, which is enough for readers that treat them as
// strings. WritePreflight still writes the weather keys afterwards, with nothing behind the equals
// sign.
void ClearFlightWeather() {
    WxText.DepartureMetar[0] = WxText.DestinationMetar[0] = WxText.AlternateMetar[0] = '\0';
    Preflight.Taf[0] = Preflight.WindsAloft[0] = Preflight.WindsDep[0] = Preflight.WindsDest[0] = '\0';
}

// The link is a function and not a stored number, so each call through it reads Load.SimPayload as
// it stands at that moment. A payload set later is seen without linking again.
void ClearCurrentPayload() {
    Load.SimPayload = 0;
    GenLinks.SimPayload = [] { return Load.SimPayload; };
}

void SelectGeneratedFlight(int index) { RF(index); }

// Both airports are looked up before ActivePlan is touched, so a failed lookup leaves the earlier
// route whole. On success the plan is rebuilt from empty as two points, departure and destination,
// with no leg left over from a longer plan.
int SetFlightRoute(const char* title, const char* departure, const char* destination, int altitude) {
    if (ReadAirportInfo(departure) != 1) return -1;
    // ReadAirportInfo fills the one shared AirportInfo, so the departure has to be copied out
    // before the destination is read, or both ends would be the same airport.
    const LegacyAirportInfo from = AirportInfo;
    if (ReadAirportInfo(destination) != 1) return -1;
    const LegacyAirportInfo to = AirportInfo;
    LegacyFlightPlan& p = ActivePlan;
    p = LegacyFlightPlan{};
    std::snprintf(p.Title[0], sizeof p.Title[0], "%s", title);
    std::snprintf(p.Title[1], sizeof p.Title[1], "%s", title);
    p.CruiseAlt = altitude;
    p.RouteKind = 2;
    std::snprintf(p.Departure, sizeof p.Departure, "%s", from.Icao);
    std::snprintf(p.Destination, sizeof p.Destination, "%s", to.Icao);
    p.DepartureLat = from.Lat;
    p.DepartureLon = from.Lon;
    p.DestinationLat = to.Lat;
    p.DestinationLon = to.Lon;
    p.Count = 2;
    const LegacyAirportInfo* ends[2] = {&from, &to};
    for (int i = 0; i < 2; ++i) {
        FlightPlanPoint& w = p.Points[i];
        // The identifier is cut to the room in the point and terminated by hand, since memcpy adds
        // no terminator.
        const size_t n = strnlen(ends[i]->Icao, sizeof w.Ident - 1);
        std::memcpy(w.Ident, ends[i]->Icao, n);
        w.Ident[n] = '\0';
        w.Kind = 'A';
        w.Lat = ends[i]->Lat;
        w.Lon = ends[i]->Lon;
    }
    return 1;
}

// Brings a chosen flight onto the planning controls. The order matters: distance and course first,
// then the route, then the winds, since the ETE and fuel shown at the end are built on all of
// these. It relies on CurrentFlight, Performance and Plan being filled for the flight beforehand.
void ShowSelectedFlight(win::HWND page) {
    const char* dep = CurrentFlight.SRC;
    const char* dst = CurrentFlight.DST;
    ReadAirportInfo(dep);
    const LegacyAirportInfo from = AirportInfo;
    int to = FindIcao(dst);
    // An airport missing from the table is added and then searched again, because the distance
    // below needs its index.
    if (to < 0) {
        AddAirport(dst);
        to = FindIcao(dst);
    }
    if (to >= 0 && from.Icao[0]) {
        Plan.Distance = GetDistance(from.Lat, from.Lon, Airports.Lat[to], Airports.Lon[to], 0);
        // GetDistance returns the distance and leaves the course in Geometry, so the course has to
        // be taken before another geometry call replaces it.
        Plan.Course = SaturateInt(Geometry.LastMagneticCourse);
    }
    Dispatch.PlanInUse = 0;
    // The plan chosen for an earlier flight is this one's only when it joins
    // the same airports; else the flight flies direct and names no plan.
    if (Dispatch.PlanFile[0] && LoadFlightPlan(Dispatch.PlanFile) == 1 &&
        std::strcmp(ActivePlan.Departure, dep) == 0 && std::strcmp(ActivePlan.Destination, dst) == 0) {
        Dispatch.PlanInUse = 1;
    } else {
        Dispatch.PlanFile[0] = '\0';
        char title[64];
        std::snprintf(title, sizeof title, "GPS Direct - %d degrees true", static_cast<int>(Plan.Course));
        SetFlightRoute(title, dep, dst, Performance.CruiseAlt);
    }
    PublishWinds();
    const int ete = RouteWinds();
    // A re-opened commitment keeps the ETE and fuel of its preflight file.
    if (!Dispatch.Update) {
        // RouteWinds gives the time along the route with the winds. When it yields nothing
        // positive, the time the trip estimate left in Plan stands in.
        if (ete > 0) Dispatch.PlannedEte = ete;
        else Dispatch.PlannedEte = Plan.Ete;
        Dispatch.PlannedFuel = Plan.PlannedFuel;
    }
    win::SetDlgItemText(page, 1012, ActivePlan.Title[0]);
    EnablePlanning(page, true);
    // EnablePlanning has just turned the parking list on with the rest. It stays off until
    // ShowParking, at the end, has spots to offer.
    Enable(page, 1329, false);
    if (CurrentFlight.ALT[0]) {
        win::SetDlgItemText(page, 1015, CurrentFlight.ALT);
        const char* name = AirportNameOf(CurrentFlight.ALT);
        win::SetDlgItemText(page, 1319, name[0] ? name : "(none)");
    } else {
        win::SetDlgItemText(page, 1015, "");
        win::SetDlgItemText(page, 1319, "(none)");
    }
    SetF(page, 1014, "%d:%02d", Dispatch.PlannedEte / 60, Dispatch.PlannedEte % 60);
    ShowFuel(page, Dispatch.PlannedFuel);
    ShowSpeed(page, 1017, Performance.CruiseSpeed);
    char altitude[32];
    DisplayAltitude(Performance.CruiseAlt, Profile.Altitude, 0, altitude, sizeof altitude);
    win::SetDlgItemText(page, 1011, altitude);
    // Both names are copied because AirportNameOf returns the same buffer each time. Passed
    // straight to SetF, the two would show one and the same airport.
    char fromName[AirportNameSize], toName[AirportNameSize];
    std::snprintf(fromName, sizeof fromName, "%s", AirportNameOf(dep));
    std::snprintf(toName, sizeof toName, "%s", AirportNameOf(dst));
    SetF(page, 1324, "Flight %d %s %s to %s %s", static_cast<int>(CurrentFlight.Logno), dep, fromName, dst, toName);
    ShowParking(page);
}

// Turns the winds and altitude held in Dispatch into a new ETE and fuel. The altitude check comes
// before the results are stored, so on -1 PlannedEte and PlannedFuel keep their last good values.
// The caller is left to show the message and refresh the boxes.
int RecalculatePlan() {
    // The destination joins the airport table when it is not there yet.
    FindIcao(CurrentFlight.DST);
    if (Dispatch.PlanInUse && ActivePlan.Count > 1) {
        // With a loaded plan the distance is the sum of its legs, so a route with detours costs
        // more time and fuel than the straight line. A direct flight skips this and keeps the
        // distance set by ShowSelectedFlight.
        double sum = 0;
        for (int i = 1; i < ActivePlan.Count && i < PlanPointMax; ++i)
            sum += Haversine(nullptr, ActivePlan.Points[i - 1].Lat, ActivePlan.Points[i - 1].Lon,
                             ActivePlan.Points[i].Lat, ActivePlan.Points[i].Lon);
        Plan.Distance = SaturateInt(sum);
    }
    const int altitude = Dispatch.EnteredAltitude > 0 ? Dispatch.EnteredAltitude : Performance.CruiseAlt;
    if (EstimateTrip(Plan.Payload, altitude, CurrentFlight.SRC) < 0) return -1;
    // The result is left in Geometry.LastWindComponent, where the next call picks it up.
    // RecalculateButton reads it again for the speed it shows.
    GetWindComponent(Plan.Course, Dispatch.WindDirDest, Dispatch.WindSpeedDest, altitude, Performance.CruiseAlt,
                     Performance.CruiseSpeed, Dispatch.WindDirDep, Dispatch.WindSpeedDep);
    CalcAdjustedTime(Plan.Distance, Plan.TotalTaxi, altitude, Geometry.LastWindComponent);
    int ete = Plan.AdjustedTime;
    // The leg by leg time replaces the simple estimate only when the active route really joins
    // this flight's airports. A route left from another flight would time the wrong trip.
    if (ActivePlan.Count > 0 && std::strcmp(ActivePlan.Departure, CurrentFlight.SRC) == 0 &&
        std::strcmp(ActivePlan.Destination, CurrentFlight.DST) == 0) {
        PublishWinds();
        ete = RouteWinds();
    }
    Dispatch.PlannedEte = ete;
    // The fuel follows from the final time, so this has to come after the choice between the two
    // estimates. It leaves its answer in Plan.PlannedFuel.
    FuelForBlockTime(ete);
    Dispatch.PlannedFuel = Plan.PlannedFuel;
    Dispatch.WindCalc = Dispatch.WindSpeedDest > 0 ? 1 : 0;
    return 1;
}

// ---------------------------------------------------------------- buttons

void RecalculateButton(win::HWND page) {
    // Each row ties a box to its limits, its message and the Dispatch field it fills. A new wind
    // or temperature entry needs only another row.
    struct Check {
        int id;
        int low, high;
        bool speed;
        const char* message;
        int32_t* into;
    } const checks[] = {
        {1013, 0, 360, false, "That's an invalid dept wind direction (must be between 0 and 360)", &Dispatch.WindDirDep},
        {1020, 0, 300, true, "That's an invalid dept wind speed (must be between 0 and 300)", &Dispatch.WindSpeedDep},
        {1022, 0, 360, false, "That's an invalid dest wind direction (must be between 0 and 360)",
         &Dispatch.WindDirDest},
        {1023, 0, 300, true, "That's an invalid dest wind speed (must be between 0 and 300)", &Dispatch.WindSpeedDest},
        {1025, -100, 60, false, "That's an invalid dest temp (must be between -100 and +60)", &Dispatch.TempDest},
        {1024, -100, 60, false, "That's an invalid dept temp (must be between -100 and +60)", &Dispatch.TempDep},
    };
    for (const Check& c : checks) {
        int value = 0;
        const int read = ReadNumber(page, c.id, &value);
        // The conversion comes before the range test, so the limit of 300 is in knots whatever the
        // pilot's unit. In kilometres an hour 557 becomes 300 and passes, while 558 becomes 301
        // and is refused.
        if (read > 0 && c.speed) value = SpeedToKnots(value);
        if (read < 0 || value < c.low || value > c.high) {
            Box(c.message);
            return;
        }
        *c.into = value;
    }
    char text[8];
    Field(page, 1011, text, sizeof text);
    Dispatch.EnteredAltitude = AltitudeToFeet(std::atoi(text));
    if (RecalculatePlan() < 0) {
        Box("Your chosen altitude is too high for that distance");
        return;
    }
    // The speed shown is the cruise speed with the wind added: a positive component raises it and
    // a negative one, a headwind, lowers it.
    ShowSpeed(page, 1017, Performance.CruiseSpeed + Geometry.LastWindComponent);
    SetF(page, 1014, "%d:%02d", Dispatch.PlannedEte / 60, Dispatch.PlannedEte % 60);
    ShowFuel(page, Dispatch.PlannedFuel);
    Enable(page, 1326, true);
}

// A plan is loaded straight into ActivePlan, and only one that joins the flight's own airports is
// kept. PlanFile and PlanInUse are set after both checks, so they never name a refused plan. The
// ETE and fuel are not worked out here; they follow with the next recalculation.
void SelectPlanButton(win::HWND page) {
    char documents[260] = {};
    win::GetDocumentsFolder(documents, sizeof documents);
    const std::string start = std::string(documents) +
                              (AdminState.SimKind == 9 ? "\\Flight Simulator Files\\" : "\\Flight Simulator X Files\\");
    std::snprintf(AdminShell.LastFolder, sizeof AdminShell.LastFolder, "%s", start.c_str());
    char name[260] = {};
    if (ChooseOpenFile("Select a Flight Plan", name, sizeof name, "", "Flight Plans\0*.PLN\0") != 1) return;
    char path[260];
    std::snprintf(path, sizeof path, "%s", AdminShell.LastChosenFile);
    // A plan refused here leaves the route the flight had: the release and
    // the recalculation would otherwise follow the refused one.
    static LegacyFlightPlan kept;
    kept = ActivePlan;
    if (LoadFlightPlan(path) < 0) {
        ActivePlan = kept;
        Box("Flight Plan could not be loaded", "Flight Plans");
        return;
    }
    if (std::strcmp(ActivePlan.Departure, CurrentFlight.SRC) != 0 ||
        std::strcmp(ActivePlan.Destination, CurrentFlight.DST) != 0) {
        // The refused plan's airports are copied first, because restoring the kept route
        // overwrites the very fields the message needs.
        char from[sizeof ActivePlan.Departure], to[sizeof ActivePlan.Destination];
        std::memcpy(from, ActivePlan.Departure, sizeof from);
        std::memcpy(to, ActivePlan.Destination, sizeof to);
        ActivePlan = kept;
        BoxF("Flight Plans", "That plan is from %s to %s!", from, to);
        return;
    }
    std::snprintf(Dispatch.PlanFile, sizeof Dispatch.PlanFile, "%s", path);
    Dispatch.PlanInUse = 1;
    win::SetDlgItemText(page, 1012, ActivePlan.Title[0]);
    // A loaded plan brings its own cruise altitude, so the box shows that and is closed to typing.
    Enable(page, 1011, false);
    char altitude[32];
    DisplayAltitude(ActivePlan.CruiseAlt, Profile.Altitude, 0, altitude, sizeof altitude);
    win::SetDlgItemText(page, 1011, altitude);
    ShowSpeed(page, 1017, Performance.CruiseSpeed);
}

// Fetches the METARs, the TAF and the winds aloft for the flight. The texts go to WxText and
// Preflight for the paperwork, while the winds and temperatures go only into the page's boxes.
// RecalculateButton is what carries them from there into Dispatch and the plan.
void GetWeatherButton(win::HWND page) {
    if (!DispatchRun.NetworkStarted) {
        // The version asked for is Winsock 1.1. Success is noted in DispatchRun, which outlives
        // the page, so the startup happens once in a run, and a failed one is tried again at the
        // next press.
        if (net::WSAStartup(0x0101) != 0) {
            Box("Windows TCP/IP Socket Init Failed", "NOAA Weather");
            return;
        }
        DispatchRun.NetworkStarted = 1;
    }
    OpenProgress("Analyzing Weather Data", 100);
    static char text[StationTextSize];
    // What this press does not fetch is not there: nothing of an earlier
    // fetch or flight stands in for it.
    ClearFlightWeather();
    // A failed fetch returns without touching the target, which ClearFlightWeather has already
    // emptied. A longer report is cut to the target's size and terminated.
    auto fetch = [](const char* kind, const char* icao, char* into, size_t size) {
        text[0] = '\0';
        if (FetchStationWeatherFsuipc(kind, icao, text) <= 0) return;
        const size_t n = strnlen(text, size - 1);
        std::memcpy(into, text, n);
        into[n] = '\0';
    };
    fetch("metar", CurrentFlight.DST, WxText.DestinationMetar, sizeof WxText.DestinationMetar);
    SetProgress(25);
    fetch("metar", CurrentFlight.SRC, WxText.DepartureMetar, sizeof WxText.DepartureMetar);
    SetProgress(45);
    char alternate[8];
    ReadCode(page, 1015, alternate, sizeof alternate, 5);
    if (alternate[0]) fetch("metar", alternate, WxText.AlternateMetar, sizeof WxText.AlternateMetar);
    SetProgress(70);
    fetch("taf", CurrentFlight.DST, Preflight.Taf, sizeof Preflight.Taf);
    static char winds[WindsTextSize];
    winds[0] = '\0';
    FetchWindsAloftFsuipc(winds, CurrentFlight.SRC, CurrentFlight.DST);
    CloseProgress();

    if (WindsAloft.StationCount > 0) {
        char typed[8];
        Field(page, 1011, typed, sizeof typed);
        // The winds are picked for the altitude in the box, so pressing the button again after
        // changing it can bring another level.
        const int altitude = AltitudeToFeet(std::atoi(typed));
        std::snprintf(Preflight.WindsAloft, sizeof Preflight.WindsAloft, "%s", WindsAloft.LevelLine);
        const struct {
            const char* icao;
            int dirId, speedId, tempId;
            char* line;
        } ends[] = {{CurrentFlight.SRC, 1013, 1020, 1024, Preflight.WindsDep},
                    {CurrentFlight.DST, 1022, 1023, 1025, Preflight.WindsDest}};
        for (const auto& e : ends) {
            int level = -1;
            const int station = NearestWindsAloft(e.icao, altitude, &level);
            // An end without a usable station or level is skipped and its boxes keep what they
            // had. The other end is still filled.
            if (station < 0 || station >= WindsAloft.StationCount || station >= WindsStationMax || level < 0 ||
                level >= WindsSlots)
                continue;
            const WindsStation& w = WindsAloft.Stations[station];
            SetF(page, e.dirId, "%d", static_cast<int>(w.Direction[level]));
            ShowSpeed(page, e.speedId, w.Speed[level]);
            SetF(page, e.tempId, "%d", static_cast<int>(w.Temperature[level]));
            // The size is named because e.line is a plain pointer here, and sizeof would give the
            // size of the pointer and not of the text.
            std::snprintf(e.line, PaperworkTextSize, "%s", w.Line);
        }
    }
    if (!Preflight.WindsDep[0] && !Preflight.WindsDest[0])
        Box("Winds aloft data was not available you will need to enter it or leave blank for no wind adjustments.",
            "NOAA Weather");
}

// A new flight has its release written first and then read back from the file, so the viewer shows
// exactly what was stored. A re-opened commitment is not written again; its existing release is
// shown. The registration placeholder lives in CurrentFlight only for the length of this call.
void ViewReleaseButton(win::HWND) {
    char model[sizeof CurrentFlight.ACType];
    std::snprintf(model, sizeof model, "%s", Aircraft.Model);
    std::snprintf(CurrentFlight.ACType, sizeof CurrentFlight.ACType, "%s", model);
    std::snprintf(CurrentFlight.ACID, sizeof CurrentFlight.ACID, "%s", "(TBA)");
    if (!Dispatch.Update) WriteRelease();
    if (LoadRelease(Airline.ShortName, static_cast<int>(CurrentFlight.Logno), static_cast<int>(CurrentFlight.Seq)) < 0)
        std::snprintf(::ReleaseView.Text, sizeof ::ReleaseView.Text, "%s", "[Dispatch Release not available]");
    else {
        // The viewer's own buffer is the smaller: the rest is cut there.
        const size_t n = strnlen(DispatchRun.ReleaseText, sizeof ::ReleaseView.Text - 1);
        std::memcpy(::ReleaseView.Text, DispatchRun.ReleaseText, n);
        ::ReleaseView.Text[n] = '\0';
    }
    // The registration is the gauge's to settle at the aircraft.
    CurrentFlight.ACID[0] = '\0';
    ::ReleaseView.FlightNumber = -1;
    win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(160), AdminShell.MainWindow,
                   ::DocumentViewerProc);
}

// The dialog is given its number and returns it through globals, so these have to be set before it
// opens and read after it closes. It starts with the VA number the flight already has, else with
// its log number. The mark records whether the dialog reported a change, and CommitDispatch takes
// the number over only then.
void AssignButton(win::HWND) {
    DispatchRun.AssignedVa = CurrentFlight.VaFlight > 0 ? CurrentFlight.VaFlight : CurrentFlight.Logno;
    ::VaNumberInput = DispatchRun.AssignedVa;
    ::VaNumberChanged = 0;
    win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(164), AdminShell.MainWindow,
                   ::AssignVaFlightProc);
    DispatchRun.AssignedVa = ::VaNumberInput;
    DispatchRun.AssignedMark = ::VaNumberChanged ? 1 : 0;
}

void ParkingChosen(win::HWND page) {
    char text[ParkingNameSize + 8];
    Field(page, 1329, text, sizeof text);
    const int spot = std::strcmp(text, "<none>") == 0 ? -1 : FindParkingByName(text);
    if (spot < 0 || spot > Parking.Last || spot >= SpotMax) {
        Dispatch.ParkingType = Dispatch.ParkingNumber = -1;
        return;
    }
    Dispatch.ParkingType = Parking.Spots[spot].NameType;
    Dispatch.ParkingNumber = Parking.Spots[spot].Number;
}

// ---------------------------------------------------------------- commit

int WritePreflight() {
    char path[PaperworkPathSize];
    if (PaperworkPath("preflight", path, sizeof path) != 1) return -1;
    int year = 0, day = 0, hour = 0, minute = 0, bias = 0;
    ComputerDateTime(&year, &day, &hour, &minute, &bias);
    // One line a key, read back in lines of LineMax characters: a longer
    // line would go on as a line of its own, where the rest of a text could
    // stand for a key. So a text carries no line end and is cut to the line
    // the reader takes in.
    auto flat = [](const char* text) {
        std::string s = text ? text : "";
        for (char& c : s)
            if (c == '\r' || c == '\n') c = ' ';
        return s;
    };
    std::string t;
    auto line = [&t](const char* key, const std::string& value) {
        // The key and its equals sign count towards the line length, so only the rest is open to
        // the value. A longer key therefore leaves less room.
        const size_t room = static_cast<size_t>(LineMax) - std::strlen(key) - 1;
        t += key;
        t += '=';
        t.append(value, 0, room);
        t += "\r\n";
    };
    // The TAF may run over further lines: the reader adds every line that
    // carries no key to it, joined by a blank. Its own lines and the breaks
    // at a blank within the line length go on such lines, each begun with a
    // blank, so none is taken for a key.
    auto taf = [&t](const char* text) {
        t += "TAF=";
        size_t room = static_cast<size_t>(LineMax) - 4;
        bool first = true;
        const std::string s = text ? text : "";
        size_t at = 0;
        while (at < s.size()) {
            // A carriage return and line feed pair yields an empty part between them, which the
            // inner loop passes over, so no blank line is written.
            size_t end = s.find_first_of("\r\n", at);
            if (end == std::string::npos) end = s.size();
            std::string part = s.substr(at, end - at);
            at = end + 1;
            if (!first) {
                const size_t lead = part.find_first_not_of(" \t");
                part.erase(0, lead == std::string::npos ? part.size() : lead);
            }
            while (!part.empty()) {
                size_t cut = part.size();
                size_t skip = 0;
                if (cut > room) {
                    // The search starts at index room, so a word that exactly fills the line is
                    // kept whole. With room 10, "KJFK 121130Z" breaks at index 4 into "KJFK" and
                    // "121130Z". A blank at index 0 cannot serve, as the cut would be empty and
                    // the loop would not advance; without another blank the text is cut at the
                    // full length.
                    const size_t blank = part.rfind(' ', room);
                    cut = blank != std::string::npos && blank > 0 ? blank : room;
                    skip = blank != std::string::npos && blank > 0 ? 1 : 0;
                }
                if (!first) t += "\r\n ";
                t.append(part, 0, cut);
                part.erase(0, cut + skip);
                first = false;
                // Further lines have no key, only the blank at their start, so one character is
                // taken off and not four.
                room = static_cast<size_t>(LineMax) - 1;
            }
        }
        t += "\r\n";
    };
    char number[64];
    line("FROM", flat(CurrentFlight.SRC));
    line("TO", flat(CurrentFlight.DST));
    line("ALT", flat(CurrentFlight.ALT));
    // The year is written in full and the day of the year in three digits: 14 February 2024 is day
    // 45 and becomes 2024045. The time below is UTC as well, so 9:05 becomes 0905.
    std::snprintf(number, sizeof number, "%2d%03d", year, day);
    line("DATE", number);
    std::snprintf(number, sizeof number, "%02d%02d", hour, minute);
    line("TIME", number);
    line("FLIGHTPLAN", flat(Dispatch.PlanInUse ? Dispatch.PlanFile : ""));
    line("ETE", std::to_string(Preflight.Ete));
    line("FUEL", std::to_string(Preflight.Fuel));
    // The line is left out altogether without a gate, so a missing key means that none was
    // assigned.
    if (Dispatch.ParkingType >= 0 && Dispatch.ParkingNumber >= 0) {
        std::snprintf(number, sizeof number, "%d,%d", Dispatch.ParkingType, Dispatch.ParkingNumber);
        line("GATE", number);
    }
    line("WINDCALC", std::to_string(Dispatch.WindCalc));
    line("WINDDIRDEP", std::to_string(Dispatch.WindDirDep));
    line("WINDSPEEDDEP", std::to_string(Dispatch.WindSpeedDep));
    line("TEMPDEP", std::to_string(Dispatch.TempDep));
    line("WINDDIRDEST", std::to_string(Dispatch.WindDirDest));
    line("WINDSPEEDDEST", std::to_string(Dispatch.WindSpeedDest));
    line("TEMPDEST", std::to_string(Dispatch.TempDest));
    line("WALTS", flat(Preflight.WindsAloft));
    line("WINDS", flat(Preflight.WindsDest));
    line("WINDSDEP", flat(Preflight.WindsDep));
    taf(Preflight.Taf);
    return WritePaperworkFile(path, t.data(), t.size(), "WritePreflight");
}

// The entries are checked and the pilot is asked first, then the logbook record is written, then
// the paperwork. The record decides: if it fails, no paperwork is made, while failed paperwork
// leaves the flight committed and is only reported. Both cases return -1, so that value alone does
// not say whether a flight is open.
int CommitDispatch(win::HWND page) {
    char alternate[8];
    ReadCode(page, 1015, alternate, sizeof alternate, 5);
    if (alternate[0] && ReadAirportInfo(alternate) != 1) {
        BoxF("Flights", "Alternate airport not found: %s", alternate);
        return 0;
    }
    char eteText[32];
    Field(page, 1014, eteText, sizeof eteText);
    int ete = 0;
    if (ParseEte(eteText, &ete) < 0) {
        BoxF("Flights", "Invalid ETE figure: %s", eteText);
        return 0;
    }
    char fuelText[8];
    Field(page, 1016, fuelText, sizeof fuelText);
    // Unchanged, the box stands for the pounds it was filled from: its
    // rounded litres or kilograms would come back a pound or so off.
    int fuel = std::strcmp(fuelText, Dispatch.ShownFuel) == 0
                   ? Dispatch.ShownFuelPounds
                   : FuelEntryToPounds(std::atof(fuelText), Profile.Liquid, FuelDensity());
    // This message and the next only inform; the commit goes on with the fuel as entered.
    if (fuel > Performance.FuelCapacity) BoxF("Flights", "Fuel is over aircraft capacity of %dLB", Performance.FuelCapacity);
    if (Plan.Shortfall > 0) Box("Note: Refueling stop(s) required for this flight");

    std::snprintf(CurrentFlight.ALT, sizeof CurrentFlight.ALT, "%.4s", alternate);
    if (DispatchRun.AssignedMark) CurrentFlight.VaFlight = static_cast<uint16_t>(DispatchRun.AssignedVa);
    if (!Dispatch.Update) {
        int leg = 0;
        // A further leg of the same flight takes the sequence number after that of the last
        // matching record, and a flight new to the logbook starts at 0. If the last one has Seq 2,
        // this leg becomes 3. A re-opened commitment keeps its own number.
        for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i)
            if (Logbook.Records[i].Logno == CurrentFlight.Logno) leg = Logbook.Records[i].Seq + 1;
        CurrentFlight.Seq = leg;
    }
    char question[256];
    std::snprintf(question, sizeof question,
                  Dispatch.Update ? "Ready to update flight %d %s to %s in %s?"
                                  : "Really want to commit to flight %d %s to %s in %s?",
                  static_cast<int>(CurrentFlight.Logno), CurrentFlight.SRC, CurrentFlight.DST, Aircraft.Model);
    if (win::MessageBox(AdminShell.MainWindow, question, "Commit Flight", win::MB_YESNO) != win::IDYES) return 0;

    int year = 0, day = 0, hour = 0, minute = 0;
    CommitStamp(Generated.Departure, &year, &day, &hour, &minute);
    FlightRecord& f = CurrentFlight;
    f.OutYear = static_cast<int16_t>(year);
    f.OutDay = static_cast<int16_t>(day);
    f.OutHour = static_cast<int16_t>(hour);
    f.LogOutMin = static_cast<int16_t>(minute);
    std::snprintf(f.ACType, sizeof f.ACType, "%s", Aircraft.Model);
    f.ACID[0] = '\0';
    f.PilotNo = Pilots.CurrentNumber;
    f.EngineType = static_cast<int16_t>(Aircraft.EngineType);
    f.EngineCount = static_cast<int16_t>(Aircraft.EngineCount);
    // The record holds the ETE in 16 bits, so it is capped at 32767 minutes, about 546 hours. A
    // larger value would otherwise turn negative in the cast.
    f.ETE = static_cast<int16_t>(ete > 32767 ? 32767 : ete);
    if (CopyToRecord(0) < 0 || WriteLogBin(0) != 0) {
        Box("The flight could not be written into the logbook; nothing was committed.");
        return -1;
    }
    // The figures are held in three places with different readers, and all have to agree before
    // the paperwork is written. WritePreflight, for one, takes them from Preflight.
    Dispatch.PlannedFuel = fuel;
    Dispatch.PlannedEte = ete;
    Plan.PlannedFuel = fuel;
    Plan.Ete = ete;
    Preflight.Fuel = fuel;
    Preflight.Ete = ete;
    std::string failed;
    if (WritePreflight() < 0) failed += " the preflight file";

    LoadItems();
    int baggage = 0;
    for (int i = 0; i < f.PAX; ++i) baggage += 10 + Random(50);
    // The table is emptied before the baggage is entered, since the reset would wipe the figure.
    // It also keeps an earlier flight's items out of this manifest.
    Manifest = ManifestTable{};
    Manifest.BaggageAdded = baggage;
    // A flight with nothing to list gets no manifest, and that does not count as a failure. Only a
    // list that exists and could not be written is reported.
    if (MakeSM() >= 0 && Manifest.Count > 0 && WriteManifest() < 0) failed += " the manifest";

    // The gate is cleared first, so a flight without one does not carry over the last flight's
    // gate. It has to be settled before WriteRelease below.
    ReleaseInfo.DestinationGate[0] = '\0';
    if (Dispatch.ParkingType >= 0) {
        const int spot = FindParkingIndex(Dispatch.ParkingType, Dispatch.ParkingNumber);
        if (spot >= 0 && spot <= Parking.Last && spot < SpotMax) {
            ParkingName(spot, ReleaseInfo.DestinationGate, 0, sizeof ReleaseInfo.DestinationGate);
            MakeUpper(ReleaseInfo.DestinationGate);
        }
    }
    if (WriteRelease() < 0) failed += " the release";
    EnablePlanning(page, false);
    EnableSearch(page, true);
    Enable(page, 1, false);
    if (!failed.empty()) {
        BoxF("Flights", "The flight is committed, but these could not be written:%s", failed.c_str());
        return -1;
    }
    return 1;
}

// Drops the chosen plan and the entered altitude so that the next flight starts direct and at its
// aircraft's cruise altitude. Clearing PlanFile matters most, because ShowSelectedFlight tries to
// load that file again for each flight.
void CancelDispatch(win::HWND page) {
    Dispatch.PlanInUse = 0;
    ActivePlan.Count = 0;
    Dispatch.EnteredAltitude = 0;
    Dispatch.PlanFile[0] = '\0';
    EnablePlanning(page, false);
    EnableSearch(page, true);
}

} // namespace legacy
