/*
 * Reads the runway rows of one airport into RunwayTable and answers from that table which runways
 * suit a wind and which one the aircraft stands on. LoadR5 fills the table and, for the airport
 * the flight is concerned with, adds true headings and box corners. The ranking works on lengths,
 * closures and wind, while OnRunwayEx needs the boxes and finds nothing for rows without them.
 * RunwayChoice carries results between calls, and its CurrentNumber doubles as the mark that the
 * file could not be opened. RunwaySuitable stands apart and works on AirportTable.
 */
#include "engine/world/runways.h"

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/state/airports.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "engine/device/messages.h"
#include "engine/weather/metarcache.h"
#include "engine/weather/wind.h"
#include "platform/win/files.h"
#include "platform/win/saturate.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int RunwayLineMax = 512;
// Score of a runway that is closed or too short. It must stay distinct from Out, because the
// highest and lowest scores are taken over all runways except these.
constexpr int Excluded = -999;
// Score of a runway already listed or dropped from the ranking. It lies below Excluded and is the
// starting value of the best score, so such a runway can't be picked again.
constexpr int Out = -1000;

// Reads one field and steps over its separator. At the end of the line the position stays on the
// terminator, so reading further fields doesn't run past the buffer.
int Field(int flags) {
    int n = ReadTokenMax(flags, 0);
    if (Reader.Line[Reader.Position] != '\0') ++Reader.Position;
    return n;
}

// An empty field returns false and leaves v as it was; text that isn't a number gives 0 through
// atoi and still counts as read.
bool IntField(int& v) {
    if (Field(RT_UPPER) == 0) return false;
    v = std::atoi(Reader.Token);
    return true;
}

bool RealField(double& v) {
    if (Field(RT_UPPER) == 0) return false;
    v = std::strtod(Reader.Token, nullptr);
    return true;
}

// Fields 2 to 15 of one line; an empty field ends the line.
void ReadRunwayFields(RunwayEntry& r, bool& complete) {
    // Stays false on each early return. The fields not reached keep the zeros LoadR5 wrote, and
    // the row is kept in the table but gets no geometry.
    complete = false;
    int v = 0;
    if (!IntField(v)) return;
    r.Number = static_cast<uint16_t>(v);
    if (!RealField(r.ThresholdLat)) return;
    if (!RealField(r.ThresholdLon)) return;
    if (!IntField(v)) return;
    r.Field5 = static_cast<uint16_t>(v);
    if (!IntField(v)) return;
    r.Heading = static_cast<uint16_t>(v);
    if (!IntField(v)) return;
    r.Length = static_cast<uint16_t>(v);
    if (Field(RT_UPPER) == 0) return;
    // The frequency and its letters share one field: strtod stops at the first letter, so
    // "109.5GD" gives 109.5 and the marks "G D ".
    r.IlsFrequency = static_cast<float>(std::strtod(Reader.Token, nullptr));
    if (std::strchr(Reader.Token, 'G')) BoundedCat(r.IlsMarks, sizeof r.IlsMarks, "G ");
    if (std::strchr(Reader.Token, 'D')) BoundedCat(r.IlsMarks, sizeof r.IlsMarks, "D ");
    if (!IntField(v)) return;
    r.Width = static_cast<uint16_t>(v);
    if (!IntField(v)) return;
    r.Field10 = v;
    if (!RealField(r.CentreLat)) return;
    if (!RealField(r.CentreLon)) return;
    if (!IntField(v)) return;
    r.Displaced = static_cast<uint16_t>(v);
    // The results of the two closure fields are ignored on purpose of completeness: a row that
    // ends after the displacement still counts as complete.
    Field(RT_UPPER);
    if (std::strstr(Reader.Token, "CT")) BoundedCat(r.Closures, sizeof r.Closures, "CT ");
    Field(RT_UPPER);
    if (std::strstr(Reader.Token, "CL")) BoundedCat(r.Closures, sizeof r.Closures, "CL ");
    complete = true;
}

// True heading (threshold towards centre) and the four box corners.
void BuildGeometry(const char* icao, RunwayEntry& r) {
    // Width is in feet and the corner distances are in metres, so 150 feet gives about 22.9 metres
    // to each side of the centre line.
    double halfWidth = r.Width / FeetPerMetre / 2.0;
    Haversine(&r.TrueHeading, r.CentreLat, r.CentreLon, r.ThresholdLat, r.ThresholdLon);
    // In the air the threshold moves along the runway by its displacement; on the ground the box
    // starts at the unmoved threshold. The stored position itself is replaced, so the choice lasts
    // until the table is loaded again.
    if (Monitor.OnGround == 0 && r.Displaced != 0)
        CalcDestPoint(r.ThresholdLat, r.ThresholdLon, r.Displaced / FeetPerMetre, r.TrueHeading, &r.ThresholdLat,
                      &r.ThresholdLon);
    double left = r.TrueHeading - 90.0, right = r.TrueHeading + 90.0;
    // The box reaches from the threshold to the runway centre, which is only half the strip. The
    // other half belongs to the row of the opposite direction, and OnRunwayEx relies on that when
    // it hands a hit to the reciprocal.
    CalcDestPoint(r.ThresholdLat, r.ThresholdLon, halfWidth, left, &r.ThreshLeftLat, &r.ThreshLeftLon);
    CalcDestPoint(r.ThresholdLat, r.ThresholdLon, halfWidth, right, &r.ThreshRightLat, &r.ThreshRightLon);
    CalcDestPoint(r.CentreLat, r.CentreLon, halfWidth, left, &r.CentreLeftLat, &r.CentreLeftLon);
    CalcDestPoint(r.CentreLat, r.CentreLon, halfWidth, right, &r.CentreRightLat, &r.CentreRightLon);
    std::snprintf(LogBuffer, sizeof LogBuffer, "CDP(%s %3d %03.02f)   RwyThreshA=%f %f   RwyCenterA=%f %f", icao,
                  r.Number, r.TrueHeading, r.ThreshLeftLat, r.ThreshLeftLon, r.CentreLeftLat, r.CentreLeftLon);
    FlushLogBuf();
    std::snprintf(LogBuffer, sizeof LogBuffer, "                     RwyCenterB=%f %f   RwyThreshB=%f %f",
                  r.CentreRightLat, r.CentreRightLon, r.ThreshRightLat, r.ThreshRightLon);
    FlushLogBuf();
}

// The limits themselves are accepted, and so is 0, 0. A short row with unread coordinates
// therefore passes this check and is stopped only by the complete flag.
bool PlaceOnEarth(double lat, double lon) {
    return std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 90.0 && std::fabs(lon) <= 180.0;
}

bool HasBox(const RunwayEntry& r) {
    return !(r.ThreshLeftLat == r.ThreshRightLat && r.ThreshLeftLon == r.ThreshRightLon &&
             r.CentreLeftLat == r.CentreRightLat && r.CentreLeftLon == r.CentreRightLon);
}

// Below stage 4 the departure counts, from stage 4 on the destination. Rows of other airports are
// loaded without boxes, which is enough for the ranking by wind.
bool WantsGeometry(const char* icao) {
    if (LinkInputs.ActualStage < 4) return std::strstr(icao, CurrentFlight.Departure) != nullptr;
    return std::strstr(icao, CurrentFlight.Destination) != nullptr;
}

// The format must take exactly one int followed by one double, in that order.
void Diag(const char* fmt, int k, double v) {
    char part[64];
    std::snprintf(part, sizeof part, fmt, k, v);
    BoundedCat(RunwayChoice.Diagnostics, sizeof RunwayChoice.Diagnostics, part);
}

} // namespace

void RunwayFilePath(char* path, int size) {
    // The folder is joined to the file name without a separator, so both folders must end in one.
    // A profile root shorter than three characters, the length of a bare drive root, is passed
    // over.
    const char* folder = std::strlen(Profile.MrRoot) >= 3 ? Profile.MrRoot : Folders.RootFolder;
    std::snprintf(path, size, "%sR5.csv", folder);
}

int LoadR5(const char* icao) {
    // After one failed open the mark -2 makes later calls return at once, so the message to the
    // user and the log line appear once and not on each request.
    if (RunwayChoice.CurrentNumber == -2) return -1;
    char path[2100];
    RunwayFilePath(path, sizeof path);
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        LogF("ERROR: Open of R5.csv pathname (%s) failed", path);
        ReplyDelayed(2, 0, "Runway database not loaded.", "", 4, 1);
        RunwayChoice.CurrentNumber = -2;
        return -1;
    }
    // Clearing the whole table matters because ReadRunwayFields appends to the closure and ILS
    // marks and leaves unread fields untouched.
    std::memset(RunwayTable.Runways, 0, sizeof RunwayTable.Runways);
    RunwayTable.Highest = -1;

    char second[8] = "";
    // The sign of the index is dropped to reach the airport's listed code. Rows filed under either
    // code then match.
    int a = FindIcaoSigned(icao);
    if (a != -99999) scpy(second, sizeof second, AirportTable.ListedIcao[a < 0 ? -a : a]);
    bool geometry = WantsGeometry(icao);

    while (ReadLine(fp, RunwayLineMax)) {
        char c = Reader.Line[0];
        if (c == '\0' || c == '\r' || c == '\n' || c == ';') continue;
        Field(RT_UPPER);
        bool match = std::strcmp(Reader.Token, icao) == 0 || (second[0] && std::strcmp(Reader.Token, second) == 0);
        if (!match) {
            // Rows of one airport must stand together in the file: the first foreign row after a
            // kept one ends the reading. Blank and comment lines in between do no harm.
            if (RunwayTable.Highest >= 0) break;
            continue;
        }
        if (RunwayTable.Highest >= RunwayMax - 1) break;
        RunwayEntry& r = RunwayTable.Runways[++RunwayTable.Highest];
        bool complete = false;
        ReadRunwayFields(r, complete);
        if (!PlaceOnEarth(r.ThresholdLat, r.ThresholdLon) || !PlaceOnEarth(r.CentreLat, r.CentreLon)) {
            LogF("Runway %d of %s skipped: position %f, %f / %f, %f out of range", r.Number, icao, r.ThresholdLat,
                 r.ThresholdLon, r.CentreLat, r.CentreLon);
            // The slot is cleared and given back, so the next matching row starts from zeros and
            // the indices stay without gaps.
            std::memset(&r, 0, sizeof r);
            --RunwayTable.Highest;
            continue;
        }
        if (complete && geometry) BuildGeometry(icao, r);
    }
    // The requested code is stored even when no row was found. Callers compare it and so don't
    // read the file again for an airport known to have no runways.
    scpy(RunwayTable.Icao, sizeof RunwayTable.Icao, icao);
    if (OverrunFlag) {
        OverrunFlag = 0;
        LogMessage("SSF C101");
    }
    std::fclose(fp);
    LogF("Loaded %d runways for %s, file closed", RunwayTable.Highest + 1, icao);
    return 1;
}

void RunwayText(int number, char* text) {
    static const char* const Named[16] = {"N - S", "E - W", "NW - SE", "SW - NE", "S - N", "W - E", "SE - NW", "NE - SW",
                                          "N",     "W",     "NW",      "SW",      "S",     "E",     "SE",      "NE"};
    static const char* const Sides[5] = {"", "L", "R", "C", "(W)"};
    if (number < 0) {
        std::strcpy(text, "--");
        return;
    }
    // The number is the designator times ten plus a side digit: 141 is 14 and 1, "14L"; 374 is 37
    // and 4, "N - S(W)". Side digits 0 and 5 to 9 add nothing.
    int designator = number / 10, side = number % 10;
    const char* sideText = side >= 1 && side <= 4 ? Sides[side] : "";
    if (designator >= 37 && designator <= 52) std::snprintf(text, 16, "%s%s", Named[designator - 37], sideText);
    else std::snprintf(text, 16, "%d%s", designator, sideText);
}

int ActiveRunwaysFetching(int mode, const char* icao, int windDirection, int windSpeed, int gust,
                          void (*fetchWind)(const char* icao)) {
    // Cleared before the first return, so a caller that gets 0 doesn't see the list of an earlier
    // airport.
    RunwayChoice.ActiveList[0] = '\0';
    RunwayChoice.ActiveCount = 0;
    if (std::strcmp(RunwayTable.Icao, icao) != 0 && LoadR5(icao) == -1) return 0;
    if (RunwayTable.Highest < 0) return 0;

    if (std::strcmp(MetarReport.Station, icao) != 0 || (windDirection < 1 && windSpeed < 1)) {
        // Zeroed before the fetch, so if fetchWind stores nothing the ranking runs with calm wind
        // and not with another station's values.
        MetarReport.WindDir = MetarReport.WindSpeed = MetarReport.WindGust = 0;
        fetchWind(icao);
        windDirection = MetarReport.WindDir;
        windSpeed = MetarReport.WindSpeed;
        gust = MetarReport.WindGust;
    }
    return RankActiveRunways(mode, windDirection, windSpeed, gust);
}

int DeviceActiveRunways(int mode, const char* icao, int windDirection, int windSpeed, int gust) {
    return ActiveRunwaysFetching(mode, icao, windDirection, windSpeed, gust,
                                 [](const char* station) { FetchMetar(301, station); });
}

int RankActiveRunways(int mode, int windDirection, int windSpeed, int gust) {
    if (RunwayTable.Highest < 0) return 0;
    // A third of the gust excess is added: wind 12 with gust 24 is ranked as 16.
    if (gust > windSpeed) windSpeed = windSpeed + (gust - windSpeed) / 3;

    const int count = RunwayTable.Highest + 1;
    int score[RunwayMax];
    char text[RunwayMax][16];
    // The user's length goes before the simulator's. When both are 0 the length check is left out.
    int needed = mode == 1 ? (Aircraft.DefTakeoffLength ? Aircraft.DefTakeoffLength : Aircraft.SimTakeoffLength)
                           : (Aircraft.DefLandingLength ? Aircraft.DefLandingLength : Aircraft.SimLandingLength);
    for (int k = 0; k < count; ++k) {
        const RunwayEntry& r = RunwayTable.Runways[k];
        RunwayText(r.Number, text[k]);
        bool closed = std::strstr(r.Closures, mode == 1 ? "CT" : "CL") != nullptr;
        if (closed || (needed != 0 && r.Length < needed)) {
            score[k] = Excluded;
            continue;
        }
        double h = 0, c = 0;
        CalcWindComponents(r.Heading, windDirection, windSpeed, &h, &c);
        // The score is twice the headwind less the crosswind, so a tailwind lowers it. Length then
        // adds one point per full 500 feet, 15 for a runway of 7500.
        int s = SaturateInt(2.0 * h + 0.5);
        int p = SaturateInt(-std::fabs(c + 0.5));
        s += p;
        if (r.IlsFrequency != 0.0f) {
            // For landing, an ILS gains four points per knot of margin to each wind limit, and
            // loses as many per knot beyond it. For takeoff it is worth a flat 4.
            if (mode == 1) s += 4;
            else s += (SaturateInt(h + 0.5) + Options.IlsTailwind) * 4 + (p + Options.IlsCrosswind) * 4;
        }
        s += r.Length / 500;
        score[k] = s;
    }

    int highest = -999, lowest = 999;
    for (int k = 0; k < count; ++k) {
        if (score[k] == Excluded) continue;
        if (score[k] > highest) highest = score[k];
        if (score[k] < lowest) lowest = score[k];
    }
    // Only the upper half of the score span is listed: with 40 and 10 the limit is 25. If no
    // runway is usable the limit becomes 0, the excluded scores fall below it, and the list stays
    // empty with a return of 1.
    const int threshold = (highest + lowest) / 2;

    // Each round lists the best runway left and retires it, so the loop ends after at most one
    // round per runway. On equal scores the earlier row wins.
    for (;;) {
        int pick = -1, best = Out;
        for (int k = 0; k < count; ++k) {
            if (score[k] < threshold) score[k] = Out;
            else if (score[k] > best) {
                best = score[k];
                pick = k;
            }
        }
        if (pick < 0) break;
        if (RunwayChoice.ActiveCount > 0) BoundedCat(RunwayChoice.ActiveList, sizeof RunwayChoice.ActiveList, " ");
        BoundedCat(RunwayChoice.ActiveList, sizeof RunwayChoice.ActiveList, text[pick]);
        ++RunwayChoice.ActiveCount;
        score[pick] = Out;
        // With a reported wind above 3, the runways for which CheckHeadingSector gives -1 against
        // the picked heading are retired. In lighter wind they may still follow in the list.
        if (MetarReport.WindSpeed > 3) {
            for (int k = 0; k < count; ++k)
                if (score[k] > Out &&
                    CheckHeadingSector(RunwayTable.Runways[k].Heading, RunwayTable.Runways[pick].Heading) == -1)
                    score[k] = Out;
        }
    }
    return 1;
}

int FindRunwayByNumber(int number) {
    for (int k = 0; k <= RunwayTable.Highest; ++k)
        if (RunwayTable.Runways[k].Number == number) return k;
    return -1;
}

int FindReciprocalRunway(int index) {
    if (index < 0 || index > RunwayTable.Highest) return -1;
    const RunwayEntry& ri = RunwayTable.Runways[index];
    int n = ri.Number + 180;
    // Side digits 1 and 2 trade places in the opposite direction. 141 becomes 321 and then 322;
    // 272 becomes 452, wraps to 92 and ends as 91. 360 isn't wrapped.
    if (n >= 370) n -= 360;
    int units = n % 10;
    if (units == 1) units = 2;
    else if (units == 2) units = 1;
    n = (n / 100) * 100 + ((n / 10) % 10) * 10 + units;
    int j = FindRunwayByNumber(n);
    if (j < 0) return -1;

    int score[RunwayMax] = {};
    // The runway with the expected number starts at 2. Another one beats it only with 3, by
    // passing the heading, centre and length tests together; one failed test leaves it at 0 or
    // less.
    score[j] = 2;
    for (int k = 0; k <= RunwayTable.Highest; ++k) {
        if (k == j) continue;
        const RunwayEntry& rk = RunwayTable.Runways[k];
        score[k] += CalcAngleDiff(ri.Heading, SaturateInt(rk.TrueHeading)) > 165 ? 1 : -2;
        score[k] += (std::fabs(ri.CentreLat - rk.CentreLat) < 0.0001 && std::fabs(ri.CentreLon - rk.CentreLon) < 0.0001)
                        ? 1
                        : -2;
        score[k] += std::abs(ri.Length - rk.Length) < 10 ? 1 : -2;
    }
    int best = -1, bestScore = 0;
    for (int k = 0; k <= RunwayTable.Highest; ++k)
        if (score[k] > bestScore) {
            bestScore = score[k];
            best = k;
        }
    return best;
}

int OnRunwayEx(double latitude, double longitude, int mode) {
    if (RunwayTable.Highest < 0) {
        GetCurrentAirport(0);
        // The comparison avoids reading the file again for an airport already loaded without
        // runways.
        if (std::strcmp(RunwayTable.Icao, CurrentAirport.Icao) != 0) LoadR5(CurrentAirport.Icao);
        if (RunwayTable.Highest < 0) {
            RunwayChoice.CurrentIndex = -1;
            return -1;
        }
    }
    if (Monitor.OnGround == 0) return RunwayChoice.CurrentNumber;

    RunwayChoice.CurrentIndex = -1;
    RunwayChoice.Diagnostics[0] = '\0';
    const int count = RunwayTable.Highest + 1;
    double angle[RunwayMax];
    int hits[RunwayMax] = {};
    for (int k = 0; k < count; ++k) {
        angle[k] = CalcAngleDiff(SaturateInt(Monitor.AircraftHeadingTrue),
                                 SaturateInt(RunwayTable.Runways[k].TrueHeading));
        Diag("HD[%d]=%f3.1, ", k, angle[k]);
    }
    for (int k = 0; k < count; ++k) {
        const RunwayEntry& r = RunwayTable.Runways[k];
        // A runway whose line gave no geometry has all corners at one point,
        // which every position would pass; it has no box.
        if (!HasBox(r)) continue;
        const double a = latitude, b = longitude;
        // The corners are walked in one direction around the box, so a point inside lies on the
        // same side of all four edges. Swapping two corners would break the test. A point on an
        // edge counts as inside.
        bool inside = CrossProduct(a, b, r.ThreshLeftLat, r.ThreshLeftLon, r.CentreLeftLat, r.CentreLeftLon) >= 0 &&
                      CrossProduct(a, b, r.CentreLeftLat, r.CentreLeftLon, r.CentreRightLat, r.CentreRightLon) >= 0 &&
                      CrossProduct(a, b, r.CentreRightLat, r.CentreRightLon, r.ThreshRightLat, r.ThreshRightLon) >= 0 &&
                      CrossProduct(a, b, r.ThreshRightLat, r.ThreshRightLon, r.ThreshLeftLat, r.ThreshLeftLon) >= 0;
        if (inside) {
            hits[k] = 1;
            char part[32];
            std::snprintf(part, sizeof part, "IRB1[%d]=1, ", k);
            BoundedCat(RunwayChoice.Diagnostics, sizeof RunwayChoice.Diagnostics, part);
        }
    }
    const double reverseAngle = mode == 1 ? 165 : 155;
    const double alignedAngle = mode == 1 ? 15 : 25;
    for (int k = 0; k < count; ++k) {
        if (hits[k] == 0) continue;
        // An aircraft in this half but facing the other way is using the opposite runway. The hit
        // is taken away here and the reciprocal gets 2; without a reciprocal in the table the hit
        // is lost.
        if (angle[k] > reverseAngle) {
            hits[k] = 0;
            int r = FindReciprocalRunway(k);
            if (r >= 0) hits[r] += 2;
        }
        if (angle[k] < alignedAngle) hits[k] += 1;
        // Keeps the present runway where two boxes cross: it scores at least 1 + 2, while the
        // other gets 1, or 2 when aligned.
        if (mode == 0 && RunwayTable.Runways[k].Number == RunwayChoice.CurrentNumber) hits[k] += 2;
    }
    int leader = -1, best = 0;
    for (int k = 0; k < count; ++k) {
        char part[32];
        std::snprintf(part, sizeof part, "IRB2[%d]=%d, ", k, hits[k]);
        BoundedCat(RunwayChoice.Diagnostics, sizeof RunwayChoice.Diagnostics, part);
        if (hits[k] > best) {
            best = hits[k];
            leader = k;
            BoundedCat(RunwayChoice.Diagnostics, sizeof RunwayChoice.Diagnostics, "(Lead), ");
        }
    }
    // Off the runways the index is -1 but CurrentNumber keeps the last runway, which is what a
    // later call in the air returns.
    if (leader < 0) return 0;
    RunwayChoice.CurrentIndex = leader;
    RunwayChoice.CurrentNumber = RunwayTable.Runways[leader].Number;
    return RunwayChoice.CurrentNumber;
}

int OnRunway(double latitude, double longitude) { return OnRunwayEx(latitude, longitude, 0); }

int RunwaySuitable(int index, int required, int* surfaceOut, int* lengthOut, int scheduled) {
    // This return and the next come before the outputs are written, so callers must set surface
    // and length themselves beforehand.
    if (Aircraft.Rotorcraft) return 2;
    if (index < 0 || index >= AirportMax) return 0;
    int surface = AirportTable.Surface[index];
    if (surfaceOut) *surfaceOut = surface;
    if (lengthOut) *lengthOut = Aircraft.GrassTaxi == 1 ? AirportTable.Rwy[index] : AirportTable.HardRwy[index];
    if (scheduled == 1) required = SaturateInt(required * Options.RunwayFactorForSchedule);
    // Leaves out the surface and length checks, but the outputs are already filled.
    if (Aircraft.Reliability == 0) return 2;
    if (Options.DisableSurfaceChecks == 1) return RunwayLengthCheck(required, index);
    if (Aircraft.GearKind == 2) return (surface == 1 || surface == 2) ? RunwayLengthCheck(required, index) : 0;
    if (surface == 2) return (Aircraft.GearKind == 1 || Aircraft.GearKind == 2) ? RunwayLengthCheck(required, index) : 0;
    // On these two surfaces an airport without a hard runway is refused unless GrassTaxi is 1.
    if ((surface == 0 || surface == 1) && AirportTable.HardRwy[index] == 0 && Aircraft.GrassTaxi != 1) return 0;
    if (Aircraft.GearKind == 0 && (surface == 3 || surface == 4)) return 0;
    return RunwayLengthCheck(required, index);
}
