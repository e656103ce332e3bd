// One airport's block of the release's AIRPORT & RUNWAY DATA: name, weather
// in words, flight rule, field and density altitude, nearest DME, the runway
// table with wind components and the favourable runways.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/units.h"
#include "engine/groundops/dispatch.h"
#include "engine/groundops/releaseparts.h"
#include "engine/state/airports.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/weather.h"
#include "engine/weather/wind.h"
#include "engine/world/runways.h"

namespace {

// Stands for no limit in both ceiling and visibility, so FlightCategory receives a high figure
// when nothing restricts them or there is no report.
constexpr int UnlimitedFeet = 99999;

std::string Fmt(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Fmt(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

// Serves more than altitudes: runway length, displacement and width go through the same unit
// setting.
std::string Altitude(int feet) {
    char t[UnitTextMax];
    DisplayAltitude(feet, Profile.Altitude, 0, t, 7);
    return t;
}

// The words begin with a blank because they are joined straight to the visibility value; an
// unlisted code adds nothing.
const char* ObscurationWord(char code) {
    switch (code) {
    case 'D': return " (Dust)";
    case 'F': return " (Fog)";
    case 'H': return " (Haze)";
    case 'M': return " (Mist)";
    case 'N': return " (Sand)";
    case 'S': return " (Smoke)";
    case 'V': return " (Volcanic Ash)";
    default: return "";
    }
}

// A wind component with its markers: 99 at most, "  0" for none.
std::string Component(double value, const char* positive, const char* negative) {
    // Smaller values would round to 00. With one-character markers the results are three wide: 7
    // gives +07 and 120 gives +99.
    if (std::fabs(value) < 0.5) return "  0";
    if (value > 0) return std::string(positive) + (value > 99 ? std::string("99") : Fmt("%02.0f", value));
    return std::string(negative) + (value < -99 ? std::string("99") : Fmt("%02.0f", -value));
}

} // namespace

// Returns 0, with nothing written, for an index outside the airport table, and 1 otherwise, even
// without runway data. Wind, temperature and altimeter come as arguments, but visibility and
// clouds are read from MetarReport, so that must hold this airport's report at the call.
int WriteRunwayData(FILE* textFile, FILE* htmlFile, int airportIndex, int departure, int windDirection, int windSpeed,
                    int gust, int leg, double temperature, double altimeter, int elevation, int reportDistance) {
    if (airportIndex < 0 || airportIndex >= AirportTable.Count) return 0;
    auto put = [&](const std::string& s) { ReleaseLine(s.c_str(), textFile, htmlFile); };
    const char* icao = AirportTable.Icao[airportIndex];
    // Loads when the table holds another airport. The code is compared again afterwards, so a
    // failed load does not print the previous airport's runways.
    if (std::strcmp(RunwayTable.Icao, icao) != 0) LoadR5(icao);
    // A single runway is data too: only an empty table has none.
    if (std::strcmp(RunwayTable.Icao, icao) != 0 || RunwayTable.Highest < 0) {
        put(Fmt("No Runway Data for %s\n\n", icao));
        return 1;
    }
    std::string line = Fmt("\n%4s - %s", icao, AirportTable.Name[airportIndex]);

    const MetarReportState& m = MetarReport;
    int visibilityFeet = UnlimitedFeet, ceilingFeet = UnlimitedFeet;
    // A third of the gust excess is added: 12 gusting 24 becomes 12 + 12 / 3 = 16. The raised
    // speed is used for the printed wind, the runway components and the choice of runways.
    if (gust > windSpeed) windSpeed += (gust - windSpeed) / 3;
    const bool calm = windSpeed == 0 || windDirection == -1;
    // -1 marks a value that was not reported; one known value is enough to print the weather
    // lines.
    if (windDirection > -1 || windSpeed > -1 || gust > -1 || altimeter > -1) {
        std::string wind;
        if (windSpeed == 0) wind = "Winds calm.";
        else if (windDirection == -1) wind = "Winds variable.";
        else {
            wind = Fmt("Winds %3d%s at %d knots", windDirection, ReleaseDegreeSign, windSpeed);
            wind += gust > 0 ? Fmt(", with gusts of %d knots.", gust) : std::string(".");
        }
        line += "\n       " + wind + "\n";
        line += "      ";
        char vis[UnitTextMax];
        if (m.VisibilityMetric == 1) {
            if (m.VisibilityMetres > 9990) {
                line += " Visibility: Unlimited.";
            } else {
                // Converts metres through nautical to statute miles in hundredths, rounded: 5000
                // gives 311, or 3.11 miles. The flight rule works in feet, here 16404.
                const int hundredths = static_cast<int>(m.VisibilityMetres / 1852.0 * 1.150779448023543 * 100 + 0.5);
                DisplayVisibility(hundredths, 0, 0, vis, 8);
                line += Fmt(" Visibility: %s%s.", vis, ObscurationWord(Weather.ObscurationCode));
                visibilityFeet = static_cast<int>(m.VisibilityMetres * 3.280839895013123);
            }
        } else if (m.Visibility > 9999) {
            line += " Visibility: Unlimited.";
        } else {
            DisplayVisibility(m.Visibility, 0, 0, vis, 8);
            line += Fmt(" Visibility: %s%s.", vis, ObscurationWord(Weather.ObscurationCode));
            // The value is in hundredths of a mile: 300 becomes 3 * 5280 = 15840 feet.
            visibilityFeet = static_cast<int>(m.Visibility / 100.0 * 5280);
        }
        // The ceiling is the first layer with more than 3 octas. -1 means there is none, and the
        // first layer is then described as plain clouds.
        int ceiling = -1;
        const int layers = m.CloudCount < CloudLayerMax ? m.CloudCount : CloudLayerMax;
        for (int i = 0; i < layers; ++i)
            if (m.CloudOctas[i] > 3) {
                ceiling = i;
                break;
            }
        char cloud[64] = "";
        if (ceiling >= 0) CloudText(cloud, ceiling);
        const int baseLayer = ceiling >= 0 ? ceiling : 0;
        const int base = m.CloudBase[baseLayer];
        char baseText[UnitTextMax] = "";
        // A higher base gets no text, which leads to "Clouds: None." when there is no cloud word
        // either.
        if (base <= 29999) DisplayAltitude(base, Profile.Altitude, 0, baseText, 7);
        if (!cloud[0] && !baseText[0]) line += " Clouds: None.";
        else if (base < 1) line += " Clouds: None/Not Reported.";
        else if (ceiling < 0) line += cloud[0] ? Fmt(" Clouds: %s %s.", baseText, cloud) : Fmt(" Clouds: %s.", baseText);
        else line += cloud[0] ? Fmt(" Ceiling: %s %s.", baseText, cloud) : Fmt(" Ceiling: %s.", baseText);
        // Thin layers without a ceiling keep the unlimited value, so they do not lower the flight
        // rule.
        if (ceiling >= 0 || layers == 0) ceilingFeet = base > 0 ? base : UnlimitedFeet;
        char precip[64] = "", last[64] = "";
        // Asks entry by entry until an empty text comes back; the last one that was not empty is
        // printed.
        for (int i = 0; i < CloudLayerMax; ++i) {
            PrecipText(precip, i);
            if (!precip[0]) break;
            std::strcpy(last, precip);
        }
        if (last[0]) line += Fmt(" (%s).", last);
    } else {
        line += "\n       No local weather data.";
    }
    if (reportDistance > 5) {
        char d[UnitTextMax];
        DisplayDistance(reportDistance, Profile.Distance, 0, d, 10);
        line += Fmt("\n       NOTE: Weather data from source %s distant.", d);
    }
    line += "\n";
    put(line);
    // Must come before the next line, which prints the text it leaves in Weather.
    FlightCategory(ceilingFeet, visibilityFeet);
    put(Fmt("       Flight Rule: %s\n", Weather.FlightCategoryText));

    std::string field = "       Field Elevation: " + Altitude(elevation) + "  -  Density Altitude: ";
    if (altimeter > 0 && reportDistance < 5) {
        const int da = ComputeDensityAltitude(altimeter, temperature, elevation);
        field += Altitude(da);
        // The difference is shown when it exceeds 500 either way: a field at 400 with a density
        // altitude of 1000 gets +600, while exactly 500 is left out.
        const int diff = da - elevation;
        if (diff > 500 || diff < -500) field += " (" + std::string(diff > 0 ? "+" : "") + Altitude(diff) + ")";
    } else {
        field += "Unknown";
    }
    put(field + "\n\n");

    if (leg >= 0 && leg < WaypointMax) {
        const char* roles[3] = {CurrentFlight.Departure, CurrentFlight.Destination, CurrentFlight.Alternate};
        for (int r = 0; r < 3; ++r) {
            const char* name = LegNavaids.Text[leg][r];
            // An empty role has to be ruled out first, because strstr finds an empty string in any
            // text. An airport that is both departure and destination can print two lines.
            if (!name[0] || !roles[r][0] || !std::strstr(icao, roles[r])) continue;
            put(Fmt("       Nearest DME: %s  (%2.1f NM)\n\n", name, LegNavaids.Distance[leg][r] / 10.0));
        }
    }

    put("  ID   Hdg  Length (Offset)   Width  ILS         HW/CW    Flags\n");
    put(std::string(63, '-') + "\n");
    // The options decide which sign marks a headwind or a right crosswind; the computed components
    // themselves do not change.
    const char* head = Options.PositiveHeadwind ? "+" : "-";
    const char* tail = Options.PositiveHeadwind ? "-" : "+";
    const char* right = Options.PositiveCrosswind ? "+" : "-";
    const char* left = Options.PositiveCrosswind ? "-" : "+";
    // Highest is the last index in use, not a count, hence the <= and the -1 style test for an
    // empty table above.
    for (int i = 0; i <= RunwayTable.Highest && i < RunwayMax; ++i) {
        const RunwayEntry& r = RunwayTable.Runways[i];
        char id[16];
        RunwayText(r.Number, id);
        std::string row = Fmt("%4s", id) + " " + Fmt("%4d%s", r.Heading, ReleaseDegreeSign) + " " +
                          Fmt("%8s", Altitude(r.Length).c_str()) + " " + Fmt("%7s", Altitude(r.Displaced).c_str()) +
                          "  " + Fmt("%6s", Altitude(r.Width).c_str());
        // The ILS text and the blanks that replace it are both 14 wide, which keeps the wind
        // columns in line.
        if (r.IlsFrequency > 0) row += "  " + Fmt("%3.2f ", r.IlsFrequency) + Fmt("%-4s ", r.IlsMarks);
        else row += "              ";
        // Six blanks take the place of the two components, so the flags stay in their column.
        if (calm || windSpeed < 0) {
            row += "      ";
        } else {
            double h = 0, x = 0;
            CalcWindComponents(r.Heading, windDirection, windSpeed, &h, &x);
            row += Component(h, head, tail) + Component(x, right, left);
        }
        if (r.Closures[0]) row += std::string(" ") + r.Closures;
        put(row + "\n");
    }
    GetActiveRunways(departure, icao, windDirection, windSpeed, gust);
    if (RunwayChoice.ActiveCount <= 0 || !RunwayChoice.ActiveList[0])
        put("\nFAVORABLE RUNWAY STATUS: UNCERTAIN AT THIS TIME\n");
    else if (RunwayChoice.ActiveCount < 2)
        put(Fmt("\nFAVORABLE RUNWAY: %s\n", RunwayChoice.ActiveList));
    else
        put(Fmt("\nFAVORABLE RUNWAYS: %s\n", RunwayChoice.ActiveList));
    put("\n");
    return 1;
}
