// The dispatch release: its files and name, the frame of the document (the
// HTML twin's head and tail, the header, flight, aircraft, crew and fuel
// sections, the later sections in order) and the copies. Every line goes
// through ReleaseLine, so the text and its twin cannot drift.
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "engine/core/log.h"
#include "engine/core/profile.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/core/units.h"
#include "engine/groundops/aircraft.h"
#include "engine/groundops/dispatch.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/folders.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/releasesections.h"
#include "engine/state/timeinfo.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/route.h"
#include "engine/world/airports.h"
#include "engine/world/flightplan.h"
#include "engine/world/geodesy.h"
#include "engine/world/vprofile.h"
#include "platform/win/errors.h"
#include "platform/win/files.h"

namespace {

// Builds the whole dispatch release in one run. WriteRelease settles the file names, opens the
// text file and its HTML twin, completes the route and fuel in the shared flight state, then hands
// both files to one writer per section. PlanRoute comes before CompleteFuelPlan, and
// CompleteFuelPlan before WriteFuel, because Release.TotalFuel is set there and read by the fuel
// section and the sections after it. Short pieces of the text are also gathered in
// Release.RunSummary, which goes to the log when a preliminary or at-gate release ends.
constexpr int WrapColumn = 71;
// Its length doubles as the limit below which WriteWrapped refuses to cut a continuation line.
constexpr const char* ContinuationIndent = "    ";

// A line under construction, padded with blanks to fixed columns.
struct Line {
    std::string text;
    // Appends, so a line grows over several calls; one call adds at most 1023 characters. The
    // format indexes start at 2 because the hidden this pointer counts as argument 1.
    void Add(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
        char buf[1024];
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(buf, sizeof buf, fmt, ap);
        va_end(ap);
        text += buf;
    }
    // Only adds blanks, never cuts. "AIRCRAFT N12345" has 15 characters, so PadTo(25) adds 10; a
    // text already past the column stays whole and pushes the rest of its row to the right.
    void PadTo(size_t n) {
        if (text.size() < n) text.append(n - text.size(), ' ');
    }
    // Changes only what has been added so far, so it is called after the last Add. The cast to
    // unsigned char is needed because toupper is undefined for negative char values, which
    // accented letters can give.
    void Upper() {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
};

// Text and Html are borrowed from the two AtomicFile members, and a null Html means that the
// release has no twin. The struct has no destructor of its own, so every return of WriteRelease
// after the text file is open calls Close first.
struct ReleaseFiles {
    FILE* Text = nullptr;
    FILE* Html = nullptr;
    win::AtomicFile TextFile;
    win::AtomicFile HtmlFile;
    void Put(const std::string& s) const { ReleaseLine(s.c_str(), Text, Html); }
    // A release cut short keeps only what was written (the twin its head).
    void Close(bool whole = true) {
        if (Text) win::CommitAtomic(&TextFile);
        if (Html) {
            // The tail matches the head that WriteRelease printed, which stops inside an open PRE.
            if (whole) std::fputs("  </PRE>\n </BODY>\n</HTML>\n", Html);
            win::CommitAtomic(&HtmlFile);
        }
        // With both pointers null, a second Close commits nothing again.
        Text = Html = nullptr;
    }
};

// A caller's path stays inside the data folder (absolute) or below it
// (relative), with no step up.
bool CallerPathUsable(const char* caller, const char* dataFolder) {
    // Works on a copy with forward slashes turned round, so both spellings meet the same tests.
    // The caller's own string is left as it was.
    std::string p(caller);
    for (char& c : p)
        if (c == '/') c = '\\';
    // The added backslashes at both ends make ".." match only as a whole path step: "..\x" and
    // "a\.." are refused, while "a..b\c" passes.
    if (("\\" + p + "\\").find("\\..\\") != std::string::npos) return false;
    for (char c : p)
        if (static_cast<unsigned char>(c) < 32) return false;
    // Absolute means a leading double backslash or a ":\" anywhere in the path.
    const bool absolute = p.rfind("\\\\", 0) == 0 || p.find(":\\") != std::string::npos;
    // A relative path is later appended to the data folder, so it may not begin with a backslash
    // or carry a colon, as the drive form "C:name" does.
    if (!absolute) return p[0] != '\\' && p.find(':') == std::string::npos;
    // The comparison ignores case, as Windows file names do.
    return strncasecmp(p.c_str(), dataFolder, std::strlen(dataFolder)) == 0;
}

std::string FuelText(int pounds) {
    char t[UnitTextMax];
    DisplayFuel(pounds, Profile.Liquid, 0, Plane.PlaneFuelType, t, sizeof t);
    return t;
}
// Gives the number DisplayFuel returns instead of its text. WriteFuel adds these up to test the
// printed column against the printed total.
int FuelNumber(int pounds) {
    char t[UnitTextMax];
    return DisplayFuel(pounds, Profile.Liquid, 0, Plane.PlaneFuelType, t, sizeof t);
}
std::string WeightText(int pounds) {
    char t[UnitTextMax];
    DisplayWeight(pounds, Profile.Weight, 0, t, sizeof t);
    return t;
}

// The index must be a valid table row; WriteRelease has turned away negative ones before it calls.
// A second code shorter than two characters is left off, so the result is "KBOS (BOS)" or just
// "KBOS".
std::string AirportText(int index) {
    std::string s = AirportTable.Icao[index];
    if (std::strlen(AirportTable.Iata[index]) >= 2) s += std::string(" (") + AirportTable.Iata[index] + ")";
    return s;
}

// A null or empty time becomes seven underscores, which leaves room on the printed sheet to write
// it in.
const char* TimeOrBlank(const char* text) { return text && text[0] ? text : "_______"; }

// Appends within the fixed room of RunSummary. WriteRelease must have put its opening words there
// first, or the pieces would follow those of the previous release.
void Summary(const std::string& s) { BoundedCat(Release.RunSummary, sizeof Release.RunSummary, s.c_str()); }

// Makes sure there is a route before fuel is worked out. A plan file not yet loaded is tried
// first; without a usable plan, or with one that starts elsewhere, a direct route from departure
// to destination replaces it.
void PlanRoute(int leg, int dep, int dst, int alt) {
    FlightPlanState& fp = FlightPlan;
    if (!fp.Loaded && fp.Path[0]) {
        if (fp.ChangedCount != -1) {
            LogMessage("After loading a PLN from the simulation, PLN files can no longer be loaded. (4)");
        } else {
            // LoadFlightPlan gets a local copy, so its argument stays intact even if fp.Path is
            // rewritten during the load.
            char path[sizeof fp.Path];
            scpy(path, sizeof path, fp.Path);
            LoadFlightPlan(path, leg);
        }
    } else if (!fp.Loaded) {
        FindNavAid(0, 0, 0, nullptr, leg);
    }
    // Tested after the load attempt above, so a plan that failed to load counts as missing here.
    const bool noPlan = !fp.Loaded && !fp.Active.Description[0];
    const bool otherStart = fp.Count > 0 && std::strcmp(fp.Wp.Ident[0], CurrentFlight.Departure) != 0;
    // Once an IN time exists the flight is over, and the route is left as it stands.
    if ((noPlan || otherStart) && !Monitor.InText[0]) {
        const int distance = GetDistance(AirportTable.Lat[dep], AirportTable.Lon[dep], AirportTable.Lat[dst],
                                         AirportTable.Lon[dst], GetMagVar());
        // Only an unset cruise altitude is filled in. A distance of 250 gives 25000, which is
        // below an aircraft cruise altitude of 35000, so DirectionalAltitude decides; a distance
        // of 400 gives 40000, so the aircraft's own 35000 is used.
        if (CurrentFlight.CruiseAltitude == 0)
            CurrentFlight.CruiseAltitude = 100 * distance < Plane.PlaneCruiseAlt
                                               ? DirectionalAltitude(distance, 0, dep, dst)
                                               : Plane.PlaneCruiseAlt;
        DirectRoute("DCT", CurrentFlight.Departure, CurrentFlight.Destination, CurrentFlight.CruiseAltitude);
        if (fp.Count > 0) {
            // The first and last waypoints take the field elevations in place of the cruise
            // altitude given to DirectRoute.
            fp.Wp.Altitude[0] = AirportTable.Alt[dep];
            fp.Wp.Altitude[fp.Count - 1] = AirportTable.Alt[dst];
        }
        ReleaseWindPoints(dep, dst, alt);
    }
    // Set for loaded and direct routes alike, so the plan carries the performance of the aircraft
    // now selected.
    fp.ClimbRate = Plane.PlaneClimbFPM;
    fp.ClimbSpeed = Plane.PlaneClimbSpeed;
    fp.CruiseSpeed = Plane.PlaneCruiseSpeed;
    fp.DescentSpeed = Plane.PlaneDescentSpeed;
    if (fp.Count > 0) LoadRouteWeather();
    int fuelMode = 0;
    CP(fuelMode);
}

// Fills in the alternate fuel if none is set, lets the preflight figures override, then adds up
// the total. The alternate is measured from the destination, so WriteRelease must have stored
// DestinationIndex before this runs.
void CompleteFuelPlan(int alt) {
    FlightInputs& f = CurrentFlight;
    if (f.AltFuel == 0 && alt >= 0) {
        const int dst = f.DestinationIndex;
        const int distance = GetDistance(AirportTable.Lat[dst], AirportTable.Lon[dst], AirportTable.Lat[alt],
                                         AirportTable.Lon[alt], GetMagVar());
        // An aircraft without a cruise speed gets no alternate minutes.
        Release.AltMinutes = Plane.PlaneCruiseSpeed > 0 ? 100 * distance / Plane.PlaneCruiseSpeed * 60 / 100 : 0;
        f.AltMinutes = Release.AltMinutes;
        // The cruise burn is taken per minute here.
        f.AltFuel = Plane.PlaneCruiseBurn * Release.AltMinutes;
    }
    // Zero in a preflight field means that nothing was entered, so the preflight can replace a
    // figure but cannot set one to zero.
    if (Preflight.ReserveFuel) f.ReserveFuel = Preflight.ReserveFuel;
    if (Preflight.HoldFuel) f.HoldFuel = Preflight.HoldFuel;
    if (Preflight.AltFuel) f.AltFuel = Preflight.AltFuel;
    if (Preflight.TaxiFuel) f.TaxiFuel = Preflight.TaxiFuel;
    if (Preflight.TripFuel) f.TripFuel = Preflight.TripFuel;
    if (Preflight.AdjustedFuel) f.AdjustedFuel = Preflight.AdjustedFuel;
    // The aircraft's own minimum reserve is always part of the total and is printed as the MIN
    // row. AdjustedFuel may be negative and then lowers the total.
    Release.TotalFuel = f.ReserveFuel + f.HoldFuel + f.AltFuel + f.TaxiFuel + f.TripFuel + Plane.PlaneFuelReserve +
                        f.AdjustedFuel;
    // Remarks later compares Plan.PlannedFuel with the landing weight margin, so it has to hold
    // the same total.
    f.Fuel = Plan.PlannedFuel = Release.TotalFuel;
}

void WriteHeader(const ReleaseFiles& rf, int type, int leg) {
    Line l;
    l.Add("%s", Airline.Name);
    // Pads a short airline name so that the title starts in a fixed column; a name of 26
    // characters or more moves it to the right.
    l.PadTo(26);
    l.Add("DISPATCH RELEASE");
    l.Add("        SKYHOLLOW %d.%d.%d\n", VersionMajor, VersionMinor, VersionBuild);
    l.Upper();
    rf.Put(l.text);
    // A release without manifest lines is marked preliminary whatever its type. The leg indexes an
    // array here, which is why WriteRelease brings it into range first.
    if (Manifest.LineCount[leg] == 0 || type == RELEASE_PRELIMINARY)
        rf.Put("                        P R E L I M I N A R Y\n");
    rf.Put("\n");
}

// Writes one of three forms: logged now when there is no departure time, departure only, or
// departure and arrival. An empty alt leaves out the ALT part. ReadRelease takes the flight number
// and airports back from lines with "FLIGHT ", so the word and the order after it have to stay.
void WriteFlightLine(const ReleaseFiles& rf, const std::string& dep, const std::string& dst, const std::string& alt,
                     const char* zone, int year, int day, int hour, int minute) {
    const FlightInputs& f = CurrentFlight;
    const bool hasAlt = !alt.empty();
    Line l;
    if (f.DepartureTime < 0) {
        // GetTimeText fills Times.DateText and Times.TimeText, so it must run before the texts
        // below are built.
        GetTimeText(year, day, hour, minute);
        if (hasAlt)
            l.Add("FLIGHT %d %s -- %s -- ALT %s  LOGGED  %s %s", f.FlightNumber, dep.c_str(), dst.c_str(), alt.c_str(),
                  Times.DateText, Times.TimeText);
        else
            l.Add("FLIGHT %d %s -- %s  LOGGED  %s %s", f.FlightNumber, dep.c_str(), dst.c_str(), Times.DateText,
                  Times.TimeText);
    } else {
        // The date comes from the flight's OUT record instead of the clock. The stored year can
        // carry a minus sign, which abs removes.
        GetTimeText(std::abs(OpenFlight.OutYear), OpenFlight.OutDay, OpenFlight.OutHour, OpenFlight.LogOutMin);
        // Times are held as hhmm: 1435 splits into 14 and 35.
        const int dh = f.DepartureTime / 100, dm = f.DepartureTime % 100;
        if (f.ArrivalTime < 0) {
            if (hasAlt)
                l.Add("FLIGHT %d %s -- %s -- ALT %s   %s %02d:%02d%s", f.FlightNumber, dep.c_str(), dst.c_str(),
                      alt.c_str(), Times.DateText, dh, dm, zone);
            else
                l.Add("FLIGHT %d %s -- %s    %s %02d:%02d%s", f.FlightNumber, dep.c_str(), dst.c_str(), Times.DateText,
                      dh, dm, zone);
        } else {
            const int ah = f.ArrivalTime / 100, am = f.ArrivalTime % 100;
            if (hasAlt)
                l.Add("FLIGHT %d %s -- %s -- ALT %s   %s %02d:%02d%s  ARRIVE %02d:%02d%s", f.FlightNumber, dep.c_str(),
                      dst.c_str(), alt.c_str(), Times.DateText, dh, dm, zone, ah, am, zone);
            else
                l.Add("FLIGHT %d %s -- %s  %s  %02d:%02d%s  ARRIVE %02d:%02d%s", f.FlightNumber, dep.c_str(),
                      dst.c_str(), Times.DateText, dh, dm, zone, ah, am, zone);
        }
    }
    // Taken before the line feeds are added, so the summary stays on one line.
    Summary(l.text);
    l.Add("\n\n");
    rf.Put(l.text);
}

void WriteAircraftBlock(const ReleaseFiles& rf) {
    const char* reg = OpenFlight.ACID[0] ? OpenFlight.ACID : "(TBA)";
    // Falls back to the aircraft record's model when the open flight has no type of its own.
    const char* type = OpenFlight.ACType[0] ? OpenFlight.ACType : Plane.PlaneModel;
    Line a;
    a.Add("AIRCRAFT %s", reg);
    // Columns 25 and 50 are used again in the next row, so OUT stands above ON and OFF above IN.
    a.PadTo(25);
    a.Add("OUT: %s", TimeOrBlank(Monitor.OutText));
    a.PadTo(50);
    a.Add("OFF: %s\n", TimeOrBlank(Monitor.OffText));
    rf.Put(a.text);
    Line t;
    t.Add("TYPE     %s", type);
    t.PadTo(25);
    t.Add("ON:  %s", TimeOrBlank(Monitor.OnText));
    t.PadTo(50);
    t.Add("IN:  %s\n", TimeOrBlank(Monitor.InText));
    rf.Put(t.text);
    rf.Put("\n");
}

// Picks the dispatcher by the day, so the name stays the same through a day and moves through the
// list on the following ones. The pilot is the one whose Id matches the current one.
void WriteCrew(const ReleaseFiles& rf, int day) {
    rf.Put("CREW INFORMATION:\n");
    const char* dispatcher = BuiltinDispatchers[0];  // an airline without dispatchers
    // A count larger than the array is cut to its size, so the index below cannot run past the
    // end.
    const int n = Profile.DispatcherCount < DispatcherMax ? Profile.DispatcherCount : DispatcherMax;
    if (n > 0) {
        // With three dispatchers, day 200 gives 200 % 3 = 2, the third name. A negative day would
        // give a negative remainder, hence the test that follows.
        int index = day % n;
        if (index < 0) index = 0;
        dispatcher = Profile.Dispatchers[index];
    }
    // Starting value for when no Id matches: the first pilot in the list, or the stored current
    // name when the list is empty.
    const char* pilot = Pilots.Count > 0 ? Pilots.Pilots[0].Name : Pilots.CurrentName;
    for (int i = 0; i < Pilots.Count && i < PilotMax; ++i)
        if (Pilots.Pilots[i].Id == Pilots.CurrentId) pilot = Pilots.Pilots[i].Name;
    // Both signature strokes share one column, set by the longer name. The 7 covers the six
    // characters of "DISP: " and one blank, so a name of 30 characters gives a width of 37. Above
    // 45 the width stops growing, and a longer name pushes only its own stroke.
    size_t width = 25;
    if (std::strlen(dispatcher) + 7 > width) width = std::strlen(dispatcher) + 7;
    if (std::strlen(pilot) + 7 > width) width = std::strlen(pilot) + 7;
    if (width > 45) width = 45;
    Line d;
    d.Add("DISP: %s", dispatcher);
    d.PadTo(width + 1);
    d.Add("/ ____________________________ (signed)\n");
    d.Upper();
    rf.Put(d.text);
    Line p;
    p.Add("PIC : %s", pilot);
    p.PadTo(width + 1);
    p.Add("/ ____________________________ (signed)\n");
    p.Upper();
    rf.Put(p.text);
    rf.Put("\n");
}

// Prints two blocks side by side: fuel by purpose with minutes on the left, weights and fuel on
// board on the right. The left block uses the fuel unit of the profile and the right one mainly
// its weight unit, so the same fuel can show different numbers in each.
void WriteFuel(const ReleaseFiles& rf, int alt) {
    const FlightInputs& f = CurrentFlight;
    const PlaneRecord& a = Plane;
    const int total = Release.TotalFuel;
    const int zfw = a.PlaneEmptyWeight + Plan.PlannedPayload;
    // Half of the taxi fuel counts as burnt before takeoff. With a total of 20000, taxi 600, trip
    // 12000 and zero fuel weight 90000, takeoff fuel is 19700, takeoff weight 109700 and landing
    // weight 97700.
    const int halfTaxi = f.TaxiFuel / 2;
    const int tofob = total - halfTaxi;
    const int tow = zfw + tofob;
    const int ldw = zfw + total - f.TripFuel - halfTaxi;
    // The fuel that can still be on board at touchdown without passing the maximum landing weight.
    const int margin = a.PlaneMaxLandingWeight - zfw;
    // The arrival figure takes off all of the taxi fuel: 20000 - 12000 - 600 = 7400. It is not
    // allowed below zero.
    int destFob = total - f.TripFuel - f.TaxiFuel;
    if (destFob < 0) destFob = 0;
    const bool hasAlt = alt >= 0 && std::strlen(f.Alternate) >= 2;
    const int altFob = hasAlt ? total - f.TripFuel - f.TaxiFuel - f.AltFuel : 0;
    const int taxiMin = f.TaxiMinutes;
    // BlockTime includes taxiing, so taxi minutes are taken out here and come back in totalMin.
    const int tripMin = f.BlockTime - taxiMin;
    const int altMin = hasAlt ? Release.AltMinutes : 0;
    const int totalMin = taxiMin + tripMin + altMin + Release.ReserveMinutes + Release.HoldMinutes;
    auto f8 = [](int pounds) {
        char t[64];
        std::snprintf(t, sizeof t, "%8s", FuelText(pounds).c_str());
        return std::string(t);
    };
    auto w8 = [](int pounds) {
        char t[64];
        std::snprintf(t, sizeof t, "%8s", WeightText(pounds).c_str());
        return std::string(t);
    };
    Line h;
    h.Add("\nFUEL CALCULATION");
    h.PadTo(32);
    h.Add("WEIGHT/FUEL BREAKDOWN\n");
    rf.Put(h.text);

    Line l1;
    l1.Add("MIN    %s", f8(a.PlaneFuelReserve).c_str());
    l1.PadTo(30);
    l1.Add("          ZFW %s\n", w8(zfw).c_str());
    rf.Put(l1.text);

    Line l2;
    // MNVR and TAXI have four letters each, so the figures stay in their column for helicopters
    // too.
    l2.Add("%s   %s   %4dMIN", a.PlaneRotor ? "MNVR" : "TAXI", f8(f.TaxiFuel).c_str(), taxiMin);
    l2.PadTo(30);
    // A capacity of zero counts as unknown and prints no limit.
    std::string cap = a.PlaneFuelCapacity > 0 ? " (MAX: " + FuelText(a.PlaneFuelCapacity) + ")" : "";
    l2.Add("      T/O FOB %s%s\n", f8(tofob).c_str(), cap.c_str());
    rf.Put(l2.text);

    Line l3;
    // Identifier and figure share 12 characters, so a four-letter code leaves 8 and a three-letter
    // one 9, and the figures end in the same column.
    const int dw = 12 - static_cast<int>(std::strlen(f.Destination));
    l3.Add("%s   %*s   %4dMIN", f.Destination, dw, FuelText(f.TripFuel).c_str(), tripMin);
    l3.PadTo(30);
    std::string towMax;
    if (a.PlaneMaxTakeoffWeight > 0) {
        towMax = " (MAX: " + WeightText(a.PlaneMaxTakeoffWeight) + ")";
        // Two stars mark a planned weight above the limit; the release is still written.
        if (tow > a.PlaneMaxTakeoffWeight) towMax += " **";
    }
    l3.Add("  PLANNED TOW %s%s\n", w8(tow).c_str(), towMax.c_str());
    rf.Put(l3.text);

    Line l4;
    if (hasAlt) {
        const int aw = 12 - static_cast<int>(std::strlen(f.Alternate));
        l4.Add("%s   %*s   %4dMIN", f.Alternate, aw, FuelText(f.AltFuel).c_str(), altMin);
    } else {
        // Two blanks and nine places add up to the same width as a four-letter alternate with its
        // figure.
        l4.Add("NONE  %9s", FuelText(0).c_str());
    }
    l4.PadTo(30);
    l4.Add(" ENROUTE BURN %s", w8(f.TripFuel).c_str());
    // A landing limit of 500 or less counts as not set. With takeoff fuel of 19700 and a margin of
    // 15000, the note asks for 4700 to be burnt before landing.
    if (a.PlaneMaxLandingWeight > 500 && margin < total && margin < tofob)
        l4.Add(" (Burn %s for MLW)\n", FuelText(tofob - margin).c_str());
    else
        l4.Add("\n");
    rf.Put(l4.text);

    Line l5;
    l5.Add("RSV    %s   %4dMIN", f8(f.ReserveFuel).c_str(), Release.ReserveMinutes);
    l5.PadTo(30);
    std::string ldwMax;
    if (a.PlaneMaxLandingWeight > 500) {
        ldwMax = " (MAX: " + WeightText(a.PlaneMaxLandingWeight) + ")";
        if (ldw > a.PlaneMaxLandingWeight) ldwMax += " **";
    }
    l5.Add("  PLANNED LDW %s%s\n", w8(ldw).c_str(), ldwMax.c_str());
    rf.Put(l5.text);

    Line l6;
    l6.Add("HOLD   %s   %4dMIN", f8(f.HoldFuel).c_str(), Release.HoldMinutes);
    // Two columns earlier than the other rows, because this label is two characters longer. All
    // the figures on the right then begin in column 44.
    l6.PadTo(28);
    l6.Add("DESTINATION FOB %s\n", w8(destFob).c_str());
    rf.Put(l6.text);

    Line l7;
    // A negative adjustment is shown as a positive figure in brackets; both forms are 16
    // characters wide, so the right block does not move.
    if (f.AdjustedFuel >= 0)
        l7.Add("EXTRA  %s ", f8(f.AdjustedFuel).c_str());
    else
        l7.Add("EXTRA (%s)", f8(-f.AdjustedFuel).c_str());
    l7.Add("              ALTERNATE FOB %s\n", w8(altFob).c_str());
    rf.Put(l7.text);

    rf.Put("*************************\n");
    Line l9;
    l9.Add("TOTAL  %s %6dMIN", f8(total).c_str(), totalMin);
    // Taken before the line feeds, like the flight line. One blank separates it from the piece
    // before.
    Summary(" " + l9.text);
    l9.Add("\n\n");
    rf.Put(l9.text);

    // Each figure is converted on its own, so the shown parts may not add up to the shown total.
    // Alternate fuel without an alternate also makes a difference, since the total contains it. A
    // mismatch is only logged.
    const int parts = FuelNumber(a.PlaneFuelReserve) + FuelNumber(f.TaxiFuel) + FuelNumber(f.TripFuel) +
                      FuelNumber(hasAlt ? f.AltFuel : 0) + FuelNumber(f.ReserveFuel) + FuelNumber(f.HoldFuel) +
                      (f.AdjustedFuel >= 0 ? FuelNumber(f.AdjustedFuel) : -FuelNumber(-f.AdjustedFuel));
    const int shown = FuelNumber(total);
    if (parts != shown) LogF("WR() RFT=%d, CF=%d", parts, shown);
}

} // namespace

// The one place where text and twin part ways: characters with a meaning in HTML are escaped for
// the twin, while the text file gets them unchanged. A null text writes nothing, and a null
// htmlFile skips the escaping.
void ReleaseLine(const char* text, FILE* textFile, FILE* htmlFile) {
    if (!text) return;
    if (!htmlFile || !std::strpbrk(text, "&<>\"")) {
        FputsBoth(text, textFile, htmlFile);
        return;
    }
    // The twin shows the same characters.
    FputsBoth(text, textFile, nullptr);
    FputsBoth(HtmlEscaped(text).c_str(), nullptr, htmlFile);
}

// Breaks a text at blanks into lines of at most 70 visible characters, with later lines indented.
// Without a text file nothing is written, not even to the twin; a null text writes an empty line.
void WriteWrapped(const char* text, FILE* textFile, FILE* htmlFile) {
    if (!textFile) return;
    char copy[2048];
    scpy(copy, sizeof copy, text ? text : "");
    std::string line;
    size_t indent = 0;  // blanks of the continuation, never a place to cut
    for (const char* p = copy; *p; ++p) {
        line += *p;
        // If a line reaches 71 characters and its last blank is at index 60, 61 characters go out
        // and the other 10 start the next line behind four blanks. It loops because the carried
        // part with its indent can still be too long.
        while (line.size() >= static_cast<size_t>(WrapColumn)) {
            size_t cut = line.rfind(' ', WrapColumn - 1);
            // Cutting inside the indent would put out blanks alone and leave a remainder just as
            // long, so the loop would never end. A long word is split instead.
            if (cut == std::string::npos || cut < indent) cut = WrapColumn - 2;  // a word longer than a line
            const std::string out = line.substr(0, cut + 1) + "\n";
            ReleaseLine(out.c_str(), textFile, htmlFile);
            line = ContinuationIndent + line.substr(cut + 1);
            indent = std::strlen(ContinuationIndent);
        }
    }
    line += "\n";
    ReleaseLine(line.c_str(), textFile, htmlFile);
}

// Returns 1 when written, 0 when an airport is unknown or a wanted plain copy could not be made,
// and -1 when the path or name is refused or the file cannot be opened. A caller containing a
// backslash is the path to write to; without one it is only a name for the log.
int WriteRelease(char* airline, int type, const char* caller, int leg, int skipCopies) {
    if (leg < 0 || leg >= ManifestLegCount) leg = 0;
    if (!caller) caller = "";
    DispatchRelease& r = Release;
    FlightInputs& f = CurrentFlight;
    // 1.
    const bool heli = Plane.PlaneRotor != 0;
    // No fuel means no minutes, so the HOLD and RSV rows and the total time agree with their fuel.
    r.HoldMinutes = f.HoldFuel == 0 ? 0 : heli ? Options.HoldingFuelInMinutesHeli : Options.HoldingFuelInMinutes;
    r.ReserveMinutes = f.ReserveFuel == 0 ? 0 : heli ? Options.ReserveFuelInMinutesHeli : Options.ReserveFuelInMinutes;
    scpy(r.RunSummary, sizeof r.RunSummary, "Writing Release: ");
    int year = 0, day = 0, hour = 0, minute = 0, seconds = 0;
    GetDateTime(&year, &day, &hour, &minute, &seconds);
    // 2. Names.
    char data[2400];
    DispatchDataFolder(data, sizeof data);
    const char* suffix = type == RELEASE_PRELIMINARY ? "_preliminary" : type == RELEASE_AT_GATE ? "_IN" : "";
    // These two types are also stored under the name without a suffix, the one a final release
    // would use.
    const bool plainCopy = type == RELEASE_PRELIMINARY || type == RELEASE_AT_GATE;
    const bool withAirline = airline && airline[0];
    char path[2400] = "", copy[2400] = "";
    bool temp = false, direct = false;
    if (std::strchr(caller, '\\')) {
        if (!CallerPathUsable(caller, data)) {
            LogF("WriteRelease() refused the path %s: it leaves the data folder.", caller);
            return -1;
        }
        direct = true;
        if (caller[0] == '\\' && caller[1] == '\\')
            scpy(path, 256, caller);
        else if (std::strstr(caller, ":\\"))
            scpy(path, 256, caller);
        else {
            scpy(path, sizeof path, data);
            BoundedCat(path, sizeof path, caller);
        }
    } else if (f.Destination[0]) {
        // Both texts become part of a file name, so they are checked before any old file is
        // deleted.
        if (!SafeFileNamePart(f.Destination) || (withAirline && !SafeFileNamePart(Airline.ShortName))) {
            LogF("WriteRelease() refused: \"%s\" or \"%s\" cannot name a file.", Airline.ShortName, f.Destination);
            return -1;
        }
        char name[512], plain[512];
        // A sequence number goes into the name and keeps repeated flights apart. Flight 120,
        // sequence 2 to KBOS at the gate gives "ABC_release_120_2_KBOS_IN.txt", with
        // "ABC_release_120_2_KBOS.txt" as its plain name.
        if (withAirline && CurrentFlight.Sequence != 0) {
            std::snprintf(name, sizeof name, "Manifests\\%s_release_%d_%d_%s%s.txt", Airline.ShortName, f.FlightNumber,
                          f.Sequence, f.Destination, suffix);
            std::snprintf(plain, sizeof plain, "Manifests\\%s_release_%d_%d_%s.txt", Airline.ShortName, f.FlightNumber,
                          f.Sequence, f.Destination);
        } else if (withAirline) {
            std::snprintf(name, sizeof name, "Manifests\\%s_release_%d_%s%s.txt", Airline.ShortName, f.FlightNumber,
                          f.Destination, suffix);
            std::snprintf(plain, sizeof plain, "Manifests\\%s_release_%d_%s.txt", Airline.ShortName, f.FlightNumber,
                          f.Destination);
        } else {
            std::snprintf(name, sizeof name, "Manifests\\Release_%s%s.txt", f.Destination, suffix);
            std::snprintf(plain, sizeof plain, "Manifests\\Release_%s.txt", f.Destination);
        }
        scpy(path, sizeof path, data);
        BoundedCat(path, sizeof path, name);
        scpy(copy, sizeof copy, data);
        BoundedCat(copy, sizeof copy, plain);
    } else {
        // Without a destination the release goes to a scratch file and gets no twin and no latest
        // copy.
        temp = true;
        scpy(path, sizeof path, data);
        BoundedCat(path, sizeof path, "Manifests\\Temp.txt");
    }
    // Only the branch that builds names from the flight fills copy, so direct and temporary
    // releases have no plain copy.
    const bool makeCopy = plainCopy && copy[0];
    if (direct)
        LogF("WriteRelease() directly to %s", path);
    else if (temp)
        LogF("WriteRelease() %s from (%s)", path, caller);
    else
        LogF("WriteRelease() %s called from (%s)", path, caller);
    // The old release and its plain copy go first, so a run that fails later does not leave an
    // outdated one looking current.
    if (win::DeleteFile(path)) LogF("WriteRelease deleted %s from (%s)", path, caller);
    if (makeCopy) win::DeleteFile(copy);
    scpy(r.ReleasePath, sizeof r.ReleasePath, path);
    scpy(r.CopyPath, sizeof r.CopyPath, makeCopy ? copy : "");
    // Stays empty until the twin is really open, so HtmlPath never points to a page this run did
    // not write.
    r.HtmlPath[0] = '\0';
    ReleaseFiles rf;
    if (!win::BeginAtomic(path, &rf.TextFile)) {
        LogF("WriteRelease %s not written because of error %u", path, win::GetLastError());
        return -1;
    }
    rf.Text = rf.TextFile.fp;
    // 3. A restored save's release stands for itself.
    if (std::strlen(r.SavedText) > 68) {
        // Written as it was saved, with no twin and no new route or fuel plan. That is why this
        // comes before the twin is opened and before the planning steps.
        std::fputs(r.SavedText, rf.Text);
        rf.Close();
        if (makeCopy && !win::CopyFile(path, copy, 0)) return 0;
        return 1;
    }
    const bool copies = !skipCopies && !temp;
    // 4. The HTML twin.
    if (copies) {
        char html[2400];
        if (Options.PathDispatchHtm[0]) {
            scpy(html, sizeof html, Options.PathDispatchHtm);
            BoundedCat(html, sizeof html, "\\Latest_DispatchRelease.htm");
        } else {
            scpy(html, sizeof html, data);
            BoundedCat(html, sizeof html, "Manifests\\Latest_DispatchRelease.htm");
        }
        // A twin that cannot be opened does not stop the release: rf.Html stays null and the
        // writers fill the text file alone.
        if (win::BeginAtomic(html, &rf.HtmlFile)) {
            rf.Html = rf.HtmlFile.fp;
            scpy(r.HtmlPath, sizeof r.HtmlPath, html);
            const char* bg = Options.DispatchInDaytimeColors ? "EFEFEF" : "444444";
            const char* fg = Options.DispatchInDaytimeColors ? "313131" : "C0C0C0";
            std::fprintf(rf.Html,
                         "<HTML><META HTTP-EQUIV='Content-Type' CONTENT='text/html; charset=iso-8859-1'>\n <head>\n"
                         "  <style>\n   body\n   { \n      display: block;\n      margin: 8px;\n"
                         "      background-color:  %s;\n      color: %s;\n      font-weight: bold;\n   }\n"
                         "   a:link \n   {\n      background-color:  %s;\n      color: %s;\n   }\n"
                         "   a:visited\n   {\n      background-color:  %s;\n      color: %s;\n   }\n"
                         "   a:hover \n   {\n      background-color:  %s;\n      color: 777777;\n   }\n"
                         "   a:active \n   {\n      background-color:  %s;\n      color: blue;\n   }\n"
                         "  </style>\n </head>\n <BODY>\n  <PRE>\n",
                         bg, fg, bg, fg, bg, fg, bg, bg);
        } else {
            LogF("WriteRelease HTM %s not written because of error %u. Continuing with text Release.", html,
                 win::GetLastError());
        }
    }
    // 5. Airports and route.
    const char* zone = Options.UseZuluTime ? "Z" : "L";
    const int dep = FindIcao(f.Departure);
    const int dst = FindIcao(f.Destination);
    // Trimmed before the test below, so an alternate made only of blanks counts as none.
    TrimBlanks(f.Alternate);
    int alt = -1;
    bool altUnknown = false;
    if (f.Alternate[0]) {
        alt = FindIcao(f.Alternate);
        altUnknown = alt < 0;
    }
    if (dep < 0 || dst < 0 || altUnknown) {
        // An unknown departure or destination, or an alternate that is given but not found, ends
        // the run here. The text file is committed empty and the twin with just its head.
        rf.Close(false);
        return 0;
    }
    f.DepartureIndex = dep;
    f.DestinationIndex = dst;
    // Without an alternate the old index stays in place, so a reader must also look at the
    // Alternate text, as HasAlternate does.
    if (alt >= 0) f.AlternateIndex = alt;
    // Needs the indexes found above, and may set the cruise altitude and waypoints that the later
    // sections print.
    PlanRoute(leg, dep, dst, alt);
    // 6.
    CompleteFuelPlan(alt);
    // 7-11.
    WriteHeader(rf, type, leg);
    WriteFlightLine(rf, AirportText(dep), AirportText(dst), alt >= 0 ? AirportText(alt) : std::string(), zone, year,
                    day, hour, minute);
    WriteAircraftBlock(rf);
    WriteCrew(rf, day);
    WriteFuel(rf, alt);
    // 12. The sections that follow the fuel section, in order.
    ReleaseSections.ReleaseType = type;
    ReleaseWeatherSection(rf.Text, rf.Html, leg);
    ReleaseFlightPlanSection(rf.Text, rf.Html, leg);
    ReleaseManifestSection(rf.Text, rf.Html, leg);
    // Follows the manifest section because Remarks there prepares the takeoff roll text that
    // belongs to the risks.
    ReleaseRisksSection(rf.Text, rf.Html, leg);
    // 13.
    rf.Close();
    LogMessage("Dispatch Release data written.");
    if (copies) {
        // Copied only after Close, when the finished file stands under its final name. A failed
        // copy is logged and does not change the result.
        char latest[2400];
        if (Options.PathDispatchTxt[0]) {
            scpy(latest, sizeof latest, Options.PathDispatchTxt);
            BoundedCat(latest, sizeof latest, "\\Latest_DispatchRelease.txt");
        } else {
            scpy(latest, sizeof latest, data);
            BoundedCat(latest, sizeof latest, "Manifests\\Latest_DispatchRelease.txt");
        }
        if (!win::CopyFile(path, latest, 0)) LogMessage("ERROR: Dispatch not copied to Latest_DispatchRelease.txt.");
    }
    // Other types are finished here; what follows is the plain copy for preliminary and at-gate
    // releases.
    if (!plainCopy) return 1;
    if (makeCopy && win::CopyFile(path, copy, 0)) {
        LogMessage(r.RunSummary);
        return 1;
    }
    LogF("%sAlternate Dispatch not copied.", r.RunSummary);
    return 0;
}
