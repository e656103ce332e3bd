/*
 * Estimates the fuel and times of a flight from the aircraft's speeds and burns and the dispatch
 * options, and logs a burn report afterwards. EF sums the dispatch fuel from phase minutes, while
 * CalcBlockTime and CalcAltTime turn a distance into block minutes and pass those to the ETE
 * bounds. The results are shared through CurrentFlight, so a later call overwrites the block time
 * and ETEs of an earlier one. EF also clears FuelAboveLimits, which CalcBlockTime reads to add
 * fuel stops, so the order of those two matters. The arithmetic is mostly in integers, and
 * multiplying by 100 before a division keeps two decimals of an hour.
 */
#include "engine/world/fuel.h"

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/planning.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/route.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "platform/win/saturate.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The configuration keeps speeds and the climb rate positive; a zero still
// must not divide, so it counts as 1.
int Positive(int v) { return v > 0 ? v : 1; }

// Formats one piece and adds it to text. A format with a single conversion ignores b, and a piece
// longer than 63 characters is cut by snprintf.
void Append(char* text, int size, const char* fmt, int a, int b = 0) {
    char piece[64];
    std::snprintf(piece, sizeof piece, fmt, a, b);
    BoundedCatEx(text, size, piece, 1);
}

} // namespace

// Returns what GetFuelLimit makes of the summed fuel, and leaves each part in CurrentFlight. The
// mode goes only into the log line and changes no figure.
int EF(int mode, int climbMinutes, int cruiseMinutes, int descentMinutes, int taxiMinutes, int payload) {
    // The speeds and burns below come from Aircraft, so SA runs first when the aircraft is not
    // identified yet.
    if (!Aircraft.Identified) {
        LogMessage("SA() from EF()");
        SA(0);
    }
    FlightInputs& f = CurrentFlight;
    int speed = Aircraft.CruiseSpeed;
    int burn = Aircraft.CruiseBurn;
    // A low flight is planned at 240 at most, and an aircraft built to cruise above 15000 burns 5
    // percent more down there: a burn of 100 becomes 105. An altitude of 0 also takes this branch.
    if (FlightPlan.Active.CruisingAltitude <= 10000) {
        if (speed > 240) speed = 240;
        if (Aircraft.CruiseAltitude > 15000) burn = burn * 1050 / 1000;
    }
    const int reserve = Aircraft.Helicopter ? Options.ReserveFuelInMinutesHeli : Options.ReserveFuelInMinutes;
    const int holding = Aircraft.Helicopter ? Options.HoldingFuelInMinutesHeli : Options.HoldingFuelInMinutes;
    // Each phase counts at least one minute, so the division for TripFuelPerMinute has a divisor
    // of 3 or more.
    if (climbMinutes < 1) climbMinutes = 1;
    if (cruiseMinutes < 1) cruiseMinutes = 1;
    if (descentMinutes < 1) descentMinutes = 1;
    if (taxiMinutes < 1) taxiMinutes = 1;

    char line[512] = "EF-";
    int distance = 0;
    // Marks that no alternate was looked up. FindIcaoSigned can answer with a negative index, so
    // -1 would not do as the mark.
    int altIndex = -99999;
    if (std::strlen(f.Alternate) >= 2 && f.Alternate[0] != ' ') {
        altIndex = FindIcaoSigned(f.Alternate);
        Append(line, sizeof line, "A1:%d ", altIndex);
    } else {
        // Without an alternate the reserve time is turned into a distance, scaled by a percentage.
        // A reserve of 45, a factor of 85 and a speed of 450 give 3825 / 60 = 63, then 63 * 450 /
        // 100 = 283.
        distance = reserve * Options.RangeFactorSansAlternate / 60 * speed / 100;
        Append(line, sizeof line, "A2:%d ", distance);
    }
    if (altIndex != -99999) {
        // The sign is dropped before the index is used, and both indexes are checked before the
        // airport table is read.
        const int a = altIndex < 0 ? -altIndex : altIndex;
        const int d = FindIcao(f.Destination);
        if (d >= 0 && a < AirportMax)
            distance = GetDistance(AirportTable.Lat[d], AirportTable.Lon[d], AirportTable.Lat[a], AirportTable.Lon[a],
                                   GetMagVar());
        Append(line, sizeof line, "A3:%d ", distance);
    }
    // Reached when an airport was not found, when both airports coincide, or when the formula
    // above came to 0. A fixed 85 percent then takes the place of the option.
    if (distance == 0) {
        distance = reserve * 85 / 60 * speed / 100;
        Append(line, sizeof line, "A4:%d ", distance);
    }
    // At 450, a distance of 283 gives 28300 / 450 = 62 hundredths of an hour, and 62 * 60 / 100 =
    // 37 minutes.
    f.AltMinutes = distance * 100 / Positive(speed) * 60 / 100;
    f.FuelAboveLimits = 0;

    f.TripFuel = climbMinutes * Aircraft.ClimbBurn + cruiseMinutes * burn + descentMinutes * Aircraft.DescentBurn;
    f.TripFuelPerMinute = f.TripFuel / (climbMinutes + cruiseMinutes + descentMinutes);
    const int r1 = climbMinutes * Aircraft.ClimbBurn;
    const int r2 = r1 + cruiseMinutes * burn;
    const int r3 = f.TripFuel;

    int multiplier = Aircraft.TaxiPpmMultiplier;
    // The multiplier is in thousandths; a value outside 251 to 3999 counts as 1000, which leaves
    // the taxi burn unchanged.
    if (multiplier <= 250 || multiplier >= 4000) multiplier = 1000;
    // Taxiing is taken as half the descent burn, at least 1. A descent burn of 40 gives 20, and a
    // multiplier of 1500 raises it to 30.
    int taxiBurn = Aircraft.DescentBurn / 2;
    if (taxiBurn < 1) taxiBurn = 1;
    const int taxiBefore = taxiBurn;
    taxiBurn = SaturateInt(taxiBurn * multiplier / 1000.0);
    f.TaxiFuel = taxiMinutes * taxiBurn;
    // A setting of 1 drops the holding fuel, and 2 drops the reserve as well. The alternate's fuel
    // stays in either way.
    f.ReserveFuel = Options.DispatchRequiresMinFuel == 2 ? 0 : burn * reserve;
    f.AltFuel = burn * f.AltMinutes;
    f.HoldFuel = Options.DispatchRequiresMinFuel >= 1 ? 0 : burn * holding;

    // Running sums, one part added per step, so the log shows where a total grew. The manual
    // adjustment comes last, before the limit is applied.
    const int r4 = r3 + f.TaxiFuel;
    const int r5 = r4 + f.ReserveFuel;
    const int r6 = r5 + f.AltFuel;
    const int r7 = r6 + f.HoldFuel;
    const int r8 = r7 + Aircraft.MinimumFuel;
    const int total = r8 + f.AdjustedFuel;
    const int result = GetFuelLimit(payload, total);

    if (!PlanIn.MutedLog) {
        Append(line, sizeof line, "CSFF:%d CBR:%d ", speed, burn);
        Append(line, sizeof line, "mta:%d ", f.AltMinutes);
        Append(line, sizeof line, "r1:%d ", r1);
        Append(line, sizeof line, "r2:%d ", r2);
        Append(line, sizeof line, "r3:%d ", r3);
        Append(line, sizeof line, "tfp:%d ", f.TripFuelPerMinute);
        Append(line, sizeof line, "ptx:%d ", taxiBefore);
        Append(line, sizeof line, "ptxPLUS:%d (%d) ", taxiBurn, multiplier);
        Append(line, sizeof line, "r4:%d ", r4);
        Append(line, sizeof line, "r5:%d ", r5);
        Append(line, sizeof line, "r6:%d ", r6);
        Append(line, sizeof line, "r7:%d ", r7);
        Append(line, sizeof line, "r8:%d ", r8);
        Append(line, sizeof line, "r9:%d ", total);
        LogMessage(line);
        const bool hasAlt = f.Alternate[0] && f.Alternate[0] != ' ';
        LogF("EF(%d - %s%s%s): Wp_1:%d, Wp_2: %d, at_1:%d, at_2:%d, at_3:%d, gt:%d, pl:%d Tr:%d, Ta:%d, R:%d, Al:%d, "
             "Ad:%d, H:%d, r1:%d, r2:%d, r3:%d",
             mode, f.Destination, hasAlt ? "/" : "", hasAlt ? f.Alternate : "", FlightPlan.Count, RouteStationCount(),
             climbMinutes, cruiseMinutes, descentMinutes, taxiMinutes, payload, f.TripFuel, f.TaxiFuel, f.ReserveFuel,
             f.AltFuel, f.AdjustedFuel, f.HoldFuel, total, total, result);
    }
    return result;
}

// A runway length of 10000 gives 13 minutes, or 3 for a helicopter. A helicopter on less than 3000
// gets 0, which EF raises to 1 and EteBound replaces by its own default.
int DefaultTaxiTime(int runwayLength) {
    if (Aircraft.Helicopter) return runwayLength / 3000;
    return runwayLength / 1000 + 3;
}

// Scales a known take-off roll by weight, temperature and air pressure. At 15 degrees, elevation 0
// and 29.92 only the weight counts: 10 percent above the reference turns a roll of 5000 into about
// 5936. Returns 0 when the reference data or altimeter setting is unusable, which also keeps the
// divisors above zero.
double DensityCorrection(double referenceRoll, double referenceWeight, double weight, double temperature,
                         double elevation, double altimeter) {
    if (referenceRoll < 100 || referenceWeight < 100 || altimeter <= 0) return 0.0;
    return referenceRoll * std::pow(weight / referenceWeight, 1.8) * ((temperature + 273.16) / 288.16) * 29.92 /
           (std::pow(1 - 1.03048e-5 * elevation, 3.508) * altimeter);
}

// Stores the block time and both ETE bounds, but returns the upper bound, not the block time. With
// speeds of 300, 450 and 300, a climb rate of 2000, altitude 30000, distance 600 and 10 taxi
// minutes, climb and descent take 75 miles each and cruise 450: 15 + 60 + 15 + 10 + 1 = 101
// minutes.
int CalcBlockTime(int, int distance, int taxiMinutes, int altitude, int) {
    const int climbSpeed = Positive(Aircraft.ClimbSpeed);
    const int cruiseSpeed = Positive(Aircraft.CruiseSpeed);
    const int descentSpeed = Positive(Aircraft.DescentSpeed);
    const int climbMinutes = altitude / Positive(Aircraft.ClimbRate);
    int climbMiles = (climbSpeed / 60) * climbMinutes;
    // The descent is given as many minutes as the climb; there is no separate descent rate.
    int descentMiles = (descentSpeed / 60) * climbMinutes;
    int cruiseMiles = distance - climbMiles - descentMiles;
    if (cruiseMiles < 0) cruiseMiles = 0;
    // Too short to reach the altitude: climb and descent share the distance and there is no
    // cruise. With 75 miles each on a distance of 100, both become 50.
    if (climbMiles + descentMiles > distance) {
        climbMiles = descentMiles = distance / 2;
        cruiseMiles = 0;
    }
    int block = climbMiles * 100 / climbSpeed * 60 / 100 + cruiseMiles * 100 / cruiseSpeed * 60 / 100 +
                descentMiles * 100 / descentSpeed * 60 / 100 + taxiMinutes + 1;
    if (CurrentFlight.FuelAboveLimits > 0) {
        // Fuel beyond the limits is covered by stops, at least one. One stop on a distance of 2500
        // adds 10 + 2 = 12 minutes.
        const int stops = CurrentFlight.FuelAboveLimits / Positive(Aircraft.FuelCapacity) + 1;
        block += stops * 10;
        block += (distance / 1000) * stops;
    }
    CurrentFlight.BlockTime = block;
    CurrentFlight.MinEte = GetMinEte(block, distance, taxiMinutes);
    CurrentFlight.MaxEte = GetMaxEteBase(block, distance, taxiMinutes);
    return CurrentFlight.MaxEte;
}

// Like CalcBlockTime but with no climb leg, no fuel stops and a tenth added. It writes the same
// CurrentFlight fields, so it replaces the main flight's times if called after them.
void CalcAltTime(int, int distance, int taxiMinutes, int altitude, int) {
    const int cruiseSpeed = Positive(Aircraft.CruiseSpeed);
    const int descentSpeed = Positive(Aircraft.DescentSpeed);
    const int descentMinutes = altitude / Positive(Aircraft.ClimbRate);
    int descentMiles = (descentSpeed / 60) * descentMinutes;
    int cruiseMiles = distance - descentMiles;
    if (cruiseMiles < 0) cruiseMiles = 0;
    if (descentMiles > distance) {
        descentMiles = distance / 2;
        cruiseMiles = 0;
    }
    const int block = SaturateInt(
        (cruiseMiles * 100 / cruiseSpeed * 60 / 100 + descentMiles * 100 / descentSpeed * 60 / 100 + taxiMinutes + 1) *
        1.1);
    CurrentFlight.BlockTime = block;
    CurrentFlight.MinEte = GetMinEte(block, distance, taxiMinutes);
    CurrentFlight.MaxEte = GetMaxEteBase(block, distance, taxiMinutes);
    LogF("Est direct time to alternate: %d minutes.", block);
}

namespace {

// The ETE bound with the wind allowance signed: -1 against, +1 with.
int EteBound(int blockTime, int distance, int taxi, int sign) {
    // A taxi time outside 1 to 55 is replaced by one based on the engines: two engines give 9
    // minutes.
    if (taxi < 1 || taxi > 55) taxi = (Aircraft.Engines + 1) * 3;
    // A typed block time matters only under the Special bit below, since the bound itself is built
    // from the distance.
    if (Pages.PageId == 14 && PlanIn.TypedBlockTime > 0) blockTime = PlanIn.TypedBlockTime;
    const int w = Aircraft.WindAllowance;
    const int climbSpeed = Aircraft.ClimbSpeed, cruiseSpeed = Aircraft.CruiseSpeed, descentSpeed = Aircraft.DescentSpeed;
    const int climbMinutes = Aircraft.CruiseAltitude / Positive(Aircraft.ClimbRate);
    const int climbMiles = (climbSpeed / 60) * climbMinutes;
    const int descentMiles = (descentSpeed / 60) * climbMinutes;
    const int cruiseMiles = distance - climbMiles - descentMiles;
    // The full wind allowance applies to the cruise and half of it to climb and descent. With an
    // allowance of 40, a cruise at 450 is timed at 410 for the upper bound and 490 for the lower.
    int result = climbMiles * 100 / Positive(climbSpeed + sign * (w / 2)) * 60 / 100 +
                 cruiseMiles * 100 / Positive(cruiseSpeed + sign * w) * 60 / 100 +
                 descentMiles * 100 / Positive(descentSpeed + sign * (w / 2)) * 60 / 100 + taxi + 1;
    // This bit halves the gap between the bound and the block time: a block of 100 with an upper
    // bound of 120 gives 110.
    if (CurrentFlight.Special & 1) {
        if (sign < 0)
            result = blockTime + (result - blockTime) / 2;
        else
            result = blockTime - (blockTime - result) / 2;
    }
    return result;
}

} // namespace

int GetMaxEteBase(int blockTime, int distance, int taxiMinutes) { return EteBound(blockTime, distance, taxiMinutes, -1); }

int GetMinEte(int blockTime, int distance, int taxiMinutes) { return EteBound(blockTime, distance, taxiMinutes, 1); }

// Adds 20 minutes for each delay flag set and each counted delay, then 10 percent on the whole. A
// base of 100 with one of each gives 140, then 154.
int GetMaxEte(int blockTime, int distance, int taxiMinutes) {
    int sum = GetMaxEteBase(blockTime, distance, taxiMinutes);
    for (int flag : PlanIn.DelayFlags)
        if (flag) sum += 20;
    sum += 20 * PlanIn.DelayCount;
    return sum * 11 / 10;
}

// Logs the fuel and minutes of each phase. Off, on and in come from Monitor, top of climb and
// descent from PlanIn, and one absent figure stops the report before its heading.
void CFBFF() {
    // Minutes are counted from OUT, so OUT itself is minute 0.
    const MonitorState& b = Monitor;
    const PlanningInputs& r = PlanIn;
    const int mOut = 0, mOff = b.OffMinute, mToc = r.MinutesToc, mTod = r.MinutesTod, mOn = b.OnMinute,
              mIn = b.InMinute;
    const int fLoaded = r.FuelLoaded, fOut = b.OutFuel, fOff = b.OffFuel, fToc = r.FuelToc, fTod = r.FuelTod,
              fOn = b.OnFuel, fIn = b.InFuel;
    if (mOff <= 0 || mToc <= 0 || mTod <= 0 || mOn <= 0 || mIn <= 0) {
        LogF("CFBFF Time Failure - Out:%d, Off:%d, TOC:%d, TOD:%d, On:%d, In:%d.", mOut, mOff, mToc, mTod,
             mOn, mIn);
        return;
    }
    if (!fLoaded || !fOut || !fOff || !fToc || !fTod || !fOn || !fIn) {
        LogF("CFBFF Fuel Failure - Loaded:%d, Out:%d, Off:%d, TOC:%d, TOD:%d, On:%d, In:%d.", fLoaded, fOut,
             fOff, fToc, fTod, fOn, fIn);
        return;
    }
    const char* rule = "'''''''''''''''''''''''''";
    LogMessage("Fuel Burn Data for Flight");
    LogMessage(rule);
    LogF("Fuel @ LOADED = %d", fLoaded);
    LogF("Fuel @ OUT = %d", fOut);
    LogF("Fuel @ OFF = %d", fOff);
    LogF("Minutes @ OFF = %d", mOff);
    LogF("Fuel @ TOC = %d", fToc);
    LogF("Minutes @ TOC = %d", mToc);
    LogF("Fuel @ TOD = %d", fTod);
    LogF("Minutes @ TOD = %d", mTod);
    LogF("Fuel @ ON = %d", fOn);
    LogF("Minutes @ ON = %d", mOn);
    LogF("Fuel @ IN = %d", fIn);
    LogF("Minutes @ IN = %d", mIn);
    // Absolute differences, so a phase that ends with more fuel than it began with still counts as
    // a positive amount.
    const int fTaxiOut = std::abs(fOut - fOff), fClimb = std::abs(fOff - fToc),
              fCruise = std::abs(fToc - fTod), fDescent = std::abs(fTod - fOn), fTaxiIn = std::abs(fOn - fIn);
    const int fTaxi = fTaxiOut + fTaxiIn, fFlight = fClimb + fCruise + fDescent;
    LogF("Fuel Used:  Taxi out=%d, Climb=%d, Cruise=%d, Descent=%d, Taxi in=%d, Total Taxi=%d, Total Flight=%d, Total "
         "Block=%d.",
         fTaxiOut, fClimb, fCruise, fDescent, fTaxiIn, fTaxi, fFlight, fTaxi + fFlight);
    const int tTaxiOut = mOff, tClimb = mToc - mOff, tCruise = mTod - mToc, tDescent = mOn - mTod,
              tTaxiIn = mIn - mOn;
    const int tTaxi = mOff + mIn - mOn, tFlight = tClimb + tCruise + tDescent;
    LogF("Minutes:  Taxi out=%d, Climb=%d, Cruise=%d, Descent=%d, Taxi in=%d, Total Taxi=%d, Total Flight=%d, Total "
         "Block=%d.",
         tTaxiOut, tClimb, tCruise, tDescent, tTaxiIn, tTaxi, tFlight, tTaxi + tFlight);
    // Fuel per hour: 300 in 20 minutes is 900. A phase without minutes shows 0 instead of dividing
    // by zero.
    auto pph = [](int fuel, int minutes) { return minutes > 0 ? fuel / (minutes / 60.0) : 0.0; };
    LogF("CLB PPH = %5.1f", pph(fClimb, tClimb));
    LogF("CRZ PPH = %5.1f", pph(fCruise, tCruise));
    LogF("DES PPH = %5.1f", pph(fDescent, tDescent));
    LogMessage(rule);
}
