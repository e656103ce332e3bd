// The aircraft and cabin state: readers with their source word, the
// samplers of the monitor frame and the block-in evaluation.
#include "legacy/gauge/cabinstate.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/common/geometry.h"
#include "legacy/common/loading.h"
#include "legacy/common/logbook.h"
#include "legacy/common/parking.h"
#include "legacy/common/planning.h"
#include "legacy/common/scoresheet.h"
#include "legacy/common/times.h"
#include "legacy/common/timetext.h"
#include "legacy/gauge/callouts.h"
#include "legacy/gauge/messages.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/panelvars.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/screen/sim.h"
#include "legacy/gauge/shell.h"
#include "legacy/gauge/simlink.h"
#include "legacy/gauge/sounds.h"
#include "legacy/gauge/stages.h"

namespace legacy {

// The readers below leave in Source the word for where their last value came from, so a caller
// that shows it must take it before the next reader runs.
CabinState Cabin;

namespace {

#ifdef LEGACY_QORM9
constexpr bool Fsx = false;
#else
// Decided when the gauge is built. Where it is false, the pressurisation values and sign switches
// of the simulator are not used, and the gauge's own model and flags stand in.
constexpr bool Fsx = true;
#endif

void SetSource(const char* word) { std::snprintf(Cabin.Source, sizeof Cabin.Source, "%s", word); }

bool Pressurised() {
    return Aircraft.EngineType == 1 || Aircraft.EngineType == 5 || Aircraft.Pressurized > 0;
}

int VerticalSpeedFpm() { return static_cast<int>(CalcNumber("(A:VERTICAL SPEED,feet per second)") * 60.0); }

// A sign read: the aircraft's L: variable, else the FSX switch, else the
// device's own flag.
int ReadSign(const char* lvar, int token, int own) {
    // The aircraft's variable is shifted by one so that 0 can mean it has none: 1 is off, 2 is on.
    const int v = CalcInt(lvar);
    if (v > 0) {
        SetSource("Aircraft");
        Cabin.HasBeltSign = 1;
        return v > 1 ? 1 : 0;
    }
    if (Fsx) {
        SetSource("Aircraft/FSX");
        return TokenInt(token) != 0 ? 1 : 0;
    }
    SetSource("Simulated");
    return own;
}

// Turns the sign over at each place it may live: the gauge's own flag, the simulator's switch, and
// the aircraft's variable if it has one. That variable is written as the opposite of what the
// reader reports, in the same coding of 1 and 2.
void ToggleSign(int* own, uint32_t key, int (*read)(), const char* lvar, const char* on, const char* off) {
    *own = !*own;
    if (Fsx) KeyEvent(key, 0);
    const int was = read();
    if (CalcInt(lvar) > 0) Execute(was ? off : on);
}

} // namespace

void ResetCabinState() {
    std::memset(&Cabin, 0, sizeof Cabin);
    // Heading 0 is a valid one, so -1 marks a slot without a steady heading; HoldingWatch tests
    // for below 0.
    for (int& h : Cabin.GyroHeading) h = -1;
    Cabin.WindowLow = Cabin.WindowHigh = 1.0;
    Cabin.SampledTemp = 22;
}

// Clears everything and then puts back what must survive, so a field added to the state is reset
// here unless it is also copied back.
void ResetCabinSamples() {
    CabinState keep = Cabin;
    ResetCabinState();
    // The cabin's own state outlives the flight.
    std::memcpy(Cabin.Source, keep.Source, sizeof Cabin.Source);
    Cabin.Belts = keep.Belts;
    Cabin.Smoking = keep.Smoking;
    Cabin.HasBeltSign = keep.HasBeltSign;
    Cabin.TempVarSeen = keep.TempVarSeen;
    Cabin.ModelStarted = keep.ModelStarted;
    Cabin.ProvidesCabinAlt = keep.ProvidesCabinAlt;
    Cabin.CabinAltId = keep.CabinAltId;
    Cabin.SimCabinAlt = keep.SimCabinAlt;
    Cabin.SimCabinRate = keep.SimCabinRate;
    Cabin.SampledTemp = keep.SampledTemp;
    ResetFlightCallouts();
}

// ---------------------------------------------------------------- readers

int EnginesRunning() {
    int n = 0;
    for (int token : {panel::TOKEN_ENG1_COMBUSTION, panel::TOKEN_ENG2_COMBUSTION, panel::TOKEN_ENG3_COMBUSTION,
                      panel::TOKEN_ENG4_COMBUSTION})
        if (TokenValue(token) != 0) ++n;
    return n;
}

// Answers 1 only on the ground with retractable gear, when a main leg stands below 0.92 of its
// travel; gear that is up in flight gives 0.
int GearNotDown() {
    if (CalcInt("(A:IS GEAR RETRACTABLE,bool)") != 1) return 0;
    if (CalcInt("(A:SIM ON GROUND,bool)") &&
        (CalcNumber("(A:GEAR LEFT POSITION,percent over 100)") < 0.92 ||
         CalcNumber("(A:GEAR RIGHT POSITION,percent over 100)") < 0.92))
        return 1;
    return 0;
}

// The aircraft's variable comes first and is offset by 1000, so 0 can mean absent and heights
// below sea level still fit: 9000 is 8000 feet, 500 is -500.
int GetCabinAlt() {
    const int v = CalcInt("(L:ORVOCABINALT,number)");
    if (v > 0) {
        SetSource("Aircraft");
        return v - 1000;
    }
    if (!Fsx) {
        SetSource("Simulated");
        return Cabin.SimCabinAlt;
    }
    const int cabin = CalcInt("(A:PRESSURIZATION CABIN ALTITUDE,feet)");
    if (cabin != 0) {
        SetSource("Aircraft/FSX");
        return cabin;
    }
    SetSource("INOP");
    return CalcInt("(A:INDICATED ALTITUDE,feet)");
}

// Offset by 10000 for the same reason: 9500 means 500 feet a minute down.
int GetCabinRate() {
    const int v = CalcInt("(L:ORVOCABINROC,number)");
    if (v > 0) {
        SetSource("Aircraft");
        return v - 10000;
    }
    if (!Fsx) {
        SetSource("Simulated");
        return Cabin.SimCabinRate;
    }
    // Tests the cabin altitude and not the rate, since a rate of 0 is normal in a level cabin.
    if (CalcInt("(A:PRESSURIZATION CABIN ALTITUDE,feet)") != 0) {
        SetSource("Aircraft/FSX");
        // The simulator gives feet a second; the rate is shown and judged in fpm.
        return static_cast<int>(CalcNumber("(A:PRESSURIZATION CABIN ALTITUDE RATE,feet per second)") * 60.0);
    }
    SetSource("INOP");
    return VerticalSpeedFpm();
}

// The aircraft's variable counts in the air alone and is offset by 100: 122 is 22 degrees. One
// reading of 118 or more proves it is in use, and from then on lower ones are believed too.
int GetCabinTemp() {
    if (!CalcInt("(A:SIM ON GROUND,bool)")) {
        const int v = CalcInt("(L:ORVOCABINTEMP,number)");
        if (v >= 118) Cabin.TempVarSeen = 1;
        if (v > 0) {
            // Until the variable has once shown a real value, a low reading
            // is an aircraft that has not set it up yet.
            if (!Cabin.TempVarSeen) {
                SetSource("Simulated");
                return 22;
            }
            SetSource("Aircraft");
            return v - 100;
        }
    }
    SetSource("Simulated");
    return Cabin.SampledTemp;
}

// Coded like the signs: 1 is off, 2 is on, and 0 means the aircraft has no such variable.
int GetGalley() {
    const int v = CalcInt("(L:ORVOPOWER,enum)");
    if (v < 1) {
        SetSource("INOP");
        return 0;
    }
    SetSource("Aircraft");
    return v - 1;
}

int BeltSignPresent() { return Aircraft.SeatBeltSwitch == 1 || Cabin.HasBeltSign ? 1 : 0; }

int GetBelts() { return ReadSign("(L:ORVOBELTS,enum)", panel::TOKEN_SEAT_BELTS_SWITCH, Cabin.Belts); }
int GetSmoking() { return ReadSign("(L:ORVOSMOKE,enum)", panel::TOKEN_NO_SMOKING_SWITCH, Cabin.Smoking); }

void TB() {
    ToggleSign(&Cabin.Belts, 66719, GetBelts, "(L:ORVOBELTS,enum)", "2 (>L:ORVOBELTS,enum)", "1 (>L:ORVOBELTS,enum)");
}
void TS() {
    ToggleSign(&Cabin.Smoking, 66718, GetSmoking, "(L:ORVOSMOKE,enum)", "2 (>L:ORVOSMOKE,enum)",
               "1 (>L:ORVOSMOKE,enum)");
}
void ToggleBelts() { TB(); }
void ToggleSmoking() { TS(); }

// Builds each month's first day of the year and searches back from December. Day 60 of 2024 lies
// between 32 and 61 and gives 29 February; in 2023 March starts at 60, so it gives 1 March. Day 0
// or less gives 1 January. Taking every fourth year as a leap year holds from 1901 to 2099.
int DayToMonth(int year, int dayOfYear, int* month) {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int starts[12];
    int first = 1;
    for (int m = 0; m < 12; ++m) {
        starts[m] = first;
        first += lengths[m] + (m == 1 && year % 4 == 0 ? 1 : 0);
    }
    for (int m = 11; m >= 0; --m) {
        if (dayOfYear >= starts[m]) {
            if (month) *month = m + 1;
            return dayOfYear - starts[m] + 1;
        }
    }
    if (month) *month = 1;
    return 1;
}

void UpdateSimTime() {
    int year = 0, day = 0, hour = 0, minute = 0, fifth = 0;
    GetDateTime(&year, &day, &hour, &minute, &fifth);
    const FlightStamp& out = Mon.Flight.Out;
    Mon.ElapsedMinutes = SubtractStamps(year, day, hour, minute, out.Year, out.Day, out.Hour, out.Minute);
}

// ---------------------------------------------------------------- samplers

void CabinModel() {
    const int indicated = CalcInt("(A:INDICATED ALTITUDE,feet)");
    if (!Cabin.ModelStarted) {
        Cabin.ModelStarted = 1;
        Cabin.SimCabinAlt = indicated;
        Cabin.CabinAltId = RegisterNamed("ORVOCabinAlt");
        if (NamedValue(Cabin.CabinAltId) > 0) Cabin.ProvidesCabinAlt = 1;
    }
    if (!Pressurised()) {
        Cabin.SimCabinAlt = indicated;
        Cabin.SimCabinRate = VerticalSpeedFpm();
        return;
    }
    if (Cabin.ProvidesCabinAlt) {
        Cabin.SimCabinAlt = static_cast<int>(NamedValue(Cabin.CabinAltId)) - 1000;
        Cabin.SimCabinRate = CalcInt("(L:ORVOCABINROC,number)") - 10000;
        return;
    }
    Cabin.SimCabinRate = 250;
    // The cabin's limit rises with the aircraft: 6000 feet below 20000, 7000 below 26000, 8000
    // from there, with a small random spread. The step is a whole-number division, so 4 feet a
    // call.
    const int ceiling = (indicated < 20000 ? 6000 : indicated < 26000 ? 7000 : 8000) + Random(100);
    constexpr int step = 250 / 60;
    if (Cabin.SimCabinAlt < ceiling) {
        if (indicated > Cabin.SimCabinAlt) {
            Cabin.SimCabinAlt += step;
            // Takes back a step that overshoots: a cabin at 5998 under an aircraft at 6000 would
            // reach 6002, so it stays at 5998.
            if (Cabin.SimCabinAlt > indicated) Cabin.SimCabinAlt -= step;
        } else if (indicated < Cabin.SimCabinAlt) {
            Cabin.SimCabinAlt -= step;
        }
    }
    if (NamedValue(Cabin.CabinAltId) > 0) Cabin.ProvidesCabinAlt = 1;
}

void TaxiSpeedTracker() {
    if (!Mon.OnGround) {
        Cabin.LandingRoll = 0;
        return;
    }
    // A touchdown at 20 knots or more marks the landing roll. The mark lasts until the aircraft is
    // airborne again, so speeds after such a landing are not taken as taxiing.
    if (!Mon.WasOnGround && Mon.GroundSpeed >= 20) Cabin.LandingRoll = 1;
    if (Cabin.LandingRoll || Mon.TakeoffAnnounced) return;
    if (CalcNumber("(A:GENERAL ENG THROTTLE LEVER POSITION:1,percent)") >= 40) return;
    if (Mon.GroundSpeed <= Cabin.MaxTaxiSpeed) return;
    if (OnRunway(CalcNumber("(A:PLANE LATITUDE,degrees)"), CalcNumber("(A:PLANE LONGITUDE,degrees)")) >= 0) return;
    Cabin.MaxTaxiSpeed = static_cast<int>(Mon.GroundSpeed);
}

void SimTimeAndMinutes() {
    UpdateSimTime();
    // Works once per new elapsed minute. A jump of several minutes adds a single one, and a clock
    // set back adds none until it passes the highest minute seen.
    if (Mon.ElapsedMinutes <= Cabin.LastMinutes) return;
    Cabin.LastMinutes = Mon.ElapsedMinutes;
    if (Mon.OnGround) ++Mon.Flight.GroundMinutes;
    if (CalcInt("(E:TIME OF DAY,enum)") == 3) ++Mon.Flight.NightMinutes;
}

namespace {

// A gyro heading that five samples in a row after it stay within 10
// degrees of is stored in the slot; a larger change clears the slot and
// is held against from then on.
void TrackGyroHeading(int slot) {
    CabinState& c = Cabin;
    const int heading = static_cast<int>(CalcNumber("(A:PLANE HEADING DEGREES GYRO,degrees)"));
    // Compared with the reference and not with the last sample, so a slow turn also breaks the
    // steadiness once it adds up to more than 10 degrees.
    if (CalcHeadingDiff(heading, c.GyroReference) > 10) {
        c.GyroReference = heading;
        c.GyroSteadyCount = 0;
        c.GyroHeading[slot] = -1;
        return;
    }
    if (++c.GyroSteadyCount >= 5) {
        c.GyroHeading[slot] = heading;
        c.GyroReference = heading;
        c.GyroSteadyCount = 0;
    }
}

// A steady heading starts the watch with its first leg; the next leg is
// looked for in a slot of its own.
void StartLeg(int leg, int first) {
    Cabin.HoldLeg = leg;
    if (leg == 1) Cabin.HoldFirstHeading = first;
    Cabin.GyroHeading[leg] = -1;
}

void HoldingWatch() {
    CabinState& c = Cabin;
    const double now = CalcNumber("(E:ABSOLUTE TIME,seconds)");
    // One sample every ten seconds. The second half of the test catches a clock set back, which
    // would otherwise block sampling until the old time came round.
    if (now < c.HoldSampleAt && c.HoldSampleAt - now <= 10) return;
    c.HoldSampleAt = now + 10;
    const int leg = c.HoldLeg;
    TrackGyroHeading(leg);
    const int heading = c.GyroHeading[leg];
    if (heading < 0) return;
    // One circuit traced: steady on 090 starts leg 1, steady on the reverse 270 starts leg 2, and
    // steady on 090 again counts a circuit and returns to leg 1 with the same first heading. A
    // steady heading that fits neither direction starts afresh as the new first heading.
    const int reverse = (c.HoldFirstHeading + 180) % 360;
    switch (leg) {
    case 0: StartLeg(1, heading); break;
    case 1:
        if (CalcHeadingDiff(heading, reverse) <= 10) StartLeg(2, 0);
        else if (CalcHeadingDiff(heading, c.HoldFirstHeading) > 10) StartLeg(1, heading);   // a new track
        break;
    default:
        if (CalcHeadingDiff(heading, c.HoldFirstHeading) <= 10) {
            ++c.HoldingCircuits;
            StartLeg(1, c.HoldFirstHeading);
        } else if (CalcHeadingDiff(heading, reverse) > 10) {
            StartLeg(1, heading);
        }
        break;
    }
}

} // namespace

void TaxiDelayWatch() {
    CabinState& c = Cabin;
    if (!Mon.OnGround) {
        HoldingWatch();
        c.TaxiSampleAt = c.TaxiMinuteAt = 0;
        c.TaxiSpeedSum = 0;
        c.TaxiSpeedSamples = 0;
        return;
    }
    // Absolute time counts from year 1: far beyond an int.
    const double now = CalcNumber("(E:ABSOLUTE TIME,seconds)");
    if (c.TaxiMinuteAt == 0 || now < c.TaxiSampleAt - 5 || now > c.TaxiMinuteAt + 60) {
        // A fresh start, or the clock jumped: begin a new minute.
        c.TaxiSampleAt = now + 5;
        c.TaxiMinuteAt = now + 60;
        c.TaxiSpeedSum = 0;
        c.TaxiSpeedSamples = 0;
        return;
    }
    if (now >= c.TaxiSampleAt) {
        c.TaxiSampleAt = now + 5;
        c.TaxiSpeedSum += Mon.GroundSpeed;
        ++c.TaxiSpeedSamples;
    }
    if (now < c.TaxiMinuteAt) return;
    const double average = c.TaxiSpeedSamples > 0 ? c.TaxiSpeedSum / c.TaxiSpeedSamples : 0;
    if (average <= 5) {
        // Warns in the fourth minute in a row that averages 5 knots or less; one faster minute
        // starts the count again.
        if (++c.SlowMinutes > 3) Msg.TaxiDelay = 1;
    } else {
        c.SlowMinutes = 0;
    }
    c.TaxiMinuteAt = now + 60;
    c.TaxiSpeedSum = 0;
    c.TaxiSpeedSamples = 0;
}

void TurbulenceSampling() {
    CabinState& c = Cabin;
    if (Mon.OnGround) {
        // The turbulence picture is only for the air; the flight keeps its highest level.
        c.TurbFrames = c.TurbPoints = c.TurbInstant = c.TurbSmoothed = c.CalmCount = c.DecayCount = 0;
        c.WindowLow = c.WindowHigh = 1.0;
        return;
    }
    // Three nested intervals: G is sampled every 3 frames, 36 frames make a window of 12 samples,
    // and 180 frames, five windows, make one grading.
    ++c.TurbFrames;
    if (c.TurbFrames % 3 == 0) {
        const double g = CalcNumber("(A:G FORCE,Gforce)");
        if (g < c.WindowLow) c.WindowLow = g;
        if (g > c.WindowHigh) c.WindowHigh = g;
    }
    if (c.TurbFrames % 36 == 0) {
        // A window scores one point for each band it breaks on both sides, so the steady pull of a
        // turn scores none. From 0.90 to 1.10 breaks two bands; five such windows make 10 points
        // and level 3.
        static const double bands[4][2] = {{1.03, 0.97}, {1.09, 0.91}, {1.14, 0.86}, {1.2, 0.81}};
        for (const auto& b : bands)
            if (c.WindowHigh > b[0] && c.WindowLow < b[1]) ++c.TurbPoints;
        c.WindowLow = c.WindowHigh = 1.0;
    }
    if (c.TurbFrames % 180 != 0) return;
    c.TurbFrames = 0;
    const int p = c.TurbPoints;
    c.TurbPoints = 0;
    c.TurbInstant = p > 20 ? 4 : p > 9 ? 3 : p >= 6 ? 2 : p >= 1 ? 1 : 0;
    // The smoothed level rises at once but falls one step at a time, after 13 lower gradings (65
    // is the first count over 60) with no equal one in between.
    if (c.TurbInstant > c.TurbSmoothed) {
        c.TurbSmoothed = c.TurbInstant;
        c.CalmCount = 0;
    } else if (c.TurbInstant == c.TurbSmoothed) {
        c.CalmCount += 5;
        c.DecayCount = 0;
    } else {
        c.DecayCount += 5;
        if (c.DecayCount > 60) {
            if (c.TurbSmoothed > 0) --c.TurbSmoothed;
            c.CalmCount = c.DecayCount = 0;
        }
    }
    if (c.TurbSmoothed > c.MaxTurbulence) c.MaxTurbulence = c.TurbSmoothed;
}

void PhaseAndComfort() {
    if (Mon.Offline) return;
    CabinState& c = Cabin;
    const int passengers = Mon.Flight.Passengers;
    // Read before BeltSignPresent, because this read may be what discovers the aircraft's sign.
    const int belts = GetBelts();
    const bool beltWatch = BeltSignPresent() && passengers > 0 && Airline.FoDoesBelt == 0;
    if (Mon.OnGround) {
        Mon.FlightPhase = 0;
        // 9999 stands for no average yet; after take-off it holds until 40 samples are in, and the
        // tests below leave it out.
        Mon.AvgVerticalSpeed = 9999;
        if (beltWatch && Mon.GroundSpeed > 5 && !belts) c.BeltMissed = 1;
        return;
    }
    c.CabinRateSum += GetCabinRate();
    if (++c.CabinRateSamples >= 40) {
        Mon.AvgCabinRate = c.CabinRateSum / 40;
        if (Mon.AvgCabinRate > 950 || Mon.AvgCabinRate < -950) c.EarComplaint = 1;
        c.CabinRateSum = c.CabinRateSamples = 0;
    }
    const int temp = GetCabinTemp();
    if (temp > 26 || temp < 17) c.TempComplaint = 1;
    c.VsSum += VerticalSpeedFpm();
    if (++c.VsSamples >= 40) {
        Mon.AvgVerticalSpeed = c.VsSum / 40;
        c.VsSum = c.VsSamples = 0;
    }

    if (Mon.FlightPhase == 0) Mon.FlightPhase = c.EmergencyDescent ? 3 : 1;
    const int avs = Mon.AvgVerticalSpeed;
    if (avs != 9999 && avs >= -299 && avs <= 299) {
        // A descent that levels off returns to phase 2 only above this height, so a level stretch
        // low on the approach stays a descent.
        const int cruise = Pressurised() ? 1500 : 1000;
        if (Mon.FlightPhase == 1 && !c.EmergencyDescent) Mon.FlightPhase = 2;
        else if (Mon.FlightPhase == 3 && Mon.AboveGround > cruise) Mon.FlightPhase = 2;
        c.GoAroundArmed = 0;
    }
    // Overlaps the level band above and comes after it, so it wins: an average of -250 can set
    // phase 2 there and still ends the call as 3.
    if (avs != 9999 && avs < -200) {
        Mon.FlightPhase = 3;
        c.DescentMarked = 1;
    }

    if (!beltWatch) return;
    const bool uninformed = Mon.UninformedPassengers != 0;
    // a and calm govern the sign left on, b the sign off in turbulence; each is lower for
    // uninformed passengers.
    const int a = uninformed ? 49 : 69, b = uninformed ? 25 : 35, calm = uninformed ? 250 : 350;
    if (belts) {
        if (c.TurbSmoothed == 0 && c.CalmCount > calm && Mon.FlightPhase == 2) {
            if (++c.BeltsOnPeriods > a && uninformed) c.BeltsLeftOn = 1;
        } else {
            c.BeltsOnPeriods = 0;
        }
    } else if (c.TurbSmoothed > 1) {
        if (++c.BeltsOffPeriods > b && c.CalmCount > 15) {
            c.BeltMissed = 1;
            c.BeltsOffPeriods = 0;
            if (c.TurbSmoothed > 2 && !c.InjuryDecided) {
                // Set before the draw, so the chance of an injury is taken once until the state is
                // reset, and not at each further period.
                c.InjuryDecided = 1;
                if (Random(5) == 0) c.UnbeltedInjury = 1;
            }
        }
    }
}

// ---------------------------------------------------------------- violations and statistics

namespace {

void SampleViolations() {
    CabinState& c = Cabin;
    const int altitude = CalcInt("(A:INDICATED ALTITUDE,feet)");
    if (Aircraft.LlInop != 1) {
        // Landing lights are wanted below 9100 feet and unwanted above 10900; in between either
        // setting passes. Navigation lights are wanted at any height.
        const int landing = CalcInt("(A:LIGHT LANDING,bool)");
        if ((!landing && altitude < 9100) || (landing && altitude > 10900) || !CalcInt("(A:LIGHT NAV,bool)"))
            c.Lights = 1;
    }
    const double hg = CalcNumber("(A:KOHLSMAN SETTING HG,inHG)");
    if (CalcInt("(A:PLANE ALTITUDE,feet)") > Airline.Transition + 700 && (hg < 29.91 || hg > 29.93)) c.Altimeter = 1;
    if (CalcInt("(A:GEAR DAMAGE BY SPEED,bool)")) c.GearDamage = 1;
    if (CalcInt("(A:GEAR SPEED EXCEEDED,bool)")) c.GearSpeed = 1;
    if (CalcInt("(A:FLAP DAMAGE BY SPEED,bool)")) c.FlapDamage = 1;
    if (CalcInt("(A:FLAP SPEED EXCEEDED,bool)")) c.FlapSpeed = 1;
    const double ias = CalcNumber("(A:AIRSPEED INDICATED,knots)");
    if (ias > 259 && altitude < 10000) {
        c.Speed250 = 1;
        // The added 1 makes a plain 0 from PlayFO count as said, so both speed warnings share one
        // call-out; a result of -1 would leave it open for another try.
        if (!c.SpeedSaid) c.SpeedSaid = PlayFO("VIOSPD", "", 0, 7) + 1;
    }
    if (ias > CalcNumber("(A:AIRSPEED BARBER POLE,knots)")) {
        if (++c.BarberFrames > 240) {
            c.MaxSpeed = 1;
            if (!c.SpeedSaid) c.SpeedSaid = PlayFO("VIOSPD", "", 0, 7) + 1;
        }
    } else {
        c.BarberFrames = 0;
    }
}

// 1 when the surface check ran this frame.
bool SurfaceCheck() {
    if (!Mon.OnGround || !(Aircraft.EngineType == 1 || Aircraft.EngineType == 5) || Options.DisableSurface ||
        Airline.PolicyGrass != 1 || Mon.Offline)
        return false;
    const int surface = CalcInt("(A:SURFACE TYPE,enum)");
    if (surface == 0 || surface == 4 || surface == 19 || surface == 23) return true;
    const char* icao = Mon.ActualStage >= StageAirborne ? Mon.Flight.Destination : Mon.Flight.Departure;
    if (GetAirportException(icao) == 1) return true;
    CabinState& c = Cabin;
    c.OffSurface = 1;
    // From 40 knots it is an excursion with a scream, below that a remark on the grass. Each is
    // announced once, and both can come in one flight.
    if (Mon.GroundSpeed >= 40) {
        if (!c.Excursion) {
            c.Excursion = 1;
            c.Scream = 1;
            PlayFO("RUNWRN", "", 0, 8);
        }
    } else if (!c.GrassSaid) {
        c.GrassSaid = 1;
        PlayFO("VIOGRS", "", 0, 8);
    }
    return true;
}

void Statistics() {
    CabinState& c = Cabin;
    FlightNow& f = Mon.Flight;
    const int g = AverageGForce();
    // 10000 is the dividing line: readings up to it can lower MinG, those above can raise MaxG. A
    // reading of 0 is left out altogether.
    if (g != 0) {
        if (g > 27000 || g < 500) c.Scream = 1;
        if (g <= 10000) {
            if (g < f.MinG) f.MinG = g;
        } else if (g > f.MaxG) {
            f.MaxG = g;
        }
    }
    if (CalcInt("(A:STALL WARNING,bool)") == 1) c.Stall = 1;
    const int bank = GetBank();
    if (bank > 65) c.Scream = 1;
    if (std::abs(bank) > f.MaxBank) f.MaxBank = std::abs(bank);
    const int altitude = CalcInt("(A:INDICATED ALTITUDE,feet)");
    if (altitude > f.MaxAltitude) f.MaxAltitude = altitude;
    if (Mon.AboveGround > f.MaxHeight) f.MaxHeight = Mon.AboveGround;
    if (++c.ExposureFrames >= 1081) {
        c.ExposureFrames = 0;
        // Adds by whole thousands every 1081 frames: 12000 feet adds 1, 35000 adds 24.
        if (altitude >= 12000) f.Exposure += (altitude - 11000) / 1000;
    }
    if (Mon.ActualStage == StageAirborne || Mon.Offline) {
        if (++c.SpeedSampleFrames >= 1081) {
            c.SpeedSampleFrames = 0;
            f.TasSum += CalcNumber("(A:AIRSPEED TRUE,knots)");
            f.GsSum += Mon.GroundSpeed;
            ++f.SpeedSamples;
        }
    }
    if (!Mon.OnGround) {
        const double fuel = CalcNumber("(A:FUEL TOTAL QUANTITY WEIGHT,pounds)");
        GetSimPayload();
        const double payload = Load.SimPayload;
        // Cargo may be moved between stations without changing the total.
        const bool cargo = Aircraft.ServiceKind != 2;
        double stations[10] = {};
        if (cargo) {
            for (int n = 0; n < 10; ++n) {
                char code[48];
                std::snprintf(code, sizeof code, "(A:PAYLOAD STATION WEIGHT:%d,pounds)", n + 1);
                stations[n] = CalcNumber(code);
            }
        }
        // The first frame in the air sets the baseline that later ones are compared with; any
        // difference in payload counts, but for fuel only a rise.
        if (!c.FuelWatchStarted) {
            c.FuelWatchStarted = 1;
            c.FuelAtStart = fuel;
            c.PayloadTotalAtStart = payload;
            std::memcpy(c.PayloadAtStart, stations, sizeof stations);
        } else {
            if (fuel > c.FuelAtStart) c.FuelAdded = 1;
            if (payload != c.PayloadTotalAtStart) c.PayloadChanged = 1;
            for (int n = 0; cargo && n < 10; ++n)
                if (stations[n] != c.PayloadAtStart[n]) c.PayloadChanged = 1;
        }
    }
}

} // namespace

void FlightStatistics() {
    if (Mon.ActualStage == StageAirborne || Mon.ActualStage == StageCheckride || Mon.Offline) SampleViolations();
    const bool surface = SurfaceCheck();
    // In the air the statistics run on every call; on the ground they give way to the surface
    // check in the frames where it applied.
    if (!Mon.OnGround || !surface) Statistics();
    if (Mon.OnGround && Mon.GroundSpeed > 10 && CalcInt("(A:AUTOPILOT AIRSPEED HOLD,bool)") == 1 &&
        (CalcNumber("(A:BRAKE LEFT POSITION,position)") >= 1.0 ||
         CalcNumber("(A:BRAKE RIGHT POSITION,position)") >= 1.0))
        KeyEvent(66094, 0);
}

// ---------------------------------------------------------------- block-in

uint16_t EvaluateViolations() {
    const CabinState& c = Cabin;
    const FlightNow& f = Mon.Flight;
    uint16_t w = 0;
    if (Msg.ReportReminder || Msg.ReportCount < 2) w |= ViolPositionReports;
    if (c.Lights) w |= ViolLights;
    if (c.Altimeter) w |= ViolAltimeter;
    if (c.GearDamage) w |= ViolGearDamage;
    if (c.GearSpeed) w |= ViolGearSpeed;
    if (c.FlapDamage) w |= ViolFlapDamage;
    if (c.FlapSpeed) w |= ViolFlapSpeed;
    if (c.Speed250) w |= Viol250Knots;
    if (c.FuelAdded) w |= ViolFuelAdded;
    if (c.PayloadChanged) w |= ViolPayloadChanged;
    // The plan is compared with what is left on board, so it needs a real landing: no crash, no
    // status starting with C, and a stamped touchdown.
    const bool landed = !Mon.CrashFlag && f.Status[0] != 'C' && f.On.Year != 0;
    if (landed) {
        if (CalcNumber("(A:FUEL TOTAL QUANTITY WEIGHT,pounds)") > Plan.PlannedFuel) w |= ViolFuelOverPlan;
        GetSimPayload();
        if (Load.SimPayload > Plan.Payload + Plan.Payload / 10 + ExtraPayloadAllowance()) w |= ViolPayloadOverPlan;
    }
    if (c.OffSurface && (Aircraft.EngineType == 1 || Aircraft.EngineType == 5)) w |= ViolOffSurface;
    if (c.MaxSpeed) w |= ViolMaxSpeed;
    if (Msg.SlowUnload) w |= ViolUnloadLate;
    if (c.Stall) w |= ViolStall;
    return w;
}

// Not repeatable: random draws decide some comments and UninformedPassengers may be cleared, so a
// second call can give another word.
uint16_t EvaluateComments() {
    CabinState& c = Cabin;
    const FlightNow& f = Mon.Flight;
    if (f.Status[0] == 'C') return 0;
    uint16_t w = 0;
    if (BeltSignPresent() && !IsMechFault(f.FaultCode) && c.RegularAnnouncements < 2) {
        if (c.BeltMissed) w |= CommentBeltMissed;
        if (c.BeltsLeftOn) w |= CommentBeltsLeftOn;
    }
    if (c.UnbeltedInjury) w |= CommentUnbeltedInjury;
    // Cleared after the belt comments and before the service ones, since the tests from here on go
    // by it.
    if (c.RegularAnnouncements > 1 || c.DelayAnnouncements > 0) Mon.UninformedPassengers = 0;
    const bool uninformed = Mon.UninformedPassengers != 0;
    const bool attendants = Aircraft.Attendants > 0;
    if (Aircraft.ServiceKind == 2 && !c.ReturnedForCabinEmergency && attendants) {
        if (Mon.ServicePassengers > 0 && f.PlannedEte > 80 && (uninformed || Random(10) < 5)) w |= CommentPoorService;
        if (CurrentFlight.Service > 0 && !c.ServicePassComplete && (uninformed || Random(10) < 7))
            w |= CommentPoorService;
        if (!Mon.LandingAlert) w |= CommentNoLandingAlert;
        if (!Mon.TakeoffAlert) w |= CommentNoTakeoffAlert;
    }
    // The draw is held against the passenger count, so a fuller aircraft complains more readily.
    if (c.EarComplaint && Random(100) + 1 < f.Passengers) w |= CommentEarPressure;
    if (c.TempComplaint && Random(100) + 1 < f.Passengers) w |= CommentTemperature;
    // Praise is for a flight with no comment so far, which makes the order of the blocks matter: a
    // complaint that should rule it out has to be added above.
    if (w == 0 && PaxComfortFlags(f.MinG, f.MaxG, f.TouchdownRate, f.Exposure, c.MaxTurbulence, f.MaxBank, f.PlannedEte,
                                  f.BlockMinutes) == 0) {
        int early = 0, late = 0;
        // ahead is positive for an early arrival and negative for a late one, each with a limit of
        // its own: -8 with late at 10 is on time.
        const int ahead = GetBlockMargins(f.PlannedEte, f.BlockMinutes, &late, &early);
        const bool onTime = ahead >= 0 ? ahead <= early : -ahead <= late;
        if (!uninformed && onTime && f.MaxBank < 45 && !c.EarComplaint && !c.TempComplaint &&
            (!c.OffSurface || Aircraft.EngineType == 0))
            w |= CommentProfessional;
        if (std::abs(f.TouchdownRate) <= 240) w |= CommentNiceLanding;
    }
    if (f.MinG >= 6000 && f.MaxG <= 14000 && !c.GoAround && !uninformed) w |= CommentSmoothFlight;
    if (c.MaxTaxiSpeed > 37) w |= CommentTaxiFast;
    if (Mon.EmergencyReturn) w |= CommentEmergencyReturn;
    if (c.CabinEmergencyHandled) w |= CommentCabinEmergency;
    // Both emergencies say all there is to say about the flight.
    if (Mon.EmergencyReturn && c.CabinEmergencyHandled) w = CommentCabinEmergency | CommentEmergencyReturn;
    return w;
}

void BlockInEvaluation() {
    Cabin.Violations = EvaluateViolations();
    Cabin.Comments = EvaluateComments();
}

} // namespace legacy
