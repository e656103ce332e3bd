// Weather cautions and hazard levels, and the small weather calculations the
// release, the device and the monitor share.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/groundops/loading.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "engine/state/loadmap.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/weather.h"
#include "engine/world/airports.h"
#include "platform/win/saturate.h"

namespace {

// Plain substring search in the raw text. Patterns that begin with a blank match only at the start
// of a group, so " TS" is not found inside "VCTS".
bool Has(const char* text) { return std::strstr(Weather.CurrentMetar, text) != nullptr; }

// Declared separately because GCC does not accept this attribute on a definition. It makes the
// compiler check the arguments against the format.
void AddLine(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void AddLine(const char* fmt, ...) {
    CautionListState& c = CautionList;
    if (c.CautionCount < 0) c.CautionCount = 0;
    // Once the list is full, further lines are dropped silently. The points and hazard levels of
    // CautionsFromMetar are counted apart from the lines.
    if (c.CautionCount >= CautionLineMax) return;
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(c.CautionLines[c.CautionCount], CautionLineSize, fmt, ap);
    va_end(ap);
    ++c.CautionCount;
}

bool Room() { return CautionList.CautionCount < CautionLineMax; }

// Relative humidity in percent from temperature and dew point in Celsius, as the ratio of the two
// vapour pressures. Equal values give 100; 10 and 5 degrees give about 71.
double Humidity(double t, double td) {
    return 100.0 * std::exp(17.625 * td / (243.04 + td)) / std::exp(17.625 * t / (243.04 + t));
}

// An index outside the table, such as -1 for an unknown airport, reads as no ILS.
int AirportIls(int i) { return i >= 0 && i < AirportTable.Count ? AirportTable.Ils[i] : 0; }

} // namespace

// Takes the first layer covering more than four octas, so it gives the lowest one if the layers
// are in rising order. 60000 stands for no ceiling and passes any usual minimum.
int LowestCeiling() {
    const MetarReportState& r = MetarReport;
    const int count = r.CloudCount < CloudLayerMax ? r.CloudCount : CloudLayerMax;
    for (int i = 0; i < count; ++i)
        if (r.CloudOctas[i] > 4) return r.CloudBase[i];
    return 60000;
}

// Levels only rise here: after 11 for gusts, 9 for a thunderstorm changes nothing.
void SetDepWxLevel(int level) {
    if (level > AirportWeather.HazardLevel) AirportWeather.HazardLevel = level;
}

void SetDestWxLevel(int level) {
    if (level > DestinationWeather.HazardLevel) DestinationWeather.HazardLevel = level;
}

// Adds caution lines for station L from MetarReport and the raw CurrentMetar, which must both
// belong to that station. With an airport index it returns hazard points, and without one (-1) the
// number of lines added. The two differ, since some lines carry no point.
int CautionsFromMetar(const char* L, int i) {
    const MetarReportState& r = MetarReport;
    const int before = CautionList.CautionCount;
    const double T = r.Temperature, Td = r.DewPoint;
    const double rh = Humidity(T, Td);
    // The empty test is needed because strstr would find an empty departure in any name. Every
    // station other than the departure, including alternates and those on the route, counts
    // towards the destination's level.
    const bool departure = CurrentFlight.Departure[0] && std::strstr(L, CurrentFlight.Departure);
    const char* phase = departure ? "takeoff" : "landing";
    auto level = [&](int v) {
        if (departure) SetDepWxLevel(v);
        else SetDestWxLevel(v);
    };
    int points = 0;
    auto point = [&]() {
        if (i >= 0) ++points;
    };

    if (r.Visibility < 120) {                                                     // 1
        // Low visibility costs a point only at an airport without ILS; the line is added either
        // way.
        if (AirportIls(i) == 0) point();
        if (Has("RVRNO"))
            AddLine("%s - WARNING Low visibility reported and RVR is INOP.  Exercise EXTREME CAUTION on %s.", L, phase);
        else
            AddLine("%s - CAUTION Low visibility reported.  Check RVR before %s.", L, phase);
    }
    if (LowestCeiling() < Airline.LandCeiling) {                                  // 2
        if (IlsFlag2(i) == 0) point();
        // At the departure a low ceiling can still give a point, but no line is written.
        if (!departure) AddLine("%s - WARNING Ceiling reported below minimums.", L);
    }
    const int wind = r.WindSpeed;                                                 // 3
    // The airline's landing limit decides first. With a limit of 25, a wind of 30 is excessive and
    // 40 is a gale. With a limit of 50, a wind of 40 gets its gale line from the second branch.
    if (wind >= Airline.LandMaxWind) {
        if (wind < 34) AddLine("%s - DANGER Excessive wind speed (%d knots).", L, wind);
        else if (wind <= 47) AddLine("%s - DANGER Steady gale force winds.", L);
        else if (wind <= 73) AddLine("%s - DANGER Steady storm force winds.", L);
        else AddLine("%s - DANGER Steady cyclone force winds.", L);
    } else if (wind >= 34) {
        AddLine("%s - DANGER Steady gale force winds.", L);
    }
    const int gust = r.WindGust;                                                  // 4
    // When the list is full the whole gust step is skipped, hazard level included. Gusts of 15 to
    // 33 knots give a line without raising the level.
    if (gust > 14 && Room()) {
        if (gust <= 33) {
            AddLine("%s - WARNING Gusts of up to %d knots reported.", L, gust);
        } else if (gust <= 47) {
            AddLine("%s - DANGER Storm force gusts of up to %d knots reported.", L, gust);
            level(8);
        } else if (gust <= 73) {
            AddLine("%s - DANGER Storm force gusts of up to %d knots reported.", L, gust);
            level(11);
        } else {
            AddLine("%s - DANGER Cyclone force gusts of up to %d knots reported.", L, gust);
            level(13);
        }
    }
    const char kind = r.PrecipKind[0];
    if (r.Temperature < 5 && kind == 'S') AddLine("%s - CAUTION Snow conditions favor surface ice formation.", L);  // 5
    // Frost needs no precipitation ('N' or blank), nearly calm wind and humidity above 59 percent,
    // besides a temperature below 3.
    if (r.Temperature < 3 && (kind == 'N' || kind == ' ') && rh > 59 && wind < 6)  // 6
        AddLine("%s - CAUTION active frost formation on surfaces.", L);
    if (r.Temperature < 3 && kind == 'R') AddLine("%s - DANGER Possible severe ground icing on surface.", L);  // 7
    bool turbulence = false;
    const char shear = r.WindShear[0];                                            // 8
    if (shear == 'M' || shear == 'S' || shear == 'I') {
        point();
        AddLine("%s - DANGER Wind Shear reported.", L);
        // Remembered so that the general turbulence line further down is not added on top of a
        // specific one.
        turbulence = true;
    }
    const int braking = Weather.BrakingClass;                                     // 9
    // Classes 0 and 1 give no line, and light contamination gives a line but no point.
    if (braking == 2 || braking == 3) {
        AddLine("%s - CAUTION airport surfaces lightly contaminated.", L);
    } else if (braking == 4) {
        point();
        AddLine("%s - WARNING airport surfaces heavily contaminated.", L);
    } else if (braking > 4) {
        point();
        AddLine("%s - DANGER airport surfaces severely contaminated.", L);
    }
    // TSNO in the remarks says that thunderstorm information is not available, so it must not be
    // read as a storm. VCTS, a storm in the vicinity, counts regardless.
    bool thunder = Has("VCTS") || (Has(" TS") && !Has("TSNO"));                   // 10
    bool convection = false;
    const int count = r.CloudCount < CloudLayerMax ? r.CloudCount : CloudLayerMax;
    for (int k = 0; k < count; ++k) {                                             // 11
        const char* icing = nullptr;
        switch (r.Icing[k]) {
        case 'L': icing = "Light"; break;
        case 'M': icing = "Moderate"; break;
        case 'H': icing = "Heavy"; break;
        case 'S': icing = "SEVERE"; break;
        default: break;
        }
        if (icing) AddLine("%s - %s Icing reported at %d - %d feet.", L, icing, r.LayerBottom[k], r.CloudBase[k]);
        const char* turb = nullptr;
        // Light turbulence has no case here and gives no line, unlike light icing above.
        switch (r.Turbulence[k]) {
        case 'M': turb = "Moderate"; break;
        case 'H': turb = "Heavy"; break;
        case 'S': turb = "SEVERE"; break;
        default: break;
        }
        if (turb) {
            AddLine("%s - %s Turbulence reported at %d - %d feet.", L, turb, r.LayerBottom[k], r.CloudBase[k]);
            turbulence = true;
        }
        // Convection is noted only if no thunderstorm has been found so far, as the storm line
        // already covers it.
        if ((std::strcmp(r.CloudKind[k], "CB") == 0 || Has("TCU")) && !thunder) convection = true;
    }
    if (!turbulence && (Has("TURBC") || Has("TURBT")))                            // 12
        AddLine("%s - CAUTION Turbulence reported locally.", L);
    // Only determined here; the line and the level follow after the thunderstorm step.
    const bool volcanic = Weather.ObscurationCode == 'V' || Has(" VA ");          // 13
    if (Has(" SQ")) {                                                             // 14
        point();
        AddLine("%s - DANGER Squall activity in airport vicinity.", L);
        level(9);
    }
    static const struct {
        const char* Code;
        const char* Text;
    } Lenticular[] = {
        {"ACSL", "%s - CAUTION Altocumulus Standing Lenticular clouds noted in area.  Turbulence possible."},
        {"SCSL", "%s - CAUTION Stratocumulus Standing Lenticular clouds noted in area.  Turbulence possible."},
        {"CCSL", "%s - CAUTION Cirrocumulus Standing Lenticular clouds noted in area.  Turbulence possible."},
    };
    for (const auto& l : Lenticular) {                                            // 15
        // Each code found adds its own line and point, so a report with ACSL and SCSL gives two of
        // both.
        if (!Has(l.Code)) continue;
        turbulence = true;
        point();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        AddLine(l.Text, L);
#pragma GCC diagnostic pop
    }
    if (Has("LTG") || Has(" DL-")) {                                              // 16
        // Lightning also counts as a thunderstorm, so the step below adds a second line and a
        // second point and raises the level to 9.
        thunder = true;
        point();
        AddLine("%s - DANGER Lightning activity in airport vicinity.", L);
    }
    if (convection) AddLine("%s - CAUTION Areas of convection possible near airport.", L);  // 17
    // Written for every report, also when there is no storm. CollectRouteCautions reads it after
    // each lookup, before the next report replaces it.
    Weather.ReportThunder = thunder ? 1 : 0;
    if (thunder) {                                                                // 18
        point();
        AddLine("%s - DANGER Thunderstorm activity in airport vicinity.", L);
        level(9);
    }
    if (volcanic) {                                                               // 19
        point();
        AddLine("%s - DANGER Volcanic ash in airport vicinity.", L);
        // The highest level set in this function, so no other hazard in a report can outrank ash.
        level(15);
    }
    const char* mtn = std::strstr(Weather.CurrentMetar, " MTN");                  // 20
    if (mtn) {
        // The search starts at MTN, so an OBS group earlier in the report does not count as an
        // obscured mountain.
        if (std::strstr(mtn, " OBS")) {
            if (IlsFlag2(i) == 0) point();
            AddLine("%s - CAUTION Nearby mountains reported obscured.", L);
        } else if (Has("TPG")) {
            if (IlsFlag2(i) == 0) point();
            AddLine("%s - CAUTION Nearby mountaintops not visible.", L);
        }
    } else if (Has(" OBSC")) {
        if (IlsFlag2(i) == 0) point();
        AddLine("%s - CAUTION Nearby reference point reported obscured.", L);
    }
    if (Has("PRESFR")) {                                                          // 21
        point();
        AddLine("%s - CAUTION Local pressure falling rapidly.", L);
    }
    if (Has("PRESRR")) {
        point();
        AddLine("%s - CAUTION Local pressure rising rapidly.", L);
    }
    // The difference leaves out lines that earlier stations put in the list.
    return i >= 0 ? points : CautionList.CautionCount - before;
}

// Rebuilds the caution list for the whole flight, in the order departure, icing at the aircraft,
// stations on the route, destination and alternate. Returns how many stations had a report.
int CollectRouteCautions() {
    CautionList.CautionCount = 0;
    Weather.ThunderstormOnRoute = 0;
    int n = 0;
    auto lookup = [&n](const char* icao, int index) {
        // A result below 1 means no report was decoded, so ReportThunder still describes an
        // earlier station and must not be read.
        if (MetarLookup(icao, index) < 1) return;
        ++n;
        if (Weather.ReportThunder) Weather.ThunderstormOnRoute = 1;
    };
    const FlightInputs& f = CurrentFlight;
    // The departure drops out once the next waypoint index reaches 1.
    if (f.Departure[0] && FlightPlan.NextWaypoint < 1) {
        lookup(f.Departure, -1);
        // BrakingClass is shared by all lookups, so each copy has to be taken before the next
        // station is looked up.
        Weather.DepartureBraking = Weather.BrakingClass;
    }
    double oat = 0;
    GetAVar("(A:AMBIENT TEMPERATURE,celsius)", &oat, nullptr, nullptr);
    if (WxInputs.GroundPhase == 0 && oat < 5) {
        // These two calls come first because the sum below reads the payload and fuel weights they
        // work out.
        GetSimPayload();
        GetFuelTanks(0);
        double total = 0;
        GetAVar("(A:TOTAL WEIGHT,pounds)", &total, nullptr, nullptr);
        const double known = static_cast<double>(SimAircraft.SimEmptyWeight) + LoadState.SimPayload + FuelTanks.FuelWeight;
        // Weight that empty weight, payload and fuel do not explain is taken for ice. With 120000
        // pounds known and IgnoreIce at 500, a total of 120600 gives the warning and 120500 does
        // not.
        if (total > known + Options.IgnoreIce)
            AddLine("**** DANGER Icing reported at current location (%s) and altitude.", f.Departure);
    }
    const int count = FlightPlan.Count;
    // Starts at the next waypoint, so stations already passed are left out. A negative index
    // starts at 0, and WaypointMax keeps the loop inside the arrays.
    for (int k = FlightPlan.NextWaypoint < 0 ? 0 : FlightPlan.NextWaypoint; k < count && k < WaypointMax; ++k) {
        if (std::strcmp(FlightPlan.Wp.Type[k], "A") != 0) continue;
        const char* icao = FlightPlan.Wp.Ident[k];
        // Departure and destination have their own lookups, and repeating them here would double
        // their lines and the station count.
        if (std::strcmp(icao, f.Departure) == 0 || std::strcmp(icao, f.Destination) == 0) continue;
        lookup(icao, -1);
    }
    if (f.Destination[0]) {
        lookup(f.Destination, f.DestinationIndex);
        Weather.DestinationBraking = Weather.BrakingClass;
    }
    if (f.Alternate[0]) {
        lookup(f.Alternate, f.AlternateIndex);
        Weather.AlternateBraking = Weather.BrakingClass;
    }
    return n;
}

// Rates ceiling c and visibility v, both in feet, from 1 (CAT III) to 7 (VFR) and returns the
// worse of the two. A ceiling of 200 gives 3 and a visibility of 8000 gives 5, so the result is 3,
// CAT I.
int FlightCategory(int c, int v) {
    int cc = 7;
    // Every test that holds overwrites the one before, so the limits must stay in falling order.
    // Exactly 200 feet stops at 3, while 199 goes on to 2.
    if (c < 3000) cc = 6;
    if (c < 1000) cc = 5;
    if (c < 500) cc = 4;
    if (c <= 200) cc = 3;
    if (c < 200) cc = 2;
    if (c < 100) cc = 1;
    int vc = 7;
    // The first three limits are 5, 3 and 1 statute miles in feet.
    if (v < 26400) vc = 6;
    if (v < 15840) vc = 5;
    if (v < 5280) vc = 4;
    if (v <= 2600) vc = 3;
    if (v < 2400) vc = 2;
    if (v < 700) vc = 1;
    static const char* const Names[8] = {"", "CAT III", "CAT II", "CAT I", "LIFR", "IFR", "MVFR", "VFR"};
    const int k = cc < vc ? cc : vc;
    scpy(Weather.FlightCategoryText, sizeof Weather.FlightCategoryText, Names[k]);
    Weather.FlightCategoryClass = k;
    return k;
}

// Accepts the pressure a as hundredths of an inch, millibars or inches of mercury. With 2992, 25
// degrees and an elevation of 1000 feet it gives 0 + 1000 + 10 * 120 = 2200 feet.
int ComputeDensityAltitude(double a, double t, double e) {
    // This test must come first: 2992 becomes 29.92 and skips the next one, while 1013.25 fails it
    // and is then converted from millibars.
    if (a > 2500) a /= 100.0;
    if (a > 50) a /= 33.8638866667;
    return SaturateInt((29.92 - a) * 1000.0 + e + (t - 15.0) * 120.0);
}

// Builds the short destination weather for two lines of about 32 characters, and sets the runway
// hazard code on the way. Most values come from DestinationWeather, but wind direction and
// altimeter come from MetarReport.
void WeatherLine(int) {
    const DestinationWeatherState& d = DestinationWeather;
    const MetarReportState& r = MetarReport;
    char W[64], V[32] = "", P[16] = "", C[32] = "", T[16] = "", R[32] = "", DA[48] = "";
    if (d.WindSpeed < 1) std::snprintf(W, sizeof W, "WND CLM ");
    else if (r.WindDir == -1) std::snprintf(W, sizeof W, "WND VRB@%d ", d.WindSpeed);
    else std::snprintf(W, sizeof W, "WND %d@%d ", r.WindDir, d.WindSpeed);
    // Accepts 27.50 to 31.25 inches in hundredths. Outside this range both the altimeter setting
    // and the density altitude are left out.
    if (r.Altimeter >= 2750 && r.Altimeter <= 3125) {
        char a[16];
        std::snprintf(a, sizeof a, "A%d ", r.Altimeter);
        BoundedCat(W, sizeof W, a);
        const int i = CurrentFlight.DestinationIndex;
        // A temperature of 0 is treated as not known, so no density altitude is shown for it.
        if (d.Temperature != 0 && i >= 0 && i < AirportTable.Count && AirportTable.Alt[i] > -99) {
            char alt[32];
            DisplayAltitude(ComputeDensityAltitude(r.Altimeter, d.Temperature, AirportTable.Alt[i]), Profile.Altitude,
                            0, alt, sizeof alt);
            std::snprintf(DA, sizeof DA, " DA:%s", alt);
        }
    }
    // Converts metres to statute miles. The limits below sit just under the fractions to absorb
    // rounding: 800 metres is 0.497 and shows as 1/2, and 1609 metres is 0.9998 and shows as 1.
    // Four miles or more are not shown.
    const float s = static_cast<float>(d.VisibilityMetres * 3.280839895013123 / 5280.0);
    if (s < 1) {
        const char* f = "1/4";
        if (s > 0.49f) f = "1/2";
        if (s > 0.74f) f = "3/4";
        if (s > 0.94f) f = "1";
        std::snprintf(V, sizeof V, "VIS %sSM ", f);
    } else if (s < 4) {
        std::snprintf(V, sizeof V, "VIS %dSM ", SaturateInt(s));
    }
    if (d.PrecipKind == 'R') std::strcpy(P, "-RA ");
    else if (d.PrecipKind == 'S') std::strcpy(P, "-SN ");
    if (d.Ceiling < 1000) std::snprintf(C, sizeof C, "CEIL:%dFT ", d.Ceiling);
    if (d.HazardLevel == 9) std::strcpy(T, "TSTORM ");
    // Ash is written last and replaces the thunderstorm text, as there is room for one hazard.
    if (d.VolcanicAsh) std::strcpy(T, "VOLASH ");
    // Precipitation turns a dry runway into state 1. This is stored in the shared record, so it
    // lasts beyond this call, and state must be read after it.
    if (d.RunwayState == 0 && P[0]) DestinationWeather.RunwayState = 1;
    const int state = DestinationWeather.RunwayState;
    const bool atDeparture = std::strcmp(d.Station, CurrentFlight.Departure) == 0;
    Weather.RunwayHazardCode[0] = '\0';
    Weather.RunwayHazardKind = 0;
    static const char* const States[6] = {"RWYS DRY", "RWYS GOOD", "RWYS FAIR", "RWYS MEDIUM", "RWYS *POOR*", "RWYS *NIL*"};
    // Clamped so that a state outside 0 to 5 cannot index past the table.
    std::snprintf(R, sizeof R, "%s", States[state < 0 ? 0 : state > 5 ? 5 : state]);
    if (state >= 2) {
        // States 2 and 3 share a code. The departure has its own set of codes, and states below 2
        // leave the code empty and the kind 0.
        const char* code = state <= 3 ? (atDeparture ? "HAZTXA" : "HAZFAR")
                           : state == 4 ? (atDeparture ? "HAZTXB" : "HAZPOR")
                                        : (atDeparture ? "HAZTXC" : "HAZNIL");
        scpy(Weather.RunwayHazardCode, sizeof Weather.RunwayHazardCode, code);
        Weather.RunwayHazardKind = atDeparture ? 1 : 2;
    }
    // Without a storm or ash the runway text takes the hazard's place. R is emptied so that it
    // does not appear twice.
    if (!T[0]) {
        scpy(T, sizeof T, "");
        std::snprintf(T, sizeof T, "%.15s", R);
        R[0] = '\0';
    }
    char* l1 = Weather.WeatherLine1;
    char* l2 = Weather.WeatherLine2;
    const int size = sizeof Weather.WeatherLine1;
    std::snprintf(l1, size, "%s%s%s%s%s%s", W, V, P, C, T, R);
    if (std::strlen(l1) > 32) {
        std::snprintf(l1, size, "%s%s%s%s%s", W, V, P, C, T);
        if (R[0]) scpy(l2, size, R);
        if (std::strlen(l1) > 32) {
            std::snprintf(l1, size, "%s%s%s%s", W, V, P, C);
            char tr[64];
            std::snprintf(tr, sizeof tr, "%s%s", T, R);
            if (tr[0]) scpy(l2, size, tr);
            if (std::strlen(l1) > 32) {
                std::snprintf(l1, size, "%s%s%s", W, V, P);
                std::snprintf(l2, size, "%s%s%s", C, T, R);
            }
        }
    }
    if (DA[0] && std::strlen(l2) + std::strlen(DA) <= 33) BoundedCat(l2, size, DA);
}

double DampTurbulence(double x) {
    int k = Options.Turbulence - 1;
    if (k < 0) k = 0;
    if (k > 3) k = 3;
    // Zero has to return here, or the lower limit would turn no turbulence into a small value.
    if (x == 0) return 0;
    static const double Reduce[4] = {0.2, 0.3, 0.4, 0.5};
    static const double Lower[4] = {0.0799, 0.12, 0.12, 0.20};
    static const double Upper[4] = {2.4, 2.1, 1.9, 1.7};
    // At setting 2, 2.0 becomes 2.0 - 1.0 * 0.3 = 1.7, while 4.0 becomes 3.1 and is then cut to
    // 2.1. Values from 0.8 to 1.2 pass unchanged.
    if (x > 1.2) x -= (x - 1) * Reduce[k];
    if (x < 0.8) {
        x *= 1.32;
        // Keeps a raised value below 1: 0.79 * 1.32 would be 1.04, turning a reduction into an
        // increase.
        if (x > 0.9999) x = 0.9999;
    }
    if (x < Lower[k]) x = Lower[k];
    if (x > Upper[k]) x = Upper[k];
    return x;
}
