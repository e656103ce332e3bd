/*
 * Builds the vertical profile of the flight plan and copies flights between CurrentFlight and the
 * leg table. CP measures the legs, places toc and tod as distances from the departure, then walks
 * the legs three times: for altitudes, for winds, speeds and times, and for fuel. LegTimes splits
 * a leg the same way in each walk and also writes its phase into the plan. Some results come back
 * through shared state, such as ProfileVals.WindComponent and Geo.LastMagneticCourse, so they must
 * be read before the next call overwrites them.
 */
#include "engine/world/vprofile.h"

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/loading.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/geodesy.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/route.h"
#include "engine/world/airports.h"
#include "engine/world/alternates.h"
#include "engine/world/fuel.h"
#include "engine/world/geodesy.h"
#include "engine/world/schedule.h"
#include "platform/win/saturate.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Cuts src to size - 1 characters and terminates it, so a size of 5 keeps four characters. A size
// of zero or less leaves dest untouched. The two buffers must not overlap, since memcpy does the
// work.
void Copy(char* dest, int size, const char* src) {
    if (size <= 0) return;
    size_t n = strnlen(src, static_cast<size_t>(size) - 1);
    std::memcpy(dest, src, n);
    dest[n] = '\0';
}

// Last fallback for a plan without usable figures. CP divides by climbRate and turns the speeds
// into distance per minute by dividing by 60, so none of them may be zero.
struct EngineDefaults {
    int climbRate, climbSpeed, cruiseSpeed, descentSpeed;
};

// Engine types without a case of their own share the default row, so the caller gets positive
// figures for any value.
EngineDefaults DefaultsFor(int engineType) {
    switch (engineType) {
    case 1: return {2000, 300, 285, 270};
    case 3: return {500, 110, 190, 110};
    case 5: return {1400, 220, 230, 200};
    default: return {700, 90, 120, 90};
    }
}

// An unknown airport yields 0, which callers cannot tell from an airport at sea level.
int Elevation(const char* icao) {
    const int i = FindIcao(icao);
    return i >= 0 ? AirportTable.Alt[i] : 0;
}

// The plan's own count may be larger than the waypoint arrays. Loops over the profile columns use
// this limited count to stay inside them.
int PlanCount() { return FlightPlan.Count < WaypointMax ? FlightPlan.Count : WaypointMax; }

// Speed for a height band below 10500 ft: the base scaled and capped.
int BandSpeed(double base, int h, int above) {
    // Only heights above 10500 skip the scaling. A height of 0 or below falls through to the
    // lowest band.
    if (h > 10500) return above;
    double f;
    int cap;
    if (h > 6000) {
        f = 0.9;
        cap = 210;
    } else if (h > 4000) {
        f = 0.85;
        cap = 190;
    } else if (h > 2000) {
        f = 0.8;
        cap = 170;
    } else if (h > 1000) {
        f = 0.75;
        cap = 150;
    } else {
        f = 0.7;
        cap = 140;
    }
    // With base 300 at height 5000 the scaled value is 255 and the cap gives 190. With base 180 at
    // height 1500 it is 135, below the cap of 150, and stays.
    const int v = SaturateInt(base * f);
    return v < cap ? v : cap;
}

// Taxi minutes of one end, entering an airport without ground times with
// zero minutes.
int TaxiAt(const char* icao, bool out) {
    char id[8];
    Copy(id, sizeof id, icao);
    // SelectedAirport is read only after CopyAirport has returned 1. Any other result counts as no
    // taxi time.
    if (CopyAirport(id) != 1) return 0;
    int o = 0, i = 0;
    const int found = LookupGroundTimes(SelectedAirport.Icao, SelectedAirport.Rwy, &o, &i);
    if (!found) CacheGroundTimes(SelectedAirport.Icao, 0, 0);
    return out ? o : i;
}

} // namespace

// Leg i runs from waypoint i - 1 to waypoint i, so entry 0 of the leg columns is not written. A
// plan with fewer than two waypoints returns 0.
int LegDistances() {
    int sum = 0;
    const int n = PlanCount();
    for (int i = 1; i < n; ++i) {
        FlightPlan.Prof.LegDistance[i] = GetDistance(FlightPlan.Wp.Lat[i - 1], FlightPlan.Wp.Lon[i - 1],
                                                     FlightPlan.Wp.Lat[i], FlightPlan.Wp.Lon[i], 0.0);
        // GetDistance leaves the course of its last call in Geo, so it has to be fetched before
        // the next leg is measured.
        FlightPlan.Prof.LegCourse[i] = SaturateInt(Geo.LastMagneticCourse);
        sum += FlightPlan.Prof.LegDistance[i];
    }
    return sum;
}

// Despite the name, the three results are distances flown in climb, cruise and descent; CP turns
// them into minutes. toc, tod, start and end all count from the departure. The phase written to
// the plan is 1 climb, 2 climb into cruise, 3 cruise, 4 cruise into descent, 5 descent, or 6 for a
// leg with all three.
void LegTimes(int leg, int toc, int tod, int end, int start, int* climb, int* cruise, int* descent) {
    const int L = FlightPlan.Prof.LegDistance[leg];
    int c = 0, r = 0, d = 0, phase = 0;
    auto atLeast0 = [](int v) { return v < 0 ? 0 : v; };
    // A single leg holds the whole flight. With L 200, start 0, end 200, toc 30 and tod 160 the
    // climb is 30, the descent 40 and the cruise 130. The cruise is held at 0 when climb and
    // descent together are longer than the leg.
    if (FlightPlan.Count < 3) {
        c = L + toc - end;
        d = (start - tod) + L;
        r = atLeast0(L - c - (start - tod) - L);
        phase = 6;
    } else {
        if (end < toc) {
            c = L;
            r = d = 0;
            phase = 1;
        }
        // With start 20, end 70 and toc 40, a leg of 50 has 20 of climb and 30 of cruise.
        if (start < toc && toc < end) {
            c = L + toc - end;
            r = atLeast0(start + L - toc);
            d = 0;
            phase = 2;
        }
        if (toc < start && end < tod) {
            r = L;
            phase = 3;
        }
        if (start < tod && tod < end) {
            c = 0;
            d = (start - tod) + L;
            r = atLeast0(L + tod - end);
            phase = 4;
        }
        // A leg containing both toc and tod has already matched the two mixed cases above, and
        // each of those knows only one of the points. This test must follow them, because it
        // replaces all three parts and the phase.
        if (start < toc && tod < end) {
            c = L + toc - end;
            d = (start - tod) + L;
            r = atLeast0(L - c - (start - tod) - L);
            phase = 6;
        }
        if (tod < start) {
            d = L;
            phase = 5;
        }
        // The comparisons above are strict, so a leg can match none of them. One that starts
        // exactly at toc and ends before tod gets here and counts as cruise.
        if (phase == 0) {
            r = L;
            phase = 3;
        }
    }
    FlightPlan.Prof.Phase[leg] = phase;
    *climb = c;
    *cruise = r;
    *descent = d;
}

// Returns 1 when it changed the altitude, else 0. The departure and indexes outside the plan are
// left alone, which also keeps alt[i - 1] valid below.
int CapWaypointAltitude(int i) {
    if (i < 1 || i >= PlanCount()) return 0;
    int cap = FlightPlan.Active.CruisingAltitude;
    // A planned cruising altitude under 1000 is not taken as a limit; the aircraft's own cruise
    // altitude replaces it.
    if (cap < 1000) cap = Aircraft.CruiseAltitude;
    int* alt = FlightPlan.Prof.ExpectedAltitude;
    if (alt[i] > cap) {
        alt[i] = cap;
        return 1;
    }
    // Zero or less normally means no usable altitude, so the previous waypoint's value is taken
    // over. Beside a departure or destination below sea level such a value can be real and is
    // kept.
    if (alt[i] <= 0) {
        if (i == 1 && alt[0] < 0) return 0;
        if (i == PlanCount() - 2 && Elevation(FlightPlan.Active.DestinationId) < 0) return 0;
        alt[i] = alt[i - 1];
        return 1;
    }
    return 0;
}

int CP(int& fuelMode) {
    LogMessage("CP() Starting");
    // SA(0) has to come before the first use of the aircraft's figures, which start with the
    // engine type and climb rate below.
    if (!Aircraft.Identified) {
        LogMessage("SA() from CP()");
        SA(0);
    }
    // Has to run before the walks, which read the leg distances and courses it stores. Its total
    // also fixes tod.
    const int routeDistance = LegDistances();
    LogMessage("CP() Continuing");
    const int n = PlanCount();
    ProfileColumns& p = FlightPlan.Prof;
    const EngineDefaults def = DefaultsFor(Aircraft.EngineType);
    // The plan's own rate comes first, then the aircraft's, then the engine default. The choice is
    // written back to the plan, where CLFT also reads it.
    if (FlightPlan.ClimbRate == 0) {
        FlightPlan.ClimbRate = Aircraft.ClimbRate;
        LogMessage("CP(DBZ) PFPM1");
        if (FlightPlan.ClimbRate == 0) {
            FlightPlan.ClimbRate = def.climbRate;
            LogMessage("CP(DBZ) PFPM2");
        }
    }
    // The three plan speeds are divisors in every walk below, so values under 1 are replaced
    // before any use.
    if (FlightPlan.ClimbSpeed < 1) {
        LogF("CP(DBZ)PSCL(%d)", FlightPlan.ClimbSpeed);
        FlightPlan.ClimbSpeed = def.climbSpeed;
    }
    if (FlightPlan.CruiseSpeed < 1) {
        LogF("CP(DBZ)PSCR(%d)", FlightPlan.CruiseSpeed);
        FlightPlan.CruiseSpeed = def.cruiseSpeed;
    }
    if (FlightPlan.DescentSpeed < 1) {
        LogF("CP(DBZ)PSD(%d)", FlightPlan.DescentSpeed);
        FlightPlan.DescentSpeed = def.descentSpeed;
    }
    const int rate = FlightPlan.ClimbRate;
    const int cruiseAlt = FlightPlan.Active.CruisingAltitude;
    const int depElev = Elevation(FlightPlan.Active.DepartureId);
    const int dstElev = Elevation(FlightPlan.Active.DestinationId);

    // Minutes of climb, multiplied below by the distance per minute. From 1000 to 31000 at a rate
    // of 2000 it takes 15 minutes; at speed 300, or 5 a minute, toc lies 75 from the departure.
    double hl1 = static_cast<double>(cruiseAlt - depElev) / rate;
    if (hl1 <= 0) {
        hl1 = cruiseAlt < 29999 ? 29999 : cruiseAlt;
        LogF("CP(DBZ) hl1 = %f", hl1);
    }
    double pm1 = FlightPlan.ClimbSpeed / 60.0;
    if (pm1 <= 0) {
        pm1 = Aircraft.ClimbSpeed < 999 ? 999 : Aircraft.ClimbSpeed;
        LogF("CP(DBZ) pm1 = %f", pm1);
    }
    const int toc = SaturateInt(hl1 * pm1);
    // The descent is reckoned with the climb rate as well. From 31000 to 1000 at 2000 it takes 15
    // minutes; at descent speed 240, or 4 a minute, that covers 60, so on a route of 400 tod is
    // 340.
    double hl2 = static_cast<double>(cruiseAlt - dstElev) / rate;
    if (hl2 <= 0) {
        hl2 = cruiseAlt < 29999 ? 29999 : cruiseAlt;
        LogF("CP(DBZ) hl2 = %f", hl2);
    }
    double pm2 = FlightPlan.DescentSpeed / 60.0;
    if (pm2 <= 0) {
        pm2 = Aircraft.DescentSpeed < 999 ? 999 : Aircraft.DescentSpeed;
        LogF("CP(DBZ) pm2 = %f", pm2);
    }
    // Sums of a saturated part stay in range too: the plan's values are the
    // file's.
    const int tod = SaturateInt(static_cast<double>(routeDistance) - SaturateInt(hl2 * pm2));
    const bool discovery = Options.EnableDiscoveryLogging != 0;
    if (discovery) LogF("CP(t%d:t%d)", toc, tod);

    // Expected altitudes.
    if (n > 0) p.ExpectedAltitude[0] = depElev;
    // These sums run on over the legs and are not reset, so they tell whether climb, cruise or
    // descent has been reached by the current waypoint.
    double climbSum = 0, cruiseSum = 0, descentSum = 0;
    int start = 0;
    for (int i = 1; i < n; ++i) {
        const int end = start + p.LegDistance[i];
        int c, r, d;
        LegTimes(i, toc, tod, end, start, &c, &r, &d);
        climbSum += c / (FlightPlan.ClimbSpeed / 60.0);
        cruiseSum += r / (FlightPlan.CruiseSpeed / 60.0);
        descentSum += d / (FlightPlan.DescentSpeed / 60.0);
        p.ExpectedAltitude[i] = 0;
        if (climbSum > 0) {
            const double from = p.ExpectedAltitude[i - 1];
            p.ExpectedAltitude[i] = SaturateInt(from + SaturateInt(rate * climbSum));
            CapWaypointAltitude(i);
        }
        // The three tests follow the order of flight, so a later stage overwrites the altitude of
        // an earlier one. Each result is capped at once, because the next waypoint may build on
        // it.
        if (cruiseSum > 0 && descentSum == 0) {
            p.ExpectedAltitude[i] = cruiseAlt;
            CapWaypointAltitude(i);
        }
        if (descentSum > 0) {
            const double from = cruiseSum > 0 ? cruiseAlt : p.ExpectedAltitude[i - 1];
            p.ExpectedAltitude[i] = SaturateInt(from - SaturateInt(rate * descentSum));
            CapWaypointAltitude(i);
        }
        if (p.ExpectedAltitude[i] == 0) {
            p.ExpectedAltitude[i] = p.ExpectedAltitude[i - 1];
            CapWaypointAltitude(i);
        }
        start = end;
    }
    if (n > 1) {
        // With only two waypoints the arrival entry holds an en-route altitude for now, because
        // the wind level and the speed limit of the next walk are chosen from it. The destination
        // elevation replaces it after that walk.
        if (n == 2) {
            p.ExpectedAltitude[1] = cruiseSum > 0 ? cruiseAlt : SaturateInt(rate * climbSum);
        } else {
            p.ExpectedAltitude[n - 1] = dstElev;
        }
    }

    // Winds, speeds and times.
    {
        int dir = 0, spd = 0, temp = 0, salt = 0;
        char name[16] = "";
        // Seeds the wind that later waypoints inherit. If RouteStation returns 0, entry 0 keeps
        // the values it already had.
        if (RouteStation(0, &dir, &spd, &temp, &salt, name)) {
            p.WindDirection[0] = dir;
            p.WindSpeed[0] = spd;
            p.Temperature[0] = temp;
        }
    }
    double block = 0;
    start = 0;
    double sumClimbMin = 0, sumCruiseMin = 0, sumDescentMin = 0;
    for (int i = 1; i < n; ++i) {
        const int end = start + p.LegDistance[i];
        int c, r, d;
        LegTimes(i, toc, tod, end, start, &c, &r, &d);
        sumClimbMin += c / (FlightPlan.ClimbSpeed / 60.0);
        sumCruiseMin += r / (FlightPlan.CruiseSpeed / 60.0);
        sumDescentMin += d / (FlightPlan.DescentSpeed / 60.0);
        const int phase = p.Phase[i];
        if (discovery)
            LogF("CP()PWCA(t1:%d, t2:%d, ph:%d, c1:%d, c2:%d, d1:%d, d2:%d, d3:%d)", toc, tod, phase, start,
                 end, c, r, d);
        // Starts from the previous waypoint's weather, so a waypoint without a station of its own
        // carries the last known wind and temperature on.
        int dir = p.WindDirection[i - 1], spd = p.WindSpeed[i - 1], temp = p.Temperature[i - 1];
        const int station = FindRouteStation(FlightPlan.Wp.Ident[i], FlightPlan.Wp.Lat[i], FlightPlan.Wp.Lon[i]);
        if (station >= 0) {
            int sdir = 0, sspd = 0, stemp = 0, salt = 0;
            char name[16] = "";
            RouteStation(station, &sdir, &sspd, &stemp, &salt, name);
            int windAlt = Aircraft.CruiseAltitude;
            if (phase == 0 || phase == 1 || phase == 2 || phase == 4 || phase == 5) windAlt = salt;
            const int levels = RouteWindLevelCount();
            if (levels > 1 && n > 1) {
                // Takes the last level that is not above the expected altitude. With levels at
                // 3000, 6000 and 9000 and an altitude of 7000 the walk stops at 6000. Below the
                // first level the first one is used, above the last one the last. The levels must
                // be in rising order.
                for (int lv = 0; lv < levels; ++lv) {
                    int la = 0, ld = 0, ls = 0, lt = 0;
                    RouteWindLevel(station, lv, &la, &ld, &ls, &lt);
                    dir = ld;
                    spd = ls;
                    temp = lt;
                    windAlt = la;
                    int nextAlt = 0, x = 0;
                    // Leaves before the look ahead, so that no level beyond the last is asked for.
                    if (lv + 1 >= levels) break;
                    RouteWindLevel(station, lv + 1, &nextAlt, &x, &x, &x);
                    if (nextAlt > p.ExpectedAltitude[i]) break;
                }
            } else {
                dir = sdir;
                spd = sspd;
                temp = stemp;
                windAlt = p.ExpectedAltitude[i];
            }
            // Both altitudes are the same, so no altitude correction is added. The wind of the
            // previous waypoint is blended in for the component only; the columns below store the
            // unblended values.
            GetWindComponent(p.LegCourse[i], dir, spd, windAlt, windAlt, Aircraft.CruiseSpeed, p.WindDirection[i - 1],
                             p.WindSpeed[i - 1], 0, 0);
            Copy(p.Station[i], 8, name);
        } else {
            p.Station[i][0] = '\0';
        }
        p.WindDirection[i] = dir;
        p.WindSpeed[i] = spd;
        p.Temperature[i] = temp;
        p.WindComponent[i] = ProfileVals.WindComponent;
        if (discovery) LogF("CP()PWCA(#%d:%d=%d:%d)", i, p.LegCourse[i], dir, spd);
        const int wc = ProfileVals.WindComponent;
        // The component is negative for a headwind, so adding it gives a ground speed for each
        // stage. A strong headwind could bring that to zero or less, and 199 then keeps the
        // divisions below valid.
        int f1 = Aircraft.ClimbSpeed + wc, f2 = Aircraft.CruiseSpeed + wc, f3 = Aircraft.DescentSpeed + wc;
        if (f1 <= 0) {
            LogF("CP(DBZ) i = %d, f1 = %d", i, f1);
            f1 = 199;
        }
        if (f2 <= 0) {
            LogF("CP(DBZ) i = %d, f2 = %d", i, f2);
            f2 = 199;
        }
        if (f3 <= 0) {
            LogF("CP(DBZ) i = %d, f3 = %d", i, f3);
            f3 = 199;
        }
        // Integer steps: first hundredths of an hour, then minutes, cut off separately for each
        // stage. A climb of 75 at 300 gives 25 hundredths and 15 minutes. A cruise of 10 at 450
        // gives 2 hundredths and 1 minute.
        double legTime = (c * 100 / f1) * 60 / 100 + (r * 100 / f2) * 60 / 100 + (d * 100 / f3) * 60 / 100;
        // Planned speed.
        int speed = 0;
        const int cl = Aircraft.ClimbSpeed, cr = Aircraft.CruiseSpeed, de = Aircraft.DescentSpeed;
        const int dstExpected = p.ExpectedAltitude[n - 1];
        // Climbing legs measure height above the departure, descending legs above the expected
        // altitude of the last waypoint. Legs of two stages start from the mean of both speeds.
        switch (phase) {
        case 1: speed = BandSpeed(cl, p.ExpectedAltitude[i] - depElev, cl); break;
        case 2: speed = BandSpeed((cl + cr) / 2.0, p.ExpectedAltitude[i] - depElev, cl); break;
        case 3: speed = cr; break;
        case 4: speed = BandSpeed((cr + de) / 2.0, p.ExpectedAltitude[i] - dstExpected, de); break;
        case 5: speed = BandSpeed(de, p.ExpectedAltitude[i] - dstExpected, de); break;
        case 6: {
            double sum = c + r + d;
            // With all three parts at 0 the divisor would be 0. The 40 only makes the division
            // possible; the speed still comes out as 0.
            if (sum == 0) {
                LogF("CP(DBZ) i = %d, b1 = %f", i, sum);
                sum = 40;
            }
            // Mean weighted by distance. Speeds 250, 450 and 270 over 30, 100 and 20 give 57900 /
            // 150 = 386.
            speed = SaturateInt((static_cast<double>(cl) * c + static_cast<double>(cr) * r +
                                 static_cast<double>(de) * d) /
                                sum);
            break;
        }
        default: speed = cr; break;
        }
        // This limit looks at the altitude itself, not at the height above an airport as BandSpeed
        // does, so it also holds for cruise and for single-leg plans.
        if (speed > 250 && p.ExpectedAltitude[i] < 10000) speed = 250;
        p.PlannedSpeed[i] = speed;
        // Taxi out belongs to the first leg and taxi in to the last; a plan of two waypoints gets
        // both on its one leg. The flight's own destination goes before the plan's.
        if (i == 1) legTime += TaxiAt(FlightPlan.Active.DepartureId, true);
        if (i == n - 1) legTime += TaxiAt(CurrentFlight.Destination[0] ? CurrentFlight.Destination
                                                                       : FlightPlan.Active.DestinationId,
                                          false);
        // Cutting off can leave a short leg with no time: 2 at 300 gives 0 hundredths of an hour.
        // Any leg with a distance therefore counts at least one minute.
        if (p.LegDistance[i] > 0 && legTime < 1) legTime = 1;
        p.LegTime[i] = legTime;
        block += legTime;
        if (discovery) LogF("CP()PWCA(#%d:%d=%d)", i, p.LegCourse[i], p.WindComponent[i]);
        start = end;
    }
    if (n == 2) p.ExpectedAltitude[1] = dstElev;
    // These minutes rest on the plan's speeds without wind and without taxi, so they need not add
    // up to the block time.
    ProfileVals.ClimbMinutes = SaturateInt(sumClimbMin);
    ProfileVals.CruiseMinutes = SaturateInt(sumCruiseMin);
    ProfileVals.DescentMinutes = SaturateInt(sumDescentMin);

    if (fuelMode == 999999) {
        int taxi = CurrentFlight.TaxiMinutes;
        // What the block time holds beyond the three stages is taken as taxi. Since only the block
        // time includes wind, a tailwind can make this small or negative, which the minimum of 10
        // covers.
        if (taxi <= 0) taxi = SaturateInt(block - sumClimbMin - sumCruiseMin - sumDescentMin);
        if (taxi < 10) taxi = 10;
        CurrentFlight.Fuel = EF(999999, SaturateInt(sumClimbMin), SaturateInt(sumCruiseMin),
                                SaturateInt(sumDescentMin), taxi, CurrentFlight.Payload);
    }

    // Fuel per leg.
    int left = CurrentFlight.Fuel - CurrentFlight.TaxiFuel / 2;
    start = 0;
    for (int i = 1; i < n; ++i) {
        const int end = start + p.LegDistance[i];
        int c, r, d;
        const int phase = p.Phase[i];
        LegTimes(i, toc, tod, end, start, &c, &r, &d);
        // LegTimes writes the phase again, so the value from the walk above is put back.
        p.Phase[i] = phase;
        // Minutes of each stage times the burn per minute. A climb of 75 at 300 takes 15 minutes,
        // which at a burn of 40 makes 600.
        const int legFuel = SaturateInt(c / (FlightPlan.ClimbSpeed / 60.0) * Aircraft.ClimbBurn) +
                            SaturateInt(r / (FlightPlan.CruiseSpeed / 60.0) * Aircraft.CruiseBurn) +
                            SaturateInt(d / (FlightPlan.DescentSpeed / 60.0) * Aircraft.DescentBurn);
        p.LegFuel[i] = legFuel;
        if (discovery) LogF("PWCF(i:%d d:%d d:%d c:%d c:%d d:%d fl:%d)", i, start, end, c, r, d, legFuel);
        left -= legFuel;
        start = end;
    }
    // The first half of the taxi fuel came off before the first leg. This second half is shown in
    // the last leg but not taken from left, so fuelMode reports the fuel before taxi in.
    if (n > 1) p.LegFuel[n - 1] += CurrentFlight.TaxiFuel / 2;
    fuelMode = left;
    LogMessage("CP() Exiting");
    return SaturateInt(block);
}

// --- Legs --------------------------------------------------------------------

void CopyStateToLeg(int slot) {
    if (slot < 0 || slot >= LegSlotMax) return;
    // Has to come before the copying, so that whatever NewDes changes in the current flight
    // reaches the slot.
    if (CurrentFlight.BlockFuel == 0)
        NewDes(999, CurrentFlight.Payload, 1, Aircraft.CruiseAltitude, CurrentFlight.Departure,
               CurrentFlight.Destination);
    LegTableState& t = LegTable;
    const FlightInputs& f = CurrentFlight;
    t.FlightNumber[slot] = f.FlightNumber;
    t.Sequence[slot] = f.Sequence;
    Copy(t.Departure[slot], 5, f.Departure);
    Copy(t.Destination[slot], 5, f.Destination);
    Copy(t.Alternate[slot], 5, f.Alternate);
    for (int k = 0; k < 5; ++k) Copy(t.RouteIcaos[slot][k], 5, f.RouteIcaos[k]);
    t.DepartureTime[slot] = f.DepartureTime;
    t.ArrivalTime[slot] = f.ArrivalTime;
    t.ServiceCode[slot] = f.ServiceCode;
    t.TaxiMinutes[slot] = f.TaxiMinutes;
    t.Payload[slot] = f.Payload;
    t.Capacity[slot] = f.Capacity;
    t.Passengers[slot] = f.Passengers;
    t.Baggage[slot] = f.Baggage;
    t.Special[slot] = f.Special;
    t.LoadTime[slot] = f.LoadMinutes;
    t.BlockTime[slot] = f.BlockTime;
    t.MinEte[slot] = f.MinEte;
    t.MaxEte[slot] = f.MaxEte;
    t.Distance[slot] = f.Distance;
    t.Course[slot] = f.Course;
    // Only the block fuel is stored. CopyLegToState puts it back into both BlockFuel and Fuel.
    t.TotalFuel[slot] = f.BlockFuel;
    t.FuelAboveLimits[slot] = f.FuelAboveLimits;
    t.LoadFactor[slot] = f.LoadFactor;
}

void CopyLegToState(int slot) {
    if (slot < 0 || slot >= LegSlotMax) return;
    LegTableState& t = LegTable;
    FlightInputs& f = CurrentFlight;
    const int dep = FindIcao(t.Departure[slot]);
    const int dstSigned = FindIcaoSigned(t.Destination[slot]);
    // A negative index other than NoAlternate still names a found airport. The sign is needed
    // below to decide on LSA; everything else uses the plain index, or -1 when nothing was found.
    const int dst = dstSigned == NoAlternate ? -1 : (dstSigned < 0 ? -dstSigned : dstSigned);
    bool alternateSet = t.Alternate[slot][0] != '\0' && t.Alternate[slot][0] != ' ';
    int altIndex = -1;
    // An empty alternate means none has been looked for yet. A search without result stores a
    // single space, so the next copy of this leg does not search again.
    if (!t.Alternate[slot][0]) {
        if (dstSigned < 0 && dstSigned != NoAlternate) {
            const int reserve = Aircraft.Helicopter ? Options.ReserveFuelInMinutesHeli : Options.ReserveFuelInMinutes;
            char icao[8];
            Copy(icao, sizeof icao, t.Destination[slot]);
            // Distance covered in the reserve time at 85 percent of cruise speed, in integer
            // steps. A reserve of 45 minutes at speed 450 gives 63, then 283.
            LSA(icao, 0, reserve * 85 / 60 * Aircraft.CruiseSpeed / 100, 0);
        }
        const int a = FindAlternates(dep, dst);
        if (a < 0 || a > 31999 || a == dep) {
            std::strcpy(t.Alternate[slot], " ");
        } else {
            Copy(t.Alternate[slot], 5, AirportTable.Icao[a]);
            altIndex = a;
            alternateSet = true;
            const int distance = dst >= 0 ? GetDistance(AirportTable.Lat[dst], AirportTable.Lon[dst],
                                                        AirportTable.Lat[a], AirportTable.Lon[a], 0.0)
                                          : 0;
            const int speed = Aircraft.CruiseSpeed > 0 ? Aircraft.CruiseSpeed : 1;
            // 90 at speed 450 gives 20 hundredths of an hour, then 12 minutes.
            f.AltMinutes = distance * 100 / speed * 60 / 100;
            f.AltFuel = Aircraft.CruiseBurn * f.AltMinutes;
        }
    }
    // Kept because the copy below overwrites ArrivalTime, and the departure time still depends on
    // the old value.
    const int arrivalBefore = f.ArrivalTime;
    f.FlightNumber = t.FlightNumber[slot];
    f.Sequence = t.Sequence[slot];
    Copy(f.Departure, 8, t.Departure[slot]);
    Copy(f.Destination, 8, t.Destination[slot]);
    Copy(f.Alternate, 8, t.Alternate[slot]);
    for (int k = 0; k < 5; ++k) Copy(f.RouteIcaos[k], 8, t.RouteIcaos[slot][k]);
    f.DepartureTime = t.DepartureTime[slot];
    f.ArrivalTime = t.ArrivalTime[slot];
    f.ServiceCode = t.ServiceCode[slot];
    f.TaxiMinutes = t.TaxiMinutes[slot];
    f.Payload = t.Payload[slot];
    f.Capacity = t.Capacity[slot];
    f.Passengers = t.Passengers[slot];
    f.Baggage = t.Baggage[slot];
    f.Special = t.Special[slot];
    f.LoadMinutes = t.LoadTime[slot];
    f.BlockTime = t.BlockTime[slot];
    f.MinEte = t.MinEte[slot];
    f.MaxEte = t.MaxEte[slot];
    f.Distance = t.Distance[slot];
    f.Course = t.Course[slot];
    f.BlockFuel = f.Fuel = t.TotalFuel[slot];
    f.FuelAboveLimits = t.FuelAboveLimits[slot];
    f.LoadFactor = t.LoadFactor[slot];
    // A stored departure of 0 becomes -1 if the arrival time was -1 before the copy; otherwise 0
    // stays as a time.
    if (t.DepartureTime[slot] == 0 && arrivalBefore == -1) f.DepartureTime = -1;
    f.DepartureIndex = dep;
    f.DestinationIndex = dst;
    if (alternateSet) {
        if (altIndex < 0) altIndex = FindIcao(f.Alternate);
        f.AlternateIndex = altIndex;
    } else {
        f.AlternateIndex = -1;
    }
}

void CFL(int row) {
    LogF("CFL(%d) begins", row);
    if (row < 0 || row >= LegSlotMax) return;
    const int taxiBefore = LegTable.TaxiMinutes[row];
    CopyLegToState(row);
    const int dep = CurrentFlight.DepartureIndex;
    const int dst = CurrentFlight.DestinationIndex;
    // The leg is already in CurrentFlight at this point. With an unknown airport it keeps the
    // distance, course and times from the table.
    if (dep < 0 || dst < 0) return;
    CurrentFlight.Distance = GetDistance(AirportTable.Lat[dep], AirportTable.Lon[dep], AirportTable.Lat[dst],
                                         AirportTable.Lon[dst], GetMagVar());
    CurrentFlight.Course = SaturateInt(Geo.LastMagneticCourse);
    // Only a leg without a block time is calculated; a stored one is kept.
    if (CurrentFlight.BlockTime <= 0) {
        (void)taxiBefore;
        CurrentFlight.TaxiMinutes = TaxiAt(CurrentFlight.Departure, true) + TaxiAt(CurrentFlight.Destination, false);
        if (CurrentFlight.CruiseAltitude <= 0) CurrentFlight.CruiseAltitude = Aircraft.CruiseAltitude;
        CalcBlockTime(CurrentFlight.Course, CurrentFlight.Distance, CurrentFlight.TaxiMinutes,
                      CurrentFlight.CruiseAltitude, 0);
    }
}

int CopyUserDest() {
    // Typed values count only while the destination is being edited, and an empty field leaves the
    // current one alone. Only the identifiers change here, not the airport indexes.
    if (!PlanIn.DestinationEditActive) return 0;
    int changed = 0;
    if (PlanIn.TypedDestination[0] && std::strcmp(PlanIn.TypedDestination, CurrentFlight.Destination) != 0) {
        Copy(CurrentFlight.Destination, 8, PlanIn.TypedDestination);
        changed = 1;
    }
    if (Monitor.TypedAlternate[0] && std::strcmp(Monitor.TypedAlternate, CurrentFlight.Alternate) != 0) {
        Copy(CurrentFlight.Alternate, 8, Monitor.TypedAlternate);
        changed = 1;
    }
    return changed;
}

// --- Altitudes -----------------------------------------------------------------

void CalcExpectedAltitudes(int* lowest, int* highest) {
    int cap = Options.ZirFeaturesOn ? 46000 : 60000;
    if (!Aircraft.Pressurised) cap = 24000;
    const int dstElev = Elevation(CurrentFlight.Destination);
    int lo, hi;
    if (FlightPlan.Active.CruisingAltitude > 20000) {
        // With a planned altitude of 36000, an aircraft cruise altitude of 36000 and a destination
        // at 1000, the range is 10000 to 48000 before the cap.
        lo = dstElev + 5000 > 10000 ? dstElev + 5000 : 10000;
        hi = SaturateInt(Aircraft.CruiseAltitude * 4.0 / 3.0);
        if (hi <= lo) hi = lo + 6000;
    } else {
        lo = dstElev + 3000;
        hi = SaturateInt(Aircraft.CruiseAltitude * 3.0 / 2.0);
        if (hi <= lo) hi = lo + 4000;
    }
    if (hi > cap) hi = cap;
    // Comes after the cap on purpose of order: the planned altitude stays inside the range even
    // when it is higher than the cap.
    if (FlightPlan.Active.CruisingAltitude > hi) hi = FlightPlan.Active.CruisingAltitude;
    if (CurrentFlight.Passengers > 0) {
        // With passengers the lower end also depends on the size of the service code, whatever its
        // sign. A floor of 5000 and a code of -2 give 8000.
        const int floor = Aircraft.AltitudeFloor + std::abs(CurrentFlight.ServiceCode) * 1000 + 1000;
        if (lo < floor) lo = floor;
    }
    *lowest = lo;
    *highest = hi;
}

void CheckLightsAltitude() {
    const int policy = Airline.PolicyLightsAltitude > 0 ? Airline.PolicyLightsAltitude : 10000;
    int limit = policy;
    const char* icaos[3] = {CurrentFlight.Departure, CurrentFlight.Destination, CurrentFlight.Alternate};
    for (const char* icao : icaos) {
        if (!icao[0] || icao[0] == ' ') continue;
        const int i = FindIcao(icao);
        if (i < 0) continue;
        const int elev = AirportTable.Alt[i];
        // The elevation is rounded up to a full thousand before the policy is added. With a policy
        // of 10000 an airport at 7300 gives 18000, and one at exactly 7000 gives 17000.
        if (elev + 4000 > limit) limit = ((elev - 1) / 1000 + 1) * 1000 + policy;
    }
    if (limit > 21000) limit = 21000;
    ProfileVals.LightsAltitude = limit;
}

void CLFT(int airportIndex, int timeBase) {
    int limit;
    if (Options.TocPolicy == 0) {
        const int p = 2 * Airline.PolicyPos;
        limit = timeBase + (p < 30 ? p : 30);
    } else {
        int alt = FlightPlan.Active.CruisingAltitude;
        if (alt <= 0) alt = Aircraft.CruiseAltitude;
        const int elev = airportIndex >= 0 && airportIndex < AirportMax ? AirportTable.Alt[airportIndex] : 0;
        const int rate = FlightPlan.ClimbRate > 0 ? FlightPlan.ClimbRate : (Aircraft.ClimbRate > 0 ? Aircraft.ClimbRate : 1);
        // From 1000 to 37000 at a rate of 2000 takes 18 minutes; half as much again makes 27,
        // added to timeBase. The rate above falls back to 1, so the division is valid.
        const long long minutes = std::llabs(static_cast<long long>(alt) - elev) / rate;
        limit = SaturateInt(static_cast<double>(timeBase) + SaturateInt(1.5 * static_cast<double>(minutes)));
        if (limit < 10) limit = timeBase + 10;
    }
    if (CurrentFlight.BlockTime > 0 && limit > CurrentFlight.BlockTime / 2) limit = timeBase + CurrentFlight.BlockTime / 2;
    ProfileVals.TocTimeLimit = limit;
    LogF("CLFT(%d) = %d.", timeBase, limit);
}

double GetPredictedAltitude(double distance) {
    const int current = Monitor.IndicatedAltitude;
    // The highest altitude seen follows the aircraft only once it is passed by more than 100. It
    // then serves as the upper bound of the prediction.
    if (current > ProfileVals.MaxExpectedAltitude + 100) ProfileVals.MaxExpectedAltitude = current;
    const double gs = LinkInputs.GroundSpeed > 0 ? LinkInputs.GroundSpeed : 1;
    // Distance over ground speed is hours, hence the 60. At 5000, climbing 1500 a minute, 10 ahead
    // at ground speed 300 is 2 minutes and gives 8000.
    double predicted = current + Monitor.VerticalSpeed * distance / gs * 60.0;
    if (predicted > ProfileVals.MaxExpectedAltitude) predicted = ProfileVals.MaxExpectedAltitude;
    if (ProfileVals.DestinationKnown && predicted < ProfileVals.DestinationElevation)
        predicted = ProfileVals.DestinationElevation;
    return predicted;
}

// --- Winds ---------------------------------------------------------------------

int WindIncrease(int fromAltitude, int value, int toAltitude) {
    // Searches the base speed that, raised by 2 percent per thousand, reaches value. From 10000
    // with value 360 that is 300, so going to 15000 adds 30. The search starts at 100 and ends at
    // 100000, which bounds the loop.
    int b = 100;
    const int thousands = fromAltitude / 1000;
    while (SaturateInt(thousands * 0.02 * b + 0.5 + b) < value && b < 100000) ++b;
    return SaturateInt(((toAltitude - fromAltitude) / 1000) * 0.02 * b);
}

void GetWindComponent(int course, int direction, int speed, int altitudeA, int altitudeB, int trueAirspeed,
                      int previousDirection, int previousSpeed, int, int) {
    // Zero is treated as a missing value and filled from the previous wind when there is one.
    if (direction == 0 && previousDirection > 0) direction = previousDirection;
    if (speed == 0 && previousSpeed > 0) speed = previousSpeed;
    if (previousDirection > 0 && previousSpeed > 0) {
        const int lo = direction < previousDirection ? direction : previousDirection;
        direction = lo + std::abs(direction - previousDirection) / 2;
        speed = SaturateInt((speed + previousSpeed) / 2.0 + 0.5);
    }
    // The direction is where the wind comes from, so the sign is turned: on course 90 a wind of 30
    // from 90 gives -30, from 270 it gives +30. The constant converts degrees to radians.
    int component = SaturateInt(-speed * std::cos((direction - course) / 57.29577951308232));
    if (altitudeA > 0 && altitudeB > 0 && altitudeA != altitudeB && trueAirspeed > 0 && altitudeA > 9999)
        component += WindIncrease(altitudeB, trueAirspeed, altitudeA);
    ProfileVals.WindComponent = component;
}
