// The aircraft set-up's identity and derived values: what the simulator
// tells of the aircraft, overridden by its definition file where it says.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "legacy/common/planning.h"

namespace legacy {

namespace {

// Fills the shared Aircraft record from what the simulator reports, lets the definition's values
// win where they are set, and hands the result to Performance for planning. IdentifyAircraft comes
// first, because DeriveAircraft works from the weights, engine type and model it stores.
// CopyMapToDefinition must run before DeriveAircraft for the load map's values to count.
// ApplyProfileSwitches overwrites derived fields and so follows it, and PublishPlanning copies the
// finished figures last.
int Whole(double v) {
    // NaN is unequal to itself; it would pass both range tests below and reach a cast that is
    // undefined for it.
    if (!(v == v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

int Clamp(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// The definition's value when it was read and sets it, else the derived one.
int32_t File(int32_t derived, int32_t fileValue) {
    // -1 marks a field as unset, so 0 is a real override: Pressurized 0 in the file beats the 1
    // derived for a turbine.
    return Aircraft.DefinitionRead == 1 && fileValue != -1 ? fileValue : derived;
}

// Pounds per hour of the file as pounds per minute, rounded up. A flow the
// writer stored as flow x 60 reads back as that flow, so a definition
// written and read again keeps its flows.
int32_t PerMinute(int32_t pph) {
    // Above 0 a started pound counts whole: 120 gives 2, 125 gives 3.
    if (pph <= 0) return pph / 60;
    return static_cast<int32_t>((static_cast<long long>(pph) + 59) / 60);
}

} // namespace

void IdentifyAircraft(const LegacyAircraftSim& s) {
    LegacyAircraftConfig& a = Aircraft;
    std::snprintf(a.AtcId, sizeof a.AtcId, "%s", s.AtcId);
    std::snprintf(a.AtcType, sizeof a.AtcType, "%s", s.AtcType);
    std::snprintf(a.Title, sizeof a.Title, "%s", s.Title);
    // Cut to 10 characters; DeriveAircraft looks up the logbook speed by this shortened name.
    std::snprintf(a.Model, sizeof a.Model, "%.10s", s.AtcModel[0] ? s.AtcModel : s.AtcType);
    a.EngineType = s.EngineType;
    a.EngineCount = s.EngineCount;
    a.MaxGrossWeight = Whole(s.MaxGrossWeight);
    a.EmptyWeight = Whole(s.EmptyWeight);
}

void CopyMapToDefinition() {
    LegacyAircraftDefinition& d = Aircraft.Def;
    const LegacyLoadMap& m = Map;
    d.EmptyPayload = m.EmptyPayload;
    std::memcpy(Aircraft.Stations, m.Stations, sizeof Aircraft.Stations);
    std::memcpy(Aircraft.Tanks, m.Tanks, sizeof Aircraft.Tanks);
    Aircraft.StationCount = m.StationCount;
    Aircraft.TankLines = m.TankLines;
    const struct {
        int32_t from;
        int32_t* to;
    } pairs[] = {{m.Config, &d.Config},       {m.PaxSeats, &d.PaxSeats},  {m.Attendants, &d.Attendants},
                 {m.Jumpseats, &d.Jumpseats}, {m.NoLoad, &d.NoLoad},      {m.NoLoadFuel, &d.NoLoadFuel},
                 {m.SimLoad, &d.SimLoad},     {m.NoFo, &d.NoFo},          {m.NoFa, &d.NoFa},
                 {m.NoGpws, &d.Gpws}};
    // A map value of -1 leaves the definition's own value, while 0 replaces it; EmptyPayload above
    // is copied even when it is -1.
    for (const auto& p : pairs)
        if (p.from != -1) *p.to = p.from;
}

// The order matters, since later values build on earlier ones after the file's override: SizeClass
// before crew and belts, Pressurized before ServiceAgl and climb, fuel weight, flow and cruise
// speed before Range.
void DeriveAircraft(const LegacyAircraftSim& s) {
    LegacyAircraftConfig& a = Aircraft;
    const LegacyAircraftDefinition& d = a.Def;
    const bool read = a.DefinitionRead == 1;
    const int empty = a.EmptyWeight;
    const int gross = a.MaxGrossWeight;
    const bool turbine = a.EngineType == 1 || a.EngineType == 5;

    a.FailureThreshold = File(1000 - Profile.FailurePct, d.Reliability);
    a.SizeClass = File(WeightClass(empty), d.VolumeClass);

    if (read && (d.Config == 1 || d.Config == 2)) {
        a.ServiceKind = d.Config;
    } else {
        a.ServiceKind = Airline.Role;
        const int pilot = FindPilot(Pilots.CurrentNumber);
        if (pilot >= 0) {
            const int pref = Pilots.Pilots[pilot].RolePref;
            // The pilot's preference is coded the other way round from ServiceKind: 1 gives 2 and
            // 2 gives 1.
            if (pref == 1) a.ServiceKind = 2;
            else if (pref == 2) a.ServiceKind = 1;
            // Tested last, so it beats the pilot's preference.
            if (Airline.Specialization == 1) a.ServiceKind = 1;
        }
    }
    a.FuelReserve = File(0, d.FuelReserve);
    a.EmptyPayload = File(0, d.EmptyPayload);
    a.Jumpseats = File(std::max(empty / 5000, 2), d.Jumpseats);
    a.PaxSeats = File(empty / 1000, d.PaxSeats);
    // Uses the seat count after the file's override: 120 seats give 3, 49 give 1.
    int attendants = a.PaxSeats / 50 + 1;
    if (a.SizeClass < 2) attendants = 0;
    a.Attendants = File(attendants, d.Attendants);
    a.Copilot = File(a.SizeClass < 2 ? 0 : 1, d.Copilot);
    a.GrassTaxi = File(turbine ? 0 : 1, d.GrassTaxi);
    a.Pressurized = File(turbine || gross >= 100000 ? 1 : 0, d.Pressurized);
    a.Hydraulic = File(turbine || gross >= 20000 ? 1 : 0, d.Hydraulic);
    a.RetractGear = File(turbine || gross >= 20000 || s.GearRetractable == 1 ? 1 : 0, d.RetractGear);
    int ife = gross >= 20000 ? 1 : 0;
    // Type 1 at 250000 gross gets 3 and at 150000 gets 2, but a size class below 2 brings either
    // down to 1.
    if (a.EngineType == 1) ife = gross >= 200000 ? 3 : 2;
    if (a.SizeClass < 2 && ife > 1) ife = 1;
    a.Ife = File(ife, d.Ife);
    a.Gpws = File(0, d.Gpws);
    a.LlInop = File(0, d.LlInop);
    a.NoLoad = File(0, d.NoLoad);
    a.NoLoadFuel = File(0, d.NoLoadFuel);
    a.SimLoad = File(0, d.SimLoad);
    a.NoFo = File(0, d.NoFo);
    a.NoFa = File(0, d.NoFa);
    a.ServiceAgl = a.Pressurized == 1 ? 8000 : 2000;
    // Needs a value above 0 rather than just not -1, so a 0 in the file keeps the derived height.
    if (read && d.ServiceAgl > 0) a.ServiceAgl = d.ServiceAgl;

    int belts = (a.SizeClass > 1 && s.Fsx) || s.Belts > 0 ? 1 : 0;
    // 0 and 3 force the switch off and on, 1 and 2 make it depend on Fsx, and other values keep
    // the derived answer.
    if (read && d.SeatBeltSwitch != -1) {
        switch (d.SeatBeltSwitch) {
        case 0: belts = 0; break;
        case 3: belts = 1; break;
        case 1: belts = s.Fsx ? 1 : 0; break;
        case 2: belts = s.Fsx ? 0 : 1; break;
        default: break;
        }
    }
    a.SeatBeltSwitch = belts;

    // Feet per second to knots, with 6076 feet to the nautical mile: 760 gives 450. The product is
    // taken in 64 bits because a huge speed would overflow an int.
    const int designCruise = Clamp(static_cast<long long>(Whole(s.DesignSpeedFps)) * 3600 / 6076);
    a.MaxHeadwind = File(Profile.MaxHeadwind, d.MaxHeadwind);
    if (designCruise > 300) a.MaxHeadwind = 80;
    int cruise = designCruise;
    const int average = LogbookCruiseSpeed(a.Model);
    // A logbook average beats the design speed, and the definition beats both.
    if (average > 0) cruise = average;
    a.CruiseSpeed = File(cruise, d.CruiseSpeed);
    a.MinRunway = File(std::min(Whole(s.MinRunwayTakeoff), Whole(s.MinRunwayLanding)), d.MinRunway);

    a.FuelPerGallon = s.FuelPerGallon > 10 ? 6 : s.FuelPerGallon;
    int code = Whole(a.FuelPerGallon * 10);
    // The cast cuts off decimals, so 6.69 gives 66; lifting it to 67 gives a weight just under 6.7
    // the same code.
    if (code == 66) code = 67;
    a.FuelType = File(code, d.FuelType);
    a.FuelCapacity = File(Whole(a.FuelPerGallon * s.FuelCapacityGallons), d.FuelCapacity);
    // The added pound keeps a zero flow at 1: 5000 an hour gives 83 + 1 = 84 a minute.
    a.CruiseFlow = Whole(s.FuelFlowPph) / 60 + 1;
    if (read && d.CruisePph != -1) a.CruiseFlow = PerMinute(d.CruisePph);
    a.ClimbFlow = Clamp(static_cast<long long>(a.CruiseFlow) * 2);
    if (read && d.ClimbPph != -1) a.ClimbFlow = PerMinute(d.ClimbPph);
    a.DescentFlow = std::max(a.CruiseFlow / 2 + 1, 1);
    if (read && d.DescentPph != -1) a.DescentFlow = PerMinute(d.DescentPph);
    a.FuelOnBoard = Whole(a.FuelPerGallon * s.FuelQuantityGallons);
    a.MaxLandingWeight = File(gross, d.MaxLandingWeight);
    a.PayloadCapacity = Clamp(static_cast<long long>(gross) - empty);
    a.MaxPayload = File(a.PayloadCapacity, d.MaxPayload);

    // Whole hours of endurance times the cruise speed, in hundreds; a flow
    // of 0 or less counts as one pound an hour rather than divide by it.
    long long perHour = static_cast<long long>(a.CruiseFlow) * 60;
    if (perHour < 1) perHour = 1;
    // Both divisions drop the remainder: 48000 pounds at 84 a minute is 9 hours, and at 450 knots
    // 4050 becomes 4000.
    const long long hours = a.FuelCapacity / perHour;
    a.Range = Clamp(hours * a.CruiseSpeed / 100 * 100);

    a.ClimbSpeed = File(a.CruiseSpeed / 2, d.ClimbSpeed);
    // About three quarters of cruise, at most 290: 300 gives 225, while 450 gives 337 and is cut
    // to 290.
    a.DescentSpeed = File(std::min(a.CruiseSpeed / 2 + a.CruiseSpeed / 4, 290), d.DescentSpeed);
    int fpm = 700, alt = 8000;
    if (a.EngineType == 2) {
        if (a.Pressurized == 1) fpm = 1000, alt = 20000;
    } else if (a.EngineType == 5) {
        fpm = 1800, alt = 25000;
    } else if (a.EngineType == 1) {
        fpm = 1800;
        alt = a.CruiseSpeed <= 400 ? 25000 : a.CruiseSpeed <= 489 ? 30000 : 35000;
    }
    a.ClimbFpm = File(fpm, d.ClimbFpm);
    a.CruiseAlt = File(alt, d.CruiseAlt);
}

// The profile can switch these on but not off: a 0 there leaves what DeriveAircraft found.
void ApplyProfileSwitches() {
    LegacyAircraftConfig& a = Aircraft;
    if (Profile.NoLoad == 1) a.NoLoad = 1;
    if (Profile.NoLoadFuel == 1) a.NoLoadFuel = 1;
    if (Profile.SimLoad == 1) a.SimLoad = 1;
    if (Profile.NoFo == 1) a.NoFo = 1;
    if (Profile.NoFa == 1) a.NoFa = 1;
    // Tests the merged switch, so one set by the definition also removes the copilot.
    if (a.NoFo == 1) a.Copilot = 0;
    if (a.NoFa == 1) a.Attendants = 0;
}

// Copies values, so a later change to Aircraft reaches Performance when this runs again.
void PublishPlanning() {
    const LegacyAircraftConfig& a = Aircraft;
    LegacyAircraftPlanning& p = Performance;
    p.SizeClass = a.SizeClass;
    p.ServiceKind = a.ServiceKind;
    p.Attendants = a.Attendants;
    p.NoLoad = a.NoLoad;
    p.GrassTaxi = a.GrassTaxi;
    p.Range = a.Range;
    p.MinRunway = a.MinRunway;
    p.CruiseSpeed = a.CruiseSpeed;
    p.ClimbSpeed = a.ClimbSpeed;
    p.DescentSpeed = a.DescentSpeed;
    p.ClimbFpm = a.ClimbFpm;
    p.CruiseAlt = a.CruiseAlt;
    p.MaxHeadwind = a.MaxHeadwind;
    p.FuelCapacity = a.FuelCapacity;
    p.FuelReserve = a.FuelReserve;
    p.CruiseBurn = a.CruiseFlow;
    p.ClimbBurn = a.ClimbFlow;
    p.DescentBurn = a.DescentFlow;
    p.MaxLandingWeight = a.MaxLandingWeight;
    p.EmptyWeight = a.EmptyWeight;
}

} // namespace legacy
