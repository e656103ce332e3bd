#pragma once
// The kinematic flight model of the stand-in simulator: no aerodynamics,
// just targets (speed, altitude, path) flown with plausible rates, so that
// everything the engine samples each frame tells one consistent story from
// the gate to the gate. Pure code over AircraftState; simvars.h moves it
// into the world.
//
// Units: positions in decimal degrees (north/east positive), altitudes in
// feet above sea level, speeds in knots, vertical speed in feet per minute,
// angles in degrees, fuel in US gallons of jet fuel.
#include <cstddef>
#include <string>
#include <vector>

namespace simhost {

constexpr int kMaxEngines = 4;
constexpr int kTankCount = 11;
constexpr int kFlapsMax = 8;              // handle detents 0..8
constexpr double kJetFuelLbPerGal = 6.7;

// Tanks in the simulator's order.
enum Tank {
    kTankCenter, kTankCenter2, kTankCenter3, kTankLeftMain, kTankLeftAux, kTankLeftTip,
    kTankRightMain, kTankRightAux, kTankRightTip, kTankExternal1, kTankExternal2
};
extern const char* const kTankNames[kTankCount];   // "CENTER", "CENTER2", ... "EXTERNAL2"

struct AircraftState {
    double latDeg = 0, lonDeg = 0;
    double altFt = 0;            // above sea level
    double groundElevFt = 0;     // ground under the aircraft
    double headingTrue = 0;
    double magVarDeg = 0;        // east positive; magnetic = true - variation
    double iasKt = 0, tasKt = 0, gsKt = 0;
    double vsFpm = 0;
    double pitchDeg = 0, bankDeg = 0;
    double gForce = 1.0;
    bool onGround = true;
    bool gearDown = true;        // handle
    double gearPos = 1.0;        // extension 0..1
    int flapsIndex = 0;
    double throttlePct = 0;      // lever, 0..100
    int engineCount = 2;
    bool combustion[kMaxEngines] = {};
    double n1Pct[kMaxEngines] = {};
    double fuelFlowPph[kMaxEngines] = {};
    double reverserPct = 0;
    double tankCapGal[kTankCount] = {};
    double tankGal[kTankCount] = {};
    bool parkingBrake = true;
    double wheelBrake = 0;       // 0..1
    bool lightNav = false, lightBeacon = false, lightTaxi = false, lightLanding = false;
    // The simulator's own tug, started and stopped by key events: 0 pushes
    // straight back, 1 turns the nose right, 2 left, 3 (or anything else) is off.
    int tugState = 3;
    bool movingBackward = false;
};

double TotalFuelGal(const AircraftState& a);
double TotalCapacityGal(const AircraftState& a);
// Fills the main tanks first, the rest goes to the centre tanks (then the
// others); more than the capacity is cut.
void SetTotalFuelGal(AircraftState* a, double gallons);
double FlapsHandlePercent(int index);
double TrailingEdgeFlapsPercent(int index);   // extension of full flaps, percent
bool AnyEngineRunning(const AircraftState& a);

// Tunable figures of the aircraft flown (a twin jet of the 737-800 class
// by default); the scenario's "model" lines change them.
struct ModelParams {
    int engines = 2;
    double taxiKt = 15;          // at most 20
    double turnKt = 8;           // through sharp taxi turns
    double vrKt = 145;
    double v2Kt = 155;
    double vrefKt = 140;
    double climbFpm = 2500;
    double descentFpm = 2500;    // steepest planned descent
    double touchdownFpm = -180;  // the flare aims at this
    double flareFt = 30;
    double landingLightsFt = 10000;
    double idleN1 = 21;
    double idlePph = 600;        // per engine
    double maxPph = 4200;
    double lowLevelKt = 250;     // the most the autopilot flies below 10,000 ft
};
// "taxi_kt", "turn_kt", "vr_kt", "v2_kt", "vref_kt", "climb_fpm", "descent_fpm",
// "touchdown_fpm", "flare_ft", "landing_lights_ft", "engines", "idle_n1",
// "idle_pph", "max_pph", "low_level_kt". False for an unknown name or a value out of range.
bool SetModelParam(ModelParams* p, const std::string& name, double value);
bool IsModelParam(const std::string& name);

// Tank capacities of the default aircraft, engines off, brake set.
void InitAircraft(AircraftState* a, const ModelParams& p);

struct Waypoint {
    double latDeg = 0, lonDeg = 0;
    bool hasAlt = false;
    double altFt = 0;
    bool hasKt = false;
    double kt = 0;
};

enum class PhaseKind {
    None, EnginesOn, EnginesOff, Pushback, Taxi, Takeoff, Climb, Cruise, Descend, Fly, Land, Park
};
const char* PhaseName(PhaseKind k);   // "taxi", "takeoff", ...

// What a phase command asks for; unused fields are left alone.
struct PhaseOrder {
    PhaseKind kind = PhaseKind::None;
    std::vector<Waypoint> points;      // taxi, fly
    bool hasPosition = false;          // takeoff, land, park
    double latDeg = 0, lonDeg = 0, headingDeg = 0;
    bool hasElev = false;              // takeoff, land
    double elevFt = 0;
    bool hasHeading = false;           // pushback: heading after the push
    double distanceFt = 0;             // pushback
    bool hasAlt = false;               // climb, descend
    double altFt = 0;
    bool hasKt = false;                // climb, cruise, descend
    double kt = 0;
    std::string name;                  // runway name, for the summary
};

struct FlightModel {
    AircraftState ac;
    ModelParams params;
    std::vector<Waypoint> route;
    size_t routeNext = 0;

    PhaseOrder order;
    bool active = false;
    int sub = 0;                      // step inside the phase
    double phaseSeconds = 0;
    std::vector<Waypoint> path;       // ground path of the phase
    size_t pathNext = 0;
    double pathKt = 0, pathTurnKt = 0;
    double pushedFt = 0;
    double levelAltFt = 0;
    double flareStartVs = 0;
    bool landed = false;              // a landing since the last take-off

    // Targets the autopilot holds between phases.
    double targetIasKt = 0;
    double targetAltFt = 0;
    double maxUpFpm = 0, maxDownFpm = 0;
    double feedVsFpm = 0;
    bool approachFlaps = false;

    bool touchedDown = false;         // set by the landing, read by the caller
    double touchdownVsFpm = 0;
    double touchdownLat = 0, touchdownLon = 0;
    std::string error;
};

void InitModel(FlightModel* m, const ModelParams& p);
// Puts the aircraft on the ground at a spot: stopped, brake set, gear down.
void PlaceAircraft(FlightModel* m, double latDeg, double lonDeg, double headingDeg,
                   double elevFt);
void SetRoute(FlightModel* m, const std::vector<Waypoint>& route);
// Nautical miles still to fly along the route, from the aircraft.
double RouteRemainingNm(const FlightModel& m);

// Begins a phase. False (and *error) when it cannot start here: a ground
// phase in the air, an air phase on the ground, a cruise without a route.
bool StartPhase(FlightModel* m, const PhaseOrder& order, std::string* error);
// Advances the aircraft dt seconds. Returns 1 while a phase runs, 0 when no
// phase runs (the one that ran is complete), -1 when the phase failed
// (m->error says why).
int StepFlight(FlightModel* m, double dt);

} // namespace simhost
