// The release's WEATHER INFORMATION and FLIGHT PLAN sections, and the wind
// points of a direct route. The weather values of the three airports are
// kept for the remarks, the risks and the runway data that follow.
#include <cstdarg>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/groundops/dispatch.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "engine/state/dispatch.h"
#include "engine/state/exceptions.h"
#include "engine/state/geodesy.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/releasesections.h"
#include "engine/state/routeweather.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/metarcache.h"
#include "engine/weather/route.h"
#include "engine/weather/weather.h"
#include "engine/world/exceptions.h"
#include "engine/world/geodesy.h"
#include "engine/world/vprofile.h"

namespace {

// Pairs the plain text and HTML streams of one release, so that a section writes a line once and
// ReleaseLine receives both. It neither opens nor closes the files.
struct Out {
    FILE* t;
    FILE* h;
    void Put(const char* text) const { ReleaseLine(text, t, h); }
    void Put(const std::string& text) const { ReleaseLine(text.c_str(), t, h); }
    // The format attribute counts the hidden this pointer as argument 1, hence 2 and 3. Output
    // beyond 4095 characters is cut off by vsnprintf.
    void F(const char* fmt, ...) const __attribute__((format(printf, 2, 3))) {
        char buf[4096];
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(buf, sizeof buf, fmt, ap);
        va_end(ap);
        Put(buf);
    }
    void Wrapped(const char* text) const { WriteWrapped(text, t, h); }
};

// Appends a short formatted note to Release.RunSummary. A note holds at most 255 characters, and
// BoundedCat is given the size of the whole summary. The prototype stands apart because GCC does
// not accept a trailing attribute on a definition.
void Summary(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Summary(const char* fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    BoundedCat(Release.RunSummary, sizeof Release.RunSummary, buf);
}

// While a weather file was seen the release fetches from the files; the
// profile's own source comes back after each fetch.
struct FileSourceForFetch {
    // Taken before the constructor changes the setting and put back by the destructor, so the
    // object should live just as long as the fetch. The callers give it a block of its own for
    // that.
    int saved;
    FileSourceForFetch() : saved(Profile.MetarSource) {
        if (Weather.WeatherFileSeen) Profile.MetarSource = 1;
    }
    ~FileSourceForFetch() { Profile.MetarSource = saved; }
};

// Copies the decoded values out of the shared MetarReport, which holds one report at a time. It
// has to run after DecodeForRelease for this airport and before the next airport is decoded.
void KeepDecoded(ReleaseAirportWeather& a) {
    const MetarReportState& m = MetarReport;
    // The report holds the altimeter in hundredths: 2992 becomes 29.92.
    a.Altimeter = m.Altimeter / 100.0;
    a.WindDirection = m.WindDir;
    a.WindSpeed = m.WindSpeed;
    a.WindGust = m.WindGust;
    a.Temperature = m.Temperature;
    // Estimates the temperature at the first wind level by taking off one degree per 1000 of its
    // altitude: 15 on the ground and a level at 3000 give 12.
    a.FirstLevelTemperature = m.Temperature - WindsAloft.AloftAltitude[0] / 1000;
}

// Looks for the code anywhere inside a point's name, so a longer name that contains it matches
// too. An empty table gives false.
bool AmongWindPoints(const char* icao) {
    for (int i = 0; i < RouteWeather.Count; ++i)
        if (std::strstr(RouteWeather.Points[i].PointName, icao)) return true;
    return false;
}

// Adds an airport with its name and winds line; the other fields stay zero. When the table is full
// the point is dropped without a message.
void AppendWindPoint(const char* icao) {
    RouteWeatherState& rw = RouteWeather;
    if (rw.Count >= RoutePointMax) return;
    RoutePoint& p = rw.Points[rw.Count];
    std::memset(&p, 0, sizeof p);
    WindsAloftLine(icao, p.PointWindsLine);
    scpy(p.PointName, sizeof p.PointName, icao);
    ++rw.Count;
}

// The pointer carries no size, so the target must hold WeatherTextSize characters.
void CopyMetar(char* to) { scpy(to, WeatherTextSize, Weather.CurrentMetar); }

// The simulator's observations come in its extended form ("KSEA&A0 ...").
bool SimulatorObservation(const char* text) { return std::strchr(text, '&') != nullptr; }

// The simulator answers an observation in a later dispatch, so a release
// written after the cache's freshness limit cannot wait for the answer (and
// the fetch's placeholder has taken the cached report's place): the report
// the last release printed for the airport is still its report.
void EarlierReportIfNone(const char* icao, const char* earlier) {
    if (std::strlen(Weather.CurrentMetar) >= 5 || !icao[0] || std::strlen(earlier) <= 5) return;
    const size_t n = std::strlen(icao);
    // The earlier text must begin with this airport's code and a blank. LastReport outlives a
    // release and may stem from another flight: "KPDX 121953Z ..." is refused for KSEA.
    if (std::strncmp(earlier, icao, n) != 0 || earlier[n] != ' ') return;
    scpy(Weather.CurrentMetar, MetarTextSize, earlier);
    scpy(Weather.CurrentStation, sizeof Weather.CurrentStation, icao);
}

// Fills the slot that EarlierReportIfNone reads in the next release. A text that is too short or
// does not start with the airport's code is ignored, so the last good report stays in place.
void KeepPrinted(ReleaseAirportWeather& a, const char* icao, const char* text) {
    const size_t n = std::strlen(icao);
    if (std::strlen(text) > 5 && std::strncmp(text, icao, n) == 0 && text[n] == ' ')
        scpy(a.LastReport, sizeof a.LastReport, text);
}

// Decodes CurrentMetar for the release and keeps the text it prints: the
// report as read, or for a simulator observation the plain report the
// decoder rebuilds from it (the extended marks mean nothing to a reader).
void DecodeForRelease(int requestCode, const char* icao, char* text) {
    if (SimulatorObservation(Weather.CurrentMetar)) {
        scpy(Weather.CurrentStation, sizeof Weather.CurrentStation, icao);
        // The text at hand is a received observation, whatever request is
        // still out.
        const int done = WeatherRequest.RequestDone;
        // Raised just for the PFSXM call and put back whatever the result, so a pending request
        // keeps its state.
        WeatherRequest.RequestDone = 1;
        const int decoded = PFSXM();
        WeatherRequest.RequestDone = done;
        // Other results fall through to ParseMetar, and the text kept is then CurrentMetar.
        if (decoded == 1) {
            scpy(text, WeatherTextSize, Weather.ParsedMetarText);
            return;
        }
    }
    ParseMetar(requestCode);
    CopyMetar(text);
}

// A single stray character does not count as an alternate.
bool HasAlternate() { return std::strlen(CurrentFlight.Alternate) >= 2; }

// Splits minutes into hours and two-digit minutes: 125 gives 2:05.
std::string TimeText(int minutes) {
    char t[32];
    std::snprintf(t, sizeof t, "%d:%02d", minutes / 60, minutes % 60);
    return t;
}

std::string AltitudeText(int feet) {
    char t[UnitTextMax];
    DisplayAltitude(feet, Profile.Altitude, 0, t, 7);
    return t;
}

std::string FuelColumn(int pounds) {
    // Zero or less becomes eight blanks, so exhausted fuel leaves a gap in the row instead of a
    // negative number.
    if (pounds <= 0) return "        ";
    char t[UnitTextMax];
    DisplayFuelPadded(pounds, Profile.Liquid, 0, Plane.PlaneFuelType, 1, t, 8);
    return t;
}

// True for RW followed by a digit, such as RW16L. The tests stop at the first mismatch, so a short
// name is not read past its end.
bool RunwayPoint(const char* ident) {
    return ident[0] == 'R' && ident[1] == 'W' && ident[2] >= '0' && ident[2] <= '9';
}

// The ATS routing built beside the flight-plan rows.
struct AtsRoute {
    std::string text;
    // The airway being followed but not yet written to text; empty while none is pending.
    std::string airway;
    // Must be called for the rows in order from 0, because it compares a row with the airway held
    // from earlier ones. An airway is written when it ends, with the point where it was left:
    // KSEA, A (no airway), B and C (J1), D (no airway) gives "KSEA A J1 C D " when
    // ExplicitDctInAts is off.
    void Point(int i, int last) {
        const char* ident = FlightPlan.Wp.Ident[i];
        const char* via = FlightPlan.Wp.Airway[i];
        if (i == 0) {
            text = std::string(ident) + " ";
            return;
        }
        // Unnamed points, names that start with a bracket and runway points stay out of the
        // routing and leave the held airway as it is.
        if (!ident[0] || ident[0] == '[' || RunwayPoint(ident)) return;
        const char* previous = FlightPlan.Wp.Ident[i - 1];
        if (via[0]) {
            // A change of airway closes the held one at the previous point. The same airway again
            // adds nothing here, which folds its inner points away.
            if (!airway.empty() && airway != via) text += airway + " " + previous + " ";
        } else {
            if (!airway.empty()) text += airway + " " + previous + " ";
            if (Options.ExplicitDctInAts) text += "DCT ";
            text += std::string(ident) + " ";
        }
        if (via[0]) {
            if (i == last) {
                if (airway == via) text += ident;
                else text += std::string(via) + " " + ident + " ";
            } else if (std::strcmp(via, ident) == 0) {
                text += std::string(ident) + " ";
            } else {
                airway = std::string(via).substr(0, 7);
            }
        } else {
            airway.clear();
        }
    }
};

} // namespace

// Rebuilds RouteWeather from nothing for a route whose first two plan rows are the departure and
// the destination. An airport's report is fetched, its text kept, and the first wind level becomes
// the point's wind. A negative index means the airport is absent, and it is passed over.
void ReleaseWindPoints(int departure, int destination, int alternate) {
    RouteWeatherState& rw = RouteWeather;
    FlightPlanState& fp = FlightPlan;
    rw.Count = 0;
    struct Role {
        int code;
        int index;
        // Row in the flight plan, or -1 for the alternate, which has no row and takes its name and
        // altitude from the airport table.
        int point;
        char* text;
    } roles[3] = {{9899, departure, 0, Weather.DepartureMetarText},
                  {9898, destination, 1, Weather.DestinationMetarText},
                  {9897, alternate, -1, Weather.AlternateMetarText}};
    for (const Role& r : roles) {
        if (r.index < 0) continue;
        // Keeps the plan arrays from being read past the rows in use; the airport's report is then
        // not fetched either.
        if (r.point >= fp.Count) continue;
        const char* name = r.point >= 0 ? fp.Wp.Ident[r.point] : AirportTable.Icao[r.index];
        // The report arrives in shared state, so the text and the values below must be read before
        // the loop asks for the next airport.
        GetMetar(r.code, AirportTable.Icao[r.index]);
        CopyMetar(r.text);
        if (rw.Count >= RoutePointMax) continue;
        RoutePoint& p = rw.Points[rw.Count++];
        std::memset(&p, 0, sizeof p);
        scpy(p.PointName, sizeof p.PointName, name);
        p.PointAltitude = r.point >= 0 ? fp.Wp.Altitude[r.point] : AirportTable.Alt[r.index];
        p.PointWindDirection = WindsAloft.AloftDirection[0];
        p.PointWindSpeed = WindsAloft.AloftSpeed[0];
        p.PointTemperature = MetarReport.Temperature - WindsAloft.AloftAltitude[0] / 1000;
        // Plan rows also get this wind in their profile, which is where ReleaseFlightPlanSection
        // reads the wind it prints.
        if (r.point >= 0) {
            fp.Prof.WindDirection[r.point] = p.PointWindDirection;
            fp.Prof.WindSpeed[r.point] = p.PointWindSpeed;
        }
    }
}

// Writes METARs, winds aloft, TAFs, significant weather and NOTAMs in that order. For an airport
// the steps are fetch, fall back on the earlier report, decode, print, and keep the values in
// ReleaseSections. ReleaseFlightPlanSection reads the alternate's wind from there, so it belongs
// after this call.
void ReleaseWeatherSection(FILE* textFile, FILE* htmlFile, int /*leg*/) {
    const Out o{textFile, htmlFile};
    FlightInputs& f = CurrentFlight;
    ReleaseSectionState& rs = ReleaseSections;
    // Defaults for an airport without a report: -1 means unknown, and 15 stands in for the
    // temperatures. LastReport is not reset, since EarlierReportIfNone needs it from the release
    // before.
    for (ReleaseAirportWeather& a : rs.Airports) {
        a.WindDirection = a.WindSpeed = a.WindGust = -1;
        a.Temperature = 15;
        a.Altimeter = -1;
        a.ReportDistance = 0;
        a.FirstLevelTemperature = 15;
    }
    o.Put("\nWEATHER INFORMATION:\n");
    o.Put("* METARs\n");

    // Departure.
    Weather.DepartureMetarText[0] = '\0';
    {
        FileSourceForFetch source;
        // MetarAgeFor sets the limit it is compared with.
        const int age = MetarAgeFor(f.Departure);
        if (age > Weather.AgeLimit)
            FetchMetarText(1003, "metar", f.Departure, Weather.DepartureMetarText);
        // A second try when no usable report is at hand. A result of 0 or more is kept as the
        // report's distance; a negative one leaves CurrentMetar as it was.
        if (std::strlen(Weather.CurrentMetar) < 5) {
            const int d = FetchReleaseMetar("metar", f.Departure, Weather.DepartureMetarText);
            if (d >= 0) {
                // The steps that follow test and decode CurrentMetar, so the text found has to be
                // copied there.
                scpy(Weather.CurrentMetar, MetarTextSize, Weather.DepartureMetarText);
                rs.Airports[RELEASE_DEP].ReportDistance = d;
            }
        }
    }
    EarlierReportIfNone(f.Departure, rs.Airports[RELEASE_DEP].LastReport);
    if (Weather.CurrentMetar[0]) {
        DecodeForRelease(1003, f.Departure, Weather.DepartureMetarText);
        o.Wrapped(Weather.DepartureMetarText);
        Summary("Dept METAR ok ");
        KeepDecoded(rs.Airports[RELEASE_DEP]);
        KeepPrinted(rs.Airports[RELEASE_DEP], f.Departure, Weather.DepartureMetarText);
    }
    // A point table without the departure is treated as belonging to another route: it is emptied
    // and started again with this airport. The destination and alternate are added further down if
    // missing.
    if (!AmongWindPoints(f.Departure)) {
        RouteWeather.Count = 0;
        AppendWindPoint(f.Departure);
    }
    if (std::strlen(Weather.DepartureMetarText) < 5) o.F("%s  METAR not available\n", f.Departure);

    // Destination.
    Weather.DestinationMetarText[0] = '\0';
    {
        FileSourceForFetch source;
        FetchMetar(601, f.Destination);
    }
    EarlierReportIfNone(f.Destination, rs.Airports[RELEASE_DST].LastReport);
    if (Weather.CurrentMetar[0]) {
        DecodeForRelease(601, f.Destination, Weather.DestinationMetarText);
        o.Wrapped(Weather.DestinationMetarText);
        Summary("Dst METAR okay ");
        KeepDecoded(rs.Airports[RELEASE_DST]);
        KeepPrinted(rs.Airports[RELEASE_DST], f.Destination, Weather.DestinationMetarText);
    }
    if (!AmongWindPoints(f.Destination)) AppendWindPoint(f.Destination);
    if (std::strlen(Weather.DestinationMetarText) < 5) o.F("%s  METAR not available\n", f.Destination);

    // Alternate.
    if (HasAlternate()) {
        Weather.AlternateMetarText[0] = '\0';
        {
            FileSourceForFetch source;
            FetchMetar(602, f.Alternate);
        }
        EarlierReportIfNone(f.Alternate, rs.Airports[RELEASE_ALT].LastReport);
        if (std::strlen(Weather.CurrentMetar) > 5) {
            DecodeForRelease(602, f.Alternate, Weather.AlternateMetarText);
            o.Wrapped(Weather.AlternateMetarText);
            Summary("Alt METAR okay ");
            KeepDecoded(rs.Airports[RELEASE_ALT]);
            KeepPrinted(rs.Airports[RELEASE_ALT], f.Alternate, Weather.AlternateMetarText);
        }
        if (!AmongWindPoints(f.Alternate)) AppendWindPoint(f.Alternate);
        if (std::strlen(Weather.AlternateMetarText) < 5) o.F("%s  METAR not available\n", f.Alternate);
    }

    // Winds aloft.
    int named = 0;
    // Counts named points. The table below can still have fewer rows, because points without a
    // winds line are skipped.
    for (int i = 0; i < RouteWeather.Count; ++i)
        if (RouteWeather.Points[i].PointName[0]) ++named;
    if (named == 0) {
        o.F("\n%s Winds Aloft not available\n", f.Destination);
    } else {
        WindsAloftHeader();
        scpy(Preflight.WindsHeader, sizeof Preflight.WindsHeader, RouteWeather.WindsHeader);
        o.Put("\n* Weather Aloft\n");
        o.F("       %s", RouteWeather.WindsHeader);
        o.Put("   ID  ---- ---- ------- ------- ------- ------- ------- ------- ------- -------\n");
        for (int i = 0; i < RouteWeather.Count; ++i) {
            const RoutePoint& p = RouteWeather.Points[i];
            if (!p.PointWindsLine[0]) continue;
            char name[8];
            // Names longer than five characters are cut to four and a percent sign, so ABCDEFG
            // becomes ABCD% and the column stays five wide.
            if (std::strlen(p.PointName) > 5) std::snprintf(name, sizeof name, "%.4s%%", p.PointName);
            else scpy(name, sizeof name, p.PointName);
            // Pads the name on the left to five characters, so KSEA gets one blank in front. The
            // min keeps the unsigned subtraction from wrapping.
            std::string line = std::string(name).insert(0, 5 - std::min<size_t>(5, std::strlen(name)), ' ') + ": " +
                               p.PointWindsLine;
            if (line.back() != '\n') line += "\n";
            o.Put(line);
        }
        o.Put("\n");
        Summary("Wind points=%d ", named);
    }

    // TAFs.
    o.Put("* TAFs\n");
    // Static, so a TAF fetched for one release is used again by the next as long as it names the
    // airport. The destination's TAF lives in Preflight.Taf and follows the same rule.
    static char departureTaf[MetarTextSize];
    static char alternateTaf[MetarTextSize];
    {
        FileSourceForFetch source;
        if (std::strlen(departureTaf) < 2 || !std::strstr(departureTaf, f.Departure)) {
            // Emptied before the fetch, so a failed request prints the not available line and not
            // another airport's TAF.
            departureTaf[0] = '\0';
            if (MetarSourceInUse() == 1) {
                FetchMetar(603, f.Departure);
                if (Weather.CurrentTaf[0]) scpy(departureTaf, sizeof departureTaf, Weather.CurrentTaf);
            }
        }
    }
    if (std::strlen(departureTaf) >= 2) o.Wrapped(departureTaf);
    else o.F("%s TAF not available\n\n", f.Departure);
    {
        FileSourceForFetch source;
        if (std::strlen(Preflight.Taf) < 2 || !std::strstr(Preflight.Taf, f.Destination)) {
            Preflight.Taf[0] = '\0';
            if (MetarSourceInUse() == 1) {
                FetchMetar(603, f.Destination);
                if (Weather.CurrentTaf[0]) scpy(Preflight.Taf, sizeof Preflight.Taf, Weather.CurrentTaf);
            }
        }
    }
    if (std::strlen(Preflight.Taf) >= 2) o.Wrapped(Preflight.Taf);
    else o.F("%s TAF not available\n\n", f.Destination);
    if (HasAlternate()) {
        // A text for another alternate is dropped first; what is left, if anything, is reused
        // without a fetch.
        if (!std::strstr(alternateTaf, f.Alternate)) alternateTaf[0] = '\0';
        if (!alternateTaf[0]) {
            FileSourceForFetch source;
            if (MetarSourceInUse() == 1) {
                FetchMetar(604, f.Alternate);
                if (Weather.CurrentTaf[0]) scpy(alternateTaf, sizeof alternateTaf, Weather.CurrentTaf);
            }
        }
        if (std::strlen(alternateTaf) >= 2) {
            o.Wrapped(alternateTaf);
            o.Put("\n");
        } else {
            o.F("%s TAF not available\n\n", f.Alternate);
        }
    }

    // Significant weather.
    Weather.DepartureBraking = Weather.DestinationBraking = Weather.AlternateBraking = -1;
    CollectRouteCautions();
    if (CautionList.CautionCount > 0) {
        o.Put("* Significant Weather for this Flight:\n");
        // The second limit keeps a count larger than the array from reading past it; the summary
        // gives the count itself.
        for (int i = 0; i < CautionList.CautionCount && i < CautionLineMax; ++i) o.F("%s\n", CautionList.CautionLines[i]);
        o.Put("\n");
        Summary("Pireps=%d ", CautionList.CautionCount);
    }

    // NOTAMs.
    struct Ask {
        const char* icao;
        const char* phase;
        int temperature;
        // Used as a printf format with the count as its one argument, so an entry needs exactly
        // one %d.
        const char* summary;
    } asks[5] = {{f.Departure, "DEPT", rs.Airports[RELEASE_DEP].Temperature, "Dept NOTAMS=%d "},
                 {f.Destination, "APCH", rs.Airports[RELEASE_DST].Temperature, "Apch NOTAMS=%d "},
                 {f.Destination, "ARRV", rs.Airports[RELEASE_DST].Temperature, "Arrv NOTAMS=%d "},
                 {f.Alternate, "APCH", rs.Airports[RELEASE_ALT].Temperature, "Apch NOTAMS=%d "},
                 {f.Alternate, "ARRV", rs.Airports[RELEASE_ALT].Temperature, "Arrv NOTAMS=%d "}};
    bool headed = false;
    for (const Ask& a : asks) {
        if (!a.icao[0]) continue;
        // Reset first, so a load that adds nothing is not mistaken for the previous list.
        NotamList.Count = 0;
        LoadNotams(a.icao, a.phase, "*", a.temperature);
        if (NotamList.Count <= 0) continue;
        // The heading waits for the first list with entries; with none it is not printed.
        if (!headed) {
            ReleaseLine("NOTAMs & Remarks:\n", textFile, htmlFile);
            headed = true;
        }
        for (int i = 0; i < NotamList.Count && i < NotamEntryMax; ++i) {
            char text[NotamTextLength + 16];
            std::snprintf(text, sizeof text, "%s %s", a.icao, NotamList.Entries[i].Text);
            o.Wrapped(text);
        }
        Summary(a.summary, NotamList.Count);
    }
    o.Put("\n");
}

// Prints one row per waypoint while block time and fuel count down, then the alternate, the total
// distance and the ATS routing. The highest altitude, minutes above 12000 and distance are left in
// ReleaseSections. They are set before the check for an empty plan, so a plan without rows gives
// no text but still replaces the old totals.
void ReleaseFlightPlanSection(FILE* textFile, FILE* htmlFile, int /*leg*/) {
    const Out o{textFile, htmlFile};
    const FlightPlanState& fp = FlightPlan;
    const FlightInputs& f = CurrentFlight;
    ReleaseSectionState& rs = ReleaseSections;
    rs.HighestAltitude = f.CruiseAltitude;
    rs.MinutesAbove12000 = 0;
    rs.TotalDistance = 0;
    const int n = fp.Count < WaypointMax ? fp.Count : WaypointMax;
    if (n < 1) return;
    // One waypoint with a frequency widens the position column for the whole table from 6 to 12
    // characters. The heading, rule and row formats follow this flag and must stay in step: 74 -
    // 68 is the same 6.
    bool wide = false;
    for (int i = 0; i < n; ++i)
        if (fp.Wp.Frequency[i][0]) wide = true;
    {
        char t[UnitTextMax];
        DisplayAltitude(f.CruiseAltitude, Profile.Altitude, 0, t, 8);
        o.F("\nFLIGHT PLAN:        (CRUISE ALT: %s)\n", t);
    }
    const std::string rule = std::string(wide ? 74 : 68, '-') + "\n";
    if (wide) o.Put("VIA    POS  (NAV)   HDG   ALT   DIST  TIME BLOCK  FUEL    WIND DIR SPD ADJ\n");
    else o.Put("VIA    POS    HDG   ALT   DIST  TIME BLOCK  FUEL    WIND DIR SPD ADJ\n");
    o.Put(rule);
    // Time left to the end of the flight: with a block time of 120 and legs of 10 and 15, the rows
    // show 1:50 and 1:35.
    int block = f.BlockTime;
    int fuel = Release.TotalFuel;
    // Remaining fuel at or below this sum is marked with a star in its row.
    const int reserveSum = Plane.PlaneFuelReserve + f.ReserveFuel + f.HoldFuel;
    Summary("Cruise Alt=%d Block Time=%d ", f.CruiseAltitude, f.BlockTime);
    AtsRoute ats;
    // Differs from marked in the blank after the fuel column, where marked has a star. Both must
    // take the same arguments in the same order, since one call picks between them.
    const char* plain = wide ? "%-6s %-12s %-3s  %-6s %4d %5s %5s %7s %4d %03d %3d %3d\n"
                             : "%-6s %-6s %-3s  %-6s %4d %5s %5s %7s %4d %03d %3d %3d\n";
    const char* marked = wide ? "%-6s %-12s %-3s  %-6s %4d %5s %5s %7s*%4d %03d %3d %3d\n"
                              : "%-6s %-6s %-3s  %-6s %4d %5s %5s %7s*%4d %03d %3d %3d\n";
    for (int i = 0; i < n; ++i) {
        const int minutes = static_cast<int>(fp.Prof.LegTime[i]);
        block -= minutes;
        // Leg times can add up to more than the block time; the column then stays at 0:00.
        if (block < 0) block = 0;
        const int altitude = fp.Wp.Altitude[i];
        std::string alt;
        // Flight levels are used from 10000 up when the profile's altitude setting is 1: 35000
        // prints as FL350.
        if (altitude >= 10000 && Profile.Altitude == 1) {
            char t[16];
            std::snprintf(t, sizeof t, "FL%03d", altitude / 100);
            alt = t;
        } else {
            alt = AltitudeText(altitude);
        }
        char hdg[8];
        std::snprintf(hdg, sizeof hdg, "%03d", fp.Prof.LegCourse[i]);
        // Taken off before printing, so the row shows what is left after its leg.
        fuel -= fp.Prof.LegFuel[i];
        std::string pos = fp.Wp.Ident[i];
        // Short names are filled to four first so that the frequencies line up: "SEA (116.80)" is
        // just 12 characters.
        if (pos.size() < 4) pos.append(4 - pos.size(), ' ');
        if (wide && fp.Wp.Frequency[i][0]) pos += std::string("(") + fp.Wp.Frequency[i] + ")";
        const size_t posWidth = wide ? 12 : 6;
        if (pos.size() < posWidth) pos.append(posWidth - pos.size(), ' ');
        // The star needs a fuel of at least 1, because FuelColumn prints blanks for less. With
        // reserves of 600, 600 is starred and 601 is not.
        o.F(fuel >= 1 && fuel <= reserveSum ? marked : plain, fp.Wp.Airway[i], pos.c_str(), hdg, alt.c_str(),
            fp.Prof.LegDistance[i], TimeText(minutes).c_str(), TimeText(block).c_str(), FuelColumn(fuel).c_str(),
            fp.Prof.WindSpeed[i], fp.Prof.WindDirection[i], fp.Prof.PlannedSpeed[i], fp.Prof.WindComponent[i]);
        rs.TotalDistance += fp.Prof.LegDistance[i];
        // Half the taxi fuel comes off after the first row is printed, so it shows from the second
        // row on. Odd amounts round down: 25 takes off 12.
        if (i == 0) fuel -= f.TaxiFuel / 2;
        if (altitude > rs.HighestAltitude) rs.HighestAltitude = altitude;
        // The whole leg counts when its row is at 12000 or higher; a pressurized aircraft leaves
        // the total at 0.
        if (!Plane.PlanePressurized && altitude >= 12000) rs.MinutesAbove12000 += minutes;
        ats.Point(i, n - 1);
    }
    const int alt = f.AlternateIndex;
    if (HasAlternate() && alt >= 0) {
        const int dst = f.DestinationIndex;
        const int distance =
            GetDistance(AirportTable.Lat[dst], AirportTable.Lon[dst], AirportTable.Lat[alt], AirportTable.Lon[alt], 0.0);
        // GetDistance leaves the course in Geo, so it must be read before another distance is
        // computed.
        const int course = static_cast<int>(Geo.LastMagneticCourse);
        const int altFuel = fuel - f.AltFuel;
        // Takes 100 per mile, at least 3000, then caps it by the aircraft's cruise altitude and
        // half the flight's. 80 miles with a flight cruise of 12000 gives 8000, cut to 6000. The
        // caps come last and can go below 3000.
        int cruise = 100 * distance > 3000 ? 100 * distance : 3000;
        if (Plane.PlaneCruiseAlt < cruise) cruise = Plane.PlaneCruiseAlt;
        if (f.CruiseAltitude / 2 < cruise) cruise = f.CruiseAltitude / 2;
        int speed = Plane.PlaneCruiseSpeed;
        if (cruise <= 10000 && speed > 250) speed = 250;
        const ReleaseAirportWeather& aw = rs.Airports[RELEASE_ALT];
        // An unknown wind is held as -1 and becomes 0 here, so the row shows no negative figures.
        const int windDir = aw.WindDirection > 0 ? aw.WindDirection : 0;
        const int windSpeed = aw.WindSpeed > 0 ? aw.WindSpeed : 0;
        // The result is read from ProfileVals.WindComponent in the row below. Without wind points,
        // 15 is passed as the temperature.
        GetWindComponent(course, windDir, windSpeed, cruise, cruise, speed, fp.Prof.WindDirection[n - 1],
                         fp.Prof.WindSpeed[n - 1], aw.FirstLevelTemperature,
                         RouteWeather.Count > 0 ? RouteWeather.Points[0].PointTemperature : 15);
        char hdg[8];
        std::snprintf(hdg, sizeof hdg, "%03d", course);
        std::string pos = f.Alternate;
        const size_t posWidth = wide ? 12 : 6;
        if (pos.size() < posWidth) pos.append(posWidth - pos.size(), ' ');
        // The block column stays empty, and the altitude shown is the airport's own, not the
        // cruise worked out above.
        o.F(altFuel >= 1 && altFuel <= reserveSum ? marked : plain, "(ALT)", pos.c_str(), hdg,
            AltitudeText(AirportTable.Alt[alt]).c_str(), distance, TimeText(Release.AltMinutes).c_str(), "",
            FuelColumn(altFuel).c_str(), windSpeed, windDir, speed, ProfileVals.WindComponent);
    }
    if (n > 2) {
        o.Put(rule);
        if (wide) o.F("                               %5d NM TOTAL DISTANCE\n", rs.TotalDistance);
        else o.F("                         %5d NM TOTAL DISTANCE\n", rs.TotalDistance);
    }
    o.Put("\n");
    if (HasAlternate()) ats.text += f.Alternate;
    // The width of 68 matches the narrow table's rule. SliceText fills the shared SliceLines,
    // which the loop prints up to 64 lines, passing over blank ones.
    if (SliceText(ats.text.c_str(), 68, 0) > 0) {
        o.Put("* ATS Routing\n");
        for (int i = 0; i < SliceLines.SliceCount && i < 64; ++i)
            if (SliceLines.Lines[i][0] && SliceLines.Lines[i][0] != '\n') o.Put(SliceLines.Lines[i]);
        o.Put("\n");
    }
    Summary("Plan Points=%d Distance=%d ", n, rs.TotalDistance);
}
